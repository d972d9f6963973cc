#pragma once
// A CSU street line as the export lays it out (94 bytes, no line end), its
// texts given as the file's bytes, for the import tests.
#include <string>

inline std::string Linea91(const std::string& numero, const std::string& siglas, const std::string& nombre,
                           const std::string& codigo) {
    auto campo = [](std::string t, std::size_t n) {
        t.resize(n, ' ');
        return t;
    };
    return "91" + std::string(14, ' ') + campo(numero, 10) + std::string(5, ' ') + campo(siglas, 6) +
           campo(nombre, 41) + campo(codigo, 16);
}
