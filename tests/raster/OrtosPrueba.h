#pragma once
// Orthophoto lists for the tests: the dump and the builder of the independent
// script tests/tools/ort.py, and a list filled as the window fills it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "raster/ListaOrtos.h"

inline const std::string ScriptORT = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/ort.py";

inline std::string EjecutaORT(const std::string& argumentos, int& codigo) {
    std::string texto;
    FILE* tubo = popen(("/usr/bin/python3 " + ScriptORT + " " + argumentos).c_str(), "r");
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
    codigo = pclose(tubo);
    return texto;
}

// The dump's lines of a list file, which must hold what its header announces.
inline std::vector<std::string> VuelcaORT(const std::string& ruta) {
    int codigo = -1;
    std::istringstream in(EjecutaORT("vuelca '" + ruta + "'", codigo));
    EXPECT_EQ(codigo, 0) << ruta;
    std::vector<std::string> l;
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
}

// A list file written by the script (see its "construye").
inline void ConstruyeORT(const std::string& ruta, const std::string& argumentos) {
    int codigo = -1;
    EjecutaORT("construye '" + ruta + "' " + argumentos, codigo);
    ASSERT_EQ(codigo, 0) << argumentos;
}

inline RegOrtofoto Orto(const std::string& nombre, double base = 0) {
    RegOrtofoto r;
    r.FijaEsquinas({base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8});
    r.Ortofoto = nombre;
    return r;
}

inline ListaOrtos ListaDeOrtos(const std::vector<std::string>& nombres) {
    ListaOrtos l;
    l.NuevaListaOrtos();
    double base = 0;
    for (const std::string& n : nombres) {
        l.AmpliaListaOrtos();
        l.Registros[static_cast<std::size_t>(l.UltimoOrto)] = Orto(n, base);
        base += 10;
    }
    return l;
}
