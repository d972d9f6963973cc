/*
 * Merges coincident segments of lines of types 201 and 203, then links segments with equal code
 * lists into polylines. AnadirLinea cleans each polyline and stores one SegmentoTu per step, with
 * the main code in slot 0 and up to seven coincidences after it. Calcular builds the end index
 * first, because CandidatosCerca reads it in both later steps. Unless soloEnlazar_ is set,
 * UnificarSegmentos absorbs duplicates into the lower-index copy and orders each code list;
 * EnlazarSegmentos then grows a chain from every live segment and hands it out. Segment
 * coordinates never move, so the index stays valid throughout.
 */
#include "analysis/clTpUnion.h"

#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/calculo/PasoCalculo.h"
#include "core/documento/OyenteCalculo.h"
#include "platform/Sistema.h"

using defGeneral::FormatoNumero;

clTpUnion::clTpUnion(OyenteCalculo* oyente) { informe_.Oyente(oyente); }

void clTpUnion::Inicializar(std::int16_t Decimales, std::int32_t NumEltos, bool SoloEnlazar,
                            const std::string& Cabecera, const std::string& ArchivoInforme) {
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    soloEnlazar_ = SoloEnlazar;
    informe_.AbreArchivo(ArchivoInforme);
    EscribirLinea(soloEnlazar_ ? "ENLAZAR LINEAS" : "UNIFICAR LINEAS COINCIDENTES");
    EscribirLinea("");
    if (!defGeneral::QuitaBlancos(Cabecera).empty()) {
        EscribirLinea(Cabecera);
        EscribirLinea("");
    }
    tolerancia_ = 0.00045;
    toleranciaLimpieza_ = 2 * tolerancia_;
    decimales_ = std::clamp<std::int16_t>(Decimales, 0, 5);
    EscribirLinea("Decimales:     " + std::to_string(decimales_));
    EscribirLinea("");
    codigosNombre_.clear();
    codigosTipo_.clear();
    codigosIndice_.clear();
    segmentos_.clear();
    // Room for the caller's estimate, taken once (a bad estimate only costs
    // a later growth).
    segmentos_.reserve(static_cast<std::size_t>(std::clamp<std::int32_t>(NumEltos, 5400, 1 << 22)));
    numTramos_ = numTramosFinal_ = numUnificados_ = numExcesos_ = 0;
}

std::int16_t clTpUnion::BuscaAñadeCodigo(std::int16_t tipo, const std::string& texto) {
    auto it = codigosIndice_.find(texto);
    // A code first met as a coincidence is stored with type -1. Its first later use as a main code
    // fills in the type, and a known type is never replaced.
    if (it != codigosIndice_.end()) {
        std::int16_t& t = codigosTipo_[it->second];
        if (t < 0 && tipo >= 0) t = tipo;
        return it->second;
    }
    if (codigosNombre_.size() >= 32767) defGeneral::LanzaDesbordamiento();
    const auto indice = static_cast<std::int16_t>(codigosNombre_.size());
    codigosNombre_.push_back(texto);
    codigosTipo_.push_back(tipo);
    codigosIndice_.emplace(texto, indice);
    return indice;
}

bool clTpUnion::AnadirElemento(cldGElto& Elto) {
    const std::int16_t tipo = Elto.Tipo();
    if (tipo != 201 && tipo != 203) return false;
    return AnadirLinea(LeeLineaTp(Elto));
}

bool clTpUnion::AnadirLinea(const LineaTp& linea) {
    if (linea.Tipo != 201 && linea.Tipo != 203) return false;
    if (!CoordenadasValidas(linea)) {
        EscribirLinea("ERR: Coordenada no válida en el elemento " + std::to_string(linea.Id));
        return false;
    }
    ++numTramos_;
    std::vector<PuntoXYZ> puntos(linea.Puntos);
    auto n = static_cast<std::int32_t>(puntos.size());
    if (!Geometria.DepuraPolilinea(toleranciaLimpieza_, n, puntos, decimales_) || n < 2) return true;

    SegmentoTu base;
    base.Codigo[0] = BuscaAñadeCodigo(linea.Tipo, linea.LeeCodigo());
    base.Elin[0] = linea.Elin;
    std::int16_t j = 0;
    for (const CoincidenciaLinea& c : linea.Coincidencias) {
        // The eighth and later coincidences each take the last slot.
        j = std::min<std::int16_t>(j + 1, 7);
        base.Codigo[j] = BuscaAñadeCodigo(-1, c.Codigo);
        base.Elin[j] = c.Elin;
    }
    // NumExtra is the highest slot used: with two coincidences, slots 1 and 2 are filled and
    // NumExtra is 2; with none it is 0.
    base.NumExtra = j;
    for (std::int32_t f = 1; f < n; ++f) {
        SegmentoTu s = base;
        s.X1 = puntos[f - 1].X;
        s.Y1 = puntos[f - 1].Y;
        s.Z1 = static_cast<float>(puntos[f - 1].Z);
        s.X2 = puntos[f].X;
        s.Y2 = puntos[f].Y;
        s.Z2 = static_cast<float>(puntos[f].Z);
        segmentos_.push_back(s);
    }
    return true;
}

bool clTpUnion::Calcular() {
    // fallo_ is cleared here and set only in the catch below.
    fallo_ = false;
    const auto nseg = static_cast<std::int32_t>(segmentos_.size());
    if (!informe_.EscribeCabeceraTramos("Número de tramos iniciales:     ", numTramos_, nseg,
                                        codigosNombre_.size()))
        return false;
    // A single segment is linked and handed out like several, so that a
    // caller that already removed its line does not lose it.
    const double inicio = sistema().HoraDelDia();
    EscribirLinea("");
    try {
        IndexaExtremos();
        if (!soloEnlazar_) {
            UnificarSegmentos();
            const auto vivos = std::count_if(segmentos_.begin(), segmentos_.end(),
                                             [](const SegmentoTu& s) { return s.Estado == 0; });
            EscribirLinea("Número de segmentos unificados:   " + std::to_string(numUnificados_));
            EscribirLinea("Número de segmentos definitivos:  " + std::to_string(vivos));
            if (numExcesos_ > 0) EscribirLinea("ERR: Número de coincidencias en exceso: " + std::to_string(numExcesos_));
            // With no live segment left after unifying, nothing is linked.
            if (vivos == 0) {
                EscribirLinea("");
                EscribirLinea("ERR: No hay segmentos");
                informe_.Vacia();
                return false;
            }
        }
        EnlazarSegmentos();
    } catch (const std::exception& e) {
        // A failure inside a step is no result: the caller must not take the
        // lines handed out so far for the whole.
        EscribirLinea("ERR: " + TextoFallo(e));
        informe_.Vacia();
        fallo_ = true;
        return false;
    }
    EscribirLinea("Número de tramos después de enlaces: " + std::to_string(numTramosFinal_));
    // numExcesos_ now holds only the excess met while linking, because EnlazarSegmentos resets it.
    if (numExcesos_ > 0) EscribirLinea("ERR: Número de coincidencias en exceso: " + std::to_string(numExcesos_));
    EscribirLinea("");
    const double fin = sistema().HoraDelDia();
    informe_.EscribeDuracion(inicio, fin, fin);
    informe_.CierraArchivo();
    return true;
}

void clTpUnion::IndexaExtremos() {
    VectorGrande<PuntoXY> puntos;
    puntos.reserve(2 * segmentos_.size());
    for (const SegmentoTu& g : segmentos_) {
        puntos.push_back({g.X1, g.Y1});
        puntos.push_back({g.X2, g.Y2});
    }
    // The ends of segment i get ids 2i (start) and 2i + 1 (end), the numbering that
    // CandidatosCerca undoes with >> 1.
    extremos_.Calcula(puntos, tolerancia_);
}

void clTpUnion::CandidatosCerca(std::int32_t e, std::vector<std::int32_t>& salida) const {
    // Appends the segment of each end near end e; duplicates, such as both ends of one segment,
    // are left to the caller.
    for (auto v = extremos_.begin(e); v != extremos_.end(e); ++v) salida.push_back(*v >> 1);
}

bool clTpUnion::SegmentosCoinciden(std::int32_t a, std::int32_t b) const {
    const SegmentoTu& A = segmentos_[a];
    const SegmentoTu& B = segmentos_[b];
    const double t = tolerancia_;
    // Two segments coincide when both ends match within the tolerance, in the same or the reversed
    // direction; for example, (0,0)-(1,0) and (1,0.0001)-(0,0) coincide reversed.
    return (Geometria.Distancia(A.X1, A.Y1, B.X1, B.Y1) < t && Geometria.Distancia(A.X2, A.Y2, B.X2, B.Y2) < t) ||
           (Geometria.Distancia(A.X1, A.Y1, B.X2, B.Y2) < t && Geometria.Distancia(A.X2, A.Y2, B.X1, B.Y1) < t);
}

void clTpUnion::UnirSegmentos(std::int32_t i, std::int32_t k) {
    SegmentoTu& I = segmentos_[i];
    SegmentoTu& K = segmentos_[k];
    for (std::int16_t j = 0; j <= K.NumExtra; ++j) {
        bool esta = false;
        for (std::int16_t m = 0; m <= I.NumExtra && !esta; ++m)
            esta = I.Codigo[m] == K.Codigo[j] && I.Elin[m] == K.Elin[j];
        if (esta) continue;
        if (I.NumExtra == 7) {
            ++numExcesos_;
            continue;
        }
        ++I.NumExtra;
        I.Codigo[I.NumExtra] = K.Codigo[j];
        I.Elin[I.NumExtra] = K.Elin[j];
    }
    const double t = tolerancia_;
    if (I.Z1 == 0) {
        if (Geometria.Distancia(I.X1, I.Y1, K.X1, K.Y1) < t)
            I.Z1 = K.Z1;
        else if (Geometria.Distancia(I.X1, I.Y1, K.X2, K.Y2) < t)
            I.Z1 = K.Z2;
    }
    if (I.Z2 == 0) {
        if (Geometria.Distancia(I.X2, I.Y2, K.X1, K.Y1) < t)
            I.Z2 = K.Z1;
        else if (Geometria.Distancia(I.X2, I.Y2, K.X2, K.Y2) < t)
            I.Z2 = K.Z2;
    }
    // K is dead from here on and is skipped by the later steps.
    K.Estado = -1;
    ++numUnificados_;
}

// Swaps a preferred code into slot 0, taking the first fitting slot of the sorted list. It prefers
// a 203 with Elin of at least 1, then any 203, then, if slot 0 is neither 201 nor 203, any 201 or
// 203.
void clTpUnion::EligeCodigoPrincipal(SegmentoTu& s) const {
    auto cambia = [&](auto&& vale) {
        for (std::int16_t m = 1; m <= s.NumExtra; ++m)
            if (vale(m)) {
                std::swap(s.Codigo[0], s.Codigo[m]);
                std::swap(s.Elin[0], s.Elin[m]);
                return;
            }
    };
    if (TipoCodigo(s.Codigo[0]) != 203)
        cambia([&](std::int16_t m) { return TipoCodigo(s.Codigo[m]) == 203 && s.Elin[m] >= 1; });
    if (TipoCodigo(s.Codigo[0]) != 203) cambia([&](std::int16_t m) { return TipoCodigo(s.Codigo[m]) == 203; });
    const std::int16_t t0 = TipoCodigo(s.Codigo[0]);
    if (t0 != 201 && t0 != 203)
        cambia([&](std::int16_t m) {
            const std::int16_t t = TipoCodigo(s.Codigo[m]);
            return t == 201 || t == 203;
        });
}

void clTpUnion::UnificarSegmentos() {
    const auto n = static_cast<std::int32_t>(segmentos_.size());
    PasoCalculo paso(informe_.Oyente(), "Unificar segmentos...", n);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    std::vector<std::int32_t> candidatos;
    // The last segment has no later partner, so the loop stops before it; progress is reported
    // every 50000 segments.
    for (std::int32_t i = 0; i < n - 1; ++i) {
        if (i % 50000 == 49999) paso.Valor(i);
        const SegmentoTu& s = segmentos_[i];
        if (s.Estado != 0) continue;
        // The partners of i are the later live segments with an end near
        // either end of i, absorbed in table order as a full scan meets them.
        candidatos.clear();
        CandidatosCerca(2 * i, candidatos);
        CandidatosCerca(2 * i + 1, candidatos);
        std::sort(candidatos.begin(), candidatos.end());
        candidatos.erase(std::unique(candidatos.begin(), candidatos.end()), candidatos.end());
        // Absorbing changes only i's codes and heights, not its X and Y, so later candidates are
        // still tested against the same ends.
        for (const std::int32_t k : candidatos)
            if (k > i && segmentos_[k].Estado == 0 && SegmentosCoinciden(i, k)) UnirSegmentos(i, k);
    }
    // Code lists are ordered by name, then by Elin, so that MismosCodigos, which compares slot by
    // slot, treats equal sets given in any order alike. The copy keeps the old order while the
    // slots are rewritten.
    for (SegmentoTu& s : segmentos_) {
        if (s.Estado != 0 || s.NumExtra < 1) continue;
        std::array<std::int16_t, 8> orden{};
        for (std::int16_t m = 0; m <= s.NumExtra; ++m) orden[m] = m;
        std::stable_sort(orden.begin(), orden.begin() + s.NumExtra + 1, [&](std::int16_t a, std::int16_t b) {
            const int c = codigosNombre_[s.Codigo[a]].compare(codigosNombre_[s.Codigo[b]]);
            return c != 0 ? c < 0 : s.Elin[a] < s.Elin[b];
        });
        SegmentoTu copia = s;
        for (std::int16_t m = 0; m <= s.NumExtra; ++m) {
            s.Codigo[m] = copia.Codigo[orden[m]];
            s.Elin[m] = copia.Elin[orden[m]];
        }
        EligeCodigoPrincipal(s);
    }
}

bool clTpUnion::MismosCodigos(std::int32_t a, std::int32_t b) const {
    const SegmentoTu& A = segmentos_[a];
    const SegmentoTu& B = segmentos_[b];
    // Lists match only slot by slot. Without the ordering done by UnificarSegmentos, as when
    // soloEnlazar_ is set, the same codes in another order do not match.
    if (A.NumExtra != B.NumExtra) return false;
    for (std::int16_t m = 0; m <= A.NumExtra; ++m)
        if (A.Codigo[m] != B.Codigo[m] || A.Elin[m] != B.Elin[m]) return false;
    return true;
}

void clTpUnion::EnlazarSegmentos() {
    const auto n = static_cast<std::int32_t>(segmentos_.size());
    PasoCalculo paso(informe_.Oyente(), "Enlazar segmentos...", n);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    std::vector<PuntoXYZ> atras, adelante;
    atras.reserve(PuntosCadena);
    adelante.reserve(PuntosCadena);
    numTramosFinal_ = 0;
    numExcesos_ = 0;
    // Progress is reported about a hundred times: 1000 segments give a step of 10, and the step is
    // never below 2.
    const std::int32_t Q = std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint(n / 100.0)));
    const double t = tolerancia_;
    std::vector<std::int32_t> candidatos;
    for (std::int32_t i = 0; i < n; ++i) {
        if (segmentos_[i].Estado != 0) continue;
        SegmentoTu& s = segmentos_[i];
        double sx = s.X1, sy = s.Y1, ex = s.X2, ey = s.Y2;
        // The chain's two free ends, as ends of the table (sx, sy is end es).
        std::int32_t es = 2 * i, ee = 2 * i + 1;
        atras.assign(1, PuntoXYZ{s.X1, s.Y1, s.Z1});
        adelante.assign(1, PuntoXYZ{s.X2, s.Y2, s.Z2});
        for (;;) {
            // The live candidate of lowest index with an end at S or at E is
            // the one a scan from i + 1 meets first.
            candidatos.clear();
            CandidatosCerca(es, candidatos);
            CandidatosCerca(ee, candidatos);
            std::int32_t mejor = -1;
            int prueba = 0;
            for (const std::int32_t g : candidatos) {
                // Segments before i are linked or started chains of their own.
                if (g <= i || (mejor >= 0 && g >= mejor)) continue;
                const SegmentoTu& G = segmentos_[g];
                if (G.Estado != 0 || !MismosCodigos(i, g)) continue;
                int p = 0;
                // p records which end met: 1 is G's end at S, 2 is G's start at S, 3 is G's start
                // at E, and 4 is G's end at E. The tests run in that order, so a segment touching
                // both free ends attaches at S.
                if (Geometria.Distancia(G.X2, G.Y2, sx, sy) < t)
                    p = 1;
                else if (Geometria.Distancia(G.X1, G.Y1, sx, sy) < t)
                    p = 2;
                else if (Geometria.Distancia(G.X1, G.Y1, ex, ey) < t)
                    p = 3;
                else if (Geometria.Distancia(G.X2, G.Y2, ex, ey) < t)
                    p = 4;
                if (p != 0) {
                    mejor = g;
                    prueba = p;
                }
            }
            if (mejor < 0) break;
            SegmentoTu& G = segmentos_[mejor];
            G.Estado = -1;
            // atras grows away from the start and adelante away from the end. G's far end becomes
            // the new free end, and its table id the next search point. For example, seed
            // (0,0)-(1,0), then (1,0)-(2,0) by case 3 and (-1,0)-(0,0) by case 1, gives (-1,0),
            // (0,0), (1,0), (2,0).
            std::vector<PuntoXYZ>& lista = prueba <= 2 ? atras : adelante;
            switch (prueba) {
            case 1: lista.push_back({G.X1, G.Y1, G.Z1}), sx = G.X1, sy = G.Y1, es = 2 * mejor; break;
            case 2: lista.push_back({G.X2, G.Y2, G.Z2}), sx = G.X2, sy = G.Y2, es = 2 * mejor + 1; break;
            case 3: lista.push_back({G.X2, G.Y2, G.Z2}), ex = G.X2, ey = G.Y2, ee = 2 * mejor + 1; break;
            default: lista.push_back({G.X1, G.Y1, G.Z1}), ex = G.X1, ey = G.Y1, ee = 2 * mejor; break;
            }
            // A chain stops once either list holds PuntosCadena points; the remaining segments
            // seed chains of their own.
            if (static_cast<std::int32_t>(lista.size()) >= PuntosCadena) break;
        }

        if (!soloEnlazar_) {
            const std::int16_t t0 = TipoCodigo(s.Codigo[0]);
            // After unifying, a 203 with Elin of at least 1 from the extra slots replaces slot 0
            // unless slot 0 already is one. A lone 203 with Elin below 1 gets Elin 0.
            if (s.NumExtra > 0) {
                if (t0 != 203 || s.Elin[0] < 1)
                    for (std::int16_t m = 1; m <= s.NumExtra; ++m)
                        if (s.Elin[m] >= 1 && TipoCodigo(s.Codigo[m]) == 203) {
                            std::swap(s.Codigo[0], s.Codigo[m]);
                            std::swap(s.Elin[0], s.Elin[m]);
                            break;
                        }
            } else if (t0 == 203 && s.Elin[0] < 1) {
                s.Elin[0] = 0;
            }
        }

        const std::int16_t tipo = TipoCodigo(s.Codigo[0]);
        // Only chains whose main code is of type 201 or 203 are handed out; the others are logged,
        // and their segments, already marked -1, are dropped. Heights are kept only for 203.
        if (tipo == 201 || tipo == 203) {
            EltoSalida.Borra();
            EltoSalida.Codigo(codigosNombre_[s.Codigo[0]]);
            EltoSalida.Tipo(tipo);
            EltoSalida.Elin(tipo == 203 ? s.Elin[0] : 0);
            for (std::int16_t k = 1; k <= s.NumExtra; ++k) {
                // The output takes at most three coincidences, from slots 1 to 3; each further one
                // is counted and logged at the seed's first point.
                if (k <= 3) {
                    EltoSalida.AñadeCoincidencia(s.Elin[k], codigosNombre_[s.Codigo[k]]);
                } else {
                    ++numExcesos_;
                    EscribirLinea("ERR: Coincidencia en exceso en tramo: X=" + FormatoNumero(s.X1, 1, 2) +
                                  " Y=" + FormatoNumero(s.Y1, 1, 2) + " Cod=" + codigosNombre_[s.Codigo[k]] +
                                  " Elin=" + std::to_string(s.Elin[k]));
                }
            }
            for (auto p = atras.rbegin(); p != atras.rend(); ++p)
                EltoSalida.AñadePunto(p->X, p->Y, tipo == 203 ? p->Z : 0.0);
            for (const PuntoXYZ& p : adelante) EltoSalida.AñadePunto(p.X, p.Y, tipo == 203 ? p.Z : 0.0);
            if (informe_.Oyente()) informe_.Oyente()->NuevoElemento(EltoSalida);
            ++numTramosFinal_;
        } else {
            EscribirLinea("ERR: No se encontró un código válido en tramo: X=" + FormatoNumero(s.X1, 1, 2) +
                          " Y=" + FormatoNumero(s.Y1, 1, 2) + " Cod=" + codigosNombre_[s.Codigo[0]]);
        }
        if (i % Q == 0) paso.Valor(i);
    }
}
