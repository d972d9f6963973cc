// The plain centroid export and the export with inheritance.
#include "exchange/csp/ExportacionCSP.h"

#include <cmath>
#include <memory>

#include "analysis/CalculoHerencia.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "exchange/csp/CentroidesCSP.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/ListaOrtos.h"

namespace {

// This line end goes after every record and also inside the messages.
const std::string CRLF = "\r\n";
const char* const AvisoDesfasadas =
    "¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !";
const char* const TituloHerencia = "Exportar centroides superf. con HERENCIA (.csp)";

// Events are processed veces times so the interface keeps answering during long loops. A value of
// zero or less does nothing.
void Cede(int veces = 1) {
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

// The file being written: its pieces go beside the destination and replace
// it only when it is confirmed whole.
class ArchivoCSP {
public:
    // A null writer from AbreEscritura throws at once, so Linea and Confirma always have a writer
    // to use.
    explicit ArchivoCSP(const std::string& ruta) : ruta_(ruta), e_(archivos().AbreEscritura(ruta)) {
        if (!e_) Falla();
    }
    // Each record gets the CRLF line end here; a failed write throws.
    void Linea(const std::string& registro) {
        const std::string l = registro + CRLF;
        if (!e_->Escribe(l.data(), l.size())) Falla();
    }
    // Callers call Confirma only after the last line is written. An exception before that point
    // never reaches it.
    void Confirma() {
        if (!e_->Confirma()) Falla();
    }

private:
    // Failing to open, to write and to confirm all raise the same ErrorSistema 75, naming the
    // path.
    [[noreturn]] void Falla() const { throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + ruta_); }
    std::string ruta_;
    std::unique_ptr<EscrituraArchivo> e_;
};

// The error path's message: the numbered errors as the windows show them,
// anything else once through the one handler of unexpected errors.
void AvisaError(EntornoCSP& m, std::exception_ptr error) {
    // The exception is rethrown so it can be sorted by type. Both exports report unexpected errors
    // under the name "ExportarCentroidesCSP".
    try {
        std::rethrow_exception(error);
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbCritical, m.Titulo);
    } catch (...) {
        AvisaErrorInesperado(std::current_exception(), m.Titulo, "ExportarCentroidesCSP");
    }
}

// The source in a document of its own, read-only.
std::unique_ptr<clDat> AbreOrigen(EntornoCSP& m, const std::string& ruta, DatINI d) {
    // d is taken by value, so the caller's header is not changed. The signature, the SoloConsulta
    // value of -1, the images folder and the graphic file are all set before Inicio reads the
    // source.
    auto dat = std::make_unique<clDat>();
    dat->FijaTextoTitulo(m.Familia);
    d.Firma = m.Familia;
    d.SoloConsulta = -1;
    d.CarpetaImagenes = m.CarpetaImagenes;
    d.ArchivoGrafico = ruta;
    dat->Inicio(d, m.Geometria, "");
    dat->FijaModoVisualizacion(0);
    return dat;
}

// The source asked for when missing, then its header checked.
bool Origen(EntornoCSP& m, std::string& origen, const std::string& estado, DatINI& d) {
    // The open dialog appears only when the path does not exist, and it writes the chosen path
    // back into origen. A cancel returns false without checking anything. The header check fills
    // d, which AbreOrigen and ResolucionHerencia use later.
    if (!defGeneral::Existe(origen)) {
        m.EBarMensaje(estado);
        bool cancelado = false;
        m.DialogoAbrirArchivo(origen, cancelado);
        if (cancelado) return false;
    }
    return CompruebaOrigenCSP(m, origen, d);
}

std::int32_t PasoPares(std::int32_t n) {
    // The step is about a fiftieth of the count, with a minimum of 2. For example, 999 gives 20,
    // while 30 (0.6 rounds to 1) and 0 both give 2, so the modulo in the caller never divides by
    // zero.
    const auto p = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(n) / 50.0));
    return p < 2 ? 2 : p;
}

}  // namespace

// This returns an empty list, so RegistroCSP skips the search and leaves the orthophoto field
// blank.
std::vector<RegOrtofoto> EntornoCSP::CargarOrtos() { return {}; }

void DialogoArchivoCSP(EntornoCSP& m, std::string& ruta, bool& cancelado) {
    // Both outputs are reset before the dialog. An exception therefore ends with an empty path and
    // cancelado false, not with a cancellation.
    ruta.clear();
    cancelado = false;
    try {
        EleccionArchivo e;
        e.dialogo.titulo = "Abrir archivo .csp destino.";
        e.dialogo.filtro = "Archivos de centroides de superficies (*.csp)|*.csp";
        e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(m.CarpetaFormatos);
        e.dialogo.extensionDefecto = "csp";
        // The export writes it: the save dialog, new or existing, with our questions.
        e.dialogo.confirmaReemplazo = false;
        e.guardar = true;
        e.titulo = m.Titulo;
        const bool soloConsulta = m.SoloConsulta;
        // soloConsulta is copied into the lambda so the check does not read m. The name is trimmed
        // in place and its extension compared in lowercase. An existing file always gets the
        // overwrite question. A new file gets the creation question only when soloConsulta is
        // false; otherwise it is accepted silently.
        e.comprueba = [soloConsulta](std::string& nombre) {
            nombre = defGeneral::QuitaBlancos(nombre);
            if (nombre.empty()) return AvisoEleccion{"No ha especificado ningún archivo."};
            // The extension of the file's name, after its last point: a
            // folder with a point in its name takes any name.
            if (defGeneral::Minusculas(defGeneral::ExtensionArchivo(nombre)) != "csp")
                return AvisoEleccion{"Extensión del nombre de archivo no válida."};
            if (defGeneral::Existe(nombre))
                return AvisoEleccion{"El archivo " + nombre + " ya existe." + CRLF + "¿Desea reescribirlo?",
                                     vbYesNoCancel + vbExclamation};
            if (!soloConsulta)
                return AvisoEleccion{"El archivo " + nombre + " no existe." + CRLF + "¿Desea crearlo?",
                                     vbYesNoCancel + vbExclamation};
            return AvisoEleccion{};
        };
        ruta = EligeArchivoDialogo(e, cancelado);
    } catch (const std::exception& e) {
        // Only an ErrorSistema has a number; any other exception is reported as error 0.
        const auto* s = dynamic_cast<const ErrorSistema*>(&e);
        avisos().Mensaje("Error " + std::to_string(s ? s->Numero() : 0) + ", " + e.what() + " (Abrir .csp)", vbOKOnly,
                         m.Titulo);
        ruta.clear();
        cancelado = false;
    }
}

// LeeCabeceraArchivo reports through estado, and any exception counts as -1. Estado 0 means the
// file was not found. Any estado other than 1 or 2 means invalid or locked. After those checks,
// ClaseGrafico and ValorInterno must both be 2.
bool CompruebaOrigenCSP(EntornoCSP& m, const std::string& ruta, DatINI& d) {
    std::int16_t estado = 0;
    try {
        clDat cabecera;
        cabecera.FijaTextoTitulo(m.Familia);
        cabecera.LeeCabeceraArchivo(ruta, m.Familia, d, estado);
    } catch (...) {
        estado = -1;
    }
    std::string texto;
    if (estado == 0) texto = "No se encontró el archivo gráfico:";
    else if (estado != 1 && estado != 2) texto = "Archivo gráfico no válido o está bloqueado por otro usuario.";
    else if (d.ClaseGrafico != 2 || d.ValorInterno != 2) texto = "Archivo gráfico no válido. (Id).";
    if (texto.empty()) return true;
    avisos().Mensaje(texto + CRLF + ruta, vbExclamation, m.Titulo);
    return false;
}

// The result is the destination path on success, or empty on a cancel or an error. The questions
// come in order: source, destination, long records, orthophotos. Only after all of them does
// writing start.
std::string ExportarCentroidesCSP(EntornoCSP& m, std::string origen, std::string destino) {
    DatINI cab;
    if (!Origen(m, origen, "Exportar centroides de superficies (.csp): Archivo .slv origen de datos.", cab)) return {};
    destino = defGeneral::QuitaBlancos(destino);
    if (destino.empty()) {
        m.EBarMensaje("Exportar centroides de superficies (.csp): Archivo .csp destino.");
        bool cancelado = false;
        DialogoArchivoCSP(m, destino, cancelado);
        m.EBarMensajeDefecto();
        if (cancelado) return {};
    }
    // The destination is not touched before the file is whole.
    const bool largo = avisos().Mensaje("¿ Desea añadir el atributo textual ?" + CRLF + CRLF +
                                            "Si: registros de 256 bytes." + CRLF + "No: registros de 128 bytes.",
                                        vbYesNo + vbQuestion + vbDefaultButton2,
                                        "Exportar centroides de superficies") == vbYes;
    PasoProtegido([&] { m.EBarMensaje("Exportando centroides de superficies (.csp): Archivo " + destino); }, m.Titulo);
    std::vector<RegOrtofoto> ortos;
    if (avisos().Mensaje("¿ Desea cargar el código de ortofoto ?", vbYesNo + vbQuestion + vbDefaultButton2,
                         "Cargar código de ortofoto") == vbYes)
        PasoProtegido([&] { ortos = m.CargarOrtos(); }, m.Titulo);
    Cede(2);

    // barra records whether PBarInicio ran, so the error path closes the progress bar only if it
    // was opened.
    bool barra = false;
    try {
        m.Espera(true);
        Cede();
        ArchivoCSP archivo(destino);
        // The header is written before the source is opened, so a destination that cannot be
        // created fails before any reading. In long mode, 128 blanks bring the header to 254 bytes
        // like the records.
        archivo.Linea(CabeceraCSP(origen, LargoRegistroCSP) + (largo ? std::string(LargoAtributoCSP, ' ') : ""));
        std::unique_ptr<clDat> dat = AbreOrigen(m, origen, cab);
        // Both messages only warn; the export goes on.
        if (dat->HaySuperficies() && dat->SuperficiesDesfasadas())
            avisos().Mensaje(AvisoDesfasadas, vbExclamation, "Exportar centroides de superficies (.csp)");
        if (!dat->HaySuperficies())
            avisos().Mensaje("¡ No hay cálculo de superficies !" + CRLF + "El valor de superficie se deja en blanco.",
                             vbExclamation, "Exportar centroides de superficies (.csp)");
        const std::int32_t n = dat->NumeroElementos();
        m.PBarInicio("Exportando centroides de superficies (.csp): Archivo " + destino, 0, n);
        barra = true;
        const std::int32_t paso = PasoBarraHerencia(n);
        cldGElto e;
        std::int32_t elementos = 0, registros = 0;
        for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
            // Each element is copied into one reused cldGElto.
            e.CopiaDesde(dat->LeeElto());
            // Elements that are not exportable still count for the progress bar, but they produce
            // no record. In long mode the 128-byte attribute brings each record to 254 bytes.
            if (ExportableCSP(e)) {
                std::string r = RegistroCSP(e, ortos, *m.Geometria);
                if (largo) r += TextoAtributoCSP(e.AtrTextual);
                archivo.Linea(r);
                ++registros;
            }
            if (++elementos % paso == 0) {
                m.PBarValor(elementos);
                Cede();
            }
        }
        // Confirma comes before the source is closed and the count is shown. Any exception before
        // it leaves the destination as it was.
        archivo.Confirma();
        dat.reset();
        m.PBarFinal();
        m.Espera(false);
        avisos().Mensaje("Centroides de superficies transformados: " + std::to_string(registros), vbOKOnly,
                         m.TituloAplicacion);
        m.EBarMensajeDefecto();
        Cede();
        return destino;
    } catch (...) {
        AvisaError(m, std::current_exception());
        if (barra) m.PBarFinal();
        m.Espera(false);
        m.EBarMensajeDefecto();
        return {};
    }
}

void ExportarCentroidesHerenciaCSP(EntornoCSP& m, std::string origen) {
    DatINI cab;
    if (!Origen(m, origen, "Exportar centroides superf. con HERENCIA (.csp): Archivo .slv origen de datos.", cab))
        return;
    m.EBarMensaje(TituloHerencia);

    // The two levels: an empty answer ends, a refused one beeps and asks again.
    auto pregunta = [&](const std::string& texto, const std::string& defecto, double minimo, double maximo,
                        bool conMaximo) {
        for (;;) {
            std::string respuesta;
            if (!avisos().Entrada(texto, TituloHerencia, defecto, respuesta) || respuesta.empty()) return -1;
            const std::int32_t v = NivelRespuesta(respuesta, minimo, maximo, conMaximo);
            if (v >= 0) return v;
            avisos().Pitido();
        }
    };
    // The lower level must lie strictly between 0 and 9999. The upper level must be above the
    // lower one and may equal 9999, so a lower level of 40 allows 41 to 9999.
    const std::int32_t nivel = pregunta("¿ Nivel catastral de los centroides (1-9998) ?", "40", 0, 9999, false);
    if (nivel < 0) return;
    const std::int32_t nivelSup =
        pregunta("¿ Nivel catastral a heredar (" + std::to_string(nivel + 1) + "-9999) ?", "9070", nivel, 9999, true);
    if (nivelSup < 0) return;
    // The scale comes from the header that Origen read into cab.
    const double resolucion = ResolucionHerencia(cab.EscalaRefArchivo);
    const bool todoRecinto =
        avisos().Mensaje("¿ Desea comparar sólo con el centroide o con todo su recinto ?" + CRLF + CRLF +
                             "Si - Sólo centroide." + CRLF + "No - Todo el recinto. (Resolución: " +
                             defGeneral::FormatoNumero(resolucion, 1, 3) + ")." + CRLF,
                         vbYesNo + vbQuestion + vbDefaultButton2, TituloHerencia) != vbYes;
    m.EBarMensaje(std::string(TituloHerencia) + ": Archivo .csp destino.");
    std::string destino;
    bool cancelado = false;
    DialogoArchivoCSP(m, destino, cancelado);
    m.EBarMensajeDefecto();
    if (cancelado) return;

    ListasHerencia listas;
    // These counters live outside the try block so the final summary can read them.
    std::int32_t leidos = 0, registros = 0;
    bool barra = false;
    try {
        const std::string estado = "Exportando centroides superf. con HERENCIA (.csp): Archivo " + destino;
        m.EBarMensaje(estado);
        m.Espera(true);
        Cede();
        std::unique_ptr<clDat> dat = AbreOrigen(m, origen, cab);
        // Without a surface calculation the export returns before any file is created.
        if (!dat->HaySuperficies()) {
            dat.reset();
            m.Espera(false);
            avisos().Mensaje("¡ No hay cálculo de superficies !" + CRLF + "Imposible la herencia.", vbExclamation,
                             TituloHerencia);
            m.EBarMensajeDefecto();
            return;
        }
        if (dat->SuperficiesDesfasadas()) avisos().Mensaje(AvisoDesfasadas, vbExclamation, TituloHerencia);

        const std::int32_t n = dat->NumeroElementos();
        m.PBarInicio(estado, 0, n);
        barra = true;
        const std::int32_t paso = PasoBarraHerencia(n);
        const std::vector<RegOrtofoto> sinOrtos;
        cldGElto e;
        std::int32_t elementos = 0;
        for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
            e.CopiaDesde(dat->LeeElto());
            // The upper level is always above the lower one, so an element is never both. An upper
            // entry also needs SpEstado 2 or 4. Records are built with no orthophotos.
            const bool inferior = e.Nivel == nivel, superior = e.Nivel == nivelSup;
            if ((inferior || superior) && ExportableCSP(e) && (inferior || e.SpEstado() == 2 || e.SpEstado() == 4)) {
                CentroideHerencia c;
                c.Registro = RegistroCSP(e, sinOrtos, *m.Geometria);
                c.X = e.X0;
                c.Y = e.Y0;
                c.Caja = {e.X0, e.Y0, e.X0, e.Y0};
                // Primero is set before the points are added, which keeps each entry's points
                // together in the shared list. Points are read only for upper entries or in
                // whole-recinto mode. In centroid-only mode, lower entries keep N 0 and their
                // point box.
                c.Primero = static_cast<std::int32_t>(listas.Puntos.size());
                if (superior || todoRecinto) {
                    double x, y, z;
                    for (bool p = e.PrimerPunto() && e.LeePunto(x, y, z); p; p = e.LeePunto(x, y, z))
                        listas.AñadePunto(c, x, y);
                }
                (superior ? listas.Superiores : listas.Inferiores).push_back(std::move(c));
                ++leidos;
            }
            if (++elementos % paso == 0) {
                m.PBarValor(elementos);
                Cede();
            }
        }
        // The source is closed and barra reset before pairing, so the error path does not close
        // this bar a second time.
        dat.reset();
        m.PBarFinal();
        barra = false;
        Cede(2);

        // The file is created only when both lists have entries; otherwise no destination is
        // written and registros stays 0. The header counts as one record.
        if (!listas.Inferiores.empty() && !listas.Superiores.empty()) {
            ArchivoCSP archivo(destino);
            archivo.Linea(CabeceraCSP(origen, LargoRegistroLargoCSP));
            registros = 1;
            const auto nu = static_cast<std::int32_t>(listas.Superiores.size());
            // The bar's range, 0 to nu - 1, matches the upper indices that avance receives.
            m.PBarInicio(std::string(TituloHerencia) + ": CALCULANDO...", 0, nu - 1);
            barra = true;
            const std::int32_t pasoPares = PasoPares(nu - 1);
            EmparejaHerencia(
                listas, todoRecinto, resolucion, *m.Geometria,
                [&](std::size_t u, std::size_t l) {
                    // Each pair becomes one line: the lower record first, then the upper one.
                    archivo.Linea(RegistroHerenciaCSP(listas.Inferiores[l].Registro, listas.Superiores[u].Registro));
                    ++registros;
                },
                [&](std::size_t u) {
                    // pasoPares is at least 2, so the bar and event processing run on every second
                    // upper entry or less often.
                    if (static_cast<std::int32_t>(u) % pasoPares == 0) {
                        m.PBarValor(static_cast<double>(u));
                        Cede(2);
                    }
                });
            // The paired file replaces the destination only after every upper entry has been
            // examined.
            archivo.Confirma();
            m.PBarFinal();
            barra = false;
            Cede(2);
        }
    } catch (...) {
        AvisaError(m, std::current_exception());
        if (barra) m.PBarFinal();
        m.Espera(false);
        m.EBarMensajeDefecto();
        return;
    }
    // The summary is reached only on success. Its record count includes the header.
    m.Espera(false);
    Cede(2);
    avisos().Mensaje("Centroides de superficies leídos: " + std::to_string(leidos) + CRLF + "Centroides de Nivel " +
                         std::to_string(nivel) + ": " + std::to_string(listas.Inferiores.size()) + CRLF +
                         "Centroides de Nivel " + std::to_string(nivelSup) + ": " +
                         std::to_string(listas.Superiores.size()) + CRLF +
                         "Registros guardados: " + std::to_string(registros) + CRLF,
                     vbOKOnly, TituloHerencia);
    m.EBarMensajeDefecto();
    Cede(2);
}
