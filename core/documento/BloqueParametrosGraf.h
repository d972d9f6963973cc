#pragma once
// The plot settings of a graphic file: one record of 320 bytes inside the
// file's header (header bytes 1408 to 1727), filled by the plot set-up and
// read by the document's plot. In the file the fields follow one another
// without gaps, little-endian; Booleans are 16-bit (-1 true, 0 false) except
// `MinutaStd` (1 true). The unused fields are kept as read so that a file
// read and written again keeps its bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class EscritorBinario;
class LectorBinario;

struct BloqueParametrosGraf {
    static constexpr std::size_t Tamaño = 320;

    // Bits of `Banderas`: which sheet is stored.
    static constexpr std::int32_t HojaRectangulo = 4;
    static constexpr std::int32_t HojaTrapezoide = 8;
    static constexpr std::int32_t OtrosDatos = 16;

    std::int32_t Banderas = 0;          // 0
    std::int16_t EsTrapezoide = 0;      // 4   the trapezoid is the chosen sheet
    double TraEscala = 0;               // 6   scale denominator of the trapezoid
    double TraXii = 0, TraYii = 0;      // 14  lower-left corner (terrain)
    double TraXsi = 0, TraYsi = 0;      // 30  upper-left
    double TraXsd = 0, TraYsd = 0;      // 46  upper-right
    double TraXid = 0, TraYid = 0;      // 62  lower-right
    std::int16_t TraRotarTextos = 0;    // 78  texts keep their paper angle in a turned plot
    std::int16_t TraLadoInferior = 0;   // 80  the lower side runs along the paper
    double RecEscala = 0;               // 82  scale denominator of the rectangle
    double RecXOrigen = 0;              // 90  lower-left terrain corner
    double RecYOrigen = 0;              // 98
    float RecAncho = 0;                 // 106 paper width, cm
    float RecAlto = 0;                  // 110 paper height, cm
    std::int16_t ModoColor = 0;         // 114 0 black, 1 screen colours, 2 printer colours
    std::int16_t Seleccion = 0;         // 116 codes plotted (0 all, 256..2048, 8192)
    float CoefText = 0;                 // 118
    float CoefSimb = 0;                 // 122
    float CoefLin = 0;                  // 126
    float CoefGrosor = 0;               // 130
    std::int16_t Fondo = 0;             // 134 draw the background image
    std::int16_t Orientacion = 0;       // 136 1 portrait, 2 landscape
    float XOrigen = 0;                  // 138 paper point of the sheet's origin, mm
    float YOrigen = 0;                  // 142
    std::int16_t IDRef = 0;             // 146 draw the reference image
    std::int16_t Eje = 0;               // 148 coordinate grid with labels
    float GrosorEje = 0;                // 150 grid width, mm
    std::int16_t ColorEje = 0;          // 154 white grid crosses
    float DistDiv = 0;                  // 156 grid spacing on paper, mm
    std::array<std::uint8_t, 4> Reservado1{};  // 160
    std::int16_t Marco = 0;             // 164 the sheet outline in 0.15 mm
    std::array<std::uint8_t, 4> Reservado2{};  // 166
    std::int16_t ConTitulo = 0;         // 170
    float TamTit = 0;                   // 172 mm
    float PosXTit = 0;                  // 176 mm
    float PosYTit = 0;                  // 180 mm
    std::int16_t ConEscala = 0;         // 184
    float TamEsc = 0;                   // 186 mm
    float PosXEsc = 0;                  // 190 mm
    float PosYEsc = 0;                  // 194 mm
    std::string TextoTitulo;            // 198 64 characters, ANSI code page, blank padded
    std::int16_t MinutaStd = 0;         // 262 1 draws the standard minute frame
    std::int16_t Reservado3 = 0;        // 264
    std::int16_t Reservado4 = 0;        // 266
    std::array<std::uint8_t, 28> Reservado5{};  // 268
    double XPie = 0;                    // 296 written by the plot: the caption point, mm
    double YPie = 0;                    // 304
    std::array<std::uint8_t, 8> Reservado6{};   // 312
    // The title's 64 bytes as read from a file: written back unchanged while
    // the title keeps the text they hold. They are a detail of the file form,
    // so two records compare equal whatever bytes they were read from.
    struct BytesLeidos {
        std::string Bytes;
        bool operator==(const BytesLeidos&) const { return true; }
    } TituloLeido;

    bool operator==(const BloqueParametrosGraf&) const = default;
};

// File form, field by field: exactly Tamaño bytes (ErrorLectura on a short read).
void EscribeRegistro(EscritorBinario& e, const BloqueParametrosGraf& r);
void LeeRegistro(LectorBinario& l, BloqueParametrosGraf& r);
