#pragma once
// The area run of the area dialog, as engine code: a survey of the origin's
// centroids and boundary lines, then one area engine per level, highest
// level first, whose results are stored into the origin; the calculation is
// dated when a level succeeded (else emptied) and the origin saved. The
// report goes to the panel's text and to a temporary report file.
#include <cstdint>
#include <string>

#include "analysis/PanelCalculo.h"
#include "core/documento/clDat.h"

struct ResultadoSuperficies {
    bool Calculado = false;    // at least one level was calculated and stored
    bool Guardado = true;      // the origin was saved (or had nothing to save)
    std::string RutaInforme;   // the report file of this run
};

// rutaAnterior: the report file of an earlier run, deleted first. titulo: the
// dialog's caption, the title of the boxes this run shows.
ResultadoSuperficies CalculoSuperficies(clDat& origen, PanelCalculo& panel, std::int32_t numeroPuntosOrigen,
                                        const std::string& rutaAnterior, const std::string& titulo);

// Grid units per metre for a reference scale: 10000 below 10, 1000 below
// 200, else 100.
double EscalaRejilla(double escalaRef);
