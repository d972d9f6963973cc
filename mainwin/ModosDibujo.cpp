/*
 * Builds the input box for each numeric drawing option and turns the typed answer into a refusal,
 * no change or a new value with its messages. PreguntaDe shows the current value as TextoActual
 * writes it. RespondeOpcion reads the answer under the one Regla that ReglaDe gives each option,
 * which fixes rounding, range, a raise to a minimum, the number check and whether range or
 * equality is tested first. LeeOpcion and EscribeOpcion move the value between EstadoVentana and
 * these functions. The last predicates sort code types and centroid kinds by fixed numbers.
 */
#include "mainwin/ModosDibujo.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace {

constexpr const char* CRLF = "\r\n";

// How an option reads, checks and shows its value.
struct Regla {
    bool entero;         // rounded to a whole number, halves to even
    double minimo, maximo;
    double elevarA;      // a value below it is raised to it (0: none)
    bool exigeNumero;    // a text that is no number is refused (else it reads 0)
    bool rangoPrimero;   // the range is tested before the equality
};

// Example: DistanciaParalelas accepts 0 to 1e10, and an accepted 0.0005 is stored as 0.001. Cota
// is the only option that needs a number and tests its range first. After the switch, every field
// is false or zero, so only 0 would be in range.
Regla ReglaDe(OpcionNumerica o) {
    switch (o) {
    case OpcionNumerica::NumParalelas: return {true, 2, 3, 0, false, false};
    case OpcionNumerica::DistanciaParalelas: return {false, 0, 1e10, 0.001, false, false};
    case OpcionNumerica::GradoInterpolacion: return {true, 1, 7, 0, false, false};
    case OpcionNumerica::DistanciaProximo:
    case OpcionNumerica::DistanciaInterseccion: return {false, 0, 10000000, 0.001, false, false};
    case OpcionNumerica::DecimalesInterseccion: return {true, 1, 3, 0, false, false};
    case OpcionNumerica::Cota: return {false, -10000000, 10000000, 0, true, true};
    }
    return {};
}

// A whole number as the prompts show it: a blank in the sign's place.
std::string ConSigno(double v) {
    // Rounds, then pads a non-negative value with a blank: 3 gives " 3" and -2 gives "-2".
    const long long n = std::llround(v);
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string Entero(double v) { return std::to_string(std::llround(v)); }
std::string Cuatro(double v) { return defGeneral::FormatoNumero(v, 1, 4); }

// The nearest whole number, halves to the even neighbour; nothing when the
// value lies beyond a 32-bit whole number.
std::optional<double> Redondea(double v) {
    // Worked cases: 2.5 has floor 2 and rest 0.5, and 2 is even, so the result is 2. 3.5 gives 4.
    // -2.5 has floor -3, which is odd, so it gives -2.
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0) return std::nullopt;
    const double abajo = std::floor(v);
    const double resto = v - abajo;
    double r = resto < 0.5 ? abajo : resto > 0.5 ? abajo + 1 : (std::fmod(abajo, 2.0) == 0 ? abajo : abajo + 1);
    if (r > 2147483647.0 || r < -2147483648.0) return std::nullopt;
    return r;
}

// Whole-number options show a padded integer. The others show four decimals through FormatoNumero
// with width 1.
std::string TextoActual(OpcionNumerica o, double actual) {
    return ReglaDe(o).entero ? ConSigno(actual) : Cuatro(actual);
}

}  // namespace

// The default answer is the same text as in the prompt, so a non-negative whole-number option is
// offered with a leading blank.
PreguntaOpcion PreguntaDe(OpcionNumerica o, double actual) {
    const std::string t = TextoActual(o, actual);
    PreguntaOpcion p;
    p.Defecto = t;
    switch (o) {
    case OpcionNumerica::NumParalelas:
        p.Titulo = "Número de paralelas";
        p.Texto = "Número de paralelas actual: " + t + CRLF + "Introduzca el nuevo valor. (2 ó 3).";
        break;
    case OpcionNumerica::DistanciaParalelas:
        p.Titulo = "Distancia entre paralelas";
        p.Texto = "Distancia entre paralelas actual: " + t + CRLF + "Introduzca el nuevo valor.";
        break;
    case OpcionNumerica::GradoInterpolacion:
        p.Titulo = "Grado de interpolación de puntos";
        p.Texto = "Grado de interpolación de puntos actual: " + t + CRLF + "Introduzca el nuevo valor. (1 a 7).";
        break;
    case OpcionNumerica::DistanciaProximo:
        p.Titulo = "Distancia modo próximo";
        p.Texto = "Distancia de actuación en el modo próximo: " + t + CRLF + "Introduzca el nuevo valor.";
        break;
    case OpcionNumerica::DistanciaInterseccion:
        p.Titulo = "Proximidad en intersección de líneas";
        p.Texto = std::string("Distancia de proximidad en la intersección de") + CRLF + "líneas: " + t + " cms." +
                  CRLF + "Introduzca el nuevo valor en centímetros.";
        break;
    case OpcionNumerica::DecimalesInterseccion:
        p.Titulo = "Decimales en intersección de líneas";
        p.Texto = "Decimales en la intersección de líneas: " + t + CRLF + "Introduzca el nuevo valor (1 a 3)." +
                  CRLF + CRLF + "NOTA: Cualquier valor diferente de 2 dará problemas en" + CRLF +
                  "      cálculo de superficies y en formato FICC.";
        break;
    case OpcionNumerica::Cota:
        p.Titulo = "Cota (z)";
        p.Texto = "Cota (z) actual: " + t + CRLF + "Introduzca el nuevo valor.";
        break;
    }
    return p;
}

RespuestaOpcion RespondeOpcion(OpcionNumerica o, double actual, const std::optional<std::string>& respuesta) {
    RespuestaOpcion r;
    // A cancelled box or an all-blank answer leaves r at its default result, Pitido.
    if (!respuesta || defGeneral::QuitaBlancos(*respuesta).empty()) return r;
    const Regla regla = ReglaDe(o);
    std::string copia = *respuesta;
    // Only Cota, through exigeNumero, refuses text that is not a number. For the other options the
    // text goes straight to ValNum.
    if (regla.exigeNumero && !defGeneral::EsNumero(copia)) return r;
    double v = 0;
    try {
        v = defGeneral::ValNum(*respuesta);
    } catch (const ErrorSistema&) {
        return r;  // too large to hold: out of any range
    }
    if (!std::isfinite(v)) return r;
    // Whole-number options are rounded before any test. For NumParalelas, "2.5" becomes 2, and
    // "3.5" becomes 4, which then fails the 2 to 3 range.
    if (regla.entero) {
        const std::optional<double> n = Redondea(v);
        if (!n) return r;
        v = *n;
    }
    const bool enRango = v >= regla.minimo && v <= regla.maximo;
    // For Cota, an out-of-range answer beeps even when it equals the current value.
    if (regla.rangoPrimero && !enRango) return r;
    // For the other options, equality comes before range: typing again a current value that lies
    // outside the range gives SinCambio, not a beep.
    if (v == actual) {
        r.Resultado = Desenlace::SinCambio;
        return r;
    }
    if (!enRango) return r;
    // The raise happens after the equality test. With a current DistanciaProximo of 0.001, typing
    // 0 differs from it, passes the 0 to 10000000 range, and gives Nuevo with 0.001.
    if (regla.elevarA > 0 && v < regla.elevarA) v = regla.elevarA;
    r.Resultado = Desenlace::Nuevo;
    r.Valor = v;
    switch (o) {
    case OpcionNumerica::NumParalelas: r.Confirmacion = "Nuevo número de paralelas: " + Entero(v); break;
    case OpcionNumerica::DistanciaParalelas: r.Confirmacion = "Nueva distancia entre paralelas: " + Cuatro(v); break;
    case OpcionNumerica::GradoInterpolacion:
        r.Confirmacion = "Nuevo grado de interpolación de puntos: " + Entero(v);
        break;
    case OpcionNumerica::DistanciaProximo: r.Confirmacion = "Nueva distancia del modo próximo: " + Cuatro(v); break;
    case OpcionNumerica::DistanciaInterseccion:
        r.Confirmacion = "Nueva distancia de proximidad en la intersección de líneas: " + Cuatro(v) + " cms.";
        break;
    case OpcionNumerica::DecimalesInterseccion:
        r.Confirmacion = "Nuevo n. de decimales en la intersección de líneas: " + Entero(v);
        // The warning goes out for any accepted number of decimals except 2.
        if (v != 2)
            r.Advertencia = "El valor " + Entero(v) + " decimales dará problemas en" + CRLF +
                            "cálculo de superficies y en formato FICC.";
        break;
    // Cota ends as Nuevo with both messages empty.
    case OpcionNumerica::Cota: break;  // stored without a confirmation
    }
    return r;
}

// A value outside the enum reads as 0.
double LeeOpcion(const EstadoVentana& e, OpcionNumerica o) {
    switch (o) {
    case OpcionNumerica::NumParalelas: return e.NumParalelas;
    case OpcionNumerica::DistanciaParalelas: return e.DistanciaParalelas;
    case OpcionNumerica::GradoInterpolacion: return e.GradoInterpolacion;
    case OpcionNumerica::DistanciaProximo: return e.DistanciaProximo;
    case OpcionNumerica::DistanciaInterseccion: return e.DistanciaInterseccion;
    case OpcionNumerica::DecimalesInterseccion: return e.DecimalesInterseccion;
    case OpcionNumerica::Cota: return e.Cota;
    }
    return 0;
}

void EscribeOpcion(EstadoVentana& e, OpcionNumerica o, double valor) {
    // Rounds half away from zero into a 16-bit field. The integer options reach here already
    // rounded by Redondea and within ranges no wider than 1 to 7.
    const auto corto = [valor] { return static_cast<std::int16_t>(std::llround(valor)); };
    switch (o) {
    case OpcionNumerica::NumParalelas: e.NumParalelas = corto(); break;
    case OpcionNumerica::DistanciaParalelas: e.DistanciaParalelas = valor; break;
    case OpcionNumerica::GradoInterpolacion: e.GradoInterpolacion = corto(); break;
    case OpcionNumerica::DistanciaProximo: e.DistanciaProximo = valor; break;
    case OpcionNumerica::DistanciaInterseccion: e.DistanciaInterseccion = valor; break;
    case OpcionNumerica::DecimalesInterseccion: e.DecimalesInterseccion = corto(); break;
    case OpcionNumerica::Cota: e.Cota = valor; break;
    }
}

bool EsTipoLinea(std::int16_t tipo) { return tipo == 201 || tipo == 202 || tipo == 203; }

bool EsTipoLineaORecinto(std::int16_t tipo) { return EsTipoLinea(tipo) || tipo == 401; }

bool EsTipoPuntual(std::int16_t tipo) {
    return tipo == 101 || tipo == 102 || tipo == 111 || tipo == 301 || tipo == 302 || tipo == 303;
}

bool EsCentroideIncrementable(std::int16_t c) {
    return c == 1140 || c == 1240 || c == 1330 || c == 1340 || c == 1536 || c == 1540;
}

bool EsRotuloIncrementable(std::int16_t tipo, std::int16_t centroide) {
    // For type 301 the centroid kind does not matter. For type 303 it must be 0.
    return tipo == 301 || (tipo == 303 && centroide == 0);
}
