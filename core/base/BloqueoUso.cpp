#include "core/base/BloqueoUso.h"

#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "platform/Archivos.h"
#include "platform/EsperaArchivos.h"

BloqueoUso::BloqueoUso() = default;

// The system drops the lock with its object; no wait on the way out.
BloqueoUso::~BloqueoUso() = default;

BloqueoUso::Apertura BloqueoUso::Abre(const std::string& ruta) {
    if (SostenidoEn(ruta)) return Apertura::Escribible;
    Suelta();
    ResultadoBloqueo r = ResultadoBloqueo::SinEscritura;
    // A file this user may not save where it is is never taken for writing,
    // whatever its lock says.
    PasoProtegido([&] {
        if (archivos().Escribible(ruta)) bloqueo_ = archivos().Bloquea(ruta, &r);
    });
    if (r == ResultadoBloqueo::EnUso) return Apertura::EnUso;
    if (r == ResultadoBloqueo::SinEscritura) return Apertura::SinPermiso;
    Sostiene(ruta);
    return Apertura::Escribible;
}

void BloqueoUso::Toma(const std::string& ruta) {
    // Letting a lock held on this very file go to take it again would leave
    // the file free for a moment.
    if (SostenidoEn(ruta)) return;
    Suelta();
    ResultadoBloqueo r = ResultadoBloqueo::SinEscritura;
    PasoProtegido([&] { bloqueo_ = archivos().Bloquea(ruta, &r); });
    if (r != ResultadoBloqueo::EnUso) Sostiene(ruta);
}

void BloqueoUso::Sostiene(const std::string& ruta) {
    sostenido_ = true;
    ruta_ = ruta;
    PasoProtegido([] { EsperaArchivos(PausaArchivos::TrasBloqueo); });
}

void BloqueoUso::Suelta() {
    if (!sostenido_) return;
    sostenido_ = false;
    ruta_.clear();
    PasoProtegido([&] {
        bloqueo_.reset();
        EsperaArchivos(PausaArchivos::TrasDesbloqueo);
    });
}

void LanzaBloqueoNoLlevado(const std::string& ruta) {
    throw ErrorSistema(75, "No se pudo conservar el bloqueo de " + ruta +
                               " durante el guardado. El archivo no se ha modificado.");
}
