/*
 * Maps the named fields of DatMUN to their byte offsets through tables of member pointers, one
 * table for each kind of field. The same tables drive both BytesDatMUN and LeeBytesDatMUN, so a
 * write and a read agree on where each field sits. Bytes carries every unnamed byte, from the read
 * or from NuevoDatMUN, into the next write. LeeArchivoMunicipio reads the record through
 * LeeRegistro and checks it with DatMUNValido, and EscribeArchivoMunicipio writes it out through
 * BytesDatMUN.
 */
#include "sketch/RegistroMunicipio.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include "core/base/Binario.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "sketch/defCroquis.h"

namespace {

// The Integers and Longs of the record with their offsets.
struct CampoEntero {
    std::size_t Posicion;
    std::int16_t DatMUN::*Campo;
};
// Offsets skipped here, such as 10 to 15 and 22 to 25, belong to no named field and pass through
// untouched from Bytes.
constexpr CampoEntero Enteros[] = {
    {0, &DatMUN::Normas},         {2, &DatMUN::CodMun},       {4, &DatMUN::CodDel},
    {6, &DatMUN::Version},        {8, &DatMUN::CodMunFXCC},   {16, &DatMUN::Decimales},
    {18, &DatMUN::NivelDetalle},  {20, &DatMUN::ModeloCU1},   {26, &DatMUN::ModoTablasSuperficie},
    {34, &DatMUN::OpcionTrazado}, {36, &DatMUN::OpcionFotos}, {42, &DatMUN::AñoCreacion},
};
struct CampoLargo {
    std::size_t Posicion;
    std::int32_t DatMUN::*Campo;
};
constexpr CampoLargo Largos[] = {{56, &DatMUN::Control}, {64, &DatMUN::AnchoPapel}, {68, &DatMUN::AltoPapel}};
struct CampoFecha {
    std::size_t Posicion;
    double DatMUN::*Campo;
};
constexpr CampoFecha Fechas[] = {
    {192, &DatMUN::FechaCreacion}, {200, &DatMUN::FechaAux1}, {208, &DatMUN::FechaAux2}, {216, &DatMUN::FechaAux3}};
struct CampoTexto {
    std::size_t Posicion;
    std::size_t Ancho;
    std::string DatMUN::*Campo;
};
constexpr CampoTexto Textos[] = {
    {224, 4, &DatMUN::IdInt},
    {256, 32, &DatMUN::Firma},
    {288, 32, &DatMUN::NombreMunicipio},
    {320, 32, &DatMUN::NombreDelegacion},
    {352, 32, &DatMUN::NombreMunFXCC},
};

// The reserved Integers that a new file writes with a value other than 0.
struct ReservadoNuevo {
    std::size_t Posicion;
    std::int16_t Valor;
};
// These go straight into Bytes; no table names their offsets, so BytesDatMUN never overwrites
// them.
constexpr ReservadoNuevo ReservadosNuevos[] = {{14, 2}, {22, 4}, {30, 30}, {32, 2}};
// Where the blank-filled texts of a new file begin (offsets 228 to 255 and
// from 384 to the end).
constexpr std::size_t BlancosTrasIdInt = 228;
constexpr std::size_t BlancosTrasNombres = 384;

// Picks the writer by type: any 2-byte T as I16, double as F64, anything else as I32, and then
// copies sizeof(T) bytes at pos.
template <typename T>
void Pon(std::array<std::uint8_t, TamDatMUN>& b, std::size_t pos, T v) {
    EscritorBinario e;
    if constexpr (sizeof(T) == 2) e.I16(v);
    else if constexpr (std::is_same_v<T, double>) e.F64(v);
    else e.I32(v);
    std::memcpy(b.data() + pos, e.Datos().data(), sizeof(T));
}

std::int16_t AñoDeFecha(double dias) {
    using namespace std::chrono;
    // Non-finite dates, and dates beyond 3e6 days either way, give year 0.
    if (!std::isfinite(dias) || std::abs(dias) > 3e6) return 0;
    const sys_days base = sys_days{year{1899} / December / 30};
    // floor counts a negative fraction as the day before: -0.5 becomes day -1, while 0.99 stays
    // day 0.
    const year_month_day f{base + days{static_cast<long>(std::floor(dias))}};
    return static_cast<std::int16_t>(static_cast<int>(f.year()));
}

}  // namespace

DatMUN NuevoDatMUN(std::int16_t codDel, std::int16_t codMun, const std::string& idInt, std::int16_t normas,
                   const std::string& firma, double fecha) {
    DatMUN d;
    // Zeros first, then blanks over the two text areas, then the reserved values, all before the
    // named fields, which BytesDatMUN later writes over these bytes.
    d.Bytes.fill(0);
    std::memset(d.Bytes.data() + BlancosTrasIdInt, ' ', 256 - BlancosTrasIdInt);
    std::memset(d.Bytes.data() + BlancosTrasNombres, ' ', TamDatMUN - BlancosTrasNombres);
    for (const ReservadoNuevo& r : ReservadosNuevos) Pon(d.Bytes, r.Posicion, r.Valor);
    d.Normas = normas;
    d.CodMun = codMun;
    d.CodDel = codDel;
    d.Version = 1;
    d.Decimales = 2;
    d.NivelDetalle = 0;
    d.ModeloCU1 = normas;
    d.ModoTablasSuperficie = 4;
    d.OpcionTrazado = 1;
    d.OpcionFotos = 14;
    d.AñoCreacion = AñoDeFecha(fecha);
    d.Control = ControlMunicipio;
    d.AnchoPapel = static_cast<std::int32_t>(defCroquis::AnchoHojaA4());
    d.AltoPapel = 194;
    d.FechaCreacion = d.FechaAux1 = d.FechaAux2 = d.FechaAux3 = fecha;
    d.IdInt = idInt;
    d.Firma = firma;
    return d;
}

std::array<std::uint8_t, TamDatMUN> BytesDatMUN(const DatMUN& d) {
    // Starting from Bytes keeps every byte that no table names.
    std::array<std::uint8_t, TamDatMUN> b = d.Bytes;
    for (const CampoEntero& c : Enteros) Pon(b, c.Posicion, d.*c.Campo);
    for (const CampoLargo& c : Largos) Pon(b, c.Posicion, d.*c.Campo);
    for (const CampoFecha& c : Fechas) Pon(b, c.Posicion, d.*c.Campo);
    for (const CampoTexto& c : Textos) {
        // EscribeCampoFijo fits the text to the field, and exactly c.Ancho bytes are copied.
        const std::string t = EscribeCampoFijo(d.*c.Campo, c.Ancho);
        std::memcpy(b.data() + c.Posicion, t.data(), c.Ancho);
    }
    return b;
}

bool LeeBytesDatMUN(const std::uint8_t* datos, std::size_t n, DatMUN& d) {
    // Any size other than exactly 4096 is refused before d is touched.
    if (n != TamDatMUN) return false;
    std::memcpy(d.Bytes.data(), datos, TamDatMUN);
    LectorBinario l(datos, n);
    // Posiciona is called with each field's offset before the read, so the order of the table does
    // not matter.
    for (const CampoEntero& c : Enteros) l.Posiciona(c.Posicion), d.*c.Campo = l.I16();
    for (const CampoLargo& c : Largos) l.Posiciona(c.Posicion), d.*c.Campo = l.I32();
    for (const CampoFecha& c : Fechas) l.Posiciona(c.Posicion), d.*c.Campo = l.F64();
    // Texts are trimmed on reading, so a name padded with blanks comes back without them.
    for (const CampoTexto& c : Textos) d.*c.Campo = defGeneral::QuitaBlancos(LeeCampoFijo(datos + c.Posicion, c.Ancho));
    return true;
}

bool DatMUNValido(const DatMUN& d, std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                  std::int16_t normas) {
    // Only IdInt is compared after trimming; Control, the codes and normas must match exactly.
    return d.Control == ControlMunicipio && d.CodDel == codDel && d.CodMun == codMun && d.Normas == normas &&
           defGeneral::QuitaBlancos(d.IdInt) == defGeneral::QuitaBlancos(idInt);
}

namespace {

// Reads the record; 0 missing, 1 read, -1 not a whole record.
int LeeRegistro(std::string& ruta, DatMUN& d) {
    // ruta is replaced by the spelling found on disk, which the caller gets back.
    ruta = defCroquis::ResuelveRutaSinMayusculas(ruta);
    const EstadoEntrada e = archivos().Estado(ruta);
    if (!e.Existe()) return 0;
    const auto lectura = archivos().AbreLectura(ruta);
    std::array<std::uint8_t, TamDatMUN> b{};
    // A file shorter than 4096 bytes fails the read and counts as -1, not as missing.
    if (!lectura || !lectura->Lee(b.data(), b.size())) return -1;
    return LeeBytesDatMUN(b.data(), b.size(), d) ? 1 : -1;
}

}  // namespace

std::string LeeArchivoMunicipio(const std::string& ruta, DatMUN& d, std::int16_t codDel, std::int16_t codMun,
                                const std::string& idInt, std::int16_t normas) {
    std::string real = ruta;
    const int leido = LeeRegistro(real, d);
    // The messages quote the path as given, not the resolved spelling.
    if (leido == 0) return "No se encontró " + ruta;
    if (leido < 0 || !DatMUNValido(d, codDel, codMun, idInt, normas)) return "Valores incorrectos en " + ruta;
    return "";
}

std::string LeeArchivoMunicipio(const std::string& ruta, DatMUN& d) {
    std::int16_t codDel = 0, codMun = 0, normas = 0;
    std::string idInt;
    // When the name cannot be parsed there is nothing to check against: a readable file is still
    // reported as incorrect, and only a missing one gets its own message.
    if (!defCroquis::AnalizaNombreMunicipio(ruta, codDel, codMun, idInt, normas)) {
        std::string real = ruta;
        if (LeeRegistro(real, d) == 0) return "No se encontró " + ruta;
        return "Valores incorrectos en " + ruta;
    }
    return LeeArchivoMunicipio(ruta, d, codDel, codMun, idInt, normas);
}

bool EscribeArchivoMunicipio(const std::string& ruta, const DatMUN& d) {
    const auto b = BytesDatMUN(d);
    return EscribeArchivoSeguro(defCroquis::ResuelveRutaSinMayusculas(ruta), b.data(), b.size());
}
