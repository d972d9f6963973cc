// The read-and-check step of each definition page of the code editor.
#include "codes/FichasCodigo.h"

#include <algorithm>

#include "codes/CamposCodigo.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Avisos.h"

namespace fichas {

using namespace campos;
using defCodigos::LeeEnRango;
using defCodigos::OpcionesEditor;

namespace {

// Every failed check shows one OK-only warning; the Recoge functions keep going, so one page can
// raise several messages.
void Aviso(const std::string& texto, const std::string& titulo) {
    avisos().Mensaje(texto, vbOKOnly + vbExclamation, titulo);
}

// A level box: 0..9999, or anything when the level is not edited (the box
// then holds the stored level, which survives).
bool LeeNivel(const std::string& texto, RegCodigo& r, const OpcionesEditor& o, const std::string& titulo) {
    // When the level is not edited the box is read leniently: the value is rounded and clamped to
    // 16 bits, and this never fails.
    if (o.AnularNivel) {
        const std::int32_t v = defCodigos::RedondeoPar(defCodigos::ValTexto(texto));
        r.Nivel = static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767));
        return true;
    }
    if (LeeEnRango(texto, 0, 9999, r.Nivel)) return true;
    Aviso("Nivel topológico no válido.\n(Valores válidos 0 a 9999).", titulo);
    return false;
}

void LimpiaReservas(RegCodigo& r) { r.Reservado.fill(0); }

std::string RotuloBlanco() { return std::string(16, ' '); }

}  // namespace

// Returns true on error. The record is filled before the type and description are checked, so on
// error the caller still holds a partly updated r.
bool RecogeGeneral(const ValoresGeneral& v, RegCodigo& r, const OpcionesEditor& o, const std::string& titulo) {
    bool error = false;
    // An absent type keeps the stored one, but it is reported as invalid below.
    if (v.Tipo) r.Tipo = *v.Tipo;
    const std::string descripcion = defGeneral::QuitaBlancos(v.Descripcion);
    // An empty trimmed description keeps the stored one and is reported as an error below.
    if (!descripcion.empty()) r.Descripcion = defCodigos::TextoFijo(descripcion, 32);
    r.ColorP = v.ColorPantalla;
    r.ColorI = v.ColorImpresora;

    // Every flag is rebuilt from the boxes except, for type 203, the no-linear-entity bit, which
    // RecogeLine sets or clears. r.Tipo is already the new type here.
    std::int32_t b = r.Tipo == 203 ? (r.Banderas & BandSinEntidadLineal) : 0;
    if (v.ActivoPantalla) b |= BandPantalla;
    if (v.ActivoImpresora) b |= BandImpresora;
    if (v.Bloqueado) b |= BandBloqueado;
    const std::int16_t sel[4] = {BandSeleccion1, BandSeleccion2, BandSeleccion3, BandSeleccion4};
    for (int i = 0; i < 4; ++i)
        if (v.Seleccion[i]) b |= sel[i];
    // Highlighted wins over dim: with both ticked only BandResaltada is set.
    if (v.Resaltada) b |= BandResaltada;
    else if (v.Tenue) b |= BandTenue;
    // Screen and selection 2 ticked on a 201 gives 0x1000 | 0x0200 = 0x1200.
    r.Banderas = static_cast<std::int16_t>(b);

    if (!v.Tipo || !defCodigos::TipoPermitido(*v.Tipo, o)) {
        Aviso("Tipo de código no válido.", titulo);
        error = true;
    }
    if (descripcion.empty()) {
        Aviso("Descripción de código no válida.", titulo);
        error = true;
    }
    return error;
}

bool RecogeLinea(const ValoresLinea& v, RegCodigo& r, const OpcionesEditor& o, const std::string& titulo) {
    bool error = false;
    // Fields that line codes do not use are reset: the label is blanked, the style and reserved
    // words are zeroed.
    r.Nombre2 = RotuloBlanco();
    r.Estilo = 0;
    LimpiaReservas(r);
    if (!v.TipoLinea || defGeneral::NombreTipoLinea(*v.TipoLinea) == "?") {
        Aviso("Tipo de línea no válido.", titulo);
        error = true;
    } else {
        // Any negative line type is stored as -1.
        r.TipoLinea = *v.TipoLinea < 0 ? -1 : *v.TipoLinea;
    }
    if (!LeeEnRango(v.Grosor, 0, 99, GrosorLinea(r))) {
        Aviso("Grosor de línea no válido.\n(Valores válidos 0 a 99).", titulo);
        error = true;
    }
    if (!LeeEnRango(v.Trazo, 0, 999, TrazoEnLinea(r))) {
        Aviso("Longitud del trazo/Separación entre símbolos de \nla línea no válido. (Valores válidos 0 a 999).",
              titulo);
        error = true;
    }
    if (!LeeEnRango(v.Espacio, 0, 999, EspacioEnLinea(r))) {
        Aviso("Separación entre trazos/Ancho de los símbolos de \nla línea no válido. (Valores válidos 0 a 999).",
              titulo);
        error = true;
    }
    ModoContinuo(r) = v.Continuo ? 1 : 0;
    if (!LeeNivel(v.Nivel, r, o, titulo)) error = true;
    // For 203 the checkbox decides the bit that RecogeGeneral carried over: ticked clears it,
    // unticked sets it.
    if (r.Tipo == 203) {
        if (v.EntidadLineal) r.Banderas = static_cast<std::int16_t>(r.Banderas & ~BandSinEntidadLineal);
        else r.Banderas = static_cast<std::int16_t>(r.Banderas | BandSinEntidadLineal);
    }
    return error;
}

bool RecogeSimbolo(const ValoresSimbolo& v, RegCodigo& r, const OpcionesEditor& o, const std::string& titulo) {
    bool error = false;
    r.Nombre2 = RotuloBlanco();
    r.TipoLinea = 0;
    r.Modo = 0;
    // Type 102 gets style 1000; the other symbol types get 0.
    r.Estilo = r.Tipo == 102 ? 1000 : 0;
    LimpiaReservas(r);
    // Images have no symbol or symbol line width: both are zeroed without checks, and only the
    // width and level are read.
    if (r.Tipo == 111) {
        TipoSimbolo(r) = 0;
        GrosorSimbolo(r) = 0;
    } else {
        if (!v.Simbolo || defGeneral::NombreSimbolo(*v.Simbolo) == "?") {
            Aviso("Tipo de símbolo no válido.", titulo);
            error = true;
        } else if (*v.Simbolo < 0) {
            TipoSimbolo(r) = -1;
            if (v.SimboloUsuario && *v.SimboloUsuario > 0)
                TipoSimbolo(r) = static_cast<std::int16_t>(-*v.SimboloUsuario);
        } else {
            TipoSimbolo(r) = *v.Simbolo;
        }
        if (!LeeEnRango(v.Grosor, 1, 99, GrosorSimbolo(r))) {
            Aviso("Grosor de línea del símbolo no válido.\n(Valores válidos 1 a 99).", titulo);
            error = true;
        }
    }
    if (!LeeEnRango(v.Ancho, 1, 9999, AnchoInicial(r))) {
        Aviso(std::string(r.Tipo == 111 ? "Ancho inicial (por defecto) de la imagen"
                                        : "Ancho inicial (por defecto) del símbolo") +
                  "\nno válido. (Valores válidos 1 a 9999).",
              titulo);
        error = true;
    }
    if (!LeeNivel(v.Nivel, r, o, titulo)) error = true;
    return error;
}

bool RecogeTrama(const ValoresTrama& v, RegCodigo& r, const std::string& titulo) {
    bool error = false;
    r.Nombre2 = RotuloBlanco();
    // Enclosures clear level, symbol, value and style; only the pattern (Modo), the line width and
    // the border (TipoLinea) stay meaningful.
    r.Nivel = 0;
    r.Simbolo = 0;
    r.Valor = 0;
    r.Estilo = 0;
    LimpiaReservas(r);
    if (!v.Trama || defGeneral::NombreTrama(*v.Trama) == "?") {
        Aviso("Tipo de trama no válido.", titulo);
        error = true;
    } else {
        TipoTrama(r) = *v.Trama;
    }
    if (!LeeEnRango(v.Grosor, 1, 99, GrosorLinea(r))) {
        Aviso("Grosor de línea en trama no válido.\n(Valores válidos 1 a 99).", titulo);
        error = true;
    }
    Borde(r) = v.Borde ? 1 : 0;
    return error;
}

// Besides Error the result reports a centroid swapped for its MUC equivalent and whether the
// dimension's width was kept after a bad entry.
ResultadoTexto RecogeTexto(const ValoresTexto& v, RegCodigo& r, const OpcionesEditor& o, std::int16_t fuenteInicial,
                           bool añadiendo, const std::string& titulo) {
    ResultadoTexto res;
    // A failure warns and marks the error but does not stop, so later fields are still read and
    // stored.
    auto falla = [&](const std::string& texto) {
        Aviso(texto, titulo);
        res.Error = true;
    };
    LimpiaReservas(r);
    if (!v.Fuente) falla("Fuente no válida.");
    else FuenteTexto(r) = *v.Fuente < 0 ? fuenteInicial : *v.Fuente;

    if (!v.Estilo || defGraf::NombreEstiloTexto(*v.Estilo) == "?") falla("Estilo de fuente no válido.");
    else EstiloFuente(r) = *v.Estilo;

    if (!v.Justificacion || defGraf::NombreJustificacion(*v.Justificacion) == "?") falla("Justificación no válida.");
    else Justificacion(r) = *v.Justificacion;

    // Only elevations (302) and dimensions (311) have a decimals format; every other text type
    // gets 0.
    if (r.Tipo == 302 || r.Tipo == 311) {
        if (!v.Decimales || defGraf::NombreDecimales(*v.Decimales) == "?")
            falla(r.Tipo == 302 ? "Formato de cotas no válido." : "Formato de acotaciones no válido.");
        else Decimales(r) = *v.Decimales;
    } else {
        Decimales(r) = 0;
    }

    if (!LeeEnRango(v.Alto, 1, 9999, AltoInicial(r)))
        falla("Alto inicial (por defecto) del rótulo\nno válido. (Valores válidos 1 a 9999).");

    if (r.Tipo == 303) {
        if (!LeeNivel(v.Nivel, r, o, titulo)) res.Error = true;
        // The centroid is only read when no earlier field failed, so the MUC question is never
        // asked on a page that already has errors.
        if (!res.Error) {
            if (!v.Centroide || defDat::NombreEstilo(*v.Centroide) == "?") {
                falla("Tipo de centroide no válido.");
            } else {
                r.Estilo = *v.Centroide;
                const std::int16_t muc = defCodigos::EquivalenteMUC(r.Estilo);
                // The style becomes the MUC equivalent only while adding, when one exists and the
                // answer is yes; CentroideMUC tells the caller.
                if (añadiendo && muc != 0 &&
                    avisos().Mensaje(defCodigos::PreguntaMUC(r.Estilo), vbYesNo + vbQuestion, titulo) == vbYes) {
                    r.Estilo = muc;
                    res.CentroideMUC = muc;
                }
            }
        }
    } else {
        r.Nivel = 0;
        // Type 311 keeps Estilo because its dimension options live in that same field
        // (OpcionesAcotacion).
        if (r.Tipo != 311) r.Estilo = 0;
    }

    // Elevations and dimensions have no default label; the others need a non-blank one.
    if (r.Tipo == 302 || r.Tipo == 311) {
        r.Nombre2 = RotuloBlanco();
    } else {
        const std::string rotulo = defGeneral::QuitaBlancos(v.Rotulo);
        if (rotulo.empty()) falla("Rótulo inicial (por defecto) no válido.");
        else r.Nombre2 = defCodigos::TextoFijo(rotulo, 16);
    }

    if (r.Tipo == 311) {
        std::int16_t grosor = 0;
        std::int32_t opciones = OpcionesAcotacion(r);
        // A valid width replaces the whole options word, dropping the old AcotLineas and
        // AcotSimboloMenor bits before the checkboxes add them back; a bad width keeps the old
        // word, bits included, and sets GrosorRepuesto. Width 3 with lines ticked gives 3 | 0x2000
        // = 0x2003.
        if (LeeEnRango(v.GrosorAcotacion, 1, 99, grosor)) {
            opciones = grosor;
        } else {
            falla("Grosor de línea de la acotación no válido.\n(Valores válidos 1 a 99).");
            res.GrosorRepuesto = true;
        }
        if (v.LineasAcotacion) opciones |= AcotLineas;
        if (v.SimboloMenor) opciones |= AcotSimboloMenor;
        OpcionesAcotacion(r) = static_cast<std::int16_t>(opciones);
    }
    return res;
}

// Returns the style the centroid chooser should select, or nullopt to leave it as it is.
std::optional<std::int16_t> EligeCentroide(std::int16_t candidato, RegCodigo& r, std::int16_t tipoUsado,
                                           std::int16_t estiloUsado, const std::vector<std::int16_t>& ofrecidos,
                                           const OpcionesEditor& o, bool añadiendo, const std::string& titulo) {
    if (r.Tipo != 303) return std::nullopt;
    std::optional<std::int16_t> seleccion;
    // A candidate that is not a centroid style beeps and falls back to the current style, so the
    // next test returns; the chooser goes back to that style only when it is a centroid.
    if (!defGraf::EsEstiloCentroide(candidato)) {
        if (defGraf::EsEstiloCentroide(r.Estilo)) seleccion = r.Estilo;
        avisos().Pitido();
        candidato = r.Estilo;
    }
    if (candidato == r.Estilo) return seleccion;
    // A code already used in digitization, with an allowed type, keeps its original centroid:
    // r.Estilo becomes the used style only when that style is a centroid, differs from the
    // candidate and is among those offered; otherwise r and the chooser are left as they are.
    if (tipoUsado != 0 && defCodigos::TipoPermitido(tipoUsado, o)) {
        avisos().Mensaje("El Código " + defGeneral::QuitaBlancos(r.Nombre) +
                             " ya se utilizó en la digitalización. No es posible\n"
                             "cambiar el Tipo de Centroide original: " + defDat::NombreEstilo(estiloUsado),
                         vbOKOnly, titulo);
        const bool ofrecido = std::find(ofrecidos.begin(), ofrecidos.end(), estiloUsado) != ofrecidos.end();
        if (defGraf::EsEstiloCentroide(estiloUsado) && estiloUsado != candidato && ofrecido) {
            r.Estilo = estiloUsado;
            return estiloUsado;
        }
        return std::nullopt;
    }
    // Otherwise the candidate is taken, swapped for its MUC equivalent under the same rule as in
    // RecogeTexto.
    const std::int16_t muc = defCodigos::EquivalenteMUC(candidato);
    if (añadiendo && muc != 0 &&
        avisos().Mensaje(defCodigos::PreguntaMUC(candidato), vbYesNo + vbQuestion, titulo) == vbYes) {
        candidato = muc;
        seleccion = muc;
    }
    r.Estilo = candidato;
    return seleccion;
}

}  // namespace fichas
