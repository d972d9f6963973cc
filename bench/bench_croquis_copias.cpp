// The General floor's and the significant floors' runs beside what they are
// built on, turn by turn in the same run:
// - the copy of a GN floor of 50 000 lines into a map of 500 000 elements
//   beside re-coding and adding the same elements by hand
//   (copia/altas);
// - the references of 2 000 unit centroids rebuilt from 10 floors of 2 000
//   units beside opening and walking the same floor files
//   (referencias/recorrido). Their goals in bench/metas.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CroquisBanco.h"
#include "core/documento/ArchivoNuevo.h"

namespace {

using namespace croquis_banco;

// Five turns per benchmark; the counters take the median of the five.
constexpr int Turnos = 5;

// The parcel of these runs and the position of a floor in its list.
struct ParcelaCopias : ParcelaBanco {
    ParcelaCopias() : ParcelaBanco("banco_copias_") {}
    template <class F>
    std::string Planta(const std::string& codigo, F&& llena) {
        return ParcelaBanco::Planta(codigo, "PLANTA " + codigo, llena);
    }
    // Linear search of the parcel's floor list; -1 when the code is absent.
    std::int32_t Indice(const std::string& codigo) {
        std::vector<std::string> c;
        const std::int32_t n = p.ListaPlantas(c);
        for (std::int32_t i = 0; i < n; ++i)
            if (c[static_cast<std::size_t>(i)] == codigo) return i;
        return -1;
    }
};

RegCodigo CodigoLinea(const std::string& nombre) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = 201;
    c.Banderas = 0x1000;
    c.Nivel = 1;
    return c;
}

void BM_CopiaGNFrenteAAltas(benchmark::State& estado) {
    ParcelaCopias b;
    // 250 columns by 200 rows of 0.5 m lines: k = 251 draws (1001, 1001)-(1001.5, 1001).
    const std::string gn = b.Planta("GN", [](clDat& d) {
        for (int k = 0; k < 50000; ++k) Linea(d, "LI", 1000 + k % 250, 1000 + k / 250, 1000.5 + k % 250, 1000 + k / 250);
    });
    if (gn.empty()) {
        estado.SkipWithError("no se pudo crear la planta GN");
        return;
    }
    clDat destino;
    DatINI datos = DatosNuevoArchivo((b.carpeta / "mapa.slv").string(), Familia, false, 11);
    destino.Inicio(datos, &b.gm, "");
    destino.AñadeCodigo(CodigoLinea("231"));
    // Built once outside the loop and never emptied, so each turn adds the copy's 50 000 elements
    // and the hand loop's 50 000 more, and later turns work on a bigger map.
    for (int k = 0; k < 500000; ++k) Linea(destino, "231", k % 1000, k / 1000, k % 1000 + 0.5, k / 1000);
    std::vector<double> copia, altas;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        // An empty log means the copy succeeded; any text ends the run.
        const std::string log = b.p.CopiarPlantaGN(destino, 1, 11, false);
        const double a = Segundos(t0);
        if (!log.empty()) {
            estado.SkipWithError(log.c_str());
            return;
        }
        t0 = std::chrono::steady_clock::now();
        {
            std::unique_ptr<clDat> d;
            b.p.AbreArchivoPlanta(gn, false, d);
            cldGElto e;
            // Each element is copied, its code looked up in the destination, recoded to 231 of
            // type 201 and added, all inside the hand loop's timing.
            for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto()) {
                e.CopiaDesde(d->LeeElto());
                destino.BuscaCodigo("231");
                e.CambiarCodigo("231", 201, 0, "", false);
                destino.AñadeElto(e);
            }
        }
        const double c = Segundos(t0);
        copia.push_back(a);
        altas.push_back(c);
        // With manual time only the copy is reported as the iteration time; the hand loop shows
        // only in the counters.
        estado.SetIterationTime(a);
    }
    estado.counters["copia_ms"] = Mediana(copia) * 1e3;
    estado.counters["altas_ms"] = Mediana(altas) * 1e3;
    // Ratio of medians: below 1 means the copy beats adding by hand.
    estado.counters["copia/altas"] = Mediana(copia) / Mediana(altas);
}
BENCHMARK(BM_CopiaGNFrenteAAltas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

void BM_ReferenciasFrenteARecorrido(benchmark::State& estado) {
    ParcelaCopias b;
    std::vector<std::string> archivos;
    for (int k = 1; k <= 10; ++k) {
        // Codes "01" to "10", zero-padded below 10.
        const std::string codigo = (k < 10 ? "0" : "") + std::to_string(k);
        // 2 000 rooms of 3 m (50 x 40), a unit in each.
        archivos.push_back(b.Planta(codigo, [](clDat& d) { Locales(d, 50, 40); }));
        // Needs the floor already in the list, so it comes after the floor is made.
        b.p.CalculaSpfPlanta(b.Indice(codigo), false, false, 2, true);
    }
    std::unique_ptr<clDat> destino;
    b.Planta("GN", [](clDat& d) {
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 40; ++j) Centroide(d, "CI", 1000 + (i + 0.3) * 3, 1000 + (j + 0.6) * 3, "?");
    });
    // Opened once, outside the loop, so every turn rebuilds the references on the same document.
    b.p.AbreArchivoPlanta(b.p.LeePlanta().ArchivoSLV, true, destino);
    std::vector<double> referencias, recorrido;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        const std::string log = b.p.ReferenciasPlantasSignificativas(*destino);
        const double a = Segundos(t0);
        // Only a log containing "ERR" stops the run; other log text is accepted.
        if (log.find("ERR") != std::string::npos) {
            estado.SkipWithError(log.c_str());
            return;
        }
        t0 = std::chrono::steady_clock::now();
        double suma = 0;
        for (const std::string& f : archivos) {
            std::unique_ptr<clDat> d;
            b.p.AbreArchivoPlanta(f, false, d);
            cldGElto e;
            for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto()) {
                e.CopiaDesde(d->LeeElto());
                suma += e.X0;
            }
        }
        // Keeps the walk and its reads from being optimised away.
        benchmark::DoNotOptimize(suma);
        const double c = Segundos(t0);
        referencias.push_back(a);
        recorrido.push_back(c);
        estado.SetIterationTime(a);
    }
    estado.counters["referencias_ms"] = Mediana(referencias) * 1e3;
    estado.counters["recorrido_ms"] = Mediana(recorrido) * 1e3;
    // Ratio of medians: below 1 means rebuilding the references costs less than walking the ten
    // floor files.
    estado.counters["referencias/recorrido"] = Mediana(referencias) / Mediana(recorrido);
}
BENCHMARK(BM_ReferenciasFrenteARecorrido)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
