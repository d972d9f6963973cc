// The orthophoto window's hold on its ".ort" file (creation, read-only mode,
// the save on close and another file after a failed one), the checks of an
// orthophoto and the printed list.
#include "raster/ListaORT.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/ErrorSistema.h"
#include "platform/Sistema.h"
#include "tests/raster/OrtosPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

const char* const Titulo = "Quimbrel - Referencias de Ortofotos";

// Sets only the fields Carga reads and loads nothing here; each test calls Carga or GuardaAlCerrar
// itself, and ArchivoORT afterwards shows which path the window kept.
ListaORT Lista(bool soloConsulta, const std::string& ruta) {
    ListaORT l;
    l.Titulo = Titulo;
    l.CopyRight = "Selvatro (c)";
    l.SoloConsulta = soloConsulta;
    l.ArchivoORT = ruta;
    return l;
}

// The error Carga throws, "" when none.
std::string ErrorCarga(ListaORT& l) {
    try {
        l.Carga();
        return "";
    } catch (const ErrorSistema& e) {
        // Gives the error as the window would show it, the form each case's error string is
        // written in: the code first, the calling routines in brackets at the end.
        return TextoErrorVentana(e);
    }
}

}  // namespace

TEST(ListaORT, CargaCreaAvisaORechaza) {
    CarpetaPrueba c;
    ListaDeOrtos({"A"}).Guarda(c / "una.ort");
    ListaOrtos borradas = ListaDeOrtos({"A"});
    // Sixteen blanks mark the only record deleted, so the file has a record but none in use.
    // Read-only mode opens it without error, whereas the list from NuevaListaOrtos, which never
    // had one, is refused as empty (4952).
    borradas.Registros[0].Ortofoto = std::string(16, ' ');
    borradas.Guarda(c / "borradas.ort");
    ListaOrtos vacia;
    vacia.NuevaListaOrtos();
    vacia.Guarda(c / "vacia.ort");
    // Long enough to hold a header, so the refusal this case expects (GRAF-4951) comes from what
    // the bytes say.
    std::ofstream(c / "ajena.ort") << "otra cosa cualquiera, más larga que una cabecera";
    // A folder under the list's name. Carga tries to write it as a new list, so the expected error
    // names GuardarORT inside Inicio.
    std::filesystem::create_directory(c / "carpeta.ort");
    struct Caso {
        const char* nombre;
        bool soloConsulta;
        std::string ruta;
        const char* mensaje;  // the message shown first, if any
        std::string error;
        // Records in use after Carga, as NumeroUsados counts them; 0 in every failing case.
        std::int32_t usados;
    } casos[] = {
        {"nueva", false, c / "nueva.ort", nullptr, "", 0},
        {"existente", false, c / "una.ort", nullptr, "", 1},
        {"consulta", true, c / "una.ort", "Modo SOLO CONSULTA: Los cambios NO serán guardados.", "", 1},
        {"consulta sin archivo", true, c / "falta.ort", nullptr,
         "Error 4953: SoloConsulta y no se pudo encontrar el archivo especificado (frmOrtos.Inicio)", 0},
        {"consulta vacía", true, c / "vacia.ort", "Modo SOLO CONSULTA",
         "Error 4952: SoloConsulta y el archivo especificado está vacío (frmOrtos.Inicio)", 0},
        {"consulta todo borrado", true, c / "borradas.ort", "Modo SOLO CONSULTA", "", 0},
        {"ajena", false, c / "ajena.ort", nullptr,
         "Error GRAF-4951: " + c / "ajena.ort" + " No es de Referencias de Ortofotos (frmOrtos.Inicio)", 0},
        {"carpeta", false, c / "carpeta.ort", nullptr,
         "Error 75: Error de acceso a la ruta o el archivo: " + c / "carpeta.ort" +
             " (frmOrtos.GuardarORT) (frmOrtos.Inicio)",
         0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        GuionAvisos g;
        if (caso.mensaje) g->EsperaMensaje(caso.mensaje);
        ListaORT l = Lista(caso.soloConsulta, caso.ruta);
        EXPECT_EQ(ErrorCarga(l), caso.error);
        // On failure Carga leaves ArchivoORT empty. On success it keeps the path as given,
        // including the new file it has just created.
        EXPECT_EQ(l.ArchivoORT, caso.error.empty() ? caso.ruta : "");
        EXPECT_EQ(l.Lista.NumeroUsados(), caso.usados);
        // Even the new list, which Carga writes at once (checked after the loop), comes back
        // unmodified.
        EXPECT_FALSE(l.Lista.Modificado);
    }
    // The new list was written at once, empty.
    EXPECT_EQ(VuelcaORT(c / "nueva.ort").at(0), "cabecera\t1\t0xE0000CDE\t-1\t62\t0\t63\t80\t5120\t5152");
}

TEST(ListaORT, SoloLecturaNoEscribeNunca) {
    CarpetaPrueba c;
    const std::string ruta = c / "ro.ort";
    ListaDeOrtos({"A"}).Guarda(ruta);
    const auto antes = VuelcaORT(ruta);
    // The read-only attribute alone turns the load into read-only mode with the scripted message,
    // although Lista was built with SoloConsulta false.
    sistema().FijaSoloLectura(ruta, true);
    GuionAvisos g;
    g->EsperaMensaje("El archivo " + ruta +
                     " tiene atributo de sólo lectura.\nSe continua en modo SOLO CONSULTA.\nLos cambios NO serán "
                     "guardados.");
    ListaORT l = Lista(false, ruta);
    l.Carga();
    EXPECT_TRUE(l.SoloConsulta);
    // A grown list with a new record and Modificado set, so only read-only mode stands between
    // GuardaAlCerrar and a write.
    l.Lista.AmpliaListaOrtos();
    l.Lista.Registros[1] = Orto("B");
    l.Lista.Modificado = true;
    // True lets the window close; the dump compared below shows the file untouched.
    EXPECT_TRUE(l.GuardaAlCerrar());
    sistema().FijaSoloLectura(ruta, false);
    EXPECT_EQ(VuelcaORT(ruta), antes);
}

TEST(ListaORT, TrasUnGuardadoFallidoOtraListaExistenteSoloConPermiso) {
    CarpetaPrueba c;
    // A plain file where a folder is needed makes every write to archivo/lista.ort fail with error
    // 75.
    std::ofstream(c / "archivo") << "x";
    const std::string otra = c / "otra.ort";
    ListaDeOrtos({"VIEJA"}).Guarda(otra);
    ListaORT l = Lista(false, c / "archivo/lista.ort");
    l.Lista = ListaDeOrtos({"NUEVA"});
    l.Lista.Modificado = true;
    GuionAvisos g;
    // The script answers the failed save with Retry, returns otra from the save dialog, then
    // answers Cancel when asked to overwrite that existing file.
    g->EsperaMensaje("Error: 75, Error de acceso a la ruta o el archivo: " + l.ArchivoORT +
                         " (frmOrtos.GuardarORT)\nNo se pudo almacenar " + l.ArchivoORT,
                     vbRetry)
        .EsperaGuardar(otra)
        .EsperaMensaje("El archivo " + otra + " ya existe.\n¿Desea reescribirlo?", vbCancel);
    // Nothing chosen: the old path stays and the window stays open.
    EXPECT_FALSE(l.GuardaAlCerrar());
    // With the overwrite cancelled, the failing path is kept and otra is left as it was.
    EXPECT_EQ(l.ArchivoORT, c / "archivo/lista.ort");
    EXPECT_EQ(VuelcaORT(otra).at(1).substr(0, 13), "0\tusado\tVIEJA");
    g->EsperaMensaje("No se pudo almacenar", vbRetry)
        .EsperaGuardar(otra)
        .EsperaMensaje("¿Desea reescribirlo?", vbYes);
    // This time the overwrite is accepted. The call switches ArchivoORT to otra but still returns
    // false, so the window stays open until the next call, which returns true with NUEVA in otra.
    EXPECT_FALSE(l.GuardaAlCerrar());
    EXPECT_EQ(l.ArchivoORT, otra);
    EXPECT_TRUE(l.GuardaAlCerrar());
    EXPECT_EQ(VuelcaORT(otra).at(1).substr(0, 13), "0\tusado\tNUEVA");
    EXPECT_EQ(g->ultimoDialogo.filtro, "Referencias de Ortofotos (*.ort)|*.ort");
}

TEST(ListaORT, ComprobacionesDeUnaOrtofoto) {
    const ListaOrtos l = ListaDeOrtos({"abc", "XYZ"});
    const std::array<std::string, 8> buenas = {"1", "2", "3.5", "-4", "5", "6", "7", "8"};
    // Copies the good corner texts and replaces the given indices; index 0 is XNO, 3 YNE, 5 YSE
    // and 6 XSO, as the expected messages show.
    auto con = [&](std::initializer_list<std::pair<int, const char*>> cambios) {
        auto e = buenas;
        for (const auto& [k, t] : cambios) e[static_cast<std::size_t>(k)] = t;
        return e;
    };
    struct Caso {
        const char* nombre;
        std::string orto;
        std::array<std::string, 8> esquinas;
        std::int32_t excluido;
        std::string mensaje;
        // Index of the corner the message is about; -1 when the fault is in the name or there is
        // none.
        int campo;
    } casos[] = {
        {"sin nombre", "   ", buenas, -1, "Debe dar valor al campo: Ortofoto.", -1},
        {"todas vacías", "N", con({{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}}), -1,
         "El campo XNO no es numérico. Repita.", 0},
        {"YNE", "N", con({{3, "x"}}), -1, "El campo YNE no es numérico. Repita.", 3},
        {"XSO antes que XSE", "N", con({{4, "a"}, {6, "b"}}), -1, "El campo XSO no es numérico. Repita.", 6},
        {"YSE la última", "N", con({{5, "1e999"}}), -1, "El campo YSE no es numérico. Repita.", 5},
        {"repetida", " XYZ ", buenas, -1, "La ortofoto XYZ ya existe.\nDebe cambiar la referencia.", -1},
        {"otra caja", "ABC", buenas, -1, "", -1},
        {"ella misma", "XYZ", buenas, 1, "", -1},
        {"coma", "N", con({{0, "1,5"}}), -1, "", -1},
    };
    // The checks do not run in index order. With 4 and 6 both bad, XSO (6) is named, and XNO is
    // named first when all are empty. A name is compared trimmed and with case kept: " XYZ "
    // repeats, but ABC does not match abc, and excluido 1 lets XYZ pass as itself. 1e999 overflows
    // and counts as not numeric, while 1,5 is accepted.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const FalloOrto f = CompruebaOrto(l, caso.orto, caso.esquinas, caso.excluido);
        EXPECT_EQ(f.mensaje, caso.mensaje);
        EXPECT_EQ(f.campo, caso.campo);
    }
    // OrtoTecleada trims the name and turns the eight texts into the corners, in the same index
    // order.
    const RegOrtofoto r = OrtoTecleada("  N  ", con({{6, "7.12345"}}));
    EXPECT_EQ(r.Ortofoto, "N");
    EXPECT_EQ(r.Esquinas(), (std::array<double, 8>{1, 2, 3.5, -4, 5, 6, 7.12345, 8}));
}

TEST(ListaORT, ListadoImpreso) {
    // Names go in from O(100+n) down to O101, so only the sort puts O101 first. The record at
    // index i carries corners 10i+1 to 10i+8 (21 to 28 at index 2 in the round trip test), hence
    // 321 to 328 for O101 at index 32.
    auto lineas = [](int n) {
        std::vector<std::string> nombres;
        for (int i = n; i >= 1; --i) nombres.push_back("O" + std::to_string(100 + i));
        ListaOrtos l = ListaDeOrtos(nombres);
        return ListadoOrtos(l, "Selvatro (c)", "/d/l.ort", "12/12/2026");
    };
    const std::string margen(7, ' ');
    // 33 orthophotos fill a page; the count goes alone onto the next one.
    auto l33 = lineas(33);
    // Five heading lines, two lines per orthophoto (66) and two for the count: a blank line and
    // the total.
    ASSERT_EQ(l33.size(), 5u + 66u + 2u);
    EXPECT_EQ(l33[0].texto, margen + "   Selvatro   (Referencias de Ortofotos)    12/12/2026    Página 1");
    EXPECT_TRUE(l33[0].negrita);
    EXPECT_EQ(l33[1].texto, margen + std::string(14, ' ') + "/d/l.ort");
    EXPECT_EQ(l33[3].texto, margen + "Ortofoto                NO            NE            SE            SO");
    // Sorted by name: O101 first, its two lines with the corners in 14 characters.
    EXPECT_EQ(l33[5].texto, margen + "O101            " + "       321.000       323.000       325.000       327.000");
    EXPECT_EQ(l33[6].texto, margen + std::string(16, ' ') + "       322.000       324.000       326.000       328.000");
    EXPECT_FALSE(l33[5].negrita);
    EXPECT_TRUE(l33[71].nuevaPagina);
    EXPECT_EQ(l33[71].texto, "");
    EXPECT_EQ(l33[72].texto, margen + "    Número de ortofotos: 33");
    EXPECT_TRUE(l33[72].negrita);
    // 34: the 34th on page 2 under a new heading.
    auto l34 = lineas(34);
    EXPECT_TRUE(l34[71].nuevaPagina);
    EXPECT_EQ(l34[71].texto.substr(l34[71].texto.size() - std::string("    Página 2").size()), "    Página 2");
    EXPECT_EQ(l34.back().texto, margen + "    Número de ortofotos: 34");
    // Deleted ones are left out; names sort without regard to case.
    ListaOrtos l = ListaDeOrtos({"b", "A", "borrada", "C"});
    l.Registros[2].Ortofoto = std::string(16, ' ');
    const auto m = ListadoOrtos(l, "Selvatro (c)", "/d/l.ort", "x");
    ASSERT_EQ(m.size(), 5u + 6u + 2u);
    EXPECT_EQ(m[5].texto.substr(7, 16), "A               ");
    EXPECT_EQ(m[7].texto.substr(7, 16), "b               ");
    EXPECT_EQ(m[9].texto.substr(7, 16), "C               ");
    EXPECT_TRUE(ListadoOrtos(ListaDeOrtos({}), "S", "r", "f").empty());
}
