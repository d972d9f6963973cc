// Code transformation tables: slots, look-ups and both file forms.
#include "exchange/tablas/TablaTBF.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "platform/Archivos.h"

// Trims spaces only, not tabs: "  AB " gives "AB"; an empty or all-space view gives an empty view.
std::string_view RecortaBlancos(std::string_view t) {
    const std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return t.substr(i, t.find_last_not_of(' ') - i + 1);
}

namespace {

// A UTF-8 text as trimmed code-page bytes, for comparing with the slots.
std::string ClaveAnsi(std::string_view utf8) { return std::string(RecortaBlancos(Utf8AAnsi(utf8))); }

// The run time's errors of a file that cannot be opened or read.
[[noreturn]] void FallaApertura(const std::string& ruta) {
    // Error 53 when nothing exists at the path, 75 when it exists but cannot be opened or read.
    if (!archivos().Estado(ruta).Existe()) throw ErrorSistema(53, "No se encontró el archivo: " + ruta);
    throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + ruta);
}

[[noreturn]] void NoEsTabla(const std::string& ruta) {
    LanzaError(ErrorNoEsTabla, ruta + " No es de Tablas de Transformación de Códigos");
}

std::int32_t LeeI32(const std::uint8_t* p) {
    LectorBinario l(p, 4);
    return l.I32();
}

}  // namespace

// ---- RegTabla ----

RegTabla RegTabla::Par(std::string_view interno, std::string_view externo) {
    // Each code is written as a fixed field of its own width, then the two lie side by side in the
    // record: internal at offset 0, external at LargoInterno.
    RegTabla r;
    const std::string a = EscribeCampoFijo(interno, LargoInterno);
    const std::string b = EscribeCampoFijo(externo, LargoExterno);
    std::memcpy(r.bytes.data(), a.data(), LargoInterno);
    std::memcpy(r.bytes.data() + LargoInterno, b.data(), LargoExterno);
    return r;
}

// Every byte a space; Borra writes this, so a deleted slot keeps its index and the slots after it
// do not move.
RegTabla RegTabla::Borrado() {
    RegTabla r;
    r.bytes.fill(' ');
    return r;
}

std::string RegTabla::CodigoInterno() const { return AnsiAUtf8(Interno()); }
std::string RegTabla::CodigoExterno() const { return AnsiAUtf8(Externo()); }

// ---- TablaTBF ----

TablaTBF::TablaTBF() : slots_(2) {}

// 64 slots and no records; a threshold of 62 keeps the two slots above it that Añade also keeps
// (limite_ + 2).
void TablaTBF::Vacia() {
    slots_.assign(64, RegTabla{});
    ultimo_ = -1;
    limite_ = 62;
    Cambia();
}

// Back to the two slots of a new table with the capacity released and threshold 0, so the next
// Añade raises the threshold to 64 and grows to 66 slots.
void TablaTBF::Libera() {
    slots_.assign(2, RegTabla{});
    slots_.shrink_to_fit();
    ultimo_ = -1;
    limite_ = 0;
    Cambia();
}

std::int32_t TablaTBF::Añade(const RegTabla& r) {
    ++ultimo_;
    // After Vacia (last -1, threshold 62) the first append goes to slot 0 with 64 slots kept; the
    // append to slot 62 raises the threshold to 126 and grows the slots to 128.
    if (ultimo_ >= limite_) limite_ += 64;
    // Slots 0 to LimiteAmpliacion + 1, never fewer than there are, and always
    // the new one (a file's threshold may lie below its last index).
    const std::int64_t hacen = std::max<std::int64_t>({static_cast<std::int64_t>(limite_) + 2,
                                                       static_cast<std::int64_t>(slots_.size()),
                                                       static_cast<std::int64_t>(ultimo_) + 1});
    // Only ever grows: existing slots are kept, new ones are default records.
    if (static_cast<std::size_t>(hacen) > slots_.size()) slots_.resize(static_cast<std::size_t>(hacen));
    slots_[static_cast<std::size_t>(ultimo_)] = r;
    Cambia();
    return ultimo_;
}

void TablaTBF::Escribe(std::int32_t i, const RegTabla& r) {
    // Indices outside 0 to the last are ignored, so a write never extends the table; only Añade
    // adds slots.
    if (i < 0 || i > ultimo_) return;
    slots_[static_cast<std::size_t>(i)] = r;
    Cambia();
}

void TablaTBF::Borra(std::int32_t i) { Escribe(i, RegTabla::Borrado()); }

// Takes slots, last index and threshold as given with no checks; LeeTBF validates them before
// calling.
void TablaTBF::Asigna(std::vector<RegTabla> slots, std::int32_t ultimo, std::int32_t limite) {
    slots_ = std::move(slots);
    ultimo_ = ultimo;
    limite_ = limite;
    Cambia();
}

// Built on first look-up and reused while indice_.valido holds. try_emplace keeps the first slot
// of a repeated internal code, so TransfCodInfo returns the earliest pair; the external map
// gathers every slot in index order, which gives TransfCodExt its n-th. A slot with an empty
// external code is left out of the internal map, one with an empty internal code out of the
// external map.
void TablaTBF::ConstruyeIndice() const {
    if (indice_.valido) return;
    indice_.interno.clear();
    indice_.externo.clear();
    for (std::int32_t i = 0; i <= ultimo_; ++i) {
        const RegTabla& r = slots_[static_cast<std::size_t>(i)];
        const std::string_view a = r.Interno(), b = r.Externo();
        if (!b.empty()) indice_.interno.try_emplace(std::string(a), i);
        if (!a.empty()) indice_.externo[std::string(b)].push_back(i);
    }
    indice_.valido = true;
}

std::string TablaTBF::TransfCodInfo(std::string_view interno) const {
    // The UTF-8 code becomes trimmed code-page bytes, so "  A1 " finds the slot holding A1; an
    // empty or all-blank code, or an empty table, returns "" without building the index.
    const std::string clave = ClaveAnsi(interno);
    if (clave.empty() || ultimo_ < 0) return {};
    ConstruyeIndice();
    const auto it = indice_.interno.find(clave);
    return it == indice_.interno.end() ? std::string() : Registro(it->second).CodigoExterno();
}

std::string TablaTBF::TransfCodExt(std::string_view externo, std::int32_t orden) const {
    if (orden < 1) orden = 1;
    const std::string clave = ClaveAnsi(externo);
    // An order above the slot count cannot match and returns before the index is built; with
    // external X in slots 3 and 7, order 2 gives slot 7's internal code.
    if (clave.empty() || ultimo_ < 0 || orden > static_cast<std::int64_t>(ultimo_) + 1) return {};
    ConstruyeIndice();
    const auto it = indice_.externo.find(clave);
    if (it == indice_.externo.end() || static_cast<std::size_t>(orden) > it->second.size()) return {};
    return Registro(it->second[static_cast<std::size_t>(orden) - 1]).CodigoInterno();
}

// A linear scan over the slots, not the index: the first slot whose two fields equal both trimmed
// codes exactly, or -1.
std::int32_t TablaTBF::BuscaPar(std::string_view interno, std::string_view externo) const {
    const std::string a = ClaveAnsi(interno), b = ClaveAnsi(externo);
    for (std::int32_t i = 0; i <= ultimo_; ++i) {
        const RegTabla& r = slots_[static_cast<std::size_t>(i)];
        if (r.Interno() == a && r.Externo() == b) return i;
    }
    return -1;
}

// The first valid slot after i, wrapping to slot 0 when none follows; i of -1 starts at slot 0.
// With valid slots 1 and 3 and last 5, i 3 wraps to 1; when i is the only valid slot it comes back
// itself; -1 when none is valid.
std::int32_t TablaTBF::SiguienteRegistroValido(std::int32_t i) const {
    if (i < ultimo_)
        for (std::int32_t j = std::max(i + 1, 0); j <= ultimo_; ++j)
            if (Registro(j).Valido()) return j;
    for (std::int32_t j = 0; j <= ultimo_; ++j)
        if (Registro(j).Valido()) return j;
    return -1;
}

// ---- The ".tbf" file ----

void LeeTBF(const std::string& ruta, TablaTBF& tabla) {
    // Emptied before the file is opened, so any failure below leaves an empty 64-slot table, not
    // the previous contents.
    tabla.Vacia();
    std::unique_ptr<LecturaArchivo> f = archivos().AbreLectura(ruta);
    if (!f) FallaApertura(ruta);
    std::uint8_t cabecera[CabeceraTBF] = {};
    // A file too short for its header reads as one with a wrong magic.
    if (f->Tamaño() < CabeceraTBF) NoEsTabla(ruta);
    if (!f->Lee(cabecera, CabeceraTBF)) FallaApertura(ruta);
    if (LeeI32(cabecera + 4) != MagiaTBF) NoEsTabla(ruta);
    const std::int32_t ultimo = LeeI32(cabecera + 8);
    std::int32_t limite = LeeI32(cabecera + 12);
    // The header holds the last slot index, so the count is one more, in 64 bits so that a stored
    // INT32_MAX cannot overflow: a stored 63 means 64 slots.
    const std::int64_t slots = static_cast<std::int64_t>(LeeI32(cabecera + 20)) + 1;
    // Header values are checked against the file before anything is made:
    // the slots must be in the file and the last index among them.
    if (slots < 0 || static_cast<std::uint64_t>(slots) * LargoRegistroTabla > f->Restante() || ultimo < -1 ||
        ultimo >= slots)
        NoEsTabla(ruta);
    // A threshold beyond the slots would let an append pass them.
    if (limite > slots - 2) limite = static_cast<std::int32_t>(slots - 2);
    // All records are read in one call into the vector's storage, LargoRegistroTabla bytes per
    // slot, the layout EscribeTBF writes back.
    std::vector<RegTabla> leidos(static_cast<std::size_t>(slots));
    if (!f->Lee(leidos.data(), leidos.size() * LargoRegistroTabla)) FallaApertura(ruta);
    tabla.Asigna(std::move(leidos), ultimo, limite);
}

void EscribeTBF(const std::string& ruta, const TablaTBF& tabla) {
    // Eight 32-bit header fields: 1, the magic, last index, threshold, 0, last slot index (n - 1,
    // which LeeTBF turns back into n), record length and total record bytes.
    const auto n = static_cast<std::int32_t>(tabla.NumeroSlots());
    EscritorBinario c;
    c.I32(1);
    c.I32(MagiaTBF);
    c.I32(tabla.UltimoIndice());
    c.I32(tabla.LimiteAmpliacion());
    c.I32(0);
    c.I32(n - 1);
    c.I32(static_cast<std::int32_t>(LargoRegistroTabla));
    c.I32(static_cast<std::int32_t>(static_cast<std::int64_t>(n) * LargoRegistroTabla));
    const PartesArchivo partes = {
        std::span<const std::uint8_t>(c.Datos()),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(tabla.Slots().data()),
                                      tabla.Slots().size() * LargoRegistroTabla)};
    // Header and slots go as two parts, the slots straight from the table's memory; a failed write
    // is reported as error 75.
    if (!archivos().EscribeSeguroPartes(ruta, partes))
        throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + ruta);
}

bool IdentificaTBF(const std::string& ruta) {
    std::unique_ptr<LecturaArchivo> f = archivos().AbreLectura(ruta);
    std::uint8_t cabecera[CabeceraTBF];
    // The same header checks as LeeTBF, answering false instead of throwing; a file shorter than
    // the header fails the read.
    if (!f || !f->Lee(cabecera, CabeceraTBF)) return false;
    const std::int64_t slots = static_cast<std::int64_t>(LeeI32(cabecera + 20)) + 1;
    const std::int32_t ultimo = LeeI32(cabecera + 8);
    return LeeI32(cabecera + 4) == MagiaTBF && slots >= 0 &&
           static_cast<std::uint64_t>(slots) * LargoRegistroTabla <= f->Restante() && ultimo >= -1 && ultimo < slots;
}

// ---- The ".tba" text ----

namespace {

constexpr std::size_t PiezaTBA = 256 * 1024;

// Walks the lines of a text file in pieces. A line's first 49 bytes are
// kept (enough to tell a 48-character line from a longer one); `linea`
// receives them and the line's full length.
template <class F>
std::int64_t RecorreLineas(LecturaArchivo& f, const std::string& ruta, F&& linea) {
    // Only CR ends a line; a lone LF stays inside the line, and an LF right after a CR is skipped
    // even when the CR ends one piece and the LF starts the next (trasCR).
    std::vector<char> pieza(PiezaTBA);
    std::string actual;
    std::uint64_t largo = 0;
    std::int64_t lineas = 0;
    bool hayLinea = false, trasCR = false;
    const auto termina = [&] {
        ++lineas;
        linea(actual, largo, lineas);
        actual.clear();
        largo = 0;
        hayLinea = false;
    };
    while (f.Restante() > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(f.Restante(), PiezaTBA));
        if (!f.Lee(pieza.data(), n)) FallaApertura(ruta);
        // Runs between carriage returns are taken whole; only a line's
        // first bytes are kept.
        std::size_t i = 0;
        if (trasCR && n > 0) {
            trasCR = false;
            if (pieza[0] == '\n') i = 1;
        }
        while (i < n) {
            const char* inicio = pieza.data() + i;
            const char* cr = static_cast<const char*>(std::memchr(inicio, '\r', n - i));
            const std::size_t tramo = cr ? static_cast<std::size_t>(cr - inicio) : n - i;
            if (tramo > 0) {
                hayLinea = true;
                // At most LargoRegistroTabla + 1 bytes are kept while largo counts them all, so a
                // 300-byte line keeps only its start yet reports length 300.
                if (actual.size() <= LargoRegistroTabla)
                    actual.append(inicio, std::min(tramo, LargoRegistroTabla + 1 - actual.size()));
                largo += tramo;
            }
            i += tramo;
            if (!cr) break;
            termina();
            // Steps past the CR; when it was the piece's last byte, the check for a following LF
            // waits for the next piece.
            ++i;
            if (i == n) trasCR = true;
            else if (pieza[i] == '\n') ++i;
        }
    }
    // A last line with no CR still counts; a file ending in CR adds no empty line, while two CRs
    // in a row do give one.
    if (hayLinea) termina();
    return lineas;
}

}  // namespace

std::int64_t CuentaLineasTBA(const std::string& ruta) {
    std::unique_ptr<LecturaArchivo> f = archivos().AbreLectura(ruta);
    // -1 only when the file cannot be opened; read errors once it is open throw from
    // FallaApertura.
    if (!f) return -1;
    return RecorreLineas(*f, ruta, [](const std::string&, std::uint64_t, std::int64_t) {});
}

std::int32_t ImportaTBA(const std::string& ruta, TablaTBF& tabla, const std::function<void(std::int64_t)>& alLeer) {
    std::unique_ptr<LecturaArchivo> f = archivos().AbreLectura(ruta);
    if (!f) FallaApertura(ruta);
    // The pairs the table holds, as their two trimmed fields.
    std::unordered_set<std::string> pares;
    const auto clave = [](std::string_view a, std::string_view b) {
        std::string k(a);
        k.push_back('\0');
        k.append(b);
        return k;
    };
    // Seeded from every slot up to the last index, so a line repeating a pair already held, or one
    // seen earlier in the file, is not added again.
    for (std::int32_t i = 0; i <= tabla.UltimoIndice(); ++i)
        pares.insert(clave(tabla.Registro(i).Interno(), tabla.Registro(i).Externo()));
    std::int32_t añadidos = 0;
    RecorreLineas(*f, ruta, [&](const std::string& linea, std::uint64_t largo, std::int64_t leidas) {
        if (alLeer) alLeer(leidas);
        // Only lines exactly LargoRegistroTabla long are records; others are skipped but were
        // still counted to alLeer.
        if (largo != LargoRegistroTabla) return;
        RegTabla r;
        std::memcpy(r.bytes.data(), linea.data(), LargoRegistroTabla);
        // insert both tests for the pair and records it, so a later line with the same two trimmed
        // fields is dropped.
        if (!r.Valido() || !pares.insert(clave(r.Interno(), r.Externo())).second) return;
        // Stored trimmed, left-aligned and padded, as a pair typed in.
        RegTabla limpio;
        limpio.bytes.fill(' ');
        std::memcpy(limpio.bytes.data(), r.Interno().data(), r.Interno().size());
        std::memcpy(limpio.bytes.data() + LargoInterno, r.Externo().data(), r.Externo().size());
        tabla.Añade(limpio);
        ++añadidos;
    });
    // The count of records added, not of lines read.
    return añadidos;
}

bool IdentificaTBA(const std::string& ruta) {
    constexpr std::size_t Primeros = 64 * 1024;
    std::vector<std::uint8_t> d;
    if (!archivos().Lee(ruta, d, Primeros)) return false;
    const std::string_view t(reinterpret_cast<const char*>(d.data()), d.size());
    // A NUL byte anywhere in the first 64 KiB marks the file as binary.
    if (t.find('\0') != std::string_view::npos) return false;
    // Lines as the import takes them: ended by CR, an LF right after it
    // skipped; the last one counts only when the whole file was read.
    const bool entero = d.size() < Primeros;
    std::size_t inicio = 0;
    while (inicio < t.size()) {
        std::size_t fin = t.find('\r', inicio);
        if (fin == std::string_view::npos) {
            if (!entero) return false;
            fin = t.size();
        }
        if (fin - inicio == LargoRegistroTabla) {
            RegTabla r;
            std::memcpy(r.bytes.data(), t.data() + inicio, LargoRegistroTabla);
            if (r.Valido()) return true;
        }
        inicio = fin + 1;
        if (inicio < t.size() && t[inicio] == '\n') ++inicio;
    }
    return false;
}

std::string MensajeCargados(std::int32_t n) { return "Cargados " + std::to_string(n) + " registros."; }

EleccionArchivo EleccionArchivoTBF(const std::string& titulo, const std::string& carpeta, bool soloConsulta) {
    EleccionArchivo e;
    e.dialogo.titulo = titulo;
    e.dialogo.filtro = "Tablas de transf. de códigos (*.tbf)|*.tbf";
    e.dialogo.extensionDefecto = "tbf";
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
    // Outside read-only mode the table is written: it is named in the save
    // dialog, new (created here) or existing, and the questions are ours.
    e.dialogo.modo = ModoArchivo::Existente;
    e.dialogo.confirmaReemplazo = false;
    e.guardar = !soloConsulta;
    e.titulo = titulo;
    // A wrong extension is always refused and an existing file accepted; a missing one is refused
    // in read-only mode, otherwise the user is asked whether to create it.
    e.comprueba = [soloConsulta](std::string& ruta) {
        if (defGeneral::ExtensionArchivo(ruta) != "tbf") return AvisoEleccion{"Extensión del nombre de archivo no válida."};
        if (defGeneral::Existe(ruta)) return AvisoEleccion{};
        if (soloConsulta) return AvisoEleccion{"El archivo " + ruta + " no existe."};
        return AvisoEleccion{"El archivo " + ruta + " no existe.\n¿Desea crearlo?", vbExclamation + vbYesNoCancel};
    };
    return e;
}

EleccionArchivo EleccionArchivoTBA(const std::string& titulo, const std::string& carpeta) {
    EleccionArchivo e;
    // The dialog's title is fixed; `titulo` sets only e.titulo.
    e.dialogo.titulo = "Importar Tabla de transformación de códigos ZORVI ascii";
    e.dialogo.filtro = "Tablas transf. cds. ZORVI ascii (*.tba)|*.tba";
    e.dialogo.extensionDefecto = "tba";
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
    e.titulo = titulo;
    e.comprueba = [](std::string& ruta) {
        if (defGeneral::ExtensionArchivo(ruta) != "tba") return AvisoEleccion{"Extensión del nombre de archivo no válida."};
        if (!defGeneral::Existe(ruta)) return AvisoEleccion{"El archivo " + ruta + " no existe."};
        return AvisoEleccion{};
    };
    // Beyond name and existence, the content is judged by IdentificaTBA; otroTipo holds the
    // warning for a file it rejects.
    e.identifica = IdentificaTBA;
    e.otroTipo = [](const std::string& ruta) {
        return AvisoEleccion{"El archivo " + ruta + " no es una tabla de transformación de códigos en texto (.tba)."};
    };
    return e;
}
