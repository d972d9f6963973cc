#pragma once
// The Qt brush of a fill style, shared by the canvas and the printer.
#include <Qt>

#include "platform/EstiloRelleno.h"

inline Qt::BrushStyle RellenoQt(int estilo) {
    switch (estilo) {
        case erSolido: return Qt::SolidPattern;
        case erHorizontal: return Qt::HorPattern;
        case erVertical: return Qt::VerPattern;
        case erDiagonalAscendente: return Qt::BDiagPattern;
        case erDiagonalDescendente: return Qt::FDiagPattern;
        case erCruz: return Qt::CrossPattern;
        case erCruzDiagonal: return Qt::DiagCrossPattern;
        default: return Qt::NoBrush;
    }
}
