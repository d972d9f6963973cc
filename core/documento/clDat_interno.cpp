/*
 * Small checks and conversions used by the graphic document: 32-bit directory fields that throw on
 * overflow, case-free and fixed-width text comparisons, and Boolean text.
 */
#include "core/documento/clDat_interno.h"

#include <climits>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace clDatInterno {

std::int32_t CampoDirectorio(std::uint64_t valor) {
    if (valor > static_cast<std::uint64_t>(INT32_MAX)) LanzaDesbordamiento();
    return static_cast<std::int32_t>(valor);
}

std::int32_t TamañoSeccion(std::uint64_t entradas, std::int32_t tamRegistro) {
    const auto tam = static_cast<std::uint64_t>(tamRegistro);
    // Dividing before multiplying avoids wrapping: with 100-byte records, more than 21,474,836
    // entries throws. A zero size accepts any count, and a negative size throws.
    if (tamRegistro < 0 || (tam != 0 && entradas > static_cast<std::uint64_t>(INT32_MAX) / tam)) LanzaDesbordamiento();
    return CampoDirectorio(entradas * tam);
}

bool IgualesSinCaso(std::string_view a, std::string_view b) {
    return defGeneral::IgualesSinMayusculas(defGeneral::QuitaBlancos(a), defGeneral::QuitaBlancos(b));
}

bool FirmaCoincide(std::string_view firma, std::string_view titulo) {
    auto primeros8 = [](std::string_view t) {
        std::string s = SubcadenaCaracteres(t, 0, 8);
        const std::size_t n = LongitudCaracteres(s);
        // Padding to 8 makes a short text such as "ABC" match "ABC     ".
        if (n < 8) s.append(8 - n, ' ');
        return s;
    };
    return primeros8(firma) == primeros8(titulo);
}

const char* TextoBooleano(bool v) { return v ? "Verdadero" : "Falso"; }

}  // namespace clDatInterno
