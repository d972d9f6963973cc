#include "core/base/RegistroVentanas.h"

#include <map>

std::any& RegistroVentanas::Entrada(const std::string& nombre) {
    static std::map<std::string, std::any> registro;
    return registro[nombre];
}
