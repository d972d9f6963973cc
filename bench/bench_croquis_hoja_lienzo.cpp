// One CU-1 sheet of a floor of 50 000 lines with a 12-megapixel photograph,
// printed to PDF, against the floor's own plot to PDF at the same scale and
// window, turn by turn in the same run: the sheet's frames, texts, title
// block and photograph should add little (hoja/trazado, its goal in
// bench/metas).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/CroquisBanco.h"
#include "bench/PrincipalBanco.h"
#include "core/documento/BloqueParametrosGraf.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "core/plumas/clPlot.h"
#include "platform/qt/FuentesImpresoraQt.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "sketch/HojaCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"

namespace {

using croquis_banco::ParcelaBanco;

// The program's folder of the benchmarks, and waits that return at once
// (the end of a document waits for the printer otherwise).
struct SistemaHoja : croquis_banco::SistemaBanco {
    void Espera(double) override {}
};

// An A3 parcel fitted to its General floor of 50 000 short lines over
// 200 x 200 m, a photograph of 4000 x 3000 pixels.
struct ParcelaHoja : ParcelaBanco {
    ParcelaHoja() : ParcelaBanco("banco_hoja_") {
        InstalaSistema(&sistemaHoja);
        DescParcela d;
        p.DatosGenerales(d);
        d.Papel = 3;
        d.Escala = 1000;
        d.FactorTexto = 1;
        d.LineasHoja = 30;
        d.Reserva2 = 1;  // the sheet fitted to the floor
        d.AltoPapel = 278;
        p.GuardaDatosGenerales(d);
        Planta("GN", "GENERAL", [](clDat& doc) {
            for (int i = 0; i < 50000; ++i) {
                const double x = std::fmod(i * 7.31, 200.0), y = std::fmod(i * 3.17, 200.0);
                croquis_banco::Linea(doc, "LI", x, y, x + 1.5, y + 1);
            }
            doc.MarcaModificado();
        });
        p.AbreArchivoPlanta(p.LeePlanta().ArchivoSLV, false, planta);
        foto = (carpeta / "foto.jpg").string();
        QImage img(4000, 3000, QImage::Format_RGB32);
        img.fill(QColor(40, 120, 200));
        img.save(QString::fromStdString(foto), "JPG", 90);
        mun.Normas = 15;
        mun.OpcionTrazado = 1;
        mun.ModoTablasSuperficie = 3;
    }
    ~ParcelaHoja() {
        planta.reset();
        InstalaSistema(&sistema);
    }
    SistemaHoja sistemaHoja;
    std::unique_ptr<clDat> planta;
    std::string foto;
    DatMUN mun;
};

void BM_HojaCroquisFrenteAlTrazado(benchmark::State& estado) {
    ParcelaHoja b;
    CargadorImagenesQt cargador;
    FuentesImpresoraQt fuentes;
    InstalaCargadorImagenes(&cargador);
    InstalaFuentesImpresora(&fuentes);
    const std::string pdf = (b.carpeta / "hoja.pdf").string();
    HojaCroquis hoja(b.p);
    const GeometriaHojaCroquis g = HojaCroquis::Geometria(b.p, "GN", *b.planta);
    double conHoja = 0, soloTrazado = 0;
    const auto segundos = [](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : estado) {
        conHoja += segundos([&] {
            ImpresoraQt imp(pdf);
            imp.FijaPapel(297, 420);
            clPlot plot(&imp);
            const std::string t = hoja.TrazarHojaCroquis(true, 45356, b.foto, b.mun, *b.planta, plot, nullptr);
            if (!t.empty()) estado.SkipWithError(t.c_str());
        });
        soloTrazado += segundos([&] {
            ImpresoraQt imp(pdf);
            imp.FijaPapel(297, 420);
            clPlot plot(&imp);
            plot.Inicio(2, 1, 1.0, 1.0, 0, 2.0);
            BloqueParametrosGraf par;
            par.Banderas = BloqueParametrosGraf::HojaRectangulo;
            par.RecEscala = g.d.Escala;
            par.RecXOrigen = g.Terreno[1].X;
            par.RecYOrigen = g.Terreno[1].Y;
            par.RecAncho = static_cast<float>(g.a / 10);
            par.RecAlto = static_cast<float>(g.c / 10);
            par.CoefText = par.CoefSimb = par.CoefLin = par.CoefGrosor = 1;
            par.XOrigen = par.YOrigen = 7.5f;
            par.Seleccion = 8192;
            b.planta->TrazaGrafico(plot, par);
            plot.FinalDocumento();
        });
    }
    estado.counters["hoja/trazado"] = conHoja / soloTrazado;
    InstalaCargadorImagenes(nullptr);
    InstalaFuentesImpresora(nullptr);
}

BENCHMARK(BM_HojaCroquisFrenteAlTrazado)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
