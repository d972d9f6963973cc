#pragma once
// Where a window opens: the stand-in main window a test puts on the screen
// and the check that a window opened over it, as a user sees it.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

// Whether `w` holds the focus itself (waiting while window events run).
inline bool ConElFoco(const QWidget* w) {
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// A main window of 300 × 200 at `esquina` of the screen's free area, shown
// and active.
struct PrincipalEnPantalla {
    QWidget ventana;
    explicit PrincipalEnPantalla(QPoint esquina) {
        const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
        ventana.setGeometry(QRect(libre.topLeft() + esquina, QSize(300, 200)));
        ventana.show();
        Activa();
    }
    // The main window takes the focus, as when a dialog over it closes.
    void Activa() {
        // Its own focus, not only that of a window above it.
        ventana.activateWindow();
        EXPECT_TRUE(ConElFoco(&ventana));
    }
    // The corners the checks go through: the middle of the screen and its
    // lower right, where a window centred on it would leave the screen.
    static std::vector<QPoint> Esquinas() {
        const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
        return {{libre.width() / 2 - 150, libre.height() / 2 - 100}, {libre.width() - 320, libre.height() - 220}};
    }
};

// `w` is shown wholly inside the screen's free area and centred on
// `principal` unless the screen's edge pushes it.
inline ::testing::AssertionResult AbiertaSobre(const QWidget& principal, const QWidget& w) {
    QApplication::processEvents();
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect r = w.frameGeometry();
    if (!w.isVisible()) return ::testing::AssertionFailure() << "no se ve";
    if (!libre.contains(r))
        return ::testing::AssertionFailure() << "se sale de la pantalla: " << r.x() << "," << r.y() << " " << r.width()
                                             << "x" << r.height();
    const QPoint centro = principal.frameGeometry().center();
    QRect centrada(QPoint(0, 0), r.size());
    centrada.moveCenter(centro);
    if (libre.contains(centrada) && (r.center() - centro).manhattanLength() > 40)
        return ::testing::AssertionFailure() << "no está sobre la principal: " << r.x() << "," << r.y();
    return ::testing::AssertionSuccess();
}
