// Attributes and codes: the attribute dialog on the defaults of new elements
// and on the elements in edition, the inheritance of a picked element's code,
// attributes and elevation, the code change of the edition, and the
// replacement of an element by its changed copy that these edits share.
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/GeometriaDibujo.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"

namespace {

// The dialog titles, also used by the selection messages.
const char* const TituloAtributos = "Modificar atributos";
const char* const TituloCodigo = "Cambio de Código";

// Types whose size is their width, and types whose size is their height
// (the width follows from it).
bool TamañoPorAncho(std::int16_t t) { return t == 101 || t == 102 || t == 111; }
// For these types the width is derived from the height through AnchoDeAlto.
bool TamañoPorAlto(std::int16_t t) { return t == 301 || t == 302 || t == 303 || t == 311; }
// The three line types whose default continuous mode comes from the code record.
bool EsLineaCodigo(std::int16_t t) { return t == 201 || t == 202 || t == 203; }
// Types 201 and 203 are the only pair that may swap with each other on a code change.
bool Linea2D3D(std::int16_t t) { return t == 201 || t == 203; }
// Types without an elevation of their own.
bool SinCota(std::int16_t t) { return t == 111 || t == 201 || t == 311 || t == 401; }

// The width of a text-like element of that height (tenths of a millimetre).
std::int16_t AnchoDeAlto(std::int16_t tipo, double alto) {
    // The factor is 0.8889 for type 302 and 0.8 for the others; for example, type 301 with height
    // 25 gives 20, and type 302 with height 18 gives 16.0002, which rounds to 16.
    return static_cast<std::int16_t>(GeometriaDibujo::RedondeoPar(alto * (tipo == 302 ? 0.8889 : 0.8)));
}

// Whether a code of type 203 carries a linear entity (flag bit 4 clear).
bool ConElin(const RegCodigo& r) { return r.Tipo == 203 && (r.Banderas & 4) == 0; }

// Whether an element of that type and centroid kind may take a code of
// record r: only 2D and 3D lines change type, and centroids keep their kind.
// A refusal is told in a message.
bool CambioPermitido(std::int16_t tipo, std::int16_t centroide, const RegCodigo& r) {
    // Either the type is the same, or both types are 201 or 203; a change from 201 to 203 passes,
    // but one from 202 to 201 is refused.
    if (r.Tipo != tipo && !(Linea2D3D(r.Tipo) && Linea2D3D(tipo))) {
        avisos().Mensaje("Cambio de tipo de código no permitido.\n(Anterior: " + defGraf::NombreTipoCodigo(tipo) +
                             "  Nuevo: " + defGraf::NombreTipoCodigo(r.Tipo) + ")",
                         vbInformation, TituloCodigo);
        return false;
    }
    // When either side is a 303, the new code's style must equal the element's centroid kind.
    if ((tipo == 303 || r.Tipo == 303) && centroide != r.Estilo) {
        avisos().Mensaje("Cambio de tipo de centroide no permitido.\n(Anterior: " + defDat::NombreEstilo(centroide) +
                             "  Nuevo: " + defDat::NombreEstilo(r.Estilo) + ")",
                         vbInformation, TituloCodigo);
        return false;
    }
    return true;
}

// The attribute dialog on the template of new elements (or the inheritance's
// dialog on it); without a loaded code, the warning instead.
void AtributosNuevos(MotorZorvi& w, bool codigoCargado, bool herencia) {
    // Visualisation mode returns silently, without a beep.
    if (w.ModoVisualizar) return;
    if (!codigoCargado) {
        w.AvisoSinCodigo();
        return;
    }
    bool cancelar = false;
    w.ProcesaEventos();
    // The edition ends before the dialog opens, because the dialog works on the drawing template
    // EltoDibujo rather than on an element in edition.
    w.QuitarEdicion();
    w.ProcesaEventos();
    if (herencia) w.Oyente().AtributosHerencia(w.EltoDibujo, false, false, cancelar, false);
    else w.Oyente().Atributos(w.EltoDibujo, false, false, cancelar, false);
    w.ProcesaEventos();
    // The window state is refreshed after the dialog, which may have changed the template.
    w.ActualizaEstado();
    w.ProcesaEventos();
}

}  // namespace

// ---- The replacement of the current element ----

EdicionZorvi::Reemplazo EdicionZorvi::ReemplazaActual(cldGElto& nuevo, bool puntoDeshacer, std::int32_t& numero,
                                                      std::string& descripcion) {
    // Replaces the element the document currently points at; the caller must have moved to it with
    // IrAElto first.
    return ReemplazaEltoActual(*w.Dat, nuevo, puntoDeshacer, numero, descripcion);
}

// ---- The dialog on the defaults of new elements ----

void EdicionZorvi::EXCambiarAtributos() { AtributosNuevos(w, CodigoCargado, false); }

void EdicionZorvi::PideAtributosHerencia() { AtributosNuevos(w, CodigoCargado, true); }

// ---- The dialog on the element in edition ----

void EdicionZorvi::EXModificarAtributos() {
    // NoDibujar is saved so that it can be restored after the dialog and in the error path.
    const bool noDibujar = w.NoDibujar;
    try {
        const std::int32_t id = w.Dat->PrimerSeleccionado();
        if (id < 0 || w.ModoVisualizar) {
            w.Pitido();
            return;
        }
        // Two or more elements in edition go to the selection path, which changes them all at
        // once.
        if (w.Dat->NumeroSeleccionados() > 1) return ModificarAtributosSeleccion();
        w.QuitarEdicion();
        w.ProcesaEventos(), w.ProcesaEventos();
        if (!w.Dat->IrAElto(id)) {
            w.Pitido();
            w.Refresh();
            return;
        }
        // The dialog edits a copy; the document changes only through the replacement further down.
        w.EltoEdicion.CopiaDesde(w.Dat->LeeElto());
        bool cancelar = false;
        w.NoDibujar = true;
        // The label is set before and again after the dialog, so that it shows the edited
        // attributes.
        w.Controles().FijaEtiqueta(" ED.  " + w.EltoEdicion.InfoCorta());
        w.Oyente().Atributos(w.EltoEdicion, false, true, cancelar, false);
        w.Controles().FijaEtiqueta(" ED.  " + w.EltoEdicion.InfoCorta());
        w.ProcesaEventos(), w.ProcesaEventos();
        w.NoDibujar = noDibujar;
        // The dialog may have moved the document: the old element is found again.
        if (!w.Dat->IrAElto(id)) {
            w.Pitido();
            w.Refresh();
            return;
        }
        // After a cancel nothing is replaced, but the element is still selected again and shown.
        if (!cancelar) {
            std::int32_t numero = 0;
            std::string descripcion;
            // The replacement sets its own undo point, so one undo restores the old element.
            if (ReemplazaActual(w.EltoEdicion, true, numero, descripcion) != Reemplazo::Hecho) {
                w.MuestraError(numero, descripcion);
                w.Refresh();
                return;
            }
        }
        w.Dat->SeleccionaElto();
        LeeElementoEdicion(false);
        Inactivo();
    } catch (const ErrorSistema& e) {
        w.NoDibujar = noDibujar;
        w.MuestraError(e.Numero(), e.Descripcion());
        w.Refresh();
    }
}

// ---- Inheritance of code and attributes ----

void EdicionZorvi::EXAtributosHerencia(bool EsPunto, double X, double Y) {
    if (!EsPunto) {
        // With no point yet, the command only starts operation 17 and waits for a pick.
        w.PonerOperacion(2, 17, 99, "PunteroB");
        return;
    }
    // The point is accepted only while operation 17 is in phase 2.
    if (w.Fase != 2 || w.Operacion != 17 || w.ModoVisualizar) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    clDat& d = *w.Dat;
    Paso([&] { w.PonerGoma(0); });
    Paso([&] { w.QuitarEdicion(); });
    // SeleccionaElemento fills EltoEdicion from the document, or, if it misses there, selects in
    // the active reference file, whose element is then read directly.
    Paso([&] { SeleccionaElemento(X, Y, false); });
    bool tomado = false;
    Paso([&] {
        if (d.HaySeleccion()) {
            w.EltoDibujo.CopiaDesde(w.EltoEdicion);
            tomado = true;
        } else if (w.Estado.AGRefActivo && w.DocRef && w.DocRef->Inicializado() && w.DocRef->HaySeleccion()) {
            w.EltoDibujo.CopiaDesde(w.DocRef->LeeElto());
            tomado = true;
        }
    });
    if (!tomado) {
        // The selection has already beeped when it found nothing.
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    cldGElto& e = w.EltoDibujo;
    Paso([&] { w.QuitarEdicion(); });
    Paso([&] { w.QuitarEdicion(); });
    w.ProcesaEventos(), w.ProcesaEventos();
    const std::string codigo = e.Codigo();
    w.Oyente().SituarCodigo(codigo);

    // The code must exist here, be drawable and fit the element.
    bool valido = false;
    Paso([&] {
        // The code must exist in this document, be of a drawable type and be visible; on success
        // its record and index become the current code.
        valido = d.BuscaCodigo(codigo) && defGraf::EsTipoCodigo(d.TipoCodigo()) && d.CodigoVisible();
        if (!valido) return;
        DatosCodigoActual = d.DatosCodigo();
        w.Estado.IndiceCodigo = d.IndiceCodigoActual();
        CodigoCargado = true;
    });
    const RegCodigo& r = DatosCodigoActual;
    const std::int16_t tipo = e.Tipo();
    const bool centroide = tipo == 303 || tipo == 102;
    // Unlike a code change, inheritance needs the exact type, so a 201 will not take a 203 code;
    // centroids must also match in style.
    if (valido) valido = tipo == r.Tipo && (!centroide || e.Centroide() == r.Estilo);
    if (!valido) {
        w.Pitido();
        // The code was loaded during the search, so it is unloaded again when it does not fit.
        CodigoCargado = false;
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    EstadoVentana& s = w.Estado;
    s.TipoActual = tipo;
    // -32767 marks the absence of a centroid kind for other types.
    s.CentroideActual = centroide ? r.Estilo : -32767;
    // The continuous, ortho and graphic modes are reset each time; only line types then set
    // continuous mode from the code's Modo.
    s.ModoContinuo = false;
    s.ModoOrto = false;
    s.ModoGrafico = 0;
    if (TamañoPorAncho(tipo)) {
        s.AnchoTexto = e.Ancho();
    } else if (EsLineaCodigo(tipo)) {
        s.ModoContinuo = r.Modo != 0;
    } else if (TamañoPorAlto(tipo)) {
        s.AltoTexto = e.Alto();
        s.AnchoTexto = AnchoDeAlto(tipo, e.Alto());
        // The picked element's width is also set to the derived width before any later use.
        Paso([&] { e.Ancho(s.AnchoTexto); });
        // Dimensions (311) also pass on their decimals from the code's Modo, the absolute value of
        // their distance and their offset.
        if (tipo == 311) {
            s.DecimalesAcotacion = r.Modo;
            s.DistanciaAcotacion = std::fabs(e.AcotDist);
            s.DesplazamientoAcotacion = e.AcotDesp();
        }
    }
    // Types without an elevation leave the current Cota unchanged.
    if (!SinCota(tipo)) s.Cota = e.Z0;
    w.ProcesaEventos(), w.ProcesaEventos();
    PideAtributosHerencia();
    w.ProcesaEventos(), w.ProcesaEventos();
    Inactivo();
    w.Refresh();
    // For dimensions, the next placement starts in the mode that PonerModoProximo(true) sets.
    if (tipo == 311) w.Oyente().PonerModoProximo(true);
}

void EdicionZorvi::EXAtributosZHerencia(bool EsPunto, double X, double Y) {
    if (!EsPunto) {
        // When the current type has no elevation, the command only beeps.
        if (SinCota(w.Estado.TipoActual)) w.Pitido();
        else w.PonerOperacion(2, 18, 99, "PunteroB");
        return;
    }
    if (w.Fase != 2 || w.Operacion != 18 || w.ModoVisualizar) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    Paso([&] { w.PonerGoma(0); });
    Paso([&] { w.QuitarEdicion(); });
    Paso([&] { SeleccionaElemento(X, Y, false); });
    bool tomado = false;
    Paso([&] {
        tomado = w.Dat->HaySeleccion() ||
                 (w.Estado.AGRefActivo && w.DocRef && w.DocRef->Inicializado() && w.DocRef->HaySeleccion());
    });
    if (!tomado) {
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    // The picked element stays highlighted for a moment.
    defGeneral::Espera(0.5f);
    // ZEdicion is the elevation of the vertex nearest the pick, as set by MuestraElementoEdicion;
    // a picked type without elevation beeps instead.
    if (SinCota(w.EltoEdicion.Tipo())) w.Pitido();
    else w.Estado.Cota = w.ZEdicion;
    w.QuitarEdicion();
    w.Refresh();
}

// ---- Code change of the element in edition ----

void EdicionZorvi::EXModificarCodigo() {
    const bool noDibujar = w.NoDibujar;
    clDat& d = *w.Dat;
    std::int32_t id = -1;
    // The first Id is read inside Paso, and a negative value means no edition.
    Paso([&] { id = d.PrimerSeleccionado(); });
    if (id < 0 || w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    if (d.NumeroSeleccionados() >= 2) return ModificarCodigoSeleccion();
    Paso([&] { w.QuitarEdicion(); });
    w.ProcesaEventos(), w.ProcesaEventos();
    if (!d.IrAElto(id)) {
        w.Pitido();
        w.Refresh();
        return;
    }
    Paso([&] { w.EltoEdicion.CopiaDesde(d.LeeElto()); });
    // Back in edition: the element (old or new) shown again, the window idle.
    auto enEdicion = [&](std::int32_t cual) {
        w.NoDibujar = noDibujar;
        Paso([&] {
            if (d.IrAElto(cual)) d.SeleccionaElto();
        });
        LeeElementoEdicion(false);
        Inactivo();
    };
    w.NoDibujar = true;
    w.Controles().FijaEtiqueta(" ED.  " + w.EltoEdicion.InfoCorta());
    const std::string anterior = w.EltoEdicion.Codigo();
    std::string codigo = anterior;
    w.ProcesaEventos(), w.ProcesaEventos();
    w.Oyente().CambiarEdCodigo(codigo);
    w.ProcesaEventos(), w.ProcesaEventos();
    // An unchanged code beeps and leaves the old element in edition.
    if (codigo == anterior) {
        w.Pitido();
        return enEdicion(id);
    }
    bool existe = false;
    Paso([&] { existe = d.BuscaCodigo(codigo); });
    // An unknown code beeps, and the edition stays ended, since it was closed above.
    if (!existe) {
        w.Pitido();
        w.NoDibujar = noDibujar;
        w.Refresh();
        return;
    }
    RegCodigo r;
    Paso([&] { r = d.DatosCodigo(); });
    const std::int16_t tipo = w.EltoEdicion.Tipo();
    const std::int16_t centroide = w.EltoEdicion.Centroide();
    if (!CambioPermitido(tipo, centroide, r)) return enEdicion(id);
    w.ProcesaEventos(), w.ProcesaEventos();
    // The code's own name: the chooser's text may differ from it in letter case.
    const std::string nombre = defGeneral::QuitaBlancos(r.Nombre);
    // CambiarCodigo receives the trimmed name and description and the linear-entity flag; a
    // refusal leaves the old element in edition.
    if (!w.EltoEdicion.CambiarCodigo(nombre, r.Tipo, r.Estilo, defGeneral::QuitaBlancos(r.Descripcion), ConElin(r))) {
        w.Pitido();
        return enEdicion(id);
    }
    w.NoDibujar = true;
    w.Controles().FijaEtiqueta(" ED.  " + w.EltoEdicion.InfoCorta());
    w.ProcesaEventos(), w.ProcesaEventos();
    bool cancelar = false;
    // The attribute dialog follows the code change, and cancelling it discards the new code.
    w.Oyente().Atributos(w.EltoEdicion, false, true, cancelar, true);
    w.ProcesaEventos(), w.ProcesaEventos();
    if (cancelar) return enEdicion(id);
    w.Controles().FijaEtiqueta(" ED.  " + w.EltoEdicion.InfoCorta());
    w.ProcesaEventos(), w.ProcesaEventos();
    w.NoDibujar = noDibujar;
    std::int32_t numero = 0;
    std::string descripcion;
    bool hallado = false;
    // The old element is found again by its Id, because the dialogs may have moved the document.
    Paso([&] { hallado = d.IrAElto(id); });
    if (!hallado || ReemplazaActual(w.EltoEdicion, true, numero, descripcion) != Reemplazo::Hecho) {
        w.Pitido();
        w.Refresh();
        return;
    }
    // The element shown is the one carrying the Id that EltoEdicion holds after the replacement.
    enEdicion(w.EltoEdicion.Id());
}

// ---- Changes of a selection ----

bool EdicionZorvi::InicioSeleccion(bool codigo, std::vector<std::int32_t>& lista, std::int32_t& mostrado) {
    clDat& d = *w.Dat;
    // Each refusal beeps, ends the edition and repaints; the type messages below return without
    // ending the edition.
    auto termina = [&] {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return false;
    };
    if (!d.HaySeleccion() || w.ModoVisualizar) return termina();
    // The first selected element is the model whose type every other element must share.
    mostrado = d.PrimerSeleccionado();
    if (mostrado < 0 || !d.IrAElto(mostrado)) return termina();
    w.EltoEdicion.CopiaDesde(d.LeeElto());
    const std::int16_t tipo = w.EltoEdicion.Tipo();
    const std::int16_t centroide = w.EltoEdicion.Centroide();
    const std::string cambio = codigo ? "El cambio de código" : "El cambio de atributos";
    const std::string titulo = codigo ? TituloCodigo : TituloAtributos;
    lista.clear();
    // The capacity is the selection count plus a margin of 64, with a negative count treated as 0.
    lista.reserve(static_cast<std::size_t>(std::max(d.NumeroSeleccionados(), 0)) + 64);
    for (bool hay = d.PrimerMarcado(); hay; hay = d.SiguienteMarcado()) {
        lista.push_back(d.IdElto());
        std::int16_t suCentroide = -1;
        const std::int16_t suTipo = d.TipoElto(suCentroide);
        // For a code change, 2D and 3D lines may be mixed; for attributes, the types must match
        // exactly.
        const bool mismo = suTipo == tipo || (codigo && Linea2D3D(suTipo) && Linea2D3D(tipo));
        if (!mismo) {
            avisos().Mensaje("Se han detectado elementos gráficos en edición con tipos diferentes.\n" + cambio +
                                 " sólo es posible si todos son del mismo tipo." +
                                 (codigo ? "\n(Excepto cambio entre líneas 2D y 3D, si permitido)." : ""),
                             vbExclamation, titulo);
            return false;
        }
        // Only 303 centroids are compared by kind; 102 elements are checked by type alone.
        if (suTipo == 303 && suCentroide != centroide) {
            avisos().Mensaje("Se han detectado elementos gráficos en edición con\ntipos de centroides diferentes.\n" +
                                 cambio + " sólo es posible si todos son del mismo tipo.",
                             vbExclamation, titulo);
            return false;
        }
    }
    if (lista.empty()) return termina();
    w.QuitarEdicion();
    w.ProcesaEventos(), w.ProcesaEventos();
    // NoDibujar is left true, and each caller must restore it on every path.
    w.NoDibujar = true;
    w.Controles().FijaEtiqueta(" ED.  " + w.EltoEdicion.InfoCorta());
    return true;
}

void EdicionZorvi::FinSeleccion(const std::vector<std::int32_t>& lista, std::int32_t mostrado, bool reponer) {
    clDat& d = *w.Dat;
    // With reponer, every listed element that still exists goes back in edition; FinSeleccion is
    // used this way after a cancel, when nothing was replaced.
    if (reponer)
        for (const std::int32_t id : lista)
            Paso([&] {
                if (d.IrAElto(id)) d.SeleccionaElto();
            });
    bool hallado = false;
    // The Id must be positive and still present; otherwise the selection is cleared with a beep.
    Paso([&] { hallado = mostrado > 0 && d.IrAElto(mostrado); });
    if (!hallado) {
        w.Pitido();
        Paso([&] { d.QuitaSeleccion(); });
        w.Refresh();
        return;
    }
    d.SeleccionaElto();
    LeeElementoEdicion(false);
    Inactivo();
}

namespace {

// The size asked for a selection: the current one shown, a whole number from
// 1 to 9999 (halves to even); false when the answer is empty or cancelled.
bool PideTamaño(std::int16_t actual, std::int32_t& nuevo) {
    // The default answer is the current size with a leading space.
    const std::string escrito = " " + std::to_string(actual);
    while (true) {
        std::string respuesta;
        if (!avisos().Entrada("Tamaño actual: " + escrito + " décimas de mm. papel.\n"
                              "Introduzca el nuevo valor para el tamaño.",
                              "Tamaño", escrito, respuesta))
            return false;
        // An empty answer is treated like a cancel.
        if (defGeneral::QuitaBlancos(respuesta).empty()) return false;
        double v = 0;
        try {
            v = defGeneral::ValNum(respuesta);
        } catch (const ErrorSistema&) {
            v = 0;  // too large to hold
        }
        // Out-of-range values repeat the question; for example, 12.5 becomes 12, while 0.5 or
        // 10000 is refused.
        if (v >= 1 && v <= 9999) {
            nuevo = static_cast<std::int32_t>(GeometriaDibujo::RedondeoPar(v));
            return true;
        }
        avisos().Mensaje("Valor no válido. Repita con valores 1 a 9999.", vbOKOnly, "");
    }
}

// The points and insertion point of 'desde' given to 'a'.
void TomaGeometria(cldGElto& a, cldGElto& desde) {
    // The points are cleared first, so only the source's vertices remain; all other attributes of
    // 'a' are kept.
    a.BorraPuntos();
    double x = 0, y = 0, z = 0;
    if (desde.PrimerPunto())
        while (desde.LeePunto(x, y, z)) a.AñadePunto(x, y, z);
    a.X0 = desde.X0;
    a.Y0 = desde.Y0;
    a.Z0 = desde.Z0;
}

}  // namespace

void EdicionZorvi::ModificarAtributosSeleccion() {
    const bool noDibujar = w.NoDibujar;
    clDat& d = *w.Dat;
    std::vector<std::int32_t> lista;
    std::int32_t mostrado = -1;
    try {
        if (!InicioSeleccion(false, lista, mostrado)) return;
        cldGElto& m = w.EltoEdicion;
        const std::int16_t tipo = m.Tipo();
        // Sized types ask only for one number; every other type gets the attribute dialog.
        const bool porTamaño = TamañoPorAncho(tipo) || TamañoPorAlto(tipo);
        bool cancelar = false;
        std::int16_t alto = 0, ancho = 0;
        if (porTamaño) {
            std::int32_t tamaño = 0;
            // The question shows the width for width-sized types and the height for the others.
            cancelar = !PideTamaño(TamañoPorAncho(tipo) ? m.Ancho() : m.Alto(), tamaño);
            if (!cancelar) {
                if (TamañoPorAncho(tipo)) {
                    m.Ancho(tamaño);
                } else {
                    m.Alto(tamaño);
                    m.Ancho(AnchoDeAlto(tipo, tamaño));
                }
                alto = m.Alto();
                ancho = m.Ancho();
            }
        } else {
            w.Oyente().Atributos(m, false, true, cancelar, true);
        }
        w.Controles().FijaEtiqueta(" ED.  " + m.InfoCorta());
        w.ProcesaEventos(), w.ProcesaEventos();
        w.NoDibujar = noDibujar;
        if (cancelar) return FinSeleccion(lista, mostrado, true);

        // One undo point covers every replacement, each of which is made without its own.
        d.PuntoDeshacer();
        cldGElto otro;
        for (const std::int32_t id : lista) {
            if (!d.IrAElto(id)) continue;
            otro.CopiaDesde(d.LeeElto());
            // Sized types copy each element whole and overwrite only its height and width, so
            // everything else stays as it was.
            if (porTamaño) {
                m.CopiaDesde(otro);
                m.Alto(alto);
                m.Ancho(ancho);
            } else {
                // The other types keep the dialog's attributes in the model and take each
                // element's geometry, so every element ends up with the same attributes.
                TomaGeometria(m, otro);
            }
            std::int32_t numero = 0;
            std::string descripcion;
            // A failure throws; the elements replaced before it stay changed, and the catch below
            // shows the error.
            if (ReemplazaActual(m, false, numero, descripcion) != Reemplazo::Hecho)
                throw ErrorSistema(numero, descripcion);
            d.SeleccionaElto();
            // The shown element's new Id is tracked so that FinSeleccion can find it.
            if (id == mostrado) mostrado = m.Id();
        }
        // No reponer here, because each replaced element was already selected in the loop.
        FinSeleccion(lista, mostrado, false);
    } catch (const ErrorSistema& e) {
        w.MuestraError(e.Numero(), e.Descripcion());
        w.NoDibujar = noDibujar;
        w.Refresh();
    }
}

void EdicionZorvi::ModificarCodigoSeleccion() {
    const bool noDibujar = w.NoDibujar;
    clDat& d = *w.Dat;
    std::vector<std::int32_t> lista;
    std::int32_t mostrado = -1;
    bool sigue = false;
    Paso([&] { sigue = InicioSeleccion(true, lista, mostrado); });
    // InicioSeleccion may have set NoDibujar before refusing, so it is restored here.
    if (!sigue) {
        w.NoDibujar = noDibujar;
        return;
    }
    cldGElto& m = w.EltoEdicion;
    auto deja = [&] {
        w.NoDibujar = noDibujar;
        w.Refresh();
    };
    // The chooser starts from the shown element's code; unlike the single change, keeping the same
    // code is not refused.
    std::string codigo = m.Codigo();
    w.ProcesaEventos(), w.ProcesaEventos();
    w.Oyente().CambiarEdCodigo(codigo);
    w.ProcesaEventos(), w.ProcesaEventos();
    bool existe = false;
    Paso([&] { existe = d.BuscaCodigo(codigo); });
    if (!existe) {
        w.Pitido();
        return deja();
    }
    RegCodigo r;
    Paso([&] { r = d.DatosCodigo(); });
    const std::int16_t tipo = m.Tipo();
    const std::int16_t centroide = m.Centroide();
    if (!CambioPermitido(tipo, centroide, r)) return deja();
    const std::string descripcion = defGeneral::QuitaBlancos(r.Descripcion);
    // Changing the model's code first tests whether this code is accepted at all.
    if (!m.CambiarCodigo(defGeneral::QuitaBlancos(r.Nombre), r.Tipo, r.Estilo, descripcion, ConElin(r))) {
        w.Pitido();
        return deja();
    }
    bool cancelar = false;
    // Only line codes open the attribute dialog, and its attributes then go to every line.
    const bool lineas = EsLineaCodigo(r.Tipo);
    if (lineas) {
        w.Oyente().Atributos(m, false, true, cancelar, true);
        w.Controles().FijaEtiqueta(" ED.  " + m.InfoCorta());
    }
    w.NoDibujar = noDibujar;
    if (cancelar) return FinSeleccion(lista, mostrado, true);

    Paso([&] { d.PuntoDeshacer(); });
    cldGElto otro;
    const std::string nuevo = m.Codigo();
    for (const std::int32_t id : lista) {
        bool hallado = false;
        Paso([&] { hallado = d.IrAElto(id); });
        if (!hallado) continue;
        Paso([&] { otro.CopiaDesde(d.LeeElto()); });
        // Lines take the model, with its new code and dialog attributes, around their own
        // geometry.
        if (lineas) {
            Paso([&] {
                TomaGeometria(m, otro);
                otro.CopiaDesde(m);
            });
        } else if (!otro.CambiarCodigo(nuevo, r.Tipo, r.Estilo, descripcion, ConElin(r))) {
            w.Pitido();
            continue;
        }
        std::int32_t numero = 0;
        std::string texto;
        const Reemplazo hecho = ReemplazaActual(otro, false, numero, texto);
        if (hecho == Reemplazo::Revertido) {
            // The step was undone whole: nothing of this command is left.
            w.Pitido();
            break;
        }
        // A refused replacement leaves that element unchanged, and the loop continues with the
        // next one.
        if (hecho == Reemplazo::Rehusado) {
            w.Pitido();
            continue;
        }
        Paso([&] { d.SeleccionaElto(); });
        if (id == mostrado) mostrado = otro.Id();
    }
    // The elements that were not replaced are not put back in edition.
    FinSeleccion(lista, mostrado, false);
}
