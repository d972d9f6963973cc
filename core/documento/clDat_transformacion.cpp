// The display transformation of a document (a similarity that lays it over
// another document: displacement, rotation and scale), applied to positions
// when elements are read for drawing and searching.
#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"

bool clDat::FijaTransformacion(double x1, double y1, double x2, double y2, double X1, double Y1, double X2,
                               double Y2) {
    const double dx = x2 - x1, dy = y2 - y1, DX = X2 - X1, DY = Y2 - Y1;
    const double t = dx * dx + dy * dy;
    if (t == 0) return false;
    // Points that are not numbers, or so far apart that their differences
    // overflow, give no transformation at all: nothing changes.
    for (const double v : {dx, dy, DX, DY, t})
        if (!std::isfinite(v)) return false;
    const clMath m;
    // A step whose arithmetic fails keeps its previous value.
    auto fija = [](double& destino, double valor) {
        if (std::isfinite(valor)) destino = valor;
    };
    fija(transAngulo_, m.NormalizaAngulo(m.Azimut(dx, dy) - m.Azimut(DX, DY)));
    fija(transA_, (dx * DX + dy * DY) / t);
    fija(transB_, (dx * DY - dy * DX) / t);
    fija(transTx_, X1 - transA_ * x1 + transB_ * y1);
    fija(transTy_, Y1 - transB_ * x1 - transA_ * y1);
    fija(transFactor_, std::sqrt(DX * DX + DY * DY) / std::sqrt(t));
    hayTransformacion_ = true;
    return true;
}

void clDat::QuitaTransformacion() { hayTransformacion_ = false; }

void clDat::TransformaPunto(double& x, double& y) const {
    if (!hayTransformacion_) return;
    const double nx = transA_ * x - transB_ * y + transTx_;
    const double ny = transB_ * x + transA_ * y + transTy_;
    if (std::isinf(nx) || std::isinf(ny)) LanzaDesbordamiento();
    x = nx;
    y = ny;
}

void clDat::TransformaVentana(double& x1, double& y1, double& x2, double& y2) const {
    if (!hayTransformacion_) return;
    double xs[4] = {x1, x1, x2, x2};
    double ys[4] = {y1, y2, y2, y1};
    for (int i = 0; i < 4; ++i) TransformaPunto(xs[i], ys[i]);
    x1 = *std::min_element(xs, xs + 4);
    x2 = *std::max_element(xs, xs + 4);
    y1 = *std::min_element(ys, ys + 4);
    y2 = *std::max_element(ys, ys + 4);
}

