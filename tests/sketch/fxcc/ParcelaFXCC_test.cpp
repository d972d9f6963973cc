// The parcels and floors a sketch exchange import makes in the new
// municipality folder, and the check of a centroid label's reference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sketch/SemillaCroquis.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

const std::string Familia = "Selvatro - Cartografía catastral";

// Collects each report line the import sends, in arrival order, so a test can check either one
// line (Tiene) or the whole sequence through lineas.
struct Oyente : OyenteCalculo {
    std::vector<std::string> lineas;
    void Mensaje(const std::string& t) override { lineas.push_back(t); }
    bool Tiene(const std::string& t) const { return std::find(lineas.begin(), lineas.end(), t) != lineas.end(); }
};

// Members are built in declaration order, so the script of notices, the test system and the
// temporary folder exist before ImportacionFXCC is constructed, and they outlive it on
// destruction.
struct Importacion {
    GuionAvisos guion;
    SistemaDePrueba sistema;
    CarpetaPrueba dir;
    Oyente oyente;
    ImportacionFXCC imp;
    // Normas defaults to 15; the rústica case passes 240. Delegation 28, municipality 79 and id
    // "A" match the "28079AU1" folder made here, and both folders are created up front because
    // CrearParcela writes its parcel and photographs into them.
    explicit Importacion(std::int16_t normas = 15) {
        defCroquis::CargaTablasCroquis();
        // The floor seed is looked up in this folder; PlantasQueSeAbren points it at the empty
        // temporary folder to make the seed go missing.
        sistema->carpetaPrograma = QUIMBREL_BIN;
        imp.Oyente(&oyente);
        imp.Normas = normas;
        imp.CodDel = 28;
        imp.CodMun = 79;
        imp.Id = "A";
        imp.CopyRight = Familia;
        // The trailing "/" matters: RutaParcela is this path with the reference and "/" appended,
        // as the rústica test checks.
        imp.RutaCroquis = dir / "28079AU1/Croquis/";
        imp.RutaFotos = dir / "28079AU1/Fotos/";
        fs::create_directories(imp.RutaCroquis);
        fs::create_directories(imp.RutaFotos);
    }
    // A parcel of the exchange folder with a photograph of each name given.
    std::size_t Parcela(const std::string& ref, std::vector<std::string> fotos = {}) {
        ParcelaFXCC p;
        p.RefCatastral = ref;
        p.Carpeta = dir / ("FXCC/" + ref);
        fs::create_directories(p.Carpeta);
        // Only the first three names are used, one per photograph slot, and slot k becomes
        // photograph k + 1 in the import's numbering.
        for (std::size_t k = 0; k < fotos.size() && k < 3; ++k) {
            p.Fotos[k] = fotos[k];
            // "FALTA.JPG" is named but never written, so the import reports it as not found. Each
            // file holds "foto k": slot 0 gets the 6 bytes "foto 0", and slot 2 gets "foto 2",
            // which later turns up in the copy numbered _3.
            if (fotos[k] != "FALTA.JPG") std::ofstream(p.Carpeta + "/" + fotos[k]) << "foto " << k;
        }
        // These become SpfDescubierta (or SpfCubierta once SpfSobreRasante is set) and
        // EscalaCaptura in the parcel's general data.
        p.SpfParcela = 120;
        p.EscalaCaptura = 500;
        imp.Parcelas.push_back(p);
        // Index into imp.Parcelas, which is what CrearParcela takes.
        return imp.Parcelas.size() - 1;
    }
    // Valid only after a successful CrearParcela, because it reads ParcelaActual.
    DescParcela Datos() {
        DescParcela d;
        imp.ParcelaActual->DatosGenerales(d);
        return d;
    }
};

// The converted reference names the parcel folder, the .par file and the copied photographs.
// Copies are numbered by slot rather than by count: slot 2 is missing, so there is no _2 file and
// Foto2 stays empty, while slot 3 still becomes _3.
TEST(ParcelaFXCC, RusticaConSuReferenciaDeCroquis) {
    EXPECT_EQ(ImportacionFXCC::ReferenciaRustica("28079A00100001"), "A0000000100001");
    Importacion i(240);
    const std::size_t k = i.Parcela("28079A00100001", {"UNO.JPG", "FALTA.JPG", "TRES.JPG"});
    ASSERT_TRUE(i.imp.CrearParcela(k));
    EXPECT_TRUE(i.oyente.Tiene("ATN: Ref.Cat.FXCR: 28079A00100001 queda como A0000000100001 (Ent. Menor y Zona Con. nulos)"));
    EXPECT_TRUE(i.oyente.Tiene("ERR: No se encontró la foto 2: " + i.dir / "FXCC/28079A00100001/FALTA.JPG"));
    EXPECT_EQ(i.imp.RutaParcela, i.imp.RutaCroquis + "A0000000100001/");
    EXPECT_TRUE(fs::exists(i.imp.RutaParcela + "A0000000100001.par"));
    std::ifstream f(i.imp.RutaFotos + "A0000000100001_3.JPG");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), "foto 2");
    EXPECT_FALSE(fs::exists(i.imp.RutaFotos + "A0000000100001_2.JPG"));
    ASSERT_TRUE(i.imp.ParcelaActual->Inicializado());
    const DescParcela d = i.Datos();
    EXPECT_EQ(d.Foto1, "A0000000100001_1.JPG");
    EXPECT_EQ(d.Foto2, "");
    // Paper, lines, height, scale and text factor are never set on the fixture's parcel, so these
    // are the values a new parcel receives.
    EXPECT_EQ(d.Papel, 4);
    EXPECT_EQ(d.LineasHoja, 30);
    EXPECT_EQ(d.AltoPapel, 194);
    EXPECT_EQ(d.Escala, 200);
    EXPECT_EQ(d.FactorTexto, 1.0);
    // Nothing built: the parcel's surface goes to the second value.
    EXPECT_EQ(d.SpfCubierta, 0);
    EXPECT_EQ(d.SpfDescubierta, 120);
    EXPECT_EQ(d.EscalaCaptura, 500);
}

// A photograph is copied whole within a limit: a longer file is named in the
// report as too long (not as missing) and not copied; the others are.
TEST(ParcelaFXCC, FotoMasLargaQueElLimite) {
    // Default normas 15 with an urban reference, so no conversion notice is expected.
    Importacion i;
    const std::size_t k = i.Parcela("1234567VK4713S", {"UNO.JPG", "GRANDE.JPG"});
    const std::string grande = i.imp.Parcelas[k].Carpeta + "/GRANDE.JPG";
    // One byte past the limit is enough to trip it.
    fs::resize_file(grande, defCroquis::MaxArchivoFoto + 1);
    ASSERT_TRUE(i.imp.CrearParcela(k));
    // A single line: the oversized photograph gives no "not found" line, and UNO.JPG copies
    // silently.
    EXPECT_EQ(i.oyente.lineas, std::vector<std::string>{"ERR: No se copia la foto " + grande + ": ocupa más de 64 MB"});
    EXPECT_FALSE(fs::exists(i.imp.RutaFotos + "1234567VK4713S_2.JPG"));
    EXPECT_EQ(i.Datos().Foto2, "");
    EXPECT_EQ(i.Datos().Foto1, "1234567VK4713S_1.JPG");
    // 6 bytes is "foto 0", which shows the file was copied whole.
    EXPECT_EQ(fs::file_size(i.imp.RutaFotos + "1234567VK4713S_1.JPG"), 6u);
}

// The first call writes the .par with SpfSobreRasante 80, so the 120 moves to SpfCubierta. After
// reset, the second call finds that file and reopens it, so the new EscalaCaptura of 1000 is
// ignored and 500 remains.
TEST(ParcelaFXCC, UnaParcelaQueYaEstaSeAbreComoEra) {
    Importacion i;
    const std::size_t k = i.Parcela("1234567VK4713S");
    i.imp.Parcelas[k].SpfSobreRasante = 80;
    ASSERT_TRUE(i.imp.CrearParcela(k));
    EXPECT_EQ(i.Datos().SpfCubierta, 120);
    i.imp.ParcelaActual.reset();
    i.imp.Parcelas[k].EscalaCaptura = 1000;
    ASSERT_TRUE(i.imp.CrearParcela(k));
    EXPECT_EQ(i.Datos().EscalaCaptura, 500);
}

TEST(ParcelaFXCC, SinDondeCrearla) {
    Importacion i;
    // A plain file stands where the sketch folder should be, so creating the parcel's folder
    // fails.
    std::ofstream(i.dir / "archivo") << "x";
    i.imp.RutaCroquis = i.dir / "archivo/";
    const std::size_t k = i.Parcela("1234567VK4713S");
    EXPECT_FALSE(i.imp.CrearParcela(k));
    // Two lines in this order: the access error with its code, then the parcel failure.
    // RutaParcela is left empty.
    EXPECT_EQ(i.oyente.lineas, (std::vector<std::string>{"ERR: 75: Error de acceso a la ruta o el archivo (CrearParcela)",
                                                         "ERR: No se pudo crear la parcela 1234567VK4713S"}));
    EXPECT_EQ(i.imp.RutaParcela, "");
}

TEST(ParcelaFXCC, PlantasQueSeAbren) {
    Importacion i;
    // With no parcel open, AbrirPlanta fails with the "(ini)" message.
    EXPECT_FALSE(i.imp.AbrirPlanta("GN", "General", 1));
    EXPECT_TRUE(i.oyente.Tiene("ERR: Planta GN General Error inesperado (ini)."));
    ASSERT_TRUE(i.imp.CrearParcela(i.Parcela("1234567VK4713S")));
    ASSERT_TRUE(i.imp.AbrirPlanta("GN", "General", 1));
    ASSERT_TRUE(i.imp.DocPlanta);
    EXPECT_GE(i.imp.DocPlanta->NumeroCodigos(), 1);
    const std::string archivo = i.imp.DocPlanta->NombreArchivo();
    // Closing the document does not unregister "GN" from the parcel, so reopening it under another
    // name counts as a duplicate.
    i.imp.DocPlanta.reset();
    EXPECT_FALSE(i.imp.AbrirPlanta("GN", "Otra", 1));
    EXPECT_TRUE(i.oyente.Tiene("ERR: Planta GN Otra llega duplicada. Sólo se carga la primera."));
    // "XX" fails the parcel's floor-code check.
    EXPECT_FALSE(i.imp.AbrirPlanta("XX", "Rara", 1));
    EXPECT_TRUE(i.oyente.Tiene("ERR: GRAF-455: Código de planta inválido (clParcela) (AbrirPlanta)"));
    // No seed beside the program: the floor stays registered without its file.
    i.sistema->carpetaPrograma = i.dir.Ruta();
    i.oyente.lineas.clear();
    EXPECT_FALSE(i.imp.AbrirPlanta("01", "Primera", 1));
    EXPECT_FALSE(i.imp.DocPlanta);
    ASSERT_EQ(i.oyente.lineas.size(), 2u);
    EXPECT_EQ(i.oyente.lineas[0], "ERR: Planta 01 No se encontró la semilla de códigos " + i.dir / NombreSemillaCroquis);
    // rfind at 0 checks only the prefix, because the graphic file's name follows RutaParcela.
    EXPECT_EQ(i.oyente.lineas[1].rfind("ERR: Planta 01 Primera No se pudo crear el archivo gráfico " + i.imp.RutaParcela, 0), 0u);
    // The floor is registered even though its file could not be made.
    EXPECT_TRUE(i.imp.ParcelaActual->BuscaPlanta("01"));
    (void)archivo;
}

TEST(ParcelaFXCC, ReferenciasDeCentroides) {
    struct Caso {
        std::int16_t normas;
        const char* tipo;
        std::string ref, queda, mensaje;
        bool valida;
    };
    // These cases show that blanks are trimmed and letters upper-cased for PS, while 240 PG keeps
    // the case. A leading "." becomes "_". A rejected reference comes back prefixed "ERR-" with a
    // false result. Normas 7 rejects even a PG reference that 15 accepts.
    const Caso casos[] = {
        {15, "PS", " v ", "V", "", true},
        // An unknown use is taken, outside the official norms; a leading "." is "_".
        {15, "PS", ".v", "_V", "ATN: Referencia _V fuera de normas oficiales.", true},
        {15, "PS", " ", "ERR- ", "ERR: Referencia   no válida.", false},
        {15, "PG", "III", "III", "", true},
        {15, "PG", "+-", "ERR-+-", "ERR: Referencia +- no válida.", false},
        {240, "PS", ".a", "_A", "", true},
        {240, "PG", ".a", "_a", "", true},
        {240, "PS", "A.B", "ERR-A.B", "ERR: Referencia A.B no válida.", false},
        {7, "PG", "III", "III", "ERR: III", false},
    };
    for (const Caso& c : casos) {
        Importacion i(c.normas);
        // The outcome depends on PS versus PG, so the type is set before each call.
        i.imp.TipoPlantaDXF = c.tipo;
        std::string ref = c.ref, mensaje;
        // << c.ref tags each failure with the input that produced it.
        EXPECT_EQ(i.imp.ValidaReferencia(ref, mensaje), c.valida) << c.ref;
        EXPECT_EQ(ref, c.queda) << c.ref;
        EXPECT_EQ(mensaje, c.mensaje) << c.ref;
    }
}

}  // namespace
