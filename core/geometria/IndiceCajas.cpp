/*
 * Keeps boxes in per-level hashed grids: Inserta orders the corners, picks a level with NivelPara
 * and a cell range with CeldasDe, and Liga pushes a node for the id onto the list of each of those
 * cells. Desliga works out the same cells again from the stored box and level, unlinks the id's
 * nodes, returns them to the free chain and frees any cell whose list empties. Consulta reads the
 * plain list of loose boxes and then every level that holds a box, reporting each box once.
 * Cercanos repeats Consulta over a doubling square. The stored box and level decide where an id is
 * listed, so they change only through Inserta and Desliga.
 */
#include "core/geometria/IndiceCajas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Inserta refuses a box unless all four coordinates pass this test.
bool Finita(const CajaIndice& c) {
    return std::isfinite(c.XMin) && std::isfinite(c.YMin) && std::isfinite(c.XMax) && std::isfinite(c.YMax);
}

// Corners given in either order become minimum and maximum: (3, 5, 1, 2) becomes (1, 2, 3, 5).
CajaIndice Ordenada(const CajaIndice& c) {
    return {std::min(c.XMin, c.XMax), std::min(c.YMin, c.YMax), std::max(c.XMin, c.XMax),
            std::max(c.YMin, c.YMax)};
}

// Closed intervals: a box with XMax 2 meets one with XMin 2, so boxes that touch only at an edge
// or a corner count as meeting.
bool SeTocan(const CajaIndice& a, const CajaIndice& b) {
    return a.XMin <= b.XMax && b.XMin <= a.XMax && a.YMin <= b.YMax && b.YMin <= a.YMax;
}

// Distance from a point to a box (0 inside it).
double DistanciaCaja(double x, double y, const CajaIndice& c) {
    // Each axis adds only the gap outside the box's range: point (5, 0) against box 0..2 by -1..1
    // gives dx 3, dy 0 and distance 3.
    const double dx = x < c.XMin ? c.XMin - x : (x > c.XMax ? x - c.XMax : 0.0);
    const double dy = y < c.YMin ? c.YMin - y : (y > c.YMax ? y - c.YMax : 0.0);
    return std::hypot(dx, dy);
}

}  // namespace

namespace {
// Ends a node chain; it is also the head of a cell that is in use but has no node yet.
constexpr std::int32_t FinLista = -1;
// Marks an unused table slot, so a cell's head tells a free slot (-2) from a cell in use (-1 or a
// node).
constexpr std::int32_t SlotLibre = -2;
}  // namespace

// Only the bits kept by the table mask pick the home slot, so both cell numbers are mixed into all
// bits first.
std::size_t IndiceCajas::Hash(std::int64_t x, std::int64_t y) {
    // splitmix64's finalizer over both cell numbers.
    std::uint64_t z = static_cast<std::uint64_t>(x) * 0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(y);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::size_t>(z ^ (z >> 31));
}

// Linear probing from the home slot stops at the first free slot, because insertion and
// LiberaCelda leave no gaps in a probe chain; the table is never more than half full, so a free
// slot is always reached. An empty table holds no cell.
std::int64_t IndiceCajas::BuscaCelda(const Rejilla& r, std::int64_t x, std::int64_t y) {
    if (r.celdas.empty()) return -1;
    const std::size_t mascara = r.celdas.size() - 1;
    for (std::size_t i = Hash(x, y) & mascara;; i = (i + 1) & mascara) {
        const Celda& c = r.celdas[i];
        if (c.Cabeza == SlotLibre) return -1;
        if (c.X == x && c.Y == y) return static_cast<std::int64_t>(i);
    }
}

// The size is a power of two of at least 16 (n 100 gives 128), and a table never shrinks. The old
// cells are swapped into viejas and each one is placed again from its hash, since the mask has
// changed.
void IndiceCajas::Redimensiona(Rejilla& r, std::size_t n) {
    std::size_t tamaño = 16;
    while (tamaño < n) tamaño *= 2;
    if (tamaño <= r.celdas.size()) return;
    VectorGrande<Celda> viejas(tamaño, Celda{0, 0, SlotLibre});
    viejas.swap(r.celdas);
    const std::size_t mascara = r.celdas.size() - 1;
    for (const Celda& c : viejas) {
        if (c.Cabeza == SlotLibre) continue;
        std::size_t i = Hash(c.X, c.Y) & mascara;
        while (r.celdas[i].Cabeza != SlotLibre) i = (i + 1) & mascara;
        r.celdas[i] = c;
    }
}

std::size_t IndiceCajas::CeldaParaLigar(Rejilla& r, std::int64_t x, std::int64_t y) {
    // The table grows before a new cell could fill more than half of it: 16 slots with 8 in use
    // gives (8 + 1) * 2 = 18 > 16, so it doubles to 32. An empty table gets its first 16 slots
    // here.
    if ((r.usadas + 1) * 2 > r.celdas.size()) Redimensiona(r, r.celdas.size() * 2);
    const std::size_t mascara = r.celdas.size() - 1;
    for (std::size_t i = Hash(x, y) & mascara;; i = (i + 1) & mascara) {
        Celda& c = r.celdas[i];
        // A cell that was missing starts with FinLista; Liga then links the first node in front of
        // it.
        if (c.Cabeza == SlotLibre) {
            c = Celda{x, y, FinLista};
            ++r.usadas;
            return i;
        }
        if (c.X == x && c.Y == y) return i;
    }
}

void IndiceCajas::LiberaCelda(Rejilla& r, std::size_t slot) {
    // Backward-shift deletion: later cells of the probe chain move up into
    // the hole whenever their own home slot does not lie after it.
    const std::size_t mascara = r.celdas.size() - 1;
    std::size_t i = slot;
    for (;;) {
        r.celdas[i].Cabeza = SlotLibre;
        std::size_t j = i;
        for (;;) {
            j = (j + 1) & mascara;
            const Celda& c = r.celdas[j];
            if (c.Cabeza == SlotLibre) {
                // The shifts only move the hole along, so exactly one slot is freed, and it is
                // counted here once the chain ends.
                --r.usadas;
                return;
            }
            const std::size_t k = Hash(c.X, c.Y) & mascara;
            // Cell j stays where it is when its home slot k lies in the cyclic range after the
            // hole up to j: moving it into the hole would put it before its home, where probes
            // starting at k never look. With mask 15, hole 14 and j at 1, a cell whose home is 15
            // stays and one whose home is 13 moves into 14.
            const bool quedaDetras = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (!quedaDetras) break;
        }
        // The moved cell leaves slot j as the new hole, which the next pass fills or frees.
        r.celdas[i] = r.celdas[j];
        i = j;
    }
}

// Nodes freed by Desliga are chained through Sig and reused before the pool grows. The new node's
// Sig is the old head of the list, so the node becomes the new front.
std::int32_t IndiceCajas::NuevoNodo(std::int32_t id, std::int32_t sig) {
    if (nodosLibres_ >= 0) {
        const std::int32_t n = nodosLibres_;
        nodosLibres_ = nodos_[static_cast<std::size_t>(n)].Sig;
        nodos_[static_cast<std::size_t>(n)] = Nodo{id, sig};
        return n;
    }
    nodos_.push_back(Nodo{id, sig});
    return static_cast<std::int32_t>(nodos_.size() - 1);
}

// Level i has cells base_ * 2^i wide: base 0.5 gives 0.5, 1, 2 and so on. The stored inverses let
// CeldaDe multiply instead of divide.
IndiceCajas::IndiceCajas(double tamañoCelda) {
    base_ = (std::isfinite(tamañoCelda) && tamañoCelda > 0) ? tamañoCelda : 1.0;
    double s = base_;
    for (int i = 0; i < NumNiveles; ++i) {
        tamaños_[i] = s;
        inversos_[i] = 1.0 / s;
        // Past the range of doubles the coarsest grids stay at the largest width.
        if (std::isfinite(s * 2)) s *= 2;
    }
}

// With base 1 at level 2 (cells 4 wide), v -0.5 gives floor(-0.125) = -1 and v 7.9 gives cell 1.
std::int64_t IndiceCajas::CeldaDe(double v, int nivel) const {
    // Monotone in v (a product by a positive constant is): the cells of two
    // overlapping ranges always overlap. Only a query reaches the clamp
    // (stored boxes stay below 10^15 cells).
    const double c = std::floor(v * inversos_[nivel]);
    // Keeps the floor inside the range of int64 before the conversion, for infinite or far-out
    // query coordinates.
    constexpr double limite = 2.0e18;
    return static_cast<std::int64_t>(std::clamp(c, -limite, limite));
}

// A box that is never wider than a cell spans at most two cells on each axis. With base 1, width 5
// gives ilogb 2, whose cells (4) are too narrow, so the box goes to level 3 (cells 8 wide); width
// 8 stays at level 3.
int IndiceCajas::NivelPara(const CajaIndice& c) const {
    const double ancho = std::max(c.XMax - c.XMin, c.YMax - c.YMin);
    const double lejos = std::max({std::fabs(c.XMin), std::fabs(c.XMax), std::fabs(c.YMin), std::fabs(c.YMax)});
    // The finest grid whose cells are at least as wide as the box: start
    // from the binary logarithm of the ratio and settle on the exact level.
    int nivel = 0;
    if (ancho > base_) {
        // A width that overflows to infinity makes ilogb huge; the clamp and the climb then end at
        // NivelSuelto.
        nivel = std::clamp(std::ilogb(ancho / base_), 0, NivelSuelto - 1);
        while (nivel > 0 && tamaños_[nivel - 1] >= ancho) --nivel;
        while (nivel < NivelSuelto && tamaños_[nivel] < ancho) ++nivel;
    }
    if (nivel >= NivelSuelto) return NivelSuelto;
    // A box 10^15 or more cells from the origin goes to the plain list instead.
    return lejos / tamaños_[nivel] < 1e15 ? nivel : NivelSuelto;
}

// Ids inside entradas_ that were never inserted or were removed carry level -1.
bool IndiceCajas::Contiene(std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < entradas_.size() && entradas_[id].Nivel >= 0;
}

// A missing id throws std::out_of_range instead of returning a box.
const CajaIndice& IndiceCajas::Caja(std::int32_t id) const {
    if (!Contiene(id)) throw std::out_of_range("IndiceCajas: id ausente");
    return entradas_[id].Caja;
}

// The plain list has no cells; its empty range is never read.
IndiceCajas::Celdas IndiceCajas::CeldasDe(const CajaIndice& c, int nivel) const {
    if (nivel == NivelSuelto) return {};
    return {CeldaDe(c.XMin, nivel), CeldaDe(c.YMin, nivel), CeldaDe(c.XMax, nivel), CeldaDe(c.YMax, nivel)};
}

// One node is pushed to the front of each cell's list, so each list holds the most recently linked
// id first.
void IndiceCajas::Liga(std::int32_t id, const Celdas& k, int nivel) {
    Rejilla& r = rejillas_[nivel];
    for (std::int64_t cx = k.X0; cx <= k.X1; ++cx)
        for (std::int64_t cy = k.Y0; cy <= k.Y1; ++cy) {
            const std::size_t slot = CeldaParaLigar(r, cx, cy);
            r.celdas[slot].Cabeza = NuevoNodo(id, r.celdas[slot].Cabeza);
        }
}

// The cells come from e.Caja and e.Nivel, so this must run while they still describe where the id
// was linked; Inserta calls it before overwriting them.
void IndiceCajas::Desliga(std::int32_t id, Entrada& e) {
    if (e.Nivel == NivelSuelto) {
        // Swapping the last id into the gap removes it without shifting; the order of the plain
        // list is not kept.
        auto p = std::find(sueltas_.begin(), sueltas_.end(), id);
        *p = sueltas_.back();
        sueltas_.pop_back();
    } else {
        Rejilla& r = rejillas_[e.Nivel];
        const Celdas k = CeldasDe(e.Caja, e.Nivel);
        for (std::int64_t cx = k.X0; cx <= k.X1; ++cx)
            for (std::int64_t cy = k.Y0; cy <= k.Y1; ++cy) {
                const std::int64_t slot = BuscaCelda(r, cx, cy);
                if (slot < 0) continue;
                Celda& celda = r.celdas[static_cast<std::size_t>(slot)];
                // Walking a pointer to the link lets the head and a Sig field be unlinked the same
                // way.
                std::int32_t* enlace = &celda.Cabeza;
                while (*enlace >= 0 && nodos_[static_cast<std::size_t>(*enlace)].Id != id)
                    enlace = &nodos_[static_cast<std::size_t>(*enlace)].Sig;
                if (*enlace >= 0) {
                    const std::int32_t n = *enlace;
                    *enlace = nodos_[static_cast<std::size_t>(n)].Sig;
                    nodos_[static_cast<std::size_t>(n)].Sig = nodosLibres_;
                    nodosLibres_ = n;
                }
                // A cell whose list has emptied is freed, so tables do not fill up with dead
                // cells.
                if (celda.Cabeza < 0) LiberaCelda(r, static_cast<std::size_t>(slot));
            }
    }
    --cajasPorNivel_[e.Nivel];
    e.Nivel = -1;
    --cuenta_;
}

bool IndiceCajas::Inserta(std::int32_t id, const CajaIndice& caja) {
    if (id < 0 || !Finita(caja)) return false;
    const CajaIndice c = Ordenada(caja);
    // Growing to id + 1 creates entries at level -1 for every new id below it.
    if (static_cast<std::size_t>(id) >= entradas_.size()) entradas_.resize(static_cast<std::size_t>(id) + 1);
    Entrada& e = entradas_[id];
    const int nivel = NivelPara(c);
    const Celdas k = CeldasDe(c, nivel);
    if (e.Nivel >= 0) {
        // A box moved within the same cells keeps its place in the lists.
        const Celdas antes = CeldasDe(e.Caja, e.Nivel);
        // Same level and same cell range: only the stored box changes, and the lists stay as they
        // are.
        if (e.Nivel == nivel && antes.X0 == k.X0 && antes.Y0 == k.Y0 && antes.X1 == k.X1 && antes.Y1 == k.Y1) {
            e.Caja = c;
            return true;
        }
        // The id leaves its old cells while e still holds the old box and level.
        Desliga(id, e);
    }
    e.Caja = c;
    e.Nivel = nivel;
    ++cajasPorNivel_[nivel];
    ++cuenta_;
    if (nivel == NivelSuelto) sueltas_.push_back(id);
    else Liga(id, k, nivel);
    return true;
}

bool IndiceCajas::Quita(std::int32_t id) {
    if (!Contiene(id)) return false;
    Desliga(id, entradas_[id]);
    return true;
}

// 2n slots let the finest grid hold n cells within the half-full rule; Redimensiona rounds up, so
// n 1000 gives 2048 slots.
void IndiceCajas::Reserva(std::size_t n) {
    entradas_.reserve(n);
    nodos_.reserve(n);
    Redimensiona(rejillas_[0], 2 * n);
}

void IndiceCajas::Vacia() {
    entradas_.clear();
    sueltas_.clear();
    // Each grid's table is dropped, so the next box placed in a grid sizes it from 16 again; the
    // cell widths set by the constructor stay.
    for (auto& r : rejillas_) r = Rejilla{};
    nodos_.clear();
    nodosLibres_ = -1;
    std::fill(std::begin(cajasPorNivel_), std::end(cajasPorNivel_), 0);
    cuenta_ = 0;
}

void IndiceCajas::Consulta(const CajaIndice& caja, std::vector<std::int32_t>& ids) const {
    // A query with a NaN coordinate finds nothing; infinite coordinates go on and are clamped by
    // CeldaDe.
    if (cuenta_ == 0 || std::isnan(caja.XMin) || std::isnan(caja.YMin) || std::isnan(caja.XMax) ||
        std::isnan(caja.YMax))
        return;
    const CajaIndice q = Ordenada(caja);
    for (const std::int32_t id : sueltas_)
        if (SeTocan(entradas_[id].Caja, q)) ids.push_back(id);
    for (int nivel = 0; nivel < NivelSuelto; ++nivel) {
        if (cajasPorNivel_[nivel] == 0) continue;
        const Rejilla& r = rejillas_[nivel];
        const std::int64_t qx0 = CeldaDe(q.XMin, nivel), qx1 = CeldaDe(q.XMax, nivel);
        const std::int64_t qy0 = CeldaDe(q.YMin, nivel), qy1 = CeldaDe(q.YMax, nivel);
        // Each box is reported from one cell only: the first one it shares
        // with the query.
        auto revisa = [&](std::int64_t cx, std::int64_t cy, std::int32_t n) {
            for (; n >= 0; n = nodos_[static_cast<std::size_t>(n)].Sig) {
                const std::int32_t id = nodos_[static_cast<std::size_t>(n)].Id;
                const Entrada& e = entradas_[id];
                // The first cell a box shares with the query is, on each axis, the larger of its
                // own lowest cell and the query's lowest cell: a box in x cells 3..4 against a
                // query in 4..9 is reported only from x cell 4.
                if (std::max(CeldaDe(e.Caja.XMin, nivel), qx0) != cx || std::max(CeldaDe(e.Caja.YMin, nivel), qy0) != cy)
                    continue;
                if (SeTocan(e.Caja, q)) ids.push_back(id);
            }
        };
        const double nx = static_cast<double>(qx1) - static_cast<double>(qx0) + 1;
        const double ny = static_cast<double>(qy1) - static_cast<double>(qy0) + 1;
        // When the query covers more cells than half the table's slots, scanning the table is
        // cheaper than probing each cell: 10 x 10 cells against 64 slots scans. The counts are
        // doubles so a clamped query cannot overflow the product.
        if (nx * ny > static_cast<double>(r.celdas.size()) / 2) {
            for (const Celda& c : r.celdas)
                if (c.Cabeza >= 0 && c.X >= qx0 && c.X <= qx1 && c.Y >= qy0 && c.Y <= qy1) revisa(c.X, c.Y, c.Cabeza);
        } else {
            for (std::int64_t cx = qx0; cx <= qx1; ++cx)
                for (std::int64_t cy = qy0; cy <= qy1; ++cy) {
                    const std::int64_t slot = BuscaCelda(r, cx, cy);
                    if (slot >= 0) revisa(cx, cy, r.celdas[static_cast<std::size_t>(slot)].Cabeza);
                }
        }
    }
}

void IndiceCajas::Cercanos(double x, double y, std::size_t n, std::vector<std::int32_t>& ids) const {
    ids.clear();
    if (cuenta_ == 0 || n == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    // Capping n at the number of boxes lets the doubling loop end once every box has been found.
    n = std::min(n, cuenta_);
    // Grow a square around the point until it holds n boxes within its
    // half-width: every box nearer than that half-width is then inside it.
    double r = base_;
    for (;;) {
        trabajo_.clear();
        Consulta(CajaIndice{x - r, y - r, x + r, y + r}, trabajo_);
        std::size_t dentro = 0;
        for (const std::int32_t id : trabajo_)
            if (DistanciaCaja(x, y, entradas_[id].Caja) <= r) ++dentro;
        // The search also stops when the next half-width would overflow, keeping whatever it
        // holds.
        if (dentro >= n || !std::isfinite(r * 2)) break;
        r *= 2;
    }
    std::vector<std::pair<double, std::int32_t>> orden;
    orden.reserve(trabajo_.size());
    for (const std::int32_t id : trabajo_) {
        const double d = DistanciaCaja(x, y, entradas_[id].Caja);
        // A box in the square but farther than r is dropped: a box outside the square could be
        // nearer than it.
        if (d <= r) orden.emplace_back(d, id);
    }
    // Pairs sort by distance and then by id, which gives the order that equal distances take.
    std::sort(orden.begin(), orden.end());
    // Keep the first n and every box as near as the n-th.
    std::size_t fin = std::min(n, orden.size());
    while (fin < orden.size() && orden[fin].first == orden[fin - 1].first) ++fin;
    for (std::size_t i = 0; i < fin; ++i) ids.push_back(orden[i].second);
}
