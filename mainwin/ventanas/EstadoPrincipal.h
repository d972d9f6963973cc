#pragma once
// The main window's own windows beside its session: the modeless tool and exchange windows held until their Final, the code
// chooser, the element image, the graphic and sketch windows and the text
// window. The session (SesionPrincipal) holds the
// documents and the state the command modules work on.
#include <QPointer>
#include <memory>

#include "codes/ventanas/frmCodNuevo.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "comunes/ventanas/VentanaImagen.h"
#include "graphic/ventanas/frmZorvi.h"
#include "mainwin/SesionPrincipal.h"
#include "mainwin/ventanas/frmVondText.h"

struct EstadoPrincipal : SesionPrincipal {
    // The session the command modules receive.
    SesionPrincipal& Sesion() { return *this; }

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
};
