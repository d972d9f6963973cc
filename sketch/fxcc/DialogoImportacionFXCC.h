#pragma once
// The family of the sketch exchange-folder import dialog (key frmRFXCC,
// built by sketch/ventanas) as the main window's commands drive it: a new
// one for every use, its inputs set in the order declared, shown modally
// with Muestra, its results read after it closed.
//
// Given an existing exchange folder and both codes, the dialog imports that
// folder by itself as soon as it shows; otherwise the user picks a folder
// under DatFmt.
#include <cstdint>
#include <string>

class QIcon;
class QWidget;

class DialogoImportacionFXCC {
public:
    virtual ~DialogoImportacionFXCC() = default;
    // The family caption, written into the municipality, parcel and floor files.
    virtual void valCopyRight(const std::string& texto) = 0;
    // The exchange data folder DatFmt, ending in the path separator.
    virtual void valPathDatFmt(const std::string& carpeta) = 0;
    // The general data folder (the street list goes there).
    virtual void valPathDatGen(const std::string& carpeta) = 0;
    // The image folder given to the floor graphic files.
    virtual void valPathDatImag(const std::string& carpeta) = 0;
    // The sketch root DatCrq, ending in the path separator.
    virtual void valPathDatCroquis(const std::string& carpeta) = 0;
    // An exchange folder to import at once (automatic mode when it exists).
    virtual void valCarpetaFXCC(const std::string& carpeta) = 0;
    // Delegación 1..99 and Municipio 1..999; any other value stores 0.
    virtual void valCodDel(std::int16_t codigo) = 0;
    virtual void valCodMun(std::int16_t codigo) = 0;
    // The text after the application's title in the caption and the report's title.
    virtual void valTitulo(const std::string& titulo) = 0;
    virtual void valIcon(const QIcon& icono) = 0;
    virtual void Muestra(QWidget* dueño) = 0;
    // After it closed: 15 urbana, 240 rústica, -32767 when the municipality
    // could not be made, 0 when nothing was imported.
    virtual std::int16_t valNormas() const = 0;
    virtual std::int16_t valCodDel() const = 0;
    virtual std::int16_t valCodMun() const = 0;
    // The Id letter of the new municipality folder, trimmed.
    virtual std::string valId() const = 0;
};
