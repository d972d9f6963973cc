#pragma once
// Builders of the documents that the search, selection and marking tests
// use: elements of every kind added through the element object, and the
// raw record of an element for the cases that only a damaged file gives.
// The reference scale of DocPrueba is 1000, so a character width of 10 is
// one ground unit per character of a label.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "tests/core/clDat_prueba.h"
#include "tests/core/clDat_recorridos_apoyo.h"

namespace busquedas {

using A = AccesoPruebasClDat;

// The record of the element with that Id.
inline RegElemento& Reg(DocPrueba& d, std::int32_t id) {
    return A::Elementos(*d).Datos[static_cast<std::size_t>(d->IndiceEltoId(id))];
}

// A label (301), centroid label (303 of style 0) or dimension-free text at
// (x, y) along the angle, each character `ancho` hundredths of the scale.
inline std::int32_t Texto(DocPrueba& d, const std::string& codigo, std::int16_t tipo, double x, double y,
                          const std::string& rotulo, std::int16_t ancho = 10, float angulo = 0,
                          std::int16_t estilo = -1) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(tipo);
    if (estilo >= 0) e.Centroide(estilo);
    e.X0 = x;
    e.Y0 = y;
    e.Rotulo(rotulo);
    e.Ancho(ancho);
    e.Angulo = angulo;
    return d->AñadeElto(e);
}

// A spot height (302) at (x, y) with its elevation.
inline std::int32_t Cota(DocPrueba& d, const std::string& codigo, double x, double y, double z,
                         std::int16_t ancho = 10) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(302);
    e.X0 = x;
    e.Y0 = y;
    e.Z0 = z;
    e.Ancho(ancho);
    return d->AñadeElto(e);
}

// A dimension (311) with its label at (x, y) and its measured ends.
inline std::int32_t Acotacion(DocPrueba& d, const std::string& codigo, double x, double y,
                              const std::string& rotulo, double x1, double y1, double x2, double y2) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(311);
    e.X0 = x;
    e.Y0 = y;
    e.Rotulo(rotulo);
    e.Ancho(10);
    e.AcotX1 = x1;
    e.AcotY1 = y1;
    e.AcotX2 = x2;
    e.AcotY2 = y2;
    return d->AñadeElto(e);
}

// A point element (101 symbol, 102 centroid of the code's style) at (x, y, z).
inline std::int32_t Punto(DocPrueba& d, const std::string& codigo, std::int16_t tipo, double x, double y,
                          double z = 0, std::int16_t estilo = -1) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(tipo);
    if (estilo >= 0) e.Centroide(estilo);
    e.X0 = x;
    e.Y0 = y;
    e.Z0 = z;
    return d->AñadeElto(e);
}

// A line of any polyline type through points with their own Z.
inline std::int32_t Linea3(DocPrueba& d, const std::string& codigo, std::int16_t tipo,
                           std::initializer_list<std::array<double, 3>> puntos, double z0 = 0) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(tipo);
    e.Z0 = z0;
    for (const auto& p : puntos) e.AñadePunto(p[0], p[1], p[2]);
    return d->AñadeElto(e);
}

// Ids of the selected elements (the flag, whatever the visibility).
inline std::vector<std::int32_t> ConBit(DocPrueba& d, std::int16_t bit) {
    std::vector<std::int32_t> ids;
    const auto& t = A::Elementos(*d);
    for (std::int32_t i = 0; i <= t.Ultimo; ++i)
        if (t.Datos[i].Estado & bit) ids.push_back(t.Datos[i].Id);
    return ids;
}

inline std::int32_t IdActual(DocPrueba& d) { return d.IdActual(); }

}  // namespace busquedas
