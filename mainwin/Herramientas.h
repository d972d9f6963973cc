#pragma once
// The decisions of the Herramientas and information commands that need no
// window: the UTM zone typed for the cadastral reference, the texts of its
// boxes, and what to do with the destination a calculation dialog names.
#include <cstdint>
#include <string>

// The zone answered to "¿ Huso (27-31) ?": true with the zone when the
// number lies above 26.8 and below 31.2, rounded to the nearest whole
// number, a half going to the even one. Text that is no number reads as 0;
// a number too large to hold is refused too.
bool HusoRefCat(const std::string& respuesta, std::int16_t& huso);

// The questions and the notice of the cadastral reference command.
std::string PreguntaTipoRefCat();
std::string PreguntaEscalaRefCat();
std::string AvisoTomaRefCat(bool diseminado, std::int32_t escala, std::int16_t huso);

// After a calculation dialog: nothing (not asked, missing, or the open file
// itself), a beep (no document object), or the destination opened.
enum class DestinoCalculo { Nada, Pitido, Abrir };
DestinoCalculo DecideDestino(bool abrirDestino, bool existe, bool hayDocumento, bool abierto,
                             const std::string& archivoAbierto, const std::string& destino);
