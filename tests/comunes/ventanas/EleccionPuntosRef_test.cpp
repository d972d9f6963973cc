// A dialog's "Puntos Ref." button through the choosing helper, with a list
// that records how it was opened and answers a scripted slot.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <fstream>

#include "raster/Selectores.h"
#include "comunes/ventanas/EleccionPuntosRef.h"
#include "core/base/CoordenadaIndefinida.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/EntornoUsuario.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

struct ListaGrabadora : SelectorPuntosRef {
    static inline int abiertas = 0;
    static inline int respuesta = -1;
    static inline bool edicion = true, visualizar = true;
    static inline std::string copyRight;
    static inline PuntosReferencia recibidos;
    PuntosReferencia puntos;
    void valCopyRight(const std::string& t) override { copyRight = t; }
    void PonerPuntosRef(bool e, bool v, const PuntosReferencia& p) override {
        edicion = e, visualizar = v, recibidos = puntos = p;
    }
    void Muestra(QWidget*) override { ++abiertas; }
    void LeerPuntosRef(int& indice, bool& v, PuntosReferencia& p) const override {
        indice = respuesta, v = true, p = puntos;
    }
};

struct Entorno : EntornoUsuario {
    GuionAvisos guion;
    VentanaRegistrada<SelectorPuntosRef> lista{Ventanas::frmVondPtsRef,
                                               [] { return std::make_unique<ListaGrabadora>(); }};
    Entorno() : EntornoUsuario("config") { ListaGrabadora::abiertas = 0; }
    void Archivo(const std::string& texto) { std::ofstream(dir / "programa/PuntosRef.txt") << texto; }
};

}  // namespace

TEST(EleccionPuntosRef, PuntoElegidoOPitido) {
    struct Caso {
        int respuesta;
        bool punto;
    };
    // Slot 0 and 2 hold points; 1 is empty, 11 and -1 and 12 are no choice.
    const Caso casos[] = {{2, true}, {0, true}, {1, false}, {11, false}, {-1, false}, {12, false}};
    Entorno e;
    e.Archivo("1.5,2.25,3\r\nbasura\r\n-7.123456,8\r\n");
    EleccionPuntosRef eleccion;
    QLineEdit x, y;
    int pitidos = 0;
    for (const Caso& c : casos) {
        x.setText("antes");
        ListaGrabadora::respuesta = c.respuesta;
        const std::optional<PuntoXYZ> p = eleccion.Elige("SelvatroPlus", nullptr, &x, &y);
        EXPECT_EQ(p.has_value(), c.punto) << c.respuesta;
        if (!c.punto) ++pitidos;
        EXPECT_EQ(e.guion->pitidos, pitidos) << c.respuesta;
        EXPECT_EQ(x.text() != "antes", c.punto) << c.respuesta;
    }
    EXPECT_EQ(ListaGrabadora::abiertas, 6);
    // The list was opened choosing, the option off, with the dialog's caption.
    EXPECT_FALSE(ListaGrabadora::edicion);
    EXPECT_FALSE(ListaGrabadora::visualizar);
    EXPECT_EQ(ListaGrabadora::copyRight, "SelvatroPlus");
    ListaGrabadora::respuesta = 2;
    const std::optional<PuntoXYZ> p = eleccion.Elige("SelvatroPlus", nullptr, &x, &y);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->X, -7.123456);  // the point unrounded, the boxes with four decimals
    EXPECT_EQ(x.text(), "-7.1235");
    EXPECT_EQ(y.text(), "8.0000");
}

// The file is read at the first click and kept once it gave a point; while
// it gives none, it is read again at every click (and the list never opens).
TEST(EleccionPuntosRef, ArchivoLeidoUnaVezSiDioPuntos) {
    Entorno e;
    EleccionPuntosRef eleccion;
    ListaGrabadora::respuesta = 0;
    EXPECT_FALSE(eleccion.Elige("Selvatro", nullptr));
    e.Archivo("0,0,0\r\n");
    EXPECT_FALSE(eleccion.Elige("Selvatro", nullptr));
    EXPECT_EQ(ListaGrabadora::abiertas, 0);
    EXPECT_EQ(e.guion->pitidos, 2);
    e.Archivo("4,5,6\r\n");
    std::optional<PuntoXYZ> p = eleccion.Elige("Selvatro", nullptr);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->Z, 6);
    EXPECT_TRUE(eleccion.Cargados());
    EXPECT_EQ(ListaGrabadora::recibidos[1].X, CoordenadaIndefinida);
    e.Archivo("9,9,9\r\n");
    p = eleccion.Elige("Selvatro", nullptr);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->X, 4);  // the table of the first reading
}

// With no list registered the button only beeps.
TEST(EleccionPuntosRef, SinListaPitido) {
    EntornoUsuario e("config");
    GuionAvisos guion;
    std::ofstream(e.dir / "programa/PuntosRef.txt") << "1,2,3\r\n";
    const auto previa = Ventanas::Registra(Ventanas::frmVondPtsRef, {});
    EleccionPuntosRef eleccion;
    EXPECT_FALSE(eleccion.Elige("Selvatro", nullptr));
    EXPECT_EQ(guion->pitidos, 1);
    Ventanas::Registra(Ventanas::frmVondPtsRef, previa);
}
