// 100 redraws of the sketch window's title block (the CU-1 sheet's outline
// with its texts) on a screen canvas with a 12-megapixel photograph, against
// 100 without one, and against 100 that decode the photograph on every
// redraw. The photograph is decoded once while its file stays the same, so
// "ConFoto" should stay close to "SinFoto" and far below "DecodificaCadaVez".
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <memory>
#include <string>

#include "bench/CroquisBanco.h"
#include "bench/PrincipalBanco.h"
#include "core/documento/clDat.h"
#include "core/plumas/clGraf.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/LienzoQt.h"
#include "sketch/CaratulaCroquis.h"

namespace {

using croquis_banco::ParcelaBanco;

constexpr int Redibujos = 100;

// An urban parcel whose A4 sheet is fitted to its floor "01" (a few hundred
// short lines over 40 x 30 m), its photograph 1 a JPEG of 4000 x 3000 pixels.
struct ParcelaCaratula : ParcelaBanco {
    ParcelaCaratula() : ParcelaBanco("banco_caratula_") {
        fotos = (carpeta / "Fotos").string() + "/";
        croquis_banco::fs::create_directories(fotos);
        QImage img(4000, 3000, QImage::Format_RGB32);
        img.fill(QColor(40, 120, 200));
        img.save(QString::fromStdString(fotos + "foto.jpg"), "JPG", 90);
        DescParcela d;
        p.DatosGenerales(d);
        d.Papel = 4;
        d.Escala = 200;
        d.Reserva2 = 1;
        p.GuardaDatosGenerales(d);
        p.Foto1("foto.jpg");
        Planta("01", "PRIMERA", [](clDat& doc) {
            for (int i = 0; i < 300; ++i)
                croquis_banco::Linea(doc, "LP", (i * 7) % 40, (i * 3) % 30, (i * 7) % 40 + 1, (i * 3) % 30 + 1);
            doc.MarcaModificado();
        });
        p.BuscaPlanta("01");
        p.AbreArchivoPlanta(p.LeePlanta().ArchivoSLV, false, planta);
        textos = {"01", "28.079.A.U.1234567VK4713S.01", "CL MAYOR 12", "PLANTA 01 PRIMERA  Spf. Construida 120 m2",
                  fotos};
    }
    ~ParcelaCaratula() { planta.reset(); }

    std::string fotos;
    std::unique_ptr<clDat> planta;
    TextosCaratula textos;
};

// conFoto: the photograph named; decodificar: its kept picture dropped
// before every redraw.
void Redibuja(benchmark::State& estado, bool conFoto, bool decodificar) {
    ParcelaCaratula b;
    if (!b.planta) {
        estado.SkipWithError("no floor");
        return;
    }
    if (!conFoto) b.p.Foto1("");
    CargadorImagenesQt cargador;
    InstalaCargadorImagenes(&cargador);
    // The view: the sheet's outer frame with a margin, on a 1280 x 900 canvas.
    DescParcela d;
    b.p.DatosGenerales(d);
    const HojaCaratula h = CalculaHojaCaratula(d, *b.planta, "01");
    const double x0 = h.P[3].X - 5, x1 = h.P[5].X + 5;
    const double y0 = h.P[3].Y - 5, y1 = y0 + (x1 - x0) * 900 / 1280;
    LienzoQt lienzo(1280, 900);
    clGraf pluma;
    pluma.ReInicio(&lienzo, {x0, x1, x1, x0}, {y1, y1, y0, y0});
    FotosCaratulaCU1 fotos;
    for (auto _ : estado)
        for (int i = 0; i < Redibujos; ++i) {
            if (decodificar) fotos.Vacia();
            DibujarCaratulaCU1(pluma, b.p, *b.planta, b.textos, fotos);
        }
    estado.counters["decodificaciones"] = fotos.Cargas();
    InstalaCargadorImagenes(nullptr);
}

void BM_CaratulaSinFoto(benchmark::State& estado) { Redibuja(estado, false, false); }
void BM_CaratulaConFoto(benchmark::State& estado) { Redibuja(estado, true, false); }
void BM_CaratulaDecodificaCadaVez(benchmark::State& estado) { Redibuja(estado, true, true); }

BENCHMARK(BM_CaratulaSinFoto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CaratulaConFoto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CaratulaDecodificaCadaVez)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
