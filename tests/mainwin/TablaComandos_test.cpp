/*
 * Checks a table of menu commands. Entries are registered with a name, a parent and a place
 * (Lugar). Menus and children are listed by place whatever the registration order. Registra throws
 * std::invalid_argument and leaves the table as it was for ambiguous entries. Command keys and
 * buttons share one key space. Ejecuta and EjecutaClave ask a gate function with the entry's gate
 * bits before running its handler. Handlers can be replaced through references returned by Accion
 * and AccionClave.
 */
#include "mainwin/TablaComandos.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using C = ClaseComando;

// Joins the names with commas, giving "" for an empty list, so a whole order is compared in one
// EXPECT_EQ.
std::string Nombres(const std::vector<const Comando*>& v) {
    std::string r;
    for (const Comando* c : v) r += (r.empty() ? "" : ",") + c->Nombre;
    return r;
}

// Two menus; the entries of the first come from two modules, out of order.
TablaComandos Ejemplo(std::string* registro = nullptr) {
    // The handlers of mnuA2 and mnuB1 append to registro only when a pointer is given; with the
    // default nullptr they run silently.
    TablaComandos t;
    t.Registra({.Nombre = "mnuB", .Lugar = 20, .Texto = "&B", .Clase = C::Menu});
    t.Registra({.Nombre = "mnuA", .Lugar = 10, .Texto = "&A", .Clase = C::Menu});
    t.Registra({.Nombre = "mnuA3", .Padre = "mnuA", .Lugar = 30, .Texto = "Tres"});
    t.Registra({.Nombre = "mnuA1", .Padre = "mnuA", .Lugar = 10, .Texto = "Uno", .Atajo = "F2"});
    t.Registra({.Nombre = "mnuABar", .Padre = "mnuA", .Lugar = 20, .Clase = C::Separador});
    t.Registra({.Nombre = "mnuASub", .Padre = "mnuA", .Lugar = 25, .Texto = "Sub", .Clase = C::Submenu});
    // mnuASub1 hangs from the submenu, not from a top menu, so it shows up only in
    // Hijos("mnuASub").
    t.Registra({.Nombre = "mnuASub1", .Padre = "mnuASub", .Lugar = 10, .Texto = "S1", .Clase = C::Marca});
    // A later module puts its entry between two of the first one's.
    t.Registra({.Nombre = "mnuA2", .Padre = "mnuA", .Lugar = 15, .Texto = "Dos",
                .Claves = {"Dos", "DosBis"}, .Accion = [registro] { if (registro) *registro += "A2;"; }});
    // Puerta 4 is the set of gate bits handed to the gate function before this entry's handler
    // runs.
    t.Registra({.Nombre = "mnuB1", .Padre = "mnuB", .Lugar = 10, .Texto = "B1", .Puerta = 4,
                .Claves = {"B1"}, .Accion = [registro] { if (registro) *registro += "B1;"; }});
    return t;
}

}  // namespace

TEST(TablaComandos, OrdenPorLugarSeaCualSeaElRegistro) {
    const TablaComandos t = Ejemplo();
    EXPECT_EQ(Nombres(t.Menus()), "mnuA,mnuB");
    // Places 10, 15, 20, 25 and 30 give this order, though mnuA3 and mnuA2 were registered out of
    // it.
    EXPECT_EQ(Nombres(t.Hijos("mnuA")), "mnuA1,mnuA2,mnuABar,mnuASub,mnuA3");
    EXPECT_EQ(Nombres(t.Hijos("mnuASub")), "mnuASub1");
    EXPECT_EQ(Nombres(t.Hijos("mnuA1")), "");
    EXPECT_EQ(Nombres(t.Hijos("")), "");
    EXPECT_TRUE(t.Huerfanos().empty());
    ASSERT_NE(t.Busca("mnuA1"), nullptr);
    EXPECT_EQ(t.Busca("mnuA1")->Atajo, "F2");
    EXPECT_EQ(t.Busca("nada"), nullptr);
    // Any key of an entry, not only its first, finds that same entry.
    EXPECT_EQ(t.PorClave("DosBis"), t.Busca("mnuA2"));
}

// Each case starts from a fresh example table. A refused entry must leave the command count
// unchanged. Refusals cover: a place already used under the same parent; a menu with a parent; a
// plain entry with none; a top-level place already held (20 is mnuB); a key of another command; a
// key repeated in one command; and an empty key.
TEST(TablaComandos, RechazaLoQueDejariaElMenuAmbiguo) {
    struct Caso {
        const char* que;
        Comando c;
    };
    const Caso casos[] = {
        {"sin nombre", {.Padre = "mnuA", .Lugar = 99}},
        {"nombre repetido", {.Nombre = "mnuA1", .Padre = "mnuB", .Lugar = 99}},
        {"lugar ocupado", {.Nombre = "mnuNuevo", .Padre = "mnuA", .Lugar = 30}},
        {"menú con padre", {.Nombre = "mnuC", .Padre = "mnuA", .Lugar = 99, .Clase = C::Menu}},
        {"entrada sin menú", {.Nombre = "mnuSuelta", .Lugar = 99}},
        {"lugar de menú ocupado", {.Nombre = "mnuC", .Lugar = 20, .Clase = C::Menu}},
        {"clave de otra orden", {.Nombre = "mnuNuevo", .Padre = "mnuB", .Lugar = 99, .Claves = {"B1"}}},
        {"clave repetida en la orden", {.Nombre = "mnuNuevo", .Padre = "mnuB", .Lugar = 99, .Claves = {"X", "X"}}},
        {"clave vacía", {.Nombre = "mnuNuevo", .Padre = "mnuB", .Lugar = 99, .Claves = {""}}},
    };
    for (const Caso& c : casos) {
        TablaComandos t = Ejemplo();
        const std::size_t antes = t.Todos().size();
        EXPECT_THROW(t.Registra(c.c), std::invalid_argument) << c.que;
        EXPECT_EQ(t.Todos().size(), antes) << c.que;
        // Nothing of a refused command stays behind: its keys are free.
        if (!c.c.Claves.empty() && c.c.Claves[0] == "X") {
            EXPECT_FALSE(t.TieneClave("X"));
        }
    }
    TablaComandos t = Ejemplo();
    // Buttons use the same key space: "Dos" already belongs to mnuA2, an empty key is refused, and
    // a button's key then blocks a command.
    EXPECT_THROW(t.RegistraBoton("Dos", [] {}), std::invalid_argument);
    EXPECT_THROW(t.RegistraBoton("", [] {}), std::invalid_argument);
    t.RegistraBoton("Solo", [] {});
    EXPECT_THROW(t.Registra({.Nombre = "mnuN", .Padre = "mnuB", .Lugar = 99, .Claves = {"Solo"}}),
                 std::invalid_argument);
}

// An entry is an orphan when its parent is unknown or is a plain entry rather than a menu or
// submenu; registering it still succeeds.
TEST(TablaComandos, HuerfanosSonLosDeUnPadreQueNoEsMenu) {
    TablaComandos t = Ejemplo();
    t.Registra({.Nombre = "mnuX", .Padre = "mnuNoExiste", .Lugar = 10});
    t.Registra({.Nombre = "mnuY", .Padre = "mnuA1", .Lugar = 10});  // under a plain entry
    EXPECT_EQ(t.Huerfanos(), (std::vector<std::string>{"mnuX", "mnuY"}));
}

// Each case builds a fresh table plus a button with gate bits 8. The gate is asked only for an
// entry with gate bits, and its answer decides whether the handler runs. An entry without a
// handler, or an unknown name or key, returns false without asking the gate.
TEST(TablaComandos, LaPuertaVaAntesDelManejador) {
    struct Caso {
        const char* orden;  // a name, or "#key"
        bool abre;          // what the gate answers
        bool corre;
        const char* registro;
        unsigned pedida;    // the gate bits asked for (0: not asked)
    };
    const Caso casos[] = {
        {"mnuB1", true, true, "B1;", 4},
        {"mnuB1", false, false, "", 4},
        {"#B1", false, false, "", 4},
        {"#B1", true, true, "B1;", 4},
        {"mnuA2", false, true, "A2;", 0},  // no gate: never asked
        {"#DosBis", true, true, "A2;", 0},
        {"mnuA1", true, false, "", 0},  // no handler
        {"mnuNada", true, false, "", 0},
        {"#Nada", true, false, "", 0},
        {"#Boton", false, false, "", 8},
        {"#Boton", true, true, "Boton;", 8},
    };
    for (const Caso& c : casos) {
        std::string registro;
        TablaComandos t = Ejemplo(&registro);
        t.RegistraBoton("Boton", [&registro] { registro += "Boton;"; }, 8);
        unsigned pedida = 0;
        // Records the bits it was asked with and answers with the case's value; pedida stays 0
        // when the gate is never called.
        t.FijaPuerta([&](unsigned p) {
            pedida = p;
            return c.abre;
        });
        const std::string o = c.orden;
        // A leading '#' sends the rest of the text to EjecutaClave as a key; any other text goes
        // to Ejecuta as a name.
        const bool corrio = o[0] == '#' ? t.EjecutaClave(o.substr(1)) : t.Ejecuta(o);
        EXPECT_EQ(corrio, c.corre) << o;
        EXPECT_EQ(registro, c.registro) << o;
        EXPECT_EQ(pedida, c.pedida) << o;
    }
}

// Accion and AccionClave return an assignable handler. An unknown name or key throws
// std::out_of_range. An exception thrown by a handler reaches the caller of Ejecuta.
TEST(TablaComandos, ManejadorSustituibleYErroresAlQueLlama) {
    std::string registro;
    TablaComandos t = Ejemplo(&registro);
    // A recorder in place of the handler: by name and by any of its keys.
    t.AccionClave("Dos") = [&] { registro += "grabado;"; };
    t.Ejecuta("mnuA2");
    EXPECT_EQ(registro, "grabado;");
    t.Accion("mnuA1") = [] { throw std::runtime_error("fallo"); };
    EXPECT_THROW(t.Ejecuta("mnuA1"), std::runtime_error);
    EXPECT_THROW(t.Accion("mnuNada"), std::out_of_range);
    EXPECT_THROW(t.AccionClave("Nada"), std::out_of_range);
    // A handler that replaces itself while running finishes as it began.
    t.Accion("mnuA3") = [&] {
        t.Accion("mnuA3") = [&] { registro += "segundo;"; };
        registro += "primero;";
    };
    t.Ejecuta("mnuA3");
    t.Ejecuta("mnuA3");
    EXPECT_EQ(registro, "grabado;primero;segundo;");
}
