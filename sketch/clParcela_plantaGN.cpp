// The General floor "GN" read as geometry: its parcel or subparcel
// centroids as rings (outer rings with the polygons found inside them as
// inner rings, pools apart), and its sketch centroids kept as the list of
// bodies the significant floors are made from.
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

using defGeneral::QuitaBlancos;

constexpr const char* Fin = "\r\n";
constexpr const char* NormasNoUrbana = "ERR: Normas no son Urbana FXCC (Circular 9.05/2002 Rev.11/2019)";
// Only type-303 elements with this centroid kind are read as sketch centroids.
constexpr std::int16_t CentroideCroquis = 1415;
// Subparcel loading and the body list take centroids on this level.
constexpr std::int16_t NivelCuerpo = 25;
// Parcel contour loading takes centroids on this level; the body list also keeps them, as
// contours.
constexpr std::int16_t NivelContorno = 35;
// A polygon lists at most this many polygons inside it; containments past the cap are still
// counted in the report total.
constexpr std::int32_t MaxInternos = 255;

std::string F2(double v) { return defGeneral::FormatoNumero(v, 1, 2); }

// A coordinate to the hundredth, as the contour lists keep it.
double Centesimas(double v) { return std::floor(v * 100 + 0.49987654321) / 100; }

// Builds an ATN line from the element's label, the caller's text (which ends in "X=") and the
// element's X and Y.
std::string SinSuperficie(const cldGElto& e, const std::string& que) {
    return "ATN: " + e.Rotulo() + que + F2(e.X0) + " Y=" + F2(e.Y0) + Fin;
}

// The short label of a 14-character cadastral reference.
std::string RotuloCorto(const std::string& referencia) {
    std::int32_t tipos = 0;
    // ValidaRefCat gives the reference type. A type-2 reference whose sixth character is a digit
    // is moved to type 8 and returned whole.
    std::int32_t tipo = defDat::ValidaRefCat(referencia, tipos);
    const std::string r6 = SubcadenaCaracteres(referencia, 5, 1);
    if (tipo == 2 && !r6.empty() && r6[0] >= '0' && r6[0] <= '9') tipo = 8;
    if (tipo == 1 || tipo == 4)
        return defGeneral::CodigoDosCaracteres(defGeneral::ValorDosCaracteres(SubcadenaCaracteres(referencia, 5, 2)));
    if (tipo == 2) {
        std::string sector;
        std::int16_t delegacion = 0, municipio = 0, poligono = 0;
        std::int32_t parcela = 0;
        // A type-2 reference gives its parcel number. When it cannot be split, the whole reference
        // is returned.
        if (defDat::DivideRefRustica(referencia, sector, delegacion, municipio, poligono, parcela))
            return defGeneral::FormatoNumero(parcela, 1, 0);
    }
    return referencia;
}

// One polygon loaded from a centroid: its points in the shared list, the
// polygons found inside it and its label point and box.
struct PoligonoGN {
    std::int32_t NumPuntos = 0;
    // Index of the polygon's first point in the shared point list; NumPuntos points follow it.
    std::int32_t PrimerPunto = 0;
    std::int16_t Internos = 0;  // -1 once written into the contour list
    // The centroid position, tested against the other polygons' rings. The box starts there and is
    // widened by each kept point.
    double X = 0, Y = 0;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    // Indexes of the polygons found inside this one, up to MaxInternos.
    std::vector<std::int32_t> Lista;
};

// Builds the rings: each polygon that holds others as an outer ring with
// them as its inner rings, then every polygon left as an outer ring of its
// own. A polygon already written (inside an earlier container, or a
// container itself) is never written again.
void Anillos(std::vector<PoligonoGN>& poligonos, const std::vector<PuntoXY>& puntos, clMath& gm,
             std::vector<PuntoContorno>& contorno, std::string& informe) {
    // Counts every containment found, including those past the cap.
    std::int64_t total = 0;
    for (std::size_t a = 0; a < poligonos.size(); ++a) {
        PoligonoGN& A = poligonos[a];
        // A polygon with one point or none cannot hold another.
        if (A.NumPuntos <= 1) continue;
        const std::span<const PuntoXY> anillo(puntos.data() + A.PrimerPunto, static_cast<std::size_t>(A.NumPuntos));
        for (std::size_t b = 0; b < poligonos.size(); ++b) {
            if (b == a) continue;
            const PoligonoGN& B = poligonos[b];
            // The cheap box test runs first, so PuntoDentroPoligono runs only for label points
            // inside A's box.
            if (B.X < A.XMin || B.X > A.XMax || B.Y < A.YMin || B.Y > A.YMax) continue;
            if (!gm.PuntoDentroPoligono(B.X, B.Y, A.NumPuntos, anillo)) continue;
            if (A.Internos < MaxInternos) {
                A.Lista.push_back(static_cast<std::int32_t>(b));
                ++A.Internos;
            }
            ++total;
        }
    }
    // When nothing lies inside anything, the contour list stays as the loader wrote it.
    if (total == 0) return;
    informe += "Recintos internos: " + std::to_string(total) + Fin;
    // The contour list is rebuilt from scratch; pools are kept in a separate list and are not
    // touched.
    contorno.clear();
    // Ring group counter: each written point carries G + 1, and each group closes with ++G.
    std::int16_t G = 0;
    const auto escribe = [&](PoligonoGN& p, std::int16_t inicio) {
        for (std::int32_t k = 0; k < p.NumPuntos; ++k) {
            const PuntoXY& q = puntos[static_cast<std::size_t>(p.PrimerPunto + k)];
            // The first point of an outer ring is flagged 1, the first point of an inner ring 2,
            // and every other point 0.
            contorno.push_back({static_cast<std::int16_t>(G + 1), k == 0 ? inicio : std::int16_t{0}, q.X, q.Y});
        }
        // Marks the polygon as written, so later passes skip it.
        p.Internos = -1;
    };
    for (PoligonoGN& A : poligonos) {
        if (A.Internos <= 0) continue;
        const std::vector<std::int32_t> internos = A.Lista;
        escribe(A, 1);
        for (const std::int32_t b : internos) {
            if (b < 0 || static_cast<std::size_t>(b) >= poligonos.size()) continue;
            PoligonoGN& B = poligonos[static_cast<std::size_t>(b)];
            // A polygon already written, as an earlier container or an inner of one, is skipped.
            // Example: A holds B, and B holds C; A lists both, so A, B and C form one group, with
            // B and C as inner rings.
            if (B.Internos < 0) continue;
            escribe(B, 2);
        }
        ++G;
    }
    for (PoligonoGN& A : poligonos) {
        // Only polygons that neither hold others nor were written yet become groups of their own.
        if (A.Internos != 0) continue;
        escribe(A, 1);
        ++G;
    }
    informe += "Recintos externos: " + std::to_string(G) + Fin;
}

}  // namespace

std::string clParcela::CargaPlantaGN(ContornoGN& salida) { return CargaContornoGN(salida, false); }

std::string clParcela::CargaSubparcelasGN(ContornoGN& salida) { return CargaContornoGN(salida, true); }

// salida is reset first, so each return starts from an empty result.
std::string clParcela::CargaContornoGN(ContornoGN& salida, bool subparcelas) {
    CompruebaInicio();
    salida = ContornoGN{};
    std::string R;
    // Used on failure: clears the surface and both point lists but leaves the box and centre
    // values.
    const auto sinPuntos = [&] {
        salida.Superficie = 0;
        salida.Contorno.clear();
        salida.Piscinas.clear();
    };
    try {
        if (NumPlantas() < 1) return R + "ERR: No hay plantas" + Fin;
        const DatPLT* gn = nullptr;
        // Takes the first slot whose trimmed code is "GN" and that passes EsCodigoPlanta.
        for (std::int32_t i = 0; i <= ultimaPlanta_ && static_cast<std::size_t>(i) < plantas_.size(); ++i) {
            const DatPLT& p = plantas_[static_cast<std::size_t>(i)];
            if (QuitaBlancos(p.Codigo) == "GN" && defCroquis::EsCodigoPlanta(p.Codigo)) {
                gn = &p;
                break;
            }
        }
        if (!gn) return R + "ERR: No hay Planta General GN" + Fin;
        if (general_.Normas != 15) return R + NormasNoUrbana + Fin;
        std::unique_ptr<clDat> dat;
        const std::string r = AbreArchivoPlanta(gn->ArchivoSLV, false, dat);
        if (!r.empty()) return R + r + Fin;
        // The surfaces must be calculated and not stale; otherwise the centroid surfaces are not
        // used.
        if (!dat->HaySuperficies()) return R + "ERR: No hay cálculo de superficies en planta GN" + Fin;
        if (dat->SuperficiesDesfasadas())
            return R +
                   "ERR: Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies de planta GN" +
                   Fin;

        // The parcel extent gives the default centre, which the largest accepted centroid on the
        // chosen level then replaces.
        salida.XCent = general_.ExtensionParcela[4];
        salida.YCent = general_.ExtensionParcela[5];
        // The largest-surface value and the box start outside any real value, so the first
        // centroid and the first point set them.
        double mayor = -1e25;
        salida.XMin = salida.YMin = 1e25;
        salida.XMax = salida.YMax = -1e25;
        std::vector<PoligonoGN> poligonos;
        std::vector<PuntoXY> puntos;
        std::int32_t piscinas = 0;
        const std::int16_t nivel = subparcelas ? NivelCuerpo : NivelContorno;
        {
            cldGElto e;
            for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
                e.Borra();
                e.CopiaDesde(dat->LeeElto());
                if (e.Tipo() != 303 || e.Centroide() != CentroideCroquis) continue;
                // Only surface states 2 and 4 are accepted. Other centroids are reported before
                // the level filter, so centroids on any level are reported.
                if (e.SpEstado() != 2 && e.SpEstado() != 4) {
                    R += SinSuperficie(e, ": no tiene calculada la superficie. X=");
                    continue;
                }
                if (e.Nivel != nivel) continue;
                if (e.SpCroquis > mayor) {
                    mayor = e.SpCroquis;
                    salida.XCent = e.X0;
                    salida.YCent = e.Y0;
                }
                // Pools exist only in subparcel mode: centroids whose sketch reference reads "PI"
                // in any case.
                const bool piscina = subparcelas && defGeneral::Mayusculas(e.RefCroquis()) == "PI";
                PoligonoGN* p = nullptr;
                std::int16_t anillo = 0;
                if (piscina) {
                    // Pools are numbered 1, 2, ... in their own list and never join the
                    // containment test.
                    anillo = static_cast<std::int16_t>(piscinas + 1);
                } else {
                    PoligonoGN nuevo;
                    nuevo.PrimerPunto = static_cast<std::int32_t>(puntos.size());
                    nuevo.X = nuevo.XMin = nuevo.XMax = e.X0;
                    nuevo.Y = nuevo.YMin = nuevo.YMax = e.Y0;
                    poligonos.push_back(std::move(nuevo));
                    // p points into poligonos; it is only used within this iteration, before the
                    // next push_back can move the vector.
                    p = &poligonos.back();
                    // A polygon's ring number is its position in poligonos plus one.
                    anillo = static_cast<std::int16_t>(poligonos.size());
                }
                std::vector<PuntoContorno>& lista = piscina ? salida.Piscinas : salida.Contorno;
                bool primero = true;
                double ux = 0, uy = 0;
                double x = 0, y = 0, z = 0;
                if (e.PrimerPunto())
                    while (e.LeePunto(x, y, z)) {
                        // Each coordinate is rounded to the hundredth with an offset just under
                        // one half, so exact halves go down: 3.456 gives 3.46, 3.454 gives 3.45,
                        // and 1.125 gives 1.12.
                        x = Centesimas(x);
                        y = Centesimas(y);
                        // The overall box takes every point, including those dropped next as
                        // repeats.
                        salida.XMin = std::min(salida.XMin, x);
                        salida.YMin = std::min(salida.YMin, y);
                        salida.XMax = std::max(salida.XMax, x);
                        salida.YMax = std::max(salida.YMax, y);
                        // A point within 0.001 of the last kept point is dropped; after rounding,
                        // this means an equal point. The first point is always kept.
                        if (!primero && std::abs(x - ux) <= 0.001 && std::abs(y - uy) <= 0.001) continue;
                        lista.push_back({anillo, primero ? std::int16_t{1} : std::int16_t{0}, x, y});
                        primero = false;
                        ux = x, uy = y;
                        // Only polygons, not pools, feed the shared point list used by the
                        // containment pass.
                        if (p) {
                            p->XMin = std::min(p->XMin, x);
                            p->YMin = std::min(p->YMin, y);
                            p->XMax = std::max(p->XMax, x);
                            p->YMax = std::max(p->YMax, y);
                            puntos.push_back({x, y});
                            ++p->NumPuntos;
                        }
                    }
                if (piscina) ++piscinas;
            }
        }
        // The drawing is closed before the report is built.
        dat.reset();
        salida.FechaExpediente = general_.FechaExpediente;
        // The parcel surface is used when it is positive, otherwise the floor surface. It goes
        // through FormatoNumero and back through ValNum.
        const double superficie = general_.SpfParcela > 0 ? general_.SpfParcela : gn->SpfPlanta;
        salida.Superficie = defGeneral::ValNum(defGeneral::FormatoNumero(superficie, 1, 0));
        salida.Rotulo = RotuloCorto(general_.RefCatastral);

        const auto edificios = static_cast<std::int32_t>(poligonos.size());
        // With no polygon and no pool, the result is emptied and only the error line is added.
        if (edificios == 0 && piscinas == 0) {
            sinPuntos();
            return R + "ERR: No se encontraron centroides " + (subparcelas ? "de subparcela en " : "de ") +
                   "planta GN con la superficie calculada" + Fin;
        }
        if (subparcelas) {
            R += "Cargados " + std::to_string(piscinas) + " centroides de piscinas y" + Fin;
            R += std::to_string(edificios) + " centroides de edificios, etc., en planta GN." + Fin;
        } else {
            R += "Cargados " + std::to_string(edificios) + " centroides de planta GN." + Fin;
            R += "Superficie de la Parcela " + salida.Rotulo + ": " + defGeneral::FormatoNumero(salida.Superficie, 1, 0) +
                 " m2" + Fin;
            R += "N. puntos contorno: " + std::to_string(salida.Contorno.size()) + Fin;
            R += "XMin: " + F2(salida.XMin) + "  YMin: " + F2(salida.YMin) + Fin;
            R += "XMax: " + F2(salida.XMax) + "  YMax: " + F2(salida.YMax) + Fin;
            R += "XCent: " + F2(salida.XCent) + "  YCent: " + F2(salida.YCent) + Fin;
        }
        // Rings are worked out only when there are at least two polygons; geometria_ is used when
        // set, otherwise a local clMath.
        if (edificios >= 2) {
            clMath propio;
            Anillos(poligonos, puntos, geometria_ ? *geometria_ : propio, salida.Contorno, R);
        }
        return R;
    } catch (const ErrorSistema& e) {
        sinPuntos();
        return R + LineaErrorInforme(e) + Fin;
    }
}

// Assigning {} drops the old contents; the lists then start with room for 32 centroids, 128
// heights and 1024 points.
void ListaCentroidesGN::Vacia() {
    Centroides = {};
    Partes = {};
    Puntos = {};
    Centroides.reserve(32);
    Partes.reserve(128);
    Puntos.reserve(1024);
}

// Empties the lists without reserving new room.
void ListaCentroidesGN::Libera() {
    Centroides = {};
    Partes = {};
    Puntos = {};
}

namespace {

// Appends to a list, its room grown by a fixed step.
template <class T>
void Añade(std::vector<T>& v, const T& valor, std::size_t paso) {
    // When full, room grows by exactly paso items instead of the vector's own growth. Example:
    // 1024 points with room for 1024 and paso 1024 reserve room for 2048.
    if (v.size() == v.capacity()) v.reserve(v.size() + paso);
    v.push_back(valor);
}

}  // namespace

std::string clParcela::CargaCentroidesGN(std::int32_t planta, std::int16_t& plantasSobre,
                                         std::int16_t& plantasBajo) {
    // Both counts are zeroed first, so every early return leaves them at 0.
    plantasSobre = 0;
    plantasBajo = 0;
    std::string R;
    try {
        const DatPLT& p = SlotPlanta(planta);
        // Unlike CargaContornoGN, the slot is given by index and must itself be the "GN" floor.
        if (QuitaBlancos(p.Codigo) != "GN") return "ERR: No es Planta General GN" + std::string(Fin);
        if (general_.Normas != 15) return NormasNoUrbana + std::string(Fin);
        std::unique_ptr<clDat> dat;
        const std::string r = AbreArchivoPlanta(p.ArchivoSLV, false, dat);
        if (!r.empty()) return r + Fin;
        if (!dat->HaySuperficies()) return "ERR: No hay cálculo de superficies en planta GN" + std::string(Fin);
        if (dat->SuperficiesDesfasadas())
            return "ERR: Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies de planta GN" +
                   std::string(Fin);
        // The list is emptied only once every check has passed; an early error return leaves the
        // previous contents.
        centroidesGN_.Vacia();
        std::int32_t cuerpos = 0;
        cldGElto e;
        for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
            e.Borra();
            e.CopiaDesde(dat->LeeElto());
            if (e.Tipo() != 303 || e.Centroide() != CentroideCroquis) continue;
            if (e.SpEstado() != 4 && e.SpEstado() != 2) {
                R += SinSuperficie(e, ": no tiene calculada la superficie. X=");
                continue;
            }
            // Both body and contour centroids are stored. Contours are marked with NumPartes = -1
            // and do not count as bodies.
            if (e.Nivel != NivelCuerpo && e.Nivel != NivelContorno) continue;
            const std::string rotulo = e.Rotulo();
            CentroideGN c;
            c.Rotulo = rotulo;
            c.Superficie = e.SpCroquis;
            c.X = e.X0;
            c.Y = e.Y0;
            if (e.Nivel == NivelCuerpo) {
                std::string referencia = QuitaBlancos(rotulo);
                defCroquis::AnalisisReferencia a;
                // A body whose label does not parse as a reference is reported and not stored.
                if (!defCroquis::AnalizaReferencia(referencia, a)) {
                    R += SinSuperficie(e, ": Subparcela inválida. X=");
                    continue;
                }
                // A body with no positive surface is reported but still stored.
                if (!(e.SpCroquis > 0)) R += SinSuperficie(e, ": Superficie nula. X=");
                // Floor counts are clamped to 0..32767 to fit the 16-bit fields.
                c.PlantasBajo = static_cast<std::int16_t>(std::clamp<std::int32_t>(a.BajoRasante, 0, 32767));
                c.PlantasSobre = static_cast<std::int16_t>(std::clamp<std::int32_t>(a.SobreRasante, 0, 32767));
                c.NumPartes = static_cast<std::int16_t>(std::min<std::size_t>(a.Alturas.size(), 32767));
                // A body's heights take NumPartes consecutive entries of the shared Partes list,
                // starting at PrimeraParte.
                c.PrimeraParte = static_cast<std::int32_t>(centroidesGN_.Partes.size());
                for (std::int16_t k = 0; k < c.NumPartes; ++k)
                    Añade(centroidesGN_.Partes, a.Alturas[static_cast<std::size_t>(k)], 128);
                ++cuerpos;
                plantasSobre = std::max(plantasSobre, c.PlantasSobre);
                plantasBajo = std::max(plantasBajo, c.PlantasBajo);
            } else {
                c.NumPartes = -1;
            }
            // Points are stored as read, without the hundredth rounding CargaContornoGN applies.
            c.PrimerPunto = static_cast<std::int32_t>(centroidesGN_.Puntos.size());
            double x = 0, y = 0, z = 0;
            if (e.PrimerPunto())
                while (e.LeePunto(x, y, z)) {
                    Añade(centroidesGN_.Puntos, PuntoXY{x, y}, 1024);
                    ++c.NumPuntos;
                }
            Añade(centroidesGN_.Centroides, c, 32);
        }
        // The count covers bodies only; stored contour centroids are not included.
        R += "Cargados " + std::to_string(cuerpos) + " centroides de planta GN." + Fin;
        R += "Total plantas sobre rasante: " + std::to_string(plantasSobre) + Fin;
        R += "Total plantas bajo rasante: " + std::to_string(plantasBajo) + Fin;
        return R;
    } catch (const ErrorSistema& e) {
        // After an error part-way through, centroidesGN_ keeps the centroids stored before it.
        return R + LineaErrorInforme(e) + Fin;
    }
}
