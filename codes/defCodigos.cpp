// What the code windows compute about one code, without a window.
#include "codes/defCodigos.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "codes/CamposCodigo.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"

namespace defCodigos {

namespace {

std::string Num(std::int32_t v) { return std::to_string(v); }

std::string EntreParentesis(const std::string& t) { return "(" + t + ")"; }

}  // namespace

// Exactly eleven types can pass. Type 102 is refused in sketch-only mode or when both cadastre and
// level are cancelled, 303 only in the latter case, and every unlisted type is refused.
bool TipoPermitido(std::int16_t tipo, const OpcionesEditor& o) {
    switch (tipo) {
    case 101: case 111: case 201: case 202: case 203: case 301: case 302: case 311: case 401:
        return true;
    case 102:
        return !o.SoloCroquis && !(o.AnularCatastro && o.AnularNivel);
    case 303:
        return !(o.AnularCatastro && o.AnularNivel);
    default:
        return false;
    }
}

// Resets only the type-specific fields for the current Tipo; name, colours and most flags are
// kept, and an unknown type leaves r unchanged.
void ValoresIniciales(RegCodigo& r, bool anularCatastro) {
    using namespace campos;
    switch (r.Tipo) {
    case 101: case 102:
        TipoSimbolo(r) = 0;
        GrosorSimbolo(r) = 1;
        AnchoInicial(r) = 30;
        r.Nivel = 0;
        // Type 102 starts with style 1000 and type 101 with style 0.
        r.Estilo = r.Tipo == 102 ? 1000 : 0;
        break;
    case 111:
        TipoSimbolo(r) = 0;
        GrosorSimbolo(r) = 0;
        AnchoInicial(r) = 50;
        r.Nivel = 0;
        r.Estilo = 0;
        break;
    case 201: case 202: case 203:
        r.TipoLinea = 0;
        GrosorLinea(r) = 1;
        TrazoEnLinea(r) = 80;
        EspacioEnLinea(r) = 20;
        ModoContinuo(r) = 0;
        r.Nivel = 0;
        if (r.Tipo == 203) {
            // The flag is cleared first and then set only when anularCatastro is true, so it ends
            // up matching the argument whatever it held before.
            r.Banderas = static_cast<std::int16_t>(r.Banderas & ~BandSinEntidadLineal);
            if (anularCatastro) r.Banderas = static_cast<std::int16_t>(r.Banderas | BandSinEntidadLineal);
        }
        break;
    case 301: case 302: case 303: case 311:
        FuenteTexto(r) = 0;
        EstiloFuente(r) = 0;
        AltoInicial(r) = 21;
        Decimales(r) = 0;
        Justificacion(r) = 0;
        // A label's text starts as the code's name. For types 302 and 311 it is replaced below by
        // 16 blanks.
        r.Nombre2 = r.Nombre;
        r.Nivel = 0;
        r.Estilo = 0;
        if (r.Tipo == 302 || r.Tipo == 311) {
            Decimales(r) = 2;
            Justificacion(r) = r.Tipo == 302 ? 1 : 2;
            r.Nombre2 = TextoFijo("", 16);
            // The low byte of 1 is the dimension line thickness, read elsewhere as o & 0xFF.
            if (r.Tipo == 311) OpcionesAcotacion(r) = 0x3001;
        }
        break;
    case 401:
        TipoTrama(r) = 0;
        GrosorLinea(r) = 1;
        Borde(r) = 0;
        break;
    default:
        break;
    }
}

// Starts from a copy of previo, so previo's type-specific fields carry over. Name and label are
// padded to 16 characters and the description to 32. The flags 0x3F00 set exactly the bits
// LineasCodigo reads as the four sets and both colours, leaving 0x4000 clear.
RegCodigo CodigoNuevo(const std::string& nombre, const RegCodigo& previo) {
    RegCodigo r = previo;
    r.Nombre = TextoFijo(nombre, 16);
    r.Nombre2 = TextoFijo(nombre, 16);
    r.Descripcion = TextoFijo(nombre, 32);
    r.Tipo = 201;
    r.ColorP = 0xDFDFDF;
    r.ColorI = 0;
    r.Banderas = 0x3F00;
    return r;
}

std::string DescripcionCodigo(const RegCodigo& r) {
    using namespace campos;
    std::string d;
    switch (r.Tipo) {
    case 101: case 102: {
        d = "(Sb):";
        const std::int16_t s = TipoSimbolo(r);
        if (s >= 0) d += defGeneral::NombreSimbolo(s);
        else d += defGeneral::NombreSimbolo(-1) + ": " + Num(-static_cast<std::int32_t>(s));
        d += ", GrosorLin:" + Num(GrosorSimbolo(r)) + ", AnchoIni:" + Num(AnchoInicial(r));
        break;
    }
    case 111:
        d = "(Img):AnchoIni:" + Num(AnchoInicial(r));
        break;
    case 201: case 202: case 203:
        d = "(Lin):";
        if (r.Tipo == 203 && !(r.Banderas & BandSinEntidadLineal)) d += "Ent.Lineal:";
        // Every negative line type is named as -1.
        d += defGeneral::NombreTipoLinea(r.TipoLinea < 0 ? -1 : r.TipoLinea);
        d += ", GrosorLin:" + Num(GrosorLinea(r)) + ", Trazo/SepSb:" + Num(TrazoEnLinea(r)) +
             ", Spc/AnchoSb:" + Num(EspacioEnLinea(r)) + ", ModoIni:" +
             (ModoContinuo(r) == 1 ? "Continuo" : "Punto a Punto");
        break;
    case 301: case 302: case 303: case 311: {
        d = "(Anot):";
        const std::string alto = ", AltoIni:" + Num(AltoInicial(r));
        const std::string rotulo = defGeneral::QuitaBlancos(r.Nombre2);
        if (r.Tipo == 301) {
            d += rotulo + alto;
        } else if (r.Tipo == 302) {
            d += "(Cota)" + alto;
        } else if (r.Tipo == 303) {
            d += "(Centroide " + defDat::NombreEstilo(r.Estilo) + "):" + rotulo + alto;
        } else {
            const std::int16_t o = OpcionesAcotacion(r);
            d += "(Acotación), Líneas:";
            if (o & AcotLineas)
                d += "Si, Grosor:" + Num(o & 0xFF) + ", Símbolo:" + ((o & AcotSimboloMenor) ? "'<'" : "'\\'");
            else
                d += "No";
            d += alto;
        }
        d += ", Justif:" + defGraf::NombreJustificacion(Justificacion(r));
        if (r.Tipo == 302) d += ", FormCota:" + defGraf::NombreDecimales(Decimales(r));
        if (r.Tipo == 311) d += ", FormAcota:" + defGraf::NombreDecimales(Decimales(r));
        d += ", Estilo:" + defGraf::NombreEstiloTexto(EstiloFuente(r));
        d += ", Fuente:" + defGraf::NombreFuente(FuenteTexto(r));
        break;
    }
    case 401:
        d = "(Rec):" + defGeneral::NombreTrama(TipoTrama(r)) + ", GrosorBorde:" + Num(GrosorLinea(r)) +
            ", Borde:" + (Borde(r) == 1 ? "Si" : "No");
        break;
    default:
        d = "??";
        break;
    }
    return d + ".";
}

// Prints uppercase hex, left-pads with zeros and keeps the last six digits. For example, 0xFF
// gives "0000FF", 0xDFDFDF gives "DFDFDF", and -1 gives "FFFFFF".
std::string ColorHex(std::int32_t color) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<std::uint32_t>(color));
    const std::string t = "0000000000" + std::string(hex);
    return t.substr(t.size() - 6);
}

std::array<std::string, 12> FilaLista(const RegCodigo& r) {
    using namespace campos;
    // An unset flag shows "--"; unset colour flags show "   --" in their column instead.
    auto marca = [&](std::int16_t bit, const char* si) { return (r.Banderas & bit) ? std::string(si) : "--"; };
    const bool conNivel = r.Tipo == 201 || r.Tipo == 203 || r.Tipo == 102 || r.Tipo == 303;
    return {defGeneral::QuitaBlancos(r.Nombre),
            defGraf::NombreTipoCodigo(r.Tipo),
            marca(BandSeleccion1, "1"),
            marca(BandSeleccion2, "2"),
            marca(BandSeleccion3, "3"),
            marca(BandSeleccion4, "4"),
            marca(BandBloqueado, "Bq"),
            (r.Banderas & BandPantalla) ? ColorHex(r.ColorP) : "   --",
            (r.Banderas & BandImpresora) ? ColorHex(r.ColorI) : "   --",
            conNivel ? Num(r.Nivel) : "--",
            DescripcionCodigo(r),
            defGeneral::QuitaBlancos(r.Descripcion)};
}

// All whitespace is removed first, so "1 2" reads as 12. Then an optional sign, digits, an
// optional fraction and an e/E/d/D exponent are read up to the first other character. For example,
// "12abc" gives 12, ".5" gives 0.5 and "1d2" gives 100.
double ValTexto(const std::string& texto) {
    std::string t;
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
    std::size_t i = 0;
    std::string n;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) n += t[i++];
    std::size_t cifras = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) { n += t[i++]; ++cifras; }
    if (i < t.size() && t[i] == '.') {
        n += t[i++];
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) { n += t[i++]; ++cifras; }
    }
    // Text with no digits, such as "", "-" or "abc", returns 0 without calling strtod.
    if (cifras == 0) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        std::size_t j = i + 1;
        std::string e = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) e += t[j++];
        std::size_t k = j;
        while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) e += t[k++];
        // An exponent marker with no digits after it is dropped, so "1e" reads as 1.
        if (k > j) n += e;
    }
    return std::strtod(n.c_str(), nullptr);
}

// Rounds half to even and clamps to the int32 range, with NaN giving 0. For example, 2.5 gives 2
// and 3.5 gives 4. For -2.5 the floor is -3 with a remainder of 0.5, and -3 is odd, so the result
// is -2.
std::int32_t RedondeoPar(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    const double abajo = std::floor(v);
    const double resto = v - abajo;
    double r = abajo;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(abajo, 2.0) != 0)) r = abajo + 1;
    return static_cast<std::int32_t>(r);
}

bool LeeEnRango(const std::string& texto, double minimo, double maximo, std::int16_t& valor) {
    const double v = ValTexto(texto);
    // The negated test also rejects NaN. When the value is out of range, valor is left untouched.
    if (!(v >= minimo && v <= maximo)) return false;
    // In-range values are rounded half to even, so "2.5" stores 2.
    valor = static_cast<std::int16_t>(RedondeoPar(v));
    return true;
}

// Trims blanks with QuitaBlancos, then cuts or pads to exactly n characters counted by
// LongitudCaracteres.
std::string TextoFijo(const std::string& texto, std::size_t n) {
    std::string t = defGeneral::QuitaBlancos(texto);
    const std::size_t largo = LongitudCaracteres(t);
    if (largo > n) return SubcadenaCaracteres(t, 0, n);
    t.append(n - largo, ' ');
    return t;
}

// Entries come in the fixed order of the list, keeping only the types TipoPermitido accepts for
// these options.
std::vector<Entrada> EntradasTipo(const OpcionesEditor& o) {
    std::vector<Entrada> e;
    for (std::int16_t t : {101, 102, 111, 201, 202, 203, 301, 302, 303, 311, 401})
        if (TipoPermitido(t, o)) e.push_back({defGraf::NombreTipoCodigoLargo(t), t});
    return e;
}

std::vector<Entrada> EntradasLinea() {
    std::vector<Entrada> e;
    auto pon = [&](std::int16_t n, bool parentesis) {
        const std::string t = defGeneral::NombreTipoLinea(n);
        e.push_back({parentesis ? EntreParentesis(t) : t, n});
    };
    // Types 0, 1, 2 and the final -1 are shown in parentheses. The order is 0 to 4, 11 to 13, 21
    // to 25, 31 to 48, then -1.
    for (std::int16_t n : {0, 1, 2}) pon(n, true);
    for (std::int16_t n : {3, 4, 11, 12, 13}) pon(n, false);
    for (std::int16_t n = 21; n <= 25; ++n) pon(n, false);
    for (std::int16_t n = 31; n <= 48; ++n) pon(n, false);
    pon(-1, true);
    return e;
}

std::vector<Entrada> EntradasSimbolo() {
    std::vector<Entrada> e;
    // The order is not numeric: 18 follows 23 and -1 comes last. Only 0 and -1 are parenthesised.
    for (std::int16_t n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23, 18, -1}) {
        const std::string t = defGeneral::NombreSimbolo(n);
        e.push_back({n == 0 || n == -1 ? EntreParentesis(t) : t, n});
    }
    return e;
}

std::vector<Entrada> EntradasTrama() { return {{EntreParentesis(defGeneral::NombreTrama(0)), 0}}; }

std::vector<Entrada> EntradasEstiloTexto() {
    std::vector<Entrada> e;
    for (std::int16_t n = 0; n <= 7; ++n) {
        const std::string t = defGraf::NombreEstiloTexto(n);
        // Styles 0, 1, 2 and 4 are shown in parentheses.
        e.push_back({n <= 2 || n == 4 ? EntreParentesis(t) : t, n});
    }
    return e;
}

std::vector<Entrada> EntradasJustificacion() {
    std::vector<Entrada> e;
    for (std::int16_t n = 0; n <= 4; ++n) e.push_back({defGraf::NombreJustificacion(n), n});
    return e;
}

std::vector<Entrada> EntradasDecimales() {
    std::vector<Entrada> e;
    for (std::int16_t n = 0; n <= 3; ++n) e.push_back({defGraf::NombreDecimales(n), n});
    return e;
}

std::vector<Entrada> EntradasFuente() {
    // The -1 entry stands for a font that is not installed, matching the Fuente value -1 in
    // ValoresTexto. NumeroFuentes is called before the SiguienteFuente loop, which ends when it
    // returns false.
    std::vector<Entrada> e{{FuenteNoInstalada, -1}};
    defGraf::NumeroFuentes();
    std::string nombre;
    std::int16_t numero = 0;
    while (defGraf::SiguienteFuente(nombre, numero)) e.push_back({nombre, numero});
    return e;
}

// Style 0 is always first. Sketch-only mode adds only 1415, otherwise the twelve styles are added
// unless cadastre is cancelled; with cadastre cancelled outside sketch-only mode, only style 0
// remains.
std::vector<Entrada> EntradasCentroide(const OpcionesEditor& o) {
    std::vector<Entrada> e{{EntreParentesis(defDat::NombreEstilo(0)), 0}};
    if (o.SoloCroquis) {
        e.push_back({defDat::NombreEstilo(1415), 1415});
    } else if (!o.AnularCatastro) {
        for (std::int16_t n : {1531, 1536, 1540, 1550, 1130, 1140, 1150, 1230, 1240, 1330, 1340, 1350})
            e.push_back({defDat::NombreEstilo(n), n});
    }
    return e;
}

// Maps each listed classic style to its MUC equivalent; for example, 1240 gives 1540. Every other
// style, including the MUC ones themselves, gives 0.
std::int16_t EquivalenteMUC(std::int16_t estilo) {
    switch (estilo) {
    case 1130: case 1230: return 1531;
    case 1140: case 1240: case 1340: return 1540;
    case 1150: case 1350: return 1550;
    case 1330: return 1536;
    default: return 0;
    }
}

// The question's Yes button means change to the MUC style and No means keep the current one.
std::string PreguntaMUC(std::int16_t estilo) {
    return "El tipo de centroide " + defDat::NombreEstilo(estilo) +
           "\nse usa en FICC clásico.\n\n¿ Desea cambiarlo por un centroide equivalente de tipo MUC ?"
           "\n\nSi: Cambiar a MUC.\nNo: Mantener.\n";
}

}  // namespace defCodigos
