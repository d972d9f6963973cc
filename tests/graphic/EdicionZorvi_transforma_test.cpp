// Turning, duplicating and recalculating the selection through the graphic
// window's dispatcher and point handler, on documents saved and read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "graphic/DialogoPuntosMover.h"
#include "graphic/EdicionZorvi.h"
#include "tests/graphic/zorvi_prueba.h"

namespace {

// Builds a code record with the given name, type and style, a fixed flag value and a description
// made from the name; the fixture registers codes with it so that elements using those codes can
// be added.
RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t estilo = 0) {
    RegCodigo r;
    r.Nombre = nombre;
    r.Tipo = tipo;
    r.Estilo = estilo;
    r.Banderas = 0x1000;
    r.Descripcion = "Código " + nombre;
    return r;
}

// One element of a document as a comparable text: code, type, and its
// positions rounded to the micrometre.
std::string Describe(cldGElto& e) {
    // Rounds each coordinate to six decimals and turns a negative zero into a positive one. For
    // example, -1e-9 rounds to -0.0, which compares equal to 0 and prints as 0.000, so a turned
    // point does not print as -0.000.
    auto n = [](double v) {
        const double r = std::round(v * 1e6) / 1e6;
        return defGeneral::FormatoNumero(r == 0 ? 0 : r, 1, 3);
    };
    // The text starts with code and type, so the sorted lists in the tests group elements by code.
    std::string s = e.Codigo() + ":" + std::to_string(e.Tipo());
    double x, y, z;
    switch (e.Tipo()) {
    // Line-like types list every vertex. An element with no first point adds nothing after the
    // type.
    case 201: case 202: case 203: case 401:
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) s += " " + n(x) + "," + n(y);
        break;
    // Type 311 (dimension) shows its two ends and then its anchor after '@'.
    case 311:
        s += " " + n(e.AcotX1) + "," + n(e.AcotY1) + " " + n(e.AcotX2) + "," + n(e.AcotY2) + " @" + n(e.X0) + "," +
             n(e.Y0);
        break;
    // Every other type shows its anchor, its angle after 'a' and its width after 'w'. That is how
    // the tests see a symbol turn or grow.
    default:
        s += " " + n(e.X0) + "," + n(e.Y0) + " a" + n(e.Angulo) + " w" + std::to_string(e.Ancho());
        break;
    }
    return s;
}

// Sorted so that two documents compare equal whatever order their elements are stored or read back
// in.
std::vector<std::string> Contenido(clDat& d) {
    std::vector<std::string> r;
    for (bool h = d.PrimerElto(); h; h = d.SiguienteElto()) r.push_back(Describe(d.LeeElto()));
    std::sort(r.begin(), r.end());
    return r;
}

// Test window that runs the graphic window's commands through an EdicionZorvi over the test
// document. It registers three codes and offers helpers to add elements, to send commands and
// points, and to check saving and undo.
struct Mesa : zorvi_prueba::Ventana {
    // Initialised from v, which the base class has already built, because base classes are
    // constructed before members.
    EdicionZorvi ed{v};
    explicit Mesa() {
        // Routes the window's commands to 'ed'. Without this, Comando would not reach the editing
        // code under test.
        v.FijaEjecutores(&ed);
        // Edit mode. Tests that switch visualisation on expect each editing command only to beep.
        v.valModoVisualizar(false);
        for (const auto& r : {Cod("T", 301), Cod("Z", 302), Cod("C0", 303)}) doc.dat.AñadeCodigo(r);
    }
    // Coordinates left undefined mean the command carries no point.
    void Comando(CodigoComando codigo, std::int16_t boton = 0, double x = CoordenadaIndefinida,
                 double y = CoordenadaIndefinida) {
        ComandoGraf k;
        k.Codigo = NumeroComando(codigo);
        k.Boton = boton;
        k.X = x;
        k.Y = y;
        v.EjecutaComando(k, false);
    }
    // Fase 2 with operation o is how the tests see an operation waiting for points. The numbers
    // used are 26 for turning, 8 for duplicating, 11 for the reference fit, and 12 and 13 for the
    // two kinds of duplication from the reference file.
    bool EnOperacion(std::int16_t o) const { return v.Fase == 2 && v.Operacion == o; }
    // Feeds a point to the operation in progress, as a click on the drawing would.
    void Clic(double x, double y) { v.TomarPuntoOperacion(x, y, 0); }
    // Element information at (x, y) with button -1. The tests use it to put the element there into
    // edition, shown at that point, which is then the centre or anchor of the later operations.
    void Info(double x, double y) { Comando(CodigoComando::InfoElemento, -1, x, y); }
    // A type-201 line whose vertices all have z 0. It returns whatever AñadeElto returns for the
    // new element.
    std::int32_t Linea(const std::vector<PuntoXY>& puntos, const std::string& codigo = "LIN") {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(201);
        for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, 0);
        return doc.dat.AñadeElto(e);
    }
    // Every point element gets width 10; all but type 101 also get height 10. Types 301 and 303
    // get the label "A", and 303 is also made a centroid.
    std::int32_t Puntual(const std::string& codigo, std::int16_t tipo, double x, double y, float angulo = 0) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(tipo);
        e.X0 = x, e.Y0 = y, e.Angulo = angulo;
        e.Ancho(10);
        if (tipo != 101) e.Alto(10);
        if (tipo == 301 || tipo == 303) e.Rotulo("A");
        if (tipo == 303) e.Centroide(0);
        return doc.dat.AñadeElto(e);
    }
    // Sets the undo baseline after the elements are built, so that one undo later goes back to
    // this state and a test where nothing changed finds no undo point.
    void Listo() {
        doc.dat.IniciaDeshacer();
        v.Refresh();
    }
    // Everything in edition, shown at the element picked at (x, y).
    void TodoDesde(double x, double y) {
        // All elements into edition first; the pick then fixes the point it is shown at.
        Comando(CodigoComando::EdTodo);
        Info(x, y);
    }
    // Saved and read again: the same elements; then one undo gives 'antes' back.
    void CompruebaGuardadoYDeshacer(const std::vector<std::string>& antes) {
        // Taken before saving, so the comparison is against the document as it was edited in
        // memory.
        const auto despues = Contenido(doc.dat);
        doc.dat.GuardaSiModificado(false, false);
        // Releases the document's hold on the file before a second clDat opens the same path.
        doc.dat.DesbloqueaArchivo();
        clDat leido;
        DatINI d;
        d.ArchivoGrafico = doc.carpeta / "prueba.slv";
        // The reading document gets the title text of the saved one as its signature.
        d.Firma = doc.dat.TextoTitulo();
        d.SoloConsulta = -1;
        leido.Inicio(d, &doc.gm, "");
        // A separate clDat reads the file, so equal lists show the change was written and not only
        // held in memory.
        EXPECT_EQ(Contenido(leido), despues);
        // Undo runs on the original document after the save, so the undo point has to survive
        // saving.
        Comando(CodigoComando::DesHacer);
        EXPECT_EQ(Contenido(doc.dat), antes);
    }
};

// ---- Rotation ----

TEST(GirarSeleccion, UnPuntoODosPuntos) {
    struct Caso {
        const char* nombre;
        int respuesta;
        std::vector<PuntoXY> clics;
        std::string esperado;
    };
    // The centre is (10, 10), where the line was picked. With one point, the angle of the click
    // from the centre is the turn: (10, 40) is at 90°, so (30, 10) goes to (10, 30). With two
    // points, the turn is the angle from the first click to the second: (20, 10) at 0° and (10,
    // 60) at 90° turn a quarter with no scaling; (30, 10) and (0, 10) turn by 180°, taking (30,
    // 10) to (-10, 10).
    const Caso casos[] = {
        {"un punto, encima del centro: cuarto de vuelta", vbYes, {{10, 40}}, "LIN:201 10.000,10.000 10.000,30.000"},
        {"un punto sobre el eje X: sin giro", vbYes, {{40, 10}}, "LIN:201 10.000,10.000 30.000,10.000"},
        {"dos puntos a distinta distancia: giro puro", vbNo, {{20, 10}, {10, 60}},
         "LIN:201 10.000,10.000 10.000,30.000"},
        {"dos puntos: media vuelta", vbNo, {{30, 10}, {0, 10}}, "LIN:201 10.000,10.000 -10.000,10.000"},
    };
    for (const Caso& c : casos) {
        Mesa m;
        m.Linea({{10, 10}, {30, 10}});
        m.Listo();
        m.Info(10, 10);
        // Queues the answer the next question box will get: Yes asks for one point, No for two.
        m.guion->EsperaMensaje("¿ Desea marcar un único punto ?", c.respuesta);
        m.Comando(CodigoComando::ModificarGirar);
        EXPECT_TRUE(m.EnOperacion(26)) << c.nombre;
        EXPECT_EQ(m.oyente.ultimoMensaje, "Girar: Tome el punto 1.");
        for (std::size_t i = 0; i < c.clics.size(); ++i) {
            m.Clic(c.clics[i].X, c.clics[i].Y);
            // Only the first of two clicks gets the prompt for the second point.
            if (i == 0 && c.clics.size() == 2) {
                EXPECT_EQ(m.oyente.ultimoMensaje, "Girar: Tome el punto 2.");
            }
        }
        EXPECT_EQ(Contenido(m.doc.dat), std::vector<std::string>{c.esperado}) << c.nombre;
        EXPECT_EQ(m.Pitidos(), 0) << c.nombre;
        EXPECT_TRUE(m.doc.dat.HaySeleccion()) << c.nombre;  // the turned line is the edition
        EXPECT_FALSE(m.EnOperacion(26));
        // Every case must undo back to the line as drawn.
        m.CompruebaGuardadoYDeshacer({"LIN:201 10.000,10.000 30.000,10.000"});
    }
    Mesa m;
    m.Linea({{10, 10}, {30, 10}});
    m.Listo();
    m.Info(10, 10);
    m.guion->EsperaMensaje("¿ Desea marcar un único punto ?", vbYes);
    m.Comando(CodigoComando::ModificarGirar);
    // Shown boxes are recorded as title, '|', text; the title is the part before the bar.
    const std::string& mostrado = m.guion->mostrados.back();
    EXPECT_EQ(mostrado.substr(0, mostrado.find('|')), "Girar la Selección");
    EXPECT_EQ(m.guion->botonesMostrados.back(), vbYesNoCancel + vbQuestion);
    EXPECT_NE(mostrado.find("    2º - Dirección, tras el giro, del punto 1 anterior."), std::string::npos);
    // The outline turns with the pointer about the centre.
    EXPECT_TRUE(m.v.GiroFigura);
    EXPECT_EQ(m.v.UltimoFigura, 1);
    EXPECT_DOUBLE_EQ(m.v.FiguraArrastre[1].X, 30);
}

// Each distance is tried as the only point and as the second point after (20, 10). Only the
// one-point case that is taken leaves operation 26 running, still waiting for the second point.
TEST(GirarSeleccion, DistanciaMinimaAlCentro) {
    // At 1:1000 a point nearer the centre than 0.25 is refused; 0.25 is taken.
    struct Caso {
        double d;
        bool tomado;
    };
    for (const Caso& c : {Caso{0.25, true}, {0.2499, false}}) {
        for (bool segundo : {false, true}) {
            Mesa m;
            m.Linea({{10, 10}, {30, 10}});
            m.Listo();
            m.Info(10, 10);
            m.guion->EsperaMensaje("único punto", vbNo);
            m.Comando(CodigoComando::ModificarGirar);
            if (segundo) m.Clic(20, 10);
            // The click lies straight above the centre (10, 10), at distance d.
            m.Clic(10, 10 + c.d);
            EXPECT_EQ(m.Pitidos(), c.tomado ? 0 : 1) << c.d << " " << segundo;
            if (c.tomado) {
                EXPECT_TRUE(m.doc.dat.HaySeleccion());
                EXPECT_EQ(m.EnOperacion(26), !segundo);
            } else {
                // A refused point beeps once, ends the edition and leaves the line where it was.
                EXPECT_FALSE(m.doc.dat.HaySeleccion());  // the edition ends
                EXPECT_FALSE(m.EnOperacion(26));
                EXPECT_EQ(Contenido(m.doc.dat), std::vector<std::string>{"LIN:201 10.000,10.000 30.000,10.000"});
            }
        }
    }
}

// Centre (10, 10) and a click at (10, 50) give a turn of π/2. Every anchor turns: T (20, 20) goes
// to (0, 20) and C0 (50, 20) to (0, 50). Only the text (301) and the symbol (101) also add the
// turn to their angle: 0.5 + 1.571 prints as 2.071. Types 302 and 303 keep 0.5.
TEST(GirarSeleccion, RotulosYSimbolosGiranLosDemasNo) {
    Mesa m;
    m.Linea({{10, 10}, {30, 10}});
    m.Puntual("T", 301, 20, 20, 0.5f);
    m.Puntual("SIM", 101, 30, 20, 0.5f);
    m.Puntual("Z", 302, 40, 20, 0.5f);
    m.Puntual("C0", 303, 50, 20, 0.5f);
    m.Listo();
    m.TodoDesde(10, 10);
    ASSERT_EQ(m.doc.dat.NumeroSeleccionados(), 5);
    m.guion->EsperaMensaje("único punto", vbYes);
    m.Comando(CodigoComando::ModificarGirar);
    // Outline points counted in the order the elements were added: 2 for the line, 5 each for
    // types 301, 302 and 303, and 4 for the symbol, so 21 points, whose last index is 20.
    EXPECT_EQ(m.v.UltimoFigura, 2 + 5 + 4 + 5 + 5 - 1);  // the line, three text boxes and a cross
    m.Clic(10, 50);
    const auto c = Contenido(m.doc.dat);
    const std::vector<std::string> esperado = {
        "C0:303 0.000,50.000 a0.500 w10",   "LIN:201 10.000,10.000 10.000,30.000",
        "SIM:101 0.000,30.000 a2.071 w10", "T:301 0.000,20.000 a2.071 w10",
        "Z:302 0.000,40.000 a0.500 w10",
    };
    EXPECT_EQ(c, esperado);
    // All five turned elements stay in edition.
    EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 5);
}

TEST(GirarSeleccion, SinEdicionCancelarOVisualizacionSoloPitan) {
    {
        Mesa m;
        m.Linea({{10, 10}, {30, 10}});
        m.Listo();
        // Called directly, so the command dispatcher plays no part.
        m.ed.GirarSeleccion(false, 0, 0);  // nothing in edition: no question
        EXPECT_EQ(m.Pitidos(), 1);
    }
    {
        Mesa m;
        m.Linea({{10, 10}, {30, 10}});
        m.Listo();
        m.Info(10, 10);
        // Kept to show that a Cancel starts no operation.
        const std::int16_t operacion = m.v.Operacion;
        m.guion->EsperaMensaje("único punto", vbCancel);
        m.Comando(CodigoComando::ModificarGirar);
        EXPECT_EQ(m.Pitidos(), 1);
        EXPECT_EQ(m.v.Operacion, operacion);
        EXPECT_TRUE(m.doc.dat.HaySeleccion());
    }
    {
        Mesa m;
        m.Linea({{10, 10}, {30, 10}});
        m.Listo();
        m.Info(10, 10);
        // Visualisation turned on after the pick, so an edition does exist when the call beeps.
        m.v.valModoVisualizar(true);
        m.ed.GirarSeleccion(false, 0, 0);
        EXPECT_EQ(m.Pitidos(), 1);
    }
}

}  // namespace

namespace {

// ---- Duplication ----

// Two lines in edition, shown at (10, 10).
struct Duplicado : Mesa {
    // With 'dos', both lines go into edition and the question about scale is asked. With one line,
    // the single element is picked, and the tests expect no question.
    explicit Duplicado(bool dos = true) {
        Linea({{10, 10}, {30, 10}});
        if (dos) Linea({{10, 20}, {30, 20}});
        Listo();
        if (dos) TodoDesde(10, 10);
        else Info(10, 10);
    }
};

TEST(DuplicarSeleccion, EscalaPreguntadaYAceptada) {
    struct Caso {
        std::vector<std::string> respuestas;  // answers to the scale box, in order
        int rechazos;
        std::vector<std::string> copias;  // the two copies, the anchor taken to (50, 50)
    };
    // The reference scale is 1000, so an answer s scales the copy by 1000/s while the anchor (10,
    // 10) goes to (50, 50). 100 gives ×10: the line is 200 long and the second copy 100 higher.
    // 10000 gives ×0.1. 99.9, 10000.1, 1e999 and "abc" are refused, then 500 gives ×2. "2000,0" is
    // read as 2000 and gives ×0.5.
    const Caso casos[] = {
        {{"100"}, 0, {"LIN:201 50.000,150.000 250.000,150.000", "LIN:201 50.000,50.000 250.000,50.000"}},
        {{"10000"}, 0, {"LIN:201 50.000,50.000 52.000,50.000", "LIN:201 50.000,51.000 52.000,51.000"}},
        {{"99.9", "10000.1", "1e999", "abc", "500"}, 4, {"LIN:201 50.000,50.000 90.000,50.000", "LIN:201 50.000,70.000 90.000,70.000"}},
        {{"2000,0"}, 0, {"LIN:201 50.000,50.000 60.000,50.000", "LIN:201 50.000,55.000 60.000,55.000"}},
    };
    for (const Caso& c : casos) {
        Duplicado m;
        m.guion->EsperaMensaje("¿ Desea cambio de escala en el duplicado ?", vbYes);
        for (std::size_t i = 0; i < c.respuestas.size(); ++i) {
            // One input box is queued for each answer, in the order they will be asked.
            m.guion->EsperaEntrada("Escala de referencia actual: 1000.00\n\nIntroduzca el valor de escala para el "
                                   "duplicado.\n",
                                   c.respuestas[i]);
            // Every answer except the last is expected to bring up the refusal box.
            if (i + 1 < c.respuestas.size()) m.guion->EsperaMensaje("Cambio de escala no permitido. Repita.");
        }
        m.Comando(CodigoComando::ModificarDuplicar, 0);
        EXPECT_TRUE(m.EnOperacion(8));
        EXPECT_EQ(m.oyente.ultimoMensaje, "Duplicar elemento: Tome el punto.");
        EXPECT_EQ(m.guion->mostrados.front(), "Duplicar|¿ Desea cambio de escala en el duplicado ?");
        // The scale question defaults to its second button.
        EXPECT_EQ(m.guion->botonesMostrados.front(), vbYesNoCancel + vbQuestion + vbDefaultButton2);
        m.Clic(50, 50);
        auto todo = Contenido(m.doc.dat);
        std::vector<std::string> esperado = c.copias;
        // The originals stay where they were, next to the copies.
        esperado.push_back("LIN:201 10.000,10.000 30.000,10.000");
        esperado.push_back("LIN:201 10.000,20.000 30.000,20.000");
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(todo, esperado) << c.respuestas.back();
        // The copies, not the originals, are in edition afterwards.
        EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 2);  // the copies are the edition
        EXPECT_EQ(m.Pitidos(), 0);
        m.CompruebaGuardadoYDeshacer({"LIN:201 10.000,10.000 30.000,10.000", "LIN:201 10.000,20.000 30.000,20.000"});
    }
}

TEST(DuplicarSeleccion, SinEscalaUnElementoYCancelar) {
    {
        // One element: no question; the copy keeps its size.
        Duplicado m(false);
        m.Comando(CodigoComando::ModificarDuplicar, 0);
        m.Clic(50, 50);
        EXPECT_EQ(Contenido(m.doc.dat), (std::vector<std::string>{"LIN:201 10.000,10.000 30.000,10.000",
                                                                  "LIN:201 50.000,50.000 70.000,50.000"}));
    }
    {
        // "No": no scale, the copies are the same size.
        Duplicado m;
        m.guion->EsperaMensaje("cambio de escala", vbNo);
        m.Comando(CodigoComando::ModificarDuplicar, 0);
        // The click at (10, 0) moves the copies by (0, -10); sorted, the lower copy comes first.
        m.Clic(10, 0);
        EXPECT_EQ(Contenido(m.doc.dat).size(), 4u);
        EXPECT_EQ(Contenido(m.doc.dat)[0], "LIN:201 10.000,0.000 30.000,0.000");
    }
    for (int como : {0, 1, 2}) {
        // Cancel in the question, Cancel in the scale box or an empty answer:
        // a beep, no operation, the selection untouched.
        Duplicado m;
        // Case 0 cancels the question. Cases 1 and 2 answer Yes and then end the scale box with
        // Cancel or with blanks.
        m.guion->EsperaMensaje("cambio de escala", como == 0 ? vbCancel : vbYes);
        if (como == 1) m.guion->EsperaEntrada("Escala de referencia", "", false);
        if (como == 2) m.guion->EsperaEntrada("Escala de referencia", "   ");
        m.Comando(CodigoComando::ModificarDuplicar, 0);
        EXPECT_EQ(m.Pitidos(), 1) << como;
        EXPECT_FALSE(m.EnOperacion(8));
        EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 2);
        EXPECT_EQ(Contenido(m.doc.dat).size(), 2u);
    }
    {
        Duplicado m;
        m.v.valModoVisualizar(true);
        m.ed.EXModificarDuplicar(false, false, 0, 0);
        EXPECT_EQ(m.Pitidos(), 1);
    }
}

// The reference scale is 1000, which puts the limit at 1/30 ≈ 0.033: a click at 10.03 is inside it
// and keeps the copy in place, and 10.04 moves it by 0.04. With the mirror, the copy is reflected
// about the vertical through the new anchor: (30, 10) becomes (-10, 10) in place. At anchor (50,
// 0), the offset (20, 0) becomes (-20, 0), giving (30, 0).
TEST(DuplicarSeleccion, EnElSitioYConSimetria) {
    // 1:1000: a point nearer the anchor than 1/30 puts the copies in place;
    // with the mirror they turn over about the vertical through the anchor.
    struct Caso {
        bool simetria;
        PuntoXY clic;
        std::string copia;
    };
    const Caso casos[] = {
        {false, {10.03, 10}, "LIN:201 10.000,10.000 30.000,10.000"},
        {false, {10.04, 10}, "LIN:201 10.040,10.000 30.040,10.000"},
        {true, {10.03, 10}, "LIN:201 10.000,10.000 -10.000,10.000"},
        {true, {50, 0}, "LIN:201 50.000,0.000 30.000,0.000"},
    };
    for (const Caso& c : casos) {
        Duplicado m(false);
        // Button -1 asks for the mirrored duplicate, button 0 for the plain one.
        m.Comando(CodigoComando::ModificarDuplicar, c.simetria ? -1 : 0);
        // The outline follows the pointer, mirrored when the copies will be.
        EXPECT_FALSE(m.v.GiroFigura);
        ASSERT_EQ(m.v.UltimoFigura, 1);
        EXPECT_DOUBLE_EQ(m.v.FiguraArrastre[1].X, c.simetria ? -10 : 30);
        m.Clic(c.clic.X, c.clic.Y);
        auto todo = Contenido(m.doc.dat);
        ASSERT_EQ(todo.size(), 2u);
        // The copy can sort before or after the original, so either position is accepted.
        EXPECT_TRUE(todo[0] == c.copia || todo[1] == c.copia) << todo[0] << " | " << todo[1];
    }
    {
        // The mirrored duplicate of two elements is titled as such.
        Duplicado m;
        m.guion->EsperaMensaje("cambio de escala", vbNo);
        // Two elements, so the scale question is asked; its title shows the mirror.
        m.Comando(CodigoComando::ModificarDuplicar, -1);
        EXPECT_EQ(m.guion->mostrados.front(), "Duplicar con SIMETRÍA|¿ Desea cambio de escala en el duplicado ?");
    }
}

TEST(DuplicarSeleccion, EscalaDeReferenciaCeroSeRechaza) {
    // A document whose reference scale is 0 would give copies of no finite
    // size: refused with a beep, no undo point.
    Mesa m;
    m.Linea({{10, 10}, {30, 10}});
    m.Listo();
    m.Info(10, 10);
    // The scale is set to 0 after Listo, so any change from here would leave an undo point.
    m.doc.dat.FijaEscalaRef(0);
    m.Comando(CodigoComando::ModificarDuplicar, 0);
    m.Clic(50, 50);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(Contenido(m.doc.dat).size(), 1u);
    double x, y;
    // No undo point: the refused duplicate changed nothing.
    EXPECT_FALSE(m.doc.dat.Deshacer(x, y));
}

// ---- Recalculation of coordinates ----

struct PuntosGuion : DialogoPuntosMover {
    // Held in statics because the window makes its own dialog through the registered factory. The
    // statics carry the test's answers in and what the dialog got out.
    static inline std::vector<double> valores;
    static inline std::int16_t resultado = 0;
    static inline std::string copyRight;
    static inline int mostrado = 0;
    void valCopyRight(const std::string& t) override { copyRight = t; }
    void Muestra() override { ++mostrado; }
    // A non-zero result leaves all eight outputs untouched. With 0, 'valores' must hold at least
    // eight numbers, given out in order: origin pair first, destination pair second.
    void LeerPuntosMover(std::int16_t& r, double& a, double& b, double& c, double& d, double& e, double& f, double& g,
                         double& h) override {
        r = resultado;
        if (r != 0) return;
        double* p[] = {&a, &b, &c, &d, &e, &f, &g, &h};
        for (int i = 0; i < 8; ++i) *p[i] = valores[i];
    }
};

// Each case sets the dialog's answers and registers the test dialog; the destructor removes it, so
// later code that asks for the dialog finds none.
struct Registro {
    Registro(std::vector<double> v, std::int16_t r) {
        PuntosGuion::valores = std::move(v);
        PuntosGuion::resultado = r;
        // Reset so each case counts only its own showings.
        PuntosGuion::mostrado = 0;
        Ventanas::Registra(Ventanas::frmVondPtsMover, [] { return std::make_unique<PuntosGuion>(); });
    }
    ~Registro() { Ventanas::Quita(Ventanas::frmVondPtsMover); }
};

TEST(RecalcularCoordenadas, DosParesDePuntos) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nombre;
        std::vector<double> puntos;
        std::int16_t resultado;
        int pitidos;
        std::vector<std::string> esperado;
    };
    const std::vector<std::string> antes = {"LIN:201 0.000,0.000 10.000,0.000", "SIM:101 10.000,5.000 a0.000 w10"};
    // The origin pair (0, 0)-(10, 0) goes to (100, 100)-(100, 120): a quarter turn at twice the
    // size. The symbol at (10, 5) becomes (20, 10) after scaling, (-10, 20) after turning and (90,
    // 120) after the move; it takes the turn as its angle (1.571) and doubles its width to 20. -1
    // cancels without a beep; the other failures beep once and change nothing.
    const Caso casos[] = {
        {"cuarto de vuelta al doble", {0, 0, 10, 0, 100, 100, 100, 120}, 0, 0,
         {"LIN:201 100.000,100.000 100.000,120.000", "SIM:101 90.000,120.000 a1.571 w20"}},
        {"cancelado", {0, 0, 10, 0, 100, 100, 100, 120}, -1, 0, antes},
        {"origen repetido", {5, 5, 5, 5, 100, 100, 100, 120}, 0, 1, antes},
        {"un valor que no es número", {0, 0, 10, 0, nan, 100, 100, 120}, 0, 1, antes},
        // Finite, but the line's extent no longer fits the file's fields: the
        // line is not lost, the whole recalculation is undone with one beep.
        {"un tamaño que el archivo no admite", {0, 0, 1, 0, 0, 0, 1e38, 0}, 0, 1, antes},
    };
    for (const Caso& c : casos) {
        Registro r(c.puntos, c.resultado);
        Mesa m;
        m.Linea({{0, 0}, {10, 0}});
        m.Puntual("SIM", 101, 10, 5);
        m.Listo();
        m.TodoDesde(0, 0);
        m.v.valCopyRight("Selvatro prueba");
        m.Comando(CodigoComando::ModificarRecalcular);
        EXPECT_EQ(PuntosGuion::mostrado, 1) << c.nombre;
        EXPECT_EQ(PuntosGuion::copyRight, "Selvatro prueba");
        EXPECT_EQ(Contenido(m.doc.dat), c.esperado) << c.nombre;
        EXPECT_EQ(m.Pitidos(), c.pitidos) << c.nombre;
        double x, y;
        // Unchanged results must leave no undo point. Only the cancelled case also checks that
        // both elements are still in edition.
        if (c.esperado == antes) {
            EXPECT_FALSE(m.doc.dat.Deshacer(x, y)) << c.nombre;  // no undo point
            if (c.resultado != 0) {
                EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 2);
            }
        } else {
            EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 2);
            m.CompruebaGuardadoYDeshacer(antes);
        }
    }
    {
        // No dialog to ask with, nothing in edition, or visualisation mode: a beep.
        Mesa m;
        m.Linea({{0, 0}, {10, 0}});
        m.Listo();
        m.Info(0, 0);
        // No dialog is registered yet, so this first command has nothing to ask with.
        m.Comando(CodigoComando::ModificarRecalcular);
        EXPECT_EQ(m.Pitidos(), 1);
        // Registered only now, so the second beep comes from the empty edition, and the dialog is
        // never shown.
        Registro r({0, 0, 1, 0, 0, 0, 1, 0}, 0);
        m.doc.dat.QuitaSeleccion();
        m.Comando(CodigoComando::ModificarRecalcular);
        EXPECT_EQ(m.Pitidos(), 2);
        EXPECT_EQ(PuntosGuion::mostrado, 0);
    }
}

}  // namespace

#include <fstream>
#include <iterator>

namespace {

// ---- The reference graphic file ----

std::string Bytes(const std::filesystem::path& p) {
    // The whole file as raw bytes, used to check that the reference file stays exactly as saved.
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A window whose reference file holds a line (0,0)-(20,0), a labelled
// centroid at (40, 0) and a dimension from (0, 30) to (10, 30).
struct ConReferencia : Mesa {
    // A second document, saved to its own file and attached to the window as its reference graphic
    // file.
    std::shared_ptr<zorvi_prueba::Documento> ref = std::make_shared<zorvi_prueba::Documento>();
    std::string bytes;
    explicit ConReferencia(bool directo = false, bool cambioEscala = false) {
        ref->dat.AñadeCodigo(Cod("CR", 303));
        ref->Linea({{0, 0}, {20, 0}});
        // A type-303 centroid with label "7" at (40, 0).
        cldGElto c;
        c.Codigo("CR");  // a code the document does not have
        c.Tipo(303);
        c.Centroide(0);
        c.X0 = 40, c.Y0 = 0;
        c.Alto(10), c.Ancho(10);
        c.Rotulo("7");
        ref->dat.AñadeElto(c);
        // A dimension with scale 1000 whose ends are (0, 30) and (10, 30).
        cldGElto a;
        a.Codigo("ACO");
        a.Tipo(311);
        a.Alto(20);
        a.Escala = 1000;
        a.AcotX1 = 0, a.AcotY1 = 30, a.AcotX2 = 10, a.AcotY2 = 30;
        a.AcotDist = 10;
        a.AcotDesp(0);
        ref->dat.AñadeElto(a);
        ref->dat.GuardaSiModificado(false, false);
        // Snapshot taken right after saving. The destructor compares the file against it.
        bytes = Bytes(ref->carpeta / "prueba.slv");
        EstadoVentana e = v.valEstado();
        e.AGRefActivo = e.AGRefVisible = true;
        // 'directo' makes duplication from the reference file take one point into the current
        // code; otherwise an origin and a destination are taken. 'cambioEscala' lets the fit
        // change scale.
        e.AGRefDuplicarDirecto = directo;
        e.AGRefCambioEscala = cambioEscala;
        // Aliasing constructor: the pointer points at ref->dat but shares ownership of the whole
        // Documento, so the document lives as long as the window holds the pointer.
        e.AGRefDat = std::shared_ptr<clDat>(ref, &ref->dat);
        v.valEstado(e);
        Listo();
    }
    // The code made current, as loading it does.
    void CodigoActual(const std::string& nombre) {
        // ASSERT in a void helper returns only from the helper; the test goes on.
        ASSERT_TRUE(doc.dat.BuscaCodigo(nombre));
        // Copies the data of the code the search found, because BuscaCodigo leaves it as the one
        // DatosCodigo returns.
        ed.DatosCodigoActual = doc.dat.DatosCodigo();
        ed.CodigoCargado = true;
    }
    // A fit by four points; 'aviso' is the message expected after them.
    void Ajusta(const std::vector<PuntoXY>& puntos, const std::string& aviso = "") {
        guion->EsperaMensaje("Tome los 4 puntos de referencia para el Desp./Giro/C.Escala", vbOK);
        // An empty 'aviso' means no warning box is expected after the points.
        if (!aviso.empty()) guion->EsperaMensaje(aviso);
        Comando(CodigoComando::TransfRef);
        for (const auto& p : puntos) Clic(p.X, p.Y);
    }
    // Saving again here would write any change made to the reference document, so equal bytes show
    // that nothing changed it.
    ~ConReferencia() {
        // Whatever was done, the reference file is never written.
        ref->dat.GuardaSiModificado(false, false);
        EXPECT_EQ(Bytes(ref->carpeta / "prueba.slv"), bytes);
    }
};

TEST(ArchivoReferencia, AjusteConYSinCambioDeEscala) {
    // |P3P4| is twice |P1P2|: locked at scale 1, point 4 comes half-way back.
    struct Caso {
        bool cambioEscala;
        PuntoXY p2Destino;
    };
    for (const Caso& c : {Caso{false, {100, 110}}, {true, {100, 120}}}) {
        ConReferencia m(false, c.cambioEscala);
        m.guion->EsperaMensaje("Tome los 4 puntos", vbOK);
        m.Comando(CodigoComando::TransfRef);
        const std::string& caja = m.guion->mostrados.back();
        EXPECT_EQ(caja.substr(0, caja.find('|')), "Desplazamiento/Giro/Cambio de Escala del A.G.Ref.");
        EXPECT_TRUE(m.EnOperacion(11));
        EXPECT_EQ(m.oyente.ultimoMensaje, "Desp./Giro/C.Esc. del A.G.Ref.: ORIGEN: Pt. 1.");
        const char* mensajes[] = {"Desp./Giro/C.Esc. del A.G.Ref.: ORIGEN: Pt. 2.",
                                  "Desp./Giro/C.Esc. del A.G.Ref.: DESTINO: Pt. 3.",
                                  "Desp./Giro/C.Esc. del A.G.Ref.: DESTINO: Pt. 4."};
        const PuntoXY p[] = {{0, 0}, {10, 0}, {100, 100}, {100, 120}};
        for (int i = 0; i < 3; ++i) {
            m.Clic(p[i].X, p[i].Y);
            EXPECT_EQ(m.oyente.ultimoMensaje, mensajes[i]);
        }
        m.Clic(p[3].X, p[3].Y);
        EXPECT_FALSE(m.EnOperacion(11));
        // Finishing the fit clears the message bar, and the transform button shows the fit as on.
        EXPECT_EQ(m.oyente.eventos.back(), "EBarMensaje:");
        EXPECT_TRUE(m.oyente.Tiene("TransfButton:1"));
        ASSERT_TRUE(m.ref->dat.HayTransformacion());
        double x = 10, y = 0;
        m.ref->dat.TransformaPunto(x, y);
        EXPECT_NEAR(x, c.p2Destino.X, 1e-9);
        EXPECT_NEAR(y, c.p2Destino.Y, 1e-9);
        // The fit is removed; removing it again changes nothing.
        m.Comando(CodigoComando::TransfQuitar);
        EXPECT_FALSE(m.ref->dat.HayTransformacion());
        m.Comando(CodigoComando::TransfQuitar);
        EXPECT_EQ(m.Pitidos(), 0);
    }
}

TEST(ArchivoReferencia, PuntosImposiblesYCancelar) {
    const std::string imposible = "Imposible el Desp./Giro/C.Esc. del A.G.Ref. con estos puntos de referencia.";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        bool cambioEscala;
        std::vector<PuntoXY> puntos;
        bool fijada;
    };
    // Identical origin points are always refused. Identical destination points are refused only
    // with the scale locked. A NaN coordinate is refused. Each refusal leaves no fit, no active
    // button and no operation.
    const Caso casos[] = {
        {true, {{5, 5}, {5, 5}, {0, 0}, {1, 0}}, false},   // P1 = P2
        {false, {{5, 5}, {5, 5}, {0, 0}, {1, 0}}, false},  // P1 = P2
        {false, {{0, 0}, {1, 0}, {7, 7}, {7, 7}}, false},  // P3 = P4 with the scale locked
        {true, {{0, 0}, {1, 0}, {7, 7}, {7, 7}}, true},    // ... but free: only P1 = P2 is refused
        {true, {{0, 0}, {1, 0}, {nan, 7}, {7, 7}}, false},
    };
    for (const Caso& c : casos) {
        ConReferencia m(false, c.cambioEscala);
        m.Ajusta(c.puntos, c.fijada ? "" : imposible);
        EXPECT_EQ(m.ref->dat.HayTransformacion(), c.fijada);
        EXPECT_EQ(m.oyente.Tiene("TransfButton:1"), c.fijada);
        EXPECT_FALSE(m.EnOperacion(11));
    }
    {
        // Cancel in the first box: no operation, and the earlier fit is gone.
        ConReferencia m;
        m.Ajusta({{0, 0}, {1, 0}, {5, 5}, {5, 6}});
        ASSERT_TRUE(m.ref->dat.HayTransformacion());
        m.guion->EsperaMensaje("Tome los 4 puntos", vbCancel);
        m.Comando(CodigoComando::TransfRef);
        EXPECT_FALSE(m.ref->dat.HayTransformacion());
        EXPECT_FALSE(m.EnOperacion(11));
    }
    {
        // A reference file that is not open, or not active: a beep.
        ConReferencia m;
        EstadoVentana e = m.v.valEstado();
        // A clDat never started stands for a reference file that is not open; each of the three
        // reference commands beeps.
        e.AGRefDat = std::make_shared<clDat>();
        m.v.valEstado(e);
        m.Comando(CodigoComando::TransfRef);
        m.Comando(CodigoComando::TransfQuitar);
        m.Comando(CodigoComando::TransfDuplicar);
        EXPECT_EQ(m.Pitidos(), 3);
        e.AGRefActivo = false;
        m.v.valEstado(e);
        m.Comando(CodigoComando::TransfRef);
        EXPECT_EQ(m.Pitidos(), 4);
    }
}

// The fit (0, 0)-(1, 0) → (100, 0)-(100, 1) moves the origin to (100, 0) and turns a quarter, so
// the reference line is shown from (100, 0) to (100, 20). The copy takes these shown coordinates.
TEST(ArchivoReferencia, DuplicarDirectoAlCodigoActual) {
    {
        // A 2D line under a 3D-line code: allowed, the copy lies where the line is shown.
        ConReferencia m(true);
        m.doc.dat.AñadeCodigo(Cod("L3", 203));
        // The copy takes this current code; L3 is type 203, while the reference line is type 201.
        m.CodigoActual("L3");
        m.Ajusta({{0, 0}, {1, 0}, {100, 0}, {100, 1}});  // a quarter turn about (100, 0)... moved
        m.Comando(CodigoComando::TransfDuplicar);
        EXPECT_TRUE(m.EnOperacion(12));
        EXPECT_EQ(m.oyente.ultimoMensaje, "Duplicar elemento gráfico del A.G.Ref.: Tome el punto Origen.");
        m.Clic(100.5, 5);  // on the line as it is shown: (100, 0)-(100, 20)
        EXPECT_EQ(Contenido(m.doc.dat), std::vector<std::string>{"L3:203 100.000,0.000 100.000,20.000"});
        EXPECT_EQ(m.Pitidos(), 0);
        EXPECT_FALSE(m.EnOperacion(12));
        // The document was empty before, so undo must leave it empty.
        m.CompruebaGuardadoYDeshacer({});
    }
    {
        // A labelled centroid onto a labelled-centroid code: refused with the types named.
        ConReferencia m(true);
        m.CodigoActual("C0");
        // The expected box names both types, even though they are the same.
        m.guion->EsperaMensaje("Cambio de tipo de código no permitido.\n(A.G.Ref.: Centroide(rót)  Actual: "
                               "Centroide(rót))");
        m.Comando(CodigoComando::TransfDuplicar);
        m.Clic(40, 0);
        EXPECT_EQ(m.guion->mostrados.back().substr(0, m.guion->mostrados.back().find('|')),
                  "Duplicar desde el A.G.Ref.");
        EXPECT_TRUE(Contenido(m.doc.dat).empty());
        // After the refusal, nothing stays selected in the reference document.
        EXPECT_FALSE(m.ref->dat.HaySeleccion());
        EXPECT_FALSE(m.EnOperacion(12));
    }
    {
        // Nothing near the point: a beep and the idle state.
        ConReferencia m(true);
        m.CodigoActual("LIN");
        m.Comando(CodigoComando::TransfDuplicar);
        m.Clic(80, 40);
        EXPECT_EQ(m.Pitidos(), 1);
        EXPECT_FALSE(m.EnOperacion(12));
        EXPECT_TRUE(Contenido(m.doc.dat).empty());
    }
}

TEST(ArchivoReferencia, DuplicarConDosPuntos) {
    {
        // The copy keeps its code and goes by the vector from the nearest vertex.
        ConReferencia m;
        m.Comando(CodigoComando::TransfDuplicar);
        // (19, 1) picks the line near its vertex (20, 0), which becomes the base. The click at
        // (50, 50) then moves the copy by (30, 50): (0, 0)-(20, 0) becomes (30, 50)-(50, 50). The
        // copy keeps its code, LIN.
        m.Clic(19, 1);
        EXPECT_TRUE(m.EnOperacion(13));
        EXPECT_EQ(m.oyente.ultimoMensaje, "Duplicar elemento gráfico del A.G.Ref.: Tome el punto Destino.");
        EXPECT_DOUBLE_EQ(m.v.XBaseGoma, 20);  // the rubber band starts at that vertex
        m.Clic(50, 50);
        EXPECT_EQ(Contenido(m.doc.dat), std::vector<std::string>{"LIN:201 30.000,50.000 50.000,50.000"});
        m.CompruebaGuardadoYDeshacer({});
    }
    {
        // A dimension taken far away: its label goes with its ends, also once
        // saved and read again.
        ConReferencia m;
        m.Comando(CodigoComando::TransfDuplicar);
        m.Clic(5, 30);
        ASSERT_TRUE(m.EnOperacion(13));
        // The dimension's anchor, as picked, is the base of the move.
        const double x0 = m.v.EltoEdicion.X0, y0 = m.v.EltoEdicion.Y0;
        m.Clic(3000000, 4000000);
        const auto c = Contenido(m.doc.dat);
        ASSERT_EQ(c.size(), 1u);
        // The expected text moves both ends by (3000000 - x0, 4000000 - y0) and puts the anchor
        // exactly on the click, so the label goes with the ends even at these coordinates.
        const std::string d = [&] {
            auto n = [](double v) { return defGeneral::FormatoNumero(v, 1, 3); };
            return "ACO:311 " + n(3000000 - x0) + "," + n(4000030 - y0) + " " + n(3000010 - x0) + "," +
                   n(4000030 - y0) + " @3000000.000,4000000.000";
        }();
        EXPECT_EQ(c[0], d);
        m.CompruebaGuardadoYDeshacer({});
    }
    {
        // Its code missing in the document: nothing is added.
        ConReferencia m;
        m.Comando(CodigoComando::TransfDuplicar);
        // The centroid's code CR exists only in the reference document, so the second click adds
        // nothing and ends the operation.
        m.Clic(40, 0);
        m.Clic(60, 60);
        EXPECT_TRUE(Contenido(m.doc.dat).empty());
        EXPECT_FALSE(m.EnOperacion(13));
    }
}

}  // namespace

namespace {

// (15, 5) moves the edition, shown at (10, 10), by (5, -5): the line becomes (15, 5)-(35, 5) and
// the symbol goes from (40, 20) to (45, 15).
TEST(ContornoDinamico, MoverLoCargaYAlTerminarSeVacia) {
    Mesa m;
    m.Linea({{10, 10}, {30, 10}});
    m.Puntual("SIM", 101, 40, 20);
    m.Listo();
    m.TodoDesde(10, 10);
    m.Comando(CodigoComando::ModificarMover);
    // The line's two vertices and the symbol's cross, moved with the pointer.
    EXPECT_EQ(m.v.UltimoFigura, 5);
    EXPECT_FALSE(m.v.GiroFigura);
    m.v.picPant_MouseMove(0, 0, 100, 50);
    m.Clic(15, 5);
    // After the move the outline is emptied, shown by -1.
    EXPECT_EQ(m.v.UltimoFigura, -1);
    EXPECT_EQ(Contenido(m.doc.dat),
              (std::vector<std::string>{"LIN:201 15.000,5.000 35.000,5.000", "SIM:101 45.000,15.000 a0.000 w10"}));
}

}  // namespace
