/*
 * Holds the table of exchange launchers of the Archivo menu and the engine that walks one row.
 * Tabla builds the rows once, each with its ordered steps, inputs and the step from which failures
 * are tolerated. Lanzadores caches the table, and the two LanzadorDe overloads search it by menu
 * entry or by holder. Lanza runs a row's steps in order against an AnfitrionIntercambio, carrying
 * the soloMUC and pedirTabla flags from the style steps into Propiedades, and stops at the first
 * step that says not to go on.
 */
#include "mainwin/LanzadoresIntercambio.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defDat.h"
#include "platform/Avisos.h"

namespace ArchivoIntercambio {

namespace {

using enum Paso;
using P = Propiedad;

// The common road of the imports that receive the open document, before
// their window is made (the FICC imports add their style questions).
const std::vector<Paso> PasosFICCClasica = {SoloConsulta, Documento, Entrada,  Desactiva, Codigos,     Elementos,
                                            EstiloMUC,    Anula,     Visualizacion, Mensaje, Filtro,   EstiloClasico,
                                            Crea,         Propiedades, Icono,   Muestra,   Inicio};
// The FICC exports neither check for a document nor ask style questions. The rural export gets
// AvisoRustica inserted into its copy of this road in Tabla.
const std::vector<Paso> PasosExportacionFICC = {SoloConsulta, Entrada, Desactiva, Anula,   Visualizacion, Mensaje,
                                                Crea,         Propiedades, Icono, Muestra, Inicio};
// The MUC imports run Filtro before Visualizacion and Mensaje, unlike the classic road, and use
// EstiloImportMUC in place of the two classic style steps.
const std::vector<Paso> PasosImportacionMUC = {SoloConsulta, Documento, Entrada, Desactiva, Codigos, Elementos,
                                               EstiloImportMUC, Anula,  Filtro,  Visualizacion, Mensaje, Crea,
                                               Propiedades, Icono, Muestra, Inicio};
// Only the classic FICC imports hand SoloMUC to their window, and the order of each list is the
// order Entrega is called in.
const std::vector<Propiedad> EntradasFICC = {P::CopyRight,  P::Dat,        P::SoloMUC,
                                             P::PedirTabla, P::PathDatGraf, P::PathDatImag};
const std::vector<Propiedad> EntradasMUC = {P::CopyRight, P::Dat, P::PedirTabla, P::PathDatGraf, P::PathDatImag};
const std::vector<Propiedad> EntradasExportacionFICC = {P::CopyRight, P::PathDatFmt, P::PathDatImag};

// Each row follows Lanzador's declaration: entry, parent menu, place, caption, window key, holder,
// closing kind, steps, message title, status text, inputs and ErroresDesde, then optionally
// EstiloPropio and Rustica. An empty title makes Lanza use the main window's caption.
std::vector<Lanzador> Tabla() {
    const char* const I = "mnuArchivoImportar";
    const char* const E = "mnuArchivoExportar";
    std::vector<Lanzador> t;
    // ---- Importar ----
    t.push_back({"mnuArchivoImportarUrbanaDGC", I, 20, "Parcelario de &Urbana  (FICC - DGC - Clásico)",
                 Ventanas::frmRecUrb, Referencia::frmRUrb, Cierre::Importacion, PasosFICCClasica,
                 "Importar Parcelario de Urbana (FICC-DGC-Clásico)",
                 "Importar Parcelario de Urbana (FICC-DGC-Clásico)", EntradasFICC, Icono});
    t.push_back({"mnuArchivoImportarRusticaDGC", I, 30, "Parcelario de &Rústica  (FICC - DGC - Clásico)",
                 Ventanas::frmRecRus, Referencia::frmRRus, Cierre::Importacion, PasosFICCClasica,
                 "Importar Parcelario de Rústica (FICC-DGC-Clásico)",
                 "Importar Parcelario de Rústica (FICC-DGC-Clásico)", EntradasFICC, Icono, 0, true});
    // EstiloPropio 22 here and 33 in the rural row name the set whose import shows no notice.
    t.push_back({"mnuArchivoImportarUrbana2007DGC", I, 40, "Parcelario de Ur&bana  (FICC - DGC - MUC)",
                 Ventanas::frmRecUrb2007, Referencia::frmRUrb2007, Cierre::Importacion, PasosImportacionMUC, "",
                 "Importar Parcelario de Urbana FICC-DGC-MUC", EntradasMUC, Icono, 22});
    t.push_back({"mnuArchivoImportarRustica2007DGC", I, 50, "Parcelario de Rústic&a  (FICC - DGC - MUC)",
                 Ventanas::frmRecRus2007, Referencia::frmRRus2007, Cierre::Importacion, PasosImportacionMUC, "",
                 "Importar Parcelario de Rústica FICC-DGC-MUC", EntradasMUC, Icono, 33, true});
    t.push_back({"mnuArchivoImportarSHP", I, 60, "Parcelario .&SHP y .DBF", Ventanas::frmRecSHPCat,
                 Referencia::fRSHPCat, Cierre::Importacion,
                 {SoloConsulta, Documento, Entrada, Desactiva, Codigos, Elementos, EstiloSHP, Anula, Filtro,
                  Visualizacion, Mensaje, Crea, Propiedades, Icono, Muestra, Inicio},
                 "", TituloSHP, EntradasMUC, Icono});
    // With ErroresDesde at Documento, the second step, every step from Documento on is skipped on
    // failure instead of ending the launch. Only SoloConsulta can end it with an error.
    t.push_back({"mnuArchivoImportarDXF", I, 90, "D&XF", Ventanas::frmRecDXF, Referencia::frmRDXF,
                 Cierre::Importacion,
                 {SoloConsulta, Documento, Entrada, Desactiva, Codigos, Elementos, Anula, Filtro, Visualizacion,
                  Mensaje, Crea, Propiedades, Icono, Muestra, Inicio},
                 "", "Importar DXF", {P::CopyRight, P::Dat}, Documento});
    t.push_back({"mnuArchivoImportarInfoDXF", I, 100, "Inf&ormación de archivo .DXF", Ventanas::frmLeeDXF,
                 Referencia::frmLDXF, Cierre::Simple,
                 {Entrada, Desactiva, Anula, Mensaje, Crea, Propiedades, Icono, Muestra, Inicio}, "",
                 "Información de archivo .DXF", {P::CopyRight}, Icono});
    t.push_back({"mnuArchivoImportarReunion", I, 110, "Archivos Gráficos &Selvatro (.slv) (Reunión)",
                 Ventanas::frmReunion, Referencia::fReunion, Cierre::Importacion,
                 {SoloConsulta, Documento, Entrada, Desactiva, Elementos, Anula, PuntosRef, Filtro, Visualizacion,
                  Mensaje, Crea, Propiedades, Icono, Muestra, Inicio},
                 "", "Importar Archivos Gráficos Selvatro (.slv) (Reunión)", {P::CopyRight, P::Dat}, Icono});
    // ---- Exportar ----
    t.push_back({"mnuArchivoExportarUrbanaDGC", E, 1, "Parcelario de &Urbana  (FICC - DGC - Clásico)",
                 Ventanas::frmFUrb, Referencia::fUrb, Cierre::Simple, PasosExportacionFICC, "",
                 "Exportar Parcelario de Urbana FICC-DGC-Clásico", EntradasExportacionFICC, Visualizacion});
    // AvisoRustica goes in at index 2, right after Entrada. The warning therefore comes before
    // Desactiva disables the entry, and a refusal needs nothing restored.
    std::vector<Paso> rustica = PasosExportacionFICC;
    rustica.insert(rustica.begin() + 2, AvisoRustica);
    t.push_back({"mnuArchivoExportarRusticaDGC", E, 2, "Parcelario de &Rústica  (FICC - DGC - Clásico)",
                 Ventanas::frmFRus, Referencia::fRus, Cierre::Simple, rustica, "", TituloExportacionRustica,
                 EntradasExportacionFICC, Visualizacion, 0, true});
    t.push_back({"mnuArchivoExportarUrbana2007DGC", E, 3, "Parcelario de Ur&bana  (FICC - DGC - MUC)",
                 Ventanas::frmFUrb2007, Referencia::fUrb2007, Cierre::Simple, PasosExportacionFICC, "",
                 "Exportar Parcelario de Urbana FICC-DGC-MUC", EntradasExportacionFICC, Anula});
    t.push_back({"mnuArchivoExportarRustica2007DGC", E, 4, "Parcelario de Rústic&a  (FICC - DGC - MUC)",
                 Ventanas::frmFRus2007, Referencia::fRus2007, Cierre::Simple, PasosExportacionFICC, "",
                 "Exportar Parcelario de Rústica FICC-DGC-MUC", EntradasExportacionFICC, Anula, 0, true});
    // Contenido sits before Desactiva, so an empty document stops the launch without touching its
    // entry. This row and the symbol row list no Inicio.
    t.push_back({"mnuArchivoExportarDXF", E, 5, "D&XF", Ventanas::frmFDXF, Referencia::fDXF, Cierre::Simple,
                 {SoloConsulta, Documento, Entrada, Contenido, Desactiva, Anula, Visualizacion, Mensaje, Crea,
                  Propiedades, Icono, Muestra},
                 "", "Exportar archivo .DXF", {P::CopyRight, P::PathDatFmt, P::Dat}, Visualizacion});
    t.push_back({"mnuArchivoExportarSimbolo", E, 50, "Generar &Símbolo", Ventanas::frmVondGenSb, Referencia::fGenSb,
                 Cierre::Simple,
                 {SoloConsulta, Documento, Entrada, Contenido, Desactiva, Anula, Visualizacion, Mensaje, Crea,
                  Propiedades, Icono, Muestra},
                 "", "Generar Símbolo", {P::CopyRight, P::PathDatSimb, P::Dat}, Anula});
    return t;
}

// Joins lines with single newlines and no trailing one. An empty list gives an empty string, and
// an empty element makes a blank line.
std::string Lineas(std::initializer_list<std::string> lineas) {
    std::string t;
    bool primera = true;
    for (const std::string& l : lineas) {
        if (!primera) t += '\n';
        t += l;
        primera = false;
    }
    return t;
}

// The notice that names the file and its style set, then `frase`.
std::string AvisoEstilo(const std::string& ruta, std::int16_t estilo, const std::string& frase) {
    return Lineas({"El archivo gráfico " + ruta, "tiene como estilo inicial: " + defDat::NombreModoEstilo(estilo) + ".",
                   "", frase});
}

}  // namespace

const std::vector<Lanzador>& Lanzadores() {
    // The table is built on first use. Function-local static initialisation runs once, and the
    // returned reference stays valid for the rest of the program.
    static const std::vector<Lanzador> t = Tabla();
    return t;
}

// A linear search that compares the text with each row's C-string name; the first match is
// returned.
const Lanzador* LanzadorDe(const std::string& entrada) {
    for (const Lanzador& l : Lanzadores())
        if (entrada == l.Entrada) return &l;
    return nullptr;
}

const Lanzador& LanzadorDe(Referencia r) {
    for (const Lanzador& l : Lanzadores())
        if (l.Ref == r) return l;
    // Each of the fourteen named Referencia values has exactly one row in Tabla, so only a value
    // outside them reaches this throw.
    throw std::out_of_range("ArchivoIntercambio::LanzadorDe");
}

bool SeIgnora(const Lanzador& l, Paso paso) {
    // Compares positions within the row, not enum values, and gives false if either step is absent
    // from the row. For example, the DXF import row with ErroresDesde Documento gives false for
    // SoloConsulta (index 0) and true for Documento (index 1) and every later step.
    const auto desde = std::find(l.Pasos.begin(), l.Pasos.end(), l.ErroresDesde);
    const auto aqui = std::find(l.Pasos.begin(), l.Pasos.end(), paso);
    return aqui != l.Pasos.end() && desde != l.Pasos.end() && aqui >= desde;
}

bool EsEstiloMUC(std::int16_t estilo) { return !defDat::EsModoClasico(estilo); }

bool PedirTabla(std::int16_t estilo) { return estilo != 22 && estilo != 33; }

std::string PreguntaElementos(const std::string& ruta) {
    return Lineas({"El archivo gráfico " + ruta + " ya contiene elementos gráficos.",
                   " ¿Desea añadirle más elementos gráficos?"});
}

std::string AvisoSinElementos(const std::string& ruta) {
    return "El archivo gráfico " + ruta + " no contiene elementos gráficos.";
}

std::string AvisoEstiloMUC(const std::string& ruta, std::int16_t estilo) {
    return AvisoEstilo(ruta, estilo, "Se utilizarán únicamente los centroides estilo MUC.");
}

// The rural variant only adds the mention of Diseminado references of urban. Both variants end
// with the same advice paragraph after a blank line.
std::string AvisoEstiloClasico(const std::string& ruta, std::int16_t estilo, bool rustica) {
    std::string t = AvisoEstilo(ruta, estilo, "Se utilizarán los centroides estilo Clásico.") + "\n";
    if (rustica)
        t += Lineas({"(Para las Referencias Catastrales de Diseminado de",
                     " urbana incompatibles con los centroides clásicos", " se utilizarán, en lo posible, los",
                     " centroides MUC, códigos CN, CP, CI y CV)."});
    else
        t += Lineas({"(Para las Referencias Catastrales incompatibles con los",
                     " centroides clásicos se utilizarán, en lo posible, los", " centroides MUC, códigos CN, CP, CI y CV)."});
    return t + "\n" +
           Lineas({"", "(Es posible la carga hacia centroides MUC con una tabla de",
                   " transformación de códigos diferente a la tabla por defecto,",
                   " pero para ello se recomienda que la carga se haga directamente",
                   " en archivos gráficos creados con estilo inicial MUC)."});
}

// There are three cases. A file whose set is not MUC gets the MUC-only notice. A file in the
// import's own set gets none. Any other MUC set gets a preference notice that names Urbana MUC
// when propio is 22 and Rústica MUC otherwise.
std::optional<std::string> AvisoImportacionMUC(const std::string& ruta, std::int16_t estilo, std::int16_t propio) {
    if (!EsEstiloMUC(estilo)) return AvisoEstiloMUC(ruta, estilo);
    if (estilo == propio) return std::nullopt;
    return AvisoEstilo(ruta, estilo,
                       propio == 22 ? "Se utilizarán preferentemente los centroides estilo Urbana MUC."
                                    : "Se utilizarán preferentemente los centroides estilo Rústica MUC.");
}

std::optional<std::string> AvisoSHP(const std::string& ruta, std::int16_t estilo) {
    if (EsEstiloMUC(estilo)) return std::nullopt;
    return AvisoEstiloMUC(ruta, estilo);
}

std::string AvisoExportacionRustica() {
    return Lineas({"Al exportar a Parcelario de Rústica FICC-DGC-Clásico los",
                   "centroides de tipo MUC van dirigidos hacia Urbana o Diseminado.",
                   "Por lo tanto sólo es posible exportar correctamente desde archivos",
                   "gráficos (.slv) creados con Estilo Clásico o más exactamente desde",
                   "los centroides de tipo Clásico de Rústica.", "", "¿ Desea continuar ?"});
}

// Two kinds of state persist across steps. desactivada records that Desactiva ran, so vuelve
// re-enables the entry only then. soloMUC and pedirTabla carry the style answers into Propiedades.
// Each step runs in the haz lambda, and sigue set false ends the walk after that step.
void Lanza(const Lanzador& l, AnfitrionIntercambio& m) {
    const std::string principal = m.Titulo();
    // Titulo is a C string: an empty one (first character zero) falls back to the main caption.
    const std::string titulo = *l.Titulo ? l.Titulo : principal;
    bool desactivada = false;
    bool soloMUC = false, pedirTabla = true;
    // Ends the launcher with its entry enabled again (when it was disabled).
    auto vuelve = [&] {
        if (desactivada) PasoProtegido([&] { m.ActivaEntrada(l, true); }, principal);
    };
    auto pregunta = [&](const std::string& texto, int botones, const std::string& t, int si) {
        return avisos().Mensaje(texto, botones, t) == si;
    };
    for (const Paso paso : l.Pasos) {
        bool sigue = true;
        auto haz = [&] {
            // The document is fetched afresh for each step. In every row, the steps that
            // dereference it (Codigos, Elementos, the style steps and Contenido) come after
            // Documento.
            clDat* dat = m.Documento();
            switch (paso) {
            case SoloConsulta: sigue = m.PuertaSoloConsulta(titulo); break;
            case Documento: sigue = m.PuertaDocumento(); break;
            case Entrada:
                sigue = m.EntradaActiva(l);
                // A window this program does not have: a beep before any
                // question, the entry left as it was.
                if (sigue && !m.Registrada(l)) {
                    avisos().Pitido();
                    sigue = false;
                }
                break;
            case Desactiva:
                m.ActivaEntrada(l, false);
                desactivada = true;
                break;
            case Codigos:
                // In every row that lists Codigos it follows Desactiva, which is why the entry is
                // re-enabled before stopping.
                if (dat->NumeroCodigos() <= 0) {
                    avisos().Mensaje(TextoSinCodigos, vbOKOnly, titulo);
                    vuelve();
                    sigue = false;
                }
                break;
            case Elementos:
                if (dat->NumeroElementos() > 0 &&
                    !pregunta(PreguntaElementos(dat->NombreArchivo()), vbYesNo + vbExclamation, titulo, vbYes)) {
                    vuelve();
                    sigue = false;
                }
                break;
            case EstiloMUC:
                // Only a MUC-style document is asked here; a classic one passes and is handled by
                // EstiloClasico later in the same road. Accepting sets soloMUC, and PedirTabla
                // decides whether a table is asked: style 22 gives pedirTabla false.
                if (EsEstiloMUC(dat->EstiloInicial())) {
                    if (!pregunta(AvisoEstiloMUC(dat->NombreArchivo(), dat->EstiloInicial()),
                                  vbOKCancel + vbInformation, titulo, vbOK)) {
                        vuelve();
                        sigue = false;
                        break;
                    }
                    soloMUC = true;
                    pedirTabla = PedirTabla(dat->EstiloInicial());
                }
                break;
            case EstiloClasico:
                // The notice appears only for a classic style set. Declining puts back the default
                // status text, because Mensaje has already shown the launcher's own by this point.
                if (!EsEstiloMUC(dat->EstiloInicial()) &&
                    !pregunta(AvisoEstiloClasico(dat->NombreArchivo(), dat->EstiloInicial(), l.Rustica),
                              vbOKCancel + vbInformation, titulo, vbOK)) {
                    // The view mode and the filter stay as they were set.
                    PasoProtegido([&] { m.MensajeDefecto(); }, principal);
                    vuelve();
                    sigue = false;
                }
                break;
            case EstiloSHP:
            case EstiloImportMUC: {
                const std::int16_t estilo = dat->EstiloInicial();
                // Both notices are titled with the status text, not the message title. When no
                // notice is due, or it is accepted, pedirTabla still follows the file's style.
                const std::optional<std::string> aviso = paso == EstiloSHP
                                                             ? AvisoSHP(dat->NombreArchivo(), estilo)
                                                             : AvisoImportacionMUC(dat->NombreArchivo(), estilo,
                                                                                   l.EstiloPropio);
                if (aviso && !pregunta(*aviso, vbOKCancel + vbInformation, l.Estado, vbOK)) {
                    vuelve();
                    sigue = false;
                    break;
                }
                pedirTabla = PedirTabla(estilo);
                break;
            }
            case AvisoRustica:
                // The answer alone decides. The entry is not yet disabled at this point in the
                // rural export, so nothing needs restoring.
                sigue = pregunta(AvisoExportacionRustica(), vbYesNo + vbQuestion, TituloExportacionRustica, vbYes);
                break;
            case Contenido:
                // Elements are checked before codes, with the main caption as title. The entry is
                // still enabled here, so a stop restores nothing.
                if (dat->NumeroElementos() <= 0) {
                    avisos().Mensaje(AvisoSinElementos(dat->NombreArchivo()), vbExclamation, principal);
                    sigue = false;
                } else if (dat->NumeroCodigos() <= 0) {
                    avisos().Mensaje(TextoSinCodigos, vbOKOnly, principal);
                    sigue = false;
                }
                break;
            case Anula: m.Anula(); break;
            case PuntosRef: m.GuardaPuntosRef(); break;
            case Filtro: m.Filtro(); break;
            case Visualizacion: m.Visualizacion(); break;
            case Mensaje: m.Mensaje(l.Estado); break;
            case Crea:
                // Mensaje has already changed the status text in every row that reaches Crea, so a
                // failed creation puts the default text back.
                if (!m.Crea(l)) {
                    avisos().Pitido();
                    PasoProtegido([&] { m.MensajeDefecto(); }, principal);
                    vuelve();
                    sigue = false;
                }
                break;
            case Propiedades:
                // Inputs are handed in the row's order, with soloMUC and pedirTabla as the style
                // steps left them. When no style step ran they are false and true.
                for (const Propiedad p : l.Propiedades) m.Entrega(l, p, soloMUC, pedirTabla);
                break;
            case Icono: m.Icono(l); break;
            case Muestra: m.Muestra(l); break;
            case Inicio: m.Inicio(l); break;
            }
        };
        // Steps from ErroresDesde on run through PasoProtegido with the main caption. Earlier ones
        // are caught here: a system error shows its text and any other exception the
        // unexpected-error notice. Either way the entry is re-enabled if it was disabled and the
        // launch ends.
        if (SeIgnora(l, paso)) {
            PasoProtegido(haz, principal);
        } else {
            try {
                haz();
            } catch (const ErrorSistema& e) {
                avisos().Mensaje(TextoErrorVentana(e), vbExclamation, titulo);
                vuelve();
                return;
            } catch (...) {
                AvisaErrorInesperado(titulo);
                vuelve();
                return;
            }
        }
        // sigue is read even after a protected step, so a step from ErroresDesde on that sets it
        // false still ends the walk.
        if (!sigue) return;
    }
}

}  // namespace ArchivoIntercambio
