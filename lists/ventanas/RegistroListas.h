#pragma once
// Puts the windows of this folder in the window registry: the list window of
// graphic files ("frmArchivos"), the merge dialog ("frmReunion") and the
// reference graphic file dialog ("frmAGRef"); the program calls it once at
// its start with its printer.
class Impresora;
void RegistraVentanasListas(Impresora* impresora);
