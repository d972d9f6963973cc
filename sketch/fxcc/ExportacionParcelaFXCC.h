#pragma once
// One parcel of the sketch folders written out in the cadastre's exchange
// form: its folder in an exchange folder (the photographs, the floor-plan
// DXF and the expediente ".ASC"), and its fixed-width floor listing.
#include <cstdint>
#include <string>

#include "sketch/fxcc/TablaMunicipios.h"

class clParcela;

// How the parcel's folder and files are named: one folder named by the
// reference (Carpeta1), or the sheet (or polygon) and the parcel below it,
// with short (Carpeta0) or long (Carpeta2) file names.
enum ModoCarpetaFXCC : std::int16_t { Carpeta0 = 0, Carpeta1 = 1, Carpeta2 = 2 };

struct OpcionesExportacionFXCC {
    bool UsarFecha = false;     // the date below in place of the case's date
    double Fecha = 0;           // days since 1899-12-30
    std::string Destino;        // the exchange folder ("/" added when missing)
    std::string RaizFotos;      // the folder the stored photograph names hang from
    RegTabMuni Municipio;       // its Gerencia and names head the ".ASC"
    bool LineasLCLT = false;    // the LC and LT lines go to the DXF too
    bool UsosDeTabla = false;   // the ".ASC" uses from each floor's table (else its centroids)
    std::int16_t ModoCarpeta = Carpeta0;  // any other value counts as 0
    // Photograph names: 0 their own; 2 the reference + "_1", "_2"; any other
    // the reference + "_FOTO_1", "_FOTO_2".
    std::int16_t NombreFotos = 1;
};

// Writes the parcel (initialised; its file is not saved) into its folder
// below the destination and returns the log ("ERR: " and "ATN: " lines, CR
// LF after each). A reference that is not 14 letters or figures, or a
// parcel without floors, writes nothing. Each file is written whole or not
// at all ("ERR: No se pudo escribir " and its path); the others go on.
std::string ExportarFXCC(clParcela& parcela, const OpcionesExportacionFXCC& opciones);

// The parcel's listing records (94 characters and CR LF each) appended to
// `salida`; the log of "ERR: " lines. Nothing is appended for a parcel
// without floors or with a reference that is not 14 characters.
std::string ListadoFXCC(const clParcela& parcela, std::string& salida);

// Helpers the General-floor export shares.
namespace fxcc {
// The ".ASC" line of a boundary street: "" for none (code 0 or less);
// type (2), name (25), number (4) and letter (1) otherwise; the name alone
// in its 25 characters between blanks and "0000" for one known by name only.
std::string LineaLindero(std::int32_t via, const std::string& tipo, const std::string& nombre,
                         std::int32_t policia, const std::string& duplicado);
// The street code as ".ASC" writes it: 5 figures, 99999 as "00000".
std::string CodigoViaASC(std::int32_t via);
// A text for a line of a file: trimmed, upper case, control characters as
// blanks.
std::string TextoLinea(const std::string& texto);
// Whether a cadastral reference (as stored, trimmed) is 14 letters or figures.
bool ReferenciaValida(const std::string& referencia);
}  // namespace fxcc
