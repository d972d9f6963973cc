// The two normalisations of the Herramientas menu on a session: their
// refusals, the three line passes with the tolerances they run with, the
// recoding afterwards, what is given back and what is saved. (The passes
// of the real graphic window are in VentanaPrincipal_Normalizacion_test.)
#include "mainwin/ordenes/ComandosNormalizacion.h"

#include <algorithm>
#include <sstream>

#include "graphic/EjecutoresZorvi.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

const char* const EntradaGN = "mnuHerramientasNormGN";
const char* const EntradaSHP = "mnuHerramientasNormSHP";

// The graphic window's line passes, recorded with the tolerances and the
// selection they find; they change nothing.
struct PasadasGrabadas : EjecutoresZorvi {
    MotorZorvi* g = nullptr;
    clDat* d = nullptr;
    std::vector<std::string> pasadas;
    void Graba(const char* nombre) {
        const EstadoVentana s = g->valEstado();
        std::ostringstream o;
        o << nombre << " " << s.DistanciaInterseccion << " " << s.DecimalesInterseccion
          << " sel=" << d->NumeroSeleccionados() << " modo=" << d->ModoVisualizacion();
        pasadas.push_back(o.str());
    }
    void EXEdIntersectar() override { Graba("Intersectar"); }
    void EXEdIntersecSinEnlaces() override { Graba("SinEnlaces"); }
    void EXEdUnificar(bool Directo) override { Graba(Directo ? "Unificar" : "Unificar preguntando"); }
};

// Draw mode on a document with the parcel map's codes, tolerances 0.5 cm
// and 3 decimals, current code "EJE", the passes recorded.
struct Normalizacion : SesionPrueba {
    PasadasGrabadas grabadas;
    Normalizacion() {
        RegistraComandosNormalizacion(t, s, marco);
        GraficaGrabada& g = ConGrafica();
        for (const char* c : {"LI", "LP", "LN", "EJE"}) doc.Codigo(c, 201);
        EstadoVentana e = g.motor.valEstado();
        e.DistanciaInterseccion = 0.5;
        e.DecimalesInterseccion = 3;
        g.motor.valEstado(e);
        grabadas.g = &g.motor;
        grabadas.d = s.Dat.get();
        g.motor.FijaEjecutores(&grabadas);
        s.CodigoActual = "EJE";
        Dibujo();
    }
};

}  // namespace

TEST(ComandosNormalizacion, RechazosYRespuestaNo) {
    {
        // No file: nothing asked (the window is read-only then: its message).
        SesionPrueba sin(false);
        RegistraComandosNormalizacion(sin.t, sin.s, sin.marco);
        for (const char* entrada : {EntradaGN, EntradaSHP}) sin.t.Ejecuta(entrada);
        EXPECT_EQ(sin.Pitidos(), 0);
        EXPECT_TRUE(sin.avisos->mostrados.empty());
        sin.s.ModoSoloConsulta = true;
        sin.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.")
            .EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
        for (const char* entrada : {EntradaGN, EntradaSHP}) sin.t.Ejecuta(entrada);
        EXPECT_TRUE(sin.avisos->Agotado());
    }
    Normalizacion p;
    p.doc.Linea("LP", 201, {{0, 0}, {10, 0}}, {"LI"});
    // View mode, or its entry off (a run in progress): a beep, no question.
    p.s.ModoVisualizacion = true;
    p.t.Ejecuta(EntradaGN);
    p.s.ModoVisualizacion = false;
    p.marco.ActivaEntrada(EntradaSHP, false);
    p.t.Ejecuta(EntradaSHP);
    p.marco.ActivaEntrada(EntradaSHP, true);
    EXPECT_EQ(p.Pitidos(), 2);
    // No to the question: nothing runs, nothing saved.
    p.avisos->EsperaMensaje("¿ Realmente desea hacerlo ?", vbNo)
        .EsperaMensaje("¿ Realmente desea Normalizar Parcelario ?", vbNo);
    p.t.Ejecuta(EntradaGN);
    p.t.Ejecuta(EntradaSHP);
    EXPECT_TRUE(p.avisos->Agotado());
    EXPECT_TRUE(p.grabadas.pasadas.empty());
    EXPECT_FALSE(p.marco.Llamo("GuardarArchivoGrafico:1"));
    // Read-only: the message.
    p.s.ModoSoloConsulta = true;
    p.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    p.t.Ejecuta(EntradaGN);
    EXPECT_TRUE(p.avisos->Agotado());
}

TEST(ComandosNormalizacion, PasadasYEstadoDevuelto) {
    struct Caso {
        const char* entrada;
        const char* pregunta;
        std::vector<std::string> pasadas;
        bool informeApagado;
        int guardados;
    };
    const Caso casos[] = {
        {EntradaGN,
         "¿ Realmente desea hacerlo ?",
         {"Intersectar 1 2 sel=4 modo=0", "Unificar 1 2 sel=4 modo=0", "Intersectar 1 2 sel=4 modo=0"},
         false,
         1},
        {EntradaSHP,
         "¿ Realmente desea Normalizar Parcelario ?",
         {"SinEnlaces 3 2 sel=3 modo=0", "Unificar 3 2 sel=3 modo=0", "SinEnlaces 1 2 sel=3 modo=0"},
         true,
         2},
    };
    for (const Caso& c : casos) {
        Normalizacion p;
        p.doc.Linea("LP", 201, {{0, 0}, {10, 0}}, {"LI", "EJE"});
        p.doc.Linea("LN", 201, {{0, 5}, {10, 5}}, {"LP"});
        p.doc.Linea("LI", 201, {{0, 9}, {10, 9}});
        p.doc.Linea("EJE", 201, {{0, 20}, {10, 20}});
        p.s.Dat->FijaModoVisualizacion(1);
        EstadoVentana s = p.grafica->motor.valEstado();
        s.SupVisibles = true;
        p.grafica->motor.valEstado(s);
        p.avisos->EsperaMensaje(c.pregunta, vbYes);
        p.t.Ejecuta(c.entrada);
        EXPECT_TRUE(p.avisos->Agotado()) << c.entrada;
        EXPECT_EQ(p.grabadas.pasadas, c.pasadas) << c.entrada;
        // Given back: the display mode, the tolerances, the current code, the
        // entry; the surface report off after the imported map only.
        EXPECT_EQ(p.s.Dat->ModoVisualizacion(), 1) << c.entrada;
        s = p.grafica->motor.valEstado();
        EXPECT_EQ(s.DistanciaInterseccion, 0.5) << c.entrada;
        EXPECT_EQ(s.DecimalesInterseccion, 3) << c.entrada;
        EXPECT_EQ(s.SupVisibles, !c.informeApagado) << c.entrada;
        EXPECT_EQ(p.marco.Llamo("Marca:mnuHerramientasSpfSelvatro:0"), c.informeApagado) << c.entrada;
        EXPECT_EQ(p.s.CodigoActual, "EJE");
        EXPECT_TRUE(p.marco.Llamo("CargarCodigoActual:EJE"));
        EXPECT_TRUE(p.marco.EntradaActiva(c.entrada));
        EXPECT_TRUE(p.marco.Llamo("TextVisible:1"));
        EXPECT_EQ(p.marco.esperas, 0);
        // Saved before the passes (it was modified); after them only the imported map.
        EXPECT_EQ(std::count(p.marco.llamadas.begin(), p.marco.llamadas.end(), "GuardarArchivoGrafico:1"),
                  c.guardados)
            << c.entrada;
    }
}
