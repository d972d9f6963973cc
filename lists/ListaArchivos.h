#pragma once
// Lists of graphic files (".lag"): a header of eight 32-bit little-endian
// integers, then fixed records of 160 bytes naming one graphic file each and,
// for the exports to the cadastre, the keys of that file (the sheet code of
// an urban list, the polygon, concentration zone and minor entity of a rural
// one). The list as it lives in memory keeps spare slots past the last used
// one and grows 64 slots at a time; a deleted entry keeps its slot with a
// blank name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One slot, byte for byte as in the file (texts in Windows-1252, left-aligned
// and blank-padded when this program writes them). A slot never used is all
// zero bytes; a deleted one has a name of blanks.
struct RegListaArchivos {
    std::int32_t Poligono = 0;
    std::int32_t ZonaConcentracion = 0;
    std::int32_t EntidadMenor = 0;
    std::int32_t Reservado = 0;
    std::array<char, 16> Plano{};
    std::array<char, 128> Archivo{};

    // The name and sheet code as UTF-8, without trailing blanks and NULs
    // (leading blanks are taken off as well: names are compared trimmed).
    std::string NombreArchivo() const;
    std::string TextoPlano() const;
    // True when the trimmed name is empty: a free or deleted slot.
    bool Vacio() const;
    // Stores a text blank-padded to the field's width. False, with the field
    // unchanged, when the text does not fit the field in Windows-1252 (too
    // many bytes, or a character that code page lacks).
    bool FijaArchivo(std::string_view utf8);
    bool FijaPlano(std::string_view utf8);
};
static_assert(sizeof(RegListaArchivos) == 160, "a slot is 160 bytes in the file");

inline constexpr std::int32_t LongitudRegListaArchivos = 160;
inline constexpr std::uint32_t FirmaListaArchivos = 0xD0000E00u;
inline constexpr std::size_t CabeceraListaArchivos = 32;

// List types.
inline constexpr std::int32_t ListaSimple = 0;
inline constexpr std::int32_t ListaUrbana = 3;
inline constexpr std::int32_t ListaRustica = 12;

// The name of a list type ("lista desconocida" for any other value).
std::string NombreTipoLista(std::int32_t tipo);

// True when the text fits a field of n bytes in Windows-1252.
bool CabeEnCampoAnsi(std::string_view utf8, std::size_t n);

// The search key of a slot: its trimmed name, then in an urban list "____"
// and the trimmed sheet code, in a rural list "____" and each of the three
// numbers; in capitals.
std::string ClaveBusqueda(const RegListaArchivos& r, std::int32_t tipo);

// Whether a file looks like a list: a regular file with the signature and
// at least the header, from its first bytes alone.
bool IdentificaLAG(const std::string& ruta);

class ListaArchivos {
public:
    // Slots 0 to the upper index (size - 1); only 0 to UltimoRegistro belong
    // to the list.
    std::vector<RegListaArchivos> Registros = std::vector<RegListaArchivos>(2);
    std::int32_t UltimoRegistro = -1;
    // Growth threshold: a new list keeps its upper index at Capacidad + 1.
    std::int32_t Capacidad = 0;
    std::int32_t TipoLista = ListaSimple;
    bool Modificado = false;

    // An empty list: no slot used, 64 blank slots, threshold 62.
    void IniciaLista();
    // Makes room for one more entry (UltimoRegistro + 1), growing by 64
    // slots when the threshold is reached; the caller fills the new slot.
    void AmpliaLista();
    // The first used slot after d (from 0 when d is negative), wrapping to
    // the first used slot of the list; -1 when none is used.
    std::int32_t SiguienteRegistro(std::int32_t d) const;
    // Copies of the used slots in list order; n is their number and the
    // result has n + 2 entries, blank from n on.
    std::vector<RegListaArchivos> LeerListaArchivos(std::int32_t& n) const;
    // Number of used slots.
    std::int32_t NumeroUsados() const;

    // Reads a list file, replacing the list; Modificado false. A foreign,
    // short or inconsistent file raises error base + 55951 (path + " No es
    // Lista de Archivos Gráficos Selvatro (.slv)") before anything is sized;
    // a file that cannot be opened (missing, a folder, a pipe) error 75. On
    // any error the list is left as it was.
    void Lee(const std::string& ruta);
    // The search over the used slots: the first one after `despues` (from
    // 0 when negative) whose key holds the text, letter case aside; -1 when
    // none does. The text is taken as given (the caller trims it).
    std::int32_t Busca(std::string_view texto, std::int32_t despues) const;

    // Writes the list to the path in place of the old file (never half
    // written); Modificado false. A failure raises error 75 with
    // " (frmArchivos.GuardarLAG)" appended and leaves Modificado as it was.
    void Guarda(const std::string& ruta);
};
