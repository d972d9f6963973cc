#pragma once
// The seam between the graphic window's dispatcher and the procedures that
// the editing and drawing tools, the background-image adjustment and the
// printing of the screen sheet add to it. The dispatcher, the point handler
// and the end of input call these with the arguments the command records and
// the points carry; every member does nothing until an implementation that
// overrides it is installed in the window (MotorZorvi::FijaEjecutores). An
// implementation works on the window it is given: the procedures share the
// window's state.
#include <cstdint>
#include <string>

class EjecutoresZorvi {
public:
    virtual ~EjecutoresZorvi() = default;

    // ---- Executors of commands (editing) ----
    virtual void EXZoomInicial() {}
    virtual void EXEliminar() {}
    virtual void EXDesHacer() {}
    virtual void EXReHacer() {}
    virtual void EXCambiarAtributos() {}
    virtual void EXModificarAtributos() {}
    virtual void EXAtributosHerencia() {}
    virtual void EXAtributosZHerencia() {}
    virtual void EXModificarCodigo() {}
    virtual void EXModificarVerticeBorrar() {}
    virtual void EXModificarDireccion() {}
    virtual void EXModificarAlisar() {}
    virtual void EXModificarVerExtremos() {}
    virtual void EXModificarCerrar() {}
    virtual void EXModificarVerticeMover() {}
    virtual void EXModificarMover() {}
    virtual void EXModificarGirar() {}
    virtual void EXModificarParalela() {}
    virtual void EXCortarLinea() {}
    virtual void EXInsertarLinea() {}
    virtual void EXUnirLineas() {}
    virtual void EXInterpolCurvas() {}
    virtual void EXEdPoligono() {}
    virtual void EXTomarUnPunto() {}
    virtual void EXTomarUnaLinea() {}
    virtual void EXEdCentroide() {}
    virtual void EXEdIntersectar() {}
    // The intersection without its link step (the normalisations' passes).
    virtual void EXEdIntersecSinEnlaces() {}
    virtual void EXEdGuardarSeleccion() {}
    virtual void EXEdRecuperarSeleccion() {}
    virtual void EXModificarRecalcular() {}
    virtual void EXCambiarCodigo(std::string& Codigo, bool Repeticion) { (void)Codigo, (void)Repeticion; }
    virtual void EXCalcRefCat(std::int32_t Escala, std::int16_t Huso, bool EsDiseminado) { (void)Escala, (void)Huso, (void)EsDiseminado; }
    virtual void EXGuardarSelBM(std::string& Archivo, std::int16_t Tipo) { (void)Archivo, (void)Tipo; }
    virtual void EXModificarSiguiente(std::int16_t Sentido) { (void)Sentido; }
    virtual void EXModificarDuplicar(bool Simetria) { (void)Simetria; }
    virtual void EXEdUnificar(bool Directo) { (void)Directo; }

    // ---- Executors of commands (tools) ----
    virtual void EXEdTodo() {}
    virtual void EXEdInvertir() {}
    virtual void EXEdVentana() {}
    virtual void EXInfoSiguienteElemento() {}
    virtual void EXBuscarSiguiente() {}
    virtual void EXDistancia() {}
    virtual void EXArea() {}
    virtual void EXAsignarXY() {}
    virtual void EXAnchoParalela() {}
    virtual void EXCalcularAngulo() {}
    virtual void EXTransfRef() {}
    virtual void EXTransfDuplicar() {}
    virtual void EXSituarCaratula() {}
    virtual void EXTransfImagenRef() {}
    virtual void EXTransfQuitar() {}
    virtual void EXTransfImagenQuitar() {}
    virtual void EXCerrarLinea() {}
    virtual void EXBorrarUltimo() {}
    virtual void ImprimirPantalla() {}
    virtual void EXCambiarAnGiro(double& AnGiro) { (void)AnGiro; }
    virtual void EXInfoElemento(std::int16_t Boton, double& X, double& Y) { (void)Boton, (void)X, (void)Y; }
    virtual void EXBuscar(std::string& Valor, std::int16_t Lugar) { (void)Valor, (void)Lugar; }
    virtual void EXCargaPuntoRef(std::int16_t PuntoRef) { (void)PuntoRef; }

    // ---- Points handed to the operation in progress ----
    virtual void SeleccionaElemento(double X, double Y, bool Todo) { (void)X, (void)Y, (void)Todo; }
    virtual void PuntoDistancia(double X, double Y) { (void)X, (void)Y; }
    virtual void PuntoArea(double X, double Y) { (void)X, (void)Y; }
    virtual void PuntoAsignarXY(double X, double Y) { (void)X, (void)Y; }
    virtual void PuntoNuevoElemento(double X, double Y, double Z) { (void)X, (void)Y, (void)Z; }
    virtual void PuntoSituacion(double X, double Y, double Z) { (void)X, (void)Y, (void)Z; }
    virtual void EXModificarMover(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void EXModificarDuplicar(bool Simetria, bool Punto, double X, double Y) { (void)Simetria, (void)Punto, (void)X, (void)Y; }
    virtual void EXModificarGirar(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void EXModificarParalela(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void PuntoTransfRef(double X, double Y) { (void)X, (void)Y; }
    virtual void PuntoTransfDuplicar(double X, double Y) { (void)X, (void)Y; }
    virtual void DuplicaDesdeAGRef(double X, double Y) { (void)X, (void)Y; }
    virtual void EXCortarLinea(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void PuntoAnchoParalela(double X, double Y) { (void)X, (void)Y; }
    virtual void EXModificarVerticeMover(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void EXAtributosHerencia(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void EXAtributosZHerencia(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void PuntoEdVentana(double X, double Y) { (void)X, (void)Y; }
    virtual void EXInsertarLinea(bool Punto, double X, double Y, bool Final) { (void)Punto, (void)X, (void)Y, (void)Final; }
    virtual void PuntoCalcularAngulo(double X, double Y) { (void)X, (void)Y; }
    virtual void PuntoTransfImagenRef(double X, double Y) { (void)X, (void)Y; }
    virtual void PuntoSituarCaratula(double X, double Y) { (void)X, (void)Y; }
    virtual void PuntoAcotacion(double X, double Y) { (void)X, (void)Y; }
    virtual void EXCargaPuntoRef(bool Punto, std::int16_t PuntoRef, double X, double Y, double Z) { (void)Punto, (void)PuntoRef, (void)X, (void)Y, (void)Z; }
    virtual void GirarSeleccion(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void EXUnirLineas(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void EXInterpolCurvas(bool Punto, double X, double Y) { (void)Punto, (void)X, (void)Y; }
    virtual void EXCalcRefCat(bool Punto, double X, double Y, std::int32_t Escala, std::int16_t Huso, bool EsDiseminado) { (void)Punto, (void)X, (void)Y, (void)Escala, (void)Huso, (void)EsDiseminado; }
    virtual void PuntoEdPoligono(double X, double Y) { (void)X, (void)Y; }
    virtual void EXTomarUnPunto(bool Punto, double X, double Y, double Z) { (void)Punto, (void)X, (void)Y, (void)Z; }
    virtual void AñadePuntoLinea(double X, double Y, double Z) { (void)X, (void)Y, (void)Z; }
    virtual void PuntoEdCentroide(double X, double Y) { (void)X, (void)Y; }

    // ---- End of input of the operation in progress ----
    virtual void FinDistancia() {}
    virtual void FinArea() {}
    virtual void FinAsignarXY() {}
    virtual void FinNuevoElemento() {}
    virtual void FinSituacion() {}
    virtual void FinAcotacion() {}
    virtual void FinPoligono() {}
    virtual void FinTomarUnaLinea() {}

    // ---- Coordinate adjustment of the background image ----
    // Starts the adjustment (the user clicks the reference points on the image).
    virtual void IniciarAjuste(bool Preguntar) { (void)Preguntar; }
    // Computes adjustment set n from the document's general data, with or without its report.
    virtual void CalculoAjuste(std::int16_t Conjunto, bool Informe) { (void)Conjunto, (void)Informe; }
    // A point clicked on the image during the adjustment (image coordinates).
    virtual void TomarPuntoAjuste(double Xi, double Yi) { (void)Xi, (void)Yi; }
};
