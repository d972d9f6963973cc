#pragma once
// What the reference image and background image dialogs decide: the raster
// modes they offer, the zoom-centre factor's box, which buttons a reference
// image, its shift and its list leave on, and the path labels.
#include <cstdint>
#include <string>

namespace OpcionesImagenRef {

// The display raster modes: copy, white transparent, white transparent and black to white.
inline constexpr std::int32_t ModoNormal = 0xCC0020, ModoAnd = 0x8800C6, ModoInvertir = 0xBB0226;
// A mode of the three; any other value is the plain copy.
std::int32_t ModoVis(std::int32_t modo);

// The zoom-centre factor: 0.1 to 10, anything else (not a number included) 0.
double Factor(double f);
// The factor typed in the box ("," read as "."), 0 when it is no number or out of range.
double FactorDeTexto(const std::string& texto);
// The box's text: two decimals.
std::string TextoFactor(double f);

// The buttons of the reference image dialog that need an image, a shift or a list.
struct BotonesIDRef {
    bool Quitar, Desp, QuitarDesp, CrearGEO, Def, Aceptar, Zoom, Lista, LirDef, Funciones;
};
BotonesIDRef Botones(bool hayImagen, bool desplazada, bool hayLista);

// A path as the dialogs' labels show it: three blanks, then the path cut to n characters.
std::string EtiquetaRuta(const std::string& ruta, std::int32_t n);

}  // namespace OpcionesImagenRef
