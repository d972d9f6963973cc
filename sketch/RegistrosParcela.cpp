/*
 * Reads and writes the fixed-size binary records of a parcel file through LectorBinario and
 * EscritorBinario. Each Lee function reads its fields in exactly the order its Escribe twin writes
 * them, so the two must change together. The fields add up to the record sizes: 2048 bytes for the
 * general record, 48 per street and 672 per floor slot. Each Reservado array's suffix is its byte
 * offset in the general record. A floor slot keeps a flag, set on reading, so that text areas that
 * were all zero bytes are written back as zeros.
 */
#include "sketch/RegistrosParcela.h"

#include <algorithm>

#include "core/base/Binario.h"

namespace {

// Reserved byte blocks are copied raw, with no text conversion, so their contents survive a read
// and a write unchanged.
template <std::size_t N>
void LeeReservado(LectorBinario& l, std::array<std::uint8_t, N>& a) {
    l.Copia(a.data(), N);
}
template <std::size_t N>
void EscribeReservado(EscritorBinario& e, const std::array<std::uint8_t, N>& a) {
    e.Bytes(std::string_view(reinterpret_cast<const char*>(a.data()), N));
}
template <std::size_t N>
void Blancos(std::array<std::uint8_t, N>& a) {
    a.fill(' ');
}

// A text field of a floor slot whose texts were never given: zeros.
void TextoSlot(EscritorBinario& e, const DatPLT& p, const std::string& texto, std::size_t n) {
    // Only empty texts become zeros: a text given on a zero slot is still written with Texto,
    // while the slot's other empty texts stay zero bytes.
    if (p.TextosCero && texto.empty()) e.Ceros(n);
    else e.Texto(texto, n);
}

}  // namespace

// Only the blocks at offsets 398, 469, 960 and 1584 are filled with blanks; the blocks at 26, 76
// and 296 stay zero from their initialisers.
DatGenPAR DatGenPAR::Nuevo() {
    DatGenPAR g;
    Blancos(g.Reservado398);
    Blancos(g.Reservado469);
    Blancos(g.Reservado960);
    Blancos(g.Reservado1584);
    return g;
}

void LeeDatVia(LectorBinario& l, DatVia& v) {
    v.Policia = l.I16();
    v.Via = l.I32();
    v.Duplicado = l.Texto(1);
    v.TipoVia = l.Texto(5);
    v.NombreVia = l.Texto(36);
}

void EscribeDatVia(EscritorBinario& e, const DatVia& v) {
    e.I16(v.Policia);
    e.I32(v.Via);
    e.Texto(v.Duplicado, 1);
    e.Texto(v.TipoVia, 5);
    e.Texto(v.NombreVia, 36);
}

void LeeDatGenPAR(LectorBinario& l, DatGenPAR& g) {
    // Thirteen 16-bit fields fill bytes 0 to 25, and the order of this list is the file order, so
    // reordering it shifts every later field.
    for (std::int16_t* c : {&g.Normas, &g.CodMun, &g.CodDel, &g.Version, &g.Guardado, &g.Opcion, &g.AñoExpediente,
                            &g.EntColaboradora, &g.Papel, &g.Reserva1, &g.LineasHoja, &g.CodMunFXCC, &g.Reserva2})
        *c = l.I16();
    LeeReservado(l, g.Reservado26);
    // Seven 32-bit fields fill bytes 48 to 75, among them the Control value that the opener
    // compares with ControlParcela.
    for (std::int32_t* c : {&g.Control, &g.Banderas, &g.AnchoPapel, &g.AltoPapel, &g.UltimaPlanta, &g.LimitePlantas,
                            &g.MaxPlanta})
        *c = l.I32();
    LeeReservado(l, g.Reservado76);
    for (double* c : {&g.Escala, &g.Reserva3, &g.Reserva4, &g.FactorTexto}) *c = l.F64();
    for (double& c : g.ExtensionParcela) c = l.F64();
    for (double* c : {&g.EscalaCaptura, &g.SpfParcela, &g.SpfSobre, &g.SpfBajo, &g.SpfConstruida, &g.SpfCubierta,
                      &g.SpfDescubierta, &g.SpfPlantaGN, &g.SpfSobreGN, &g.SpfBajoGN, &g.SpfCubiertaGN,
                      &g.SpfPlanta00, &g.SpfDescubiertaGN})
        *c = l.F64();
    LeeReservado(l, g.Reservado296);
    for (double* c : {&g.FechaCreacion, &g.FechaGuardado, &g.FechaExpediente, &g.FechaAux1, &g.FechaSuperficies,
                      &g.FechaAux2})
        *c = l.F64();
    g.Firma = l.Texto(32);
    g.RefCatastral = l.Texto(14);
    LeeReservado(l, g.Reservado398);
    g.IdInt = l.Texto(4);
    g.RefExpediente = l.Texto(13);
    g.Texto10 = l.Texto(10);
    g.Texto30 = l.Texto(30);
    LeeReservado(l, g.Reservado469);
    for (std::string& f : g.Fotos) f = l.Texto(128);
    LeeReservado(l, g.Reservado960);
    for (DatVia& v : g.Vias) LeeDatVia(l, v);
    for (double& c : g.ExtensionPlantas) c = l.F64();
    // The last 464 reserved bytes bring the record to exactly TamDatGenPAR.
    LeeReservado(l, g.Reservado1584);
}

// Mirrors LeeDatGenPAR with the same lists in the same order, so a record that is read and written
// back keeps its layout.
void EscribeDatGenPAR(EscritorBinario& e, const DatGenPAR& g) {
    for (std::int16_t c : {g.Normas, g.CodMun, g.CodDel, g.Version, g.Guardado, g.Opcion, g.AñoExpediente,
                           g.EntColaboradora, g.Papel, g.Reserva1, g.LineasHoja, g.CodMunFXCC, g.Reserva2})
        e.I16(c);
    EscribeReservado(e, g.Reservado26);
    for (std::int32_t c : {g.Control, g.Banderas, g.AnchoPapel, g.AltoPapel, g.UltimaPlanta, g.LimitePlantas,
                           g.MaxPlanta})
        e.I32(c);
    EscribeReservado(e, g.Reservado76);
    for (double c : {g.Escala, g.Reserva3, g.Reserva4, g.FactorTexto}) e.F64(c);
    for (double c : g.ExtensionParcela) e.F64(c);
    for (double c : {g.EscalaCaptura, g.SpfParcela, g.SpfSobre, g.SpfBajo, g.SpfConstruida, g.SpfCubierta,
                     g.SpfDescubierta, g.SpfPlantaGN, g.SpfSobreGN, g.SpfBajoGN, g.SpfCubiertaGN, g.SpfPlanta00,
                     g.SpfDescubiertaGN})
        e.F64(c);
    EscribeReservado(e, g.Reservado296);
    for (double c : {g.FechaCreacion, g.FechaGuardado, g.FechaExpediente, g.FechaAux1, g.FechaSuperficies,
                     g.FechaAux2})
        e.F64(c);
    e.Texto(g.Firma, 32);
    e.Texto(g.RefCatastral, 14);
    EscribeReservado(e, g.Reservado398);
    e.Texto(g.IdInt, 4);
    e.Texto(g.RefExpediente, 13);
    e.Texto(g.Texto10, 10);
    e.Texto(g.Texto30, 30);
    EscribeReservado(e, g.Reservado469);
    for (const std::string& f : g.Fotos) e.Texto(f, 128);
    EscribeReservado(e, g.Reservado960);
    for (const DatVia& v : g.Vias) EscribeDatVia(e, v);
    for (double c : g.ExtensionPlantas) e.F64(c);
    EscribeReservado(e, g.Reservado1584);
}

// The start position is kept because the slot's 80-byte text area is read twice.
void LeeDatPLT(LectorBinario& l, DatPLT& p) {
    const std::size_t inicio = l.Posicion();
    for (std::int16_t* c : {&p.Nivel, &p.NumSimboliza, &p.NumUsos, &p.Reservado6, &p.Orden, &p.NumCentroides})
        *c = l.I16();
    p.PrimerCentroide = l.I32();
    // The raw bytes are checked before decoding, since the decoded texts lose their trailing
    // blanks and cannot show whether the area was all zeros; a single non-zero byte makes
    // TextosCero false.
    const std::string_view textos = l.Vista(80);  // offsets 16 to 95
    p.TextosCero = std::all_of(textos.begin(), textos.end(), [](char c) { return c == 0; });
    // Steps back to offset 16 of the slot so the same 80 bytes are read again as five texts of 8,
    // 4, 32, 22 and 14 bytes.
    l.Posiciona(inicio + 16);
    p.FotoB = l.Texto(8);
    p.Codigo = l.Texto(4);
    p.Nombre = l.Texto(32);
    p.ArchivoSLV = l.Texto(22);
    p.FotoA = l.Texto(14);
    for (double* c : {&p.SpfPlanta, &p.SpfSobre, &p.SpfBajo, &p.SpfCubierta, &p.SpfDescubierta, &p.XMin, &p.YMin,
                      &p.XMax, &p.YMax, &p.SpfSubparcelas, &p.SpfCP, &p.Reservado184})
        *c = l.F64();
    // 48 use codes and then 48 surfaces fill bytes 192 to 671 of the slot.
    for (std::int16_t& c : p.IdUso) c = l.I16();
    for (double& c : p.SpfUso) c = l.F64();
}

void EscribeDatPLT(EscritorBinario& e, const DatPLT& p) {
    for (std::int16_t c : {p.Nivel, p.NumSimboliza, p.NumUsos, p.Reservado6, p.Orden, p.NumCentroides}) e.I16(c);
    e.I32(p.PrimerCentroide);
    // Each text goes through TextoSlot, so a slot read with all-zero texts writes its empty fields
    // back as zero bytes rather than blanks.
    TextoSlot(e, p, p.FotoB, 8);
    TextoSlot(e, p, p.Codigo, 4);
    TextoSlot(e, p, p.Nombre, 32);
    TextoSlot(e, p, p.ArchivoSLV, 22);
    TextoSlot(e, p, p.FotoA, 14);
    for (double c : {p.SpfPlanta, p.SpfSobre, p.SpfBajo, p.SpfCubierta, p.SpfDescubierta, p.XMin, p.YMin, p.XMax,
                     p.YMax, p.SpfSubparcelas, p.SpfCP, p.Reservado184})
        e.F64(c);
    for (std::int16_t c : p.IdUso) e.I16(c);
    for (double c : p.SpfUso) e.F64(c);
}
