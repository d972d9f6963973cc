// The orthophoto list: its file read and written field by field (every file
// written checked by the independent script tests/tools/ort.py), its growth,
// its walks and search, and the refusal of files whose header contradicts
// itself before anything is sized.
#include "raster/ListaOrtos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "tests/raster/OrtosPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

// Builds the 32-byte header as eight 32-bit fields in host byte order: first, magic, last in use,
// limit, a zero, upper slot, record size 80 and the bytes of all slots. For upper 63 the last
// field is 80 × 64 = 5120, as in the dumps. The product is taken unsigned, so for 2147483647 it
// wraps to 0.
std::string Cabecera(std::int32_t primero, std::uint32_t magia, std::int32_t ultimo, std::int32_t limite,
                     std::int32_t superior) {
    std::string h(32, '\0');
    const std::int32_t v[8] = {primero, static_cast<std::int32_t>(magia), ultimo, limite, 0, superior, 80,
                               static_cast<std::int32_t>(80u * (static_cast<std::uint32_t>(superior) + 1u))};
    std::memcpy(h.data(), v, 32);
    return h;
}

}  // namespace

TEST(ListaOrtos, UnaListaNuevaOcupa5152BytesYCreceDe64En64) {
    CarpetaPrueba c;
    ListaOrtos l;
    l.NuevaListaOrtos();
    // Guarda clears Modificado. The 5152 below is the 32-byte header plus 64 slots of 80 bytes.
    l.Modificado = true;
    l.Guarda(c / "nueva.ort");
    EXPECT_FALSE(l.Modificado);
    EXPECT_EQ(std::filesystem::file_size(c / "nueva.ort"), 5152u);
    auto d = VuelcaORT(c / "nueva.ort");
    EXPECT_EQ(d.at(0), "cabecera\t1\t0xE0000CDE\t-1\t62\t0\t63\t80\t5120\t5152");
    EXPECT_EQ(d.at(64).substr(0, 9), "63\tnunca\t");

    // Each AmpliaListaOrtos moves UltimoOrto on by one. Slots stay at 64 while it is below
    // LimiteOrtos (61 after the 62nd call); the 63rd call reaches 62 and adds 64 both to the slots
    // and to the limit.
    for (int i = 0; i < 63; ++i) {
        l.AmpliaListaOrtos();
        l.Registros[static_cast<std::size_t>(l.UltimoOrto)] = Orto("O" + std::to_string(i));
        if (i == 61) {
            EXPECT_EQ(l.Registros.size(), 64u);
        }
    }
    EXPECT_EQ(l.UltimoOrto, 62);
    EXPECT_EQ(l.LimiteOrtos, 126);
    EXPECT_EQ(l.Registros.size(), 128u);
    l.Guarda(c / "crecida.ort");
    d = VuelcaORT(c / "crecida.ort");
    // Upper slot 127, and 128 × 80 = 10240 bytes of records.
    EXPECT_EQ(d.at(0), "cabecera\t1\t0xE0000CDE\t62\t126\t0\t127\t80\t10240\t10272");
    EXPECT_EQ(d.at(63), "62\tusado\tO62\t1.0\t2.0\t3.0\t4.0\t5.0\t6.0\t7.0\t8.0");
}

TEST(ListaOrtos, IdaYVueltaConUnaOrtofotoBorrada) {
    CarpetaPrueba c;
    ListaOrtos l = ListaDeOrtos({"A", "B", "C", "D", "E"});
    // A name of sixteen blanks marks the record deleted; the dump shows its corners still written.
    l.Registros[2].Ortofoto = std::string(16, ' ');
    // Extreme and fractional corners, checked below to read back exactly.
    l.Registros[3].FijaEsquinas({0.1, -2.5e6, 1e-9, 4, 5, 6, 7, 123456789.123456});
    l.Registros[4].Ortofoto = "Ñandú €";
    l.Guarda(c / "l.ort");
    const auto d = VuelcaORT(c / "l.ort");
    EXPECT_EQ(d.at(3), "2\tborrado\t\t21.0\t22.0\t23.0\t24.0\t25.0\t26.0\t27.0\t28.0");
    EXPECT_EQ(d.at(5), "4\tusado\tÑandú €\t41.0\t42.0\t43.0\t44.0\t45.0\t46.0\t47.0\t48.0");
    ListaOrtos r;
    r.Lee(c / "l.ort");
    EXPECT_EQ(r.UltimoOrto, 4);
    EXPECT_EQ(r.LimiteOrtos, 62);
    EXPECT_EQ(r.Registros.size(), 64u);
    // Nombre() trims the blanks to "", while Ortofoto keeps all sixteen. Slots past UltimoOrto,
    // such as 10, have an empty Ortofoto.
    EXPECT_EQ(r.Registros[2].Nombre(), "");
    EXPECT_EQ(r.Registros[2].Ortofoto, std::string(16, ' '));
    EXPECT_EQ(r.Registros[2].XNO, 21);
    EXPECT_EQ(r.Registros[3].Esquinas(), l.Registros[3].Esquinas());
    EXPECT_EQ(r.Registros[4].Nombre(), "Ñandú €");
    EXPECT_EQ(r.Registros[10].Ortofoto, "");
    std::int32_t n = -1;
    // The result holds the records in use, skipping the deleted C so that D sits at index 2,
    // followed by two blank entries. n comes out as 4 here and 0 for a list never filled.
    const auto usados = r.LeerListaOrtos(n);
    EXPECT_EQ(n, 4);
    ASSERT_EQ(usados.size(), 6u);
    EXPECT_EQ(usados[2].Nombre(), "D");
    EXPECT_EQ(usados[4].Ortofoto, "");
    // Written again, byte for byte the same.
    r.Guarda(c / "m.ort");
    // Reading and writing again gives the same bytes, the deleted record and unused slots
    // included.
    std::ifstream a(c / "l.ort", std::ios::binary), b(c / "m.ort", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
    // No list at all: nothing, room for two.
    ListaOrtos vacia;
    EXPECT_EQ(vacia.LeerListaOrtos(n).size(), 2u);
    EXPECT_EQ(n, 0);
}

TEST(ListaOrtos, SoloLaMagiaSeExigeYLasContradiccionesSeRechazan) {
    CarpetaPrueba c;
    // A first field of 7 is accepted; that field is not checked the way the magic is.
    ConstruyeORT(c / "siete.ort", "7 0 62 ABC 1 2 3 4 5 6 7 8");
    ListaOrtos l;
    l.Lee(c / "siete.ort");
    EXPECT_EQ(l.Registros[0].Nombre(), "ABC");
    EXPECT_TRUE(IdentificaORT(c / "siete.ort"));
    // Bytes after the last record are ignored.
    std::ofstream(c / "siete.ort", std::ios::app) << "cola de un archivo anterior";
    l.Lee(c / "siete.ort");
    EXPECT_EQ(l.Registros.size(), 64u);

    // Zeroed bytes for the 64 slots a header with upper slot 63 announces; each case below breaks
    // one part of that agreement.
    const std::string registros(64 * 80, '\0');
    struct Caso {
        const char* nombre;
        std::string bytes;
    } casos[] = {
        {"vacío", ""},
        {"cabecera corta", Cabecera(1, 0xE0000CDEu, -1, 62, 63).substr(0, 20)},
        {"magia ajena", Cabecera(1, 0xE0000CDFu, -1, 62, 63) + registros},
        {"último sobre el superior", Cabecera(1, 0xE0000CDEu, 64, 62, 63) + registros},
        {"último bajo -1", Cabecera(1, 0xE0000CDEu, -2, 62, 63) + registros},
        {"superior negativo", Cabecera(1, 0xE0000CDEu, -1, 62, -1) + registros},
        {"2^31 - 1 ranuras", Cabecera(1, 0xE0000CDEu, -1, 62, 2147483647) + registros},
        {"más corto de lo anunciado", Cabecera(1, 0xE0000CDEu, -1, 62, 63) + registros.substr(80)},
    };
    // Each case is refused with the same error and message. The 2147483647-slot header is refused
    // without anything being sized, and so is a file one slot short of what its header announces.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::string ruta = c / "x.ort";
        std::ofstream(ruta, std::ios::binary | std::ios::trunc) << caso.bytes;
        // A list already holding QUEDA shows that a refused file leaves it intact.
        ListaOrtos m = ListaDeOrtos({"QUEDA"});
        try {
            m.Lee(ruta);
            ADD_FAILURE() << "leída";
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), BaseError + 55951);
            EXPECT_EQ(e.Descripcion(), ruta + " No es de Referencias de Ortofotos");
        }
        // The list stays as it was.
        EXPECT_EQ(m.Registros[0].Nombre(), "QUEDA");
    }
    // A folder in place of the file cannot be opened.
    std::filesystem::create_directory(c / "carpeta.ort");
    try {
        // A folder cannot be opened, so Lee fails with error 75 instead of the list's own error,
        // and IdentificaORT answers false without throwing.
        l.Lee(c / "carpeta.ort");
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), 75);
    }
    EXPECT_FALSE(IdentificaORT(c / "carpeta.ort"));
}

TEST(ListaOrtos, EsquinasImposiblesSeMuestranSinRomperNada) {
    CarpetaPrueba c;
    // NaN, ±1e308 and infinity in the corners of a record that is read in.
    ConstruyeORT(c / "raras.ort", "1 0 62 RARA nan 1e308 -1e308 inf 1234.5 1234.5678 0 0");
    ListaOrtos l;
    l.Lee(c / "raras.ort");
    const RegOrtofoto& r = l.Registros[0];
    EXPECT_TRUE(std::isnan(r.XNO));
    struct Caso {
        double v;
        const char* texto;
    } casos[] = {{r.XNO, "NaN"}, {r.YNO, "1e+308"}, {r.XNE, "-1e+308"}, {r.YNE, "inf"},
                 {r.XSE, "1234.500"}, {r.YSE, "1234.568"}, {0, "0.000"}};
    // TextoEsquina gives three decimals for ordinary values (1234.5678 becomes 1234.568), exponent
    // form for ±1e308, and NaN or inf. With a width of 14 it pads to 14 but never cuts a longer
    // text.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(TextoEsquina(caso.v), caso.texto);
        EXPECT_EQ(TextoEsquina(caso.v, 14).size(), std::max<std::size_t>(14, std::strlen(caso.texto)));
    }
    // The exponent form reads back to exactly 1e308.
    EXPECT_EQ(defGeneral::ValNum(TextoEsquina(r.YNO)), 1e308);
}

TEST(ListaOrtos, BusquedaYRecorridos) {
    ListaOrtos l = ListaDeOrtos({"ORTO1", "X1", "borrada", "Orto2"});
    l.Registros[2].Ortofoto = std::string(16, ' ');
    // Busca matches part of a name without regard to case and starts after the given index (-1 for
    // the start). It does not wrap, so from 3 nothing is found.
    EXPECT_EQ(l.Busca("ort", -1), 0);
    EXPECT_EQ(l.Busca("ort", 0), 3);
    EXPECT_EQ(l.Busca("ort", 3), -1);
    // The search text is trimmed before matching.
    EXPECT_EQ(l.Busca("  x1 ", -1), 1);
    EXPECT_EQ(l.Busca("borr", -1), -1);
    // SiguienteOrto skips the deleted record and wraps from the last one in use back to 0.
    EXPECT_EQ(l.SiguienteOrto(1), 3);
    EXPECT_EQ(l.SiguienteOrto(3), 0);
    // IndiceNombre trims but keeps case; with 3 as the second argument, the only match is not
    // returned.
    EXPECT_EQ(l.IndiceNombre(" Orto2 "), 3);
    EXPECT_EQ(l.IndiceNombre("ORTO2"), -1);
    EXPECT_EQ(l.IndiceNombre("Orto2", 3), -1);
    EXPECT_EQ(l.NumeroUsados(), 3);
    ListaOrtos vacia;
    vacia.NuevaListaOrtos();
    // With nothing in use, SiguienteOrto gives -1.
    EXPECT_EQ(vacia.SiguienteOrto(-1), -1);
}

// A list made from the layout alone: first Long 7, a deleted orthophoto, a
// name in Windows-1252; the first corner at byte 32.
TEST(ListaOrtos, ListaHechaAMano) {
    const std::string ruta = std::string(QUIMBREL_DATOS_PRUEBA) + "/ortos/tres_ortos.ort";
    std::ifstream f(ruta, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(f), {});
    // 512 bytes: the 32-byte header and six slots of 80.
    ASSERT_EQ(bytes.size(), 512u);
    double xno;
    // Each slot starts with its eight corners as doubles, so the first slot's XNO is at byte 32
    // and its name at 32 + 64, sixteen bytes padded with blanks.
    std::memcpy(&xno, bytes.data() + 32, 8);
    EXPECT_EQ(xno, 100);
    EXPECT_EQ(bytes.substr(32 + 64, 16), "Hoja 0101       ");
    ListaOrtos l;
    l.Lee(ruta);
    EXPECT_EQ(l.UltimoOrto, 2);
    // As in every list read in these tests, the slot count is LimiteOrtos + 2.
    EXPECT_EQ(l.LimiteOrtos, 4);
    ASSERT_EQ(l.Registros.size(), 6u);
    EXPECT_EQ(l.Registros[0].Nombre(), "Hoja 0101");
    EXPECT_EQ(l.Registros[0].YNO, 200);
    EXPECT_FALSE(l.EnUso(1));
    EXPECT_EQ(l.Registros[1].YSO, 8);
    EXPECT_EQ(l.Registros[2].Nombre(), "ÑANDÚ");
    EXPECT_EQ(l.Registros[2].XNE, 1e6);
    // Two more fill the threshold: 4 + 64.
    l.AmpliaListaOrtos();
    l.AmpliaListaOrtos();
    EXPECT_EQ(l.UltimoOrto, 4);
    EXPECT_EQ(l.LimiteOrtos, 68);
    EXPECT_EQ(l.Registros.size(), 70u);
}
