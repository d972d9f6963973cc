// The Dibujo menu on a session: the drawing kinds with orthogonal mode and
// continuous input as the graphic window's state allows them, and the
// label increment and circle mode through their dialogs opened by key.
#include "mainwin/ordenes/ComandosDibujo.h"

#include "graphic/DialogosOpciones.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

enum { Barra2 = 1, Barra3 = 2, Barra5 = 4 };
constexpr const char* EntradasClase[] = {"mnuDibujoNormal", "mnuDibujoCirculo",  "mnuDibujoRectangulo",
                                         "mnuDibujoSpline", "mnuDibujoParalela", "mnuDibujoParalSpline"};
constexpr const char* BotonesClase[] = {"GrNormal", "Circulo", "Rectangulo3Pts", "Spline", "Paralela", "ParalSpline"};

// A session with the graphic window on a code of that type and centroid
// kind, in draw mode unless `visual`, its state changed by `f`.
struct Dibujo : SesionPrueba {
    GraficaGrabada& g;
    // Binds `g` in the initializer so it exists before the body runs. The adjusted state is
    // written both to the window's engine and to `s.Estado`, so the two copies start equal.
    // `SesionPrueba::Dibujo()` must be qualified because, inside this struct, the name `Dibujo`
    // refers to the struct itself.
    Dibujo(std::int16_t tipo, std::int16_t centroide, bool visual, const std::function<void(EstadoVentana&)>& f = {})
        : g(ConGrafica()) {
        RegistraComandosDibujo(t, s, marco);
        EstadoVentana e = g.motor.valEstado();
        e.TipoActual = tipo;
        e.CentroideActual = centroide;
        if (f) f(e);
        g.motor.valEstado(e);
        s.Estado = e;
        if (!visual) SesionPrueba::Dibujo();
    }
    // The checked kind entry and pressed kind button (-1 none; -2 when they
    // disagree or more than one is shown).
    int ClaseMostrada() {
        int r = -1;
        for (int k = 0; k < 6; ++k) {
            const bool e = marco.EntradaMarcada(EntradasClase[k]);
            if (e != marco.BotonMarcado(Barra3, BotonesClase[k])) return -2;
            if (e) r = r == -1 ? k : -2;
        }
        return r;
    }
};

// Whatever type it is handed, showing it sets `tipo` to 102. So the value read back after
// `Muestra` is always 102, which is why the state's starting 11 ends as 102.
struct IncrementoGrabado : DialogoIncremento {
    int* mostrado;
    std::int16_t tipo = 0;
    void valCopyRight(const std::string&) override {}
    void valIncremento(std::int16_t t) override { tipo = t; }
    void Muestra() override {
        ++*mostrado;
        tipo = 102;
    }
    std::int16_t valIncremento() const override { return tipo; }
};

}  // namespace

// Each row: the code type, view mode, the orto and continuous flags before, the kind key pressed,
// the class the graphic window expects, the index shown, the flags after, and the beeps. Type 101
// with Circulo leaves class 0 and nothing checked. With Paralela it beeps and keeps orto. Orto is
// cleared by Circulo and ParalSpline on type 201, but kept by Rectangulo3Pts, which clears
// continuous instead.
TEST(ComandosDibujo, ClasesDeDibujo) {
    struct Caso {
        std::int16_t tipo;
        bool visual, orto, continuo;
        const char* clave;    // the kind's button
        std::int16_t clase;   // in the graphic window
        int mostrada;         // -1 none
        bool ortoDespues, continuoDespues;
        int pitidos;
    } casos[] = {
        {201, false, false, false, "Circulo", 1, 1, false, false, 0},
        {202, false, false, false, "Spline", 3, 3, false, false, 0},
        {203, false, false, true, "Paralela", 4, 4, false, true, 0},
        {101, false, false, false, "Circulo", 0, -1, false, false, 0},
        {101, false, true, false, "Paralela", 0, -1, true, false, 1},
        {201, false, true, false, "Circulo", 1, 1, false, false, 0},
        {201, false, true, false, "ParalSpline", 5, 5, false, false, 0},
        {201, false, true, true, "Rectangulo3Pts", 2, 2, true, false, 0},
        {401, false, false, true, "Paralela", 4, 4, false, false, 0},
        {401, false, false, true, "GrNormal", 0, 0, false, false, 0},
        {201, true, false, true, "Circulo", 4, -1, false, true, 0},
    };
    for (const Caso& c : casos) {
        // The view-mode rows start the window at class 4, the others at 0, so a refused key can be
        // told from one that set class 0.
        Dibujo d(c.tipo, 0, c.visual, [&](EstadoVentana& s) {
            s.ModoOrto = c.orto;
            s.ModoContinuo = c.continuo;
            s.ModoGrafico = c.visual ? 4 : 0;
        });
        Marca(d.marco, "mnuDibujoModoOrto", Barra3, "Orto", c.orto);
        d.t.EjecutaClave(c.clave);
        // Labels failures with the case, for example "201 Circulo".
        const std::string n = std::to_string(c.tipo) + " " + c.clave;
        const EstadoVentana s = d.g.motor.valEstado();
        EXPECT_EQ(s.ModoGrafico, c.clase) << n;
        // In view mode only the window's class is expected to hold the value. The session's copy
        // is expected at 0 even though the constructor set it to 4.
        EXPECT_EQ(d.s.Estado.ModoGrafico, c.visual ? 0 : c.clase) << n;
        EXPECT_EQ(d.ClaseMostrada(), c.mostrada) << n;
        EXPECT_EQ(s.ModoOrto, c.ortoDespues) << n;
        EXPECT_EQ(d.marco.EntradaMarcada("mnuDibujoModoOrto"), c.ortoDespues) << n;
        EXPECT_EQ(d.marco.BotonMarcado(Barra3, "Orto"), c.ortoDespues) << n;
        EXPECT_EQ(s.ModoContinuo, c.continuoDespues) << n;
        EXPECT_EQ(d.Pitidos(), c.pitidos) << n;
    }
}

// The dialog stays registered for the whole test, so `mostrado` counts every showing. The final
// check proves that none of the table's cases opened it.
TEST(ComandosDibujo, IncrementoAutomatico) {
    int mostrado = 0;
    VentanaRegistrada<DialogoIncremento, QWidget*> dialogo(Ventanas::frmVondIncrem, [&](QWidget*) {
        auto d = std::make_unique<IncrementoGrabado>();
        d->mostrado = &mostrado;
        return d;
    });
    // A label: the first use checks the entry and asks the step ...
    Dibujo d(301, -32767, false, [](EstadoVentana& s) { s.TipoIncremento = 11; });
    d.t.EjecutaClave("IncAuto");
    EXPECT_EQ(mostrado, 1);
    EstadoVentana s = d.g.motor.valEstado();
    EXPECT_TRUE(s.IncrementoRotulo);
    EXPECT_EQ(s.TipoIncremento, 102);
    EXPECT_TRUE(d.marco.EntradaMarcada("mnuDibujoIncremento"));
    EXPECT_TRUE(d.marco.BotonMarcado(Barra2, "IncAuto"));
    // ... the second unchecks it without asking.
    d.t.Ejecuta("mnuDibujoIncremento");
    EXPECT_EQ(mostrado, 1);
    EXPECT_FALSE(d.g.motor.valEstado().IncrementoRotulo);
    EXPECT_FALSE(d.marco.BotonMarcado(Barra2, "IncAuto"));
    struct Caso {
        std::int16_t tipo, centroide;
        bool visual, incrementoAuto;
        int pitidos;
    } casos[] = {
        {303, 1340, false, true, 0},  // a parcel centroid number: no dialog
        {303, 1150, false, false, 1},  // a block centroid
        {201, -32767, false, false, 1},
        {303, 1340, true, false, 1},  // view mode
    };
    // Each case builds a fresh session, so the checked entries and the beeps are its own.
    for (const Caso& c : casos) {
        Dibujo v(c.tipo, c.centroide, c.visual);
        v.t.Ejecuta("mnuDibujoIncremento");
        const std::string n = std::to_string(c.tipo) + "/" + std::to_string(c.centroide);
        EXPECT_EQ(v.g.motor.valEstado().IncrementoAuto, c.incrementoAuto) << n;
        EXPECT_EQ(v.marco.EntradaMarcada("mnuDibujoIncremento"), c.incrementoAuto) << n;
        EXPECT_EQ(v.Pitidos(), c.pitidos) << n;
    }
    EXPECT_EQ(mostrado, 1);
}

TEST(ComandosDibujo, ModoDelCirculoPorSuDialogo) {
    struct CirculoGrabado : DialogoCirculo {
        void valCopyRight(const std::string&) override {}
        void valCirculo(double, std::int16_t, bool) override {}
        void Muestra() override {}
        // The const overload is the dialog's answer: radius 7.5, mode 2, arc on. The setter above
        // ignores what it is given.
        void valCirculo(double& r, std::int16_t& m, bool& a) const override { r = 7.5, m = 2, a = true; }
    };
    {
        // Ends this session and its null registration with the block, before the working dialog
        // below is registered.
        Dibujo sin(201, 0, false);
        VentanaRegistrada<DialogoCirculo, QWidget*> ninguno(Ventanas::frmVondCirculo, nullptr);
        sin.t.Ejecuta("mnuDibujoOpcionesModoCirculo");
        EXPECT_EQ(sin.Pitidos(), 1);
    }
    VentanaRegistrada<DialogoCirculo, QWidget*> dialogo(Ventanas::frmVondCirculo,
                                                        [](QWidget*) { return std::make_unique<CirculoGrabado>(); });
    Dibujo d(201, 0, false);
    d.t.Ejecuta("mnuDibujoOpcionesModoCirculo");
    const EstadoVentana s = d.g.motor.valEstado();
    EXPECT_EQ(s.RadioCirculo, 7.5);
    EXPECT_EQ(s.ModoCirculo, 2);
    EXPECT_TRUE(s.ArcoCirculo);
    // It ends drawing circles.
    EXPECT_EQ(s.ModoGrafico, 1);
    EXPECT_EQ(d.ClaseMostrada(), 1);
    EXPECT_TRUE(d.marco.Llamo("EBarMensaje:Modo de obtención del Círculo / Arco"));
}
