#include "mainwin/NormalizacionLineas.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"

namespace {

using Coincidencia = std::pair<std::int32_t, std::string>;

bool EsLinea(const cldGElto& e) { return e.Tipo() == 201 || e.Tipo() == 203; }

// Replaces the line `id`, read into `viejo`, by a new line of the code
// `destino` with the old points and `coincidencias`. False, with the document
// as it was, when the code is missing or no line code or the document refuses
// the new line or the deletion of the old one.
bool ReemplazaLinea(clDat& dat, std::int32_t id, cldGElto& viejo, const std::string& destino,
                    const std::vector<Coincidencia>& coincidencias, cldGElto& nuevo) {
    if (!dat.BuscaCodigo(destino)) return false;
    const std::int16_t tipo = dat.TipoCodigo();
    if (!defGraf::EsTipoCodigo(tipo) || (tipo != 201 && tipo != 203)) return false;
    nuevo.Borra();
    nuevo.Codigo(dat.NombreCodigo());
    nuevo.Tipo(tipo);
    double x = 0, y = 0, z = 0;
    for (bool hay = viejo.PrimerPunto(); hay && viejo.LeePunto(x, y, z);) nuevo.AñadePunto(x, y, z);
    for (const auto& [elin, codigo] : coincidencias) nuevo.AñadeCoincidencia(elin, codigo);
    const std::int32_t idNuevo = dat.AñadeElto(nuevo);
    if (idNuevo < 0) return false;
    bool borrada = false;
    try {
        if (dat.IrAElto(id)) {
            dat.BorraElto();
            borrada = true;
        }
    } catch (const ErrorSistema&) {
    }
    // The old line cannot go: the new one goes instead, so that the line is
    // not there twice.
    if (!borrada && dat.IrAElto(idNuevo)) dat.BorraElto();
    return borrada;
}

// Runs one element's step; the system's errors leave that element as it was.
template <class F>
void Elemento(F&& f) {
    try {
        f();
    } catch (const ErrorSistema&) {
    }
}

// The ids of the elements the walk accepts, in document order.
template <class F>
std::vector<std::int32_t> Anota(clDat& dat, cldGElto& e, F&& acepta) {
    std::vector<std::int32_t> ids;
    if (!dat.PrimerElto()) return ids;
    ids.reserve(static_cast<std::size_t>(std::max<std::int32_t>(0, dat.NumeroElementos())) + 5);
    do {
        Elemento([&] {
            const std::int32_t id = dat.IdElto();
            e.CopiaDesde(dat.LeeElto());
            if (acepta(e)) ids.push_back(id);
        });
    } while (dat.SiguienteElto());
    return ids;
}

// ---- The imported parcel map's three codes ----

enum Marca { MarcaLN = 1, MarcaLP = 2, MarcaLI = 4 };

int MarcaDe(const std::string& codigo) {
    if (codigo == "LN") return MarcaLN;
    if (codigo == "LP") return MarcaLP;
    if (codigo == "LI") return MarcaLI;
    return 0;
}

int CuentaMarcas(int m) { return ((m & MarcaLN) != 0) + ((m & MarcaLP) != 0) + ((m & MarcaLI) != 0); }

}  // namespace

bool EsCodigoLineaParcelario(const std::string& codigo) {
    static const std::array<const char*, 20> codigos = {"LN",  "211", "212", "213", "214", "215", "216",
                                                        "219", "011", "012", "013", "014", "015", "016",
                                                        "111", "112", "113", "114", "115", "116"};
    for (const char* c : codigos)
        if (codigo == c) return true;
    return false;
}

ResultadoRecodificacion RecodificaReunionPlantas(clDat& dat) {
    ResultadoRecodificacion r;
    cldGElto e, nuevo;
    // The target of each line: empty for its own code.
    std::vector<std::string> destinos;
    const std::vector<std::int32_t> ids = Anota(dat, e, [&](cldGElto& l) {
        if (!EsLinea(l) || l.NCoincidencias() < 1) return false;
        if (EsCodigoLineaParcelario(l.Codigo())) {
            destinos.emplace_back();
            return true;
        }
        std::int32_t elin = 0;
        std::string codigo;
        for (bool hay = l.PrimeraCoincidencia(); hay && l.LeeCoincidencia(elin, codigo);) {
            codigo = defGeneral::QuitaBlancos(codigo);
            if (EsCodigoLineaParcelario(codigo)) {
                destinos.push_back(codigo);
                return true;
            }
        }
        return false;
    });
    r.Anotadas = static_cast<std::int32_t>(ids.size());
    if (ids.empty()) return r;
    dat.PuntoDeshacer();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        Elemento([&] {
            if (!dat.IrAElto(ids[k])) return;
            e.CopiaDesde(dat.LeeElto());
            const std::string destino = destinos[k].empty() ? e.Codigo() : destinos[k];
            if (ReemplazaLinea(dat, ids[k], e, defGeneral::QuitaBlancos(destino), {}, nuevo)) ++r.Reemplazadas;
        });
    }
    return r;
}

ResultadoRecodificacion QuitaCoincidenciasImplicitas(clDat& dat) {
    ResultadoRecodificacion r;
    cldGElto e, nuevo;
    const std::vector<std::int32_t> ids = Anota(dat, e, [&](cldGElto& l) {
        if (!EsLinea(l) || l.NCoincidencias() < 1 || !l.PrimeraCoincidencia()) return false;
        int marcas = MarcaDe(l.Codigo());
        std::int32_t elin = 0;
        std::string codigo;
        while (l.LeeCoincidencia(elin, codigo)) marcas |= MarcaDe(defGeneral::QuitaBlancos(codigo));
        return CuentaMarcas(marcas) >= 2;
    });
    r.Anotadas = static_cast<std::int32_t>(ids.size());
    if (ids.empty()) return r;
    dat.PuntoDeshacer();
    std::vector<Coincidencia> otros;
    for (const std::int32_t id : ids) {
        Elemento([&] {
            if (!dat.IrAElto(id)) return;
            e.CopiaDesde(dat.LeeElto());
            otros.clear();
            int marcas = MarcaDe(e.Codigo());
            if (marcas == 0) otros.emplace_back(e.Elin(), e.Codigo());
            if (EsLinea(e) && e.NCoincidencias() >= 1) {
                std::int32_t elin = 0;
                std::string codigo;
                for (bool hay = e.PrimeraCoincidencia(); hay && e.LeeCoincidencia(elin, codigo);) {
                    codigo = defGeneral::QuitaBlancos(codigo);
                    const int m = MarcaDe(codigo);
                    // Every other code is kept, however many the line has.
                    if (m == 0) otros.emplace_back(elin, codigo);
                    marcas |= m;
                }
            }
            if (CuentaMarcas(marcas) < 2) return;
            const char* destino = (marcas & MarcaLN) ? "LN" : "LP";
            if (ReemplazaLinea(dat, id, e, destino, otros, nuevo)) ++r.Reemplazadas;
        });
    }
    return r;
}
