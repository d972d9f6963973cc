#pragma once
// The Próximo menu: snapping and its options, the grid mode; the two
// preference buttons.
class TablaComandos;
class frmVondMain;

void RegistraComandosProximo(TablaComandos& t, frmVondMain& m);

// Continuous snapping and the snap indicator together (the graphic window
// asks for it).
void PonerProximidadContinua(frmVondMain& m, bool Continuo);
