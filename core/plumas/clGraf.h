#pragma once
// clGraf, the screen pen: draws in world (terrain) coordinates on a canvas
// (Lienzo) bound together with the four world corners of a view. It fits a
// world-to-picture transform to the corners, clips lines to the view, and
// draws styled lines, point symbols, stroke-font texts, the rectangle and the
// north arrow through the style model it shares with the paper pen.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/plumas/PlumaModelo.h"
#include "platform/Lienzo.h"

class clGraf final : public PlumaModelo {
public:
    // `titulo` is the family caption; its first eight characters name the
    // settings application from which the symbol folder is read.
    explicit clGraf(const std::string& titulo = "Selvatro");
    ~clGraf() override;

    // ---- Members of the screen pen only ----
    std::int32_t ColorFondo() const;
    std::int16_t ModoTrazo() const { return modoTrazo_; }
    // Stored clamped to 1..16 and handed to the canvas as its drawing mode.
    void FijaModoTrazo(std::int32_t modo);
    double XMin() const { return xMin_; }
    double YMin() const { return yMin_; }
    double XMax() const { return xMax_; }
    double YMax() const { return yMax_; }
    std::int16_t FuenteWin() const { return FuenteNumero(); }
    void FijaFuenteWin(std::int32_t numero) { FijaFuenteNumero(numero); }

    // Picture-unit equivalents of the style lengths and sizes.
    double TrazoPantalla() const { return TrazoDispositivo(); }
    double EspacioPantalla() const { return EspacioDispositivo(); }
    double TamañoPantalla() const { return tamañoPantalla_; }
    double AnchoTextoPantalla() const { return anchoTextoPantalla_; }
    double AltoTextoPantalla() const { return altoTextoPantalla_; }

    // Binds a canvas and a view: corners 0 top-left, 1 top-right,
    // 2 bottom-right, 3 bottom-left. Missing corners keep their old values.
    void ReInicio(Lienzo* lienzo, const std::vector<double>& xRef, const std::vector<double>& yRef);
    Lienzo* LienzoActual() const { return lienzo_; }

    // World point to picture point in place (picture y grows downward).
    void CoordPicBox(double& x, double& y) const;
    double ConvAPicBox(double longitud) const;
    double ConvAMM(double longitud) const;
    double ConvInvertPicBox(double longitudPicture) const;

    void Limpiar();
    void Mover(double x, double y);
    void Trazar(double x, double y);
    double XActual() const { return xActual_; }
    double YActual() const { return yActual_; }

    // Text at an insertion point in world coordinates, in the stroke font (or
    // a system font when the font number is not 0).
    void Texto(std::string_view texto, double x, double y);
    // The same, folding the angle so that the text never reads upside down.
    void TextoNoInv(std::string_view texto, double x, double y);
    // Point symbol of `TipoSimbolo` at a world point.
    void Simbolo(double x, double y);
    void Rectangulo(double x, double y, double ancho, double alto, double margen, bool relleno);
    // Fills a polygon (world points) solid in `ColorTrama`, one row per
    // pixel; with borde its outline is then stroked with the pen. The
    // caller's list is not changed.
    void Trama(std::int32_t n, const std::vector<PuntoXY>& puntos, bool borde);
    // An image file, or a picture already loaded, fitted into the rectangle
    // with lower-left corner (x, y) in world units (fit modes 1, 2, other).
    void Imagen(const std::string& archivo, double x, double y, double ancho, double alto, std::int32_t modo);
    void PicImagen(const PtrImagen& imagen, double x, double y, double ancho, double alto, std::int32_t modo);
    // North arrow in the lower-left corner of the picture, turned by angulo.
    void DibujaNorte(double angulo);

    double Escala() const { return escala_; }
    double AnchoMundo() const;
    double AltoMundo() const;
    double Pi() const { return Mat().Pi(); }

    // Whether the stroke font file was found when the pen was created.
    bool FuenteCargada() const { return fuenteCargada_; }

protected:
    // Style model hooks.
    void AlCambiarColor() override;
    void AlCambiarGrosorLinea() override;
    double LongitudDispositivo(double mm) const override;
    void AlCambiarTamañoSimbolo() override;
    void AlCambiarAnchoTexto() override;
    void AlCambiarAltoTexto() override;

    // Device primitives: picture units with y up, handed to the canvas as (x, -y).
    void MoverDirecto(double x, double y) override;
    void TrazarDirecto(double x, double y) override;
    void Circulo(double x, double y, double r) override;
    void Arco(double cx, double cy, double r, double a0, double a1, double x1, double y1, double x2,
              double y2) override;
    void PuntoTrazo(double x, double y) override;
    void FijaGrosor(double w) override;
    void PuntoDispositivo(double& x, double& y) const override;
    // Device points are held in single precision. The empty statement makes
    // the rounded value opaque: GCC 12 at -O2 pairs two such round trips into
    // one vector conversion and then folds the pair back to the unrounded
    // values, so that where this is inlined (a pen's move, in a build that
    // compiles the pen's sources together) a point and the next line's start
    // no longer agree.
    double Redondea(double v) const override {
        float f = static_cast<float>(v);
#if defined(__GNUC__) && defined(__SSE2__)
        __asm__("" : "+x"(f));
#elif defined(__GNUC__)
        __asm__("" : "+g"(f));
#endif
        return f;
    }
    double UmbralSalto() const override { return 0.9; }
    void SimboloPunto(double cx, double cy) override;
    void PuntoCentral(double cx, double cy) override;
    void PosicionFuente(double x, double y) override;
    void TrazoFuente(double xPrevio, double yPrevio, double x, double y) override;
    bool RedondeaReferenciaTexto() const override { return true; }
    bool GlifoEntero(double lx, double ly, const std::vector<std::int16_t>& trazos, std::uint64_t marca) override;
    double GrosorTextoNegrita() const override { return 2; }

    // Fills off (-1) or from `TipoTrama` and `ColorTrama` (0).
    void FijaRelleno(int modo);
    // Texts in a system font (font number not 0), at the picture point (X, Y) with y up.
    void TextoFuenteWindows(const std::string& texto, double X, double Y);
    // Writes a text turned by the text angle at the canvas's current point.
    void TextoGirado(const std::string& texto);

private:
    // Picture point with y up of a world point.
    void PicArriba(double x, double y, double& px, double& py) const;
    void AjustaTransformacion();
    // Images: the visible-window and tiny-size tests, then painting at the
    // picture point (x, y) with y up.
    bool PreparaImagen(double x, double y, double ancho, double alto, double& anchoPic, double& altoPic);
    void PintarImagen(const ::Imagen& imagen, double x, double y, double ancho, double alto, std::int32_t modo);

    std::string titulo_;
    Lienzo* lienzo_ = nullptr;
    double escala_ = 0;
    bool fuenteCargada_ = false;

    double origenPicX_ = 0, origenPicY_ = 0, origenMundoX_ = 0, origenMundoY_ = 0;
    double a11_ = 0, a12_ = 0, a21_ = 0, a22_ = 0;
    double xRef_[4] = {0, 0, 0, 0};
    double yRef_[4] = {0, 0, 0, 0};
    double xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
    double xActual_ = 0, yActual_ = 0;

    std::int16_t modoTrazo_ = 0;
    // Width last handed to the canvas (0: none yet).
    std::int16_t grosorFijado_ = 0;
    // The last width asked for and its whole pixels (a width of NaN is never equal).
    double grosorPedido_ = std::numeric_limits<double>::quiet_NaN();
    std::int16_t grosorRedondeado_ = 1;
    // The last length turned into picture units, for the view in force.
    struct Conversion {
        double longitud = 0, picture = 0;
        bool valida = false;
    };
    mutable Conversion conversion_;
    double tamañoPantalla_ = 1.0;
    double anchoTextoPantalla_ = 1.0;
    double altoTextoPantalla_ = 1.0;
};
