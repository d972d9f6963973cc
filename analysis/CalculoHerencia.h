#pragma once
// The inheritance check of the inheritance dialog, as engine code. Every
// parcel and subparcel centroid inside the stored enclosure of a polygon,
// block or parcel must carry that unit's identifiers, and none carrying them
// may lie outside it. Optionally each parcel's neighbours (linderos) are
// listed in the report and in a boundaries file (".csl"). The document is
// only read. The report goes to the panel's text and to a temporary file.
#include <string>

#include "analysis/PanelCalculo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"

struct OpcionesHerencia {
    bool Linderos = false;        // the boundaries box is ticked
    std::string ArchivoLinderos;  // the ".csl" chosen; "" for none
};

struct ResultadoHerencia {
    bool Calculado = false;        // container centroids were found and checked
    std::string RutaInforme;       // the report file of this run
    bool LinderosEscritos = false; // the ".csl" file was written
};

// rutaAnterior: the report file of an earlier run, deleted first. titulo: the
// dialog's caption, the title of the boxes this run shows.
ResultadoHerencia CalculoHerencia(clDat& origen, clMath& geometria, PanelCalculo& panel,
                                  const OpcionesHerencia& opciones, const std::string& rutaAnterior,
                                  const std::string& titulo);

// Elements between two progress updates of a reading pass: n / 40 rounded
// half to even, at least 2.
std::int32_t PasoBarraHerencia(std::int32_t n);
