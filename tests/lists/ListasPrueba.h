#pragma once
// Lists for the tests: an empty list of a type, entries added to it as the
// list window adds them, and the dump of a list file by the independent
// reader tests/tools/lag.py.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "lists/ListaArchivos.h"

inline ListaArchivos ListaNueva(std::int32_t tipo = ListaSimple) {
    ListaArchivos l;
    l.TipoLista = tipo;
    l.IniciaLista();
    return l;
}

inline void Añade(ListaArchivos& l, const std::string& nombre, const std::string& plano = "") {
    l.AmpliaLista();
    EXPECT_TRUE(l.Registros[l.UltimoRegistro].FijaArchivo(nombre)) << nombre;
    EXPECT_TRUE(l.Registros[l.UltimoRegistro].FijaPlano(plano)) << plano;
}

inline const std::string LectorLAG = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/lag.py";

// The dump of the independent reader and its exit code.
inline std::string Vuelca(const std::string& ruta, int& codigo) {
    std::string texto;
    FILE* tubo = popen(("/usr/bin/python3 " + LectorLAG + " vuelca '" + ruta + "'").c_str(), "r");
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
    codigo = pclose(tubo);
    return texto;
}

inline std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> l;
    std::istringstream in(texto);
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
}

// The dump's lines of a list file, which must hold what its header announces.
inline std::vector<std::string> VuelcaLAG(const std::string& ruta) {
    int codigo = -1;
    std::vector<std::string> l = Lineas(Vuelca(ruta, codigo));
    EXPECT_EQ(codigo, 0) << ruta;
    return l;
}
