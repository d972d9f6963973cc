// The rustic check of the attribute report (polygons, their parcels and
// subparcels) and the check of the disseminated or free-style parcels.
//
// The polygons and the parcels of a polygon are ordered as a bubble sort
// that swaps only greater entries would order them (equal entries keep their
// order), and each polygon reads only its own parcels and subparcels, found
// through an index; the progress counter still moves as if every list were
// walked for every polygon.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/base/defGeneral_codigos.h"
#include "platform/Sistema.h"
#include "reports/InformeAtributos.h"
#include "reports/RutinasInforme.h"
#include "reports/TextoInforme.h"

using namespace texto_informe;

namespace {

// A parcel number right-aligned in five characters, never cut.
std::string P5(std::int32_t parcela) {
    // Pads the number with leading blanks up to five characters; longer numbers stay whole, so 42
    // gives "   42" and 123456 keeps all six digits.
    std::string t = std::to_string(parcela);
    if (t.size() < 5) t.insert(0, 5 - t.size(), ' ');
    return t;
}

template <class T>
double Entradas(const ListaInforme<T>& l) {
    // Ultimo() is the index of the last entry and is negative on an empty list, so a list whose
    // last index is 4 counts as 5 entries and an empty one as 0.
    return l.Ultimo() < 0 ? 0 : static_cast<double>(l.Ultimo()) + 1;
}

// The list is grown by one before its new last slot is written.
void Agrega(ListaInforme<std::string>& l, const std::string& linea) {
    l.Amplia();
    l.Nueva() = linea;
}

template <class T>
InformeAtributosIA::ClavePoligono Clave(const T& e) {
    // The polygon key leaves out Sector, so polygons that differ only in Sector share the same
    // parcels and subparcels in the index.
    return {e.EntMenor, e.ZonaCon, e.Poligono};
}

// A character counts as a subparcel letter only if it appears in LetrasSubparcela.
bool EsLetra(char c) { return LetrasSubparcela.find(c) != std::string_view::npos; }

}  // namespace

void InformeAtributosIA::RegistraPoligono(std::int16_t entMenor, std::int16_t zonaCon, const std::string& sector,
                                          std::int16_t poligono) {
    // insert reports a new element only when no polygon with these four values is in the set yet,
    // so a polygon named by many parcels is appended once.
    if (poligonosConocidos_.insert({sector, poligono, zonaCon, entMenor}).second)
        AñadePoligono(entMenor, zonaCon, sector, poligono);
}

void InformeAtributosIA::AñadePoligono(std::int16_t entMenor, std::int16_t zonaCon, const std::string& sector,
                                       std::int16_t poligono) {
    // An empty list is started before its first entry is appended.
    if (PoligonosRus.Ultimo() < 0) PoligonosRus.Inicia();
    PoligonosRus.Amplia();
    RegPoligonoRus& p = PoligonosRus.Nueva();
    // The slot is reset to defaults so no earlier values remain; Marca 1 marks a polygon that has
    // no centroid of its own, and InformeRustica reports it as missing.
    p = RegPoligonoRus{};
    p.Marca = 1;
    p.EntMenor = entMenor;
    p.ZonaCon = zonaCon;
    p.Sector = sector;
    p.Poligono = poligono;
}

void InformeAtributosIA::OrdenaPoligonos(double& contador) {
    const std::int32_t n = PoligonosRus.Ultimo() + 1;
    auto& d = PoligonosRus.Datos();
    // stable_sort keeps equal polygons in their list order, as a bubble sort that swaps only
    // greater entries would.
    std::stable_sort(d.begin(), d.begin() + n, [](const RegPoligonoRus& a, const RegPoligonoRus& b) {
        return std::tie(a.EntMenor, a.ZonaCon, a.Sector, a.Poligono) <
               std::tie(b.EntMenor, b.ZonaCon, b.Sector, b.Poligono);
    });
    // The bar moves by n for each of the n - 1 passes such a bubble sort would make; for 4
    // polygons that is 3 × 4 = 12, part of the (P + 1)² term of the bar's maximum.
    for (std::int32_t pasada = 1; pasada < n; ++pasada) {
        contador += n;  // the pass and its n - 1 comparisons
        salida_->AvanzaBarra(contador, 0, 0);
    }
}

void InformeAtributosIA::OrdenaParcelasPoligono() {
    const std::int32_t n = ParcelasSubpRus.Ultimo() + 1;
    auto& d = ParcelasSubpRus.Datos();
    std::stable_sort(d.begin(), d.begin() + n, [](const RegParcelaSubpRus& a, const RegParcelaSubpRus& b) {
        return std::tie(a.Parcela, a.CodigoRotulo, a.Clase) < std::tie(b.Parcela, b.CodigoRotulo, b.Clase);
    });
}

void InformeAtributosIA::InformeRustica() {
    salida_->AgregaTexto("Comprobando atributos en centroides de Rústica..." + CRLF, true);
    // The bar's maximum adds up the steps taken below: S for registration, (P + 1)² for the sort,
    // S per polygon for the index walks, and 1,000,000 and 1000 per polygon; for S = 10 and P = 2
    // it is 10 + 9 + 30 + 3,000,000 + 3000.
    const double S = Entradas(ParcelasRus) + Entradas(SubparcelasRus), P = Entradas(PoligonosRus);
    salida_->AvanzaBarra(0, 0, S + (P + 1) * (P + 1) + S * (P + 1) + 1000000 * (P + 1) + 1000 * (P + 1));
    Agrega(LineasInforme, CRLF + ">>> INFORME DE POLIGONOS, PARCELAS Y SUBPARCELAS RUSTICAS <<<" + CRLF);
    double contador = 0;

    // The polygons that parcels and subparcels name, added once each.
    poligonosConocidos_.clear();
    // The polygons that have centroids are entered first, so registration only adds polygons that
    // are named by a parcel or subparcel but missing from the list.
    for (std::int32_t i = 0; i <= PoligonosRus.Ultimo(); ++i) {
        const RegPoligonoRus& p = PoligonosRus[i];
        poligonosConocidos_.insert({p.Sector, p.Poligono, p.ZonaCon, p.EntMenor});
    }
    auto registra = [&](const auto& e) {
        ++contador;
        RegistraPoligono(e.EntMenor, e.ZonaCon, e.Sector, e.Poligono);
        salida_->AvanzaBarra(contador, 0, 0);
    };
    // Subparcels are registered before parcels, which sets the order in which missing polygons are
    // appended before the sort.
    for (std::int32_t i = 0; i <= SubparcelasRus.Ultimo(); ++i) registra(SubparcelasRus[i]);
    for (std::int32_t i = 0; i <= ParcelasRus.Ultimo(); ++i) registra(ParcelasRus[i]);
    OrdenaPoligonos(contador);

    // The set is only needed during registration.
    poligonosConocidos_.clear();
    // Each polygon's parcels and subparcels, in list order.
    indicePoligonos_.clear();
    // Each polygon's key collects indices into the unsorted parcel and subparcel lists, so
    // CompruebaPoligono reads only that polygon's own entries.
    for (std::int32_t i = 0; i <= ParcelasRus.Ultimo(); ++i) indicePoligonos_[Clave(ParcelasRus[i])].first.push_back(i);
    for (std::int32_t i = 0; i <= SubparcelasRus.Ultimo(); ++i)
        indicePoligonos_[Clave(SubparcelasRus[i])].second.push_back(i);

    const std::string puntos(97, '.');
    for (std::int32_t i = 0; i <= PoligonosRus.Ultimo(); ++i) {
        ListaRustica.Inicia();
        // A copy is taken because i can advance below while the header and key values of the first
        // entry are still needed.
        const RegPoligonoRus p = PoligonosRus[i];
        // A blank Sector or a non-negative EntMenor selects the entity and zone form of the
        // header; any other polygon is named by delegation, municipality and sector.
        if (p.Sector == " " || p.EntMenor >= 0)
            Agrega(ListaRustica, "... Entidad Menor: " + Ent(p.EntMenor) + " Zona Concentrada: " + Ent(p.ZonaCon) +
                                     " Polígono: " + Ent(p.Poligono) + CRLF);
        else
            Agrega(ListaRustica, "... Delegación: " + Ent(p.Delegacion) + " Municipio: " + Ent(p.Municipio) +
                                     " Sector: " + Utf(p.Sector) + " Polígono: " + Ent(p.Poligono) + CRLF);
        bool centroide = true;
        // A registered polygon has no surface of its own, so centroide is set to false and
        // CompruebaPoligono skips the polygon-level surface checks.
        if (p.Marca == 1) {
            Agrega(ListaRustica, " ERROR: No existe centroide de Polígono. " + CRLF);
            centroide = false;
        } else if (i < PoligonosRus.Ultimo() && Clave(PoligonosRus[i + 1]) == Clave(p)) {
            Agrega(ListaRustica, " ERROR: Polígono repetido. " + CRLF);
            ++i;
        }
        CompruebaPoligono(centroide, p.EntMenor, p.ZonaCon, p.Poligono, PoligonosRus[i].Superficie, contador);
        Agrega(ListaRustica, puntos + CRLF);
        // The block always holds a header line and a dotted line, so a last index of 1 means no
        // error or warning was added, and the polygon is left out of the report.
        if (ListaRustica.Ultimo() > 1)
            for (std::int32_t k = 0; k <= ListaRustica.Ultimo(); ++k) Agrega(LineasInforme, ListaRustica[k]);
        ListaRustica.Libera();
    }
    indicePoligonos_.clear();
    Agrega(LineasInforme, std::string(51, '>') + CRLF + CRLF);
}

void InformeAtributosIA::CompruebaPoligono(bool centroide, std::int16_t entMenor, std::int16_t zonaCon,
                                           std::int16_t poligono, double superficie, double& contador) {
    // The merged list is rebuilt for every polygon and freed at the end of this call.
    ParcelasSubpRus.Inicia();
    // Used for a polygon that no parcel or subparcel names, so both loops below run zero times.
    static const std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> ninguna;
    const auto hallada = indicePoligonos_.find({entMenor, zonaCon, poligono});
    const auto& propias = hallada == indicePoligonos_.end() ? ninguna : hallada->second;
    for (const std::int32_t k : propias.first) {
        const RegParcelaRus& e = ParcelasRus[k];
        ParcelasSubpRus.Amplia();
        RegParcelaSubpRus& w = ParcelasSubpRus.Nueva();
        w.Clase = 0;
        w.Parcela = e.Parcela;
        w.Superficie = e.Superficie;
        w.NumRegistro = e.NumRegistro;
    }
    // The bar moves by the whole list length even though only this polygon's entries were read,
    // matching the S-per-polygon term of the maximum.
    contador += Entradas(ParcelasRus);
    salida_->AvanzaBarra(contador, 0, 0);
    for (const std::int32_t k : propias.second) {
        const RegSubparcelaRus& e = SubparcelasRus[k];
        ParcelasSubpRus.Amplia();
        RegParcelaSubpRus& w = ParcelasSubpRus.Nueva();
        w.Clase = 1;
        w.Parcela = e.Parcela;
        w.CodigoRotulo = e.CodigoRotulo;
        w.Abstracta = e.Abstracta;
        w.Rotulo = e.Rotulo;
        w.Superficie = e.Superficie;
        w.NumRegistro = e.NumRegistro;
        w.Construccion = e.Construccion;
    }
    contador += Entradas(SubparcelasRus);
    salida_->AvanzaBarra(contador, 0, 0);
    // Sorting by Parcela groups each parcel with its subparcels, and sorting by code puts the
    // subparcels in letter order.
    OrdenaParcelasPoligono();
    // A fixed step for the sort, matching the 1,000,000-per-polygon term of the maximum.
    contador += 1000000;
    salida_->AvanzaBarra(contador, 0, 0);

    const std::int32_t n = ParcelasSubpRus.Ultimo() + 1;
    double esperada = 0, sumaParcelas = 0, sumaSubparcelas = 0, spfParcela = 0, sumaLetras = 0;
    bool hayParcelas = false, haySubparcelas = false, primeraPendiente = false, sinLetras = false, compara = false;
    auto linea = [&](const std::string& t) { Agrega(ListaRustica, t + CRLF); };
    // esperada counts the parcels seen; with parcels 1, 2 and 5 it reaches 3 at parcel 5, which
    // raises a warning and sets esperada to 5, so 6 is expected next.
    for (std::int32_t k = 0; k < n; ++k) {
        const RegParcelaSubpRus& e = ParcelasSubpRus[k];
        const RegParcelaSubpRus* sig = k + 1 < n ? &ParcelasSubpRus[k + 1] : nullptr;
        const RegParcelaSubpRus* ant = k > 0 ? &ParcelasSubpRus[k - 1] : nullptr;
        const std::string parcela = " Parcela: " + P5(e.Parcela);
        if (e.Clase == 0) {
            ++esperada;
            hayParcelas = true;
            sumaParcelas += e.Superficie;
            // Two parcel entries with the same number next to each other mean a repeated parcel.
            if (sig && sig->Clase == 0 && sig->Parcela == e.Parcela) linea(" ERROR: Parcela repetida." + parcela);
            if (!sig || sig->Parcela != e.Parcela)
                linea(" ERROR: No existen cents. de Subparcelas para Parcela." + parcela);
            if (e.Parcela != esperada) {
                linea(" AVISO: Salto de orden en Parcela." + parcela);
                esperada = e.Parcela;
            }
            // This parcel's surface and an emptied letter sum are kept for the comparison made at
            // its last subparcel, and the next lettered subparcel is treated as its first.
            primeraPendiente = true;
            spfParcela = e.Superficie;
            sumaLetras = 0;
            continue;
        }
        haySubparcelas = true;
        compara = true;
        sumaSubparcelas += e.Superficie;
        // A subparcel that follows no entry of its own parcel number has no parcel centroid, so
        // the surface comparison is turned off for its group.
        if (!ant || ant->Parcela != e.Parcela) {
            linea(" ERROR: No existe centroide de Parcela." + parcela);
            primeraPendiente = true;
            spfParcela = 0;
            sumaLetras = 0;
            compara = false;
        }
        const std::string codigo = defGeneral::QuitaBlancos(e.CodigoRotulo);
        // A subparcel with a blank code is reported with the position of its centroid, found by
        // record number; its surface has already gone into the polygon's subparcel sum but not
        // into the letter sum.
        if (codigo.empty()) {
            const std::int32_t c = BuscaRegistro(Centroides, e.NumRegistro);
            if (c >= 0)
                linea(" ERROR: Subparcela sin atributo. " + std::string(" Coor.X:") + Coord(Centroides[c].X) +
                      " Coor.Y:" + Coord(Centroides[c].Y));
            continue;
        }
        const std::string subparcela = parcela + " Subparcela: " + Utf(e.CodigoRotulo);
        sumaLetras += e.Superficie;
        // The first non-construction subparcel of a parcel must be "a" unless CodigoVacio treats
        // its code as empty; when the parcel has no further subparcel, a lettered one is reported
        // as having to be unique.
        if (primeraPendiente && e.Construccion == 0) {
            sinLetras = CodigoVacio(Utf(e.CodigoRotulo));
            if (codigo != "a" && !sinLetras) linea(" ERROR: Salto de orden en Subparcela." + subparcela);
            primeraPendiente = false;
            if (!sinLetras && (!sig || (sig->Parcela != e.Parcela && sig->Clase == 0)))
                linea(" ERROR: Subparcela debe ser única." + subparcela);
        }
        // Outside codes treated as empty, every character of a non-construction code must be a
        // subparcel letter.
        if (!sinLetras && e.Construccion == 0 && !std::all_of(codigo.begin(), codigo.end(), EsLetra))
            linea(" ERROR: Código Subparcela erroneo." + subparcela);
        if (e.Construccion == 0 && sig && sig->Construccion == 0) {
            const std::string siguiente = parcela + " Subparcela: " + Utf(sig->CodigoRotulo);
            if (sig->CodigoRotulo == e.CodigoRotulo && sig->Parcela == e.Parcela)
                linea(" ERROR: Subparcela repetida." + siguiente);
            // The next subparcel of the same parcel must carry the letter after this one;
            // SiguienteLetra works on the converted text, so its result is converted back before
            // comparing.
            if (sig->Clase == 1 && sig->CodigoRotulo != Utf8AAnsi(SiguienteLetra(Utf(e.CodigoRotulo))) &&
                sig->Parcela == e.Parcela)
                linea(" ERROR: Salto de orden en Subparcela." + siguiente);
        }
        // The comparison uses a tolerance of 0.09: with a parcel of 10.00 and subparcels 6.00 +
        // 3.95, the difference is 0.05 and passes, while 6.00 + 3.90 differs by 0.10 and is
        // reported.
        const bool ultima = !sig || !(sig->Clase == 1 && sig->Parcela == e.Parcela);
        if (compara && ultima && std::fabs(spfParcela - sumaLetras) >= 0.09)
            linea(" ERROR: Spf. de la Parcela: " + P5(e.Parcela) + " (" + Doble(spfParcela) +
                  ") distinta de Spfs. Subparcelas (" + Doble(sumaLetras) + ")");
    }
    if (centroide) {
        // Fewer than two merged entries cannot hold both a parcel and a subparcel.
        if (n < 2) {
            linea(" ERROR: No existe centroides de Parcela y/o Subparcela en Polígono. ");
        } else {
            // A mismatch with the sum of the parcels is an error, and a mismatch with the sum of
            // the subparcels is only a warning.
            if (hayParcelas && std::fabs(sumaParcelas - superficie) >= 0.09)
                linea(" ERROR: Spf. del Polígono (" + Doble(superficie) + ") distinta de spfs. de Parcelas (" +
                      Doble(sumaParcelas) + ")");
            if (haySubparcelas && std::fabs(sumaSubparcelas - superficie) >= 0.09)
                linea(" AVISO: Spf. del Polígono (" + Doble(superficie) + ") distinta de spfs. de Subparcelas (" +
                      Doble(sumaSubparcelas) + ")");
        }
    }
    ParcelasSubpRus.Libera();
    // A fixed step for the checks, matching the 1000-per-polygon term of the maximum.
    contador += 1000;
    salida_->AvanzaBarra(contador, 0, 0);
}

// ---- Disseminated and free-style parcels ------------------------------------------

void InformeAtributosIA::OrdenaParcelasDis(double& contador) {
    const std::int32_t n = ParcelasDis.Ultimo() + 1;
    auto& d = ParcelasDis.Datos();
    std::stable_sort(d.begin(), d.begin() + n, [](const RegParcelaDis& a, const RegParcelaDis& b) {
        // Within a reference, the parcel (Clase 0) sorts before its subparcels (Clase 1); equal
        // entries keep their order.
        return std::tie(a.Referencia, a.Clase) < std::tie(b.Referencia, b.Clase);
    });
    for (std::int32_t pasada = 1; pasada < n; ++pasada) {
        contador += n;
        salida_->AvanzaBarra(contador, 0, 0);
    }
}

void InformeAtributosIA::InformeDiseminado(bool rusticaClasica) {
    salida_->AgregaTexto(std::string(rusticaClasica ? "Comprobando atributos en centroides de Diseminado..."
                                                    : "Comprobando atributos en centroides de estilo libre...") +
                             CRLF,
                         true);
    const double N = Entradas(ParcelasDis);
    // The maximum covers the sort's passes, (N + 1)², and one step per entry in the loop below.
    salida_->AvanzaBarra(0, 0, (N + 1) * (N + 1) + (N + 1));
    Agrega(LineasInforme, CRLF +
                              (rusticaClasica ? ">>> INFORME DE PARCELAS Y SUBPARCELAS EN DISEMINADO <<<"
                                              : ">>> INFORME DE PARCELAS Y SUBPARCELAS DE ESTILO LIBRE <<<") +
                              CRLF);
    // Lets the window handle pending events before the sort.
    sistema().ProcesaEventos();
    // These missing-list errors only apply to classic rustic files.
    if (rusticaClasica) {
        if (PoligonosRus.Ultimo() < 0) Agrega(LineasInforme, " ERROR: No existen centroides de Polígonos." + CRLF);
        if (ParcelasRus.Ultimo() < 0) Agrega(LineasInforme, " ERROR: No existen centroides de Parcelas." + CRLF);
        if (SubparcelasRus.Ultimo() < 0) Agrega(LineasInforme, " ERROR: No existen centroides de Subparcelas." + CRLF);
    }
    double contador = 0;
    OrdenaParcelasDis(contador);
    const std::int32_t n = ParcelasDis.Ultimo() + 1;
    double spfParcela = 0, suma = 0;
    bool compara = false;
    auto linea = [&](const std::string& t) { Agrega(LineasInforme, t + CRLF); };
    for (std::int32_t i = 0; i < n; ++i) {
        ++contador;
        const RegParcelaDis& e = ParcelasDis[i];
        const RegParcelaDis* sig = i + 1 < n ? &ParcelasDis[i + 1] : nullptr;
        const RegParcelaDis* ant = i > 0 ? &ParcelasDis[i - 1] : nullptr;
        const std::string ref = " Referencia: " + Utf(e.Referencia);
        if (e.Clase == 0) {
            // The surface and sum are reset only when another entry follows, since the comparison
            // happens at a later subparcel.
            if (sig) {
                spfParcela = e.Superficie;
                suma = 0;
                if (sig->Clase == 0 && sig->Referencia == e.Referencia) linea(" ERROR: Parcela Repetida." + ref);
            }
            if (!sig || sig->Referencia != e.Referencia)
                linea(" ERROR: No existen cnt. de Subparcelas para la Parcela." + ref);
            // The seven characters after the first seven form the second part of the reference;
            // all blanks or all zeros is an error.
            const std::string segunda = e.Referencia.substr(7, 7);
            if (segunda == std::string(7, ' ') || segunda == "0000000") linea(" ERROR: 2ª Referencia erronea." + ref);
            // A zero road code is a warning in classic rustic files and an error in free-style
            // ones.
            if (e.Via == 0)
                linea(std::string(rusticaClasica ? " AVISO: " : " ERROR: ") + "Código Vía erroneo." + ref);
        } else {
            compara = true;
            // A subparcel that follows no entry with its reference has no parcel centroid, so its
            // group's sum is not compared.
            if (!ant || ant->Referencia != e.Referencia) {
                linea(" ERROR: No existe centroide de Parcela." + ref);
                spfParcela = 0;
                suma = 0;
                compara = false;
            }
            // Subparcels with a blank label still add their surface to the sum.
            suma += e.Superficie;
            if (defGeneral::QuitaBlancos(e.Rotulo).empty()) {
                const std::int32_t c = BuscaRegistro(Centroides, e.NumRegistro);
                if (c >= 0)
                    linea(" ERROR: Subparcela sin Atributo. " + std::string(" Coor.X:") + Coord(Centroides[c].X) +
                          " Coor.Y:" + Coord(Centroides[c].Y));
            }
            // The sum is compared at the last subparcel of a reference, that is, when no entry
            // follows or a parcel does.
            if (compara && (!sig || sig->Clase == 0) && std::fabs(spfParcela - suma) >= 0.09)
                linea(" ERROR: Spf. de la Parcela." + ref + " (" + Doble(spfParcela) +
                      ") distinta de Spfs. Subparcelas (" + Doble(suma) + ")");
        }
        salida_->AvanzaBarra(contador, 0, 0);
    }
    Agrega(LineasInforme, std::string(51, '>') + CRLF + CRLF);
}
