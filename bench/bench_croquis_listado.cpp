// The listing of a sketch folder of 5 000 parcels (named in reverse order,
// so that the sort has all its work) beside the opening of their 5 000
// parcel files alone, turn by turn in the same run: the sort must not
// dominate (listado/aperturas, its goal in bench/metas).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CroquisBanco.h"
#include "core/geometria/clMath.h"
#include "sketch/CarpetaCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

using namespace croquis_banco;

// The setup must list exactly this many parcels, and every one must reopen in each turn. Otherwise
// the benchmark stops with an error.
constexpr int Parcelas = 5000;
constexpr int Turnos = 5;

// The folder 28079AU1 under a temporary sketch root: its ".mun", "Fotos"
// and "Croquis" with the parcels, each with a General floor and a first one.
struct RaizBanco {
    // The process id in the name keeps runs that happen at the same time from sharing a root. The
    // destructor removes the whole tree.
    fs::path raiz = fs::temp_directory_path() / ("banco_listado_" + std::to_string(::getpid()));
    SistemaBanco sistema;
    clMath gm;
    CarpetasCroquis carpetas;
    std::vector<std::string> nombres;

    RaizBanco() {
        // The system is installed before any sketch call, and the destructor uninstalls it after
        // the tree is removed.
        InstalaSistema(&sistema);
        defCroquis::CargaTablasCroquis();
        const fs::path mun = raiz / "28079AU1";
        fs::create_directories(mun / "Fotos");
        fs::create_directories(mun / "Croquis");
        EscribeArchivoMunicipio((mun / "28079AU1.mun").string(), NuevoDatMUN(28, 79, "A", 15, Familia, 46368.5));
        // Counting down creates the folders in reverse order: 0004999VK4713S first and
        // 0000000VK4713S last. This gives the sort inside the listing all its work.
        for (int i = Parcelas - 1; i >= 0; --i) {
            char ref[15];
            // Seven digits plus "VK4713S" make 14 characters, so ref[15] holds them and the
            // terminator. Every i up to 4999 fits in seven digits.
            std::snprintf(ref, sizeof ref, "%07dVK4713S", i);
            const std::string carpeta = (mun / "Croquis" / ref).string() + "/";
            fs::create_directories(carpeta);
            DescParcela d;
            d.Normas = 15;
            d.RefCatastral = ref;
            d.Firma = Familia;
            d.CarpetaParcela = carpeta;
            d.ArchivoParcela = carpeta + ref + ".par";
            clParcela p;
            p.Inicio(d, &gm, false);
            for (const char* codigo : {"GN", "01"}) {
                DescPlanta f;
                f.Codigo = codigo;
                f.Nombre = std::string("PLANTA ") + codigo;
                p.GuardaPlanta(f);
            }
            p.GuardarSiModificado(false, false);
        }
        AsociacionCroquis a;
        a.Normas = 15, a.CodDel = 28, a.CodMun = 79, a.IdInt = "A", a.NombreMunicipio = "MADRID";
        // CompruebaCarpetasCroquis fills `carpetas` from the root and the association, and its
        // Croquis path is what gets listed next.
        CompruebaCarpetasCroquis(raiz.string() + "/", a, carpetas);
        const std::int32_t n = defCroquis::ListaParcelas(carpetas.Croquis + "/", nombres);
        // A negative count resizes the list to zero rather than converting to a huge size. The
        // size check in the benchmark then stops it with an error.
        nombres.resize(static_cast<std::size_t>(std::max(n, 0)));
    }
    ~RaizBanco() {
        std::error_code ec;
        fs::remove_all(raiz, ec);
        InstalaSistema(nullptr);
    }
};

void BM_ListadoFrenteAAperturas(benchmark::State& estado) {
    // The 5 000 parcels are built once, outside the timed loop.
    const RaizBanco r;
    if (r.nombres.size() != Parcelas) {
        estado.SkipWithError("no se listaron todas las parcelas");
        return;
    }
    clMath gm;
    std::vector<double> listado, aperturas;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        // Only the listing time `a` reaches the framework through SetIterationTime. The opening
        // time `b` feeds only the counters.
        const ListadoCroquis l = ListadoParcelasCroquis(r.carpetas, r.nombres, 15, Familia, &gm, nullptr);
        const double a = Segundos(t0);
        t0 = std::chrono::steady_clock::now();
        int abiertas = 0;
        for (const std::string& nombre : r.nombres) {
            clParcela p;
            std::string archivo;
            const std::int16_t e = AbreParcelaCroquis(r.carpetas.Croquis + "/", nombre, 15, Familia, &gm, p, archivo);
            // Return codes 1 and 2 both count as opened. Any other code leaves `abiertas` short,
            // and the turn fails.
            if (e == 1 || e == 2) ++abiertas;
        }
        const double b = Segundos(t0);
        if (l.Parcelas != Parcelas || abiertas != Parcelas) {
            estado.SkipWithError("no se abrieron todas las parcelas");
            return;
        }
        listado.push_back(a);
        aperturas.push_back(b);
        estado.SetIterationTime(a);
    }
    estado.counters["listado_ms"] = Mediana(listado) * 1e3;
    estado.counters["aperturas_ms"] = Mediana(aperturas) * 1e3;
    // The counter is a ratio of medians. For example, a 40 ms listing against 200 ms of openings
    // gives 0.2.
    estado.counters["listado/aperturas"] = Mediana(listado) / Mediana(aperturas);
}
BENCHMARK(BM_ListadoFrenteAAperturas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
