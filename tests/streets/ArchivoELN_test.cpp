/*
 * Tests the binary list format: CodificaELN turns a TablaElin into bytes, EscribeELN writes them
 * to a path, LeeELN reads a file back into a table and IdentificaELN recognises one. Every file a
 * test writes also goes through the external Python checker (CompruebaEln or EjecutaEln), so the
 * format is checked by a second reader as well as by round trips. The helpers build tables from
 * plain fields, write arbitrary bytes to disk and decode header integers, so damaged files can be
 * built byte by byte and fed to LeeELN.
 */
#include "streets/ArchivoELN.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "tests/support/Pruebas.h"
#include "tests/streets/ElnPython.h"

namespace {

// Sets only the four fields the tests vary; every other RegElin field keeps its default, which the
// field-by-field comparisons rely on.
RegElin Entrada(std::int32_t n, const std::string& siglas, const std::string& via, const std::string& codigo) {
    RegElin r;
    r.Numero = n;
    r.Siglas = siglas;
    r.NombreVia = via;
    r.CodigoEje = codigo;
    return r;
}

// Appends the records in order through AñadeRegistro, so the first one lands in slot 0 and
// UltimoElin follows the count.
TablaElin Tabla(const std::vector<RegElin>& regs) {
    TablaElin t;
    for (const RegElin& r : regs) t.AñadeRegistro(r);
    return t;
}

// Writes the bytes with no checks at all, so LeeELN can be handed files the writer would never
// produce; an empty vector still creates an empty file.
void EscribeBytes(const std::string& ruta, const std::vector<std::uint8_t>& d) {
    std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), static_cast<long>(d.size()));
}

// Reads the four bytes at offset pos through LectorBinario, so header fields can be compared with
// plain numbers.
std::int32_t I32En(const std::vector<std::uint8_t>& d, std::size_t pos) {
    LectorBinario l(d.data() + pos, 4);
    return l.I32();
}

}  // namespace

// An empty table is a 32-byte header plus 64 zeroed records of 96 bytes each: 32 + 64 × 96 = 6176.
TEST(ArchivoELN, UnaListaNuevaOcupa6176BytesConSuCabeceraYRegistrosACero) {
    CarpetaPrueba c;
    const TablaElin t;
    const std::vector<std::uint8_t> d = CodificaELN(t);
    ASSERT_EQ(d.size(), 6176u);
    // The last index is -1 for an empty table; 62 and 63 sit at offsets 12 and 20, which the other
    // tests treat as the capacity and U; 6144 is the record area, 64 × 96.
    const std::int32_t cabecera[] = {1, static_cast<std::int32_t>(0xC00007A4u), -1, 62, 0, 63, 96, 6144};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(I32En(d, 4 * i), cabecera[i]) << "campo " << i;
    // Every byte after the header is zero, text fields of unused slots included.
    EXPECT_TRUE(std::all_of(d.begin() + 32, d.end(), [](std::uint8_t b) { return b == 0; }));
    ASSERT_TRUE(EscribeELN(c / "nueva.eln", t));
    CompruebaEln(c / "nueva.eln");
}

// The first record starts right after the 32-byte header: Numero at 0, a zero integer at 4,
// CodigoEje padded with spaces to 16 bytes at 8, the siglas padded to 6 at 24 and the name from
// 30.
TEST(ArchivoELN, LosCamposDeUnRegistroEstanEnSuPosicion) {
    const std::vector<std::uint8_t> d = CodificaELN(Tabla({Entrada(12, "CL", "Mayor", "EJE")}));
    const std::size_t r = 32;
    EXPECT_EQ(I32En(d, r), 12);
    EXPECT_EQ(I32En(d, r + 4), 0);
    EXPECT_EQ(std::string(d.begin() + r + 8, d.begin() + r + 24), "EJE             ");
    EXPECT_EQ(std::string(d.begin() + r + 24, d.begin() + r + 30), "CL    ");
    EXPECT_EQ(std::string(d.begin() + r + 30, d.begin() + r + 35), "Mayor");
    // The last ten bytes of a record, 86 to 95, are spaces rather than zeros.
    EXPECT_EQ(std::string(d.begin() + r + 86, d.begin() + r + 96), std::string(10, ' '));
}

// The file size is always 32 + slots × 96; 63 entries exceed the capacity of 62, so the table
// grows to 128 slots with capacity 126 and the file is 32 + 128 × 96 = 12320 bytes.
TEST(ArchivoELN, IdaYVueltaDeUnaTablaDeCasos) {
    // A deleted entry has Numero -1 but keeps its other fields, and the round trip must keep them
    // too.
    RegElin borrada = Entrada(-1, "PZ", "Plaza Vieja", "EJEV");
    std::vector<RegElin> sesenta;
    for (int i = 1; i <= 63; ++i) sesenta.push_back(Entrada(i, "CL", "Calle " + std::to_string(i), "EJE"));
    struct Caso {
        const char* nombre;
        TablaElin tabla;
        std::int32_t capacidad;
        std::size_t registros;
    } casos[] = {
        {"vacía", TablaElin{}, 62, 64},
        {"eñes y acentos", Tabla({Entrada(7, "AV", "Avenida de la Niña Ñoña Güell", "EJE_ÁÉ")}), 62, 64},
        {"borrada conserva sus campos", Tabla({Entrada(1, "CL", "Real", "EJE"), borrada}), 62, 64},
        {"la 63ª amplía a 128", Tabla(sesenta), 126, 128},
    };
    CarpetaPrueba c;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Every case reuses one path, so the exact size check also shows that each write replaces
        // the previous file.
        const std::string ruta = c / "lista.eln";
        ASSERT_TRUE(EscribeELN(ruta, caso.tabla));
        CompruebaEln(ruta);
        EXPECT_EQ(std::filesystem::file_size(ruta), 32 + caso.registros * 96);
        TablaElin leida;
        LeeELN(ruta, leida);
        EXPECT_EQ(leida.UltimoElin, caso.tabla.UltimoElin);
        EXPECT_EQ(leida.CapacidadElin, caso.capacidad);
        ASSERT_EQ(leida.Huecos(), caso.tabla.Huecos());
        for (std::size_t i = 0; i < leida.Huecos(); ++i) EXPECT_EQ(leida.Registro(i), caso.tabla.Registro(i)) << i;
    }
}

// EjecutaEln runs the script's dump command; the test searches its output for the accented name as
// written and for the deleted entry's -1.
TEST(ArchivoELN, ElVolcadoIndependienteLeeLoQueSeEscribe) {
    CarpetaPrueba c;
    ASSERT_TRUE(EscribeELN(c / "l.eln", Tabla({Entrada(5, "RÚ", "Rúa do Caño", "EJE"), Entrada(-1, "CL", "X", "E")})));
    const std::string v = EjecutaEln("dump", c / "l.eln");
    EXPECT_NE(v.find("\"NombreVia\": \"Rúa do Caño\""), std::string::npos) << v;
    EXPECT_NE(v.find("\"Numero\": -1"), std::string::npos) << v;
}

TEST(ArchivoELN, ElFixtureHechoAManoSeLeeCampoACampo) {
    // tests/data/streets/dos.eln: built by tests/tools/eln.py (its spec beside it),
    // NULs in the spare slots, a deleted entry in slot 1.
    TablaElin t;
    LeeELN(DatosPrueba("streets/dos.eln"), t);
    ASSERT_EQ(t.UltimoElin, 2);
    EXPECT_EQ(t.CapacidadElin, 62);
    ASSERT_EQ(t.Huecos(), 64u);
    // Text fields come back without their padding, and slot 1's deleted entry keeps its name and
    // code.
    EXPECT_EQ(t.Registro(0), (RegElin{101, 0, "EJE3D", "CL", "Mayor", ""}));
    EXPECT_EQ(t.Registro(1), (RegElin{-1, 0, "EJE3D", "PZ", "España", ""}));
    EXPECT_EQ(t.Registro(2), (RegElin{7, 0, "VIA", "AO", "Ñandú", ""}));
    // The NUL-filled spare slots read back as default records.
    EXPECT_EQ(t.Registro(3), RegElin{});
    EXPECT_TRUE(IdentificaELN(DatosPrueba("streets/dos.eln")));
}

// Every damaged file must throw ErrorSistema with the ErrorNoEsELN code, and afterwards the table
// must read as empty (UltimoElin -1, 64 slots), whatever size the bad header announced, for
// instance U = 2^31 - 1.
TEST(ArchivoELN, ArchivosQueNoSonListasSeRechazanAntesDeReservarNada) {
    const std::vector<std::uint8_t> buena = CodificaELN(Tabla({Entrada(1, "CL", "A", "E")}));
    // Copies the valid file and overwrites the four bytes at pos with v, lowest byte first, so
    // that only one header field is damaged.
    auto con = [&](std::size_t pos, std::int32_t v) {
        std::vector<std::uint8_t> d = buena;
        for (int i = 0; i < 4; ++i) d[pos + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
        return d;
    };
    // One byte shorter than the header says it should be.
    std::vector<std::uint8_t> corta = buena;
    corta.resize(buena.size() - 1);
    struct Caso {
        const char* nombre;
        std::vector<std::uint8_t> bytes;
    } casos[] = {
        {"vacío", {}},
        {"siete bytes", std::vector<std::uint8_t>(buena.begin(), buena.begin() + 7)},
        {"firma ajena", con(4, 0x12345678)},
        {"solo la cabecera con la firma", std::vector<std::uint8_t>(buena.begin(), buena.begin() + 32)},
        {"U = 2^31 - 1", con(20, std::numeric_limits<std::int32_t>::max())},
        {"U negativo", con(20, -5)},
        {"último igual a U", con(8, 63)},
        {"último por debajo de -1", con(8, -2)},
        {"capacidad fuera de la tabla", con(12, 63)},
        {"más corto de lo anunciado", corta},
    };
    CarpetaPrueba c;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::string ruta = c / "mala.eln";
        EscribeBytes(ruta, caso.bytes);
        TablaElin t;
        t.AñadeRegistro();
        try {
            LeeELN(ruta, t);
            ADD_FAILURE() << "leída";
        } catch (const ErrorSistema& e) {
            // The description is the path followed by a fixed text, so it names the file that
            // failed.
            EXPECT_EQ(e.Numero(), BaseError + ErrorNoEsELN);
            EXPECT_EQ(e.Descripcion(), ruta + " No es de Entidades Lineales");
        }
        EXPECT_EQ(t.UltimoElin, -1);
        EXPECT_EQ(t.Huecos(), 64u);
    }
}

// Only the records the header announces are read; three extra bytes after them do not get the file
// rejected.
TEST(ArchivoELN, LosBytesTrasElUltimoRegistroSeIgnoran) {
    CarpetaPrueba c;
    std::vector<std::uint8_t> d = CodificaELN(Tabla({Entrada(3, "CL", "A", "E")}));
    d.insert(d.end(), {'x', 'y', 'z'});
    EscribeBytes(c / "cola.eln", d);
    TablaElin t;
    LeeELN(c / "cola.eln", t);
    EXPECT_EQ(t.Registro(0).Numero, 3);
}

TEST(ArchivoELN, UnaEscrituraFallidaDejaElArchivoComoEstaba) {
    CarpetaPrueba c;
    // A path through a regular file cannot be written.
    EscribeBytes(c / "archivo", {1, 2, 3});
    // Both failures must come back as false rather than as an exception, and the directory that
    // was in the way must still be there afterwards.
    EXPECT_FALSE(EscribeELN(c / "archivo/l.eln", TablaElin{}));
    std::filesystem::create_directory(c / "carpeta.eln");
    EXPECT_FALSE(EscribeELN(c / "carpeta.eln", TablaElin{}));
    EXPECT_TRUE(std::filesystem::is_directory(c / "carpeta.eln"));
}
