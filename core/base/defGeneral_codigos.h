#pragma once
// defGeneral: short codes of cadastral data, the UTM lettering of map
// sheets and the names of line styles, point symbols and fill patterns. Two-character codes of numbers 0 to 329, one-character codes,
// sub-parcel codes, typed coordinate pairs, the ".geo" georeference of an
// image, the sheet and block parts of a coded cadastral reference computed
// from UTM coordinates, and the latitude band letter of a northing.
// None of them throws: bad input gives 0, 99, "A", false or the input itself.
#include <cstdint>
#include <string>
#include <string_view>

namespace defGeneral {

// "00".."99", then a letter and a figure up to "Z9" (329); 330 or more "Z+";
// negative numbers count as 0.
std::string CodigoDosCaracteres(std::int32_t numero);
// The number of a two-character code; 0 for anything that is not one.
std::int32_t ValorDosCaracteres(const std::string& codigo);

// 0..25 give "A".."Z", 30..39 give "0".."9", anything else "A".
std::string CaracterCodigo(std::int16_t indice);
// The inverse of CaracterCodigo on the first character; 99 when it has none.
std::int16_t ValorCaracterCodigo(const std::string& texto);

// True when the code is a sub-parcel code (one to three sub-parcel letters,
// or zeros); it is then rewritten right-aligned in 4 characters.
bool EsCodigoCorto(std::string& codigo);
// A sub-parcel code written as a number or with a figure suffix turned into
// letters, right-aligned in 4 characters ("   0" for none).
std::string NormalizaSubparcela(const std::string& codigo);

// A typed pair "x,y" or "x,y,z" ("." as decimal point). x is written as soon
// as it is read; z only when the third value is a number.
bool LeeParXY(const std::string& texto, double& x, double& y, double& z);
// The two corners of a ".geo" georeference (two lines "x,y"), ordered so that
// x1 < x2 and y1 < y2. False when the file cannot be read or the corners do
// not span a rectangle.
bool LeeArchivoCoordenadas(const std::string& ruta, double& x1, double& y1, double& x2, double& y2);
// The ".geo" georeference of an image, for every reader and writer: in the
// image's folder, the image's file name cut at its first "." (a dot of a
// folder never counts: "orto.2004.jpg" gives "orto.geo") followed by ".geo".
// An existing file of that name is found whatever the case of its letters
// and returned as it is spelt; otherwise the name ends in `extension` (a
// writer may ask for ".GEO"). "" for a path that names no file or that
// DivideRutaUltimoPunto refuses (a "..", a "//", a name beginning with ".").
std::string NombreArchivoGeo(const std::string& rutaImagen, const std::string& extension = ".geo");
// The same, saying whether it names a file (links followed), for the readers
// of many images: the fewest looks at the disk.
std::string NombreArchivoGeo(const std::string& rutaImagen, bool& esArchivo);

// Sheet and block (or grid cell, for a dispersed parcel) parts of a coded
// cadastral reference from UTM coordinates of zones 27 to 31. False, with
// block "0" and an empty sheet, outside the 100-kilometre squares covered.
bool CuadriculaUTM(double x, double y, std::string& manzana, std::string& hoja, std::int32_t escala,
                   std::int16_t huso, bool diseminado);
// Latitude band letter ("O" to "Z") of a northing.
std::string BandaLatitudUTM(double y);

// Display names of line styles, built-in point symbols and fill patterns;
// "?" for a number that has none (the pens take only numbers with a name).
std::string NombreTipoLinea(std::int16_t numero);
std::string NombreSimbolo(std::int16_t numero);
std::string NombreTrama(std::int16_t numero);

// Text helpers shared by the vocabulary modules: blanks trimmed at both ends,
// and letter case changed on ASCII and Latin-1 letters (so "Ñ" and "ñ", "Á"
// and "á" pair up).
std::string QuitaBlancos(std::string_view texto);
std::string Mayusculas(std::string_view texto);
std::string Minusculas(std::string_view texto);
// Equal without regard to letter case (in the sense above).
bool IgualesSinMayusculas(std::string_view a, std::string_view b);

}  // namespace defGeneral
