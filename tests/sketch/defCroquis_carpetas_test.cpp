// The sketch folder tree: municipality names and paths, the listings of
// municipalities, parcels and exchange folders on real folders (links, loops,
// letter case, dotted folders).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sketch/defCroquis.h"
#include "tests/support/Pruebas.h"

using namespace defCroquis;
namespace fs = std::filesystem;

namespace {

// Creates any missing parent folders first, so a nested path such as a parcel folder with its file
// inside can be written in one call; the file holds one byte.
void Archivo(const std::string& ruta) {
    fs::create_directories(fs::path(ruta).parent_path());
    std::ofstream(ruta) << "x";
}

// Copies the first n entries. The listing functions return a count and may leave the vector longer
// than that count (see the size checks below), so only this prefix is compared. n must lie between
// 0 and v.size().
std::vector<std::string> Primeros(const std::vector<std::string>& v, std::int32_t n) {
    return {v.begin(), v.begin() + n};
}

}  // namespace

TEST(defCroquisCarpetas, ArchivoMunicipio) {
    const struct {
        std::int16_t del, mun;
        std::string id;
        std::int16_t normas;
        // Case 1: del 8 and mun 90 become "08090", id "a" becomes "A", normas 15 gives "U", and
        // the trailing "1" closes the name, which serves as both the folder and the file name.
        std::string ruta;
    } casos[] = {
        {8, 90, "a", 15, "/d/DatCrq/08090AU1/08090AU1.mun"},
        {8, 90, "a", 240, "/d/DatCrq/08090AR1/08090AR1.mun"},
        {8, 90, "a", 7, "/d/DatCrq/08090AU1/08090AU1.mun"},
        {28, 79, "  bc ", 240, "/d/DatCrq/28079BR1/28079BR1.mun"},
        {28, 79, "   ", 15, "/d/DatCrq/28079U1/28079U1.mun"},
        {1, 1, "ñ", 15, "/d/DatCrq/01001ÑU1/01001ÑU1.mun"},
    };
    // Normas 15 and 7 both give "U" and 240 gives "R". Only the first non-blank character of the
    // id is kept, in capitals, so "  bc " gives "B" and "   " gives nothing. The two-byte "ñ" is
    // raised to "Ñ".
    for (const auto& c : casos) EXPECT_EQ(ArchivoMunicipio("/d/DatCrq/", c.del, c.mun, c.id, c.normas), c.ruta);
}

// Only the file name is read: five figures, an id character, U or R, "1", and the extension "mun"
// in any case. A dot in a folder name does not disturb it. When the name has the right shape but a
// value fails (del 0, mun 0, a blank id, an unknown normas letter), the fields read so far are
// already written and the call returns false. A wrong shape leaves every output as it was.
TEST(defCroquisCarpetas, AnalizaNombreMunicipio) {
    const struct {
        std::string ruta;
        bool valido;
        std::int16_t del, mun;
        std::string id;
        std::int16_t normas;
    } casos[] = {
        {"/d/DatCrq/08090AU1/08090AU1.mun", true, 8, 90, "A", 15},
        {"/d/DatCrq/28079BR1/28079br1.MUN", true, 28, 79, "B", 240},
        {"/home/ana.gil/Selvatro/DatCrq/08090AU1/08090AU1.mun", true, 8, 90, "A", 15},  // a dotted folder
        {"08090AU1.mun", true, 8, 90, "A", 15},
        {"/d/ 8 90AU1.mun", true, 8, 90, "A", 15},  // blanks skipped in the figures
        {"/d/08090AX1.mun", false, 8, 90, "A", NormasDesconocidas},
        {"/d/00090AU1.mun", false, 0, -1, "-", -1},
        {"/d/08000AU1.mun", false, 8, 0, "-", -1},
        {"/d/08090 U1.mun", false, 8, 90, " ", -1},
        {"/d/8090AU1.mun", false, -1, -1, "-", -1},
        {"/d/08090AU1.mun.bak", false, -1, -1, "-", -1},  // extension "mun.bak"
        {"/d/08090AU1.par", false, -1, -1, "-", -1},
        {"/d/08090AU12.mun", false, -1, -1, "-", -1},
        {"/d/../08090AU1.mun", false, -1, -1, "-", -1},
        {"", false, -1, -1, "-", -1},
    };
    for (const auto& c : casos) {
        // Sentinels let each case show which outputs the call wrote and which it left alone.
        std::int16_t del = -1, mun = -1, normas = -1;
        std::string id = "-";
        EXPECT_EQ(AnalizaNombreMunicipio(c.ruta, del, mun, id, normas), c.valido) << c.ruta;
        EXPECT_EQ(del, c.del) << c.ruta;
        EXPECT_EQ(mun, c.mun) << c.ruta;
        EXPECT_EQ(id, c.id) << c.ruta;
        EXPECT_EQ(normas, c.normas) << c.ruta;
    }
}

// Only two folders count: 08090AU1 and 28079BR1. Each is a real or linked folder with a parseable
// name that holds a regular file of its own name, in any letter case. Every other entry breaks one
// of these conditions. The link 08090HU1 leads to a folder whose file is 08090AU1.mun, so nothing
// of its own name is found there.
TEST(defCroquisCarpetas, ListaMunicipios) {
    CarpetaPrueba raiz;
    // The data root's own folders hold a point, as a user's name may.
    const std::string dat = raiz / "ana.gil/DatCrq/";
    Archivo(dat + "08090AU1/08090AU1.mun");
    Archivo(dat + "28079BR1/28079br1.MUN");      // its file found whatever its case
    fs::create_directories(dat + "08090BU1");      // no file
    Archivo(dat + "08090CU1/08090DU1.mun");      // a file of another name
    Archivo(dat + "08090AX1/08090AX1.mun");      // no normas
    Archivo(dat + "ana.gil/ana.gil.mun");        // not a municipality name
    Archivo(dat + "08090EU1");                   // a file, not a folder
    fs::create_directories(dat + "08090FU1/08090FU1.mun");  // the file is a folder
    Archivo(dat + ".08090GU1/.08090GU1.mun");    // hidden
    // A link that points to itself; the listing has to step over it without failing.
    fs::create_directory_symlink(dat + "bucle", dat + "bucle");  // a link loop
    fs::create_directory_symlink(dat + "08090AU1", dat + "08090HU1");  // a link to another municipality's folder
    std::vector<DescMunicipio> m;
    // The results come ordered by code: 08090 before 28079, whatever order the folders are read
    // in.
    ASSERT_EQ(ListaMunicipios(dat, m), 2);
    // The vector holds room for at least 32 entries while only 2 are filled, so readers go by the
    // returned count.
    EXPECT_GE(m.size(), 32u);
    EXPECT_EQ(m[0].CodDel, 8);
    EXPECT_EQ(m[0].CodMun, 90);
    EXPECT_EQ(m[0].IdInt, "A");
    EXPECT_EQ(m[0].Normas, 15);
    EXPECT_EQ(m[1].CodDel, 28);
    EXPECT_EQ(m[1].CodMun, 79);
    EXPECT_EQ(m[1].IdInt, "B");
    EXPECT_EQ(m[1].Normas, 240);
    // A missing root lists nothing and returns 0.
    EXPECT_EQ(ListaMunicipios(raiz / "falta/", m), 0);
}

// Seventy municipalities, more than the room seen above, force the list to grow. Building the
// paths with ArchivoMunicipio also checks that every name it makes is one the listing accepts.
TEST(defCroquisCarpetas, ListaMunicipiosCrece) {
    CarpetaPrueba raiz;
    const std::string dat = raiz.Ruta() + "/";
    for (int i = 1; i <= 70; ++i) {
        const std::string ruta = ArchivoMunicipio(dat, 8, static_cast<std::int16_t>(i), "A", 15);
        Archivo(ruta);
    }
    std::vector<DescMunicipio> m;
    ASSERT_EQ(ListaMunicipios(dat, m), 70);
    // Room stays beyond the count even after growing; m[69] being mun 70 shows the order by code.
    EXPECT_GT(m.size(), 70u);
    EXPECT_EQ(m[69].CodMun, 70);
}

// A parcel is a folder whose name has exactly 14 characters and holds a regular file named after
// it with ".par" in any case. Names are returned in capitals and in order, so the 13- and
// 15-character names and the folders lacking a proper file are left out.
TEST(defCroquisCarpetas, ListaParcelas) {
    CarpetaPrueba raiz;
    const std::string croquis = raiz / "Croquis/";
    Archivo(croquis + "1234567AB1234C/1234567AB1234C.par");
    Archivo(croquis + "1234567ab1234d/1234567ab1234d.par");  // lower case: listed in capitals
    Archivo(croquis + "1234567ab1234e/1234567AB1234E.PAR");  // its file in another case
    Archivo(croquis + "1234567AB123F/1234567AB123F.par");    // 13 characters
    Archivo(croquis + "1234567AB1234GH/1234567AB1234GH.par");  // 15
    fs::create_directories(croquis + "1234567AB1234J");       // no parcel file
    Archivo(croquis + "1234567AB1234K/otro.par");
    fs::create_directories(croquis + "1234567AB1234L/1234567AB1234L.par");  // a folder
    Archivo(croquis + "1234567AB1234M");                      // a file
    fs::create_directory_symlink(croquis + "1234567AB1234N", croquis + "1234567AB1234N");  // a loop
    std::vector<std::string> p;
    const std::int32_t n = ListaParcelas(croquis, p);
    EXPECT_EQ(Primeros(p, n), (std::vector<std::string>{"1234567AB1234C", "1234567AB1234D", "1234567AB1234E"}));
    // As with municipalities, the vector keeps room beyond the count.
    EXPECT_GE(p.size(), 128u);
    EXPECT_EQ(ListaParcelas(raiz / "falta/", p), 0);
}

TEST(defCroquisCarpetas, ListaParcelasCrece) {
    CarpetaPrueba raiz;
    const std::string croquis = raiz.Ruta() + "/";
    for (int i = 0; i < 300; ++i) {
        // Nine fixed characters, five zero-padded figures and the terminator fill exactly 15
        // bytes. The padding makes text order match i, so p[299] is "1234567AB00299".
        char ref[15];
        std::snprintf(ref, sizeof ref, "1234567AB%05d", i);
        Archivo(croquis + ref + "/" + ref + ".par");
    }
    std::vector<std::string> p;
    ASSERT_EQ(ListaParcelas(croquis, p), 300);
    EXPECT_EQ(p[299], "1234567AB00299");
}

// What stands where a parcel folder's own ".par" file should be decides
// whether the folder is a parcel: only a regular file, reached through links
// and found without regard to letter case. The same answers in a small
// folder and among hundreds of parcels, where the listing looks at the
// folders in bulk.
TEST(defCroquisCarpetas, ListaParcelasSegunLoQueHayEnLugarDelPar) {
    enum Contenido { ArchivoPar, ArchivoOtroCaso, CarpetaPar, EnlaceRoto, EnlaceAArchivo, EnlaceACarpeta,
                     Falta, CarpetaYArchivoOtroCaso, ArchivoYCarpetaOtroCaso, CarpetaEsEnlace, VariosCasos };
    const struct {
        const char* ref;
        Contenido contenido;
        bool listada;
    } casos[] = {
        {"9000001AB0001A", ArchivoPar, true},
        {"9000002AB0001A", ArchivoOtroCaso, true},
        {"9000003AB0001A", CarpetaPar, false},
        {"9000004AB0001A", EnlaceRoto, false},
        {"9000005AB0001A", EnlaceAArchivo, true},
        {"9000006AB0001A", EnlaceACarpeta, false},
        {"9000007AB0001A", Falta, false},
        // A folder with the exact name hides a file in another case.
        {"9000008AB0001A", CarpetaYArchivoOtroCaso, false},
        {"9000009AB0001A", ArchivoYCarpetaOtroCaso, true},
        {"9000010AB0001A", CarpetaEsEnlace, true},
        {"9000011AB0001A", VariosCasos, true},
    };
    // With 0 fillers the folder is small; with 300, the listing works on the folders in bulk, and
    // both must give the same answers.
    for (const int relleno : {0, 300}) {
        SCOPED_TRACE(relleno);
        CarpetaPrueba raiz;
        const std::string croquis = raiz / "Croquis/";
        std::vector<std::string> esperadas;
        // The filler names start with "1234567" and so sort before every "9000…" case, which is
        // why the expected list is fillers first, then the listed cases in table order.
        for (int i = 0; i < relleno; ++i) {
            char ref[20];
            std::snprintf(ref, sizeof ref, "1234567AB%05d", i);
            Archivo(croquis + ref + "/" + ref + ".par");
            esperadas.push_back(ref);
        }
        for (const auto& c : casos) {
            const std::string ref = c.ref;
            const std::string carpeta = croquis + ref + "/";
            const std::string par = carpeta + ref + ".par";
            fs::create_directories(carpeta);
            switch (c.contenido) {
                case ArchivoPar: Archivo(par); break;
                case ArchivoOtroCaso: Archivo(carpeta + ref + ".PAR"); break;
                case CarpetaPar: fs::create_directories(par); break;
                // The link targets "nada.par", which is never created.
                case EnlaceRoto: fs::create_symlink(carpeta + "nada.par", par); break;
                case EnlaceAArchivo:
                    Archivo(raiz / "fuera.par");
                    fs::create_symlink(raiz / "fuera.par", par);
                    break;
                // The link stands in place of the file but leads back to the parcel's own folder,
                // which is not a file.
                case EnlaceACarpeta: fs::create_directory_symlink(carpeta, par); break;
                case Falta: break;
                case CarpetaYArchivoOtroCaso:
                    fs::create_directories(par);
                    Archivo(carpeta + ref + ".PAR");
                    break;
                case ArchivoYCarpetaOtroCaso:
                    Archivo(par);
                    fs::create_directories(carpeta + ref + ".PAR");
                    break;
                case CarpetaEsEnlace:
                    // The folder made above is removed so that a link to another folder, which
                    // holds the ".par" file, can take its name.
                    fs::remove(carpeta);
                    Archivo(raiz / ("real/" + ref + ".par"));
                    fs::create_directory_symlink(raiz / "real", croquis + ref);
                    break;
                // Two files differ from the name only in case and neither is exact; the parcel
                // still appears once.
                case VariosCasos:
                    Archivo(carpeta + ref + ".Par");
                    Archivo(carpeta + ref + ".pAR");
                    break;
            }
            if (c.listada) esperadas.push_back(ref);
        }
        std::vector<std::string> p;
        const std::int32_t n = ListaParcelas(croquis, p);
        // max keeps a negative return from asking Primeros for a range before begin().
        EXPECT_EQ(Primeros(p, std::max(n, 0)), esperadas);
    }
}

// A folder, or a link to one, counts; a file, a broken link or nothing does
// not: the same answers, in order, on a short list and on a long one.
TEST(defCroquisCarpetas, ExistenCarpetas) {
    // The result has one entry per name, in the order given; "*" is looked up as a plain name, not
    // a pattern.
    CarpetaPrueba raiz;
    const std::string base = raiz.Ruta() + "/";
    fs::create_directories(base + "carpeta");
    Archivo(base + "archivo");
    fs::create_directory_symlink(base + "carpeta", base + "enlace");
    fs::create_symlink(base + "nada", base + "roto");
    const std::vector<std::pair<std::string, bool>> casos = {
        {"carpeta", true}, {"archivo", false}, {"enlace", true}, {"roto", false}, {"falta", false}, {"*", false}};
    // A hundred rounds give 600 names in one call, so the short and long paths are compared case
    // by case.
    for (const std::size_t vueltas : {std::size_t{1}, std::size_t{100}}) {
        std::vector<std::string> nombres;
        std::vector<char> esperadas;
        for (std::size_t v = 0; v < vueltas; ++v)
            for (const auto& [nombre, existe] : casos) {
                nombres.push_back(nombre);
                esperadas.push_back(existe);
            }
        EXPECT_EQ(ExistenCarpetas(base, nombres), esperadas) << vueltas;
    }
    // An empty list of names gives an empty result.
    EXPECT_TRUE(ExistenCarpetas(base, {}).empty());
}

// Only "08090", "12345678" and "28079_FXCC" are listed, in order. Each starts with five figures. A
// letter among the first five, fewer than five figures, a leading dot, a plain file and a
// self-linked folder are all left out.
TEST(defCroquisCarpetas, ListaCarpetasFXCC) {
    CarpetaPrueba raiz;
    const std::string dat = raiz.Ruta() + "/";
    for (const char* c : {"28079_FXCC", "2807A_FXCC", "2807", "08090", "12345678", "FXCC_28079", ".28079_x"})
        fs::create_directories(dat + c);
    Archivo(dat + "28079.zip");
    fs::create_directory_symlink(dat + "99999_bucle", dat + "99999_bucle");
    std::vector<std::string> c;
    const std::int32_t n = ListaCarpetasFXCC(dat, c);
    EXPECT_EQ(Primeros(c, n), (std::vector<std::string>{"08090", "12345678", "28079_FXCC"}));
    EXPECT_EQ(ListaCarpetasFXCC(raiz / "falta/", c), 0);
}

// Each part of the path that exists is replaced by its real spelling on disk. Once a part is
// missing, it and the rest stay as written, a trailing slash is kept, and an empty path stays
// empty.
TEST(defCroquisCarpetas, ResuelveRutaSinMayusculas) {
    CarpetaPrueba raiz;
    Archivo(raiz / "DatCrq/08090au1/08090AU1.Mun");
    const struct {
        std::string dada, real;
    } casos[] = {
        {raiz / "DatCrq/08090AU1/08090AU1.mun", raiz / "DatCrq/08090au1/08090AU1.Mun"},
        {raiz / "datcrq/08090AU1/", raiz / "DatCrq/08090au1/"},
        {raiz / "DATCRQ/08090AU1/nuevo.mun", raiz / "DatCrq/08090au1/nuevo.mun"},  // a missing tail as written
        {raiz / "otra/08090AU1.mun", raiz / "otra/08090AU1.mun"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(ResuelveRutaSinMayusculas(c.dada), c.real) << c.dada;
}
