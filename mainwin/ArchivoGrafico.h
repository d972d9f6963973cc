#pragma once
// The graphic-file commands' own rules, apart from their windows: the checks
// of a name chosen in the open and new-file dialogs, the list of recently
// used files and the seed code lists. The descriptor of a new file is
// DatosNuevoArchivo (core/documento/ArchivoNuevo.h); the copy of a code list
// from another graphic file is ImportaCodigos (codes/ImportaCodigos.h).
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/documento/clDat.h"

// The text of an error as the windows show it ("Error GRAF-n: ..." for the
// numbered errors of the graphic classes).
std::string TextoErrorDe(const std::exception& e);

// The extension of a path: the text after the last "." of its file name
// (never of a folder), in lower case; "" when the name has no dot.
std::string ExtensionArchivo(const std::string& ruta);

// What the file dialogs answer to a chosen name.
enum class NombreElegido {
    Valido,
    NoExiste,        // "  NO Existe." (open dialogs)
    Vacio,           // "No ha especificado ningún archivo"
    NoValido,        // "Nombre de archivo no válido": the file name begins with "."
    Extension,       // "Extensión del nombre de archivo no válida"
    YaExiste,        // "  NO es un archivo NUEVO"
    Actual,          // "  es el archivo gráfico ACTUAL"
};

// An existing file (a folder never counts) whose extension is one of the given ones.
NombreElegido CompruebaAbrir(const std::string& ruta, const std::vector<std::string>& extensiones);
// A graphic file that does not exist yet and is not the open one (`actual`,
// empty when no file is open; compared exactly).
NombreElegido CompruebaNuevo(const std::string& ruta, const std::string& actual);
// The message of a refused name (the name is put where the dialog puts it).
std::string MensajeNombre(NombreElegido n, const std::string& ruta);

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
