#pragma once
// Registers the reference-point list (key frmVondPtsRef) in the window
// registry; called once at the program's start.
void RegistraVentanasPuntosRef();
