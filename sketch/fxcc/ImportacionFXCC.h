#pragma once
// One import of a sketch exchange folder (FXCC, FXCU1 or FXCR): the state the
// import dialog keeps for a run and every step of the import fills, its
// report (a live text for the dialog and a report file), its progress bar,
// the reader of a parcel's expediente file ".ASC" and the street list that
// the import gathers and writes as a linear-entity file.
//
// An exchange folder holds one folder per parcel; a parcel folder holds the
// expediente (".ASC": one value per line at a fixed place, DOS code page),
// the floor plan (".DXF") and up to three photographs (".JPG").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/calculo/BarraCalculo.h"
#include "core/calculo/InformeCalculo.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"
#include "sketch/RegistrosParcela.h"

// One parcel of an import.
struct ParcelaFXCC {
    std::int16_t NumPlantas = 0;
    std::int32_t PrimeraPlanta = -1;  // first entry in the floor list, -1 when none
    double SpfParcela = 0, SpfSobreRasante = 0, SpfBajoRasante = 0, SpfConstruida = 0;
    double EscalaCaptura = 0;
    double Fecha = 0;  // days since 1899-12-30
    std::int16_t AñoExpediente = 0;
    std::int16_t EntidadColaboradora = 0;
    bool PlantaGeneral = false;  // the General floor had points
    std::string RefExpediente;
    std::string Fotos[3];
    std::string Carpeta;  // without a trailing "/"; empty: left out of the import
    std::string RefCatastral;
    DatVia Vias[4];  // own street, right (DR), left (IZ) and back (FD) boundaries
};

// One significant floor of a parcel.
struct PlantaFXCC {
    std::int16_t Numero = 0;      // PS number, from 1
    std::int16_t Simboliza = 1;   // floors it stands for
    std::string Codigo;           // 2 characters, filled from the name later
    std::string Nombre;           // ANSI text
};

class ImportacionFXCC {
public:
    ImportacionFXCC();

    // ---- Inputs of a run ----
    std::string CarpetaIntercambio;  // the exchange folder, without a trailing "/"
    bool Automatico = false;
    std::int16_t Normas = 0;         // 15 urbana, 240 rústica
    std::int16_t CodDel = 0, CodMun = 0;
    std::string Id;
    std::int16_t CodGerencia = 0;
    std::string NombreMunicipio, NombreDelegacion, NombreGerencia;
    bool UnNivel = false;            // the urban one-level layout
    bool ListSLV = false, ListV = false, Elin = false, Superf9 = false;
    std::string PathDatGen;          // DatGen, ending in "/"
    std::string PathDatCroquis;      // the sketch root DatCrq, ending in "/"
    std::string CopyRight;           // the family caption
    // The new municipality's "Fotos" and "Croquis" folders and the parcel
    // being made, each ending in "/".
    std::string RutaFotos, RutaCroquis, RutaParcela;

    // ---- Lists of a run ----
    std::vector<std::string> Carpetas;
    std::vector<ParcelaFXCC> Parcelas;
    std::vector<PlantaFXCC> Plantas;
    std::vector<DatVia> Vias;
    // The street-type abbreviations recognised at the start of a boundary street.
    static const std::vector<std::string>& TiposVia();

    // ---- Report and progress ----
    // The listener gets every report line (Mensaje) and the bar (BarInicio,
    // BarValor with positions 0..1000, BarFinal).
    void Oyente(OyenteCalculo* o) { oyente_ = o; informe_.Oyente(o); }
    // Opens a new report file (a temporary file); false when none could be made.
    bool AbreInforme();
    void CierraInforme();
    const std::string& RutaInforme() const { return rutaInforme_; }
    // The live report text: beyond 24 999 characters only the last 10 000 stay.
    const std::string& TextoInforme() const { return texto_; }
    void AñadirInforme(const std::string& linea);
    void EscribirInforme(const std::string& linea);
    void IniciarInforme(const std::string& linea);
    void BorrarInforme() { texto_.clear(); }
    // A line to the live text and the report file.
    void Informa(const std::string& linea);
    void PBarInicio(const std::string& titulo, double a, double b);
    void PBarValor(double v);
    void PBarFinal();
    // The bar's last drawn position (0..1000).
    int PosicionBarra() const { return barra_.Ultimo(); }

    // ---- Municipality ----
    // Gerencia and names of the import's codes from "TabMuni2" beside the
    // program; a missing or unreadable table is shown in a box and the
    // import goes on without names.
    void LeeTabMuni();
    // The three identification lines, each ended by CR LF.
    std::string CabeceraMunicipio() const;
    // Makes the first free municipality folder (Id A..Z, then 0..9) with its
    // "Fotos" and "Croquis" folders and its ".mun"; false (reported) when it
    // could not, or when all 36 names are taken (not reported).
    bool CrearMunicipio();
    // Writes the names and the Gerencia known now into the ".mun".
    void GuardarNombreMunicipio();

    // ---- Parcels and floors made on import ----
    std::string PathDatImag;          // the image folder, ending in "/"
    std::string TipoPlantaDXF;        // "PG" for the General floor, "PS" for a significant one
    clMath Geometria;
    std::unique_ptr<clParcela> ParcelaActual;
    std::unique_ptr<clDat> DocPlanta;
    // The rústica reference as the sketch folders keep it: the sector, "000",
    // "00", the polygon and the parcel of the FXCR reference.
    static std::string ReferenciaRustica(const std::string& refFXCR);
    // Makes the parcel at that place of the list in the "Croquis" folder (its
    // folder, its ".par" unless it exists, its photographs copied into
    // "Fotos"); false (reported) when it could not.
    bool CrearParcela(std::size_t indice);
    // Registers a floor in the parcel and makes its empty graphic file, open
    // in DocPlanta; false (reported) otherwise, the floor staying registered
    // when its file could not be made.
    bool AbrirPlanta(const std::string& codigo, const std::string& nombre, std::int16_t simboliza);
    // Checks the reference of a centroid label of the floor being read:
    // normalised when valid; marked "ERR-" and a message when not.
    bool ValidaReferencia(std::string& ref, std::string& mensaje) const;

    // ---- Expediente file ----
    // Reads the expediente of the parcel at that place of the parcel list
    // (folder and reference set), fills its record, appends its floors, lists
    // its own street and reports every deviation. A parcel that cannot be
    // read loses its folder (left out of the rest of the import).
    void LeeArchivoASC(std::size_t indice);

    // ---- Streets ----
    // A boundary's street from its code and text (a leading street type, a
    // house number and a duplicado letter split off).
    void AnalizaViaFXCC(std::int32_t codigo, std::string& texto, DatVia& via) const;
    // Lists a street once per street code (a later one with a name replaces
    // a listed one without).
    void AñadeViaFXCC(const DatVia& via);
    // Writes the street list as "FX<del><mun>.eln" in DatGen (never
    // replacing a file: "_2", "_3" ...), with its report lines.
    void GuardarELN();
    const std::string& ArchivoELN() const { return archivoELN_; }

    // ---- The folder walk ----
    // One whole import of CarpetaIntercambio: the parcel folders found, the
    // municipality folder made, every parcel read and made with its floors,
    // the street and summary files asked for; the report tells everything.
    void LeeFXCU1();
    // Floor codes, from their names, for the floors of the parcel at that
    // place that have none; a code already given is kept and taken.
    void AsignaCodigosPlanta(std::size_t indice);
    // No floor of the parcel has this code (both trimmed).
    bool CodigoPlantaLibre(std::size_t indice, const std::string& codigo) const;
    // The General floor and every significant floor of the parcel from its
    // floor-plan DXF; a parcel without any floor with points (or without its
    // DXF) loses its folder, which leaves it out of the summaries.
    void LeePlantasDXF(std::size_t indice);
    // The summary files in the exchange folder ("<del><mun>U.TXT" or "R",
    // and "V"), one line per parcel kept.
    void GuardarResumen();
    void GuardarResumenV();

private:
    std::string CodigoDeNombre(std::size_t indice, const std::string& nombrePlanta) const;
    bool BuscaParcelaFXCC(const std::string& carpeta, const std::string& base1, const std::string& base2,
                          const std::string& ref);
    void LeeParcelaFXCC(std::size_t indice);
    std::string RutaResumen(const char* letra) const;
    void GuardaResumen(const std::string& ruta, const std::string& titulo, bool formaV);

    OyenteCalculo* oyente_ = nullptr;
    InformeCalculo informe_;
    std::string rutaInforme_;
    std::string texto_;
    BarraCalculo barra_{15};
    std::string archivoELN_;
};
