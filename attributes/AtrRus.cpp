/*
 * Loads, checks and writes back the classic rural centroid dialog for kinds 1330 (subparcel), 1340
 * (parcel) and 1350 (polygon). CargaRus fills a CajasRus from the element when editing, or from
 * the window state when capturing, and decides which controls are active and where the focus goes.
 * The Valida and Entra functions adjust boxes as the user moves between them. CompruebaRus runs
 * the acceptance checks and stores passed values in the state when capturing. EscribeRus then
 * copies the boxes into the element and reports whether anything changed, with the shared steps
 * coming from Centroides.
 */
#include "attributes/AtrRus.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using namespace Centroides;
using defGeneral::QuitaBlancos;

bool SirveRus(const cldGElto& elto) {
    return elto.Tipo() == 303 && (elto.Centroide() == 1330 || elto.Centroide() == 1340 || elto.Centroide() == 1350);
}

// The switch sets only what differs by kind. The shared boxes (z, height, angle, attributes) are
// loaded afterwards by CargaComunes for every kind.
CajasRus CargaRus(const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    CajasRus c;
    c.Clase = elto.Centroide();
    c.txtPoligono = std::to_string(elto.Poligono());
    c.txtZonaCon = std::to_string(elto.ZonaCon());
    c.txtEntMenor = std::to_string(elto.EntMenor());
    switch (c.Clase) {
        case 1330:
            c.txtParcela = std::to_string(elto.Parcela());
            c.TituloRotulo = "SubParcela";
            c.txtRotulo = RotuloDe(elto);
            c.chkAbstracta = elto.Abstracta;
            c.chkIncremento = estado.IncrementoAuto;
            c.SprActiva = false;
            c.CodSprActivo = false;
            c.Foco = "txtRotulo";
            break;
        case 1340:
            c.txtParcela = std::to_string(elto.Parcela());
            // When capturing a parcel, the unique-subparcel settings come from the state.
            // SprAutoRus then enables the code controls to match the check box.
            if (!modificar) {
                c.chkSprAuto = estado.SprUnicaAuto;
                c.txtCodSprUnica = estado.CodigoSprUnica;
                c.chkSepSprUnica = estado.SepararSprUnica;
                SprAutoRus(c, estado, modificar);
            }
            // When capturing, a parcel's label is its number, so parcel 12 gets the label "12".
            // When editing, the stored label is kept.
            c.txtRotulo = modificar ? RotuloDe(elto) : std::to_string(elto.Parcela());
            c.AbstractaActiva = false;
            c.chkIncremento = estado.IncrementoAuto;
            c.RotuloActivo = false;
            c.Foco = "txtParcela";
            break;
        default:
            // When capturing, a polygon centroid's label is "P." followed by the polygon number,
            // so polygon 7 gives "P.7".
            c.txtRotulo = modificar ? RotuloDe(elto) : "P." + std::to_string(elto.Poligono());
            c.AbstractaActiva = false;
            c.IncrementoActivo = false;
            c.ParcelaActiva = false;
            c.SprActiva = false;
            c.CodSprActivo = false;
            c.RotuloActivo = false;
            c.Foco = "txtPoligono";
            break;
    }
    CargaComunes(c, elto, estado, modificar);
    // Editing turns off the increment and unique-subparcel controls, whatever the kind chose
    // above.
    if (modificar) {
        c.IncrementoActivo = false;
        c.SprActiva = false;
        c.CodSprActivo = false;
    }
    return c;
}

void ValidaRotuloRus(CajasRus& c) {
    // Only subparcels do this: a label that is blank or one to four zeros becomes "0". For
    // example, "000" becomes "0", but "00000" is left as it is.
    if (c.Clase == 1330 && EsRotuloCero(c.txtRotulo)) c.txtRotulo = "0";
}

// Remembers the parcel number on entry, so ValidaParcelaRus can tell whether the user changed it.
void EntraParcelaRus(CajasRus& c) { c.ParcelaAlEntrar = EnteroPar(Numero(c.txtParcela)); }

// Rounds the parcel box. A parcel's label follows the box. When capturing a subparcel and the
// parcel number changes (say from 5 to 6), a label like "c" or a blank label is reset to "a", but
// a zero label such as "00" is kept.
void ValidaParcelaRus(CajasRus& c, bool modificar) {
    c.txtParcela = TextoEntero(c.txtParcela);
    const std::int32_t n = EnteroPar(Numero(c.txtParcela));
    if (c.Clase == 1340) c.txtRotulo = c.txtParcela;
    // The subparcel lettering starts again for another parcel.
    if (c.Clase == 1330 && !modificar && n != c.ParcelaAlEntrar &&
        (QuitaBlancos(c.txtRotulo).empty() || !EsRotuloCero(c.txtRotulo)))
        c.txtRotulo = "a";
}

// For a polygon centroid the label follows the rounded box, so 7 gives "P.7".
void ValidaPoligonoRus(CajasRus& c) {
    c.txtPoligono = TextoEntero(c.txtPoligono);
    if (c.Clase == 1350) c.txtRotulo = "P." + c.txtPoligono;
}

// Does nothing when editing. Otherwise the check box enables the code controls and is written to
// the state at once, before any acceptance.
void SprAutoRus(CajasRus& c, EstadoVentana& estado, bool modificar) {
    if (modificar) return;
    c.CodSprActivo = c.chkSprAuto;
    estado.SprUnicaAuto = c.chkSprAuto;
}

// Every check runs even after one fails, so each bad box gets its own message. bien collects the
// failures.
bool CompruebaRus(CajasRus& c, EstadoVentana& estado, bool modificar, clDat* dat, Interlocutor& dialogo) {
    bool bien = CompruebaComunes(c, estado, modificar, dialogo);
    if (c.Clase == 1330) {
        // A blank subparcel label is refused. A non-blank one is normalised, so a zero form
        // becomes "0".
        if (QuitaBlancos(c.txtRotulo).empty()) {
            dialogo.Avisa(std::string("El valor de SubParcela está vacío.") + CRLF + "Debe tener algún carácter.",
                          "txtRotulo");
            bien = false;
        } else {
            ValidaRotuloRus(c);
        }
    }
    if (c.Clase == 1330 || c.Clase == 1340) {
        if (!Rango(c.txtParcela, 1, 99999, "Número de Parcela no válido.", "txtParcela", dialogo)) bien = false;
        // The increment choice is stored when capturing even if the parcel number was just
        // refused.
        if (!modificar) estado.IncrementoAuto = c.chkIncremento;
    }
    // Only when capturing a parcel. The check box always goes to the state. The separation flag
    // and the code are stored only when it is ticked, and the code only if CompruebaCodigoUnico
    // finds it as a type 303 centroid of kind 1330.
    if (c.Clase == 1340 && !modificar) {
        estado.SprUnicaAuto = c.chkSprAuto;
        if (c.chkSprAuto) {
            estado.SepararSprUnica = c.chkSepSprUnica;
            const std::string codigo = QuitaBlancos(c.txtCodSprUnica);
            const std::string e = EtiquetaCodSprUnica;
            // The code follows the caption as it stands, without a blank.
            const MensajesCodigoUnico m{e + " VACIO.", e + codigo + " no existe en" + CRLF + "lista de códigos.",
                                        e + codigo + " no" + CRLF + "es Centroide de Subparcela Rústica."};
            if (CompruebaCodigoUnico(dat, codigo, 1330, m, dialogo))
                estado.CodigoSprUnica = codigo;
            else
                bien = false;
        }
    }
    if (!Rango(c.txtPoligono, 0, 999, "Número de Polígono no válido.", "txtPoligono", dialogo)) bien = false;
    if (!Rango(c.txtZonaCon, 0, 99, "Número de Zona de Concentración no válido.", "txtZonaCon", dialogo)) bien = false;
    if (!Rango(c.txtEntMenor, 0, 999, "Número de Entidad Menor no válido.", "txtEntMenor", dialogo)) bien = false;
    return bien;
}

// The shared boxes and the label are written for every kind, and the abstract flag only for
// subparcels. Each step that changes the element sets cambiado.
bool EscribeRus(const CajasRus& c, cldGElto& elto, bool modificar) {
    bool cambiado = EscribeComunes(c, elto, modificar);
    if (EscribeRotulo(elto, c.txtRotulo)) cambiado = true;
    if (c.Clase == 1330 && c.chkAbstracta != elto.Abstracta) {
        elto.Abstracta = c.chkAbstracta;
        cambiado = true;
    }
    // Passes a getter and a setter for one element field to EscribeEntero, and folds its result
    // into cambiado.
    const auto entero = [&](const std::string& texto, auto leer, auto escribir) {
        if (EscribeEntero(texto, leer, escribir)) cambiado = true;
    };
    // Only subparcels and parcels carry a parcel number. Polygon, zone and minor entity are
    // written for every kind.
    if (c.Clase == 1330 || c.Clase == 1340)
        entero(c.txtParcela, [&] { return elto.Parcela(); }, [&](std::int32_t n) { elto.Parcela(n); });
    entero(c.txtPoligono, [&] { return elto.Poligono(); }, [&](std::int32_t n) { elto.Poligono(n); });
    entero(c.txtZonaCon, [&] { return elto.ZonaCon(); }, [&](std::int32_t n) { elto.ZonaCon(n); });
    entero(c.txtEntMenor, [&] { return elto.EntMenor(); }, [&](std::int32_t n) { elto.EntMenor(n); });
    return cambiado;
}
