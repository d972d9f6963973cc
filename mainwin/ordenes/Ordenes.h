#pragma once
// What every command module shares: the step that shows an unexpected error
// once and goes on, the pending events let run, the hourglass, and the few
// moves between the session, the frame and the graphic window that most
// menus make. A module registers its entries with
//     void Registra…(TablaComandos&, SesionPrincipal&, MarcoPrincipal&);
// and reaches the window only through MarcoPrincipal.
#include <functional>
#include <string>
#include <utility>

#include "core/base/ErrorInesperado.h"
#include "mainwin/MarcoPrincipal.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/SesionPrincipal.h"
#include "mainwin/TablaComandos.h"
#include "platform/Sistema.h"

class MotorZorvi;

// Runs one step of a handler: the system's error skips the step only; any
// other error is shown once as unexpected and skips it too.
template <class F>
void Paso(F&& f) {
    PasoProtegido(std::forward<F>(f));
}

// Lets the pending window events run.
inline void Y() { sistema().ProcesaEventos(); }

// A handler whose errors end it silently (each of its steps already
// answered its own failure).
inline std::function<void()> Callado(std::function<void()> f) {
    return [f = std::move(f)] { Paso(f); };
}

// The frame's hourglass for as long as the object lives.
class Reloj {
public:
    explicit Reloj(MarcoPrincipal& m) : m_(m) { m_.Espera(true); }
    ~Reloj() { m_.Espera(false); }
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;

private:
    MarcoPrincipal& m_;
};

// The message of a command refused in read-only mode.
inline constexpr const char* TextoSoloConsultaOrden = "Modo Sólo Consulta: Función no disponible.";

// The command gate's verdict on the session (MarcoPrincipal::Condicion
// bits): open; refused with a beep; refused in read-only mode (a message);
// refused silently (G7 without a graphic window). `codigosEditables` is asked
// only for G4. A document missing under G3 without G0 or G1 throws, as the
// selection is asked of it.
enum class VeredictoPuerta { Abierta, Pitido, SoloConsulta, Cerrada };
VeredictoPuerta EvaluaPuerta(const SesionPrincipal& s, unsigned condiciones,
                             const std::function<bool()>& codigosEditables, bool hayGrafica);

// One command of the graphic window after its gate: the common cancel
// twice first (`cancela` 1: only without a selection; 2: always), then
// the call when the window exists.
void OrdenGrafica(SesionPrincipal& s, MarcoPrincipal& m, int cancela, void (*llamada)(MotorZorvi&));

// The drawing state from the graphic window into the session's copy, and
// back (when the window exists).
void RefrescaEstado(SesionPrincipal& s, MarcoPrincipal& m);
void DevuelveEstado(SesionPrincipal& s, MarcoPrincipal& m);
// A menu entry and a button of toolbar `barra`, checked and pressed together
// (either name may be null).
void Marca(MarcoPrincipal& m, const char* entrada, int barra, const char* clave, bool marcada);
// Asks for one numeric option and stores the answer in the drawing state.
void PreguntaNumerica(SesionPrincipal& s, MarcoPrincipal& m, OpcionNumerica o);
// An entry run as its click runs it: nothing while the entry is off; an
// error it lets out is shown, never thrown on.
void PulsaEntrada(TablaComandos& t, MarcoPrincipal& m, const std::string& nombre);
// The drawing state's tolerances for the document's reference scale (1000
// without a document).
void EscalaReferenciaEnEstado(EstadoVentana& e, const clDat* dat);
