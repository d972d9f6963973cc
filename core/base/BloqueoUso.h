#pragma once
// The in-use lock a document holds on its file while it has it open for
// writing (a graphic document, a parcel): one state for the lock the system
// keeps (BloqueoEnUso), the path it was taken on, and whether the document
// counts as the file's holder, which it also does on a file system that
// keeps no locks.
//
// A writable opening takes the lock before the file is read, and what it
// finds decides the mode: taken, the document may write; held by anyone
// else, or a file this user may not save where it is, the document works
// read-only. The lock stays through every save, a failed one too (the safe
// write carries it to the new file), and goes with the document.
#include <memory>
#include <string>

class BloqueoEnUso;
class EscrituraArchivo;
enum class Recuperacion;

class BloqueoUso {
public:
    enum class Apertura {
        Escribible,  // the lock is held (or the file system keeps none)
        EnUso,       // someone else holds it
        SinPermiso,  // this user may not save the file where it is
    };

    BloqueoUso();
    ~BloqueoUso();
    BloqueoUso(const BloqueoUso&) = delete;
    BloqueoUso& operator=(const BloqueoUso&) = delete;

    // For an opening that asks to write, before the file is read: takes the
    // lock of the file at `ruta` (a lock already held on that path stays)
    // and, holding it, puts right a save of the file that was interrupted
    // (Archivos::Recupera; AvisoRecuperacion says what was done). Only
    // Escribible leaves it held; a save that could not be put right opens
    // as SinPermiso.
    Apertura Abre(const std::string& ruta);
    // What the last Abre had to do with an interrupted save, as the text the
    // document shows ("" when nothing).
    std::string AvisoRecuperacion() const;
    // Takes the lock of the file again (after a save, or when a caller asks
    // for it): a lock already held on that path stays (a save carried it to
    // the new file), one held on another path goes first. A file held by
    // anyone else leaves this document without the lock and answers false:
    // the document must not write it. One this user may not write, or on a
    // file system that keeps no locks, is held without the system's lock, as
    // the document's own.
    bool Toma(const std::string& ruta);
    // Lets the lock go; nothing when none is held.
    void Suelta();

    // For a save of the document's file: the write `e` takes this lock (or,
    // when none is held, a new one) to its new file before that file takes
    // the name, whatever the name holds then. Llevado, once its Confirma
    // went through, records that the document holds the file at `ruta`.
    void Lleva(EscrituraArchivo& e);
    void Llevado(const std::string& ruta);
    // While a document makes its file anew: the save's write must find the
    // name free (EscrituraArchivo::SoloNuevo), so a file another program put
    // there since the document asked is never replaced (error 58). See
    // CreacionArchivo.
    void Crea(bool creando) { creando_ = creando; }

    // The document counts as the holder of the file at Ruta().
    bool Sostenido() const { return sostenido_; }
    // Held on that very path.
    bool SostenidoEn(const std::string& ruta) const { return sostenido_ && ruta_ == ruta; }
    const std::string& Ruta() const { return ruta_; }

private:
    // Counts the document as the holder of that path, after the lock's wait.
    void Sostiene(const std::string& ruta);

    bool sostenido_ = false;
    bool creando_ = false;
    std::string ruta_;
    std::unique_ptr<BloqueoEnUso> bloqueo_;
    Recuperacion recuperacion_;
    std::string rutaRecuperada_;
};

// For the scope of a document's creation save (BloqueoUso::Crea).
class CreacionArchivo {
public:
    explicit CreacionArchivo(BloqueoUso& b) : b_(b) { b_.Crea(true); }
    ~CreacionArchivo() { b_.Crea(false); }
    CreacionArchivo(const CreacionArchivo&) = delete;
    CreacionArchivo& operator=(const CreacionArchivo&) = delete;

private:
    BloqueoUso& b_;
};

// The error of a save that did not replace its file because the file's
// in-use lock could not go with the new one (the file is as it was, and
// still locked).
[[noreturn]] void LanzaBloqueoNoLlevado(const std::string& ruta);
// Raises the error of a save of `ruta` whose safe write failed for a
// reason of its own (the file in use by another, a file that appeared at a
// new name, a full disk, a lock that could not go with the new file);
// returns when the write gives no such reason, for the
// caller's own error.
void LanzaFalloGuardado(const EscrituraArchivo& e, const std::string& ruta);
