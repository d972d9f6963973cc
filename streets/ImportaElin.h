#pragma once
// The imports of the linear-entity editor that need nothing but the list:
// the CSU street records and the VIA-DGC street files, with what every
// import of the editor shares (the capped log of rejected records, the
// look-up by entity number, the street type taken from a name, the record
// form found from a file's first bytes and the file dialog of a source).
// Each import reads the file forward in pieces, appends to the table in
// memory and returns the count and the log; the window asks the questions.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "streets/RegElin.h"

class LecturaArchivo;

// The log of rejected records: never longer than its first 1800 characters.
class LogImportacion {
public:
    static constexpr std::size_t Limite = 1800;
    void Añade(const std::string& linea);
    // Full: nothing more is kept.
    bool Lleno() const { return lleno_; }
    const std::string& Texto() const { return texto_; }

private:
    std::string texto_;
    bool lleno_ = false;
};

struct ResultadoImportacion {
    std::int32_t Cargados = 0;
    LogImportacion Log;
    // The read failure that ended the pass ("" when none), as the window's
    // error box shows it.
    std::string Fallo;
    // "Cargados n registros." and the log.
    std::string TextoFinal() const;
};

// The slots of each entity number among slots 0 .. UltimoElin, so that an
// import finds a number without walking the table; the first slot of a
// number is the one a walk finds first.
class IndiceNumerosElin {
public:
    explicit IndiceNumerosElin(const TablaElin& tabla);
    bool Existe(std::int32_t numero) const;
    // Marks every slot of the number deleted (-1); true when there was one.
    bool Borra(TablaElin& tabla, std::int32_t numero);
    // A new entry appended at the end with the number.
    void Añade(std::int32_t numero, std::int32_t hueco);

private:
    // The first slot of each number (-1: none, or deleted): numbers below
    // LimiteDirecto straight by number, the rest in an open-addressing table
    // of numbers (0: free place). Only a number held by several slots has a
    // chain: for each slot the next one of the same number, and at a chain's
    // first slot its last (-1, or beyond the vector's end: none).
    static constexpr std::int32_t LimiteDirecto = 1 << 20;
    struct Lugar {
        std::int32_t numero = 0;
        std::int32_t primero = -1;
    };
    std::vector<std::int32_t> directo_;
    // A bit for each number below LimiteDirecto: set while the number has a
    // live first slot. The look-up of a new number reads only these bits,
    // which stay in the processor's cache where the slots would not.
    std::vector<std::uint64_t> vivos_;
    bool Vivo(std::int32_t numero) const {
        const auto n = static_cast<std::size_t>(numero);
        return n / 64 < vivos_.size() && (vivos_[n / 64] >> (n % 64) & 1u);
    }
    void MarcaVivo(std::int32_t numero, bool vivo) {
        const auto n = static_cast<std::size_t>(numero);
        if (vivo)
            vivos_[n / 64] |= std::uint64_t{1} << (n % 64);
        else
            vivos_[n / 64] &= ~(std::uint64_t{1} << (n % 64));
    }
    std::vector<Lugar> lugares_;
    std::size_t ocupados_ = 0;
    std::vector<std::int32_t> siguiente_;
    std::vector<std::int32_t> ultimo_;
    // The first slot of a number: nullptr when the number was never indexed
    // (and `crea` is false).
    std::int32_t* Primero(std::int32_t numero, bool crea);
    const std::int32_t* Primero(std::int32_t numero) const;
    void Enlaza(std::int32_t numero, std::int32_t hueco);
};

// Makes room at once for as many entries as a source can load (within
// reason), so that a table growing through a long import never moves its
// entries.
void ReservaEntradas(TablaElin& tabla, std::uint64_t posibles);

// Stores a loaded entry (its texts already trimmed, copied straight into
// the new slot) under the rewrite rule: with `reescribir` every entry of the
// number is deleted first; without it an existing number refuses the entry
// (false).
bool CargaEntradaElin(TablaElin& tabla, IndiceNumerosElin& indice, std::int32_t numero, std::string_view siglas,
                      std::string_view nombre, std::string_view codigo, bool reescribir);

// The street type at the start of a name: when the first word (1 to 3
// characters, the name trimmed and longer than 2) is, in capitals, one of the
// types of the table, the name loses it (trimmed again) and the word is
// returned; otherwise "" and the name trimmed (or unchanged when 2 characters
// or shorter).
std::string SiglasDeNombre(std::string& nombre, const std::vector<std::string>& tablaSiglas);

// The street types of a table as a name's first word is compared with them
// (the abbreviation of each of the first 93, in capitals), made once for an
// import that looks at every name.
class SiglasConocidas {
public:
    explicit SiglasConocidas(const std::vector<std::string>& tablaSiglas);
    bool Contiene(const std::string& palabra) const;

private:
    std::vector<std::string> siglas_;  // sorted
};
std::string SiglasDeNombre(std::string& nombre, const SiglasConocidas& conocidas);

// Printable ASCII (0x20 to 0x7E) only.
bool Ascii(std::string_view t);
// Bytes without the blanks around them.
std::string_view Recortada(std::string_view c);
// The name in a record's columns as it is stored: trimmed, and anything but
// printable ASCII read in the DOS code page (control characters become
// blanks). A view of the columns when they are printable ASCII; otherwise
// the text is made in `texto` and viewed there.
std::string_view NombreRegistro(std::string_view columnas, std::string& texto);

// A text read from a file in the DOS code page (taken as Windows bytes):
// OemAAnsi, printable ASCII left as it is.
std::string TextoOem(std::string texto);

// A number read from a record: ValNum of the trimmed text, rounded to the
// even whole number; the entity-number range is checked by the caller.
double NumeroRegistro(std::string_view texto);
// The number as the log writes it: plain figures.
std::string TextoNumero(double numero);
// One log line: "Ent. lineal N en reg. n. R" (or another word for the
// record) and the reason.
std::string LineaLog(double numero, std::int32_t registro, const char* razon, const char* en = " en reg. n. ");

// How the records of a file stand, found from the CR and LF bytes among its
// first 1 000 001: lines (both), separated by one kind (one of them), fixed
// blocks (neither).
enum class FormaRegistros { Lineas, Separador, Fija };
inline constexpr std::uint64_t BytesForma = 1000001;
FormaRegistros FormaDeRegistros(const std::vector<std::uint8_t>& primeros);
// Reads the first bytes of a file and tells its form; throws ErrorSistema
// when it cannot be read.
FormaRegistros FormaRegistrosDeArchivo(const std::string& ruta);

// The lines of a text file read forward in pieces: a line ends at CR LF, CR
// or LF and keeps only its first `maximo` bytes, so a line of any length
// costs no memory. A read failure throws ErrorSistema 57.
class LineasArchivo {
public:
    LineasArchivo(std::unique_ptr<LecturaArchivo> archivo, std::size_t maximo);
    ~LineasArchivo();
    // Opens the file; throws ErrorSistema when it cannot be opened.
    static std::unique_ptr<LineasArchivo> Abre(const std::string& ruta, std::size_t maximo);
    // The next line without its end (bytes as they are); false at the end.
    bool Siguiente(std::string& linea);
    // The same line as a view: into the reading memory when the whole line
    // is there (valid until the next call), else gathered in `respaldo`.
    bool Siguiente(std::string_view& linea, std::string& respaldo);
    std::uint64_t Tamaño() const;

private:
    bool Llena();
    std::unique_ptr<LecturaArchivo> archivo_;
    std::size_t maximo_;
    std::vector<char> memoria_;
    std::size_t inicio_ = 0, fin_ = 0;
};

// The CSU import: the type-91 lines of the file, in the DOS code page. An
// empty axis code takes `ejeDefecto`; an empty street type is taken from the
// name. A line starting with a byte below 14 ends the reading.
ResultadoImportacion ImportaCSU(const std::string& ruta, TablaElin& tabla, bool reescribir,
                                const std::string& ejeDefecto, const std::vector<std::string>& tablaSiglas);

// The VIA-DGC import: the type-82 records of one municipality, in the file's
// record form, in the Windows code page, every one with the axis code
// `ejeDefecto`. Numbers already in the list are never loaded again.
ResultadoImportacion ImportaVIADGC(const std::string& ruta, TablaElin& tabla, FormaRegistros forma,
                                   std::int32_t municipio, const std::string& ejeDefecto);

// The smallest files the imports take.
inline constexpr std::uint64_t MinimoCSU = 94;
inline constexpr std::uint64_t MinimoVAS = 120;

// The file dialog of an import's source: a loop around the open dialog from
// the settings' exchange folder ("Instal"/"DatFmt" under the first 8
// characters of `copyRight`), asking Retry or Cancel after an empty name, a
// wrong extension or a missing file; then, where the import gives them, the
// length its format asks and the format's identify function, each refusal
// said with OK and nothing chosen. The path, or "" (with `cancelado` when the
// user gave up or the file was refused; without it after a failure of the
// dialog, shown with `procedimiento`).
struct DialogoOrigen {
    std::string titulo;       // the dialog's title
    std::string tituloAvisos; // the window's caption
    std::string copyRight;
    std::string filtro;
    std::string extension;    // the default extension
    std::vector<std::string> extensiones;  // accepted, in lower case
    std::string nombreInicial;
    std::string procedimiento;  // "Abrir archivo CSU"
    // The extension test takes the path's last three characters, trimmed,
    // in place of the text after the last ".".
    bool extensionTresUltimos = false;
    // The initial folder; "" takes the settings' exchange folder.
    std::string carpeta;
    // A file shorter than `minimo` bytes (0: any) "no es válido"; one that
    // `identifica` does not know gets `otroTipo`'s text; both messages are
    // titled `tituloRechazo`.
    std::uint64_t minimo = 0;
    bool (*identifica)(const std::string&) = nullptr;
    std::string (*otroTipo)(const std::string&) = nullptr;
    std::string tituloRechazo{};
};
std::string AbreArchivoOrigen(const DialogoOrigen& d, bool& cancelado);
// The source dialogs of the CSU and VIA-DGC imports, their prompts titled
// `tituloAvisos`: a file shorter than the format's record "no es válido",
// one of another kind is said so (both titled with the program's name).
DialogoOrigen DialogoOrigenCSU(const std::string& tituloAvisos, const std::string& copyRight);
DialogoOrigen DialogoOrigenVAS(const std::string& tituloAvisos, const std::string& copyRight);
