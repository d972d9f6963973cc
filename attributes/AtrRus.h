#pragma once
// Engine of the classic rural centroid dialog (kinds 1330 subparcel, 1340
// parcel, 1350 polygon), with the automatic unique subparcel of parcels.
#include "attributes/Centroides.h"

struct CajasRus : Centroides::Comunes {
    std::string txtPoligono, txtZonaCon, txtEntMenor, txtParcela, txtCodSprUnica;
    bool chkAbstracta = false, chkIncremento = false, chkSprAuto = false, chkSepSprUnica = false;
    std::int32_t ParcelaAlEntrar = 0;
    std::int16_t Clase = 0;
    // What loading decided.
    std::string TituloRotulo = "Rótulo";
    bool AbstractaActiva = true, IncrementoActivo = true, ParcelaActiva = true;
    bool SprActiva = true;     // chkSprAuto
    bool CodSprActivo = true;  // lblCodSprUnica, txtCodSprUnica, chkSepSprUnica
    bool RotuloActivo = true;
    std::string Foco;
};

inline constexpr const char* EtiquetaCodSprUnica = "Código Spr. Unica (0000):";

bool SirveRus(const cldGElto& elto);
CajasRus CargaRus(const cldGElto& elto, EstadoVentana& estado, bool modificar);
// Leaving and entering boxes (none keeps the focus).
void ValidaRotuloRus(CajasRus& c);
void EntraParcelaRus(CajasRus& c);
void ValidaParcelaRus(CajasRus& c, bool modificar);
void ValidaPoligonoRus(CajasRus& c);
// The unique-subparcel check box: its controls, and the state at once.
void SprAutoRus(CajasRus& c, EstadoVentana& estado, bool modificar);
bool CompruebaRus(CajasRus& c, EstadoVentana& estado, bool modificar, clDat* dat, defAtributos::Interlocutor& dialogo);
bool EscribeRus(const CajasRus& c, cldGElto& elto, bool modificar);
