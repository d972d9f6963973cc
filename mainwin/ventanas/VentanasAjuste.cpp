#include "mainwin/ventanas/VentanasAjuste.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

FabricaPuntosRef& FabricaRef() {
    static FabricaPuntosRef f;
    return f;
}
FabricaPuntosMesa& FabricaMesa() {
    static FabricaPuntosMesa f;
    return f;
}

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

}  // namespace

void RegistraVentanasAjuste(FabricaPuntosRef puntosRef, FabricaPuntosMesa puntosMesa) {
    FabricaRef() = std::move(puntosRef);
    FabricaMesa() = std::move(puntosMesa);
}

std::unique_ptr<VentanaPuntosRef> CreaVentanaPuntosRef() { return FabricaRef() ? FabricaRef()() : nullptr; }

std::unique_ptr<DialogoPuntosMesa> CreaDialogoPuntosMesa() { return FabricaMesa() ? FabricaMesa()() : nullptr; }

bool EsperaPuntosReferencia(DatINI& d, const std::string& copyRight, const std::function<bool()>& seguir) {
    std::unique_ptr<VentanaPuntosRef> v = CreaVentanaPuntosRef();
    if (!v || !v->Ventana()) return false;
    QPointer<QWidget> w = v->Ventana();
    v->valCopyRight(copyRight);
    v->valPermanecer(true);
    v->PonerAjuste(d);
    QEventLoop bucle;
    FinEspera fin(bucle);
    w->installEventFilter(&fin);
    QObject::connect(w.data(), &QObject::destroyed, &bucle, &QEventLoop::quit);
    // The document may be closed meanwhile: the wait stops with it.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &bucle, [&] {
        if (seguir && !seguir()) bucle.quit();
    });
    vigia.start(100);
    w->show();
    if (w->isVisible()) bucle.exec();
    vigia.stop();
    if (!w) return false;
    w->removeEventFilter(&fin);
    const bool cortada = seguir && !seguir();
    if (!cortada) v->LeerAjuste(d);
    v->valPermanecer(false);
    w->close();
    return !cortada;
}
