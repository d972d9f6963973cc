// The FICC export run: ten graphic files of 100 000 elements (points, and a
// 4-point line every tenth) exported into one set, classic and MUC, in MB
// written per second, beside a plain safe write of the same bytes in the same
// 81-byte records. And 100 000 CSU look-ups over 100 000 records through the
// loader's first-match index.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/DocumentoBanco.h"
#include "core/base/ErrorSistema.h"
#include "exchange/ficc/ExportacionFICC.h"
#include "exchange/ficc/LectorCSU.h"
#include "platform/Archivos.h"

namespace {

namespace fs = std::filesystem;

constexpr int NumArchivos = 10;
constexpr int Elementos = 100000;

// Builds one graphic document of `Elementos` elements and saves it. It then copies that file
// `NumArchivos` times into the same folder, so every export reads the same ten sources.
struct Fuentes : DocumentoBanco {
    std::vector<std::string> rutas;
    fs::path carpeta;
    std::string firma;

    Fuentes() : DocumentoBanco("banco_exporta_ficc_") {
        Codigo("100101", 101, 0, 0);
        Codigo("005203", 203, 0, 0);
        cldGElto e;
        for (int i = 0; i < Elementos; ++i) {
            e.Borra();
            // Every tenth element (i = 0, 10, 20…) is a 4-point line of code 005203 and the rest
            // are points, so 100 000 elements give 10 000 lines and 90 000 points.
            if (i % 10 == 0) {
                e.Tipo(203);
                e.Codigo("005203");
                for (int k = 0; k < 4; ++k) e.AñadePunto(450000 + i * 0.5 + k, 4470000 + k, 600 + k);
            } else {
                e.Tipo(101);
                e.Codigo("100101");
                e.X0 = 450000 + i * 0.25;
                e.Y0 = 4470000 + (i % 1000) * 0.5;
                e.Ancho(5);
            }
            dat.AñadeElto(e);
        }
        // The save must come before `NombreArchivo()` is read, because the copies below are taken
        // from the file on disk.
        dat.GuardaSiModificado(false, false);
        firma = dat.TextoTitulo();
        carpeta = fs::path(dat.NombreArchivo()).parent_path();
        for (int i = 0; i < NumArchivos; ++i) {
            const fs::path r = carpeta / ("f" + std::to_string(i) + ".slv");
            fs::copy_file(dat.NombreArchivo(), r, fs::copy_options::overwrite_existing);
            // Owner write is added to each copy whatever bits `copy_file` gave it.
            fs::permissions(r, fs::perms::owner_write, fs::perm_options::add);
            rutas.push_back(r.string());
        }
    }
};

// A function-local static, so it is built once on first use and shared by all three benchmarks;
// whichever of them runs first pays for building it.
Fuentes& FuentesBanco() {
    static Fuentes f;
    return f;
}

// One full export of the ten copies into `carpeta/salida`, which every call reuses. It returns the
// summed size of the output files and throws `ErrorSistema` 75 if `Ejecutar` fails.
std::uint64_t Exporta(FormatoFICC formato) {
    Fuentes& f = FuentesBanco();
    ExportacionFICC x(formato, AmbitoFICC::Urbana);
    x.valCopyRight = f.firma;
    x.Opciones.RutaSalida = (f.carpeta / "salida").string();
    x.Opciones.Separador = SeparadorFICC::LF;
    x.ArchivoInforme = (f.carpeta / "informe.txt").string();
    for (const std::string& r : f.rutas) {
        RegListaArchivos e;
        e.FijaArchivo(r);
        e.FijaPlano("VK4712N");
        x.Lista.push_back(e);
    }
    if (!x.Ejecutar()) throw ErrorSistema(75, "La exportación no llegó al final");
    std::uint64_t bytes = 0;
    // Walks every output file kind by enum value, from P through X inclusive.
    for (int a = EscritorFICC::P; a <= EscritorFICC::X; ++a)
        bytes += fs::file_size(EscritorFICC::NombreArchivo(x.Opciones, static_cast<EscritorFICC::Archivo>(a)));
    return bytes;
}

void BM_ExportacionFICC(benchmark::State& state) {
    const FormatoFICC formato = state.range(0) ? FormatoFICC::MUC : FormatoFICC::Clasico;
    std::uint64_t bytes = 0;
    for (auto _ : state) bytes = Exporta(formato);
    // Multiplies the last run's byte count by the iterations, which holds only if every run writes
    // the same size.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.SetLabel(formato == FormatoFICC::MUC ? "MUC" : "clásico");
}
BENCHMARK(BM_ExportacionFICC)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same bytes written plainly, one 81-byte record at a time.
void BM_EscrituraPlana(benchmark::State& state) {
    Fuentes& f = FuentesBanco();
    // Static, so one untimed classic export is run on first entry only, and its size sets how much
    // the plain write writes.
    static const std::uint64_t bytes = Exporta(FormatoFICC::Clasico);
    const std::string registro = std::string(80, '7') + "\n";
    const std::string ruta = (f.carpeta / "plana.txt").string();
    for (auto _ : state) {
        std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(ruta);
        // Writes whole records while `n < bytes`, so the total rounds up to a multiple of 81; for
        // example, bytes = 100 gives 2 records, or 162 bytes.
        for (std::uint64_t n = 0; n < bytes; n += registro.size()) w->Escribe(registro.data(), registro.size());
        if (!w->Confirma()) state.SkipWithError("no se pudo escribir");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}
BENCHMARK(BM_EscrituraPlana)->Unit(benchmark::kMillisecond);

// 100 000 records, each with its own block and parcel and reference; the
// look-ups ask for every one of them in a scattered order.
void BM_BusquedasCSU(benchmark::State& state) {
    Fuentes& f = FuentesBanco();
    const std::string ruta = (f.carpeta / "referencias.csu").string();
    std::string t;
    char linea[64];
    for (int i = 0; i < 100000; ++i) {
        // Block 1 + i/99 and parcel 1 + i%99 are unique per i, because i = (block−1)·99 +
        // (parcel−1). For example, i = 7919 gives block 80 and parcel 99.
        std::snprintf(linea, sizeof linea, "22%05d%02dVK4712N%10d%4d \r\n", 1 + i / 99, 1 + i % 99, 1 + i % 99999, i % 9999);
        t += linea;
    }
    EscribeArchivoSeguro(ruta, t);
    LectorCSU l;
    l.CargarCSU(ruta);
    if (l.NumRegCSU() != 100000) state.SkipWithError("carga incompleta");
    cldGElto e;
    e.Tipo(303);
    // Type and centroid class are set once; only block and parcel change per look-up.
    e.Centroide(1140);
    std::int64_t hechas = 0;
    for (auto _ : state) {
        for (int k = 0; k < 100000; ++k) {
            // 7919 is prime and divides neither 2 nor 5, so k·7919 mod 100 000 visits every record
            // exactly once per iteration.
            const int i = static_cast<int>((k * 7919LL) % 100000);
            e.Manzana(1 + i / 99);
            e.Parcela(1 + i % 99);
            l.BuscarViaCSU(e);
            l.BuscarPlanoCSU(e);
        }
        // Counts look-ups in pairs, one via search and one plan search per k.
        hechas += 100000;
    }
    state.SetItemsProcessed(hechas);
}
BENCHMARK(BM_BusquedasCSU)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
