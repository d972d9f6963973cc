#pragma once
// The Modificar menu: the editing commands on the selected elements and the
// line tools.
class TablaComandos;
class frmVondMain;

void RegistraComandosModificar(TablaComandos& t, frmVondMain& m);

// Modificar > Código: the code of the selected elements; Códigos > Cambiar
// código runs it when there is a selection.
void mnuModificarCodigo_Click(frmVondMain& m);
