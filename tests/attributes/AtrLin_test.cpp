/*
 * Exercises the Lin attribute routines against a DocumentoPrueba holding a small code list. The
 * Linea fixture ties together the document, an element built from one of those codes, the window
 * state, the boxes and a recorded dialog. Tests call Carga before Comprueba, since validation
 * works on the loaded boxes. Several tests then call EscribeLin to see which edits reach the
 * element. The edit flag is fixed when the fixture is built and passed to every routine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "attributes/AtrLin.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "tests/attributes/DialogoGrabado.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// Codes: 2D and 3D lines (the 3D code EJE carries a linear entity, MURO does
// not), a contour line, and a label code.
void Codigos(DocumentoPrueba& doc) {
    doc.Codigo("L2", 201).Codigo("EJE", 203).Codigo("MURO", 203, EnPantalla | 4).Codigo("CN", 202).Codigo("ROT", 301);
}

// The fixture members are built in declaration order, so the document exists before the
// constructor registers the codes and builds e from it.
struct Linea {
    DocumentoPrueba doc;
    cldGElto e;
    EstadoVentana estado;
    CajasLin c;
    DialogoGrabado d;
    bool modificar;

    explicit Linea(const std::string& codigo, bool modificar_ = false) : modificar(modificar_) {
        Codigos(doc);
        ElementoDeCodigo(*doc, e, codigo);
    }
    void Carga() { c = CargaLin(e, estado, modificar); }
    // Validation receives the document itself because coincident codes and entity numbers are
    // looked up in its code list.
    bool Comprueba() { return CompruebaLin(c, e, estado, modificar, &*doc, d); }
};

}  // namespace

TEST(AtrLin, CargaPorTipo) {
    struct Caso {
        const char* codigo;
        bool modificar, cota, elin, coinc, modo;
        const char* foco;
    };
    // Code L2 has neither height nor entity and focuses chkCoinc. CN focuses txtCota. EJE enables
    // the height only when capturing. MURO enables the height but not the entity, yet focus still
    // goes to txtElin. The mode box is enabled only when capturing.
    const std::vector<Caso> casos = {
        {"L2", false, false, false, true, true, "chkCoinc"}, {"CN", false, true, false, false, true, "txtCota"},
        {"CN", true, true, false, false, false, "txtCota"},  {"EJE", false, true, true, true, true, "txtElin"},
        {"EJE", true, false, true, true, false, "txtElin"},  {"MURO", false, true, false, true, true, "txtElin"},
    };
    for (const auto& k : casos) {
        Linea l(k.codigo, k.modificar);
        l.Carga();
        EXPECT_EQ(l.c.CotaActiva, k.cota) << k.codigo << k.modificar;
        EXPECT_EQ(l.c.ElinActiva, k.elin) << k.codigo;
        EXPECT_EQ(l.c.CoincActiva, k.coinc) << k.codigo;
        EXPECT_EQ(l.c.ModoActivo, k.modo) << k.codigo;
        EXPECT_EQ(l.c.Foco, k.foco) << k.codigo;
    }
    DocumentoPrueba doc;
    Codigos(doc);
    cldGElto r;
    ElementoDeCodigo(*doc, r, "ROT");
    // A label code such as ROT is rejected by SirveLin.
    EXPECT_FALSE(SirveLin(r));
}

TEST(AtrLin, ModoContinuoVectorYAnguloMinimos) {
    struct Caso {
        bool continuo;
        const char *vector, *angulo;
        std::vector<bool> respuestas;
        std::vector<std::string> cajas;
        double vectorGuardado, anguloGuardado;
    };
    // 30° in radians (atan(1)/45 is π/180), rounded through float to match how the stored angle is
    // compared below.
    const double rad30 = static_cast<double>(static_cast<float>(30 * std::atan(1.0) / 45));
    // The state starts at vector 7 and angle 0.1. A vector of 999 and an angle of 30 are stored,
    // but 999.5/30.5 and 1000/45 are both rejected and leave 7 and 0.1. An empty vector asks a
    // question; answering no fails the check, yet the angle of 10 is still stored. When not in
    // continuous mode, neither box is read.
    const std::vector<Caso> casos = {
        {true, "999", "30", {}, {}, 999, rad30},
        {true, "999.5", "30.5", {}, {"txtVector", "txtAngulo"}, 7, 0.1},
        {true, "1000", "45", {}, {"txtVector", "txtAngulo"}, 7, 0.1},
        {true, "", "10", {false}, {"txtVector"}, 7, static_cast<float>(10 * std::atan(1.0) / 45)},
        {true, "", "0", {true, true}, {"txtVector", "txtAngulo"}, 0, 0},
        {false, "abc", "-5", {}, {}, 7, 0.1},
    };
    for (const auto& k : casos) {
        Linea l("L2");
        l.estado.VectorMinimo = 7;
        l.estado.AnguloMinimo = 0.1;
        l.Carga();
        l.c.Continuo = k.continuo;
        l.c.txtVector = k.vector;
        l.c.txtAngulo = k.angulo;
        l.d.respuestas.assign(k.respuestas.begin(), k.respuestas.end());
        // The expected result is false if any question was answered no, or if more boxes were
        // flagged than questions answered, which means a plain error message was shown.
        const bool preguntaNo = std::find(k.respuestas.begin(), k.respuestas.end(), false) != k.respuestas.end();
        const bool mensajes = k.cajas.size() > k.respuestas.size();
        EXPECT_EQ(l.Comprueba(), !preguntaNo && !mensajes) << k.vector << "/" << k.angulo;
        EXPECT_EQ(l.d.Cajas(), k.cajas) << k.vector << "/" << k.angulo;
        EXPECT_EQ(l.estado.ModoContinuo, k.continuo);
        EXPECT_EQ(l.estado.VectorMinimo, k.vectorGuardado) << k.vector;
        EXPECT_FLOAT_EQ(static_cast<float>(l.estado.AnguloMinimo), static_cast<float>(k.anguloGuardado)) << k.angulo;
    }
}

TEST(AtrLin, CotaYEntidadLineal) {
    struct Caso {
        const char* codigo;
        const char *cota, *elin;
        std::vector<bool> respuestas;
        std::vector<std::string> textos;
    };
    const std::string rango = "Número de Entidad Lineal\r\nno válido. (Valores válidos 0 a 999999999).";
    // The zero-height question appears only for the contour code CN; EJE with height 0 passes
    // silently. A height of ±10000000 is accepted and 10000000.5 is not. An entity number of 0
    // asks a question, while -1 and 1000000000 get the range message. MURO does not check its
    // entity number at all.
    const std::vector<Caso> casos = {
        {"CN", "0", "", {false}, {"Cota (z) NULA.\r\n¿Correcto?"}},
        {"EJE", "0", "5", {}, {}},
        {"CN", "10000000", "", {}, {}},
        {"EJE", "-10000000", "0", {true}, {"Número de Entidad Lineal NULO.\r\n¿Correcto?"}},
        {"EJE", "1", "-1", {}, {rango}},
        {"EJE", "1", "1000000000", {}, {rango}},
        {"EJE", "10000000.5", "1", {}, {"Valor de Cota (z) no válido"}},
        {"MURO", "1", "-1", {}, {}},
    };
    for (const auto& k : casos) {
        Linea l(k.codigo);
        l.Carga();
        l.c.txtCota = k.cota;
        l.c.txtElin = k.elin;
        l.d.respuestas.assign(k.respuestas.begin(), k.respuestas.end());
        l.Comprueba();
        std::vector<std::string> textos;
        for (const auto& a : l.d.avisos) textos.push_back(a.texto);
        EXPECT_EQ(textos, k.textos) << k.codigo << " " << k.cota << " " << k.elin;
    }
}

// An unknown code is flagged on txtCd1. The line's own code with number 0 is flagged once, and
// with -5 twice. Codes match case-insensitively ("eje"). The numbers next to "muro" and "rot" are
// reset to 0, and a blank code with -1 still has its number flagged.
TEST(AtrLin, CodigosCoincidentes) {
    struct Caso {
        const char* codigo;  // the line's own code
        std::array<const char*, 3> cd, eln;
        std::vector<std::string> cajas;
        std::array<const char*, 3> elnDespues;
    };
    const std::vector<Caso> casos = {
        {"L2", {"XYZ", "", ""}, {"1", "", ""}, {"txtCd1"}, {"1", "", ""}},
        {"EJE", {"EJE", "", ""}, {"0", "", ""}, {"txtEln1"}, {"0", "", ""}},
        {"EJE", {"EJE", "", ""}, {"-5", "", ""}, {"txtEln1", "txtEln1"}, {"-5", "", ""}},
        {"L2", {"eje", "muro", "rot"}, {"12", "7", "9"}, {}, {"12", "0", "0"}},
        {"L2", {"", "", ""}, {"-1", "", ""}, {"txtEln1"}, {"-1", "", ""}},
    };
    for (const auto& k : casos) {
        Linea l(k.codigo);
        // The document's current code is set to CN first, so the final check shows that validation
        // restores it after looking up other codes.
        l.doc->BuscaCodigo("CN");
        l.Carga();
        l.c.chkCoinc = true;
        l.c.txtElin = "3";
        for (std::size_t i = 0; i < 3; ++i) {
            l.c.txtCd[i] = k.cd[i];
            l.c.txtEln[i] = k.eln[i];
        }
        EXPECT_EQ(l.Comprueba(), k.cajas.empty()) << k.cd[0];
        EXPECT_EQ(l.d.Cajas(), k.cajas) << k.cd[0] << " " << k.eln[0];
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(l.c.txtEln[i], k.elnDespues[i]) << k.cd[i];
        EXPECT_EQ(l.doc->NombreCodigo(), "CN");  // the current code is the same
    }
    Linea l("L2");
    l.Carga();
    l.c.chkCoinc = true;
    l.c.txtCd[0] = "XYZ";
    l.Comprueba();
    EXPECT_EQ(l.d.Ultimo(), "Código coincidente 1 (XYZ) no existe en\r\nlista de códigos.");
    Linea m("EJE");
    m.Carga();
    m.c.txtElin = "3";
    m.c.chkCoinc = true;
    m.c.txtCd[1] = "EJE";
    m.c.txtEln[1] = "0";
    m.Comprueba();
    EXPECT_EQ(
        m.d.Ultimo(),
        "N. Entidad Lineal coincidente que acompaña al\r\ncódigo 2 (EJE) no válido. (Valores válidos 1 a 999999999).");
}

TEST(AtrLin, LasCoincidenciasSoloSeReescribenSiCambian) {
    struct Caso {
        const char* nombre;
        std::function<void(CajasLin&)> cambia;
        bool cambiado;
        std::vector<std::pair<std::int32_t, std::string>> despues;
    };
    // Coincidences added as 10, 30 and 20 load and read back in descending number order: 30, 20,
    // 10. Validating without changes writes nothing, editing one number rewrites it, unticking the
    // box removes them all, and blanking the first code drops that entry.
    const std::vector<Caso> casos = {
        {"nada", [](CajasLin&) {}, false, {{30, "EJE"}, {20, "eje"}, {10, "Eje"}}},
        {"número 2", [](CajasLin& c) { c.txtEln[1] = "25"; }, true, {{30, "EJE"}, {25, "eje"}, {10, "Eje"}}},
        {"sin casilla", [](CajasLin& c) { c.chkCoinc = false; }, true, {}},
        {"borra 1", [](CajasLin& c) { c.txtCd[0] = ""; }, true, {{20, "eje"}, {10, "Eje"}}},
    };
    for (const auto& k : casos) {
        Linea l("EJE", true);
        l.e.Elin(5);
        l.e.AñadeCoincidencia(10, "Eje");
        l.e.AñadeCoincidencia(30, "EJE");
        l.e.AñadeCoincidencia(20, "eje");
        l.Carga();
        EXPECT_EQ(l.c.txtCd[0], "EJE");
        EXPECT_EQ(l.c.txtEln[2], "10");
        k.cambia(l.c);
        ASSERT_TRUE(l.Comprueba()) << k.nombre;
        EXPECT_EQ(EscribeLin(l.c, l.e, true), k.cambiado) << k.nombre;
        std::vector<std::pair<std::int32_t, std::string>> despues;
        std::int32_t n;
        std::string cod;
        l.e.PrimeraCoincidencia();
        while (l.e.LeeCoincidencia(n, cod)) despues.emplace_back(n, cod);
        EXPECT_EQ(despues, k.despues) << k.nombre;
    }
}

TEST(AtrLin, EscrituraDeCotaYEntidad) {
    // Contour line being edited: z written only when its text changed.
    for (const char* cota : {"12.346", "12.3460"}) {
        Linea l("CN", true);
        l.e.Z0 = 12.34567;
        l.Carga();
        l.c.txtCota = cota;
        ASSERT_TRUE(l.Comprueba());
        EXPECT_EQ(EscribeLin(l.c, l.e, true), std::string(cota) != "12.346");
    }
    // A 3D line: its z is never written; a changed entity number is.
    Linea l("EJE", true);
    l.e.Z0 = 4;
    l.e.Elin(8);
    l.Carga();
    EXPECT_EQ(l.c.txtElin, "8");
    l.c.txtCota = "99";
    // The entity text "9.5" is stored as 10, while the changed height of 99 is ignored and z stays
    // 4.
    l.c.txtElin = "9.5";
    ASSERT_TRUE(l.Comprueba());
    EXPECT_TRUE(EscribeLin(l.c, l.e, true));
    EXPECT_EQ(l.e.Z0, 4);
    EXPECT_EQ(l.e.Elin(), 10);
}

TEST(AtrLin, NumeroElegidoEnElSelector) {
    Linea l("EJE");
    l.Carga();
    l.c.txtEln[1] = "4";
    // The index is 1-based for the coincidence boxes, so 2 fills txtEln[1]. A chosen number of 0
    // leaves the box untouched.
    NumeroElegidoLin(l.c, 2, 123, l.d);
    EXPECT_EQ(l.c.txtEln[1], "123");
    NumeroElegidoLin(l.c, 2, 0, l.d);
    EXPECT_EQ(l.c.txtEln[1], "123");
    // Index 0 targets the line's own entity box. 1000000000 is out of range, so the box becomes
    // "0" and txtElin is flagged.
    NumeroElegidoLin(l.c, 0, 1000000000, l.d);
    EXPECT_EQ(l.c.txtElin, "0");
    EXPECT_EQ(l.d.Cajas(), std::vector<std::string>{"txtElin"});
}
