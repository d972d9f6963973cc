#pragma once
// What the parcel tests share: a file's bytes, and the dump of a parcel file
// by the independent reader tests/tools/parcela.py.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace parcela_prueba {

inline std::vector<std::uint8_t> Bytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline void Escribe(const std::string& ruta, const std::vector<std::uint8_t>& b) {
    std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                static_cast<std::streamsize>(b.size()));
}

// The output of a script of tests/tools with its arguments, and its exit
// status.
inline std::string EjecutaHerramienta(const std::string& herramienta, const std::string& argumentos, int& codigo) {
    const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/" + herramienta;
    std::string texto;
    FILE* tubo = popen(("/usr/bin/python3 " + guion + " " + argumentos).c_str(), "r");
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
    codigo = pclose(tubo);
    return texto;
}

// The value after "nombre=" in a dump of one "name=value" per line;
// "<falta>" when the dump has no such line.
inline std::string CampoVolcado(const std::string& volcado, const std::string& nombre) {
    const std::string clave = "\n" + nombre + "=";
    const std::size_t i = ("\n" + volcado).find(clave);
    if (i == std::string::npos) return "<falta>";
    const std::size_t desde = i + clave.size() - 1;
    return volcado.substr(desde, volcado.find('\n', desde) - desde);
}

// The reader's dump of a file, and its exit status.
inline std::string VuelcaTexto(const std::string& ruta, int& codigo) {
    return EjecutaHerramienta("parcela.py", "vuelca '" + ruta + "'", codigo);
}

}  // namespace parcela_prueba
