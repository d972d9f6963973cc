/*
 * Serves the attribute dialog for symbols (101, 102), labels (301), spot heights (302) and kind-0
 * centroids (303). CargaTextSimb fills the boxes from the element when editing or from the state
 * when capturing. Symbols show a width and the others a height, and a spot height gets only z and
 * size. CompruebaTextSimb checks the boxes in order and stores passed values in the state when
 * capturing. EscribeTextSimb writes size and z only when editing, and the label and attributes in
 * both modes.
 */
#include "attributes/AtrTextSimb.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using defGeneral::QuitaBlancos;

// Symbols carry a width where the other types carry a character height.
static bool EsSimbolo(std::int16_t tipo) { return tipo == 101 || tipo == 102; }
// Only types 301 and 303 have an editable label.
static bool LlevaRotulo(std::int16_t tipo) { return tipo == 301 || tipo == 303; }

bool SirveTextSimb(const cldGElto& elto) {
    switch (elto.Tipo()) {
        case 101:
        case 102:
        case 301:
        case 302: return true;
        // A 303 is served here only for kind 0. The rural, urban and MUC centroid kinds have their
        // own Sirve checks.
        case 303: return elto.Centroide() == 0;
        default: return false;
    }
}

CajasTextSimb CargaTextSimb(const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    CajasTextSimb c;
    const std::int16_t tipo = elto.Tipo();
    // For a symbol the size box holds the width, taken from the element when editing or from
    // state.AnchoTexto when capturing, and the label box is disabled.
    if (EsSimbolo(tipo)) {
        c.RotuloActivo = false;
        c.EtiquetaAlto = "Ancho Símbolo:";
        c.txtAlto = std::to_string(modificar ? elto.Ancho() : estado.AnchoTexto);
    } else {
        if (LlevaRotulo(tipo)) Intenta([&] { c.txtRotulo = elto.Rotulo(); });
        c.txtAlto = std::to_string(modificar ? elto.Alto() : estado.AltoTexto);
    }
    // A spot height has no label and no attributes, so only z and size are left.
    if (tipo == 302) {
        c.RotuloActivo = false;
        c.Atributos = false;
        c.SoloCotaYTamaño = true;
    }
    Intenta([&] { c.txtCota = TextoTresDecimales(modificar ? elto.Z0 : estado.Cota); });
    c.CotaInicial = c.txtCota;
    c.Opcion = OpcionSituacion(estado.ModoPunto);
    Intenta([&] { c.txtAngulo = TextoGrados(estado.AnguloTexto); });
    ActualizaModoSituacion(estado, c.Opcion, modificar);
    // Focus goes to z for 101 and 302, to the text box for 102, and to the label for 301 and 303.
    c.Foco = tipo == 101 || tipo == 302 ? "txtCota" : tipo == 102 ? "txtTexto" : "txtRotulo";
    // Attributes are loaded only when enabled, so a spot height's image and text stay empty.
    // TextoMostrado is kept so the write-back can tell whether the text was edited.
    if (c.Atributos) {
        c.Imagen = QuitaBlancos(elto.AtrImagen);
        c.TextoMostrado = TextoAtributoMostrado(elto);
        c.txtTexto = c.TextoMostrado;
    }
    return c;
}

bool CompruebaTextSimb(CajasTextSimb& c, std::int16_t tipo, EstadoVentana& estado, bool modificar,
                       Interlocutor& dialogo) {
    bool bien = true;
    // Size.
    const double alto = Numero(c.txtAlto);
    if (!TamañoValido(alto)) {
        dialogo.Avisa(MensajeTamaño(c.EtiquetaAlto), "txtAlto");
        bien = false;
    } else if (!modificar) {
        // When capturing, a symbol stores its rounded width. A text stores its rounded height plus
        // a width derived with the spot-height or text factor.
        if (EsSimbolo(tipo)) {
            estado.AnchoTexto = static_cast<std::int16_t>(EnteroPar(alto));
        } else {
            estado.AltoTexto = static_cast<std::int16_t>(EnteroPar(alto));
            estado.AnchoTexto =
                static_cast<std::int16_t>(AnchoDesdeAlto(alto, tipo == 302 ? FactorAnchoCota : FactorAnchoTexto));
        }
    }
    // Label.
    if (LlevaRotulo(tipo) && QuitaBlancos(c.txtRotulo).empty()) {
        dialogo.Avisa("El Rótulo está vacío. Debe tener algún carácter.", "txtRotulo");
        bien = false;
    }
    // Height z.
    const double z = Numero(c.txtCota);
    if (!CotaValida(z)) {
        dialogo.Avisa(MensajeCota, "txtCota");
        bien = false;
    } else {
        // A spot height at exactly z 0 asks for confirmation, and declining refuses. The valid z
        // is still stored in the state when capturing.
        if (tipo == 302 && z == 0 && !dialogo.Pregunta(Confirmacion("Cota (z) NULA."), "txtCota")) bien = false;
        if (!modificar) estado.Cota = z;
    }
    if (!CompruebaAnguloSituacion(c.txtAngulo, c.Opcion, estado, modificar, dialogo)) bien = false;
    return bien;
}

// Size and z are written only when editing. z is compared as text with what was loaded, so an
// untouched box writes nothing.
bool EscribeTextSimb(const CajasTextSimb& c, cldGElto& elto, bool modificar) {
    bool cambiado = false;
    const std::int16_t tipo = elto.Tipo();
    if (modificar) {
        if (EsSimbolo(tipo)) {
            const std::int32_t n = EnteroPar(Numero(c.txtAlto));
            if (n != elto.Ancho())
                Intenta([&] {
                    elto.Ancho(n);
                    cambiado = true;
                });
        } else if (EscribeAltoYAncho(elto, c.txtAlto, tipo == 302 ? FactorAnchoCota : FactorAnchoTexto)) {
            cambiado = true;
        }
        if (c.txtCota != c.CotaInicial) {
            elto.Z0 = Numero(c.txtCota);
            cambiado = true;
        }
    }
    // Only the labelled types (301, 303) write a label.
    if (LlevaRotulo(tipo) && EscribeRotuloTexto(elto, c.txtRotulo)) cambiado = true;
    if (c.Atributos) {
        if (EscribeAtributoImagen(elto, c.Imagen)) cambiado = true;
        if (EscribeAtributoTextual(elto, c.txtTexto, c.TextoMostrado)) cambiado = true;
    }
    return cambiado;
}
