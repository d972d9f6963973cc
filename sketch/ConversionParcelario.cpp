// Sketch codes into map codes, and one sketch element into a map element.
#include "sketch/ConversionParcelario.h"

#include <array>
#include <cmath>
#include <map>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "sketch/defCroquis.h"

namespace {

using defGeneral::QuitaBlancos;

// Columns of the code table: classic urbana, rústica, subparcels only,
// disseminated; MUC urbana, rústica, subparcels only.
enum Columna { CU, CR, CS, CD, MU, MR, MS };

// Picks the table column. Estilo 11 gives the classic columns and any other the MUC ones. For
// rústica (normas 240), tipo 1 uses the urbana column and every other tipo the rústica one. For
// urbana, 21 goes to disseminated in classic, but to MR under MUC, which has no disseminated
// column. Example: estilo 44, normas 15, tipo 21 gives MR.
Columna Elige(std::int16_t tipo, std::int16_t estilo, std::int16_t normas) {
    const bool rustica = normas == 240;
    if (estilo == 11) {
        if (rustica) return tipo == 1 ? CU : CR;
        switch (tipo) {
        case 21: return CD;
        case 22: return CR;
        case 23: return CS;
        default: return CU;
        }
    }
    if (rustica) return tipo == 1 ? MU : MR;
    switch (tipo) {
    case 21:
    case 22: return MR;
    case 23: return MS;
    default: return MU;
    }
}

using Fila = std::array<const char*, 7>;

// Built once on first use. Each row is indexed by Columna, and an empty entry means the element is
// not copied.
const std::map<std::string, Fila>& Tabla() {
    static const std::map<std::string, Fila> t = {
        {"CP", {"721", "621", "", "150", "CP", "CP", ""}},
        {"LI", {"231", "031", "031", "231", "LI", "LI", "LI"}},
        {"LS", {"239", "031", "031", "239", "LI", "LI", "LI"}},
        {"LP", {"221", "021", "031", "121", "LP", "LP", "LI"}},
        {"LC", {"280", "280", "280", "280", "280", "280", "280"}},
        {"LT", {"281", "281", "281", "281", "281", "281", "281"}},
        {"TX", {"820", "820", "820", "820", "820", "820", "820"}},
        {"FP", {"824", "", "", "", "824", "", ""}},
        {"FS", {"824", "", "", "", "824", "", ""}},
        {"TN", {"824", "", "", "", "824", "", ""}},
    };
    return t;
}

// "CI" stays outside the map because it has two rows, chosen by rotuloCorto.
constexpr Fila CILargo = {"731", "636", "636", "155", "CI", "CI", "CI"};
constexpr Fila CICorto = {"736", "631", "631", "156", "CV", "CV", "CV"};

// Runs one step; a step that fails is left out.
template <class F>
void Paso(F&& f) {
    try {
        f();
    } catch (const ErrorSistema&) {
    }
}

// The start is 1-based, like the positions Centroide uses; a start of 0 gives "". Example:
// Mid("ABCDEFG", 6, 2) is "FG".
std::string Mid(const std::string& t, std::size_t desde1, std::size_t n) {
    return desde1 >= 1 ? SubcadenaCaracteres(t, desde1 - 1, n) : std::string();
}
std::string Izquierda(const std::string& t, std::size_t n) { return SubcadenaCaracteres(t, 0, n); }
// When the text is shorter than n, the whole text is returned.
std::string Derecha(const std::string& t, std::size_t n) {
    const std::size_t l = LongitudCaracteres(t);
    return SubcadenaCaracteres(t, l > n ? l - n : 0);
}
// A number of a text, rounded halves to even (0 when it is none).
std::int32_t Numero(const std::string& t) {
    // ValNum then nearbyint, so "2.5" gives 2 and "3.5" gives 4. Values that are not finite, or of
    // magnitude 2e9 or more, give 0, which keeps the cast within int32.
    const double v = std::nearbyint(defGeneral::ValNum(t));
    return std::isfinite(v) && std::abs(v) < 2e9 ? static_cast<std::int32_t>(v) : 0;
}

}  // namespace

// Codes missing from the table give "". Example: "LS" with tipo 1, estilo 11 and normas 15 selects
// CU, giving "239".
std::string CodigoParcelario(const std::string& codigo, std::int16_t tipoParcelario, std::int16_t estiloDestino,
                             std::int16_t normas, bool rotuloCorto) {
    const std::string c = QuitaBlancos(codigo);
    const Columna k = Elige(tipoParcelario, estiloDestino, normas);
    if (c == "CI") return (rotuloCorto ? CICorto : CILargo)[k];
    const auto i = Tabla().find(c);
    return i == Tabla().end() ? "" : i->second[k];
}

// n is the number of characters in the text. w estimates half the text's width in ground units.
// Example: n 2, Ancho 8, s 1000 give 8·0.5·2 = 8, then ·1000/10000 = 0.8, then ·2/2.6 ≈ 0.62.
bool ConversionParcelario::SituarRotuloPolicia(double s) {
    std::string rotulo;
    try {
        rotulo = Nuevo.Rotulo();
    } catch (const ErrorSistema&) {
        return false;
    }
    const double n = static_cast<double>(LongitudCaracteres(rotulo));
    if (n < 1) return false;
    clMath gm;
    const double angulo = Nuevo.Angulo;
    const double a = gm.NormalizaAngulo(angulo);
    const double w = (Nuevo.Ancho() * 0.5 * n) * s / 10000 * n / (n + 0.6);
    // For an angle at most π/2 or at least 3π/2, the point moves down across the text by h and
    // back along it by w. Otherwise it moves forward by w and the angle turns by π, so the text is
    // not drawn upside down.
    if (a <= gm.PiMedios() || a >= 3 * gm.PiMedios()) {
        // The text height plus a tenth, at the scale.
        const double h = Nuevo.Alto() * s / 10000 * 1.1;
        Nuevo.X0 += h * std::sin(angulo);
        Nuevo.Y0 -= h * std::cos(angulo);
        Nuevo.X0 -= w * std::cos(angulo);
        Nuevo.Y0 -= w * std::sin(angulo);
    } else {
        Nuevo.X0 += w * std::cos(angulo);
        Nuevo.Y0 += w * std::sin(angulo);
        Nuevo.Angulo = static_cast<float>(gm.NormalizaAngulo(gm.Pi() + a));
    }
    return true;
}

// Shifts the start back along the text's angle by 0.81 of half the width per character beyond the
// first, with at least one. Example: one character gives m = 1, five give m = 4. A text that
// raises or is empty is left in place.
void ConversionParcelario::AjustaRotuloCroquis(double s) {
    std::string rotulo;
    try {
        rotulo = Elto.Rotulo();
    } catch (const ErrorSistema&) {
        return;
    }
    const double n = static_cast<double>(LongitudCaracteres(rotulo));
    if (n <= 0) return;
    const double m = std::max(1.0, n - 1);
    const double w = Elto.Ancho() * 0.5 * m * s / 10000 * 0.81;
    Elto.X0 -= w * std::cos(static_cast<double>(Elto.Angulo));
    Elto.Y0 -= w * std::sin(static_cast<double>(Elto.Angulo));
}

std::string ConversionParcelario::AñadeEltoParcelario(clDat& destino, bool destinoMUC, double escala) {
    const std::string noAñadido = "No se pudo añadir elemento gráfico";
    // A negative result from AñadeElto or an ErrorSistema gives the same message.
    const auto añade = [&](cldGElto& e) -> std::string {
        try {
            return destino.AñadeElto(e) < 0 ? noAñadido : "";
        } catch (const ErrorSistema&) {
            return noAñadido;
        }
    };
    const std::string nombre = QuitaBlancos(Codigo.Nombre);
    const std::int16_t alto = Codigo.Valor;
    // Example: alto 25 gives ancho 20.
    const auto ancho = static_cast<std::int32_t>(std::nearbyint(alto * 0.8));
    const auto recodifica = [&]() -> std::string {
        bool ok = false;
        Paso([&] { ok = Elto.CambiarCodigo(nombre, Codigo.Tipo, Codigo.Estilo, QuitaBlancos(Codigo.Descripcion), false); });
        return ok ? "" : "No se pudo cambiar al código " + nombre;
    };
    // The new element of the target code at the sketch element's point.
    const auto nuevo = [&](std::int16_t tipo, bool centroide) {
        Nuevo.Borra();
        Paso([&] { Nuevo.Codigo(nombre); });
        Paso([&] { Nuevo.Tipo(tipo); });
        if (centroide) Paso([&] { Nuevo.Centroide(Codigo.Estilo); });
        Nuevo.X0 = Elto.X0;
        Nuevo.Y0 = Elto.Y0;
        Nuevo.Z0 = 0;
        Paso([&] { Nuevo.Alto(alto); });
        Paso([&] { Nuevo.Ancho(ancho); });
        Nuevo.Angulo = Elto.Angulo;
    };
    // Only the parcel's first street is used.
    const DatVia& via = general_.Vias[0];
    switch (Elto.Tipo()) {
    case 101: {
        if (Codigo.Tipo != 301) return "Tipo de elemento no válido: " + defGraf::NombreTipoCodigo(101);
        // With no usable street number, the symbol is left out by rule and the result is "".
        if (via.Via >= 99999 || via.Policia < 0) return "";
        nuevo(Codigo.Tipo, false);
        Paso([&] { Nuevo.Rotulo(defGeneral::FormatoNumero(via.Policia, 1, 0) + QuitaBlancos(via.Duplicado)); });
        // A house number with no text adds nothing and is not an error.
        if (!SituarRotuloPolicia(destino.EscalaRef())) return "";
        return añade(Nuevo);
    }
    case 201:
    case 203: {
        if (Codigo.Tipo != 201 && Codigo.Tipo != 203) return "Tipos de código incompatibles";
        const std::string r = recodifica();
        return r.empty() ? añade(Elto) : r;
    }
    case 301: {
        if (Codigo.Tipo != 301) return "Tipos de código incompatibles";
        // The shift uses the sketch text's own width, so it must come before Ancho is changed
        // below. "TN" texts are not shifted.
        if (Elto.Codigo() != "TN") AjustaRotuloCroquis(escala);
        const std::string r = recodifica();
        if (!r.empty()) return r;
        Paso([&] { Elto.Alto(alto); });
        Paso([&] { Elto.Ancho(ancho); });
        return añade(Elto);
    }
    case 303: {
        if (Codigo.Tipo != 303) return "Tipos de código incompatibles";
        // The centroid is added only when Centroide fills it without a message.
        nuevo(303, true);
        const std::string r = Centroide(destino, destinoMUC);
        return r.empty() ? añade(Nuevo) : r;
    }
    default:
        return "Tipo de elemento no válido: " + defGraf::NombreTipoCodigo(Elto.Tipo());
    }
}

// The cadastral attributes of the new centroid by its kind and the
// parcel's normas; "" when it is to be added, else the message.
std::string ConversionParcelario::Centroide(clDat& destino, bool destinoMUC) {
    (void)destino;
    // R is the parcel's reference. M joins the formatted delegation and municipality codes, R's
    // first character and its last eight.
    const std::string R = general_.RefCatastral;
    const std::string M = defGeneral::FormatoNumeroFijo(general_.CodDel, 2, 0) +
                          defGeneral::FormatoNumeroFijo(general_.CodMun, 3, 0) + Izquierda(R, 1) + Derecha(R, 8);
    std::string L;
    Paso([&] { L = Elto.Rotulo(); });
    std::string Lp = L;
    // Lp is the label for urbana-style centroids. For a non-MUC target, a leading '_' becomes '.'.
    if (!destinoMUC && !L.empty() && L[0] == '_') Lp = "." + SubcadenaCaracteres(L, 1);
    const bool rustica = general_.Normas == 240;
    const std::string noValido = "Tipo de centroide no válido: " + defDat::NombreEstilo(Elto.Centroide());
    const DatVia& via = general_.Vias[0];
    // Street attributes are set only for a street code from 1 to 99998. The result tells whether
    // they were set.
    const auto calle = [&] {
        if (via.Via <= 0 || via.Via >= 99999) return false;
        Paso([&] { Nuevo.Via(via.Via); });
        Paso([&] { Nuevo.Policia(via.Policia); });
        Paso([&] { Nuevo.Duplicado(via.Duplicado); });
        return true;
    };
    // From a reference: the parcel from characters 6-7, the block from the first five, and the
    // sheet from the seven characters starting at 8.
    const auto urbana = [&](const std::string& ref) {
        Paso([&] { Nuevo.Parcela(defGeneral::ValorDosCaracteres(Mid(ref, 6, 2))); });
        Paso([&] { Nuevo.Manzana(Numero(Izquierda(ref, 5))); });
        Paso([&] { Nuevo.Plano(Mid(ref, 8, 7)); });
    };
    // From R: the first two characters, the grid from 3-4, the parcel from 5-7, and the sheet from
    // 8-14.
    const auto diseminado = [&] {
        Paso([&] { Nuevo.CaractIni(Izquierda(R, 2)); });
        Paso([&] { Nuevo.Cuadricula(Numero(Mid(R, 3, 2))); });
        Paso([&] { Nuevo.Parcela(Numero(Mid(R, 5, 3))); });
        Paso([&] { Nuevo.Plano(Mid(R, 8, 7)); });
    };
    const std::int16_t K = Codigo.Estilo;
    // The target code's style picks the attributes. For rústica, the urbana-shaped cases read M
    // instead of R.
    switch (K) {
    case 1130:
        Paso([&] { Nuevo.Rotulo(rustica ? L : Lp); });
        urbana(rustica ? M : R);
        return "";
    case 1140:
        Paso([&] { Nuevo.Rotulo(Mid(rustica ? M : R, 6, 2)); });
        urbana(rustica ? M : R);
        if (!rustica) calle();
        return "";
    case 1230:
    case 1240:
        // Disseminated centroids are refused for rústica parcels.
        if (rustica) return noValido;
        Paso([&] { Nuevo.Rotulo(K == 1230 ? Lp : Izquierda(R, 7)); });
        diseminado();
        if (K == 1240) calle();
        return "";
    case 1330:
    case 1340: {
        if (rustica) {
            std::string sector;
            std::int16_t agregado = 0, zona = 0, poligono = 0;
            std::int32_t parcela = 0;
            if (!defCroquis::SeparaRefRustica(R, sector, agregado, zona, poligono, parcela))
                return "Ref. Catastral Rústica incorrecta";
            Paso([&] { Nuevo.Rotulo(K == 1330 ? L : std::to_string(parcela)); });
            Paso([&] { Nuevo.Parcela(parcela); });
            Paso([&] { Nuevo.Poligono(poligono); });
            Paso([&] { Nuevo.ZonaCon(zona); });
            Paso([&] { Nuevo.EntMenor(agregado); });
            return "";
        }
        const std::int32_t parcela = Numero(Mid(R, 10, 5));
        Paso([&] { Nuevo.Rotulo(K == 1330 ? L : std::to_string(parcela)); });
        Paso([&] { Nuevo.Poligono(Numero(Mid(R, 7, 3))); });
        Paso([&] { Nuevo.Parcela(parcela); });
        // An "A" is appended so that an empty character 6 still yields a letter, which gives 0.
        // Example: "C" gives 2. Results outside 0 to 999 become 0.
        const std::u32string letra = DecodificaUtf8(defGeneral::Mayusculas(Mid(R, 6, 1) + "A"));
        const int byte = letra.empty() ? -1 : CodigoAnsi(letra[0]);
        std::int32_t ent = byte - 'A';
        if (ent < 0 || ent > 999) ent = 0;
        Paso([&] { Nuevo.EntMenor(ent); });
        Paso([&] { Nuevo.ZonaCon(0); });
        return "";
    }
    case 1531:
    case 1536:
        Paso([&] { Nuevo.Estilo(rustica ? 33 : 22); });
        Paso([&] { Nuevo.RefCat(rustica ? M : R); });
        Paso([&] { Nuevo.Rotulo(rustica ? L : Lp); });
        return "";
    case 1540: {
        Paso([&] { Nuevo.Estilo(rustica ? 33 : 22); });
        Paso([&] { Nuevo.RefCat(rustica ? M : R); });
        std::string ref;
        Paso([&] { ref = Nuevo.RefCat(); });
        std::string rotulo = ref;
        // The label depends on the style read back from Nuevo. Style 33 gives the last five
        // characters as a number, 22 gives characters 6-7, and any other the whole reference.
        if (Nuevo.Estilo() == 33) rotulo = defGeneral::FormatoNumero(defGeneral::ValNum(QuitaBlancos(Derecha(ref, 5))), 1, 0);
        else if (Nuevo.Estilo() == 22) rotulo = Mid(ref, 6, 2);
        Paso([&] { Nuevo.Rotulo(rotulo); });
        // Paraje is cleared only for urbana centroids whose street attributes were set.
        if (!rustica && calle()) Paso([&] { Nuevo.Paraje(0); });
        return "";
    }
    default:
        return noValido;
    }
}
