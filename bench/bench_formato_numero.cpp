// FormatoNumero writes every field of every report and exchange file; it is
// measured against snprintf("%.3f") and std::to_chars on the same values.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/defGeneral.h"

namespace {

// Coordinates and lengths of the size the files hold.
std::vector<double> Valores() {
    std::vector<double> v;
    for (int i = 0; i < 1024; ++i) {
        const double x = 200000.0 + (i * 7919.12345) - (i % 5) * 1234.567;
        v.push_back(i % 9 == 0 ? -x / 1000.0 : x);
    }
    return v;
}

// Formats every value in turn with f (value -> std::string).
template <class F>
void Mide(benchmark::State& state, F f) {
    const auto v = Valores();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string t = f(v[i++ & 1023]);
        benchmark::DoNotOptimize(t);
    }
}

void BM_FormatoNumero(benchmark::State& state) {
    Mide(state, [](double x) { return defGeneral::FormatoNumero(x, 1, 3); });
}
BENCHMARK(BM_FormatoNumero);

void BM_Snprintf(benchmark::State& state) {
    Mide(state, [](double x) {
        char buf[64];
        const int n = std::snprintf(buf, sizeof buf, "%.3f", x);
        return std::string(buf, static_cast<std::size_t>(n));
    });
}
BENCHMARK(BM_Snprintf);

void BM_ToChars(benchmark::State& state) {
    Mide(state, [](double x) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 3);
        return std::string(buf, r.ptr);
    });
}
BENCHMARK(BM_ToChars);

}  // namespace

BENCHMARK_MAIN();
