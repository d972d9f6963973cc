#pragma once
// The Modificar menu: the editing commands on the selected elements and the
// line tools.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosModificar(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// Modificar > Código: the code of the selected elements; Códigos > Cambiar
// código runs it when there is a selection.
void mnuModificarCodigo_Click(MarcoPrincipal& m);
