#pragma once
// The coordinate axis drawn into a document: the outline of a frame, a
// cross at every grid intersection, a tick where a grid line meets the
// frame's edges and the coordinate values along the four edges. The grid
// spacing and the sizes follow the document's reference scale (a grid line
// every 100 mm of paper, 5 mm crosses).
#include <cstdint>
#include <string>
#include <vector>

#include "core/documento/RegistrosGraf.h"
#include "graphic/DialogosGraficos.h"

class clDat;
class cldGElto;

namespace defEjeCoordenadas {

// The two codes the axis is drawn with.
inline const std::string CodigoLineas = "CarMinutaLineas";
inline const std::string CodigoTextos = "CarMinutaTextos";
// Title of the command's messages.
inline const std::string TituloEje = "Generar Eje de Coordenadas";
// The most crosses (and grid lines along one axis) an axis may have.
inline constexpr std::int64_t MaximoCruces = 100000;

struct PuntoEje {
    double X = 0, Y = 0;
    bool operator==(const PuntoEje&) const = default;
};
struct LineaEje {
    std::vector<PuntoEje> Puntos;
};
struct RotuloEje {
    double X = 0, Y = 0;
    double Angulo = 0;  // radians, counter-clockwise from the X axis
    std::string Texto;
};
// The elements of one axis in the order they are added: the frame, the
// crosses (by X, then by Y, horizontal arm first), the bottom, top, left
// and right ticks; the labels bottom, top, left and right, each side from
// its first corner through the grid values to its second corner.
struct EjeCoordenadas {
    std::vector<LineaEje> Lineas;
    std::vector<RotuloEje> Rotulos;
    double Separacion = 0;  // grid spacing in ground units
    double Brazo = 0;       // cross half-arm and tick length
    std::vector<double> ValoresX, ValoresY;
};

// The axis of a frame at reference scale `escala`. False, leaving `eje`
// empty, when the limits or the scale cannot make an axis: a scale that is
// not a positive number, a corner that is not finite, a frame without width
// or height or with its corners swapped, or a grid of more than
// MaximoCruces crosses or lines.
bool CalculaEje(const RegOrtofoto& marco, double escala, EjeCoordenadas& eje);

// The code records added when a document lacks them.
RegCodigo RegistroCodigoLineas();
RegCodigo RegistroCodigoTextos();

// Makes sure the document has the code of that record with its type; adds
// it when it is missing. False when it could not be added (also when a code
// of that name exists with another type).
bool AseguraCodigo(clDat& dat, const RegCodigo& registro);

// The axis lines under the line code: one undo point, then every line. The
// element object serves for all of them. False, with nothing added, when the
// code cannot be made current. An element the document refuses is skipped.
bool AñadeLineas(clDat& dat, cldGElto& elto, const EjeCoordenadas& eje);
// The labels under the text code (height 30, width 18). False, with nothing
// added, when the code cannot be made current.
bool AñadeRotulos(clDat& dat, cldGElto& elto, const EjeCoordenadas& eje);

// Texts of the command's messages.
std::string MensajeNoAñadido(const RegCodigo& registro);
std::string MensajeNoSituado(const std::string& codigo);
inline const std::string MensajeLimitesNoValidos = "Límites o escala no válidos para el Eje de Coordenadas.";

}  // namespace defEjeCoordenadas
