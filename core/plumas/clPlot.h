#pragma once
// The paper pen: draws on the printer in millimetres of paper, origin at the
// lower-left corner of the printable area, y up. It carries the pen model
// shared with the screen pen; a document is started with Inicio, drawn, and
// ended with FinalDocumento (or thrown away with AnularDocumento). Until a
// document is started, drawing calls and property writes do nothing.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/plumas/PlumaModelo.h"
#include "platform/Imagen.h"
#include "platform/Impresora.h"

class clPlot : public PlumaModelo {
public:
    // The printer is lent: it must outlive the pen (or be replaced first).
    explicit clPlot(Impresora* impresora = nullptr);
    ~clPlot() override;

    void FijaImpresora(Impresora* impresora) { imp_ = impresora; }
    Impresora* ImpresoraActual() const { return imp_; }

    // ---- Document ----
    // Starts a document. False when the printer is missing, its page is
    // empty, or (output 1) it cannot print: the pen then stays unstarted.
    bool Inicio(std::int32_t orientacion, std::int32_t salida, double coefErrX, double coefErrY, double origX,
                double origY);
    // Ends the document (sending it when the output is the printer) and at
    // once starts the next one with the same values.
    void FinalDocumento();
    void NuevaPagina();
    void AnularDocumento();

    // ---- Drawing, in paper millimetres ----
    void Mover(double x, double y);
    void Trazar(double x, double y);
    void Rectangulo(double x, double y, double ancho, double alto, double separacion, bool relleno);
    void DibujaBorde();
    void DibujaCopyRight(double x, double y, double alto, double anguloGrados, std::int32_t color);
    // Text at the insertion point in the current text state.
    void Texto(const std::string& texto, double x, double y);
    // As Texto, but a text that would read upside down is turned half a turn.
    void TextoNoInv(const std::string& texto, double x, double y);
    // Length in paper millimetres of a text as Texto would print it in the
    // current text state; 0 when nothing would be printed.
    double LargoTexto(const std::string& texto);
    // The text, its last characters left off until LargoTexto fits `ancho`
    // ("" when not even its first character does).
    std::string TextoEnAncho(const std::string& texto, double ancho);
    // Point symbol of the current symbol state at a paper point.
    void Simbolo(double x, double y);
    // Fills a polygon solid in `ColorTrama` with strokes 0.2 mm apart and
    // strokes its outline. An open polygon gets its closing point written at
    // index n (the list grows when it has no room). A printer that fills
    // polygons itself gets the polygon in one piece (see Impresora::Poligono).
    void RellenarPoligono(std::int32_t n, std::vector<PuntoXY>& puntos, bool borde);
    // A closed ring of paper points handed to the printer as one polygon in
    // the current colour and width, filled from `TipoTrama` and `ColorTrama`,
    // cut to the printable area and, when `recorte` holds points, to the
    // polygon they ring, each grown by half the width (see
    // Impresora::Poligono). False when nothing goes to the printer or the
    // printer declines: the caller then fills its own way.
    bool RellenoEntero(std::span<const PuntoXY> anillo, std::span<const PuntoXY> recorte = {});
    // Images (fit mode as the screen pen's) and parts of images.
    void Imagen(const std::string& archivo, double x, double y, double ancho, double alto, std::int32_t modo);
    void PicImagen(const PtrImagen& imagen, double x, double y, double ancho, double alto, std::int32_t modo);
    void ImagenRectangulo(const std::string& archivo, double fx, double fy, double fw, double fh, double x, double y,
                          double ancho, double alto);
    void PicImagenRectangulo(const PtrImagen& imagen, double fx, double fy, double fw, double fh, double x,
                             double y, double ancho, double alto, std::int32_t operacion);

    // ---- Angles in degrees at the accessors (kept in radians) ----
    double AnguloSimbolo() const;
    void FijaAnguloSimbolo(double grados);
    double AnguloTexto() const;
    void FijaAnguloTexto(double grados);
    // Font number of the text font in the shared font list.
    std::int16_t FuenteTextoNumero() const { return FuenteNumero(); }
    void FijaFuenteTextoNumero(std::int32_t numero) { FijaFuenteNumero(numero); }

    // ---- Document values (read only) ----
    bool Iniciado() const { return iniciado_; }
    bool Ocupado() const { return ocupado_; }
    std::int32_t Orientacion() const { return orientacion_; }
    std::int32_t Salida() const { return salida_; }
    double CoefErrX() const { return coefErrX_; }
    double CoefErrY() const { return coefErrY_; }
    double XMin() const { return xMin_; }
    double YMin() const { return yMin_; }
    double XMax() const { return xMax_; }
    double YMax() const { return yMax_; }
    double OrigX() const { return origX_; }
    double OrigY() const { return origY_; }
    void FijaOrigX(double valor);
    void FijaOrigY(double valor);
    double DesplazamientoPapel() const { return punto_; }
    double UmbralTrazo() const { return umbralTrazo_; }
    double XActual() const { return xActual_; }
    double YActual() const { return yActual_; }
    std::int16_t FuenteDocumento() const { return fuenteDocumento_; }
    const std::string& NombreFuenteDocumento() const { return nombreFuenteDocumento_; }
    bool TextoImpreso() const { return textoImpreso_; }
    const std::string& Titulo() const { return titulo_; }
    void PonerTitulo(const std::string& t) { titulo_ = t; }
    double Pi() const { return Mat().Pi(); }

    // Printer point of a paper point (the page mapping).
    double ImpresoraX(double x) const { return origenPaginaX_ + coefErrX_ * x; }
    double ImpresoraY(double y) const { return origenPaginaY_ + coefErrY_ * y; }

protected:
    bool AdmiteEscritura() const override { return iniciado_; }
    void AlCambiarColor() override;
    void AlCambiarGrosorLinea() override;

    // Drawing procedures in paper millimetres; they reach the printer only
    // when the output is the printer.
    void MoverDirecto(double x, double y) override;
    void TrazarDirecto(double x, double y) override;
    void Circulo(double x, double y, double r) override;
    void Arco(double cx, double cy, double r, double a0, double a1, double x1, double y1, double x2,
              double y2) override;
    void PuntoTrazo(double x, double y) override;
    // Width in millimetres of printer (already times CoefErrY).
    void FijaGrosor(double mm) override;
    double GrosorDispositivo(double w) const override { return w * coefErrY_; }
    double UmbralSalto() const override { return umbralTrazo_; }
    void SimboloPunto(double cx, double cy) override;
    void PuntoCentral(double cx, double cy) override;
    double GrosorTextoNegrita() const override { return PlumaModelo::AltoTexto() * coefErrY_ / 8; }

private:
    bool IniciaImpresora(std::int32_t orientacion, std::int32_t salida, double coefErrX, double coefErrY,
                         double origX, double origY);
    void IniciaPluma();
    void CalculaOrigenes();
    bool Imprime() const { return salida_ == 1 && imp_; }

    // Fills off (−1) or from `TipoTrama` and `ColorTrama` (0).
    void FijaRelleno(int modo);

    // Windows-font texts: the printer's font set from the text state first.
    void FijaFuenteImpresoraTexto();
    void TextoFuenteWindows(const std::string& texto, double x, double y);
    void TextoGirado(const std::string& texto, double kx, double ky);
    void TextoTrazos(const std::string& texto, double x, double y);
    // The "Punto" symbol at the insertion point, turned with the text.
    void MarcaInsercion(double x, double y);
    void PintarImagen(const ::Imagen& imagen, double x, double y, double ancho, double alto, std::int32_t modo);

    Impresora* imp_;
    std::string titulo_ = "Selvatro";

    bool iniciado_ = false;
    bool ocupado_ = false;
    bool textoImpreso_ = false;
    std::int16_t fuenteDocumento_ = 0;
    std::string nombreFuenteDocumento_;
    std::int32_t orientacion_ = 1;
    std::int32_t salida_ = 0;
    double coefErrX_ = 1.0, coefErrY_ = 1.0;
    double origX_ = 0, origY_ = 0;
    double xMin_ = 0, yMin_ = 0, xMax_ = 1.0, yMax_ = 1.0;
    double origenPaginaX_ = 0, origenPaginaY_ = 0;
    double punto_ = 0;
    double umbralTrazo_ = 0.025;
    double xActual_ = 0, yActual_ = 0;

    struct Parametros {
        std::int32_t orientacion = 1, salida = 0;
        double coefErrX = 1, coefErrY = 1, origX = 0, origY = 0;
    } parametros_;

    // Width last asked for, and the one last handed to the printer (0: none yet).
    double grosorMm_ = 0;
    int grosorPuntos_ = 0;
};
