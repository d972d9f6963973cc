#pragma once
// The style model that the screen pen and the paper pen share: colour, line
// width and style with its dash and gap, symbol number, user symbol, symbol
// width, size and angle, fill pattern and colour, text font, style,
// justification, sizes, angle and stroke width.
//
// Every write follows the same rules on both pens: a write of the value already
// stored does nothing, an invalid style number is ignored, lengths and widths
// are clamped to the pen's ranges (LimitesPluma). What a write changes on the
// output (the fore colour, the draw width, the dash pattern, the picture-unit
// equivalents of the sizes) is left to the pen through the protected hooks.
// Angles are kept in radians; a pen that shows degrees at its accessors
// converts before calling the model.
//
// The model also holds what both pens draw alike in device units (screen:
// pixels with y up; paper: millimetres): the styled-line engine with its dash
// phase and line-style figures, the tree crown, the half circle over a chord,
// the built-in and user point symbols, and the stroke-font layout. Each pen
// supplies the device primitives (MoverDirecto, TrazarDirecto, Circulo, Arco,
// FijaGrosor...) and its own differences through the virtual members.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/documento/RegistrosGraf.h"
#include "core/geometria/clMath.h"
#include "core/vocabulario/ArchivoSimbolo.h"
#include "platform/EstiloRelleno.h"

// Ranges of the lengths and widths of one pen.
struct LimitesPluma {
    // Line width: below the minimum it is stored as 0, above the maximum as the maximum.
    double grosorLineaMin;
    double grosorLineaMax;
    // Symbol width and text stroke width: clamped.
    double grosorSimboloMin;
    double grosorSimboloMax;
    double grosorTextoMin;
    double grosorTextoMax;
    // Symbol size, character width and character height: clamped when
    // `limitaTamaños` (the screen pen stores them unchanged).
    bool limitaTamaños;
    double tamañoMin;
    double tamañoMax;
};

// The screen pen's ranges (pixels; sizes in world units, not limited).
LimitesPluma LimitesPantalla();
// The paper pen's ranges (millimetres).
LimitesPluma LimitesPapel();

// The undefined coordinate of the user symbol files (a record holding it
// lifts the pen) is the system's CoordenadaIndefinida of core/RegistrosGraf.h.

// Unset marks of the properties at creation (no valid value equals them).
inline constexpr std::int32_t SinTipoSimbolo = -2147483647;
inline constexpr std::int16_t SinFuente = -32767;

// Number of the system's stroke font in the font list, and its name there.
inline constexpr std::int16_t FuenteTrazos = 0;
extern const char* const NombreFuenteTrazos;

class PlumaModelo {
public:
    explicit PlumaModelo(const LimitesPluma& limites);
    virtual ~PlumaModelo() = default;

    PlumaModelo(const PlumaModelo&) = delete;
    PlumaModelo& operator=(const PlumaModelo&) = delete;

    // Valid style numbers (those whose name in the shared lists is not "?").
    static bool EsTipoLineaValido(std::int32_t n);
    static bool EsTipoSimboloValido(std::int32_t n);
    static bool EsTipoTramaValido(std::int32_t n);
    static bool EsEstiloFuenteValido(std::int32_t n);
    static bool EsJustificacionValida(std::int32_t n);

    // ---- Reads ----
    std::int32_t Color() const { return color_; }
    double GrosorLinea() const { return grosorLinea_; }
    std::int32_t TipoLinea() const { return tipoLinea_; }
    double TrazoEnLinea() const { return trazoEnLinea_; }
    double EspacioEnLinea() const { return espacioEnLinea_; }
    std::int32_t TipoSimbolo() const { return tipoSimbolo_; }
    std::int16_t TipoUsSimbolo() const { return tipoUsSimbolo_; }
    double GrosorSimbolo() const { return grosorSimbolo_; }
    double TamañoSimbolo() const { return tamañoSimbolo_; }
    // Radians in [0, 2π).
    double AnguloSimbolo() const { return anguloSimbolo_; }
    const std::string& FuenteUsSimbolo() const { return fuenteUsSimbolo_; }
    std::int32_t TipoTrama() const { return tipoTrama_; }
    std::int32_t ColorTrama() const { return colorTrama_; }
    // The surface's fill style of a fill mode: transparent unless the mode is
    // 0, then the style of `TipoTrama` (solid for every type without a hatch).
    int EstiloRellenoTrama(int modo) const;
    const std::string& FuenteTexto() const { return fuenteTexto_; }
    // Number of `FuenteTexto` in the font list (0: the stroke font).
    std::int16_t FuenteNumero() const { return fuenteNumero_; }
    std::int32_t EstiloFuente() const { return estiloFuente_; }
    std::int32_t Justificacion() const { return justificacion_; }
    double AnchoTexto() const { return anchoTexto_; }
    double AltoTexto() const { return altoTexto_; }
    // Radians in [0, 2π), snapped to 0 near a full turn.
    double AnguloTexto() const { return anguloTexto_; }
    double GrosorTexto() const { return grosorTexto_; }
    // π/4, as the text-angle snap and the figures use it.
    double PiCuartos() const { return piCuartos_; }

    // Dash and gap lengths in device units (screen: pixels, at least 1; paper: mm).
    double TrazoDispositivo() const { return trazoDispositivo_; }
    double EspacioDispositivo() const { return espacioDispositivo_; }

    // The loaded user symbol: N of its file (0 when none) and its records.
    std::int32_t UltimoPuntoSimbolo() const { return ultimoPuntoSimbolo_; }
    const std::vector<PuntoSimbolo>& PuntosSimbolo() const { return puntosSimbolo_; }

    // ---- Writes (the rules of each property) ----
    void FijaColor(std::int32_t valor);
    void FijaGrosorLinea(double valor);
    // Fails with the overflow error for a number outside the 16-bit range.
    void FijaTipoLinea(std::int64_t valor);
    void FijaTrazoEnLinea(double valor);
    void FijaEspacioEnLinea(double valor);
    void FijaTipoSimbolo(std::int64_t valor);
    // Numbers below 1 are ignored; others go to the user-symbol loader.
    void FijaTipoUsSimbolo(std::int32_t valor);
    void FijaGrosorSimbolo(double valor);
    void FijaTamañoSimbolo(double valor);
    void FijaAnguloSimbolo(double radianes);
    void FijaFuenteUsSimbolo(const std::string& carpeta);
    void FijaTipoTrama(std::int64_t valor);
    void FijaColorTrama(std::int32_t valor);
    void FijaFuenteTexto(const std::string& nombre);
    void FijaFuenteNumero(std::int32_t numero);
    void FijaEstiloFuente(std::int64_t valor);
    void FijaJustificacion(std::int64_t valor);
    void FijaAnchoTexto(double valor);
    void FijaAltoTexto(double valor);
    void FijaAnguloTexto(double radianes);
    void FijaGrosorTexto(double valor);

    // Loads user symbol n from `FuenteUsSimbolo` ("zsm" + five figures +
    // ".zsm"); a failed load leaves no symbol loaded.
    void CargarSimbolos(std::int32_t n);
    // Empties the user-symbol store (no symbol, two zero records).
    void VaciaSimbolos();

    // The pen's geometry object.
    clMath& Mat() { return mat_; }
    const clMath& Mat() const { return mat_; }

    // ---- Stroke font ----
    // Reads the stroke font file: one number per line, 24 values per glyph for
    // glyphs 0..128; missing cells hold 255. False (and every cell 255) when
    // the file cannot be read.
    bool CargaFuenteTrazos(const std::string& ruta);
    // Every cell 255: no glyph draws anything.
    void VaciaFuenteTrazos();
    std::uint8_t ValorGlifo(int glifo, int j) const { return tablaFuente_[glifo][j]; }
    // Glyph drawn for a character code of the ANSI code page.
    std::uint8_t GlifoDeCodigo(int codigo) const;

protected:
    // Whether writes are taken at all (the paper pen takes none before a
    // document starts; `FijaFuenteUsSimbolo` is exempt).
    virtual bool AdmiteEscritura() const { return true; }
    // Effects of writes on the output.
    virtual void AlCambiarColor() {}
    virtual void AlCambiarGrosorLinea() {}
    // Restarts the dash pattern (after the style, the dash or the gap changed):
    // phase 0, figure half size from the gap, the alternation of the composite styles.
    virtual void IniciaPatron();
    // Dash or gap length in device units for a length in millimetres.
    virtual double LongitudDispositivo(double mm) const { return mm; }
    // Picture-unit equivalents of the sizes (screen pen).
    virtual void AlCambiarTamañoSimbolo() {}
    virtual void AlCambiarAnchoTexto() {}
    virtual void AlCambiarAltoTexto() {}
    // Looks a font up in the shared font list by name, or by number when the
    // name is empty; true and both written when found (defGraf.BuscaFuente).
    virtual bool BuscaFuente(std::string& nombre, std::int16_t& numero) const;

    // Writes the creation defaults through the write accessors, in the order
    // of the model (after the unset marks). The screen pen and the paper
    // pen's document start call it.
    void AplicaValoresIniciales();
    // Puts the unset marks back (so that the next writes never match).
    void PonMarcasSinValor();

    // Direct stores, for the pens' own creation and binding steps.
    void GuardaColor(std::int32_t valor) { color_ = valor; }
    void GuardaGrosorLinea(double valor) { grosorLinea_ = valor; }
    void GuardaFuente(const std::string& nombre, std::int16_t numero) {
        fuenteTexto_ = nombre;
        fuenteNumero_ = numero;
    }
    void GuardaFuenteUsSimbolo(const std::string& carpeta) { fuenteUsSimbolo_ = carpeta; }
    void GuardaTamaños(double tamañoSimbolo, double anchoTexto, double altoTexto) {
        tamañoSimbolo_ = tamañoSimbolo;
        anchoTexto_ = anchoTexto;
        altoTexto_ = altoTexto;
    }

    const LimitesPluma& Limites() const { return limites_; }

    // ---- Device primitives, supplied by each pen (device units, y up) ----
    virtual void MoverDirecto(double x, double y) { (void)x, (void)y; }
    virtual void TrazarDirecto(double x, double y) { (void)x, (void)y; }
    // Circle outline, fills off.
    virtual void Circulo(double x, double y, double r) { (void)x, (void)y, (void)r; }
    // Arc about (cx, cy) from angle a0 to a1 counter-clockwise, fills off; the
    // chord's ends are (x1, y1) and (x2, y2).
    virtual void Arco(double cx, double cy, double r, double a0, double a1, double x1, double y1, double x2,
                      double y2) {
        (void)cx, (void)cy, (void)r, (void)a0, (void)a1, (void)x1, (void)y1, (void)x2, (void)y2;
    }
    // The dot of the dash-dot style and of the dotted figure, at (x, y).
    virtual void PuntoTrazo(double x, double y) { (void)x, (void)y; }
    // Sets the output's draw width (already in output units).
    virtual void FijaGrosor(double w) { (void)w; }
    // A width of the model in output units (paper: times the vertical correction).
    virtual double GrosorDispositivo(double w) const { return w; }
    // The device point of a point handed to TrazarEstilo.
    virtual void PuntoDispositivo(double& x, double& y) const { (void)x, (void)y; }
    // Rounding of device values (screen: single precision).
    virtual double Redondea(double v) const { return v; }
    // Draws shorter than this in both axes are skipped.
    virtual double UmbralSalto() const { return 0.025; }

    // Built-in symbol "Punto" and the centre dot of symbols 5, 6 and 20.
    virtual void SimboloPunto(double cx, double cy) { (void)cx, (void)cy; }
    virtual void PuntoCentral(double cx, double cy) { (void)cx, (void)cy; }

    // Stroke font: how the previous point is placed and how a stroke from it
    // is drawn (screen: two lines, new to previous and previous to new).
    virtual void PosicionFuente(double x, double y) { MoverDirecto(x, y); }
    virtual void TrazoFuente(double xPrevio, double yPrevio, double x, double y) {
        (void)xPrevio, (void)yPrevio;
        TrazarDirecto(x, y);
    }
    // Whether the character reference point is taken to whole device units.
    virtual bool RedondeaReferenciaTexto() const { return false; }
    // A glyph whose points all fall clear of half units, at a whole reference
    // point (lx, ly): its strokes as offsets in whole units from it, four per
    // stroke (x1, y1, x2, y2, y counted downward as the rows of a picture),
    // each end rounded as the output rounds a point. A pen that paints such
    // a glyph at once paints it and answers true; false, and the strokes are
    // drawn one by one. Only asked when the reference is rounded
    // (RedondeaReferenciaTexto). The mark names these strokes: a glyph laid
    // out again gets a new one (see Lienzo::PintaFiguraMarcada).
    virtual bool GlifoEntero(double lx, double ly, const std::vector<std::int16_t>& trazos, std::uint64_t marca) {
        (void)lx, (void)ly, (void)trazos, (void)marca;
        return false;
    }
    // Stroke widths of a text in output units: bold and plain.
    virtual double GrosorTextoNegrita() const { return 2; }
    virtual double GrosorTextoNormal() const { return GrosorDispositivo(GrosorTexto()); }

    // ---- Shared drawing, in device units ----
    // Moves (modo != -1) or draws (modo == -1) to a point in the line style.
    void TrazarEstilo(double x, double y, int modo);
    // Draws the segment from (x1, y1) to (x2, y2) in the line style, clipped
    // to the geometry object's window: the pattern lifts where the segment
    // leaves the window and starts again where it enters.
    void TrazarRecortado(double x1, double y1, double x2, double y2);
    // Draws one figure of the line style at (x, y), along the direction angulo.
    void FiguraLinea(double angulo, double x, double y);
    // Tree-crown outline about (x, y), of size r, turned by angulo.
    void CopaArbol(double x, double y, double r, double angulo);
    // Half circle over the chord from the first to the second point, bulging to its left.
    void ArcoCuerda(double x1, double y1, double x2, double y2);
    // Rotates (x, y) counter-clockwise by angulo.
    void GiraVector(double& x, double& y, double angulo) const;
    // Draws the figure of `TipoSimbolo` at the centre, S half the size in device units.
    void DibujaFiguraSimbolo(double cx, double cy, double S);
    // Draws the loaded user symbol about the centre, T the size in device units.
    void DibujaSimboloUsuario(double cx, double cy, double T);
    // Lays out a text in the stroke font from the start point (x, y) (justified
    // already), with character width w and height h in device units.
    void TrazaTextoTrazos(std::string_view textoAnsi, double x, double y, double w, double h);
    // Start offset of a stroke-font text along its baseline for the justification.
    double DesplazamientoJustificacion(std::size_t caracteres, double w) const;
    // Width restored after a symbol, a figure or a text.
    double GrosorLineaDispositivo() const { return GrosorDispositivo(GrosorLinea()); }

    // Trace state: last and previous device points of TrazarEstilo.
    double UltimoX() const { return ultimoX_; }
    double UltimoY() const { return ultimoY_; }
    double Fase() const { return fase_; }
    // Whether the line style draws plain solid lines (TrazarEstilo draws
    // each step straight to its point).
    bool EstiloContinuo() const { return continuo_; }
    // The trace state after TrazarEstilo moved to the device point (X, Y),
    // and after it drew to it.
    void AnotaMovimiento(double X, double Y) {
        fase_ = 0;
        AnotaTrazo(X, Y);
    }
    void AnotaTrazo(double X, double Y) {
        previoX_ = ultimoX_;
        previoY_ = ultimoY_;
        ultimoX_ = X;
        ultimoY_ = Y;
    }

private:
    static bool EsTipoContinuo(std::int32_t tipo);
    double LimitaTamaño(double v) const;
    void PuntoDistancia(double d, double x, double y, double& px, double& py) const;
    void PuntoFigura(double s, double t, double x, double y, double angulo, double& px, double& py) const;

    LimitesPluma limites_;
    clMath mat_;
    double piCuartos_;

    // Pattern state of the styled lines.
    double fase_ = 0;
    double mitad_ = 0;
    double mitadDiagonal_ = 0;
    std::int32_t alternancia_ = 0;
    double ultimoX_ = 0, ultimoY_ = 0, previoX_ = 0, previoY_ = 0;

    // Stroke font: glyph values and the character map.
    std::array<std::array<std::uint8_t, 24>, 129> tablaFuente_{};
    std::array<std::uint8_t, 256> tablaCaracteres_{};

    // The points of the stroke-font glyphs for one scale, angle and slant,
    // worked out once with the very arithmetic of TrazaTextoTrazos: offsets
    // from the glyph's reference after the turn, and the slant's offset.
    struct PuntoGlifo {
        double dx, dy, kx, ky;
        bool trazo;
    };
    // The same strokes in whole units from a whole reference point (see
    // GlifoEntero); not exact when a point falls near a half unit, where
    // the rounding could depend on the reference.
    struct TrazosEnteros {
        bool exactos = false;
        std::vector<std::int16_t> trazos;
        // Unique to these strokes in the process (never 0 once laid out).
        std::uint64_t marca = 0;
    };
    struct GlifosGirados {
        double sx, sy, angulo;
        bool cursiva;
        std::array<std::vector<PuntoGlifo>, 128> glifos;
        std::array<bool, 128> hechos{};
        std::array<TrazosEnteros, 128> enteros;
        std::array<bool, 128> enterosHechos{};
    };
    GlifosGirados& Girados(double sx, double sy, double angulo, bool cursiva);
    const std::vector<PuntoGlifo>& GlifoGirado(GlifosGirados& g, int glifo);
    const TrazosEnteros& GlifoEnteros(GlifosGirados& g, int glifo);
    // The offset (u, v) of a symbol figure at half size S turned by A, as
    // GiraVector turns it; the last size and angle's offsets are kept.
    void GiroSimbolo(double u, double v, double S, double A, double& dx, double& dy);
    struct OffsetGirado {
        double u, v, dx, dy;
    };
    std::vector<OffsetGirado> giros_;
    double giroTamaño_ = 0, giroAngulo_ = 0;

    // A few recent scales and angles; emptied when the font changes.
    std::vector<GlifosGirados> girados_;
    std::size_t siguienteGirado_ = 0;

    std::int32_t color_ = 0;
    double grosorLinea_ = -1.0;
    std::int32_t tipoLinea_ = -1;
    bool continuo_ = true;  // EstiloContinuo of tipoLinea_
    double trazoEnLinea_ = -1.0;
    double espacioEnLinea_ = -1.0;
    double trazoDispositivo_ = 1.0;
    double espacioDispositivo_ = 1.0;
    std::int32_t tipoSimbolo_ = SinTipoSimbolo;
    std::int16_t tipoUsSimbolo_ = -1;
    double grosorSimbolo_ = -1.0;
    double tamañoSimbolo_ = -1.0;
    double anguloSimbolo_ = 0;
    std::string fuenteUsSimbolo_;
    std::int32_t tipoTrama_ = -1;
    std::int32_t colorTrama_ = 0;
    std::string fuenteTexto_;
    std::int16_t fuenteNumero_ = SinFuente;
    std::int32_t estiloFuente_ = -1;
    std::int32_t justificacion_ = -1;
    double anchoTexto_ = -1.0;
    double altoTexto_ = -1.0;
    double anguloTexto_ = 0;
    double grosorTexto_ = -1.0;

    std::int32_t ultimoPuntoSimbolo_ = 0;
    std::vector<PuntoSimbolo> puntosSimbolo_ = std::vector<PuntoSimbolo>(2);
};

