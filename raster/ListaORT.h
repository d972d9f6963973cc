#pragma once
// The orthophoto window's hold on its ".ort" file and the rules of an
// orthophoto: choosing or creating the list, loading it with the read-only
// mode "SOLO CONSULTA", the checks of an entry before it is stored, the save
// when the window closes (never while it is open, never in read-only mode),
// and the printed list's lines.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/ArchivoLista.h"
#include "core/base/Listados.h"
#include "raster/ListaOrtos.h"

class ListaORT {
public:
    ListaOrtos Lista;
    std::string ArchivoORT;
    bool SoloConsulta = true;
    // The window's caption (the prompts' title) and its family caption.
    std::string Titulo;
    std::string CopyRight;

    // The list-file dialog; "" when cancelled or on a failure of the dialog.
    std::string AbrirORT(bool& cancelado, bool reescribir = false);
    // Loads the list at ArchivoORT (chosen before): a missing one is created
    // at once, read-only mode is said or taken from the file. Failures are
    // thrown with " (frmOrtos.Inicio)"; the list is then forgotten.
    void Carga();
    // Writes the list when modified, writable and with a path.
    void GuardarORT();
    // The close's save: true when the window may close.
    bool GuardaAlCerrar(const std::function<void(const std::string&)>& alCambiar = {});

private:
    DialogoLista Dialogo() const;
};

// A refused orthophoto: the message and the box that takes the focus (-1 the
// name, 0 to 7 the corners in record order XNO, YNO, XNE, YNE, XSE, YSE, XSO,
// YSO).
struct FalloOrto {
    std::string mensaje;
    int campo = -1;
    explicit operator bool() const { return !mensaje.empty(); }
};

// The checks of Aceptar in their order: the name, the corners (XNO, YNO,
// XNE, YNE, XSO, YSO, XSE, YSE), a name already in another slot in use than
// `excluido`.
FalloOrto CompruebaOrto(const ListaOrtos& l, const std::string& nombre, const std::array<std::string, 8>& esquinas,
                        std::int32_t excluido);
// The orthophoto as typed: the name trimmed, each corner ValNum of its text.
RegOrtofoto OrtoTecleada(const std::string& nombre, const std::array<std::string, 8>& esquinas);

inline constexpr int LineasPaginaOrtos = 66;
// The printed list: the slots in use sorted by their name in capitals
// (equal names in list order), two lines each under a bold heading on every
// page, 33 a page, and a bold count. `fecha` is the date's text.
std::vector<LineaListado> ListadoOrtos(const ListaOrtos& l, const std::string& copyRight, const std::string& ruta,
                                       const std::string& fecha);
