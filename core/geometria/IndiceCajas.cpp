#include "core/geometria/IndiceCajas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

bool Finita(const CajaIndice& c) {
    return std::isfinite(c.XMin) && std::isfinite(c.YMin) && std::isfinite(c.XMax) && std::isfinite(c.YMax);
}

CajaIndice Ordenada(const CajaIndice& c) {
    return {std::min(c.XMin, c.XMax), std::min(c.YMin, c.YMax), std::max(c.XMin, c.XMax),
            std::max(c.YMin, c.YMax)};
}

bool SeTocan(const CajaIndice& a, const CajaIndice& b) {
    return a.XMin <= b.XMax && b.XMin <= a.XMax && a.YMin <= b.YMax && b.YMin <= a.YMax;
}

// Distance from a point to a box (0 inside it).
double DistanciaCaja(double x, double y, const CajaIndice& c) {
    const double dx = x < c.XMin ? c.XMin - x : (x > c.XMax ? x - c.XMax : 0.0);
    const double dy = y < c.YMin ? c.YMin - y : (y > c.YMax ? y - c.YMax : 0.0);
    return std::hypot(dx, dy);
}

}  // namespace

std::size_t IndiceCajas::HashClave::operator()(const Clave& c) const {
    // splitmix64 of both cell numbers.
    auto mezcla = [](std::uint64_t z) {
        z += 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    };
    return static_cast<std::size_t>(mezcla(static_cast<std::uint64_t>(c.X) ^ mezcla(static_cast<std::uint64_t>(c.Y))));
}

IndiceCajas::IndiceCajas(double tamañoCelda) {
    base_ = (std::isfinite(tamañoCelda) && tamañoCelda > 0) ? tamañoCelda : 1.0;
    double s = base_;
    for (int i = 0; i < NumNiveles; ++i) {
        tamaños_[i] = s;
        // Past the range of doubles the coarsest grids stay at the largest width.
        if (std::isfinite(s * 2)) s *= 2;
    }
}

std::int64_t IndiceCajas::CeldaDe(double v, int nivel) const {
    // Monotone in v: the cells of two overlapping ranges always overlap. Only
    // a query reaches the clamp (stored boxes stay below 10^15 cells).
    const double c = std::floor(v / tamaños_[nivel]);
    constexpr double limite = 2.0e18;
    return static_cast<std::int64_t>(std::clamp(c, -limite, limite));
}

int IndiceCajas::NivelPara(const CajaIndice& c) const {
    const double ancho = std::max(c.XMax - c.XMin, c.YMax - c.YMin);
    const double lejos = std::max({std::fabs(c.XMin), std::fabs(c.XMax), std::fabs(c.YMin), std::fabs(c.YMax)});
    for (int nivel = 0; nivel < NivelSuelto; ++nivel)
        if (tamaños_[nivel] >= ancho) return lejos / tamaños_[nivel] < 1e15 ? nivel : NivelSuelto;
    return NivelSuelto;
}

bool IndiceCajas::Contiene(std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < entradas_.size() && entradas_[id].Nivel >= 0;
}

const CajaIndice& IndiceCajas::Caja(std::int32_t id) const {
    if (!Contiene(id)) throw std::out_of_range("IndiceCajas: id ausente");
    return entradas_[id].Caja;
}

void IndiceCajas::Desliga(std::int32_t id, Entrada& e) {
    if (e.Nivel == NivelSuelto) {
        auto p = std::find(sueltas_.begin(), sueltas_.end(), id);
        *p = sueltas_.back();
        sueltas_.pop_back();
        --cajasPorNivel_[e.Nivel];
        e.Nivel = -1;
        --cuenta_;
        return;
    }
    auto& mapa = celdas_[e.Nivel];
    for (std::int64_t cx = e.X0; cx <= e.X1; ++cx)
        for (std::int64_t cy = e.Y0; cy <= e.Y1; ++cy) {
            auto it = mapa.find(Clave{cx, cy});
            if (it == mapa.end()) continue;
            auto& v = it->second;
            auto p = std::find(v.begin(), v.end(), id);
            if (p != v.end()) {
                *p = v.back();
                v.pop_back();
            }
            if (v.empty()) mapa.erase(it);
        }
    --cajasPorNivel_[e.Nivel];
    e.Nivel = -1;
    --cuenta_;
}

bool IndiceCajas::Inserta(std::int32_t id, const CajaIndice& caja) {
    if (id < 0 || !Finita(caja)) return false;
    const CajaIndice c = Ordenada(caja);
    if (static_cast<std::size_t>(id) >= entradas_.size()) entradas_.resize(static_cast<std::size_t>(id) + 1);
    Entrada& e = entradas_[id];
    if (e.Nivel >= 0) Desliga(id, e);
    const int nivel = NivelPara(c);
    e.Caja = c;
    e.Nivel = nivel;
    ++cajasPorNivel_[nivel];
    ++cuenta_;
    if (nivel == NivelSuelto) {
        sueltas_.push_back(id);
        return true;
    }
    e.X0 = CeldaDe(c.XMin, nivel);
    e.Y0 = CeldaDe(c.YMin, nivel);
    e.X1 = CeldaDe(c.XMax, nivel);
    e.Y1 = CeldaDe(c.YMax, nivel);
    auto& mapa = celdas_[nivel];
    for (std::int64_t cx = e.X0; cx <= e.X1; ++cx)
        for (std::int64_t cy = e.Y0; cy <= e.Y1; ++cy) mapa[Clave{cx, cy}].push_back(id);
    return true;
}

bool IndiceCajas::Quita(std::int32_t id) {
    if (!Contiene(id)) return false;
    Desliga(id, entradas_[id]);
    return true;
}

void IndiceCajas::Vacia() {
    entradas_.clear();
    sueltas_.clear();
    for (auto& m : celdas_) m.clear();
    std::fill(std::begin(cajasPorNivel_), std::end(cajasPorNivel_), 0);
    cuenta_ = 0;
}

void IndiceCajas::Consulta(const CajaIndice& caja, std::vector<std::int32_t>& ids) const {
    if (cuenta_ == 0 || std::isnan(caja.XMin) || std::isnan(caja.YMin) || std::isnan(caja.XMax) ||
        std::isnan(caja.YMax))
        return;
    const CajaIndice q = Ordenada(caja);
    for (const std::int32_t id : sueltas_)
        if (SeTocan(entradas_[id].Caja, q)) ids.push_back(id);
    for (int nivel = 0; nivel < NivelSuelto; ++nivel) {
        if (cajasPorNivel_[nivel] == 0) continue;
        const auto& mapa = celdas_[nivel];
        const std::int64_t qx0 = CeldaDe(q.XMin, nivel), qx1 = CeldaDe(q.XMax, nivel);
        const std::int64_t qy0 = CeldaDe(q.YMin, nivel), qy1 = CeldaDe(q.YMax, nivel);
        // Each box is reported from one cell only: the first one it shares
        // with the query.
        auto revisa = [&](std::int64_t cx, std::int64_t cy, const std::vector<std::int32_t>& v) {
            for (const std::int32_t id : v) {
                const Entrada& e = entradas_[id];
                if (std::max(e.X0, qx0) != cx || std::max(e.Y0, qy0) != cy) continue;
                if (SeTocan(e.Caja, q)) ids.push_back(id);
            }
        };
        const double nx = static_cast<double>(qx1) - static_cast<double>(qx0) + 1;
        const double ny = static_cast<double>(qy1) - static_cast<double>(qy0) + 1;
        if (nx * ny > static_cast<double>(mapa.size())) {
            for (const auto& [clave, v] : mapa)
                if (clave.X >= qx0 && clave.X <= qx1 && clave.Y >= qy0 && clave.Y <= qy1) revisa(clave.X, clave.Y, v);
        } else {
            for (std::int64_t cx = qx0; cx <= qx1; ++cx)
                for (std::int64_t cy = qy0; cy <= qy1; ++cy) {
                    auto it = mapa.find(Clave{cx, cy});
                    if (it != mapa.end()) revisa(cx, cy, it->second);
                }
        }
    }
}

void IndiceCajas::Cercanos(double x, double y, std::size_t n, std::vector<std::int32_t>& ids) const {
    ids.clear();
    if (cuenta_ == 0 || n == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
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
        if (dentro >= n || !std::isfinite(r * 2)) break;
        r *= 2;
    }
    std::vector<std::pair<double, std::int32_t>> orden;
    orden.reserve(trabajo_.size());
    for (const std::int32_t id : trabajo_) {
        const double d = DistanciaCaja(x, y, entradas_[id].Caja);
        if (d <= r) orden.emplace_back(d, id);
    }
    std::sort(orden.begin(), orden.end());
    // Keep the first n and every box as near as the n-th.
    std::size_t fin = std::min(n, orden.size());
    while (fin < orden.size() && orden[fin].first == orden[fin - 1].first) ++fin;
    for (std::size_t i = 0; i < fin; ++i) ids.push_back(orden[i].second);
}
