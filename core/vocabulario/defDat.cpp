/*
 * Rules of the data model's vocabulary: names and checks of centroid style kinds and style modes,
 * classification and splitting of 14-character cadastral references, automatic increment of
 * labels, and decoding of tablet records of four models. The groups do not depend on each other.
 * IncrementaRotulo calls IncrementaBloque on one block of a label. LeeRegistroMesa turns UTF-8
 * into characters before the per-model decoding, which shares one field reader and three button
 * readers.
 */
#include "core/vocabulario/defDat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace defDat {

// ---- Centroid kinds and style sets ----

std::string NombreEstilo(std::int16_t estilo) {
    // Any other style gives "?".
    switch (estilo) {
        case 0: return "General Rotulando";
        case 1000: return "General con Símbolo";
        case 1130: return "Subparcela Urb.Clás.";
        case 1140: return "Parcela Urb.Clás.";
        case 1150: return "Manzana Urb.Clás.";
        case 1230: return "Subparcela Disem.Clás.";
        case 1240: return "Parcela Disem.Clás.";
        case 1330: return "Subparcela Rúst.Clás.";
        case 1340: return "Parcela Rúst.Clás.";
        case 1350: return "Polígono Rúst.Clás.";
        case 1415: return "Referencia en Croquis";
        case 1531: return "Subpar. Constr. MUC";
        case 1536: return "Subpar. Cultivo MUC";
        case 1540: return "Parcela MUC";
        case 1550: return "Políg./Manzana MUC";
        default: return "?";
    }
}

bool EsEstiloMUC(std::int16_t estilo) {
    return estilo == 1531 || estilo == 1536 || estilo == 1540 || estilo == 1550;
}

namespace {

// Code types that every exchange takes whatever their centroid kind.
bool TipoLibreIntercambio(std::int16_t tipoCodigo) {
    switch (tipoCodigo) {
        // These code types pass for any style.
        case 101: case 201: case 202: case 203: case 301: case 302:
            return true;
        default:
            return false;
    }
}

// Centroid kinds of code type 303 that an exchange takes besides the general
// kind 0 and the MUC kinds; in the MUC variant only those two groups count.
bool EstiloPermitido(std::int16_t tipoCodigo, std::int16_t estilo, std::int16_t muc,
                     bool (*clasicoPropio)(std::int16_t)) {
    if (TipoLibreIntercambio(tipoCodigo)) return true;
    if (tipoCodigo != 303) return false;
    if (estilo == 0 || EsEstiloMUC(estilo)) return true;
    // Example: EstiloPermitidoRustica(303, 1340, 0) is true, but with muc 1 it is false; (303,
    // 1140, 0) is false for rural and true for urban.
    return muc == 0 && clasicoPropio(estilo);
}

bool ClasicoRustica(std::int16_t e) {
    // The rural set also holds the two "Disem." kinds, 1230 and 1240.
    return e == 1230 || e == 1240 || e == 1330 || e == 1340 || e == 1350;
}

bool ClasicoUrbana(std::int16_t e) { return e == 1130 || e == 1140 || e == 1150; }

}  // namespace

bool EstiloPermitidoRustica(std::int16_t tipoCodigo, std::int16_t estilo, std::int16_t muc) {
    return EstiloPermitido(tipoCodigo, estilo, muc, ClasicoRustica);
}

bool EstiloPermitidoUrbana(std::int16_t tipoCodigo, std::int16_t estilo, std::int16_t muc) {
    return EstiloPermitido(tipoCodigo, estilo, muc, ClasicoUrbana);
}

std::string NombreModoEstilo(std::int16_t modo) {
    switch (modo) {
        case 22: return "Urbana MUC";
        case 33: return "Rústica MUC";
        case 44: return "Libre MUC";
        case 55: return "Libre 7Izda MUC";
        case 66: return "Libre 7Dcha MUC";
        default: return "Clásico";
    }
}

std::string ClaveModoEstilo(std::int16_t modo) {
    switch (modo) {
        case 22: return "URB-MUC";
        case 33: return "RUS-MUC";
        case 44: return "LIB-MUC";
        case 55: return "L7I-MUC";
        case 66: return "L7D-MUC";
        default: return "CLASICO";
    }
}

// Every mode other than 22, 33, 44, 55 and 66 is classic, including 0 and unknown values.
bool EsModoClasico(std::int16_t modo) { return ClaveModoEstilo(modo) == "CLASICO"; }

}  // namespace defDat

// ---- Cadastral references ----

namespace defDat {

namespace {

bool SonCifras(const std::string& t, std::size_t desde, std::size_t n) {
    // The caller keeps desde + n within the text; ValidaRefCat reads at most up to position 6 + 8
    // = 14 of its 14 characters.
    for (std::size_t i = desde; i < desde + n; ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// ValNum of a part of a reference, which holds at most five characters: its
// value always fits the part's integer unless it is written with an exponent.
// Such a value is out of the part's range and passes to the caller as the
// overflow error, as every integer conversion of the system does.
template <class Entero>
Entero ValorParte(const std::string& parte) {
    const double v = std::nearbyint(defGeneral::ValNum(parte));
    // The negated test also sends NaN to the overflow error.
    if (!(v >= std::numeric_limits<Entero>::min() && v <= std::numeric_limits<Entero>::max()))
        LanzaDesbordamiento();
    return static_cast<Entero>(v);
}

}  // namespace

std::int32_t ValidaRefCat(const std::string& referencia, std::int32_t& tipos) {
    tipos = 0;
    // The 14 characters must all be plain figures or letters, so a text of
    // 14 bytes of ASCII is all that can pass.
    if (referencia.size() != 14) return 0;
    std::string t = referencia;
    for (char& c : t) {
        // Letters are raised to capitals on a copy, so the result does not depend on case.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return 0;
    }
    // Kind 2 has figures at 0-4 and 6-13; position 5 may be a letter.
    if (SonCifras(t, 0, 5) && SonCifras(t, 6, 8)) tipos |= 2;
    // Kind 4 has figures at 2-6 and positions 7-13 not all figures; kind 1 has figures at 0-4 and
    // 6, with 7-13 not all figures.
    if (SonCifras(t, 2, 5) && !SonCifras(t, 7, 7)) tipos |= 4;
    if (SonCifras(t, 0, 5) && SonCifras(t, 6, 1) && !SonCifras(t, 7, 7)) tipos |= 1;
    if (tipos == 0) tipos = 8;
    // tipos keeps every kind found; the answer takes 2, then 4, then 1. "12345678ABCDEF" sets 4
    // and 1, so tipos is 5 and the answer is 4.
    if (tipos & 2) return 2;
    if (tipos & 4) return 4;
    if (tipos & 1) return 1;
    return 8;
}

bool DivideRefRustica(const std::string& referencia, std::string& sector, std::int16_t& delegacion,
                      std::int16_t& municipio, std::int16_t& poligono, std::int32_t& parcela) {
    // Length and parts are counted in characters. The layout is delegacion 0-1, municipio 2-4,
    // sector 5, poligono 6-8, parcela 9-13.
    if (LongitudCaracteres(referencia) != 14) return false;
    auto parte = [&](std::size_t desde, std::size_t n) { return SubcadenaCaracteres(referencia, desde, n); };
    parcela = ValorParte<std::int32_t>(parte(9, 5));
    poligono = ValorParte<std::int16_t>(parte(6, 3));
    municipio = ValorParte<std::int16_t>(parte(2, 3));
    delegacion = ValorParte<std::int16_t>(parte(0, 2));
    sector = parte(5, 1);
    return true;
}

bool DivideRefUrbana(const std::string& referencia, std::string& codigoParcela, std::string& hoja,
                     std::int32_t& numeroParcela, std::int32_t& manzana) {
    if (LongitudCaracteres(referencia) != 14) return false;
    // The layout is manzana 0-4, parcel code 5-6, hoja 7-13.
    manzana = ValorParte<std::int32_t>(SubcadenaCaracteres(referencia, 0, 5));
    hoja = SubcadenaCaracteres(referencia, 7, 7);
    codigoParcela = SubcadenaCaracteres(referencia, 5, 2);
    numeroParcela = defGeneral::ValorDosCaracteres(codigoParcela);
    return true;
}

// ---- Automatic increment of labels ----

std::string IncrementaBloque(std::int16_t tipo, const std::string& bloque) {
    double paso = 0;
    switch (tipo) {
        // Types 1 and 11 add 1, 2 adds 2, 3 adds 0.5, 4 adds 5, and 1001-1004 subtract the same
        // steps. Any other type returns the block unchanged.
        case 1: case 11: paso = 1; break;
        case 2: paso = 2; break;
        case 3: paso = 0.5; break;
        case 4: paso = 5; break;
        case 1001: paso = -1; break;
        case 1002: paso = -2; break;
        case 1003: paso = -0.5; break;
        case 1004: paso = -5; break;
        default: return bloque;
    }
    std::string copia = bloque;
    if (defGeneral::EsNumero(copia)) {
        // A block too large to be counted on (a typed exponent) stays as it is.
        try {
            const double v = defGeneral::ValNum(bloque) + paso;
            // Only a half step can leave a fraction. That result keeps one decimal written with a
            // comma, so "7" with type 3 gives 7.5 with a comma, while whole results have no
            // decimals.
            if ((tipo == 3 || tipo == 1003) && v != std::floor(v)) {
                std::string t = defGeneral::FormatoNumero(v, 1, 1);
                for (char& c : t)
                    if (c == '.') c = ',';
                return t;
            }
            return defGeneral::FormatoNumero(v, 1, 0);
        } catch (const ErrorSistema&) {
            return bloque;
        }
    }
    // Type 11 also moves a single letter on: "A" to "B", "y" to "z". "Z", "z" and longer texts
    // stay unchanged.
    if (tipo == 11 && bloque.size() == 1) {
        const char c = bloque[0];
        if ((c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y')) return std::string(1, static_cast<char>(c + 1));
    }
    return bloque;
}

std::string IncrementaRotulo(std::int16_t tipo, const std::string& rotulo) {
    const std::string t = defGeneral::QuitaBlancos(rotulo);
    // Types 101-104, 111 and 1101-1104 act on the second block with the type minus 100; 1103
    // becomes 1003, a step of -0.5.
    const bool segundo = (tipo >= 101 && tipo <= 104) || tipo == 111 || (tipo >= 1101 && tipo <= 1104);
    const std::int16_t efecto = segundo ? static_cast<std::int16_t>(tipo - 100) : tipo;
    std::string primero, bloque2, resto, separador;
    // A label that cannot be divided comes back as given, without its blanks removed.
    if (!defGeneral::DivideTextoPuntos(t, primero, bloque2, resto, separador)) return rotulo;
    if (segundo)
        bloque2 = IncrementaBloque(efecto, bloque2);
    else
        primero = IncrementaBloque(efecto, primero);
    std::string r = primero + separador + bloque2;
    // The separator before the rest is written only when both the second block and the rest are
    // present.
    if (!bloque2.empty() && !resto.empty()) r += separador;
    return r + resto;
}

}  // namespace defDat

// ---- Tablet records ----

namespace defDat {

namespace {

// A coordinate field of a tablet record: optional blanks, an optional sign,
// figures with at most one "." and at least one figure, optional blanks.
bool LeeCampoMesa(const std::u32string& r, std::size_t desde, std::size_t n, double& valor) {
    // A field that reaches past the record fails.
    if (desde + n > r.size()) return false;
    std::string ascii;
    std::size_t i = desde, fin = desde + n;
    while (i < fin && r[i] == U' ') ++i;
    while (fin > i && r[fin - 1] == U' ') --fin;
    bool negativo = false;
    // A sign is accepted only right after the leading blanks, so "- 12" fails.
    if (i < fin && (r[i] == U'+' || r[i] == U'-')) negativo = r[i++] == U'-';
    bool punto = false, cifra = false;
    for (; i < fin; ++i) {
        const char32_t c = r[i];
        if (c >= U'0' && c <= U'9') {
            cifra = true;
        } else if (c == U'.' && !punto) {
            punto = true;
        } else {
            return false;
        }
        ascii += static_cast<char>(c);
    }
    if (!cifra) return false;
    // from_chars reads "." whatever the process locale says.
    double v = 0;
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    valor = negativo ? -v : v;
    return true;
}

// Button of models 1 and 2: "0".."9" and "A".."E".
std::int32_t BotonHexadecimal(char32_t c) {
    // "F" and lower-case letters give -1.
    if (c >= U'0' && c <= U'9') return static_cast<std::int32_t>(c - U'0');
    if (c >= U'A' && c <= U'E') return static_cast<std::int32_t>(c - U'A') + 10;
    return -1;
}

// Button of model 3: "01".."15" give 0..14.
std::int32_t BotonDosCifras(char32_t a, char32_t b) {
    if (a < U'0' || a > U'9' || b < U'0' || b > U'9') return -1;
    const int v = static_cast<int>(a - U'0') * 10 + static_cast<int>(b - U'0');
    // "00" and anything above "15" give -1.
    return v >= 1 && v <= 15 ? v - 1 : -1;
}

// Button of model 4, where "4" and "?" swap places.
std::int32_t BotonModelo4(char32_t c) {
    switch (c) {
        case U'4': return 0;
        case U'?': return 4;
        case U':': return 10;
        case U';': return 11;
        case U'<': return 12;
        case U'=': return 13;
        case U'>': return 14;
        case U'0': return -1;
        // The figures 1-9 other than 4 keep their values, and '0' gives -1.
        default: return c >= U'1' && c <= U'9' ? static_cast<std::int32_t>(c - U'0') : -1;
    }
}

bool Coincide(const std::u32string& r, std::size_t pos, std::u32string_view fijo) {
    // Each caller checks the record's length first, so pos lies inside the text.
    return r.compare(pos, fijo.size(), fijo) == 0;
}

// One record of the model, as characters: the position and the button, or
// false when it does not have the model's form (x may be written by then).
bool DecodificaRegistroMesa(std::int16_t modelo, const std::u32string& todo, double& x, double& y,
                            std::int32_t& boton) {
    switch (modelo) {
        case 1: {
            // Model 1 starts at the first '@' and is 17 characters long: '@', then D or U, the
            // button, X at 3-9 and Y at 10-16. U gives button -1.
            const auto a = todo.find(U'@');
            if (a == std::u32string::npos) return false;
            const std::u32string r = todo.substr(a);
            if (r.size() != 17) return false;
            if (r[1] != U'D' && r[1] != U'U') return false;
            if (!LeeCampoMesa(r, 3, 7, x) || !LeeCampoMesa(r, 10, 7, y)) return false;
            boton = r[1] == U'U' ? -1 : BotonHexadecimal(r[2]);
            return true;
        }
        case 2: {
            const auto c = todo.find(U',');
            // Model 2 starts five characters before the first comma: X at 0-4, the comma, Y at
            // 6-10, ",AR" at 11-13 and the button at 14.
            if (c == std::u32string::npos || c < 5) return false;
            const std::u32string r = todo.substr(c - 5);
            if (r.size() != 15 || !Coincide(r, 11, U",AR")) return false;
            if (!LeeCampoMesa(r, 0, 5, x) || !LeeCampoMesa(r, 6, 5, y)) return false;
            boton = BotonHexadecimal(r[14]);
            return true;
        }
        case 3: {
            const auto c = todo.find(U',');
            if (c == std::u32string::npos || c < 6) return false;
            const std::u32string r = todo.substr(c - 6);
            // Model 3 has X at 0-5, the comma found at 6, Y at 7-12, a comma at 13, the button at
            // 14-15 and ",0" at 16-17.
            if (r.size() != 18 || !Coincide(r, 16, U",0") || r[13] != U',') return false;
            if (!LeeCampoMesa(r, 0, 6, x) || !LeeCampoMesa(r, 7, 6, y)) return false;
            boton = BotonDosCifras(r[14], r[15]);
            return true;
        }
        case 4: {
            std::u32string r;
            // Characters outside 32..122, such as CR and LF, are dropped. What remains must be
            // exactly the button, X at 1-5 and Y at 6-10.
            for (char32_t c : todo)
                if (c >= 32 && c <= 122) r += c;
            if (r.size() != 11) return false;
            if (!LeeCampoMesa(r, 1, 5, x) || !LeeCampoMesa(r, 6, 5, y)) return false;
            boton = BotonModelo4(r[0]);
            // A button that reads as -1 still gives true with the position.
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool LeeRegistroMesa(std::int16_t modelo, const std::string& registro, double& x, double& y,
                     std::int32_t& boton) {
    // Decoding writes to temporaries, so the caller's values stay untouched when a record fails
    // partway through.
    double cx = 0, cy = 0;
    std::int32_t b = -1;
    if (!DecodificaRegistroMesa(modelo, DecodificaUtf8(registro), cx, cy, b)) return false;
    x = cx;
    y = cy;
    boton = b;
    return true;
}

}  // namespace defDat
