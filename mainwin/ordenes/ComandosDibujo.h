#pragma once
// The Dibujo menu: draw mode, the input modes, the drawing kinds of lines and
// their options, heights and inheritance; the mode buttons without an entry.
#include <cstdint>

class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosDibujo(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// Drawing kind of new lines (0..5): stored in the drawing state for a line or
// enclosure code in draw mode, its entry checked and its button pressed.
void PonerModoGrafico(SesionPrincipal& s, MarcoPrincipal& m, std::int16_t modo);
