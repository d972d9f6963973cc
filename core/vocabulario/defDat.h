#pragma once
// Cadastral vocabulary shared by the document, the element object, the
// attribute dialogs and the exchanges: names and rules of centroid kinds and
// style sets, cadastral references, the automatic increment of labels and the
// records of the digitizing tablets. Pure functions: they never throw on bad
// input and report through their results ("?", false, 0).
#include <cstdint>
#include <string>

namespace defDat {

// ---- Centroid kinds and style sets ----

// Name of a centroid kind, "?" when the number is not one.
std::string NombreEstilo(std::int16_t estilo);
// True for the four MUC kinds (1531, 1536, 1540, 1550).
bool EsEstiloMUC(std::int16_t estilo);
// Whether the rural / urban cadastral exchange accepts elements of this code
// type and centroid kind. muc != 0 chooses the MUC variant; the kind is only
// looked at for code type 303.
bool EstiloPermitidoRustica(std::int16_t tipoCodigo, std::int16_t estilo, std::int16_t muc);
bool EstiloPermitidoUrbana(std::int16_t tipoCodigo, std::int16_t estilo, std::int16_t muc);
// Style sets: display name, key, and whether it is the classic set. Numbers
// other than 22, 33, 44, 55 and 66 read as the classic set.
std::string NombreModoEstilo(std::int16_t modo);
std::string ClaveModoEstilo(std::int16_t modo);
bool EsModoClasico(std::int16_t modo);

// ---- Cadastral references ----

// Kind of a 14-character cadastral reference: 2 rural, 4 or 1 urban, 8 none of
// those shapes, 0 not a reference. tipos receives every kind that holds, OR-ed.
std::int32_t ValidaRefCat(const std::string& referencia, std::int32_t& tipos);
// Parts of a rural reference (positions 1-2, 3-5, 6, 7-9, 10-14). False, with
// nothing written, when the reference is not 14 characters long.
bool DivideRefRustica(const std::string& referencia, std::string& sector, std::int16_t& delegacion,
                      std::int16_t& municipio, std::int16_t& poligono, std::int32_t& parcela);
// Parts of an urban reference (block 1-5, parcel code 6-7, sheet 8-14).
bool DivideRefUrbana(const std::string& referencia, std::string& codigoParcela, std::string& hoja,
                     std::int32_t& numeroParcela, std::int32_t& manzana);

// ---- Automatic increment of labels ----

// The next label after this one for the increment kind (1, 2, 3, 4, 11,
// 1001..1004; plus 100 to act on the block after the first separator).
std::string IncrementaRotulo(std::int16_t tipo, const std::string& rotulo);
// One block incremented by the kind's step; unchanged when the kind or the
// block does not apply.
std::string IncrementaBloque(std::int16_t tipo, const std::string& bloque);

// ---- Tablet records ----

// Reads one record of the tablet model (1 to 4), without its carriage return,
// into the position in tablet units and the cursor button (0..14, or -1 for
// none). False, with nothing written, when the record does not have the
// model's format or the model is not 1 to 4. The graphic window, the tablet
// adjustment and the port test read the tablet through it.
bool LeeRegistroMesa(std::int16_t modelo, const std::string& registro, double& x, double& y,
                     std::int32_t& boton);

}  // namespace defDat
