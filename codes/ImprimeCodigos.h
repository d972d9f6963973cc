#pragma once
// The printed code list: for every code four lines (name, type and
// description in bold; sets, colours and level; the summary of its symbology;
// a rule) in Courier New 10 with an eight-blank margin, pages of 63 counted
// lines under a header with the family name, the date, the page number and
// the file's path, and the number of codes at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "codes/defCodigos.h"
#include "core/base/Listados.h"

class Impresora;
class clDat;

namespace imprime {

// Prints the codes named, in that order, that the document holds with an
// allowed type (the current code moves; `trabajo` holds each code printed)
// and ends the document. Returns how many were printed. A printer that is not
// ready or a job that cannot be sent throws ErrorSistema.
std::int32_t ImprimeLista(Impresora& imp, clDat& dat, const std::vector<std::string>& nombres,
                          const defCodigos::OpcionesEditor& o, const std::string& copyRight, RegCodigo& trabajo);

// The texts of one code's lines, without the margin (line 3 may be two).
std::vector<std::string> LineasCodigo(const RegCodigo& r);

}  // namespace imprime
