#pragma once
// An element made ready for a code of the document: its name, type, kind,
// description and linear-entity flag from the code list, with one point (two
// for a line), as the graphic window hands a captured element to a dialog.
#include <string>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"

inline void ElementoDeCodigo(clDat& doc, cldGElto& e, const std::string& codigo) {
    doc.BuscaCodigo(codigo);
    const RegCodigo r = doc.DatosCodigo();
    e.Codigo(r.Nombre);
    e.Tipo(r.Tipo);
    if (r.Tipo == 303 || r.Tipo == 102) e.Centroide(r.Estilo);
    if (r.Tipo == 203) e.HayElin(!(r.Banderas & 4));
    e.DescCodigo = r.Descripcion;
    e.AñadePunto(100, 200, 0);
    if (r.Tipo >= 201 && r.Tipo <= 203) e.AñadePunto(110, 210, 0);
}

// An element of the test code "COD" and the given type, with no points.
inline void ElementoDeTipo(cldGElto& e, std::int16_t tipo) {
    e.Codigo("COD");
    e.Tipo(tipo);
    e.DescCodigo = "Código";
}
