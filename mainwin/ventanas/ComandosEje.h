#pragma once
// The coordinate axis command of the Dibujo menu.
class TablaComandos;
class frmVondMain;

void RegistraComandosEje(TablaComandos& t, frmVondMain& m);
