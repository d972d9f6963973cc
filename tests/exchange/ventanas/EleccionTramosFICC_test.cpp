// The choice of the tramo file on the window's side: the dialog asked again
// until a file fits, the MUC doubts asked of the user in the order and words
// of the analysis, a refusal shown.
#include "exchange/ventanas/EleccionTramosFICC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/OyenteCalculo.h"
#include "platform/Ajustes.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/AvisosGuion.h"

namespace {

// Pads or cuts the text to one 80-character record, so "100" becomes "100" followed by 77 spaces.
std::string R(const std::string& texto) {
    std::string r = texto;
    r.resize(80, ' ');
    return r;
}

// A tramo header: the letters, municipality 016 080, name, company, date,
// scale.
std::string Cabecera(const std::string& letras = "TU") {
    // Starts from 80 spaces and writes each field at its 1-based column: en(6, "016") replaces
    // 0-based positions 5 to 7. Tests vary only the letters, e.g. "TCP" against "TCQ" to change
    // the third character.
    std::string r(80, ' ');
    auto en = [&](std::size_t c, const std::string& t) { r.replace(c - 1, t.size(), t); };
    en(1, letras);
    en(6, "016");
    en(9, "080");
    en(21, "VILLA PRUEBA");
    en(48, "EMPRESA");
    en(56, "010224");
    en(69, "01000");
    return r;
}

// The separator follows every record, the last included; with "" the records run together as fixed
// 80-character records, with "\r\n" as lines.
std::string Une(const std::vector<std::string>& registros, const std::string& separador) {
    std::string s;
    for (const std::string& r : registros) s += r + separador;
    return s;
}

const std::vector<std::string> Tramos = {Cabecera(), R("/ABC0000001 primera"), R("*000100000001"), R("/ABC0000002"),
                                         R("100")};

TEST(EleccionTramosFICC, ElegirArchivoTramosPideOtraVezHastaUnoValido) {
    ArchivosDePrueba a;
    a->Archivo("/datos.v/tramosU.htr", Une(Tramos, ""));
    // The dialog takes existing files only: the wrong kinds exist, and one
    // chosen file is gone before it is opened.
    for (const char* r : {"/datos.v/tramos.shp", "/datos.v/tramos.qtr", "/datos.v/falta.t"}) a->Archivo(r, "x");
    // In-memory settings replace the installed ones for this test, and the previous ones are
    // restored at its end; the DatFmt value is stored before any picker runs.
    AjustesMemoria aj;
    Ajustes* previo = &ajustes();
    InstalaAjustes(&aj);
    aj.Guarda("Quimbrel", "Instal", "DatFmt", "/datos.v/");
    GuionAvisos g;
    // Each EsperaAbrir answers one dialog with that path, and Retry on a message brings the dialog
    // back. The Despues hook deletes falta.t right after it is chosen, so it exists for the dialog
    // but is gone when checked, which gives the "no existe" message.
    g->EsperaAbrir("/datos.v/tramos.shp")
        .EsperaMensaje("Extensión del nombre de archivo no válida.", vbRetry)
        .EsperaAbrir("/datos.v/falta.t")
        .Despues([&] { a->BorraArchivo("/datos.v/falta.t"); })
        .EsperaMensaje("El archivo /datos.v/falta.t no existe.", vbRetry)
        .EsperaAbrir("/datos.v/tramosU.htr");
    const LectorFICC l(VarianteFICC::ClasicoUrbana);
    // Starts true so the later EXPECT_FALSE shows that the call clears it.
    bool cancelado = true;
    EXPECT_EQ(ElegirArchivoTramos(VarianteFICC::ClasicoUrbana, "Importar", "Quimbrel 1.0", cancelado),
              "/datos.v/tramosU.htr");
    EXPECT_FALSE(cancelado);
    // Entries are recorded as "title|text"; the one at index 1 is the extension message under the
    // caller's title.
    EXPECT_EQ(g->mostrados[1], "Importar|Extensión del nombre de archivo no válida.");
    EXPECT_EQ(g->botonesMostrados[1], vbExclamation + vbRetryCancel);
    EXPECT_EQ(l.FiltroTramos(), "Archivos Tramos Urbana FICC-Clásico (*.htr;*.t)|*.htr;*.t");
    EXPECT_EQ(LectorFICC(VarianteFICC::ClasicoRustica).FiltroTramos(),
              "Archivos Tramos Rústica FICC-Clásico (*.qtr;*.t)|*.qtr;*.t");

    // Appended to the same script: Cancel on the extension message ends the choice with "" and
    // sets cancelado.
    g->EsperaAbrir("/datos.v/tramos.qtr").EsperaMensaje("Extensión del nombre de archivo no válida.", vbCancel);
    EXPECT_EQ(ElegirArchivoTramos(VarianteFICC::ClasicoUrbana, "Importar", "Quimbrel", cancelado), "");
    EXPECT_TRUE(cancelado);
    InstalaAjustes(previo);
}

// The MUC dialogs: their filters, the extensions in any case, and a dialog
// that fails said with the window's own tail.
TEST(EleccionTramosFICC, ElegirArchivoTramosMUC) {
    EXPECT_EQ(LectorFICC(VarianteFICC::MUCUrbana).FiltroTramos(),
              "Archivos de Tramos Urbana FICC-DGC-MUC (*.htr;*.t)|*.htr;*.t");
    EXPECT_EQ(LectorFICC(VarianteFICC::MUCRustica).FiltroTramos(),
              "Archivos de Tramos Rústica FICC-DGC-MUC (*.qtr;*.t)|*.qtr;*.t");
    ArchivosDePrueba a;
    // An upper-case .QTR name is taken by the rústica MUC picker.
    a->Archivo("/d.2020/SETR.QTR", "x");
    GuionAvisos g;
    g->EsperaAbrir("/d.2020/SETR.QTR");
    bool cancelado = true;
    EXPECT_EQ(ElegirArchivoTramos(VarianteFICC::MUCRustica, "Quimbrel", "Selvatro", cancelado), "/d.2020/SETR.QTR");
    EXPECT_FALSE(cancelado);

    // The dialog itself throws. The expected message joins the error number, its text and the
    // window's own tail in parentheses, and cancelado stays false because a failure is not a
    // cancel.
    struct Falla : AvisosGuion {
        std::string AbrirArchivo(DialogoArchivo&) override { throw ErrorSistema(BaseError + 5, "Sin diálogo"); }
    } falla;
    falla.EsperaMensaje("Error " + std::to_string(BaseError + 5) + ", Sin diálogo (Abrir Rústica FICC-DGC-MUC)");
    Avisos* previo = &avisos();
    InstalaAvisos(&falla);
    EXPECT_EQ(ElegirArchivoTramos(VarianteFICC::MUCRustica, "T", "Selvatro", cancelado), "");
    EXPECT_FALSE(cancelado);
    InstalaAvisos(previo);
    EXPECT_TRUE(falla.Agotado());
}

TEST(EleccionTramosFICC, BuscarUnidadesCapturaMuestraElRechazo) {
    ArchivosDePrueba a;
    // A one-character file is refused; the shown message gives the path in upper case.
    a->Archivo("/d/corto.t", "T");
    GuionAvisos g;
    g->EsperaAbrir("/d/corto.t").EsperaMensaje("Archivo /D/CORTO.T\r\nDEMASIADO PEQUEÑO.\r\nArchivo no válido.");
    std::string ruta;
    BuscarUnidadesCaptura(VarianteFICC::ClasicoUrbana, "Quimbrel", "Quimbrel", ruta);
    EXPECT_EQ(ruta, "");
}

TEST(EleccionTramosFICC, PreguntasDeLasCabecerasMUC) {
    const std::string resto(80, ' ');
    ArchivosDePrueba a;
    a->Archivo("/d/28900R.htr", Cabecera("TCP") + resto);
    a->Archivo("/d/28900U.htr", Cabecera("TCQ") + resto);
    a->Archivo("/d/28900R.qtr", Cabecera("TCD") + resto);
    GuionAvisos g;
    // For MUCUrbana a name not ending in 'U' raises a question, and No leaves only "NO URBANA." as
    // the header text.
    g->EsperaMensaje("El nombre del archivo (28900R) no acaba en 'U'.\r\nPuede que no sea FICC-DGC-MUC de Urbana.", vbNo);
    EXPECT_EQ(ExplorarUnidadesPreguntando(VarianteFICC::MUCUrbana, "/d/28900R.htr", "Q").Cabecera.Texto, "NO URBANA.");

    // The third header letter 'Q' instead of 'P' raises a question; Yes lets the analysis go on.
    g->EsperaMensaje("Carácter 3 de cabecera no es 'P'.\r\n", vbYes);
    const CabeceraTramos c = ExplorarUnidadesPreguntando(VarianteFICC::MUCUrbana, "/d/28900U.htr", "Q").Cabecera;
    EXPECT_EQ(c.TipoSeparador, 1);
    EXPECT_NE(c.Texto.find("\r\nFormato FICC-DGC-MUC\r\nMunicipio: 016080 VILLA PRUEBA\r\n"), std::string::npos);

    // The rústica header "TCD" raises no question, as none is scripted, and the key joins 016, 080
    // and R into "016080R".
    const CabeceraTramos r = ExplorarUnidadesPreguntando(VarianteFICC::MUCRustica, "/d/28900R.qtr", "Q").Cabecera;
    EXPECT_EQ(r.ClaveMunicipio, "016080R");
    EXPECT_NE(r.Texto.find("Formato FICC-DGC-MUC Rústica\r\n"), std::string::npos);
    EXPECT_NE(r.Texto.find("SIREF (Cód. EPSG): \r\n"), std::string::npos);
    EXPECT_TRUE(g->Agotado());
}


// The column-3 doubt comes once the analysis has shown itself; let pass, the
// analysis runs again without saying so a second time, and the scan goes on.
TEST(EleccionTramosFICC, UnaDudaAceptadaNoRepiteElAnalisisEnLaCaja) {
    // Records each progress text and counts the closings, so the test can see how often the
    // analysis announced itself.
    struct Caja : OyenteCalculo {
        std::vector<std::string> textos;
        int finales = 0;
        void BarInicio(const std::string& t, double, double) override { textos.push_back(t); }
        void BarFinal() override { ++finales; }
    } caja;
    ArchivosDePrueba a;
    a->Archivo("/d/SETU.htr", Une({Cabecera("TCQ"), R("/ABC0000001"), R("100")}, "\r\n"));
    GuionAvisos g;
    g->EsperaMensaje("Carácter 3 de cabecera no es 'P'.", vbYes);
    const UnidadesTramos u = ExplorarUnidadesPreguntando(VarianteFICC::MUCUrbana, "/d/SETU.htr", "Q", &caja);
    EXPECT_EQ(u.Unidades, std::vector<std::string>{"ABC0000001"});
    // Only one "Analizando" text appears even though the analysis ran again after the accepted
    // doubt.
    EXPECT_EQ(caja.textos, (std::vector<std::string>{"Analizando ...\r\n/d/SETU.htr", "", "Buscando unidades de captura ..."}));
    EXPECT_EQ(g->botonesMostrados, std::vector<int>{vbQuestion + vbYesNo});
    EXPECT_EQ(g->mostrados[0].substr(0, 2), "Q|");

    // No: the refusal, shown as the window shows it.
    g->EsperaAbrir("/d/SETU.htr").EsperaMensaje("Carácter 3 de cabecera no es 'P'.", vbNo)
        .EsperaMensaje("Archivo /D/SETU.HTR\r\nCarácter 3 de cabecera no es 'P'\r\nArchivo no válido.");
    std::string ruta;
    EXPECT_TRUE(BuscarUnidadesCaptura(VarianteFICC::MUCUrbana, "Q", "Quimbrel", ruta).Unidades.empty());
    EXPECT_EQ(ruta, "");
}

}  // namespace
