/*
 * Copies the parcel's General floor GN into a graphic file through a listener. The target style
 * comes from the file's initial style. Display mode, marks and selection are cleared and an undo
 * point is set. The GN outline sets the zoom and, when asked, the area whose elements are deleted.
 * Then the parcel copies its floor and any report goes to the listener. Each file step runs
 * through Paso, so a step that raises is skipped and the copy goes on.
 */
#include "sketch/CopiaPlantaGeneral.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"

namespace {

constexpr const char* Fin = "\r\n";

// Runs one step of the copy: the system's error passes it over.
template <class F>
void Paso(F&& f) {
    try {
        f();
    } catch (const ErrorSistema&) {
    }
}

}  // namespace

// Styles 11 and 0 give classic 11. Any other gives MUC 44, for example 30 gives 44.
std::int16_t EstiloCopiaGN(std::int16_t estiloInicial, bool& muc) {
    muc = estiloInicial != 11 && estiloInicial != 0;
    return muc ? 44 : 11;
}

// escalaRef / 400 kept within 0.1 and 10; the negated test also sends NaN to 0.1. Example: 1000
// gives 2.5.
double FactorZoomContorno(double escalaRef) {
    const double f = escalaRef / 400;
    if (!(f >= 0.1)) return 0.1;
    return std::min(f, 10.0);
}

void CopiaPlantaGeneral(clParcela& parcela, clDat& dat, std::int16_t tipo, bool borrarInterior, OyenteCopiaGN& o) {
    bool muc = false;
    std::int16_t estilo = 11;
    Paso([&] { estilo = EstiloCopiaGN(dat.EstiloInicial(), muc); });
    Paso([&] {
        dat.FijaModoVisualizacion(0);
        if (dat.HayMarcas()) dat.QuitaMarcas();
        if (dat.HaySeleccion()) dat.QuitaSeleccion();
        dat.PuntoDeshacer();
    });
    std::int32_t n = 0;
    std::vector<PuntoXY> puntos(16);
    std::string mensaje;
    Paso([&] { mensaje = parcela.ContornoPlantaGN(n, puntos); });
    // n is kept within the sixteen points the buffer holds.
    n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(puntos.size()));
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (n > 1) {
        xMin = xMax = puntos[0].X;
        yMin = yMax = puntos[0].Y;
        for (std::int32_t i = 1; i < n; ++i) {
            xMin = std::min(xMin, puntos[static_cast<std::size_t>(i)].X);
            xMax = std::max(xMax, puntos[static_cast<std::size_t>(i)].X);
            yMin = std::min(yMin, puntos[static_cast<std::size_t>(i)].Y);
            yMax = std::max(yMax, puntos[static_cast<std::size_t>(i)].Y);
        }
        o.ZoomContorno(xMin, yMin, xMax, yMax);
    }
    if (borrarInterior) {
        if (n > 2) {
            puntos.resize(static_cast<std::size_t>(n));
            // The outline is closed by repeating its first point when the last differs.
            if (puntos.back().X != puntos.front().X || puntos.back().Y != puntos.front().Y)
                puntos.push_back(puntos.front());
            const auto contorno = static_cast<std::int32_t>(puntos.size());
            Paso([&] {
                dat.QuitaSeleccion();
                const std::int32_t elegidos = dat.SeleccionaEnPoligono(contorno, puntos, true);
                // Nothing is deleted when the polygon selects nothing.
                if (elegidos < 1 || !dat.PrimerMarcado()) return;
                do {
                    try {
                        if (dat.BorraElto() < 0) o.Aviso("No se pudo borrar un elemento.");
                    } catch (const ErrorSistema&) {
                        o.Aviso("No se pudo borrar un elemento.");
                    }
                } while (dat.SiguienteMarcado());
                dat.PuntoDeshacer();
            });
            Paso([&] {
                if (dat.HaySeleccion()) dat.QuitaSeleccion();
            });
            o.ZoomContorno(xMin, yMin, xMax, yMax);
        } else {
            o.Aviso(mensaje + Fin + "No se pudo borrar el interior del contorno de la Planta General GN." + Fin);
        }
    }
    std::string registro;
    Paso([&] { registro = parcela.CopiarPlantaGN(dat, tipo, estilo, muc); });
    if (!registro.empty()) o.Aviso(registro);
    // With fewer than two outline points there is no extent, so the view goes to the file's
    // limits.
    if (n >= 2)
        o.ZoomContorno(xMin, yMin, xMax, yMax);
    else
        o.ZoomLimites();
}
