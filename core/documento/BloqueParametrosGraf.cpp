/*
 * Encodes and decodes the plot-settings record field by field, in its fixed file order, through
 * the binary writer and reader. Both functions must keep the same sequence and widths, or every
 * later field would shift when a file is read and written again. Reserved byte arrays pass through
 * unchanged. The title keeps its raw bytes from the read, so an untouched title is written back
 * byte for byte.
 */
#include "core/documento/BloqueParametrosGraf.h"

#include "core/base/Binario.h"

namespace {

// N is fixed by the array type, so the bytes written do not depend on the array's contents.
template <std::size_t N>
void EscribeBytes(EscritorBinario& e, const std::array<std::uint8_t, N>& b) {
    for (auto v : b) e.U8(v);
}

template <std::size_t N>
void LeeBytes(LectorBinario& l, std::array<std::uint8_t, N>& b) {
    for (auto& v : b) v = l.U8();
}

// Decodes the raw title bytes through the reader, so the comparison in EscribeRegistro sees the
// same text that LeeRegistro stored.
std::string TituloDe(const std::string& bytes) {
    LectorBinario l(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return l.Texto(bytes.size());
}

}  // namespace

void EscribeRegistro(EscritorBinario& e, const BloqueParametrosGraf& r) {
    e.I32(r.Banderas);
    e.I16(r.EsTrapezoide);
    for (double v : {r.TraEscala, r.TraXii, r.TraYii, r.TraXsi, r.TraYsi, r.TraXsd, r.TraYsd, r.TraXid, r.TraYid})
        e.F64(v);
    e.I16(r.TraRotarTextos);
    e.I16(r.TraLadoInferior);
    e.F64(r.RecEscala);
    e.F64(r.RecXOrigen);
    e.F64(r.RecYOrigen);
    e.F32(r.RecAncho);
    e.F32(r.RecAlto);
    e.I16(r.ModoColor);
    e.I16(r.Seleccion);
    e.F32(r.CoefText);
    e.F32(r.CoefSimb);
    e.F32(r.CoefLin);
    e.F32(r.CoefGrosor);
    e.I16(r.Fondo);
    e.I16(r.Orientacion);
    e.F32(r.XOrigen);
    e.F32(r.YOrigen);
    e.I16(r.IDRef);
    e.I16(r.Eje);
    e.F32(r.GrosorEje);
    e.I16(r.ColorEje);
    e.F32(r.DistDiv);
    EscribeBytes(e, r.Reservado1);
    e.I16(r.Marco);
    EscribeBytes(e, r.Reservado2);
    e.I16(r.ConTitulo);
    e.F32(r.TamTit);
    e.F32(r.PosXTit);
    e.F32(r.PosYTit);
    e.I16(r.ConEscala);
    e.F32(r.TamEsc);
    e.F32(r.PosXEsc);
    e.F32(r.PosYEsc);
    // The stored bytes are reused only while they still decode to the current title. A title that
    // was changed is encoded anew into 64 bytes.
    if (!r.TituloLeido.Bytes.empty() && TituloDe(r.TituloLeido.Bytes) == r.TextoTitulo)
        e.Bytes(r.TituloLeido.Bytes);
    else if (r.TextoTitulo.empty())
        e.Ceros(64);  // a title never set stays as a new file has it
    else
        e.Texto(r.TextoTitulo, 64);
    e.I16(r.MinutaStd);
    e.I16(r.Reservado3);
    e.I16(r.Reservado4);
    EscribeBytes(e, r.Reservado5);
    e.F64(r.XPie);
    e.F64(r.YPie);
    EscribeBytes(e, r.Reservado6);
}

void LeeRegistro(LectorBinario& l, BloqueParametrosGraf& r) {
    r.Banderas = l.I32();
    r.EsTrapezoide = l.I16();
    for (double* v : {&r.TraEscala, &r.TraXii, &r.TraYii, &r.TraXsi, &r.TraYsi, &r.TraXsd, &r.TraYsd, &r.TraXid,
                      &r.TraYid})
        *v = l.F64();
    r.TraRotarTextos = l.I16();
    r.TraLadoInferior = l.I16();
    r.RecEscala = l.F64();
    r.RecXOrigen = l.F64();
    r.RecYOrigen = l.F64();
    r.RecAncho = l.F32();
    r.RecAlto = l.F32();
    r.ModoColor = l.I16();
    r.Seleccion = l.I16();
    r.CoefText = l.F32();
    r.CoefSimb = l.F32();
    r.CoefLin = l.F32();
    r.CoefGrosor = l.F32();
    r.Fondo = l.I16();
    r.Orientacion = l.I16();
    r.XOrigen = l.F32();
    r.YOrigen = l.F32();
    r.IDRef = l.I16();
    r.Eje = l.I16();
    r.GrosorEje = l.F32();
    r.ColorEje = l.I16();
    r.DistDiv = l.F32();
    LeeBytes(l, r.Reservado1);
    r.Marco = l.I16();
    LeeBytes(l, r.Reservado2);
    r.ConTitulo = l.I16();
    r.TamTit = l.F32();
    r.PosXTit = l.F32();
    r.PosYTit = l.F32();
    r.ConEscala = l.I16();
    r.TamEsc = l.F32();
    r.PosXEsc = l.F32();
    r.PosYEsc = l.F32();
    // The raw 64 bytes are kept before decoding, so EscribeRegistro can write them back unchanged
    // if the title is not edited.
    r.TituloLeido.Bytes = l.Bytes(64);
    r.TextoTitulo = TituloDe(r.TituloLeido.Bytes);
    r.MinutaStd = l.I16();
    r.Reservado3 = l.I16();
    r.Reservado4 = l.I16();
    LeeBytes(l, r.Reservado5);
    r.XPie = l.F64();
    r.YPie = l.F64();
    LeeBytes(l, r.Reservado6);
}
