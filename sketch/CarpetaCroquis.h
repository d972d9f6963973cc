#pragma once
// The municipality folder of building sketches associated with a graphic
// file, as the main window's sketch commands read, check and walk it: the
// association the file's header holds, the checks of the folder before
// anything in it is used, the parcel file checked and opened read-only, and
// the listing of the folder's parcels and floors.
#include <cstdint>
#include <string>
#include <vector>

#include "sketch/RegistroMunicipio.h"
#include "sketch/clParcela.h"

class clDat;
class clMath;
class OyenteCalculo;

// The association of a graphic file: normas (15 urbana, 240 rústica), the
// codes, the identifier and the names, trimmed.
struct AsociacionCroquis {
    std::int16_t Normas = 0;
    std::int16_t CodMun = 0;
    std::int16_t CodDel = 0;
    std::string IdInt;
    std::string NombreMunicipio;
    std::string NombreDelegacion;
};
AsociacionCroquis LeeAsociacionCroquis(const clDat& dat);
// Stores the association of a municipality record (codes, normas, trimmed
// identifier and the names).
void FijaAsociacionCroquis(clDat& dat, const DatMUN& mun);
// Removes the association: codes -1, no identifier, normas -32767, no names.
void QuitaAsociacionCroquis(clDat& dat);

// The municipality file of a choice checked as the association needs it:
// "" when it exists and agrees with the choice (its record in mun); else
// "No se encontró " or "Valores incorrectos en " and its path.
std::string CompruebaArchivoMunicipio(const std::string& raiz, std::int16_t codDel, std::int16_t codMun,
                                      const std::string& idInt, std::int16_t normas, DatMUN& mun);

// A checked municipality folder: its file and record, the folder and its
// "Fotos" and "Croquis" folders (paths as they exist, without the final
// separator).
struct CarpetasCroquis {
    std::string ArchivoMunicipio;
    std::string Municipio;
    std::string Fotos;
    std::string Croquis;
    DatMUN Registro;
};

// The checks of the associated folder under the sketch root (raiz ends in
// the separator): the municipality file there and agreeing with the
// association, the folder, its "Fotos" and its "Croquis". "" when all hold,
// else the message of the first that failed.
std::string CompruebaCarpetasCroquis(const std::string& raiz, const AsociacionCroquis& a, CarpetasCroquis& c);

// The folder of a parcel in a "Croquis" folder (given with its final
// separator) and its ".par" file, as they exist whatever their letter case.
void RutasParcelaCroquis(const std::string& carpetaParcelas, const std::string& referencia, std::string& carpeta,
                         std::string& archivo);

// Checks the parcel file of a reference: the check's status (1 or 2 valid;
// 0 missing or unreadable, -1 another reference or normas; a failed check
// counts as 0) and, when valid, the descriptor to open it with: where it
// lies, read-only, with the signature.
std::int16_t CompruebaParcelaCroquis(const std::string& carpetaParcelas, const std::string& referencia,
                                     std::int16_t normas, const std::string& firma, DescParcela& d);
// Opens a checked parcel read-only in `parcela` (a fresh object), its floors'
// centroids loaded when asked; false, with nothing made, when its file has
// gone since the check. An error of the opening goes to the caller.
bool AbreParcelaComprobada(DescParcela& d, clMath* geometria, clParcela& parcela, bool cargarCentroides = true);
// Both: the check's status, 0 too when the file went before the opening;
// the file's path comes back in `archivo`.
std::int16_t AbreParcelaCroquis(const std::string& carpetaParcelas, const std::string& referencia,
                                std::int16_t normas, const std::string& firma, clMath* geometria, clParcela& parcela,
                                std::string& archivo, bool cargarCentroides = true);

// "Archivo de parcela REF no válido." CR LF "Archivo: PATH".
std::string ParcelaNoValidaCroquis(const std::string& referencia, const std::string& archivo);

// The listing of the parcel folders `nombres` (as defCroquis::ListaParcelas
// gives them) of a checked folder, in the byte order of their names: one
// line per parcel folder ("Parcela: NAME " and the parcel's
// listing line, or its invalid-file line), then the counts of the parcels
// opened and their floors. The listener follows the sort and the walk.
struct ListadoCroquis {
    std::int32_t Carpetas = 0;  // parcel folders found
    std::int32_t Parcelas = 0;  // parcels opened
    std::int32_t Plantas = 0;   // their floors
    std::string Texto;
};
ListadoCroquis ListadoParcelasCroquis(const CarpetasCroquis& c, std::vector<std::string> nombres, std::int16_t normas,
                                      const std::string& firma, clMath* geometria, OyenteCalculo* oyente);
// The listing's progress step: (n - 1) / 50 rounded half to even, at least 2.
std::int32_t PasoListadoCroquis(std::int32_t n);
