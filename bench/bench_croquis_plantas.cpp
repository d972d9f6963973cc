// The passes over a floor drawing beside what they are built on, turn by
// turn in the same run:
// - the surfaces of a floor of 5 000 units beside the area engine alone on
//   the same elements plus one open and one save (spf/motor);
// - the transformation of a floor of 100 000 elements beside opening,
//   walking and saving it (transforma/recorrido).
// Their goals in bench/metas.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CroquisBanco.h"
#include "analysis/CalculoSuperficies.h"
#include "analysis/clSpf.h"

namespace {

using namespace croquis_banco;

constexpr int Turnos = 5;

// A parcel with one floor whose drawing `llena` fills; the floor file kept
// aside so that every turn starts from the same bytes.
struct PlantaBanco : ParcelaBanco {
    template <class F>
    explicit PlantaBanco(F&& llena) : ParcelaBanco("banco_plantas_") {
        archivo = Planta("01", "PISO 01", llena);
        if (archivo.empty()) return;
        ruta = carpeta / archivo;
        fs::copy_file(ruta, carpeta / "copia.slv");
        listo = true;
    }
    ~PlantaBanco() {
        // The floor may have been left read-only by the last turn.
        std::error_code ec;
        if (listo) fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    void Restaura() const {
        fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add);
        fs::copy_file(carpeta / "copia.slv", ruta, fs::copy_options::overwrite_existing);
    }

    fs::path ruta;
    std::string archivo;
    bool listo = false;
};

void BM_SuperficiesPlantaFrenteAMotor(benchmark::State& estado) {
    // 5 041 rooms of 3 m (71 x 71), a unit in each.
    PlantaBanco b([](clDat& d) { Locales(d, 71, 71); });
    if (!b.listo) {
        estado.SkipWithError("no se pudo crear la planta");
        return;
    }
    std::vector<double> spf, motor;
    for (auto _ : estado) {
        b.Restaura();
        auto t0 = std::chrono::steady_clock::now();
        const std::string log = b.p.CalculaSpfPlanta(0, false, false, 2, true);
        const double a = Segundos(t0);
        if (log.find("ERR") != std::string::npos) {
            estado.SkipWithError(log.c_str());
            return;
        }
        b.Restaura();
        t0 = std::chrono::steady_clock::now();
        {
            std::unique_ptr<clDat> d;
            b.p.AbreArchivoPlanta(b.archivo, true, d);
            clSpf s;
            s.Inicializar(25, 100000, EscalaRejilla(d->EscalaRef()), 0, 0, nullptr);
            cldGElto e;
            for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto()) {
                e.CopiaDesde(d->LeeElto());
                s.AnadirElemento(e);
            }
            s.Calcular();
            s.GuardarSPF(*d);
            d->MarcaModificado();
            d->GuardaSiModificado(false, false);
        }
        const double c = Segundos(t0);
        spf.push_back(a);
        motor.push_back(c);
        estado.SetIterationTime(a);
    }
    estado.counters["spf_ms"] = Mediana(spf) * 1e3;
    estado.counters["motor_ms"] = Mediana(motor) * 1e3;
    estado.counters["spf/motor"] = Mediana(spf) / Mediana(motor);
}
BENCHMARK(BM_SuperficiesPlantaFrenteAMotor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

// 100 000 lines, texts and symbols in turn.
void Elementos(clDat& d) {
    for (int k = 0; k < 100000; ++k) {
        const double x = 1000 + (k % 300), y = 1000 + (k / 300) * 0.5;
        cldGElto e;
        switch (k % 3) {
        case 0:
            Linea(d, "LI", x, y, x + 0.7, y + 0.3);
            continue;
        case 1:
            e.Codigo("TX"), e.Tipo(301), e.Rotulo("T"), e.Alto(20), e.Ancho(16);
            break;
        default:
            e.Codigo("FP"), e.Tipo(101), e.Ancho(10);
            break;
        }
        e.X0 = x, e.Y0 = y;
        d.AñadeElto(e);
    }
}

void BM_TransformaPlantaFrenteARecorrido(benchmark::State& estado) {
    PlantaBanco b(Elementos);
    if (!b.listo) {
        estado.SkipWithError("no se pudo crear la planta");
        return;
    }
    std::vector<double> transforma, recorrido;
    for (auto _ : estado) {
        b.Restaura();
        auto t0 = std::chrono::steady_clock::now();
        const std::string log = b.p.TransformaPlanta(0, 0, 0, 1, 0, 10, 20, 10, 21);
        const double a = Segundos(t0);
        if (log.find("ERR") != std::string::npos) {
            estado.SkipWithError(log.c_str());
            return;
        }
        b.Restaura();
        t0 = std::chrono::steady_clock::now();
        {
            std::unique_ptr<clDat> d;
            b.p.AbreArchivoPlanta(b.archivo, true, d);
            cldGElto e;
            double suma = 0;
            for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto()) {
                e.CopiaDesde(d->LeeElto());
                suma += e.X0;
            }
            benchmark::DoNotOptimize(suma);
            d->MarcaModificado();
            d->GuardaSiModificado(false, false);
        }
        const double c = Segundos(t0);
        transforma.push_back(a);
        recorrido.push_back(c);
        estado.SetIterationTime(a);
    }
    estado.counters["transforma_ms"] = Mediana(transforma) * 1e3;
    estado.counters["recorrido_ms"] = Mediana(recorrido) * 1e3;
    estado.counters["transforma/recorrido"] = Mediana(transforma) / Mediana(recorrido);
}
BENCHMARK(BM_TransformaPlantaFrenteARecorrido)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Turnos);

}  // namespace

BENCHMARK_MAIN();
