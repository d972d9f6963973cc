#pragma once
// The graphic document: one open graphic file (".slv") held in memory with
// its header, its tables, the current positions, the state flags and the
// file lock. Nobody outside the class touches its tables: every caller goes
// through its members. Every member except the few named below refuses to
// work before a file is open (error base + 51500 "No Inicializado (clDat)").
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/base/BloqueoUso.h"
#include "core/base/ErrorSistema.h"
#include "core/documento/RegistrosGraf.h"
#include "core/geometria/clMath.h"

class clMath;
class cldGElto;
class clGraf;
class clPlot;
class clTrazar;
class Imagen;
struct PuntoXY;
struct TablasSLV;

// Listener of the document's sketch event SpMitadCroquis: raised with a
// sketch centroid's label before its surface is written for another level;
// setting Mitad to true halves that surface.
class OyenteCroquis {
public:
    virtual ~OyenteCroquis() = default;
    virtual void SpMitadCroquis(const std::string& Texto, bool& Mitad) = 0;
};

// Section types of the graphic file, in the order the writer stores them.
enum : std::int32_t {
    SeccionCodigos = 10,
    SeccionCodigosUsados = 15,
    SeccionElementos = 11,
    SeccionPuntos2D = 12,
    SeccionPuntos3D = 13,
    SeccionNumeros = 17,
    SeccionRotulos = 14,
    SeccionNombres = 18,
    SeccionAtributos = 16,
    SeccionSuperCodigos = 20,
    SeccionNivelesSuperficie = 51,
    SeccionListaSuperficies = 52,
    SeccionErroresSuperficie = 53,
};

// One table of the document: an array with indices 0 to Capacidad + 1, the
// last used index (-1 when empty) and the capacity counter. Entries after
// Ultimo are spare room. Taking one more slot grows the array when Ultimo
// reaches Capacidad: by a fixed step, or (Doblando) by the current capacity
// counter up to a limit, so small tables double and large ones grow by a
// bounded amount.
template <class T>
struct TablaDoc {
    TablaDoc(std::int32_t capacidadInicial, std::int32_t ultimoInicial, std::int32_t paso, bool doblando)
        : CapacidadInicial(capacidadInicial), UltimoInicial(ultimoInicial), Paso(paso), Doblando(doblando) {
        Datos.resize(2);
    }

    std::vector<T> Datos;
    std::int32_t Ultimo = -1;
    std::int32_t Capacidad = 0;

    // Emptying and growth rules of this table.
    const std::int32_t CapacidadInicial;
    const std::int32_t UltimoInicial;
    const std::int32_t Paso;
    const bool Doblando;

    // Empties the table to its initial room (entries are reset to T{}).
    void Vacia();
    // Minimal array of two entries (or the reserved entries) used by IniciaDatos.
    void Minima();
    // Takes one more slot and returns its index (the new Ultimo).
    // Throws the overflow error (ErrorSistema 6 "Desbordamiento"), changing
    // nothing, when a counter would leave the 32-bit range.
    std::int32_t TomaEntrada();
    // Index is a valid entry of the array.
    bool Valido(std::int64_t i) const { return i >= 0 && i < static_cast<std::int64_t>(Datos.size()); }
    // Index lies between 0 and Ultimo.
    bool EnUso(std::int64_t i) const { return i >= 0 && i <= Ultimo && Valido(i); }
};

// Name-list entry of the name-list searches (filled by those searches): a
// named point, drawn as a marker while the name list is in use.
struct RegNombreLista {
    std::string Nombre;       // 14 characters
    std::int16_t Valor = 0;   // not read by the drawing
    std::int16_t Estado = 0;  // 12 draws the emphasised marker
    std::int32_t Color = 0;   // marker colour
    double X = 0;
    double Y = 0;
};

// The document descriptor: what a caller gives to open or create a document
// and what the document reports of a file's header. Its field names are the
// ones the windows use; the header field each one mirrors is named beside it
// (the copy between the two is in one place, clDat::CopiaCabecera and the
// creation in clDat::Inicio). Slot arrays hold the image slot (header slot 1)
// at index 0 and the tablet slot (header slot 2) at index 1; adjustment points
// are indexed [point 0..6][slot].
struct DatINI {
    std::int16_t Version = 0;
    std::int16_t SubVersion = 0;
    std::int32_t Banderas = 0;  // Indicadores
    std::int32_t NumCodigos = 0;
    std::int32_t NumCodigosUsados = 0;
    std::int32_t NumElementos = 0;
    std::int32_t UltimoPunto2D = 0;  // last used index of the 2D point table
    std::int32_t UltimoPunto3D = 0;  // last used index of the 3D point table
    std::int32_t UltimoId = 0;
    std::int32_t ValorInternoCreacion = 0;
    std::int32_t ValorInternoArchivo = 0;  // header ValorInterno
    double XMin = 0, YMin = 0, ZMin = 0, XMax = 0, YMax = 0, ZMax = 0;
    double FechaCreacion = 0;
    double FechaModificacion = 0;
    double FechaSuperficies = 0;
    std::int32_t Reservado = 0;
    std::string TextoReservado;
    std::string Firma;            // caption text; the header's Firma when filled from a file
    std::string CarpetaImagenes;  // image folder
    std::int16_t SoloConsulta = 0;  // Boolean (-1 / 0)
    std::int16_t ClaseGrafico = 0;
    std::int16_t DatoCreacion6 = 0;
    std::int16_t DatoCreacion8 = 0;
    std::int16_t ModoAjuste = 0;     // TipoGeorreferencia
    std::int16_t GeoAutomatica = 0;  // ParametroGeorreferencia
    std::int32_t ValorInterno = 0;
    std::int32_t ColorFondo = 0;
    double DatoCreacionDoble = 0;    // minimum side of the drawing limits for the graphic window
    std::int16_t NumPuntosImagen = 0;  // NumPuntosAjuste, slot 1
    std::int16_t NumPuntosMesa = 0;    // NumPuntosAjuste, slot 2
    std::array<std::array<double, 2>, 7> PuntosX{};  // PuntoAjusteX
    std::array<std::array<double, 2>, 7> PuntosY{};  // PuntoAjusteY
    double EscalaRefArchivo = 0;    // EscalaRef in force
    double EscalaAjusteImagen = 0;  // EscalaRef slot 1
    double EscalaAjusteMesa = 0;    // EscalaRef slot 2
    std::string ArchivoGrafico;      // file name
    std::string ArchivoImagenFondo;  // ImagenFondo
    std::string BaseDatosCatastral;
    std::string RutaCreacion;
    std::string CarpetaFotos;
    std::string ImagenIDRef;         // ImagenReferencia
    std::int32_t ModoVisIDRef = 0;   // ImagenRefActiva
    double DespIDRefX = 0;           // number entry 0 (flag 0x0020)
    double DespIDRefY = 0;           // number entry 1
    double FactorEscala = 0;
    double SepProximidad = 0;        // PasoProximidad
    double SepVisualizacion = 0;     // PasoCuadricula
    std::int16_t CuadriculaVisible = 0;     // flag 0x0200
    std::int16_t CuadriculaProximidad = 0;  // flag 0x0400
    std::int16_t SinOpcion0100 = 0;         // True when flag 0x0100 is clear
    std::int16_t HayBaseDatos = 0;          // flag 0x0800
    std::int16_t Opcion1000 = 0;            // flag 0x1000
    std::int16_t Opcion2000 = 0;            // flag 0x2000
    std::int16_t HayCarpetaFotos = 0;       // flag 0x8000
    std::int16_t Opcion4000 = 0;            // flag 0x4000
    std::int16_t EstiloDatos = 0;    // EstiloInicial
    std::int32_t NumeroAGRef = 0;    // NumArchivoRef
    std::string ArchivoAGRef;        // ArchivoGrafRef
    std::string IdCarpetaCroquis;
    std::int16_t TipoCarpetaCroquis = 0;
    std::int16_t MunicipioCroquis = 0;
    std::int16_t DelegacionCroquis = 0;
    std::string NombreMunicipio;     // label-text entry 0
    std::string NombreDelegacion;    // label-text entry 1
    float AnchoImagenAjuste = 0;     // ParametroGeo1
    float AltoImagenAjuste = 0;      // ParametroGeo2
    std::array<std::array<float, 4>, 2> CoefAjuste{};  // DatosAjuste1..4 [slot][k]
    std::array<float, 2> OrigenAjusteX{};  // DatosAjuste5
    std::array<float, 2> OrigenAjusteY{};  // DatosAjuste6
    std::array<std::array<float, 2>, 7> PuntosInstX{};  // PuntoAjusteA
    std::array<std::array<float, 2>, 7> PuntosInstY{};  // PuntoAjusteB
    std::array<double, 2> TraslacionX{};  // ValorAjuste1
    std::array<double, 2> TraslacionY{};  // ValorAjuste2
    std::array<double, 3> AnguloGiro{};
    std::array<double, 3> LimiteXMin{};  // LimitesTrazado, first quantity
    std::array<double, 3> LimiteYMin{};
    std::array<double, 3> LimiteXMax{};
    std::array<double, 3> LimiteYMax{};
};

class clDat {
public:
    clDat();
    ~clDat();
    clDat(const clDat&) = delete;
    clDat& operator=(const clDat&) = delete;

    // ---- Ciclo de vida y archivo (sirven antes de abrir un archivo) ---------
    // Opens (creating it when missing) the file the descriptor names.
    void Inicio(DatINI& d, clMath* geometria, const std::string& textoVersion);
    // Saves when modified and writable; relocks as asked.
    void GuardaSiModificado(bool rebloquear, bool forzarBloqueo);
    // The file's in-use lock (see BloqueoUso): taken on the document's
    // file, and let go. A file whose medium keeps no locks stays unlocked;
    // one that another holds stays theirs, and a writable document then
    // goes read-only with the in-use message.
    void BloqueaArchivo();
    void DesbloqueaArchivo();
    // Reads a file's header without loading the document. Status: 0 missing,
    // -1 not a graphic file, 1 read-only graphic file (this user may not
    // save it where it is, or another holds its in-use lock), 2 writable
    // graphic file, -2 another document is open here, -3 this document's own
    // file.
    void LeeCabeceraArchivo(const std::string& ruta, const std::string& titulo, DatINI& d, std::int16_t& estado);
    // The program's caption: its first 8 characters must match a file's
    // signature; it is also the signature of new files.
    void FijaTextoTitulo(const std::string& titulo) { textoTitulo_ = titulo; }
    const std::string& TextoTitulo() const { return textoTitulo_; }

    // ---- Estado y ajustes ---------------------------------------------------
    bool Inicializado() const { return inicializado_; }
    bool Modificado() const;
    void MarcaModificado();
    bool HaySeleccion() const;
    bool HayMarcas() const;
    bool Guardando() const;
    bool SoloConsulta() const;
    bool HayTransformacion() const;
    bool EdicionCodigos() const;
    bool DeshacerActivo() const;
    std::int32_t ValorInterno() const;
    void FijaSoloConsulta(bool v) { soloConsulta_ = v; }
    void FijaOcultaUrbana(bool v) { ocultaUrbana_ = v; }
    void FijaOcultaRustica(bool v) { ocultaRustica_ = v; }
    void FijaSinCatastro(bool v) { sinCatastro_ = v; }
    void FijaTrazoFino(bool v) { trazoFino_ = v; }
    std::string NombreArchivo() const;
    void FijaNombreArchivo(const std::string& nombre);
    void FijaDeshacer(bool v);
    void FijaEdicionCodigos(bool v);
    std::int16_t ModoVisualizacion() const;
    void FijaModoVisualizacion(std::int16_t modo);
    bool HayImagenReferencia() const;
    bool HayCarpetaCroquis() const;
    bool HaySuperficies() const;
    bool SuperficiesDesfasadas() const;
    std::int16_t EstiloInicial() const;
    std::int16_t BloqueoGeorreferencia() const;
    double EscalaRef() const;
    void FijaEscalaRef(double escala);
    double AnguloGiro() const;
    void FijaAnguloGiro(double angulo);
    std::string BaseDatosCatastral() const;
    void FijaBaseDatosCatastral(const std::string& ruta);
    std::string CarpetaFotos() const;
    void FijaCarpetaFotos(const std::string& carpeta);
    std::string ListaImagenesIDRef() const;
    void FijaListaImagenesIDRef(const std::string& lista);
    std::int32_t ColorFondo() const;
    void FijaColorFondo(std::int32_t color);
    double FactorEscala();
    void FijaFactorEscala(double& factor);
    std::string ImagenFondo() const;
    // Path of an image named in the document (an element's picture, the
    // background or the reference image) inside the image folder: "" when the
    // name is blank, absolute, holds "..", or leads out of the folder through a
    // link. Every draw, plot and load of such an image goes through it.
    std::string RutaImagen(const std::string& nombre) const;
    std::int32_t NumeroElementos();
    double XMin() const;
    double YMin() const;
    double XMax() const;
    double YMax() const;
    std::int32_t PrimerSeleccionado() const;
    std::int32_t NumeroSeleccionados() const;
    std::shared_ptr<void> ObjetoAsociado() const;
    void FijaObjetoAsociado(std::shared_ptr<void> objeto);
    void FijaNivelDetalle(std::int16_t nivel);
    void FijaTextoAuxiliar1(const std::string& texto);
    void FijaTextoAuxiliar2(const std::string& texto);
    void FijaOpcionTrazado(bool v);
    bool UsaListaNombres();
    void FijaUsaListaNombres(bool v);
    // Suffix of the window title.
    std::string Titulo() const;
    // Information text of the document.
    std::string Info();

    // ---- Datos de la cabecera -----------------------------------------------
    void DatosCabecera(DatINI& d) const;
    void FijaGeorreferencia(std::int32_t ranura, const DatINI& d);
    void FijaParametrosGeo(std::int32_t ranura, const DatINI& d);
    void DatosGeorreferencia(DatINI& d) const;
    void FijaLimitesTrazado(const DatINI& d);
    void FijaBloqueParametros(const BloqueParametrosGraf& b);
    void BloqueParametros(BloqueParametrosGraf& b) const;
    void FijaImagenReferencia(std::int32_t activa, const std::string& ruta, double x, double y);
    void FijaArchivoGrafRef(std::int32_t numero, const std::string& ruta);
    void FijaCuadricula(bool proximidad, bool visible, double pasoProximidad, double pasoCuadricula);

    // ---- Código actual (estas funciones no lo mueven) -----------------------
    // Error base + 51505 "Código no válido-" and a letter when the current
    // code is not valid, except where noted.
    RegCodigo DatosCodigo() const;
    // Replaces the current code's record: same name (letter case may change),
    // a valid type, and the type its elements were stored with.
    void FijaDatosCodigo(const RegCodigo& registro);
    std::int16_t BanderasCodigo() const;
    void FijaBanderasCodigo(std::int16_t banderas);
    // Recounts and returns the number of valid codes (never fails).
    std::int32_t NumeroCodigos();
    // 0 when the slot's type is not valid.
    std::int16_t TipoCodigo() const;
    // 32767 when the style is not a centroid kind or the type is not valid.
    std::int16_t EstiloCodigo() const;
    bool EsEntidadLineal() const;
    std::int16_t NivelCodigo() const;
    // "" when there is no valid current code.
    std::string NombreCodigo() const;
    std::string NombreCodigo2() const;
    std::int32_t IndiceCodigoActual() const;
    std::int16_t ValorCodigo() const;

    // ---- Códigos, elemento de trabajo y transformación de visualización -----
    // Code walk over the visible valid codes (the current code moves).
    bool PrimerCodigo();
    bool SiguienteCodigo();
    // Look-ups by name, trimmed and without regard to letter case.
    // BuscaCodigoNombre never moves the current code; BuscaCodigo moves it to
    // the code found.
    bool BuscaCodigoNombre(const std::string& nombre);
    bool BuscaCodigo(const std::string& nombre);
    // Type of the used-code entry of that name (0 when none), with its index
    // (-1) and, for type 303, the centroid kind of its code (else 32767).
    std::int16_t IndiceCodigo(const std::string& nombre, std::int32_t& indice, std::int16_t& estilo);
    // Appends a code and makes it current; the number of valid codes.
    std::int32_t AñadeCodigo(RegCodigo registro);
    // Deletes the current code (asking first when preguntar); the number of
    // valid codes left, or -1 when the user declined.
    std::int32_t BorraCodigo(bool preguntar);
    // The current code is hidden by the document's filters.
    bool CodigoActualOculto();
    // Used-code entries that point to a code.
    std::int32_t NumeroCodigosUsados();
    // The code walk must skip this code (cadastral centroid kinds hidden by
    // the urban, rural and non-cadastral switches).
    bool CodigoOculto(std::int32_t indice) const;

    // The work element filled from the current element. The same object is
    // returned by every call: a caller that keeps an element copies it.
    cldGElto& LeeElto();
    // Identifier of the current element.
    std::int32_t IdElto() const;
    // Type of the current element and, for centroids (303, 102), its
    // centroid kind (else -1), read from its code without loading the
    // element; 0 when the element has no valid code.
    std::int16_t TipoElto(std::int16_t& centroide) const;

    // Display transformation: the similarity that takes (x1, y1), (x2, y2)
    // onto (X1, Y1), (X2, Y2); false, changing nothing, when the first two
    // points coincide.
    bool FijaTransformacion(double x1, double y1, double x2, double y2, double X1, double Y1, double X2, double Y2);
    void QuitaTransformacion();
    void TransformaPunto(double& x, double& y) const;
    // The smallest axis-parallel window holding the four transformed corners.
    void TransformaVentana(double& x1, double& y1, double& x2, double& y2) const;

    // ---- Recorridos, altas, bajas y deshacer --------------------------------
    // Walks over the visible elements with the shared cursor (the current
    // element). A walk or jump that finds nothing leaves the cursor as it was.
    bool PrimerElto();
    bool SiguienteElto();
    // Key >= 0: the element with that Id (visibility not tested); key -k: the
    // k-th marked element in table order.
    bool IrAElto(std::int32_t clave);
    bool IrAPrimerSeleccionado();
    // Selection of the current element, and of every visible element inverted.
    void SeleccionaElto();
    void DeseleccionaElto();
    void InvierteSeleccionVisible();
    // Walk over the selected visible elements.
    bool PrimerMarcado();
    bool SiguienteMarcado();
    // Visibility in the display mode: of a code (by index), of an element's
    // coincident codes (bloqueo: of a blocked one instead), of an element object.
    bool CodigoVisibleIndice(std::int32_t indice) const;
    bool PruebaCoincidentes(std::int32_t elemento, bool bloqueo) const;
    bool CodigoVisibleElto(cldGElto& elto);
    // Index of the element record with that Id, dead or alive; -2147483647 when none.
    std::int32_t IndiceEltoId(std::int32_t id) const;

    // Shows an element to the user: a short flash in the complement of its
    // code's colour (when destello), then drawn again in its own colour.
    void DestacaElto(cldGElto& elto, clGraf& pluma, bool destello);

    // Adds a new element built by the caller; returns its new Id.
    std::int32_t AñadeElto(cldGElto& elto);
    // The checks AñadeElto makes before it stores anything (codes, type,
    // points, centroid kind, texts), with the same errors, so that a caller
    // can refuse an element before it changes the document. It moves the
    // current code as AñadeElto does (to the element's code once that code
    // and type are found good); returns the index of that code.
    std::int32_t CompruebaElto(cldGElto& elto);
    // Deletes the current element (its record stays, dead); returns its Id.
    std::int32_t BorraElto();

    // Undo list: emptied and switched on after a save; one step per user command.
    void IniciaDeshacer();
    void PuntoDeshacer();
    bool Deshacer(double& x, double& y);
    bool Rehacer(double& x, double& y);

    // ---- Dibujo y trazado del documento -------------------------------------
    // One entry of the reference list: the leading fields, copied unchanged,
    // and the two 7-character halves of a 14-character reference.
    struct RegReferencia {
        std::int16_t Valor = 0;
        std::int16_t Estado = 0;
        std::int32_t Color = 0;
        double X = 0;
        double Y = 0;
        std::string Mitad1;
        std::string Mitad2;
    };

    // Screen pen width in pixels for a code width: 1 up to 2, else Int(w / 3 + 1).
    static std::int16_t GrosorPantalla(std::int32_t grosor);
    // Draws one element with its code's symbology: color 0 the code's screen
    // colour, positive that colour, negative the complement of the code's colour.
    void DibujaElto(cldGElto& elto, clGraf& pluma, std::int32_t color);
    // Draws every element of the display mode: enclosures, name-list
    // markers, then the rest in table order. color 0: each code's colour.
    void DibujaGrafico(clGraf& pluma, std::int32_t color);
    // The current code is shown in the display mode.
    bool CodigoVisible() const;
    // The current code is plotted under a plot selection mode.
    bool CodigoEnSeleccion(std::int16_t modo) const;
    // Marks every vertex of the lines the drawing walker draws.
    void FijaDibujarVertices(bool v) { dibujarVertices_ = v; }
    bool DibujarVertices() const { return dibujarVertices_; }
    // Replaces the reference list by the first `cantidad` entries (halves
    // trimmed and in capitals); the caller's entries are left as they were.
    void FijaListaNombres(std::int32_t cantidad, const std::vector<RegReferencia>& registros);
    std::int32_t NumeroReferencias() const { return numReferencias_; }
    const std::vector<RegReferencia>& ListaReferencias() const { return listaReferencias_; }

    // Plots the document to scale on a started paper pen with the plot
    // settings; writes back XPie, YPie (and the turn fields it decides).
    void TrazaGrafico(clPlot& plot, BloqueParametrosGraf& parametros);
    // The image adjustment, image to terrain, and its inverse, in place;
    // false (nothing changed) when the document has no image adjustment.
    bool ImagenATerreno(double& x, double& y) const;
    bool TerrenoAImagen(double& x, double& y);
    // The background picture that plots paint under the drawing (null: none).
    void FijaImagenFondoTrazado(std::shared_ptr<const Imagen> imagen) { imagenFondo_ = std::move(imagen); }
    const std::shared_ptr<const Imagen>& ImagenFondoTrazado() const { return imagenFondo_; }

    // ---- Búsquedas, selecciones y marcas ------------------------------------
    // Geometric searches select what they find; text and list searches mark
    // it. Positions and tolerances are ground units, in the displayed frame
    // when the display transformation is on. None of them moves the current
    // code, and those that change the selection or the marks do nothing while
    // the codes are being edited.

    // Nearest shown element within the tolerance: it becomes current and
    // selected (added to the selection when one is on).
    bool BuscaEltoCercano(double x, double y, double tolerancia, bool soloLineas, bool saltaSeleccionados);
    bool BuscaEltoPunto(double x, double y, double tolerancia, bool soloLineas, bool saltaSeleccionados);
    // Nearest vertex or insertion point; on success x, y, z hold it.
    bool BuscaVerticeCercano(double& x, double& y, double& z, double tolerancia, bool filtroCodigo,
                             std::int32_t codigo);
    // Nearest point on a line (foot of the perpendicular, or the midpoint of a
    // segment when medios and it lies within the tolerance).
    bool BuscaPuntoEnLinea(double& x, double& y, double& z, double tolerancia, bool filtroCodigo,
                           std::int32_t codigo, bool medios);
    // The snap: a vertex first, else a point on a line.
    bool BuscaPuntoCercano(double& x, double& y, double& z, double tolerancia, bool soloEnLinea,
                           bool filtroCodigo, std::int32_t codigo);

    // Window selections: the selection becomes the shown elements wholly
    // inside the window (corners in any order, boundary included).
    std::int32_t SeleccionaVentana(double x1, double y1, double x2, double y2, std::int32_t sinEfecto = 0);
    std::int32_t SeleccionaVentanaNombres(double x1, double y1, double x2, double y2, std::int32_t n,
                                          const std::vector<std::string>& nombres);
    std::int32_t BuscaEltoSegmento(double x1, double y1, double x2, double y2, std::int32_t sinEfecto = 0);
    std::int32_t BuscaEltoVentana2(double x1, double y1, double x2, double y2, std::int32_t n,
                                   const std::vector<std::string>& nombres);
    // Nearest shown centroid: it becomes current, not selected.
    bool BuscaCentroideCercano(double x, double y, double tolerancia);
    bool BuscaEltoVentana(double x, double y, double tolerancia);
    // Adds the shown elements inside the polygon (its first n points; the
    // ring is closed here, the caller's points are only read).
    std::int32_t SeleccionaEnPoligono(std::int32_t n, std::span<const PuntoXY> poligono, bool sinEfecto = false);
    // Walk over the marked, shown elements.
    bool PrimerEltoLista();
    bool SiguienteEltoLista();

    // Marking by text (kinds 3 labels, 4 attributes, 5 both, 7 linear
    // entity or street) and by the list of references; the first marked
    // element becomes current. The text is trimmed and upper-cased in place.
    std::int32_t MarcaPorTexto(std::string& texto, std::int16_t tipoBusqueda);
    std::int32_t MarcaRefCatEnLista();
    std::int32_t BuscaTexto(const std::string& texto, std::int16_t tipoBusqueda);
    std::int32_t BuscaSiguienteTexto();
    // The upper-case text is the key of a reference of the list (or its last
    // eight characters, with ultimos8).
    bool EstaEnListaNombres(const std::string& texto, bool ultimos8) const;
    // The list of references that this search looks in is the one
    // FijaListaNombres fills (halves 1 and 2 are the key).
    void CargaListaRefCat(std::int32_t n, const std::vector<RegReferencia>& entradas) {
        FijaListaNombres(n, entradas);
    }
    // Named points shown by the drawing: the list replaced, and the state of
    // the entries of one name set (12, or 3 for any other value).
    void ListaNombres1(std::int32_t n, const std::vector<RegNombreLista>& entradas);
    void ListaNombres2(const std::string& nombre, std::int16_t estado);

    // Selection flags: temporary copy, saved edit selection, select all.
    void GuardaSeleccionTemporal();
    void AñadeSeleccionTemporal();
    void RecuperaSeleccionTemporal();
    void SeleccionaTodoVisible();
    void GuardaSeleccionEdicion();
    void RecuperaSeleccionEdicion();
    std::int32_t NumeroSeleccionEdicion();
    // Selects the elements the current undo step added; how many.
    std::int32_t SeleccionaNuevosDeshacer();

    // Check of codes and counts of the document, as a report text.
    std::string VerificaGrafico();
    std::string Verifica();

    // ---- Cálculo de superficies y datos de croquis --------------------------
    // The stored surface calculation (result records, polygon-line and
    // boundary list, incidence points, its date and header bits 0x40 and
    // 0x80), its reports and drawing, the transfer of its surfaces to the
    // sketch centroids, the sketch-folder association and the search by
    // cadastral reference. The record fields keep the file layout's names:
    // NumLineas/PrimeraLinea are the boundary arcs of a polygon,
    // NumLinderos/PrimerLindero its inner entries, SpGeom the gross area and
    // Superficie the net area.

    // Empties the calculation: tables, date "01/01/2099", bits 0x40 and 0x80,
    // and the surface link of every centroid.
    void IniciaSuperficies();
    // Stamps the calculation with the present date and time.
    void FechaSuperficies();
    // Appends one result record (see the .cpp for the state rules). Only the
    // first NArcos / NInternos entries of the arrays that exist are read.
    void GuardaNivelSuperficies(std::int16_t Estado, std::int16_t Nivel, std::int16_t NArcos, std::int16_t NInternos,
                                std::int32_t IdCentroide, double X, double Y, double SpBruta, double SpNeta,
                                double Perimetro, double XMin, double YMin, double XMax, double YMax,
                                const std::vector<std::int32_t>& Arcos, const std::vector<std::int32_t>& Internos);
    // Appends one incidence point.
    void GuardaIncidencia(std::int16_t Tipo, std::int16_t Nivel, double X, double Y);
    // Levels of the stored calculation, highest first, in Niveles[0..N-1]
    // (the array has at least 13 entries).
    void NivelesSuperficies(std::int32_t& N, std::vector<std::int16_t>& Niveles);

    // Reports (lines ended by CR LF).
    std::string InformeSuperficies();
    std::string ResumenSuperficies();
    std::string InformeNivel(std::int16_t Nivel, bool Resumen);
    std::string InformePoligonosSinEtiqueta(std::int16_t Nivel, std::int32_t& N, std::vector<PuntoXY>& Puntos);

    // Draws the calculation's failures over the window of the screen pen.
    // Nivel negative draws every level.
    void DibujaSuperficies(std::int16_t Nivel, std::int16_t TaMarca, bool Pseudo, clGraf& Graf);

    // Copies the net areas into the sketch-reference centroids; Total is the
    // sum of level Nivel. False when no calculation is stored.
    bool AsignaSuperficiesCroquis(bool Sobrescribir, bool Rellenar, bool PreguntarMitad, std::int16_t Decimales,
                                  std::int16_t Nivel, double& Total);
    // Listener of the event SpMitadCroquis (not owned; nullptr for none).
    void FijaOyenteCroquis(OyenteCroquis* oyente) { oyenteCroquis_ = oyente; }

    // Sketch-folder association (its description is TextoCarpetaCroquis).
    void FijaCarpetaCroquis(std::int16_t Delegacion, std::int16_t Municipio, const std::string& IdInt,
                            std::int16_t Normas, const std::string& NombreDelegacion,
                            const std::string& NombreMunicipio);
    // Identifier of the centroid of a 14-character cadastral reference (its
    // insertion point in X, Y), parcels first; -1 when none.
    std::int32_t BuscaNombre(const std::string& Nombre, double& X, double& Y);

    // ---- Extensión, crecimiento de tablas y volcados ------------------------
    void AmpliaExtension(double x, double y, double z);
    void RecalculaExtension();
    void IniciaNivelesSuperficies();
    void IniciaListaSuperficies();
    void IniciaErroresSuperficie();
    void AmpliaNivelesSuperficies();
    void AmpliaListaSuperficies();
    void AmpliaErroresSuperficie();
    std::string VuelcaDatos() const;
    std::string VuelcaCodigos() const;

    // ---- Servicios para el dibujo y las consultas ---------------------------
    void QuitaSeleccion();
    void QuitaMarcas();
    void QuitaMarcasTemporales();
    void MarcaSuperficiesDesfasadas();
    // Three lines: delegation, municipality and identifier of the sketch folder.
    std::string TextoCarpetaCroquis() const;

private:
    // ---- Ciclo de vida, lectura y escritura ---------------------------------
    // Raises error base + 51500 "No Inicializado (clDat)" when no file is open.
    void CompruebaInicializado() const;
    // Sets every flag, counter, text and table to its initial state (not the header).
    void IniciaDatos();
    // Empties every table that the file holds to its initial room.
    void VaciaTablasArchivo();
    // Empties the undo list and clears its step numbers and DeshacerActivo.
    void VaciaDeshacer();
    // Cleanup of a failed Inicio: unlock, reset the document; a file this
    // call created goes after a full disk.
    void TerminaInicioFallido(std::int32_t numero, bool creado);
    // The message of a file opened read-only because another holds it or
    // this user may not save it.
    void AvisaSoloLectura() const;
    // Current code and element after opening.
    void PosicionaAlAbrir();
    // Recounts the valid codes and the used codes that point to a code
    // (NumCodigos, NumCodigosUsados of the header) without a mark.
    void RecuentaTablas();
    // Reading and saving the file through LectorSLV and EscritorSLV (only
    // Inicio and GuardaSiModificado call them).
    bool LeerArchivo();
    void GuardarArchivo();
    // The header and tables that the file holds, lent to its reader and writer.
    TablasSLV TablasArchivo();
    // Header copy into a descriptor (no initialisation check).
    void CopiaCabecera(DatINI& d) const;
    // The current code lies in the table, codes exist and its type is valid.
    bool CodigoActualValido() const;
    // The current code's record, or error 51505 with the letter.
    const RegCodigo& CodigoActualOFalla(const char* letra) const;
    // Element record's link to its code is live.
    bool EnlaceVivo(const RegElemento& r) const;
    // Characters of all texts of a text table.
    static std::int32_t TotalCaracteres(const TablaDoc<std::string>& t);

    // ---- Recuento de la extensión -------------------------------------------
    // What the last RecalculaExtension read and left, so that asking for the
    // number of elements again walks the element table only when something
    // the recount reads has changed since: a record added, killed or revived,
    // a code link, the label table's last slot, or the header's extent.
    struct RecuentoExtension {
        std::int32_t ultimoElemento = -1;
        std::int32_t ultimoRotulo = -1;
        std::vector<std::int16_t> tipos;  // live type of every used code (0: link not alive)
        std::array<std::uint64_t, 7> cabecera{};  // bits of the count and of XMin..ZMax
        // Heights: the walk began on a point with a height of its own (then
        // a new recount leaves them as they are); else the first highest of
        // the points with a height of their own, when there was one.
        bool empiezaConAltura = true;
        bool hayAltura = false;
        double alturaMaxima = 0;
    } recuento_;
    // No record has been killed or revived and no table emptied since the
    // last recount (records added are seen by the table's last index).
    bool extensionVigente_ = false;
    // Live type of every used code (0 when its link is not alive).
    std::vector<std::int16_t> TiposEnlazados() const;
    std::array<std::uint64_t, 7> BitsExtension() const;
    // The count and extent that a recount would give: the recount itself
    // when anything it reads changed, else only the heights it would move.
    void ActualizaExtension();

    // The header, held as read from the file.
    CabeceraGraf Cabecera;

    // The tables.
    TablaDoc<RegCodigo> Codigos{19, -1, 10, false};
    TablaDoc<RegCodigoUsado> CodigosUsados{44, -1, 23, false};
    TablaDoc<RegElemento> Elementos{62, -1, 19660, true};
    TablaDoc<RegPunto2D> Puntos2D{510, -1, 131072, true};
    TablaDoc<RegPunto3D> Puntos3D{510, -1, 87380, true};
    TablaDoc<std::string> TextosRotulos{62, 31, 8192, true};
    TablaDoc<std::string> TextosNombres{62, -1, 64, false};
    TablaDoc<std::string> TextosAtributos{62, -1, 256, false};
    TablaDoc<std::string> TextosSuperCodigos{62, -1, 64, false};
    TablaDoc<double> Numeros{254, 127, 256, false};
    TablaDoc<RegNivelSuperficie> NivelesSuperficie{30, -1, 5461, true};
    TablaDoc<std::int32_t> ListaSuperficies{254, -1, 65536, true};
    TablaDoc<RegErrorSuperficie> ErroresSuperficie{25, -1, 6553, true};
    TablaDoc<EntradaDirectorio> Directorio{30, -1, 16, false};
    TablaDoc<TPAccion> Acciones{510, -1, 2560, true};
    std::vector<RegNombreLista> PuntosNombrados;  // named points (name list 2)

    // Counters and positions.
    std::int32_t NumCodigosValidos = 0;
    std::int32_t CodigoActual = -1;
    std::int32_t EltoActual = -1;
    std::int32_t PosRecorrido = -1;        // element walk
    std::int32_t PosRecorridoMarcado = -1; // walk over the selection
    std::int32_t ContadorId = 0;
    std::int32_t IdPrimerSeleccionado = -1;
    std::int32_t NumSeleccionados = 0;
    std::int32_t PasoUltimo = 0;   // last undo step opened
    std::int32_t PasoActual = 0;   // current undo step

    // State flags.
    bool inicializado_ = false;
    bool modificado_ = false;
    bool soloConsulta_ = true;
    bool guardando_ = false;
    bool haySeleccion_ = false;
    bool hayMarcas_ = false;
    bool edicionCodigos_ = false;
    bool deshacerActivo_ = false;
    bool hayTransformacion_ = false;
    std::int16_t modoVisualizacion_ = 4096;
    bool ocultaUrbana_ = false;
    bool ocultaRustica_ = false;
    bool sinCatastro_ = false;
    bool trazoFino_ = false;
    std::int16_t nivelDetalle_ = 0;
    bool opcionTrazado_ = true;
    bool usaListaNombres_ = false;

    // Texts and objects.
    std::string nombreArchivo_;
    std::string carpetaImagenes_;
    std::string textoTitulo_;
    // The file's in-use lock: taken before a writable opening reads the
    // file, kept through every save.
    BloqueoUso bloqueo_;
    // What the writable opening had to do with a save cut short ("" nothing).
    std::string avisoRecuperacion_;
    std::string textoAuxiliar1_;
    std::string textoAuxiliar2_;
    std::int32_t valorInterno_ = 0;
    std::shared_ptr<void> objetoAsociado_;
    clMath* geometria_ = nullptr;       // lent by the caller of Inicio, not owned
    std::shared_ptr<cldGElto> eltoTrabajo_;  // the work element returned by LeeElto

    // ---- Índices de los elementos -------------------------------------------
    // Built on first use from the tables (clDat_indices.cpp); AñadeElto keeps
    // them current, and whatever else rewrites the element or code tables
    // drops them.
    struct IndicesElementos;
    IndicesElementos& Indices() const;
    void InvalidaIndices();
    // Drops the boxes only (a record revived or killed keeps its Id).
    void InvalidaCajas();
    // Enters record i (just stored) in the indices that are built.
    void IndexaElto(std::int32_t i);
    // Record i killed or revived (same Id, same box): the built box indices follow it.
    void ActualizaCajas(std::int32_t i);
    bool CajaBusqueda(std::int32_t i, double& x1, double& y1, double& x2, double& y2) const;
    void IndexaCaja(std::int32_t i) const;
    void ConstruyeCajas() const;
    void ConstruyeIds() const;
    // The box outside which record i leaves no mark on the screen (file
    // coordinates); siempre when it has none known in advance. False for a
    // record the redraw never draws.
    bool CajaDibujo(std::int32_t i, double& x1, double& y1, double& x2, double& y2, bool& siempre) const;
    void IndexaDibujo(std::int32_t i) const;
    void ConstruyeDibujo() const;
    // The records, in table order, that a redraw of the pen window
    // (x1, y1)-(x2, y2) must read (a superset of those it draws); false when
    // it must read the whole table instead.
    bool CandidatosDibujo(double x1, double y1, double x2, double y2, std::vector<std::int32_t>& candidatos) const;
    // The records, in table order, that a point search within the tolerance
    // of (x, y) must measure (a superset of those it can find); false when
    // it must read the whole table instead.
    bool CandidatosPunto(double x, double y, double tolerancia, std::vector<std::int32_t>& candidatos) const;
    // The records with that Id, dead or alive, in table order.
    std::span<const std::int32_t> RegistrosId(std::int32_t id) const;
    mutable std::unique_ptr<IndicesElementos> indices_;
    mutable std::vector<std::int32_t> candidatos_;  // work list of the point searches

    // ---- Códigos, conversión de elementos y transformación ------------------
    // Relinks every used-code entry to the code of its name (-1 when none).
    void RehaceCodigosUsados();
    // Stores the number of valid codes.
    void RecuentaCodigos();
    std::int32_t CuentaCodigosUsados() const;
    // Slot i holds a code of a valid type.
    bool CodigoValido(std::int32_t indice) const;
    // Index of the valid code of that name, the current one first; -1 when none.
    std::int32_t BuscaIndiceCodigo(const std::string& nombre) const;
    std::int16_t IndiceCodigoUsado(const std::string& nombre, std::int32_t& indice, std::int16_t& estilo) const;

    // Checks the current element's link to its code (error 51515 with the
    // letter given for an element or used code out of range).
    void CompruebaEltoActual(const char* letra) const;
    // Element conversion: the current record into the work element and back.
    void CargaElto();
    void GuardaElto();
    bool CargaPuntosElemento(const RegElemento& r, std::int16_t tipo, cldGElto& e, bool alReves);
    void CargaAtributosCatastrales(const RegElemento& r, std::int16_t estilo, cldGElto& e);
    void CargaSuperficie(const RegElemento& r, cldGElto& e);
    void GuardaAtributosCatastrales(RegElemento& r, std::int16_t estilo, cldGElto& e);
    std::int16_t BuscaCodigoUsado();
    std::int16_t BuscaCodigoCoincidente(const std::string& nombre);
    std::int32_t GuardaPuntos2D(double x0, double y0, std::int16_t n);
    std::int32_t GuardaPuntos3D(double x0, double y0, std::int16_t n);
    std::int32_t GuardaPuntos(double x0, double y0, std::int16_t n, bool tresD);
    std::int32_t GuardaTextoSuperCodigo(const std::string& texto);
    std::int32_t GuardaTextoNombre(const std::string& texto);
    std::int32_t GuardaTextoAtributo(const std::string& texto);
    std::int32_t GuardaTextoRotulo(const std::string& texto);
    std::int32_t GuardaTextoCompartido(TablaDoc<std::string>& tabla, const std::string& texto);

    // Display transformation: x' = a·x − b·y + tx, y' = b·x + a·y + ty; the
    // angle correction (subtracted from angles) and the scale factor.
    double transA_ = 0, transB_ = 0, transTx_ = 0, transTy_ = 0;
    double transAngulo_ = 0, transFactor_ = 0;

    // ---- Recorridos, altas, bajas y deshacer --------------------------------
    // Element at that index is live and its code visible in the display mode.
    bool EltoVisible(std::int32_t indice) const;
    // First visible element (carrying the flag bit, when not 0) from index
    // desde on: it becomes current and the walk position; false, moving
    // nothing, when none.
    bool AvanzaRecorrido(std::int32_t& posicion, std::int32_t desde, std::int16_t bit);
    // Raises 51515 unless the current element can carry a selection.
    void CompruebaSeleccionable() const;
    // Live link of a used-code index to a code (-1 when not live).
    std::int32_t CodigoDeUsado(std::int32_t codigoUsado) const;
    // Appends one record to the undo list.
    void GuardaDeshacer(std::int16_t accion, std::int16_t codigoUsado, std::int32_t id);
    // Applies the records of one undo step; true when one was applied.
    bool AplicaPasoDeshacer(std::int32_t paso, double& x, double& y);

    // ---- Dibujo y trazado ---------------------------------------------------
    struct EltoPantalla;
    // The default font: the first present of Arial, SansSerif, Univers and
    // Courier New, else the stroke font.
    static std::int16_t FuentePorDefecto();
    void DibujaEltoPantalla(EltoPantalla& e, clGraf& pluma);
    void DibujaRecintoPantalla(EltoPantalla& e, clGraf& pluma);
    void DibujaTextoPantalla(EltoPantalla& e, clGraf& pluma);
    void DibujaAcotacionPantalla(EltoPantalla& e, clGraf& pluma);
    void DibujaMarcadores(clGraf& pluma, double k);
    // Admission of an element by the walkers: its code becomes current; false
    // when its links are broken or its code is not shown (trazado: not in the
    // plot selection `modoTrazado`; otherwise: not in the display mode).
    bool AdmiteElemento(std::int32_t i, bool trazado, std::int16_t modoTrazado);
    // The drawing form of element record i, whose code is the current one;
    // false when the record points outside the tables or holds numbers that
    // are not finite. Sizes are multiplied by k, angles less `giro`.
    bool PreparaElemento(std::int32_t i, EltoPantalla& e, double k, double giro, bool transformar);
    // Plot passes and sheet furniture.
    struct HojaTrazado;
    void TrazaElemento(std::int32_t i, bool recintos, HojaTrazado& h);
    void TrazaTextoPapel(EltoPantalla& e, HojaTrazado& h, double sT, double sS, double sW);
    void TrazaMarcoHoja(HojaTrazado& h);
    void TrazaCuadricula(HojaTrazado& h);
    void TrazaImagenFondo(HojaTrazado& h);
    bool EnlaceCodigoValido(std::int32_t codigoUsado);
    // Decimals of a spot-height code, stored back as 2 when out of 0..3.
    std::int16_t DecimalesCota(RegCodigo& c);

    bool dibujarVertices_ = false;
    std::vector<RegReferencia> listaReferencias_;
    std::int32_t numReferencias_ = 0;
    std::shared_ptr<const Imagen> imagenFondo_;
    // The inverse image adjustment, fitted on first use and fitted again
    // whenever the adjustment it came from changes.
    struct AjusteInverso {
        bool ajustado = false;
        std::vector<double> origen;  // the adjustment values it was fitted from
        double x0 = 0, y0 = 0, tx = 0, ty = 0, a = 0, b = 0, c = 0, d = 0;
    } inverso_;

    // ---- Búsquedas, selecciones y marcas ------------------------------------
    struct GeometriaBusqueda;
    // Element i has a used-code index within the used-code table.
    bool EltoValido(std::int32_t i) const;
    // Type of the used code of a valid element (0 when not valid).
    std::int16_t TipoEltoValido(std::int32_t i) const;
    // Label segment of a text, spot height or dimension; false without text.
    bool SegmentoTexto(const RegElemento& r, std::int16_t tipo, double& x1, double& y1, double& x2,
                       double& y2) const;
    // Origin of the label segment, transformed; false without text.
    bool OrigenTexto(const RegElemento& r, std::int16_t tipo, double& x, double& y) const;
    // Length of the label segment of an element with text.
    double LargoTexto(const RegElemento& r, std::int16_t tipo) const;
    // Angle of the label segment in the frame shown.
    double AnguloTexto(const RegElemento& r) const;
    // Measured segment of a dimension, transformed.
    void SegmentoAcotacion(const RegElemento& r, double& x1, double& y1, double& x2, double& y2) const;
    // Bounding box of a polyline, transformed; false when it holds no number.
    void CajaPolilinea(const RegElemento& r, double& x1, double& y1, double& x2, double& y2) const;
    // Vertices of a polyline: count, first index and table; false when the
    // run of points lies outside its table.
    bool TramoPuntos(const RegElemento& r, std::int16_t tipo, std::int32_t& primero, std::int32_t& n) const;
    // Vertex k of a polyline (origin plus offsets, transformed) and its Z.
    void Vertice(const RegElemento& r, std::int16_t tipo, std::int32_t k, double& x, double& y, double& z) const;
    std::int32_t SeleccionaVentanaComun(double x1, double y1, double x2, double y2,
                                        const std::vector<std::string>* lista);
    // Scan of the point searches: the measure gives an element's distance and
    // point (false: not measured); the nearest shown one within the
    // tolerance, the lowest index among equals, is written to x, y, z.
    using MedidaPunto = std::function<bool(const RegElemento& r, std::int16_t tipo, double& d, double& x,
                                           double& y, double& z)>;
    bool BuscaPuntoMedido(double& x, double& y, double& z, double tolerancia, bool filtroCodigo,
                          std::int32_t codigo, const MedidaPunto& medida);
    // A polyline whose grown box holds the point and whose run of points is sound.
    bool PolilineaCerca(const RegElemento& r, std::int16_t tipo, double x, double y, double tolerancia,
                        std::int32_t& primero, std::int32_t& n) const;
    // Scan of the nearest-element searches: the index of the nearest shown
    // element within the tolerance by the measure (false: not measured),
    // the lowest index among equals, -1 when none; the selection is
    // recounted on the way (every bit cleared while it is off).
    using MedidaElto = std::function<bool(const RegElemento& r, std::int16_t tipo, double& d)>;
    std::int32_t EltoMasCercano(double tolerancia, bool saltaSeleccionados, const MedidaElto& medida);
    // The marking scan: clears every mark and marks the valid elements of a
    // valid code that the criterion accepts; the first becomes current.
    using CriterioMarca = std::function<bool(std::int32_t i, const RegElemento& r, std::int32_t indCodigo)>;
    std::int32_t MarcaSegun(const CriterioMarca& criterio);
    // A selection left without elements is off.
    void CierraSeleccion();
    // bit := selected, for every valid element.
    void CopiaSeleccionA(std::int16_t bit);
    // Selects element i as part of a selection being built.
    void SeleccionaEnConstruccion(std::int32_t i);
    // selected := the bit given, for every valid element; rebuilds the state.
    void RecuperaSeleccionDe(std::int16_t bit);
    // Cadastral reference text of a centroid; paraLista: the form the list
    // look-up uses (empty where that kind has none).
    std::string ReferenciaCentroide(const RegElemento& r, const RegCodigo& c, bool paraLista, bool& ultimos8) const;
    std::int32_t PosRecorridoLista = -1;  // walk over the marked elements

    // ---- Superficies y croquis ----------------------------------------------
    std::int32_t BuscaNombreCentroide(const std::string& Nombre, bool Parcelas, double& X, double& Y);
    // Code type of element i when its used code and code entry are valid and
    // agree (0 otherwise); the code entry's index in indiceCodigo.
    std::int16_t TipoEltoEnlazado(std::int64_t i, std::int32_t* indiceCodigo = nullptr) const;
    // Makes the live element with that Id current; its index, or -1 when none.
    std::int32_t IndiceEltoSuperficie(std::int32_t id);
    // Reference text of a centroid of that kind, for BuscaNombre; porUltimos8
    // tells that it stands for the reference's last 8 characters.
    std::string TextoReferenciaCentroide(const RegElemento& r, std::int16_t estilo, bool& porUltimos8) const;

    OyenteCroquis* oyenteCroquis_ = nullptr;
};

// ---- TablaDoc --------------------------------------------------------------

template <class T>
void TablaDoc<T>::Vacia() {
    Datos.assign(static_cast<std::size_t>(CapacidadInicial) + 2, T{});
    Capacidad = CapacidadInicial;
    Ultimo = UltimoInicial;
}

template <class T>
void TablaDoc<T>::Minima() {
    Datos.assign(static_cast<std::size_t>(UltimoInicial >= 0 ? UltimoInicial + 1 : 2), T{});
    Capacidad = std::max<std::int32_t>(0, static_cast<std::int32_t>(Datos.size()) - 2);
    Ultimo = UltimoInicial;
}

template <class T>
std::int32_t TablaDoc<T>::TomaEntrada() {
    constexpr std::int64_t limite = 2147483647;
    const std::int64_t nuevo = static_cast<std::int64_t>(Ultimo) + 1;
    if (nuevo < Capacidad) {
        if (static_cast<std::int64_t>(Datos.size()) <= nuevo) Datos.resize(static_cast<std::size_t>(nuevo) + 2);
        Ultimo = static_cast<std::int32_t>(nuevo);
        return Ultimo;
    }
    std::int64_t paso = Doblando ? std::min<std::int64_t>(Capacidad, Paso) : Paso;
    if (paso < 1) paso = 1;
    std::int64_t nuevaCapacidad = static_cast<std::int64_t>(Capacidad) + paso;
    if (nuevaCapacidad < nuevo) nuevaCapacidad = nuevo;
    if (nuevaCapacidad + 1 > limite) throw ErrorSistema(NumeroDesbordamiento, "Desbordamiento");
    Datos.resize(static_cast<std::size_t>(nuevaCapacidad) + 2);
    Capacidad = static_cast<std::int32_t>(nuevaCapacidad);
    Ultimo = static_cast<std::int32_t>(nuevo);
    return Ultimo;
}
