#pragma once
// The editing tools of the graphic window: the edition (the elements put in
// edition, the one shown with its vertices), the selection commands, the
// element information, deletion, undo and redo, stepping through the
// vertices, the polygon and centroid searches and the saved selection. They
// extend the drawing tools, so one object installed with FijaEjecutores
// serves both.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/CoordenadaIndefinida.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "graphic/DibujoZorvi.h"
#include "graphic/ReemplazoElto.h"

class EdicionZorvi : public DibujoZorvi {
public:
    explicit EdicionZorvi(MotorZorvi& ventana) : DibujoZorvi(ventana), w(ventana) {}

    // The point of the last selection by point in the document.
    double PuntoSeleccionX = 0, PuntoSeleccionY = 0;

    // ---- Selection and information ----
    void EXEdTodo() override;
    void EXEdInvertir() override;
    void EXEdVentana() override;
    void PuntoEdVentana(double X, double Y) override;
    void EXInfoElemento(std::int16_t Boton, double& X, double& Y) override;
    void EXInfoSiguienteElemento() override;
    void SeleccionaElemento(double X, double Y, bool Siguiente) override;
    // Loads the current element of the document (or of the reference file)
    // as the element in edition and describes it.
    void LeeElementoEdicion(bool Centrar) override;
    void LeeElementoEdicionAGRef(bool Centrar);
    void MuestraElementoEdicion(bool Centrar);
    // Rebuilds the edition kept in the temporary marks and shows the element IdEd.
    void ResituaEdicion(std::int32_t IdEd);

    // ---- Delete, undo, redo and the vertex steps ----
    void EXEliminar() override;
    void EXDesHacer() override;
    void EXReHacer() override;
    void EXModificarSiguiente(std::int16_t Paso) override;

    // ---- Polygon and centroid searches ----
    void EXEdPoligono() override;
    void PuntoEdPoligono(double X, double Y) override;
    void FinPoligono() override;
    void EXEdCentroide() override;
    void PuntoEdCentroide(double X, double Y) override;

    // ---- Line edits ----
    void EXModificarVerticeBorrar() override;
    void EXModificarVerticeMover() override { EXModificarVerticeMover(false, 0, 0); }
    void EXModificarVerticeMover(bool Punto, double X, double Y) override;
    void EXModificarDireccion() override;
    void EXModificarAlisar() override;
    void EXModificarCerrar() override;
    void EXModificarVerExtremos() override;
    void EXModificarParalela() override { EXModificarParalela(false, 0, 0); }
    void EXModificarParalela(bool Punto, double X, double Y) override;
    void EXCortarLinea() override { EXCortarLinea(false, 0, 0); }
    void EXCortarLinea(bool Punto, double X, double Y) override;
    void EXModificarMover() override { EXModificarMover(false, 0, 0); }
    void EXModificarMover(bool Punto, double X, double Y) override;
    void EXModificarGirar() override { EXModificarGirar(false, 0, 0); }
    void EXModificarGirar(bool Punto, double X, double Y) override;
    void EXUnirLineas() override { EXUnirLineas(false, 0, 0); }
    void EXUnirLineas(bool Punto, double X, double Y) override;
    void EXInsertarLinea() override { EXInsertarLinea(false, 0, 0, false); }
    void EXInsertarLinea(bool Punto, double X, double Y, bool Final) override;
    // Whether an edition existed when the extend-or-trim or the insertion tool started.
    bool HabiaSeleccion = false;
    // The segments of the initial and final cuts of the insertion, and
    // whether its working line runs against the line (window's PuntosGoma).
    std::int32_t TramoInicial = 0, TramoFinal = 0;
    bool InsercionAtras = false;
    // Base vertex and direction of the reference segment of the parallel copy.
    double XBaseParalela = 0, YBaseParalela = 0, AzimutParalela = 0;

    // ---- Rotation, duplication and recalculation of the selection ----
    void GirarSeleccion(bool EsPunto, double X, double Y) override;
    void EXModificarDuplicar(bool Simetria) override { EXModificarDuplicar(Simetria, false, 0, 0); }
    void EXModificarDuplicar(bool Simetria, bool EsPunto, double X, double Y) override;
    void EXModificarRecalcular() override;
    // The rotation: 1 the pointer gives the angle, 2 two points; point 1
    // (undefined until taken), the first element in edition and the centre.
    std::int16_t ModoGiro = 1;
    double PuntoGiro1X = CoordenadaIndefinida, PuntoGiro1Y = CoordenadaIndefinida;
    std::int32_t PrimerEltoGiro = -1;
    double XCentroGiro = 0, YCentroGiro = 0;
    // The duplicate: its mirror switch and the scale asked for the copies
    // (undefined when none was asked).
    bool SimetriaDuplicado = false;
    double EscalaDuplicado = CoordenadaIndefinida;

    // ---- Reference graphic file: fitting and copying its elements ----
    void EXTransfRef() override;
    void PuntoTransfRef(double X, double Y) override;
    void CalculaTransfRef();
    void EXTransfQuitar() override;
    void EXTransfDuplicar() override;
    void PuntoTransfDuplicar(double X, double Y) override;
    void DuplicaDesdeAGRef(double X, double Y) override;

    // ---- Title block, reference image shift and coordinate assignment ----
    void EXSituarCaratula() override;
    void PuntoSituarCaratula(double X, double Y) override;
    void EXTransfImagenRef() override;
    void PuntoTransfImagenRef(double X, double Y) override;
    void EXTransfImagenQuitar() override;
    void EXAsignarXY() override;
    void PuntoAsignarXY(double X, double Y) override;
    void FinAsignarXY() override {}

    // ---- Initial zoom, selection saved as an image, screen sheet ----
    void EXZoomInicial() override;
    // The first zoom factor of a large document: its extent's width plus
    // height, times 20, over its reference scale, kept within 4..1000.
    static double FactorZoomInicial(double sumaExtension, double escalaRef);
    void EXGuardarSelBM(std::string& Archivo, std::int16_t Tipo) override;
    void ImprimirPantalla() override;

    // ---- Text search ----
    void EXBuscar(std::string& Valor, std::int16_t Lugar) override;
    void EXBuscarSiguiente() override;
    // Position (from 1) of the found element shown last, place and text of the last search.
    std::int32_t PosBusqueda = 0;
    std::int16_t LugarBusqueda = 0;
    std::string TextoBusqueda;

    // ---- Saved selection ----
    void EXEdGuardarSeleccion() override;
    void EXEdRecuperarSeleccion() override;

    // ---- Attributes and code: of the defaults, of the edition, by inheritance ----
    void EXCambiarAtributos() override;
    void EXModificarAtributos() override;
    void EXAtributosHerencia() override { EXAtributosHerencia(false, 0, 0); }
    void EXAtributosHerencia(bool EsPunto, double X, double Y) override;
    void EXAtributosZHerencia() override { EXAtributosZHerencia(false, 0, 0); }
    void EXAtributosZHerencia(bool EsPunto, double X, double Y) override;
    void EXModificarCodigo() override;
    // The attribute dialog on the template of new elements, after an inheritance.
    void PideAtributosHerencia();
    // The same changes for every element in edition (two or more).
    void ModificarAtributosSeleccion();
    void ModificarCodigoSeleccion();

protected:
    // The idle state of the window.
    void Inactivo();
    // Centres the view on (X, Y) when it lies outside the visible window, else repaints.
    void MuestraPunto(double X, double Y);
    // The status text of the element in edition at its current vertex.
    std::string MensajeEdicion() const;
    // Keeps the edition in the temporary marks before a search (or clears them).
    void GuardaEdicionPrevia();
    // After a search that found nothing: the previous edition back (or the marks cleared).
    void RestauraEdicionPrevia(bool habia, std::int32_t id);
    // Adds to the edition kept in the temporary marks what lies inside the closed polygon.
    std::int32_t SeleccionaDentro(std::vector<PuntoXY> poligono);
    // The start of the searches that add to the edition: refused in
    // visualisation mode, the edition kept, then operation 'operacion'.
    void IniciaBusqueda(std::int16_t operacion, const std::string& icono);
    // Appends a taken point (Z 0) and anchors the rubber band on it.
    void AnclaPunto(double X, double Y);
    // Moves a dimension by (dx, dy) at the document's scale; its label point
    // is placed again from the moved ends.
    void DesplazaCota(cldGElto& e, double dx, double dy);
    // The end of those searches: the edition shown when n elements were
    // taken, else a beep and the previous edition back.
    void TerminaBusqueda(std::int32_t n, bool habia, std::int32_t primero);
    // Puts the element with that Id in edition and shows it; a missing one
    // (or an Id that is no element's: 0 or below) beeps and ends the edition.
    bool MuestraEnEdicion(std::int32_t id);
    // The element last put in edition copied into EltoEdicion (with its Id);
    // false, after a beep, when there is none or it is gone.
    bool TomaElemento();
    // TomaElemento for the tools that need a line: its points in 'puntos';
    // false after a beep when it is not a line, or (edition ended) has none.
    bool TomaLineaEdicion(std::vector<PuntoXYZ>& puntos);
    // Deletes the element EltoEdicion was taken from and adds EltoEdicion in
    // its place, under one undo point. A refused addition brings the old
    // element back and beeps. With mostrar the new element is left in edition.
    bool ReemplazaElemento(bool mostrar);
    // Replaces the document's current element by 'nuevo' (ReemplazaEltoActual).
    using Reemplazo = ResultadoReemplazo;
    Reemplazo ReemplazaActual(cldGElto& nuevo, bool puntoDeshacer, std::int32_t& numero, std::string& descripcion);
    // The start of the changes of a selection: the element shown copied into
    // EltoEdicion, the Ids in edition listed and found to be of one kind
    // (else the message, for the code change or the attributes), the edition
    // ended. False when the change stops there.
    bool InicioSeleccion(bool codigo, std::vector<std::int32_t>& lista, std::int32_t& mostrado);
    // The end of those changes: with reponer the listed elements back in
    // edition; then the element shown loaded, or a beep and no edition.
    void FinSeleccion(const std::vector<std::int32_t>& lista, std::int32_t mostrado, bool reponer);
    // The point step of a line edit in operation 'operacion': the points of
    // EltoEdicion, or false after a beep that ends the edition.
    bool PuntoDeLinea(std::int16_t operacion, std::vector<PuntoXYZ>& puntos);
    // The start of the tools that pick a line by a point (extending and
    // trimming, insertion): refused in visualisation mode, the edition
    // ended (noted in HabiaSeleccion), then operation 'operacion'.
    void IniciaOperacionLinea(std::int16_t operacion);
    // The nearest line within the tolerance of (X, Y) put in edition alone
    // and shown; none: a beep and the edition ended.
    bool TomaLineaEnPunto(double X, double Y, double tolerancia);
    // Undo (or redo) after the edition is ended, showing where it acted.
    void DeshaceORehace(bool rehacer);
    // Closes the information shown of a document (the edition dropped, text and image cleared).
    void CierraInformacion(clDat& doc, bool vertices);

    // The outline of the edition loaded into the rubber band, moved (or
    // turned) with the pointer; with simetria mirrored about xSimetria.
    void CargaContorno(bool giro, bool simetria, double xSimetria);
    // The vertex the edition was picked at (the first vertex of the work
    // element when there is none); false when the work element has no point.
    bool VerticeActual(double& X, double& Y) const;
    // The first taken point of an operation, anchoring a rubber line to the pointer.
    void AnclaGoma(double X, double Y);
    // After a transformation of the edition: its results become the
    // edition, or a beep and the edition ended when it failed.
    void TerminaTransformacion(bool hecha);

private:
    MotorZorvi& w;
};
