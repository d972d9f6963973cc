#pragma once
// The launchers of the exchange windows of the Archivo menu, as a table: for
// every entry the steps it takes in order, its message title, its status
// text, the window it opens (by key) with the inputs it hands it in order,
// whether it calls the window's Inicio, and the step from which a failing
// step is skipped rather than ending the launcher. The questions and their
// texts are here too; the main window walks a row (mainwin/ventanas,
// ComandosIntercambio) and answers the steps with its own state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ClavesVentanas.h"

class clDat;

namespace ArchivoIntercambio {

// The steps of a launcher, in the order the common road takes them; a row
// lists those it runs, in its own order.
enum class Paso : std::uint8_t {
    SoloConsulta,    // read-only mode: the message, stop
    Documento,       // no document open: a beep, stop
    Entrada,         // its entry disabled (its window open): stop without a word
    Desactiva,       // its entry disabled
    Codigos,         // no codes: "No hay códigos.", stop
    Elementos,       // elements already there: may more be added?
    EstiloMUC,       // classic FICC import into a MUC style set: MUC centroids only?
    Anula,           // the common cancel, twice
    PuntosRef,       // the graphic window's reference points written
    Filtro,          // the display filter to 0 and its buttons refreshed
    Visualizacion,   // view-only mode
    Mensaje,         // the status text
    EstiloClasico,   // classic FICC import into a classic style set: the long notice
    EstiloSHP,       // shapefile import into a set that is not MUC: the notice
    EstiloImportMUC, // MUC FICC import into another set: the notice
    AvisoRustica,    // classic rural FICC export: the warning
    Contenido,       // an export of the document: elements first, then codes
    Crea,            // the window made and held
    Propiedades,     // its inputs, in the row's order
    Icono,           // the main window's icon
    Muestra,         // shown modeless, without owner
    Inicio,          // its Inicio
};

// The inputs a launcher hands its window.
enum class Propiedad : std::uint8_t {
    CopyRight,    // the family caption
    Dat,          // the open document
    SoloMUC,      // classic FICC import: MUC centroids only
    PedirTabla,   // ask for the code table
    PathDatGraf,  // the folders of the data root, with their final separator
    PathDatImag,
    PathDatFmt,
    PathDatSimb,
};

// What a Final handler does once its window goes.
enum class Cierre : std::uint8_t {
    Simple,     // entry on, reference released, default status text
    Importacion // the same, after a save, then the view put back in order
};

// The main window's holder of each kind of window.
enum class Referencia : std::uint8_t {
    frmRUrb, frmRRus, frmRUrb2007, frmRRus2007, frmRDXF, frmLDXF, fReunion, fRSHPCat,
    fUrb, fRus, fUrb2007, fRus2007, fDXF, fGenSb,
};
inline constexpr int NumeroReferencias = 14;

struct Lanzador {
    const char* Entrada;   // the menu entry's name
    const char* Padre;     // "mnuArchivoImportar" or "mnuArchivoExportar"
    int Lugar;             // its place in that sub-menu
    const char* Texto;     // its caption
    Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> Ventana;
    Referencia Ref;
    Cierre Final;
    std::vector<Paso> Pasos;
    // The title of its messages; empty: the main window's caption.
    const char* Titulo;
    const char* Estado;  // the status text
    std::vector<Propiedad> Propiedades;
    // The first step skipped, rather than ending the launcher, when it fails.
    Paso ErroresDesde;
    // The style set the import takes as its own (no notice): 22, 33; 0 none.
    std::int16_t EstiloPropio = 0;
    bool Rustica = false;  // the rural variant of its messages
};

// Every launcher with a window, in menu order within each sub-menu.
const std::vector<Lanzador>& Lanzadores();
// The row of an entry (nullptr when none).
const Lanzador* LanzadorDe(const std::string& entrada);
// The row whose window a holder keeps.
const Lanzador& LanzadorDe(Referencia r);

// Whether the step comes at or after `desde` in the row (a failing step
// there is skipped).
bool SeIgnora(const Lanzador& l, Paso paso);

// What a launcher needs of the main window. The questions go through
// avisos(); everything else through here.
class AnfitrionIntercambio {
public:
    virtual ~AnfitrionIntercambio() = default;
    // The main window's caption, the title of most messages.
    virtual std::string Titulo() const = 0;
    // The read-only refusal with its message (titled `titulo`): false stops.
    virtual bool PuertaSoloConsulta(const std::string& titulo) = 0;
    // The open document, or a beep and false.
    virtual bool PuertaDocumento() = 0;
    // The open document (nullptr when none).
    virtual clDat* Documento() = 0;
    virtual bool EntradaActiva(const Lanzador& l) = 0;
    virtual void ActivaEntrada(const Lanzador& l, bool activa) = 0;
    virtual bool Registrada(const Lanzador& l) = 0;
    virtual void Anula() = 0;
    virtual void GuardaPuntosRef() = 0;  // only with a graphic window
    virtual void Filtro() = 0;
    virtual void Visualizacion() = 0;
    virtual void Mensaje(const std::string& texto) = 0;
    virtual void MensajeDefecto() = 0;
    // The window made and held in its reference (false: none made).
    virtual bool Crea(const Lanzador& l) = 0;
    // One input; `soloMUC` and `pedirTabla` as the style questions left them.
    virtual void Entrega(const Lanzador& l, Propiedad p, bool soloMUC, bool pedirTabla) = 0;
    virtual void Icono(const Lanzador& l) = 0;
    virtual void Muestra(const Lanzador& l) = 0;
    virtual void Inicio(const Lanzador& l) = 0;
};

// The windows' side of a launcher, which the main window keeps: whether
// the program has the window, each window made through its key and held in
// its launcher's holder until its Final, its inputs, its icon, shown and
// started. A window whose Final ran already is passed over.
class VentanasIntercambio {
public:
    virtual ~VentanasIntercambio() = default;
    virtual bool Registrada(const Lanzador& l) = 0;
    virtual bool Crea(const Lanzador& l) = 0;
    virtual void Entrega(const Lanzador& l, Propiedad p, bool soloMUC, bool pedirTabla) = 0;
    virtual void Icono(const Lanzador& l) = 0;
    virtual void Muestra(const Lanzador& l) = 0;
    virtual void Inicio(const Lanzador& l) = 0;
};

// Walks the launcher's steps. A step before the row's ErroresDesde that
// fails shows its error and ends the launcher (its entry enabled again); one
// from there on is skipped.
void Lanza(const Lanzador& l, AnfitrionIntercambio& m);

// ---- Texts ----
inline constexpr const char* TextoSoloConsulta = "Modo Sólo Consulta: Función no disponible.";
inline constexpr const char* TextoSinCodigos = "No hay códigos.";

// The question of an import into a document that holds elements.
std::string PreguntaElementos(const std::string& ruta);
// The DXF export or symbol of a document without elements.
std::string AvisoSinElementos(const std::string& ruta);
// The classic FICC import into a MUC set (lines M1 to M4).
std::string AvisoEstiloMUC(const std::string& ruta, std::int16_t estilo);
// The classic FICC import into a classic set (12 lines urban, 13 rural).
std::string AvisoEstiloClasico(const std::string& ruta, std::int16_t estilo, bool rustica);
// The MUC FICC import: the notice for the file's set, or none (its own set).
std::optional<std::string> AvisoImportacionMUC(const std::string& ruta, std::int16_t estilo, std::int16_t propio);
// The shapefile import: the notice for a set that is not MUC, or none.
std::optional<std::string> AvisoSHP(const std::string& ruta, std::int16_t estilo);
// The warning of the classic rural FICC export.
std::string AvisoExportacionRustica();
inline constexpr const char* TituloSHP = "Importar Parcelario .SHP y .DBF";
inline constexpr const char* TituloExportacionRustica = "Exportar Parcelario de Rústica FICC-DGC-Clásico";

// The style rules of the inputs.
bool EsEstiloMUC(std::int16_t estilo);
// False for the urban and rural MUC sets (22, 33): their default table holds.
bool PedirTabla(std::int16_t estilo);

}  // namespace ArchivoIntercambio
