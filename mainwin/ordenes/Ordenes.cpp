/*
 * Shared helpers for the command handlers. EvaluaPuerta turns a command's condition bits into a
 * verdict. OrdenGrafica, RefrescaEstado and DevuelveEstado act only when the frame has a graphic
 * window, and they move the drawing state between that window and the session's copy.
 * PreguntaNumerica reads that state, asks for one value and writes the state back. PulsaEntrada
 * runs a registered entry and reports any error it raises. EscalaReferenciaEnEstado derives the
 * drawing tolerances from the document's scale.
 */
#include "mainwin/ordenes/Ordenes.h"

#include <numbers>

#include "core/base/ErrorSistema.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"

// The conditions are checked in order, and the first one that fails gives a beep. The read-only
// refusal is considered only after every beep check has passed, and G7 is checked last. For
// example, G0|G7 with a document open but no graphic window gives Cerrada.
VeredictoPuerta EvaluaPuerta(const SesionPrincipal& s, unsigned condiciones,
                             const std::function<bool()>& codigosEditables, bool hayGrafica) {
    using M = MarcoPrincipal;
    const clDat* d = s.Dat.get();
    bool bien = true;
    if ((condiciones & M::G0) && !d) bien = false;
    if (bien && (condiciones & M::G1) && !(d && d->Inicializado())) bien = false;
    if (bien && (condiciones & M::G2) && s.ModoVisualizacion) bien = false;
    if (bien && (condiciones & M::G3) && !s.Dat->HaySeleccion()) bien = false;
    if (bien && (condiciones & M::SinG3) && s.Dat->HaySeleccion()) bien = false;
    // G3M passes when the document has either a selection or marks.
    if (bien && (condiciones & M::G3M) && !s.Dat->HaySeleccion() && !s.Dat->HayMarcas()) bien = false;
    if (bien && (condiciones & M::G4) && !codigosEditables()) bien = false;
    if (!bien) return VeredictoPuerta::Pitido;
    if ((condiciones & M::G6) && s.ModoSoloConsulta) return VeredictoPuerta::SoloConsulta;
    return !(condiciones & M::G7) || hayGrafica ? VeredictoPuerta::Abierta : VeredictoPuerta::Cerrada;
}

void OrdenGrafica(SesionPrincipal& s, MarcoPrincipal& m, int cancela, void (*llamada)(MotorZorvi&)) {
    // With cancela 0 no cancel runs.
    if (cancela == 2 || (cancela == 1 && !s.Dat->HaySeleccion())) {
        m.mnuInfoAnular_Click();
        m.mnuInfoAnular_Click();
    }
    // The call runs inside Paso, so an error from the engine is reported and not thrown to the
    // caller.
    if (MotorZorvi* g = m.Grafica()) Paso([&] { llamada(*g); });
}

void RefrescaEstado(SesionPrincipal& s, MarcoPrincipal& m) {
    if (MotorZorvi* g = m.Grafica()) s.Estado = g->valEstado();
}

void DevuelveEstado(SesionPrincipal& s, MarcoPrincipal& m) {
    if (MotorZorvi* g = m.Grafica()) g->valEstado(s.Estado);
}

void Marca(MarcoPrincipal& m, const char* entrada, int barra, const char* clave, bool marcada) {
    if (entrada) m.MarcaEntrada(entrada, marcada);
    if (clave) m.MarcaBoton(barra, clave, marcada);
}

void PreguntaNumerica(SesionPrincipal& s, MarcoPrincipal& m, OpcionNumerica o) {
    // The state is refreshed first, so the current value offered comes from the window and not
    // from a stale copy.
    Paso([&] { RefrescaEstado(s, m); });
    const double actual = LeeOpcion(s.Estado, o);
    const PreguntaOpcion p = PreguntaDe(o, actual);
    std::string texto;
    std::optional<std::string> respuesta;
    // A cancelled input box leaves respuesta empty, and RespondeOpcion decides what that means.
    if (avisos().Entrada(p.Texto, p.Titulo, p.Defecto, texto)) respuesta = texto;
    const RespuestaOpcion r = RespondeOpcion(o, actual, respuesta);
    if (r.Resultado == Desenlace::Pitido) {
        avisos().Pitido();
        return;
    }
    // A beep or no change returns before anything is written, so the window state stays untouched.
    if (r.Resultado == Desenlace::SinCambio) return;
    if (!r.Confirmacion.empty()) avisos().Mensaje(r.Confirmacion, vbOKOnly, p.Titulo);
    if (!r.Advertencia.empty()) avisos().Mensaje(r.Advertencia, vbExclamation, p.Titulo);
    EscribeOpcion(s.Estado, o, r.Valor);
    Paso([&] { DevuelveEstado(s, m); });
}

void PulsaEntrada(TablaComandos& t, MarcoPrincipal& m, const std::string& nombre) {
    if (!m.EntradaActiva(nombre)) return;
    try {
        t.Ejecuta(nombre);
    } catch (const ErrorSistema& e) {
        // System errors are shown with the window's title; any other exception is reported as
        // unexpected, naming the entry.
        avisos().Mensaje(TextoErrorVentana(e), vbExclamation, m.Titulo());
    } catch (...) {
        AvisaErrorInesperado(m.Titulo(), nombre);
    }
}

void EscalaReferenciaEnEstado(EstadoVentana& e, const clDat* dat) {
    // With a scale of 1000, VectorMinimo is 0.75, DistanciaAcotacion is 10 and DistanciaProximo is
    // 2.5; AnguloMinimo is one degree in radians.
    const double escala = dat ? dat->EscalaRef() : 1000.0;
    e.VectorMinimo = escala * 0.75 / 1000;
    e.AnguloMinimo = std::numbers::pi / 180.0;
    e.DistanciaAcotacion = escala / 100;
    e.DistanciaProximo = escala / 400;
    e.DistanciaInterseccion = 1.0;
    e.DecimalesInterseccion = 2;
}
