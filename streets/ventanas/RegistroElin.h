#pragma once
// Puts the linear-entity editor ("frmElin") and picker ("frmElinAtr") in the
// window registry; the program calls it once at its start.
void RegistraVentanasElin();
