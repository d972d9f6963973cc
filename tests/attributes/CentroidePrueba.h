#pragma once
// Centroids, a drawing state and the messages seen, for the centroid
// dialogs' engine tests.
#include <string>
#include <vector>

#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "tests/attributes/DialogoGrabado.h"

// A type-303 element of that kind (and drawing style, for the MUC kinds).
inline void Centroide(cldGElto& e, std::int16_t clase, std::int16_t estilo = 0) {
    e.Codigo("C" + std::to_string(clase));
    e.Tipo(303);
    e.Centroide(clase);
    if (estilo) e.Estilo(estilo);
    e.DescCodigo = "Centroide";
}

// A drawing state with a valid label height.
inline EstadoVentana Estado() {
    EstadoVentana e;
    e.AltoTexto = 10;
    return e;
}

inline std::vector<std::string> Textos(const DialogoGrabado& d) {
    std::vector<std::string> r;
    for (const auto& a : d.avisos) r.push_back(a.texto);
    return r;
}
