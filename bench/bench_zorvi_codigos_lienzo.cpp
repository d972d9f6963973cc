// The code change of 10 000 symbols in edition by the graphic window (each
// copy checked, the old one deleted, the copy added and put in edition,
// under one undo point, then the edition shown and the drawing redrawn)
// beside the same change made directly on the same shown document (copy,
// change, delete, add), in the same run, and one redraw alone (the window's
// change over the direct one, its goal in bench/metas).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AvisosBanco.h"
#include "bench/DocumentoBanco.h"
#include "bench/PrincipalBanco.h"
#include "core/documento/cldGElto.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/MotorZorvi.h"
#include "platform/qt/LienzoQt.h"

namespace {

constexpr int Elementos = 10000;

struct ControlesBanco : ControlesZorvi {
    LienzoQt lienzo{640, 480, 0};
    Lienzo& Picture() override { return lienzo; }
};

// The code chooser of the main window: it answers the other symbol code.
struct Elector : OyenteZorvi {
    void CambiarEdCodigo(std::string& c) override { c = c == "SIMA" ? "SIMB" : "SIMA"; }
};

struct Simbolos : DocumentoBanco {
    Simbolos() : DocumentoBanco("bench_codigos_", 1000) {
        for (const char* nombre : {"SIMA", "SIMB"}) {
            RegCodigo c;
            c.Nombre = nombre;
            c.Tipo = 101;
            c.Banderas = 0x1000;
            dat.AñadeCodigo(c);
        }
        for (int i = 0; i < Elementos; ++i) {
            cldGElto e;
            e.Codigo("SIMA");
            e.Tipo(101);
            e.X0 = (i % 100) * 5.0;
            e.Y0 = (i / 100) * 5.0;
            e.Ancho(10);
            dat.IrAElto(dat.AñadeElto(e));
            dat.SeleccionaElto();
        }
        dat.IniciaDeshacer();
    }
};

// The document shown in a graphic window with the drawing mode on: drawn once,
// so that it carries the indices a shown document keeps up to date.
struct Ventana {
    AvisosBanco avisos;
    Simbolos doc;
    ControlesBanco controles;
    Elector elector;
    MotorZorvi v{controles};
    EdicionZorvi ed{v};
    Ventana() {
        InstalaAvisos(&avisos);
        v.FijaEjecutores(&ed);
        v.FijaOyente(&elector);
        v.Form_Load();
        v.valPermanecer(true);
        v.Inicio(&doc.dat, nullptr, nullptr, "/");
        v.valModoVisualizar(false);
        v.Refresh();
    }
    ~Ventana() { InstalaAvisos(nullptr); }
};

// Each pass on a fresh document: a change leaves 10 000 dead records behind
// that the following redraws would walk again.
void BM_CambioCodigoVentana(benchmark::State& estado) {
    std::unique_ptr<Ventana> w;
    for (auto _ : estado) {
        estado.PauseTiming();
        w.reset();
        w = std::make_unique<Ventana>();
        estado.ResumeTiming();
        w->ed.EXModificarCodigo();
    }
    estado.counters["en_edicion"] = w->doc.dat.NumeroSeleccionados();
    w.reset();
}
BENCHMARK(BM_CambioCodigoVentana)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CambioCodigoDirecto(benchmark::State& estado) {
    std::unique_ptr<Ventana> w;
    std::vector<std::int32_t> ids;
    for (auto _ : estado) {
        estado.PauseTiming();
        w.reset();
        w = std::make_unique<Ventana>();
        clDat& d = w->doc.dat;
        ids.clear();
        for (bool h = d.PrimerMarcado(); h; h = d.SiguienteMarcado()) ids.push_back(d.IdElto());
        estado.ResumeTiming();
        d.PuntoDeshacer();
        cldGElto e;
        for (auto& id : ids) {
            d.IrAElto(id);
            e.CopiaDesde(d.LeeElto());
            e.CambiarCodigo("SIMB", 101, 0, "", false);
            d.BorraElto();
            id = d.AñadeElto(e);
        }
    }
    w.reset();
}
BENCHMARK(BM_CambioCodigoDirecto)->Unit(benchmark::kMillisecond)->Iterations(5);

// One redraw of the 10 000 symbols, which the window's change ends with.
void BM_Redibujo(benchmark::State& estado) {
    Ventana w;
    for (auto _ : estado) w.v.Refresh();
}
BENCHMARK(BM_Redibujo)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
