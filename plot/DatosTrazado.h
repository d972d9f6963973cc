#pragma once
// What the plot dialog shows and takes back: the texts and options filled
// from a document and its stored plot settings (with the corrections that
// keep bad stored values out of the boxes), the coefficients suggested by a
// drawing scale, the settings rebuilt from the general page, the rectangle
// and trapezoid pages accepted, and the printer set-up after a change of
// orientation.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/documento/BloqueParametrosGraf.h"

class clDat;
class clPlot;

namespace trazado {

// The display modes of the six selection options, and the mode of "Activos
// en impresora".
inline constexpr std::int16_t SelTodos = 0, Sel1 = 256, Sel2 = 512, Sel3 = 1024, Sel4 = 2048;
inline constexpr std::int16_t SelActivos = 8192;

// The boxes, labels and options of the dialog, by the controls' names.
// Texts of the eight corner boxes in the order Xii, Yii, Xsi, Ysi, Xsd, Ysd,
// Xid, Yid (lower-left, upper-left, upper-right, lower-right).
struct ControlesTrazado {
    std::string lblArchivo, lblEscalaRef, lblEscalaDib;
    bool aceptar = false;  // cmdAceptar enabled: an initialised document
    // Page 2.
    std::string txtTraEscala;
    std::array<std::string, 8> esquinas;
    bool chkTraRotarTextos = false, chkTraLadoInferior = true, traGirosHabilitados = true;
    // Page 1.
    std::string txtRecEscala, txtRecXOrigen, txtRecYOrigen, txtRecAncho, txtRecAlto;
    // General page.
    bool trapezoide = false;  // optTrapezoide, else optRectangulo
    int orientacion = 2;      // 1 optVertical, 2 optHorizontal
    std::string txtXOrigen = "25,00", txtYOrigen = "10,00";
    std::string lblXOrigen, lblYOrigen;
    std::int16_t seleccion = SelActivos;  // the option selected, by its display mode
    int modoColor = 2;
    std::string txtCoefText = "1,00", txtCoefSimb = "1,00", txtCoefLin = "1,00", txtCoefGrosor = "1,00";
    std::string lblCoefText = "VR=1,00", lblCoefSimb = "VR=1,00", lblCoefLin = "VR=1,00", lblCoefGrosor = "VR=1,00";
    bool chkFondo = false, fondoHabilitado = false, chkIDRef = false, idRefHabilitado = false;
    bool chkMinutaStd = true, chkEje = false, chkEscala = false, chkTitulo = false, chkColorEje = false;
    std::string txtGrosorEje, txtDistDiv, txtTamEsc, txtPosXEsc, txtPosYEsc, txtTamTit, txtPosXTit, txtPosYTit;
    std::string txtTitulo = "Título";
};

// The paper pen as the filling sees it: its printable extent, and the
// orientation handler that the stored orientation runs (it sets the printer
// up again and may rewrite the paper-position boxes and their labels).
struct PapelTrazado {
    std::function<double()> xMax, yMax;
    std::function<void(int orientacion, ControlesTrazado& c)> orienta;
};

// The document's reference scale as the dialog uses it: 1 when below 0.01
// (or not a number).
double EscalaReferencia(double escalaRef);

// Number written the plain way ("500", "0.5"), for the scale labels.
std::string TextoNumero(double v);

// The coefficients a drawing scale suggests: r = reference / drawing scale,
// held to 0.45..2 for texts and symbols and to 0.5..1 for lines; written
// with 2 decimals into the three boxes and their "VR=" labels, and the
// scale into lblEscalaDib. A scale of 0 suggests the largest values, one
// that is not a number the least (nothing escapes as a bad number).
void SugiereCoeficientes(double escalaRefDoc, double escala, ControlesTrazado& c);

// The fill of the dialog from an initialised document: `parametros` is the
// dialog's working copy of the stored record, with the furniture's values
// corrected into their ranges. Each step runs whatever the one before did,
// and a stored value that cannot be written (not a number, too large) leaves
// its box as it was.
ControlesTrazado CargarDatosTrazado(clDat& dat, PapelTrazado& papel, BloqueParametrosGraf& parametros,
                                    ControlesTrazado c = {});

// The record rebuilt from the general page before a plot: the options and
// boxes into their fields, the reserved fields and the caption point zeroed;
// the limits, their flags and the outline kept.
void ReconstruyeParametros(const ControlesTrazado& c, BloqueParametrosGraf& p);

// The rectangle page accepted: its five boxes into the record, bit 4 set.
void AceptaRectangulo(const ControlesTrazado& c, BloqueParametrosGraf& p);
// The trapezoid page accepted: its scale, corners and turns into the record,
// bit 8 set; true when the corners are in order (each left corner west of
// each right one, each lower corner south of each upper one).
bool AceptaTrapezoide(const ControlesTrazado& c, BloqueParametrosGraf& p);
bool EsquinasValidas(const BloqueParametrosGraf& p);
// The four-line warning of corners out of order.
std::string MensajeEsquinas();

// Whether the record holds limits the plot can draw: the rectangle's, or the
// trapezoid's with the trapezoid chosen.
bool HayLimites(const BloqueParametrosGraf& p);

// The printer set-up after a change of orientation: the paper-position texts
// bounded by the limits in force (-1000 to the pen's XMax and YMax), the pen
// started again, the "Max." labels read from it and the texts rewritten.
struct PapelAjustado {
    bool iniciada = false;
    std::string txtXOrigen, txtYOrigen, lblXOrigen, lblYOrigen;
};
PapelAjustado AjustarImpresora(clPlot& plot, bool vertical, const std::string& txtXOrigen,
                               const std::string& txtYOrigen);
std::string EtiquetaMaximo(double maximo);

}  // namespace trazado
