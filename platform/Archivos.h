#pragma once
// The program's own way to its files: status of an entry, folder listings,
// making and removing files and folders, temporary folders, renames, bounded
// reads, reads in pieces and safe writes in pieces. Engine code reaches files
// only through the object installed here; tests install a double kept in
// memory. (Qt reaches files of its own: the settings' INI files, the
// pictures it loads, the printer's PDF, the file dialogs' listings.)
//
// Its policies live here: a read takes regular files only (a pipe or a device
// named like a file never blocks the program, and a file is read as one
// whole version); a safe write never leaves a half-written file, never
// writes a file in place and, through a symbolic link, replaces the file the
// link leads to and keeps the link, its new file takes the writer's in-use
// lock before it takes the name (or it fails, the old file untouched), it
// never replaces a file this user may not write, may not replace in its
// folder, or one another program holds; a tree deletion never walks into a
// link; and a folder deletion is decided on paths first (DecideBorrado), so
// a guarded folder is never touched.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TipoEntrada { Ninguna, Archivo, Carpeta, Enlace, Otra };

// The bytes of a file as pieces written one after another.
using PartesArchivo = std::vector<std::span<const std::uint8_t>>;

// A regular file opened for reading forward in pieces, each straight into
// the caller's memory (a large file is read without a copy of its bytes).
// Its size is the one it had when it was opened.
class LecturaArchivo {
public:
    virtual ~LecturaArchivo() = default;
    std::uint64_t Tamaño() const { return tamaño_; }
    std::uint64_t Posicion() const { return posicion_; }
    std::uint64_t Restante() const { return tamaño_ - posicion_; }
    // Reads the next n bytes into destino. False, with the position where it
    // was, when n is more than what remains of the size or the file gives
    // fewer bytes (it was shortened meanwhile) or the read fails.
    bool Lee(void* destino, std::size_t n);
    // Skips the next n bytes; false when n is more than what remains.
    bool Salta(std::uint64_t n);
    // Moves to a place within the size (back, too); false beyond it.
    bool Posiciona(std::uint64_t posicion);

protected:
    explicit LecturaArchivo(std::uint64_t tamaño) : tamaño_(tamaño) {}
    // Reads exactly n bytes at the offset, all within the size.
    virtual bool LeeEn(std::uint64_t posicion, void* destino, std::size_t n) = 0;

private:
    std::uint64_t tamaño_;
    std::uint64_t posicion_ = 0;
};

class BloqueoEnUso;

// Why a safe write failed (EscrituraArchivo::Fallo).
enum class FalloEscritura {
    Ninguno,
    Acceso,            // the file or its folder could not be written
    DiscoLleno,        // no room left on the disk (or the user's quota)
    BloqueoNoLlevado,  // the lock could not be taken on the new file
    EnUso,             // the file at the name is held by another program
    Aparecido,         // the name was free (or a creation asked it to be), and
                       // a file is there
};

// A file written forward in pieces in place of another. The pieces go, as
// they are made, to a temporary file beside the file they replace (small
// ones gathered first into a buffer of its own); Confirma flushes it to disk
// and renames it over that file. Abandoned (destroyed without Confirma) or
// after a piece that could not be written, the temporary is removed and the
// old file stays as it was: nothing half-written is ever in its place.
class EscrituraArchivo {
public:
    virtual ~EscrituraArchivo() = default;
    // Adds the next bytes. False when they, or bytes given earlier, could not
    // be written; the write is then abandoned and every later call fails.
    bool Escribe(const void* datos, std::size_t n);
    bool Escribe(std::span<const std::uint8_t> datos) { return Escribe(datos.data(), datos.size()); }
    // Writes again n bytes already given, from `posicion` (a reserved record
    // filled in later). False, with nothing written, when they reach past
    // the bytes given so far; false, and the write abandoned, when they
    // could not be written.
    bool EscribeEn(std::uint64_t posicion, const void* datos, std::size_t n);
    // Flushes and puts the new file in place of the old one. False (the old
    // file untouched, the temporary removed) when any step failed; only the
    // first call can succeed.
    bool Confirma();
    // Bytes given so far.
    std::uint64_t Escritos() const { return escritos_; }
    // The new file takes this in-use lock before it takes the name, whatever
    // the name holds then (the file the lock is on, a file that replaced it,
    // nothing); a null lock asks for a new one. After a Confirma that went
    // through, `bloqueo` is the lock of the file now at the name, and the
    // file it was on before is free. Call before Confirma; `bloqueo` must
    // outlive it. Without this call, a lock of this process on the file at
    // the name is carried to the new file just the same.
    void LlevaBloqueo(std::unique_ptr<BloqueoEnUso>& bloqueo) { llevar_ = &bloqueo; }
    // The write makes a new file: Confirma fails (Aparecido), nothing
    // replaced, when any file has the name by then, even one that had it
    // when the write began. Call before Confirma.
    void SoloNuevo() { soloNuevo_ = true; }
    // After a failed Escribe or Confirma: why (Ninguno when it did not fail
    // or no reason is known).
    FalloEscritura Fallo() const { return fallo_; }
    // After a failed Confirma: the old file was not replaced because this
    // process holds its in-use lock and the lock could not be taken on the
    // new file (the old file keeps its bytes and its lock).
    bool BloqueoNoLlevado() const { return fallo_ == FalloEscritura::BloqueoNoLlevado; }

protected:
    EscrituraArchivo() = default;
    // Writes n bytes to the temporary file.
    virtual bool EscribeBytes(const void* datos, std::size_t n) = 0;
    // Writes n bytes over the temporary file's bytes from `posicion`.
    virtual bool EscribeBytesEn(std::uint64_t posicion, const void* datos, std::size_t n) = 0;
    // Flushes the temporary file and renames it over the old one; on failure
    // it removes the temporary itself.
    virtual bool Termina() = 0;
    // Removes the temporary file.
    virtual void Descarta() = 0;
    // For the destructors of the implementations: abandons a write neither
    // confirmed nor abandoned yet.
    void AbandonaSiAbierta();
    // For the implementations: why the write failed (the first reason
    // given stays).
    void MarcaFallo(FalloEscritura f) {
        if (fallo_ == FalloEscritura::Ninguno) fallo_ = f;
    }
    void MarcaBloqueoNoLlevado() { MarcaFallo(FalloEscritura::BloqueoNoLlevado); }
    // The lock LlevaBloqueo gave, or nullptr.
    std::unique_ptr<BloqueoEnUso>* BloqueoPedido() const { return llevar_; }
    // SoloNuevo was called.
    bool PideNuevo() const { return soloNuevo_; }

private:
    bool Vacia();
    void Abandona();
    static constexpr std::size_t TamañoMemoria = 64 * 1024;
    std::vector<std::uint8_t> memoria_;
    std::uint64_t escritos_ = 0;
    bool abierta_ = true;
    FalloEscritura fallo_ = FalloEscritura::Ninguno;
    std::unique_ptr<BloqueoEnUso>* llevar_ = nullptr;
    bool soloNuevo_ = false;
};

// The in-use lock of a file that a program holds open for writing: while
// this object lives, every other opener of the file finds it in use
// (Archivos::EnUso), be it another document of this program, another
// program or another user. It is an advisory lock the system keeps: it
// changes nothing in the file or in its permission bits, and it ends with
// this object or with the process, however the process ends (a crash, a
// kill, a power cut leave nothing behind). A safe write of the locked file
// in this process (AbreEscritura … Confirma) carries the lock to the new file
// before the new file takes the old one's name, so a save never leaves the
// file free for a moment.
class BloqueoEnUso {
public:
    virtual ~BloqueoEnUso() = default;
    BloqueoEnUso(const BloqueoEnUso&) = delete;
    BloqueoEnUso& operator=(const BloqueoEnUso&) = delete;

protected:
    BloqueoEnUso() = default;
};

// What Archivos::Recupera found at the end of a file.
enum class Recuperacion {
    Nada,        // no interrupted save
    Terminada,   // a save in place had all its bytes inside the file: finished
    Deshecha,    // it stopped before the file's own bytes changed: undone
    Fallida,     // it could not be put right (the file may hold a mix of both)
};

// What Archivos::Bloquea found.
enum class ResultadoBloqueo {
    Tomado,        // the lock is the caller's
    EnUso,         // someone else holds it (another lock of this process too)
    SinEscritura,  // no regular file this user can open for writing there
    SinBloqueos,   // the file opens for writing, but its file system keeps no locks
};

// What one look at an entry gives (Archivos::Estado). A file's size is not
// here: it is asked of its own (Archivos::Tamaño).
struct EstadoEntrada {
    TipoEntrada tipo = TipoEntrada::Ninguna;
    // The owner has no write permission bit (root may still write it).
    bool soloLectura = false;
    // A folder made by this user for this user alone (mode 0700).
    bool privada = false;
    // Device that holds the entry (mount points are found by its change).
    std::uint64_t dispositivo = 0;
    // Last modification, seconds since 1970-01-01 UTC.
    std::int64_t modificado = 0;

    bool Existe() const { return tipo != TipoEntrada::Ninguna; }
    bool EsArchivo() const { return tipo == TipoEntrada::Archivo; }
    bool EsCarpeta() const { return tipo == TipoEntrada::Carpeta; }
};

class Archivos {
public:
    static constexpr std::uint64_t SinLimite = std::numeric_limits<std::uint64_t>::max();

    virtual ~Archivos() = default;

    // Status of what the path leads to, or of the entry itself (a link is
    // then Enlace) when sigueEnlaces is false. Ninguna when it is missing or
    // cannot be examined. One look at the entry (stat, or lstat): the file
    // is never opened.
    virtual EstadoEntrada Estado(const std::string& ruta, bool sigueEnlaces = true) const;
    // The size of the regular file the path leads to (through links): that
    // of the version every read of it gives (see Lee), so for a file that a
    // save in place of an earlier version left cut short, that of the
    // version the next writable opening keeps (see Recupera); the bytes the
    // file holds when that version cannot be read. A file of 64 bytes or
    // more is opened to find it. 0 when the path leads to no regular file
    // (missing, a folder, a pipe, a device) or cannot be examined.
    virtual std::uint64_t Tamaño(const std::string& ruta) const;
    // The names in a folder, sorted, without "." and "..". False when the
    // folder cannot be read.
    virtual bool Lista(const std::string& carpeta, std::vector<std::string>& nombres) const;
    // The same with each entry's own type (a link is Enlace), for the walks
    // that need to tell files from folders without a look at every entry:
    // the type the folder gives, or, where its file system gives none, one
    // look at the entry itself (Estado, links not followed).
    struct EntradaCarpeta {
        std::string nombre;
        TipoEntrada tipo = TipoEntrada::Ninguna;
    };
    virtual bool ListaConTipos(const std::string& carpeta, std::vector<EntradaCarpeta>& entradas) const;
    // Makes one folder (its parent must exist).
    virtual bool CreaCarpeta(const std::string& ruta);
    // Removes a file, a pipe or a link itself (never what a link leads to,
    // never a folder).
    virtual bool BorraArchivo(const std::string& ruta);
    // Removes an empty folder.
    virtual bool BorraCarpetaVacia(const std::string& ruta);
    // Makes a new private folder "<base>/<prefijo>XXXXXX"; its path, or ""
    // when it cannot be made.
    virtual std::string CreaCarpetaTemporal(const std::string& base, const std::string& prefijo);
    // Renames an entry (a replaced file is replaced at once).
    virtual bool Renombra(const std::string& origen, const std::string& destino);
    // The absolute path with every link resolved and "." and ".." taken out;
    // a missing tail is kept as written. "" when even that fails.
    virtual std::string Resuelve(const std::string& ruta) const;
    // The current folder, and changing it.
    virtual std::string CarpetaActual() const;
    virtual bool CambiaCarpetaActual(const std::string& ruta);
    // Sets or clears the owner's write bit; false when the entry is missing.
    virtual bool FijaSoloLectura(const std::string& ruta, bool soloLectura);
    // Whether this user may save the file where it is (through links): an
    // existing regular file whose owner has the write bit (a file its owner
    // made read-only stays so for everyone, root included), which this user
    // may open for writing, in a folder where this user may make the new
    // file a safe write puts beside it and rename it over this one (not
    // append-only nor immutable, nor the file itself; in a shared folder
    // with the sticky bit: a file or folder of this user's, or one whose
    // owner this user may act as, its ids mapped in this user namespace),
    // and whose rights the new file can be given: every user's answers kept
    // (on a file system that keeps no ACLs, the old owner's in the groups the
    // user database gives it, where it names it) and, on a file system that
    // takes ACLs, its owner, group and every id its access ACL names mapped
    // in this user namespace (see AbreEscritura). It does not ask the right
    // to read the file, which the in-use lock needs.
    virtual bool Escribible(const std::string& ruta) const;
    // Takes the in-use lock of an existing regular file (through links),
    // which must open for writing. nullptr when anyone holds it already
    // (another lock of this process too), when the file cannot be opened for
    // writing, or when its file system keeps no locks; `resultado`, when
    // given, says which. The lock is on the file at the name when it is
    // given: a save that replaced the file meanwhile is followed to the new
    // one.
    virtual std::unique_ptr<BloqueoEnUso> Bloquea(const std::string& ruta, ResultadoBloqueo* resultado = nullptr);
    // Puts right a save in place that earlier versions of this program
    // made (another user's file in a shared folder with the sticky bit) and
    // that was interrupted (a crash, a kill, a failed write): the next
    // writable opening of a file, with its lock held, calls this before
    // reading it. The whole new content of such a save lies inside the file
    // itself, after its old end, with a record at its very end that says
    // where: the save is finished when that copy is whole, undone (the file
    // cut back to its old size) when it is not. Afterwards the file holds
    // one whole version, the one before the save or the one after it, and
    // no record, so it is never done again. Only a file whose lock this
    // process holds is touched: another file that has taken the name since
    // (Nada) may be in another program's hands.
    virtual Recuperacion Recupera(const std::string& ruta);
    // Whether anyone holds the in-use lock of the file (through links),
    // this process included, asked of the file at the name when it answers.
    // False when the file is missing or unreadable, or when its file system
    // keeps no locks; true when it is there but cannot be asked for want of
    // descriptors or memory.
    virtual bool EnUso(const std::string& ruta) const;
    // Reads a regular file (through links), at most `maximo` bytes from its
    // beginning. False for anything else (a folder, a pipe, a device) or when
    // the read fails. Like every read here (AbreLectura too), a file that a
    // save in place of an earlier version left cut short reads as the one
    // whole version the next writable opening keeps (see Recupera), never
    // as the mix its bytes hold; the file is not changed. A file changed
    // while it is read (shortened, written in place) is read again.
    virtual bool Lee(const std::string& ruta, std::vector<std::uint8_t>& datos,
                     std::uint64_t maximo = SinLimite) const;
    // Opens a regular file (through links) to be read in pieces; nullptr for
    // anything else (a folder, a pipe, a device) or when it cannot be opened.
    // A file that Recupera changes meanwhile fails the reads that follow.
    virtual std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const;
    // Opens a file to be written in pieces in place of `ruta` (see
    // EscrituraArchivo). The new file keeps the old one's permission bits,
    // its access ACL (where its file system takes it; none when it had
    // none), its owner and its group, where this user may give them. Where
    // it may not (a colleague's save: only root gives a file away, and
    // this user's group stays where it is not in the old one), the new file
    // takes an access ACL under which the system answers every user's
    // opening to read, to write or both as it did for the old file: this
    // user in its groups, the old owner, each named user and anyone else in
    // any groups (the old owner and the old group are named in it where
    // they need to be); on a file system without ACLs, the old bits. Where
    // no such rights exist, the file is not this user's to save (see
    // below); when the system refuses that ACL, Confirma fails (Acceso) and
    // the old file stays as it was. A file at a name that had none gets what
    // the system gives any new file there (the umask, or the folder's
    // default ACL). It takes the in-use lock the caller hands
    // (EscrituraArchivo::LlevaBloqueo), or the lock this process holds on
    // the file at the name, before it takes the name: when that lock cannot
    // be taken on it, Confirma fails (BloqueoNoLlevado) and the old file
    // stays as it was. Right before
    // the rename the file at the name is locked (unless this process holds
    // it) and the name asked again: one another program holds, or one a
    // save put there meanwhile, is never replaced (EnUso), nor one whose
    // lock cannot be asked (no descriptor left), and a name that was free
    // when the write began is never taken from a file that appeared there
    // since (Aparecido); where the file system keeps locks, the lock the
    // new file carries holds at its name from the moment it has it. A save
    // that carries a lock and replaced a file then removes the temporary
    // files that interrupted saves of that file left beside it (where this
    // user may; only names this program gives its temporaries). Through a
    // symbolic link, the file the link leads to (as the system resolves
    // it) is replaced and the link stays. nullptr, with nothing written,
    // when the temporary file cannot be made (a missing folder, a path
    // through a file), `ruta` leads to a folder, or it leads to a file this
    // user may not write or may not replace in its folder (a shared folder
    // with the sticky bit, the file another user's), or whose users' answers
    // no rights of the new file could keep, or, on a file system that takes
    // ACLs, one whose owner, group or an id its access ACL names this
    // process's user namespace does not map (its rights could not be
    // carried to the new file), or into a folder whose entries may not be
    // removed (append-only). Every write of a file goes through here.
    virtual std::unique_ptr<EscrituraArchivo> AbreEscritura(const std::string& ruta);
    // Replaces a file with the given bytes through AbreEscritura. False (the
    // old file as it was) when any step fails.
    bool EscribeSeguro(const std::string& ruta, const std::uint8_t* datos, std::size_t n);
    // The same with the file's bytes in pieces, each written from where it is.
    bool EscribeSeguroPartes(const std::string& ruta, const PartesArchivo& partes);
    // Adds bytes in place at the end of a regular file that holds `tamaño`
    // bytes, or makes the file when `tamaño` is 0 and nothing has its name:
    // for a file its own writer extends step by step (a run's report), where
    // a safe write of the whole file at every step would cost more than the
    // step. Waits for the disk unless a SinEsperarDisco scope is alive.
    // False, with nothing touched, for anything else: a link, a folder, a
    // file of another size (changed by someone else meanwhile). False, with
    // the file cut back to its `tamaño` bytes, when the write fails: what it
    // held stays whole.
    virtual bool Añade(const std::string& ruta, std::uint64_t tamaño, const std::uint8_t* datos, std::size_t n);

    // Deletes a folder's tree: files and links inside are removed themselves,
    // only real folders are walked into; names beginning with "." are left
    // (with the folders that hold them) when conOcultos is false. Built on
    // the calls above; it never decides whether the folder may go.
    void BorraArbol(const std::string& carpeta, bool conOcultos);
};

// The installed file system (the real one when none was installed).
Archivos& archivos();
// Installs a (not owned); nullptr goes back to the real one.
void InstalaArchivos(Archivos* a);

// ---- Folder deletion guard ----

enum class AccionBorrado { Nada, QuitaEnlace, BorraCarpeta };

// What a folder deletion may do, decided on paths alone. `lugar` is the
// entry's resolved place: for a link, its resolved folder and its own name;
// for a folder, its path with every link resolved. Nothing is done for an
// empty place, the root, anything other than a folder or a link to one
// (`esCarpeta` says whether the path leads to a folder), or a place that is a
// guarded folder or holds one; a link to a folder is removed itself.
AccionBorrado DecideBorrado(const std::string& lugar, bool esEnlace, bool esCarpeta,
                            const std::vector<std::string>& protegidas);
// True when a is b or a folder that holds b (both resolved, no final "/").
bool ContieneRuta(const std::string& a, const std::string& b);
// The decision for a path as given (blanks and one final "/" taken off):
// resolves it through the file system and sets `lugar` to what may be removed.
AccionBorrado PlanificaBorrado(const std::string& ruta, const std::vector<std::string>& protegidas,
                               std::string& lugar);

// Shorthands on the installed file system. A whole-file read gives false
// when the file is missing, unreadable or longer than `maximo` bytes; no more
// than maximo + 1 bytes are read. A file, text or not, is always read within
// a limit its caller names (Archivos::SinLimite says so in writing).
bool LeeArchivoCompleto(const std::string& ruta, std::vector<std::uint8_t>& datos, std::uint64_t maximo);
bool LeeArchivoTexto(const std::string& ruta, std::string& texto, std::uint64_t maximo);
bool EscribeArchivoSeguro(const std::string& ruta, const std::uint8_t* datos, std::size_t n);
bool EscribeArchivoSeguro(const std::string& ruta, const PartesArchivo& partes);
inline bool EscribeArchivoSeguro(const std::string& ruta, const std::vector<std::uint8_t>& datos) {
    return EscribeArchivoSeguro(ruta, datos.data(), datos.size());
}
inline bool EscribeArchivoSeguro(const std::string& ruta, std::string_view texto) {
    return EscribeArchivoSeguro(ruta, reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size());
}

// A file that opens read-only: it exists and this user may not save it
// where it is (Archivos::Escribible: its user made it read-only, or it is
// not this user's to write) or someone holds its in-use lock.
bool SoloLecturaOEnUso(const std::string& ruta);

// For the tests of the in-use lock: `paso` runs once, the next time the
// real file system has opened a file through its name and not yet taken or
// asked its lock (where another program's save may replace the file at the
// name): Bloquea, EnUso, a safe write's look at the file it replaces or at
// the empty file that claims a free name, the removal of a killed save's
// temporary. Inside a safe write it runs with this process's list of locks
// held: the step may not take or drop a lock of this process.
void AlAbrirParaBloqueo(std::function<void()> paso);

// For the tests of Recupera: `paso` runs before each piece that finishing an
// interrupted save writes over the file's bytes (`hecho` the bytes written
// so far); when it answers false the piece fails as a write error would.
// nullptr takes it away.
void AlRecuperarEnSitio(std::function<bool(std::uint64_t hecho)> paso);
// For the tests of reads: `paso` runs once, the next time a read of the real
// file system (Lee, AbreLectura, Tamaño) has found the version of a file and
// not yet read a byte of it.
void AlEncontrarVersion(std::function<void()> paso);
// For the tests of Recupera: leaves the file at `ruta` as a save in place of
// `nuevo` by an earlier version of this program left it when cut short:
// `fase` 1, `hecho` bytes of the new content written after the old end; 2,
// all of them, and `hecho` bytes over the old ones.
bool ImitaGuardadoEnSitioCortado(const std::string& ruta, std::span<const std::uint8_t> nuevo, int fase,
                                 std::uint64_t hecho);
// For the tests of the safe write: the real file system acts as one that
// refuses a rename that keeps the destination (RENAME_NOREPLACE), and hard
// links too when `sinEnlaces`. (false, false) goes back.
void ImitaSistemaDeArchivos(bool sinRenombradoExclusivo, bool sinEnlaces);
// For the tests of the safe write: `paso` runs in every Confirma of the real
// file system right before the new file takes its name. nullptr takes it
// away.
void AntesDeTomarNombre(std::function<void()> paso);
// For the tests of the safe write: `paso` runs once, the next time a
// Confirma of the real file system has looked at the file at the name and
// not yet opened it to take its lock (where the file's holder may save it
// again and let it go). It runs with no lock of this process's list held.
void AlMirarParaGuardar(std::function<void()> paso);

// For the tests of a colleague's save on a file system that keeps no
// ACLs: the groups the system's user database gives a user (the group of
// its entry and its supplementary ones, as a login gives its processes)
// are asked of `base`, which answers false for a user the database does not
// name, instead of the machine's own database. nullptr goes back.
void ImitaBaseDeUsuarios(std::function<bool(std::uint32_t uid, std::vector<std::uint32_t>& grupos)> base);

// How many times a safe write flushed its folder after the rename (tests
// check that the replacement reaches the disk).
std::uint64_t CarpetasSincronizadas();

// Path of a name that came from outside (an image name stored in a graphic
// file) inside a folder: "" when the name is empty, absolute, holds a ".."
// part ("/" and "\" both separate parts), or resolves, links followed,
// outside the folder (compared part by part, never as a text prefix).
std::string RutaEnCarpeta(const std::string& carpeta, const std::string& nombre);
// The same rule for many names inside one folder (a list of images): the
// folder and the subfolders met are resolved once, and a name whose last
// part is not a link costs one look at that part. `estado` (when given)
// receives that part's own state, links not followed; an entry that is a
// link is resolved whole and its state is that of its target.
class RutasEnCarpeta {
public:
    explicit RutasEnCarpeta(const std::string& carpeta);
    std::string Ruta(const std::string& nombre, EstadoEntrada* estado = nullptr);

private:
    std::string carpeta_, base_;
    std::vector<std::pair<std::string, std::string>> subcarpetas_;
};
// The other way, for a full path that an operator chose (the image folder's
// rule of every image chooser): its name relative to the folder, both
// resolved with links followed and compared part by part, so that a sibling
// folder whose name begins with the folder's ("DatImag2") or a link leading
// out of it counts as outside. "" when the path lies outside the folder or
// is the folder itself.
std::string NombreEnCarpeta(const std::string& carpeta, const std::string& ruta);
