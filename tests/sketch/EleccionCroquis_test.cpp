/*
 * Tests the helpers for choosing a municipality and a parcel from a sketch root built on disk by
 * RaizCroquis. defCroquis::ListaMunicipios lists the municipality folders, and FilasMunicipios
 * turns that list into display rows, reporting each unreadable record file as an ErrorSistema.
 * Other tests cover how a given cadastral reference is normalised, how folder names are formed,
 * how a parcel's floors are read without changing its file, and how a municipality's subfolders
 * are created. Every test that touches files constructs a SistemaDePrueba first.
 */
#include "sketch/EleccionCroquis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/ErrorSistema.h"
#include "platform/Archivos.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/AvisosGuion.h"

using namespace croquis_prueba;

namespace {

// A missing or unreadable file leaves the stream failed, so the range is empty and the result is
// an empty vector.
std::vector<std::uint8_t> LeeBytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
// Truncates and rewrites the whole file with the given bytes.
void EscribeBytes(const std::string& ruta, const std::vector<std::uint8_t>& b) {
    std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                static_cast<std::streamsize>(b.size()));
}

}  // namespace

TEST(EleccionCroquis, FilasDeLosMunicipiosUrbanosYErroresDeSusArchivos) {
    SistemaDePrueba s;
    RaizCroquis r;
    // Normas 15 produces an Urbana row; the trailing arguments supply the province name, the
    // region number and the region name that appear in the row text.
    r.Municipio(28, 79, "A", 15, "MADRID", "MADRID", 1, "MADRID CAPITAL");
    r.Municipio(28, 6, "B", 15, "ALCOBENDAS", "MADRID", 2, "MADRID PROVINCIA");
    r.Municipio(28, 7, "A", 240, "ALCORCON");  // rústica: not listed
    // Check value off by one: disagrees.
    const std::string malo = r.Municipio(8, 19, "A", 15, "BARCELONA");
    // Byte 56 is changed so that the record's check value no longer matches, which must give one
    // error 51402.
    std::vector<std::uint8_t> b = LeeBytes(malo + "/08019AU1.mun");
    b[56] = 0xDC;
    EscribeBytes(malo + "/08019AU1.mun", b);
    // A file of 10 bytes and one of 8 KB: neither is a record of 4096 bytes.
    for (const auto& [nombre, tam] : {std::pair{"08020AU1", 10}, std::pair{"08021AU1", 8192}}) {
        // Each folder holds a .mun file of the wrong size. Together with the corrupted record,
        // this gives three 51402 errors.
        std::filesystem::create_directories(r.raiz + nombre);
        EscribeBytes(r.raiz + nombre + "/" + nombre + ".mun", std::vector<std::uint8_t>(tam, 0));
    }

    std::vector<defCroquis::DescMunicipio> e;
    // All six folders are listed, including the rústica one and the three bad ones; filtering and
    // validation happen only in FilasMunicipios.
    const std::int32_t n = defCroquis::ListaMunicipios(r.raiz, e);
    ASSERT_EQ(n, 6);
    std::vector<ErrorSistema> errores;
    const std::vector<FilaMunicipio> filas = FilasMunicipios(r.raiz, e, n, errores);
    std::vector<std::string> textos;
    for (const FilaMunicipio& f : filas) {
        textos.push_back(f.Texto);
        // Indice points back into e. The row whose text contains "079" must map to CodMun 79, and
        // the other row to 6.
        EXPECT_EQ(e[static_cast<std::size_t>(f.Indice)].CodMun, f.Texto.find("079") != std::string::npos ? 79 : 6);
    }
    // Sorted, because only the set of rows is checked, not their order.
    std::sort(textos.begin(), textos.end());
    EXPECT_EQ(textos, (std::vector<std::string>{"28 MADRID - 006 ALCOBENDAS - B - Urbana - 2 MADRID PROVINCIA",
                                                "28 MADRID - 079 MADRID - A - Urbana - 1 MADRID CAPITAL"}));
    ASSERT_EQ(errores.size(), 3u);
    for (const ErrorSistema& x : errores) {
        EXPECT_EQ(x.Numero(), BaseError + 51402) << x.Descripcion();
        // rfind at position 0 returning 0 is a prefix test on the description.
        EXPECT_EQ(x.Descripcion().rfind("Valores incorrectos en " + r.raiz, 0), 0u) << x.Descripcion();
    }
}

TEST(EleccionCroquis, ArchivoDeMunicipioQueFaltaEsElError403) {
    SistemaDePrueba s;
    RaizCroquis r;
    const std::string c = r.Municipio(28, 79, "A", 15, "MADRID");
    std::vector<defCroquis::DescMunicipio> e;
    ASSERT_EQ(defCroquis::ListaMunicipios(r.raiz, e), 1);
    // The file is deleted after listing, so the folder is still in e and its missing record gives
    // 51403 instead of 51402.
    std::filesystem::remove(c + "/28079AU1.mun");
    std::vector<ErrorSistema> errores;
    EXPECT_TRUE(FilasMunicipios(r.raiz, e, 1, errores).empty());
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores[0].Numero(), BaseError + 51403);
    EXPECT_EQ(errores[0].Descripcion(), "No se encontró " + c + "/28079AU1.mun");
}

TEST(EleccionCroquis, ReferenciaDadaYNombreDeCarpeta) {
    struct Caso {
        std::string dada, esperada;
    } casos[] = {
        {"      00100200", "28079A00100200"},   // six blanks and eight figures
        {"      0010020X", "0010020X"},         // not all figures: trimmed
        {" 1234567vk4713s ", "1234567VK4713S"},
        {"     00100200", "00100200"},          // five blanks only
        {"", ""},
    };
    // Six blanks followed by eight digits gain the prefix 28079A built from the codes. Any other
    // value is only trimmed and uppercased, so five blanks give "00100200".
    for (const Caso& c : casos) EXPECT_EQ(ReferenciaDadaCroquis(c.dada, 28, 79), c.esperada) << "[" << c.dada << "]";
    // Built from the two-digit province, three-digit municipality, the trimmed first letter of the
    // id uppercased, U for normas 15 or R for 240, then 1. For example (5, 7, "bc", 240) gives
    // 05007BR1.
    EXPECT_EQ(NombreCarpetaMunicipio(28, 79, " a", 15), "28079AU1");
    EXPECT_EQ(NombreCarpetaMunicipio(5, 7, "bc", 240), "05007BR1");
    EXPECT_EQ(IdIntCroquis("b "), "B");
}

TEST(EleccionCroquis, PlantasDeUnaParcelaSinBloquearla) {
    SistemaDePrueba s;
    GuionAvisos avisos;
    RaizCroquis r;
    const std::string c = r.Municipio(28, 79, "A", 15, "MADRID");
    // The parcel stores the floors GN, 01, ZZ and -1. ZZ is absent from the expected codes.
    r.Parcela(c, "1234567VK4713S", {"GN", "01", "ZZ", "-1"});
    const std::string par = c + "/Croquis/1234567VK4713S/1234567VK4713S.par";
    // The bytes and the write time are captured so the test can show that reading the floors
    // leaves the .par file untouched.
    const auto antes = LeeBytes(par);
    const auto fecha = std::filesystem::last_write_time(par);
    std::vector<std::string> codigos;
    EXPECT_EQ(PlantasParcelaCroquis(c + "/Croquis/", "1234567VK4713S", 15, Familia, codigos), 2);
    EXPECT_EQ(codigos, (std::vector<std::string>{"-1", "01", "GN"})) << "the parcel's floors in its order";
    EXPECT_EQ(LeeBytes(par), antes);
    EXPECT_EQ(std::filesystem::last_write_time(par), fecha);
    EXPECT_FALSE(archivos().EnUso(par)) << "no lock left behind";

    // Missing, and of another reference (with the check's warning).
    EXPECT_EQ(PlantasParcelaCroquis(c + "/Croquis/", "9999999VK4713S", 15, Familia, codigos), 0);
    EXPECT_TRUE(codigos.empty());
    // The folder is named 2222222VK4713S but its record carries 3333333VK4713S. The mismatch
    // returns -1 and raises the warning registered on the next line.
    r.Parcela(c, "2222222VK4713S", {"GN"}, 15, "3333333VK4713S");
    avisos->EsperaMensaje("Referencia catastral incorrecta");
    EXPECT_EQ(PlantasParcelaCroquis(c + "/Croquis/", "2222222VK4713S", 15, Familia, codigos), -1);
    EXPECT_TRUE(codigos.empty());
}

TEST(EleccionCroquis, CarpetasDelMunicipioHechasDondeFaltan) {
    SistemaDePrueba s;
    CarpetaPrueba d;
    const std::string c = d / "28079AU1";
    // Creates the Fotos and Croquis subfolders. The second call on folders that already exist must
    // still succeed.
    EXPECT_TRUE(CreaCarpetasMunicipio(c));
    EXPECT_TRUE(std::filesystem::is_directory(c + "/Fotos"));
    EXPECT_TRUE(std::filesystem::is_directory(c + "/Croquis"));
    EXPECT_TRUE(CreaCarpetasMunicipio(c));
    // A path through a regular file.
    std::filesystem::create_directories(d / "bloqueo");
    // f is a regular file, so no folder can be created beneath it and the call must report
    // failure.
    std::ofstream(d / "bloqueo/f") << "x";
    EXPECT_FALSE(CreaCarpetasMunicipio(d / "bloqueo/f/28081AU1"));
}
