// The unit files of a FICC import run and their ".lag" list: names made
// safe and unique inside the run's folder, the list read back by Python's
// struct module (an independent reading of the layout), and every failure
// as an "ERR: " line.
#include "exchange/ficc/ArchivosUnidadFICC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/documento/OyenteCalculo.h"
#include "exchange/ficc/EscritorFICC.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "tests/support/ConjuntoFICC.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

using prueba_ficc::LeeConPython;

// Runs every case in order against one ArchivosUnidadFICC, so later cases depend on earlier ones:
// "a_b" gets "_2" only because "a/b" already took "016080Ua_b.slv", "a\\b" then gets "_3", and the
// second "a/b" gets back its first name rather than a new one. Blanks around a key are trimmed.
// Each '/', '\\', '.' and each byte of the two-byte "Ñ" becomes one '_' ("../../etc" gives six),
// while '-' stays. An empty key becomes "_".
TEST(ArchivosUnidadFICC, NombresSegurosYUnicosEnLaCarpeta) {
    CarpetaPrueba dir;
    ArchivosUnidadFICC a(VarianteFICC::ClasicoUrbana, dir.Ruta(), "016080U");
    struct Caso {
        std::string unidad, nombre;
    };
    const std::vector<Caso> casos = {
        {"1234567", "016080U1234567.slv"},
        {"  UC1   ", "016080UUC1.slv"},
        {"../../etc", "016080U______etc.slv"},
        {"a/b", "016080Ua_b.slv"},
        {"a_b", "016080Ua_b_2.slv"},  // the name "a/b" already took
        {"a\\b", "016080Ua_b_3.slv"},
        {"a/b", "016080Ua_b.slv"},    // the same unit, the same file
        {"x-1\xc3\x91", "016080Ux-1__.slv"},
        {"", "016080U_.slv"},
    };
    for (const Caso& c : casos) EXPECT_EQ(a.Ruta(c.unidad), dir / c.nombre) << c.unidad;
}

// NombreLibreFICC(folder, stem, extension) tries folder/stem+extension, then stem_2, stem_3 and so
// on.
TEST(ArchivosUnidadFICC, NombreLibreDeCarpetasYListas) {
    CarpetaPrueba dir;
    EXPECT_EQ(NombreLibreFICC(dir.Ruta(), "016080U", ".lag"), dir / "016080U.lag");
    std::ofstream(dir / "016080U.lag") << "x";
    archivos().CreaCarpeta(dir / "016080U_2.lag");
    // A file holds the plain name and a folder holds "_2", so the answer is "_3": both files and
    // folders count as taken. A folder given with a trailing '/' gives the same joined path.
    EXPECT_EQ(NombreLibreFICC(dir.Ruta() + "/", "016080U", ".lag"), dir / "016080U_3.lag");
    archivos().CreaCarpeta(dir / "016080U");
    // With an empty extension the bare stem is tried. The folder "016080U" takes it, and
    // "016080U_2.lag" does not, since its extension differs.
    EXPECT_EQ(NombreLibreFICC(dir.Ruta(), "016080U", ""), dir / "016080U_2");
    // With an empty folder the result is empty rather than a path.
    EXPECT_EQ(NombreLibreFICC("", "016080U", ".lag"), "");
}

// PreparaDestinoUnidadesFICC creates a free unit folder inside the graphics folder it is given. It
// also picks a free ".lag" name in the folder read from the "Quimbrel"/"Instal"/"DatGen" setting.
// Here a folder holds "016080U" and a file holds "_2", so the unit folder is "_3". "016080U.lag"
// exists, so the list becomes "_2.lag".
TEST(ArchivosUnidadFICC, CarpetaDestinoYListaLibres) {
    SistemaDePrueba s;
    CarpetaPrueba casa, graf, gen;
    // The personal folder is the base of the data root, which gives casa/Quimbrel/DatGen when the
    // setting is empty.
    s->carpetaPersonal = casa.Ruta();
    AjustesMemoria ajustes;
    InstalaAjustes(&ajustes);
    archivos().CreaCarpeta(graf / "016080U");
    std::ofstream(graf / "016080U_2") << "x";  // a file takes the name too
    ajustes.Guarda("Quimbrel", "Instal", "DatGen", gen.Ruta());
    std::ofstream(gen / "016080U.lag") << "x";
    DestinoUnidadesFICC d = PreparaDestinoUnidadesFICC(graf.Ruta(), "Quimbrel", "016080U");
    EXPECT_EQ(d.Carpeta, graf / "016080U_3");
    EXPECT_TRUE(archivos().Estado(d.Carpeta).EsCarpeta());
    EXPECT_EQ(d.Lista, gen / "016080U_2.lag");
    EXPECT_TRUE(d.Errores.empty());

    // An empty DatGen setting: the data root's DatGen, never the root of
    // the disk. A DatGraf that is a file: no folder, said.
    ajustes.Guarda("Quimbrel", "Instal", "DatGen", "");
    std::ofstream(graf / "archivo") << "x";
    d = PreparaDestinoUnidadesFICC(graf / "archivo", "Quimbrel", "016080U");
    EXPECT_EQ(d.Lista, casa.Ruta() + "/Quimbrel/DatGen/016080U.lag");
    EXPECT_EQ(d.Carpeta, "");
    EXPECT_EQ(d.Errores, std::vector<std::string>{"ERR: La carpeta de archivos gráficos no existe: " + graf / "archivo"});
    // Uninstalls the in-memory settings so they do not outlive this test.
    InstalaAjustes(nullptr);
}

// LeeConPython decodes the ".lag" list with Python's struct module. Its output is a header line,
// one line per unit, then "ceros". The header's third and fourth fields are units − 1 and its last
// is 160 × (units + 1). For example, three urban units give "2 2" and 640, and two rustic units
// give "1 1" and 480.
TEST(ArchivosUnidadFICC, ListaDeTresUnidadesUrbanasYRusticas) {
    CarpetaPrueba dir;
    {
        // The object is built before its folder exists: building it does not need the folder.
        ArchivosUnidadFICC a(VarianteFICC::ClasicoUrbana, dir / "016080U", "016080U");
        archivos().CreaCarpeta(dir / "016080U");
        // An urban key is stored trimmed but otherwise as given ("a/b" keeps its '/'), and only
        // the file name is cleaned. Its four numeric fields stay 0.
        EXPECT_EQ(a.EscribirLista(dir / "u.lag", {"UC1", "  UC2", "a/b"}), std::vector<std::string>{});
        const std::string f = dir.Ruta() + "/016080U/016080U";
        EXPECT_EQ(LeeConPython(dir / "u.lag"),
                  "1 D0000E03 2 2 0 3 160 640\n"
                  "0 0 0 0 [UC1] [" + f + "UC1.slv]\n"
                  "0 0 0 0 [UC2] [" + f + "UC2.slv]\n"
                  "0 0 0 0 [a/b] [" + f + "a_b.slv]\n"
                  "ceros\n");
    }
    // Rustic keys give three numbers read from the key. For "12305999", characters 6-8 give 999,
    // characters 4-5 give 5 and characters 1-3 give 123. The key field stays empty.
    ArchivosUnidadFICC r(VarianteFICC::ClasicoRustica, dir.Ruta(), "016080R");
    EXPECT_EQ(r.EscribirLista(dir / "r.lag", {"00101012", "12305999"}), std::vector<std::string>{});
    EXPECT_EQ(LeeConPython(dir / "r.lag"),
              "1 D0000E0C 1 1 0 2 160 480\n"
              "12 1 1 0 [] [" + dir / "016080R00101012.slv]\n"
              "999 5 123 0 [] [" + dir / "016080R12305999.slv]\n"
              "ceros\n");

    // MUC keys: from nine characters the sector (A 0, B 1, a figure 30 and
    // up) and the polygon after it; eight characters, the polygon alone.
    ArchivosUnidadFICC m(VarianteFICC::MUCRustica, dir.Ruta(), "028900R");
    // Worked: in "289003007" the sixth character '3' gives sector 30 + 3 = 33 and "007" gives
    // polygon 7. The eight-character "28900012" leaves the sector at 0.
    EXPECT_EQ(m.EscribirLista(dir / "m.lag", {"28900A012", "28900B012", "28900012", "289003007"}),
              std::vector<std::string>{});
    EXPECT_EQ(LeeConPython(dir / "m.lag"),
              "1 D0000E0C 3 3 0 4 160 800\n"
              "12 0 0 0 [] [" + dir / "028900R28900A012.slv]\n"
              "12 1 0 0 [] [" + dir / "028900R28900B012.slv]\n"
              "12 0 0 0 [] [" + dir / "028900R28900012.slv]\n"
              "7 33 0 0 [] [" + dir / "028900R289003007.slv]\n"
              "ceros\n");
    ArchivosUnidadFICC mu(VarianteFICC::MUCUrbana, dir.Ruta(), "028900U");
    EXPECT_EQ(mu.EscribirLista(dir / "mu.lag", {"0112301"}), std::vector<std::string>{});
    // MUC urban lists like classic urban: the key is kept, the numbers are zero and the header tag
    // is D0000E03.
    EXPECT_EQ(LeeConPython(dir / "mu.lag"),
              "1 D0000E03 0 0 0 1 160 320\n0 0 0 0 [0112301] [" + dir / "028900U0112301.slv]\nceros\n");
}

TEST(ArchivosUnidadFICC, LoQueNoCabeONoSeEscribeSeDice) {
    CarpetaPrueba dir;
    // A folder name of 120 characters inside the test folder pushes the unit's file path past the
    // list's 128-character field.
    const std::string larga = dir / std::string(120, 'c');
    archivos().CreaCarpeta(larga);
    ArchivosUnidadFICC a(VarianteFICC::ClasicoUrbana, larga, "016080U");
    // The list is still written when a path is too long, as the read-back below shows.
    const std::vector<std::string> errores = a.EscribirLista(dir / "u.lag", {"UC1"});
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores[0], "ERR: El archivo " + larga + "/016080UUC1.slv de la Unidad de Captura UC1 es demasiado "
                          "largo para la lista de archivos (128 caracteres).");
    // The unit stays in the list, without a file rather than with a cut one.
    EXPECT_EQ(LeeConPython(dir / "u.lag"), "1 D0000E03 0 0 0 1 160 320\n0 0 0 0 [UC1] []\nceros\n");

    // A list whose path goes through a regular file.
    std::ofstream(dir / "archivo") << "x";
    ArchivosUnidadFICC b(VarianteFICC::ClasicoUrbana, dir.Ruta(), "016080U");
    const std::vector<std::string> e2 = b.EscribirLista(dir / "archivo/u.lag", {"UC1"});
    ASSERT_EQ(e2.size(), 1u);
    // Only the message's prefix is fixed. The rest of it comes from the failed write.
    EXPECT_EQ(e2[0].rfind("ERR: No se pudo escribir la lista de archivos " + dir / "archivo/u.lag", 0), 0u) << e2[0];
}

// Collects both the report lines and the message-box texts, so a test can check that each line
// went to both.
struct Registro : InformeFICC, OyenteCalculo {
    std::vector<std::string> log, caja;
    void EscribirInforme(const std::string& l) override { log.push_back(l); }
    void Mensaje(const std::string& t) override { caja.push_back(t); }
};

// Crea builds a unit document at the path with the destination's three codes and the options'
// scale of 2000. Guarda saves it, releases the document (Documento() is null afterwards), and
// reports the path once to each sink.
TEST(ArchivosUnidadFICC, ArchivoDeUnaUnidadConLosCodigosDelDestino) {
    DocumentoPrueba destino(DocumentoPrueba::EnMemoria{});
    destino.Codigo(CodigoPrueba("005201", 201)).Codigo(CodigoPrueba("145510", 303, 1540)).Codigo(CodigoPrueba("CI", 303, 1531));
    CarpetaPrueba dir;
    const std::string ruta = dir / "016080RUC1.slv";
    Registro reg;
    DocumentoUnidadFICC u;
    // On failure the first report line is printed, so the cause is visible.
    ASSERT_TRUE(u.Crea(ruta, *destino, {VarianteFICC::ClasicoRustica, "Selvatro", "/datos/imagenes/", 2000}, &reg, &reg))
        << (reg.log.empty() ? "" : reg.log[0]);
    ASSERT_NE(u.Documento(), nullptr);
    EXPECT_EQ(u.Documento()->NumeroCodigos(), 3);
    EXPECT_EQ(u.Documento()->EscalaRef(), 2000);
    u.Documento()->BuscaCodigo("005201");
    cldGElto e;
    e.Tipo(201);
    e.Codigo("005201");
    e.AñadePunto(300100, 4000100, 0);
    e.AñadePunto(300200, 4000150, 0);
    u.Documento()->AñadeElto(e);
    u.Guarda(&reg, &reg);
    EXPECT_EQ(u.Documento(), nullptr);
    EXPECT_EQ(reg.log, std::vector<std::string>{"** Archivo para la Unidad de Captura: " + ruta});
    EXPECT_EQ(reg.caja, reg.log);

    // The saved file holds the codes and the element.
    clMath geo;
    clDat leido;
    // A fresh clDat reads the saved file back to confirm the codes and the one element reached the
    // disk.
    DatINI d = prueba_documento::Apertura(ruta);
    leido.Inicio(d, &geo, "");
    EXPECT_EQ(leido.NumeroCodigos(), 3);
    EXPECT_EQ(leido.NumeroElementos(), 1);
    leido.DesbloqueaArchivo();
}

// Three failures: an empty path, a file that exists, and a path under a regular file. Each one
// leaves no document and writes exactly one "ERR: " line to both sinks. For the third only the
// "ERR: " prefix is fixed.
TEST(ArchivosUnidadFICC, UnArchivoQueNoSeHaceLoDice) {
    DocumentoPrueba destino(DocumentoPrueba::EnMemoria{});
    CarpetaPrueba dir;
    std::ofstream(dir / "archivo") << "x";
    std::ofstream(dir / "existe.slv") << "x";
    struct Caso {
        std::string ruta, linea;
    };
    const std::vector<Caso> casos = {
        {"", "ERR: No se crea el archivo de la Unidad de Captura: sin nombre válido."},
        {dir / "existe.slv", "ERR: No se crea el archivo de la Unidad de Captura: " + dir / "existe.slv ya existe."},
        {dir / "archivo/u.slv", "ERR: "},
    };
    for (const Caso& c : casos) {
        Registro reg;
        DocumentoUnidadFICC u;
        EXPECT_FALSE(u.Crea(c.ruta, *destino, {}, &reg, &reg)) << c.ruta;
        EXPECT_EQ(u.Documento(), nullptr);
        ASSERT_EQ(reg.log.size(), 1u) << c.ruta;
        EXPECT_EQ(reg.log[0].rfind(c.linea, 0), 0u) << reg.log[0];
        EXPECT_EQ(reg.caja, reg.log);
        u.Guarda(&reg, &reg);  // nothing to save
        EXPECT_EQ(reg.log.size(), 1u);
    }
    // The existing file still holds "x", so the failed Crea did not overwrite it.
    std::ifstream f(dir / "existe.slv");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), "x");
}

}  // namespace
