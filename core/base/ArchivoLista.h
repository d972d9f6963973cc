#pragma once
// The file of a list window (linear entities, graphic files, orthophotos):
// chosen or named new through the file dialog with the list's own questions,
// and written back when the window closes, another file offered after a
// failed write.
#include <functional>
#include <string>

struct DialogoLista {
    // The prompts' title (the window's caption).
    std::string titulo;
    // Its first 8 characters name the settings application of the folder.
    std::string copyRight;
    // "Entidades Lineales (*.eln)|*.eln"; the extension without its point.
    std::string filtro;
    std::string extension;
    // Read-only: only an existing file is taken, and nothing is asked.
    bool soloConsulta = true;
    // The settings key of the starting folder, the dialog's own title ("":
    // `titulo`), the name proposed and the name of the dialog in its error box
    // ("": "Abrir ." and the extension).
    std::string claveCarpeta = "DatGen";
    std::string tituloDialogo{};
    std::string nombreInicial{};
    std::string procedimiento{};
    // A file to be written (an export's destination): any name is offered,
    // an existing file is taken after "¿Desea reescribirlo?" and a new one
    // after "¿Desea crearlo?", which a read-only window does not ask.
    bool destino = false;
};

// The open-or-create dialog, a loop around the file dialog. Returns the chosen
// path, "" when cancelled or on a failure of the dialog (shown with
// " (Abrir .<extension>)"). A missing file is taken after "¿Desea crearlo?";
// with `reescribir` an existing one only after "¿Desea reescribirlo?" (a file
// chosen to be written over).
std::string EligeArchivoLista(const DialogoLista& d, bool& cancelado, bool reescribir = false);

// The close's save: `guardar` writes the list (throwing ErrorSistema on
// failure). True when the window may close. A failed write outside read-only
// mode asks Retry (choose another file: the window stays open and the next
// close writes there) or Cancel (close without saving). `alCambiar` hears the
// path shown while the new one is tried.
bool GuardaListaAlCerrar(const DialogoLista& d, std::string& ruta, bool& modificado,
                         const std::function<void()>& guardar,
                         const std::function<void(const std::string&)>& alCambiar = {});
