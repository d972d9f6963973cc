// The undo list: the element additions and deletions made since the last
// save, grouped in steps. Since no record is ever freed while the document is
// open, undoing and redoing only switch a record between live and dead by
// writing its used-code index.
#include <cstdint>

#include "core/documento/clDat.h"

namespace {
constexpr std::int32_t PasoDescartado = NingunoLargo;
}

void clDat::IniciaDeshacer() {
    CompruebaInicializado();
    Acciones.Vacia();
    PasoUltimo = 0;
    PasoActual = 0;
    deshacerActivo_ = true;
}

void clDat::PuntoDeshacer() {
    CompruebaInicializado();
    if (!deshacerActivo_) return;
    if (PasoActual < PasoUltimo) {
        // The undone steps can no longer be redone.
        for (std::int32_t i = 0; i <= Acciones.Ultimo; ++i)
            if (Acciones.Datos[i].Paso > PasoActual) Acciones.Datos[i].Paso = PasoDescartado;
    }
    if (PasoUltimo < INT32_MAX) ++PasoUltimo;
    PasoActual = PasoUltimo;
}

void clDat::GuardaDeshacer(std::int16_t accion, std::int16_t codigoUsado, std::int32_t id) {
    if (!deshacerActivo_) return;
    // A change made while steps stand undone opens a step of its own: were it
    // filed under an undone step, redoing that step would undo the change.
    if (PasoActual < PasoUltimo) PuntoDeshacer();
    const std::int32_t k = Acciones.TomaEntrada();
    Acciones.Datos[k] = TPAccion{accion, codigoUsado, id, PasoUltimo};
}

bool clDat::AplicaPasoDeshacer(std::int32_t paso, double& x, double& y) {
    bool aplicado = false;
    for (std::int32_t i = 0; i <= Acciones.Ultimo; ++i) {
        TPAccion& a = Acciones.Datos[i];
        if (a.Paso != paso || (a.Accion != 1 && a.Accion != 2)) continue;
        const std::int32_t e = IndiceEltoId(a.Id);
        if (!Elementos.EnUso(e)) continue;
        RegElemento& r = Elementos.Datos[e];
        if (a.Accion == 1) {
            r.CodigoUsado = NingunoCorto;
            a.Accion = 2;
        } else {
            // Only a used-code index that still names an entry brings it back.
            if (!CodigosUsados.EnUso(a.CodigoUsado)) continue;
            r.CodigoUsado = a.CodigoUsado;
            a.Accion = 1;
        }
        modificado_ = true;
        extensionVigente_ = false;
        x = r.X0;
        y = r.Y0;
        aplicado = true;
        // A record killed or revived keeps its Id and its box: only its
        // place in the box indices changes.
        ActualizaCajas(e);
    }
    return aplicado;
}

bool clDat::Deshacer(double& x, double& y) {
    CompruebaInicializado();
    if (!deshacerActivo_) return false;
    if (PasoActual > PasoUltimo) PasoActual = PasoUltimo;
    while (PasoActual >= 0) {
        if (AplicaPasoDeshacer(PasoActual, x, y)) {
            --PasoActual;
            return true;
        }
        // Nothing to undo in this step: go straight to the next lower step
        // that holds records (the same as passing the empty ones one by one).
        std::int32_t siguiente = -1;
        for (std::int32_t i = 0; i <= Acciones.Ultimo; ++i) {
            const std::int32_t p = Acciones.Datos[i].Paso;
            if (p >= 0 && p < PasoActual && p > siguiente) siguiente = p;
        }
        PasoActual = siguiente;
    }
    PasoActual = -1;
    return false;
}

bool clDat::Rehacer(double& x, double& y) {
    CompruebaInicializado();
    if (!deshacerActivo_) return false;
    if (PasoActual >= PasoUltimo) {
        PasoActual = PasoUltimo;
        return false;
    }
    while (true) {
        // Next higher step that holds records (empty ones are passed over).
        std::int64_t siguiente = static_cast<std::int64_t>(PasoUltimo) + 1;
        for (std::int32_t i = 0; i <= Acciones.Ultimo; ++i) {
            const std::int32_t p = Acciones.Datos[i].Paso;
            if (p > PasoActual && p < siguiente) siguiente = p;
        }
        if (siguiente > PasoUltimo) {
            PasoActual = PasoUltimo;
            return false;
        }
        PasoActual = static_cast<std::int32_t>(siguiente);
        if (AplicaPasoDeshacer(PasoActual, x, y)) return true;
    }
}
