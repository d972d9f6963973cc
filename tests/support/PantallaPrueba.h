#pragma once
// PantallaPrueba<L>: a screen pen on a canvas of type L whose world is the
// picture (world (x, y) is pixel column x, row alto - 1 - y), for the
// drawing tests.
#include <cstdint>
#include <memory>

#include "core/plumas/clGraf.h"
#include "tests/support/Pruebas.h"

// A screen pen on a canvas; the pen is made after the test system points the
// program folder at the build's, where the stroke font lies.
template <class L>
struct PantallaPrueba {
    SistemaDePrueba sistema;
    L lienzo;
    std::unique_ptr<clGraf> pluma;
    PantallaPrueba(int ancho, int alto, std::int32_t fondo = 0xFFFFFF) : lienzo(ancho, alto) {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        lienzo.FijaColorFondo(fondo);
        lienzo.Limpiar();
        pluma = std::make_unique<clGraf>();
        const double w = ancho - 1, h = alto - 1;
        pluma->ReInicio(&lienzo, {0, w, w, 0}, {h, h, 0, 0});
    }
};

