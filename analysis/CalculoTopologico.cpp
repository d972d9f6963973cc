/*
 * Makes the destination graphic file and runs the topology calculation into it. CreaDestino copies
 * the saved origin file byte by byte and checks the copy's header with a throwaway reader. Only
 * then does it replace the previous destination with the copy, opened as a document.
 * CalculoTopologico sends the origin's lines to the two engines and removes the accepted ones from
 * the destination. It then runs the line union, whose linked lines reach the topology engine
 * through OyenteUnion, and then the topology engine, whose arcs reach the destination through
 * OyenteTopologia. Every end but success goes through termina, which deletes the report and the
 * destination file.
 */
#include "analysis/CalculoTopologico.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/clTpLog.h"
#include "analysis/clTpUnion.h"
#include "core/base/ErrorSistema.h"
#include "core/base/MemoriaGrande.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/calculo/PasoCalculo.h"
#include "core/documento/OyenteCalculo.h"
#include "platform/Archivos.h"
#include "platform/EsperaArchivos.h"
#include "platform/Sistema.h"

namespace {

// The value that fills a bar, as PanelCalculo documents for the step bar; the run also gives it to
// the total bar at its end.
constexpr double Llena = -999999999999.5;

// Lowercases through unsigned char, since tolower on a negative char is undefined; it serves the
// checks of extension and path that ignore case, so "PLANO.SLV" passes as slv.
std::string Minusculas(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
}

void Cede(int veces) {
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

void BorraSiExiste(const std::string& ruta) {
    if (!ruta.empty() && archivos().Estado(ruta).Existe()) archivos().BorraArchivo(ruta);
}

// The origin's bytes in place of the destination, read and written in pieces:
// a graphic file of any size is copied without holding it in memory. False
// (no destination left) when the origin cannot be read or a step fails.
bool CopiaEnPiezas(const std::string& origen, const std::string& destino) {
    constexpr std::uint64_t Pieza = 1 << 20;
    const std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(origen);
    if (!l) return false;
    const std::unique_ptr<EscrituraArchivo> e = archivos().AbreEscritura(destino);
    if (!e) return false;
    // Pieces of at most 1 MiB and never larger than the file, so a 2.5 MiB file goes as 1, 1 and
    // 0.5 MiB. For an empty file the loop does not run and Confirma alone gives the result.
    std::vector<std::uint8_t> tramo(static_cast<std::size_t>(std::min(l->Tamaño(), Pieza)));
    while (l->Restante() > 0) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(l->Restante(), tramo.size()));
        if (!l->Lee(tramo.data(), n) || !e->Escribe(tramo.data(), n)) return false;
    }
    return e->Confirma();
}

}  // namespace

// The checks run in order and the first failure is returned: an existing file, a blank name, an
// extension right after '/' ("a/.slv"), an extension other than slv in any case, and the origin's
// own path compared without case.
std::string CompruebaRutaDestino(const std::string& ruta, const std::string& rutaOrigen) {
    if (!ruta.empty() && archivos().Estado(ruta).Existe()) return ruta + "  NO es un archivo NUEVO";
    if (defGeneral::QuitaBlancos(ruta).empty()) return "No ha especificado ningún archivo";
    const std::size_t punto = ruta.rfind('.');
    const std::string extension = punto == std::string::npos ? "" : Minusculas(ruta.substr(punto + 1));
    if (punto != std::string::npos && punto > 0 && ruta[punto - 1] == '/') return "Nombre de archivo no válido";
    if (extension != "slv") return "Extensión del nombre de archivo no válida";
    if (!rutaOrigen.empty() && Minusculas(ruta) == Minusculas(rutaOrigen))
        return ruta + "  es el archivo gráfico ORIGEN";
    return "";
}

void DescartaDestino(std::unique_ptr<clDat>& destino) {
    if (!destino) return;
    // The file name is taken before reset because the document is gone after it, and the file is
    // deleted only after release and processed events. A document that was never initialized is
    // only released and no file is touched.
    if (destino->Inicializado()) {
        const std::string ruta = destino->NombreArchivo();
        destino.reset();
        Cede(2);
        BorraSiExiste(ruta);
    } else {
        destino.reset();
    }
}

bool CreaDestino(const clDat& origen, const std::string& ruta, const std::string& titulo,
                 const std::string& carpetaImagenes, clMath* geometria, std::unique_ptr<clDat>& destino,
                 std::string& mensaje, bool& errorSistema) {
    mensaje.clear();
    errorSistema = false;
    // The copy is the file on disk: changes still in memory would not be in it.
    if (origen.Modificado()) {
        mensaje = "El archivo gráfico ORIGEN tiene cambios sin guardar.";
        return false;
    }
    Cede(2);
    const bool copiado = CopiaEnPiezas(origen.NombreArchivo(), ruta);
    EsperaArchivos(PausaArchivos::TrasCopia);
    if (copiado) archivos().FijaSoloLectura(ruta, false);
    EsperaArchivos(PausaArchivos::TrasCopia);

    DatINI d;
    std::int16_t estado = 0;
    {
        clDat lector;
        lector.FijaTextoTitulo(titulo);
        try {
            lector.LeeCabeceraArchivo(ruta, titulo, d, estado);
        } catch (const ErrorSistema&) {
            estado = -1;
        }
    }
    // A failed copy and a refused header give the same message, and whatever was written at the
    // path is deleted.
    if (!copiado || estado != 2) {
        mensaje = "Archivo gráfico DESTINO no válido o está bloqueado por otro usuario.\r\n" + ruta;
        BorraSiExiste(ruta);
        return false;
    }
    // The earlier destination is discarded only here, after the new copy passed its checks; every
    // earlier return leaves it open.
    DescartaDestino(destino);
    try {
        destino = std::make_unique<clDat>();
        destino->FijaTextoTitulo(titulo);
        d.Firma = titulo;
        d.CarpetaImagenes = carpetaImagenes;
        d.SoloConsulta = 0;
        d.ArchivoGrafico = ruta;
        destino->Inicio(d, geometria, "");
        Cede(1);
    } catch (const ErrorSistema& e) {
        mensaje = TextoErrorVentana(e);
        errorSistema = true;
        destino.reset();
        BorraSiExiste(ruta);
        return false;
    }
    if (!destino->Inicializado() || destino->SoloConsulta()) {
        mensaje = "No se pudo inicializar " + ruta;
        destino.reset();
        BorraSiExiste(ruta);
        return false;
    }
    destino->FijaModoVisualizacion(0);
    return true;
}

namespace {

// Events of the topology engine: bars and text to the panel, arcs into the
// destination.
struct OyenteTopologia : OyenteCalculo {
    PanelCalculo& panel;
    clDat* destino = nullptr;
    clTpLog* tp = nullptr;
    cldGElto copia;
    explicit OyenteTopologia(PanelCalculo& p) : panel(p) {}
    void BarInicio(const std::string& t, double a, double b) override { panel.PBarInicio(t, a, b); }
    void BarValor(double v) override { panel.PBarValor(v); }
    void BarFinal() override { panel.PBarFinal(); }
    void Mensaje(const std::string& t) override { panel.TextAñadir(t); }
    // Needs destino and tp set before the engine emits. A failure to add an arc becomes an ERR
    // line in the topology report, and the run goes on.
    void NuevoElemento(const cldGElto& e) override {
        try {
            copia.CopiaDesde(e);
            destino->AñadeElto(copia);
        } catch (const ErrorSistema& x) {
            tp->Mensaje("ERR: " + x.Descripcion());
        }
    }
};

// Events of the line union: bars to the panel, report lines into the
// topology report, linked lines into the topology engine.
struct OyenteUnion : OyenteCalculo {
    PanelCalculo& panel;
    clTpLog& tp;
    cldGElto copia;
    OyenteUnion(PanelCalculo& p, clTpLog& t) : panel(p), tp(t) {}
    void BarInicio(const std::string& t, double a, double b) override { panel.PBarInicio(t, a, b); }
    void BarValor(double v) override { panel.PBarValor(v); }
    void BarFinal() override { panel.PBarFinal(); }
    void Mensaje(const std::string& t) override { tp.Mensaje(t); }
    // Each linked line of the union becomes input of the topology engine; a failure is reported
    // and does not stop the union.
    void NuevoElemento(const cldGElto& e) override {
        try {
            copia.CopiaDesde(e);
            tp.AnadirElemento(copia);
        } catch (const ErrorSistema& x) {
            tp.Mensaje("ERR: " + x.Descripcion());
        }
    }
};

}  // namespace

ResultadoTopologia CalculoTopologico(clDat& origen, std::unique_ptr<clDat>& destino, const OpcionesTopologia& opciones,
                                     PanelCalculo& panel, std::int32_t numeroPuntosOrigen) {
    // The engines' big tables freed by one step serve the next ones.
    const memoria_grande::Retencion retencion;
    ResultadoTopologia r;
    OyenteTopologia oyenteTp(panel);
    std::unique_ptr<clTpLog> tp;
    std::unique_ptr<clTpUnion> tu;
    // The common end of every outcome but success. It releases the engines, deletes the report
    // file and clears its path, shows the optional line after a blank one, closes both bars and
    // discards the destination with its file.
    auto termina = [&](FinTopologia fin, const std::string& linea) {
        tp.reset();
        tu.reset();
        BorraSiExiste(r.RutaInforme);
        r.RutaInforme.clear();
        if (!linea.empty()) {
            panel.TextAñadir("");
            panel.TextAñadir(linea);
        }
        panel.PBarFinal();
        panel.TBarFinal();
        DescartaDestino(destino);
        r.Fin = fin;
        return r;
    };
    try {
        panel.TextLimpiar();
        panel.FijaTBarPaso(0);
        // The total bar counts stages from 1 to 5; the stage count was reset to 0 just before, and
        // each PBarInicio raises it.
        panel.TBarInicio("", 1, 5);
        tp = std::make_unique<clTpLog>(&oyenteTp);
        oyenteTp.tp = tp.get();
        oyenteTp.destino = destino.get();
        r.RutaInforme = defGeneral::ArchivoTemporal();
        const std::string cabecera = "Origen:  " + origen.NombreArchivo() + "\r\nDestino: " +
                                     (destino ? destino->NombreArchivo() : std::string()) +
                                     "\r\n\r\nSelección de códigos: " + opciones.Seleccion;
        tp->Inicializar(opciones.Proximidad, opciones.VectorMinimo, opciones.Decimales, numeroPuntosOrigen, cabecera,
                        r.RutaInforme);
        tp->Mensaje("(Enlaces previos)");
        OyenteUnion oyenteTu(panel, *tp);
        tu = std::make_unique<clTpUnion>(&oyenteTu);
        tu->Inicializar(opciones.Decimales, numeroPuntosOrigen, true, "", "");

        // Reading the origin's lines.
        const std::int32_t n = origen.NumeroElementos();
        std::vector<std::int32_t> idsLeidos;
        idsLeidos.reserve(static_cast<std::size_t>(n / 2 + 5));
        // The bar step is n/20 rounded, with a minimum of 2. With 1000 elements the bar moves and
        // events are processed every 50; with 10, 0.5 rounds to 0 and the step is 2.
        const std::int32_t paso = std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint(n / 20.0)));
        panel.PBarInicio("Lectura de tramos...", 0, n);
        cldGElto lectura;
        std::int32_t cuenta = 0;
        for (bool hay = origen.PrimerElto(); hay; hay = origen.SiguienteElto()) {
            lectura.CopiaDesde(origen.LeeElto());
            const std::int16_t t = lectura.Tipo();
            bool aceptado = false;
            // Types 201 and 203 go to the line union, and type 202 goes to the topology engine
            // only when contour lines are included. Other types are skipped, and only ids an
            // engine accepted are kept.
            if (t == 201 || t == 203)
                aceptado = tu->AnadirElemento(lectura);
            else if (t == 202 && opciones.IncluirCurvas)
                aceptado = tp->AnadirElemento(lectura);
            if (aceptado) idsLeidos.push_back(lectura.Id());
            if (++cuenta % paso == 0) {
                panel.PBarValor(cuenta);
                Cede(1);
            }
        }
        if (idsLeidos.empty()) return termina(FinTopologia::NoHayTramos, "ERR: No hay tramos");

        // The lines read leave the destination; what cannot be removed is
        // reported in the run's report.
        for (const std::int32_t id : idsLeidos) {
            // Each accepted id is located and deleted in the destination. If BorraElto does not
            // return that same id, the failure is only reported and the run goes on.
            if (destino->IrAElto(id)) {
                if (destino->BorraElto() != id) tp->Mensaje("ERR: No se pudo borrar el elemento " + std::to_string(id));
            } else {
                tp->Mensaje("ERR: No se pudo situar el elemento " + std::to_string(id));
            }
        }
        destino->GuardaSiModificado(true, false);
        panel.PBarValor(Llena);
        panel.PBarFinal();
        Cede(2);

        // During Calcular the union sends its linked lines to the topology engine through
        // oyenteTu; the union is released once they are there.
        tu->Calcular();
        // A failing union is no result: its lines would be missing.
        if (tu->Fallo()) return termina(FinTopologia::NoCalculado, "ERR: No se pudo calcular.");
        Cede(2);
        tu.reset();
        tp->Mensaje("");
        Cede(2);
        tp->Mensaje("CALCULOS\r\n");
        // The engine's arcs reach the destination through oyenteTp during Calcular; a failure ends
        // as NoCalculado.
        if (!tp->Calcular()) return termina(FinTopologia::NoCalculado, "ERR: No se pudo calcular.");
        Cede(2);
        // On success the destination is saved and closed, leaving destino empty, and the report
        // path stays in r.
        destino->GuardaSiModificado(false, false);
        destino.reset();
        Cede(2);
        tp.reset();
        panel.TBarValor(Llena);
        panel.TBarFinal();
        r.Fin = FinTopologia::Calculado;
        return r;
    } catch (const ErrorSistema& e) {
        // System errors keep their own box text, and other standard exceptions are wrapped with
        // code 0. Both end through termina as Error with no closing line, and TextoError is kept
        // in r.
        r.TextoError = TextoErrorVentana(e);
    } catch (const std::exception& e) {
        r.TextoError = TextoErrorVentana(0, TextoFallo(e));
    }
    return termina(FinTopologia::Error, "");
}
