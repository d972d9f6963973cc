// Speed of the plot run (the questions, the pen's start, the plot, the
// caption line and the end of the document) of a 100 000-element document
// to a PDF file, against the document's own plot of the same settings alone,
// in the same run (ejecucion/trazado, its goal in bench/metas).
#include <benchmark/benchmark.h>

#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "core/documento/cldGElto.h"
#include "core/plumas/clPlot.h"
#include "platform/Avisos.h"
#include "platform/qt/ImpresoraQt.h"
#include "plot/EjecucionTrazado.h"

namespace {

std::string RutaPdf() { return (std::filesystem::temp_directory_path() / "banco_trazado.pdf").string(); }

// The save question answered No: only the plot.
struct AvisosNo : Avisos {
    int Mensaje(const std::string&, int, const std::string&) override { return vbNo; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return {}; }
    std::string GuardarArchivo(DialogoArchivo&) override { return {}; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};

struct Ventana : trazado::VentanaTrazado {
    void Imprimiendo(bool, const std::string&) override {}
};

// n short lines spread over 1 km, on a code printed in its colour.
struct DocumentoLineas : DocumentoBanco {
    explicit DocumentoLineas(int n) : DocumentoBanco("bench_trazado_") {
        RegCodigo c;
        c.Nombre = "LINDE";
        c.Tipo = 201;
        c.Banderas = 0x3000;
        dat.AñadeCodigo(c);
        for (int i = 0; i < n; ++i) {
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

BloqueParametrosGraf Parametros() {
    BloqueParametrosGraf par;
    par.Banderas = BloqueParametrosGraf::HojaRectangulo;
    par.RecEscala = 5000;
    par.RecXOrigen = 1000;
    par.RecYOrigen = 2000;
    par.RecAncho = 20;
    par.RecAlto = 20;
    par.Orientacion = 1;
    par.XOrigen = par.YOrigen = 5;
    par.ModoColor = 2;
    par.CoefText = par.CoefSimb = par.CoefLin = par.CoefGrosor = 1;
    return par;
}

// The whole run, as the dialog's print button starts it.
void Ejecucion(clDat& doc) {
    ImpresoraQt imp(RutaPdf());
    clPlot plot(&imp);
    BloqueParametrosGraf par = Parametros();
    Ventana v;
    trazado::EjecutarTrazado(doc, plot, par, "/", v);
}

// The document's plot of the same record alone.
void SoloTrazado(clDat& doc) {
    ImpresoraQt imp(RutaPdf());
    clPlot plot(&imp);
    plot.Inicio(1, 1, 1.0, 1.0, 0.0, 2.0);
    BloqueParametrosGraf par = Parametros();
    doc.TrazaGrafico(plot, par);
    plot.FinalDocumento();
}

void BM_ProporcionTrazado(benchmark::State& estado) {
    AvisosNo avisos;
    InstalaAvisos(&avisos);
    clDat& doc = DocumentoHecho<DocumentoLineas>(100000).dat;
    double ejecucion = 0, solo = 0;
    const auto segundos = [](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : estado) {
        ejecucion += segundos([&] { Ejecucion(doc); });
        solo += segundos([&] { SoloTrazado(doc); });
    }
    estado.counters["ejecucion/trazado"] = ejecucion / solo;
    std::filesystem::remove(RutaPdf());
    InstalaAvisos(nullptr);
}

BENCHMARK(BM_ProporcionTrazado)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
