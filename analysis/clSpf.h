#pragma once
// clSpf: the area engine. It calculates the surfaces of one level of a
// graphic file: the caller hands it the level's centroids and boundary lines
// one element at a time; every line becomes an arc ("tramo") on an integer
// grid, the arcs are closed into rings and polygons, the polygons nested and
// measured, and the defects of the arc network recorded.
//
// Use: Inicializar, AnadirElemento for each element, then the calculation.
// A new engine serves each level. Progress and report lines go to the
// listener; the engine yields to the window events at its progress points and
// honours no cancel request.
//
// Tables are 0-based vectors whose row 0 is a header or summary row; a
// table's "upper bound" is its size minus one. Grid coordinates are 32-bit,
// areas are in grid units squared and lengths in grid units.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/MemoriaGrande.h"
#include "core/geometria/clMath.h"

class clDat;
class cldGElto;
class OyenteCalculo;
class ContencionPoligonos;

// A grid point: the geometry object's integer point.
using PuntoSpf = PuntoL;

struct TramoSpf {
    std::int16_t NEnganches[2] = {0, 0};
    std::int32_t Id = 0;
    std::int32_t NumPuntos = 0;
    std::int32_t PrimerPunto = 0;
    std::int32_t X[2] = {0, 0};
    std::int32_t Y[2] = {0, 0};
    double Azimut[2] = {0, 0};
};

struct CentroideSpf {
    std::int16_t Estado = 0;
    std::int32_t Id = 0;
    std::int32_t NumPuntos = 0;
    std::int32_t PrimerPunto = 0;
    std::int32_t PoligonoTramos = 0;
    std::int32_t NumLinderos = 0;
    std::int32_t PrimerLindero = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t XMin = 0;
    std::int32_t YMin = 0;
    std::int32_t XMax = 0;
    std::int32_t YMax = 0;
    double SuperficieBruta = 0;
    double SuperficieNeta = 0;
    double Perimetro = 0;
};

struct PoligonoSpf {
    std::int32_t NInteriores = 0;
    std::int32_t NContenedores = 0;
    std::int32_t NumPuntos = 0;
    std::int32_t PrimerPunto = 0;
    std::int32_t PoligonoTramos = 0;
    std::int32_t XInterior = 0;
    std::int32_t YInterior = 0;
    std::int32_t XMin = 0;
    std::int32_t YMin = 0;
    std::int32_t XMax = 0;
    std::int32_t YMax = 0;
    double Superficie = 0;
    double Perimetro = 0;
    double SuperficieNeta = 0;
};

struct ErrorSpf {
    std::int16_t Tipo = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct EngancheSpf {
    std::int32_t Tramo[2][16] = {};
    double Angulo[2][16] = {};
};

struct ConexionSpf {
    std::uint8_t Usado[2] = {0, 0};
    std::int32_t Siguiente1[2] = {0, 0};
    std::int32_t Siguiente2[2] = {0, 0};
};

struct PoligonoTramos {
    std::int32_t NumTramos = 0;
    std::int32_t PrimerTramo = 0;
};

// Defect kinds of the arc network.
namespace DefectoSpf {
inline constexpr std::int16_t Extremo = 1;
inline constexpr std::int16_t Pseudonodo = 2;
inline constexpr std::int16_t Estrangulacion = 3;
inline constexpr std::int16_t NoUsado = 4;
inline constexpr std::int16_t Repetido = 5;
inline constexpr std::int16_t Exceso = 6;
inline constexpr std::int16_t Descartado = -1;
}  // namespace DefectoSpf

class clSpf {
public:
    clSpf();
    virtual ~clSpf();
    clSpf(const clSpf&) = delete;
    clSpf& operator=(const clSpf&) = delete;

    // Where the events go (none: they are dropped). Not owned.
    void FijaOyente(OyenteCalculo* oyente) { Oyente = oyente; }

    // Prepares the engine for one level. ArchivoInforme is the open report
    // file (nullptr: no report file). Never fails.
    void Inicializar(std::int16_t Nivel, std::int32_t NumElementos, double Escala, double XOrigen, double YOrigen,
                     std::ostream* ArchivoInforme);
    // Adds a centroid (102, 303) or a line (201, 203); anything else, or a
    // failure, gives a report line and False.
    bool AnadirElemento(cldGElto& Elemento);
    // Calculates the level: polygons, labels, boundaries and the report.
    // False after a failure (reported as "Error ..."): the engine is then
    // only good for release.
    bool Calcular();
    // Stores the calculated level into the document and releases the
    // tables. A range error stores nothing.
    void GuardarSPF(clDat& Documento);

protected:
    // ---- Members of the calculation ----
    void EscribirLinea(const std::string& Texto);
    void AnadirTramo(std::int32_t NumPuntos, std::int32_t Id);
    void CalcularSPF(bool Completo);
    void CargarPoligono(std::int32_t n);
    void MedirPoligono(PoligonoSpf& Poligono);
    std::int16_t CompararValores(double a, double b) const;
    // Same area, perimeter and extents: a repeat of the same outline.
    bool MismoContorno(const PoligonoSpf& a, const PoligonoSpf& b) const;
    virtual void ComprobarGeometriaRepetida();
    virtual void AsignarSPFs();
    virtual void CalcularLinderos();
    // Gives polygon l's measures to centroid row fila and closes l.
    void DaPoligono(std::int32_t fila, std::int32_t l);

    // Grid value of a coordinate in metres (run-time overflow beyond 32 bits).
    std::int32_t AGrid(double v, double origen) const;
    // Metres of a grid value.
    double AMetrosX(double v) const { return v / Escala + XOrigen; }
    double AMetrosY(double v) const { return v / Escala + YOrigen; }

    // ---- Stages of CalcularSPF ----
    // Those that a plain reading would make quadratic are virtual, so that a
    // straightforward version can be compared with them.
    void EtapaInicio();
    virtual void EtapaEnga();
    void EtapaTreng();
    virtual void EtapaCierre(int pasada);
    void EtapaError1(bool Completo);
    void EtapaError2();
    void EtapaPolpts();
    virtual void EtapaOrdsp();
    virtual void EtapaNcents();
    virtual void EtapaPolrep();
    virtual void EtapaNPols();
    // One "DsExt-" pass; true when it discarded a polygon.
    virtual bool EtapaDsExt(int pasada);
    void EtapaMarcasConIslas();
    virtual void EtapaEstran();
    virtual void EtapaPseudo();
    void EtapaContadores();
    void LiberaTrabajoSPF();

    // ---- Shared pieces ----
    // Every table re-dimensioned to 0..ub with fresh rows.
    void RedimensionaTablas(std::int64_t ub);
    // How a report shows an error number: "ISP-k" for the engine's own
    // numbers (50501 shows as 1), the number itself otherwise.
    static std::string PrefijoError(std::int32_t numero);
    static std::int32_t CalculaPaso(double n);
    void Progreso(std::int32_t i, double valor);
    void AnadeEngancheLiteral(std::int32_t j, int k, std::int32_t h, double angulo);
    [[noreturn]] void ErrorEnganches(std::int32_t numero, std::int32_t x, std::int32_t y) const;
    void AñadeError(std::int16_t Tipo, std::int32_t X, std::int32_t Y);
    void AñadeTrabajo(std::int32_t e);
    void GuardaAnillo(int pasada);
    void AnadePuntoTrabajo(PuntoSpf p);
    void LiberaFalloSPF();
    // The hook in slot n of end k of arc j, and its angle.
    std::int32_t Gancho(std::int32_t j, int k, std::int32_t n) const;
    double AnguloGancho(std::int32_t j, int k, std::int32_t n, std::int32_t h) const;
    // Range checks of CargarPoligono without copying; the polygon's points.
    const PuntoSpf* PuntosDePoligono(std::int32_t n) const;

    void BarInicio(const std::string& Texto, double Minimo, double Maximo);
    void BarValor(double Valor);
    void BarFinal();

    // ---- Scalars ----
    std::int16_t Nivel = 0;
    double Escala = 100;
    double XOrigen = 0;
    double YOrigen = 0;
    std::ostream* ArchivoInforme = nullptr;
    std::int32_t XMinRed = 2147483647, YMinRed = 2147483647, XMaxRed = -2147483647, YMaxRed = -2147483647;
    std::int32_t NTramos = 0, NPuntos = 0, NCentroides = 0;
    std::int32_t ReservaCentroides = 2000;
    std::int32_t CapPuntosElemento = 0;
    std::int32_t NPoligonos = 0, CapPoligonos = 0, NPuntosPoligonos = 0, CapPuntosPoligonos = 0;
    std::int32_t NErrores = 0, CapErrores = 0, NPoligonosTramos = 0, CapPoligonosTramos = 0;
    std::int32_t NTramosDePoligonos = 0, CapTramosDePoligonos = 0, NTramosTrabajo = 0, CapTramosTrabajo = 0;
    std::int32_t NPuntosTrabajo = 0, CapPuntosTrabajo = 0, NPuntosTramoTrabajo = 0, NLinderos = 0, CapLinderos = 0;
    std::unique_ptr<clMath> Geometria;
    std::int32_t Paso = 2;

    // ---- Tables ----
    // Those that grow with the level's arcs are big tables (MemoriaGrande).
    VectorGrande<TramoSpf> Tramos, TramosAux;
    VectorGrande<PuntoSpf> Puntos;
    std::vector<CentroideSpf> Centroides;
    VectorGrande<PoligonoSpf> Poligonos;
    VectorGrande<PuntoSpf> PuntosPoligonos;
    std::vector<ErrorSpf> Errores;
    std::vector<EngancheSpf> Enganches;
    VectorGrande<ConexionSpf> Conexiones;
    VectorGrande<PoligonoTramos> PoligonosTramos;
    VectorGrande<std::int32_t> TramosDePoligonos;
    std::vector<std::int32_t> TramosTrabajo;
    std::vector<PuntoSpf> PuntosTrabajo, PuntosTramoTrabajo, PuntosComparar;
    std::vector<std::int32_t> Linderos;
    std::vector<PuntoSpf> PuntosElemento;

    OyenteCalculo* Oyente = nullptr;

    // Hooks kept by grid point instead of the 16 slots per end: the ends on
    // one point in the order of their numbers (2 * arc + end), and for each
    // end where its point's run starts and where the end itself stands.
    bool GanchosCompactos = false;
    VectorGrande<std::int32_t> NodoOrden;
    VectorGrande<std::pair<std::int32_t, std::int32_t>> NodoExtremo;

    // Which polygon holds which polygon's inner point, for the nesting stages.
    friend class ContencionPoligonos;
    friend std::vector<std::pair<std::int32_t, std::int32_t>> ParesDentro(
        clSpf& s, const std::vector<struct PuntoMarcado>& puntos, const std::function<bool(std::int32_t)>& filtro,
        const std::function<void(std::int32_t)>& progreso, bool excluyePropio);
    std::unique_ptr<ContencionPoligonos> Contencion;
};

// Re-dimensions a table to 0..ub: fresh rows, or keeping the rows it has.
template <class T, class A>
void Redim(std::vector<T, A>& v, std::int64_t ub) {
    v.assign(static_cast<std::size_t>(ub + 1), T{});
}
template <class T, class A>
void RedimConserva(std::vector<T, A>& v, std::int64_t ub) {
    v.resize(static_cast<std::size_t>(ub + 1));
}
// Redim with room for filas rows taken at once, so that a table grown in
// steps up to that size is never moved (nor its pages touched twice).
template <class T, class A>
void RedimConHueco(std::vector<T, A>& v, std::int64_t ub, std::int64_t filas) {
    v.clear();
    if (filas > std::int64_t(v.capacity())) {
        std::vector<T, A>().swap(v);
        v.reserve(static_cast<std::size_t>(filas));
    }
    v.assign(static_cast<std::size_t>(ub + 1), T{});
}
