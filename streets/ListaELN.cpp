#include "streets/ListaELN.h"

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "streets/ArchivoELN.h"

namespace {

constexpr std::int32_t ErrorSinArchivo = 4953;
constexpr std::int32_t ErrorListaVacia = 4952;
constexpr std::int32_t ErrorAccesoArchivo = 75;

bool SoloLecturaEnDisco(const std::string& ruta) { return sistema().EsSoloLectura(ruta); }

}  // namespace

std::string ListaELN::AbrirArchivoELN(bool& cancelado, bool reescribir) {
    cancelado = false;
    const std::string carpeta =
        ajustes().Lee(SubcadenaCaracteres(CopyRight, 0, 8), "Instal", "DatGen", "");
    for (;;) {
        DialogoArchivo d;
        d.titulo = Titulo;
        d.filtro = "Entidades Lineales (*.eln)|*.eln";
        d.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
        d.extensionDefecto = "eln";
        // An existing list is opened, not replaced: the questions are ours.
        d.confirmaReemplazo = false;
        std::string ruta;
        try {
            // Read-only: an existing file only; otherwise a name that may be new.
            ruta = SoloConsulta ? avisos().AbrirArchivo(d) : avisos().GuardarArchivo(d);
        } catch (const ErrorSistema& e) {
            avisos().Mensaje("Error " + std::to_string(e.Numero()) + ", " + e.Descripcion() + " (Abrir .eln)",
                             vbOKOnly, Titulo);
            return {};
        }
        if (ruta.empty()) {
            // The dialog itself was cancelled.
            cancelado = true;
            return {};
        }
        // A name that is only blanks (the dialog may have added ".eln" to it).
        const std::string nombre = defGeneral::QuitaBlancos(ruta);
        const std::string archivo = defGeneral::QuitaBlancos(nombre.substr(nombre.find_last_of('/') + 1));
        if (archivo.empty() || archivo.front() == '.') {
            if (avisos().Mensaje("No ha especificado ningún archivo.", vbExclamation + vbRetryCancel, Titulo) ==
                vbRetry)
                continue;
            cancelado = true;
            return {};
        }
        if (defGeneral::ExtensionArchivo(nombre) != "eln") {
            if (avisos().Mensaje("Extensión del nombre de archivo no válida.", vbExclamation + vbRetryCancel,
                                 Titulo) == vbRetry)
                continue;
            cancelado = true;
            return {};
        }
        if (SoloConsulta) return ruta;
        const bool existe = defGeneral::Existe(ruta);
        if (existe && !reescribir) return ruta;
        const std::string pregunta = existe ? "El archivo " + ruta + " ya existe.\n¿Desea reescribirlo?"
                                            : "El archivo " + ruta + " no existe.\n¿Desea crearlo?";
        const int r = avisos().Mensaje(pregunta, vbExclamation + vbYesNoCancel, Titulo);
        if (r == vbYes) return ruta;
        if (r == vbNo) continue;
        cancelado = true;
        return {};
    }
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
            Tabla.IniciaLista();
            Modificado = true;
            GuardarELN();
        }
        LeeELN(ArchivoELN, Tabla);
        Modificado = false;
        if (Tabla.UltimoElin < 0 && SoloConsulta)
            throw ErrorSistema(ErrorListaVacia, "SoloConsulta y el archivo especificado está vacío");
    } catch (ErrorSistema& e) {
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
    Modificado = false;
}

bool ListaELN::GuardaAlCerrar(const std::function<void(const std::string&)>& alCambiar) {
    try {
        GuardarELN();
        return true;
    } catch (const ErrorSistema& e) {
        if (SoloConsulta) return true;
        const int r = avisos().Mensaje("Error: " + std::to_string(e.Numero()) + ", " + e.Descripcion() +
                                           "\nNo se pudo almacenar " + ArchivoELN,
                                       vbCritical + vbRetryCancel, Titulo);
        if (r != vbRetry) return true;
    }
    // Another file: one that exists is only taken after the question, so a
    // list is never written over without a word.
    bool cancelado = false;
    const std::string nuevo = AbrirArchivoELN(cancelado, true);
    if (nuevo.empty() || cancelado) return false;
    if (alCambiar) alCambiar(nuevo);
    if (defGeneral::Existe(nuevo) && SoloLecturaEnDisco(nuevo)) {
        avisos().Mensaje("El archivo " + nuevo + " tiene atributo de sólo lectura.\nNo es válido.", vbExclamation,
                         Titulo);
        if (alCambiar) alCambiar(ArchivoELN);
        return false;
    }
    ArchivoELN = nuevo;
    Modificado = true;
    return false;
}
