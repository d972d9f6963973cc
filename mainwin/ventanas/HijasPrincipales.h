#pragma once
// The main window's own windows, beside the session it owns: the modeless
// tool and exchange windows held until their Final, the code chooser, the
// element image, the graphic and sketch windows and the text window.
#include <QPointer>
#include <QRect>
#include <memory>

#include "codes/ventanas/frmCodNuevo.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "comunes/ventanas/VentanaImagen.h"
#include "graphic/ventanas/frmZorvi.h"
#include "mainwin/ventanas/frmVondText.h"

struct HijasPrincipales {
    // The modeless tool windows, held until their Final event.
    std::unique_ptr<VentanaHerramienta> frmTab, fElin, fInfoAtrs;
    // The exchange windows of the Archivo menu, each held until its Final:
    // the imports that work on the open document, the DXF information, the
    // exports and the symbol generation.
    std::unique_ptr<VentanaHerramienta> frmRUrb, frmRRus, frmRUrb2007, frmRRus2007, frmRDXF, fRSHPCat, fReunion;
    std::unique_ptr<VentanaHerramienta> frmLDXF, fUrb, fRus, fUrb2007, fRus2007, fDXF, fGenSb;
    // The code chooser of the element being edited, kept once made.
    QPointer<frmCodNuevo> fCodigo;
    QPointer<VentanaImagen> fImag;
    // The graphic window of the open file (none while no file is shown).
    QPointer<frmZorvi> fGraf;
    // The building-sketch window; the text window.
    QPointer<frmZorvi> fCU1;
    QPointer<frmVondText> frmTexto;
    // The graphic window's place before the text window first showed beside
    // or over it, given back when the text window is hidden.
    struct Lugar {
        bool guardado = false;
        bool maximizada = false;
        QRect geometria;
    } LugarGrafica;
};
