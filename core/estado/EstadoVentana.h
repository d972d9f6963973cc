#pragma once
// EstadoVentana, the drawing state of a graphic window: every setting that
// the menus and the attribute dialogs choose and that the window's input,
// snap, drawing and editing consult. The main window keeps the authoritative
// copy and the window its own; both are exchanged whole (read, change, write
// back), never field by field from outside.
//
// The record is not written to any file. Its fields keep the order and the
// widths of the original 736-byte record, whose byte positions some callers
// still use to name a field: CamposEstadoVentana() lists them.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/geometria/clMath.h"

class clDat;

// Raster operations with which a picture is painted over the drawing.
inline constexpr std::int32_t SRCCOPY = 13369376;    // &HCC0020
inline constexpr std::int32_t SRCAND = 8913094;      // &H8800C6
inline constexpr std::int32_t MERGEPAINT = 12255782; // &HBB0226

struct EstadoVentana {
    std::int16_t TipoActual = 0;       // code type of the current code; 0 none
    std::int16_t CentroideActual = 0;  // centroid kind of the current code (-32767 when not a centroid)
    std::int32_t IndiceCodigo = 0;     // index of the current code in the code table
    bool ModoContinuo = false;         // continuous capture of line points
    double VectorMinimo = 0;           // minimum distance between captured points
    double AnguloMinimo = 0;           // radians; carried, never read by the window
    std::int16_t ModoPunto = 0;        // 0 situation, 1 + angle, 3 + angle + size
    std::int16_t AnchoTexto = 0;
    std::int16_t AltoTexto = 0;
    float AnguloTexto = 0;             // radians
    std::int16_t ModoAcotacion = 0;    // 2 two points and distance, 3 three points
    double DistanciaAcotacion = 0;
    std::int16_t DesplazamientoAcotacion = 0;
    std::int16_t DecimalesAcotacion = 0;
    bool IncrementoAuto = false;
    std::int16_t MarcaRustica = 0;
    bool SprUnicaAuto = false;
    bool SepararSprUnica = false;
    std::string CodigoSprUnica;
    bool RotuloNumerico = false;
    bool IncrementoRotulo = false;
    std::int16_t TipoIncremento = 0;
    bool ModoCuadricula = false;       // grid mode: display grid and grid snap
    double SepProximidad = 0;          // snap grid spacing
    double SepVisualizacion = 0;       // display grid spacing
    bool CuadriculaVisible = false;
    bool CuadriculaProximidad = false;
    bool ProximoContinuo = false;      // every main-button point is snapped
    bool ProximoPreferenteLinea = false;
    bool ProximoCodigo = false;        // snap only to the current code
    double DistanciaProximo = 0;       // snap tolerance
    bool VisualizarProximo = false;    // show the snap marker
    double Cota = 0;                   // Z of new elements
    std::int16_t ModoGrafico = 0;      // 0 line, 1 circle, 2 rectangle, 3 spline, 4 parallels, 5 parallel spline
    std::int16_t NumParalelas = 0;
    double DistanciaParalelas = 0;
    double RadioCirculo = 0;
    std::int16_t ModoCirculo = 0;
    bool ArcoCirculo = false;
    std::int16_t GradoInterpolacion = 0;
    double DistanciaInterseccion = 0;  // centimetres
    std::int16_t DecimalesInterseccion = 0;
    bool AGRefActivo = false;          // a reference graphic file is bound
    bool AGRefVisible = false;
    bool AGRefProximo = false;
    bool AGRefDuplicarDirecto = false;
    bool AGRefCambioEscala = false;
    std::int32_t AGRefColor = 0;       // fixed colour of the reference file; 0 own colours
    std::shared_ptr<clDat> AGRefDat;   // document of the reference graphic file
    bool CaratulaActiva = false;
    bool CaratulaVisible = false;
    std::int32_t CaratulaColor = 0;
    std::shared_ptr<clDat> CaratulaDat;  // document of the title-block file
    double CaratulaEscala = 0;
    double CaratulaX = 0, CaratulaY = 0;
    double MarcoEjeXMin = 0, MarcoEjeYMin = 0, MarcoEjeXMax = 0, MarcoEjeYMax = 0;
    double MarcoExteriorXMin = 0, MarcoExteriorYMin = 0, MarcoExteriorXMax = 0, MarcoExteriorYMax = 0;
    bool IDRefActiva = false;          // the reference image is switched on
    bool IDRefCargada = false;         // show it (cleared when it cannot be loaded)
    bool IDRefDesplazada = false;      // IDRefDX/IDRefDY hold a displacement
    std::int32_t IDRefModoVis = 0;     // raster operation of the reference image
    std::string IDRefArchivo;          // relative to CarpetaIDRef
    double IDRefDX = 0, IDRefDY = 0;
    double IDRefXMin = 0, IDRefYMin = 0, IDRefXMax = 0, IDRefYMax = 0;
    bool SupVisibles = false;          // draw the stored surface calculation
    bool SupOpcion = false;            // mark pseudonodes
    bool SoloSuperficies = false;      // surfaces replace the ordinary drawing
    std::int16_t SupNivel = 0;         // negative: all levels
    std::int16_t SupGrosor = 0;        // marker size 1..3
    std::int32_t ColorElastica = 0;    // colour of rubber bands and XOR cursors
    float AnguloCalculado = 0;         // radians; orthogonal mode aligns to it
    bool ModoOrto = false;
    std::array<std::uint8_t, 20> Reservado{};
    std::array<std::string, 7> TextoReservado;
    bool PuntosRefVisibles = false;    // draw and snap to the reference points
    std::array<PuntoXYZ, 13> PuntosRef{};  // 0..11 in use; X undefined = empty
    std::string CarpetaIDRef;          // folder of the reference image

    bool operator==(const EstadoVentana&) const = default;
};

// One field of the original record: its name, its type as the record
// declared it ("Integer", "Long", "Single", "Double", "Boolean", "String",
// "Objeto", "Bytes", "PuntoXYZ") and its byte position. Arrays and repeated
// fields are listed once per element ("TextoReservado3", "PuntosRef(12)").
struct CampoEstadoVentana {
    std::string_view Nombre;
    std::string_view Tipo;
    int Posicion;
    int Tamaño;
};

// The fields in declaration order.
std::span<const CampoEstadoVentana> CamposEstadoVentana();
// Size of the original record in bytes (736).
int TamañoEstadoVentana();
// The field at a byte position ("" when no field starts there).
std::string_view CampoEnPosicion(int posicion);
