#pragma once
// The files of a classic FICC import that makes one graphic file per capture
// unit: the run's folder and list names that are still free, each unit's
// file name inside the run's folder, and the ".lag" list that names every
// unit's file.
//
// A unit's identifier comes from the tramo file as it stands, so it never
// becomes a path by itself: only letters, figures, "_" and "-" are kept
// (any other byte becomes "_"), a name another identifier of the run already
// took gets "_2", "_3"…, and the path is accepted only inside the run's
// folder, part by part.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/ficc/LectorFICC.h"

class clDat;
class clMath;
class InformeFICC;
class OyenteCalculo;

// The first of base + ext, base + "_2" + ext, base + "_3" + ext… that names
// nothing in the folder (which ends in "/" or not); "" when none up to
// "_9999" is free or the folder is "".
std::string NombreLibreFICC(const std::string& carpeta, const std::string& base, const std::string& ext);

// Where a run that makes one graphic file per unit puts them: the first free
// folder of datGraf named after the key ("016080U", "016080U_2"…), made
// here, and the first free list name ("016080U.lag", "016080U_2.lag"…) in
// the DatGen folder of the settings of `familia` (the data root's DatGen
// when the setting is empty or names no folder). An empty Carpeta, with its
// "ERR: " line, when datGraf is no folder or the new one cannot be made.
struct DestinoUnidadesFICC {
    std::string Carpeta;
    std::string Lista;
    std::vector<std::string> Errores;
};
DestinoUnidadesFICC PreparaDestinoUnidadesFICC(const std::string& datGraf, const std::string& familia,
                                               const std::string& clave);

// The identifier as a part of a file name: letters and figures (ASCII), "_"
// and "-" kept, every other byte "_"; "_" for an empty identifier.
std::string NombreSeguroUnidad(const std::string& unidad);

class ArchivosUnidadFICC {
public:
    // carpeta: the run's folder of unit files; clave: the municipality key
    // ("016080U"), the first part of every name.
    ArchivosUnidadFICC(VarianteFICC v, std::string carpeta, std::string clave);

    // The unit's file (identifier trimmed): the folder, the key, the safe
    // name, ".slv"; the same identifier always gives the same file. "" when
    // the path would leave the folder (or the folder is gone).
    std::string Ruta(const std::string& unidad);

    // Writes the list of these units (in the run's order) to `ruta`: one
    // entry a unit (urban: the key as its sheet; rural: classic keys give
    // minor entity, zone and polygon from characters 1-3, 4-5 and 6-8, MUC
    // keys the polygon and the sector's code, see below), then a zero entry. The "ERR: " lines of what went wrong
    // (a unit whose path does not fit the list's 128 bytes or has no path:
    // its entry keeps the unit but no file; a list that could not be
    // written); empty when all went well.
    std::vector<std::string> EscribirLista(const std::string& ruta, const std::vector<std::string>& unidades);

private:
    VarianteFICC v_;
    std::string carpeta_, clave_;
    std::map<std::string, std::string> rutas_;  // by trimmed identifier
    std::set<std::string> tomados_;             // names given in the run
};

// The graphic file of the unit being read, when the run makes one per unit:
// made before the unit with the target's codes, saved and let go after it.
class DocumentoUnidadFICC {
public:
    struct Datos {
        VarianteFICC Variante = VarianteFICC::ClasicoUrbana;
        std::string Firma;            // the caption text of the program
        std::string CarpetaImagenes;  // the image folder
        double Escala = 0;            // the tramo header's scale
    };
    DocumentoUnidadFICC();
    ~DocumentoUnidadFICC();
    DocumentoUnidadFICC(const DocumentoUnidadFICC&) = delete;
    DocumentoUnidadFICC& operator=(const DocumentoUnidadFICC&) = delete;

    // Makes the new file `ruta` (its initial window and sizes those of the
    // urban or rural sets, the target's style set, the header's scale) and
    // copies into it, in order, every code of valid type of `destino`. A
    // file already there is never replaced. False, with an "ERR: " line in
    // the log and the report box, when the file was not made: the unit then
    // goes to the target alone.
    bool Crea(const std::string& ruta, clDat& destino, const Datos& datos, InformeFICC* informe,
              OyenteCalculo* oyente);
    // The unit's document, or null.
    clDat* Documento() const { return dat_.get(); }
    // Saves the unit's file ("** Archivo para la Unidad de Captura: " and its
    // name first) and lets it go; a failed save is an "ERR: " line.
    void Guarda(InformeFICC* informe, OyenteCalculo* oyente);

private:
    std::unique_ptr<clMath> geo_;
    std::unique_ptr<clDat> dat_;
};
