// The measures of the CU-1 sketch sheet: sheet widths, the standard scale
// that fits the parcel's drawing, the ground window it shows, the reference
// points of the sheet's frames and the text size factor.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace defCroquis {
namespace {

// Measures of one sheet in mm: right column R, drawing width W and height H.
struct MedidasHoja {
    double R;
    double W;
    double H;
};

// Across: margin 5, drawing W, column R. Up: margin 7, drawing H, 9 and the
// top band of 27.
constexpr double MargenIzquierdo = 5;
constexpr double MargenInferior = 7;
constexpr double SobreDibujo = 9;
constexpr double BandaSuperior = 27;
constexpr double AltoHojaA4 = 194;
constexpr double AltoHojaA3 = 278;
constexpr double ColumnaA4 = 105;
constexpr double ColumnaOtras = 125;
constexpr double FueraDelAlto = BandaSuperior + SobreDibujo + MargenInferior;

MedidasHoja Medidas(const DescParcela& p) {
    switch (p.Papel) {
        case 4:
            return {ColumnaA4, AnchoHojaA4() - ColumnaA4 - MargenIzquierdo, AltoHojaA4 - FueraDelAlto};
        case 3:
            return {ColumnaOtras, AnchoHojaA3() - ColumnaOtras - MargenIzquierdo, AltoHojaA3 - FueraDelAlto};
        default:
            return {ColumnaOtras, static_cast<double>(p.AnchoPapel) - ColumnaOtras - MargenIzquierdo,
                    static_cast<double>(p.AltoPapel) - FueraDelAlto};
    }
}

struct LimiteEscala {
    double Hasta;
    double Escala;
};
constexpr LimiteEscala EscalasNormalizadas[] = {
    {101, 100},   {201, 200},   {251, 250},   {301, 300},   {401, 400},   {501, 500},   {751, 750},
    {1001, 1000}, {1501, 1500}, {2001, 2000}, {2501, 2500}, {3001, 3000}, {3501, 3500}, {4001, 4000},
    {4501, 4500}, {5001, 5000}, {7501, 7500}, {10001, 10000},
};
constexpr double EscalaMaxima = 15000;

// Sets the point when both of its values are finite; an arithmetic fault
// leaves it as it was.
void Fija(PuntoXY& p, double x, double y) {
    if (std::isfinite(x) && std::isfinite(y)) p = {x, y};
}

}  // namespace

double AnchoHojaA4() { return 280; }
double AnchoHojaA3() { return 402; }

double EscalaNormalizadaCroquis(double requerida) {
    for (const LimiteEscala& l : EscalasNormalizadas)
        if (requerida <= l.Hasta) return l.Escala;
    return EscalaMaxima;
}

double MedidasHojaCroquis(const DescParcela& parcela, double& X1, double& Y1, double& X2, double& Y2) {
    const MedidasHoja m = Medidas(parcela);
    const double W = std::max(m.W, 40.0);
    const double H = std::max(m.H, 40.0);
    const ExtensionSeis& e = parcela.ExtensionParcela;
    const double r = std::max((e[2] - e[0]) * 1000 / W, (e[3] - e[1]) * 1000 / H) * 1.075;
    const double escala = EscalaNormalizadaCroquis(r);
    const double hx = escala * W / 1000 * 0.5;
    const double hy = escala * H / 1000 * 0.5;
    PuntoXY p1{X1, Y1}, p2{X2, Y2};
    Fija(p1, e[4] - hx, e[5] - hy);
    Fija(p2, e[4] + hx, e[5] + hy);
    X1 = p1.X, Y1 = p1.Y, X2 = p2.X, Y2 = p2.Y;
    return escala;
}

void MarcosHojaCroquis(const DescParcela& parcela, std::vector<PuntoXY>& marcos, double& factor) {
    const MedidasHoja m = Medidas(parcela);
    const double f = parcela.Escala / 1000;
    factor = f;
    marcos.assign(9, PuntoXY{});
    const double xc = parcela.ExtensionParcela[4];
    const double yc = parcela.ExtensionParcela[5];
    const double lado = m.R - 2 * 2.5;
    auto& p = marcos;
    Fija(p[1], xc - m.W / 2 * f, yc - m.H / 2 * f);
    Fija(p[2], xc + m.W / 2 * f, yc + m.H / 2 * f);
    Fija(p[3], p[1].X - MargenIzquierdo * f, p[1].Y - MargenInferior * f);
    Fija(p[4], p[2].X + m.R * f, p[2].Y + SobreDibujo * f);
    Fija(p[5], p[4].X, p[4].Y + BandaSuperior * f);
    Fija(p[6], p[2].X + 2.5 * f, p[1].Y);
    Fija(p[7], p[6].X + lado * f, p[6].Y + lado * f);
    Fija(p[8], p[6].X + lado / 2 * f, p[6].Y + lado / 2 * f);
}

double FactorTextoCroquis(double relacion) {
    if (relacion > 0.55) return 1;
    if (relacion > 0.3) return 0.75;
    if (relacion > 0.18) return 0.5;
    return 0.4;
}

}  // namespace defCroquis
