// The shapefile reader: its report, its records, every check of the open and
// files that lie about their counts and offsets.
#include "exchange/shp/LectorSHP.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "core/base/ErrorSistema.h"
#include "tests/exchange/shp/CapasPrueba.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

namespace {

// The two files of a layer as bytes: the shapes and the index.
struct Capa {
    std::string shp, shx;
};

// Both files of a named fixture.
Capa CapaFixture(const std::string& nombre) { return {BytesFixture(nombre + ".shp"), BytesFixture(nombre + ".shx")}; }

// Byte offset in the ".shp" of record n (1-based), from the index.
std::size_t Posicion(const Capa& c, int n) { return 2 * LeeBE(c.shx, 100 + 8 * (n - 1)); }

// Writes the pair as base plus .shp and .shx.
void Pon(ArchivosMemoria& a, const Capa& c, const std::string& base = "/d/capa") {
    a.Archivo(base + ".shp", c.shp);
    a.Archivo(base + ".shx", c.shx);
}

}  // namespace

TEST(LectorSHP, InformeDeLaApertura) {
    ArchivosDePrueba a;
    SistemaDePrueba s;
    Pon(*a, CapaFixture("parcelas"));
    LectorSHP l;
    std::string informe;
    ASSERT_TRUE(l.OpenSHPCat("/d/capa.shp", informe)) << informe;
    // The 676 bytes of SzFile are the stored word count doubled; the index's 124 bytes are a
    // 100-byte header and 3 entries of 8.
    EXPECT_EQ(informe,
              "Archivo SHP: /d/capa.shp\r\n"
              "Tamaño SHP:  676 bytes\r\n\r\n"
              "Clave:       9994\r\n"
              "SzFile:      676 bytes\r\n"
              "Versión:     1000\r\n"
              "Tipo:        5 - Polygon\r\n"
              "\r\n"
              "XMin:        300000.000\r\n"
              "XMax:        300205.000\r\n"
              "YMin:        4000000.000\r\n"
              "YMax:        4000205.000\r\n"
              "ZMin:        0.000\r\n"
              "ZMax:        0.000\r\n"
              "MMin:        0.000\r\n"
              "MMax:        0.000\r\n"
              "\r\n"
              "Archivo SHX: /d/capa.shx\r\n"
              "Tamaño SHX:  124 bytes\r\n\r\n"
              "Clave:       9994\r\n"
              "SzFile:      124 bytes\r\n"
              "Versión:     1000\r\n"
              "Tipo:        5 - Polygon\r\n"
              "\r\n"
              "Num.Regs.:   3\r\n"
              "\r\n"
              "Tipo (Num.): Polygon (3).\r\n");
    // The count comes from the index.
    EXPECT_EQ(l.NumRegistrosSHP(), 3);
}

TEST(LectorSHP, LeeLineasPoligonosYPuntos) {
    ArchivosDePrueba a;
    Pon(*a, CapaFixture("parcelas"), "/d/parcelas");
    Pon(*a, CapaFixture("ejes"), "/d/ejes");
    Pon(*a, CapaFixture("rotulos"), "/d/rotulos");
    LectorSHP l;
    std::string informe;
    RegistroSHP r;
    // Seeded so each check sees the type written.
    std::int32_t tipo = -7;

    ASSERT_TRUE(l.OpenSHPCat("/d/parcelas.shp", informe));
    // Record 2 is a polygon of two rings, starting at 0 and 5, over 10 points.
    ASSERT_TRUE(l.LeerRegistroSHP(2, r, tipo));
    EXPECT_EQ(tipo, TipoPoligonoSHP);
    EXPECT_EQ(r.NumPartes, 2);
    EXPECT_EQ(r.NumPuntos, 10);
    EXPECT_EQ(r.Partes, (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(r.XMin, 300020);
    EXPECT_EQ(r.YMin, 4000000);
    EXPECT_EQ(r.XMax, 300050);
    EXPECT_EQ(r.YMax, 4000030);
    // The hole's first point, as stored.
    EXPECT_EQ(r.Puntos[5].X, 300030);
    EXPECT_EQ(r.Puntos[5].Y, 4000010);
    // Record 0 and count + 1 are no records.
    for (const int n : {0, 4, -1}) {
        // Reset each time, so 0 shows that the failed read wrote the type.
        tipo = -7;
        EXPECT_FALSE(l.LeerRegistroSHP(n, r, tipo)) << n;
        EXPECT_EQ(tipo, 0) << n;
    }

    // Opening another layer replaces the first without a close.
    ASSERT_TRUE(l.OpenSHPCat("/d/ejes.shp", informe));
    ASSERT_TRUE(l.LeerRegistroSHP(1, r, tipo));
    EXPECT_EQ(tipo, TipoLineaSHP);
    EXPECT_EQ(r.NumPuntos, 3);
    EXPECT_EQ(r.Puntos[1].Y, 4000050.25);

    ASSERT_TRUE(l.OpenSHPCat("/d/rotulos.shp", informe));
    ASSERT_TRUE(l.LeerRegistroSHP(1, r, tipo));
    EXPECT_EQ(tipo, TipoPuntoSHP);
    // A point comes back with one part at 0, one point and a degenerate box.
    EXPECT_EQ(r.NumPartes, 1);
    EXPECT_EQ(r.NumPuntos, 1);
    EXPECT_EQ(r.Partes, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(r.XMin, 300001.5);
    EXPECT_EQ(r.XMax, 300001.5);
    EXPECT_EQ(r.YMin, 4000002.25);
    EXPECT_EQ(r.YMax, 4000002.25);
    EXPECT_EQ(r.Puntos[0].X, 300001.5);
}

// Every check of the open, in the order it runs, on copies of a sound layer
// with one fault each.
TEST(LectorSHP, ErroresYAvisosDeLaApertura) {
    struct Caso {
        const char* que;
        // Edits the file system, the layer's bytes, or both.
        std::function<void(ArchivosMemoria&, Capa&)> prepara;
        std::string ruta;
        bool abre;
        std::string fin;  // how the report ends (a failed open) or a line of it
    };
    // Removes the index; the loop writes any missing file after prepara, so this case deletes the
    // index again there.
    const auto sinShx = [](ArchivosMemoria& a, Capa&) { a.BorraArchivo("/d/capa.shx"); };
    // 9994 written little-endian reads back big-endian as 0x0A270000, 170328064; 0x40000000 words
    // doubled is 2^31, past int32; 339 words are 678 bytes against 676; 10 words are 20; a 40-byte
    // index gives (40 - 100) / 8 = -7.5, halved to -8. Offset 108 is entry 2's offset, 112 its
    // length and 116 entry 3's offset; a record's type sits 8 bytes into it.
    const std::vector<Caso> casos = {
        {"no existe", [](ArchivosMemoria&, Capa&) {}, "/d/otra.shp", false, "Error: No existe /d/otra.shp"},
        {"carpeta con nombre de capa", [](ArchivosMemoria& a, Capa&) { a.Carpeta("/d/X.shp"); }, "/d/X.shp", false,
         "Error: No existe /d/X.shp"},
        {"tubería con nombre de capa", [](ArchivosMemoria& a, Capa&) { a.Tuberia("/d/t.shp"); }, "/d/t.shp", false,
         "Error: SHP no es archivo."},
        {"extensión", [](ArchivosMemoria& a, Capa& c) { a.Archivo("/d/capa.dbf", c.shp); }, "/d/capa.dbf", false,
         "Error: No es .shp"},
        {"sin índice", sinShx, "/d/capa.shp", false, "Error: Archivo SHX no existe:\r\n/d/capa.shx"},
        {"índice carpeta",
         [](ArchivosMemoria& a, Capa&) {
             // A folder in the index's place is reported as missing.
             a.BorraArchivo("/d/capa.shx");
             a.Carpeta("/d/capa.shx");
         },
         "/d/capa.shp", false, "Error: Archivo SHX no existe:\r\n/d/capa.shx"},
        {"índice tubería",
         [](ArchivosMemoria& a, Capa&) {
             // A pipe in the index's place is refused as not a file.
             a.BorraArchivo("/d/capa.shx");
             a.Tuberia("/d/capa.shx");
         },
         "/d/capa.shp", false, "Error: SHX no es archivo."},
        {"clave SHP", [](ArchivosMemoria&, Capa& c) { PonBE(c.shp, 0, 9995); }, "/d/capa.shp", false,
         "MMax:        0.000\r\nError: Clave SHP 9995 no es la correcta: 9994."},
        {"SHP vacío", [](ArchivosMemoria&, Capa& c) { c.shp.clear(); }, "/d/capa.shp", false,
         "Tamaño SHP:  0 bytes\r\n\r\nClave:       0\r\nSzFile:      0 bytes\r\nVersión:     0\r\n"
         "Tipo:        0 - Null\r\n\r\nXMin:        0.000\r\nXMax:        0.000\r\nYMin:        0.000\r\n"
         "YMax:        0.000\r\nZMin:        0.000\r\nZMax:        0.000\r\nMMin:        0.000\r\n"
         "MMax:        0.000\r\nError: Clave SHP 0 no es la correcta: 9994."},
        {"cabecera con los bytes al revés", [](ArchivosMemoria&, Capa& c) { PonLE(c.shp, 0, 9994); },
         "/d/capa.shp", false, "Error: Clave SHP 170328064 no es la correcta: 9994."},
        {"versión SHP", [](ArchivosMemoria&, Capa& c) { PonLE(c.shp, 28, 999); }, "/d/capa.shp", false,
         "Error: Versión SHP 999 no es la correcta: 1000."},
        {"longitud SHP con el bit alto", [](ArchivosMemoria&, Capa& c) { PonBE(c.shp, 24, 0x80000000u); },
         "/d/capa.shp", false, "Clave:       9994\r\n\r\nError 6: Desbordamiento (OpenSHPCat).\r\n"},
        {"longitud SHP que no cabe doblada", [](ArchivosMemoria&, Capa& c) { PonBE(c.shp, 24, 0x40000000u); },
         "/d/capa.shp", false, "\r\nError 6: Desbordamiento (OpenSHPCat).\r\n"},
        {"tamaño SHP distinto", [](ArchivosMemoria&, Capa& c) { PonBE(c.shp, 24, 339); }, "/d/capa.shp", true,
         "Atención: No coinciden los tamaños SHP 676 - 678\r\n"},
        {"clave SHX", [](ArchivosMemoria&, Capa& c) { PonBE(c.shx, 0, 1); }, "/d/capa.shp", false,
         "Tipo:        5 - Polygon\r\nError: Clave SHX 1 no es la correcta: 9994."},
        {"versión SHX", [](ArchivosMemoria&, Capa& c) { PonLE(c.shx, 28, 0); }, "/d/capa.shp", false,
         "Error: Versión SHX 0 no es la correcta: 1000."},
        {"tamaño SHX distinto", [](ArchivosMemoria&, Capa& c) { PonBE(c.shx, 24, 10); }, "/d/capa.shp", true,
         "Atención: No coinciden los tamaños SHX 124 - 20\r\n"},
        {"índice de 100 bytes", [](ArchivosMemoria&, Capa& c) { c.shx.resize(100); }, "/d/capa.shp", false,
         "Error: Número de registros: 0"},
        {"índice más corto que su cabecera", [](ArchivosMemoria&, Capa& c) { c.shx.resize(40); }, "/d/capa.shp",
         false, "Error: Número de registros: -8"},
        {"desplazamiento de 2^30 palabras", [](ArchivosMemoria&, Capa& c) { PonBE(c.shx, 108, 0x40000000u); },
         "/d/capa.shp", false, "Num.Regs.:   3\r\n\r\nError 6: Desbordamiento (OpenSHPCat).\r\n"},
        {"longitud de 2^30 palabras", [](ArchivosMemoria&, Capa& c) { PonBE(c.shx, 112, 0x40000000u); },
         "/d/capa.shp", false, "\r\nError 6: Desbordamiento (OpenSHPCat).\r\n"},
        {"desplazamiento más allá del final",
         [](ArchivosMemoria&, Capa& c) { PonBE(c.shx, 116, static_cast<std::uint32_t>(c.shp.size()) / 2); },
         "/d/capa.shp", true, "Tipo (Num.): Polygon (2).\r\nAtención: Tipos Erroneos: 1\r\n"},
        {"cabecera de registro cortada",
         [](ArchivosMemoria&, Capa& c) { PonBE(c.shx, 116, static_cast<std::uint32_t>(c.shp.size() - 10) / 2); },
         "/d/capa.shp", true, "Atención: Tipos Erroneos: 1\r\n"},
        {"tipo fuera de 0..39", [](ArchivosMemoria&, Capa& c) { PonLE(c.shp, Posicion(c, 1) + 8, 40); },
         "/d/capa.shp", true, "Tipo (Num.): Polygon (2).\r\nAtención: Tipos Erroneos: 1\r\n"},
        {"Polygon con PolygonZ", [](ArchivosMemoria&, Capa& c) { PonLE(c.shp, Posicion(c, 2) + 8, 15); },
         "/d/capa.shp", true,
         "Tipo (Num.): Polygon (2).\r\nTipo (Num.): PolygonZ (1).\r\n"
         "Atención: Se encontraron tipos NO legibles: PolygonZ \r\n"},
        {"tipo sin nombre", [](ArchivosMemoria&, Capa& c) { PonLE(c.shp, Posicion(c, 3) + 8, 2); }, "/d/capa.shp",
         true, "Tipo (Num.): ¿? (1).\r\nTipo (Num.): Polygon (2).\r\nAtención: Se encontraron tipos NO legibles: ¿? \r\n"},
    };
    for (const Caso& caso : casos) {
        ArchivosDePrueba a;
        SistemaDePrueba s;
        Capa c = CapaFixture("parcelas");
        a->Carpeta("/d");
        caso.prepara(*a, c);
        // A path prepara filled, even with a folder or pipe, keeps what it put there.
        if (!a->Hay("/d/capa.shp")) a->Archivo("/d/capa.shp", c.shp);
        if (!a->Hay("/d/capa.shx")) a->Archivo("/d/capa.shx", c.shx);
        // The line before wrote the index prepara had removed, so this case removes it again.
        if (caso.que == std::string("sin índice")) a->BorraArchivo("/d/capa.shx");
        LectorSHP l;
        std::string informe;
        EXPECT_EQ(l.OpenSHPCat(caso.ruta, informe), caso.abre) << caso.que << "\n" << informe;
        // An open that succeeds must hold the warning somewhere in its report; a failed one must
        // end with the error.
        EXPECT_TRUE(caso.abre ? informe.find(caso.fin) != std::string::npos : TerminaEn(informe, caso.fin))
            << caso.que << "\n" << informe;
        // 3 records after an open, none after a failure.
        EXPECT_EQ(l.NumRegistrosSHP(), caso.abre ? 3 : 0) << caso.que;
        // A failed open leaves nothing open.
        if (!caso.abre) {
            EXPECT_EQ(l.CloseSHPCat(), "Error: No inicializado.") << caso.que;
        }
    }
}

TEST(LectorSHP, SoloNulosNoSeAbre) {
    ArchivosDePrueba a;
    SistemaDePrueba s;
    Pon(*a, CapaFixture("nulos"));
    LectorSHP l;
    std::string informe;
    // A layer whose records are all Null has nothing readable, so it is refused and holds no
    // records.
    EXPECT_FALSE(l.OpenSHPCat("/d/capa.shp", informe));
    EXPECT_TRUE(TerminaEn(informe,
                          "Num.Regs.:   3\r\n\r\nTipo (Num.): Null (3).\r\n"
                          "Atención: Se encontraron tipos NO legibles: Null \r\n"
                          "Error: No se encontraron tipos legibles.\r\n"))
        << informe;
    EXPECT_EQ(l.NumRegistrosSHP(), 0);
}

// The record count is the index's size less its header over 8, halves to
// the even number; the missing half of the last entry reads as zeros.
TEST(LectorSHP, CuentaDeRegistrosPorElTamañoDelIndice) {
    struct Caso {
        const char* capa;
        std::size_t tamañoShx;
        std::int32_t registros;
    };
    // 120 bytes give (120 - 100) / 8 = 2.5, halved to 2; 112 give 1.5, to 2; 111 give 1.375, to 1;
    // 121 give 2.625, to 3.
    for (const Caso& caso : {Caso{"parcelas", 100 + 8 * 2 + 4, 2}, Caso{"ejes", 100 + 8 * 1 + 4, 2},
                             Caso{"parcelas", 100 + 8 * 1 + 3, 1}, Caso{"parcelas", 100 + 8 * 2 + 5, 3}}) {
        ArchivosDePrueba a;
        Capa c = CapaFixture(caso.capa);
        c.shx.resize(caso.tamañoShx);
        Pon(*a, c);
        LectorSHP l;
        std::string informe;
        ASSERT_TRUE(l.OpenSHPCat("/d/capa.shp", informe)) << informe;
        EXPECT_EQ(l.NumRegistrosSHP(), caso.registros) << caso.capa << " " << caso.tamañoShx;
    }
    // The odd entry's offset is whole in the 4 bytes present: its record reads.
    ArchivosDePrueba a;
    Capa c = CapaFixture("ejes");
    // 112 bytes end just after entry 2's offset, bytes 108 to 111; its missing length reads as
    // zero.
    c.shx.resize(112);
    Pon(*a, c);
    LectorSHP l;
    std::string informe;
    ASSERT_TRUE(l.OpenSHPCat("/d/capa.shp", informe));
    RegistroSHP r;
    std::int32_t tipo = 0;
    EXPECT_TRUE(l.LeerRegistroSHP(2, r, tipo));
    EXPECT_EQ(r.NumPartes, 2);
}

// Records whose counts or offsets lie: false, with the record's type when it
// is a line or polygon, and nothing sized past the file.
TEST(LectorSHP, RegistrosQueMienten) {
    struct Caso {
        const char* que;
        // Damages the layer's bytes before they are written.
        std::function<void(Capa&)> prepara;
        // The type the failed read must give: 5 for the polygon, 0 for the PolygonZ record.
        std::int32_t tipo;
    };
    // Offsets count from a record's start: the type at 8, the part count at 44 and the point count
    // at 48, after the 8-byte header, the type and the 32-byte box. A size of record 2's start +
    // 30 ends inside its box.
    const std::vector<Caso> casos = {
        {"sin partes", [](Capa& c) { PonLE(c.shp, Posicion(c, 2) + 44, 0); }, 5},
        {"un solo punto", [](Capa& c) { PonLE(c.shp, Posicion(c, 2) + 48, 1); }, 5},
        {"15 000 000 partes", [](Capa& c) { PonLE(c.shp, Posicion(c, 2) + 44, 15000000); }, 5},
        {"60 000 000 puntos", [](Capa& c) { PonLE(c.shp, Posicion(c, 2) + 48, 60000000); }, 5},
        {"partes negativas", [](Capa& c) { PonLE(c.shp, Posicion(c, 2) + 44, 0xFFFFFFFFu); }, 5},
        {"puntos que pasan del final", [](Capa& c) { PonLE(c.shp, Posicion(c, 3) + 48, 11); }, 5},
        {"registro cortado", [](Capa& c) { c.shp.resize(c.shp.size() - 20); }, 5},
        {"registro cortado en su caja", [](Capa& c) { c.shp.resize(Posicion(c, 2) + 30); }, 5},
        {"PolygonZ entre polígonos", [](Capa& c) { PonLE(c.shp, Posicion(c, 2) + 8, 15); }, 0},
    };
    for (const Caso& caso : casos) {
        ArchivosDePrueba a;
        Capa c = CapaFixture("parcelas");
        caso.prepara(c);
        Pon(*a, c);
        LectorSHP l;
        std::string informe;
        ASSERT_TRUE(l.OpenSHPCat("/d/capa.shp", informe)) << caso.que << "\n" << informe;
        RegistroSHP r;
        std::int32_t tipo = -7;
        // The cases that damage record 3 read record 3; the others read record 2.
        const int n = caso.que == std::string("puntos que pasan del final") ||
                              caso.que == std::string("registro cortado")
                          ? 3
                          : 2;
        EXPECT_FALSE(l.LeerRegistroSHP(n, r, tipo)) << caso.que;
        EXPECT_EQ(tipo, caso.tipo) << caso.que;
        // Part starts take four bytes each; nothing is reserved from a lying count beyond the
        // file's size.
        EXPECT_LE(r.Puntos.capacity() * sizeof(PuntoSHP) + r.Partes.capacity() * 4, c.shp.size()) << caso.que;
        // Nor is any single read larger than the .shp.
        EXPECT_LE(a->mayorLectura, c.shp.size()) << caso.que;
        // The sound record before it still reads.
        EXPECT_TRUE(l.LeerRegistroSHP(1, r, tipo)) << caso.que;
        EXPECT_EQ(r.NumPuntos, 5) << caso.que;
    }
}

// Part starts are handed on as stored, whatever they point at: the record
// reads, and only the part that is wrong is the callers' to leave.
TEST(LectorSHP, PartesMalasNoPierdenElRegistro) {
    struct Caso {
        const char* que;
        std::size_t desplazamiento;  // from the record: 52 the first part's start, 56 the second's
        std::uint32_t valor;
        std::vector<std::int32_t> partes;
    };
    // A start of 10 equals the point count, 0xFFFFFFFF reads as -1, and a first start of 6 comes
    // after the second's 5.
    for (const Caso& caso : {Caso{"parte más allá de los puntos", 56, 10, {0, 10}},
                             Caso{"parte negativa", 56, 0xFFFFFFFFu, {0, -1}},
                             Caso{"partes que retroceden", 52, 6, {6, 5}}}) {
        ArchivosDePrueba a;
        Capa c = CapaFixture("parcelas");
        PonLE(c.shp, Posicion(c, 2) + caso.desplazamiento, caso.valor);
        Pon(*a, c);
        LectorSHP l;
        std::string informe;
        ASSERT_TRUE(l.OpenSHPCat("/d/capa.shp", informe)) << informe;
        RegistroSHP r;
        std::int32_t tipo = 0;
        // The record still reads, with its parts as stored.
        EXPECT_TRUE(l.LeerRegistroSHP(2, r, tipo)) << caso.que;
        EXPECT_EQ(tipo, TipoPoligonoSHP) << caso.que;
        EXPECT_EQ(r.NumPuntos, 10) << caso.que;
        EXPECT_EQ(r.Partes, caso.partes) << caso.que;
    }
}

// The parts of a record as the layer readers cut them: every start checked
// before it indexes; a bad one left out with its first index and count for
// the report, the sound part before it running on to the next sound start or
// the last point.
TEST(LectorSHP, PartesDeUnRegistro) {
    // One part as PartesSHP gives it, in 64-bit fields.
    struct Parte {
        std::int64_t primero, n;
        bool valida;
        bool operator==(const Parte&) const = default;
    };
    struct Caso {
        const char* que;
        std::int32_t numPuntos;
        // The points actually held, which may be fewer than NumPuntos.
        std::size_t puntos;  // points the record holds
        std::int32_t numPartes;
        std::vector<std::int32_t> partes;
        std::vector<Parte> esperadas;
    };
    // A sound part runs to the next sound start, or to the lesser of NumPuntos and the points
    // held. In "la segunda más allá del final", 7 is past 5 points, so part 0 runs to 5 and part 1
    // gets 5 - 7 = -2; in "una mala en medio", 5 - 50 = -45; INT32_MAX gives 10 - INT32_MAX in 64
    // bits without overflow; a part never stored reads as start -1.
    const std::vector<Caso> casos = {
        {"sanas", 10, 10, 2, {0, 5}, {{0, 5, true}, {5, 5, true}}},
        {"una sola", 4, 4, 1, {0}, {{0, 4, true}}},
        {"la segunda más allá del final", 5, 5, 2, {0, 7}, {{0, 5, true}, {7, -2, false}}},
        {"la segunda justo tras el final", 10, 10, 2, {0, 10}, {{0, 10, true}, {10, 0, false}}},
        {"la segunda negativa", 10, 10, 2, {0, -1}, {{0, 10, true}, {-1, 11, false}}},
        {"la primera más allá del final", 10, 10, 2, {20, 5}, {{20, -15, false}, {5, 5, true}}},
        {"una que retrocede", 10, 10, 3, {0, 6, 3}, {{0, 6, true}, {6, 4, true}, {3, 7, false}}},
        {"una mala en medio", 10, 10, 3, {0, 50, 5}, {{0, 5, true}, {50, -45, false}, {5, 5, true}}},
        {"una vacía", 10, 10, 3, {0, 0, 5}, {{0, 0, true}, {0, 5, true}, {5, 5, true}}},
        {"más partes que las guardadas", 10, 10, 3, {0, 5}, {{0, 5, true}, {5, 5, true}, {-1, 11, false}}},
        {"menos puntos que los dichos", 10, 4, 2, {0, 5}, {{0, 4, true}, {5, 5, false}}},
        {"la mayor parte posible", 10, 10, 2, {0, INT32_MAX}, {{0, 10, true}, {INT32_MAX, 10LL - INT32_MAX, false}}},
    };
    for (const Caso& c : casos) {
        RegistroSHP r;
        r.NumPuntos = c.numPuntos;
        r.Puntos.resize(c.puntos);
        r.NumPartes = c.numPartes;
        r.Partes = c.partes;
        std::vector<Parte> partes;
        std::int32_t p = 0;
        // Parts come numbered from 0 in order, bad ones included.
        for (const ParteSHP& q : PartesSHP(r)) {
            EXPECT_EQ(q.Parte, p++) << c.que;
            partes.push_back({q.Primero, q.N, q.Valida});
            // A valid part always lies within the points held.
            if (q.Valida) {
                EXPECT_GE(q.Primero, 0) << c.que;
                EXPECT_LE(q.Primero + q.N, static_cast<std::int64_t>(c.puntos)) << c.que;
            }
        }
        EXPECT_EQ(partes, c.esperadas) << c.que;
    }
}

// A 220-byte layer whose one polygon claims 60 000 000 points.
TEST(LectorSHP, PoligonoDe60MillonesDePuntosEnPocosBytes) {
    // Headers are 100 bytes; the index holds one 8-byte entry and the shapes file one record.
    std::string shp(220, '\0'), shx(108, '\0');
    for (std::string* b : {&shp, &shx}) {
        PonBE(*b, 0, 9994);
        // File lengths are stored in 16-bit words: 110 and 54.
        PonBE(*b, 24, static_cast<std::uint32_t>(b->size() / 2));
        PonLE(*b, 28, 1000);
        PonLE(*b, 32, 5);
    }
    // The entry: offset 50 words, byte 100; content length 56 words, 112 bytes.
    PonBE(shx, 100, 50);
    PonBE(shx, 104, 56);
    PonBE(shp, 100, 1);
    PonBE(shp, 104, 56);
    // Type 5 at 8 bytes into the record; the part count at 144 and the point count at 148 are 44
    // and 48 past the record's start.
    PonLE(shp, 108, 5);
    PonLE(shp, 144, 1);
    // 112 content bytes hold the type, box, both counts, one part start and 64 bytes more: room
    // for 4 points of 16, not 60 000 000.
    PonLE(shp, 148, 60000000);
    ArchivosDePrueba a;
    Pon(*a, {shp, shx});
    LectorSHP l;
    std::string informe;
    ASSERT_TRUE(l.OpenSHPCat("/d/capa.shp", informe)) << informe;
    RegistroSHP r;
    std::int32_t tipo = 0;
    EXPECT_FALSE(l.LeerRegistroSHP(1, r, tipo));
    EXPECT_EQ(tipo, 5);
    // No point storage was sized from the claim.
    EXPECT_TRUE(r.Puntos.empty());
    // Made to fit, it reads.
    PonLE(shp, 148, 4);
    // Rewriting the file and opening it again makes the reader see the new bytes.
    a->Archivo("/d/capa.shp", shp);
    ASSERT_TRUE(l.OpenSHPCat("/d/capa.shp", informe));
    EXPECT_TRUE(l.LeerRegistroSHP(1, r, tipo));
    EXPECT_EQ(r.NumPuntos, 4);
}

TEST(LectorSHP, SegundaAperturaYCierre) {
    ArchivosDePrueba a;
    Pon(*a, CapaFixture("parcelas"), "/d/parcelas");
    Pon(*a, CapaFixture("ejes"), "/d/ejes");
    Capa mala = CapaFixture("ejes");
    // Version 1 in place of 1000, refused after the file is opened.
    PonLE(mala.shp, 28, 1);
    Pon(*a, mala, "/d/mala");
    LectorSHP l;
    std::string informe;
    RegistroSHP r;
    std::int32_t tipo = 0;
    // Before any open there are no records, and reads fail.
    EXPECT_EQ(l.NumRegistrosSHP(), 0);
    EXPECT_FALSE(l.LeerRegistroSHP(1, r, tipo));
    ASSERT_TRUE(l.OpenSHPCat("/d/parcelas.shp", informe));
    // Failing before any file is opened leaves the open one open.
    EXPECT_FALSE(l.OpenSHPCat("/d/nada.shp", informe));
    EXPECT_FALSE(l.OpenSHPCat("/d/parcelas.dbf", informe));
    EXPECT_EQ(l.NumRegistrosSHP(), 3);
    EXPECT_TRUE(l.LeerRegistroSHP(3, r, tipo));
    // A second one replaces it.
    ASSERT_TRUE(l.OpenSHPCat("/d/ejes.shp", informe));
    EXPECT_EQ(l.NumRegistrosSHP(), 2);
    // ejes has 2 records, so 3 is out of range.
    EXPECT_FALSE(l.LeerRegistroSHP(3, r, tipo));
    // Failing after opening closes everything.
    EXPECT_FALSE(l.OpenSHPCat("/d/mala.shp", informe));
    EXPECT_EQ(l.NumRegistrosSHP(), 0);
    ASSERT_TRUE(l.OpenSHPCat("/d/ejes.shp", informe));
    EXPECT_EQ(l.CloseSHPCat(), "");
    // A second close finds nothing open.
    EXPECT_EQ(l.CloseSHPCat(), "Error: No inicializado.");
    EXPECT_EQ(l.NumRegistrosSHP(), 0);
    EXPECT_FALSE(l.LeerRegistroSHP(1, r, tipo));
}

// On the real file system: the index found whatever the case of its name, a
// pipe named like a layer refused without blocking, a folder named like one.
TEST(LectorSHP, EnDisco) {
    CarpetaPrueba d;
    SistemaDePrueba s;
    const Capa c = CapaFixture("parcelas");
    const auto escribe = [](const std::string& ruta, const std::string& bytes) {
        std::ofstream(ruta, std::ios::binary) << bytes;
    };
    // Upper-case names for a layer and its index, and a lower-case layer with a mixed-case index.
    escribe(d / "MAPA.SHP", c.shp);
    escribe(d / "MAPA.SHX", c.shx);
    escribe(d / "capa.shp", c.shp);
    escribe(d / "capa.Shx", c.shx);
    LectorSHP l;
    std::string informe;
    ASSERT_TRUE(l.OpenSHPCat(d / "MAPA.SHP", informe)) << informe;
    // The index path reported is the file found on disk.
    EXPECT_NE(informe.find("Archivo SHX: " + (d / "MAPA.SHX") + "\r\n"), std::string::npos) << informe;
    ASSERT_TRUE(l.OpenSHPCat(d / "capa.shp", informe)) << informe;
    EXPECT_NE(informe.find("Archivo SHX: " + (d / "capa.Shx") + "\r\n"), std::string::npos) << informe;
    // ResuelveSinMayusculas gives the existing file whose name matches ignoring case, and the path
    // unchanged when none does.
    EXPECT_EQ(ResuelveSinMayusculas(d / "CAPA.SHP"), d / "capa.shp");
    EXPECT_EQ(ResuelveSinMayusculas(d / "nada.shx"), d / "nada.shx");

    ASSERT_EQ(mkfifo((d / "tubo.shp").c_str(), 0600), 0);
    escribe(d / "tubo.shx", c.shx);
    EXPECT_FALSE(l.OpenSHPCat(d / "tubo.shp", informe));
    // The report is only the error.
    EXPECT_EQ(informe, "Error: SHP no es archivo.");
    ASSERT_EQ(mkdir((d / "X.shp").c_str(), 0700), 0);
    EXPECT_FALSE(l.OpenSHPCat(d / "X.shp", informe));
    // A folder is reported as missing, as in memory.
    EXPECT_EQ(informe, "Error: No existe " + (d / "X.shp"));
    // The layer opened before is still open.
    EXPECT_EQ(l.NumRegistrosSHP(), 3);
}

TEST(LectorSHP, BigEndianLongYNombres) {
    // Bytes are most significant first: 0x00 0x00 0x27 0x0A is 9994, and 0x7F 0xFF 0xFF 0xFF is
    // the largest int32.
    const std::uint8_t a[4] = {0, 0, 0x27, 0x0A}, b[4] = {0x7F, 0xFF, 0xFF, 0xFF}, c[4] = {0x80, 0, 0, 0};
    EXPECT_EQ(BigEndianLong(a), 9994);
    EXPECT_EQ(BigEndianLong(b), 2147483647);
    // 0x80000000 is past the largest int32, and instead of returning a value it raises
    // ErrorSistema with the overflow number.
    try {
        BigEndianLong(c);
        ADD_FAILURE() << "sin desbordamiento";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), NumeroDesbordamiento);
    }
    // Codes without a name, such as 2, -1 and 32, give ¿?.
    const std::pair<int, const char*> nombres[] = {{0, "Null"},        {1, "Point"},        {3, "PolyLine"},
                                                   {5, "Polygon"},     {8, "MultiPoint"},   {11, "PointZ"},
                                                   {13, "PolyLineZ"},  {15, "PolygonZ"},    {18, "MultiPointZ"},
                                                   {21, "PointM"},     {23, "PolyLineM"},   {25, "PolygonM"},
                                                   {28, "MultiPointM"}, {31, "MultiPatch"}, {2, "¿?"},
                                                   {-1, "¿?"},         {32, "¿?"}};
    for (const auto& [n, nombre] : nombres) EXPECT_EQ(NombreTipoSHP(n), nombre) << n;
}
