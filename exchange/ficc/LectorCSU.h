#pragma once
// The CSU reference file of the FICC exports: its type-22 lines (one urban
// cadastral reference each, with its sheet, street code, house number and
// duplicate mark) loaded into a table, and the look-ups through which the
// centroid writer completes a centroid's sheet and street data.
//
// The file is read forward in pieces with its lines bounded, so a file of
// any size or a line of any length costs little memory. Look-ups answer the
// first record in file order that matches, through indices built once per
// load.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/ficc/EscritorFICC.h"

// One loaded type-22 record.
struct RegCSU {
    std::int32_t Manzana = -1;  // 1..99999, or -1
    std::int32_t Via = 0;       // 1..99999, or 0
    std::int16_t Parcela = -2;  // 1..329, or -2
    std::int16_t Policia = 0;   // 0..9999
    std::string Duplicado;      // 2 characters, blank-padded
    std::string Plano;          // 10 characters, blank-padded (all blanks: none)
    std::string RefCat;         // the 14 characters of columns 3-16
};

// A file shorter than this is no CSU file.
inline constexpr std::uint64_t MinimoArchivoCSU = 94;
// The warnings kept for the summary, in characters.
inline constexpr std::size_t LimiteAvisosCSU = 1800;

// What a load gives the window to show.
struct ResultadoCargaCSU {
    bool Leido = false;      // the file was there, long enough, and opened
    std::string Resumen;     // "Cargados n registros del archivo …" with the warnings
    std::string Error;       // the text of a failed open or read ("Error …"), or ""
};

class LectorCSU : public ReferenciasCSU {
public:
    // Replaces the table with the type-22 records of the file. A missing file
    // or one shorter than 94 bytes leaves the table empty, silently. A read
    // failure ends the load: what was read stays and the summary is made.
    ResultadoCargaCSU CargarCSU(const std::string& ruta);
    // One record decoded from a line (padded to 94 characters); false when the
    // line is not of type 22. `avisos` gets its warnings, each ended by CR LF.
    static bool DecodificaLinea(const std::string& linea, std::int32_t numeroLinea, RegCSU& r, std::string& avisos);

    void Vacia();
    std::int32_t NumRegCSU() const { return static_cast<std::int32_t>(tabla_.size()); }
    const std::vector<RegCSU>& Tabla() const { return tabla_; }

    // Where the look-ups report their misses, and whether the sheet look-up
    // runs for the same centroids (a street miss is then its to report).
    void Informe(InformeFICC* informe) { informe_ = informe; }
    bool CargaPlanoCSU = false;

    void BuscarViaCSU(cldGElto& e) override;
    void BuscarPlanoCSU(cldGElto& e) override;
    void BuscarRefCatCSU(cldGElto& e) override;

private:
    void Indexa();
    void Reporta(const std::string& linea);
    static std::int64_t Clave(std::int32_t manzana, std::int32_t parcela) {
        return static_cast<std::int64_t>(manzana) * 65536 + (parcela + 32768);
    }

    std::vector<RegCSU> tabla_;
    InformeFICC* informe_ = nullptr;
    // The first record of each key; for the sheet, the first with a sheet.
    std::unordered_map<std::int64_t, std::int32_t> porParcela_, planoPorParcela_;
    std::unordered_map<std::int32_t, std::int32_t> planoPorManzana_;
    std::unordered_map<std::string, std::int32_t> porRefCat_;
};
