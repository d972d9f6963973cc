#pragma once
// Record files of the attribute report window: the structure of any file
// told from its first 64 KiB (separators and record length), the file opened
// by that structure and read one record at a time. Every read is bounded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LecturaArchivo;

// Structure kinds told by AnalizaRegistros.
enum : std::int16_t {
    RegistrosBloque = 0,      // neither CR nor LF: one block
    RegistrosCRLF = 2,        // CR LF, lines of different lengths
    RegistrosCR = 3,          // CR only, different lengths
    RegistrosLF = 4,          // LF only, different lengths
    RegistrosFijosCRLF = 5,   // CR LF, every record the same length
    RegistrosFijosCR = 6,     // CR, the same length
    RegistrosFijosLF = 7,     // LF, the same length
};

// Bytes of the file that AnalizaRegistros looks at.
inline constexpr std::size_t MuestraRegistros = 65537;
// The longest line a record holds; a longer one ends the reading.
inline constexpr std::size_t MaximoLinea = 16u << 20;

// The kind of the file and its record length, separator included (0 for the
// kinds of different lengths and when the file is missing or empty).
std::int32_t AnalizaRegistros(const std::string& ruta, std::int16_t& tipo);

// An open record file: the caller's file number and record buffer in one.
class ArchivoRegistros {
public:
    ArchivoRegistros();
    ~ArchivoRegistros();
    ArchivoRegistros(const ArchivoRegistros&) = delete;
    ArchivoRegistros& operator=(const ArchivoRegistros&) = delete;

    bool Abierto() const { return lectura_ != nullptr; }
    void Cierra();
    // The byte position of the next record, from 0.
    std::uint64_t Posicion() const;
    // Goes to a byte position within the file (back, too); false beyond it.
    bool Posiciona(std::uint64_t posicion);
    std::uint64_t Tamaño() const;

    // The record buffer of the kinds read in fixed blocks.
    std::vector<std::uint8_t> Bytes;

private:
    friend void AbreArchivoRegistros(const std::string&, std::int16_t, std::int32_t, std::int32_t,
                                     ArchivoRegistros&);
    friend std::int32_t LeeRegistroBytes(std::int16_t, std::int32_t, std::int32_t, ArchivoRegistros&, std::string&,
                                         bool);
    // The next byte without taking it (-1 at the end or on a failed read).
    int Mira();
    // Up to n bytes; how many there were.
    std::size_t LeeBytes(std::uint8_t* destino, std::size_t n);
    // The bytes up to the separator (taken, not kept; an LF right after it
    // too when lfTras), or to the end. False for a line over MaximoLinea.
    bool LeeLinea(char separador, bool lfTras, std::string& linea);
    bool Llena();

    std::unique_ptr<LecturaArchivo> lectura_;
    std::vector<std::uint8_t> bloque_;
    std::size_t pos_ = 0, fin_ = 0;
    bool fallo_ = false;
};

// Opens the file as its kind reads it and sizes the record buffer (the
// default length for kind 0, the record length for kinds 6 and 7). Other
// kinds open nothing. A file that cannot be opened throws ErrorSistema 53
// "No se encontró el archivo".
void AbreArchivoRegistros(const std::string& ruta, std::int16_t tipo, std::int32_t longitud,
                          std::int32_t longitudDefecto, ArchivoRegistros& archivo);

// Reads the next record into `registro` (UTF-8 from code page 1252): a block
// of the default length (kind 0) or of the record length, separator kept
// (kinds 6, 7), or a line without its end, padded with blanks to the default
// length (kinds 2 to 5). The result is the record's length in characters, 0
// at the end, for an empty record, one whose first character has a code of
// 14 or less, a line longer than MaximoLinea or any failure. A last block
// shorter than its length is returned as it is.
std::int32_t LeeRegistro(std::int16_t tipo, std::int32_t longitud, std::int32_t longitudDefecto,
                         ArchivoRegistros& archivo, std::string& registro);

// The same record as the file's bytes (code page 1252). With `hastaElFinal`
// only the end of the file or a failure ends the reading: a record that
// begins with a code of 14 or less is delivered, and an empty line (with no
// default length to pad it) gives -1.
std::int32_t LeeRegistroBytes(std::int16_t tipo, std::int32_t longitud, std::int32_t longitudDefecto,
                              ArchivoRegistros& archivo, std::string& bytes, bool hastaElFinal = false);
