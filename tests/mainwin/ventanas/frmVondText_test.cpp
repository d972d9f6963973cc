/*
 * Tests the text (report) window as the main window drives it: showing, appending, hiding,
 * clearing, closing and recreating it, Escape handling, its minimum size and label, printing and
 * saving as RTF, bulk appends, and how it shares the MDI area with the graphic window. Most tests
 * start a main window from an EntornoPrincipal and reach the text window through Hijas().frmTexto.
 * That window's parentWidget() is its MDI subwindow, which the tests close, maximise or activate.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "core/base/Informes.h"
#include "platform/Archivos.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

TEST(VentanaTexto, ServiciosDelPrincipal) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    // The re-initialisation made a hidden, empty window.
    ASSERT_TRUE(w->Hijas().frmTexto);
    EXPECT_FALSE(w->TextEstaVisible());
    w->TextAñadir("antes");  // appended to the hidden window, nothing shown
    EXPECT_FALSE(w->TextEstaVisible());
    // TextNuevo shows the window, checks the Ver menu entry and starts the text with its argument,
    // so the earlier "antes" is gone.
    w->TextNuevo("Informe");
    EXPECT_TRUE(w->TextEstaVisible());
    EXPECT_TRUE(w->Entrada("mnuVerTexto")->isChecked());
    w->TextAñadir("uno");
    w->TextAñadir("dos");
    // Every line, the first included, ends in "\r\n".
    EXPECT_EQ(w->Hijas().frmTexto->Texto(), "Informe\r\nuno\r\ndos\r\n");
    EXPECT_EQ(w->Hijas().frmTexto->windowTitle().toStdString(), "Quimbrel-Texto");
    EXPECT_EQ(w->Hijas().frmTexto->lblCopyRight->text().toStdString(), "Selvatro");
    // Default font, also for a size of 0.
    w->TextFont("", 0, false);
    auto f = w->Hijas().frmTexto->InformeTexto().Fuente();
    EXPECT_EQ(f.nombre, "Arial");
    EXPECT_EQ(f.puntos, 9);
    EXPECT_TRUE(f.negrita);
    // Hidden with "&Ocultar" and shown again: the text stays.
    QTest::mouseClick(w->Hijas().frmTexto->cmdOk, Qt::LeftButton);
    EXPECT_FALSE(w->TextEstaVisible());
    EXPECT_FALSE(w->Entrada("mnuVerTexto")->isChecked());
    w->TextVisible(true);
    EXPECT_EQ(w->Hijas().frmTexto->Texto(), "Informe\r\nuno\r\ndos\r\n");
    w->TextLimpiar();
    EXPECT_EQ(w->Hijas().frmTexto->Texto(), "");
    // Closed: the reference goes, the next show is a fresh, empty window,
    // and appending does nothing until then.
    w->TextNuevo("x");
    // Closing the MDI subwindow, then processing events, lets the close finish and clears the
    // frmTexto reference.
    w->Hijas().frmTexto->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->Hijas().frmTexto);
    // With no window, the appended line is dropped rather than creating one; the window shown next
    // is empty.
    w->TextAñadir("perdido");
    EXPECT_FALSE(w->TextEstaVisible());
    w->TextVisible(true);
    EXPECT_EQ(w->Hijas().frmTexto->Texto(), "");
}

TEST(VentanaTexto, EscAnulaSinEscribir) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    int anulados = 0;
    // The Escape action is replaced by a counter, so the count shows that each key press reached
    // the command.
    w->Comandos.AccionClave("Escape") = [&] { ++anulados; };
    w->TextNuevo("abc");
    QTest::keyClick(w->Hijas().frmTexto->txtDis, Qt::Key_Escape);
    // Escape on the text box and on the button both count, 2 in all, and neither writes into the
    // text.
    QTest::keyClick(w->Hijas().frmTexto->cmdOk, Qt::Key_Escape);
    EXPECT_EQ(anulados, 2);
    EXPECT_EQ(w->Hijas().frmTexto->Texto(), "abc\r\n");
}

TEST(VentanaTexto, TamanoMinimoYEtiqueta) {
    frmVondText t;
    t.valCopyRight("Selvatro - lo que sigue");
    t.show();
    t.resize(50, 50);
    // Resizing to 50×50 is held at the minimum: at least 130 wide (1950/15) and 113 high
    // (1700/15).
    EXPECT_GE(t.width(), 1950 / 15);
    EXPECT_GE(t.height(), 1700 / 15);
    // The label is shown only from 173 pixels wide (2600/15): at 172 it hides, at 173 it shows,
    // once the resize events are processed.
    t.resize(2600 / 15 - 1, 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.lblCopyRight->isVisible());
    t.resize(2600 / 15, 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.lblCopyRight->isVisible());
    // The label keeps only "Selvatro" of "Selvatro - lo que sigue".
    EXPECT_EQ(t.lblCopyRight->text().toStdString(), "Selvatro");
    EXPECT_EQ(t.cmdOk->text().toStdString(), "&Ocultar");
    EXPECT_EQ(t.cmdImagen->text().toStdString(), "Ima&gen");
}

TEST(VentanaTexto, ImprimeYGuarda) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->TextNuevo("Línea 1");
    w->TextAñadir("Final.");
    e.impresora.FijaOrientacion(2);
    ASSERT_TRUE(w->Hijas().frmTexto->Imprimir(e.impresora));
    // Printing leaves the printer's orientation as it was set beforehand.
    EXPECT_EQ(e.impresora.Orientacion(), 2);
    const auto textos = e.impresora.De(OpImpresora::Texto);
    // Two text operations, one per report line, the first in the report font.
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0].texto, "Línea 1");
    EXPECT_EQ(textos[0].fuente.nombre, "Arial");
    EXPECT_TRUE(textos[0].fuente.negrita);
    ASSERT_TRUE(GuardaInformeSegunExtension(w->Hijas().frmTexto->InformeTexto(), e.dir / "informe.rtf"));
    std::string rtf;
    ASSERT_TRUE(LeeArchivoTexto(e.dir / "informe.rtf", rtf, Archivos::SinLimite));
    // The RTF writes "í" as the escape \'ed and ends each line with \par then "\r\n".
    EXPECT_NE(rtf.find("L\\'ednea 1\\par\r\nFinal.\\par"), std::string::npos);
}

TEST(VentanaTexto, AnadirLineasLargasEsLineal) {
    // Appending costs what it adds: ten thousand lines keep every one, in order.
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->TextNuevo("Informe");
    for (int i = 0; i < 10000; ++i) w->TextAñadir("línea " + std::to_string(i));
    const std::string t = w->Hijas().frmTexto->Texto();
    // 10000 appended lines plus the title line give 10001 newlines.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 10001);
    EXPECT_NE(t.find("línea 9999\r\n"), std::string::npos);
    // The cursor stays at the end of the document; characterCount() counts the final paragraph
    // separator, hence the -1.
    EXPECT_EQ(w->Hijas().frmTexto->txtDis->textCursor().position(), w->Hijas().frmTexto->txtDis->document()->characterCount() - 1);
}

// Over a maximised graphic window the text window opens maximised, and a
// second report (another show) keeps both maximised instead of tiling them.
TEST(VentanaTexto, MaximizadaSigueMaximizadaAlMostrarDeNuevo) {
    EntornoPrincipal e;
    // ArrancaConArchivo gives a main window whose graphic window fGraf has its own MDI subwindow.
    auto w = ArrancaConArchivo(e);
    w->show();
    QMdiSubWindow* graf = qobject_cast<QMdiSubWindow*>(w->Hijas().fGraf->parentWidget());
    ASSERT_TRUE(graf);
    graf->showMaximized();
    for (int vez = 0; vez < 3; ++vez) {
        w->TextNuevo("informe " + std::to_string(vez));
        QCoreApplication::processEvents();
        QWidget* texto = w->Hijas().frmTexto->parentWidget();
        // Each of the three reports must leave the text subwindow maximised, filling the viewport
        // and active; the iteration number labels failures.
        EXPECT_TRUE(texto->isMaximized()) << vez;
        EXPECT_EQ(texto->size(), w->Controles().mdiArea->viewport()->size()) << vez;
        EXPECT_EQ(w->Controles().mdiArea->activeSubWindow(), texto) << vez;
    }
    // Back in the graphic window, it is still the maximised one.
    w->Controles().mdiArea->setActiveSubWindow(graf);
    QCoreApplication::processEvents();
    EXPECT_TRUE(graf->isMaximized());
}

// "Ocultar" gives the graphic window back as it was before the report came:
// maximised, or in its own place, active, with the keys.
TEST(VentanaTexto, OcultarDevuelveLaVentanaGrafica) {
    // Runs once with the graphic window maximised and once at a fixed normal geometry.
    for (const bool maximizada : {true, false}) {
        SCOPED_TRACE(maximizada ? "maximizada" : "en su sitio");
        EntornoPrincipal e;
        auto w = ArrancaConArchivo(e);
        w->show();
        QMdiSubWindow* graf = qobject_cast<QMdiSubWindow*>(w->Hijas().fGraf->parentWidget());
        ASSERT_TRUE(graf);
        // The text window is hidden first, so the graphic window's state is set alone.
        w->TextVisible(false);
        QCoreApplication::processEvents();
        const QRect sitio(10, 20, 400, 300);
        if (maximizada) {
            graf->showMaximized();
        } else {
            graf->showNormal();
            graf->setGeometry(sitio);
        }
        QCoreApplication::processEvents();
        // The view size, zoom, centre and picture recorded here must come back unchanged after
        // "Ocultar".
        const QSize vista = w->Hijas().fGraf->size();
        MotorZorvi& motor = w->Hijas().fGraf->Motor();
        const double zoom = motor.FactorZoom, cx = motor.LeerCentroX(), cy = motor.LeerCentroY();
        const QImage dibujo = w->Hijas().fGraf->ImagenPicture();
        // A report over it, maximised as the information commands do.
        w->TextNuevo("Superficie de la parcela");
        w->Hijas().frmTexto->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        QTest::mouseClick(w->Hijas().frmTexto->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w->Hijas().frmTexto->parentWidget()->isVisible());
        EXPECT_FALSE(w->Entrada("mnuVerTexto")->isChecked());
        EXPECT_EQ(graf->isMaximized(), maximizada);
        if (!maximizada) { EXPECT_EQ(graf->geometry(), sitio); }
        EXPECT_EQ(w->Hijas().fGraf->size(), vista);
        // The same view of the drawing.
        EXPECT_DOUBLE_EQ(motor.FactorZoom, zoom);
        EXPECT_DOUBLE_EQ(motor.LeerCentroX(), cx);
        EXPECT_DOUBLE_EQ(motor.LeerCentroY(), cy);
        // The picture is compared only in the maximised case.
        if (maximizada) { EXPECT_TRUE(w->Hijas().fGraf->ImagenPicture() == dibujo) << "la vista saltó al redibujar"; }
        EXPECT_EQ(w->Controles().mdiArea->activeSubWindow(), graf);
        // The same through the Ver menu's entry.
        w->TextVisible(true);
        QCoreApplication::processEvents();
        w->TextVisible(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(graf->isMaximized(), maximizada);
        if (!maximizada) { EXPECT_EQ(graf->geometry(), sitio); }
    }
}
