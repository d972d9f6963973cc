/*
 * Computes the cadastral reference of a UTM point and writes it onto the current element.
 * CalculaRefCat gets the number and sheet from CuadriculaUTM and composes the line, remembered
 * reference and report. AplicaRefCat takes that result and, only for a 303 element, sets block,
 * grid, sheet, reference or label according to the centroid class and the mode. Each attribute
 * write runs through Paso, so a refused step does not stop the next.
 */
#include "graphic/CalculoRefCat.h"

#include <cmath>
#include <exception>

#include "core/base/ErrorInesperado.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"

namespace {

// A refused step (ErrorSistema) is dropped silently; any other exception is reported through
// AvisaErrorInesperado and then dropped as well.
template <class F>
void Paso(F&& f) {
    try {
        f();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
}

// Counts characters, not bytes. "0000000000" + "VK4704C" has 17 characters, so keeping 9 gives
// "00VK4704C".
std::string Ultimos(const std::string& t, std::size_t n) {
    const std::size_t largo = LongitudCaracteres(t);
    return largo <= n ? t : SubcadenaCaracteres(t, largo - n);
}

std::string Fijo(double v, std::int16_t ancho) { return defGeneral::FormatoNumeroFijo(v, ancho, 0); }

}  // namespace

bool CalculaRefCat(double X, double Y, std::int32_t escala, std::int16_t huso, bool diseminado, ResultadoRefCat& r) {
    // Cleared first, so a false return leaves every field empty.
    r = ResultadoRefCat{};
    if (!defGeneral::CuadriculaUTM(X, Y, r.Numero, r.Plano, escala, huso, diseminado)) return false;
    r.Linea = std::string(diseminado ? "Cuadrícula " : "Manzana ") + r.Numero + "    Plano " + r.Plano;
    r.UltimaRefCat = diseminado ? "00" + r.Numero + "001" + r.Plano : r.Numero + "01" + r.Plano;
    r.Informe = diseminado ? "Diseminado" : "Urbana  Escala 1:" + std::to_string(escala);
    r.Informe += "  Huso " + std::to_string(huso) + "\r\n";
    r.Informe += "X: " + defGeneral::FormatoNumero(X, 1, 3) + "  Y: " + defGeneral::FormatoNumero(Y, 1, 3) + "\r\n\r\n";
    r.Informe += r.Linea + "\r\n";
    return true;
}

AvisoRefCat AplicaRefCat(cldGElto& e, const ResultadoRefCat& r, bool diseminado) {
    AvisoRefCat a;
    // The rounded number is reported as Manzana even when the element is not a 303.
    double v = std::round(defGeneral::ValNum(r.Numero));
    a.Manzana = static_cast<std::int32_t>(v);
    if (e.Tipo() != 303) return a;
    const std::string plano = defGeneral::QuitaBlancos(r.Plano);
    const std::int16_t clase = e.Centroide();
    switch (clase) {
    case 1130:
    case 1140:
    case 1150:
        if (diseminado) break;
        Paso([&] { e.Manzana(static_cast<std::int32_t>(v)); });
        Paso([&] { e.Plano(plano); });
        if (clase == 1150) Paso([&] { e.Rotulo(Fijo(e.Manzana(), 5)); });
        break;
    case 1230:
    case 1240:
        if (!diseminado) break;
        // A grid square outside 0..99 is not written, but the sheet still is.
        if (v >= 0 && v <= 99) Paso([&] { e.Cuadricula(static_cast<std::int32_t>(v)); });
        Paso([&] { e.Plano(plano); });
        if (clase == 1240) Paso([&] { e.Rotulo(SubcadenaCaracteres(e.RefCat(), 0, 7)); });
        break;
    case 1531:
    case 1536:
    case 1540:
    case 1550:
        if (diseminado) {
            // An out-of-range number becomes 0 so the fixed widths of 2 or 5 digits keep the
            // reference length.
            if (v < 0 || v > 99) v = 0;
            a.RefCat = "00" + Fijo(v, 2) + Ultimos("0000000000" + plano, 10);
        } else {
            if (v < 0 || v > 99999) v = 0;
            a.RefCat = Fijo(v, 5) + Ultimos("0000000000" + plano, 9);
        }
        Paso([&] { e.RefCat(a.RefCat); });
        // Reads the style back after the reference was set, for the main window's notice.
        Paso([&] { a.Estilo = e.Estilo(); });
        if (clase == 1540 || clase == 1550) Paso([&] { e.Rotulo(a.RefCat); });
        break;
    default: break;
    }
    return a;
}
