// The edition of the graphic window run through its dispatcher and point
// handler: selections, element information, deletion with undo and redo,
// vertex steps, polygon search and the saved selection, on documents saved
// and read again.
#include "graphic/EdicionZorvi.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "tests/graphic/zorvi_prueba.h"
#include "tests/support/AccesoDocumento.h"

namespace {

// A code record with a fixed Valor of 24 and Banderas of 0x1000. The description is padded with
// two spaces on each side; the status text shows it trimmed, as "Código L3 [" in the Cota test.
RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t estilo = 0) {
    RegCodigo r;
    r.Nombre = nombre;
    r.Tipo = tipo;
    r.Estilo = estilo;
    r.Valor = 24;
    r.Banderas = 0x1000;
    r.Descripcion = "  Código " + nombre + "  ";
    return r;
}

// Each test window starts in edit mode with six codes. The Estilo values 1536 and 1540 of MS and
// MR are the centroid values the reference test gives those codes. IniciaDeshacer runs after the
// codes are added.
struct Mesa : zorvi_prueba::Ventana {
    EdicionZorvi ed{v};
    Mesa() {
        v.FijaEjecutores(&ed);
        v.valModoVisualizar(false);
        for (const auto& r : {Cod("L3", 203), Cod("MS", 303, 1536), Cod("C0", 303, 0), Cod("MR", 303, 1540), Cod("T", 301), Cod("R", 401)})
            doc.dat.AñadeCodigo(r);
        doc.dat.IniciaDeshacer();
        v.Refresh();
    }
    // Builds a command as the dispatcher receives it. X and Y default to CoordenadaIndefinida for
    // commands that take no point.
    void Comando(CodigoComando codigo, std::int16_t boton = 0, double x = CoordenadaIndefinida,
                 double y = CoordenadaIndefinida) {
        ComandoGraf k;
        k.Codigo = NumeroComando(codigo);
        k.Boton = boton;
        k.X = x;
        k.Y = y;
        v.EjecutaComando(k, false);
    }
    void Clic(double x, double y) { v.TomarPuntoOperacion(x, y, 0); }
    // Selection by a point, as a double click does.
    void Info(double x, double y) { Comando(CodigoComando::InfoElemento, -1, x, y); }
    // The type follows the code: "L3" gives 203, "R" gives 401 and anything else 201. The returned
    // Id is the one AñadeElto gives.
    std::int32_t Linea(const std::vector<PuntoXYZ>& puntos, const std::string& codigo = "LIN") {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(codigo == "L3" ? 203 : codigo == "R" ? 401 : 201);
        for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, p.Z);
        return doc.dat.AñadeElto(e);
    }
    // The points of the one live element of a document.
    std::vector<PuntoXYZ> Puntos(clDat& d) {
        std::vector<PuntoXYZ> r;
        // Returns an empty list when the document has no live element; otherwise it returns the
        // points of the first element only.
        if (!d.PrimerElto()) return r;
        cldGElto& e = d.LeeElto();
        double x, y, z;
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) r.push_back({x, y, z});
        return r;
    }
    // A point element of type 101 at (x, y), with width 10.
    std::int32_t Simbolo(double x, double y) {
        cldGElto e;
        e.Codigo("SIM");
        e.Tipo(101);
        e.X0 = x;
        e.Y0 = y;
        e.Ancho(10);
        return doc.dat.AñadeElto(e);
    }
    // After the elements of a test: the undo list starts here and the picture is drawn.
    void Listo() {
        doc.dat.IniciaDeshacer();
        v.Refresh();
    }
    std::int32_t Texto(double x, double y, const std::string& rotulo) { return Texto(doc.dat, x, y, rotulo); }
    // A text of code "T" added to document d.
    static std::int32_t Texto(clDat& d, double x, double y, const std::string& rotulo) {
        cldGElto e;
        e.Codigo("T");
        e.Tipo(301);
        e.X0 = x;
        e.Y0 = y;
        e.Alto(24), e.Ancho(24);
        e.Rotulo(rotulo);
        return d.AñadeElto(e);
    }
    // The place goes into the command's X as a number; the tests use 3 and 5.
    void Busca(const std::string& texto, std::int16_t lugar) {
        ComandoGraf k;
        k.Codigo = NumeroComando(CodigoComando::Buscar);
        k.Texto = texto;
        k.X = lugar;
        v.EjecutaComando(k, false);
    }
    std::vector<std::int32_t> EnEdicion() {
        std::vector<std::int32_t> r;
        // The Ids are sorted so comparisons do not depend on the order in which elements were
        // marked.
        for (bool h = doc.dat.PrimerMarcado(); h; h = doc.dat.SiguienteMarcado()) r.push_back(doc.dat.LeeElto().Id());
        std::sort(r.begin(), r.end());
        return r;
    }
    std::vector<std::int32_t> Vivos(clDat& d) {
        std::vector<std::int32_t> r;
        // Only live elements are walked; after a deletion they no longer appear, as the deletion
        // tests show.
        for (bool h = d.PrimerElto(); h; h = d.SiguienteElto()) r.push_back(d.LeeElto().Id());
        std::sort(r.begin(), r.end());
        return r;
    }
};

// Saves the document, closes it and reads the file again into 'otro'.
void Reabre(Mesa& m, clDat& otro) {
    // The document is saved and its file unlocked before the second clDat opens the same file.
    // otro reads it with the title as Firma and SoloConsulta -1.
    m.doc.dat.GuardaSiModificado(false, false);
    m.doc.dat.DesbloqueaArchivo();
    DatINI d;
    d.ArchivoGrafico = m.doc.carpeta / "prueba.slv";
    d.Firma = m.doc.dat.TextoTitulo();
    d.SoloConsulta = -1;
    otro.Inicio(d, &m.doc.gm, "");
}

}  // namespace

// ---- Selection by a point and the description ----

TEST(EdicionZorviInfo, PuntoSeleccionaYDescribeElVerticeMasCercano) {
    Mesa m;
    const auto id = m.Linea({{10, 10, 0}, {20, 10, 0}, {30, 10, 0}});
    // (19, 11) is nearest to the middle vertex (20, 10), so ActualEdicion is 1 and XEdicion is 20.
    // UltimoEdicion 2 is the index of the last of the three vertices.
    m.Info(19, 11);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.v.UltimoEdicion, 2);
    EXPECT_EQ(m.v.ActualEdicion, 1);
    EXPECT_DOUBLE_EQ(m.v.XEdicion, 20);
    // A line of type 201 carries no "Cota" in its status text.
    EXPECT_EQ(m.oyente.ultimoMensaje, "Código: LIN -  [Línea de 2 dimensiones]");
    EXPECT_EQ(m.oyente.ultimoMensaje.find("Cota"), std::string::npos);
    EXPECT_EQ(m.v.Fase, 0);
    // Two vertices equally near: the earlier one.
    m.v.QuitarEdicion();
    // (15, 10) is 5 from both (10, 10) and (20, 10), and the tie goes to index 0.
    m.Info(15, 10);
    EXPECT_EQ(m.v.ActualEdicion, 0);
}

TEST(EdicionZorviInfo, CotaSegunElTipo) {
    struct Caso {
        bool linea3d;
        bool conCota;
    } casos[] = {{true, true}, {false, true}};
    for (const auto& c : casos) {
        Mesa m;
        if (c.linea3d) m.Linea({{10, 10, 1.5}, {30, 10, 12.3456}}, "L3");
        else m.Simbolo(30, 10);
        // The click lands on the end vertex of the 3D line, so its Z of 12.3456 is shown with
        // three decimals as 12.346. The symbol shows 0.000.
        m.Info(30, 10);
        const std::string t = m.oyente.ultimoMensaje;
        if (c.linea3d) {
            EXPECT_EQ(t.substr(0, 26), "Código: L3 - Código L3 [") << t;
        }
        if (c.linea3d) EXPECT_NE(t.find("]  Cota (z): 12.346"), std::string::npos) << t;
        else EXPECT_NE(t.find("]  Cota (z): 0.000"), std::string::npos) << t;
    }
}

TEST(EdicionZorviInfo, ClicVacioConEdicionPitaYMuestraLaPrimera) {
    Mesa m;
    const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Simbolo(80, 40);
    // Info adds to the edition: a first, and later b beside it.
    m.Info(20, 10);
    m.Comando(CodigoComando::InfoSiguienteElemento);  // the next element at the same point: nothing else there
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{a});
    m.Info(80, 40);
    EXPECT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
    const int antes = m.Pitidos();
    // There is nothing at (60, 25): a beep, and the edition keeps a and b.
    m.Info(60, 25);  // empty space
    EXPECT_EQ(m.Pitidos(), antes + 1);
    EXPECT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
}

TEST(EdicionZorviInfo, EnVisualizacionUnClicVacioCierraLaInformacion) {
    Mesa m;
    m.Linea({{10, 10, 0}, {30, 10, 0}});
    m.oyente.textoCargado = true;
    // In visualisation mode the information goes to the text panel through TextAñadir.
    m.v.valModoVisualizar(true);
    m.Info(20, 10);
    EXPECT_TRUE(m.oyente.Tiene("TextAñadir:" + m.v.EltoEdicion.Info()));
    m.oyente.eventos.clear();
    // In this mode an empty click clears the selection and the panel and rearranges the windows,
    // with one beep.
    m.Info(60, 40);
    EXPECT_FALSE(m.doc.dat.HaySeleccion());
    EXPECT_EQ(m.v.UltimoEdicion, -1);
    EXPECT_TRUE(m.oyente.Tiene("TextLimpiar"));
    EXPECT_TRUE(m.oyente.Tiene("Arrange:2"));
    EXPECT_EQ(m.Pitidos(), 1);
}

// Each case gives a code, a textual attribute, a reference set with RefCat, and the last reference
// the window should hold afterwards. "previa" is set first, so a case that yields no reference
// keeps it.
TEST(EdicionZorviInfo, ReferenciaCatastralPorEstilo) {
    struct Caso {
        std::string codigo, atrTextual, refCat, esperada;
        bool datosAlfa;
    } casos[] = {
        {"MS", "", "1234507AB1234C", "1234507AB1234C", false},
        {"C0", "9876543CD5678S0001", "", "9876543CD5678S", true},
        {"C0", "1234567CD5678 X", "", "      67CD5678", false},
        {"C0", "CORTO", "", "previa", false},
        {"MR", "", "1234507AB1234C", "1234507AB1234C", true},
    };
    for (const auto& c : casos) {
        Mesa m;
        struct O : zorvi_prueba::Oyente {
            std::vector<std::string> alfa;
            // Records each reference DatosAlfaParcela receives and answers with two spaces.
            void DatosAlfaParcela(const std::string& r, std::string& t) override { alfa.push_back(r), t = "  "; }
        } oy;
        oy.textoCargado = true;
        m.v.FijaOyente(&oy);
        m.v.valUltimaRefCat("previa");
        cldGElto e;
        e.Codigo(c.codigo);
        e.Tipo(303);
        e.X0 = 40, e.Y0 = 20;
        e.Alto(24), e.Ancho(24);
        e.Rotulo("7");
        // The centroid value matches the Estilo that Mesa gave each code: 1536 for MS, 1540 for MR
        // and 0 for C0.
        e.Centroide(c.codigo == "MS" ? 1536 : c.codigo == "MR" ? 1540 : 0);
        e.AtrTextual = c.atrTextual;
        // The comma operator keeps both calls under the if.
        if (!c.refCat.empty()) e.Estilo(22), e.RefCat(c.refCat);
        m.doc.dat.AñadeElto(e);
        m.Info(40, 20);
        ASSERT_TRUE(m.doc.dat.HaySeleccion()) << c.codigo << " " << m.oyente.ultimoMensaje;
        EXPECT_EQ(m.v.valUltimaRefCat(), c.esperada) << c.atrTextual << c.refCat;
        // Only the C0 case with an 18-character attribute and the MR case call DatosAlfaParcela.
        // In that C0 case the reference kept is the attribute's first 14 characters.
        EXPECT_EQ(oy.alfa.size(), c.datosAlfa ? 1u : 0u) << c.atrTextual << c.refCat;
    }
}

// ---- Selection commands ----

TEST(EdicionZorviSeleccion, TodoEInvertir) {
    Mesa m;
    const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Simbolo(80, 40);
    m.Comando(CodigoComando::EdTodo);
    EXPECT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
    EXPECT_EQ(m.v.UltimoEdicion, 1);
    m.Comando(CodigoComando::EdInvertir);  // everything in edition: nothing left
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_FALSE(m.doc.dat.HaySeleccion());
    m.Info(80, 40);
    // With only b in the edition the inversion gives a, and inverting again gives b back.
    m.Comando(CodigoComando::EdInvertir);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{a});
    m.Comando(CodigoComando::EdInvertir);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{b});
    m.v.QuitarEdicion();
    m.Comando(CodigoComando::EdInvertir);  // nothing in edition
    EXPECT_EQ(m.Pitidos(), 2);
}

TEST(EdicionZorviSeleccion, VentanaSeAñadeALaEdicionOLaDevuelve) {
    Mesa m;
    const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Simbolo(80, 40);
    m.Info(20, 10);
    m.Comando(CodigoComando::EdVentana);
    EXPECT_EQ(m.v.Operacion, 19);
    // Two clicks give the window's corners; after the first, the status asks for point 2.
    m.Clic(70, 30);
    EXPECT_EQ(m.oyente.ultimoMensaje, "Búsqueda por ventana: Punto 2.");
    // The window (70, 30)–(90, 45) holds b at (80, 40), which joins a in the edition.
    m.Clic(90, 45);
    EXPECT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
    // A window with nothing inside: beep, the previous edition back on its first element.
    m.v.QuitarEdicion();
    m.Info(80, 40);
    m.Comando(CodigoComando::EdVentana);
    // The window (40, 30)–(50, 45) holds nothing: a beep, and b comes back as the element shown.
    m.Clic(40, 30);
    m.Clic(50, 45);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{b});
    EXPECT_EQ(m.v.EltoEdicion.Id(), b);
    EXPECT_EQ(m.v.Fase, 0);
}

TEST(EdicionZorviSeleccion, ResituaEdicionConIdsMalos) {
    // The Ids 0, -5 and 999 match no element. Each one ends the edition with one beep, even though
    // the selection was saved as temporary marks.
    for (std::int32_t id : {0, -5, 999}) {
        Mesa m;
        m.Linea({{10, 10, 0}, {30, 10, 0}});
        m.Info(20, 10);
        m.doc.dat.GuardaSeleccionTemporal();
        m.ed.ResituaEdicion(id);
        EXPECT_FALSE(m.doc.dat.HaySeleccion()) << id;
        EXPECT_EQ(m.Pitidos(), 1) << id;
    }
    // No temporary marks: the edition ends, whatever the Id.
    Mesa m;
    const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
    m.Info(20, 10);
    // With the temporary marks gone, the edition ends even for the real Id a.
    m.doc.dat.QuitaMarcasTemporales();
    m.ed.ResituaEdicion(a);
    EXPECT_FALSE(m.doc.dat.HaySeleccion());
}

// ---- Delete, undo, redo ----

TEST(EdicionZorviEliminar, UnPuntoDeshacerParaTodaLaEdicion) {
    Mesa m;
    const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Simbolo(80, 40);
    const auto c = m.Simbolo(60, 5);
    m.Listo();
    m.Comando(CodigoComando::EdTodo);
    // One Eliminar on the whole edition makes one undo point, so a single DesHacer brings all
    // three elements back.
    m.Comando(CodigoComando::Eliminar);
    EXPECT_TRUE(m.Vivos(m.doc.dat).empty());
    EXPECT_FALSE(m.doc.dat.HaySeleccion());
    m.Comando(CodigoComando::DesHacer);
    EXPECT_EQ(m.Vivos(m.doc.dat), (std::vector<std::int32_t>{a, b, c}));
    m.Comando(CodigoComando::DesHacer);  // nothing older
    EXPECT_EQ(m.Pitidos(), 1);
    m.Comando(CodigoComando::ReHacer);
    EXPECT_TRUE(m.Vivos(m.doc.dat).empty());
    m.Comando(CodigoComando::ReHacer);
    EXPECT_EQ(m.Pitidos(), 2);
    m.Comando(CodigoComando::Eliminar);  // nothing in edition
    // The three beeps come from an undo with nothing older, a redo with nothing left and a delete
    // with no edition.
    EXPECT_EQ(m.Pitidos(), 3);
}

TEST(EdicionZorviEliminar, GuardadoYReabierto) {
    // The deletion is tried once kept and once undone; both are saved and read again from the
    // file.
    for (bool deshecho : {false, true}) {
        Mesa m;
        const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
        const auto b = m.Simbolo(80, 40);
        m.Info(80, 40);
        m.Comando(CodigoComando::Eliminar);
        if (deshecho) m.Comando(CodigoComando::DesHacer);
        clDat otro;
        Reabre(m, otro);
        EXPECT_EQ(m.Vivos(otro), deshecho ? (std::vector<std::int32_t>{a, b}) : std::vector<std::int32_t>{a});
    }
}

TEST(EdicionZorviEliminar, DeshacerLejosCentraLaVista) {
    Mesa m;
    m.Simbolo(95, 45);
    m.Info(95, 45);
    m.Comando(CodigoComando::Eliminar);
    m.v.CalculaZoomCentro(8);  // a small view far from the element
    // CalculaZoomCentro(8) shrinks the view and CentraVista puts it at (5, 5), so x 95 is outside
    // the view before the undo.
    m.v.CentraVista(5, 5, true);
    ASSERT_GT(95, m.v.Graf.XMax());
    m.Comando(CodigoComando::DesHacer);
    // The undo brings the view back over the restored element.
    EXPECT_LE(m.v.Graf.XMin(), 95);
    EXPECT_GE(m.v.Graf.XMax(), 95);
}

// ---- Vertex steps ----

TEST(EdicionZorviSiguiente, PasosPitidosYZoomSinLinea) {
    Mesa m;
    m.Linea({{10, 10, 1}, {20, 10, 2}, {30, 10, 3}}, "L3");
    m.Info(10, 10);
    // At the first vertex a step back beeps and stays at 0.
    m.Comando(CodigoComando::ModificarAnterior);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.v.ActualEdicion, 0);
    m.Comando(CodigoComando::ModificarSiguiente);
    // Two steps forward reach index 2, whose Z is 3.
    m.Comando(CodigoComando::ModificarSiguiente);
    EXPECT_EQ(m.v.ActualEdicion, 2);
    EXPECT_DOUBLE_EQ(m.v.ZEdicion, 3);
    EXPECT_NE(m.oyente.ultimoMensaje.find("Cota (z): 3.000"), std::string::npos);
    m.Comando(CodigoComando::ModificarSiguiente);
    EXPECT_EQ(m.Pitidos(), 2);
    EXPECT_EQ(m.v.ActualEdicion, 2);
    // A point element, then nothing in edition: the view history instead.
    m.v.QuitarEdicion();
    m.Simbolo(60, 30);
    m.Info(60, 30);
    // A point element has no vertices to step through, so the step becomes ZoomAnterior.
    m.Comando(CodigoComando::ModificarAnterior);
    EXPECT_EQ(m.v.UltimoComando.Codigo, NumeroComando(CodigoComando::ZoomAnterior));
    m.v.QuitarEdicion();
    // With nothing in the edition, the forward step becomes ZoomSiguiente.
    m.Comando(CodigoComando::ModificarSiguiente);
    EXPECT_EQ(m.v.UltimoComando.Codigo, NumeroComando(CodigoComando::ZoomSiguiente));
}

// ---- Polygon search ----

TEST(EdicionZorviPoligono, AñadeLoDeDentroOPita) {
    Mesa m;
    const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Simbolo(80, 40);
    m.Info(20, 10);
    m.Comando(CodigoComando::EdPoligono);
    EXPECT_EQ(m.v.Operacion, 30);
    m.Clic(70, 30);
    // After two clicks the status asks for point 3; only FinEntrada closes the polygon.
    m.Clic(95, 30);
    EXPECT_EQ(m.oyente.ultimoMensaje, "Búsqueda por polígono irregular: Punto 3.");
    // The triangle (70, 30), (95, 30), (80, 49) holds b at (80, 40), which joins a.
    m.Clic(80, 49);
    m.v.FinEntrada();
    EXPECT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
    // Two points only: beep, the previous edition back.
    m.v.QuitarEdicion();
    m.Info(80, 40);
    m.Comando(CodigoComando::EdPoligono);
    m.Clic(1, 1);
    m.Clic(5, 1);
    // Two points make no polygon: a beep, and the edition of b comes back.
    m.v.FinEntrada();
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{b});
    // A self-crossing polygon that holds nothing: beep, the edition unchanged.
    m.Comando(CodigoComando::EdPoligono);
    // Taken in this order, the four corners cross over themselves and enclose nothing drawn.
    for (auto [x, y] : {std::pair{40.0, 20.0}, {50.0, 30.0}, {50.0, 20.0}, {40.0, 30.0}}) m.Clic(x, y);
    m.v.FinEntrada();
    EXPECT_EQ(m.Pitidos(), 2);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{b});
}

TEST(EdicionZorviPoligono, CentroideSinSuperficiesPita) {
    Mesa m;
    // No surfaces were calculated, so EdCentroide beeps and does not start operation 33.
    m.Comando(CodigoComando::EdCentroide);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_NE(m.v.Operacion, 33);
}

// ---- Saved selection ----

TEST(EdicionZorviGuardada, GuardarPreguntaYRecuperarTrasReabrir) {
    Mesa m;
    std::vector<std::int32_t> ids;
    // Symbols at x 10, 20, 30, 40 and 50, all at y 20.
    for (int i = 0; i < 5; ++i) ids.push_back(m.Simbolo(10 + 10 * i, 20));
    m.Comando(CodigoComando::EdGuardarSeleccion);  // nothing in edition
    EXPECT_EQ(m.Pitidos(), 1);
    m.Comando(CodigoComando::EdVentana);
    m.Clic(5, 15);
    // The window (5, 15)–(35, 25) takes the symbols at 10, 20 and 30.
    m.Clic(35, 25);  // three symbols
    m.guion->EsperaMensaje("Guardados 3 elementos de selección.");
    m.Comando(CodigoComando::EdGuardarSeleccion);
    m.Comando(CodigoComando::EdTodo);
    m.guion->EsperaMensaje("Se perderá la selección anterior de 3 elementos.\n¿ Desea continuar ?", vbNo);
    // Answering No keeps the three saved earlier.
    m.Comando(CodigoComando::EdGuardarSeleccion);
    EXPECT_EQ(m.doc.dat.NumeroSeleccionEdicion(), 3);
    m.guion->EsperaMensaje("Se perderá la selección anterior de 3 elementos.", vbYes)
        .EsperaMensaje("Guardados 5 elementos de selección.");
    // Answering Yes replaces them with the five of the whole edition.
    m.Comando(CodigoComando::EdGuardarSeleccion);
    // mostrados keeps the title, "|", the text and a final newline.
    EXPECT_EQ(m.guion->mostrados.back(), "Guardar Selección de Edición|Guardados 5 elementos de selección.\n");
    EXPECT_TRUE(m.guion->Agotado());
}

TEST(EdicionZorviGuardada, SobreviveAlGuardadoYSeRecupera) {
    Mesa m;
    const auto a = m.Simbolo(10, 20);
    m.Simbolo(50, 20);
    m.Info(10, 20);
    // One element is saved from the edition of a.
    m.guion->EsperaMensaje("Guardados 1 elementos de selección.");
    m.Comando(CodigoComando::EdGuardarSeleccion);
    m.v.QuitarEdicion();
    clDat otro;
    Reabre(m, otro);
    // The saved selection is in the file: a second clDat reading it counts one element.
    EXPECT_EQ(otro.NumeroSeleccionEdicion(), 1);
    m.guion->EsperaMensaje("Se perderá la selección actual.", vbNo);
    m.Info(50, 20);
    // With b in the edition the recovery asks first, and the answer is No.
    m.Comando(CodigoComando::EdRecuperarSeleccion);
    m.v.QuitarEdicion();
    m.Comando(CodigoComando::EdRecuperarSeleccion);  // nothing in edition: no question
    // The recovery with an empty edition puts a back and shows it.
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{a});
    EXPECT_EQ(m.v.EltoEdicion.Id(), a);
}

// ---- Text search ----

namespace {
// After a search for "par" that found a and c: the next step shows c, the
// one after it a again, without a beep.
void RecorreDosEncontrados(Mesa& m, std::int32_t a, std::int32_t c, const std::string& donde) {
    // Stepping from a gives c with "n. 2 de 2", then wraps round to a with no beep.
    m.Comando(CodigoComando::BuscarSiguiente);
    EXPECT_EQ(m.v.EltoEdicion.Id(), c);
    EXPECT_TRUE(m.oyente.Tiene("TextAñadir:\nElemento gráfico n. 2 de 2 encontrados con: par" + donde + "\n"));
    m.Comando(CodigoComando::BuscarSiguiente);
    EXPECT_EQ(m.v.EltoEdicion.Id(), a);
    EXPECT_EQ(m.Pitidos(), 0);
}
}  // namespace

TEST(EdicionZorviBuscar, EncuentraYRecorreCiclicamente) {
    Mesa m;
    const auto a = m.Texto(10, 10, "PAR");
    m.Texto(50, 10, "OTRO");
    const auto c = m.Texto(90, 40, "PAR");
    m.Listo();
    m.oyente.textoCargado = true;
    // The lowercase "par" finds both "PAR", so the search ignores case; a is shown first.
    m.Busca("par", 3);
    EXPECT_EQ(m.oyente.ultimoMensaje, "Código: T - Código T [Rótulo general]  Cota (z): 0.000");
    EXPECT_TRUE(m.oyente.Tiene("TextAñadir:\nEncontrados 2 elementos gráficos con: par\n"));
    EXPECT_EQ(m.v.EltoEdicion.Id(), a);
    // The search is not kept as the last command.
    EXPECT_NE(m.v.UltimoComando.Codigo, NumeroComando(CodigoComando::Buscar));
    RecorreDosEncontrados(m, a, c, "");
    // One element found: stepping beeps.
    m.Busca("OTRO", 5);
    // With one element found, a step has nowhere to go and beeps.
    m.Comando(CodigoComando::BuscarSiguiente);
    EXPECT_EQ(m.Pitidos(), 1);
}

TEST(EdicionZorviBuscar, NadaEncontradoOTextoEnorme) {
    // A text found nowhere and a 10000-character text behave the same way.
    for (const std::string& texto : {std::string("NADA"), std::string(10000, 'x')}) {
        Mesa m;
        m.Texto(10, 10, "PAR");
        m.Listo();
        m.oyente.textoCargado = true;
        m.Busca(texto, 5);
        EXPECT_EQ(m.Pitidos(), 1);
        EXPECT_TRUE(m.oyente.Tiene("EBarMensaje:Encontrados 0 elementos gráficos con: " + texto));
        EXPECT_EQ(m.oyente.ultimoMensaje, "");
        EXPECT_TRUE(m.oyente.Tiene("TextLimpiar"));
        EXPECT_EQ(m.v.NumeroEncontrados, 0);
        // The search text is cleared, so BuscarSiguiente has nothing to repeat and beeps again.
        EXPECT_EQ(m.ed.TextoBusqueda, "");
        m.Comando(CodigoComando::BuscarSiguiente);
        EXPECT_EQ(m.Pitidos(), 2);
    }
}

// ---- Line edits ----

namespace {
std::vector<double> Xs(const std::vector<PuntoXYZ>& p) {
    std::vector<double> r;
    for (const auto& q : p) r.push_back(q.X);
    return r;
}
}  // namespace

TEST(EdicionZorviLineas, QuitaVerticeGuardadoYDeshecho) {
    Mesa m;
    m.Linea({{10, 10, 0}, {20, 10, 0}, {30, 10, 0}, {40, 10, 0}});
    m.Listo();
    m.Info(20, 10);
    // The vertex at x 20 goes; the line keeps 10, 30 and 40.
    m.Comando(CodigoComando::ModificarVerticeBorrar);
    EXPECT_EQ(Xs(m.Puntos(m.doc.dat)), (std::vector<double>{10, 30, 40}));
    EXPECT_EQ(m.v.ActualEdicion, 0);  // the vertex before the removed one
    EXPECT_TRUE(m.doc.dat.HaySeleccion());
    m.Comando(CodigoComando::DesHacer);
    EXPECT_EQ(Xs(m.Puntos(m.doc.dat)), (std::vector<double>{10, 20, 30, 40}));
    m.Comando(CodigoComando::ReHacer);
    // After the undo and the redo, the file holds the shortened line.
    clDat otro;
    Reabre(m, otro);
    EXPECT_EQ(Xs(m.Puntos(otro)), (std::vector<double>{10, 30, 40}));
}

TEST(EdicionZorviLineas, RecintoDeTresPuntosNoSePierde) {
    Mesa m;
    // Stored with three points (the document closes an enclosure when it is added).
    const auto id = m.Linea({{10, 10, 0}, {30, 10, 0}, {10, 10, 0}}, "R");
    m.Listo();
    ASSERT_EQ(Xs(m.Puntos(m.doc.dat)), (std::vector<double>{10, 30, 10}));
    m.Info(30, 10);
    ASSERT_EQ(m.v.ActualEdicion, 1);
    // Removing a vertex would leave an enclosure of two points, so it is refused with a beep and
    // the element stays whole.
    m.Comando(CodigoComando::ModificarVerticeBorrar);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    EXPECT_EQ(Xs(m.Puntos(m.doc.dat)), (std::vector<double>{10, 30, 10}));
    // Two vertices: refused at once.
    Mesa n;
    n.Linea({{10, 10, 0}, {30, 10, 0}});
    n.Info(30, 10);
    // A two-vertex line cannot lose a vertex: a beep, and both vertices stay.
    n.Comando(CodigoComando::ModificarVerticeBorrar);
    EXPECT_EQ(n.Pitidos(), 1);
    EXPECT_EQ(n.Puntos(n.doc.dat).size(), 2u);
}

TEST(EdicionZorviLineas, InvertirDosVecesEsLaMisma) {
    Mesa m;
    m.Linea({{10, 10, 1}, {20, 15, 2}, {30, 10, 3}}, "L3");
    m.Listo();
    m.Info(10, 10);
    m.Comando(CodigoComando::ModificarDireccion);
    EXPECT_EQ(Xs(m.Puntos(m.doc.dat)), (std::vector<double>{30, 20, 10}));
    // Inverting reverses the points together with their Z, so the first vertex is now (30, 10, 3).
    EXPECT_EQ(m.Puntos(m.doc.dat).front().Z, 3);
    m.Comando(CodigoComando::ModificarDireccion);
    EXPECT_EQ(Xs(m.Puntos(m.doc.dat)), (std::vector<double>{10, 20, 30}));
    // A symbol in edition: beep, it stays in edition.
    m.v.QuitarEdicion();
    m.Simbolo(80, 40);
    m.Info(80, 40);
    m.Comando(CodigoComando::ModificarDireccion);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_TRUE(m.doc.dat.HaySeleccion());
}

TEST(EdicionZorviLineas, MoverVerticeDeLineaCerrada) {
    Mesa m;
    m.Linea({{10, 10, 0}, {40, 10, 0}, {40, 40, 0}, {10, 10, 0}});
    m.Listo();
    m.Info(10, 10);
    // The move starts from the first vertex of a line whose last point repeats it.
    m.Comando(CodigoComando::ModificarVerticeMover);
    EXPECT_EQ(m.v.Operacion, 16);
    EXPECT_EQ(m.v.TipoGoma, 4);
    // Both ends move together to (5, 5), so the line stays closed with 4 points.
    m.Clic(5, 5);
    const auto p = m.Puntos(m.doc.dat);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p.front().X, 5);
    EXPECT_EQ(p.back().X, 5);
    EXPECT_EQ(p.back().Y, 5);
    // One undo gives (10, 10) back.
    m.Comando(CodigoComando::DesHacer);
    EXPECT_EQ(m.Puntos(m.doc.dat).front().X, 10);
}

TEST(EdicionZorviLineas, CerrarSoloLineasAbiertas) {
    Mesa m;
    m.Linea({{10, 10, 1}, {40, 10, 2}, {40, 40, 3}}, "L3");
    m.Listo();
    m.Info(10, 10);
    // Closing appends a copy of the first vertex with its Z of 1, then ends the edition.
    m.Comando(CodigoComando::ModificarCerrar);
    auto p = m.Puntos(m.doc.dat);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p.back().X, 10);
    EXPECT_EQ(p.back().Z, 1);
    EXPECT_FALSE(m.doc.dat.HaySeleccion());
    m.Info(10, 10);
    m.Comando(CodigoComando::ModificarCerrar);  // closed already
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.Puntos(m.doc.dat).size(), 4u);
}

TEST(EdicionZorviLineas, AlisarPideSeisPuntos) {
    Mesa m;
    m.Linea({{10, 10, 0}, {20, 20, 0}, {30, 10, 0}, {40, 20, 0}, {50, 10, 0}});
    m.Listo();
    m.Info(10, 10);
    // Five points are fewer than the six smoothing needs, so only the message is shown and the
    // line keeps its 5 points.
    m.guion->EsperaMensaje("Son necesarios al menos 6 puntos no repetidos ni alineados.");
    m.Comando(CodigoComando::ModificarAlisar);
    EXPECT_EQ(m.guion->mostrados.back().substr(0, 14), "Alisar línea|");
    EXPECT_EQ(m.Puntos(m.doc.dat).size(), 5u);
}

TEST(EdicionZorviLineas, ExtremosLibresDeLaEdicion) {
    Mesa m;
    m.Linea({{10, 10, 0}, {30, 10, 0}});
    // This line starts 0.0004 from the first line's end at (30, 10) and counts as joined to it.
    m.Linea({{30.0004, 10, 0}, {30, 30, 0}});
    m.Linea({{50, 10, 0}, {60, 30, 0}}, "L3");
    m.Simbolo(80, 40);
    m.Listo();
    m.Comando(CodigoComando::EdTodo);
    m.guion->EsperaMensaje("Se encontraron 4 extremos.");
    // Of the six line ends, the two joined ones drop out, leaving four: (10, 10), (30, 30), (50,
    // 10) and (60, 30). The symbol has no ends.
    m.Comando(CodigoComando::ModificarVerExtremos);
    EXPECT_EQ(m.guion->mostrados.back(), "Visualizar extremos|Se encontraron 4 extremos.");
    EXPECT_EQ(m.v.NumExtremos, 4);
    EXPECT_TRUE(m.v.valDibujarExtremos());
    EXPECT_TRUE(m.doc.dat.HaySeleccion());
    // Only a symbol in edition.
    m.v.QuitarEdicion();
    m.Info(80, 40);
    // With only a symbol in the edition there are no lines, and NumExtremos is 0.
    m.guion->EsperaMensaje("No se encontraron líneas para visualizar extremos.");
    m.Comando(CodigoComando::ModificarVerExtremos);
    EXPECT_EQ(m.v.NumExtremos, 0);
}

TEST(EdicionZorviLineas, CortarEnElVerticeDeLaEdicionOPorPunto) {
    Mesa m;
    m.Linea({{10, 10, 0}, {30, 10, 0}, {50, 10, 0}});
    m.Listo();
    m.Info(30, 10);
    m.Comando(CodigoComando::CortarLinea);  // a line in edition: cut at once at its current vertex
    const auto vivos = m.Vivos(m.doc.dat);
    // Cutting at the vertex (30, 10) leaves two live elements.
    ASSERT_EQ(vivos.size(), 2u);
    m.Comando(CodigoComando::DesHacer);
    EXPECT_EQ(m.Vivos(m.doc.dat).size(), 1u);
    // Without an edition the cut waits for a point; (20, 11) falls on the first segment.
    m.Comando(CodigoComando::CortarLinea);
    EXPECT_EQ(m.v.Operacion, 14);
    m.Clic(20, 11);
    EXPECT_EQ(m.Vivos(m.doc.dat).size(), 2u);
    clDat otro;
    Reabre(m, otro);
    EXPECT_EQ(m.Vivos(otro).size(), 2u);
}

// A cut whose second piece the document refuses (here the Ids run out, as
// a file's header may leave them) gives the line back as it was; neither a
// redo nor an undo afterwards brings back the half-made cut.
TEST(EdicionZorviLineas, CorteRehusadoNoQuedaParaRehacer) {
    Mesa m;
    const auto id = m.Linea({{10, 10, 0}, {30, 10, 0}, {50, 10, 0}});
    m.Listo();
    // The Id counter is set next to the int32 maximum, so the cut does not get the Ids it needs.
    AccesoDocumento::FijaContadorId(m.doc.dat, std::numeric_limits<std::int32_t>::max() - 1);
    m.Comando(CodigoComando::CortarLinea);
    // The cut is refused with one beep, and only the original Id stays.
    m.Clic(20, 11);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    m.Comando(CodigoComando::ReHacer);  // redo
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    m.Comando(CodigoComando::DesHacer);  // undo: nothing of the cut to take back
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.Puntos(m.doc.dat).size(), 3u);
}

TEST(EdicionZorviLineas, ParalelaSeAñadeComoNueva) {
    Mesa m;
    const auto id = m.Linea({{10, 10, 0}, {50, 10, 0}});
    m.Listo();
    m.Info(10, 10);
    m.Comando(CodigoComando::ModificarParalela);
    EXPECT_EQ(m.v.Operacion, 10);
    m.Clic(10, 15);  // 5 from the base vertex, to the left of the line
    const auto vivos = m.Vivos(m.doc.dat);
    ASSERT_EQ(vivos.size(), 2u);
    EXPECT_EQ(vivos.front(), id);
    // The new element has the higher Id. Its first point is (10, 15), the base vertex moved 5
    // across.
    ASSERT_TRUE(m.doc.dat.IrAElto(vivos.back()));
    cldGElto& e = m.doc.dat.LeeElto();
    double x, y, z;
    ASSERT_TRUE(e.PrimerPunto() && e.LeePunto(x, y, z));
    EXPECT_NEAR(y, 15, 1e-9);
    m.Comando(CodigoComando::DesHacer);
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
}

TEST(EdicionZorviLineas, AlargarHastaUnaReferencia) {
    Mesa m;
    const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
    // b is a vertical line at x 60, the reference that a is extended to.
    const auto b = m.Linea({{60, 0, 0}, {60, 40, 0}});
    m.Listo();
    m.Comando(CodigoComando::UnirLineas);
    EXPECT_EQ(m.v.Operacion, 27);
    m.Clic(29, 10);
    // After the first line is taken, the status asks for the reference line.
    EXPECT_EQ(m.oyente.ultimoMensaje, "Alargar\\Recortar: Punto de línea de referencia.");
    m.Clic(29, 10);  // the same line again: beep, nothing changes
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.Vivos(m.doc.dat), (std::vector<std::int32_t>{a, b}));
    m.Comando(CodigoComando::UnirLineas);
    m.Clic(29, 10);
    // Taking a and then b brings a's far end to x 60.
    m.Clic(60, 30);
    ASSERT_TRUE(m.doc.dat.PrimerElto());
    const auto vivos = m.Vivos(m.doc.dat);
    ASSERT_EQ(vivos.size(), 2u);
    ASSERT_TRUE(m.doc.dat.IrAElto(vivos.back()));
    cldGElto& e = m.doc.dat.LeeElto();
    double x, y, z, ultimaX = 0;
    // Walks every point and keeps the last x.
    for (bool h = e.PrimerPunto() && e.LeePunto(x, y, z); h; h = e.LeePunto(x, y, z)) ultimaX = x;
    EXPECT_DOUBLE_EQ(ultimaX, 60);
    m.Comando(CodigoComando::DesHacer);
    EXPECT_EQ(m.Vivos(m.doc.dat), (std::vector<std::int32_t>{a, b}));
}

TEST(EdicionZorviLineas, GirarUnTextoHaciaUnPunto) {
    Mesa m;
    m.Texto(40, 20, "PAR");
    m.Listo();
    m.Info(40, 20);
    m.Comando(CodigoComando::ModificarGirar);
    EXPECT_EQ(m.v.Operacion, 9);
    m.Clic(40, 45);  // straight above
    ASSERT_TRUE(m.doc.dat.PrimerElto());
    // From (40, 20) to (40, 45) is straight up, an angle of π/2, about 1.5707963 radians.
    EXPECT_NEAR(m.doc.dat.LeeElto().Angulo, 1.5707963, 1e-6);
    EXPECT_TRUE(m.doc.dat.HaySeleccion());
    m.Comando(CodigoComando::DesHacer);
    ASSERT_TRUE(m.doc.dat.PrimerElto());
    EXPECT_EQ(m.doc.dat.LeeElto().Angulo, 0);
}

TEST(EdicionZorviLineas, MoverLaEdicionEnUnPaso) {
    Mesa m;
    m.Linea({{10, 10, 2}, {30, 10, 3}}, "L3");
    m.Simbolo(40, 20);
    m.Listo();
    m.Comando(CodigoComando::EdTodo);
    m.Info(10, 10);
    m.Comando(CodigoComando::ModificarMover);
    EXPECT_EQ(m.v.Operacion, 7);
    m.Clic(15, 5);  // the vector (5, -5) from the current vertex
    std::vector<double> xs;
    // The symbol moves from (40, 20) to (45, 15), and the line's first vertex from (10, 10) to
    // (15, 5), keeping its Z of 2.
    for (bool h = m.doc.dat.PrimerElto(); h; h = m.doc.dat.SiguienteElto()) {
        cldGElto& e = m.doc.dat.LeeElto();
        double x, y, z;
        if (e.Tipo() == 101) {
            xs.push_back(e.X0);
            EXPECT_EQ(e.Y0, 15);
        } else if (e.PrimerPunto() && e.LeePunto(x, y, z)) {
            xs.push_back(x);
            EXPECT_EQ(z, 2);
            EXPECT_EQ(y, 5);
        }
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{15, 45}));
    EXPECT_EQ(m.EnEdicion().size(), 2u);
    m.Comando(CodigoComando::DesHacer);
    ASSERT_TRUE(m.doc.dat.PrimerElto());
    // One undo takes the whole move back, leaving Ids 1 and 2.
    EXPECT_EQ(m.Vivos(m.doc.dat), (std::vector<std::int32_t>{1, 2}));
}

// A cut that would leave no piece of two points (a line of identical
// points) is refused before anything is deleted: the line stays.
TEST(EdicionZorviLineas, CorteSinPiezasNoBorraLaLinea) {
    Mesa m;
    const auto id = m.Linea({{30, 10, 0}, {30, 10, 0}, {30, 10, 0}});
    m.Listo();
    m.Comando(CodigoComando::CortarLinea);
    // (31, 11) is near the line, yet the cut is refused with a beep and the three points stay.
    m.Clic(31, 11);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.Puntos(m.doc.dat).size(), 3u);
    // The same from the vertex of the line in edition.
    m.Info(30, 10);
    // Started from the edition, the cut runs at once and is refused the same way.
    m.Comando(CodigoComando::CortarLinea);
    EXPECT_EQ(m.Pitidos(), 2);
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
}

// ---- Every line edit saved, reopened and undone ----

namespace {
// The live elements of a document as sorted text lines, every stored field
// at full precision, so that a field the file drops or alters shows.
std::vector<std::string> Volcado(clDat& d) {
    std::vector<std::string> r;
    auto n = [](double v) {
        char b[40];
        // %.17g prints enough digits for any double to read back exactly, so a field the file
        // rounds shows up as a different string.
        std::snprintf(b, sizeof b, "%.17g", v);
        return std::string(b);
    };
    for (bool h = d.PrimerElto(); h; h = d.SiguienteElto()) {
        cldGElto e;
        e.CopiaDesde(d.LeeElto());
        std::string t = e.Codigo() + ":" + std::to_string(e.Tipo()) + " " + n(e.X0) + "," + n(e.Y0) + "," +
                        n(e.Z0) + " a" + n(e.Angulo) + " w" + std::to_string(e.Ancho()) + " h" +
                        std::to_string(e.Alto());
        // Types 301 and 303 add their text, and type 311 adds its dimension fields.
        if (e.Tipo() == 301 || e.Tipo() == 303) t += " '" + e.Rotulo() + "'";
        if (e.Tipo() == 311)
            t += " acot " + n(e.AcotX1) + "," + n(e.AcotY1) + " " + n(e.AcotX2) + "," + n(e.AcotY2) + " d" +
                 n(e.AcotDist) + " p" + std::to_string(e.AcotDesp());
        double x, y, z;
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) t += " " + n(x) + "," + n(y) + "," + n(z);
        r.push_back(t);
    }
    // The dump is sorted, so two dumps compare equal whatever the order of the elements.
    std::sort(r.begin(), r.end());
    return r;
}
}  // namespace

// Each edit stores what it shows: the document after it reads back the same
// from the file, one undo gives back the document before it and a redo the
// one after it.
TEST(EdicionZorviLineas, CadaEdicionSeGuardaYSeDeshaceEntera) {
    using enum CodigoComando;
    struct Caso {
        const char* que;
        std::function<void(Mesa&)> hace;
    };
    // A 3D line with a different fractional Z on each vertex, so any Z that is lost or moved shows
    // in the dump.
    auto linea3D = [](Mesa& m) { m.Linea({{10, 10, 1.25}, {20, 12, 2.5}, {30, 10, 3.75}, {40, 15, 4}}, "L3"); };
    const Caso casos[] = {
        {"quitar vértice", [&](Mesa& m) { linea3D(m); m.Listo(); m.Info(20, 12); m.Comando(ModificarVerticeBorrar); }},
        {"mover vértice", [&](Mesa& m) { linea3D(m); m.Listo(); m.Info(30, 10); m.Comando(ModificarVerticeMover); m.Clic(33.3, 7.7); }},
        {"invertir", [&](Mesa& m) { linea3D(m); m.Listo(); m.Info(20, 12); m.Comando(ModificarDireccion); }},
        {"alisar",
         [&](Mesa& m) {
             // Seven zigzag points, enough for the six non-repeated, non-aligned points that
             // smoothing needs.
             m.Linea({{10, 10, 1}, {15, 14, 2}, {20, 11, 3}, {25, 16, 4}, {30, 10, 5}, {35, 15, 6}, {40, 9, 7}}, "L3");
             m.Listo();
             m.Info(20, 11);
             m.Comando(ModificarAlisar);
         }},
        {"cerrar", [&](Mesa& m) { linea3D(m); m.Listo(); m.Info(20, 12); m.Comando(ModificarCerrar); }},
        {"paralela", [&](Mesa& m) { linea3D(m); m.Listo(); m.Info(20, 12); m.Comando(ModificarParalela); m.Clic(20, 15.5); }},
        {"cortar", [&](Mesa& m) { linea3D(m); m.Listo(); m.Comando(CortarLinea); m.Clic(25, 11.2); }},
        {"insertar",
         [&](Mesa& m) {
             linea3D(m);
             m.Listo();
             m.Comando(InsertarLinea);
             m.Clic(15, 11);
             m.Clic(35, 12);
             m.Clic(25, 30.125);
             m.v.FinEntrada();
         }},
        {"alargar",
         [&](Mesa& m) {
             linea3D(m);
             m.Linea({{60, 0, 0}, {60, 40, 0}});
             m.Listo();
             m.Comando(UnirLineas);
             m.Clic(39, 15);
             m.Clic(60, 30);
         }},
        {"girar texto",
         [&](Mesa& m) {
             m.Texto(40, 20, "PAR");
             m.Listo();
             m.Info(40, 20);
             m.Comando(ModificarGirar);
             m.Clic(30, 37);
         }},
        {"mover la edición",
         [&](Mesa& m) {
             linea3D(m);
             m.Simbolo(70, 40);
             m.Texto(40, 30, "T1");
             cldGElto a;
             a.Codigo("ACO");
             a.Tipo(311);
             a.Alto(20);
             a.Escala = 1000;
             a.AcotX1 = 50, a.AcotY1 = 20, a.AcotX2 = 80, a.AcotY2 = 24;
             a.AcotDist = 10;
             a.AcotDesp(3);
             m.doc.dat.AñadeElto(a);
             m.Listo();
             m.Comando(EdTodo);
             m.Info(10, 10);
             m.Comando(ModificarMover);
             // From the vertex (10, 10) to (1010.5, -990.25) is a shift of (1000.5, -1000.25). The
             // fractions show in the dump whatever precision the move and the file keep.
             m.Clic(1010.5, -990.25);
         }},
    };
    for (const auto& c : casos) {
        Mesa m;
        // The dump of the empty document, taken before any element is made.
        const auto vacio = Volcado(m.doc.dat);
        c.hace(m);
        const auto despues = Volcado(m.doc.dat);
        EXPECT_EQ(m.Pitidos(), 0) << c.que;
        // Undo back to the state right after the elements were made.
        m.Comando(DesHacer);
        const auto antes = Volcado(m.doc.dat);
        // After the undo the document is neither the edited one nor empty: the undo stops at the
        // point Listo set.
        EXPECT_NE(antes, despues) << c.que;
        EXPECT_NE(antes, vacio) << c.que;
        m.Comando(ReHacer);
        // The redo must give back exactly the edited document.
        EXPECT_EQ(Volcado(m.doc.dat), despues) << c.que;
        clDat otro;
        Reabre(m, otro);
        // The saved file, read again, must match the edited document field for field.
        EXPECT_EQ(Volcado(otro), despues) << c.que;
    }
}

// A stored line with a vertex that is not a number (a damaged file): every
// line edit runs without an error escaping, and what it leaves reads back
// the same from the file.
TEST(EdicionZorviLineas, VerticeNoNumericoNoRompeNada) {
    using enum CodigoComando;
    // The second vertex gets an x of NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* que;
        std::function<void(Mesa&)> hace;
    };
    const Caso casos[] = {
        {"quitar vértice", [](Mesa& m) { m.Info(35, 10); m.Comando(ModificarVerticeBorrar); }},
        {"mover vértice", [](Mesa& m) { m.Info(35, 10); m.Comando(ModificarVerticeMover); m.Clic(42, 12); }},
        {"invertir", [](Mesa& m) { m.Info(35, 10); m.Comando(ModificarDireccion); }},
        {"alisar", [](Mesa& m) { m.guion->EsperaMensaje("Son necesarios"); m.Info(35, 10); m.Comando(ModificarAlisar); }},
        {"cerrar", [](Mesa& m) { m.Info(35, 10); m.Comando(ModificarCerrar); }},
        {"paralela", [](Mesa& m) { m.Info(35, 10); m.Comando(ModificarParalela); m.Clic(35, 14); }},
        {"cortar", [](Mesa& m) { m.Comando(CortarLinea); m.Clic(35, 11); }},
        {"insertar", [](Mesa& m) { m.Comando(InsertarLinea); m.Clic(32, 11); m.Clic(38, 11); m.Clic(35, 20); m.v.FinEntrada(); }},
        {"alargar", [](Mesa& m) { m.Comando(UnirLineas); m.Clic(39, 10); m.Clic(60, 5); }},
        {"extremos", [](Mesa& m) { m.guion->EsperaMensaje("extremos"); m.Info(35, 10); m.Comando(ModificarVerExtremos); }},
        {"mover", [](Mesa& m) { m.Info(35, 10); m.Comando(ModificarMover); m.Clic(36, 12); }},
    };
    for (const auto& c : casos) {
        Mesa m;
        m.Linea({{10, 10, 0}, {nan, 10, 0}, {30, 10, 0}, {40, 10, 0}});
        m.Linea({{60, 0, 0}, {60, 40, 0}});
        m.Listo();
        ASSERT_NE(Volcado(m.doc.dat).front().find("nan"), std::string::npos);
        // Only whether an exception escapes is checked here; beeps and the resulting geometry are
        // not.
        EXPECT_NO_THROW(c.hace(m)) << c.que;
        const auto despues = Volcado(m.doc.dat);
        clDat otro;
        Reabre(m, otro);
        // Whatever each edit left, the file reads back identically.
        EXPECT_EQ(Volcado(otro), despues) << c.que;
    }
}

// Moving the edition when the document refuses one moved copy (a line of
// one point, as a damaged file holds it: the document adds no line of fewer
// than two): that copy is refused before its line is deleted, with a beep,
// and the line stays; the symbol moves, under one undo point, in the
// document and in its file.
TEST(EdicionZorviLineas, MoverConCopiaRehusadaNoBorraNada) {
    Mesa m;
    const auto a = m.Linea({{10, 10, 2}, {30, 10, 3}}, "L3");
    const auto b = m.Simbolo(40, 20);
    // The line's stored record is changed after the line was added. Puntos then reads one point
    // from it, as the assertion below confirms.
    AccesoDocumento::Registro(m.doc.dat, 0).Entero4 = 1;
    m.Listo();
    m.Comando(CodigoComando::EdTodo);
    m.Info(10, 10);
    ASSERT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
    const auto antes = Volcado(m.doc.dat);
    ASSERT_EQ(m.Puntos(m.doc.dat).size(), 1u);  // the first element: the line
    const int pitidos = m.Pitidos();
    m.Comando(CodigoComando::ModificarMover);
    // The shift from (10, 10) to (15, 5) is (5, -5).
    m.Clic(15, 5);
    // The line's moved copy is refused, with exactly one beep.
    EXPECT_EQ(m.Pitidos(), pitidos + 1);
    const auto vivos = m.Vivos(m.doc.dat);
    ASSERT_EQ(vivos.size(), 2u);
    EXPECT_EQ(vivos[0], a);
    const auto ahora = m.Puntos(m.doc.dat);
    ASSERT_EQ(ahora.size(), 1u);
    // The line stays at (10, 10, 2) under its own Id a.
    EXPECT_EQ(ahora[0].X, 10);
    EXPECT_EQ(ahora[0].Y, 10);
    EXPECT_EQ(ahora[0].Z, 2);
    ASSERT_TRUE(m.doc.dat.IrAElto(vivos[1]));
    // The symbol has moved by (5, -5) from (40, 20).
    EXPECT_EQ(m.doc.dat.LeeElto().X0, 45);
    EXPECT_EQ(m.doc.dat.LeeElto().Y0, 15);
    const auto despues = Volcado(m.doc.dat);
    m.Comando(CodigoComando::DesHacer);
    // One undo restores both elements.
    EXPECT_EQ(Volcado(m.doc.dat), antes);
    m.Comando(CodigoComando::ReHacer);
    EXPECT_EQ(Volcado(m.doc.dat), despues);
    clDat otro;
    Reabre(m, otro);
    EXPECT_EQ(Volcado(otro), despues);
}

// ---- Line insertion ----

namespace {
using XY = std::pair<double, double>;
std::vector<XY> XYs(const std::vector<PuntoXYZ>& p) {
    std::vector<XY> r;
    for (const auto& q : p) r.push_back({q.X, q.Y});
    return r;
}
}  // namespace

// Cuts taken along the line or against it, on different segments or on the
// same one: the stretch between the cuts is replaced by the inserted points
// and the stored line keeps its direction, its code and its Z rule.
TEST(EdicionZorviInsertar, CortesEInsercionesEnAmbosSentidos) {
    // The base line runs from x 10 to 50 in steps of 10 at y 10. In the first row, cuts at 15 and
    // 45 drop the vertices 20, 30 and 40 and put the inserted points between the cut points. In
    // the second row, cut against the line, the inserted points are reversed. Cuts at 22 and 28 on
    // one segment drop no vertex. A cut at 5, beyond the start, lands on (10, 10), which then
    // appears twice.
    struct Caso {
        XY ini, fin;
        std::vector<XY> insertados, esperado;
    } casos[] = {
        {{15, 11}, {45, 9}, {{25, 20}, {35, 20}}, {{10, 10}, {15, 10}, {25, 20}, {35, 20}, {45, 10}, {50, 10}}},
        {{45, 9}, {15, 11}, {{25, 20}, {35, 20}}, {{10, 10}, {15, 10}, {35, 20}, {25, 20}, {45, 10}, {50, 10}}},
        {{22, 11}, {28, 9}, {{25, 20}}, {{10, 10}, {20, 10}, {22, 10}, {25, 20}, {28, 10}, {30, 10}, {40, 10}, {50, 10}}},
        {{28, 9}, {22, 11}, {{25, 20}}, {{10, 10}, {20, 10}, {22, 10}, {25, 20}, {28, 10}, {30, 10}, {40, 10}, {50, 10}}},
        {{5, 10}, {45, 10}, {{30, 0}}, {{10, 10}, {10, 10}, {30, 0}, {45, 10}, {50, 10}}},  // beyond the end: its vertex
    };
    for (const auto& c : casos) {
        Mesa m;
        m.Linea({{10, 10, 0}, {20, 10, 0}, {30, 10, 0}, {40, 10, 0}, {50, 10, 0}});
        m.Listo();
        m.Comando(CodigoComando::InsertarLinea);
        // Operation 20 starts by asking for the initial cut.
        EXPECT_EQ(m.v.Operacion, 20);
        EXPECT_EQ(m.oyente.ultimoMensaje, "Insertar línea: Punto de Corte Inicial.");
        m.Clic(c.ini.first, c.ini.second);
        EXPECT_EQ(m.oyente.ultimoMensaje, "Insertar línea: Punto de Corte Final.");
        EXPECT_EQ(m.v.TipoGoma, 1);
        m.Clic(c.fin.first, c.fin.second);
        EXPECT_EQ(m.oyente.ultimoMensaje, "Insertar línea: Punto de Inserción 1.");
        // After the final cut the status asks for insertion point 1, and the number counts up with
        // each click.
        EXPECT_EQ(m.v.TipoGoma, 5);
        for (const auto& p : c.insertados) m.Clic(p.first, p.second);
        EXPECT_EQ(m.oyente.ultimoMensaje,
                  "Insertar línea: Punto de Inserción " + std::to_string(c.insertados.size() + 1) + ".");
        // The right button ends the insertion and replaces the line.
        m.v.FinEntrada();
        EXPECT_EQ(m.Pitidos(), 0);
        EXPECT_EQ(XYs(m.Puntos(m.doc.dat)), c.esperado) << c.ini.first << "→" << c.fin.first;
        EXPECT_FALSE(m.doc.dat.HaySeleccion());
        EXPECT_FALSE(m.v.Fase == 2 && m.v.Operacion == 20);
        ASSERT_TRUE(m.doc.dat.PrimerElto());
        // The replacement keeps the code LIN.
        EXPECT_EQ(m.doc.dat.LeeElto().Codigo(), "LIN");
        // One undo gives the old line back; what was stored reads back the same.
        m.Comando(CodigoComando::DesHacer);
        EXPECT_EQ(m.Puntos(m.doc.dat).size(), 5u);
        m.Comando(CodigoComando::ReHacer);
        clDat otro;
        Reabre(m, otro);
        EXPECT_EQ(XYs(m.Puntos(otro)), c.esperado) << c.ini.first << "→" << c.fin.first;
    }
}

TEST(EdicionZorviInsertar, CotasInterpoladasYMediaDeVecinos) {
    Mesa m;
    // Z runs from 0 at x 10 to 8 at x 50, 0.2 per unit of x.
    m.Linea({{10, 10, 0}, {50, 10, 8}}, "L3");
    m.Listo();
    m.Comando(CodigoComando::InsertarLinea);
    m.Clic(20, 10);  // Z 2
    m.Clic(40, 10);  // Z 6
    m.Clic(30, 20);  // mean of 2 and 6
    m.v.FinEntrada();
    const auto p = m.Puntos(m.doc.dat);
    ASSERT_EQ(p.size(), 5u);
    std::vector<double> zs;
    for (const auto& q : p) zs.push_back(q.Z);
    // The cut at x 20 gets Z 2, the cut at x 40 gets Z 6, and the inserted point gets their mean,
    // 4.
    EXPECT_EQ(zs, (std::vector<double>{0, 2, 4, 6, 8}));
    clDat otro;
    Reabre(m, otro);
    zs.clear();
    for (const auto& q : m.Puntos(otro)) zs.push_back(q.Z);
    EXPECT_EQ(zs, (std::vector<double>{0, 2, 4, 6, 8}));
}

// Each refusal beeps, ends the operation and leaves the line as it was.
TEST(EdicionZorviInsertar, RechazosPitanYNoCambianNada) {
    struct Caso {
        const char* que;
        std::vector<XY> clics;
        bool fin;
    } casos[] = {
        {"nada cerca del corte inicial", {{10, 40}}, false},
        {"corte final lejos de la línea", {{20, 10}, {30, 25}}, false},
        {"botón derecho sin insertar", {{20, 10}, {40, 10}}, true},
        {"botón derecho tras el corte inicial", {{20, 10}}, true},
    };
    for (const auto& c : casos) {
        Mesa m;
        m.Linea({{10, 10, 0}, {50, 10, 0}});
        m.Listo();
        m.Comando(CodigoComando::InsertarLinea);
        for (const auto& p : c.clics) m.Clic(p.first, p.second);
        if (c.fin) m.v.FinEntrada();
        EXPECT_EQ(m.Pitidos(), 1) << c.que;
        EXPECT_FALSE(m.v.Fase == 2 && m.v.Operacion == 20) << c.que;
        EXPECT_FALSE(m.doc.dat.HaySeleccion()) << c.que;
        EXPECT_EQ(Xs(m.Puntos(m.doc.dat)), (std::vector<double>{10, 50})) << c.que;
        // The element still has Id 1, so the line was not added again.
        EXPECT_EQ(m.doc.dat.LeeElto().Id(), 1) << c.que;
    }
    // Visualisation mode: a beep and no operation.
    Mesa m;
    m.Linea({{10, 10, 0}, {50, 10, 0}});
    // In visualisation mode the command itself is refused.
    m.v.valModoVisualizar(true);
    m.Comando(CodigoComando::InsertarLinea);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_FALSE(m.v.Fase == 2 && m.v.Operacion == 20);
}

// The document refusing the changed line (its code blocked meanwhile, or a
// line past the file's 32 767 points) loses nothing: the old line stays.
TEST(EdicionZorviInsertar, ReemplazoRechazadoConservaLaLinea) {
    {
        Mesa m;
        m.Linea({{10, 10, 0}, {50, 10, 0}});
        m.Listo();
        m.Comando(CodigoComando::InsertarLinea);
        m.Clic(20, 10);
        m.Clic(40, 10);
        m.Clic(30, 20);
        // Between the clicks and FinEntrada, every code whose name starts with "LIN" gets the
        // 0x4000 flag bit, so the replacement is refused when FinEntrada stores it.
        for (auto& c : AccesoDocumento::Codigos(m.doc.dat).Datos)
            if (c.Nombre.rfind("LIN", 0) == 0) c.Banderas |= 0x4000;
        m.v.FinEntrada();
        EXPECT_EQ(m.Pitidos(), 1);
        EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{1});
        EXPECT_EQ(Xs(m.Puntos(m.doc.dat)), (std::vector<double>{10, 50}));
    }
    Mesa m;
    std::vector<PuntoXYZ> larga;
    // 32767 points, 0.001 apart.
    for (int i = 0; i < 32767; ++i) larga.push_back({10 + i * 0.001, 10, 0});
    const auto id = m.Linea(larga);
    ASSERT_GT(id, 0);
    m.Listo();
    m.Comando(CodigoComando::InsertarLinea);
    // 10.0102 and 10.0108 both fall between the vertices at 10.010 and 10.011. No vertex is
    // dropped, so two cuts and two inserted points would make 32771.
    m.Clic(10.0102, 10);  // both cuts on one segment: four points more
    m.Clic(10.0108, 10);
    m.Clic(10.015, 12);
    m.Clic(10.016, 12);
    m.v.FinEntrada();
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.Puntos(m.doc.dat).size(), 32767u);
    // The refused addition leaves nothing behind in the file.
    const auto antes = Volcado(m.doc.dat);
    clDat otro;
    Reabre(m, otro);
    EXPECT_EQ(Volcado(otro), antes);
}

// ---- Corrections of the edition shown ----

TEST(EdicionZorviMedidas, BorrarUltimoSinPuntosMuestraElSiguienteDeLaEdicion) {
    Mesa m;
    const auto a = m.Linea({{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Simbolo(80, 40);
    m.Listo();
    m.Info(20, 10);
    m.Info(80, 40);
    ASSERT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
    // BorrarUltimo takes out the element that is first in the selection, whichever of a and b that
    // is.
    const std::int32_t primero = m.doc.dat.PrimerSeleccionado();
    const std::int32_t otro = primero == a ? b : a;
    m.oyente.ultimoMensaje.clear();
    m.Comando(CodigoComando::BorrarUltimo);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{otro});
    // The element left in the edition is shown, with its status text.
    EXPECT_EQ(m.v.EltoEdicion.Id(), otro);
    // The status text of the remaining element starts with "Código: ".
    EXPECT_EQ(m.oyente.ultimoMensaje.rfind("Código: ", 0), 0u) << m.oyente.ultimoMensaje;
    EXPECT_EQ(m.Pitidos(), 0);
}

TEST(EdicionZorviMedidas, PuntoDeReferenciaDelVerticeActualVuelveAMostrarLaEdicion) {
    Mesa m;
    const auto id = m.Linea({{10, 10, 1}, {20, 10, 2}, {30, 10, 3}}, "L3");
    m.Listo();
    m.Info(19, 11);
    ASSERT_EQ(m.v.ActualEdicion, 1);
    m.oyente.ultimoMensaje.clear();
    m.oyente.textoCargado = true;
    m.Comando(CodigoComando::CargaPuntoRef, 0, 4);  // no prompt: the current vertex at once
    // Reference point 4, chosen through X, becomes the current vertex (20, 10, 2).
    EXPECT_EQ(m.v.Estado.PuntosRef[4].X, 20);
    EXPECT_EQ(m.v.Estado.PuntosRef[4].Z, 2);
    EXPECT_EQ(m.v.EltoEdicion.Id(), id);
    EXPECT_EQ(m.v.UltimoEdicion, 2);
    EXPECT_EQ(m.v.ActualEdicion, 1);
    // The element is shown again: its status text and its information.
    EXPECT_EQ(m.oyente.ultimoMensaje.rfind("Código: L3 - Código L3 [", 0), 0u) << m.oyente.ultimoMensaje;
    EXPECT_TRUE(m.oyente.Tiene("TextLimpiar"));
    EXPECT_EQ(m.v.Fase, 0);
}

// ---- Searches through the reference file and by centroid ----

TEST(EdicionZorviBuscar, SinNadaEnElDocumentoBuscaEnElArchivoDeReferencia) {
    Mesa m;
    m.Texto(10, 10, "OTRO");
    m.Listo();
    auto ref = std::make_shared<zorvi_prueba::Documento>();
    ref->dat.AñadeCodigo(Cod("T", 301));
    // These texts are added straight to the reference document, with code T.
    auto texto = [&](double x, double y, const std::string& rotulo) { return Mesa::Texto(ref->dat, x, y, rotulo); };
    const auto a = texto(20, 20, "PAR");
    texto(40, 20, "NADA");
    const auto c = texto(60, 30, "PAR");
    EstadoVentana e = m.v.valEstado();
    e.AGRefActivo = true;
    // The aliasing constructor shares ownership of ref while pointing at its dat, so the window
    // keeps the whole Documento alive.
    e.AGRefDat = std::shared_ptr<clDat>(ref, &ref->dat);
    m.v.valEstado(e);
    m.oyente.textoCargado = true;

    // The document holds only "OTRO", so "par" is looked for in the reference file, where a and c
    // match.
    m.Busca("par", 3);
    EXPECT_TRUE(m.oyente.Tiene("EBarMensaje:Encontrados 2 elementos gráficos con: par en el A.G.Ref."));
    EXPECT_TRUE(m.v.EncontradosEnAGRef);
    EXPECT_EQ(m.v.EltoEdicion.Id(), a);
    EXPECT_FALSE(m.doc.dat.HayMarcas());  // nothing of the document taken
    EXPECT_TRUE(ref->dat.HayMarcas());
    RecorreDosEncontrados(m, a, c, " en el A.G.Ref.");

    // Found in the document: the reference file is not searched.
    m.Busca("OTRO", 3);
    EXPECT_FALSE(m.v.EncontradosEnAGRef);
    EXPECT_TRUE(m.oyente.Tiene("EBarMensaje:Encontrados 1 elementos gráficos con: OTRO"));
    EXPECT_EQ(m.v.EltoEdicion.Codigo(), "T");
    EXPECT_TRUE(m.doc.dat.HayMarcas());
    // In neither: a beep.
    m.Busca("NINGUNO", 3);
    // The text is in neither document: a beep, and the flag stays off.
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_FALSE(m.v.EncontradosEnAGRef);
}

// The centroid's point step: the contour of a calculated centroid adds
// what lies inside to the edition; a centroid without a calculation or with
// a broken contour is reported; no centroid there beeps.
TEST(EdicionZorviPoligono, CentroideTomaLoDeSuRecintoOAvisa) {
    Mesa m;
    // A closed square from 0 to 40, one symbol inside it, one outside and a short line far away.
    const auto recinto = m.Linea({{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}, {0, 0, 0}});
    const auto dentro = m.Simbolo(10, 10);
    const auto fuera = m.Simbolo(80, 45);
    const auto corta = m.Linea({{150, 0, 0}, {160, 0, 0}});
    auto centroide = [&](double x, double y, const std::string& rotulo) {
        cldGElto e;
        e.Codigo("C0");
        e.Tipo(303);
        e.Centroide(0);
        e.X0 = x, e.Y0 = y;
        e.Alto(24), e.Ancho(24);
        e.Rotulo(rotulo);
        return m.doc.dat.AñadeElto(e);
    };
    // Three centroids: P1 inside the square, P2 with no surface stored, and P3 at (150, 40).
    const auto calculado = centroide(20, 20, "P1");
    centroide(100, 10, "P2");
    const auto roto = centroide(150, 40, "P3");
    m.doc.dat.IniciaSuperficies();
    // P1 is stored with the square as its contour, and P3 with the short line.
    m.doc.dat.GuardaNivelSuperficies(2, 1, 1, 0, calculado, 0, 0, 1600, 1600, 160, 0, 0, 40, 40, {recinto}, {});
    m.doc.dat.GuardaNivelSuperficies(2, 1, 1, 0, roto, 0, 0, 1, 1, 20, 150, 0, 160, 0, {corta}, {});
    m.doc.dat.FechaSuperficies();
    m.Listo();

    struct Caso {
        double x, y;
        std::string aviso;  // "" none
        std::vector<std::int32_t> edicion;
        int pitidos;
    } casos[] = {
        {20, 21, "", {recinto, dentro, calculado}, 0},
        {100, 11, "P2  100.00  10.00\nNO TIENE CALCULADA LA SUPERFICIE.", {}, 0},
        {150, 41, "P3  150.00  40.00\nEL CONTORNO HA SIDO MODIFICADO.", {}, 0},
        {300, 300, "", {}, 1},
    };
    // Each click starts from an empty edition and a fresh operation 33.
    for (const auto& c : casos) {
        m.v.QuitarEdicion();
        m.Comando(CodigoComando::EdCentroide);
        ASSERT_EQ(m.v.Operacion, 33) << c.x;
        if (!c.aviso.empty()) m.guion->EsperaMensaje(c.aviso, vbOK);
        const int antes = m.Pitidos();
        // A click near P1 takes the square, the symbol inside it and P1. P2 and P3 give their
        // messages, and (300, 300) finds nothing and beeps.
        m.Clic(c.x, c.y);
        EXPECT_EQ(m.EnEdicion(), c.edicion) << c.x;
        EXPECT_EQ(m.Pitidos() - antes, c.pitidos) << c.x;
        if (!c.edicion.empty()) {
            // Whenever something is taken, P1 is the element shown.
            EXPECT_EQ(m.v.EltoEdicion.Id(), calculado);
        }
        // No marks are left after any case.
        EXPECT_FALSE(m.doc.dat.HayMarcas()) << c.x;
    }
    EXPECT_EQ(std::count(m.EnEdicion().begin(), m.EnEdicion().end(), fuera), 0);
}
