#pragma once
// The main window's command modules that still take the whole window; the
// ones in mainwin/ordenes/ take the session and the frame (Ordenes.h). Each
// registers the entries of its menu (and the toolbar keys that share their
// handlers) in the window's command table.
#include <QApplication>
#include <functional>
#include <utility>

#include "core/base/ErrorInesperado.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/TablaComandos.h"
#include "mainwin/ordenes/Ordenes.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Sistema.h"

// Registers every module's commands, in the order they are listed there.
void RegistraComandosPrincipales(TablaComandos& t, frmVondMain& m);

// The hourglass for as long as the object lives.
class RelojArena {
public:
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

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
