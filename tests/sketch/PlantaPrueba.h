#pragma once
// What the floor pass tests share: a parcel whose floors they fill, and
// lines, centroids and squares drawn into a floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>
#include <string>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace parcela_prueba {

inline const std::string FamiliaPrueba = "Selvatro - Cartografía catastral";

struct Punto {
    double x, y;
};

// A parcel in a folder of its own whose floors the test fills.
struct ParcelaPasos : ParcelaAbierta {
    using ParcelaAbierta::ParcelaAbierta;

    // A new floor, its document left open in `doc`; its slot index.
    std::int32_t Planta(const std::string& codigo) {
        EXPECT_EQ(p.CrearPlanta(codigo, "PLANTA " + codigo, 1, doc), "");
        std::vector<std::string> codigos;
        const std::int32_t n = p.ListaPlantas(codigos);
        for (std::int32_t i = 0; i < n; ++i)
            if (codigos[static_cast<std::size_t>(i)] == codigo) return i;
        ADD_FAILURE() << codigo;
        return -1;
    }
    void Guarda() {
        doc->MarcaModificado();
        doc->GuardaSiModificado(false, false);
        doc.reset();
    }
    // The floor's drawing opened read-only for the checks.
    std::unique_ptr<clDat> Lee(std::int32_t i) {
        std::unique_ptr<clDat> r;
        std::vector<std::string> codigos;
        p.ListaPlantas(codigos);
        p.BuscaPlanta(codigos[static_cast<std::size_t>(i)]);
        EXPECT_EQ(p.AbreArchivoPlanta(p.LeePlanta().ArchivoSLV, false, r), "");
        return r;
    }

    std::unique_ptr<clDat> doc;
};

// A 2D line of the code, with a coincident code when one is given.
inline std::int32_t Linea(clDat& dat, const std::string& codigo, std::initializer_list<Punto> puntos,
                   const std::string& coincidente = "") {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(201);
    for (const Punto& q : puntos) e.AñadePunto(q.x, q.y, 0);
    if (!coincidente.empty()) e.AñadeCoincidencia(0, coincidente);
    return dat.AñadeElto(e);
}

inline std::int32_t Centroide(clDat& dat, const std::string& codigo, const std::string& rotulo, double x, double y) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(303);
    e.Centroide(1415);
    e.X0 = x, e.Y0 = y;
    e.Alto(20), e.Ancho(16);
    e.Rotulo(rotulo);
    return dat.AñadeElto(e);
}

// A closed square of lines of the code, from its lower left corner.
inline void Cuadrado(clDat& dat, const std::string& codigo, double x, double y, double lado) {
    Linea(dat, codigo, {{x, y}, {x + lado, y}, {x + lado, y + lado}, {x, y + lado}, {x, y}});
}

}  // namespace parcela_prueba
