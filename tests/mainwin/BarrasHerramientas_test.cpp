/*
 * Checks that BarrasPrincipales returns six toolbars with fixed button counts and leading blanks.
 * It also checks the key, style and hidden flag at chosen positions, so that reordering a table
 * entry shows up here.
 */
#include <gtest/gtest.h>

#include "mainwin/BarrasHerramientas.h"

TEST(BarrasHerramientas, TamanosYPosicionesFijas) {
    const auto& b = BarrasPrincipales();
    ASSERT_EQ(b.size(), 6u);
    struct Caso {
        int barra;
        std::size_t botones;
        int blancos;
    } casos[] = {{0, 44, 0}, {1, 38, 0}, {2, 15, 1}, {3, 21, 1}, {4, 26, 1}, {5, 32, 3}};
    for (const auto& c : casos) {
        EXPECT_EQ(b[c.barra].Botones.size(), c.botones) << b[c.barra].Nombre;
        EXPECT_EQ(b[c.barra].BlancosIniciales, c.blancos) << b[c.barra].Nombre;
    }
    struct Posicion {
        int barra, posicion;
        const char* clave;
        EstiloBoton estilo;
        bool oculto;
    } posiciones[] = {
        {0, 1, "New", EstiloBoton::Pulsar, false},     {0, 3, "Save", EstiloBoton::Pulsar, false},
        {0, 6, "Preview", EstiloBoton::Pulsar, true},  {0, 28, "D2ST", EstiloBoton::Grupo, false},
        {0, 34, "D2S0", EstiloBoton::Marcar, true},    {0, 37, "Maximiz", EstiloBoton::Pulsar, false},
        {0, 43, "CC", EstiloBoton::Marcar, false},     {1, 1, "", EstiloBoton::Hueco, false},
        {1, 15, "IncAuto", EstiloBoton::Marcar, false}, {1, 37, "Eliminar", EstiloBoton::Pulsar, false},
        {2, 15, "Orto", EstiloBoton::Marcar, false},   {3, 12, "Vertices", EstiloBoton::Marcar, false},
        {3, 13, "Extremos", EstiloBoton::Marcar, false}, {4, 17, "ModoCont", EstiloBoton::Marcar, false},
        {4, 23, "Mouse", EstiloBoton::Marcar, false},  {4, 25, "Plano", EstiloBoton::Marcar, false},
        {5, 5, "LN", EstiloBoton::Pulsar, false},      {5, 25, "D2c1", EstiloBoton::Pulsar, false},
        {5, 31, "D2PR", EstiloBoton::Pulsar, false},
    };
    for (const auto& p : posiciones) {
        // Positions are counted from 1, hence the index one lower. A Hueco entry has an empty key.
        const BotonBarra& boton = b[p.barra].Botones[p.posicion - 1];
        EXPECT_EQ(boton.Clave, p.clave) << b[p.barra].Nombre << " " << p.posicion;
        EXPECT_EQ(boton.Estilo, p.estilo) << p.clave;
        EXPECT_EQ(boton.Oculto, p.oculto) << p.clave;
    }
}
