#pragma once
// The attribute commands of the Dibujo menu and the MUC style buttons.
class TablaComandos;
class frmVondMain;

void RegistraComandosAtributos(TablaComandos& t, frmVondMain& m);
