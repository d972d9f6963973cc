#pragma once
// The family of the General-floor export dialog (key frmFSimulaFXCC, built
// by sketch/ventanas) as the main window's command drives it: a new one for
// every use, its inputs set in the order declared, shown modally with
// Muestra (over its owner, whose icon it takes), its results read after.
#include <cstdint>
#include <string>

class QWidget;

class DialogoPlantasGN {
public:
    virtual ~DialogoPlantasGN() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valPathDatFmt(const std::string& carpeta) = 0;
    virtual void valPathDatImag(const std::string& carpeta) = 0;
    // The cadastral graphic file the run reads.
    virtual void valNombreArchivo(const std::string& ruta) = 0;
    virtual void Muestra(QWidget* dueño) = 0;
    // The exchange folder the run made, without its final separator; ""
    // when cancelled, refused or nothing was found.
    virtual std::string valPathDestino() const = 0;
    // The codes of the last run; 0 without one.
    virtual std::int16_t valDelegacion() const = 0;
    virtual std::int16_t valMunicipio() const = 0;
};
