/*
 * Loads the reference points into this object on demand, shows them in the list window and hands
 * back the chosen point, or writes its X and Y into two boxes. After the list closes, its points
 * are read back into the same copy.
 */
#include "comunes/ventanas/EleccionPuntosRef.h"

#include <QLineEdit>

#include "raster/Selectores.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"

std::optional<PuntoXYZ> EleccionPuntosRef::Elige(const std::string& copyRight, QWidget* padre) {
    // The load is tried again at each call until it succeeds; after that, the kept copy is shown
    // and the file is not read again.
    if (!cargados_) cargados_ = CargarPuntosRef(puntos_);
    std::unique_ptr<SelectorPuntosRef> lista = cargados_ ? Ventanas::Crea(Ventanas::frmVondPtsRef) : nullptr;
    if (!lista) {
        avisos().Pitido();
        return std::nullopt;
    }
    lista->valCopyRight(copyRight);
    lista->PonerPuntosRef(false, false, puntos_);
    lista->Muestra(padre);
    int k = -1;
    bool visualizar = false;
    lista->LeerPuntosRef(k, visualizar, puntos_);
    // k stays -1 when the list sets nothing; only slots 0 to 11 are accepted, and a slot whose X
    // or Y is CoordenadaIndefinida counts as empty.
    if (k < 0 || k > 11 || puntos_[static_cast<std::size_t>(k)].X == CoordenadaIndefinida ||
        puntos_[static_cast<std::size_t>(k)].Y == CoordenadaIndefinida) {
        avisos().Pitido();
        return std::nullopt;
    }
    return puntos_[static_cast<std::size_t>(k)];
}

std::optional<PuntoXYZ> EleccionPuntosRef::Elige(const std::string& copyRight, QWidget* padre, QLineEdit* cajaX,
                                                 QLineEdit* cajaY, int decimales) {
    const std::optional<PuntoXYZ> p = Elige(copyRight, padre);
    if (p) {
        // The decimals are narrowed to std::int16_t before they are passed to FormatoNumero.
        const auto d = static_cast<std::int16_t>(decimales);
        cajaX->setText(QString::fromStdString(defGeneral::FormatoNumero(p->X, 1, d)));
        cajaY->setText(QString::fromStdString(defGeneral::FormatoNumero(p->Y, 1, d)));
    }
    return p;
}
