/*
 * Implements the file layer on POSIX calls: entry state, sorted listings, creation, removal and
 * renaming, path resolution, whole-file reads, streamed reads at private offsets, buffered writes,
 * appends, and a guard for deleting folders. archivos() gives an installed Archivos or a real one
 * that is never destroyed. VersionAbierta supplies the descriptor, start offset, length and change
 * check that Lee, Tamaño and LecturaDescriptor share. EscrituraArchivo buffers small pieces up to
 * TamañoMemoria, writes large ones straight, and abandons the whole write on any failure.
 * SinEsperarDisco scopes, counted in one atomic, turn off the data and folder syncs of appends.
 */
#include "platform/Archivos.h"
#include "platform/ArchivosInterno.h"
#include "platform/SinEsperarDisco.h"

#include <atomic>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace archivos_interno;

namespace {

Archivos* g_instalado = nullptr;

// Anything other than a file, folder or link, such as a pipe, socket or device, is Otra.
TipoEntrada TipoDe(mode_t m) {
    if (S_ISREG(m)) return TipoEntrada::Archivo;
    if (S_ISDIR(m)) return TipoEntrada::Carpeta;
    if (S_ISLNK(m)) return TipoEntrada::Enlace;
    return TipoEntrada::Otra;
}

// Only spaces and tabs are trimmed; a text that is all blanks gives "".
std::string SinBlancos(const std::string& t) {
    const auto a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const auto b = t.find_last_not_of(" \t");
    return t.substr(a, b - a + 1);
}

// "a/" with "b" gives "a/b", and so does "a" with "b"; an empty folder gives the bare name.
std::string Une(const std::string& carpeta, const std::string& nombre) {
    if (carpeta.empty()) return nombre;
    return carpeta.back() == '/' ? carpeta + nombre : carpeta + "/" + nombre;
}

// A file read in pieces through its descriptor, at offsets of its own, so
// that nothing else moves its position: its one whole version.
class LecturaDescriptor : public LecturaArchivo {
public:
    // The base is built before v_, so v->largo is read before the pointer is moved into v_.
    explicit LecturaDescriptor(std::unique_ptr<VersionAbierta> v) : LecturaArchivo(v->largo), v_(std::move(v)) {}

protected:
    // False too when the file shrank while being read, or when a recovery
    // changed it since it was opened.
    bool LeeEn(std::uint64_t posicion, void* destino, std::size_t n) override {
        // Reads at the version's start offset plus the position. The change check runs only for
        // versions that carry a record.
        return LeeTodoEn(v_->fd, destino, n, static_cast<off_t>(v_->desde + posicion)) &&
               (!v_->conRegistro || v_->Intacta());
    }

private:
    std::unique_ptr<VersionAbierta> v_;
};

// Counts successful folder syncs, for CarpetasSincronizadas.
std::atomic<std::uint64_t> carpetasSincronizadas{0};
// Scopes of SinEsperarDisco alive. A plain counter, not one per thread: the
// program writes its files from one thread, and a thread-local variable here
// would give every program linked with this library a TLS segment.
std::atomic<int> sinEsperar{0};

// Never destroyed: objects removed at exit still reach it.
Archivos& Real() {
    static Archivos* real = new Archivos;
    return *real;
}

}  // namespace

namespace archivos_interno {

int AbreRegular(const std::string& ruta, struct stat& st) {
    if (ruta.empty()) return -1;
    // O_NONBLOCK keeps the open of a pipe from waiting. Anything that is not a regular file is
    // refused afterwards.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // errno is saved before close, which could change it: fstat's error, or EINVAL for a file
        // that is not regular.
        const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string CarpetaDe(const std::string& ruta) {
    const std::size_t barra = ruta.rfind('/');
    // "a/b" gives "a", "/a" gives "/", and a bare "a" gives ".".
    return barra == std::string::npos ? "." : barra == 0 ? "/" : ruta.substr(0, barra);
}

void SincronizaCarpeta(const std::string& ruta) {
    // Syncing the folder makes a new name in it durable. Failures are ignored and only successes
    // are counted.
    const int fd = ::open(CarpetaDe(ruta).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) == 0) ++carpetasSincronizadas;
    ::close(fd);
}

std::string DestinoEnlaces(const std::string& ruta) {
    std::string destino = ruta;
    // At most 41 hops are followed; a longer chain gives "".
    for (int saltos = 0; saltos <= 40; ++saltos) {
        const std::size_t barra = destino.rfind('/');
        const std::string nombre = barra == std::string::npos ? destino : destino.substr(barra + 1);
        // A last part that is empty, "." or ".." cannot name a link and gives "".
        if (nombre.empty() || nombre == "." || nombre == "..") return {};
        // The folder as the system reaches it: each link on the way
        // followed before a ".." after it is applied.
        char* resuelta = ::realpath(CarpetaDe(destino).c_str(), nullptr);
        if (!resuelta) return {};
        const std::string carpeta = resuelta;
        std::free(resuelta);
        // Under root this builds "/name" rather than "//name".
        destino = (carpeta == "/" ? "" : carpeta) + "/" + nombre;
        struct stat st {};
        // A final entry that is not a link, or does not exist, is returned as the resolved path.
        if (::lstat(destino.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return destino;
        std::error_code ec;
        const std::string texto = fs::read_symlink(destino, ec).string();
        if (ec || texto.empty()) return {};
        // A relative link's text is read from the folder the link lies in.
        destino = texto[0] == '/' ? texto : carpeta + "/" + texto;
    }
    return {};
}

bool PuedeEscribir(const std::string& ruta, int modo) {
    // AT_EACCESS checks with the effective ids rather than the real ones.
    return ::faccessat(AT_FDCWD, ruta.c_str(), modo, AT_EACCESS) == 0;
}

// True only when the name still reaches the same device and inode as the open file.
bool SigueEnSuNombre(const std::string& ruta, const struct stat& abierto, bool sigueEnlaces) {
    struct stat st {};
    return (sigueEnlaces ? ::stat(ruta.c_str(), &st) : ::lstat(ruta.c_str(), &st)) == 0 &&
           st.st_dev == abierto.st_dev && st.st_ino == abierto.st_ino;
}

bool EscribeTodoEn(int fd, const void* datos, std::size_t n, off_t posicion) {
    const auto* p = static_cast<const std::uint8_t*>(datos);
    std::size_t hecho = 0;
    while (hecho < n) {
        // pwrite leaves the descriptor's offset alone. EINTR is retried, and a zero-byte write
        // counts as ENOSPC, so the loop always ends.
        const ssize_t w = ::pwrite(fd, p + hecho, n - hecho, posicion + static_cast<off_t>(hecho));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return false;
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        hecho += static_cast<std::size_t>(w);
    }
    return true;
}

bool LeeTodoEn(int fd, void* datos, std::size_t n, off_t posicion) {
    auto* p = static_cast<std::uint8_t*>(datos);
    std::size_t hecho = 0;
    while (hecho < n) {
        const ssize_t r = ::pread(fd, p + hecho, n - hecho, posicion + static_cast<off_t>(hecho));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        // Reaching the end before n bytes, as with a shrunk file, fails with EIO.
        if (r == 0) {
            errno = EIO;
            return false;
        }
        hecho += static_cast<std::size_t>(r);
    }
    return true;
}

}  // namespace archivos_interno

bool LecturaArchivo::Lee(void* destino, std::size_t n) {
    // Asking past the end fails without reading or moving. Zero bytes succeed without calling
    // LeeEn.
    if (n > Restante()) return false;
    if (n > 0 && !LeeEn(posicion_, destino, n)) return false;
    posicion_ += n;
    return true;
}

bool LecturaArchivo::Salta(std::uint64_t n) {
    if (n > Restante()) return false;
    posicion_ += n;
    return true;
}

bool LecturaArchivo::Posiciona(std::uint64_t posicion) {
    // Positioning exactly at the end is allowed.
    if (posicion > tamaño_) return false;
    posicion_ = posicion;
    return true;
}

bool EscrituraArchivo::Escribe(const void* datos, std::size_t n) {
    if (!abierta_) return false;
    const auto* p = static_cast<const std::uint8_t*>(datos);
    // A piece that does not fit next to the buffered bytes flushes them first; a failed flush has
    // already abandoned the write.
    if (memoria_.size() + n > TamañoMemoria && !Vacia()) return false;
    // When a large piece arrives, the buffer is already empty, so bytes still reach the file in
    // order. With 10 bytes buffered, any piece of TamañoMemoria or more overflows the sum and
    // flushes them first.
    if (n >= TamañoMemoria) {
        // A large piece goes straight from where it is.
        if (!EscribeBytes(p, n)) {
            Abandona();
            return false;
        }
    } else if (n > 0) {
        if (memoria_.capacity() < TamañoMemoria) memoria_.reserve(TamañoMemoria);
        memoria_.insert(memoria_.end(), p, p + n);
    }
    // Counts every accepted byte, whether buffered or already written.
    escritos_ += n;
    return true;
}

bool EscrituraArchivo::EscribeEn(std::uint64_t posicion, const void* datos, std::size_t n) {
    // The range must end within the bytes written so far, checked without overflow. With 10
    // written, position 8 and length 3 is refused.
    if (!abierta_ || posicion > escritos_ || n > escritos_ - posicion) return false;
    if (n == 0) return true;
    // Bytes still in the buffer are changed there.
    const std::uint64_t inicioMemoria = escritos_ - memoria_.size();
    if (posicion >= inicioMemoria) {
        std::memcpy(memoria_.data() + (posicion - inicioMemoria), datos, n);
        return true;
    }
    // A range that starts before the buffer flushes it first, so the change lands on disk after
    // the bytes it covers.
    if (!Vacia()) return false;
    if (!EscribeBytesEn(posicion, datos, n)) {
        Abandona();
        return false;
    }
    return true;
}

bool EscrituraArchivo::Confirma() {
    if (!abierta_ || !Vacia()) return false;
    // The write is closed before Termina, so a second Confirma fails.
    abierta_ = false;
    memoria_ = {};
    return Termina();
}

bool EscrituraArchivo::Vacia() {
    if (memoria_.empty()) return true;
    const bool ok = EscribeBytes(memoria_.data(), memoria_.size());
    // The buffer is emptied even when the write failed.
    memoria_.clear();
    if (!ok) Abandona();
    return ok;
}

void EscrituraArchivo::Abandona() {
    abierta_ = false;
    memoria_ = {};
    // Descarta drops whatever partial output the subclass made.
    Descarta();
}

void EscrituraArchivo::AbandonaSiAbierta() {
    if (abierta_) Abandona();
}

Archivos& archivos() { return g_instalado ? *g_instalado : Real(); }
void InstalaArchivos(Archivos* a) { g_instalado = a; }

EstadoEntrada Archivos::Estado(const std::string& ruta, bool sigueEnlaces) const {
    EstadoEntrada e;
    struct stat st {};
    if (ruta.empty()) return e;
    if ((sigueEnlaces ? ::stat(ruta.c_str(), &st) : ::lstat(ruta.c_str(), &st)) != 0) return e;
    e.tipo = TipoDe(st.st_mode);
    // Only the owner's write bit decides read-only.
    e.soloLectura = (st.st_mode & S_IWUSR) == 0;
    // Private means a folder owned by the current real user whose permissions are exactly 0700.
    e.privada = S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700;
    e.dispositivo = static_cast<std::uint64_t>(st.st_dev);
    e.modificado = static_cast<std::int64_t>(st.st_mtime);
    return e;
}

std::uint64_t Archivos::Tamaño(const std::string& ruta) const {
    struct stat st {};
    // Gives 0 for a missing, empty or non-regular path.
    if (ruta.empty() || ::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return 0;
    const auto bytes = static_cast<std::uint64_t>(st.st_size);
    // A shorter file holds no record: its bytes are its version.
    if (bytes < TamañoRegistro) return bytes;
    // That of the version every read gives (see Lee); the bytes as they
    // stand when it cannot be read.
    VersionAbierta v;
    // The version's length counts only when the version opened is the same inode that stat saw.
    if (v.Abre(ruta) && v.sello.st_dev == st.st_dev && v.sello.st_ino == st.st_ino) return v.largo;
    return bytes;
}

bool Archivos::Lista(const std::string& carpeta, std::vector<std::string>& nombres) const {
    nombres.clear();
    // An empty folder name lists the current folder.
    DIR* d = ::opendir(carpeta.empty() ? "." : carpeta.c_str());
    if (!d) return false;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") nombres.push_back(n);
    }
    ::closedir(d);
    // Names are sorted bytewise, so the order does not depend on the system's order.
    std::sort(nombres.begin(), nombres.end());
    return true;
}

bool Archivos::ListaConTipos(const std::string& carpeta, std::vector<EntradaCarpeta>& entradas) const {
    entradas.clear();
    const std::string c = carpeta.empty() ? "." : carpeta;
    DIR* d = ::opendir(c.c_str());
    if (!d) return false;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        TipoEntrada tipo;
        switch (e->d_type) {
            case DT_REG: tipo = TipoEntrada::Archivo; break;
            case DT_DIR: tipo = TipoEntrada::Carpeta; break;
            case DT_LNK: tipo = TipoEntrada::Enlace; break;
            // When the system gives no type, Estado finds it without following links.
            case DT_UNKNOWN: tipo = Estado(Une(c, n), false).tipo; break;
            default: tipo = TipoEntrada::Otra; break;
        }
        entradas.push_back({n, tipo});
    }
    ::closedir(d);
    std::sort(entradas.begin(), entradas.end(),
              [](const EntradaCarpeta& a, const EntradaCarpeta& b) { return a.nombre < b.nombre; });
    return true;
}

// mkdir applies the umask to 0777.
bool Archivos::CreaCarpeta(const std::string& ruta) { return !ruta.empty() && ::mkdir(ruta.c_str(), 0777) == 0; }

bool Archivos::BorraArchivo(const std::string& ruta) {
    struct stat st {};
    // Folders are refused. A link is removed itself, because lstat does not follow it.
    if (ruta.empty() || ::lstat(ruta.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(ruta.c_str()) == 0;
}

bool Archivos::BorraCarpetaVacia(const std::string& ruta) { return !ruta.empty() && ::rmdir(ruta.c_str()) == 0; }

std::string Archivos::CreaCarpetaTemporal(const std::string& base, const std::string& prefijo) {
    std::string plantilla = Une(base, prefijo + "XXXXXX");
    // mkdtemp replaces the XXXXXX in the template itself; a failure gives "".
    if (!::mkdtemp(plantilla.data())) return {};
    return plantilla;
}

bool Archivos::Renombra(const std::string& origen, const std::string& destino) {
    return !origen.empty() && !destino.empty() && std::rename(origen.c_str(), destino.c_str()) == 0;
}

std::string Archivos::Resuelve(const std::string& ruta) const {
    if (ruta.empty()) return {};
    std::error_code ec;
    // weakly_canonical resolves the part that exists and keeps the rest. A trailing slash is
    // dropped below, except for root.
    const fs::path p = fs::weakly_canonical(fs::path(ruta), ec);
    if (ec) return {};
    std::string r = p.lexically_normal().string();
    if (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
}

std::string Archivos::CarpetaActual() const {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool Archivos::CambiaCarpetaActual(const std::string& ruta) { return !ruta.empty() && ::chdir(ruta.c_str()) == 0; }

bool Archivos::FijaSoloLectura(const std::string& ruta, bool soloLectura) {
    struct stat st {};
    if (ruta.empty() || ::stat(ruta.c_str(), &st) != 0) return false;
    // Only the permission bits, setuid, setgid and sticky are kept for chmod.
    mode_t m = st.st_mode & 07777;
    // Only the owner's bit: it is what marks the file read-only, and touching
    // no other bit gives back exactly the permissions it had when cleared.
    m = soloLectura ? (m & ~static_cast<mode_t>(S_IWUSR)) : (m | S_IWUSR);
    return ::chmod(ruta.c_str(), m) == 0;
}

bool Archivos::Lee(const std::string& ruta, std::vector<std::uint8_t>& datos, std::uint64_t maximo) const {
    datos.clear();
    // A file changed while it was read (a recovery, another program writing
    // it in place) is read again: what is given is one version, whole.
    for (int intento = 0; intento < IntentosLectura; ++intento) {
        VersionAbierta v;
        if (!v.Abre(ruta)) return false;
        // At most maximo bytes are read, so a larger file comes back cut; LeeArchivoCompleto asks
        // for one byte more to tell the two apart.
        const std::uint64_t aLeer = std::min(v.largo, maximo);
        if (aLeer > datos.max_size()) return false;
        datos.resize(static_cast<std::size_t>(aLeer));
        const bool leido = LeeTodoEn(v.fd, datos.data(), datos.size(), static_cast<off_t>(v.desde));
        // A read error on an unchanged version stops the retries. A change discards the data and
        // retries, up to IntentosLectura times.
        if (v.Intacta()) {
            if (leido) return true;
            break;  // a read error, not a change
        }
        datos.clear();
    }
    datos.clear();
    return false;
}

std::unique_ptr<LecturaArchivo> Archivos::AbreLectura(const std::string& ruta) const {
    auto v = std::make_unique<VersionAbierta>();
    if (!v->Abre(ruta)) return nullptr;
    // The reader owns the open version and keeps it until it is destroyed.
    return std::make_unique<LecturaDescriptor>(std::move(v));
}

bool Archivos::EscribeSeguro(const std::string& ruta, const std::uint8_t* datos, std::size_t n) {
    return EscribeSeguroPartes(ruta, {std::span<const std::uint8_t>(datos, n)});
}

bool Archivos::Añade(const std::string& ruta, std::uint64_t tamaño, const std::uint8_t* datos, std::size_t n) {
    if (ruta.empty()) return false;
    // A link is never followed and a pipe never waited for.
    int fd = ::open(ruta.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    bool nuevo = false;
    // A new file is created only when none exists and the caller expects size 0; O_EXCL fails if
    // another one appeared in between.
    if (fd < 0 && errno == ENOENT && tamaño == 0) {
        // What the system gives any new file there (the umask, or the
        // folder's default ACL), as for a new file of a safe write.
        fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        nuevo = fd >= 0;
    }
    if (fd < 0) return false;
    struct stat st {};
    // The file must have exactly the size the caller expects. If 100 is expected and the file
    // holds 120, the call fails and nothing is written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != tamaño) {
        ::close(fd);
        return false;
    }
    // Inside any SinEsperarDisco scope, neither the data sync nor the folder sync is done.
    const bool espera = SinEsperarDisco::Espera();
    bool ok = EscribeTodoEn(fd, datos, n, static_cast<off_t>(tamaño));
    if (ok && espera && ::fdatasync(fd) != 0) ok = false;
    if (!ok) {
        // Nothing more can be done when even the cut fails: the caller's
        // next store finds another size and replaces the file whole.
        const int cortado = ::ftruncate(fd, static_cast<off_t>(tamaño));
        static_cast<void>(cortado);
    }
    if (::close(fd) != 0) ok = false;
    // The new name is synced into its folder only after the whole append succeeded.
    if (ok && nuevo && espera) SincronizaCarpeta(ruta);
    return ok;
}

bool Archivos::EscribeSeguroPartes(const std::string& ruta, const PartesArchivo& partes) {
    const std::unique_ptr<EscrituraArchivo> e = AbreEscritura(ruta);
    if (!e) return false;
    for (const auto& parte : partes)
        if (!e->Escribe(parte)) return false;
    return e->Confirma();
}

void Archivos::BorraArbol(const std::string& carpeta, bool conOcultos) {
    std::vector<std::string> nombres;
    Lista(carpeta, nombres);
    for (const std::string& n : nombres) {
        // Hidden names are kept when conOcultos is false, and then the final rmdir fails on the
        // folder that still holds them.
        if (!conOcultos && n[0] == '.') continue;
        const std::string ruta = Une(carpeta, n);
        // State is read without following links, so a link to a folder is removed as a file and
        // never entered.
        if (Estado(ruta, false).EsCarpeta())
            BorraArbol(ruta, conOcultos);
        else
            BorraArchivo(ruta);
    }
    BorraCarpetaVacia(carpeta);
}

// ---- Folder deletion guard ----

bool ContieneRuta(const std::string& a, const std::string& b) {
    // Compares whole path parts: "/a" contains "/a" and "/a/b" but not "/ab". Root contains every
    // path.
    if (a.empty() || b.empty()) return false;
    if (a == "/") return true;
    return b == a || (b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/');
}

AccionBorrado DecideBorrado(const std::string& lugar, bool esEnlace, bool esCarpeta,
                            const std::vector<std::string>& protegidas) {
    // Only an absolute folder other than root can be deleted.
    if (!esCarpeta || lugar.empty() || lugar == "/" || lugar[0] != '/') return AccionBorrado::Nada;
    // A place that contains any protected path is refused; deleting /home/u with /home/u/docs
    // protected gives Nada.
    for (const std::string& p : protegidas)
        if (ContieneRuta(lugar, p)) return AccionBorrado::Nada;
    return esEnlace ? AccionBorrado::QuitaEnlace : AccionBorrado::BorraCarpeta;
}

AccionBorrado PlanificaBorrado(const std::string& ruta, const std::vector<std::string>& protegidas,
                               std::string& lugar) {
    lugar.clear();
    std::string t = SinBlancos(ruta);
    // The trailing slash is dropped, so "x/" for a link to a folder is treated as the link itself.
    if (t.size() > 1 && t.back() == '/') t.pop_back();
    if (t.empty()) return AccionBorrado::Nada;
    const Archivos& a = archivos();
    const EstadoEntrada propio = a.Estado(t, false);
    if (!propio.Existe()) return AccionBorrado::Nada;
    // This check follows links, so a link to a folder counts as a folder.
    const bool esCarpeta = a.Estado(t, true).EsCarpeta();
    const std::size_t barra = t.rfind('/');
    const std::string nombre = barra == std::string::npos ? t : t.substr(barra + 1);
    // "." and ".." are never treated as links.
    const bool esEnlace = propio.tipo == TipoEntrada::Enlace && nombre != "." && nombre != "..";
    if (esEnlace) {
        // The link's own place: its folder resolved, then its name.
        const std::string padre = barra == std::string::npos ? "." : barra == 0 ? "/" : t.substr(0, barra);
        const std::string resuelto = a.Resuelve(padre);
        // If the parent does not resolve, lugar stays empty and DecideBorrado gives Nada.
        if (!resuelto.empty()) lugar = Une(resuelto, nombre);
    } else {
        lugar = a.Resuelve(t);
    }
    std::vector<std::string> resueltas;
    for (const std::string& p : protegidas) {
        // Protected paths that do not resolve are left out of the comparison.
        const std::string r = a.Resuelve(SinBlancos(p));
        if (!r.empty()) resueltas.push_back(r);
    }
    const AccionBorrado d = DecideBorrado(lugar, esEnlace, esCarpeta, resueltas);
    // lugar is given back only together with a real action.
    if (d == AccionBorrado::Nada) lugar.clear();
    return d;
}

// ---- Shorthands ----

bool LeeArchivoCompleto(const std::string& ruta, std::vector<std::uint8_t>& datos, std::uint64_t maximo) {
    if (maximo == Archivos::SinLimite) return archivos().Lee(ruta, datos);
    // With maximo 10, reading up to 11 bytes tells an exact 10-byte file from a longer one, which
    // is refused.
    if (archivos().Lee(ruta, datos, maximo + 1) && datos.size() <= maximo) return true;
    datos.clear();
    return false;
}

bool LeeArchivoTexto(const std::string& ruta, std::string& texto, std::uint64_t maximo) {
    std::vector<std::uint8_t> d;
    if (!LeeArchivoCompleto(ruta, d, maximo)) {
        texto.clear();
        return false;
    }
    // The bytes are copied unchanged, with no conversion of line ends or encoding.
    texto.assign(d.begin(), d.end());
    return true;
}

bool EscribeArchivoSeguro(const std::string& ruta, const std::uint8_t* datos, std::size_t n) {
    return archivos().EscribeSeguro(ruta, datos, n);
}

bool EscribeArchivoSeguro(const std::string& ruta, const PartesArchivo& partes) {
    return archivos().EscribeSeguroPartes(ruta, partes);
}

namespace {

// A stored name with "/" for "\\"; "" when it is empty, absolute or holds a
// ".." part.
std::string NombreRelativo(const std::string& nombre) {
    // "a\\b" becomes "a/b". Each part is checked in turn, including the last, which runs to the
    // end of the name.
    std::string n = nombre;
    for (char& c : n)
        if (c == '\\') c = '/';
    if (n.empty() || n.front() == '/') return "";
    for (std::size_t i = 0; i <= n.size();) {
        const std::size_t fin = std::min(n.find('/', i), n.size());
        // Only a part that is exactly ".." is refused; "..a" passes.
        if (n.compare(i, fin - i, "..") == 0 && fin - i == 2) return "";
        i = fin + 1;
    }
    return n;
}

std::string RutaResueltaEn(const std::string& base, const std::string& n) {
    const std::string ruta = archivos().Resuelve(base + "/" + n);
    // The result must lie strictly inside base; base itself is refused.
    if (ruta.empty() || ruta == base || !ContieneRuta(base, ruta)) return "";
    return ruta;
}

}  // namespace

std::string RutaEnCarpeta(const std::string& carpeta, const std::string& nombre) {
    const std::string n = NombreRelativo(nombre);
    if (n.empty() || carpeta.empty()) return "";
    const std::string base = archivos().Resuelve(carpeta);
    if (base.empty()) return "";
    return RutaResueltaEn(base, n);
}

RutasEnCarpeta::RutasEnCarpeta(const std::string& carpeta)
    : carpeta_(carpeta), base_(carpeta.empty() ? std::string() : archivos().Resuelve(carpeta)) {}

std::string RutasEnCarpeta::Ruta(const std::string& nombre, EstadoEntrada* estado) {
    if (estado) *estado = {};
    const std::string n = NombreRelativo(nombre);
    if (n.empty() || base_.empty()) return "";
    const std::size_t barra = n.rfind('/');
    const std::string hoja = barra == std::string::npos ? n : n.substr(barra + 1);
    const std::string sub = barra == std::string::npos ? std::string() : n.substr(0, barra);
    // A last part that is empty or a "." changes nothing: the whole rule.
    auto entera = [&] {
        std::string ruta = RutaResueltaEn(base_, n);
        if (estado && !ruta.empty()) *estado = archivos().Estado(ruta);
        return ruta;
    };
    // Names ending in "/" or "." go through full resolution instead of the subfolder cache.
    if (hoja.empty() || hoja == ".") return entera();
    // The subfolder resolved once (the last ones asked are kept: a list
    // usually comes folder by folder).
    std::string carpeta;
    if (sub.empty()) {
        carpeta = base_;
    } else {
        const auto it = std::find_if(subcarpetas_.begin(), subcarpetas_.end(),
                                     [&](const auto& p) { return p.first == sub; });
        if (it != subcarpetas_.end()) {
            carpeta = it->second;
        } else {
            carpeta = archivos().Resuelve(base_ + "/" + sub);
            // The cache holds at most 16 subfolders, and the oldest is dropped first.
            if (subcarpetas_.size() >= 16) subcarpetas_.erase(subcarpetas_.begin());
            subcarpetas_.emplace_back(sub, carpeta);
        }
        // A subfolder that resolves outside base, for example through a link, is refused.
        if (carpeta.empty() || !ContieneRuta(base_, carpeta)) return "";
    }
    const std::string ruta = carpeta + "/" + hoja;
    const EstadoEntrada propio = archivos().Estado(ruta, false);
    // A last part that is a link gets full resolution, so a link that leads outside base is
    // refused.
    if (propio.tipo == TipoEntrada::Enlace) return entera();
    if (estado) *estado = propio;
    return ruta;
}

std::string NombreEnCarpeta(const std::string& carpeta, const std::string& ruta) {
    if (carpeta.empty() || ruta.empty()) return "";
    const std::string base = archivos().Resuelve(carpeta);
    const std::string r = archivos().Resuelve(ruta);
    if (base.empty() || r.empty() || r == base || !ContieneRuta(base, r)) return "";
    // With base "/a" and path "/a/b/c" this gives "b/c"; under root only the leading slash is
    // removed.
    return r.substr(base == "/" ? 1 : base.size() + 1);
}

std::uint64_t CarpetasSincronizadas() { return carpetasSincronizadas.load(); }

// Scopes nest. Espera is true only while no scope is alive, on any thread.
SinEsperarDisco::SinEsperarDisco() { ++sinEsperar; }
SinEsperarDisco::~SinEsperarDisco() { --sinEsperar; }
bool SinEsperarDisco::Espera() { return sinEsperar.load() == 0; }
