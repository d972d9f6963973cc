// The end of a continuous line of 100 000 points (cleaning, the element
// built, stored with its undo point and flashed) beside the cleaning of the
// same points alone (the whole end over the cleaning, its goal in
// bench/metas).
#include <benchmark/benchmark.h>

#include "bench/AvisosBanco.h"
#include "bench/ControlesBanco.h"
#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include <cmath>
#include <random>

#include "graphic/DibujoZorvi.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "platform/qt/LienzoQt.h"

namespace {

// A stream of points as a tablet in continuous mode gives them: steps of a
// hundredth that keep turning. The minimum vector of the capture (0.05) thins
// them to about a fifth, within the 32 767 points an element can hold.
std::vector<PuntoXYZ> Trazo(int n) {
    std::mt19937 azar(31);
    std::uniform_real_distribution<double> giro(-0.05, 0.05);
    std::vector<PuntoXYZ> p(static_cast<std::size_t>(n));
    double x = 100, y = 100, rumbo = 0;
    for (auto& q : p) {
        rumbo += giro(azar);
        x += 0.01 * std::cos(rumbo);
        y += 0.01 * std::sin(rumbo);
        q = {x, y, 0};
    }
    return p;
}

constexpr double VectorMinimo = 50;  // thousandths
constexpr double Tolerancia = VectorMinimo / 1000;

void BM_DepuraPolilinea100000(benchmark::State& estado) {
    const auto puntos = Trazo(100000);
    clMath gm;
    for (auto _ : estado) {
        std::vector<PuntoXYZ> copia = puntos;
        std::int32_t n = static_cast<std::int32_t>(copia.size());
        benchmark::DoNotOptimize(gm.DepuraPolilinea(Tolerancia, n, copia, 99));
    }
    estado.SetItemsProcessed(estado.iterations() * 100000);
}
BENCHMARK(BM_DepuraPolilinea100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FinNuevoElemento100000(benchmark::State& estado) {
    const auto puntos = Trazo(100000);
    AvisosBanco avisos;
    InstalaAvisos(&avisos);
    DocumentoBanco doc("bench_dibujo_", 1000);
    RegCodigo c;
    c.Nombre = "LINEA";
    c.Tipo = 201;
    c.Banderas = 0x3000;
    c.ColorP = c.ColorI = 0x0000FF;
    doc.dat.AñadeCodigo(c);
    doc.dat.IniciaDeshacer();
    ControlesBanco controles{1280, 720};
    MotorZorvi v(controles);
    DibujoZorvi dibujo(v);
    v.FijaEjecutores(&dibujo);
    v.Form_Load();
    v.valPermanecer(true);
    v.Inicio(&doc.dat, nullptr, nullptr, "/");
    v.valModoVisualizar(false);
    std::string codigo = "LINEA";
    dibujo.EXCambiarCodigo(codigo, false);
    v.Estado.VectorMinimo = VectorMinimo;
    double guardados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        v.VaciaPuntos();
        for (const auto& p : puntos) {
            v.IncPuntos();
            v.Puntos[v.UltimoPunto] = p;
        }
        estado.ResumeTiming();
        dibujo.FinNuevoElemento();
        estado.PauseTiming();
        if (doc.dat.PrimerElto()) guardados = doc.dat.LeeElto().NPuntos();
        double x = 0, y = 0;
        doc.dat.Deshacer(x, y);
        estado.ResumeTiming();
    }
    if (avisos.pitidos != 0) estado.SkipWithError("la línea no se guardó");
    estado.counters["puntos"] = guardados;
    estado.SetItemsProcessed(estado.iterations() * 100000);
    InstalaAvisos(nullptr);
}
BENCHMARK(BM_FinNuevoElemento100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
