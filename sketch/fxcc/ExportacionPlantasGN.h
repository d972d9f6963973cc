#pragma once
// The General-floor export: from the parcel and subparcel centroids of a
// cadastral graphic file with a stored surface calculation, an exchange
// folder in the temporary folder with one parcel folder per parcel (its
// expediente ".ASC" and its General floor as a floor-plan ".DXF"), which the
// sketch import then takes in.
//
// One object holds one run of the export dialog: the values taken from its
// boxes, the two centroid lists, the linear entities that name the streets,
// the run's read-only document, the report (a live text and a report file)
// and the progress bar. The dialog asks the street picker for the ".eln"
// path and its entities and hands them in before the run.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/calculo/BarraCalculo.h"
#include "core/calculo/InformeCalculo.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "streets/RegElin.h"

class clDat;
class OyenteCalculo;

struct RegCentroideParcela {
    std::int32_t Id = 0;
    std::string RefCat;  // 14 characters, blank-padded
};

struct RegCentroideSubparcela {
    std::int32_t Id = 0;  // -1 once a parcel took it
    double X = 0, Y = 0;
    std::string RefCat;  // 14 characters, blank-padded
};

// What the dialog's boxes hold when the run starts.
struct ValoresExportacionGN {
    std::string Delegacion, NombreDelegacion, Municipio, NombreMunicipio, Dia, Mes, Anio;
};

enum class EstadoExportacionGN { Preparada, EnCurso, Rechazada, Hecha };

class ExportacionPlantasGN {
public:
    ExportacionPlantasGN();
    ~ExportacionPlantasGN();

    // ---- Inputs of a run ----
    std::string CopyRight;      // the family signature of graphic files
    std::string PathDatImag;    // the image folder
    std::string NombreArchivo;  // the cadastral graphic file
    std::string Titulo;         // the dialog's caption (message boxes)
    std::string ArchivoELN;     // the street picker's ".eln" (may be empty)
    std::vector<RegElin> Entidades;  // its entities
    bool RusticaNo = false;     // rústica parcels left out
    bool DisemNo = false;       // disseminated parcels left out

    // ---- Values of the run ----
    std::int16_t CodDelegacion = 0, CodMunicipio = 0;
    std::string NomDelegacion, NomMunicipio;
    std::int16_t FechaDia = 1, FechaMes = 1, FechaAño = 2006;
    // The exchange folder made by the run, ending in "/"; empty until made.
    std::string CarpetaDestino;
    std::string ArchivoInforme;

    std::vector<RegCentroideParcela> CentroidesParcela;
    std::int32_t NumCentroidesParcela = 0;
    std::vector<RegCentroideSubparcela> CentroidesSubparcela;
    std::int32_t NumCentroidesSubparcela = 0;

    std::vector<RegElin> EntidadesLineales;
    std::int32_t NumEntidadesLineales = 0;
    std::vector<std::int16_t> ElinUsada;

    // The element object: every element the run reads goes through it, and
    // EscribirInforme follows a text with its line while it holds one.
    cldGElto Elto;

    // ---- The whole run ----
    // Takes the values, prepares, scans, writes the folders and closes;
    // Rechazada when the preparation refused the file, else Hecha.
    EstadoExportacionGN Ejecuta(const ValoresExportacionGN& valores);
    EstadoExportacionGN Estado() const { return estado_; }

    // ---- Its steps ----
    // The run values from the boxes, out-of-range ones replaced.
    void TomaValores(const ValoresExportacionGN& v);
    // The entities (numbers 1 or more), the report file and its header, the
    // graphic file opened; false when the run cannot go on.
    bool IniciarExportacion();
    // The file checked and opened read-only as the run's document; message
    // boxes say why not.
    bool AbrirArchivoGrafico(const std::string& ruta);
    // One pass over the document filling the two lists.
    void Explora();
    // The exchange folder and one folder per listed parcel, with the
    // summaries of streets and unused subparcels.
    void ExportarParcelas();
    // The ".ASC" and ".DXF" of parcel record i into its folder (ending "/").
    void EscribePlantaGN(std::int32_t i, const std::string& carpeta);

    // ---- Report and progress ----
    void Oyente(OyenteCalculo* o);
    const std::string& TextoInforme() const { return texto_; }
    void AñadirInforme(const std::string& texto);
    void IniciarInforme(const std::string& texto);
    void BorrarInforme() { texto_.clear(); }
    // A text to the report file (one line per line of it), then the element
    // object's line when it holds an element of a valid code type.
    void EscribirInforme(const std::string& texto);
    // The street of an entity number (its flag set); a number above 0 not
    // found gives an "ERR: Entidad lineal …" line in the report file only.
    bool BuscaEntidadLineal(std::int32_t numero, std::string& siglas, std::string& nombre);
    void PBarInicio(double a, double b);
    void PBarValor(double v);
    void PBarFinal();
    int PosicionBarra() const { return barra_.Ultimo(); }
    // How often the scan moves the bar: N / 40, halves to even, at least 2.
    static std::int32_t PasoProgreso(std::int32_t elementos);

private:
    // Both to the report box and the report file.
    void Informa(const std::string& texto);
    // The record's element made current and copied into Elto, and checked
    // as a parcel (or subparcel) centroid with a calculated surface.
    bool CompruebaCentroide(std::int32_t id, bool parcela);
    // Empties the lists and the entity table; closes the report file and
    // releases the document.
    void Termina();
    std::string LineasASC(const std::string& ref);
    // Runs one drawing step, reporting a raised error.
    template <class F>
    void Paso(F&& f);

    std::unique_ptr<clDat> doc_;
    clMath geometria_;
    InformeCalculo informe_;
    OyenteCalculo* oyente_ = nullptr;
    std::string texto_;
    BarraCalculo barra_{15};
    EstadoExportacionGN estado_ = EstadoExportacionGN::Preparada;
    // Where to find what ExportarParcelas matches, in list order: the
    // parcel records by their reference trimmed and in upper case, the
    // subparcels by their exact 14 characters.
    std::unordered_map<std::string, std::vector<std::int32_t>> parcelasPorRef_;
    std::unordered_map<std::string, std::vector<std::int32_t>> subparcelasPorRef_;
    std::unordered_map<std::int32_t, std::int32_t> indiceElin_;
};
