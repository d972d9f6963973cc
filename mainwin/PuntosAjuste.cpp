/*
 * Moves the reference points of one coordinate adjustment between a DatINI record and the text
 * boxes of the entry window. The adjustment number m picks column 0 (background image) or 1
 * (tablet) of the record's point arrays, and the matching count and scale. TextosAjuste fills the
 * boxes from that column. CompruebaPuntos compacts the boxes into a PuntosAjuste, optionally
 * checks it, and rewrites the boxes. EscribeAjuste stores a PuntosAjuste back into the same column
 * and zeroes the unused rows.
 */
#include "mainwin/PuntosAjuste.h"

#include <charconv>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"

namespace {

// Text that LeeNumero cannot read counts as 0.
double Valor(const std::string& texto) {
    double v = 0;
    return defGeneral::LeeNumero(texto, v) ? v : 0;
}

bool Numero(const std::string& texto) {
    double v = 0;
    return defGeneral::LeeNumero(texto, v);
}

}  // namespace

// Only the lowest bit counts: a ModoAjuste of 3 gives 1 and one of 2 gives 2.
int IndiceAjuste(const DatINI& d) { return (d.ModoAjuste & 1) ? 1 : 2; }

std::string IndicacionAjuste(int m) {
    return std::string("Introduzca las coordenadas de los puntos de referencia (mínimo 3, máximo 7) ") +
           (m == 1 ? "para el ajuste de la imagen de Fondo en pantalla." : "para el ajuste de la mesa digitalizadora.");
}

// The fallback writes the shortest to_chars form, with blanks on the left up to ancho. With width
// 1 it is never padded.
std::string TextoNumeroAjuste(double v, std::int16_t ancho, std::int16_t decimales) {
    try {
        return defGeneral::FormatoNumero(v, ancho, decimales);
    } catch (const ErrorSistema&) {
        char b[40];
        const auto r = std::to_chars(b, b + sizeof b, v);
        std::string t(b, r.ptr);
        if (static_cast<int>(t.size()) < ancho) t.insert(0, static_cast<std::size_t>(ancho) - t.size(), ' ');
        return t;
    }
}

std::string TextoCoordenadaAjuste(double v) { return TextoNumeroAjuste(v, 1, 4); }
std::string TextoEscalaAjuste(double v) { return TextoNumeroAjuste(v, 1, 3); }

TextosPuntosAjuste TextosAjuste(const DatINI& d, int m) {
    const int s = m == 1 ? 0 : 1;
    const int n = m == 1 ? d.NumPuntosImagen : d.NumPuntosMesa;
    const double escala = m == 1 ? d.EscalaAjusteImagen : d.EscalaAjusteMesa;
    TextosPuntosAjuste t;
    // At most 7 rows are filled, whatever the stored count. Rows at or beyond n stay empty.
    for (int i = 0; i < 7 && i < n; ++i) {
        t.Coordenadas[2 * i] = TextoCoordenadaAjuste(d.PuntosX[i][s]);
        t.Coordenadas[2 * i + 1] = TextoCoordenadaAjuste(d.PuntosY[i][s]);
    }
    // A stored scale below 0.5 leaves the scale box empty.
    if (escala >= 0.5) t.Escala = TextoEscalaAjuste(escala);
    return t;
}

ComprobacionPuntosAjuste CompruebaPuntos(bool comprobar, TextosPuntosAjuste& t, PuntosAjuste& p) {
    ComprobacionPuntosAjuste r;
    p.X.fill(0);
    p.Y.fill(0);
    p.NumPuntos = 0;
    for (int fila = 0; fila < 7; ++fila) {
        const std::string &tx = t.Coordenadas[2 * fila], &ty = t.Coordenadas[2 * fila + 1];
        // Without checking, each row is read and non-numbers count as 0. Below row 1, such a row
        // is then dropped as empty.
        if (comprobar && !(Numero(tx) && Numero(ty))) continue;
        const double x = Valor(tx), y = Valor(ty);
        // Below the first row, a point at 0, 0 is an empty row.
        if (fila > 0 && x == 0 && y == 0) continue;
        p.X[p.NumPuntos] = x;
        p.Y[p.NumPuntos] = y;
        ++p.NumPuntos;
    }
    // This failure and the scale failure return before the rewrite, so the boxes keep what was
    // typed.
    if (p.NumPuntos < 3 && comprobar) {
        r.Correcto = false;
        r.Mensaje = "Son necesarios como mínimo 3 puntos.";
        return r;
    }
    p.Escala = Valor(t.Escala);
    if (p.Escala < 0.5 && comprobar) {
        r.Correcto = false;
        r.Mensaje = "Valor de la Escala incorrecto.";
        r.FocoEscala = true;
        return r;
    }
    // All 14 boxes are cleared, then the kept points are written back with 4 decimals and the
    // scale with 3.
    for (std::string& c : t.Coordenadas) c.clear();
    for (int i = 0; i < p.NumPuntos; ++i) {
        t.Coordenadas[2 * i] = TextoCoordenadaAjuste(p.X[i]);
        t.Coordenadas[2 * i + 1] = TextoCoordenadaAjuste(p.Y[i]);
    }
    t.Escala = TextoEscalaAjuste(p.Escala);
    // Duplicates are looked for after compaction, so the numbers reported are compacted positions.
    // Equal rows 1 and 3 around an empty row 2 are reported as points 1 and 2.
    if (comprobar)
        for (int i = 0; i + 1 < p.NumPuntos; ++i)
            for (int j = i + 1; j < p.NumPuntos; ++j)
                if (p.X[i] == p.X[j] && p.Y[i] == p.Y[j]) {
                    r.Correcto = false;
                    r.Mensaje = "Los puntos " + std::to_string(i + 1) + " y " + std::to_string(j + 1) +
                                " están repetidos.";
                    return r;
                }
    return r;
}

void EscribeAjuste(DatINI& d, int m, const PuntosAjuste& p) {
    const int s = m == 1 ? 0 : 1;
    (m == 1 ? d.NumPuntosImagen : d.NumPuntosMesa) = static_cast<std::int16_t>(p.NumPuntos);
    for (int j = 0; j < 7; ++j) {
        // Rows past NumPuntos are zeroed, so no point from an earlier save is left behind.
        d.PuntosX[j][s] = j < p.NumPuntos ? p.X[j] : 0;
        d.PuntosY[j][s] = j < p.NumPuntos ? p.Y[j] : 0;
    }
    (m == 1 ? d.EscalaAjusteImagen : d.EscalaAjusteMesa) = p.Escala;
}

// esquinas holds four X,Y pairs, which fill rows 1 to 4. Boxes 8 to 13, that is rows 5 to 7, are
// emptied.
void EsquinasOrtofoto(TextosPuntosAjuste& t, const std::array<double, 8>& esquinas) {
    for (int i = 0; i < 8; ++i) t.Coordenadas[i] = TextoCoordenadaAjuste(esquinas[i]);
    for (int i = 8; i < 14; ++i) t.Coordenadas[i].clear();
}
