#pragma once
// The records of a graphic document and of its ".slv" file: the header, the
// directory entries, codes, used codes, elements, points, surface levels and
// defects, and the undo record. Each record has the same fields in memory
// and in the file; the file form is little-endian and packed, and it is read
// and written field by field (never by copying the struct's bytes). Fixed
// texts are held in UTF-8 and converted to the ANSI code page at the file
// boundary, padded with blanks.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/base/Binario.h"
#include "core/documento/BloqueParametrosGraf.h"
#include "core/base/CoordenadaIndefinida.h"

// Markers of an absent value in the records.
inline constexpr std::int16_t NingunoCorto = -32767;
inline constexpr std::int32_t NingunoLargo = -2147483647;

// Header of the graphic file (2048 bytes). Arrays with one value per slot
// store slot 1 at index 0 and slot 2 at index 1; arrays of three store the
// value in force at 0, then slot 1 and slot 2. Adjustment points p = 1..7 are
// at index p - 1.
struct CabeceraGraf {
    static constexpr std::size_t Tamaño = 2048;

    std::int16_t Version = 0;
    std::int16_t SubVersion = 0;
    std::int16_t ClaseGrafico = 0;
    std::int16_t DatoCreacion6 = 0;
    std::int16_t DatoCreacion8 = 0;
    std::int16_t TipoGeorreferencia = 0;
    std::array<std::int16_t, 2> NumPuntosAjuste{};
    std::int16_t ParametroGeorreferencia = 0;
    std::int16_t EstiloInicial = 0;
    std::int32_t Indicadores = 0;
    std::int32_t NumCodigos = 0;
    std::int32_t NumElementos = 0;
    std::int32_t UltimoId = 0;
    std::int32_t ValorInternoCreacion = 0;
    std::int32_t ValorInterno = 0;
    std::int32_t DirUltimo = 0;
    std::int32_t DirCapacidad = 0;
    std::int32_t DirInferior = 0;
    std::int32_t DirSuperior = 0;
    std::int32_t DirTamEntrada = 0;
    std::int32_t ColorFondo = 0;
    std::int32_t NumCodigosUsados = 0;
    std::int32_t ImagenRefActiva = 0;
    std::int32_t NumArchivoRef = 0;
    float PasoProximidad = 0;
    float PasoCuadricula = 0;
    // The adjustment values between offsets 88 and 255 are 32-bit floats.
    float ParametroGeo1 = 0;
    float ParametroGeo2 = 0;
    // DatosAjuste[k - 1][slot] for the six values k = 1..6.
    std::array<std::array<float, 2>, 6> DatosAjuste{};
    std::array<std::array<float, 2>, 7> PuntoAjusteA{};
    std::array<std::array<float, 2>, 7> PuntoAjusteB{};
    std::array<double, 2> ValorAjuste1{};
    std::array<double, 2> ValorAjuste2{};
    std::array<std::array<double, 2>, 7> PuntoAjusteX{};
    std::array<std::array<double, 2>, 7> PuntoAjusteY{};
    std::array<double, 3> AnguloGiro{};
    std::array<double, 3> EscalaRef{};
    // Four plot-window quantities, each (in force, slot 1, slot 2).
    std::array<std::array<double, 3>, 4> LimitesTrazado{};
    double XMin = 0, YMin = 0, ZMin = 0, XMax = 0, YMax = 0, ZMax = 0;
    double DatoCreacionDoble = 0;
    double FactorEscala = 0;
    double FechaCreacion = 0;
    double FechaModificacion = 0;
    std::string Firma;               // Text 32
    std::string ImagenFondo;         // Text 128
    std::string ImagenReferencia;    // Text 128
    std::string BaseDatosCatastral;  // Text 128
    std::string RutaCreacion;        // Text 128
    std::string ArchivoGrafRef;      // Text 128
    BloqueParametrosGraf BloqueParametros;
    std::array<std::uint8_t, 16> Reservado1728{};
    double FechaSuperficies = 0;
    std::string ListaImagenesIDRef;  // Text 104
    std::string Texto14A;            // Text 14
    std::string Texto14B;            // Text 14
    std::string IdCarpetaCroquis;    // Text 4
    std::int16_t TipoCarpetaCroquis = 0;
    std::int16_t MunicipioCroquis = 0;
    std::int16_t DelegacionCroquis = 0;
    std::array<std::uint8_t, 26> Reservado1894{};
    std::string CarpetaFotos;        // Text 128

    bool operator==(const CabeceraGraf&) const = default;
};

// Bits of CabeceraGraf::Indicadores.
enum : std::int32_t {
    IndGeorrefRanura1 = 0x0001,
    IndGeorrefRanura2 = 0x0002,
    IndTrazado04 = 0x0004,
    IndTrazado08 = 0x0008,
    IndTrazado10 = 0x0010,
    IndDesplazamientoImagenRef = 0x0020,
    IndHaySuperficies = 0x0040,
    IndSuperficiesDesfasadas = 0x0080,
    IndOpcion0100 = 0x0100,
    IndCuadriculaVisible = 0x0200,
    IndCuadriculaProximidad = 0x0400,
    IndBaseDatosCatastral = 0x0800,
    IndOpcion1000 = 0x1000,
    IndOpcion2000 = 0x2000,
    IndOpcion4000 = 0x4000,
    IndCarpetaFotos = 0x8000,
};

// Directory entry (32 bytes, eight 32-bit values).
struct EntradaDirectorio {
    static constexpr std::size_t Tamaño = 32;
    std::int32_t TipoSeccion = 0;
    std::int32_t Ultimo = 0;
    std::int32_t Capacidad = 0;
    std::int32_t Inferior = 0;
    std::int32_t Superior = 0;
    std::int32_t TamRegistro = 0;
    std::int32_t TamSeccion = 0;
    std::int32_t Reservado = 0;
    bool operator==(const EntradaDirectorio&) const = default;
};

// Code-table entry (96 bytes).
struct RegCodigo {
    static constexpr std::size_t Tamaño = 96;
    std::int16_t Tipo = 0;
    std::int16_t Simbolo = 0;
    std::int16_t TipoLinea = 0;
    std::int16_t Valor = 0;
    std::int16_t Grosor = 0;
    std::int16_t Modo = 0;
    std::int16_t Banderas = 0;
    std::int16_t Nivel = 0;
    std::int16_t Estilo = 0;
    std::array<std::uint8_t, 6> Reservado{};
    std::int32_t ColorP = 0;
    std::int32_t ColorI = 0;
    std::string Nombre;       // Text 16
    std::string Nombre2;      // Text 16
    std::string Descripcion;  // Text 32
    bool operator==(const RegCodigo&) const = default;
};

// Used-code entry (22 bytes).
struct RegCodigoUsado {
    static constexpr std::size_t Tamaño = 22;
    std::int16_t Tipo = 0;
    std::int32_t IndCodigo = 0;
    std::string Nombre;  // Text 16
    bool operator==(const RegCodigoUsado&) const = default;
};

// Element record (80 bytes).
struct RegElemento {
    static constexpr std::size_t Tamaño = 80;
    std::int16_t CodigoUsado = 0;
    std::int16_t Entero1 = 0;
    std::int16_t Entero2 = 0;
    std::int16_t Entero3 = 0;
    std::int16_t Estado = 0;
    std::int16_t Entero4 = 0;
    std::int32_t Indice = 0;
    std::int32_t TxtSuperCodigo = 0;
    std::int32_t TxtAtrTextual = 0;
    std::int32_t TxtAtrImagen = 0;
    std::int32_t IndSuperficie = 0;
    std::int32_t Id = 0;
    std::int32_t Largo1 = 0;
    std::int32_t Largo2 = 0;
    std::int32_t Largo3 = 0;
    std::int32_t Largo4 = 0;
    float Simple1 = 0;
    float Simple2 = 0;
    float Simple3 = 0;
    double X0 = 0;
    double Y0 = 0;
    bool operator==(const RegElemento&) const = default;
};

// Bits of RegElemento::Estado.
enum : std::int16_t {
    EstadoSeleccionado = 0x1,
    EstadoMarcado = 0x2,
    EstadoMarcaTemporal = 0x4,
    EstadoMarcaAdicional = 0x8,
};

// Point of a 2D line or enclosure (8 bytes): offsets from the element's X0, Y0.
struct RegPunto2D {
    static constexpr std::size_t Tamaño = 8;
    float DX = 0;
    float DY = 0;
    bool operator==(const RegPunto2D&) const = default;
};

// Point of a 3D line (12 bytes): X and Y offsets, absolute Z.
struct RegPunto3D {
    static constexpr std::size_t Tamaño = 12;
    float DX = 0;
    float DY = 0;
    float Z = 0;
    bool operator==(const RegPunto3D&) const = default;
};

// One polygon of the stored surface calculation (96 bytes).
struct RegNivelSuperficie {
    static constexpr std::size_t Tamaño = 96;
    std::int16_t Estado = 0;
    std::int16_t Nivel = 0;
    std::int16_t NumLineas = 0;
    std::int16_t NumLinderos = 0;
    std::array<std::int16_t, 2> Reservado8{};
    std::int32_t Reservado12 = 0;
    std::int32_t IndCentroide = 0;
    std::int32_t PrimeraLinea = 0;
    std::int32_t PrimerLindero = 0;
    std::array<std::int32_t, 3> Reservado28{};
    // Two corners (X, Y, X, Y) as offsets from (X, Y) below.
    std::array<float, 4> Caja{};
    double X = 0;
    double Y = 0;
    double SpGeom = 0;
    double Superficie = 0;
    double Perimetro = 0;
    bool operator==(const RegNivelSuperficie&) const = default;
};

// One defect point of the stored surface calculation (20 bytes).
struct RegErrorSuperficie {
    static constexpr std::size_t Tamaño = 20;
    std::int16_t Tipo = 0;
    std::int16_t Nivel = 0;
    double X = 0;
    double Y = 0;
    bool operator==(const RegErrorSuperficie&) const = default;
};

// Undo record (12 bytes in memory terms; never stored in the file).
struct TPAccion {
    static constexpr std::size_t Tamaño = 12;
    std::int16_t Accion = 0;
    std::int16_t CodigoUsado = 0;
    std::int32_t Id = 0;
    std::int32_t Paso = 0;
    bool operator==(const TPAccion&) const = default;
};

// Records whose bytes in memory are their file form on this machine: the
// fields at the file's offsets with no padding, on a little-endian machine.
// A whole table of them is read and written as one block of bytes
// (RegistrosGraf.cpp checks each layout against the file's at compile time).
inline constexpr bool MemoriaLittleEndian = std::endian::native == std::endian::little;
template <class T>
inline constexpr bool FormaDeArchivo =
    MemoriaLittleEndian && (std::is_same_v<T, EntradaDirectorio> || std::is_same_v<T, RegElemento> ||
                            std::is_same_v<T, RegPunto2D> || std::is_same_v<T, RegPunto3D> ||
                            std::is_same_v<T, RegNivelSuperficie> || std::is_same_v<T, double> ||
                            std::is_same_v<T, std::int32_t>);

// Field-by-field file form of each record. Every Lee reads exactly the
// record's Tamaño bytes (ErrorLectura on a short read); every Escribe writes
// exactly Tamaño bytes.
void EscribeRegistro(EscritorBinario& e, const CabeceraGraf& r);
void LeeRegistro(LectorBinario& l, CabeceraGraf& r);
void EscribeRegistro(EscritorBinario& e, const EntradaDirectorio& r);
void LeeRegistro(LectorBinario& l, EntradaDirectorio& r);
void EscribeRegistro(EscritorBinario& e, const RegCodigo& r);
void LeeRegistro(LectorBinario& l, RegCodigo& r);
void EscribeRegistro(EscritorBinario& e, const RegCodigoUsado& r);
void LeeRegistro(LectorBinario& l, RegCodigoUsado& r);
void EscribeRegistro(EscritorBinario& e, const RegElemento& r);
void LeeRegistro(LectorBinario& l, RegElemento& r);
void EscribeRegistro(EscritorBinario& e, const RegPunto2D& r);
void LeeRegistro(LectorBinario& l, RegPunto2D& r);
void EscribeRegistro(EscritorBinario& e, const RegPunto3D& r);
void LeeRegistro(LectorBinario& l, RegPunto3D& r);
void EscribeRegistro(EscritorBinario& e, const RegNivelSuperficie& r);
void LeeRegistro(LectorBinario& l, RegNivelSuperficie& r);
void EscribeRegistro(EscritorBinario& e, const RegErrorSuperficie& r);
void LeeRegistro(LectorBinario& l, RegErrorSuperficie& r);
void EscribeRegistro(EscritorBinario& e, const TPAccion& r);
void LeeRegistro(LectorBinario& l, TPAccion& r);
// The entries of the number table and of the surface reference list.
void EscribeRegistro(EscritorBinario& e, double v);
void LeeRegistro(LectorBinario& l, double& v);
void EscribeRegistro(EscritorBinario& e, std::int32_t v);
void LeeRegistro(LectorBinario& l, std::int32_t& v);

// A whole table: n records from their file bytes and into them, as one block
// of bytes where the memory is the file form, else record by record.
template <class T>
void LeeRegistros(LectorBinario& l, T* destino, std::size_t n) {
    if constexpr (FormaDeArchivo<T>) {
        l.Copia(destino, n * sizeof(T));
    } else {
        for (std::size_t i = 0; i < n; ++i) LeeRegistro(l, destino[i]);
    }
}
template <class T>
void EscribeRegistros(EscritorBinario& e, const T* origen, std::size_t n) {
    if constexpr (FormaDeArchivo<T>) {
        e.Bytes(std::string_view(reinterpret_cast<const char*>(origen), n * sizeof(T)));
    } else {
        for (std::size_t i = 0; i < n; ++i) EscribeRegistro(e, origen[i]);
    }
}
