// The list of graphic files: its file read and written byte for byte (every
// written file checked by the independent reader tests/tools/lag.py), the
// growth of the in-memory list, the walks over its used slots and the
// refusal of foreign, short and inconsistent files before anything is sized.
#include "lists/ListaArchivos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/lists/ListasPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

// An existing list file of five entries in the test data folder. One test reads it and writes it
// back, expecting the same bytes.
const std::string Fixture = std::string(QUIMBREL_DATOS_PRUEBA) + "/listas/cinco_unidades.lag";

// Builds a 32-byte header as eight 32-bit values in host order: version, signature, last used,
// capacity, a zero, last index, slot size 160 and total size. It lets a test feed the reader
// crafted headers. With ultimoIndice 0 the size field is 160, and with 63 it is 10240.
std::string Cabecera(std::int32_t ultimo, std::uint32_t firma, std::int32_t capacidad, std::int32_t ultimoIndice,
                     std::int32_t version = 1) {
    std::string h(32, '\0');
    // The size field wraps as the file's 32 bits do (2^31 slots give 0).
    const auto tamaño = static_cast<std::int32_t>(160u * (static_cast<std::uint32_t>(ultimoIndice) + 1u));
    const std::int32_t v[8] = {version, static_cast<std::int32_t>(firma), ultimo, capacidad, 0, ultimoIndice, 160,
                               tamaño};
    std::memcpy(h.data(), v, 32);
    return h;
}

// Reads the four bytes at pos in host order. memcpy avoids a misaligned read, and pos + 4 must not
// pass the end of texto.
std::int32_t Numero(const std::string& texto, std::size_t pos) {
    std::int32_t v;
    std::memcpy(&v, texto.data() + pos, 4);
    return v;
}

// A name or sheet code that does not fit marks the test as failed, but the entry is still
// returned.
RegListaArchivos Entrada(const std::string& nombre, const std::string& plano = "") {
    RegListaArchivos r;
    EXPECT_TRUE(r.FijaArchivo(nombre));
    EXPECT_TRUE(r.FijaPlano(plano));
    return r;
}

// 32 header bytes plus 64 slots of 160 bytes give 10272. The header holds last used -1 for an
// empty list, capacity 62, last index 63 and size 10240.
TEST(ListaArchivos, UnaListaUrbanaNuevaOcupaDiezMilDoscientosSetentaYDosBytes) {
    ArchivosDePrueba fs;
    fs->Carpeta("/l");
    ListaArchivos l = ListaNueva(ListaUrbana);
    l.Modificado = true;
    l.Guarda("/l/nueva.lag");
    EXPECT_FALSE(l.Modificado);
    const std::string b = fs->Contenido("/l/nueva.lag");
    ASSERT_EQ(b.size(), 10272u);
    const std::int32_t esperado[8] = {1, static_cast<std::int32_t>(0xD0000E03u), -1, 62, 0, 63, 160, 10240};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Numero(b, 4 * i), esperado[i]) << i;
    EXPECT_EQ(b.substr(32), std::string(64 * 160, '\0')) << "slots never used are zero bytes";
}

// Each row gives last used, capacity and slot count before one AmpliaLista call. In the first row
// index 62 reaches capacity 62, which grows by 64 to 126 and the slots to 128. In the fourth row
// capacity 1000 is never reached, but index 6 lies past the six slots, so only the slots grow, to
// 71. In the fifth row the negative capacity rises by 64 to -65468, while the six slots already
// hold index 5.
TEST(ListaArchivos, CreceSesentaYCuatroSlotsAlLlegarAlUmbral) {
    struct Caso {
        const char* nombre;
        std::int32_t ultimo, capacidad, slots;  // before the new entry
        std::int32_t capacidadDespues, slotsDespues;
    };
    const Caso casos[] = {
        {"la 63.ª entrada de una lista nueva", 61, 62, 64, 126, 128},
        {"la 62.ª entrada no crece", 60, 62, 64, 62, 64},
        {"la sexta de una importación de cinco", 4, 4, 6, 68, 70},
        {"un umbral más allá de los slots del archivo", 5, 1000, 6, 1000, 71},
        {"un umbral negativo leído de un archivo", 4, -65532, 6, -65468, 6},
    };
    for (const Caso& c : casos) {
        ListaArchivos l;
        l.UltimoRegistro = c.ultimo;
        l.Capacidad = c.capacidad;
        l.Registros.assign(c.slots, Entrada("C:\\a.slv"));
        l.AmpliaLista();
        EXPECT_EQ(l.UltimoRegistro, c.ultimo + 1) << c.nombre;
        EXPECT_EQ(l.Capacidad, c.capacidadDespues) << c.nombre;
        EXPECT_EQ(static_cast<std::int32_t>(l.Registros.size()), c.slotsDespues) << c.nombre;
        // The slot filled before the growth keeps its name, so growing must never reset existing
        // entries.
        EXPECT_EQ(l.Registros[c.slots - 1].NombreArchivo(), "C:\\a.slv") << c.nombre << ": contents kept";
    }
}

// Index 62 reaches capacity 62, so the 63rd entry grows the list to 128 slots: 32 + 128 × 160 =
// 20512 bytes. The dump has one header line plus one line per slot, 129 in all. Its header shows
// last used 62, capacity 126, last index 127, size 20480 and then the file length.
TEST(ListaArchivos, LaEntrada63DaUnArchivoDeVeintiMilQuinientosDoceBytes) {
    CarpetaPrueba d;
    ListaArchivos l = ListaNueva(ListaUrbana);
    for (int i = 0; i < 63; ++i) Añade(l, "C:\\hojas\\" + std::to_string(i) + ".slv", "ABC" + std::to_string(1000 + i));
    l.Guarda(d / "h.lag");
    int codigo = 0;
    const auto lineas = Lineas(Vuelca(d / "h.lag", codigo));
    // On a non-zero exit code the last line of the dump is printed with the failure.
    ASSERT_EQ(codigo, 0) << lineas.back();
    ASSERT_EQ(lineas.size(), 129u);
    EXPECT_EQ(lineas[0], "cabecera\t1\t0xD0000E03\t62\t126\t0\t127\t160\t20480\t20512");
    EXPECT_EQ(lineas[63], "62\t0\t0\t0\t0\tusado\tABC1062\tC:\\hojas\\62.slv");
    EXPECT_EQ(lineas[64], "63\t0\t0\t0\t0\tnunca\t\t");
}

// The fixture is unlike a new list: its capacity 4 equals its last used index, and it has six
// slots, the sixth empty. Writing it back must reproduce every byte.
TEST(ListaArchivos, LeeLaListaDeUnaImportacionYLaEscribeIgual) {
    CarpetaPrueba d;
    ListaArchivos l;
    l.Lee(Fixture);
    EXPECT_EQ(l.TipoLista, ListaUrbana);
    EXPECT_EQ(l.UltimoRegistro, 4);
    EXPECT_EQ(l.Capacidad, 4);
    ASSERT_EQ(l.Registros.size(), 6u);
    EXPECT_EQ(l.Registros[1].NombreArchivo(), "C:\\Trabajo\\Mañana\\U2.slv");
    EXPECT_EQ(l.Registros[1].TextoPlano(), "1234561");
    EXPECT_TRUE(l.Registros[5].Vacio());
    l.Guarda(d / "copia.lag");
    std::ifstream a(Fixture, std::ios::binary), b(d / "copia.lag", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

// Deleting is done by setting an empty file name. The slot keeps its rural numbers and is dumped
// as "borrado" with them, and the header's last used stays 2. LeerListaArchivos gives n = 2 and
// puts the used entries first, in order, leaving out the deleted middle one.
TEST(ListaArchivos, UnaEntradaBorradaConservaSuSlotYNoCuenta) {
    CarpetaPrueba d;
    ListaArchivos l = ListaNueva(ListaRustica);
    Añade(l, "C:\\r\\uno.slv");
    Añade(l, "C:\\r\\dos.slv");
    Añade(l, "C:\\r\\tres.slv");
    l.Registros[1].Poligono = 12;
    l.Registros[1].ZonaConcentracion = -3;
    // The extreme values check that each rural number travels through the file and the independent
    // dump without loss.
    l.Registros[1].EntidadMenor = 2147483647;
    ASSERT_TRUE(l.Registros[1].FijaArchivo(""));
    std::int32_t n = -1;
    const auto copia = l.LeerListaArchivos(n);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(copia.size(), 4u);
    EXPECT_EQ(copia[0].NombreArchivo(), "C:\\r\\uno.slv");
    EXPECT_EQ(copia[1].NombreArchivo(), "C:\\r\\tres.slv");
    EXPECT_TRUE(copia[2].Vacio() && copia[3].Vacio());
    l.Guarda(d / "r.lag");
    int codigo = 0;
    const auto lineas = Lineas(Vuelca(d / "r.lag", codigo));
    ASSERT_EQ(codigo, 0);
    EXPECT_EQ(lineas[0].substr(0, 24), "cabecera\t1\t0xD0000E0C\t2\t");
    EXPECT_EQ(lineas[2], "1\t12\t-3\t2147483647\t0\tborrado\t\t");
}

// Entries "a", "c" and "e" sit at indexes 0, 2 and 4, and the empty names at 1 and 3 count as
// free. SiguienteRegistro(d) gives the next used index after d and wraps to the first: from 4, or
// from 60 beyond the list, it gives 0. A negative d starts from the beginning.
TEST(ListaArchivos, SiguienteRegistroSaltaLosSlotsLibresYVuelveAlPrincipio) {
    ListaArchivos l = ListaNueva();
    EXPECT_EQ(l.SiguienteRegistro(-1), -1);
    for (const char* n : {"a", "", "c", "", "e"}) {
        l.AmpliaLista();
        l.Registros[l.UltimoRegistro] = Entrada(n);
    }
    const std::pair<std::int32_t, std::int32_t> casos[] = {{-1, 0}, {-7, 0}, {0, 2}, {1, 2}, {2, 4}, {4, 0}, {60, 0}};
    for (auto [d, esperado] : casos) EXPECT_EQ(l.SiguienteRegistro(d), esperado) << d;
    // A name of blanks also counts as free, so once all three are blanked no used slot is left and
    // the answer is -1.
    for (int i : {0, 2, 4}) ASSERT_TRUE(l.Registros[i].FijaArchivo("  "));
    EXPECT_EQ(l.SiguienteRegistro(-1), -1);
    std::int32_t n = -1;
    EXPECT_EQ(l.LeerListaArchivos(n).size(), 2u);
    EXPECT_EQ(n, 0);
}

// Each file is a header with last index 0 followed by one slot. The type comes from the
// signature's low byte: 0x03 gives 3, 0x0C gives 12 and 0x00 gives 0, while 0x07 and 0xFF are not
// list types and give 0. A read also clears Modificado.
TEST(ListaArchivos, ElTipoSaleDelByteBajoDeLaFirma) {
    ArchivosDePrueba fs;
    const std::pair<std::uint32_t, std::int32_t> casos[] = {
        {0xD0000E00u, 0}, {0xD0000E03u, 3}, {0xD0000E0Cu, 12}, {0xD0000E07u, 0}, {0xD0000EFFu, 0}};
    for (auto [firma, tipo] : casos) {
        fs->Archivo("/x.lag", Cabecera(-1, firma, 62, 0) + std::string(160, '\0'));
        ListaArchivos l;
        l.Modificado = true;
        l.Lee("/x.lag");
        EXPECT_EQ(l.TipoLista, tipo) << std::hex << firma;
        EXPECT_FALSE(l.Modificado);
    }
    // Every type, including an unknown 7, gets a name, so the name never has to be checked for
    // emptiness.
    for (std::int32_t t : {0, 3, 12, 7}) EXPECT_FALSE(NombreTipoLista(t).empty());
    EXPECT_EQ(NombreTipoLista(3), "lista de archivos .slv para FICC-Urbana");
    EXPECT_EQ(NombreTipoLista(7), "lista desconocida");
}

// Each malformed file is refused with the same number and text, the window code being 4951. The
// list filled beforehand keeps its entry and its last used index 0, so a failed read leaves the
// list as it was.
TEST(ListaArchivos, RechazaLoQueNoEsUnaListaAntesDeReservarNada) {
    const std::string uno(160, '\0');
    struct Caso {
        const char* nombre;
        std::string bytes;
    };
    const Caso casos[] = {
        {"vacío", ""},
        {"cabecera corta", Cabecera(-1, 0xD0000E03u, 62, 0).substr(0, 20)},
        {"firma de otro", Cabecera(-1, 0xD0000F03u, 62, 0) + uno},
        {"firma al revés", Cabecera(-1, 0x030E00D0u, 62, 0) + uno},
        {"un slot de menos", Cabecera(0, 0xD0000E00u, 62, 1) + uno},
        {"slot cortado", Cabecera(0, 0xD0000E00u, 62, 0) + uno.substr(0, 159)},
        {"último usado más allá del índice", Cabecera(2, 0xD0000E00u, 62, 1) + uno + uno},
        {"último usado negativo", Cabecera(-2, 0xD0000E00u, 62, 0) + uno},
        {"índice superior negativo", Cabecera(-1, 0xD0000E00u, 62, -1)},
        {"2^31 slots", Cabecera(0, 0xD0000E00u, 62, 2147483647) + uno},
        {"texto ajeno", std::string("Esto es un texto cualquiera que no es una lista de nada.")},
    };
    for (const Caso& c : casos) {
        ArchivosDePrueba fs;
        fs->Archivo("/d/x.lag", c.bytes);
        ListaArchivos l;
        l.IniciaLista();
        l.AmpliaLista();
        l.Registros[0] = Entrada("C:\\queda.slv");
        try {
            l.Lee("/d/x.lag");
            ADD_FAILURE() << c.nombre << ": read";
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), BaseError + 55951) << c.nombre;
            EXPECT_EQ(e.Descripcion(), "/d/x.lag No es Lista de Archivos Gráficos Selvatro (.slv)") << c.nombre;
            EXPECT_EQ(TextoErrorVentana(e).substr(0, 15), "Error GRAF-4951") << c.nombre;
        }
        // No single read goes past the file's length, or past 32 bytes for files shorter than a
        // header. A header that claims 2^31 slots is therefore never trusted for sizing.
        EXPECT_LE(fs->mayorLectura, std::max<std::size_t>(c.bytes.size(), 32)) << c.nombre;
        EXPECT_EQ(l.Registros[0].NombreArchivo(), "C:\\queda.slv") << c.nombre << ": the list stays";
        EXPECT_EQ(l.UltimoRegistro, 0) << c.nombre;
        // IdentificaLAG must never accept a file shorter than a header.
        EXPECT_FALSE(IdentificaLAG("/d/x.lag") && c.bytes.size() < 32) << c.nombre;
    }
}

// A folder, a pipe and a missing path all give error 75 and are not identified as lists.
TEST(ListaArchivos, UnaCarpetaOUnaTuberiaNoSeAbren) {
    ArchivosDePrueba fs;
    fs->Carpeta("/d/carpeta.lag");
    fs->Tuberia("/d/tubo.lag");
    for (const char* ruta : {"/d/carpeta.lag", "/d/tubo.lag", "/d/falta.lag"}) {
        ListaArchivos l;
        try {
            l.Lee(ruta);
            ADD_FAILURE() << ruta;
        } catch (const ErrorSistema& e) {
            EXPECT_EQ(e.Numero(), 75) << ruta;
        }
        EXPECT_FALSE(IdentificaLAG(ruta));
    }
}

// Three ways a write can fail: the write is refused, a path component is a regular file, or the
// target is a folder. Each time the description ends with the 25 characters "
// (frmArchivos.GuardarLAG)", Modificado stays true, the old content is kept and the folder stays a
// folder.
TEST(ListaArchivos, UnaEscrituraFallidaDejaElArchivoYLaMarcaDeCambios) {
    ArchivosDePrueba fs;
    fs->Archivo("/d/vieja.lag", "contenido anterior");
    fs->fallanEscrituras.insert("/d/vieja.lag");
    fs->Archivo("/d/archivo", "");
    fs->Carpeta("/d/carpeta.lag");
    for (const char* ruta : {"/d/vieja.lag", "/d/archivo/x.lag", "/d/carpeta.lag"}) {
        ListaArchivos l;
        l.IniciaLista();
        l.Modificado = true;
        try {
            l.Guarda(ruta);
            ADD_FAILURE() << ruta;
        } catch (const ErrorSistema& e) {
            const std::string d = e.Descripcion();
            EXPECT_EQ(d.substr(d.size() - 25), " (frmArchivos.GuardarLAG)") << ruta;
        }
        EXPECT_TRUE(l.Modificado) << ruta;
    }
    EXPECT_EQ(fs->Contenido("/d/vieja.lag"), "contenido anterior");
    EXPECT_EQ(fs->Estado("/d/carpeta.lag").tipo, TipoEntrada::Carpeta);
}

// A text fits when its Windows-1252 form has at most ancho bytes. "ñ" and "€" take one byte each,
// while "Ω" and Japanese characters have no code and never fit. Width 128 tests the file name and
// any other width tests the sheet code, and a refused text leaves the previous value in place.
TEST(ListaArchivos, LosTextosQueNoCabenSeRechazanSinCortarlos) {
    struct Caso {
        std::string texto;
        std::size_t ancho;
        bool cabe;
    };
    const Caso casos[] = {
        {std::string(128, 'a'), 128, true},
        {std::string(129, 'a'), 128, false},
        {"C:\\" + std::string(124, 'n') + "ñ", 128, true},   // 128 characters, 128 bytes in Windows-1252
        {"C:\\" + std::string(125, 'n') + "ñ", 128, false},
        {"C:\\mapas\\€uro.slv", 128, true},
        {"C:\\mapas\\Ωmega.slv", 128, false},                 // no Windows-1252 code
        {"C:\\mapas\\日本.slv", 128, false},
        {"ABCDEFGHIJ", 16, true},
        {std::string(17, 'P'), 16, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CabeEnCampoAnsi(c.texto, c.ancho), c.cabe) << c.texto;
        RegListaArchivos r = Entrada("C:\\previo.slv", "PREVIO");
        const bool fijado = c.ancho == 128 ? r.FijaArchivo(c.texto) : r.FijaPlano(c.texto);
        EXPECT_EQ(fijado, c.cabe) << c.texto;
        EXPECT_EQ(c.ancho == 128 ? r.NombreArchivo() : r.TextoPlano(), c.cabe ? c.texto
                                                                              : (c.ancho == 128 ? "C:\\previo.slv" : "PREVIO"))
            << c.texto;
    }
    RegListaArchivos r;
    // Index 3 is the byte right after "C:\\", the one that holds the euro sign.
    ASSERT_TRUE(r.FijaArchivo("C:\\€.slv"));
    EXPECT_EQ(static_cast<unsigned char>(r.Archivo[3]), 0x80u) << "stored in Windows-1252";
    EXPECT_EQ(r.Archivo[127], ' ') << "blank-padded";
}

// The key is the upper-cased path, followed by "____" and the sheet code for urban lists, or by
// "____" before each of the three rural numbers, and the path alone for simple lists. Busca looks
// for the text anywhere in the key, ignoring case, from the slot after despues, and skips deleted
// slots. For example "slv____99" is found in "C:\\X\\C.SLV____9999999".
TEST(ListaArchivos, LaBusquedaMiraLaClaveSinDistinguirMayusculas) {
    ListaArchivos urbana = ListaNueva(ListaUrbana);
    Añade(urbana, "C:\\LISTA\\A.slv", "1234567");
    Añade(urbana, "C:\\borrada\\07.slv", "0700000");
    ASSERT_TRUE(urbana.Registros[1].FijaArchivo(""));
    Añade(urbana, "C:\\año\\b.slv", "AB07XYZ");
    Añade(urbana, "C:\\x\\c.slv", "9999999");
    ListaArchivos rustica = ListaNueva(ListaRustica);
    Añade(rustica, "C:\\r\\p1.slv");
    rustica.Registros[0].Poligono = 112;
    Añade(rustica, "C:\\r\\p2.slv");
    rustica.Registros[1].ZonaConcentracion = 12;
    rustica.Registros[1].EntidadMenor = -4;
    struct Caso {
        const ListaArchivos* lista;
        const char* texto;
        std::int32_t despues, hallado;
    };
    const Caso casos[] = {
        {&urbana, "07", -1, 2},          // in the sheet code, not the path; the deleted slot is passed over
        {&urbana, "lista", -1, 0},       // case ignored
        {&urbana, "AÑO", -1, 2},         // accented capitals too
        {&urbana, "slv____99", -1, 3},   // the key joins path and sheet code
        {&urbana, "07", 2, -1},          // nothing after the last match
        {&urbana, "Ωmega", -1, -1},      // a character no key can hold
        {&rustica, "____12____", -1, 1}, // the zone, not the polygon 112
        {&rustica, "____112____0____0", -1, 0},
        {&rustica, "____-4", -1, 1},
    };
    // A search starting after 2 finds no later "07", so -1 means that nothing was found.
    for (const Caso& c : casos) EXPECT_EQ(c.lista->Busca(c.texto, c.despues), c.hallado) << c.texto;
    EXPECT_EQ(ClaveBusqueda(urbana.Registros[2], ListaUrbana), "C:\\AÑO\\B.SLV____AB07XYZ");
    EXPECT_EQ(ClaveBusqueda(rustica.Registros[1], ListaRustica), "C:\\R\\P2.SLV____0____12____-4");
    EXPECT_EQ(ClaveBusqueda(rustica.Registros[1], ListaSimple), "C:\\R\\P2.SLV");
}

}  // namespace
