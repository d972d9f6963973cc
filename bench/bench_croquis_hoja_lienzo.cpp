// One CU-1 sheet of a floor of 50 000 lines with a 12-megapixel photograph,
// printed to PDF, against the floor's own plot to PDF at the same scale and
// window, turn by turn in the same run: the sheet's frames, texts, title
// block and photograph should add little (hoja/trazado: goal 1.5 or less).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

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

namespace fs = std::filesystem;

namespace {

const std::string Familia = "Selvatro - Cartografía catastral";

struct ParcelaHoja {
    ParcelaHoja() {
        defCroquis::CargaTablasCroquis();
        carpeta = fs::temp_directory_path() / ("banco_hoja_" + std::to_string(::getpid()));
        fs::create_directories(carpeta);
        DescParcela d;
        d.Normas = 15;
        d.RefCatastral = "1234567VK4713S";
        d.Firma = Familia;
        d.CarpetaParcela = carpeta.string() + "/";
        d.ArchivoParcela = d.CarpetaParcela + "parcela.par";
        d.Papel = 3;
        d.Escala = 1000;
        d.FactorTexto = 1;
        d.LineasHoja = 30;
        // The sheet fitted to the floor.
        d.Reserva2 = 1;
        d.AltoPapel = 278;
        p.Inicio(d, &gm, false);
        std::unique_ptr<clDat> doc;
        p.CrearPlanta("GN", "GENERAL", 1, doc);
        // 50 000 short lines over 200 x 200 m.
        for (int i = 0; i < 50000; ++i) {
            cldGElto e;
            e.Codigo("LI");
            e.Tipo(201);
            const double x = std::fmod(i * 7.31, 200.0), y = std::fmod(i * 3.17, 200.0);
            e.AñadePunto(x, y, 0);
            e.AñadePunto(x + 1.5, y + 1, 0);
            doc->AñadeElto(e);
        }
        doc->MarcaModificado();
        doc->GuardaSiModificado(false, false);
        doc.reset();
        p.BuscaPlanta("GN");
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
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
    fs::path carpeta;
    clMath gm;
    clParcela p;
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
