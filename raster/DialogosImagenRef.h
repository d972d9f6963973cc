#pragma once
// The reference digital image dialog and the background image dialog as the
// main window drives them: made with their owner, given the family caption
// and their values, shown modally, then read. Neither changes a file or a
// window: the caller carries out the action code they return.
#include <cstdint>
#include <string>

#include "core/base/ClavesVentanas.h"

class DialogoIDRef {
public:
    virtual ~DialogoIDRef() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    // The caller's context code and view-mode flag are kept, not used; both
    // paths are trimmed.
    virtual void PonerDatos(std::int32_t contexto, const std::string& imagen, std::int16_t modoVista, bool desplazada,
                            bool visible, std::int32_t modoRaster, const std::string& lista) = 0;
    virtual void Muestra() = 0;
    // Action codes: 0 accept, 1 remove, 2 browse, 3 default image, 11 remove
    // the shift, 12 shift, 14 write the shifted ".geo", 32 browse the lists,
    // 34 image of the list, 35 list image for the current view.
    virtual void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modoRaster,
                           std::string& lista) const = 0;
};

class DialogoIDFondo {
public:
    virtual ~DialogoIDFondo() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    // Colours 0x00BBGGRR; the zoom-centre factor 0.1 to 10 (0: repeat the last one).
    virtual void PonerDatos(std::int32_t contexto, const std::string& imagen, bool visible, std::int32_t modoRaster,
                            std::int32_t colorPantalla, std::int32_t colorBandas, double factor) = 0;
    virtual void Muestra() = 0;
    // Action codes: 0 accept, 1 remove, 2 browse, 41 manual georeference.
    virtual void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, std::int32_t& modoRaster,
                           std::int32_t& colorPantalla, std::int32_t& colorBandas, double& factor) const = 0;
};

// The editor of the reference image lists as its callers drive it: made
// with its owner, given its values, shown modally, then read.
class EditorListasIDRef {
public:
    virtual ~EditorListasIDRef() = default;
    virtual void valCopyRight(const std::string& texto) = 0;
    // The image folder, ending in "/": every image name is relative to it.
    virtual void valPathDatImag(const std::string& carpeta) = 0;
    // The list to open (trimmed); with `directo` an existing one is opened
    // without the file dialog.
    virtual void valArchivoLIR(const std::string& ruta) = 0;
    virtual void valDirecto(bool directo) = 0;
    virtual void Muestra() = 0;
    // After it closed: the list when that file exists (else ""), the image
    // on display when it exists under the image folder (else "") and the
    // centre of its extent as shown.
    virtual std::string valArchivoLIR() const = 0;
    virtual std::string valImagenLIR() const = 0;
    virtual double valX0() const = 0;
    virtual double valY0() const = 0;
};
