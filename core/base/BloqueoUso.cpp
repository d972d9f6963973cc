#include "core/base/BloqueoUso.h"

#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "platform/Archivos.h"
#include "platform/EsperaArchivos.h"

BloqueoUso::BloqueoUso() = default;

BloqueoUso::~BloqueoUso() {
    // The system drops the lock with its object; no wait on the way out.
    sostenido_ = false;
    bloqueo_.reset();
}

BloqueoUso::Apertura BloqueoUso::Abre(const std::string& ruta) {
    if (SostenidoEn(ruta)) return Apertura::Escribible;
    Suelta();
    ResultadoBloqueo r = ResultadoBloqueo::SinEscritura;
    try {
        // A file this user may not save where it is is never taken for
        // writing, whatever its lock says.
        if (archivos().Escribible(ruta)) bloqueo_ = archivos().Bloquea(ruta, &r);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
    switch (r) {
        case ResultadoBloqueo::Tomado:
        case ResultadoBloqueo::SinBloqueos:
            break;
        case ResultadoBloqueo::EnUso:
            bloqueo_.reset();
            return Apertura::EnUso;
        case ResultadoBloqueo::SinEscritura:
            bloqueo_.reset();
            return Apertura::SinPermiso;
    }
    sostenido_ = true;
    ruta_ = ruta;
    try {
        EsperaArchivos(PausaArchivos::TrasBloqueo);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
    return Apertura::Escribible;
}

void BloqueoUso::Toma(const std::string& ruta) {
    // Letting a lock held on this very file go to take it again would leave
    // the file free for a moment.
    if (SostenidoEn(ruta)) return;
    Suelta();
    try {
        ResultadoBloqueo r = ResultadoBloqueo::SinEscritura;
        bloqueo_ = archivos().Bloquea(ruta, &r);
        if (r == ResultadoBloqueo::EnUso) return;
        sostenido_ = true;
        ruta_ = ruta;
        EsperaArchivos(PausaArchivos::TrasBloqueo);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
}

void BloqueoUso::Suelta() {
    if (!sostenido_) return;
    sostenido_ = false;
    ruta_.clear();
    try {
        bloqueo_.reset();
        EsperaArchivos(PausaArchivos::TrasDesbloqueo);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
}

void LanzaBloqueoNoLlevado(const std::string& ruta) {
    throw ErrorSistema(75, "No se pudo conservar el bloqueo de " + ruta +
                               " durante el guardado. El archivo no se ha modificado.");
}
