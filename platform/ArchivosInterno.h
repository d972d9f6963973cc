#pragma once
// What the real file system's sources share (Archivos.cpp,
// BloqueosArchivo.cpp, DerechosArchivo.cpp, EscrituraSegura.cpp,
// RegistroEnSitio.cpp): paths as the system resolves them, permission
// questions, the rights a safe write carries to its new file, the in-use
// locks this process holds, whole reads and writes through a descriptor,
// and the mark of a run of bytes. Not for use outside platform/.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace archivos_interno {

// The folder that holds a path ("." for a bare name).
std::string CarpetaDe(const std::string& ruta);
// Flushes the entries of the folder that holds the path (counted for
// CarpetasSincronizadas).
void SincronizaCarpeta(const std::string& ruta);
// The file a path leads to, resolved as the system resolves it: its folder
// with every link followed and "." and ".." applied after them, then the
// last entry followed while it is a link (each link's text read from the
// folder it lies in). The last entry need not exist. "" when a folder on the
// way is missing, a link cannot be read, the chain is too long, or the path
// ends in a folder's name ("", ".", "..").
std::string DestinoEnlaces(const std::string& ruta);
// This user (its effective ids) may write the entry.
bool PuedeEscribir(const std::string& ruta, int modo = W_OK);
// This user may put a new file in place of `archivo` (the entry `destino`,
// links resolved) through its folder: the folder lets this user make and
// remove entries, and, where it has the sticky bit (a shared folder), the
// file or the folder is this user's, or this user may act as the file's
// owner (CAP_FOWNER, with its owner and group mapped in this process's user
// namespace); the file itself is neither append-only nor immutable; and the
// new file can be given everyone's rights over it (DerechosLlevables; not
// asked without `conDerechos`, for a caller that gives them next, which
// asks it again of the new file's hands: DaDerechos).
bool PuedeReemplazar(const std::string& destino, const struct stat& archivo, bool conDerechos = true);
// Whether this process's user namespace maps a user (group) id as this
// process sees it: a file's owner (group), which the system shows as the
// overflow id when it cannot map it, or an id an access ACL names (shown as
// -1 then).
bool UsuarioMapeado(std::uint32_t id);
bool GrupoMapeado(std::uint32_t id);
// The same question for many ids: the namespace's map (uid_map or gid_map),
// read once for each namespace this process is in.
class MapaIds {
public:
    static MapaIds Usuarios();
    static MapaIds Grupos();
    bool Mapea(std::uint32_t id) const;

private:
    MapaIds(const char* mapa, const char* desbordado);
    static MapaIds Del(bool grupos);
    struct Tramo {
        std::uint64_t dentro = 0, fuera = 0, cuantos = 0;
    };
    std::vector<Tramo> tramos_;
    // No map to read (the system's own namespace): every id is mapped. A map
    // of every id as it is: the overflow id is a real one.
    bool todos_ = true, identidad_ = false;
    std::uint32_t sinMapa_ = 65534;
};
// Whether this process holds a capability (CAP_CHOWN, CAP_FOWNER …) in
// its effective set; where that cannot be asked, whether it is root.
bool Capaz(int capacidad);
// This user may make and remove entries in the folder: it may write in it and
// cross it, and it is neither append-only nor immutable.
bool CarpetaModificable(const std::string& carpeta);
// Opens a regular file (through links) to read it, without waiting, so that
// a pipe with no writer cannot block; the opened entry itself must then be a
// regular file, whose status goes to `st`. -1 otherwise, with errno set
// (EINVAL for an entry that is not a regular file).
int AbreRegular(const std::string& ruta, struct stat& st);
// An error that says nothing of the file: the process or the system ran out
// of what it takes to ask (descriptors, memory).
inline bool SinRecursos(int error) {
    return error == EMFILE || error == ENFILE || error == ENOMEM || error == ENOBUFS;
}
// Whether the file at the name (through links, unless `sigueEnlaces` is
// false) is still the opened one.
bool SigueEnSuNombre(const std::string& ruta, const struct stat& abierto, bool sigueEnlaces = true);

// Writes all n bytes at the offset; false on the first error (errno kept).
bool EscribeTodoEn(int fd, const void* datos, std::size_t n, off_t posicion);
// Reads all n bytes at the offset; false on an error or a short file.
bool LeeTodoEn(int fd, void* datos, std::size_t n, off_t posicion);
// Flushes a file to disk when `espera` (see SinEsperarDisco).
inline bool Sincroniza(int fd, bool espera) { return !espera || ::fsync(fd) == 0; }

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

// ---- The rights a safe write carries (DerechosArchivo.cpp) ----

// Who may do what with a file: its permission bits (special ones too), its
// owner and group, and its access ACL where its file system says what it is.
struct DerechosArchivo {
    mode_t modo = 0;
    uid_t dueño = 0;
    gid_t grupo = 0;
    // The file system said (reading the ACL worked, or found none): it keeps
    // ACLs. Else `acl` is empty and says nothing.
    bool aclSabida = false;
    // The file system said it keeps no ACLs (the question is not supported
    // there), as a network share may.
    bool sinACLs = false;
    // The ACL's bytes, the system's own attribute; empty when it has none.
    std::vector<char> acl;
};
// The rights of the file at `ruta` (the entry itself), of status `st`.
DerechosArchivo LeeDerechos(const std::string& ruta, const struct stat& st);
// Whether this process can save a new file in place of the file at `ruta`
// (status `st`, in a folder of status `carpeta`) and leave everyone's access
// to it as the system answers it now (see DaDerechos): false where the new
// file would be in other hands (this process cannot give it the old owner
// and group) and no access ACL this process can give it, or none at all on
// a file system that keeps none (there the old owner is asked in the groups
// the user database gives it, where it names it), answers every user as the
// old file does;
// false too where the file system keeps ACLs and this process's user
// namespace does not map the file's owner, its group or an id its ACL
// names (such an id can be neither given as the owner nor written into an
// ACL).
bool DerechosLlevables(const std::string& ruta, const struct stat& st, const struct stat& carpeta);
// Gives the new file of a safe write, open in fd, the rights over the file
// it replaces. `actual`: the status of the file at `ruta` now, whose rights
// are read then; nullptr when there is none there (removed meanwhile), and
// `alEmpezar`, the rights read when the write began, are given as they are.
// With `actual` the new file is given the old owner and group, or, where
// this user may not give them (only root gives a file away), the old
// group where this user is in it. When it is then in other hands (its owner
// or its group is not the old one's), it takes the access ACL that leaves
// every user the answers the system gave them for the old file (the old
// owner and the old group named where they need to be; none at all where
// nobody needs one) and the bits that ACL says; on a file system that keeps
// no ACLs, the old bits. False, errno EACCES, when those answers cannot be
// kept (see DerechosLlevables); false, errno set, when the system refuses
// that ACL: the save must then fail. Else the new file takes exactly the
// old ACL (none when it had none; one the system refuses leaves the bits
// alone) and the old bits. False, errno set, when the bits cannot be given.
bool DaDerechos(int fd, const std::string& ruta, const struct stat* actual, const DerechosArchivo& alEmpezar);

// ---- The record of a save in place cut short (RegistroEnSitio.cpp) ----

// The size of that record: a shorter file holds none.
constexpr std::size_t TamañoRegistro = 64;
// How many times a read opens the file again when it changed under it.
constexpr int IntentosLectura = 8;

// A regular file opened to be read as its one whole version: `largo` bytes
// from `desde`. That is the whole file, unless it ends with the record of a
// save in place cut short, and then the version Recupera will keep, records
// under records followed as it follows them.
struct VersionAbierta {
    int fd = -1;
    std::uint64_t desde = 0, largo = 0;
    // The file holds such a record: the next writable opening changes it in
    // place, and a reader asks Intacta after each read.
    bool conRegistro = false;
    struct stat sello {};

    VersionAbierta() = default;
    VersionAbierta(const VersionAbierta&) = delete;
    VersionAbierta& operator=(const VersionAbierta&) = delete;
    ~VersionAbierta() { Cierra(); }
    // Opens the file at the path (through links) and finds its version; it
    // looks again when the file changed meanwhile. False when it cannot be
    // opened or read, or kept changing.
    bool Abre(const std::string& ruta);
    // The file has not changed since Abre (nor has it been cut): what was
    // read from it is that version's.
    bool Intacta() const;
    void Cierra();
};

// ---- In-use locks ----
//
// An open file description locked whole for writing (fcntl F_OFD_SETLK): it
// conflicts with every other description of the file, in this process or
// another, and the system drops it when its last descriptor closes, which
// the end of the process does however it comes.

// 0 when the lock is taken, else the error: EAGAIN or EACCES when another
// description holds it; anything else, a file system that keeps no locks.
int TomaBloqueoError(int fd);
inline bool EnUsoPorOtro(int error) { return error == EAGAIN || error == EACCES; }
// Whether any description holds the lock of the file open in fd, asked
// through fd's own: a lock of this process on another description answers
// as anyone else's does. False when it cannot be asked.
bool LoSostieneAlguien(int fd);

// How a lock taken on a file opened through its name went.
enum class BloqueoEnNombre {
    Tomado,       // the lock is taken, and the name still leads to that file
    EnUso,        // another description holds it
    Movido,       // taken, but a save (or anyone) put another file at the name
                  // between the opening and the lock: it locks nothing there
    SinBloqueos,  // the file system keeps no locks (errno says why)
};
// Takes the lock of the file open in fd, which was opened through `ruta`
// (its status `abierto`; the name's links followed when `sigueEnlaces`),
// then asks the name again. Every lock taken through a name goes through
// here: a holder's save between the opening and the lock frees the file it
// replaced, and a lock on that file holds nothing. After Movido the caller
// lets the file go (closing fd drops the lock).
BloqueoEnNombre BloqueaEnSuNombre(int fd, const std::string& ruta, const struct stat& abierto, bool sigueEnlaces);

// A lock this process holds (Archivos::Bloquea, or one a safe write made for
// its new file). Every live one is in Vivos(), changed only with Mutex()
// taken, so that a safe write finds the lock that covers the file it
// replaces.
class BloqueoDescriptor;
std::mutex& MutexBloqueos();
std::vector<BloqueoDescriptor*>& BloqueosVivos();
// With the mutex taken: this process's lock on that file, or nullptr.
BloqueoDescriptor* BloqueoPropio(const struct stat& st);

}  // namespace archivos_interno

#include "platform/Archivos.h"

namespace archivos_interno {

class BloqueoDescriptor final : public BloqueoEnUso {
public:
    // Owns fd, whose description holds the lock. `conMutex`: the caller
    // holds MutexBloqueos() already.
    explicit BloqueoDescriptor(int fd, bool conMutex = false);
    ~BloqueoDescriptor() override;
    // With the mutex taken: the lock is on that file.
    bool Cubre(const struct stat& st) const;
    // With the mutex taken: the lock is now fd's (locked already), and the
    // file it was on is free.
    void Cambia(int fd);

private:
    int fd_;
};

}  // namespace archivos_interno
