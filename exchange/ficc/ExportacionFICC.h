#pragma once
// The FICC export run, classic or MUC, urban or rural: the source graphic
// files of a list exported one by one, each as one capture unit, into one set
// of five files (EscritorFICC), the linear entities the written records
// referred to checked and sent to the attribute file, and the run's report
// file.
//
// The export windows drive it: they ask the questions, the code table, the
// linear entities and the CSU data, then hand everything over and call
// Ejecutar. Two listeners follow the run: the window's own (its bar, and
// Mensaje for each line of its report box) and the main window's (its bar
// when the list holds two or more files, and Mensaje for its status text).
//
// A failure to write the report or the set stops the run at once: an "ERR: "
// line, the "Error …" box, no "Final.", and the old output files stay.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "exchange/ficc/EscritorFICC.h"
#include "lists/ListaArchivos.h"
#include "streets/RegElin.h"

class clDat;
class LecturaArchivo;
class LectorCSU;
class OyenteCalculo;
class ServicioTabla;

// The header fields as the window holds them (texts as typed).
struct CamposCabeceraFICC {
    std::string Delegacion, Gerencia, Municipio, NMunicipio, Empresa, Escala, Huso, Dia, Mes, Año;
};

// The run's header values from the fields, each brought into its range or to
// its fallback (classic year 2003, MUC year 2007). Huso holds the classic
// zone, or the MUC zone taken from the EPSG text's last two characters; the
// MUC EPSG text is kept as typed (trimmed) for the writer, its value in Epsg.
struct ValoresFICC {
    CabeceraFICC Cabecera;
    std::int32_t Epsg = 0;
};
ValoresFICC ValoresCabeceraFICC(const CamposCabeceraFICC& c, FormatoFICC formato);

// The step of the window's bar within a file of n elements: n / 40 rounded
// half to even, at least 2.
std::int32_t PasoBarraFICC(std::int32_t elementos);

// The value -999999999999.5 that fills a bar.
inline constexpr double BarraLlenaFICC = -999999999999.5;

class ExportacionFICC : private CodigosFICC, private EntidadesFICC, public InformeFICC {
public:
    ExportacionFICC(FormatoFICC formato, AmbitoFICC ambito);
    ~ExportacionFICC() override;
    ExportacionFICC(const ExportacionFICC&) = delete;
    ExportacionFICC& operator=(const ExportacionFICC&) = delete;

    // ---- Inputs ----
    std::string valCopyRight;
    std::string valPathDatImag;
    // The caption of the window: the title of its error boxes.
    std::string Titulo;
    // RutaSalida, separator, extensions, header, options and CSU flags.
    OpcionesFICC Opciones;
    std::vector<RegListaArchivos> Lista;
    // The code table in use, or null (codes are their own FICC code).
    ServicioTabla* Tabla = nullptr;
    // The linear entities and the file they came from.
    std::vector<RegElin> Elin;
    std::string ArchivoELN;
    // The CSU data (urban, or MUC) and the caption of its label; used only
    // when a load flag of Opciones is on.
    LectorCSU* CSU = nullptr;
    std::string EtiquetaCSU;
    OyenteCalculo* Local = nullptr;
    OyenteCalculo* Principal = nullptr;
    // The report file; empty: a new temporary name.
    std::string ArchivoInforme;

    // ---- The run ----
    // True when the run reached "Final."; false when a write failed (its
    // message shown, the old outputs kept).
    bool Ejecutar();
    std::int32_t EntidadesEnviadas() const { return enviadas_; }
    const std::vector<std::uint8_t>& ElinUsada() const { return usada_; }

    // ---- The pieces (the run calls them; tests too) ----
    // Whether the code may be exported (it becomes the current code when it
    // exists); its refusal goes to the report.
    bool CodigoValidoFICC(const std::string& codigo);
    // The FICC code text of a program code, or "".
    std::string TransfCodigo(const std::string& codigo) override;
    // Opens a source file read-only into the run's document; false, with no
    // message, when it is missing or no graphic file of the family.
    bool AbrirArchivoGrafico(const std::string& ruta);
    clDat* Documento() { return dat_.get(); }
    void MarcarEntidadLineal(std::int32_t numero) override;
    // One report line, and the element's identification line after it when
    // an element is being exported.
    void EscribirInforme(const std::string& linea) override;
    // The element being exported (null before the set is open).
    cldGElto* Elemento();

    // The texts that differ between the four kinds of run.
    struct Textos;

private:
    struct FalloInforme {};

    std::int16_t TipoCodigo() override;
    bool EsLinea3DPlana() override;
    void AñadirInforme(const std::string& linea);
    void EscribeLinea(const std::string& linea);
    void Borra();
    void Preparar();
    void ExportarArchivoGrafico(const RegListaArchivos& r);
    void EntidadesLineales(std::int32_t primero);
    bool Urbana() const { return ambito_ == AmbitoFICC::Urbana; }
    bool Clasico() const { return formato_ == FormatoFICC::Clasico; }
    void Cede(int veces);

    FormatoFICC formato_;
    AmbitoFICC ambito_;
    const Textos& tx_;
    clMath geometria_;
    std::unique_ptr<clDat> dat_;
    std::unique_ptr<EscritorFICC> escritor_;
    std::unique_ptr<EscrituraArchivo> informe_;
    std::vector<std::uint8_t> usada_;
    std::int32_t enviadas_ = 0;
};
