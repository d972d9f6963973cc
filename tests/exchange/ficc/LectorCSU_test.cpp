// The CSU reference file: its type-22 lines decoded with their warnings, the
// load's bounds and summary, and the look-ups' first matches and misses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "exchange/ficc/LectorCSU.h"
#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

namespace {

// A type-22 line from its fields (reference of 14 characters, street code
// of 10, house number of 4, duplicate mark of 1).
std::string Linea22(const std::string& ref, const std::string& via, const std::string& policia, const std::string& dup) {
    // Pads or cuts each field to its width, giving a 31-character line: type at columns 1-2,
    // reference 3-16, street 17-26, house number 27-30 and mark 31.
    auto ancho = [](std::string t, std::size_t n) {
        t.resize(n, ' ');
        return t;
    };
    return "22" + ancho(ref, 14) + ancho(via, 10) + ancho(policia, 4) + ancho(dup, 1);
}

// Keeps the lines the reader writes when a look-up misses.
struct Informe : InformeFICC {
    std::vector<std::string> lineas;
    void EscribirInforme(const std::string& l) override { lineas.push_back(l); }
};

TEST(LectorCSU, DecodificaUnaLinea) {
    struct Caso {
        const char* que;
        std::string linea;
        bool es22;
        std::int32_t manzana, via;
        std::int16_t parcela, policia;
        const char* plano;
        const char* avisos;
    };
    const std::vector<Caso> casos = {
        {"completa", Linea22("1234501VK4712N", "321", "45", "B"), true, 12345, 321, 1, 45, "VK4712N   ", ""},
        {"otro tipo", "91" + std::string(40, '1'), false, 0, 0, 0, 0, "", ""},
        {"solo 16 columnas", "2212345A0VK4712N", true, 12345, 0, 100, 0, "VK4712N   ",
         "Vía 0 en reg. n. 3 no válida. (Carga valor=0).\r\n"},
        {"manzana y parcela no validas", Linea22("00000Z VK4712N", "99999", "9999", ""), true, -1, 99999, -2, 9999,
         "VK4712N   ", ""},
        {"plano corto y fuera de rango", Linea22("00001Z9VK47   ", "100000", "-1", "X"), true, 1, 0, 329, 0, "          ",
         "RefCat:00001Z9VK47    Plano:VK47 en reg. n. 3 Plano no válido. (Carga 7 espacios).\r\n"
         "Vía 100000 en reg. n. 3 no válida. (Carga valor=0).\r\n"
         "N. Policía -1 en reg. n. 3 no válido. (Carga valor=0).\r\n"},
        {"numeros enormes", Linea22("12345A0VK4712N", "1e999", "12,6", ""), true, 12345, 0, 100, 13, "VK4712N   ",
         "Vía 0 en reg. n. 3 no válida. (Carga valor=0).\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        RegCSU r;
        std::string avisos;
        // The 3 passed is the record number the warnings quote as "reg. n. 3". A line not of type
        // 22 returns false, and its fields are not checked.
        ASSERT_EQ(LectorCSU::DecodificaLinea(c.linea, 3, r, avisos), c.es22);
        if (!c.es22) continue;
        EXPECT_EQ(r.Manzana, c.manzana);
        EXPECT_EQ(r.Via, c.via);
        EXPECT_EQ(r.Parcela, c.parcela);
        EXPECT_EQ(r.Policia, c.policia);
        EXPECT_EQ(r.Plano, c.plano);
        // Whatever the line's length, the reference comes back 14 characters long.
        EXPECT_EQ(r.RefCat.size(), 14u);
        EXPECT_EQ(avisos, c.avisos);
    }
}

// Installs the in-memory files for the test's lifetime and uninstalls them on destruction.
struct Archivo {
    ArchivosMemoria fs;
    Archivo() { InstalaArchivos(&fs); }
    ~Archivo() { InstalaArchivos(nullptr); }
};

TEST(LectorCSU, CargaYResumen) {
    Archivo a;
    // Records are numbered by every line: the empty line is 2 and the type-91 line is 3, so the
    // short reference's warnings say record 4. The line starting with a tab stops reading, which
    // leaves the last valid line unloaded.
    const std::string cuerpo = Linea22("1234501VK4712N", "321", "45", "B") + "\r\n\r\n" +
                               "91 otra cosa" + "\r\n" + Linea22("1234502VK47", "", "", "") + "\r\n" +
                               Linea22("1234501VK4712M", "322", "46", "") + "\r\n" + "\t22 tras el tabulador\r\n" +
                               Linea22("1234503VK4712N", "1", "1", "") + "\r\n";
    a.fs.Archivo("/d/c.csu", cuerpo);
    LectorCSU l;
    const ResultadoCargaCSU r = l.CargarCSU("/d/c.csu");
    EXPECT_TRUE(r.Leido);
    EXPECT_TRUE(r.Error.empty());
    ASSERT_EQ(l.NumRegCSU(), 3) << "the tab ends the load";
    EXPECT_EQ(r.Resumen, "Cargados 3 registros del archivo /d/c.csu\r\n\r\n"
                         "RefCat:1234502VK47    Plano:VK47 en reg. n. 4 Plano no válido. (Carga 7 espacios).\r\n"
                         "Vía 0 en reg. n. 4 no válida. (Carga valor=0).\r\n\r\n");

    // Too short, missing, a folder: nothing loaded, no summary.
    a.fs.Archivo("/d/corto.csu", std::string(93, '2'));
    // 93 bytes are refused, and that failed load empties the three records loaded before. A
    // 31-character line plus 63 blanks, 94 bytes, loads.
    a.fs.Archivo("/d/justo.csu", Linea22("1234501VK4712N", "1", "1", "") + std::string(63, ' '));
    EXPECT_FALSE(l.CargarCSU("/d/corto.csu").Leido);
    EXPECT_EQ(l.NumRegCSU(), 0);
    EXPECT_FALSE(l.CargarCSU("/d/no.csu").Leido);
    EXPECT_TRUE(l.CargarCSU("/d/justo.csu").Leido);
    EXPECT_EQ(l.NumRegCSU(), 1) << "94 bytes without a line end is one record";
}

TEST(LectorCSU, AvisosCortadosA1800) {
    Archivo a;
    std::string cuerpo;
    for (int i = 0; i < 200; ++i) cuerpo += Linea22("1234501VK4712N", "0", "1", "") + "\n";
    a.fs.Archivo("/d/c.csu", cuerpo);
    LectorCSU l;
    const ResultadoCargaCSU r = l.CargarCSU("/d/c.csu");
    EXPECT_EQ(l.NumRegCSU(), 200);
    const std::string cabeza = "Cargados 200 registros del archivo /d/c.csu\r\n\r\n";
    ASSERT_EQ(r.Resumen.rfind(cabeza, 0), 0u);
    // Each of the 200 lines warns of street 0, and the warnings are cut so the summary measures
    // the heading plus 1800 plus 2 characters as LongitudCaracteres counts them.
    EXPECT_EQ(LongitudCaracteres(r.Resumen), cabeza.size() + 1800 + 2);
}

TEST(LectorCSU, UnaLineaEnormeYBinario) {
    // A line of many megabytes costs a bounded read; bytes of every value
    // load what they load and never crash.
    Archivo a;
    // 31 characters of record followed by 8 MiB of '7' with no line end load as one record.
    std::string enorme = Linea22("1234501VK4712N", "5", "5", "") + std::string(8 << 20, '7');
    a.fs.Archivo("/d/e.csu", enorme);
    LectorCSU l;
    l.CargarCSU("/d/e.csu");
    EXPECT_EQ(l.NumRegCSU(), 1);
    std::string binario;
    // Since 37 is odd, 256 steps of i*37+22 modulo 256 run through every byte value, repeated 16
    // times over 4096 bytes. The leading "22" makes the first line type 22.
    for (int i = 0; i < 4096; ++i) binario += static_cast<char>((i * 37 + 22) & 0xFF);
    a.fs.Archivo("/d/b.csu", "22" + binario);
    EXPECT_TRUE(l.CargarCSU("/d/b.csu").Leido);
}

TEST(LectorCSU, Busquedas) {
    Archivo a;
    // The first record has no sheet, and the second shares its block 12345 and parcel 01. The
    // fourth has block 12346 with blank parcel columns, and the fifth has a lowercase reference.
    // The 40 trailing blanks are not counted among the five records.
    a.fs.Archivo("/d/c.csu", Linea22("1234501       ", "10", "1", "") + "\r\n" +   // no sheet
                                 Linea22("1234501VK4712N", "20", "2", "A") + "\r\n" +  // second of the same key
                                 Linea22("1234502VK4712P", "30", "3", "") + "\r\n" +
                                 Linea22("12346  VK4712Q", "40", "4", "") + "\r\n" +
                                 Linea22("1234503vk4712r", "50", "5", "") + "\r\n" + std::string(40, ' '));
    LectorCSU l;
    Informe inf;
    l.Informe(&inf);
    l.CargarCSU("/d/c.csu");
    ASSERT_EQ(l.NumRegCSU(), 5);

    cldGElto e;
    e.Tipo(303);
    e.Centroide(1140);
    e.Manzana(12345);
    e.Parcela(1);
    l.BuscarViaCSU(e);
    // Street and house number come from the first record of block 12345 and parcel 1, not from the
    // second record's 20 and 2.
    EXPECT_EQ(e.Via(), 10) << "the first record of the key";
    EXPECT_EQ(e.Policia(), 1);
    l.BuscarPlanoCSU(e);
    EXPECT_EQ(e.Plano(), "VK4712N") << "the first record with a sheet";

    cldGElto b;
    b.Tipo(303);
    b.Centroide(1150);
    b.Manzana(12346);
    // b sets no parcel and is found by block 12346 alone; its miss message below quotes only the
    // block.
    l.BuscarPlanoCSU(b);
    EXPECT_EQ(b.Plano(), "VK4712Q");

    // Misses: the street miss is the sheet look-up's when that one runs.
    e.Manzana(9);
    e.Parcela(9);
    // With CargaPlanoCSU set, only the sheet look-up logs the miss and the street look-up stays
    // silent. Once cleared, the street look-up logs its own miss, which gives the two equal lines.
    l.CargaPlanoCSU = true;
    l.BuscarPlanoCSU(e);
    l.BuscarViaCSU(e);
    l.CargaPlanoCSU = false;
    l.BuscarViaCSU(e);
    b.Manzana(9);
    l.BuscarPlanoCSU(b);
    EXPECT_EQ(inf.lineas, (std::vector<std::string>{"ERR: No se encontró Mz:9 Pr:9 en el archivo .csu",
                                                    "ERR: No se encontró Mz:9 Pr:9 en el archivo .csu",
                                                    "ERR: No se encontró Mz:9 en el archivo .csu"}));

    // By reference, case-sensitive.
    inf.lineas.clear();
    cldGElto m;
    m.Tipo(303);
    m.Centroide(1540);
    m.Estilo(22);
    m.RefCat("1234502VK4712P");
    l.BuscarRefCatCSU(m);
    EXPECT_EQ(m.Via(), 30);
    // The stored reference is lowercase, so the uppercase one misses: matching does not fold case.
    m.RefCat("1234503VK4712R");
    l.BuscarRefCatCSU(m);
    EXPECT_EQ(inf.lineas, (std::vector<std::string>{"ERR: No se encontró RefCat: 1234503VK4712R en el archivo .csu"}));
}

}  // namespace
