#pragma once
// The printer on QPrinter: a chosen system printer, or a PDF file when no
// printer is chosen. Millimetres from the lower-left corner of the printable
// area are turned into the device's dots (600 per inch for a PDF).
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/Impresora.h"

class ImpresoraQt : public Impresora {
public:
    // Prints to a PDF file: A4, no margins, 600 dots per inch. The first
    // document goes to the file; each later document of this printer goes to
    // a new file beside it ("plano-2.pdf", "plano-3.pdf", ...), so that a
    // document never overwrites the one written before it.
    explicit ImpresoraQt(const std::string& rutaPdf);
    // A system printer by name (the default one when the name is empty);
    // nullptr when there is no such printer.
    static std::unique_ptr<ImpresoraQt> DeSistema(const std::string& nombre);
    ~ImpresoraQt() override;

    // Page size in millimetres (portrait) and the margin on every side.
    void FijaPapel(double ancho, double alto);
    void FijaMargen(double margen);
    // Whether a PDF takes polygons in one piece (on by default); off, or on a
    // system printer, Poligono declines and the pen fills by strokes.
    void FijaPoligonosEnteros(bool si) { poligonosEnteros_ = si; }
    const std::vector<std::string>& Escritos() const override { return escritos_; }

    std::string Nombre() const override;
    bool Preparada() const override;
    bool DocumentoEnCurso() const override { return pintor_.isActive(); }
    bool FinDocumento() override;
    void NuevaPagina() override;
    void AnulaDocumento() override;
    bool Configura(const std::string& titulo) override;
    void FijaOrientacion(int orientacion) override;
    int Orientacion() const override { return orientacion_; }
    double AnchoArea() const override;
    double AltoArea() const override;
    double TamañoPunto() const override;
    void FijaColor(std::int32_t color) override;
    void FijaGrosor(int puntos) override;
    int Grosor() const override { return grosor_; }
    void FijaRelleno(int estilo, std::int32_t color) override;
    void Mueve(double x, double y) override;
    void Linea(double x, double y) override;
    double XActual() const override { return x_; }
    double YActual() const override { return y_; }
    void Caja(double x1, double y1, double x2, double y2) override;
    void Circulo(double x, double y, double radio) override;
    void Arco(double x, double y, double radio, double a1, double a2) override;
    bool Poligono(std::span<const PuntoPapel> anillo, double x1, double y1, double x2, double y2,
                  std::span<const PuntoPapel> recorte) override;
    void PintaImagen(const Imagen& imagen, double x, double y, double ancho, double alto, double fx, double fy,
                     double fw, double fh, std::int32_t operacion) override;
    void FijaFuente(const FuenteImpresora& f) override;
    const FuenteImpresora& Fuente() const override { return fuente_; }
    double AnchoTexto(const std::string& texto) const override;
    double AltoTexto() const override;
    void Escribe(const std::string& texto, double x, double y, double angulo) override;

private:
    ImpresoraQt(bool pdf, const std::string& destino);
    void AplicaPagina();
    // The painter of the document in progress, beginning the document when
    // none is; nullptr when the device cannot begin one.
    QPainter* Pintor();
    QPointF Punto(double x, double y) const;
    double Dots(double mm) const;
    QPen Pluma() const;
    QFont FuenteQt() const;
    // The file the next document goes to: the one given, then the first of
    // its numbered neighbours that does not exist. Nombre() shows it and
    // Pintor() writes it, so what the user is shown is what is written.
    std::string SiguienteArchivo() const;

    QPrinter impresora_;
    QPainter pintor_;
    bool pdf_;
    bool poligonosEnteros_ = true;
    std::string destino_;
    bool destinoElegido_ = false;  // a file the user chose in the print set-up
    std::vector<std::string> escritos_;
    std::string enCurso_;
    double anchoPapel_ = 210.0, altoPapel_ = 297.0, margen_ = 0.0;
    int orientacion_ = 1;
    std::int32_t color_ = 0;
    int grosor_ = 1;
    int relleno_ = erTransparente;
    std::int32_t colorRelleno_ = 0;
    double x_ = 0, y_ = 0;
    FuenteImpresora fuente_;
};
