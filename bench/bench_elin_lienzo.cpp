// Speed of opening a list of 100 000 linear entities into the editor (the
// file chosen, read and its rows listed) beside a plain read of the same
// file with its rows put into a list view of the same columns (the editor
// over the plain read, its goal in bench/metas). Each entry does its work
// once untimed first: the first run in a process pays for growing the heap
// (the editor's single timed pass was several times a warm one), and the
// entry that ran first would carry it alone.
#include <benchmark/benchmark.h>

#include <QTreeWidget>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/AvisosBanco.h"
#include "bench/PrincipalBanco.h"
#include "streets/ArchivoELN.h"
#include "streets/ventanas/frmElin.h"

namespace {

const std::string& Lista() {
    static const std::string ruta = [] {
        const std::string r = (std::filesystem::temp_directory_path() / "quimbrel-banco-elin.eln").string();
        TablaElin t;
        for (int i = 0; i < 100000; ++i) {
            RegElin e;
            e.Numero = i % 10 == 9 ? -1 : i + 1;
            e.Siglas = i % 3 ? "CL" : "AV";
            e.NombreVia = "Calle número " + std::to_string(i) + " de la Peña";
            e.CodigoEje = "EJE" + std::to_string(i % 50);
            t.AñadeRegistro(e);
        }
        EscribeELN(r, t);
        return r;
    }();
    return ruta;
}

struct AvisosLista : AvisosBanco {
    std::string GuardarArchivo(DialogoArchivo&) override { return Lista(); }
};

void BM_AbreEditor(benchmark::State& estado) {
    AvisosLista avisos;
    InstalaAvisos(&avisos);
    Lista();
    auto abre = [] {
        frmElin v;
        v.valSoloConsulta(false);
        v.Inicio();
        benchmark::DoNotOptimize(v.ListView->topLevelItemCount());
    };
    abre();
    for (auto _ : estado) abre();
    InstalaAvisos(nullptr);
}

// The same file read whole, its live records' fields taken as Latin-1 and
// put into a list view.
void BM_LecturaYLista(benchmark::State& estado) {
    Lista();
    for (auto _ : estado) {
        std::ifstream f(Lista(), std::ios::binary);
        std::vector<char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        QTreeWidget arbol;
        arbol.setColumnCount(4);
        arbol.setUniformRowHeights(true);
        QList<QTreeWidgetItem*> filas;
        std::int32_t ultimo = 0;
        std::memcpy(&ultimo, d.data() + 8, 4);
        for (std::int32_t i = 0; i <= ultimo; ++i) {
            const char* r = d.data() + 32 + 96 * static_cast<std::size_t>(i);
            std::int32_t n = 0;
            std::memcpy(&n, r, 4);
            if (n < 1) continue;
            filas.append(new QTreeWidgetItem({QString::number(n), QString::fromLatin1(r + 24, 6).trimmed(),
                                              QString::fromLatin1(r + 30, 56).trimmed(),
                                              QString::fromLatin1(r + 8, 16).trimmed()}));
        }
        arbol.addTopLevelItems(filas);
        benchmark::DoNotOptimize(arbol.topLevelItemCount());
    }
}

}  // namespace

BENCHMARK(BM_AbreEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LecturaYLista)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
