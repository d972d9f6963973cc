#include "graphic/ReemplazoElto.h"

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"

ResultadoReemplazo ReemplazaEltoActual(clDat& d, cldGElto& nuevo, bool puntoDeshacer, std::int32_t& numero,
                                       std::string& descripcion) {
    try {
        d.CompruebaElto(nuevo);
        if (puntoDeshacer) d.PuntoDeshacer();
        d.BorraElto();
    } catch (const ErrorSistema& e) {
        numero = e.Numero();
        descripcion = e.Descripcion();
        return ResultadoReemplazo::Rehusado;
    }
    try {
        d.AñadeElto(nuevo);
        return ResultadoReemplazo::Hecho;
    } catch (const ErrorSistema& e) {
        numero = e.Numero();
        descripcion = e.Descripcion();
    }
    // The copy passed the checks but could not be stored (a line longer than
    // the file holds): the step just recorded brings the deleted element
    // back, and a new point drops that step from the redo list, so that no
    // redo deletes the element again.
    try {
        double x = 0, y = 0;
        d.Deshacer(x, y);
        d.PuntoDeshacer();
    } catch (const ErrorSistema&) {
    }
    return ResultadoReemplazo::Revertido;
}
