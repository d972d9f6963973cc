// The intersection of 5 000 lines in edition (2 500 small crosses on a grid)
// by the graphic window: the lines read, linked and intersected, the arcs
// added and the lines deleted under one undo point; beside the two engines
// alone on the same lines. The window's own work should add little (the
// counter "proporcion", its goal in bench/metas).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/AvisosBanco.h"
#include "bench/ControlesBanco.h"
#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include "analysis/clTpLog.h"
#include "analysis/clTpUnion.h"
#include "core/documento/OyenteCalculo.h"
#include "graphic/MotorZorvi.h"
#include "graphic/TopologiaZorvi.h"
#include "platform/Avisos.h"
#include "platform/qt/LienzoQt.h"

namespace {

struct Cruces : DocumentoBanco {
    Cruces() : DocumentoBanco("bench_intersectar_", 1000) {
        RegCodigo c;
        c.Nombre = "LINEA";
        c.Tipo = 201;
        c.Banderas = 0x1000;
        dat.AñadeCodigo(c);
        for (int f = 0; f < 50; ++f)
            for (int k = 0; k < 50; ++k) {
                const double x = k * 10.0, y = f * 10.0;
                Linea(x, y + 4, x + 8, y + 4);
                Linea(x + 4, y, x + 4, y + 8);
            }
        dat.IniciaDeshacer();
    }
    void Linea(double x1, double y1, double x2, double y2) {
        cldGElto e;
        e.Codigo("LINEA");
        e.Tipo(201);
        e.AñadePunto(x1, y1, 0);
        e.AñadePunto(x2, y2, 0);
        dat.AñadeElto(e);
    }
};

// The two engines alone: the union links, the topology takes what it links.
struct Enlace : OyenteCalculo {
    clTpLog* tp = nullptr;
    std::int32_t arcos = 0;
    bool union_ = false;
    void NuevoElemento(const cldGElto& e) override {
        if (!union_) {
            ++arcos;
            return;
        }
        cldGElto copia;
        copia.CopiaDesde(e);
        tp->AnadirElemento(copia);
    }
};

// One run of the two engines over the document's lines; the arcs made.
std::int32_t Motores(clDat& dat) {
    Enlace oTp, oTu;
    oTu.union_ = true;
    clTpLog tp(&oTp);
    clTpUnion tu(&oTu);
    oTu.tp = &tp;
    tp.Inicializar(0.5, 1.5, 2, 5000 * 20, "", "");
    tu.Inicializar(2, 5000 * 20, true, "", "");
    cldGElto e;
    for (bool h = dat.PrimerElto(); h; h = dat.SiguienteElto()) {
        e.CopiaDesde(dat.LeeElto());
        tu.AnadirElemento(e);
    }
    tu.Calcular();
    tp.Calcular();
    return oTp.arcos;
}

void BM_MotoresSolos(benchmark::State& estado) {
    Cruces doc;
    for (auto _ : estado) estado.counters["arcos"] = Motores(doc.dat);
}
BENCHMARK(BM_MotoresSolos)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every run starts from the same document as the user has it: the 5 000
// lines just drawn in the window and all of them selected. (Undoing the
// previous run instead would leave its arcs behind as dead records, and each
// run would work on a longer table than the last.)
struct Ventana {
    Cruces doc;
    ControlesBanco controles;
    MotorZorvi v{controles};
    TopologiaZorvi t{v};
    Ventana() {
        v.FijaEjecutores(&t);
        v.Form_Load();
        v.valPermanecer(true);
        v.Inicio(&doc.dat, nullptr, nullptr, "/");
        v.valModoVisualizar(false);
        v.Estado.DistanciaInterseccion = 0.5;
        v.Estado.DecimalesInterseccion = 2;
        v.Refresh();
        for (bool h = doc.dat.PrimerElto(); h; h = doc.dat.SiguienteElto()) doc.dat.SeleccionaElto();
    }
};

void BM_EXEdIntersectar(benchmark::State& estado) {
    AvisosBanco avisos;
    InstalaAvisos(&avisos);
    double vivos = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto w = std::make_unique<Ventana>();
        estado.ResumeTiming();
        w->t.EXEdIntersectar();
        estado.PauseTiming();
        vivos = w->doc.dat.NumeroElementos();
        w.reset();
        estado.ResumeTiming();
    }
    estado.counters["elementos"] = vivos;
    InstalaAvisos(nullptr);
}
BENCHMARK(BM_EXEdIntersectar)->Unit(benchmark::kMillisecond)->UseRealTime();

// The goal's ratio measured within one run: the engines alone and the
// window's command taken by turns on fresh documents, so that a busy machine
// weighs on both alike; the median of the per-turn ratios. The engines' turn
// is timed on their second pass over the document, once their first has
// warmed the memory they take (the stricter comparison: a first pass is
// about a fifth slower). The time shown is the window's.
void BM_Proporcion(benchmark::State& estado) {
    AvisosBanco avisos;
    InstalaAvisos(&avisos);
    std::vector<double> proporciones, tiempos[2];
    using Reloj = std::chrono::steady_clock;
    for (auto _ : estado) {
        double motores = 0;
        {
            Cruces doc;
            benchmark::DoNotOptimize(Motores(doc.dat));
            const auto t0 = Reloj::now();
            benchmark::DoNotOptimize(Motores(doc.dat));
            motores = std::chrono::duration<double>(Reloj::now() - t0).count();
        }
        auto w = std::make_unique<Ventana>();
        const auto t0 = Reloj::now();
        w->t.EXEdIntersectar();
        const double ventana = std::chrono::duration<double>(Reloj::now() - t0).count();
        w.reset();
        estado.SetIterationTime(ventana);
        proporciones.push_back(ventana / motores);
        tiempos[0].push_back(motores * 1000);
        tiempos[1].push_back(ventana * 1000);
    }
    auto mediana = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    estado.counters["proporcion"] = mediana(proporciones);
    estado.counters["motores_ms"] = mediana(tiempos[0]);
    estado.counters["ventana_ms"] = mediana(tiempos[1]);
    InstalaAvisos(nullptr);
}
BENCHMARK(BM_Proporcion)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
