#pragma once
// The drawing surface of the program: a QImage painted by a QPainter with
// antialiasing off, so that every pixel is exact. A window shows the image.
//
// Short solid segments drawn in the copy mode are painted from
// a cache of the pixels Qt gives each shape (its end offsets, width and
// caps), rendered once aside and written straight into the picture: the
// same pixels at a small part of the cost. Shapes that reach near the border
// of the picture, and every other mode, are drawn by Qt as they come. A dot
// of one pixel in the copy mode is written straight too.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Lienzo.h"

class LienzoQt : public Lienzo {
public:
    LienzoQt(int ancho, int alto, std::int32_t colorFondo = 0xFFFFFF);
    ~LienzoQt() override;

    int Ancho() const override { return imagen_.width(); }
    int Alto() const override { return imagen_.height(); }

    std::int32_t ColorFondo() const override { return fondo_; }
    void FijaColorFondo(std::int32_t color) override { fondo_ = color & 0xFFFFFF; }
    std::int32_t ColorFrente() const override { return frente_; }
    void FijaColorFrente(std::int32_t color) override { frente_ = color & 0xFFFFFF; }
    int ModoDibujo() const override { return modo_; }
    void FijaModoDibujo(int modo) override;
    void FijaEstiloDibujo(int estilo) override {
        estilo_ = estilo;
        AjustaCache();
    }
    int Grosor() const override { return grosor_; }
    void FijaGrosor(int pixeles) override {
        grosor_ = pixeles < 1 ? 1 : pixeles;
        AjustaCache();
    }
    void FijaRelleno(int estilo, std::int32_t color) override {
        relleno_ = estilo;
        colorRelleno_ = color & 0xFFFFFF;
    }
    int EstiloRelleno() const override { return relleno_; }

    double ActualX() const override { return actualX_; }
    double ActualY() const override { return actualY_; }
    void FijaActual(double x, double y) override {
        actualX_ = x;
        actualY_ = y;
    }

    void LineaA(double x, double y) override;
    void LineaYPunto(double x, double y) override;
    void Segmento(double x1, double y1, double x2, double y2) override;
    bool PintaFigura(int x, int y, const std::int16_t* d, int n) override;
    bool PintaFiguraMarcada(int x, int y, const std::int16_t* d, int n, std::uint64_t marca) override;
    void Punto(double x, double y) override;
    void Caja(double x1, double y1, double x2, double y2) override;
    void Circulo(double x, double y, double radio) override;
    void Arco(double x, double y, double radio, double inicio, double fin) override;
    void Limpiar() override;

    void FijaFuente(const std::string& nombre, double puntos, bool negrita, bool cursiva, bool subrayado,
                    bool tachado) override;
    void FijaFuenteTransparente(bool transparente) override { textoTransparente_ = transparente; }
    double AnchoTexto(const std::string& texto) const override;
    double AltoTexto(const std::string& texto) const override;
    void Escribe(const std::string& texto, double grados = 0) override;

    std::int32_t ColorPixel(int x, int y) const override;
    void LeeRectangulo(int x, int y, int ancho, int alto, std::uint8_t* bgr, std::ptrdiff_t paso) const override;

    // The picture, for a window to show or a test to save.
    void PintaImagen(const ::Imagen& imagen, double x, double y, double ancho, double alto, double fx, double fy,
                     double fw, double fh) override;
    void PintaImagenOperacion(const ::Imagen& imagen, double x, double y, double ancho, double alto, double fx,
                              double fy, double fw, double fh, std::int32_t operacion) override;
    const QImage& Imagen() const { return imagen_; }
    // Counts the drawing calls: a window that shows the picture compares it
    // with the count it last showed to know whether to show it again.
    std::uint64_t Cambios() const { return cambios_; }

    // Whether shapes are painted from the cache (on by default); off, every
    // shape is drawn by Qt, which the tests compare with.
    void UsaCacheFormas(bool usar) {
        usaCache_ = usar;
        AjustaCache();
    }

private:
    // Prepares the painter for the drawing mode, pen and brush; false when the
    // mode draws nothing. With extremos, a 1-pixel line paints both its ends.
    bool Prepara(bool conRelleno, bool extremos = false);
    // The pen that Prepara hands the painter for lines.
    QPen PlumaLineas(std::int32_t color, bool extremos) const;

    // Pixels of a cached shape: runs of one row, relative to the shape's origin.
    struct Tramo {
        std::int16_t dy, x0, x1;
    };
    struct Mascara {
        std::uint32_t inicio, cuenta;
    };
    // Paints a segment between whole pixels from the cache; false when it
    // must be drawn by Qt.
    bool PintaDeCache(int x1, int y1, int x2, int y2, bool extremos);
    // Whether a shape may come from the cache in the drawing state in force
    // (worked out when the mode, style, width or the cache's use change).
    bool CacheAplicable() const { return cacheAplicable_; }
    void AjustaCache();
    bool cacheAplicable_ = false;
    // Key of a segment's shape in the drawing state in force; a wide line
    // has round caps whichever end rule was asked.
    std::uint64_t ClaveSegmento(int dx, int dy, bool& extremos) const;
    const Mascara& MascaraDe(std::uint64_t clave, int dx, int dy, bool extremos);
    // Writes the runs of a shape whose origin is the pixel (x, y).
    void PintaTramos(const Tramo* t, std::uint32_t cuenta, int x, int y);
    // The same, leaving out what falls outside the picture.
    void PintaTramosRecortados(const Tramo* t, std::uint32_t cuenta, int x, int y);
    // Whether a shape of the width in force at (x, y) that reaches past the
    // picture's edge may be painted from the cache, clipped.
    bool RecortaAncha(int x, int y) const;

    // Thin segments of up to Fina pixels across: Qt paints one pixel for each
    // step along the longer axis, the other coordinate moving by one step or
    // none. Such a shape, read from the pixels Qt gave it, is kept as its
    // first pixel and one bit per step, in a table by its end offsets and end
    // rule, and painted without looking its runs up.
    static constexpr int Fina = 63;
    struct LineaFina {
        std::uint64_t pasos = 0;  // bit i: the other coordinate moves after pixel i
        std::int8_t x0 = 0, y0 = 0;
        std::uint8_t pixeles = 0;
        // 0: not seen yet; 1: along x; 2: along y; 3: none of these (its runs are painted).
        std::uint8_t forma = 0;
        std::int8_t lado = 0;  // the other coordinate's step, +1 or -1
    };
    std::vector<LineaFina> lineasFinas_;
    // The thin shape of the runs, or forma 3.
    static LineaFina CodificaFina(const Tramo* t, std::uint32_t cuenta);
    void PintaFina(const LineaFina& l, int x, int y);

    // Figures (the strokes of a glyph): the union of their segments' shapes,
    // found by their segments and width. The box holds the segments' ends.
    struct Figura {
        std::uint64_t clave = 0;
        std::uint32_t inicioSegmentos = 0;
        std::int16_t segmentos = 0, grosor = 0;
        std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        Mascara mascara{};
        // Its pixels as offsets in the picture from its origin.
        Mascara pixeles{};
    };
    const Figura* FiguraDe(const std::int16_t* d, int n);
    // Paints a figure found in the cache (the current point to its end).
    bool PintaFiguraHallada(int x, int y, const Figura* f, const std::int16_t* d, int n);
    // The figures last found for a mark and width, by the mark's slot: the
    // index in figuras_, good while the table has not been emptied or
    // regrown since (generacionFiguras_).
    struct FiguraMarcada {
        std::uint64_t marca = 0;
        std::uint64_t generacion = 0;
        std::int32_t grosor = 0;
        std::size_t indice = 0;
    };
    std::vector<FiguraMarcada> marcadas_;
    std::uint64_t generacionFiguras_ = 0;
    std::vector<Figura> figuras_;
    std::size_t numeroFiguras_ = 0;
    // The segments of each figure, one word of four offsets per segment.
    std::vector<std::uint64_t> segmentosFiguras_;
    std::vector<Tramo> tramosFiguras_;
    std::vector<std::int32_t> pixelesFiguras_;
    // Where a figure's segments are gathered, one byte per pixel (kept clear).
    std::vector<std::uint8_t> union_;

    bool usaCache_ = true;
    // Where a shape is drawn alone to take its pixels; black between shapes.
    QImage borrador_;
    // Open table of the shapes by key (0: free), twice as large as it may fill.
    struct Entrada {
        std::uint64_t clave = 0;
        Mascara mascara{};
    };
    std::vector<Entrada> mascaras_;
    // Sizes of the open tables of shapes and figures, as powers of two.
    int bitsMascaras_ = 12;
    int bitsFiguras_ = 12;
    std::size_t formas_ = 0;
    std::vector<Tramo> tramos_;
    // The picture's pixels, where the painter writes them.
    std::uint32_t* pixeles_ = nullptr;
    qsizetype pixelesPorFila_ = 0;
    int ancho_ = 0, alto_ = 0;

    QImage imagen_;
    std::uint64_t cambios_ = 0;
    std::unique_ptr<QPainter> pintor_;
    std::int32_t fondo_;
    std::int32_t frente_ = 0;
    int modo_ = mdCopiarPluma;
    int estilo_ = 0;
    int grosor_ = 1;
    int relleno_ = erTransparente;
    std::int32_t colorRelleno_ = 0;
    double actualX_ = 0;
    double actualY_ = 0;
    QFont fuente_;
    bool textoTransparente_ = true;

    // The drawing state last handed to the painter by Prepara.
    struct EstadoPintor {
        int modo, frente, estilo, grosor;
        bool conRelleno;
        int relleno, colorRelleno;
        bool extremos;
        bool operator==(const EstadoPintor&) const = default;
    };
    EstadoPintor estado_{};
    bool estadoValido_ = false;
};
