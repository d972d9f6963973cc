// The dBase reader: its report, field look-ups, every check of the load and
// tables that lie about their size.
#include "exchange/shp/LectorDBF.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/exchange/shp/CapasPrueba.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

namespace {

// One field of a table `Tabla` builds: the descriptor gets its name, type letter, length and
// decimals, and its length is added to every record's.
struct CampoTabla {
    std::string nombre;  // bytes as stored, NUL-padded to 11
    // Type letter written at byte 11 of the descriptor; the report names each known letter and
    // shows a lowercase 'c' as ¿?, with class 0.
    char tipo;
    // Written as one byte at offset 16, and summed into the record length stored in the header.
    int longitud;
    // One byte at offset 17; the reports shown print it only for numeric and float fields.
    int decimales = 0;
};

// A table written from the format's layout: header, descriptors, 0x0D, the
// header length padded with `relleno` bytes, the records and 0x1A. The
// header length stored is the real one unless `cabecera` says another.
std::string Tabla(const std::vector<CampoTabla>& campos, const std::vector<std::string>& registros,
                  int relleno = 0, int cabecera = -1) {
    // Starts at 1 for the flag byte that leads each record, so a record passed in must hold that
    // byte and then every field: two 2-byte fields give a length of 5.
    int longitud = 1;
    for (const auto& c : campos) longitud += c.longitud;
    // A 32-byte header, 32 bytes per descriptor, one terminator byte and the padding: two fields
    // with no padding give 97.
    const int real = 32 * static_cast<int>(campos.size()) + 33 + relleno;
    std::string b(32, '\0');
    // Byte 0 is the version the load checks; 3 loads, while 0x30 and 0xF5 are refused.
    b[0] = 3;
    b[1] = 126;
    b[2] = 12;
    b[3] = 5;
    // Record count, four bytes from offset 4, taken from the records passed in.
    PonLE(b, 4, static_cast<std::uint32_t>(registros.size()));
    // Header length, two bytes from offset 8; a `cabecera` of 0 or more replaces the real length
    // so a test can make it lie.
    PonLE(b, 8, static_cast<std::uint32_t>(cabecera < 0 ? real : cabecera), 2);
    // Record length, two bytes from offset 10.
    PonLE(b, 10, static_cast<std::uint32_t>(longitud), 2);
    for (const auto& c : campos) {
        std::string d(32, '\0');
        // The name bytes go at the descriptor's start; the rest of the name area stays NUL.
        d.replace(0, c.nombre.size(), c.nombre);
        d[11] = c.tipo;
        d[16] = static_cast<char>(c.longitud);
        d[17] = static_cast<char>(c.decimales);
        b += d;
    }
    // The terminator after the descriptors; the load checks it and reports the byte it finds there
    // instead.
    b += '\x0D';
    // Padding lies after the terminator and counts in the real header length.
    b += std::string(static_cast<std::size_t>(relleno), '\0');
    // Records are written as given, with no check of their length against the fields.
    for (const auto& r : registros) b += r;
    // End-of-file mark; any other last byte gives only a warning and the table still loads.
    b += '\x1A';
    return b;
}

}  // namespace

TEST(LectorDBF, InformeDeLaCarga) {
    ArchivosDePrueba a;
    SistemaDePrueba s;
    a->Archivo("/d/parcelas.dbf", BytesFixture("parcelas.dbf"));
    LectorDBF l;
    std::string informe;
    ASSERT_TRUE(l.OpenDBFCat("/d/parcelas.dbf", informe)) << informe;
    // Header length 193 is 32 × 5 + 33, record length 60 is 1 + 14 + 5 + 12 + 20 + 8, and 193 + 3
    // × 60 + 1 gives the 374 bytes.
    EXPECT_EQ(informe,
              "Archivo DBF: /d/parcelas.dbf\r\n"
              "Tamaño: 374 bytes\r\n\r\n"
              "DD/MM/AA:   13/12/126\r\n"
              "Inicio:     193\r\n"
              "Long.Reg.:  60\r\n"
              "Num.Regs.:  3\r\n\r\n"
              "Num.Campos: 5\r\n\r\n"
              " CAMPO  NOMBRE           TIPO  LONG DEC\r\n\r\n"
              "     1  REFCAT       CARACTER    14\r\n"
              "     2  MAPA         NUMERICO     5   0\r\n"
              "     3  AREA         NUMERICO    12   3\r\n"
              "     4  NOMBRE       CARACTER    20\r\n"
              "     5  FECHA           FECHA     8\r\n");
    std::int32_t longitud = 0;
    // The count comes back as the result, and the record length through the argument.
    EXPECT_EQ(l.NumRegistrosDBF(longitud), 3);
    EXPECT_EQ(longitud, 60);
}

TEST(LectorDBF, CamposPorNombreEnCualquierCaso) {
    ArchivosDePrueba a;
    a->Archivo("/d/parcelas.dbf", BytesFixture("parcelas.dbf"));
    LectorDBF l;
    std::string informe;
    ASSERT_TRUE(l.OpenDBFCat("/d/parcelas.dbf", informe));
    // One look-up by record and name, with the text, length and class it must give.
    struct Caso {
        int registro;
        const char* nombre;
        std::string texto;
        std::int32_t longitud;
        std::int16_t clase;
    };
    // Records count from 1, and a miss of any kind gives an empty text with length and class 0.
    // Class 22 is a character field, 11 a numeric one, 0 the date.
    const Caso casos[] = {
        // Stored as "refcat" and NULs.
        {1, "REFCAT", "1234501VK4713S", 14, 22},
        {1, "refcat ", "1234501VK4713S", 14, 22},
        {1, " RefCat", "1234501VK4713S", 14, 22},
        // Numbers keep their leading blanks; texts their trailing ones.
        {1, "mapa", "   42", 5, 11},
        {2, "AREA", "     800.125", 12, 11},
        {1, "Nombre", "Peñón Ávila         ", 20, 22},
        {2, "NOMBRE", "Camino «viejo»      ", 20, 22},
        {1, "FECHA", "20200102", 8, 0},
        // An empty number as GDAL writes it.
        {3, "MAPA", "*****", 5, 11},
        // No such record or field.
        {0, "MAPA", "", 0, 0},
        {4, "MAPA", "", 0, 0},
        {1, "MAPAS", "", 0, 0},
        {1, "", "", 0, 0},
    };
    for (const Caso& c : casos) {
        // Both outputs start at -1, so each case proves the look-up writes them, misses included.
        std::int32_t longitud = -1;
        std::int16_t clase = -1;
        EXPECT_EQ(l.CampoDBF(c.registro, c.nombre, longitud, clase), c.texto) << c.registro << " " << c.nombre;
        EXPECT_EQ(longitud, c.longitud) << c.nombre;
        EXPECT_EQ(clase, c.clase) << c.nombre;
    }
    std::int32_t n = 0;
    std::vector<DescriptorCampoDBF> campos;
    // The descriptors come back with the names as the report prints them and a class for each
    // type.
    l.CamposDBF(n, campos);
    ASSERT_EQ(n, 5);
    ASSERT_EQ(campos.size(), 5u);
    EXPECT_EQ(campos[0].Nombre, "REFCAT");
    EXPECT_EQ(campos[2].Tipo, ClaseNumericoDBF);
    EXPECT_EQ(campos[3].Longitud, 20);
    // The date field has no class of its own.
    EXPECT_EQ(campos[4].Tipo, ClaseOtraDBF);
}

// Names: codes below the blank dropped, capitals (accented letters too),
// blanks trimmed; the first of a repeated name wins; a field past the end of
// the record gives what is there; every type word.
// A field asked by its index reads as asked by its name, record by record.
TEST(LectorDBF, CamposPorIndice) {
    ArchivosDePrueba a;
    a->Archivo("/d/parcelas.dbf", BytesFixture("parcelas.dbf"));
    LectorDBF l;
    std::string informe;
    ASSERT_TRUE(l.OpenDBFCat("/d/parcelas.dbf", informe));
    std::int32_t n = 0, longitud = 0;
    std::int16_t tipo = 0;
    std::vector<DescriptorCampoDBF> campos;
    l.CamposDBF(n, campos);
    ASSERT_GT(n, 0);
    // Runs from record 0 to count + 1, so the misses at both ends must also agree between the two
    // look-ups.
    for (std::int32_t r = 0; r <= l.NumRegistrosDBF(longitud) + 1; ++r)
        for (const DescriptorCampoDBF& c : campos) {
            // Padding the name with blanks shows that look-up by index trims the way look-up by
            // name does.
            const std::int32_t i = l.IndiceCampoDBF(" " + c.Nombre + " ");
            ASSERT_GE(i, 0) << c.Nombre;
            EXPECT_EQ(l.CampoDBF(r, i), l.CampoDBF(r, c.Nombre, longitud, tipo)) << r << " " << c.Nombre;
        }
    EXPECT_EQ(l.IndiceCampoDBF("NOEXISTE"), -1);
    // Index -1, and the field count, one past the last, both give an empty text.
    EXPECT_EQ(l.CampoDBF(1, -1), "");
    EXPECT_EQ(l.CampoDBF(1, n), "");
}

TEST(LectorDBF, NombresTiposYCortes) {
    ArchivosDePrueba a;
    // The first name is stored with blanks, a 0x01 byte and a non-ASCII letter; two fields repeat
    // the name N; 'c' is a type letter in lowercase. Record 1 is flagged with a blank and record 2
    // with '*', and after the flag each holds 3 + 4 + 2 + 1 + 1 + 1 = 12 bytes.
    a->Archivo("/d/t.dbf", Tabla({{std::string(" c\x01\xf3" "d "), 'C', 3},
                                   {"N", 'N', 4, 2},
                                   {"N", 'F', 2, 1},
                                   {"L", 'L', 1},
                                   {"M", 'M', 1},
                                   {"X", 'c', 1}},
                                  {" abc12.5x T9z", "*d\xe9  1.0yyF8w"}));
    LectorDBF l;
    std::string informe;
    ASSERT_TRUE(l.OpenDBFCat("/d/t.dbf", informe)) << informe;
    // The first name is reported as CÓD, and the two N fields each appear under their own type.
    EXPECT_NE(informe.find("     1  CÓD          CARACTER     3\r\n"
                           "     2  N            NUMERICO     4   2\r\n"
                           "     3  N            FLOTANTE     2   1\r\n"
                           "     4  L              LOGICO     1\r\n"
                           "     5  M                MEMO     1\r\n"
                           "     6  X                  ¿?     1\r\n"),
              std::string::npos)
        << informe;
    std::int32_t longitud = 0;
    std::int16_t clase = 0;
    // Look-up by "cód" finds the name the report prints as CÓD.
    EXPECT_EQ(l.CampoDBF(1, "cód", longitud, clase), "abc");
    // A character field keeps its trailing blank.
    EXPECT_EQ(l.CampoDBF(2, "CÓD", longitud, clase), "dé ");
    // Both fields are named N; the first, four bytes long, answers.
    EXPECT_EQ(l.CampoDBF(1, "n", longitud, clase), "12.5");
    // Type 'c' reads its byte like any other field, with class 0.
    EXPECT_EQ(l.CampoDBF(1, "x", longitud, clase), "z");
    EXPECT_EQ(clase, 0);
    // The deletion flag is readable; a deleted record answers like any other.
    EXPECT_FALSE(l.RegistroBorradoDBF(1));
    EXPECT_TRUE(l.RegistroBorradoDBF(2));
    // Record 3 is past the count of 2 and reads as not deleted.
    EXPECT_FALSE(l.RegistroBorradoDBF(3));
    EXPECT_EQ(l.CampoDBF(2, "L", longitud, clase), "F");

    // A field that runs past the record's length gives the bytes there are.
    std::string corta = Tabla({{"A", 'C', 2}, {"B", 'C', 5}}, {" ab12345"});
    // The stored record length is cut to 5, so a record holds the flag, A's two bytes and only two
    // of B's five.
    PonLE(corta, 10, 5, 2);
    a->Archivo("/d/corta.dbf", corta);
    ASSERT_TRUE(l.OpenDBFCat("/d/corta.dbf", informe)) << informe;
    // B starts at byte 3 of the 5-byte record and gets "12"; the length given is still the
    // descriptor's 5.
    EXPECT_EQ(l.CampoDBF(1, "B", longitud, clase), "12");
    EXPECT_EQ(longitud, 5);
}

// The number of fields is the header length less 33 over 32, halves to the
// even number.
TEST(LectorDBF, CamposPorLaLongitudDeCabecera) {
    struct Caso {
        int campos;   // descriptors written
        int relleno;  // bytes between 0x0D and the records
        // The header length stored in place of the real one.
        int cabecera;
    };
    // 97 less 33 is 64, 2 fields; 113 gives 80 / 32 = 2.5, halved to 2; 145 gives 3.5, halved to
    // 4; 137 gives 3.25, so 3. The first, second and fourth are the real header lengths, while 145
    // is 16 short of the real 161.
    for (const Caso& c : {Caso{2, 0, 32 * 2 + 33}, Caso{2, 16, 32 * 2 + 49}, Caso{4, 0, 32 * 3 + 49},
                          Caso{3, 8, 32 * 3 + 33 + 8}}) {
        std::vector<CampoTabla> campos;
        // Each record starts with its blank flag byte.
        std::string registro = " ";
        for (int i = 0; i < c.campos; ++i) {
            campos.push_back({std::string(1, static_cast<char>('A' + i)), 'C', 2});
            registro += std::string(2, static_cast<char>('a' + i));
        }
        ArchivosDePrueba a;
        a->Archivo("/d/t.dbf", Tabla(campos, {registro}, c.relleno, c.cabecera));
        LectorDBF l;
        std::string informe;
        ASSERT_TRUE(l.OpenDBFCat("/d/t.dbf", informe)) << c.cabecera << "\n" << informe;
        EXPECT_NE(informe.find("Num.Campos: " + std::to_string(c.campos) + "\r\n"), std::string::npos) << informe;
        std::int32_t longitud = 0;
        std::int16_t clase = 0;
        const std::string ultimo(1, static_cast<char>('A' + c.campos - 1));
        // Reading the last field's own letters shows that the count of fields is right and that
        // the last field is found in the record.
        EXPECT_EQ(l.CampoDBF(1, ultimo, longitud, clase), std::string(2, static_cast<char>('a' + c.campos - 1)))
            << c.cabecera;
    }
}

TEST(LectorDBF, ErroresYAvisosDeLaCarga) {
    struct Caso {
        const char* que;
        std::function<void(ArchivosMemoria&, std::string&)> prepara;
        std::string ruta;
        bool carga;
        std::string fin;  // how the report ends
        // Records the reader holds afterwards.
        std::int32_t registros = 0;
    };
    // Each case edits a copy of the fixture's bytes or the file system. 0x9000 read as a signed
    // 16-bit length is -28672; 48 gives (48 - 33) / 32, under 1, so no fields; 0xFFFFFFFF records
    // read as -1; byte 192 = 32 × 6 follows the five descriptors, and 'x' reports as 120, 'Z' as
    // 90; cutting 31 bytes drops the end mark and 30 of record 3's 60 bytes.
    const std::vector<Caso> casos = {
        {"no existe", [](ArchivosMemoria&, std::string&) {}, "/d/otra.dbf", false, "Error: No existe /d/otra.dbf"},
        {"carpeta", [](ArchivosMemoria& a, std::string&) { a.Carpeta("/d/c.dbf"); }, "/d/c.dbf", false,
         "Error: No existe /d/c.dbf"},
        {"tubería", [](ArchivosMemoria& a, std::string&) { a.Tuberia("/d/p.dbf"); }, "/d/p.dbf", false,
         "Error: No es archivo."},
        {"versión 0x30", [](ArchivosMemoria&, std::string& b) { b[0] = 0x30; }, "/d/t.dbf", false,
         "Error: Versión 0 incorrecta."},
        {"versión 0xF5", [](ArchivosMemoria&, std::string& b) { b[0] = static_cast<char>(0xF5); }, "/d/t.dbf",
         false, "Error: Versión 1 incorrecta."},
        {"archivo vacío", [](ArchivosMemoria&, std::string& b) { b.clear(); }, "/d/t.dbf", false,
         "Error: Versión 0 incorrecta."},
        {"sin campos", [](ArchivosMemoria&, std::string& b) { PonLE(b, 8, 48, 2); }, "/d/t.dbf", false,
         "Num.Regs.:  3\r\n\r\nError: No hay campos."},
        {"cabecera sobre 32 767", [](ArchivosMemoria&, std::string& b) { PonLE(b, 8, 0x9000, 2); }, "/d/t.dbf",
         false, "Inicio:     -28672\r\nLong.Reg.:  60\r\nNum.Regs.:  3\r\n\r\nError: No hay campos."},
        {"cabecera de 32 768", [](ArchivosMemoria&, std::string& b) { PonLE(b, 8, 0x8000, 2); }, "/d/t.dbf", false,
         "Num.Regs.:  3\r\n\r\n\r\nError 6: Desbordamiento (OpenDBFCat).\r\n"},
        {"registro de 1 byte", [](ArchivosMemoria&, std::string& b) { PonLE(b, 10, 1, 2); }, "/d/t.dbf", false,
         "Error: Longitud de registro: 1"},
        {"registro sobre 32 767", [](ArchivosMemoria&, std::string& b) { PonLE(b, 10, 0x8000, 2); }, "/d/t.dbf",
         false, "Error: Longitud de registro: -32768"},
        {"registros negativos", [](ArchivosMemoria&, std::string& b) { PonLE(b, 4, 0xFFFFFFFFu); }, "/d/t.dbf",
         false, "Error: Número de registros: -1"},
        {"marca de fin de campos", [](ArchivosMemoria&, std::string& b) { b[32 * 6] = 'x'; }, "/d/t.dbf", false,
         "Num.Campos: 5\r\n\r\nError: Marca fin de campos 120 incorrecta."},
        {"sin marca de fin de fichero", [](ArchivosMemoria&, std::string& b) { b.pop_back(); }, "/d/t.dbf", true,
         "\r\nAtención: Marca fin de fichero 0 incorrecta.\r\n", 3},
        {"marca de fin de fichero errada", [](ArchivosMemoria&, std::string& b) { b.back() = 'Z'; }, "/d/t.dbf",
         true, "     5  FECHA           FECHA     8\r\n\r\nAtención: Marca fin de fichero 90 incorrecta.\r\n", 3},
        {"más corto que su cabecera",
         [](ArchivosMemoria&, std::string& b) { b.resize(b.size() - 1 - 30); }, "/d/t.dbf", true,
         "\r\nAtención: El archivo sólo contiene 2 de 3 registros.\r\n"
         "\r\nAtención: Marca fin de fichero 32 incorrecta.\r\n",
         2},
        {"352 millones de registros en 99 bytes",
         [](ArchivosMemoria&, std::string& b) {
             // Claims 352 000 000 records; a header of 65 leaves room for one descriptor, with its
             // terminator at byte 64.
             PonLE(b, 4, 352000000);
             PonLE(b, 8, 65, 2);
             b[64] = 13;
             // 99 bytes leave 34 after the header, under one 60-byte record, so no record is kept.
             b.resize(99);
         },
         "/d/t.dbf", true,
         "Atención: El archivo sólo contiene 0 de 352000000 registros.\r\n"
         "\r\nAtención: Marca fin de fichero 65 incorrecta.\r\n",
         0},
        {"descriptores más allá del final", [](ArchivosMemoria&, std::string& b) { b.resize(100); }, "/d/t.dbf",
         false, "Error: Marca fin de campos 0 incorrecta."},
    };
    for (const Caso& caso : casos) {
        ArchivosDePrueba a;
        SistemaDePrueba s;
        std::string bytes = BytesFixture("parcelas.dbf");
        a->Carpeta("/d");
        caso.prepara(*a, bytes);
        // A path prepara filled with a folder or pipe keeps it; otherwise the edited bytes are
        // written.
        if (!a->Hay("/d/t.dbf")) a->Archivo("/d/t.dbf", bytes);
        LectorDBF l;
        std::string informe;
        EXPECT_EQ(l.OpenDBFCat(caso.ruta, informe), caso.carga) << caso.que << "\n" << informe;
        EXPECT_TRUE(TerminaEn(informe, caso.fin)) << caso.que << "\n" << informe;
        std::int32_t longitud = 0;
        // After a failure nothing is held; after a load, the whole records.
        EXPECT_EQ(l.NumRegistrosDBF(longitud), caso.registros) << caso.que;
        // Memory held is never more than the file's bytes.
        EXPECT_LE(static_cast<std::size_t>(l.NumRegistrosDBF(longitud)) * static_cast<std::size_t>(longitud),
                  bytes.size())
            << caso.que;
        // Closing after a load gives an empty text; after a failed load there is nothing to close.
        EXPECT_EQ(l.CloseDBFCat(), caso.carga ? "" : "Error: No inicializado.") << caso.que;
    }
}

TEST(LectorDBF, TablaSinRegistros) {
    ArchivosDePrueba a;
    a->Archivo("/d/vacia.dbf", BytesFixture("vacia.dbf"));
    LectorDBF l;
    std::string informe;
    ASSERT_TRUE(l.OpenDBFCat("/d/vacia.dbf", informe)) << informe;
    EXPECT_NE(informe.find("     5  FECHA           FECHA     8\r\n"), std::string::npos) << informe;
    std::int32_t longitud = 0;
    std::int16_t clase = 0;
    EXPECT_EQ(l.NumRegistrosDBF(longitud), 0);
    // A table with no records answers record 1 as a miss, with length 0.
    EXPECT_EQ(l.CampoDBF(1, "MAPA", longitud, clase), "");
    EXPECT_EQ(longitud, 0);
}

TEST(LectorDBF, SegundaCargaYCierre) {
    ArchivosDePrueba a;
    a->Archivo("/d/parcelas.dbf", BytesFixture("parcelas.dbf"));
    a->Archivo("/d/ejes.dbf", BytesFixture("ejes.dbf"));
    std::string mala = BytesFixture("ejes.dbf");
    mala[0] = 0x30;
    a->Archivo("/d/mala.dbf", mala);
    // A folder with a table's name, to fail before any file is opened.
    a->Carpeta("/d/carpeta.dbf");
    LectorDBF l;
    std::string informe;
    std::int32_t longitud = 0, n = 0;
    std::int16_t clase = 0;
    std::vector<DescriptorCampoDBF> campos;
    // Before any load there are no fields.
    l.CamposDBF(n, campos);
    EXPECT_EQ(n, 0);
    ASSERT_TRUE(l.OpenDBFCat("/d/parcelas.dbf", informe));
    // Failing before the file is opened keeps the loaded table.
    EXPECT_FALSE(l.OpenDBFCat("/d/nada.dbf", informe));
    EXPECT_FALSE(l.OpenDBFCat("/d/carpeta.dbf", informe));
    EXPECT_EQ(l.NumRegistrosDBF(longitud), 3);
    // A second table replaces it.
    ASSERT_TRUE(l.OpenDBFCat("/d/ejes.dbf", informe));
    EXPECT_EQ(l.NumRegistrosDBF(longitud), 2);
    EXPECT_EQ(l.CampoDBF(2, "denomina", longitud, clase), "AVDA. DE LA CONSTITUCIÓN ");
    // The first table's fields are gone with it.
    EXPECT_EQ(l.CampoDBF(1, "REFCAT", longitud, clase), "");
    // Failing after opening discards everything.
    EXPECT_FALSE(l.OpenDBFCat("/d/mala.dbf", informe));
    // The bad version fails after the file was opened, so the held table is dropped, count and
    // length both 0.
    EXPECT_EQ(l.NumRegistrosDBF(longitud), 0);
    EXPECT_EQ(longitud, 0);
    ASSERT_TRUE(l.OpenDBFCat("/d/ejes.dbf", informe));
    EXPECT_EQ(l.CloseDBFCat(), "");
    // A second close finds nothing loaded.
    EXPECT_EQ(l.CloseDBFCat(), "Error: No inicializado.");
    EXPECT_EQ(l.CampoDBF(1, "VIA", longitud, clase), "");
    // After closing, no fields remain.
    l.CamposDBF(n, campos);
    EXPECT_EQ(n, 0);
}

// On the real file system a pipe named like a table is refused at once.
TEST(LectorDBF, TuberiaEnDisco) {
    CarpetaPrueba d;
    ASSERT_EQ(mkfifo((d / "t.dbf").c_str(), 0600), 0);
    LectorDBF l;
    std::string informe;
    EXPECT_FALSE(l.OpenDBFCat(d / "t.dbf", informe));
    // The report holds only the error; none of the header lines are written before the refusal.
    EXPECT_EQ(informe, "Error: No es archivo.");
}
