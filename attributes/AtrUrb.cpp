/*
 * Serves the classic urban centroid dialog for kinds 1130 (subparcel), 1140 (parcel) and 1150
 * (block). Loading picks the active controls for each kind. A parcel's label is derived from its
 * number, and a block's from its block number. Only parcels load, check and write the street,
 * police number and duplicate (the Portal part). CompruebaUrb stores the increment and
 * numeric-label choices in the state when capturing. EscribeUrb writes the plan only when its box
 * differs from the loaded text.
 */
#include "attributes/AtrUrb.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using namespace Centroides;
using defGeneral::QuitaBlancos;

bool SirveUrb(const cldGElto& elto) {
    return elto.Tipo() == 303 && (elto.Centroide() == 1130 || elto.Centroide() == 1140 || elto.Centroide() == 1150);
}

CajasUrb CargaUrb(const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    CajasUrb c;
    c.Clase = elto.Centroide();
    c.txtParcela = std::to_string(elto.Parcela());
    c.txtManzana = std::to_string(elto.Manzana());
    // NormalizaPlano strips blanks, keeps the last seven characters and uppercases them.
    c.txtPlano = NormalizaPlano(elto.Plano());
    switch (c.Clase) {
        case 1130:
            c.TituloRotulo = "SubParcela";
            c.txtRotulo = RotuloDe(elto);
            c.ChecksActivos = false;
            c.IncrementoActivo = false;
            c.ViaActiva = false;
            c.Foco = "txtRotulo";
            break;
        case 1140:
            c.chkIncremento = estado.IncrementoAuto;
            c.chkRotNum = estado.RotuloNumerico;
            // The derived label is computed first. When editing it is then replaced by the stored
            // label.
            ReglaRotuloParcela(c);
            if (modificar) c.txtRotulo = RotuloDe(elto);
            CargaPortal(c, elto);
            c.RotuloActivo = false;
            c.Foco = "txtParcela";
            break;
        default:
            // When capturing, the block label is RotuloManzana of the block number. When editing,
            // the stored label is kept.
            c.txtRotulo = modificar ? RotuloDe(elto) : RotuloManzana(elto.Manzana());
            c.ChecksActivos = false;
            c.IncrementoActivo = false;
            c.ParcelaActiva = false;
            c.ViaActiva = false;
            c.RotuloActivo = false;
            c.Foco = "txtManzana";
            break;
    }
    // Recorded after normalisation, so EscribeUrb writes the plan only if the user changed it.
    c.PlanoInicial = c.txtPlano;
    CargaComunes(c, elto, estado, modificar);
    // Editing disables the increment after every kind has set its controls.
    if (modificar) c.IncrementoActivo = false;
    return c;
}

void ReglaRotuloParcela(CajasUrb& c) {
    // Only parcels derive their label. Subparcel labels are typed freely.
    if (c.Clase != 1140) return;
    c.txtParcela = TextoEntero(c.txtParcela);
    c.txtRotulo = RotuloParcelaUrbana(EnteroPar(Numero(c.txtParcela)), c.chkRotNum);
}

void ValidaManzanaUrb(CajasUrb& c) {
    c.txtManzana = TextoEntero(c.txtManzana);
    if (c.Clase == 1150) c.txtRotulo = RotuloManzana(EnteroPar(Numero(c.txtManzana)));
}

void ValidaParcelaUrb(CajasUrb& c) {
    c.txtParcela = TextoEntero(c.txtParcela);
    ReglaRotuloParcela(c);
}

void ValidaPlanoUrb(CajasUrb& c) { c.txtPlano = NormalizaPlano(c.txtPlano); }

// A code of zero or less leaves the box untouched. Above 99999 it warns and also leaves it
// untouched. Otherwise, for example, 123 becomes "123".
void ViaElegida(std::string& txtVia, std::int64_t numero, Interlocutor& dialogo) {
    if (numero <= 0) return;
    if (numero > 99999) {
        dialogo.Avisa(MensajeRango("Código de Vía no válido.", 0, 99999), "txtVia");
        return;
    }
    txtVia = std::to_string(numero);
}

// All checks run so every bad box is reported. bien gathers failures.
bool CompruebaUrb(CajasUrb& c, EstadoVentana& estado, bool modificar, Interlocutor& dialogo) {
    bool bien = CompruebaComunes(c, estado, modificar, dialogo);
    if (c.Clase == 1130 && QuitaBlancos(c.txtRotulo).empty()) {
        dialogo.Avisa(std::string("El valor de SubParcela está vacío.") + CRLF + "Debe tener algún carácter.",
                      "txtRotulo");
        bien = false;
    }
    if (c.Clase == 1130 || c.Clase == 1140) {
        const double v = Numero(c.txtParcela);
        // Written as a negation, so a value that is not a number is refused too. The message shows
        // the same range as two-character codes, 01 to Z9.
        if (!(v >= 1 && v <= 329)) {
            dialogo.Avisa(std::string("Número de Parcela no válido.") + CRLF + "(Valores válidos 1 a 329 [01 a Z9]).",
                          "txtParcela");
            bien = false;
        }
        // These choices are stored when capturing even if the parcel number was refused.
        if (!modificar) {
            estado.IncrementoAuto = c.chkIncremento;
            estado.RotuloNumerico = c.chkRotNum;
        }
    }
    if (c.Clase == 1140) {
        if (!CompruebaPortal(c, dialogo)) bien = false;
    }
    if (!Rango(c.txtManzana, 1, 99999, "Número de Manzana no válido.", "txtManzana", dialogo)) bien = false;
    // A plan shorter than seven characters asks for confirmation, and declining refuses. A longer
    // one is only noted, since NormalizaPlano keeps its last seven.
    const std::size_t largo = LargoPlano(c.txtPlano);
    if (largo < 7 && !dialogo.Pregunta(Confirmacion("El Código de Plano tiene menos de 7 caracteres."), "txtPlano"))
        bien = false;
    if (largo > 7)
        dialogo.Nota(std::string("El Código de Plano tiene más de 7 caracteres.") + CRLF + "Se utilizan los 7 últimos.",
                     false);
    return bien;
}

// The block number is written for every kind, the parcel number only for subparcels and parcels,
// and the portal only for parcels.
bool EscribeUrb(const CajasUrb& c, cldGElto& elto, bool modificar) {
    bool cambiado = EscribeComunes(c, elto, modificar);
    if (EscribeRotulo(elto, c.txtRotulo)) cambiado = true;
    if ((c.Clase == 1130 || c.Clase == 1140) &&
        EscribeEntero(c.txtParcela, [&] { return elto.Parcela(); }, [&](std::int32_t n) { elto.Parcela(n); }))
        cambiado = true;
    if (EscribeEntero(c.txtManzana, [&] { return elto.Manzana(); }, [&](std::int32_t n) { elto.Manzana(n); }))
        cambiado = true;
    if (c.txtPlano != c.PlanoInicial)
        Intenta([&] {
            elto.Plano(NormalizaPlano(c.txtPlano));
            cambiado = true;
        });
    if (c.Clase == 1140 && EscribePortal(c, elto)) cambiado = true;
    return cambiado;
}
