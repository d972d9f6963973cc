#pragma once
// The Herramientas menu: the tool windows of other folders, topology, surfaces
// and inheritance, and the surface reports.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosHerramientas(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
