// Extent of the document, the surface tables' emptying and growth, the
// recounts, and the two diagnostic dumps of record sizes and table counters.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/documento/RecorridoExtension.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/vocabulario/defGraf.h"

// An element is live only when its used-code index names an entry in use, that entry's type is a
// code type, its code index names a code in use, and that code still has the same type. A record
// killed by undo has NingunoCorto as its used-code index, so it fails the first test.
bool clDat::EnlaceVivo(const RegElemento& r) const {
    if (!CodigosUsados.EnUso(r.CodigoUsado)) return false;
    const RegCodigoUsado& u = CodigosUsados.Datos[static_cast<std::size_t>(r.CodigoUsado)];
    if (!defGraf::EsTipoCodigo(u.Tipo) || !Codigos.EnUso(u.IndCodigo)) return false;
    return Codigos.Datos[static_cast<std::size_t>(u.IndCodigo)].Tipo == u.Tipo;
}

// RecuentaCodigos must run first, because it sets NumCodigosValidos, which is then copied into the
// header.
void clDat::RecuentaTablas() {
    RecuentaCodigos();
    Cabecera.NumCodigos = NumCodigosValidos;
    Cabecera.NumCodigosUsados = CuentaCodigosUsados();
}

void clDat::PosicionaAlAbrir() {
    PrimerCodigo();
    // The first visible element; none (-1) when nothing is visible.
    EltoActual = -1;
    PrimerElto();
}

// Clearing extensionVigente_ makes the next ActualizaExtension run a full recount instead of
// adjusting the cached one.
void clDat::AmpliaExtension(double x, double y, double z) {
    CompruebaInicializado();
    extensionVigente_ = false;
    CajaExtension k = CajaExtension::De(Cabecera);
    k.Amplia(x, y, z);
    k.Guarda(Cabecera);
}

// Builds one entry per used-code index, from 0 upward, stopping at the first index not in use or
// past 32767. Each entry is the type of a live link, or 0 for a dead one. A probe record with only
// CodigoUsado set is enough, because EnlaceVivo reads no other field. For example, three used
// codes where the second no longer matches its code give {t0, 0, t2}.
std::vector<std::int16_t> clDat::TiposEnlazados() const {
    std::vector<std::int16_t> tipos;
    for (std::int32_t u = 0; u <= 32767 && CodigosUsados.EnUso(u); ++u) {
        RegElemento prueba;
        prueba.CodigoUsado = static_cast<std::int16_t>(u);
        tipos.push_back(EnlaceVivo(prueba) ? CodigosUsados.Datos[static_cast<std::size_t>(u)].Tipo : std::int16_t{0});
    }
    return tipos;
}

// The count and the six bounds are compared as raw bit patterns, so a change counts only when some
// bit differs. The count goes through uint32 first, so a negative count stays distinct.
std::array<std::uint64_t, 7> clDat::BitsExtension() const {
    const CabeceraGraf& c = Cabecera;
    return {static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.NumElementos)),
            std::bit_cast<std::uint64_t>(c.XMin), std::bit_cast<std::uint64_t>(c.YMin),
            std::bit_cast<std::uint64_t>(c.ZMin), std::bit_cast<std::uint64_t>(c.XMax),
            std::bit_cast<std::uint64_t>(c.YMax), std::bit_cast<std::uint64_t>(c.ZMax)};
}

RecorridoExtension::RecorridoExtension(const CabeceraGraf& c, std::vector<std::int16_t> tipos, std::size_t enUso,
                                       std::int32_t ultimoRotulo)
    : tipos_(std::move(tipos)), enUso_(enUso), ultimoRotulo_(ultimoRotulo) {
    // The box keeps the header's bounds while its point counter restarts at zero. Until points are
    // added, caja.zMin and caja.zMax are still the header's heights, which the points without a
    // height of their own take.
    estado_.caja = CajaExtension::De(c);
    estado_.caja.puntos = 0;
}

// The range is clipped to the records in use. Because the state is copied in and written back at
// the end, the walk can be run over several consecutive slices.
void RecorridoExtension::Recorre(const RegElemento* r, std::size_t desde, std::size_t n) {
    if (desde >= enUso_) return;
    n = std::min(n, enUso_ - desde);
    // The walk's state in locals, out of reach of the records' stores.
    Estado s = estado_;
    CajaExtension& caja = s.caja;
    bool& empiezaConAltura = s.empiezaConAltura;
    bool& hayAltura = s.hayAltura;
    double& alturaMaxima = s.alturaMaxima;
    // A point with a height of its own; the heights of the others are the
    // extent's own at that moment and leave it as it is.
    auto conAltura = [&](double x, double y, double z) {
        // Only the first point added to the box sets empiezaConAltura; later points leave it as it
        // is.
        if (caja.puntos == 0) empiezaConAltura = true;
        if (!hayAltura) {
            // z == z is false only for NaN, so a NaN height never starts the maximum.
            if (z == z) hayAltura = true, alturaMaxima = z;
        } else if (z > alturaMaxima) {
            alturaMaxima = z;
        }
        caja.Amplia(x, y, z);
    };
    auto sinAltura = [&](double x, double y, double z) {
        if (caja.puntos == 0) empiezaConAltura = false;
        caja.Amplia(x, y, z);
    };
    const std::int16_t* const tipos = tipos_.data();
    const std::size_t numTipos = tipos_.size();
    const std::int32_t ultimoRotulo = ultimoRotulo_;
    for (std::size_t i = 0; i < n; ++i) {
        const RegElemento& e = r[i];
        // A record whose used-code index falls outside the table, or names a dead link (type 0),
        // adds no point and is not counted.
        if (e.CodigoUsado < 0 || static_cast<std::size_t>(e.CodigoUsado) >= numTipos) continue;
        const std::int16_t tipo = tipos[static_cast<std::size_t>(e.CodigoUsado)];
        if (tipo == 0) continue;
        const double s1 = e.Simple1, s2 = e.Simple2, s3 = e.Simple3;
        switch (tipo) {
        case 101: case 102: case 302:
            conAltura(e.X0, e.Y0, s3);
            break;
        case 111:
            sinAltura(e.X0, e.Y0, caja.zMin);
            break;
        case 201: case 401:
            sinAltura(e.X0, e.Y0, caja.zMin);
            sinAltura(e.X0 + s1, e.Y0 + s2, caja.zMax);
            break;
        case 202:
            conAltura(e.X0, e.Y0, s3);
            conAltura(e.X0 + s1, e.Y0 + s2, s3);
            break;
        case 203:
            sinAltura(e.X0, e.Y0, caja.zMin);
            conAltura(e.X0 + s1, e.Y0 + s2, s3);
            break;
        case 301: case 303:
            // A label counts only if its Indice lies from 32 to the last label text; an Indice of
            // 31, for instance, is skipped and not counted.
            if (e.Indice < 32 || e.Indice > ultimoRotulo) continue;
            conAltura(e.X0, e.Y0, s3);
            break;
        case 311:
            // The Largo values are divided by 1000: a Largo1 of 2500 puts the first corner 2.5
            // left of X0.
            sinAltura(e.X0 - e.Largo1 / 1000.0, e.Y0 - e.Largo2 / 1000.0, caja.zMin);
            sinAltura(e.X0 - e.Largo3 / 1000.0, e.Y0 - e.Largo4 / 1000.0, caja.zMax);
            break;
        default:
            continue;
        }
        // Only records that reach here, having added at least one point, are counted; the default
        // case and the skips bypass this line.
        ++s.cuenta;
    }
    estado_ = s;
}

void clDat::RecalculaExtension() {
    CompruebaInicializado();
    // The count is Ultimo + 1, capped at the storage size. An Ultimo of -1 gives 0, and the walk
    // then adds nothing.
    const std::size_t enUso = Elementos.Ultimo < 0 ? 0
                              : std::min(static_cast<std::size_t>(Elementos.Ultimo) + 1, Elementos.Datos.size());
    RecorridoExtension recorrido(Cabecera, TiposEnlazados(), enUso, TextosRotulos.Ultimo);
    recorrido.Recorre(Elementos.Datos.data(), 0, enUso);
    recorrido.Guarda(Cabecera, recuento_, Elementos.Ultimo);
    // The bits are taken after Guarda has written the header, so they match what the next
    // ActualizaExtension compares against.
    recuento_.cabecera = BitsExtension();
    extensionVigente_ = true;
}

// A full recount runs whenever the cache is not marked current, or the last element, last label,
// header bits or linked types differ from those recorded. Otherwise only ZMax may need adjusting.
void clDat::ActualizaExtension() {
    RecuentoExtension& h = recuento_;
    if (!extensionVigente_ || h.ultimoElemento != Elementos.Ultimo || h.ultimoRotulo != TextosRotulos.Ultimo ||
        h.cabecera != BitsExtension() || h.tipos != TiposEnlazados()) {
        RecalculaExtension();
        return;
    }
    // Nothing the recount reads has changed: the count, X and Y come out the
    // same. The heights do too when the walk begins on a point with a height
    // of its own; otherwise it begins at the lowest height in force, so the
    // lowest stays and the highest becomes the higher of that and the
    // highest own height (the first one met among equals, as the walk does).
    CabeceraGraf& c = Cabecera;
    // With no elements, or a walk that began on a point with a height of its own, the header
    // already holds the recount's result.
    if (c.NumElementos < 1 || h.empiezaConAltura) return;
    // With ZMin 5, a highest own height of 12 gives ZMax 12; a highest of 3, or none at all, gives
    // ZMax 5.
    c.ZMax = h.hayAltura && h.alturaMaxima > c.ZMin ? h.alturaMaxima : c.ZMin;
    // The bits are refreshed so that this ZMax write is not taken for a header change on the next
    // call.
    h.cabecera = BitsExtension();
}

// Each of the three Inicia methods empties one surface table, and each Amplia method below takes
// one more entry in it. All check first that the document is initialised.
void clDat::IniciaNivelesSuperficies() {
    CompruebaInicializado();
    NivelesSuperficie.Vacia();
}

void clDat::IniciaListaSuperficies() {
    CompruebaInicializado();
    ListaSuperficies.Vacia();
}

void clDat::IniciaErroresSuperficie() {
    CompruebaInicializado();
    ErroresSuperficie.Vacia();
}

void clDat::AmpliaNivelesSuperficies() {
    CompruebaInicializado();
    NivelesSuperficie.TomaEntrada();
}

void clDat::AmpliaListaSuperficies() {
    CompruebaInicializado();
    ListaSuperficies.TomaEntrada();
}

void clDat::AmpliaErroresSuperficie() {
    CompruebaInicializado();
    ErroresSuperficie.TomaEntrada();
}

// Each string counts at most 32767 characters, and the sum is kept in 64 bits and then capped. For
// example, 70000 strings of 40000 characters give 2293690000, which is capped to 2147483647.
std::int32_t clDat::TotalCaracteres(const TablaDoc<std::string>& t) {
    std::int64_t total = 0;
    for (const auto& s : t.Datos) total += static_cast<std::int64_t>(std::min<std::size_t>(LongitudCaracteres(s), 32767));
    return total > 2147483647 ? 2147483647 : static_cast<std::int32_t>(total);
}

// Writes one "key=size" line per record type, each ending in CRLF, then a blank line. DatINI is
// measured with sizeof, while the others use their Tamaño constants.
std::string clDat::VuelcaDatos() const {
    CompruebaInicializado();
    std::string t;
    auto linea = [&](const char* clave, std::size_t tam) { t += clave + std::to_string(tam) + "\r\n"; };
    linea("DatINI=", sizeof(DatINI));
    linea("cdCODIGO=", RegCodigo::Tamaño);
    linea("DGDatGen=", CabeceraGraf::Tamaño);
    linea("DGMATriz=", EntradaDirectorio::Tamaño);
    linea("DGGuia=", RegElemento::Tamaño);
    linea("DGPuntos3D=", RegPunto3D::Tamaño);
    linea("DGPuntos2D=", RegPunto2D::Tamaño);
    linea("DGCodUs=", RegCodigoUsado::Tamaño);
    linea("DATPlot=", BloqueParametrosGraf::Tamaño);
    linea("TPAccion=", TPAccion::Tamaño);
    linea("DGCentsSpf=", RegNivelSuperficie::Tamaño);
    linea("DGErrsSpf=", RegErrorSuperficie::Tamaño);
    t += "\r\n";
    return t;
}

// Appends to the size dump each table's last used index and its capacity, in blank-line-separated
// groups, followed by the reference count, the named points, and the lock, folder and modified
// state.
std::string clDat::VuelcaCodigos() const {
    std::string t = VuelcaDatos();
    auto linea = [&](const char* clave, const std::string& valor) { t += clave + valor + "\r\n"; };
    auto numero = [&](const char* clave, std::int64_t v) { linea(clave, std::to_string(v)); };
    auto par = [&](const char* clave, const char* claveX, const auto& tabla) {
        numero(clave, tabla.Ultimo);
        numero(claveX, tabla.Capacidad);
        t += "\r\n";
    };
    numero("cd=", Codigos.Ultimo);
    numero("xcd=", Codigos.Capacidad);
    numero("real=", NumCodigosValidos);
    t += "\r\n";
    par("ma=", "xma=", Directorio);
    par("dg=", "xdg=", Elementos);
    par("p2=", "xp2=", Puntos2D);
    par("p3=", "xp3=", Puntos3D);
    par("ro=", "xro=", TextosRotulos);
    par("cu=", "xcu=", CodigosUsados);
    par("ta=", "xta=", TextosAtributos);
    par("na=", "xna=", Numeros);
    par("sc=", "xsc=", TextosSuperCodigos);
    par("ca=", "xca=", TextosNombres);
    par("ac=", "xac=", Acciones);
    par("sp=", "xsp=", NivelesSuperficie);
    par("spt=", "xspt=", ListaSuperficies);
    par("spe=", "xspe=", ErroresSuperficie);
    numero("ln=", static_cast<std::int64_t>(numReferencias_));
    t += "\r\n";
    numero("ct=", static_cast<std::int64_t>(PuntosNombrados.size()));
    t += "\r\n";
    linea("bq=", clDatInterno::TextoBooleano(bloqueo_.Sostenido()));
    linea("bqa=", bloqueo_.Ruta());
    numero("id=", valorInterno_);
    linea("pi=", carpetaImagenes_);
    linea("hc=", clDatInterno::TextoBooleano(modificado_));
    t += "\r\n";
    return t;
}

// ---- Services of the drawing and query subsystems used by the document ----

namespace {

// Clears a state bit of every record with a used code in range. A record is
// written only when it carries the bit, so clearing a bit that few records
// hold reads the table without writing it back.
void QuitaBit(TablaDoc<RegElemento>& elementos, std::int32_t ultimoUsado, std::int16_t bit) {
    // The loop stops at the first index not in use.
    for (std::int32_t i = 0; elementos.EnUso(i); ++i) {
        RegElemento& r = elementos.Datos[static_cast<std::size_t>(i)];
        // Records whose used code lies outside 0 to ultimoUsado, such as those dead through undo,
        // keep the bit.
        if ((r.Estado & bit) && r.CodigoUsado >= 0 && r.CodigoUsado <= ultimoUsado)
            r.Estado = static_cast<std::int16_t>(r.Estado & ~bit);
    }
}

}  // namespace

// Besides clearing the bit, the selection flag, first selected Id and count are reset, so they
// agree with the records.
void clDat::QuitaSeleccion() {
    CompruebaInicializado();
    QuitaBit(Elementos, CodigosUsados.Ultimo, EstadoSeleccionado);
    haySeleccion_ = false;
    IdPrimerSeleccionado = -1;
    NumSeleccionados = 0;
}

void clDat::QuitaMarcas() {
    CompruebaInicializado();
    QuitaBit(Elementos, CodigosUsados.Ultimo, EstadoMarcado);
    hayMarcas_ = false;
}

void clDat::QuitaMarcasTemporales() {
    CompruebaInicializado();
    QuitaBit(Elementos, CodigosUsados.Ultimo, EstadoMarcaTemporal);
}

// The outdated flag is set, and the document marked modified, only when the header says there are
// surfaces.
void clDat::MarcaSuperficiesDesfasadas() {
    if (Cabecera.Indicadores & IndHaySuperficies) {
        Cabecera.Indicadores |= IndSuperficiesDesfasadas;
        modificado_ = true;
    }
}
