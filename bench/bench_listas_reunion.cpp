// The merge of ten graphic files of 20 000 elements each (2D lines, 3D lines
// with a coincident code, MUC centroids with distinct references) into an
// empty document, beside opening the same files, walking their elements and
// adding them one by one, in the same run. Counters:
//   reunion/base    the merge beside the base
//   corte/reunion   an interior cut beside no cut
//   grande/pequeño  ten times the elements beside the small set
// and the adding of 100 000 MUC centroids with distinct references
// (segundos). Their goals in bench/metas.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "lists/ListaArchivos.h"
#include "lists/clReunion.h"
#include "platform/Sistema.h"

namespace {

// The waits after saving and locking do not count.
class SistemaSinEsperas : public Sistema {
public:
    // Returns at once, so any wait requested through the installed Sistema costs nothing in the
    // timed parts.
    void Espera(double) override {}
};

// Per-process temporary folder named with the pid. Its destructor removes everything in it and
// ignores errors.
struct Carpeta {
    std::filesystem::path ruta =
        std::filesystem::temp_directory_path() / ("banco_reunion_" + std::to_string(::getpid()));
    Carpeta() { std::filesystem::create_directories(ruta); }
    ~Carpeta() {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

// Every code made here gets Banderas 0x1000. Estilo defaults to 0 and is set only for PMUC.
RegCodigo Codigo(const char* nombre, std::int16_t tipo, std::int16_t estilo = 0) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Estilo = estilo;
    c.Banderas = 0x1000;
    return c;
}

// Both the source files and each empty destination get these four codes, so they share the same
// names and types. LINDE, EJE and PMUC are the codes Elemento gives its elements, and OTRO is the
// coincident code of the EJE lines.
void Codigos(clDat& d) {
    d.AñadeCodigo(Codigo("LINDE", 201));
    d.AñadeCodigo(Codigo("EJE", 203));
    d.AñadeCodigo(Codigo("OTRO", 203));
    d.AñadeCodigo(Codigo("PMUC", 303, 1540));
}

std::string Referencia(std::int32_t n) {
    char t[20];
    // Seven digits, "A", then six digits. For example, n = 3000005 gives "0000003A000005", 14
    // characters plus the terminator within the 20 of t.
    std::snprintf(t, sizeof t, "%07dA%06d", n / 1000000, n % 1000000);
    return t;
}

// The element i of file f.
void Elemento(cldGElto& e, std::int32_t f, std::int32_t i) {
    // The element is reused, so it is cleared first. The kind follows i % 3. Positions lie on a
    // grid 200 wide with 5 m steps. For example, i = 401 gives x = 300005 and y = 4000010, and 401
    // % 3 = 2 makes it a centroid.
    e.Borra();
    const double x = 300000 + (i % 200) * 5.0, y = 4000000 + (i / 200) * 5.0;
    switch (i % 3) {
        case 0:
            e.Codigo("LINDE");
            e.Tipo(201);
            for (int k = 0; k < 5; ++k) e.AñadePunto(x + k, y + (k % 2), 0);
            break;
        case 1:
            e.Codigo("EJE");
            e.Tipo(203);
            for (int k = 0; k < 5; ++k) e.AñadePunto(x + k, y - (k % 2), 10 + k);
            e.AñadeCoincidencia(1, "OTRO");
            break;
        default:
            e.Codigo("PMUC");
            e.Tipo(303);
            e.Centroide(1540);
            e.Estilo(44);
            e.Rotulo("7");
            // f * 1000000 + i gives each file and element its own reference while i stays below 1
            // 000 000.
            e.RefCat(Referencia(f * 1000000 + i));
            e.X0 = x;
            e.Y0 = y;
            break;
    }
}

// Writes `archivos` files of `elementos` elements through AbrirDestino and CerrarDestino. It adds
// each path to a list, saves the list as nombre.lag and returns that path. A failed open aborts
// the process.
std::string Lista(const Carpeta& c, const std::string& nombre, std::int32_t archivos, std::int32_t elementos) {
    ListaArchivos l;
    l.IniciaLista();
    for (std::int32_t f = 0; f < archivos; ++f) {
        const std::string ruta = (c.ruta / (nombre + std::to_string(f) + ".slv")).string();
        clReunion r;
        std::unique_ptr<clDat> d;
        if (!r.AbrirDestino(ruta, d, 1000, "Selvatro", 11)) std::abort();
        Codigos(*d);
        cldGElto e;
        for (std::int32_t i = 0; i < elementos; ++i) {
            Elemento(e, f, i);
            d->AñadeElto(e);
        }
        r.CerrarDestino(d);
        l.AmpliaLista();
        l.Registros[static_cast<std::size_t>(l.UltimoRegistro)].FijaArchivo(ruta);
    }
    const std::string ruta = (c.ruta / (nombre + ".lag")).string();
    l.Guarda(ruta);
    return ruta;
}

std::unique_ptr<clDat> Vacio(const Carpeta& c, clMath& g, const std::string& nombre) {
    const std::string ruta = (c.ruta / nombre).string();
    // Any earlier file of that name is deleted, so each destination starts empty. Callers declare
    // g before the document, so g is destroyed after it.
    std::filesystem::remove(ruta);
    DatINI d = DatosNuevoArchivo(ruta, "Selvatro", false, 11);
    auto doc = std::make_unique<clDat>();
    doc->Inicio(d, &g, "");
    Codigos(*doc);
    return doc;
}

double Segundos(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Only Reunir is timed; building the destination is not. With 20 000 elements the grid covers x
// 300000–300999 and y 4000000–4000495. The corner rectangle, x 300100–300700 and y
// 4000100–4000400, lies inside that area.
double Reune(const Carpeta& c, const std::string& lista, std::int16_t corte) {
    clMath g;
    auto destino = Vacio(c, g, "destino.slv");
    OpcionesReunion o;
    o.Escala = 1000;
    o.Corte = corte;
    o.XSO = 300100, o.YSO = 4000100, o.XNO = 300100, o.YNO = 4000400;
    o.XNE = 300700, o.YNE = 4000400, o.XSE = 300700, o.YSE = 4000100;
    clReunion r;
    return Segundos([&] { r.Reunir(lista, *destino, o, "Selvatro", ""); });
}

void BM_ReunionFrenteAAbrirRecorrerYAñadir(benchmark::State& estado) {
    SistemaSinEsperas s;
    // The inner braces destroy the folder and its lists before InstalaSistema(nullptr) runs.
    InstalaSistema(&s);
    {
        const Carpeta c;
        // Ten files of 20 000 elements against ten of 2 000, so grande/pequeño compares ten times
        // the elements.
        const std::string grande = Lista(c, "g", 10, 20000);
        const std::string pequeña = Lista(c, "p", 10, 2000);
        for (auto _ : estado) {
            // Open, walk and add, by hand.
            clMath g;
            auto destino = Vacio(c, g, "base.slv");
            ListaArchivos l;
            l.Lee(grande);
            const double base = Segundos([&] {
                cldGElto e;
                // UltimoRegistro is the last valid index, hence <=.
                for (std::int32_t i = 0; i <= l.UltimoRegistro; ++i) {
                    DatINI d;
                    std::int16_t est = 0;
                    const std::string ruta = l.Registros[static_cast<std::size_t>(i)].NombreArchivo();
                    {
                        clDat cab;
                        cab.LeeCabeceraArchivo(ruta, "Selvatro", d, est);
                    }
                    // These fields are set on the header data before Inicio opens the file with
                    // it.
                    d.SoloConsulta = -1;
                    d.Firma = "Selvatro";
                    clDat o;
                    clMath go;
                    o.Inicio(d, &go, "");
                    // The walk ends when PrimerElto or SiguienteElto returns false. Each element
                    // is copied into the reused e and added to the base document.
                    for (bool h = o.PrimerElto(); h; h = o.SiguienteElto()) {
                        e.Borra();
                        e.CopiaDesde(o.LeeElto());
                        destino->AñadeElto(e);
                    }
                }
            });
            // All three merges reuse "destino.slv", which Vacio deletes before each one.
            const double reunion = Reune(c, grande, 0);
            const double corte = Reune(c, grande, OpcionesReunion::CorteInterior);
            const double pequeño = Reune(c, pequeña, 0);
            estado.counters["base_s"] = base;
            estado.counters["reunion_s"] = reunion;
            estado.counters["reunion/base"] = reunion / base;
            estado.counters["corte/reunion"] = corte / reunion;
            estado.counters["grande/pequeño"] = reunion / pequeño;
        }
    }
    // Leaves no system installed once the benchmark ends.
    InstalaSistema(nullptr);
}
BENCHMARK(BM_ReunionFrenteAAbrirRecorrerYAñadir)->Iterations(1)->Unit(benchmark::kSecond);

// 3 * i + 2 always leaves remainder 2 modulo 3, so every element is a PMUC centroid. The last one,
// i = 99 999, gives 299 999 and the reference "0000000A299999".
void BM_CienMilCentroidesConReferencia(benchmark::State& estado) {
    SistemaSinEsperas s;
    InstalaSistema(&s);
    {
        const Carpeta c;
        for (auto _ : estado) {
            clMath g;
            auto d = Vacio(c, g, "centroides.slv");
            cldGElto e;
            // Only the adding loop is timed; creating the empty document happens before it.
            const double t = Segundos([&] {
                for (std::int32_t i = 0; i < 100000; ++i) {
                    Elemento(e, 0, 3 * i + 2);
                    d->AñadeElto(e);
                }
            });
            estado.counters["segundos"] = t;
        }
    }
    InstalaSistema(nullptr);
}
BENCHMARK(BM_CienMilCentroidesConReferencia)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
