/*
 * Drives the dimension attribute dialog. CargaAcot fills the boxes from the element when
 * modifying, or from EstadoVentana when capturing a new dimension. CompruebaAcot checks them and,
 * only when capturing, stores the accepted height, distance, mode and offset back in EstadoVentana
 * as the defaults for the next dimension. EscribeAcot writes to the element only when modifying.
 */
#include "attributes/AtrAcot.h"

#include <algorithm>
#include <cmath>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using defGeneral::QuitaBlancos;

bool SirveAcot(const cldGElto& elto) { return elto.Tipo() == 311; }

CajasAcot CargaAcot(const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    CajasAcot c;
    std::int32_t p = 0;
    if (modificar) {
        Intenta([&] { c.txtRotulo = elto.Rotulo(); });
        c.txtAlto = std::to_string(elto.Alto());
        p = elto.AcotDesp();
    } else {
        c.txtAlto = std::to_string(estado.AltoTexto);
        p = estado.DesplazamientoAcotacion;
    }
    // The offset is clamped to the slider's range, whether it comes from the element or from the
    // state; a stored 150 loads as 100 and -250 as -100.
    c.Posicion = std::clamp(p, -100, 100);
    c.Modo2 = estado.ModoAcotacion == 2;
    Intenta([&] { c.txtDistancia = TextoTresDecimales(estado.DistanciaAcotacion); });
    c.DistanciaActiva = c.Modo2;
    // When capturing, this already writes mode 2 or 3 back to the state. The lines after it leave
    // the mode and distance boxes disabled when modifying, and the value box disabled when
    // capturing.
    ActualizaModoAcot(c, estado, modificar);
    if (modificar) {
        c.ModoActivo = false;
        c.DistanciaActiva = false;
    } else {
        c.RotuloActivo = false;
    }
    // The focus goes to the value box when modifying, to the distance box when capturing in mode
    // 2, and otherwise to the height.
    c.Foco = c.RotuloActivo ? "txtRotulo" : c.Modo2 ? "txtDistancia" : "txtAlto";
    return c;
}

void ActualizaModoAcot(CajasAcot& c, EstadoVentana& estado, bool modificar) {
    if (modificar) return;
    estado.ModoAcotacion = c.Modo2 ? 2 : 3;
    c.DistanciaActiva = c.Modo2;
}

bool CompruebaAcot(CajasAcot& c, EstadoVentana& estado, bool modificar, Interlocutor& dialogo) {
    bool bien = true;
    const double alto = Numero(c.txtAlto);
    if (!TamañoValido(alto)) {
        dialogo.Avisa(MensajeTamaño(EtiquetaAltoAcot), "txtAlto");
        bien = false;
    } else if (!modificar) {
        // The width default is derived from the accepted height through FactorAnchoTexto, so the
        // two never differ in ratio.
        estado.AltoTexto = static_cast<std::int16_t>(EnteroPar(alto));
        estado.AnchoTexto = static_cast<std::int16_t>(AnchoDesdeAlto(alto, FactorAnchoTexto));
    }
    if (c.RotuloActivo) {
        const std::string s = QuitaBlancos(c.txtRotulo);
        if (s.empty()) {
            dialogo.Avisa("El valor de acotación está vacío. Debe contener un valor numérico.", "txtRotulo");
            bien = false;
        } else if (Numero(s) == 0) {
            dialogo.Avisa("El valor de acotación no es un valor numérico válido.", "txtRotulo");
            bien = false;
        }
    }
    if (c.DistanciaActiva) {
        const double d = Numero(c.txtDistancia);
        // A distance too large to hold is refused like a negative one.
        if (d < 0 || !std::isfinite(d)) {
            dialogo.Avisa("Valor de Distancia no válido.", "txtDistancia");
            bien = false;
        } else {
            // Declining the confirmation fails the check, yet the zero is still stored as the
            // capture default by the next line.
            if (d == 0 && !dialogo.Pregunta(Confirmacion("Valor de Distancia NULO."), "txtDistancia")) bien = false;
            if (!modificar) estado.DistanciaAcotacion = d;
        }
    }
    ActualizaModoAcot(c, estado, modificar);
    if (!modificar) estado.DesplazamientoAcotacion = static_cast<std::int16_t>(c.Posicion);
    return bien;
}

bool EscribeAcot(const CajasAcot& c, cldGElto& elto, bool modificar) {
    // A new dimension is never written here: when capturing this returns false with the element
    // untouched.
    if (!modificar) return false;
    bool cambiado = false;
    if (EscribeAltoYAncho(elto, c.txtAlto, FactorAnchoTexto)) cambiado = true;
    if (EscribeRotuloTexto(elto, c.txtRotulo)) cambiado = true;
    if (c.Posicion != elto.AcotDesp())
        Intenta([&] {
            elto.AcotDesp(c.Posicion);
            cambiado = true;
        });
    return cambiado;
}
