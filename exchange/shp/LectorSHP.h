#pragma once
// Reader of the cadastre's shapefiles: a ".shp" with its ".shx" index beside
// it. Opening checks both headers, reports what it found line by line, and
// keeps the record index; records are then handed out one at a time as plain
// shape records. Only Point, PolyLine and Polygon records are returned; the
// other kinds are counted and named in the report.
//
// Nothing in the files is trusted: an index entry whose record header lies
// past the end of the ".shp" counts as a wrong type, and a record is read only
// when its parts and points fit between its offset and the end of the file,
// so memory never grows past the file's size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/defGeneral.h"

class LecturaArchivo;

struct PuntoSHP {
    double X = 0;
    double Y = 0;
};

struct RegistroSHP {
    double XMin = 0;
    double YMin = 0;
    double XMax = 0;
    double YMax = 0;
    std::int32_t NumPartes = 0;
    std::int32_t NumPuntos = 0;
    // Index in Puntos of the first point of each part, as stored.
    std::vector<std::int32_t> Partes;
    // All points of all parts, in file order.
    std::vector<PuntoSHP> Puntos;
};

// One part of a shape record as the layer readers take it. A part is sound
// when its start lies within the points and not before the start of the
// sound part before it; its points are then Primero .. Primero + N - 1, up to
// the next sound part's start or the last point, all within Puntos. A part
// that is not sound indexes nothing: Primero and N are as the file gives
// them (N up to the next part's start, or to the point count), for its
// report line.
struct ParteSHP {
    std::int32_t Parte = 0;
    std::int64_t Primero = 0;
    std::int64_t N = 0;
    bool Valida = false;
};
// The parts of a record in order, every start checked before it is used.
std::vector<ParteSHP> PartesSHP(const RegistroSHP& registro);

// Shape kinds that LeerRegistroSHP returns.
inline constexpr std::int32_t TipoPuntoSHP = 1;
inline constexpr std::int32_t TipoLineaSHP = 3;
inline constexpr std::int32_t TipoPoligonoSHP = 5;

// Name of a shape type ("Polygon"); "¿?" for a number that names none.
std::string NombreTipoSHP(std::int32_t tipo);
// A big-endian 32-bit field; a first byte of 128 or more throws the overflow
// error (values of 2^31 and more cannot be read).
std::int32_t BigEndianLong(const std::uint8_t bytes[4]);

// Files of the cadastre's deliveries come from systems that ignore case: a
// ".shx" is found whatever the case of its name (core/base/defGeneral.h).
using defGeneral::ResuelveSinMayusculas;

// Whether a file looks like a ".shp" (or its ".shx"), from its 100-byte
// header alone: the file code 9994 and the version 1000.
bool IdentificaSHP(const std::string& ruta);

class LectorSHP {
public:
    LectorSHP();
    ~LectorSHP();
    LectorSHP(const LectorSHP&) = delete;
    LectorSHP& operator=(const LectorSHP&) = delete;

    // Opens the ".shp" at the path and its ".shx"; the report's lines are
    // joined with CR LF. True when it is open and at least one readable kind
    // was found. A failure before any file is opened (missing file, wrong
    // extension, missing index) leaves an open shapefile open.
    bool OpenSHPCat(const std::string& ruta, std::string& informe);
    // Closes the open shapefile: "" when one was open, else
    // "Error: No inicializado.".
    std::string CloseSHPCat();
    // Number of records of the open shapefile, 0 when none is open.
    std::int32_t NumRegistrosSHP() const;
    // Reads record n (1-based). True when it was read; the type comes back in
    // `tipo` (also for a line or polygon with too few parts or points, or one
    // that does not fit in the file; 0 for other kinds and failed reads).
    // The part starts come back as stored, unchecked: PartesSHP checks them.
    bool LeerRegistroSHP(std::int32_t n, RegistroSHP& registro, std::int32_t& tipo);

private:
    struct Entrada {
        std::uint64_t posicion;
        std::int32_t tipo;
    };
    // Reads n bytes at the offset through a block kept in memory; false when
    // they are not all within the file or the read fails.
    bool LeeEn(std::uint64_t posicion, void* destino, std::size_t n);
    void Vacia();

    bool abierto_ = false;
    std::unique_ptr<LecturaArchivo> shp_;
    std::vector<Entrada> indice_;
    std::vector<std::uint8_t> bloque_;
    std::uint64_t inicioBloque_ = 0;
};
