#pragma once
// One parcel of the building-sketch folders: its general data and its floors,
// kept in the parcel file (".par", see RegistrosParcela.h). A caller checks a
// file with CompruebaArchivo on a fresh object, opens it with Inicio (which
// creates a missing file), works on it, saves with GuardarSiModificado and
// drops the object, which removes the file's in-use lock.
//
// The in-use lock is the system's lock on the file (BloqueoUso): an
// object that opens a file for writing takes it before it reads the file,
// and any other object (in this or another running program, of this or
// another user) then finds the file in use and works in the read-only mode
// "SOLO CONSULTA", as it does on a file its user made read-only or one this
// user may not save where it is. The lock stays through every save and ends
// with the object or with the program, however the program ends.
// Failures are ErrorSistema with the class's numbers (error base + 51450 to
// 51458).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/BloqueoUso.h"
#include "core/geometria/clMath.h"
#include "sketch/RegistrosParcela.h"
#include "streets/RegElin.h"

class clDat;
class clMath;
class clPlot;
class cldGElto;
class DibujoHojaCroquis;
class EscritorPlantaDXF;
class Imagen;
struct DatMUN;

// The parcel descriptor: what callers exchange with the object in place of
// the file's records.
struct DescParcela {
    std::int16_t Normas = 0;
    std::string RefCatastral;
    std::string Firma;
    std::int16_t CodMun = 0;
    std::int16_t CodDel = 0;
    std::int16_t CodMunFXCC = 0;
    std::string IdInt;
    bool SoloConsulta = false;
    std::string ArchivoParcela;
    std::string CarpetaParcela;
    bool Opcion = false;
    double FechaExpediente = 0;
    std::int16_t Papel = 0;
    std::int16_t Reserva1 = 0;
    std::int16_t LineasHoja = 0;
    std::int16_t Reserva2 = 0;
    std::int32_t AnchoPapel = 0;
    std::int32_t AltoPapel = 0;
    double Escala = 0;
    double Reserva3 = 0;
    double Reserva4 = 0;
    double FactorTexto = 0;
    ExtensionSeis ExtensionParcela{};
    ExtensionSeis ExtensionPlantas{};
    double SpfParcela = 0;
    double SpfSobre = 0;
    double SpfBajo = 0;
    double SpfConstruida = 0;
    double SpfCubierta = 0;
    double SpfDescubierta = 0;
    std::int16_t AñoExpediente = 0;
    std::string RefExpediente;
    std::int16_t EntColaboradora = 0;
    double EscalaCaptura = 0;
    std::string Texto10;
    std::string Texto30;
    std::string Foto1, Foto2, Foto3;
    // Situation, then the boundaries DR, IZ and FD; the texts padded to their
    // widths (1, 5 and 36 characters) when the object fills them.
    std::array<DatVia, 4> Vias;
};

// The floor descriptor: one floor as callers read and write it.
struct DescPlanta {
    std::string Codigo;
    std::string Nombre;
    std::string ArchivoSLV;  // given back by GuardaPlanta for a new floor
    std::string Foto;        // up to 22 characters
    std::int16_t NumSimboliza = 0;
    double SpfPlanta = 0;
    double SpfCubierta = 0;
    double SpfDescubierta = 0;
};

// One point of a contour list of the General floor: the number of its
// outer ring (from 1), 1 at the first point of an outer ring, 2 at the first
// point of an inner ring, 0 elsewhere, and the point to the hundredth.
struct PuntoContorno {
    std::int16_t Anillo = 0;
    std::int16_t Inicio = 0;
    double X = 0;
    double Y = 0;
    bool operator==(const PuntoContorno&) const = default;
};

// What the General floor gives as geometry: the polygons of its parcel (or
// subparcel) centroids as rings, pools apart, with extents, label point,
// surface, short label and case file date. The lists hold exactly the
// points in use.
struct ContornoGN {
    std::vector<PuntoContorno> Contorno;  // the parcel, or the buildings
    std::vector<PuntoContorno> Piscinas;  // the pools ("PI"), subparcels only
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    double XCent = 0, YCent = 0;
    double Superficie = 0;
    std::string Rotulo;
    double FechaExpediente = 0;
};

// One sketch centroid of the General floor kept for the significant floors:
// a body (level 25) with the parts of its reference, or a contour (level 35,
// NumPartes -1), with its points in the shared lists.
struct CentroideGN {
    std::int16_t NumPartes = 0;
    std::int16_t PlantasBajo = 0;
    std::int16_t PlantasSobre = 0;
    std::int32_t PrimeraParte = 0;
    std::int32_t NumPuntos = 0;
    std::int32_t PrimerPunto = 0;
    std::string Rotulo;
    double Superficie = 0;
    double X = 0;
    double Y = 0;
};

// The General floor's centroids, their reference parts and their points,
// each list grown by its own step (32, 128 and 1024 entries).
struct ListaCentroidesGN {
    std::vector<CentroideGN> Centroides;
    std::vector<std::int16_t> Partes;
    std::vector<PuntoXY> Puntos;
    // Empty, with room for a first step of each list.
    void Vacia();
    // Empty, with its room given back.
    void Libera();
};

// One unit centroid "CI" of a document whose reference is rebuilt from
// the significant floors: the storeys that cover it, counted by kind.
struct ReferenciaCI {
    std::int32_t Id = 0;
    std::int32_t PlantasBajo = 0;
    std::int32_t PlantasSobre = 0;
    std::int32_t PlantasP = 0;
    std::int32_t PlantasTZA = 0;
    std::string RotuloAnterior;
    std::string RotuloNuevo;
    double X = 0;
    double Y = 0;
};

class clParcela {
public:
    // The numbers of the class's errors (added to the error base).
    enum : std::int32_t {
        ErrNoInicializado = 51450,
        ErrReinicio = 51451,
        ErrNoInicializar = 51452,
        ErrNoExiste = 51453,
        ErrNoEsParcela = 51454,
        ErrCodigoPlanta = 51455,
        ErrPlantaNoValida = 51456,
        ErrNoCorresponde = 51457,
        ErrNoPermitido = 51458,
    };

    clParcela();
    ~clParcela();
    clParcela(const clParcela&) = delete;
    clParcela& operator=(const clParcela&) = delete;

    // ---- Life cycle ----
    // Puts every field back to its state after construction.
    void Reinicia();
    // Opens the parcel file of the descriptor, creating it when missing, and
    // returns the granted read-only mode in d.SoloConsulta. The centroid load
    // that cargarCentroides asks for runs last, its log discarded, and leaves
    // the parcel unmodified.
    void Inicio(DescParcela& d, clMath* geometria, bool cargarCentroides);
    // Reads the parcel file (only while not initialised).
    bool LeerArchivo();
    void GuardarSiModificado(bool rebloquear, bool bloquear);
    void GuardarArchivo();
    void BloqueaArchivo();
    void DesbloqueaArchivo();
    // Checks a parcel file without initialising the object: -3 this object's
    // own file, -2 the object holds another file, 0 missing, -1 not a parcel
    // file of that reference and normas, 1 valid and read-only (this user
    // may not save it where it is, or it is in use by another), 2 valid.
    std::int16_t CompruebaArchivo(const std::string& ruta, const std::string& referencia, std::int16_t normas,
                                  const std::string& titulo, DescParcela& d);
    static std::string TamanosRegistros();

    // ---- State ----
    bool Inicializado() const { return inicializado_; }
    bool Guardando() const;
    bool SoloConsulta() const;
    void SoloConsulta(bool valor) { soloConsulta_ = valor; }
    bool Modificado() const;
    void MarcarModificado() { modificado_ = true; }
    const std::string& ArchivoParcela() const;
    const std::string& CarpetaParcela() const;

    // ---- General data ----
    void DatosGenerales(DescParcela& d) const;
    void CopiaDatosGenerales(DescParcela& d) const;
    void GuardaDatosGenerales(const DescParcela& d);
    // The reference as stored, 14 characters with its blanks.
    std::string RefCatastral() const;
    bool OpcionParcela() const;
    void OpcionParcela(bool valor);
    double FechaExpediente() const;
    bool HaySuperficiesGlobales() const;
    bool SuperficiesDesfasadas() const;
    void SpfParcelaAGRef(double valor);
    std::string Foto1() const { return Foto(0); }
    std::string Foto2() const { return Foto(1); }
    std::string Foto3() const { return Foto(2); }
    void Foto1(const std::string& nombre) { Foto(0, nombre); }
    void Foto2(const std::string& nombre) { Foto(1, nombre); }
    void Foto3(const std::string& nombre) { Foto(2, nombre); }
    void MarcaSuperficiesDesfasadas();

    // ---- Floors ----
    // The current floor (chosen by BuscaPlanta or made by GuardaPlanta).
    DescPlanta LeePlanta() const;
    // Updates the floor of the descriptor's code, or creates it at the end
    // of the slots (its drawing's file name comes back in d.ArchivoSLV).
    void GuardaPlanta(DescPlanta& d);
    std::int32_t NumPlantas() const;
    // Makes the floor of that code (letter case counts) the current one.
    bool BuscaPlanta(const std::string& codigo);
    // The floors' codes in slot order from index 0; the number placed (the
    // list holds more, empty, entries).
    std::int32_t ListaPlantas(std::vector<std::string>& codigos) const;
    // Blanks the current floor's code; its slot stays where it is.
    bool QuitarPlantaActual();
    std::string TextoPlantaActual() const;
    // The current floor's slot (-1: none) and its record (nullptr when it is
    // no valid floor), for those who draw it.
    std::int32_t IndicePlantaActual() const { return plantaActual_; }
    const DatPLT* RegistroPlantaActual() const { return PlantaActualValida(); }

    // ---- Floor graphic files ----
    // Steps that report instead of raising: "" on success, else the report
    // lines (CR LF between them, the innermost cause first). A raised error
    // becomes its report line ("ERR: GRAF-n: ..." or "ERR: n: ...") followed
    // by the step's name.
    //
    // Registers the floor and makes its graphic file in the parcel's folder
    // (ArchivoSLVNuevo); on success `documento` holds the new document, open,
    // locked and not saved. The floor stays registered whatever fails after.
    std::string CrearPlanta(const std::string& codigo, const std::string& nombre, std::int16_t simboliza,
                            std::unique_ptr<clDat>& documento);
    // Makes the graphic file of a floor at `ruta` (an older file of that name
    // goes first; a read-only one is refused): the drawing set-up of the
    // floor code and the parcel's normas, the codes of the seed code list
    // beside the program; its image folder is `carpetaImagenes`.
    std::string ArchivoSLVNuevo(const std::string& ruta, const std::string& codigo,
                                std::unique_ptr<clDat>& documento, const std::string& carpetaImagenes = "");
    // Adds to the open document every code of the seed file that it lacks
    // (by trimmed name); "" when at least one was added.
    std::string CargaCodigosSemilla(const std::string& semilla, clDat& documento);
    // The one opener of a floor's graphic file for every floor step: the
    // file named inside the parcel's folder (a name leading out of it is
    // refused), a graphic file of the family with the floor files'
    // identification values, writable for a step that writes; opened
    // read-only or writable (then locked) with the display mode 0 and every
    // code filter on. The caller releases it after the step.
    std::string AbreArchivoPlanta(const std::string& archivoSLV, bool escritura,
                                  std::unique_ptr<clDat>& documento) const;

    // ---- Floor drawing passes ----
    // Each takes a floor slot (0 to the last), opens its drawing for writing
    // through AbreArchivoPlanta, runs its pass, saves the drawing when it
    // changed and returns its report lines (CR LF after each); a raised
    // error becomes one "ERR: " line and the drawing is not saved.
    //
    // The surfaces of every centroid level ("** Planta ---- code" and the
    // floor's short surface report); mitad turns on the half rule of 50 %
    // locals (urbana floors other than GN and SU).
    std::string CalculaSpfPlanta(std::int32_t i, bool mitad, bool sinDecimales, std::int16_t decimales,
                                 bool sustituir);
    // The line topology: topology, union of coincident lines, topology, then
    // the parcel lines; "" when all went well.
    std::string TopologiaPlanta(std::int32_t i);
    // The similarity that takes the two origin points onto the two
    // destination points, applied to every element of the floor.
    std::string TransformaPlanta(std::int32_t i, double XO1, double YO1, double XO2, double YO2, double XD1,
                                 double YD1, double XD2, double YD2);
    // The whole parcel recalculated from its floor drawings: for every floor
    // with a valid code, in slot order, the transformation (when asked), the
    // topology (when asked) and the surfaces (the half rule never on GN);
    // then CR LF and, with globales, the centroid load (its log kept only
    // when it holds "ERR") and the global surfaces. A raised error becomes
    // one "ERR: " line and the next step runs. "ERR: No hay plantas" without
    // floors; raises only when the parcel is not open. The parcel file is
    // not written here.
    std::string RecalcularParcela(bool CargarMitad, bool SinDecimales, std::int16_t Decimales, bool SustituirPrevios,
                                  bool Globales, bool Topologia, bool Transformar, double XO1, double YO1,
                                  double XO2, double YO2, double XD1, double YD1, double XD2, double YD2);
    // The parcel's streets (codes 1 to 99998, each once) appended to `lista`
    // after its index `cuenta` (-1: empty) as linear entities of axis "377".
    void EntidadesVias(std::int32_t& cuenta, std::vector<RegElin>& lista) const;

    // ---- The General floor as geometry ----
    // The polygons of the General floor's parcel centroids (level 35) as
    // rings; the report lines ("" never: at least the counts). Every output
    // is reset first; a check or an error leaves no point.
    std::string CargaPlantaGN(ContornoGN& salida);
    // The same for the subparcel centroids (level 25), pools apart.
    std::string CargaSubparcelasGN(ContornoGN& salida);
    // The sketch centroids of the General floor of slot `planta` into the
    // list below, with the largest storey counts of the bodies' references.
    std::string CargaCentroidesGN(std::int32_t planta, std::int16_t& plantasSobre, std::int16_t& plantasBajo);
    const ListaCentroidesGN& CentroidesGN() const { return centroidesGN_; }
    // One floor per storey of the General floor's bodies ("00" to "99",
    // "-1" to "-9"), after the user's confirmation through avisos(): the
    // parcel contours, and a numbered or named unit with its outline for
    // every body that reaches the storey. "Cancelar" when declined.
    std::string CrearPlantasSignificativas();
    // The partition lines ("LP" as "LI") and the units with a computed
    // surface ("P", "TZA" with their outlines, "V") of every significant
    // floor, or of one, added to `documento`, which is neither marked nor
    // saved here.
    std::string CopiarPlantasSignificativas(clDat& documento);
    std::string CopiarPlantaSignificativa(std::int32_t planta, clDat& documento);
    // Every unit centroid "CI" of `documento` replaced by one labelled with
    // the storeys of the significant floors' units that cover it.
    std::string ReferenciasPlantasSignificativas(clDat& documento);
    // The reference of the counts: "-I+II+TZA", "III", "P", "?".
    static std::string RotuloReferencia(const ReferenciaCI& r);
    void LiberaCentroidesGN() { centroidesGN_.Libera(); }

    // ---- The General floor into the cadastral map ----
    // The map code of a sketch code for this parcel's normas ("" when the
    // element is not copied).
    std::string CodigoParcelario(const std::string& codigo, std::int16_t tipoParcelario, std::int16_t estiloDestino,
                                 bool rotuloCorto) const;
    // Every GN floor's elements added to `destino` with their map codes; the
    // report lines. The target is neither saved nor marked beyond its adds.
    std::string CopiarPlantaGN(clDat& destino, std::int16_t tipoParcelario, std::int16_t estiloDestino,
                               bool destinoMUC);
    std::string CopiaElementosPlantaGN(std::int32_t i, std::int16_t tipoParcelario, std::int16_t estiloDestino,
                                       clDat& destino, bool destinoMUC);
    // The polygon points of the first GN floor's valid parcel centroids
    // ("CP" with a calculated surface), n of them (0 with a report line when
    // fewer than 3).
    std::string ContornoPlantaGN(std::int32_t& n, std::vector<PuntoXY>& puntos);
    std::string LeeContornoPlanta(std::int32_t i, std::int32_t& n, std::vector<PuntoXY>& puntos);
    // The last map code the copy looked up.
    const std::string& CodigoDestino() const { return codigoDestino_; }

    // ---- Case file data ----
    // Year (0 to 9999), collaborating entity (0 to 999) and reference (13
    // characters, trimmed): a value is stored, and the parcel marked
    // modified, only when it changes and lies in its range.
    std::int16_t AnioExpediente() const;
    void AnioExpediente(std::int16_t anio);
    std::int16_t EntidadColaboradora() const;
    void EntidadColaboradora(std::int16_t entidad);
    std::string ReferenciaExpediente() const;
    void ReferenciaExpediente(const std::string& referencia);

    // ---- Surfaces ----
    // Loads the sketch centroids of every floor's graphic file (only files
    // with a stored surface calculation give centroids), sorts each floor's
    // run, sets the floors' and the parcel's extents and grows the CU-1
    // sheet's scale when the parcel no longer fits; the parcel becomes
    // modified. Returns the log (CR LF line ends, "ERR: " and "ATN: " lines).
    std::string CargaCentroides();
    // The floors' surfaces and tables and the parcel's global surfaces from
    // the centroids as the last load left them; returns the log.
    std::string CalculaSuperficiesGlobales();
    // The centroids as the last load left them: indices 0 to
    // UltimoCentroide() of the list (-1: none loaded).
    const std::vector<DatCENT>& CentroidesCargados() const { return centroides_; }

    // ---- Texts of the parcel ----
    // Reference, situation, global surfaces, floors, photographs and file.
    std::string ResumenParcela() const;
    // The global surfaces with their sources and dates and one surface
    // relation per floor.
    std::string InformeSuperficies() const;
    // "CL MAYOR 15B" (urbana only; the name alone for a street known by name
    // only; "" for none).
    std::string Situacion() const;
    // The street with its code (or "--") and the global surfaces, one line.
    std::string TextoSituacion() const;
    // Whether GN is the only floor and nothing is built.
    bool SoloPlantaGN() const;
    // The current floor's report: header, floor line, surface and one line
    // per sheet centroid; and its short form (floor and surface lines).
    std::string InformePlanta() const;
    std::string InformePlantaCorto() const;
    // The parcel's line of the folder listing (mark, photographs, street,
    // case file, floors), and the same without street and case file.
    std::string LineaListado() const;
    std::string LineaListadoCorta() const;
    // The centroids of a floor slot as the CU-1 sheet prints them (identical
    // covered locals joined, locals counted at 50 % added to the nearest
    // matching local, uncovered ones left out) in lista[0 .. count - 1]; the
    // count, 0 for anything that fails. The parcel's list is not changed.
    std::int32_t CentroidesPlantaCroquis(std::int32_t slot, std::vector<DatCENT>& lista) const;
    // A new 14-character reference (upper case) and the floors' file names
    // made after it; no file is touched.
    void CambiaReferencia(const std::string& referencia);

    // ---- The records as kept, read-only (for the exchange writers) ----
    // The general record; the floor slots 0 .. UltimaPlanta(); the centroids
    // the last load left, 0 .. UltimoCentroide(). Each refuses an object
    // not initialised, a slot or an index out of range.
    const DatGenPAR& RegistroGeneral() const;
    std::int32_t UltimaPlanta() const { return ultimaPlanta_; }
    const DatPLT& RegistroPlanta(std::int32_t slot) const { return SlotPlanta(slot); }
    std::int32_t UltimoCentroide() const { return ultimoCentroide_; }
    const DatCENT& CentroideCargado(std::int32_t i) const;

    // ---- Floor drawings handed out ----
    // Walks a floor's drawing (read-only, with a stored surface calculation)
    // and hands every element the writer gives a layer to it, the floor's
    // ordinal naming the layers of floors other than GN, lineas whether the
    // LC and LT lines go too; the floor's log ("ERR: Código …" for an element
    // the writer refuses; a raised error ends the floor with its line).
    std::string ExportaPlantaDXF(std::int32_t slot, std::int16_t ordinal, bool lineas, EscritorPlantaDXF& escritor);
    // A floor text as one DXF TEXT entity on the layer, made whole in memory
    // in the drawing's code page (control characters as blanks), its height
    // the element's by the factor (the drawing's reference scale); "" for an
    // empty label.
    static std::string EscribeTextoDXF(const cldGElto& elemento, const std::string& capa, double factor);
    // Runs the CU-1 sheet drawing with its arguments unchanged and returns
    // its text; a raised error gives its log line with the parcel and the
    // current floor.
    std::string DibujarHojaCroquis(DibujoHojaCroquis& dibujo, bool usarFecha, double fecha, const std::string& rutaFoto,
                                   const DatMUN& mun, clDat& planta, clPlot& plot, const Imagen* logotipo);
    // Prints the CU-1 sheets of the current floor: its drawing opened
    // read-only, one sheet per photograph that the municipality's photograph
    // option asks for (photographs named inside carpetaFotos only), each
    // drawn by `dibujo` (the sheet of HojaCroquis.h when none is given).
    // Returns the message text ("ERR: " lines, then a line naming each file
    // the sheets were written to, CR LF after each; "" when all printed on
    // paper without remarks); raises only when the parcel is not open.
    std::string ImprimirCroquis(bool usarFecha, double fecha, const std::string& carpetaFotos, const DatMUN& mun,
                                clPlot& plot, const Imagen* logotipo, DibujoHojaCroquis* dibujo = nullptr);

private:
    // The floor slots 0 to MaxPlanta in memory.
    std::vector<DatPLT> plantas_;
    DatGenPAR general_;
    std::int32_t ultimaPlanta_ = -1;
    std::int32_t limitePlantas_ = 0;
    std::int32_t plantaActual_ = -1;
    // The centroids loaded from the floor drawings and their height ids.
    std::vector<DatCENT> centroides_;
    std::int32_t ultimoCentroide_ = -1;
    std::int32_t limiteCentroides_ = 0;
    std::vector<std::int16_t> alturasCentroides_;
    std::int32_t ultimaAltura_ = -1;
    std::int32_t limiteAlturas_ = 0;
    ListaCentroidesGN centroidesGN_;
    std::string codigoDestino_;

private:
    // Reading access of the tests.
    friend struct AccesoParcela;

    void CompruebaInicio() const;
    std::string CargaCentroidesPlanta(std::int32_t slot);
    // The elements that the header of a floor's file announces, no more than
    // the element records its size can hold; 0 when the header cannot be read.
    std::size_t ElementosPlanta(const DatPLT& p) const;
    // The log line of a floor file without a surface calculation or with an
    // outdated one; "" otherwise.
    static std::string LineaCalculoPlanta(const clDat& doc);
    void OrdenaCentroidesPlanta(const DatPLT& p);
    void AjustaHojaCroquis();
    void AmpliaCentroides();
    void AmpliaAlturas();
    std::string SuperficiesPlanta(std::int32_t slot);
    std::string AñadeUso(std::int32_t slot, std::int16_t id, double superficie);
    std::string RelacionSuperficiesPlanta(std::int32_t slot) const;
    // "Spf. Parcela: … m2" and the rest after the separator, "" without a
    // global calculation.
    std::string LineaSuperficiesGlobales(const char* separador) const;
    std::int32_t NumFotos() const;
    // The current floor's line and surface line ("Planta: ?" for none); the
    // long report's form when completo.
    std::string LineaPlantaActual(bool completo) const;
    std::string LineaListadoParcela(bool completa) const;
    std::string Foto(int i) const;
    void Foto(int i, const std::string& nombre);
    // Fills the general record with the values of a new file.
    void GeneralNuevo(const DescParcela& d);
    // Empties the floor slots: no floor, three spare slots.
    void IniciaPlantas();
    // Takes one more slot, growing the slots when needed.
    void NuevaPlanta();
    // Empties the centroid and height-id lists; no floor's centroids loaded.
    void IniciaCentroides();
    void IniciaAlturas();
    // Puts the floors read from the file in their order.
    void OrdenaPlantas();
    // The current floor when it is a valid floor, else nullptr.
    const DatPLT* PlantaActualValida() const;
    // Writes the records and keeps whatever followed the last slot in the
    // old file; false when the file could not be written.
    bool EscribeArchivo();
    void TerminaInicioFallido(std::int32_t numero, bool creado);
    // The message of a file opened read-only because another holds it or
    // this user may not save it.
    void AvisaSoloLectura() const;
    // The shared walk of CargaPlantaGN and CargaSubparcelasGN.
    std::string CargaContornoGN(ContornoGN& salida, bool subparcelas);
    // The GN floor's drawing opened read-only; "" or the report line.
    std::string AbrePlantaGN(const DatPLT& p, std::unique_ptr<clDat>& dat) const;
    // A significant floor's drawing opened read-only; "" or the report line.
    std::string AbrePlantaSignificativa(const DatPLT& p, std::unique_ptr<clDat>& dat) const;
    // Adds the floor's symbolised storeys to every entry that one of its
    // units covers.
    std::string SumaPlantaSignificativa(std::int32_t planta, std::vector<ReferenciaCI>& lista);
    // The floor of slot i, or the class's "Planta no válida" error.
    const DatPLT& SlotPlanta(std::int32_t i) const;

    std::string firma_;
    clMath* geometria_ = nullptr;
    // The file's in-use lock: taken before a writable opening reads the
    // file, kept through every save.
    BloqueoUso bloqueo_;
    // What the writable opening had to do with a save cut short ("" nothing).
    std::string avisoRecuperacion_;
    bool soloConsulta_ = true;
    std::string archivoParcela_;
    std::string carpetaParcela_;
    bool inicializado_ = false;
    bool guardando_ = false;
    double spfParcelaAGRef_ = -1;
    bool modificado_ = false;
};
