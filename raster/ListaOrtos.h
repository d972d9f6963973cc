#pragma once
// Orthophoto reference lists (".ort"): a header of eight 32-bit little-endian
// integers, then records of 80 bytes giving an orthophoto's name and the
// terrain coordinates of its four corners. The list as it lives in memory
// keeps spare slots past the last one ever used and grows 64 slots at a time;
// a deleted orthophoto keeps its slot and corners with a blank name, and its
// slot is never used again.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An orthophoto, or the frame of the coordinate axes: the corners upper left
// (NO), upper right (NE), lower right (SE) and lower left (SO), clockwise, and
// a name of 16 characters ("Rectangulo", "Trapezoide"; blank = none). In a
// list's spare slot that was never used the name is empty.
struct RegOrtofoto {
    double XNO = 0, YNO = 0, XNE = 0, YNE = 0, XSE = 0, YSE = 0, XSO = 0, YSO = 0;
    std::string Ortofoto = std::string(16, ' ');

    // The eight corners in record order (XNO, YNO, XNE, YNE, XSE, YSE, XSO, YSO).
    std::array<double, 8> Esquinas() const { return {XNO, YNO, XNE, YNE, XSE, YSE, XSO, YSO}; }
    void FijaEsquinas(const std::array<double, 8>& v);
    // The name without blanks at either end; empty for a free or deleted slot.
    std::string Nombre() const;
};

inline constexpr std::uint32_t FirmaListaOrtos = 0xE0000CDEu;
inline constexpr std::size_t LongitudRegOrtofoto = 80;
inline constexpr std::size_t CabeceraListaOrtos = 32;

// A corner as the window shows it: three decimals, no padding (a value that
// cannot be written so, NaN or one too large, in its shortest form).
std::string TextoEsquina(double v);
// The same right-aligned in n characters.
std::string TextoEsquina(double v, int ancho);

// Whether a file looks like an orthophoto list: the magic in its header.
bool IdentificaORT(const std::string& ruta);

class ListaOrtos {
public:
    // Slots 0 to the upper index; only 0 to UltimoOrto belong to the list.
    std::vector<RegOrtofoto> Registros = std::vector<RegOrtofoto>(2, RegOrtofoto{0, 0, 0, 0, 0, 0, 0, 0, ""});
    std::int32_t UltimoOrto = -1;
    std::int32_t LimiteOrtos = 0;
    bool Modificado = false;

    // An empty list: no slot used, 64 free slots, threshold 62.
    void NuevaListaOrtos();
    // Makes room for one more orthophoto (UltimoOrto + 1), growing by 64
    // slots when the threshold is reached; the caller fills the new slot.
    void AmpliaListaOrtos();
    // Whether slot i belongs to the list and has a name.
    bool EnUso(std::int32_t i) const;
    // The first slot in use after a (from 0 when negative), wrapping to the
    // first one of the list; -1 when none is in use.
    std::int32_t SiguienteOrto(std::int32_t a) const;
    std::int32_t NumeroUsados() const;
    // Copies of the slots in use in file order; n is their number and the
    // result has n + 2 entries, the last two with empty names.
    std::vector<RegOrtofoto> LeerListaOrtos(std::int32_t& n) const;
    // The first slot in use named `nombre` (trimmed, letter case counts),
    // other than `excluido`; -1 when none.
    std::int32_t IndiceNombre(const std::string& nombre, std::int32_t excluido = -1) const;
    // The first slot in use after `despues` whose name holds the text,
    // letter case aside; -1 when none.
    std::int32_t Busca(std::string_view texto, std::int32_t despues) const;

    // Reads a list file in place of the list; Modificado false. Only the
    // magic is required of the header, but a file whose counts contradict
    // themselves or its size raises error base + 55951 (path + " No es de
    // Referencias de Ortofotos") before anything is sized; a file that cannot
    // be opened, error 75. On any error the list is left as it was.
    void Lee(const std::string& ruta);
    // Writes the list in place of the file (never half written); Modificado
    // false. A failure raises error 75 with " (frmOrtos.GuardarORT)".
    void Guarda(const std::string& ruta) ;
};
