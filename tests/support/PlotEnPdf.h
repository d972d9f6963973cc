#pragma once
// The paper pen printing into "plano.pdf" of a test folder, with the Qt
// image loader and printer fonts installed and the build's program folder
// (which holds the stroke font); read the result with PaginaPdf.h.
#include <string>

#include "core/plumas/clPlot.h"
#include "platform/qt/FuentesImpresoraQt.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/support/Pruebas.h"

struct PlotEnPdf {
    SistemaDePrueba sistema;
    CargadorImagenesQt cargador;
    FuentesImpresoraQt fuentes;
    CarpetaPrueba dir;
    ImpresoraQt imp;
    clPlot plot{&imp};
    // Paper size and margin in millimetres.
    PlotEnPdf(double ancho, double alto, double margen) : imp(dir / "plano.pdf") {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        InstalaCargadorImagenes(&cargador);
        InstalaFuentesImpresora(&fuentes);
        imp.FijaPapel(ancho, alto);
        imp.FijaMargen(margen);
    }
    ~PlotEnPdf() {
        InstalaCargadorImagenes(nullptr);
        InstalaFuentesImpresora(nullptr);
    }
    PlotEnPdf(const PlotEnPdf&) = delete;
    PlotEnPdf& operator=(const PlotEnPdf&) = delete;
    std::string Ruta() const { return dir / "plano.pdf"; }
};
