#pragma once
// The re-blocking tab's work: the record structure of any file as the tab
// reports it (its separators, one length or many, size and records) with the
// options it then offers, and the copy of the file into records of one
// length, each padded with blanks or cut and ended by LF, CR LF or nothing.
// The copy goes to a temporary file beside the destination and takes its
// place only when the whole source was copied.
#include <cstdint>
#include <functional>
#include <string>

// Sources this large are beyond the tool (sizes and counts are 32-bit).
inline constexpr std::uint64_t TamañoMaximoBA = 2147483648ull;

struct EstructuraBA {
    std::int16_t Tipo = 0;          // the structure kind (AnalizaRegistros)
    std::int32_t LongRegistro = 0;  // record length with its separator; 80 without a fixed one
    std::int32_t LongDatos = 0;     // length of the records written; 0: typed by the user
    double Tamaño = 0;              // the size, cut to whole records where the report counts them
    std::uint64_t TamañoArchivo = 0;
    // The options offered and the length box.
    bool Eliminar = false, Unix = false, Windows = false, Longitud = false;
    // The report's lines after "Archivo: ".
    std::string Informe;
};

// The structure of a file. False, with `error` set, for a source of 2 GiB
// or more; true with Tamaño 0 and no report for an empty one. A file that
// cannot be examined throws ErrorSistema 53.
bool AnalizaArchivoBA(const std::string& ruta, EstructuraBA& e, std::string& error);

enum class SeparadorBA { Ninguno, LF, CRLF };

// Whether two paths lead to one file (links followed).
bool MismoArchivoBA(const std::string& a, const std::string& b);

// Copies the source as the structure says, every record of e.LongDatos
// characters followed by what `separador` answers at that record. `avance`
// gets 0 to T = records + 2 (the first call gives T as maximum) and `cede`
// is called about 50 times. Throws ErrorSistema on any failure; the old
// destination then stays as it was and no piece is left.
void BloqueaArchivo(const std::string& origen, const std::string& destino, const EstructuraBA& e,
                    const std::function<SeparadorBA()>& separador,
                    const std::function<void(double valor, double maximo)>& avance,
                    const std::function<void()>& cede);
