/*
 * Loads, creates and saves a list window's .eln file around the table in memory. Carga needs
 * ArchivoELN chosen first. It settles read-only mode from SoloConsulta and the file's read-only
 * attribute on disk. A failure leaves the list empty and without a path. Writes happen here only
 * through GuardarELN, both for a new file and at close, so its guard applies to each of them.
 */
#include "streets/ListaELN.h"

#include "core/base/ArchivoLista.h"

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "streets/ArchivoELN.h"

namespace {

// Error numbers thrown for a missing file and for an empty list in read-only mode, and for a
// failed write.
constexpr std::int32_t ErrorSinArchivo = 4953;
constexpr std::int32_t ErrorListaVacia = 4952;
constexpr std::int32_t ErrorAccesoArchivo = 75;

bool SoloLecturaEnDisco(const std::string& ruta) { return sistema().EsSoloLectura(ruta); }

}  // namespace

DialogoLista ListaELN::Dialogo() const {
    return {Titulo, CopyRight, "Entidades Lineales (*.eln)|*.eln", "eln", SoloConsulta};
}

std::string ListaELN::AbrirArchivoELN(bool& cancelado, bool reescribir) {
    return EligeArchivoLista(Dialogo(), cancelado, reescribir);
}

void ListaELN::Carga() {
    try {
        const bool existe = defGeneral::Existe(ArchivoELN);
        if (!existe && SoloConsulta)
            throw ErrorSistema(ErrorSinArchivo, "SoloConsulta y no se pudo encontrar el archivo especificado");
        if (SoloConsulta) {
            avisos().Mensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados.", vbInformation, Titulo);
        } else if (existe && SoloLecturaEnDisco(ArchivoELN)) {
            SoloConsulta = true;
            avisos().Mensaje("El archivo " + ArchivoELN +
                                 " tiene atributo de sólo lectura.\nSe continua en modo SOLO CONSULTA.\nLos cambios "
                                 "NO serán guardados.",
                             vbInformation, Titulo);
        } else if (!existe) {
            // A missing file in writable mode becomes an empty list. Modificado is set so
            // GuardarELN's guard lets the write through, and LeeELN then reads back the file just
            // made.
            Tabla.IniciaLista();
            Modificado = true;
            GuardarELN();
        }
        LeeELN(ArchivoELN, Tabla);
        Modificado = false;
        if (Tabla.UltimoElin < 0 && SoloConsulta)
            throw ErrorSistema(ErrorListaVacia, "SoloConsulta y el archivo especificado está vacío");
    } catch (ErrorSistema& e) {
        // Any failure clears the table, path and flag before rethrowing with the procedure name
        // added.
        Tabla.IniciaLista();
        ArchivoELN.clear();
        Modificado = false;
        e.AñadeProcedimiento("frmElin.Inicio");
        throw;
    }
}

void ListaELN::GuardarELN() {
    if (ArchivoELN.empty() || !Modificado || SoloConsulta) return;
    if (!EscribeELN(ArchivoELN, Tabla))
        throw ErrorSistema(ErrorAccesoArchivo,
                           "Error de acceso a la ruta o el archivo: " + ArchivoELN + " (frmElin.GuardarELN)");
    // Reached only after a successful write; on failure Modificado stays true.
    Modificado = false;
}

bool ListaELN::GuardaAlCerrar(const std::function<void(const std::string&)>& alCambiar) {
    return GuardaListaAlCerrar(Dialogo(), ArchivoELN, Modificado, [this] { GuardarELN(); }, alCambiar);
}
