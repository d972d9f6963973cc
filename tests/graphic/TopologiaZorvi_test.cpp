// The line topology tools of the graphic window on a real document: the
// intersection, the union and the interpolation of curves, with the real
// engines and with scripted ones for the failure paths.
#include "graphic/TopologiaZorvi.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/Sistema.h"
#include "tests/graphic/zorvi_prueba.h"
#include "tests/support/AccesoDocumento.h"

namespace {

using zorvi_prueba::Ventana;

// Builds a code record with the given name and type, a fixed flag word and a description made of
// "Código " plus the name. Mesa adds three of these so that lines coded CN, L3 and T can be added
// to the test document.
RegCodigo Cod(const std::string& nombre, std::int16_t tipo) {
    RegCodigo r;
    r.Nombre = nombre;
    r.Tipo = tipo;
    r.Banderas = 0x1000;
    r.Descripcion = "Código " + nombre;
    return r;
}

// A new 2D line from (0, 0) to (x, 0), as an engine hands it out.
std::unique_ptr<cldGElto> Arco(const std::string& codigo, double x = 10) {
    // The listener takes the element by reference. Callers dereference the returned pointer inside
    // the call, so the line lives only until the end of that full expression.
    auto n = std::make_unique<cldGElto>();
    n->Codigo(codigo);
    n->Tipo(201);
    n->AñadePunto(0, 0, 0);
    n->AñadePunto(x, 0, 0);
    return n;
}

// Engines whose calculation the test writes.
struct TopologiaGuion : TopologiaZorvi {
    using TopologiaZorvi::TopologiaZorvi;
    // A line engine that reports to the TopologiaGuion that made it. AnadirElemento logs "Tp:" or
    // "Tu:" plus the element's type in añadidos and then runs the alAñadir hook. Calcular runs
    // calculaTp or calculaTu with the listener it was given, and succeeds when that function is
    // empty.
    struct Motor : MotorLineas {
        TopologiaGuion* t;
        OyenteCalculo* o;
        bool topologia;
        // Always returns true, so the engine accepts every line it is fed.
        bool AnadirElemento(cldGElto& e) override {
            t->añadidos.push_back((topologia ? "Tp:" : "Tu:") + std::to_string(e.Tipo()));
            // The hook lets a test change the document while lines are being fed.
            // LineaPerdidaAlAlimentar uses it to delete a line once.
            if (t->alAñadir) t->alAñadir();
            return true;
        }
        bool Calcular() override {
            // Takes a reference to the std::function, so a calculation set after the engine was
            // created is still the one that runs.
            auto& f = topologia ? t->calculaTp : t->calculaTu;
            return f ? f(*o) : true;
        }
    };
    // Logs its four parameters, the two doubles formatted with Ejecutores::N, so a test can
    // compare the whole call. For example, SinEnlacesTomaLasCurvasDeNivel expects "Tp:2:3:2:40".
    std::unique_ptr<MotorLineas> CreaTopologia(OyenteCalculo& o, double p, double v, std::int16_t d,
                                               std::int32_t n) override {
        creados.push_back("Tp:" + zorvi_prueba::Ejecutores::N(p) + ":" + zorvi_prueba::Ejecutores::N(v) + ":" +
                          std::to_string(d) + ":" + std::to_string(n));
        auto m = std::make_unique<Motor>();
        // The engine keeps raw pointers to this fixture and to the listener, so both must outlive
        // it.
        m->t = this, m->o = &o, m->topologia = true;
        return m;
    }
    // Logs "Tu:" followed by the two numbers and "1" or "0" for solo. PreguntaModosYCancelar
    // expects "Tu:2:40:1" after the answer No.
    std::unique_ptr<MotorLineas> CreaUnion(OyenteCalculo& o, std::int16_t d, std::int32_t n, bool solo) override {
        creados.push_back("Tu:" + std::to_string(d) + ":" + std::to_string(n) + ":" + (solo ? "1" : "0"));
        auto m = std::make_unique<Motor>();
        m->t = this, m->o = &o, m->topologia = false;
        return m;
    }
    // creados and añadidos collect the log strings in call order. The three std::functions are set
    // by each test, and an empty one means success or no action.
    std::vector<std::string> creados, añadidos;
    std::function<bool(OyenteCalculo&)> calculaTp, calculaTu;
    std::function<void()> alAñadir;
};

// T is the real TopologiaZorvi by default. TopologiaGuion swaps in scripted engines for the
// failure paths.
template <class T = TopologiaZorvi>
struct Mesa : Ventana {
    // v belongs to the Ventana base, so it is built before t, which is bound to it.
    T t{v};
    Mesa() {
        // After registering the tools, view mode is switched off, because the tools beep in view
        // mode (see SinLineasYGuardas).
        v.FijaEjecutores(&t);
        v.valModoVisualizar(false);
        for (const auto& r : {Cod("CN", 202), Cod("L3", 203), Cod("T", 301)}) doc.dat.AñadeCodigo(r);
        // Undo recording starts after the codes are added, so Deshacer in these tests reverts only
        // element changes.
        doc.dat.IniciaDeshacer();
    }
    // The element type follows the code: CN gives 202, L3 gives 203, and any other code gives 201.
    // Returns the Id the document assigns.
    std::int32_t Linea(const std::string& codigo, std::vector<PuntoXYZ> ps) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(codigo == "CN" ? 202 : codigo == "L3" ? 203 : 201);
        for (const auto& p : ps) e.AñadePunto(p.X, p.Y, p.Z);
        return doc.dat.AñadeElto(e);
    }
    // Ids the document cannot find are skipped without notice.
    void Selecciona(std::initializer_list<std::int32_t> ids) {
        for (auto id : ids)
            if (doc.dat.IrAElto(id)) doc.dat.SeleccionaElto();
    }
    struct Vivo {
        std::int32_t id;
        std::int16_t tipo;
        std::vector<PuntoXYZ> puntos;
    };
    // Snapshots every element in the document's walk order, each with its Id, its type and all its
    // points read through PrimerPunto and LeePunto. Tests compare these Ids in creation order.
    std::vector<Vivo> Vivos(clDat& d) {
        std::vector<Vivo> r;
        for (bool h = d.PrimerElto(); h; h = d.SiguienteElto()) {
            cldGElto& e = d.LeeElto();
            Vivo x{d.IdElto(), e.Tipo(), {}};
            double a, b, c;
            e.PrimerPunto();
            while (e.LeePunto(a, b, c)) x.puntos.push_back({a, b, c});
            r.push_back(x);
        }
        return r;
    }
    std::vector<Vivo> Vivos() { return Vivos(doc.dat); }
    // The x and y outputs of Deshacer are discarded. Only the document's answer is returned.
    bool Deshacer() {
        double x = 0, y = 0;
        return doc.dat.Deshacer(x, y);
    }
    // Keeps only the text-window additions. substr(12) skips "TextAñadir:", which is 11 characters
    // but 12 bytes when ñ takes two bytes in UTF-8.
    std::vector<std::string> Informe() const {
        std::vector<std::string> r;
        for (const auto& e : oyente.eventos)
            if (e.rfind("TextAñadir:", 0) == 0) r.push_back(e.substr(12));
        return r;
    }
    // Changes the current code the way a command would, with the code name as the command text.
    void Codigo(const std::string& c) {
        ComandoGraf k;
        k.Codigo = NumeroComando(CodigoComando::CambiarCodigo);
        k.Texto = c;
        v.EjecutaComando(k, false);
    }
    void Comando(CodigoComando codigo) {
        ComandoGraf k;
        k.Codigo = NumeroComando(codigo);
        v.EjecutaComando(k, false);
    }
    // Saves the document and reads the file again.
    std::vector<Vivo> Reabre() {
        // Saves only if the document was modified, then unlocks the file so that a second clDat
        // can open prueba.slv from the same folder under the same title.
        doc.dat.GuardaSiModificado(false, false);
        doc.dat.DesbloqueaArchivo();
        clDat otro;
        DatINI d;
        d.ArchivoGrafico = doc.carpeta / "prueba.slv";
        d.Firma = doc.dat.TextoTitulo();
        d.SoloConsulta = -1;
        otro.Inicio(d, &doc.gm, "");
        return Vivos(otro);
    }
};

// An end of a segment, rounded, for comparing sets of arcs.
std::pair<std::pair<long, long>, std::pair<long, long>> Extremos(const std::vector<PuntoXYZ>& p) {
    // Rounds to hundredths as a long, so 10.004 becomes 1000. This makes nearly equal floating
    // ends compare equal.
    auto r = [](double v) { return std::lround(v * 100); };
    std::pair<long, long> a{r(p.front().X), r(p.front().Y)}, b{r(p.back().X), r(p.back().Y)};
    // Orders the two ends, so a segment drawn (10, 25)-(0, 25) matches one drawn (0, 25)-(10, 25).
    // Inner points and Z are ignored.
    if (b < a) std::swap(a, b);
    return {a, b};
}

}  // namespace

// Two crossing lines and a contour line through the crossing, with the real
// engines: the arcs replace the lines, the report is in order, one undo
// brings the lines back, and the arcs survive a save.
TEST(TopologiaZorviIntersectar, LineasCruzadasConLosMotores) {
    Mesa<> m;
    auto e = m.v.valEstado();
    e.DistanciaInterseccion = 0.5;
    e.DecimalesInterseccion = 5;  // used as 2
    m.v.valEstado(e);
    const auto a = m.Linea("LIN", {{0, 25, 0}, {100, 25, 0}});
    const auto b = m.Linea("L3", {{50, 0, 0}, {50, 50, 0}});
    const auto c = m.Linea("CN", {{10, 0, 7}, {10, 50, 7}});
    const auto s = m.Linea("LIN", {{0, 0, 0}, {5, 0, 0}});  // not selected: untouched
    m.Selecciona({a, b, c});
    m.Comando(CodigoComando::ModificarIntersectar);

    // Every survivor apart from s must be a new arc, because the three selected lines are deleted.
    const auto vivos = m.Vivos();
    std::vector<decltype(Extremos({}))> arcos;
    for (const auto& x : vivos) {
        EXPECT_NE(x.id, a);
        EXPECT_NE(x.id, b);
        EXPECT_NE(x.id, c);
        if (x.id != s) arcos.push_back(Extremos(x.puntos));
    }
    // Sorting makes the comparison independent of the order in which the engine hands out arcs.
    std::sort(arcos.begin(), arcos.end());
    // The noding of the three lines: cut at (10, 25) and (50, 25).
    const std::vector<decltype(Extremos({}))> esperados = [] {
        std::vector<decltype(Extremos({}))> r = {
            Extremos({{0, 25, 0}, {10, 25, 0}}),  Extremos({{10, 25, 0}, {50, 25, 0}}),
            Extremos({{50, 25, 0}, {100, 25, 0}}), Extremos({{50, 0, 0}, {50, 25, 0}}),
            Extremos({{50, 25, 0}, {50, 50, 0}}),  Extremos({{10, 0, 0}, {10, 25, 0}}),
            Extremos({{10, 25, 0}, {10, 50, 0}})};
        std::sort(r.begin(), r.end());
        return r;
    }();
    EXPECT_EQ(arcos, esperados);
    // A successful run leaves nothing in edition.
    EXPECT_FALSE(m.doc.dat.HaySeleccion());

    const auto inf = m.Informe();
    // Gives the index of an exact report line, or inf.size() when it is absent. The ASSERT_LT
    // checks below therefore prove the line is there.
    const auto pos = [&](const std::string& t) {
        return std::find(inf.begin(), inf.end(), t) - inf.begin();
    };
    // The numbers use the system's regional format with one decimal, so the header matches under
    // any locale.
    const std::string cab = "INTERSECTAR LINEAS\n\nProximidad:   " + sistema().NumeroRegional(0.5, 1) +
                            " cms.\nVector mínimo: " + sistema().NumeroRegional(1.5, 1) + " cms.\nDecimales:   2\n";
    ASSERT_LT(pos(cab), static_cast<long>(inf.size()));
    EXPECT_GT(pos(cab), 0);  // the engines' own headers come first
    EXPECT_EQ(pos("ENLACES PREVIOS"), pos(cab) + 1);
    ASSERT_LT(pos("CALCULOS"), static_cast<long>(inf.size()));
    // An empty report line comes just before CALCULOS.
    EXPECT_EQ(inf[static_cast<std::size_t>(pos("CALCULOS") - 1)], "");
    EXPECT_GT(pos("CALCULOS"), pos("ENLACES PREVIOS"));

    const auto guardados = m.Reabre();
    // One more than the arcs, because the unselected line s is saved too.
    EXPECT_EQ(guardados.size(), esperados.size() + 1);

    // A single undo reverts the whole run: the arcs go and a, b, c come back alongside s.
    EXPECT_TRUE(m.Deshacer());
    std::vector<std::int32_t> ids;
    for (const auto& x : m.Vivos()) ids.push_back(x.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{a, b, c, s}));
}

TEST(TopologiaZorviIntersectar, SinLineasYGuardas) {
    Mesa<> m;
    // Only a symbol is in edition, so the tool finds no lines.
    m.doc.Simbolo(10, 10);
    m.doc.dat.IrAElto(0);
    m.doc.dat.SeleccionaElto();
    m.guion->EsperaMensaje("No se encontraron líneas para intersectar.");
    m.t.EXEdIntersectar();
    // The guion records each box it shows as "title|text".
    EXPECT_EQ(m.guion->mostrados.back(), "Intersectar líneas|No se encontraron líneas para intersectar.");
    EXPECT_TRUE(m.doc.dat.HaySeleccion());  // the selection stays
    // Nothing in edition, or visualisation mode: a beep.
    m.doc.dat.QuitaSeleccion();
    // With nothing in edition the tool only beeps.
    m.t.EXEdIntersectar();
    EXPECT_EQ(m.Pitidos(), 1);
    const auto l = m.Linea("LIN", {{0, 0, 0}, {10, 0, 0}});
    m.Selecciona({l});
    m.v.valModoVisualizar(true);
    m.t.EXEdUnificar(true);
    EXPECT_EQ(m.Pitidos(), 2);
    // Neither the symbol nor the line was touched.
    EXPECT_EQ(m.Vivos().size(), 2u);
}

// The unify takes 2D and 3D lines; contour lines alone give its message.
TEST(TopologiaZorviUnificar, PreguntaModosYCancelar) {
    struct Caso {
        const char* nombre;
        int respuesta;  // 0: Directo
        const char* motor;
        const char* titulo;
    };
    const Caso casos[] = {
        {"Si", vbYes, "Tu:2:40:0", "UNIFICAR\\ENLAZAR LINEAS COINCIDENTES"},
        {"No", vbNo, "Tu:2:40:1", "ENLAZAR LINEAS"},
        {"Directo", 0, "Tu:2:40:0", "UNIFICAR\\ENLAZAR LINEAS COINCIDENTES"},
        {"Cancelar", vbCancel, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Mesa<TopologiaGuion> m;
        auto e = m.v.valEstado();
        e.DecimalesInterseccion = 3;  // the unify always uses 2
        m.v.valEstado(e);
        const auto a = m.Linea("LIN", {{0, 0, 0}, {10, 0, 0}});
        const auto b = m.Linea("L3", {{0, 0, 0}, {10, 0, 0}});
        const auto cn = m.Linea("CN", {{0, 5, 1}, {10, 5, 1}});
        m.Selecciona({a, b, cn});
        // The scripted union writes one report line and hands out a single new LIN line.
        m.t.calculaTu = [&](OyenteCalculo& o) {
            o.Mensaje("unidas");
            o.NuevoElemento(*Arco("LIN"));
            return true;
        };
        // Answer 0 stands for the direct call: no question is expected, and EXEdUnificar(true)
        // skips asking.
        if (c.respuesta) m.guion->EsperaMensaje("¿ Desea unificar líneas coincidentes ?", c.respuesta);
        m.t.EXEdUnificar(c.respuesta == 0);
        // Cancel creates no engine, does not clear the text window and leaves the document and its
        // selection as they were.
        if (c.respuesta == vbCancel) {
            EXPECT_TRUE(m.t.creados.empty());
            EXPECT_FALSE(m.oyente.Tiene("TextLimpiar"));
            EXPECT_EQ(m.Vivos().size(), 3u);
            EXPECT_TRUE(m.doc.dat.HaySeleccion());
            continue;
        }
        if (c.respuesta) {
            EXPECT_EQ(m.guion->mostrados.back().rfind("Unificar\\Enlazar líneas coincidentes|", 0), 0u);
        }
        EXPECT_EQ(m.t.creados, (std::vector<std::string>{c.motor}));
        // Only the 2D (201) and 3D (203) lines are fed. The contour line stays out of the union.
        EXPECT_EQ(m.t.añadidos, (std::vector<std::string>{"Tu:201", "Tu:203"}));
        // The title follows the answer: No gives the linking title and solo set to "1". The
        // engine's message follows the header.
        EXPECT_EQ(m.Informe(), (std::vector<std::string>{std::string(c.titulo) + "\n\nDecimales:   2\n", "unidas"}));
        const auto vivos = m.Vivos();
        ASSERT_EQ(vivos.size(), 2u);  // the contour line and the new line
        // The union's result goes into the document.
        EXPECT_TRUE(m.v.UnionADocumento);
        EXPECT_TRUE(m.Deshacer());
        EXPECT_EQ(m.Vivos().size(), 3u);
    }
    Mesa<TopologiaGuion> m;
    // A contour line alone gives the union nothing to take.
    m.Selecciona({m.Linea("CN", {{0, 5, 1}, {10, 5, 1}})});
    m.guion->EsperaMensaje("No se encontraron líneas para unificar.");
    m.t.EXEdUnificar(false);
    EXPECT_EQ(m.guion->mostrados.back(), "Unificar líneas|No se encontraron líneas para unificar.");
}

TEST(TopologiaZorviIntersectar, SinEnlacesTomaLasCurvasDeNivel) {
    Mesa<TopologiaGuion> m;
    auto e = m.v.valEstado();
    e.DistanciaInterseccion = 2;
    // Decimals 0 still reach the engine as 2, just as the 5 did in the first test.
    e.DecimalesInterseccion = 0;
    m.v.valEstado(e);
    m.Selecciona({m.Linea("CN", {{0, 5, 1}, {10, 5, 1}}), m.Linea("LIN", {{0, 0, 0}, {10, 0, 0}})});
    m.t.EXEdIntersecSinEnlaces();
    EXPECT_EQ(m.t.creados, (std::vector<std::string>{"Tp:2:3:2:40"}));
    // Both lines are fed in selection order, the contour line included.
    EXPECT_EQ(m.t.añadidos, (std::vector<std::string>{"Tp:202", "Tp:201"}));
    const auto inf = m.Informe();
    // The header and CALCULOS only, with no ENLACES PREVIOS section for this tool.
    ASSERT_EQ(inf.size(), 2u);
    EXPECT_EQ(inf[1], "CALCULOS");
    EXPECT_TRUE(m.Vivos().empty());  // no arcs from this engine; the lines are gone
}

// Every failure after the undo point brings the document back and the lines
// back in edition; the refusals of the document are no success.
TEST(TopologiaZorviIntersectar, CaminosDeFallo) {
    struct Caso {
        const char* nombre;
        std::function<void(Mesa<TopologiaGuion>&, std::int32_t)> prepara;
        const char* mensaje;  // the box shown, or ""
        const char* lineaInforme;  // a report line expected, or ""
    };
    // The three cases are a calculation that answers false, a second arc with a code the document
    // lacks, and a calculation that deletes line b before the tool deletes it.
    const Caso casos[] = {
        {"Calcular falso", [](auto& m, std::int32_t) { m.t.calculaTp = [](OyenteCalculo&) { return false; }; }, "",
         ""},
        {"arco rechazado",
         [](auto& m, std::int32_t) {
             m.t.calculaTp = [](OyenteCalculo& o) {
                 o.NuevoElemento(*Arco("LIN", 1));
                 o.NuevoElemento(*Arco("NOEXISTE", 1));
                 return true;
             };
         },
         "", "ERR: El código NOEXISTE no existe (clDat)"},
        {"línea perdida al borrar",
         [](auto& m, std::int32_t b) {
             m.t.calculaTp = [&m, b](OyenteCalculo&) {
                 m.doc.dat.IrAElto(b);
                 m.doc.dat.BorraElto();
                 return true;
             };
         },
         "ERR: No se pudo situar el elemento ", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Mesa<TopologiaGuion> m;
        const auto a = m.Linea("LIN", {{0, 0, 0}, {10, 0, 0}});
        const auto b = m.Linea("CN", {{0, 5, 1}, {10, 5, 1}});
        m.Selecciona({a, b});
        c.prepara(m, b);
        // The expected box text ends with the Id of the lost line.
        if (*c.mensaje) m.guion->EsperaMensaje(std::string(c.mensaje) + std::to_string(b));
        m.t.EXEdIntersectar();
        if (*c.lineaInforme) {
            const auto inf = m.Informe();
            EXPECT_NE(std::find(inf.begin(), inf.end(), c.lineaInforme), inf.end());
        }
        std::vector<std::int32_t> ids;
        for (const auto& x : m.Vivos()) ids.push_back(x.id);
        // After any failure the same two Ids survive, which means the original lines came back and
        // not copies of them.
        EXPECT_EQ(ids, (std::vector<std::int32_t>{a, b}));
        EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 2);
        EXPECT_EQ(m.v.EltoEdicion.Id(), b);  // the element last put in edition is shown
        // Two lines are back in edition, so the last edition index is 1.
        EXPECT_EQ(m.v.UltimoEdicion, 1);
    }
}

// A failed run is taken back whole: a redo afterwards must not bring back
// the half-made run (its arcs, its deletions), for each of the three tools
// and each way the run can fail after it changed the document.
TEST(TopologiaZorviIntersectar, FalloNoQuedaParaRehacer) {
    enum class Herramienta { Intersectar, Unificar, SinEnlaces };
    struct Caso {
        const char* nombre;
        Herramienta herramienta;
        // The engine's calculation: it may hand out arcs, touch the
        // document, and answer.
        std::function<bool(Mesa<TopologiaGuion>&, OyenteCalculo&, std::int32_t)> calcula;
        const char* mensaje;  // the box expected, followed by the line's Id, or ""
    };
    const auto arcoYFalso = [](auto&, OyenteCalculo& o, std::int32_t) {
        o.NuevoElemento(*Arco("LIN", 3));
        return false;
    };
    // The document gives out its last Id to the first arc and refuses the
    // second.
    const auto idsAgotados = [](Mesa<TopologiaGuion>& m, OyenteCalculo& o, std::int32_t) {
        // Moves the Id counter close to the top of the int32 range. The first arc gets the last
        // Id, and the document refuses the second.
        AccesoDocumento::FijaContadorId(m.doc.dat, std::numeric_limits<std::int32_t>::max() - 1);
        o.NuevoElemento(*Arco("LIN", 3));
        o.NuevoElemento(*Arco("LIN", 4));
        return true;
    };
    // One arc added, then a listed line vanishes before the deletions.
    const auto lineaPerdida = [](Mesa<TopologiaGuion>& m, OyenteCalculo& o, std::int32_t b) {
        o.NuevoElemento(*Arco("LIN", 3));
        m.doc.dat.IrAElto(b);
        m.doc.dat.BorraElto();
        return true;
    };
    const Caso casos[] = {
        {"intersectar, Calcular falso", Herramienta::Intersectar, arcoYFalso, ""},
        {"intersectar, Ids agotados", Herramienta::Intersectar, idsAgotados, ""},
        {"intersectar, línea perdida", Herramienta::Intersectar, lineaPerdida, "ERR: No se pudo situar el elemento "},
        {"unificar, Calcular falso", Herramienta::Unificar, arcoYFalso, ""},
        {"unificar, Ids agotados", Herramienta::Unificar, idsAgotados, ""},
        {"sin enlaces, Calcular falso", Herramienta::SinEnlaces, arcoYFalso, ""},
        {"sin enlaces, línea perdida", Herramienta::SinEnlaces, lineaPerdida, "ERR: No se pudo situar el elemento "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Mesa<TopologiaGuion> m;
        const auto a = m.Linea("LIN", {{0, 0, 0}, {10, 0, 0}});
        const auto b = m.Linea("L3", {{0, 5, 1}, {10, 5, 1}});
        m.Selecciona({a, b});
        // The union runs on calculaTu, while intersection and the intersection without links both
        // run on calculaTp.
        auto& calcula = c.herramienta == Herramienta::Unificar ? m.t.calculaTu : m.t.calculaTp;
        // c is captured by reference, which is safe here because each case outlives its own
        // iteration.
        calcula = [&m, &c, b](OyenteCalculo& o) { return c.calcula(m, o, b); };
        if (*c.mensaje) m.guion->EsperaMensaje(std::string(c.mensaje) + std::to_string(b));
        switch (c.herramienta) {
            case Herramienta::Intersectar: m.Comando(CodigoComando::ModificarIntersectar); break;
            case Herramienta::Unificar: m.t.EXEdUnificar(true); break;
            case Herramienta::SinEnlaces: m.t.EXEdIntersecSinEnlaces(); break;
        }
        const auto ids = [&] {
            std::vector<std::int32_t> r;
            for (const auto& x : m.Vivos()) r.push_back(x.id);
            return r;
        };
        // The failed run must already be reverted before the redo is tried.
        ASSERT_EQ(ids(), (std::vector<std::int32_t>{a, b}));
        const int pitidos = m.Pitidos();
        m.Comando(CodigoComando::ReHacer);  // redo: nothing of the failed run to bring back
        EXPECT_EQ(ids(), (std::vector<std::int32_t>{a, b}));
        // Redo has nothing to restore, so it only beeps.
        EXPECT_EQ(m.Pitidos(), pitidos + 1);
    }
}

// A line that vanishes while the engines are fed: a message and no change.
TEST(TopologiaZorviIntersectar, LineaPerdidaAlAlimentar) {
    Mesa<TopologiaGuion> m;
    const auto a = m.Linea("LIN", {{0, 0, 0}, {10, 0, 0}});
    const auto b = m.Linea("LIN", {{0, 5, 0}, {10, 5, 0}});
    m.Selecciona({a, b});
    // Runs once, on the first line fed: it deletes b and then clears itself.
    m.t.alAñadir = [&] {
        if (m.doc.dat.IrAElto(b)) m.doc.dat.BorraElto();
        m.t.alAñadir = nullptr;
    };
    m.guion->EsperaMensaje("ERR: No se pudo situar el elemento " + std::to_string(b));
    m.t.EXEdIntersectar();
    // Feeding stopped before the report's link section started.
    EXPECT_FALSE(m.oyente.Tiene("TextAñadir:ENLACES PREVIOS"));
    // Only a remains. The test's own deletion of b is not undone, and the tool changed nothing.
    EXPECT_EQ(m.Vivos().size(), 1u);
}

// A deletion the document refuses (a blocked code) is shown as its error;
// the arcs and deletions made before it stay and one undo reverts them.
TEST(TopologiaZorviIntersectar, BorradoRechazado) {
    Mesa<TopologiaGuion> m;
    m.doc.dat.AñadeCodigo(Cod("BLOQ", 201));
    const auto a = m.Linea("LIN", {{0, 0, 0}, {10, 0, 0}});
    const auto b = m.Linea("BLOQ", {{0, 5, 0}, {10, 5, 0}});
    m.Selecciona({a, b});
    m.t.calculaTp = [&](OyenteCalculo& o) {
        o.NuevoElemento(*Arco("LIN"));
        // The code gets blocked while the calculation runs.
        for (auto& c : AccesoDocumento::Codigos(m.doc.dat).Datos)
            if (c.Nombre.rfind("BLOQ", 0) == 0) c.Banderas |= 0x4000;
        return true;
    };
    m.guion->EsperaMensaje("código bloqueado");
    m.t.EXEdIntersectar();
    ASSERT_FALSE(m.guion->mostrados.empty());
    // The error box uses the window caption as its title, and its text starts with "Error GRAF-".
    EXPECT_EQ(m.guion->mostrados.back().rfind(m.v.Caption() + "|Error GRAF-", 0), 0u);
    auto vivos = m.Vivos();
    ASSERT_EQ(vivos.size(), 2u);  // the blocked line and the arc
    // Line a was deleted before the refusal and the arc added after it, so the walk finds b first.
    EXPECT_EQ(vivos[0].id, b);
    // Drawing is switched back on after the error.
    EXPECT_FALSE(m.v.NoDibujar);
    EXPECT_TRUE(m.Deshacer());
    vivos = m.Vivos();
    ASSERT_EQ(vivos.size(), 2u);
    // One undo removes the arc and restores a in front of b.
    EXPECT_EQ(vivos[0].id, a);
    EXPECT_EQ(vivos[1].id, b);
}

// ---- Interpolation of curves ----

TEST(TopologiaZorviCurvas, NumeroDeCurvas) {
    struct Caso {
        std::vector<std::string> respuestas;  // the last one is accepted or ends
        int pitidos;
        std::int32_t numero;  // 0: no operation starts
    };
    // Out-of-range or unreadable answers beep and ask again: "0", "51" and "abc" give three beeps
    // before "2,6" is taken as 3. "2.5" gives 2. A blank or empty answer starts no operation.
    const Caso casos[] = {
        {{"0", "51", "abc", "2,6"}, 3, 3},
        {{"2.5"}, 0, 2},
        {{"50"}, 0, 50},
        {{"  "}, 0, 0},
        {{""}, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuestas.back());
        Mesa<> m;
        m.Codigo("CN");
        // Each answer is queued for the same prompt and consumed in order.
        for (const auto& r : c.respuestas) m.guion->EsperaEntrada("¿ Número de curvas a interpolar (1-50) ?", r);
        m.Comando(CodigoComando::InterpolCurvas);
        EXPECT_EQ(m.Pitidos(), c.pitidos);
        if (c.numero) {
            EXPECT_EQ(m.t.NumCurvasInterpol, c.numero);
            EXPECT_EQ(m.v.Operacion, 28);
            EXPECT_EQ(m.oyente.ultimoMensaje, "Interpolación de curvas: Seleccione la primera curva.");
        } else {
            EXPECT_NE(m.v.Operacion, 28);
        }
    }
    // Cancel, and a current code that is no line.
    Mesa<> m;
    m.Codigo("CN");
    m.guion->EsperaEntrada("¿ Número", "7", false);
    m.Comando(CodigoComando::InterpolCurvas);
    EXPECT_NE(m.v.Operacion, 28);
    // T is a text code of type 301, not a line, so the tool refuses it.
    m.Codigo("T");
    m.guion->EsperaMensaje("El código actual T no es válido para la interpolación de curvas.");
    m.Comando(CodigoComando::InterpolCurvas);
    EXPECT_EQ(m.guion->mostrados.back().rfind("Interpolación de curvas|", 0), 0u);
}

// Contour lines at 100 and 110, four curves: 102 to 108, one undo removes
// them all, and they survive a save.
TEST(TopologiaZorviCurvas, CurvasDeNivelInterpoladas) {
    struct Caso {
        const char* codigo;
        bool segundaCurva;  // the second picked line is a contour line
        std::vector<double> cotas;
    };
    // Only two contour lines give stepped heights (100 to 110 in 5 parts). A contour line paired
    // with a plain line gives 0, L3 takes the state's Cota 33, and LIN gives 0.
    const Caso casos[] = {
        {"CN", true, {102, 104, 106, 108}},
        {"CN", false, {0, 0, 0, 0}},
        {"L3", true, {33, 33, 33, 33}},
        {"LIN", true, {0, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.segundaCurva ? " curva" : " línea"));
        Mesa<> m;
        auto e = m.v.valEstado();
        e.Cota = 33;
        m.v.valEstado(e);
        m.Linea("CN", {{0, 0, 100}, {50, 0, 100}, {100, 0, 100}});
        m.Linea(c.segundaCurva ? "CN" : "LIN", {{0, 40, 110}, {100, 40, 110}});
        m.Codigo(c.codigo);
        m.guion->EsperaEntrada("¿ Número", "4");
        m.Comando(CodigoComando::InterpolCurvas);
        // The first pick lies on the line at Y 0 and the second on the line at Y 40.
        m.v.TomarPuntoOperacion(30, 0, 0);
        EXPECT_EQ(m.oyente.ultimoMensaje, "Interpolación de curvas: Seleccione la segunda curva.");
        m.v.TomarPuntoOperacion(30, 40, 0);
        auto vivos = m.Vivos();
        // The two picked lines plus the four new curves.
        ASSERT_EQ(vivos.size(), 6u);
        std::vector<double> cotas, ys;
        // Skips the two picked lines and keeps the new curves in creation order.
        for (std::size_t i = 2; i < vivos.size(); ++i) {
            cotas.push_back(vivos[i].puntos[0].Z);
            ys.push_back(vivos[i].puntos[0].Y);
        }
        std::sort(cotas.begin(), cotas.end());
        EXPECT_EQ(cotas, c.cotas);
        // 40 split into 5 parts puts the curves at Y 8, 16, 24 and 32.
        for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], 8.0 * (i + 1), 1e-6);
        // Four curves report progress with a bar from 0 to 4.
        EXPECT_TRUE(m.oyente.Tiene("PBarInicio:Calculando interpolación de curvas:0:4"));
        EXPECT_TRUE(m.oyente.Tiene("PBarFinal"));
        if (std::string(c.codigo) == "CN" && c.segundaCurva) {
            const auto guardados = m.Reabre();
            ASSERT_EQ(guardados.size(), 6u);
            // The second new curve keeps its height of 104 through the save.
            EXPECT_NEAR(guardados[3].puntos[0].Z, 104, 1e-3);
        } else {
            // In the other cases one undo removes all four curves together.
            EXPECT_TRUE(m.Deshacer());
            EXPECT_EQ(m.Vivos().size(), 2u);
        }
    }
}

TEST(TopologiaZorviCurvas, EleccionesRechazadas) {
    struct Caso {
        const char* nombre;
        PuntoXY primero, segundo;
        int pitidos;
    };
    // The cases are a first pick far from any line, two picks on the same curve, and a second pick
    // on the text at (70, 20).
    const Caso casos[] = {
        {"primera lejos", {300, 300}, {0, 0}, 1},  // the second point finds no operation
        {"la misma dos veces", {30, 0}, {60, 0}, 1},
        {"un texto", {30, 0}, {70, 20}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Mesa<> m;
        m.Linea("CN", {{0, 0, 100}, {100, 0, 100}});
        cldGElto t;
        t.Codigo("T");
        t.Tipo(301);
        t.X0 = 70, t.Y0 = 20;
        t.Rotulo("X");
        m.doc.dat.AñadeElto(t);
        m.Codigo("CN");
        m.guion->EsperaEntrada("¿ Número", "1");
        m.Comando(CodigoComando::InterpolCurvas);
        m.v.TomarPuntoOperacion(c.primero.X, c.primero.Y, 0);
        // After a refused first pick the operation has already ended, so no second pick is taken.
        if (m.v.Operacion == 28) m.v.TomarPuntoOperacion(c.segundo.X, c.segundo.Y, 0);
        EXPECT_EQ(m.Pitidos(), c.pitidos);
        // The curve and the text are all that remain: nothing was interpolated.
        EXPECT_EQ(m.Vivos().size(), 2u);
        EXPECT_NE(m.v.Operacion, 28);
    }
}

// One curve: no progress events, half-way between the lines.
TEST(TopologiaZorviCurvas, UnaCurvaSinProgreso) {
    Mesa<> m;
    m.Linea("LIN", {{0, 0, 0}, {100, 0, 0}});
    // This line runs in the opposite direction to the first, yet every point of the result still
    // lies at Y 15, half of 30.
    m.Linea("LIN", {{100, 30, 0}, {0, 30, 0}});
    m.Codigo("LIN");
    m.guion->EsperaEntrada("¿ Número", "1");
    m.Comando(CodigoComando::InterpolCurvas);
    m.v.TomarPuntoOperacion(50, 0, 0);
    m.v.TomarPuntoOperacion(50, 30, 0);
    const auto vivos = m.Vivos();
    ASSERT_EQ(vivos.size(), 3u);
    for (const auto& p : vivos[2].puntos) EXPECT_NEAR(p.Y, 15, 1e-9);
    // A single curve shows no progress bar.
    EXPECT_FALSE(m.oyente.Tiene("PBarFinal"));
}

// Lines of identical points alone: nothing to intersect, so the run fails
// and leaves the document and the edition as they were.
TEST(TopologiaZorviIntersectar, LineasDePuntosIguales) {
    Mesa<> m;
    const auto a = m.Linea("LIN", {{3, 3, 0}, {3, 3, 0}});
    // Both lines have zero length, so the engines get nothing they can cut.
    const auto b = m.Linea("CN", {{7, 7, 1}, {7, 7, 1}, {7, 7, 1}});
    m.Selecciona({a, b});
    m.t.EXEdIntersectar();
    std::vector<std::int32_t> ids;
    for (const auto& x : m.Vivos()) ids.push_back(x.id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{a, b}));
    EXPECT_EQ(m.doc.dat.NumeroSeleccionados(), 2);
    // The failed run leaves drawing switched on.
    EXPECT_FALSE(m.v.NoDibujar);
}
