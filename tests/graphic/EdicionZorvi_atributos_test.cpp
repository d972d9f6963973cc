// Attribute and code changes of the graphic window run through its
// dispatcher and point handler: the dialog on the defaults and on the
// edition, the inheritance of attributes and elevation, the code change of
// one element and of a selection, and the replacement that refuses a changed
// copy before it deletes anything. The main window's dialogs answer through
// a recording listener; changes are saved and read again.
#include "graphic/EdicionZorvi.h"

#include <algorithm>
#include <functional>

#include "core/vocabulario/defDat.h"
#include "tests/graphic/zorvi_prueba.h"

namespace {

// Bits of RegCodigo::Banderas: Cod gives Visible to every code unless told otherwise, and BLQ also
// carries Bloqueado, the flag that later tests show makes the document refuse to delete that
// code's elements.
constexpr std::int16_t Visible = 0x1000, Bloqueado = 0x4000;

// Builds a code record of the given type and centroid style; the table in Mesa and some tests add
// these to a document before making elements of them.
RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t estilo = 0, std::int16_t banderas = Visible) {
    RegCodigo r;
    r.Nombre = nombre;
    r.Tipo = tipo;
    r.Estilo = estilo;
    r.Valor = 24;
    // Only type 311, the type of AC2, the dimension code the inheritance test uses, gets Modo 2;
    // every other type gets 0.
    r.Modo = tipo == 311 ? 2 : 0;
    r.Banderas = banderas;
    r.Descripcion = "  Código " + nombre + "  ";
    return r;
}

// The main window as the graphic window sees it: the attribute dialogs and
// the code chooser answer through these hooks and are recorded.
struct OyenteDialogos : zorvi_prueba::Oyente {
    // Set by Mesa so that Anota can record the status label shown while a dialog is open; when
    // null, no label is recorded.
    zorvi_prueba::Controles* controles = nullptr;
    std::function<void(cldGElto&, bool&)> dialogo;  // edits the element, may cancel
    std::string elegido;                             // the chooser's answer ("" keeps the code)
    std::vector<std::string> dialogos;               // "Atributos:<Nuevo><Edicion><Forzar>:<código>"
    std::vector<std::string> etiquetas;              // the status label while a dialog is open
    // Set by Mesa so that Anota can record valNoDibujar while a dialog is open; when null, nothing
    // is recorded in sinDibujo.
    MotorZorvi* motor = nullptr;
    std::vector<bool> sinDibujo;                     // valNoDibujar while a dialog is open

    // Records the call first, then runs the test's hook; with no hook the element and the cancel
    // flag stay as the window passed them.
    void Atributos(cldGElto& e, bool nuevo, bool edicion, bool& cancelar, bool forzar) override {
        Anota("Atributos", e, nuevo, edicion, forzar);
        if (dialogo) dialogo(e, cancelar);
    }
    // Only records the call; the cancel flag is left alone, so this listener cannot cancel an
    // inheritance.
    void AtributosHerencia(cldGElto& e, bool nuevo, bool edicion, bool&, bool forzar) override {
        Anota("AtributosHerencia", e, nuevo, edicion, forzar);
    }
    // Records the code offered. An empty answer leaves c unchanged, and the code-change tests
    // treat that as the chooser being cancelled.
    void CambiarEdCodigo(std::string& c) override {
        dialogos.push_back("CambiarEdCodigo:" + c);
        if (!elegido.empty()) c = elegido;
    }
    // Goes into the base listener's event list, which the tests query with Tiene.
    void SituarCodigo(const std::string& c) override { eventos.push_back("SituarCodigo:" + c); }
    void PonerModoProximo(bool c) override { eventos.push_back(std::string("PonerModoProximo:") + (c ? "1" : "0")); }

    // Encodes the call as one string. With nuevo false, edicion true and forzar false on LIN it
    // gives "Atributos:010:LIN". It also takes the window's label and redraw state at that moment,
    // so tests can check what the window looked like while the dialog was open.
    void Anota(const std::string& que, cldGElto& e, bool n, bool ed, bool f) {
        dialogos.push_back(que + ":" + (n ? "1" : "0") + (ed ? "1" : "0") + (f ? "1" : "0") + ":" + e.Codigo());
        if (controles) etiquetas.push_back(controles->etiqueta);
        if (motor) sinDibujo.push_back(motor->valNoDibujar());
    }
};

// A test window with its editor, the recording listener and extra codes. Every test builds a fresh
// one, so no state carries over between tests or between loop cases.
struct Mesa : zorvi_prueba::Ventana {
    // Built on v, the engine of the base window, which is constructed before this member.
    EdicionZorvi ed{v};
    OyenteDialogos dlg;
    Mesa() {
        dlg.controles = &controles;
        dlg.motor = &v;
        // Dialogs go to dlg and command execution to ed; without these, commands would reach
        // neither.
        v.FijaOyente(&dlg);
        v.FijaEjecutores(&ed);
        // Visualisation mode off, because the first test shows that CambiarAtributos does nothing
        // while it is on.
        v.valModoVisualizar(false);
        // Codes the tests use beyond the document's own. Their types decide which code changes are
        // allowed: LIN2 and L3 share the line family, while C1 and C2 share type 303 but differ in
        // centroid style.
        for (const auto& r : {Cod("LIN2", 201), Cod("L3", 203), Cod("CN", 202), Cod("T", 301), Cod("PA", 302),
                              Cod("C1", 303, 1130), Cod("C2", 303, 1140), Cod("SB", 102, 1130), Cod("SIM2", 101), Cod("AC2", 311),
                              Cod("BLQ", 201, 0, Visible | Bloqueado)})
            doc.dat.AñadeCodigo(r);
    }
    // Sends the command through the window's dispatcher, the same way a menu or key would, with
    // false as the second argument.
    void Comando(CodigoComando codigo) {
        ComandoGraf k;
        k.Codigo = NumeroComando(codigo);
        v.EjecutaComando(k, false);
    }
    // Feeds one point to the window's point handler, standing in for a click at document
    // coordinates.
    void Clic(double x, double y) { v.TomarPuntoOperacion(x, y, 0); }
    // An element of that code (its type and centroid kind from the code).
    std::int32_t Elto(const std::string& codigo, const std::function<void(cldGElto&)>& prepara = {}) {
        // EXPECT rather than ASSERT, so a missing code is reported and the element is still added;
        // DatosCodigo then returns the record of the code just found.
        EXPECT_TRUE(doc.dat.BuscaCodigo(codigo));
        const RegCodigo r = doc.dat.DatosCodigo();
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(r.Tipo);
        // A centroid kind is set only for types 303 and 102 (C1, C2, SB), and it is taken from the
        // code's Estilo.
        if (r.Tipo == 303 || r.Tipo == 102) e.Centroide(r.Estilo);
        // The hook runs after code and type are set, so it can override them or add geometry.
        if (prepara) prepara(e);
        // Returns the id the document assigned, which the tests compare after replacements.
        return doc.dat.AñadeElto(e);
    }
    // The vertices are added in the order given, so Puntos later reads them back in that order.
    std::int32_t Linea(const std::string& codigo, std::vector<PuntoXYZ> puntos) {
        return Elto(codigo, [&](cldGElto& e) {
            for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, p.Z);
        });
    }
    // Every point gets Z0 7.5, which the inheritance test expects as the inherited elevation, and
    // equal height and width.
    std::int32_t Punto(const std::string& codigo, double x, double y, std::int16_t alto = 24) {
        return Elto(codigo, [&](cldGElto& e) {
            e.X0 = x, e.Y0 = y, e.Z0 = 7.5;
            e.Alto(alto), e.Ancho(alto);
        });
    }
    // The elements put in edition in this order; the last one is shown.
    void Edita(const std::vector<std::int32_t>& ids) {
        for (auto id : ids) {
            ASSERT_TRUE(doc.dat.IrAElto(id));
            doc.dat.SeleccionaElto();
        }
        // Loads the current selection into the window's edition.
        ed.LeeElementoEdicion(false);
    }
    // Starts the undo history after the elements are built, so creating them is not an undo step
    // and tests can expect Deshace to return false when a command changed nothing.
    void Listo() {
        doc.dat.IniciaDeshacer();
        v.Refresh();
    }
    // The marked ids, sorted. Replacements give new ids, so tests compare these sets rather than
    // the ids they started with.
    std::vector<std::int32_t> EnEdicion() {
        std::vector<std::int32_t> r;
        for (bool h = doc.dat.PrimerMarcado(); h; h = doc.dat.SiguienteMarcado()) r.push_back(doc.dat.IdElto());
        std::sort(r.begin(), r.end());
        return r;
    }
    // Every live element of any document, sorted; it works on the reopened copy too.
    std::vector<std::int32_t> Vivos(clDat& d) {
        std::vector<std::int32_t> r;
        for (bool h = d.PrimerElto(); h; h = d.SiguienteElto()) r.push_back(d.IdElto());
        std::sort(r.begin(), r.end());
        return r;
    }
    // The id is streamed into the failure message so a missing element names itself.
    cldGElto& Lee(clDat& d, std::int32_t id) {
        EXPECT_TRUE(d.IrAElto(id)) << id;
        return d.LeeElto();
    }
    std::string CodigoDe(std::int32_t id) { return Lee(doc.dat, id).Codigo(); }
    std::vector<PuntoXYZ> Puntos(clDat& d, std::int32_t id) {
        std::vector<PuntoXYZ> r;
        cldGElto& e = Lee(d, id);
        double x, y, z;
        // PrimerPunto rewinds the vertex cursor; LeePunto then returns false after the last
        // vertex.
        if (e.PrimerPunto())
            while (e.LeePunto(x, y, z)) r.push_back({x, y, z});
        return r;
    }
    bool Deshace() {
        double x = 0, y = 0;
        // Deshacer also reports a position; the tests have no use for it, so it is discarded.
        return doc.dat.Deshacer(x, y);
    }
    // Saves the document, closes it and reads the file again into 'otro'.
    void Reabre(clDat& otro) {
        // Writes the changes to the file first; DesbloqueaArchivo then releases the file so
        // another clDat can open it.
        doc.dat.GuardaSiModificado(false, false);
        doc.dat.DesbloqueaArchivo();
        DatINI d;
        d.ArchivoGrafico = doc.carpeta / "prueba.slv";
        // The second document opens the file under the first one's title as its Firma.
        d.Firma = doc.dat.TextoTitulo();
        d.SoloConsulta = -1;
        otro.Inicio(d, &doc.gm, "");
    }
};

}  // namespace

// ---- The dialog on the defaults of new elements ----

TEST(AtributosZorvi, CambiarAtributosSinCodigoAvisaYConCodigoAbreElDialogo) {
    // With no code loaded, the defaults dialog is refused with a warning and is never opened.
    Mesa m;
    m.Listo();
    // The expected message is queued before the command, so the scripted message box can answer it
    // when it appears.
    m.guion->EsperaMensaje("Actualmente no hay ningún código correcto cargado.\nDebe cargar uno para poder dibujar.");
    m.Comando(CodigoComando::CambiarAtributos);
    // Shown messages are stored as "title|text"; here the title is the window caption.
    EXPECT_EQ(m.guion->mostrados.back(), m.v.Caption() + "|Actualmente no hay ningún código correcto cargado.\n"
                                                          "Debe cargar uno para poder dibujar.");
    EXPECT_EQ(m.guion->botonesMostrados.back(), vbExclamation);
    EXPECT_TRUE(m.dlg.dialogos.empty());

    // A code that does not exist leaves nothing loaded: the same warning.
    std::string nada = "NADA";
    // EXCambiarCodigo takes the code by reference. A name with no code behind it leaves no code
    // loaded, so the same warning follows.
    m.ed.EXCambiarCodigo(nada, false);
    m.guion->EsperaMensaje("Actualmente no hay ningún código correcto cargado.");
    m.Comando(CodigoComando::CambiarAtributos);
    EXPECT_TRUE(m.dlg.dialogos.empty());

    std::string lin = "LIN";
    m.ed.EXCambiarCodigo(lin, false);
    m.dlg.dialogos.clear();
    m.Comando(CodigoComando::CambiarAtributos);
    // Flags 000: the defaults dialog is neither for a new element nor for the edition, and is not
    // forced.
    EXPECT_EQ(m.dlg.dialogos, std::vector<std::string>{"Atributos:000:LIN"});

    // In visualisation mode nothing happens.
    m.v.valModoVisualizar(true);
    m.Comando(CodigoComando::CambiarAtributos);
    // The count stays at the single earlier entry, so visualisation mode opened no dialog.
    EXPECT_EQ(m.dlg.dialogos.size(), 1u);
}

// ---- The dialog on the element in edition ----

TEST(AtributosZorvi, ModificarAtributosAceptadoReemplazaBajoUnPuntoDeDeshacer) {
    // An accepted attribute dialog replaces the edited element with a changed copy under a single
    // undo step.
    Mesa m;
    const auto id = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    m.Listo();
    m.Edita({id});
    m.dlg.dialogo = [](cldGElto& e, bool&) { e.AtrTextual = "Linde norte"; };
    m.Comando(CodigoComando::ModificarAtributos);
    ASSERT_EQ(m.dlg.dialogos, std::vector<std::string>{"Atributos:010:LIN"});
    // rfind at position 0 tests for a prefix: the label starts with the edition marker while the
    // dialog is open.
    EXPECT_EQ(m.dlg.etiquetas.at(0).rfind(" ED.  ", 0), 0u) << m.dlg.etiquetas.at(0);
    // Redraw is suppressed only while the dialog runs; the next check shows it is switched back on
    // afterwards.
    EXPECT_EQ(m.dlg.sinDibujo, std::vector<bool>{true}) << "no redraw while the dialog is open";
    EXPECT_FALSE(m.v.valNoDibujar());
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 1u);
    // The copy is a new element with a new id, and the old id is gone from the edition.
    EXPECT_NE(ahora[0], id);
    EXPECT_EQ(m.v.EltoEdicion.AtrTextual, "Linde norte");
    EXPECT_EQ(m.v.Fase, 0);

    clDat otro;
    m.Reabre(otro);
    // After save and reopen, the file holds only the copy, with its text and the original two
    // vertices.
    EXPECT_EQ(m.Vivos(otro), ahora);
    EXPECT_EQ(m.Lee(otro, ahora[0]).AtrTextual, "Linde norte");
    EXPECT_EQ(m.Puntos(otro, ahora[0]), (std::vector<PuntoXYZ>{{10, 10, 0}, {30, 10, 0}}));
}

TEST(AtributosZorvi, ModificarAtributosDeshacerDevuelveElAnterior) {
    Mesa m;
    const auto id = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    m.Listo();
    m.Edita({id});
    m.dlg.dialogo = [](cldGElto& e, bool&) { e.AtrTextual = "otro"; };
    m.Comando(CodigoComando::ModificarAtributos);
    // The first undo brings back the original id with an empty text; a second undo finding nothing
    // shows the command made exactly one step.
    ASSERT_TRUE(m.Deshace());
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.Lee(m.doc.dat, id).AtrTextual, "");
    EXPECT_FALSE(m.Deshace()) << "one undo step for the command";
}

// A cancel after the hook has changed the dialog's element still discards that change, leaves no
// undo step, and keeps the original in edition.
TEST(AtributosZorvi, ModificarAtributosCanceladoNoCambiaNadaYVuelveAEdicion) {
    Mesa m;
    const auto id = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    m.Listo();
    m.Edita({id});
    m.dlg.dialogo = [](cldGElto& e, bool& cancelar) {
        e.AtrTextual = "no";
        cancelar = true;
    };
    m.Comando(CodigoComando::ModificarAtributos);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{id});
    // The hook wrote "no" into the element it was given, yet the edition copy is still empty, so
    // the change did not reach it.
    EXPECT_EQ(m.v.EltoEdicion.AtrTextual, "");
    EXPECT_EQ(m.Lee(m.doc.dat, id).AtrTextual, "");
    EXPECT_FALSE(m.Deshace()) << "no undo point";
}

// A copy the document would refuse, and a deletion it refuses, leave the
// element where it was: the error is shown and nothing is deleted.
TEST(AtributosZorvi, ModificarAtributosRehusadoNoBorraNada) {
    // Each case pairs a dialog hook that makes the replacement fail with the start of the error
    // expected.
    struct Caso {
        const char* nombre;
        const char* codigo;
        std::function<void(cldGElto&, bool&)> dialogo;
        const char* error;
    } casos[] = {
        {"copia con un punto", "LIN",
         [](cldGElto& e, bool&) {
             // Leaves the copy with a single vertex, which the document refuses as a line.
             e.BorraPuntos();
             e.AñadePunto(1, 1, 0);
         },
         "Error GRAF-517: Línea sin suficientes puntos (clDat)"},
        {"copia con un texto que el archivo no admite", "LIN",
         [](cldGElto& e, bool&) { e.AtrTextual = std::string(LongitudMaximaTexto + 1, 'x'); }, "Error "},
        {"codigo bloqueado", "BLQ", [](cldGElto& e, bool&) { e.AtrTextual = "x"; },
         "Error GRAF-524: Intento de borrar un elemento gráfico con código bloqueado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Mesa m;
        const auto id = m.Linea(c.codigo, {{10, 10, 0}, {30, 10, 0}});
        m.Listo();
        m.Edita({id});
        m.dlg.dialogo = c.dialogo;
        m.guion->EsperaMensaje(c.error);
        m.Comando(CodigoComando::ModificarAtributos);
        // The error's title is the window caption.
        EXPECT_EQ(m.guion->mostrados.back().rfind(m.v.Caption() + "|", 0), 0u);
        EXPECT_EQ(m.guion->botonesMostrados.back(), vbExclamation);
        EXPECT_FALSE(m.v.valNoDibujar());
        EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
        EXPECT_EQ(m.Lee(m.doc.dat, id).AtrTextual, "");
        EXPECT_EQ(m.Puntos(m.doc.dat, id).size(), 2u);
        // No step was left behind that a redo could replay as a deletion.
        double x = 0, y = 0;
        // Neither a redo nor an undo step exists, so no later redo can replay a deletion of the
        // element that was kept.
        EXPECT_FALSE(m.doc.dat.Rehacer(x, y));
        EXPECT_FALSE(m.Deshace());
        EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    }
}

// A copy that passes the checks but cannot be stored (a line of more points
// than the file holds) is added after the deletion: the step is undone, so
// the old line is back, and no redo deletes it again.
TEST(AtributosZorvi, ModificarAtributosQueNoSePuedeGuardarDevuelveElAnterior) {
    // The copy is valid to the checks but cannot be written, so it fails only after the original
    // has been deleted.
    Mesa m;
    const auto id = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    m.Listo();
    m.Edita({id});
    m.dlg.dialogo = [](cldGElto& e, bool&) {
        // 2 + 32767 = 32769 vertices, which overflows when the copy is stored.
        for (int i = 0; i < 32767; ++i) e.AñadePunto(40 + i * 0.001, 20, 0);
    };
    m.guion->EsperaMensaje("Desbordamiento");
    m.Comando(CodigoComando::ModificarAtributos);
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.Puntos(m.doc.dat, id).size(), 2u);
    double x = 0, y = 0;
    // The undone step leaves nothing that a redo could use to delete the restored line again.
    EXPECT_FALSE(m.doc.dat.Rehacer(x, y));
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    clDat otro;
    m.Reabre(otro);
    // The file on disk holds only the original id.
    EXPECT_EQ(m.Vivos(otro), std::vector<std::int32_t>{id});
}

// With nothing in edition the command only beeps; Pitidos counts the beeps so far.
TEST(AtributosZorvi, ModificarAtributosSinEdicionOElementoPerdidoPita) {
    Mesa m;
    const auto id = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    m.Listo();
    m.Comando(CodigoComando::ModificarAtributos);
    EXPECT_EQ(m.Pitidos(), 1);
    // The element's code is deleted while it is in edition: its element goes with it.
    m.Edita({id});
    ASSERT_TRUE(m.doc.dat.BuscaCodigo("LIN"));
    // Deletes the code found by BuscaCodigo; the element in edition goes with it, so both commands
    // find nothing to act on and open no dialog.
    m.doc.dat.BorraCodigo(false);
    m.Comando(CodigoComando::ModificarAtributos);
    EXPECT_EQ(m.Pitidos(), 2);
    EXPECT_TRUE(m.dlg.dialogos.empty());
    m.Comando(CodigoComando::ModificarCodigo);
    EXPECT_EQ(m.Pitidos(), 3);
}

// ---- Inheritance ----

TEST(AtributosZorvi, HerenciaDeUnPuntoAcotadoYDeUnaAcotacion) {
    // Inheritance copies an element's code and attributes into the window state without changing
    // the document.
    Mesa m;
    const auto pa = m.Punto("PA", 20, 20, 30);
    const auto aco = m.Elto("AC2", [](cldGElto& e) {
        e.AcotX1 = 40, e.AcotY1 = 30, e.AcotX2 = 60, e.AcotY2 = 30;
        e.X0 = 50, e.Y0 = 30;
        e.Rotulo("20");
        e.Alto(20), e.Ancho(20);
        e.AcotDist = -12.5;
    });
    m.Listo();
    // Operation 17 with the "PunteroB" cursor waits for the click that picks the element.
    m.Comando(CodigoComando::AtributosHerencia);
    EXPECT_EQ(m.v.Operacion, 17);
    EXPECT_EQ(m.v.IconoPant, "PunteroB");
    // Clicks on the PA point: its code is loaded and shown in the list, and the dialog opens with
    // flags 000.
    m.Clic(20, 20);
    EXPECT_EQ(m.Pitidos(), 0);
    EXPECT_TRUE(m.ed.CodigoCargado);
    EXPECT_TRUE(m.dlg.Tiene("SituarCodigo:PA"));
    EXPECT_EQ(m.dlg.dialogos, std::vector<std::string>{"AtributosHerencia:000:PA"});
    EstadoVentana s = m.v.valEstado();
    EXPECT_EQ(s.TipoActual, 302);
    EXPECT_EQ(s.AltoTexto, 30);
    // The inherited width is 27 from the height of 30, not the element's stored width of 30; the
    // dimension case gives 16 from 20.
    EXPECT_EQ(s.AnchoTexto, 27);
    EXPECT_EQ(m.v.EltoDibujo.Ancho(), 27);
    // 7.5 comes from the point's Z0.
    EXPECT_EQ(s.Cota, 7.5);
    EXPECT_EQ(s.CentroideActual, -32767);
    // The operation ends after one pick, and no selection is left behind.
    EXPECT_NE(m.v.Operacion, 17);
    EXPECT_FALSE(m.doc.dat.HaySeleccion());

    m.Comando(CodigoComando::AtributosHerencia);
    EXPECT_EQ(m.v.Operacion, 17);
    // (45, 30) lies on the dimension line from (40, 30) to (60, 30).
    m.Clic(45, 30);
    EXPECT_EQ(m.Pitidos(), 0);
    EXPECT_EQ(m.dlg.dialogos.size(), 2u);
    s = m.v.valEstado();
    EXPECT_EQ(s.TipoActual, 311);
    // The stored AcotDist is −12.5; the state gets 12.5, without the sign.
    EXPECT_EQ(s.DistanciaAcotacion, 12.5);
    EXPECT_EQ(s.DesplazamientoAcotacion, m.Lee(m.doc.dat, aco).AcotDesp());
    EXPECT_EQ(s.DecimalesAcotacion, 2);
    EXPECT_EQ(s.AltoTexto, 20);
    EXPECT_EQ(s.AnchoTexto, 16);
    // The elevation stays the 7.5 inherited from the point before.
    EXPECT_EQ(s.Cota, 7.5) << "a dimension gives no elevation";
    EXPECT_TRUE(m.dlg.Tiene("PonerModoProximo:1"));
    EXPECT_EQ(m.Vivos(m.doc.dat), (std::vector<std::int32_t>{pa, aco})) << "the document is not changed";
}

TEST(AtributosZorvi, HerenciaSinElementoOFueraDeLaOperacionPita) {
    Mesa m;
    m.Punto("PA", 20, 20, 30);
    m.Listo();
    // A click outside operation 17 is not an inheritance; the later empty pick beeps, so at least
    // one beep is expected.
    m.Clic(20, 20);  // no operation 17
    m.Comando(CodigoComando::AtributosHerencia);
    m.Clic(90, 45);  // nothing there
    EXPECT_GE(m.Pitidos(), 1);
    EXPECT_FALSE(m.ed.CodigoCargado);
    EXPECT_TRUE(m.dlg.dialogos.empty());
    m.v.valModoVisualizar(true);
    const int antes = m.Pitidos();
    // A direct call in visualisation mode beeps once and does nothing else.
    m.ed.EXAtributosHerencia(true, 20, 20);
    EXPECT_EQ(m.Pitidos(), antes + 1);
}

// An element of the reference file whose code the document lacks: a beep and
// no code loaded.
TEST(AtributosZorvi, HerenciaDelArchivoDeReferenciaSinSuCodigo) {
    // A reference document with two elements: SOLO, whose code exists only in the reference, and
    // SIM.
    Mesa m;
    zorvi_prueba::Documento ref;
    ref.dat.AñadeCodigo(Cod("SOLO", 101));
    {
        cldGElto e;
        e.Codigo("SOLO"), e.Tipo(101);
        e.X0 = 50, e.Y0 = 25, e.Ancho(10);
        ref.dat.AñadeElto(e);
        e.Borra();
        e.Codigo("SIM"), e.Tipo(101);
        e.X0 = 80, e.Y0 = 25, e.Ancho(33);
        ref.dat.AñadeElto(e);
    }
    EstadoVentana s = m.v.valEstado();
    s.AGRefActivo = true;
    // The no-op deleter keeps the shared_ptr from deleting ref.dat, which ref owns and which
    // outlives this window state.
    s.AGRefDat = std::shared_ptr<clDat>(&ref.dat, [](clDat*) {});
    // valEstado is read, changed and written back, so the other state fields are kept.
    m.v.valEstado(s);
    m.Listo();
    std::string lin = "LIN";
    // LIN is loaded first so that the failed pick can be seen unloading it.
    m.ed.EXCambiarCodigo(lin, false);
    ASSERT_TRUE(m.ed.CodigoCargado);
    m.dlg.dialogos.clear();
    m.Comando(CodigoComando::AtributosHerencia);
    m.Clic(50, 25);
    // The code is still sent to the list, but the pick beeps, unloads the code and opens no
    // dialog.
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_FALSE(m.ed.CodigoCargado);
    EXPECT_TRUE(m.dlg.Tiene("SituarCodigo:SOLO"));
    EXPECT_TRUE(m.dlg.dialogos.empty());

    // One whose code exists here is inherited.
    m.Comando(CodigoComando::AtributosHerencia);
    m.Clic(80, 25);
    EXPECT_TRUE(m.ed.CodigoCargado);
    // The symbol's width of 33 is taken as it is.
    EXPECT_EQ(m.v.valEstado().AnchoTexto, 33);
    EXPECT_EQ(m.dlg.dialogos, std::vector<std::string>{"AtributosHerencia:000:SIM"});
}

TEST(AtributosZorvi, CotaPorHerencia) {
    Mesa m;
    m.Linea("LIN", {{10, 40, 0}, {30, 40, 0}});
    m.Linea("L3", {{10, 10, 101}, {30, 10, 102}, {50, 10, 103}});
    m.Listo();
    // A 2D line code current: no operation starts.
    m.ModoDibujo(201);
    m.Comando(CodigoComando::AtributosZHerencia);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_NE(m.v.Operacion, 18);

    m.ModoDibujo(203);
    EstadoVentana s = m.v.valEstado();
    // A preset elevation of 5, so a failed pick can be seen leaving it unchanged.
    s.Cota = 5;
    m.v.valEstado(s);
    m.Comando(CodigoComando::AtributosZHerencia);
    EXPECT_EQ(m.v.Operacion, 18);
    m.Clic(20, 40);  // a 2D line
    EXPECT_EQ(m.Pitidos(), 2);
    EXPECT_EQ(m.v.valEstado().Cota, 5);
    m.Comando(CodigoComando::AtributosZHerencia);
    // From (31, 11) the second vertex (30, 10, 102) is about 1.4 away, against about 21 and 19 for
    // the others, so its Z of 102 is taken.
    m.Clic(31, 11);  // the 3D line, nearest its second vertex
    EXPECT_EQ(m.v.valEstado().Cota, 102);
    EXPECT_FALSE(m.doc.dat.HaySeleccion());
    // No new beep: the pick on the 3D line succeeded and left no selection.
    EXPECT_EQ(m.Pitidos(), 2);
}

// ---- Code change of the element in edition ----

TEST(CodigoZorvi, LineaDosDATresDYDeshacer) {
    // A code change to another code of the line family replaces the element, changes its type and
    // can be undone.
    Mesa m;
    const auto id = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    m.Listo();
    m.Edita({id});
    m.dlg.elegido = "L3";
    m.Comando(CodigoComando::ModificarCodigo);
    // The chooser receives the current code, then the attribute dialog opens on the new code with
    // flags 011: edition and forced.
    ASSERT_EQ(m.dlg.dialogos, (std::vector<std::string>{"CambiarEdCodigo:LIN", "Atributos:011:L3"}));
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 1u);
    EXPECT_EQ(m.CodigoDe(ahora[0]), "L3");
    EXPECT_EQ(m.Lee(m.doc.dat, ahora[0]).Tipo(), 203);
    EXPECT_EQ(m.v.EltoEdicion.Codigo(), "L3");
    ASSERT_TRUE(m.Deshace());
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.CodigoDe(id), "LIN");
}

// Changes across types, or between centroid styles of the same type, are refused with an
// information message, and the element stays as it was.
TEST(CodigoZorvi, CambiosNoPermitidosDejanElElementoEnEdicion) {
    struct Caso {
        const char* codigo;
        const char* nuevo;
        std::string mensaje;
    } casos[] = {
        {"LIN", "CN", "Cambio de tipo de código no permitido.\n(Anterior: Línea 2D  Nuevo: Curva nivel)"},
        {"CN", "LIN", "Cambio de tipo de código no permitido.\n(Anterior: Curva nivel  Nuevo: Línea 2D)"},
        {"SIM", "T", "Cambio de tipo de código no permitido.\n(Anterior: Símbolo  Nuevo: Rótulo)"},
        {"C1", "C2",
         "Cambio de tipo de centroide no permitido.\n(Anterior: " + defDat::NombreEstilo(1130) +
             "  Nuevo: " + defDat::NombreEstilo(1140) + ")"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Mesa m;
        const std::string codigo = c.codigo;
        // Line codes get a two-vertex line; the others get a point at (20, 20).
        const auto id = codigo == "LIN" || codigo == "CN" ? m.Linea(codigo, {{10, 10, 0}, {30, 10, 0}})
                                                          : m.Punto(codigo, 20, 20);
        m.Listo();
        m.Edita({id});
        m.dlg.elegido = c.nuevo;
        m.guion->EsperaMensaje(c.mensaje);
        m.Comando(CodigoComando::ModificarCodigo);
        // These refusals use "Cambio de Código" as their title and an information icon, where the
        // selection refusals use an exclamation.
        EXPECT_EQ(m.guion->mostrados.back(), "Cambio de Código|" + c.mensaje);
        EXPECT_EQ(m.guion->botonesMostrados.back(), vbInformation);
        EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{id});
        EXPECT_EQ(m.CodigoDe(id), codigo);
        EXPECT_FALSE(m.Deshace());
    }
}

TEST(CodigoZorvi, MismoCodigoCodigoInexistenteYDialogoCancelado) {
    Mesa m;
    const auto id = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    m.Listo();
    // The chooser cancelled gives the same code back: a beep, still in edition.
    m.Edita({id});
    // elegido is still empty, so the chooser returns LIN itself.
    m.Comando(CodigoComando::ModificarCodigo);
    EXPECT_EQ(m.Pitidos(), 1);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{id});
    // A code of 17 characters exists in no document: a beep and no edition.
    m.dlg.elegido = "ABCDEFGHIJKLMNOPQ";
    // The 17-character code exists nowhere: the command beeps and the edition is cleared.
    m.Comando(CodigoComando::ModificarCodigo);
    EXPECT_EQ(m.Pitidos(), 2);
    EXPECT_FALSE(m.doc.dat.HaySeleccion());
    // The attribute dialog cancelled: unchanged and back in edition.
    m.Edita({id});
    // The hook stays set through the next step, and elegido stays LIN2.
    m.dlg.elegido = "LIN2";
    m.dlg.dialogo = [](cldGElto&, bool& cancelar) { cancelar = true; };
    m.Comando(CodigoComando::ModificarCodigo);
    EXPECT_EQ(m.EnEdicion(), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.CodigoDe(id), "LIN");
    EXPECT_EQ(m.v.EltoEdicion.Codigo(), "LIN");
    EXPECT_FALSE(m.Deshace());
    // A copy the document refuses: a beep, nothing deleted.
    m.dlg.dialogo = [](cldGElto& e, bool&) {
        e.BorraPuntos();
        e.AñadePunto(0, 0, 0);
    };
    // The element is back in edition after the cancel, so no Edita is needed; the one-vertex copy
    // is refused and nothing is deleted.
    m.Comando(CodigoComando::ModificarCodigo);
    EXPECT_EQ(m.Pitidos(), 3);
    EXPECT_EQ(m.Vivos(m.doc.dat), std::vector<std::int32_t>{id});
    EXPECT_EQ(m.CodigoDe(id), "LIN");
}

TEST(CodigoZorvi, CodigoGuardadoYReabierto) {
    Mesa m;
    const auto id = m.Punto("SIM", 20, 20);
    m.Listo();
    m.Edita({id});
    // Chosen in lower case; the stored element carries the code's own name, SIM2.
    m.dlg.elegido = "sim2";  // the code is stored by its own name
    m.Comando(CodigoComando::ModificarCodigo);
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 1u);
    clDat otro;
    m.Reabre(otro);
    EXPECT_EQ(m.Vivos(otro), ahora);
    EXPECT_EQ(m.Lee(otro, ahora[0]).Codigo(), "SIM2");
    EXPECT_EQ(m.Lee(otro, ahora[0]).X0, 20);
}

// ---- Selections ----

TEST(SeleccionZorvi, TiposMezcladosDanElMensajeYNoCambianNada) {
    // Each case edits two elements whose types or centroid styles differ; both commands are
    // refused before any dialog opens.
    struct Caso {
        const char* a;
        const char* b;
        CodigoComando comando;
        std::string mensaje;
    } casos[] = {
        {"LIN", "SIM", CodigoComando::ModificarAtributos,
         "Modificar atributos|Se han detectado elementos gráficos en edición con tipos diferentes.\n"
         "El cambio de atributos sólo es posible si todos son del mismo tipo."},
        {"LIN", "L3", CodigoComando::ModificarAtributos,
         "Modificar atributos|Se han detectado elementos gráficos en edición con tipos diferentes.\n"
         "El cambio de atributos sólo es posible si todos son del mismo tipo."},
        {"LIN", "SIM", CodigoComando::ModificarCodigo,
         "Cambio de Código|Se han detectado elementos gráficos en edición con tipos diferentes.\n"
         "El cambio de código sólo es posible si todos son del mismo tipo.\n"
         "(Excepto cambio entre líneas 2D y 3D, si permitido)."},
        {"C1", "C2", CodigoComando::ModificarAtributos,
         "Modificar atributos|Se han detectado elementos gráficos en edición con\ntipos de centroides diferentes.\n"
         "El cambio de atributos sólo es posible si todos son del mismo tipo."},
        {"C1", "C2", CodigoComando::ModificarCodigo,
         "Cambio de Código|Se han detectado elementos gráficos en edición con\ntipos de centroides diferentes.\n"
         "El cambio de código sólo es posible si todos son del mismo tipo."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        Mesa m;
        auto crea = [&](const std::string& k, double y) {
            // Line codes become lines at height y; the others become points at (20, y).
            return k == "LIN" || k == "L3" ? m.Linea(k, {{10, y, 0}, {30, y, 0}}) : m.Punto(k, 20, y);
        };
        const auto a = crea(c.a, 10), b = crea(c.b, 30);
        m.Listo();
        m.Edita({a, b});
        // Only the start of the text is queued; the full text, with its title, is compared after
        // the command.
        m.guion->EsperaMensaje("Se han detectado");
        m.Comando(c.comando);
        EXPECT_EQ(m.guion->mostrados.back(), c.mensaje);
        EXPECT_EQ(m.guion->botonesMostrados.back(), vbExclamation);
        EXPECT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
        EXPECT_TRUE(m.dlg.dialogos.empty());
    }
}

// Points in a selection get a size prompt showing the height of the shown element, which is b at
// 40 and not a at 25. Each invalid answer shows an error and asks again.
TEST(SeleccionZorvi, TamañoPreguntadoHastaSerValido) {
    Mesa m;
    const auto a = m.Punto("PA", 10, 10, 25), b = m.Punto("PA", 20, 20, 40);
    m.Listo();
    m.Edita({a, b});
    // Zero, out of range, non-numeric, NaN, negative and overflowing answers are all rejected
    // against the range 1 to 9999.
    for (const char* malo : {"0", "10000", "abc", "1e9", "nan", "-5", "1e999"}) {
        m.guion->EsperaEntrada("Tamaño actual:  40 décimas de mm. papel.\nIntroduzca el nuevo valor para el tamaño.",
                               malo);
        m.guion->EsperaMensaje("Valor no válido. Repita con valores 1 a 9999.");
    }
    m.guion->EsperaEntrada("Tamaño actual:  40", "20");
    m.Comando(CodigoComando::ModificarAtributos);
    EXPECT_NE(std::find(m.guion->mostrados.begin(), m.guion->mostrados.end(),
                        "Tamaño|Tamaño actual:  40 décimas de mm. papel.\nIntroduzca el nuevo valor para el tamaño."),
              m.guion->mostrados.end());
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 2u);
    for (auto id : ahora) {
        EXPECT_EQ(m.Lee(m.doc.dat, id).Alto(), 20);
        // A height of 20 gives a width of 18 for PA.
        EXPECT_EQ(m.Lee(m.doc.dat, id).Ancho(), 18);
    }
    // The larger of the two new ids belongs to b's copy, which is selected first, as b was before.
    EXPECT_EQ(m.doc.dat.PrimerSeleccionado(), ahora[1]) << "the shown element's copy is shown";
    clDat otro;
    m.Reabre(otro);
    // −1 makes a missing id fail the comparison instead of reading another element.
    for (auto id : ahora) EXPECT_EQ(otro.IrAElto(id) ? otro.LeeElto().Ancho() : -1, 18);
}

TEST(SeleccionZorvi, TamañosRedondeadosAlParYRespuestaVaciaCancela) {
    struct Caso {
        const char* respuesta;
        std::int16_t alto, ancho;
    } casos[] = {{" 2,5 ", 2, 2}, {"3.5", 4, 3}, {"9999", 9999, 7999}, {"1", 1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        Mesa m;
        const auto a = m.Punto("T", 10, 10), b = m.Punto("T", 20, 20);
        m.Listo();
        m.Edita({a, b});
        m.guion->EsperaEntrada("Tamaño actual:  24", c.respuesta);
        m.Comando(CodigoComando::ModificarAtributos);
        for (auto id : m.EnEdicion()) {
            EXPECT_EQ(m.Lee(m.doc.dat, id).Alto(), c.alto);
            EXPECT_EQ(m.Lee(m.doc.dat, id).Ancho(), c.ancho);
        }
    }
    Mesa m;
    const auto a = m.Punto("T", 10, 10), b = m.Punto("T", 20, 20);
    m.Listo();
    m.Edita({a, b});
    // An answer of only spaces cancels: same ids, same element shown, no undo step.
    m.guion->EsperaEntrada("Tamaño actual:", "  ");
    m.Comando(CodigoComando::ModificarAtributos);
    EXPECT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
    EXPECT_EQ(m.doc.dat.PrimerSeleccionado(), b);
    EXPECT_FALSE(m.Deshace());
}

TEST(SeleccionZorvi, SimbolosTomanElAnchoNuevoYConservanSuCodigo) {
    Mesa m;
    const auto a = m.Elto("SIM", [](cldGElto& e) { e.X0 = 10, e.Y0 = 10, e.Ancho(5); });
    const auto b = m.Elto("SIM2", [](cldGElto& e) { e.X0 = 20, e.Y0 = 20, e.Ancho(6); });
    m.Listo();
    m.Edita({a, b});
    // For symbols the prompt shows the width, 6 from b, and the new value becomes the width of
    // both.
    m.guion->EsperaEntrada("Tamaño actual:  6 décimas", "12");
    m.Comando(CodigoComando::ModificarAtributos);
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 2u);
    for (auto id : ahora) EXPECT_EQ(m.Lee(m.doc.dat, id).Ancho(), 12);
    EXPECT_EQ(m.CodigoDe(ahora[0]), "SIM") << "each keeps its code";
    EXPECT_EQ(m.CodigoDe(ahora[1]), "SIM2");
}

TEST(SeleccionZorvi, LineasTomanCodigoYAtributosDelMostradoConSusVertices) {
    Mesa m;
    const auto a = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Linea("LIN2", {{10, 30, 0}, {20, 35, 0}, {30, 30, 0}});
    m.Listo();
    m.Edita({a, b});
    m.dlg.dialogo = [](cldGElto& e, bool&) { e.AtrTextual = "común"; };
    m.Comando(CodigoComando::ModificarAtributos);
    // A single dialog, on the shown LIN2 with flags 011; its code and text go to every line, while
    // each line keeps its own vertices.
    EXPECT_EQ(m.dlg.dialogos, std::vector<std::string>{"Atributos:011:LIN2"});
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 2u);
    EXPECT_EQ(m.Puntos(m.doc.dat, ahora[0]), (std::vector<PuntoXYZ>{{10, 10, 0}, {30, 10, 0}}));
    EXPECT_EQ(m.Puntos(m.doc.dat, ahora[1]), (std::vector<PuntoXYZ>{{10, 30, 0}, {20, 35, 0}, {30, 30, 0}}));
    for (auto id : ahora) {
        EXPECT_EQ(m.CodigoDe(id), "LIN2");
        EXPECT_EQ(m.Lee(m.doc.dat, id).AtrTextual, "común");
    }
}

TEST(SeleccionZorvi, CodigoDeLineasDosDYTresDConUnDialogo) {
    Mesa m;
    const auto a = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Linea("L3", {{10, 30, 4}, {30, 30, 5}});
    m.Listo();
    m.Edita({a, b});
    m.dlg.elegido = "LIN2";
    m.dlg.dialogo = [](cldGElto& e, bool&) { e.AtrTextual = "lindes"; };
    m.Comando(CodigoComando::ModificarCodigo);
    // The chooser gets L3 from the shown element b. One dialog serves both lines, and redraw is
    // off only while it is open.
    EXPECT_EQ(m.dlg.dialogos, (std::vector<std::string>{"CambiarEdCodigo:L3", "Atributos:011:LIN2"}));
    EXPECT_EQ(m.dlg.sinDibujo, std::vector<bool>{true});
    EXPECT_FALSE(m.v.valNoDibujar());
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 2u);
    for (auto id : ahora) {
        EXPECT_EQ(m.CodigoDe(id), "LIN2");
        // The 3D line becomes type 201 with the new code; its second vertex still has X 30.
        EXPECT_EQ(m.Lee(m.doc.dat, id).Tipo(), 201);
        EXPECT_EQ(m.Lee(m.doc.dat, id).AtrTextual, "lindes");
    }
    EXPECT_EQ(m.Puntos(m.doc.dat, ahora[1]).at(1).X, 30);
    ASSERT_TRUE(m.Deshace());
    // One undo brings both original ids back.
    EXPECT_EQ(m.Vivos(m.doc.dat), (std::vector<std::int32_t>{a, b}));
}

TEST(SeleccionZorvi, CodigoDeSimbolosConservaTamañoYAngulo) {
    Mesa m;
    const auto a = m.Elto("SIM", [](cldGElto& e) { e.X0 = 10, e.Y0 = 10, e.Ancho(5), e.Angulo = 0.5f; });
    const auto b = m.Elto("SIM", [](cldGElto& e) { e.X0 = 20, e.Y0 = 20, e.Ancho(8), e.Angulo = 1.25f; });
    m.Listo();
    m.Edita({a, b});
    m.dlg.elegido = "SIM2";
    m.Comando(CodigoComando::ModificarCodigo);
    // Symbols get no attribute dialog; each keeps its own width and angle under the new code.
    EXPECT_EQ(m.dlg.dialogos, std::vector<std::string>{"CambiarEdCodigo:SIM"}) << "no dialog for symbols";
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 2u);
    EXPECT_EQ(m.Lee(m.doc.dat, ahora[0]).Ancho(), 5);
    EXPECT_FLOAT_EQ(m.Lee(m.doc.dat, ahora[0]).Angulo, 0.5f);
    EXPECT_EQ(m.Lee(m.doc.dat, ahora[1]).Ancho(), 8);
    EXPECT_FLOAT_EQ(m.Lee(m.doc.dat, ahora[1]).Angulo, 1.25f);
    for (auto id : ahora) EXPECT_EQ(m.CodigoDe(id), "SIM2");
    clDat otro;
    m.Reabre(otro);
    EXPECT_EQ(m.Vivos(otro), ahora);
    for (auto id : ahora) EXPECT_EQ(m.Lee(otro, id).Codigo(), "SIM2");
}

TEST(SeleccionZorvi, DiezElementosUnPasoDeDeshacer) {
    Mesa m;
    std::vector<std::int32_t> ids;
    // Ten SIM points, 9 apart from x = 5 to x = 86.
    for (int i = 0; i < 10; ++i) ids.push_back(m.Punto("SIM", 5 + 9 * i, 25));
    m.Listo();
    m.Edita(ids);
    m.dlg.elegido = "SIM2";
    m.Comando(CodigoComando::ModificarCodigo);
    const auto ahora = m.EnEdicion();
    ASSERT_EQ(ahora.size(), 10u);
    for (auto id : ahora) EXPECT_EQ(m.CodigoDe(id), "SIM2");
    ASSERT_TRUE(m.Deshace());
    EXPECT_EQ(m.Vivos(m.doc.dat), ids);
    for (auto id : ids) EXPECT_EQ(m.CodigoDe(id), "SIM");
    // All ten were replaced under one undo step.
    EXPECT_FALSE(m.Deshace());
}

// In a selection an element the document will not delete is passed over
// with a beep; the others change.
TEST(SeleccionZorvi, CodigoDeSeleccionConUnElementoBloqueado) {
    Mesa m;
    const auto a = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Linea("BLQ", {{10, 30, 0}, {30, 30, 0}});
    m.Listo();
    // b is selected first, so a is the shown element. BLQ's b is passed over with one beep and
    // kept, while a is replaced.
    m.Edita({b, a});
    m.dlg.elegido = "LIN2";
    m.Comando(CodigoComando::ModificarCodigo);
    EXPECT_EQ(m.Pitidos(), 1);
    const auto vivos = m.Vivos(m.doc.dat);
    ASSERT_EQ(vivos.size(), 2u);
    // b's id is smaller than the copy's, so it sorts first among the live ids.
    EXPECT_EQ(vivos[0], b);
    EXPECT_EQ(m.CodigoDe(b), "BLQ");
    EXPECT_EQ(m.CodigoDe(vivos[1]), "LIN2");
}

TEST(SeleccionZorvi, CodigoDeSeleccionRehusadoOCancelado) {
    Mesa m;
    const auto a = m.Linea("LIN", {{10, 10, 0}, {30, 10, 0}});
    const auto b = m.Linea("LIN", {{10, 30, 0}, {30, 30, 0}});
    m.Listo();
    m.Edita({a, b});
    m.dlg.elegido = "CN";
    m.guion->EsperaMensaje("Cambio de tipo de código no permitido.\n(Anterior: Línea 2D  Nuevo: Curva nivel)");
    m.Comando(CodigoComando::ModificarCodigo);
    // A refused selection, unlike a single element, leaves nothing in edition.
    EXPECT_FALSE(m.doc.dat.HaySeleccion()) << "after a refusal the elements are out of the edition";
    EXPECT_FALSE(m.v.valNoDibujar());
    m.Edita({a, b});
    m.dlg.elegido = "L3";
    m.dlg.dialogo = [](cldGElto&, bool& cancelar) { cancelar = true; };
    m.Comando(CodigoComando::ModificarCodigo);
    EXPECT_EQ(m.EnEdicion(), (std::vector<std::int32_t>{a, b}));
    // After a cancelled dialog the selection comes back in its order, with b first.
    EXPECT_EQ(m.doc.dat.PrimerSeleccionado(), b);
    EXPECT_EQ(m.CodigoDe(a), "LIN");
    EXPECT_FALSE(m.Deshace());
}


// ---- The cadastral reference of a point, carried into a stored centroid ----

TEST(RefCatZorvi, CentroideColocadoTrasElCalculoGuardaSuReferencia) {
    Mesa m;
    // A centroid code of type 303 added to this document only.
    m.doc.dat.AñadeCodigo(Cod("MU", 303, 1531));
    m.Listo();
    std::string mu = "MU";
    m.ed.EXCambiarCodigo(mu, false);
    ASSERT_TRUE(m.ed.CodigoCargado);
    m.v.EltoDibujo.Estilo(44);
    m.guion->EsperaMensaje("Manzana 03422    Plano VK4704C");
    // The command takes the reference from the clicked position, shows it in a message and sets it
    // on EltoDibujo.
    m.v.EjecutaComando({CodigoComando::CalcRefCat, 0, 500, 30}, false);
    m.Clic(440312.4, 4474263.8);
    ASSERT_EQ(m.v.EltoDibujo.RefCat(), "0342200VK4704C");
    // The centroid placed next takes the reference.
    ASSERT_EQ(m.v.Operacion, 6);
    m.Clic(20, 20);
    const auto vivos = m.Vivos(m.doc.dat);
    ASSERT_EQ(vivos.size(), 1u);
    clDat otro;
    m.Reabre(otro);
    // The placed centroid keeps the reference after save and reopen.
    EXPECT_EQ(m.Lee(otro, vivos[0]).RefCat(), "0342200VK4704C");
}
