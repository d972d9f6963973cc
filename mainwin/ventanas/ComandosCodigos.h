#pragma once
// The Códigos menu: the current code, the code list editor, the code sets and
// the code buttons.
class TablaComandos;
class frmVondMain;

void RegistraComandosCodigos(TablaComandos& t, frmVondMain& m);

// Códigos > Cambiar código: the code chooser, or the selection's code when
// there is one. The window also runs it on entering draw mode and when the
// graphic window asks for a code.
void mnuCodigosCambiar_Click(frmVondMain& m);
