#pragma once
// The import of the cadastre's parcel maps from a shapefile delivery: the map
// catalogue "MAPA.shp"/"MAPA.dbf", the run over the chosen maps with its
// report file and progress log, the DGC code look-up, a graphic file per map
// with its ".lag" list, and the layer steps each map goes through.
//
// The dialog frmRecSHPCat drives it: it sets the inputs, the options and the
// two listeners (its own log and bar; the main window's bar and status text),
// hands it the code table window as a function, and shows the log and the
// report. The layer readers run inside this object (LectoresCapasSHP) and use
// its state and services.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/calculo/InformeCalculo.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"

class clDat;
class CodigosDGC;
class OyenteCalculo;
class ServicioTabla;
class LectorSHP;
class LectorDBF;
struct RegistroSHP;

// One current map of the catalogue.
struct RegMapa {
    std::int16_t Delegacion = 0;
    std::int16_t Municipio = 0;
    std::int16_t Estado = 0;
    std::int32_t Mapa = 0;
    std::int32_t Proye = 0;
    std::int32_t FechaAlta = 0;
    std::int32_t FechaBaja = 0;
    double TipoMalla = 0;
    double HAX = 0, HBX = 0, HCX = 0, HAY = 0, HBY = 0, HCY = 0;
    std::string Tipo;     // trimmed, capitals: "R" rural, anything else urban
    std::string Descrip;  // trimmed
    std::string TextoLista;

    bool Rustico() const { return Tipo == "R"; }
    // "000123_29011U": the name of the map's own graphic file.
    std::string NombreBase() const;
};

// The map's line in the list: "000123 Urb. 29011U " + description.
std::string TextoListaMapa(const RegMapa& m);

// Text of the key of the map being imported ("all maps" for the streets).
inline constexpr std::int32_t TodosLosMapasSHP = -2147483647;
// The selection "all maps".
inline constexpr const char* SeleccionTodas = "((TODAS))";
// The caption of the run on the main window's bar and status line.
inline constexpr const char* TituloImportacionSHP = "Importar Parcelario .SHP y .DBF";

class ImportacionSHP;

// The layer readers, one per kind, each called with its layer names. An empty
// reader leaves its step to the bar alone.
using LectorCapaSHP = std::function<void(ImportacionSHP&, const std::vector<std::string>& capas)>;
struct LectoresCapasSHP {
    LectorCapaSHP Lineas;
    LectorCapaSHP SubparcelasConstruccion;
    LectorCapaSHP SubparcelasCultivo;
    LectorCapaSHP Parcelas;
    LectorCapaSHP Manzanas;
    LectorCapaSHP Puntos;
    LectorCapaSHP Textos;
};
// The readers the program has (the runs start from a copy of it).
LectoresCapasSHP& LectoresRegistradosSHP();

class ImportacionSHP {
public:
    ImportacionSHP();
    ~ImportacionSHP();
    ImportacionSHP(const ImportacionSHP&) = delete;
    ImportacionSHP& operator=(const ImportacionSHP&) = delete;

    // ---- Inputs (the dialog's properties) ----
    std::string valCopyRight;
    // The open document; the owner may set it to null when it goes.
    clDat* valDat = nullptr;
    bool valPedirTabla = true;
    std::string valPathDatGraf;
    std::string valPathDatImag;
    std::int32_t valAplicacion = 0x1000002;
    // The dialog's caption: the title of its message boxes and file dialog.
    std::string Titulo = "Quimbrel - Importar Parcelario .SHP y .DBF";

    // Its own log and bar (Mensaje: the log changed, read TextoEstado), and
    // the main window's bar and status text (Mensaje: EBarMensaje).
    OyenteCalculo* Local = nullptr;
    OyenteCalculo* Principal = nullptr;
    // The code table window: the seed offered and the table already chosen
    // ("" asks the user); the table in use, or null. Unset: no table.
    std::function<std::unique_ptr<ServicioTabla>(const std::string& semilla, const std::string& archivo)> PideTabla;
    // The layer readers of the run.
    LectoresCapasSHP Lectores;

    // ---- The options, read when the run starts ----
    bool Check1 = false;  // all maps
    bool Check3 = false;  // a graphic file per map
    bool Check5 = true;   // hide null linear-entity errors
    bool Check4 = true;   // apply the map's coefficients

    // ---- The progress log ----
    const std::string& TextoEstado() const { return estado_; }
    void AñadeLineaEstado(const std::string& texto);
    void PonTextoEstado(const std::string& texto);
    void LimpiaEstado();
    // ---- The report file ----
    void EscribeInforme(const std::string& texto);
    const std::string& ArchivoInforme() const { return archivoInforme_; }
    // ---- The local bar ----
    void BarraInicio(const std::string& texto, double a, double b);
    void BarraValor(double v);
    void BarraFinal();

    // ---- The catalogue ----
    // The open-file dialog: the chosen path, or "" (cancelado says whether
    // the user gave up).
    std::string ElegirArchivoMapa(bool& cancelado);
    // "" when the shapefile (with its index) or the table can be read; else
    // the error text.
    static std::string AbrirCapaSHP(const std::string& ruta);
    static std::string AbrirCapaDBF(const std::string& ruta);
    // Asks for the catalogue and reads it; false (folder empty) when the user
    // gave up or it could not be read, its messages shown.
    bool LeerMapas();
    // The same from a chosen path, without the dialog.
    bool LeerMapas(const std::string& ruta);
    const std::vector<RegMapa>& Mapas() const { return mapas_; }
    const std::string& CarpetaCatalogo() const { return carpetaCatalogo_; }
    const std::string& TextoCabecera() const { return textoCabecera_; }

    // ---- The choice ----
    // "", "((TODAS))" or a catalogue index as text.
    std::string Seleccion;

    // ---- The run ----
    // Runs the import of the choice; the list's maps are walked in catalogue
    // order. Returns after the report's "Final." (CerrarImportacion is the
    // window's). False when the document went before or during the run.
    bool ImportarMapas();
    // The street table to hand on after the run, or "" when the offer was
    // declined or does not apply. A delivery without the table is offered
    // nothing; one whose table went while the question was shown says so.
    std::string OfertaEntidadesCarvia();

    // ---- State the layer readers use ----
    clDat& Dat() { return *valDat; }
    // The map's own document while it is imported, or null.
    clDat* DatMapa() { return datMapa_.get(); }
    std::int32_t NumeroMapa = 0;
    std::int32_t MapaActual = 0;
    double EscalaMapa = 1000;
    bool MapaUrbano = false, MapaRustico = false, HayMapaUrbano = false;
    bool AplicarCoeficientes = false;
    bool ArchivoPorMapa = false;
    std::string NombreBase;
    std::string CarpetaDestino;
    std::string ArchivoLista;
    bool HayTabla = false;
    std::string ArchivoTabla;
    double HAX = 1, HBX = 0, HCX = 0, HAY = 0, HBY = 1, HCY = 0;
    std::vector<PuntoXYZ> Puntos;
    std::int32_t NumPuntos = 0;
    cldGElto Elemento;
    clMath Geometria;
    // The readers of the layer being read.
    LectorSHP& Shp() { return *shp_; }
    LectorDBF& Dbf() { return *dbf_; }

    // The point (x, y) with the map's coefficients, when they apply.
    void Transforma(double x, double y, double& X, double& Y) const;

    // ---- DGC codes ----
    // The table of the look-ups (the run takes it from PideTabla); null: none.
    void FijaTabla(std::unique_ptr<ServicioTabla> tabla);
    std::string TransformaCodigoDGC(std::int32_t codigo);
    bool CodigoAdmitido(const std::string& codigo);
    bool BuscaCodigoDGC(std::int32_t codigo, std::string& mensaje);

    // ---- The graphic file per map ----
    bool ArchivoSLVNuevo();
    void CierraArchivoSLVNuevo();
    void GuardarListaLAG();
    // The line of a failure in a procedure: "ERR: GRAF-n: text (proc)" for the
    // graphic classes' errors, "ERR: n: text (proc)" otherwise.
    static std::string LineaFallo(const std::exception& e, const std::string& procedimiento);
    // Writes a failure's line to the report and the log.
    void InformaFallo(const std::exception& e, const std::string& procedimiento);

private:
    void ImportarMapa();
    void PreparaMapa(std::int32_t indice);
    bool DocumentoVivo() const;
    std::string AplicacionAjustes() const { return valCopyRight.substr(0, 8); }

    std::string estado_;
    InformeCalculo informe_;
    std::string archivoInforme_;
    std::vector<RegMapa> mapas_;
    std::string carpetaCatalogo_;
    std::string textoCabecera_;
    std::unique_ptr<ServicioTabla> tabla_;
    std::unique_ptr<CodigosDGC> codigos_;
    std::unique_ptr<clDat> datMapa_;
    std::unique_ptr<LectorSHP> shp_;
    std::unique_ptr<LectorDBF> dbf_;
    bool ejecutada_ = false;
};
