/*
 * Checks the plot dialog's numeric boxes and its title, and derives the sheet-fit width and height
 * from "Max." labels. A fixed table of 28 rows describes each box: its message prefix, whether it
 * has a range, its bounds, decimals and longest text. CompruebaCampo takes a row and the typed
 * text, then parses, range-checks, formats and length-checks it. For paper rows, the upper bound
 * comes from the xMax or yMax the caller passes in. AjustarHoja turns a label's maximum, parsed by
 * MaximoEtiqueta, and an origin text into a size.
 */
#include "plot/CamposTrazado.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace trazado {

namespace {

using A = CampoTrazado::Alto;
// Fills the bounds of rows whose conRango is false; CompruebaCampo never reads those bounds.
constexpr double Cualquiera = 0;

// Columns are: control, prefix, conRango, low, high, upper-bound kind, decimals, longest text. In
// XMax and YMax rows the high column (0) is never used, because the pen's bound replaces it.
constexpr std::array<CampoTrazado, 28> Campos{{
    {"txtRecEscala", "Valor de Escala (", true, 0.01, 10000000, A::Fijo, 4, 16},
    {"txtRecXOrigen", "Valor X Origen (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtRecYOrigen", "Valor Y Origen (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtRecAncho", "Valor Ancho Minuta (", true, 1, 1000, A::Fijo, 4, 16},
    {"txtRecAlto", "Valor Alto Minuta (", true, 1, 1000, A::Fijo, 4, 16},
    {"txtTraEscala", "Valor de Escala (", true, 0.01, 10000000, A::Fijo, 4, 16},
    {"txtTraXii", "Valor X Inferior Izquierda (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtTraYii", "Valor Y Inferior Izquierda (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtTraXsi", "Valor X Superior Izquierda (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtTraYsi", "Valor Y Superior Izquierda (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtTraXsd", "Valor X Superior Derecha (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtTraYsd", "Valor Y Superior Derecha (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtTraXid", "Valor X Inferior Derecha (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtTraYid", "Valor Y Inferior Derecha (", false, Cualquiera, Cualquiera, A::Fijo, 4, 16},
    {"txtXOrigen", "Valor en X Origen Papel (", true, -1000, 0, A::XMax, 2, 10},
    {"txtYOrigen", "Valor en Y Origen Papel (", true, -1000, 0, A::YMax, 2, 10},
    {"txtCoefText", "Valor Coef. Textos (", true, 0.1, 10, A::Fijo, 2, 10},
    {"txtCoefSimb", "Valor Coef. Símbolos (", true, 0.1, 10, A::Fijo, 2, 10},
    {"txtCoefLin", "Valor Coef. Líneas (", true, 0.25, 4, A::Fijo, 2, 10},
    {"txtCoefGrosor", "Valor Coef. Grosores (", true, 0.5, 4, A::Fijo, 2, 10},
    {"txtGrosorEje", "Valor Grosor Eje (", true, 0.1, 2.5, A::Fijo, 2, 8},
    {"txtDistDiv", "Valor Dist. Cruces (", true, 5, 500, A::Fijo, 1, 8},
    {"txtTamEsc", "Valor Tamaño Escala (", true, 0.5, 50, A::Fijo, 1, 8},
    {"txtPosXEsc", "Valor en X Escala (", true, 0.1, 0, A::XMax, 2, 10},
    {"txtPosYEsc", "Valor en Y Escala (", true, 0.1, 0, A::YMax, 2, 10},
    {"txtTamTit", "Valor Tamaño Título (", true, 0.5, 50, A::Fijo, 1, 8},
    {"txtPosXTit", "Valor en X Título (", true, 0.1, 0, A::XMax, 2, 10},
    {"txtPosYTit", "Valor en Y Título (", true, 0.1, 0, A::YMax, 2, 10},
}};

// Unparsable text counts as 0, so a garbled origin acts like an origin of 0 in AjustarHoja.
double ValorSeguro(const std::string& t) {
    try {
        return defGeneral::ValNum(t);
    } catch (const ErrorSistema&) {
        return 0;
    }
}

}  // namespace

std::span<const CampoTrazado> CamposTrazado() { return Campos; }

const CampoTrazado* BuscaCampo(std::string_view control) {
    for (const CampoTrazado& c : Campos)
        if (control == c.control) return &c;
    return nullptr;
}

Comprobacion CompruebaCampo(const CampoTrazado& campo, const std::string& texto, double xMax, double yMax) {
    Comprobacion r;
    // The message is built before any check, so every early return carries it; only a success
    // clears it.
    r.mensaje = std::string(campo.prefijo) + texto + ") no válido. Repita.";
    // EsNumero gets a copy, so nothing it does to its argument reaches texto, which is what ValNum
    // parses.
    std::string normal = texto;
    if (!defGeneral::EsNumero(normal)) return r;
    try {
        const double v = defGeneral::ValNum(texto);
        if (!std::isfinite(v)) return r;
        if (campo.conRango) {
            const double alto = campo.hasta == CampoTrazado::Alto::XMax   ? xMax
                                : campo.hasta == CampoTrazado::Alto::YMax ? yMax
                                                                          : campo.alto;
            // For example, txtCoefLin with 3 lies in 0.25..4 and passes, while 5 is refused. A
            // value inside the range can still fail below if its formatted text exceeds largo.
            if (!(v >= campo.bajo && v <= alto)) return r;
        }
        std::string t = defGeneral::FormatoNumero(v, 1, static_cast<std::int16_t>(campo.decimales));
        if (t.size() > campo.largo) return r;
        r.valida = true;
        r.valor = v;
        r.texto = std::move(t);
        r.mensaje.clear();
    } catch (const ErrorSistema&) {
        // Too large to be a number here, or to be written: refused.
    }
    return r;
}

std::optional<std::string> CompruebaTitulo(std::string_view texto) {
    // Trimming again after the cut removes blanks the 64-character cut may leave at the end, so an
    // all-blank title yields nullopt.
    std::string t = SubcadenaCaracteres(defGeneral::QuitaBlancos(texto), 0, 64);
    t = defGeneral::QuitaBlancos(t);
    if (t.empty()) return std::nullopt;
    return t;
}

double MaximoEtiqueta(std::string_view etiqueta) {
    // Skips the four-character "Max." prefix that EtiquetaMaximo writes; a label of four or fewer
    // characters gives 0.
    if (etiqueta.size() <= 4) return 0;
    const std::string resto(etiqueta.substr(4));
    // The run time's leading number: figures with "." as the decimal point.
    std::size_t n = 0;
    // For example, "Max.280.00 mm" leaves "280.00 mm": the scan stops at the space with n = 6, and
    // strtod reads "280.00" as 280. A second '.' also ends the scan.
    if (n < resto.size() && (resto[n] == '-' || resto[n] == '+')) ++n;
    bool punto = false, cifras = false;
    while (n < resto.size()) {
        const char ch = resto[n];
        if (ch >= '0' && ch <= '9') {
            cifras = true;
        } else if (ch == '.' && !punto) {
            punto = true;
        } else {
            break;
        }
        ++n;
    }
    // A lone sign or a lone "." has no digits and gives 0.
    if (!cifras) return 0;
    return std::strtod(resto.substr(0, n).c_str(), nullptr);
}

HojaAjustada AjustarHoja(const std::string& lblXOrigen, const std::string& txtXOrigen, const std::string& lblYOrigen,
                         const std::string& txtYOrigen) {
    // w is the maximum minus the origin minus 4, held to 1..1000, rounded half to even, reduced by
    // the margin, and divided by 10. For example, maximum 280 and origin 25 give 251, then 246
    // after the margin of 5, then 24.6 with four decimals. The margin comes after the clamp, so
    // the result can fall below 0.1.
    const auto lado = [](double maximo, const std::string& origen, double margen) {
        double w = maximo - ValorSeguro(origen) - 4;
        if (!(w >= 1)) w = 1;
        if (w > 1000) w = 1000;
        w = std::nearbyint(w) - margen;
        return defGeneral::FormatoNumero(w / 10, 1, 4);
    };
    // The width uses the X label with a margin of 5; the height uses the Y label with a margin of
    // 10.
    return {lado(MaximoEtiqueta(lblXOrigen), txtXOrigen, 5), lado(MaximoEtiqueta(lblYOrigen), txtYOrigen, 10)};
}

}  // namespace trazado
