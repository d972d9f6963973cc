// Text reports of the stored surface calculation: the full report of every
// level, the short summary, one level's text and the points of the polygons
// without label. Regional numbers, percentages and dates come from the
// system's regional seam; the texts are lines ended by CR LF.
#include <cmath>
#include <stdexcept>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/geometria/clMath.h"
#include "platform/Sistema.h"

using clDatInterno::SaltaSiFalla;

namespace {

// Every line of every report ends in CR LF, including the one-line answers for a missing
// calculation or missing levels.
constexpr const char* FinLinea = "\r\n";
// Character limit for the whole report of all levels. AñadeConLimite compares the text already
// written, including the title and separators, against this limit.
constexpr std::size_t LimiteInforme = 30000;
// Once the report would pass its limit, at most this many characters of a level are still added.
// Within one level, the point lists stop adding points past this length.
constexpr std::size_t LimiteNivel = 5000;

// Counts of one level.
struct RecuentoNivel {
    // totales counts states 2, 3, -2 and -4; calculados counts 2 and 3; descuento counts 3;
    // noCalculados counts -2 and -4; sinEtiqueta counts -6, which stays outside totales.
    std::int32_t totales = 0, calculados = 0, descuento = 0, sinEtiqueta = 0, noCalculados = 0;
    double superficie = 0;
    // Indexed by the incidence type itself, so element 0 is never counted.
    std::array<std::int32_t, 7> incidencias{};  // by type 1 to 6
};

// Two decimals with the regional separators, then the unit.
std::string Superficie(double v) { return sistema().NumeroRegional(v, 2) + " mt2"; }

// More than n characters (the byte count bounds the character count).
bool MasDe(const std::string& t, std::size_t n) { return t.size() > n && LongitudCaracteres(t) > n; }

// Appends a level's text to a report under the report's length limit.
void AñadeConLimite(std::string& informe, const std::string& nivel) {
    // Lengths are counted in characters, so an accented letter counts once. Example: with 29000
    // written and a level of 3000, the sum 32000 passes 30000, so min(1000, 5000) = 1000
    // characters are added. With 20000 written and a level of 12000, only 5000 are added, which
    // leaves the report under the limit. At 30000 or more nothing is added.
    const std::size_t hecho = LongitudCaracteres(informe);
    if (hecho + LongitudCaracteres(nivel) <= LimiteInforme) {
        informe += nivel;
    } else if (hecho < LimiteInforme) {
        informe += SubcadenaCaracteres(nivel, 0, std::min(LimiteInforme - hecho, LimiteNivel));
    }
}

// The answer of a report without a stored calculation or without levels;
// "" when there are levels (then in n and niveles, highest first).
std::string SinNiveles(clDat& d, std::int32_t& n, std::vector<std::int16_t>& niveles) {
    // NivelesSuperficies also gives no levels while the stored bit is off; this test gives that
    // case its own message.
    if (!d.HaySuperficies()) return std::string("No hay cálculo de superficies.") + FinLinea;
    d.NivelesSuperficies(n, niveles);
    // An empty answer means go on, and every caller tests it with empty().
    return n == 0 ? std::string("No hay niveles.") + FinLinea : std::string();
}


}  // namespace

// Counts one level's records and incidences, then writes either the short summary (lines marked
// "ERR:" when their count shows a problem) or the full text followed by the point lists.
std::string clDat::InformeNivel(std::int16_t Nivel, bool Resumen) {
    RecuentoNivel c;
    // Ultimo is the index of the last record, so the loop includes it.
    for (std::int32_t i = 0; i <= NivelesSuperficie.Ultimo; ++i) {
        const RegNivelSuperficie& r = NivelesSuperficie.Datos[static_cast<std::size_t>(i)];
        if (r.Nivel != Nivel) continue;
        switch (r.Estado) {
        // A state-3 record falls through into the calculated case, so it counts as calculated and
        // in totals, and its surface is added as well.
        case 3: ++c.descuento; [[fallthrough]];
        case 2:
            ++c.calculados;
            ++c.totales;
            c.superficie += r.Superficie;
            break;
        // States -2 and -4 count in totals but not as calculated, so they lower the percentage.
        case -2:
        case -4:
            ++c.noCalculados;
            ++c.totales;
            break;
        case -6: ++c.sinEtiqueta; break;
        default: break;
        }
    }
    for (std::int32_t i = 0; i <= ErroresSuperficie.Ultimo; ++i) {
        const RegErrorSuperficie& r = ErroresSuperficie.Datos[static_cast<std::size_t>(i)];
        // Types outside 1..6 are ignored.
        if (r.Nivel == Nivel && r.Tipo >= 1 && r.Tipo <= 6) ++c.incidencias[static_cast<std::size_t>(r.Tipo)];
    }
    // The lists below name the types by these indexes: 1 extremes, 2 pseudonodes, 3
    // strangulations, 4 unused segments, 5 repeated, 6 in excess.
    const std::int32_t extremos = c.incidencias[1], pseudonodos = c.incidencias[2],
                       estrangulaciones = c.incidencias[3], noUsados = c.incidencias[4],
                       repetidos = c.incidencias[5], exceso = c.incidencias[6];

    std::string t;
    // linea("") writes an empty line.
    auto linea = [&](const std::string& a, const std::string& b = {}) { t += a + b + FinLinea; };
    auto n = [](std::int32_t v) { return std::to_string(v); };
    SaltaSiFalla([&] {
        // The 0.00001 keeps the quotient defined when totals is 0, since 0 / 0.00001 gives 0. With
        // 7 calculated of 8, the quotient is 7 / 8.00001, close to 0.875.
        const std::string porcentaje = sistema().PorcentajeRegional(c.calculados / (c.totales + 0.00001));
        if (Resumen) {
            linea("   * NIVEL ", n(Nivel));
            linea("   Centroides totales:  ", n(c.totales));
            linea("   Centroides calculados:  ", n(c.calculados));
            linea("   Centroides con descuento:  ", n(c.descuento));
            // "ERR:" takes the place of the leading blanks when there is at least one polygon
            // without label, and likewise for an incomplete percentage or any extremes.
            linea(c.sinEtiqueta >= 1 ? "ERR: Polígonos sin etiqueta:  " : "   Polígonos sin etiqueta:  ", n(c.sinEtiqueta));
            linea(c.calculados < c.totales ? "ERR: Porcentaje de cálculo:  " : "   Porcentaje de cálculo:  ", porcentaje);
            if (c.noCalculados > 0) linea("ERR: Centroides no calculados:  ", n(c.noCalculados));
            linea("   Superficie total calculada:  ", Superficie(c.superficie));
            linea(extremos >= 1 ? "ERR: N. de extremos:  " : "   N. de extremos:  ", n(extremos));
            linea("   N. de tramos no usados:  ", n(noUsados));
            linea("   N. de estrangulaciones:  ", n(estrangulaciones));
            linea("   N. de tramos repetidos:  ", n(repetidos));
            if (exceso > 0) linea("   N. de tramos en exceso:  ", n(exceso));
            linea("   N. de pseudonodos:  ", n(pseudonodos));
            // This returns only from the lambda; the test after it ends the summary.
            return;
        }
        linea(" NIVEL ", n(Nivel));
        linea("");
        linea(" Centroides totales:  ", n(c.totales));
        linea(" Centroides calculados:  ", n(c.calculados));
        linea(" Centroides con descuento:  ", n(c.descuento));
        linea(" Polígonos sin etiqueta:  ", n(c.sinEtiqueta));
        linea("");
        linea(" Porcentaje de cálculo:  ", porcentaje);
        linea(" Superficie total calculada:  ", Superficie(c.superficie));
        linea("");
        linea(" N. de extremos:  ", n(extremos));
        linea(" N. de tramos no usados:  ", n(noUsados));
        linea(" N. de estrangulaciones:  ", n(estrangulaciones));
        linea(" N. de tramos repetidos:  ", n(repetidos));
        if (exceso > 0) linea(" N. de tramos en exceso:  ", n(exceso));
        linea(" N. de pseudonodos:  ", n(pseudonodos));
    });
    if (Resumen) return t;

    // Point lists; a list stops adding points once the text passes 5000
    // characters, but later headings are still written.
    auto punto = [&](const char* letra, double x, double y) {
        SaltaSiFalla([&] {
            linea(letra, sistema().NumeroRegional(x, 2));
            linea("     Y = ", sistema().NumeroRegional(y, 2));
        });
    };
    // Heading of a list with points (none when the count is 0).
    auto encabeza = [&](const char* titulo, std::int32_t cuenta) {
        // With a zero count neither the heading nor the list loop is written.
        if (cuenta <= 0) return false;
        linea("");
        linea(titulo, n(cuenta));
        linea("");
        return true;
    };
    auto listaIncidencias = [&](const char* titulo, const char* letra, std::int16_t tipo, std::int32_t cuenta) {
        if (!encabeza(titulo, cuenta)) return;
        // The length test counts the whole level text, header block included, and runs before each
        // record. The last point can therefore pass the limit by its two lines.
        for (std::int32_t i = 0; i <= ErroresSuperficie.Ultimo && !MasDe(t, LimiteNivel); ++i) {
            const RegErrorSuperficie& r = ErroresSuperficie.Datos[static_cast<std::size_t>(i)];
            if (r.Nivel == Nivel && r.Tipo == tipo) punto(letra, r.X, r.Y);
        }
    };
    auto listaRegistros = [&](const char* titulo, const char* letra, bool sinEtiqueta, std::int32_t cuenta) {
        if (!encabeza(titulo, cuenta)) return;
        for (std::int32_t i = 0; i <= NivelesSuperficie.Ultimo && !MasDe(t, LimiteNivel); ++i) {
            const RegNivelSuperficie& r = NivelesSuperficie.Datos[static_cast<std::size_t>(i)];
            if (r.Nivel != Nivel) continue;
            // The unlabelled list takes state -6; the other takes -2 and -4, the same states
            // counted as not calculated.
            if (sinEtiqueta ? r.Estado == -6 : (r.Estado == -2 || r.Estado == -4)) punto(letra, r.X, r.Y);
        }
    };
    // Pseudonodes (type 2) and segments in excess (type 6) have counts above but no point list.
    listaIncidencias(" Extremos:  ", " x  X =   ", 1, extremos);
    listaIncidencias(" Estrangulaciones:  ", " s  X =   ", 3, estrangulaciones);
    listaIncidencias(" Tramos no usados:  ", " n  X =   ", 4, noUsados);
    listaIncidencias(" Tramos repetidos:  ", " r  X =   ", 5, repetidos);
    listaRegistros(" Centroides no calculados:  ", " c  X =   ", false, c.noCalculados);
    listaRegistros(" Polígonos sin etiqueta:  ", " p  X =   ", true, c.sinEtiqueta);
    linea("");
    return t;
}

// Title, file name, date and an out-of-date warning, then each level's full text after a line of
// 45 '>' characters, closed by a last separator and "Final.".
std::string clDat::InformeSuperficies() {
    CompruebaInicializado();
    std::int32_t n = 0;
    std::vector<std::int16_t> niveles;
    if (std::string aviso = SinNiveles(*this, n, niveles); !aviso.empty()) return aviso;

    const std::string separador = std::string(45, '>') + FinLinea;
    std::string t = std::string(FinLinea) + "CALCULO DE SUPERFICIES" + FinLinea + FinLinea + "Archivo gráfico: " +
                    nombreArchivo_ + FinLinea;
    SaltaSiFalla([&] {
        // A date that is not finite or lies outside this range is thrown as range_error before it
        // reaches the regional formatting.
        if (!std::isfinite(Cabecera.FechaSuperficies) || std::fabs(Cabecera.FechaSuperficies) > 2958465)
            throw std::range_error("fecha");
        t += "Fecha del cálculo: " + sistema().FechaHoraRegional(Cabecera.FechaSuperficies) + FinLinea;
    });
    if (Cabecera.Indicadores & IndSuperficiesDesfasadas)
        t += std::string("** ¡ Hubo modificaciones posteriores que pueden invalidar el cálculo ! **") + FinLinea;
    t += FinLinea;
    for (std::int32_t k = 0; k < n; ++k) {
        t += separador;
        // Only the level texts are cut. The separators and the closing line are appended outside
        // the limit, so the result can pass LimiteInforme by those lines.
        SaltaSiFalla([&] { AñadeConLimite(t, InformeNivel(niveles[static_cast<std::size_t>(k)], false)); });
    }
    return t + separador + "Final." + FinLinea;
}

// Joins the summaries of every level, highest first, under the same limit, with no title.
std::string clDat::ResumenSuperficies() {
    CompruebaInicializado();
    std::int32_t n = 0;
    std::vector<std::int16_t> niveles;
    if (std::string aviso = SinNiveles(*this, n, niveles); !aviso.empty()) return aviso;
    std::string t;
    for (std::int32_t k = 0; k < n; ++k)
        SaltaSiFalla([&] { AñadeConLimite(t, InformeNivel(niveles[static_cast<std::size_t>(k)], true)); });
    return t;
}

// Returns a text only for a missing calculation, level or polygon. An empty text means Puntos
// holds N points.
std::string clDat::InformePoligonosSinEtiqueta(std::int16_t Nivel, std::int32_t& N, std::vector<PuntoXY>& Puntos) {
    CompruebaInicializado();
    N = 0;
    // Two zero points, so the vector is not empty on the early returns either.
    Puntos.assign(2, PuntoXY{});
    std::int32_t n = 0;
    std::vector<std::int16_t> niveles;
    if (std::string aviso = SinNiveles(*this, n, niveles); !aviso.empty()) return aviso;
    std::int32_t cuenta = 0;
    // Only the first n entries of niveles are levels, so the search stops there.
    if (std::find(niveles.begin(), niveles.begin() + n, Nivel) != niveles.begin() + n)
        for (std::int32_t i = 0; i <= NivelesSuperficie.Ultimo; ++i) {
            const RegNivelSuperficie& r = NivelesSuperficie.Datos[static_cast<std::size_t>(i)];
            if (r.Nivel == Nivel && r.Estado == -6) ++cuenta;
        }
    // A level that is absent and a level with no unlabelled polygon give the same message.
    if (cuenta == 0)
        return "No hay polígonos sin etiqueta o no se encontró el nivel " + std::to_string(Nivel) + FinLinea;
    // Six zero points beyond the count, so N is always less than the vector's size.
    Puntos.assign(static_cast<std::size_t>(cuenta) + 6, PuntoXY{});
    for (std::int32_t i = 0; i <= NivelesSuperficie.Ultimo; ++i) {
        const RegNivelSuperficie& r = NivelesSuperficie.Datos[static_cast<std::size_t>(i)];
        // Records with a surface under 1 are skipped, so N can be less than cuenta. With surfaces
        // 0.5, 10 and 20, cuenta is 3 and N is 2.
        if (r.Nivel == Nivel && r.Estado == -6 && r.Superficie >= 1) Puntos[static_cast<std::size_t>(N++)] = {r.X, r.Y};
    }
    return {};
}
