#pragma once
// clTpLog: the topology engine for lines ("CALCULO TOPOLOGICO EN LINEAS").
// It takes 2D, 3D and contour lines, cuts them at their crossings, snaps
// ends and overlaps within the proximity tolerance, unifies coincident
// pieces, links the pieces into arcs and hands every arc to the listener's
// NuevoElemento. Used by the topology run, the graphic window's intersect
// commands and the building sketches, always as Inicializar, AnadirElemento
// for each line, Mensaje for the caller's own report lines, and Calcular.
//
// Tolerances come in centimetres and are kept in metres; coordinates are
// metres, heights travel as Single per segment end.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/LineaTp.h"
#include "analysis/TablaSegmentosTp.h"
#include "core/base/MemoriaGrande.h"
#include "core/calculo/InformeCalculo.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"

class OyenteCalculo;

// Attributes of one accepted 2D or 3D line.
struct AtributosTp {
    std::int16_t Codigo = 0;                       // index in Codigos
    std::array<std::int16_t, 3> CodigosCoin{-1, -1, -1};  // coincidences 1 to 3
    std::int16_t Tipo = 0;                         // 201 or 203
    std::int16_t Nivel = 0;
    std::int32_t Elin = 0;
    std::array<std::int32_t, 3> ElinCoin{};
    std::int32_t Id = 0;
};

// Flags of a segment.
namespace marcas_tp {
inline constexpr std::int16_t Quitado = 1;     // removed or already handed out
inline constexpr std::int16_t NodoInicio = 2;  // a node lies at its start
inline constexpr std::int16_t NodoFin = 4;     // a node lies at its end
inline constexpr std::int16_t ConAtributos = 8;  // piece of a 2D or 3D line
inline bool EstaQuitado(const SegmentoTp& s) { return (s.Indicadores & Quitado) != 0; }
}  // namespace marcas_tp

class clTpLog {
public:
    using Nodo = TablaSegmentosTp::Nodo;

    explicit clTpLog(OyenteCalculo* oyente = nullptr);
    void Oyente(OyenteCalculo* oyente) { informe_.Oyente(oyente); }

    // Prepares a run: proximity and minimum vector in centimetres, decimals
    // (0 to 5), the caller's element estimate, a report header and the report
    // file (blank: none). Never fails towards the caller.
    void Inicializar(double Proximidad, double VectorMinimo, std::int16_t Decimales, std::int32_t NumEltos,
                     const std::string& Cabecera, const std::string& ArchivoInforme);
    // Adds a line: True for types 201, 202 and 203 (even if nothing of it
    // remains after cleaning), False for other types and for a line with a
    // coordinate that is not a number (reported). An element without code
    // throws its error.
    bool AnadirElemento(cldGElto& Elto);
    bool AnadirLinea(const LineaTp& linea);
    // Cuts, snaps, unifies and links; hands out the arcs. True when it
    // reached its end with at least one segment.
    bool Calcular();
    // One report line of the caller's own.
    void Mensaje(const std::string& texto) { EscribirLinea(texto); }

    // State, for the callers that check it.
    double Proximidad() const { return proximidad_; }
    double VectorMinimo() const { return vectorMinimo_; }
    std::int16_t Decimales() const { return decimales_; }
    std::int32_t NumTramosIniciales() const { return numTramosIniciales_; }
    std::int32_t NumTramosEnlazados() const { return numTramosEnlazados_; }
    const std::vector<AtributosTp>& Atributos() const { return atributos_; }
    const std::vector<std::string>& Codigos() const { return codigos_; }
    const TablaSegmentosTp& Segmentos() const { return segmentos_; }

    // Table operations.
    std::int16_t BuscaCodigo(const std::string& nombre);
    bool InsertaSegmento(std::int32_t posicion, SegmentoTp segmento);
    bool MismosAtributos(const SegmentoTp& a, const SegmentoTp& b) const;

    // One run of the linking step: consecutive live segments of one line from
    // a node to the next.
    struct TramoTp {
        std::int16_t Estado = 0;  // 0 free; 1 closed on itself / start linked; -1 left out or handed out
        std::int16_t FinEnlazado = 0;
        std::int16_t GradoInicio = 1;
        std::int16_t GradoFin = 1;
        Nodo Primero = TablaSegmentosTp::Ninguno;
        Nodo Ultimo = TablaSegmentosTp::Ninguno;
        double XI = 0, YI = 0, XF = 0, YF = 0;
        // Once linked: the run linked at each end and which of its ends (1 start, 2 end).
        std::int32_t EnlaceInicio = -1, EnlaceFin = -1;
        std::int16_t ExtremoInicio = 0, ExtremoFin = 0;
    };

    // The longest an outer segment may be compared again before the step
    // gives up (a safeguard: consistent tables need a handful of passes).
    static constexpr std::int32_t MaximoRepeticiones = 100000;
    // Lowers that limit, so that a test reaches the stop with a small table.
    void FijaMaximoRepeticiones(std::int32_t n) { maximoRepeticiones_ = n; }

private:
    std::int32_t maximoRepeticiones_ = MaximoRepeticiones;
    void EscribirLinea(const std::string& texto) { informe_.EscribirLinea(texto); }
    // Crossing step; false when it stopped on an error line.
    bool CalcularCruces();
    void EnlazarTramos();
    void UnirTramos();
    bool MismosAtributosTramos(const TramoTp& a, const TramoTp& b) const;
    void GuardaCadena(std::int32_t a);
    void AnadePuntosTramo(Nodo primero, Nodo ultimo, bool atras);
    void AtributosSalida(const SegmentoTp& s);
    void EntregaSalida();

    VectorGrande<TramoTp> tramos_;

    InformeCalculo informe_;
    clMath Geometria;
    std::int16_t decimales_ = 2;
    double proximidad_ = 0.011;
    double vectorMinimo_ = 0.022;
    std::int32_t numTramosIniciales_ = 0;
    std::int32_t numTramosEnlazados_ = 0;
    std::vector<AtributosTp> atributos_;
    std::vector<std::string> codigos_;
    std::unordered_map<std::string, std::int16_t> indiceCodigos_;
    TablaSegmentosTp segmentos_;
    cldGElto ElementoSalida;
};
