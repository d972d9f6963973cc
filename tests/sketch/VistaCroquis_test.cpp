/*
 * Tests AbreCroquis, which opens one floor of a parcel's sketch for viewing and fills a
 * CroquisAbierto with the drawing, the parcel, the geometry object and the texts shown around
 * them. The Croquis fixture uses RaizCroquis to build a municipality with its .mun file, a Fotos
 * folder and a parcel holding two drawn floors. Each test then breaks one piece and calls Abre. A
 * successful open is read-only, and Libera drops its locks. A failure returns the message of the
 * check that failed, leaves every pointer empty and leaves the key blank.
 */
#include "sketch/VistaCroquis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/AvisosGuion.h"

using namespace croquis_prueba;

namespace {

const std::string Ref = "28079A00100200";

// Reads the whole file as raw bytes, so header bytes can be patched in place.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
void Escribe(const std::string& ruta, const std::string& b) { std::ofstream(ruta, std::ios::binary) << b; }

// Madrid (28 079 A, urbana) with parcel Ref and its floors GN and 01.
struct Croquis {
    Croquis() {
        // Points the program folder at the built binaries, so anything looked up beside the
        // program is found there.
        s->carpetaPrograma = QUIMBREL_BIN;
        carpeta = r.Municipio(28, 79, "A", 15, "MADRID");
        std::filesystem::create_directories(carpeta + "/Fotos");
        // The last two arguments show up in the titles. For floor 01, 3 and 120.4 give "(120x3)
        // 361", since 120.4 × 3 = 361.2 is shown rounded. GN's 1 and 200 show no multiplier. Both
        // floors span 0 to 20 in x, which the width check relies on.
        r.PlantaDibujada(carpeta, Ref, "GN", 15, 0, 0, 20, 10, 1, 200);
        r.PlantaDibujada(carpeta, Ref, "01", 15, 0, 0, 20, 10, 3, 120.4);
        // The association names the same delegation, municipality, IdInt and normas as the created
        // .mun, so the header check passes.
        m.Normas = 15, m.CodMun = 79, m.CodDel = 28, m.IdInt = "A", m.NombreMunicipio = "MADRID";
    }
    std::string Parcela() const { return carpeta + "/Croquis/" + Ref + "/"; }
    std::string Planta(const std::string& codigo) const { return Parcela() + Ref + codigo + ".slv"; }
    std::string Abre(const std::string& planta, CroquisAbierto& c) {
        return AbreCroquis(r.raiz, m, Familia, Ref, planta, c);
    }

    SistemaDePrueba s;
    GuionAvisos avisos;
    RaizCroquis r;
    std::string carpeta;
    AsociacionCroquis m;
};

}  // namespace

TEST(VistaCroquis, PlantaAbiertaConSusTextos) {
    Croquis k;
    // The municipality's detail level goes to the floor's drawing.
    DatMUN mun;
    ASSERT_EQ(LeeArchivoMunicipio(k.carpeta + "/28079AU1.mun", mun), "");
    mun.NivelDetalle = 3;
    ASSERT_TRUE(EscribeArchivoMunicipio(k.carpeta + "/28079AU1.mun", mun));
    CroquisAbierto c;
    ASSERT_EQ(k.Abre("01", c), "");
    ASSERT_TRUE(c.Dat && c.Parcela && c.Math);
    EXPECT_TRUE(c.Dat->Inicializado());
    // The key joins delegation 28, municipality 79 padded to 079, and IdInt A.
    EXPECT_EQ(c.Clave, "28.079.A.U");
    EXPECT_EQ(c.CarpetaFotos, k.carpeta + "/Fotos/");
    EXPECT_EQ(c.TituloPlanta, "PLANTA 01 PLANTA 01 (x3)  Spf. Construida (120x3) 361 m2");
    EXPECT_EQ(c.Situacion, c.Parcela->TextoSituacion());
    // A view opens the parcel for reading only.
    EXPECT_TRUE(c.Parcela->SoloConsulta());
    EXPECT_EQ(c.NivelDetalle, 3);
    EXPECT_NEAR(c.Dat->XMax() - c.Dat->XMin(), 20, 1e-6);
    c.Libera();
    EXPECT_FALSE(archivos().EnUso(k.Parcela() + Ref + ".par")) << "no lock left";
}

TEST(VistaCroquis, ParcelaBloqueadaPorOtroSeLeeIgual) {
    Croquis k;
    // Another holder locks the .par first. The view must still open it, change none of its bytes
    // and leave that lock in place.
    const auto otro = archivos().Bloquea(k.Parcela() + Ref + ".par");
    ASSERT_TRUE(otro);
    const std::string antes = Lee(k.Parcela() + Ref + ".par");
    CroquisAbierto c;
    EXPECT_EQ(k.Abre("GN", c), "");
    EXPECT_EQ(c.TituloPlanta, "PLANTA GN PLANTA GN  Spf. Cubierta 200 m2");
    c.Libera();
    EXPECT_EQ(Lee(k.Parcela() + Ref + ".par"), antes);
    EXPECT_TRUE(archivos().EnUso(k.Parcela() + Ref + ".par")) << "the other's lock stays";
}

// Each case starts from a fresh Croquis, breaks one thing and asks for a floor. Besides giving its
// exact message, each case must leave nothing open.
TEST(VistaCroquis, CadaComprobacionConSuMensajeYNadaAbierto) {
    struct Caso {
        const char* nombre;
        std::function<void(Croquis&)> estropea;
        std::string planta;
        std::function<std::string(const Croquis&)> mensaje;
    } casos[] = {
        {"sin .mun", [](Croquis& k) { std::filesystem::remove(k.carpeta + "/28079AU1.mun"); }, "01",
         [](const Croquis& k) { return "No se encontró " + k.carpeta + "/28079AU1.mun"; }},
        {"otro control",
         [](Croquis& k) {
             std::string b = Lee(k.carpeta + "/28079AU1.mun");
             b[56] = static_cast<char>(0xDC);
             Escribe(k.carpeta + "/28079AU1.mun", b);
         },
         "01", [](const Croquis& k) { return "Valores incorrectos en " + k.carpeta + "/28079AU1.mun"; }},
        {"sin Fotos", [](Croquis& k) { std::filesystem::remove_all(k.carpeta + "/Fotos"); }, "01",
         [](const Croquis& k) { return "No se encontró la carpeta " + k.carpeta + "/Fotos MADRID"; }},
        {"sin parcela", [](Croquis& k) { std::filesystem::remove(k.Parcela() + Ref + ".par"); }, "01",
         [](const Croquis& k) {
             return "Archivo de parcela " + Ref + " no válido.\r\nArchivo: " + k.Parcela() + Ref + ".par";
         }},
        {"sin planta", [](Croquis&) {}, "02",
         [](const Croquis&) { return "No se encontró la Planta 02 en Parcela " + Ref + " en Municipio MADRID"; }},
        {"sin archivo", [](Croquis& k) { std::filesystem::remove(k.Planta("01")); }, "01",
         [](const Croquis& k) {
             return "No se encontró el archivo gráfico " + k.Planta("01") + "\r\nde la Planta 01 en Parcela " + Ref +
                    " en Municipio MADRID";
         }},
        {"nombre sin slv",
         [](Croquis& k) {
             std::string b = Lee(k.Parcela() + Ref + ".par");
             const std::size_t i = b.find(Ref + "01.slv");
             ASSERT_NE(i, std::string::npos);
             // Ref has 14 characters, so offset 17 (14, plus 2 for 01, plus 1 for the dot) is
             // where slv starts; it becomes sLx.
             b.replace(i + 17, 3, "sLx");
             Escribe(k.Parcela() + Ref + ".par", b);
         },
         "01",
         [](const Croquis&) {
             return "(.slv malo) No se pudo leer la Planta 01 en Parcela " + Ref + " en Municipio MADRID";
         }},
        {"no es un archivo gráfico", [](Croquis& k) { Escribe(k.Planta("01"), std::string(3000, 'x')); }, "01",
         [](const Croquis& k) {
             return "ERR: No válido o está bloqueado " + k.Planta("01") + "\r\n\r\nNo se pudo abrir el archivo "
                    "gráfico " + k.Planta("01") + "\r\nde la Planta 01 en Parcela " + Ref + " en Municipio MADRID";
         }},
    };
    for (const Caso& caso : casos) {
        Croquis k;
        caso.estropea(k);
        CroquisAbierto c;
        EXPECT_EQ(k.Abre(caso.planta, c), caso.mensaje(k)) << caso.nombre;
        EXPECT_FALSE(c.Dat || c.Parcela || c.Math) << caso.nombre;
        EXPECT_EQ(c.Clave, "") << caso.nombre;
    }
}

TEST(VistaCroquis, ArchivoDeOtraClaseNoEsUnaPlanta) {
    Croquis k;
    // The two sketch values of the floor file's header (16 bits at 4, 32 at 40) no longer 2.
    std::string b = Lee(k.Planta("01"));
    ASSERT_GT(b.size(), 44u);
    ASSERT_EQ(b[4], 2);
    ASSERT_EQ(b[40], 2);
    b[4] = 1;
    Escribe(k.Planta("01"), b);
    CroquisAbierto c;
    const std::string m = k.Abre("01", c);
    // rfind at position 0 checks only that the message starts with the (Id) refusal; the rest,
    // naming the floor, is not compared.
    EXPECT_EQ(m.rfind("ERR: No válido. (Id). " + k.Planta("01") + "\r\n\r\nNo se pudo abrir", 0), 0u) << m;
    EXPECT_FALSE(c.Dat);
}
