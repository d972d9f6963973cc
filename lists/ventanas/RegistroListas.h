#pragma once
// Puts the list window of graphic files ("frmArchivos") in the window
// registry; the program calls it once at its start with its printer.
class Impresora;
void RegistraVentanasListas(Impresora* impresora);
