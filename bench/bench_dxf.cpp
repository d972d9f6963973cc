// The DXF exchange at scale, each in the same run as its yardstick, turn by
// turn:
// - the import of 500 000 LINE entities into a new document (without the
//   save) in MB/s, beside a plain read of the same file's lines;
// - the export of 100 000 closed 5-point lines and 100 000 labels beside
//   `ogr2ogr -f DXF` writing the same lines and points from a CSV with WKT
//   that the benchmark writes (ogr2ogr/nuestro, its goal in bench/metas).
//   Skipped when ogr2ogr is missing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/DocumentoBanco.h"
#include "core/documento/cldGElto.h"
#include "exchange/dxf/EscritorDXF.h"
#include "exchange/dxf/LectorDXF.h"
#include "platform/Archivos.h"

namespace {

// Each turn writes and imports this many LINE entities, and the run fails unless the import
// reports exactly this many stored.
constexpr int Lineas = 500000;
// Each figure adds two elements, a closed line and a label, so the export must report 2 * Figuras
// written.
constexpr int Figuras = 100000;
// Both benchmarks run this many iterations, and each median below is taken over these turns.
constexpr int Turnos = 3;

// Takes the upper middle value for an even count; with the three turns it is simply the second
// fastest. The callers hand it vectors they have filled on every completed turn.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall-clock seconds on the steady clock, so a change of the system time cannot skew a turn.
double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// A document that has the codes MUROS (201) and ROT (301), so the imported lines and the exported
// lines and labels have a code to go with.
class DocumentoLineas : public DocumentoBanco {
public:
    DocumentoLineas() : DocumentoBanco("banco_dxf_") {
        Codigo("MUROS", 201, 0, 0);
        Codigo("ROT", 301, 0, 0);
    }
};

// A file of LINE entities on the layer MUROS.
std::string ArchivoLineas(const std::filesystem::path& carpeta) {
    const std::string ruta = (carpeta / "lineas.dxf").string();
    std::ofstream f(ruta, std::ios::binary);
    // Only an ENTITIES section is written, each group code and value on its own CRLF line.
    f << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < Lineas; ++i) {
        // A grid of 1000 lines per row: i = 1234 gives a start of (400351, 4500001.25) and an end
        // one unit right and half a unit up.
        const double x = 400000 + (i % 1000) * 1.5, y = 4500000 + (i / 1000) * 1.25;
        f << "  0\r\nLINE\r\n  8\r\nMUROS\r\n 10\r\n" << x << "\r\n 20\r\n" << y << "\r\n 30\r\n0.0\r\n 11\r\n"
          << x + 1 << "\r\n 21\r\n" << y + 0.5 << "\r\n 31\r\n0.0\r\n";
    }
    f << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return ruta;
}

void BM_ImportaLineasDXF(benchmark::State& estado) {
    const auto carpeta = std::filesystem::temp_directory_path() / "banco_dxf_lineas";
    std::filesystem::create_directories(carpeta);
    const std::string ruta = ArchivoLineas(carpeta);
    // Decimal megabytes, which the MB/s counters divide by the median times.
    const double mb = static_cast<double>(std::filesystem::file_size(ruta)) / 1e6;
    std::vector<double> importa, lectura;
    std::int32_t guardados = 0;
    for (auto _ : estado) {
        // A new empty document each turn, made before t0, so its construction is not timed.
        auto doc = std::make_unique<DocumentoLineas>();
        auto t0 = std::chrono::steady_clock::now();
        const ResultadoDXF r = ImportacionDXF({ruta, "", nullptr, nullptr}, doc->dat);
        const double t = Segundos(t0);
        guardados = r.Guardados;
        // The document is freed after t is taken and before the read starts, so neither time
        // includes its destruction.
        doc.reset();
        // The yardstick: every line of the file read, nothing done with it.
        t0 = std::chrono::steady_clock::now();
        std::ifstream f(ruta, std::ios::binary);
        std::size_t n = 0;
        // Summing the lengths, with DoNotOptimize below, keeps the compiler from dropping the read
        // loop.
        for (std::string l; std::getline(f, l);) n += l.size();
        benchmark::DoNotOptimize(n);
        lectura.push_back(Segundos(t0));
        importa.push_back(t);
        // Only the import is the reported time; the plain read reaches the output solely through
        // the lectura_MB/s counter.
        estado.SetIterationTime(t);
    }
    // The folder is removed before the count check, so a failed import still leaves no temporary
    // file.
    std::filesystem::remove_all(carpeta);
    if (guardados != Lineas) {
        estado.SkipWithError("no se importaron todas las líneas");
        return;
    }
    estado.counters["importa_MB/s"] = mb / Mediana(importa);
    estado.counters["lectura_MB/s"] = mb / Mediana(lectura);
    estado.counters["MB"] = mb;
}
BENCHMARK(BM_ImportaLineasDXF)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

class DocumentoFiguras : public DocumentoLineas {
public:
    // The codes come from DocumentoLineas; the one element e is reused, hence Borra before each
    // fill.
    DocumentoFiguras() {
        cldGElto e;
        for (int i = 0; i < Figuras; ++i) {
            // 300 figures per row, 10 units apart: i = 301 puts the rectangle's corner at (400010,
            // 4500010).
            const double x = 400000 + (i % 300) * 10.0, y = 4500000 + (i / 300) * 10.0;
            e.Borra();
            e.Tipo(201);
            e.Codigo("MUROS");
            // A 5 x 4 rectangle closed by repeating its first point, hence five points.
            for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {5.0, 0.0}, {5.0, 4.0}, {0.0, 4.0}, {0.0, 0.0}})
                e.AñadePunto(x + dx, y + dy, 0);
            dat.AñadeElto(e);
            e.Borra();
            e.Tipo(301);
            e.Codigo("ROT");
            e.Rotulo("Parcela " + std::to_string(i));
            // The label stands at the rectangle's centre.
            e.X0 = x + 2.5;
            e.Y0 = y + 2;
            e.Ancho(20);
            e.Alto(25);
            dat.AñadeElto(e);
        }
    }
};

void BM_ExportaDXFFrenteAOgr2ogr(benchmark::State& estado) {
    if (std::system("command -v ogr2ogr > /dev/null 2>&1") != 0) {
        estado.SkipWithError("ogr2ogr no está instalado");
        return;
    }
    // The document is built once, outside the timed turns.
    DocumentoFiguras doc;
    const auto carpeta = std::filesystem::temp_directory_path() / "banco_dxf_exporta";
    std::filesystem::create_directories(carpeta);
    // The same lines and label points as WKT.
    const std::string csv = (carpeta / "figuras.csv").string();
    {
        std::ofstream f(csv);
        // A CSV column named WKT is read by GDAL's CSV driver as the geometry; lines leave Text
        // empty.
        f << "WKT,Text\n";
        for (int i = 0; i < Figuras; ++i) {
            const double x = 400000 + (i % 300) * 10.0, y = 4500000 + (i / 300) * 10.0;
            // Twelve significant digits keep coordinates such as 4500002.5 whole, which the
            // default six would round.
            f.precision(12);
            f << "\"LINESTRING (" << x << " " << y << "," << x + 5 << " " << y << "," << x + 5 << " " << y + 4
              << "," << x << " " << y + 4 << "," << x << " " << y << ")\",\n";
            f << "\"POINT (" << x + 2.5 << " " << y + 2 << ")\",Parcela " << i << "\n";
        }
    }
    OpcionesExportacionDXF o;
    o.Archivo = (carpeta / "nuestro.dxf").string();
    o.Bloques = (carpeta / "BLOCOL.DXF").string();
    // The blocks file is written once before the turns, so its cost is in neither time.
    EscribeArchivoSeguro(o.Bloques, SeccionBloquesDXF());
    const std::string ogr = "ogr2ogr -f DXF -overwrite '" + (carpeta / "ogr.dxf").string() + "' '" + csv +
                            "' > /dev/null 2>&1";
    std::vector<double> nuestro, suyo;
    std::int32_t escritos = 0;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        escritos = EscribirDXF(doc.dat, o).Transformados;
        const double t = Segundos(t0);
        // Removed before t0 so that every turn times ogr2ogr writing a fresh file.
        std::filesystem::remove(carpeta / "ogr.dxf");
        t0 = std::chrono::steady_clock::now();
        if (std::system(ogr.c_str()) != 0) {
            estado.SkipWithError("ogr2ogr falló");
            // break rather than return, so the folder below is still removed.
            break;
        }
        suyo.push_back(Segundos(t0));
        nuestro.push_back(t);
        estado.SetIterationTime(t);
    }
    std::filesystem::remove_all(carpeta);
    // suyo is empty when ogr2ogr failed on the first turn, and then there would be no time to
    // compare.
    if (escritos != 2 * Figuras || suyo.empty()) {
        estado.SkipWithError("no se exportaron todos los elementos");
        return;
    }
    estado.counters["nuestro_ms"] = Mediana(nuestro) * 1e3;
    estado.counters["ogr2ogr_ms"] = Mediana(suyo) * 1e3;
    // Above 1 when ogr2ogr takes longer than the program's own export.
    estado.counters["ogr2ogr/nuestro"] = Mediana(suyo) / Mediana(nuestro);
}
BENCHMARK(BM_ExportaDXFFrenteAOgr2ogr)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
