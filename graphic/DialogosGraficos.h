#pragma once
// The checks and results of the graphic window's three dialogs (grid
// parameters, coordinate-axis limits, new graphic file), without windows.
#include <cstdint>
#include <string>

#include "core/base/defGeneral.h"
#include "raster/ListaOrtos.h"


namespace defDialogosGraficos {

// The value of a typed number (defGeneral's, as every box reads it).
using defGeneral::LeeNumero;

// A grid separation typed by the user, against the view it will be drawn in.
enum class Separacion {
    NoValida,      // not a number, or outside 0.001..100000000
    MuyBaja,       // more than 2000 cells across the view: refused
    DemasiadoBaja, // more than 650 cells: asked whether to keep it
    Aceptada,
};
Separacion CompruebaSeparacion(const std::string& texto, double xMin, double yMin, double xMax, double yMax,
                               double& valor);
// Texts of the grid dialog's messages; `caja` is "proximidad" or "visualización".
std::string MensajeSeparacionNoValida(const std::string& caja, const std::string& texto);
std::string MensajeSeparacionMuyBaja(double valor);
std::string PreguntaSeparacionBaja(double valor);

// The reference scale of a new file: a number from 0.1 to 100000000.
bool CompruebaEscala(const std::string& texto, double& valor);
// The style set of a new file from its seed list (0, 11, 22, 33, 44) and
// the "Centroides clásicos." box.
std::int16_t EstiloNuevoArchivo(std::int16_t listaSemilla, bool centroidesClasicos);

// The frame of a rectangle, named "Rectangulo".
RegOrtofoto MarcoRectangulo(double xMin, double yMin, double xMax, double yMax);
// A name written in 16 characters, blank-padded (cut when longer).
std::string NombreOrtofoto(const std::string& nombre);

}  // namespace defDialogosGraficos
