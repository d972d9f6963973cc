#include "comunes/ventanas/VentanaHerramienta.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

// Ends the loop when the watched window is hidden or closed.
class FinEspera : public QObject {
public:
    explicit FinEspera(QEventLoop& bucle) : bucle_(bucle) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) bucle_.quit();
        return QObject::eventFilter(o, e);
    }

private:
    QEventLoop& bucle_;
};

// A window shown for the first time without a place of its own goes over the
// window the user is working in, centred on it and wholly inside the screen's
// free area (never under a panel or past its edge), and stays above it.
void ColocaSobreActiva(QWidget* w) {
    if (w->isVisible() || w->testAttribute(Qt::WA_Moved) || !w->isWindow()) return;
    QWidget* activa = QApplication::activeWindow();
    if (activa == w) activa = nullptr;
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

}  // namespace

void VentanaHerramienta::valIcon(const QIcon& icono) {
    if (QWidget* w = Ventana()) w->setWindowIcon(icono);
}

void VentanaHerramienta::MuestraModal() {
    QWidget* w = Ventana();
    if (!w) return;
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
        return;
    }
    w->setWindowModality(Qt::ApplicationModal);
    ColocaSobreActiva(w);
    w->show();
    EsperaCierre(w);
}

void VentanaHerramienta::MuestraNoModal() {
    if (QWidget* w = Ventana()) {
        ColocaSobreActiva(w);
        w->show();
    }
}

bool EsperaCierre(QWidget* ventana, const std::function<bool()>& seguir) {
    QPointer<QWidget> w = ventana;
    if (!w || !w->isVisible()) return true;
    QEventLoop bucle;
    FinEspera fin(bucle);
    w->installEventFilter(&fin);
    QObject::connect(w.data(), &QObject::destroyed, &bucle, &QEventLoop::quit);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &bucle, [&] {
        if (seguir && !seguir()) bucle.quit();
    });
    if (seguir) vigia.start(100);
    bucle.exec();
    vigia.stop();
    if (w) w->removeEventFilter(&fin);
    return !(seguir && !seguir());
}

void MuestraSelector(QWidget* ventana, QWidget* padre) {
    if (padre) ventana->setWindowIcon(padre->windowIcon());
    ventana->setWindowModality(Qt::ApplicationModal);
    ventana->show();
    EsperaCierre(ventana);
    if (padre && padre->window()->isVisible()) {
        padre->window()->activateWindow();
        QApplication::setActiveWindow(padre->window());
    }
    QApplication::processEvents();
    QApplication::processEvents();
}

