// The shapefile and dBase readers against GDAL: every record's parts, points
// and fields as python3-gdal reads them (tests/tools/shp.py), for each
// fixture and a generated layer of 10 000 polygons. Skipped when Debian's
// python3-gdal is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/shp/LectorDBF.h"
#include "exchange/shp/LectorSHP.h"
#include "tests/exchange/shp/CapasPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

// The dump script sits in a tools folder beside the test data folder.
const std::string Script = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/shp.py";



// Lowercase hex of n bytes, two digits per byte with the high nibble first: bytes 0x0A, 0xFF give
// "0aff". An empty range gives "-", so every line has a value.
std::string Hexa(const void* p, std::size_t n) {
    static const char cifras[] = "0123456789abcdef";
    std::string h;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<const unsigned char*>(p)[i];
        h += cifras[b >> 4];
        h += cifras[b & 15];
    }
    return h.empty() ? "-" : h;
}

std::string Recorta(std::string t, bool delante) {
    // If the text is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and the text
    // empties.
    t.erase(t.find_last_not_of(' ') + 1);
    // Leading blanks go only when asked.
    if (delante) t.erase(0, t.find_first_not_of(' '));
    return t;
}

// The same dump as the script's, from the program's readers.
std::string VolcadoPropio(const std::string& base) {
    LectorSHP shp;
    LectorDBF dbf;
    std::string informe;
    // A missing or bad .shp does not stop the dump; every record then prints as "R n -".
    const bool hayFormas = shp.OpenSHPCat(base + ".shp", informe);
    // Without the table the dump is one line, and the comparison fails on it.
    if (!dbf.OpenDBFCat(base + ".dbf", informe)) return "sin tabla: " + informe;
    std::int32_t longitud = 0, numCampos = 0;
    const std::int32_t registros = dbf.NumRegistrosDBF(longitud);
    std::vector<DescriptorCampoDBF> campos;
    dbf.CamposDBF(numCampos, campos);
    std::ostringstream s;
    s << "N " << registros << "\n";
    RegistroSHP r;
    for (std::int32_t n = 1; n <= registros; ++n) {
        std::int32_t tipo = 0;
        if (!hayFormas || !shp.LeerRegistroSHP(n, r, tipo)) {
            s << "R " << n << " -\n";
        } else {
            std::vector<std::string> partes;
            for (std::int32_t k = 0; k < r.NumPartes; ++k) {
                // A part runs from its start to the next part's start, and the last part to the
                // point count.
                const std::int32_t desde = r.Partes[k], hasta = k + 1 < r.NumPartes ? r.Partes[k + 1] : r.NumPuntos;
                // Each point is dumped as its 16 raw bytes.
                partes.push_back(Hexa(r.Puntos.data() + desde, 16 * static_cast<std::size_t>(hasta - desde)));
            }
            // Parts are sorted, so only their contents must match, not their order.
            std::sort(partes.begin(), partes.end());
            s << "R " << n << " " << r.NumPartes << " " << r.NumPuntos << "\n";
            for (const auto& p : partes) s << "P " << p << "\n";
        }
        for (const DescriptorCampoDBF& c : campos) {
            std::int32_t l = 0;
            std::int16_t clase = 0;
            // Character fields keep their leading blanks; every other class loses them.
            std::string texto = Recorta(dbf.CampoDBF(n, c.Nombre, l, clase), clase != ClaseCaracterDBF);
            std::string valor = texto;
            // Numbers compare as the 8 raw bytes of the double parsed; an empty text, or one
            // strtod does not wholly consume such as "*****", gives an empty value.
            if (clase == ClaseNumericoDBF) {
                char* fin = nullptr;
                const double v = std::strtod(texto.c_str(), &fin);
                valor = texto.empty() || *fin ? "" : std::string(reinterpret_cast<const char*>(&v), 8);
            } else if (clase == ClaseOtraDBF && texto == "00000000") {
                valor.clear();
            }
            s << "F " << c.Nombre << " " << Hexa(valor.data(), valor.size()) << "\n";
        }
    }
    return s.str();
}

void Compara(const std::string& base) {
    // The script's dump of the same layer as GDAL reads it.
    const std::string gdal = Salida("/usr/bin/python3 " + Script + " vuelca '" + base + ".shp'");
    const std::string propio = VolcadoPropio(base);
    ASSERT_FALSE(gdal.empty()) << base;
    std::istringstream a(gdal), b(propio);
    std::string la, lb;
    int linea = 0;
    while (true) {
        // Both dumps are read line by line together; if one ends first, the other's next line is
        // shown.
        const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        ++linea;
        ASSERT_EQ(ha, hb) << base << " línea " << linea << ": " << (ha ? la : lb);
        if (!ha) break;
        ASSERT_EQ(la, lb) << base << " línea " << linea;
    }
}

}  // namespace

TEST(LectorSHPGdal, FixturesComoLasLeeGdal) {
    if (!HayGdal()) GTEST_SKIP() << "python3-gdal no está instalado";
    for (const char* capa : {"parcelas", "ejes", "rotulos", "nulos", "vacia"}) Compara(DatosPrueba("shp/") + capa);
}

TEST(LectorSHPGdal, DiezMilPoligonosComoLosLeeGdal) {
    if (!HayGdal()) GTEST_SKIP() << "python3-gdal no está instalado";
    CarpetaPrueba d;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + Script + " genera '" + d.Ruta() + "' 10000").c_str()), 0);
    Compara(d / "capa");
}
