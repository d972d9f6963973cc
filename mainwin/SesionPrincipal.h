#pragma once
// The main window's session: the open documents, the drawing state, the
// last values, the paths and modes, the sketch shown and the settings the
// commands read. Plain data and engine objects, no window: the command
// modules work on it beside the frame (MarcoPrincipal), and their tests
// build one without a window.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "attributes/ValoresAnteriores.h"
#include "codes/BotonesCodigos.h"
#include "core/documento/clDat.h"
#include "core/estado/EstadoVentana.h"
#include "core/geometria/clMath.h"
#include "core/plumas/clPlot.h"
#include "mainwin/Arranque.h"
#include "mainwin/GuardadoAutomatico.h"
#include "platform/PuertoSerie.h"
#include "sketch/FotosCaratulaCU1.h"
#include "sketch/clParcela.h"

struct SesionPrincipal {
    // The tablet's port (its tag is the tablet state, TabletaEtiqueta its copy).
    std::unique_ptr<PuertoSerieLinea> MSCommA;

    std::string ArchivoSemilla;
    // The building sketch's document. The sketch shown: its geometry and
    // parcel (released after the document, which uses both), the parcel
    // and floor, the reference the sketch command locates when it ends,
    // the texts of the title block and its photograph kept decoded.
    std::unique_ptr<clDat> DatCroquis;
    std::unique_ptr<clMath> MathCroquis;
    std::unique_ptr<clParcela> ParcelaCroquis;
    std::string RefCatCroquis, PlantaCroquis, RefCatLocalizar;
    std::string CarpetaFotosCroquis, ClaveCroquis, SituacionCroquis, TituloPlantaCroquis;
    FotosCaratulaCU1 FotosCU1;
    BotonesCodigos Botones;
    GuardadoAutomatico Guardado;
    bool Arrancando = false;
    bool Cerrando = false;
    bool ModoVisualizacion = true;
    bool ModoSoloConsulta = true;
    std::int16_t EstiloMUC = 44;
    std::int16_t EstiloMUCLibre = 44;
    std::string CodigoActual, CodigoAnterior;
    int EnAtributos = 0;
    int GuardaCodigo = 0;  // the code box is being set by a procedure
    std::string TextoFamilia;   // family caption; its first 8 characters are "Selvatro"
    std::string TextoCopyVond;  // product caption; its first 8 characters are "Quimbrel"
    std::string TituloAplicacion = "Quimbrel";
    std::string PathPrograma, PathManual, PathHistorico, PathAyudaNuevo, PathPruebaMesa;
    RutasDatos Rutas;
    std::array<std::string, 3> Recientes;
    ValoresAnteriores ValAnt;
    EstadoVentana Estado;
    double FactorEscala = 1.0;
    bool EsperaRaster = false;
    bool HayImagen = false;
    std::string ImagenActual, ImagenPedida;
    std::string UltimoValorBuscar;
    std::int16_t UltimoLugarBuscar = 5;
    std::string TabletaEtiqueta = "-1";  // the tablet port's tag: "-1" none, "1".."4" the model
    // The parcel folders of the associated sketch municipality as the parcel
    // chooser read them, kept between its showings; emptied when the
    // municipality changes.
    std::vector<std::string> ParcelasVisibles;

    std::unique_ptr<clMath> Gm;
    std::unique_ptr<clPlot> clP;
    std::unique_ptr<clDat> Dat;
    // The reference graphic file's document and the title block's: each
    // shared with its field of the drawing state (AGRefDat, CaratulaDat).
    std::shared_ptr<clDat> DatRef, DatCaratula;
    std::unique_ptr<clDat> DatAux;

    // A document is open.
    bool HayArchivo() const { return Dat && Dat->Inicializado(); }
};
