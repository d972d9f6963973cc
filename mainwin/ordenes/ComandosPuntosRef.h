#pragma once
// The reference points of the graphic window: Ver > "Pun&tos de
// Referencia..." and the "PtsRef" button edit them in the reference-point
// list; the point chosen there becomes the window's next input point.
class MarcoPrincipal;
class TablaComandos;
struct SesionPrincipal;

void RegistraComandosPuntosRef(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);
