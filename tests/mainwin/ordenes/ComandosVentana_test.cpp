// The Ventana menu on a session: each arrangement reaches the frame only
// while a file is shown, the graphic window keeping the focus; the maximise
// button asks the frame for it.
#include "mainwin/ordenes/ComandosVentana.h"

#include "tests/mainwin/ordenes/MarcoGrabador.h"

TEST(ComandosVentana, DisposicionesConArchivoMostrado) {
    const std::pair<const char*, std::vector<std::string>> casos[] = {
        {"mnuWindowCascade", {"Arrange:0", "FocoGrafica"}},
        {"mnuWindowTileHorizontal", {"Arrange:1", "FocoGrafica"}},
        {"mnuWindowTileVertical", {"Arrange:2", "FocoGrafica"}},
    };
    for (const auto& [entrada, llamadas] : casos) {
        SesionPrueba sin(false);
        RegistraComandosVentana(sin.t, sin.s, sin.marco);
        sin.t.Ejecuta(entrada);
        EXPECT_TRUE(sin.marco.llamadas.empty()) << entrada;
        SesionPrueba p;
        RegistraComandosVentana(p.t, p.s, p.marco);
        p.ConGrafica();
        p.t.Ejecuta(entrada);
        EXPECT_EQ(p.marco.llamadas, llamadas) << entrada;
    }
    SesionPrueba p;
    RegistraComandosVentana(p.t, p.s, p.marco);
    p.t.EjecutaClave("MosaicV");
    p.t.EjecutaClave("Maximiz");
    EXPECT_TRUE(p.marco.llamadas.empty());
    p.ConGrafica();
    p.t.EjecutaClave("MosaicV");
    p.t.EjecutaClave("Maximiz");
    EXPECT_EQ(p.marco.llamadas, (std::vector<std::string>{"Arrange:2", "FocoGrafica", "Arrange:4"}));
}
