// Drawing of the stored surface calculation over a graphic window: the
// polygons without label with their boundary, the centroids that were not
// calculated and the topological incidence points, each in its colour and
// symbol. Records, arcs and points outside the pen's window are skipped by
// box tests before any pen call, so a zoomed-in view of a large calculation
// costs little.
#include <cstdlib>
#include <stdexcept>

#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/plumas/clGraf.h"

using clDatInterno::SaltaSiFalla;

namespace {

// Red in the low byte: Rgb(0, 255, 255) = 255 × 256 + 255 × 65536.
constexpr std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

constexpr std::int32_t ColorSinEtiqueta = Rgb(0, 255, 255);
constexpr std::int32_t ColorNoCalculado = Rgb(127, 127, 255);
constexpr std::int32_t ColorPseudonodo = Rgb(255, 0, 255);

// Colour of the incidence types drawn with the dangling-end mark (0: none).
std::int32_t ColorIncidencia(std::int16_t tipo) {
    switch (tipo) {
    case 1: return Rgb(255, 255, 63);
    case 3: return Rgb(255, 127, 127);
    case 4: return Rgb(255, 0, 255);
    case 5: return Rgb(127, 127, 255);
    case 6: return Rgb(127, 255, 127);
    default: return 0;
    }
}

constexpr std::int32_t Circulo = 2, Aspa = 3, Cruz = 4;

// One symbol of the calculation: figure, size, angle 0 and symbol pen width.
void Marca(clGraf& g, std::int32_t simbolo, double tamaño, double grosor, double x, double y) {
    g.FijaTipoSimbolo(simbolo);
    g.FijaTamañoSimbolo(tamaño);
    g.FijaAnguloSimbolo(0);
    g.FijaGrosorSimbolo(grosor);
    g.Simbolo(x, y);
}


}  // namespace

void clDat::DibujaSuperficies(std::int16_t Nivel, std::int16_t TaMarca, bool Pseudo, clGraf& Graf) {
    CompruebaInicializado();
    // Nothing is drawn without surface data or while codes are being edited.
    if (!(Cabecera.Indicadores & IndHaySuperficies) || edicionCodigos_) return;

    const double xMin = Graf.XMin(), yMin = Graf.YMin(), xMax = Graf.XMax(), yMax = Graf.YMax();
    const double f = Cabecera.EscalaRef[0] / 10000.0;
    const double t = std::clamp<std::int16_t>(TaMarca, 1, 10);
    // Sizes grow with the reference scale and with TaMarca kept to 1..10. Example: EscalaRef 1000
    // and TaMarca 2 give f = 0.1 and marca = 8; the cross-mark is 0.7071 of that, about 5.66.
    const double marca = 40.0 * t * f, aspa = 40.0 * 0.7071 * t * f, pseudonodo = 30.0 * t * f;
    auto dentro = [&](double x, double y) { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; };
    // Box overlap test with (x0, y0) as the lower-left corner and (x1, y1) as the upper-right
    // corner.
    auto cruza = [&](double x0, double y0, double x1, double y1) {
        return x1 >= xMin && x0 <= xMax && y1 >= yMin && y0 <= yMax;
    };
    // A negative Nivel draws every level.
    auto nivelPedido = [&](std::int16_t n) { return Nivel < 0 || n == Nivel; };

    // One boundary arc: its line's points, from the last to the first when reversed.
    auto dibujaArco = [&](std::int32_t entrada) {
        // The entry's sign gives the direction. The arc is skipped when the element is unused, is
        // not a 201 or 203 line, has a box that misses the window, or has a point range past its
        // table.
        const std::int64_t i = std::llabs(static_cast<long long>(entrada));
        if (!Elementos.EnUso(i)) return;
        const RegElemento& e = Elementos.Datos[static_cast<std::size_t>(i)];
        if (!CodigosUsados.EnUso(e.CodigoUsado)) return;
        const std::int16_t tipo = CodigosUsados.Datos[static_cast<std::size_t>(e.CodigoUsado)].Tipo;
        if (tipo != 201 && tipo != 203) return;
        if (!cruza(e.X0, e.Y0, e.X0 + e.Simple1, e.Y0 + e.Simple2)) return;
        const std::int64_t n = e.Entero4, primero = e.Indice;
        const std::int64_t ultimo = tipo == 203 ? Puntos3D.Ultimo : Puntos2D.Ultimo;
        if (n < 1 || primero < 0 || primero + n - 1 > ultimo) return;
        Graf.FijaColor(ColorSinEtiqueta);
        Graf.FijaTipoLinea(0);
        Graf.FijaTrazoEnLinea(1);
        Graf.FijaEspacioEnLinea(1);
        Graf.FijaGrosorLinea(3);
        Graf.FijaGrosorSimbolo(1);
        for (std::int64_t k = 0; k < n; ++k) {
            // When reversed, k = 0 takes the last point, primero + n − 1, so the arc runs
            // backwards.
            const auto p = static_cast<std::size_t>(entrada < 0 ? primero + n - 1 - k : primero + k);
            const double dx = tipo == 203 ? Puntos3D.Datos[p].DX : Puntos2D.Datos[p].DX;
            const double dy = tipo == 203 ? Puntos3D.Datos[p].DY : Puntos2D.Datos[p].DY;
            if (k == 0) Graf.Mover(e.X0 + dx, e.Y0 + dy);
            else Graf.Trazar(e.X0 + dx, e.Y0 + dy);
        }
    };

    for (std::int32_t i = 0; i <= NivelesSuperficie.Ultimo; ++i) {
        const RegNivelSuperficie& r = NivelesSuperficie.Datos[static_cast<std::size_t>(i)];
        // States 2 and 3 are skipped. State −6 draws arcs and a small circle; any other state gets
        // the circle and cross.
        if (!nivelPedido(r.Nivel) || r.Estado == 2 || r.Estado == 3) continue;
        if (r.Estado != -6) {
            if (dentro(r.X, r.Y))
                SaltaSiFalla([&] {
                    Graf.FijaColor(ColorNoCalculado);
                    Marca(Graf, Circulo, marca, 2, r.X, r.Y);
                    Marca(Graf, Cruz, marca, 3, r.X, r.Y);
                });
            continue;
        }
        const bool cajaDentro = cruza(r.X + r.Caja[0], r.Y + r.Caja[1], r.X + r.Caja[2], r.Y + r.Caja[3]);
        const std::int64_t primera = r.PrimeraLinea;
        // Arcs are drawn only when the surface's box meets the window and its whole line range
        // fits in ListaSuperficies.
        if (cajaDentro && r.NumLineas > 0 && primera >= 0 && primera + r.NumLineas - 1 <= ListaSuperficies.Ultimo)
            for (std::int64_t k = primera; k < primera + r.NumLineas; ++k)
                SaltaSiFalla([&] { dibujaArco(ListaSuperficies.Datos[static_cast<std::size_t>(k)]); });
        if (dentro(r.X, r.Y))
            SaltaSiFalla([&] {
                Graf.FijaColor(ColorSinEtiqueta);
                // The centroid of a polygon without label gets a circle of size 0.01 × f.
                Marca(Graf, Circulo, 0.01 * f, 4, r.X, r.Y);
            });
    }

    for (std::int32_t i = 0; i <= ErroresSuperficie.Ultimo; ++i) {
        const RegErrorSuperficie& r = ErroresSuperficie.Datos[static_cast<std::size_t>(i)];
        if (!nivelPedido(r.Nivel)) continue;
        SaltaSiFalla([&] {
            // Types with a colour get a circle and a cross-mark. The colour is set before the
            // window test, even for a point that is then skipped.
            if (const std::int32_t color = ColorIncidencia(r.Tipo)) {
                Graf.FijaColor(color);
                if (!dentro(r.X, r.Y)) return;
                Marca(Graf, Circulo, marca, 2, r.X, r.Y);
                Marca(Graf, Aspa, aspa, 2, r.X, r.Y);
            } else if (r.Tipo == 2 && Pseudo && dentro(r.X, r.Y)) {
                Graf.FijaColor(ColorPseudonodo);
                Marca(Graf, Circulo, pseudonodo, 2, r.X, r.Y);
            }
        });
    }
}
