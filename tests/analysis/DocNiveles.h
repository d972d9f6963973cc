#pragma once
// A graphic document of the area run tests: for each level a line code and a
// centroid code, squares of boundary lines and centroids placed by level.
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/analysis/clSpf_prueba.h"
#include "tests/support/DocumentoPrueba.h"

// Codes of lines and centroids of one level each.
struct DocNiveles {
    DocumentoPrueba d;
    explicit DocNiveles(std::initializer_list<std::int16_t> niveles)
        : DocNiveles(DocumentoPrueba::Nuevo{"prueba.slv"}, niveles, 1140) {}
    // The same on a document made as `clase` says, its centroids of that kind.
    template <class Clase>
    DocNiveles(const Clase& clase, std::initializer_list<std::int16_t> niveles, std::int16_t centroide) : d(clase) {
        for (const std::int16_t n : niveles) {
            RegCodigo l = CodigoPrueba("L" + std::to_string(n), 201);
            l.Nivel = n;
            d.Codigo(l);
            RegCodigo c = CodigoPrueba("C" + std::to_string(n), 303, centroide);
            c.Nivel = n;
            d.Codigo(c);
        }
    }
    // A boundary line of the level through the points.
    void Recinto(std::int16_t nivel, const LineaM& puntos) {
        cldGElto e;
        e.Codigo("L" + std::to_string(nivel));
        e.Tipo(201);
        for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, 0);
        d.Alta(e);
    }
    void Cuadrado(std::int16_t nivel, double x, double y, double lado = 10) { Recinto(nivel, ::Cuadrado(x, y, lado)); }
    std::int32_t Centro(std::int16_t nivel, double x, double y) {
        return d.Texto("C" + std::to_string(nivel), 303, x, y, "P", 10, 0, 1140);
    }
    std::vector<std::int16_t> Niveles() {
        std::int32_t n = 0;
        std::vector<std::int16_t> v;
        d->NivelesSuperficies(n, v);
        v.resize(static_cast<std::size_t>(n));
        return v;
    }
};

