// The command dispatcher: the public command members with their gates, the
// single entry EncolarComando, the phase check and the table from command
// codes to executors. Errors of an executor are not handled here: they reach
// the caller of the public member (or the window's event handler).
#include <cmath>

#include "graphic/MotorZorvi.h"

namespace {
// This is the true value stored in a command's Boton field. The dispatcher treats any nonzero
// Boton as true.
constexpr std::int16_t Verdadero = -1;

// Both helpers round with std::nearbyint under the current rounding mode, which by default rounds
// to even: 2.5 gives 2 and 3.5 gives 4. The integers carried in the double X and Y fields
// therefore come back whole. The value must fit the target type.
std::int16_t Entero(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }
std::int32_t Largo(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// Commands that a repetition never runs again: they do not become the last command.
bool ExcluidoDeMemoria(std::int16_t c) {
    using enum CodigoComando;
    // Any code not listed here, including values with no matching enumerator, returns false and so
    // can become the last command.
    switch (static_cast<CodigoComando>(c)) {
    case ZoomInicial: case CerrarLinea: case BorrarUltimo: case Eliminar: case DesHacer: case ReHacer:
    case Cancela: case Ajuste: case Buscar: case BuscarSiguiente: case Imprimir: case AsignarXY:
    case InfoSiguienteElemento: case ModificarDuplicar: case ModificarParalela: case ModificarAlisar:
    case ModificarCerrar: case ModificarIntersectar: case ModificarVerExtremos: case ModificarUnificar:
        return true;
    default: return false;
    }
}
}  // namespace

// ---- Gates ----

bool MotorZorvi::PuertaV() {
    // In every gate, true lets the command be queued and false refuses it, usually with a beep.
    // PuertaV only requires that Inicio has run.
    if (Iniciada) return true;
    Pitido();
    return false;
}

bool MotorZorvi::PuertaT() {
    // Like PuertaV, but it also refuses while Fase is 1.
    if (Iniciada && Fase != 1) return true;
    Pitido();
    return false;
}

bool MotorZorvi::PuertaE() {
    // Each "Pitido(), false" beeps and then returns false. The order of the tests matters: before
    // Inicio even view-only mode beeps, while view-only mode after Inicio refuses silently.
    if (!Iniciada) return Pitido(), false;
    if (ModoVisualizar) return false;
    if (Fase == 1) return Pitido(), false;
    return true;
}

bool MotorZorvi::PuertaA() {
    // Only a missing Inicio beeps. View-only mode and phase 1 refuse silently.
    if (!Iniciada) return Pitido(), false;
    return !ModoVisualizar && Fase != 1;
}

bool MotorZorvi::PuertaD() {
    // Unlike PuertaE, this gate beeps on every refusal, view-only mode included.
    if (ModoVisualizar || !Iniciada || Fase == 1) return Pitido(), false;
    return true;
}

// Gates of the reference file (R) and of the reference image (I).
bool MotorZorvi::PuertaR(bool imagen) {
    // The imagen flag chooses which flag must be set: IDRefActiva for the reference image,
    // AGRefActivo for the reference file.
    const bool activo = imagen ? Estado.IDRefActiva : Estado.AGRefActivo;
    if (!Iniciada || !activo || Fase == 1) return Pitido(), false;
    // Phase 2 allows only operations 5, 6 and 24, the same set that ValidarComando accepts. Any
    // other operation first refreshes the listener's transform button and then refuses with a
    // beep. For the image the button gets IDRefDesplazada; for the file it gets whether an
    // initialized, active DocRef holds a transformation.
    if (Fase == 2 && Operacion != 5 && Operacion != 6 && Operacion != 24) {
        if (imagen) {
            Oyente().TransfIDRefButton(Estado.IDRefDesplazada);
        } else {
            const bool hay = DocRef && Estado.AGRefActivo && DocRef->Inicializado() && DocRef->HayTransformacion();
            Oyente().TransfButton(hay);
        }
        Pitido();
        return false;
    }
    return true;
}

// ---- Public command members ----

void MotorZorvi::Ajuste() {
    // Allowed only in image mode. Boton Verdadero makes IniciarAjuste receive true, whereas Inicio
    // calls it with false.
    if (!Iniciada || ModoImagen != 1 || Fase == 1) return Pitido();
    EncolarComando(CodigoComando::Ajuste, Verdadero);
}
// The view members need only PuertaV, so they pass the gate even in phase 1 and view-only mode;
// ValidarComando still decides whether they run.
void MotorZorvi::AumentarVista() { if (PuertaV()) EncolarComando(CodigoComando::AumentarVista); }
void MotorZorvi::DisminuirVista() { if (PuertaV()) EncolarComando(CodigoComando::DisminuirVista); }
void MotorZorvi::Encuadre() { if (PuertaV()) EncolarComando(CodigoComando::Encuadre); }
void MotorZorvi::Panoramica() { if (PuertaV()) EncolarComando(CodigoComando::Panoramica); }
void MotorZorvi::TamañoReal() { if (PuertaV()) EncolarComando(CodigoComando::TamañoReal); }
void MotorZorvi::ZoomLimites() { if (PuertaV()) EncolarComando(CodigoComando::ZoomLimites); }
// The factor travels in X, which the dispatcher passes unchanged to EXZoomCentro.
void MotorZorvi::ZoomCentro(double Factor) { if (PuertaV()) EncolarComando(CodigoComando::ZoomCentro, 0, Factor); }
void MotorZorvi::ZoomVentana() { if (PuertaV()) EncolarComando(CodigoComando::ZoomVentana); }
void MotorZorvi::ZoomArrastre() { if (PuertaV()) EncolarComando(CodigoComando::ZoomArrastre); }
void MotorZorvi::ZoomAnterior() { if (PuertaV()) EncolarComando(CodigoComando::ZoomAnterior); }
void MotorZorvi::ZoomSiguiente() { if (PuertaV()) EncolarComando(CodigoComando::ZoomSiguiente); }
void MotorZorvi::Seleccionar(bool Todo) {
    if (PuertaT()) EncolarComando(CodigoComando::Seleccionar, Todo ? Verdadero : 0);
}
void MotorZorvi::Copiar() {
    // Needs a visible selection but has no phase test of its own; ValidarComando applies the phase
    // rules.
    if (!Iniciada || !SeleccionVisible) return Pitido();
    EncolarComando(CodigoComando::Copiar);
}
void MotorZorvi::GuardarSelBM(const std::string& Archivo, std::int16_t Tipo) {
    // Tipo travels as a double in X and the file name in Texto, with Y unused. The dispatcher
    // rounds X back with Entero.
    if (PuertaT()) EncolarComando(CodigoComando::GuardarSelBM, 0, Tipo, CoordenadaIndefinida, Archivo);
}
void MotorZorvi::Imprimir() { if (PuertaT()) EncolarComando(CodigoComando::Imprimir); }
void MotorZorvi::InfoElemento() { if (PuertaT()) EncolarComando(CodigoComando::InfoElemento); }
void MotorZorvi::InfoSiguienteElemento() { if (PuertaT()) EncolarComando(CodigoComando::InfoSiguienteElemento); }
void MotorZorvi::EdVentana() { if (PuertaE()) EncolarComando(CodigoComando::EdVentana); }
void MotorZorvi::EdTodo() { if (PuertaE()) EncolarComando(CodigoComando::EdTodo); }
void MotorZorvi::EdInvertir() { if (PuertaE()) EncolarComando(CodigoComando::EdInvertir); }
void MotorZorvi::Buscar(const std::string& Valor, std::int16_t Lugar) {
    // Lugar is carried in X and Valor in Texto, the same layout as GuardarSelBM.
    if (PuertaT()) EncolarComando(CodigoComando::Buscar, 0, Lugar, CoordenadaIndefinida, Valor);
}
void MotorZorvi::BuscarSiguiente() { if (PuertaT()) EncolarComando(CodigoComando::BuscarSiguiente); }
// Before Inicio the call is dropped without a beep, unlike the gated members.
void MotorZorvi::Cancela() { if (Iniciada) EncolarComando(CodigoComando::Cancela); }
void MotorZorvi::Distancia() { if (PuertaT()) EncolarComando(CodigoComando::Distancia); }
void MotorZorvi::CargaPuntoRef(std::int16_t PuntoRef) {
    // The point number travels in X and comes back through Entero.
    if (PuertaT()) EncolarComando(CodigoComando::CargaPuntoRef, 0, PuntoRef);
}
// CerrarLinea and BorrarUltimo use only the view gate, so view-only mode does not stop them.
void MotorZorvi::CerrarLinea() { if (PuertaV()) EncolarComando(CodigoComando::CerrarLinea); }
void MotorZorvi::BorrarUltimo() { if (PuertaV()) EncolarComando(CodigoComando::BorrarUltimo); }
void MotorZorvi::Area() { if (PuertaT()) EncolarComando(CodigoComando::Area); }
void MotorZorvi::TransfRef() { if (PuertaR(false)) EncolarComando(CodigoComando::TransfRef); }
void MotorZorvi::TransfQuitar() { if (PuertaR(false)) EncolarComando(CodigoComando::TransfQuitar); }
void MotorZorvi::TransfDuplicar() {
    // Unlike PuertaR, this needs only AGRefActivo and has no phase 2 operation test. View-only
    // mode refuses silently.
    if (!Iniciada || !Estado.AGRefActivo) return Pitido();
    if (ModoVisualizar) return;
    if (Fase == 1) return Pitido();
    EncolarComando(CodigoComando::TransfDuplicar);
}
void MotorZorvi::SituarCaratula() {
    if (!Iniciada || !Estado.CaratulaActiva || Fase == 1) return Pitido();
    // Follows the phase rules of PuertaR, but refuses without updating any listener button.
    if (Fase == 2 && Operacion != 5 && Operacion != 6 && Operacion != 24) return Pitido();
    EncolarComando(CodigoComando::SituarCaratula);
}
void MotorZorvi::TransfImagenRef() { if (PuertaR(true)) EncolarComando(CodigoComando::TransfImagenRef); }
void MotorZorvi::TransfImagenQuitar() { if (PuertaR(true)) EncolarComando(CodigoComando::TransfImagenQuitar); }
void MotorZorvi::AsignarXY() { if (PuertaT()) EncolarComando(CodigoComando::AsignarXY); }
void MotorZorvi::CambiarAnGiro(double AnGiro) {
    // The angle travels in X.
    if (PuertaT()) EncolarComando(CodigoComando::CambiarAnGiro, 0, AnGiro);
}
void MotorZorvi::AnchoParalela() { if (PuertaE()) EncolarComando(CodigoComando::AnchoParalela); }
void MotorZorvi::CalcularAngulo() { if (PuertaT()) EncolarComando(CodigoComando::CalcularAngulo); }
void MotorZorvi::CambiarCodigo(const std::string& Codigo) {
    // Only Texto carries data; X and Y are set to CoordenadaIndefinida.
    if (PuertaE()) EncolarComando(CodigoComando::CambiarCodigo, 0, CoordenadaIndefinida, CoordenadaIndefinida, Codigo);
}
void MotorZorvi::ModificarCodigo() { if (PuertaE()) EncolarComando(CodigoComando::ModificarCodigo); }
// The attribute members split between gates: CambiarAtributos and the two inheritance members use
// the silent PuertaA, while ModificarAtributos uses PuertaE.
void MotorZorvi::CambiarAtributos() { if (PuertaA()) EncolarComando(CodigoComando::CambiarAtributos); }
void MotorZorvi::ModificarAtributos() { if (PuertaE()) EncolarComando(CodigoComando::ModificarAtributos); }
void MotorZorvi::AtributosHerencia() { if (PuertaA()) EncolarComando(CodigoComando::AtributosHerencia); }
void MotorZorvi::AtributosZHerencia() { if (PuertaA()) EncolarComando(CodigoComando::AtributosZHerencia); }
// Deleting, undoing and redoing beep on every refusal through PuertaD.
void MotorZorvi::Eliminar() { if (PuertaD()) EncolarComando(CodigoComando::Eliminar); }
void MotorZorvi::DesHacer() { if (PuertaD()) EncolarComando(CodigoComando::DesHacer); }
void MotorZorvi::ReHacer() { if (PuertaD()) EncolarComando(CodigoComando::ReHacer); }
void MotorZorvi::ModificarSiguiente() { if (PuertaE()) EncolarComando(CodigoComando::ModificarSiguiente); }
void MotorZorvi::ModificarAnterior() { if (PuertaE()) EncolarComando(CodigoComando::ModificarAnterior); }
void MotorZorvi::ModificarVerticeBorrar() { if (PuertaE()) EncolarComando(CodigoComando::ModificarVerticeBorrar); }
void MotorZorvi::ModificarVerticeMover() { if (PuertaE()) EncolarComando(CodigoComando::ModificarVerticeMover); }
void MotorZorvi::ModificarMover() { if (PuertaE()) EncolarComando(CodigoComando::ModificarMover); }
void MotorZorvi::ModificarDireccion() { if (PuertaE()) EncolarComando(CodigoComando::ModificarDireccion); }
void MotorZorvi::ModificarDuplicar(bool Simetria) {
    if (PuertaE()) EncolarComando(CodigoComando::ModificarDuplicar, Simetria ? Verdadero : 0);
}
void MotorZorvi::ModificarAlisar() { if (PuertaE()) EncolarComando(CodigoComando::ModificarAlisar); }
void MotorZorvi::ModificarIntersectar() { if (PuertaE()) EncolarComando(CodigoComando::ModificarIntersectar); }
void MotorZorvi::ModificarVerExtremos() { if (PuertaE()) EncolarComando(CodigoComando::ModificarVerExtremos); }
void MotorZorvi::ModificarUnificar() { if (PuertaE()) EncolarComando(CodigoComando::ModificarUnificar); }
void MotorZorvi::ModificarCerrar() { if (PuertaE()) EncolarComando(CodigoComando::ModificarCerrar); }
void MotorZorvi::ModificarGirar() { if (PuertaE()) EncolarComando(CodigoComando::ModificarGirar); }
void MotorZorvi::ModificarParalela() { if (PuertaE()) EncolarComando(CodigoComando::ModificarParalela); }
void MotorZorvi::CortarLinea() { if (PuertaE()) EncolarComando(CodigoComando::CortarLinea); }
void MotorZorvi::InsertarLinea() { if (PuertaE()) EncolarComando(CodigoComando::InsertarLinea); }
void MotorZorvi::UnirLineas() { if (PuertaE()) EncolarComando(CodigoComando::UnirLineas); }
void MotorZorvi::InterpolCurvas() { if (PuertaE()) EncolarComando(CodigoComando::InterpolCurvas); }
void MotorZorvi::CalcRefCat(std::int32_t Escala, std::int16_t Huso, bool EsDiseminado) {
    // Escala goes in X, Huso in Y and EsDiseminado in Boton. The dispatcher reads them back with
    // Largo, Entero and a nonzero test, so a scale of 5000 becomes 5000.0 and then 5000 again.
    if (PuertaT()) EncolarComando(CodigoComando::CalcRefCat, EsDiseminado ? Verdadero : 0, Escala, Huso);
}
void MotorZorvi::TomarUnPunto() { if (PuertaT()) EncolarComando(CodigoComando::TomarUnPunto); }
void MotorZorvi::ZoomInicial() { if (PuertaV()) EncolarComando(CodigoComando::ZoomInicial); }
void MotorZorvi::EdPoligono() { if (PuertaE()) EncolarComando(CodigoComando::EdPoligono); }
void MotorZorvi::TomarUnaLinea() { if (PuertaT()) EncolarComando(CodigoComando::TomarUnaLinea); }
void MotorZorvi::EdCentroide() { if (PuertaE()) EncolarComando(CodigoComando::EdCentroide); }
void MotorZorvi::EdGuardarSeleccion() { if (PuertaE()) EncolarComando(CodigoComando::EdGuardarSeleccion); }
void MotorZorvi::EdRecuperarSeleccion() { if (PuertaE()) EncolarComando(CodigoComando::EdRecuperarSeleccion); }
void MotorZorvi::ModificarRecalcular() { if (PuertaE()) EncolarComando(CodigoComando::ModificarRecalcular); }

// ---- Entry, check and dispatch ----

void MotorZorvi::EncolarComando(CodigoComando Codigo, std::int16_t Boton, double X, double Y,
                                const std::string& Texto) {
    // The command members and the key and double-click handlers enter here. The command runs
    // synchronously inside this call.
    const ComandoGraf c{Codigo, Boton, X, Y, Texto};
    // AlEncolar, when set, sees every command that reaches this method, including those that are
    // then refused.
    if (AlEncolar) AlEncolar(c);
    if (ValidarComando(Codigo)) EjecutaComando(c, false);
    else Pitido();
}

bool MotorZorvi::ValidarComando(CodigoComando Codigo) const {
    // This relies on code order: every code numbered at or after Cancela passes. An earlier code
    // is refused in zoom mode 2, passes in phase 0, and in phase 2 passes only with operation 5, 6
    // or 24. With Fase 2 and Operacion 7 such a code beeps; with Operacion 6 it runs.
    if (NumeroComando(Codigo) >= NumeroComando(CodigoComando::Cancela)) return true;
    if (ModoZoom == 2) return false;
    if (Fase == 0) return true;
    return Fase == 2 && (Operacion == 5 || Operacion == 6 || Operacion == 24);
}

void MotorZorvi::EjecutaComando(const ComandoGraf& Comando, bool Repeticion) {
    // A copy: running the command may replace UltimoComando, which is
    // often the record given.
    const ComandoGraf c = Comando;
    // UltimoComando is left alone for a repetition, for an excluded code, and for InfoElemento
    // with a nonzero button such as the double click's -1. InfoElemento from its member has Boton
    // 0 and is remembered.
    if (!Repeticion && !ExcluidoDeMemoria(c.Codigo) && !(c.Es(CodigoComando::InfoElemento) && c.Boton != 0))
        UltimoComando = c;
    // No validation happens here; that is done by ValidarComando inside EncolarComando.
    EjecutoresZorvi& ex = Ejecutores();
    switch (static_cast<CodigoComando>(c.Codigo)) {
    // View, selection, copy and cancel commands run on MotorZorvi's own EX members; the rest go to
    // the executors object.
    case CodigoComando::AumentarVista: EXAumentarVista(); break;
    case CodigoComando::DisminuirVista: EXDisminuirVista(); break;
    case CodigoComando::Encuadre: EXEncuadre(); break;
    case CodigoComando::Panoramica: EXPanoramica(); break;
    case CodigoComando::TamañoReal: EXTamañoReal(); break;
    case CodigoComando::ZoomVentana: EXZoomVentana(); break;
    case CodigoComando::ZoomLimites: EXZoomLimites(); break;
    case CodigoComando::ZoomArrastre: EXZoomArrastre(); break;
    case CodigoComando::ZoomAnterior: EXZoomAnterior(); break;
    case CodigoComando::ZoomSiguiente: EXZoomSiguiente(); break;
    case CodigoComando::ZoomCentro: EXZoomCentro(c.X); break;
    case CodigoComando::Seleccionar: EXSeleccionar(c.Boton != 0); break;
    case CodigoComando::Copiar: EXCopiar(); break;
    case CodigoComando::Ajuste: ex.IniciarAjuste(c.Boton != 0); break;
    case CodigoComando::Cancela: EXCancela(c.Boton); break;
    case CodigoComando::CambiarAnGiro: {
        // These executors receive locals, so the const copy c stays unchanged whatever they do
        // with their arguments.
        double angulo = c.X;
        ex.EXCambiarAnGiro(angulo);
        break;
    }
    case CodigoComando::CerrarLinea: ex.EXCerrarLinea(); break;
    case CodigoComando::BorrarUltimo: ex.EXBorrarUltimo(); break;
    case CodigoComando::InfoElemento: {
        double x = c.X, y = c.Y;
        ex.EXInfoElemento(c.Boton, x, y);
        break;
    }
    case CodigoComando::Buscar: {
        std::string texto = c.Texto;
        ex.EXBuscar(texto, Entero(c.X));
        break;
    }
    case CodigoComando::BuscarSiguiente: ex.EXBuscarSiguiente(); break;
    case CodigoComando::Distancia: ex.EXDistancia(); break;
    case CodigoComando::Area: ex.EXArea(); break;
    case CodigoComando::Imprimir: ex.ImprimirPantalla(); break;
    case CodigoComando::AsignarXY: ex.EXAsignarXY(); break;
    case CodigoComando::TransfRef: ex.EXTransfRef(); break;
    case CodigoComando::TransfQuitar: ex.EXTransfQuitar(); break;
    case CodigoComando::TransfDuplicar: ex.EXTransfDuplicar(); break;
    case CodigoComando::AnchoParalela: ex.EXAnchoParalela(); break;
    case CodigoComando::CalcularAngulo: ex.EXCalcularAngulo(); break;
    case CodigoComando::TransfImagenRef: ex.EXTransfImagenRef(); break;
    case CodigoComando::TransfImagenQuitar: ex.EXTransfImagenQuitar(); break;
    case CodigoComando::SituarCaratula: ex.EXSituarCaratula(); break;
    case CodigoComando::InfoSiguienteElemento: ex.EXInfoSiguienteElemento(); break;
    case CodigoComando::CargaPuntoRef: ex.EXCargaPuntoRef(Entero(c.X)); break;
    case CodigoComando::EdVentana: ex.EXEdVentana(); break;
    case CodigoComando::EdTodo: ex.EXEdTodo(); break;
    case CodigoComando::EdInvertir: ex.EXEdInvertir(); break;
    case CodigoComando::ZoomInicial: ex.EXZoomInicial(); break;
    case CodigoComando::CambiarCodigo: {
        std::string codigo = c.Texto;
        // CambiarCodigo is the only executor told whether this run is a repetition.
        ex.EXCambiarCodigo(codigo, Repeticion);
        break;
    }
    case CodigoComando::Eliminar: ex.EXEliminar(); break;
    case CodigoComando::DesHacer: ex.EXDesHacer(); break;
    case CodigoComando::ReHacer: ex.EXReHacer(); break;
    case CodigoComando::CambiarAtributos: ex.EXCambiarAtributos(); break;
    case CodigoComando::AtributosHerencia: ex.EXAtributosHerencia(); break;
    case CodigoComando::AtributosZHerencia: ex.EXAtributosZHerencia(); break;
    case CodigoComando::CalcRefCat: ex.EXCalcRefCat(Largo(c.X), Entero(c.Y), c.Boton != 0); break;
    case CodigoComando::TomarUnPunto: ex.EXTomarUnPunto(); break;
    case CodigoComando::TomarUnaLinea: ex.EXTomarUnaLinea(); break;
    case CodigoComando::GuardarSelBM: {
        std::string archivo = c.Texto;
        ex.EXGuardarSelBM(archivo, Entero(c.X));
        break;
    }
    case CodigoComando::ModificarCodigo: ex.EXModificarCodigo(); break;
    case CodigoComando::ModificarAtributos: ex.EXModificarAtributos(); break;
    // Both directions share EXModificarSiguiente, with +1 for next and -1 for previous.
    case CodigoComando::ModificarSiguiente: ex.EXModificarSiguiente(1); break;
    case CodigoComando::ModificarAnterior: ex.EXModificarSiguiente(-1); break;
    case CodigoComando::ModificarVerticeBorrar: ex.EXModificarVerticeBorrar(); break;
    case CodigoComando::ModificarVerticeMover: ex.EXModificarVerticeMover(); break;
    case CodigoComando::ModificarGirar: ex.EXModificarGirar(); break;
    case CodigoComando::ModificarMover: ex.EXModificarMover(); break;
    case CodigoComando::ModificarDireccion: ex.EXModificarDireccion(); break;
    case CodigoComando::ModificarDuplicar: ex.EXModificarDuplicar(c.Boton != 0); break;
    case CodigoComando::ModificarParalela: ex.EXModificarParalela(); break;
    case CodigoComando::ModificarAlisar: ex.EXModificarAlisar(); break;
    case CodigoComando::ModificarCerrar: ex.EXModificarCerrar(); break;
    // These two codes map to the EXEd executors; unifying passes false.
    case CodigoComando::ModificarIntersectar: ex.EXEdIntersectar(); break;
    case CodigoComando::ModificarVerExtremos: ex.EXModificarVerExtremos(); break;
    case CodigoComando::ModificarUnificar: ex.EXEdUnificar(false); break;
    case CodigoComando::EdPoligono: ex.EXEdPoligono(); break;
    case CodigoComando::EdCentroide: ex.EXEdCentroide(); break;
    case CodigoComando::EdGuardarSeleccion: ex.EXEdGuardarSeleccion(); break;
    case CodigoComando::EdRecuperarSeleccion: ex.EXEdRecuperarSeleccion(); break;
    case CodigoComando::ModificarRecalcular: ex.EXModificarRecalcular(); break;
    case CodigoComando::CortarLinea: ex.EXCortarLinea(); break;
    case CodigoComando::InsertarLinea: ex.EXInsertarLinea(); break;
    case CodigoComando::UnirLineas: ex.EXUnirLineas(); break;
    case CodigoComando::InterpolCurvas: ex.EXInterpolCurvas(); break;
    // A code without a case does nothing beyond the UltimoComando update above.
    default: break;
    }
}
