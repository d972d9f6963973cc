/*
 * Reads text files split into records. AnalizaRegistros samples the start of a file and classifies
 * it as fixed-length or variable lines with CR LF, CR or LF separators, or as plain blocks, and
 * for fixed lengths it also returns the length. AbreArchivoRegistros opens a file for one of these
 * kinds and closes any earlier one first. LeeRegistroBytes and LeeRegistro then return one record
 * per call through ArchivoRegistros, which reads ahead in 64 KiB blocks. pos_ and fin_ mark the
 * unread part of bloque_ and are reset on every open and seek.
 */
#include "reports/ArchivoRegistros.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"

namespace {

constexpr std::size_t Bloque = 64 * 1024;

// Whether every whole record of length L, counted from the start, ends with
// the separator; a last piece shorter than L is not looked at.
bool LongitudFija(std::string_view t, std::size_t L, std::string_view separador) {
    // A length shorter than the separator cannot hold it, so it is refused.
    if (L < separador.size()) return false;
    // k advances by L while at least L bytes remain, so k never passes the end.
    for (std::size_t k = 0; t.size() - k >= L; k += L)
        if (t.substr(k + L - separador.size(), separador.size()) != separador) return false;
    return true;
}

}  // namespace

std::int32_t AnalizaRegistros(const std::string& ruta, std::int16_t& tipo) {
    // A file that is unreadable, empty or without any separator stays RegistrosBloque, and 0 is
    // returned.
    tipo = RegistrosBloque;
    std::vector<std::uint8_t> datos;
    if (!archivos().Lee(ruta, datos, MuestraRegistros) || datos.empty()) return 0;
    // A file of 64 KiB or more is looked at through one byte more than it
    // may hold; what lies past its end reads as 0.
    if (datos.size() >= MuestraRegistros - 1) datos.resize(MuestraRegistros, 0);
    const std::string_view t(reinterpret_cast<const char*>(datos.data()), datos.size());
    struct Forma {
        std::string_view separador;
        std::int16_t fijo, variable;
    };
    // CR LF is tried before lone CR, so a CR LF file is not classified as CR.
    for (const Forma f : {Forma{"\r\n", RegistrosFijosCRLF, RegistrosCRLF}, Forma{"\r", RegistrosFijosCR, RegistrosCR},
                          Forma{"\n", RegistrosFijosLF, RegistrosLF}}) {
        const std::size_t p = t.find(f.separador);
        if (p == std::string_view::npos) continue;
        // The first separator alone decides the length. For example, with "AB\r\nCD\r\n" the CR LF
        // is found at 2, so L is 4, both 4-byte pieces end in CR LF, and the result is
        // RegistrosFijosCRLF with length 4.
        const std::size_t L = p + f.separador.size();
        if (LongitudFija(t, L, f.separador)) {
            tipo = f.fijo;
            return static_cast<std::int32_t>(L);
        }
        // When the first separator is found but the lengths differ, the variable kind is returned
        // with length 0, and later separators are not tried.
        tipo = f.variable;
        return 0;
    }
    return 0;
}

ArchivoRegistros::ArchivoRegistros() = default;
ArchivoRegistros::~ArchivoRegistros() = default;

void ArchivoRegistros::Cierra() {
    lectura_.reset();
    pos_ = fin_ = 0;
    fallo_ = false;
}

// The bytes read ahead but not yet handed out are subtracted, which gives the position of the next
// byte a caller will get.
std::uint64_t ArchivoRegistros::Posicion() const { return lectura_ ? lectura_->Posicion() - (fin_ - pos_) : 0; }

std::uint64_t ArchivoRegistros::Tamaño() const { return lectura_ ? lectura_->Tamaño() : 0; }

bool ArchivoRegistros::Posiciona(std::uint64_t posicion) {
    if (!lectura_ || !lectura_->Posiciona(posicion)) return false;
    // Seeking drops the read-ahead and clears an earlier read failure.
    pos_ = fin_ = 0;
    fallo_ = false;
    return true;
}

bool ArchivoRegistros::Llena() {
    // A refill happens only once the buffer has been used up.
    if (pos_ < fin_) return true;
    if (!lectura_ || fallo_) return false;
    const std::uint64_t n = std::min<std::uint64_t>(Bloque, lectura_->Restante());
    if (n == 0) return false;
    bloque_.resize(Bloque);
    if (!lectura_->Lee(bloque_.data(), static_cast<std::size_t>(n))) {
        // A file shortened or unreadable meanwhile ends here.
        fallo_ = true;
        return false;
    }
    pos_ = 0;
    fin_ = static_cast<std::size_t>(n);
    return true;
}

std::size_t ArchivoRegistros::LeeBytes(std::uint8_t* destino, std::size_t n) {
    std::size_t leidos = 0;
    // The loop copies across block boundaries and returns fewer than n bytes only at the end of
    // the file or after a failure.
    while (leidos < n && Llena()) {
        const std::size_t k = std::min(n - leidos, fin_ - pos_);
        std::memcpy(destino + leidos, bloque_.data() + pos_, k);
        pos_ += k;
        leidos += k;
    }
    return leidos;
}

bool ArchivoRegistros::LeeLinea(char separador, bool lfTras, std::string& linea) {
    while (Llena()) {
        const std::uint8_t* ini = bloque_.data() + pos_;
        const std::size_t n = fin_ - pos_;
        const void* p = std::memchr(ini, separador, n);
        const std::size_t tramo = p ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(p) - ini) : n;
        // A line too long to hold ends the reading.
        if (linea.size() + tramo > MaximoLinea) return false;
        linea.append(reinterpret_cast<const char*>(ini), tramo);
        pos_ += tramo;
        if (p) {
            ++pos_;
            // A LF right after the CR is skipped even when it begins the next block, because Mira
            // refills the buffer.
            if (lfTras && Mira() == '\n') ++pos_;
            return true;
        }
    }
    // A last line without a separator still counts as read.
    return true;
}

int ArchivoRegistros::Mira() { return Llena() ? bloque_[pos_] : -1; }

void AbreArchivoRegistros(const std::string& ruta, std::int16_t tipo, std::int32_t longitud,
                          std::int32_t longitudDefecto, ArchivoRegistros& archivo) {
    archivo.Cierra();
    std::int32_t bytes = -1;
    switch (tipo) {
        case RegistrosBloque: bytes = longitudDefecto; break;
        case RegistrosCRLF:
        case RegistrosCR:
        case RegistrosLF:
        case RegistrosFijosCRLF: break;
        case RegistrosFijosCR:
        case RegistrosFijosLF: bytes = longitud; break;
        // An unknown kind leaves the file closed.
        default: return;
    }
    archivo.lectura_ = archivos().AbreLectura(ruta);
    if (!archivo.lectura_) throw ErrorSistema(53, "No se encontró el archivo");
    // Bytes is sized in advance only for the kinds read as blocks.
    if (bytes >= 0) archivo.Bytes.assign(static_cast<std::size_t>(bytes), 0);
}

std::int32_t LeeRegistroBytes(std::int16_t tipo, std::int32_t longitud, std::int32_t longitudDefecto,
                              ArchivoRegistros& archivo, std::string& bytes, bool hastaElFinal) {
    bytes.clear();
    if (!archivo.Abierto()) return 0;
    switch (tipo) {
        case RegistrosBloque:
        case RegistrosFijosCR:
        case RegistrosFijosLF: {
            // A short last block is returned with only the bytes that were left.
            const std::int32_t n = tipo == RegistrosBloque ? longitudDefecto : longitud;
            if (n <= 0) return 0;
            archivo.Bytes.resize(static_cast<std::size_t>(n));
            const std::size_t leidos = archivo.LeeBytes(archivo.Bytes.data(), archivo.Bytes.size());
            bytes.assign(reinterpret_cast<const char*>(archivo.Bytes.data()), leidos);
            if (leidos == 0) return 0;
            break;
        }
        case RegistrosCRLF:
        case RegistrosCR:
        case RegistrosLF:
        case RegistrosFijosCRLF: {
            if (archivo.Mira() < 0) return 0;
            const bool soloLF = tipo == RegistrosLF;
            // RegistrosFijosCRLF is read line by line at CR, like RegistrosCRLF and RegistrosCR,
            // with a following LF skipped. RegistrosLF is read at LF.
            if (!archivo.LeeLinea(soloLF ? '\n' : '\r', !soloLF, bytes)) return 0;
            // Short lines are padded with spaces. For example, with longitudDefecto 5, "AB"
            // becomes "AB   " and the result is 5.
            if (longitudDefecto > 0 && bytes.size() < static_cast<std::size_t>(longitudDefecto))
                bytes.resize(static_cast<std::size_t>(longitudDefecto), ' ');
            if (hastaElFinal && bytes.empty()) return -1;  // an empty line, not the end
            break;
        }
        default: return 0;
    }
    // When the file is not read to its end, an empty record or one whose first byte is 14 or lower
    // counts as no record, and 0 is returned.
    if (!hastaElFinal && (bytes.empty() || static_cast<unsigned char>(bytes[0]) <= 14)) return 0;
    return static_cast<std::int32_t>(bytes.size());
}

std::int32_t LeeRegistro(std::int16_t tipo, std::int32_t longitud, std::int32_t longitudDefecto,
                         ArchivoRegistros& archivo, std::string& registro) {
    std::string bytes;
    const std::int32_t n = LeeRegistroBytes(tipo, longitud, longitudDefecto, archivo, bytes, false);
    registro.clear();
    // Both the end of the file and a refused record return 0 with an empty registro.
    if (n <= 0) return 0;
    // Plain ASCII, the usual record, is the same text in UTF-8.
    const bool ascii = std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Text that is not ASCII is converted with AnsiAUtf8, but the returned count is still the
    // number of bytes read.
    registro = ascii ? std::move(bytes) : AnsiAUtf8(bytes);
    return n;
}
