// The document's indices over its element records: the boxes the point
// searches look in and those the redraw culls a view by (file coordinates),
// and the records of each Id. Both are
// built on first use, kept current by the additions, and dropped by anything
// else that rewrites the element or code tables; the next use builds them
// again, so they never answer from a stale table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/clDat_indices.h"


namespace {

bool EsPolilinea(std::int16_t t) { return t == 201 || t == 202 || t == 203 || t == 401; }

bool EsPuntual(std::int16_t t) {
    return t == 101 || t == 102 || t == 111 || t == 301 || t == 302 || t == 303 || t == 311;
}

}  // namespace

void clDat::InvalidaIndices() {
    if (!indices_) return;
    indices_->cajasVigentes = false;
    indices_->dibujoVigente = false;
    indices_->extensionVigente = false;
    indices_->idsVigentes = false;
    indices_->nombres = {};
    indices_->superCodigos = {};
}

void clDat::InvalidaCajas() {
    if (!indices_) return;
    indices_->cajasVigentes = false;
    indices_->dibujoVigente = false;
    indices_->extensionVigente = false;
}

clDat::IndicesElementos& clDat::Indices() const {
    if (!indices_) indices_ = std::make_unique<IndicesElementos>();
    return *indices_;
}

// The box a point search tests an element by, in file coordinates: the
// insertion point of a point-like element, the stored box of a polyline.
// False for an element no point search can find.
bool clDat::CajaBusqueda(std::int32_t i, double& x1, double& y1, double& x2, double& y2) const {
    // The same test as the searches' EltoValido.
    if (!Elementos.EnUso(i) || !CodigosUsados.EnUso(Elementos.Datos[i].CodigoUsado)) return false;
    const RegElemento& r = Elementos.Datos[i];
    const std::int16_t tipo = CodigosUsados.Datos[r.CodigoUsado].Tipo;
    if (EsPuntual(tipo)) {
        x1 = x2 = r.X0;
        y1 = y2 = r.Y0;
        return true;
    }
    if (!EsPolilinea(tipo)) return false;
    const double xb = r.X0 + static_cast<double>(r.Simple1), yb = r.Y0 + static_cast<double>(r.Simple2);
    x1 = std::min(r.X0, xb);
    y1 = std::min(r.Y0, yb);
    x2 = std::max(r.X0, xb);
    y2 = std::max(r.Y0, yb);
    return true;
}

void clDat::IndexaCaja(std::int32_t i) const {
    IndicesElementos& ix = *indices_;
    double x1, y1, x2, y2;
    if (!CajaBusqueda(i, x1, y1, x2, y2)) {
        ix.cajas.Quita(i);
        return;
    }
    if (!ix.cajas.Inserta(i, CajaIndice{x1, y1, x2, y2})) {
        ix.cajas.Quita(i);
        ix.sinCaja.push_back(i);
    }
}

namespace {

// Cells about the size of a typical box keep every list short.
template <class Caja>
double TamañoCeldas(std::int32_t ultimo, Caja&& caja) {
    double suma = 0;
    std::int64_t n = 0;
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        double x1, y1, x2, y2;
        if (!caja(i, x1, y1, x2, y2)) continue;
        const double lado = std::max(x2 - x1, y2 - y1);
        if (std::isfinite(lado) && lado > 0) {
            suma += lado;
            ++n;
        }
    }
    return n > 0 ? suma / static_cast<double>(n) : 1.0;
}

}  // namespace

void clDat::ConstruyeCajas() const {
    IndicesElementos& ix = Indices();
    ix.cajas = IndiceCajas(TamañoCeldas(Elementos.Ultimo, [this](std::int32_t i, double& x1, double& y1, double& x2,
                                                                 double& y2) { return CajaBusqueda(i, x1, y1, x2, y2); }));
    ix.sinCaja.clear();
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) IndexaCaja(i);
    ix.cajasVigentes = true;
}

namespace {

// Grows the drawing's extension to hold a box.
template <class Indices>
void ExtiendeDibujo(Indices& ix, double x1, double y1, double x2, double y2) {
    CajaIndice& t = ix.extensionDibujo;
    if (!ix.hayExtensionDibujo) {
        t = CajaIndice{x1, y1, x2, y2};
        ix.hayExtensionDibujo = true;
    }
    t.XMin = std::min({t.XMin, x1, x2});
    t.YMin = std::min({t.YMin, y1, y2});
    t.XMax = std::max({t.XMax, x1, x2});
    t.YMax = std::max({t.YMax, y1, y2});
}

}  // namespace

// The box the redraw's own tests let an element show through, in file
// coordinates: a symbol or a label is drawn only when its insertion point
// is in the pen window, a polyline or an enclosure when its stored box meets
// it, a dimension when either its insertion point or the box of its two ends
// does. A picture's square follows the reference scale, so pictures are
// read on every redraw, as are records whose box is not finite.
bool clDat::CajaDibujo(std::int32_t i, double& x1, double& y1, double& x2, double& y2, bool& siempre) const {
    siempre = false;
    if (!Elementos.EnUso(i) || !CodigosUsados.EnUso(Elementos.Datos[i].CodigoUsado)) return false;
    const RegElemento& r = Elementos.Datos[i];
    const std::int16_t tipo = CodigosUsados.Datos[r.CodigoUsado].Tipo;
    if (tipo == 111) {
        siempre = true;
        return true;
    }
    if (tipo == 311) {
        const double ax1 = r.X0 - r.Largo1 / 1000.0, ay1 = r.Y0 - r.Largo2 / 1000.0;
        const double ax2 = r.X0 - r.Largo3 / 1000.0, ay2 = r.Y0 - r.Largo4 / 1000.0;
        x1 = std::min({r.X0, ax1, ax2});
        y1 = std::min({r.Y0, ay1, ay2});
        x2 = std::max({r.X0, ax1, ax2});
        y2 = std::max({r.Y0, ay1, ay2});
    } else if (!CajaBusqueda(i, x1, y1, x2, y2)) {
        // No kind the redraw knows: drawn nowhere.
        return false;
    }
    siempre = !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2);
    return true;
}

void clDat::IndexaDibujo(std::int32_t i) const {
    IndicesElementos& ix = *indices_;
    double x1, y1, x2, y2;
    bool siempre;
    const bool caja = CajaDibujo(i, x1, y1, x2, y2, siempre);
    if (!ix.dibujoVigente) {
        // Only the extension is kept: the boxes the index would take.
        if (caja && !siempre) ExtiendeDibujo(ix, x1, y1, x2, y2);
        return;
    }
    if (!caja) {
        ix.dibujo.Quita(i);
        return;
    }
    if (siempre || !ix.dibujo.Inserta(i, CajaIndice{x1, y1, x2, y2})) {
        ix.dibujo.Quita(i);
        ix.dibujoSiempre.push_back(i);
        return;
    }
    ExtiendeDibujo(ix, x1, y1, x2, y2);
}

void clDat::ConstruyeDibujo() const {
    IndicesElementos& ix = Indices();
    ix.dibujo = IndiceCajas(TamañoCeldas(Elementos.Ultimo, [this](std::int32_t i, double& x1, double& y1, double& x2,
                                                                  double& y2) {
        bool siempre;
        return CajaDibujo(i, x1, y1, x2, y2, siempre) && !siempre;
    }));
    ix.dibujoSiempre.clear();
    ix.hayExtensionDibujo = false;
    ix.dibujoVigente = ix.extensionVigente = true;
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) IndexaDibujo(i);
}

void RegistrosPorId::Vacia(std::size_t previstos) {
    std::size_t n = 16;
    while (n < previstos * 2) n *= 2;
    ranuras_.assign(n, Ranura{});
    usadas_ = 0;
    varios_.clear();
}

std::size_t RegistrosPorId::Busca(std::int32_t id) const {
    // Fibonacci hashing spreads the consecutive Ids of a document evenly.
    const std::size_t mascara = ranuras_.size() - 1;
    std::size_t k = static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) *
                                              0x9e3779b97f4a7c15ull) >> 32) & mascara;
    while (ranuras_[k].Valor != Libre && ranuras_[k].Id != id) k = (k + 1) & mascara;
    return k;
}

void RegistrosPorId::Crece() {
    std::vector<Ranura> viejas(std::max<std::size_t>(16, ranuras_.size() * 2));
    viejas.swap(ranuras_);
    for (const Ranura& r : viejas)
        if (r.Valor != Libre) ranuras_[Busca(r.Id)] = r;
}

void RegistrosPorId::Añade(std::int32_t id, std::int32_t i) {
    if ((usadas_ + 1) * 2 > ranuras_.size()) Crece();
    Ranura& r = ranuras_[Busca(id)];
    if (r.Valor == Libre) {
        r = Ranura{id, i};
        ++usadas_;
        return;
    }
    if (r.Valor >= 0) {
        if (r.Valor == i) return;
        varios_.push_back({r.Valor});
        r.Valor = -2 - static_cast<std::int32_t>(varios_.size() - 1);
    }
    // A new record usually comes last in table order.
    auto& v = varios_[static_cast<std::size_t>(-2 - r.Valor)];
    if (v.back() < i) v.push_back(i);
    else if (!std::binary_search(v.begin(), v.end(), i)) v.insert(std::lower_bound(v.begin(), v.end(), i), i);
}

std::span<const std::int32_t> RegistrosPorId::Registros(std::int32_t id) const {
    if (ranuras_.empty()) return {};
    const Ranura& r = ranuras_[Busca(id)];
    if (r.Valor == Libre) return {};
    if (r.Valor >= 0) return {&r.Valor, 1};
    return varios_[static_cast<std::size_t>(-2 - r.Valor)];
}

void clDat::ConstruyeIds() const {
    IndicesElementos& ix = Indices();
    ix.porId.Vacia(static_cast<std::size_t>(std::max(Elementos.Ultimo + 1, 0)));
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) ix.porId.Añade(Elementos.Datos[i].Id, i);
    ix.idsVigentes = true;
}

void clDat::IndexaElto(std::int32_t i) {
    if (!indices_ || !Elementos.EnUso(i)) return;
    IndicesElementos& ix = *indices_;
    if (ix.cajasVigentes) IndexaCaja(i);
    if (ix.extensionVigente) IndexaDibujo(i);
    if (ix.idsVigentes) ix.porId.Añade(Elementos.Datos[i].Id, i);
}

void clDat::ActualizaCajas(std::int32_t i) {
    if (!indices_ || !Elementos.EnUso(i)) return;
    IndicesElementos& ix = *indices_;
    if (ix.cajasVigentes) IndexaCaja(i);
    if (ix.extensionVigente) IndexaDibujo(i);
}

namespace {

// The ids the index gives for a query box, with those every query reads,
// each once and in table order.
void Completa(const std::vector<std::int32_t>& siempre, std::vector<std::int32_t>& candidatos) {
    candidatos.insert(candidatos.end(), siempre.begin(), siempre.end());
    std::sort(candidatos.begin(), candidatos.end());
    candidatos.erase(std::unique(candidatos.begin(), candidatos.end()), candidatos.end());
}

void Candidatos(const IndiceCajas& cajas, const std::vector<std::int32_t>& siempre, const CajaIndice& q,
                std::vector<std::int32_t>& candidatos) {
    cajas.Consulta(q, candidatos);
    Completa(siempre, candidatos);
}

}  // namespace

bool clDat::CandidatosPunto(double x, double y, double tolerancia, std::vector<std::int32_t>& candidatos) const {
    candidatos.clear();
    // The boxes are in file coordinates: under the display transformation,
    // and for a tolerance that is not a usable number, the table is read whole.
    if (hayTransformacion_ || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(tolerancia) ||
        tolerancia < 0)
        return false;
    IndicesElementos& ix = Indices();
    if (!ix.cajasVigentes) ConstruyeCajas();
    // A little wider than the tolerance, so that rounding never leaves out a
    // box that the search's own test takes in.
    const double margen = tolerancia * (1 + 1e-9) + 1e-9 * (std::fabs(x) + std::fabs(y) + 1);
    Candidatos(ix.cajas, ix.sinCaja, CajaIndice{x - margen, y - margen, x + margen, y + margen}, candidatos);
    return true;
}

bool clDat::CandidatosDibujo(double x1, double y1, double x2, double y2, std::vector<std::int32_t>& candidatos) const {
    candidatos.clear();
    // Under the display transformation the boxes are not the drawn ones.
    if (hayTransformacion_ || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    IndicesElementos& ix = Indices();
    if (!ix.extensionVigente) {
        // The extension first, by itself (the index is not built: see IndexaDibujo).
        ix.hayExtensionDibujo = false;
        for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) IndexaDibujo(i);
        ix.extensionVigente = true;
    }
    // A view over every box reads the table whole, which draws the same.
    const CajaIndice& t = ix.extensionDibujo;
    if (!ix.hayExtensionDibujo || (std::min(x1, x2) < t.XMin && std::min(y1, y2) < t.YMin &&
                                   std::max(x1, x2) > t.XMax && std::max(y1, y2) > t.YMax))
        return false;
    // So does one over most of their extent, without asking the index.
    const double comunX = std::min(std::max(x1, x2), t.XMax) - std::max(std::min(x1, x2), t.XMin);
    const double comunY = std::min(std::max(y1, y2), t.YMax) - std::max(std::min(y1, y2), t.YMin);
    if (comunX > 0 && comunY > 0 && comunX * comunY > 0.75 * (t.XMax - t.XMin) * (t.YMax - t.YMin)) return false;
    if (!ix.dibujoVigente) ConstruyeDibujo();
    // The index itself is exact; the margin only guards the comparison.
    const double margen = 1e-9 * (std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2) + 1);
    const CajaIndice q{std::min(x1, x2) - margen, std::min(y1, y2) - margen, std::max(x1, x2) + margen,
                       std::max(y1, y2) + margen};
    ix.dibujo.Consulta(q, candidatos);
    // A view over most of the table reads it whole, without ordering the list.
    if (candidatos.size() > static_cast<std::size_t>(Elementos.Ultimo + 1) / 4 * 3) {
        candidatos.clear();
        return false;
    }
    Completa(ix.dibujoSiempre, candidatos);
    return true;
}

std::span<const std::int32_t> clDat::RegistrosId(std::int32_t id) const {
    IndicesElementos& ix = Indices();
    if (!ix.idsVigentes) ConstruyeIds();
    return ix.porId.Registros(id);
}

// ---- Shared names by their text -----------------------------------------------

namespace {

std::uint32_t DispersionTexto(const std::string& t) {
    return static_cast<std::uint32_t>(std::hash<std::string>{}(t) >> 16);
}

}  // namespace

std::size_t IndiceTextos::Lugar(const std::string& clave, std::uint32_t d) const {
    const std::size_t mascara = ranuras_.size() - 1;
    std::size_t k = (static_cast<std::size_t>(d) * 0x9e3779b97f4a7c15ull >> 32) & mascara;
    for (; ranuras_[k].Entrada >= 0; k = (k + 1) & mascara) {
        const Ranura& r = ranuras_[k];
        if (r.Dispersion == d && claves_[static_cast<std::size_t>(r.Entrada)] == clave) break;
    }
    return k;
}

std::int32_t IndiceTextos::Busca(const std::string& clave) const {
    if (ranuras_.empty()) return -1;
    return ranuras_[Lugar(clave, DispersionTexto(clave))].Entrada;
}

void IndiceTextos::Crece() {
    std::vector<Ranura> viejas(std::max<std::size_t>(64, ranuras_.size() * 2));
    viejas.swap(ranuras_);
    const std::size_t mascara = ranuras_.size() - 1;
    for (const Ranura& r : viejas) {
        if (r.Entrada < 0) continue;
        std::size_t k = (static_cast<std::size_t>(r.Dispersion) * 0x9e3779b97f4a7c15ull >> 32) & mascara;
        while (ranuras_[k].Entrada >= 0) k = (k + 1) & mascara;
        ranuras_[k] = r;
    }
}

void IndiceTextos::Añade(std::string clave, std::int32_t i) {
    if ((usadas_ + 1) * 2 > ranuras_.size()) Crece();
    const std::uint32_t d = DispersionTexto(clave);
    const std::size_t k = Lugar(clave, d);
    hasta = i;
    if (claves_.size() <= static_cast<std::size_t>(i)) claves_.resize(static_cast<std::size_t>(i) + 1);
    if (ranuras_[k].Entrada >= 0) return;
    claves_[static_cast<std::size_t>(i)] = std::move(clave);
    ranuras_[k] = Ranura{d, i};
    ++usadas_;
}
