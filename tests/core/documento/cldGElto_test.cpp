/*
 * Exercises cldGElto through its setters, getters, point, match and boundary lists and CopiaDesde,
 * checking both the values read back and the numbered errors raised. Code, type and centroid kind
 * are written once per element, and Borra lifts that lock. Cadastral attributes are accepted only
 * on certain kinds and are clamped, padded or trimmed when stored. Points, matches and boundaries
 * are read through cursors started by PrimerPunto, PrimeraCoincidencia and PrimerLindero. Errors
 * are captured by ErrorDe, which reports whether one was thrown, its number and its text.
 */
#include "core/documento/cldGElto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/base/ErrorSistema.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

void EsperaError(const std::function<void()>& f, std::int32_t numero, const std::string& texto) {
    // The error must be thrown with exactly this number and text. The text also labels the failure
    // so the failing case can be found.
    const ErrorPrueba r = ErrorDe(f);
    ASSERT_TRUE(r.lanzado) << texto;
    EXPECT_EQ(r.numero, numero) << texto;
    EXPECT_EQ(r.texto, texto);
}

// A centroid of type 303 with the given kind.
void Centroide303(cldGElto& e, std::int16_t kind) {
    // The type goes first, because a kind on another type raises 51665.
    e.Tipo(303);
    e.Centroide(kind);
}

}  // namespace

TEST(cldGElto, CodigoTipoYCentroideSeEscribenUnaVez) {
    cldGElto e;
    // Reading an unset code is an error, not an empty string.
    EsperaError([&] { (void)e.Codigo(); }, 51653, "Código vacío (clDG)");
    // Blanks around the code are trimmed before it is stored.
    e.Codigo("  CASA  ");
    EXPECT_EQ(e.Codigo(), "CASA");
    // A second write fails with 51651 and the first value stays.
    EsperaError([&] { e.Codigo("OTRO"); }, 51651, "Reintento de escribir código (cldG)");
    EXPECT_EQ(e.Codigo(), "CASA");

    cldGElto largo;
    // Seventeen characters are over the limit, and the refused write leaves the code unset.
    EsperaError([&] { largo.Codigo("ABCDEFGHIJKLMNOPQ"); }, 51652, "Código no válido (clDG)");
    EsperaError([&] { (void)largo.Codigo(); }, 51653, "Código vacío (clDG)");
    // A code of blanks only is invalid rather than empty.
    EsperaError([&] { largo.Codigo("    "); }, 51652, "Código no válido (clDG)");
    largo.Codigo("ÁRBOL-Ñ-16-CARAC");  // 16 characters, more bytes
    EXPECT_EQ(largo.Codigo(), "ÁRBOL-Ñ-16-CARAC");

    cldGElto t;
    // Types outside the accepted set, including 999 and 0, fail with 51655.
    EsperaError([&] { t.Tipo(999); }, 51655, "Tipo no válido (clDG)");
    EsperaError([&] { t.Tipo(0); }, 51655, "Tipo no válido (clDG)");
    t.Tipo(101);
    EsperaError([&] { t.Tipo(101); }, 51654, "Reintento de escribir Tipo (cldG)");
    // A kind is refused on type 101.
    EsperaError([&] { t.Centroide(0); }, 51665, "Centroide acompaña a tipo no válido (cldG)");

    cldGElto c;
    // -1 marks a kind that was never written.
    EXPECT_EQ(c.Centroide(), -1);
    c.Tipo(303);
    // 1234 is not an accepted kind. The failed write does not lock the kind, so 0 can still be
    // written.
    EsperaError([&] { c.Centroide(1234); }, 51663, "Centroide no válido (clDG)");
    c.Centroide(0);
    EsperaError([&] { c.Centroide(1140); }, 51662, "Reintento de escribir centroide (cldG)");
    EXPECT_EQ(c.Centroide(), 0);
}

TEST(cldGElto, Estilo) {
    cldGElto muc;
    Centroide303(muc, 1540);
    // Kind 1540 takes a style, but reading it before any write raises 51669.
    EsperaError([&] { (void)muc.Estilo(); }, 51669, "Estilo vacío (cldG)");
    EsperaError([&] { muc.Estilo(11); }, 51668, "Estilo no válido (clDG)");
    muc.Estilo(22);
    // Unlike code and type, the style can be rewritten: 66 replaces 22.
    muc.Estilo(66);
    EXPECT_EQ(muc.Estilo(), 66);

    cldGElto clasico;
    Centroide303(clasico, 1140);
    // Kind 1140 has no style, so even a read fails with 51670.
    EsperaError([&] { (void)clasico.Estilo(); }, 51670, "Estilo acompaña a centroide no válido (cldG)");
    cldGElto simbolo;
    simbolo.Tipo(102);
    simbolo.Centroide(1540);
    // Kind 1540 is accepted on type 102, but the style is refused there, and the error names the
    // type.
    EsperaError([&] { simbolo.Estilo(22); }, 51670, "Estilo acompaña a tipo no válido (cldG)");
}

TEST(cldGElto, AtributosSimples) {
    cldGElto e;
    e.Tipo(201);
    // On a 2D line Elin is dropped without error and reads 0, while HayElin(true) raises 51667.
    e.Elin(5);
    EXPECT_EQ(e.Elin(), 0);
    EXPECT_FALSE(e.HayElin());
    EsperaError([&] { e.HayElin(true); }, 51667, "Entidad Lineal acompaña a tipo no válido (cldG)");
    // Negative entity and identifier values are refused.
    EsperaError([&] { e.Elin(-1); }, 51658, "Entidad Lineal no válida (clDG)");
    EsperaError([&] { e.Id(-1); }, 51661, "Identificador no válido (clDG)");
    EsperaError([&] { (void)e.Rotulo(); }, 51659, "Rótulo vacío (clDG)");
    // Blanks are trimmed only at the ends, so the inner one stays.
    e.Rotulo("  a b  ");
    EXPECT_EQ(e.Rotulo(), "a b");
    // Ancho and Alto are clamped into range: 0 becomes 1 and 20000 becomes 9999.
    e.Ancho(0);
    e.Alto(20000);
    EXPECT_EQ(e.Ancho(), 1);
    EXPECT_EQ(e.Alto(), 9999);

    cldGElto l3;
    l3.Tipo(203);
    // On type 203 Elin is stored even before HayElin is set.
    l3.Elin(5);
    l3.HayElin(true);
    EXPECT_EQ(l3.Elin(), 5);
    EXPECT_TRUE(l3.HayElin());
}

TEST(cldGElto, AtributosCatastralesPorClaseDeCentroide) {
    // attribute write, kind, value, stored value read back; 0 kind = refused
    struct Caso {
        std::int16_t kind;
        std::function<void(cldGElto&)> escribe;
        std::function<std::int64_t(const cldGElto&)> lee;
        std::int64_t esperado;
    };
    // Each row writes an out-of-range value and reads back what is stored. Negatives become 0, and
    // the upper bound depends on the attribute and kind, for example 99999 for a parcel on kind
    // 1340 but 999 on kind 1240.
    const Caso casos[] = {
        {1140, [](cldGElto& e) { e.Parcela(400); }, [](const cldGElto& e) { return e.Parcela(); }, 329},
        {1130, [](cldGElto& e) { e.Parcela(-5); }, [](const cldGElto& e) { return e.Parcela(); }, 0},
        {1240, [](cldGElto& e) { e.Parcela(5000); }, [](const cldGElto& e) { return e.Parcela(); }, 999},
        {1340, [](cldGElto& e) { e.Parcela(123456); }, [](const cldGElto& e) { return e.Parcela(); }, 99999},
        {1150, [](cldGElto& e) { e.Manzana(100000); }, [](const cldGElto& e) { return e.Manzana(); }, 99999},
        {1230, [](cldGElto& e) { e.Cuadricula(150); }, [](const cldGElto& e) { return e.Cuadricula(); }, 99},
        {1350, [](cldGElto& e) { e.Poligono(1000); }, [](const cldGElto& e) { return e.Poligono(); }, 999},
        {1330, [](cldGElto& e) { e.ZonaCon(-3); }, [](const cldGElto& e) { return e.ZonaCon(); }, 0},
        {1340, [](cldGElto& e) { e.EntMenor(5000); }, [](const cldGElto& e) { return e.EntMenor(); }, 999},
        {1540, [](cldGElto& e) { e.Policia(12000); }, [](const cldGElto& e) { return e.Policia(); }, 9999},
        {1240, [](cldGElto& e) { e.Via(200000); }, [](const cldGElto& e) { return e.Via(); }, 99999},
        {1540, [](cldGElto& e) { e.Paraje(-7); }, [](const cldGElto& e) { return e.Paraje(); }, 0},
    };
    // A fresh element per row is needed because the kind is write-once.
    for (const auto& c : casos) {
        cldGElto e;
        Centroide303(e, c.kind);
        c.escribe(e);
        EXPECT_EQ(c.lee(e), c.esperado) << "kind " << c.kind;
    }

    struct Rechazo {
        std::int16_t kind;
        std::function<void(cldGElto&)> escribe;
        const char* texto;
    };
    // Writing an attribute on a kind that does not carry it fails with 51663 and a tag naming the
    // attribute. RefCroquis fails even as a read.
    const Rechazo rechazos[] = {
        {1150, [](cldGElto& e) { e.Parcela(1); }, "Centroide no válido (Par)(clDG)"},
        {1350, [](cldGElto& e) { e.Parcela(1); }, "Centroide no válido (Par)(clDG)"},
        {1230, [](cldGElto& e) { e.Manzana(1); }, "Centroide no válido (Mzn)(clDG)"},
        {1130, [](cldGElto& e) { e.Cuadricula(1); }, "Centroide no válido (Cua)(clDG)"},
        {1330, [](cldGElto& e) { e.Plano("A"); }, "Centroide no válido (Pln)(clDG)"},
        {1130, [](cldGElto& e) { e.CaractIni("A"); }, "Centroide no válido (CrI)(clDG)"},
        {1140, [](cldGElto& e) { e.ZonaCon(1); }, "Centroide no válido (Pol)(clDG)"},
        {1130, [](cldGElto& e) { e.Duplicado("B"); }, "Centroide no válido (Dup)(clDG)"},
        {1150, [](cldGElto& e) { e.Policia(1); }, "Centroide no válido (Plc)(clDG)"},
        {1531, [](cldGElto& e) { e.Via(1); }, "Centroide no válido (Vía)(clDG)"},
        {1140, [](cldGElto& e) { e.Paraje(1); }, "Centroide no válido (Paraje)(clDG)"},
        {1140, [](cldGElto& e) { (void)e.RefCroquis(); }, "Centroide no válido (Croquis)(clDG)"},
        {1140, [](cldGElto& e) { e.RefCat("12345A12312345"); }, "Centroide no válido (RefCat)(clDG)"},
    };
    for (const auto& r : rechazos) {
        cldGElto e;
        Centroide303(e, r.kind);
        EsperaError([&] { r.escribe(e); }, 51663, r.texto);
    }
    // An element whose kind was never written carries no cadastral attribute.
    cldGElto sinClase;
    sinClase.Tipo(303);
    EsperaError([&] { sinClase.Manzana(1); }, 51663, "Centroide no válido (Mzn)(clDG)");
}

TEST(cldGElto, TextosCatastrales) {
    cldGElto e;
    Centroide303(e, 1240);
    // The plane is upper-cased and right-aligned in seven characters, so "ab" becomes five blanks
    // followed by AB.
    e.Plano("ab");
    EXPECT_EQ(e.Plano(), "     AB");
    // A plane longer than seven characters keeps its last seven: "123456789" becomes "3456789".
    e.Plano("123456789");
    EXPECT_EQ(e.Plano(), "3456789");
    // Initial characters default to "00". A shorter value is padded on the left with 0 to two
    // characters, and a longer one keeps its last two.
    EXPECT_EQ(e.CaractIni(), "00");
    e.CaractIni("A");
    EXPECT_EQ(e.CaractIni(), "0A");
    e.CaractIni("ABC");
    EXPECT_EQ(e.CaractIni(), "BC");
    // Duplicado defaults to one blank and stores only the first non-blank character.
    EXPECT_EQ(e.Duplicado(), " ");
    e.Duplicado("  bis ");
    EXPECT_EQ(e.Duplicado(), "b");

    cldGElto croquis;
    Centroide303(croquis, 1415);
    // On kind 1415 the reference comes from the label, so an unset label raises the label error
    // 51659.
    EsperaError([&] { (void)croquis.RefCroquis(); }, 51659, "Rótulo vacío (clDG)");
    // The reference is the label's part before its first dot. It is empty when the label starts
    // with a dot, and the whole label when there is no dot.
    const std::pair<const char*, const char*> rotulos[] = {{"12.3", "12"}, {".5", ""}, {"AB", "AB"}};
    for (const auto& [rotulo, ref] : rotulos) {
        croquis.Rotulo(rotulo);
        EXPECT_EQ(croquis.RefCroquis(), ref);
    }
}

TEST(cldGElto, SuperficiesDeCentroideYDeLinea) {
    cldGElto c;
    Centroide303(c, 0);
    c.Superficie(12.5);
    c.SpGeom(13);
    c.Perimetro(14);
    // States 0 and 1 hide the stored surface and perimeter, so both read 0.
    for (std::int16_t estado : {0, 1}) {
        c.SpEstado(estado);
        EXPECT_EQ(c.Superficie(), 0);
        EXPECT_EQ(c.Perimetro(), 0);
    }
    // State 3 is not kept and reads back as 0.
    c.SpEstado(3);
    EXPECT_EQ(c.SpEstado(), 0);
    // State 4 exposes the values written earlier.
    c.SpEstado(4);
    EXPECT_EQ(c.Superficie(), 12.5);
    EXPECT_EQ(c.SpGeom(), 13);
    EXPECT_EQ(c.Perimetro(), 14);

    cldGElto l;
    l.Tipo(201);
    l.SpEstado(2);  // ignored on a line
    EXPECT_EQ(l.SpEstado(), 0);
    l.AñadePunto(0, 0, 0);
    l.AñadePunto(10, 0, 0);
    l.AñadePunto(10, 10, 0);
    // A line derives these values from its points. The triangle (0,0), (10,0), (10,10) has area 50
    // by forced closure and open length 20, and SpGeom equals the area.
    EXPECT_EQ(l.Superficie(), 50);
    EXPECT_EQ(l.SpGeom(), 50);
    EXPECT_EQ(l.Perimetro(), 20);
}

TEST(cldGElto, SuperficieLongitud) {
    struct Caso {
        std::vector<std::pair<double, double>> puntos;
        double area, longitud;
        bool cerrada;
    };
    // A square without its closing point gives area 1, length 3 and not closed. With the closing
    // point it gives length 4 and closed. Two points enclose nothing, and one point or none gives
    // all zeros.
    const Caso casos[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 3, false},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 4, true},
        {{{0, 0}, {3, 4}}, 0, 5, false},
        {{{2, 2}}, 0, 0, false},
        {{}, 0, 0, false},
    };
    for (const auto& c : casos) {
        cldGElto e;
        e.Tipo(201);
        for (auto [x, y] : c.puntos) e.AñadePunto(x, y, 0);
        // The outputs start at -1 and true, so the test shows that the call overwrites each of
        // them, cerrada included.
        double area = -1, longitud = -1;
        bool cerrada = true;
        e.SuperficieLongitud(area, longitud, cerrada);
        EXPECT_DOUBLE_EQ(area, c.area);
        EXPECT_DOUBLE_EQ(longitud, c.longitud);
        EXPECT_EQ(cerrada, c.cerrada);
        EXPECT_EQ(e.NPuntos(), static_cast<std::int32_t>(c.puntos.size()));
    }
}

TEST(cldGElto, AcotacionColocaElRotulo) {
    // Builds a dimension from (x1,y1) to (x2,y2) with distance 10, height 20 and scale 1000.
    // AcotDesp then places the label.
    auto acotacion = [](double x1, double y1, double x2, double y2) {
        auto e = std::make_unique<cldGElto>();
        e->Tipo(311);
        e->AcotX1 = x1;
        e->AcotY1 = y1;
        e->AcotX2 = x2;
        e->AcotY2 = y2;
        e->AcotDist = 10;
        e->Alto(20);
        e->Escala = 1000;
        return e;
    };
    auto e = acotacion(0, 0, 10, 0);
    // Offset 0 puts the label at the middle of the segment, x 5, with Y0 0.5 and angle 0.
    e->AcotDesp(0);
    EXPECT_DOUBLE_EQ(e->X0, 5);
    EXPECT_DOUBLE_EQ(e->Y0, 0.5);
    EXPECT_EQ(e->Angulo, 0);
    // Offsets are capped at 100, and 100 puts the label at the second end, x 10.
    e->AcotDesp(150);
    EXPECT_EQ(e->AcotDesp(), 100);
    EXPECT_DOUBLE_EQ(e->X0, 10);

    auto izq = acotacion(10, 0, 0, 0);
    // A segment drawn right to left has its ends swapped so that X1 < X2, and its distance
    // negated. Offset -100 then puts the label at the first end, x 0, with angle 0.
    izq->AcotDesp(-100);
    EXPECT_EQ(izq->AcotX1, 0);
    EXPECT_EQ(izq->AcotX2, 10);
    EXPECT_EQ(izq->AcotDist, -10);
    EXPECT_EQ(izq->Angulo, 0);
    EXPECT_DOUBLE_EQ(izq->X0, 0);

    auto vertical = acotacion(0, 0, 0, 10);
    vertical->Z0 = 7;
    // A vertical segment turns the label to π/2, moves it to x -0.5 beside the middle at y 5, and
    // resets Z0 to 0.
    vertical->AcotDesp(0);
    EXPECT_NEAR(vertical->Angulo, M_PI / 2, 1e-6);
    EXPECT_NEAR(vertical->X0, -0.5, 1e-12);
    EXPECT_NEAR(vertical->Y0, 5, 1e-12);
    EXPECT_EQ(vertical->Z0, 0);

    auto punto = acotacion(3, 4, 3, 4);
    punto->Angulo = 1;
    // With both ends equal there is no direction, so the label sits on the point and the angle
    // returns to 0 whatever it was.
    punto->AcotDesp(50);
    EXPECT_EQ(punto->X0, 3);
    EXPECT_EQ(punto->Y0, 4);
    EXPECT_EQ(punto->Angulo, 0);

    cldGElto rotulo;
    rotulo.Tipo(301);
    // Placement applies only to type 311, so a label type raises 51655.
    EsperaError([&] { rotulo.AcotDesp(0); }, 51655, "Tipo no válido (Acot) (cldG)");
}

TEST(cldGElto, RefCatEscritura) {
    auto muc = [](std::int16_t estilo) {
        auto e = std::make_unique<cldGElto>();
        Centroide303(*e, 1540);
        e->Estilo(estilo);
        return e;
    };
    // Rural-shaped reference on an urban centroid: split as rural, style 33.
    auto e = muc(22);
    // Blanks are trimmed and letters upper-cased. The rural split gives delegation 12 from
    // characters 1–2, municipality 345 from 3–5, sector A from 6, polygon 123 from 7–9 and parcel
    // 12345 from 10–14.
    e->RefCat(" 12345a12312345 ");
    EXPECT_EQ(e->RefCat(), "12345A12312345");
    EXPECT_EQ(e->Estilo(), 33);
    EXPECT_EQ(e->Delegacion(), 12);
    EXPECT_EQ(e->Municipio(), 345);
    EXPECT_EQ(e->Sector(), "A");
    EXPECT_EQ(e->Poligono(), 123);
    EXPECT_EQ(e->Parcela(), 12345);
    EXPECT_EQ(e->Manzana(), 0);

    // Urban-shaped on a rural centroid: urban split, style 22, rural parts clear.
    e = muc(33);
    // The urban split takes the block from the first five characters, the parcel from the next two
    // and the plane from the last seven.
    e->RefCat("1234567AB1234C");
    EXPECT_EQ(e->Estilo(), 22);
    EXPECT_EQ(e->Manzana(), 12345);
    EXPECT_EQ(e->Parcela(), 67);
    EXPECT_EQ(e->Plano(), "AB1234C");
    EXPECT_EQ(e->Delegacion(), 0);
    EXPECT_EQ(e->Sector(), "");

    // Neither shape: free style with every part clear.
    e = muc(22);
    e->RefCat("ABCDEFGHIJKLMN");
    EXPECT_EQ(e->Estilo(), 44);
    EXPECT_EQ(e->Manzana(), 0);
    EXPECT_EQ(e->Plano(), "");

    // A free centroid keeps its style and no part is filled.
    e = muc(55);
    e->RefCat("12345A12312345");
    EXPECT_EQ(e->Estilo(), 55);
    EXPECT_EQ(e->Poligono(), 0);

    // 13 characters: refused, previous reference kept.
    e = muc(33);
    e->RefCat("12345A12312345");
    // A length other than 14 fails with the "<>14" text.
    EsperaError([&] { e->RefCat("12345A1231234"); }, 51671, "Referencia catastral no válida: <>14 (clDG)");
    EXPECT_EQ(e->RefCat(), "12345A12312345");
    // A hyphen: refused and the stored reference becomes empty.
    EsperaError([&] { e->RefCat("12345-12312345"); }, 51671,
                 "Referencia catastral no válida: 12345-12312345 Error (clDG)");
    // A wrong character clears the stored reference, unlike the wrong length above.
    EXPECT_EQ(e->RefCat(), "");

    // A MUC centroid whose style set was never written refuses any reference.
    cldGElto sinEstilo;
    Centroide303(sinEstilo, 1531);
    // With no style, even a well-formed reference fails with the generic "Error" text.
    EsperaError([&] { sinEstilo.RefCat("12345A12312345"); }, 51671,
                 "Referencia catastral no válida: 12345A12312345 Error (clDG)");
}

TEST(cldGElto, RefCatLecturaClasica) {
    cldGElto rustica;
    Centroide303(rustica, 1340);
    rustica.EntMenor(1);
    rustica.ZonaCon(2);
    rustica.Poligono(3);
    rustica.Parcela(45);
    // The classic rural reference has 13 characters: entity in 3 digits, zone in 2, polygon in 3
    // and parcel in 5, giving 001 02 003 00045.
    EXPECT_EQ(rustica.RefCat(), "0010200300045");

    cldGElto urbana;
    Centroide303(urbana, 1140);
    urbana.Manzana(123);
    urbana.Parcela(105);
    urbana.Plano("ab12");
    // The classic urban reference is block 00123, parcel 105 written in two characters as "A5",
    // and the plane right-aligned in seven.
    EXPECT_EQ(urbana.RefCat(), "00123A5   AB12");

    cldGElto diseminada;
    Centroide303(diseminada, 1230);
    diseminada.CaractIni("XY");
    diseminada.Cuadricula(7);
    diseminada.Parcela(42);
    diseminada.Plano("1234567");
    // The scattered reference is initial characters XY, grid 07, parcel 042 and plane 1234567.
    EXPECT_EQ(diseminada.RefCat(), "XY070421234567");

    cldGElto simbolo;
    simbolo.Tipo(102);
    simbolo.Centroide(1340);
    // A symbol centroid and a general-kind centroid both read an empty reference.
    EXPECT_EQ(simbolo.RefCat(), "");
    cldGElto general;
    Centroide303(general, 0);
    EXPECT_EQ(general.RefCat(), "");
}

TEST(cldGElto, PuntosYCaja) {
    cldGElto e;
    e.Tipo(203);
    // Adds 130 points, with z cycling from 0 to 6.
    for (int i = 0; i < 130; ++i) e.AñadePunto(i, -i, i % 7);
    EXPECT_EQ(e.NPuntos(), 130);
    EXPECT_EQ(e.X0, 0);
    EXPECT_EQ(e.Y0, 0);
    // X0 and Y0 follow the first point. Z0 is the highest z, 6, not the last one, since 129 % 7 =
    // 3.
    EXPECT_EQ(e.Z0, 6);
    EXPECT_EQ(e.XMax(), 129);
    EXPECT_EQ(e.YMin(), -129);
    EXPECT_EQ(e.ZMin(), 0);
    ASSERT_TRUE(e.PrimerPunto());
    double x, y, z;
    for (int i = 0; i < 130; ++i) {
        ASSERT_TRUE(e.LeePunto(x, y, z));
        EXPECT_EQ(x, i);
        EXPECT_EQ(z, i % 7);
    }
    x = 99;
    // Past the end, LeePunto returns false and leaves its outputs untouched.
    EXPECT_FALSE(e.LeePunto(x, y, z));
    EXPECT_EQ(x, 99);
    // Points appended after the cursor reached the end are read in turn.
    e.AñadePunto(500, 1, 2);
    ASSERT_TRUE(e.LeePunto(x, y, z));
    EXPECT_EQ(x, 500);

    // BorraPuntos empties the list, resets the box and X0, and leaves no first point to start
    // from.
    e.BorraPuntos();
    EXPECT_EQ(e.NPuntos(), 0);
    EXPECT_FALSE(e.PrimerPunto());
    EXPECT_EQ(e.XMax(), 0);
    EXPECT_EQ(e.X0, 0);

    // A contour line reads every point at its own height.
    cldGElto curva;
    curva.Tipo(202);
    curva.AñadePunto(0, 0, 3);
    curva.AñadePunto(1, 1, 8);
    curva.Z0 = 250;
    curva.PrimerPunto();
    curva.LeePunto(x, y, z);
    // On a contour line the z read back is Z0, 250, not the stored 3.
    EXPECT_EQ(z, 250);

    // The points of a centroid do not move its insertion point.
    cldGElto centroide;
    Centroide303(centroide, 0);
    centroide.X0 = 7;
    centroide.AñadePunto(1, 2, 3);
    EXPECT_EQ(centroide.X0, 7);
    EXPECT_EQ(centroide.Z0, 0);

    // A height beyond single precision is an overflow after the point counted.
    cldGElto alto;
    alto.Tipo(203);
    // ErrorDe's number plus BaseError gives the overflow number. The point is counted before the
    // error is raised.
    EXPECT_EQ(ErrorDe([&] { alto.AñadePunto(0, 0, 1e300); }).numero + BaseError, NumeroDesbordamiento);
    EXPECT_EQ(alto.NPuntos(), 1);
}

TEST(cldGElto, CierraLinea) {
    cldGElto e;
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(4, 0, 0);
    // Two points are not closed, and nothing is added.
    e.CierraLinea();
    EXPECT_EQ(e.NPuntos(), 2);
    e.AñadePunto(4, 3, 0);
    // Three open points get the first point appended again, giving 4.
    e.CierraLinea();
    ASSERT_EQ(e.NPuntos(), 4);
    // An already closed line gets nothing from a second call.
    e.CierraLinea();
    EXPECT_EQ(e.NPuntos(), 4);

    cldGElto l3;
    l3.Tipo(203);
    l3.AñadePunto(1, 1, 5);
    l3.AñadePunto(2, 1, 9);
    l3.AñadePunto(2, 2, 9);
    // On a 3D line the closing point copies the first point's height, 5, while Z0 stays at the
    // highest, 9.
    l3.CierraLinea();
    double x, y, z;
    l3.PrimerPunto();
    for (int i = 0; i < 4; ++i) l3.LeePunto(x, y, z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 5);
    EXPECT_EQ(l3.Z0, 9);
}

TEST(cldGElto, Coincidencias) {
    cldGElto e;
    e.Tipo(201);
    // The code is trimmed to "C3".
    e.AñadeCoincidencia(3, " C3 ");
    e.AñadeCoincidencia(7, "C7");
    // A negative entity is stored as 0.
    e.AñadeCoincidencia(-4, "CN");
    EXPECT_EQ(e.NCoincidencias(), 3);
    // Only the two matches with a non-zero entity are counted here.
    EXPECT_EQ(e.NELinCoincidentes(), 2);
    // A fourth match is refused with 51657, and the count stays at 3.
    EsperaError([&] { e.AñadeCoincidencia(9, "C9"); }, 51657, "Número de coincidencias excesivo (clDG)");
    EXPECT_EQ(e.NCoincidencias(), 3);
    std::int32_t elin;
    std::string codigo;
    ASSERT_TRUE(e.PrimeraCoincidencia());
    // Matches are read in descending entity order: 7, 3, then 0.
    const std::pair<int, const char*> esperadas[] = {{7, "C7"}, {3, "C3"}, {0, "CN"}};
    for (auto [n, c] : esperadas) {
        ASSERT_TRUE(e.LeeCoincidencia(elin, codigo));
        EXPECT_EQ(elin, n);
        EXPECT_EQ(codigo, c);
    }
    EXPECT_FALSE(e.LeeCoincidencia(elin, codigo));

    cldGElto iguales;
    // Equal entities keep their insertion order, so A is read before B.
    iguales.AñadeCoincidencia(2, "A");
    iguales.AñadeCoincidencia(2, "B");
    // A blank code is refused with 51660.
    EsperaError([&] { iguales.AñadeCoincidencia(2, "  "); }, 51660, "Entidad lineal coincidente sin código (clDG)");
    iguales.PrimeraCoincidencia();
    iguales.LeeCoincidencia(elin, codigo);
    EXPECT_EQ(codigo, "A");
    iguales.BorraCoincidencias();
    EXPECT_FALSE(iguales.PrimeraCoincidencia());
}

TEST(cldGElto, Linderos) {
    cldGElto e;
    // The repeated 5 and -1 are not stored again, leaving 5, -1, 6.
    for (int v : {5, 5, -1, -1, 6}) e.AñadeLindero(v);
    EXPECT_EQ(e.NLinderos(), 3);
    // 0 and values below -1 are refused, while -1 is accepted.
    EsperaError([&] { e.AñadeLindero(0); }, 51666, "Lindero no válido (clDG)");
    EsperaError([&] { e.AñadeLindero(-2); }, 51666, "Lindero no válido (clDG)");
    // Fifty more boundaries are accepted, reaching 53 with no limit hit.
    for (int i = 10; i < 60; ++i) e.AñadeLindero(i);
    EXPECT_EQ(e.NLinderos(), 53);
    std::int32_t v;
    ASSERT_TRUE(e.PrimerLindero());
    ASSERT_TRUE(e.LeeLindero(v));
    EXPECT_EQ(v, 5);
    ASSERT_TRUE(e.LeeLindero(v));
    EXPECT_EQ(v, -1);
    e.BorraLinderos();
    EXPECT_FALSE(e.PrimerLindero());
}

TEST(cldGElto, BorraVuelveALosValoresIniciales) {
    cldGElto e;
    Centroide303(e, 1140);
    e.Codigo("X");
    e.Manzana(5);
    e.Escala = 500;
    e.AtrTextual = "t";
    e.AñadeLindero(3);
    e.AñadePunto(1, 1, 1);
    // Borra returns every field to a new element's state: type 0, kind -1, scale 1.0, initial
    // characters "00", Alto 1 and empty lists.
    e.Borra();
    EXPECT_EQ(e.Tipo(), 0);
    EXPECT_EQ(e.Centroide(), -1);
    EXPECT_EQ(e.Manzana(), 0);
    EXPECT_EQ(e.Escala, 1.0);
    EXPECT_EQ(e.AtrTextual, "");
    EXPECT_EQ(e.NPuntos(), 0);
    EXPECT_EQ(e.NLinderos(), 0);
    EXPECT_EQ(e.CaractIni(), "00");
    EXPECT_EQ(e.Alto(), 1);
    // What is written once can be written again after Borra.
    e.Codigo("Y");
    e.Tipo(101);
}

TEST(cldGElto, CambiarCodigo) {
    cldGElto l;
    l.Tipo(201);
    l.Codigo("L2D");
    l.AñadePunto(0, 0, 0);
    l.AñadeCoincidencia(4, "EJE");
    // The code is trimmed. With false as the last argument the linear entity is dropped, while
    // points and matches stay.
    ASSERT_TRUE(l.CambiarCodigo(" L3D ", 203, 0, "desc", false));
    EXPECT_EQ(l.Codigo(), "L3D");
    EXPECT_EQ(l.Tipo(), 203);
    EXPECT_EQ(l.DescCodigo, "desc");
    EXPECT_EQ(l.Elin(), 0);
    EXPECT_FALSE(l.HayElin());
    EXPECT_EQ(l.NPuntos(), 1);
    EXPECT_EQ(l.NCoincidencias(), 1);
    l.Elin(8);
    // With true the entity written in between is kept.
    ASSERT_TRUE(l.CambiarCodigo("L3E", 203, 0, "", true));
    EXPECT_EQ(l.Elin(), 8);
    EXPECT_TRUE(l.HayElin());
    l.Z0 = 4;
    // Going back to a 2D line clears Z0 and the entity, even with true.
    ASSERT_TRUE(l.CambiarCodigo("L2D", 201, 0, "", true));
    EXPECT_EQ(l.Z0, 0);
    EXPECT_EQ(l.Elin(), 0);

    cldGElto r;
    r.Tipo(301);
    // Moving a label type to a centroid type fails, as do an overlong code, a blank code and an
    // unknown type. The same type with a valid code succeeds.
    EXPECT_FALSE(r.CambiarCodigo("C", 303, 0, "", false));
    EXPECT_FALSE(r.CambiarCodigo("ABCDEFGHIJKLMNOPQ", 301, 0, "", false));
    EXPECT_FALSE(r.CambiarCodigo("   ", 301, 0, "", false));
    EXPECT_FALSE(r.CambiarCodigo("A", 999, 0, "", false));
    EXPECT_TRUE(r.CambiarCodigo("B", 301, 0, "", false));

    cldGElto c;
    Centroide303(c, 1140);
    // The kind must stay the same: 1150 and 4444 fail, while 1140 succeeds.
    EXPECT_FALSE(c.CambiarCodigo("C", 303, 1150, "", false));
    EXPECT_FALSE(c.CambiarCodigo("C", 303, 4444, "", false));
    EXPECT_TRUE(c.CambiarCodigo("C", 303, 1140, "", false));
}

TEST(cldGElto, CopiaDesdeLinea3D) {
    cldGElto o;
    o.Tipo(203);
    o.Codigo("EJE");
    o.HayElin(true);
    o.Elin(12);
    o.Id(40);
    o.DescCodigo = "d";
    o.SuperCodigo = "S";
    o.TipolAtr = "T";
    o.AtrTextual = "a";
    o.AtrImagen = "i";
    o.Nivel = 3;
    o.Escala = 2000;
    for (int i = 0; i < 5; ++i) o.AñadePunto(10 + i, 20 - i, 100 + i);
    o.AñadeCoincidencia(3, "C");
    o.AñadeCoincidencia(9, "D");
    cldGElto c;
    c.Tipo(101);  // whatever c held is cleared
    // Every field of a 3D line is copied, the entity and its flag included.
    c.CopiaDesde(o);
    EXPECT_EQ(c.Tipo(), 203);
    EXPECT_EQ(c.Codigo(), "EJE");
    EXPECT_TRUE(c.HayElin());
    EXPECT_EQ(c.Elin(), 12);
    EXPECT_EQ(c.Id(), 40);
    EXPECT_EQ(c.DescCodigo, "d");
    EXPECT_EQ(c.SuperCodigo, "S");
    EXPECT_EQ(c.TipolAtr, "T");
    EXPECT_EQ(c.AtrTextual, "a");
    EXPECT_EQ(c.AtrImagen, "i");
    EXPECT_EQ(c.Nivel, 3);
    EXPECT_EQ(c.Escala, 2000);
    EXPECT_EQ(c.NPuntos(), 5);
    EXPECT_EQ(c.X0, 10);
    EXPECT_EQ(c.Y0, 20);
    // Z0 is 104, the highest z among the copied points.
    EXPECT_EQ(c.Z0, 104);
    EXPECT_EQ(c.NCoincidencias(), 2);
    std::int32_t elin;
    std::string cod;
    c.PrimeraCoincidencia();
    c.LeeCoincidencia(elin, cod);
    // Matches are copied and read in descending order, so 9 comes first.
    EXPECT_EQ(elin, 9);
    EXPECT_EQ(cod, "D");
}

TEST(cldGElto, CopiaDesdeCentroides) {
    cldGElto o;
    Centroide303(o, 1540);
    o.Codigo("PARC");
    o.Estilo(22);
    o.RefCat("1234567AB1234C");
    o.Rotulo("67");
    o.Duplicado("B");
    o.Policia(12);
    o.Via(345);
    o.Paraje(6);
    o.X0 = 1;
    o.Y0 = 2;
    o.SpEstado(2);
    o.Superficie(100);
    o.SpGeom(101);
    o.Perimetro(40);
    o.AñadePunto(0, 0, 0);
    o.AñadePunto(10, 0, 0);
    o.AñadePunto(10, 10, 0);
    o.AñadeLindero(5);
    o.AñadeLindero(-1);
    cldGElto c;
    // The copy carries kind, style, reference and its split parts, the label, Vía data, insertion
    // point, surface state and values, points and boundaries.
    c.CopiaDesde(o);
    EXPECT_EQ(c.Centroide(), 1540);
    EXPECT_EQ(c.Estilo(), 22);
    EXPECT_EQ(c.RefCat(), "1234567AB1234C");
    EXPECT_EQ(c.Manzana(), 12345);
    EXPECT_EQ(c.Rotulo(), "67");
    EXPECT_EQ(c.Duplicado(), "B");
    EXPECT_EQ(c.Policia(), 12);
    EXPECT_EQ(c.Via(), 345);
    EXPECT_EQ(c.Paraje(), 6);
    EXPECT_EQ(c.X0, 1);
    EXPECT_EQ(c.Y0, 2);
    EXPECT_EQ(c.SpEstado(), 2);
    EXPECT_EQ(c.Superficie(), 100);
    EXPECT_EQ(c.SpGeom(), 101);
    EXPECT_EQ(c.Perimetro(), 40);
    EXPECT_EQ(c.NPuntos(), 3);
    EXPECT_EQ(c.NLinderos(), 2);

    // State 1: neither points nor boundaries are copied.
    o.SpEstado(1);
    c.CopiaDesde(o);
    EXPECT_EQ(c.NPuntos(), 0);
    EXPECT_EQ(c.NLinderos(), 0);

    // A MUC centroid without a reference copies the rest.
    cldGElto sinRef;
    Centroide303(sinRef, 1531);
    sinRef.Estilo(33);
    sinRef.Codigo("SUB");
    sinRef.Rotulo("a");
    cldGElto c2;
    c2.CopiaDesde(sinRef);
    EXPECT_EQ(c2.Codigo(), "SUB");
    EXPECT_EQ(c2.Estilo(), 33);
    EXPECT_EQ(c2.RefCat(), "");
    EXPECT_EQ(c2.Rotulo(), "a");

    const struct {
        std::int16_t kind;
    } clasicos[] = {{1130}, {1230}, {1330}, {1350}, {1415}};
    for (auto k : clasicos) {
        cldGElto a;
        Centroide303(a, k.kind);
        a.Abstracta = true;
        a.Puerta = "A";
        a.Escalera = "2";
        a.SpCroquis = 3.5;
        // Each classic kind gets only the attributes it accepts, since others would raise 51663.
        if (k.kind == 1130 || k.kind == 1230) {
            a.Plano("XY");
            a.Parcela(7);
        }
        if (k.kind == 1230) a.CaractIni("QR");
        if (k.kind >= 1330 && k.kind <= 1350) {
            a.Poligono(8);
            a.ZonaCon(9);
            a.EntMenor(10);
        }
        cldGElto b;
        b.CopiaDesde(a);
        // The reference is derived from the copied parts, so this equality checks every part the
        // kind has. Abstracta travels for each kind, Puerta and SpCroquis only for 1415.
        EXPECT_EQ(b.RefCat(), a.RefCat()) << k.kind;
        EXPECT_TRUE(b.Abstracta);
        EXPECT_EQ(b.Puerta, k.kind == 1415 ? "A" : "");
        EXPECT_EQ(b.SpCroquis, k.kind == 1415 ? 3.5 : 0);
    }
}

TEST(cldGElto, CopiaDesdeAcotacionYCurva) {
    cldGElto o;
    o.Tipo(311);
    o.Codigo("COTA");
    o.AcotX1 = 0;
    o.AcotY1 = 0;
    o.AcotX2 = 10;
    o.AcotY2 = 0;
    o.AcotDist = 10;
    o.Rotulo("10.00");
    o.Alto(20);
    o.Escala = 1000;
    // Offset 40 places the label, and the copy keeps the offset, placement, label and ends.
    o.AcotDesp(40);
    cldGElto c;
    c.CopiaDesde(o);
    EXPECT_EQ(c.AcotDesp(), 40);
    EXPECT_DOUBLE_EQ(c.X0, o.X0);
    EXPECT_DOUBLE_EQ(c.Y0, o.Y0);
    EXPECT_EQ(c.Rotulo(), "10.00");
    EXPECT_EQ(c.AcotX2, 10);

    cldGElto curva;
    curva.Tipo(202);
    curva.AñadePunto(0, 0, 1);
    curva.AñadePunto(1, 0, 2);
    curva.Z0 = 300;
    cldGElto d;
    d.CopiaDesde(curva);
    // A contour's Z0 is copied and also becomes its ZMax.
    EXPECT_EQ(d.Z0, 300);
    EXPECT_EQ(d.ZMax(), 300);

    cldGElto img;
    img.Tipo(111);
    img.Imagen = "foto.jpg";
    cldGElto e;
    e.CopiaDesde(img);
    EXPECT_EQ(e.Imagen, "foto.jpg");
}

// The file holds texts of up to 32767 characters (not bytes): a longer label
// is refused with the overflow error and the old one stays.
TEST(cldGElto, RotuloMasLargoQueElArchivoSeRechaza) {
    cldGElto e;
    e.Tipo(301);
    e.Rotulo("viejo");
    const std::string largo(40000, 'a');
    // 40000 characters exceed 32767, so the write fails with the overflow error and the old label
    // stays.
    const auto [lanzado, n, texto] = ErrorDe([&] { e.Rotulo(largo); });
    EXPECT_TRUE(lanzado);
    EXPECT_EQ(n + BaseError, NumeroDesbordamiento);
    EXPECT_NE(texto.find("Texto demasiado largo: rótulo de 40000 caracteres"), std::string::npos) << texto;
    EXPECT_EQ(e.Rotulo(), "viejo");
    std::string eñes;
    // 32767 copies of "ñ" take 65534 bytes and are still accepted, because the limit counts
    // characters.
    for (int i = 0; i < 32767; ++i) eñes += "ñ";
    e.Rotulo(eñes);
    EXPECT_EQ(e.Rotulo(), eñes);
    e.AtrTextual = largo;
    // CompruebaTextos applies the same limit to fields written directly, such as AtrTextual.
    EXPECT_THROW(e.CompruebaTextos(), ErrorSistema);
}

// Copying an element onto itself keeps it whole.
TEST(cldGElto, CopiaDesdeSiMismo) {
    cldGElto e;
    e.Codigo("LINDE");
    e.Tipo(203);
    e.AñadePunto(1, 2, 3);
    e.AñadePunto(4, 5, 6);
    e.AñadeCoincidencia(7, "OTRO");
    e.AtrTextual = "atributo";
    e.Rotulo("texto");
    const cldGElto& mismo = e;
    // Although CopiaDesde clears its target, copying from itself leaves code, type, points, match
    // and texts in place.
    e.CopiaDesde(mismo);
    EXPECT_EQ(e.Codigo(), "LINDE");
    EXPECT_EQ(e.Tipo(), 203);
    EXPECT_EQ(e.NPuntos(), 2);
    EXPECT_EQ(e.AtrTextual, "atributo");
    EXPECT_EQ(e.Rotulo(), "texto");
    ASSERT_TRUE(e.PrimeraCoincidencia());
    std::int32_t elin = 0;
    std::string nombre;
    ASSERT_TRUE(e.LeeCoincidencia(elin, nombre));
    EXPECT_EQ(elin, 7);
    EXPECT_EQ(nombre, "OTRO");
    e.PrimerPunto();
    double x, y, z;
    ASSERT_TRUE(e.LeePunto(x, y, z));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 3);
}
