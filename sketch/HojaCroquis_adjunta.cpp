// The attached list sheet of a CU-1 sheet: a document of its own with the
// date, the list's title, the reference box and the frames above the anchor
// (XA, YA) = (P3.x, P4.y), and the whole list below it in columns of L + 10
// rows. A column that would pass the printable width starts a new page with
// the header again, so that no row is lost beyond the paper.
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/plumas/clPlot.h"
#include "sketch/HojaCroquis.h"

using defGeneral::QuitaBlancos;

namespace {

constexpr std::int16_t Descubierto = 5001;

// Where a list's texts go: the label, the m² and the hectares (if any),
// each ending that far left of the column's anchor.
struct ColumnasLista {
    double rotulo, metros;
    bool hectareas;
    double paso;
};

}  // namespace

void HojaCroquis::CabeceraAdjunta(bool primera) {
    clPlot& plot = *plot_;
    const auto& P = g_.P;
    X0_ = P[3].X;
    Y0_ = P[4].Y;
    plot.DibujaCopyRight(P[4].X - 4, P[3].Y + 0.5, 0.9, 0, 0);
    TextoCajetin("Fecha de impresión: " + TextoFecha(), 135, 11.8, 2.4, 0.8, 0, 0);
    TextoCajetin(listaAdjunta_ + " EN " + (planta_.NumSimboliza < 2 ? "PLANTA " : "PLANTAS ") + nombre_, 5, 11.5,
                 3.0, 0.9, 0, 0);
    // The reference as stored, blanks included.
    const std::string referencia = parcela_.RefCatastral();
    if (g_.d.Normas == NormasRustica) ReferenciaRustica(referencia, primera);
    else ReferenciaUrbana(217, 204.5, 229.5, referencia);
    plot.FijaTipoLinea(0);
    plot.FijaColor(0);
    CajaSombreada(P[3].X, P[3].Y, P[4].X, P[4].Y);
    CajaReferencia();
    CajaCajetin(0, 6, 184, 20);
}

void HojaCroquis::HojaAdjunta() {
    CabeceraAdjunta(true);
    const bool locales = listaAdjunta_ == "LOCALES";
    const ColumnasLista c = listaAdjunta_ == "SUBPARCELAS"      ? ColumnasLista{32, 17, true, 46}
                            : listaAdjunta_ == "CULTIVOS"       ? ColumnasLista{36, 19, true, 46}
                            : listaAdjunta_ == "CALIFICACIONES" ? ColumnasLista{15, 0, false, 46}
                                                                : ColumnasLista{15, 0, false, 44};
    // The list of the mode-4 block is the floor's prepared centroids.
    const bool preparados = locales && modo_ == 4;
    const std::vector<DatCENT>& lista = preparados ? preparados_ : *centroides_;
    const std::int32_t desde = preparados ? 0 : desde_;
    const std::int32_t hasta = preparados ? numPreparados_ - 1 : hasta_;

    const double XA = X0_, YA = Y0_;
    double x = XA + 46, r = 7;
    std::int32_t filas = 0;
    for (std::int32_t i = desde; i <= hasta; ++i) {
        const DatCENT& e = lista[static_cast<std::size_t>(i)];
        if (locales && e.IdUso == Descubierto) continue;
        if (listaAdjunta_ == "CULTIVOS" && !EsCultivo(e)) continue;
        // A column beyond the printable width goes on a new page.
        if (x > plot_->XMax() && x > XA + 46) {
            plot_->NuevaPagina();
            CabeceraAdjunta(false);
            x = XA + 46;
        }
        const double y = YA - r;
        Texto(QuitaBlancos(e.Rotulo), x - c.rotulo, y, 2.4, 0.8, 0, 3);
        Texto(MetrosCuadrados(e.Superficie), x - c.metros, y, 2.4, 0.8, 0, 3);
        if (c.hectareas) Texto(Hectareas(e.Superficie), x, y, 2.4, 0.8, 0, 3);
        r += 4;
        if (++filas > g_.d.LineasHoja + 9) {
            x += c.paso;
            r = 7;
            filas = 0;
        }
    }
}
