#pragma once
// The FICC import run behind the urban and rural import windows, classic and
// MUC: the code table and (classic rural) the centroid codes asked of their
// windows, the
// summary of the options, the run's log, the set's attribute file, every
// chosen capture unit read into the open document and, on request, into a
// graphic file of its own listed in a ".lag" list, the closing "Final." and
// the offer of the linear entities.
//
// The window sets the inputs, the options and the two listeners (its own
// report box and bar; the main window's bar and status text), hands it the
// table and centroid windows as functions, and shows the log afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/calculo/InformeCalculo.h"
#include "core/documento/OyenteCalculo.h"
#include "exchange/ficc/ArchivosUnidadFICC.h"
#include "exchange/ficc/EscritorFICC.h"
#include "exchange/ficc/LectorFICC.h"

class clDat;
class LectorUnidadCaptura;
class ServicioTabla;

// What the rural centroid-codes window answers: its mode and its ten texts.
struct CentroidesFICC {
    bool Manual = false;
    std::array<std::string, 10> Valores;
};

// The texts of the twin windows.
// "Importar FICC Clásico Urbana (Hacia Centroides MUC)" and the others;
// "Importar Parcelario de Urbana FICC-DGC-MUC" for the MUC sets.
std::string TituloImportacionFICC(VarianteFICC v, bool soloMUC);
// The choice of every unit.
inline constexpr const char* TodasLasUnidades = "((TODAS))";
// The calling application whose runs never offer the linear entities.
inline constexpr std::int32_t AplicacionSinEntidades = 0x1000001;

class ImportacionFICC : private InformeFICC {
public:
    explicit ImportacionFICC(VarianteFICC v);
    ~ImportacionFICC() override;
    ImportacionFICC(const ImportacionFICC&) = delete;
    ImportacionFICC& operator=(const ImportacionFICC&) = delete;

    VarianteFICC Variante() const { return v_; }

    // ---- Inputs (the window's properties) ----
    std::string valCopyRight;
    // The open document; the owner sets it to null when it goes.
    clDat* valDat = nullptr;
    bool valSoloMUC = false;
    bool valPedirTabla = true;
    std::string valPathDatGraf;
    std::string valPathDatImag;
    std::int32_t valAplicacion = 0x1000002;
    // The window's caption: the title of its message boxes.
    std::string Titulo = "Quimbrel";

    // Its own report box and bar (Mensaje: a line was added, read
    // TextoEstado), and the main window's bar and status text.
    OyenteCalculo* Local = nullptr;
    OyenteCalculo* Principal = nullptr;
    // The code table window: the seed offered and the table already chosen
    // ("" asks the user); the table in use, or null. Unset: no table.
    std::function<std::unique_ptr<ServicioTabla>(const std::string& semilla, const std::string& archivo)> PideTabla;
    // The rural centroid-codes window. Unset: no manual centroids.
    std::function<CentroidesFICC()> PideCentroides;

    // ---- The tramo file ----
    // What the scan of `ruta` found. False (nothing kept) when the file's
    // extension is neither the short nor the long one of the variant.
    bool FijaTramos(const std::string& ruta, const UnidadesTramos& u);
    // The units as the window lists them: sorted, whatever the letter case.
    const std::vector<std::string>& Unidades() const { return unidades_; }
    const std::string& ArchivoBase() const { return base_; }
    bool ExtensionesZorvi() const { return zorvi_; }
    const std::string& TextoCabecera() const { return textoCabecera_; }
    const std::string& ClaveMunicipio() const { return tramos_.Cabecera.ClaveMunicipio; }

    // ---- The choice and the options, read when the run starts ----
    // "", TodasLasUnidades or a unit's identifier.
    std::string UnidadElegida;
    bool Check2 = true;   // sizes of labels and symbols from the code
    bool Check3 = false;  // a graphic file per unit (with every unit only)
    bool Check4 = false;  // rural: subparcel references normalised
    bool Check5 = true;   // null linear-entity errors hidden

    // ---- The report box ----
    const std::string& TextoEstado() const { return estado_; }
    void AñadeLineaEstado(const std::string& texto);
    void PonTextoEstado(const std::string& texto);

    // ---- The run ----
    enum class Fin {
        Final,     // the log ends with "Final."; the offer follows
        Parada,    // an error answered No, or the document went: no "Final."
        Error,     // the one-unit run failed
    };
    // The run, once per object.
    Fin ImportarFICC();
    // The log file ("" before the run); deleted with this object.
    const std::string& ArchivoInforme() const { return archivoInforme_; }
    // Whether the offer of the linear entities was taken (asked unless the
    // caller is the application that never imports them).
    bool OfertaEntidadesLineales() const;

    // ---- What the run leaves ----
    bool HayTabla = false;
    std::string ArchivoTabla;   // the table's file, "" without one
    std::string ArchivoATR;     // the attribute file, "" when it was not found
    std::int32_t TotalAtributos = 0;
    bool CentroidesManuales = false;
    bool NuevoArchivoPorUnidad = false;
    std::string CarpetaDestino, ArchivoLista;

    // The log.
    void EscribirInforme(const std::string& linea) override;

private:
    struct Caja;
    bool Paso(const std::function<void()>& paso);
    bool PreguntaSeguir(const std::string& texto);
    void Termina();
    Fin Abandona();
    std::string TituloInforme() const;
    bool DocumentoVivo() const;
    void PideLaTabla();
    void LineasDeOpciones();
    void AbreInforme();
    void CargaAtributos();
    Fin TodasLasUnidadesLeidas();
    Fin UnaUnidad();
    void Prepara(LectorUnidadCaptura& lector);
    std::string LeeUnidad(LectorUnidadCaptura& lector, bool& cancelar);
    void LogYCaja(const std::string& linea);

    VarianteFICC v_;
    UnidadesTramos tramos_;
    std::vector<std::string> unidades_;
    std::string base_;
    bool zorvi_ = false;
    std::string textoCabecera_;
    std::string estado_;
    std::string archivoInforme_;
    InformeCalculo informe_;
    std::unique_ptr<Caja> caja_;
    std::unique_ptr<ServicioTabla> tabla_;
    std::unique_ptr<CodigosDGC> codigos_;
    std::unique_ptr<ArchivosUnidadFICC> archivosUnidad_;
    std::vector<std::string> erroresDestino_;
    bool ejecutada_ = false;
};
