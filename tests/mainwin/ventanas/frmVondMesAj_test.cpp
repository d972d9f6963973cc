// The tablet adjustment run with the tablet on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/geometria/clMath.h"
#include "mainwin/ventanas/frmVondMesAj.h"
#include "tests/graphic/ventanas/dialogos_prueba.h"
#include "tests/mainwin/TomaPuntosMesaPrueba.h"
#include "tests/support/PuertoSerieTerminal.h"

namespace {

using dialogos_prueba::Entorno;
using mesa_prueba::Registro;

// This question comes whenever the window is left before all points are taken: No keeps it open,
// and Yes closes it with no result.
const char* const Pregunta = "No ha terminado de tomar los puntos.\n¿ Realmente desea salir del Ajuste de la Mesa "
                             "Digitalizadora ?";

struct Mesa {
    Entorno e;
    // The pseudo-terminal is declared before the port because the port's initializer opens
    // pt->Dispositivo(), and members are built in declaration order.
    std::unique_ptr<PseudoTerminal> pt = std::make_unique<PseudoTerminal>();
    std::unique_ptr<PuertoSerieTerminal> puerto = std::make_unique<PuertoSerieTerminal>(pt->Dispositivo());
    clMath gm;
    frmVondMesAj w;
    // n is the number of adjustment points and modelo goes into the port's label. 2 or 8 points,
    // or a label of "abc", "-1" or "1e999", make the window refuse to adjust.
    explicit Mesa(int n, const std::string& modelo = "2") {
        puerto->Etiqueta = modelo;
        // Given "SelvatroPlus", the label reads "Selvatro", as checked below.
        w.valCopyRight("SelvatroPlus");
        w.valGm(&gm);
        w.PonerAjuste(mesa_prueba::Ajuste(n));
        w.valMSComm(puerto.get());
    }
    // Shown as exec shows it; the first focus of Cancelar starts the run.
    void Muestra() {
        w.Form_Load();
        w.show();
        QApplication::setActiveWindow(&w);
        w.cmdCancelar->setFocus();
        QApplication::processEvents();
    }
    // Sends a record and waits until the window has read it.
    void Envia(const std::string& s) {
        ASSERT_TRUE(pt->Escribe(s));
        const std::string antes = w.txtCoord->text().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Run().TextoCoord() != antes; }, 2000)) << "registro no leído";
        QApplication::processEvents();
    }
    // Sends a button-down record (last field 0) at the tablet position of point i and waits for
    // the current point to move on, or for the window to close after the last point. It then sends
    // the button-up record (1) and waits until the coordinate text holds two adjacent blanks.
    void Pulsa(int i) {
        int x, y;
        mesa_prueba::Tableta(i, x, y);
        const int antes = w.Run().PuntoActual();
        ASSERT_TRUE(pt->Escribe(Registro(2, x, y, 0) + "\r"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Run().PuntoActual() != antes || !w.isVisible(); }, 2000))
            << "punto " << i << " no tomado";
        ASSERT_TRUE(pt->Escribe(Registro(2, x, y, 1) + "\r"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return w.Run().TextoCoord().find("  ") != std::string::npos || !w.isVisible(); }, 2000))
            << "botón " << i << " no soltado";
        QApplication::processEvents();
    }
    std::string Fila(int j) { return w.lbl1[j]->text().toStdString(); }
    QColor Color(int j) { return w.lbl1[j]->palette().color(QPalette::WindowText); }
};

TEST(frmVondMesAj, TomaCompletaYAjuste) {
    // A failure here means no pseudo-terminal can be made on this machine.
    ASSERT_TRUE(PseudoTerminal().Valido());
    Mesa m(4);
    // What the port held before the start is not a point.
    ASSERT_TRUE(m.pt->Escribe(Registro(2, 1, 1, 0) + "\r"));
    m.Muestra();
    ASSERT_TRUE(m.w.TimerA.isActive());
    EXPECT_EQ(m.w.TimerA.interval(), 59);
    EXPECT_EQ(m.w.windowTitle(), "Quimbrel - Ajuste de la Mesa Digitalizadora");
    EXPECT_EQ(m.w.lblCopyRight->text(), "Selvatro");
    EXPECT_EQ(m.w.Etiquetas[1]->text(), QString::fromUtf8("Utilice el botón 0 del cursor de la mesa."));
    EXPECT_EQ(m.w.Label6->text(), "        XTerr        YTerr        XInst        YInst");
    {
        // The columns line up: every character of the rows is as wide as a
        // blank (whatever the font's own fixed-pitch flag says).
        const QFontMetrics medidas(m.w.lbl1[0]->font());
        for (const QChar c : QStringLiteral("0123456789.-< XYTerInst"))
            EXPECT_EQ(medidas.horizontalAdvance(c), medidas.horizontalAdvance(u' ')) << QString(c).toStdString();
    }
    // Row 0 shows the terrain coordinates of the point awaited, marked "<-"; rows not yet reached
    // are grey, and with 4 points row 4 is empty.
    EXPECT_EQ(m.Fila(0), "      2000.00      3000.00  <-");
    EXPECT_EQ(m.Color(1), QColor(200, 200, 200));
    EXPECT_EQ(m.Fila(4), "");
    m.Pulsa(0);
    EXPECT_EQ(m.w.Run().PuntoActual(), 2);
    // A taken point gets its tablet readings appended, and its row turns black.
    EXPECT_EQ(m.Fila(0), "      2000.00      3000.00          100          100");
    EXPECT_EQ(m.Color(0), QColor(Qt::black));
    m.Pulsa(1);
    m.Pulsa(2);
    // Writes a screenshot beside the build directory, while one point is still awaited.
    m.w.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmVondMesAj.png"));
    m.Pulsa(3);
    // The fourth point ends the run: the window hides with a result and "Ok.", after one beep per
    // point.
    EXPECT_FALSE(m.w.isVisible());
    EXPECT_TRUE(m.w.Resultado());
    EXPECT_EQ(m.w.txtCoord->text(), "Ok.");
    EXPECT_EQ(m.e.guion->pitidos, 4);
    // LeerAjuste returns the computed coefficients and the stored tablet readings of the finished
    // run.
    const DatINI d = m.w.LeerAjuste();
    EXPECT_NEAR(d.CoefAjuste[1][0], 10, 1e-4);
    EXPECT_FLOAT_EQ(d.PuntosInstY[3][1], 800);
    EXPECT_TRUE(m.e.guion->Agotado());
}

TEST(frmVondMesAj, TeclasRetrocesoYEscape) {
    Mesa m(4);
    m.Muestra();
    for (int i = 0; i < 3; ++i) m.Pulsa(i);
    ASSERT_EQ(m.w.Run().PuntoActual(), 4);
    // After three points, Backspace drops the last one: point 3 is awaited again, its row regains
    // "<-", and row 1 keeps its readings.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(m.w.Run().PuntoActual(), 3);
    EXPECT_EQ(m.Fila(1), "     10000.00      3000.00          900          100");
    EXPECT_EQ(m.Fila(2), "     10000.00     10000.00  <-");
    // Escape goes back to point 1 without closing, and a further Backspace cannot go below 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(m.w.isVisible());
    EXPECT_EQ(m.w.Run().PuntoActual(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(m.w.Run().PuntoActual(), 1);
    // Cancelled after some points: the question; Yes leaves without a result.
    m.e.guion->EsperaMensaje(Pregunta, vbNo);
    QTest::mouseClick(m.w.cmdCancelar, Qt::LeftButton);
    EXPECT_TRUE(m.w.isVisible());
    m.e.guion->EsperaMensaje(Pregunta, vbYes);
    QTest::mouseClick(m.w.cmdCancelar, Qt::LeftButton);
    EXPECT_FALSE(m.w.isVisible());
    EXPECT_FALSE(m.w.Resultado());
    EXPECT_FALSE(m.w.TimerA.isActive());
    EXPECT_EQ(m.e.guion->mostrados.back(), std::string("Ajuste de la Mesa Digitalizadora|") + Pregunta);
}

TEST(frmVondMesAj, NoSePuedeHacerElAjuste) {
    struct Caso {
        int puntos;
        const char* modelo;
    };
    // SCOPED_TRACE shows only the point count, so the five cases are told apart by count and by
    // order.
    for (const Caso c : {Caso{2, "2"}, Caso{8, "2"}, Caso{4, "abc"}, Caso{4, "-1"}, Caso{4, "1e999"}}) {
        SCOPED_TRACE(c.puntos);
        Mesa m(c.puntos, c.modelo);
        // The refusal and the question that follows it are scripted before the window shows,
        // because the run starts as it appears.
        m.e.guion->EsperaMensaje("No se puede hacer el ajuste.");
        m.e.guion->EsperaMensaje(Pregunta, vbNo);
        m.Muestra();
        // The dialogs come from the event loop, so the test waits until the script is used up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.e.guion->Agotado(); }, 2000));
        EXPECT_EQ(m.e.guion->mostrados.front(), "Quimbrel|No se puede hacer el ajuste.");
        // Kept open, idle.
        EXPECT_TRUE(m.w.isVisible());
        // After the refusal the window stays open, with its timer stopped.
        EXPECT_FALSE(m.w.TimerA.isActive());
        m.e.guion->EsperaMensaje(Pregunta, vbYes);
        m.w.close();
        EXPECT_FALSE(m.w.isVisible());
    }
}

TEST(frmVondMesAj, AjusteFallidoPideElPrimerPunto) {
    Mesa m(3);
    m.Muestra();
    // Each Envia sends a press and release for one point. The third record, sent only as a press
    // at 900,900, completes three points on one straight line.
    m.Envia(Registro(2, 100, 100, 0) + "\r" + Registro(2, 100, 100, 1) + "\r");
    m.Envia(Registro(2, 500, 500, 0) + "\r" + Registro(2, 500, 500, 1) + "\r");
    m.e.guion->EsperaMensaje("Error 11: División por cero: los puntos de ajuste están alineados");
    m.e.guion->EsperaMensaje(
        "No se pudo realizar el cálculo de transformación de coordenadas.\nRepita la toma de puntos o cancele.");
    ASSERT_TRUE(m.pt->Escribe(Registro(2, 900, 900, 0) + "\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.e.guion->Agotado(); }, 2000));
    EXPECT_EQ(m.e.guion->mostrados[0],
              "Quimbrel - Ajuste de la Mesa Digitalizadora|Error 11: División por cero: los puntos de ajuste están "
              "alineados");
    // The first 34 characters cover the title and the first letter "N" of the retry notice.
    EXPECT_EQ(m.e.guion->mostrados[1].substr(0, 34), "Ajuste de la Mesa Digitalizadora|N");
    EXPECT_EQ(m.w.Run().PuntoActual(), 1);
    // After the failed computation the run asks for point 1 again, and the later rows lose their
    // readings.
    EXPECT_EQ(m.Fila(0), "      2000.00      3000.00  <-");
    EXPECT_EQ(m.Fila(1), "     10000.00      3000.00");
    EXPECT_TRUE(m.w.isVisible());
    EXPECT_FALSE(m.w.Resultado());
    m.e.guion->EsperaMensaje(Pregunta, vbYes);
    m.w.close();
}

TEST(frmVondMesAj, RuidoYPuertoQueSeCierra) {
    Mesa m(3);
    m.Muestra();
    // 300 NUL bytes show "##" in the coordinate box, and an unreadable record shows "--".
    m.Envia(std::string(300, '\0'));
    EXPECT_EQ(m.w.txtCoord->text(), "##");
    m.Envia("@@@\r");
    EXPECT_EQ(m.w.txtCoord->text(), "--");
    m.Pulsa(0);
    EXPECT_EQ(m.w.Run().PuntoActual(), 2);
    // The tablet's side goes away: the run waits, and can be left.
    m.pt.reset();
    for (int i = 0; i < 3; ++i) m.w.TimerA_Timer();
    EXPECT_TRUE(m.w.isVisible());
    EXPECT_EQ(m.w.Run().PuntoActual(), 2);
    m.e.guion->EsperaMensaje(Pregunta, vbYes);
    m.w.close();
    EXPECT_FALSE(m.w.Resultado());
}

}  // namespace
