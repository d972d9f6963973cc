#pragma once
// What an outside command (an oracle script, a GDAL tool) writes on its
// standard output, whole, and its lines without their ends.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

inline std::string SalidaOrden(const std::string& orden) {
    std::string texto;
    if (FILE* tubo = popen(orden.c_str(), "r")) {
        char b[65536];
        for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
        pclose(tubo);
    }
    return texto;
}

// Lines at LF, a CR before it dropped; empty lines kept.
inline std::vector<std::string> LineasDe(const std::string& texto) {
    std::vector<std::string> v;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        v.push_back(l);
    }
    return v;
}
