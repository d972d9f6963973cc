#pragma once
// The graphic file's life cycle on the session, apart from the frame: the
// dialogs that choose the file to open and the name of a new one, with the
// checks of the chosen name and their retry questions (titled `titulo`,
// the frame's caption).
#include <string>

struct SesionPrincipal;

// The open dialog of a graphic file in the data folder: `Ruta` an existing
// file (".slv" added to a name without extension), `SoloLectura` when the
// dialog's read-only box was ticked, or `Cancelado`. `TituloDialogo` empty:
// the dialog's own title.
void DialogoAbrirArchivo(const SesionPrincipal& s, const std::string& titulo, std::string& Ruta, bool& SoloLectura,
                         bool& Cancelado, const std::string& TituloDialogo);

// The save dialog that names a new graphic file: a name that does not exist
// yet and is not the file shown (`actual`, empty when none), or `Cancelado`.
void DialogoNuevoArchivo(const SesionPrincipal& s, const std::string& titulo, const std::string& actual,
                         std::string& Ruta, bool& Cancelado);
