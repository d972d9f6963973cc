// The FICC reader's two hot paths. The capture-unit scan of a 200 MB tramo
// file (CR LF lines, a unit mark every 100 records, 20 000 units) beside a
// plain read of the same file in 1 MB pieces: both in MB/s, the scan's goal
// being within a small factor of the plain read. And the attribute look-up
// over 100 000 attributes through the reader's index beside the walk from the
// table's start that answers the same first match.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "exchange/ficc/LectorFICC.h"
#include "platform/Archivos.h"

namespace {

struct Tramos {
    std::string ruta;
    std::uint64_t tamaño = 0;
    ~Tramos() { std::remove(ruta.c_str()); }
};

std::string Rellena(std::string s) {
    s.resize(80, ' ');
    return s;
}

const Tramos& TramosBanco() {
    static const Tramos t = [] {
        Tramos t;
        t.ruta = (std::filesystem::temp_directory_path() / ("banco_ficc_" + std::to_string(::getpid()) + "U.t")).string();
        std::FILE* f = std::fopen(t.ruta.c_str(), "wb");
        std::string cab = Rellena("TU   016080         VILLA BANCO");
        cab.replace(68, 5, "01000");
        std::string bloque = cab + "\r\n";
        const std::string punto = Rellena("P  00010000000020000      00010100000020100      00010200000020200") + "\r\n";
        const std::uint64_t objetivo = 200ull * 1000 * 1000;
        for (int u = 0; t.tamaño < objetivo; ++u) {
            // Holds "/U" plus nine digits and the terminating NUL, 12 bytes, so 16 leaves room.
            char clave[16];
            std::snprintf(clave, sizeof clave, "/U%09d", u);
            bloque += Rellena(clave) + "\r\n";
            for (int r = 0; r < 99; ++r) bloque += punto;
            std::fwrite(bloque.data(), 1, bloque.size(), f);
            t.tamaño += bloque.size();
            bloque.clear();
        }
        std::fclose(f);
        return t;
    }();
    return t;
}

void BM_ExplorarUnidades(benchmark::State& state) {
    const Tramos& t = TramosBanco();
    for (auto _ : state) {
        const UnidadesTramos u = LectorFICC(VarianteFICC::ClasicoUrbana).ExplorarUnidades(t.ruta);
        benchmark::DoNotOptimize(u.Unidades.size());
        // A header separator type other than 2 marks the run as failed rather than timing a scan
        // that misread the header.
        if (u.Cabecera.TipoSeparador != 2) state.SkipWithError("separador");
    }
    // Bytes are counted from the written file's size, the same figure the plain read uses, so the
    // two MB/s values compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.tamaño));
}
BENCHMARK(BM_ExplorarUnidades)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LecturaPlana(benchmark::State& state) {
    const Tramos& t = TramosBanco();
    // The 1 MB buffer is allocated once, outside the timed loop.
    std::vector<std::uint8_t> pieza(1 << 20);
    for (auto _ : state) {
        std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(t.ruta);
        std::uint64_t suma = 0;
        while (l->Restante() > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(pieza.size(), l->Restante()));
            l->Lee(pieza.data(), n);
            // Touching the last byte of each piece keeps the reads from being optimized away; n is
            // at least 1 because the loop runs only while bytes remain.
            suma += pieza[n - 1];
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.tamaño));
}
BENCHMARK(BM_LecturaPlana)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int Atributos = 100000;

std::vector<AtributoFICC> TablaAtributos() {
    std::vector<AtributoFICC> v;
    // Codes cycle through 5201 to 5207 and numbers are i / 7, so each (code, number) pair is
    // unique, e.g. i = 10 gives code 5204, number 1.
    for (int i = 0; i < Atributos; ++i) v.push_back({5201 + i % 7, i / 7, "CL", "CALLE " + std::to_string(i)});
    return v;
}

void BM_BuscarAtributoIndice(benchmark::State& state) {
    clDat dat;
    CodigosDGC b(VarianteFICC::ClasicoUrbana, dat);
    for (const AtributoFICC& a : TablaAtributos()) b.AñadeAtributo(a);
    std::string tipo, texto;
    int i = 0;
    for (auto _ : state) {
        // The key is rebuilt from i exactly as the table built it, so every look-up has a match.
        benchmark::DoNotOptimize(b.BuscarAtributo(5201 + i % 7, i / 7, tipo, texto));
        // 7919 shares no factor with 100 000, so stepping by it visits all 100 000 entries in a
        // scattered order before repeating.
        i = (i + 7919) % Atributos;
    }
}
BENCHMARK(BM_BuscarAtributoIndice);

void BM_BuscarAtributoRecorrido(benchmark::State& state) {
    const std::vector<AtributoFICC> v = TablaAtributos();
    int i = 0;
    for (auto _ : state) {
        const std::int32_t codigo = 5201 + i % 7, numero = i / 7;
        const AtributoFICC* hallado = nullptr;
        // The walk stops at the first match, so its cost grows with the entry's position, about
        // half the table on average.
        for (const AtributoFICC& a : v)
            if (a.CodigoDGC == codigo && a.Numero == numero) {
                hallado = &a;
                break;
            }
        benchmark::DoNotOptimize(hallado);
        i = (i + 7919) % Atributos;
    }
}
BENCHMARK(BM_BuscarAtributoRecorrido);

}  // namespace

BENCHMARK_MAIN();
