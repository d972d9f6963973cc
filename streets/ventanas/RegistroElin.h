#pragma once
// Puts the linear-entity editor ("frmElin") and picker ("frmElinAtr") in the
// window registry; the program calls it once at its start. Both print their
// list on `impresora` (none: printing reports that there is no printer).
class Impresora;
void RegistraVentanasElin(Impresora* impresora = nullptr);
