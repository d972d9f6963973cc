/*
 * Asks the orthophoto selector for one orthophoto. The second overload is built on the first and
 * writes the eight corner values into the caller's boxes, so a failed choice beeps once and leaves
 * the boxes as they were.
 */
#include "comunes/ventanas/EleccionOrtofoto.h"

#include <QLineEdit>

#include "raster/Selectores.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"

std::optional<RegOrtofoto> EligeOrtofoto(const std::string& copyRight, QWidget* padre) {
    std::unique_ptr<SelectorOrtofoto> selector = Ventanas::Crea(Ventanas::frmOrtosSelector);
    RegOrtofoto o;
    // An empty name, or one made only of blanks, counts as no choice, because find_first_not_of
    // gives npos for both.
    if (!selector || !selector->Elige(o, copyRight, padre) ||
        o.Ortofoto.find_first_not_of(' ') == std::string::npos) {
        avisos().Pitido();
        return std::nullopt;
    }
    return o;
}

bool EligeOrtofoto(const std::string& copyRight, QWidget* padre, const std::array<QLineEdit*, 8>& esquinas) {
    const std::optional<RegOrtofoto> o = EligeOrtofoto(copyRight, padre);
    if (!o) return false;
    const std::array<double, 8> valores = o->Esquinas();
    for (std::size_t i = 0; i < esquinas.size(); ++i)
        esquinas[i]->setText(QString::fromStdString(defGeneral::FormatoNumero(valores[i], 1, 3)));
    return true;
}
