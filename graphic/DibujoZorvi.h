#pragma once
// The drawing tools of the graphic window: the current code, new lines,
// rectangles, circles and arcs, interpolated lines, parallels, dimensions,
// points, texts, symbols and centroids with their numbering series, the
// measuring tools, the reference points, the corrections of the taken points
// and the taking of a point or a line for outside clients. They work on the
// window they are given and are installed in it with FijaEjecutores.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/RegistrosGraf.h"
#include "graphic/EjecutoresZorvi.h"

class MotorZorvi;
class cldGElto;
struct PuntoXYZ;

class DibujoZorvi : public EjecutoresZorvi {
public:
    explicit DibujoZorvi(MotorZorvi& ventana) : v(ventana) {}

    // True once a valid code has been loaded; its record as the document gave it.
    bool CodigoCargado = false;
    RegCodigo DatosCodigoActual;
    // Last measured length and direction (degrees).
    double UltimaDistancia = 0;
    double UltimoAngulo = 0;
    // Whether the last calculation of the image adjustment succeeded.
    bool AjusteValido = false;
    // The reference point being loaded (0..11).
    std::int16_t NumPuntoRef = 0;

    // ---- Current code ----
    void EXCambiarCodigo(std::string& Codigo, bool Repeticion) override;

    // ---- New lines, circles, rectangles, interpolations and parallels ----
    void PuntoNuevoElemento(double X, double Y, double Z) override;
    void FinNuevoElemento() override;

    // ---- Dimensions ----
    void PuntoAcotacion(double X, double Y) override;
    void FinAcotacion() override;

    // ---- Points, texts, symbols and centroids ----
    void PuntoSituacion(double X, double Y, double Z) override;
    void FinSituacion() override;
    void EXCambiarAnGiro(double& AnGiro) override;

    // ---- Measuring and reference points ----
    void EXDistancia() override;
    void EXArea() override;
    void EXAnchoParalela() override;
    void EXCalcularAngulo() override;
    // The cadastral reference of a picked point (command CalcRefCat, operation 29).
    void EXCalcRefCat(std::int32_t Escala, std::int16_t Huso, bool EsDiseminado) override;
    void EXCalcRefCat(bool Punto, double X, double Y, std::int32_t Escala, std::int16_t Huso,
                      bool EsDiseminado) override;
    std::int32_t EscalaRefCat = 1000;
    std::int16_t HusoRefCat = 30;
    bool DiseminadoRefCat = false;
    void PuntoDistancia(double X, double Y) override;
    void PuntoArea(double X, double Y) override;
    void FinDistancia() override;
    void FinArea() override;
    void PuntoAnchoParalela(double X, double Y) override;
    void PuntoCalcularAngulo(double X, double Y) override;
    void EXCargaPuntoRef(std::int16_t PuntoRef) override;
    void EXCargaPuntoRef(bool Punto, std::int16_t PuntoRef, double X, double Y, double Z) override;
    void EXBorrarUltimo() override;
    void EXCerrarLinea() override;
    // Shows the document's current element as the element in edition. The
    // editing tools fill the edition; the drawing tools alone only repaint.
    virtual void LeeElementoEdicion(bool Centrar) {
        (void)Centrar;
        RepintaVentana();
    }

    // ---- Coordinate adjustment of the background image ----
    void IniciarAjuste(bool Repetir) override;
    void CalculoAjuste(std::int16_t Conjunto, bool Informe) override;
    void TomarPuntoAjuste(double Xi, double Yi) override;

    // ---- Taking a point or a line ----
    void EXTomarUnPunto() override { EXTomarUnPunto(false, 0, 0, 0); }
    void EXTomarUnPunto(bool Punto, double X, double Y, double Z) override;
    void EXTomarUnaLinea() override;
    void AñadePuntoLinea(double X, double Y, double Z) override;
    void FinTomarUnaLinea() override;

protected:
    // Runs one step of a tool; a system error skips it.
    template <class F>
    static void Paso(F&& f) {
        try {
            f();
        } catch (const ErrorSistema&) {
        }
    }

private:
    MotorZorvi& v;

    void RepintaVentana();

    // Records an undo point (when asked), adds the element and flashes it.
    // A refused element beeps and is not flashed; the result says whether it was stored.
    bool GuardaElemento(cldGElto& e, bool puntoDeshacer = true);
    // Back to the default operation of the current code.
    void Reposo();
    // Repeats the last command (when nothing was taken) or beeps.
    void RepiteOPita(bool vacio);
    std::vector<PuntoXYZ> Tomados() const;
    void FijaTomados(const std::vector<PuntoXYZ>& puntos);
    void LimpiaPuntos();
    // Appends a taken point to the window's list and makes it the rubber band's anchor.
    void AñadeTomado(double X, double Y, double Z);
    void CreaCirculo();
    void CreaRectangulo();
    void CreaInterpolacion();
    void CreaParalelaInterpolada();
    void CreaParalelas();
    bool Interpola(const char* titulo, std::vector<PuntoXYZ>& salida);
    void AñadeLinea(const std::vector<PuntoXYZ>& puntos);
    // The single subparcel and the numbering steps after a placement.
    bool SubparcelaUnica(cldGElto& padre);
    void Incrementos(cldGElto& colocado);
    // The point step of the two-point tools: false after the first point
    // (anchored and prompted), true with the second appended.
    bool SegundoPunto(std::int16_t operacion, double X, double Y);
    void MuestraMedida(const std::string& mensaje, const std::string& titulo, bool siTextoCargado);
    void GuardaAjuste(const std::string& clave, const std::string& valor);
};
