#pragma once
// The Modificar menu: the editing commands on the selected elements and the
// line tools.
class TablaComandos;
class frmVondMain;

void RegistraComandosModificar(TablaComandos& t, frmVondMain& m);
