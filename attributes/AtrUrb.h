#pragma once
// Engine of the classic urban centroid dialog (kinds 1130 subparcel, 1140
// parcel, 1150 block).
#include "attributes/Centroides.h"

struct CajasUrb : Centroides::Comunes, Centroides::Portal {
    std::string txtManzana, txtPlano, txtParcela;
    bool chkRotNum = false, chkIncremento = false;
    std::string PlanoInicial;
    std::int16_t Clase = 0;  // the centroid kind
    // What loading decided.
    std::string TituloRotulo = "Rótulo";
    bool ParcelaActiva = true, ViaActiva = true, ChecksActivos = true, IncrementoActivo = true;
    bool RotuloActivo = true;
    std::string Foco;
};

bool SirveUrb(const cldGElto& elto);
CajasUrb CargaUrb(const cldGElto& elto, EstadoVentana& estado, bool modificar);
// The parcel's label rule (kind 1140): the parcel box rounded, the label
// from it, numeric or by its two-character code.
void ReglaRotuloParcela(CajasUrb& c);
// Leaving a box (none keeps the focus).
void ValidaManzanaUrb(CajasUrb& c);
void ValidaParcelaUrb(CajasUrb& c);
void ValidaPlanoUrb(CajasUrb& c);
// A street code chosen in the picker: written up to 99999, else the message.
void ViaElegida(std::string& txtVia, std::int64_t numero, defAtributos::Interlocutor& dialogo);
bool CompruebaUrb(CajasUrb& c, EstadoVentana& estado, bool modificar, defAtributos::Interlocutor& dialogo);
bool EscribeUrb(const CajasUrb& c, cldGElto& elto, bool modificar);
