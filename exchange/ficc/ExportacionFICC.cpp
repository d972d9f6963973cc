/*
 * Runs a FICC export over a list of source graphic files. Ejecutar first calls Preparar, which
 * opens the report and has EscritorFICC open its output set. It then opens each listed file
 * read-only into dat_ and walks its elements through ExportarArchivoGrafico. After the list,
 * EntidadesLineales sends the linear entities marked during the walk, and the run closes the set
 * and commits the report. The object is also the writer's code, entity and report service, so
 * while writing the writer calls back into TransfCodigo, MarcarEntidadLineal and EscribirInforme.
 * Errors in one element or one file are reported and the run goes on; a failure to create or write
 * the set, or to write the report, ends the run.
 */
#include "exchange/ficc/ExportacionFICC.h"

#include <cmath>
#include <unordered_map>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "exchange/ficc/LectorCSU.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

using defGeneral::QuitaBlancos;

namespace {

// The line of 55 '>' characters written before each source file, before the linear-entity section
// and before "Final.".
const std::string Separador(55, '>');

// Keeps v when it lies within [minimo, maximo], else gives fuera; e.g. Limita(0, 1, 31, 1) gives 1
// and Limita(15, 1, 31, 1) gives 15.
std::int32_t Limita(std::int32_t v, std::int32_t minimo, std::int32_t maximo, std::int32_t fuera) {
    return v >= minimo && v <= maximo ? v : fuera;
}

// Whether the error is the writer's failure to create or write the FICC set; the per-element and
// per-file handlers rethrow these so they stop the whole run.
bool EsFalloEscritura(const ErrorSistema& e) {
    return e.Numero() == BaseError + ErrorEscribirFICC || e.Numero() == BaseError + ErrorCrearFICC;
}

// The 16 characters of a list entry's sheet as stored.
std::string PlanoGuardado(const RegListaArchivos& r) {
    // The fixed array is copied at its full size, so embedded null characters are turned into
    // blanks instead of cutting the text short; the result is then converted from ANSI to UTF-8.
    std::string b(r.Plano.data(), r.Plano.size());
    for (char& c : b)
        if (c == '\0') c = ' ';
    return AnsiAUtf8(b);
}

}  // namespace

// Every numeric field is parsed by EscritorFICC::LeeEntero and passed through Limita, so text out
// of range, or text that cannot be read as a number, becomes the field's fallback: 0, or 1 for day
// and month.
ValoresFICC ValoresCabeceraFICC(const CamposCabeceraFICC& c, FormatoFICC formato) {
    const auto n = [](const std::string& t) { return EscritorFICC::LeeEntero(t); };
    ValoresFICC v;
    CabeceraFICC& k = v.Cabecera;
    const bool clasico = formato == FormatoFICC::Clasico;
    if (clasico) {
        k.Huso = Limita(n(c.Huso), 1, 99, 0);
        k.Gerencia = Limita(n(c.Gerencia), 1, 999, 0);
    } else {
        // In MUC the zone field holds the EPSG text; it is stored trimmed, and its number is
        // range-checked separately.
        const std::string epsg = QuitaBlancos(c.Huso);
        k.EPSG = epsg;
        v.Epsg = Limita(n(epsg), 1, 99999, 0);
        const std::size_t largo = LongitudCaracteres(epsg);
        // The zone is read from the trimmed EPSG text's last two characters: a five-character text
        // keeps characters 3 and 4 (from 0), so a text ending in 30 gives Huso 30. A text of two
        // characters or fewer is parsed whole.
        k.Huso = Limita(n(largo > 2 ? SubcadenaCaracteres(epsg, largo - 2) : epsg), 1, 99, 0);
        k.Delegacion = Limita(n(c.Delegacion), 1, 99, 0);
        // In MUC the Gerencia is a single digit, and 0 is accepted as a value, the same as its
        // fallback.
        k.Gerencia = Limita(n(c.Gerencia), 0, 9, 0);
    }
    k.Municipio = Limita(n(c.Municipio), 1, 999, 0);
    // The municipality name is cut to 26 characters and the company to 7, counted in characters
    // after trimming, then uppercased.
    k.NombreMunicipio = defGeneral::Mayusculas(SubcadenaCaracteres(QuitaBlancos(c.NMunicipio), 0, 26));
    k.Empresa = defGeneral::Mayusculas(SubcadenaCaracteres(QuitaBlancos(c.Empresa), 0, 7));
    k.Escala = Limita(n(c.Escala), 1, 99999, 0);
    k.Dia = Limita(n(c.Dia), 1, 31, 1);
    k.Mes = Limita(n(c.Mes), 1, 12, 1);
    // An unreadable year or one outside 1900 to 9999 takes the format's default; e.g. "85" parses
    // to 85, which in a classic run becomes 2003.
    k.Año = Limita(n(c.Año), 1900, 9999, clasico ? 2003 : 2007);
    return v;
}

std::int32_t PasoBarraFICC(std::int32_t elementos) {
    // Rounds elements/40 with nearbyint under the default rounding mode: 100 elements give 2.5,
    // rounded to 2; 140 give 3.5, rounded to 4. Fewer than 60 give 0 or 1, which is raised to 2,
    // so the loop's visitados % paso never divides by zero.
    const auto paso = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(elementos) / 40.0));
    return paso < 2 ? 2 : paso;
}

// ---------------------------------------------------------------------------

struct ExportacionFICC::Textos {
    const char* titulo;    // first report line
    const char* barra;     // the main window's bar
    const char* estado;    // the main window's status text after the set-up (MUC)
    const char* rechazo;   // a code the check refuses
};

namespace {

// Declared ahead of the constructor, which binds tx_ to its result in the initializer list.
const ExportacionFICC::Textos* TextosDe(FormatoFICC f, AmbitoFICC a);

}  // namespace

// tx_ refers into the function-local static table, so the reference stays valid for the object's
// whole life. The format and scope are also copied into Opciones, which the writer receives.
ExportacionFICC::ExportacionFICC(FormatoFICC formato, AmbitoFICC ambito)
    : formato_(formato), ambito_(ambito), tx_(*TextosDe(formato, ambito)) {
    Opciones.Formato = formato;
    Opciones.Ambito = ambito;
}

namespace {

const ExportacionFICC::Textos* TextosDe(FormatoFICC f, AmbitoFICC a) {
    static const ExportacionFICC::Textos t[4] = {
        {"EXPORTACION DE PARCELARIO DE URBANA FICC-DGC-CLASICO", "Exportando Parcelario de Urbana FICC-DGC-Clásico",
         "", " no es de urbana FICC-DGC-Clásico"},
        {"EXPORTACION DE PARCELARIO DE RUSTICA FICC-DGC-CLASICO",
         "Exportando Parcelario de Rústica FICC-DGC-Clásico", "", " no es de rústica FICC-DGC-Clásico"},
        {"EXPORTACION DE PARCELARIO DE URBANA FICC-DGC-MUC", "Exportando Parcelario de Urbana FICC-DGC-MUC",
         "Exportar Parcelario de Urbana FICC-DGC-MUC", " no es de urbana (FICC)"},
        {"EXPORTACION DE PARCELARIO DE RUSTICA FICC-DGC-MUC", "Exportando Parcelario de Rústica FICC-DGC-MUC",
         "Exportar Parcelario de Rústica FICC-DGC-MUC", " no es de rústica (FICC)"},
    };
    // The index is 2 for MUC plus 1 for rural: classic urban 0, classic rural 1, MUC urban 2, MUC
    // rural 3, matching the order of the rows. The classic rows' empty status text is never shown,
    // since Ejecutar sends estado only in MUC runs.
    return &t[(f == FormatoFICC::MUC ? 2 : 0) + (a == AmbitoFICC::Rustica ? 1 : 0)];
}

}  // namespace

ExportacionFICC::~ExportacionFICC() = default;

// Null before Preparar creates the writer and after the run releases it; EscribirInforme then
// writes no identification line.
cldGElto* ExportacionFICC::Elemento() { return escritor_ ? &escritor_->Elemento() : nullptr; }

void ExportacionFICC::Borra() {
    // Clears the writer's current element, so report lines written afterwards carry no element
    // identification.
    if (escritor_) escritor_->Elemento().Borra();
}

void ExportacionFICC::Cede(int veces) {
    // Lets the platform process pending events veces times, so the windows repaint and respond
    // during the run.
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

// ---- Report ----------------------------------------------------------------

void ExportacionFICC::EscribeLinea(const std::string& linea) {
    if (!informe_) return;  // outside a run
    // Each line is converted to ANSI and ended with CR LF. A failed write throws FalloInforme,
    // which only Ejecutar catches, ending the run.
    const std::string b = Utf8AAnsi(linea) + "\r\n";
    if (!informe_->Escribe(b.data(), b.size())) throw FalloInforme{};
}

void ExportacionFICC::EscribirInforme(const std::string& linea) {
    EscribeLinea(linea);
    const cldGElto* e = Elemento();
    // The identification line follows only while an element of a code type is loaded; the Borra
    // calls before file-level and run-level lines keep it off those.
    if (!e || !defGraf::EsTipoCodigo(e->Tipo())) return;
    std::string id;
    // An ErrorSistema raised while the identification is built drops only that line. A
    // FalloInforme from EscribeLinea is not caught here.
    try {
        id = "   Cd: " + e->Codigo() + "  Tp: " + defGraf::NombreTipoCodigo(e->Tipo()) +
             "  X: " + defGeneral::FormatoNumero(e->X0, 1, 3) + "  Y: " + defGeneral::FormatoNumero(e->Y0, 1, 3);
    } catch (const ErrorSistema&) {
        return;  // the line itself stays written
    }
    EscribeLinea(id);
}

void ExportacionFICC::AñadirInforme(const std::string& linea) {
    // Goes only to the window's report box, not to the report file.
    if (Local) Local->Mensaje(linea);
}

// ---- Codes -----------------------------------------------------------------

bool ExportacionFICC::CodigoValidoFICC(const std::string& codigo) {
    // The type and style read next belong to the code BuscaCodigo found. With no document open,
    // every code is refused and reported as not found.
    if (!dat_ || !dat_->BuscaCodigo(codigo)) {
        EscribirInforme("ERR: No se encontró el código " + codigo);
        return false;
    }
    const std::int16_t tipo = dat_->TipoCodigo(), estilo = dat_->EstiloCodigo();
    bool admitido = Urbana() ? defDat::EstiloPermitidoUrbana(tipo, estilo, 0)
                             : defDat::EstiloPermitidoRustica(tipo, estilo, 0);
    // The classic rural set has no rural MUC parcel.
    if (Clasico() && !Urbana() && tipo == 303 && estilo == 1550) admitido = false;
    // The refusal text comes from tx_, so it names the format and scope of this run.
    if (!admitido) EscribirInforme("ERR: El código " + codigo + tx_.rechazo);
    return admitido;
}

// Trims, checks and then maps the code through the table. A refused code gives "", with its reason
// already in the report. Without a table, the trimmed code is its own FICC code. An empty mapping
// is reported here, so callers only need to test for "".
std::string ExportacionFICC::TransfCodigo(const std::string& codigo) {
    const std::string k = QuitaBlancos(codigo);
    if (!CodigoValidoFICC(k)) return "";
    if (!Tabla) return k;
    const std::string r = Tabla->TransfCodInfo(k);
    if (r.empty()) EscribirInforme("ERR: No se encontró transformada para el código " + codigo);
    return r;
}

// The type of the code last found by CodigoValidoFICC; with no document, or on an ErrorSistema, it
// gives 0.
std::int16_t ExportacionFICC::TipoCodigo() {
    try {
        return dat_ ? dat_->TipoCodigo() : std::int16_t{0};
    } catch (const ErrorSistema&) {
        return 0;
    }
}

// EntidadesLineales calls this right after TransfCodigo has made the entity's code current; with
// no document, or on an ErrorSistema, it gives false.
bool ExportacionFICC::EsLinea3DPlana() {
    try {
        return dat_ && dat_->EsEntidadLineal();
    } catch (const ErrorSistema&) {
        return false;
    }
}

// Marks only the first entity with this number as used, so that EntidadesLineales sends it later;
// an unknown number is only reported. Ejecutar sizes usada_ to Elin, so index i is always in
// range.
void ExportacionFICC::MarcarEntidadLineal(std::int32_t numero) {
    for (std::size_t i = 0; i < Elin.size(); ++i)
        if (Elin[i].Numero == numero) {
            usada_[i] = 1;
            return;
        }
    EscribirInforme("ERR: Entidad lineal " + std::to_string(numero) + " no encontrada en archivo de ent. lin.");
}

// ---- Source files ----------------------------------------------------------

bool ExportacionFICC::AbrirArchivoGrafico(const std::string& ruta) {
    // The header is read in a separate clDat first. Only status 1 or 2 counts as a graphic file of
    // the family, and any ErrorSistema from that read counts as not one.
    DatINI d;
    std::int16_t estado = 0;
    {
        // Scoped so that the header reader is destroyed before the run's document is created.
        clDat cabecera;
        try {
            cabecera.LeeCabeceraArchivo(ruta, valCopyRight, d, estado);
        } catch (const ErrorSistema&) {
            estado = -1;
        }
    }
    if (estado != 1 && estado != 2) return false;
    // The previous document is released before the new one opens, so a failure below leaves dat_
    // null rather than still holding the old file.
    dat_.reset();
    try {
        // Read-only: the source is never locked nor written.
        d.SoloConsulta = -1;
        d.Firma = valCopyRight;
        d.CarpetaImagenes = valPathDatImag;
        d.ArchivoGrafico = ruta;
        auto dat = std::make_unique<clDat>();
        // The run's own geometria_ is handed to every document it opens.
        dat->Inicio(d, &geometria_, "");
        dat->FijaModoVisualizacion(0);
        Borra();
        // A document that does not initialize is dropped without a message; only thrown errors get
        // a box.
        if (!dat->Inicializado()) return false;
        dat_ = std::move(dat);
        return true;
    } catch (const ErrorSistema& e) {
        // The error box is shown, and the caller then reports "No se pudo abrir" for this path.
        avisos().Mensaje(TextoErrorVentana(e), vbCritical, Titulo);
        dat_.reset();
        return false;
    }
}

// Exports one opened source file as one capture unit. The unit header is written first; then each
// element is copied into the writer's element, its code is transformed, and the writer is asked to
// export it. Needs Preparar to have run and AbrirArchivoGrafico to have succeeded.
void ExportacionFICC::ExportarArchivoGrafico(const RegListaArchivos& r) {
    Borra();
    EscribirInforme("** Archivo gráfico: " + dat_->NombreArchivo());
    if (Urbana()) {
        const std::string plano = PlanoGuardado(r);
        EscribirInforme("** Plano: " + plano);
        if (Clasico()) {
            escritor_->EscribirUnidadCaptura(plano);
        } else {
            const std::string t = QuitaBlancos(plano);
            const std::size_t n = LongitudCaracteres(t);
            // The MUC urban unit keeps the trimmed sheet's last seven characters; e.g. a sheet of
            // 9 characters keeps its characters 2 to 8 (from 0).
            escritor_->EscribirUnidadCaptura(n > 7 ? SubcadenaCaracteres(t, n - 7) : t);
        }
    } else {
        // Narrows to 16 bits, throwing ErrorSistema 6 when the value is out of range. This happens
        // outside the element loop's handlers, so Ejecutar's per-file handler reports it and moves
        // on to the next file.
        const auto corto = [](std::int32_t v) {
            if (v < -32768 || v > 32767) throw ErrorSistema(6, "Desbordamiento");
            return static_cast<std::int16_t>(v);
        };
        if (Clasico()) {
            EscribirInforme("** Polígono: " + std::to_string(r.Poligono) + "  Zona Con.: " +
                            std::to_string(r.ZonaConcentracion) + "  Ent.Menor: " + std::to_string(r.EntidadMenor));
            escritor_->EscribirUnidadCaptura(corto(r.Poligono), corto(r.ZonaConcentracion), corto(r.EntidadMenor));
        } else {
            EscribirInforme("** Polígono: " + std::to_string(r.Poligono) + "  Sector: " +
                            defGeneral::CaracterCodigo(corto(r.ZonaConcentracion)));
            // MUC rural hands the writer the sector as a 32-bit value, although the report line
            // above has already checked its range through corto.
            escritor_->EscribirUnidadCaptura(corto(r.Poligono), r.ZonaConcentracion);
        }
    }

    const std::int32_t n = dat_->NumeroElementos();
    if (Local) Local->BarInicio("", 0, n);
    const std::int32_t paso = PasoBarraFICC(n);
    std::int32_t visitados = 0, transformados = 0;
    cldGElto& e = escritor_->Elemento();
    try {
        // The outer try catches errors from the walk itself, such as PrimerElto or SiguienteElto.
        // The inner try catches errors of a single element, so the walk goes on after them.
        for (bool hay = dat_->PrimerElto(); hay; hay = dat_->SiguienteElto()) {
            try {
                e.Borra();
                e.CopiaDesde(dat_->LeeElto());
                const std::string codigo = e.Codigo();
                const std::string t = QuitaBlancos(TransfCodigo(codigo));
                // An empty text means the reason is already in the report, so only a non-empty
                // text whose number falls outside 1 to 999999 gets its own error line.
                escritor_->CodigoFICC = EscritorFICC::LeeEntero(t);
                if (escritor_->CodigoFICC < 1 || escritor_->CodigoFICC > 999999) {
                    if (!t.empty())
                        EscribirInforme("ERR: El código " + codigo + " se transforma a un código FICC no válido: " + t);
                } else {
                    std::string m;
                    // True counts the element as transformed, with m as a warning; false with m is
                    // an error line; an empty m adds nothing.
                    if (escritor_->ExportarElemento(m)) {
                        ++transformados;
                        if (!m.empty()) EscribirInforme("ATN: Código " + codigo + ": " + m);
                    } else if (!m.empty()) {
                        EscribirInforme("ERR: Código " + codigo + ": " + m);
                    }
                }
            } catch (const ErrorSistema& x) {
                if (EsFalloEscritura(x)) throw;
                EscribirInforme(LineaErrorInforme(x));
            }
            // Every element is counted, including failed ones, so the bar follows the position in
            // the walk; every paso elements the bar moves and events are processed.
            ++visitados;
            if (visitados % paso == 0) {
                if (Local) Local->BarValor(visitados);
                Cede(1);
            }
        }
    } catch (const ErrorSistema& x) {
        // A walk that cannot go on ends the file here.
        if (EsFalloEscritura(x)) throw;
        EscribirInforme(LineaErrorInforme(x));
    }
    if (Local) {
        Local->BarValor(BarraLlenaFICC);
        Cede(1);
        Local->BarFinal();
    }
    // Cleared so that the count line carries no identification of the last element.
    Borra();
    EscribirInforme("** Elementos gráficos transformados: " + std::to_string(transformados) + "\r\n");
}

// Sends the linear entities marked during the walk. The first file of the list that opened is
// reopened so that their codes can be checked against its code set. With no such file (primero
// -1), or when reopening fails, nothing is sent and nothing is reported.
void ExportacionFICC::EntidadesLineales(std::int32_t primero) {
    if (primero < 0 || !AbrirArchivoGrafico(Lista[static_cast<std::size_t>(primero)].NombreArchivo())) return;
    Borra();
    EscribirInforme(
        "** Archivo gráfico de referencia para la comprobación de los códigos asociados a entidades lineales: " +
        dat_->NombreArchivo());
    for (std::size_t i = 0; i < Elin.size(); ++i) {
        if (!usada_[i]) continue;
        const RegElin& r = Elin[i];
        const std::string codigo = QuitaBlancos(r.CodigoEje);
        const std::int32_t ficc = EscritorFICC::LeeEntero(QuitaBlancos(TransfCodigo(codigo)));
        // An entity whose code maps to no valid FICC code, or is not a linear entity, is reported
        // and skipped; the rest go to the attribute file and are counted in enviadas_.
        if (ficc < 1 || ficc > 999999 || !EsLinea3DPlana()) {
            EscribirInforme("ERR: Entidad Lineal " + std::to_string(r.Numero) + ": El código asociado " + codigo +
                            " no es de entidad lineal.");
            continue;
        }
        escritor_->EscribirAtributo(ficc, r.Numero, defGeneral::Mayusculas(QuitaBlancos(r.NombreVia)), r.Siglas);
        ++enviadas_;
    }
}

// ---- The run ---------------------------------------------------------------

void ExportacionFICC::Preparar() {
    // An empty report name gets a temporary one, which stays in ArchivoInforme after the run.
    if (ArchivoInforme.empty()) ArchivoInforme = defGeneral::ArchivoTemporal();
    informe_ = archivos().AbreEscritura(ArchivoInforme);
    // Failing to open the report throws FalloInforme before any writer exists.
    if (!informe_) throw FalloInforme{};
    const bool urbana = Urbana();
    EscribirInforme(tx_.titulo);
    EscribirInforme("");
    // The output line names the set by its base path with U.* or R.*, followed by the separator in
    // use.
    std::string salida = "Archivo de salida: " + Opciones.RutaSalida + (urbana ? "U.*" : "R.*");
    salida += Opciones.Separador == SeparadorFICC::LF     ? "   (Unix: Lf)"
              : Opciones.Separador == SeparadorFICC::CRLF ? "   (Windows: Cr+Lf)"
                                                          : "   (Cinta/ZORVI: No sep.)";
    EscribirInforme(salida);
    // The window's box receives the same lines as the report, with its own line breaks;
    // AñadirInforme never writes to the report file.
    AñadirInforme(salida + "\r\n");
    EscribirInforme("");

    std::string b = Tabla ? "Tabla de Transf. Códigos: " + Tabla->ArchivoTBF() : "No hay Tabla de Transf. Códigos.";
    b += "\r\n\r\nArchivo de Entidades Lineales: " + ArchivoELN;
    b += "\r\nNúmero de entidades lineales en archivo: " + std::to_string(Elin.size()) + "\r\n";
    if (Opciones.CargaPlanoCSU) b += "\r\nSe carga Plano de " + EtiquetaCSU;
    if (Opciones.CargaViaCSU) b += "\r\nSe carga Vía/Policía/Duplicado de " + EtiquetaCSU;
    if (!Clasico() && Opciones.OcultarElinNula) b += "\r\n\r\nSe ocultan los errores de entidad lineal nula.";
    const bool rusticaClasica = Clasico() && !urbana;
    // Classic rural gets one line break fewer before "Formateando..." and before the unit count.
    AñadirInforme(b + (rusticaClasica ? "\r\n" : "\r\n\r\n") + "Formateando...\r\n\r\n");
    EscribirInforme(b);
    EscribirInforme(std::string(rusticaClasica ? "" : "\r\n") + "Número de unidades de captura: " +
                    std::to_string(Lista.size()) + "\r\n");

    // The writer calls back into this object for codes, entities and report lines. CSU is handed
    // over only when it exists and a load flag is on, and its own report lines come here too.
    ServiciosFICC sv;
    sv.Codigos = this;
    sv.Entidades = this;
    sv.Informe = this;
    if (CSU && (Opciones.CargaPlanoCSU || Opciones.CargaViaCSU)) {
        CSU->Informe(this);
        CSU->CargaPlanoCSU = Opciones.CargaPlanoCSU;
        sv.CSU = CSU;
    }
    escritor_ = std::make_unique<EscritorFICC>(Opciones, sv);
    // An ErrorSistema while the set is created reaches Ejecutar, where its line goes to the box
    // and the report.
    escritor_->AbrirArchivosFICC();
}

// Returns false after a report failure or an ErrorSistema, once its box has been shown; any other
// exception releases the writer, report and document and propagates.
bool ExportacionFICC::Ejecutar() {
    enviadas_ = 0;
    // One zero flag per entity, reset before the writer can mark any.
    usada_.assign(Elin.size(), 0);
    const auto n = static_cast<std::int32_t>(Lista.size());
    // The main window's bar is used only when the list holds two or more files.
    const bool varios = n >= 2 && Principal;
    try {
        Preparar();
        if (!Clasico()) {
            if (Principal) Principal->Mensaje(tx_.estado);
        }
        if (varios) Principal->BarInicio(tx_.barra, 0, n);
        if (!Clasico()) Cede(1);
        std::int32_t primero = -1;
        for (std::int32_t i = 0; i < n; ++i) {
            if (varios) Principal->BarValor(i);
            Borra();
            const RegListaArchivos& r = Lista[static_cast<std::size_t>(i)];
            const std::string ruta = r.NombreArchivo();
            AñadirInforme(ruta);
            EscribirInforme(Separador);
            if (AbrirArchivoGrafico(ruta)) {
                // primero keeps the first file that opened; EntidadesLineales reopens it later.
                if (primero < 0) primero = i;
                try {
                    ExportarArchivoGrafico(r);
                } catch (const ErrorSistema& x) {
                    // The failure of one file is reported and the next file follows, unless it is
                    // a failure to write the set.
                    if (EsFalloEscritura(x)) throw;
                    Borra();
                    EscribirInforme(LineaErrorInforme(x));
                }
            } else {
                EscribirInforme("ERR: No se pudo abrir " + ruta);
                EscribirInforme("");
            }
            // Each document is closed before the next file is opened.
            dat_.reset();
        }
        Borra();
        EscribirInforme(Separador);
        Cede(2);
        EntidadesLineales(primero);
        Borra();
        EscribirInforme("** Entidades lineales enviadas al archivo de atributos: " + std::to_string(enviadas_));
        EscribirInforme("");
        // The set is closed before the closing lines are written; a failure here still counts as
        // an ErrorSistema.
        escritor_->CerrarArchivosFICC();
        if (varios) Principal->BarValor(n);
        dat_.reset();
        Borra();
        EscribirInforme(Separador);
        EscribirInforme("Final.");
        // The writer is released before the report is committed, and a failed commit is treated
        // like a report write failure.
        escritor_.reset();
        if (!informe_->Confirma()) throw FalloInforme{};
        informe_.reset();
        if (varios) Principal->BarFinal();
        return true;
    } catch (const FalloInforme&) {
        // The report is lost; the set, when it was still open, too.
        escritor_.reset();
        informe_.reset();
        dat_.reset();
        const std::string t = "No se pudo escribir el archivo de informe " + ArchivoInforme;
        // The name is cleared after it goes into the message, leaving the caller no report path.
        ArchivoInforme.clear();
        AñadirInforme("ERR: " + t);
        avisos().Mensaje(TextoErrorVentana(75, t), vbCritical, Titulo);
    } catch (const ErrorSistema& x) {
        // The writer and the document are dropped first. The error line is still attempted in the
        // report, and a report that cannot take it or cannot commit leaves ArchivoInforme empty.
        escritor_.reset();
        dat_.reset();
        AñadirInforme(LineaErrorInforme(x));
        try {
            EscribeLinea(LineaErrorInforme(x));
            if (!informe_->Confirma()) ArchivoInforme.clear();
        } catch (const FalloInforme&) {
            ArchivoInforme.clear();
        }
        informe_.reset();
        avisos().Mensaje(TextoErrorVentana(x), vbCritical, Titulo);
    } catch (...) {
        // Any other exception releases the writer, the report and the document before it
        // propagates.
        escritor_.reset();
        informe_.reset();
        dat_.reset();
        throw;
    }
    // Reached only after an error: the main bar is closed and the run reports false.
    if (varios) Principal->BarFinal();
    return false;
}
