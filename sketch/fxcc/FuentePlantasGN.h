#pragma once
// The cadastral graphic file a General-floor export reads: its header
// checked before it is opened, its read-only opening (the source is never
// locked or changed), and the count of the parcel centroids the export
// will turn into parcels.
#include <cstdint>
#include <memory>
#include <string>

class clDat;
class clMath;
class cldGElto;
class OyenteCalculo;

// Why the file cannot be a source, as the message shows it ("No se encontró
// el archivo gráfico:", a file that is no graphic file or is locked, or one
// whose identification values are not 2 and 2, then a line with the path);
// "" when it can.
std::string ComprobacionFuenteGN(const std::string& ruta, const std::string& firma);

// The source opened read-only with the image folder given, its display mode
// 0 (every code visited); nullptr when it did not open.
std::unique_ptr<clDat> AbreFuenteGN(const std::string& ruta, const std::string& firma,
                                    const std::string& carpetaImagenes, clMath* geometria);

// A parcel centroid (styles 1140, 1240, 1340, 1540) whose surface was
// calculated (status 2 or 4).
bool EsCentroideParcelaGN(const cldGElto& e);
// The centroid styles of parcels (1140, 1240, 1340, 1540) and of
// subparcels (1130, 1230, 1330, 1531, 1536).
bool EsEstiloParcelaGN(std::int16_t estilo);
bool EsEstiloSubparcelaGN(std::int16_t estilo);

// How often a walk over n elements moves the bar: n / 40, halves to even,
// at least 2.
std::int32_t PasoProgresoGN(std::int32_t elementos);

// The valid parcel centroids of the document, every element visited once;
// the bar (0..elements) moves every PasoProgresoGN elements.
std::int32_t CuentaCentroidesParcelaGN(clDat& doc, OyenteCalculo* oyente);
