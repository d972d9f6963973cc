// The detailed information of a 100 000-element file as the main window
// shows it (the general information into the text window, its font to
// Courier New 9, the verification report appended) against the
// verification alone. The text window should add little to the check.
#include <benchmark/benchmark.h>

#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"
#include "core/documento/cldGElto.h"
#include "mainwin/ventanas/frmVondText.h"

namespace {

// Every fourth element (i % 4 == 3) is a "TX" text at a point, labelled "R" plus its index, with
// width 10. The rest are three-point "281" lines. All lie on a grid 300 wide with 7 m steps, and
// the document is saved at the end of construction.
class Cien : public DocumentoBanco {
public:
    Cien() : DocumentoBanco("bench_principal_info_") {
        RegCodigo r;
        r.Nombre = "281";
        r.Tipo = 201;
        r.Banderas = 0x1000;
        dat.AñadeCodigo(r);
        r.Nombre = "TX";
        r.Tipo = 301;
        dat.AñadeCodigo(r);
        cldGElto e;
        for (int i = 0; i < 100000; ++i) {
            const double x = 400000 + (i % 300) * 7.0, y = 4500000 + (i / 300) * 7.0;
            e.Borra();
            if (i % 4 == 3) {
                e.Codigo("TX");
                e.Tipo(301);
                e.X0 = x;
                e.Y0 = y;
                e.Rotulo("R" + std::to_string(i));
                e.Ancho(10);
            } else {
                e.Codigo("281");
                e.Tipo(201);
                e.AñadePunto(x, y, 0);
                e.AñadePunto(x + 5, y + 3, 0);
                e.AñadePunto(x + 6, y - 2, 0);
            }
            dat.AñadeElto(e);
        }
        dat.GuardaSiModificado(true, false);
    }
};

// Function-local static, built on the first call and shared by both benchmarks. Each benchmark
// calls it before its timed loop, so building and saving the document are not timed.
Cien& Documento() {
    static Cien c;
    return c;
}

void BM_VerificaSolo(benchmark::State& estado) {
    clDat& d = Documento().dat;
    // DoNotOptimize keeps Verifica's result from being discarded.
    for (auto _ : estado) benchmark::DoNotOptimize(d.Verifica());
    estado.SetLabel(std::to_string(d.NumeroElementos()) + " elementos");
}
BENCHMARK(BM_VerificaSolo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InformacionDetallada(benchmark::State& estado) {
    clDat& d = Documento().dat;
    frmVondText texto;
    texto.show();
    for (auto _ : estado) {
        // Each iteration replaces the window's text, so the text does not grow from turn to turn.
        // Only the report from this iteration is appended after it.
        texto.Texto(d.Info() + "\r\n");
        std::string fuente = "Courier New";
        std::int16_t tamaño = 9;
        bool negrita = false;
        // CambiaFont takes non-const variables, so fresh locals are made in each iteration.
        texto.CambiaFont(fuente, tamaño, negrita);
        texto.InformeTexto().AñadeLinea(d.Verifica());
        // Pending Qt events are processed inside the iteration, so any work they trigger is timed
        // too.
        QCoreApplication::processEvents();
    }
    // The label reports the length of the text in the window after the last iteration.
    estado.SetLabel(std::to_string(texto.Texto().size()) + " caracteres");
}
BENCHMARK(BM_InformacionDetallada)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
