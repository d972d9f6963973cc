#pragma once
// The two normalisations of the Herramientas menu: a merge of general floors
// with the parcel map's lines, and a parcel map imported from shapefiles.
// Each cuts and unifies the boundary lines of the whole drawing with the
// graphic window's own line tools, then recodes them (mainwin/
// NormalizacionLineas), and leaves the window's tolerances, the display mode
// and the current code as they were.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosNormalizacion(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// "&Normalizar reunión de plantas generales...".
void mnuHerramientasNormGN_Click(SesionPrincipal& s, MarcoPrincipal& m);
// "Normalizar &Parcelario importado de .SHP y .DBF...".
void mnuHerramientasNormSHP_Click(SesionPrincipal& s, MarcoPrincipal& m);
