#pragma once
// Registers in the window registry the windows of this folder that the main
// window's commands open by key: the MUC style chooser (frmEstiloMUCAct).
#include <memory>

class DialogoEstiloMUC;
class QWidget;

void RegistraVentanasAtributos();

// The MUC style chooser as registered: owned by `dueño`, with its icon.
std::unique_ptr<DialogoEstiloMUC> CreaDialogoEstiloMUC(QWidget* dueño);
