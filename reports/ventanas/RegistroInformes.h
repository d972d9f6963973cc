#pragma once
class Impresora;
// Registers the attribute report window ("frmInfoAtrs") and the symbol
// generation window ("frmVondGenSb") under their keys.
void RegistraVentanasInformes(Impresora* impresora);
