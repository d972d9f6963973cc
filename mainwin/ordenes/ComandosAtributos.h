#pragma once
// The attribute commands of the Dibujo menu and the MUC style buttons.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosAtributos(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
