#pragma once
// Layers of the shapefile and dBase reader tests: the committed fixtures'
// bytes, patched in place to make the faults a test needs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sstream>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "exchange/shp/ImportacionSHP.h"
#include "platform/Ajustes.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"

inline std::string BytesFixture(const std::string& nombre) {
    std::ifstream f(DatosPrueba("shp/" + nombre), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void PonBE(std::string& b, std::size_t pos, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<char>(v >> (24 - 8 * i));
}

inline void PonLE(std::string& b, std::size_t pos, std::uint32_t v, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) b[pos + i] = static_cast<char>(v >> (8 * i));
}

inline std::uint32_t LeeBE(const std::string& b, std::size_t pos) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[pos + i]);
    return v;
}

// Offset of the content of record r (1-based) of a shapefile, from its index:
// + 36 its part count, + 40 its point count, + 44 its part starts.
inline std::size_t ContenidoRegistro(const std::string& shx, std::int32_t r) {
    return static_cast<std::size_t>(LeeBE(shx, 100 + 8 * static_cast<std::size_t>(r - 1))) * 2 + 8;
}

inline bool TerminaEn(const std::string& texto, const std::string& fin) {
    return texto.size() >= fin.size() && texto.compare(texto.size() - fin.size(), fin.size(), fin) == 0;
}

// Whether Debian's python3-gdal is there, for the tests that ask GDAL.
inline bool HayGdal() { return std::system("/usr/bin/python3 -c 'import osgeo.ogr' > /dev/null 2>&1") == 0; }

// What a command prints.
inline std::string Salida(const std::string& orden) {
    std::string texto;
    if (FILE* tubo = popen(orden.c_str(), "r")) {
        char b[65536];
        for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
        pclose(tubo);
    }
    return texto;
}

// ---- Layer readers run over a delivery ----

inline std::string Entrega(const std::string& nombre) { return DatosPrueba("shp/entregas/" + nombre); }

inline std::string Fijo2(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

inline RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t valor = 10, std::int16_t estilo = 0,
              std::int16_t banderas = EnPantalla, const std::string& nombre2 = "") {
    RegCodigo c = CodigoPrueba(nombre, tipo, estilo, banderas);
    c.Valor = valor;
    c.Nombre2 = nombre2;
    return c;
}

// Every element of a document in one line each.
inline std::vector<std::string> Elementos(clDat& d) {
    std::vector<std::string> v;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        cldGElto& e = d.LeeElto();
        std::string t = e.Codigo() + " " + std::to_string(e.Tipo());
        if (e.Tipo() >= 201 && e.Tipo() <= 203) {
            if (e.Tipo() == 203) t += std::string(e.HayElin() ? " elin " : " - ") + std::to_string(e.Elin());
            double x, y, z;
            e.PrimerPunto();
            while (e.LeePunto(x, y, z)) t += " " + Fijo2(x) + "," + Fijo2(y);
        } else {
            t += " " + Fijo2(e.X0) + "," + Fijo2(e.Y0) + " z" + Fijo2(e.Z0) + " a" + std::to_string(e.Alto()) + " w" +
                 std::to_string(e.Ancho()) + " g" + Fijo2(e.Angulo) + " [" +
                 (e.Tipo() == 301 || e.Tipo() == 303 ? e.Rotulo() : "") + "] [" + e.AtrTextual + "]";
        }
        v.push_back(t);
    }
    return v;
}

// The codes of the DGC look-ups of the line, point and text layers.
inline std::vector<RegCodigo> CodigosDGCPrueba() {
    return {Cod("030201", 201),       Cod("030203", 203),       Cod("030204", 203, 10, 0, EnPantalla | 4),
            Cod("010101", 101, 3),    Cod("030302", 302, 3),    Cod("030303", 303, 3, 0, EnPantalla, "SEGUNDO"),
            Cod("030304", 303, 10, 1540), Cod("030301", 301, 10)};
}

// A run's state over a delivery, without the run: the map chosen by hand.
struct Capas {
    CarpetaPrueba dir;
    SistemaDePrueba s;
    AjustesMemoria aj;
    DocumentoPrueba doc{DocumentoPrueba::EnMemoria{}};
    ImportacionSHP imp;

    explicit Capas(const std::string& carpeta = Entrega("completa/MAPA.SHP"), int mapa = 0,
                   const std::vector<RegCodigo>& codigos = CodigosDGCPrueba()) {
        s->carpetaPersonal = dir.Ruta();
        InstalaAjustes(&aj);
        for (const RegCodigo& k : codigos) doc.Codigo(k);
        imp.valDat = &*doc;
        imp.Lectores = {};
        EXPECT_TRUE(imp.LeerMapas(carpeta));
        imp.Seleccion = std::to_string(mapa);
        imp.Check4 = true;
        imp.Check5 = false;
    }
    ~Capas() { InstalaAjustes(nullptr); }

    // Runs the import with only the given reader on its layer.
    std::vector<std::string> Lee(void (*lector)(ImportacionSHP&, const std::string&), const std::string& capa) {
        imp.Lectores.Lineas = [&](ImportacionSHP& i, const std::vector<std::string>& c) {
            if (c[0] == "ELEMLIN") lector(i, capa);
        };
        EXPECT_TRUE(imp.ImportarMapas());
        std::ifstream f(imp.ArchivoInforme(), std::ios::binary);
        const std::string t = AnsiAUtf8(std::string(std::istreambuf_iterator<char>(f), {}));
        // The readers' lines: between the map's title and the closing rule.
        std::vector<std::string> lineas;
        std::istringstream in(t);
        bool dentro = false;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (l.rfind("** Mapa: ", 0) == 0) {
                dentro = true;
                continue;
            }
            if (l == std::string(60, '>')) dentro = false;
            if (dentro) lineas.push_back(l);
        }
        return lineas;
    }
};

