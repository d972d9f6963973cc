// The inheritance check with its boundaries report and file, on urban blocks
// of ten parcels in a row, three subparcels in each parcel: 200 blocks (2 000
// parcels, 6 000 subparcels) and 2 000 blocks (20 000 parcels, 60 000
// subparcels). The enclosures are stored by the area run beforehand. Ten
// times the data should cost about ten times the time (its goal in
// bench/metas).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "analysis/CalculoHerencia.h"
#include "analysis/CalculoSuperficies.h"
#include "bench/DocumentoBanco.h"
#include "core/documento/cldGElto.h"

namespace {

// Builds the document under test: each block is a 100 x 10 strip cut into ten 10 x 10 parcels,
// bounded by lines and labelled by block, parcel and subparcel centroids.
class Manzanas : public DocumentoBanco {
public:
    explicit Manzanas(int bloques) : DocumentoBanco("bench_herencia_") {
        Codigo("L2", 201, 0, 2);
        Codigo("L1", 201, 0, 1);
        Codigo("MZN", 303, 1150, 2);
        Codigo("PAR", 303, 1140, 1);
        Codigo("SPR", 303, 1130, 0);
        const int k = 10;
        for (int b = 0; b < bloques; ++b) {
            // Fifty blocks to a row, 110 units apart in x (100 of block, 10 of gap), with rows 20
            // apart in y; block 51 starts at (400110, 4500020), and 2 000 blocks fill 40 rows.
            const double x0 = 400000 + (b % 50) * 110.0, y0 = 4500000 + (b / 50) * 20.0;
            for (int i = 0; i < k; ++i) {
                // The outer edge is laid in pieces of 10, so each parcel corner is a vertex; the
                // bottom runs left to right and the top right to left, and the two end sides below
                // close it into one counterclockwise loop.
                Linea("L2", {{x0 + 10 * i, y0}, {x0 + 10 * (i + 1), y0}});
                Linea("L2", {{x0 + 10 * (i + 1), y0 + 10}, {x0 + 10 * i, y0 + 10}});
            }
            Linea("L2", {{x0, y0 + 10}, {x0, y0}});
            Linea("L2", {{x0 + 10 * k, y0}, {x0 + 10 * k, y0 + 10}});
            // The nine inner dividers split the strip into parcels.
            for (int i = 1; i < k; ++i) Linea("L1", {{x0 + 10 * i, y0}, {x0 + 10 * i, y0 + 10}});
            const int manzana = b + 1;
            Centroide("MZN", 1150, x0 + 1, y0 + 1, manzana, 0, "M");
            for (int p = 1; p <= k; ++p) {
                const double x = x0 + 10 * (p - 1);
                // The parcel centroid sits at its square's centre; the subparcel centroids sit at
                // x + 2, x + 5 and x + 8, and the third gets p % k + 1, so parcel 10's third goes
                // to parcel 1.
                Centroide("PAR", 1140, x + 5, y0 + 5, manzana, p, "P");
                // One subparcel of three carries another parcel's number.
                for (int s = 0; s < 3; ++s)
                    Centroide("SPR", 1130, x + 2 + 3 * s, y0 + 2, manzana, s == 2 ? p % k + 1 : p, std::string(1, 'a' + s));
            }
        }
        PanelCalculo panel;
        // The area run happens once here, outside the timed loop; only its report file is removed.
        const auto r = CalculoSuperficies(dat, panel, 0, "", "Cálculo de superficies");
        std::filesystem::remove(r.RutaInforme);
    }

private:
    void Linea(const std::string& codigo, std::initializer_list<std::pair<double, double>> puntos) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(201);
        for (const auto& [x, y] : puntos) e.AñadePunto(x, y, 0);
        dat.AñadeElto(e);
    }
    void Centroide(const std::string& codigo, std::int16_t kind, double x, double y, std::int32_t manzana,
                   std::int32_t parcela, const std::string& rotulo) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(303);
        e.Centroide(kind);
        e.X0 = x;
        e.Y0 = y;
        e.Rotulo(rotulo);
        e.Manzana(manzana);
        // A parcel of zero is left unset, as for the block centroid.
        if (parcela) e.Parcela(parcela);
        e.Plano("AB1234C");
        dat.AñadeElto(e);
    }
};

void BM_CalculoHerencia(benchmark::State& estado) {
    Manzanas& m = DocumentoHecho<Manzanas>(static_cast<int>(estado.range(0)));
    clMath g;
    PanelCalculo panel;
    const std::string csl = (std::filesystem::temp_directory_path() / "bench_herencia.csl").string();
    for (auto _ : estado) {
        const auto r = CalculoHerencia(m.dat, g, panel, {true, csl}, "", "Cálculo de errores de herencia");
        // Marks the run as failed if the check did not finish or the boundaries file was not
        // written.
        if (!r.Calculado || !r.LinderosEscritos) estado.SkipWithError("el cálculo no terminó");
        std::filesystem::remove(r.RutaInforme);
    }
    std::filesystem::remove(csl);
    estado.SetLabel(std::to_string(m.dat.NumeroElementos()) + " elementos");
}
BENCHMARK(BM_CalculoHerencia)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
