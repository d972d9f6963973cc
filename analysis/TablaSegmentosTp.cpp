#include "analysis/TablaSegmentosTp.h"

#include <cmath>

namespace {
// Labels live below 2^62; a new last entry takes a step of 2^24 after the last.
constexpr std::uint64_t Tope = std::uint64_t(1) << 62;
constexpr std::uint64_t Paso = std::uint64_t(1) << 24;
}  // namespace

void TablaSegmentosTp::Vacia() {
    segmentos_.clear();
    siguiente_.clear();
    anterior_.clear();
    etiqueta_.clear();
    primero_ = ultimo_ = Ninguno;
}

void TablaSegmentosTp::Reserva(std::size_t n) {
    segmentos_.reserve(n);
    siguiente_.reserve(n);
    anterior_.reserve(n);
    etiqueta_.reserve(n);
}

TablaSegmentosTp::Nodo TablaSegmentosTp::Nuevo(const SegmentoTp& s) {
    segmentos_.push_back(s);
    siguiente_.push_back(Ninguno);
    anterior_.push_back(Ninguno);
    etiqueta_.push_back(0);
    return Cuenta() - 1;
}

TablaSegmentosTp::Nodo TablaSegmentosTp::Añade(const SegmentoTp& s) {
    if (ultimo_ != Ninguno && etiqueta_[ultimo_] >= Tope - Paso) Reetiqueta();
    const Nodo n = Nuevo(s);
    etiqueta_[n] = ultimo_ == Ninguno ? Paso : etiqueta_[ultimo_] + Paso;
    anterior_[n] = ultimo_;
    if (ultimo_ != Ninguno)
        siguiente_[ultimo_] = n;
    else
        primero_ = n;
    ultimo_ = n;
    return n;
}

TablaSegmentosTp::Nodo TablaSegmentosTp::InsertaTras(Nodo a, const SegmentoTp& s) {
    if (!Valido(a)) return Ninguno;
    if (a == ultimo_) return Añade(s);
    if (etiqueta_[siguiente_[a]] - etiqueta_[a] < 2) HazHueco(a);
    const Nodo b = siguiente_[a];
    const Nodo n = Nuevo(s);
    etiqueta_[n] = etiqueta_[a] + (etiqueta_[b] - etiqueta_[a]) / 2;
    anterior_[n] = a;
    siguiente_[n] = b;
    siguiente_[a] = n;
    anterior_[b] = n;
    return n;
}

bool TablaSegmentosTp::InsertaEn(std::int32_t posicion, const SegmentoTp& s) {
    if (posicion < 0 || posicion > Cuenta()) return false;
    if (posicion == Cuenta()) {
        Añade(s);
        return true;
    }
    if (posicion == 0) {
        // In front of the first entry: a new first label below it.
        if (etiqueta_[primero_] < 2) Reetiqueta();
        const Nodo n = Nuevo(s);
        etiqueta_[n] = etiqueta_[primero_] / 2;
        siguiente_[n] = primero_;
        anterior_[primero_] = n;
        primero_ = n;
        return true;
    }
    InsertaTras(EnPosicion(posicion - 1), s);
    return true;
}

// Spreads the labels around n so that a label fits right after it: the
// smallest aligned label block around n that is sparse enough (its allowed
// density falls as the block grows) is relabelled evenly.
void TablaSegmentosTp::HazHueco(Nodo n) {
    const std::uint64_t e = etiqueta_[n];
    Nodo desde = n, hasta = n;
    std::uint64_t cuenta = 1;
    for (int i = 1; i < 62; ++i) {
        const std::uint64_t tamaño = std::uint64_t(1) << i;
        const std::uint64_t lo = e & ~(tamaño - 1), hi = lo + tamaño - 1;
        while (anterior_[desde] != Ninguno && etiqueta_[anterior_[desde]] >= lo) desde = anterior_[desde], ++cuenta;
        while (siguiente_[hasta] != Ninguno && etiqueta_[siguiente_[hasta]] <= hi) hasta = siguiente_[hasta], ++cuenta;
        // Room for the entries and the one to come, with a density limit of
        // (1/1.5)^i of the block.
        if (static_cast<double>(cuenta + 1) * std::pow(1.5, i) <= static_cast<double>(tamaño)) {
            const std::uint64_t paso = tamaño / (cuenta + 1);
            std::uint64_t valor = lo;
            for (Nodo m = desde;; m = siguiente_[m]) {
                etiqueta_[m] = valor;
                valor += paso;
                if (m == hasta) break;
            }
            return;
        }
    }
    Reetiqueta();
}

void TablaSegmentosTp::Reetiqueta() {
    std::uint64_t valor = Paso;
    const std::uint64_t paso = Cuenta() > 0 ? std::max<std::uint64_t>(2, (Tope / 2) / (Cuenta() + 1)) : Paso;
    for (Nodo m = primero_; m != Ninguno; m = siguiente_[m]) {
        etiqueta_[m] = valor;
        valor += paso;
    }
}

std::int32_t TablaSegmentosTp::Posicion(Nodo n) const {
    std::int32_t p = 0;
    for (Nodo m = primero_; m != Ninguno && m != n; m = siguiente_[m]) ++p;
    return p;
}

TablaSegmentosTp::Nodo TablaSegmentosTp::EnPosicion(std::int32_t posicion) const {
    Nodo m = primero_;
    for (std::int32_t p = 0; p < posicion && m != Ninguno; ++p) m = siguiente_[m];
    return m;
}
