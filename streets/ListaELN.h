#pragma once
// A list window's hold on its ".eln" file: choosing or creating it, loading
// it with the read-only mode "SOLO CONSULTA", and writing it back when the
// window closes (never while it is open, never in read-only mode).
#include <functional>
#include <string>

#include "core/base/ArchivoLista.h"
#include "streets/RegElin.h"

class ListaELN {
public:
    TablaElin Tabla;
    std::string ArchivoELN;
    bool SoloConsulta = true;
    bool Modificado = false;
    // The window's caption (the prompts' title) and its family caption
    // (its first 8 characters name the settings application).
    std::string Titulo;
    std::string CopyRight;

    // The open-or-create dialog, a loop around the file dialog. Returns the
    // chosen path, "" when cancelled or on a failure of the dialog (shown).
    // With `reescribir` an existing file is only taken after "¿Desea
    // reescribirlo?" (a file chosen to be written over).
    std::string AbrirArchivoELN(bool& cancelado, bool reescribir = false);

    // Loads the list at ArchivoELN (chosen before): creates it when it does
    // not exist and the list is writable, says so in read-only mode, turns
    // read-only on a file without the owner's write bit. Failures are thrown
    // with " (frmElin.Inicio)"; the list is then empty and ArchivoELN "".
    void Carga();

    // Writes the table when modified, writable and with a path; failures are
    // thrown with " (frmElin.GuardarELN)".
    void GuardarELN();

    // The close's save: true when the window may close. A failed write asks
    // Retry (choose another file; the window stays open) or Cancel (close
    // without saving). `alCambiar` hears the new path shown.
    bool GuardaAlCerrar(const std::function<void(const std::string&)>& alCambiar = {});

private:
    DialogoLista Dialogo() const;
};
