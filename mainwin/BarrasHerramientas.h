#pragma once
// The main window's six toolbars as one table: each button's key, tooltip,
// style and whether it is created hidden. Positions count from 1 and include
// separators; they are fixed, since the command-state refresh addresses
// buttons by position.
#include <string>
#include <vector>

enum class EstiloBoton { Pulsar, Marcar, Grupo, Separador, Hueco };

struct BotonBarra {
    std::string Clave;
    std::string Consejo;
    EstiloBoton Estilo = EstiloBoton::Pulsar;
    bool Oculto = false;
};

struct BarraHerramientas {
    std::string Nombre;  // tbToolBar, tbToolBar2, tbToolbar3, tbToolbar4, tbToolbar5, tbToolbar8
    std::vector<BotonBarra> Botones;
    // Buttons kept disabled at the left end (blank buttons), by position.
    int BlancosIniciales = 0;
};

// The six toolbars in the order tbToolBar, tbToolBar2, tbToolbar3,
// tbToolbar4, tbToolbar5, tbToolbar8.
const std::vector<BarraHerramientas>& BarrasPrincipales();
