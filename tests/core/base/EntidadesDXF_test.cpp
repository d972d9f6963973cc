// The shared entity reader: what ends an entity and what its caller meets
// next, in each dialect, over small files written here.
#include "core/base/EntidadesDXF.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Archivos.h"
#include "tests/support/Pruebas.h"

namespace {

using Grupos = std::vector<std::pair<std::string, std::string>>;

struct Lectura {
    std::unique_ptr<LectorGruposDXF> grupos;
    std::unique_ptr<LectorEntidadesDXF> entidades;
    Lectura(const std::string& ruta, NegativoDXF negativo) {
        grupos = std::make_unique<LectorGruposDXF>(archivos().AbreLectura(ruta));
        entidades = std::make_unique<LectorEntidadesDXF>(*grupos, negativo);
    }
};

}  // namespace

// A negative group code inside an entity ends it in the import's dialect
// (and is taken); the floor plans' dialect skips it, but for -1, which ends
// the entity and is the next group its caller meets, as the file's end.
TEST(EntidadesDXF, CodigosNegativosSegunElDialecto) {
    struct Caso {
        const char* nombre;
        Grupos grupos;  // after "0 POINT"
        bool completa[2];
        std::int32_t siguiente[2];
    } casos[] = {
        {"sin negativos", {{"8", "C"}, {"10", "1"}, {"999", "nota"}, {"20", "2"}, {"0", "SIGUE"}}, {true, true}, {0, 0}},
        {"-5 en medio", {{"8", "C"}, {"10", "1"}, {"-5", "x"}, {"20", "2"}, {"0", "SIGUE"}}, {false, true}, {20, 0}},
        {"-1 al final", {{"8", "C"}, {"10", "1"}, {"20", "2"}, {"-1", "x"}, {"0", "SIGUE"}}, {true, true}, {0, -1}},
        {"-1 en medio", {{"8", "C"}, {"-1", "x"}, {"10", "1"}, {"20", "2"}, {"0", "SIGUE"}}, {false, false}, {10, -1}},
        {"fin de archivo", {{"8", "C"}, {"10", "1"}, {"20", "2"}}, {true, true}, {-1, -1}},
    };
    CarpetaPrueba c;
    const NegativoDXF dialectos[] = {NegativoDXF::TerminaEntidad, NegativoDXF::MenosUnoEsFin};
    for (const Caso& k : casos) {
        std::string texto = "  0\r\nPOINT\r\n";
        for (const auto& [codigo, valor] : k.grupos) texto += codigo + "\r\n" + valor + "\r\n";
        const std::string ruta = c / "a.dxf";
        std::ofstream(ruta, std::ios::binary) << texto;
        for (int d = 0; d < 2; ++d) {
            SCOPED_TRACE(std::string(k.nombre) + (d ? " (planos)" : " (importación)"));
            Lectura l(ruta, dialectos[d]);
            std::string t;
            double n = 0;
            ASSERT_EQ(l.entidades->SiguienteGrupo(t, n), 0);
            ASSERT_EQ(TipoEntidadDeNombre(t), TipoEntidadDXF::Punto);
            GruposEntidadDXF e;
            EXPECT_EQ(l.entidades->Lee(TipoEntidadDXF::Punto, e), k.completa[d]);
            EXPECT_EQ(e.Capa, "C");
            EXPECT_EQ(l.entidades->SiguienteGrupo(t, n), k.siguiente[d]);
            if (k.siguiente[d] == 0) {
                EXPECT_EQ(t, "SIGUE");
            }
        }
    }
}

// The groups each kind takes, as written: the text's alignment point and
// height, the angles in degrees, a vertex without a layer of its own.
TEST(EntidadesDXF, GruposDeCadaClase) {
    CarpetaPrueba c;
    const std::string ruta = c / "b.dxf";
    std::ofstream(ruta, std::ios::binary)
        << "  8\r\n T \r\n 11\r\n5\r\n 21\r\n6\r\n 31\r\n7\r\n 40\r\n2.5\r\n 50\r\n400\r\n  1\r\n  hola \r\n"
           "  0\r\nVERTEX\r\n  8\r\nV\r\n 10\r\n1\r\n 20\r\n2\r\n 38\r\n3\r\n 50\r\n9\r\n"
           "  0\r\nLINE\r\n  8\r\nL\r\n 10\r\n1\r\n 20\r\n2\r\n 38\r\n3\r\n 11\r\n4\r\n 21\r\n5\r\n 50\r\n9\r\n  0\r\nEOF\r\n";
    Lectura l(ruta, NegativoDXF::TerminaEntidad);
    GruposEntidadDXF e;
    ASSERT_TRUE(l.entidades->Lee(TipoEntidadDXF::Texto, e));
    EXPECT_EQ(e.Capa, "T");
    EXPECT_EQ(e.Texto, "hola");
    EXPECT_EQ(e.X, 5);
    EXPECT_EQ(e.Y, 6);
    EXPECT_EQ(e.Z, 7);
    EXPECT_TRUE(e.HayAlto);
    EXPECT_EQ(e.Alto, 2.5);
    EXPECT_EQ(e.Grados, 400);
    std::string t;
    double n = 0;
    ASSERT_EQ(l.entidades->SiguienteGrupo(t, n), 0);
    ASSERT_TRUE(l.entidades->Lee(TipoEntidadDeNombre(t), e));
    EXPECT_EQ(e.Capa, "");
    EXPECT_EQ(e.Z, 3);
    EXPECT_EQ(e.Grados, 0);
    ASSERT_EQ(l.entidades->SiguienteGrupo(t, n), 0);
    ASSERT_TRUE(l.entidades->Lee(TipoEntidadDeNombre(t), e));
    EXPECT_EQ(e.Z, 0) << "a line has no elevation";
    EXPECT_EQ(e.X2, 4);
    EXPECT_EQ(e.Y2, 5);
    EXPECT_EQ(e.Grados, 0);
    ASSERT_EQ(l.entidades->SiguienteGrupo(t, n), 0);
    EXPECT_EQ(t, "EOF");
    EXPECT_EQ(TipoEntidadDeNombre("LWPOLYLINE"), TipoEntidadDXF::PolilineaLW);
    EXPECT_EQ(TipoEntidadDeNombre("point"), TipoEntidadDXF::Ninguna);
    EXPECT_EQ(NombreEntidadDXF(static_cast<TipoEntidadDXF>(15)), "??");
}
