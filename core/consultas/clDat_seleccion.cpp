// Selections by area: the elements wholly inside a window (optionally only
// those of some code names), the elements inside a polygon, the nearest
// centroid, and the walk over the marked elements.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"

namespace {

constexpr double Infinito = std::numeric_limits<double>::infinity();

// Half the width of the band around a polygon's outline in which a vertex
// counts as inside.
constexpr double ToleranciaContorno = 0.011;

struct Ventana {
    double x1, y1, x2, y2;
    bool Contiene(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool ContieneSegmento(double ax, double ay, double bx, double by) const {
        return Contiene(ax, ay) && Contiene(bx, by);
    }
};

}  // namespace

void clDat::SeleccionaEnConstruccion(std::int32_t i) {
    RegElemento& r = Elementos.Datos[i];
    r.Estado |= EstadoSeleccionado;
    if (!haySeleccion_) {
        haySeleccion_ = true;
        IdPrimerSeleccionado = r.Id;
        NumSeleccionados = 1;
        EltoActual = i;
    } else {
        ++NumSeleccionados;
    }
}

void clDat::CierraSeleccion() {
    if (NumSeleccionados < 1) {
        haySeleccion_ = false;
        IdPrimerSeleccionado = -1;
        NumSeleccionados = 0;
    }
}

// ---- Window selections ------------------------------------------------------

std::int32_t clDat::BuscaEltoSegmento(double x1, double y1, double x2, double y2, std::int32_t sinEfecto) {
    CompruebaInicializado();
    return SeleccionaVentana(x1, y1, x2, y2, sinEfecto);
}

std::int32_t clDat::BuscaEltoVentana2(double x1, double y1, double x2, double y2, std::int32_t n,
                                      const std::vector<std::string>& nombres) {
    CompruebaInicializado();
    return SeleccionaVentanaNombres(x1, y1, x2, y2, n, nombres);
}

std::int32_t clDat::SeleccionaVentana(double x1, double y1, double x2, double y2, std::int32_t) {
    return SeleccionaVentanaComun(x1, y1, x2, y2, nullptr);
}

std::int32_t clDat::SeleccionaVentanaNombres(double x1, double y1, double x2, double y2, std::int32_t n,
                                             const std::vector<std::string>& nombres) {
    if (edicionCodigos_ || n < 1) return 0;
    // The names of the list, trimmed once; a count past the caller's list
    // reads only the names it has.
    std::vector<std::string> lista;
    const std::size_t cuantos = std::min<std::size_t>(static_cast<std::size_t>(n), nombres.size());
    for (std::size_t k = 0; k < cuantos; ++k) lista.push_back(defGeneral::QuitaBlancos(nombres[k]));
    return SeleccionaVentanaComun(x1, y1, x2, y2, &lista);
}

// Without a list every name qualifies.
std::int32_t clDat::SeleccionaVentanaComun(double x1, double y1, double x2, double y2,
                                           const std::vector<std::string>* lista) {
    if (edicionCodigos_) return 0;
    const bool porNombre = lista != nullptr;
    const std::int32_t codigoGuardado = CodigoActual;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Ventana v{x1, y1, x2, y2};

    auto enLista = [&](const std::string& nombre) {
        return std::find(lista->begin(), lista->end(), defGeneral::QuitaBlancos(nombre)) != lista->end();
    };
    // A label wholly inside: its origin inside and, at any angle, its far end
    // within the square of its length about the origin; only a label close
    // to the window's edge needs its exact end (the same sums as elsewhere).
    auto textoEnVentana = [&](const RegElemento& r, std::int16_t tipo) {
        double ax, ay;
        if (!OrigenTexto(r, tipo, ax, ay) || !v.Contiene(ax, ay)) return false;
        // A label has no more characters than bytes: its length with one
        // character per byte bounds the exact one without decoding it.
        const double m = tipo == 302 ? std::fabs(LargoTexto(r, tipo))
                                     : std::fabs(static_cast<double>(r.Entero4) * Cabecera.EscalaRef[0] / 10000.0 *
                                                 static_cast<double>(TextosRotulos.Datos[r.Indice].size()));
        if (std::isfinite(m) && std::isfinite(AnguloTexto(r)) && v.Contiene(ax - m, ay - m) &&
            v.Contiene(ax + m, ay + m))
            return true;
        double bx, by;
        return SegmentoTexto(r, tipo, ax, ay, bx, by) && v.ContieneSegmento(ax, ay, bx, by);
    };
    auto codigoCorrecto = [&](std::int16_t usado) {
        if (!CodigosUsados.EnUso(usado)) return false;
        const RegCodigoUsado& u = CodigosUsados.Datos[usado];
        return Codigos.EnUso(u.IndCodigo) && defGraf::EsTipoCodigo(u.Tipo) && Codigos.Datos[u.IndCodigo].Tipo == u.Tipo;
    };

    haySeleccion_ = false;
    IdPrimerSeleccionado = -1;
    NumSeleccionados = 0;
    const std::int32_t ultimo = Elementos.Ultimo;
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        if (!EltoValido(i)) continue;
        RegElemento& r = Elementos.Datos[i];
        r.Estado &= ~EstadoSeleccionado;
        const RegCodigoUsado& u = CodigosUsados.Datos[r.CodigoUsado];
        const std::int16_t tipo = u.Tipo;

        if (porNombre && !enLista(u.Nombre)) {
            // A line also answers to the names of its coincident codes.
            bool sigue = false;
            if (codigoCorrecto(r.CodigoUsado) && (tipo == 201 || tipo == 203)) {
                for (const std::int16_t c : {r.Entero1, r.Entero2, r.Entero3}) {
                    if (codigoCorrecto(c) && enLista(Codigos.Datos[CodigosUsados.Datos[c].IndCodigo].Nombre)) {
                        sigue = true;
                        break;
                    }
                }
            }
            if (!sigue) continue;
        }

        bool dentro = false;
        switch (tipo) {
        case 101:
        case 102:
        case 111: {
            double x = r.X0, y = r.Y0;
            TransformaPunto(x, y);
            dentro = v.Contiene(x, y);
            break;
        }
        case 301:
        case 302:
        case 303:
        case 311: {
            double ax, ay, bx, by;
            dentro = textoEnVentana(r, tipo);
            if (!dentro && tipo == 311) {
                SegmentoAcotacion(r, ax, ay, bx, by);
                dentro = v.ContieneSegmento(ax, ay, bx, by);
            }
            break;
        }
        case 201:
        case 202:
        case 203:
        case 401: {
            // A line whose run of points is damaged cannot be worked on.
            std::int32_t primero, nv;
            if (!TramoPuntos(r, tipo, primero, nv)) break;
            double ax, ay, bx, by;
            CajaPolilinea(r, ax, ay, bx, by);
            dentro = v.ContieneSegmento(ax, ay, bx, by);
            break;
        }
        default:
            break;
        }
        if (dentro && EltoVisible(i)) SeleccionaEnConstruccion(i);
    }
    CodigoActual = codigoGuardado;
    CierraSeleccion();
    return NumSeleccionados;
}

// ---- Nearest centroid -----------------------------------------------------------

bool clDat::BuscaEltoVentana(double x, double y, double tolerancia) {
    CompruebaInicializado();
    return BuscaCentroideCercano(x, y, tolerancia);
}

bool clDat::BuscaCentroideCercano(double x, double y, double tolerancia) {
    if (edicionCodigos_) return false;
    const clMath m;
    const std::int32_t mejor = EltoMasCercano(tolerancia, false, [&](const RegElemento& r, std::int16_t tipo, double& d) {
        if (tipo == 102) {
            double ox = r.X0, oy = r.Y0;
            TransformaPunto(ox, oy);
            d = m.Distancia(x, y, ox, oy);
            return true;
        }
        double ax, ay, bx, by;
        if (tipo != 303 || !SegmentoTexto(r, tipo, ax, ay, bx, by)) return false;
        d = m.DistanciaPuntoSegmento(ax, ay, bx, by, x, y);
        return true;
    });
    if (mejor < 0) return false;
    EltoActual = mejor;
    return true;
}

// ---- Polygon selection ---------------------------------------------------------

std::int32_t clDat::SeleccionaEnPoligono(std::int32_t n, std::span<const PuntoXY> poligono, bool) {
    if (edicionCodigos_) return 0;
    const std::int32_t codigoGuardado = CodigoActual;
    if (!haySeleccion_) {
        IdPrimerSeleccionado = -1;
        NumSeleccionados = 0;
    }

    // The ring is closed on a copy of the caller's points (never written),
    // and its outline includes the closing side.
    n = std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(poligono.size()));
    std::vector<PuntoXY> anillo(poligono.begin(), poligono.begin() + n);
    if (n >= 2 && (anillo.front().X != anillo.back().X || anillo.front().Y != anillo.back().Y))
        anillo.push_back(anillo.front());
    const std::int32_t nAnillo = static_cast<std::int32_t>(anillo.size());
    // Box of the polygon grown by the outline's band: a point outside it is
    // neither inside nor near the outline.
    double cx1 = Infinito, cy1 = Infinito, cx2 = -Infinito, cy2 = -Infinito;
    for (const PuntoXY& p : anillo) {
        cx1 = std::min(cx1, p.X);
        cy1 = std::min(cy1, p.Y);
        cx2 = std::max(cx2, p.X);
        cy2 = std::max(cy2, p.Y);
    }
    const Ventana caja{cx1 - ToleranciaContorno, cy1 - ToleranciaContorno, cx2 + ToleranciaContorno,
                       cy2 + ToleranciaContorno};

    clMath m;
    // The polygon is prepared once for the many points it is asked about.
    PoligonoPreparado preparado;
    m.PreparaPoligono(n, poligono, preparado);
    auto puntoDentro = [&](double x, double y) {
        if (!caja.Contiene(x, y)) return false;
        return m.PuntoDentroPoligonoPreparado(x, y, preparado);
    };
    // The sides of the outline with their boxes grown by the band: a point
    // outside a side's box is farther than the band from that side, so only
    // the sides whose box holds it are measured. The sides are also listed
    // by horizontal bands of the polygon's box, so that a point reads only
    // the sides whose grown box reaches its band.
    std::vector<Ventana> cajasLados;
    for (std::int32_t k = 1; k < nAnillo; ++k) {
        const PuntoXY& a = anillo[k - 1];
        const PuntoXY& b = anillo[k];
        cajasLados.push_back({std::min(a.X, b.X) - ToleranciaContorno, std::min(a.Y, b.Y) - ToleranciaContorno,
                              std::max(a.X, b.X) + ToleranciaContorno, std::max(a.Y, b.Y) + ToleranciaContorno});
    }
    const std::int32_t numBandas = std::max<std::int32_t>(1, nAnillo);
    const double altoBanda = (caja.y2 - caja.y1) / numBandas;
    const bool conBandas = std::isfinite(altoBanda) && altoBanda > 0;
    auto banda = [&](double y) {
        const double b = std::floor((y - caja.y1) / altoBanda);
        return static_cast<std::int32_t>(std::clamp(b, 0.0, static_cast<double>(numBandas - 1)));
    };
    std::vector<std::vector<std::int32_t>> ladosPorBanda(conBandas ? static_cast<std::size_t>(numBandas) : 0);
    if (conBandas)
        for (std::int32_t k = 1; k < nAnillo; ++k) {
            const Ventana& v = cajasLados[static_cast<std::size_t>(k - 1)];
            if (!(v.y1 <= v.y2)) continue;  // a side that holds no number is near nothing
            for (std::int32_t b = banda(v.y1), hasta = banda(v.y2); b <= hasta; ++b)
                ladosPorBanda[static_cast<std::size_t>(b)].push_back(k);
        }
    auto ladoCerca = [&](std::int32_t k, double x, double y) {
        if (!cajasLados[static_cast<std::size_t>(k - 1)].Contiene(x, y)) return false;
        const PuntoXY& a = anillo[static_cast<std::size_t>(k - 1)];
        const PuntoXY& b = anillo[static_cast<std::size_t>(k)];
        return m.DistanciaPuntoSegmento(a.X, a.Y, b.X, b.Y, x, y) <= ToleranciaContorno;
    };
    auto cercaDelContorno = [&](double x, double y) {
        if (conBandas) {
            for (const std::int32_t k : ladosPorBanda[static_cast<std::size_t>(banda(y))])
                if (ladoCerca(k, x, y)) return true;
            return false;
        }
        for (std::int32_t k = 1; k < nAnillo; ++k)
            if (ladoCerca(k, x, y)) return true;
        return false;
    };
    auto verticeDentro = [&](double x, double y) {
        if (!caja.Contiene(x, y)) return false;
        return m.PuntoDentroPoligonoPreparado(x, y, preparado) || cercaDelContorno(x, y);
    };

    bool primeroDeEsta = true;
    std::int32_t resultado = 0;
    const std::int32_t ultimo = Elementos.Ultimo;
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        if (!EltoValido(i)) continue;
        RegElemento& r = Elementos.Datos[i];
        const std::int16_t tipo = CodigosUsados.Datos[r.CodigoUsado].Tipo;
        bool dentro = false;
        switch (tipo) {
        case 301:
        case 303:
        case 311:
            if (r.Indice >= 32 && TextosRotulos.EnUso(r.Indice)) {
                double x = r.X0, y = r.Y0;
                TransformaPunto(x, y);
                dentro = puntoDentro(x, y);
            }
            if (!dentro && tipo == 311) {
                double ax, ay, bx, by;
                SegmentoAcotacion(r, ax, ay, bx, by);
                dentro = puntoDentro(std::min(ax, bx), std::min(ay, by)) &&
                         puntoDentro(std::max(ax, bx), std::max(ay, by));
            }
            break;
        case 101:
        case 102:
        case 111:
        case 302: {
            double x = r.X0, y = r.Y0;
            TransformaPunto(x, y);
            dentro = puntoDentro(x, y);
            break;
        }
        case 201:
        case 202:
        case 203:
        case 401: {
            std::int32_t primero, nv;
            if (!TramoPuntos(r, tipo, primero, nv)) break;
            dentro = true;
            for (std::int32_t k = 0; k < nv && dentro; ++k) {
                double x, y, z;
                Vertice(r, tipo, primero + k, x, y, z);
                dentro = verticeDentro(x, y);
            }
            break;
        }
        default:
            break;
        }
        if (!dentro || !EltoVisible(i)) continue;

        if (!(r.Estado & EstadoSeleccionado)) ++NumSeleccionados;
        ++resultado;
        r.Estado |= EstadoSeleccionado;
        if (primeroDeEsta) {
            primeroDeEsta = false;
            EltoActual = i;
            haySeleccion_ = true;
            IdPrimerSeleccionado = r.Id;
        }
    }
    CodigoActual = codigoGuardado;
    CierraSeleccion();
    return resultado;
}

// ---- Walk over the marked elements -------------------------------------------------

bool clDat::PrimerEltoLista() {
    CompruebaInicializado();
    PosRecorridoLista = -1;
    if (!hayMarcas_) return false;
    return AvanzaRecorrido(PosRecorridoLista, 0, EstadoMarcado);
}

// Nothing found: the walk position stays advanced and the current element
// is left as it was.
bool clDat::SiguienteEltoLista() {
    CompruebaInicializado();
    if (PosRecorridoLista < std::numeric_limits<std::int32_t>::max()) ++PosRecorridoLista;
    return AvanzaRecorrido(PosRecorridoLista, PosRecorridoLista, EstadoMarcado);
}
