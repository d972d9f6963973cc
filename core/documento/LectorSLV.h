#pragma once
// Reader of the graphic file (".slv"), and the look at a file's header and
// size that tells a graphic file without reading it. Every read goes through
// the installed file system; nothing is allocated for a count, an offset or
// a size of the file before it is checked against the bytes that remain, so
// the file's own size bounds what a read takes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/documento/RegistrosGraf.h"
#include "core/documento/TablasSLV.h"

// Follows the element records as the reader reads them, a run at a time
// while each run is still in the cache.
class OyenteElementos {
public:
    virtual ~OyenteElementos() = default;
    // Before the first run: how many records of the table are in use and the
    // label table's last index in use, as the file gives them.
    virtual void Empieza(std::size_t enUso, std::int32_t ultimoRotulo) = 0;
    // Records desde .. desde + n - 1 of the element table, r at the first.
    virtual void Tramo(const RegElemento* r, std::size_t desde, std::size_t n) = 0;
};

class LectorSLV {
public:
    // `titulo` names the family of programs whose files are read: a file's
    // signature must begin with its first 8 characters.
    LectorSLV(std::string ruta, std::string titulo);
    // Reads the whole file into the tables, section by section in directory
    // order (sections of an unknown type are skipped by their size). An older
    // header (EstiloInicial 0) is brought to the current form. Error base +
    // 51504 naming the file when it cannot be read, is not a graphic file of
    // the family ("No es …") or is damaged ("está dañado: …"); the tables
    // are then left as far as they were read.
    // With an oyente, it hears the element section that stays in the table
    // (the directory's last one) when no code or used code section comes
    // after it, so those tables are already as they stay; otherwise nothing.
    void Lee(const TablasSLV& t, OyenteElementos* oyente = nullptr) const;

private:
    std::string ruta_;
    std::string titulo_;
};

// Reads the header alone (the file's first 2048 bytes) into c, brought to the
// current form when it is older. False when the file is not a regular file,
// cannot be read, is shorter than a header or its signature is not the
// family's (c then holds what was read).
bool LeeCabeceraSLV(const std::string& ruta, const std::string& titulo, CabeceraGraf& c);

// Why LeeCabeceraSLV refuses a file, in words for the user ("el archivo está
// vacío", "no es un archivo gráfico de …"); empty when the header reads, or
// when the reason is not known (a read that fails, as on a locked file).
std::string MotivoCabeceraSLV(const std::string& ruta, const std::string& titulo);

// The notice for a graphic file whose header cannot be taken: its reason when
// the reader can tell it, else the general "no válido o está bloqueado"
// text; the path on the second line.
std::string MensajeArchivoNoValido(const std::string& ruta, const std::string& titulo);

// Whether a file looks like a graphic file of the family, from its header and
// its size alone: a regular file whose signature is the family's and whose
// directory, by the header's coherent counters, fits in the file.
bool IdentificaSLV(const std::string& ruta, const std::string& titulo);
