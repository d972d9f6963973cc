// Number text of defGeneral in the user's regional settings.
#include <cstdio>

#include "core/base/TextoRegional.h"
#include "platform/Sistema.h"

namespace defGeneral {

std::string TextoGeneral(double valor) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", valor);
    std::string t = b;
    const std::size_t punto = t.find('.');
    if (punto != std::string::npos) t.replace(punto, 1, sistema().SeparadorDecimalRegional());
    return t;
}

}  // namespace defGeneral
