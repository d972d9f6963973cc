// Life cycle of the graphic window: its drawing-state record and properties,
// the start on a document (with its background image), keys, closing, and
// the engines' events it forwards.
#include <filesystem>
#include <fstream>

#include "core/base/RegistroVentanas.h"
#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

TEST(ZorviCiclo, EstadoCorregidoAlEscribirloYCopiaCompleta) {
    struct Caso {
        std::int16_t modoGrafico;
        bool continuo, orto;
    };
    const Caso casos[] = {{0, true, true}, {1, false, false}, {2, false, true}, {3, true, false},
                          {4, true, true}, {5, true, false}};
    for (const auto& c : casos) {
        Ventana w;
        EstadoVentana e;
        e.ModoGrafico = c.modoGrafico;
        e.ModoContinuo = true;
        e.ModoOrto = true;
        w.v.valEstado(e);
        EXPECT_EQ(w.v.valEstado().ModoContinuo, c.continuo) << c.modoGrafico;
        EXPECT_EQ(w.v.valEstado().ModoOrto, c.orto) << c.modoGrafico;
        EXPECT_TRUE(e.ModoOrto);  // the caller's copy is not corrected
    }
    Ventana w;
    EstadoVentana e;
    e.TextoReservado[3] = "nadie lo lee";
    e.Reservado[5] = 9;
    e.PuntosRef[12] = {1, 2, 3};
    e.CarpetaIDRef = "/img/";
    w.v.valEstado(e);
    EstadoVentana leido = w.v.valEstado();
    w.v.valEstado(leido);
    EXPECT_EQ(w.v.valEstado(), e);
}

TEST(ZorviCiclo, PropiedadesSimples) {
    Ventana w;
    std::int32_t modo = 0;
    w.v.valModoVisFondo(modo);  // refused: the mode in force comes back
    EXPECT_EQ(modo, SRCCOPY);
    modo = SRCAND;
    w.v.valModoVisFondo(modo);
    EXPECT_EQ(w.v.valModoVisFondo(), SRCAND);
    w.v.valDibujarExtremos(true);  // no line ends known
    EXPECT_FALSE(w.v.valDibujarExtremos());
    w.v.NumExtremos = 1;
    w.v.DibujarExtremos = true;
    EXPECT_TRUE(w.v.valDibujarExtremos());
    w.v.NumExtremos = 0;
    EXPECT_FALSE(w.v.valDibujarExtremos());
    // Entering the view mode forgets the command to repeat.
    w.v.UltimoComando = {CodigoComando::Distancia, 0, 1, 2, "x"};
    w.v.valModoVisualizar(true);
    EXPECT_EQ(w.v.UltimoComando, ComandoGraf{});
    EXPECT_EQ(w.controles.etiqueta, " Visualización.");
}

namespace {
// A reference image double: loads the files whose name holds "buena".
struct ImagenRefPrueba : ImagenRefVentana {
    static inline int creadas = 0;
    ImagenRefPrueba() { ++creadas; }
    bool NuevaImagen(const std::string& ruta, double, double, double, double, Lienzo&) override {
        return ruta.find("buena") != std::string::npos;
    }
    void NuevoDesplazamiento(double dx, double) override { cambio = dx != 0; }
    bool CambioPendiente() override { return std::exchange(cambio, false); }
    double iXMin() const override { return -500; }
    double iYMin() const override { return -500; }
    double iXMax() const override { return 500; }
    double iYMax() const override { return 500; }
    void Dibuja(Lienzo&, const double (&)[4], const double (&)[4], std::int32_t) override {}
    bool cambio = false;
};
}  // namespace

TEST(ZorviCiclo, ImagenDeReferencia) {
    Ventana w;
    EstadoVentana e;
    e.IDRefActiva = true;
    e.IDRefCargada = true;
    e.IDRefArchivo = "falta.jpg";
    e.CarpetaIDRef = w.doc.carpeta.Ruta() + "/";
    e.IDRefModoVis = SRCCOPY;
    e.IDRefDX = e.IDRefDY = CoordenadaIndefinida;
    // No reference image service: the image counts as not loaded, the
    // document still records the settings and the pointer comes back.
    w.v.valEstado(e);
    EXPECT_FALSE(w.v.valEstado().IDRefCargada);
    EXPECT_TRUE(w.doc.dat.HayImagenReferencia());
    EXPECT_EQ(w.controles.puntero, w.v.PunteroPant);

    Ventanas::Registra(Ventanas::IDRef, [] { return std::make_unique<ImagenRefPrueba>(); });
    ImagenRefPrueba::creadas = 0;
    e.IDRefArchivo = "buena.jpg";
    e.IDRefDesplazada = true;
    e.IDRefDX = 5, e.IDRefDY = 5;
    w.v.valEstado(e);
    EXPECT_TRUE(w.v.valEstado().IDRefCargada);
    EXPECT_NE(w.v.IDRef, nullptr);
    w.v.CalculaLimites();  // an empty document takes the image's extent
    EXPECT_NEAR(w.v.XMinScroll, -500 - 125, 1e-9);
    e.IDRefActiva = false;
    w.v.valEstado(e);
    EXPECT_EQ(w.v.IDRef, nullptr);
    e.IDRefActiva = true;
    w.v.valEstado(e);
    EXPECT_EQ(ImagenRefPrueba::creadas, 2);
    // A name reaching out of the image folder counts as not loaded.
    e.IDRefArchivo = "../buena.jpg";
    e.IDRefCargada = true;
    w.v.valEstado(e);
    EXPECT_FALSE(w.v.valEstado().IDRefCargada);
    Ventanas::Quita(Ventanas::IDRef);
}


TEST(ZorviCiclo, ImagenDeFondoDentroDeLaCarpetaDeImagenes) {
    struct Caso {
        std::string nombre;
        bool cargada;
    };
    CarpetaPrueba fuera;
    std::ofstream(fuera / "secreta.bmp") << "x";
    const Caso casos[] = {
        {"fondo.bmp", true},
        {"falta.bmp", false},
        {fuera / "secreta.bmp", false},           // absolute: never read
        {"../" + std::filesystem::path(fuera.Ruta()).filename().string() + "/secreta.bmp", false},
    };
    for (const auto& c : casos) {
        Ventana w(false, c.nombre);
        CargadorPrueba cargador;
        InstalaCargadorImagenes(&cargador);
        std::ofstream(w.doc.carpeta / "fondo.bmp") << "x";
        if (!c.cargada) w.guion->EsperaMensaje("No se encontró la imagen de Fondo en pantalla.");
        w.Inicia();
        InstalaCargadorImagenes(nullptr);
        EXPECT_EQ(w.v.ModoImagen, c.cargada ? 1 : 0) << c.nombre;
        if (c.cargada) {
            EXPECT_FLOAT_EQ(w.v.AnchoImagen, 299);
            EXPECT_FLOAT_EQ(w.v.AltoImagen, 199);
            EXPECT_EQ(w.v.NombreGeo, w.doc.carpeta / "fondo.geo");
            // Not yet adjusted: the adjustment starts, the window is not ready.
            EXPECT_EQ(w.ejecutores.Ultima(), "IniciarAjuste:0");
            EXPECT_FALSE(w.v.valInicializado());
        } else {
            EXPECT_TRUE(w.v.valInicializado());
            for (const auto& r : cargador.pedidas) EXPECT_EQ(r.find("secreta"), std::string::npos) << r;
        }
    }
}

TEST(ZorviCiclo, CierreYLimitesGuardadosAntesDeGuardar) {
    Ventana w;
    w.doc.Linea({{10, 20}, {30, 60}});
    w.v.valPermanecer(true);
    EXPECT_FALSE(w.v.Form_QueryUnload());
    EXPECT_EQ(w.Pitidos(), 1);
    w.v.valPermanecer(false);
    EXPECT_TRUE(w.v.Form_QueryUnload());

    // The main window asks for the limits before it saves, so the save keeps them.
    w.v.GuardarLimites();
    w.doc.dat.GuardaSiModificado(false, false);
    clDat leido;
    DatINI d;
    std::int16_t estado = 0;
    leido.LeeCabeceraArchivo(w.doc.dat.NombreArchivo(), w.doc.dat.TextoTitulo(), d, estado);
    EXPECT_DOUBLE_EQ(d.LimiteXMin[0], 10);
    EXPECT_DOUBLE_EQ(d.LimiteYMin[0], 20);
    EXPECT_DOUBLE_EQ(d.LimiteXMax[0], 30);
    EXPECT_DOUBLE_EQ(d.LimiteYMax[0], 60);

    w.v.Form_Unload();
    EXPECT_TRUE(w.oyente.Tiene("Final"));
    EXPECT_EQ(w.v.Dat, nullptr);
    EXPECT_FALSE(w.v.Iniciada);
}

TEST(ZorviCiclo, Teclas) {
    struct Caso {
        const char* nombre;
        bool seleccion, visualizar;
        int tecla;      // key code, or 0 for a character
        char caracter;
        std::string llamada;  // last recorded procedure
    };
    const Caso casos[] = {
        {"> con selección", true, false, 0, '>', "EXModificarSiguiente:1"},
        {"< con selección", true, false, 0, '<', "EXModificarSiguiente:-1"},
        {"retroceso", false, false, 8, 0, "EXBorrarUltimo"},
    };
    for (const auto& c : casos) {
        Ventana w;
        w.doc.Linea({{0, 0}, {1, 1}});
        if (c.seleccion) {
            w.doc.dat.PrimerElto();
            w.doc.dat.SeleccionaElto();
        }
        w.v.valModoVisualizar(c.visualizar);
        if (c.tecla) EXPECT_TRUE(w.v.Form_KeyDown(c.tecla)) << c.nombre;
        else EXPECT_TRUE(w.v.Form_KeyPress(c.caracter)) << c.nombre;
        EXPECT_EQ(w.ejecutores.Ultima(), c.llamada) << c.nombre;
    }
    {
        // ">" with a selection in the view mode steps the zoom history instead.
        Ventana w;
        w.doc.Linea({{0, 0}, {1, 1}});
        w.doc.dat.PrimerElto();
        w.doc.dat.SeleccionaElto();
        w.v.ReDibuja();
        w.v.FactorZoom = 2;
        w.v.ReDibuja();
        w.v.Form_KeyPress('<');
        EXPECT_DOUBLE_EQ(w.v.FactorZoom, 1);
        w.v.Form_KeyPress('>');
        EXPECT_DOUBLE_EQ(w.v.FactorZoom, 2);
        EXPECT_TRUE(w.ejecutores.llamadas.empty());
    }
    {
        // Esc cancels with button -1 (not remembered), Enter repeats the last command.
        Ventana w;
        w.v.Distancia();
        w.v.Form_KeyDown(27);
        EXPECT_EQ(w.v.UltimoComando.Codigo, NumeroComando(CodigoComando::Distancia));
        EXPECT_EQ(w.v.Fase, 0);
        w.v.Form_KeyDown(13);
        EXPECT_EQ(w.ejecutores.llamadas, (std::vector<std::string>{"EXDistancia", "EXDistancia"}));
        // Letters open the command line; while it is open Enter moves the focus.
        w.v.valModoVisualizar(false);
        EXPECT_TRUE(w.v.Form_KeyPress('z'));
        EXPECT_TRUE(w.v.LineaActiva);
        EXPECT_TRUE(w.controles.lineaVisible);
        EXPECT_FALSE(w.v.Form_KeyPress('+'));  // passed on to the box
        w.v.Form_KeyDown(27);
        EXPECT_FALSE(w.v.LineaActiva);
        EXPECT_EQ(w.ejecutores.llamadas.size(), 2u);
    }
}

TEST(ZorviCiclo, RedibujarAntesDeIniciarNoHaceNada) {
    Ventana w(false);
    w.v.ReDibuja();
    EXPECT_TRUE(w.v.valNoDibujar());
    EXPECT_EQ(w.oyente.pinturas, 0);
    w.Inicia();
    EXPECT_FALSE(w.v.valNoDibujar());
    EXPECT_TRUE(w.v.valInicializado());
    w.v.valNoDibujar(true);
    w.v.ReDibuja();
    EXPECT_FALSE(w.v.valNoDibujar());
}
