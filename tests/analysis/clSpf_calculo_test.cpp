// The calculation of one level: labels, boundaries, the report, and storing
// the results into a document.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "core/base/ErrorSistema.h"
#include "tests/analysis/clSpf_prueba.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// Expected in Linderos for a side whose other face is the exterior.
constexpr std::int32_t Ninguno = -2147483647;

struct Centro {
    double X, Y;
};

struct Nivel {
    std::vector<LineaM> Lineas;
    std::vector<Centro> Centros;
};

// Lines get Ids 1, 2, ... and centroids 101, 102, ...
bool Calcula(VistaSpf& s, const Nivel& n, std::ostream* informe = nullptr, OyenteCalculo* oyente = nullptr) {
    s.FijaOyente(oyente);
    s.Inicializar(5, 0, 100, 0, 0, informe);
    std::int32_t id = 1;
    for (const auto& l : n.Lineas) AñadeLinea(s, id++, l);
    id = 101;
    for (const auto& c : n.Centros) AñadeCentroide(s, id++, c.X, c.Y);
    return s.Calcular();
}

// The two squares (0..10) and (10..20) x (0..10) drawn as seven lines, one per side.
std::vector<LineaM> SieteLados() {
    // The seventh line, (10,0)-(10,10), is the side the two squares share.
    return {{{0, 0}, {10, 0}},  {{10, 0}, {20, 0}},   {{20, 0}, {20, 10}}, {{20, 10}, {10, 10}},
            {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}, {{10, 0}, {10, 10}}};
}

// Table-driven. Each case checks the rows 1..n of Centroides, where n is held in row 0's
// PrimerPunto, then row 0's summary.
TEST(clSpfCalculo, Etiquetas) {
    struct Fila {
        std::int16_t Estado;
        std::int32_t Id;
        // Areas are compared after dividing by 1e4: with hundredths of a metre as the unit,
        // 1,000,000 for a 10 x 10 square gives 100 m2.
        double Bruta, Neta;                  // m2
        std::array<std::int32_t, 2> Prov{};  // provisional count and smallest polygon, for -2
    };
    struct Caso {
        const char* Nombre;
        Nivel N;
        std::vector<Fila> Filas;
        // Row 0 reuses its fields Estado, X, Y and Id for these four counts.
        std::array<std::int32_t, 4> Resumen;  // Estado, calculated, with deduction, without label
    };
    const LineaM parcela = Cuadrado(0, 0, 10), edificio = Cuadrado(2, 2, 4);
    // As the rows show: 2 means labelled with no deduction, 3 labelled with net area below gross
    // (100 less the building's 16 gives 84), -6 a polygon without a label, and -2 a centroid left
    // without a polygon.
    const std::vector<Caso> casos = {
        {"un cuadrado con su centroide", {{parcela}, {{5, 5}}}, {{2, 101, 100, 100}}, {3, 1, 0, 0}},
        {"edificio con centroide dentro de la parcela", {{parcela, edificio}, {{1, 1}, {4, 4}}},
         {{3, 101, 100, 84}, {2, 102, 16, 16}}, {3, 2, 1, 0}},
        {"edificio sin centroide", {{parcela, edificio}, {{1, 1}}}, {{3, 101, 100, 84}, {-6, -1, 16, 16}},
         {3, 1, 1, 1}},
        {"centroide fuera de todo polígono", {{parcela}, {{5, 5}, {50, 50}}}, {{2, 101, 100, 100}, {-2, 102, 0, 0}},
         {3, 1, 0, 0}},
        {"dos centroides en un polígono", {{parcela}, {{3, 3}, {6, 6}}}, {{-2, 101, 0, 0, {1, 1}}, {2, 102, 100, 100}},
         {3, 1, 0, 0}},
        {"edificio con un lado en el contorno de la parcela: sin descuento",
         {{{{0, 2}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 6}}, {{0, 6}, {0, 2}}, {{0, 2}, {4, 2}, {4, 6}, {0, 6}}},
          {{8, 8}, {2, 4}}},
         {{2, 101, 84, 84}, {2, 102, 16, 16}}, {3, 2, 0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nombre);
        VistaSpf s;
        ASSERT_TRUE(Calcula(s, c.N));
        const std::int32_t filas = s.Centroides[0].PrimerPunto;
        ASSERT_EQ(filas, std::int32_t(c.Filas.size()));
        for (std::int32_t i = 1; i <= filas; ++i) {
            const CentroideSpf& r = s.Centroides[i];
            EXPECT_EQ(r.Estado, c.Filas[i - 1].Estado) << i;
            EXPECT_EQ(r.Id, c.Filas[i - 1].Id) << i;
            EXPECT_EQ(r.SuperficieBruta / 1e4, c.Filas[i - 1].Bruta) << i;
            EXPECT_EQ(r.SuperficieNeta / 1e4, c.Filas[i - 1].Neta) << i;
            // Only rows with state -2 carry the two provisional values.
            if (r.Estado == -2) {
                EXPECT_EQ((std::array{r.NumPuntos, r.PrimerPunto}), c.Filas[i - 1].Prov);
            }
        }
        const CentroideSpf& r0 = s.Centroides[0];
        EXPECT_EQ((std::array<std::int32_t, 4>{r0.Estado, r0.X, r0.Y, r0.Id}), c.Resumen);
        // The total gross area counts rows with state 2 or 3 only. In the labelled-building case
        // that is 100 + 16 = 116.
        double bruta = 0;
        for (const auto& f : c.Filas)
            if (f.Estado == 2 || f.Estado == 3) bruta += f.Bruta;
        EXPECT_EQ(r0.SuperficieBruta / 1e4, bruta);
    }
}

TEST(clSpfCalculo, LinderosDeDosCuadradosAdyacentes) {
    VistaSpf s;
    ASSERT_TRUE(Calcula(s, {SieteLados(), {{5, 5}, {15, 5}}}));
    for (std::int32_t fila : {1, 2}) {
        const CentroideSpf& c = s.Centroides[fila];
        ASSERT_EQ(c.NumLinderos, 4);
        // Each row's neighbour list is NumLinderos entries of Linderos, starting at PrimerLindero.
        std::vector<std::int32_t> lista(s.Linderos.begin() + c.PrimerLindero,
                                        s.Linderos.begin() + c.PrimerLindero + 4);
        // The shared side names the other square; the others the exterior.
        EXPECT_EQ(std::count(lista.begin(), lista.end(), 3 - fila), 1);
        EXPECT_EQ(std::count(lista.begin(), lista.end(), Ninguno), 3);
        // In ring order: the ring's entry of the shared arc (line 7) holds it.
        const auto& anillo = s.PoligonosTramos[c.PoligonoTramos];
        for (std::int32_t q = 0; q < 4; ++q) {
            const std::int32_t t = s.TramosDePoligonos[anillo.PrimerTramo + q];
            EXPECT_EQ(lista[q] == 3 - fila, (t < 0 ? -t : t) == 7) << q;
        }
    }
}

TEST(clSpfCalculo, SinEtiquetasNoHayLinderosNiEventos) {
    // The only centroid lies outside: nothing labelled.
    VistaSpf s;
    OyenteGrabado o;
    ASSERT_TRUE(Calcula(s, {{Cuadrado(0, 0, 10)}, {{50, 50}}}, nullptr, &o));
    EXPECT_EQ(s.NLinderos, 0);
    // One below the 3 that the labelled runs show in row 0.
    EXPECT_EQ(s.Centroides[0].Estado, 3 - 1);
    const auto inicios = o.Inicios();
    EXPECT_EQ(std::count(inicios.begin(), inicios.end(), "Linderos"), 0);
    const std::int32_t n = s.NumErrores();
    // The entry two past the error count keeps type 0.
    EXPECT_EQ(s.Errores[n + 2].Tipo, 0);
}

TEST(clSpfCalculo, MarcaDeHuecoFueraDeSusIslas) {
    // A gap (the square without a centroid) around labelled isles: its mark
    // lies in the gap itself, never inside one of the isles. The mark of the
    // outer ring alone is the square's middle, (5, 5).
    struct Caso {
        const char* Nombre;
        std::vector<LineaM> Islas;
        std::vector<Centro> Centros;
    };
    const std::vector<Caso> casos = {
        {"una isla sobre el centro", {Cuadrado(3, 3, 4)}, {{5, 5}}},
        {"una isla estrecha y alta sobre el centro", {Cuadrado(4.5, 0.5, 1)}, {{5, 1}}},
        {"dos parcelas adyacentes sobre el centro",
         {{{5, 3}, {3, 3}, {3, 7}, {5, 7}}, {{5, 7}, {5, 3}}, {{5, 3}, {7, 3}, {7, 7}, {5, 7}}},
         {{4, 5}, {6, 5}}},
        {"isla apartada del centro", {Cuadrado(1, 1, 2)}, {{2, 2}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nombre);
        // The outer square is the first line, so the isles take the later Ids.
        Nivel n{{Cuadrado(0, 0, 10)}, c.Centros};
        n.Lineas.insert(n.Lineas.end(), c.Islas.begin(), c.Islas.end());
        VistaSpf s;
        ASSERT_TRUE(Calcula(s, n));
        const std::int32_t filas = s.Centroides[0].PrimerPunto;
        std::int32_t huecos = 0;
        std::array<std::int32_t, 2> marca{};
        for (std::int32_t i = 1; i <= filas; ++i) {
            const CentroideSpf& r = s.Centroides[i];
            // Only rows with state -6 are gaps.
            if (r.Estado != -6) continue;
            ++huecos;
            marca = {r.X, r.Y};
            // Engine units are hundredths of a metre.
            const double x = r.X / 100.0, y = r.Y / 100.0;
            EXPECT_TRUE(x > 0 && x < 10 && y > 0 && y < 10) << x << " " << y;
            for (const auto& isla : c.Islas) {
                // Each isle's bounding box; for squares it is the isle itself.
                double x0 = isla[0].X, x1 = x0, y0 = isla[0].Y, y1 = y0;
                for (const auto& p : isla) {
                    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
                    y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
                }
                EXPECT_FALSE(x >= x0 && x <= x1 && y >= y0 && y <= y1) << x << " " << y;
            }
            // The isles' area is deducted as before.
            EXPECT_LT(r.SuperficieNeta, r.SuperficieBruta);
        }
        EXPECT_EQ(huecos, 1);
        // The isle at (1..3) leaves the square's middle (5, 5), which is 500 units, inside the
        // gap.
        if (std::string(c.Nombre) == "isla apartada del centro") {
            EXPECT_EQ(marca, (std::array<std::int32_t, 2>{500, 500})) << "a mark already in the gap stays";
        }
    }
}

TEST(clSpfCalculo, TramoEnTresAnillosEsUnExceso) {
    // Three owned rings over arc 1 (a state no network gives, set by hand):
    // one kind-6 defect per entry but the table's last, the counters behind.
    VistaSpf s;
    // A normal calculation first, so every table exists before it is overwritten.
    ASSERT_TRUE(Calcula(s, {{Cuadrado(0, 0, 10), Cuadrado(20, 0, 10)}, {{5, 5}, {25, 5}}}));
    // Rings as {count, first entry}: ring 1 holds arcs 1 and 2, ring 2 holds arc 1 reversed, ring
    // 3 holds arc 1 again.
    s.NPoligonosTramos = 3;
    s.PoligonosTramos.assign(8, {});
    s.PoligonosTramos[1] = {2, 0};
    s.PoligonosTramos[2] = {1, 2};
    s.PoligonosTramos[3] = {1, 3};
    s.NTramosDePoligonos = 4;
    s.TramosDePoligonos = {1, 2, -1, 1, 0, 0, 0, 0};
    s.Centroides[0].PrimerPunto = 3;
    s.Centroides[0].Estado = 3;
    // Row 3 is a copy of row 2 so that the third ring has a full centroid row; all three rows are
    // set to labelled and bound to rings 1..3.
    s.Centroides[3] = s.Centroides[2];
    for (std::int32_t i = 1; i <= 3; ++i) {
        s.Centroides[i].Estado = 2;
        s.Centroides[i].PoligonoTramos = i;
    }
    const std::int32_t antes = s.NumErrores();
    // Preset entries show which slots CalcularLinderos writes and which it leaves.
    s.Errores[antes + 1] = {0, 7, 8};
    s.Errores[antes + 2] = {0, 9, 10};
    s.CalcularLinderos();
    const std::int32_t n = s.NumErrores();
    ASSERT_EQ(n, antes + 2);
    EXPECT_EQ(s.Errores[n].Tipo, 6);
    EXPECT_EQ((std::array{s.Errores[n + 1].X, s.Errores[n + 1].Y}), (std::array{7, 8}));
    EXPECT_EQ((std::array<int, 3>{s.Errores[n + 2].Tipo, s.Errores[n + 2].X, s.Errores[n + 2].Y}),
              (std::array<int, 3>{2, 9, 10}));
    // Lists follow the rings: row 1 has two entries (arc 1 and arc 2).
    EXPECT_EQ(s.Centroides[1].NumLinderos, 2);
    EXPECT_EQ(s.Linderos[s.Centroides[1].PrimerLindero], 3);
    EXPECT_EQ(s.Linderos[s.Centroides[3].PrimerLindero], 2);
}

// The three paths: no centroids, no lines, and only lines that are discarded (a single point, and
// two equal points).
TEST(clSpfCalculo, FallosDelCalculo) {
    struct Caso {
        const char* Nombre;
        Nivel N;
        std::string Linea;
    };
    for (const auto& c : std::vector<Caso>{
             {"sin centroides", {{Cuadrado(0, 0, 10)}, {}},
              "Error ISP-12: No se pueden asignar centroides (AsignarSPFs)"},
             {"sin tramos", {{}, {{1, 1}}}, "Error ISP-1: No hay tramos (CalcularSPF)"},
             {"tramos descartados", {{{{1, 1}}, {{2, 2}, {2, 2}}}, {{1, 1}}},
              "Error ISP-13: No hay tramos válidos (CalcularSPF)"}}) {
        SCOPED_TRACE(c.Nombre);
        VistaSpf s;
        OyenteGrabado o;
        std::ostringstream informe;
        EXPECT_FALSE(Calcula(s, c.N, &informe, &o));
        EXPECT_EQ(o.Mensajes.back(), c.Linea);
        // The message also reaches the report, ended by CRLF, and the report has no duration line.
        EXPECT_NE(informe.str().find(c.Linea + "\r\n"), std::string::npos);
        EXPECT_EQ(informe.str().find("Duración"), std::string::npos);
        // The failing run leaves the tables at their small size.
        EXPECT_LE(s.Centroides.size(), 5u);
        EXPECT_LE(s.Tramos.size(), 5u);
    }
}

// Regional formats of Spain: "." groups thousands, "," is the decimal point.
class SistemaEspana : public SistemaPrueba {
public:
    // Splits the base text at '.', groups the integer digits by three from the right and joins
    // with ','. "2100.00" gives "2.100,00". The sign is taken off first so that "-123" does not
    // become "-.123".
    std::string NumeroRegional(double v, int decimales) const override {
        std::string t = Sistema::NumeroRegional(v, decimales);
        std::string entero = t.substr(0, t.find('.')), resto = t.substr(t.find('.') + 1);
        std::string signo;
        if (!entero.empty() && entero[0] == '-') {
            signo = "-";
            entero.erase(0, 1);
        }
        for (int i = int(entero.size()) - 3; i > 0; i -= 3) entero.insert(std::size_t(i), ".");
        return signo + entero + "," + resto;
    }
    // Spanish percentages put a space before "%".
    std::string PorcentajeRegional(double f) const override { return NumeroRegional(f * 100, 2) + " %"; }
};

// A clock that moves 1.5 s at each reading.
class SistemaReloj : public SistemaPrueba {
public:
    // Each reading returns the current time and then advances it, so a start and an end reading
    // are 1.5 s apart.
    double HoraDelDia() const override {
        const double h = hora;
        hora += 1.5;
        return h;
    }
    // Mutable because HoraDelDia is const.
    mutable double hora = 100;
};

// Installs the given system, runs one level and puts the earlier system back before returning. The
// level holds the two squares, a centroid outside everything at (1500, 1500), a loose line with
// two free ends, and a 1 x 1 square without a centroid inside the first square.
std::string Informe(Sistema& sis) {
    Sistema* anterior = &sistema();
    InstalaSistema(&sis);
    VistaSpf s;
    std::ostringstream informe;
    OyenteGrabado o;
    Nivel n{SieteLados(), {{5, 5}, {15, 5}, {1500, 1500}}};
    n.Lineas.push_back({{2000, 2000}, {2100, 2000}});
    n.Lineas.push_back(Cuadrado(2, 2, 1));
    Calcula(s, n, &informe, &o);
    InstalaSistema(anterior);
    return informe.str();
}

TEST(clSpfCalculo, InformeDelNivel) {
    // Nine arcs are the seven sides, the loose line and the small square. The 21 points are the
    // seven sides' 14, the loose line's 2 and the small square's 5.
    const std::string comun1 =
        " Número de centroides:  3\r\n"
        " Número de tramos:  9\r\n"
        " Número de puntos:  21\r\n";
    const std::string comun2 =
        " Centroides iniciales:  3\r\n"
        " Centroides calculados:  2\r\n"
        " Centroides con descuento:  1\r\n"
        " Polígonos sin etiqueta:  1\r\n"
        "\r\n";
    const std::string cuentas =
        " N. de extremos:  2\r\n"
        " N. de tramos no usados:  1\r\n"
        " N. de estrangulaciones:  0\r\n"
        " N. de tramos repetidos:  0\r\n"
        " N. de pseudonodos:  4\r\n"
        "\r\n";
    {
        SistemaReloj c;
        // 66.67% is 2 of 3 centroids calculated; 199 m2 is 100 + 100 less the 1 m2 square. A
        // duration of 1.5 s is 0.025 min, printed as 0.02.
        EXPECT_EQ(Informe(c), comun1 +
                                  " XMin:  0.00\r\n XMax:  2100.00\r\n YMin:  0.00\r\n YMax:  2000.00\r\n\r\n" +
                                  comun2 + " Porcentaje de cálculo:  66.67%\r\n"
                                           " Superficie total calculada:  199.00 mt2\r\n\r\n" +
                                  cuentas +
                                  "\r\n Extremos:  2\r\n\r\n"
                                  " x  X =   2000.00\r\n     Y = 2000.00\r\n"
                                  " x  X =   2100.00\r\n     Y = 2000.00\r\n"
                                  "\r\n Tramos no usados:  1\r\n\r\n"
                                  " n  X =   2000.00\r\n     Y = 2000.00\r\n"
                                  "\r\n Centroides no calculados:  1\r\n\r\n"
                                  " c  X =   1500.00\r\n     Y = 1500.00\r\n"
                                  "\r\n Polígonos sin etiqueta:  1\r\n\r\n"
                                  " p  X =   2.50\r\n     Y = 2.50\r\n"
                                  "\r\n"
                                  "Duración: 1.5 sgs. (0.02 mns).\r\n");
    }
    {
        SistemaEspana e;
        e.hora = 100;
        const std::string t = Informe(e);
        EXPECT_NE(t.find(" XMax:  2.100,00\r\n"), std::string::npos) << t;
        EXPECT_NE(t.find(" Porcentaje de cálculo:  66,67 %\r\n"), std::string::npos) << t;
        EXPECT_NE(t.find(" Superficie total calculada:  199,00 mt2\r\n"), std::string::npos) << t;
        EXPECT_NE(t.find(" c  X =   1.500,00\r\n     Y = 1.500,00\r\n"), std::string::npos) << t;
        // The clock did not move: the time of day instead of the duration.
        EXPECT_NE(t.find("\r\nFinal: 00:01:40\r\n"), std::string::npos) << t;
    }
}

}  // namespace
