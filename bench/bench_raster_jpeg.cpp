// The JPEG writer and the bitmap's resampling against the usual tools, timed
// in the same run on the same 4000 × 3000 RGB picture:
//  - cImage → cJpeg (SampleHDC and SaveFile, quality 85, sampling 1 × 1)
//    against `cjpeg -dct float -optimize -sample 1x1 -quality 85` on the
//    picture as a PPM (the process as a whole, reading the PPM included);
//    (propio/cjpeg, its goal in bench/metas);
//  - cImage::Resample to 1000 × 750 against `convert -filter Box -resize`.
// Each side runs by turns, and the counters give the median of each and
// the ratio. Skipped when the tool is missing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "raster/cImage.h"
#include "raster/cJpeg.h"

namespace {
constexpr int Ancho = 4000, Alto = 3000, Turnos = 5;

using Reloj = std::chrono::steady_clock;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A picture like a scanned map sheet: broad gradients, fine lines, text-like
// hard edges and a little noise.
struct Cuadro {
    cImage imagen;
    std::filesystem::path carpeta, ppm;
    Cuadro() {
        carpeta = std::filesystem::temp_directory_path() / "banco_raster_jpeg";
        std::filesystem::create_directories(carpeta);
        ppm = carpeta / "cuadro.ppm";
        imagen.Create(Ancho, Alto, 24);
        std::ofstream f(ppm, std::ios::binary);
        f << "P6\n" << Ancho << " " << Alto << "\n255\n";
        std::vector<char> fila(static_cast<std::size_t>(Ancho) * 3);
        std::uint32_t semilla = 12345;
        for (int y = 0; y < Alto; ++y) {
            std::uint8_t* dib = imagen.DIBitsPtr() + static_cast<std::ptrdiff_t>(Alto - 1 - y) * imagen.BytesPerScanLine();
            for (int x = 0; x < Ancho; ++x) {
                semilla = semilla * 1664525u + 1013904223u;
                const int ruido = static_cast<int>(semilla >> 29) - 4;
                int r = 180 + static_cast<int>(50 * std::sin(x / 300.0)) + ruido;
                int g = 170 + static_cast<int>(40 * std::cos(y / 250.0)) + ruido;
                int b = 150 + (x + y) / 100 % 40 + ruido;
                if (x % 97 < 2 || y % 113 < 2) r = g = b = 40;          // grid lines
                if ((x / 7 + y / 11) % 53 == 0) r = 200, g = 30, b = 30;  // red marks
                r = std::clamp(r, 0, 255), g = std::clamp(g, 0, 255), b = std::clamp(b, 0, 255);
                fila[3 * x] = static_cast<char>(r), fila[3 * x + 1] = static_cast<char>(g);
                fila[3 * x + 2] = static_cast<char>(b);
                dib[3 * x] = static_cast<std::uint8_t>(b), dib[3 * x + 1] = static_cast<std::uint8_t>(g);
                dib[3 * x + 2] = static_cast<std::uint8_t>(r);
            }
            f.write(fila.data(), static_cast<std::streamsize>(fila.size()));
        }
    }
    ~Cuadro() { std::filesystem::remove_all(carpeta); }
};

Cuadro& ElCuadro() {
    static Cuadro c;
    return c;
}

bool Hay(const char* programa) {
    return std::system((std::string("command -v ") + programa + " > /dev/null 2>&1").c_str()) == 0;
}

double Segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

void Compara(benchmark::State& estado, const char* programa, const std::string& orden,
             const std::function<void()>& propio, const char* nombre) {
    if (!Hay(programa)) {
        estado.SkipWithError((std::string(programa) + " no está instalado").c_str());
        return;
    }
    std::vector<double> nuestros, suyos;
    for (auto _ : estado) {
        for (int t = 0; t < Turnos; ++t) {
            auto t0 = Reloj::now();
            propio();
            nuestros.push_back(Segundos(t0));
            t0 = Reloj::now();
            if (std::system(orden.c_str()) != 0) {
                estado.SkipWithError((std::string(programa) + " falló").c_str());
                return;
            }
            suyos.push_back(Segundos(t0));
        }
        estado.SetIterationTime(Mediana(nuestros));
    }
    const double a = Mediana(nuestros), b = Mediana(suyos);
    estado.counters[std::string(nombre) + "_ms"] = a * 1e3;
    estado.counters[std::string(programa) + "_ms"] = b * 1e3;
    estado.counters[std::string(nombre) + "/" + programa] = a / b;
}
}  // namespace

static void BM_JpegFrenteACjpeg(benchmark::State& estado) {
    Cuadro& c = ElCuadro();
    const auto salida = c.carpeta / "nuestro.jpg";
    const std::string orden = "cjpeg -dct float -optimize -sample 1x1 -quality 85 -outfile '" +
                              (c.carpeta / "cjpeg.jpg").string() + "' '" + c.ppm.string() + "'";
    std::uintmax_t bytes = 0;
    Compara(
        estado, "cjpeg", orden,
        [&] {
            std::filesystem::remove(salida);
            cJpeg j;
            j.Quality(85);
            j.SetSamplingFrequencies(1, 1, 1, 1, 1, 1);
            if (j.SampleHDC(c.imagen.hDC(), Ancho, Alto, 0, 0) != 0 || j.SaveFile(salida.string()) != 0) std::abort();
            bytes = std::filesystem::file_size(salida);
        },
        "propio");
    estado.counters["bytes"] = static_cast<double>(bytes);
    if (std::filesystem::exists(c.carpeta / "cjpeg.jpg"))
        estado.counters["bytes_cjpeg"] = static_cast<double>(std::filesystem::file_size(c.carpeta / "cjpeg.jpg"));
}
BENCHMARK(BM_JpegFrenteACjpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

static void BM_ResampleFrenteAConvert(benchmark::State& estado) {
    Cuadro& c = ElCuadro();
    const std::string orden = "convert '" + c.ppm.string() + "' -filter Box -resize 1000x750! '" +
                              (c.carpeta / "convert.ppm").string() + "'";
    Compara(
        estado, "convert", orden,
        [&] {
            auto r = c.imagen.Resample(1000, 750);
            benchmark::DoNotOptimize(r->DIBitsPtr());
        },
        "resample");
}
BENCHMARK(BM_ResampleFrenteAConvert)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
