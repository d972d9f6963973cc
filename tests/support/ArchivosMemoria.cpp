#include "tests/support/ArchivosMemoria.h"

#include <algorithm>
#include <cstring>

namespace {

// Splits on '/' and drops empty pieces, so "/a//b/" gives {"a","b"}. The loop runs while i ≤ size
// so the piece after the last slash is kept; a find with no match is clamped to the size.
std::vector<std::string> Partes(const std::string& ruta) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i <= ruta.size()) {
        const std::size_t j = std::min(ruta.find('/', i), ruta.size());
        if (j > i) r.push_back(ruta.substr(i, j - i));
        i = j + 1;
    }
    return r;
}

// "/a/b" gives "/a"; "/a" gives "/" (slash at 0); a path with no slash also gives "/".
std::string Padre(const std::string& absoluta) {
    const std::size_t barra = absoluta.rfind('/');
    return barra == 0 || barra == std::string::npos ? "/" : absoluta.substr(0, barra);
}

// Avoids a double slash when joining at the root.
std::string Une(const std::string& carpeta, const std::string& nombre) {
    return carpeta == "/" ? "/" + nombre : carpeta + "/" + nombre;
}

}  // namespace

// The root gets the same default Nodo that Carpeta and CreaCarpeta store for folders.
ArchivosMemoria::ArchivosMemoria() { nodos_["/"] = Nodo{}; }

// Purely lexical: links are not followed, and ".." at the root stays at the root, so "/../x" gives
// "/x".
std::string ArchivosMemoria::Absoluta(const std::string& ruta) const {
    const std::string completa = !ruta.empty() && ruta[0] == '/' ? ruta : actual_ + "/" + ruta;
    std::vector<std::string> pila;
    for (const std::string& p : Partes(completa)) {
        if (p == ".") continue;
        if (p == "..") {
            if (!pila.empty()) pila.pop_back();
            continue;
        }
        pila.push_back(p);
    }
    std::string r;
    for (const std::string& p : pila) r += "/" + p;
    return r.empty() ? "/" : r;
}

// The pointer is into the map and stays valid only until that entry is erased.
const ArchivosMemoria::Nodo* ArchivosMemoria::Busca(const std::string& absoluta) const {
    const auto it = nodos_.find(absoluta);
    return it == nodos_.end() ? nullptr : &it->second;
}

// The components are kept on a reversed stack so a link can push its target's components in front
// of what remains. Links in the middle are always followed; the last one only if sigueUltimo. A
// relative target resolves from the link's folder: with /a/l → "d", "/a/l/f" becomes "/a/d/f". It
// returns empty on failure.
std::string ArchivosMemoria::ResuelveNodos(const std::string& ruta, bool sigueUltimo, bool admiteFaltante) const {
    if (ruta.empty()) return {};
    std::vector<std::string> pendientes = Partes(!ruta.empty() && ruta[0] == '/' ? ruta : actual_ + "/" + ruta);
    std::reverse(pendientes.begin(), pendientes.end());
    std::string hecho = "/";
    int saltos = 0;
    bool faltaAlgo = false;
    while (!pendientes.empty()) {
        const std::string p = pendientes.back();
        pendientes.pop_back();
        if (p == ".") continue;
        if (p == "..") {
            hecho = Padre(hecho);
            continue;
        }
        const std::string siguiente = Une(hecho, p);
        // With admiteFaltante, once a component is missing every later one is appended lexically
        // without lookup. "/x/y" with no /x gives "/x/y".
        const Nodo* n = faltaAlgo ? nullptr : Busca(siguiente);
        if (!n) {
            if (!admiteFaltante) return {};
            faltaAlgo = true;
            hecho = siguiente;
            continue;
        }
        const bool ultimo = pendientes.empty();
        if (n->tipo == TipoEntrada::Enlace && (!ultimo || sigueUltimo)) {
            // More than 40 link expansions fail, so a cycle of links ends.
            if (++saltos > 40) return {};
            std::vector<std::string> destino = Partes(n->destino);
            for (auto it = destino.rbegin(); it != destino.rend(); ++it) pendientes.push_back(*it);
            if (!n->destino.empty() && n->destino[0] == '/') hecho = "/";
            continue;
        }
        // A component that is not last must be a folder once links are followed; a file in the
        // middle fails the whole path.
        if (!ultimo && n->tipo != TipoEntrada::Carpeta) return {};
        hecho = siguiente;
    }
    return hecho;
}

bool ArchivosMemoria::PadreEsCarpeta(const std::string& absoluta) const {
    const std::string padre = ResuelveNodos(Padre(absoluta), true);
    const Nodo* n = padre.empty() ? nullptr : Busca(padre);
    return n && n->tipo == TipoEntrada::Carpeta;
}

// Missing ancestor folders are created first. Any node already at the path is replaced, and links
// are not followed.
void ArchivosMemoria::Pon(const std::string& ruta, Nodo n) {
    const std::string a = Absoluta(ruta);
    std::string carpeta;
    const std::vector<std::string> partes = Partes(Padre(a));
    for (const std::string& p : partes) {
        carpeta += "/" + p;
        if (!Busca(carpeta)) nodos_[carpeta] = Nodo{};
    }
    nodos_[a] = std::move(n);
}

void ArchivosMemoria::Carpeta(const std::string& ruta) { Pon(ruta, Nodo{}); }
void ArchivosMemoria::Archivo(const std::string& ruta, const std::string& contenido) {
    Pon(ruta, Nodo{TipoEntrada::Archivo, contenido, {}, false});
}
void ArchivosMemoria::Enlace(const std::string& ruta, const std::string& destino) {
    Pon(ruta, Nodo{TipoEntrada::Enlace, {}, destino, false});
}
void ArchivosMemoria::Tuberia(const std::string& ruta) { Pon(ruta, Nodo{TipoEntrada::Otra, {}, {}, false}); }

// A missing path, a folder and an empty file all give "".
std::string ArchivosMemoria::Contenido(const std::string& ruta) const {
    const Nodo* n = Busca(ResuelveNodos(ruta, true));
    return n && n->tipo == TipoEntrada::Archivo ? n->datos : std::string();
}

// On failure the default EstadoEntrada is returned. Every found node reports device 1, and only
// folders report privada.
EstadoEntrada ArchivosMemoria::Estado(const std::string& ruta, bool sigueEnlaces) const {
    EstadoEntrada e;
    const std::string r = ResuelveNodos(ruta, sigueEnlaces);
    const Nodo* n = r.empty() ? nullptr : Busca(r);
    if (!n) return e;
    e.tipo = n->tipo;
    e.soloLectura = n->soloLectura;
    e.privada = n->tipo == TipoEntrada::Carpeta;
    e.dispositivo = 1;
    return e;
}

std::uint64_t ArchivosMemoria::Tamaño(const std::string& ruta) const {
    const std::string r = ResuelveNodos(ruta, true);
    const Nodo* n = r.empty() ? nullptr : Busca(r);
    return n && n->tipo == TipoEntrada::Archivo ? n->datos.size() : 0;
}

// Children are the keys that start with the folder's prefix and have no further slash. The map's
// order returns them sorted.
bool ArchivosMemoria::Lista(const std::string& carpeta, std::vector<std::string>& nombres) const {
    nombres.clear();
    const std::string r = ResuelveNodos(carpeta.empty() ? "." : carpeta, true);
    const Nodo* n = r.empty() ? nullptr : Busca(r);
    if (!n || n->tipo != TipoEntrada::Carpeta) return false;
    const std::string prefijo = r == "/" ? "/" : r + "/";
    for (auto it = nodos_.lower_bound(prefijo); it != nodos_.end() && it->first.compare(0, prefijo.size(), prefijo) == 0;
         ++it) {
        const std::string resto = it->first.substr(prefijo.size());
        if (!resto.empty() && resto.find('/') == std::string::npos) nombres.push_back(resto);
    }
    return true;
}

bool ArchivosMemoria::ListaConTipos(const std::string& carpeta, std::vector<EntradaCarpeta>& entradas) const {
    entradas.clear();
    std::vector<std::string> nombres;
    if (!Lista(carpeta, nombres)) return false;
    const std::string c = carpeta.empty() ? "." : carpeta;
    // Estado is called without following links, so a link is listed as a link.
    for (const std::string& n : nombres) entradas.push_back({n, Estado(c + "/" + n, false).tipo});
    return true;
}

bool ArchivosMemoria::CreaCarpeta(const std::string& ruta) {
    const std::string a = Absoluta(ruta);
    if (ruta.empty() || a == "/" || !PadreEsCarpeta(a)) return false;
    // The parent is resolved through links and the new name appended. An existing node of any type
    // makes the call fail.
    const std::string r = Une(ResuelveNodos(Padre(a), true), Partes(a).back());
    if (Busca(r)) return false;
    nodos_[r] = Nodo{};
    return true;
}

bool ArchivosMemoria::BorraArchivo(const std::string& ruta) {
    // The last link is not followed, so deleting a link removes the link itself. Each path removed
    // is recorded in borrados.
    const std::string r = ResuelveNodos(ruta, false);
    const Nodo* n = r.empty() ? nullptr : Busca(r);
    if (!n || n->tipo == TipoEntrada::Carpeta) return false;
    nodos_.erase(r);
    borrados.push_back(r);
    return true;
}

bool ArchivosMemoria::BorraCarpetaVacia(const std::string& ruta) {
    const std::string r = ResuelveNodos(ruta, false);
    const Nodo* n = r.empty() ? nullptr : Busca(r);
    std::vector<std::string> dentro;
    if (!n || n->tipo != TipoEntrada::Carpeta || r == "/" || !Lista(r, dentro) || !dentro.empty()) return false;
    nodos_.erase(r);
    borrados.push_back(r);
    return true;
}

// The counter is shared with the write temporaries, so each call yields a name not used before.
std::string ArchivosMemoria::CreaCarpetaTemporal(const std::string& base, const std::string& prefijo) {
    const std::string r = ResuelveNodos(base, true);
    const Nodo* n = r.empty() ? nullptr : Busca(r);
    if (!n || n->tipo != TipoEntrada::Carpeta) return {};
    // Named so that no real folder can be taken for one of these.
    const std::string ruta = Une(r, prefijo + "memoria" + std::to_string(++temporales_));
    nodos_[ruta] = Nodo{};
    return ruta;
}

// The source's last link is not followed. The node and every key under it are moved, and existing
// nodes at the new keys are overwritten. The moved nodes are gathered first so that a destination
// inside the source is not matched again while erasing.
bool ArchivosMemoria::Renombra(const std::string& origen, const std::string& destino) {
    const std::string de = ResuelveNodos(origen, false);
    const std::string a = Absoluta(destino);
    if (de.empty() || !Busca(de) || !PadreEsCarpeta(a)) return false;
    const std::string hacia = Une(ResuelveNodos(Padre(a), true), Partes(a).back());
    std::map<std::string, Nodo> movidos;
    for (auto it = nodos_.begin(); it != nodos_.end();) {
        if (it->first == de || it->first.compare(0, de.size() + 1, de + "/") == 0) {
            movidos[hacia + it->first.substr(de.size())] = std::move(it->second);
            it = nodos_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [k, v] : movidos) nodos_[k] = std::move(v);
    return true;
}

std::string ArchivosMemoria::Resuelve(const std::string& ruta) const { return ResuelveNodos(ruta, true, true); }

bool ArchivosMemoria::CambiaCarpetaActual(const std::string& ruta) {
    if (!Estado(ruta).EsCarpeta()) return false;
    // actual_ holds the resolved path, so later relative paths start past any links.
    actual_ = ResuelveNodos(ruta, true);
    return true;
}

bool ArchivosMemoria::FijaSoloLectura(const std::string& ruta, bool soloLectura) {
    const auto it = nodos_.find(ResuelveNodos(ruta, true));
    if (it == nodos_.end()) return false;
    it->second.soloLectura = soloLectura;
    return true;
}

class ArchivosMemoria::Bloqueo final : public BloqueoEnUso {
public:
    // vivo_ is a weak_ptr to the double's own flag, so a lock that outlives the double does
    // nothing when destroyed.
    Bloqueo(ArchivosMemoria& a, std::uint64_t id) : a_(a), vivo_(a.vivo_), id_(id) {}
    ~Bloqueo() override {
        if (vivo_.expired()) return;
        for (auto& [ruta, n] : a_.nodos_)
            if (n.bloqueo == id_) n.bloqueo = 0;
    }
    // This double's lock, and its number.
    bool De(const ArchivosMemoria& a) const { return &a_ == &a && !vivo_.expired(); }
    std::uint64_t Id() const { return id_; }

private:
    ArchivosMemoria& a_;
    std::weak_ptr<bool> vivo_;
    std::uint64_t id_;
};

bool ArchivosMemoria::Escribible(const std::string& ruta) const {
    const std::string r = ResuelveNodos(ruta, true);
    const Nodo* n = Busca(r);
    return n && n->tipo == TipoEntrada::Archivo && !n->soloLectura && !sinPermiso.count(r);
}

// The checks run in this order: not a writable file, then sinBloqueos, then already locked. Ids
// start at 1 (++bloqueos_), so a bloqueo of 0 always means unlocked.
std::unique_ptr<BloqueoEnUso> ArchivosMemoria::Bloquea(const std::string& ruta, ResultadoBloqueo* resultado) {
    const std::string r = ResuelveNodos(ruta, true);
    const auto it = nodos_.find(r);
    ResultadoBloqueo motivo = ResultadoBloqueo::Tomado;
    if (it == nodos_.end() || it->second.tipo != TipoEntrada::Archivo || sinPermiso.count(r))
        motivo = ResultadoBloqueo::SinEscritura;
    else if (sinBloqueos)
        motivo = ResultadoBloqueo::SinBloqueos;
    else if (it->second.bloqueo != 0)
        motivo = ResultadoBloqueo::EnUso;
    if (resultado) *resultado = motivo;
    if (motivo != ResultadoBloqueo::Tomado) return nullptr;
    it->second.bloqueo = ++bloqueos_;
    return std::make_unique<Bloqueo>(*this, bloqueos_);
}

bool ArchivosMemoria::EnUso(const std::string& ruta) const {
    const Nodo* n = Busca(ResuelveNodos(ruta, true));
    return n && n->tipo == TipoEntrada::Archivo && n->bloqueo != 0;
}

bool ArchivosMemoria::Lee(const std::string& ruta, std::vector<std::uint8_t>& datos, std::uint64_t maximo) const {
    datos.clear();
    const Nodo* n = Busca(ResuelveNodos(ruta, true));
    if (!n || n->tipo != TipoEntrada::Archivo) return false;
    // At most maximo bytes are copied: a file of 100 bytes read with maximo 64 gives 64. The
    // largest count copied is kept in mayorLectura.
    const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n->datos.size(), maximo));
    datos.assign(n->datos.begin(), n->datos.begin() + static_cast<std::ptrdiff_t>(k));
    mayorLectura = std::max<std::uint64_t>(mayorLectura, k);
    return true;
}

namespace {

// A file's bytes as they were when it was opened.
class LecturaMemoria : public LecturaArchivo {
public:
    // The bytes are copied at opening, so later writes to the node are not seen by this reader.
    LecturaMemoria(std::string datos, std::uint64_t& mayor)
        : LecturaArchivo(datos.size()), datos_(std::move(datos)), mayor_(mayor) {}

protected:
    bool LeeEn(std::uint64_t posicion, void* destino, std::size_t n) override {
        std::memcpy(destino, datos_.data() + posicion, n);
        mayor_ = std::max<std::uint64_t>(mayor_, n);
        return true;
    }

private:
    std::string datos_;
    std::uint64_t& mayor_;
};

}  // namespace

std::unique_ptr<LecturaArchivo> ArchivosMemoria::AbreLectura(const std::string& ruta) const {
    const Nodo* n = Busca(ResuelveNodos(ruta, true));
    if (!n || n->tipo != TipoEntrada::Archivo) return nullptr;
    return std::make_unique<LecturaMemoria>(n->datos, mayorLectura);
}

// A write in pieces into a hidden node beside the target, moved over it on
// Confirma.
class ArchivosMemoria::Escritura final : public EscrituraArchivo {
public:
    // `existia`: a file had the name when the write began.
    Escritura(ArchivosMemoria& a, std::string temporal, std::string destino, bool existia)
        : a_(a), temporal_(std::move(temporal)), destino_(std::move(destino)), existia_(existia) {}
    ~Escritura() override { AbandonaSiAbierta(); }

protected:
    bool EscribeBytes(const void* datos, std::size_t n) override {
        const auto it = a_.nodos_.find(temporal_);
        if (a_.fallanEscrituras.count(destino_) || it == a_.nodos_.end()) return false;
        it->second.datos.append(static_cast<const char*>(datos), n);
        return true;
    }
    bool EscribeBytesEn(std::uint64_t posicion, const void* datos, std::size_t n) override {
        const auto it = a_.nodos_.find(temporal_);
        if (a_.fallanEscrituras.count(destino_) || it == a_.nodos_.end() ||
            posicion + n > it->second.datos.size())
            return false;
        it->second.datos.replace(posicion, n, static_cast<const char*>(datos), n);
        return true;
    }
    // Failures are checked in this order: failing writes, a missing temporary or a folder at the
    // name give Acceso; then a full disk; then a file that appeared since opening, or any existing
    // file when PideNuevo.
    bool Termina() override {
        const auto it = a_.nodos_.find(temporal_);
        const Nodo* viejo = a_.Busca(destino_);
        if (a_.fallanEscrituras.count(destino_) || it == a_.nodos_.end() ||
            (viejo && viejo->tipo == TipoEntrada::Carpeta)) {
            return Falla(FalloEscritura::Acceso);
        }
        if (a_.discoLleno.count(destino_)) return Falla(FalloEscritura::DiscoLleno);
        if (viejo && (!existia_ || PideNuevo())) return Falla(FalloEscritura::Aparecido);
        // The lock the new file takes: the one handed (a null one asks for a
        // new lock), else the one on the file at the name.
        std::unique_ptr<BloqueoEnUso>* pedido = BloqueoPedido();
        const auto* propio = pedido ? dynamic_cast<const Bloqueo*>(pedido->get()) : nullptr;
        const std::uint64_t llevado = propio && propio->De(a_) ? propio->Id() : 0;
        const std::uint64_t enNombre = viejo ? viejo->bloqueo : 0;
        // A handed lock must be the one on the file at the name. With this double's lock 3 handed
        // and lock 3 on the file, the write goes on; with lock 5 on the file, it fails with EnUso.
        if (pedido && enNombre != 0 && enNombre != llevado) return Falla(FalloEscritura::EnUso);
        const bool conBloqueo = pedido || enNombre != 0;
        if (conBloqueo && a_.noLlevanBloqueo.count(destino_)) return Falla(FalloEscritura::BloqueoNoLlevado);
        Nodo nuevo = std::move(it->second);
        // The replaced file's read-only flag carries over to the new one.
        if (viejo) nuevo.soloLectura = viejo->soloLectura;
        a_.nodos_.erase(it);
        std::unique_ptr<BloqueoEnUso> suelto;
        // With no lock handed, the new file keeps whatever lock was on the name.
        if (!pedido) {
            nuevo.bloqueo = enNombre;
        } else if (llevado != 0) {
            // The file the lock was on is free.
            for (auto& [ruta, n] : a_.nodos_)
                if (n.bloqueo == llevado) n.bloqueo = 0;
            nuevo.bloqueo = llevado;
        } else if (!a_.sinBloqueos) {
            nuevo.bloqueo = ++a_.bloqueos_;
            suelto = std::move(*pedido);
            *pedido = std::make_unique<Bloqueo>(a_, nuevo.bloqueo);
        } else {
            suelto = std::move(*pedido);
        }
        a_.nodos_[destino_] = std::move(nuevo);
        return true;
    }
    // Dropping the temporary leaves the target exactly as it was.
    void Descarta() override { a_.nodos_.erase(temporal_); }

private:
    bool Falla(FalloEscritura f) {
        MarcaFallo(f);
        Descarta();
        return false;
    }
    ArchivosMemoria& a_;
    std::string temporal_;
    std::string destino_;
    bool existia_;
};

std::unique_ptr<EscrituraArchivo> ArchivosMemoria::AbreEscritura(const std::string& ruta) {
    if (ruta.empty()) return nullptr;
    // Through a link, the file it leads to.
    const std::string r = ResuelveNodos(ruta, true, true);
    if (r.empty() || r == "/" || !PadreEsCarpeta(r)) return nullptr;
    const Nodo* viejo = Busca(r);
    if (viejo && (viejo->tipo == TipoEntrada::Carpeta || sinPermiso.count(r))) return nullptr;
    // The hidden name is "." + name + ".memoria" + counter, in the target's own folder.
    const std::string temporal = Une(Padre(r), "." + Partes(r).back() + ".memoria" + std::to_string(++temporales_));
    nodos_[temporal] = Nodo{TipoEntrada::Archivo, {}, {}, false};
    return std::make_unique<Escritura>(*this, temporal, r, viejo != nullptr);
}

// Bytes are appended only if the file's size equals tamaño. A missing file is accepted only with
// tamaño 0 and is created then. The last link is not followed.
bool ArchivosMemoria::Añade(const std::string& ruta, std::uint64_t tamaño, const std::uint8_t* datos, std::size_t n) {
    if (ruta.empty()) return false;
    const std::string r = ResuelveNodos(ruta, false, true);
    if (r.empty() || r == "/" || !PadreEsCarpeta(r)) return false;
    const auto it = nodos_.find(r);
    if (it == nodos_.end() ? tamaño != 0
                           : it->second.tipo != TipoEntrada::Archivo || it->second.datos.size() != tamaño)
        return false;
    if (fallanEscrituras.count(r)) return false;
    std::string& destino = it == nodos_.end() ? (nodos_[r] = Nodo{TipoEntrada::Archivo, {}, {}, false}).datos
                                              : it->second.datos;
    if (n > 0) destino.append(reinterpret_cast<const char*>(datos), n);
    return true;
}
