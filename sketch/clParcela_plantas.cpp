// The floors of a parcel: the floor slots, their descriptor, searching,
// listing, creating and removing floors, their order after reading, and the
// emptying of the centroid lists that the slots point into.
#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

using defGeneral::QuitaBlancos;

// Widths of the floor slot's texts, in characters.
constexpr std::size_t AnchoNombre = 32;
constexpr std::size_t AnchoFotoA = 14;
constexpr std::size_t AnchoFotoB = 8;

// Whether the trimmed code is one of a floor.
bool CodigoValido(const DatPLT& p) {
    std::int16_t nivel = 0;
    return !defCroquis::AnalizaCodigoPlanta(QuitaBlancos(p.Codigo), nivel).empty();
}

// The floor photograph's name as the slot holds it in two pieces.
std::string FotoPlanta(const DatPLT& p) {
    const std::string a = QuitaBlancos(p.FotoA);
    return a.empty() ? a : a + QuitaBlancos(p.FotoB);
}

// The photograph's name into the slot's two pieces (22 characters at most).
void PonFoto(DatPLT& p, const std::string& foto) {
    p.FotoA = SubcadenaCaracteres(foto, 0, AnchoFotoA);
    p.FotoB = SubcadenaCaracteres(foto, AnchoFotoA, AnchoFotoB);
}

// A surface that is not at least 0 (negative, or not a number) is 0.
double SuperficieValida(double s) { return s >= 0 ? s : 0; }

// The sort key of an urbana floor: basements from the deepest, the ground
// floor types, the storeys, the attics, then the soil and the general floor.
std::int16_t ClaveOrden(const DatPLT& p) {
    const std::string codigo = QuitaBlancos(p.Codigo);
    const double leido = std::nearbyint(defGeneral::ValNum(codigo));
    const std::int32_t valor = std::abs(leido) < 100000 ? static_cast<std::int32_t>(leido) : 0;
    std::int32_t clave;
    if (p.Nivel == -1) {
        clave = valor < 0 ? valor - 10000 : -15000;
    } else if (p.Nivel == 1) {
        static const std::pair<const char*, std::int32_t> bajas[] = {
            {"00", 1000}, {"SM", 1005}, {"BI", 1010}, {"BE", 1015}, {"PR", 1020}, {"EN", 1025}, {"AL", 1030}};
        const auto b = std::find_if(std::begin(bajas), std::end(bajas),
                                    [&](const auto& f) { return codigo == f.first; });
        if (!codigo.empty() && codigo[0] == '+') clave = valor + 10000;
        else if (b != std::end(bajas)) clave = b->second;
        else if (valor >= 1 && valor <= 99) clave = 2000 + valor;
        else clave = 14000;
    } else {
        clave = codigo == "SU" ? 15001 : codigo == "GN" ? 15002 : 15000;
    }
    return static_cast<std::int16_t>(std::clamp(clave, -32768, 32767));
}

}  // namespace

void clParcela::IniciaPlantas() {
    ultimaPlanta_ = -1;
    limitePlantas_ = 1;
    plantas_.assign(3, DatPLT{});
    IniciaCentroides();
}

void clParcela::NuevaPlanta() {
    ++ultimaPlanta_;
    // The slots grow in steps of 8 past the growth mark. A mark read from a
    // file is not trusted: the slots always reach the new floor and never
    // shrink.
    const auto ultima = static_cast<std::size_t>(ultimaPlanta_);
    if (ultimaPlanta_ >= limitePlantas_ || ultima >= plantas_.size()) {
        plantas_.resize(std::max(plantas_.size(), ultima + 9));
        limitePlantas_ = ultimaPlanta_ + 7;
    }
}

void clParcela::IniciaCentroides() {
    centroides_.assign(256, DatCENT{});
    ultimoCentroide_ = -1;
    limiteCentroides_ = 254;
    IniciaAlturas();
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        DatPLT& p = plantas_[static_cast<std::size_t>(i)];
        p.NumCentroides = -1;
        p.PrimerCentroide = -1;
    }
}

void clParcela::IniciaAlturas() {
    alturasCentroides_.assign(1024, 0);
    ultimaAltura_ = -1;
    limiteAlturas_ = 1022;
}

void clParcela::OrdenaPlantas() {
    if (ultimaPlanta_ < 1) return;
    const auto ultima = static_cast<std::size_t>(ultimaPlanta_);
    // Bubble passes: equal keys keep their order.
    auto burbuja = [&](auto despues) {
        for (std::size_t pasada = 0; pasada < ultima; ++pasada)
            for (std::size_t j = 0; j < ultima; ++j)
                if (despues(plantas_[j], plantas_[j + 1])) std::swap(plantas_[j], plantas_[j + 1]);
    };
    if (general_.Normas != NormasRustica) {
        for (std::size_t i = 0; i <= ultima; ++i) plantas_[i].Orden = ClaveOrden(plantas_[i]);
        burbuja([](const DatPLT& a, const DatPLT& b) { return a.Orden > b.Orden; });
        for (std::size_t i = 0; i <= ultima; ++i) plantas_[i].Orden = 0;
    } else {
        burbuja([](const DatPLT& a, const DatPLT& b) { return QuitaBlancos(a.Codigo) > QuitaBlancos(b.Codigo); });
    }
}

const DatPLT* clParcela::PlantaActualValida() const {
    if (plantaActual_ < 0 || plantaActual_ > ultimaPlanta_) return nullptr;
    const DatPLT& p = plantas_[static_cast<std::size_t>(plantaActual_)];
    return CodigoValido(p) ? &p : nullptr;
}

DescPlanta clParcela::LeePlanta() const {
    CompruebaInicio();
    const DatPLT* p = PlantaActualValida();
    if (!p) LanzaError(ErrPlantaNoValida, "Planta no válida");
    DescPlanta d;
    d.Codigo = QuitaBlancos(p->Codigo);
    d.Nombre = QuitaBlancos(p->Nombre);
    d.ArchivoSLV = QuitaBlancos(p->ArchivoSLV);
    d.Foto = FotoPlanta(*p);
    d.NumSimboliza = p->NumSimboliza;
    d.SpfPlanta = p->SpfPlanta;
    d.SpfCubierta = p->SpfCubierta;
    d.SpfDescubierta = p->SpfDescubierta;
    return d;
}

void clParcela::GuardaPlanta(DescPlanta& d) {
    CompruebaInicio();
    d.Codigo = QuitaBlancos(d.Codigo);
    const bool rustica = general_.Normas == NormasRustica;
    if (d.Codigo == "SU" || d.Codigo == "GN" || rustica || d.NumSimboliza < 1) d.NumSimboliza = 1;
    d.SpfPlanta = SuperficieValida(d.SpfPlanta);
    d.SpfCubierta = SuperficieValida(d.SpfCubierta);
    d.SpfDescubierta = SuperficieValida(d.SpfDescubierta);
    const std::string nombre = SubcadenaCaracteres(QuitaBlancos(d.Nombre), 0, AnchoNombre);
    const std::string foto = SubcadenaCaracteres(QuitaBlancos(d.Foto), 0, AnchoFotoA + AnchoFotoB);

    if (BuscaPlanta(d.Codigo)) {
        DatPLT& p = plantas_[static_cast<std::size_t>(plantaActual_)];
        auto actualiza = [&](auto& campo, const auto& valor) {
            if (campo == valor) return;
            campo = valor;
            modificado_ = true;
        };
        if (QuitaBlancos(p.Nombre) != nombre) actualiza(p.Nombre, nombre);
        actualiza(p.NumSimboliza, d.NumSimboliza);
        actualiza(p.SpfPlanta, d.SpfPlanta);
        actualiza(p.SpfCubierta, d.SpfCubierta);
        actualiza(p.SpfDescubierta, d.SpfDescubierta);
        if (FotoPlanta(p) != foto) {
            PonFoto(p, foto);
            modificado_ = true;
        }
        if (modificado_) MarcaSuperficiesDesfasadas();
        return;
    }

    std::int16_t nivel = 0;
    const std::string descripcion = defCroquis::AnalizaCodigoPlanta(d.Codigo, nivel);
    if (descripcion.empty()) LanzaError(ErrCodigoPlanta, "Código de planta inválido (clParcela)");
    NuevaPlanta();
    plantaActual_ = ultimaPlanta_;
    DatPLT p;
    p.TextosCero = false;
    p.Nivel = rustica ? 0 : nivel;
    p.NumSimboliza = d.NumSimboliza;
    p.NumCentroides = -1;
    p.PrimerCentroide = -1;
    p.Codigo = d.Codigo;
    p.Nombre = nombre.empty() ? descripcion : nombre;
    p.ArchivoSLV = QuitaBlancos(general_.RefCatastral) + d.Codigo + ".slv";
    d.ArchivoSLV = p.ArchivoSLV;
    PonFoto(p, foto);
    p.SpfPlanta = d.SpfPlanta;
    p.SpfCubierta = d.SpfCubierta;
    p.SpfDescubierta = d.SpfDescubierta;
    plantas_[static_cast<std::size_t>(ultimaPlanta_)] = std::move(p);
    modificado_ = true;
    MarcaSuperficiesDesfasadas();
}

std::int32_t clParcela::NumPlantas() const {
    CompruebaInicio();
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i)
        if (CodigoValido(plantas_[static_cast<std::size_t>(i)])) ++n;
    return n;
}

bool clParcela::BuscaPlanta(const std::string& codigo) {
    CompruebaInicio();
    const std::string c = QuitaBlancos(codigo);
    std::int16_t nivel = 0;
    if (defCroquis::AnalizaCodigoPlanta(c, nivel).empty() || ultimaPlanta_ < 0) return false;
    if (plantaActual_ >= 0 && plantaActual_ <= ultimaPlanta_ &&
        QuitaBlancos(plantas_[static_cast<std::size_t>(plantaActual_)].Codigo) == c)
        return true;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        if (QuitaBlancos(plantas_[static_cast<std::size_t>(i)].Codigo) == c) {
            plantaActual_ = i;
            return true;
        }
    }
    return false;
}

std::int32_t clParcela::ListaPlantas(std::vector<std::string>& codigos) const {
    CompruebaInicio();
    codigos.assign(17, "");
    std::size_t n = 0;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        const DatPLT& p = plantas_[static_cast<std::size_t>(i)];
        if (!defCroquis::EsCodigoPlanta(p.Codigo)) continue;
        codigos[n++] = QuitaBlancos(p.Codigo);
        if (n == codigos.size() - 1) codigos.resize(n + 17);
    }
    return static_cast<std::int32_t>(n);
}

bool clParcela::QuitarPlantaActual() {
    CompruebaInicio();
    if (!PlantaActualValida()) return false;
    // The slot stays with its other data, so the indexes of the other
    // floors do not move; the floor drawing is not deleted.
    plantas_[static_cast<std::size_t>(plantaActual_)].Codigo.clear();
    modificado_ = true;
    MarcaSuperficiesDesfasadas();
    return true;
}

std::string clParcela::TextoPlantaActual() const {
    CompruebaInicio();
    if (!PlantaActualValida()) return "Planta: ?\r\n";
    const DescPlanta d = LeePlanta();
    return "Planta: " + d.Codigo + "  " + d.Nombre + "\r\n";
}
