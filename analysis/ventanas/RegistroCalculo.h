#pragma once
// Registers the calculation dialogs (topology, areas, inheritance) and the
// graphic surface report's settings in the window registry, under their keys.
class Impresora;

// The printer is lent to the dialogs for their reports; it must outlive them.
void RegistraVentanasCalculo(Impresora* impresora);
