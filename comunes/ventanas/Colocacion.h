#pragma once
// Where a window opens the first time it is shown: over the window the user
// is working in, centred on it and wholly inside the screen's free area.
class QWidget;

// Places `w` (a window never shown and never moved; any other is left where
// it is) over the active window, or over the main window while none has the
// focus, and keeps it above that window.
void ColocaSobreActiva(QWidget* w);

// Shows `w` placed as above; a window already shown only stays shown.
void MuestraColocada(QWidget* w);

// After a dialog of its own (a file chosen), `w` comes back as the user left
// it, neither minimized nor maximized, and takes the focus that the dialog
// handed back to the window it opened over.
void RecobraFoco(QWidget* w);
