// The record that a save in place of earlier versions of this program left
// inside a file when it was cut short, and every reader of it: Recupera,
// which a writable opening calls to finish or undo such a save, and
// VersionAbierta, through which every read of the file layer sees the one
// whole version Recupera will keep, never the mix the bytes hold.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "platform/Archivos.h"
#include "platform/ArchivosInterno.h"
#include "platform/SinEsperarDisco.h"

using namespace archivos_interno;

namespace {

// Earlier versions of this program saved another user's file in a shared
// folder with the sticky bit in place. While such a save ran, the file
// held, after its old bytes, the whole new content from `inicio` (a
// multiple of 4096 past both the old and the new size) and, at its very
// end, a record of 64 bytes:
//   0  "QUIMBREL:ENSITIO"   16 bytes
//   16 old size, 24 new size, 32 inicio, 40 mark of the new content,
//   48 mark of bytes 0..47, 56 zero   (unsigned, 64 bits, little-endian)
// The record went first, then the new content after the old end; only then
// was the new content copied over the old bytes and the file cut to the new
// size, which took the record away. Such a save is never made any more (a
// file this user may not replace opens read-only), but a file one of them
// left cut short is still put right by its next writable opening.

constexpr char MarcaRegistro[17] = "QUIMBREL:ENSITIO";
constexpr std::size_t TamañoTrozo = 1 << 20;

std::function<bool(std::uint64_t)> pasoRecuperacion;
std::function<void()> pasoVersion;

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
// pieces; `paso`, when given, is asked before each piece (false fails it as
// a write error would).
bool Copia(int origen, std::uint64_t desde, int destino, std::uint64_t hacia, std::uint64_t n,
           const std::function<bool(std::uint64_t)>& paso = nullptr) {
    std::vector<std::uint8_t> trozo(static_cast<std::size_t>(std::min<std::uint64_t>(n, TamañoTrozo)));
    for (std::uint64_t hecho = 0; hecho < n;) {
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n - hecho, trozo.size()));
        if (!LeeTodoEn(origen, trozo.data(), k, static_cast<off_t>(desde + hecho))) return false;
        if (paso && !paso(hecho)) {
            errno = EIO;
            return false;
        }
        if (!EscribeTodoEn(destino, trozo.data(), k, static_cast<off_t>(hacia + hecho))) return false;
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

// What the end of a file holds: no record of a save in place cut short,
// one whose copy of the new content is whole, one whose copy is not, or
// one whose copy cannot be read.
enum class Pendiente { Ninguno, Entero, Cortado, Ilegible };

// The record at the end of `largo` bytes of the file open in fd taken from
// `desde` as a file of their own, into `r` (an end that cannot be read holds
// none; r's offsets count from `desde`).
Pendiente LeePendiente(int fd, std::uint64_t desde, std::uint64_t largo, RegistroEnSitio& r) {
    if (largo < TamañoRegistro) return Pendiente::Ninguno;
    std::array<std::uint8_t, TamañoRegistro> b{};
    if (!LeeTodoEn(fd, b.data(), b.size(), static_cast<off_t>(desde + largo - TamañoRegistro)) || !r.Lee(b, largo))
        return Pendiente::Ninguno;
    std::uint64_t marca = 0;
    if (!MarcaDe(fd, desde + r.inicio, r.nuevo, marca)) return Pendiente::Ilegible;
    return marca == r.marca ? Pendiente::Entero : Pendiente::Cortado;
}

// A save over an interrupted one that was itself cut short left a record
// under another one: records are followed one after the other, each step
// leaving a smaller file, up to this many of them (past that, what is left
// is taken as it stands, by Recupera and by every read alike).
constexpr int MaximoRegistros = 8;

// One step of putting a file right, as Recupera takes it, on the file that
// `largo` bytes from `desde` make: the part that will be the file after it.
// Ninguno when there is nothing to do.
Pendiente Paso(int fd, std::uint64_t& desde, std::uint64_t& largo) {
    RegistroEnSitio r;
    const Pendiente p = LeePendiente(fd, desde, largo, r);
    if (p == Pendiente::Entero) {
        desde += r.inicio;
        largo = r.nuevo;
    } else if (p == Pendiente::Cortado) {
        largo = r.viejo;
    }
    return p;
}

// Puts right a save in place of the file open for writing in fd that was
// cut short (see Archivos::Recupera), step by step: each one leaves in the
// file the part Paso gives, so that a recovery cut short itself still finds
// its records and is finished by the next one.
Recuperacion RecuperaDescriptor(int fd, bool espera) {
    Recuperacion hecho = Recuperacion::Nada;
    for (int vuelta = 0; vuelta < MaximoRegistros; ++vuelta) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return hecho;
        std::uint64_t desde = 0, largo = static_cast<std::uint64_t>(st.st_size);
        switch (Paso(fd, desde, largo)) {
            case Pendiente::Ninguno: return hecho;
            case Pendiente::Ilegible: return Recuperacion::Fallida;
            case Pendiente::Entero:
                // The new content is whole: it goes over the old bytes.
                if (!Copia(fd, desde, fd, 0, largo, pasoRecuperacion) || !Sincroniza(fd, espera) ||
                    ::ftruncate(fd, static_cast<off_t>(largo)) != 0 || !Sincroniza(fd, espera))
                    return Recuperacion::Fallida;
                hecho = Recuperacion::Terminada;
                break;
            case Pendiente::Cortado:
                // It stopped before the old bytes changed: they are the file.
                if (::ftruncate(fd, static_cast<off_t>(largo)) != 0 || !Sincroniza(fd, espera))
                    return Recuperacion::Fallida;
                if (hecho == Recuperacion::Nada) hecho = Recuperacion::Deshecha;
                break;
        }
    }
    return hecho;
}

// Whether the file open in fd is still as `sello` found it: its size and the
// time of its last change. A recovery changes both before any byte a reader
// may be reading goes (the cut sets the size first).
bool MismoSello(int fd, const struct stat& sello) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_size == sello.st_size &&
           st.st_mtim.tv_sec == sello.st_mtim.tv_sec && st.st_mtim.tv_nsec == sello.st_mtim.tv_nsec;
}

}  // namespace

namespace archivos_interno {

bool VersionAbierta::Abre(const std::string& ruta) {
    Cierra();
    for (int intento = 0; intento < IntentosLectura; ++intento) {
        fd = AbreRegular(ruta, sello);
        if (fd < 0) return false;
        desde = 0;
        largo = static_cast<std::uint64_t>(sello.st_size);
        Pendiente p = Pendiente::Ninguno;
        conRegistro = false;
        for (int vuelta = 0; vuelta < MaximoRegistros; ++vuelta) {
            p = Paso(fd, desde, largo);
            if (p == Pendiente::Ninguno || p == Pendiente::Ilegible) break;
            conRegistro = true;
        }
        // Read while a recovery changed the file: read again.
        if (MismoSello(fd, sello)) {
            if (p == Pendiente::Ilegible) break;
            if (pasoVersion) {
                const std::function<void()> paso = std::move(pasoVersion);
                pasoVersion = nullptr;
                paso();
            }
            return true;
        }
        Cierra();
    }
    Cierra();
    return false;
}

bool VersionAbierta::Intacta() const { return fd >= 0 && MismoSello(fd, sello); }

void VersionAbierta::Cierra() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace archivos_interno

Recuperacion Archivos::Recupera(const std::string& ruta) {
    if (ruta.empty()) return Recuperacion::Nada;
    const int fd = ::open(ruta.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Recuperacion::Nada;
    struct stat st {};
    Recuperacion r = Recuperacion::Nada;
    bool propio = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const std::lock_guard<std::mutex> g(MutexBloqueos());
        propio = BloqueoPropio(st) != nullptr;
    }
    // Only the file this process holds is written: one that took the name
    // after the lock was taken may be in another program's hands.
    if (propio) r = RecuperaDescriptor(fd, SinEsperarDisco::Espera());
    ::close(fd);
    return r;
}

void AlRecuperarEnSitio(std::function<bool(std::uint64_t hecho)> paso) { pasoRecuperacion = std::move(paso); }
void AlEncontrarVersion(std::function<void()> paso) { pasoVersion = std::move(paso); }

bool ImitaGuardadoEnSitioCortado(const std::string& ruta, std::span<const std::uint8_t> nuevo, int fase,
                                 std::uint64_t hecho) {
    const int fd = ::open(ruta.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    RegistroEnSitio r;
    r.viejo = static_cast<std::uint64_t>(st.st_size);
    r.nuevo = nuevo.size();
    r.inicio = (std::max(r.viejo, r.nuevo) + 4095) / 4096 * 4096;
    MarcaContenido m;
    m.Añade(nuevo.data(), nuevo.size());
    r.marca = m.Valor();
    const auto b = r.Bytes();
    const std::uint64_t copiados = fase == 1 ? std::min<std::uint64_t>(hecho, r.nuevo) : r.nuevo;
    bool ok = EscribeTodoEn(fd, b.data(), b.size(), static_cast<off_t>(r.inicio + r.nuevo)) &&
              EscribeTodoEn(fd, nuevo.data(), static_cast<std::size_t>(copiados), static_cast<off_t>(r.inicio));
    if (ok && fase == 2)
        ok = EscribeTodoEn(fd, nuevo.data(), static_cast<std::size_t>(std::min<std::uint64_t>(hecho, r.nuevo)), 0);
    ::close(fd);
    return ok;
}
