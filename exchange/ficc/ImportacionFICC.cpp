/*
 * Drives a FICC import, classic or MUC, urban or rural, into the open graphic document. FijaTramos
 * first takes the tramo file and its header analysis. ImportarFICC then asks for the code table
 * and, for classic rural, the centroid codes, writes the options, opens a temporary log, loads the
 * attribute file, and reads either the chosen capture unit or every unit in name order. Each step
 * runs through Paso, which turns an error into a question whether to go on; a No ends the run
 * through Termina. The nested Caja forwards the readers' bar calls to the window's listener and
 * their messages into the status text.
 */
#include "exchange/ficc/ImportacionFICC.h"

#include <algorithm>
#include <cctype>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/calculo/PasoCalculo.h"
#include "core/documento/clDat.h"
#include "exchange/ficc/ImportarFICC.h"
#include "exchange/ficc/UnidadCapturaFICC.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

const std::string CRLF = "\r\n";
// The line of 60 '>' characters written after the header and before "Final." in the log.
const std::string Flechas(60, '>');

// Processes pending platform events once, so windows repaint between steps; the document may close
// meanwhile, which is why DocumentoVivo is checked afterwards.
void Cede() { sistema().ProcesaEventos(); }

// Lowercases byte by byte with std::tolower; used to compare extensions and to order the units.
std::string Minusculas(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

}  // namespace

// Used for the status text and the main bar; in classic runs the suffix tells whether the import
// goes towards MUC centroids or classic ones.
std::string TituloImportacionFICC(VarianteFICC v, bool soloMUC) {
    if (EsMUC(v))
        return std::string("Importar Parcelario de ") + (EsRustica(v) ? "Rústica" : "Urbana") + " FICC-DGC-MUC";
    return std::string("Importar FICC Clásico ") + (EsRustica(v) ? "Rústica" : "Urbana") +
           (soloMUC ? " (Hacia Centroides MUC)" : " (Hacia Cents. Clásicos)");
}

// The report box and the window's own bar, as the readers of the run see
// them: their lines go into the box's text.
struct ImportacionFICC::Caja : OyenteCalculo {
    ImportacionFICC& imp;
    explicit Caja(ImportacionFICC& i) : imp(i) {}
    void BarInicio(const std::string& t, double a, double b) override {
        if (imp.Local) imp.Local->BarInicio(t, a, b);
    }
    void BarValor(double v) override {
        if (imp.Local) imp.Local->BarValor(v);
    }
    void BarFinal() override {
        if (imp.Local) imp.Local->BarFinal();
    }
    // Messages go into the status text, which AñadeLineaEstado also passes on to Local.
    void Mensaje(const std::string& t) override { imp.AñadeLineaEstado(t); }
};

// caja_ holds a reference to this object, so it is created here and lives exactly as long as the
// object.
ImportacionFICC::ImportacionFICC(VarianteFICC v) : v_(v), caja_(std::make_unique<Caja>(*this)) {}

// Closes the log and deletes it when it still exists as a file, so the log lasts only as long as
// the object.
ImportacionFICC::~ImportacionFICC() {
    informe_.CierraArchivo();
    if (!archivoInforme_.empty() && archivos().Estado(archivoInforme_).EsArchivo())
        archivos().BorraArchivo(archivoInforme_);
}

// ---- The tramo file ----

bool ImportacionFICC::FijaTramos(const std::string& ruta, const UnidadesTramos& u) {
    // Accepts only a path whose extension follows its last '/'. qtr for rural or htr for urban
    // selects ZORVI names, t the plain ones, and any other extension fails with nothing changed.
    // E.g. a rural ".../X.QTR" gives zorvi_ true and base_ ".../X".
    const std::string limpia = defGeneral::QuitaBlancos(ruta);
    const std::size_t barra = limpia.find_last_of('/');
    const std::size_t punto = limpia.find_last_of('.');
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return false;
    const std::string ext = Minusculas(limpia.substr(punto + 1));
    if (ext == (EsRustica(v_) ? "qtr" : "htr"))
        zorvi_ = true;
    else if (ext == "t")
        zorvi_ = false;
    else
        return false;
    // The other files of the set are found from here whatever the case of
    // their names, so the path keeps its own.
    base_ = limpia.substr(0, punto);
    tramos_ = u;
    textoCabecera_ = u.TextoCabecera;
    unidades_.clear();
    // The unit identifiers are trimmed and ordered ignoring case, with ties keeping their input
    // order; TodasLasUnidadesLeidas reads them in this order.
    for (const std::string& id : u.Unidades) unidades_.push_back(defGeneral::QuitaBlancos(id));
    std::stable_sort(unidades_.begin(), unidades_.end(),
                     [](const std::string& a, const std::string& b) { return Minusculas(a) < Minusculas(b); });
    return true;
}

// ---- The report box and the log ----

void ImportacionFICC::AñadeLineaEstado(const std::string& texto) {
    // Appends the line to the status text within the TopeTexto limits, then echoes it to the
    // window.
    estado_ = TextoConLinea(estado_, texto, TopeTexto{24999, 10000});
    if (Local) Local->Mensaje(texto);
}

void ImportacionFICC::PonTextoEstado(const std::string& texto) {
    // Replaces the whole status text with this text and a line break.
    estado_ = texto + CRLF;
    if (Local) Local->Mensaje(texto);
}

void ImportacionFICC::EscribirInforme(const std::string& linea) {
    // A text of several lines gives several lines.
    std::string t = linea;
    // CR LF pairs become LF first, then each LF ends a line. E.g. "a\r\nb" writes "a" and "b", and
    // a text ending in a line break writes one empty line last.
    for (std::size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
    std::size_t desde = 0;
    for (std::size_t p; (p = t.find('\n', desde)) != std::string::npos; desde = p + 1)
        informe_.EscribirLinea(t.substr(desde, p - desde));
    informe_.EscribirLinea(t.substr(desde));
}

// ---- The run ----

bool ImportacionFICC::DocumentoVivo() const { return valDat != nullptr && valDat->Inicializado(); }

// Error handling of the run over every unit: the error and the question
// whether to go on with the next unit.
bool ImportacionFICC::PreguntaSeguir(const std::string& texto) {
    // True only when the answer is Yes.
    return avisos().Mensaje(texto + "\n¿Desea continuar con la siguiente Unidad de Captura?", vbYesNo + vbCritical,
                            Titulo) == vbYes;
}

// A step of the run: an error is asked about; false when the answer is No.
bool ImportacionFICC::Paso(const std::function<void()>& paso) {
    try {
        paso();
        return true;
    } catch (const ErrorSistema& e) {
        return PreguntaSeguir(TextoErrorVentana(e));
    } catch (const std::exception& e) {
        // Standard exceptions are asked about too, with their text; anything else propagates to
        // the caller.
        return PreguntaSeguir("Error inesperado: " + TextoFallo(e));
    }
}

void ImportacionFICC::PideLaTabla() {
    // The default table lies in the program folder and depends on the variant: MUC, classic
    // towards MUC centroids, or plain classic.
    const std::string semilla = defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma()) +
                                (EsMUC(v_)     ? "/TabFICCImpMUCV2.tbf"
                                 : valSoloMUC ? "/TabFICCImpClasicoV2.tbf"
                                              : "/FICCtabla.tbf");
    // The default is offered as preset only when no question was requested and the file exists;
    // without a PideTabla callback there is no table.
    const std::string preset = !valPedirTabla && defGeneral::ExisteArchivo(semilla) ? semilla : std::string();
    tabla_ = PideTabla ? PideTabla(semilla, preset) : nullptr;
    HayTabla = tabla_ != nullptr;
    ArchivoTabla = HayTabla ? tabla_->ArchivoTBF() : std::string();
    // codigos_ receives a raw pointer to the table owned by tabla_, which is why Termina releases
    // codigos_ first.
    if (codigos_) codigos_->Tabla = tabla_.get();
}

// Appends the option lines to the header text, which AbreInforme later writes to the status text
// and the log, so this step must come first.
void ImportacionFICC::LineasDeOpciones() {
    if (HayTabla)
        textoCabecera_ += CRLF + "Tabla de Transf. Códigos:" + CRLF + ArchivoTabla + CRLF;
    else
        textoCabecera_ += CRLF + "No hay Tabla de Transf. Códigos." + CRLF;
    if (EsRustica(v_) && CentroidesManuales) textoCabecera_ += "Centroides en Parcelas y Subparcelas NO de tabla." + CRLF;
    if (Check2) textoCabecera_ += CRLF + "Tamaño de rótulos y símbolos de código." + CRLF;
    if (EsRustica(v_) && Check4) textoCabecera_ += CRLF + "Se normalizan las referencias de subparcelas." + CRLF;
    if (Check5) textoCabecera_ += CRLF + "Se ocultan los errores de entidad lineal nula." + CRLF;
    // A file per unit only makes sense when every unit is read.
    NuevoArchivoPorUnidad = Check3 && UnidadElegida == TodasLasUnidades;
    if (!NuevoArchivoPorUnidad) return;
    textoCabecera_ += CRLF + "Se crea un archivo gráfico nuevo con cada unidad de captura." + CRLF;
    const DestinoUnidadesFICC d =
        PreparaDestinoUnidadesFICC(valPathDatGraf, valCopyRight.substr(0, 8), ClaveMunicipio());
    CarpetaDestino = d.Carpeta;
    ArchivoLista = d.Lista;
    erroresDestino_ = d.Errores;
    // A missing list name is recorded as an error, but the folder still lets each unit get its
    // file; only the list is skipped later.
    if (ArchivoLista.empty()) erroresDestino_.push_back("ERR: No hay un nombre libre para la lista de archivos.");
    textoCabecera_ += "Carpeta destino: " + CarpetaDestino + CRLF;
    textoCabecera_ += "Lista de archivos .slv en " + ArchivoLista + CRLF;
    for (const std::string& l : erroresDestino_) textoCabecera_ += l + CRLF;
    if (CarpetaDestino.empty()) {
        // Without a folder no unit gets a file of its own, nor a list.
        NuevoArchivoPorUnidad = false;
        return;
    }
    // Created only once a folder exists; it is used only while NuevoArchivoPorUnidad is on.
    archivosUnidad_ = std::make_unique<ArchivosUnidadFICC>(v_, CarpetaDestino, ClaveMunicipio());
}

std::string ImportacionFICC::TituloInforme() const {
    if (EsMUC(v_))
        return EsRustica(v_) ? "IMPORTACION DE PARCELARIO DE RUSTICA FICC-DGC-MUC"
                             : "IMPORTACION DE PARCELARIO DE URBANA FICC-DGC-MUC";
    return EsRustica(v_) ? "IMPORTACION DE FICC CLASICO DE RUSTICA (FICC-DGC-Clásico)"
                         : "IMPORTACION DE FICC CLASICO DE URBANA (FICC-DGC-Clásico)";
}

void ImportacionFICC::AbreInforme() {
    PonTextoEstado(textoCabecera_);
    // A new temporary name each time; the destructor deletes the last one.
    archivoInforme_ = defGeneral::ArchivoTemporal();
    informe_.AbreArchivo(archivoInforme_);
    EscribirInforme(TituloInforme());
    if (!EsMUC(v_)) EscribirInforme(valSoloMUC ? "(Hacia Centroides MUC)" : "(Hacia Centroides Clásicos)");
    EscribirInforme("");
    EscribirInforme(textoCabecera_);
    Cede();
    EscribirInforme(Flechas);
}

void ImportacionFICC::CargaAtributos() {
    // The attribute file shares the tramo file's base: qat or hat for ZORVI names, "a" otherwise,
    // with the case of its name resolved on disk.
    const char* ext = zorvi_ ? (EsRustica(v_) ? "qat" : "hat") : "a";
    ArchivoATR = defGeneral::ResuelveSinMayusculas(base_ + "." + ext);
    const std::string linea = "Archivo de Atributos: " + ArchivoATR;
    EscribirInforme(linea);
    AñadeLineaEstado(CRLF + linea);
    textoCabecera_ += CRLF + linea + CRLF;
    // Loads the attributes into codigos_ using the separator found in the tramo header; progress
    // goes through Caja, and report lines go to this object.
    TotalAtributos =
        CargarAtributosFICC(v_, ArchivoATR, tramos_.Cabecera.TipoSeparador, *codigos_, caja_.get(), this, Titulo);
    const std::string total = "Total " + std::to_string(TotalAtributos) + " Atributos.";
    EscribirInforme(total);
    textoCabecera_ += total + CRLF;
    // The status text is reset to the whole header, now holding the attribute lines too.
    PonTextoEstado(textoCabecera_ + CRLF);
}

ImportacionFICC::Fin ImportacionFICC::ImportarFICC() {
    // Runs at most once per object; a second call stops at once.
    if (ejecutada_) return Fin::Parada;
    ejecutada_ = true;
    const std::string estado = TituloImportacionFICC(v_, valSoloMUC);
    Cede();
    if (!DocumentoVivo()) return Abandona();
    // The code service is bound to the document open at this moment.
    codigos_ = std::make_unique<CodigosDGC>(v_, *valDat, valSoloMUC);
    bool seguir = Paso([&] { PideLaTabla(); });
    // Centroid codes are asked for only in classic rural runs towards classic centroids; their ten
    // values are trimmed into codigos_.
    if (seguir && EsRustica(v_) && !EsMUC(v_) && !valSoloMUC && PideCentroides)
        seguir = Paso([&] {
            const CentroidesFICC c = PideCentroides();
            CentroidesManuales = c.Manual;
            codigos_->CentroidesManuales = c.Manual;
            for (std::size_t i = 0; i < 10; ++i) codigos_->CodigosManuales[i] = defGeneral::QuitaBlancos(c.Valores[i]);
        });
    // The document may have gone while the windows of the table and the
    // centroids were open.
    if (seguir && !DocumentoVivo()) return Abandona();
    if (!seguir) {
        Termina();
        return Fin::Parada;
    }
    codigos_->NormalizarSubparcelas = EsRustica(v_) && Check4;
    if (Principal) Principal->Mensaje(estado);
    // The || chain stops at the first step answered No, so no later step runs.
    if (!Paso([&] { LineasDeOpciones(); }) || !Paso([&] { AbreInforme(); }) || !Paso([&] { CargaAtributos(); }) ||
        !Paso([&] {
            // The tramo header's scale is set as reference only while the document is still open.
            if (DocumentoVivo()) valDat->FijaEscalaRef(tramos_.Cabecera.Escala);
        })) {
        Termina();
        return Fin::Parada;
    }
    // The destination errors are written again after the attribute lines, besides their place in
    // the header text.
    for (const std::string& l : erroresDestino_) EscribirInforme(l);
    const Fin fin = UnidadElegida == TodasLasUnidades ? TodasLasUnidadesLeidas() : UnaUnidad();
    // Parada and Error have already ended the run; only Final gets the closing lines.
    if (fin != Fin::Final) return fin;
    EscribirInforme(Flechas);
    EscribirInforme("Final.");
    Termina();
    return Fin::Final;
}

// The run given up for want of a document: said in a log of its own.
ImportacionFICC::Fin ImportacionFICC::Abandona() {
    const std::string linea = "ERROR: No hay archivo gráfico abierto: se abandona la importación.";
    // Opens a log of its own, so an abandoned run still leaves one with its title and the error.
    archivoInforme_ = defGeneral::ArchivoTemporal();
    informe_.AbreArchivo(archivoInforme_);
    EscribirInforme(TituloInforme());
    EscribirInforme("");
    LogYCaja(linea);
    Termina();
    return Fin::Parada;
}

// The run's end: the log closed, the table window let go.
void ImportacionFICC::Termina() {
    informe_.CierraArchivo();
    // codigos_ is released before tabla_, because it points at the table.
    codigos_.reset();
    tabla_.reset();
}

// The unit reader with what the header analysis found and the options.
void ImportacionFICC::Prepara(LectorUnidadCaptura& lector) {
    // Everything the reader needs comes from FijaTramos, the check options and this object, which
    // serves as its report and, through Caja, as its listener.
    lector.ArchivoBase = base_;
    lector.ExtensionesZorvi = zorvi_;
    lector.TipoSeparador = tramos_.Cabecera.TipoSeparador;
    lector.HayRepetidas = tramos_.HayRepetidas();
    lector.AnguloCentroides = tramos_.Cabecera.AnguloCentroides;
    lector.DelegacionCabecera = tramos_.Cabecera.DelegacionCabecera;
    lector.MunicipioCabecera = tramos_.Cabecera.MunicipioCabecera;
    lector.TamañoDeCodigo = Check2;
    lector.OcultarElinNula = Check5;
    lector.NuevoArchivoPorUnidad = NuevoArchivoPorUnidad;
    lector.Oyente = caja_.get();
    lector.Informe = this;
    lector.Titulo = Titulo;
}

// Reads the reader's unit: "" when it read, else the text of its error as
// the window shows it (in the log already).
std::string ImportacionFICC::LeeUnidad(LectorUnidadCaptura& lector, bool& cancelar) {
    try {
        lector.LeerUnidadCaptura(cancelar);
        return "";
    } catch (const ErrorSistema& e) {
        return e.Descripcion();  // logged by the reader
    } catch (const std::exception& e) {
        const std::string error = "Error inesperado: " + TextoFallo(e);
        LogYCaja(error);
        return error;
    }
}

// The line goes to both the log and the status box.
void ImportacionFICC::LogYCaja(const std::string& linea) {
    EscribirInforme(linea);
    AñadeLineaEstado(linea);
}

// Reads every unit, in sorted order, into the main document, optionally also into a new file per
// unit: Crea opens the unit's file and hands its document to the reader, and Guarda saves it after
// the read. The document is checked before and after Crea and Cede, since processing events may
// close it.
ImportacionFICC::Fin ImportacionFICC::TodasLasUnidadesLeidas() {
    LectorUnidadCaptura lector(v_, *valDat, *codigos_);
    Prepara(lector);
    DocumentoUnidadFICC archivo;
    DocumentoUnidadFICC::Datos datos;
    datos.Variante = v_;
    datos.Firma = valCopyRight;
    datos.CarpetaImagenes = valPathDatImag;
    datos.Escala = tramos_.Cabecera.Escala;

    const auto n = static_cast<double>(unidades_.size());
    const std::string estado = TituloImportacionFICC(v_, valSoloMUC);
    // The bar runs from 0 to n-1 with the unit's index as its value.
    if (Principal) Principal->BarInicio(estado, 0, n - 1);
    for (std::size_t i = 0; i < unidades_.size(); ++i) {
        if (Principal) Principal->BarValor(static_cast<double>(i));
        UnidadElegida = unidades_[i];
        if (!DocumentoVivo()) break;
        if (NuevoArchivoPorUnidad) {
            archivo.Crea(archivosUnidad_->Ruta(UnidadElegida), *valDat, datos, this, caja_.get());
            lector.DatUnidad = archivo.Documento();
        }
        Cede();
        if (!DocumentoVivo()) break;
        lector.UnidadElegida = UnidadElegida;
        bool cancelar = false;
        const std::string error = LeeUnidad(lector, cancelar);
        if (!error.empty() && !PreguntaSeguir(error)) {
            // No: the unit's file is neither saved nor listed.
            lector.DatUnidad = nullptr;
            if (Principal) Principal->BarFinal();
            Termina();
            return Fin::Parada;
        }
        // Cleared before the save, so the reader no longer refers to the unit's document.
        lector.DatUnidad = nullptr;
        if (NuevoArchivoPorUnidad) archivo.Guarda(this, caja_.get());
        // A cancel from the reader ends the loop only after the current unit's file has been
        // saved.
        if (cancelar) break;
    }
    // A document closed during the loop ends the run with an error line and no list.
    if (!DocumentoVivo()) {
        LogYCaja("ERROR: El archivo gráfico se cerró durante la importación.");
        if (Principal) Principal->BarFinal();
        Termina();
        return Fin::Parada;
    }
    if (NuevoArchivoPorUnidad && !ArchivoLista.empty()) {
        // The list covers all units; any lines it returns go to the log and the box.
        for (const std::string& l : archivosUnidad_->EscribirLista(ArchivoLista, unidades_)) LogYCaja(l);
    }
    if (Principal) Principal->BarFinal();
    return Fin::Final;
}

// Reads the one chosen unit, trimmed. An error, or a missing document, shows an OK box and gives
// Fin::Error; errors thrown by the reader are already in the log.
ImportacionFICC::Fin ImportacionFICC::UnaUnidad() {
    Cede();
    std::string error;
    if (!DocumentoVivo()) {
        error = "No hay archivo gráfico abierto: se abandona la importación.";
    } else {
        LectorUnidadCaptura lector(v_, *valDat, *codigos_);
        Prepara(lector);
        lector.UnidadElegida = defGeneral::QuitaBlancos(UnidadElegida);
        bool cancelar = false;
        error = LeeUnidad(lector, cancelar);
    }
    // Success returns without Termina; ImportarFICC writes the closing lines and ends the run.
    if (error.empty()) return Fin::Final;
    avisos().Mensaje(error, vbOKOnly + vbCritical, Titulo);
    Termina();
    return Fin::Error;
}

bool ImportacionFICC::OfertaEntidadesLineales() const {
    // Never asks when the application is AplicacionSinEntidades; otherwise true only for Yes.
    if (valAplicacion == AplicacionSinEntidades) return false;
    return avisos().Mensaje("¿ Desea importar ahora las entidades lineales del archivo de atributos ?",
                            vbYesNo + vbQuestion, "Importar entidades lineales") == vbYes;
}
