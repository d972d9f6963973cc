// The area run of the area dialog against the area engine alone, on a grid
// of 10 m parcels in three levels (parcels at level 1, rows of ten parcels at
// level 2, the whole grid at level 3): 100 x 100 and 316 x 316 (about
// 100 000 parcels). The document is read-only, so the final save writes
// nothing; the engine-alone run walks the document once more per level to
// stand for the run's survey. Per level the run should cost no more than the
// engine alone plus that walk (the goals in bench/metas). Each entry does its
// work once untimed first: the first run in a process pays for growing the
// heap (about half again its time), and the entry that ran first would carry
// it alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "analysis/CalculoSuperficies.h"
#include "analysis/clSpf.h"
#include "bench/DocumentoBanco.h"
#include "core/documento/cldGElto.h"

namespace {

class Rejilla : public DocumentoBanco {
public:
    explicit Rejilla(int n) : DocumentoBanco("bench_clSpf_corrida_") {
        for (int nivel = 1; nivel <= 3; ++nivel) {
            Codigo("L" + std::to_string(nivel), 201, 0, static_cast<std::int16_t>(nivel));
            Codigo("C" + std::to_string(nivel), 303, 1140, static_cast<std::int16_t>(nivel));
        }
        const double x0 = 400000, y0 = 4500000;
        auto nivelH = [n](int j) { return j == 0 || j == n ? 3 : j % 10 == 0 ? 2 : 1; };
        auto nivelV = [n](int i) { return i == 0 || i == n ? 3 : 1; };
        cldGElto e;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i < n; ++i) {
                Linea(nivelH(j), x0 + 10 * i, y0 + 10 * j, x0 + 10 * (i + 1), y0 + 10 * j, e);
                Linea(nivelV(j), x0 + 10 * j, y0 + 10 * i, x0 + 10 * j, y0 + 10 * (i + 1), e);
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) Centroide(1, x0 + 10 * i + 5, y0 + 10 * j + 5, e);
        for (int j = 0; j < n; j += 10) Centroide(2, x0 + 3, y0 + 10 * j + 3, e);
        Centroide(3, x0 + 1, y0 + 1, e);
        dat.GuardaSiModificado(true, false);
        dat.FijaSoloConsulta(true);
    }

private:
    void Linea(int nivel, double xa, double ya, double xb, double yb, cldGElto& e) {
        e.Borra();
        e.Codigo("L" + std::to_string(nivel));
        e.Tipo(201);
        e.AñadePunto(xa, ya, 0);
        e.AñadePunto(xb, yb, 0);
        dat.AñadeElto(e);
    }
    void Centroide(int nivel, double x, double y, cldGElto& e) {
        e.Borra();
        e.Codigo("C" + std::to_string(nivel));
        e.Tipo(303);
        e.Centroide(1140);
        e.X0 = x;
        e.Y0 = y;
        e.Rotulo("P");
        dat.AñadeElto(e);
    }
};

void BM_CorridaSuperficies(benchmark::State& estado) {
    Rejilla& r = DocumentoHecho<Rejilla>(static_cast<int>(estado.range(0)));
    PanelCalculo panel;
    auto corrida = [&] {
        const auto res = CalculoSuperficies(r.dat, panel, 0, "", "Cálculo de superficies");
        std::filesystem::remove(res.RutaInforme);
        return res.Calculado;
    };
    corrida();
    for (auto _ : estado)
        if (!corrida()) estado.SkipWithError("sin cálculo");
    estado.SetLabel(std::to_string(r.dat.NumeroElementos()) + " elementos, 3 niveles");
}

// The engine alone per level: one walk choosing the level's elements, the
// calculation and the storing, plus one more walk of the document.
void BM_MotorSoloMasUnRecorrido(benchmark::State& estado) {
    Rejilla& r = DocumentoHecho<Rejilla>(static_cast<int>(estado.range(0)));
    clDat& d = r.dat;
    auto solo = [&d] {
        d.IniciaSuperficies();
        for (std::int16_t L = 3; L >= 1; --L) {
            cldGElto e;
            std::int64_t n = 0;
            for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
                e.CopiaDesde(d.LeeElto());
                n += e.Tipo();
            }
            benchmark::DoNotOptimize(n);
            clSpf motor;
            const double xmin = d.XMin(), xmax = d.XMax(), ymin = d.YMin(), ymax = d.YMax();
            motor.Inicializar(L, 0, EscalaRejilla(d.EscalaRef()), std::floor(xmin - (xmax - xmin) / 2),
                              std::floor(ymin - (ymax - ymin) / 2), nullptr);
            for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
                e.CopiaDesde(d.LeeElto());
                if ((e.Tipo() == 201 && e.Nivel >= L) || (e.Tipo() == 303 && e.Nivel == L)) motor.AnadirElemento(e);
            }
            if (motor.Calcular()) motor.GuardarSPF(d);
        }
        d.FechaSuperficies();
    };
    solo();
    for (auto _ : estado) solo();
    estado.SetLabel(std::to_string(d.NumeroElementos()) + " elementos, 3 niveles");
}

// The small grid runs in tens of milliseconds: one pass is one sample of a
// shared machine's noise, so it takes the mean of ten.
BENCHMARK(BM_CorridaSuperficies)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CorridaSuperficies)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MotorSoloMasUnRecorrido)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MotorSoloMasUnRecorrido)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
