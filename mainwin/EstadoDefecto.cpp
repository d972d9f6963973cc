/*
 * Fills a window-state record with the drawing defaults, one field at a time. The sketch variant
 * runs the plain defaults first and then overrides a few fields: the distance settings are scaled
 * to the floor's reference scale, and the reference file, image and point aids are turned off.
 */
#include "mainwin/EstadoDefecto.h"

#include <numbers>

#include "core/base/CoordenadaIndefinida.h"

void ValoresEstadoDefecto(EstadoVentana& e, bool estiloMUC) {
    e.TipoActual = 0;
    e.CentroideActual = -32767;
    e.ModoContinuo = false;
    e.VectorMinimo = 0.75;  // 0.75 mm on paper at the reference scale 1:1000
    e.AnguloMinimo = std::numbers::pi / 180.0;
    e.ModoPunto = 0;
    e.AnchoTexto = 10;
    e.AltoTexto = 10;
    e.AnguloTexto = 0;
    e.ModoAcotacion = 2;
    e.DistanciaAcotacion = 10;
    e.DesplazamientoAcotacion = 0;
    e.DecimalesAcotacion = 2;
    e.IncrementoAuto = false;
    e.MarcaRustica = 0;
    e.SprUnicaAuto = false;
    e.SepararSprUnica = true;
    e.CodigoSprUnica = estiloMUC ? "CV" : "633";
    e.RotuloNumerico = false;
    e.IncrementoRotulo = false;
    e.TipoIncremento = 11;
    e.ModoCuadricula = false;
    e.SepProximidad = 100;
    e.SepVisualizacion = 100;
    e.CuadriculaVisible = true;
    e.CuadriculaProximidad = true;
    e.ProximoContinuo = false;
    e.ProximoPreferenteLinea = false;
    e.ProximoCodigo = false;
    e.DistanciaProximo = 2.5;
    e.VisualizarProximo = false;
    e.Cota = 0;
    e.ModoGrafico = 0;
    e.NumParalelas = 2;
    e.DistanciaParalelas = 1;
    e.RadioCirculo = 1;
    e.ModoCirculo = 2;
    e.ArcoCirculo = false;
    e.GradoInterpolacion = 3;
    e.DistanciaInterseccion = 1;
    e.DecimalesInterseccion = 2;
    e.AGRefActivo = false;
    e.AGRefVisible = true;
    e.AGRefProximo = true;
    e.AGRefDuplicarDirecto = true;
    e.AGRefCambioEscala = false;
    e.AGRefColor = 0;
    // Drops any reference file held by a previous document.
    e.AGRefDat.reset();
    e.IDRefActiva = false;
    e.IDRefCargada = false;
    e.IDRefDesplazada = false;
    e.IDRefModoVis = SRCCOPY;
    e.IDRefArchivo.clear();
    e.IDRefDX = CoordenadaIndefinida;
    e.IDRefDY = CoordenadaIndefinida;
    e.SupVisibles = false;
    e.SupOpcion = false;
    e.SoloSuperficies = false;
    e.SupNivel = -1;  // every level
    e.SupGrosor = 1;
    e.ColorElastica = 16777215;  // white
    e.ModoOrto = false;
    e.PuntosRefVisibles = true;
}

void ValoresEstadoCroquis(EstadoVentana& e, double escalaRef) {
    // Always uses the non-MUC defaults, so CodigoSprUnica already starts as "633" here.
    ValoresEstadoDefecto(e, false);
    // Keeps 0.75 mm of paper in ground units; at 1:500 this gives 500 × 0.75 / 1000 = 0.375.
    e.VectorMinimo = escalaRef * 0.75 / 1000;
    e.AnguloMinimo = std::numbers::pi / 180.0;
    // At 1:1000 this gives 10, matching the plain default.
    e.DistanciaAcotacion = escalaRef / 100;
    // Below 1:450 the distance grows by half. At 1:400 it is 400 / 400 × 1.5 = 1.5; at 1:1000 it
    // is 2.5, the plain default.
    e.DistanciaProximo = escalaRef / 400 * (escalaRef < 450 ? 1.5 : 1.0);
    // At 1:1000 this gives 5; at 1:500 it gives 2.5.
    e.DistanciaInterseccion = escalaRef / 200;
    e.SepProximidad = 10;
    e.SepVisualizacion = 10;
    e.ProximoContinuo = true;
    e.VisualizarProximo = true;
    e.AGRefProximo = false;
    e.AGRefActivo = false;
    e.AGRefDat.reset();
    e.IDRefActiva = false;
    e.IDRefCargada = false;
    e.PuntosRefVisibles = false;
    e.CodigoSprUnica = "633";
}
