#pragma once
// What the classic cadastral centroid dialogs (urban, rural, disseminated)
// share: their cadastral label rules and field normalisation, and the label
// size, angle, placement mode, z and attributes they show, check and write
// back in one way.
#include <cstdint>
#include <string>

#include "attributes/defAtributos.h"

class cldGElto;
class clDat;
struct EstadoVentana;

namespace Centroides {

// ---- Cadastral rules ----
// Label of an urban parcel: its two-character code (7, 100, 109, 110, 329
// give 07, A0, A9, B0, Z9; 330 and above Z+), or with numerico the number in
// at least two figures (07, 123).
std::string RotuloParcelaUrbana(std::int32_t parcela, bool numerico);
// Label of an urban block: five figures (42 gives 00042).
std::string RotuloManzana(std::int32_t manzana);
// Label of a disseminated parcel: initial characters, grid square (clamped
// 0..99, two figures) and parcel (clamped 0..999, three figures): "a", 7, 5
// give 0A07005.
std::string ComponerRotulo(const std::string& caractIni, double cuadricula, double parcela);
// Initial characters: trimmed, "000" in front, the last two kept, in upper
// case ("a" gives 0A, "" gives 00).
std::string NormalizaCaractIni(const std::string& texto);
// Plan code: trimmed, its last 7 characters, upper case.
std::string NormalizaPlano(const std::string& texto);
// Duplicate letter: trimmed, its first character, upper case.
std::string NormalizaDuplicado(const std::string& texto);
// "", "0", "00", "000" and "0000" once trimmed: the label of a unique subparcel.
bool EsRotuloCero(const std::string& texto);
// A number between two bounds, with the range message of its two lines.
std::string MensajeRango(const std::string& hallazgo, std::int64_t min, std::int64_t max);
// A number box from min to max; otherwise "hallazgo" with the range.
bool Rango(const std::string& texto, std::int64_t min, std::int64_t max, const std::string& hallazgo,
           const std::string& caja, defAtributos::Interlocutor& dialogo);
// The street address of a parcel: street code, house number and duplicate
// letter, loaded from the element and checked on acceptance.
struct Portal {
    std::string txtVia, txtPolicia, txtDuplicado, DuplicadoInicial;
};
void CargaPortal(Portal& p, const cldGElto& elto);
bool CompruebaPortal(const Portal& p, defAtributos::Interlocutor& dialogo);
// Writes street, number and duplicate letter (this one when its box changed).
bool EscribePortal(const Portal& p, cldGElto& elto);
// The code of the unique subparcels that the drawing tools add after a
// parcel: not empty, in the document's code list, of type 303 and the given
// centroid kind; the messages are the caller's (the code stands in them).
// The document's current code is put back afterwards. True when it passes.
struct MensajesCodigoUnico {
    std::string vacio, noExiste, noEs;
};
bool CompruebaCodigoUnico(clDat* dat, const std::string& codigo, std::int16_t clase, const MensajesCodigoUnico& m,
                          defAtributos::Interlocutor& dialogo);
// The plan code in characters (not bytes).
std::size_t LargoPlano(const std::string& texto);

// ---- Size, angle, mode, z and attributes ----
struct Comunes {
    std::string txtAlto, txtAngulo, txtCota, txtTexto, txtRotulo;
    std::int16_t Opcion = 0;
    std::string Imagen;
    std::string CotaInicial;
    std::string TextoMostrado;
};

void CargaComunes(Comunes& c, const cldGElto& elto, EstadoVentana& estado, bool modificar);
// Size, the placement mode, the angle (mode 0 only) and z, in this order;
// values that pass go into the state when capturing.
bool CompruebaComunes(Comunes& c, EstadoVentana& estado, bool modificar, defAtributos::Interlocutor& dialogo,
                      const std::string& mensajeCota = defAtributos::MensajeCota);
// Editing: height, width and z (when its text changed); both modes: the
// image and textual attributes. True when the element changed.
bool EscribeComunes(const Comunes& c, cldGElto& elto, bool modificar);
// The label when the box's text differs from the element's (or the element
// has none): written trimmed. True when written.
bool EscribeRotulo(cldGElto& elto, const std::string& caja);
// The element's label, or "" when it has none.
std::string RotuloDe(const cldGElto& elto);

}  // namespace Centroides
