/*
 * Chooses a list window's file and writes it back on close. EligeArchivoLista fills an
 * EleccionArchivo from the DialogoLista and gives it a check that runs on each chosen name;
 * EligeArchivoDialogo then runs the dialog's loop. GuardaListaAlCerrar calls the caller's write
 * first, and only a failed write followed by Retry calls EligeArchivoLista, with `reescribir`, for
 * another path.
 */
#include "core/base/ArchivoLista.h"

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

std::string EligeArchivoLista(const DialogoLista& d, bool& cancelado, bool reescribir) {
    cancelado = false;
    // The starting folder is read from the settings under the section "Instal" and key
    // `claveCarpeta`; a missing value gives "".
    const std::string carpeta = ajustes().Lee(SubcadenaCaracteres(d.copyRight, 0, 8), "Instal", d.claveCarpeta, "");
    EleccionArchivo e;
    e.dialogo.titulo = d.tituloDialogo.empty() ? d.titulo : d.tituloDialogo;
    e.dialogo.nombreInicial = d.nombreInicial;
    e.dialogo.filtro = d.filtro;
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
    e.dialogo.extensionDefecto = d.extension;
    // An existing list is opened, not replaced: the questions are ours.
    e.dialogo.confirmaReemplazo = false;
    // Read-only: an existing file only; otherwise a name that may be new.
    e.guardar = !d.soloConsulta || d.destino;
    e.titulo = d.titulo;
    // A file of another kind is the list's reader's to refuse.
    e.comprueba = [&d, reescribir](std::string& ruta) {
        // A name that is only blanks (the dialog may have added the extension to it).
        const std::string nombre = defGeneral::QuitaBlancos(ruta);
        // With no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole trimmed name
        // is the file name.
        const std::string archivo = defGeneral::QuitaBlancos(nombre.substr(nombre.find_last_of('/') + 1));
        if (archivo.empty() || archivo.front() == '.') return AvisoEleccion{"No ha especificado ningún archivo."};
        if (defGeneral::ExtensionArchivo(nombre) != d.extension)
            return AvisoEleccion{"Extensión del nombre de archivo no válida."};
        const bool existe = defGeneral::Existe(ruta);
        // Cases: a destination in read-only mode takes a missing file silently; otherwise a
        // read-only list takes any file; a list that is not read-only takes an existing file
        // silently unless `reescribir`. Every other case asks, "crearlo" for a missing file and
        // "reescribirlo" for an existing one.
        if (d.destino) {
            if (!existe && d.soloConsulta) return AvisoEleccion{};
        } else {
            if (d.soloConsulta) return AvisoEleccion{};
            if (existe && !reescribir) return AvisoEleccion{};
        }
        return AvisoEleccion{existe ? "El archivo " + ruta + " ya existe.\n¿Desea reescribirlo?"
                                    : "El archivo " + ruta + " no existe.\n¿Desea crearlo?",
                             vbExclamation + vbYesNoCancel};
    };
    try {
        return EligeArchivoDialogo(e, cancelado);
    } catch (const ErrorSistema& error) {
        avisos().Mensaje("Error " + std::to_string(error.Numero()) + ", " + error.Descripcion() + " (" +
                             (d.procedimiento.empty() ? "Abrir ." + d.extension : d.procedimiento) + ")",
                         vbOKOnly, d.titulo);
        // A dialog failure is not a cancel: the caller sees "" with `cancelado` false.
        cancelado = false;
        return {};
    }
}

bool GuardaListaAlCerrar(const DialogoLista& d, std::string& ruta, bool& modificado,
                         const std::function<void()>& guardar,
                         const std::function<void(const std::string&)>& alCambiar) {
    try {
        guardar();
        return true;
    } catch (const ErrorSistema& e) {
        // A read-only window closes without a word when its write fails.
        if (d.soloConsulta) return true;
        const int r = avisos().Mensaje("Error: " + std::to_string(e.Numero()) + ", " + e.Descripcion() +
                                           "\nNo se pudo almacenar " + ruta,
                                       vbCritical + vbRetryCancel, d.titulo);
        // Any answer but Retry closes the window unsaved.
        if (r != vbRetry) return true;
    }
    // Another file: one that exists is only taken after the question, so a
    // list is never written over without a word.
    bool cancelado = false;
    const std::string nuevo = EligeArchivoLista(d, cancelado, true);
    // False keeps the window open.
    if (nuevo.empty() || cancelado) return false;
    if (alCambiar) alCambiar(nuevo);
    if (defGeneral::Existe(nuevo) && sistema().EsSoloLectura(nuevo)) {
        avisos().Mensaje("El archivo " + nuevo + " tiene atributo de sólo lectura.\nNo es válido.", vbExclamation,
                         d.titulo);
        // The refused path is replaced again by the old one, which `ruta` still holds.
        if (alCambiar) alCambiar(ruta);
        return false;
    }
    ruta = nuevo;
    // Marked modified so that the next close writes to the new path.
    modificado = true;
    return false;
}
