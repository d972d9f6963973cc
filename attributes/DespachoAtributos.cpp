/*
 * Picks the attribute dialog for an element, pre-fills a new centroid from the remembered values,
 * opens the dialog through the host, and then takes the centroid's values back into that memory.
 * Classic centroid kinds go through free functions over ValoresAnteriores, while MUC kinds go
 * through the dispatcher. The dispatcher's current and free styles are references into the main
 * window's state, so each change made here is seen there at once. EstiloMUC is assigned only in
 * CambiarEstiloMUCSinError, which CambiarEstiloMUC wraps before it refreshes the style buttons.
 */
#include "attributes/DespachoAtributos.h"

#include <exception>
#include <functional>

#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "platform/Avisos.h"

namespace {

const char* const TituloEstilo = "Cambio de Estilo Centroides MUC";
const std::string RefCatLibre = "00000000000000";

// One step whose system error is passed over (any other is shown once as
// unexpected). True when it ran to its end.
bool Paso(const std::function<void()>& f) { return PasoProtegido(f); }

// If the read raises a system error the result stays 0, which EsEstiloMUCValido rejects, so
// callers treat the element as having no MUC style.
std::int16_t EstiloDe(const cldGElto& e) {
    std::int16_t s = 0;
    Paso([&] { s = e.Estilo(); });
    return s;
}

std::string Fijo(double v, std::int16_t ancho) { return defGeneral::FormatoNumeroFijo(v, ancho, 0); }

std::string Primeros(const std::string& t, std::size_t n) { return SubcadenaCaracteres(t, 0, n); }

}  // namespace

bool EsClaseMUC(std::int16_t clase) { return defDat::EsEstiloMUC(clase); }

// Only these five codes count as MUC styles: 22 and 33 select the urban and rural dialogs, and the
// other three the free one.
bool EsEstiloMUCValido(std::int16_t e) { return e == 22 || e == 33 || e == 44 || e == 55 || e == 66; }

std::string MensajeCentroideNoIncluido(std::int16_t clase) {
    return "Tipo de centroide no incluido en esta versión de\r\nla aplicación. (" + defDat::NombreEstilo(clase) +
           ").\r\nNo se puede cambiar las propiedades.";
}

// The code type decides first, and only type 303 goes on to the centroid kind. An empty result
// (Ninguno) opens no dialog. For example, a new 201, or a new 203 whose HayElin is false, opens
// nothing, while an existing one opens the line dialog.
EleccionDialogo EligeDialogoAtributos(const cldGElto& e, bool nuevo) {
    switch (e.Tipo()) {
    case 201:
        if (!nuevo) return {DialogoAtr::Lin, "Atributos de Líneas."};
        return {};
    case 202: return {DialogoAtr::Lin, "Atributos de Líneas."};
    case 203:
        if (!nuevo || e.HayElin()) return {DialogoAtr::Lin, "Atributos de Líneas."};
        return {};
    case 101:
    case 102:
        if (!nuevo) return {DialogoAtr::TextSimb, "Atributos de Símbolos."};
        return {};
    case 301: return {DialogoAtr::TextSimb, "Atributos de Rótulos."};
    case 302: return {DialogoAtr::TextSimb, "Atributos de Cotas."};
    case 111: return {DialogoAtr::Imag, "Atributos de Imágenes."};
    case 311: return {DialogoAtr::Acot, "Atributos de Acotaciones."};
    case 303: break;
    default: return {};
    }
    // For MUC kinds the element's own style picks the dialog, not the dispatcher's current one.
    // Any style other than 22 or 33, including 0 from a failed read, gets the free dialog.
    switch (e.Centroide()) {
    case 0: return {DialogoAtr::TextSimb, "Atributos de Centroide General Rotulando."};
    case 1130:
    case 1140:
    case 1150: return {DialogoAtr::Urb, "Atributos de Centroides de Urbana."};
    case 1230:
    case 1240: return {DialogoAtr::Dis, "Atributos de Centroides de Diseminado."};
    case 1330:
    case 1340:
    case 1350: return {DialogoAtr::Rus, "Atributos de Centroides de Rústica."};
    case 1531:
    case 1536:
    case 1540:
    case 1550: {
        const std::int16_t s = EstiloDe(e);
        if (s == 22) return {DialogoAtr::UrbMUC, "Atributos de Centroides MUC-Urbana."};
        if (s == 33) return {DialogoAtr::RusMUC, "Atributos de Centroides MUC-Rústica."};
        return {DialogoAtr::LibreMUC, "Atributos de Centroides MUC-Libre."};
    }
    default: return {DialogoAtr::NoIncluido, ""};
    }
}

// The fall-through makes 1130 and 1140 set the parcel and then everything 1150 sets. Each setter
// runs in its own Paso, so a value the element rejects still leaves the others applied.
void PrellenaCentroideClasico(cldGElto& e, const ValoresAnteriores& v) {
    switch (e.Centroide()) {
    case 1130:
    case 1140: Paso([&] { e.Parcela(v.Parcela); }); [[fallthrough]];
    case 1150:
        Paso([&] { e.Manzana(v.Manzana); });
        Paso([&] { e.Plano(v.Plano); });
        break;
    case 1230:
    case 1240:
        Paso([&] { e.Parcela(v.Parcela); });
        Paso([&] { e.Cuadricula(v.Cuadricula); });
        Paso([&] { e.CaractIni(v.CaractIni); });
        Paso([&] { e.Plano(v.Plano); });
        break;
    case 1330:
    case 1340: Paso([&] { e.Parcela(v.Parcela); }); [[fallthrough]];
    case 1350:
        Paso([&] { e.Poligono(v.Poligono); });
        Paso([&] { e.ZonaCon(v.ZonaCon); });
        Paso([&] { e.EntMenor(v.EntMenor); });
        break;
    default: break;
    }
}

// Copies the same fields back that PrellenaCentroideClasico writes. The reference is kept only
// when ValidaRefCat returns non-zero.
bool TomaValoresClasicos(ValoresAnteriores& v, const cldGElto& e) {
    const std::int16_t clase = e.Centroide();
    auto referencia = [&](bool urbana) {
        const std::string r = e.RefCat();
        std::int32_t tipos = 0;
        if (defDat::ValidaRefCat(r, tipos) == 0) return;
        v.RefCat = r;
        if (urbana) v.RefCatUrbana = r;
    };
    auto rustica = [&](const std::string& parcela) {
        // The rural reference is rebuilt, not read. It joins the first six characters of the last
        // rural reference, the polygon at width 3, and the parcel part. Kind 1350 reads no parcel
        // and passes five zeros.
        v.RefCat = Primeros(v.RefCatRustica, 6) + Fijo(e.Poligono(), 3) + parcela;
        v.RefCatRustica = v.RefCat;
    };
    switch (clase) {
    case 1130:
    case 1140: v.Parcela = e.Parcela(); [[fallthrough]];
    case 1150:
        v.Manzana = e.Manzana();
        v.Plano = e.Plano();
        referencia(true);
        return true;
    case 1230:
    case 1240: {
        v.Parcela = e.Parcela();
        v.Cuadricula = e.Cuadricula();
        v.CaractIni = e.CaractIni();
        v.Plano = e.Plano();
        // The reference also counts as urban only when its first seven characters are all digits.
        // '1234567…' qualifies, while '12A4567…' or anything shorter than seven characters does
        // not.
        const std::string r = e.RefCat();
        const std::string siete = Primeros(r, 7);
        bool cifras = LongitudCaracteres(siete) == 7;
        for (char c : siete) cifras = cifras && c >= '0' && c <= '9';
        referencia(cifras);
        return true;
    }
    case 1330:
    case 1340:
        v.Parcela = e.Parcela();
        v.Poligono = e.Poligono();
        v.ZonaCon = e.ZonaCon();
        v.EntMenor = e.EntMenor();
        rustica(Fijo(e.Parcela(), 5));
        return true;
    case 1350:
        v.Poligono = e.Poligono();
        v.ZonaCon = e.ZonaCon();
        v.EntMenor = e.EntMenor();
        rustica("00000");
        return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------

void DespachoAtributos::AbrirAtributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar,
                                       bool Herencia) {
    // Refreshes Estado before the clears and the dialog below use it; if the read raises, Estado
    // keeps its previous contents.
    Paso([&] { a_.LeeEstadoGraf(Estado); });
    if (Edicion) Nuevo = false;
    // This is computed before the pre-fill, so the kind the element has on entry decides the MUC
    // path for the whole call.
    const bool muc = dGE.Tipo() == 303 && EsClaseMUC(dGE.Centroide());
    if (Nuevo) {
        if (dGE.Tipo() == 303) {
            PrellenaCentroideClasico(dGE, ValAnt);
            if (muc) {
                // Setting the reference can change the element's style, as the test in
                // CambiarEstiloMUCSinError relies on. So the style is read back, and another valid
                // MUC style becomes the current one.
                Paso([&] { dGE.Estilo(EstiloMUC); });
                Paso([&] { dGE.RefCat(ValAnt.RefCat); });
                const std::int16_t s = EstiloDe(dGE);
                if (s != EstiloMUC && EsEstiloMUCValido(s)) CambiarEstiloMUC(s);
            }
        }
        const std::int16_t t = dGE.Tipo();
        // New elements start at z 0 and angle 0 instead of inheriting the last values, except for
        // the types excluded here.
        if (t != 202 && t != 203 && t != 302) Estado.Cota = 0;
        if (t == 303 || t == 102) Estado.AnguloTexto = 0;
    }
    // For an existing MUC centroid of another style, the switch out and back can replace
    // ValAnt.RefCat with the remembered style's own reference. That style and reference are then
    // written onto the element.
    if (!Nuevo && !Edicion && !Herencia && muc) {
        const std::int16_t s = EstiloDe(dGE);
        if (EsEstiloMUCValido(s) && s != EstiloMUC) {
            const std::int16_t recordado = EstiloMUC;
            ValAnt.RefCat = dGE.RefCat();
            CambiarEstiloMUC(s);
            CambiarEstiloMUC(recordado);
            Paso([&] { dGE.Estilo(EstiloMUC); });
            Paso([&] { dGE.RefCat(ValAnt.RefCat); });
            const std::int16_t ahora = EstiloDe(dGE);
            if (EsEstiloMUCValido(ahora) && ahora != EstiloMUC) CambiarEstiloMUC(ahora);
        }
    }
    if (Nuevo) ActualizarBotonesEstiloMUC();
    // Cancelar stays true unless the dialog is accepted with a change or Forzar is set. An element
    // with no dialog, or a NoIncluido kind, therefore always cancels.
    Cancelar = true;

    const EleccionDialogo d = EligeDialogoAtributos(dGE, Nuevo);
    if (d.dialogo == DialogoAtr::NoIncluido) {
        avisos().Mensaje(MensajeCentroideNoIncluido(dGE.Centroide()), vbOKOnly, a_.TituloAplicacion());
    } else if (d.dialogo != DialogoAtr::Ninguno) {
        a_.EBarMensaje(d.estado);
        a_.Rinde();
        a_.Rinde();
        bool aceptado = false, cambiado = false;
        // The dialog works on a copy, so a cancelled dialog leaves Estado and the graphic window's
        // state untouched.
        EstadoVentana salida = Estado;
        Paso([&] { a_.MuestraDialogo(d.dialogo, dGE, salida, Edicion, aceptado, cambiado); });
        if (aceptado) {
            Estado = salida;
            Paso([&] { a_.EscribeEstadoGraf(Estado); });
            if (cambiado || Forzar) Cancelar = false;
        }
    }

    // Runs whether or not the dialog was accepted; an edit leaves the memory unchanged.
    if (dGE.Tipo() == 303 && !Edicion) {
        if (muc)
            TomaValoresMUC(dGE, Herencia);
        else
            Paso([&] { TomaValoresClasicos(ValAnt, dGE); });
    }
    a_.EBarMensajeDefecto();
    a_.Rinde();
    a_.Rinde();
    Paso([&] { a_.ActualizarModos(); });
    a_.Rinde();
    a_.Rinde();
}

// Stores what the next centroid of this style will propose. A free style is remembered only from
// kind 1540. An invalid or unreadable style keeps the current one and only refreshes the buttons.
void DespachoAtributos::TomaValoresMUC(const cldGElto& e, bool herencia) {
    ValAnt.RefCat = e.RefCat();
    const std::int16_t s = EstiloDe(e);
    if (s == 22) {
        ValAnt.RefCatUrbana = ValAnt.RefCat;
        ValAnt.Parcela = e.Parcela();
        ValAnt.Manzana = e.Manzana();
        ValAnt.Plano = e.Plano();
    } else if (s == 33) {
        ValAnt.RefCatRustica = ValAnt.RefCat;
        ValAnt.Parcela = e.Parcela();
        ValAnt.Poligono = e.Poligono();
    } else if ((s == 44 || s == 55 || s == 66) && e.Centroide() == 1540) {
        EstiloMUCLibre = s;
    }
    if (!EsEstiloMUCValido(s)) {
        ActualizarBotonesEstiloMUC();
        return;
    }
    if ((e.Centroide() == 1540 || herencia) && s != EstiloMUC) CambiarEstiloMUC(s);
    if (s != EstiloMUC)
        CambiarEstiloMUC(s);
    else
        ActualizarBotonesEstiloMUC();
}

void DespachoAtributos::DesactivarBotonesEstiloMUC() { a_.BotonesEstilo(false, ""); }

// The buttons are enabled only outside visual mode, when the current code is a MUC centroid. Any
// EstiloMUC other than 22 or 33 presses the free button.
void DespachoAtributos::ActualizarBotonesEstiloMUC() {
    DesactivarBotonesEstiloMUC();
    if (a_.ModoVisual() || Estado.TipoActual != 303 || !EsClaseMUC(Estado.CentroideActual)) return;
    a_.BotonesEstilo(true, EstiloMUC == 22 ? "D2UR" : EstiloMUC == 33 ? "D2RU" : "D2LB");
}

// Errors are shown here instead of being passed on, and the buttons are refreshed even after one.
void DespachoAtributos::CambiarEstiloMUC(std::int16_t nEstilo) {
    try {
        CambiarEstiloMUCSinError(nEstilo);
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbOKOnly + vbCritical, a_.TituloVentana());
    } catch (const std::exception& e) {
        avisos().Mensaje(e.what(), vbOKOnly + vbCritical, a_.TituloVentana());
    }
    ActualizarBotonesEstiloMUC();
}

// The reference is tried on a scratch element of kind 1540, so no document element is touched.
void DespachoAtributos::CambiarEstiloMUCSinError(std::int16_t nEstilo) {
    if (!EsEstiloMUCValido(nEstilo)) {
        avisos().Mensaje("Error: Se intenta asignar un Estilo no MUC.", vbOKOnly + vbExclamation, TituloEstilo);
        return;
    }
    if (nEstilo == EstiloMUC) return;
    cldGElto prueba;
    prueba.Borra();
    prueba.Codigo("Int");
    prueba.DescCodigo = "Int";
    prueba.Escala = 1000;
    prueba.Tipo(303);
    prueba.Centroide(1540);
    prueba.Alto(20);
    prueba.Ancho(16);
    prueba.Rotulo("Int");
    // The reference fits the style when the element takes it and keeps the
    // style (an urban reference turns a rural element urban, and so on). A
    // reference the element refuses outright (wrong length, bad characters)
    // does not fit either: it is replaced like one of the other style.
    auto prueba_ref = [&] {
        prueba.Estilo(nEstilo);
        const bool tomada = Paso([&] { prueba.RefCat(ValAnt.RefCat); });
        return tomada && prueba.Estilo() == nEstilo;
    };
    // If the last reference does not fit, the style's own remembered reference is tried next.
    if (!prueba_ref()) {
        ValAnt.RefCat = nEstilo == 22 ? ValAnt.RefCatUrbana : nEstilo == 33 ? ValAnt.RefCatRustica : RefCatLibre;
        if (!prueba_ref()) {
            avisos().Mensaje("Error: ValAnt.RefCat no válido para nEstilo.", vbOKOnly + vbExclamation, TituloEstilo);
            // When that is refused too, the style the scratch element ended with is used instead
            // of the one requested.
            nEstilo = prueba.Estilo();
        }
    }
    // Any style other than 22 or 33 ends as EstiloMUCLibre. AplicaEstiloElegido stores the free
    // style first, so a button choice of 55 does become current.
    EstiloMUC = (nEstilo == 22 || nEstilo == 33) ? nEstilo : EstiloMUCLibre;
}

bool DespachoAtributos::AplicaEstiloElegido(std::int16_t nEstilo) {
    Paso([&] { a_.LeeEstadoGraf(Estado); });
    if (nEstilo == 44 || nEstilo == 55 || nEstilo == 66) EstiloMUCLibre = nEstilo;
    CambiarEstiloMUC(nEstilo);
    return Estado.TipoActual == 303 && EsClaseMUC(Estado.CentroideActual);
}
