#pragma once
// The recalculation of every parcel of a municipality's sketch folder, as
// its dialog runs it: each parcel folder opened in turn, recalculated with
// fixed settings (clParcela::RecalcularParcela), saved when it changed, and
// everything written to a report file that the dialog shows at the end. The
// progress goes to the dialog's bar through PanelCalculo.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "sketch/RegistroMunicipio.h"

class PanelCalculo;
class clParcela;

class RecalculoCroquis {
public:
    RecalculoCroquis();
    ~RecalculoCroquis();
    RecalculoCroquis(const RecalculoCroquis&) = delete;
    RecalculoCroquis& operator=(const RecalculoCroquis&) = delete;

    // The inputs, set before the run.
    std::string CopyRight;
    // The folder of the parcel folders, ending in the path separator.
    std::string PathParcelas;
    DatMUN DatosMunicipio;
    // A parcel the caller holds open: recalculated in place of opening the
    // folder of its exact reference, and saved with its lock set again.
    clParcela* ParActual = nullptr;
    bool TopoCal = false;
    std::string Titulo = "Importar formato FXCC/FXCU1/FXCR";

    // A negative Delegación or Municipio code: no run.
    bool MunicipioValido() const;
    // The three lines of the municipality, each ended by CR LF.
    std::string CabeceraInforme() const;
    // The parcel folders of PathParcelas (upper case, in the listing's
    // order) into NombresParcela; their number.
    std::int32_t LeeParcelas();
    const std::vector<std::string>& NombresParcela() const { return nombres_; }

    // Opens one parcel folder's parcel for the run: "" when it opened, else
    // the report lines that say why not (no final CR LF).
    std::string AbrirParcela(const std::string& nombre);
    clParcela* ParcelaTrabajo() const { return trabajo_.get(); }

    // The run over NombresParcela into the report file (a new temporary
    // file when none is named), the bar through the panel (its text gets
    // "Calculando..."); the report to show at the end: the file as written,
    // or, when it could not be written, the lines kept in memory and the
    // line that says so.
    std::string Ejecuta(PanelCalculo& panel, const std::string& archivoInforme = "");
    // The run's report file ("" before a run).
    const std::string& ArchivoInforme() const { return archivoInforme_; }

private:
    void EscribirInforme(const std::string& texto);

    clMath geometria_;
    std::vector<std::string> nombres_;
    std::unique_ptr<clParcela> trabajo_;
    std::string archivoInforme_;
    std::string informe_;
};
