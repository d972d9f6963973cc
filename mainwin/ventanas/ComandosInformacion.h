#pragma once
// The menu captioned with the family name: search, element information,
// general and detailed information, measuring, the cadastral reference.
class TablaComandos;
class frmVondMain;

void RegistraComandosInformacion(TablaComandos& t, frmVondMain& m);
