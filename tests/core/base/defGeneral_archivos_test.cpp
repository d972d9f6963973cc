/*
 * Exercises the file-system helpers of defGeneral. Most tests use real temporary folders; where a
 * deletion could reach outside them, an in-memory file double is used instead. Existe and its
 * variants decide by wildcard, letter case and attribute bits, and ListaArchivosCarpeta fills
 * caller vectors. Path splitting, relative paths and abbreviation work on text alone.
 * CarpetaTemporal, CarpetaEnUnidadSistema and BorraCarpeta read the environment and home folder
 * through SistemaDePrueba and stored settings through AjustesDePrueba, so those objects must be
 * alive while the calls run.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "platform/Ajustes.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

using namespace defGeneral;
namespace fs = std::filesystem;

namespace {

// The temporary ofstream closes at the end of the statement, so the file is complete before the
// next line; a path inside a missing folder creates nothing and raises no error.
void Crea(const std::string& ruta, const std::string& contenido = "x") {
    std::ofstream(ruta) << contenido;
}

// A folder with some files, a subfolder and a hidden file.
struct Arbol {
    CarpetaPrueba dir;
    // Five entries sit at the top: two visible .slv files that differ in case, a file with no
    // extension, a hidden file, and a folder holding one file. The listing and wildcard counts
    // depend on exactly these.
    Arbol() {
        Crea(dir / "plano.slv");
        Crea(dir / "OTRO.SLV");
        Crea(dir / "leeme");
        Crea(dir / ".oculto");
        fs::create_directory(dir / "sub");
        Crea(dir / "sub/dentro.txt");
    }
};

// Settings kept in memory for one test.
struct AjustesDePrueba {
    AjustesMemoria m;
    // The destructor uninstalls the settings so later tests never reach the member after it is
    // destroyed.
    AjustesDePrueba() { InstalaAjustes(&m); }
    ~AjustesDePrueba() { InstalaAjustes(nullptr); }
};

}  // namespace

TEST(Existe, ArchivosCarpetasYComodines) {
    Arbol a;
    struct Caso {
        std::string ruta;
        std::int32_t atributos;
        bool existe;
    };
    // Exact names match with their case; wildcard patterns match ignoring it. Folders and hidden
    // entries match only when their attribute bit is passed, except a hidden file named exactly.
    // Blank, very long and non-UTF-8 paths give false instead of throwing.
    const Caso casos[] = {
        {a.dir / "plano.slv", 0, true},
        {"  " + (a.dir / "plano.slv") + "  ", 0, true},
        {a.dir / "PLANO.SLV", 0, false},  // exact names keep their letter case
        {a.dir / "*.SLV", 0, true},       // wildcards ignore it
        {a.dir / "p?ano.*", 0, true},
        {a.dir / "*.doc", 0, false},
        {a.dir / "leeme", 0, true},
        {a.dir / "*.*", 0, true},
        {a.dir / "su*", 0, false},  // a folder needs the folder bit
        {a.dir / "su*", AtributoCarpeta, true},
        {a.dir / "sub", 0, false},
        {a.dir / "sub", AtributoCarpeta, true},
        {a.dir / "sub/", AtributoCarpeta, true},
        {a.dir / ".ocu*", 0, false},  // hidden unless asked for
        {a.dir / ".ocu*", AtributoOculto, true},
        {a.dir / ".oculto", 0, true},  // an exact name is found
        {a.dir / "*/dentro.txt", 0, false},
        {a.dir / "leeme/*.*", AtributoCarpeta, false},  // a file where a folder should be
        {"", 0, false},
        {"   ", AtributoCarpeta, false},
        {a.dir / "no:hay", 0, false},
        {"/" + std::string(5000, 'a'), AtributoCarpeta, false},
        {std::string("/tmp/\xFF\xFE"), 0, false},
    };
    for (const auto& c : casos) EXPECT_EQ(Existe(c.ruta, c.atributos), c.existe) << c.ruta;
}

TEST(Existe, ArchivoCarpetaYDir) {
    Arbol a;
    EXPECT_TRUE(ExisteArchivo(a.dir / "plano.slv"));
    EXPECT_FALSE(ExisteArchivo(a.dir / "sub"));
    // ExisteArchivo takes no wildcards: the pattern would match two files, yet it gives false.
    EXPECT_FALSE(ExisteArchivo(a.dir / "*.slv"));
    EXPECT_FALSE(ExisteArchivo(""));
    EXPECT_TRUE(ExisteCarpeta(a.dir / "sub"));
    EXPECT_TRUE(ExisteCarpeta(a.dir / "sub/"));
    EXPECT_FALSE(ExisteCarpeta(a.dir / "plano.slv"));
    EXPECT_FALSE(ExisteCarpeta(a.dir / "su?"));
    // ExisteDir is true for files and folders alike and false only when nothing is there.
    EXPECT_TRUE(ExisteDir(a.dir / "plano.slv"));
    EXPECT_TRUE(ExisteDir(a.dir / "sub"));
    EXPECT_FALSE(ExisteDir(a.dir / "nada"));
}

// Files and folders through links, gone links, padded and wildcard paths:
// each answered by what the entry at the end of the path is.
TEST(Existe, ArchivoOCarpetaPorLoQueHayAlFinal) {
    Arbol a;
    fs::create_directory_symlink(a.dir / "sub", a.dir / "a_carpeta");
    fs::create_symlink(a.dir / "plano.slv", a.dir / "a_archivo");
    // The target name is never created, so this link dangles.
    fs::create_symlink(a.dir / "no_esta", a.dir / "roto");
    struct Caso {
        std::string ruta;
        bool archivo, carpeta;
    };
    // Links are followed to their target; a dangling link counts as neither kind. A slash after a
    // file name makes it neither, and a wildcard in a folder part never matches.
    const std::vector<Caso> casos = {
        {a.dir / "a_carpeta", false, true},
        {a.dir / "a_archivo", true, false},
        {a.dir / "roto", false, false},
        {a.dir / "no_esta", false, false},
        {"  " + (a.dir / "sub") + "  ", false, true},
        {"  " + (a.dir / "leeme"), true, false},
        {a.dir / "s?b/dentro.txt", false, false},
        {a.dir / "plano.slv/", false, false},
        {"   ", false, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ExisteArchivo(c.ruta), c.archivo) << c.ruta;
        EXPECT_EQ(ExisteCarpeta(c.ruta), c.carpeta) << c.ruta;
    }
}

TEST(Existe, CarpetaSinPermisoDeLectura) {
    // Permission bits do not stop root, so this case cannot be built under it.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    CarpetaPrueba dir;
    fs::create_directory(dir / "cerrada");
    Crea(dir / "cerrada/a.txt");
    ::chmod((dir / "cerrada").c_str(), 0);
    std::vector<std::string> n;
    std::vector<bool> c;
    // With mode 0 the folder cannot be listed; the listing must report 0 entries and the wildcard
    // test false, rather than throw.
    EXPECT_EQ(ListaArchivosCarpeta(dir / "cerrada/*.*", n, c), 0);
    EXPECT_FALSE(Existe(dir / "cerrada/*.txt"));
    ::chmod((dir / "cerrada").c_str(), 0700);
}

TEST(ListaArchivosCarpeta, EntradasOrdenadasSinOcultas) {
    Arbol a;
    // The stale entry shows the vector is overwritten, not appended to.
    std::vector<std::string> nombres{"viejo"};
    std::vector<bool> carpetas;
    // Four visible entries come back sorted by byte order, upper case first. The hidden file is
    // left out and only the folder is flagged in carpetas.
    ASSERT_EQ(ListaArchivosCarpeta(a.dir / "*.*", nombres, carpetas), 4);
    const std::vector<std::string> esperado = {"OTRO.SLV", "leeme", "plano.slv", "sub"};
    EXPECT_EQ(std::vector<std::string>(nombres.begin(), nombres.begin() + 4), esperado);
    // Both vectors are padded to at least 128 entries, with empty names after the last one found,
    // and always have the same size.
    ASSERT_GE(nombres.size(), 128u);
    ASSERT_EQ(carpetas.size(), nombres.size());
    EXPECT_EQ(std::vector<bool>(carpetas.begin(), carpetas.begin() + 4),
              (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(nombres[4], "");
    EXPECT_EQ(ListaArchivosCarpeta(a.dir / "*.slv", nombres, carpetas), 2);
    EXPECT_EQ(nombres[0], "OTRO.SLV");
    EXPECT_EQ(nombres[1], "plano.slv");

    // Nothing found: 0 and 128 empty entries.
    EXPECT_EQ(ListaArchivosCarpeta(a.dir / "*.doc", nombres, carpetas), 0);
    // After the larger listings, the vectors shrink back to exactly 128.
    EXPECT_EQ(nombres.size(), 128u);
    EXPECT_EQ(nombres[0], "");
    EXPECT_EQ(ListaArchivosCarpeta("", nombres, carpetas), 0);
    EXPECT_EQ(ListaArchivosCarpeta(a.dir / "nada/*.*", nombres, carpetas), 0);
}

TEST(ListaArchivosCarpeta, CreceConMuchasEntradas) {
    CarpetaPrueba dir;
    // 300 entries exceed the 128 minimum. The names f1000 to f1299 share one width, so their byte
    // order matches numeric order.
    for (int i = 0; i < 300; ++i) Crea(dir / ("f" + std::to_string(1000 + i)));
    std::vector<std::string> nombres;
    std::vector<bool> carpetas;
    ASSERT_EQ(ListaArchivosCarpeta(dir / "*", nombres, carpetas), 300);
    // The vector grows past the count, not just up to it.
    EXPECT_GT(nombres.size(), 300u);
    EXPECT_EQ(nombres[0], "f1000");
    EXPECT_EQ(nombres[299], "f1299");
}

TEST(CarpetaTemporal, PrivadaDentroDeLaDelEntorno) {
    SistemaDePrueba s;
    CarpetaPrueba base;
    // entornoPropio makes CarpetaTemporal read this list instead of the real environment. TMP
    // names a folder that does not exist, and the result must still lie under TEMP.
    s->entornoPropio = true;
    s->entorno = {"HOME=/root", "TEMP=" + base.Ruta() + "/", "TMP=/no/vale"};
    const std::string c = CarpetaTemporal();
    ASSERT_EQ(c.back(), '/');
    // Inside the folder as the environment gives it (letter case kept).
    EXPECT_EQ(c.rfind(base.Ruta() + "/quimbrel-", 0), 0u) << c;
    struct stat st {};
    ASSERT_EQ(::stat(c.c_str(), &st), 0);
    // The private folder is created with mode 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(CarpetaTemporal(), c);  // one per run

    std::set<std::string> vistos;
    for (int i = 0; i < 50; ++i) {
        const std::string t = ArchivoTemporal();
        EXPECT_EQ(t.rfind(c + "T", 0), 0u) << t;
        const std::string nombre = t.substr(c.size());
        // Each name is T, at most seven hex digits and .TMP, so 12 characters at most.
        EXPECT_LE(nombre.size(), 1u + 7u + 4u) << nombre;
        EXPECT_EQ(nombre.substr(nombre.size() - 4), ".TMP");
        EXPECT_EQ(nombre.find_first_not_of("T0123456789ABCDEF"), nombre.size() - 4) << nombre;
        EXPECT_FALSE(fs::exists(t));
        vistos.insert(t);
        // Creating each file before the next call checks that ArchivoTemporal never returns a name
        // already on disk; all 50 must differ.
        Crea(t);
    }
    EXPECT_EQ(vistos.size(), 50u);

    // Without TMP or TEMP: TMPDIR, then /tmp.
    s->entorno = {"HOME=/root"};
    // The same environment gave the same folder twice, but after the environment changes the
    // folder lies under /tmp, so the earlier result is not reused.
    EXPECT_EQ(CarpetaTemporal().rfind("/tmp/quimbrel-", 0), 0u);
    // A private folder that someone removed is made again.
    s->entorno = {"TMP=" + base.Ruta()};
    // Removing the cached folder from disk forces CarpetaTemporal to create one again.
    fs::remove_all(c);
    const std::string otra = CarpetaTemporal();
    EXPECT_TRUE(fs::is_directory(otra));
}

TEST(DivideRuta, TablaDeRutas) {
    struct Caso {
        const char* ruta;
        bool resultado;
        const char *carpeta, *nombre, *ext;        // DivideRuta
        const char *carpetaU, *nombreU, *extU;     // DivideRutaUltimoPunto
    };
    // Both splits trim blanks and keep the folder without its final slash, which leaves the root
    // as an empty folder. They differ only in the dot used: DivideRuta cuts the name at the first
    // dot and DivideRutaUltimoPunto at the last, so A.B.C gives A plus B.C against A.B plus C.
    // Double slashes, dot segments, names starting with a dot, folders ending in a dot, and blank
    // paths are refused.
    const Caso casos[] = {
        {"/DATOS/PLANO.SLV", true, "/DATOS", "PLANO", "SLV", "/DATOS", "PLANO", "SLV"},
        {"/PLANO.SLV", true, "", "PLANO", "SLV", "", "PLANO", "SLV"},
        {"PLANO", true, "", "PLANO", "", "", "PLANO", ""},
        {"/DATOS/", true, "/DATOS", "", "", "/DATOS", "", ""},
        {" /DATOS/PLANO ", true, "/DATOS", "PLANO", "", "/DATOS", "PLANO", ""},
        // A dot in a folder name is not an extension point.
        {"/DATOS.V1/PLANO.SLV", true, "/DATOS.V1", "PLANO", "SLV", "/DATOS.V1", "PLANO", "SLV"},
        {"/DATOS.V1/PLANO", true, "/DATOS.V1", "PLANO", "", "/DATOS.V1", "PLANO", ""},
        {"/home/ana/.config/Selvatro/PuntosRef.txt", true, "/home/ana/.config/Selvatro", "PuntosRef", "txt",
         "/home/ana/.config/Selvatro", "PuntosRef", "txt"},
        {"A.B.C", true, "", "A", "B.C", "", "A.B", "C"},
        {"/d/A.B.C", true, "/d", "A", "B.C", "/d", "A.B", "C"},
        {"A.SLV", true, "", "A", "SLV", "", "A", "SLV"},
        {"PLANO.", true, "", "PLANO", "", "", "PLANO", ""},
        {"/", true, "", "", "", "", "", ""},
        {"A", true, "", "A", "", "", "A", ""},
        {"ñ", true, "", "ñ", "", "", "ñ", ""},
        {"/d/año.slv", true, "/d", "año", "slv", "/d", "año", "slv"},
        {"a:b/c*.slv", true, "a:b", "c*", "slv", "a:b", "c*", "slv"},
        {"//SERVIDOR/X.SLV", false, "", "", "", "", "", ""},
        {"/x/../X", false, "", "", "", "", "", ""},
        {"./X", false, "", "", "", "", "", ""},
        {"/DATOS/.X", false, "", "", "", "", "", ""},
        {".SLV", false, "", "", "", "", "", ""},
        {"DATOS./X", false, "", "", "", "", "", ""},
        {"", false, "", "", "", "", "", ""},
        {"   ", false, "", "", "", "", "", ""},
    };
    for (const auto& c : casos) {
        // The outputs start as x, so the test sees that a refused path empties them rather than
        // leaving them as they were.
        std::string f = "x", n = "x", e = "x";
        EXPECT_EQ(DivideRuta(c.ruta, f, n, e), c.resultado) << c.ruta;
        EXPECT_EQ(f, c.carpeta) << c.ruta;
        EXPECT_EQ(n, c.nombre) << c.ruta;
        EXPECT_EQ(e, c.ext) << c.ruta;
        f = n = e = "x";
        EXPECT_EQ(DivideRutaUltimoPunto(c.ruta, f, n, e), c.resultado) << c.ruta;
        EXPECT_EQ(f, c.carpetaU) << c.ruta;
        EXPECT_EQ(n, c.nombreU) << c.ruta;
        EXPECT_EQ(e, c.extU) << c.ruta;
    }
}

TEST(RutaRelativa, PrefijoSinDistinguirMayusculas) {
    struct Caso {
        const char *ruta, *carpeta;
        bool resultado;
        const char* resto;
    };
    // The folder prefix is compared without regard to case, accented letters included. The rest is
    // returned with its separating slash dropped and its bytes unchanged. The prefix need not end
    // at a folder boundary: /DATOS against /DATOS2/A.SLV leaves 2/A.SLV.
    const Caso casos[] = {
        {"/DATOS/GRAF/A.SLV", "/datos/", true, "GRAF/A.SLV"},
        {"/DATOS2/A.SLV", "/DATOS", true, "2/A.SLV"},
        {"/DATOS", "/DATOS/", false, ""},
        {"/DATOS/A.SLV", "/", true, "DATOS/A.SLV"},
        {"/Año/x", "/AÑO", true, "x"},
        {"/Año/x\xFF.slv", "/AÑO/", true, "x\xFF.slv"},  // bytes of the rest kept
        {"/datos\xFF/x", "/DATOS\xFF", true, "x"},
        {"/OTRA/A.SLV", "/DATOS", false, ""},
        {"", "/DATOS", false, ""},
        {"/DATOS/A", "  ", false, ""},
    };
    for (const auto& c : casos) {
        std::string resto = "x";
        EXPECT_EQ(RutaRelativa(c.ruta, c.carpeta, resto), c.resultado) << c.ruta;
        EXPECT_EQ(resto, c.resto) << c.ruta;
    }
    std::string resto;
    // A 40000-character folder makes RutaRelativa throw ErrorSistema instead of returning false.
    EXPECT_THROW(RutaRelativa("/a", std::string(40000, 'a'), resto), ErrorSistema);
}

TEST(AbreviaTexto, LargosYEjemplos) {
    const std::string t = "/DATOS/GRAFICOS/PLANO.SLV";
    // The 25-character path keeps its first 2 and last 6 characters around four dots: 2+4+6 = 12.
    // At 6 it keeps a head plus two dots, and at 3 only the head.
    EXPECT_EQ(AbreviaTexto(t, 12), "/D....NO.SLV");
    EXPECT_EQ(AbreviaTexto(t, 6), "/DAT..");
    EXPECT_EQ(AbreviaTexto(t, 3), "/DA");
    // The result need not have the length asked: 11 gives 12 characters, while 10 and 9 both give
    // 9.
    EXPECT_EQ(AbreviaTexto(t, 11).size(), 12u);
    EXPECT_EQ(AbreviaTexto(t, 10).size(), 9u);
    EXPECT_EQ(AbreviaTexto(t, 9).size(), 9u);
    EXPECT_EQ(AbreviaTexto(t, 0), "/");
    EXPECT_EQ(AbreviaTexto(t, 100), t);
    // Blanks are trimmed before measuring, so the 5 letters fit exactly; a text of 10 characters
    // at 8 keeps 4 of them and adds four dots.
    EXPECT_EQ(AbreviaTexto("  corto  ", 5), "corto");
    EXPECT_EQ(AbreviaTexto("ab", 8), "ab");
    EXPECT_EQ(AbreviaTexto("abcdefghij", 8), "abcd....");
    // Characters, not bytes: accented letters are never cut in half.
    EXPECT_EQ(AbreviaTexto("/ÑÑÑÑÑÑÑÑÑÑ/áéíóú.slv", 12), "/Ñ....óú.slv");
}

TEST(QuitaBarraFinal, UnaSolaBarra) {
    EXPECT_EQ(QuitaBarraFinal("/DATOS/"), "/DATOS");
    // Only one trailing slash is removed, the root stays as it is, and blanks are not trimmed, so
    // a slash before them stays.
    EXPECT_EQ(QuitaBarraFinal("/DATOS//"), "/DATOS/");
    EXPECT_EQ(QuitaBarraFinal("/"), "/");
    EXPECT_EQ(QuitaBarraFinal("/DATOS"), "/DATOS");
    EXPECT_EQ(QuitaBarraFinal(" /D/ "), " /D/ ");
    EXPECT_EQ(QuitaBarraFinal(""), "");
}

TEST(UnidadDeRuta, PuntoDeMontaje) {
    EXPECT_EQ(UnidadDeRuta("/"), "/");
    CarpetaPrueba dir;
    const std::string u = UnidadDeRuta(dir.Ruta());
    ASSERT_FALSE(u.empty());
    // The mount point must be a prefix of the folder ending at a path boundary; the root needs no
    // extra slash.
    EXPECT_EQ(dir.Ruta().rfind(u == "/" ? "/" : u + "/", 0), 0u) << u;
    // A path that does not exist yet is on the mount of its nearest folder.
    EXPECT_EQ(UnidadDeRuta(dir / "no/existe.slv"), u);
    // Even an empty path yields some mount point.
    EXPECT_FALSE(UnidadDeRuta("").empty());
    // The file lies on the /proc mount, so the answer stops there and not at the root.
    EXPECT_EQ(UnidadDeRuta("/proc/self/status"), "/proc");
}

TEST(CambiaDirectorio, SoloCarpetasExistentes) {
    const auto previa = fs::current_path();
    CarpetaPrueba dir;
    fs::create_directory(dir / "sub");
    CambiaDirectorio(dir / "sub");
    EXPECT_EQ(fs::current_path(), fs::canonical(dir / "sub"));
    // A missing folder leaves the working directory as it was, with no error.
    CambiaDirectorio(dir / "nada");
    EXPECT_EQ(fs::current_path(), fs::canonical(dir / "sub"));
    // The working directory is process-wide, so it is restored for later tests.
    fs::current_path(previa);
}

TEST(CarpetaEnUnidadSistema, RaizDeDatosEnLaCarpetaPersonal) {
    SistemaDePrueba s;
    CarpetaPrueba casa;
    s->carpetaPersonal = casa.Ruta() + "/";
    EXPECT_EQ(CarpetaEnUnidadSistema("Selvatro"), casa / "Selvatro");
    // A longer argument that begins with the same name gives the same folder.
    EXPECT_EQ(CarpetaEnUnidadSistema("SelvatroQuimbrel"), casa / "Selvatro");
    s->carpetaPersonal = casa / "no-existe";
    s->carpetaPrograma = "/opt/quimbrel";
    // When the home folder does not exist, the program folder is used instead.
    EXPECT_EQ(CarpetaEnUnidadSistema("Selvatro"), "/opt/quimbrel/Selvatro");
}

TEST(BorraCarpeta, BorraElArbolSalvoOcultos) {
    SistemaDePrueba s;
    CarpetaPrueba casa;
    // The home folder points at a scratch folder, so the guard against deleting the home does not
    // depend on the machine running the test.
    s->carpetaPersonal = casa.Ruta();
    CarpetaPrueba dir;
    fs::create_directories(dir / "a/b/c");
    Crea(dir / "a/1.txt");
    Crea(dir / "a/b/2.txt");
    Crea(dir / "a/b/c/3.txt");
    // The whole tree goes and a trailing slash is accepted.
    BorraCarpeta(dir / "a/");
    EXPECT_FALSE(fs::exists(dir / "a"));

    // A hidden file is not listed, so it and its folders stay.
    fs::create_directories(dir / "h/i");
    Crea(dir / "h/i/.oculto");
    Crea(dir / "h/visible");
    BorraArbolCarpeta(dir / "h");
    EXPECT_TRUE(fs::exists(dir / "h/i/.oculto"));
    EXPECT_FALSE(fs::exists(dir / "h/visible"));

    // A file, a missing path, blanks: nothing happens.
    Crea(dir / "f");
    // A plain file is not a folder, so it stays.
    BorraCarpeta(dir / "f");
    BorraCarpeta(dir / "nada");
    BorraCarpeta("   ");
    BorraCarpeta("");
    EXPECT_TRUE(fs::exists(dir / "f"));
}

TEST(BorraCarpeta, NuncaSigueEnlaces) {
    SistemaDePrueba s;
    CarpetaPrueba casa;
    s->carpetaPersonal = casa.Ruta();
    CarpetaPrueba dir, fuera;
    Crea(fuera / "valioso.txt");
    fs::create_directory(fuera / "sub");
    Crea(fuera / "sub/tambien.txt");
    fs::create_directory(dir / "a");
    // One link points to a folder outside the tree and one to a file outside it; deleting the tree
    // removes only the links, never what they point to.
    fs::create_directory_symlink(fuera.Ruta(), dir / "a/enlace");
    fs::create_symlink(fuera / "valioso.txt", dir / "a/enlace_archivo");
    BorraCarpeta(dir / "a");
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_TRUE(fs::exists(fuera / "valioso.txt"));
    EXPECT_TRUE(fs::exists(fuera / "sub/tambien.txt"));

    // The path given is itself a link: the link goes, the folder stays.
    fs::create_directory_symlink(fuera.Ruta(), dir / "enlace");
    BorraArbolCarpeta(dir / "enlace");
    EXPECT_FALSE(fs::is_symlink(dir / "enlace"));
    EXPECT_TRUE(fs::exists(fuera / "sub/tambien.txt"));
    fs::create_directory_symlink(fuera.Ruta(), dir / "enlace2");
    BorraCarpeta(dir / "enlace2/");
    EXPECT_FALSE(fs::is_symlink(dir / "enlace2"));
    EXPECT_TRUE(fs::exists(fuera / "valioso.txt"));
    // A link to a file is not a folder: it stays.
    fs::create_symlink(fuera / "valioso.txt", dir / "enlace3");
    BorraCarpeta(dir / "enlace3");
    EXPECT_TRUE(fs::is_symlink(dir / "enlace3"));
}

// The guarded folders are tried against the file-system double: a fault in
// the guard can never reach the machine running the test.
TEST(BorraCarpeta, RechazaRaizCasaYCarpetasDeDatos) {
    SistemaDePrueba s;
    AjustesDePrueba a;
    ArchivosDePrueba m;
    s->carpetaPersonal = "/home/ana";
    m->Carpeta("/home/ana");
    const std::string raiz = CarpetaEnUnidadSistema("Selvatro");
    ASSERT_EQ(raiz, "/home/ana/Selvatro");
    m->Archivo(raiz + "/DatGraf/plano.slv");
    m->Carpeta(raiz + "/DatCrq");
    m->Archivo("/otra/proyecto/Graficos/p.slv");
    m->Archivo("/otra/leeme");
    // A data folder stored in the settings puts that folder, its parent and the folders above it
    // under the guard, as the cases below show.
    a.m.Guarda("Selvatro", "Instal", "DatGraf", "/otra/proyecto/Graficos/");
    // These links let the cases check that a path through a link is resolved before it is compared
    // with the guarded folders.
    m->Enlace("/otra/acasa", "/home/ana");
    m->Enlace("/tmp/raiz", "/");

    // Every path, whether written with .., a trailing slash or a link, ends at a guarded folder
    // and must be left alone by both calls.
    const std::string protegidas[] = {
        "/",
        "/home/ana",
        "/home/ana/",
        "/home/ana/..",
        raiz,
        raiz + "/DatGraf",
        raiz + "/DatCrq/../DatGraf",
        "/otra/proyecto/Graficos",
        "/otra/proyecto",  // the data root of the stored folder
        "/otra",           // holds it
        "/otra/acasa/Selvatro",
        "/tmp/raiz/home",
    };
    for (const auto& p : protegidas) {
        BorraCarpeta(p);
        BorraArbolCarpeta(p);
    }
    // borrados records every deletion the double receives; none may have happened.
    EXPECT_TRUE(m->borrados.empty());
    // A folder beside them goes, and nothing else.
    m->Archivo(raiz + "/Copia/x/y");
    BorraCarpeta(raiz + "/Copia");
    EXPECT_FALSE(m->Hay(raiz + "/Copia"));
    // Deleted deepest first: the file, then its folder, then the folder given.
    EXPECT_EQ(m->borrados, (std::vector<std::string>{raiz + "/Copia/x/y", raiz + "/Copia/x", raiz + "/Copia"}));
}
