// A million tablet records through the adjustment run (the records cut from
// what the port delivers, each read and its reading kept), against the
// record reader alone on the same records. The run should cost little more
// than the reader (its goal in bench/metas), whether the records arrive in
// port-sized pieces or in one read: the buffer is read forward, never copied
// again per record.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/AvisosBanco.h"
#include "core/geometria/clMath.h"
#include "core/vocabulario/defDat.h"
#include "mainwin/TomaPuntosMesa.h"

namespace {

constexpr int Registros = 1000000;

const std::vector<std::string>& Lista() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> r;
        r.reserve(Registros);
        char b[32];
        for (int i = 0; i < Registros; ++i) {
            // Buttons other than 0: every record is read, no point is taken.
            std::snprintf(b, sizeof b, "%05d,%05d,AR%c", i % 100000, (i * 7) % 100000, i % 2 ? '1' : '3');
            r.push_back(b);
        }
        return r;
    }();
    return v;
}

const std::string& Texto() {
    static const std::string t = [] {
        std::string s;
        for (const std::string& r : Lista()) s += r + "\r\n";
        return s;
    }();
    return t;
}

DatINI Ajuste() {
    DatINI d;
    d.NumPuntosMesa = 7;
    return d;
}

void Lector(benchmark::State& st) {
    double suma = 0;
    for (auto _ : st) {
        for (const std::string& r : Lista()) {
            double x = 0, y = 0;
            std::int32_t boton = -1;
            if (defDat::LeeRegistroMesa(2, r, x, y, boton)) suma += x;
        }
    }
    benchmark::DoNotOptimize(suma);
}

void Toma(benchmark::State& st, std::size_t pieza) {
    AvisosBanco avisos;
    Avisos* previo = &::avisos();
    InstalaAvisos(&avisos);
    clMath gm;
    std::string ultimo;
    for (auto _ : st) {
        TomaPuntosMesa t;
        t.PonerAjuste(Ajuste());
        t.Modelo(2);
        const std::string& s = Texto();
        for (std::size_t i = 0; i < s.size(); i += pieza) t.Recibe(std::string_view(s).substr(i, pieza), gm);
        ultimo = t.TextoCoord();
        if (t.PuntoActual() != 1) st.SkipWithError("se tomó un punto");
    }
    InstalaAvisos(previo);
    if (ultimo.empty() || ultimo == "--") st.SkipWithError("el último registro no se leyó");
}

void TomaEnTrozos(benchmark::State& st) { Toma(st, 4096); }
void TomaDeUnaVez(benchmark::State& st) { Toma(st, Texto().size()); }

}  // namespace

BENCHMARK(Lector)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TomaEnTrozos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TomaDeUnaVez)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
