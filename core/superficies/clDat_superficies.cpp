// The stored surface calculation of the document: its result records (one per
// centroid or polygon of each calculated level), the shared list of polygon
// lines and boundary entries, the incidence points, its date and the header
// bits 0x40 (stored) and 0x80 (out of date). The area engine fills them
// between IniciaSuperficies and FechaSuperficies; reports, drawing and the
// sketch surfaces only read them.
#include <cstdlib>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Sistema.h"

namespace {

bool EsCentroide(std::int16_t tipo) { return tipo == 303 || tipo == 102; }
bool EsLinea(std::int16_t tipo) { return tipo == 201 || tipo == 203; }

}  // namespace

std::int16_t clDat::TipoEltoEnlazado(std::int64_t i, std::int32_t* indiceCodigo) const {
    if (!Elementos.EnUso(i)) return 0;
    const std::int16_t cu = Elementos.Datos[static_cast<std::size_t>(i)].CodigoUsado;
    if (!CodigosUsados.EnUso(cu)) return 0;
    const RegCodigoUsado& u = CodigosUsados.Datos[static_cast<std::size_t>(cu)];
    if (!Codigos.EnUso(u.IndCodigo)) return 0;
    if (!defGraf::EsTipoCodigo(u.Tipo) || Codigos.Datos[static_cast<std::size_t>(u.IndCodigo)].Tipo != u.Tipo) return 0;
    if (indiceCodigo) *indiceCodigo = u.IndCodigo;
    return u.Tipo;
}

// Makes the element with the given identifier current, as the stored
// calculation asks; its index, or -1 when there is no such live element.
std::int32_t clDat::IndiceEltoSuperficie(std::int32_t id) {
    return IrAElto(id) ? EltoActual : -1;
}

void clDat::IniciaSuperficies() {
    CompruebaInicializado();
    IniciaNivelesSuperficies();
    IniciaListaSuperficies();
    IniciaErroresSuperficie();
    Cabecera.FechaSuperficies = DiasDesdeFecha(2099, 1, 1);
    Cabecera.Indicadores &= ~(IndHaySuperficies | IndSuperficiesDesfasadas);
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i)
        if (EsCentroide(TipoEltoEnlazado(i))) Elementos.Datos[static_cast<std::size_t>(i)].IndSuperficie = NingunoLargo;
    MarcaModificado();
}

void clDat::FechaSuperficies() {
    CompruebaInicializado();
    Cabecera.FechaSuperficies = sistema().FechaHoraActual();
    MarcaModificado();
    Cabecera.Indicadores |= IndHaySuperficies;
    Cabecera.Indicadores &= ~IndSuperficiesDesfasadas;
}

void clDat::GuardaNivelSuperficies(std::int16_t Estado, std::int16_t Nivel, std::int16_t NArcos,
                                   std::int16_t NInternos, std::int32_t IdCentroide, double X, double Y,
                                   double SpBruta, double SpNeta, double Perimetro, double XMin, double YMin,
                                   double XMax, double YMax, const std::vector<std::int32_t>& Arcos,
                                   const std::vector<std::int32_t>& Internos) {
    CompruebaInicializado();
    const std::int32_t indice = NivelesSuperficie.TomaEntrada();
    auto registro = [&]() -> RegNivelSuperficie& { return NivelesSuperficie.Datos[static_cast<std::size_t>(indice)]; };

    std::int32_t centroide = IdCentroide;
    if (IdCentroide >= 0) {
        centroide = NingunoLargo;
        const std::int32_t j = IndiceEltoSuperficie(IdCentroide);
        if (j >= 0 && EsCentroide(TipoEltoEnlazado(j))) {
            RegElemento& c = Elementos.Datos[static_cast<std::size_t>(j)];
            centroide = j;
            c.IndSuperficie = indice;
            X = c.X0;
            Y = c.Y0;
        }
    }

    const bool calculado = Estado == 2 || Estado == 3;
    std::int16_t estado = Estado;
    if (centroide == NingunoLargo) estado = calculado ? -6 : -2;
    if (calculado && NArcos < 1) estado = -2;

    RegNivelSuperficie r;
    r.Nivel = Nivel;
    r.IndCentroide = centroide;
    r.X = X;
    r.Y = Y;
    r.SpGeom = SpBruta;
    r.Superficie = SpNeta;
    r.Perimetro = Perimetro;
    r.Caja = {static_cast<float>(XMin - X), static_cast<float>(YMin - Y), static_cast<float>(XMax - X),
              static_cast<float>(YMax - Y)};
    r.PrimeraLinea = NingunoLargo;
    r.PrimerLindero = NingunoLargo;

    // Boundary arcs: lines only, negated when the arc runs backwards. The
    // caller's count never reads past its array.
    const std::size_t nArcos = std::min<std::size_t>(NArcos > 0 ? NArcos : 0, Arcos.size());
    for (std::size_t k = 0; k < nArcos; ++k) {
        const std::int64_t id = std::llabs(static_cast<long long>(Arcos[k]));
        if (id > 2147483647) continue;
        const std::int32_t j = IndiceEltoSuperficie(static_cast<std::int32_t>(id));
        if (j < 0 || !EsLinea(TipoEltoEnlazado(j))) continue;
        const std::int32_t e = ListaSuperficies.TomaEntrada();
        ListaSuperficies.Datos[static_cast<std::size_t>(e)] = Arcos[k] < 0 ? -j : j;
        if (r.NumLineas == 0) r.PrimeraLinea = e;
        ++r.NumLineas;
    }
    if (calculado && (estado == 2 || estado == 3) && r.NumLineas == 0) estado = -2;
    r.Estado = estado;

    // Inner entries: centroids, or -1 for an inner polygon without one.
    const std::size_t nInternos = std::min<std::size_t>(NInternos > 0 ? NInternos : 0, Internos.size());
    for (std::size_t k = 0; k < nInternos; ++k) {
        std::int32_t valor = -1;
        if (Internos[k] >= 0) {
            valor = IndiceEltoSuperficie(Internos[k]);
            if (valor < 0 || !EsCentroide(TipoEltoEnlazado(valor))) continue;
        }
        const std::int32_t e = ListaSuperficies.TomaEntrada();
        ListaSuperficies.Datos[static_cast<std::size_t>(e)] = valor;
        if (r.NumLinderos == 0) r.PrimerLindero = e;
        ++r.NumLinderos;
    }
    registro() = r;
}

void clDat::GuardaIncidencia(std::int16_t Tipo, std::int16_t Nivel, double X, double Y) {
    CompruebaInicializado();
    const std::int32_t e = ErroresSuperficie.TomaEntrada();
    ErroresSuperficie.Datos[static_cast<std::size_t>(e)] = RegErrorSuperficie{Tipo, Nivel, X, Y};
}

void clDat::NivelesSuperficies(std::int32_t& N, std::vector<std::int16_t>& Niveles) {
    CompruebaInicializado();
    Niveles.assign(13, 0);
    N = 0;
    if (!(Cabecera.Indicadores & IndHaySuperficies)) return;
    auto añade = [&](std::int16_t nivel) {
        for (std::int32_t k = 0; k < N; ++k)
            if (Niveles[static_cast<std::size_t>(k)] == nivel) return;
        Niveles[static_cast<std::size_t>(N)] = nivel;
        ++N;
        if (static_cast<std::size_t>(N) >= Niveles.size() - 1) Niveles.resize(static_cast<std::size_t>(N) + 13, 0);
    };
    for (std::int32_t i = 0; i <= NivelesSuperficie.Ultimo; ++i) añade(NivelesSuperficie.Datos[static_cast<std::size_t>(i)].Nivel);
    for (std::int32_t i = 0; i <= ErroresSuperficie.Ultimo; ++i) añade(ErroresSuperficie.Datos[static_cast<std::size_t>(i)].Nivel);
    // Highest first (a stable exchange sort, as few levels are ever stored).
    for (std::int32_t pasada = 1; pasada < N; ++pasada)
        for (std::int32_t k = 0; k + 1 < N; ++k)
            if (Niveles[static_cast<std::size_t>(k)] < Niveles[static_cast<std::size_t>(k) + 1])
                std::swap(Niveles[static_cast<std::size_t>(k)], Niveles[static_cast<std::size_t>(k) + 1]);
}

