#pragma once
// Puts the orthophoto reference window in the window registry as the
// Herramientas tool ("frmOrtos") and as the dialogs' orthophoto picker
// (frmOrtosSelector); the program calls it once at its start with its
// printer.
class Impresora;
void RegistraVentanasOrtos(Impresora* impresora);
