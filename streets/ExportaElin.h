#pragma once
// What leaves a linear-entity list: its CSU street records and its printed
// listing, composed as bytes and lines for the window to write or print.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/ArchivoLista.h"
#include "core/base/Listados.h"
#include "streets/RegElin.h"

// A CSU file of the list: the header line "00" with the list's path, then one
// street line "91" per live entry in slot order; 94 Windows-1252 bytes a
// line, each ended by CR LF.
struct ExportacionCSU {
    std::string Bytes;
    std::int32_t Registros = 0;
};
ExportacionCSU LineasCSU(const TablaElin& tabla, const std::string& rutaELN);

// The export's destination dialog: the list's name proposed in the
// exchange folder; an existing file only after "¿Desea reescribirlo?", a new
// one after "¿Desea crearlo?" unless the window is read-only.
DialogoLista DialogoDestinoCSU(const std::string& titulo, const std::string& copyRight, const std::string& rutaELN,
                               bool soloConsulta);

// The printed list: the live entries sorted by number (equal numbers in
// list order), 66 a page under the bold heading, and the bold total.
inline constexpr int LineasPaginaElin = 66;
std::vector<LineaListado> ListadoElin(const TablaElin& tabla, const std::string& copyRight, const std::string& ruta,
                                      const std::string& fecha);
