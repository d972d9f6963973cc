/*
 * Sets up and resets the graphic document and gives access to its state flags and header settings.
 * The constructor and destructor both go through IniciaDatos, which puts every table at its
 * minimal size and clears `inicializado_`; `VaciaTablasArchivo` and `VaciaDeshacer` empty only the
 * file tables or only the undo list. Every public accessor here except RutaImagen first calls
 * CompruebaInicializado, so it throws until a file has been opened. Most setters set `modificado_`
 * only when the stored value actually changes.
 */
#include "core/documento/clDat.h"

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat_indices.h"
#include "core/documento/clDat_interno.h"
#include "core/documento/cldGElto.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"


// The work element is created before IniciaDatos, and the document starts uninitialised, so
// nothing but the unchecked members works until Inicio.
clDat::clDat() {
    textoTitulo_ = "Selvatro";
    eltoTrabajo_ = std::make_shared<cldGElto>();
    IniciaDatos();
}

// The lock is dropped before the reset; the geometry object is only lent by the caller, so it is
// forgotten here rather than freed.
clDat::~clDat() {
    DesbloqueaArchivo();
    IniciaDatos();
    geometria_ = nullptr;
    eltoTrabajo_.reset();
}

void clDat::CompruebaInicializado() const {
    if (!inicializado_) LanzaError(51500, "No Inicializado (clDat)");
}

// The header is not touched here. Minima leaves two entries, or the reserved ones: Numeros gets
// 128 entries with Ultimo 127, and TextosRotulos gets 32 entries with Ultimo 31.
void clDat::IniciaDatos() {
    // Built indices refer to records by index, so they are dropped before the tables they were
    // built from are replaced.
    InvalidaIndices();
    extensionVigente_ = false;
    Codigos.Minima();
    CodigosUsados.Minima();
    Elementos.Minima();
    Puntos2D.Minima();
    Puntos3D.Minima();
    TextosRotulos.Minima();
    TextosNombres.Minima();
    TextosAtributos.Minima();
    TextosSuperCodigos.Minima();
    Numeros.Minima();
    NivelesSuperficie.Minima();
    ListaSuperficies.Minima();
    ErroresSuperficie.Minima();
    Directorio.Minima();
    Acciones.Minima();
    PuntosNombrados.clear();
    listaReferencias_.clear();
    numReferencias_ = 0;

    NumCodigosValidos = 0;
    CodigoActual = -1;
    EltoActual = -1;
    ContadorId = 0;
    IdPrimerSeleccionado = -1;
    NumSeleccionados = 0;
    PasoUltimo = 0;
    PasoActual = 0;

    // From here on, every checked member refuses to work until Inicio marks the document
    // initialised again.
    inicializado_ = false;
    modificado_ = false;
    soloConsulta_ = true;
    guardando_ = false;
    haySeleccion_ = false;
    hayMarcas_ = false;
    edicionCodigos_ = false;
    deshacerActivo_ = false;
    hayTransformacion_ = false;
    modoVisualizacion_ = 4096;
    ocultaUrbana_ = false;
    ocultaRustica_ = false;
    sinCatastro_ = false;
    trazoFino_ = false;
    nivelDetalle_ = 0;
    opcionTrazado_ = true;
    usaListaNombres_ = false;

    nombreArchivo_.clear();
    carpetaImagenes_.clear();
    bloqueo_.Suelta();
    textoAuxiliar1_.clear();
    textoAuxiliar2_.clear();
    valorInterno_ = 0;
    objetoAsociado_.reset();
}

// Vacia gives each table CapacidadInicial + 2 entries; for example, Codigos gets 21 entries with
// Capacidad 19 and Ultimo -1. The undo list and the flags are kept.
void clDat::VaciaTablasArchivo() {
    InvalidaIndices();
    // An emptied table is not seen by the recount's last-index check, so the cached extent must be
    // marked stale explicitly.
    extensionVigente_ = false;
    Directorio.Vacia();
    Codigos.Vacia();
    NumCodigosValidos = 0;
    // The current positions would otherwise index records that no longer exist.
    CodigoActual = -1;
    Elementos.Vacia();
    EltoActual = -1;
    Puntos2D.Vacia();
    Puntos3D.Vacia();
    TextosRotulos.Vacia();
    TextosNombres.Vacia();
    TextosAtributos.Vacia();
    TextosSuperCodigos.Vacia();
    CodigosUsados.Vacia();
    Numeros.Vacia();
    NivelesSuperficie.Vacia();
    ListaSuperficies.Vacia();
    ErroresSuperficie.Vacia();
}

void clDat::VaciaDeshacer() {
    Acciones.Vacia();
    deshacerActivo_ = false;
    PasoUltimo = 0;
    PasoActual = 0;
}

// ---- State and settings ----------------------------------------------------

bool clDat::Modificado() const {
    CompruebaInicializado();
    return modificado_;
}

void clDat::MarcaModificado() {
    CompruebaInicializado();
    modificado_ = true;
}

bool clDat::HaySeleccion() const {
    CompruebaInicializado();
    return haySeleccion_;
}

bool clDat::HayMarcas() const {
    CompruebaInicializado();
    return hayMarcas_;
}

bool clDat::Guardando() const {
    CompruebaInicializado();
    return guardando_;
}

bool clDat::SoloConsulta() const {
    CompruebaInicializado();
    return soloConsulta_;
}

bool clDat::HayTransformacion() const {
    CompruebaInicializado();
    return hayTransformacion_;
}

bool clDat::EdicionCodigos() const {
    CompruebaInicializado();
    return edicionCodigos_;
}

bool clDat::DeshacerActivo() const {
    CompruebaInicializado();
    return deshacerActivo_;
}

std::int32_t clDat::ValorInterno() const {
    CompruebaInicializado();
    return valorInterno_;
}

std::string clDat::NombreArchivo() const {
    CompruebaInicializado();
    return nombreArchivo_;
}

// Marks the document modified even when the trimmed name is unchanged.
void clDat::FijaNombreArchivo(const std::string& nombre) {
    CompruebaInicializado();
    nombreArchivo_ = defGeneral::QuitaBlancos(nombre);
    modificado_ = true;
}

void clDat::FijaDeshacer(bool v) {
    CompruebaInicializado();
    deshacerActivo_ = v;
}

void clDat::FijaEdicionCodigos(bool v) {
    CompruebaInicializado();
    edicionCodigos_ = v;
    // Switching code editing on clears any selection.
    if (v) QuitaSeleccion();
}

std::int16_t clDat::ModoVisualizacion() const {
    CompruebaInicializado();
    return modoVisualizacion_;
}

void clDat::FijaModoVisualizacion(std::int16_t modo) {
    CompruebaInicializado();
    modoVisualizacion_ = modo;
}

bool clDat::HayImagenReferencia() const {
    CompruebaInicializado();
    // Both conditions are needed: a non-blank image name and a non-zero active flag.
    return !defGeneral::QuitaBlancos(Cabecera.ImagenReferencia).empty() && Cabecera.ImagenRefActiva != 0;
}

bool clDat::HayCarpetaCroquis() const {
    CompruebaInicializado();
    // The folder counts only when its type is 15 or 240 and both the municipality and the
    // delegation are positive.
    return (Cabecera.TipoCarpetaCroquis == 15 || Cabecera.TipoCarpetaCroquis == 240) && Cabecera.MunicipioCroquis > 0 &&
           Cabecera.DelegacionCroquis > 0;
}

bool clDat::HaySuperficies() const {
    CompruebaInicializado();
    return (Cabecera.Indicadores & IndHaySuperficies) != 0;
}

bool clDat::SuperficiesDesfasadas() const {
    CompruebaInicializado();
    // The out-of-date bit counts only while the surfaces bit is also set.
    return (Cabecera.Indicadores & IndHaySuperficies) && (Cabecera.Indicadores & IndSuperficiesDesfasadas);
}

std::int16_t clDat::EstiloInicial() const {
    CompruebaInicializado();
    return Cabecera.EstiloInicial;
}

std::int16_t clDat::BloqueoGeorreferencia() const {
    CompruebaInicializado();
    return Cabecera.TipoGeorreferencia;
}

double clDat::EscalaRef() const {
    CompruebaInicializado();
    return Cabecera.EscalaRef[0];
}

void clDat::FijaEscalaRef(double escala) {
    CompruebaInicializado();
    const std::int16_t tipo = Cabecera.TipoGeorreferencia;
    // Georeference types other than 0 and 1 ignore the call silently.
    if (tipo != 0 && tipo != 1) return;
    // Slot 0 holds the scale in force; type 0 also writes slot 2 and type 1 slot 1. For example,
    // type 0 with scale 500 sets EscalaRef[0] and EscalaRef[2] to 500.
    const std::size_t ranura = tipo == 0 ? 2 : 1;
    if (Cabecera.EscalaRef[0] != escala || Cabecera.EscalaRef[ranura] != escala) modificado_ = true;
    Cabecera.EscalaRef[0] = escala;
    Cabecera.EscalaRef[ranura] = escala;
}

double clDat::AnguloGiro() const {
    CompruebaInicializado();
    return Cabecera.AnguloGiro[0];
}

void clDat::FijaAnguloGiro(double angulo) {
    CompruebaInicializado();
    // The turn angle can be set only under georeference type 0.
    if (Cabecera.TipoGeorreferencia != 0) return;
    if (Cabecera.AnguloGiro[0] != angulo) modificado_ = true;
    Cabecera.AnguloGiro[0] = angulo;
}

std::string clDat::BaseDatosCatastral() const {
    CompruebaInicializado();
    return defGeneral::QuitaBlancos(Cabecera.BaseDatosCatastral);
}

void clDat::FijaBaseDatosCatastral(const std::string& ruta) {
    CompruebaInicializado();
    const std::string r = defGeneral::QuitaBlancos(ruta);
    // The comparison ignores blanks and letter case, so a case-only change does not mark the
    // document modified, although the new text is still stored.
    if (defGeneral::Mayusculas(r) != defGeneral::Mayusculas(defGeneral::QuitaBlancos(Cabecera.BaseDatosCatastral))) modificado_ = true;
    Cabecera.BaseDatosCatastral = r;
    // The flag bit follows the path: it is cleared for a blank path and set otherwise.
    if (r.empty()) Cabecera.Indicadores &= ~IndBaseDatosCatastral;
    else Cabecera.Indicadores |= IndBaseDatosCatastral;
}

std::string clDat::CarpetaFotos() const {
    CompruebaInicializado();
    // The folder text is returned only while its flag bit is set.
    return (Cabecera.Indicadores & IndCarpetaFotos) ? defGeneral::QuitaBlancos(Cabecera.CarpetaFotos) : std::string();
}

void clDat::FijaCarpetaFotos(const std::string& carpeta) {
    CompruebaInicializado();
    Cabecera.CarpetaFotos = defGeneral::QuitaBlancos(carpeta);
    // Sets the flag and marks modified even for a blank or unchanged folder.
    Cabecera.Indicadores |= IndCarpetaFotos;
    modificado_ = true;
}

namespace {

// A stored list that holds a NUL character counts as empty.
std::string ListaSinNulos(const std::string& lista) {
    // Any embedded NUL discards the whole list.
    return lista.find('\0') != std::string::npos ? std::string() : lista;
}

}  // namespace

std::string clDat::ListaImagenesIDRef() const {
    CompruebaInicializado();
    return defGeneral::QuitaBlancos(ListaSinNulos(Cabecera.ListaImagenesIDRef));
}

void clDat::FijaListaImagenesIDRef(const std::string& lista) {
    CompruebaInicializado();
    // The stored list is cleaned first, so a stored list that holds a NUL compares, and stays, as
    // empty.
    Cabecera.ListaImagenesIDRef = ListaSinNulos(Cabecera.ListaImagenesIDRef);
    const std::string r = defGeneral::QuitaBlancos(ListaSinNulos(lista));
    // A change of letter case alone keeps the old text.
    if (defGeneral::Mayusculas(r) != defGeneral::Mayusculas(defGeneral::QuitaBlancos(Cabecera.ListaImagenesIDRef))) {
        Cabecera.ListaImagenesIDRef = r;
        modificado_ = true;
    }
}

std::int32_t clDat::ColorFondo() const {
    CompruebaInicializado();
    return Cabecera.ColorFondo;
}

void clDat::FijaColorFondo(std::int32_t color) {
    CompruebaInicializado();
    if (Cabecera.ColorFondo != color) modificado_ = true;
    Cabecera.ColorFondo = color;
}

double clDat::FactorEscala() {
    CompruebaInicializado();
    // The negated test also catches NaN. An out-of-range stored factor is rewritten to 1.0 without
    // marking the document modified.
    if (!(Cabecera.FactorEscala >= 0.01 && Cabecera.FactorEscala <= 100)) Cabecera.FactorEscala = 1.0;
    return Cabecera.FactorEscala;
}

void clDat::FijaFactorEscala(double& factor) {
    CompruebaInicializado();
    // The caller's own variable is corrected in place; for example, 0 or 250 becomes 1.0.
    if (!(factor >= 0.01 && factor <= 100)) factor = 1.0;
    if (Cabecera.FactorEscala != factor) modificado_ = true;
    Cabecera.FactorEscala = factor;
}

std::string clDat::ImagenFondo() const {
    CompruebaInicializado();
    return defGeneral::QuitaBlancos(Cabecera.ImagenFondo);
}

std::string clDat::RutaImagen(const std::string& nombre) const {
    // No initialisation check is made here; the name is trimmed before the folder rules are
    // applied.
    return RutaEnCarpeta(carpetaImagenes_, defGeneral::QuitaBlancos(nombre));
}

std::int32_t clDat::NumeroElementos() {
    CompruebaInicializado();
    // The count is brought up to date before it is read, which is why this member is not const.
    ActualizaExtension();
    return Cabecera.NumElementos;
}

double clDat::XMin() const {
    CompruebaInicializado();
    return Cabecera.XMin;
}

double clDat::YMin() const {
    CompruebaInicializado();
    return Cabecera.YMin;
}

double clDat::XMax() const {
    CompruebaInicializado();
    return Cabecera.XMax;
}

double clDat::YMax() const {
    CompruebaInicializado();
    return Cabecera.YMax;
}

std::int32_t clDat::PrimerSeleccionado() const {
    CompruebaInicializado();
    // Returns NingunoLargo when there is no selection or no first Id.
    return (haySeleccion_ && IdPrimerSeleccionado >= 0) ? IdPrimerSeleccionado : NingunoLargo;
}

std::int32_t clDat::NumeroSeleccionados() const {
    CompruebaInicializado();
    // A negative counter is reported as 0.
    if (haySeleccion_ && IdPrimerSeleccionado >= 0) return NumSeleccionados > 0 ? NumSeleccionados : 0;
    return 0;
}

std::shared_ptr<void> clDat::ObjetoAsociado() const {
    CompruebaInicializado();
    return objetoAsociado_;
}

void clDat::FijaObjetoAsociado(std::shared_ptr<void> objeto) {
    CompruebaInicializado();
    objetoAsociado_ = std::move(objeto);
}

void clDat::FijaNivelDetalle(std::int16_t nivel) {
    CompruebaInicializado();
    // The level is kept within 0..4; for example, 7 becomes 4 and -1 becomes 0.
    nivelDetalle_ = std::clamp<std::int16_t>(nivel, 0, 4);
}

void clDat::FijaTextoAuxiliar1(const std::string& texto) {
    CompruebaInicializado();
    textoAuxiliar1_ = defGeneral::QuitaBlancos(texto);
}

void clDat::FijaTextoAuxiliar2(const std::string& texto) {
    CompruebaInicializado();
    // Unlike auxiliary text 1, this text is stored in capitals.
    textoAuxiliar2_ = defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
}

void clDat::FijaOpcionTrazado(bool v) {
    CompruebaInicializado();
    opcionTrazado_ = v;
}

bool clDat::UsaListaNombres() {
    CompruebaInicializado();
    // The option turns itself off once the named-point list is empty.
    if (PuntosNombrados.empty()) usaListaNombres_ = false;
    return usaListaNombres_;
}

void clDat::FijaUsaListaNombres(bool v) {
    CompruebaInicializado();
    // The option can be switched on only while there are named points.
    usaListaNombres_ = v && !PuntosNombrados.empty();
}

std::string clDat::Titulo() const {
    CompruebaInicializado();
    // For example, a read-only document named "a.slv" gives "-(SOLO CONSULTA)-(a.slv)"; a writable
    // one gives "-(a.slv)".
    return std::string(soloConsulta_ ? "-(SOLO CONSULTA)" : "") + "-(" + defGeneral::QuitaBlancos(nombreArchivo_) + ")";
}
