#include "comunes/ventanas/EleccionOrtofoto.h"

#include "comunes/Selectores.h"
#include "core/base/RegistroVentanas.h"
#include "platform/Avisos.h"

std::optional<RegOrtofoto> EligeOrtofoto(const std::string& copyRight, QWidget* padre) {
    std::unique_ptr<SelectorOrtofoto> selector = Ventanas::Crea(Ventanas::frmOrtosSelector);
    RegOrtofoto o;
    if (!selector || !selector->Elige(o, copyRight, padre) ||
        o.Ortofoto.find_first_not_of(' ') == std::string::npos) {
        avisos().Pitido();
        return std::nullopt;
    }
    return o;
}
