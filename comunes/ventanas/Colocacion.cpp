#include "comunes/ventanas/Colocacion.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// The program's main window when it is shown: what the user works in while
// no window has the focus (a message box just closed, the focus not back yet).
QWidget* Principal(const QWidget* w) {
    for (QWidget* v : QApplication::topLevelWidgets())
        if (v != w && v->isVisible() && qobject_cast<QMainWindow*>(v)) return v;
    return nullptr;
}

}  // namespace

// Never under a panel or past the screen's edge.
void ColocaSobreActiva(QWidget* w) {
    if (w->isVisible() || w->testAttribute(Qt::WA_Moved) || !w->isWindow()) return;
    QWidget* activa = QApplication::activeWindow();
    if (activa == w) activa = nullptr;
    if (!activa) activa = Principal(w);
    QScreen* pantalla = activa ? activa->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect libre = pantalla->availableGeometry();
    // Before its first show the frame the window manager adds is not known:
    // room for a title bar and borders is kept.
    QSize tamaño = w->frameGeometry().size().expandedTo(w->size());
    if (tamaño == w->size()) tamaño += QSize(8, w->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    QPoint centro = activa ? activa->frameGeometry().center() : libre.center();
    QRect sitio(QPoint(0, 0), tamaño);
    sitio.moveCenter(centro);
    if (sitio.right() > libre.right()) sitio.moveRight(libre.right());
    if (sitio.bottom() > libre.bottom()) sitio.moveBottom(libre.bottom());
    if (sitio.left() < libre.left()) sitio.moveLeft(libre.left());
    if (sitio.top() < libre.top()) sitio.moveTop(libre.top());
    w->move(sitio.topLeft());
    // Kept above that window by the window manager, as its dialogs are.
    if (activa && activa->windowHandle()) {
        w->winId();
        if (QWindow* propia = w->windowHandle()) propia->setTransientParent(activa->windowHandle());
    }
}

void MuestraColocada(QWidget* w) {
    ColocaSobreActiva(w);
    w->show();
}

void RecobraFoco(QWidget* w) {
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    w->activateWindow();
}
