// The whole chain from the origin document to the stored surfaces: the
// topology run into a new destination file (copy, lines read, union,
// topology, arcs added, saved), the destination opened and the area run on
// it (surfaces stored, saved), on the jittered grid of 20 m parcels with one
// centroid each: 60 x 60 (about 29 000 segments) and 316 x 316. Beside it,
// GEOS's snap-rounded union at 0.05 and its polygonizer on the same
// segments. The chain runs twice: with the system's waits stubbed out (the
// engines alone) and with the program's own pauses after a save, a lock, an
// unlock and a copy, at their default setting, which must stay close to the
// engines alone (its goal in bench/metas). Each run checks its result: every
// parcel a labelled face, no polygon without label.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "analysis/CalculoSuperficies.h"
#include "analysis/CalculoTopologico.h"
#include "bench/MallaBanco.h"
#include "bench/MontonBanco.h"

namespace {

struct SistemaSinEsperas : Sistema {
    void Espera(double) override {}
};

MallaBanco& Origen(int n) {
    static std::map<int, std::unique_ptr<MallaBanco>> hechos;
    auto& m = hechos[n];
    if (!m) m = std::make_unique<MallaBanco>(n, "bench_tpcadena_");
    return *m;
}

std::map<int, double> g_cadena, g_conPausas, g_geos;

// Labelled faces (centroids that received a polygon) and polygons without
// a label in the stored calculation of level 1.
void Cuenta(clDat& d, std::int64_t& etiquetadas, std::int32_t& sinEtiqueta) {
    etiquetadas = 0;
    cldGElto e;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        e.CopiaDesde(d.LeeElto());
        if (e.Tipo() == 303 && (e.SpEstado() == 2 || e.SpEstado() == 4)) ++etiquetadas;
    }
    std::vector<PuntoXY> puntos;
    d.InformePoligonosSinEtiqueta(1, sinEtiqueta, puntos);
}

void BM_CadenaHastaSuperficies(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const bool pausas = estado.range(1) != 0;
    SistemaSinEsperas sinEsperas;
    InstalaSistema(pausas ? nullptr : &sinEsperas);
    MallaBanco& origen = Origen(n);
    clMath geo;
    const std::string ruta = origen.dat.NombreArchivo() + ".destino.slv";
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<clDat> destino;
        std::string mensaje;
        bool error = false;
        if (!CreaDestino(origen.dat, ruta, origen.dat.TextoTitulo(), "", &geo, destino, mensaje, error)) {
            estado.SkipWithError(mensaje.c_str());
            break;
        }
        PanelCalculo panel;
        const OpcionesTopologia op = OpcionesMalla();
        const auto r = CalculoTopologico(origen.dat, destino, op, panel, n * n * 10);
        if (r.Fin != FinTopologia::Calculado) {
            estado.SkipWithError("topología sin calcular");
            break;
        }
        // The destination, opened as the main window opens it, gets its areas.
        clDat d;
        DatINI abrir;
        abrir.ArchivoGrafico = ruta;
        abrir.Firma = origen.dat.TextoTitulo();
        d.Inicio(abrir, &geo, "");
        const auto s = CalculoSuperficies(d, panel, d.NumeroElementos(), "", "Cálculo de superficies");
        (pausas ? g_conPausas : g_cadena)[n] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        estado.PauseTiming();
        std::int64_t etiquetadas = 0;
        std::int32_t sinEtiqueta = -1;
        if (s.Calculado) Cuenta(d, etiquetadas, sinEtiqueta);
        estado.counters["caras"] = static_cast<double>(etiquetadas);
        estado.counters["sin_etiqueta"] = sinEtiqueta;
        if (!s.Calculado || !s.Guardado) estado.SkipWithError("superficies sin calcular o sin guardar");
        else if (etiquetadas != static_cast<std::int64_t>(n) * n || sinEtiqueta != 0)
            estado.SkipWithError("caras etiquetadas o polígonos sin etiqueta fuera de lo esperado");
        d.DesbloqueaArchivo();
        std::filesystem::remove(ruta);
        std::filesystem::remove(r.RutaInforme);
        std::filesystem::remove(s.RutaInforme);
        estado.ResumeTiming();
    }
    InstalaSistema(nullptr);
}
BENCHMARK(BM_CadenaHastaSuperficies)
    ->ArgsProduct({{60, 316}, {0, 1}})
    ->ArgNames({"n", "pausas"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_GeosUnionYPoligonos(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const auto& anillos = Origen(n).anillos;
    GEOSContextHandle_t h = GEOS_init_r();
    MontonSinReservas();
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<GEOSGeometry*> g;
        for (const auto& a : anillos)
            for (std::size_t k = 0; k + 1 < a.size(); ++k) {
                GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, 2, 2);
                GEOSCoordSeq_setXY_r(h, cs, 0, a[k].X, a[k].Y);
                GEOSCoordSeq_setXY_r(h, cs, 1, a[k + 1].X, a[k + 1].Y);
                g.push_back(GEOSGeom_createLineString_r(h, cs));
            }
        GEOSGeometry* m =
            GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, g.data(), static_cast<unsigned>(g.size()));
        GEOSGeometry* u = GEOSUnaryUnionPrec_r(h, m, 0.05);
        GEOSGeometry *cortes = nullptr, *colgantes = nullptr, *invalidos = nullptr;
        GEOSGeometry* p = u ? GEOSPolygonize_full_r(h, u, &cortes, &colgantes, &invalidos) : nullptr;
        g_geos[n] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        estado.counters["caras"] = p ? GEOSGetNumGeometries_r(h, p) : -1;
        for (GEOSGeometry* x : {p, cortes, colgantes, invalidos, u, m})
            if (x) GEOSGeom_destroy_r(h, x);
    }
    GEOS_finish_r(h);
}
BENCHMARK(BM_GeosUnionYPoligonos)->Arg(60)->Arg(316)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [n, t] : g_cadena)
        if (g_geos.count(n) && g_geos[n] > 0)
            std::printf("%d x %d: chain %.3f s, GEOS union + polygonize %.3f s, ratio %.2f\n", n, n, t, g_geos[n],
                        t / g_geos[n]);
    int fuera = 0;
    for (const auto& [n, t] : g_conPausas)
        if (g_cadena.count(n) && g_cadena[n] > 0) {
            const double r = t / g_cadena[n];
            std::printf("%d x %d: chain with the program's pauses %.3f s, engines alone %.3f s, ratio %.2f%s\n", n, n,
                        t, g_cadena[n], r, r > 1.2 ? "  ** above 1.2" : "");
            if (r > 1.2 && n >= 316) ++fuera;
        }
    return fuera == 0 ? 0 : 1;
}
