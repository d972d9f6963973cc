/*
 * Builds and resets the document's in-memory state. Construction and destruction both run
 * IniciaDatos, which shrinks every table, clears the name lists and sets each counter and flag
 * back to its starting value, including inicializado_ false. VaciaTablasArchivo empties only the
 * tables filled from a file, and VaciaDeshacer empties only the undo record.
 */
#include "core/clDat.h"

#include "core/ErrorSistema.h"

clDat::clDat() {
    textoTitulo_ = "Selvatro";
    IniciaDatos();
}

clDat::~clDat() {
    // The lock must be released before IniciaDatos: IniciaDatos clears bloqueado_ and
    // rutaBloqueada_, and DesbloqueaArchivo does nothing once bloqueado_ is false, so the other
    // order would leave the file's read-only bit set.
    DesbloqueaArchivo();
    IniciaDatos();
    geometria_ = nullptr;
    eltoTrabajo_.reset();
}

void clDat::CompruebaInicializado() const {
    // Raises error 51500 while inicializado_ is false. IniciaDatos sets it false, so after any
    // reset every guarded call fails until the document is initialised again.
    if (!inicializado_) LanzaError(51500, "No Inicializado (clDat)");
}

void clDat::IniciaDatos() {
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
    ListaNombres1.clear();
    ListaNombres2.clear();

    NumCodigosValidos = 0;
    // -1 means no current code or element. ContadorId and the undo steps restart at 0.
    CodigoActual = -1;
    EltoActual = -1;
    ContadorId = 0;
    IdPrimerSeleccionado = -1;
    NumSeleccionados = 0;
    PasoUltimo = 0;
    PasoActual = 0;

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
    bloqueado_ = false;

    nombreArchivo_.clear();
    carpetaImagenes_.clear();
    rutaBloqueada_.clear();
    textoAuxiliar1_.clear();
    textoAuxiliar2_.clear();
    valorInterno_ = 0;
    objetoAsociado_.reset();
}

// Acciones and the name lists are left as they are. The current code and element are reset
// together with their tables, so neither can point into an emptied table.
void clDat::VaciaTablasArchivo() {
    Directorio.Vacia();
    Codigos.Vacia();
    NumCodigosValidos = 0;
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
    // The undo record is emptied and switched off together, and both step counters go back to 0 so
    // no step refers to a removed action.
    Acciones.Vacia();
    deshacerActivo_ = false;
    PasoUltimo = 0;
    PasoActual = 0;
}
