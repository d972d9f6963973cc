#pragma once
// The main window's command modules: each registers the entries of its
// menu (and the toolbar keys that share their handlers) in the window's
// command table. A new module is a source pair of its own plus one call in
// RegistraComandosPrincipales.
#include <QApplication>
#include <functional>
#include <utility>

#include "core/base/ErrorInesperado.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/TablaComandos.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Sistema.h"

// Registers every module's commands, in the order they are listed there.
void RegistraComandosPrincipales(TablaComandos& t, frmVondMain& m);

// Runs one step of a handler: the system's error skips the step only; any
// other error is shown once as unexpected and skips it too.
template <class F>
void Paso(F&& f) {
    PasoProtegido(std::forward<F>(f));
}

// The hourglass for as long as the object lives.
class RelojArena {
public:
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

// Lets the pending window events run.
inline void Y() { sistema().ProcesaEventos(); }

// A handler whose errors end it silently (each of its steps already
// answered its own failure).
inline std::function<void()> Callado(std::function<void()> f) {
    return [f = std::move(f)] { Paso(f); };
}

// One command of the graphic window after its gate: the common cancel
// twice first (`cancela` 1: only without a selection; 2: always), then
// the call when the window exists.
void OrdenGrafica(frmVondMain& m, int cancela, void (*llamada)(MotorZorvi&));

// The drawing state from the graphic window into the frame's copy, and back
// (when the window exists).
void RefrescaEstado(frmVondMain& m);
void DevuelveEstado(frmVondMain& m);
// A menu entry and a button of toolbar `barra`, checked and pressed together
// (either name may be null).
void Marca(frmVondMain& m, const char* entrada, int barra, const char* clave, bool marcada);
// Asks for one numeric option and stores the answer in the drawing state.
void PreguntaNumerica(frmVondMain& m, OpcionNumerica o);
