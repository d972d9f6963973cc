#pragma once
// What the CU-1 sheet tests share: an open parcel with one floor drawn, a
// municipality record, the recording printer, and the sheet's texts and
// lines read back from it in paper millimetres (the pen's origin (0, 2.0)
// taken off).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/plumas/clPlot.h"
#include "platform/Sistema.h"
#include "sketch/HojaCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "tests/sketch/AccesoParcela.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/sketch/PlantasDibujadas.h"
#include "tests/support/ImpresoraGrabadora.h"

namespace parcela_prueba {

// Pictures by path, for the sheet's photographs.
struct CargadorFotos : CargadorImagenes {
    std::map<std::string, PtrImagen> fotos;
    PtrImagen Carga(const std::string& ruta) override {
        const auto i = fotos.find(ruta);
        return i == fotos.end() ? nullptr : i->second;
    }
    CargadorFotos() { InstalaCargadorImagenes(this); }
    ~CargadorFotos() override { InstalaCargadorImagenes(nullptr); }
};

inline double Fecha(int anio, int mes, int dia) { return DiasDesdeFecha(anio, mes, dia); }

struct HojaPrueba : ParcelaAbierta {
    explicit HojaPrueba(std::int16_t normas = 15, const std::string& referencia = ReferenciaPrueba)
        : ParcelaAbierta(normas, referencia) {
        // A4 landscape: 297 x 210 mm of printable area.
        imp.ancho = 210, imp.alto = 297;
        DatGenPAR& g = AccesoParcela::General(p);
        g.Papel = 4;
        g.Escala = 200;
        g.FactorTexto = 1;
        g.LineasHoja = 30;
        g.AnchoPapel = 280, g.AltoPapel = 194;
        g.ExtensionParcela = {0, 0, 20, 15, 10, 7.5};
        g.FechaExpediente = Fecha(2020, 1, 2);
        mun.Normas = normas;
        mun.CodDel = 8, mun.CodMun = 19;
        mun.NombreDelegacion = "MADRID";
        mun.NombreMunicipio = "ALCALA";
        mun.OpcionTrazado = 1;
        mun.OpcionFotos = 14;
        mun.ModoTablasSuperficie = 0;
    }
    // A floor with one rectangle drawn, made current and opened read-only.
    // With sketch centroids, the surfaces calculated.
    void Planta(const std::string& codigo, std::int16_t simboliza = 1, const std::string& nombre = "GENERAL",
                const std::vector<Local>& locales = {}) {
        auto d = ParcelaAbierta::Planta(codigo, simboliza);
        Rectangulo(*d, 0, 0, 20, 15);
        for (const Local& l : locales) Centroide(*d, l);
        CalculaYGuarda(d, !locales.empty());
        AccesoParcela::Planta(p, codigo).Nombre = nombre;
        ASSERT_TRUE(p.BuscaPlanta(codigo));
        ASSERT_EQ(p.AbreArchivoPlanta(p.LeePlanta().ArchivoSLV, false, doc), "");
    }
    std::string Traza(const std::string& foto = "", const Imagen* logo = nullptr, bool usarFecha = true) {
        HojaCroquis h(p);
        const std::string t = h.TrazarHojaCroquis(usarFecha, Fecha(2024, 3, 5), foto, mun, *doc, plot, logo);
        fotoImpresa = h.FotoImpresa();
        listaAdjunta = h.ListaAdjunta();
        return t;
    }

    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    clPlot plot{&imp};
    DatMUN mun;
    std::unique_ptr<clDat> doc;
    bool fotoImpresa = false;
    std::string listaAdjunta;
};

// The pen starts its documents at (0, 2.0) mm of the printer.
inline double PapelY(const ImpresoraGrabadora& imp, double y) { return y - imp.punto - 2.0; }

// A text drawn at (x, y) with that justification (0 start, 2 centre, 3 end)
// and height: its anchor recovered from where the printer wrote it.
struct TextoEsperado {
    std::string texto;
    double x, y;
    int just;
    double alto;
};

inline bool HayTexto(const ImpresoraGrabadora& imp, const TextoEsperado& e, bool* negrita = nullptr) {
    for (const OpImpresora& o : imp.ops) {
        if (o.tipo != OpImpresora::Texto || o.texto != e.texto) continue;
        const double alto = o.fuente.puntos * (25.4 / 72) / 1.15;
        const double ancho = static_cast<double>(LongitudCaracteres(o.texto)) * imp.anchoPorPunto * o.fuente.puntos;
        const double desplaza = e.just == 2 ? ancho / 2 : e.just == 3 ? ancho : 0;
        const double x = o.x1 + desplaza, y = PapelY(imp, o.y1) - 1.15 * alto;
        if (std::fabs(x - e.x) < 0.01 && std::fabs(y - e.y) < 0.01 && std::fabs(alto - e.alto) < 0.01) {
            if (negrita) *negrita = o.fuente.negrita;
            return true;
        }
    }
    return false;
}

inline bool HayTextoQueEmpieza(const ImpresoraGrabadora& imp, const std::string& inicio) {
    for (const OpImpresora& o : imp.ops)
        if (o.tipo == OpImpresora::Texto && o.texto.rfind(inicio, 0) == 0) return true;
    return false;
}

inline int CuentaTextos(const ImpresoraGrabadora& imp, const std::string& texto) {
    int n = 0;
    for (const OpImpresora& o : imp.ops) n += o.tipo == OpImpresora::Texto && o.texto == texto;
    return n;
}

// A line between the two points (either way) in paper millimetres, and its
// width in printer dots (0 when there is none).
inline int Segmento(const ImpresoraGrabadora& imp, double x1, double y1, double x2, double y2) {
    auto cerca = [](double a, double b) { return std::fabs(a - b) < 0.01; };
    for (const OpImpresora& o : imp.ops) {
        if (o.tipo != OpImpresora::Linea) continue;
        const double a = o.x1, b = PapelY(imp, o.y1), c = o.x2, d = PapelY(imp, o.y2);
        if ((cerca(a, x1) && cerca(b, y1) && cerca(c, x2) && cerca(d, y2)) ||
            (cerca(a, x2) && cerca(b, y2) && cerca(c, x1) && cerca(d, y1)))
            return o.grosor;
    }
    return 0;
}

// A box with its shadow: four edges in the thin width and the shadow's two
// legs wider.
inline void EsperaCajaSombreada(const ImpresoraGrabadora& imp, double x1, double y1, double x2, double y2) {
    const int fino = Segmento(imp, x1, y1, x2, y1);
    EXPECT_GT(fino, 0) << x1 << "," << y1 << " - " << x2 << "," << y2;
    EXPECT_EQ(Segmento(imp, x2, y1, x2, y2), fino) << x1 << "," << y1;
    EXPECT_EQ(Segmento(imp, x2, y2, x1, y2), fino) << x1 << "," << y1;
    EXPECT_EQ(Segmento(imp, x1, y2, x1, y1), fino) << x1 << "," << y1;
    const int sombra = Segmento(imp, x1 + 1, y1 - 0.2, x2 + 0.2, y1 - 0.2);
    EXPECT_GT(sombra, fino) << "shadow of " << x1 << "," << y1;
    EXPECT_EQ(Segmento(imp, x2 + 0.2, y1 - 0.2, x2 + 0.2, y2 - 1), sombra) << x1 << "," << y1;
}

}  // namespace parcela_prueba
