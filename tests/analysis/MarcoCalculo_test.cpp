// The check of an origin graphic file chosen in a calculation dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "analysis/MarcoCalculo.h"
#include "tests/support/Pruebas.h"

TEST(CompruebaRutaGrafica, Casos) {
    CarpetaPrueba c;
    std::ofstream(c / "bueno.slv") << "x";
    std::ofstream(c / "MAYUS.SLV") << "x";
    std::ofstream(c / "texto.txt") << "x";
    std::ofstream(c / "sinpunto") << "x";
    // A name that is only the extension is refused with its own message, not with the
    // invalid-extension one.
    std::ofstream(c / ".slv") << "x";
    // A folder whose name ends in .slv is treated as not existing, so its path is followed by the
    // not-found text.
    std::filesystem::create_directory(c / "carpeta.slv");
    // A dot in a folder's name gives no extension to a file inside it, so con.punto/archivo is
    // refused for its extension.
    std::filesystem::create_directory(c / "con.punto");
    std::ofstream(c / "con.punto/archivo") << "x";
    // The not-found text is appended to the path as it was given; for the empty path it is the
    // whole answer.
    const std::string noExiste = "  NO Existe.\r\nDebe seleccionar un Archivo Gráfico existente.";
    struct Caso {
        std::string ruta, aviso;
    };
    const std::vector<Caso> casos = {
        {c / "bueno.slv", ""},
        {c / "MAYUS.SLV", ""},
        {"", noExiste},
        {c / "falta.slv", c / "falta.slv" + noExiste},
        {c / "carpeta.slv", c / "carpeta.slv" + noExiste},
        {c / "texto.txt", "Extensión del nombre de archivo no válida"},
        {c / "sinpunto", "Extensión del nombre de archivo no válida"},
        {c / "con.punto/archivo", "Extensión del nombre de archivo no válida"},
        {c / ".slv", "Nombre de archivo no válido"},
    };
    for (const auto& k : casos) EXPECT_EQ(CompruebaRutaGrafica(k.ruta), k.aviso) << k.ruta;
}
