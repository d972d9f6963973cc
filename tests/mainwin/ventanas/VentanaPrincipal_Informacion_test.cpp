// The menu captioned with the family name, driven as a user does: the
// caption's document part, the element search and its next match, the
// element information, the general and detailed information and the
// measuring commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <filesystem>

#include "graphic/ventanas/frmVondBuscar.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;

namespace {

using Cola = ColaGrafica;

// Adds to the open document one element with code "281", type 201 and two points, (0,0,0) and
// (10,10,0), so the information and next-match commands have an element to work on.
void Linea(frmVondMain& w) {
    cldGElto e;
    e.Codigo("281");
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(10, 10, 0);
    w.Sesion().Dat->AñadeElto(e);
}

// Unlike Informe in the GML test, this reads the text window without checking that it exists, so
// each caller must have opened it first, as the detailed-information test asserts before calling
// it.
std::string TextoVentana(frmVondMain& w) { return w.Hijas().frmTexto->Texto(); }

}  // namespace

TEST(InfoPrincipal, EntradasDelMenuDeLaFamilia) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    struct Caso {
        const char* nombre;
        const char* texto;
        const char* atajo;
    };
    // The table must follow the menu's own order, since entry i is compared with action i; an
    // empty shortcut means the entry has none, and the separator has neither text nor shortcut.
    const Caso casos[] = {
        {"mnuInfoBuscar", "&Buscar...", "Ctrl+B"},
        {"mnuInfoBuscarSiguiente", "Buscar siguient&e", "F3"},
        {"mnuInfoElemento", "&Información del elemento", "Ctrl+I"},
        {"mnuInfoAnular", "A&nular     (Esc)", ""},
        {"mnuInfoBar2", "", ""},
        {"mnuInfoGeneral", "In&formación general", ""},
        {"mnuInfoDetallada", "Información de&tallada", ""},
        {"mnuInfoDistancia", "Valor de &distancia", "Ctrl+D"},
        {"mnuInfoArea", "Valor de áre&a", "Ctrl+A"},
        {"mnuHerramientasRefCat", "Cálculo de &Referencia Catastral", ""},
    };
    const auto acciones = w->Controles().Menus["mnuInfo"]->actions();
    // The count is checked first so that the loop below never indexes past the menu's actions.
    ASSERT_EQ(acciones.size(), static_cast<qsizetype>(std::size(casos)));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const QAction* a = acciones[static_cast<qsizetype>(i)];
        EXPECT_EQ(a->objectName().toStdString(), casos[i].nombre);
        EXPECT_EQ(a->text().toStdString(), casos[i].texto) << casos[i].nombre;
        EXPECT_EQ(a->shortcut().toString().toStdString(), casos[i].atajo) << casos[i].nombre;
    }
    EXPECT_TRUE(w->Entrada("mnuInfoBar2")->isSeparator());
}

TEST(InfoPrincipal, TituloDelDocumento) {
    EntornoPrincipal e;
    {
        auto w = e.Arranca();
        // With no file the document part is empty and the caption is the bare program name.
        EXPECT_EQ(w->TituloDocumento(), "");
        EXPECT_EQ(w->windowTitle().toStdString(), "Quimbrel");
    }
    auto w = ArrancaConArchivo(e);
    const std::string ruta = w->Sesion().Dat->NombreArchivo();
    // The document part is the file path in "-(" and ")", and read-only mode puts "-(SOLO
    // CONSULTA)" in front of it.
    EXPECT_EQ(w->TituloDocumento(), "-(" + ruta + ")");
    w->Sesion().Dat->FijaSoloConsulta(true);
    EXPECT_EQ(w->TituloDocumento(), "-(SOLO CONSULTA)-(" + ruta + ")");
    w->CerrarArchivoGrafico();
    EXPECT_EQ(w->TituloDocumento(), "");
}

// Each block has its own window, but both share e.avisos, so its beep count carries over from the
// first block into the second.
TEST(InfoPrincipal, InformacionGeneralYDetallada) {
    EntornoPrincipal e;
    {
        // Without a file both only beep.
        auto w = e.Arranca();
        w->Entrada("mnuInfoGeneral")->trigger();
        w->Entrada("mnuInfoDetallada")->trigger();
        EXPECT_EQ(e.avisos->pitidos, 2);
    }
    auto w = ArrancaConArchivo(e);
    Linea(*w);
    w->Entrada("mnuInfoDetallada")->trigger();
    ASSERT_TRUE(w->Hijas().frmTexto);
    // The detailed report is the document's Info text and its Verifica text, each followed by
    // CRLF.
    EXPECT_EQ(TextoVentana(*w), w->Sesion().Dat->Info() + "\r\n" + w->Sesion().Dat->Verifica() + "\r\n");
    EXPECT_TRUE(w->Hijas().frmTexto->parentWidget()->isMaximized());
    const QFont detallada = w->Hijas().frmTexto->txtDis->font();
    EXPECT_EQ(detallada.family().toStdString(), "Liberation Mono");
    EXPECT_EQ(detallada.pointSize(), 9);
    EXPECT_FALSE(detallada.bold());
    // Once the report is shown, the status panel no longer says it is reading.
    EXPECT_EQ(w->Panel(1).find("Leyendo"), std::string::npos);

    // The general information afterwards: alone, in the window's own font.
    w->Entrada("mnuInfoGeneral")->trigger();
    // The same text window is reused: switching to general information replaces the text and
    // changes the font to bold sans, and the unchanged count of two shows that no further beep
    // came.
    EXPECT_EQ(TextoVentana(*w), w->Sesion().Dat->Info() + "\r\n");
    const QFont general = w->Hijas().frmTexto->txtDis->font();
    EXPECT_EQ(general.family().toStdString(), "Liberation Sans");
    EXPECT_EQ(general.pointSize(), 9);
    EXPECT_TRUE(general.bold());
    EXPECT_EQ(e.avisos->pitidos, 2);
}

TEST(InfoPrincipal, BuscarRecuerdaElUltimoTextoYLugar) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    Cola cola;
    // The queue records every command sent to the graphic window, so the test can check what each
    // menu action asked of it.
    cola.Escucha(w->Hijas().fGraf);
    // First use: empty text, "Ambos"; the user looks for a label with "Ñ".
    AlAbrirse([&](QWidget* d) {
        auto* b = dynamic_cast<frmVondBuscar*>(d);
        ASSERT_TRUE(b);
        EXPECT_FALSE(w->Entrada("mnuInfoBuscar")->isEnabled());
        EXPECT_TRUE(w->Hijas().fGraf->Motor().valNoDibujar());
        EXPECT_EQ(w->Panel(1), "  Introduzca el Rótulo o Atributo a buscar.");
        EXPECT_EQ(b->txtBuscar->text().toStdString(), "");
        EXPECT_TRUE(b->optAmbos->isChecked());
        b->txtBuscar->setText(QString::fromUtf8("PEÑA"));
        // Choosing the label option is what makes place 3 be stored below and sent as the
        // command's X value.
        b->optRotulo->click();
        b->cmdAceptar->click();
    });
    w->PulsaBoton(0, "Find");
    EXPECT_EQ(w->Sesion().UltimoValorBuscar, "PEÑA");
    EXPECT_EQ(w->Sesion().UltimoLugarBuscar, 3);
    EXPECT_TRUE(w->Entrada("mnuInfoBuscar")->isEnabled());
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar());
    ASSERT_FALSE(cola.comandos.empty());
    const ComandoGraf& c = cola.comandos.back();
    EXPECT_EQ(c.Codigo, NumeroComando(CodigoComando::Buscar));
    EXPECT_EQ(c.X, 3);

    // Reopened: the last text and place; closed without searching, the
    // status text returns and the graphic window gets a cancel.
    cola.Limpia();
    AlAbrirse([&](QWidget* d) {
        auto* b = dynamic_cast<frmVondBuscar*>(d);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->txtBuscar->text().toStdString(), "PEÑA");
        EXPECT_TRUE(b->optRotulo->isChecked());
        b->cmdCancelar->click();
    });
    w->Entrada("mnuInfoBuscar")->trigger();
    // Cancelling sends a cancel as the last command, and the tail of the queue text must match its
    // encoding.
    EXPECT_EQ(cola.Texto().substr(cola.Texto().size() - 4), Encolados(CodigoComando::Cancela));
    EXPECT_EQ(w->Panel(1).find("Introduzca"), std::string::npos);
    EXPECT_EQ(w->Sesion().UltimoValorBuscar, "PEÑA");

    // While the dialog is open a second call only beeps; the reset forgets.
    w->Entrada("mnuInfoBuscar")->setEnabled(false);
    w->Ejecuta("mnuInfoBuscar");
    EXPECT_EQ(e.avisos->pitidos, 1);
    w->Entrada("mnuInfoBuscar")->setEnabled(true);
    // Reinitialising with "Load" closes the file and forgets the search, resetting the text to
    // empty and the place to 5, so the next call beeps for having no file.
    std::string texto = "Load";
    w->Inicializar(texto);
    EXPECT_EQ(w->Sesion().UltimoValorBuscar, "");
    EXPECT_EQ(w->Sesion().UltimoLugarBuscar, 5);
    w->Ejecuta("mnuInfoBuscar");  // no file now
    EXPECT_EQ(e.avisos->pitidos, 2);
}

TEST(InfoPrincipal, BuscarSiguienteSegunModoYMarcas) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    Linea(*w);
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    // Modo Visualización: always the next match.
    w->Entrada("mnuInfoBuscarSiguiente")->trigger();
    EXPECT_EQ(cola.Texto(), Encolados(CodigoComando::BuscarSiguiente));
    // Drawing without marks: the selection of the next element.
    cola.Limpia();
    // Entering drawing mode sends commands of its own, so the queue is cleared again after it.
    EntraEnDibujo(*w);
    cola.Limpia();
    w->Entrada("mnuInfoBuscarSiguiente")->trigger();
    // With no marks in drawing mode the command cancels twice and then asks for the element
    // information.
    EXPECT_EQ(cola.Texto(), Encolados(CodigoComando::Cancela, CodigoComando::Cancela, CodigoComando::InfoElemento));
    // Drawing with marks of a search: the next match again.
    cola.Limpia();
    // The "TX" code is added first so that a label element of type 301 can be stored under it.
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("TX", 301, 0, EnPantalla));
    cldGElto t;
    t.Codigo("TX");
    t.Tipo(301);
    t.Rotulo("PEÑA");
    t.Ancho(10);
    w->Sesion().Dat->AñadeElto(t);
    std::string buscado = "PEÑA";
    // Marking by label text at place 3 finds exactly the one label, which leaves marks set for the
    // next-match branch.
    EXPECT_EQ(w->Sesion().Dat->MarcaPorTexto(buscado, 3), 1);
    ASSERT_TRUE(w->Sesion().Dat->HayMarcas());
    w->Entrada("mnuInfoBuscarSiguiente")->trigger();
    EXPECT_EQ(cola.Texto(), Encolados(CodigoComando::BuscarSiguiente));
    EXPECT_EQ(e.avisos->pitidos, 0);
}

TEST(InfoPrincipal, InformacionDelElementoPasaAVisualizacionYEnMosaico) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    // A text window is created so that there are two windows to tile once information mode starts.
    w->TextNuevo("texto");
    EntraEnDibujo(*w);
    ASSERT_TRUE(w->Hijas().fGraf->parentWidget()->isMaximized());
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    // The Info button leaves drawing mode for visualisation and sends the element-information
    // command.
    w->PulsaBoton(0, "Info");
    EXPECT_TRUE(w->Sesion().ModoVisualizacion);
    EXPECT_EQ(cola.Texto().substr(cola.Texto().size() - 5), Encolados(CodigoComando::InfoElemento));
    // Side by side: neither maximised, one beside the other.
    auto* g = w->Hijas().fGraf->parentWidget();
    auto* t = w->Hijas().frmTexto->parentWidget();
    EXPECT_FALSE(g->isMaximized());
    EXPECT_TRUE(t->isVisible());
    // Different left edges with the same top edge show that the windows sit side by side rather
    // than stacked.
    EXPECT_NE(g->geometry().left(), t->geometry().left());
    EXPECT_EQ(g->geometry().top(), t->geometry().top());
}

TEST(InfoPrincipal, DistanciaYArea) {
    EntornoPrincipal e;
    {
        auto w = e.Arranca();
        w->PulsaBoton(0, "Distancia");
        w->PulsaBoton(0, "Area");
        EXPECT_EQ(e.avisos->pitidos, 2);
    }
    auto w = ArrancaConArchivo(e);
    Cola cola;
    cola.Escucha(w->Hijas().fGraf);
    w->Entrada("mnuInfoDistancia")->trigger();
    w->PulsaBoton(0, "Area");
    EXPECT_EQ(cola.Texto(), Encolados(CodigoComando::Distancia, CodigoComando::Area));
    // The count is still two from the first block, so with a file open neither measure beeps.
    EXPECT_EQ(e.avisos->pitidos, 2);

    // With the building-sketch window active, it measures there.
    auto* cu = new frmZorvi;
    QMdiSubWindow* sc = w->Controles().mdiArea->addSubWindow(cu);
    sc->show();
    cu->Motor().Inicio(w->Sesion().Dat.get(), w->Sesion().Gm.get(), w->Sesion().clP.get(), w->Sesion().Rutas.PathDatImag);
    // Once registered, the main window can send the measuring commands to this window when it is
    // the active one.
    w->Hijas().fCU1 = cu;
    Cola croquis;
    croquis.Escucha(cu);
    w->Controles().mdiArea->setActiveSubWindow(sc);
    cola.Limpia();
    w->Entrada("mnuInfoDistancia")->trigger();
    w->Entrada("mnuInfoArea")->trigger();
    EXPECT_EQ(croquis.Texto(), Encolados(CodigoComando::Distancia, CodigoComando::Area));
    // While the sketch window is active the graphic window gets nothing.
    EXPECT_EQ(cola.Texto(), "");
    // The stand-in sketch window goes before the document it shows.
    w->Hijas().fCU1 = nullptr;
    delete sc;
}
