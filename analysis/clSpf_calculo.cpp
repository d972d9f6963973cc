// clSpf: the calculation of one level with its report, and the storing of
// its results into the graphic document.
#include <cmath>
#include <new>

#include "core/base/ErrorInesperado.h"
#include "analysis/clSpf.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/calculo/InformeCalculo.h"
#include "core/documento/clDat.h"
#include "platform/Sistema.h"

namespace {

std::string Estandar(double v) { return sistema().NumeroRegional(v, 2); }

// Number of characters of a UTF-8 text.
std::size_t Caracteres(const std::string& t) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each code point counts
    // once: "á" is the two bytes 0xC3 0xA1, and only 0xC3 counts, giving 1.
    std::size_t n = 0;
    for (const unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

// Writes the input counts and network box, fills the header row 0 of the arc, point and centroid
// tables, then runs CalcularSPF, AsignarSPFs and CalcularLinderos. On success it writes the
// summary, the defect and centroid lists and the duration, and returns true. On a std::exception
// it writes the error, shrinks the tables and returns false. Both paths clear ArchivoInforme.
bool clSpf::Calcular() {
    // Steps before the calculation pass over their own failures.
    auto paso = [](auto&& f) {
        // An ErrorSistema is dropped silently and any other exception goes to
        // AvisaErrorInesperado, so a report line that fails does not stop the run.
        try {
            f();
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado();
        }
    };
    float t0 = 0;
    std::int32_t Ni = 0;
    // If the clock read fails, t0 stays 0 and the end test below still works.
    paso([&] { t0 = static_cast<float>(sistema().HoraDelDia()); });
    paso([&] { EscribirLinea(" Número de centroides:  " + std::to_string(NCentroides)); });
    paso([&] { EscribirLinea(" Número de tramos:  " + std::to_string(NTramos)); });
    paso([&] { EscribirLinea(" Número de puntos:  " + std::to_string(NPuntos)); });
    paso([&] { EscribirLinea(" XMin:  " + Estandar(AMetrosX(XMinRed))); });
    paso([&] { EscribirLinea(" XMax:  " + Estandar(AMetrosX(XMaxRed))); });
    paso([&] { EscribirLinea(" YMin:  " + Estandar(AMetrosY(YMinRed))); });
    paso([&] { EscribirLinea(" YMax:  " + Estandar(AMetrosY(YMaxRed))); });
    paso([&] { EscribirLinea(""); });
    // Ni keeps the starting centroid count as the base of the summary's percentage.
    Ni = NCentroides;
    paso([&] {
        // Row 0 of Tramos carries the arc count in PrimerPunto, which ComprobarGeometriaRepetida
        // reads as its n.
        Tramos[0].PrimerPunto = NTramos;
        Tramos[0].Id = 0;
        Tramos[0].NumPuntos = NPuntos;
        Puntos[0] = {NPuntos, 0};
    });
    paso([&] { Redim(PuntosElemento, 4); });
    paso([&] {
        // Row 0 of Centroides is a header: the row count in PrimerPunto, the network box, and
        // Escala in Perimetro. After the calculation, the code below reads its X, Y, Id and
        // SuperficieNeta as result counters.
        CentroideSpf& c = Centroides[0];
        c.PrimerPunto = NCentroides;
        c.Id = c.NumPuntos = c.X = c.Y = 0;
        c.Estado = 0;
        c.XMin = XMinRed;
        c.YMin = YMinRed;
        c.XMax = XMaxRed;
        c.YMax = YMaxRed;
        c.Perimetro = Escala;
    });
    // Only failures of these three steps and of the report that follows abort the level.
    try {
        CalcularSPF(true);
        AsignarSPFs();
        CalcularLinderos();

        const CentroideSpf& r0 = Centroides[0];
        // After the calculation, row 0 holds the calculated centroids in X, those with a discount
        // in Y and the unlabelled polygons in Id. Dividing the net area by Escala twice gives
        // square metres: with Escala 100, 5,000,000 gives 500 mt2.
        const std::int32_t C = r0.X, D = r0.Y, P = r0.Id;
        const double S = r0.SuperficieNeta / Escala / Escala;
        // Errores[0].X is the number n of defect rows. The two rows after them hold the counters:
        // extremes, pseudonodes and strangulations in row n+1, unused, repeated and excess arcs in
        // row n+2.
        const std::int32_t n = Errores[0].X;
        const ErrorSpf& c1 = Errores[n + 1];
        const ErrorSpf& c2 = Errores[n + 2];
        const std::int32_t E1 = c1.X, E2 = c1.Y, E3 = c1.Tipo, E4 = c2.X, E5 = c2.Y, E6 = c2.Tipo;
        const std::string fin = "\r\n";
        // Adding 0.00001 keeps the ratio finite when Ni is 0, and the percentage is then 0.
        std::string resumen = " Centroides iniciales:  " + std::to_string(Ni) + fin +
                              " Centroides calculados:  " + std::to_string(C) + fin +
                              " Centroides con descuento:  " + std::to_string(D) + fin +
                              " Polígonos sin etiqueta:  " + std::to_string(P) + fin + fin +
                              " Porcentaje de cálculo:  " + sistema().PorcentajeRegional(C / (Ni + 0.00001)) + fin +
                              " Superficie total calculada:  " + Estandar(S) + " mt2" + fin + fin +
                              " N. de extremos:  " + std::to_string(E1) + fin +
                              " N. de tramos no usados:  " + std::to_string(E4) + fin +
                              " N. de estrangulaciones:  " + std::to_string(E3) + fin +
                              " N. de tramos repetidos:  " + std::to_string(E5) + fin;
        // The excess-arc line appears only when there is at least one.
        if (E6 > 0) resumen += " N. de tramos en exceso:  " + std::to_string(E6) + fin;
        resumen += " N. de pseudonodos:  " + std::to_string(E2) + fin;
        EscribirLinea(resumen);

        // The lists go to the report file alone; item lines stop once the
        // text holds 25001 characters.
        std::string listas;
        // Counts characters, not bytes, and is never reset, so the 25001 cap is shared by all the
        // lists.
        std::size_t caracteres = 0;
        auto anade = [&](const std::string& t) {
            listas += t;
            caracteres += Caracteres(t);
        };
        auto cabeza = [&](const std::string& titulo, std::int32_t cuenta) {
            anade(fin + titulo + std::to_string(cuenta) + fin + fin);
        };
        auto elemento = [&](char letra, std::int32_t x, std::int32_t y) {
            anade(std::string(" ") + letra + "  X =   " + Estandar(AMetrosX(x)) + fin + "     Y = " +
                  Estandar(AMetrosY(y)) + fin);
        };
        auto defectos = [&](std::int16_t tipo, char letra) {
            // The cap is tested before each item, so the last item may pass 25001 characters. The
            // headings are added even after the cap is reached.
            for (std::int32_t e = 1; e <= n && caracteres < 25001; ++e)
                if (Errores[e].Tipo == tipo) elemento(letra, Errores[e].X, Errores[e].Y);
        };
        // Pseudonodes and excess arcs are counted in the summary but never listed.
        if (n > 0) {
            if (E1 > 0) {
                cabeza(" Extremos:  ", E1);
                defectos(DefectoSpf::Extremo, 'x');
            }
            if (E3 > 0) {
                cabeza(" Estrangulaciones:  ", E3);
                defectos(DefectoSpf::Estrangulacion, 's');
            }
            if (E4 > 0) {
                cabeza(" Tramos no usados:  ", E4);
                defectos(DefectoSpf::NoUsado, 'n');
            }
            if (E5 > 0) {
                cabeza(" Tramos repetidos:  ", E5);
                defectos(DefectoSpf::Repetido, 'r');
            }
        }
        const std::int32_t filas = r0.PrimerPunto;
        // Centroids with Estado below 2 count as not calculated, except -6, which are listed under
        // unlabelled polygons below.
        if (C < Ni && filas > 0) {
            cabeza(" Centroides no calculados:  ", Ni - C);
            for (std::int32_t i = 1; i <= filas && caracteres < 25001; ++i)
                if (Centroides[i].Estado < 2 && Centroides[i].Estado != -6)
                    elemento('c', Centroides[i].X, Centroides[i].Y);
        }
        if (P > 0 && filas > 0) {
            cabeza(" Polígonos sin etiqueta:  ", P);
            for (std::int32_t i = 1; i <= filas && caracteres < 25001; ++i)
                if (Centroides[i].Estado == -6) elemento('p', Centroides[i].X, Centroides[i].Y);
        }
        // The lists go to the report file only when one is set. Without it they are built and
        // dropped.
        if (ArchivoInforme) *ArchivoInforme << listas << fin;

        const float t1 = static_cast<float>(sistema().HoraDelDia());
        // A t1 not above t0, as after midnight or a failed clock read, shows the end time instead.
        // Otherwise t0 100 and t1 190 report 90 seconds and 1.5 minutes.
        if (t1 > t0)
            EscribirLinea("Duración: " + defGeneral::FormatoNumero(t1 - t0, 1, 1) + " sgs. (" +
                          defGeneral::FormatoNumero((t1 - t0) / 60.0, 1, 2) + " mns).");
        else
            EscribirLinea("Final: " + TextoHora(sistema().HoraDelDia()));
        // Only the pointer is cleared here, so no later call writes into this report.
        ArchivoInforme = nullptr;
        return true;
    } catch (const std::exception& ex) {
        // A std::exception that is not an ErrorSistema, such as std::bad_alloc, is reported as
        // error 7. Exceptions outside std::exception are not caught here.
        const auto* e = dynamic_cast<const ErrorSistema*>(&ex);
        paso([&] {
            EscribirLinea(e ? "Error " + PrefijoError(e->Numero()) + ": " + e->Descripcion()
                            : std::string("Error 7: Memoria insuficiente"));
        });
        // The tables are shrunk to 4 rows to release memory, and the level's partial results are
        // lost.
        Redim(Tramos, 4);
        Redim(Puntos, 4);
        Redim(Poligonos, 4);
        Redim(Centroides, 4);
        Redim(PuntosPoligonos, 4);
        Redim(Errores, 4);
        Redim(Linderos, 4);
        ArchivoInforme = nullptr;
        return false;
    }
}

// Checks every centroid's arc ring and neighbour range first, then stores each centroid with its
// signed arc Ids and neighbour Ids, and then stores the defects, before shrinking the tables.
void clSpf::GuardarSPF(clDat& Documento) {
    const std::int32_t N = Centroides[0].PrimerPunto;
    NCentroides = N;
    BarInicio("Final", 0, N);
    Paso = CalculaPaso(N);
    // Every range is checked for every row before anything is stored, so a
    // level that cannot be stored leaves nothing half stored.
    auto anillo = [&](const CentroideSpf& c, std::int32_t& f, std::int32_t& k) {
        k = 0;
        f = 0;
        // Only Estado 2, 3 and -6 have a ring of arcs. Any other centroid is stored with k and f
        // at 0.
        if (c.Estado != 2 && c.Estado != 3 && c.Estado != -6) return;
        const std::int32_t r = c.PoligonoTramos;
        if (r < 1 || r > NPoligonosTramos) LanzaError(50515, "Polígono por tramos fuera de rango");
        k = PoligonosTramos[r].NumTramos;
        f = PoligonosTramos[r].PrimerTramo;
        // The test uses >=, so the last arc index must lie below NTramosDePoligonos. A negative k
        // passes this test and is then clamped to 0.
        if (std::int64_t(f) + k - 1 >= NTramosDePoligonos || f < 0)
            LanzaError(50516, "Tramo de polígonos fuera de rango");
        if (k < 0) k = 0;
        // k is stored as int16, so more than 32767 arcs is an overflow.
        if (k > 32767) LanzaDesbordamiento();
    };
    auto linderos = [&](const CentroideSpf& c, std::int32_t& f, std::int32_t& m) {
        m = c.NumLinderos;
        f = c.PrimerLindero;
        // m is also stored as int16, and m+4 must fit too, so at most 32763 neighbours are
        // allowed. The range is checked only when m is positive.
        if (m > 32767 || m < -32768) LanzaDesbordamiento();
        if (m < 0) m = 0;
        if (m + 4 > 32767) LanzaDesbordamiento();
        if (m > 0 && (std::int64_t(f) + m - 1 >= NLinderos || f < 0)) LanzaError(50517, "Lindero fuera de rango");
    };
    for (std::int32_t i = 1; i <= N; ++i) {
        std::int32_t f, k;
        anillo(Centroides[i], f, k);
        for (std::int32_t j = 0; j < k; ++j) {
            // An entry is a signed arc row: the sign gives the direction and 0 is invalid.
            const std::int32_t t = TramosDePoligonos[f + j];
            if (t == 0 || t < -NTramos || t > NTramos) LanzaError(50506, "Tramo fuera de rango");
        }
        // f and k are reused only to run the neighbour checks before storing.
        linderos(Centroides[i], f, k);
    }
    std::vector<std::int32_t> arcos, vecinos;
    const double e2 = Escala * Escala;
    for (std::int32_t i = 1; i <= N; ++i) {
        Progreso(i, i);
        const CentroideSpf& c = Centroides[i];
        std::int32_t f, k;
        anillo(c, f, k);
        arcos.assign(static_cast<std::size_t>(k), 0);
        for (std::int32_t j = 0; j < k; ++j) {
            const std::int32_t t = TramosDePoligonos[f + j];
            // The arc's Id keeps the entry's sign: entry -7 with Tramos[7].Id 120 gives -120.
            arcos[j] = t < 0 ? -Tramos[-t].Id : Tramos[t].Id;
        }
        std::int32_t m;
        linderos(c, f, m);
        vecinos.assign(static_cast<std::size_t>(m), 0);
        for (std::int32_t j = 0; j < m; ++j) {
            const std::int32_t v = Linderos[f + j];
            // A neighbour row outside 1..N is stored as -1, not raised as an error.
            vecinos[j] = (v < 1 || v > N) ? -1 : Centroides[v].Id;
        }
        // Areas are divided by Escala squared and the perimeter by Escala. Coordinates and box go
        // through AMetrosX and AMetrosY.
        Documento.GuardaNivelSuperficies(c.Estado, Nivel, static_cast<std::int16_t>(k), static_cast<std::int16_t>(m),
                                         c.Id, AMetrosX(c.X), AMetrosY(c.Y), c.SuperficieBruta / e2,
                                         c.SuperficieNeta / e2, c.Perimetro / Escala, AMetrosX(c.XMin),
                                         AMetrosY(c.YMin), AMetrosX(c.XMax), AMetrosY(c.YMax), arcos, vecinos);
    }
    const std::int32_t n = Errores[0].X;
    NErrores = n;
    BarInicio("Final", 0, n);
    Paso = CalculaPaso(n);
    // Only rows 1..n are read, so the counter rows after them are never stored. Types outside 1..6
    // are skipped.
    for (std::int32_t j = 1; j <= n; ++j) {
        Progreso(j, j);
        const ErrorSpf& e = Errores[j];
        if (e.Tipo >= 1 && e.Tipo <= 6) Documento.GuardaIncidencia(e.Tipo, Nivel, AMetrosX(e.X), AMetrosY(e.Y));
    }
    RedimensionaTablas(1);
    BarFinal();
}
