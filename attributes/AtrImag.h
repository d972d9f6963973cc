#pragma once
// Engine of the attribute dialog of image elements (111): width, placement
// mode (position, or position and size), the picture drawn and the textual
// and image attributes.
#include <string>

#include "attributes/defAtributos.h"

class cldGElto;
struct EstadoVentana;

struct CajasImag {
    std::string txtAncho, txtTexto;
    bool SituTam = false;  // optSituTam selected (mode 3)
    std::string Dibujo;    // the picture drawn (imgDibujo's name)
    std::string Imagen;    // the image attribute's name
    bool ModoActivo = true;
    std::string TextoMostrado;
};

bool SirveImag(const cldGElto& elto);
CajasImag CargaImag(const cldGElto& elto, EstadoVentana& estado, bool modificar);
// The two-option placement procedure: mode 3 or 0 when capturing.
void ActualizaModoImag(const CajasImag& c, EstadoVentana& estado, bool modificar);
bool CompruebaImag(CajasImag& c, EstadoVentana& estado, bool modificar, defAtributos::Interlocutor& dialogo);
bool EscribeImag(const CajasImag& c, cldGElto& elto, bool modificar);
