// The document's list of cadastral references: each entry carries the two
// 7-character halves of a 14-character reference, against which centroids
// are looked up.
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

namespace {

// A half as stored: trimmed, in capitals, left-aligned in 7 characters.
std::string MitadLista(const std::string& mitad) {
    std::string s = defGeneral::Mayusculas(defGeneral::QuitaBlancos(mitad));
    const std::size_t caracteres = LongitudCaracteres(s);
    if (caracteres > 7)
        s = SubcadenaCaracteres(s, 0, 7);
    else
        s.append(7 - caracteres, ' ');
    return s;
}

}  // namespace

void clDat::FijaListaNombres(std::int32_t cantidad, const std::vector<RegReferencia>& registros) {
    CompruebaInicializado();
    if (cantidad < 0) cantidad = 0;
    // A count beyond the caller's entries is refused before anything changes,
    // so the list never claims entries that were not given.
    if (static_cast<std::size_t>(cantidad) > registros.size())
        throw ErrorSistema(9, "Subíndice fuera del intervalo (clDat.FijaListaNombres)");
    numReferencias_ = cantidad;
    listaReferencias_.assign(static_cast<std::size_t>(cantidad) + 3, RegReferencia{});
    for (std::size_t i = 0; i < static_cast<std::size_t>(cantidad); ++i) {
        RegReferencia& r = listaReferencias_[i];
        r = registros[i];
        r.Mitad1 = MitadLista(registros[i].Mitad1);
        r.Mitad2 = MitadLista(registros[i].Mitad2);
    }
}
