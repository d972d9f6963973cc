#pragma once
// Registers in the window registry the windows of this folder that others
// open by key: the point dialog of the graphic window's recalculation of
// coordinates (frmVondPtsMover) and the settings dialogs the main window's
// commands open (frmVondCuadricula, frmVondIncrem, frmVondCirculo,
// frmVondMinuta, frmVondBuscar).
#include <memory>

class DialogoBuscar;
class DialogoCirculo;
class DialogoCuadricula;
class DialogoIncremento;
class DialogoMinuta;
class QWidget;

void RegistraVentanasGraficas();

// The settings dialogs as registered: owned by `dueño`, with its icon.
std::unique_ptr<DialogoCuadricula> CreaDialogoCuadricula(QWidget* dueño);
std::unique_ptr<DialogoIncremento> CreaDialogoIncremento(QWidget* dueño);
std::unique_ptr<DialogoCirculo> CreaDialogoCirculo(QWidget* dueño);
std::unique_ptr<DialogoMinuta> CreaDialogoMinuta(QWidget* dueño);
std::unique_ptr<DialogoBuscar> CreaDialogoBuscar(QWidget* dueño);
