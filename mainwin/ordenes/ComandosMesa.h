#pragma once
// The digitizing tablet's commands in the Ver menu: the coordinate adjustment,
// the tablet test program and the mouse/tablet switch.
class MarcoPrincipal;
class TablaComandos;
struct SesionPrincipal;

void RegistraComandosMesa(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
