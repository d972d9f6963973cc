/*
 * Repeats the dialog, the caller's checks and the identify test until a name is taken or the
 * choice ends cancelled.
 */
#include "core/base/EleccionArchivo.h"

std::string EligeArchivoDialogo(const EleccionArchivo& e, bool& cancelado, bool* soloLectura) {
    cancelado = false;
    for (;;) {
        // Copied on every pass, so the previous try's result leaves no trace.
        DialogoArchivo d = e.dialogo;
        std::string ruta = e.guardar ? avisos().GuardarArchivo(d) : avisos().AbrirArchivo(d);
        if (ruta.empty() && !e.compruebaCancelado) {
            cancelado = true;
            return {};
        }
        if (!ruta.empty() && soloLectura && !e.guardar && d.soloLectura) *soloLectura = true;
        AvisoEleccion aviso = e.comprueba ? e.comprueba(ruta) : AvisoEleccion{};
        // A file of another kind is told before anything is read.
        if (aviso.texto.empty() && e.identifica && !e.identifica(ruta)) aviso = e.otroTipo(ruta);
        if (aviso.texto.empty()) return ruta;
        const int r = avisos().Mensaje(aviso.texto, aviso.botones, aviso.titulo.value_or(e.titulo));
        if (r == vbYes) return ruta;
        // Any answer other than Yes, Retry or No (Cancel, for example) ends the choice as
        // cancelled.
        if (r != vbRetry && r != vbNo) {
            cancelado = true;
            return {};
        }
    }
}
