#pragma once
// The graphic-file commands' own rules, apart from their windows: the checks
// of a name chosen in the open and new-file dialogs, the list of recently
// used files and the seed code lists. The descriptor of a new file is
// DatosNuevoArchivo (core/documento/ArchivoNuevo.h); the copy of a code list
// from another graphic file is ImportaCodigos (core/documento/ImportaCodigos.h).
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/base/defGeneral.h"
#include "core/documento/clDat.h"

// The text of an error as the windows show it ("Error GRAF-n: ..." for the
// numbered errors of the graphic classes).
std::string TextoErrorDe(const std::exception& e);

// The checks of a chosen name live in defGeneral; the graphic-file commands
// name them as before.
using defGeneral::CompruebaAbrir;
using defGeneral::CompruebaExtension;
using defGeneral::ExtensionArchivo;
using defGeneral::MensajeNombre;
using defGeneral::NombreElegido;

// A graphic file that does not exist yet and is not the open one (`actual`,
// empty when no file is open; compared exactly).
NombreElegido CompruebaNuevo(const std::string& ruta, const std::string& actual);

// The recently used files (entry 1 first) after `nombre` was opened: moved or
// put first, duplicates taken out, the oldest dropped.
void RecienteAbierto(std::array<std::string, 3>& recientes, const std::string& nombre);
// After a save in another place: the new path first, the rest pushed down
// (no duplicate is taken out).
void RecienteGuardado(std::array<std::string, 3>& recientes, const std::string& nombre);

// The seed code lists beside the program: 11 classic, 22 urban MUC, 33 rural
// MUC. The file name ("" for any other list) and the codes each one holds.
std::string NombreSemilla(std::int16_t lista);
std::vector<RegCodigo> CodigosSemilla(std::int16_t lista);
