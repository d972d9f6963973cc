// Solid polygon fill of the paper pen: horizontal strokes 0.2 mm apart in
// the fill colour, then the outline. A printer that fills polygons itself
// gets the ring in one piece instead, filled and stroked with the strokes'
// colour and width, which paints what the strokes would.
#include <cmath>

#include "core/plumas/RellenoPoligono.h"
#include "core/plumas/clPlot.h"

void clPlot::RellenarPoligono(std::int32_t n, std::vector<PuntoXY>& puntos, bool borde) {
    if (n < 3 || !iniciado_) return;
    if (static_cast<std::size_t>(n) > puntos.size() || !PuntosFinitos(n, puntos)) return;
    double sur, norte;
    if (!FilasEnArea(n, puntos, xMin_, yMin_, xMax_, yMax_, sur, norte)) return;
    CierraAnillo(n, puntos);

    const std::int32_t tipoLinea = TipoLinea(), tipoTrama = TipoTrama(), color = Color();
    const double grosor = GrosorLinea();
    auto restaura = [&] {
        FijaTipoLinea(tipoLinea);
        FijaTipoTrama(tipoTrama);
        FijaGrosorLinea(grosor);
        FijaColor(color);
    };
    FijaTipoLinea(0);
    FijaTipoTrama(0);
    FijaGrosorLinea(0.24);
    FijaColor(ColorTrama());

    const std::span<const PuntoXY> anillo(puntos.data(), static_cast<std::size_t>(n));
    const bool entero = RellenoEntero(anillo);
    if (!entero)
        RellenaPorFilas(
            Mat(), anillo, sur, norte, 0.2,
            [&](double& x1, double& x2) { return x2 >= xMin_ && x1 <= xMax_ && x1 + 0.05 < x2; },
            [&](double x1, double x2, double y) {
                Mover(x1, y);
                Trazar(x2, y);
            });

    // The outline: with the caller's attributes when asked, otherwise in the
    // fill's, which completes the fill's edge (a fill in one piece has that
    // edge stroked already).
    if (borde) restaura();
    if (borde || !entero) {
        Mover(puntos[0].X, puntos[0].Y);
        for (std::int32_t i = 1; i < n; ++i) Trazar(puntos[i].X, puntos[i].Y);
        Trazar(puntos[0].X, puntos[0].Y);
    }
    restaura();
    Mover(puntos[0].X, puntos[0].Y);
}

bool clPlot::RellenoEntero(std::span<const PuntoXY> anillo, std::span<const PuntoXY> recorte) {
    if (!iniciado_ || !Imprime()) return false;
    auto aImpresora = [&](std::span<const PuntoXY> puntos) {
        std::vector<PuntoPapel> r(puntos.size());
        for (std::size_t i = 0; i < puntos.size(); ++i) r[i] = {ImpresoraX(puntos[i].X), ImpresoraY(puntos[i].Y)};
        return r;
    };
    const std::vector<PuntoPapel> papel = aImpresora(anillo), hoja = aImpresora(recorte);
    imp_->FijaColor(Color());
    FijaRelleno(0);
    const bool hecho =
        imp_->Poligono(papel, ImpresoraX(xMin_), ImpresoraY(yMin_), ImpresoraX(xMax_), ImpresoraY(yMax_), hoja);
    FijaRelleno(-1);
    return hecho;
}
