// The safe write of the real file system: a temporary file beside the one it
// replaces, renamed over it once whole, with the in-use lock taken on it
// first, and the temporaries that killed saves left behind.
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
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
#include <utility>

#include "platform/Archivos.h"
#include "platform/ArchivosInterno.h"
#include "platform/SinEsperarDisco.h"

using namespace archivos_interno;

namespace {

// The longest name of an entry on the usual file systems; the mark that
// only this program's temporaries carry in their names, which no other tool
// makes (a save removes what killed saves left, and nothing else); and the
// random part that ends the name.
constexpr std::size_t LargoMaximoNombre = 255;
constexpr char MarcaTemporal[] = "~quimbrel-temporal~";
constexpr std::size_t LargoAzar = 6;

// The beginning of the names of the temporaries of a file named `nombre`:
// "." + nombre + "." + the program's mark, or, for a name too long for that
// to fit in a name, its beginning (cut between characters), a mark of the
// whole name and the program's mark.
std::string PrefijoTemporal(const std::string& nombre) {
    const std::string propia = std::string(".") + MarcaTemporal;
    std::string p = "." + nombre + propia;
    if (p.size() + LargoAzar <= LargoMaximoNombre) return p;
    char marca[20];
    MarcaContenido m;
    m.Añade(reinterpret_cast<const std::uint8_t*>(nombre.data()), nombre.size());
    std::snprintf(marca, sizeof marca, "~%016llx", static_cast<unsigned long long>(m.Valor()));
    std::size_t k = LargoMaximoNombre - LargoAzar - 1 - std::strlen(marca) - propia.size();
    while (k > 0 && (static_cast<unsigned char>(nombre[k]) & 0xC0) == 0x80) --k;
    return "." + nombre.substr(0, k) + marca + propia;
}

// The characters of a temporary's random part.
constexpr char CaracteresAzar[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t NumCaracteresAzar = sizeof CaracteresAzar - 1;

bool EsParteAzar(std::string_view s) {
    return s.size() == LargoAzar && std::all_of(s.begin(), s.end(), [](char c) {
               return std::memchr(CaracteresAzar, c, NumCaracteresAzar) != nullptr;
           });
}

// A new name "<carpeta>/<prefijo>XXXXXX" for a temporary, its random part
// drawn anew at each call; "" when no random bytes can be had.
std::string NombreTemporal(const std::string& carpeta, const std::string& prefijo) {
    std::array<unsigned char, LargoAzar> azar{};
    if (::getrandom(azar.data(), azar.size(), 0) != static_cast<ssize_t>(azar.size())) return {};
    std::string parte(LargoAzar, 'X');
    for (std::size_t i = 0; i < LargoAzar; ++i) parte[i] = CaracteresAzar[azar[i] % NumCaracteresAzar];
    return (carpeta == "/" ? "" : carpeta) + "/" + prefijo + parte;
}

// Makes an entry at a temporary name that nothing else had (`ruta`):
// `haz(ruta)` makes it there, and fails with EEXIST when the name is taken,
// which draws another. What `haz` gave, -1 when no name could be had.
template <class Hacer>
int EnNombreTemporal(const std::string& carpeta, const std::string& prefijo, std::string& ruta, Hacer haz) {
    for (int intento = 0; intento < 100; ++intento) {
        ruta = NombreTemporal(carpeta, prefijo);
        if (ruta.empty()) return -1;
        const int r = haz(ruta);
        if (r >= 0 || errno != EEXIST) return r;
    }
    return -1;
}

// Makes a new temporary, with `modo` asked of the system (which applies the
// umask or the folder's default ACL, as for any new file there). Its
// descriptor, -1 when it cannot be made.
int CreaTemporal(const std::string& carpeta, const std::string& prefijo, mode_t modo, std::string& ruta) {
    return EnNombreTemporal(carpeta, prefijo, ruta, [modo](const std::string& r) {
        return ::open(r.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, modo);
    });
}

FalloEscritura FalloDe(int error) {
    return error == ENOSPC || error == EDQUOT ? FalloEscritura::DiscoLleno : FalloEscritura::Acceso;
}

// The tests' steps: what the file system is taken to refuse
// (ImitaSistemaDeArchivos), the step right before a new file takes its name
// (AntesDeTomarNombre) and the one after the look at the file it replaces
// (AlMirarParaGuardar).
bool imitaSinRenombradoExclusivo = false, imitaSinEnlaces = false;
std::function<void()> pasoAntesDeNombre, pasoAlMirar;

// Whether a hard link to the temporary `temporal`, which a description of
// this process holds locked, is the same file to the system's locks: a link
// of it is made under another temporary name and asked. Where each name is a
// file of its own to the locks (some FUSE file systems), a link would leave
// the new file's name unlocked; false too when the link cannot be made.
bool EnlaceComparteBloqueo(const std::string& temporal, const std::string& carpeta, const std::string& prefijo) {
    std::string sonda;
    if (EnNombreTemporal(carpeta, prefijo, sonda,
                         [&temporal](const std::string& r) { return ::link(temporal.c_str(), r.c_str()); }) != 0)
        return false;
    const int fd = ::open(sonda.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    const bool comparte = fd >= 0 && LoSostieneAlguien(fd);
    if (fd >= 0) ::close(fd);
    ::unlink(sonda.c_str());
    return comparte;
}

// Renames the temporary `de` to the name `a` without replacing anything
// there: -1 with EEXIST when a file is there. The lock on the temporary
// (when `conBloqueo`) holds at the name from the moment the name leads to
// it, on every file system: it goes with a rename, and with a hard link only
// where the link shares it.
int RenombraSinReemplazar(const std::string& de, const std::string& a, const std::string& carpeta,
                          const std::string& prefijo, bool conBloqueo) {
    if (!imitaSinRenombradoExclusivo &&
        ::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!imitaSinRenombradoExclusivo && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    // A file system without it: a hard link never replaces a name either.
    if (!imitaSinEnlaces && (!conBloqueo || EnlaceComparteBloqueo(de, carpeta, prefijo))) {
        if (::link(de.c_str(), a.c_str()) == 0) {
            ::unlink(de.c_str());
            return 0;
        }
        if (errno == EEXIST) return -1;
    }
    // Nor hard links that keep the lock: the name is claimed by an exclusive
    // creation of an empty file there, locked so that nobody takes it for
    // writing, and the new file is renamed over that claim of its own. Should
    // another program take the claim's lock first, or the claim leave the
    // name before its lock, the file at the name is someone else's now.
    const int reserva = ::open(a.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (reserva < 0) return -1;
    struct stat propia {};
    const BloqueoEnNombre tomada = ::fstat(reserva, &propia) == 0 ? BloqueaEnSuNombre(reserva, a, propia, false)
                                                                  : BloqueoEnNombre::Movido;
    if (tomada == BloqueoEnNombre::EnUso || tomada == BloqueoEnNombre::Movido) {
        ::close(reserva);
        errno = EEXIST;
        return -1;
    }
    int r = std::rename(de.c_str(), a.c_str());
    if (r != 0) {
        const int error = errno;
        if (SigueEnSuNombre(a, propia, false)) ::unlink(a.c_str());
        errno = error;
    }
    ::close(reserva);
    return r;
}

// Removes the temporaries that interrupted saves of a file left in its
// folder: a name of the file's temporaries (its prefix, which carries the
// program's mark, and a random part as this program makes it) whose file
// nobody locks (every live write locks its temporary from the moment it is
// made), where this user may open it for writing and remove it.
void LimpiaTemporales(const std::string& carpeta, const std::string& prefijo) {
    DIR* d = ::opendir(carpeta.c_str());
    if (!d) return;
    std::vector<std::string> hallados;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        if (n.size() == prefijo.size() + LargoAzar && n.substr(0, prefijo.size()) == prefijo &&
            EsParteAzar(n.substr(prefijo.size())))
            hallados.push_back(carpeta + "/" + std::string(n));
    }
    ::closedir(d);
    for (const std::string& ruta : hallados) {
        const int fd = ::open(ruta.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            BloqueaEnSuNombre(fd, ruta, st, false) == BloqueoEnNombre::Tomado)
            ::unlink(ruta.c_str());
        ::close(fd);
    }
}

// A file written in pieces to a temporary file beside the one it replaces,
// through its descriptor.
class EscrituraDescriptor final : public EscrituraArchivo {
public:
    // `viejo`: the file at the name when the write began, when there was one.
    EscrituraDescriptor(int fd, std::string temporal, std::string destino, std::string carpeta,
                        std::string prefijo, const struct stat* viejo)
        : fd_(fd),
          temporal_(std::move(temporal)),
          destino_(std::move(destino)),
          carpeta_(std::move(carpeta)),
          prefijo_(std::move(prefijo)),
          existia_(viejo != nullptr),
          derechos_(viejo ? LeeDerechos(destino_, *viejo) : DerechosArchivo{}) {}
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

    int fd_;
    std::string temporal_;
    std::string destino_;
    std::string carpeta_;
    std::string prefijo_;
    bool existia_;
    // The old file's rights when the write began.
    DerechosArchivo derechos_;
};

bool EscrituraDescriptor::Termina() {
    const bool espera = SinEsperarDisco::Espera();
    bool ok = Sincroniza(fd_, espera) || Falla(errno);
    // The file at the name now, the entry itself, held until the rename:
    // its inode number cannot go to another file meanwhile (ext4 gives a
    // freed one to the next new file), so a file found at the name with its
    // device and number is still the one looked at. Without a descriptor
    // left to hold it, the look is an lstat, which only a lock of this
    // process on that file makes as sound (see below).
    struct stat st {};
    const int mirado = ::open(destino_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const int errorMirada = mirado < 0 ? errno : 0;
    const bool sinSostener = mirado < 0 && SinRecursos(errorMirada);
    const bool existe =
        mirado >= 0 ? ::fstat(mirado, &st) == 0 : sinSostener && ::lstat(destino_.c_str(), &st) == 0;
    if (ok && mirado < 0 && !sinSostener && errorMirada != ENOENT && errorMirada != ENOTDIR)
        ok = Falla(errorMirada);
    if (pasoAlMirar) std::exchange(pasoAlMirar, nullptr)();
    const bool regular = existe && S_ISREG(st.st_mode);
    if (ok && existe && S_ISDIR(st.st_mode)) ok = Falla(EISDIR);
    // A name that was free when the write began (or that a creation must
    // find free) is never taken from a file that appeared there since.
    const bool nuevo = !existia_ || PideNuevo();
    if (ok && existe && nuevo) ok = FallaPor(FalloEscritura::Aparecido);
    if (ok && regular) {
        // A file this user may not write, or may not replace through its
        // folder, is never replaced; nor one whose rights cannot go to the
        // new file (DaDerechos asks it of the hands it is in).
        if (!PuedeEscribir(destino_) || !PuedeReemplazar(destino_, st, false)) ok = Falla(EACCES);
    }
    // The new file takes everyone's rights over the file at the name (see
    // DaDerechos); in place of a file removed meanwhile, that file's. A
    // file at a new name keeps the bits (and ACL) the system gave the
    // temporary.
    if (ok && (regular || !nuevo) && !DaDerechos(fd_, destino_, regular ? &st : nullptr, derechos_))
        ok = Falla(errno);

    std::unique_lock<std::mutex> cerrojo(MutexBloqueos());
    std::unique_ptr<BloqueoEnUso>* pedido = BloqueoPedido();
    // This process's lock on the file at the name, if any; the lock the new
    // file takes: the one the caller hands, else that one.
    BloqueoDescriptor* propio = regular ? BloqueoPropio(st) : nullptr;
    BloqueoDescriptor* llevado = pedido ? dynamic_cast<BloqueoDescriptor*>(pedido->get()) : propio;
    const bool conBloqueo = pedido || propio;
    // Held by another lock of this process, the file is another holder's.
    if (ok && propio && propio != llevado) ok = FallaPor(FalloEscritura::EnUso);
    // The file at the name, held by nobody of this process, is locked here
    // until the rename is done: one another program holds is never
    // replaced, and nobody takes it meanwhile. A file replaced since it was
    // looked at, or while its lock was taken, is someone's fresh save.
    int guardia = -1;
    // A file that cannot be asked (no descriptor left) is not replaced.
    if (ok && regular && !propio && sinSostener) ok = Falla(errorMirada);
    if (ok && regular && !propio) {
        guardia = ::open(destino_.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        struct stat sg {};
        if (guardia < 0) {
            ok = errno == ENOENT ? FallaPor(FalloEscritura::EnUso) : Falla(errno);
        } else if (::fstat(guardia, &sg) != 0 || sg.st_dev != st.st_dev || sg.st_ino != st.st_ino) {
            ok = FallaPor(FalloEscritura::EnUso);
        } else {
            const BloqueoEnNombre tomada = BloqueaEnSuNombre(guardia, destino_, sg, false);
            if (tomada == BloqueoEnNombre::EnUso || tomada == BloqueoEnNombre::Movido)
                ok = FallaPor(FalloEscritura::EnUso);
        }
    }
    // The new file's lock, taken before it has the name. On a file system
    // that keeps no locks the new file goes without one; elsewhere, a lock
    // that cannot be taken stops the save.
    int bloqueoNuevo = -1;
    if (ok && conBloqueo) {
        bloqueoNuevo = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        const int e = bloqueoNuevo >= 0 ? TomaBloqueoError(bloqueoNuevo) : EMFILE;
        if (e != 0) {
            const bool sinBloqueos = bloqueoNuevo >= 0 && !EnUsoPorOtro(e);
            if (bloqueoNuevo >= 0) ::close(bloqueoNuevo);
            bloqueoNuevo = -1;
            if (!sinBloqueos) ok = FallaPor(FalloEscritura::BloqueoNoLlevado);
        }
    }
    if (::close(fd_) != 0 && ok) ok = Falla(errno);
    fd_ = -1;

    if (ok) {
        if (pasoAntesDeNombre) pasoAntesDeNombre();
        const int r = existe ? std::rename(temporal_.c_str(), destino_.c_str())
                             : RenombraSinReemplazar(temporal_, destino_, carpeta_, prefijo_, bloqueoNuevo >= 0);
        if (r != 0) ok = !existe && errno == EEXIST ? FallaPor(FalloEscritura::Aparecido) : Falla(errno);
    }

    // The lock moves to the file now at the name; the file it was on is
    // free. Locks let go are destroyed once the mutex is free again.
    std::unique_ptr<BloqueoEnUso> suelto;
    if (ok && conBloqueo) {
        if (bloqueoNuevo >= 0 && llevado) {
            llevado->Cambia(bloqueoNuevo);
        } else if (bloqueoNuevo >= 0 && pedido) {
            suelto = std::move(*pedido);
            *pedido = std::make_unique<BloqueoDescriptor>(bloqueoNuevo, true);
        } else if (bloqueoNuevo >= 0) {
            ::close(bloqueoNuevo);
        } else if (pedido && !(propio && propio == llevado)) {
            // No lock on the new file (its file system keeps none): the one
            // held on another goes.
            suelto = std::move(*pedido);
        }
        bloqueoNuevo = -1;
    }
    if (guardia >= 0) ::close(guardia);
    if (mirado >= 0) ::close(mirado);
    if (bloqueoNuevo >= 0) ::close(bloqueoNuevo);
    cerrojo.unlock();
    suelto.reset();

    if (!ok) ::unlink(temporal_.c_str());
    // The rename lives in the folder: flushed too, so that a power cut
    // cannot leave the old entry. A folder that cannot be flushed (some
    // shared file systems) leaves the rename as the system keeps it.
    if (ok && espera) SincronizaCarpeta(destino_);
    // Holding the file's lock, no other program is saving it: what killed
    // saves of it left beside it goes. Only when a file was replaced: a
    // writer that makes many new files in one folder (a cut into sheets)
    // would otherwise list the folder for each.
    if (ok && conBloqueo && regular) LimpiaTemporales(carpeta_, prefijo_);
    return ok;
}

}  // namespace

std::unique_ptr<EscrituraArchivo> Archivos::AbreEscritura(const std::string& ruta) {
    if (ruta.empty()) return nullptr;
    // Through a link, the file it leads to is replaced beside itself; the
    // link keeps leading there.
    std::string destino = DestinoEnlaces(ruta);
    if (destino.empty()) return nullptr;
    // A folder is never replaced: the rename would fail at the end anyway.
    // Nor is a file this user may not write (its folder may let the rename
    // through, and the file would become this user's), nor one its folder
    // keeps this user from replacing (a shared folder with the sticky bit),
    // nor anything in a folder whose entries may not be removed
    // (append-only), where a temporary could neither take the name nor go:
    // nothing is written for a save that cannot end.
    struct stat st {};
    const bool existe = ::lstat(destino.c_str(), &st) == 0;
    std::string carpeta = CarpetaDe(destino);
    if (existe ? S_ISDIR(st.st_mode) || !PuedeEscribir(destino) || !PuedeReemplazar(destino, st)
               : !CarpetaModificable(carpeta))
        return nullptr;
    std::string prefijo = PrefijoTemporal(destino.substr(destino.rfind('/') + 1));
    // A new file is made with the bits the system gives any new file there
    // (the umask, or the folder's default ACL); one that replaces a file
    // stays this user's alone until it takes that file's bits.
    std::string temporal;
    const int fd = CreaTemporal(carpeta, prefijo, existe ? 0600 : 0666, temporal);
    if (fd < 0) return nullptr;
    // Locked while the write lives: a later save tells a live write's
    // temporary from one that a killed save left.
    TomaBloqueoError(fd);
    return std::make_unique<EscrituraDescriptor>(fd, std::move(temporal), std::move(destino), std::move(carpeta),
                                                 std::move(prefijo), existe ? &st : nullptr);
}

void ImitaSistemaDeArchivos(bool sinRenombradoExclusivo, bool sinEnlaces) {
    imitaSinRenombradoExclusivo = sinRenombradoExclusivo;
    imitaSinEnlaces = sinEnlaces;
}

void AntesDeTomarNombre(std::function<void()> paso) { pasoAntesDeNombre = std::move(paso); }

void AlMirarParaGuardar(std::function<void()> paso) { pasoAlMirar = std::move(paso); }
