/*
 * Walks the source's codes with its cursor, adds each new one to the destination, and advances the
 * progress bar.
 */
#include "core/documento/ImportaCodigos.h"

#include "core/vocabulario/defGraf.h"

std::int32_t ImportaCodigos(clDat& destino, clDat& origen, OyenteCalculo& progreso, const std::string& textoBarra) {
    const std::int32_t n = origen.NumeroCodigos();
    std::int32_t cargados = 0;
    if (n <= 0) return 0;
    progreso.BarInicio(textoBarra, 0, n);
    for (bool hay = origen.PrimerCodigo(); hay; hay = origen.SiguienteCodigo()) {
        if (!defGraf::EsTipoCodigo(origen.TipoCodigo())) continue;
        const RegCodigo r = origen.DatosCodigo();
        // Codes of type 0 and names the destination already holds are skipped, so a duplicate name
        // is never added.
        if (r.Tipo == 0 || destino.BuscaCodigoNombre(r.Nombre)) continue;
        destino.AñadeCodigo(r);
        ++cargados;
        progreso.BarValor(cargados);
    }
    progreso.BarValor(n);
    return cargados;
}
