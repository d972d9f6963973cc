#pragma once
// Georeference files of images. The ".GEO" beside an image gives its extent
// by the outer edges of its pixels: two lines "XMin,YMin" and "XMax,YMax".
// World files (".TFW", ".JGW", ".SDW") give six numbers: the pixel size
// along X, two rotation terms, the pixel size along Y (negative: rows run
// southwards) and the centre of the upper-left pixel. ER Mapper headers
// (".ers") give the raster's size in cells, the cell size and the outer
// corner of its upper-left cell. This module reads, checks, converts and
// writes them; every read is bounded and every write replaces its file safely.
#include <cstdint>
#include <optional>
#include <string>

// The extent of an image, XMin < XMax and YMin < YMax.
struct ExtensionGeo {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

// The six lines of a world file, in their order.
struct ArchivoMundo {
    double TamañoX = 0;  // line 1: terrain units per pixel along X
    double Giro1 = 0;    // line 2: first rotation term
    double Giro2 = 0;    // line 3: second rotation term
    double TamañoY = 0;  // line 4: pixel size along Y, negative
    double CentroX = 0;  // line 5: X of the centre of the upper-left pixel
    double CentroY = 0;  // line 6: Y of the centre of the upper-left pixel
};

// The files that place an image: its ".GEO" (see NombreArchivoGeo, written
// as ".GEO" when none exists) and its world files (the image's path with the
// extension after its last "." replaced); each found whatever the case of
// its letters.
struct NombresGeorreferencia {
    std::string GEO, TFW, JGW, SDW;
};
// False, with the names empty, for a path that DivideRutaUltimoPunto refuses.
bool NombresDeImagen(const std::string& rutaImagen, NombresGeorreferencia& nombres);

// The text of a ".GEO": two lines of numbers with 5 decimals, CR LF.
// Throws ErrorSistema 6 for a value too large to be written.
std::string TextoArchivoGeo(const ExtensionGeo& e);

// Reads the first six lines of a world file (each ended by CR, CR LF or LF;
// the last may end with the file), each with ValNum. False when the file
// cannot be read, holds fewer than six lines within its first bytes, or a
// value too large for a 64-bit number.
bool LeeArchivoMundo(const std::string& ruta, ArchivoMundo& m);
// The text of a ".TFW": six numbers with 14 decimals, CR LF. Throws
// ErrorSistema 6 for a value too large to be written.
std::string TextoArchivoTFW(const ArchivoMundo& m);

enum class ValidezMundo { Valida, Invalida, Rotacion };
// Invalida unless the pixel size along X is above 0 and along Y below 0;
// then Rotacion when a rotation term is not exactly 0.
ValidezMundo CompruebaMundo(const ArchivoMundo& m);

// The two conversions for an image of ancho × alto pixels (both above 0):
// the ".GEO" is the outer edges of the pixels, the world file the centre of
// the upper-left pixel.
ArchivoMundo MundoDeGeo(const ExtensionGeo& e, std::int32_t ancho, std::int32_t alto);
ExtensionGeo GeoDeMundo(const ArchivoMundo& m, std::int32_t ancho, std::int32_t alto);

// ---- ER Mapper headers ----

// What a header gives: each value only when its line was found in its block
// and read; the rotation line, trimmed, when one was found.
struct CabeceraERS {
    std::optional<double> Xdimension, Ydimension, NrOfLines, NrOfCellsPerLine, Eastings, Northings;
    std::optional<std::string> Rotacion;
};

// The number after the first "=" of a header line, trimmed, read with
// ValNum; 0 for a line without "=". Nothing for a number too large.
std::optional<double> ValorERS(const std::string& linea);

// Whether a file looks like a header, from its first lines alone: the first
// one that is not blank names "DatasetHeader Begin" (in any case), as the
// reader below looks for it.
bool IdentificaERS(const std::string& ruta);

// Reads the header's lines up to the line "DatasetHeader End" (names found
// anywhere in a line, in any case). A file that cannot be read gives an
// empty header, which the checks refuse.
CabeceraERS LeeCabeceraERS(const std::string& ruta);

// The first check the header fails, as its text ("No se encontró el valor
// Xdimension. (Resolución X).", ...); "" when it passes. On success `e`
// holds the extent (Eastings, Northings the upper-left corner); a result
// too large for a number fails with "Valores fuera de rango.".
std::string CompruebaCabeceraERS(const CabeceraERS& c, ExtensionGeo& e);
// The refusal of a header (lines joined by "\n", one at the end).
std::string TextoRechazoERS(const std::string& ruta, const std::string& fallo);
// The warning of a rotated header; "" when the header has no rotation line
// or it ends in "0:0:0.0".
std::string TextoRotacionERS(const std::string& ruta, const CabeceraERS& c);

// Converts one header into the ".GEO" beside it (NombreArchivoGeo), without
// a question: an existing ".GEO" is replaced only when the new one is
// written. Returns the report: "No se pudo abrir " + path, the refusal, or
// the rotation warning followed by "Ok." or "No se pudo crear: " + the
// ".GEO"'s path; lines end in "\n". `nombreGeo` is the ".GEO" derived ("" when
// none).
std::string ConvertirERSaGEO(const std::string& ruta, std::string& nombreGeo);
