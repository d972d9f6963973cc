#include "core/documento/clDat_interno.h"

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Sistema.h"

namespace clDatInterno {

bool IgualesSinCaso(std::string_view a, std::string_view b) {
    return defGeneral::IgualesSinMayusculas(defGeneral::QuitaBlancos(a), defGeneral::QuitaBlancos(b));
}

bool FirmaCoincide(std::string_view firma, std::string_view titulo) {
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
