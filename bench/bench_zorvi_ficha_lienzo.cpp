// The screen sheet of a 200 000-element document printed to a PDF file,
// against the document's own plot of the same settings alone, in the same
// run: the questions, the pen's start, the frame, the family mark and the end
// of the document should cost little more. The counter "ficha/trazado"
// gives the measured multiple (its goal in bench/metas).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "bench/ControlesBanco.h"
#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include "core/documento/cldGElto.h"
#include "core/plumas/clPlot.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/FichaPantalla.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "platform/qt/ImpresoraQt.h"

namespace {

constexpr const char* Escala = "5000";

std::string RutaPdf() { return (std::filesystem::temp_directory_path() / "banco_ficha.pdf").string(); }

// The scale question answered with the same scale every time.
struct AvisosEscala : Avisos {
    int Mensaje(const std::string&, int, const std::string&) override { return vbNo; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string& r) override {
        r = Escala;
        return true;
    }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return {}; }
    std::string GuardarArchivo(DialogoArchivo&) override { return {}; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};

// 200 000 short lines spread over 1 km, on a code printed in its colour.
struct DocumentoLineas : DocumentoBanco {
    DocumentoLineas() : DocumentoBanco("bench_ficha_") {
        RegCodigo c;
        c.Nombre = "LINDE";
        c.Tipo = 201;
        c.Banderas = 0x3000;
        dat.AñadeCodigo(c);
        for (int i = 0; i < 200000; ++i) {
            cldGElto e;
            e.Tipo(201);
            e.Codigo("LINDE");
            const double x = 1000 + std::fmod(i * 7.31, 1000.0), y = 2000 + std::fmod(i * 3.17, 1000.0);
            e.AñadePunto(x, y, 0);
            e.AñadePunto(x + 4, y + 3, 0);
            dat.AñadeElto(e);
        }
    }
};

struct Ventana {
    AvisosEscala avisos;
    DocumentoLineas doc;
    ControlesBanco controles{800, 600};
    MotorZorvi v{controles};
    EdicionZorvi ed{v};
    Ventana() {
        InstalaAvisos(&avisos);
        v.FijaEjecutores(&ed);
        v.Form_Load();
        v.valPermanecer(true);
        v.Inicio(&doc.dat, nullptr, nullptr, "/");
        v.ReDibuja();
        v.valPermanecer(false);  // no repaint
    }
    ~Ventana() { InstalaAvisos(nullptr); }
};

void BM_FichaPantalla(benchmark::State& estado) {
    Ventana w;
    double ficha = 0, solo = 0;
    const auto segundos = [](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : estado) {
        ficha += segundos([&] {
            ImpresoraQt imp(RutaPdf());
            clPlot plot(&imp);
            w.v.clP = &plot;
            w.v.Imprimir();
            w.v.clP = nullptr;
        });
        solo += segundos([&] {
            ImpresoraQt imp(RutaPdf());
            clPlot plot(&imp);
            plot.Inicio(2, 1, 1.0, 1.0, 0.0, 2.0);
            MedidasFicha m = CalculaMedidasFicha(2, w.v.ScaleWidth(), w.v.ScaleHeight(), plot.XMax(), plot.YMax(),
                                                 w.v.Graf.XMax() - w.v.Graf.XMin());
            m.N = std::stod(Escala);
            BloqueParametrosGraf b = BloqueFicha(m, 2, w.v.Graf.XMin(), w.v.Graf.YMin(), w.doc.dat.EscalaRef(), false,
                                                 false, w.doc.dat.NombreArchivo());
            w.doc.dat.TrazaGrafico(plot, b);
            plot.FinalDocumento();
        });
    }
    estado.counters["ficha/trazado"] = ficha / solo;
    std::filesystem::remove(RutaPdf());
}

BENCHMARK(BM_FichaPantalla)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
