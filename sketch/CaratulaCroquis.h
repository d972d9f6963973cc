#pragma once
// The sketch window's texts and the outline of the CU-1 sheet drawn over a
// floor on every redraw: the drawing frame, the outer frame with its header
// band, the photograph square with the parcel's photograph and the title
// texts, laid out at the sheet's scale in the floor's own coordinates.
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "sketch/FotosCaratulaCU1.h"
#include "sketch/clParcela.h"

class clDat;
class clGraf;

// "28.079.A.U": the codes, the identifier's first character and "U" for
// urbana ("R" for normas other than 15).
std::string ClaveCroquisMunicipio(std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                                  std::int16_t normas);
// "PLANTA 01 NAME (x3)  Spf. Construida (120x3) 361 m2"; "GN": the covered
// surface; "SU": the name alone.
std::string TituloPlantaCroquis(const DescPlanta& planta);

// The sheet of one redraw: the parcel's descriptor fitted to the floor
// where it asks so (a rústica floor other than GN and SU, or an urbana
// parcel whose re-fit flag is 1) and the floor has an extent, the frame points P1 to P8 (index 0 unused),
// the factor (ground units per sheet millimetre) and the scale text.
struct HojaCaratula {
    DescParcela D;
    std::vector<PuntoXY> P;
    double f = 0;
    std::string TextoEscala;
};
HojaCaratula CalculaHojaCaratula(const DescParcela& parcela, const clDat& planta, const std::string& codigoPlanta);

// The photographs to try, in order, as paths in the photographs folder: the
// floor's own (a floor other than GN and SU of a known normas) then the
// parcel's 1, 2 and 3. A name that leads out of the folder is not a
// candidate. Empty when the floor is not found.
std::vector<std::string> FotosCaratula(clParcela& parcela, std::int16_t normas, const std::string& codigoPlanta,
                                       const std::string& carpetaFotos);

// Where a picture of proportion r (width / height) goes in the square P6-P7:
// the full width centred up and down (r >= 1) or the full height centred
// across; x, y its lower left corner and ancho its width.
void SituaFotoCaratula(double r, const HojaCaratula& h, double& x, double& y, double& ancho);

// What the window shows of the sketch besides the floor.
struct TextosCaratula {
    std::string Planta;        // the floor's code
    std::string Clave;         // "28.079.A.U.REF.GN"
    std::string Situacion;     // the parcel's situation and surfaces
    std::string TituloPlanta;  // TituloPlantaCroquis
    std::string CarpetaFotos;  // ending in the separator
};

// Draws the outline with the window's screen pen. Every step that fails is
// passed over; the pen keeps the colour, line and text settings left here.
void DibujarCaratulaCU1(clGraf& g, clParcela& parcela, const clDat& planta, const TextosCaratula& t,
                        FotosCaratulaCU1& fotos);
