/*
 * Checks the numbers typed in the grid and new-file dialogs, builds the texts of their messages,
 * and builds rectangle frames, all without any window.
 */
#include "graphic/DialogosGraficos.h"

#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"

namespace defDialogosGraficos {

Separacion CompruebaSeparacion(const std::string& texto, double xMin, double yMin, double xMax, double yMax,
                               double& valor) {
    double v = 0;
    // The negated range test also rejects NaN. valor is written only for accepted numbers.
    if (!LeeNumero(texto, v) || !(v >= 0.001 && v <= 100000000)) return Separacion::NoValida;
    valor = v;
    // Cells across each axis of the view. Example: a view 1000 wide with separation 1 gives 1000
    // cells (DemasiadoBaja); separation 0.4 gives 2500 (MuyBaja).
    const double cx = (xMax - xMin) / v, cy = (yMax - yMin) / v;
    if (cx > 2000 || cy > 2000) return Separacion::MuyBaja;
    if (cx > 650 || cy > 650) return Separacion::DemasiadoBaja;
    return Separacion::Aceptada;
}

std::string MensajeSeparacionNoValida(const std::string& caja, const std::string& texto) {
    return "Valor de separación en " + caja + " (" + texto + ") no válido. Repita.";
}

std::string MensajeSeparacionMuyBaja(double valor) {
    return "El valor de separación " + defGeneral::FormatoNumero(valor, 1, 4) + " es muy bajo para el zoom actual. Repita.";
}

std::string PreguntaSeparacionBaja(double valor) {
    return "El valor de separación " + defGeneral::FormatoNumero(valor, 1, 4) +
           " es demasiado bajo para el zoom actual.\r\nEs preferible aumentar el valor o el zoom.\r\n\r\n"
           "¿Desea mantener el valor?";
}

bool CompruebaEscala(const std::string& texto, double& valor) {
    double v = 0;
    if (!LeeNumero(texto, v) || !(v >= 0.1 && v <= 100000000)) return false;
    valor = v;
    return true;
}

std::int16_t EstiloNuevoArchivo(std::int16_t listaSemilla, bool centroidesClasicos) {
    switch (listaSemilla) {
    case 11:
    case 22:
    case 33: return listaSemilla;
    // Any other seed list, 0 and 44 included, takes 11 or 44 from the box.
    default: return centroidesClasicos ? 11 : 44;
    }
}

std::string NombreOrtofoto(const std::string& nombre) {
    // "Rectangulo" has ten characters, so it gains six blanks.
    std::string n = nombre.substr(0, 16);
    n.resize(16, ' ');
    return n;
}

RegOrtofoto MarcoRectangulo(double xMin, double yMin, double xMax, double yMax) {
    RegOrtofoto r;
    // The NO and NE corners take yMax and the SE and SO corners take yMin, giving the axis-aligned
    // box.
    r.XNO = xMin, r.YNO = yMax, r.XNE = xMax, r.YNE = yMax;
    r.XSE = xMax, r.YSE = yMin, r.XSO = xMin, r.YSO = yMin;
    r.Ortofoto = NombreOrtofoto("Rectangulo");
    return r;
}

}  // namespace defDialogosGraficos
