// Every walk that reads elements refills the document's work element from a
// record (LeeElto), and a caller that keeps an element copies it: both must
// stay cheap on large documents and long lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/documento/cldGElto.h"
#include "platform/Sistema.h"

namespace {

// With four kinds of element in turn, the document holds 50 000 of each.
constexpr std::int32_t EltosDocumento = 200000;

// A document of 200 000 elements of a cadastral sheet: lines of a few
// points, 3D lines with a coincidence, labels and parcel centroids.
struct HojaCatastral {
    HojaCatastral() {
        // A random suffix keeps two runs at once from sharing the folder.
        carpeta = std::filesystem::temp_directory_path() /
                  ("bench_elementos_" + std::to_string(static_cast<long long>(sistema().Aleatorio01() * 1e9)));
        std::filesystem::create_directories(carpeta);
        DatINI d;
        d.ArchivoGrafico = (carpeta / "hoja.slv").string();
        d.Firma = doc.TextoTitulo();
        d.EscalaRefArchivo = 1000;
        // geometria is declared before doc, so it is built before and destroyed after the document
        // that is given its address.
        doc.Inicio(d, &geometria, "");
        struct {
            const char* nombre;
            std::int16_t tipo, estilo;
        } codigos[] = {{"LINDE", 201, 0}, {"EJE", 203, 0}, {"TEXTO", 301, 0}, {"PARCELA", 303, 1140}};
        for (const auto& c : codigos) {
            RegCodigo r;
            r.Nombre = c.nombre;
            r.Tipo = c.tipo;
            r.Estilo = c.estilo;
            r.Banderas = 0x1000;
            doc.AñadeCodigo(r);
        }
        cldGElto e;
        for (std::int32_t i = 0; i < EltosDocumento; ++i) {
            e.Borra();
            // 500 elements per row, 20 apart: i = 1001 gives (300020, 4000040) and, as 1001 % 4 is
            // 1, a 3D EJE line.
            const double x = 300000.0 + (i % 500) * 20.0, y = 4000000.0 + (i / 500) * 20.0;
            switch (i % 4) {
            case 0:
                e.Tipo(201);
                e.Codigo("LINDE");
                for (int k = 0; k < 5; ++k) e.AñadePunto(x + k * 3.5, y + (k % 2) * 2.25, 0);
                break;
            case 1:
                e.Tipo(203);
                e.Codigo("EJE");
                // The height rises from 600 by one per point, so these lines carry distinct z
                // values.
                for (int k = 0; k < 4; ++k) e.AñadePunto(x + k * 5.0, y - k, 600 + k);
                e.AñadeCoincidencia(i, "LINDE");
                break;
            case 2:
                e.Tipo(301);
                e.Codigo("TEXTO");
                e.Rotulo("Calle " + std::to_string(i));
                e.X0 = x;
                e.Y0 = y;
                break;
            default:
                e.Tipo(303);
                e.Codigo("PARCELA");
                e.Centroide(1140);
                e.Rotulo(std::to_string(i % 300));
                e.Plano("AB" + std::to_string(1000 + i % 9000));
                e.Manzana(i / 300);
                e.Parcela(i % 300);
                e.X0 = x;
                e.Y0 = y;
                break;
            }
            doc.AñadeElto(e);
        }
    }
    // The file is unlocked before the folder is removed; the error_code keeps a failed removal
    // from throwing in a destructor.
    ~HojaCatastral() {
        doc.DesbloqueaArchivo();
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }

    std::filesystem::path carpeta;
    clMath geometria;
    clDat doc;
};

void BM_LeeEltoTodoElDocumento(benchmark::State& state) {
    // Static, so the 200 000 elements are built once on the first run and never inside a timed
    // loop.
    static HojaCatastral hoja;
    clDat& doc = hoja.doc;
    std::int64_t leidos = 0;
    for (auto _ : state) {
        for (bool hay = doc.PrimerElto(); hay; hay = doc.SiguienteElto()) {
            // Each step refills the work element from its record, the cost being measured.
            const cldGElto& e = doc.LeeElto();
            benchmark::DoNotOptimize(e.NPuntos());
            ++leidos;
        }
    }
    // leidos accumulates over all iterations, so the rate is elements per second.
    state.SetItemsProcessed(leidos);
}
BENCHMARK(BM_LeeEltoTodoElDocumento)->Unit(benchmark::kMillisecond);

void BM_CopiaDesdeLinea10000Puntos(benchmark::State& state) {
    cldGElto origen;
    origen.Tipo(203);
    origen.Codigo("EJE");
    for (int i = 0; i < 10000; ++i) origen.AñadePunto(1000.0 + i * 0.5, 2000.0 - i * 0.25, i % 17);
    origen.AñadeCoincidencia(4, "CALLE");
    // Kept outside the loop, so from the second iteration on each copy overwrites an element
    // already holding 10 000 points.
    cldGElto copia;
    for (auto _ : state) {
        copia.CopiaDesde(origen);
        benchmark::DoNotOptimize(copia.NPuntos());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CopiaDesdeLinea10000Puntos);

}  // namespace

BENCHMARK_MAIN();
