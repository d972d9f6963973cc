/*
 * Keeps every slot of a list as two numbers plus the offset and four lengths of its texts inside
 * one shared string, so a large list holds its text in one block instead of four strings per
 * entry. PonRegistro writes a slot's texts over its old ones when they fit and appends them
 * otherwise, counting the bytes left behind in sobrante_. Compacta rewrites the block once that
 * waste grows large. AñadeRegistro only ever hands out the slot after UltimoElin, and the lookups
 * scan slots 0 to UltimoElin, clamped to the slots present.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "streets/RegElin.h"

namespace {

// Each text length must fit the 16-bit largos of a slot.
constexpr std::size_t LargoMaximo = std::numeric_limits<std::uint16_t>::max();

// At most LargoMaximo bytes, never splitting a character.
std::string_view Acotado(std::string_view t) {
    if (t.size() <= LargoMaximo) return t;
    std::size_t n = LargoMaximo;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
    return t.substr(0, n);
}

}  // namespace

void TablaElin::IniciaLista() {
    UltimoElin = -1;
    CapacidadElin = 62;
    // VaciaHuecos also empties the text block and its waste count, so no old text survives.
    VaciaHuecos(64);
}

void TablaElin::VaciaHuecos(std::size_t n) {
    huecos_.assign(n, Hueco{});
    textos_.clear();
    sobrante_ = 0;
}

void TablaElin::Reserva(std::size_t huecos, std::size_t bytes) {
    huecos_.reserve(huecos_.size() + huecos);
    textos_.reserve(textos_.size() + bytes);
}

std::int32_t TablaElin::AñadeRegistro() {
    ++UltimoElin;
    // Capacity steps by 64 when the new index reaches it. The 63rd entry of a fresh table gets
    // index 62, which raises the capacity to 126 and the slots to 128, so CapacidadElin + 2 slots
    // keep existing.
    if (UltimoElin >= CapacidadElin) CapacidadElin += 64;
    // The max covers an UltimoElin set past the capacity by a caller, so the slot returned exists.
    // resize only grows, and the new slots are empty.
    const std::size_t necesarios = static_cast<std::size_t>(std::max(CapacidadElin, UltimoElin)) + 2;
    if (huecos_.size() < necesarios) huecos_.resize(necesarios);
    return UltimoElin;
}

std::int32_t TablaElin::AñadeRegistro(const RegElin& r) {
    const std::int32_t i = AñadeRegistro();
    PonRegistro(static_cast<std::size_t>(i), r);
    return i;
}

std::string_view TablaElin::Texto(std::size_t i, int campo) const {
    const Hueco& h = huecos_[i];
    std::size_t desde = h.inicio;
    // Fields lie back to back, so a field starts after the lengths of those before it. With inicio
    // 100 and lengths 3, 2, 10 and 0, NombreVia starts at 105 and is 10 bytes long.
    for (int c = 0; c < campo; ++c) desde += h.largos[c];
    return std::string_view(textos_).substr(desde, h.largos[campo]);
}

RegElin TablaElin::Registro(std::size_t i) const {
    const Hueco& h = huecos_[i];
    return RegElin{h.Numero, h.Reserva1, std::string(Texto(i, 0)), std::string(Texto(i, 1)), std::string(Texto(i, 2)),
                   std::string(Texto(i, 3))};
}

void TablaElin::PonRegistro(std::size_t i, const RegElin& r) {
    PonRegistro(i, r.Numero, r.Reserva1, r.CodigoEje, r.Siglas, r.NombreVia, r.Reserva2);
}

void TablaElin::PonRegistro(std::size_t i, std::int32_t numero, std::int32_t reserva1, std::string_view codigo,
                            std::string_view siglas, std::string_view nombre, std::string_view reserva2) {
    const std::string_view textos[4] = {Acotado(codigo), Acotado(siglas), Acotado(nombre), Acotado(reserva2)};
    // Texts of this same table move when it grows: they are copied first.
    const std::less<const char*> antes;
    for (const std::string_view t : textos)
        if (!t.empty() && !antes(t.data(), textos_.data()) && antes(t.data(), textos_.data() + textos_.size())) {
            const RegElin copia{numero, reserva1, std::string(textos[0]), std::string(textos[1]), std::string(textos[2]),
                                std::string(textos[3])};
            // The copies are strings of their own, so the second call takes the normal path.
            PonRegistro(i, copia);
            return;
        }
    Hueco& h = huecos_[i];
    const std::size_t viejo = std::size_t{h.largos[0]} + h.largos[1] + h.largos[2] + h.largos[3];
    const std::size_t nuevo = textos[0].size() + textos[1].size() + textos[2].size() + textos[3].size();
    // Texts that fit where the old ones were stay there.
    std::size_t desde = h.inicio;
    // Old texts of 20 bytes and new ones of 25: the new texts go at the end and all 20 old bytes
    // count as waste. New texts of 12 bytes are written over the old place, and the last 8 bytes
    // become waste.
    if (nuevo > viejo) {
        // inicio is 32-bit, so the block must stay within that range. Compacting is tried before
        // giving up with error 7.
        if (textos_.size() + nuevo > std::numeric_limits<std::uint32_t>::max()) {
            Compacta();
            if (textos_.size() + nuevo > std::numeric_limits<std::uint32_t>::max())
                throw ErrorSistema(7, "Memoria insuficiente");
        }
        sobrante_ += viejo;
        h.inicio = static_cast<std::uint32_t>(textos_.size());
        for (const std::string_view t : textos) textos_.append(t);
    } else {
        sobrante_ += viejo - nuevo;
        for (const std::string_view t : textos) {
            t.copy(textos_.data() + desde, t.size());
            desde += t.size();
        }
    }
    for (int c = 0; c < 4; ++c) h.largos[c] = static_cast<std::uint16_t>(textos[c].size());
    h.Numero = numero;
    h.Reserva1 = reserva1;
    // The block is compacted only when more than 64 KiB and more than half of it are unused. For
    // example, 120 000 waste bytes in 200 000 compact, while 60 000 do not.
    if (sobrante_ > 64 * 1024 && sobrante_ * 2 > textos_.size()) Compacta();
}

void TablaElin::Compacta() {
    std::string nuevos;
    nuevos.reserve(textos_.size() - sobrante_);
    // Every slot, deleted ones included, keeps its text, laid out anew in slot order. Unused slots
    // have length 0 and take no room.
    for (Hueco& h : huecos_) {
        const std::size_t largo = std::size_t{h.largos[0]} + h.largos[1] + h.largos[2] + h.largos[3];
        const std::size_t desde = nuevos.size();
        nuevos.append(textos_, h.inicio, largo);
        h.inicio = static_cast<std::uint32_t>(desde);
    }
    textos_.swap(nuevos);
    sobrante_ = 0;
}

bool TablaElin::operator==(const TablaElin& otra) const {
    // Texts are compared by content, so two tables with the same entries compare equal however
    // their blocks are laid out.
    if (UltimoElin != otra.UltimoElin || CapacidadElin != otra.CapacidadElin || Huecos() != otra.Huecos()) return false;
    for (std::size_t i = 0; i < Huecos(); ++i) {
        const Hueco &a = huecos_[i], &b = otra.huecos_[i];
        if (a.Numero != b.Numero || a.Reserva1 != b.Reserva1) return false;
        for (int c = 0; c < 4; ++c)
            if (Texto(i, c) != otra.Texto(i, c)) return false;
    }
    return true;
}

std::int32_t TablaElin::SiguienteElin(std::int32_t inicio) const {
    const std::int32_t ultimo = std::min<std::int32_t>(UltimoElin, static_cast<std::int32_t>(huecos_.size()) - 1);
    // The first pass starts after inicio; the second wraps from 0 and can return inicio itself.
    // With live slots 2 and 5 and inicio 5, nothing follows 5, so the result is 2; with only slot
    // 5 live, it is 5.
    for (std::int32_t i = std::max(inicio + 1, 0); i <= ultimo; ++i)
        if (Vivo(static_cast<std::size_t>(i))) return i;
    for (std::int32_t i = 0; i <= ultimo; ++i)
        if (Vivo(static_cast<std::size_t>(i))) return i;
    return -1;
}

std::int32_t TablaElin::IndiceNumero(std::int32_t numero, std::int32_t excepto) const {
    // Numbers below 1 never match, so deleted (-1) and unused (0) slots are never found.
    if (numero < 1) return -1;
    for (std::int32_t i = 0; i <= UltimoElin && i < static_cast<std::int32_t>(huecos_.size()); ++i)
        if (i != excepto && huecos_[static_cast<std::size_t>(i)].Numero == numero) return i;
    return -1;
}

std::int32_t TablaElin::NumeroVivos() const {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= UltimoElin && i < static_cast<std::int32_t>(huecos_.size()); ++i)
        if (Vivo(static_cast<std::size_t>(i))) ++n;
    return n;
}

std::int32_t TablaElin::ListaElin(std::vector<RegElin>& entradas) const {
    // An empty list gives n = 0 and a vector of two default entries.
    const std::int32_t n = UltimoElin < 0 ? 0 : NumeroVivos();
    // assign first makes every entry default, so the two past the live ones have Numero 0 and
    // empty texts.
    entradas.assign(static_cast<std::size_t>(n) + 2, RegElin{});
    std::size_t k = 0;
    for (std::int32_t i = 0; i <= UltimoElin && i < static_cast<std::int32_t>(huecos_.size()); ++i)
        if (Vivo(static_cast<std::size_t>(i))) entradas[k++] = Registro(static_cast<std::size_t>(i));
    return n;
}
