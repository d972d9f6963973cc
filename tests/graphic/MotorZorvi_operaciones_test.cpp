// Phases and operations: the default operation of the current code with its
// pointer and prompt, the point list, the end of input and leaving a tool.
#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

TEST(ZorviOperaciones, OperacionPorDefectoDelCodigoActual) {
    struct Caso {
        std::int16_t tipo, modoGrafico;
        std::int16_t fase, operacion;
        const char* indicacion;
    };
    const Caso casos[] = {
        {201, 0, 2, 5, "Línea: Punto 1."},
        {203, 1, 2, 5, "Círculo: Punto 1."},
        {401, 2, 2, 5, "Rectángulo: Punto 1."},
        {202, 3, 2, 5, "Interpolación de puntos: Punto 1."},
        {201, 4, 2, 5, "Paralela: Punto 1."},
        {201, 5, 2, 5, "Paralela más Interpolación: Punto 1."},
        {101, 0, 2, 6, "Punto: Situación."},
        {303, 0, 2, 6, "Punto: Situación."},
        {311, 0, 2, 24, "Acotación: Punto 1."},
        {0, 0, 0, 0, ""},
    };
    for (const auto& c : casos) {
        Ventana w;
        EstadoVentana e = w.v.valEstado();
        e.TipoActual = c.tipo;
        e.ModoGrafico = c.modoGrafico;
        w.v.valEstado(e);
        w.v.valModoVisualizar(false);
        w.v.PonerOperacion(0, 0, 2, "");
        EXPECT_EQ(w.v.Fase, c.fase) << c.tipo;
        if (c.fase == 2) {
            EXPECT_EQ(w.v.Operacion, c.operacion) << c.tipo;
            EXPECT_EQ(w.controles.puntero, 99);
            EXPECT_EQ(w.controles.icono, "PunteroP");
        } else {
            EXPECT_EQ(w.controles.puntero, 2);
        }
        EXPECT_EQ(w.oyente.ultimoMensaje, c.indicacion) << c.tipo;
    }
}

TEST(ZorviOperaciones, SinOperacionPorDefecto) {
    {  // elements in edition keep the window in phase 0
        Ventana w;
        w.doc.Linea({{0, 0}, {1, 1}});
        w.doc.dat.PrimerElto();
        w.doc.dat.SeleccionaElto();
        w.ModoDibujo();
        w.v.PonerOperacion(0, 0);
        EXPECT_EQ(w.v.Fase, 0);
        EXPECT_EQ(w.oyente.ultimoMensaje, "");
    }
    {  // the view mode leaves the status text alone
        Ventana w;
        EstadoVentana e = w.v.valEstado();
        e.TipoActual = 201;
        w.v.valEstado(e);
        w.oyente.ultimoMensaje = "antes";
        w.oyente.eventos.clear();
        w.v.PonerOperacion(0, 0);
        EXPECT_EQ(w.v.Fase, 0);
        EXPECT_TRUE(w.oyente.eventos.empty());
    }
}

TEST(ZorviOperaciones, ListaDePuntos) {
    Ventana w;
    w.v.IniciaPuntos();
    EXPECT_EQ(w.v.Puntos.size(), 128u);
    for (int i = 0; i < 126; ++i) w.v.IncPuntos();
    EXPECT_EQ(w.v.Puntos.size(), 128u);
    w.v.IncPuntos();  // the 127th (index 126) grows it to 0..255
    EXPECT_EQ(w.v.UltimoPunto, 126);
    EXPECT_EQ(w.v.Puntos.size(), 256u);
    w.v.VaciaPuntos();
    EXPECT_EQ(w.v.UltimoPunto, -1);
    EXPECT_EQ(w.v.Puntos.size(), 256u);
}

TEST(ZorviOperaciones, FinDeEntrada) {
    Ventana w;
    w.v.valModoVisualizar(false);
    w.v.PonerOperacion(2, 4);  // assigning coordinates: the right button does nothing else
    w.v.FinEntrada();
    EXPECT_EQ(w.ejecutores.Ultima(), "FinAsignarXY");
    w.v.PonerOperacion(0, 0);
    w.v.ModificarMover();
    w.v.PonerOperacion(2, 7);
    w.v.FinEntrada();  // restarts the move
    EXPECT_EQ(w.ejecutores.Ultima(), "EXModificarMover");
    w.v.PonerOperacion(2, 7);
    w.v.AumentarVista();
    const double f = w.v.FactorZoom;
    w.v.FinEntrada();  // a zoom run meanwhile is repeated instead
    EXPECT_DOUBLE_EQ(w.v.FactorZoom, f * 2);
    w.v.PonerOperacion(2, 20);
    w.v.FinEntrada();
    EXPECT_EQ(w.ejecutores.Ultima(), "EXInsertarLinea:1:0:0:1");
    // A zoom mode ends first, then the operation completes.
    w.v.PonerOperacion(2, 5);
    w.v.PonerModoZoom(3);
    w.v.FinEntrada();
    EXPECT_EQ(w.v.ModoZoom, 0);
    EXPECT_EQ(w.ejecutores.Ultima(), "FinNuevoElemento");
}

TEST(ZorviOperaciones, Cancelar) {
    Ventana w;
    w.doc.Linea({{0, 0}, {1, 1}});
    w.oyente.textoCargado = true;
    w.v.valModoVisualizar(false);
    w.v.PonerModoZoom(4);
    w.doc.dat.PrimerElto();
    w.doc.dat.SeleccionaElto();
    w.v.Cancela();  // zooming by dragging: only the zoom mode ends
    EXPECT_EQ(w.v.ModoZoom, 0);
    EXPECT_TRUE(w.doc.dat.HaySeleccion());
    w.v.SeleccionVisible = true;
    w.v.Cancela();  // first the copy rectangle
    EXPECT_FALSE(w.v.SeleccionVisible);
    EXPECT_TRUE(w.doc.dat.HaySeleccion());
    w.oyente.eventos.clear();
    w.v.UltimoEdicion = 3;
    w.v.Cancela();  // then the selection, with the text window cleared and arranged
    EXPECT_FALSE(w.doc.dat.HaySeleccion());
    EXPECT_EQ(w.v.UltimoEdicion, -1);
    EXPECT_TRUE(w.oyente.Tiene("CancelaConsultaImagen"));
    EXPECT_TRUE(w.oyente.Tiene("TextLimpiar"));
    EXPECT_TRUE(w.oyente.Tiene("Arrange:2"));
    // Assigning coordinates: the main window is told it ends.
    w.v.PonerOperacion(2, 4);
    w.v.Cancela();
    EXPECT_TRUE(w.oyente.Tiene("AsignarXYFinal"));
    EXPECT_EQ(w.v.Fase, 0);
}

TEST(ZorviOperaciones, AvisoSinCodigo) {
    Ventana w;
    w.guion->EsperaMensaje("Actualmente no hay ningún código correcto cargado.\nDebe cargar uno para poder dibujar.");
    w.v.AvisoSinCodigo();
}
