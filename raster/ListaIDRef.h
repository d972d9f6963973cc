#pragma once
// Lists of reference digital images (".lir"): a header of eight 32-bit
// little-endian integers, then records of 160 bytes giving the terrain
// extent of an image and its name relative to the image folder. The list
// keeps spare records past the last one used and grows 64 records at a time;
// a deleted entry keeps its record and extent with a blank name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Listados.h"

// One image of a list: its extent and its name (128 characters, padded with
// blanks; empty in a spare record that was never used).
struct RegImagenRef {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::string Imagen = std::string(128, ' ');

    // The name without blanks at either end; empty for a spare or deleted record.
    std::string Nombre() const;
    // Sets the name, cut to 128 characters and padded with blanks.
    void FijaNombre(const std::string& nombre);
};

inline constexpr std::uint32_t FirmaListaIDRef = 0xD00005E7u;
inline constexpr std::size_t LongitudRegImagenRef = 160;
inline constexpr std::size_t CabeceraListaIDRef = 32;
// The error number (less the error base) of a file that is not a list.
inline constexpr std::int32_t ErrorNoEsListaIDRef = 55951;

// Whether a file looks like a list: the check value of its header.
bool IdentificaLIR(const std::string& ruta);

class ListaImagenesRef {
public:
    // Records 0 to the upper bound; only 0 to UltimoRegistro are the list.
    std::vector<RegImagenRef> Lista = std::vector<RegImagenRef>(2, RegImagenRef{0, 0, 0, 0, ""});
    std::int32_t UltimoRegistro = -1;
    std::int32_t LimiteLista = 0;
    bool Modificada = false;

    // An empty list: no record used, 64 spare ones, growth mark 62.
    void IniciaLista();
    // Makes room for one more record (UltimoRegistro + 1), growing by 64
    // records when the mark is reached; the caller fills it.
    void NuevoRegistro();
    // Whether record i belongs to the list and has a name.
    bool EnUso(std::int32_t i) const;
    // The first record with a name after i (from 0 when negative), wrapping
    // to the start; -1 when none has a name.
    std::int32_t SiguienteRegistro(std::int32_t i) const;
    std::int32_t NumeroImagenes() const;
    // The first record with this name, trimmed, letter case aside; -1 when none.
    std::int32_t IndiceNombre(const std::string& nombre) const;
    // The first record with a name after `despues` whose search key holds
    // the text (trimmed, letter case aside); -1 when none.
    std::int32_t Busca(std::string_view texto, std::int32_t despues) const;

    // Reads a list file in place of the list (Modificada false). A file that
    // is not a list, or whose counts do not fit its size (checked before
    // anything is sized), raises error base + 55951 (path + " No es Lista de
    // Imágenes Digitales de Referencia"); a file that cannot be opened, 75.
    // On any error the list is left as it was.
    void Lee(const std::string& ruta);
    // Writes the list in place of the file (never half written); Modificada
    // false. A failure raises error 75 with " (frmListIDRef.GuardarLIR)".
    void Guarda(const std::string& ruta);

    // The refresh of every named record from its image's ".geo" (the image
    // under `carpetaImagenes`): the report lines "No se encontró …" (image
    // or ".geo"), "Error en …" (a ".geo" that cannot be read) and "Hay
    // cambios en …" (an extent replaced; Modificada true). Nothing is removed.
    // `validos`, when given, marks the records whose image and ".geo" were read.
    std::vector<std::string> Refresca(const std::string& carpetaImagenes, std::vector<bool>* validos = nullptr);
    // Loads every image of `carpeta` that has its ".geo" (".jpg" before
    // ".bmp"): a new record, or the record of the same name reloaded. The
    // report lines of the images left out and reloaded; `hayGeo` false when
    // the folder holds no ".geo" file at all.
    std::vector<std::string> CargaCarpeta(const std::string& carpetaImagenes, const std::string& carpeta,
                                          bool& hayGeo);
};

// The search key of a record: the name and the four values as the list
// shows them, joined by "____", in capitals.
std::string ClaveBusquedaIDRef(const RegImagenRef& r);

// The text of a report shown in one box: at most `maximo` lines, then a
// line saying how many more there were.
std::string TextoInforme(const std::vector<std::string>& lineas, std::size_t maximo = 40);

inline constexpr int LineasPaginaIDRef = 65;
// The printed list: the named records sorted by their name in capitals,
// one line each under a bold heading of six lines on every page, 65 a page,
// then an empty line and the bold count. `fecha` is the date's text.
std::vector<LineaListado> ListadoImagenesRef(const ListaImagenesRef& l, const std::string& copyRight,
                                             const std::string& carpetaImagenes, const std::string& ruta,
                                             const std::string& fecha);

// The image of a list for a view centred on (x, y): among the named
// records whose image exists (under `carpetaImagenes`) and whose extent,
// refreshed from its ".geo", holds the centre, the one whose centre is the
// nearest; when none holds it, the nearest of all; the lower index on ties.
// -1 when no record qualifies. The extents are refreshed in `l` only.
std::int32_t ImagenParaVista(ListaImagenesRef& l, const std::string& carpetaImagenes, double x, double y);

// The extent of an image from its ".geo" for a reference image: "" when it
// was read (in x1 < x2, y1 < y2), else the warning to show (title
// "Imagen Digital de Referencia"): the ".geo" missing, or found but unreadable.
std::string AvisoGeoIDRef(const std::string& rutaImagen, double& x1, double& y1, double& x2, double& y2);
