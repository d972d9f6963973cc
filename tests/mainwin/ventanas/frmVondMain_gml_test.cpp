// The GML import command of the main window, driven through its menu entry:
// its questions and report, the lines it stores, and every way out of it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <fstream>

#include "mainwin/ventanas/ComandosGML.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;

namespace {

const char* const Entrada = "mnuArchivoImportarParcelaGML";
const char* const Pregunta = "Se van a importar todas las líneas contenidas en el archivo utilizando el código 'LI'";

// Walks every element from PrimerElto through SiguienteElto and counts those whose code, with
// blanks trimmed, is "LI"; a drawing with no elements gives 0.
std::int32_t LineasLI(clDat& d) {
    std::int32_t n = 0;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto())
        if (defGeneral::QuitaBlancos(d.LeeElto().Codigo()) == "LI") ++n;
    return n;
}

// A started window with a file open that holds the code "LI" (a 2D line).
std::unique_ptr<frmVondMain> ConLI(EntornoPrincipal& e, std::int16_t tipo = 201) {
    auto w = ArrancaConArchivo(e);
    // The code's type decides what the import does with it: the tests below store lines with 201
    // and 203, while 202 ends in "No se pudo guardar puntos".
    w->Dat->AñadeCodigo(CodigoPrueba("LI", tipo, 0, EnPantalla));
    // Saving here leaves the drawing unmodified, so a later Modificado() of false shows that the
    // import saved its own changes.
    w->GuardarArchivoGrafico(true);
    return w;
}

// Each sample is copied into the environment's directory, so the reports show that path. copy_file
// throws if the target already exists, so each name can be copied only once per environment.
std::string Copia(EntornoPrincipal& e, const std::string& nombre) {
    const std::string r = e.dir / nombre;
    fs::copy_file(DatosPrueba("gml/" + nombre), r);
    return r;
}

TEST(ImportarGML, EntradaDelSubmenuImportar) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    const Comando* c = w->Comandos.Busca(Entrada);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Padre, "mnuArchivoImportar");
    ASSERT_NE(w->Entrada(Entrada), nullptr);
    EXPECT_EQ(w->Entrada(Entrada)->text().toStdString(), "Formato &GML de Parcela Catastral");
    // Without a file: a beep; in read-only mode: the notice.
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(e.avisos->pitidos, 1);
    auto v = ConLI(e);
    v->ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    // The handler is called directly on the read-only window. Agotado then shows that the notice
    // was the only dialog.
    mnuArchivoImportarParcelaGML_Click(*v);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(ImportarGML, ParcelasConSuInforme) {
    EntornoPrincipal e;
    auto w = ConLI(e);
    const std::string gml = Copia(e, "cp40.gml");
    // The script is consumed in order: the open dialog returns the copy, the question is accepted,
    // and then the report comes. A fragment of the report's text is enough to match it.
    e.avisos->EsperaAbrir(gml).EsperaMensaje(Pregunta, vbOK).EsperaMensaje("IMPORTAR LINEAS DE ARCHIVO GML");
    w->Entrada(Entrada)->trigger();
    ASSERT_TRUE(e.avisos->Agotado());
    // Each dialog is recorded as "title|text", so the last entry is the whole report.
    const std::string informe = e.avisos->mostrados.back();
    EXPECT_EQ(informe,
              "Importar formato GML de Parcela|IMPORTAR LINEAS DE ARCHIVO GML DE PARCELA.\r\n\r\n"
              "Archivo GML de Parcela: \r\n" + gml + "\r\n\r\n"
              "Se encontraron 3 Referencias Catastrales:\r\n9872023VH5797S\r\n9872024VH5797S\r\n9872025VH5797S\r\n"
              "\r\nPuntos: 25\r\n");
    // The open dialog is the first entry recorded, with "<abrir>" as its text.
    EXPECT_EQ(e.avisos->mostrados[0], "Abrir Archivo GML de Parcela|<abrir>");
    EXPECT_EQ(LineasLI(*w->Dat), 5);
    EXPECT_FALSE(w->Dat->Modificado());  // saved
    EXPECT_TRUE(w->ModoVisualizacion);
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    // The busy cursor is gone once the command returns.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The elements are there: adding more asks first; No leaves the file as it is.
    e.avisos->EsperaMensaje(" ya contiene elementos gráficos.\r\n ¿Desea añadirle más elementos gráficos?", vbNo);
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(LineasLI(*w->Dat), 5);
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    // Yes imports them again.
    e.avisos->EsperaMensaje("ya contiene", vbYes).EsperaAbrir(gml).EsperaMensaje(Pregunta, vbOK).EsperaMensaje("Puntos: 25");
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(LineasLI(*w->Dat), 10);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(ImportarGML, EdificiosSinReferencias) {
    EntornoPrincipal e;
    auto w = ConLI(e, 203);
    const std::string gml = Copia(e, "edificios.gml");
    e.avisos->EsperaAbrir(gml).EsperaMensaje(Pregunta, vbOK).EsperaMensaje("IMPORTAR");
    w->Entrada(Entrada)->trigger();
    const std::string informe = e.avisos->mostrados.back();
    // The buildings file has no cadastral references, so its report goes straight from the path to
    // "Puntos: 20".
    EXPECT_EQ(informe.find("Referencia"), std::string::npos);
    EXPECT_NE(informe.find(gml + "\r\n\r\nPuntos: 20\r\n"), std::string::npos) << informe;
    EXPECT_EQ(LineasLI(*w->Dat), 4);
}

TEST(ImportarGML, SalidasSinImportar) {
    EntornoPrincipal e;
    auto w = ConLI(e);
    const std::string gml = Copia(e, "cp40.gml");
    // The text of status panel 1 before any exit is kept, to check that no way out changes it.
    const std::string defecto = w->Panel(1);
    // Cancel in the file dialog.
    e.avisos->EsperaAbrir("");
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(w->Panel(1), defecto);
    // A name that is no file (the dialog takes existing files only: the one
    // chosen is gone once it answers): asked again, then given up.
    const std::string falta = e.dir / "falta.gml";
    // The file exists when it is chosen, because the dialog takes existing files only, and Despues
    // removes it right after the answer. The command then finds no file: Retry opens the dialog
    // again with the file written back, and Cancel gives up.
    const auto desaparece = [&] { std::filesystem::remove(falta); };
    std::ofstream(falta) << "x";
    e.avisos->EsperaAbrir(falta)
        .Despues(desaparece)
        .EsperaMensaje("No ha especificado ningún archivo", vbRetry)
        .Despues([&] { std::ofstream(falta) << "x"; })
        .EsperaAbrir(falta)
        .Despues(desaparece)
        .EsperaMensaje("No ha especificado ningún archivo", vbCancel);
    w->Entrada(Entrada)->trigger();
    // Cancel at the question: no report, nothing stored.
    e.avisos->EsperaAbrir(gml).EsperaMensaje(Pregunta, vbCancel);
    w->Entrada(Entrada)->trigger();
    // A file that is no GML: its errors, nothing stored.
    std::ofstream(e.dir / "malo.gml") << "no es GML\n";
    e.avisos->EsperaAbrir(e.dir / "malo.gml")
        .EsperaMensaje(Pregunta, vbOK)
        .EsperaMensaje("Se encontraron errores en el archivo:\r\n" + (e.dir / "malo.gml") + "\r\n\r\n");
    w->Entrada(Entrada)->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    // After all these exits nothing was stored, neither LI lines nor any other element.
    EXPECT_EQ(LineasLI(*w->Dat), 0);
    EXPECT_EQ(w->Dat->NumeroElementos(), 0);
    EXPECT_EQ(w->Panel(1), defecto);
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ImportarGML, SinCodigoLIOConLIQueNoEsLinea) {
    // Type 0 means the drawing has no "LI" code at all, and 202 means it has one that the import
    // cannot store lines with. Both end in the save error, and only the first also reports the
    // missing code.
    for (std::int16_t tipo : {std::int16_t{0}, std::int16_t{202}}) {
        EntornoPrincipal e;
        auto w = tipo ? ConLI(e, tipo) : ArrancaConArchivo(e);
        const std::string gml = Copia(e, "edificios.gml");
        e.avisos->EsperaAbrir(gml).EsperaMensaje(Pregunta, vbOK).EsperaMensaje("ERR: No se pudo guardar puntos.");
        w->Entrada(Entrada)->trigger();
        const std::string informe = e.avisos->mostrados.back();
        EXPECT_EQ(informe.find("ERR: No se encontró el código 'LI'.") != std::string::npos, tipo == 0) << informe;
        EXPECT_EQ(w->Dat->NumeroElementos(), 0);
        // A failed import leaves the drawing unmodified.
        EXPECT_FALSE(w->Dat->Modificado());
        EXPECT_TRUE(e.avisos->Agotado());
    }
}

}  // namespace

namespace {

TEST(ImportarGML, ArchivoSinCodigos) {
    EntornoPrincipal e;
    const std::string ruta = e.dir / "sin.slv";
    fs::copy_file(DatosPrueba("documento/nuevo.slv"), ruta);
    auto w = e.Arranca();
    // The drawing opened has no codes, so the command stops at "No hay códigos." before any file
    // dialog.
    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(w->HayArchivo());
    ASSERT_EQ(w->Dat->NumeroCodigos(), 0);
    e.avisos->EsperaMensaje("No hay códigos.");
    w->Entrada(Entrada)->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
}

}  // namespace
