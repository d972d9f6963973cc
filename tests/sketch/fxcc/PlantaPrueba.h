#pragma once
// What the floor-plan tests share: an import with a parcel made in a
// temporary municipality folder, its report lines, a floor-plan DXF written
// group by group, and the elements of a floor read back through its file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"
#include "sketch/fxcc/LectorPlantaDXF.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace prueba_fxcc {

struct Oyente : OyenteCalculo {
    std::vector<std::string> lineas;
    void Mensaje(const std::string& t) override { lineas.push_back(t); }
    bool Tiene(const std::string& t) const { return std::find(lineas.begin(), lineas.end(), t) != lineas.end(); }
    std::size_t Cuenta(const std::string& t) const {
        return static_cast<std::size_t>(std::count(lineas.begin(), lineas.end(), t));
    }
};

// A floor-plan DXF built group by group (CR LF lines).
struct DXF {
    std::string texto;
    DXF& G(int codigo, const std::string& valor) {
        texto += std::to_string(codigo) + "\r\n" + valor + "\r\n";
        return *this;
    }
    DXF& G(int codigo, double valor) { return G(codigo, Num(valor)); }
    static std::string Num(double v) {
        std::ostringstream s;
        s.precision(17);
        s << v;
        return s.str();
    }
    DXF& Abre() { return G(0, "SECTION").G(2, "ENTITIES"); }
    DXF& Cierra() { return G(0, "ENDSEC").G(0, "EOF"); }
    DXF& Linea(const std::string& capa, double x1, double y1, double x2, double y2) {
        return G(0, "LINE").G(8, capa).G(10, x1).G(20, y1).G(30, 0.0).G(11, x2).G(21, y2).G(31, 0.0);
    }
    DXF& Texto(const std::string& capa, const std::string& t, double x, double y, double angulo = 0) {
        return G(0, "TEXT").G(8, capa).G(10, x).G(20, y).G(40, 2.0).G(1, t).G(50, angulo);
    }
    DXF& Polilinea(const std::string& capa, const std::vector<std::pair<double, double>>& puntos, bool fin = true) {
        G(0, "POLYLINE").G(8, capa).G(66, 1.0);
        for (const auto& [x, y] : puntos) G(0, "VERTEX").G(8, capa).G(10, x).G(20, y).G(30, 0.0);
        if (fin) G(0, "SEQEND");
        return *this;
    }
};

// An import of normas 15 or 240 with one parcel made, ready for floors.
struct PlantaPrueba {
    GuionAvisos guion;
    SistemaDePrueba sistema;
    CarpetaPrueba dir;
    Oyente oyente;
    ImportacionFXCC imp;
    LectorPlantaDXF lector{imp};
    explicit PlantaPrueba(std::int16_t normas = 15, const std::string& ref = "1234567VK4713S") {
        defCroquis::CargaTablasCroquis();
        sistema->carpetaPrograma = QUIMBREL_BIN;
        imp.Oyente(&oyente);
        imp.Normas = normas;
        imp.CodDel = 28;
        imp.CodMun = 79;
        imp.Id = "A";
        imp.CopyRight = "Selvatro - Cartografía catastral";
        imp.RutaCroquis = dir / "28079AU1/Croquis/";
        imp.RutaFotos = dir / "28079AU1/Fotos/";
        imp.PathDatImag = dir / "Imagenes/";
        std::filesystem::create_directories(imp.RutaCroquis);
        std::filesystem::create_directories(imp.RutaFotos);
        ParcelaFXCC p;
        p.RefCatastral = ref;
        p.Carpeta = dir / "FXCC";
        imp.Parcelas.push_back(p);
        imp.CrearParcela(0);
        lector.ArchivoDXF = dir / "PLANO.DXF";
    }
    void Escribe(const std::string& contenido) { std::ofstream(lector.ArchivoDXF, std::ios::binary) << contenido; }
    // Reads the DXF as the General floor ("GN") or as significant floor n.
    bool Lee(int n = 0, const std::string& codigo = "") {
        imp.TipoPlantaDXF = n == 0 ? "PG" : "PS";
        lector.NumPlantaDXF = static_cast<std::int16_t>(n);
        const std::string c = !codigo.empty() ? codigo : n == 0 ? "GN" : (n < 10 ? "0" : "") + std::to_string(n);
        return lector.LeeArchivoDXF(c, n == 0 ? "General" : "Planta", 1);
    }
    // The floor's drawing, open read-only ("" when it opened).
    std::string Abre(const std::string& codigo, std::unique_ptr<clDat>& doc) {
        if (!imp.ParcelaActual->BuscaPlanta(codigo)) return "sin planta " + codigo;
        return imp.ParcelaActual->AbreArchivoPlanta(imp.ParcelaActual->LeePlanta().ArchivoSLV, false, doc);
    }
};

}  // namespace prueba_fxcc
