#pragma once
// The keys of every window that one folder builds and another opens. A key
// names the window and carries its family (the interface its callers drive)
// and the arguments its maker takes, so that the registry refuses, when
// compiling, a maker or a call of the wrong type. The families are only
// declared here: this header holds no Qt, and engine code uses the keys too.
// Registering and creating: core/base/RegistroVentanas.h. Each key says
// which folder builds its window and who opens it.

class QWidget;
class frmVondMain;

// The families, each defined in the header named beside it.
class VentanaHerramienta;  // comunes/ventanas/VentanaHerramienta.h: tool windows and calculation dialogs
class SelectorImagen;      // raster/Selectores.h
class SelectorElin;        // raster/Selectores.h
class DialogoTrazado;      // plot/DialogoTrazado.h
class SelectorOrtofoto;    // raster/Selectores.h
class SelectorPuntosRef;   // raster/Selectores.h
class DialogoPuntosMover;  // graphic/DialogoPuntosMover.h
class DialogoCuadricula;   // graphic/DialogosOpciones.h
class DialogoIncremento;   // graphic/DialogosOpciones.h
class DialogoCirculo;      // graphic/DialogosOpciones.h
class DialogoMinuta;       // graphic/DialogosOpciones.h
class DialogoBuscar;       // graphic/DialogosOpciones.h
class DialogoEstiloMUC;    // attributes/DialogoEstiloMUC.h
class ImagenRefVentana;    // core/dibujo/ImagenRefVentana.h
class VentanaPuntosRef;    // mainwin/DialogosAjuste.h
class DialogoPuntosMesa;   // mainwin/DialogosAjuste.h
class VentanaImagen;       // comunes/ventanas/VentanaImagen.h
class CapasReferencia;     // mainwin/ventanas/CapasReferencia.h
class DialogoImportacionFXCC;  // sketch/fxcc/DialogoImportacionFXCC.h
class DialogoIDRef;        // raster/DialogosImagenRef.h
class DialogoIDFondo;      // raster/DialogosImagenRef.h
class EditorListasIDRef;  // raster/DialogosImagenRef.h
class EleccionMunicipioCroquis;  // sketch/VentanasCroquis.h
class EleccionParcelaCroquis;    // sketch/VentanasCroquis.h
class DialogoPlantasGN;    // sketch/fxcc/DialogoPlantasGN.h
class DialogoRecalculoCroquis;  // sketch/DialogoRecalculoCroquis.h
class DialogoAGRef;        // lists/DialogoAGRef.h
class VisorDocumento;      // mainwin/DialogosPrincipales.h
class DialogoAcerca;       // mainwin/DialogosPrincipales.h
class DialogoCarpetaRaiz;  // mainwin/DialogosPrincipales.h
class DialogoNuevoGrafico;  // mainwin/DialogosPrincipales.h
class EditorCodigos;      // codes/VentanasCodigos.h
class DialogoConjuntosCodigos;  // codes/VentanasCodigos.h
class DialogoConjuntoActual;    // codes/VentanasCodigos.h
class DialogoBotonesCodigos;    // codes/VentanasCodigos.h

namespace Ventanas {

// A window's key: its name, its family `Interfaz` and its maker's arguments.
template <class Interfaz, class... Args>
struct ClaveVentana {
    const char* nombre;
};

// ---- Tool windows, made with their owner window (none for the modeless ones) ----

// analysis/ventanas; the main window's Herramientas > topology.
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmTpLog{"frmTpLog"};
// analysis/ventanas; the main window's Herramientas > surface calculation.
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmSpf{"frmSpf"};
// analysis/ventanas; the main window's Herramientas > inheritance errors.
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmHerencia{"frmHerencia"};
// analysis/ventanas; the main window's graphic surface report.
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmVondSpfInfo{"frmVondSpfInfo"};
// raster/ventanas; the main window's Herramientas > world files and ".geo".
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmVondTFW{"frmVondTFW"};
// raster/ventanas; the main window's Herramientas > orthophoto references.
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmOrtos{"frmOrtos"};
// raster/ventanas; the main window's Ver > image folder (modal; valCopyRight, valIcon).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmDatImag{"frmDatImag"};
// lists/ventanas; the main window's Herramientas > lists of graphic files.
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmArchivos{"frmArchivos"};
// exchange/ventanas; the main window's Herramientas > code tables (modeless).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmTabla{"frmTabla"};
// exchange/ventanas; the main window's Archivo > Importar > DXF (modeless; valCopyRight, valDat).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmRecDXF{"frmRecDXF"};
// exchange/ventanas; the main window's Archivo > Importar > DXF information (modeless;
// valCopyRight only: no document, so it opens in read-only mode too).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmLeeDXF{"frmLeeDXF"};
// exchange/ventanas; the main window's Archivo > Importar > parcel maps from SHP/DBF (modeless;
// valCopyRight, valDat, valPedirTabla, valPathDatGraf, valPathDatImag, valAplicacion).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmRecSHPCat{"frmRecSHPCat"};
// exchange/ventanas; the main window's Archivo > Exportar > DXF (modeless; valCopyRight,
// valPathDatFmt, valDat; no Inicio: the export starts from its own button).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmFDXF{"frmFDXF"};
// exchange/ventanas; the main window's Archivo > Exportar > FICC parcels, classic urban and
// rural, MUC urban and rural (modeless; valCopyRight, valPathDatFmt, valPathDatImag, then
// Inicio; the progress events PBarInicio, PBarValor, PBarFinal, EBarMensaje and Final).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmFUrb{"frmFUrb"};
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmFRus{"frmFRus"};
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmFUrb2007{"frmFUrb2007"};
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmFRus2007{"frmFRus2007"};
// exchange/ventanas; the main window's Archivo > Importar > classic FICC, urban and rural
// (modeless; valCopyRight, valDat, valSoloMUC, valPedirTabla, valPathDatGraf, valPathDatImag;
// the events of the main window's bar).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmRecUrb{"frmRecUrb"};
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmRecRus{"frmRecRus"};
// exchange/ventanas; the main window's Archivo > Importar > MUC FICC, urban and rural
// (modeless; valCopyRight, valDat, valPedirTabla, valPathDatGraf, valPathDatImag, then Inicio;
// the events of the main window's bar).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmRecUrb2007{"frmRecUrb2007"};
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmRecRus2007{"frmRecRus2007"};
// lists/ventanas; the main window's Archivo > Importar > merge of graphic files (modeless;
// valCopyRight, valDat, then Inicio).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmReunion{"frmReunion"};
// The main window's Archivo > Exportar > symbol generation (modeless; valCopyRight,
// valPathDatSimb, valDat; no Inicio).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmVondGenSb{"frmVondGenSb"};
// streets/ventanas; the main window's Herramientas > linear entities (modeless).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmElin{"frmElin"};
// reports/ventanas; the main window's Herramientas > attribute report (modeless).
inline constexpr ClaveVentana<VentanaHerramienta, QWidget*> frmInfoAtrs{"frmInfoAtrs"};

// sketch/ventanas; the main window's Archivo > Exportar > General floors (modal).
inline constexpr ClaveVentana<DialogoPlantasGN> frmFSimulaFXCC{"frmFSimulaFXCC"};
// sketch/ventanas; the main window's Archivo > Importar > sketch exchange folder and the
// import of the General-floor chain (modal).
inline constexpr ClaveVentana<DialogoImportacionFXCC> frmRFXCC{"frmRFXCC"};

// ---- Pickers, shown modally for one choice ----

// raster/ventanas; the attribute dialogs' image attribute and the image dialog.
inline constexpr ClaveVentana<SelectorImagen> frmAbrirImag{"frmAbrirImag"};
// streets/ventanas; the attribute dialogs' linear entity and street code.
inline constexpr ClaveVentana<SelectorElin> frmElinAtr{"frmElinAtr"};
// raster/ventanas (the orthophoto list, choosing); the coordinate-axis limits dialog.
inline constexpr ClaveVentana<SelectorOrtofoto> frmOrtosSelector{"frmOrtos"};
// raster/ventanas; the main window's Ver > reference points (editing) and the
// "Puntos Ref." buttons of the dialogs (choosing, through EleccionPuntosRef).
inline constexpr ClaveVentana<SelectorPuntosRef> frmVondPtsRef{"frmVondPtsRef"};

// ---- Building sketches ----

// sketch/ventanas; the main window's Archivo > Croquis Catastrales: the municipality folder.
inline constexpr ClaveVentana<EleccionMunicipioCroquis> frmCU1ElegirMun{"frmCU1ElegirMun"};
// sketch/ventanas; the main window's Archivo > Croquis Catastrales: the parcel and floor.
inline constexpr ClaveVentana<EleccionParcelaCroquis> frmCU1ParcelaPlanta{"frmCU1ParcelaPlanta"};
// sketch/ventanas; the end of the main window's FXCC import and General-floor chain:
// the recalculation of every parcel of a municipality folder (modal).
inline constexpr ClaveVentana<DialogoRecalculoCroquis> frmTopoCrq{"frmTopoCrq"};

// ---- Adjustment and point windows ----

// graphic/ventanas; the graphic window's recalculation of coordinates.
inline constexpr ClaveVentana<DialogoPuntosMover> frmVondPtsMover{"frmVondPtsMover"};
// graphic/ventanas; the main window's Próximo > Modo Cuadrícula (maker takes the owner).
inline constexpr ClaveVentana<DialogoCuadricula, QWidget*> frmVondCuadricula{"frmVondCuadricula"};
// graphic/ventanas; the main window's Dibujo > Incremento automático (maker takes the owner).
inline constexpr ClaveVentana<DialogoIncremento, QWidget*> frmVondIncrem{"frmVondIncrem"};
// graphic/ventanas; the main window's Dibujo > Opciones > Modo del círculo (maker takes the owner).
inline constexpr ClaveVentana<DialogoCirculo, QWidget*> frmVondCirculo{"frmVondCirculo"};
// graphic/ventanas; the main window's Dibujo > Generar Eje de Coordenadas (maker takes the owner).
inline constexpr ClaveVentana<DialogoMinuta, QWidget*> frmVondMinuta{"frmVondMinuta"};
// graphic/ventanas; the main window's search of an element (maker takes the owner).
inline constexpr ClaveVentana<DialogoBuscar, QWidget*> frmVondBuscar{"frmVondBuscar"};
// attributes/ventanas; the main window's Dibujo > Estilo centroides MUC (maker takes the owner).
inline constexpr ClaveVentana<DialogoEstiloMUC, QWidget*> frmEstiloMUCAct{"frmEstiloMUCAct"};
// mainwin/ventanas; the main window's tablet adjustment and background image set-up.
inline constexpr ClaveVentana<VentanaPuntosRef> frmVondRaster{"frmVondRaster"};
// mainwin/ventanas; the main window's tablet adjustment.
inline constexpr ClaveVentana<DialogoPuntosMesa> frmVondMesAj{"frmVondMesAj"};
// mainwin/ventanas; the main window's Ayuda > help documents (maker takes the owner for its icon).
inline constexpr ClaveVentana<VisorDocumento, QWidget*> frmVerContenido{"frmVerContenido"};
// mainwin/ventanas; the main window's Ayuda > Acerca de (maker takes the owner).
inline constexpr ClaveVentana<DialogoAcerca, QWidget*> frmVondAcerca{"frmVondAcerca"};
// mainwin/ventanas; the main window's Ver > Opciones > data root folder (maker takes the owner).
inline constexpr ClaveVentana<DialogoCarpetaRaiz, QWidget*> frmInfoPath{"frmInfoPath"};
// mainwin/ventanas; the main window's Archivo > Nuevo choices (maker takes the owner).
inline constexpr ClaveVentana<DialogoNuevoGrafico, QWidget*> frmVondNuevo{"frmVondNuevo"};

// ---- Code windows, made with their owner window ----

// codes/ventanas; the main window's Códigos > Editar códigos (modeless, held until its Final).
inline constexpr ClaveVentana<EditorCodigos, QWidget*> frmCod{"frmCod"};
// codes/ventanas; the main window's Códigos > Seleccionar códigos (modal).
inline constexpr ClaveVentana<DialogoConjuntosCodigos, QWidget*> frmCodSel{"frmCodSel"};
// codes/ventanas; the main window's Códigos > Selección de códigos actual (modal).
inline constexpr ClaveVentana<DialogoConjuntoActual, QWidget*> frmCodSAct{"frmCodSAct"};
// codes/ventanas; the main window's Códigos > Programar botones de códigos (modal).
inline constexpr ClaveVentana<DialogoBotonesCodigos, QWidget*> frmVondCodBotones{"frmVondCodBotones"};

// ---- Images, reference layers and plotting ----

// raster/ventanas; the main window's element image (an MDI child).
inline constexpr ClaveVentana<VentanaImagen> frmImag{"frmImag"};
// raster/ventanas (over raster/clIDRef); the graphic window's reference digital image.
inline constexpr ClaveVentana<ImagenRefVentana> IDRef{"IDRef"};
// mainwin/ reference-layer commands; the main window's file opening.
inline constexpr ClaveVentana<CapasReferencia, frmVondMain*> CapasRef{"CapasRef"};
// raster/ventanas; the main window's Ver > reference digital image.
inline constexpr ClaveVentana<DialogoIDRef, QWidget*> frmIDRef{"frmIDRef"};
// raster/ventanas; the main window's Ver > background image.
inline constexpr ClaveVentana<DialogoIDFondo, QWidget*> frmIDFondo{"frmIDFondo"};
// raster/ventanas; the main window's Herramientas > reference image lists and
// the reference image's list actions.
inline constexpr ClaveVentana<EditorListasIDRef, QWidget*> frmListIDRef{"frmListIDRef"};
// lists/ventanas; the main window's Ver > reference graphic file.
inline constexpr ClaveVentana<DialogoAGRef, QWidget*> frmAGRef{"frmAGRef"};
// plot/ventanas; the main window's Archivo > Imprimir, with the main window as owner.
inline constexpr ClaveVentana<DialogoTrazado, QWidget*> frmDatPlot{"frmDatPlot"};

}  // namespace Ventanas
