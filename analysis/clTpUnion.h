#pragma once
// clTpUnion: links 2D and 3D lines that meet end to end with exactly the same
// codes into continuous lines (link-only mode, "ENLAZAR LINEAS"), or first
// merges segments lying on top of each other into one segment carrying all
// their codes and then links (unify-and-link mode, "UNIFICAR LINEAS
// COINCIDENTES"). Every new line goes to the listener's NuevoElemento; the
// engine never touches a document. Used by the topology run, the graphic
// window's intersect and unify commands and the building sketches, always as
// Inicializar, AnadirElemento for each element, Calcular.
//
// Coordinates are ground metres. Ends coincide when they lie strictly nearer
// than 0.00045 m in the plane. Both steps find their partners through a table
// of each segment end's near ends, made once (segments never move here), and
// give what comparing every pair in table order gives.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/LineaTp.h"
#include "analysis/VecinosPuntos.h"
#include "core/base/MemoriaGrande.h"
#include "core/calculo/InformeCalculo.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"

class OyenteCalculo;

// One straight piece of an input line with up to 8 (code, linear entity)
// pairs; slot 0 holds the main code, empty slots hold code -1.
struct SegmentoTu {
    std::int16_t Estado = 0;  // 0 live; -1 absorbed or consumed by a chain
    std::int16_t NumExtra = 0;
    float Z1 = 0;
    float Z2 = 0;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    std::array<std::int16_t, 8> Codigo{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, 8> Elin{};
};

class clTpUnion {
public:
    explicit clTpUnion(OyenteCalculo* oyente = nullptr);
    void Oyente(OyenteCalculo* oyente) { informe_.Oyente(oyente); }

    // Starts a run. NumEltos is only the caller's estimate. A blank Cabecera
    // or ArchivoInforme means none; a report file that cannot be created
    // leaves the report to the listener.
    void Inicializar(std::int16_t Decimales, std::int32_t NumEltos, bool SoloEnlazar, const std::string& Cabecera,
                     const std::string& ArchivoInforme);
    // Offers one element: True for a 2D or 3D line (also when nothing of it
    // remains after cleaning); False for any other type, and for a line with
    // a coordinate that is not a number, which is reported. An element
    // without code throws its error.
    bool AnadirElemento(cldGElto& Elto);
    bool AnadirLinea(const LineaTp& linea);
    // Unifies (unless link-only), links, hands out the new lines and writes
    // the closing lines. True when it reached them; False with "ERR: No hay
    // tramos", "ERR: No hay segmentos" or "ERR: " and the text of a failure.
    bool Calcular();

    // What the run holds, for those that check it.
    const VectorGrande<SegmentoTu>& Segmentos() const { return segmentos_; }
    const std::vector<std::string>& CodigosNombre() const { return codigosNombre_; }
    const std::vector<std::int16_t>& CodigosTipo() const { return codigosTipo_; }
    std::int32_t NumTramos() const { return numTramos_; }
    std::int32_t NumTramosFinal() const { return numTramosFinal_; }
    std::int32_t NumUnificados() const { return numUnificados_; }
    std::int32_t NumExcesos() const { return numExcesos_; }
    std::int16_t Decimales() const { return decimales_; }
    // True when the last Calcular ended on a failure inside a step (not on
    // having nothing to link).
    bool Fallo() const { return fallo_; }

    // Room of each of the two point lists of a chain.
    static constexpr std::int32_t PuntosCadena = 16384;

private:
    void EscribirLinea(const std::string& texto) { informe_.EscribirLinea(texto); }
    std::int16_t BuscaAñadeCodigo(std::int16_t tipo, const std::string& texto);
    void UnificarSegmentos();
    bool SegmentosCoinciden(std::int32_t a, std::int32_t b) const;
    void UnirSegmentos(std::int32_t i, std::int32_t k);
    bool MismosCodigos(std::int32_t a, std::int32_t b) const;
    void EnlazarSegmentos();
    void EligeCodigoPrincipal(SegmentoTu& s) const;
    void IndexaExtremos();
    // Appends the segments with an end near end e (2s start of s, 2s + 1 its end).
    void CandidatosCerca(std::int32_t e, std::vector<std::int32_t>& salida) const;
    std::int16_t TipoCodigo(std::int16_t c) const { return c >= 0 ? codigosTipo_[c] : std::int16_t(0); }

    InformeCalculo informe_;
    clMath Geometria;
    std::int16_t decimales_ = 2;
    bool soloEnlazar_ = false;
    double tolerancia_ = 0.00045;
    double toleranciaLimpieza_ = 0.0009;
    std::int32_t numTramos_ = 0;
    std::int32_t numTramosFinal_ = 0;
    std::int32_t numUnificados_ = 0;
    std::int32_t numExcesos_ = 0;
    bool fallo_ = false;
    std::vector<std::string> codigosNombre_;
    std::vector<std::int16_t> codigosTipo_;
    std::unordered_map<std::string, std::int16_t> codigosIndice_;
    VectorGrande<SegmentoTu> segmentos_;
    // Near ends of each segment end: end 2s is the start of segment s, 2s + 1
    // its end. Absorbed and linked segments stay in it; their state tells.
    VecinosPuntos extremos_;
    cldGElto EltoSalida;
};
