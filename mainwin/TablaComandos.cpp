/*
 * Keeps the commands in a vector in the order they were registered, with a map from each name to
 * its index and a map from each toolbar key to the name of the command it runs. A key mapped to an
 * empty name runs a standalone button kept in botones_. A key lookup goes through the key map and
 * then by name, so a key uses its command's handler and gate. Ejecuta and EjecutaClave both end in
 * Corre, which asks the gate set by FijaPuerta before the handler runs.
 */
#include "mainwin/TablaComandos.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Names the command in quotes and then gives the reason: name "mnuX" with reason "ya registrada"
// gives the text Orden "mnuX": ya registrada.
std::invalid_argument Rechazo(const std::string& nombre, const std::string& motivo) {
    return std::invalid_argument("Orden \"" + nombre + "\": " + motivo);
}
}  // namespace

// An empty owner marks a key that runs a standalone button. A second claim on a key throws,
// whether the first claim came from a command or from a button.
void TablaComandos::ReservaClave(const std::string& clave, const std::string& duenio) {
    if (clave.empty()) throw Rechazo(duenio, "clave de botón vacía");
    if (claves_.count(clave)) throw Rechazo(duenio, "la clave de botón \"" + clave + "\" ya tiene orden");
    claves_[clave] = duenio;
}

void TablaComandos::Registra(Comando c) {
    if (c.Nombre.empty()) throw Rechazo(c.Nombre, "sin nombre");
    if (porNombre_.count(c.Nombre)) throw Rechazo(c.Nombre, "ya registrada");
    // True exactly when kind and parent disagree. A Menu with Padre "mnuVer" gives true != false,
    // and a Normal entry with no Padre gives false != true; both throw.
    if ((c.Clase == ClaseComando::Menu) != c.Padre.empty())
        throw Rechazo(c.Nombre, c.Padre.empty() ? "sin menú" : "un menú no tiene menú padre");
    // Every menu has the empty parent, so this check also keeps two menus of the bar off the same
    // place.
    for (const Comando& o : comandos_)
        if (o.Padre == c.Padre && o.Lugar == c.Lugar)
            throw Rechazo(c.Nombre, "el lugar " + std::to_string(c.Lugar) + " ya es de \"" + o.Nombre + "\"");
    // Each key is looked for among the keys before it in the same list, so {"A","B","A"} throws at
    // the third key.
    for (std::size_t i = 0; i < c.Claves.size(); ++i)
        if (std::find(c.Claves.begin(), c.Claves.begin() + i, c.Claves[i]) != c.Claves.begin() + i)
            throw Rechazo(c.Nombre, "clave de botón repetida");
    for (const std::string& k : c.Claves)
        if (claves_.count(k)) throw Rechazo(c.Nombre, "la clave de botón \"" + k + "\" ya tiene orden");
    for (const std::string& k : c.Claves) ReservaClave(k, c.Nombre);
    // The size before the push is the slot the command is about to take.
    porNombre_[c.Nombre] = comandos_.size();
    comandos_.push_back(std::move(c));
}

void TablaComandos::RegistraBoton(const std::string& clave, std::function<void()> accion, unsigned puerta) {
    ReservaClave(clave, "");
    botones_[clave] = {std::move(accion), puerta};
}

const Comando* TablaComandos::Busca(const std::string& nombre) const {
    const auto i = porNombre_.find(nombre);
    return i == porNombre_.end() ? nullptr : &comandos_[i->second];
}

const Comando* TablaComandos::PorClave(const std::string& clave) const {
    const auto i = claves_.find(clave);
    // A standalone button's key has the empty owner and no Comando, so it answers nullptr, the
    // same as an unknown key.
    return i == claves_.end() || i->second.empty() ? nullptr : Busca(i->second);
}

bool TablaComandos::TieneClave(const std::string& clave) const { return claves_.count(clave) > 0; }

std::function<void()>& TablaComandos::Accion(const std::string& nombre) {
    const auto i = porNombre_.find(nombre);
    if (i == porNombre_.end()) throw std::out_of_range("Orden desconocida: " + nombre);
    return comandos_[i->second].Accion;
}

std::function<void()>& TablaComandos::AccionClave(const std::string& clave) {
    const auto i = claves_.find(clave);
    if (i == claves_.end()) throw std::out_of_range("Clave de botón desconocida: " + clave);
    return i->second.empty() ? botones_.at(clave).Accion : Accion(i->second);
}

namespace {
std::vector<const Comando*> PorLugar(std::vector<const Comando*> v) {
    std::sort(v.begin(), v.end(), [](const Comando* a, const Comando* b) { return a->Lugar < b->Lugar; });
    return v;
}
}  // namespace

std::vector<const Comando*> TablaComandos::Menus() const {
    std::vector<const Comando*> r;
    for (const Comando& c : comandos_)
        if (c.Clase == ClaseComando::Menu) r.push_back(&c);
    return PorLugar(std::move(r));
}

std::vector<const Comando*> TablaComandos::Hijos(const std::string& padre) const {
    std::vector<const Comando*> r;
    // Menus have an empty Padre, so an empty parent answers nothing rather than the list of menus.
    if (padre.empty()) return r;
    for (const Comando& c : comandos_)
        if (c.Padre == padre) r.push_back(&c);
    return PorLugar(std::move(r));
}

// Registra accepts any non-empty Padre, so a parent that is missing or is not a menu shows up only
// here.
std::vector<std::string> TablaComandos::Huerfanos() const {
    std::vector<std::string> r;
    for (const Comando& c : comandos_) {
        if (c.Clase == ClaseComando::Menu) continue;
        const Comando* p = Busca(c.Padre);
        if (!p || (p->Clase != ClaseComando::Menu && p->Clase != ClaseComando::Submenu)) r.push_back(c.Nombre);
    }
    return r;
}

// The gate is asked only when the command has gate bits and the window has set a test. An empty
// handler returns false before the gate is asked.
bool TablaComandos::Corre(const std::function<void()>& accion, unsigned puerta) {
    if (!accion) return false;
    if (puerta && puerta_ && !puerta_(puerta)) return false;
    // A copy: the handler may replace itself while it runs.
    const std::function<void()> f = accion;
    f();
    return true;
}

bool TablaComandos::Ejecuta(const std::string& nombre) {
    const Comando* c = Busca(nombre);
    return c && Corre(c->Accion, c->Puerta);
}

bool TablaComandos::EjecutaClave(const std::string& clave) {
    const auto i = claves_.find(clave);
    if (i == claves_.end()) return false;
    if (i->second.empty()) {
        const Boton& b = botones_.at(clave);
        return Corre(b.Accion, b.Puerta);
    }
    return Ejecuta(i->second);
}
