#pragma once
// The families of the reference-point window and the tablet-point dialog
// that the tablet adjustment and the background image set-up open (keys
// frmVondRaster and frmVondMesAj); no Qt here, so the command modules open
// them by key. Their windows are in mainwin/ventanas.
#include <string>

#include "core/documento/clDat.h"

class PuertoSerie;
class QWidget;
class clMath;

// The reference-point window: shown modeless; hiding or closing it ends the wait.
class VentanaPuntosRef {
public:
    virtual ~VentanaPuntosRef() = default;
    virtual QWidget* Ventana() = 0;
    virtual void valCopyRight(const std::string& texto) = 0;
    virtual void valPermanecer(bool v) = 0;
    virtual void PonerAjuste(const DatINI& d) = 0;
    virtual void LeerAjuste(DatINI& d) = 0;
};

// The tablet-point dialog: modal; true with the record when the adjustment was completed.
class DialogoPuntosMesa {
public:
    virtual ~DialogoPuntosMesa() = default;
    virtual bool Ejecuta(QWidget* dueño, const std::string& copyRight, clMath* gm, DatINI& d, PuertoSerie* puerto) = 0;
};
