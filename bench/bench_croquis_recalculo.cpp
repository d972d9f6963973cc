// The recalculation of a sketch folder of 200 parcels of 3 floors each as
// its dialog runs it (each parcel checked, opened with its centroids,
// recalculated, saved, and the report file written and read back) beside
// RecalcularParcela called alone on a copy of the same parcels (each opened,
// recalculated and saved), turn by turn in the same run, the file waits at
// their default of none (dialogo/solo, its goal in bench/metas).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/PanelCalculo.h"
#include "bench/CroquisBanco.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "platform/Archivos.h"
#include "sketch/RecalculoCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

namespace fs = std::filesystem;
using croquis_banco::Familia;

constexpr int Parcelas = 200;
constexpr int Turnos = 5;
// Each parcel gets these three floors, so the setup builds 600 floor files.
const char* const CodigosPlanta[] = {"GN", "00", "01"};

std::string Referencia(int i) {
    char r[15];
    // Adding 1000000 keeps every reference at seven digits. For example, i = 5 gives
    // "1000005VK4713S" and i = 199 gives "1000199VK4713S".
    std::snprintf(r, sizeof r, "%07dVK4713S", 1000000 + i);
    return r;
}

// A floor of 4 x 5 rooms of 10 x 10 m, each with its sketch centroid.
void Dibuja(clDat& doc) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            // A spacing of 12 between 10 m rooms leaves a 2 m gap. Each room is four lines and a
            // centroid, so a floor holds 100 elements.
            const double x = 1000 + i * 12.0, y = 1000 + j * 12.0;
            croquis_banco::Linea(doc, "LI", x, y, x + 10, y);
            croquis_banco::Linea(doc, "LI", x + 10, y, x + 10, y + 10);
            croquis_banco::Linea(doc, "LI", x + 10, y + 10, x, y + 10);
            croquis_banco::Linea(doc, "LI", x, y + 10, x, y);
            // The label is "TZA" when (i + j) is a multiple of 3 and "V" otherwise. For example, i
            // = 1, j = 2 gives "TZA" and i = 0, j = 1 gives "V".
            croquis_banco::Centroide(doc, "CI", x + 5, y + 5, (i + j) % 3 ? "V" : "TZA");
        }
    // Marking the document modified makes the caller's GuardaSiModificado write the floor.
    doc.MarcaModificado();
}

// Two copies of the same sketch folder: one for the dialog's run, one for
// the parcels recalculated alone.
struct Carpetas {
    fs::path raiz = fs::temp_directory_path() / ("banco_recalculo_" + std::to_string(::getpid()));
    std::string dialogo = (raiz / "dialogo").string() + "/";
    std::string solo = (raiz / "solo").string() + "/";
    clMath gm;

    Carpetas() {
        defCroquis::CargaTablasCroquis();
        fs::create_directories(dialogo);
        for (int i = 0; i < Parcelas; ++i) {
            const std::string ref = Referencia(i);
            DescParcela d = Descriptor(dialogo, ref);
            fs::create_directories(d.CarpetaParcela);
            clParcela p;
            p.Inicio(d, &gm, false);
            for (const char* codigo : CodigosPlanta) {
                std::unique_ptr<clDat> doc;
                // Any non-empty text from CrearPlanta ends the constructor at once. Later parcels
                // stay unbuilt and `solo` is never copied, so the report check on the last parcel
                // then fails the turn.
                if (!p.CrearPlanta(codigo, "", 1, doc).empty()) return;
                Dibuja(*doc);
                doc->GuardaSiModificado(false, false);
            }
            p.GuardarSiModificado(false, false);
        }
        // The copy happens only after every parcel is saved, so both folders start from identical
        // files.
        fs::copy(dialogo, solo, fs::copy_options::recursive);
    }
    ~Carpetas() {
        std::error_code ec;
        // Owner write is restored on every entry first, since the run may leave files read-only
        // that would block their removal.
        for (const auto& e : fs::recursive_directory_iterator(raiz, ec))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(raiz, ec);
    }
    // Construction and Solo share this descriptor, so both see the same parcel folder and ".par"
    // path for a reference.
    static DescParcela Descriptor(const std::string& carpeta, const std::string& ref) {
        DescParcela d;
        d.Normas = 15;
        d.RefCatastral = ref;
        d.Firma = Familia;
        d.CarpetaParcela = carpeta + ref + "/";
        d.ArchivoParcela = d.CarpetaParcela + ref + ".par";
        return d;
    }
};

double Dialogo(const Carpetas& c, const DatMUN& mun, std::string& informe) {
    const auto t0 = std::chrono::steady_clock::now();
    RecalculoCroquis x;
    x.CopyRight = Familia;
    x.PathParcelas = c.dialogo;
    x.DatosMunicipio = mun;
    x.LeeParcelas();
    PanelCalculo panel;
    informe = x.Ejecuta(panel);
    // The clock stops before the report file is deleted, so the deletion is not measured. Deleting
    // it keeps the folder the same from turn to turn.
    const double s = croquis_banco::Segundos(t0);
    archivos().BorraArchivo(x.ArchivoInforme());
    return s;
}

double Solo(Carpetas& c, const DatMUN& mun, std::string& informe) {
    const auto t0 = std::chrono::steady_clock::now();
    informe.clear();
    for (int i = 0; i < Parcelas; ++i) {
        DescParcela d = Carpetas::Descriptor(c.solo, Referencia(i));
        clParcela p;
        p.Inicio(d, &c.gm, false);
        // The reports of all 200 parcels are concatenated so that a single search for "ERR" covers
        // them.
        informe += p.RecalcularParcela(true, true, mun.Decimales, true, true, false, false, 0, 0, 0, 0, 0, 0, 0, 0);
        p.GuardarSiModificado(false, false);
    }
    return croquis_banco::Segundos(t0);
}

void BM_RecalculoCarpetaFrenteAParcelasSolas(benchmark::State& estado) {
    croquis_banco::SistemaBanco s;
    // The system is installed before Carpetas builds any parcel. The inner block destroys Carpetas
    // before InstalaSistema(nullptr) runs.
    InstalaSistema(&s);
    {
        Carpetas c;
        const DatMUN mun = NuevoDatMUN(28, 79, "A", 15, Familia, 46368.5);
        std::vector<double> dialogo, solo;
        int turno = 0;
        for (auto _ : estado) {
            std::string a, b;
            double ta = 0, tb = 0;
            // Turns alternate which goes first.
            if (turno++ % 2) {
                tb = Solo(c, mun, b);
                ta = Dialogo(c, mun, a);
            } else {
                ta = Dialogo(c, mun, a);
                tb = Solo(c, mun, b);
            }
            // A turn fails on "ERR" in either report, or if the dialog's report lacks the heading
            // of the last parcel, "** Parcela 1000199VK4713S".
            if (a.find("ERR") != std::string::npos || b.find("ERR") != std::string::npos ||
                a.find("** Parcela " + Referencia(Parcelas - 1)) == std::string::npos) {
                estado.SkipWithError(("el recálculo no fue completo: " + a.substr(0, 600)).c_str());
                break;
            }
            dialogo.push_back(ta);
            solo.push_back(tb);
            estado.SetIterationTime(ta);
        }
        // The check guards against a first turn that failed and left no samples to take medians
        // of.
        if (!dialogo.empty()) {
            estado.counters["dialogo_ms"] = croquis_banco::Mediana(dialogo) * 1e3;
            estado.counters["solo_ms"] = croquis_banco::Mediana(solo) * 1e3;
            estado.counters["dialogo/solo"] = croquis_banco::Mediana(dialogo) / croquis_banco::Mediana(solo);
        }
    }
    InstalaSistema(nullptr);
}
BENCHMARK(BM_RecalculoCarpetaFrenteAParcelasSolas)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
