// clSpf: creation, preparing a level, and the input of centroids and lines.
#include "analysis/clSpf.h"

#include <cmath>
#include <limits>
#include <new>

#include "core/base/ErrorInesperado.h"
#include "analysis/clSpf_contencion.h"
#include "core/base/ErrorSistema.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/cldGElto.h"
#include "platform/Sistema.h"

std::string clSpf::PrefijoError(std::int32_t numero) {
    const std::int64_t n = numero;
    const std::int64_t base = BaseError;
    if (n >= base + 50500 && n <= base + 50600) return "ISP-" + std::to_string(n - (base + 50500));
    if (n >= base && n <= base + 50499) return "ISP-" + std::to_string(n - base);
    return std::to_string(n);
}

// Every table starts with rows 0 and 1, so row 0 exists before Inicializar.
clSpf::clSpf() : Geometria(std::make_unique<clMath>()) {
    RedimensionaTablas(1);
}

clSpf::~clSpf() = default;

void clSpf::RedimensionaTablas(std::int64_t ub) {
    Redim(Tramos, ub);
    Redim(TramosAux, ub);
    Redim(Puntos, ub);
    Redim(Centroides, ub);
    Redim(Poligonos, ub);
    Redim(PuntosPoligonos, ub);
    Redim(Errores, ub);
    Redim(Enganches, ub);
    Redim(Conexiones, ub);
    Redim(PoligonosTramos, ub);
    Redim(TramosDePoligonos, ub);
    Redim(TramosTrabajo, ub);
    Redim(PuntosTrabajo, ub);
    Redim(PuntosTramoTrabajo, ub);
    Redim(PuntosComparar, ub);
    Redim(PuntosElemento, ub);
    Redim(Linderos, ub);
}

void clSpf::BarInicio(const std::string& Texto, double Minimo, double Maximo) {
    if (Oyente) Oyente->BarInicio(Texto, Minimo, Maximo);
}
void clSpf::BarValor(double Valor) {
    if (Oyente) Oyente->BarValor(Valor);
}
void clSpf::BarFinal() {
    if (Oyente) Oyente->BarFinal();
}

void clSpf::EscribirLinea(const std::string& Texto) {
    // Each line goes to the report file, with "\r\n" endings, and to the listener; either may be
    // absent.
    if (ArchivoInforme) *ArchivoInforme << Texto << "\r\n";
    if (Oyente) Oyente->Mensaje(Texto);
}

// About a thirtieth of n, at least 2: n = 100 gives 3 (3.33 rounded), n = 40 gives 1.33, rounded
// to 1 and raised to 2.
std::int32_t clSpf::CalculaPaso(double n) {
    const double p = std::nearbyint(n / 30.0);
    return p < 2 ? 2 : static_cast<std::int32_t>(p);
}

void clSpf::Progreso(std::int32_t i, double valor) {
    // The bar moves and window events run only on every Paso-th call.
    if (i % Paso == 0) {
        BarValor(valor);
        sistema().ProcesaEventos();
    }
}

std::int32_t clSpf::AGrid(double v, double origen) const {
    // The small subtraction sends an exact half down; other halves go to
    // the even neighbour.
    const double g = std::nearbyint((v - origen) * Escala - 0.00012345679);
    // A value outside 32 bits fails the test and raises overflow; so does NaN, because its
    // comparisons are false. With Escala 1, an offset of 1.5 becomes 1.49988 and rounds to 1.
    if (!(g >= -2147483648.0 && g <= 2147483647.0)) LanzaDesbordamiento();
    return static_cast<std::int32_t>(g);
}

void clSpf::Inicializar(std::int16_t Nivel_, std::int32_t NumElementos, double Escala_, double XOrigen_,
                        double YOrigen_, std::ostream* ArchivoInforme_) {
    // Every step runs even when an earlier one failed.
    auto paso = [](auto&& f) {
        try {
            f();
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado();
        }
    };
    paso([&] {
        ArchivoInforme = ArchivoInforme_;
        Nivel = Nivel_;
        Escala = Escala_;
        // The origins are floored to whole units; AGrid and AMetrosX both use these floored
        // values.
        XOrigen = std::floor(XOrigen_);
        YOrigen = std::floor(YOrigen_);
    });
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    // The element count is only a hint; no table keeps a size taken from it.
    (void)NumElementos;
    paso([&] {
        Redim(Poligonos, 4);
        Redim(PuntosPoligonos, 4);
        Redim(Errores, 4);
    });
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    paso([&] {
        // Counts restart at 0 and rows are filled from 1, leaving row 0 as the header. The
        // centroid table has 4004 rows because ReservaCentroides (2000) is kept free beyond the
        // counted ones.
        Redim(Tramos, 2004);
        NTramos = 0;
        Redim(Puntos, 2004);
        NPuntos = 0;
        ReservaCentroides = 2000;
        Redim(Centroides, 4004);
        NCentroides = 0;
    });
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    paso([&] {
        // The extents start inverted, so the first point added sets all four.
        XMinRed = 2147483647;
        YMinRed = 2147483647;
        XMaxRed = -2147483647;
        YMaxRed = -2147483647;
        CapPuntosElemento = 2000;
        Redim(PuntosElemento, 2004);
    });
}

bool clSpf::AnadirElemento(cldGElto& Elemento) {
    try {
        switch (Elemento.Tipo()) {
        case 102:
        case 303: {
            const std::int32_t x = AGrid(Elemento.X0, XOrigen);
            const std::int32_t y = AGrid(Elemento.Y0, YOrigen);
            // Centroid rows are 1-based: the count rises first and that row is written. With 4004
            // rows and a reserve of 2000, growth comes at NCentroides 1999, to upper bound 2000 +
            // 1999 + 1004 = 5003.
            NCentroides += 1;
            if (ReservaCentroides + NCentroides + 4 >= static_cast<std::int64_t>(Centroides.size()) - 1)
                RedimConserva(Centroides, std::int64_t(ReservaCentroides) + NCentroides + 1004);
            CentroideSpf& c = Centroides[NCentroides];
            c = CentroideSpf{};
            c.X = x;
            c.Y = y;
            c.Id = Elemento.Id();
            return true;
        }
        case 201:
        case 203: {
            std::int32_t n = 0;
            double x, y, z;
            // Points are read until LeePunto fails; a line with no points adds no arc but still
            // returns true.
            if (Elemento.PrimerPunto()) {
                while (Elemento.LeePunto(x, y, z)) {
                    PuntosElemento[n] = {AGrid(x, XOrigen), AGrid(y, YOrigen)};
                    ++n;
                    // Capacity grows by 1000 whenever n reaches it, and the table keeps 4 rows
                    // past the capacity, so index n stays in range.
                    if (n >= CapPuntosElemento) {
                        CapPuntosElemento += 1000;
                        RedimConserva(PuntosElemento, std::int64_t(CapPuntosElemento) + 4);
                    }
                }
            }
            if (n > 0) AnadirTramo(n, Elemento.Id());
            return true;
        }
        default:
            EscribirLinea("ERR: Nuevo elemento con tipo no válido.");
            return false;
        }
    } catch (const ErrorSistema& e) {
        EscribirLinea("ERR: " + PrefijoError(e.Numero()) + ": " + e.Descripcion());
    } catch (const std::bad_alloc&) {
        EscribirLinea("ERR: 7: Memoria insuficiente");
    }
    return false;
}

void clSpf::AnadirTramo(std::int32_t k, std::int32_t Id) {
    // Requires PuntosElemento to hold the k points of the line.
    if (k < 1) return;
    const std::int64_t c = std::int64_t(NPuntos) + k;
    // Checked before any table changes, so an overflow leaves the tables as they were.
    if (c > std::numeric_limits<std::int32_t>::max() - 8 || NTramos >= std::numeric_limits<std::int32_t>::max() - 8)
        LanzaDesbordamiento();
    if (std::int64_t(NTramos) + 1 + 4 >= std::int64_t(Tramos.size()) - 1)
        RedimConserva(Tramos, std::int64_t(NTramos) + 1 + 1004);
    // The points table grows by its needed size again, at most 131072 extra rows: c = 1000 gives
    // upper bound 2004, c = 500000 gives 631076.
    if (c + 4 >= std::int64_t(Puntos.size()) - 1) RedimConserva(Puntos, c + std::min<std::int64_t>(c, 131072) + 4);
    NTramos += 1;
    TramoSpf& t = Tramos[NTramos];
    t = TramoSpf{};
    t.Id = Id;
    // An arc's points sit together at rows PrimerPunto..PrimerPunto + k - 1 of Puntos, counted
    // from row 1.
    t.PrimerPunto = NPuntos + 1;
    for (std::int32_t i = 0; i < k; ++i) {
        const PuntoSpf p = PuntosElemento[i];
        Puntos[NPuntos + 1 + i] = p;
        XMinRed = std::min(XMinRed, p.X);
        YMinRed = std::min(YMinRed, p.Y);
        XMaxRed = std::max(XMaxRed, p.X);
        YMaxRed = std::max(YMaxRed, p.Y);
    }
    NPuntos += k;
    t.NumPuntos = k;
    // End 0 is the first point and end 1 the last; a one-point arc has both ends on the same
    // point.
    t.X[0] = PuntosElemento[0].X;
    t.Y[0] = PuntosElemento[0].Y;
    t.X[1] = PuntosElemento[k - 1].X;
    t.Y[1] = PuntosElemento[k - 1].Y;
    // Each azimuth runs from the neighbouring point toward its end, so it points outward at that
    // end. A one-point arc keeps both at 0.
    if (k > 1) {
        const PuntoSpf a = PuntosElemento[0], b = PuntosElemento[1];
        const PuntoSpf u = PuntosElemento[k - 1], v = PuntosElemento[k - 2];
        t.Azimut[0] = Geometria->Azimut(double(a.X) - double(b.X), double(a.Y) - double(b.Y));
        t.Azimut[1] = Geometria->Azimut(double(u.X) - double(v.X), double(u.Y) - double(v.Y));
    }
}
