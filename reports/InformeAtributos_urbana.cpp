// The urban check of the attribute report: blocks, the parcels of each block
// and their subparcels.
//
// The blocks and the entries of a block are ordered as a bubble sort that
// swaps only greater entries would order them (equal entries keep their
// order; texts compared by their code-page bytes), and each block reads only
// its own parcels and subparcels, found through an index; the progress
// counter still moves as if every list were walked for every block.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "reports/InformeAtributos.h"
#include "reports/RutinasInforme.h"
#include "reports/TextoInforme.h"

using namespace texto_informe;

namespace {

// A number right-aligned in `ancho` characters, never cut.
std::string Derecha(std::string t, std::size_t ancho) {
    // Pads on the left only when the text is shorter than the width, so "7" at width 5 becomes "
    // 7" while "12345" at width 2 comes back whole.
    if (t.size() < ancho) t.insert(0, ancho - t.size(), ' ');
    return t;
}

// Grows the list by one entry and writes the line into it through Nueva, so the list must already
// have storage for the new last index (started with Inicia).
void Agrega(ListaInforme<std::string>& l, const std::string& linea) {
    l.Amplia();
    l.Nueva() = linea;
}

// A block's key is its number, then its plan text. Ordering, the repeated-block test and the
// per-block index all compare this pair.
template <class T>
InformeAtributosIA::ClaveManzana Clave(const T& e) {
    return {e.Manzana, e.Plano};
}

}  // namespace

// The set insert fails for a key already loaded or already added, so each block is appended once.
// A block added here gets Marca 1, which InformeUrbana reports as a block without a centroid.
void InformeAtributosIA::RegistraManzana(std::int32_t manzana, const std::string& plano) {
    if (!manzanasConocidas_.insert({manzana, plano}).second) return;
    if (Manzanas.Ultimo() < 0) Manzanas.Inicia();
    Manzanas.Amplia();
    RegManzana& m = Manzanas.Nueva();
    m = RegManzana{};
    m.Marca = 1;
    m.Manzana = manzana;
    m.Plano = plano;
}

// The stable sort keeps blocks with equal keys in list order. The loop only moves the counter by n
// for each of n - 1 passes, so 4 blocks add 12.
void InformeAtributosIA::OrdenaManzanas(double& contador) {
    const std::int32_t n = Manzanas.Ultimo() + 1;
    auto& d = Manzanas.Datos();
    std::stable_sort(d.begin(), d.begin() + n,
                     [](const RegManzana& a, const RegManzana& b) { return Clave(a) < Clave(b); });
    for (std::int32_t pasada = 1; pasada < n; ++pasada) {
        contador += n;  // the pass and its n - 1 comparisons
        salida_->AvanzaBarra(contador, 0, 0);
    }
}

// Sorts by parcel text, then label, then class. A parcel's label stays as code-0 characters, which
// compare lowest, so a parcel comes ahead of its own subparcels.
void InformeAtributosIA::OrdenaParcelasManzana() {
    const std::int32_t n = ParcelasSubpUrb.Ultimo() + 1;
    auto& d = ParcelasSubpUrb.Datos();
    std::stable_sort(d.begin(), d.begin() + n, [](const RegParcelaSubpUrb& a, const RegParcelaSubpUrb& b) {
        return std::tie(a.Parcela, a.Rotulo, a.Clase) < std::tie(b.Parcela, b.Rotulo, b.Clase);
    });
}

void InformeAtributosIA::InformeUrbana() {
    salida_->AgregaTexto("Comprobando atributos en centroides de Urbana..." + CRLF, true);
    const double P = ParcelasUrb.Ultimo(), S = SubparcelasUrb.Ultimo(), B = Manzanas.Ultimo();
    // The maximum has one term per phase: one step per parcel and subparcel while registering, (B
    // + 2) squared for the block sort, and for each block the list sizes, 250000 for its sort and
    // 500 for its end. These match the amounts added to contador below.
    salida_->AvanzaBarra(0, 0,
                         (P + S + 2) + (B + 2) * (B + 2) + (P + S + 2) * (B + 2) + 250000 * (B + 2) + 500 * (B + 2));
    Agrega(LineasInforme, CRLF + ">>> INFORME DE MANZANAS, PARCELAS Y SUBPARCELAS URBANAS <<<" + CRLF);
    double contador = 0;

    // The blocks that parcels and subparcels name, added once each.
    manzanasConocidas_.clear();
    // Seeding the set with the loaded blocks means a parcel naming an existing block adds nothing.
    // The set is cleared afterwards because it is only needed while registering.
    for (std::int32_t i = 0; i <= Manzanas.Ultimo(); ++i) manzanasConocidas_.insert(Clave(Manzanas[i]));
    auto registra = [&](const auto& e) {
        ++contador;
        RegistraManzana(e.Manzana, e.Plano);
        salida_->AvanzaBarra(contador, 0, 0);
    };
    for (std::int32_t i = 0; i <= SubparcelasUrb.Ultimo(); ++i) registra(SubparcelasUrb[i]);
    for (std::int32_t i = 0; i <= ParcelasUrb.Ultimo(); ++i) registra(ParcelasUrb[i]);
    manzanasConocidas_.clear();
    OrdenaManzanas(contador);

    // Each block's parcels and subparcels, in list order.
    indiceManzanas_.clear();
    // The first vector of each key holds its parcel indices and the second its subparcel indices,
    // so CompruebaManzana reads only that block's entries.
    for (std::int32_t i = 0; i <= ParcelasUrb.Ultimo(); ++i) indiceManzanas_[Clave(ParcelasUrb[i])].first.push_back(i);
    for (std::int32_t i = 0; i <= SubparcelasUrb.Ultimo(); ++i)
        indiceManzanas_[Clave(SubparcelasUrb[i])].second.push_back(i);

    const std::string puntos(97, '.');
    // Each block's lines are gathered apart and copied to the report only when there are at least
    // three (last index above 1), meaning something was reported besides the heading and the row
    // of dots.
    for (std::int32_t i = 0; i <= Manzanas.Ultimo(); ++i) {
        ListaUrbana.Inicia();
        // Taken as a copy because i may step past this entry below.
        const RegManzana m = Manzanas[i];
        Agrega(ListaUrbana, "... Manzana: " + Derecha(Ent(m.Manzana), 5) + " Plano: " + Utf(m.Plano) + CRLF);
        bool centroide = true;
        if (m.Marca == 1) {
            Agrega(ListaUrbana, " ERROR: No existe centroide de Manzana. " + CRLF);
            centroide = false;
        } else if (i < Manzanas.Ultimo() && Clave(Manzanas[i + 1]) == Clave(m)) {
            Agrega(ListaUrbana, " ERROR: Manzana repetida. " + CRLF);
            ++i;
        }
        const RegManzana& examinada = Manzanas[i];
        CompruebaManzana(centroide, examinada.Manzana, examinada.Plano, examinada.Superficie, contador);
        Agrega(ListaUrbana, puntos + CRLF);
        if (ListaUrbana.Ultimo() > 1)
            for (std::int32_t k = 0; k <= ListaUrbana.Ultimo(); ++k) Agrega(LineasInforme, ListaUrbana[k]);
        ListaUrbana.Libera();
    }
    indiceManzanas_.clear();
}

void InformeAtributosIA::CompruebaManzana(bool centroide, std::int32_t manzana, const std::string& plano,
                                          double superficie, double& contador) {
    ParcelasSubpUrb.Inicia();
    // A shared empty pair lets a block with no parcels or subparcels take the same path as any
    // other block, through a reference that stays valid.
    static const std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> ninguna;
    const auto hallada = indiceManzanas_.find({manzana, plano});
    const auto& propias = hallada == indiceManzanas_.end() ? ninguna : hallada->second;
    for (const std::int32_t k : propias.first) {
        const RegParcelaUrb& e = ParcelasUrb[k];
        ParcelasSubpUrb.Amplia();
        RegParcelaSubpUrb& w = ParcelasSubpUrb.Nueva();
        w = RegParcelaSubpUrb{};
        w.Clase = 0;
        w.Policia = e.Policia;
        w.Via = e.Via;
        w.Superficie = e.Superficie;
        w.NumRegistro = e.NumRegistro;
        w.Parcela = e.Parcela;
        w.Duplicado = e.Duplicado;
    }
    // The counter moves by the whole list size, not by the entries this block used, to stay in
    // step with the maximum set in InformeUrbana.
    contador += ParcelasUrb.Ultimo() + 1;
    salida_->AvanzaBarra(contador, 0, 0);
    for (const std::int32_t k : propias.second) {
        const RegSubparcelaUrb& e = SubparcelasUrb[k];
        ParcelasSubpUrb.Amplia();
        RegParcelaSubpUrb& w = ParcelasSubpUrb.Nueva();
        w = RegParcelaSubpUrb{};
        w.Clase = 1;
        w.Superficie = e.Superficie;
        w.NumRegistro = e.NumRegistro;
        w.Parcela = e.Parcela;
        w.Rotulo = e.Rotulo;
    }
    contador += SubparcelasUrb.Ultimo() + 1;
    salida_->AvanzaBarra(contador, 0, 0);
    OrdenaParcelasManzana();
    contador += 250000;
    salida_->AvanzaBarra(contador, 0, 0);

    const std::int32_t n = ParcelasSubpUrb.Ultimo() + 1;
    std::int32_t orden = 0;
    bool hayParcelas = false, haySubparcelas = false, compara = false;
    double sumaParcelas = 0, sumaSubparcelas = 0, spfParcela = 0, sumaParcela = 0;
    auto linea = [&](const std::string& t) { Agrega(ListaUrbana, t + CRLF); };
    for (std::int32_t j = 0; j < n; ++j) {
        const RegParcelaSubpUrb& e = ParcelasSubpUrb[j];
        const RegParcelaSubpUrb* sig = j + 1 < n ? &ParcelasSubpUrb[j + 1] : nullptr;
        const RegParcelaSubpUrb* ant = j > 0 ? &ParcelasSubpUrb[j - 1] : nullptr;
        const std::string numero = Derecha(Utf(e.Parcela), 2);
        const std::string parcela = " Parcela: " + numero;
        // In sorted order a subparcel whose predecessor has another parcel text has no parcel
        // centroid. Its running sum restarts from its own surface, with 0 as the parcel surface.
        if (e.Clase == 1) {
            haySubparcelas = true;
            sumaSubparcelas += e.Superficie;
            compara = true;
            if (!ant || ant->Parcela != e.Parcela) {
                linea(" ERROR: No existe centroide de Parcela." + parcela);
                spfParcela = 0;
                sumaParcela = e.Superficie;
                compara = false;
            } else {
                sumaParcela += e.Superficie;
            }
            // Only a subparcel with a blank label is looked up by record number. If no centroid
            // has that number, no line is written.
            if (defGeneral::QuitaBlancos(Utf(e.Rotulo)).empty()) {
                const std::int32_t c = BuscaRegistro(Centroides, e.NumRegistro);
                if (c >= 0)
                    linea(" ERROR: Subparcela sin atributo. " + std::string(" Coor.X:") + Coord(Centroides[c].X) +
                          " Coor.Y:" + Coord(Centroides[c].Y));
            }
            // The group of a parcel ends at the last entry, at a different parcel text, or at a
            // following parcel entry. Only then is the parcel surface compared with the sum. For
            // example, 100.00 against 60.00 + 39.95 differs by 0.05 and passes, while 39.90
            // differs by 0.10 and is reported.
            const bool cierra = !sig || sig->Parcela != e.Parcela || sig->Clase == 0;
            if (compara && cierra && std::fabs(spfParcela - sumaParcela) >= 0.09)
                linea(" ERROR: Spf. de la Parcela: " + numero + " (" + Doble(spfParcela) +
                      ") distinta de Spfs. Subparcelas (" + Doble(sumaParcela) + ")");
            continue;
        }
        ++orden;
        hayParcelas = true;
        sumaParcelas += e.Superficie;
        // Parcels sort ahead of their subparcels, so a next entry with another parcel text means
        // this parcel has none.
        if (sig && sig->Parcela == e.Parcela && sig->Clase == 0) linea(" ERROR: Parcela repetida." + parcela);
        if (!sig || sig->Parcela != e.Parcela) linea(" ERROR: No existen cnt. de Subparcelas para la Parcela." + parcela);
        // orden counts parcels in sorted order. When the value of the parcel text differs from it,
        // a warning is written and orden resynchronises. If the values run 1, 2, 5, the third
        // parcel warns and the next one is expected to be 6.
        if (const std::int32_t v = defGeneral::ValorDosCaracteres(e.Parcela); v != orden) {
            linea(" AVISO: Salto de orden en Parcela." + parcela);
            orden = v;
        }
        if (e.Via == 0) linea(" ERROR: No existe Código de Vía." + parcela);
        // Sets the surface that the following subparcels of this parcel are summed against.
        spfParcela = e.Superficie;
        sumaParcela = 0;
    }
    // Block-level checks run only for blocks that have their own centroid. Fewer than two merged
    // entries is reported as missing parcels or subparcels.
    if (centroide) {
        if (n < 2) {
            linea(" ERROR: No existe centroides de Parcela y/o Subparcela en Manzana. ");
        } else {
            if (hayParcelas && std::fabs(superficie - sumaParcelas) >= 0.09)
                linea(" ERROR: Spf. de la Manzana (" + Doble(superficie) + ") distinta de spfs. de Parcelas (" +
                      Doble(sumaParcelas) + ")");
            if (haySubparcelas && std::fabs(superficie - sumaSubparcelas) >= 0.09)
                linea(" ERROR: Spf. de la Manzana (" + Doble(superficie) + ") distinta de spfs. de Subparcelas (" +
                      Doble(sumaSubparcelas) + ")");
        }
    }
    ParcelasSubpUrb.Libera();
    contador += 500;
    salida_->AvanzaBarra(contador, 0, 0);
}
