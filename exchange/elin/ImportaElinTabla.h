#pragma once
// The linear-entity imports that turn the cadastre's codes into axis codes
// through a code table: the attribute file of a FICC set and the dBase
// street table. The table is a ServicioTabla (none: the code's six figures
// are the axis code). Each import appends to the list in memory and returns
// the count and the log; the window asks the questions and opens the table.
#include <cstdint>
#include <string>
#include <vector>

#include "streets/ImportaElin.h"

class LectorDBF;
class ServicioTabla;

// The FICC codes of linear entities: 30100-30399, 60100-61299,
// 160200-160299, 161100-161199 and 189301.
bool EsElinFICC(double codigo);

// The axis code of a cadastre code: its six figures with leading zeros (the
// last six of a longer one); with a table, the system code the table pairs
// with that text (first match), "" when it has none.
std::string CodigoEjeFICC(double codigo, ServicioTabla* tabla);

// ---- FICC attribute files ----------------------------------------------------

inline constexpr std::uint64_t MinimoATR = 80;
// The header check on the file's first bytes: "" or the message that
// refuses it ("Carácter 1 de cabecera no es 'A'", "Carácter 2 ...").
std::string CompruebaCabeceraATR(const std::vector<std::uint8_t>& primeros);

// The records of linear-entity codes of an attribute file in its record
// form (lines, 81-byte or 80-byte records), texts in the DOS code page. A
// record whose code the table lacks goes on with the code's plain figures.
ResultadoImportacion ImportaAtrFICC(const std::string& ruta, TablaElin& tabla, FormaRegistros forma, bool reescribir,
                                    ServicioTabla* servicio, const std::vector<std::string>& tablaSiglas);

// ---- The dBase street table ----------------------------------------------------

inline constexpr std::uint64_t MinimoDBF = 65;
// Every map: the value of the map filter before a caller sets it.
inline constexpr std::int32_t TodosLosMapas = -2147483647;

// Loads the table into the reader and checks its five fields: "" or the
// message that refuses it (the reader closed again).
std::string AbreCallesDBF(const std::string& ruta, LectorDBF& dbf);

// The current rows ("FECHABAJA" exactly "99999999") of the map (all of them
// for a negative map) whose code is of a linear entity. Rows marked deleted
// in the file are left out.
ResultadoImportacion ImportaCallesDBF(const LectorDBF& dbf, TablaElin& tabla, bool reescribir, std::int32_t mapa,
                                      ServicioTabla* servicio, const std::vector<std::string>& tablaSiglas);
