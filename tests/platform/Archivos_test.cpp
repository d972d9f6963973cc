#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/PasarelaFuse.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

void Crea(const std::string& ruta, const std::string& contenido = "x") { std::ofstream(ruta) << contenido; }

std::string Texto(const std::vector<std::uint8_t>& d) { return std::string(d.begin(), d.end()); }

// A text read names its limit: a call without one does not build.
template <typename Ruta>
concept TextoLeidoSinLimite = requires(const Ruta& ruta, std::string& texto) { LeeArchivoTexto(ruta, texto); };
static_assert(!TextoLeidoSinLimite<std::string>, "LeeArchivoTexto must take its limit at every call");
static_assert(requires(const std::string& ruta, std::string& texto) { LeeArchivoTexto(ruta, texto, 1); });
// So does a whole-file read.
template <typename Ruta>
concept LeidoSinLimite = requires(const Ruta& ruta, std::vector<std::uint8_t>& datos) { LeeArchivoCompleto(ruta, datos); };
static_assert(!LeidoSinLimite<std::string>, "LeeArchivoCompleto must take its limit at every call");
static_assert(requires(const std::string& ruta, std::vector<std::uint8_t>& datos) { LeeArchivoCompleto(ruta, datos, 1); });

const char* Nombre(AccionBorrado a) {
    switch (a) {
        case AccionBorrado::Nada: return "Nada";
        case AccionBorrado::QuitaEnlace: return "QuitaEnlace";
        case AccionBorrado::BorraCarpeta: return "BorraCarpeta";
    }
    return "?";
}

}  // namespace

// The guard's decision on resolved paths alone: nothing here touches a disk.
TEST(DecideBorrado, TablaDeRutas) {
    const std::vector<std::string> protegidas = {"/home/ana", "/home/ana/Selvatro", "/home/ana/Selvatro/DatGraf",
                                                 "/datos/proyecto/Graficos", "/datos/proyecto"};
    struct Caso {
        std::string lugar;
        bool enlace;
        bool carpeta;
        AccionBorrado esperada;
    };
    const Caso casos[] = {
        {"/", false, true, AccionBorrado::Nada},
        {"", false, true, AccionBorrado::Nada},
        {"home/ana/tmp", false, true, AccionBorrado::Nada},  // not resolved
        {"/home/ana", false, true, AccionBorrado::Nada},
        {"/home", false, true, AccionBorrado::Nada},  // holds the home folder
        {"/home/ana/Selvatro", false, true, AccionBorrado::Nada},
        {"/home/ana/Selvatro/DatGraf", false, true, AccionBorrado::Nada},
        {"/datos/proyecto/Graficos", false, true, AccionBorrado::Nada},
        {"/datos/proyecto", false, true, AccionBorrado::Nada},
        {"/datos", false, true, AccionBorrado::Nada},  // holds a data folder
        {"/home/ana/Selvatro/Copia", false, true, AccionBorrado::BorraCarpeta},
        {"/home/ana/Selvatro/DatGraf/viejo", false, true, AccionBorrado::BorraCarpeta},
        {"/home/anabel", false, true, AccionBorrado::BorraCarpeta},  // a name that only begins alike
        {"/datos/proyecto2", false, true, AccionBorrado::BorraCarpeta},
        {"/tmp/x/enlace", true, true, AccionBorrado::QuitaEnlace},  // the link's own place
        {"/home/ana", true, true, AccionBorrado::Nada},              // a home folder that is a link
        {"/tmp/x/archivo", false, false, AccionBorrado::Nada},
        {"/tmp/x/enlace-a-archivo", true, false, AccionBorrado::Nada},
    };
    for (const auto& c : casos)
        EXPECT_STREQ(Nombre(DecideBorrado(c.lugar, c.enlace, c.carpeta, protegidas)), Nombre(c.esperada))
            << c.lugar << (c.enlace ? " (enlace)" : "");
}

// Paths as given are resolved through the file system's double: links,
// ".." and final "/" never let a guarded folder through.
TEST(PlanificaBorrado, ResuelveEnlacesYPuntos) {
    ArchivosDePrueba a;
    a->Carpeta("/home/ana/Selvatro/DatGraf");
    a->Carpeta("/home/ana/Selvatro/DatCrq");
    a->Carpeta("/tmp/t/sub");
    a->Enlace("/tmp/t/acasa", "/home/ana");
    a->Enlace("/tmp/t/relativo", "sub");
    a->Enlace("/tmp/t/aarchivo", "/tmp/t/f");
    a->Archivo("/tmp/t/f");
    a->Enlace("/tmp/t/bucle", "/tmp/t/bucle");
    const std::vector<std::string> protegidas = {"/home/ana", "/home/ana/Selvatro/", " /home/ana/Selvatro/DatGraf "};
    struct Caso {
        std::string ruta;
        AccionBorrado esperada;
        std::string lugar;
    };
    const Caso casos[] = {
        {"/", AccionBorrado::Nada, ""},
        {"  ", AccionBorrado::Nada, ""},
        {"/home/ana/", AccionBorrado::Nada, ""},
        {"/home/ana/Selvatro/DatCrq/../DatGraf", AccionBorrado::Nada, ""},
        {"/tmp/t/acasa/Selvatro", AccionBorrado::Nada, ""},  // through a link
        {"/tmp/t/acasa/..", AccionBorrado::Nada, ""},        // ".." after a link: /home
        {"/tmp/t/acasa", AccionBorrado::QuitaEnlace, "/tmp/t/acasa"},
        {"/tmp/t/acasa/", AccionBorrado::QuitaEnlace, "/tmp/t/acasa"},
        {"/tmp/t/relativo", AccionBorrado::QuitaEnlace, "/tmp/t/relativo"},
        {"/home/ana/Selvatro/DatCrq", AccionBorrado::BorraCarpeta, "/home/ana/Selvatro/DatCrq"},
        {"/tmp/t/sub/../sub", AccionBorrado::BorraCarpeta, "/tmp/t/sub"},
        {"/tmp/t/f", AccionBorrado::Nada, ""},
        {"/tmp/t/aarchivo", AccionBorrado::Nada, ""},
        {"/tmp/t/bucle", AccionBorrado::Nada, ""},
        {"/tmp/t/nada", AccionBorrado::Nada, ""},
    };
    for (const auto& c : casos) {
        std::string lugar = "?";
        EXPECT_STREQ(Nombre(PlanificaBorrado(c.ruta, protegidas, lugar)), Nombre(c.esperada)) << c.ruta;
        EXPECT_EQ(lugar, c.lugar) << c.ruta;
    }
    EXPECT_TRUE(a->borrados.empty());
}

// Real deletion, only inside a temporary tree: links are removed themselves,
// hidden names stay when asked, folders are walked.
TEST(Archivos, BorraArbolEnCarpetaTemporal) {
    CarpetaPrueba dir, fuera;
    Crea(fuera / "valioso");
    fs::create_directories(dir / "a/b");
    Crea(dir / "a/1");
    Crea(dir / "a/b/2");
    Crea(dir / "a/b/.oculto");
    fs::create_directory_symlink(fuera.Ruta(), dir / "a/enlace");
    ASSERT_EQ(::mkfifo((dir / "a/tubo").c_str(), 0600), 0);
    archivos().BorraArbol(dir / "a", false);
    EXPECT_TRUE(fs::exists(dir / "a/b/.oculto"));
    EXPECT_FALSE(fs::exists(dir / "a/1"));
    EXPECT_FALSE(fs::exists(dir / "a/b/2"));
    EXPECT_FALSE(fs::is_symlink(dir / "a/enlace"));
    EXPECT_FALSE(fs::exists(dir / "a/tubo"));
    EXPECT_TRUE(fs::exists(fuera / "valioso"));
    archivos().BorraArbol(dir / "a", true);
    EXPECT_FALSE(fs::exists(dir / "a"));
    // A file is not a folder: BorraArchivo takes it, BorraCarpetaVacia not.
    Crea(dir / "f");
    EXPECT_FALSE(archivos().BorraCarpetaVacia(dir / "f"));
    fs::create_directory(dir / "c");
    EXPECT_FALSE(archivos().BorraArchivo(dir / "c"));
    EXPECT_TRUE(archivos().BorraArchivo(dir / "f"));
}

TEST(Archivos, EstadoDeCadaClase) {
    CarpetaPrueba dir;
    Crea(dir / "f", "12345");
    fs::create_directory(dir / "c");
    fs::create_symlink(dir / "f", dir / "e");
    ASSERT_EQ(::mkfifo((dir / "p").c_str(), 0600), 0);
    struct Caso {
        std::string nombre;
        bool sigue;
        TipoEntrada tipo;
    };
    const Caso casos[] = {
        {"f", true, TipoEntrada::Archivo},  {"c", true, TipoEntrada::Carpeta},  {"e", true, TipoEntrada::Archivo},
        {"e", false, TipoEntrada::Enlace},  {"p", true, TipoEntrada::Otra},     {"nada", true, TipoEntrada::Ninguna},
        {"f/x", true, TipoEntrada::Ninguna},
    };
    for (const auto& c : casos)
        EXPECT_EQ(static_cast<int>(archivos().Estado(dir / c.nombre, c.sigue).tipo), static_cast<int>(c.tipo)) << c.nombre;
    EXPECT_EQ(archivos().Tamaño(dir / "e"), 5u);
    EXPECT_TRUE(archivos().FijaSoloLectura(dir / "f", true));
    EXPECT_TRUE(archivos().Estado(dir / "f").soloLectura);
    EXPECT_TRUE(archivos().FijaSoloLectura(dir / "f", false));
    EXPECT_FALSE(archivos().Estado(dir / "f").soloLectura);
    const std::string t = archivos().CreaCarpetaTemporal(dir.Ruta(), "q-");
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(archivos().Estado(t, false).privada);
    EXPECT_FALSE(archivos().Estado(dir / "c", false).privada);
}

// The size of what a path leads to, links followed: a regular file's is that
// of the version every read gives (a save in place of an earlier version
// cut short: the version its record says is kept); anything else, or
// nothing, has none; the double gives the same.
TEST(Archivos, TamañoDeCadaClase) {
    CarpetaPrueba dir;
    const std::string viejo(300, 'v'), nuevo(200, 'n');
    Crea(dir / "f", "12345");
    Crea(dir / "g", viejo);
    Crea(dir / "terminado", viejo);
    ASSERT_TRUE(ImitaGuardadoEnSitioCortado(dir / "terminado",
                                            {reinterpret_cast<const std::uint8_t*>(nuevo.data()), nuevo.size()}, 2, 0));
    Crea(dir / "deshecho", viejo);
    ASSERT_TRUE(ImitaGuardadoEnSitioCortado(dir / "deshecho",
                                            {reinterpret_cast<const std::uint8_t*>(nuevo.data()), nuevo.size()}, 1, 9));
    fs::create_directory(dir / "c");
    fs::create_symlink(dir / "f", dir / "e");
    fs::create_symlink(dir / "nada", dir / "roto");
    ASSERT_EQ(::mkfifo((dir / "p").c_str(), 0600), 0);
    ArchivosMemoria m;
    m.Archivo("/d/f", "12345");
    m.Archivo("/d/g", viejo);
    m.Carpeta("/d/c");
    m.Enlace("/d/e", "f");
    m.Enlace("/d/roto", "nada");
    m.Tuberia("/d/p");
    struct Caso {
        std::string nombre;
        std::uint64_t tamaño;
        bool enMemoria;  // the double holds it too
    };
    const Caso casos[] = {
        {"f", 5, true},           {"g", 300, true},         {"e", 5, true},     {"terminado", 200, false},
        {"deshecho", 300, false}, {"c", 0, true},           {"p", 0, true},     {"roto", 0, true},
        {"nada", 0, true},        {"f/x", 0, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(archivos().Tamaño(dir / c.nombre), c.tamaño) << c.nombre;
        if (c.enMemoria) EXPECT_EQ(m.Tamaño("/d/" + c.nombre), c.tamaño) << c.nombre;
    }
    EXPECT_EQ(archivos().Tamaño(""), 0u);
}

// A look at an entry (its kind, whether it is there) never opens a file:
// not a file with a record of a save in place cut short, not one long
// enough to hold one, nor through a link; only the size question finds a
// file's version.
TEST(Archivos, EstadoNoAbreElArchivo) {
    CarpetaPrueba dir;
    const std::string viejo(300, 'v'), nuevo(200, 'n');
    Crea(dir / "g", viejo);
    Crea(dir / "cortado", viejo);
    ASSERT_TRUE(ImitaGuardadoEnSitioCortado(dir / "cortado",
                                            {reinterpret_cast<const std::uint8_t*>(nuevo.data()), nuevo.size()}, 2, 0));
    fs::create_symlink(dir / "cortado", dir / "e");
    int versiones = 0;
    AlEncontrarVersion([&] { ++versiones; });
    for (const char* n : {"g", "cortado", "e"})
        for (const bool sigue : {true, false}) {
            EXPECT_TRUE(archivos().Estado(dir / n, sigue).Existe()) << n;
            EXPECT_EQ(versiones, 0) << n << " " << sigue;
        }
    EXPECT_EQ(archivos().Tamaño(dir / "e"), 200u);
    EXPECT_EQ(versiones, 1);
    AlEncontrarVersion(nullptr);
}

// Reads take regular files only and stop where asked: a pipe with no writer
// gives false at once instead of blocking.
TEST(Archivos, LeeSoloArchivosYHastaElLimite) {
    CarpetaPrueba dir;
    Crea(dir / "f", "abcdef");
    fs::create_symlink(dir / "f", dir / "e");
    ASSERT_EQ(::mkfifo((dir / "p").c_str(), 0600), 0);
    fs::create_directory(dir / "c");
    std::vector<std::uint8_t> d;
    EXPECT_TRUE(archivos().Lee(dir / "f", d));
    EXPECT_EQ(Texto(d), "abcdef");
    EXPECT_TRUE(archivos().Lee(dir / "e", d, 3));
    EXPECT_EQ(Texto(d), "abc");
    for (const char* n : {"p", "c", "nada", ""}) {
        EXPECT_FALSE(archivos().Lee(dir / n, d)) << n;
        EXPECT_TRUE(d.empty());
    }
}

// A whole-file read with a maximum refuses a longer file, reading no more
// than one byte past the maximum; a sparse 2 GiB file too.
TEST(Archivos, LecturaCompletaConMaximo) {
    {
        ArchivosDePrueba a;
        struct Caso {
            std::size_t tamaño;
            bool leido;
        } casos[] = {{0, true}, {99, true}, {100, true}, {101, false}, {5000, false}};
        for (const auto& c : casos) {
            a->Archivo("/d/f", std::string(c.tamaño, 'x'));
            a->mayorLectura = 0;
            std::vector<std::uint8_t> d{1};
            std::string t = "y";
            EXPECT_EQ(LeeArchivoCompleto("/d/f", d, 100), c.leido) << c.tamaño;
            EXPECT_EQ(d.size(), c.leido ? c.tamaño : 0u);
            EXPECT_EQ(LeeArchivoTexto("/d/f", t, 100), c.leido) << c.tamaño;
            EXPECT_EQ(t.size(), c.leido ? c.tamaño : 0u);
            EXPECT_LE(a->mayorLectura, 101u);
        }
    }
    CarpetaPrueba dir;
    Crea(dir / "disperso", "");
    fs::resize_file(dir / "disperso", std::uintmax_t{2} << 30);
    std::vector<std::uint8_t> d;
    EXPECT_FALSE(LeeArchivoCompleto(dir / "disperso", d, 16u << 20));
    EXPECT_TRUE(d.empty());
}

// A save through a link replaces the file the link leads to and keeps the
// link; the file keeps its permission bits.
TEST(Archivos, EscrituraSeguraAtraviesaEnlaces) {
    CarpetaPrueba dir, otra;
    Crea(otra / "real.slv", "viejo");
    ::chmod((otra / "real.slv").c_str(), 0640);
    fs::create_symlink(otra / "real.slv", dir / "enlace.slv");
    fs::create_symlink("enlace.slv", dir / "doble.slv");  // a relative link to a link
    ASSERT_TRUE(EscribeArchivoSeguro(dir / "enlace.slv", std::string_view("nuevo")));
    EXPECT_TRUE(fs::is_symlink(dir / "enlace.slv"));
    std::string t;
    ASSERT_TRUE(LeeArchivoTexto(otra / "real.slv", t, Archivos::SinLimite));
    EXPECT_EQ(t, "nuevo");
    EXPECT_EQ(fs::status(otra / "real.slv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(EscribeArchivoSeguro(dir / "doble.slv", std::string_view("otra vez")));
    EXPECT_TRUE(fs::is_symlink(dir / "doble.slv"));
    ASSERT_TRUE(LeeArchivoTexto(otra / "real.slv", t, Archivos::SinLimite));
    EXPECT_EQ(t, "otra vez");
    // A link whose file is gone: the file is made where the link leads.
    fs::create_symlink(otra / "nuevo.slv", dir / "colgante.slv");
    ASSERT_TRUE(EscribeArchivoSeguro(dir / "colgante.slv", std::string_view("hecho")));
    EXPECT_TRUE(fs::is_symlink(dir / "colgante.slv"));
    ASSERT_TRUE(LeeArchivoTexto(otra / "nuevo.slv", t, Archivos::SinLimite));
    EXPECT_EQ(t, "hecho");
    // No temporary file is left beside either.
    for (const auto& carpeta : {dir.Ruta(), otra.Ruta()})
        for (const auto& e : fs::directory_iterator(carpeta))
            EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    // A path through a regular file cannot be written; nothing is left.
    Crea(dir / "archivo");
    EXPECT_FALSE(EscribeArchivoSeguro(dir / "archivo/x", std::string_view("y")));
}

// The double behaves as the real system does on the cases the engine meets.
TEST(ArchivosMemoria, ComoElSistemaReal) {
    ArchivosMemoria m;
    m.Archivo("/d/f", "abc");
    m.Enlace("/d/e", "f");
    m.Tuberia("/d/p");
    std::vector<std::string> n;
    ASSERT_TRUE(m.Lista("/d", n));
    EXPECT_EQ(n, (std::vector<std::string>{"e", "f", "p"}));
    std::vector<std::uint8_t> d;
    EXPECT_TRUE(m.Lee("/d/e", d, 2));
    EXPECT_EQ(Texto(d), "ab");
    EXPECT_FALSE(m.Lee("/d/p", d));
    EXPECT_TRUE(m.EscribeSeguro("/d/e", reinterpret_cast<const std::uint8_t*>("xy"), 2));
    EXPECT_EQ(m.Contenido("/d/f"), "xy");
    EXPECT_EQ(static_cast<int>(m.Estado("/d/e", false).tipo), static_cast<int>(TipoEntrada::Enlace));
    m.fallanEscrituras.insert("/d/f");
    EXPECT_FALSE(m.EscribeSeguro("/d/f", reinterpret_cast<const std::uint8_t*>("z"), 1));
    EXPECT_EQ(m.Contenido("/d/f"), "xy");
    EXPECT_FALSE(m.CreaCarpeta("/d/f/x"));
    EXPECT_TRUE(m.CreaCarpeta("/d/g"));
    EXPECT_TRUE(m.Renombra("/d/g", "/d/h"));
    EXPECT_TRUE(m.Estado("/d/h").EsCarpeta());
    EXPECT_FALSE(m.BorraCarpetaVacia("/d"));
    EXPECT_EQ(m.Resuelve("/d/h/../x/y"), "/d/x/y");
}

namespace {

// The pieces read of a file opened for reading in pieces, whatever holds it.
void CompruebaLecturaPorPartes(const Archivos& a, const std::string& carpeta) {
    SCOPED_TRACE(carpeta);
    std::unique_ptr<LecturaArchivo> f = a.AbreLectura(carpeta + "/e");  // through the link
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Tamaño(), 10u);
    char b[8] = {};
    ASSERT_TRUE(f->Lee(b, 3));
    EXPECT_EQ(std::string(b, 3), "012");
    EXPECT_TRUE(f->Lee(b, 0));
    ASSERT_TRUE(f->Salta(2));
    ASSERT_TRUE(f->Lee(b, 2));
    EXPECT_EQ(std::string(b, 2), "56");
    // Past the size: refused, the place unchanged.
    EXPECT_FALSE(f->Lee(b, 4));
    EXPECT_FALSE(f->Salta(4));
    EXPECT_EQ(f->Posicion(), 7u);
    EXPECT_EQ(f->Restante(), 3u);
    ASSERT_TRUE(f->Posiciona(1));
    ASSERT_TRUE(f->Lee(b, 2));
    EXPECT_EQ(std::string(b, 2), "12");
    EXPECT_FALSE(f->Posiciona(11));
    ASSERT_TRUE(f->Posiciona(10));
    EXPECT_EQ(f->Restante(), 0u);
    for (const char* n : {"p", "c", "nada", ""})
        EXPECT_FALSE(a.AbreLectura(n[0] ? carpeta + "/" + n : std::string())) << n;
}

}  // namespace

// A file read in pieces: only regular files (a pipe with no writer gives
// nullptr at once), reads and skips within the size it had when opened, on
// the real system and on the double alike.
TEST(Archivos, LecturaPorPartes) {
    CarpetaPrueba dir;
    Crea(dir / "f", "0123456789");
    fs::create_symlink(dir / "f", dir / "e");
    ASSERT_EQ(::mkfifo((dir / "p").c_str(), 0600), 0);
    fs::create_directory(dir / "c");
    CompruebaLecturaPorPartes(archivos(), dir.Ruta());

    ArchivosMemoria m;
    m.Archivo("/d/f", "0123456789");
    m.Enlace("/d/e", "f");
    m.Tuberia("/d/p");
    m.Carpeta("/d/c");
    CompruebaLecturaPorPartes(m, "/d");
}

// A file shortened after it was opened gives false for the bytes that are
// gone, never fewer bytes than asked for.
TEST(Archivos, LecturaPorPartesDeUnArchivoAcortado) {
    CarpetaPrueba dir;
    Crea(dir / "f", "0123456789");
    std::unique_ptr<LecturaArchivo> f = archivos().AbreLectura(dir / "f");
    ASSERT_TRUE(f);
    fs::resize_file(dir / "f", 4);
    char b[10] = {};
    EXPECT_FALSE(f->Lee(b, 6));
    EXPECT_EQ(f->Posicion(), 0u);
    ASSERT_TRUE(f->Lee(b, 4));
    EXPECT_EQ(std::string(b, 4), "0123");
}

// A file given in pieces is written whole, safely: through a link the file
// it leads to is replaced, and a failed write leaves the old file. A double
// that overrides the opening of a write in pieces alone sees every write,
// whole or in pieces.
TEST(Archivos, EscrituraSeguraEnPartes) {
    CarpetaPrueba dir;
    Crea(dir / "real", "viejo");
    fs::create_symlink(dir / "real", dir / "enlace");
    const std::string a = "cabeza-", b = "cuerpo-", c = "fin";
    auto parte = [](const std::string& s) { return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()); };
    const PartesArchivo partes = {parte(a), parte(""), parte(b), parte(c)};
    ASSERT_TRUE(EscribeArchivoSeguro(dir / "enlace", partes));
    EXPECT_TRUE(fs::is_symlink(dir / "enlace"));
    std::string t;
    ASSERT_TRUE(LeeArchivoTexto(dir / "real", t, Archivos::SinLimite));
    EXPECT_EQ(t, "cabeza-cuerpo-fin");
    fs::create_directory(dir / "carpeta");
    EXPECT_FALSE(EscribeArchivoSeguro(dir / "carpeta", partes));
    EXPECT_TRUE(fs::is_directory(dir / "carpeta"));
    Crea(dir / "archivo");
    EXPECT_FALSE(EscribeArchivoSeguro(dir / "archivo/x", partes));
    for (const auto& e : fs::directory_iterator(dir.Ruta())) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();

    struct Cuenta : ArchivosMemoria {
        std::vector<std::string> escrituras;
        std::unique_ptr<EscrituraArchivo> AbreEscritura(const std::string& ruta) override {
            escrituras.push_back(ruta);
            return ArchivosMemoria::AbreEscritura(ruta);
        }
    } m;
    m.Carpeta("/d");
    ASSERT_TRUE(m.EscribeSeguroPartes("/d/f", partes));
    ASSERT_TRUE(m.EscribeSeguro("/d/g", reinterpret_cast<const std::uint8_t*>(c.data()), c.size()));
    EXPECT_EQ(m.escrituras, (std::vector<std::string>{"/d/f", "/d/g"}));
    EXPECT_EQ(m.Contenido("/d/f"), "cabeza-cuerpo-fin");
    EXPECT_EQ(m.Contenido("/d/g"), "fin");
    m.fallanEscrituras.insert("/d/f");
    EXPECT_FALSE(m.EscribeSeguroPartes("/d/f", {parte(c)}));
    EXPECT_EQ(m.Contenido("/d/f"), "cabeza-cuerpo-fin");
}

// The image folder's rule for a chosen path: part by part once resolved.
TEST(Archivos, NombreEnCarpeta) {
    CarpetaPrueba c;
    namespace fs = std::filesystem;
    fs::create_directories(c / "DatImag/vuelo.2004");
    fs::create_directories(c / "DatImag2");
    std::ofstream(c / "DatImag/vuelo.2004/orto.jpg") << "x";
    std::ofstream(c / "DatImag2/fuera.jpg") << "x";
    fs::create_symlink(c / "DatImag2/fuera.jpg", c / "DatImag/enlace.jpg");
    fs::create_symlink(c / "DatImag", c / "atajo");
    struct Caso {
        std::string carpeta, ruta, nombre;
    };
    const Caso casos[] = {
        {c / "DatImag/", c / "DatImag/vuelo.2004/orto.jpg", "vuelo.2004/orto.jpg"},
        {c / "DatImag", c / "DatImag/vuelo.2004/../vuelo.2004/orto.jpg", "vuelo.2004/orto.jpg"},
        {c / "atajo/", c / "DatImag/vuelo.2004/orto.jpg", "vuelo.2004/orto.jpg"},
        {c / "DatImag/", c / "atajo/vuelo.2004/orto.jpg", "vuelo.2004/orto.jpg"},
        {c / "DatImag/", c / "DatImag2/fuera.jpg", ""},
        {c / "DatImag/", c / "DatImag/enlace.jpg", ""},
        {c / "DatImag/", c / "DatImag/../DatImag2/fuera.jpg", ""},
        {c / "DatImag/", c / "DatImag", ""},
        {c / "DatImag/", "", ""},
        {"", c / "DatImag/vuelo.2004/orto.jpg", ""},
    };
    for (const Caso& k : casos) EXPECT_EQ(NombreEnCarpeta(k.carpeta, k.ruta), k.nombre) << k.carpeta << " " << k.ruta;
}

// The rule for many stored names in one folder gives what the rule for one
// name gives, links in a subfolder or in the last part included, and the
// last part's own state.
TEST(Archivos, RutasEnCarpetaComoRutaEnCarpeta) {
    CarpetaPrueba c;
    namespace fs = std::filesystem;
    fs::create_directories(c / "DatImag/vuelo/sub");
    fs::create_directories(c / "fuera");
    std::ofstream(c / "DatImag/vuelo/orto.jpg") << "x";
    std::ofstream(c / "DatImag/raiz.jpg") << "x";
    std::ofstream(c / "fuera/otra.jpg") << "x";
    fs::create_symlink(c / "fuera", c / "DatImag/salida");
    fs::create_symlink(c / "fuera/otra.jpg", c / "DatImag/vuelo/enlace.jpg");
    fs::create_symlink(c / "DatImag/vuelo/orto.jpg", c / "DatImag/vuelo/dentro.jpg");
    fs::create_symlink(c / "DatImag/vuelo", c / "DatImag/atajo");
    const std::string nombres[] = {"vuelo/orto.jpg", "vuelo\\orto.jpg", "raiz.jpg", "vuelo/sub/../orto.jpg",
                                   "vuelo/./orto.jpg", "./raiz.jpg", "salida/otra.jpg", "vuelo/enlace.jpg",
                                   "vuelo/dentro.jpg", "atajo/orto.jpg", "vuelo/no.jpg", "nada/no.jpg",
                                   "vuelo/", "vuelo/.", ".", "/abs.jpg", "", "vuelo/sub", "salida"};
    for (const std::string& carpeta : {std::string(c / "DatImag"), std::string(c / "DatImag/"), std::string()}) {
        RutasEnCarpeta rutas(carpeta);
        for (const std::string& n : nombres) {
            EstadoEntrada e;
            const std::string r = rutas.Ruta(n, &e);
            EXPECT_EQ(r, RutaEnCarpeta(carpeta, n)) << carpeta << " " << n;
            EXPECT_EQ(e.tipo, r.empty() ? TipoEntrada::Ninguna : archivos().Estado(r).tipo) << n;
        }
    }
}

// A folder's entries with their own types: files, folders and links told
// apart without following the links, sorted by name; the double agrees.
TEST(Archivos, ListaConTipos) {
    CarpetaPrueba c;
    namespace fs = std::filesystem;
    fs::create_directories(c / "d/sub");
    std::ofstream(c / "d/b.txt") << "x";
    fs::create_symlink(c / "d/sub", c / "d/a");
    std::vector<Archivos::EntradaCarpeta> e;
    ASSERT_TRUE(archivos().ListaConTipos(c / "d", e));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].nombre, "a");
    EXPECT_EQ(e[0].tipo, TipoEntrada::Enlace);
    EXPECT_EQ(e[1].nombre, "b.txt");
    EXPECT_EQ(e[1].tipo, TipoEntrada::Archivo);
    EXPECT_EQ(e[2].nombre, "sub");
    EXPECT_EQ(e[2].tipo, TipoEntrada::Carpeta);
    EXPECT_FALSE(archivos().ListaConTipos(c / "d/b.txt", e));

    ArchivosMemoria m;
    m.Carpeta("/d/sub");
    m.Archivo("/d/b.txt");
    m.Enlace("/d/a", "/d/sub");
    ASSERT_TRUE(m.ListaConTipos("/d", e));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].tipo, TipoEntrada::Enlace);
    EXPECT_EQ(e[1].tipo, TipoEntrada::Archivo);
    EXPECT_EQ(e[2].tipo, TipoEntrada::Carpeta);
}

// Where the file system's listing gives no types (FUSE built on libfuse 2,
// several network mounts), each entry's type costs a look at the entry
// itself: no file is opened, not even one that holds a record of a save in
// place cut short.
TEST(Archivos, ListaConTiposSinTiposDelSistemaNoAbreArchivos) {
    const PasarelaFuse fuse;
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    const std::string d = fuse.Respaldo() + "/d";
    fs::create_directories(d + "/sub");
    const std::string viejo(300, 'v'), nuevo(200, 'n');
    Crea(d + "/b.txt", viejo);
    Crea(d + "/c.txt", viejo);
    ASSERT_TRUE(ImitaGuardadoEnSitioCortado(d + "/c.txt",
                                            {reinterpret_cast<const std::uint8_t*>(nuevo.data()), nuevo.size()}, 2, 0));
    fs::create_symlink("sub", d + "/a");
    // The mount's listing gives no types indeed.
    DIR* lista = ::opendir((fuse / "d").c_str());
    ASSERT_TRUE(lista);
    while (const dirent* e = ::readdir(lista)) EXPECT_EQ(e->d_type, DT_UNKNOWN) << e->d_name;
    ::closedir(lista);
    int versiones = 0;
    AlEncontrarVersion([&] { ++versiones; });
    std::vector<Archivos::EntradaCarpeta> e;
    ASSERT_TRUE(archivos().ListaConTipos(fuse / "d", e));
    EXPECT_EQ(versiones, 0);
    AlEncontrarVersion(nullptr);
    ASSERT_EQ(e.size(), 4u);
    const std::pair<const char*, TipoEntrada> esperadas[] = {
        {"a", TipoEntrada::Enlace}, {"b.txt", TipoEntrada::Archivo}, {"c.txt", TipoEntrada::Archivo},
        {"sub", TipoEntrada::Carpeta}};
    for (std::size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].nombre, esperadas[i].first);
        EXPECT_EQ(e[i].tipo, esperadas[i].second) << e[i].nombre;
    }
}
