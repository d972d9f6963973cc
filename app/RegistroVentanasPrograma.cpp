/*
 * Registers, in a single pass, the windows that each folder builds, by calling that folder's own
 * registration function. Calls that get the printer hand it on to the windows that print. The
 * others register windows that take no printer. main calls this once, after installing the
 * platform layer and before building the main window.
 */
#include "app/RegistroVentanasPrograma.h"

#include "analysis/ventanas/RegistroCalculo.h"
#include "attributes/ventanas/RegistroAtributos.h"
#include "codes/ventanas/RegistroCodigos.h"
#include "exchange/ventanas/frmFDXF.h"
#include "exchange/ventanas/frmFUrb.h"
#include "exchange/ventanas/frmLecturaDXF.h"
#include "exchange/ventanas/frmRecFICC.h"
#include "exchange/ventanas/frmRecSHPCat.h"
#include "exchange/ventanas/frmTabla.h"
#include "graphic/ventanas/RegistroGrafico.h"
#include "lists/ventanas/RegistroListas.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "mainwin/ventanas/RegistroDialogosPrincipales.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "plot/ventanas/RegistroTrazado.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "raster/ventanas/RegistroOrtos.h"
#include "raster/ventanas/RegistroPuntosRef.h"
#include "reports/ventanas/RegistroInformes.h"
#include "sketch/ventanas/RegistroCroquis.h"
#include "sketch/ventanas/frmFSimulaFXCC.h"
#include "streets/ventanas/RegistroElin.h"

// main always passes a printer here: the system printer or, failing that, a PDF file printer. It
// only hands the pointer on; the unique_ptr in main keeps it alive until main returns.
void RegistraVentanasPrograma(Impresora* impresora) {
    RegistraVentanasCalculo(impresora);
    // The graphic, attribute, image, reference-layer, reference-point, plot and adjustment windows
    // register without the printer.
    RegistraVentanasGraficas();
    RegistraVentanasAtributos();
    RegistraVentanasIntercambio(impresora);
    RegistraVentanasDXF(impresora);
    RegistraVentanasSHP(impresora);
    RegistraVentanaExportacionDXF(impresora);
    RegistraVentanasExportacionFICC(impresora);
    RegistraVentanasFICC(impresora);
    RegistraVentanasElin(impresora);
    RegistraVentanasCroquis(impresora);
    RegistraVentanaPlantasGN(impresora);
    RegistraVentanasInformes(impresora);
    RegistraVentanasListas(impresora);
    RegistraVentanasImagenes();
    RegistraVentanaListasIDRef(impresora);
    RegistraCapasReferencia();
    RegistraVentanasOrtos(impresora);
    RegistraVentanasPuntosRef();
    RegistraVentanasTrazado();
    RegistraVentanasAjuste();
    RegistraDialogosPrincipales(impresora);
    RegistraVentanasCodigos(impresora);
}
