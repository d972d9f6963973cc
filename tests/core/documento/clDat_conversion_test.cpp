/*
 * Tests the two-way conversion between a cldGElto work element and a stored RegElemento record.
 * Storing packs the element into the record and into shared tables of points, labels, texts, used
 * codes and surface lists. Loading rebuilds the element from them, under the document's display
 * transformation when one is set. The tests cover round trips in memory and through a saved file,
 * the layout of single record fields, and damaged records that must fail with a "(clDat
 * dGs->dGElto)" error while the rest stays readable. They also cover the limits on used codes and
 * points, and loads of randomly mutated records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/CatalogoElementos.h"
#include "tests/support/Pruebas.h"

using P = AccesoDocumento;
using elementos_prueba::Catalogo;
using elementos_prueba::Cod;
using elementos_prueba::Describe;

namespace {

// A document holding the codes of the whole catalogue.
void AbreConCatalogo(clDat& d) {
    P::AbreVacio(d);
    for (const auto& c : Catalogo()) d.AñadeCodigo(c.codigo);
}

// Builds a fresh element with llena, stores it and returns its record index.
std::int32_t Guarda(clDat& d, const std::function<void(cldGElto&)>& llena) {
    cldGElto e;
    llena(e);
    return P::Almacena(d, e);
}

}  // namespace

// Each catalogue element must load back as it was filled. DescCodigo, Nivel 7 and Escala 1000 come
// from the document, and the Ids run 1, 2, 3 in the order of storing.
TEST(clDatConversion, IdaYVueltaDeCadaTipoYEstilo) {
    clDat d;
    AbreConCatalogo(d);
    const auto catalogo = Catalogo();
    std::vector<std::int32_t> registros;
    for (const auto& c : catalogo) registros.push_back(Guarda(d, c.llena));
    for (std::size_t i = 0; i < catalogo.size(); ++i) {
        cldGElto original;
        catalogo[i].llena(original);
        const cldGElto& leido = P::Carga(d, registros[i]);
        EXPECT_EQ(Describe(leido), Describe(original)) << catalogo[i].nombre;
        EXPECT_EQ(leido.DescCodigo, "Código " + catalogo[i].codigo.Nombre) << catalogo[i].nombre;
        EXPECT_EQ(leido.Nivel, 7);
        EXPECT_EQ(leido.Escala, 1000);
        EXPECT_EQ(leido.Id(), static_cast<std::int32_t>(i) + 1);
    }
}

TEST(clDatConversion, CamposDelRegistro) {
    clDat d;
    AbreConCatalogo(d);
    // A symbol with no attribute texts.
    const std::int32_t s = Guarda(d, [](cldGElto& e) {
        e.Tipo(101);
        e.Codigo("SIMB");
    });
    // The symbol leaves text links and indices at NingunoLargo, its short fields at NingunoCorto
    // and its long fields at 0.
    const RegElemento& r = P::Registro(d, s);
    EXPECT_EQ(r.TxtAtrTextual, NingunoLargo);
    EXPECT_EQ(r.TxtAtrImagen, NingunoLargo);
    EXPECT_EQ(r.TxtSuperCodigo, NingunoLargo);
    EXPECT_EQ(r.Indice, NingunoLargo);
    EXPECT_EQ(r.IndSuperficie, NingunoLargo);
    EXPECT_EQ(r.Entero4, 0);
    EXPECT_EQ(r.Estado, 0);
    for (auto v : {r.Entero1, r.Entero2, r.Entero3}) EXPECT_EQ(v, NingunoCorto);
    for (auto v : {r.Largo1, r.Largo2, r.Largo3, r.Largo4}) EXPECT_EQ(v, 0);

    // A label with an empty text stores no text; the first label goes to 32.
    EXPECT_EQ(P::Rotulos(d).Ultimo, 31);
    const std::int32_t vacio = Guarda(d, [](cldGElto& e) {
        e.Tipo(301);
        e.Codigo("ROT");
    });
    EXPECT_EQ(P::Registro(d, vacio).Indice, NingunoLargo);
    // Asking Rotulo of the loaded empty label throws 51659.
    EXPECT_EQ(ErrorDe([&] { (void)P::Carga(d, vacio).Rotulo(); }).numero, 51659);
    const std::int32_t rot = Guarda(d, [](cldGElto& e) {
        e.Tipo(301);
        e.Codigo("ROT");
        e.Rotulo("  uno ");
    });
    // "  uno " is trimmed before it is stored in label slot 32.
    EXPECT_EQ(P::Registro(d, rot).Indice, 32);
    EXPECT_EQ(P::Rotulos(d).Datos[32], "uno");

    // Map sheets and super-codes are shared without regard to case;
    // attribute texts never.
    auto subparcela = [](const std::string& plano) {
        return [plano](cldGElto& e) {
            e.Tipo(303);
            e.Codigo("SPU");
            e.Centroide(1130);
            e.Rotulo("a");
            e.Plano(plano);
            e.SuperCodigo = plano;
            e.AtrTextual = "igual";
        };
    };
    const std::int32_t a = Guarda(d, subparcela("hoja1"));
    const std::int32_t b = Guarda(d, subparcela("HOJA1"));
    // The field holding the sheet (Largo1) and TxtSuperCodigo are equal for "hoja1" and "HOJA1",
    // while the same attribute text "igual" gets two entries.
    EXPECT_EQ(P::Registro(d, a).Largo1, P::Registro(d, b).Largo1);
    EXPECT_EQ(P::Registro(d, a).TxtSuperCodigo, P::Registro(d, b).TxtSuperCodigo);
    EXPECT_NE(P::Registro(d, a).TxtAtrTextual, P::Registro(d, b).TxtAtrTextual);

    // A dimension end far from the insertion point is clamped.
    const std::int32_t acot = Guarda(d, [](cldGElto& e) {
        e.Tipo(311);
        e.Codigo("ACOT");
        e.AcotX1 = 0;
        e.AcotY1 = 0;
        e.AcotX2 = 5000000;
        e.AcotY2 = 0;
        e.AcotDesp(-100);
    });
    // The stored end is -2147483647, and Largo1 stays 0.
    EXPECT_EQ(P::Registro(d, acot).Largo3, -2147483647);
    EXPECT_EQ(P::Registro(d, acot).Largo1, 0);

    // Door, staircase and sketch surface of a sketch reference.
    const std::int32_t crq = Guarda(d, [](cldGElto& e) {
        e.Tipo(303);
        e.Codigo("CRQ");
        e.Centroide(1415);
        e.Rotulo("1");
        e.Puerta = "A";
        e.SpCroquis = 0.1234;
    });
    const RegElemento& rc = P::Registro(d, crq);
    // Puerta "A" stores its character code 65 in Entero1, and blanks (32) fill Entero2, Entero3
    // and Largo2. SpCroquis 0.1234 is kept in thousandths as 123, so it loads as 0.123.
    EXPECT_EQ(rc.Entero1, 65);
    EXPECT_EQ(rc.Entero2, 32);
    EXPECT_EQ(rc.Entero3, 32);
    EXPECT_EQ(rc.Largo2, 32);
    EXPECT_EQ(rc.Largo1, 123);
    EXPECT_EQ(rc.Largo4, 0);
    EXPECT_DOUBLE_EQ(P::Carga(d, crq).SpCroquis, 0.123);
    EXPECT_EQ(P::Carga(d, crq).Puerta, "A");

    // Initial characters of a disseminated sub-parcel.
    const std::int32_t spd = Guarda(d, [](cldGElto& e) {
        e.Tipo(303);
        e.Codigo("SPD");
        e.Centroide(1230);
        e.Rotulo("b");
        e.CaractIni("AB");
    });
    // "AB" packs 'A' (65) in the high byte and 'B' (66) in the low byte: 65*256+66 = 16706.
    EXPECT_EQ(P::Registro(d, spd).Entero3, 16706);

    // A 2D line keeps no linear-entity number.
    const std::int32_t l2 = Guarda(d, [](cldGElto& e) {
        e.Tipo(201);
        e.Codigo("L2D");
        e.Elin(9);
        e.AñadePunto(0, 0, 0);
        e.AñadePunto(1, 1, 0);
    });
    EXPECT_EQ(P::Registro(d, l2).Largo1, 0);
}

// The points (1010,2005) and (1000,2000) are stored from the corner (1000,2000). Simple1 10 and
// Simple2 5 are the extents, Entero4 2 is the point count, and the points are kept relative:
// (10,5), then (0,0).
TEST(clDatConversion, LineaGuardadaDesdeSuEsquina) {
    clDat d;
    AbreConCatalogo(d);
    const std::int32_t i = Guarda(d, [](cldGElto& e) {
        e.Tipo(201);
        e.Codigo("L2D");
        e.AñadePunto(1010, 2005, 0);
        e.AñadePunto(1000, 2000, 0);
        e.AñadeCoincidencia(5, "EJE");
        e.AñadeCoincidencia(9, "L3D");
    });
    const RegElemento& r = P::Registro(d, i);
    EXPECT_EQ(r.X0, 1000);
    EXPECT_EQ(r.Y0, 2000);
    EXPECT_EQ(r.Simple1, 10);
    EXPECT_EQ(r.Simple2, 5);
    EXPECT_EQ(r.Entero4, 2);
    EXPECT_EQ(P::Puntos2D(d).Datos[r.Indice], (RegPunto2D{10, 5}));
    EXPECT_EQ(P::Puntos2D(d).Datos[r.Indice + 1], (RegPunto2D{0, 0}));
    // The coincidence with the larger entity number takes the first slot.
    EXPECT_EQ(r.Largo2, 9);
    EXPECT_EQ(r.Largo3, 5);
    EXPECT_EQ(r.Largo4, 0);
    // Entero1 and Entero2 hold the used-code entries of the coincident codes in the same order,
    // and the third slot stays empty.
    EXPECT_EQ(P::CodigosUsados(d).Datos[r.Entero1].Nombre.substr(0, 3), "L3D");
    EXPECT_EQ(P::CodigosUsados(d).Datos[r.Entero2].Nombre.substr(0, 3), "EJE");
    EXPECT_EQ(r.Entero3, NingunoCorto);

    // Loading restores the first point as the insertion point and gives absolute coordinates in
    // the order stored.
    cldGElto& e = P::Carga(d, i);
    EXPECT_EQ(e.X0, 1010);
    EXPECT_EQ(e.Y0, 2005);
    double x, y, z;
    e.PrimerPunto();
    e.LeePunto(x, y, z);
    EXPECT_EQ(x, 1010);
    e.LeePunto(x, y, z);
    EXPECT_EQ(y, 2000);
}

TEST(clDatConversion, CurvaRecintoYRotulos) {
    clDat d;
    AbreConCatalogo(d);
    const std::int32_t c = Guarda(d, [](cldGElto& e) {
        e.Tipo(202);
        e.Codigo("CURVA");
        e.AtrTextual = "no se guarda";
        e.AtrImagen = "tampoco";
        e.AñadePunto(0, 0, 1);
        e.AñadePunto(3, 4, 2);
        e.Z0 = 120;
    });
    // A 202 curve drops both attribute texts and keeps Z0 in Simple3. Every loaded point gets z
    // 120, although the points were added at z 1 and 2.
    EXPECT_EQ(P::Registro(d, c).TxtAtrTextual, NingunoLargo);
    EXPECT_EQ(P::Registro(d, c).Simple3, 120);
    cldGElto& curva = P::Carga(d, c);
    EXPECT_EQ(curva.AtrTextual, "");
    double x, y, z;
    curva.PrimerPunto();
    while (curva.LeePunto(x, y, z)) EXPECT_EQ(z, 120);

    // An enclosure stored open is stored closed, with its area.
    const std::int32_t r = Guarda(d, [](cldGElto& e) {
        e.Tipo(401);
        e.Codigo("REC");
        e.AñadePunto(0, 0, 0);
        e.AñadePunto(4, 0, 0);
        e.AñadePunto(4, 3, 0);
    });
    // Three open points become 4 with the closing point, and the area of the 4 by 3 right
    // triangle, 4*3/2 = 6, goes to Simple3.
    EXPECT_EQ(P::Registro(d, r).Entero4, 4);
    EXPECT_EQ(P::Registro(d, r).Simple3, 6);
    EXPECT_EQ(P::Carga(d, r).NPuntos(), 4);

    // A label index below 32 reads as an empty label.
    const std::int32_t rot = Guarda(d, [](cldGElto& e) {
        e.Tipo(301);
        e.Codigo("ROT");
        e.Rotulo("x");
    });
    // Index 5 lies below 32 and index 1000 lies past the label table; both throw 51659 on Rotulo.
    P::Registro(d, rot).Indice = 5;
    EXPECT_EQ(ErrorDe([&] { (void)P::Carga(d, rot).Rotulo(); }).numero, 51659);
    P::Registro(d, rot).Indice = 1000;
    EXPECT_EQ(ErrorDe([&] { (void)P::Carga(d, rot).Rotulo(); }).numero, 51659);

    // A rural sub-parcel labelled 0000 loads as 0.
    const std::int32_t spr = Guarda(d, [](cldGElto& e) {
        e.Tipo(303);
        e.Codigo("SPR");
        e.Centroide(1330);
        e.Rotulo("0000");
    });
    EXPECT_EQ(P::Carga(d, spr).Rotulo(), "0");
    EXPECT_FALSE(P::Carga(d, spr).Abstracta);
}

// Each of these kinds, stored with style 44 and no cadastral reference, keeps Largo1 at
// NingunoLargo and loads with an empty reference, its style and its label.
TEST(clDatConversion, CentroideMUCSinReferenciaSeLee) {
    clDat d;
    AbreConCatalogo(d);
    for (const char* codigo : {"SCM", "SCU", "PMUC", "PGM"}) {
        const std::int32_t i = Guarda(d, [&](cldGElto& e) {
            e.Tipo(303);
            e.Codigo(codigo);
            e.Centroide(std::string(codigo) == "SCM"   ? 1531
                        : std::string(codigo) == "SCU" ? 1536
                        : std::string(codigo) == "PMUC" ? 1540
                                                        : 1550);
            e.Estilo(44);
            e.Rotulo("7");
        });
        EXPECT_EQ(P::Registro(d, i).Largo1, NingunoLargo);
        cldGElto& e = P::Carga(d, i);
        EXPECT_EQ(e.RefCat(), "") << codigo;
        EXPECT_EQ(e.Estilo(), 44);
        EXPECT_EQ(e.Rotulo(), "7");
        // It stays editable: a reference can be given afterwards.
        e.RefCat("12345A12312345");
        EXPECT_EQ(e.RefCat(), "12345A12312345");
    }
}

TEST(clDatConversion, DatosDeSuperficieDeUnCentroide) {
    clDat d;
    AbreConCatalogo(d);
    // Two 2D lines, a 3D line and two centroids; "vecino" serves both as a non-line polygon entry
    // and as a boundary neighbour.
    auto linea = [&](double x0) {
        return Guarda(d, [x0](cldGElto& e) {
            e.Tipo(201);
            e.Codigo("L2D");
            e.AñadePunto(x0, 0, 0);
            e.AñadePunto(x0 + 1, 0, 0);
        });
    };
    const std::int32_t l0 = linea(0);
    const std::int32_t l1 = linea(10);
    const std::int32_t l3d = Guarda(d, [](cldGElto& e) {
        e.Tipo(203);
        e.Codigo("L3D");
        e.AñadePunto(20, 0, 4);
        e.AñadePunto(21, 0, 5);
    });
    const std::int32_t vecino = Guarda(d, [](cldGElto& e) { elementos_prueba::Centroide(e, 0, "GEN", "v"); });
    const std::int32_t c = Guarda(d, [](cldGElto& e) { elementos_prueba::Centroide(e, 0, "GEN", "c"); });

    // Without a stored surface calculation: state 0 and no points.
    EXPECT_EQ(P::Carga(d, c).SpEstado(), 0);

    auto& cab = P::Cabecera(d);
    cab.Indicadores |= IndHaySuperficies;
    EXPECT_EQ(P::Carga(d, c).SpEstado(), 1);  // no surface record

    auto& lista = P::ListaSuperficies(d);
    lista.Vacia();
    // Polygon: l1 backwards, l0, the 3D line, an element that is no line and
    // an index past the table; boundaries: -5, the neighbour, -9, a far index.
    for (std::int32_t v : {-l1, l0, l3d, vecino, 99999, -5, vecino, -9, 123456}) lista.Datos[lista.TomaEntrada()] = v;
    auto& niveles = P::Niveles(d);
    niveles.Vacia();
    // One level: polygon entries 0 to 4 and boundary entries 5 to 8, with geometric area 11, area
    // 10 and perimeter 12.
    const std::int32_t k = niveles.TomaEntrada();
    RegNivelSuperficie& n = niveles.Datos[k];
    n.Estado = 3;
    n.NumLineas = 5;
    n.PrimeraLinea = 0;
    n.NumLinderos = 4;
    n.PrimerLindero = 5;
    n.SpGeom = 11;
    n.Superficie = 10;
    n.Perimetro = 12;
    P::Registro(d, c).IndSuperficie = k;

    cldGElto& e = P::Carga(d, c);
    // Stored state 3 loads as SpEstado 4.
    EXPECT_EQ(e.SpEstado(), 4);
    EXPECT_EQ(e.Superficie(), 10);
    EXPECT_EQ(e.SpGeom(), 11);
    EXPECT_EQ(e.Perimetro(), 12);
    EXPECT_EQ(e.X0, 1000.5);  // the insertion point stays
    std::string puntos;
    double x, y, z;
    for (bool hay = e.PrimerPunto(); hay && e.LeePunto(x, y, z);)
        puntos += std::to_string(int(x)) + "," + std::to_string(int(z)) + " ";
    // The reversed l1 yields (11,0) then (10,0), and l0 yields (0,0) and (1,0). The 3D line keeps
    // its z values 4 and 5. The non-line entry and the out-of-table entry add nothing.
    EXPECT_EQ(puntos, "11,0 10,0 0,0 1,0 20,4 21,5 ");
    std::vector<std::int32_t> linderos;
    std::int32_t l;
    for (bool hay = e.PrimerLindero(); hay && e.LeeLindero(l);) linderos.push_back(l);
    // Of the four boundary entries, the test expects two: -1 and the neighbour's Id.
    EXPECT_EQ(linderos, (std::vector<std::int32_t>{-1, P::Registro(d, vecino).Id}));

    // State 2 loads as 2; a polygon run past the list loads no points but
    // keeps the boundaries and the values.
    n.Estado = 2;
    n.NumLineas = 50;
    cldGElto& f = P::Carga(d, c);
    EXPECT_EQ(f.SpEstado(), 2);
    EXPECT_EQ(f.NPuntos(), 0);
    EXPECT_EQ(f.NLinderos(), 2);
    EXPECT_EQ(f.Superficie(), 10);

    // Any other state counts as not calculated.
    n.Estado = -6;
    EXPECT_EQ(P::Carga(d, c).SpEstado(), 1);
    EXPECT_EQ(P::Carga(d, c).Superficie(), 0);
}

TEST(clDatConversion, CodigosUsadosYCoincidentes) {
    clDat d;
    AbreConCatalogo(d);
    ASSERT_TRUE(d.BuscaCodigo("ROT"));
    // After BuscaCodigo("ROT"), the first lookup appends used entry 0, and a second lookup returns
    // the same entry.
    const std::int16_t u = P::BuscaCodigoUsado(d);
    EXPECT_EQ(P::BuscaCodigoUsado(d), u);
    EXPECT_EQ(P::CodigosUsados(d).Ultimo, 0);

    // A coincident code that does not exist: 51511, current code kept.
    const std::int32_t actual = P::CodigoActual(d);
    const ErrorPrueba e = ErrorDe([&] { P::BuscaCodigoCoincidente(d, "NADA"); });
    EXPECT_EQ(e.numero, 51511);
    EXPECT_EQ(e.texto, "El código coincidente NADA no existe (clDat)");
    EXPECT_EQ(P::CodigoActual(d), actual);
    // "eje" is found in other case and returns 1; neither lookup moves the current code.
    EXPECT_EQ(P::BuscaCodigoCoincidente(d, "eje"), 1);
    EXPECT_EQ(P::CodigoActual(d), actual);

    // A used code whose type no longer matches its code's.
    P::CodigosUsados(d).Datos[u].Tipo = 302;
    // Entry type 302 against the code's 301 throws 51512, naming the code.
    const ErrorPrueba tipo = ErrorDe([&] { P::BuscaCodigoUsado(d); });
    EXPECT_EQ(tipo.numero, 51512);
    EXPECT_EQ(tipo.texto, "No coinciden los Tipos del Código ROT");
    P::CodigosUsados(d).Datos[u].Tipo = 301;

    // A store whose coincidence has no code fails with the store's suffix.
    cldGElto l;
    l.Tipo(201);
    l.Codigo("L2D");
    l.AñadePunto(0, 0, 0);
    l.AñadePunto(1, 0, 0);
    l.AñadeCoincidencia(1, "NADA");
    // The store passes the error on with " (clDat dGElto->dGs)" appended.
    const ErrorPrueba g = ErrorDe([&] { P::Almacena(d, l); });
    EXPECT_EQ(g.numero, 51511);
    EXPECT_EQ(g.texto, "El código coincidente NADA no existe (clDat) (clDat dGElto->dGs)");
}

TEST(clDatConversion, DemasiadosCodigosUsados) {
    clDat d;
    AbreConCatalogo(d);
    auto& usados = P::CodigosUsados(d);
    // The table is emptied and refilled, so its size is known exactly.
    usados.Vacia();
    // 32767 entries of other names: the 32768th can still be appended.
    for (int i = 0; i < 32767; ++i) {
        const std::int32_t k = usados.TomaEntrada();
        usados.Datos[k] = RegCodigoUsado{301, -1, "X" + std::to_string(i)};
    }
    ASSERT_TRUE(d.BuscaCodigo("ROT"));
    EXPECT_EQ(P::BuscaCodigoUsado(d), 32767);
    // Once 32768 entries exist, even a listed code fails.
    const ErrorPrueba e = ErrorDe([&] { P::BuscaCodigoUsado(d); });
    EXPECT_EQ(e.numero, 51513);
    EXPECT_EQ(e.texto, "Demasiados códigos usados.");
    cldGElto r;
    r.Tipo(301);
    r.Codigo("ROT");
    // Storing a ROT label hits the same limit, and the store appends its suffix.
    EXPECT_EQ(ErrorDe([&] { P::Almacena(d, r); }).texto, "Demasiados códigos usados. (clDat dGElto->dGs)");
}

// A line of 32768 points overflows the store, whose error number is relative to BaseError. One
// point fewer stores and loads with all 32767.
TEST(clDatConversion, LineaDemasiadoLargaDesborda) {
    clDat d;
    AbreConCatalogo(d);
    cldGElto l;
    l.Tipo(201);
    l.Codigo("L2D");
    for (int i = 0; i < 32768; ++i) l.AñadePunto(i, 0, 0);
    const ErrorPrueba e = ErrorDe([&] { P::Almacena(d, l); });
    EXPECT_EQ(e.numero + BaseError, NumeroDesbordamiento);
    EXPECT_EQ(e.texto, "Desbordamiento (clDat dGElto->dGs)");
    // 32767 points fit.
    l.BorraPuntos();
    for (int i = 0; i < 32767; ++i) l.AñadePunto(i, 0, 0);
    const std::int32_t k = P::Almacena(d, l);
    EXPECT_EQ(P::Carga(d, k).NPuntos(), 32767);
}

TEST(clDatConversion, RegistrosDañadosDanErrorDeElemento) {
    clDat d;
    AbreConCatalogo(d);
    const auto catalogo = Catalogo();
    const std::int32_t l = Guarda(d, catalogo[3].llena);  // 2D line
    const std::int32_t l3 = Guarda(d, catalogo[5].llena); // 3D line
    const std::int32_t r = Guarda(d, catalogo[7].llena);  // label
    const std::int32_t pu = Guarda(d, catalogo[13].llena); // urban parcel

    struct Caso {
        const char* nombre;
        std::int32_t registro;
        std::function<void(RegElemento&)> daña;
        const char* texto;
    };
    // Damaged point ranges give suffix P and broken links give L, while a negative Id gives its
    // own message; every text ends with " (clDat dGs->dGElto)".
    const Caso casos[] = {
        {"puntos mas alla de la tabla", l, [](RegElemento& x) { x.Entero4 = 30000; },
         "Elemento Gráfico no válido-P (clDat dGs->dGElto)"},
        {"primer punto negativo", l3, [](RegElemento& x) { x.Indice = -3; },
         "Elemento Gráfico no válido-P (clDat dGs->dGElto)"},
        {"primer punto enorme", l3, [](RegElemento& x) { x.Indice = 2147483000; },
         "Elemento Gráfico no válido-P (clDat dGs->dGElto)"},
        {"codigo usado inexistente", r, [](RegElemento& x) { x.CodigoUsado = 4000; },
         "Elemento Gráfico no válido-L (clDat dGs->dGElto)"},
        {"registro muerto", r, [](RegElemento& x) { x.CodigoUsado = NingunoCorto; },
         "Elemento Gráfico no válido-L (clDat dGs->dGElto)"},
        {"duplicado fuera de la pagina de codigos", pu, [](RegElemento& x) { x.Entero2 = 4000; },
         "Elemento Gráfico no válido-L (clDat dGs->dGElto)"},
        {"identificador negativo", r, [](RegElemento& x) { x.Id = -4; },
         "Identificador no válido (clDG) (clDat dGs->dGElto)"},
    };
    // Each case damages one record and expects the load to throw. It then restores the record and
    // checks that both it and the label load again.
    for (const auto& c : casos) {
        const RegElemento antes = P::Registro(d, c.registro);
        c.daña(P::Registro(d, c.registro));
        const ErrorPrueba e = ErrorDe([&] { P::Carga(d, c.registro); });
        EXPECT_TRUE(e.lanzado) << c.nombre;
        EXPECT_EQ(e.texto, c.texto) << c.nombre;
        P::Registro(d, c.registro) = antes;
        // The rest of the document stays readable.
        EXPECT_NO_THROW(P::Carga(d, c.registro)) << c.nombre;
        EXPECT_NO_THROW(P::Carga(d, r));
    }

    // A coincidence slot pointing nowhere is skipped.
    P::Registro(d, l).Entero2 = 9999;
    // Entero2 9999 points at no used code, and the load keeps one coincidence instead of failing.
    EXPECT_EQ(P::Carga(d, l).NCoincidencias(), 1);
}

TEST(clDatConversion, CargaBajoTransformacion) {
    clDat d;
    AbreConCatalogo(d);
    // A symbol at (1,1) with angle 1.0, a catalogue dimension and a line from (1,1) to (2,1).
    const std::int32_t s = Guarda(d, [](cldGElto& e) {
        e.Tipo(101);
        e.Codigo("SIMB");
        e.X0 = 1;
        e.Y0 = 1;
        e.Angulo = 1.0f;
    });
    const std::int32_t a = Guarda(d, Catalogo()[9].llena);  // dimension
    const std::int32_t l = Guarda(d, [](cldGElto& e) {
        e.Tipo(201);
        e.Codigo("L2D");
        e.AñadePunto(1, 1, 0);
        e.AñadePunto(2, 1, 0);
    });
    const RegElemento antes = P::Registro(d, s);

    // The display turns by -0.5 radians and doubles lengths: source pair
    // along +X, target pair at -0.5 radians and twice as long.
    ASSERT_TRUE(d.FijaTransformacion(0, 0, 1, 0, 0, 0, 2 * std::cos(-0.5), 2 * std::sin(-0.5)));
    // The transformation reports angle 0.5 and factor 2 for the -0.5 radian turn.
    EXPECT_NEAR(P::Angulo(d), 0.5, 1e-12);
    EXPECT_NEAR(P::Factor(d), 2, 1e-12);
    // The loaded symbol sits where TransformaPunto sends (1,1), and its angle 1.0 becomes 1.0 -
    // 0.5 = 0.5, while the record keeps its stored values.
    cldGElto& e = P::Carga(d, s);
    double x = 1, y = 1;
    d.TransformaPunto(x, y);
    EXPECT_DOUBLE_EQ(e.X0, x);
    EXPECT_DOUBLE_EQ(e.Y0, y);
    EXPECT_NEAR(e.Angulo, 0.5, 1e-6);
    EXPECT_EQ(P::Registro(d, s), antes);

    // The dimension length doubles from 10 to 20, and the line's first point follows the symbol's
    // point.
    EXPECT_NEAR(P::Carga(d, a).AcotDist, 20, 1e-5);

    cldGElto& linea = P::Carga(d, l);
    double px, py, pz;
    linea.PrimerPunto();
    linea.LeePunto(px, py, pz);
    EXPECT_NEAR(px, x, 1e-9);
    EXPECT_NEAR(py, y, 1e-9);

    // After QuitaTransformacion, loads give the stored values again.
    d.QuitaTransformacion();
    EXPECT_EQ(P::Carga(d, s).X0, 1);
    EXPECT_NEAR(P::Carga(d, a).AcotDist, 10, 1e-6);
}

// Stores the catalogue in a new file, saves and closes it, then reopens it for editing and checks
// the elements, Ids and codes.
TEST(clDatConversion, IdaYVueltaPorElArchivo) {
    CarpetaPrueba carpeta;
    const std::string ruta = carpeta / "elementos.slv";
    const auto catalogo = Catalogo();
    std::vector<std::int32_t> registros;
    {
        clDat doc;
        DatINI d = prueba_documento::Nuevo(ruta);
        doc.Inicio(d, nullptr, "");
        doc.FijaEscalaRef(1000);
        for (const auto& c : catalogo) doc.AñadeCodigo(c.codigo);
        for (const auto& c : catalogo) registros.push_back(Guarda(doc, c.llena));
        doc.GuardaSiModificado(false, false);
    }
    clDat doc;
    DatINI a = prueba_documento::Apertura(ruta);
    doc.Inicio(a, nullptr, "");
    ASSERT_FALSE(doc.SoloConsulta());
    for (std::size_t i = 0; i < catalogo.size(); ++i) {
        cldGElto original;
        catalogo[i].llena(original);
        const cldGElto& leido = P::Carga(doc, registros[i]);
        EXPECT_EQ(Describe(leido), Describe(original)) << catalogo[i].nombre;
        EXPECT_EQ(leido.Id(), static_cast<std::int32_t>(i) + 1);
    }
    // The codes, used codes and shared texts came back as they were stored.
    EXPECT_TRUE(doc.BuscaCodigoNombre("pmuc"));
    std::int32_t indice;
    std::int16_t clase;
    EXPECT_EQ(doc.IndiceCodigo("PMUC", indice, clase), 303);
    // PMUC comes back as type 303 with kind 1540.
    EXPECT_EQ(clase, 1540);
}

TEST(clDatConversion, LeeEltoCompruebaElElementoActual) {
    clDat cerrado;
    // On an unopened document, LeeElto and IdElto both throw 51500.
    EXPECT_EQ(ErrorDe([&] { cerrado.LeeElto(); }).texto, "No Inicializado (clDat)");
    EXPECT_EQ(ErrorDe([&] { cerrado.IdElto(); }).numero, 51500);

    clDat d;
    AbreConCatalogo(d);
    const std::int32_t r = Guarda(d, Catalogo()[7].llena);  // label
    P::FijaEltoActual(d, r);
    // The stored label loads through the current element exactly as the catalogue filled it.
    EXPECT_EQ(d.LeeElto().Rotulo(), "Calle Mayor");
    EXPECT_EQ(&d.LeeElto(), &d.LeeElto());  // always the same work element
    EXPECT_EQ(d.IdElto(), 1);

    struct Caso {
        const char* nombre;
        std::function<void()> daña;
        const char* lee;
        const char* id;
    };
    const RegElemento antes = P::Registro(d, r);
    const RegCodigoUsado usado = P::CodigosUsados(d).Datos[antes.CodigoUsado];
    // A bad current index, a dead record or a used code with type 0 breaks both calls (-L and -I).
    // A deleted code (-cd) or a type mismatch (-tp) stops only LeeElto, and IdElto still answers
    // 1.
    const Caso casos[] = {
        {"fuera de la tabla", [&] { P::FijaEltoActual(d, 50); }, "Elemento Gráfico no válido-L",
         "Elemento Gráfico no válido-I"},
        {"sin elemento actual", [&] { P::FijaEltoActual(d, -1); }, "Elemento Gráfico no válido-L",
         "Elemento Gráfico no válido-I"},
        {"registro muerto", [&] { P::Registro(d, r).CodigoUsado = NingunoCorto; }, "Elemento Gráfico no válido-L",
         "Elemento Gráfico no válido-I"},
        {"codigo usado sin tipo", [&] { P::CodigosUsados(d).Datos[antes.CodigoUsado].Tipo = 0; },
         "Elemento Gráfico no válido-L", "Elemento Gráfico no válido-I"},
        {"codigo borrado", [&] { P::CodigosUsados(d).Datos[antes.CodigoUsado].IndCodigo = -1; },
         "Elemento Gráfico no válido-cd", nullptr},
        {"tipo distinto", [&] { P::CodigosUsados(d).Datos[antes.CodigoUsado].Tipo = 303; },
         "Elemento Gráfico no válido-tp", nullptr},
    };
    // Each case starts from the intact record and afterwards restores both the record and its used
    // entry.
    for (const auto& c : casos) {
        P::FijaEltoActual(d, r);
        c.daña();
        const ErrorPrueba e = ErrorDe([&] { d.LeeElto(); });
        EXPECT_EQ(e.numero, 51515) << c.nombre;
        EXPECT_EQ(e.texto, c.lee) << c.nombre;
        if (c.id) EXPECT_EQ(ErrorDe([&] { d.IdElto(); }).texto, c.id) << c.nombre;
        else EXPECT_EQ(d.IdElto(), 1) << c.nombre;
        P::Registro(d, r) = antes;
        P::CodigosUsados(d).Datos[antes.CodigoUsado] = usado;
    }
}

// Mutates random fields of random records 20000 times and requires each load either to succeed or
// to throw an ErrorSistema whose text carries " (clDat dGs->dGElto)". The fixed seed 12345 makes
// the runs repeatable.
TEST(clDatConversion, RegistrosAlAzarNuncaRompenLaCarga) {
    clDat d;
    AbreConCatalogo(d);
    const auto catalogo = Catalogo();
    for (const auto& c : catalogo) Guarda(d, c.llena);
    P::Cabecera(d).Indicadores |= IndHaySuperficies;
    auto& niveles = P::Niveles(d);
    niveles.Vacia();
    auto& lista = P::ListaSuperficies(d);
    lista.Vacia();
    std::mt19937 azar(12345);
    auto entero = [&](std::int64_t a, std::int64_t b) {
        return std::uniform_int_distribution<std::int64_t>(a, b)(azar);
    };
    // Eight surface levels, with states 1 to 3 and counts and starts ranging from negative to past
    // the 40-entry list.
    for (int i = 0; i < 8; ++i) {
        RegNivelSuperficie& n = niveles.Datos[niveles.TomaEntrada()];
        n.Estado = static_cast<std::int16_t>(entero(1, 3));
        n.NumLineas = static_cast<std::int16_t>(entero(-3, 40));
        n.PrimeraLinea = static_cast<std::int32_t>(entero(-5, 40));
        n.NumLinderos = static_cast<std::int16_t>(entero(-3, 40));
        n.PrimerLindero = static_cast<std::int32_t>(entero(-5, 40));
    }
    for (int i = 0; i < 40; ++i) lista.Datos[lista.TomaEntrada()] = static_cast<std::int32_t>(entero(-60, 60));
    // Extreme values first, then anything.
    const std::int64_t extremos[] = {-2147483648LL, -2147483647, -32768, -1, 0, 1, 31, 32, 255, 32767, 2147483647};
    auto campo = [&](std::int64_t a, std::int64_t b) {
        // entero(0, 3) == 0 picks an extreme value one time in four, clamped into the field's
        // range; for example 2147483647 becomes 32767 for a short field.
        if (entero(0, 3) == 0) return std::clamp(extremos[entero(0, 10)], a, b);
        return entero(a, b);
    };
    const std::int32_t ultimo = P::Elementos(d).Ultimo;
    int cargados = 0;
    for (int vuelta = 0; vuelta < 20000; ++vuelta) {
        const std::int32_t k = static_cast<std::int32_t>(entero(0, ultimo));
        const RegElemento antes = P::Registro(d, k);
        RegElemento& r = P::Registro(d, k);
        // Six groups of fields; the last one sets Simple1 to -1e38, 0 or 1e38 and Simple3 to NaN.
        switch (entero(0, 5)) {
        case 0: r.Entero1 = static_cast<std::int16_t>(campo(-32768, 32767)); break;
        case 1: r.Entero2 = static_cast<std::int16_t>(campo(-32768, 32767)); r.Entero3 = static_cast<std::int16_t>(campo(-32768, 32767)); break;
        case 2: r.Entero4 = static_cast<std::int16_t>(campo(-32768, 32767)); r.Indice = static_cast<std::int32_t>(campo(-2147483648LL, 2147483647)); break;
        case 3: r.Largo1 = static_cast<std::int32_t>(campo(-2147483648LL, 2147483647)); r.Largo2 = static_cast<std::int32_t>(campo(-2147483648LL, 2147483647)); break;
        case 4: r.Largo3 = static_cast<std::int32_t>(campo(-2147483648LL, 2147483647)); r.Largo4 = static_cast<std::int32_t>(campo(-2147483648LL, 2147483647)); r.IndSuperficie = static_cast<std::int32_t>(campo(-1, 9)); break;
        default: r.Simple1 = static_cast<float>(entero(-1, 1) * 1e38); r.Simple3 = std::nanf(""); r.TxtSuperCodigo = static_cast<std::int32_t>(campo(-2147483648LL, 2147483647)); break;
        }
        try {
            P::Carga(d, k);
            ++cargados;
        } catch (const ErrorSistema& e) {
            EXPECT_NE(e.Descripcion().find("(clDat dGs->dGElto)"), std::string::npos) << e.Descripcion();
        }
        // Half the time the record is restored; otherwise the damage accumulates over later
        // rounds.
        if (entero(0, 1) == 0) P::Registro(d, k) = antes;
    }
    // At least some loads must succeed, so the run does not only exercise failures.
    EXPECT_GT(cargados, 0);
    // The untouched elements of a fresh copy still load.
    clDat limpio;
    AbreConCatalogo(limpio);
    for (const auto& c : catalogo) EXPECT_NO_THROW(P::Carga(limpio, Guarda(limpio, c.llena)));
}
