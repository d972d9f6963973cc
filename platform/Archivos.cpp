#include "platform/Archivos.h"
#include "platform/SinEsperarDisco.h"

#include <atomic>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

Archivos* g_instalado = nullptr;

TipoEntrada TipoDe(mode_t m) {
    if (S_ISREG(m)) return TipoEntrada::Archivo;
    if (S_ISDIR(m)) return TipoEntrada::Carpeta;
    if (S_ISLNK(m)) return TipoEntrada::Enlace;
    return TipoEntrada::Otra;
}

std::string SinBlancos(const std::string& t) {
    const auto a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const auto b = t.find_last_not_of(" \t");
    return t.substr(a, b - a + 1);
}

std::string Une(const std::string& carpeta, const std::string& nombre) {
    if (carpeta.empty()) return nombre;
    return carpeta.back() == '/' ? carpeta + nombre : carpeta + "/" + nombre;
}

bool EscribeTodo(int fd, const std::uint8_t* datos, std::size_t n) {
    std::size_t hecho = 0;
    while (hecho < n) {
        const ssize_t w = ::write(fd, datos + hecho, n - hecho);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        hecho += static_cast<std::size_t>(w);
    }
    return true;
}

// A file read in pieces through its descriptor, at offsets of its own, so
// that nothing else moves its position.
class LecturaDescriptor : public LecturaArchivo {
public:
    LecturaDescriptor(int fd, std::uint64_t tamaño) : LecturaArchivo(tamaño), fd_(fd) {}
    ~LecturaDescriptor() override { ::close(fd_); }

protected:
    bool LeeEn(std::uint64_t posicion, void* destino, std::size_t n) override {
        auto* p = static_cast<std::uint8_t*>(destino);
        std::size_t hecho = 0;
        while (hecho < n) {
            const ssize_t r = ::pread(fd_, p + hecho, n - hecho, static_cast<off_t>(posicion + hecho));
            if (r < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (r == 0) return false;  // the file shrank while being read
            hecho += static_cast<std::size_t>(r);
        }
        return true;
    }

private:
    int fd_;
};

std::atomic<std::uint64_t> carpetasSincronizadas{0};
// Scopes of SinEsperarDisco alive. A plain counter, not one per thread: the
// program writes its files from one thread, and a thread-local variable here
// would give every program linked with this library a TLS segment.
std::atomic<int> sinEsperar{0};

// The folder that holds a path ("." for a bare name).
std::string CarpetaDe(const std::string& ruta) {
    const std::size_t barra = ruta.rfind('/');
    return barra == std::string::npos ? "." : barra == 0 ? "/" : ruta.substr(0, barra);
}

// Flushes the entries of the folder that holds the path.
void SincronizaCarpeta(const std::string& ruta) {
    const int fd = ::open(CarpetaDe(ruta).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) == 0) ++carpetasSincronizadas;
    ::close(fd);
}

// The path a chain of symbolic links leads to, each followed beside itself
// (the last entry need not exist); "" when a link cannot be read or the chain
// is too long.
std::string DestinoEnlaces(const std::string& ruta) {
    std::string destino = ruta;
    struct stat st {};
    for (int saltos = 0; ::lstat(destino.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++saltos) {
        std::error_code ec;
        const fs::path enlace(destino);
        const fs::path hacia = fs::read_symlink(enlace, ec);
        if (ec || saltos >= 40) return {};
        destino = (hacia.is_absolute() ? hacia : enlace.parent_path() / hacia).lexically_normal().string();
    }
    return destino;
}

// Whether the file at the name (through links) is still the opened one.
bool SigueEnSuNombre(const std::string& ruta, const struct stat& abierto) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && st.st_dev == abierto.st_dev && st.st_ino == abierto.st_ino;
}

// This user (its effective ids) may write the entry.
bool PuedeEscribir(const std::string& ruta, int modo = W_OK) {
    return ::faccessat(AT_FDCWD, ruta.c_str(), modo, AT_EACCESS) == 0;
}

// Opens a regular file without waiting, so that a pipe with no writer cannot
// block; the opened entry itself must then be a regular file. -1 otherwise.
int AbreRegular(const std::string& ruta, std::uint64_t& tamaño) {
    if (ruta.empty()) return -1;
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    tamaño = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    return fd;
}

// ---- In-use locks ----
//
// An open file description locked whole for writing (fcntl F_OFD_SETLK): it
// conflicts with every other description of the file, in this process or
// another, and the system drops it when its last descriptor closes, which
// the end of the process does however it comes. A lock of a description is
// never dropped by the close of another descriptor of the same file, as a
// process-wide lock would be.

// 0 when the lock is taken, else the error: EAGAIN or EACCES when another
// description holds it.
int TomaBloqueoError(int fd) {
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &f) == 0 ? 0 : errno;
}

bool TomaBloqueo(int fd) { return TomaBloqueoError(fd) == 0; }

// The tests' step between the opening and the lock (AlAbrirParaBloqueo).
std::function<void()> pasoAlAbrir;

void PasoAlAbrir() {
    if (!pasoAlAbrir) return;
    const std::function<void()> paso = std::move(pasoAlAbrir);
    pasoAlAbrir = nullptr;
    paso();
}

// How many times Bloquea and EnUso look again when a save replaced the file
// between their opening and their question; past that, someone is saving it
// over and over, and it counts as in use.
constexpr int IntentosBloqueo = 8;

class BloqueoDescriptor;
// The locks this process holds, for the safe write that carries one to the
// new file; a descriptor is changed only with the mutex taken.
std::mutex bloqueosMutex;
std::vector<BloqueoDescriptor*> bloqueosVivos;

class BloqueoDescriptor final : public BloqueoEnUso {
public:
    explicit BloqueoDescriptor(int fd) : fd_(fd) {
        const std::lock_guard<std::mutex> g(bloqueosMutex);
        bloqueosVivos.push_back(this);
    }
    ~BloqueoDescriptor() override {
        const std::lock_guard<std::mutex> g(bloqueosMutex);
        bloqueosVivos.erase(std::find(bloqueosVivos.begin(), bloqueosVivos.end(), this));
        ::close(fd_);
    }
    // With the mutex taken.
    bool Cubre(const struct stat& st) const {
        struct stat propio {};
        return ::fstat(fd_, &propio) == 0 && propio.st_dev == st.st_dev && propio.st_ino == st.st_ino;
    }
    void Cambia(int fd) {
        ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// A file written in pieces to a temporary file beside the one it replaces,
// through its descriptor.
class EscrituraDescriptor final : public EscrituraArchivo {
public:
    EscrituraDescriptor(int fd, std::string temporal, std::string destino)
        : fd_(fd), temporal_(std::move(temporal)), destino_(std::move(destino)) {}
    ~EscrituraDescriptor() override { AbandonaSiAbierta(); }

protected:
    bool EscribeBytes(const void* datos, std::size_t n) override {
        return EscribeTodo(fd_, static_cast<const std::uint8_t*>(datos), n);
    }
    bool EscribeBytesEn(std::uint64_t posicion, const void* datos, std::size_t n) override {
        const auto* p = static_cast<const std::uint8_t*>(datos);
        std::size_t hecho = 0;
        while (hecho < n) {
            const ssize_t w = ::pwrite(fd_, p + hecho, n - hecho, static_cast<off_t>(posicion + hecho));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            hecho += static_cast<std::size_t>(w);
        }
        return true;
    }
    bool Termina() override {
        const bool espera = SinEsperarDisco::Espera();
        bool ok = !espera || ::fsync(fd_) == 0;
        // The new file takes the old one's permission bits, and its group
        // where this user may give it (a colleague's group stays the file's).
        mode_t modo = 0644;
        struct stat st {};
        const bool reemplaza = ::stat(destino_.c_str(), &st) == 0;
        if (reemplaza) {
            modo = st.st_mode & 07777;
            const int cambiado = ::fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
            static_cast<void>(cambiado);
            // A file this user may not write is never replaced through its
            // folder.
            if (!PuedeEscribir(destino_)) ok = false;
        }
        if (ok && ::fchmod(fd_, modo) != 0) ok = false;
        // The in-use lock this process holds on the file replaced is taken
        // on the new file before its rename, and the old file's let go after
        // it: the name is never free of the lock. When it cannot be taken,
        // nothing is replaced.
        std::unique_lock<std::mutex> cerrojo(bloqueosMutex);
        BloqueoDescriptor* llevado = nullptr;
        int nuevo = -1;
        if (ok && reemplaza && !bloqueosVivos.empty()) {
            for (BloqueoDescriptor* b : bloqueosVivos)
                if (b->Cubre(st)) llevado = b;
            if (llevado) {
                nuevo = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
                if (nuevo >= 0 && !TomaBloqueo(nuevo)) {
                    ::close(nuevo);
                    nuevo = -1;
                }
                if (nuevo < 0) {
                    ok = false;
                    MarcaBloqueoNoLlevado();
                }
            }
        }
        if (::close(fd_) != 0) ok = false;
        fd_ = -1;
        bool enSitio = false, conservaTemporal = false;
        if (ok && std::rename(temporal_.c_str(), destino_.c_str()) != 0) {
            // A folder that keeps this user from replacing the file (sticky,
            // the file another's): the file, which this user may write, gets
            // the new bytes in place.
            if ((errno == EPERM || errno == EACCES) && reemplaza)
                enSitio = true;
            else
                ok = false;
        }
        if (enSitio) ok = EscribeEnSitio(st, espera, conservaTemporal);
        if (ok && llevado && !enSitio) {
            llevado->Cambia(nuevo);
        } else if (nuevo >= 0) {
            ::close(nuevo);
        }
        cerrojo.unlock();
        // Written in place, the temporary goes once the file holds its
        // bytes; it stays when the file holds only part of them.
        if (enSitio ? ok || !conservaTemporal : !ok) ::unlink(temporal_.c_str());
        // The rename lives in the folder: flushed too, so that a power cut
        // cannot leave the old entry. A folder that cannot be flushed (some
        // shared file systems) leaves the rename as the system keeps it.
        if (ok && espera && !enSitio) SincronizaCarpeta(destino_);
        return ok;
    }
    void Descarta() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        ::unlink(temporal_.c_str());
    }

private:
    // Copies the temporary file, whole on disk, over the bytes of the file
    // at the destination, which must still be the one examined (`viejo`),
    // and cuts it to the new size. Room for the new bytes is asked first, so
    // a full disk fails before the old bytes are touched. `conserva` is set
    // once the old bytes began to change: the temporary then stays beside
    // the file, the only whole copy of the new bytes, when the copy fails.
    bool EscribeEnSitio(const struct stat& viejo, bool espera, bool& conserva) {
        const int origen = ::open(temporal_.c_str(), O_RDONLY | O_CLOEXEC);
        if (origen < 0) return false;
        const int destino = ::open(destino_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        struct stat so {}, sd {};
        bool ok = destino >= 0 && ::fstat(origen, &so) == 0 && ::fstat(destino, &sd) == 0 && S_ISREG(sd.st_mode) &&
                  sd.st_dev == viejo.st_dev && sd.st_ino == viejo.st_ino;
        const off_t n = ok ? so.st_size : 0;
        if (ok && n > sd.st_size) {
            const int r = ::fallocate(destino, FALLOC_FL_KEEP_SIZE, 0, n);
            if (r != 0 && errno != EOPNOTSUPP && errno != ENOSYS) ok = false;
        }
        std::vector<std::uint8_t> trozo;
        if (ok) trozo.resize(static_cast<std::size_t>(std::min<off_t>(n, 1 << 20)));
        for (off_t hecho = 0; ok && hecho < n;) {
            const off_t pedido = std::min<off_t>(n - hecho, static_cast<off_t>(trozo.size()));
            const ssize_t r = ::pread(origen, trozo.data(), static_cast<std::size_t>(pedido), hecho);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                ok = false;
                break;
            }
            conserva = true;
            std::size_t escrito = 0;
            while (ok && escrito < static_cast<std::size_t>(r)) {
                const ssize_t w = ::pwrite(destino, trozo.data() + escrito, static_cast<std::size_t>(r) - escrito,
                                           hecho + static_cast<off_t>(escrito));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) ok = false;
                else escrito += static_cast<std::size_t>(w);
            }
            hecho += r;
        }
        if (ok && sd.st_size != n) {
            conserva = true;
            if (::ftruncate(destino, n) != 0) ok = false;
        }
        if (ok && espera && ::fsync(destino) != 0) ok = false;
        if (destino >= 0 && ::close(destino) != 0) ok = false;
        ::close(origen);
        return ok;
    }

    int fd_;
    std::string temporal_;
    std::string destino_;
};

// Never destroyed: objects removed at exit still reach it.
Archivos& Real() {
    static Archivos* real = new Archivos;
    return *real;
}

}  // namespace

bool LecturaArchivo::Lee(void* destino, std::size_t n) {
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
    if (posicion > tamaño_) return false;
    posicion_ = posicion;
    return true;
}

bool EscrituraArchivo::Escribe(const void* datos, std::size_t n) {
    if (!abierta_) return false;
    const auto* p = static_cast<const std::uint8_t*>(datos);
    if (memoria_.size() + n > TamañoMemoria && !Vacia()) return false;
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
    escritos_ += n;
    return true;
}

bool EscrituraArchivo::EscribeEn(std::uint64_t posicion, const void* datos, std::size_t n) {
    if (!abierta_ || posicion > escritos_ || n > escritos_ - posicion) return false;
    if (n == 0) return true;
    // Bytes still in the buffer are changed there.
    const std::uint64_t inicioMemoria = escritos_ - memoria_.size();
    if (posicion >= inicioMemoria) {
        std::memcpy(memoria_.data() + (posicion - inicioMemoria), datos, n);
        return true;
    }
    if (!Vacia()) return false;
    if (!EscribeBytesEn(posicion, datos, n)) {
        Abandona();
        return false;
    }
    return true;
}

bool EscrituraArchivo::Confirma() {
    if (!abierta_ || !Vacia()) return false;
    abierta_ = false;
    memoria_ = {};
    return Termina();
}

bool EscrituraArchivo::Vacia() {
    if (memoria_.empty()) return true;
    const bool ok = EscribeBytes(memoria_.data(), memoria_.size());
    memoria_.clear();
    if (!ok) Abandona();
    return ok;
}

void EscrituraArchivo::Abandona() {
    abierta_ = false;
    memoria_ = {};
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
    e.tamaño = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    e.soloLectura = (st.st_mode & S_IWUSR) == 0;
    e.privada = S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700;
    e.dispositivo = static_cast<std::uint64_t>(st.st_dev);
    e.modificado = static_cast<std::int64_t>(st.st_mtime);
    return e;
}

bool Archivos::Lista(const std::string& carpeta, std::vector<std::string>& nombres) const {
    nombres.clear();
    DIR* d = ::opendir(carpeta.empty() ? "." : carpeta.c_str());
    if (!d) return false;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") nombres.push_back(n);
    }
    ::closedir(d);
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

bool Archivos::CreaCarpeta(const std::string& ruta) { return !ruta.empty() && ::mkdir(ruta.c_str(), 0777) == 0; }

bool Archivos::BorraArchivo(const std::string& ruta) {
    struct stat st {};
    if (ruta.empty() || ::lstat(ruta.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(ruta.c_str()) == 0;
}

bool Archivos::BorraCarpetaVacia(const std::string& ruta) { return !ruta.empty() && ::rmdir(ruta.c_str()) == 0; }

std::string Archivos::CreaCarpetaTemporal(const std::string& base, const std::string& prefijo) {
    std::string plantilla = Une(base, prefijo + "XXXXXX");
    if (!::mkdtemp(plantilla.data())) return {};
    return plantilla;
}

bool Archivos::Renombra(const std::string& origen, const std::string& destino) {
    return !origen.empty() && !destino.empty() && std::rename(origen.c_str(), destino.c_str()) == 0;
}

std::string Archivos::Resuelve(const std::string& ruta) const {
    if (ruta.empty()) return {};
    std::error_code ec;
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
    mode_t m = st.st_mode & 07777;
    // Only the owner's bit: it is what marks the file read-only, and touching
    // no other bit gives back exactly the permissions it had when cleared.
    m = soloLectura ? (m & ~static_cast<mode_t>(S_IWUSR)) : (m | S_IWUSR);
    return ::chmod(ruta.c_str(), m) == 0;
}

bool Archivos::Escribible(const std::string& ruta) const {
    if (ruta.empty()) return false;
    const std::string destino = DestinoEnlaces(ruta);
    struct stat st {};
    if (destino.empty() || ::stat(destino.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0)
        return false;
    return PuedeEscribir(destino) && PuedeEscribir(CarpetaDe(destino), W_OK | X_OK);
}

std::unique_ptr<BloqueoEnUso> Archivos::Bloquea(const std::string& ruta, ResultadoBloqueo* resultado) {
    ResultadoBloqueo r = ResultadoBloqueo::SinEscritura;
    std::unique_ptr<BloqueoEnUso> b;
    for (int intento = 0; intento < IntentosBloqueo && !ruta.empty(); ++intento) {
        // Never waits on a pipe; a device or a folder is never locked.
        const int fd = ::open(ruta.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) break;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            break;
        }
        PasoAlAbrir();
        const int error = TomaBloqueoError(fd);
        if (error != 0) {
            ::close(fd);
            r = error == EAGAIN || error == EACCES ? ResultadoBloqueo::EnUso : ResultadoBloqueo::SinBloqueos;
            break;
        }
        // A save that replaced the file since the opening left this lock on
        // the old file: the file now at the name is asked again.
        if (SigueEnSuNombre(ruta, st)) {
            b = std::make_unique<BloqueoDescriptor>(fd);
            r = ResultadoBloqueo::Tomado;
            break;
        }
        ::close(fd);
        r = ResultadoBloqueo::EnUso;
    }
    if (resultado) *resultado = r;
    return b;
}

bool Archivos::EnUso(const std::string& ruta) const {
    for (int intento = 0; intento < IntentosBloqueo; ++intento) {
        std::uint64_t tamaño = 0;
        const int fd = AbreRegular(ruta, tamaño);
        if (fd < 0) return false;
        PasoAlAbrir();
        // Asked through a description of its own: a lock of this process on
        // another description answers as anyone else's does.
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        const bool enUso = ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
        struct stat st {};
        // A free file that a save replaced since the opening: the file now
        // at the name is asked again.
        const bool mismo = ::fstat(fd, &st) == 0 && SigueEnSuNombre(ruta, st);
        ::close(fd);
        if (enUso || mismo) return enUso;
    }
    return true;
}

bool Archivos::Lee(const std::string& ruta, std::vector<std::uint8_t>& datos, std::uint64_t maximo) const {
    datos.clear();
    std::uint64_t tamaño = 0;
    const int fd = AbreRegular(ruta, tamaño);
    if (fd < 0) return false;
    const std::uint64_t aLeer = std::min(tamaño, maximo);
    bool ok = aLeer <= datos.max_size();
    if (ok) datos.resize(static_cast<std::size_t>(aLeer));
    std::size_t hecho = 0;
    while (ok && hecho < datos.size()) {
        const ssize_t r = ::read(fd, datos.data() + hecho, datos.size() - hecho);
        if (r < 0) {
            if (errno == EINTR) continue;
            ok = false;
        } else if (r == 0) {
            datos.resize(hecho);  // the file shrank while being read
        } else {
            hecho += static_cast<std::size_t>(r);
        }
    }
    ::close(fd);
    if (!ok) datos.clear();
    return ok;
}

std::unique_ptr<LecturaArchivo> Archivos::AbreLectura(const std::string& ruta) const {
    std::uint64_t tamaño = 0;
    const int fd = AbreRegular(ruta, tamaño);
    if (fd < 0) return nullptr;
    return std::make_unique<LecturaDescriptor>(fd, tamaño);
}

std::unique_ptr<EscrituraArchivo> Archivos::AbreEscritura(const std::string& ruta) {
    if (ruta.empty()) return nullptr;
    // Through a link, the file it leads to is replaced beside itself; the
    // link keeps leading there.
    std::string destino = DestinoEnlaces(ruta);
    if (destino.empty()) return nullptr;
    // A folder is never replaced: the rename would fail at the end anyway.
    // Nor is a file this user may not write: its folder may let the rename
    // through, and the file would become this user's.
    struct stat st {};
    if (::stat(destino.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || !PuedeEscribir(destino))) return nullptr;
    const fs::path p(destino);
    fs::path carpeta = p.parent_path();
    if (carpeta.empty()) carpeta = ".";
    std::string temporal = (carpeta / ("." + p.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporal.data());
    if (fd < 0) return nullptr;
    return std::make_unique<EscrituraDescriptor>(fd, std::move(temporal), std::move(destino));
}

bool Archivos::EscribeSeguro(const std::string& ruta, const std::uint8_t* datos, std::size_t n) {
    return EscribeSeguroPartes(ruta, {std::span<const std::uint8_t>(datos, n)});
}

bool Archivos::Añade(const std::string& ruta, std::uint64_t tamaño, const std::uint8_t* datos, std::size_t n) {
    if (ruta.empty()) return false;
    // A link is never followed and a pipe never waited for.
    int fd = ::open(ruta.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    bool nuevo = false;
    if (fd < 0 && errno == ENOENT && tamaño == 0) {
        fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        nuevo = fd >= 0;
        // The same permission bits as a new file of a safe write.
        if (nuevo) ::fchmod(fd, 0644);
    }
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != tamaño) {
        ::close(fd);
        return false;
    }
    const bool espera = SinEsperarDisco::Espera();
    std::size_t hecho = 0;
    bool ok = true;
    while (hecho < n) {
        const ssize_t w = ::pwrite(fd, datos + hecho, n - hecho, static_cast<off_t>(tamaño + hecho));
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        hecho += static_cast<std::size_t>(w);
    }
    if (ok && espera && ::fdatasync(fd) != 0) ok = false;
    if (!ok && hecho > 0) {
        // Nothing more can be done when even the cut fails: the caller's
        // next store finds another size and replaces the file whole.
        const int cortado = ::ftruncate(fd, static_cast<off_t>(tamaño));
        static_cast<void>(cortado);
    }
    if (::close(fd) != 0) ok = false;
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
        if (!conOcultos && n[0] == '.') continue;
        const std::string ruta = Une(carpeta, n);
        if (Estado(ruta, false).EsCarpeta())
            BorraArbol(ruta, conOcultos);
        else
            BorraArchivo(ruta);
    }
    BorraCarpetaVacia(carpeta);
}

// ---- Folder deletion guard ----

bool ContieneRuta(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    if (a == "/") return true;
    return b == a || (b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/');
}

AccionBorrado DecideBorrado(const std::string& lugar, bool esEnlace, bool esCarpeta,
                            const std::vector<std::string>& protegidas) {
    if (!esCarpeta || lugar.empty() || lugar == "/" || lugar[0] != '/') return AccionBorrado::Nada;
    for (const std::string& p : protegidas)
        if (ContieneRuta(lugar, p)) return AccionBorrado::Nada;
    return esEnlace ? AccionBorrado::QuitaEnlace : AccionBorrado::BorraCarpeta;
}

AccionBorrado PlanificaBorrado(const std::string& ruta, const std::vector<std::string>& protegidas,
                               std::string& lugar) {
    lugar.clear();
    std::string t = SinBlancos(ruta);
    if (t.size() > 1 && t.back() == '/') t.pop_back();
    if (t.empty()) return AccionBorrado::Nada;
    const Archivos& a = archivos();
    const EstadoEntrada propio = a.Estado(t, false);
    if (!propio.Existe()) return AccionBorrado::Nada;
    const bool esCarpeta = a.Estado(t, true).EsCarpeta();
    const std::size_t barra = t.rfind('/');
    const std::string nombre = barra == std::string::npos ? t : t.substr(barra + 1);
    const bool esEnlace = propio.tipo == TipoEntrada::Enlace && nombre != "." && nombre != "..";
    if (esEnlace) {
        // The link's own place: its folder resolved, then its name.
        const std::string padre = barra == std::string::npos ? "." : barra == 0 ? "/" : t.substr(0, barra);
        const std::string resuelto = a.Resuelve(padre);
        if (!resuelto.empty()) lugar = Une(resuelto, nombre);
    } else {
        lugar = a.Resuelve(t);
    }
    std::vector<std::string> resueltas;
    for (const std::string& p : protegidas) {
        const std::string r = a.Resuelve(SinBlancos(p));
        if (!r.empty()) resueltas.push_back(r);
    }
    const AccionBorrado d = DecideBorrado(lugar, esEnlace, esCarpeta, resueltas);
    if (d == AccionBorrado::Nada) lugar.clear();
    return d;
}

// ---- Shorthands ----

bool LeeArchivoCompleto(const std::string& ruta, std::vector<std::uint8_t>& datos, std::uint64_t maximo) {
    if (maximo == Archivos::SinLimite) return archivos().Lee(ruta, datos);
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
    texto.assign(d.begin(), d.end());
    return true;
}

bool EscribeArchivoSeguro(const std::string& ruta, const std::uint8_t* datos, std::size_t n) {
    return archivos().EscribeSeguro(ruta, datos, n);
}

bool EscribeArchivoSeguro(const std::string& ruta, const PartesArchivo& partes) {
    return archivos().EscribeSeguroPartes(ruta, partes);
}

bool SoloLecturaOEnUso(const std::string& ruta) {
    const Archivos& a = archivos();
    return a.Estado(ruta).Existe() && (!a.Escribible(ruta) || a.EnUso(ruta));
}

void AlAbrirParaBloqueo(std::function<void()> paso) { pasoAlAbrir = std::move(paso); }


namespace {

// A stored name with "/" for "\\"; "" when it is empty, absolute or holds a
// ".." part.
std::string NombreRelativo(const std::string& nombre) {
    std::string n = nombre;
    for (char& c : n)
        if (c == '\\') c = '/';
    if (n.empty() || n.front() == '/') return "";
    for (std::size_t i = 0; i <= n.size();) {
        const std::size_t fin = std::min(n.find('/', i), n.size());
        if (n.compare(i, fin - i, "..") == 0 && fin - i == 2) return "";
        i = fin + 1;
    }
    return n;
}

std::string RutaResueltaEn(const std::string& base, const std::string& n) {
    const std::string ruta = archivos().Resuelve(base + "/" + n);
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
            if (subcarpetas_.size() >= 16) subcarpetas_.erase(subcarpetas_.begin());
            subcarpetas_.emplace_back(sub, carpeta);
        }
        if (carpeta.empty() || !ContieneRuta(base_, carpeta)) return "";
    }
    const std::string ruta = carpeta + "/" + hoja;
    const EstadoEntrada propio = archivos().Estado(ruta, false);
    if (propio.tipo == TipoEntrada::Enlace) return entera();
    if (estado) *estado = propio;
    return ruta;
}

std::string NombreEnCarpeta(const std::string& carpeta, const std::string& ruta) {
    if (carpeta.empty() || ruta.empty()) return "";
    const std::string base = archivos().Resuelve(carpeta);
    const std::string r = archivos().Resuelve(ruta);
    if (base.empty() || r.empty() || r == base || !ContieneRuta(base, r)) return "";
    return r.substr(base == "/" ? 1 : base.size() + 1);
}

std::uint64_t CarpetasSincronizadas() { return carpetasSincronizadas.load(); }

SinEsperarDisco::SinEsperarDisco() { ++sinEsperar; }
SinEsperarDisco::~SinEsperarDisco() { --sinEsperar; }
bool SinEsperarDisco::Espera() { return sinEsperar.load() == 0; }
