#pragma once
// Engine of the MUC centroid dialog of the free styles (44 labels the whole
// reference, 55 its left half, 66 its right half): the reference typed as
// two halves of seven letters or figures, its composition, the label the
// style derives, the checks and the write-back.
#include "attributes/AtrMUC.h"

struct CajasLibreMUC : CajasMUC {
    std::string txtRefI, txtRefD;
    std::int16_t EstiloLibre = 44;
    bool opt7I = false, opt7D = false, opt14 = false;
    bool OpcionesActivas = true;
    // The half's text when it took the focus (trimmed, upper case).
    std::string RefMitadInicial;
};

// Loading; false when the element's style is not a free one (the dialog
// then closes at once).
bool CargaLibreMUC(CajasLibreMUC& c, const cldGElto& elto, EstadoVentana& estado, bool modificar);
// The first 7 characters of the left half padded with blanks, then the last
// 7 of the right half padded on its left.
std::string ComponerRefCatLibre(const std::string& izquierda, const std::string& derecha);
void ComponerRefCat(CajasLibreMUC& c);
// The label of a parcel or polygon/block centroid: the left half (55), the
// right half (66) or the composition (44); subparcels keep theirs.
void PonerRotuloRefCat(CajasLibreMUC& c);
// The style of the options checked, then the label.
void TomarEstiloOpciones(CajasLibreMUC& c);
// Entering a half.
void EntraMitadLibre(CajasLibreMUC& c, bool izquierda);
// Leaving a half: seven letters or figures, shown in upper case.
bool SaleMitadLibre(CajasLibreMUC& c, bool izquierda, bool modificar, defAtributos::Interlocutor& dialogo);
bool CompruebaLibreMUC(CajasLibreMUC& c, EstadoVentana& estado, bool modificar, defAtributos::Interlocutor& dialogo);
// The style and the reference to write: the style when it changed (with the
// reference), else the reference when capturing or when it changed.
struct EscrituraLibre {
    bool estilo = false, referencia = false;
};
EscrituraLibre QueEscribeLibre(const CajasLibreMUC& c, const cldGElto& elto, bool modificar);
// The label of a captured parcel or polygon/block given back on cancel,
// from its restored reference and style.
void RotulaAlCancelarLibreMUC(cldGElto& elto);
