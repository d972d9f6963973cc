#pragma once
// Registers in the window registry the main window's own dialogs that its
// command modules open by key (mainwin/DialogosPrincipales.h).
#include <memory>

class DialogoAcerca;
class DialogoCarpetaRaiz;
class DialogoNuevoGrafico;
class Impresora;
class QWidget;
class VisorDocumento;

void RegistraDialogosPrincipales(Impresora* impresora);

// The makers as registered. The help viewer prints on `impresora` and takes
// the owner's icon, without a parent; the others are owned by `dueño`.
std::unique_ptr<VisorDocumento> CreaVisorDocumento(Impresora* impresora, QWidget* dueño);
std::unique_ptr<DialogoAcerca> CreaDialogoAcerca(QWidget* dueño);
std::unique_ptr<DialogoCarpetaRaiz> CreaDialogoCarpetaRaiz(QWidget* dueño);
std::unique_ptr<DialogoNuevoGrafico> CreaDialogoNuevoGrafico(QWidget* dueño);
