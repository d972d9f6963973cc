#include "comunes/ventanas/VentanaHerramienta.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "comunes/ventanas/Colocacion.h"

namespace {

// Ends the loop when the watched window is hidden. A close request alone
// does not end it: the window may refuse it (a failed check, a run in
// progress) and stay; a close it accepts hides it. A hide the window system
// makes (the window minimised) ends nothing either.
class FinEspera : public QObject {
public:
    explicit FinEspera(QEventLoop& bucle) : bucle_(bucle) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide && !e->spontaneous()) bucle_.quit();
        return QObject::eventFilter(o, e);
    }

private:
    QEventLoop& bucle_;
};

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
    MuestraColocada(w);
    EsperaCierre(w);
}

void VentanaHerramienta::MuestraNoModal() {
    if (QWidget* w = Ventana()) MuestraColocada(w);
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
    MuestraColocada(ventana);
    EsperaCierre(ventana);
    if (padre && padre->window()->isVisible()) {
        padre->window()->activateWindow();
        QApplication::setActiveWindow(padre->window());
    }
    QApplication::processEvents();
    QApplication::processEvents();
}

