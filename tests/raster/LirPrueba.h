#pragma once
// Reference image lists for the tests: the dump and the builders of the
// independent script tests/tools/lir.py, and ".geo" files beside images.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline const std::string ScriptLIR = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/lir.py";

inline std::string EjecutaLIR(const std::string& argumentos, int& codigo) {
    std::string texto;
    FILE* tubo = popen(("/usr/bin/python3 " + ScriptLIR + " " + argumentos).c_str(), "r");
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
    codigo = pclose(tubo);
    return texto;
}

// The dump's lines of a list file, which must hold what its header announces.
inline std::vector<std::string> VuelcaLIR(const std::string& ruta) {
    int codigo = -1;
    std::istringstream in(EjecutaLIR("vuelca '" + ruta + "'", codigo));
    EXPECT_EQ(codigo, 0) << ruta;
    std::vector<std::string> l;
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
}

// A list file written by the script ("construye" or "cabecera" and its arguments).
inline void ConstruyeLIR(const std::string& ruta, const std::string& orden, const std::string& argumentos) {
    int codigo = -1;
    EjecutaLIR(orden + " '" + ruta + "' " + argumentos, codigo);
    ASSERT_EQ(codigo, 0) << argumentos;
}

// A ".geo" of two corners, and an image file beside it (its bytes do not matter).
inline void EscribeGeo(const std::string& ruta, const std::string& texto) { std::ofstream(ruta) << texto; }
inline void EscribeImagenConGeo(const std::string& imagen, const std::string& geo, const std::string& texto) {
    std::ofstream(imagen) << "imagen";
    EscribeGeo(geo, texto);
}
