/*
 * Exercises the Acot attribute routines in the order the dialog uses them. CargaAcot fills a
 * CajasAcot from a cldGElto and an EstadoVentana. CompruebaAcot validates the edited boxes through
 * a DialogoGrabado and, when capturing, stores them back into the state. EscribeAcot copies the
 * boxes onto the element. Each case builds a fresh element of type 311 and a default state, so no
 * values carry over between cases.
 */
#include <gtest/gtest.h>

#include "attributes/AtrAcot.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "tests/attributes/DialogoGrabado.h"
#include "tests/attributes/ElementoDeCodigo.h"


// Columns are the edit flag, the mode and offset put into the state, and the expected slider,
// focused box and distance enablement. For example, mode 2 with offset 150 expects slider 100,
// focus on txtDistancia and the distance box on; mode 3 with offset -150 expects -100, txtAlto and
// the distance box off.
TEST(AtrAcot, CargaModoYFoco) {
    struct Caso {
        bool modificar;
        std::int16_t modo;
        std::int16_t posicion;
        std::int32_t slider;
        const char* foco;
        bool distancia;
    };
    const std::vector<Caso> casos = {
        {false, 2, 150, 100, "txtDistancia", true},
        {false, 3, -150, -100, "txtAlto", false},
        {true, 2, 0, 0, "txtRotulo", false},
    };
    for (const auto& k : casos) {
        cldGElto e;
        ElementoDeTipo(e, 311);
        e.Rotulo("12.5");
        EstadoVentana estado;
        estado.ModoAcotacion = k.modo;
        estado.DesplazamientoAcotacion = k.posicion;
        estado.DistanciaAcotacion = 1.25;
        CajasAcot c = CargaAcot(e, estado, k.modificar);
        // When editing, the slider follows the element's own AcotDesp and ignores the state's
        // offset.
        EXPECT_EQ(c.Posicion, k.modificar ? e.AcotDesp() : k.slider);
        EXPECT_EQ(c.Foco, k.foco);
        EXPECT_EQ(c.DistanciaActiva, k.distancia);
        EXPECT_EQ(c.RotuloActivo, k.modificar);
        // The distance text always has three decimals here, so the state's 1.25 loads as "1.250"
        // in every mode.
        EXPECT_EQ(c.txtDistancia, "1.250");
    }
}

TEST(AtrAcot, Comprobaciones) {
    struct Caso {
        bool modificar, modo2;
        const char *alto, *rotulo, *distancia;
        std::vector<bool> respuestas;
        std::vector<std::string> textos;
    };
    const std::string vacio = "El valor de acotación está vacío. Debe contener un valor numérico.";
    const std::string noNumero = "El valor de acotación no es un valor numérico válido.";
    // Rótulo checks apply only when editing, and distance checks only in mode 2. The mode-3
    // capture case with distance "-7" therefore raises no message.
    const std::vector<Caso> casos = {
        {false, true, "10", "", "0", {true}, {"Valor de Distancia NULO.\r\n¿Correcto?"}},
        {false, true, "10", "", "0", {false}, {"Valor de Distancia NULO.\r\n¿Correcto?"}},
        {false, true, "10", "", "-0.5", {}, {"Valor de Distancia no válido."}},
        {false, true, "10", "", "1e400", {}, {"Valor de Distancia no válido."}},
        {false, false, "10", "", "-7", {}, {}},
        {true, true, "10", "0", "-7", {}, {noNumero}},
        {true, true, "10", "abc", "", {}, {noNumero}},
        {true, true, "10", "0,0", "", {}, {noNumero}},
        {true, true, "10", "  ", "", {}, {vacio}},
        {true,
         true,
         "0",
         "12,35",
         "",
         {},
         {"Alto Carácter y Símbolos:   Valor no válido.\r\n(Valores válidos 1 a 9999)."}},
    };
    for (const auto& k : casos) {
        cldGElto e;
        ElementoDeTipo(e, 311);
        EstadoVentana estado;
        estado.ModoAcotacion = k.modo2 ? 2 : 3;
        estado.DistanciaAcotacion = 9;
        CajasAcot c = CargaAcot(e, estado, k.modificar);
        c.txtAlto = k.alto;
        c.txtRotulo = k.rotulo;
        c.txtDistancia = k.distancia;
        c.Posicion = 40;
        DialogoGrabado d;
        d.respuestas.assign(k.respuestas.begin(), k.respuestas.end());
        const bool bien = CompruebaAcot(c, estado, k.modificar, d);
        std::vector<std::string> textos;
        for (const auto& a : d.avisos) textos.push_back(a.texto);
        EXPECT_EQ(textos, k.textos) << k.rotulo << "|" << k.distancia;
        // Acceptance is expected when no message was shown, or when the single message was a
        // question answered yes; a question answered no makes CompruebaAcot return false.
        EXPECT_EQ(bien, k.textos.empty() || (k.respuestas.size() == 1 && k.respuestas[0]));
        // A capture stores the validated boxes in the state: offset 40, height 10 and width 8. In
        // mode 3 the distance keeps its prior 9, even though the box held -7.
        if (!k.modificar) {
            EXPECT_EQ(estado.ModoAcotacion, k.modo2 ? 2 : 3);
            EXPECT_EQ(estado.DesplazamientoAcotacion, 40);
            EXPECT_EQ(estado.AltoTexto, 10);
            EXPECT_EQ(estado.AnchoTexto, 8);
            if (!k.modo2) {
                EXPECT_EQ(estado.DistanciaAcotacion, 9);
            }
        }
    }
}

TEST(AtrAcot, EscrituraAlModificar) {
    cldGElto e;
    ElementoDeTipo(e, 311);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(10, 0, 0);
    e.Rotulo("10.00");
    e.Alto(10);
    e.Ancho(3);
    e.AcotDesp(100);
    EstadoVentana estado;
    CajasAcot c = CargaAcot(e, estado, true);
    // Loading and writing straight back reports no change, yet the element's width still ends at 8
    // rather than the 3 set above.
    EXPECT_FALSE(EscribeAcot(c, e, true));
    EXPECT_EQ(e.Ancho(), 8);
    c.txtRotulo = " 12,35 ";
    c.Posicion = -100;
    EXPECT_TRUE(EscribeAcot(c, e, true));
    // The rótulo is stored trimmed, so " 12,35 " becomes "12,35"; the comma form is accepted when
    // writing.
    EXPECT_EQ(e.Rotulo(), "12,35");
    EXPECT_EQ(e.AcotDesp(), -100);
    // In capture mode the element is never written.
    CajasAcot k = CargaAcot(e, estado, false);
    k.txtAlto = "50";
    EXPECT_FALSE(EscribeAcot(k, e, false));
    EXPECT_EQ(e.Alto(), 10);
}
