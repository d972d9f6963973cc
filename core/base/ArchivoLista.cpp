#include "core/base/ArchivoLista.h"

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

std::string EligeArchivoLista(const DialogoLista& d, bool& cancelado, bool reescribir) {
    cancelado = false;
    const std::string carpeta = ajustes().Lee(SubcadenaCaracteres(d.copyRight, 0, 8), "Instal", d.claveCarpeta, "");
    for (;;) {
        DialogoArchivo dlg;
        dlg.titulo = d.tituloDialogo.empty() ? d.titulo : d.tituloDialogo;
        dlg.nombreInicial = d.nombreInicial;
        dlg.filtro = d.filtro;
        dlg.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
        dlg.extensionDefecto = d.extension;
        // An existing list is opened, not replaced: the questions are ours.
        dlg.confirmaReemplazo = false;
        std::string ruta;
        try {
            // Read-only: an existing file only; otherwise a name that may be new.
            ruta = d.soloConsulta && !d.destino ? avisos().AbrirArchivo(dlg) : avisos().GuardarArchivo(dlg);
        } catch (const ErrorSistema& e) {
            avisos().Mensaje("Error " + std::to_string(e.Numero()) + ", " + e.Descripcion() + " (" +
                                 (d.procedimiento.empty() ? "Abrir ." + d.extension : d.procedimiento) + ")",
                             vbOKOnly, d.titulo);
            return {};
        }
        if (ruta.empty()) {
            // The dialog itself was cancelled.
            cancelado = true;
            return {};
        }
        // A name that is only blanks (the dialog may have added the extension to it).
        const std::string nombre = defGeneral::QuitaBlancos(ruta);
        const std::string archivo = defGeneral::QuitaBlancos(nombre.substr(nombre.find_last_of('/') + 1));
        const char* rechazo = nullptr;
        if (archivo.empty() || archivo.front() == '.')
            rechazo = "No ha especificado ningún archivo.";
        else if (defGeneral::ExtensionArchivo(nombre) != d.extension)
            rechazo = "Extensión del nombre de archivo no válida.";
        if (rechazo) {
            if (avisos().Mensaje(rechazo, vbExclamation + vbRetryCancel, d.titulo) == vbRetry) continue;
            cancelado = true;
            return {};
        }
        const bool existe = defGeneral::Existe(ruta);
        if (d.destino) {
            if (!existe && d.soloConsulta) return ruta;
        } else {
            if (d.soloConsulta) return ruta;
            if (existe && !reescribir) return ruta;
        }
        const std::string pregunta = existe ? "El archivo " + ruta + " ya existe.\n¿Desea reescribirlo?"
                                            : "El archivo " + ruta + " no existe.\n¿Desea crearlo?";
        const int r = avisos().Mensaje(pregunta, vbExclamation + vbYesNoCancel, d.titulo);
        if (r == vbYes) return ruta;
        if (r == vbNo) continue;
        cancelado = true;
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
        if (d.soloConsulta) return true;
        const int r = avisos().Mensaje("Error: " + std::to_string(e.Numero()) + ", " + e.Descripcion() +
                                           "\nNo se pudo almacenar " + ruta,
                                       vbCritical + vbRetryCancel, d.titulo);
        if (r != vbRetry) return true;
    }
    // Another file: one that exists is only taken after the question, so a
    // list is never written over without a word.
    bool cancelado = false;
    const std::string nuevo = EligeArchivoLista(d, cancelado, true);
    if (nuevo.empty() || cancelado) return false;
    if (alCambiar) alCambiar(nuevo);
    if (defGeneral::Existe(nuevo) && sistema().EsSoloLectura(nuevo)) {
        avisos().Mensaje("El archivo " + nuevo + " tiene atributo de sólo lectura.\nNo es válido.", vbExclamation,
                         d.titulo);
        if (alCambiar) alCambiar(ruta);
        return false;
    }
    ruta = nuevo;
    modificado = true;
    return false;
}
