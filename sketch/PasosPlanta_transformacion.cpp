// The two-point similarity of a floor drawing: every element replaced by its
// transformed copy.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "sketch/PasosPlanta.h"

namespace {

constexpr double Margen = 1000;

// True only when every value is finite; an empty list gives true, as the loop never runs.
bool Finitos(std::initializer_list<double> valores) {
    for (const double v : valores)
        if (!std::isfinite(v)) return false;
    return true;
}

// A size in tenths of a millimetre scaled, halves to the even number; a
// value that no 16-bit size holds keeps the old one.
template <class Leer, class Escribir>
void EscalaTamano(double proporcion, Leer leer, Escribir escribir) {
    // Example: proporcion 1.5 on a size of 25 gives 37.5, stored as 38; on 21 it gives 31.5,
    // stored as 32. A non-finite product fails the test below and returns before anything is
    // written.
    const double v = std::nearbyint(proporcion * leer());
    if (!std::isfinite(v) || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return;
    // An ErrorSistema from the writer is swallowed: the element keeps its old size and the
    // transformation goes on.
    try {
        escribir(static_cast<std::int32_t>(v));
    } catch (const ErrorSistema&) {
    }
}

// Changes the copy by its type; false when the type is not handled.
bool TransformaElemento(cldGElto& e, const TransformacionPlanta& t, double escalaRef) {
    const auto ancho = [&] { EscalaTamano(t.Proporcion, [&] { return e.Ancho(); }, [&](std::int32_t v) { e.Ancho(v); }); };
    const auto alto = [&] { EscalaTamano(t.Proporcion, [&] { return e.Alto(); }, [&](std::int32_t v) { e.Alto(v); }); };
    const auto giro = [&] { e.Angulo = static_cast<float>(e.Angulo - t.Giro); };
    switch (e.Tipo()) {
    case 101:
    case 102:
        t.Aplica(e.X0, e.Y0);
        giro();
        ancho();
        return true;
    case 111:
        t.Aplica(e.X0, e.Y0);
        ancho();
        return true;
    case 201:
    case 202:
    case 203:
    case 401: {
        // An element without points is left out, and the caller then keeps the original untouched.
        if (e.NPuntos() < 1 || !e.PrimerPunto()) return false;
        std::vector<std::array<double, 3>> puntos;
        puntos.reserve(static_cast<std::size_t>(e.NPuntos()));
        double x = 0, y = 0, z = 0;
        // The points are collected first and the list is rebuilt afterwards, so the read loop
        // never meets points already moved; z is carried over unchanged.
        while (e.LeePunto(x, y, z)) {
            t.Aplica(x, y);
            puntos.push_back({x, y, z});
        }
        e.BorraPuntos();
        for (const auto& p : puntos) e.AñadePunto(p[0], p[1], p[2]);
        return true;
    }
    case 301:
    case 302:
    case 303:
        t.Aplica(e.X0, e.Y0);
        giro();
        alto();
        ancho();
        // Type 303 is moved and scaled like 301 and 302 but ends with its angle set back to 0.
        if (e.Tipo() == 303) e.Angulo = 0;
        return true;
    case 311:
        t.Aplica(e.AcotX1, e.AcotY1);
        t.Aplica(e.AcotX2, e.AcotY2);
        alto();
        ancho();
        // Only the two end points move; the stored scale becomes the document's reference scale
        // and AcotDist grows by the same proportion as the sizes.
        e.Escala = escalaRef;
        e.AcotDist = t.Proporcion * e.AcotDist;
        return true;
    default:
        return false;
    }
}

}  // namespace

TransformacionPlanta TransformacionPlanta::Calcula(double XO1, double YO1, double XO2, double YO2, double XD1,
                                                   double YD1, double XD2, double YD2) {
    TransformacionPlanta t;
    if (!Finitos({XO1, YO1, XO2, YO2, XD1, YD1, XD2, YD2})) return t;
    const double dx = XO2 - XO1, dy = YO2 - YO1;
    const double d2 = dx * dx + dy * dy;
    // Coinciding origin points give d2 zero, and t returns before Valida is set.
    if (d2 == 0 || !std::isfinite(d2)) return t;
    const double dX = XD2 - XD1, dY = YD2 - YD1;
    // A and B are the complex quotient of the destination vector by the origin vector; C and D
    // then send origin point 1 onto destination point 1. Example: origins (0,0),(1,0) and
    // destinations (10,10),(10,12) give A 0, B 2, C 10, D 10, and Aplica takes (1,0) to (10,12).
    t.A = (dx * dX + dy * dY) / d2;
    t.B = (dx * dY - dy * dX) / d2;
    t.C = XD1 - t.A * XO1 + t.B * YO1;
    t.D = YD1 - t.B * XO1 - t.A * YO1;
    // Coinciding destination points would fold the whole drawing onto one.
    if (t.A == 0 && t.B == 0) return t;
    clMath gm;
    // Rotation and scale are read back by moving two fixed points whose difference is (700000,
    // -800000): Giro is the azimuth of that difference minus that of the moved one, and Proporcion
    // is the moved distance over the original.
    double x1 = 100000, y1 = 1000000, x2 = 800000, y2 = 200000;
    t.Aplica(x1, y1);
    t.Aplica(x2, y2);
    t.Giro = gm.Azimut(700000, -800000) - gm.Azimut(x2 - x1, y2 - y1);
    t.Proporcion = gm.Distancia(x1, y1, x2, y2) / gm.Distancia(100000, 1000000, 800000, 200000);
    t.Valida = Finitos({t.A, t.B, t.C, t.D, t.Giro, t.Proporcion}) && t.Proporcion > 0;
    return t;
}

void TransformacionPlanta::Aplica(double& x, double& y) const {
    const double xn = A * x - B * y + C;
    const double yn = B * x + A * y + D;
    x = xn;
    y = yn;
}

bool TransformaDibujoPlanta(clDat& SpDat, const TransformacionPlanta& t) {
    if (!t.Valida) return false;
    // Selects the elements in the drawing's extent widened by Margen on each side; only that
    // selection is transformed.
    SpDat.BuscaEltoSegmento(SpDat.XMin() - Margen, SpDat.YMin() - Margen, SpDat.XMax() + Margen,
                            SpDat.YMax() + Margen, -1);
    if (!SpDat.PrimerMarcado()) return false;
    // The selected elements in walk order; the copies are stored after them
    // and are never visited.
    std::vector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(std::max(0, SpDat.NumeroSeleccionados())));
    for (bool hay = true; hay; hay = SpDat.SiguienteMarcado()) ids.push_back(SpDat.IdElto());
    const double escalaRef = SpDat.EscalaRef();
    cldGElto trabajo;
    for (const std::int32_t id : ids) {
        if (!SpDat.IrAElto(id)) continue;
        trabajo.Borra();
        trabajo.CopiaDesde(SpDat.LeeElto());
        if (!TransformaElemento(trabajo, t, escalaRef)) continue;
        // The copy first: a copy the document refuses leaves the original.
        try {
            if (SpDat.AñadeElto(trabajo) < 0) continue;
        } catch (const ErrorSistema&) {
            continue;
        }
        if (SpDat.IrAElto(id)) SpDat.BorraElto();
    }
    SpDat.QuitaSeleccion();
    // True whenever the selection was walked, even when some elements were skipped because their
    // type is not handled or their copy was refused.
    return true;
}
