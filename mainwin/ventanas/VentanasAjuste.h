#pragma once
// The reference-point window and the tablet-point dialog that the tablet
// adjustment and the background image set-up open (their families in
// mainwin/DialogosAjuste.h). They are built with the reference points and
// registered in the window registry (keys frmVondRaster and frmVondMesAj);
// with nothing registered the commands that need them beep.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/documento/clDat.h"
#include "mainwin/DialogosAjuste.h"

// Shows the reference-point window with the record and waits, window events
// running, until the user closes it, it is destroyed or seguir() turns false
// (the document was closed). True with the record read back when the window
// was closed by the user; false when nothing is registered or the wait was cut.
bool EsperaPuntosReferencia(DatINI& d, const std::string& copyRight, const std::function<bool()>& seguir);

// Registers the real windows under their keys (frmVondRaster, frmVondMesAj).
void RegistraVentanasAjuste();
