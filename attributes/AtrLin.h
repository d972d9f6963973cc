#pragma once
// Engine of the attribute dialog of lines (201 2D, 202 contour, 203 3D):
// capture mode, z, linear entity number and code coincidences.
#include <array>
#include <cstdint>
#include <string>

#include "attributes/defAtributos.h"

class cldGElto;
class clDat;
struct EstadoVentana;

struct CajasLin {
    std::string txtElin, txtVector, txtAngulo, txtCota, txtTexto;
    std::array<std::string, 3> txtCd, txtEln;
    bool chkCoinc = false;
    bool Continuo = false;  // optModoCont selected
    std::string Imagen;
    // What loading decided.
    bool ModoActivo = true;  // capture mode group (capturing only)
    bool CotaActiva = true;
    bool ElinActiva = true;
    bool CoincActiva = true;
    bool Atributos = true;  // shown (always disabled here)
    std::string Foco;
    std::string CotaInicial;
    bool CoincInicial = false;
    std::array<std::string, 3> CdInicial, ElnInicial;
    std::string TextoMostrado;
};

bool SirveLin(const cldGElto& elto);
CajasLin CargaLin(cldGElto& elto, const EstadoVentana& estado, bool modificar);
// The checks of steps 1 to 13, in order (the coincident codes are looked up
// in the document, whose current code is put back afterwards).
bool CompruebaLin(CajasLin& c, cldGElto& elto, EstadoVentana& estado, bool modificar, clDat* dat,
                  defAtributos::Interlocutor& dialogo);
bool EscribeLin(const CajasLin& c, cldGElto& elto, bool modificar);
// A number chosen in the linear-entity picker for box 0 (txtElin) or 1 to 3
// (txtEln1..3): written when it is at most 999999999, else the message and
// the box keeps its text. Nothing when nothing was chosen (number <= 0).
void NumeroElegidoLin(CajasLin& c, int caja, std::int64_t numero, defAtributos::Interlocutor& dialogo);
