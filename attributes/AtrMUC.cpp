/*
 * Engine shared by the MUC centroid dialogs of elements of type 303, covering the urban and rural
 * styles. The class read from the centroid drives every branch: 1531 and 1536 are subparcels with
 * a label checked against norms, 1540 carries portal and paraje, and 1550 has no parcel. Each
 * Carga function fills the boxes in a fixed order: element values, then CargaInicio, then the
 * style's own set-up, then reference composition, then CargaFin. Each Sale function normalises its
 * box when the user leaves it, checks it and recomposes txtRefCat. The Comprueba functions check
 * everything on acceptance and store capture defaults in EstadoVentana. The RefCatCambiada
 * functions decide whether EscribeMUC writes the reference.
 */
#include "attributes/AtrMUC.h"

#include <cmath>

#include "attributes/NormasRotulo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "core/vocabulario/defDat.h"

using namespace defAtributos;
using namespace Centroides;
using defGeneral::QuitaBlancos;

namespace {

const std::string MensajeCotaMUC = "Valor de Cota (z) no válido.";
const std::string MensajeParcelaUrbana =
    std::string("Número de Parcela no válido.") + CRLF + "(Valores válidos 1 a 329 [01 a Z9]).";

// Only these two classes count as subparcels. Elsewhere in this file they are the ones with an
// editable label and a norms check.
bool EsSubparcela(std::int16_t clase) { return clase == 1531 || clase == 1536; }
// A label that trims to "0", "00", "000" or "0000" survives a parcel change in the Sale parcel
// functions. Any other label of a cultivation subparcel is reset to "a".
bool EsFormaCero(const std::string& t) {
    const std::string r = QuitaBlancos(t);
    return r == "0" || r == "00" || r == "000" || r == "0000";
}
std::int32_t Entero(const std::string& texto) { return EnteroPar(Numero(texto)); }
// Rounds the box value and formats it to a fixed width. If formatting fails, the result is empty
// and the composed reference gets nothing for this part.
std::string Fijo(const std::string& texto, std::int16_t ancho) {
    std::string r;
    Intenta([&] { r = defGeneral::FormatoNumeroFijo(RedondeaPar(Numero(texto)), ancho, 0); });
    return r;
}
std::string MayusculasRecortado(const std::string& t) { return defGeneral::Mayusculas(QuitaBlancos(t)); }

}  // namespace

// The loading steps every MUC dialog shares, before its identity set-up.
void CargaInicio(CajasMUC& c, const cldGElto& elto, EstadoVentana& estado) {
    // Clase is read once here, and every later branch in the loading, the checks and the
    // write-back tests it.
    c.Clase = elto.Centroide();
    if (EsSubparcela(c.Clase)) {
        c.NormasActivas = true;
        c.TituloRotulo = c.Clase == 1531 ? "Subparcela Construcción" : "Subparcela Cultivo";
        c.txtRotulo = RotuloDe(elto);
        // A construction subparcel has the auto-increment option locked. A cultivation subparcel
        // takes the window's current setting.
        if (c.Clase == 1531)
            c.IncrementoActivo = false;
        else
            c.chkIncremento = estado.IncrementoAuto;
        c.ViaActiva = false;
        c.Foco = "txtRotulo";
    } else if (c.Clase == 1540) {
        CargaPortal(c, elto);
        c.txtParaje = std::to_string(elto.Paraje());
        c.Foco = "txtParcela";
    } else {
        c.ViaActiva = false;
    }
}

// ... and after it.
void CargaFin(CajasMUC& c, const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    // At load time the norms text is built with a silent interlocutor, so no warning or question
    // reaches the user. Any question is answered false.
    if (c.NormasActivas) {
        struct Mudo : Interlocutor {
            void Avisa(const std::string&, const std::string&) override {}
            bool Pregunta(const std::string&, const std::string&) override { return false; }
            void Nota(const std::string&, bool) override {}
        } mudo;
        c.txtNormas = CompruebaNormasRotulo(303, c.Clase, c.TituloRotulo, c.txtRotulo, false, mudo).Normas;
    }
    // The common boxes are loaded only after the class set-up. Modifying then locks auto-increment
    // whatever the class chose.
    CargaComunes(c, elto, estado, modificar);
    if (modificar) c.IncrementoActivo = false;
    // The label box is editable only for subparcels. Other classes get a label derived from their
    // numbers.
    c.RotuloActivo = EsSubparcela(c.Clase);
}

// Step E of the acceptance: the label of a subparcel.
void CompruebaRotulo(CajasMUC& c, Interlocutor& dialogo, bool& bien) {
    if (EsSubparcela(c.Clase)) {
        // An empty label is rejected. Otherwise the norms check runs, and a cancel from it sends
        // the focus back to the label box.
        if (QuitaBlancos(c.txtRotulo).empty()) {
            dialogo.Avisa(std::string("El valor de SubParcela está vacío.") + CRLF + "Debe tener algún carácter.",
                          "txtRotulo");
            bien = false;
        } else if (!SaleRotuloMUC(c, dialogo)) {
            dialogo.Foco("txtRotulo");
            bien = false;
        }
    }
}

bool CompruebaVia(CajasMUC& c, Interlocutor& dialogo) {
    // Road, house number and paraje exist only for class 1540. All three checks run so that each
    // message is shown.
    if (c.Clase != 1540) return true;
    const bool via = Rango(c.txtVia, 0, 99999, "Código de Vía no válido.", "txtVia", dialogo);
    const bool policia = Rango(c.txtPolicia, 0, 9999, "Número de Policía no válido.", "txtPolicia", dialogo);
    const bool paraje = Rango(c.txtParaje, 0, 99999, "Código de Paraje no válido.", "txtParaje", dialogo);
    return via && policia && paraje;
}

bool CompruebaReferencia(const std::string& ref, const std::string& caja, Interlocutor& dialogo) {
    std::int32_t tipos = 0;
    // A nonzero result from ValidaRefCat means the reference is valid. The type flags it returns
    // are not used.
    if (defDat::ValidaRefCat(ref, tipos) != 0) return true;
    dialogo.Avisa("La Referencia Catastral '" + ref + "' no es válida." + CRLF + "Repita.", caja);
    return false;
}

bool SirveMUC(const cldGElto& elto) { return elto.Tipo() == 303 && defDat::EsEstiloMUC(elto.Centroide()); }

// The box text is rewritten by TextoEntero even when the value is out of range. The range test
// uses the value rounded by RedondeaPar, read before that rewrite.
bool SaleEntero(std::string& caja, std::int64_t min, std::int64_t max, const std::string& hallazgo,
                const std::string& nombre, Interlocutor& dialogo) {
    const double v = RedondeaPar(Numero(caja));
    caja = TextoEntero(caja);
    if (v >= static_cast<double>(min) && v <= static_cast<double>(max)) return true;
    dialogo.Avisa(MensajeRango(hallazgo, min, max), nombre);
    return false;
}

bool SaleViaMUC(CajasMUC& c, Interlocutor& d) {
    return SaleEntero(c.txtVia, 0, 99999, "Código de Vía no válido.", "txtVia", d);
}
bool SalePoliciaMUC(CajasMUC& c, Interlocutor& d) {
    return SaleEntero(c.txtPolicia, 0, 9999, "Número de Policía no válido.", "txtPolicia", d);
}
bool SaleParajeMUC(CajasMUC& c, Interlocutor& d) {
    return SaleEntero(c.txtParaje, 0, 99999, "Código de Paraje no válido.", "txtParaje", d);
}

bool SaleAltoMUC(CajasMUC& c, Interlocutor& dialogo) {
    const double v = RedondeaPar(Numero(c.txtAlto));
    c.txtAlto = TextoEntero(c.txtAlto);
    if (TamañoValido(v)) return true;
    dialogo.Avisa(MensajeTamaño("Alto Carácter:"), "txtAlto");
    return false;
}

static bool SaleDecimal(std::string& caja, bool (*valido)(double), const std::string& mensaje, const char* nombre,
                        Interlocutor& dialogo) {
    const double v = Numero(caja);
    // Text that does not give a finite number is left exactly as typed, and only the warning is
    // shown.
    if (std::isfinite(v)) caja = TextoTresDecimales(v);
    if (valido(v)) return true;
    dialogo.Avisa(mensaje, nombre);
    return false;
}

bool SaleAnguloMUC(CajasMUC& c, Interlocutor& d) {
    return SaleDecimal(c.txtAngulo, AnguloValido, MensajeAngulo, "txtAngulo", d);
}
bool SaleCotaMUC(CajasMUC& c, Interlocutor& d) {
    return SaleDecimal(c.txtCota, CotaValida, MensajeCotaMUC, "txtCota", d);
}

bool SaleRotuloMUC(CajasMUC& c, Interlocutor& dialogo) {
    // When the norms are not active, any label passes unchanged. Otherwise the verdict may rewrite
    // both the label and the norms text, and a cancel makes the exit fail.
    if (!c.NormasActivas) return true;
    const VeredictoNormas v = CompruebaNormasRotulo(303, c.Clase, c.TituloRotulo, c.txtRotulo, true, dialogo);
    c.txtRotulo = v.Rotulo;
    c.txtNormas = v.Normas;
    return !v.Cancelar;
}

// The parcel number at entry. SaleParcela compares it on exit to decide whether a cultivation
// subparcel's label resets to "a".
void EntraParcelaMUC(CajasMUC& c) { c.ParcelaAlEntrar = Entero(c.txtParcela); }

// ---------------------------------------------------------------------------
// Urban style

CajasUrbMUC CargaUrbMUC(const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    CajasUrbMUC c;
    // The element's numbers are loaded first because the class branches below may clear the parcel
    // box or derive a label from these values.
    c.txtParcela = std::to_string(elto.Parcela());
    c.txtManzana = std::to_string(elto.Manzana());
    c.txtPlano = NormalizaPlano(elto.Plano());
    CargaInicio(c, elto, estado);
    // Class 1550 has no parcel. When capturing, its label comes from the block number.
    if (c.Clase == 1550) {
        c.txtParcela.clear();
        c.txtRotulo = modificar ? RotuloDe(elto) : RotuloManzana(elto.Manzana());
        c.IncrementoActivo = false;
        c.RotNumActivo = false;
        c.ParcelaActiva = false;
        c.Foco = "txtManzana";
    } else if (c.Clase == 1540) {
        c.chkIncremento = estado.IncrementoAuto;
        c.chkRotNum = estado.RotuloNumerico;
        ReglaRotuloParcelaMUC(c);
        // When modifying, the element's own label replaces the derived one. For parcels over 99,
        // the numeric-label flag is set only if that label equals the parcel number, so parcel 150
        // labelled "150" gives true.
        if (modificar) {
            const std::string propio = RotuloDe(elto);
            if (elto.Parcela() > 99) c.chkRotNum = Numero(propio) == elto.Parcela();
            c.txtRotulo = propio;
        }
    } else {
        c.RotNumActivo = false;
    }
    c.PlanoInicial = c.txtPlano;
    ComponerRefCatUrb(c);
    CargaFin(c, elto, estado, modificar);
    return c;
}

void ComponerRefCatUrb(CajasUrbMUC& c) {
    // The urban reference is the block at width 5, then the two-character parcel code (0 for class
    // 1550), then the plan's last 7 characters. Parcels over 99 are also shown as their
    // two-character code in txtParAlfa.
    std::int32_t parcela = Entero(c.txtParcela);
    c.txtParAlfa.clear();
    if (c.Clase == 1550)
        parcela = 0;
    else if (parcela > 99)
        c.txtParAlfa = defGeneral::CodigoDosCaracteres(parcela);
    // Seven blanks are put in front so that a plan shorter than seven characters still gives seven
    // characters, padded on the left.
    const std::string plano = "       " + c.txtPlano;
    c.txtRefCat = Fijo(c.txtManzana, 5) + defGeneral::CodigoDosCaracteres(parcela) +
                  SubcadenaCaracteres(plano, LongitudCaracteres(plano) - 7);
}

void ReglaRotuloParcelaMUC(CajasUrbMUC& c) {
    if (c.Clase != 1540) return;
    // Normalises the parcel text before deriving the label, so the label and the box agree.
    c.txtParcela = TextoEntero(c.txtParcela);
    c.txtRotulo = RotuloParcelaUrbana(Entero(c.txtParcela), c.chkRotNum);
}

bool SaleManzanaUrbMUC(CajasUrbMUC& c, Interlocutor& dialogo) {
    // The block must be 1 to 99999. A block centroid is relabelled from the new number.
    if (!SaleEntero(c.txtManzana, 1, 99999, "Número de Manzana no válido.", "txtManzana", dialogo)) return false;
    if (c.Clase == 1550) c.txtRotulo = RotuloManzana(Entero(c.txtManzana));
    ComponerRefCatUrb(c);
    return true;
}

bool SaleParcelaUrbMUC(CajasUrbMUC& c, bool modificar, Interlocutor& dialogo) {
    // The range 1 to 329 is checked on the rounded value. On a valid exit, a captured cultivation
    // subparcel whose parcel changed gets the label "a" unless its label is a zero form.
    const double v = RedondeaPar(Numero(c.txtParcela));
    c.txtParcela = TextoEntero(c.txtParcela);
    if (!(v >= 1 && v <= 329)) {
        dialogo.Avisa(MensajeParcelaUrbana, "txtParcela");
        return false;
    }
    if (c.Clase == 1540) ReglaRotuloParcelaMUC(c);
    if (c.Clase == 1536 && !modificar && Entero(c.txtParcela) != c.ParcelaAlEntrar && !EsFormaCero(c.txtRotulo))
        c.txtRotulo = "a";
    ComponerRefCatUrb(c);
    return true;
}

// The plan code typed: seven letters or figures.
static bool PlanoValido(const std::string& plano) {
    return LongitudCaracteres(plano) == 7 && defGeneral::EsAlfanumerico(plano);
}

bool SalePlanoUrbMUC(CajasUrbMUC& c, Interlocutor& dialogo) {
    // The text is trimmed and put in upper case before the length check, so " ab12cd3 " passes as
    // "AB12CD3".
    c.txtPlano = MayusculasRecortado(c.txtPlano);
    if (LongitudCaracteres(c.txtPlano) != 7) {
        dialogo.Avisa("El Código de Plano '" + c.txtPlano + "' no tiene 7 caracteres." + CRLF + "No válido.",
                      "txtPlano");
        return false;
    }
    if (!defGeneral::EsAlfanumerico(c.txtPlano)) {
        dialogo.Avisa("El Código de Plano '" + c.txtPlano + "' tiene caracteres no válidos." + CRLF + "Repita.",
                      "txtPlano");
        return false;
    }
    ComponerRefCatUrb(c);
    return true;
}

bool CompruebaUrbMUC(CajasUrbMUC& c, EstadoVentana& estado, bool modificar, Interlocutor& dialogo) {
    // Acceptance runs the common checks, the label, the parcel, the road, the block and the plan,
    // then validates the recomposed reference. Every check runs, and any failure makes the result
    // false.
    bool bien = CompruebaComunes(c, estado, modificar, dialogo, MensajeCotaMUC);
    CompruebaRotulo(c, dialogo, bien);
    if (c.Clase != 1550) {
        const double v = Numero(c.txtParcela);
        if (!(v >= 1 && v <= 329)) {
            dialogo.Avisa(MensajeParcelaUrbana, "txtParcela");
            bien = false;
        }
        // When capturing, the increment and numeric-label choices become the window's defaults,
        // except for class 1550.
        if (!modificar) {
            estado.IncrementoAuto = c.chkIncremento;
            estado.RotuloNumerico = c.chkRotNum;
        }
    }
    if (!CompruebaVia(c, dialogo)) bien = false;
    if (!Rango(c.txtManzana, 1, 99999, "Número de Manzana no válido.", "txtManzana", dialogo)) bien = false;
    const std::string plano = QuitaBlancos(c.txtPlano);
    if (!PlanoValido(plano)) {
        dialogo.Avisa("El Código de Plano '" + plano + "' no es válido." + CRLF + "Repita.", "txtPlano");
        bien = false;
    }
    ComponerRefCatUrb(c);
    // A reference that fails validation puts the focus on the plan box.
    if (!CompruebaReferencia(c.txtRefCat, "txtPlano", dialogo)) bien = false;
    return bien;
}

bool RefCatCambiadaUrb(const CajasUrbMUC& c, const cldGElto& elto, bool modificar) {
    // Capturing always writes the reference. Modifying writes it only when a part differs from the
    // element, with the plan compared trimmed and in upper case.
    if (!modificar) return true;
    if (c.Clase != 1550 && Entero(c.txtParcela) != elto.Parcela()) return true;
    if (Entero(c.txtManzana) != elto.Manzana()) return true;
    return MayusculasRecortado(c.txtPlano) != MayusculasRecortado(c.PlanoInicial);
}

void RotulaAlCancelarUrbMUC(cldGElto& elto, const EstadoVentana& estado) {
    // On cancel, the label is rebuilt from the element's restored numbers. The parcel label uses
    // the window's numeric-label default.
    if (elto.Centroide() == 1550) Intenta([&] { elto.Rotulo(RotuloManzana(elto.Manzana())); });
    if (elto.Centroide() == 1540)
        Intenta([&] { elto.Rotulo(RotuloParcelaUrbana(elto.Parcela(), estado.RotuloNumerico)); });
}

// ---------------------------------------------------------------------------
// Rural style

CajasRusMUC CargaRusMUC(const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    CajasRusMUC c;
    c.txtParcela = std::to_string(elto.Parcela());
    c.txtPoligono = std::to_string(elto.Poligono());
    c.txtSector = elto.Sector();
    c.txtMunicipio = std::to_string(elto.Municipio());
    c.txtDelegacion = std::to_string(elto.Delegacion());
    CargaInicio(c, elto, estado);
    // The single-subparcel options are turned off here and turned back on only for a parcel being
    // captured.
    c.SprActiva = false;
    c.CodSprActivo = false;
    if (c.Clase == 1540) {
        if (!modificar) {
            c.SprActiva = true;
            c.chkSprAuto = estado.SprUnicaAuto;
            c.txtCodSprUnica = estado.CodigoSprUnica;
            c.chkSepSprUnica = estado.SepararSprUnica;
            SprAutoRusMUC(c, estado, modificar);
        }
        // A captured parcel is labelled with its number. A modified parcel keeps its own label.
        c.txtRotulo = modificar ? RotuloDe(elto) : std::to_string(elto.Parcela());
        c.chkIncremento = estado.IncrementoAuto;
    } else if (c.Clase == 1550) {
        c.txtParcela.clear();
        c.txtRotulo = modificar ? RotuloDe(elto) : "P." + std::to_string(elto.Poligono());
        c.IncrementoActivo = false;
        c.ParcelaActiva = false;
        c.Foco = "txtPoligono";
    }
    c.SectorInicial = c.txtSector;
    ComponerRefCatRus(c);
    CargaFin(c, elto, estado, modificar);
    return c;
}

void ComponerRefCatRus(CajasRusMUC& c) {
    // The sector is the last character of the box, in upper case, or a blank when the box is
    // empty. The reference then joins delegation, municipality, sector, polygon and parcel at
    // widths 2, 3, 1, 3 and 5, with "00000" for class 1550.
    const std::size_t n = LongitudCaracteres(c.txtSector);
    const std::string sector = n == 0 ? " " : defGeneral::Mayusculas(SubcadenaCaracteres(c.txtSector, n - 1, 1));
    c.txtRefCat = Fijo(c.txtDelegacion, 2) + Fijo(c.txtMunicipio, 3) + sector + Fijo(c.txtPoligono, 3) +
                  (c.Clase == 1550 ? std::string("00000") : Fijo(c.txtParcela, 5));
}

bool SaleParcelaRusMUC(CajasRusMUC& c, bool modificar, Interlocutor& dialogo) {
    // The parcel must be 1 to 99999. A parcel centroid copies the normalised number as its label.
    if (!SaleEntero(c.txtParcela, 1, 99999, "Número de Parcela no válido.", "txtParcela", dialogo)) return false;
    if (c.Clase == 1540) c.txtRotulo = c.txtParcela;
    if (c.Clase == 1536 && !modificar && Entero(c.txtParcela) != c.ParcelaAlEntrar && !EsFormaCero(c.txtRotulo))
        c.txtRotulo = "a";
    ComponerRefCatRus(c);
    return true;
}

bool SalePoligonoRusMUC(CajasRusMUC& c, Interlocutor& dialogo) {
    // The polygon must be 0 to 999. A polygon centroid is relabelled "P." plus the number.
    if (!SaleEntero(c.txtPoligono, 0, 999, "Número de Polígono no válido.", "txtPoligono", dialogo)) return false;
    if (c.Clase == 1550) c.txtRotulo = "P." + c.txtPoligono;
    ComponerRefCatRus(c);
    return true;
}

bool SaleMunicipioRusMUC(CajasRusMUC& c, Interlocutor& dialogo) {
    if (!SaleEntero(c.txtMunicipio, 0, 999, "Código de Municipio no válido.", "txtMunicipio", dialogo)) return false;
    ComponerRefCatRus(c);
    return true;
}

bool SaleDelegacionRusMUC(CajasRusMUC& c, Interlocutor& dialogo) {
    if (!SaleEntero(c.txtDelegacion, 0, 99, "Código de Delegación no válido.", "txtDelegacion", dialogo)) return false;
    ComponerRefCatRus(c);
    return true;
}

bool SaleSectorRusMUC(CajasRusMUC& c, Interlocutor& dialogo) {
    // Only the first character of the trimmed text is kept, and only if it is a letter or figure:
    // " b7" becomes "B".
    const std::string primero = SubcadenaCaracteres(QuitaBlancos(c.txtSector), 0, 1);
    c.txtSector = defGeneral::EsAlfanumerico(primero) ? defGeneral::Mayusculas(primero) : std::string();
    if (c.txtSector.empty()) {
        dialogo.Avisa(std::string("El Código de Sector no tiene un carácter válido.") + CRLF + "Repita.", "txtSector");
        return false;
    }
    ComponerRefCatRus(c);
    return true;
}

void SprAutoRusMUC(CajasRusMUC& c, EstadoVentana& estado, bool modificar) {
    // While capturing, the check box is copied to the window state at once and turns the code box
    // on or off.
    if (modificar) return;
    c.CodSprActivo = c.chkSprAuto;
    estado.SprUnicaAuto = c.chkSprAuto;
}

bool CompruebaRusMUC(CajasRusMUC& c, EstadoVentana& estado, bool modificar, clDat* dat, Interlocutor& dialogo) {
    bool bien = CompruebaComunes(c, estado, modificar, dialogo, MensajeCotaMUC);
    CompruebaRotulo(c, dialogo, bien);
    if (c.Clase != 1550) {
        if (!Rango(c.txtParcela, 1, 99999, "Número de Parcela no válido.", "txtParcela", dialogo)) bien = false;
        // When capturing, the increment default is stored, except for construction subparcels,
        // whose increment option is locked.
        if (!modificar && c.Clase != 1531) estado.IncrementoAuto = c.chkIncremento;
    }
    if (!CompruebaVia(c, dialogo)) bien = false;
    // With auto single subparcel on, the code must exist and belong to a class 1536 centroid. It
    // becomes the window default only when it passes.
    if (c.Clase == 1540 && !modificar) {
        estado.SprUnicaAuto = c.chkSprAuto;
        if (c.chkSprAuto) {
            estado.SepararSprUnica = c.chkSepSprUnica;
            const std::string codigo = QuitaBlancos(c.txtCodSprUnica);
            const std::string e = EtiquetaCodSprUnicaMUC;
            const MensajesCodigoUnico m{e + " VACIO.",
                                        e + " '" + codigo + "' no existe en" + CRLF + "lista de códigos.",
                                        e + codigo + " no" + CRLF + "es Centroide de Subparcela Cultivo."};
            if (CompruebaCodigoUnico(dat, codigo, 1536, m, dialogo))
                estado.CodigoSprUnica = codigo;
            else
                bien = false;
        }
    }
    if (!Rango(c.txtPoligono, 0, 999, "Número de Polígono no válido.", "txtPoligono", dialogo)) bien = false;
    if (!Rango(c.txtDelegacion, 0, 99, "Código de Delegación no válido.", "txtDelegacion", dialogo)) bien = false;
    if (!Rango(c.txtMunicipio, 0, 999, "Código de Municipio no válido.", "txtMunicipio", dialogo)) bien = false;
    const std::string sector = QuitaBlancos(c.txtSector);
    // After trimming, the sector must be exactly one character. The reference is still recomposed
    // and validated afterwards.
    if (LongitudCaracteres(sector) != 1) {
        dialogo.Avisa("El Código de Sector '" + sector + "' no tiene 1 carácter." + CRLF + "No válido.", "txtSector");
        bien = false;
    }
    ComponerRefCatRus(c);
    if (!CompruebaReferencia(c.txtRefCat, "txtSector", dialogo)) bien = false;
    return bien;
}

bool RefCatCambiadaRus(const CajasRusMUC& c, const cldGElto& elto, bool modificar) {
    if (!modificar) return true;
    if (c.Clase != 1550 && Entero(c.txtParcela) != elto.Parcela()) return true;
    if (Entero(c.txtPoligono) != elto.Poligono() || Entero(c.txtMunicipio) != elto.Municipio() ||
        Entero(c.txtDelegacion) != elto.Delegacion())
        return true;
    return MayusculasRecortado(c.txtSector) != MayusculasRecortado(c.SectorInicial);
}

void RotulaAlCancelarRusMUC(cldGElto& elto) {
    if (elto.Centroide() == 1550) Intenta([&] { elto.Rotulo("P." + std::to_string(elto.Poligono())); });
    // A captured rural parcel's label is the parcel number formatted by FormatoNumero.
    if (elto.Centroide() == 1540) Intenta([&] { elto.Rotulo(defGeneral::FormatoNumero(elto.Parcela(), 1, 0)); });
}

// ---------------------------------------------------------------------------

bool EscribeMUC(const CajasMUC& c, cldGElto& elto, bool modificar, bool escribeRefCat, std::string& error) {
    // Returns whether anything was written. A failure to write the reference is reported through
    // error, and other failures are absorbed by Intenta.
    bool cambiado = false;
    if (modificar) {
        if (EscribeAltoYAncho(elto, c.txtAlto, FactorAnchoTexto)) cambiado = true;
        // Unlike the line dialog, z is compared as a number, so "5" and "5.000" count as the same
        // value.
        if (Numero(c.txtCota) != Numero(c.CotaInicial)) {
            elto.Z0 = Numero(c.txtCota);
            cambiado = true;
        }
    }
    if (EscribeAtributoImagen(elto, c.Imagen)) cambiado = true;
    if (EscribeAtributoTextual(elto, c.txtTexto, c.TextoMostrado)) cambiado = true;
    std::string actual;
    const bool tiene = Intenta([&] { actual = elto.Rotulo(); });
    // The label is written when the element's label cannot be read or differs from the trimmed
    // box. The box text itself is written untrimmed.
    if (!tiene || QuitaBlancos(c.txtRotulo) != actual) {
        Intenta([&] { elto.Rotulo(c.txtRotulo); });
        cambiado = true;
    }
    if (escribeRefCat) {
        try {
            elto.RefCat(c.txtRefCat);
            cambiado = true;
        } catch (const ErrorSistema& e) {
            error = TextoErrorVentana(e);
        }
    }
    // Portal and paraje are written only for parcel centroids of class 1540, and the paraje only
    // when its number differs.
    if (c.Clase == 1540) {
        if (EscribePortal(c, elto)) cambiado = true;
        const std::int32_t paraje = Entero(c.txtParaje);
        if (paraje != elto.Paraje())
            Intenta([&] {
                elto.Paraje(paraje);
                cambiado = true;
            });
    }
    return cambiado;
}
