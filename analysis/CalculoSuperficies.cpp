// The area run: survey, levels, one area engine per level, dating and saving.
#include "analysis/CalculoSuperficies.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "analysis/clSpf.h"
#include "core/base/ErrorSistema.h"
#include "core/base/MemoriaGrande.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/cldGElto.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/SalidaTexto.h"
#include "platform/Sistema.h"

namespace {

constexpr double Llena = -999999999999.5;
const std::string Fin = "\r\n";

// Processes pending events veces times so the panel stays responsive while elements are read.
void Cede(int veces) {
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

// The report as it is written: the run's lines and the engine's, in time
// order, stored into the file after each level.
class Informe {
public:
    // abierto_ records whether the file opened; when it did not, Vuelca keeps the text only in
    // memory.
    explicit Informe(const std::string& ruta) { abierto_ = archivo_.Abre(ruta); }
    // The engine is given this same stream, so its lines fall between the run's lines in time
    // order.
    std::ostream& Flujo() { return texto_; }
    void Linea(const std::string& t) { texto_ << t << Fin; }
    // Writes only the text added since the last call. For example, with 500 characters written and
    // 800 now, the last 300 go through Utf8AAnsi to the file and escrito_ becomes 800. escrito_
    // advances even when the file is not open.
    void Vuelca() {
        const std::string t = texto_.str();
        if (abierto_ && t.size() > escrito_) {
            archivo_.Escribe(Utf8AAnsi(std::string_view(t).substr(escrito_)));
            archivo_.Vacia();
        }
        escrito_ = t.size();
    }
    // Writes any remaining text before closing.
    void Cierra() {
        Vuelca();
        archivo_.Cierra();
    }

private:
    SalidaTexto archivo_;
    bool abierto_ = false;
    std::ostringstream texto_;
    std::size_t escrito_ = 0;
};

// The engine's events on the dialog's step bar and report text.
class OyentePanel : public OyenteCalculo {
public:
    // Forwards the engine's progress and messages to the panel's step bar and text.
    explicit OyentePanel(PanelCalculo& p) : panel(p) {}
    void BarInicio(const std::string& t, double a, double b) override { panel.PBarInicio(t, a, b); }
    void BarValor(double v) override { panel.PBarValor(v); }
    void BarFinal() override { panel.PBarFinal(); }
    void Mensaje(const std::string& t) override { panel.TextAñadir(t); }
    PanelCalculo& panel;
};

// A line or a centroid of the origin, and whether it counts: a line by its
// level or, failing that, by the first of its coincident codes that is a
// line code whose level passes.
template <class Prueba>
bool LineaCuenta(clDat& origen, cldGElto& e, Prueba pasa) {
    // The element's own level is tested first; coincident codes are read only when it fails. Codes
    // BuscaCodigo does not find are skipped, and the first found code of type 201 or 203 decides
    // by its level, even when that test fails.
    if (pasa(e.Nivel)) return true;
    std::int32_t elin;
    std::string codigo;
    if (!e.PrimeraCoincidencia()) return false;
    while (e.LeeCoincidencia(elin, codigo)) {
        if (!origen.BuscaCodigo(codigo)) continue;
        const std::int16_t t = origen.TipoCodigo();
        if (t == 201 || t == 203) return pasa(origen.NivelCodigo());
    }
    return false;
}

bool EsLinea(std::int16_t t) { return t == 201 || t == 203; }
bool EsCentroide(std::int16_t t) { return t == 102 || t == 303; }

std::int32_t PasoLectura(std::int32_t n) {
    // n / 20 rounded by nearbyint, at least 2: n = 50 gives 2.5, rounded to 2, and n = 1000 gives
    // 50.
    return std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint(n / 20.0)));
}

// Context shared by every level: the document, the panel, the report and the point count passed to
// each engine.
struct Corrida {
    clDat& origen;
    PanelCalculo& panel;
    Informe& informe;
    std::int32_t numeroPuntos;
    std::string titulo;

    void Anade(const std::string& t) {
        panel.TextAñadir(t);
        informe.Linea(t);
    }

    // A level failure gets a blank line before it on the panel and an extra line break after it in
    // the report.
    void FalloNivel(const std::string& t) {
        panel.TextAñadir("");
        panel.TextAñadir(t);
        informe.Linea(t + Fin);
    }

    // Builds a fresh clSpf for level L, feeds it the matching elements in one pass, computes, and
    // stores the results into origen. Any ErrorSistema shows a box, closes both bars and returns
    // false.
    bool CalcularNivel(std::int16_t L) {
        try {
            panel.FijaTBarPaso(0);
            panel.TBarInicio("", 1, 28);
            OyentePanel oyente(panel);
            clSpf motor;
            motor.FijaOyente(&oyente);
            const double xmin = origen.XMin(), xmax = origen.XMax(), ymin = origen.YMin(), ymax = origen.YMax();
            // The grid origin lies half the extent below each minimum, floored: xmin 100 and xmax
            // 300 give floor(0) = 0.
            motor.Inicializar(L, numeroPuntos, EscalaRejilla(origen.EscalaRef()), std::floor(xmin - (xmax - xmin) / 2),
                              std::floor(ymin - (ymax - ymin) / 2), &informe.Flujo());
            const std::int32_t n = origen.NumeroElementos();
            const std::int32_t paso = PasoLectura(n);
            panel.PBarInicio("Lectura nivel " + std::to_string(L), 0, n);
            // Below 9000, a line passes with levels from L up to 8999; from 9000 on, any level >=
            // L passes. For example, with L = 3 level 5 passes and 9001 does not.
            auto pasa = [L](std::int32_t v) { return L < 9000 ? (v < 9000 && v >= L) : v >= L; };
            std::int32_t lineas = 0, centroides = 0, cuenta = 0;
            cldGElto e;
            for (bool hay = origen.PrimerElto(); hay; hay = origen.SiguienteElto()) {
                e.CopiaDesde(origen.LeeElto());
                bool tomado = false;
                if (EsLinea(e.Tipo()) && LineaCuenta(origen, e, pasa)) {
                    tomado = true;
                    ++lineas;
                } else if (EsCentroide(e.Tipo()) && e.Nivel == L) {
                    tomado = true;
                    ++centroides;
                }
                if (tomado && !motor.AnadirElemento(e))
                    Anade("ERR: No se puede añadir el elemento: " + std::to_string(e.Id()));
                if (++cuenta % paso == 0) {
                    panel.PBarValor(cuenta);
                    Cede(1);
                }
            }
            panel.PBarValor(Llena);
            panel.PBarFinal();
            Cede(2);
            // The engine runs only with at least one centroid and one line.
            if (centroides < 1 || lineas < 1) {
                FalloNivel("ERR: Nivel: " + std::to_string(L) + ": No hay tramos.");
                panel.TBarFinal();
                return false;
            }
            if (!motor.Calcular()) {
                FalloNivel("ERR: Nivel: " + std::to_string(L) + ": No se pudo calcular.");
                panel.TBarFinal();
                return false;
            }
            motor.GuardarSPF(origen);
            panel.TBarValor(Llena);
            panel.TBarFinal();
            Cede(2);
            return true;
        } catch (const ErrorSistema& e) {
            avisos().Mensaje(TextoErrorVentana(e), vbCritical, titulo);
            panel.PBarFinal();
            panel.TBarFinal();
            return false;
        }
    }
};

}  // namespace

// Below 10 gives 10000, below 200 gives 1000, and anything else 100; for example, 50 gives 1000.
double EscalaRejilla(double escalaRef) {
    if (escalaRef < 10) return 10000;
    if (escalaRef < 200) return 1000;
    return 100;
}

ResultadoSuperficies CalculoSuperficies(clDat& origen, PanelCalculo& panel, std::int32_t numeroPuntosOrigen,
                                        const std::string& rutaAnterior, const std::string& titulo) {
    // Each level's tables, once freed, serve the next level's.
    const memoria_grande::Retencion retencion;
    ResultadoSuperficies r;
    if (!rutaAnterior.empty() && archivos().Estado(rutaAnterior).EsArchivo()) archivos().BorraArchivo(rutaAnterior);
    r.RutaInforme = defGeneral::ArchivoTemporal();
    Informe informe(r.RutaInforme);
    Corrida c{origen, panel, informe, numeroPuntosOrigen, titulo};

    std::string H = "CALCULO DE SUPERFICIES" + Fin + Fin + "Archivo gráfico: " + origen.NombreArchivo() + Fin + Fin;
    panel.TextNuevo(H);

    // Survey: qualifying lines and centroids, and the levels.
    std::int32_t lineas = 0, centroides = 0, cuenta = 0;
    std::vector<std::int16_t> niveles;
    {
        const std::int32_t n = origen.NumeroElementos();
        const std::int32_t paso = PasoLectura(n);
        panel.TBarInicio("", 0, n);
        cldGElto e;
        // The survey takes lines of level >= 1 and gathers each distinct centroid level >= 1 once.
        auto positivo = [](std::int32_t v) { return v >= 1; };
        for (bool hay = origen.PrimerElto(); hay; hay = origen.SiguienteElto()) {
            e.CopiaDesde(origen.LeeElto());
            if (EsLinea(e.Tipo())) {
                if (LineaCuenta(origen, e, positivo)) ++lineas;
            } else if (EsCentroide(e.Tipo()) && e.Nivel >= 1) {
                ++centroides;
                if (std::find(niveles.begin(), niveles.end(), e.Nivel) == niveles.end()) niveles.push_back(e.Nivel);
            }
            if (++cuenta % paso == 0) {
                panel.TBarValor(cuenta);
                Cede(1);
            }
        }
    }
    // Highest level first: for example, 3, 9001 and 1 run as 9001, 3, 1.
    std::stable_sort(niveles.begin(), niveles.end(), std::greater<>());
    panel.TBarValor(Llena);
    panel.TBarFinal();
    Cede(2);
    const auto k = static_cast<std::int32_t>(niveles.size());
    H += "N. total de centroides: " + std::to_string(centroides) + Fin + "N. total de tramos: " +
         std::to_string(lineas) + Fin + "N. total de niveles: " + std::to_string(k) + Fin;
    if (k > 0) {
        H += "Niveles:  ";
        for (const auto L : niveles) H += std::to_string(L) + "  ";
        H += Fin;
    }
    panel.TextNuevo(H);
    informe.Linea(H);

    // Nothing is computed without centroids, lines and levels; the report is closed and Calculado
    // stays false.
    if (centroides < 1 || lineas < 1 || k < 1) {
        const std::string t = "ERR: No se encontraron elementos para el cálculo de superficies.";
        c.Anade(t);
        avisos().Mensaje(t, vbExclamation, titulo);
        informe.Cierra();
        return r;
    }

    const std::string mayores(60, '>');
    // Areas are reset before the levels run. Afterwards they are dated when any level succeeded,
    // and reset again otherwise.
    origen.IniciaSuperficies();
    for (std::int32_t i = 1; i <= k; ++i) {
        const std::int16_t L = niveles[i - 1];
        c.Anade(Fin + mayores);
        const std::string T = " NIVEL " + std::to_string(L) + "  (" + std::to_string(i) + " de " + std::to_string(k) + ")";
        panel.FijaTitulo("Cálculo de superficies" + T);
        c.Anade("** " + T);
        c.Anade("");
        if (c.CalcularNivel(L)) r.Calculado = true;
        // The report file catches up after each level, so it already holds the finished levels
        // while later ones run.
        informe.Vuelca();
        Cede(2);
    }
    if (r.Calculado)
        origen.FechaSuperficies();
    else
        origen.IniciaSuperficies();
    try {
        // The save runs whether or not any level succeeded; Guardado is set false here only when
        // it throws.
        origen.GuardaSiModificado(true, false);
    } catch (const ErrorSistema& e) {
        // A failed save is no success: the results would be lost with the
        // document, so the user sees it and the file is not opened.
        const std::string t = TextoErrorVentana(e);
        avisos().Mensaje(t, vbCritical, titulo);
        c.Anade("ERR: " + t);
        r.Guardado = false;
    }
    panel.FijaTitulo("Cálculo de superficies");
    c.Anade(Fin + mayores);
    c.Anade("Final.");
    informe.Cierra();
    return r;
}
