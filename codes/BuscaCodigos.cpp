// The text search of the code lists.
#include "codes/BuscaCodigos.h"

#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"

namespace busqueda {

int SiguienteAcierto(clDat& dat, const std::vector<std::string>& nombres, const std::string& texto,
                     std::int32_t mostrados, const std::function<bool(std::int16_t)>& admitido) {
    // The text is trimmed and upper-cased once, and each field gets the same treatment, so
    // matching ignores letter case and outer blanks.
    const std::string buscado = defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
    auto contiene = [&](const std::string& campo) {
        return defGeneral::Mayusculas(defGeneral::QuitaBlancos(campo)).find(buscado) != std::string::npos;
    };
    std::int32_t aciertos = 0;
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        // Names the document lacks, or whose type admitido rejects, are not counted; BuscaCodigo
        // moves the current code that DatosCodigo then reads.
        if (!dat.BuscaCodigo(nombres[i]) || !admitido(dat.TipoCodigo())) continue;
        const RegCodigo r = dat.DatosCodigo();
        if (!contiene(r.Nombre) && !contiene(r.Descripcion)) continue;
        // With mostrados 2 the third hit is returned; earlier hits only raise the count.
        if (++aciertos > mostrados) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace busqueda
