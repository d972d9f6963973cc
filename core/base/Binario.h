#pragma once
// Little-endian binary records, written and read field by field. A reader
// never trusts a size from a file: every read is checked against what is left,
// and a short read throws ErrorLectura.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ErrorLectura : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EscritorBinario {
public:
    void U8(std::uint8_t v) { Agrega(&v, 1); }
    void I16(std::int16_t v) { Entero(static_cast<std::uint16_t>(v), 2); }
    void U16(std::uint16_t v) { Entero(v, 2); }
    void I32(std::int32_t v) { Entero(static_cast<std::uint32_t>(v), 4); }
    void U32(std::uint32_t v) { Entero(v, 4); }
    void I64(std::int64_t v) { Entero(static_cast<std::uint64_t>(v), 8); }
    void F32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        Entero(u, 4);
    }
    void F64(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        Entero(u, 8);
    }
    // Raw bytes, as they are.
    void Bytes(std::string_view b) { Agrega(b.data(), b.size()); }
    void Ceros(std::size_t n) {
        static constexpr std::uint8_t ceros[256] = {};
        for (; n > sizeof ceros; n -= sizeof ceros) Agrega(ceros, sizeof ceros);
        Agrega(ceros, n);
    }
    // A fixed text field: the text in the ANSI code page, cut or padded with blanks.
    void Texto(std::string_view utf8, std::size_t n);

    std::size_t Tamaño() const { return abierto_ ? usado_ : datos_.size(); }
    const std::vector<std::uint8_t>& Datos() const {
        Cierra();
        return datos_;
    }
    std::vector<std::uint8_t>& Datos() {
        Cierra();
        return datos_;
    }

    // Overwrites an already written 32-bit value (directory offsets and sizes).
    void PonI32En(std::size_t pos, std::int32_t v);

private:
    void Entero(std::uint64_t v, int n) {
        std::uint8_t b[8];
        // On a little-endian machine the value's own first bytes are the field.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(b, &v, 8);
        } else {
            for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
        Agrega(b, static_cast<std::size_t>(n));
    }
    // Fields go into room kept past the bytes written (usado_ of them while
    // abierto_); the vector is cut back to the bytes written whenever it is
    // handed out, and taken as it is again at the next write.
    void Agrega(const void* p, std::size_t n) {
        if (n == 0) return;
        if (!abierto_) {
            usado_ = datos_.size();
            abierto_ = true;
        }
        if (datos_.size() - usado_ < n) {
            // Room in steps: the reserved capacity a megabyte at a time, then doubling.
            const std::size_t paso = std::size_t{1} << 20;
            const std::size_t hueco = datos_.capacity() > usado_ + n ? std::min(datos_.capacity(), usado_ + paso)
                                                                      : 2 * datos_.size() + 64;
            datos_.resize(std::max(usado_ + n, hueco));
        }
        std::memcpy(datos_.data() + usado_, p, n);
        usado_ += n;
    }
    void Cierra() const {
        if (!abierto_) return;
        datos_.resize(usado_);
        abierto_ = false;
    }
    mutable std::vector<std::uint8_t> datos_;
    mutable bool abierto_ = false;
    std::size_t usado_ = 0;
};

class LectorBinario {
public:
    LectorBinario(const std::uint8_t* datos, std::size_t tamaño) : datos_(datos), tamaño_(tamaño) {}
    explicit LectorBinario(const std::vector<std::uint8_t>& v) : LectorBinario(v.data(), v.size()) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Entero(1)); }
    std::int16_t I16() { return static_cast<std::int16_t>(Entero(2)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Entero(2)); }
    std::int32_t I32() { return static_cast<std::int32_t>(Entero(4)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Entero(4)); }
    std::int64_t I64() { return static_cast<std::int64_t>(Entero(8)); }
    float F32() {
        const auto u = static_cast<std::uint32_t>(Entero(4));
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    double F64() {
        const std::uint64_t u = Entero(8);
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    std::string Bytes(std::size_t n) {
        Comprueba(n);
        std::string s(reinterpret_cast<const char*>(datos_ + pos_), n);
        pos_ += n;
        return s;
    }
    // The next n bytes where they are (valid while the bytes read are).
    std::string_view Vista(std::size_t n) {
        Comprueba(n);
        const std::string_view v(reinterpret_cast<const char*>(datos_ + pos_), n);
        pos_ += n;
        return v;
    }
    // The next n bytes copied to destino.
    void Copia(void* destino, std::size_t n) {
        Comprueba(n);
        if (n > 0) std::memcpy(destino, datos_ + pos_, n);
        pos_ += n;
    }
    // A fixed text field in the ANSI code page, trailing blanks and NULs removed.
    std::string Texto(std::size_t n);
    void Salta(std::size_t n) {
        Comprueba(n);
        pos_ += n;
    }
    void Posiciona(std::size_t pos) {
        if (pos > tamaño_) throw ErrorLectura("posición fuera del archivo");
        pos_ = pos;
    }
    std::size_t Posicion() const { return pos_; }
    std::size_t Tamaño() const { return tamaño_; }
    std::size_t Restante() const { return tamaño_ - pos_; }

private:
    void Comprueba(std::size_t n) const {
        if (n > tamaño_ - pos_) throw ErrorLectura("fin de datos inesperado");
    }
    std::uint64_t Entero(int n) {
        Comprueba(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        // On a little-endian machine the field's bytes are the value's own.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, datos_ + pos_, static_cast<std::size_t>(n));
        } else {
            for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(datos_[pos_ + i]) << (8 * i);
        }
        pos_ += n;
        return v;
    }
    const std::uint8_t* datos_;
    std::size_t tamaño_;
    std::size_t pos_ = 0;
};
