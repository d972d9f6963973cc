// The in-use lock of a file and who may write it: Bloquea, EnUso, Escribible
// and the locks this process holds.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>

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

// Whether this process may act as the owner of any file (CAP_FOWNER), which
// lets it replace another user's file in a sticky folder.
bool ActuaComoDueño() {
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
    if (::syscall(SYS_capget, &cabecera, datos) != 0) return ::geteuid() == 0;
    return (datos[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

}  // namespace

namespace archivos_interno {

int TomaBloqueoError(int fd) {
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &f) == 0 ? 0 : errno;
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

bool BloqueoDescriptor::Cubre(const struct stat& st) const {
    struct stat propio {};
    return ::fstat(fd_, &propio) == 0 && propio.st_dev == st.st_dev && propio.st_ino == st.st_ino;
}

void BloqueoDescriptor::Cambia(int fd) {
    ::close(fd_);
    fd_ = fd;
}

bool PuedeReemplazar(const std::string& destino, const struct stat& archivo) {
    const std::string carpeta = CarpetaDe(destino);
    struct stat sc {};
    if (!PuedeEscribir(carpeta, W_OK | X_OK) || ::stat(carpeta.c_str(), &sc) != 0) return false;
    if ((sc.st_mode & S_ISVTX) == 0) return true;
    const uid_t yo = ::geteuid();
    return archivo.st_uid == yo || sc.st_uid == yo || ActuaComoDueño();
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
        PasoAlAbrir();
        const int error = TomaBloqueoError(fd);
        if (error != 0) {
            ::close(fd);
            r = EnUsoPorOtro(error) ? ResultadoBloqueo::EnUso : ResultadoBloqueo::SinBloqueos;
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

bool SoloLecturaOEnUso(const std::string& ruta) {
    const Archivos& a = archivos();
    return a.Estado(ruta).Existe() && (!a.Escribible(ruta) || a.EnUso(ruta));
}

void AlAbrirParaBloqueo(std::function<void()> paso) { pasoAlAbrir = std::move(paso); }
