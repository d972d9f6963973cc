/*
 * Tests the startup helpers against a throwaway folder (CarpetaPrueba) and in-memory settings
 * (AjustesMemoria). The helpers covered are: creating or repairing the data folders under a root
 * and recording them in the "Instal" section; compacting, reading and saving the three recent
 * files; reading the main window placement with fallbacks; and choosing a file from the command
 * line. The data-folder helpers return paths that end in "/" but store them without it. The
 * failures they meet are collected in a caller-owned vector of paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mainwin/Arranque.h"
#include "platform/Ajustes.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {
// Every data-folder key lives under the same family and section, so the checks below only need to
// name the key.
std::string Lee(const Ajustes& a, const std::string& clave) { return a.Lee("Selvatro", "Instal", clave); }
}  // namespace

TEST(CarpetasDatos, PrimerArranqueCreaLasSieteBajoLaRaiz) {
    CarpetaPrueba dir;
    AjustesMemoria a;
    std::vector<std::string> fallos;
    const std::string raiz = dir / "Selvatro";
    const RutasDatos r = PreparaCarpetasDatos(raiz, a, fallos);
    EXPECT_TRUE(fallos.empty());
    // The returned paths carry a trailing separator, unlike the values stored in the settings
    // checked in the loop.
    EXPECT_EQ(r.PathDatGraf, raiz + "/DatGraf/");
    EXPECT_EQ(r.PathDatCrq, raiz + "/DatCrq/");
    EXPECT_EQ(r.PathDatSimb, raiz + "/DatSimb/");
    // All seven folders must exist on disk after a first start, and each must be recorded in the
    // settings.
    for (const char* k : {"DatGraf", "DatImag", "DatAlfa", "DatFmt", "DatGen", "DatCrq", "DatSimb"}) {
        EXPECT_TRUE(fs::is_directory(raiz + "/" + k)) << k;
        EXPECT_EQ(Lee(a, k), raiz + "/" + k) << k;  // stored without the final separator
    }
}

TEST(CarpetasDatos, GuardadasExistentesPerdidasYArchivos) {
    CarpetaPrueba dir;
    const std::string raiz = dir / "Selvatro";
    const std::string fuera = dir / "otro";
    fs::create_directories(fuera + "/graf");
    std::ofstream(dir / "soy_archivo") << "x";
    AjustesMemoria a;
    a.Guarda("Selvatro", "Instal", "DatGraf", fuera + "/graf");           // exists outside the root
    a.Guarda("Selvatro", "Instal", "DatImag", dir / "ya_no_existe");     // gone
    a.Guarda("Selvatro", "Instal", "DatAlfa", dir / "soy_archivo");      // a file, not a folder
    std::vector<std::string> fallos;
    // Trace: the stored DatGraf path exists, so it is kept even outside the root. DatImag's path
    // is gone and DatAlfa's names a file, so both fall back to raiz/DatImag and raiz/DatAlfa. No
    // case adds a failure.
    const RutasDatos r = PreparaCarpetasDatos(raiz, a, fallos);
    EXPECT_TRUE(fallos.empty());
    EXPECT_EQ(r.PathDatGraf, fuera + "/graf/");
    EXPECT_EQ(Lee(a, "DatGraf"), fuera + "/graf");
    EXPECT_EQ(r.PathDatImag, raiz + "/DatImag/");
    EXPECT_EQ(Lee(a, "DatImag"), raiz + "/DatImag");
    EXPECT_EQ(r.PathDatAlfa, raiz + "/DatAlfa/");
    // The file that blocked DatAlfa is neither removed nor replaced by a folder.
    EXPECT_TRUE(fs::is_regular_file(dir / "soy_archivo"));
    // DatCrq and DatSimb go beside the DatGraf folder.
    EXPECT_EQ(r.PathDatCrq, fuera + "/DatCrq/");
    EXPECT_EQ(r.PathDatSimb, fuera + "/DatSimb/");
    EXPECT_TRUE(fs::is_directory(fuera + "/DatCrq"));
    EXPECT_EQ(Lee(a, "DatCrq"), fuera + "/DatCrq");
}

TEST(CarpetasDatos, RaizQueEsUnArchivoSeInformaYNadaSeCreaFuera) {
    CarpetaPrueba dir;
    const std::string raiz = dir / "Selvatro";
    std::ofstream(raiz) << "no soy carpeta";
    AjustesMemoria a;
    std::vector<std::string> fallos;
    const RutasDatos r = PreparaCarpetasDatos(raiz, a, fallos);
    // A root that cannot be a folder is reported once, as the root's own path, rather than once
    // per subfolder.
    ASSERT_FALSE(fallos.empty());
    EXPECT_EQ(fallos.front(), raiz);
    EXPECT_EQ(fallos.size(), 1u);  // one line says it all
    // The paths are still computed under the root, although nothing could be created there.
    EXPECT_EQ(r.PathDatGraf, raiz + "/DatGraf/");
    // The test folder holds only the file posing as the root, so no data folder was created
    // anywhere else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Ruta()), fs::directory_iterator()), 1);
    // MensajeCarpetasFallidas builds the text from the failed paths; an empty list gives an empty
    // text.
    const std::string m = MensajeCarpetasFallidas(fallos);
    EXPECT_NE(m.find("No se pudieron crear"), std::string::npos);
    EXPECT_NE(m.find(raiz), std::string::npos);
    EXPECT_EQ(MensajeCarpetasFallidas({}), "");
}

TEST(Recientes, CompactaDejaLosVaciosAlFinal) {
    struct Caso {
        std::array<std::string, 3> e, r;
    } casos[] = {
        {{"", "", "c"}, {"c", "", ""}},
        {{"a", "", "c"}, {"a", "c", ""}},
        {{"", "b", ""}, {"b", "", ""}},
        {{"", "b", "c"}, {"b", "c", ""}},
        {{"a", "b", "c"}, {"a", "b", "c"}},
        {{"", "", ""}, {"", "", ""}},
    };
    // CompactaRecientes moves the non-empty entries forward in their order and leaves the blanks
    // at the end, e.g. {"", "b", "c"} becomes {"b", "c", ""}.
    for (const auto& c : casos) EXPECT_EQ(CompactaRecientes(c.e), c.r) << c.e[0] << "|" << c.e[1] << "|" << c.e[2];
    AjustesMemoria a;
    a.Guarda("Selvatro", "Quimbrel", "MRU3", "  /d/uno.slv ");
    // Only MRU3 is stored, yet it comes back trimmed in the first slot, because reading trims and
    // then compacts.
    EXPECT_EQ(LeeRecientes(a), (std::array<std::string, 3>{"/d/uno.slv", "", ""}));
    GuardaRecientes(a, {"x", "y", ""});
    // The "?" default tells a missing key from an empty one, so this shows the third slot was
    // written as empty.
    EXPECT_EQ(a.Lee("Selvatro", "Quimbrel", "MRU3", "?"), "");
}

TEST(Colocacion, ValoresMalosYFueraDePantalla) {
    // 28800 / 1920 = 15 units per pixel, in both directions.
    const Colocacion pantalla{0, 0, 28800, 16200};  // 1920 x 1080 pixels
    struct Caso {
        const char *l, *t, *w, *h;
        Colocacion esperada;
    } casos[] = {
        {nullptr, nullptr, nullptr, nullptr, {500, 500, 11000, 8000}},
        {"1000", "2000", "9000", "7000", {1000, 2000, 9000, 7000}},
        {"abc", "2000", "9000", "7000", {500, 2000, 9000, 7000}},    // no number: design value
        {"90000", "500", "11000", "8000", {500, 500, 11000, 8000}},  // off to the right
        {"500", "-9000", "11000", "8000", {500, 500, 11000, 8000}},  // above the screen
        {"500", "500", "10", "10", {500, 500, 11000, 8000}},         // too small to use
    };
    for (const auto& c : casos) {
        AjustesMemoria a;
        if (c.l) {
            a.Guarda("Selvatro", "Quimbrel", "MainLeft", c.l);
            a.Guarda("Selvatro", "Quimbrel", "MainTop", c.t);
            a.Guarda("Selvatro", "Quimbrel", "MainWidth", c.w);
            a.Guarda("Selvatro", "Quimbrel", "MainHeight", c.h);
        }
        const Colocacion r = LeeColocacion(a, pantalla);
        EXPECT_EQ(r.Izquierda, c.esperada.Izquierda) << c.l;
        EXPECT_EQ(r.Arriba, c.esperada.Arriba) << c.l;
        EXPECT_EQ(r.Ancho, c.esperada.Ancho) << c.l;
        EXPECT_EQ(r.Alto, c.esperada.Alto) << c.l;
    }
    // Off a small screen: the design size is cut to it.
    AjustesMemoria a;
    a.Guarda("Selvatro", "Quimbrel", "MainLeft", "90000");
    // On a 9000-wide screen the design width of 11000 is cut to 9000, and a left edge of 90000 is
    // brought back to 0.
    const Colocacion r = LeeColocacion(a, Colocacion{0, 0, 9000, 6000});
    EXPECT_EQ(r.Ancho, 9000);
    EXPECT_EQ(r.Izquierda, 0);
}

TEST(LineaComandos, ArgumentoEnteroYExtensionTrasElUltimoPunto) {
    CarpetaPrueba dir;
    fs::create_directories(dir / "carpeta.v2");
    for (const char* n : {"plano.slv", "con blanco.slv", "MAYUS.SLV", "carpeta.v2/dentro.slv", "a.b.slv"})
        std::ofstream(dir / n) << "x";
    SistemaDePrueba s;
    struct Caso {
        std::string arg;
        bool abre;
    } casos[] = {
        {dir / "plano.slv", true},
        {"\"" + (dir / "con blanco.slv") + "\"", true},  // a blank does not cut the path
        {dir / "MAYUS.SLV", false},                      // the extension is case-sensitive
        {dir / "carpeta.v2/dentro.slv", true},           // a dot in a folder name does not count
        {dir / "a.b.slv", true},
        {dir / "no_existe.slv", false},
        {dir.Ruta(), false},
        {"", false},
    };
    for (const auto& c : casos) {
        // An empty case means no argument at all, not an empty one.
        s->argumentos = c.arg.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.arg};
        std::string esperado = c.arg;
        // Surrounding quotes are removed from the expected value, so a quoted path returns bare.
        // Only an existing file whose name ends in lowercase ".slv" opens; a folder, a missing
        // path or no argument gives "".
        std::erase(esperado, '"');
        EXPECT_EQ(ArchivoLineaComandos(), c.abre ? esperado : "") << c.arg;
    }
}

TEST(CarpetasDatos, RaizNuevaConSusNueveCarpetas) {
    CarpetaPrueba dir;
    AjustesMemoria a;
    std::vector<std::string> fallos;
    fs::create_directories(dir / "raiz/DatGraf");
    std::ofstream(dir / "raiz/DatGraf/plano.slv") << "x";  // existing contents stay
    // The root is passed with a trailing "/", yet each stored value has a single separator. The
    // nine folders add DatInc and DatExp to the seven of the first start.
    ASSERT_TRUE(CreaCarpetasDatos(dir / "raiz/", a, fallos));
    EXPECT_TRUE(fallos.empty());
    for (const char* k : {"DatGraf", "DatAlfa", "DatGen", "DatFmt", "DatImag", "DatCrq", "DatSimb", "DatInc", "DatExp"}) {
        EXPECT_TRUE(fs::is_directory(dir / ("raiz/" + std::string(k)))) << k;
        EXPECT_EQ(Lee(a, k), dir / ("raiz/" + std::string(k)));
    }
    EXPECT_TRUE(fs::exists(dir / "raiz/DatGraf/plano.slv"));
    // A root that is a file, or under a missing folder: nothing made, nothing written.
    std::ofstream(dir / "archivo") << "x";
    AjustesMemoria b;
    // Both calls fail before anything is written: the settings stay empty, and the missing parent
    // "no" is not created.
    EXPECT_FALSE(CreaCarpetasDatos(dir / "archivo", b, fallos));
    EXPECT_FALSE(CreaCarpetasDatos(dir / "no/existe", b, fallos));
    EXPECT_EQ(Lee(b, "DatGraf"), "");
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST(CarpetasDatos, ReleerReparaBajoLaRaiz) {
    CarpetaPrueba dir;
    AjustesMemoria a;
    const std::string raiz = dir / "Selvatro";
    fs::create_directories(dir / "fuera/graf");
    a.Guarda("Selvatro", "Instal", "DatGraf", dir / "fuera/graf");
    a.Guarda("Selvatro", "Instal", "DatCrq", dir / "perdida");
    std::vector<std::string> fallos;
    // Unlike PreparaCarpetasDatos, a lost DatCrq is rebuilt under the root rather than beside the
    // kept DatGraf, and the unrecorded DatSimb is created there too.
    const RutasDatos r = ReleeCarpetasDatos(raiz, a, fallos);
    EXPECT_EQ(r.PathDatGraf, dir / "fuera/graf/");
    EXPECT_EQ(r.PathDatCrq, raiz + "/DatCrq/");  // under the root, not beside DatGraf
    EXPECT_EQ(Lee(a, "DatCrq"), raiz + "/DatCrq");
    EXPECT_TRUE(fs::is_directory(raiz + "/DatSimb"));
}
