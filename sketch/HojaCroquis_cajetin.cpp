// The CU-1 sheet's title block: layout A (classic urbana, with the three
// boundary boxes), B (rústica) and C (urbana), their texts first and then
// their shadowed boxes, all placed from the anchor (X0, Y0) = (P3.x, P4.y).
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/plumas/clPlot.h"
#include "sketch/HojaCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"

using defGeneral::FormatoNumero;
using defGeneral::FormatoNumeroFijo;
using defGeneral::QuitaBlancos;

namespace {

// Line ending added after each message that ReferenciaRustica appends to texto_.
constexpr const char* Fin = "\r\n";

using Estilo = HojaCroquis::Estilo;
// Each style is the height, width factor and bold flag that T passes to TextoCajetin: small plain
// captions, larger bold values, and the largest bold size for the reference groups.
constexpr Estilo Rotulo{1.6, 0.8, 0};
constexpr Estilo Valor{2.4, 0.8, 1};
constexpr Estilo Ref{4.0, 0.8, 1};
constexpr Estilo ValorLindero{2.0, 0.8, 1};
constexpr Estilo TituloRef{3.0, 0.9, 0};

// A street record's texts by column: code, street, number, letter. Known by
// name only (99999): the name in the street column; none (below 1): nothing.
struct TextosVia {
    std::string codigo, via, numero, letra;
};
// The code column is a fixed five-digit field, and the street column joins type and name with two
// blanks. A record below 1 yields four empty texts, so its cells print blank.
TextosVia Via(const DatVia& v) {
    TextosVia t;
    if (v.Via == 99999) {
        t.via = QuitaBlancos(v.NombreVia);
    } else if (v.Via >= 1) {
        t.codigo = FormatoNumeroFijo(v.Via, 5, 0);
        t.via = QuitaBlancos(v.TipoVia) + "  " + QuitaBlancos(v.NombreVia);
        t.numero = FormatoNumero(v.Policia, 1, 0);
        t.letra = QuitaBlancos(v.Duplicado);
    }
    return t;
}

}  // namespace

// Sets the anchor before anything is placed, because every text and box of the block is measured
// from X0_, Y0_. Layout A, with its logo at the right, applies only to a municipality of CU-1
// model 0 under normas 15. Every other case puts the logo at the left and uses B for rústica and C
// for the rest.
void HojaCroquis::Cajetin(const DatMUN& mun, const Imagen* logotipo) {
    X0_ = g_.P[3].X;
    Y0_ = g_.P[4].Y;
    plot_->FijaTipoLinea(0);
    plot_->FijaColor(0);
    if (mun.ModeloCU1 == 0 && g_.d.Normas == 15) {
        Logotipo(logotipo, 252, 1.25);
        CajetinA(mun);
        return;
    }
    Logotipo(logotipo, 5, 0.25);
    if (g_.d.Normas == NormasRustica) CajetinB(mun);
    else CajetinC(mun);
}

// In layout A the street row shares the municipality's rows (21.2 and 15.8), so the lower band is
// left free for the three boundaries. Each box below is split between the text columns placed in
// it: box 0–40 at 8, between the delegation code at 4 and its name at 24. The reference box
// 195–247 is split at 222, between the two groups placed at 209.5 and 234.5.
void HojaCroquis::CajetinA(const DatMUN& mun) {
    TextoCajetin("C.C.", 262, 2.0, 4.0, 0.9, 1, 0);
    FilaMunicipio(mun, {4, 24, 46, 78});
    FilaVia({113, 144.5, 177.5, 184.5}, 21.2, 15.8);
    ReferenciaUrbana(222, 209.5, 234.5, referencia_);
    Linderos();

    CajaCajetin(0, 14, 40, 24, {{true, 20}, {false, 8, 14, 20}});
    CajaCajetin(42, 14, 106, 24, {{true, 20}, {false, 50, 14, 20}});
    CajaCajetin(195, 6, 247, 20, {{true, 14}}, {{false, 222, 6, 14}});
    CajaCajetin(108, 14, 187, 24, {{true, 20}, {false, 118, 14, 20}, {false, 173, 14, 20}, {false, 182, 14, 20}});
    CajaCajetin(0, 2, 61, 12, {{true, 8}, {false, 9, 2, 8}});
    CajaCajetin(63, 2, 124, 12, {{true, 8}, {false, 72, 2, 8}});
    CajaCajetin(126, 2, 187, 12, {{true, 8}, {false, 135, 2, 8}});
}

// Vias[1] to Vias[3] are the right, left and back boundaries; Vias[0] is the parcel's own street,
// used by FilaVia. Each boundary's caption sits at 9.2 and its value at 4.0.
void HojaCroquis::Linderos() {
    struct Lindero {
        const char* titulo;
        double codigo, texto;
        const DatVia& via;
    };
    const Lindero linderos[] = {
        {"LINDERO DERECHO", 4.5, 35.5, g_.d.Vias[1]},
        {"LINDERO IZQUIERDO", 67.5, 98.5, g_.d.Vias[2]},
        {"LINDERO FONDO", 130.5, 161.5, g_.d.Vias[3]},
    };
    for (const Lindero& l : linderos) {
        TextoCajetin("COD.", l.codigo, 9.2, Rotulo.alto, Rotulo.factor, Rotulo.negrita);
        TextoCajetin(l.titulo, l.texto, 9.2, Rotulo.alto, Rotulo.factor, Rotulo.negrita);
        const TextosVia v = Via(l.via);
        // A coded street gets its number and letter appended after two blanks: number 12 and
        // letter B give the name followed by "  12B". A street known by name, or no street, shows
        // just the name, which may be empty.
        const std::string texto = l.via.Via >= 1 && l.via.Via != 99999 ? v.via + "  " + v.numero + v.letra : v.via;
        TextoCajetin(v.codigo, l.codigo, 4.0, ValorLindero.alto, ValorLindero.factor, ValorLindero.negrita);
        TextoCajetin(texto, l.texto, 4.0, ValorLindero.alto, ValorLindero.factor, ValorLindero.negrita);
    }
}

void HojaCroquis::T(const std::string& texto, double dx, double dy, const Estilo& e) {
    TextoCajetin(texto, dx, dy, e.alto, e.factor, e.negrita);
}

// The four x values are the columns for delegation code, delegation name, municipality code and
// municipality name. Captions go at 21.2 and values 5.4 lower, at 15.8. The codes are fixed
// two-digit fields.
void HojaCroquis::FilaMunicipio(const DatMUN& mun, const std::array<double, 4>& x) {
    T("COD.", x[0], 21.2, Rotulo);
    T("DELEGACION", x[1], 21.2, Rotulo);
    T("COD.", x[2], 21.2, Rotulo);
    T("MUNICIPIO", x[3], 21.2, Rotulo);
    T(FormatoNumeroFijo(mun.CodDel, 2, 0), x[0], 15.8, Valor);
    T(QuitaBlancos(mun.NombreDelegacion), x[1], 15.8, Valor);
    T(FormatoNumeroFijo(mun.CodMun, 2, 0), x[2], 15.8, Valor);
    T(QuitaBlancos(mun.NombreMunicipio), x[3], 15.8, Valor);
}

// Prints the parcel's own street, Vias[0], at caption and value rows chosen by the caller. A puts
// it on the top band and C on the lower one.
void HojaCroquis::FilaVia(const std::array<double, 4>& x, double dyRotulo, double dyValor) {
    T("COD.", x[0], dyRotulo, Rotulo);
    T("VIA PUBLICA", x[1], dyRotulo, Rotulo);
    T("NUM.", x[2], dyRotulo, Rotulo);
    T("D", x[3], dyRotulo, Rotulo);
    const TextosVia v = Via(g_.d.Vias[0]);
    T(v.codigo, x[0], dyValor, Valor);
    T(v.via, x[1], dyValor, Valor);
    T(v.numero, x[2], dyValor, Valor);
    T(v.letra, x[3], dyValor, Valor);
}

// Prints the first seven and the last seven characters of the reference. For 20 characters the
// second group starts at 13. A reference shorter than 7 shows the same text in both groups, and
// one of 8 to 13 characters has overlapping groups.
void HojaCroquis::ReferenciaUrbana(double dxTitulo, double dxPrimera, double dxUltima,
                                   const std::string& referencia) {
    T("REFERENCIA CATASTRAL", dxTitulo, 15.5, TituloRef);
    T(SubcadenaCaracteres(referencia, 0, 7), dxPrimera, 8.0, Ref);
    const std::size_t n = LongitudCaracteres(referencia);
    T(SubcadenaCaracteres(referencia, n > 7 ? n - 7 : 0, 7), dxUltima, 8.0, Ref);
}

// The municipality boxes shared by layouts B and C, which place FilaMunicipio at the same columns.
void HojaCroquis::CajasSuperioresBC() {
    CajaCajetin(60, 14, 100, 24, {{true, 20}, {false, 68, 14, 20}});
    CajaCajetin(102, 14, 182, 24, {{true, 20}, {false, 110, 14, 20}});
}

void HojaCroquis::CajetinB(const DatMUN& mun) {
    FilaMunicipio(mun, {64, 84, 106, 146});
    T("ORTOFOTO", 80, 9.2, Rotulo);
    T("PARAJE", 142, 9.2, Rotulo);
    T(QuitaBlancos(g_.d.Texto10), 80, 3.8, Valor);
    T(QuitaBlancos(g_.d.Texto30), 142, 3.8, Valor);
    // Rústica has no street row: the lower band holds the orthophoto and site texts at 80 and 142.
    ReferenciaRustica(referencia_);
    TextoCajetin("C.R.", 251, 8.8, 8.4, 0.9, 1, 0);

    CajasSuperioresBC();
    CajaReferencia();
    CajaCajetin(60, 2, 100, 12, {{true, 8}});
    CajaCajetin(102, 2, 182, 12, {{true, 8}});
}

// The five caption cells are always printed. The values go into the same cells only when
// SeparaRefRustica splits the reference; otherwise the cells stay empty, and a message is added
// only when avisa is set. The attached sheet passes true only for its first page, so repeated
// headers report a bad reference once.
void HojaCroquis::ReferenciaRustica(const std::string& referencia, bool avisa) {
    T("REFERENCIA CATASTRAL", 217, 16.0, TituloRef);
    const double celdas[] = {194.5, 202, 211, 220, 233.5};
    const char* titulos[] = {"SEC.", "AGREGADO", "ZONA", "POLIGONO", "PARCELA"};
    for (int i = 0; i < 5; ++i) TextoCajetin(titulos[i], celdas[i], 14.5, 1.2, 0.9, 0, 2, 0.1);
    std::string sector;
    std::int16_t agregado = 0, zona = 0, poligono = 0;
    std::int32_t parcela = 0;
    if (defCroquis::SeparaRefRustica(referencia, sector, agregado, zona, poligono, parcela)) {
        // Fixed widths of 3, 2, 3 and 5 digits for aggregate, zone, polygon and parcel; the sector
        // is printed as returned.
        const std::string valores[] = {sector, FormatoNumeroFijo(agregado, 3, 0), FormatoNumeroFijo(zona, 2, 0),
                                       FormatoNumeroFijo(poligono, 3, 0), FormatoNumeroFijo(parcela, 5, 0)};
        for (int i = 0; i < 5; ++i) TextoCajetin(valores[i], celdas[i], 8, 4.0, 0.72, 1);
    } else if (avisa) {
        texto_ += "ERR: Ref. Catastral Rústica incorrecta: " + referencia + Fin;
    }
}

// The reference box is split to match the texts placed in it. The rústica dividers at 197, 207,
// 215 and 225 fall between the five cells at 194.5 to 233.5. The urbana divider at 217 falls
// between the groups at 204.5 and 229.5.
void HojaCroquis::CajaReferencia() {
    if (g_.d.Normas == NormasRustica)
        CajaCajetin(192, 6, 242, 20, {{true, 14}},
                    {{false, 197, 6, 14}, {false, 207, 6, 14}, {false, 215, 6, 14}, {false, 225, 6, 14}});
    else
        CajaCajetin(192, 6, 242, 20, {{true, 14}}, {{false, 217, 6, 14}});
}

void HojaCroquis::CajetinC(const DatMUN& mun) {
    FilaMunicipio(mun, {64, 84, 106, 146});
    FilaVia({66, 119, 171.5, 179.5}, 9.2, 3.8);
    ReferenciaUrbana(217, 204.5, 229.5, referencia_);
    TextoCajetin("C.C.", 251, 10.0, 8.4, 0.9, 1, 0);
    TextoCajetin("Croquis Catastral", 251.3, 7.6, 1.8, 0.9, 1, 0);

    CajasSuperioresBC();
    CajaReferencia();
    // One lower box for C's street row, split between code, street, number and letter at 66, 119,
    // 171.5 and 179.5.
    CajaCajetin(60, 2, 182, 12, {{true, 8}, {false, 72, 2, 8}, {false, 166, 2, 8}, {false, 177, 2, 8}});
}
