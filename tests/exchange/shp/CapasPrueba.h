#pragma once
// Layers of the shapefile and dBase reader tests: the committed fixtures'
// bytes, patched in place to make the faults a test needs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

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
