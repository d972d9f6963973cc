/*
 * Gives each record of the graphic file its file form, written and read field by field in
 * declaration order through the binary writer and reader, and checks at compile time that the
 * records copied whole as one block have exactly the file's offsets and size. Each EscribeRegistro
 * and its LeeRegistro must visit the same fields in the same order with the same widths, so a
 * change to a record goes into both. For a record named by FormaDeArchivo, it also goes into its
 * static_asserts, since LeeRegistros and EscribeRegistros then bypass these functions on
 * little-endian machines. The header's parameter block goes through its own overload.
 */
#include "core/documento/RegistrosGraf.h"

#include <cstddef>
#include <limits>
#include <type_traits>

#include "core/base/Binario.h"

namespace {

// The records copied whole (FormaDeArchivo) hold their fields at the file's
// offsets with nothing between or after them.
template <class T>
constexpr bool CopiaSegura = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>;

// Eight 32-bit values at 0, 4, … 28 fill the 32 bytes exactly, so the struct has no padding and a
// directory read as one block lands field for field.
static_assert(CopiaSegura<EntradaDirectorio> && sizeof(EntradaDirectorio) == EntradaDirectorio::Tamaño);
static_assert(offsetof(EntradaDirectorio, TipoSeccion) == 0 && offsetof(EntradaDirectorio, Ultimo) == 4 &&
              offsetof(EntradaDirectorio, Capacidad) == 8 && offsetof(EntradaDirectorio, Inferior) == 12 &&
              offsetof(EntradaDirectorio, Superior) == 16 && offsetof(EntradaDirectorio, TamRegistro) == 20 &&
              offsetof(EntradaDirectorio, TamSeccion) == 24 && offsetof(EntradaDirectorio, Reservado) == 28);

// Six 16-bit fields fill 0..11, ten 32-bit fields 12..51 and three floats 52..63, so X0 falls on
// an 8-byte boundary at 64 and Y0 at 72 ends the 80 bytes with no gap.
static_assert(CopiaSegura<RegElemento> && sizeof(RegElemento) == RegElemento::Tamaño);
static_assert(offsetof(RegElemento, CodigoUsado) == 0 && offsetof(RegElemento, Entero1) == 2 &&
              offsetof(RegElemento, Entero2) == 4 && offsetof(RegElemento, Entero3) == 6 &&
              offsetof(RegElemento, Estado) == 8 && offsetof(RegElemento, Entero4) == 10 &&
              offsetof(RegElemento, Indice) == 12 && offsetof(RegElemento, TxtSuperCodigo) == 16 &&
              offsetof(RegElemento, TxtAtrTextual) == 20 && offsetof(RegElemento, TxtAtrImagen) == 24 &&
              offsetof(RegElemento, IndSuperficie) == 28 && offsetof(RegElemento, Id) == 32 &&
              offsetof(RegElemento, Largo1) == 36 && offsetof(RegElemento, Largo2) == 40 &&
              offsetof(RegElemento, Largo3) == 44 && offsetof(RegElemento, Largo4) == 48 &&
              offsetof(RegElemento, Simple1) == 52 && offsetof(RegElemento, Simple2) == 56 &&
              offsetof(RegElemento, Simple3) == 60 && offsetof(RegElemento, X0) == 64 &&
              offsetof(RegElemento, Y0) == 72);

// Two floats, 8 bytes; with Z the 3D point is 12.
static_assert(CopiaSegura<RegPunto2D> && sizeof(RegPunto2D) == RegPunto2D::Tamaño);
static_assert(offsetof(RegPunto2D, DX) == 0 && offsetof(RegPunto2D, DY) == 4);
static_assert(CopiaSegura<RegPunto3D> && sizeof(RegPunto3D) == RegPunto3D::Tamaño);
static_assert(offsetof(RegPunto3D, DX) == 0 && offsetof(RegPunto3D, DY) == 4 && offsetof(RegPunto3D, Z) == 8);

// The lengths of the reserved arrays and of Caja are checked too, because the field-by-field forms
// loop over those arrays. A different length would change the bytes those loops take while the
// block copy used the struct's size.
static_assert(CopiaSegura<RegNivelSuperficie> && sizeof(RegNivelSuperficie) == RegNivelSuperficie::Tamaño);
static_assert(offsetof(RegNivelSuperficie, Estado) == 0 && offsetof(RegNivelSuperficie, Nivel) == 2 &&
              offsetof(RegNivelSuperficie, NumLineas) == 4 && offsetof(RegNivelSuperficie, NumLinderos) == 6 &&
              offsetof(RegNivelSuperficie, Reservado8) == 8 && sizeof(RegNivelSuperficie::Reservado8) == 4 &&
              offsetof(RegNivelSuperficie, Reservado12) == 12 && offsetof(RegNivelSuperficie, IndCentroide) == 16 &&
              offsetof(RegNivelSuperficie, PrimeraLinea) == 20 && offsetof(RegNivelSuperficie, PrimerLindero) == 24 &&
              offsetof(RegNivelSuperficie, Reservado28) == 28 && sizeof(RegNivelSuperficie::Reservado28) == 12 &&
              offsetof(RegNivelSuperficie, Caja) == 40 && sizeof(RegNivelSuperficie::Caja) == 16 &&
              offsetof(RegNivelSuperficie, X) == 56 && offsetof(RegNivelSuperficie, Y) == 64 &&
              offsetof(RegNivelSuperficie, SpGeom) == 72 && offsetof(RegNivelSuperficie, Superficie) == 80 &&
              offsetof(RegNivelSuperficie, Perimetro) == 88);

// Numbers are IEEE 754 in memory as in the file.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);
// Block copies and F32/F64 both rely on a float taking the file's 4 bytes and a double its 8.
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

// Reserved byte arrays pass through unchanged: LeeBytes copies the file's N bytes in and
// EscribeBytes writes the same N bytes out, so a read followed by a write keeps them.
template <std::size_t N>
void EscribeBytes(EscritorBinario& e, const std::array<std::uint8_t, N>& b) {
    e.Bytes(std::string_view(reinterpret_cast<const char*>(b.data()), N));
}

template <std::size_t N>
void LeeBytes(LectorBinario& l, std::array<std::uint8_t, N>& b) {
    l.Copia(b.data(), N);
}

}  // namespace

// Offsets follow from the widths. Ten 16-bit values and fifteen 32-bit ones end at 80, and the
// four floats plus 12 + 14 + 14 float adjustment values end at 256. Sixty doubles end at 736 and
// the six texts at 1408. From Reservado1728 on, 16 + 8 + 104 + 14 + 14 + 4 + 6 + 26 + 128 = 320
// bytes close the 2048, so the parameter block spans 1408..1727.
void EscribeRegistro(EscritorBinario& e, const CabeceraGraf& r) {
    e.I16(r.Version);
    e.I16(r.SubVersion);
    e.I16(r.ClaseGrafico);
    e.I16(r.DatoCreacion6);
    e.I16(r.DatoCreacion8);
    e.I16(r.TipoGeorreferencia);
    for (auto v : r.NumPuntosAjuste) e.I16(v);
    e.I16(r.ParametroGeorreferencia);
    e.I16(r.EstiloInicial);
    e.I32(r.Indicadores);
    e.I32(r.NumCodigos);
    e.I32(r.NumElementos);
    e.I32(r.UltimoId);
    e.I32(r.ValorInternoCreacion);
    e.I32(r.ValorInterno);
    e.I32(r.DirUltimo);
    e.I32(r.DirCapacidad);
    e.I32(r.DirInferior);
    e.I32(r.DirSuperior);
    e.I32(r.DirTamEntrada);
    e.I32(r.ColorFondo);
    e.I32(r.NumCodigosUsados);
    e.I32(r.ImagenRefActiva);
    e.I32(r.NumArchivoRef);
    e.F32(r.PasoProximidad);
    e.F32(r.PasoCuadricula);
    e.F32(r.ParametroGeo1);
    e.F32(r.ParametroGeo2);
    // Nested arrays go outer index first. For DatosAjuste that is value 1 slot 1, value 1 slot 2,
    // value 2 slot 1, and so on, interleaving the slots.
    for (const auto& par : r.DatosAjuste)
        for (auto v : par) e.F32(v);
    for (const auto& par : r.PuntoAjusteA)
        for (auto v : par) e.F32(v);
    for (const auto& par : r.PuntoAjusteB)
        for (auto v : par) e.F32(v);
    for (auto v : r.ValorAjuste1) e.F64(v);
    for (auto v : r.ValorAjuste2) e.F64(v);
    for (const auto& par : r.PuntoAjusteX)
        for (auto v : par) e.F64(v);
    for (const auto& par : r.PuntoAjusteY)
        for (auto v : par) e.F64(v);
    for (auto v : r.AnguloGiro) e.F64(v);
    for (auto v : r.EscalaRef) e.F64(v);
    // Each of the four plot quantities writes its three doubles together: in force, slot 1, slot
    // 2.
    for (const auto& trio : r.LimitesTrazado)
        for (auto v : trio) e.F64(v);
    e.F64(r.XMin);
    e.F64(r.YMin);
    e.F64(r.ZMin);
    e.F64(r.XMax);
    e.F64(r.YMax);
    e.F64(r.ZMax);
    e.F64(r.DatoCreacionDoble);
    e.F64(r.FactorEscala);
    e.F64(r.FechaCreacion);
    e.F64(r.FechaModificacion);
    e.Texto(r.Firma, 32);
    e.Texto(r.ImagenFondo, 128);
    e.Texto(r.ImagenReferencia, 128);
    e.Texto(r.BaseDatosCatastral, 128);
    e.Texto(r.RutaCreacion, 128);
    e.Texto(r.ArchivoGrafRef, 128);
    // The block's own overload takes the 320 bytes between 1408 and 1728.
    EscribeRegistro(e, r.BloqueParametros);
    EscribeBytes(e, r.Reservado1728);
    e.F64(r.FechaSuperficies);
    e.Texto(r.ListaImagenesIDRef, 104);
    e.Texto(r.Texto14A, 14);
    e.Texto(r.Texto14B, 14);
    e.Texto(r.IdCarpetaCroquis, 4);
    e.I16(r.TipoCarpetaCroquis);
    e.I16(r.MunicipioCroquis);
    e.I16(r.DelegacionCroquis);
    EscribeBytes(e, r.Reservado1894);
    e.Texto(r.CarpetaFotos, 128);
}

// Mirrors the writer step for step. Fields are stored as each is read, so if a read throws
// partway, r keeps the new values up to that field and its previous values after it.
void LeeRegistro(LectorBinario& l, CabeceraGraf& r) {
    r.Version = l.I16();
    r.SubVersion = l.I16();
    r.ClaseGrafico = l.I16();
    r.DatoCreacion6 = l.I16();
    r.DatoCreacion8 = l.I16();
    r.TipoGeorreferencia = l.I16();
    for (auto& v : r.NumPuntosAjuste) v = l.I16();
    r.ParametroGeorreferencia = l.I16();
    r.EstiloInicial = l.I16();
    r.Indicadores = l.I32();
    r.NumCodigos = l.I32();
    r.NumElementos = l.I32();
    r.UltimoId = l.I32();
    r.ValorInternoCreacion = l.I32();
    r.ValorInterno = l.I32();
    r.DirUltimo = l.I32();
    r.DirCapacidad = l.I32();
    r.DirInferior = l.I32();
    r.DirSuperior = l.I32();
    r.DirTamEntrada = l.I32();
    r.ColorFondo = l.I32();
    r.NumCodigosUsados = l.I32();
    r.ImagenRefActiva = l.I32();
    r.NumArchivoRef = l.I32();
    r.PasoProximidad = l.F32();
    r.PasoCuadricula = l.F32();
    r.ParametroGeo1 = l.F32();
    r.ParametroGeo2 = l.F32();
    for (auto& par : r.DatosAjuste)
        for (auto& v : par) v = l.F32();
    for (auto& par : r.PuntoAjusteA)
        for (auto& v : par) v = l.F32();
    for (auto& par : r.PuntoAjusteB)
        for (auto& v : par) v = l.F32();
    for (auto& v : r.ValorAjuste1) v = l.F64();
    for (auto& v : r.ValorAjuste2) v = l.F64();
    for (auto& par : r.PuntoAjusteX)
        for (auto& v : par) v = l.F64();
    for (auto& par : r.PuntoAjusteY)
        for (auto& v : par) v = l.F64();
    for (auto& v : r.AnguloGiro) v = l.F64();
    for (auto& v : r.EscalaRef) v = l.F64();
    for (auto& trio : r.LimitesTrazado)
        for (auto& v : trio) v = l.F64();
    r.XMin = l.F64();
    r.YMin = l.F64();
    r.ZMin = l.F64();
    r.XMax = l.F64();
    r.YMax = l.F64();
    r.ZMax = l.F64();
    r.DatoCreacionDoble = l.F64();
    r.FactorEscala = l.F64();
    r.FechaCreacion = l.F64();
    r.FechaModificacion = l.F64();
    r.Firma = l.Texto(32);
    r.ImagenFondo = l.Texto(128);
    r.ImagenReferencia = l.Texto(128);
    r.BaseDatosCatastral = l.Texto(128);
    r.RutaCreacion = l.Texto(128);
    r.ArchivoGrafRef = l.Texto(128);
    LeeRegistro(l, r.BloqueParametros);
    LeeBytes(l, r.Reservado1728);
    r.FechaSuperficies = l.F64();
    r.ListaImagenesIDRef = l.Texto(104);
    r.Texto14A = l.Texto(14);
    r.Texto14B = l.Texto(14);
    r.IdCarpetaCroquis = l.Texto(4);
    r.TipoCarpetaCroquis = l.I16();
    r.MunicipioCroquis = l.I16();
    r.DelegacionCroquis = l.I16();
    LeeBytes(l, r.Reservado1894);
    r.CarpetaFotos = l.Texto(128);
}

// Same eight values in the order the static_assert fixes for the block copy.
void EscribeRegistro(EscritorBinario& e, const EntradaDirectorio& r) {
    e.I32(r.TipoSeccion);
    e.I32(r.Ultimo);
    e.I32(r.Capacidad);
    e.I32(r.Inferior);
    e.I32(r.Superior);
    e.I32(r.TamRegistro);
    e.I32(r.TamSeccion);
    e.I32(r.Reservado);
}

void LeeRegistro(LectorBinario& l, EntradaDirectorio& r) {
    r.TipoSeccion = l.I32();
    r.Ultimo = l.I32();
    r.Capacidad = l.I32();
    r.Inferior = l.I32();
    r.Superior = l.I32();
    r.TamRegistro = l.I32();
    r.TamSeccion = l.I32();
    r.Reservado = l.I32();
}

// Nine 16-bit fields make 18 bytes and the reserved 6 bring 24. The two colors bring 32, and the
// texts 16 + 16 + 32 make 96.
void EscribeRegistro(EscritorBinario& e, const RegCodigo& r) {
    e.I16(r.Tipo);
    e.I16(r.Simbolo);
    e.I16(r.TipoLinea);
    e.I16(r.Valor);
    e.I16(r.Grosor);
    e.I16(r.Modo);
    e.I16(r.Banderas);
    e.I16(r.Nivel);
    e.I16(r.Estilo);
    EscribeBytes(e, r.Reservado);
    e.I32(r.ColorP);
    e.I32(r.ColorI);
    e.Texto(r.Nombre, 16);
    e.Texto(r.Nombre2, 16);
    e.Texto(r.Descripcion, 32);
}

void LeeRegistro(LectorBinario& l, RegCodigo& r) {
    r.Tipo = l.I16();
    r.Simbolo = l.I16();
    r.TipoLinea = l.I16();
    r.Valor = l.I16();
    r.Grosor = l.I16();
    r.Modo = l.I16();
    r.Banderas = l.I16();
    r.Nivel = l.I16();
    r.Estilo = l.I16();
    LeeBytes(l, r.Reservado);
    r.ColorP = l.I32();
    r.ColorI = l.I32();
    r.Nombre = l.Texto(16);
    r.Nombre2 = l.Texto(16);
    r.Descripcion = l.Texto(32);
}

// Nombre is a std::string, so this record is never block-copied. IndCodigo follows Tipo directly
// at file offset 2, and the 2 + 4 + 16 = 22 bytes carry no gap.
void EscribeRegistro(EscritorBinario& e, const RegCodigoUsado& r) {
    e.I16(r.Tipo);
    e.I32(r.IndCodigo);
    e.Texto(r.Nombre, 16);
}

void LeeRegistro(LectorBinario& l, RegCodigoUsado& r) {
    r.Tipo = l.I16();
    r.IndCodigo = l.I32();
    r.Nombre = l.Texto(16);
}

// Must produce the same bytes as the block copy that EscribeRegistros uses for this record on
// little-endian machines, so its order matches the offsets asserted above.
void EscribeRegistro(EscritorBinario& e, const RegElemento& r) {
    e.I16(r.CodigoUsado);
    e.I16(r.Entero1);
    e.I16(r.Entero2);
    e.I16(r.Entero3);
    e.I16(r.Estado);
    e.I16(r.Entero4);
    e.I32(r.Indice);
    e.I32(r.TxtSuperCodigo);
    e.I32(r.TxtAtrTextual);
    e.I32(r.TxtAtrImagen);
    e.I32(r.IndSuperficie);
    e.I32(r.Id);
    e.I32(r.Largo1);
    e.I32(r.Largo2);
    e.I32(r.Largo3);
    e.I32(r.Largo4);
    e.F32(r.Simple1);
    e.F32(r.Simple2);
    e.F32(r.Simple3);
    e.F64(r.X0);
    e.F64(r.Y0);
}

// Same order as the writer and the asserted offsets; only used where the table is not read as one
// block.
void LeeRegistro(LectorBinario& l, RegElemento& r) {
    r.CodigoUsado = l.I16();
    r.Entero1 = l.I16();
    r.Entero2 = l.I16();
    r.Entero3 = l.I16();
    r.Estado = l.I16();
    r.Entero4 = l.I16();
    r.Indice = l.I32();
    r.TxtSuperCodigo = l.I32();
    r.TxtAtrTextual = l.I32();
    r.TxtAtrImagen = l.I32();
    r.IndSuperficie = l.I32();
    r.Id = l.I32();
    r.Largo1 = l.I32();
    r.Largo2 = l.I32();
    r.Largo3 = l.I32();
    r.Largo4 = l.I32();
    r.Simple1 = l.F32();
    r.Simple2 = l.F32();
    r.Simple3 = l.F32();
    r.X0 = l.F64();
    r.Y0 = l.F64();
}

void EscribeRegistro(EscritorBinario& e, const RegPunto2D& r) {
    e.F32(r.DX);
    e.F32(r.DY);
}

void LeeRegistro(LectorBinario& l, RegPunto2D& r) {
    r.DX = l.F32();
    r.DY = l.F32();
}

void EscribeRegistro(EscritorBinario& e, const RegPunto3D& r) {
    e.F32(r.DX);
    e.F32(r.DY);
    e.F32(r.Z);
}

void LeeRegistro(LectorBinario& l, RegPunto3D& r) {
    r.DX = l.F32();
    r.DY = l.F32();
    r.Z = l.F32();
}

// The two reserved shorts follow the four counts at 8..11 and Reservado12 sits at 12. The three
// reserved ints at 28..39 keep Caja at 40 and the doubles from 56.
void EscribeRegistro(EscritorBinario& e, const RegNivelSuperficie& r) {
    e.I16(r.Estado);
    e.I16(r.Nivel);
    e.I16(r.NumLineas);
    e.I16(r.NumLinderos);
    for (auto v : r.Reservado8) e.I16(v);
    e.I32(r.Reservado12);
    e.I32(r.IndCentroide);
    e.I32(r.PrimeraLinea);
    e.I32(r.PrimerLindero);
    for (auto v : r.Reservado28) e.I32(v);
    for (auto v : r.Caja) e.F32(v);
    e.F64(r.X);
    e.F64(r.Y);
    e.F64(r.SpGeom);
    e.F64(r.Superficie);
    e.F64(r.Perimetro);
}

void LeeRegistro(LectorBinario& l, RegNivelSuperficie& r) {
    r.Estado = l.I16();
    r.Nivel = l.I16();
    r.NumLineas = l.I16();
    r.NumLinderos = l.I16();
    for (auto& v : r.Reservado8) v = l.I16();
    r.Reservado12 = l.I32();
    r.IndCentroide = l.I32();
    r.PrimeraLinea = l.I32();
    r.PrimerLindero = l.I32();
    for (auto& v : r.Reservado28) v = l.I32();
    for (auto& v : r.Caja) v = l.F32();
    r.X = l.F64();
    r.Y = l.F64();
    r.SpGeom = l.F64();
    r.Superficie = l.F64();
    r.Perimetro = l.F64();
}

// Not among the block-copied records, so the two doubles are written straight after the two
// shorts, at file offset 4. That makes 2 + 2 + 8 + 8 = 20 bytes.
void EscribeRegistro(EscritorBinario& e, const RegErrorSuperficie& r) {
    e.I16(r.Tipo);
    e.I16(r.Nivel);
    e.F64(r.X);
    e.F64(r.Y);
}

void LeeRegistro(LectorBinario& l, RegErrorSuperficie& r) {
    r.Tipo = l.I16();
    r.Nivel = l.I16();
    r.X = l.F64();
    r.Y = l.F64();
}

// 2 + 2 + 4 + 4 = 12 bytes, matching the record's Tamaño.
void EscribeRegistro(EscritorBinario& e, const TPAccion& r) {
    e.I16(r.Accion);
    e.I16(r.CodigoUsado);
    e.I32(r.Id);
    e.I32(r.Paso);
}

void LeeRegistro(LectorBinario& l, TPAccion& r) {
    r.Accion = l.I16();
    r.CodigoUsado = l.I16();
    r.Id = l.I32();
    r.Paso = l.I32();
}

// Tables of double and int32 are copied as one block on little-endian machines, so these
// single-value forms serve the record-by-record path elsewhere.
void EscribeRegistro(EscritorBinario& e, double v) { e.F64(v); }
void LeeRegistro(LectorBinario& l, double& v) { v = l.F64(); }
void EscribeRegistro(EscritorBinario& e, std::int32_t v) { e.I32(v); }
void LeeRegistro(LectorBinario& l, std::int32_t& v) { v = l.I32(); }
