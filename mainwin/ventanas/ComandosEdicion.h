#pragma once
// The Edición menu: undo, the selections for editing, the common cancel, delete
// and the bitmap selection with its copy and save.
class TablaComandos;
class frmVondMain;

void RegistraComandosEdicion(TablaComandos& t, frmVondMain& m);
