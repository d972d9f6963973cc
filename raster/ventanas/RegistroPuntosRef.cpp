#include "raster/ventanas/RegistroPuntosRef.h"

#include <QApplication>

#include "raster/Selectores.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/RegistroVentanas.h"
#include "raster/ventanas/frmVondPtsRef.h"

namespace {

// The list as its callers use it: the mode and table kept until it is shown,
// the result kept after it closed.
class ListaPuntosRef : public SelectorPuntosRef {
public:
    ListaPuntosRef() {
        for (PuntoXYZ& p : puntos_) p = {CoordenadaIndefinida, CoordenadaIndefinida, CoordenadaIndefinida};
    }
    void valCopyRight(const std::string& texto) override { copyRight_ = texto; }
    void PonerPuntosRef(bool edicion, bool visualizar, const PuntosReferencia& puntos) override {
        edicion_ = edicion;
        visualizar_ = visualizar;
        puntos_ = puntos;
    }
    void Muestra(QWidget* padre) override {
        frmVondPtsRef v(padre);
        v.valCopyRight(copyRight_);
        v.PonerPuntosRef(edicion_, visualizar_, puntos_);
        if (padre) v.valIcon(padre->windowIcon());
        v.exec();
        v.LeerPuntosRef(indice_, visualizar_, puntos_);
        // The caller's window takes the focus back, as after any modal window.
        if (padre && padre->window()->isVisible()) {
            padre->window()->activateWindow();
            QApplication::setActiveWindow(padre->window());
        }
    }
    void LeerPuntosRef(int& indice, bool& visualizar, PuntosReferencia& puntos) const override {
        indice = indice_;
        visualizar = visualizar_;
        puntos = puntos_;
    }

private:
    std::string copyRight_ = "Selvatro";
    bool edicion_ = true;
    bool visualizar_ = true;
    PuntosReferencia puntos_;
    int indice_ = -1;
};

}  // namespace

void RegistraVentanasPuntosRef() {
    Ventanas::Registra(Ventanas::frmVondPtsRef, [] { return std::make_unique<ListaPuntosRef>(); });
}
