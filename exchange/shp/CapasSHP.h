#pragma once
// The layer readers of the parcel-map import and the frame they all run in:
// the layer's files found and checked, the records of the map being imported
// that are current, the DGC code look-up, the report lines, the add step and
// the closing summary. Each reader gives only its attribute and geometry step
// and the tail of its summary.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ImportacionSHP;
struct RegistroSHP;

// The number a field's text begins with: blanks skipped, an optional sign,
// figures and "." as decimal point, reading stopped at the first other
// character; 0 when there is none.
double NumeroCampoSHP(std::string_view texto);
// The same rounded to the nearest whole number, halves to the even one; a
// value beyond 32 bits raises the overflow error.
std::int32_t EnteroCampoSHP(std::string_view texto);

// One record of a layer, as the frame hands it to its reader.
struct RegistroCapaSHP {
    std::int32_t r = 0;  // 1-based
    std::int32_t t = 0;  // TTGGSS, its code found and made current
    const RegistroSHP* forma = nullptr;
};

class MarcoCapaSHP {
public:
    // `procedimiento` names the reader in the lines of its failures.
    MarcoCapaSHP(ImportacionSHP& imp, std::string capa, std::string procedimiento);

    // Without a report line when the shapefile is missing or not valid.
    bool Silenciosa = false;
    // The parts are a polygon's rings: one closed in the file that cleans to
    // fewer than 4 points encloses nothing and is left, as a ring the
    // cleaning refuses is.
    bool Poligonos = false;

    // Reads the layer for the map being imported; `paso` runs for every
    // record of the map that is current, whose shape was read and whose code
    // was found; `cuentas` gives the tail of the summary line.
    void Lee(const std::function<void(const RegistroCapaSHP&)>& paso, const std::function<std::string()>& cuentas);

    // The steps of Lee, for the readers that walk a layer their own way:
    // the layer's two files present (false after its notice);
    bool Presentes();
    // both opened and their record counts compared; n the shapefile's count
    // (false after its lines, nothing left open);
    bool Abre(std::int32_t& n);
    // whether record r is of the map being imported and current; it becomes
    // the record that the field readings read;
    bool Actual(std::int32_t r);
    // the record read from the shapefile, counted, or its line when it cannot
    // be read;
    bool LeeForma(std::int32_t r, RegistroSHP& forma);
    // "** L: n registros - " + tail, to the report and the log.
    void Resumen(const std::string& cola);
    // The line of a record whose coordinates are not finite.
    void CoordenadasNoValidas(std::int32_t r);
    // Every ring of a shape as a line of the element prepared (its code and
    // type set); each line added counts in Elementos. A part whose start is
    // bad has its report line and the next part follows.
    void AñadeAnillos(const RegistroSHP& forma, std::int32_t r);

    // Fields of the record being read: raw text, whole number, number.
    std::string Texto(const char* campo) const;
    std::int32_t Entero(const char* campo) const;
    double Numero(const char* campo) const;

    // The add step: the element object into the open document (and into the
    // map's own document when there is one). False, with its report line, when
    // the open document refused it; the caller counts a true.
    bool Añade();

    // Report lines: to the report, and to the log as well.
    void Informe(const std::string& linea);
    void InformeYEstado(const std::string& linea);

    const std::string& Capa() const { return capa_; }
    const std::string& Shp() const { return shp_; }
    // "ERROR: " + layer + ": ".
    const std::string& PrefijoError() const { return prefijoError_; }
    // "ERROR: Código DGC t (transformado a NAME": the head of the readers'
    // refusals of a code.
    std::string Cabeza(std::int32_t t) const;

    std::int32_t Registros = 0;
    std::int32_t Elementos = 0;
    std::int32_t Centroides = 0;

private:
    ImportacionSHP& imp_;
    std::string capa_;
    std::string procedimiento_;
    std::string shp_;
    std::string dbf_;
    std::string prefijoError_;
    std::int32_t r_ = 0;
    // The table's index of each field name asked, found once per layer.
    mutable std::vector<std::pair<const char*, std::int32_t>> indices_;
};

// The point buffer of the run cleaned as a line (tolerance 0.022, two
// decimals); true when two points at least are left.
bool DepuraLinea(ImportacionSHP& imp);

// The readers of this folder.
void LeerCapaLineas(ImportacionSHP& imp, const std::string& capa);
void LeerCapaPuntos(ImportacionSHP& imp, const std::string& capa);
void LeerCapaTextos(ImportacionSHP& imp, const std::string& capa);
