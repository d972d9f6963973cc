// The GML import command of the main window, driven through its menu entry:
// its questions and report, the lines it stores, and every way out of it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "mainwin/ordenes/ComandosGML.h"
#include "mainwin/ventanas/frmVondText.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;

namespace {

const char* const Entrada = "mnuArchivoImportarParcelaGML";
const char* const Pregunta = "Se van a importar todas las líneas contenidas en el archivo utilizando el código 'LI'";

std::int32_t LineasLI(clDat& d) {
    std::int32_t n = 0;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto())
        if (defGeneral::QuitaBlancos(d.LeeElto().Codigo()) == "LI") ++n;
    return n;
}

// A started window with a file open that holds the code "LI" (a 2D line).
std::unique_ptr<frmVondMain> ConLI(EntornoPrincipal& e, std::int16_t tipo = 201) {
    auto w = ArrancaConArchivo(e);
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("LI", tipo, 0, EnPantalla));
    w->GuardarArchivoGrafico(true);
    return w;
}

// The report as the text window shows it ("" when the window is not there).
std::string Informe(frmVondMain& w) { return w.Hijas().frmTexto ? w.Hijas().frmTexto->Texto() : std::string(); }

std::string Copia(EntornoPrincipal& e, const std::string& nombre) {
    const std::string r = e.dir / nombre;
    fs::copy_file(DatosPrueba("gml/" + nombre), r);
    return r;
}

// The file chosen and the question answered OK: the report the text window shows.
std::string Importa(EntornoPrincipal& e, frmVondMain& w, const std::string& gml) {
    e.avisos->EsperaAbrir(gml).EsperaMensaje(Pregunta, vbOK);
    w.Entrada(Entrada)->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    return Informe(w);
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
    v->Sesion().ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    mnuArchivoImportarParcelaGML_Click(v->Sesion(), *v);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(ImportarGML, ParcelasConSuInforme) {
    EntornoPrincipal e;
    auto w = ConLI(e);
    const std::string gml = Copia(e, "cp40.gml");
    // The report is no message box: it goes to the text window.
    e.avisos->EsperaAbrir(gml).EsperaMensaje(Pregunta, vbOK);
    w->Entrada(Entrada)->trigger();
    ASSERT_TRUE(e.avisos->Agotado());
    ASSERT_TRUE(w->TextEstaVisible());
    EXPECT_EQ(Informe(*w),
              "IMPORTAR LINEAS DE ARCHIVO GML DE PARCELA.\r\n\r\n"
              "Archivo GML de Parcela: \r\n" + gml + "\r\n\r\n"
              "Se encontraron 3 Referencias Catastrales:\r\n9872023VH5797S\r\n9872024VH5797S\r\n9872025VH5797S\r\n"
              "\r\nPuntos: 25\r\n\r\n");
    EXPECT_EQ(e.avisos->mostrados[0], "Abrir Archivo GML de Parcela|<abrir>");
    EXPECT_EQ(LineasLI(*w->Sesion().Dat), 5);
    EXPECT_FALSE(w->Sesion().Dat->Modificado());  // saved
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The elements are there: adding more asks first; No leaves the file as it is.
    e.avisos->EsperaMensaje(" ya contiene elementos gráficos.\r\n ¿Desea añadirle más elementos gráficos?", vbNo);
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(LineasLI(*w->Sesion().Dat), 5);
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    // Yes imports them again.
    w->Hijas().frmTexto->Texto("");
    e.avisos->EsperaMensaje("ya contiene", vbYes).EsperaAbrir(gml).EsperaMensaje(Pregunta, vbOK);
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(LineasLI(*w->Sesion().Dat), 10);
    EXPECT_NE(Informe(*w).find("Puntos: 25"), std::string::npos);
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(ImportarGML, EdificiosSinReferencias) {
    EntornoPrincipal e;
    auto w = ConLI(e, 203);
    const std::string gml = Copia(e, "edificios.gml");
    const std::string informe = Importa(e, *w, gml);
    EXPECT_EQ(informe.find("Referencia"), std::string::npos);
    EXPECT_NE(informe.find(gml + "\r\n\r\nPuntos: 20\r\n"), std::string::npos) << informe;
    EXPECT_EQ(LineasLI(*w->Sesion().Dat), 4);
}

TEST(ImportarGML, SalidasSinImportar) {
    EntornoPrincipal e;
    auto w = ConLI(e);
    const std::string gml = Copia(e, "cp40.gml");
    const std::string defecto = w->Panel(1);
    // Cancel in the file dialog.
    e.avisos->EsperaAbrir("");
    w->Entrada(Entrada)->trigger();
    EXPECT_EQ(w->Panel(1), defecto);
    // A name that is no file (the dialog takes existing files only: the one
    // chosen is gone once it answers): asked again, then given up.
    const std::string falta = e.dir / "falta.gml";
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
    // A file that is no GML is told before anything is read: asked again,
    // then given up.
    std::ofstream(e.dir / "malo.gml") << "no es GML\n";
    const std::string noEs = "El archivo " + (e.dir / "malo.gml") +
                             " no es un archivo GML de parcelas o edificios catastrales.";
    e.avisos->EsperaAbrir(e.dir / "malo.gml")
        .EsperaMensaje(noEs, vbRetry)
        .EsperaAbrir(e.dir / "malo.gml")
        .EsperaMensaje(noEs, vbCancel);
    w->Entrada(Entrada)->trigger();
    // A file that fails its reading (gone after the question): its errors,
    // nothing stored.
    const std::string copia = e.dir / "copia.gml";
    std::filesystem::copy_file(gml, copia);
    e.avisos->EsperaAbrir(copia)
        .EsperaMensaje(Pregunta, vbOK)
        .Despues([&] { std::filesystem::remove(copia); })
        .EsperaMensaje("Se encontraron errores en el archivo:\r\n" + copia + "\r\n\r\n");
    w->Entrada(Entrada)->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(LineasLI(*w->Sesion().Dat), 0);
    EXPECT_EQ(w->Sesion().Dat->NumeroElementos(), 0);
    EXPECT_EQ(w->Panel(1), defecto);
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ImportarGML, SinCodigoLINoSeEligeArchivo) {
    // Without the code "LI" the command says so before any file is chosen
    // or read; nothing else is asked, shown or changed.
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    ASSERT_FALSE(w->Sesion().Dat->BuscaCodigoNombre("LI"));
    const std::string defecto = w->Panel(1);
    const bool modificado = w->Sesion().Dat->Modificado();
    const bool visualizacion = w->Sesion().ModoVisualizacion;
    const std::string texto = Informe(*w);
    e.avisos->EsperaMensaje("El archivo gráfico " + w->Sesion().Dat->NombreArchivo() +
                            " no tiene el código 'LI'.\r\nLas líneas del archivo GML se guardan con ese código");
    w->Entrada(Entrada)->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    ASSERT_EQ(e.avisos->mostrados.size(), 1U);
    EXPECT_EQ(e.avisos->mostrados[0].substr(0, e.avisos->mostrados[0].find('|')), "Importar formato GML de Parcela");
    EXPECT_EQ(w->Sesion().Dat->NumeroElementos(), 0);
    EXPECT_EQ(w->Sesion().Dat->Modificado(), modificado);
    EXPECT_EQ(w->Sesion().ModoVisualizacion, visualizacion);
    EXPECT_EQ(w->Panel(1), defecto);
    EXPECT_EQ(Informe(*w), texto);
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
}

TEST(ImportarGML, ConLIQueNoEsLinea) {
    EntornoPrincipal e;
    auto w = ConLI(e, 202);
    const std::string informe = Importa(e, *w, Copia(e, "edificios.gml"));
    EXPECT_NE(informe.find("ERR: No se pudo guardar puntos."), std::string::npos) << informe;
    EXPECT_EQ(informe.find("ERR: No se encontró el código 'LI'."), std::string::npos) << informe;
    EXPECT_EQ(w->Sesion().Dat->NumeroElementos(), 0);
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
}

TEST(ImportarGML, InformeDeUnMunicipioEntero) {
    // A municipality's file lists well over a thousand references: every one
    // is in the report, which opens at its first line.
    EntornoPrincipal e;
    auto w = ConLI(e);
    std::ifstream f(DatosPrueba("gml/cp40.gml"));
    const std::string cp40((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::size_t a = cp40.find("<gml:featureMember>");
    const std::size_t b = cp40.find("</gml:featureMember>") + std::string("</gml:featureMember>").size();
    const std::string parcela = cp40.substr(a, b - a);
    std::string gml = cp40.substr(0, a);
    const int n = 1443;
    std::vector<std::string> refs;
    for (int i = 0; i < n; ++i) {
        char r[15];
        std::snprintf(r, sizeof r, "%07dVH5797S", 1000000 + i);
        refs.push_back(r);
        std::string p = parcela;
        for (std::size_t k; (k = p.find("9872023VH5797S")) != std::string::npos;) p.replace(k, 14, r);
        gml += p + "\n";
    }
    gml += "</gml:FeatureCollection>\n";
    const std::string ruta = e.dir / "municipio.gml";
    std::ofstream(ruta) << gml;
    const std::string informe = Importa(e, *w, ruta);
    std::string esperado = "Se encontraron 1443 Referencias Catastrales:\r\n";
    for (const std::string& r : refs) esperado += r + "\r\n";
    esperado += "\r\nPuntos: " + std::to_string(10 * n) + "\r\n";
    EXPECT_NE(informe.find(esperado), std::string::npos);
    EXPECT_EQ(LineasLI(*w->Sesion().Dat), 2 * n);
    auto* caja = w->Hijas().frmTexto->findChild<QTextEdit*>("txtDis");
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->textCursor().position(), 0);
}

}  // namespace

namespace {

TEST(ImportarGML, ArchivoSinCodigos) {
    EntornoPrincipal e;
    const std::string ruta = e.dir / "sin.slv";
    fs::copy_file(DatosPrueba("documento/nuevo.slv"), ruta);
    auto w = e.Arranca();
    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(w->Sesion().HayArchivo());
    ASSERT_EQ(w->Sesion().Dat->NumeroCodigos(), 0);
    e.avisos->EsperaMensaje("No hay códigos.");
    w->Entrada(Entrada)->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(w->Entrada(Entrada)->isEnabled());
}

}  // namespace
