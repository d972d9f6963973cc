// The Modificar menu on a session: each editing command passes its gate
// (a file, draw mode, a selection) before it reaches the graphic window;
// "Visualizar extremos" switches the ends with its entry and button.
#include "mainwin/ordenes/ComandosModificar.h"

#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

// A selected line of code "281", or none, in draw mode or not.
void Prepara(SesionPrueba& p, bool seleccion, bool dibujo) {
    p.doc.Codigo("281", 201, EnPantalla | Sel2);
    p.doc.Linea("281", 201, {{0, 0}, {10, 10}});
    if (seleccion) {
        p.s.Dat->PrimerElto();
        p.s.Dat->SeleccionaElto();
    }
    if (dibujo) p.Dibujo();
}

}  // namespace

TEST(ComandosModificar, OrdenesTrasSuPuerta) {
    using enum CodigoComando;
    struct Caso {
        const char* entrada;
        std::string conSeleccion;  // queued in draw mode with a selection
        bool sinSeleccion;          // also without one (else a beep)
    };
    const Caso casos[] = {
        {"mnuModificarCodigo", Encolados(ModificarCodigo), false},
        {"mnuModificarAtributos", Encolados(ModificarAtributos), false},
        {"mnuModificarVerticeAnterior", Encolados(ModificarAnterior), false},
        {"mnuModificarVerticeSiguiente", Encolados(ModificarSiguiente), false},
        {"mnuModificarGirar", Encolados(ModificarGirar), false},
        {"mnuModificarMover", Encolados(ModificarMover), false},
        {"mnuModificarDireccion", Encolados(ModificarDireccion), false},
        {"mnuModificarMoverVertice", Encolados(ModificarVerticeMover), false},
        {"mnuModificarBorrarVertice", Encolados(ModificarVerticeBorrar), false},
        {"mnuModificarCerrar", Encolados(ModificarCerrar), false},
        {"mnuModificarDuplicar", Encolados(ModificarDuplicar), false},
        {"mnuModificarDuplicarSimetria", Encolados(ModificarDuplicar), false},
        {"mnuModificarParalela", Encolados(ModificarParalela), false},
        {"mnuModificarAlisar", Encolados(ModificarAlisar), false},
        {"mnuModificarRecalcular", Encolados(ModificarRecalcular), false},
        {"mnuModificarIntersectar", Encolados(ModificarIntersectar), false},
        {"mnuModificarUnificar", Encolados(ModificarUnificar), false},
        {"mnuModificarCortarLinea", Encolados(CortarLinea), true},
        {"mnuModificarInsertarLinea", Encolados(InsertarLinea), true},
        {"mnuModificarUnirLineas", Encolados(UnirLineas), true},
        {"mnuModificarInterpolCurvas", Encolados(InterpolCurvas), true},
    };
    for (const Caso& c : casos) {
        for (int estado = 0; estado < 4; ++estado) {  // no file, view, draw, draw with selection
            SesionPrueba p(estado > 0);
            RegistraComandosModificar(p.t, p.s, p.marco);
            if (estado > 0) {
                p.ConGrafica();
                Prepara(p, estado == 3, estado >= 2);
            }
            p.t.Ejecuta(c.entrada);
            const bool pasa = estado == 3 || (estado == 2 && c.sinSeleccion);
            const std::string nombre = std::string(c.entrada) + " en estado " + std::to_string(estado);
            EXPECT_EQ(p.Pitidos(), pasa ? 0 : 1) << nombre;
            EXPECT_EQ(p.grafica ? p.grafica->Texto() : "", pasa ? c.conSeleccion : "") << nombre;
        }
    }
    // Recalcular writes the reference points before the window recalculates.
    SesionPrueba p;
    RegistraComandosModificar(p.t, p.s, p.marco);
    GraficaGrabada& g = p.ConGrafica();
    Prepara(p, true, true);
    bool guardados = false;
    g.motor.AlEncolar = [&](const ComandoGraf&) { guardados = p.marco.Llamo("GuardarPuntosRef"); };
    p.t.Ejecuta("mnuModificarRecalcular");
    EXPECT_TRUE(guardados);
}

TEST(ComandosModificar, VisualizarExtremos) {
    SesionPrueba p;
    RegistraComandosModificar(p.t, p.s, p.marco);
    GraficaGrabada& g = p.ConGrafica();
    // View mode: one beep, everything off.
    Prepara(p, false, false);
    p.marco.MarcaBoton(3, "Extremos", true);
    p.t.EjecutaClave("Extremos");
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_FALSE(p.marco.BotonMarcado(3, "Extremos"));
    EXPECT_FALSE(p.marco.EntradaMarcada("mnuModificarVerExtremos"));
    // Draw mode without ends held: one beep.
    p.Dibujo();
    p.t.Ejecuta("mnuModificarVerExtremos");
    EXPECT_EQ(p.Pitidos(), 2);
    EXPECT_FALSE(p.marco.EntradaMarcada("mnuModificarVerExtremos"));
    // With a selection: the end search.
    p.s.Dat->PrimerElto();
    p.s.Dat->SeleccionaElto();
    p.t.Ejecuta("mnuModificarVerExtremos");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::ModificarVerExtremos));
    EXPECT_EQ(p.marco.EntradaMarcada("mnuModificarVerExtremos"), g.motor.valDibujarExtremos());
    EXPECT_EQ(p.marco.BotonMarcado(3, "Extremos"), g.motor.valDibujarExtremos());
}
