// The import of a cadastral GML file: the report lists the references of the
// file's parcels, then every ring of its parcels and buildings becomes one
// line of the code "LI" in the open graphic file (exchange/gml/ImportaGML does the
// work; the handler asks, shows and wires it to the session and the frame).
#include "mainwin/ordenes/ComandosGML.h"

#include <optional>

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "exchange/gml/ImportaGML.h"
#include "exchange/gml/defGMLParcela.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Avisos.h"

namespace {

// One name serves the registration, the guard against a second run and the reactivation.
const char* const EntradaGML = "mnuArchivoImportarParcelaGML";
const std::string CRLF = "\r\n";

// Ends every line, the last one included, with CRLF. For example, {"a","b"} gives "a\r\nb\r\n",
// and no lines give an empty string.
std::string Une(const std::vector<std::string>& lineas) {
    std::string t;
    for (const std::string& l : lineas) t += l + CRLF;
    return t;
}

}  // namespace

void RegistraComandosGML(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    t.Registra({.Nombre = EntradaGML,
                .Padre = "mnuArchivoImportar",
                .Lugar = 80,
                .Texto = "Formato &GML de Parcela Catastral",
                .Accion = [&s, &m] { mnuArchivoImportarParcelaGML_Click(s, m); }});
}

// Both outputs are cleared first. An exception from the dialog is shown with its ErrorSistema
// number, or 0 for any other exception, and leaves an empty path with cancelado false.
void AbrirArchivoGMLParcela(const SesionPrincipal& s, MarcoPrincipal& m, std::string& ruta, bool& cancelado) {
    Y();
    Y();
    ruta.clear();
    cancelado = false;
    try {
        ruta = EligeArchivoDialogo(EleccionArchivoGML(s.Rutas.PathDatFmt, m.Titulo()), cancelado);
    } catch (const std::exception& e) {
        const auto* es = dynamic_cast<const ErrorSistema*>(&e);
        avisos().Mensaje("Error " + std::to_string(es ? es->Numero() : 0) + ", " + e.what() + " (Abrir .gml)", vbOKOnly,
                         m.Titulo());
        ruta.clear();
        cancelado = false;
    }
}

// Every check comes before any change: read-only mode, an open file, the entry, the codes, the
// code LI and, when the file already has elements, the user's consent. Then the view is reset, the
// file chosen, the report started, the rings read and stored, the file saved and the whole drawing
// shown.
void mnuArchivoImportarParcelaGML_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    const std::string titulo = TituloImportarGML;
    if (s.ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, m.Titulo());
        return;
    }
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    // An inactive entry means a run is already in progress. Reactiva turns the entry back on at
    // every return from here on, the early ones included.
    if (!m.EntradaActiva(EntradaGML)) return;
    m.ActivaEntrada(EntradaGML, false);
    struct Reactiva {
        MarcoPrincipal& m;
        ~Reactiva() { m.ActivaEntrada(EntradaGML, true); }
    } reactiva{m};

    clDat& dat = *s.Dat;
    if (dat.NumeroCodigos() <= 0) {
        avisos().Mensaje("No hay códigos.", vbOKOnly, titulo);
        return;
    }
    // The lines are stored with the code "LI": without it nothing could be
    // imported, so the file is not even chosen.
    if (!dat.BuscaCodigoNombre("LI")) {
        avisos().Mensaje(MensajeSinCodigoLI(dat.NombreArchivo()), vbExclamation, titulo);
        return;
    }
    if (dat.NumeroElementos() >= 1 &&
        avisos().Mensaje("El archivo gráfico " + dat.NombreArchivo() + " ya contiene elementos gráficos." + CRLF +
                             " ¿Desea añadirle más elementos gráficos?",
                         vbYesNo + vbExclamation, titulo) != vbYes)
        return;

    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { dat.FijaModoVisualizacion(0); });
    Paso([&] { m.ActualizarBotonesFiltro(); });
    Paso([&] { m.PonerModoVisualizacion(true); });
    Paso([&] { m.EBarMensaje(titulo); });
    Y();
    Y();

    std::string ruta;
    bool cancelado = false;
    AbrirArchivoGMLParcela(s, m, ruta, cancelado);
    if (cancelado) {
        Paso([&] { m.EBarMensajeDefecto(); });
        return;
    }

    std::vector<std::string> informe;
    AnillosLeidosGML anillos;
    {
        // The clock lives in an optional so it can end right after the rings are stored, before
        // the save and the report.
        std::optional<Reloj> espera(std::in_place, m);
        // The report starts before the confirmation question, from the chosen path.
        Paso([&] { informe = InicioInformeGML(ruta); });
        if (avisos().Mensaje("Se van a importar todas las líneas contenidas en el archivo utilizando el código 'LI'" +
                                 CRLF + CRLF,
                             vbOKCancel + vbInformation, titulo) != vbOK) {
            Paso([&] { m.EBarMensajeDefecto(); });
            return;
        }
        Paso([&] { anillos = LeeAnillosGML(ruta); });
        // Any non-zero state stops the import before anything is stored in the file.
        if (anillos.Estado != 0) {
            avisos().Mensaje("Se encontraron errores en el archivo:" + CRLF + ruta + CRLF + CRLF, vbExclamation, titulo);
            Paso([&] { m.EBarMensajeDefecto(); });
            return;
        }
        // The display filter is reset here only when the file gave at least one point.
        if (anillos.NumPuntos >= 1) {
            Paso([&] { dat.FijaModoVisualizacion(0); });
            Paso([&] { m.ActualizarBotonesFiltro(); });
        }
        Paso([&] { GuardaAnillosGML(dat, anillos, informe); });
        espera.reset();
    }
    // The rings are released once stored, before the save.
    anillos = {};
    Paso([&] { m.GuardarArchivoGrafico(true); });
    Paso([&] { dat.FijaModoVisualizacion(0); });
    Paso([&] { m.ActualizarBotonesFiltro(); });
    // Cancel and the whole-drawing view run only while the frame has a graphic engine.
    if (m.Grafica()) {
        Paso([&] { m.Grafica()->Cancela(); });
        Paso([&] { m.Grafica()->Panoramica(); });
    }
    Paso([&] { m.CargarCodigoActual(); });
    Paso([&] { m.SituarCodigoActual(true, true); });
    Y();
    Y();
    // The report may list thousands of references: it goes to the text
    // window, which scrolls, from its first line.
    Paso([&] {
        m.TextFont("", 0, false);
        m.TextNuevo(Une(informe));
        m.TextInicio();
    });
    Paso([&] { m.EBarMensajeDefecto(); });
    Y();
    Y();
}
