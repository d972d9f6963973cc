#pragma once
class Impresora;
// Registers the attribute report window under its key ("frmInfoAtrs").
void RegistraVentanasInformes(Impresora* impresora);
