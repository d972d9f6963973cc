#pragma once
// Lists for the tests: an empty list of a type, and entries added to it as
// the list window adds them.
#include <gtest/gtest.h>

#include <string>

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
