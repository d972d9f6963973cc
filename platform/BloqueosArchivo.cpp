// The in-use lock of a file and who may write it: Bloquea, EnUso, Escribible
// and the locks this process holds.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Archivos.h"
#include "platform/ArchivosInterno.h"

using namespace archivos_interno;

namespace {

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

// The text of a small file of the system (/proc), read whole with one
// descriptor. False when it cannot be opened.
bool TextoCorto(const char* ruta, std::string& texto) {
    const int fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    texto.clear();
    char b[4096];
    for (ssize_t n; (n = ::read(fd, b, sizeof b)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        texto.append(b, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Whether this process may act as the owner of the file (CAP_FOWNER, which
// lets it replace another user's file in a sticky folder): the system grants
// it only when the file's owner and group are mapped in this process's user
// namespace (root in a rootless container holds it for its own ids alone).
bool ActuaComoDueño(const struct stat& archivo) {
    return Capaz(CAP_FOWNER) && UsuarioMapeado(archivo.st_uid) && GrupoMapeado(archivo.st_gid);
}

// Whether the entry is append-only or immutable: nobody, root included, may
// remove it, rename it or put another entry in its place (and in such a
// folder, no entry of it). False where the file system does not say.
bool Inamovible(const std::string& ruta) {
    struct statx sx {};
    if (::statx(AT_FDCWD, ruta.c_str(), AT_SYMLINK_NOFOLLOW, 0, &sx) != 0) return false;
    constexpr std::uint64_t fijos = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
    return (sx.stx_attributes & sx.stx_attributes_mask & fijos) != 0;
}

}  // namespace

namespace archivos_interno {

int TomaBloqueoError(int fd) {
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &f) == 0 ? 0 : errno;
}

BloqueoEnNombre BloqueaEnSuNombre(int fd, const std::string& ruta, const struct stat& abierto, bool sigueEnlaces) {
    PasoAlAbrir();
    const int error = TomaBloqueoError(fd);
    if (error != 0) {
        errno = error;
        return EnUsoPorOtro(error) ? BloqueoEnNombre::EnUso : BloqueoEnNombre::SinBloqueos;
    }
    return SigueEnSuNombre(ruta, abierto, sigueEnlaces) ? BloqueoEnNombre::Tomado : BloqueoEnNombre::Movido;
}

bool LoSostieneAlguien(int fd) {
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
}

std::mutex& MutexBloqueos() {
    static std::mutex m;
    return m;
}

std::vector<BloqueoDescriptor*>& BloqueosVivos() {
    static std::vector<BloqueoDescriptor*> v;
    return v;
}

BloqueoDescriptor::BloqueoDescriptor(int fd, bool conMutex) : fd_(fd) {
    if (conMutex) {
        BloqueosVivos().push_back(this);
        return;
    }
    const std::lock_guard<std::mutex> g(MutexBloqueos());
    BloqueosVivos().push_back(this);
}

BloqueoDescriptor::~BloqueoDescriptor() {
    const std::lock_guard<std::mutex> g(MutexBloqueos());
    auto& v = BloqueosVivos();
    v.erase(std::find(v.begin(), v.end(), this));
    ::close(fd_);
}

BloqueoDescriptor* BloqueoPropio(const struct stat& st) {
    for (BloqueoDescriptor* b : BloqueosVivos())
        if (b->Cubre(st)) return b;
    return nullptr;
}

bool BloqueoDescriptor::Cubre(const struct stat& st) const {
    struct stat propio {};
    return ::fstat(fd_, &propio) == 0 && propio.st_dev == st.st_dev && propio.st_ino == st.st_ino;
}

void BloqueoDescriptor::Cambia(int fd) {
    ::close(fd_);
    fd_ = fd;
}

MapaIds::MapaIds(const char* mapa, const char* desbordado) {
    std::string texto;
    if (!TextoCorto(mapa, texto)) return;  // no map to read: the system's own namespace
    todos_ = false;
    const char* p = texto.c_str();
    for (;;) {
        char* fin = nullptr;
        Tramo t;
        t.dentro = std::strtoull(p, &fin, 10);
        if (fin == p) break;
        t.fuera = std::strtoull(p = fin, &fin, 10);
        t.cuantos = std::strtoull(p = fin, &fin, 10);
        if (fin == p) break;
        p = fin;
        tramos_.push_back(t);
        if (t.dentro == 0 && t.fuera == 0 && t.cuantos == 0xFFFFFFFFu) identidad_ = true;
    }
    std::string sinMapa;
    if (!identidad_ && TextoCorto(desbordado, sinMapa))
        sinMapa_ = static_cast<std::uint32_t>(std::strtoul(sinMapa.c_str(), nullptr, 10));
}

MapaIds MapaIds::Usuarios() { return Del(false); }
MapaIds MapaIds::Grupos() { return Del(true); }

MapaIds MapaIds::Del(bool grupos) {
    // A namespace's maps, once written, never change: they are read once
    // for as long as this process stays in the namespace they were read in
    // (known by its own entry in /proc).
    static std::mutex mutex;
    static struct stat leidoEn {};
    static std::vector<MapaIds> leidos;  // users', groups'
    struct stat ns {};
    const bool conNs = ::stat("/proc/self/ns/user", &ns) == 0;
    {
        const std::lock_guard<std::mutex> g(mutex);
        if (conNs && leidos.size() == 2 && ns.st_dev == leidoEn.st_dev && ns.st_ino == leidoEn.st_ino)
            return leidos[grupos ? 1 : 0];
    }
    MapaIds u("/proc/self/uid_map", "/proc/sys/kernel/overflowuid");
    MapaIds g("/proc/self/gid_map", "/proc/sys/kernel/overflowgid");
    // A namespace whose maps are not written yet maps nothing so far.
    if (conNs && (u.todos_ || !u.tramos_.empty()) && (g.todos_ || !g.tramos_.empty())) {
        const std::lock_guard<std::mutex> cerrojo(mutex);
        leidoEn = ns;
        leidos = {u, g};
    }
    return grupos ? g : u;
}

bool MapaIds::Mapea(std::uint32_t id) const {
    if (todos_) return true;
    const bool mapeado = std::any_of(tramos_.begin(), tramos_.end(), [id](const Tramo& t) {
        return id >= t.dentro && id - t.dentro < t.cuantos;
    });
    return mapeado && (identidad_ || id != sinMapa_);
}

bool UsuarioMapeado(std::uint32_t id) { return MapaIds::Usuarios().Mapea(id); }
bool GrupoMapeado(std::uint32_t id) { return MapaIds::Grupos().Mapea(id); }

bool Capaz(int capacidad) {
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
    if (::syscall(SYS_capget, &cabecera, datos) != 0) return ::geteuid() == 0;
    return (datos[capacidad / 32].effective & (1u << (capacidad % 32))) != 0;
}

bool CarpetaModificable(const std::string& carpeta) {
    return PuedeEscribir(carpeta, W_OK | X_OK) && !Inamovible(carpeta);
}

bool PuedeReemplazar(const std::string& destino, const struct stat& archivo, bool conDerechos) {
    const std::string carpeta = CarpetaDe(destino);
    struct stat sc {};
    if (!CarpetaModificable(carpeta) || ::stat(carpeta.c_str(), &sc) != 0 || Inamovible(destino) ||
        (conDerechos && !DerechosLlevables(destino, archivo, sc)))
        return false;
    if ((sc.st_mode & S_ISVTX) == 0) return true;
    const uid_t yo = ::geteuid();
    return archivo.st_uid == yo || sc.st_uid == yo || ActuaComoDueño(archivo);
}

}  // namespace archivos_interno

bool Archivos::Escribible(const std::string& ruta) const {
    if (ruta.empty()) return false;
    const std::string destino = DestinoEnlaces(ruta);
    struct stat st {};
    if (destino.empty() || ::stat(destino.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0)
        return false;
    return PuedeEscribir(destino) && PuedeReemplazar(destino, st);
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
        const BloqueoEnNombre tomado = BloqueaEnSuNombre(fd, ruta, st, true);
        if (tomado == BloqueoEnNombre::Tomado) {
            b = std::make_unique<BloqueoDescriptor>(fd);
            r = ResultadoBloqueo::Tomado;
            break;
        }
        ::close(fd);
        r = tomado == BloqueoEnNombre::SinBloqueos ? ResultadoBloqueo::SinBloqueos : ResultadoBloqueo::EnUso;
        // Movido: a save that replaced the file since the opening left this
        // lock on the old file; the file now at the name is asked again.
        if (tomado != BloqueoEnNombre::Movido) break;
    }
    if (resultado) *resultado = r;
    return b;
}

bool Archivos::EnUso(const std::string& ruta) const {
    for (int intento = 0; intento < IntentosBloqueo; ++intento) {
        struct stat st {};
        const int fd = AbreRegular(ruta, st);
        // A file that cannot be opened to be asked for want of resources
        // (descriptors, memory) may well be held: it counts as in use. (The
        // system says so before it looks for the file: whether there is one
        // is asked apart.)
        if (fd < 0) return SinRecursos(errno) && ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        PasoAlAbrir();
        const bool enUso = LoSostieneAlguien(fd);
        // A free file that a save replaced since the opening: the file now
        // at the name is asked again.
        const bool mismo = SigueEnSuNombre(ruta, st);
        ::close(fd);
        if (enUso || mismo) return enUso;
    }
    return true;
}

bool SoloLecturaOEnUso(const std::string& ruta) {
    const Archivos& a = archivos();
    return a.Estado(ruta).Existe() && (!a.Escribible(ruta) || a.EnUso(ruta));
}

void AlAbrirParaBloqueo(std::function<void()> paso) { pasoAlAbrir = std::move(paso); }
