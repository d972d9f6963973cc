/*
 * Keeps tool windows' makers by name in the shared window registry and shows the windows they
 * build. RegistraHerramienta swaps a maker into a name's entry and returns the previous one, and
 * NuevaHerramienta builds from that entry. MuestraModal uses a QDialog's own exec; any other
 * widget is made application-modal and waited on by EsperaCierre. EsperaCierre runs a nested event
 * loop that ends on hide, close or destruction, or once an optional condition turns false.
 */
#include "ventanas/FabricaHerramientas.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "core/base/RegistroVentanas.h"

namespace {

// Ends the loop when the watched window is hidden or closed.
class FinEspera : public QObject {
public:
    explicit FinEspera(QEventLoop& bucle) : bucle_(bucle) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) bucle_.quit();
        // Only watches the events and never consumes them, so the window still handles them.
        return QObject::eventFilter(o, e);
    }

private:
    QEventLoop& bucle_;
};

}  // namespace

FabricaHerramienta RegistraHerramienta(const std::string& nombre, FabricaHerramienta fabrica) {
    std::any& e = RegistroVentanas::Entrada(nombre);
    FabricaHerramienta previa;
    // The pointer form of any_cast gives null when the entry is empty or holds another type, and
    // previa then stays empty.
    if (const auto* f = std::any_cast<FabricaHerramienta>(&e)) previa = *f;
    // An empty maker clears the entry, so NuevaHerramienta gives null for that name.
    e = fabrica ? std::any(std::move(fabrica)) : std::any();
    return previa;
}

std::unique_ptr<VentanaHerramienta> NuevaHerramienta(const std::string& nombre, QWidget* dueño) {
    const auto* f = RegistroVentanas::Busca<FabricaHerramienta>(nombre);
    return f ? (*f)(dueño) : nullptr;
}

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
    w->show();
    EsperaCierre(w);
}

void VentanaHerramienta::MuestraNoModal() {
    if (QWidget* w = Ventana()) w->show();
}

bool EsperaCierre(QWidget* ventana, const std::function<bool()>& seguir) {
    QPointer<QWidget> w = ventana;
    // Returns at once when there is nothing visible to wait for.
    if (!w || !w->isVisible()) return true;
    QEventLoop bucle;
    FinEspera fin(bucle);
    w->installEventFilter(&fin);
    // Ends the wait if the window is deleted; the QPointer then reads null, so the filter is not
    // removed from a dead object.
    QObject::connect(w.data(), &QObject::destroyed, &bucle, &QEventLoop::quit);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &bucle, [&] {
        if (seguir && !seguir()) bucle.quit();
    });
    // Polls the condition every 100 ms only when one is given.
    if (seguir) vigia.start(100);
    bucle.exec();
    vigia.stop();
    if (w) w->removeEventFilter(&fin);
    // Asks again after the loop: false when the condition stopped the wait, true when the window
    // closed first.
    return !(seguir && !seguir());
}
