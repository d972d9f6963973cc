#pragma once
// The terrain-to-paper tracer: maps terrain coordinates (metres of the
// graphic file) onto the paper of a plot at a scale and draws through the
// paper pen. The sheet is a quadrilateral given by its corners 1 lower-left,
// 2 upper-left, 3 upper-right, 4 lower-right; lines are clipped to it, points
// outside it are not drawn, and the plot may be turned so that the sheet's
// bottom edge runs along the paper's x axis.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "core/plumas/clPlot.h"

class clTrazar {
public:
    // The undefined value: an absent angle or offset.
    static constexpr double Indefinido = -999999999999.5;

    // Until InicioTrazado is given a paper pen, every drawing call does nothing.
    clTrazar() = default;

    // Starts the tracer on a started paper pen. False for a scale outside
    // 0.01 .. 10 000 000, corners out of order (or not finite), or a paper
    // point outside −1000 .. the pen's printable maximum.
    bool InicioTrazado(clPlot* plot, double escala, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, double papelX, double papelY, bool textoSinGiro, bool girar,
                       double giro);

    void Mover(double x, double y);
    void Trazar(double x, double y);
    void Texto(const std::string& cadena, double x, double y);
    void TextoNoInv(const std::string& cadena, double x, double y);
    void TextoEnPunto(const std::string& cadena, double x, double y);
    void Simbolo(double x, double y);
    void Imagen(const std::string& archivo, double x, double y, double ancho, double alto, std::int32_t modo);
    void PicImagen(const PtrImagen& pic, double x, double y, double ancho, double alto, std::int32_t modo);
    void ImagenRectangulo(const std::string& archivo, double fx, double fy, double fAncho, double fAlto, double x1,
                          double y1, double x2, double y2, double x3, double y3);
    void PicImagenRectangulo(const PtrImagen& pic, double fx, double fy, double fAncho, double fAlto, double x1,
                             double y1, double x2, double y2, double x3, double y3);
    void DibujaContorno();
    void DibujaLimites();
    // Paints the part of a georeferenced image (its ".geo" beside it) that
    // covers the sheet, shifted by (dx, dy). False when the image or its
    // georeference is missing or unreadable.
    bool TrazarImagenGeo(const std::string& archivo, std::int32_t operacion, double dx, double dy);
    // Fills a polygon with horizontal strokes 0.2 mm of paper apart (1.2 mm
    // with espaciado) in the pen's `ColorTrama`; the outline with borde. An
    // open polygon gets its closing point written at index n. Without
    // espaciado, a printer that fills polygons itself gets the polygon in one
    // piece instead, cut to the sheet (see clPlot::RellenoEntero).
    void RellenarPoligono(std::int32_t n, std::vector<PuntoXY>& puntos, bool borde, bool espaciado);

    double Escala() const { return escala_; }
    double XMin() const { return xMin_; }
    double YMin() const { return yMin_; }
    double XMax() const { return xMax_; }
    double YMax() const { return yMax_; }
    double PapelX() const { return papelX_; }
    double PapelY() const { return papelY_; }
    bool Girar() const { return girar_; }
    bool TextoSinGiro() const { return textoSinGiro_; }
    double TolTerreno() const { return tolTerreno_; }
    // Degrees.
    double LeerGiro() const;
    void PonerAnguloTexto(double grados);
    double LeerAnguloTexto() const;
    void PonerAnguloSimbolo(double grados);
    double LeerAnguloSimbolo() const;

    // Paper millimetres of a terrain point.
    void TerrenoAPapel(double& x, double& y) const;

private:
    void GiraPunto(double& x, double& y) const;
    void MoverPapel(double x, double y);
    void TrazarPapel(double x, double y);
    void MoverOTrazar(double x, double y, int modo);
    bool EnHoja(double x, double y);
    // The closed ring, on paper, handed to the paper pen as one polygon cut
    // to the sheet; false when the pen leaves the fill to the rows.
    bool RellenoEnHoja(std::span<const PuntoXY> anillo);
    // Maps an image's corner, upper-left and lower-right points to paper and
    // paints it there, axis-parallel, with pinta(x, y, width, height).
    template <class Pinta>
    void RectanguloEnPapel(double x1, double y1, double x2, double y2, double x3, double y3, Pinta&& pinta);

    clMath mat_;
    clPlot* plot_ = nullptr;
    std::array<PuntoXY, 6> contorno_{};
    double origenX_ = 0, origenY_ = 0;
    double xActual_ = 0, yActual_ = 0;
    double mmPorUnidad_ = 0;
    double tolTerreno_ = 0;
    bool girar_ = false;
    bool textoSinGiro_ = false;
    double escala_ = 1;
    double xMin_ = 0, yMin_ = 0, xMax_ = 1, yMax_ = 1;
    double papelX_ = 0, papelY_ = 0;
    double anguloTexto_ = 0;
    double anguloSimbolo_ = 0;
    double giro_ = 0;
    PuntoXY ultimoPunto_{};
};
