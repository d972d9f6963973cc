// The drawing tools run through the window's dispatcher, point handler and
// end of input, on a document saved and read again.
#include "graphic/DibujoZorvi.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "core/base/defGeneral_codigos.h"
#include "graphic/GeometriaDibujo.h"
#include "platform/Ajustes.h"
#include "tests/graphic/zorvi_prueba.h"

namespace {

// Builds a code record: the size goes into Valor, the label into Nombre2, and Banderas defaults to
// 0x1000; OCULTO, given 0, is refused by the code change in RechazosYRepeticion.
RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t tamaño = 0, std::int16_t modo = 0,
              std::int16_t estilo = 0, const std::string& rotulo = "", std::int16_t banderas = 0x1000) {
    RegCodigo r;
    r.Nombre = nombre;
    r.Tipo = tipo;
    r.Valor = tamaño;
    r.Modo = modo;
    r.Estilo = estilo;
    r.Nombre2 = rotulo;
    r.Banderas = banderas;
    r.Descripcion = "Código " + nombre;
    return r;
}

// Records each drawing callback as a text event so tests can look for it with Tiene or read the
// last one.
struct OyenteDibujo : zorvi_prueba::Oyente {
    void PedirCodigo() override { eventos.push_back("PedirCodigo"); }
    void PonerModoProximo(bool c) override { eventos.push_back(std::string("PonerModoProximo:") + (c ? "1" : "0")); }
    void Atributos(cldGElto&, bool, bool, bool&, bool) override { eventos.push_back("Atributos"); }
    void ActualizaRotuloLocal(cldGElto& e) override { eventos.push_back("ActualizaRotuloLocal:" + e.Puerta); }
    void ActualizaValAnt(std::int32_t p) override { eventos.push_back("ActualizaValAnt:" + std::to_string(p)); }
    void PonerModoGrafico(std::int16_t m) override { eventos.push_back("PonerModoGrafico:" + std::to_string(m)); }
    void PonerModoOrto(bool m) override { eventos.push_back(std::string("PonerModoOrto:") + (m ? "1" : "0")); }
    void NuevoTomarUnPunto(double x, double y, double z) override {
        eventos.push_back("NuevoTomarUnPunto:" + zorvi_prueba::Ejecutores::N(x) + ":" +
                          zorvi_prueba::Ejecutores::N(y) + ":" + zorvi_prueba::Ejecutores::N(z));
    }
    void NuevoTomarUnaLinea(std::int32_t n, const std::vector<double>&, const std::vector<double>&,
                            const std::vector<double>&) override {
        eventos.push_back("NuevoTomarUnaLinea:" + std::to_string(n));
    }
};

// A window in drawing mode whose document knows the codes below, with the drawing tools as its
// executors.
struct Mesa : zorvi_prueba::Ventana {
    OyenteDibujo oy;
    DibujoZorvi d{v};
    Mesa() {
        v.FijaOyente(&oy);
        v.FijaEjecutores(&d);
        v.valModoVisualizar(false);
        for (const auto& r : {Cod("L", 201), Cod("CN", 202), Cod("L3", 203, 0, 0, 0, "", 0x1004), Cod("R", 401),
                              Cod("T", 301, 25, 0, 0, "12"), Cod("Z", 302, 25), Cod("A", 311, 20, 2),
                              Cod("S", 101, 30), Cod("OCULTO", 201, 0, 0, 0, "", 0), Cod("T0", 301, 0),
                              Cod("CR", 303, 24, 0, 1415, "R.1.A.B.C"), Cod("PR", 303, 24, 0, 1340, "7"),
                              Cod("SP", 303, 24, 0, 1330, "0"), Cod("PU", 303, 24, 0, 1140, "7"),
                              Cod("PD", 303, 24, 0, 1240), Cod("MR", 303, 24, 0, 1540), Cod("MS", 303, 24, 0, 1536)})
            doc.dat.AñadeCodigo(r);
        // The undo history starts once the codes are in, before anything is drawn.
        doc.dat.IniciaDeshacer();
    }
    // Runs the code-change command with the code as its text; `repeticion` marks it as a repeated
    // command.
    void Codigo(const std::string& c, bool repeticion = false) {
        ComandoGraf k;
        k.Codigo = NumeroComando(CodigoComando::CambiarCodigo);
        k.Texto = c;
        v.EjecutaComando(k, repeticion);
    }
    void Clic(double x, double y, double z = 0) { v.TomarPuntoOperacion(x, y, z); }
    void Clics(std::initializer_list<PuntoXY> ps) {
        for (const auto& p : ps) Clic(p.X, p.Y);
    }
    void Fin() { v.FinEntrada(); }
    // Counts the document's elements by walking them from the first.
    int Vivos() {
        int n = 0;
        for (bool h = doc.dat.PrimerElto(); h; h = doc.dat.SiguienteElto()) ++n;
        return n;
    }
    std::vector<PuntoXYZ> PuntosDe(cldGElto& e) {
        std::vector<PuntoXYZ> r;
        double x, y, z;
        // PrimerPunto starts the walk; each LeePunto returns whether it read a point, and only
        // then is that point appended.
        for (bool h = e.PrimerPunto(); h; h = e.LeePunto(x, y, z), h = h && (r.push_back({x, y, z}), true)) {
        }
        return r;
    }
    bool Deshacer() {
        // Deshacer and Rehacer also return a position, which these helpers drop.
        double x = 0, y = 0;
        return doc.dat.Deshacer(x, y);
    }
    bool Rehacer() {
        double x = 0, y = 0;
        return doc.dat.Rehacer(x, y);
    }
};

// Reads every live element of a saved file: type and points (or position).
struct Leido {
    std::int16_t tipo;
    std::vector<PuntoXYZ> puntos;
    double x0, y0;
    std::string rotulo;
    double acot[5];
};
Leido Lee(Mesa& m, cldGElto& e) {
    // The label is read only for types from 300 up; the five dimension values are copied as they
    // are.
    return {e.Tipo(), m.PuntosDe(e), e.X0, e.Y0, e.Tipo() >= 300 ? e.Rotulo() : "",
            {e.AcotDist, e.AcotX1, e.AcotY1, e.AcotX2, e.AcotY2}};
}
std::vector<Leido> LeeGuardado(Mesa& m) {
    // The document is saved, then unlocked so a second clDat can open the same file.
    m.doc.dat.GuardaSiModificado(false, false);
    m.doc.dat.DesbloqueaArchivo();
    clDat otro;
    DatINI d;
    d.ArchivoGrafico = m.doc.carpeta / "prueba.slv";
    d.Firma = m.doc.dat.TextoTitulo();
    // The file is opened with the saved title as its signature and SoloConsulta at -1.
    d.SoloConsulta = -1;
    otro.Inicio(d, &m.doc.gm, "");
    std::vector<Leido> r;
    for (bool h = otro.PrimerElto(); h; h = otro.SiguienteElto()) {
        r.push_back(Lee(m, otro.LeeElto()));
    }
    return r;
}

}  // namespace

// ---- Current code ----

TEST(DibujoZorviCodigo, CargaTamañosYModos) {
    // Text code T of size 25 sets height 25 and width 20, takes label "12", runs the attribute
    // callback and selects operation 6.
    Mesa m;
    m.Codigo("T");
    EXPECT_TRUE(m.d.CodigoCargado);
    EXPECT_EQ(m.v.Estado.AltoTexto, 25);
    EXPECT_EQ(m.v.Estado.AnchoTexto, 20);
    EXPECT_EQ(m.v.EltoDibujo.Rotulo(), "12");
    EXPECT_EQ(m.v.Operacion, 6);
    EXPECT_TRUE(m.oy.Tiene("Atributos"));
    m.Codigo("Z");
    // Code Z of the same size 25 gives width 22.
    EXPECT_EQ(m.v.Estado.AnchoTexto, 22);
    m.Codigo("L3");
    EXPECT_FALSE(m.v.EltoDibujo.HayElin());
    // L3 carries no linear entity and selects operation 5, as lines do.
    EXPECT_EQ(m.v.Operacion, 5);
    m.Codigo("A");
    // Mode 2 of code A becomes two dimension decimals and operation 24, with proximity mode
    // switched on.
    EXPECT_EQ(m.v.Estado.DecimalesAcotacion, 2);
    EXPECT_EQ(m.oy.eventos.back(), "PonerModoProximo:1");
    EXPECT_EQ(m.v.Operacion, 24);
    m.Codigo("CR");
    // Label "R.1.A.B.C" splits into door "1", stair "A" and the rest, "B.C", as textual attribute.
    EXPECT_EQ(m.v.EltoDibujo.Puerta, "1");
    EXPECT_EQ(m.v.EltoDibujo.Escalera, "A");
    EXPECT_EQ(m.v.EltoDibujo.AtrTextual, "B.C");
    EXPECT_TRUE(m.oy.Tiene("ActualizaRotuloLocal:1"));
    EXPECT_EQ(m.Pitidos(), 0);
}

TEST(DibujoZorviCodigo, RechazosYRepeticion) {
    // Each refused code beeps once and leaves the loaded type 201 and the graphic mode 3
    // untouched.
    Mesa m;
    m.Codigo("L");
    m.v.Estado.ModoGrafico = 3;
    for (const std::string c : {"NOEXISTE", "OCULTO"}) {
        const int antes = m.Pitidos();
        m.Codigo(c);
        EXPECT_EQ(m.Pitidos(), antes + 1) << c;
        EXPECT_FALSE(m.d.CodigoCargado) << c;
        EXPECT_EQ(m.v.Estado.TipoActual, 201) << c;
        EXPECT_EQ(m.v.Estado.ModoGrafico, 3) << c;
    }
    // The loaded code again, in other case and with blanks: the state stays.
    m.Codigo("L");
    m.v.Estado.ModoGrafico = 3;
    m.oy.eventos.clear();
    // The code is matched ignoring case and blanks, so nothing reloads and no attributes are asked
    // for.
    m.Codigo(" l ");
    EXPECT_EQ(m.v.Estado.ModoGrafico, 3);
    EXPECT_FALSE(m.oy.Tiene("Atributos"));
    // Repeating the code change asks for a code instead of reloading.
    m.Codigo("L", true);
    EXPECT_TRUE(m.oy.Tiene("PedirCodigo"));
    // A code of size 0 loads and its elements are placed or refused without a failure.
    m.Codigo("T0");
    EXPECT_TRUE(m.d.CodigoCargado);
    EXPECT_EQ(m.v.Estado.AltoTexto, 0);
}

// ---- New lines ----

TEST(DibujoZorviLineas, LineaGuardadaReabiertaYDeshecha) {
    Mesa m;
    m.Codigo("L");
    // The prompt always names the next point, so after four clicks it asks for point 5.
    m.Clics({{0, 0}, {5, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(m.oy.ultimoMensaje, "Línea: Punto 5.");
    m.Fin();
    EXPECT_EQ(m.Vivos(), 1);
    // The operation and the empty point list are ready for another line.
    EXPECT_EQ(m.v.Operacion, 5);  // ready for the next line
    EXPECT_EQ(m.v.UltimoPunto, -1);
    EXPECT_TRUE(m.Deshacer());
    EXPECT_EQ(m.Vivos(), 0);
    EXPECT_TRUE(m.Rehacer());
    const auto leidos = LeeGuardado(m);
    ASSERT_EQ(leidos.size(), 1u);
    ASSERT_EQ(leidos[0].puntos.size(), 3u);  // the collinear middle point is dropped
    EXPECT_NEAR(leidos[0].puntos[2].X, 10, 1e-4);
    EXPECT_NEAR(leidos[0].puntos[2].Y, 10, 1e-4);
}

TEST(DibujoZorviLineas, PocosPuntosYRepeticion) {
    Mesa m;
    m.Codigo("L");
    m.Clic(3, 3);
    m.Fin();
    EXPECT_EQ(m.Pitidos(), 1);
    // After the refusal the prompt is back at point 1.
    EXPECT_EQ(m.oy.ultimoMensaje, "Línea: Punto 1.");
    EXPECT_EQ(m.Vivos(), 0);
    // Nothing taken: the last command runs again (the code change asks for a code).
    m.Fin();
    EXPECT_TRUE(m.oy.Tiene("PedirCodigo"));
    // The same point many times: cut to one, a beep, nothing stored.
    for (int i = 0; i < 1000; ++i) m.Clic(4, 4);
    m.Fin();
    EXPECT_EQ(m.Pitidos(), 2);
    EXPECT_EQ(m.Vivos(), 0);
}

TEST(DibujoZorviLineas, CurvaDeNivelYSeleccionYNoFinitos) {
    Mesa m;
    m.Codigo("CN");
    // A contour line stores this height on each vertex, not the clicked Z.
    m.v.Estado.Cota = 125.5;
    m.Clic(0, 0, 7);
    m.Clic(10, 3, 8);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Clicks with a NaN or infinite coordinate are ignored, so only two points remain, indices 0
    // and 1.
    m.Clic(nan, 1);
    m.Clic(1, std::numeric_limits<double>::infinity());
    EXPECT_EQ(m.v.UltimoPunto, 1);
    m.Fin();
    ASSERT_EQ(m.Vivos(), 1);
    m.doc.dat.PrimerElto();
    for (const auto& p : m.PuntosDe(m.doc.dat.LeeElto())) EXPECT_EQ(p.Z, 125.5);
    // A point while elements are in edition is ignored.
    m.doc.dat.PrimerElto();
    // With an element selected for editing, a new-element point is not taken.
    m.doc.dat.SeleccionaElto();
    m.d.PuntoNuevoElemento(1, 1, 0);
    EXPECT_EQ(m.v.UltimoPunto, -1);
}

TEST(DibujoZorviLineas, RechazoDelDocumentoPitaYNoDestella) {
    Mesa m;
    m.Codigo("R");  // an enclosure needs more than two points
    m.Clics({{0, 0}, {10, 0}});
    // The document refuses the element: a beep and no repaint of the canvas.
    const int pinturas = m.controles.lienzo.llamadas.size();
    m.Fin();
    EXPECT_EQ(m.Vivos(), 0);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(static_cast<int>(m.controles.lienzo.llamadas.size()), pinturas);
}

TEST(DibujoZorviLineas, RectanguloYCirculo) {
    Mesa m;
    m.Codigo("L");
    m.v.Estado.ModoGrafico = 2;
    m.Clics({{0, 0}, {10, 0}, {7, 5}});  // the third click completes it
    EXPECT_EQ(m.Vivos(), 1);
    m.v.Estado.ModoGrafico = 1;
    m.v.Estado.ModoCirculo = 2;
    m.v.Estado.ArcoCirculo = true;
    // Circle mode 2 takes the centre then a point on the circle; the circle is stored at once and
    // the arc flag cleared.
    m.Clics({{50, 20}, {60, 20}});
    EXPECT_EQ(m.Vivos(), 2);
    EXPECT_FALSE(m.v.Estado.ArcoCirculo);
    m.v.Estado.ModoCirculo = 3;
    m.Clics({{0, 0}, {1, 1}, {2, 2}});  // aligned: beep, nothing
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.Vivos(), 2);
    const auto leidos = LeeGuardado(m);
    ASSERT_EQ(leidos.size(), 2u);
    // The rectangle is closed, five vertices; the fourth, (0, 5), is offset from the first edge by
    // the third click's distance from it.
    ASSERT_EQ(leidos[0].puntos.size(), 5u);
    EXPECT_NEAR(leidos[0].puntos[3].X, 0, 1e-4); EXPECT_NEAR(leidos[0].puntos[3].Y, 5, 1e-4);
    // The circle of radius 10 about (50, 20) is stored as 73 vertices.
    ASSERT_EQ(leidos[1].puntos.size(), 73u);
    for (const auto& p : leidos[1].puntos) EXPECT_NEAR(std::hypot(p.X - 50, p.Y - 20), 10, 1e-3);
}

TEST(DibujoZorviLineas, ParalelasUnPasoDeDeshacer) {
    Mesa m;
    m.Codigo("L");
    m.v.Estado.ModoGrafico = 4;
    m.v.Estado.NumParalelas = 3;
    m.v.Estado.DistanciaParalelas = 2;
    // Mode 4 draws three parallels of the axis at distance 2, stored in one undo step.
    m.Clics({{0, 10}, {20, 10}, {20, 30}});
    m.Fin();
    EXPECT_EQ(m.Vivos(), 3);
    EXPECT_TRUE(m.Deshacer());
    EXPECT_EQ(m.Vivos(), 0);
    EXPECT_TRUE(m.Rehacer());
    EXPECT_EQ(m.Vivos(), 3);
    // Distance 0: beep, nothing.
    m.v.Estado.DistanciaParalelas = 0;
    m.Clics({{0, 0}, {5, 0}});
    m.Fin();
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.Vivos(), 3);
    const auto leidos = LeeGuardado(m);
    ASSERT_EQ(leidos.size(), 3u);
    // The axis runs at Y 10; the second and third stored lines start at Y 8 and 9.
    EXPECT_NEAR(leidos[1].puntos[0].Y, 8, 1e-4);
    EXPECT_NEAR(leidos[2].puntos[0].Y, 9, 1e-4);
}

TEST(DibujoZorviLineas, InterpolacionPideSeisPuntos) {
    struct Caso {
        std::int16_t modo;
        const char* titulo;
    } casos[] = {{3, "Interpolación de puntos"}, {5, "Paralela más Interpolación"}};
    for (const auto& c : casos) {
        Mesa m;
        m.Codigo("L");
        m.v.Estado.ModoGrafico = c.modo;
        m.v.Estado.GradoInterpolacion = 3;
        m.v.Estado.DistanciaParalelas = 1;
        m.v.Estado.NumParalelas = 2;
        m.guion->EsperaMensaje("Son necesarios al menos 6 puntos no repetidos ni alineados.");
        // Five points are too few in both modes; the message title names the mode.
        m.Clics({{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}});
        m.Fin();
        EXPECT_EQ(m.guion->mostrados.back(), std::string(c.titulo) + "|Son necesarios al menos 6 puntos no repetidos ni alineados.");
        EXPECT_EQ(m.Vivos(), 0);
        m.Clics({{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}, {6, 0}});
        m.Fin();
        // Mode 5 stores one element more than mode 3 for the same seven points.
        EXPECT_EQ(m.Vivos(), c.modo == 3 ? 1 : 2) << c.titulo;
    }
}

// ---- Dimensions ----

TEST(DibujoZorviAcotacion, DosYTresPuntos) {
    Mesa m;
    m.Codigo("A");
    m.v.Estado.ModoAcotacion = 2;
    // The first click gives point 1; a second click on the same spot is refused with a beep.
    m.v.Estado.DistanciaAcotacion = 2;
    m.Clic(0, 0);
    EXPECT_EQ(m.oy.ultimoMensaje, "Acotación: Punto 2.");
    m.Clic(0, 0);  // the same end: beep, asked again
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.oy.ultimoMensaje, "Acotación: Punto 2.");
    m.Clic(10, 0);
    ASSERT_EQ(m.Vivos(), 1);
    m.doc.dat.PrimerElto();
    cldGElto& e = m.doc.dat.LeeElto();
    // The measured length, 10, is written with the two decimals of code A.
    EXPECT_EQ(e.Rotulo(), "10.00");
    // The offset 2 is applied towards negative Y of the measured direction (0,0)→(10,0), so both
    // values are −2.
    EXPECT_DOUBLE_EQ(e.AcotDist, -2);
    EXPECT_NEAR(e.AcotY1, -2, 1e-9);
    m.v.Estado.ModoAcotacion = 3;
    m.Clics({{0, 0}, {10, 0}});
    EXPECT_EQ(m.oy.ultimoMensaje, "Acotación: Punto 3.");
    // In mode 3 the third click sets the offset: (5, 3) lies 3 from the line Y = 0.
    m.Clic(5, 3);
    EXPECT_EQ(m.Vivos(), 2);
    EXPECT_NEAR(m.v.EltoDibujo.AcotDist, 3, 1e-9);
    EXPECT_NEAR(m.v.EltoDibujo.AcotY2, 3, 1e-9);
}

// ---- Points, texts and centroids ----

TEST(DibujoZorviPuntos, IncrementosDeRotulos) {
    // Expected labels before each click, in order: type 1 adds one to the whole part, 101 adds a
    // tenth, 11 steps letters and stops at Z, 3 steps by halves written with a comma; non-numbers
    // and type 9999 keep the label.
    struct Caso {
        std::string inicial;
        std::int16_t tipo;
        std::vector<std::string> esperados;
    } casos[] = {
        {"12", 1, {"12", "13", "14"}},
        {"12.5", 101, {"12.5", "12.6"}},
        {"12.5", 1, {"12.5", "13.5"}},
        {"Y", 11, {"Y", "Z", "Z"}},
        {"9", 11, {"9", "10"}},
        {"2", 3, {"2", "2,5", "3"}},
        {"..", 1, {"..", ".."}},
        {".", 1, {".", "."}},
        {":", 101, {":", ":"}},
        {"7", 9999, {"7", "7"}},
    };
    for (const auto& c : casos) {
        Mesa m;
        m.Codigo("T");
        m.v.Estado.IncrementoRotulo = true;
        m.v.Estado.TipoIncremento = c.tipo;
        m.v.EltoDibujo.Rotulo(c.inicial);
        for (std::size_t i = 0; i < c.esperados.size(); ++i) {
            EXPECT_EQ(m.v.EltoDibujo.Rotulo(), c.esperados[i]) << c.inicial << " " << c.tipo;
            // Each click stores one element with the current label, then advances it.
            m.Clic(10.0 * i, 5);
        }
        EXPECT_EQ(m.Vivos(), static_cast<int>(c.esperados.size()));
    }
}

TEST(DibujoZorviPuntos, ModosAnguloYTamaño) {
    Mesa m;
    m.Codigo("T");
    m.v.EltoDibujo.Rotulo("AB");
    m.v.Estado.ModoPunto = 1;
    m.Clic(0, 0);
    EXPECT_EQ(m.oy.ultimoMensaje, "Punto: Angulo.");
    // In angle mode the second click gives the angle: (0,0)→(0,1) is π/2.
    m.Clic(0, 1);
    ASSERT_EQ(m.Vivos(), 1);
    EXPECT_NEAR(m.v.EltoDibujo.Angulo, M_PI / 2, 1e-6);
    m.v.Estado.ModoPunto = 3;
    m.Clic(0, 0);
    EXPECT_EQ(m.oy.ultimoMensaje, "Punto: Angulo+Tamaño.");
    m.Clic(1, 0);
    EXPECT_EQ(m.Vivos(), 2);
    // In angle and size mode the second click, 1 from the first, also sets width 5 and height 6.
    EXPECT_EQ(m.v.EltoDibujo.Ancho(), 5);
    EXPECT_EQ(m.v.EltoDibujo.Alto(), 6);
    // Right button after the first point: the point is dropped, the last command runs again.
    m.Clic(3, 3);
    m.Fin();
    EXPECT_EQ(m.v.UltimoPunto, -1);
    EXPECT_TRUE(m.oy.Tiene("Atributos"));
}

TEST(DibujoZorviPuntos, PuertasYCentroidesRurales) {
    Mesa m;
    m.Codigo("CR");
    m.v.Estado.IncrementoAuto = true;
    m.v.EltoDibujo.Puerta = "08";
    m.Clic(1, 1);
    m.Clic(2, 2);
    // The door number keeps two digits: "08" was stored, the local label saw "09", and "10" is
    // next.
    EXPECT_EQ(m.v.EltoDibujo.Puerta, "10");
    EXPECT_TRUE(m.oy.Tiene("ActualizaRotuloLocal:09"));
    m.Codigo("PR");
    m.v.Estado.IncrementoAuto = true;
    m.v.EltoDibujo.Parcela(7);
    m.Clic(5, 5);
    // The parcel advances from 7 to 8 and its label follows.
    EXPECT_EQ(m.v.EltoDibujo.Parcela(), 8);
    EXPECT_EQ(m.v.EltoDibujo.Rotulo(), "8");
    EXPECT_TRUE(m.oy.Tiene("ActualizaValAnt:8"));
}

TEST(DibujoZorviPuntos, SubparcelaUnicaConSuPadre) {
    Mesa m;
    m.Codigo("PR");
    m.v.Estado.SprUnicaAuto = true;
    m.v.Estado.SepararSprUnica = false;
    m.v.Estado.CodigoSprUnica = "SP";
    m.v.EltoDibujo.Parcela(12);
    // One click stores the parcel and its single subparcel as two elements in one undo step.
    m.Clic(30, 40);
    ASSERT_EQ(m.Vivos(), 2);
    EXPECT_TRUE(m.Deshacer());
    EXPECT_EQ(m.Vivos(), 0);
    EXPECT_TRUE(m.Rehacer());
    const auto leidos = LeeGuardado(m);
    ASSERT_EQ(leidos.size(), 2u);
    EXPECT_EQ(leidos[1].rotulo, "0");
    EXPECT_NEAR(leidos[1].x0, 30.02, 1e-4);
    // The subparcel, labelled "0", sits 0.02 right of and 0.1 below the click.
    EXPECT_NEAR(leidos[1].y0, 39.9, 1e-4);
}

TEST(DibujoZorviPuntos, RechazoNoAvanzaLaSerie) {
    Mesa m;
    m.Codigo("T");
    m.v.Estado.IncrementoRotulo = true;
    m.v.Estado.TipoIncremento = 1;
    m.v.EltoDibujo.Rotulo("12");
    // A code the document does not know: the placement is refused.
    m.v.EltoDibujo.CambiarCodigo("NOHAY", 301, 0, "", false);
    // A refused placement beeps, does not repaint and does not advance the label.
    const auto pinturas = m.controles.lienzo.llamadas.size();
    m.Clic(1, 1);
    EXPECT_EQ(m.Vivos(), 0);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.v.EltoDibujo.Rotulo(), "12");
    EXPECT_EQ(m.controles.lienzo.llamadas.size(), pinturas);
}

// ---- Measuring ----

TEST(DibujoZorviMedidas, DistanciaAreaYAjustes) {
    Mesa m;
    AjustesMemoria aj;
    InstalaAjustes(&aj);
    m.v.valCopyRight("SelvatroXYZ");
    m.v.Distancia();
    m.v.EjecutaComando({CodigoComando::Distancia}, false);
    // (0,0)→(3,4) is 5 and (3,4)→(3,10) is 6, 11 in total, also stored in the settings with three
    // decimals.
    m.Clics({{0, 0}, {3, 4}, {3, 10}});
    m.guion->EsperaMensaje("Distancia=11.000 Puntos=3");
    m.Fin();
    EXPECT_EQ(m.guion->mostrados.back(), "Valor de distancia|Distancia=11.000 Puntos=3");
    EXPECT_EQ(aj.Lee("Selvatro", "Quimbrel", "CmDistancia"), "11.000");
    m.v.EjecutaComando({CodigoComando::Area}, false);
    // The triangle's area is 4 × 3 / 2 = 6 and its perimeter 4 + 3 + 5 = 12; the closing point
    // makes 4 points.
    m.Clics({{0, 0}, {4, 0}, {4, 3}});
    m.guion->EsperaMensaje("Superficie=6.000 Perímetro=12.000 Puntos=4");
    m.Fin();
    EXPECT_EQ(m.guion->mostrados.back(), "Valor de área|Superficie=6.000 Perímetro=12.000 Puntos=4");
    // One point: a beep and nothing shown.
    m.v.EjecutaComando({CodigoComando::Distancia}, false);
    m.Clic(1, 1);
    m.Fin();
    EXPECT_EQ(m.Pitidos(), 1);
    InstalaAjustes(nullptr);
}

TEST(DibujoZorviMedidas, AnchoDeParalelasYAngulo) {
    Mesa m;
    struct Caso {
        double d;
        bool tomado;
    } casos[] = {{0.0009, false}, {1e10, true}};
    for (const auto& c : casos) {
        m.oy.eventos.clear();
        m.v.EjecutaComando({CodigoComando::AnchoParalela}, false);
        m.Clic(0, 0);
        if (c.tomado) m.guion->EsperaMensaje("Distancia entre paralelas=");
        m.Clic(c.d, 0);
        EXPECT_EQ(m.v.Estado.DistanciaParalelas == c.d, c.tomado);
        // Either way the graphic mode goes back to 5.
        EXPECT_EQ(m.oy.eventos.back(), "PonerModoGrafico:5");
    }
    m.v.EjecutaComando({CodigoComando::CalcularAngulo}, false);
    m.Clic(0, 0);
    m.guion->EsperaMensaje("Angulo = 90.00");
    // (0,0)→(0,1) is 90 degrees; it also becomes the text angle, turns orthogonal mode on and is
    // stored as "90.00".
    m.Clic(0, 1);
    EXPECT_NEAR(m.v.Estado.AnguloTexto, M_PI / 2, 1e-6);
    EXPECT_NEAR(m.v.Estado.AnguloCalculado, M_PI / 2, 1e-6);
    EXPECT_TRUE(m.oy.Tiene("PonerModoOrto:1"));
    EXPECT_EQ(ajustes().Lee("Selvatro", "Quimbrel", "CmAngulo"), "90.00");
}

TEST(DibujoZorviMedidas, PuntosDeReferencia) {
    Mesa m;
    // Reference point 12 is out of range and only beeps.
    m.v.EjecutaComando({CodigoComando::CargaPuntoRef, 0, 12}, false);
    EXPECT_EQ(m.Pitidos(), 1);
    m.guion->EsperaMensaje("A continuación debe de obtener 2 puntos:");
    m.v.EjecutaComando({CodigoComando::CargaPuntoRef, 0, 3}, false);
    // The prompt title numbers the slot from 1, so index 3 shows as point 4.
    EXPECT_EQ(m.guion->mostrados.back().rfind("Punto de Referencia 4|", 0), 0u);
    m.Clic(1, 1, 0);
    EXPECT_EQ(m.oy.ultimoMensaje, "Punto de Referencia: Punto válido (2).");
    // The second click fills slot 3 with its X, Y and Z.
    m.Clic(5, 6, 7);
    EXPECT_EQ(m.v.Estado.PuntosRef[3].X, 5);
    EXPECT_EQ(m.v.Estado.PuntosRef[3].Z, 7);
}

TEST(DibujoZorviMedidas, BorrarUltimoYCerrarLinea) {
    Mesa m;
    m.Codigo("L");
    m.Clics({{0, 0}, {10, 0}, {10, 10}});
    // Drops the last of three points, leaving index 1.
    m.v.EjecutaComando({CodigoComando::BorrarUltimo}, false);
    EXPECT_EQ(m.v.UltimoPunto, 1);
    EXPECT_EQ(m.oy.ultimoMensaje, "Borrado el último punto");
    m.Clic(10, 10);
    // Closing stores the line at once, its last vertex a copy of the first.
    m.v.EjecutaComando({CodigoComando::CerrarLinea}, false);
    ASSERT_EQ(m.Vivos(), 1);
    m.doc.dat.PrimerElto();
    const auto p = m.PuntosDe(m.doc.dat.LeeElto());
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p.back().X, 0); EXPECT_EQ(p.back().Y, 0);
    // Fewer than three points: beep.
    m.Clic(0, 0);
    m.v.EjecutaComando({CodigoComando::CerrarLinea}, false);
    EXPECT_EQ(m.Pitidos(), 1);
}

TEST(DibujoZorviTomar, PuntoYLineaEnVisualizacion) {
    Mesa m;
    m.v.valModoVisualizar(true);
    m.v.EjecutaComando({CodigoComando::TomarUnPunto}, false);
    m.Clic(1.5, 2, 3);
    // In viewing mode a taken point is reported with three decimals and passed to the callback.
    EXPECT_TRUE(m.oy.Tiene("TextAñadir:\nX=1.500 Y=2.000 Z=3.000"));
    EXPECT_TRUE(m.oy.Tiene("NuevoTomarUnPunto:1.5:2:3"));
    m.v.EjecutaComando({CodigoComando::TomarUnaLinea}, false);
    m.Clics({{0, 0}, {5, 0}, {10, 0}});
    m.Fin();
    EXPECT_TRUE(m.oy.Tiene("TextAñadir:X=5.000 Y=0.000 Z=0.000"));
    // Three clicks report the middle point and hand the line over; a single point beeps.
    EXPECT_TRUE(m.oy.Tiene("NuevoTomarUnaLinea:2"));
    m.v.EjecutaComando({CodigoComando::TomarUnaLinea}, false);
    m.Clic(1, 1);
    m.Fin();
    EXPECT_EQ(m.Pitidos(), 1);
}

TEST(DibujoZorviOrto, AplicarOrto) {
    Mesa m;
    struct Caso {
        double grados, esperado;
        bool movido;
    } casos[] = {{5, 0, true}, {10, 10, false}, {93, 90, true}, {-4, 0, true}};
    for (const auto& c : casos) {
        m.v.VaciaPuntos();
        m.v.IncPuntos();
        m.v.Puntos[0] = {0, 0, 0};
        double x = 10 * std::cos(c.grados * M_PI / 180), y = 10 * std::sin(c.grados * M_PI / 180);
        bool ok = false;
        // Only the direction changes: the length from the first point stays 10.
        m.v.AplicarOrto(x, y, ok);
        EXPECT_EQ(ok, c.movido) << c.grados;
        const double a = std::atan2(y, x) * 180 / M_PI;
        EXPECT_NEAR(a, c.esperado, 1e-9) << c.grados;
        EXPECT_NEAR(std::hypot(x, y), 10, 1e-9);
    }
}

TEST(DibujoZorviPuntos, SeriesDeCentroides) {
    // Each row: code, numeric-label flag, the setup of the element, and the label and parcel
    // expected after one click.
    struct Caso {
        const char* codigo;
        bool numerico;
        std::function<void(cldGElto&)> prepara;
        std::string rotulo;
        std::int32_t parcela;
    } casos[] = {
        {"PU", true, [](cldGElto& e) { e.Parcela(7); }, "08", 8},
        {"PU", false, [](cldGElto& e) { e.Parcela(7); }, defGeneral::CodigoDosCaracteres(8), 8},
        {"PD", false, [](cldGElto& e) { e.CaractIni("AB"), e.Cuadricula(12), e.Parcela(7); }, "AB12008", 8},
        {"SP", false, [](cldGElto& e) { e.Parcela(4), e.Rotulo("0"); }, "0", 5},
        {"SP", false, [](cldGElto& e) { e.Parcela(4), e.Rotulo("n"); }, "p", 4},
        {"MR", true, [](cldGElto& e) { e.Estilo(33), e.RefCat("12345A12312345"); }, "12346", 12346},
        {"MR", false, [](cldGElto& e) { e.Estilo(22), e.RefCat("1234507AB1234C"); }, defGeneral::CodigoDosCaracteres(8), 8},
        {"MS", false, [](cldGElto& e) { e.Estilo(33), e.RefCat("12345A12312345"), e.Rotulo("0"); }, "0", 12346},
    };
    for (const auto& c : casos) {
        Mesa m;
        m.Codigo(c.codigo);
        m.v.Estado.IncrementoAuto = true;
        m.v.Estado.RotuloNumerico = c.numerico;
        c.prepara(m.v.EltoDibujo);
        // One click stores one element, and the next label and parcel are reported through
        // ActualizaValAnt.
        m.Clic(10, 10);
        EXPECT_EQ(m.Vivos(), 1) << c.codigo;
        EXPECT_EQ(m.Pitidos(), 0) << c.codigo;
        EXPECT_EQ(m.v.EltoDibujo.Rotulo(), c.rotulo) << c.codigo;
        EXPECT_EQ(m.v.EltoDibujo.Parcela(), c.parcela) << c.codigo;
        EXPECT_TRUE(m.oy.Tiene("ActualizaValAnt:" + std::to_string(c.parcela))) << c.codigo;
    }
}

TEST(DibujoZorviMedidas, AjustesQueNoSeEscribenNoQuitanLaMedida) {
    // Every attempt to store a setting throws.
    struct AjustesRotos : AjustesMemoria {
        void Guarda(const std::string&, const std::string&, const std::string&, const std::string&) override {
            throw std::runtime_error("no se puede escribir");
        }
    } rotos;
    Mesa m;
    InstalaAjustes(&rotos);
    m.v.EjecutaComando({CodigoComando::Distancia}, false);
    m.Clics({{0, 0}, {0, 2}});
    // The failed write is no error of the system's own: it is shown once as
    // unexpected, and the measure follows.
    m.guion->EsperaMensaje("Error inesperado: no se puede escribir");
    m.guion->EsperaMensaje("Distancia=2.000 Puntos=2");
    m.Fin();
    EXPECT_EQ(m.d.UltimaDistancia, 2);
    InstalaAjustes(nullptr);
}

TEST(DibujoZorviMedidas, PuntoDeReferenciaDeLaEdicionYGiro) {
    Mesa m;
    m.doc.Linea({{1, 2}, {3, 4}});
    m.doc.dat.PrimerElto();
    m.doc.dat.SeleccionaElto();
    m.v.UltimoEdicion = 1;
    m.v.ActualEdicion = 1;
    // The edited line's current vertex, with height 9, becomes reference point 0.
    m.v.ListaEdicion[1] = {3, 4, 9};
    m.v.EjecutaComando({CodigoComando::CargaPuntoRef, 0, 0}, false);  // no prompt: the current vertex at once
    EXPECT_EQ(m.v.Estado.PuntosRef[0].X, 3);
    EXPECT_EQ(m.v.Estado.PuntosRef[0].Z, 9);
    const int pinturas = m.oy.pinturas;
    // A new rotation repaints the view.
    m.v.EjecutaComando({CodigoComando::CambiarAnGiro, 0, 0.5}, false);
    EXPECT_EQ(m.v.AnGiro, 0.5);
    EXPECT_GT(m.oy.pinturas, pinturas);
}

// A new rotation turns the view about its centre: the corners, the pen's
// world-to-picture mapping and the mouse's picture-to-world mapping agree.
TEST(DibujoZorviMedidas, GiroDeLaVistaYSuInversa) {
    const double pi = std::acos(-1.0);
    for (const double giro : {0.0, pi / 6, pi / 2, -2.5, 3 * pi / 2}) {
        Mesa m;  // picture 201 × 101
        m.v.PonerRangoX(0, 100, false);
        m.v.PonerRangoY(0, 10, true);
        m.v.EjecutaComando({CodigoComando::CambiarAnGiro, 0, giro}, false);
        EXPECT_EQ(m.v.AnGiro, giro);
        const double xc = m.v.LeerCentroX(), yc = m.v.LeerCentroY();
        // The view is 100 wide, so W = 50; the picture's 201 × 101 shape makes its world height
        // 100 × 101 / 201, H being half of that.
        const double W = 50, H = 100.0 * 101 / 201 / 2;
        const double c = std::cos(giro), s = std::sin(giro);
        // Corner 0 (top left) and corner 2 (bottom right).
        EXPECT_NEAR(m.v.EsquinasX[0], xc - c * W - s * H, 1e-9) << giro;
        EXPECT_NEAR(m.v.EsquinasY[0], yc - s * W + c * H, 1e-9) << giro;
        EXPECT_NEAR(m.v.EsquinasX[2], xc + c * W + s * H, 1e-9) << giro;
        EXPECT_NEAR(m.v.EsquinasY[2], yc + s * W - c * H, 1e-9) << giro;
        // World to picture: the world direction of the angle runs along the
        // screen's horizontal axis, its normal up the screen.
        struct Par {
            double wx, wy, px, py;
        } pares[] = {{xc, yc, 100, 50},
                     {xc + c * W, yc + s * W, 200, 50},
                     {xc - s * H, yc + c * H, 100, 0},
                     {m.v.EsquinasX[2], m.v.EsquinasY[2], 200, 100}};
        for (const auto& p : pares) {
            double x = p.wx, y = p.wy;
            m.v.Graf.CoordPicBox(x, y);
            // The pen fits its mapping by least squares to the corners, whose
            // picture sides (200 × 100) differ by a hair from the fitted
            // aspect (201 / 101): within a quarter of a pixel.
            EXPECT_NEAR(x, p.px, 0.25) << giro;
            EXPECT_NEAR(y, p.py, 0.25) << giro;
            // Picture to world, as the point handler turns a mouse position.
            double wx = 0, wy = 0;
            // The mouse's picture Y runs downwards, so it is negated before the fit is applied.
            m.v.TransfAjuste.Aplica(p.px, -p.py, wx, wy);
            EXPECT_NEAR(wx, p.wx, 1e-6) << giro;
            EXPECT_NEAR(wy, p.wy, 1e-6) << giro;
        }
    }
}

// A document stored turned opens turned.
TEST(DibujoZorviMedidas, GiroGuardadoAlIniciar) {
    zorvi_prueba::Ventana w(false);
    // The angle is stored in the document before the window starts.
    w.doc.dat.FijaAnguloGiro(0.75);
    w.Inicia();
    EXPECT_EQ(w.v.AnGiro, 0.75);
    // The corners are read after a redraw.
    w.v.ReDibuja();
    // The top edge runs along the world direction of the angle.
    const double dx = w.v.EsquinasX[1] - w.v.EsquinasX[0], dy = w.v.EsquinasY[1] - w.v.EsquinasY[0];
    EXPECT_NEAR(std::atan2(dy, dx), 0.75, 1e-12);
}

TEST(DibujoZorviMedidas, BorrarUltimoPorFaseYOperacion) {
    Mesa m;
    // Each row: phase, operation, points taken, the last index expected afterwards and whether a
    // beep sounds.
    struct Caso {
        std::int16_t fase, operacion;
        int puntos;
        int quedan;
        bool pitido;
    } casos[] = {
        {2, 7, 2, 1, true},    // moving an element: nothing dropped
        {2, 2, 2, 0, false},
        {2, 2, 1, -1, true},   // the last point goes, with a beep
        {2, 2, 0, -1, true},
        {1, 0, 2, 0, true},    // the adjustment keeps its first point
        {1, 0, 3, 1, false},
    };
    for (const auto& c : casos) {
        m.v.Fase = c.fase;
        m.v.Operacion = c.operacion;
        m.v.VaciaPuntos();
        for (int i = 0; i < c.puntos; ++i) {
            m.v.IncPuntos();
            m.v.Puntos[i] = {double(i), 0, 0};
        }
        const int antes = m.Pitidos();
        // The rows run on one window, each starting from a fresh point list.
        m.d.EXBorrarUltimo();
        EXPECT_EQ(m.v.UltimoPunto, c.quedan) << c.fase << " " << c.operacion << " " << c.puntos;
        EXPECT_EQ(m.Pitidos() - antes, c.pitido ? 1 : 0) << c.fase << " " << c.operacion << " " << c.puntos;
    }
}

TEST(DibujoZorviMedidas, CerrarLineaConSuCotaYDistanciaCerrada) {
    Mesa m;
    m.Codigo("L3");  // a 3D line keeps its heights
    m.Clic(0, 0, 5);
    m.Clic(10, 0, 6);
    // The heights 5, 6 and 7 are kept on the vertices.
    m.Clic(10, 10, 7);
    m.v.EjecutaComando({CodigoComando::CerrarLinea}, false);
    ASSERT_EQ(m.Vivos(), 1);
    m.doc.dat.PrimerElto();
    const auto p = m.PuntosDe(m.doc.dat.LeeElto());
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].Z, 6);
    EXPECT_EQ(p[3].Z, 5);  // the closing point takes the first one's height
    // A line whose first and last points coincide cannot be closed.
    m.Clics({{0, 0}, {5, 5}, {0, 0}});
    m.v.EjecutaComando({CodigoComando::CerrarLinea}, false);
    EXPECT_EQ(m.Pitidos(), 1);
    // A distance closed: one point more and the perimeter.
    m.v.EjecutaComando({CodigoComando::Distancia}, false);
    // The open path is 3 + 4 = 7; closing adds 5 back to (0,0), 12 over four points.
    m.Clics({{0, 0}, {3, 0}, {3, 4}});
    m.guion->EsperaMensaje("Distancia=12.000 Puntos=4");
    m.v.EjecutaComando({CodigoComando::CerrarLinea}, false);
}

TEST(DibujoZorviMedidas, BorrarUltimoSinPuntosSacaDeLaEdicionElElementoMostrado) {
    Mesa m;
    m.doc.Linea({{0, 0}, {1, 1}});
    m.doc.Linea({{5, 5}, {6, 6}});
    for (bool h = m.doc.dat.PrimerElto(); h; h = m.doc.dat.SiguienteElto()) m.doc.dat.SeleccionaElto();
    // Two elements in the edition, no points taken.
    m.v.Fase = 0;
    ASSERT_EQ(m.doc.dat.NumeroSeleccionados(), 2);
    const std::int32_t mostrado = m.doc.dat.PrimerSeleccionado();
    // Drops the first selected element from the edition.
    m.d.EXBorrarUltimo();
    EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 1);
    EXPECT_NE(m.doc.dat.PrimerSeleccionado(), mostrado);
    // With one element left in the edition there is nothing to drop: a beep.
    m.d.EXBorrarUltimo();
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 1);
}

TEST(DibujoZorviLineas, CadaClaseGuardadaYReabierta) {
    Mesa m;
    m.Codigo("L");
    m.Clics({{1, 1}, {30, 2}, {31, 20}});
    m.Fin();
    m.v.Estado.ModoGrafico = 1;
    m.v.Estado.ModoCirculo = 3;
    m.v.Estado.ArcoCirculo = true;
    // An arc through three points, a rectangle, a cubic interpolation, a dimension and a text
    // follow the first line: six elements.
    m.Clics({{60, 10}, {70, 20}, {80, 10}});
    m.v.Estado.ModoGrafico = 2;
    m.Clics({{5, 30}, {25, 35}, {20, 45}});
    m.v.Estado.ModoGrafico = 3;
    m.v.Estado.GradoInterpolacion = 3;
    m.Clics({{40, 30}, {45, 35}, {50, 31}, {55, 38}, {60, 32}, {65, 40}});
    m.Fin();
    m.Codigo("A");
    m.v.Estado.ModoAcotacion = 3;
    m.Clics({{10, 5}, {40, 5}, {20, 8}});
    m.Codigo("T");
    m.Clic(70, 45);
    std::vector<Leido> antes;
    for (bool h = m.doc.dat.PrimerElto(); h; h = m.doc.dat.SiguienteElto()) antes.push_back(Lee(m, m.doc.dat.LeeElto()));
    ASSERT_EQ(antes.size(), 6u);
    const auto despues = LeeGuardado(m);
    ASSERT_EQ(despues.size(), antes.size());
    // The file keeps vertices as Single offsets: within 1e-4 of the extent.
    const double tol = 1e-4 * 100;
    for (std::size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(despues[i].tipo, antes[i].tipo) << i;
        ASSERT_EQ(despues[i].puntos.size(), antes[i].puntos.size()) << i;
        for (std::size_t k = 0; k < antes[i].puntos.size(); ++k) {
            EXPECT_NEAR(despues[i].puntos[k].X, antes[i].puntos[k].X, tol) << i << " " << k;
            EXPECT_NEAR(despues[i].puntos[k].Y, antes[i].puntos[k].Y, tol) << i << " " << k;
        }
        EXPECT_NEAR(despues[i].x0, antes[i].x0, tol) << i;
        EXPECT_NEAR(despues[i].y0, antes[i].y0, tol) << i;
        EXPECT_EQ(despues[i].rotulo, antes[i].rotulo) << i;
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(despues[i].acot[k], antes[i].acot[k], tol) << i << " " << k;
    }
    // The dimension measures 30 from (10,5) to (40,5); the third click, at Y 8, is 3 from that
    // line.
    EXPECT_EQ(antes[4].rotulo, "30.00");
    EXPECT_NEAR(antes[4].acot[0], 3, 1e-9);
}

TEST(DibujoZorviPuntos, RotuloDeMilCaracteres) {
    Mesa m;
    m.Codigo("T");
    m.v.Estado.IncrementoRotulo = true;
    m.v.Estado.TipoIncremento = 1;
    // A label of a thousand nines to be incremented on each click.
    m.v.EltoDibujo.Rotulo(std::string(1000, '9'));
    m.Clic(1, 1);
    m.Clic(2, 2);
    EXPECT_EQ(m.Vivos() + m.Pitidos(), 2);  // each placement stored or refused with a beep
    std::vector<std::string> rotulos;
    for (bool h = m.doc.dat.PrimerElto(); h; h = m.doc.dat.SiguienteElto()) rotulos.push_back(m.doc.dat.LeeElto().Rotulo());
    // Nothing of a long label is lost on the way to the file.
    std::vector<std::string> guardados;
    for (const auto& l : LeeGuardado(m)) guardados.push_back(l.rotulo);
    EXPECT_EQ(guardados, rotulos);
}

TEST(DibujoZorviRefCat, PuntoUrbanoYFueraDeHuso) {
    Mesa m;
    m.Codigo("MS");
    m.v.EltoDibujo.Estilo(44);  // as the attribute dispatcher leaves a new MUC centroid
    m.guion->EsperaMensaje("Urbana  Escala 1:500  Huso 30\r\nX: 440312.400  Y: 4474263.800\r\n\r\n"
                           "Manzana 03422    Plano VK4704C");
    // Calculates the reference at scale 500 in zone 30 for the next click.
    m.v.EjecutaComando({CodigoComando::CalcRefCat, 0, 500, 30}, false);
    m.Clic(440312.4, 4474263.8);
    EXPECT_EQ(m.guion->mostrados.back().substr(0, 33), "Cálculo de Referencia Catastral|");
    // The window keeps the result's last reference, while the element gets the one with different
    // digits after the block number.
    EXPECT_EQ(m.v.valUltimaRefCat(), "0342201VK4704C");
    EXPECT_EQ(m.v.EltoDibujo.RefCat(), "0342200VK4704C");
    bool texto = false;
    for (const auto& e : m.oy.eventos) texto = texto || e.rfind("TextAñadir:\r\nCálculo de Referencia Catastral:", 0) == 0;
    EXPECT_TRUE(texto);
    EXPECT_NE(m.v.Operacion, 29);  // one command serves one point

    // Zone 32: a beep, nothing reported.
    const int pitidos = m.guion->pitidos;
    // The same click in zone 32 fails with a beep and keeps the previous last reference.
    m.v.EjecutaComando({CodigoComando::CalcRefCat, 0, 500, 32}, false);
    m.Clic(440312.4, 4474263.8);
    EXPECT_EQ(m.guion->pitidos, pitidos + 1);
    EXPECT_EQ(m.v.valUltimaRefCat(), "0342201VK4704C");
}
