// The line topology of a floor drawing: the topology and union engines over
// the selected lines, their new lines in place of the sources, and the pass
// that turns lines carrying the parcel-line code into plain parcel lines.
#include <algorithm>
#include <memory>
#include <vector>

#include "analysis/clTpLog.h"
#include "analysis/clTpUnion.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Avisos.h"
#include "sketch/PasosPlanta.h"

namespace {

constexpr double Margen = 1000;

bool EsLinea(std::int16_t tipo) { return tipo == 201 || tipo == 203; }

// Receives the engines' new lines: the union's go to the topology engine
// while it runs, everything else into the floor document. A line the
// document refuses is shown and turns the step into a failure.
class ReceptorLineas : public OyenteCalculo {
public:
    ReceptorLineas(clDat& d, clTpLog* tp, bool directa) : dat(d), clTp(tp), unionDirecta(directa) {}

    // The union engine's lines.
    struct DeUnion : OyenteCalculo {
        ReceptorLineas* r;
        explicit DeUnion(ReceptorLineas* receptor) : r(receptor) {}
        void NuevoElemento(const cldGElto& e) override {
            if (!r->unionDirecta && r->clTp) {
                r->copia.CopiaDesde(e);
                r->clTp->AnadirElemento(r->copia);
                return;
            }
            r->NuevoElemento(e);
        }
    };

    void NuevoElemento(const cldGElto& e) override {
        try {
            copia.CopiaDesde(e);
            if (dat.AñadeElto(copia) >= 0) return;
            avisos().Mensaje("ERR: El documento no admitió un elemento nuevo.", vbOKOnly, "");
        } catch (const ErrorSistema& err) {
            avisos().Mensaje("ERR: " + err.Descripcion(), vbOKOnly, "");
        }
        rechazo = true;
    }

    clDat& dat;
    clTpLog* clTp;
    bool unionDirecta;
    bool rechazo = false;
    cldGElto copia;
};

// The ids of the selected elements whose type `admite` accepts.
template <class F>
std::vector<std::int32_t> Seleccionados(clDat& SpDat, F&& admite) {
    std::vector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(std::max(0, SpDat.NumeroSeleccionados())) + 64);
    for (bool hay = SpDat.PrimerMarcado(); hay; hay = SpDat.SiguienteMarcado()) {
        std::int16_t centroide = 0;
        if (admite(SpDat.TipoElto(centroide))) ids.push_back(SpDat.IdElto());
    }
    return ids;
}

// The sources give way to the engine's lines once the step succeeded.
void BorraFuentes(clDat& SpDat, const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids)
        if (SpDat.IrAElto(id)) SpDat.BorraElto();
}

// Runs one engine step; a raised error is shown and the next step runs.
template <class F>
bool PasoMotor(F&& f) {
    try {
        return f();
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbOKOnly + vbExclamation, "");
        return false;
    }
}

}  // namespace

bool TopologiaLineas(clDat& SpDat) {
    return PasoMotor([&] {
        if (!SpDat.PrimerMarcado()) return false;
        const std::vector<std::int32_t> ids =
            Seleccionados(SpDat, [](std::int16_t t) { return EsLinea(t) || t == 202; });
        if (ids.empty()) return false;
        const auto n = static_cast<std::int32_t>(std::min<std::size_t>(ids.size() * 20, 1u << 30));
        clTpLog clTp;
        clTp.Inicializar(1.0, 2.0, 2, n, "", "");
        ReceptorLineas receptor(SpDat, &clTp, false);
        ReceptorLineas::DeUnion deUnion(&receptor);
        clTp.Oyente(&receptor);
        // Only the lines an engine took give way: a refused one (a point
        // that is not a number) stays as it is.
        std::vector<std::int32_t> aceptados;
        {
            clTpUnion clTu(&deUnion);
            clTu.Inicializar(2, n, true, "", "");
            cldGElto trabajo;
            for (const std::int32_t id : ids) {
                if (!SpDat.IrAElto(id)) continue;
                trabajo.Borra();
                trabajo.CopiaDesde(SpDat.LeeElto());
                const bool admitido =
                    EsLinea(trabajo.Tipo()) ? clTu.AnadirElemento(trabajo) : clTp.AnadirElemento(trabajo);
                if (admitido) aceptados.push_back(id);
            }
            clTu.Calcular();
        }
        const bool ok = clTp.Calcular() && !receptor.rechazo;
        if (ok) BorraFuentes(SpDat, aceptados);
        return ok;
    });
}

bool UnionLineas(clDat& SpDat, bool soloEnlazar) {
    return PasoMotor([&] {
        if (!SpDat.PrimerMarcado()) return false;
        const std::vector<std::int32_t> ids = Seleccionados(SpDat, EsLinea);
        if (ids.empty()) return false;
        const auto n = static_cast<std::int32_t>(std::min<std::size_t>(ids.size() * 20, 1u << 30));
        ReceptorLineas receptor(SpDat, nullptr, true);
        clTpUnion clTu(&receptor);
        clTu.Inicializar(2, n, soloEnlazar, "", "");
        std::vector<std::int32_t> aceptados;
        cldGElto trabajo;
        for (const std::int32_t id : ids) {
            if (!SpDat.IrAElto(id)) continue;
            trabajo.Borra();
            trabajo.CopiaDesde(SpDat.LeeElto());
            if (clTu.AnadirElemento(trabajo)) aceptados.push_back(id);
        }
        const bool ok = clTu.Calcular() && !receptor.rechazo;
        if (ok) BorraFuentes(SpDat, aceptados);
        return ok;
    });
}

void PasadaLineasLP(clDat& SpDat) {
    if (!SpDat.PrimerElto()) return;
    std::vector<std::int32_t> ids;
    cldGElto trabajo;
    for (bool hay = true; hay; hay = SpDat.SiguienteElto()) {
        const std::int32_t id = SpDat.IdElto();
        trabajo.Borra();
        trabajo.CopiaDesde(SpDat.LeeElto());
        if (!EsLinea(trabajo.Tipo()) || trabajo.NCoincidencias() < 1) continue;
        bool lp = defGeneral::Mayusculas(trabajo.Codigo()) == "LP";
        std::int32_t elin = 0;
        std::string codigo;
        if (!lp && trabajo.PrimeraCoincidencia())
            while (!lp && trabajo.LeeCoincidencia(elin, codigo))
                lp = defGeneral::Mayusculas(defGeneral::QuitaBlancos(codigo)) == "LP";
        if (lp) ids.push_back(id);
    }
    if (ids.empty()) return;
    if (!SpDat.BuscaCodigo("LP")) return;
    const std::int16_t tipo = SpDat.TipoCodigo();
    if (!defGraf::EsTipoCodigo(tipo) || !EsLinea(tipo)) return;
    const std::string nombre = SpDat.NombreCodigo();
    cldGElto nueva;
    for (const std::int32_t id : ids) {
        if (!SpDat.IrAElto(id)) continue;
        trabajo.Borra();
        trabajo.CopiaDesde(SpDat.LeeElto());
        nueva.Borra();
        nueva.Codigo(nombre);
        nueva.Tipo(tipo);
        double x = 0, y = 0, z = 0;
        if (trabajo.PrimerPunto())
            while (trabajo.LeePunto(x, y, z)) nueva.AñadePunto(x, y, 0);
        if (SpDat.AñadeElto(nueva) >= 0 && SpDat.IrAElto(id)) SpDat.BorraElto();
    }
}

void PasosTopologiaPlanta(clDat& SpDat) {
    for (int paso = 0; paso < 3; ++paso) {
        const std::int32_t n = SpDat.BuscaEltoSegmento(SpDat.XMin() - Margen, SpDat.YMin() - Margen,
                                                       SpDat.XMax() + Margen, SpDat.YMax() + Margen, -1);
        if (n > 0) {
            if (paso == 1) UnionLineas(SpDat, false);
            else TopologiaLineas(SpDat);
        }
        SpDat.QuitaSeleccion();
    }
    PasadaLineasLP(SpDat);
}
