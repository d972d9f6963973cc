#pragma once
// Registers in the window registry the code windows the main window's
// Códigos menu opens by key (codes/VentanasCodigos.h).
#include <memory>

class DialogoBotonesCodigos;
class DialogoConjuntoActual;
class DialogoConjuntosCodigos;
class EditorCodigos;
class Impresora;
class QWidget;

void RegistraVentanasCodigos(Impresora* impresora);

// The makers as registered, each taking the owner's icon. The editor is a
// window of its own over `dueño`, printing its list on `impresora`.
std::unique_ptr<EditorCodigos> CreaEditorCodigos(Impresora* impresora, QWidget* dueño);
std::unique_ptr<DialogoConjuntosCodigos> CreaDialogoConjuntosCodigos(QWidget* dueño);
std::unique_ptr<DialogoConjuntoActual> CreaDialogoConjuntoActual(QWidget* dueño);
std::unique_ptr<DialogoBotonesCodigos> CreaDialogoBotonesCodigos(QWidget* dueño);
