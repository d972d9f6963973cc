// The rustic check and the disseminated and free-style check of the
// attribute report on lists built directly: every finding of the cases the
// checks are written for, compared as whole lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reports/InformeAtributos.h"
#include "tests/support/Pruebas.h"

namespace {

// Keeps the report text and ignores all bar calls.
struct SalidaMuda : SalidaInformeIA {
    std::string texto;
    void AgregaTexto(const std::string& t, bool) override { texto += t; }
    void AvanzaBarra(double, double, double) override {}
    void OcultaBarra() override {}
};

// The lists of one run, entries added as the loader adds them.
struct Rustica {
    SalidaMuda salida;
    InformeAtributosIA ia;
    double numero = 1;
    // Starts every list these checks fill or read, including LineasInforme, where the report
    // writes its lines. Lists not started here, such as Rotulos, stay empty.
    Rustica() {
        ia.FijaSalida(salida);
        ia.Centroides.Inicia();
        ia.PoligonosRus.Inicia();
        ia.ParcelasRus.Inicia();
        ia.SubparcelasRus.Inicia();
        ia.ParcelasDis.Inicia();
        ia.LineasInforme.Inicia();
    }
    // Each entry gets its own centroid record, numbered 2, 3, 4 in order of addition, so the
    // centroid list stays in ascending key order. The given coordinates are the ones the report
    // prints for that entry.
    double Centroide(double x = 0, double y = 0) {
        ia.Centroides.Amplia();
        RegCentroide& c = ia.Centroides.Nueva();
        c.NumRegistro = ++numero;
        c.X = x;
        c.Y = y;
        return numero;
    }
    // The defaults (sector A, EntMenor 0, ZonaCon 0) are the values that Cabecera's heading
    // expects.
    void Poligono(std::int16_t pol, double spf, std::string sector = "A", std::int16_t em = 0, std::int16_t zc = 0) {
        ia.PoligonosRus.Amplia();
        RegPoligonoRus& p = ia.PoligonosRus.Nueva();
        p.Poligono = pol;
        p.Superficie = spf;
        FijaTexto(p.Sector, sector);
        p.EntMenor = em;
        p.ZonaCon = zc;
        p.NumRegistro = Centroide();
    }
    void Parcela(std::int16_t pol, std::int32_t par, double spf) {
        ia.ParcelasRus.Amplia();
        RegParcelaRus& p = ia.ParcelasRus.Nueva();
        p.Poligono = pol;
        p.Parcela = par;
        p.Superficie = spf;
        FijaTexto(p.Sector, "A");
        p.NumRegistro = Centroide();
    }
    void Subparcela(std::int16_t pol, std::int32_t par, const std::string& codigo, double spf, int construccion = 0,
                    double x = 0, double y = 0) {
        ia.SubparcelasRus.Amplia();
        RegSubparcelaRus& s = ia.SubparcelasRus.Nueva();
        s.Poligono = pol;
        s.Parcela = par;
        // Codes as the loader keeps them: right-aligned in four characters.
        FijaTexto(s.CodigoRotulo, codigo.size() < 4 ? std::string(4 - codigo.size(), ' ') + codigo : codigo);
        s.Superficie = spf;
        // A nonzero Construccion marks a construction subparcel, which the lettering checks treat
        // apart.
        s.Construccion = static_cast<std::int16_t>(construccion);
        FijaTexto(s.Sector, "A");
        s.NumRegistro = Centroide(x, y);
    }
    // The section's lines between its heading and its closing line.
    std::vector<std::string> Informe() {
        ia.InformeRustica();
        std::vector<std::string> l;
        // Index 0 is the section heading and Ultimo is its closing line, so only the indices
        // between them are returned.
        for (std::int32_t i = 1; i < ia.LineasInforme.Ultimo(); ++i) l.push_back(ia.LineasInforme[i]);
        return l;
    }
};

const std::string CRLF = "\r\n";
// The 97-dot line that closes each polygon's block of findings.
const std::string Puntos = std::string(97, '.') + CRLF;
std::string Cabecera(int pol) {
    // The heading of a polygon block for the EntMenor and ZonaCon defaults of Poligono.
    return "... Entidad Menor: 0 Zona Concentrada: 0 Polígono: " + std::to_string(pol) + CRLF;
}
std::string L(const std::string& t) { return t + CRLF; }

TEST(InformeRustica, CasosDeParcelasYSubparcelas) {
    struct Caso {
        const char* nombre;
        std::function<void(Rustica&)> carga;
        std::vector<std::string> lineas;  // the findings of polygon 1
    };
    // A parcel with its one unlettered subparcel of the same surface.
    auto completa = [](Rustica& r, std::int32_t par) {
        r.Parcela(1, par, 10);
        r.Subparcela(1, par, "   0", 10);
    };
    const std::vector<Caso> casos = {
        {"1 2 4", [&](Rustica& r) { for (int p : {1, 2, 4}) completa(r, p); },
         {L(" AVISO: Salto de orden en Parcela. Parcela:     4")}},
        {"2 3", [&](Rustica& r) { for (int p : {2, 3}) completa(r, p); },
         {L(" AVISO: Salto de orden en Parcela. Parcela:     2")}},
        {"7 dos veces",
         [&](Rustica& r) {
             // Parcel 7 appears twice, the first time without subparcels. The expected findings
             // are one repeat error and an order warning for each copy.
             completa(r, 1);
             r.Parcela(1, 7, 10);
             completa(r, 7);
         },
         {L(" ERROR: Parcela repetida. Parcela:     7"), L(" AVISO: Salto de orden en Parcela. Parcela:     7"),
          L(" AVISO: Salto de orden en Parcela. Parcela:     7")}},
        {"solo a",
         [](Rustica& r) {
             // A parcel whose only subparcel is lettered a is an error. Only the unlettered 0 may
             // stand alone, as "solo 0" shows with no findings.
             r.Parcela(1, 1, 10);
             r.Subparcela(1, 1, "a", 10);
         },
         {L(" ERROR: Subparcela debe ser única. Parcela:     1 Subparcela:    a")}},
        {"solo 0", [&](Rustica& r) { completa(r, 1); }, {}},
        {"b c",
         [](Rustica& r) {
             // Lettering must start at a, so b is flagged as a jump.
             r.Parcela(1, 1, 10);
             r.Subparcela(1, 1, "b", 5);
             r.Subparcela(1, 1, "c", 5);
         },
         {L(" ERROR: Salto de orden en Subparcela. Parcela:     1 Subparcela:    b")}},
        {"a c",
         [](Rustica& r) {
             r.Parcela(1, 1, 10);
             r.Subparcela(1, 1, "a", 5);
             r.Subparcela(1, 1, "c", 5);
         },
         {L(" ERROR: Salto de orden en Subparcela. Parcela:     1 Subparcela:    c")}},
        {"a a",
         [](Rustica& r) {
             // A duplicated letter draws both a repeat error and an order error.
             r.Parcela(1, 1, 10);
             r.Subparcela(1, 1, "a", 5);
             r.Subparcela(1, 1, "a", 5);
         },
         {L(" ERROR: Subparcela repetida. Parcela:     1 Subparcela:    a"),
          L(" ERROR: Salto de orden en Subparcela. Parcela:     1 Subparcela:    a")}},
        {"o xa ax",
         [](Rustica& r) {
             // Right-aligned, "   o" sorts before "  ax" and "  xa", so each draws an order error
             // and a wrong-code error in that order.
             r.Parcela(1, 1, 30);
             r.Subparcela(1, 1, "   o", 10);
             r.Subparcela(1, 1, "  xa", 10);
             r.Subparcela(1, 1, "  ax", 10);
         },
         {L(" ERROR: Salto de orden en Subparcela. Parcela:     1 Subparcela:    o"),
          L(" ERROR: Código Subparcela erroneo. Parcela:     1 Subparcela:    o"),
          L(" ERROR: Salto de orden en Subparcela. Parcela:     1 Subparcela:   ax"),
          L(" ERROR: Código Subparcela erroneo. Parcela:     1 Subparcela:   ax"),
          L(" ERROR: Salto de orden en Subparcela. Parcela:     1 Subparcela:   xa"),
          L(" ERROR: Código Subparcela erroneo. Parcela:     1 Subparcela:   xa")}},
        {"100 contra 60 + 39.91",
         [](Rustica& r) {
             // 100 against 99.91 differs by 0.09 and is reported. In the next case, 99.92 differs
             // by 0.08 and is not, so the allowed gap lies between the two.
             r.Parcela(1, 1, 100);
             r.Subparcela(1, 1, "a", 60);
             r.Subparcela(1, 1, "b", 39.91);
         },
         {L(" ERROR: Spf. de la Parcela:     1 (100) distinta de Spfs. Subparcelas (99.91)")}},
        {"100 contra 60 + 39.92",
         [](Rustica& r) {
             r.Parcela(1, 1, 100);
             r.Subparcela(1, 1, "a", 60);
             r.Subparcela(1, 1, "b", 39.92);
         },
         {}},
        {"subparcelas sin parcela",
         [](Rustica& r) {
             // These subparcels have no parcel centroid. Parcel 3's surface reads 0 against 10,
             // and parcel 4's lone a also draws the uniqueness error.
             r.Subparcela(1, 3, "a", 5);
             r.Subparcela(1, 3, "b", 5);
             r.Subparcela(1, 4, "a", 5);
         },
         {L(" ERROR: No existe centroide de Parcela. Parcela:     3"),
          L(" ERROR: Spf. de la Parcela:     3 (0) distinta de Spfs. Subparcelas (10)"),
          L(" ERROR: No existe centroide de Parcela. Parcela:     4"),
          L(" ERROR: Subparcela debe ser única. Parcela:     4 Subparcela:    a")}},
        {"rótulos en blanco",
         [](Rustica& r) {
             r.Parcela(1, 1, 10);
             // Coordinates 12345, 678 are printed as 123.45 and 6.78, one hundredth of the stored
             // values.
             r.Subparcela(1, 1, "    ", 10, 0, 12345, 678);
         },
         {L(" ERROR: Subparcela sin atributo.  Coor.X:123.45 Coor.Y:6.78")}},
        {"construcción",
         [](Rustica& r) {
             r.Parcela(1, 1, 15);
             // The construction subparcel is left out of the lettering check, so a stands alone
             // and is flagged. Its surface still counts: 5 + 10 matches the parcel's 15, and no
             // surface error appears.
             r.Subparcela(1, 1, "1", 5, 1);  // a construction code that is no letter
             r.Subparcela(1, 1, "a", 10);
         },
         {L(" ERROR: Subparcela debe ser única. Parcela:     1 Subparcela:    a")}},
    };
    for (const Caso& c : casos) {
        Rustica r;
        double total = 0;
        c.carga(r);
        // The polygon is added after the case's entries, so its centroid record is numbered last.
        for (std::int32_t i = 0; i <= r.ia.ParcelasRus.Ultimo(); ++i) total += r.ia.ParcelasRus[i].Superficie;
        r.Poligono(1, total);
        std::vector<std::string> esperado;
        // A case with no findings expects no lines at all, not even the heading.
        if (!c.lineas.empty()) {
            esperado = {Cabecera(1)};
            esperado.insert(esperado.end(), c.lineas.begin(), c.lineas.end());
            esperado.push_back(Puntos);
        }
        const std::vector<std::string> hecho = r.Informe();
        // Polygon surface lines aside: each case sets the parcels' sum.
        std::vector<std::string> sinPoligono;
        for (const std::string& l : hecho)
            if (l.find("Spf. del Polígono") == std::string::npos) sinPoligono.push_back(l);
        if (sinPoligono.size() == 2) sinPoligono.clear();  // heading and dots alone
        EXPECT_EQ(sinPoligono, esperado) << c.nombre;
    }
}

TEST(InformeRustica, PoligonosSinCentroideYRepetidos) {
    // Two centroids of polygon 2 in two sectors: one block, the second's surface.
    Rustica r;
    // The second centroid's surface of 10 equals the parcel's, and no surface line appears. The
    // second polygon entry's surface is therefore the one compared.
    r.Poligono(2, 99, "A");
    r.Poligono(2, 10, "B");
    r.Parcela(2, 1, 10);
    r.Subparcela(2, 1, "0", 10);
    EXPECT_EQ(r.Informe(), (std::vector<std::string>{Cabecera(2), L(" ERROR: Polígono repetido. "), Puntos}));
    // A subparcel of polygon 5, which has no centroid: no polygon surface lines.
    Rustica n;
    n.Poligono(1, 10);
    n.Parcela(1, 1, 10);
    n.Subparcela(1, 1, "0", 10);
    // Polygon 5 has neither a polygon nor a parcel centroid. Polygon 1 is complete and gets no
    // block.
    n.Subparcela(5, 1, "0", 7);
    EXPECT_EQ(n.Informe(), (std::vector<std::string>{Cabecera(5), L(" ERROR: No existe centroide de Polígono. "),
                                                     L(" ERROR: No existe centroide de Parcela. Parcela:     1"),
                                                     Puntos}));
    // The polygon surface lines, only for a polygon with a centroid.
    Rustica s;
    // Parcel 10 against subparcel 12 draws the parcel error. Polygon 50 against parcels 10 is an
    // ERROR, but against subparcels 12 only an AVISO.
    s.Poligono(1, 50);
    s.Parcela(1, 1, 10);
    s.Subparcela(1, 1, "0", 12);
    EXPECT_EQ(s.Informe(), (std::vector<std::string>{
                               Cabecera(1), L(" ERROR: Spf. de la Parcela:     1 (10) distinta de Spfs. Subparcelas (12)"),
                               L(" ERROR: Spf. del Polígono (50) distinta de spfs. de Parcelas (10)"),
                               L(" AVISO: Spf. del Polígono (50) distinta de spfs. de Subparcelas (12)"), Puntos}));
    Rustica solo;
    // A polygon centroid with no parcels or subparcels at all.
    solo.Poligono(3, 1);
    EXPECT_EQ(solo.Informe(), (std::vector<std::string>{
                                  Cabecera(3),
                                  L(" ERROR: No existe centroides de Parcela y/o Subparcela en Polígono. "), Puntos}));
}

TEST(InformeRustica, PoligonoMUCNombradoPorSusParcelas) {
    Rustica r;
    r.ia.ParcelasRus.Amplia();
    // The parcel entry is added directly, with no polygon centroid. EntMenor -999 and ZonaCon -99
    // give the heading its Delegación, Municipio and Sector form.
    RegParcelaRus& p = r.ia.ParcelasRus.Nueva();
    p.Poligono = 12;
    p.Parcela = 1;
    p.EntMenor = -999;
    p.ZonaCon = -99;
    p.Delegacion = 28;
    p.Municipio = 79;
    FijaTexto(p.Sector, "B");
    p.NumRegistro = r.Centroide();
    const std::vector<std::string> l = r.Informe();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "... Delegación: 0 Municipio: 0 Sector: B Polígono: 12" + CRLF);
    EXPECT_EQ(l[1], " ERROR: No existe centroide de Polígono. " + CRLF);
    // No polygon entry was added here, so the report itself created PoligonosRus[0] for the
    // parcel's polygon and set its Marca to 1.
    EXPECT_EQ(r.ia.PoligonosRus[0].Marca, 1);
}

TEST(InformeDiseminado, Casos) {
    // Parcels use Clase 0. Via defaults to 5, and a via of 0 draws the road-code finding.
    auto parcela = [](Rustica& r, const std::string& ref, double spf, std::int32_t via = 5) {
        r.ia.ParcelasDis.Amplia();
        RegParcelaDis& e = r.ia.ParcelasDis.Nueva();
        e.Clase = 0;
        FijaTexto(e.Referencia, ref);
        e.Superficie = spf;
        e.Via = via;
        e.NumRegistro = r.Centroide();
    };
    // Subparcels use Clase 1 and sit at 100, 200, which is printed as Coor.X:1 Coor.Y:2.
    auto subparcela = [](Rustica& r, const std::string& ref, double spf, const std::string& rotulo = "x") {
        r.ia.ParcelasDis.Amplia();
        RegParcelaDis& e = r.ia.ParcelasDis.Nueva();
        e.Clase = 1;
        FijaTexto(e.Referencia, ref);
        FijaTexto(e.Rotulo, rotulo);
        e.Superficie = spf;
        e.NumRegistro = r.Centroide(100, 200);
    };
    // C has blanks where A and B carry figures, so it sorts first.
    const std::string A = "01A00100100001", B = "01A00100100002", C = "01A0010       ";
    for (const bool clasica : {true, false}) {
        Rustica r;
        // Entries go in unsorted, with a B subparcel ahead of any parcel, yet the findings come
        // out grouped by reference.
        subparcela(r, B, 60);
        parcela(r, A, 100);
        subparcela(r, A, 60);
        subparcela(r, A, 39.91);
        // For B, 99.9 equals 60 + 39.9, so B draws no surface finding, only the road code and the
        // blank-label findings.
        parcela(r, B, 99.9, 0);
        subparcela(r, B, 39.9, "   ");
        // C twice with no subparcels draws a repeat, a wrong second reference for each copy, and a
        // missing-subparcels error.
        parcela(r, C, 10);
        parcela(r, C, 10);
        // Both modes get the same lists. With the rustic lists empty, classic mode adds three "No
        // existen" errors and lowers the road finding from ERROR to AVISO.
        r.ia.InformeDiseminado(clasica);
        std::vector<std::string> l;
        // This reads the whole list, heading and closing line included.
        for (std::int32_t i = 0; i <= r.ia.LineasInforme.Ultimo(); ++i) l.push_back(r.ia.LineasInforme[i]);
        std::vector<std::string> esperado = {
            CRLF + (clasica ? ">>> INFORME DE PARCELAS Y SUBPARCELAS EN DISEMINADO <<<"
                            : ">>> INFORME DE PARCELAS Y SUBPARCELAS DE ESTILO LIBRE <<<") + CRLF};
        if (clasica) {
            esperado.push_back(L(" ERROR: No existen centroides de Polígonos."));
            esperado.push_back(L(" ERROR: No existen centroides de Parcelas."));
            esperado.push_back(L(" ERROR: No existen centroides de Subparcelas."));
        }
        const std::string via = clasica ? " AVISO: Código Vía erroneo." : " ERROR: Código Vía erroneo.";
        // C sorts first (blanks before figures), then A and B.
        for (const std::string& t :
             {L(" ERROR: Parcela Repetida. Referencia: " + C), L(" ERROR: 2ª Referencia erronea. Referencia: " + C),
              L(" ERROR: No existen cnt. de Subparcelas para la Parcela. Referencia: " + C),
              L(" ERROR: 2ª Referencia erronea. Referencia: " + C),
              L(" ERROR: Spf. de la Parcela. Referencia: " + A + " (100) distinta de Spfs. Subparcelas (99.91)"),
              L(via + " Referencia: " + B), L(" ERROR: Subparcela sin Atributo.  Coor.X:1 Coor.Y:2"),
              std::string(51, '>') + CRLF + CRLF})
            esperado.push_back(t);
        EXPECT_EQ(l, esperado) << clasica;
        // The progress text names the mode that ran.
        EXPECT_NE(r.salida.texto.find(clasica ? "de Diseminado..." : "de estilo libre..."), std::string::npos);
    }
}

}  // namespace
