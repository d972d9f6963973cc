/*
 * Builds the default folder under the data root, then uses the stored setting only when that
 * folder exists.
 */
#include "core/documento/CarpetasDatos.h"

#include "core/base/defGeneral.h"
#include "platform/Ajustes.h"

std::string CarpetaCalculo(const std::string& familia, const std::string& clave) {
    const std::string defecto = defGeneral::CarpetaEnUnidadSistema(familia) + "/" + clave;
    std::string c = ajustes().Lee(familia, "Instal", clave, defecto);
    if (!defGeneral::ExisteCarpeta(c)) c = defecto;
    return c + "/";
}
