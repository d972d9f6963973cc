#include "exchange/tablas/TablaTBF.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/BusquedaLiteralTabla.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SalidaOrden.h"

namespace {

std::vector<std::int32_t> Cabecera(const std::string& bytes) {
    LectorBinario l(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::vector<std::int32_t> v;
    for (int i = 0; i < 8; ++i) v.push_back(l.I32());
    return v;
}

const std::string ScriptTBF = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/tbf.py";

// The lines of the independent script's dump of a table on disk.
std::vector<std::string> VuelcaTBF(const std::string& ruta) {
    return LineasDe(SalidaOrden("/usr/bin/python3 " + ScriptTBF + " vuelca '" + ruta + "'"));
}

std::string Bytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

TablaTBF Pares(const std::vector<std::pair<std::string, std::string>>& pares) {
    TablaTBF t;
    t.Vacia();
    for (const auto& [a, b] : pares) t.Añade(RegTabla::Par(a, b));
    return t;
}

TEST(TablaTBF, TablaNuevaEscritaYLeida) {
    ArchivosDePrueba fs;
    fs->Carpeta("/t");
    TablaTBF t;
    t.Vacia();
    EscribeTBF("/t/nueva.tbf", t);
    const std::string b = fs->Contenido("/t/nueva.tbf");
    ASSERT_EQ(b.size(), 3104u);
    EXPECT_EQ(Cabecera(b), (std::vector<std::int32_t>{1, MagiaTBF, -1, 62, 0, 63, 48, 3072}));
    EXPECT_EQ(b.substr(32), std::string(3072, '\0'));
    TablaTBF l;
    LeeTBF("/t/nueva.tbf", l);
    EXPECT_TRUE(l.EstaVacia());
    EXPECT_EQ(l.NumeroSlots(), 64u);
    EXPECT_EQ(l.LimiteAmpliacion(), 62);
}

TEST(TablaTBF, CrecimientoEnElRegistro63) {
    ArchivosDePrueba fs;
    fs->Carpeta("/t");
    TablaTBF t;
    t.Vacia();
    for (int i = 0; i < 62; ++i) t.Añade(RegTabla::Par("C" + std::to_string(i), std::to_string(i)));
    EXPECT_EQ(t.NumeroSlots(), 64u);
    EXPECT_EQ(t.Añade(RegTabla::Par("C62", "62")), 62);
    EXPECT_EQ(t.NumeroSlots(), 128u);
    EXPECT_EQ(t.LimiteAmpliacion(), 126);
    EscribeTBF("/t/t.tbf", t);
    const std::string b = fs->Contenido("/t/t.tbf");
    EXPECT_EQ(b.size(), 6176u);
    EXPECT_EQ(Cabecera(b), (std::vector<std::int32_t>{1, MagiaTBF, 62, 126, 0, 127, 48, 6144}));
    // The object's own start (2 slots, threshold 0) grows the same way.
    TablaTBF o;
    o.Añade(RegTabla::Par("A", "1"));
    EXPECT_EQ(o.LimiteAmpliacion(), 64);
    EXPECT_EQ(o.NumeroSlots(), 66u);
}

TEST(TablaTBF, BorradoGuardaSuSlotYElArchivoVuelveByteAByte) {
    ArchivosDePrueba fs;
    std::ifstream f(std::string(QUIMBREL_DATOS_PRUEBA) + "/tablas/tres_slots.tbf", std::ios::binary);
    const std::string fixture((std::istreambuf_iterator<char>(f)), {});
    ASSERT_EQ(fixture.size(), 3104u);
    fs->Archivo("/t/f.tbf", fixture);
    TablaTBF t;
    LeeTBF("/t/f.tbf", t);
    EXPECT_EQ(t.UltimoIndice(), 2);
    EXPECT_EQ(t.Registro(0).CodigoInterno(), "A");
    EXPECT_FALSE(t.Registro(1).Valido());
    EXPECT_EQ(t.Registro(2).CodigoInterno(), "Ñá");
    EXPECT_EQ(t.TransfCodInfo("Ñá"), "200");
    EXPECT_EQ(t.TransfCodExt("200", 1), "Ñá");
    EscribeTBF("/t/g.tbf", t);
    EXPECT_EQ(fs->Contenido("/t/g.tbf"), fixture);
    // Deleting A leaves 48 blanks in its place and the last index unchanged.
    t.Borra(0);
    EXPECT_EQ(t.UltimoIndice(), 2);
    EscribeTBF("/t/g.tbf", t);
    EXPECT_EQ(fs->Contenido("/t/g.tbf").substr(32, 96), std::string(96, ' '));
}

TEST(TablaTBF, RegistroDeCamposFijos) {
    const RegTabla r = RegTabla::Par("  abc ", "Ñ" + std::string(40, 'x'));
    EXPECT_EQ(std::string(r.bytes.data(), 16), "  abc           ");
    EXPECT_EQ(r.CodigoInterno(), "abc");
    // Ñ is one byte of the record; the external code is cut at 32 bytes.
    EXPECT_EQ(static_cast<unsigned char>(r.bytes[16]), 0xD1);
    EXPECT_EQ(r.CodigoExterno(), "Ñ" + std::string(31, 'x'));
    // Only blanks are trimmed.
    EXPECT_EQ(RegTabla::Par("\tA", "1").CodigoInterno(), "\tA");
    EXPECT_FALSE(RegTabla::Borrado().Valido());
    EXPECT_FALSE(RegTabla::Par("A", "   ").Valido());
}

TEST(TablaTBF, BusquedasDeLaTabla) {
    TablaTBF t = Pares({{"A", "100"}, {"B", "100"}, {"C", "100"}, {"D", "200"}, {"D", "300"}});
    struct Caso {
        std::string externo;
        std::int32_t orden;
        std::string esperado;
    } casos[] = {
        {"100", 1, "A"}, {"100", 2, "B"}, {"100", 3, "C"}, {"100", 4, ""}, {"100", 0, "A"},
        {"100", -5, "A"}, {" 100 ", 2, "B"}, {"", 1, ""}, {"   ", 1, ""}, {"999", 1, ""},
        {"100", 6, ""}, {"300", 1, "D"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(t.TransfCodExt(c.externo, c.orden), c.esperado) << c.externo << " " << c.orden;
        EXPECT_EQ(ExtLiteral(t, c.externo, c.orden), c.esperado);
    }
    EXPECT_EQ(t.TransfCodInfo("D"), "200");
    EXPECT_EQ(t.TransfCodInfo(" A "), "100");
    EXPECT_EQ(t.TransfCodInfo("d"), "");
    EXPECT_EQ(t.TransfCodInfo(""), "");
    // B deleted: the second system code of 100 is C.
    t.Borra(1);
    EXPECT_EQ(t.TransfCodExt("100", 2), "C");
    EXPECT_EQ(t.TransfCodInfo("B"), "");
    // A pair changed in place is seen at once.
    t.Escribe(0, RegTabla::Par("a", "100"));
    EXPECT_EQ(t.TransfCodInfo("A"), "");
    EXPECT_EQ(t.TransfCodInfo("a"), "100");
    EXPECT_EQ(TablaTBF().TransfCodExt("100", 1), "");
}

TEST(TablaTBF, BusquedasComoElRecorridoLiteral) {
    std::mt19937 azar(7);
    TablaTBF t;
    t.Vacia();
    for (int i = 0; i < 400; ++i) {
        t.Añade(RegTabla::Par(std::string(1, static_cast<char>('A' + azar() % 6)), std::to_string(azar() % 9)));
        if (azar() % 5 == 0) t.Borra(static_cast<std::int32_t>(azar() % (t.UltimoIndice() + 1)));
    }
    for (int e = 0; e < 10; ++e)
        for (int n = -1; n < 80; ++n) EXPECT_EQ(t.TransfCodExt(std::to_string(e), n), ExtLiteral(t, std::to_string(e), n));
    for (char c = 'A'; c < 'H'; ++c) EXPECT_EQ(t.TransfCodInfo(std::string(1, c)), InfoLiteral(t, std::string(1, c)));
}

TEST(TablaTBF, ArchivosQueNoSonTablas) {
    ArchivosDePrueba fs;
    const auto cabecera = [](std::int32_t magia, std::int32_t ultimo, std::int32_t limite, std::int32_t ultimoSlot) {
        EscritorBinario e;
        for (std::int32_t v : {1, magia, ultimo, limite, 0, ultimoSlot, 48, 0}) e.I32(v);
        return std::string(e.Datos().begin(), e.Datos().end());
    };
    struct Caso {
        const char* nombre;
        std::string bytes;
    } casos[] = {
        {"vacio", ""},
        {"corto", "\x01\0\0\0"},
        {"magia", cabecera(0x12345678, -1, 62, 63) + std::string(3072, '\0')},
        // 2^31 slots claimed by a file of one slot: refused before anything is made.
        {"slots", cabecera(MagiaTBF, -1, 62, 0x7FFFFFFF) + std::string(48, '\0')},
        {"faltan", cabecera(MagiaTBF, -1, 62, 63) + std::string(3071, '\0')},
        {"ultimo", cabecera(MagiaTBF, 64, 62, 63) + std::string(3072, '\0')},
        {"negativo", cabecera(MagiaTBF, -2, 62, 63) + std::string(3072, '\0')},
        {"slotsNegativos", cabecera(MagiaTBF, -1, 62, -5)},
    };
    for (const Caso& c : casos) {
        fs->Archivo("/t/x.tbf", c.bytes);
        TablaTBF t;
        try {
            LeeTBF("/t/x.tbf", t);
            ADD_FAILURE() << c.nombre;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), BaseError + 55951) << c.nombre;
            EXPECT_EQ(e.Descripcion(), "/t/x.tbf No es de Tablas de Transformación de Códigos");
        }
        EXPECT_TRUE(t.EstaVacia());
        EXPECT_FALSE(IdentificaTBF("/t/x.tbf")) << c.nombre;
        EXPECT_LE(fs->mayorLectura, 256u * 1024) << c.nombre;
    }
    // A threshold beyond the slots: appends stay within the table.
    fs->Archivo("/t/u.tbf", cabecera(MagiaTBF, 1, 1000, 1) + std::string(96, 'x'));
    TablaTBF t;
    LeeTBF("/t/u.tbf", t);
    t.Añade(RegTabla::Par("Z", "9"));
    EXPECT_EQ(t.Registro(2).CodigoInterno(), "Z");
    EXPECT_GE(t.NumeroSlots(), 3u);
    // Bytes after the last slot are ignored; the version is not checked.
    fs->Archivo("/t/v.tbf", cabecera(MagiaTBF, -1, 0, 1) + std::string(96, '\0') + "resto");
    EXPECT_NO_THROW(LeeTBF("/t/v.tbf", t));
    EXPECT_TRUE(IdentificaTBF("/t/v.tbf"));
}

TEST(TablaTBF, ArchivoQueNoSePuedeLeerOEscribir) {
    ArchivosDePrueba fs;
    TablaTBF t;
    try {
        LeeTBF("/no/esta.tbf", t);
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 53);
    }
    fs->Carpeta("/c/carpeta.tbf");
    EXPECT_THROW(LeeTBF("/c/carpeta.tbf", t), ErrorSistema);
    // A path through a regular file cannot be written.
    fs->Archivo("/c/archivo", "x");
    t.Vacia();
    try {
        EscribeTBF("/c/archivo/t.tbf", t);
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 75);
    }
}

TEST(TablaTBF, ImportacionDeTextoTBA) {
    ArchivosDePrueba fs;
    const auto l = [](const std::string& a, const std::string& b) {
        return a + std::string(16 - a.size(), ' ') + b + std::string(32 - b.size(), ' ');
    };
    const std::string texto = "Titulo de la tabla\r\n" + l("A", "100") + "\r\n" + l("A", "100") + "\r" +
                              l("B", "200") + "\r\n" + l("C", "") + "\r\n" + l("", "300") + "\r\n" +
                              l("D", "100") + "x\r\n" + l("E", "10").substr(1) + "\r\n" + l("abc", "1") + "\r\n" +
                              l("ABC", "1") + "\r\n" + l("\tT", "5") + "\r\n\r\n" + l("F", "600");
    fs->Archivo("/t/t.tba", texto);
    EXPECT_EQ(CuentaLineasTBA("/t/t.tba"), 13);
    TablaTBF t;
    t.Vacia();
    std::vector<std::int64_t> leidas;
    EXPECT_EQ(ImportaTBA("/t/t.tba", t, [&](std::int64_t n) { leidas.push_back(n); }), 6);
    ASSERT_EQ(leidas.size(), 13u);
    EXPECT_EQ(leidas.back(), 13);
    std::vector<std::string> internos;
    for (std::int32_t i = 0; i <= t.UltimoIndice(); ++i) internos.push_back(t.Registro(i).CodigoInterno());
    EXPECT_EQ(internos, (std::vector<std::string>{"A", "B", "abc", "ABC", "\tT", "F"}));
    // A second import of the same file takes nothing: every pair is there.
    EXPECT_EQ(ImportaTBA("/t/t.tba", t), 0);
    EXPECT_EQ(MensajeCargados(0), "Cargados 0 registros.");
    // Line feeds alone do not end a line: one long line, no record.
    fs->Archivo("/t/lf.tba", l("A", "1") + "\n" + l("B", "2") + "\n");
    EXPECT_EQ(CuentaLineasTBA("/t/lf.tba"), 1);
    TablaTBF u;
    u.Vacia();
    EXPECT_EQ(ImportaTBA("/t/lf.tba", u), 0);
    // Binary bytes are lines like any other.
    std::string binario(5000, '\0');
    for (std::size_t i = 0; i < binario.size(); ++i) binario[i] = static_cast<char>(i * 131);
    fs->Archivo("/t/bin.tba", binario);
    EXPECT_NO_THROW(ImportaTBA("/t/bin.tba", u));
    EXPECT_THROW(ImportaTBA("/t/falta.tba", u), ErrorSistema);
    EXPECT_EQ(CuentaLineasTBA("/t/falta.tba"), -1);
}

// The independent reader of tests/tools/tba.py takes the same pairs from a
// file it wrote, and the file is known for a table by its first lines.
TEST(TablaTBF, ImportacionTBAComoElLectorIndependiente) {
    CarpetaPrueba c;
    const std::string ruta = c / "t.tba";
    const std::string script = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/tba.py";
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " escribe '" + ruta +
                           "' 'Tabla de prueba' '' '1001|PARCELA' 'A|100' 'A|100' 'B|' '|300' 'ab c|Ñandú' "
                           "'abc|100' 'linea demasiado larga para un registro de la tabla de transformacion'")
                              .c_str()),
              0);
    EXPECT_TRUE(IdentificaTBA(ruta));
    TablaTBF t;
    t.Vacia();
    EXPECT_EQ(ImportaTBA(ruta, t), 4);
    std::vector<std::string> pares;
    for (std::int32_t i = 0; i <= t.UltimoIndice(); ++i)
        pares.push_back(t.Registro(i).CodigoInterno() + "\t" + t.Registro(i).CodigoExterno());
    EXPECT_EQ(pares, LineasDe(SalidaOrden("/usr/bin/python3 " + script + " vuelca '" + ruta + "'")));
}

// The text tables shipped with the program are known for text tables.
TEST(TablaTBF, LasTablasDeTextoDelProgramaSeReconocen) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(DatosPrueba("../../data"))) {
        if (e.path().extension() != ".tba") continue;
        ++n;
        EXPECT_TRUE(IdentificaTBA(e.path().string())) << e.path();
        // Their binary tables, made at build time beside the program, are not.
        const std::string binaria = std::string(QUIMBREL_BIN) + "/" + e.path().stem().string() + ".tbf";
        ASSERT_TRUE(std::filesystem::exists(binaria)) << binaria;
        EXPECT_FALSE(IdentificaTBA(binaria)) << binaria;
    }
    EXPECT_GE(n, 5);
}

TEST(TablaTBF, LineaSinFinDeUnGigabyteSeLeePorPiezas) {
    ArchivosDePrueba fs;
    // Eight megabytes of line feeds and text: one line, read in pieces.
    fs->Archivo("/t/lf.tba", std::string(8 << 20, '\n'));
    TablaTBF t;
    t.Vacia();
    EXPECT_EQ(ImportaTBA("/t/lf.tba", t), 0);
    EXPECT_LE(fs->mayorLectura, 256u * 1024);
    // A CR LF split between two pieces ends one line.
    const std::string registro = "A" + std::string(15, ' ') + "1" + std::string(31, ' ');
    fs->Archivo("/t/corte.tba", std::string(256 * 1024 - 1, 'x') + "\r\n" + registro + "\r\n" + registro);
    EXPECT_EQ(CuentaLineasTBA("/t/corte.tba"), 3);
    EXPECT_EQ(ImportaTBA("/t/corte.tba", t), 1);
}

TEST(TablaTBF, ArchivoTBADeUnGigabyte) {
    // A sparse file of 1 GB of zero bytes on the real disk: one line of no
    // record, counted and imported without holding it.
    CarpetaPrueba c;
    const std::string ruta = c / "grande.tba";
    {
        std::ofstream f(ruta, std::ios::binary);
        f.seekp((std::int64_t{1} << 30) - 1);
        f.put('\r');
    }
    EXPECT_EQ(CuentaLineasTBA(ruta), 1);
    TablaTBF t;
    t.Vacia();
    EXPECT_EQ(ImportaTBA(ruta, t), 0);
    EXPECT_TRUE(t.EstaVacia());
}

TEST(TablaTBF, SiguienteRegistroValido) {
    TablaTBF t = Pares({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    t.Borra(1);
    EXPECT_EQ(t.SiguienteRegistroValido(-1), 0);
    EXPECT_EQ(t.SiguienteRegistroValido(0), 2);
    EXPECT_EQ(t.SiguienteRegistroValido(1), 2);
    EXPECT_EQ(t.SiguienteRegistroValido(2), 0);
    t.Borra(0);
    t.Borra(2);
    EXPECT_EQ(t.SiguienteRegistroValido(-1), -1);
    EXPECT_EQ(t.BuscaPar("A", "1"), -1);
    EXPECT_EQ(Pares({{"A", "1"}, {"A", "1"}}).BuscaPar(" A", "1 "), 0);
}

// The writer's files read by a reader written from the layout alone: the
// header, the growth past the 63rd pair, a deleted pair and Windows-1252
// codes; and a table the script built read back by the program.
TEST(TablaTBF, ArchivosComprobadosPorUnLectorIndependiente) {
    CarpetaPrueba c;
    TablaTBF t;
    t.Vacia();
    t.Añade(RegTabla::Par("AÑO", "CAÑADA ÉPOCA"));
    for (int i = 1; i < 63; ++i) t.Añade(RegTabla::Par("C" + std::to_string(i), std::to_string(i)));
    t.Borra(1);
    EscribeTBF(c / "t.tbf", t);
    const std::vector<std::string> l = VuelcaTBF(c / "t.tbf");
    ASSERT_EQ(l.size(), 129u);
    EXPECT_EQ(l[0], "cabecera\t1\t0xF0000ABF\t62\t126\t0\t127\t48\t6144\t6176");
    EXPECT_EQ(l[1], "0\tusado\tAÑO\tCAÑADA ÉPOCA");
    EXPECT_EQ(l[2], "1\tborrado\t\t");
    EXPECT_EQ(l[63], "62\tusado\tC62\t62");
    EXPECT_EQ(l[64], "63\tnunca\t\t");
    EXPECT_EQ(l[128], "127\tnunca\t\t");

    ASSERT_EQ(SalidaOrden("/usr/bin/python3 " + ScriptTBF + " construye '" + c / "s.tbf" +
                          "' 2 6 8 A 1 '' '' 'ÑU' 'Ext ñ'; echo $?"),
              "0\n");
    TablaTBF s;
    LeeTBF(c / "s.tbf", s);
    EXPECT_EQ(s.UltimoIndice(), 2);
    EXPECT_EQ(s.LimiteAmpliacion(), 6);
    EXPECT_EQ(s.NumeroSlots(), 8u);
    EXPECT_FALSE(s.Registro(1).Valido());
    EXPECT_EQ(s.TransfCodInfo("ÑU"), "Ext ñ");
    EXPECT_EQ(s.TransfCodExt("1", 1), "A");
    // Written again, the same bytes.
    EscribeTBF(c / "s2.tbf", s);
    EXPECT_EQ(VuelcaTBF(c / "s2.tbf"), VuelcaTBF(c / "s.tbf"));
    EXPECT_EQ(Bytes(c / "s2.tbf"), Bytes(c / "s.tbf"));
}

}  // namespace
