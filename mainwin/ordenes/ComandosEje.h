#pragma once
// The coordinate axis command of the Dibujo menu.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosEje(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
