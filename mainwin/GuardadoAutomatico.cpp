#include "mainwin/GuardadoAutomatico.h"

bool GuardadoAutomatico::Tic(const SituacionGuardado& s) {
    if (s.ModoVisualizacion || s.SoloConsulta) return false;
    if (!s.Documento) return false;
    if (contador_ < 1) contador_ = 1;
    if (++contador_ > 10000) contador_ = 10000;
    if (contador_ <= 19) return false;
    // Put off: the count is not restarted, so the next tick tries again.
    if (s.Seleccion || s.Marcas || s.Guardando) return false;
    contador_ = 1;
    return s.Modificado;
}
