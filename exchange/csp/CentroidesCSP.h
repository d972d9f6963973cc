#pragma once
// The centroid file ".csp": one fixed-length text record per surface
// centroid of a graphic file (kind, cadastral reference, code, level,
// position, surface, orthophoto name and the attributes of its kind), after
// a header naming the source. Records are 126 characters, or 254 with the
// textual attribute; the paired file of the inheritance export holds a lower
// centroid's record and the record of the centroid it inherits from in 254.
//
// Records are built here in the file's code page (1252): one byte is one
// character, so widths and cuts count bytes. Numbers too wide for their
// columns are written whole and push the later fields to the right.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/geometria/IndiceCajas.h"
#include "core/geometria/clMath.h"
#include "exchange/csp/ColumnasCSP.h"

class cldGElto;
struct RegOrtofoto;

inline constexpr std::size_t LargoRegistroCSP = columnas_csp::Atributos.Ultima;  // short records, 126
// With the textual attribute; paired records: 254.
inline constexpr std::size_t LargoRegistroLargoCSP = columnas_csp::AtributoTextual.Ultima;
inline constexpr std::size_t LargoAtributoCSP = columnas_csp::AtributoTextual.Ancho();

// The record kind of a centroid kind (5, 11, 12, 13, 21, 22, 23, 31, 32, 50,
// 51, 52, 53); 0 when centroids of that kind are not exported.
int ClaseRegistroCSP(std::int16_t centroide);
// Whether the element goes into a centroid file: code type 303 and a
// centroid kind with a record kind.
bool ExportableCSP(const cldGElto& e);

// Whether a file looks like a centroid file, from its first line alone: at
// least a short record's 126 characters, the first two the figures of a
// record kind (the header's "00" or a centroid's kind).
bool IdentificaCSP(const std::string& ruta);

// The header record without its line end: "00", the source's path shortened
// to largo - 2 characters, blanks up to `largo`.
std::string CabeceraCSP(const std::string& rutaOrigen, std::size_t largo);

// The data record of an exportable element (126 characters unless a number
// overflowed its columns), without its line end and without the textual
// attribute. The orthophoto field names the first orthophoto of the list
// whose quadrilateral holds the centroid and whose name is not blank.
// Throws the element's error for an empty label, a MUC centroid without its
// 14-character reference or style, and ErrorSistema 6 for a coordinate or a
// surface that is not a finite number.
std::string RegistroCSP(const cldGElto& e, const std::vector<RegOrtofoto>& ortos, clMath& geometria);

// The textual-attribute field: the text trimmed, control characters as
// blanks, in 128 characters.
std::string TextoAtributoCSP(const std::string& texto);

// ---- The inheritance export's pairing -------------------------------------

// The resolution of the polygon test from the source's reference scale.
double ResolucionHerencia(double escala);

// A typed level: the value rounded half to even when ValNum gives more than
// `minimo` and less than `maximo` (or equal to it, with `conMaximo`); -1 when
// it is refused.
std::int32_t NivelRespuesta(const std::string& texto, double minimo, double maximo, bool conMaximo);

struct CentroideHerencia {
    std::string Registro;  // the record text, 126 characters
    double X = 0, Y = 0;
    CajaIndice Caja;          // the point, widened by the recinto's points read
    std::int32_t Primero = 0;  // first recinto point in the shared list
    std::int32_t N = 0;        // recinto points
};

struct ListasHerencia {
    std::vector<CentroideHerencia> Inferiores, Superiores;
    std::vector<PuntoXY> Puntos;
    // Adds the point to the entry's recinto, widening its box.
    void AñadePunto(CentroideHerencia& c, double x, double y);
};

// Pairs every lower centroid with each upper centroid whose recinto holds its
// point or, with `todoRecinto`, holds a point of a grid of step `resolucion`
// over the lower recinto that lies inside that recinto farther than 0.05
// from its outline. `par` gets (upper, lower) indices in upper order, then
// lower order; `avance` gets each upper index before it is examined.
void EmparejaHerencia(const ListasHerencia& l, bool todoRecinto, double resolucion, clMath& geometria,
                      const std::function<void(std::size_t, std::size_t)>& par,
                      const std::function<void(std::size_t)>& avance = {});

// The paired record: the lower record padded to 126, then the upper one,
// padded and cut to 254.
std::string RegistroHerenciaCSP(const std::string& inferior, const std::string& superior);
