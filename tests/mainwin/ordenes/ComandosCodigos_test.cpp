// The Códigos menu on a session: the code chooser through the frame (or the
// selection's code), the code list editor opened by key and held until its
// Final, the code-set dialogs by key, and the code buttons read, programmed
// and written in the per-user folder.
#include "mainwin/ordenes/ComandosCodigos.h"

#include <filesystem>

#include "codes/VentanasCodigos.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

// The editor as the tests see it: the values it was handed, whether it was
// shown and whether its holder let it go.
struct EditorGrabado : EditorCodigos {
    struct Estado {
        std::string copyRight, codigo;
        bool soloConsulta = true, restitucion = true, anularCatastro = true, anularNivel = true;
        clDat* dat = nullptr;
        EventosCodEd* eventos = nullptr;
        int mostrado = 0, soltado = 0;
    };
    Estado* e;
    explicit EditorGrabado(Estado* estado) : e(estado) {}
    ~EditorGrabado() override { ++e->soltado; }
    void valCopyRight(const std::string& t) override { e->copyRight = t; }
    void valSoloConsulta(bool v) override { e->soloConsulta = v; }
    void valRestitucion(bool v) override { e->restitucion = v; }
    void valCodigo(const std::string& c) override { e->codigo = c; }
    void ValAnularCatastro(bool v) override { e->anularCatastro = v; }
    void ValAnularNivel(bool v) override { e->anularNivel = v; }
    void valDat(clDat* d) override { e->dat = d; }
    void FijaEventos(EventosCodEd* ev) override { e->eventos = ev; }
    void Mostrar() override { ++e->mostrado; }
};

struct ConjuntosGrabado : DialogoConjuntosCodigos {
    std::vector<std::string>* pasos;
    MarcoGrabador* marco;
    void valCopyRight(const std::string& t) override { pasos->push_back("CopyRight:" + t); }
    void valSoloConsulta(bool v) override { pasos->push_back(std::string("SoloConsulta:") + (v ? "1" : "0")); }
    void valDat(clDat* d) override { pasos->push_back(d ? "Dat" : "SinDat"); }
    void Muestra() override { pasos->push_back("Muestra:" + marco->mensaje); }
};

struct ActualGrabado : DialogoConjuntoActual {
    std::vector<std::string>* pasos;
    std::int16_t elegida = 0;
    void valCopyRight(const std::string& t) override { pasos->push_back("CopyRight:" + t); }
    void PonerSeleccion(std::int16_t m) override { pasos->push_back("Poner:" + std::to_string(m)); }
    std::int16_t LeerSeleccion() const override { return elegida; }
    void Muestra() override { pasos->push_back("Muestra"); }
};

// The buttons dialog: it sees what it is handed and gives back bank `bloque`
// or cancels.
struct BotonesGrabado : DialogoBotonesCodigos {
    BotonesCodigos recibidos;
    std::int16_t* modoAlMostrar;
    clDat* dat = nullptr;
    bool cancela = false;
    std::int16_t bloque = 3;
    void valCopyRight(const std::string&) override {}
    void valDat(clDat* d) override { dat = d; }
    void PonerBotones(const BotonesCodigos& b) override { recibidos = b; }
    void LeerBotones(bool& cancelado, BotonesCodigos& b) const override {
        cancelado = cancela;
        b = recibidos;
        if (!cancela) b.Bloque = bloque;
    }
    void Muestra() override { *modoAlMostrar = dat ? dat->ModoVisualizacion() : -1; }
};

void Selecciona(SesionPrueba& p) {
    p.doc.Codigo("281", 201, EnPantalla | Sel2);
    p.doc.Linea("281", 201, {{0, 0}, {10, 10}});
    p.s.Dat->PrimerElto();
    p.s.Dat->SeleccionaElto();
}

}  // namespace

TEST(ComandosCodigos, CambiarPorElSelectorDelMarco) {
    SesionPrueba p;
    RegistraComandosCodigos(p.t, p.s, p.marco);
    p.ConGrafica();
    p.Dibujo();
    p.s.CodigoActual = "281";
    // The chooser answers: the code becomes current, the keys go to the drawing.
    p.marco.codigoElegido = "PEÑA";
    p.t.Ejecuta("mnuCodigosCambiar");
    EXPECT_EQ(p.s.CodigoActual, "PEÑA");
    EXPECT_TRUE(p.marco.Llamo("EligeCodigo:281"));
    EXPECT_TRUE(p.marco.Llamo("FocoGrafica"));
    EXPECT_TRUE(p.marco.Llamo("SituarCodigoActual:PEÑA:11"));
    // The chooser went away meanwhile (the file closed): nothing changes.
    p.marco.llamadas.clear();
    p.marco.codigoElegido.reset();
    p.t.Ejecuta("mnuCodigosCambiar");
    EXPECT_EQ(p.s.CodigoActual, "PEÑA");
    EXPECT_FALSE(p.marco.Llamo("FocoGrafica"));
    EXPECT_FALSE(p.marco.Llamo("SituarCodigoActual:PEÑA:11"));
    EXPECT_EQ(p.Pitidos(), 0);
}

TEST(ComandosCodigos, CambiarConSeleccionModificaSuCodigo) {
    SesionPrueba p;
    RegistraComandosCodigos(p.t, p.s, p.marco);
    auto& g = p.ConGrafica();
    Selecciona(p);
    p.Dibujo();
    p.marco.codigoElegido = "OTRO";
    p.t.Ejecuta("mnuCodigosCambiar");
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::ModificarCodigo));
    EXPECT_FALSE(p.marco.Llamo("EligeCodigo:" + p.s.CodigoActual));
    EXPECT_NE(p.s.CodigoActual, "OTRO");
}

TEST(ComandosCodigos, CambiarTrasSuPuerta) {
    // Without a file, and in view mode: a beep, no chooser.
    for (const bool conArchivo : {false, true}) {
        SCOPED_TRACE(conArchivo);
        SesionPrueba p(conArchivo);
        RegistraComandosCodigos(p.t, p.s, p.marco);
        if (conArchivo) p.ConGrafica();
        p.marco.codigoElegido = "PEÑA";
        p.t.Ejecuta("mnuCodigosCambiar");
        EXPECT_EQ(p.Pitidos(), 1);
        EXPECT_NE(p.s.CodigoActual, "PEÑA");
    }
}

TEST(ComandosCodigos, EditorHastaSuFinal) {
    // The editor's record outlives the session, whose commands may still
    // hold the editor when the test ends.
    EditorGrabado::Estado e;
    SesionPrueba p;
    RegistraComandosCodigos(p.t, p.s, p.marco);
    auto& g = p.ConGrafica();
    p.s.CodigoActual = "281";
    VentanaRegistrada<EditorCodigos, QWidget*> editor(
        Ventanas::frmCod, [&](QWidget*) { return std::make_unique<EditorGrabado>(&e); });
    p.t.Ejecuta("mnuCodigosEditar");
    ASSERT_EQ(e.mostrado, 1);
    EXPECT_EQ(e.copyRight, "Selvatro");
    EXPECT_EQ(e.codigo, "281");
    EXPECT_FALSE(e.soloConsulta || e.restitucion || e.anularCatastro || e.anularNivel);
    EXPECT_EQ(e.dat, p.s.Dat.get());
    ASSERT_TRUE(e.eventos);
    EXPECT_FALSE(p.marco.EntradaActiva("mnuCodigosEditar"));
    EXPECT_FALSE(p.marco.BotonActivo(1, "CodigoEd"));
    EXPECT_TRUE(g.motor.valNoDibujar());
    // While it is open a second one is not made, nor are the code sets chosen.
    std::vector<std::string> pasos;
    VentanaRegistrada<DialogoConjuntosCodigos, QWidget*> conjuntos(Ventanas::frmCodSel, [&](QWidget*) {
        auto d = std::make_unique<ConjuntosGrabado>();
        d->pasos = &pasos, d->marco = &p.marco;
        return d;
    });
    p.t.Ejecuta("mnuCodigosEditar");
    p.t.Ejecuta("mnuCodigosSeleccionar");
    EXPECT_EQ(e.mostrado, 1);
    EXPECT_TRUE(pasos.empty());
    EXPECT_EQ(p.Pitidos(), 0);
    // Its events: the status text, a code it leaves current (trimmed).
    e.eventos->EBarMensaje("Editando");
    EXPECT_TRUE(p.marco.Llamo("EBarMensaje:Editando"));
    e.eventos->NuevoCodigo("  PEÑA ");
    EXPECT_EQ(p.s.CodigoActual, "PEÑA");
    EXPECT_TRUE(p.marco.Llamo("CargarCodigoActual:PEÑA"));
    EXPECT_TRUE(p.marco.Llamo("SituarCodigoActual:PEÑA:11"));
    // Its Final: the entry and button back, the editor let go, the drawing on.
    g.codigos.clear();
    e.eventos->Final();
    EXPECT_EQ(e.soltado, 1);
    EXPECT_TRUE(p.marco.EntradaActiva("mnuCodigosEditar"));
    EXPECT_TRUE(p.marco.BotonActivo(1, "CodigoEd"));
    EXPECT_FALSE(g.motor.valNoDibujar());
    EXPECT_TRUE(p.marco.Llamo("ActualizarBotonesFiltro"));
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::Cancela));
    // And it opens again.
    p.t.Ejecuta("mnuCodigosEditar");
    EXPECT_EQ(e.mostrado, 2);
}

TEST(ComandosCodigos, SinEditorRegistradoPitaYDevuelveLaEntrada) {
    SesionPrueba p;
    RegistraComandosCodigos(p.t, p.s, p.marco);
    auto& g = p.ConGrafica();
    VentanaRegistrada<EditorCodigos, QWidget*> editor(Ventanas::frmCod, nullptr);
    p.t.Ejecuta("mnuCodigosEditar");
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_TRUE(p.marco.EntradaActiva("mnuCodigosEditar"));
    EXPECT_TRUE(p.marco.BotonActivo(1, "CodigoEd"));
    EXPECT_FALSE(g.motor.valNoDibujar());
}

TEST(ComandosCodigos, ConjuntosDeCodigos) {
    SesionPrueba p;
    RegistraComandosCodigos(p.t, p.s, p.marco);
    auto& g = p.ConGrafica();
    std::vector<std::string> pasos;
    VentanaRegistrada<DialogoConjuntosCodigos, QWidget*> conjuntos(Ventanas::frmCodSel, [&](QWidget*) {
        auto d = std::make_unique<ConjuntosGrabado>();
        d->pasos = &pasos, d->marco = &p.marco;
        return d;
    });
    p.t.Ejecuta("mnuCodigosSeleccionar");
    EXPECT_EQ(pasos, (std::vector<std::string>{"CopyRight:Selvatro", "SoloConsulta:0", "Dat",
                                               "Muestra:Selección de códigos."}));
    EXPECT_TRUE(p.marco.Llamo("CargarCodigoActual:"));
    EXPECT_EQ(p.marco.mensaje, "");  // the default text back
    EXPECT_EQ(g.Texto(), Encolados(CodigoComando::Cancela));
    // The current set: the document's mask in, the one chosen applied.
    pasos.clear();
    p.s.Dat->FijaModoVisualizacion(512);
    VentanaRegistrada<DialogoConjuntoActual, QWidget*> actual(Ventanas::frmCodSAct, [&](QWidget*) {
        auto d = std::make_unique<ActualGrabado>();
        d->pasos = &pasos;
        d->elegida = 1024;
        return d;
    });
    p.t.Ejecuta("mnuCodigosSeleccionActual");
    EXPECT_EQ(pasos, (std::vector<std::string>{"CopyRight:Selvatro", "Poner:512", "Muestra"}));
    EXPECT_EQ(p.s.Dat->ModoVisualizacion(), 1024);
    EXPECT_FALSE(g.motor.valNoDibujar());
    EXPECT_EQ(p.Pitidos(), 0);
}

TEST(ComandosCodigos, ConjuntosSinDialogoOSinArchivo) {
    {
        // No dialogs in the program: one beep each, the display mode kept.
        SesionPrueba p;
        RegistraComandosCodigos(p.t, p.s, p.marco);
        VentanaRegistrada<DialogoConjuntosCodigos, QWidget*> conjuntos(Ventanas::frmCodSel, nullptr);
        VentanaRegistrada<DialogoConjuntoActual, QWidget*> actual(Ventanas::frmCodSAct, nullptr);
        p.s.Dat->FijaModoVisualizacion(512);
        p.t.Ejecuta("mnuCodigosSeleccionar");
        p.t.Ejecuta("mnuCodigosSeleccionActual");
        EXPECT_EQ(p.Pitidos(), 2);
        EXPECT_EQ(p.s.Dat->ModoVisualizacion(), 512);
    }
    {
        // Without a file the gate beeps before any dialog.
        SesionPrueba p(false);
        RegistraComandosCodigos(p.t, p.s, p.marco);
        for (const char* e : {"mnuCodigosEditar", "mnuCodigosSeleccionar", "mnuCodigosSeleccionActual",
                              "mnuCodigosProgramarBotones"})
            p.t.Ejecuta(e);
        EXPECT_EQ(p.Pitidos(), 4);
    }
}

TEST(ComandosCodigos, ProgramarBotones) {
    SesionPrueba p;
    p.ConGrafica();
    (*p.sistemaGrafica)->carpetaConfiguracion = p.doc.carpeta.Ruta();
    RegistraComandosCodigos(p.t, p.s, p.marco);
    const fs::path archivo = fs::path(p.doc.carpeta.Ruta()) / "CODBotones";
    p.s.Dat->FijaModoVisualizacion(512);
    std::int16_t modoAlMostrar = 0;
    bool cancela = true;
    VentanaRegistrada<DialogoBotonesCodigos, QWidget*> botones(Ventanas::frmVondCodBotones, [&](QWidget*) {
        auto d = std::make_unique<BotonesGrabado>();
        d->modoAlMostrar = &modoAlMostrar;
        d->cancela = cancela;
        return d;
    });
    // Cancelled: the defaults written on first reading stay as they are.
    p.t.Ejecuta("mnuCodigosProgramarBotones");
    EXPECT_EQ(modoAlMostrar, 0);  // every code shown while it is open
    EXPECT_EQ(p.s.Dat->ModoVisualizacion(), 512);
    ASSERT_TRUE(fs::exists(archivo));
    EXPECT_EQ(p.s.Botones.Bloque, 0);
    // Accepted: the bank chosen is the session's and the file's.
    cancela = false;
    p.t.Ejecuta("mnuCodigosProgramarBotones");
    EXPECT_EQ(p.s.Botones.Bloque, 3);
    p.s.Botones = {};
    LeeBotonesCodigos(p.s, p.marco);
    EXPECT_EQ(p.s.Botones.Bloque, 3);
    EXPECT_EQ(p.Pitidos(), 0);
    // With a selection, or no graphic window: a beep, nothing shown.
    Selecciona(p);
    modoAlMostrar = -5;
    p.t.Ejecuta("mnuCodigosProgramarBotones");
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_EQ(modoAlMostrar, -5);
}

TEST(ComandosCodigos, BotonesQueNoSePuedenGuardar) {
    SesionPrueba p;
    SistemaDePrueba sis;
    sis->carpetaConfiguracion = p.doc.carpeta.Ruta();
    // A folder where the file should be.
    fs::create_directories(fs::path(p.doc.carpeta.Ruta()) / "CODBotones");
    p.avisos->EsperaMensaje("No se pudo guardar el archivo de botones de códigos");
    GuardaBotonesCodigos(p.s, p.marco);
    ASSERT_EQ(p.avisos->mostrados.size(), 1u);
    EXPECT_EQ(p.avisos->mostrados[0].rfind("Quimbrel|", 0), 0u);
    // Reading: the defaults kept in the session, the failure in the status bar.
    LeeBotonesCodigos(p.s, p.marco);
    EXPECT_EQ(p.marco.mensaje.rfind("No se pudo crear el archivo de botones de códigos ", 0), 0u);
}
