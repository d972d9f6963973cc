#pragma once
// Puts the building-sketch windows in the window registry; the program calls
// it once at its start. Windows that print take `impresora` (none: printing
// reports that there is no printer).
class Impresora;
void RegistraVentanasCroquis(Impresora* impresora = nullptr);
