/*
 * Drives the image-element attribute dialog. CargaImag fills CajasImag from the element when
 * modifying, or from the state's text width when capturing. CompruebaImag checks the width and
 * keeps it as the capture default. EscribeImag writes the width, the picture name and the
 * attributes back. ActualizaModoImag turns the placement option into ModoPunto 3 or 0, only when
 * capturing.
 */
#include "attributes/AtrImag.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using defGeneral::QuitaBlancos;

bool SirveImag(const cldGElto& elto) { return elto.Tipo() == 111; }

CajasImag CargaImag(const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    CajasImag c;
    c.txtAncho = std::to_string(modificar ? elto.Ancho() : estado.AnchoTexto);
    c.SituTam = estado.ModoPunto == 3;
    ActualizaModoImag(c, estado, modificar);
    // The placement mode can be changed only while capturing.
    c.ModoActivo = !modificar;
    c.Dibujo = QuitaBlancos(elto.Imagen);
    c.Imagen = QuitaBlancos(elto.AtrImagen);
    c.TextoMostrado = TextoAtributoMostrado(elto);
    // The shown text is kept apart, so EscribeAtributoTextual can compare the edited box against
    // what was shown.
    c.txtTexto = c.TextoMostrado;
    return c;
}

void ActualizaModoImag(const CajasImag& c, EstadoVentana& estado, bool modificar) {
    if (!modificar) estado.ModoPunto = c.SituTam ? 3 : 0;
}

bool CompruebaImag(CajasImag& c, EstadoVentana& estado, bool modificar, Interlocutor& dialogo) {
    bool bien = true;
    // The width is tested even when its box is disabled (mode 3).
    const double v = Numero(c.txtAncho);
    if (!TamañoValido(v)) {
        dialogo.Avisa(MensajeTamaño("Ancho Imagen:"), "txtAncho");
        bien = false;
    } else if (!modificar) {
        estado.AnchoTexto = static_cast<std::int16_t>(EnteroPar(v));
    }
    ActualizaModoImag(c, estado, modificar);
    return bien;
}

bool EscribeImag(const CajasImag& c, cldGElto& elto, bool modificar) {
    bool cambiado = false;
    if (modificar) {
        // The width is written only when modifying, and only when its rounded integer differs from
        // the stored one.
        const std::int32_t n = EnteroPar(Numero(c.txtAncho));
        if (n != elto.Ancho())
            Intenta([&] {
                elto.Ancho(n);
                cambiado = true;
            });
    }
    // The stored name is compared after QuitaBlancos, the same way CargaImag took it, so a name
    // loaded and left alone never counts as a change.
    if (QuitaBlancos(elto.Imagen) != c.Dibujo) {
        elto.Imagen = c.Dibujo;
        cambiado = true;
    }
    if (EscribeAtributoImagen(elto, c.Imagen)) cambiado = true;
    if (EscribeAtributoTextual(elto, c.txtTexto, c.TextoMostrado)) cambiado = true;
    return cambiado;
}
