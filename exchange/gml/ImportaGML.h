#pragma once
// The import of a cadastral GML file into the open graphic file: the report's
// list of the parcels' references, and every ring of the file's parcels and
// buildings stored as one line of the code "LI".
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/EleccionArchivo.h"
#include "core/documento/clDat.h"
#include "exchange/gml/defGMLParcela.h"

// The command's title: the caption of its message boxes and its status text.
inline constexpr const char* TituloImportarGML = "Importar formato GML de Parcela";

// The picker of the file to import, from `carpetaFormatos` ("GMLParcela"
// inside it when there is one), its messages titled `titulo`: a file of
// another kind is told before anything is read.
EleccionArchivo EleccionArchivoGML(const std::string& carpetaFormatos, const std::string& titulo);

// Why nothing can be imported into a graphic file without the code "LI".
std::string MensajeSinCodigoLI(const std::string& archivo);

// The report's first lines: its title, the file and, when the file is a
// cadastral-parcel GML read to its end, the references of its parcels.
std::vector<std::string> InicioInformeGML(const std::string& ruta);

// The rings of the file (the building reader): its status, and the points
// when it is 0.
struct AnillosLeidosGML {
    std::int16_t Estado = 3;
    std::int32_t NumPuntos = 0;
    std::vector<defGMLParcela::PuntoGML> Puntos;
};
AnillosLeidosGML LeeAnillosGML(const std::string& ruta);

// Stores each ring as one line of the code "LI" (of a 2D or 3D line type)
// after one undo point, and adds the report's closing lines: a notice when
// there is no point, one "ERR: " line per ring the document refuses, the
// missing code, nothing stored, and the number of points read. True when a
// line was stored or there was nothing to store.
bool GuardaAnillosGML(clDat& dat, const AnillosLeidosGML& anillos, std::vector<std::string>& informe);
