// Speed of the code windows over a document of 2 000 codes: opening the code
// list editor (its chooser and list view filled, the sample drawn), showing
// the code chooser, and printing the whole code list to a PDF file.
#include <benchmark/benchmark.h>

#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"

#include <filesystem>

#include "codes/ImprimeCodigos.h"
#include "codes/ventanas/frmCodEd.h"
#include "codes/ventanas/frmCodNuevo.h"
#include "platform/Avisos.h"
#include "platform/qt/ImpresoraQt.h"

namespace {

// Prompts answered at once (none is expected).
class AvisosMudos : public Avisos {
public:
    // Every message answers vbOK, so a prompt raised while a window opens lets the run go on as if
    // accepted, while text input, colour choice and file dialogs all report a cancel.
    int Mensaje(const std::string&, int, const std::string&) override { return vbOK; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return ""; }
    std::string GuardarArchivo(DialogoArchivo&) override { return ""; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};

// A document with 2 000 codes of every type.
DocumentoBanco& Documento() {
    // The document is built on the first call only and shared by the three benchmarks of the
    // process; the flag keeps later calls from adding the 2 000 codes again.
    static DocumentoBanco doc("codigos");
    static bool lleno = false;
    if (!lleno) {
        const std::int16_t tipos[] = {101, 111, 201, 202, 203, 301, 302, 311, 401, 303};
        for (int i = 0; i < 2000; ++i) {
            RegCodigo r;
            // The remainder is taken before the addition, and since 7919 shares no factor with
            // 2000, i*7919 % 2000 visits 0..1999 once each: the names run from COD10000 to
            // COD11999 in a scrambled order, e.g. i = 1 gives COD11919 and i = 2 gives 15838 %
            // 2000 = 1838, so COD11838.
            r.Nombre = "COD" + std::to_string(10000 + i * 7919 % 2000);
            r.Nombre2 = r.Nombre;
            r.Descripcion = "Código de prueba " + std::to_string(i);
            // Ten types in turn, so each type gets 200 codes.
            r.Tipo = tipos[i % 10];
            r.Estilo = r.Tipo == 303 ? 1540 : 0;
            r.Banderas = 0x3F00;
            r.ColorP = 0x2040C0;
            r.Valor = 20;
            r.Grosor = 1;
            doc.dat.AñadeCodigo(r);
        }
        lleno = true;
    }
    return doc;
}

void BM_AbreEditor(benchmark::State& estado) {
    AvisosMudos avisos;
    // Uninstalled after the loop so no pointer to this stack object outlives the run.
    InstalaAvisos(&avisos);
    clDat& dat = Documento().dat;
    for (auto _ : estado) {
        auto* f = new frmCodEd;
        f->valDat(&dat);
        f->ValAnularCatastro(false);
        f->ValAnularNivel(false);
        f->Mostrar();
        f->close();
        // No event loop runs between iterations, so pending deferred deletions are delivered here,
        // inside the timed loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    InstalaAvisos(nullptr);
}

void BM_MuestraElector(benchmark::State& estado) {
    AvisosMudos avisos;
    InstalaAvisos(&avisos);
    clDat& dat = Documento().dat;
    for (auto _ : estado) {
        frmCodNuevo f;
        f.valDat(&dat);
        // COD10500 exists, since the names cover COD10000 to COD11999.
        f.valCodigo("COD10500");
        f.show();
        f.hide();
    }
    InstalaAvisos(nullptr);
}

void BM_ImprimeListaAPdf(benchmark::State& estado) {
    clDat& dat = Documento().dat;
    std::vector<std::string> nombres;
    // The names are gathered once, outside the timed loop.
    for (bool hay = dat.PrimerCodigo(); hay; hay = dat.SiguienteCodigo()) nombres.push_back(dat.NombreCodigo());
    const auto pdf = std::filesystem::temp_directory_path() / "bench_codigos.pdf";
    for (auto _ : estado) {
        // Each iteration writes the same PDF path again; the file is removed after the loop, and
        // the error code keeps a failed removal from throwing.
        ImpresoraQt imp(pdf.string());
        RegCodigo trabajo;
        benchmark::DoNotOptimize(imprime::ImprimeLista(imp, dat, nombres, {false, false, false}, "Selvatro", trabajo));
    }
    std::error_code ec;
    std::filesystem::remove(pdf, ec);
}

}  // namespace

BENCHMARK(BM_AbreEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MuestraElector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImprimeListaAPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
