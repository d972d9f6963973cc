/*
 * Tests the graphic file helpers. ExtensionArchivo is checked on path strings alone. The open and
 * new-file name checks run against a temporary folder holding files, folders and a hidden ".slv".
 * The three-entry recent lists are checked after an open and after a save. The seed lists
 * installed next to the program are read back as graphic files and compared with the code tables
 * the program holds for them.
 */
#include "mainwin/ArchivoGrafico.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/geometria/clMath.h"
#include "core/vocabulario/defGraf.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

// The extension is taken after the last dot of the final path component, with either slash as
// separator, and lowercased. A trailing dot gives an empty extension.
TEST(ArchivoGrafico, ExtensionEsElUltimoPuntoDelNombre) {
    struct Caso {
        const char* ruta;
        const char* ext;
    } casos[] = {
        {"/datos/plano.slv", "slv"},
        {"/datos/PLANO.SLV", "slv"},
        {"/datos.2024/plano", ""},  // a dot in a folder is no extension
        {"/datos.2024/plano.slv", "slv"},
        {"/mi carpeta/copia.v2.slv", "slv"},
        {"plano.", ""},
        {"\\datos.x\\plano.Jpg", "jpg"},
    };
    for (const Caso& c : casos) EXPECT_EQ(ExtensionArchivo(c.ruta), c.ext) << c.ruta;
}

// Open accepts only an existing regular file with an allowed extension and something before the
// dot. New accepts only a name that is absent from the disk, has an extension and has a name
// before it.
TEST(ArchivoGrafico, NombresDeLosDialogos) {
    CarpetaPrueba dir;
    fs::create_directories(dir / "datos.2024/con blanco");
    fs::create_directories(dir / "carpeta.slv");
    for (const char* n : {"datos.2024/con blanco/plano 1.slv", "MAYUS.SLV", ".slv", "texto.txt"})
        std::ofstream(dir / n) << "x";
    // MAYUS.SLV is the open file, yet its new-file check gives YaExiste. Existence is therefore
    // judged before sameness with the open file.
    const std::string abierto = dir / "MAYUS.SLV";
    struct Caso {
        std::string nombre;
        NombreElegido abrir, nuevo;
    } casos[] = {
        {"datos.2024/con blanco/plano 1.slv", NombreElegido::Valido, NombreElegido::YaExiste},
        {"MAYUS.SLV", NombreElegido::Valido, NombreElegido::YaExiste},
        {".slv", NombreElegido::NoValido, NombreElegido::YaExiste},
        {"texto.txt", NombreElegido::Extension, NombreElegido::YaExiste},
        {"carpeta.slv", NombreElegido::NoExiste, NombreElegido::YaExiste},  // a folder is no file
        {"falta.slv", NombreElegido::NoExiste, NombreElegido::Valido},
        {"datos.2024/nuevo", NombreElegido::NoExiste, NombreElegido::Extension},
        {"datos.2024/.slv", NombreElegido::NoExiste, NombreElegido::NoValido},
    };
    for (const Caso& c : casos) {
        const std::string ruta = dir / c.nombre;
        EXPECT_EQ(CompruebaAbrir(ruta, {"slv"}), c.abrir) << c.nombre;
        EXPECT_EQ(CompruebaNuevo(ruta, abierto), c.nuevo) << c.nombre;
    }
    // An empty path is simply missing for open, while a blank name for new gets its own Vacio
    // answer.
    EXPECT_EQ(CompruebaAbrir("", {"slv"}), NombreElegido::NoExiste);
    EXPECT_EQ(CompruebaNuevo("  ", ""), NombreElegido::Vacio);
    // The open file itself, once it is gone from the disk, is still refused.
    const std::string actual = dir / "actual.slv";
    // Actual is returned only when the path equals the open file and nothing exists there.
    EXPECT_EQ(CompruebaNuevo(actual, actual), NombreElegido::Actual);
    EXPECT_EQ(MensajeNombre(NombreElegido::YaExiste, "/a.slv"), "/a.slv  NO es un archivo NUEVO");
    EXPECT_EQ(MensajeNombre(NombreElegido::Actual, "/a.slv"), "/a.slv  es el archivo gráfico ACTUAL");
}

// An opened name moves to the front and the others shift down behind it. A matching entry is taken
// out first and empty gaps close up. Matching is case-sensitive.
TEST(ArchivoGrafico, ArchivosRecientes) {
    using L = std::array<std::string, 3>;
    struct Caso {
        L antes;
        const char* abierto;
        L despues;
    } casos[] = {
        {{"a", "b", "c"}, "b", {"b", "a", "c"}},  // entry 2 becomes 1, 3 stays
        {{"a", "b", "c"}, "a", {"a", "b", "c"}},  // entry 1 again: unchanged
        {{"a", "b", "c"}, "d", {"d", "a", "b"}},  // the oldest falls off
        {{"a", "b", "c"}, "c", {"c", "a", "b"}},
        {{"a", "", ""}, "b", {"b", "a", ""}},
        {{"", "", ""}, "a", {"a", "", ""}},
        {{"a", "", "c"}, "d", {"d", "a", "c"}},  // a gap closes first
        {{"a", "b", "c"}, "A", {"A", "a", "b"}},  // letter case counts
    };
    for (const Caso& c : casos) {
        L l = c.antes;
        RecienteAbierto(l, c.abierto);
        EXPECT_EQ(l, c.despues) << c.abierto;
    }
    // A save elsewhere pushes down without taking duplicates out.
    L l{"a", "b", "c"};
    // The saved name is trimmed of blanks and pushed to the front. The older "b" stays in the
    // list.
    RecienteGuardado(l, " b ");
    EXPECT_EQ(l, (L{"b", "a", "b"}));
}

// Each seed list is read the way an import reads a source: the header is checked for the family,
// then the file is opened read-only. The seed must hold no elements and exactly the codes
// CodigosSemilla gives, each one equal field by field.
TEST(ArchivoGrafico, ListasSemillaInstaladasJuntoAlPrograma) {
    SistemaDePrueba s;
    clMath gm;
    const std::pair<std::int16_t, std::vector<std::string>> listas[] = {
        {11, {"LM", "LP", "LS", "CMU", "CPU", "CSU", "CPO", "CPR", "CSR"}},
        {22, {"LN", "LP", "LI", "CN", "CP", "CI", "CV"}},
        {33, {"LN", "LP", "LI", "CN", "CP", "CI", "CV"}},
    };
    for (const auto& [lista, nombres] : listas) {
        const std::string ruta = std::string(QUIMBREL_BIN) + "/" + NombreSemilla(lista);
        // Read as the import reads a source: read-only, never locked.
        clDat d;
        DatINI datos;
        std::int16_t estado = 0;
        d.LeeCabeceraArchivo(ruta, "Selvatro", datos, estado);
        // Status 2 from the header read is required here. The message attached to the assert says
        // a writable graphic file of the family.
        ASSERT_EQ(estado, 2) << ruta << ": the seed must be a writable graphic file of the family";
        datos.SoloConsulta = -1;
        d.Inicio(datos, &gm, "");
        EXPECT_EQ(d.EstiloInicial(), lista);
        EXPECT_EQ(d.NumeroElementos(), 0);
        EXPECT_EQ(d.NumeroCodigos(), static_cast<std::int32_t>(CodigosSemilla(lista).size()));
        for (const std::string& n : nombres) EXPECT_TRUE(d.BuscaCodigoNombre(n)) << ruta << " " << n;
        for (const RegCodigo& c : CodigosSemilla(lista)) {
            ASSERT_TRUE(d.BuscaCodigo(c.Nombre));
            EXPECT_EQ(d.DatosCodigo(), c) << c.Nombre;
        }
    }
    // The MUC centroid kinds in the MUC seeds.
    for (const RegCodigo& c : CodigosSemilla(22))
        if (c.Tipo == 303) {
            EXPECT_TRUE(c.Estilo == 1531 || c.Estilo == 1536 || c.Estilo == 1540 || c.Estilo == 1550);
        }
    // An unknown list has no seed file name, and list 0 has no codes.
    EXPECT_EQ(NombreSemilla(44), "");
    EXPECT_TRUE(CodigosSemilla(0).empty());
}
