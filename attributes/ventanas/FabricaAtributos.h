#pragma once
// The factory of the attribute dialogs: every dialog of the family by its
// name, run through its protocol (Iniciar, the modal show, Resultado).
#include <functional>
#include <memory>
#include <string>

#include "attributes/DialogosAtributos.h"
#include "attributes/ventanas/DialogoAtributos.h"

class QIcon;

// A new dialog of that name (none for Ninguno and NoIncluido).
std::unique_ptr<DialogoAtributos> NuevoDialogoAtributos(DialogoAtr dialogo, QWidget* padre = nullptr);

struct EntradaDialogo {
    std::string textoFamilia;
    clDat* dat = nullptr;
    std::string pathDatImag;
    QWidget* padre = nullptr;
    const QIcon* icono = nullptr;
};
// Runs the dialog on the element and the state: estado receives the edited
// state only when accepted. False when no dialog has that name.
bool MuestraDialogoAtributos(DialogoAtr dialogo, const EntradaDialogo& entrada, cldGElto& elto, EstadoVentana& estado,
                             bool edicion, bool& aceptado, bool& cambiado);
