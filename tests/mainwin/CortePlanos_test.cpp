// The cut by sheets and the split by cadastral level: the grid, the answers,
// the names, the sheet files against a merge of the whole file per sheet,
// the lists read back by the independent readers, and the enclosures.
#include "mainwin/CortePlanos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CalculoSuperficies.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "lists/clReunion.h"
#include "tests/lists/ListasPrueba.h"
#include "tests/raster/OrtosPrueba.h"
#include "platform/Archivos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/BloqueoAjeno.h"
#include "tests/support/ColegaTrasPregunta.h"
#include "tests/support/ComparaDocumentos.h"
#include "tests/support/DocumentoPrueba.h"

namespace fs = std::filesystem;

namespace {

const std::string Familia = "Selvatro";

struct Entorno : Corte::Entorno {
    clMath geometria;
    std::vector<std::string> eventos;
    Entorno() {
        Familia = ::Familia;
        Geometria = &geometria;
    }
    void PBarInicio(const std::string& t, double a, double b) override {
        eventos.push_back("inicio " + t + " " + std::to_string(static_cast<long long>(a)) + " " +
                          std::to_string(static_cast<long long>(b)));
    }
    void PBarFinal() override { eventos.push_back("final"); }
};

// The text of a small file; a larger one only by its size.
std::string TextoDeArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    const std::string t(std::istreambuf_iterator<char>(f), {});
    return t.size() <= 64 ? t : "(" + std::to_string(t.size()) + " bytes)";
}

std::string EnUsoOSoloLectura(const std::string& ruta) {
    return ruta + " es un archivo de sólo lectura o\nestá abierto para escritura por otro usuario.";
}

// The sheet files of a folder, by name.
std::vector<std::string> EnCarpeta(const std::string& carpeta) {
    std::vector<std::string> v;
    if (!fs::exists(carpeta)) return v;
    for (const auto& e : fs::directory_iterator(carpeta)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// An open document of the program with lines, symbols and texts around
// (300000, 4000000).
struct Origen {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"origen.slv"}};
    Origen() {
        d.Codigo("LINDE", 201).Codigo("SIMB", 101).Codigo("ROT", 301).Codigo("SIN_USO", 201);
        // A line over four sheets of 1:1000, one inside a sheet, one along
        // a sheet's edge, a far symbol that leaves empty sheets between.
        d.Linea("LINDE", 201, {{300100, 4000100}, {301900, 4000900}});
        d.Linea("LINDE", 201, {{300200, 4000200}, {300300, 4000300}});
        d.Linea("LINDE", 201, {{301000, 4000100}, {301000, 4000400}});
        d.Simbolo("SIMB", 302500, 4001200);
        d.Texto("ROT", 301, 300600, 4000250, "Calle");
        d->GuardaSiModificado(false, false);
    }
};

}  // namespace

TEST(CortePlanos, Malla) {
    struct Caso {
        double escala, xmin, ymin, xmax, ymax;
        double xp, yp, columnas, filas;
    } casos[] = {
        {500, -10, 10, 990, 240, -500, 0, 3, 1},
        {1000, 300100, 4000100, 301900, 4000900, 300000, 4000000, 2, 2},
        // An extent that ends on a grid line gets a last column and row there.
        {1000, 300000, 4000000, 302000, 4001000, 300000, 4000000, 3, 3},
        {750, 0, 0, 10, 10, 0, 0, 1, 1},
        // Nothing: no sheet.
        {1000, 10, 10, 0, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const Corte::Malla m = Corte::MallaCorte(c.escala, c.xmin, c.ymin, c.xmax, c.ymax);
        EXPECT_EQ(m.PasoX, c.escala);
        EXPECT_EQ(m.PasoY, c.escala / 2);
        if (c.columnas > 0) {
            EXPECT_EQ(m.Xp, c.xp) << c.escala << " " << c.xmin;
            EXPECT_EQ(m.Yp, c.yp) << c.escala << " " << c.ymin;
        }
        EXPECT_EQ(m.Columnas, c.columnas) << c.escala << " " << c.xmin;
        EXPECT_EQ(m.Filas, c.filas) << c.escala << " " << c.xmin;
    }
    // An extent of 1e9 m is counted, never walked.
    const Corte::Malla enorme = Corte::MallaCorte(100, 0, 0, 1e9, 1e9);
    EXPECT_GT(enorme.Planos(), Corte::MaximoPlanos);
    EXPECT_EQ(Corte::AvisoDemasiadosPlanos(2e6), "El corte daría 2000000 planos. Elija una escala mayor.");
}

TEST(CortePlanos, Respuestas) {
    struct Caso {
        const char* texto;
        Corte::Respuesta escala, huso, nivel;
        double valorEscala;
        std::int16_t valorHuso, valorNivel;
    };
    using enum Corte::Respuesta;
    const Caso casos[] = {
        {"", Fin, Fin, Fin, 0, 0, 0},
        {"500", Acepta, Pitido, Acepta, 500, 0, 500},
        {"1000", Acepta, Pitido, Acepta, 1000, 0, 1000},
        {"750", Pregunta, Pitido, Acepta, 750, 0, 750},
        {"99", Pitido, Pitido, Acepta, 0, 0, 99},
        {"10000001", Pitido, Pitido, Pitido, 0, 0, 0},
        {"30.5", Pitido, Acepta, Acepta, 0, 30, 30},
        {"28,5", Pitido, Acepta, Acepta, 0, 28, 28},
        {"26.9", Pitido, Acepta, Acepta, 0, 27, 27},
        {"31.2", Pitido, Pitido, Acepta, 0, 0, 31},
        {"12.5", Pitido, Pitido, Acepta, 0, 0, 12},
        {"13.5", Pitido, Pitido, Acepta, 0, 0, 14},
        {"0", Pitido, Pitido, Pitido, 0, 0, 0},
        {"10000", Pregunta, Pitido, Pitido, 10000, 0, 0},
        {"abc", Pitido, Pitido, Pitido, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        double e = 0;
        std::int16_t h = 0, n = 0;
        EXPECT_EQ(Corte::LeeEscala(c.texto, e), c.escala) << c.texto;
        EXPECT_EQ(Corte::LeeHuso(c.texto, h), c.huso) << c.texto;
        EXPECT_EQ(Corte::LeeNivel(c.texto, n), c.nivel) << c.texto;
        if (c.escala != Pitido && c.escala != Fin) {
            EXPECT_EQ(e, c.valorEscala) << c.texto;
        }
        if (c.huso == Acepta) {
            EXPECT_EQ(h, c.valorHuso) << c.texto;
        }
        if (c.nivel == Acepta) {
            EXPECT_EQ(n, c.valorNivel) << c.texto;
        }
    }
    EXPECT_EQ(Corte::PreguntaEscala(750),
              "El valor de la Escala para el Corte es 750.00\nNo es 500.00 ni tampoco 1000.00\n\n¿ Es el valor correcto ?");
}

TEST(CortePlanos, NombresDePlanos) {
    const Corte::Malla m1000 = Corte::MallaCorte(1000, 440000, 4470000, 441000, 4471000);
    const std::string a = Corte::NombrePlano(m1000, 30, 440000, 4470000, 1);
    const std::string b = Corte::NombrePlano(m1000, 30, 441000, 4470000, 2);
    std::string manzana, hoja;
    ASSERT_TRUE(defGeneral::CuadriculaUTM(440500, 4470250, manzana, hoja, 1000, 30, false));
    EXPECT_EQ(a, "30" + defGeneral::BandaLatitudUTM(4470000) + hoja);
    EXPECT_NE(a, b);
    // Without a sheet code (too few figures) the sheet is named by its file number.
    const Corte::Malla pequeña = Corte::MallaCorte(500, 0, 0, 1000, 1000);
    EXPECT_EQ(Corte::NombrePlano(pequeña, 30, 0, 0, 7), "Corte00007");
    const Corte::Malla otra = Corte::MallaCorte(750, 440000, 4470000, 441000, 4471000);
    EXPECT_EQ(Corte::NombrePlano(otra, 0, 440000, 4470000, 1), "Corte00001");
}

TEST(CortePlanos, NombresLibresYSeguros) {
    CarpetaPrueba dir;
    const std::string base = dir / "plano";
    EXPECT_EQ(Corte::NombreLibre(base), base);
    fs::create_directories(base);
    fs::create_directories(base + "_2");
    EXPECT_EQ(Corte::NombreLibre(base), base + "_3");
    // A file where the folder goes is taken too; each extension on its own.
    std::ofstream(base + "_3").put('x');
    EXPECT_EQ(Corte::NombreLibre(base), base + "_4");
    std::ofstream(base + ".lag").put('x');
    EXPECT_EQ(Corte::NombreLibre(base, ".lag"), base + "_2.lag");
    EXPECT_EQ(Corte::NombreLibre(base, ".ort"), base + ".ort");
    for (const auto& [texto, seguro] : std::vector<std::pair<std::string, std::string>>{
             {"12_L1_0123456AB", "12_L1_0123456AB"},
             {"22_C_../../etc", "22_C_______etc"},
             {"a/b\\c d", "a_b_c_d"},
             {"Ñandú-1", "_and_-1"}})
        EXPECT_EQ(Corte::NombreSeguro(texto), seguro) << texto;
}

// Every sheet file holds, element for element, what a merge of the whole file
// cut to that sheet gives; the empty sheets give no file; the lists name the
// files and their corners and read back with the independent readers.
TEST(CortePlanos, PlanosComoLaReunionDelArchivoEntero) {
    Origen o;
    CarpetaPrueba dir;
    Entorno m;
    const std::string carpeta = dir / "corte", lag = dir / "corte.lag", ort = dir / "corte.ort";
    const Corte::Resultado r = Corte::CortarPorPlanos(m, *o.d, carpeta, 1000, 30, lag, ort);
    EXPECT_TRUE(r.Errores.empty());
    const Corte::Malla malla = Corte::MallaCorte(1000, o.d->XMin(), o.d->YMin(), o.d->XMax(), o.d->YMax());
    ASSERT_EQ(malla.Columnas * malla.Filas, 3 * 3);  // 300000..302500 by 4000000..4001200
    EXPECT_EQ(m.eventos.front(), "inicio Cortar por Planos... 0 9");
    EXPECT_EQ(m.eventos.back(), "final");
    // The baseline: the whole file merged into each sheet, cut clean.
    std::vector<std::string> esperados;
    CarpetaPrueba base;
    for (std::int64_t c = 0; c < malla.Columnas; ++c)
        for (std::int64_t f = 0; f < malla.Filas; ++f) {
            const double x = malla.X(c), y = malla.Y(f);
            clReunion reunion;
            std::unique_ptr<clDat> destino;
            const std::string ruta = base / ("h" + std::to_string(c) + std::to_string(f) + ".slv");
            ASSERT_TRUE(reunion.AbrirDestino(ruta, destino, 1000, Familia, o.d->EstiloInicial()));
            Corte::CopiaTablaCodigos(*o.d, *destino);
            OpcionesReunion op;
            op.Corte = OpcionesReunion::CorteInterior;
            op.SelCodigos = OpcionesReunion::CrearCodigos;
            op.Escala = 1000;
            op.XNO = x, op.YNO = y + 500, op.XNE = x + 1000, op.YNE = y + 500;
            op.XSE = x + 1000, op.YSE = y, op.XSO = x, op.YSO = y;
            ASSERT_TRUE(reunion.Reunir(o.d.ruta, *destino, op, Familia, ""));
            if (destino->NumeroElementos() == 0) continue;
            const std::string nombre = Corte::NombrePlano(malla, 30, x, y, 0);
            esperados.push_back(nombre + ".slv");
            const auto i = std::find(r.Rutas.begin(), r.Rutas.end(), carpeta + "/" + nombre + ".slv");
            ASSERT_NE(i, r.Rutas.end()) << nombre;
            clReunion lector;
            std::unique_ptr<clDat> hoja = lector.AbrirOrigen(*i, Familia);
            ASSERT_TRUE(hoja) << nombre;
            EXPECT_EQ(ComparaDocumentos(*destino, *hoja), "") << nombre;
            EXPECT_EQ(hoja->NumeroCodigos(), o.d->NumeroCodigos()) << nombre;  // "SIN_USO" too
        }
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(EnCarpeta(carpeta), esperados);
    EXPECT_EQ(r.Archivos, static_cast<std::int32_t>(esperados.size()));
    EXPECT_GE(r.Archivos, 4);

    const std::vector<std::string> l = VuelcaLAG(lag);
    ASSERT_EQ(l.size(), 1u + 128);
    EXPECT_TRUE(l[0].starts_with("cabecera\t1\t0xD0000E03\t" + std::to_string(r.Archivos - 1) +
                                 "\t126\t0\t127\t160\t20480\t"))
        << l[0];
    for (std::size_t i = 0; i < r.Rutas.size(); ++i) {
        const std::string nombre = fs::path(r.Rutas[i]).stem().string();
        EXPECT_NE(l[i + 1].find("\t" + nombre + "\t" + r.Rutas[i]), std::string::npos) << l[i + 1];
    }
    const std::vector<std::string> o2 = VuelcaORT(ort);
    ASSERT_EQ(o2.size(), 1u + 128);
    EXPECT_NE(o2[0].find("\t0xE0000CDE\t" + std::to_string(r.Archivos - 1) + "\t126\t0\t127\t80\t10240"),
              std::string::npos)
        << o2[0];
    // The first sheet kept: its name and the corners of its rectangle.
    const std::string primero = fs::path(r.Rutas[0]).stem().string();
    EXPECT_EQ(o2[1], "0\tusado\t" + primero +
                         "\t300000.0\t4000500.0\t301000.0\t4000500.0\t301000.0\t4000000.0\t300000.0\t4000000.0");
}

// Other scales number the files without gaps; a grid with nothing in it, or a
// destination folder that is a file, still writes both lists, empty.
TEST(CortePlanos, NumeradosYVacios) {
    Origen o;
    CarpetaPrueba dir;
    Entorno m;
    Corte::Resultado r = Corte::CortarPorPlanos(m, *o.d, dir / "c750", 750, 0, dir / "c.lag", dir / "c.ort");
    ASSERT_GE(r.Archivos, 3);
    for (std::int32_t i = 0; i < r.Archivos; ++i)
        EXPECT_EQ(fs::path(r.Rutas[static_cast<std::size_t>(i)]).filename().string(),
                  "Corte" + defGeneral::FormatoNumeroFijo(i + 1, 5, 0) + ".slv");

    std::ofstream(dir / "archivo").put('x');
    r = Corte::CortarPorPlanos(m, *o.d, dir / "archivo", 1000, 30, dir / "v.lag", dir / "v.ort");
    EXPECT_EQ(r.Archivos, 0);
    EXPECT_FALSE(r.Errores.empty());
    EXPECT_TRUE(VuelcaLAG(dir / "v.lag")[0].starts_with("cabecera\t1\t0xD0000E03\t-1\t126\t"));
    EXPECT_EQ(VuelcaORT(dir / "v.ort").size(), 1u + 128);
}

// A sheet whose older file another program or another document of this one
// holds, or that is read-only, is refused with the system's message: that
// file keeps its bytes and its holder its lock, and the sheet gives no file
// and no list entry. The other sheets are written as a cut into an empty
// folder writes them, under the same names, a free older file replaced.
TEST(CortePlanos, ArchivoEnUsoNoSeReemplaza) {
    Origen o;
    CarpetaPrueba dir;
    Entorno m;
    const Corte::Resultado base = Corte::CortarPorPlanos(m, *o.d, dir / "base", 750, 0, dir / "b.lag", dir / "b.ort");
    ASSERT_GE(base.Archivos, 3);
    std::vector<std::string> siguientes;
    for (std::size_t i = 1; i < base.Rutas.size(); ++i) siguientes.push_back(fs::path(base.Rutas[i]).filename().string());
    enum class Quien { OtroPrograma, OtroDocumento, SoloLectura };
    const struct Caso {
        const char* que;
        Quien quien;
    } casos[] = {
        {"abierto por otro programa", Quien::OtroPrograma},
        {"abierto por otro documento", Quien::OtroDocumento},
        {"de sólo lectura", Quien::SoloLectura},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string carpeta = dir / c.que;
        fs::create_directories(carpeta);
        const std::string ocupado = carpeta + "/Corte00001.slv", libre = carpeta + "/Corte00002.slv";
        std::ofstream(ocupado) << "ocupado";
        std::ofstream(libre) << "libre";
        std::unique_ptr<BloqueoAjeno> otroPrograma;
        std::unique_ptr<BloqueoEnUso> otroDocumento;
        switch (c.quien) {
            case Quien::OtroPrograma:
                otroPrograma = std::make_unique<BloqueoAjeno>(ocupado);
                ASSERT_TRUE(otroPrograma->Tomado());
                break;
            case Quien::OtroDocumento:
                otroDocumento = archivos().Bloquea(ocupado);
                ASSERT_TRUE(otroDocumento);
                break;
            case Quien::SoloLectura: ASSERT_TRUE(archivos().FijaSoloLectura(ocupado, true)); break;
        }
        const Corte::Resultado r =
            Corte::CortarPorPlanos(m, *o.d, carpeta, 750, 0, carpeta + ".lag", carpeta + ".ort");
        EXPECT_EQ(r.Errores, std::vector<std::string>{EnUsoOSoloLectura(ocupado)});
        EXPECT_EQ(TextoDeArchivo(ocupado), "ocupado");
        if (c.quien != Quien::SoloLectura) {
            EXPECT_TRUE(archivos().EnUso(ocupado)) << "still its holder's";
        }
        std::vector<std::string> nombres;
        for (const std::string& ruta : r.Rutas) nombres.push_back(fs::path(ruta).filename().string());
        EXPECT_EQ(nombres, siguientes);
        EXPECT_EQ(r.Archivos, base.Archivos - 1);
        const std::vector<std::string> l = VuelcaLAG(carpeta + ".lag");
        EXPECT_TRUE(l[0].starts_with("cabecera\t1\t0xD0000E03\t" + std::to_string(r.Archivos - 1) + "\t")) << l[0];
        for (const std::string& linea : l) EXPECT_EQ(linea.find("Corte00001"), std::string::npos) << linea;
        // The free older file holds its sheet, as in the empty folder.
        clReunion lector;
        const std::unique_ptr<clDat> hoja = lector.AbrirOrigen(libre, Familia);
        const std::unique_ptr<clDat> igual = lector.AbrirOrigen(base.Rutas[1], Familia);
        ASSERT_TRUE(hoja && igual);
        EXPECT_EQ(ComparaDocumentos(*igual, *hoja), "");
    }
}

// Another program may open a sheet's file for writing right after any
// question the cut asks about it before deleting it: an older file of a
// sheet, or the file of a sheet with no element inside (the sheet an
// L-shaped line's box takes in and the line leaves out). The cut deletes
// either only while it holds the file's lock: a file the other program got
// is refused with the system's message and stays as it was when taken; once
// the cut asks no more before the file goes, the name holds the sheet, or
// nothing.
TEST(CortePlanos, ArchivoAbiertoTrasUnaPreguntaNoSeBorra) {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"ele.slv"}};
    d.Codigo("LINDE", 201).Linea("LINDE", 201, {{300100, 4000100}, {301900, 4000100}, {301900, 4000900}});
    d->GuardaSiModificado(false, false);
    const Corte::Malla malla = Corte::MallaCorte(1000, d->XMin(), d->YMin(), d->XMax(), d->YMax());
    ASSERT_EQ(malla.Columnas * malla.Filas, 2 * 2);
    const struct Caso {
        const char* que;
        std::int64_t columna, fila;
        bool conElementos;
    } casos[] = {
        {"older file of a sheet with the line", 0, 0, true},
        {"file of a sheet the line leaves out", 0, 1, false},
    };
    CarpetaPrueba dir;
    Entorno m;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TrasCadaPregunta([&](int pregunta, CorridaColega& corrida) {
            const std::string carpeta = dir / (std::to_string(c.fila) + "_" + std::to_string(pregunta));
            const std::string ruta =
                carpeta + "/" + Corte::NombrePlano(malla, 30, malla.X(c.columna), malla.Y(c.fila), 0) + ".slv";
            fs::create_directories(carpeta);
            if (c.conElementos) std::ofstream(ruta) << "anterior";
            Corte::Resultado r;
            corrida = CorreConColega(ruta, pregunta, [&] {
                r = Corte::CortarPorPlanos(m, *d, carpeta, 1000, 30, carpeta + ".lag", carpeta + ".ort");
            });
            if (!corrida.preguntado) {
                EXPECT_TRUE(r.Errores.empty());
                EXPECT_EQ(std::count(r.Rutas.begin(), r.Rutas.end(), ruta), c.conElementos ? 1 : 0);
                EXPECT_EQ(fs::exists(ruta), c.conElementos);
                return;
            }
            if (!corrida.sostenido) return;  // the cut held the file, or there was none
            EXPECT_EQ(r.Errores, std::vector<std::string>{EnUsoOSoloLectura(ruta)});
            EXPECT_EQ(HuellaArchivo(ruta), corrida.tomado);
            EXPECT_EQ(std::count(r.Rutas.begin(), r.Rutas.end(), ruta), 0);
        });
    }
}

namespace {

// Two parcels of level 50 side by side (0..10 and 10..20 by 0..10) with their
// centroids, and elements inside, across and outside them; the surfaces
// calculated by the area run.
struct Parcelas {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"parcelas.slv"}};
    std::string refA, refB;
    Parcelas() {
        RegCodigo l = CodigoPrueba("L1", 201, 0, EnPantalla);
        l.Nivel = 50;
        d.Codigo(l);
        RegCodigo c = CodigoPrueba("C1", 303, 1140, EnPantalla);
        c.Nivel = 50;
        d.Codigo(c);
        d.Codigo("SIMB", 101).Codigo("LI", 201);
        d.Linea("L1", 201, {{10, 0}, {0, 0}, {0, 10}, {10, 10}});
        d.Linea("L1", 201, {{10, 0}, {20, 0}, {20, 10}, {10, 10}});
        d.Linea("L1", 201, {{10, 0}, {10, 10}});
        refA = Centroide(5, 5, 1, "../AB/c");
        refB = Centroide(15, 5, 2, "VK4750N");
        d.Simbolo("SIMB", 3, 3);
        d.Simbolo("SIMB", 25, 5);
        d.Linea("LI", 201, {{2, 2}, {8, 8}});
        d.Linea("LI", 201, {{8, 5}, {12, 5}});
        d->GuardaSiModificado(false, false);
        PanelCalculo panel;
        const auto r = CalculoSuperficies(*d, panel, 1000, "", "Cálculo de superficies");
        EXPECT_TRUE(r.Calculado);
        if (!r.RutaInforme.empty()) fs::remove(r.RutaInforme);
    }
    std::string Centroide(double x, double y, std::int32_t parcela, const std::string& plano) {
        cldGElto e;
        e.Codigo("C1");
        e.Tipo(303);
        e.Centroide(1140);
        e.Nivel = 50;
        e.X0 = x;
        e.Y0 = y;
        e.Rotulo("P");
        e.Ancho(10);
        e.Manzana(12345);
        e.Parcela(parcela);
        e.Plano(plano);
        d.Alta(e);
        return e.RefCat();
    }
};

// The symbols and lines of a file as "código x,y" texts.
std::vector<std::string> Contenido(const std::string& ruta) {
    clReunion lector;
    std::unique_ptr<clDat> d = lector.AbrirOrigen(ruta, Familia);
    std::vector<std::string> v;
    if (!d) return v;
    for (bool hay = d->PrimerElto(); hay; hay = d->SiguienteElto()) {
        cldGElto& e = d->LeeElto();
        double x = e.X0, y = e.Y0, z;
        if (e.NPuntos() > 0) {
            e.PrimerPunto();
            e.LeePunto(x, y, z);
        }
        v.push_back(e.Codigo() + " " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// One file per enclosure with the whole elements it holds, named inside the
// destination folder even when the reference holds "/" and ".."; the lists of
// an urban FICC export; afterwards no selection and every code shown.
TEST(SepararPorNivel, UnArchivoPorRecinto) {
    GuionAvisos avisos;
    Parcelas p;
    CarpetaPrueba dir;
    Entorno m;
    const std::string carpeta = dir / "nivel";
    avisos->EsperaMensaje("Se encontraron 2 centroides válidos.\n\nSe crearán como máximo 2 archivos", vbYes)
        .EsperaMensaje("Separar por Nivel Catastral 50\n\nCreados 2 (2) archivos gráficos.");
    const Corte::Resultado r =
        Corte::SepararPorNivelCatastral(m, *p.d, carpeta, 50, ListaUrbana, dir / "n.lag", dir / "n.ort");
    EXPECT_TRUE(avisos->Agotado());
    EXPECT_TRUE(r.Errores.empty());
    ASSERT_EQ(r.Archivos, 2);
    const std::string a = "000001_22_C1_" + Corte::NombreSeguro(p.refA) + ".slv";
    const std::string b = "000002_22_C1_" + p.refB + ".slv";
    EXPECT_EQ(EnCarpeta(carpeta), (std::vector<std::string>{a, b}));
    EXPECT_EQ(EnCarpeta(dir.Ruta()).size(), 3u);  // the folder and the two lists: nothing outside
    const std::vector<std::string> enA = Contenido(carpeta + "/" + a), enB = Contenido(carpeta + "/" + b);
    auto tiene = [](const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    EXPECT_TRUE(tiene(enA, "SIMB 3,3"));
    EXPECT_TRUE(tiene(enA, "LI 2,2"));
    EXPECT_TRUE(tiene(enA, "C1 5,5"));
    EXPECT_FALSE(tiene(enA, "LI 8,5"));  // across the boundary: not whole inside either
    EXPECT_FALSE(tiene(enA, "SIMB 25,5"));
    EXPECT_FALSE(tiene(enB, "SIMB 3,3"));
    EXPECT_TRUE(tiene(enB, "C1 15,5"));
    EXPECT_FALSE(tiene(enB, "LI 8,5"));

    const std::vector<std::string> l = VuelcaLAG(dir / "n.lag");
    EXPECT_TRUE(l[0].starts_with("cabecera\t1\t0xD0000E03\t1\t126\t0\t127\t")) << l[0];
    EXPECT_EQ(l[1], "0\t0\t0\t0\t0\tusado\t" + p.refA.substr(p.refA.size() - 7) + "\t" + carpeta + "/" + a);
    const std::vector<std::string> o = VuelcaORT(dir / "n.ort");
    EXPECT_EQ(o[2], "1\tusado\t" + p.refB + "\t10.0\t10.0\t20.0\t10.0\t20.0\t0.0\t10.0\t0.0");
    EXPECT_FALSE(p.d->HaySeleccion());
    EXPECT_FALSE(p.d->HayMarcas());
    EXPECT_EQ(p.d->ModoVisualizacion(), 0);
}

// No valid centroid of the level, or a No to the confirmation: nothing written.
TEST(SepararPorNivel, SinCentroidesONoConfirmado) {
    GuionAvisos avisos;
    Parcelas p;
    CarpetaPrueba dir;
    Entorno m;
    avisos->EsperaMensaje("No se encontraron centroides válidos");
    Corte::SepararPorNivelCatastral(m, *p.d, dir / "a", 40, ListaSimple, dir / "a.lag", dir / "a.ort");
    avisos->EsperaMensaje("¿ Desea continuar ? ", vbNo);
    Corte::SepararPorNivelCatastral(m, *p.d, dir / "b", 50, ListaRustica, dir / "b.lag", dir / "b.ort");
    EXPECT_TRUE(avisos->Agotado());
    EXPECT_TRUE(EnCarpeta(dir.Ruta()).empty());
    EXPECT_NE(Corte::ConfirmacionSeparar("c", "l", "o", ListaRustica, 3).find("Lista de archivos .slv: l (Rústica)"),
              std::string::npos);
}

// A centroid whose older file another program holds is refused with the
// system's message, after the count of files made: that file keeps its bytes
// and its holder its lock, and it is in no list. The next centroid's free
// older file is replaced by its file.
TEST(SepararPorNivel, ArchivoEnUsoNoSeReemplaza) {
    GuionAvisos avisos;
    Parcelas p;
    CarpetaPrueba dir;
    Entorno m;
    const std::string carpeta = dir / "nivel";
    fs::create_directories(carpeta);
    const std::string a = carpeta + "/000001_22_C1_" + Corte::NombreSeguro(p.refA) + ".slv";
    const std::string b = carpeta + "/000002_22_C1_" + p.refB + ".slv";
    std::ofstream(a) << "ocupado";
    std::ofstream(b) << "libre";
    const BloqueoAjeno otroPrograma(a);
    ASSERT_TRUE(otroPrograma.Tomado());
    avisos->EsperaMensaje("Se encontraron 2 centroides válidos.", vbYes)
        .EsperaMensaje("Separar por Nivel Catastral 50\n\nCreados 1 (1) archivos gráficos.");
    const Corte::Resultado r =
        Corte::SepararPorNivelCatastral(m, *p.d, carpeta, 50, ListaSimple, dir / "n.lag", dir / "n.ort");
    EXPECT_TRUE(avisos->Agotado());
    EXPECT_EQ(r.Errores, std::vector<std::string>{EnUsoOSoloLectura(a)});
    EXPECT_EQ(TextoDeArchivo(a), "ocupado");
    EXPECT_TRUE(archivos().EnUso(a)) << "still its holder's";
    EXPECT_EQ(r.Rutas, std::vector<std::string>{b});
    const std::vector<std::string> enB = Contenido(b);
    EXPECT_NE(std::find(enB.begin(), enB.end(), "C1 15,5"), enB.end());
    const std::vector<std::string> l = VuelcaLAG(dir / "n.lag");
    EXPECT_TRUE(l[0].starts_with("cabecera\t1\t0xD0000E00\t0\t")) << l[0];
    EXPECT_NE(l[1].find("\t" + b), std::string::npos) << l[1];
}

// Another program may open a centroid's older file for writing right after
// any question the split asks about it: the split deletes the file only
// while it holds the file's lock. A file the other program got is refused
// with the system's message, keeps its inode and bytes and is not counted;
// once the split asks no more before the file goes, the centroid's file
// takes its name.
TEST(SepararPorNivel, ArchivoAbiertoTrasUnaPreguntaNoSeBorra) {
    GuionAvisos avisos;
    Parcelas p;
    CarpetaPrueba dir;
    Entorno m;
    TrasCadaPregunta([&](int pregunta, CorridaColega& corrida) {
        const std::string carpeta = dir / std::to_string(pregunta);
        const std::string anterior = carpeta + "/000001_22_C1_" + Corte::NombreSeguro(p.refA) + ".slv";
        fs::create_directories(carpeta);
        std::ofstream(anterior) << "anterior";
        const std::string huella = HuellaArchivo(anterior);
        avisos->EsperaMensaje("Se encontraron 2 centroides válidos.", vbYes)
            .EsperaMensaje("Separar por Nivel Catastral 50\n\nCreados ");
        Corte::Resultado r;
        corrida = CorreConColega(anterior, pregunta, [&] {
            r = Corte::SepararPorNivelCatastral(m, *p.d, carpeta, 50, ListaSimple, carpeta + ".lag", carpeta + ".ort");
        });
        EXPECT_TRUE(avisos->Agotado());
        if (!corrida.preguntado) {
            EXPECT_TRUE(r.Errores.empty());
            ASSERT_EQ(r.Archivos, 2);
            EXPECT_EQ(r.Rutas[0], anterior);
            const std::vector<std::string> enA = Contenido(anterior);
            EXPECT_NE(std::find(enA.begin(), enA.end(), "C1 5,5"), enA.end());
            return;
        }
        if (!corrida.sostenido) return;  // the split held the file already
        EXPECT_EQ(r.Errores, std::vector<std::string>{EnUsoOSoloLectura(anterior)});
        EXPECT_EQ(HuellaArchivo(anterior), huella);
        EXPECT_EQ(r.Archivos, 1);
        const std::string& cuenta = avisos->mostrados.back();
        EXPECT_NE(cuenta.find("Creados 1 (1) archivos"), std::string::npos) << cuenta;
    });
}
