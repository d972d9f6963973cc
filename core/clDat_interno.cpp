/*
 * Small text and timing helpers shared by the document code. Recorta trims blanks, Mayusculas
 * folds letters to capitals on decoded code points, and the two comparers are built on them.
 * PausaConEventos waits while letting window events run.
 */
#include "core/clDat_interno.h"

#include "core/PaginaCodigos.h"
#include "core/defGeneral.h"
#include "platform/Sistema.h"

namespace clDatInterno {

std::string Recorta(std::string_view texto) {
    // Only the space character counts as a blank. An empty or all-blank text gives "", and "  ab "
    // gives "ab".
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return {};
    const auto fin = texto.find_last_not_of(' ');
    return std::string(texto.substr(inicio, fin - inicio + 1));
}

std::string Mayusculas(std::string_view texto) {
    std::u32string u = DecodificaUtf8(texto);
    for (auto& c : u) {
        // a-z drop by 32. Code points 0xE0 to 0xFE, except 0xF7, also drop by 32. 0xFF becomes
        // 0x178, and 0x161, 0x153 and 0x17E drop by one. Every other code point is kept as it is.
        if (c >= U'a' && c <= U'z') c -= 32;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 32;
        else if (c == 0xFF) c = 0x178;
        else if (c == 0x161 || c == 0x153 || c == 0x17E) c -= 1;
    }
    return CodificaUtf8(u);
}

bool IgualesSinCaso(std::string_view a, std::string_view b) { return Mayusculas(Recorta(a)) == Mayusculas(Recorta(b)); }

bool FirmaCoincide(std::string_view firma, std::string_view titulo) {
    // Takes the first 8 characters, counted in characters rather than bytes, and pads a shorter
    // text with spaces. So "AB" matches "AB      ", and "ABCDEFGHX" matches "ABCDEFGH".
    auto primeros8 = [](std::string_view t) {
        std::string s = SubcadenaCaracteres(t, 0, 8);
        const std::size_t n = LongitudCaracteres(s);
        if (n < 8) s.append(8 - n, ' ');
        return s;
    };
    return primeros8(firma) == primeros8(titulo);
}

void PausaConEventos(float segundos) {
    Sistema& s = sistema();
    s.ProcesaEventos();
    s.ProcesaEventos();
    defGeneral::Espera(segundos);
    s.ProcesaEventos();
    s.ProcesaEventos();
}

const char* TextoBooleano(bool v) { return v ? "Verdadero" : "Falso"; }

}  // namespace clDatInterno
