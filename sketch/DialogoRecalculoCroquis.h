#pragma once
// The family of the sketch-folder recalculation dialog (key frmTopoCrq, built
// by sketch/ventanas) as the main window's commands drive it after an import
// into a municipality folder: a new one for every use, its inputs set in the
// order declared, then shown modally with Muestra. Nothing is read back: the
// results are the recalculated parcel and floor files and the report the user
// reads or prints.
#include <string>

class QIcon;
class QWidget;
class clParcela;
struct DatMUN;

class DialogoRecalculoCroquis {
public:
    virtual ~DialogoRecalculoCroquis() = default;
    // The family caption (its first 8 characters are shown and compared with
    // the signature of every parcel file).
    virtual void valCopyRight(const std::string& texto) = 0;
    // The folder of the parcel folders (the municipality's "Croquis"),
    // ending in the path separator.
    virtual void valPathParcelas(const std::string& carpeta) = 0;
    // The municipality record of that folder.
    virtual void valDatosMunicipio(const DatMUN& datos) = 0;
    // A parcel the caller holds open (none by default); it stays the
    // caller's and must outlive the dialog.
    virtual void valParActual(clParcela* parcela) = 0;
    // The complete topological calculation of every floor before its
    // surfaces (false by default).
    virtual void valTopoCal(bool calcular) = 0;
    // The second half of the caption and the report's first line (by default
    // "Importar formato FXCC/FXCU1/FXCR").
    virtual void valTitulo(const std::string& titulo) = 0;
    // The window's icon (it keeps its own when none is given).
    virtual void valIcon(const QIcon& icono) = 0;
    // Shown modally over its owner; the run starts when it first shows.
    virtual void Muestra(QWidget* dueño) = 0;
};
