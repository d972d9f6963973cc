#pragma once
// The families of the sketch-folder dialogs that the main window's sketch
// command opens and sketch/ventanas builds (keys frmCU1ElegirMun and
// frmCU1ParcelaPlanta). A caller makes a new one for every use, sets its
// inputs in the order declared, shows it with Muestra (modal, over its owner,
// whose icon it takes) and reads the results afterwards.
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// The municipality folder chooser.
class EleccionMunicipioCroquis {
public:
    virtual ~EleccionMunicipioCroquis() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valCopyVond(const std::string& texto) = 0;
    // The sketch root folder, ending in the path separator.
    virtual void valPathDatCroquis(const std::string& carpeta) = 0;
    // The municipality given; a negative code: none, the settings' last one
    // is preselected.
    virtual void PonMunicipio(std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                              std::int16_t normas) = 0;
    virtual void Muestra(QWidget* dueño) = 0;
    // Cancelled or removed: the given municipality; else the chosen one,
    // whose folder with "Fotos" and "Croquis" exists.
    virtual void LeeMunicipio(bool& cancelado, bool& quitar, std::int16_t& codDel, std::int16_t& codMun,
                              std::string& idInt, std::int16_t& normas) = 0;
};

// The parcel and floor chooser. Actions: 0 nothing, 1 change the
// municipality, 2 remove it, 3 show the floor, 4 print the parcel's CU-1
// sheet, 5 copy the General floor (kind 1, 22, 23 or 21), 6 list the parcels,
// 7 remove the sketch shown.
class EleccionParcelaCroquis {
public:
    virtual ~EleccionParcelaCroquis() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valPathDatCroquis(const std::string& carpeta) = 0;
    virtual void PonContexto(const std::string& parcela, const std::string& planta, std::int16_t codDel,
                             std::int16_t codMun, const std::string& idInt, std::int16_t normas,
                             const std::string& nombreDelegacion, const std::string& nombreMunicipio,
                             bool soloVisualizacion, bool hayCroquis) = 0;
    // The parcel folders kept from an earlier showing (empty: the dialog
    // reads the folder itself).
    virtual void PonParcelasVisibles(const std::vector<std::string>& parcelas) = 0;
    virtual void Muestra(QWidget* dueño) = 0;
    virtual void LeeEleccion(bool& cancelado, std::int16_t& accion, std::int16_t& tipo, bool& borrarInterior,
                             std::string& parcela, std::string& planta, bool& listaNueva) = 0;
    // The parcel folders the dialog read (when LeeEleccion said listaNueva).
    virtual void LeeParcelasVisibles(std::vector<std::string>& parcelas) = 0;
};
