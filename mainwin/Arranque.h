#pragma once
// What the main window decides at start-up and shut-down without a window:
// the data folder set under the data root, the recently used files, the
// window placement and the graphic file named on the command line.
#include <array>
#include <string>
#include <vector>

#include "platform/Ajustes.h"

// Settings application and sections of the main window.
inline constexpr const char* AplicacionAjustes = "Selvatro";
inline constexpr const char* SeccionInstal = "Instal";
inline constexpr const char* SeccionPrograma = "Quimbrel";

// The seven data folders, each ending in the path separator.
struct RutasDatos {
    std::string PathDatGraf, PathDatImag, PathDatAlfa, PathDatFmt, PathDatGen, PathDatSimb, PathDatCrq;
};

// The data root: the "system drive" (the home folder) and "Selvatro".
std::string RaizDatos(const std::string& captionFamilia);

// Makes sure the seven data folders exist. A stored folder that exists is
// kept; a missing one (or a stored path that names a file) is made under the
// root (DatCrq and DatSimb beside the DatGraf folder) and its key written.
// Folders that could not be made are listed in `fallos`; their paths are
// still kept and written, so the next start tries again.
RutasDatos PreparaCarpetasDatos(const std::string& raiz, Ajustes& ajustes, std::vector<std::string>& fallos);

// After the data root dialog: each of the seven keys is read again, and a
// folder that does not exist is made under the root (all seven, DatCrq and
// DatSimb too) and its key written.
RutasDatos ReleeCarpetasDatos(const std::string& raiz, Ajustes& ajustes, std::vector<std::string>& fallos);

// The data root dialog's accept: the chosen root (made when missing) and its
// nine data folders, each key written. False, with nothing made or written,
// when the root is not a folder and cannot be made; folders below it that
// could not be made are listed in `fallos` (their keys are still written).
bool CreaCarpetasDatos(const std::string& raiz, Ajustes& ajustes, std::vector<std::string>& fallos);

// The text shown once after start-up when data folders could not be made.
std::string MensajeCarpetasFallidas(const std::vector<std::string>& fallos);

// Recently used files: non-empty entries first, in their order.
std::array<std::string, 3> CompactaRecientes(std::array<std::string, 3> e);
std::array<std::string, 3> LeeRecientes(const Ajustes& ajustes);
void GuardaRecientes(Ajustes& ajustes, const std::array<std::string, 3>& e);

// Window placement in twips.
struct Colocacion {
    int Izquierda = 500, Arriba = 500, Ancho = 11000, Alto = 8000;
};
// The stored placement. A value that is not a number keeps its design value;
// a window that would not show on the screen (given in twips) gets its
// design size on the screen.
Colocacion LeeColocacion(const Ajustes& ajustes, const Colocacion& pantalla);
void GuardaColocacion(Ajustes& ajustes, const Colocacion& c);

// The graphic file named on the command line: the whole first argument,
// when it names an existing file whose extension (after the last dot of the
// name) is exactly "slv"; "" otherwise.
std::string ArchivoLineaComandos();
