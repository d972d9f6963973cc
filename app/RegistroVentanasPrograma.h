#pragma once
// The windows that the program's folders build, each registered under its
// key in the window registry (core/base/RegistroVentanas.h): what the
// program opens by key, and what the window tests open as the program does.
class Impresora;

// Registers every window; those that print, print on `impresora`.
void RegistraVentanasPrograma(Impresora* impresora);
