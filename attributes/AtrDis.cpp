/*
 * Drives the classic disseminated-centroid dialog for kinds 1230 and 1240. CargaDis fills CajasDis
 * from the element and EstadoVentana, the Valida functions run as the user leaves each box,
 * CompruebaDis re-checks every box on acceptance, and EscribeDis writes back what changed. For a
 * 1240 parcel the label is never typed: ComponerRotulo rebuilds it from the initial characters,
 * grid square and parcel whenever one of them is validated. A 1230 subparcel keeps a free label.
 */
#include "attributes/AtrDis.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using namespace Centroides;
using defGeneral::QuitaBlancos;

namespace {
// The messages are built once, so the leave-box checks and CompruebaDis show the same wording and
// range.
const std::string MensajeParcela = MensajeRango("Número de Parcela no válido.", 1, 999);
const std::string MensajeCuadricula = MensajeRango("Número de Cuadrícula no válido.", 0, 99);
}  // namespace

bool SirveDis(const cldGElto& elto) {
    return elto.Tipo() == 303 && (elto.Centroide() == 1230 || elto.Centroide() == 1240);
}

CajasDis CargaDis(const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    CajasDis c;
    c.Clase = elto.Centroide();
    c.txtParcela = std::to_string(elto.Parcela());
    c.txtCuadricula = std::to_string(elto.Cuadricula());
    c.txtCaractIni = elto.CaractIni();
    c.txtPlano = NormalizaPlano(elto.Plano());
    // A subparcel's label is typed by the user, so the increment and street boxes are disabled.
    if (c.Clase == 1230) {
        c.TituloRotulo = "SubParcela";
        c.txtRotulo = RotuloDe(elto);
        c.IncrementoActivo = false;
        c.ViaActiva = false;
        c.Foco = "txtRotulo";
    } else {
        c.chkIncremento = estado.IncrementoAuto;
        // A parcel shows its stored label when modifying; when capturing, the label is composed
        // afresh from the boxes just loaded.
        if (modificar)
            c.txtRotulo = RotuloDe(elto);
        else
            ComponerRotulo(c);
        CargaPortal(c, elto);
        c.RotuloActivo = false;
        c.Foco = "txtParcela";
    }
    // The loaded values are remembered, so EscribeDis writes the plan and the initial characters
    // only when they changed.
    c.PlanoInicial = c.txtPlano;
    c.CaractIniInicial = c.txtCaractIni;
    CargaComunes(c, elto, estado, modificar);
    // This runs after CargaComunes, so modifying always ends with the increment disabled; only
    // capturing a parcel leaves it enabled.
    if (modificar) c.IncrementoActivo = false;
    return c;
}

void ComponerRotulo(CajasDis& c) {
    c.txtRotulo = Centroides::ComponerRotulo(c.txtCaractIni, Numero(c.txtCuadricula), Numero(c.txtParcela));
}

bool ValidaParcelaDis(CajasDis& c, Interlocutor& dialogo) {
    // The range is tested on the rounded number while the box is rewritten as TextoEntero of its
    // text. A parcel of 0 or 1000 fails the 1 to 999 test, and the false return keeps the focus in
    // the box.
    const double v = RedondeaPar(Numero(c.txtParcela));
    c.txtParcela = TextoEntero(c.txtParcela);
    if (!(v >= 1 && v <= 999)) {
        dialogo.Avisa(MensajeParcela, "txtParcela");
        return false;
    }
    if (c.Clase == 1240) ComponerRotulo(c);
    return true;
}

bool ValidaCuadriculaDis(CajasDis& c, Interlocutor& dialogo) {
    const double v = RedondeaPar(Numero(c.txtCuadricula));
    c.txtCuadricula = TextoEntero(c.txtCuadricula);
    if (!(v >= 0 && v <= 99)) {
        dialogo.Avisa(MensajeCuadricula, "txtCuadricula");
        return false;
    }
    // Grid squares 0 and 26 to 99 pass with only a note; a 30, for example, is accepted after the
    // warning.
    if (v == 0 || v > 25) dialogo.Nota("Los números de Cuadrícula 0 ó mayores de 25 pueden no ser admitidos.", true);
    if (c.Clase == 1240) ComponerRotulo(c);
    return true;
}

void ValidaCaractIniDis(CajasDis& c) {
    c.txtCaractIni = NormalizaCaractIni(c.txtCaractIni);
    if (c.Clase == 1240) ComponerRotulo(c);
}

void ValidaPlanoDis(CajasDis& c, Interlocutor& dialogo) {
    // A plan code longer than 7 is noted, not refused; NormalizaPlano then gives the form kept in
    // the box.
    if (LargoPlano(c.txtPlano) > 7)
        dialogo.Nota(std::string("El Código de Plano tiene más de 7 caracteres.") + CRLF + "Se utilizan los 7 últimos.",
                     false);
    c.txtPlano = NormalizaPlano(c.txtPlano);
}

bool CompruebaDis(CajasDis& c, EstadoVentana& estado, bool modificar, Interlocutor& dialogo) {
    bool bien = CompruebaComunes(c, estado, modificar, dialogo);
    // A subparcel's label needs at least one character that is not blank.
    if (c.Clase == 1230 && QuitaBlancos(c.txtRotulo).empty()) {
        dialogo.Avisa(std::string("El valor de SubParcela está vacío.") + CRLF + "Debe tener algún carácter.",
                      "txtRotulo");
        bien = false;
    }
    if (c.Clase == 1240) {
        // The increment choice becomes the default only when capturing a parcel.
        if (!modificar) estado.IncrementoAuto = c.chkIncremento;
        if (!CompruebaPortal(c, dialogo)) bien = false;
    }
    if (!CompruebaRango(c.txtParcela, 1, 999, MensajeParcela, "txtParcela", dialogo)) bien = false;
    if (!CompruebaRango(c.txtCuadricula, 0, 99, MensajeCuadricula, "txtCuadricula", dialogo)) bien = false;
    // A plan shorter than 7 fails the check only when the user declines the confirmation.
    if (LargoPlano(c.txtPlano) < 7 &&
        !dialogo.Pregunta(Confirmacion("El Código de Plano tiene menos de 7 caracteres."), "txtPlano"))
        bien = false;
    return bien;
}

bool EscribeDis(const CajasDis& c, cldGElto& elto, bool modificar) {
    bool cambiado = EscribeComunes(c, elto, modificar);
    if (EscribeRotulo(elto, c.txtRotulo)) cambiado = true;
    // EscribeEntero gets the element's getter and setter as lambdas, so one helper serves both the
    // parcel and the grid square.
    if (EscribeEntero(c.txtParcela, [&] { return elto.Parcela(); }, [&](std::int32_t n) { elto.Parcela(n); }))
        cambiado = true;
    if (EscribeEntero(c.txtCuadricula, [&] { return elto.Cuadricula(); }, [&](std::int32_t n) { elto.Cuadricula(n); }))
        cambiado = true;
    if (c.txtCaractIni != c.CaractIniInicial) {
        Intenta([&] { elto.CaractIni(c.txtCaractIni); });
        cambiado = true;
    }
    if (c.txtPlano != c.PlanoInicial) {
        Intenta([&] { elto.Plano(NormalizaPlano(c.txtPlano)); });
        cambiado = true;
    }
    // The street and portal are written only for a parcel, matching CargaPortal at load.
    if (c.Clase == 1240 && EscribePortal(c, elto)) cambiado = true;
    return cambiado;
}
