// Accessors of the current code.
#include <functional>

#include "tests/support/DocumentoPrueba.h"

using namespace prueba_documento;
using A = AccesoDocumento;

namespace {

// Adds a type 203 code with a level, a value and flags 0x1000, then a type 303 code of kind 1140;
// the last code added becomes current.
struct ConDosCodigos {
    CarpetaPrueba carpeta;
    clDat doc;
    ConDosCodigos() {
        DatINI d = Apertura(carpeta / "a.slv");
        doc.Inicio(d, nullptr, "");
        RegCodigo linea;
        linea.Tipo = 203;
        linea.Nombre = "Linde";
        linea.Nombre2 = " segundo ";
        linea.Nivel = 4;
        linea.Valor = 12;
        linea.Banderas = 0x1000;
        doc.AñadeCodigo(linea);
        RegCodigo parcela;
        parcela.Tipo = 303;
        parcela.Nombre = "PARCELA";
        parcela.Estilo = 1140;
        parcela.Banderas = 0x1000;
        doc.AñadeCodigo(parcela);
    }
};

}  // namespace

TEST(ClDatCodigoActual, LecturasDelCodigoActual) {
    ConDosCodigos c;
    clDat& doc = c.doc;
    // PARCELA is current at index 1 and, since it was added without a level, reads level 0.
    EXPECT_EQ(doc.IndiceCodigoActual(), 1);
    EXPECT_EQ(doc.TipoCodigo(), 303);
    EXPECT_EQ(doc.EstiloCodigo(), 1140);
    EXPECT_EQ(doc.NivelCodigo(), 0);
    EXPECT_EQ(doc.NumeroCodigos(), 2);
    // BuscaCodigo ignores case and moves the current code; the second name comes back trimmed.
    ASSERT_TRUE(doc.BuscaCodigo("linde"));
    EXPECT_EQ(doc.NombreCodigo(), "Linde");
    EXPECT_EQ(doc.NombreCodigo2(), "segundo");
    EXPECT_TRUE(doc.EsEntidadLineal());
    EXPECT_EQ(doc.NivelCodigo(), 4);
    EXPECT_EQ(doc.ValorCodigo(), 12);
    EXPECT_EQ(doc.EstiloCodigo(), 0);  // 0 is a centroid kind too
    doc.GuardaSiModificado(false, false);
    // Adding bit 0x4 to the flags marks the document modified and makes EsEntidadLineal false.
    doc.FijaBanderasCodigo(0x1004);
    EXPECT_TRUE(doc.Modificado());
    EXPECT_EQ(doc.BanderasCodigo(), 0x1004);
    EXPECT_FALSE(doc.EsEntidadLineal());

    // A deleted slot: the type reads 0, the record cannot be read.
    A::Codigos(doc).Datos[0].Tipo = 0;
    // In a slot whose type is 0, TipoCodigo answers 0, EstiloCodigo answers 32767 and NombreCodigo
    // answers an empty string. Each call listed below throws 51505, with its letter as the suffix
    // of the text.
    EXPECT_EQ(doc.TipoCodigo(), 0);
    EXPECT_EQ(doc.EstiloCodigo(), 32767);
    EXPECT_EQ(doc.NombreCodigo(), "");
    struct Caso {
        const char* letra;
        std::function<void()> f;
    };
    const Caso casos[] = {
        {"L", [&] { doc.DatosCodigo(); }},
        {"E", [&] { doc.FijaDatosCodigo(RegCodigo{}); }},
        {"FL", [&] { doc.BanderasCodigo(); }},
        {"FE", [&] { doc.FijaBanderasCodigo(1); }},
        {"T", [&] { doc.EsEntidadLineal(); }},
        {"C", [&] { doc.NivelCodigo(); }},
        {"N", [&] { doc.IndiceCodigoActual(); }},
        {"Ñ", [&] { doc.ValorCodigo(); }},
    };
    for (const auto& caso : casos) EXPECT_EQ(ErrorDe(51505, caso.f), std::string("Código no válido-") + caso.letra);
}

// With no code at all, NombreCodigo still answers empty while TipoCodigo and EstiloCodigo throw.
TEST(ClDatCodigoActual, SinCodigoActual) {
    CarpetaPrueba carpeta;
    clDat doc;
    DatINI d = Apertura(carpeta / "a.slv");
    doc.Inicio(d, nullptr, "");
    EXPECT_EQ(doc.NombreCodigo(), "");
    EXPECT_EQ(doc.NumeroCodigos(), 0);
    EXPECT_EQ(ErrorDe(51505, [&] { doc.TipoCodigo(); }), "Código no válido-T");
    EXPECT_EQ(ErrorDe(51505, [&] { doc.EstiloCodigo(); }), "Código no válido-C");
}

TEST(ClDatCodigoActual, FijaDatosCodigo) {
    ConDosCodigos c;
    clDat& doc = c.doc;
    ASSERT_TRUE(doc.BuscaCodigo("LINDE"));
    // Elements were stored with this name as a 203.
    const std::int32_t u = A::CodigosUsados(doc).TomaEntrada();
    A::CodigosUsados(doc).Datos[static_cast<std::size_t>(u)] = RegCodigoUsado{203, -1, "LINDE"};

    RegCodigo r = doc.DatosCodigo();
    r.Nombre = "OTRA";
    // The checks run in this order: rename gives 51508, invalid type 7 gives 51507, and a type
    // change from 203 to 201 gives 51514. None of them changes the code.
    EXPECT_EQ(ErrorDe(51508, [&] { doc.FijaDatosCodigo(r); }), "Cambio de nombre de código no permitido (clDat)");
    r.Nombre = "LINDE";
    r.Tipo = 7;
    EXPECT_EQ(ErrorDe(51507, [&] { doc.FijaDatosCodigo(r); }), "Tipo de código no válido (clDat-p)");
    r.Tipo = 201;
    EXPECT_EQ(ErrorDe(51514, [&] { doc.FijaDatosCodigo(r); }), "Cambio de Tipo de código no permitido (clDat)");
    EXPECT_EQ(doc.TipoCodigo(), 203);

    doc.GuardaSiModificado(false, false);
    // With IndHaySuperficies set, an accepted change marks the surfaces as out of date.
    A::Cabecera(doc).Indicadores |= IndHaySuperficies;
    r.Tipo = 203;
    r.Descripcion = "nueva";
    doc.FijaDatosCodigo(r);
    EXPECT_EQ(doc.NombreCodigo(), "LINDE");
    EXPECT_EQ(doc.DatosCodigo().Descripcion, "nueva");
    EXPECT_TRUE(doc.Modificado());
    EXPECT_TRUE(doc.SuperficiesDesfasadas());
    // The used-code entry that had lost its code points to it again.
    EXPECT_EQ(A::CodigosUsados(doc).Datos[static_cast<std::size_t>(u)].IndCodigo, 0);
}
