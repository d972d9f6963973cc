#pragma once
// The one loop of every file picker: the open or save dialog, the caller's
// checks of the chosen name, and the dialog again when the user answers
// Retry. Each caller keeps its own dialog, texts, checks and their order; the
// loop is the same for all.
//
// A picker whose file may be of another kind than its extension says (a
// format whose own message for such a file is shown at the choice) also
// gives its format's identify function: it is asked once the checks took the
// name, before the caller reads anything. A picker that leaves a wrong file
// to its reader gives none.
#include <functional>
#include <optional>
#include <string>

#include "platform/Avisos.h"

// What a check says of a chosen name: nothing (the name is taken) or a
// message box. Its answer decides: Yes takes the name (the answer to a
// question such as "¿Desea crearlo?"), Retry or No shows the dialog again,
// any other answer ends the choice as cancelled.
struct AvisoEleccion {
    std::string texto;
    int botones = vbRetryCancel + vbExclamation;
    // The message box's title; unset, the picker's.
    std::optional<std::string> titulo{};
};

struct EleccionArchivo {
    // The dialog, shown afresh on every try.
    DialogoArchivo dialogo;
    // A file to be written is named in the save dialog ("Guardar"); a file
    // to be read, in the open dialog.
    bool guardar = false;
    // The title of the messages (the caller's caption).
    std::string titulo;
    // The caller's checks, in its order: a message, or none to take the name.
    // They may complete the name in place (an extension added, blanks
    // removed, the name inside a folder): the name taken is what they leave.
    std::function<AvisoEleccion(std::string& ruta)> comprueba;
    // The format's identify function and its message for a file of another
    // kind (asked after the checks; null: the reader speaks for the file).
    std::function<bool(const std::string& ruta)> identifica{};
    std::function<AvisoEleccion(const std::string& ruta)> otroTipo{};
    // A cancelled dialog goes to the checks as an empty name instead of
    // ending the choice (the attribute report's tabs answer it with "No se ha
    // especificado ningún archivo" and offer the dialog again).
    bool compruebaCancelado = false;
};

// Shows the dialog until a name is taken or the user gives up. Returns the
// name taken, or "" with `cancelado` true. An error of the dialog reaches the
// caller, which says it in its own words. `soloLectura`, when given, is set
// once the open dialog's read-only tick comes back on, and stays set.
std::string EligeArchivoDialogo(const EleccionArchivo& e, bool& cancelado, bool* soloLectura = nullptr);
