// Floor codes, the parts of a rústica reference and the text of a street
// record.
#include <cmath>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "sketch/RegistrosParcela.h"
#include "sketch/defCroquis.h"

namespace defCroquis {
namespace {

// A number text rounded to the nearest whole number, halves to the even one.
std::int32_t ValorEntero(const std::string& texto) {
    // std::nearbyint uses the current rounding mode, which by default sends halves to the even
    // neighbour, so "2.5" gives 2 and "3.5" gives 4.
    const double v = std::nearbyint(defGeneral::ValNum(texto));
    // The negated test also rejects NaN, so a value that is not a number or falls outside the
    // int32 range reads 0 and never reaches the cast.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return 0;
    return static_cast<std::int32_t>(v);
}

}  // namespace

// Table codes are tried first. Otherwise "-3" gives "SOTANO -3" and "+2" gives "ATICO A2", with
// levels -1 and 1. A number from 1 to 99 such as "05" gives "PISO 05" with level 1. Anything else
// returns empty text with level 0.
std::string AnalizaCodigoPlanta(const std::string& codigo, std::int16_t& nivel) {
    nivel = 0;
    // Only codes of exactly two characters are analysed; nivel is already 0 for every early
    // return.
    if (codigo.size() != 2) return "";
    for (const RegCodigoCroquis& t : Tablas().TiposPlanta) {
        if (t.Codigo == codigo) {
            nivel = t.Valor;
            return t.Nombre;
        }
    }
    const char signo = codigo[0];
    const char cifra = codigo[1];
    const bool esCifra = cifra >= '1' && cifra <= '9';
    if (signo == '-' || signo == '+') {
        if (!esCifra) return "";
        nivel = signo == '-' ? -1 : 1;
        return (signo == '-' ? "SOTANO -" : "ATICO A") + std::string(1, cifra);
    }
    const std::int32_t n = ValorEntero(codigo);
    // A value of 0, as in "00", is not a floor.
    if (n < 1 || n > 99) return "";
    nivel = 1;
    return "PISO " + codigo;
}

bool EsCodigoPlanta(const std::string& codigo) {
    std::int16_t nivel = 0;
    // The code is trimmed before analysis, so " 05 " passes as "05". It counts as a floor only
    // when the description holds some non-blank text.
    return !defGeneral::QuitaBlancos(AnalizaCodigoPlanta(defGeneral::QuitaBlancos(codigo), nivel)).empty();
}

bool SeparaRefRustica(const std::string& referencia, std::string& sector, std::int16_t& agregado,
                      std::int16_t& zona, std::int16_t& poligono, std::int32_t& parcela) {
    // The fields sit at fixed places: sector at 0, agregado at 1-3, zona at 4-5, polígono at 6-8
    // and parcela at 9-13.
    if (LongitudCaracteres(referencia) != 14) return false;
    auto parte = [&](std::size_t desde, std::size_t n) { return SubcadenaCaracteres(referencia, desde, n); };
    sector = parte(0, 1);
    // A field that does not read as a number becomes 0 through ValorEntero.
    agregado = static_cast<std::int16_t>(ValorEntero(parte(1, 3)));
    zona = static_cast<std::int16_t>(ValorEntero(parte(4, 2)));
    poligono = static_cast<std::int16_t>(ValorEntero(parte(6, 3)));
    parcela = ValorEntero(parte(9, 5));
    return true;
}

std::string TextoVia(const DatVia& via) {
    using defGeneral::QuitaBlancos;
    // A zero or negative street code gives no text at all.
    if (via.Via <= 0) return "";
    // Code 99999 prints only the name, with no type, number or duplicate.
    if (via.Via == 99999) return "(99999) " + QuitaBlancos(via.NombreVia);
    // The code takes a fixed five places and two spaces follow it. The duplicate text is joined to
    // the number with no space between them.
    return defGeneral::FormatoNumeroFijo(via.Via, 5, 0) + "  " + QuitaBlancos(via.TipoVia) + " " +
           QuitaBlancos(via.NombreVia) + " " + defGeneral::FormatoNumero(via.Policia, 1, 0) +
           QuitaBlancos(via.Duplicado);
}

}  // namespace defCroquis
