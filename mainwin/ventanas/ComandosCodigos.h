#pragma once
// The Códigos menu: the current code, the code list editor, the code sets and
// the code buttons.
class TablaComandos;
class frmVondMain;

void RegistraComandosCodigos(TablaComandos& t, frmVondMain& m);
