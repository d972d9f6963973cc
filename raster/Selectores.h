#pragma once
// The families of the pickers that dialogs open and that other folders
// build: the image picker (the BMP and JPEG files of the image folder), the
// linear-entity picker and the reference-point list. The folder that builds
// a picker registers it in the window registry (keys frmAbrirImag,
// frmElinAtr and frmVondPtsRef); a caller creates a new one for every use and
// does nothing when none is registered.
#include <cstdint>
#include <string>

#include "core/estado/PuntosReferencia.h"

class QWidget;
class clDat;

class SelectorImagen {
public:
    virtual ~SelectorImagen() = default;
    // Shows the picker modally on the name it receives (relative to the
    // folder, or a full path under it), with or without its preview; returns
    // the chosen name, the received one (relative when it was a full path
    // under the folder) on every way out but choosing or removing, or ""
    // when the operator removed the image.
    virtual std::string Elige(const std::string& imagenOrg, const std::string& copyRight, const std::string& carpeta,
                              bool visImagen, QWidget* padre) = 0;
};

// The orthophoto references (the window "frmOrtos", choosing; key
// frmOrtosSelector), as the axis-limits, plot, merge and reference-point
// dialogs load four corners from it.
struct RegOrtofoto;
class SelectorOrtofoto {
public:
    virtual ~SelectorOrtofoto() = default;
    // Shows the orthophoto list modally; the orthophoto left on display, and
    // true when it has a name.
    virtual bool Elige(RegOrtofoto& orto, const std::string& copyRight, QWidget* padre) = 0;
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

// The reference-point list: the main window edits its table in it, and a
// dialog's "Puntos Ref." button chooses one point (EleccionPuntosRef, in
// comunes/ventanas, does that for every dialog). Used once: the mode and
// table, then Muestra, then LeerPuntosRef.
class SelectorPuntosRef {
public:
    virtual ~SelectorPuntosRef() = default;
    // The family caption, whose first 8 characters the list shows.
    virtual void valCopyRight(const std::string& texto) = 0;
    // Editing (true) or choosing mode, the display-and-snap option and the
    // table shown (slots 0 to 12; slots 0 to 11 are listed).
    virtual void PonerPuntosRef(bool edicion, bool visualizar, const PuntosReferencia& puntos) = 0;
    // Shows the list modally over padre, with padre's icon.
    virtual void Muestra(QWidget* padre) = 0;
    // After the list closed: the chosen slot (0 to 11, -1 for none), the
    // option and the table as the list leaves it (only editing changes it).
    virtual void LeerPuntosRef(int& indice, bool& visualizar, PuntosReferencia& puntos) const = 0;
};
