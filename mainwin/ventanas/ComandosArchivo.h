#pragma once
// The Archivo menu: new, open, save and close of the graphic file, the code import,
// printing, the recent files and the exit; the main toolbar's file buttons.
class TablaComandos;
class frmVondMain;

void RegistraComandosArchivo(TablaComandos& t, frmVondMain& m);
