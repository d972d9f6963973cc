// The municipality of a sketch exchange import: the table beside the
// program (made at build time from data/TabMuni2.csv), the identification
// lines, the new municipality folder and its ".mun" (read back by mun.py),
// and the names written back at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/ErrorSistema.h"
#include "sketch/fxcc/ImportacionFXCC.h"
#include "sketch/fxcc/TablaMunicipios.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SalidaOrden.h"

namespace {

// Keeps every message of the import, in order, for the tests to compare.
struct Oyente : OyenteCalculo {
    std::vector<std::string> lineas;
    void Mensaje(const std::string& t) override { lineas.push_back(t); }
};

// Urban rules by default, delegation 28 and municipality 79, with the sketch root in a temporary
// folder. The program folder is the build folder, where TabMuni2 lies.
struct Importacion {
    GuionAvisos guion;
    SistemaDePrueba sistema;
    CarpetaPrueba dir;
    Oyente oyente;
    ImportacionFXCC imp;
    explicit Importacion(std::int16_t normas = 15) {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        imp.Oyente(&oyente);
        imp.Normas = normas;
        imp.CodDel = 28;
        imp.CodMun = 79;
        imp.CopyRight = "Selvatro";
        imp.PathDatCroquis = dir.Ruta() + "/";
    }
    // mun.py's field of the ".mun".
    std::string Campo(const std::string& ruta, const std::string& nombre) {
        for (const std::string& l : LineasDe(SalidaOrden("/usr/bin/python3 '" + std::string(QUIMBREL_DATOS_PRUEBA) +
                                                        "/../tools/mun.py' vuelca '" + ruta + "'")))
            if (l.rfind(nombre + "=", 0) == 0) return l.substr(nombre.size() + 1);
        return "<falta>";
    }
};

TEST(MunicipioFXCC, NombresDeLaTabla) {
    Importacion i;
    i.imp.LeeTabMuni();
    EXPECT_EQ(i.imp.CodGerencia, 1);
    EXPECT_EQ(i.imp.NombreMunicipio, "MADRID");
    EXPECT_EQ(i.imp.NombreGerencia, "MADRID-CAPITAL");
    // A second lookup with other codes must replace the names of the first.
    i.imp.CodDel = 8, i.imp.CodMun = 90;
    i.imp.LeeTabMuni();
    EXPECT_EQ(i.imp.NombreMunicipio, "GAVÀ");
    // A municipality the table lacks: no Gerencia, no names.
    i.imp.CodMun = 999;
    i.imp.LeeTabMuni();
    EXPECT_EQ(i.imp.CodGerencia, 0);
    EXPECT_EQ(i.imp.NombreDelegacion, "");
    // The header pads the municipality code to three digits and the delegation to two, even when
    // the names are empty.
    EXPECT_EQ(i.imp.CabeceraMunicipio(), " Mun: 999  \r\n Del: 08      Ger: 0  \r\n Normas: Urbana FXCC (Circular 9.05/2002 Rev.11/2019)\r\n");
}

TEST(MunicipioFXCC, TablaQueFaltaOQueNoEsLoEsperado) {
    Importacion i;
    // The program folder is an empty folder, so TabMuni2 is missing; the guion expects that one
    // error message.
    i.sistema->carpetaPrograma = i.dir.Ruta();
    i.guion->EsperaMensaje("Error: " + std::to_string(BaseError + 51400) + " - No se encontró TabMuni2");
    i.imp.NombreMunicipio = "VIEJO";
    i.imp.LeeTabMuni();
    // A failed lookup clears the name left by an earlier one.
    EXPECT_EQ(i.imp.NombreMunicipio, "");
    // 95 bytes, NULs, 2 MB: read as far as whole records go, the first 10 666 only.
    RegTabMuni madrid{79, 28, 3, "M", "D", "G"};
    std::vector<RegTabMuni> lejos(MaxRegTabMuni, RegTabMuni{1, 1, 1, "", "", ""});
    lejos.push_back(madrid);
    const std::vector<std::uint8_t> dos = BytesTabMuni(lejos);
    struct Caso {
        std::string bytes;
        std::int16_t gerencia;
    } casos[] = {{std::string(95, '\0'), 0},
                 {std::string(reinterpret_cast<const char*>(BytesTabMuni({madrid}).data()), 96).substr(0, 95), 3},
                 {std::string(dos.begin(), dos.end()) + std::string(2 << 20, 'x'), 0}};
    for (const Caso& c : casos) {
        std::ofstream(i.dir / "TabMuni2", std::ios::binary) << c.bytes;
        i.imp.LeeTabMuni();
        EXPECT_EQ(i.imp.CodGerencia, c.gerencia);
    }
    // The missing-table message was shown, and nothing else the guion expected is left.
    EXPECT_TRUE(i.guion->Agotado());
}

TEST(MunicipioFXCC, CarpetaNuevaConSuArchivo) {
    Importacion i;
    i.imp.LeeTabMuni();
    EXPECT_EQ(i.imp.CabeceraMunicipio(), " Mun: 079  MADRID\r\n Del: 28  MADRID    Ger: 1  MADRID-CAPITAL\r\n"
                                         " Normas: Urbana FXCC (Circular 9.05/2002 Rev.11/2019)\r\n");
    // A and B are taken, so the new municipality gets C.
    std::filesystem::create_directories(i.dir / "28079AU1");
    std::filesystem::create_directories(i.dir / "28079BU1");
    ASSERT_TRUE(i.imp.CrearMunicipio());
    EXPECT_EQ(i.imp.Id, "C");
    EXPECT_EQ(i.imp.RutaFotos, i.dir / "28079CU1/Fotos/");
    EXPECT_TRUE(std::filesystem::is_directory(i.dir / "28079CU1/Croquis"));
    const std::string mun = i.dir / "28079CU1/28079CU1.mun";
    EXPECT_EQ(i.Campo(mun, "IdInt"), "C");
    EXPECT_EQ(i.Campo(mun, "Firma"), "Selvatro");
    // The FXCC fields hold the Gerencia's name and code, not the municipality's.
    EXPECT_EQ(i.Campo(mun, "NombreMunFXCC"), "MADRID-CAPITAL");
    EXPECT_EQ(i.Campo(mun, "CodMunFXCC"), "1");
    EXPECT_EQ(i.Campo(mun, "AnchoPapel"), "280");
    EXPECT_EQ(i.imp.CabeceraMunicipio().substr(i.imp.CabeceraMunicipio().find(" Id:")),
              " Id: C   Normas: Urbana FXCC (Circular 9.05/2002 Rev.11/2019)\r\n");
    // The names known at the end are written back.
    i.imp.NombreMunicipio = "MADRID NUEVO";
    i.imp.CodGerencia = 7;
    i.imp.GuardarNombreMunicipio();
    // No message means the .mun was found and rewritten without error.
    EXPECT_TRUE(i.oyente.lineas.empty());
    EXPECT_EQ(i.Campo(mun, "NombreMunicipio"), "MADRID NUEVO");
    EXPECT_EQ(i.Campo(mun, "CodMunFXCC"), "7");
}

TEST(MunicipioFXCC, RusticaYTodosLosNombresOcupados) {
    Importacion r(240);
    // Rural rules (240) give the R suffix and the Rústica rules line in the header.
    ASSERT_TRUE(r.imp.CrearMunicipio());
    EXPECT_TRUE(std::filesystem::exists(r.dir / "28079AR1/28079AR1.mun"));
    EXPECT_NE(r.imp.CabeceraMunicipio().find("Rústica FXCR (Circular 9.05/2002 Rev.11/2004)"), std::string::npos);
    Importacion u;
    // A to Z and 0 to 8 are taken, so 9 is the last free id. A further call fails without
    // reporting anything.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678")) std::filesystem::create_directories(u.dir / ("28079" + std::string(1, c) + "U1"));
    ASSERT_TRUE(u.imp.CrearMunicipio());
    EXPECT_EQ(u.imp.Id, "9");
    EXPECT_FALSE(u.imp.CrearMunicipio());
    EXPECT_TRUE(u.oyente.lineas.empty());
    // A sketch root through a regular file: reported, nothing made.
    Importacion m;
    std::ofstream(m.dir / "archivo") << "x";
    m.imp.PathDatCroquis = m.dir / "archivo/";
    EXPECT_FALSE(m.imp.CrearMunicipio());
    EXPECT_EQ(m.oyente.lineas, (std::vector<std::string>{"ERR: 75: Error de acceso a la ruta o el archivo (CrearMunicipio)"}));
}

TEST(MunicipioFXCC, ArchivoQueNoEsElSuyoNoSeToca) {
    Importacion i;
    ASSERT_TRUE(i.imp.CrearMunicipio());
    const std::string mun = i.dir / "28079AU1/28079AU1.mun";
    auto bytes = [&] {
        std::ifstream f(mun, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    const std::string antes = bytes();
    // No .mun exists for municipality 80, so GRAF-401 is reported.
    i.imp.CodMun = 80;  // another municipality
    i.imp.GuardarNombreMunicipio();
    EXPECT_EQ(i.oyente.lineas.back(), "ERR: GRAF-401: No se encontró " + i.dir / "28080AU1/28080AU1.mun" + " (GuardarNombreMunicipio)");
    i.imp.CodMun = 79;
    i.imp.Normas = 240;
    std::filesystem::create_directories(i.dir / "28079AR1");
    // A copy of the urban .mun under the rural name is refused with GRAF-402.
    std::filesystem::copy_file(mun, i.dir / "28079AR1/28079AR1.mun");
    i.imp.GuardarNombreMunicipio();
    EXPECT_EQ(i.oyente.lineas.back(), "ERR: GRAF-402: Valores incorrectos en " + i.dir / "28079AR1/28079AR1.mun" + " (GuardarNombreMunicipio)");
    i.imp.Normas = 15;
    // A file of garbage is refused, and its bytes stay unchanged.
    std::ofstream(mun, std::ios::binary) << std::string(100, 'x');
    i.imp.GuardarNombreMunicipio();
    EXPECT_EQ(i.oyente.lineas.back(), "ERR: GRAF-402: Valores incorrectos en " + mun + " (GuardarNombreMunicipio)");
    EXPECT_EQ(bytes(), std::string(100, 'x'));
    (void)antes;
}

}  // namespace
