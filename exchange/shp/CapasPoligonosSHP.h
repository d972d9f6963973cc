#pragma once
// The polygon layers of the parcel-map import: parcels, blocks and polygons,
// construction and crop subparcels. Each ring becomes a limit line of the
// layer's line code and each current record of the table one centroid of its
// centroid code, placed at COORX/COORY, with the cadastral reference derived
// from the table's fields and settled against its REFCAT.
#include <cstdint>
#include <string>

class ImportacionSHP;

// The reference a parcel record describes: by TIPO "R"/"X" (rural), "D" or
// "U" (urban); "" for any other TIPO. Texts trimmed and in capitals.
std::string ReferenciaParcelaSHP(const std::string& tipo, double delegacion, double municipio,
                                 const std::string& hoja, const std::string& masa, const std::string& parcela);
// The reference of a block or polygon: that of its parcel number 0.
std::string ReferenciaManzanaSHP(const std::string& tipo, double delegacion, double municipio,
                                 const std::string& hoja, const std::string& masa);
// The kind of a reference (defDat::ValidaRefCat), a rural kind 2 whose sixth
// character is a figure counting as 8 (no sector letter).
std::int32_t ClaseReferenciaSHP(const std::string& referencia);

// The filler of a reference that cannot be loaded.
inline constexpr const char* ReferenciaRelleno = "00000000000000";

// The readers, each on its layer ("PARCELA", "MASA", "CONSTRU"; the crop
// subparcels on "SUBPARCE" with its subparcel and crop tables).
void LeerCapaParcelas(ImportacionSHP& imp, const std::string& capa);
void LeerCapaManzanas(ImportacionSHP& imp, const std::string& capa);
void LeerCapaSubparcelasConstruccion(ImportacionSHP& imp, const std::string& capa);
void LeerCapaSubparcelasCultivo(ImportacionSHP& imp, const std::string& capa, const std::string& tablaSubparcelas,
                                const std::string& tablaCultivos);
