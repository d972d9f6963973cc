#pragma once
// The centroid lists of the attribute report: growable lists with a last
// index (-1 when empty) and a capacity that decides when the storage grows.
// Inicia empties a list into 1 003 cleared entries with capacity 1 000;
// Amplia makes room for one more entry, trebling the capacity while it stays
// within the list's limit and adding the limit otherwise; Libera frees the
// storage down to one entry and leaves last index and capacity as they are.
// An entry read or written beyond the storage (a released list that was only
// grown) is refused with the run time's error 9.
//
// Text fields hold code-page bytes (one per character) and read as
// characters of code 0 until a caller writes them.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"

// The run time's subscript-out-of-range error.
inline constexpr std::int32_t NumeroFueraIntervalo = 9;
[[noreturn]] void LanzaFueraIntervalo();

template <class T>
class ListaInforme {
public:
    explicit ListaInforme(std::int32_t limite = 1000000) : limite_(limite) {}

    void Inicia() {
        ultimo_ = -1;
        capacidad_ = 1000;
        datos_.assign(1003, T{});
    }
    void Amplia();
    // Marks the list empty, its storage kept (the loader empties it on first use).
    void MarcaVacia() { ultimo_ = -1; }
    void Libera() {
        datos_.assign(1, T{});
        datos_.shrink_to_fit();
    }

    T& operator[](std::int32_t i) {
        if (i < 0 || static_cast<std::size_t>(i) >= datos_.size()) LanzaFueraIntervalo();
        return datos_[static_cast<std::size_t>(i)];
    }
    const T& operator[](std::int32_t i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= datos_.size()) LanzaFueraIntervalo();
        return datos_[static_cast<std::size_t>(i)];
    }
    // The entry just added.
    T& Nueva() { return (*this)[ultimo_]; }

    std::int32_t Ultimo() const { return ultimo_; }
    std::int32_t Capacidad() const { return capacidad_; }
    std::size_t Almacen() const { return datos_.size(); }
    bool Vacia() const { return ultimo_ < 0; }
    // For the checks that reorder a list or drop entries from its end.
    std::vector<T>& Datos() { return datos_; }

private:
    std::int32_t limite_;
    std::int32_t ultimo_ = 0, capacidad_ = 0;
    std::vector<T> datos_;
};

// A text of n characters as a list keeps it, never written: n code-0 characters.
inline std::string TextoVacio(std::size_t n) { return std::string(n, '\0'); }
// Writes a field: the text padded with blanks and cut to the field's width.
void FijaTexto(std::string& campo, const std::string& texto);

struct RegCentroide {
    std::int16_t Tipo = 0;
    double NumRegistro = 0, X = 0, Y = 0;
    std::string Codigo = TextoVacio(16);
};
struct RegRotulo {
    double NumRegistro = 0;
    std::string Rotulo = TextoVacio(45);
};
struct RegPoligonoRus {
    std::uint8_t Marca = 0;
    std::int16_t Delegacion = 0, Municipio = 0, EntMenor = 0, ZonaCon = 0, Poligono = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string Sector = TextoVacio(1);
};
struct RegParcelaRus {
    std::int16_t Delegacion = 0, Municipio = 0, EntMenor = 0, ZonaCon = 0, Poligono = 0;
    std::int32_t Parcela = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string Sector = TextoVacio(1);
};
struct RegSubparcelaRus {
    std::int16_t Abstracta = 0, Delegacion = 0, Municipio = 0, EntMenor = 0, ZonaCon = 0, Poligono = 0,
                 Construccion = 0;
    std::int32_t Parcela = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string Sector = TextoVacio(1), CodigoRotulo = TextoVacio(4), Rotulo = TextoVacio(44);
};
struct RegParcelaSubpRus {
    std::int16_t Abstracta = 0, Clase = 0, Construccion = 0;
    std::int32_t Parcela = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string SinUso = TextoVacio(1), CodigoRotulo = TextoVacio(4), Rotulo = TextoVacio(44);
};
struct RegParcelaDis {
    std::int16_t Clase = 0, Policia = 0;
    std::int32_t Via = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string Referencia = TextoVacio(14), Duplicado = TextoVacio(1), Rotulo = TextoVacio(45);
};
struct RegManzana {
    std::uint8_t Marca = 0;
    std::int32_t Manzana = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string Plano = TextoVacio(7);
};
struct RegParcelaUrb {
    std::int16_t Policia = 0;
    std::int32_t Manzana = 0, Via = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string Parcela = TextoVacio(2), Plano = TextoVacio(7), Duplicado = TextoVacio(1);
};
struct RegSubparcelaUrb {
    std::int32_t Manzana = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string Parcela = TextoVacio(2), Plano = TextoVacio(7), Rotulo = TextoVacio(45);
};
struct RegParcelaSubpUrb {
    std::int16_t Clase = 0, Policia = 0;
    std::int32_t Via = 0;
    double Superficie = 0, NumRegistro = 0;
    std::string Parcela = TextoVacio(2), Duplicado = TextoVacio(1), Rotulo = TextoVacio(45);
};

// Every list of the report, as the window owns them.
struct ListasCentroides {
    ListaInforme<RegCentroide> Centroides;
    ListaInforme<RegRotulo> Rotulos;
    ListaInforme<RegPoligonoRus> PoligonosRus{1000};
    ListaInforme<RegParcelaRus> ParcelasRus;
    ListaInforme<RegSubparcelaRus> SubparcelasRus;
    ListaInforme<RegParcelaSubpRus> ParcelasSubpRus;
    ListaInforme<RegParcelaDis> ParcelasDis;
    ListaInforme<RegManzana> Manzanas;
    ListaInforme<RegParcelaUrb> ParcelasUrb;
    ListaInforme<RegSubparcelaUrb> SubparcelasUrb;
    ListaInforme<RegParcelaSubpUrb> ParcelasSubpUrb;
    ListaInforme<std::string> LineasInforme, ListaRustica, ListaUrbana;
};

// The entry of a list in ascending NumRegistro order whose key is K: from
// the last entry back in strides of a quarter of the last key (at least 1)
// while K is smaller, then forward. -1 when none has it.
template <class T>
std::int32_t BuscaRegistro(const ListaInforme<T>& l, double K);

// ---- Templates ----

template <class T>
void ListaInforme<T>::Amplia() {
    if (ultimo_ == INT32_MAX) LanzaDesbordamiento();
    ++ultimo_;
    if (ultimo_ < capacidad_) return;
    const std::int64_t triple = static_cast<std::int64_t>(capacidad_) * 3;
    const std::int64_t nueva = triple <= limite_ ? triple : static_cast<std::int64_t>(capacidad_) + limite_;
    if (nueva >= INT32_MAX) LanzaDesbordamiento();
    capacidad_ = static_cast<std::int32_t>(nueva);
    datos_.resize(static_cast<std::size_t>(capacidad_) + 1);
}

template <class T>
std::int32_t BuscaRegistro(const ListaInforme<T>& l, double K) {
    const std::int32_t ultimo = l.Ultimo();
    // Empty, or never given its storage.
    if (ultimo < 0 || static_cast<std::size_t>(ultimo) >= l.Almacen()) return -1;
    double paso = std::nearbyint(l[ultimo].NumRegistro / 4);
    if (paso < 1) paso = 1;
    const auto salto = static_cast<std::int64_t>(paso);
    std::int64_t p = ultimo;
    while (p > 0 && K < l[static_cast<std::int32_t>(p)].NumRegistro) {
        p -= salto;
        if (p < 0) p = 0;
    }
    for (auto i = static_cast<std::int32_t>(p); i <= ultimo; ++i)
        if (l[i].NumRegistro == K) return i;
    return -1;
}
