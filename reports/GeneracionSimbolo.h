#pragma once
// A user symbol made from the open graphic file: the lines of one code,
// measured from a placement point and a size/direction point (two symbol
// elements of the file), become the strokes of a symbol in its own frame,
// where the placement point is the origin and the size/direction point lies
// on the X axis at 1000 units; written as a user symbol file. The document is
// only read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/vocabulario/ArchivoSimbolo.h"

class clDat;
class OyenteCalculo;

// The symbol's pairs as the file holds them: the pairs in use (0 to
// UltimoPunto) and spare (0, 0) pairs up to LimitePuntos + 1; the list grows
// by 256 pairs keeping its content.
class ListaPuntosSimbolo {
public:
    ListaPuntosSimbolo() { IniciaPuntos(); }
    // Empty: UltimoPunto -1, LimitePuntos 251, 253 pairs (0, 0).
    void IniciaPuntos();
    // One more pair in use (grown when it reaches the limit); its slot is
    // Puntos[UltimoPunto].
    void ReservaPunto();
    void Añade(double x, double y);

    std::int32_t UltimoPunto = -1;
    std::int32_t LimitePuntos = 251;
    std::vector<PuntoSimbolo> Puntos;
};

// The bytes of a user symbol file: the 48-byte header (1, the signature,
// UltimoPunto, LimitePuntos, 0, LimitePuntos + 1, 16, the list's bytes), the
// name in 16 bytes of code page 1252 (trimmed, blank-padded, a character the
// code page lacks as "?") and every pair of the list.
std::vector<std::uint8_t> BytesArchivoSimbolo(const ListaPuntosSimbolo& lista, const std::string& nombre);

// What a run reads: the codes (compared without regard to letter case) and
// the symbol's name.
struct DatosSimbolo {
    std::string CodigoLineas;
    std::string CodigoSituacion;
    std::string CodigoTamaño;
    std::string Nombre;
};

struct ResultadoSimbolo {
    bool Escrito = false;  // the symbol file was written
    std::int32_t Elementos = 0;
    std::int32_t Puntos = 0;
};

// The run: its report lines through `informe`, its bar through `oyente`
// (may be null; BarValor at each progress step). The symbol file at `ruta`
// is written safely at the end, replacing an older one only when whole; a
// run stopped by its checks leaves it as it was. The document's element walk
// visits the elements its display mode lets through.
ResultadoSimbolo GenerarSimbolo(clDat& dat, const DatosSimbolo& datos, const std::string& ruta,
                                ListaPuntosSimbolo& lista, OyenteCalculo* oyente,
                                const std::function<void(const std::string&)>& informe);
