#pragma once
// A document for the inheritance check: centroid codes by kind and level,
// boundary lines by level, centroids carrying their cadastral keys; the area
// run stores the enclosures the check reads.
#include <map>
#include <string>
#include <vector>

#include "analysis/CalculoSuperficies.h"
#include "tests/support/DocumentoPrueba.h"

struct CentroidePrueba {
    std::int16_t Kind;
    std::int16_t Nivel;
    double X, Y;
    std::int32_t Poligono = 0, Parcela = 0, Manzana = 0;
    std::string Rotulo = "P";
    std::string RefCat{};         // MUC kinds only
    std::int16_t Estilo = 0;      // MUC kinds only
    std::string Plano{};          // urban kinds: the sheet
};

struct DocHerencia {
    DocumentoPrueba d;

    std::string CodigoCentroide(std::int16_t kind, std::int16_t nivel) {
        const std::string nombre = "K" + std::to_string(kind) + "N" + std::to_string(nivel);
        if (!codigos_.count(nombre)) {
            RegCodigo c = CodigoPrueba(nombre, 303, kind);
            c.Nivel = nivel;
            d.Codigo(c);
            codigos_[nombre] = true;
        }
        return nombre;
    }
    // A polyline of boundary lines of that level.
    void Linea(std::int16_t nivel, const std::vector<std::pair<double, double>>& puntos) {
        const std::string nombre = "L" + std::to_string(nivel);
        if (!codigos_.count(nombre)) {
            RegCodigo c = CodigoPrueba(nombre, 201);
            c.Nivel = nivel;
            d.Codigo(c);
            codigos_[nombre] = true;
        }
        cldGElto e;
        e.Codigo(nombre);
        e.Tipo(201);
        for (const auto& [x, y] : puntos) e.AñadePunto(x, y, 0);
        d.Alta(e);
    }
    void Rectangulo(std::int16_t nivel, double x1, double y1, double x2, double y2) {
        Linea(nivel, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
    }
    std::int32_t Centroide(const CentroidePrueba& c) {
        cldGElto e;
        e.Codigo(CodigoCentroide(c.Kind, c.Nivel));
        e.Tipo(303);
        e.Centroide(c.Kind);
        e.X0 = c.X;
        e.Y0 = c.Y;
        e.Rotulo(c.Rotulo);
        // Each kind takes only its own keys.
        if (c.Poligono) e.Poligono(c.Poligono);
        if (c.Parcela) e.Parcela(c.Parcela);
        if (c.Manzana) e.Manzana(c.Manzana);
        if (!c.Plano.empty()) e.Plano(c.Plano);
        if (c.Estilo) e.Estilo(c.Estilo);
        if (!c.RefCat.empty()) e.RefCat(c.RefCat);
        return d.Alta(e);
    }
    // The area run stores the enclosures of every level.
    void Superficies() {
        PanelCalculo panel;
        const auto r = CalculoSuperficies(*d, panel, 100, "", "Cálculo de superficies");
        std::filesystem::remove(r.RutaInforme);
    }

private:
    std::map<std::string, bool> codigos_;
};

// Rural polygon 1 (level 2) split into parcels 1 and 2 (level 1).
inline void Rustica(DocHerencia& h) {
    h.Linea(2, {{10, 0}, {20, 0}, {20, 10}, {10, 10}});
    h.Linea(2, {{10, 10}, {0, 10}, {0, 0}, {10, 0}});
    h.Linea(1, {{10, 0}, {10, 10}});
    h.Centroide({1350, 2, 2, 2, 1});
    h.Centroide({1340, 1, 5, 5, 1, 1});
    h.Centroide({1340, 1, 15, 5, 1, 2});
}
