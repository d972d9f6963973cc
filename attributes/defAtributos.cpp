/*
 * Shared helpers of the attribute dialogs: reading numbers from box text, half-to-even rounding,
 * range checks, degree conversion, and writing label, size, image and textual attribute. Each
 * Escribe function returns true only when it changed the element. Element accessors run inside
 * Intenta, so a system error from one accessor does not stop the steps after it.
 */
#include "attributes/defAtributos.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"

namespace defAtributos {

using defGeneral::QuitaBlancos;

// Text too large to parse becomes an infinity of the matching sign, so every range check rejects
// it without a separate error path.
double Numero(const std::string& texto) {
    try {
        return defGeneral::ValNum(texto);
    } catch (const ErrorSistema&) {
        // Only a number beyond the 64-bit range raises: it is out of every range.
        const std::string t = QuitaBlancos(texto);
        return !t.empty() && t.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
}

// Rounds halves to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The caller's rounding mode is
// restored afterwards.
double RedondeaPar(double v) {
    if (!std::isfinite(v)) return v;
    // nearbyint rounds halves to even in the default rounding mode.
    const int modo = std::fegetround();
    if (modo != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    if (modo != FE_TONEAREST) std::fesetround(modo);
    return r;
}

// NaN gives 0, and values beyond the 32-bit range clamp to its ends, so 3e9 gives 2147483647.
std::int32_t EnteroPar(double v) {
    const double r = RedondeaPar(v);
    if (std::isnan(r)) return 0;
    if (r <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (r >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

// An infinite value, meaning text beyond the 64-bit range, comes back as the trimmed text instead
// of a number.
std::string TextoEntero(const std::string& texto) {
    const double r = RedondeaPar(Numero(texto));
    if (!std::isfinite(r)) return QuitaBlancos(texto);
    return defGeneral::FormatoNumero(r, 1, 0);
}

// atan(1)/45 is pi/180, so 90 degrees gives about 1.5708.
float GradosARadianes(double grados) { return static_cast<float>(grados * std::atan(1.0) / 45.0); }

std::string TextoGrados(double radianes) { return defGeneral::FormatoNumero(radianes * 45.0 / std::atan(1.0), 1, 3); }

std::string TextoTresDecimales(double v) { return defGeneral::FormatoNumero(v, 1, 3); }

bool TamañoValido(double v) { return v >= 1 && v <= 9999; }
bool AnguloValido(double v) { return v >= -360 && v <= 360; }
bool CotaValida(double v) { return v >= -10000000.0 && v <= 10000000.0; }

std::string MensajeTamaño(const std::string& etiqueta) {
    return etiqueta + " Valor no válido." + CRLF + "(Valores válidos 1 a 9999).";
}
const std::string MensajeAngulo = std::string("Valor del Angulo no válido.") + CRLF + "(Valores válidos -360 a +360).";
const std::string MensajeCota = "Valor de Cota (z) no válido";

std::string Confirmacion(const std::string& hallazgo) { return hallazgo + CRLF + "¿Correcto?"; }

// Height 20 with factor 0.8 gives 16, and 12.5 with factor 1 gives 12 because halves round to
// even.
std::int32_t AnchoDesdeAlto(double alto, double factor) { return EnteroPar(alto * factor); }

// Writes only when the element has no readable label or a different one. The result is true only
// when the write itself succeeded.
bool EscribeRotuloTexto(cldGElto& elto, const std::string& txtRotulo) {
    const std::string r = QuitaBlancos(txtRotulo);
    std::string actual;
    const bool tiene = Intenta([&] { actual = elto.Rotulo(); });
    if (tiene && actual == r) return false;
    bool escrito = false;
    Intenta([&] {
        elto.Rotulo(r);
        escrito = true;
    });
    return escrito;
}

// Height is compared as a rounded integer, so '20.4' on an element of height 20 reports no change.
// The width is rewritten each time from the unrounded value and never counts as a change.
bool EscribeAltoYAncho(cldGElto& elto, const std::string& txtAlto, double factorAncho) {
    const double v = Numero(txtAlto);
    const std::int32_t n = EnteroPar(v);
    bool cambiado = false;
    if (n != elto.Alto())
        Intenta([&] {
            elto.Alto(n);
            cambiado = true;
        });
    Intenta([&] { elto.Ancho(AnchoDesdeAlto(v, factorAncho)); });
    return cambiado;
}

std::string TituloAtributos(const cldGElto& elto) {
    const std::string clase = elto.Tipo() == 303 ? "Centroide " + defDat::NombreEstilo(elto.Centroide())
                                                 : defGraf::NombreTipoCodigo(elto.Tipo());
    return "Atributos de " + elto.Codigo() + " - " + elto.DescCodigo + "  [" + clase + "]";
}

std::string EtiquetaFamilia(const std::string& textoFamilia) { return SubcadenaCaracteres(textoFamilia, 0, 8); }

// Any mode other than 1 or 3 counts as 0, the only mode in which the angle is checked.
std::int16_t OpcionSituacion(std::int16_t modo) { return modo == 1 || modo == 3 ? modo : 0; }

void ActualizaModoSituacion(EstadoVentana& estado, std::int16_t opcion, bool modificar) {
    if (!modificar) estado.ModoPunto = OpcionSituacion(opcion);
}

// With modificar the mode is not updated, so the window's current mode decides. A valid angle is
// then checked but not stored.
bool CompruebaAnguloSituacion(const std::string& txtAngulo, std::int16_t opcion, EstadoVentana& estado, bool modificar,
                              Interlocutor& dialogo) {
    ActualizaModoSituacion(estado, opcion, modificar);
    if (estado.ModoPunto != 0) return true;
    const double a = Numero(txtAngulo);
    if (!AnguloValido(a)) {
        dialogo.Avisa(MensajeAngulo, "txtAngulo");
        return false;
    }
    if (!modificar) estado.AnguloTexto = GradosARadianes(a);
    return true;
}

bool CompruebaRango(const std::string& texto, double min, double max, const std::string& mensaje,
                    const std::string& caja, Interlocutor& dialogo) {
    const double v = Numero(texto);
    if (v >= min && v <= max) return true;
    dialogo.Avisa(mensaje, caja);
    return false;
}

static constexpr std::size_t LargoTextoMostrado = 30000;

std::string TextoAtributoMostrado(const cldGElto& elto) {
    const std::string t = QuitaBlancos(elto.AtrTextual);
    if (LongitudCaracteres(t) <= LargoTextoMostrado) return t;
    return SubcadenaCaracteres(t, 0, LargoTextoMostrado);
}

// Nothing is written while the box still holds the shown text. So a text cut to 30000 characters
// for showing keeps its full length when left untouched.
bool EscribeAtributoTextual(cldGElto& elto, const std::string& caja, const std::string& mostrado) {
    const std::string t = QuitaBlancos(caja);
    if (t == QuitaBlancos(mostrado)) return false;
    if (QuitaBlancos(elto.AtrTextual) == t) return false;
    elto.AtrTextual = t;
    return true;
}

bool EscribeAtributoImagen(cldGElto& elto, const std::string& nombre) {
    const std::string t = QuitaBlancos(nombre);
    if (QuitaBlancos(elto.AtrImagen) == t) return false;
    elto.AtrImagen = t;
    return true;
}

// Returns either the path of an existing file or an empty string, also for a blank name.
std::string RutaImagen(const std::string& carpeta, const std::string& nombre) {
    const std::string n = QuitaBlancos(nombre);
    if (n.empty()) return "";
    const std::string ruta = RutaEnCarpeta(carpeta, n);
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) return "";
    return ruta;
}

// Gives the same protection as the dispatcher's Paso and returns true when the step ran to its
// end.
bool Intenta(const std::function<void()>& paso) { return PasoProtegido(paso); }

}  // namespace defAtributos
