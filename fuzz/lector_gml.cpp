// Fuzz target of the cadastral GML readers: any bytes read by the parcel
// reader and by the building reader end in one of their statuses; the points
// handed over are as many as announced, with ring marks 0, 1 or 2, and never
// more than the file's bytes; the references are counted within their list.
// The file lives in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/gml/defGMLParcela.h"
#include "tests/support/ArchivosMemoria.h"

using namespace defGMLParcela;

namespace {

void CompruebaPuntos(const std::vector<PuntoGML>& puntos, std::size_t n) {
    if (puntos.size() > n + 1) std::abort();
    for (const PuntoGML& p : puntos)
        if (p.InicioAnillo < 0 || p.InicioAnillo > 2) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/g/x.gml", std::string(reinterpret_cast<const char*>(datos), n));

    DatGMLParcela d;
    std::vector<PuntoGML> parcela, zona;
    std::vector<std::string> refs;
    std::int32_t numRefs = 0;
    // A blank filter (the first parcel) and one no reference equals (all of them).
    for (const std::string filtro : {std::string(), std::string(14, '\t')}) {
        const std::int16_t e = LeeGMLParcela("/g/x.gml", d, parcela, zona, filtro, numRefs, refs);
        if (e < 0 || e > 4) std::abort();
        if (numRefs < 0 || static_cast<std::size_t>(numRefs) > refs.size() || static_cast<std::size_t>(numRefs) > n)
            std::abort();
        CompruebaPuntos(parcela, n);
        CompruebaPuntos(zona, n);
        if (d.Referencia.size() < 14) std::abort();
    }

    std::vector<PuntoGML> puntos;
    std::int32_t numPuntos = -7;
    const std::int16_t e = LeeGMLEdificios("/g/x.gml", numPuntos, puntos);
    if (e < 0 || e > 3) std::abort();
    if (numPuntos != -7 && static_cast<std::size_t>(numPuntos) != puntos.size()) std::abort();
    CompruebaPuntos(puntos, n);
    InstalaArchivos(nullptr);
    return 0;
}
