// Opening and saving a large graphic file (200 000 lines, 2 000 000 points)
// beside a plain read and write of the same number of bytes in the same run.
// Each reports bytes per second; the figures that matter are the ratios of
// BM_ProporcionAbrirYLeer and BM_ProporcionGuardarYEscribir.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/Binario.h"
#include "core/documento/clDat.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

namespace {

constexpr std::int32_t NumElementos = 200000;
constexpr std::int32_t PuntosPorElemento = 10;
constexpr std::int32_t NumPuntos = NumElementos * PuntosPorElemento;

// The waits after saving and locking do not count.
class SistemaSinEsperas : public Sistema {
public:
    void Espera(double) override {}
};

struct Archivo {
    std::string carpeta;
    std::string ruta;
    std::vector<std::uint8_t> bytes;
    ~Archivo() {
        std::error_code ec;
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta, ec);
    }
};

// Writes one table of n entries (capacity n, array n + 2) with its directory entry.
template <class T, class F>
void Seccion(EscritorBinario& e, std::vector<EntradaDirectorio>& dir, std::int32_t tipo, std::int32_t ultimo,
             std::int32_t capacidad, std::int32_t tamRegistro, F&& entrada) {
    const std::size_t inicio = e.Tamaño();
    for (std::int32_t i = 0; i <= capacidad + 1; ++i) {
        T r{};
        if (i <= ultimo) entrada(i, r);
        EscribeRegistro(e, r);
    }
    dir.push_back({tipo, ultimo, capacidad, 0, capacidad + 1, tamRegistro, static_cast<std::int32_t>(e.Tamaño() - inicio), 0});
}

void SeccionTextos(EscritorBinario& e, std::vector<EntradaDirectorio>& dir, std::int32_t tipo, std::int32_t ultimo) {
    for (std::int32_t i = 0; i < 64; ++i) e.I16(0);
    dir.push_back({tipo, ultimo, 62, 0, 63, 2, 128, 0});
}

void Genera(Archivo& r) {
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "quimbrel-bench-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) std::abort();
        r.carpeta = plantilla;
        r.ruta = r.carpeta + "/grande.slv";

        EscritorBinario secciones;
        std::vector<EntradaDirectorio> dir;
        Seccion<RegCodigo>(secciones, dir, SeccionCodigos, 0, 19, 96, [](std::int32_t, RegCodigo& c) {
            c.Tipo = 201;
            c.Banderas = 0x1000;
            c.Nombre = "LINEA";
        });
        Seccion<RegCodigoUsado>(secciones, dir, SeccionCodigosUsados, 0, 44, 22, [](std::int32_t, RegCodigoUsado& u) {
            u = RegCodigoUsado{201, 0, "LINEA"};
        });
        Seccion<RegElemento>(secciones, dir, SeccionElementos, NumElementos - 1, NumElementos, 80,
                             [](std::int32_t i, RegElemento& e) {
                                 e.CodigoUsado = 0;
                                 e.Entero1 = e.Entero2 = e.Entero3 = NingunoCorto;
                                 e.Entero4 = PuntosPorElemento;
                                 e.Indice = i * PuntosPorElemento;
                                 e.TxtSuperCodigo = e.TxtAtrTextual = e.TxtAtrImagen = e.IndSuperficie = NingunoLargo;
                                 e.Id = i + 1;
                                 e.Simple1 = 9;
                                 e.Simple2 = 4.5f;
                                 e.X0 = 300000.0 + (i % 1000) * 10.0;
                                 e.Y0 = 4000000.0 + (i / 1000) * 10.0;
                             });
        Seccion<RegPunto2D>(secciones, dir, SeccionPuntos2D, NumPuntos - 1, NumPuntos, 8, [](std::int32_t i, RegPunto2D& p) {
            p.DX = static_cast<float>(i % PuntosPorElemento);
            p.DY = static_cast<float>((i % PuntosPorElemento) * 0.5);
        });
        Seccion<RegPunto3D>(secciones, dir, SeccionPuntos3D, -1, 510, 12, [](std::int32_t, RegPunto3D&) {});
        Seccion<double>(secciones, dir, SeccionNumeros, 127, 254, 8, [](std::int32_t, double&) {});
        SeccionTextos(secciones, dir, SeccionRotulos, 31);
        SeccionTextos(secciones, dir, SeccionNombres, -1);
        SeccionTextos(secciones, dir, SeccionAtributos, -1);
        SeccionTextos(secciones, dir, SeccionSuperCodigos, -1);
        Seccion<RegNivelSuperficie>(secciones, dir, SeccionNivelesSuperficie, -1, 30, 96,
                                    [](std::int32_t, RegNivelSuperficie&) {});
        Seccion<std::int32_t>(secciones, dir, SeccionListaSuperficies, -1, 254, 4, [](std::int32_t, std::int32_t&) {});
        Seccion<RegErrorSuperficie>(secciones, dir, SeccionErroresSuperficie, -1, 25, 20,
                                    [](std::int32_t, RegErrorSuperficie&) {});

        CabeceraGraf c;
        c.Version = 3;
        c.SubVersion = 1;
        c.EstiloInicial = 11;
        c.FactorEscala = 1.0;
        c.NumArchivoRef = NingunoLargo;
        c.TipoCarpetaCroquis = NingunoCorto;
        c.Firma = "Selvatro";
        c.UltimoId = NumElementos;
        c.DirUltimo = static_cast<std::int32_t>(dir.size()) - 1;
        c.DirCapacidad = 30;
        c.DirSuperior = 31;
        c.DirTamEntrada = 32;
        EscritorBinario e;
        EscribeRegistro(e, c);
        dir.resize(32);
        for (const auto& d : dir) EscribeRegistro(e, d);
        e.Datos().insert(e.Datos().end(), secciones.Datos().begin(), secciones.Datos().end());
        r.bytes = std::move(e.Datos());
        if (!EscribeArchivoSeguro(r.ruta, r.bytes)) std::abort();
    }
}

const Archivo& Generado() {
    static Archivo a;
    if (a.ruta.empty()) Genera(a);
    return a;
}

DatINI Descriptor(bool soloConsulta) {
    DatINI d;
    d.ArchivoGrafico = Generado().ruta;
    d.Firma = "Selvatro";
    d.SoloConsulta = soloConsulta ? -1 : 0;
    return d;
}

void BM_AbrirDocumento(benchmark::State& state) {
    SistemaSinEsperas s;
    InstalaSistema(&s);
    const auto& a = Generado();
    for (auto _ : state) {
        clDat doc;
        DatINI d = Descriptor(true);
        doc.Inicio(d, nullptr, "");
        benchmark::DoNotOptimize(doc.Inicializado());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.bytes.size()));
    InstalaSistema(nullptr);
}
BENCHMARK(BM_AbrirDocumento)->Unit(benchmark::kMillisecond);

// The file read again and again into the same buffer: its memory is touched
// once, so this is the read alone, without the first touch of new memory
// that every open pays.
void BM_LecturaEnElMismoBuffer(benchmark::State& state) {
    const auto& a = Generado();
    std::vector<std::uint8_t> datos;
    for (auto _ : state) {
        LeeArchivoCompleto(a.ruta, datos, Archivos::SinLimite);
        benchmark::DoNotOptimize(datos.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.bytes.size()));
}
BENCHMARK(BM_LecturaEnElMismoBuffer)->Unit(benchmark::kMillisecond);

void BM_GuardarDocumento(benchmark::State& state) {
    SistemaSinEsperas s;
    InstalaSistema(&s);
    const auto& a = Generado();
    const std::string copia = a.carpeta + "/guardado.slv";
    std::filesystem::copy_file(a.ruta, copia, std::filesystem::copy_options::overwrite_existing);
    {
        clDat doc;
        DatINI d = Descriptor(false);
        d.ArchivoGrafico = copia;
        doc.Inicio(d, nullptr, "");
        for (auto _ : state) {
            doc.MarcaModificado();
            doc.GuardaSiModificado(false, false);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.bytes.size()));
    InstalaSistema(nullptr);
}
BENCHMARK(BM_GuardarDocumento)->Unit(benchmark::kMillisecond);

void BM_EscrituraPlana(benchmark::State& state) {
    const auto& a = Generado();
    const std::string destino = a.carpeta + "/plano.bin";
    for (auto _ : state) {
        std::ofstream f(destino, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(a.bytes.data()), static_cast<std::streamsize>(a.bytes.size()));
        f.flush();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.bytes.size()));
}
BENCHMARK(BM_EscrituraPlana)->Unit(benchmark::kMillisecond);

// The same bytes through the safe replacement the document uses (temporary
// file, flush to disk, rename): the part of a save that is not the document's.
void BM_EscrituraSegura(benchmark::State& state) {
    const auto& a = Generado();
    const std::string destino = a.carpeta + "/seguro.bin";
    for (auto _ : state) EscribeArchivoSeguro(destino, a.bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(a.bytes.size()));
}
BENCHMARK(BM_EscrituraSegura)->Unit(benchmark::kMillisecond);

// The ratios the document's file work is held to (their goals in
// bench/metas), each measured in one run on alternate iterations:
// - lectura/apertura: a plain read over the open, both of the same file on
//   disk through the system's file cache, as the program reads it. The read
//   opens the file, makes a buffer of its size (cleared, as a vector is),
//   reads it whole and frees it. The open is the document's own, read-only
//   (no lock): header, directory and every section read into the tables and
//   checked, the count and extent taken, the document closed. Each side
//   allocates afresh every round, and the C library serves the later rounds
//   of each from the memory the other freed: the ratio is that of warm
//   memory (a first open in a fresh program also pays the first touch of its
//   tables' pages, as a first plain read does of its buffer), after one
//   untimed round of each;
// - escritura/guardado: a safe write of the same bytes over a save.
double Segundos(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ProporcionAbrirYLeer(benchmark::State& state) {
    SistemaSinEsperas s;
    InstalaSistema(&s);
    const auto& a = Generado();
    // One untimed round of each side first: the first round's fresh pages
    // fall to whichever side the memory freed by the file's making happens
    // to fit (hundreds of milliseconds where page faults are dear, against a
    // few for a warm round), which is neither side's own cost.
    auto abre = [&] {
        clDat doc;
        DatINI d = Descriptor(true);
        doc.Inicio(d, nullptr, "");
        benchmark::DoNotOptimize(doc.Inicializado());
    };
    auto lee = [&] {
        std::vector<std::uint8_t> datos;
        LeeArchivoCompleto(a.ruta, datos, Archivos::SinLimite);
        benchmark::DoNotOptimize(datos.data());
    };
    abre();
    lee();
    double abrir = 0, leer = 0;
    for (auto _ : state) {
        abrir += Segundos(abre);
        leer += Segundos(lee);
    }
    state.counters["lectura/apertura"] = leer / abrir;
    InstalaSistema(nullptr);
}
BENCHMARK(BM_ProporcionAbrirYLeer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ProporcionGuardarYEscribir(benchmark::State& state) {
    SistemaSinEsperas s;
    InstalaSistema(&s);
    const auto& a = Generado();
    const std::string copia = a.carpeta + "/guardado_proporcion.slv";
    const std::string destino = a.carpeta + "/seguro_proporcion.bin";
    std::filesystem::copy_file(a.ruta, copia, std::filesystem::copy_options::overwrite_existing);
    double guardar = 0, escribir = 0;
    {
        clDat doc;
        DatINI d = Descriptor(false);
        d.ArchivoGrafico = copia;
        doc.Inicio(d, nullptr, "");
        for (auto _ : state) {
            guardar += Segundos([&] {
                doc.MarcaModificado();
                doc.GuardaSiModificado(false, false);
            });
            escribir += Segundos([&] { EscribeArchivoSeguro(destino, a.bytes); });
        }
    }
    state.counters["escritura/guardado"] = escribir / guardar;
    InstalaSistema(nullptr);
}
BENCHMARK(BM_ProporcionGuardarYEscribir)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
