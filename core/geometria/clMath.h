#pragma once
// clMath: the program's plane-geometry object. Angles, distances, projections,
// line intersections, three-point rectangles and arcs, parallels, closing and
// cleaning of polylines, point in polygon and label points, clipping to a
// window and to a quadrilateral, B-spline curves, area and length of a point
// list, snapping to segments, and the least-squares transformation fitted to
// 3 to 7 pairs of points.
//
// Conventions:
// - Coordinates are 64-bit floats compared exactly unless an operation names
//   a tolerance.
// - Angles are radians counterclockwise from +X; directions lie in [0, 2*pi).
// - Point lists are 0-based with a separate count n. A count larger than the
//   list, or a non-finite coordinate among the first n points, is refused with
//   the operation's "no result" value (False, 0, or Indefinido) and nothing of
//   the caller's data is changed.
// - Operations that test or measure a polygon never write into the caller's
//   list: an open ring is closed internally.
// - Operations that rewrite a list in place take a std::vector and grow it
//   when they need one entry more than the incoming count.
//
// An object holds work lists and the clipping state; one object must not be
// used from two threads or re-entered from inside one of its own operations.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct PuntoXY {
    double X = 0;
    double Y = 0;
};

struct PuntoXYZ {
    double X = 0;
    double Y = 0;
    double Z = 0;
    bool operator==(const PuntoXYZ&) const = default;
};

struct PuntoL {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// A crossing of a scan line with a polygon edge: its X and whether it fell on
// a vertex (0 no; 1 the edge's other end lies above the line; 2 it does not).
struct CruceRayo {
    double Valor = 0;
    std::uint8_t Marca = 0;
};

// A ring prepared for many point-in-polygon tests (clMath::PreparaPoligono):
// its edges in the order the test reads them and, for each horizontal band
// of its height, the edges that reach that band. Only an edge whose heights
// span a point's height can cross the point's scan line, so the prepared
// test reads those alone and gives exactly the plain test's answers.
struct PoligonoPreparado {
    std::int32_t N = 0;
    std::vector<PuntoXY> Lista;  // the ring's points as given
    bool Simple = true;          // fewer than 3 points or not usable: the plain test answers
    std::vector<PuntoXY> Origen, Destino;  // edge k runs from Origen[k] to Destino[k]
    double Y0 = 0, Alto = 1;
    std::vector<std::int32_t> Inicio;   // band b: Indices[Inicio[b] .. Inicio[b + 1])
    std::vector<std::int32_t> Indices;  // edge numbers, ascending within a band
    std::int32_t Banda(double y) const;
};

// One straight piece of a line as the topology calculation and the editing
// commands keep it. The geometry reads only the heights and the two ends.
struct SegmentoTp {
    std::int16_t Indicadores = 0;  // flags of the topology calculation
    std::int16_t Codigo = 0;       // index of its code
    std::int32_t Propietario = 0;  // element or arc identifier
    float Z1 = 0;
    float Z2 = 0;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
};

// Input and output of the least-squares transformation. The arrays are 0-based:
// entry 0 is the first pair, axis 0 is X, 1 is Y and 2 is height.
struct DatosAjuste {
    std::int16_t NumPuntos = 0;
    std::array<std::int32_t, 7> IdPunto{};
    std::array<std::array<double, 3>, 7> Origen{};
    std::array<std::array<double, 3>, 7> Destino{};
    std::array<double, 3> CentroOrigen{};
    std::array<double, 3> CentroDestino{};
    std::array<std::array<double, 3>, 3> Matriz{};  // by row, then column
    double Tolerancia = 0;
    std::int16_t NumFalsos = 0;
    std::array<std::int32_t, 7> IdFalsos{};
};

struct ResultadoAjuste {
    double Giro = 0;
    std::array<std::array<double, 3>, 7> Calculado{};
    std::array<std::array<double, 3>, 7> Residuo{};
    std::array<double, 3> ErrorMedio{};
};

class clMath {
public:
    // The undefined coordinate: what an operation returns where no point or
    // distance exists.
    static constexpr double Indefinido = -999999999999.5;

    clMath();

    // ---- Constants, angles, distances and intersections ----
    double Pi() const { return ValorPi; }
    double DosPi() const { return ValorDosPi; }
    double PiMedios() const { return ValorPiMedios; }

    double Azimut(double dx, double dy) const;
    double NormalizaAngulo(double a) const;
    double RadAGrados(double a) const;
    double GradosARad(double a) const;
    double Distancia(double x1, double y1, double x2, double y2) const;
    double DistanciaAzimut(double& angulo, double x1, double y1, double x2, double y2) const;
    double PuntoHacia(double d, double& x, double& y, double x2, double y2) const;
    double ProyeccionPuntoRecta(double x1, double y1, double x2, double y2, double& x, double& y) const;
    double DistanciaPuntoSegmento(double x1, double y1, double x2, double y2, double x, double y) const;
    double DistanciaPuntoSegmento2(double x1, double y1, double x2, double y2, double& x, double& y) const;
    double DistanciaPuntoPolilinea(double x, double y, std::int32_t n, std::span<const PuntoXY> lista) const;
    bool CorteRectas(double A1, double B1, double C1, double A2, double B2, double C2, double& x,
                     double& y) const;
    double Determinante(double a, double b, double c, double d) const;
    bool RectanguloTresPuntos(double x1, double y1, double& x2, double& y2, double x3, double y3, double& x4,
                              double& y4) const;
    double ArcoTresPuntos(double& x1, double& y1, double& x2, double& y2, double x3, double y3) const;
    bool PuntoEnRectangulo(double x1, double y1, double x2, double y2, double x, double y) const;
    bool PuntoEnSegmento(double x1, double y1, double x2, double y2, double x, double y) const;
    double RaizAbs(double v) const;

    // ---- Parallel, closing and cleaning of polylines ----
    bool ParalelaPolilinea(double d, double tol, std::int32_t& n, std::vector<PuntoXY>& lista) const;
    void CierraPoligono(std::int32_t& n, std::vector<PuntoXY>& lista) const;
    bool DepuraPolilinea(double tol, std::int32_t& n, std::vector<PuntoXYZ>& lista, std::int16_t decimales) const;

    // ---- Point in polygon and interior point ----
    bool PuntoDentroPoligono(double x, double y, std::int32_t n, std::span<const PuntoXY> lista);
    // The same test for many points against one ring of n points.
    void PreparaPoligono(std::int32_t n, std::span<const PuntoXY> lista, PoligonoPreparado& p) const;
    bool PuntoDentroPoligonoPreparado(double x, double y, const PoligonoPreparado& p);
    bool PuntoDentroPoligonoL(std::int32_t x, std::int32_t y, std::int32_t n, std::span<const PuntoL> lista);
    // PuntoDentroPoligonoL's crossing count over the edges lista[i] - lista[i + 1]
    // numbered in aristas, ascending. On a closed ring of 3 or more points it
    // is PuntoDentroPoligonoL's answer whenever aristas holds every edge whose
    // heights span y (an edge that does not span y never crosses its line).
    bool PuntoDentroAristasL(std::int32_t x, std::int32_t y, std::span<const PuntoL> lista,
                             std::span<const std::int32_t> aristas);
    bool PuntoInteriorPoligono(double& x, double& y, std::int32_t n, std::span<const PuntoXY> lista);
    bool PuntoInteriorPoligonoL(std::int32_t& x, std::int32_t& y, std::int32_t n, std::span<const PuntoL> lista);

    // ---- Least-squares coordinate transformation ----
    // Raise error base + 53001 "Orient: Número de puntos incorrecto" when
    // NumPuntos is not 3 to 7 (nothing is written).
    void CalculaTransformacion(DatosAjuste& datos);
    void AjusteTransformacion(DatosAjuste& datos, ResultadoAjuste& resultado);
    // Points in a line (or all in one place) fix no plane mapping: the fit
    // would still give numbers, none of them meaningful. Raises error 11
    // "División por cero: los puntos de ajuste están alineados" when the
    // source or the target points of the pairs are so.
    static void CompruebaNoAlineados(const DatosAjuste& datos);

    // ---- Clipping to a window and to a quadrilateral ----
    void FijaVentanaRecorte(double x1, double y1, double x2, double y2);
    std::int16_t RecortaSegmento(double& x1, double& y1, double& x2, double& y2);
    // Whether the point lies in the clip window, edges included (a segment
    // with both ends in it is kept whole).
    bool PuntoEnVentana(double x, double y) const {
        return VentanaXMin <= x && x <= VentanaXMax && VentanaYMin <= y && y <= VentanaYMax;
    }
    bool FijaCuadrilatero(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4);
    bool PuntoEnCuadrilatero(double x, double y);
    std::int16_t RecortaSegmentoCuadrilatero(double& x1, double& y1, double& x2, double& y2);
    void RecortaLinea(std::int32_t& n, std::vector<PuntoXYZ>& lista, double tolerancia);
    bool SiguienteTramo(std::int32_t& n, std::vector<PuntoXYZ>& lista, std::int16_t modo);

    // ---- B-spline curves ----
    bool CurvaBSpline(std::int16_t pasos, std::int32_t N, std::span<const PuntoXYZ> entrada, std::int32_t& cuenta,
                      std::vector<PuntoXYZ>& salida);

    // ---- Area and length, snapping to a segment, crossing with heights ----
    bool AreaLongitudPuntos(double& area, double& longitud, std::int32_t n, std::span<const PuntoXY> lista) const;
    std::int16_t AjustaPuntoSegmento(const SegmentoTp& segmento, double& x, double& y, double& z,
                                     double tolerancia) const;
    bool InterseccionSegmentosZ(const SegmentoTp& s1, const SegmentoTp& s2, double& x, double& y, double& z) const;

private:
    // Line A*x + B*y = C through two points, and the direction from the first
    // to the second (vertical when the X are equal, then horizontal, else general).
    struct Recta {
        double A, B, C, Theta;
    };
    Recta RectaPorPuntos(double px, double py, double qx, double qy) const;
    double Azimut2(double dx, double dy) const { return Azimut(dx, dy); }

    // Point in polygon on a ring given by an accessor (closes it virtually).
    template <class Punto>
    bool DentroPoligono(double x, double y, std::int32_t n, Punto punto);
    // The crossing count of DentroPoligono over the edges that aristas(f)
    // hands to f(p, q) in ring order (CrucesTrabajo holds room for them).
    template <class Aristas>
    bool DentroPorCruces(double x, double y, Aristas aristas);
    template <class Punto>
    bool InteriorPoligono(double& x, double& y, std::int32_t n, Punto punto);
    void CreceTrabajo(std::int32_t n);

    // Clipping helpers.
    bool CorteVertical(double x);
    bool CorteHorizontal(double y);
    void CortesCuadrilatero();
    void AñadeRecorte(const PuntoXYZ& p, bool dentro);
    bool ExtraeTramo(std::int32_t& n, std::vector<PuntoXYZ>& lista, std::int16_t modo);

    // B-spline helpers.
    void PreparaBSpline(std::int32_t pasos);
    std::int32_t TramoInicialBSpline();
    std::int32_t TramoBSpline(const PuntoXYZ& p);
    std::int32_t TramoFinalBSpline(const PuntoXYZ& p1, const PuntoXYZ& p2);
    PuntoXYZ MuestraBSpline(const std::array<double, 4>& w) const;
    void DesplazaVentanaBSpline();

    double ValorPi;
    double ValorDosPi;
    double ValorPiMedios;

    // Work lists of the polygon tests.
    std::int32_t CapacidadTrabajo = 250;
    std::vector<PuntoXY> PuntosTrabajo;
    std::vector<CruceRayo> CrucesTrabajo;
    std::vector<double> ValoresTrabajo;

    // Clip window.
    double VentanaXMin = 0, VentanaYMin = 0, VentanaXMax = 0, VentanaYMax = 0;
    std::array<double, 4> SegmentoPrueba{};
    std::array<double, 2> CortePrueba{};

    // Clip quadrilateral and the clipped-line store.
    std::array<double, 4> CajaExterior{};
    std::array<double, 4> CajaInterior{};
    std::array<PuntoXY, 5> EsquinasCuadrilatero{};
    std::array<double, 4> SegmentoCuadrilatero{};
    std::array<PuntoXY, 6> Cortes{};
    std::int32_t NumCortes = 0;
    std::int32_t TramoActual = 0;
    double ToleranciaRecorte = 0.0001;
    std::int32_t NumRecorte = 0;
    std::int32_t CapacidadRecorte = 1;
    std::vector<PuntoXYZ> PuntosRecorte;
    std::vector<bool> MarcasRecorte;

    // B-spline state of one call.
    std::int32_t PasosBSpline = 0;
    std::array<std::array<double, 4>, 9> BaseInicio1{}, BaseInicio2{}, BaseCentro{}, BaseFinal1{}, BaseFinal2{};
    std::array<PuntoXYZ, 5> PuntosIniciales{};
    std::array<PuntoXYZ, 5> VentanaBSpline{};  // positions 1 to 4
    std::array<PuntoXYZ, 19> SalidaBSpline{};
};
