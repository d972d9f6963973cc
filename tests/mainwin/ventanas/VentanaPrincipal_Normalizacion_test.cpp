// The two normalisations of the Herramientas menu driven through the real
// main and graphic windows: their refusals and questions, the line passes
// with the tolerances they run with, the recoding of the lines afterwards,
// what is given back and what is saved, and undo.
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <sstream>

#include "graphic/EjecutoresZorvi.h"
#include "mainwin/ordenes/ComandosNormalizacion.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/ComparaDocumentos.h"

namespace {

const std::string TituloGN = "Normalizar Reunión de Plantas Generales";
const std::string TituloSHP = "Normalizar Parcelario importado de .SHP y .DBF";
const char* const EntradaGN = "mnuHerramientasNormGN";
const char* const EntradaSHP = "mnuHerramientasNormSHP";

// The graphic window's line passes, recorded with the tolerances and the
// selection they find; they change nothing.
struct PasadasGrabadas : EjecutoresZorvi {
    frmVondMain* m = nullptr;
    std::vector<std::string> pasadas;
    void Graba(const char* nombre) {
        const EstadoVentana s = m->Hijas().fGraf->Motor().valEstado();
        std::ostringstream o;
        o << nombre << " " << s.DistanciaInterseccion << " " << s.DecimalesInterseccion << " sel="
          << m->Sesion().Dat->NumeroSeleccionados() << " modo=" << m->Sesion().Dat->ModoVisualizacion();
        pasadas.push_back(o.str());
    }
    void EXEdIntersectar() override { Graba("Intersectar"); }
    void EXEdIntersecSinEnlaces() override { Graba("SinEnlaces"); }
    void EXEdUnificar(bool Directo) override { Graba(Directo ? "Unificar" : "Unificar preguntando"); }
};

std::int32_t Linea(frmVondMain& w, const std::string& codigo, std::vector<std::pair<double, double>> puntos,
                   const std::vector<std::string>& coincidencias = {}) {
    cldGElto e;
    e.Codigo(codigo);
    e.Tipo(201);
    for (auto [x, y] : puntos) e.AñadePunto(x, y, 0);
    std::int32_t elin = 0;
    for (const std::string& c : coincidencias) e.AñadeCoincidencia(++elin, c);
    return w.Sesion().Dat->AñadeElto(e);
}

// A started window with a file open, the given line codes, in draw mode,
// the intersection tolerances 0.5 cm and 3 decimals and the current code
// "EJE".
std::unique_ptr<frmVondMain> Preparada(EntornoPrincipal& e, std::initializer_list<const char*> codigos) {
    auto w = ArrancaConArchivo(e);
    for (const char* c : codigos) w->Sesion().Dat->AñadeCodigo(CodigoPrueba(c, 201, 0, EnPantalla));
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("EJE", 201, 0, EnPantalla));
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("SB", 101, 0, EnPantalla));
    EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
    s.DistanciaInterseccion = 0.5;
    s.DecimalesInterseccion = 3;
    w->Hijas().fGraf->Motor().valEstado(s);
    EntraEnDibujo(*w);
    w->Sesion().CodigoActual = "EJE";
    w->SituarCodigoActual(true, true);
    return w;
}

std::string Pregunta(const std::string& titulo) { return titulo + "|"; }

}  // namespace

// What stops each command before it asks anything, and the No answer.
TEST(NormalizacionPrincipal, RechazosYRespuestaNo) {
    EntornoPrincipal e;
    {
        auto w = e.Arranca();
        for (const char* entrada : {EntradaGN, EntradaSHP}) w->Entrada(entrada)->trigger();
        EXPECT_EQ(e.avisos->pitidos + static_cast<int>(e.avisos->mostrados.size()), 2);
    }
    auto w = Preparada(e, {"LI", "LP", "LN"});
    Linea(*w, "LP", {{0, 0}, {10, 0}}, {"LI"});
    const auto antes = compara_documentos::Elementos(*w->Sesion().Dat);
    const int pitidos = e.avisos->pitidos;
    // View mode: a beep, no question.
    w->PonerModoVisualizacion(true);
    for (const char* entrada : {EntradaGN, EntradaSHP}) w->Entrada(entrada)->trigger();
    EXPECT_EQ(e.avisos->pitidos, pitidos + 2);
    EntraEnDibujo(*w);
    // Its entry disabled (a run in progress): a beep.
    w->Entrada(EntradaSHP)->setEnabled(false);
    mnuHerramientasNormSHP_Click(w->Sesion(), *w);
    w->Entrada(EntradaSHP)->setEnabled(true);
    EXPECT_EQ(e.avisos->pitidos, pitidos + 3);
    // No to the question: nothing changes, the file is not saved.
    w->Sesion().Dat->FijaModoVisualizacion(1);
    e.avisos->EsperaMensaje("¿ Realmente desea hacerlo ?", vbNo)
        .EsperaMensaje("¿ Realmente desea Normalizar Parcelario ?", vbNo);
    w->Entrada(EntradaGN)->trigger();
    w->Entrada(EntradaSHP)->trigger();
    ASSERT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->mostrados[e.avisos->mostrados.size() - 2].rfind(Pregunta(TituloGN), 0), 0u);
    EXPECT_EQ(e.avisos->mostrados.back().rfind(Pregunta(TituloSHP) + " La función Normalizar Parcelario", 0), 0u);
    EXPECT_EQ(compara_documentos::Elementos(*w->Sesion().Dat), antes);
    EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 1);
    EXPECT_TRUE(w->Sesion().Dat->Modificado());
    // Read-only: the message, whatever else.
    w->Sesion().ModoSoloConsulta = true;
    e.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.")
        .EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    w->Entrada(EntradaGN)->trigger();
    w->Entrada(EntradaSHP)->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
}

// The passes each command runs, with the tolerances and the selection, and
// everything given back afterwards; the recoding with the passes doing
// nothing.
TEST(NormalizacionPrincipal, PasadasYEstadoDevuelto) {
    struct Caso {
        const char* entrada;
        const char* pregunta;
        std::vector<std::string> pasadas;
        std::vector<std::string> codigos;  // the lines' codes afterwards, sorted
        bool informeApagado;
        bool guardado;
    };
    const Caso casos[] = {
        {EntradaGN,
         "¿ Realmente desea hacerlo ?",
         {"Intersectar 1 2 sel=4 modo=0", "Unificar 1 2 sel=4 modo=0", "Intersectar 1 2 sel=4 modo=0"},
         {"EJE", "LI", "LN", "LP"},
         false,
         false},
        {EntradaSHP,
         "¿ Realmente desea Normalizar Parcelario ?",
         {"SinEnlaces 3 2 sel=3 modo=0", "Unificar 3 2 sel=3 modo=0", "SinEnlaces 1 2 sel=3 modo=0"},
         {"EJE", "LI", "LN", "LP"},
         true,
         true},
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = Preparada(e, {"LI", "LP", "LN"});
        PasadasGrabadas grabadas;
        grabadas.m = w.get();
        w->Hijas().fGraf->Motor().FijaEjecutores(&grabadas);
        const std::int32_t lpLi = Linea(*w, "LP", {{0, 0}, {10, 0}}, {"LI", "EJE"});
        const std::int32_t lnLp = Linea(*w, "LN", {{0, 5}, {10, 5}}, {"LP"});
        Linea(*w, "LI", {{0, 9}, {10, 9}});
        Linea(*w, "EJE", {{0, 20}, {10, 20}});
        w->Sesion().Dat->FijaModoVisualizacion(1);
        EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
        s.SupVisibles = true;
        w->Hijas().fGraf->Motor().valEstado(s);
        w->Entrada("mnuHerramientasSpfSelvatro")->setChecked(true);
        w->Boton(3, "InfoSpf")->setChecked(true);

        e.avisos->EsperaMensaje(c.pregunta, vbYes);
        w->Entrada(c.entrada)->trigger();
        EXPECT_TRUE(e.avisos->Agotado()) << c.entrada;
        EXPECT_EQ(grabadas.pasadas, c.pasadas) << c.entrada;
        // The recoded lines are new elements; the others keep their Ids.
        w->Sesion().Dat->FijaModoVisualizacion(0);
        std::vector<std::string> codigos;
        for (bool hay = w->Sesion().Dat->PrimerElto(); hay; hay = w->Sesion().Dat->SiguienteElto())
            if (w->Sesion().Dat->LeeElto().Tipo() == 201) codigos.push_back(w->Sesion().Dat->LeeElto().Codigo());
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, c.codigos) << c.entrada;
        EXPECT_FALSE(w->Sesion().Dat->IrAElto(lnLp)) << c.entrada;
        EXPECT_NE(w->Sesion().Dat->IrAElto(lpLi), c.entrada == std::string(EntradaSHP)) << c.entrada;
        w->Sesion().Dat->FijaModoVisualizacion(1);
        // Given back: the display mode, the tolerances, the current code,
        // the entry; the surface report off after the imported map only.
        EXPECT_EQ(w->Sesion().Dat->ModoVisualizacion(), 1);
        s = w->Hijas().fGraf->Motor().valEstado();
        EXPECT_EQ(s.DistanciaInterseccion, 0.5);
        EXPECT_EQ(s.DecimalesInterseccion, 3);
        EXPECT_EQ(w->Sesion().CodigoActual, "EJE");
        EXPECT_TRUE(w->Entrada(c.entrada)->isEnabled());
        EXPECT_EQ(s.SupVisibles, !c.informeApagado) << c.entrada;
        EXPECT_EQ(w->Entrada("mnuHerramientasSpfSelvatro")->isChecked(), !c.informeApagado) << c.entrada;
        EXPECT_EQ(w->Boton(3, "InfoSpf")->isChecked(), !c.informeApagado) << c.entrada;
        EXPECT_TRUE(w->TextEstaVisible());
        // Saved before the passes; after them only by the imported map.
        EXPECT_EQ(w->Sesion().Dat->Modificado(), !c.guardado) << c.entrada;
        w->Hijas().fGraf->Motor().FijaEjecutores(nullptr);
    }
}

// A file with none of the three codes: no pass, nothing changed.
TEST(NormalizacionPrincipal, ParcelarioSinSusCodigos) {
    EntornoPrincipal e;
    auto w = Preparada(e, {"A"});
    PasadasGrabadas grabadas;
    grabadas.m = w.get();
    w->Hijas().fGraf->Motor().FijaEjecutores(&grabadas);
    Linea(*w, "A", {{0, 0}, {10, 0}}, {"EJE"});
    ASSERT_TRUE(w->GuardarArchivoGrafico(true));
    const auto antes = compara_documentos::Elementos(*w->Sesion().Dat);
    e.avisos->EsperaMensaje("¿ Realmente desea Normalizar Parcelario ?", vbYes);
    w->Entrada(EntradaSHP)->trigger();
    EXPECT_TRUE(grabadas.pasadas.empty());
    EXPECT_EQ(compara_documentos::Elementos(*w->Sesion().Dat), antes);
    EXPECT_FALSE(w->Sesion().Dat->Modificado());
    w->Hijas().fGraf->Motor().FijaEjecutores(nullptr);
}

// The graphic window's own line tools: coincident lines of the merged
// floors and of the imported map end as one line of the parcel map's code;
// undo brings the merge back.
TEST(NormalizacionPrincipal, ConLasHerramientasDeLineas) {
    {
        EntornoPrincipal e;
        auto w = Preparada(e, {"LN", "212", "PG"});
        Linea(*w, "LN", {{0, 0}, {100, 0}});
        Linea(*w, "PG", {{0, 0}, {100, 0}});
        Linea(*w, "PG", {{0, 50}, {100, 50}});
        ASSERT_TRUE(w->GuardarArchivoGrafico(true));
        w->Sesion().Dat->FijaModoVisualizacion(0);
        const auto antes = compara_documentos::Elementos(*w->Sesion().Dat);
        e.avisos->EsperaMensaje("¿ Realmente desea hacerlo ?", vbYes);
        w->Entrada(EntradaGN)->trigger();
        const std::vector<std::string> despues = compara_documentos::Elementos(*w->Sesion().Dat);
        ASSERT_EQ(despues.size(), 2u);
        EXPECT_EQ(despues[0].rfind("LN 201 ", 0), 0u) << despues[0];
        EXPECT_NE(despues[0].find("coin={}"), std::string::npos) << despues[0];
        EXPECT_EQ(despues[1].rfind("PG 201 ", 0), 0u) << despues[1];
        double x = 0, y = 0;
        while (w->Sesion().Dat->Deshacer(x, y)) {
        }
        EXPECT_EQ(compara_documentos::Elementos(*w->Sesion().Dat), antes);
    }
    {
        EntornoPrincipal e;
        auto w = Preparada(e, {"LI", "LP", "LN"});
        for (const char* c : {"LN", "LP", "LI"}) Linea(*w, c, {{0, 0}, {100, 0}});
        for (const char* c : {"LI", "LP"}) Linea(*w, c, {{0, 0}, {0, 100}});
        e.avisos->EsperaMensaje("¿ Realmente desea Normalizar Parcelario ?", vbYes);
        w->Entrada(EntradaSHP)->trigger();
        w->Sesion().Dat->FijaModoVisualizacion(0);
        const std::vector<std::string> despues = compara_documentos::Elementos(*w->Sesion().Dat);
        ASSERT_EQ(despues.size(), 2u);
        EXPECT_EQ(despues[0].rfind("LN 201 ", 0), 0u) << despues[0];
        EXPECT_EQ(despues[1].rfind("LP 201 ", 0), 0u) << despues[1];
        for (const std::string& d : despues) EXPECT_NE(d.find("coin={}"), std::string::npos) << d;
        // Saved at the end: the file holds what the window shows.
        EXPECT_FALSE(w->Sesion().Dat->Modificado());
    }
}
