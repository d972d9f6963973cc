// The safe write of the real file system: a temporary file beside the one it
// replaces, renamed over it once whole, with the in-use lock taken on it
// first; the save in place where a shared folder refuses the rename, with
// its record inside the file (Recupera); and the temporaries that killed
// saves left behind.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/Archivos.h"
#include "platform/ArchivosInterno.h"
#include "platform/SinEsperarDisco.h"

using namespace archivos_interno;

namespace {

// The longest name of an entry on the usual file systems, and the random
// part of a temporary's name (mkstemp's "XXXXXX").
constexpr std::size_t LargoMaximoNombre = 255;
constexpr std::size_t LargoAzar = 6;

// A mark of a run of bytes given in pieces of any size.
class MarcaContenido {
public:
    void Añade(const std::uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            pendiente_ |= static_cast<std::uint64_t>(p[i]) << (8 * llenos_);
            if (++llenos_ == 8) Mezcla();
        }
    }
    std::uint64_t Valor() {
        if (llenos_ > 0) Mezcla();
        std::uint64_t h = h_ ^ largo_;
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ULL;
        return h ^ (h >> 32);
    }

private:
    void Mezcla() {
        h_ = (h_ ^ pendiente_) * 0x100000001b3ULL;
        h_ ^= h_ >> 31;
        largo_ += llenos_;
        pendiente_ = 0;
        llenos_ = 0;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ULL, pendiente_ = 0, largo_ = 0;
    int llenos_ = 0;
};

// The beginning of the names of the temporaries of a file named `nombre`:
// "." + nombre + ".", or, for a name too long for that to fit in a name, its
// beginning (cut between characters) and a mark of the whole name.
std::string PrefijoTemporal(const std::string& nombre) {
    std::string p = "." + nombre + ".";
    if (p.size() + LargoAzar <= LargoMaximoNombre) return p;
    char marca[20];
    MarcaContenido m;
    m.Añade(reinterpret_cast<const std::uint8_t*>(nombre.data()), nombre.size());
    std::snprintf(marca, sizeof marca, "~%016llx.", static_cast<unsigned long long>(m.Valor()));
    std::size_t k = LargoMaximoNombre - LargoAzar - 1 - std::strlen(marca);
    while (k > 0 && (static_cast<unsigned char>(nombre[k]) & 0xC0) == 0x80) --k;
    return "." + nombre.substr(0, k) + marca;
}

// The permission bits of a new file: what this user's umask leaves of
// rw-rw-rw-, as other programs' new files get.
mode_t ModoNuevo() {
    mode_t mascara = 022;
    bool leida = false;
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char linea[256];
        while (!leida && std::fgets(linea, sizeof linea, f))
            if (std::strncmp(linea, "Umask:", 6) == 0) {
                mascara = static_cast<mode_t>(std::strtol(linea + 6, nullptr, 8));
                leida = true;
            }
        std::fclose(f);
    }
    if (!leida) {
        static std::mutex m;
        const std::lock_guard<std::mutex> g(m);
        mascara = ::umask(022);
        ::umask(mascara);
    }
    return 0666 & ~mascara;
}

FalloEscritura FalloDe(int error) {
    return error == ENOSPC || error == EDQUOT ? FalloEscritura::DiscoLleno : FalloEscritura::Acceso;
}

// Renames without replacing anything at the destination: -1 with EEXIST
// when a file is there.
int RenombraSinReemplazar(const std::string& de, const std::string& a) {
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    // A file system without it: a hard link never replaces a name either.
    if (::link(de.c_str(), a.c_str()) == 0) {
        ::unlink(de.c_str());
        return 0;
    }
    if (errno == EEXIST) return -1;
    // Nor hard links: the name is asked last.
    struct stat st {};
    if (::lstat(a.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(de.c_str(), a.c_str());
}

// Removes the temporaries that interrupted saves of a file left in its
// folder: a name of the file's temporaries whose file nobody locks (every
// live write locks its temporary from the moment it is made), where this
// user may open it for writing and remove it.
void LimpiaTemporales(const std::string& carpeta, const std::string& prefijo) {
    DIR* d = ::opendir(carpeta.c_str());
    if (!d) return;
    std::vector<std::string> hallados;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() == prefijo.size() + LargoAzar && n.compare(0, prefijo.size(), prefijo) == 0)
            hallados.push_back(carpeta + "/" + n);
    }
    ::closedir(d);
    for (const std::string& ruta : hallados) {
        const int fd = ::open(ruta.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {}, actual {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && TomaBloqueoError(fd) == 0 &&
            ::lstat(ruta.c_str(), &actual) == 0 && actual.st_dev == st.st_dev && actual.st_ino == st.st_ino)
            ::unlink(ruta.c_str());
        ::close(fd);
    }
}

// ---- The save in place and its record ----
//
// While a save in place runs, the file holds, after its old bytes, the whole
// new content from `inicio` (a multiple of 4096 past both the old and the
// new size) and, at its very end, a record of 64 bytes:
//   0  "QUIMBREL:ENSITIO"   16 bytes
//   16 old size, 24 new size, 32 inicio, 40 mark of the new content,
//   48 mark of bytes 0..47, 56 zero   (unsigned, 64 bits, little-endian)
// The record goes first, then the new content after the old end; only
// then is the new content copied over the old bytes and the file cut to the
// new size, which takes the record away.

constexpr std::size_t TamañoRegistro = 64;
constexpr char MarcaRegistro[17] = "QUIMBREL:ENSITIO";
constexpr std::size_t TamañoTrozo = 1 << 20;

std::function<bool(int, std::uint64_t)> pasoEnSitio;

void PonU64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint64_t TomaU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

struct RegistroEnSitio {
    std::uint64_t viejo = 0, nuevo = 0, inicio = 0, marca = 0;

    std::array<std::uint8_t, TamañoRegistro> Bytes() const {
        std::array<std::uint8_t, TamañoRegistro> b{};
        std::memcpy(b.data(), MarcaRegistro, 16);
        PonU64(b.data() + 16, viejo);
        PonU64(b.data() + 24, nuevo);
        PonU64(b.data() + 32, inicio);
        PonU64(b.data() + 40, marca);
        MarcaContenido m;
        m.Añade(b.data(), 48);
        PonU64(b.data() + 48, m.Valor());
        return b;
    }
    // The record at the end of a file of `tamaño` bytes, when there is one.
    bool Lee(const std::array<std::uint8_t, TamañoRegistro>& b, std::uint64_t tamaño) {
        if (std::memcmp(b.data(), MarcaRegistro, 16) != 0) return false;
        MarcaContenido m;
        m.Añade(b.data(), 48);
        if (TomaU64(b.data() + 48) != m.Valor() || TomaU64(b.data() + 56) != 0) return false;
        viejo = TomaU64(b.data() + 16);
        nuevo = TomaU64(b.data() + 24);
        inicio = TomaU64(b.data() + 32);
        marca = TomaU64(b.data() + 40);
        return inicio % 4096 == 0 && viejo <= inicio && nuevo <= inicio && inicio <= tamaño &&
               tamaño - inicio >= TamañoRegistro && tamaño - inicio - TamañoRegistro == nuevo;
    }
};

// Copies n bytes from `origen` at `desde` to `destino` at `hacia`, in
// pieces; `fase` names the pieces for the tests' step. `marca`, when given,
// takes the bytes copied.
bool Copia(int origen, std::uint64_t desde, int destino, std::uint64_t hacia, std::uint64_t n, int fase,
           MarcaContenido* marca = nullptr) {
    std::vector<std::uint8_t> trozo(static_cast<std::size_t>(std::min<std::uint64_t>(n, TamañoTrozo)));
    for (std::uint64_t hecho = 0; hecho < n;) {
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n - hecho, trozo.size()));
        if (!LeeTodoEn(origen, trozo.data(), k, static_cast<off_t>(desde + hecho))) return false;
        if (fase > 0 && pasoEnSitio && !pasoEnSitio(fase, hecho)) {
            errno = EIO;
            return false;
        }
        if (!EscribeTodoEn(destino, trozo.data(), k, static_cast<off_t>(hacia + hecho))) return false;
        if (marca) marca->Añade(trozo.data(), k);
        hecho += k;
    }
    return true;
}

// The mark of n bytes of a file from `desde`; false when they cannot be read.
bool MarcaDe(int fd, std::uint64_t desde, std::uint64_t n, std::uint64_t& valor) {
    MarcaContenido m;
    std::vector<std::uint8_t> trozo(static_cast<std::size_t>(std::min<std::uint64_t>(n, TamañoTrozo)));
    for (std::uint64_t hecho = 0; hecho < n;) {
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n - hecho, trozo.size()));
        if (!LeeTodoEn(fd, trozo.data(), k, static_cast<off_t>(desde + hecho))) return false;
        m.Añade(trozo.data(), k);
        hecho += k;
    }
    valor = m.Valor();
    return true;
}

bool Sincroniza(int fd, bool espera) { return !espera || ::fsync(fd) == 0; }

// Puts right an interrupted save in place of the file open for writing in
// fd (see Archivos::Recupera). A record under another one (a save over an
// interrupted one that was itself cut short) is put right in turn.
Recuperacion RecuperaDescriptor(int fd, bool espera) {
    Recuperacion hecho = Recuperacion::Nada;
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return hecho;
        const auto tamaño = static_cast<std::uint64_t>(st.st_size);
        if (tamaño < TamañoRegistro) return hecho;
        std::array<std::uint8_t, TamañoRegistro> b{};
        RegistroEnSitio r;
        if (!LeeTodoEn(fd, b.data(), b.size(), static_cast<off_t>(tamaño - TamañoRegistro)) || !r.Lee(b, tamaño))
            return hecho;
        std::uint64_t marca = 0;
        if (!MarcaDe(fd, r.inicio, r.nuevo, marca)) return Recuperacion::Fallida;
        if (marca == r.marca) {
            // The new content is whole: it goes over the old bytes.
            if (!Copia(fd, r.inicio, fd, 0, r.nuevo, 0) || !Sincroniza(fd, espera) ||
                ::ftruncate(fd, static_cast<off_t>(r.nuevo)) != 0 || !Sincroniza(fd, espera))
                return Recuperacion::Fallida;
            hecho = Recuperacion::Terminada;
        } else {
            // It stopped before the old bytes changed: they are the file.
            if (::ftruncate(fd, static_cast<off_t>(r.viejo)) != 0 || !Sincroniza(fd, espera))
                return Recuperacion::Fallida;
            if (hecho == Recuperacion::Nada) hecho = Recuperacion::Deshecha;
        }
    }
    return hecho;
}

// A file written in pieces to a temporary file beside the one it replaces,
// through its descriptor.
class EscrituraDescriptor final : public EscrituraArchivo {
public:
    EscrituraDescriptor(int fd, std::string temporal, std::string destino, std::string carpeta,
                        std::string prefijo, bool existia)
        : fd_(fd),
          temporal_(std::move(temporal)),
          destino_(std::move(destino)),
          carpeta_(std::move(carpeta)),
          prefijo_(std::move(prefijo)),
          existia_(existia) {}
    ~EscrituraDescriptor() override { AbandonaSiAbierta(); }

protected:
    bool EscribeBytes(const void* datos, std::size_t n) override {
        std::size_t hecho = 0;
        const auto* p = static_cast<const std::uint8_t*>(datos);
        while (hecho < n) {
            const ssize_t w = ::write(fd_, p + hecho, n - hecho);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return Falla(w < 0 ? errno : ENOSPC);
            hecho += static_cast<std::size_t>(w);
        }
        return true;
    }
    bool EscribeBytesEn(std::uint64_t posicion, const void* datos, std::size_t n) override {
        return EscribeTodoEn(fd_, datos, n, static_cast<off_t>(posicion)) || Falla(errno);
    }
    bool Termina() override;
    void Descarta() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        ::unlink(temporal_.c_str());
    }

private:
    bool Falla(int error) {
        MarcaFallo(FalloDe(error));
        return false;
    }
    bool FallaPor(FalloEscritura f) {
        MarcaFallo(f);
        return false;
    }
    bool EscribeEnSitio(const struct stat& viejo, bool espera);

    int fd_;
    std::string temporal_;
    std::string destino_;
    std::string carpeta_;
    std::string prefijo_;
    bool existia_;
};

bool EscrituraDescriptor::Termina() {
    const bool espera = SinEsperarDisco::Espera();
    bool ok = Sincroniza(fd_, espera) || Falla(errno);
    // The file at the name now, the entry itself.
    struct stat st {};
    const bool existe = ::lstat(destino_.c_str(), &st) == 0;
    const bool regular = existe && S_ISREG(st.st_mode);
    if (ok && existe && S_ISDIR(st.st_mode)) ok = Falla(EISDIR);
    // A name that was free when the write began is never taken from a file
    // that appeared there since.
    if (ok && existe && !existia_) ok = FallaPor(FalloEscritura::Aparecido);
    const mode_t modo = regular ? st.st_mode & 07777 : ModoNuevo();
    if (ok && regular) {
        // The new file takes the old one's permission bits, its owner and
        // group where this user may give them (root saving a colleague's
        // file), else its group alone.
        if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
            const int cambiado = ::fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
            static_cast<void>(cambiado);
        }
        // A file this user may not write is never replaced through its
        // folder.
        if (!PuedeEscribir(destino_)) ok = Falla(EACCES);
    }
    if (ok && ::fchmod(fd_, modo) != 0) ok = Falla(errno);

    std::unique_lock<std::mutex> cerrojo(MutexBloqueos());
    std::unique_ptr<BloqueoEnUso>* pedido = BloqueoPedido();
    // This process's lock on the file at the name, if any; the lock the new
    // file takes: the one the caller hands, else that one.
    BloqueoDescriptor* propio = nullptr;
    if (regular)
        for (BloqueoDescriptor* b : BloqueosVivos())
            if (b->Cubre(st)) propio = b;
    BloqueoDescriptor* llevado = pedido ? dynamic_cast<BloqueoDescriptor*>(pedido->get()) : propio;
    const bool conBloqueo = pedido || propio;
    // Held by another lock of this process, the file is another holder's.
    if (ok && propio && propio != llevado) ok = FallaPor(FalloEscritura::EnUso);
    // The file at the name, held by nobody of this process, is locked here
    // until the rename is done: one another program holds is never
    // replaced, and nobody takes it meanwhile.
    int guardia = -1;
    if (ok && regular && !propio) {
        guardia = ::open(destino_.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        struct stat sg {};
        if (guardia >= 0 && (::fstat(guardia, &sg) != 0 || sg.st_dev != st.st_dev || sg.st_ino != st.st_ino)) {
            ok = FallaPor(FalloEscritura::EnUso);  // replaced again meanwhile: someone is saving it
        } else if (guardia >= 0) {
            const int e = TomaBloqueoError(guardia);
            if (EnUsoPorOtro(e)) {
                ok = FallaPor(FalloEscritura::EnUso);
            } else if (e != 0) {
                ::close(guardia);
                guardia = -1;
            }
        }
    }
    // The new file's lock, taken before it has the name. On a file system
    // that keeps no locks the new file goes without one; elsewhere, a lock
    // that cannot be taken stops the save.
    int nuevo = -1;
    if (ok && conBloqueo) {
        nuevo = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        const int e = nuevo >= 0 ? TomaBloqueoError(nuevo) : EMFILE;
        if (e != 0) {
            const bool sinBloqueos = nuevo >= 0 && !EnUsoPorOtro(e);
            if (nuevo >= 0) ::close(nuevo);
            nuevo = -1;
            if (!sinBloqueos) ok = FallaPor(FalloEscritura::BloqueoNoLlevado);
        }
    }
    if (::close(fd_) != 0 && ok) ok = Falla(errno);
    fd_ = -1;

    bool enSitio = false;
    if (ok) {
        const int r = existe ? std::rename(temporal_.c_str(), destino_.c_str())
                             : RenombraSinReemplazar(temporal_, destino_);
        if (r != 0) {
            if (!existe && errno == EEXIST)
                ok = FallaPor(FalloEscritura::Aparecido);
            else if ((errno == EPERM || errno == EACCES) && regular)
                enSitio = true;  // a folder that keeps this user from replacing the file (sticky)
            else
                ok = Falla(errno);
        }
    }
    if (enSitio) ok = EscribeEnSitio(st, espera);

    // The lock moves to the file now at the name; the file it was on is
    // free. Locks let go are destroyed once the mutex is free again.
    std::unique_ptr<BloqueoEnUso> suelto;
    if (ok && conBloqueo) {
        // The description that locks the file now at the name, when it
        // must change: written in place, the file the guard locked.
        int fdBloqueo = enSitio ? guardia : nuevo;
        if (enSitio) {
            guardia = -1;
        } else {
            nuevo = -1;
        }
        if (fdBloqueo >= 0 && llevado) {
            llevado->Cambia(fdBloqueo);
        } else if (fdBloqueo >= 0 && pedido) {
            suelto = std::move(*pedido);
            *pedido = std::make_unique<BloqueoDescriptor>(fdBloqueo, true);
        } else if (fdBloqueo >= 0) {
            ::close(fdBloqueo);
        } else if (pedido && !(propio && propio == llevado)) {
            // No lock on the new file (its file system keeps none): the one
            // held on another goes.
            suelto = std::move(*pedido);
        }
    }
    if (guardia >= 0) ::close(guardia);
    if (nuevo >= 0) ::close(nuevo);
    cerrojo.unlock();
    suelto.reset();

    if (!ok || enSitio) ::unlink(temporal_.c_str());
    // The rename lives in the folder: flushed too, so that a power cut
    // cannot leave the old entry. A folder that cannot be flushed (some
    // shared file systems) leaves the rename as the system keeps it.
    if (ok && espera && !enSitio) SincronizaCarpeta(destino_);
    // Holding the file's lock, no other program is saving it: what killed
    // saves of it left beside it goes. Only when a file was replaced: a
    // writer that makes many new files in one folder (a cut into sheets)
    // would otherwise list the folder for each.
    if (ok && conBloqueo && regular) LimpiaTemporales(carpeta_, prefijo_);
    return ok;
}

// The new content, whole in the temporary file, goes into the file at the
// destination, which must still be the one examined (`viejo`): first after
// its end with the record (Recupera undoes this step), then over its old
// bytes (Recupera finishes this one), then the file is cut to the new size.
// Room for all of it is asked first, so a full disk fails before anything
// changes.
bool EscrituraDescriptor::EscribeEnSitio(const struct stat& viejo, bool espera) {
    const int origen = ::open(temporal_.c_str(), O_RDONLY | O_CLOEXEC);
    if (origen < 0) return Falla(errno);
    const int destino = ::open(destino_.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    struct stat so {}, sd {};
    bool ok = destino >= 0 && ::fstat(origen, &so) == 0 && ::fstat(destino, &sd) == 0 && S_ISREG(sd.st_mode) &&
              sd.st_dev == viejo.st_dev && sd.st_ino == viejo.st_ino;
    if (!ok) Falla(destino < 0 ? errno : EACCES);
    // An earlier save in place of this file that was cut short is put right
    // first: its record must be the file's end.
    if (ok && RecuperaDescriptor(destino, espera) == Recuperacion::Fallida) ok = Falla(errno);
    if (ok && ::fstat(destino, &sd) != 0) ok = Falla(errno);
    RegistroEnSitio r;
    if (ok) {
        r.viejo = static_cast<std::uint64_t>(sd.st_size);
        r.nuevo = static_cast<std::uint64_t>(so.st_size);
        r.inicio = (std::max(r.viejo, r.nuevo) + 4095) / 4096 * 4096;
        if (!MarcaDe(origen, 0, r.nuevo, r.marca)) ok = Falla(errno);
    }
    const off_t fin = static_cast<off_t>(r.inicio + r.nuevo + TamañoRegistro);
    if (ok && ::fallocate(destino, FALLOC_FL_KEEP_SIZE, 0, fin) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        ok = Falla(errno);
    // 1: the record at the new end, then the new content before it.
    bool cambiado = false;
    if (ok) {
        const auto b = r.Bytes();
        cambiado = true;
        if (!EscribeTodoEn(destino, b.data(), b.size(), static_cast<off_t>(r.inicio + r.nuevo)) ||
            !Copia(origen, 0, destino, r.inicio, r.nuevo, 1) || !Sincroniza(destino, espera))
            ok = Falla(errno);
    }
    if (!ok && cambiado) {
        // Nothing of the old bytes changed: the file is cut back to them.
        if (::ftruncate(destino, static_cast<off_t>(r.viejo)) == 0) Sincroniza(destino, espera);
    }
    // 2: over the old bytes; the cut takes the record away.
    if (ok && (!Copia(origen, 0, destino, 0, r.nuevo, 2) || !Sincroniza(destino, espera) ||
               ::ftruncate(destino, static_cast<off_t>(r.nuevo)) != 0)) {
        // The new content is whole inside the file: the next writable
        // opening finishes the save.
        ok = FallaPor(FalloEscritura::Interrumpido);
    }
    if (ok && !Sincroniza(destino, espera)) ok = Falla(errno);
    if (destino >= 0 && ::close(destino) != 0 && ok) ok = Falla(errno);
    ::close(origen);
    return ok;
}

}  // namespace

Recuperacion Archivos::Recupera(const std::string& ruta) {
    if (ruta.empty()) return Recuperacion::Nada;
    const int fd = ::open(ruta.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Recuperacion::Nada;
    struct stat st {};
    Recuperacion r = Recuperacion::Nada;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) r = RecuperaDescriptor(fd, SinEsperarDisco::Espera());
    ::close(fd);
    return r;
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
    const bool existe = ::lstat(destino.c_str(), &st) == 0;
    if (existe && (S_ISDIR(st.st_mode) || !PuedeEscribir(destino))) return nullptr;
    std::string carpeta = CarpetaDe(destino);
    std::string prefijo = PrefijoTemporal(destino.substr(destino.rfind('/') + 1));
    std::string temporal = (carpeta == "/" ? "" : carpeta) + "/" + prefijo + std::string(LargoAzar, 'X');
    const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Locked while the write lives: a later save tells a live write's
    // temporary from one that a killed save left.
    TomaBloqueoError(fd);
    return std::make_unique<EscrituraDescriptor>(fd, std::move(temporal), std::move(destino), std::move(carpeta),
                                                 std::move(prefijo), existe);
}

void AlEscribirEnSitio(std::function<bool(int fase, std::uint64_t hecho)> paso) { pasoEnSitio = std::move(paso); }
