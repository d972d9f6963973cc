// What the sketch benchmarks share: the median of the turns, the time since a
// start, the program's folder (where the seed code list was built), a parcel
// in a folder of its own under the temporary folder with its floors made on
// request, the two elements most floors are drawn with and a floor of rooms.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace croquis_banco {

namespace fs = std::filesystem;

inline const std::string Familia = "Selvatro - Cartografía catastral";

inline double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double Segundos(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

class SistemaBanco : public Sistema {
public:
    std::string CarpetaPrograma() const override { return QUIMBREL_BIN; }
};

// An urban parcel "1234567VK4713S" in the folder `prefijo` + the process id,
// removed with everything in it at the end.
struct ParcelaBanco {
    explicit ParcelaBanco(const std::string& prefijo) {
        InstalaSistema(&sistema);
        defCroquis::CargaTablasCroquis();
        carpeta = fs::temp_directory_path() / (prefijo + std::to_string(::getpid()));
        fs::create_directories(carpeta);
        DescParcela d;
        d.Normas = 15;
        d.RefCatastral = "1234567VK4713S";
        d.Firma = Familia;
        d.CarpetaParcela = carpeta.string() + "/";
        d.ArchivoParcela = d.CarpetaParcela + "parcela.par";
        p.Inicio(d, &gm, false);
    }
    ~ParcelaBanco() {
        std::error_code ec;
        fs::remove_all(carpeta, ec);
        InstalaSistema(nullptr);
    }
    ParcelaBanco(const ParcelaBanco&) = delete;
    ParcelaBanco& operator=(const ParcelaBanco&) = delete;

    // A new floor filled by `llena`, saved; its file name (empty when the
    // floor could not be made).
    template <class F>
    std::string Planta(const std::string& codigo, const std::string& nombre, F&& llena) {
        std::unique_ptr<clDat> doc;
        if (!p.CrearPlanta(codigo, nombre, 1, doc).empty()) return "";
        llena(*doc);
        doc->GuardaSiModificado(false, false);
        doc.reset();
        p.BuscaPlanta(codigo);
        return p.LeePlanta().ArchivoSLV;
    }

    SistemaBanco sistema;
    fs::path carpeta;
    clMath gm;
    clParcela p;
};

inline void Linea(clDat& d, const std::string& codigo, double x1, double y1, double x2, double y2) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(201);
    e.AñadePunto(x1, y1, 0);
    e.AñadePunto(x2, y2, 0);
    d.AñadeElto(e);
}

inline void Centroide(clDat& d, const std::string& codigo, double x, double y, const std::string& rotulo) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(303);
    e.Centroide(1415);
    e.X0 = x, e.Y0 = y;
    e.Alto(20), e.Ancho(16);
    e.Rotulo(rotulo);
    d.AñadeElto(e);
}

// A floor of nx by ny rooms of 3 m from (1000, 1000): every side its own
// segment "LI", an upright side and a level one in turn, and a unit "CI" in
// each room labelled "V.1", "V.2"... column by column.
inline void Locales(clDat& d, int nx, int ny) {
    constexpr double L = 3;
    const int n = std::max(nx, ny);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i <= nx && j < ny) Linea(d, "LI", 1000 + i * L, 1000 + j * L, 1000 + i * L, 1000 + (j + 1) * L);
            if (i <= ny && j < nx) Linea(d, "LI", 1000 + j * L, 1000 + i * L, 1000 + (j + 1) * L, 1000 + i * L);
        }
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            Centroide(d, "CI", 1000 + (i + 0.5) * L, 1000 + (j + 0.5) * L, "V." + std::to_string(i * ny + j + 1));
}

}  // namespace croquis_banco
