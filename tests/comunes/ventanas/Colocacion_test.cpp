// Where a window opens: its frame, title bar included, inside the screen's
// free area, and the watcher that places every window as it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "comunes/ventanas/Colocacion.h"

namespace {

QRect Libre() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A window with a layout, as the program's are: `minimo` is the least its
// controls take.
struct VentanaConControles : QWidget {
    explicit VentanaConControles(QSize minimo, Qt::WindowFlags tipo = Qt::Window) : QWidget(nullptr, tipo) {
        auto* l = new QVBoxLayout(this);
        auto* caja = new QLabel(QStringLiteral("Informe"));
        caja->setMinimumSize(minimo - QSize(20, 20));
        l->addWidget(caja);
    }
};

}  // namespace

// The arithmetic with a real window manager's frame (the offscreen platform
// frames windows with 2 pixels only): a screen of 800 × 600 with a panel of
// 24 along its top, a title bar of 28 and borders of 4, and the main window
// at its first-start place and size (its inside at 33, 33, 733 × 533).
TEST(Colocacion, ElMarcoYSuBarraDeTituloQuedanEnElAreaLibre) {
    const QRect libre(0, 24, 800, 576);
    const QMargins marco(4, 28, 4, 4);
    const QRect principal = QRect(33, 33, 733, 533).marginsAdded(marco);
    const QRect abajo = QRect(520, 400, 260, 180).marginsAdded(marco);
    struct Caso {
        const char* nombre;
        QSize cliente, minimo;
        QRect sobre;
        QRect esperado;  // the frame
    } casos[] = {
        // Centred on the main window, nothing in the way.
        {"un diálogo pequeño", {300, 200}, {300, 200}, principal, {246, 172, 308, 232}},
        // Centred, its frame would start above the screen: taller than the
        // free area, it is shrunk to it, its title bar at the panel's edge.
        {"el informe de atributos", {680, 600}, {400, 300}, principal, {56, 24, 688, 576}},
        // It cannot shrink: its top edge (the title bar) stays on the screen.
        {"un diálogo fijo más alto que la pantalla", {400, 700}, {400, 700}, principal, {196, 24, 408, 732}},
        {"más ancho que la pantalla", {900, 300}, {300, 100}, principal, {0, 122, 800, 332}},
        // Centred on a window at the lower right: pushed back inside.
        {"sobre una ventana abajo a la derecha", {500, 400}, {500, 400}, abajo, {292, 168, 508, 432}},
    };
    for (const Caso& c : casos) {
        const QRect sitio =
            DentroDePantalla(MarcoCentrado(c.cliente, marco, c.sobre), c.minimo.grownBy(marco), libre);
        EXPECT_EQ(sitio, c.esperado) << c.nombre;
        // The title bar is always on the free area.
        EXPECT_TRUE(libre.contains(QRect(sitio.topLeft(), QSize(std::min(sitio.width(), libre.width()), marco.top()))))
            << c.nombre;
        if (c.minimo.grownBy(marco).height() <= libre.height() && c.minimo.grownBy(marco).width() <= libre.width()) {
            EXPECT_TRUE(libre.contains(sitio)) << c.nombre;
        }
    }
}

// A frame already inside stays where it is; one past an edge comes back by
// the least, at its own size.
TEST(Colocacion, DentroDePantallaMueveLoJusto) {
    const QRect libre(0, 24, 800, 576);
    struct Caso {
        QRect marco, esperado;
    } casos[] = {
        {{10, 30, 200, 100}, {10, 30, 200, 100}},
        {{10, -10, 200, 100}, {10, 24, 200, 100}},
        {{700, 550, 200, 100}, {600, 500, 200, 100}},
        {{-50, 100, 200, 100}, {0, 100, 200, 100}},
    };
    for (const Caso& c : casos) EXPECT_EQ(DentroDePantalla(c.marco, QSize(1, 1), libre), c.esperado);
}

// Windows that open without the placing helper (shown by show() or exec(),
// message boxes, a window whose native window was made first) open centred
// over the active window, wholly inside the screen's free area.
TEST(Colocacion, CadaVentanaSeAbreSobreLaActivaYDentro) {
    const QRect libre = Libre();
    QWidget principal;
    // At the top left, as the main window at its first-start place.
    principal.setGeometry(QRect(libre.topLeft() + QPoint(33, 33), QSize(600, 200)));
    principal.show();
    struct Caso {
        const char* nombre;
        QSize tamaño, minimo;
        bool ventanaNativa;
    } casos[] = {
        {"pequeña", {200, 120}, {100, 60}, false},
        {"más alta que el espacio encima de la principal", {400, libre.height() - 20}, {200, 100}, false},
        {"con su ventana nativa hecha antes", {400, libre.height() - 20}, {200, 100}, true},
        {"más grande que la pantalla", {libre.width() + 100, libre.height() + 100}, {200, 100}, false},
    };
    for (const Caso& c : casos) {
        // The focus back on the main window, as the window manager gives it
        // once the window before has closed.
        principal.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
        VentanaConControles w(c.minimo);
        w.resize(c.tamaño);
        if (c.ventanaNativa) w.winId();
        w.show();
        QApplication::processEvents();
        const QRect r = w.frameGeometry();
        EXPECT_TRUE(libre.contains(r)) << c.nombre << ": " << r.x() << "," << r.y() << " " << r.width() << "x"
                                       << r.height();
        // Centred on the main window across, where the screen lets it.
        QRect centrada(QPoint(0, 0), r.size());
        centrada.moveCenter(principal.frameGeometry().center());
        if (centrada.left() >= libre.left() && centrada.right() <= libre.right()) {
            EXPECT_LE(std::abs(r.center().x() - principal.frameGeometry().center().x()), 2) << c.nombre;
        }
        w.close();
    }
}

// A dialog run with exec() and a message box are placed the same way.
TEST(Colocacion, DialogosYMensajes) {
    const QRect libre = Libre();
    QWidget principal;
    principal.setGeometry(QRect(libre.topLeft() + QPoint(33, 33), QSize(300, 200)));
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    {
        QDialog d(&principal);
        auto* l = new QVBoxLayout(&d);
        l->addWidget(new QLabel(QStringLiteral("Imprimir")));
        d.resize(500, libre.height() - 10);
        bool visto = false;
        QTimer::singleShot(0, &d, [&] {
            visto = true;
            EXPECT_TRUE(libre.contains(d.frameGeometry()));
            // Moved by the program past the right edge: back inside.
            d.move(libre.topLeft() + QPoint(libre.width() - 100, 0));
            QApplication::processEvents();
            EXPECT_TRUE(libre.contains(d.frameGeometry()));
            EXPECT_EQ(d.frameGeometry().right(), libre.right());
            // It grows there (another page): moved back inside, at its new size.
            d.resize(700, libre.height() - 4);
            QApplication::processEvents();
            EXPECT_TRUE(libre.contains(d.frameGeometry()));
            EXPECT_EQ(d.size(), QSize(700, libre.height() - 4));
            // Made wider than the screen (a page's size hint): as wide as the
            // screen holds, its layout's least width allowing.
            d.resize(libre.width() + 200, 300);
            QApplication::processEvents();
            EXPECT_TRUE(libre.contains(d.frameGeometry()));
            EXPECT_EQ(d.frameGeometry().width(), libre.width());
            EXPECT_EQ(d.height(), 300);
            d.reject();
        });
        d.exec();
        EXPECT_TRUE(visto);
    }
    {
        QMessageBox m(QMessageBox::Information, QStringLiteral("Quimbrel"), QStringLiteral("Un aviso"),
                      QMessageBox::Ok, &principal);
        bool visto = false;
        QTimer::singleShot(0, &m, [&] {
            visto = true;
            const QRect r = m.frameGeometry();
            EXPECT_TRUE(libre.contains(r));
            EXPECT_LE(std::abs(r.center().x() - principal.frameGeometry().center().x()), 2);
            m.reject();
        });
        m.exec();
        EXPECT_TRUE(visto);
    }
}

// A window shown again keeps the place it had, brought inside when the
// program put it partly off the screen; the main window keeps its own.
TEST(Colocacion, ConservaSuSitioDentroDeLaPantalla) {
    const QRect libre = Libre();
    VentanaConControles w({100, 60});
    w.setGeometry(QRect(libre.topLeft() + QPoint(40, 50), QSize(200, 120)));
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.geometry().topLeft(), libre.topLeft() + QPoint(40, 50));
    w.hide();
    w.move(libre.topLeft() + QPoint(-100, -100));
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(libre.contains(w.frameGeometry()));
    w.hide();
    {
        // Controls placed by hand, no least size to go by: made larger than
        // the screen by the program, it keeps that size, its corner inside.
        QWidget aMano(nullptr, Qt::Window);
        (new QLabel(QStringLiteral("Informe"), &aMano))->setGeometry(10, 10, 100, 20);
        aMano.setGeometry(QRect(libre.topLeft() + QPoint(40, 50), QSize(200, 120)));
        aMano.show();
        QApplication::processEvents();
        aMano.resize(libre.width() + 100, 150);
        QApplication::processEvents();
        EXPECT_EQ(aMano.size(), QSize(libre.width() + 100, 150));
        EXPECT_TRUE(libre.contains(aMano.frameGeometry().topLeft()));
    }
    QMainWindow principal;
    principal.setGeometry(QRect(libre.topLeft() + QPoint(-100, 40), QSize(300, 200)));
    principal.show();
    QApplication::processEvents();
    EXPECT_LT(principal.frameGeometry().left(), libre.left());
}
