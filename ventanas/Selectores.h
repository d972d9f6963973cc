#pragma once
// The pickers that dialogs open and that other folders build: the image
// picker (the BMP and JPEG files of the image folder) and the linear-entity
// picker. The folder that builds a picker registers its window here; a
// caller asks for a new one for every use and does nothing when none is
// registered.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;
class clDat;

class SelectorImagen {
public:
    virtual ~SelectorImagen() = default;
    // Shows the picker modally on the name it receives (relative to the
    // folder); returns the chosen name, the received one when the operator
    // cancelled, or "" when the operator removed the image.
    virtual std::string Elige(const std::string& imagenOrg, const std::string& copyRight, const std::string& carpeta,
                              QWidget* padre) = 0;
};

class SelectorElin {
public:
    virtual ~SelectorElin() = default;
    // Shows the picker modally on the list file (which may be empty and
    // comes back as the file the picker worked on) and the document (null
    // when there is none); returns the chosen entity's number, 0 or less
    // when nothing was chosen.
    virtual std::int32_t Elige(const std::string& copyRight, std::string& archivoELN, bool soloConsulta, clDat* dat,
                               QWidget* padre) = 0;
};

using FabricaSelectorImagen = std::function<std::unique_ptr<SelectorImagen>()>;
using FabricaSelectorElin = std::function<std::unique_ptr<SelectorElin>()>;

// Registers the window that serves the pickers (an empty function removes it).
void RegistraSelectorImagen(FabricaSelectorImagen fabrica);
void RegistraSelectorElin(FabricaSelectorElin fabrica);
// A new picker, or null when none is registered.
std::unique_ptr<SelectorImagen> NuevoSelectorImagen();
std::unique_ptr<SelectorElin> NuevoSelectorElin();
