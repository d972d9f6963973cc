#pragma once
// The Ver menu and the "Encuadre" popup: the view commands, the text and image
// windows, the view options and data folders, the title block; the display
// filter buttons.
#include <cstdint>

#include "mainwin/ordenes/Ordenes.h"

void RegistraComandosVer(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// The display filter of the open document: all codes (4096) or one of the
// four code sets (256, 512, 1024, 2048); any other mode beeps. The current
// code and the filter buttons follow it.
void FiltroVisualizacion(SesionPrincipal& s, MarcoPrincipal& m, std::int16_t modo);
