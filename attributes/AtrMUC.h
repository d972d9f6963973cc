#pragma once
// Engine of the MUC centroid dialogs (kinds 1531 construction subparcel,
// 1536 cultivation subparcel, 1540 parcel, 1550 polygon or block) in the
// urban (22) and rural (33) styles: the shared label, norms, street and
// reference steps, and each style's identity boxes and reference.
#include <cstdint>
#include <string>

#include "attributes/Centroides.h"

class cldGElto;
class clDat;
struct EstadoVentana;

struct CajasMUC : Centroides::Comunes, Centroides::Portal {
    std::string txtParaje, txtNormas, txtRefCat, txtParcela;
    bool chkIncremento = false;
    std::int16_t Clase = 0;
    std::int32_t ParcelaAlEntrar = 0;
    // What loading decided.
    std::string TituloRotulo = "Rótulo";
    bool NormasActivas = false, ViaActiva = true, IncrementoActivo = true, RotuloActivo = true;
    bool ParcelaActiva = true;
    std::string Foco;
};

// Type 303 of a MUC kind.
bool SirveMUC(const cldGElto& elto);

// ---- Checks on leaving the shared boxes (false keeps the focus) ----
// A whole number: the box shows it rounded, then its range.
bool SaleEntero(std::string& caja, std::int64_t min, std::int64_t max, const std::string& hallazgo,
                const std::string& nombre, defAtributos::Interlocutor& dialogo);
bool SaleViaMUC(CajasMUC& c, defAtributos::Interlocutor& dialogo);
bool SalePoliciaMUC(CajasMUC& c, defAtributos::Interlocutor& dialogo);
bool SaleParajeMUC(CajasMUC& c, defAtributos::Interlocutor& dialogo);
bool SaleAltoMUC(CajasMUC& c, defAtributos::Interlocutor& dialogo);
bool SaleAnguloMUC(CajasMUC& c, defAtributos::Interlocutor& dialogo);
bool SaleCotaMUC(CajasMUC& c, defAtributos::Interlocutor& dialogo);
// The label: the norms check with its questions (subparcels only).
bool SaleRotuloMUC(CajasMUC& c, defAtributos::Interlocutor& dialogo);
// Entering the parcel box.
void EntraParcelaMUC(CajasMUC& c);

// ---- Steps every MUC dialog shares ----
// Loading before the dialog's identity set-up, and after it.
void CargaInicio(CajasMUC& c, const cldGElto& elto, EstadoVentana& estado);
void CargaFin(CajasMUC& c, const cldGElto& elto, EstadoVentana& estado, bool modificar);
// Acceptance: the label of a subparcel (step E), the street of a parcel
// (step F) and the reference (step G, the focus on caja when refused).
void CompruebaRotulo(CajasMUC& c, defAtributos::Interlocutor& dialogo, bool& bien);
bool CompruebaVia(CajasMUC& c, defAtributos::Interlocutor& dialogo);
bool CompruebaReferencia(const std::string& ref, const std::string& caja, defAtributos::Interlocutor& dialogo);

// ---- Urban style ----
struct CajasUrbMUC : CajasMUC {
    std::string txtManzana, txtPlano, txtParAlfa;
    bool chkRotNum = false;
    bool RotNumActivo = true;
    std::string PlanoInicial;
};
CajasUrbMUC CargaUrbMUC(const cldGElto& elto, EstadoVentana& estado, bool modificar);
// 14 characters: block in five figures, the parcel's two-character code
// ("00" for a block centroid), the plan right-aligned in seven.
void ComponerRefCatUrb(CajasUrbMUC& c);
void ReglaRotuloParcelaMUC(CajasUrbMUC& c);
bool SaleManzanaUrbMUC(CajasUrbMUC& c, defAtributos::Interlocutor& dialogo);
bool SaleParcelaUrbMUC(CajasUrbMUC& c, bool modificar, defAtributos::Interlocutor& dialogo);
bool SalePlanoUrbMUC(CajasUrbMUC& c, defAtributos::Interlocutor& dialogo);
bool CompruebaUrbMUC(CajasUrbMUC& c, EstadoVentana& estado, bool modificar, defAtributos::Interlocutor& dialogo);
// Whether the reference is to be written (capturing, or a part moved).
bool RefCatCambiadaUrb(const CajasUrbMUC& c, const cldGElto& elto, bool modificar);
// The label of a captured centroid given back on cancel.
void RotulaAlCancelarUrbMUC(cldGElto& elto, const EstadoVentana& estado);

// ---- Rural style ----
struct CajasRusMUC : CajasMUC {
    std::string txtPoligono, txtSector, txtMunicipio, txtDelegacion, txtCodSprUnica;
    bool chkSprAuto = false, chkSepSprUnica = false;
    bool SprActiva = true, CodSprActivo = true;
    std::string SectorInicial;
};
inline constexpr const char* EtiquetaCodSprUnicaMUC = "Código de Spr. Unica '0' :";
CajasRusMUC CargaRusMUC(const cldGElto& elto, EstadoVentana& estado, bool modificar);
// Delegation 2, municipality 3, sector 1, polygon 3 and parcel 5 (0 for a
// polygon centroid); a wider value keeps its figures (and is refused later).
void ComponerRefCatRus(CajasRusMUC& c);
bool SaleParcelaRusMUC(CajasRusMUC& c, bool modificar, defAtributos::Interlocutor& dialogo);
bool SalePoligonoRusMUC(CajasRusMUC& c, defAtributos::Interlocutor& dialogo);
bool SaleMunicipioRusMUC(CajasRusMUC& c, defAtributos::Interlocutor& dialogo);
bool SaleDelegacionRusMUC(CajasRusMUC& c, defAtributos::Interlocutor& dialogo);
bool SaleSectorRusMUC(CajasRusMUC& c, defAtributos::Interlocutor& dialogo);
void SprAutoRusMUC(CajasRusMUC& c, EstadoVentana& estado, bool modificar);
bool CompruebaRusMUC(CajasRusMUC& c, EstadoVentana& estado, bool modificar, clDat* dat,
                     defAtributos::Interlocutor& dialogo);
bool RefCatCambiadaRus(const CajasRusMUC& c, const cldGElto& elto, bool modificar);
void RotulaAlCancelarRusMUC(cldGElto& elto);

// ---- Write-back shared by both styles ----
// Height, width and z (editing), the attributes, the label, the reference
// when escribeRefCat, the street of a parcel. A reference the element
// refuses leaves its error text in error (the caller restores the element).
bool EscribeMUC(const CajasMUC& c, cldGElto& elto, bool modificar, bool escribeRefCat, std::string& error);
