#include "core/base/BloqueoUso.h"

#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "platform/Archivos.h"
#include "platform/EsperaArchivos.h"

BloqueoUso::BloqueoUso() : recuperacion_(Recuperacion::Nada) {}

// The system drops the lock with its object; no wait on the way out.
BloqueoUso::~BloqueoUso() = default;

BloqueoUso::Apertura BloqueoUso::Abre(const std::string& ruta) {
    recuperacion_ = Recuperacion::Nada;
    rutaRecuperada_ = ruta;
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
    // Holding the lock, nobody else is saving the file: a save that was cut
    // short is finished or undone before a byte is read.
    PasoProtegido([&] { recuperacion_ = archivos().Recupera(ruta); });
    if (recuperacion_ == Recuperacion::Fallida) {
        bloqueo_.reset();
        return Apertura::SinPermiso;
    }
    Sostiene(ruta);
    return Apertura::Escribible;
}

std::string BloqueoUso::AvisoRecuperacion() const {
    switch (recuperacion_) {
        case Recuperacion::Terminada:
            return "El último guardado de " + rutaRecuperada_ +
                   " se interrumpió antes de terminar.\nSe ha terminado ahora: el archivo contiene lo que se "
                   "guardó entonces.";
        case Recuperacion::Deshecha:
            return "El último guardado de " + rutaRecuperada_ +
                   " se interrumpió antes de cambiar el archivo.\nSe ha descartado: el archivo contiene lo que "
                   "tenía antes de ese guardado.";
        case Recuperacion::Fallida:
            return "El último guardado de " + rutaRecuperada_ +
                   " se interrumpió y no se ha podido terminar ahora.\nEl archivo se abre en modo SOLO CONSULTA.";
        case Recuperacion::Nada: break;
    }
    return {};
}

bool BloqueoUso::Toma(const std::string& ruta) {
    // Letting a lock held on this very file go to take it again would leave
    // the file free for a moment.
    if (SostenidoEn(ruta)) return true;
    Suelta();
    ResultadoBloqueo r = ResultadoBloqueo::SinEscritura;
    PasoProtegido([&] { bloqueo_ = archivos().Bloquea(ruta, &r); });
    if (r == ResultadoBloqueo::EnUso) return false;
    Sostiene(ruta);
    return true;
}

void BloqueoUso::Lleva(EscrituraArchivo& e) {
    e.LlevaBloqueo(bloqueo_);
    if (creando_) e.SoloNuevo();
}

void BloqueoUso::Llevado(const std::string& ruta) {
    // A lock the save took anew waits as any lock taken does; one carried
    // from another name only changes its path.
    if (!sostenido_)
        Sostiene(ruta);
    else
        ruta_ = ruta;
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

void LanzaFalloGuardado(const EscrituraArchivo& e, const std::string& ruta) {
    switch (e.Fallo()) {
        case FalloEscritura::BloqueoNoLlevado: LanzaBloqueoNoLlevado(ruta);
        case FalloEscritura::EnUso:
            throw ErrorSistema(70, "No se pudo guardar " + ruta +
                                       ": el archivo está abierto para escritura por otro usuario. "
                                       "El archivo no se ha modificado.");
        case FalloEscritura::Aparecido:
            throw ErrorSistema(58, "No se pudo guardar " + ruta +
                                       ": otro programa ha creado un archivo con ese nombre mientras se guardaba. "
                                       "Ese archivo no se ha modificado.");
        case FalloEscritura::DiscoLleno:
            throw ErrorSistema(61, "Disco lleno: no queda espacio para guardar " + ruta +
                                       ". El archivo no se ha modificado.");
        case FalloEscritura::Ninguno:
        case FalloEscritura::Acceso: break;
    }
}
