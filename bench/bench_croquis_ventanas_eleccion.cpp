// The parcel and floor chooser opening on a municipality folder of 30 000
// parcel folders (named in reverse order) beside the listing of those
// folders alone, turn by turn in the same run: filling the sorted list must
// not be quadratic (apertura/lista, its goal in bench/metas; it stays flat
// when the folder count grows).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QComboBox>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AvisosBanco.h"
#include "CroquisBanco.h"
#include "PrincipalBanco.h"
#include "platform/Ajustes.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"
#include "sketch/ventanas/frmCU1ParcelaPlanta.h"

namespace {

using croquis_banco::Familia;
using croquis_banco::Mediana;
using croquis_banco::Segundos;
namespace fs = std::filesystem;
constexpr int Turnos = 5;

// The folder 28079AU1 under a temporary sketch root, with n parcel folders
// each holding a ".par" (its contents are not read to list it).
struct RaizBanco {
    fs::path raiz;
    explicit RaizBanco(int n) : raiz(fs::temp_directory_path() / ("banco_eleccion_" + std::to_string(::getpid()))) {
        const fs::path mun = raiz / "28079AU1";
        fs::create_directories(mun / "Fotos");
        EscribeArchivoMunicipio((mun / "28079AU1.mun").string(), NuevoDatMUN(28, 79, "A", 15, Familia, 46368.5));
        for (int i = n - 1; i >= 0; --i) {
            char ref[20];  // room for any int
            std::snprintf(ref, sizeof ref, "%07dVK4713S", i);
            fs::create_directories(mun / "Croquis" / ref);
            std::ofstream(mun / "Croquis" / ref / (std::string(ref) + ".par")) << "x";
        }
    }
    ~RaizBanco() {
        std::error_code ec;
        fs::remove_all(raiz, ec);
    }
};

void BM_EleccionFrenteALista(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    AvisosBanco avisos;
    AjustesMemoria ajustes;
    InstalaAvisos(&avisos);
    InstalaAjustes(&ajustes);
    defCroquis::CargaTablasCroquis();
    const RaizBanco r(n);
    const std::string raiz = r.raiz.string() + "/";
    std::vector<double> apertura, lista;
    int filas = 0;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        {
            frmCU1ParcelaPlanta d;
            d.valCopyRight(Familia);
            d.valPathDatCroquis(raiz);
            d.PonContexto("0000000VK4713S", "GN", 28, 79, "A", 15, "MADRID", "MADRID", false, false);
            d.Form_Load();
            filas = d.cboParcela->count();
        }
        const double a = Segundos(t0);
        t0 = std::chrono::steady_clock::now();
        std::vector<std::string> nombres;
        const std::int32_t m = defCroquis::ListaParcelas(raiz + "28079AU1/Croquis/", nombres);
        const double b = Segundos(t0);
        if (filas != n || m != n) {
            estado.SkipWithError("no se listaron todas las parcelas");
            break;
        }
        apertura.push_back(a);
        lista.push_back(b);
        estado.SetIterationTime(a);
    }
    InstalaAjustes(nullptr);
    InstalaAvisos(nullptr);
    if (apertura.empty()) return;
    estado.counters["apertura_ms"] = Mediana(apertura) * 1e3;
    estado.counters["lista_ms"] = Mediana(lista) * 1e3;
    estado.counters["apertura/lista"] = Mediana(apertura) / Mediana(lista);
}
BENCHMARK(BM_EleccionFrenteALista)
    ->Arg(3000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Turnos);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
