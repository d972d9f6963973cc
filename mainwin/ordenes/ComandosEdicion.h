#pragma once
// The Edición menu: undo, the selections for editing, the common cancel, delete
// and the bitmap selection with its copy and save.
#include "mainwin/ordenes/Ordenes.h"

void RegistraComandosEdicion(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// Edición > Selección del siguiente: the next element of the selection, or a
// new single selection; the search for the next match runs it without marks.
void mnuEdicionSelSiguiente_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
