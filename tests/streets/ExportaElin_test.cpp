/*
 * Tests three outputs built from a TablaElin. LineasCSU turns the live entries into fixed-width CR
 * LF lines after a header line that carries the list's path. EligeArchivoLista with
 * DialogoDestinoCSU picks a destination file through a scripted dialog and asks before creating or
 * rewriting it. ListadoElin produces the printed list, sorted by number, in pages with headings
 * and a total. Both the export and the listing leave out deleted entries (Numero -1). The dialog
 * test stores a DatFmt setting in ajustes() and removes it at the end.
 */
#include "streets/ExportaElin.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "platform/Ajustes.h"
#include "streets/ReglasElin.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

// Appends the entries in order, so slot 0 holds the first one.
TablaElin Tabla(const std::vector<RegElin>& entradas) {
    TablaElin t;
    for (const RegElin& r : entradas) t.AñadeRegistro(r);
    return t;
}

// Splits on CR LF and drops the terminators; each export line ends with one, so the last piece is
// the last line rather than an empty string.
std::vector<std::string> Trozos(const std::string& bytes) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t f = bytes.find("\r\n", i);
        v.push_back(bytes.substr(i, f - i));
        i = f + 2;
    }
    return v;
}

}  // namespace

// Four entries with one deleted give 3 records and 4 lines of 94 bytes. A 91 line has 14 blanks
// after the type, Numero right-aligned in columns 16 to 25, 5 blanks, siglas in 6 columns, the
// name in 41 and CodigoEje in 16.
TEST(LineasCSU, CabeceraYUnaLinea91PorEntradaViva) {
    // Only the first 41 characters of this 56-character name fit the column, so the 15 Bs are
    // dropped.
    const std::string nombre56 = std::string(41, 'A') + std::string(15, 'B');
    const TablaElin t = Tabla({EntradaElin(7, "CL", "Mayor", "EJE1"), EntradaElin(-1, "CL", "Borrada", ""),
                               EntradaElin(999999999, "AVDA", nombre56, "0123456789ABCDEF"),
                               EntradaElin(3, "", "Peñón", "")});
    const ExportacionCSU e = LineasCSU(t, "/datos/calles.eln");
    EXPECT_EQ(e.Registros, 3);
    const std::vector<std::string> l = Trozos(e.Bytes);
    ASSERT_EQ(l.size(), 4u);
    for (const std::string& x : l) EXPECT_EQ(x.size(), 94u);
    // The header is "00" followed by the path, padded to 92 characters.
    EXPECT_EQ(l[0], "00/datos/calles.eln" + std::string(75, ' '));
    EXPECT_EQ(l[1], "91" + std::string(14, ' ') + std::string(9, ' ') + "7" + std::string(5, ' ') + "CL    " + "Mayor" +
                        std::string(36, ' ') + "EJE1" + std::string(12, ' '));
    EXPECT_EQ(l[2].substr(16, 10), " 999999999");
    EXPECT_EQ(l[2].substr(37, 41), std::string(41, 'A'));
    EXPECT_EQ(l[2].substr(78), "0123456789ABCDEF");
    // Windows bytes, one a character.
    EXPECT_EQ(l[3].substr(37, 5), "Pe\xF1\xF3n");
}

// This path is 1 + 60 + 1 + 60 + 4 = 126 characters, more than the 92 available, so it is
// shortened with AbreviaTexto. With no live entry the export is the header alone: 94 + 2 = 96
// bytes and 0 records.
TEST(LineasCSU, LaRutaLargaSeAbreviaYSinEntradasQuedaLaCabecera) {
    const std::string ruta = "/" + std::string(60, 'c') + "/" + std::string(60, 'd') + ".eln";
    const ExportacionCSU e = LineasCSU(Tabla({EntradaElin(-1, "CL", "X", "")}), ruta);
    EXPECT_EQ(e.Registros, 0);
    ASSERT_EQ(e.Bytes.size(), 96u);
    EXPECT_EQ(e.Bytes.substr(2, 92), EscribeCampoFijo(defGeneral::AbreviaTexto(ruta, 92), 92));
    EXPECT_NE(e.Bytes.find("...."), std::string::npos);
}

// DatFmt points at the test folder, so the dialog must open there; each case scripts the save
// dialog's answer and, when a question is expected, the reply to the message box.
TEST(DestinoCSU, ProponeElNombreDeLaListaYPreguntaComoElArchivoPide) {
    CarpetaPrueba c;
    ajustes().Guarda("Selvatro", "Instal", "DatFmt", c.Ruta() + "/");
    // A file that already exists, to bring up the rewrite question.
    const std::string existe = c / "hay.csu";
    { std::ofstream(existe) << "x"; }
    struct Caso {
        bool soloConsulta;
        std::string ruta;
        std::string pregunta;  // "": none
        int respuesta;
        bool tomado;
    } casos[] = {
        {false, c / "nuevo.csu", "El archivo " + (c / "nuevo.csu") + " no existe.\n¿Desea crearlo?", vbYes, true},
        {false, existe, "ya existe.\n¿Desea reescribirlo?", vbCancel, false},
        {true, c / "nuevo.csu", "", 0, true},
        {true, existe, "¿Desea reescribirlo?", vbYes, true},
    };
    // With soloConsulta a new file is taken without asking, but an existing one is still asked
    // about. Without it both cases ask, and a Cancel reply gives an empty path with cancelado set.
    for (const Caso& k : casos) {
        GuionAvisos g;
        g->EsperaGuardar(k.ruta);
        if (!k.pregunta.empty()) g->EsperaMensaje(k.pregunta, k.respuesta);
        bool cancelado = false;
        const std::string r =
            EligeArchivoLista(DialogoDestinoCSU("Titulo", "Selvatro (c)", "/x/calles.eln", k.soloConsulta), cancelado);
        EXPECT_EQ(r, k.tomado ? k.ruta : "") << k.ruta;
        EXPECT_EQ(cancelado, !k.tomado);
        EXPECT_EQ(g->ultimoDialogo.titulo, "Abrir archivo .csu destino.");
        // The suggested name is the list's file name without its folder or extension:
        // /x/calles.eln gives calles.
        EXPECT_EQ(g->ultimoDialogo.nombreInicial, "calles");
        EXPECT_EQ(g->ultimoDialogo.filtro, "Archivos de Ent. Lineales y Vías (*.csu)|*.csu");
        EXPECT_EQ(g->ultimoDialogo.carpetaInicial, c.Ruta());
        EXPECT_EQ(g->ultimoDialogo.extensionDefecto, "csu");
    }
    // Removes the setting so that later tests see no DatFmt.
    ajustes().Borra("Selvatro", "Instal", "DatFmt");
}

// ---- The printed list ----------------------------------------------------------

namespace {

// Keeps only the text of each line so that whole lines can be compared as strings.
std::vector<std::string> Textos(const std::vector<LineaListado>& l) {
    std::vector<std::string> v;
    for (const LineaListado& x : l) v.push_back(x.texto);
    return v;
}

}  // namespace

// The listing sorts by ascending number and keeps equal numbers in table order (Mayor before Otra
// siete). The deleted entry is left out, so the total is 4 and there are 5 heading lines, 4
// entries, a blank line and the total.
TEST(ListadoElin, ColumnasOrdenPorNumeroYTotal) {
    const TablaElin t =
        Tabla({EntradaElin(7, "CL", "Mayor", "EJE1"), EntradaElin(999999999, "AVENID", std::string(56, 'n'), "CODIGO"),
               EntradaElin(-1, "CL", "Borrada", ""), EntradaElin(3, "", "Ñandú", "0123456789ABCDEF"),
               EntradaElin(7, "PZ", "Otra siete", "")});
    const std::vector<LineaListado> l = ListadoElin(t, "Selvatro (c) 2026", "/d/calles.eln", "12/12/2026");
    const std::vector<std::string> x = Textos(l);
    ASSERT_EQ(x.size(), 11u);
    EXPECT_EQ(x[0], std::string(10, ' ') + "Selvatro   (Entidades Lineales)" + std::string(16, ' ') +
                        "12/12/2026    Página 1");
    EXPECT_EQ(x[1], std::string(21, ' ') + "/d/calles.eln");
    EXPECT_EQ(x[3], "    Ent.Lineal Siglas Nombre de vía" + std::string(37, ' ') + " Código del Eje");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(l[static_cast<std::size_t>(i)].negrita);
    // Each column: 4 blanks, the number right-aligned in 10, a blank, siglas right-aligned in 6, a
    // blank, the name in 50 and a blank before CodigoEje in 16. Widths count characters, so Ñandú
    // takes 5 columns even though it has more bytes.
    EXPECT_EQ(x[5], "    " + std::string(9, ' ') + "3" + std::string(7, ' ') + " " + "Ñandú" + std::string(45, ' ') + " " +
                        "0123456789ABCDEF");
    EXPECT_EQ(x[6], "    " + std::string(9, ' ') + "7" + "     CL Mayor" + std::string(45, ' ') + " EJE1" +
                        std::string(12, ' '));
    EXPECT_EQ(x[7].substr(14, 8), "     PZ ");
    // The 56-character name is cut to 50.
    EXPECT_EQ(x[8], "     999999999 AVENID " + std::string(50, 'n') + " CODIGO" + std::string(10, ' '));
    EXPECT_FALSE(l[8].negrita);
    EXPECT_EQ(x[9], "");
    EXPECT_EQ(x[10], "        Número de Entidades Lineales: 4");
    EXPECT_TRUE(l[10].negrita);
    // The list keeps its own order.
    EXPECT_EQ(t.Registro(0).Numero, 7);
}

// A page holds 66 entries. With no live entry nothing is produced; with 66 the page is full, so
// the blank line and the total go to page 2; with 67 the last entry opens page 2 with the 5
// heading lines again: 5 + 66 + 5 + 1 + 2 = 79 lines.
TEST(ListadoElin, PaginasDe66Entradas) {
    struct Caso {
        int entradas;
        std::size_t lineas;
        int paginas;
    } casos[] = {{0, 0, 0}, {66, 5 + 66 + 2, 2}, {67, 5 + 66 + 5 + 1 + 2, 2}};
    for (const Caso& k : casos) {
        std::vector<RegElin> e{EntradaElin(-1, "CL", "Borrada", "")};
        // The entries are added in descending order behind a deleted one, so the listing has to
        // sort them.
        for (int i = k.entradas; i >= 1; --i) e.push_back(EntradaElin(i, "CL", "V" + std::to_string(i), ""));
        const std::vector<LineaListado> l = ListadoElin(Tabla(e), "Selvatro", "r.eln", "f");
        ASSERT_EQ(l.size(), k.lineas) << k.entradas;
        // One page for any output that is not empty, plus one for each line flagged nuevaPagina.
        int paginas = l.empty() ? 0 : 1;
        for (const LineaListado& x : l) paginas += x.nuevaPagina;
        EXPECT_EQ(paginas, k.paginas) << k.entradas;
        if (k.entradas == 66) {
            // The blank line and the total alone on page 2, without heading.
            EXPECT_TRUE(l[71].nuevaPagina);
            EXPECT_EQ(l[71].texto, "");
            EXPECT_EQ(l[72].texto, "        Número de Entidades Lineales: 66");
        }
        if (k.entradas == 67) {
            EXPECT_TRUE(l[71].nuevaPagina);
            EXPECT_NE(l[71].texto.find("Página 2"), std::string::npos);
            EXPECT_EQ(l[76].texto.substr(4, 10), "        67");
        }
    }
}
