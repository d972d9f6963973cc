#pragma once
// The Próximo menu: snapping and its options, the grid mode; the two
// preference buttons.
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosProximo(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// Continuous snapping and the snap indicator together (the graphic window
// asks for it).
void PonerProximidadContinua(SesionPrincipal& s, MarcoPrincipal& m, bool Continuo);
