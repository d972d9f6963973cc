#pragma once
// Floors of a parcel drawn for the tests: closed lines and sketch centroids
// in a new floor's document, the surfaces stored by the area engine and
// copied to the centroids, the document saved and released.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/clSpf.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "tests/sketch/ParcelaAbierta.h"

namespace parcela_prueba {

// A sketch centroid to draw: its label and optional door, stair and text.
struct Local {
    std::string codigo = "CI";
    std::string rotulo;
    double x = 0, y = 0;
    std::string puerta = "", escalera = "", texto = "";
};

inline void Linea(clDat& doc, const std::string& codigo, const std::vector<double>& xy) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(201);
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) e.AñadePunto(xy[i], xy[i + 1], 0);
    e.AñadePunto(xy[0], xy[1], 0);
    doc.AñadeElto(e);
}

inline void Rectangulo(clDat& doc, double x1, double y1, double x2, double y2, const std::string& codigo = "LI") {
    Linea(doc, codigo, {x1, y1, x2, y1, x2, y2, x1, y2});
}

inline void Centroide(clDat& doc, const Local& l) {
    cldGElto e;
    e.Codigo(l.codigo);
    e.Tipo(303);
    e.Centroide(1415);
    e.X0 = l.x;
    e.Y0 = l.y;
    if (!l.rotulo.empty()) e.Rotulo(l.rotulo);
    e.Puerta = l.puerta;
    e.Escalera = l.escalera;
    e.AtrTextual = l.texto;
    doc.AñadeElto(e);
}

// The area engine over the floor's levels 25 and 35 (lines and centroids of
// exactly that level), the surfaces copied to the sketch centroids, saved
// and released.
inline void CalculaYGuarda(std::unique_ptr<clDat>& doc, bool calcular = true) {
    if (calcular) {
        doc->IniciaSuperficies();
        for (const std::int16_t nivel : {25, 35}) {
            clSpf s;
            s.Inicializar(nivel, doc->NumeroElementos() * 8, 1000, -100, -100, nullptr);
            bool centroides = false, lineas = false;
            for (bool sigue = doc->PrimerElto(); sigue; sigue = doc->SiguienteElto()) {
                cldGElto& e = doc->LeeElto();
                if (e.Nivel != nivel) continue;
                s.AnadirElemento(e);
                (e.Tipo() == 303 ? centroides : lineas) = true;
            }
            if (!centroides || !lineas) continue;
            const bool calculado = s.Calcular();
            EXPECT_TRUE(calculado);
            if (!calculado) continue;
            s.GuardarSPF(*doc);
        }
        doc->FechaSuperficies();
        double total = 0;
        for (const std::int16_t nivel : {25, 35}) doc->AsignaSuperficiesCroquis(true, true, false, 3, nivel, total);
    }
    doc->MarcaModificado();
    doc->GuardaSiModificado(false, false);
    doc.reset();
}

// A floor drawn with rectangles of "LI" and centroids, then calculated.
inline void PlantaDibujada(ParcelaAbierta& t, const std::string& codigo,
                           const std::vector<std::array<double, 4>>& rectangulos, const std::vector<Local>& locales,
                           bool calcular = true, std::int16_t simboliza = 1) {
    auto doc = t.Planta(codigo, simboliza);
    for (const auto& r : rectangulos) Rectangulo(*doc, r[0], r[1], r[2], r[3]);
    for (const Local& l : locales) Centroide(*doc, l);
    CalculaYGuarda(doc, calcular);
}

}  // namespace parcela_prueba
