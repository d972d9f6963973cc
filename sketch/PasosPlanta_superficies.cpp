// The surfaces of a floor drawing: one area-engine run per level of sketch
// centroids, the results stored in the drawing and written into its
// centroids.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analysis/CalculoSuperficies.h"
#include "analysis/clSpf.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "sketch/PasosPlanta.h"
#include "sketch/RegistrosParcela.h"
#include "sketch/defCroquis.h"

namespace {

// The sketch-centroid code, the level passed as contour to AsignaSuperficiesCroquis, the use id of
// the half class, and the normas of urbana.
constexpr std::int16_t CentroideCroquis = 1415;
constexpr std::int16_t NivelContorno = 35;
constexpr std::int16_t UsoMitad = 5002;
constexpr std::int16_t NormasUrbana = 15;

// Element types treated as boundary lines; the next line gives those treated as centroids.
bool EsLinea(std::int16_t tipo) { return tipo == 201 || tipo == 203; }
bool EsCentroide(std::int16_t tipo) { return tipo == 303 || tipo == 102; }

// A boundary line of levels up to `nivel`: its own level, or a coincident
// code of the document that is a line of such a level.
bool LineaDeNivel(clDat& SpDat, cldGElto& e, std::int16_t nivel) {
    // A line at the level or above always counts. A lower one counts only through a coincident
    // code that the document knows as a line of such a level.
    if (!EsLinea(e.Tipo())) return false;
    if (e.Nivel >= nivel) return true;
    if (!e.PrimeraCoincidencia()) return false;
    std::int32_t elin = 0;
    std::string codigo;
    while (e.LeeCoincidencia(elin, codigo)) {
        if (SpDat.BuscaCodigo(codigo) && EsLinea(SpDat.TipoCodigo()) && SpDat.NivelCodigo() >= nivel) return true;
    }
    return false;
}

bool CentroideCroquisDeNivel(const cldGElto& e, std::int16_t nivel) {
    return EsCentroide(e.Tipo()) && e.Centroide() == CentroideCroquis && e.Nivel == nivel;
}

// Walks every element of the drawing with a copy of it.
void RecorreElementos(clDat& SpDat, const std::function<void(cldGElto&)>& f) {
    // One working element is reused for the whole walk, cleared before each copy so nothing
    // carries over from the previous element.
    cldGElto trabajo;
    for (bool hay = SpDat.PrimerElto(); hay; hay = SpDat.SiguienteElto()) {
        trabajo.Borra();
        trabajo.CopiaDesde(SpDat.LeeElto());
        f(trabajo);
    }
}

// Runs a step of the pass; a failing step is skipped.
template <class F>
bool Paso(F&& f) {
    // Only ErrorSistema is caught; any other exception still propagates to the caller.
    try {
        f();
        return true;
    } catch (const ErrorSistema&) {
        return false;
    }
}

}  // namespace

// The use code is the label up to its first ".", with blanks removed and uppercased: "ofi.2" is
// looked up as "OFI". A label without "." is used whole.
bool MitadSpfCroquis(std::int16_t normas, const std::string& planta, const std::string& rotulo) {
    if (normas != NormasUrbana) return false;
    if (planta == "GN" || planta == "SU") return false;
    const std::size_t punto = rotulo.find('.');
    std::string s = defGeneral::Mayusculas(defGeneral::QuitaBlancos(rotulo.substr(0, punto)));
    std::int16_t uso = 0;
    bool oficial = false;
    return defCroquis::BuscaCodigoUso(s, uso, oficial) && uso == UsoMitad;
}

// The grid origin lies half an extent below the drawing's minimum: XMin 100 and XMax 300 give x0 =
// 0. The point estimate is the header's 2D and 3D counts, clamped to 0..2^30. Nothing is stored
// when the level lacks a line or a centroid, or when the engine fails.
bool CalculaSpfNivel(clDat& SpDat, std::int16_t nivel) {
    clSpf spf;
    const double escala = EscalaRejilla(SpDat.EscalaRef());
    const double x0 = std::floor(SpDat.XMin() - (SpDat.XMax() - SpDat.XMin()) / 2);
    const double y0 = std::floor(SpDat.YMin() - (SpDat.YMax() - SpDat.YMin()) / 2);
    DatINI cabecera;
    SpDat.DatosCabecera(cabecera);
    const std::int64_t puntos = std::int64_t{cabecera.UltimoPunto2D} + cabecera.UltimoPunto3D;
    const std::int32_t estimado = static_cast<std::int32_t>(std::clamp<std::int64_t>(puntos, 0, 1 << 30));
    spf.Inicializar(nivel, estimado, escala, x0, y0, nullptr);
    std::int32_t lineas = 0, centroides = 0;
    RecorreElementos(SpDat, [&](cldGElto& e) {
        if (LineaDeNivel(SpDat, e, nivel)) {
            spf.AnadirElemento(e);
            ++lineas;
        } else if (CentroideCroquisDeNivel(e, nivel)) {
            spf.AnadirElemento(e);
            ++centroides;
        }
    });
    if (lineas < 1 || centroides < 1) return false;
    if (!spf.Calcular()) return false;
    spf.GuardarSPF(SpDat);
    return true;
}

// The first walk collects each distinct level ≥ 1 of sketch centroids, sorted highest first: 3, 1,
// 2 run as 3, 2, 1. A failing walk leaves its counts as far as they got.
std::string CalculaSpfNiveles(clDat& SpDat, const OpcionesSpfPlanta& opciones) {
    std::vector<std::int16_t> niveles;
    std::int32_t lineas = 0, centroides = 0;
    Paso([&] {
        RecorreElementos(SpDat, [&](cldGElto& e) {
            if (LineaDeNivel(SpDat, e, 1)) {
                ++lineas;
            } else if (EsCentroide(e.Tipo()) && e.Centroide() == CentroideCroquis && e.Nivel >= 1) {
                ++centroides;
                if (std::find(niveles.begin(), niveles.end(), e.Nivel) == niveles.end()) niveles.push_back(e.Nivel);
            }
        });
    });
    std::sort(niveles.begin(), niveles.end(), std::greater<>());
    // Returns before IniciaSuperficies, so the stored calculation is not touched.
    if (lineas < 1 || centroides < 1 || niveles.empty())
        return "No se encontraron elementos para el cálculo de superficies.";

    bool ok = false;
    Paso([&] { SpDat.IniciaSuperficies(); });
    for (const std::int16_t nivel : niveles) {
        bool calculado = false;
        Paso([&] { calculado = CalculaSpfNivel(SpDat, nivel); });
        if (calculado) ok = true;
    }
    // Stored results are dated only when at least one level was calculated; otherwise the
    // calculation is cleared again.
    Paso([&] {
        if (ok) SpDat.FechaSuperficies();
        else SpDat.IniciaSuperficies();
    });
    // SinDecimales overrides Decimales with 0.
    const std::int16_t decimales = opciones.SinDecimales ? std::int16_t{0} : opciones.Decimales;
    double total = 0;
    const bool asignado = Paso([&] {
        if (!SpDat.AsignaSuperficiesCroquis(opciones.Sustituir, opciones.Sustituir, opciones.Mitad, decimales,
                                            NivelContorno, total))
            ok = false;
    });
    if (!asignado) ok = false;
    // Saving runs even after a failed step; the returned message alone tells the caller.
    Paso([&] { SpDat.GuardaSiModificado(false, false); });
    return ok ? "" : "Error en el cálculo de superficies.";
}
