#pragma once
// The view of the image window: one picture of W x H pixels shown in a box
// of screen pixels at a zoom factor about a view centre, with its scroll-bar
// mapping, zoom limits, modes, mouse rules, command record and history of
// views. The window (raster/ventanas/frmImag) holds the controls and paints;
// everything it decides is here, so that it is tested without a window.
//
// Three spaces: the box's pixels (x right, y down); the image's (column,
// row), rows from the top, where the bars and the painting work; and the
// reported point (X, Y) = (column, (H - 1) - row), rows from the bottom,
// where the pointer's coordinates, the pan and the window zoom work.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"

// One command of the window: a negative code (the view commands), the mouse
// button (-1 for a keyboard cancel, 0 from the public members) and an
// argument (ZoomCentro's factor in X).
struct ComandoImag {
    std::int16_t Codigo = -1;
    std::int16_t Boton = 0;
    double X = clMath::Indefinido;
    double Y = clMath::Indefinido;
};

// The command codes.
namespace CodigoImag {
inline constexpr std::int16_t Cancela = -1, AumentarVista = -2, DisminuirVista = -3, Encuadre = -4,
                              Panoramica = -5, TamañoReal = -6, ZoomVentana = -7, ZoomLimites = -8,
                              ZoomArrastre = -9, ZoomAnterior = -10, ZoomSiguiente = -11, ZoomCentro = -12,
                              Copiar = -1003, Imprimir = -1010;
}

// One scroll bar: it stands for the view centre along its axis between two
// limits, on values 1 to 30000.
class BarraVista {
public:
    static constexpr int Minimo = 1, Maximo = 30000, PasoPequeño = 150, PasoGrande = 3000, Medio = 15001;
    // Sets the limits (in any order; equal limits are widened by 0.0001) and
    // puts the bar in the middle.
    void Limites(double a, double b);
    double Centro() const { return (valor_ - 1) * paso_ + min_; }
    // The value nearest the centre c (halves to even), kept on the bar.
    void FijaCentro(double c);
    int Valor() const { return valor_; }
    void FijaValor(int v);
    double Min() const { return min_; }
    double Max() const { return max_; }
    double Paso() const { return paso_; }

private:
    double min_ = 0, max_ = 0.0001, paso_ = 0.0001 / 29999.0;
    int valor_ = Medio;
};

// A view: zoom factor and centre (column, row).
struct VistaImagen {
    double Factor = 1, Columna = 0, Fila = 0;
    bool operator==(const VistaImagen&) const = default;
};

// The last 26 views shown. A new view always goes after the newest one,
// whatever view is shown; the 27th drops the oldest.
class HistoriaVistas {
public:
    static constexpr int Capacidad = 26;
    void Guarda(const VistaImagen& v);
    // The previous or next view, and it becomes the current one; false at the ends.
    bool Anterior(VistaImagen& v);
    bool Siguiente(VistaImagen& v);
    int Ultima() const { return ultima_; }
    int Actual() const { return actual_; }
    const VistaImagen& Entrada(int i) const { return t_.at(static_cast<std::size_t>(i)); }

private:
    std::array<VistaImagen, Capacidad> t_{};
    int ultima_ = -1, actual_ = -1;
};

// What the view needs of its window.
class ControlesImagen {
public:
    virtual ~ControlesImagen() = default;
    virtual int AnchoCaja() const = 0;
    virtual int AltoCaja() const = 0;
    virtual void Pitido() = 0;
    // Paints the image's rectangle (left, top, width, height; columns and
    // rows, possibly reaching beyond the image) over the whole box, the rest
    // in the background colour.
    virtual void PintaVista(double izquierda, double arriba, double ancho, double alto) = 0;
    // The bars' values changed (Valor of BarraH and BarraV).
    virtual void BarrasCambiadas() = 0;
    // The pointer of a mode ("Encuadre", "CruzGruesa", "ZoomArr",
    // "PunteroC"), or "" for the pointer the box had before.
    virtual void FijaCursor(const std::string& icono) = 0;
    // Draws the box between two screen points in XOR (drawing it again erases it).
    virtual void Elastica(double x1, double y1, double x2, double y2) = 0;
    virtual void Coordenadas(double x, double y, double z) = 0;
    virtual void MenuEncuadre() = 0;
    virtual void Imprimir() = 0;
    virtual void Copiar() = 0;
};

// Mouse events.
enum class RatonImagen { Pulsa, Suelta, Mueve };

class MotorImagen {
public:
    // Modes.
    enum { SinModo = 0, ModoEncuadre = 1, ModoVentana = 3, ModoArrastre = 4, ModoCentro = 5 };

    explicit MotorImagen(ControlesImagen& c);
    // The geometry object (lent; the window works without one only for its
    // point-in-box test and transform, which it then does itself).
    void valGm(clMath* gm) { gm_ = gm; }

    // ---- The picture ----
    // A new picture of W x H pixels: its limits, then the whole of it fitted.
    void NuevaImagen(int ancho, int alto);
    // The same picture loaded again: factor 1, the centre kept.
    void MismaImagen();
    void QuitaImagen();
    bool Cargada() const { return cargada_; }

    // ---- Commands ----
    // Public members: with a picture, the command record goes to
    // EncolarComando; without one, a beep.
    void Orden(std::int16_t codigo, double x = clMath::Indefinido);
    void EncolarComando(const ComandoImag& c);
    void EjecutaComando(const ComandoImag& c, bool repite);
    void RepiteComando();
    const ComandoImag& UltimoComando() const { return ultimo_; }
    std::size_t PuntosPendientes() const { return pendientes_.size(); }

    // ---- Drawing ----
    void DibujaPantalla();
    // Erases the XOR box when it is on the screen.
    void BorraElastica();
    // The box changed size.
    void CajaCambiada();

    // ---- Mouse: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt ----
    void RecibirPunto(RatonImagen evento, int boton, int shift, double x, double y);
    // The reported point (X, Y) of a screen point, as the last redraw fitted it.
    void PuntoImagen(double x, double y, double& X, double& Y) const;

    // ---- State, for the window and its tests ----
    int Modo() const { return modo_; }
    double Factor() const { return factor_; }
    double FactorAnterior() const { return factorAnterior_; }
    double XMin() const { return barraH_.Min(); }
    double XMax() const { return barraH_.Max(); }
    double YMin() const { return barraV_.Min(); }
    double YMax() const { return barraV_.Max(); }
    BarraVista& BarraH() { return barraH_; }
    BarraVista& BarraV() { return barraV_; }
    double CentroColumna() const { return barraH_.Centro(); }
    double CentroFila() const { return barraV_.Centro(); }
    void FijaCentro(double columna, double fila);
    const HistoriaVistas& Historia() const { return historia_; }
    bool ElasticaDibujada() const { return bandaDibujada_; }
    // The image rectangle shown by the last redraw.
    double Izquierda() const { return izq_; }
    double Arriba() const { return arriba_; }
    double AnchoVista() const { return vw_; }
    double AltoVista() const { return vh_; }

private:
    void PonerModoZoom(int modo);
    void Panoramica();
    void DibujaElastica(double x, double y);
    void GuardaVista();
    void AjustaTransformacion(int w, int h);
    bool EnCaja(double x, double y, int w, int h) const;

    ControlesImagen& c_;
    clMath* gm_ = nullptr;
    bool cargada_ = false;
    double factor_ = 1, factorAnterior_ = 1;
    BarraVista barraH_, barraV_;
    float altoMenosUno_ = 0;
    // Screen and image centroids and the 2 x 2 matrix of the fit, as singles.
    float cSx_ = 0, cSy_ = 0, cIx_ = 0, cIy_ = 0, m11_ = 1, m12_ = 0, m21_ = 0, m22_ = 1;
    double izq_ = 0, arriba_ = 0, vw_ = 0, vh_ = 0;
    int modo_ = SinModo;
    int banda_ = 0;  // 0 none, 2 a rectangle being drawn
    double anclaX_ = 0, anclaY_ = 0;
    bool bandaDibujada_ = false;
    std::array<double, 4> dibujado_{};
    double inicioX_ = clMath::Indefinido, inicioY_ = clMath::Indefinido;
    bool arrastre_ = false;
    ComandoImag ultimo_;
    HistoriaVistas historia_;
    bool registrarVista_ = true;
    std::vector<ComandoImag> pendientes_;
};

// Printing a source picture of ancho x alto pixels on paper: 1 portrait
// when it is taller than wide, else 2 landscape.
int OrientacionImagen(double ancho, double alto);

// Where the picture goes on the page whose printable limits are XMax, YMax
// (millimetres, y up): its size (270 or 180 mm along its long side, within
// the limits), its lower-left corner and the family mark's point.
struct PaginaImagen {
    double Ancho = 0, Alto = 0, X0 = 0, Y0 = 0, MarcaX = 0, MarcaY = 0;
};
PaginaImagen ColocaImagen(double ancho, double alto, int orientacion, double XMax, double YMax);
