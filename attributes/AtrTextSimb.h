#pragma once
// Engine of the attribute dialog of symbols (101, 102), labels (301), spot
// heights (302) and general labelling centroids (303 of kind 0): what it
// shows, its checks and what it writes back.
#include <cstdint>
#include <string>

#include "attributes/defAtributos.h"

class cldGElto;
struct EstadoVentana;

struct CajasTextSimb {
    // Texts of the boxes and the placement option (0, 1 or 3).
    std::string txtRotulo, txtAlto, txtAngulo, txtCota, txtTexto;
    std::int16_t Opcion = 0;
    std::string Imagen;  // the image attribute's name
    // What loading decided.
    std::string EtiquetaAlto = "Alto Carácter:";
    bool RotuloActivo = true;      // the label box
    bool Atributos = true;         // the image and textual attributes
    bool SoloCotaYTamaño = false;  // spot height: every other control disabled
    std::string Foco;
    std::string CotaInicial;
    std::string TextoMostrado;
};

// Types served: 101, 102, 301, 302, and 303 of kind 0.
bool SirveTextSimb(const cldGElto& elto);
// Loading; when capturing the placement mode is stored in the state.
CajasTextSimb CargaTextSimb(const cldGElto& elto, EstadoVentana& estado, bool modificar);
// The acceptance checks, in order; values that pass are stored in the state
// when capturing. True when none failed.
bool CompruebaTextSimb(CajasTextSimb& c, std::int16_t tipo, EstadoVentana& estado, bool modificar,
                       defAtributos::Interlocutor& dialogo);
// Write-back after a passed acceptance; true when the element changed.
bool EscribeTextSimb(const CajasTextSimb& c, cldGElto& elto, bool modificar);
