// Number text of defGeneral: numbers to text with "." as decimal point, and
// typed text (with "," or ".") to numbers. Nothing here depends on the locale.
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace defGeneral {
namespace {

constexpr double DesplazamientoRedondeo = 0.49987654321;
constexpr int AnchoMaximo = 80;

// Powers of ten 10^0 .. 10^15, each exact as a 64-bit float.
constexpr double Potencias10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};


// The rounded value as text: the figures of the whole number r (the value
// scaled by 10^d) with the decimal point put d figures from the right.
std::string Formatea(double valor, std::int16_t ancho, std::int16_t decimales, char relleno) {
    const int d = decimales < 0 ? 0 : (decimales > 15 ? 15 : decimales);
    const double p = valor * Potencias10[d];
    if (!std::isfinite(p)) LanzaDesbordamiento();
    const double r = std::floor(p + DesplazamientoRedondeo);
    if (!std::isfinite(r)) LanzaDesbordamiento();

    // Figures of |r|, written at the end of the buffer (room for the largest
    // finite double, 309 figures, plus the point and the sign).
    char buf[352];
    char* const fin = buf + sizeof buf;
    char* ini = fin;
    const bool negativo = r < 0;
    const double magnitud = negativo ? -r : r;
    if (magnitud < 9.0e18) {
        auto n = static_cast<std::uint64_t>(magnitud);
        do {
            *--ini = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
    } else {
        // A whole number beyond 64 bits: its shortest exact-enough figures.
        char tmp[330];
        auto res = std::to_chars(tmp, tmp + sizeof tmp, magnitud, std::chars_format::fixed);
        if (res.ec != std::errc()) LanzaDesbordamiento();
        const std::size_t n = static_cast<std::size_t>(res.ptr - tmp);
        ini -= n;
        std::memcpy(ini, tmp, n);
    }
    if (d > 0) {
        // At least one integer figure: pad with zeros to d + 1 figures.
        while (fin - ini < d + 1) *--ini = '0';
        // Move the integer figures one place left to open room for the point.
        char* const punto = fin - d - 1;
        std::memmove(ini - 1, ini, static_cast<std::size_t>(punto + 1 - ini));
        --ini;
        *punto = '.';
    }
    if (negativo) *--ini = '-';

    const int largo = static_cast<int>(fin - ini);
    const int a = ancho > AnchoMaximo ? AnchoMaximo : ancho;
    std::string t;
    if (largo < a) {
        t.reserve(static_cast<std::size_t>(a));
        t.assign(static_cast<std::size_t>(a - largo), relleno);
        t.append(ini, fin);
    } else {
        t.assign(ini, fin);
    }
    return t;
}

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number: [sign] figures with at most one "," or "." and at
// least one figure, then optionally E/e, [sign], figures.
bool EsTextoNumerico(const std::string& t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    bool cifras = false, punto = false;
    for (; i < n; ++i) {
        if (EsCifra(t[i])) {
            cifras = true;
        } else if ((t[i] == ',' || t[i] == '.') && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    if (!cifras) return false;
    if (i == n) return true;
    if (t[i] != 'E' && t[i] != 'e') return false;
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == n) return false;
    for (; i < n; ++i)
        if (!EsCifra(t[i])) return false;
    return true;
}

// Rough decimal order of a well-formed number text (no sign): positive for
// magnitudes of 1 and above, negative for smaller ones. Only tells overflow
// from underflow when the exact reading fails.
long OrdenMagnitud(const char* ini, const char* fin) {
    long orden = 0;
    bool entero = true, visto = false;
    const char* p = ini;
    for (; p < fin && *p != 'E' && *p != 'e'; ++p) {
        if (*p == '.') {
            entero = false;
        } else if (!visto && *p == '0') {
            if (!entero) --orden;
        } else if (!visto) {
            visto = true;
            if (entero) ++orden;
        } else if (entero) {
            ++orden;
        }
    }
    if (p < fin) {
        ++p;
        bool menos = false;
        if (p < fin && (*p == '+' || *p == '-')) menos = *p++ == '-';
        long e = 0;
        for (; p < fin; ++p)
            if (e < 1000000) e = e * 10 + (*p - '0');
        orden += menos ? -e : e;
    }
    return orden;
}

}  // namespace

void LanzaDesbordamiento() { throw ErrorSistema(6, "Desbordamiento"); }

std::string FormatoNumero(double valor, std::int16_t ancho, std::int16_t decimales) {
    return Formatea(valor, ancho, decimales, ' ');
}

std::string FormatoNumeroFijo(double valor, std::int16_t ancho, std::int16_t decimales) {
    return Formatea(valor, ancho, decimales, '0');
}

std::string TextoCota(double valor, std::int16_t decimales) {
    const double v = std::clamp(valor, -100000.0, 100000.0);
    if (v == std::nearbyint(v)) return FormatoNumero(v, 1, 0);
    if (decimales < 0 || decimales > 3) decimales = 2;
    return FormatoNumero(v, 1, decimales);
}

bool EsNumero(std::string& texto) {
    std::string t = QuitaBlancos(texto);
    if (t.empty()) return false;

    if (t[0] == ',' || t[0] == '.') {
        if (t.size() == 1) return false;
        t.insert(t.begin(), '0');
    } else if (t[0] == '-' && t.size() >= 2 && (t[1] == ',' || t[1] == '.')) {
        if (t.size() < 3) return false;
        t = "-0." + t.substr(2);
    }
    if (!EsTextoNumerico(t)) return false;
    for (char& c : t)
        if (c == ',') c = '.';
    texto = std::move(t);
    return true;
}

bool LeeNumero(const std::string& texto, double& valor) {
    std::string t = texto;
    if (!EsNumero(t)) return false;
    double v = 0;
    try {
        v = ValNum(t);
    } catch (const ErrorSistema&) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    valor = v;
    return true;
}

double ValNum(const std::string& texto) {
    std::string t = texto;
    if (!EsNumero(t)) return 0;
    const char* ini = t.data();
    const char* fin = t.data() + t.size();
    if (*ini == '+') ++ini;  // from_chars takes no plus sign
    double v = 0;
    const auto res = std::from_chars(ini, fin, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small to tell from zero reads as 0; too large cannot be held.
        if (OrdenMagnitud(ini, fin) < 0) return 0;
        LanzaDesbordamiento();
    }
    if (res.ec != std::errc()) return 0;
    return v;
}

}  // namespace defGeneral
