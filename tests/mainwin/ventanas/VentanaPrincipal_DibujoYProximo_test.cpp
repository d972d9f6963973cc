// The Dibujo, Modificar and Próximo menus through the real window: the
// drawing kinds and modes, the numeric options, the automatic increment,
// the graphic window's operations and the snapping options.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "graphic/ventanas/frmVondCirculo.h"
#include "graphic/ventanas/frmVondCuadricula.h"
#include "graphic/ventanas/frmVondIncrem.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/ordenes/ComandosProximo.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;

namespace {

using Cola = ColaGrafica;

// Bar indexes for Boton. A command "N:key" names the bar by this raw index, so "2:Circulo" is
// Barra3 and "4:ModoCont" is Barra5.
enum { Barra2 = 1, Barra3 = 2, Barra4 = 3, Barra5 = 4 };

// An open file whose current code has the given type and centroid kind, in
// draw mode (or view mode), with the drawing state adjusted by `ajusta`.
std::unique_ptr<frmVondMain> Abre(EntornoPrincipal& e, std::int16_t tipo, std::int16_t centroide = 0,
                                  bool visual = false, const std::function<void(EstadoVentana&)>& ajusta = {}) {
    // Unless visual, both the session and the graphic engine are switched to draw mode.
    auto w = ArrancaConArchivo(e);
    if (!visual) {
        w->Sesion().ModoVisualizacion = false;
        w->Hijas().fGraf->Motor().valModoVisualizar(false);
    }
    // The whole state is read, changed and written back in one valEstado call, so ajusta sees
    // TipoActual and CentroideActual already set.
    EstadoVentana s = w->Hijas().fGraf->Motor().valEstado();
    s.TipoActual = tipo;
    s.CentroideActual = centroide;
    if (ajusta) ajusta(s);
    w->Hijas().fGraf->Motor().valEstado(s);
    return w;
}

// Returns a copy; a later command does not change an earlier result.
EstadoVentana Graf(frmVondMain& w) { return w.Hijas().fGraf->Motor().valEstado(); }

// A menu entry by name, or a toolbar button by "barra:clave".
void Ordena(frmVondMain& w, const std::string& orden) {
    // Names beginning with "mnu" trigger the menu entry; anything else is "N:key".
    if (orden.starts_with("mnu")) {
        w.Entrada(orden)->trigger();
        return;
    }
    // Only one digit is read. For example, "4:ProxPt" gives bar 4 and key "ProxPt".
    const int barra = orden[0] - '0';
    w.Boton(barra, orden.substr(2))->trigger();
}

// Parallel to EntradasClase: index k is the same kind on the bar and in the menu, and it equals
// the stored kind (circle is 1, rectangle 2, spline 3, parallel 4, parallel spline 5).
const char* const Clases[] = {"GrNormal", "Circulo", "Rectangulo3Pts", "Spline", "Paralela", "ParalSpline"};
const char* const EntradasClase[] = {"mnuDibujoNormal",   "mnuDibujoCirculo",  "mnuDibujoRectangulo",
                                     "mnuDibujoSpline",   "mnuDibujoParalela", "mnuDibujoParalSpline"};

// The checked kind entry and pressed kind button (-1 none; -2 when they
// disagree or more than one is shown).
int ClaseMostrada(frmVondMain& w) {
    // A menu and button disagreement returns -2 at once. A second shown kind turns r into -2, and
    // it stays -2 for the rest of the loop.
    int r = -1;
    for (int k = 0; k < 6; ++k) {
        const bool m = w.Entrada(EntradasClase[k])->isChecked();
        const bool b = w.Boton(Barra3, Clases[k])->isChecked();
        if (m != b) return -2;
        if (m) r = r == -1 ? k : -2;
    }
    return r;
}

// A line of code "281" in the document, selected.
void LineaSeleccionada(frmVondMain& w) {
    // Code "281", type 201, with two points. SeleccionaElto selects the element PrimerElto lands
    // on.
    cldGElto l;
    l.Codigo("281");
    l.Tipo(201);
    l.AñadePunto(0, 0, 0);
    l.AñadePunto(10, 10, 0);
    w.Sesion().Dat->AñadeElto(l);
    w.Sesion().Dat->PrimerElto();
    w.Sesion().Dat->SeleccionaElto();
}

// Every mode control that a refresh sets: checks, pressed buttons, captions.
std::string Controles(frmVondMain& w) {
    // Builds "name=0/1 " for 12 entries and 17 buttons, then the F12 and F11 captions joined by
    // '|', so two snapshots compare as one string.
    std::string r;
    for (const char* e : {"mnuDibujoNormal", "mnuDibujoCirculo", "mnuDibujoRectangulo", "mnuDibujoSpline",
                          "mnuDibujoParalela", "mnuDibujoParalSpline", "mnuDibujoModoOrto", "mnuDibujoIncremento",
                          "mnuProximoContinuo", "mnuProximoCodigo", "mnuProximoVisualizar", "mnuProximoModoCuadricula"})
        r += std::string(e) + "=" + (w.Entrada(e)->isChecked() ? "1 " : "0 ");
    const std::pair<int, const char*> botones[] = {
        {Barra3, "GrNormal"}, {Barra3, "Circulo"},  {Barra3, "Rectangulo3Pts"}, {Barra3, "Spline"},
        {Barra3, "Paralela"}, {Barra3, "ParalSpline"}, {Barra3, "Orto"},       {Barra2, "IncAuto"},
        {Barra5, "ModoCont"}, {Barra5, "PtSituac"}, {Barra5, "PtSituAng"},      {Barra5, "PtTamAng"},
        {Barra5, "Cuadricula"}, {Barra5, "ProxBloq"}, {Barra5, "ProxCod"},      {Barra5, "ProxPt"},
        {Barra5, "ProxLin"}};
    for (const auto& [b, k] : botones) r += std::string(k) + "=" + (w.Boton(b, k)->isChecked() ? "1 " : "0 ");
    r += w.Entrada("mnuDibujoConmutar")->text().toStdString() + "|" + w.Entrada("mnuProximoModo")->text().toStdString();
    return r;
}

}  // namespace

TEST(ModosDibujoPrincipal, TitulosAtajosYSubmenus) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    CompruebaTitulos(*w, {
        {"mnuDibujoConmutar", "&Conmutar modo Puntual/Lineal", "F12"},
        {"mnuDibujoModoOrto", "Modo &Orto", "F8"},
        {"mnuDibujoCambiarZ", "Cambiar cota (&z)", "Ctrl+F"},
        {"mnuDibujoIncremento", "&Incremento automático", ""},
        {"mnuDibujoHerenciaAtributos", "Atributos por &herencia", "Shift+F4"},
        {"mnuDibujoHerenciaCota", "Cota (z) por herencia", "Ctrl+Shift+F4"},
        {"mnuDibujoNormal", "&Normal", "Ctrl+N"},
        {"mnuDibujoCirculo", "Círc&ulo / Arco", "Ctrl+O"},
        {"mnuDibujoRectangulo", "&Rectángulo", "Ctrl+R"},
        {"mnuDibujoSpline", "In&terpolación de puntos", "Ctrl+T"},
        {"mnuDibujoParalela", "&Paralela", "Ctrl+P"},
        {"mnuDibujoParalSpline", "Paralela má&s interpolación", "Ctrl+M"},
        {"mnuDibujoAnchoParalela", "&Distancia entre paralelas", "Ctrl+W"},
        {"mnuDibujoCalcularAngulo", "Calcular ángu&lo", "Ctrl+H"},
        {"mnuDibujoOpcionesModoCirculo", "Modo de obtención del Círculo / Arco (&q)", "Ctrl+Q"},
        {"mnuDibujoOpcionesNumParal", "&Número de paralelas", ""},
        {"mnuDibujoOpcionesAnchoParal", "&Distancia (numérica) entre paralelas", ""},
        {"mnuDibujoOpcionesGrado", "&Grado de interpolación de puntos", ""},
        {"mnuProximoCerrarLinea", "Cerrar &línea", "F5"},
        {"mnuProximoContinuo", "Pro&ximidad continua en botón principal", "F9"},
        {"mnuProximoModo", "Proximidad &preferente al Punto o la Línea", "F11"},
        {"mnuProximoCodigo", "Proximidad exclusiva al &código actual", "Shift+F2"},
        {"mnuProximoModoCuadricula", "Modo Cuad&rícula", "Shift+F11"},
        {"mnuProximoDistancia", "&Distancia de proximidad", ""},
        {"mnuProximoVisualizar", "&Visualizar indicador del punto próximo", ""},
        {"mnuProximoDistIntersecLineas", "Proximidad en &intersección de líneas", ""},
        {"mnuProximoDecIntersecLineas", "De&cimales en intersección de líneas", ""},
    });
    // No two entries share a shortcut: Qt would run neither.
    std::map<std::string, std::string> atajos;
    // Menus are skipped. The first entry to take a shortcut keeps it, and a later one is reported
    // with both names.
    for (const Comando& c : w->Comandos.Todos()) {
        if (c.Clase == ClaseComando::Menu) continue;  // menus are reached by their access letter
        const std::string& nombre = c.Nombre;
        QAction* a = w->Entrada(nombre);
        ASSERT_NE(a, nullptr) << nombre;
        const std::string k = a->shortcut().toString().toStdString();
        if (k.empty()) continue;
        const auto [i, nuevo] = atajos.emplace(k, nombre);
        EXPECT_TRUE(nuevo) << k << ": " << i->second << " y " << nombre;
    }
    // "Borrar último punto" ends in "<---" at its fiftieth character.
    const QString borrar = w->Entrada("mnuDibujoBorrarUltimo")->text();
    // The length is counted in QString characters, including the '&'.
    EXPECT_EQ(borrar.size(), 50);
    EXPECT_TRUE(borrar.startsWith(QString::fromUtf8("&Borrar último punto ")));
    EXPECT_TRUE(borrar.endsWith(QStringLiteral(" <---")));
    // The two option sub-menus hold their entries, and nothing else does.
    auto lista = [](QMenu* m) {
        QStringList r;
        for (QAction* a : m->actions())
            if (!a->isSeparator()) r << a->objectName();
        return r.join(",").toStdString();
    };
    EXPECT_EQ(lista(w->Entrada("mnuDibujoOpciones")->menu()),
              "mnuDibujoOpcionesNumParal,mnuDibujoOpcionesAnchoParal,mnuDibujoOpcionesGrado");
    EXPECT_EQ(lista(w->Entrada("mnuProximoOpciones")->menu()),
              "mnuProximoDistancia,mnuProximoVisualizar,mnuProximoDistIntersecLineas,mnuProximoDecIntersecLineas");
    EXPECT_EQ(lista(w->Controles().Menus["mnuProximo"]),
              "mnuProximoCerrarLinea,mnuProximoContinuo,mnuProximoModo,mnuProximoCodigo,mnuProximoReferencia,"
              "mnuProximoModoCuadricula,mnuProximoOpciones");
    // Every entry of the Dibujo menu that existed before is still there once.
    const QStringList dibujo = QString::fromStdString(lista(w->Controles().Menus["mnuDibujo"])).split(',');
    // Each of these names must appear exactly once in the Dibujo menu.
    for (const char* n : {"mnuDibujoModoDibujo", "mnuDibujoAGRefDuplicar", "mnuDibujoCambiarAtributos",
                          "mnuDibujoCambiarEstilo", "mnuDibujoOpciones", "mnuDibujoCambiarZ"})
        EXPECT_EQ(dibujo.count(QString::fromUtf8(n)), 1) << n;
}

// The drawing kind: (code type, mode, orthogonal, continuous, command) to
// (kind stored, kind shown, orthogonal, continuous, beeps).
TEST(ModosDibujoPrincipal, ClasesDeDibujo) {
    struct Caso {
        std::int16_t tipo;
        bool visual, orto, continuo;
        const char* orden;
        std::int16_t clase;  // in the graphic window
        int mostrada;        // -1 none
        bool ortoDespues, continuoDespues;
        int pitidos;
    } casos[] = {
        {201, false, false, false, "2:Circulo", 1, 1, false, false, 0},
        {202, false, false, false, "mnuDibujoSpline", 3, 3, false, false, 0},
        {203, false, false, true, "2:Paralela", 4, 4, false, true, 0},
        // Not a line: kind 0 with nothing shown.
        {101, false, false, false, "2:Circulo", 0, -1, false, false, 0},
        // ... and one beep from the continuous input when orthogonal mode is on.
        {101, false, true, false, "mnuDibujoParalela", 0, -1, true, false, 1},
        // Orthogonal mode goes with circles and interpolated curves...
        {201, false, true, false, "2:Circulo", 1, 1, false, false, 0},
        {201, false, true, false, "2:Spline", 3, 3, false, false, 0},
        {201, false, true, false, "mnuDibujoParalSpline", 5, 5, false, false, 0},
        // ... not with rectangles, where continuous input goes off.
        {201, false, true, true, "2:Rectangulo3Pts", 2, 2, true, false, 0},
        {201, false, false, true, "mnuDibujoRectangulo", 2, 2, false, false, 0},
        // An enclosure takes no continuous input with any kind.
        {401, false, false, true, "2:Paralela", 4, 4, false, false, 0},
        {401, false, false, true, "2:GrNormal", 0, 0, false, false, 0},
        // View mode: nothing shown, the window untouched, no beep.
        {201, true, false, true, "2:Circulo", 4, -1, false, true, 0},
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = Abre(e, c.tipo, 0, c.visual, [&](EstadoVentana& s) {
            s.ModoOrto = c.orto;
            s.ModoContinuo = c.continuo;
            // The view case presets kind 4, so an untouched window still reads 4 afterwards.
            s.ModoGrafico = c.visual ? 4 : 0;
        });
        // The orthogonal checks are set to match the state, so any change seen was made by the
        // command.
        w->Entrada("mnuDibujoModoOrto")->setChecked(c.orto);
        w->Boton(Barra3, "Orto")->setChecked(c.orto);
        const int antes = e.avisos->pitidos;
        Ordena(*w, c.orden);
        const std::string n = std::to_string(c.tipo) + " " + c.orden;
        const EstadoVentana s = Graf(*w);
        EXPECT_EQ(s.ModoGrafico, c.clase) << n;
        // The session mirrors the window's kind, except in view mode where it stays 0.
        EXPECT_EQ(w->Sesion().Estado.ModoGrafico, c.visual ? 0 : c.clase) << n;
        EXPECT_EQ(ClaseMostrada(*w), c.mostrada) << n;
        EXPECT_EQ(s.ModoOrto, c.ortoDespues) << n;
        EXPECT_EQ(w->Entrada("mnuDibujoModoOrto")->isChecked(), c.ortoDespues) << n;
        EXPECT_EQ(w->Boton(Barra3, "Orto")->isChecked(), c.ortoDespues) << n;
        EXPECT_EQ(s.ModoContinuo, c.continuoDespues) << n;
        EXPECT_EQ(e.avisos->pitidos - antes, c.pitidos) << n;
    }
}

// Orthogonal mode, continuous input and the F12 switch of a line code.
TEST(ModosDibujoPrincipal, OrtoYContinuo) {
    struct Caso {
        std::int16_t tipo, clase;
        bool visual, orto, continuo;
        const char* orden;
        bool ortoDespues, continuoDespues;
        int pitidos;
        const char* conmutar;  // caption of the F12 entry afterwards (nullptr: not looked at)
    } casos[] = {
        {201, 0, false, false, true, "mnuDibujoModoOrto", true, false, 0, nullptr},
        {401, 4, false, false, false, "2:Orto", true, false, 0, nullptr},
        {201, 0, false, true, false, "2:Orto", false, false, 0, nullptr},
        {201, 1, false, false, false, "2:Orto", false, false, 1, nullptr},
        {201, 3, false, false, false, "mnuDibujoModoOrto", false, false, 1, nullptr},
        {101, 0, false, false, false, "2:Orto", true, false, 0, nullptr},  // any code type
        {201, 0, true, false, false, "2:Orto", false, false, 1, nullptr},  // view mode
        {201, 0, false, false, false, "4:ModoCont", false, true, 0, nullptr},
        {201, 0, false, true, false, "4:ModoCont", true, false, 1, nullptr},
        {201, 2, false, false, false, "4:ModoCont", false, false, 1, nullptr},
        {401, 0, false, false, false, "4:ModoCont", false, false, 1, nullptr},
        {101, 0, false, false, false, "4:ModoCont", false, false, 1, nullptr},
        {202, 0, false, false, false, "mnuDibujoConmutar", false, true, 0, "&Conmutar modo Lineal"},
        {202, 0, false, false, true, "mnuDibujoConmutar", false, false, 0, "&Conmutar modo Lineal"},
        {201, 0, false, true, false, "mnuDibujoConmutar", true, false, 1, "&Conmutar modo Lineal"},
        {401, 0, false, false, false, "mnuDibujoConmutar", false, false, 1, "&Conmutar modo Puntual/Lineal"},
        {311, 0, false, false, false, "mnuDibujoConmutar", false, false, 1, "&Conmutar modo Puntual/Lineal"},
        {201, 0, true, false, false, "mnuDibujoConmutar", false, false, 1, "&Conmutar modo Puntual/Lineal"},
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = Abre(e, c.tipo, 0, c.visual, [&](EstadoVentana& s) {
            s.ModoGrafico = c.clase;
            s.ModoOrto = c.orto;
            s.ModoContinuo = c.continuo;
        });
        // A placeholder caption, so a checked caption is known to have been written by the
        // command.
        w->Entrada("mnuDibujoConmutar")->setText("?");
        w->Boton(Barra5, "ModoCont")->setChecked(c.continuo);
        w->Entrada("mnuDibujoModoOrto")->setChecked(c.orto);
        w->Boton(Barra3, "Orto")->setChecked(c.orto);
        const int antes = e.avisos->pitidos;
        Ordena(*w, c.orden);
        const std::string n = std::to_string(c.tipo) + " " + c.orden + " clase " + std::to_string(c.clase);
        const EstadoVentana s = Graf(*w);
        EXPECT_EQ(s.ModoOrto, c.ortoDespues) << n;
        EXPECT_EQ(w->Boton(Barra3, "Orto")->isChecked(), c.ortoDespues) << n;
        EXPECT_EQ(w->Entrada("mnuDibujoModoOrto")->isChecked(), c.ortoDespues) << n;
        EXPECT_EQ(s.ModoContinuo, c.continuoDespues) << n;
        EXPECT_EQ(w->Boton(Barra5, "ModoCont")->isChecked(), c.continuoDespues) << n;
        EXPECT_EQ(e.avisos->pitidos - antes, c.pitidos) << n;
        if (c.conmutar) {
            EXPECT_EQ(w->Entrada("mnuDibujoConmutar")->text().toStdString(), c.conmutar) << n;
        }
    }
}

// F12 cycles the point placement of point codes; the buttons choose one.
TEST(ModosDibujoPrincipal, ModosPuntuales) {
    struct Caso {
        std::int16_t tipo;
        std::vector<const char*> ordenes;
        std::vector<int> modos;  // ModoPunto after each command
        int pitidos;
    } casos[] = {
        {101, {"mnuDibujoConmutar", "mnuDibujoConmutar", "mnuDibujoConmutar"}, {1, 3, 0}, 0},
        {303, {"mnuDibujoConmutar", "4:PtTamAng", "4:PtSituac"}, {1, 3, 0}, 0},
        {111, {"mnuDibujoConmutar", "mnuDibujoConmutar"}, {3, 0}, 0},
        // An image takes no angle alone: that button gives position only.
        {111, {"4:PtTamAng", "4:PtSituAng"}, {3, 0}, 0},
        // A line has no point placement.
        {201, {"4:PtSituAng"}, {0}, 1},
    };
    // Buttons 0, 1 and 2 stand for ModoPunto 0, 1 and 3, as the check below maps them.
    const char* botones[] = {"PtSituac", "PtSituAng", "PtTamAng"};
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = Abre(e, c.tipo, 0, false, [](EstadoVentana& s) { s.ModoContinuo = false; });
        // Pre-checked so the test can see point codes uncheck it.
        w->Boton(Barra5, "ModoCont")->setChecked(true);
        for (std::size_t i = 0; i < c.ordenes.size(); ++i) {
            Ordena(*w, c.ordenes[i]);
            const std::string n = std::to_string(c.tipo) + " " + c.ordenes[i];
            const int modo = Graf(*w).ModoPunto;
            EXPECT_EQ(modo, c.modos[i]) << n;
            const bool puntual = c.tipo != 201;
            for (int b = 0; b < 3; ++b) {
                const bool esperado = puntual && modo == (b == 0 ? 0 : b == 1 ? 1 : 3);
                EXPECT_EQ(w->Boton(Barra5, botones[b])->isChecked(), esperado) << n << " " << botones[b];
            }
            if (puntual) {
                EXPECT_FALSE(w->Boton(Barra5, "ModoCont")->isChecked()) << n;
            }
        }
        // After F12 on a point code the caption names the point mode only.
        if (c.tipo != 201 && std::string(c.ordenes[0]) == "mnuDibujoConmutar") {
            EXPECT_EQ(w->Entrada("mnuDibujoConmutar")->text().toStdString(), "&Conmutar modo Puntual");
        }
        EXPECT_EQ(e.avisos->pitidos, c.pitidos) << c.tipo;
    }
}

// The numeric prompts from their menu entries: gate, prompt, messages, field.
TEST(ModosDibujoPrincipal, OpcionesNumericas) {
    struct Caso {
        const char* entrada;
        std::int16_t tipo;
        bool visual;
        std::optional<std::string> respuesta;  // nothing: no prompt expected
        bool cancelar;
        std::vector<std::pair<std::string, int>> mensajes;  // text and buttons, in order
        OpcionNumerica opcion;
        double valor;
        int pitidos;
    } casos[] = {
        {"mnuDibujoOpcionesNumParal", 201, false, "2.5", false, {{"Nuevo número de paralelas: 2", vbOKOnly}},
         OpcionNumerica::NumParalelas, 2, 0},
        {"mnuDibujoOpcionesNumParal", 201, false, "4", false, {}, OpcionNumerica::NumParalelas, 3, 1},
        {"mnuDibujoOpcionesNumParal", 201, false, " 3", false, {}, OpcionNumerica::NumParalelas, 3, 0},
        {"mnuDibujoOpcionesNumParal", 201, true, std::nullopt, false, {}, OpcionNumerica::NumParalelas, 3, 1},
        {"mnuDibujoOpcionesAnchoParal", 201, false, "0,0002", false,
         {{"Nueva distancia entre paralelas: 0.0010", vbOKOnly}}, OpcionNumerica::DistanciaParalelas, 0.001, 0},
        {"mnuDibujoOpcionesAnchoParal", 201, false, "", true, {}, OpcionNumerica::DistanciaParalelas, 1, 1},
        {"mnuDibujoOpcionesGrado", 201, false, "8", false, {}, OpcionNumerica::GradoInterpolacion, 3, 1},
        {"mnuDibujoOpcionesGrado", 201, false, "7", false, {{"Nuevo grado de interpolación de puntos: 7", vbOKOnly}},
         OpcionNumerica::GradoInterpolacion, 7, 0},
        // The snap options need no draw mode.
        {"mnuProximoDistancia", 201, true, "0,0004", false, {{"Nueva distancia del modo próximo: 0.0010", vbOKOnly}},
         OpcionNumerica::DistanciaProximo, 0.001, 0},
        {"mnuProximoDistancia", 201, true, "-1", false, {}, OpcionNumerica::DistanciaProximo, 2.5, 1},
        {"mnuProximoDistIntersecLineas", 201, true, "", true, {}, OpcionNumerica::DistanciaInterseccion, 1, 1},
        {"mnuProximoDistIntersecLineas", 201, false, "2", false,
         {{"Nueva distancia de proximidad en la intersección de líneas: 2.0000 cms.", vbOKOnly}},
         OpcionNumerica::DistanciaInterseccion, 2, 0},
        {"mnuProximoDecIntersecLineas", 201, true, "3", false,
         {{"Nuevo n. de decimales en la intersección de líneas: 3", vbOKOnly},
          {"El valor 3 decimales dará problemas en\r\ncálculo de superficies y en formato FICC.", vbExclamation}},
         OpcionNumerica::DecimalesInterseccion, 3, 0},
        {"mnuProximoDecIntersecLineas", 201, false, "2,5", false, {}, OpcionNumerica::DecimalesInterseccion, 2, 0},
        {"mnuProximoDecIntersecLineas", 201, false, "4", false, {}, OpcionNumerica::DecimalesInterseccion, 2, 1},
        // The height: not for codes without one, nor in view mode.
        {"mnuDibujoCambiarZ", 203, false, "1,5", false, {}, OpcionNumerica::Cota, 1.5, 0},
        {"mnuDibujoCambiarZ", 203, false, "10000001", false, {}, OpcionNumerica::Cota, 0, 1},
        {"mnuDibujoCambiarZ", 302, false, "nan", false, {}, OpcionNumerica::Cota, 0, 1},
        {"mnuDibujoCambiarZ", 201, false, std::nullopt, false, {}, OpcionNumerica::Cota, 0, 1},
        {"mnuDibujoCambiarZ", 111, false, std::nullopt, false, {}, OpcionNumerica::Cota, 0, 1},
        {"mnuDibujoCambiarZ", 203, true, std::nullopt, false, {}, OpcionNumerica::Cota, 0, 1},
        {"1:CotaZ", 101, false, "-7", false, {}, OpcionNumerica::Cota, -7, 0},
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = Abre(e, c.tipo, 0, c.visual, [](EstadoVentana& s) {
            s.NumParalelas = 3;
            s.GradoInterpolacion = 3;
            s.DistanciaParalelas = 1;
            s.DistanciaProximo = 2.5;
            s.DistanciaInterseccion = 1;
            s.DecimalesInterseccion = 2;
            s.Cota = 0;
        });
        const std::string n = std::string(c.entrada) + " '" + c.respuesta.value_or("-") + "'";
        // The expected prompt is built from the option's value before the command, the same value
        // the command starts from.
        const PreguntaOpcion p = PreguntaDe(c.opcion, LeeOpcion(Graf(*w), c.opcion));
        // The third argument tells whether the prompt is accepted; cancelled cases answer with it
        // false.
        if (c.respuesta) e.avisos->EsperaEntrada(p.Texto, *c.respuesta, !c.cancelar);
        for (const auto& m : c.mensajes) e.avisos->EsperaMensaje(m.first);
        // Only the prompts and messages shown by this command are checked for the title.
        const std::size_t antes = e.avisos->mostrados.size();
        const int pitidos = e.avisos->pitidos;
        Ordena(*w, c.entrada);
        ASSERT_TRUE(e.avisos->Agotado()) << n;
        EXPECT_EQ(e.avisos->pitidos - pitidos, c.pitidos) << n;
        EXPECT_DOUBLE_EQ(LeeOpcion(Graf(*w), c.opcion), c.valor) << n;
        // Every prompt and message carries the option's title.
        for (std::size_t i = antes; i < e.avisos->mostrados.size(); ++i)
            EXPECT_TRUE(e.avisos->mostrados[i].starts_with(p.Titulo + "|")) << n << ": " << e.avisos->mostrados[i];
        // The expected buttons are matched against the last entries of botonesMostrados, in order.
        for (std::size_t i = 0; i < c.mensajes.size(); ++i)
            EXPECT_EQ(e.avisos->botonesMostrados[e.avisos->botonesMostrados.size() - c.mensajes.size() + i],
                      c.mensajes[i].second)
                << n;
    }
}

// Without a file each option prompt refuses with a beep and asks nothing.
TEST(ModosDibujoPrincipal, OpcionesSinArchivo) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    const char* entradas[] = {"mnuDibujoOpcionesNumParal", "mnuDibujoOpcionesAnchoParal", "mnuDibujoOpcionesGrado",
                              "mnuDibujoCambiarZ",         "mnuProximoDistancia",         "mnuProximoDistIntersecLineas",
                              "mnuProximoDecIntersecLineas", "mnuDibujoOpcionesModoCirculo"};
    for (const char* n : entradas) {
        const int antes = e.avisos->pitidos;
        w->Entrada(n)->trigger();
        EXPECT_EQ(e.avisos->pitidos - antes, 1) << n;
    }
}

TEST(ModosDibujoPrincipal, IncrementoAutomatico) {
    EntornoPrincipal e;
    // A label: the first use checks the entry and opens the dialog ...
    auto w = Abre(e, 301, -32767, false, [](EstadoVentana& s) { s.TipoIncremento = 11; });
    bool abierto = false;
    AlAbrirse([&](QWidget* d) {
        auto* f = dynamic_cast<frmVondIncrem*>(d);
        ASSERT_NE(f, nullptr);
        abierto = true;
        EXPECT_TRUE(f->optAlfa1->isChecked());
        f->optNum2->setChecked(true);
        f->chkDetras->setChecked(true);
        f->cmdAceptar->click();
    });
    w->Boton(Barra2, "IncAuto")->trigger();
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(Graf(*w).IncrementoRotulo);
    EXPECT_EQ(Graf(*w).TipoIncremento, 102);
    EXPECT_FALSE(Graf(*w).IncrementoAuto);
    EXPECT_TRUE(w->Entrada("mnuDibujoIncremento")->isChecked());
    EXPECT_TRUE(w->Boton(Barra2, "IncAuto")->isChecked());
    // ... the second unchecks it without the dialog.
    w->Entrada("mnuDibujoIncremento")->trigger();
    EXPECT_FALSE(Graf(*w).IncrementoRotulo);
    EXPECT_EQ(Graf(*w).TipoIncremento, 102);
    EXPECT_FALSE(w->Entrada("mnuDibujoIncremento")->isChecked());
    EXPECT_FALSE(w->Boton(Barra2, "IncAuto")->isChecked());
    EXPECT_EQ(e.avisos->pitidos, 0);

    struct Caso {
        std::int16_t tipo, centroide;
        bool visual;
        bool incrementoAuto, marcada;
        int pitidos;
    } casos[] = {
        {303, 1340, false, true, true, 0},    // a parcel centroid number: no dialog
        {102, 1540, false, true, true, 0},
        {303, 1150, false, false, false, 1},  // a block centroid
        {201, -32767, false, false, false, 1},
        {303, 1340, true, false, false, 1},   // view mode
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e2;
        auto v = Abre(e2, c.tipo, c.centroide, c.visual);
        // The entry is pre-checked before its trigger, so its check afterwards shows only what the
        // handler decided.
        v->Entrada("mnuDibujoIncremento")->setChecked(true);
        v->Entrada("mnuDibujoIncremento")->trigger();
        const std::string n = std::to_string(c.tipo) + "/" + std::to_string(c.centroide);
        EXPECT_EQ(Graf(*v).IncrementoAuto, c.incrementoAuto) << n;
        EXPECT_FALSE(Graf(*v).IncrementoRotulo) << n;
        EXPECT_EQ(v->Entrada("mnuDibujoIncremento")->isChecked(), c.marcada) << n;
        EXPECT_EQ(v->Boton(Barra2, "IncAuto")->isChecked(), c.marcada) << n;
        EXPECT_EQ(e2.avisos->pitidos, c.pitidos) << n;
    }
}

// Commands that start an operation in the graphic window, in each state:
// the commands it is handed ("P": one beep and none).
TEST(ModosDibujoPrincipal, OperacionesDeLaVentanaGrafica) {
    using enum CodigoComando;
    // Indexes the columns of resultado. "P" means one beep and an empty queue.
    enum Estado { SinArchivo, Visual, Dibujo, DibujoConSel, VisualConSel, EditorAbierto };
    struct Caso {
        const char* orden;
        std::string resultado[6];
    } casos[] = {
        {"mnuDibujoBorrarUltimo",
         {"P", Encolados(BorrarUltimo), Encolados(BorrarUltimo), Encolados(BorrarUltimo), Encolados(BorrarUltimo),
          Encolados(BorrarUltimo)}},
        {"4:BackSpc",
         {"P", Encolados(BorrarUltimo), Encolados(BorrarUltimo), Encolados(BorrarUltimo), Encolados(BorrarUltimo),
          Encolados(BorrarUltimo)}},
        {"mnuDibujoHerenciaAtributos",
         {"P", "P", Encolados(Cancela, Cancela, Cancela, AtributosHerencia),
          Encolados(Cancela, Cancela, Cancela, AtributosHerencia), "P", "P"}},
        {"3:ZHerencia",
         {"P", "P", Encolados(Cancela, Cancela, Cancela, AtributosZHerencia),
          Encolados(Cancela, Cancela, Cancela, AtributosZHerencia), "P", "P"}},
        {"mnuDibujoAnchoParalela",
         {"P", "P", Encolados(Cancela, Cancela, AnchoParalela), Encolados(Cancela, Cancela, AnchoParalela), "P",
          Encolados(Cancela, Cancela, AnchoParalela)}},
        {"mnuDibujoCalcularAngulo",
         {"P", Encolados(Cancela, Cancela, CalcularAngulo), Encolados(Cancela, Cancela, CalcularAngulo),
          Encolados(Cancela, Cancela, CalcularAngulo), Encolados(Cancela, Cancela, CalcularAngulo),
          Encolados(Cancela, Cancela, CalcularAngulo)}},
        {"2:Angulo",
         {"P", Encolados(Cancela, Cancela, CalcularAngulo), Encolados(Cancela, Cancela, CalcularAngulo),
          Encolados(Cancela, Cancela, CalcularAngulo), Encolados(Cancela, Cancela, CalcularAngulo),
          Encolados(Cancela, Cancela, CalcularAngulo)}},
        // Cerrar línea: the line being drawn, or with a selection in draw
        // mode the selected line.
        {"mnuProximoCerrarLinea",
         {"P", Encolados(CerrarLinea), Encolados(CerrarLinea), Encolados(ModificarCerrar), Encolados(CerrarLinea),
          Encolados(CerrarLinea)}},
        {"4:CerrarLin",
         {"P", Encolados(CerrarLinea), Encolados(CerrarLinea), Encolados(ModificarCerrar), Encolados(CerrarLinea),
          Encolados(CerrarLinea)}},
    };
    for (int estado = SinArchivo; estado <= EditorAbierto; ++estado) {
        for (const Caso& c : casos) {
            EntornoPrincipal e;
            std::unique_ptr<frmVondMain> w;
            if (estado == SinArchivo) {
                w = e.Arranca();
            } else {
                const bool visual = estado == Visual || estado == VisualConSel;
                w = Abre(e, 201, 0, visual);
                if (estado == DibujoConSel || estado == VisualConSel) LineaSeleccionada(*w);
                // The codes editor counts as open while its entry is disabled.
                if (estado == EditorAbierto) w->Entrada("mnuCodigosEditar")->setEnabled(false);
            }
            Cola cola;
            // The queue listens only when a graphic window exists; without a file it stays empty.
            if (w->Hijas().fGraf) cola.Escucha(w->Hijas().fGraf);
            const int antes = e.avisos->pitidos;
            Ordena(*w, c.orden);
            const std::string esperado = c.resultado[estado];
            const std::string n = std::string(c.orden) + " en estado " + std::to_string(estado);
            EXPECT_EQ(e.avisos->pitidos - antes, esperado == "P" ? 1 : 0) << n;
            EXPECT_EQ(cola.Texto(), esperado == "P" ? "" : esperado) << n;
        }
    }
}

TEST(ModosDibujoPrincipal, ModoDelCirculoTerminaEnCirculo) {
    struct Caso {
        std::int16_t tipo;
        // ModoCirculo 2 is shown as optModo[1]. optModo[2] and optModo[3] both give mode 3, the
        // second with ArcoCirculo set.
        int opcion;  // -1: closed without changes
        std::int16_t modo;
        bool arco;
        int clase;  // kind shown afterwards
    } casos[] = {
        {201, 3, 3, true, 1},
        {201, -1, 2, false, 1},  // closed without changes: the circle kind still
        {203, 2, 3, false, 1},
        {101, 3, 3, true, -1},   // a symbol: the mode is kept, no kind
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = Abre(e, c.tipo, 0, false, [](EstadoVentana& s) {
            s.ModoCirculo = 2;
            s.ArcoCirculo = false;
            s.RadioCirculo = 5;
        });
        std::string estado;
        AlAbrirse([&](QWidget* d) {
            auto* f = dynamic_cast<frmVondCirculo*>(d);
            ASSERT_NE(f, nullptr);
            // The status panel is read while the dialog is still open.
            estado = w->Panel(1);
            EXPECT_TRUE(f->optModo[1]->isChecked());
            if (c.opcion >= 0) f->optModo[c.opcion]->click();
            f->cmdOk->click();
        });
        w->Boton(Barra3, "PROPCirculo")->trigger();
        const std::string n = std::to_string(c.tipo) + " opción " + std::to_string(c.opcion);
        EXPECT_EQ(estado, "  Modo de obtención del Círculo / Arco") << n;
        const EstadoVentana s = Graf(*w);
        EXPECT_EQ(s.ModoCirculo, c.modo) << n;
        EXPECT_EQ(s.ArcoCirculo, c.arco) << n;
        EXPECT_EQ(s.RadioCirculo, 5) << n;
        EXPECT_EQ(ClaseMostrada(*w), c.clase) << n;
        // With no kind shown, the stored kind is 0.
        EXPECT_EQ(s.ModoGrafico, c.clase < 0 ? 0 : c.clase) << n;
    }
}

// Without a file every Próximo entry refuses and shows "off", except the
// indicator, which is shown checked; the graphic window's request is silent.
TEST(ProximoPrincipal, SinArchivo) {
    // What each command shows off: C continuous snap, K current code only,
    // G grid mode, M the preference (caption and both buttons), V the
    // indicator shown checked, - nothing of its own.
    struct Caso {
        const char* orden;
        char apaga;
    } casos[] = {
        {"mnuProximoContinuo", 'C'}, {"4:ProxBloq", 'C'},         {"mnuProximoModo", 'M'},
        {"4:ProxPt", 'M'},           {"4:ProxLin", 'M'},          {"mnuProximoCodigo", 'K'},
        {"4:ProxCod", 'K'},          {"mnuProximoVisualizar", 'V'}, {"mnuProximoModoCuadricula", 'G'},
        {"4:Cuadricula", 'G'},       {"mnuProximoCerrarLinea", '-'},
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = e.Arranca();
        // Every control is preset on (the indicator off, the caption "?"), so each row can see
        // exactly which one its command changes.
        for (const char* n : {"mnuProximoContinuo", "mnuProximoCodigo", "mnuProximoModoCuadricula"})
            w->Entrada(n)->setChecked(true);
        w->Entrada("mnuProximoVisualizar")->setChecked(false);
        for (const char* k : {"ProxBloq", "ProxCod", "Cuadricula", "ProxPt"}) w->Boton(Barra5, k)->setChecked(true);
        w->Entrada("mnuProximoModo")->setText("?");
        Ordena(*w, c.orden);
        const std::string o = c.orden;
        EXPECT_EQ(e.avisos->pitidos, 1) << o;
        EXPECT_EQ(!w->Entrada("mnuProximoContinuo")->isChecked(), c.apaga == 'C') << o;
        EXPECT_EQ(!w->Boton(Barra5, "ProxBloq")->isChecked(), c.apaga == 'C') << o;
        EXPECT_EQ(!w->Entrada("mnuProximoCodigo")->isChecked(), c.apaga == 'K') << o;
        EXPECT_EQ(!w->Boton(Barra5, "ProxCod")->isChecked(), c.apaga == 'K') << o;
        EXPECT_EQ(!w->Entrada("mnuProximoModoCuadricula")->isChecked(), c.apaga == 'G') << o;
        EXPECT_EQ(!w->Boton(Barra5, "Cuadricula")->isChecked(), c.apaga == 'G') << o;
        EXPECT_EQ(!w->Boton(Barra5, "ProxPt")->isChecked(), c.apaga == 'M') << o;
        EXPECT_EQ(w->Entrada("mnuProximoModo")->text().toStdString(),
                  c.apaga == 'M' ? "Proximidad &preferente al Punto o la Línea" : "?")
            << o;
        EXPECT_EQ(w->Entrada("mnuProximoVisualizar")->isChecked(), c.apaga == 'V') << o;
    }
    // The graphic window's request: no beep, continuous snap shown off.
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->Entrada("mnuProximoContinuo")->setChecked(true);
    w->Boton(Barra5, "ProxBloq")->setChecked(true);
    // Called directly, as the graphic window's request would be.
    PonerProximidadContinua(w->Sesion(), *w, true);
    EXPECT_EQ(e.avisos->pitidos, 0);
    EXPECT_FALSE(w->Entrada("mnuProximoContinuo")->isChecked());
    EXPECT_FALSE(w->Boton(Barra5, "ProxBloq")->isChecked());
}

TEST(ProximoPrincipal, OpcionesDeProximidad) {
    EntornoPrincipal e;
    auto w = Abre(e, 201, 0, false, [](EstadoVentana& s) {
        s.ProximoPreferenteLinea = false;
        s.ProximoContinuo = false;
        s.ProximoCodigo = false;
        s.VisualizarProximo = false;
    });
    // Preference: from the point, the entry changes to the line and names
    // the point as its next choice.
    w->Entrada("mnuProximoModo")->trigger();
    EXPECT_TRUE(Graf(*w).ProximoPreferenteLinea);
    // The caption names the next choice: after changing to the line it offers the point.
    EXPECT_EQ(w->Entrada("mnuProximoModo")->text().toStdString(), "Proximidad &preferente al Punto");
    EXPECT_TRUE(w->Boton(Barra5, "ProxLin")->isChecked());
    EXPECT_FALSE(w->Boton(Barra5, "ProxPt")->isChecked());
    w->Entrada("mnuProximoModo")->trigger();
    EXPECT_FALSE(Graf(*w).ProximoPreferenteLinea);
    EXPECT_EQ(w->Entrada("mnuProximoModo")->text().toStdString(), "Proximidad &preferente a la Línea");
    // "ProxPt" with the point already preferred writes the same state.
    w->Boton(Barra5, "ProxPt")->trigger();
    EXPECT_FALSE(Graf(*w).ProximoPreferenteLinea);
    EXPECT_TRUE(w->Boton(Barra5, "ProxPt")->isChecked());
    EXPECT_FALSE(w->Boton(Barra5, "ProxLin")->isChecked());
    w->Boton(Barra5, "ProxLin")->trigger();
    EXPECT_TRUE(Graf(*w).ProximoPreferenteLinea);

    // Continuous snap (F9) and its button.
    w->Entrada("mnuProximoContinuo")->trigger();
    EXPECT_TRUE(Graf(*w).ProximoContinuo);
    EXPECT_TRUE(w->Boton(Barra5, "ProxBloq")->isChecked());
    w->Boton(Barra5, "ProxBloq")->trigger();
    EXPECT_FALSE(Graf(*w).ProximoContinuo);
    EXPECT_FALSE(w->Entrada("mnuProximoContinuo")->isChecked());
    // The graphic window's request sets continuous snap and the indicator.
    PonerProximidadContinua(w->Sesion(), *w, true);
    EXPECT_TRUE(Graf(*w).ProximoContinuo);
    EXPECT_TRUE(Graf(*w).VisualizarProximo);
    EXPECT_TRUE(w->Entrada("mnuProximoContinuo")->isChecked());
    EXPECT_TRUE(w->Entrada("mnuProximoVisualizar")->isChecked());
    EXPECT_TRUE(w->Boton(Barra5, "ProxBloq")->isChecked());
    PonerProximidadContinua(w->Sesion(), *w, false);
    EXPECT_FALSE(Graf(*w).ProximoContinuo);
    EXPECT_FALSE(Graf(*w).VisualizarProximo);
    EXPECT_FALSE(w->Entrada("mnuProximoVisualizar")->isChecked());
    // The indicator alone.
    w->Entrada("mnuProximoVisualizar")->trigger();
    EXPECT_TRUE(Graf(*w).VisualizarProximo);
    EXPECT_TRUE(w->Entrada("mnuProximoVisualizar")->isChecked());
    EXPECT_FALSE(Graf(*w).ProximoContinuo);
    // Only the current code: in draw mode it toggles ...
    w->Boton(Barra5, "ProxCod")->trigger();
    EXPECT_TRUE(Graf(*w).ProximoCodigo);
    EXPECT_TRUE(w->Entrada("mnuProximoCodigo")->isChecked());
    EXPECT_EQ(e.avisos->pitidos, 0);
    // ... in view mode it beeps and shows itself off, the state untouched.
    w->Sesion().ModoVisualizacion = true;
    w->Entrada("mnuProximoCodigo")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_FALSE(w->Entrada("mnuProximoCodigo")->isChecked());
    EXPECT_FALSE(w->Boton(Barra5, "ProxCod")->isChecked());
    EXPECT_TRUE(Graf(*w).ProximoCodigo);
    // The other options work in view mode.
    w->Entrada("mnuProximoContinuo")->trigger();
    EXPECT_TRUE(Graf(*w).ProximoContinuo);
    EXPECT_EQ(e.avisos->pitidos, 1);
}

TEST(ProximoPrincipal, ModoCuadricula) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    const std::string ruta = w->Sesion().Dat->NombreArchivo();
    // The file holds no grid: both separations come as 0.
    ASSERT_LT(Graf(*w).SepProximidad, 0.001);
    ASSERT_LT(Graf(*w).SepVisualizacion, 0.001);
    ASSERT_FALSE(Graf(*w).ModoCuadricula);
    bool sinDibujar = false;
    std::string estado;
    AlAbrirse([&](QWidget* d) {
        auto* f = dynamic_cast<frmVondCuadricula*>(d);
        ASSERT_NE(f, nullptr);
        // Drawing is stopped while the dialog is open and allowed again after it closes.
        sinDibujar = w->Hijas().fGraf->Motor().valNoDibujar();
        estado = w->Panel(1);
        EXPECT_TRUE(f->chkProx->isChecked());
        EXPECT_TRUE(f->chkVis->isChecked());
        EXPECT_EQ(f->txtProx->text().toStdString(), "100.0000");
        EXPECT_EQ(f->txtVis->text().toStdString(), "100.0000");
        f->chkVis->setChecked(false);
        f->cmdOk->click();
    });
    w->Boton(Barra5, "Cuadricula")->trigger();
    EXPECT_TRUE(sinDibujar);
    EXPECT_EQ(estado, "  Parámetros de cuadrícula");
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar());
    EXPECT_TRUE(w->Entrada("mnuProximoModoCuadricula")->isChecked());
    EXPECT_TRUE(w->Boton(Barra5, "Cuadricula")->isChecked());
    EstadoVentana s = Graf(*w);
    EXPECT_TRUE(s.ModoCuadricula);
    EXPECT_TRUE(s.CuadriculaProximidad);
    EXPECT_FALSE(s.CuadriculaVisible);
    EXPECT_EQ(s.SepProximidad, 100);
    EXPECT_EQ(e.avisos->pitidos, 0);
    // Switching it off asks nothing.
    w->Entrada("mnuProximoModoCuadricula")->trigger();
    EXPECT_FALSE(Graf(*w).ModoCuadricula);
    EXPECT_FALSE(w->Boton(Barra5, "Cuadricula")->isChecked());
    // The grid went into the file: it is there after saving and reopening.
    ASSERT_TRUE(w->GuardarArchivoGrafico(false));
    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(w->Hijas().fGraf);
    s = Graf(*w);
    EXPECT_TRUE(s.CuadriculaProximidad);
    EXPECT_FALSE(s.CuadriculaVisible);
    EXPECT_EQ(s.SepProximidad, 100);
    EXPECT_EQ(s.SepVisualizacion, 100);

    // Both grids unticked: one beep, grid mode stays off (and the next
    // dialog shows them unticked). Cancelled: no beep.
    for (const bool cancelar : {false, true}) {
        const int antes = e.avisos->pitidos;
        AlAbrirse([&](QWidget* d) {
            auto* f = dynamic_cast<frmVondCuadricula*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->chkProx->isChecked(), !cancelar);
            EXPECT_FALSE(f->chkVis->isChecked());
            if (cancelar) {
                f->cmdCancelar->click();
            } else {
                f->chkProx->setChecked(false);
                f->cmdOk->click();
            }
        });
        w->Entrada("mnuProximoModoCuadricula")->trigger();
        EXPECT_EQ(e.avisos->pitidos - antes, cancelar ? 0 : 1) << cancelar;
        EXPECT_FALSE(Graf(*w).ModoCuadricula) << cancelar;
        EXPECT_FALSE(w->Entrada("mnuProximoModoCuadricula")->isChecked()) << cancelar;
        EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar()) << cancelar;
    }
}

// After any of these handlers the frame's refresh shows the same checks,
// pressed buttons and captions.
TEST(ModosDibujoPrincipal, ElRefrescoMuestraLoMismo) {
    struct Caso {
        std::int16_t tipo, centroide;
        std::vector<const char*> ordenes;
    } casos[] = {
        {101, -32767, {"mnuDibujoConmutar", "mnuDibujoConmutar", "2:Orto"}},
        {201, 0, {"2:Circulo", "2:Orto", "4:ModoCont", "mnuProximoModo", "4:ProxCod"}},
        {201, 0, {"2:Orto", "2:Rectangulo3Pts", "mnuDibujoConmutar", "mnuProximoContinuo", "mnuProximoVisualizar"}},
        {202, 0, {"mnuDibujoParalSpline", "mnuDibujoConmutar", "4:ProxLin"}},
        {401, 0, {"2:Paralela", "mnuDibujoConmutar", "2:Orto"}},
        {303, 1340, {"1:IncAuto", "mnuDibujoConmutar", "4:PtTamAng"}},
        {111, -32767, {"mnuDibujoConmutar", "4:PtSituAng", "mnuDibujoModoOrto"}},
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = Abre(e, c.tipo, c.centroide);
        // A first refresh sets the controls as loading a code would, before the commands run.
        w->ActualizarModos();  // as when the code was loaded
        for (const char* o : c.ordenes) Ordena(*w, o);
        const std::string antes = Controles(*w);
        w->ActualizarModos();
        EXPECT_EQ(Controles(*w), antes) << c.tipo;
    }
}

// The refresh that follows the attribute dialog cancels twice (the drawing
// kind starts afresh) while the graphic window still edits the selected
// element: the edited attributes are stored all the same.
TEST(ModosDibujoPrincipal, AtributosEditadosSobrevivenAlRefresco) {
    EntornoPrincipal e;
    auto w = Abre(e, 202);
    // A line code with a height, so Modificar atributos opens frmAtrLin for the selected element.
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("CURVA", 202, 0, EnPantalla));
    cldGElto l;
    l.Codigo("CURVA");
    l.Tipo(202);
    l.Z0 = 5;
    l.AñadePunto(0, 0, 5);
    l.AñadePunto(10, 10, 5);
    w->Sesion().Dat->AñadeElto(l);
    w->Sesion().Dat->PrimerElto();
    w->Sesion().Dat->SeleccionaElto();
    std::string dialogo;
    AlAbrirse([&](QWidget* d) {
        dialogo = d->objectName().toStdString();
        d->findChild<QLineEdit*>("txtCota")->setText("12.5");
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    w->Entrada("mnuModificarAtributos")->trigger();
    EXPECT_EQ(dialogo, "frmAtrLin");
    // The element was replaced by its edited copy.
    std::vector<double> z;
    // Every element is collected: exactly one with height 12.5 means the edited copy replaced the
    // original instead of being added.
    if (w->Sesion().Dat->PrimerElto()) do
            z.push_back(w->Sesion().Dat->LeeElto().Z0);
        while (w->Sesion().Dat->SiguienteElto());
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0], 12.5);
}

// The graphic window asks for orthogonal mode (before an angle, say): the
// Dibujo handler runs for lines and enclosures only.
TEST(ModosDibujoPrincipal, LaVentanaGraficaPideOrto) {
    EntornoPrincipal e;
    auto w = Abre(e, 201, 0, false, [](EstadoVentana& s) { s.ModoContinuo = true; });
    // The engine's listener carries the graphic window's requests to the main window.
    OyenteZorvi& o = w->Hijas().fGraf->Motor().Oyente();
    o.PonerModoOrto(true);
    EXPECT_TRUE(Graf(*w).ModoOrto);
    // Turning orthogonal mode on for a line also switches continuous input off.
    EXPECT_FALSE(Graf(*w).ModoContinuo);
    EXPECT_TRUE(w->Entrada("mnuDibujoModoOrto")->isChecked());
    o.PonerModoOrto(false);
    EXPECT_FALSE(Graf(*w).ModoOrto);
    EXPECT_FALSE(w->Boton(Barra3, "Orto")->isChecked());
    EntornoPrincipal e2;
    auto s = Abre(e2, 101);
    // For code 101 the request changes nothing, and neither window beeps.
    s->Hijas().fGraf->Motor().Oyente().PonerModoOrto(true);
    EXPECT_FALSE(Graf(*s).ModoOrto);
    EXPECT_EQ(e.avisos->pitidos + e2.avisos->pitidos, 0);
}
