#pragma once
// The Ayuda menu: the help documents and the about window.
class TablaComandos;
class frmVondMain;

void RegistraComandosAyuda(TablaComandos& t, frmVondMain& m);
