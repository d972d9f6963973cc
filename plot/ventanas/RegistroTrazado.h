#pragma once
// Registers the plot dialog frmDatPlot under its key, as the plot dialog of
// the main window's print entry.
void RegistraVentanasTrazado();

#include <memory>

class DialogoTrazado;
class QWidget;
// The plot dialog of the family, owned by `dueño` (what the registry makes).
std::unique_ptr<DialogoTrazado> CreaDialogoTrazado(QWidget* dueño);
