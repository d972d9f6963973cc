#pragma once
// Engine of the classic disseminated centroid dialog (kinds 1230 subparcel,
// 1240 parcel): its label composed from the initial characters, the grid
// square and the parcel, and the checks on leaving a box that keep the focus.
#include "attributes/Centroides.h"

struct CajasDis : Centroides::Comunes, Centroides::Portal {
    std::string txtCaractIni, txtPlano, txtCuadricula, txtParcela;
    bool chkIncremento = false;
    std::string PlanoInicial, CaractIniInicial;
    std::int16_t Clase = 0;
    // What loading decided.
    std::string TituloRotulo = "Rótulo";
    bool ViaActiva = true, IncrementoActivo = true, RotuloActivo = true;
    std::string Foco;
};

bool SirveDis(const cldGElto& elto);
CajasDis CargaDis(const cldGElto& elto, EstadoVentana& estado, bool modificar);
// The parcel's label into txtRotulo.
void ComponerRotulo(CajasDis& c);
// Leaving a box; false keeps the focus in it (parcel, grid square).
bool ValidaParcelaDis(CajasDis& c, defAtributos::Interlocutor& dialogo);
bool ValidaCuadriculaDis(CajasDis& c, defAtributos::Interlocutor& dialogo);
void ValidaCaractIniDis(CajasDis& c);
void ValidaPlanoDis(CajasDis& c, defAtributos::Interlocutor& dialogo);
bool CompruebaDis(CajasDis& c, EstadoVentana& estado, bool modificar, defAtributos::Interlocutor& dialogo);
bool EscribeDis(const CajasDis& c, cldGElto& elto, bool modificar);
