/*
 * Turns the topology dialog's option into its caption, its display-mode bit and whether contour
 * lines and selection editing apply, and turns a mode back into an option. It also checks the
 * proximity and minimum-vector texts, always keeping the vector at least the proximity + 1.
 */
#include "analysis/ParametrosTopologia.h"

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"

using defGeneral::FormatoNumero;
using defGeneral::ValNum;

std::string TextoSeleccion(SeleccionTopologia s) {
    switch (s) {
    case SeleccionTopologia::Todos: return "Todos los códigos 2D y 3D";
    case SeleccionTopologia::ConCurvas: return "Todos los cód. 2D, 3D y C.Nivel";
    case SeleccionTopologia::Sel1: return "Selección 1";
    case SeleccionTopologia::Sel2: return "Selección 2";
    case SeleccionTopologia::Sel3: return "Selección 3";
    case SeleccionTopologia::Sel4: return "Selección 4";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

std::int16_t ModoSeleccion(SeleccionTopologia s) {
    switch (s) {
    case SeleccionTopologia::Sel1: return 256;
    case SeleccionTopologia::Sel2: return 512;
    case SeleccionTopologia::Sel3: return 1024;
    case SeleccionTopologia::Sel4: return 2048;
    default: return 0;
    }
}

bool IncluyeCurvas(SeleccionTopologia s) { return s != SeleccionTopologia::Todos; }

bool EditaSelecciones(SeleccionTopologia s) {
    return s != SeleccionTopologia::Todos && s != SeleccionTopologia::ConCurvas;
}

SeleccionTopologia SeleccionDeModo(std::int32_t modo) {
    if (modo & 0x2000) return SeleccionTopologia::Todos;
    if (modo & 0x100) return SeleccionTopologia::Sel1;
    if (modo & 0x200) return SeleccionTopologia::Sel2;
    if (modo & 0x400) return SeleccionTopologia::Sel3;
    if (modo & 0x800) return SeleccionTopologia::Sel4;
    return SeleccionTopologia::Todos;
}

std::int16_t DecimalesPorDefecto(double escalaRef) { return escalaRef < 200 ? 3 : 2; }

namespace {
// A number with "," or "." as decimal point, and its value.
bool Numero(const std::string& texto, double& valor) {
    std::string t = texto;
    if (!defGeneral::EsNumero(t)) return false;
    // A text that passes EsNumero but makes ValNum raise ErrorSistema still counts as not a
    // number.
    try {
        valor = ValNum(t);
    } catch (const ErrorSistema&) {
        return false;
    }
    return true;
}
}  // namespace

std::string CompruebaProximidad(std::string& proximidad, std::string& vector) {
    double v = 0;
    if (!Numero(proximidad, v) || v < 0 || v > 500)
        return "Valor de Proximidad (" + proximidad + ") no válido (0-500). Repita.";
    // The box is rewritten only after the range check, so a rejected text leaves both boxes
    // untouched.
    proximidad = FormatoNumero(v, 1, 2);
    // Here a proximity below 1 counts as 1, so the vector is never raised to less than 2, the
    // lowest value CompruebaVector accepts; proximity 0.5 raises a vector of 1 to 2.
    if (v < 1) v = 1;
    double w = 0;
    // An unreadable vector counts as 0, so it is always replaced by the proximity + 1.
    if (!Numero(vector, w)) w = 0;
    if (v + 1 > w) vector = FormatoNumero(v + 1, 1, 2);
    return "";
}

std::string CompruebaVector(std::string& vector, const std::string& proximidad) {
    double w = 0;
    if (!Numero(vector, w) || w < 2 || w > 500)
        return "Valor del Vector Mínimo (" + vector + ") no válido (2-500). Repita.";
    double p = 0;
    // An unreadable proximity counts as 0, leaving only the 2..500 range to decide.
    if (!Numero(proximidad, p)) p = 0;
    // Proximity 3 with vector 2.5: 4 > 2.5, so the box is set to 4 with 2 decimals and the message
    // is returned.
    if (p + 1 > w) {
        vector = FormatoNumero(p + 1, 1, 2);
        return "El Valor del Vector Mínimo tiene que ser igual o mayor que el de Proximidad + 1. Repita.";
    }
    vector = FormatoNumero(w, 1, 2);
    return "";
}
