#include "core/base/RegistroVentanas.h"

#include <map>
#include <string>
#include <utility>

std::any& Ventanas::Entrada(const char* nombre, std::type_index familia) {
    // One window name may serve two families (the orthophoto list is a tool
    // window and a picker): the entry is the name in its family.
    static std::map<std::pair<std::string, std::type_index>, std::any> registro;
    return registro[{nombre, familia}];
}
