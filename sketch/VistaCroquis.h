#pragma once
// Opening a floor of a parcel for the sketch window: the municipality of the
// cadastral file's sketch association, its folders, the parcel read in the
// read-only mode, the floor and its drawing, each check with its message.
#include <cstdint>
#include <memory>
#include <string>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "sketch/CarpetaCroquis.h"
#include "sketch/clParcela.h"

// A floor open for the sketch window, with the texts of its title block.
struct CroquisAbierto {
    std::unique_ptr<clMath> Math;
    std::unique_ptr<clParcela> Parcela;
    std::unique_ptr<clDat> Dat;
    std::string Clave;         // "28.079.A.U"
    std::string CarpetaFotos;  // ending in the separator
    std::string Situacion;
    std::string TituloPlanta;
    std::int16_t NivelDetalle = 0;

    // Releases the drawing, the parcel and the geometry in that order (each
    // uses the next) and empties the texts.
    void Libera() {
        Dat.reset();
        Parcela.reset();
        Math.reset();
        Clave.clear(), CarpetaFotos.clear(), Situacion.clear(), TituloPlanta.clear();
        NivelDetalle = 0;
    }
};

// Opens floor `planta` of parcel `refCat` under the sketch root datCrq
// (ending in the separator). "" and c filled; or the message of the first
// check that failed ("No se encontró …", "Valores incorrectos en …", "No se
// encontró el municipio …", "No se encontró la carpeta …", "Archivo de
// parcela … no válido." …) with nothing left open.
std::string AbreCroquis(const std::string& datCrq, const AsociacionCroquis& m, const std::string& copyRight,
                        const std::string& refCat, const std::string& planta, CroquisAbierto& c);

// The floor's drawing of the parcel's current floor (its file name in the
// parcel's folder) open read-only in dat, the parcel's situation as its
// first auxiliary text and "FP" as its second: "". Otherwise dat is empty
// and the text is "ERR: …" (with the file's path) ending in CR LF.
std::string AbrirPlantaCroquis(clParcela& parcela, const std::string& archivoSLV, std::unique_ptr<clDat>& dat);
