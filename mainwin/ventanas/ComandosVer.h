#pragma once
// The Ver menu and the "Encuadre" popup: the view commands, the text and image
// windows, the view options and data folders, the title block; the display
// filter buttons.
class TablaComandos;
class frmVondMain;

void RegistraComandosVer(TablaComandos& t, frmVondMain& m);
