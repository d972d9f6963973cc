#pragma once
// The main window's command modules: each registers the entries of its
// menu (and the toolbar keys that share their handlers) in the window's
// command table. A new module is a source pair of its own plus one call in
// RegistraComandosPrincipales.
#include <functional>

#include "mainwin/TablaComandos.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Sistema.h"

// Registers every module's commands, in the order they are listed there.
void RegistraComandosPrincipales(TablaComandos& t, frmVondMain& m);

// Runs one step of a handler; an error skips the step only.
template <class F>
void Paso(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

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
