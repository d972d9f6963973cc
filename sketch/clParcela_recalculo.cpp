// The whole parcel recalculated from its floor drawings in one call: per
// floor the transformation, the topology and the surfaces, then the
// centroid load and the global surfaces.
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {
constexpr const char* CRLF = "\r\n";

// The log of one step, or its raised error as one "ERR: " line.
template <class F>
std::string Paso(F&& f) {
    try {
        return f();
    } catch (const ErrorSistema& e) {
        return LineaErrorInforme(e) + CRLF;
    }
}
}  // namespace

std::string clParcela::RecalcularParcela(bool CargarMitad, bool SinDecimales, std::int16_t Decimales,
                                         bool SustituirPrevios, bool Globales, bool Topologia, bool Transformar,
                                         double XO1, double YO1, double XO2, double YO2, double XD1, double YD1,
                                         double XD2, double YD2) {
    CompruebaInicio();
    std::string log;
    if (NumPlantas() < 1) return std::string("ERR: No hay plantas") + CRLF;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        const std::string codigo = defGeneral::QuitaBlancos(plantas_[static_cast<std::size_t>(i)].Codigo);
        if (!defCroquis::EsCodigoPlanta(codigo)) continue;
        if (Transformar) log += Paso([&] { return TransformaPlanta(i, XO1, YO1, XO2, YO2, XD1, YD1, XD2, YD2); });
        if (Topologia) log += Paso([&] { return TopologiaPlanta(i); });
        const bool mitad = codigo != "GN" && CargarMitad;
        log += Paso([&] { return CalculaSpfPlanta(i, mitad, SinDecimales, Decimales, SustituirPrevios); });
    }
    log += CRLF;
    if (Globales) {
        const std::string carga = Paso([&] { return CargaCentroides(); });
        if (carga.find("ERR") != std::string::npos) log += carga;
        log += Paso([&] { return CalculaSuperficiesGlobales(); });
    }
    return log;
}
