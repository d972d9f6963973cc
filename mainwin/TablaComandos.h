#pragma once
// The main window's commands as one table: every menu, sub-menu, entry and
// separator with its caption, shortcut, place in its menu, the gate it
// passes before it runs, the toolbar keys that share its handler, and the
// handler. The command modules fill it; the window builds its menu bar and
// connects its toolbars from it in one pass. Plain C++: it is tested without
// a window.
#include <functional>
#include <map>
#include <string>
#include <vector>

enum class ClaseComando {
    Normal,     // an entry that runs its handler
    Marca,      // an entry with a check mark (the handler sets the mark)
    Separador,  // a line between entries
    Submenu,    // an entry that opens the entries whose parent it is
    Menu,       // a menu of the menu bar (no parent)
};

struct Comando {
    std::string Nombre{};  // "mnuArchivoAbrir"
    std::string Padre{};   // the menu or sub-menu that holds it; empty for a menu
    int Lugar = 0;       // order within its parent: lower first, never two alike
    std::string Texto{};   // caption, with "&" before the access letter
    std::string Atajo{};   // shortcut as written in menus ("Ctrl+F2"), empty for none
    ClaseComando Clase = ClaseComando::Normal;
    // Conditions the window tests before the handler runs (its gate bits);
    // 0 for none. A handler that tests a gate part-way through tests it itself.
    unsigned Puerta = 0;
    // Toolbar keys whose click runs this command ("Open", "Zventana").
    std::vector<std::string> Claves{};
    // Empty for an entry that does nothing when chosen.
    std::function<void()> Accion{};
    // How the entry shows when the window is made.
    bool Marcada = false;
    bool Activa = true;
    bool Visible = true;
    bool AtajoGlobal = false;  // its shortcut works wherever the focus is
    bool Emergente = false;    // a menu shown as a popup only, never in the bar
};

class TablaComandos {
public:
    // Adds a command. Refused (std::invalid_argument, naming the command) when
    // the name is empty or already taken, a key already belongs to another
    // command, a menu has a parent or another kind has none, or the place is
    // taken in its parent.
    void Registra(Comando c);
    // A toolbar key that runs a handler of its own, in no menu.
    void RegistraBoton(const std::string& clave, std::function<void()> accion, unsigned puerta = 0);

    // The command by name (nullptr when none).
    const Comando* Busca(const std::string& nombre) const;
    // The command that a toolbar key runs (nullptr for a button-only key or none).
    const Comando* PorClave(const std::string& clave) const;
    bool TieneClave(const std::string& clave) const;
    // The handler behind a name or a key, to be replaced (a test's recorder,
    // a later module). Throws std::out_of_range when there is none.
    std::function<void()>& Accion(const std::string& nombre);
    std::function<void()>& AccionClave(const std::string& clave);

    // The menus of the bar and popups, by place; then a parent's children by place.
    std::vector<const Comando*> Menus() const;
    std::vector<const Comando*> Hijos(const std::string& padre) const;
    // Every command in the order it was registered.
    const std::vector<Comando>& Todos() const { return comandos_; }
    // Names of the commands whose parent is not a menu or sub-menu of the table.
    std::vector<std::string> Huerfanos() const;

    // The gate test, given by the window: true lets the handler run (it
    // answers a refusal itself: a beep or a message).
    void FijaPuerta(std::function<bool(unsigned)> puerta) { puerta_ = std::move(puerta); }
    // Runs the command's handler after its gate. False when there is no such
    // command, it has no handler or its gate refused. A handler's error goes
    // to the caller.
    bool Ejecuta(const std::string& nombre);
    bool EjecutaClave(const std::string& clave);

private:
    struct Boton {
        std::function<void()> Accion;
        unsigned Puerta = 0;
    };
    bool Corre(const std::function<void()>& accion, unsigned puerta);
    void ReservaClave(const std::string& clave, const std::string& duenio);

    std::vector<Comando> comandos_;
    std::map<std::string, std::size_t> porNombre_;
    std::map<std::string, std::string> claves_;  // key -> command name ("" for a button of its own)
    std::map<std::string, Boton> botones_;
    std::function<bool(unsigned)> puerta_;
};
