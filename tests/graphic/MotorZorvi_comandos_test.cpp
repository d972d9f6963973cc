// The command dispatcher: gates of the public members, the phase check, the
// table from codes to executors with their arguments, and the memory of the
// last command.
#include "core/base/ErrorSistema.h"
#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

namespace {
enum class Estado { SinIniciar, Visualizacion, Dibujo, Ajuste };

void Prepara(Ventana& w, Estado e) {
    if (e == Estado::SinIniciar) return;
    w.Inicia();
    if (e == Estado::Visualizacion) return;
    w.v.valModoVisualizar(false);
    if (e == Estado::Ajuste) w.v.Fase = 1;
}
}  // namespace

TEST(ZorviComandos, Puertas) {
    struct Caso {
        const char* nombre;
        Estado estado;
        void (*comando)(MotorZorvi&);
        int pitidos;
        const char* llamada;  // "" nothing ran
    };
    const Caso casos[] = {
        {"Distancia sin iniciar", Estado::SinIniciar, [](MotorZorvi& v) { v.Distancia(); }, 1, ""},
        {"Distancia en ajuste", Estado::Ajuste, [](MotorZorvi& v) { v.Distancia(); }, 1, ""},
        {"Distancia", Estado::Visualizacion, [](MotorZorvi& v) { v.Distancia(); }, 0, "EXDistancia"},
        {"CambiarCodigo en visualización", Estado::Visualizacion, [](MotorZorvi& v) { v.CambiarCodigo("LIN"); }, 0, ""},
        {"CambiarCodigo en ajuste", Estado::Ajuste, [](MotorZorvi& v) { v.CambiarCodigo("LIN"); }, 1, ""},
        {"CambiarCodigo", Estado::Dibujo, [](MotorZorvi& v) { v.CambiarCodigo("LIN"); }, 0, "EXCambiarCodigo:LIN:0"},
        {"Eliminar en visualización", Estado::Visualizacion, [](MotorZorvi& v) { v.Eliminar(); }, 1, ""},
        {"Eliminar", Estado::Dibujo, [](MotorZorvi& v) { v.Eliminar(); }, 0, "EXEliminar"},
        {"CambiarAtributos en ajuste", Estado::Ajuste, [](MotorZorvi& v) { v.CambiarAtributos(); }, 0, ""},
        {"ModificarCodigo en ajuste", Estado::Ajuste, [](MotorZorvi& v) { v.ModificarCodigo(); }, 1, ""},
        {"Copiar sin selección", Estado::Dibujo, [](MotorZorvi& v) { v.Copiar(); }, 1, ""},
        {"Cancela sin iniciar", Estado::SinIniciar, [](MotorZorvi& v) { v.Cancela(); }, 0, ""},
        {"Ajuste sin imagen", Estado::Dibujo, [](MotorZorvi& v) { v.Ajuste(); }, 1, ""},
        {"TransfRef sin archivo", Estado::Dibujo, [](MotorZorvi& v) { v.TransfRef(); }, 1, ""},
        {"SituarCaratula sin carátula", Estado::Dibujo, [](MotorZorvi& v) { v.SituarCaratula(); }, 1, ""},
        {"TransfDuplicar en visualización", Estado::Visualizacion, [](MotorZorvi& v) { v.TransfDuplicar(); }, 1, ""},
        {"ZoomInicial", Estado::Visualizacion, [](MotorZorvi& v) { v.ZoomInicial(); }, 0, "EXZoomInicial"},
        {"TomarUnaLinea en ajuste", Estado::Ajuste, [](MotorZorvi& v) { v.TomarUnaLinea(); }, 1, ""},
    };
    for (const auto& c : casos) {
        Ventana w(false);
        Prepara(w, c.estado);
        c.comando(w.v);
        EXPECT_EQ(w.Pitidos(), c.pitidos) << c.nombre;
        EXPECT_EQ(w.ejecutores.Ultima(), c.llamada) << c.nombre;
    }
}

// A tool with the reference file's toggle while another tool takes points:
// the main window is told to put its button back, then a beep.
TEST(ZorviComandos, PuertaDelArchivoDeReferencia) {
    Ventana w;
    auto ref = std::make_shared<Documento>();
    EstadoVentana e = w.v.valEstado();
    e.AGRefActivo = true;
    e.AGRefDat = std::shared_ptr<clDat>(ref, &ref->dat);
    w.v.valEstado(e);
    w.v.PonerOperacion(2, 2);
    w.v.TransfRef();
    EXPECT_TRUE(w.oyente.Tiene("TransfButton:0"));
    EXPECT_EQ(w.Pitidos(), 1);
    EXPECT_TRUE(w.ejecutores.llamadas.empty());
}

TEST(ZorviComandos, FaseYOperacion) {
    Ventana w;
    w.v.PonerOperacion(2, 2);  // measuring a distance
    w.v.Distancia();           // a tool cannot interrupt another
    EXPECT_EQ(w.Pitidos(), 1);
    EXPECT_TRUE(w.ejecutores.llamadas.empty());
    w.v.CerrarLinea();  // view and input commands are always allowed
    w.v.BorrarUltimo();
    w.v.AumentarVista();
    EXPECT_EQ(w.ejecutores.llamadas, (std::vector<std::string>{"EXCerrarLinea", "EXBorrarUltimo"}));
    EXPECT_EQ(w.Pitidos(), 1);
    for (std::int16_t op : {5, 6, 24}) {  // the operations the current code chooses
        w.v.PonerOperacion(2, op);
        w.v.Distancia();
        EXPECT_EQ(w.ejecutores.Ultima(), "EXDistancia") << op;
    }
    w.v.PonerOperacion(0, 0);
    w.v.ModoZoom = 2;  // choosing the rectangle of the copy
    w.v.Area();
    EXPECT_EQ(w.Pitidos(), 2);
    EXPECT_EQ(w.ejecutores.Ultima(), "EXDistancia");
}

TEST(ZorviComandos, ArgumentosDeLosEjecutores) {
    struct Caso {
        void (*comando)(MotorZorvi&);
        const char* llamada;
    };
    const Caso casos[] = {
        {[](MotorZorvi& v) { v.CalcRefCat(5000, 30, true); }, "EXCalcRefCat:5000:30:1"},
        {[](MotorZorvi& v) { v.Buscar("12A", 2); }, "EXBuscar:12A:2"},
        {[](MotorZorvi& v) { v.GuardarSelBM("sel.bmp", 2); }, "EXGuardarSelBM:sel.bmp:2"},
        {[](MotorZorvi& v) { v.CargaPuntoRef(3); }, "EXCargaPuntoRef:3"},
        {[](MotorZorvi& v) { v.CambiarAnGiro(1.5); }, "EXCambiarAnGiro:1.5"},
        {[](MotorZorvi& v) { v.ModificarUnificar(); }, "EXEdUnificar:0"},
        {[](MotorZorvi& v) { v.ModificarDuplicar(true); }, "EXModificarDuplicar:1"},
        {[](MotorZorvi& v) { v.ModificarAnterior(); }, "EXModificarSiguiente:-1"},
        {[](MotorZorvi& v) { v.Imprimir(); }, "ImprimirPantalla"},
    };
    for (const auto& c : casos) {
        Ventana w;
        w.v.valModoVisualizar(false);
        c.comando(w.v);
        EXPECT_EQ(w.ejecutores.Ultima(), c.llamada);
    }
}

TEST(ZorviComandos, MemoriaDelUltimoComando) {
    Ventana w;
    w.v.valModoVisualizar(false);
    w.v.Distancia();
    w.v.Buscar("x", 0);      // never remembered
    w.v.ModificarDuplicar(false);
    w.v.FinEntrada();       // repeats the distance
    EXPECT_EQ(w.ejecutores.Ultima(), "EXDistancia");
    // A double click's information is not remembered; the menu's is.
    w.v.EncolarComando(CodigoComando::InfoElemento, -1, 5, 6);
    EXPECT_EQ(w.v.UltimoComando.Codigo, NumeroComando(CodigoComando::Distancia));
    w.v.InfoElemento();
    EXPECT_EQ(w.v.UltimoComando.Codigo, NumeroComando(CodigoComando::InfoElemento));
    // A code change repeated carries the repetition flag.
    w.v.CambiarCodigo("SIM");
    w.v.FinEntrada();
    EXPECT_EQ(w.ejecutores.Ultima(), "EXCambiarCodigo:SIM:1");
    // View mode: the right button outside an operation runs Cancela.
    w.v.valModoVisualizar(true);
    w.v.FinEntrada();
    EXPECT_EQ(w.ejecutores.Ultima(), "EXCambiarCodigo:SIM:1");
    EXPECT_EQ(w.v.UltimoComando, ComandoGraf{});
}

namespace {
struct EjecutoresQueFallan : Ejecutores {
    void EXArea() override { LanzaError(51503, "Código no válido-L (clDat)"); }
};
}  // namespace

// An executor's error reaches the caller of the command; the command is
// remembered all the same.
TEST(ZorviComandos, ErrorDeUnEjecutor) {
    Ventana w;
    EjecutoresQueFallan falla;
    w.v.FijaEjecutores(&falla);
    try {
        w.v.Area();
        FAIL() << "sin error";
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(TextoErrorVentana(e), "Error GRAF-503: Código no válido-L (clDat)");
    }
    EXPECT_EQ(w.v.UltimoComando.Codigo, NumeroComando(CodigoComando::Area));
}
