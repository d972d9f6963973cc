#pragma once
// The reference points of a coordinate adjustment as the entry window edits
// them, without the window: the slot of the record it edits (the background
// image's or the tablet's), the texts it shows, the compaction and closing
// check of its rows, and the record written back.
#include <array>
#include <cstdint>
#include <string>

#include "core/documento/clDat.h"

// The texts of the window's boxes: row n (1 to 7) has its X in Coordenadas[2n-2]
// and its Y in Coordenadas[2n-1]; then the reference scale.
struct TextosPuntosAjuste {
    std::array<std::string, 14> Coordenadas;
    std::string Escala;
};

// The points after the last compaction: NumPuntos of them, the slots above
// at 0; the scale read then (0 when its text is not a number).
struct PuntosAjuste {
    int NumPuntos = 0;
    std::array<double, 7> X{}, Y{};
    double Escala = 0;
};

// The adjustment the record asks for: 1 (background image) when the lowest
// bit of its georeference kind is set, 2 (tablet) when it is clear.
int IndiceAjuste(const DatINI& d);
// The window's prompt for adjustment m.
std::string IndicacionAjuste(int m);
// A number as FormatoNumero writes it; a value too large for its decimals
// is written in exponent form instead of failing.
std::string TextoNumeroAjuste(double v, std::int16_t ancho, std::int16_t decimales);
// A coordinate as the rows show it (4 decimals) and the scale (3 decimals).
std::string TextoCoordenadaAjuste(double v);
std::string TextoEscalaAjuste(double v);

// The boxes as the window shows adjustment m of the record, before their
// first compaction: the record's points (at most 7) and its scale when at
// least 0.5.
TextosPuntosAjuste TextosAjuste(const DatINI& d, int m);

// The outcome of a check: empty message when it passed.
struct ComprobacionPuntosAjuste {
    bool Correcto = true;
    std::string Mensaje;
    bool FocoEscala = false;  // the scale box takes the focus
};

// Compacts the rows (a row is taken when its two texts are numbers, and
// always when not checking; rows 2 to 7 at 0 and 0 are dropped, row 1 stays)
// into `p`, and rewrites the boxes with the taken rows. Checking, it stops
// with fewer than 3 points or a scale below 0.5 (boxes as typed), and after
// the rewrite with two equal points.
ComprobacionPuntosAjuste CompruebaPuntos(bool comprobar, TextosPuntosAjuste& t, PuntosAjuste& p);

// Writes the points and scale of `p` into adjustment m of the record.
void EscribeAjuste(DatINI& d, int m, const PuntosAjuste& p);

// Rows 1 to 4 from the four corners of an orthophoto (NO, NE, SE, SO) and
// rows 5 to 7 emptied; the scale is left.
void EsquinasOrtofoto(TextosPuntosAjuste& t, const std::array<double, 8>& esquinas);
