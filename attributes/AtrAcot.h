#pragma once
// Engine of the attribute dialog of dimensions (311): character height,
// capture mode and offset distance of new dimensions, the position of the
// value text along the line and, for a stored dimension, its value text.
#include <cstdint>
#include <string>

#include "attributes/defAtributos.h"

class cldGElto;
struct EstadoVentana;

struct CajasAcot {
    std::string txtRotulo, txtDistancia, txtAlto;
    bool Modo2 = false;         // optModo2 selected, else optModo3
    std::int32_t Posicion = 0;  // the slider, -100 to 100
    bool RotuloActivo = true;
    bool ModoActivo = true;
    bool DistanciaActiva = true;
    std::string Foco;
};

inline constexpr const char* EtiquetaAltoAcot = "Alto Carácter y Símbolos:  ";

bool SirveAcot(const cldGElto& elto);
CajasAcot CargaAcot(const cldGElto& elto, EstadoVentana& estado, bool modificar);
// The mode procedure: mode 2 or 3 when capturing, with the distance box.
void ActualizaModoAcot(CajasAcot& c, EstadoVentana& estado, bool modificar);
bool CompruebaAcot(CajasAcot& c, EstadoVentana& estado, bool modificar, defAtributos::Interlocutor& dialogo);
bool EscribeAcot(const CajasAcot& c, cldGElto& elto, bool modificar);
