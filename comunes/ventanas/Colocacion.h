#pragma once
// Where a window opens: over the window the user is working in, centred on
// it, and wholly inside the screen's free area, its title bar included. One
// watcher, installed by the program, places every window as it goes on the
// screen, whoever opens it (a tool window, a dialog, Qt's message boxes and
// file dialogs), before the window manager puts its frame round it.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Installs the watcher for the whole program (later calls do nothing). Each
// time a window is shown it lies whole inside its screen's free area, title
// bar and borders included, shrunk (never below its minimum size) when it is
// larger; the first time, a window that nobody moved opens centred over the
// active window, or over the window it belongs to while none has the focus,
// else over the main window. A window that the program resizes or moves
// while it is shown (a dialog's other page) is moved back inside, at the
// size it was given; what the user does with a window is left alone. The main window keeps the place it
// remembers; menus, tooltips, floating bars and maximized windows are left
// as they are.
void InstalaColocacion();

// The frame `marco` of a window (its inside with the window manager's title
// bar and borders round it) made to fit `libre`: smaller, never below
// `minimo`, when it is larger, then moved inside. A frame that still does
// not fit keeps its top and left edges on `libre`, so that its title bar
// stays on the screen.
QRect DentroDePantalla(QRect marco, QSize minimo, const QRect& libre);

// The frame of a window whose inside measures `cliente`, with `margenes`
// round it, centred on `sobre`.
QRect MarcoCentrado(QSize cliente, const QMargins& margenes, const QRect& sobre);

// Opens `w` over the active window, or over the main window while none has
// the focus: `w` takes that window as its owner, which the window manager
// keeps it above, and the watcher centres it there when it first shows.
void ColocaSobreActiva(QWidget* w);

// Shows `w` placed as above; a window already shown only stays shown.
void MuestraColocada(QWidget* w);

// Shows `w` again once its owner (the window of its parent) is on the screen,
// when `w` went on the screen first: the window manager learns whom a
// window stays above when it shows it, so only from now on does `w` stay
// above its owner. A hidden `w` stays hidden.
void MuestraSobreDueño(QWidget* w);

// After a dialog of its own (a file chosen), `w` comes back as the user left
// it, neither minimized nor maximized, and takes the focus that the dialog
// handed back to the window it opened over.
void RecobraFoco(QWidget* w);
