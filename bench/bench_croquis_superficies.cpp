// The centroid load of a parcel of 20 floors of 2 000 local centroids each,
// beside opening the same floor files read-only and walking their elements
// with LeeElto alone, turn by turn in the same run (carga/recorrido, its goal
// in bench/metas).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/clSpf.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

namespace fs = std::filesystem;

constexpr int Plantas = 20;
constexpr int Lado = 50;  // 50 x 40 locals a floor
constexpr int Filas = 40;
constexpr int Turnos = 9;
// Floor files are named this reference plus the two-digit floor code, as in
// "1234567VK4713S01.slv".
const std::string Referencia = "1234567VK4713S";

struct SistemaBanco : Sistema {
    // The program folder comes from the QUIMBREL_BIN macro. Espera returns at once, so no wait
    // adds to the timings.
    std::string CarpetaPrograma() const override { return QUIMBREL_BIN; }
    void Espera(double) override {}
};

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Codigo(int i) {
    char c[3];
    // Floor codes run from i + 1, so i = 0 gives "01" and i = 19 gives "20". The buffer c[3] holds
    // two digits and the terminator.
    std::snprintf(c, sizeof c, "%02d", i + 1);
    return c;
}

// The parcel's folder: floor 01 drawn and calculated, the others its copies.
struct Carpeta {
    fs::path ruta = fs::temp_directory_path() / ("banco_superficies_" + std::to_string(::getpid()));
    std::string carpeta = ruta.string() + "/";
    clMath gm;
    DescParcela d;

    Carpeta() {
        defCroquis::CargaTablasCroquis();
        fs::create_directories(ruta);
        d.Normas = 15;
        d.RefCatastral = Referencia;
        d.Firma = "Selvatro";
        d.ArchivoParcela = carpeta + "parcela.par";
        d.CarpetaParcela = carpeta;
        clParcela p;
        p.Inicio(d, &gm, false);
        for (int i = 0; i < Plantas; ++i) {
            std::unique_ptr<clDat> doc;
            // A non-empty result from CrearPlanta ends the constructor and leaves later floors
            // missing. The walk then reads fewer than 80 000 elements, and the turn fails.
            if (!p.CrearPlanta(Codigo(i), "PISO", 1, doc).empty()) return;
            // Only floor 01 is drawn. Every other floor is first saved empty, then overwritten by
            // a copy of floor 01's file, so all 20 hold the same 4 000 elements.
            if (i == 0) Dibuja(*doc);
            doc->MarcaModificado();
            doc->GuardaSiModificado(false, false);
            // The document is destroyed before the copy overwrites its file. The overwrite flag is
            // needed because CrearPlanta has already saved that floor.
            doc.reset();
            if (i > 0)
                fs::copy_file(carpeta + Referencia + "01.slv", carpeta + Referencia + Codigo(i) + ".slv",
                              fs::copy_options::overwrite_existing);
        }
        p.GuardarSiModificado(false, false);
    }
    ~Carpeta() {
        std::error_code ec;
        // The root gets full owner rights and each entry gets owner write, so remove_all can
        // delete files left read-only.
        fs::permissions(ruta, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::recursive_directory_iterator(ruta, ec))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(ruta, ec);
    }

    static void Dibuja(clDat& doc) {
        for (int i = 0; i < Lado; ++i)
            for (int j = 0; j < Filas; ++j) {
                const double x = i * 12.0, y = j * 12.0;
                cldGElto l;
                l.Codigo("LI");
                l.Tipo(201);
                // Five points close each 10 x 10 square back on its start.
                for (const auto& [px, py] : {std::pair{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}})
                    l.AñadePunto(px, py, 0);
                doc.AñadeElto(l);
                cldGElto c;
                c.Codigo("CI");
                c.Tipo(303);
                c.Centroide(1415);
                c.X0 = x + 5;
                c.Y0 = y + 5;
                c.Rotulo("V");
                // Each local carries its row as Puerta and "B." plus its column as AtrTextual. For
                // example, i = 3, j = 7 gives Puerta "7" and "B.3".
                c.Puerta = std::to_string(j);
                c.Escalera = "A";
                c.AtrTextual = "B." + std::to_string(i);
                doc.AñadeElto(c);
            }
        doc.IniciaSuperficies();
        clSpf s;
        // The engine is sized at six times the element count, which is 4 000 x 6 = 24 000 here.
        s.Inicializar(25, doc.NumeroElementos() * 6, 1000, -100, -100, nullptr);
        for (bool hay = doc.PrimerElto(); hay; hay = doc.SiguienteElto()) s.AnadirElemento(doc.LeeElto());
        // If Calcular fails, the floor keeps no surfaces and the method returns before saving or
        // assigning them.
        if (!s.Calcular()) return;
        s.GuardarSPF(doc);
        doc.FechaSuperficies();
        double total = 0;
        // Surfaces are assigned to the centroids, and `total` receives the output but is not read
        // afterwards.
        doc.AsignaSuperficiesCroquis(true, true, false, 2, 25, total);
    }
};

void BM_CargaCentroidesFrenteARecorrido(benchmark::State& estado) {
    SistemaBanco s;
    InstalaSistema(&s);
    {
        const Carpeta c;
        std::vector<double> carga, recorrido;
        for (auto _ : estado) {
            clParcela p;
            DescParcela d = c.d;
            // The parcel opens for reading only, so no turn changes the files the next one reads.
            d.SoloConsulta = true;
            clMath gm;
            p.Inicio(d, &gm, false);
            auto t0 = std::chrono::steady_clock::now();
            std::int64_t n = 0;
            for (int i = 0; i < Plantas; ++i) {
                std::unique_ptr<clDat> doc;
                // In each turn the plain walk runs before the centroid load. A floor that fails to
                // open ends the walk early and leaves `n` short.
                if (!p.AbreArchivoPlanta(Referencia + Codigo(i) + ".slv", false, doc).empty()) break;
                for (bool hay = doc->PrimerElto(); hay; hay = doc->SiguienteElto()) {
                    benchmark::DoNotOptimize(&doc->LeeElto());
                    ++n;
                }
            }
            const double b = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            t0 = std::chrono::steady_clock::now();
            const std::string log = p.CargaCentroides();
            const double a = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (log.find("ERR") != std::string::npos ||
                log.find("Cargados " + std::to_string(Lado * Filas) + " centroides.") == std::string::npos) {
                estado.SkipWithError(("la carga no fue completa: " + log.substr(0, 400)).c_str());
                break;
            }
            // Each local adds one line and one centroid, so the walk must read 2 x 2 000 x 20 = 80
            // 000 elements.
            if (n != 2LL * Lado * Filas * Plantas) {
                estado.SkipWithError("el recorrido no leyó todos los elementos");
                break;
            }
            carga.push_back(a);
            recorrido.push_back(b);
            // The framework times only the centroid load. The walk appears only in the
            // recorrido_ms and carga/recorrido counters.
            estado.SetIterationTime(a);
        }
        if (!carga.empty()) {
            estado.counters["carga_ms"] = Mediana(carga) * 1e3;
            estado.counters["recorrido_ms"] = Mediana(recorrido) * 1e3;
            estado.counters["carga/recorrido"] = Mediana(carga) / Mediana(recorrido);
        }
    }
    InstalaSistema(nullptr);
}
BENCHMARK(BM_CargaCentroidesFrenteARecorrido)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
