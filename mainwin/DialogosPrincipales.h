#pragma once
// The main window's own dialogs that its command modules open by key
// (core/base/ClavesVentanas.h); mainwin/ventanas builds them. Each is made
// anew for one use: its values in, shown modally.
#include <cstdint>
#include <string>

// The help document viewer (frmVerContenido).
class VisorDocumento {
public:
    virtual ~VisorDocumento() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    // Loads the document; false (nothing to show) when the file cannot be
    // read or is too long to be a document.
    virtual bool valNombreArchivo(const std::string& ruta) = 0;
    virtual void Muestra() = 0;
};

// The data root folder (frmInfoPath): the folders made and their keys saved
// by the dialog itself when the user accepts one.
class DialogoCarpetaRaiz {
public:
    virtual ~DialogoCarpetaRaiz() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void Muestra() = 0;
};

// What the new graphic file's dialog returns.
struct SeleccionNuevo {
    bool Cancelado = true;
    std::int16_t ListaSemilla = 0;
    std::int16_t EstiloArchivo = 0;
    double EscalaReferencia = 1000;
};

// The new graphic file (frmVondNuevo): the seed code list, the style set and
// the reference scale of the file to create at the path; it creates nothing.
class DialogoNuevoGrafico {
public:
    virtual ~DialogoNuevoGrafico() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valCopyVond(const std::string& texto) = 0;
    virtual void valArchivoSLV(const std::string& ruta) = 0;
    // Shown modally: the user's choices.
    virtual SeleccionNuevo Muestra() = 0;
};

// "Acerca de" (frmVondAcerca): the version, the captions and the read-only mode.
class DialogoAcerca {
public:
    virtual ~DialogoAcerca() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valCopyVond(const std::string& texto) = 0;
    virtual void valFileEXE(const std::string& ruta) = 0;
    virtual void valSoloConsulta(bool v) = 0;
    // Fills the labels from the values.
    virtual void Carga() = 0;
    virtual void Muestra() = 0;
};
