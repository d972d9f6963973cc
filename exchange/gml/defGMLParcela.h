#pragma once
// The cadastre's GML files (INSPIRE cadastral parcels 3.0 and 4.0, the
// extended 2D buildings) read as text, one line at a time: elements are
// recognised by fixed tag texts searched in each prepared line, as the
// cadastre writes them (one element per line, start and end tag of a simple
// element on the same line, a ring's coordinates on its "posList" line).
//
// Lines are bytes: the tag texts are ASCII, element values are decoded from
// UTF-8 (DecodificaUTF8) and every other text taken from a line is read as
// Windows-1252 bytes. Lines end at LF, CR LF and CR; a line longer than
// LongitudMaximaLinea fails the reading (status 3).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace defGMLParcela {

// A point of a ring as the readers hand it over.
struct PuntoGML {
    std::int32_t Poligono = 0;      // surface (or polygon) number
    std::int16_t InicioAnillo = 0;  // 1 first point of an exterior ring, 2 of an interior one, 0 other
    double X = 0;                   // first coordinate of the pair, as written
    double Y = 0;                   // second coordinate
};

// What the parcel reader fills: the wanted parcel and its zoning. Flags are
// -1 (true) and 0 (false); dates are day counts since 1899-12-30.
struct DatGMLParcela {
    std::int16_t Delegacion = 0;
    std::int16_t Municipio = 0;
    std::int16_t EsLocal = 0;
    std::int16_t EsLocalNS = 0;
    std::int16_t ZonaLeida = 0;
    std::string LetraZona;
    std::string Referencia;  // 14 characters, blank-padded
    std::string SrsName;
    double Superficie = 0;
    std::int16_t NumExteriores = 0;
    std::int16_t NumInteriores = 0;
    std::int32_t NumPuntos = 0;
    std::int32_t UltimoPunto = 0;
    double EnvXMin = 0, EnvYMin = 0, EnvXMax = 0, EnvYMax = 0;
    double RefPuntoX = 0, RefPuntoY = 0;
    double FechaVersion = 0;
    std::string Etiqueta;
    std::string Namespace;
    std::string GmlId;
    std::string IdMultiSuperficie;
    std::string IdSuperficie;
    std::string IdPuntoRef;
    std::int16_t EscalaOriginal = 0;
    std::int16_t ZonaNumExteriores = 0;
    std::int16_t ZonaNumInteriores = 0;
    std::int32_t ZonaNumPuntos = 0;
    std::int32_t ZonaUltimoPunto = 0;
    double PrecisionEstimada = 0;
    double ZonaEnvXMin = 0, ZonaEnvYMin = 0, ZonaEnvXMax = 0, ZonaEnvYMax = 0;
    double ZonaRefPuntoX = 0, ZonaRefPuntoY = 0;
    double ZonaFechaVersion = 0;
    std::string ZonaReferencia;
    std::string ZonaEtiqueta;
    std::string ZonaNombreNivel;
    std::string ZonaNamespace;
    std::string ZonaEnlace;
    std::string ZonaIdMultiSuperficie;
    std::string ZonaIdSuperficie;
    std::string ZonaNivel;
    std::string ZonaIdPuntoRef;
    std::int16_t Esquema40 = 0;
};

// The longest line read (bytes); a longer one fails the reading.
inline constexpr std::size_t LongitudMaximaLinea = std::size_t{256} << 20;

// ---- Line preparation and values ----

// The line without its comments, and the comment texts joined. Only a
// comment that begins on the line is recognised; an empty comment at the
// start of the line swallows the rest of it.
std::pair<std::string, std::string> QuitaComentarios(std::string_view linea);
// The line trimmed, with the namespace prefix of its leading tag removed
// (gml, cp, base, gmd, bu-ext2d, bu-core2d) and that of the first end tag of
// the same namespace.
std::string QuitaPrefijos(std::string_view linea);
// The steps every line goes through: TABs out, blanks trimmed, comments out,
// prefixes out. `minusculas` receives its lower-case copy (ASCII letters).
void PreparaLinea(std::string& linea, std::string& minusculas);
// The name and the (UTF-8 decoded) value of a line made of start tag, value
// and end tag; both empty for anything else (a start tag with attributes).
std::pair<std::string, std::string> ValorEtiqueta(std::string_view linea);
// What follows the leading tag text `etiqueta` (compared without regard to
// case), without double quotes, "</" and ">".
std::string TextoTrasEtiqueta(std::string_view linea, std::string_view etiqueta);
// A value's UTF-8 sequences kept when they stand for a Windows-1252
// character (128 to 255), dropped otherwise, as is any byte of no complete
// sequence; bytes below 32 become blanks. The result is UTF-8.
std::string DecodificaUTF8(std::string_view texto);
// The pair of numbers of a one-line "lowerCorner", "upperCorner" or "pos"
// element; (0, 0) when the value holds no blank.
void ParCoordenadas(std::string_view linea, double& x, double& y);

// ---- Rings ----

// The four parallel lists of the points read, with the last point's index and
// the planned upper bound.
struct AnillosGML {
    std::vector<std::int16_t> Marca;
    std::vector<std::int32_t> Superficie;
    std::vector<double> X, Y;
    std::int32_t Ultimo = -1;
    std::int64_t Cota = -1;

    // Marks, surfaces and coordinates of points 0 to Ultimo; std::out_of_range
    // when the lists do not hold them (no ring was ever sized).
    std::vector<PuntoGML> Puntos() const;
};

// Reads the ring of a "posList": its start-tag text (before the first ">")
// and its coordinate text (lower case, end tags removed, trimmed). The count
// comes from "count=", else from the text's length over `divisor`; a count
// below 2 reads nothing. It only sizes the lists, never beyond what the text
// can hold: the points stored are those of the text. `exterior` marks the
// ring's first point 1, else 2.
void LeeListaCoordenadas(std::string_view etiqueta, std::string_view coordenadas, double divisor,
                         bool exterior, std::int32_t superficie, AnillosGML& anillos);

// Whether a file looks like one of the cadastre's GML files the readers
// take, from its first 64 KiB alone: an XML declaration, a feature
// collection and the schema of the cadastral parcels or of the extended
// buildings, whatever their letter case and prefixes.
bool IdentificaGML(const std::string& ruta);

// ---- Readers ----

// Reads the parcels of a cadastral-parcel file up to the one whose reference
// equals `filtro` (a blank filter: the first one), with its outline and the
// zoning it links to. Status: 0 found, 1 no XML declaration, 2 no
// "cadastralparcels.xsd", 3 no file or a failed read, 4 read to the end
// without a match. `referencias` receives the references of the parcels read.
// Only what bad input raises becomes a status; any other error is thrown on.
std::int16_t LeeGMLParcela(const std::string& ruta, DatGMLParcela& dat, std::vector<PuntoGML>& puntosParcela,
                           std::vector<PuntoGML>& puntosZona, const std::string& filtro,
                           std::int32_t& numReferencias, std::vector<std::string>& referencias);

// Reads every ring of the parcels and buildings of a cadastral GML file into
// one list. Status: 0 read, 1 no XML declaration, 2 neither
// "buildingextended2d.xsd" nor "cadastralparcels.xsd", 3 no file or a failed
// read. The points are handed over only when "</featurecollection>" comes.
// Only what bad input raises becomes a status; any other error is thrown on.
std::int16_t LeeGMLEdificios(const std::string& ruta, std::int32_t& numPuntos, std::vector<PuntoGML>& puntos);

}  // namespace defGMLParcela
