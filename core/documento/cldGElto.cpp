/*
 * Holds one graphic element: identity fields that can be written once, attributes checked against
 * the element's type and centroid kind, and three growable lists (points, coincidences,
 * boundaries), each read through its own cursor. Setters refuse wrong writes through LanzaError
 * and clamp numbers into fixed ranges, so the order of writes matters: Tipo before Centroide,
 * Centroide before Estilo and the cadastral fields, and Estilo before RefCat. CopiaDesde rebuilds
 * an element from another in that order and skips any write that throws. CambiarCodigo changes
 * identity only within narrow limits. Centroid types keep stored surface data, while other types
 * measure their own points.
 */
#include "core/documento/cldGElto.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/vocabulario/defDat.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"

namespace {

// Clamps in 64-bit and then narrows, so any 32-bit argument fits before clamping. Ancho(0) stores
// 1 and Ancho(20000) stores 9999.
template <class T>
T Limita(std::int64_t v, std::int64_t minimo, std::int64_t maximo) {
    return static_cast<T>(std::clamp(v, minimo, maximo));
}

bool EsMUC(std::int16_t centroide) { return defDat::EsEstiloMUC(centroide); }

// The five style values that Estilo accepts and that CompruebaRefCat requires.
bool EsEstiloModo(std::int16_t e) { return e == 22 || e == 33 || e == 44 || e == 55 || e == 66; }

// The two types that may carry a centroid kind and stored surface data.
bool EsCentroide(std::int16_t tipo) { return tipo == 102 || tipo == 303; }

// Runs one step of a copy; a refused write is skipped and the copy goes on.
template <class F>
void Intenta(F&& f) {
    try {
        f();
    } catch (const ErrorSistema&) {
    }
}

}  // namespace

// Storage starts at capacity + 4 points (64), three coincidences and capacity + 2 boundaries (16).
// Borra then sets every field to its empty state.
cldGElto::cldGElto() {
    puntos_.resize(capPuntos_ + 4);
    coincidencias_.resize(3);
    linderos_.resize(capLinderos_ + 2);
    Borra();
}

// ---------------------------------------------------------------------------
// What the element is

std::string cldGElto::Codigo() const {
    // An element whose code was never set, or was cleared by Borra, throws here instead of
    // returning an empty string.
    if (codigo_.empty()) LanzaError(51653, "Código vacío (clDG)");
    return codigo_;
}

void cldGElto::Codigo(const std::string& valor) {
    // The code can be written only once. Even a second write with the same value is refused until
    // Borra or CambiarCodigo.
    if (!codigo_.empty()) LanzaError(51651, "Reintento de escribir código (cldG)");
    codigo_ = defGeneral::QuitaBlancos(valor);
    const std::size_t n = LongitudCaracteres(codigo_);
    // The count is in characters after trimming, so a code of blanks only counts as 0 and is
    // refused. A refused code leaves codigo_ empty.
    if (n < 1 || n > 16) {
        codigo_.clear();
        LanzaError(51652, "Código no válido (clDG)");
    }
}

void cldGElto::Tipo(std::int16_t valor) {
    // The type is writable once: any current value that is a valid type code blocks the write.
    // Borra resets it to 0.
    if (defGraf::EsTipoCodigo(tipo_)) LanzaError(51654, "Reintento de escribir Tipo (cldG)");
    if (!defGraf::EsTipoCodigo(valor)) LanzaError(51655, "Tipo no válido (clDG)");
    tipo_ = valor;
}

void cldGElto::Centroide(std::int16_t valor) {
    // Needs a centroid type (102 or 303) first and accepts the centroid only once. Borra resets it
    // to -1.
    if (!EsCentroide(tipo_)) LanzaError(51665, "Centroide acompaña a tipo no válido (cldG)");
    if (defGraf::EsEstiloCentroide(centroide_)) LanzaError(51662, "Reintento de escribir centroide (cldG)");
    if (!defGraf::EsEstiloCentroide(valor)) LanzaError(51663, "Centroide no válido (clDG)");
    centroide_ = valor;
}

std::int16_t cldGElto::Estilo() const {
    // Reading also checks type and centroid, so a style left over from an earlier centroid kind
    // cannot be read.
    if (tipo_ != 303) LanzaError(51670, "Estilo acompaña a tipo no válido (cldG)");
    if (!EsMUC(centroide_)) LanzaError(51670, "Estilo acompaña a centroide no válido (cldG)");
    if (!EsEstiloModo(estilo_)) LanzaError(51669, "Estilo vacío (cldG)");
    return estilo_;
}

void cldGElto::Estilo(std::int16_t valor) {
    if (tipo_ != 303) LanzaError(51670, "Estilo acompaña a tipo no válido (cldG)");
    if (!EsMUC(centroide_)) LanzaError(51670, "Estilo acompaña a centroide no válido (cldG)");
    if (!EsEstiloModo(valor)) LanzaError(51668, "Estilo no válido (clDG)");
    estilo_ = valor;
}

// ---------------------------------------------------------------------------
// Plain attributes

bool cldGElto::HayElin() const { return tipo_ == 203 ? hayElin_ : false; }

void cldGElto::HayElin(bool valor) {
    if (tipo_ != 203) LanzaError(51667, "Entidad Lineal acompaña a tipo no válido (cldG)");
    hayElin_ = valor;
}

void cldGElto::Id(std::int32_t valor) {
    if (valor < 0) LanzaError(51661, "Identificador no válido (clDG)");
    id_ = valor;
}

void cldGElto::Elin(std::int32_t valor) {
    if (valor < 0) LanzaError(51658, "Entidad Lineal no válida (clDG)");
    // A non-negative value is accepted for every type, but only type 203 keeps it. Every other
    // type stores 0.
    elin_ = tipo_ == 203 ? valor : 0;
}

std::string cldGElto::Rotulo() const {
    // An empty label throws. RefCroquis, and CopiaDesde through Intenta, rely on this to skip
    // unlabelled elements.
    if (rotulo_.empty()) LanzaError(51659, "Rótulo vacío (clDG)");
    return rotulo_;
}

void CompruebaLongitudTexto(const std::string& texto, const std::string& que) {
    const std::size_t n = LongitudCaracteres(texto);
    if (n > LongitudMaximaTexto)
        throw ErrorSistema(NumeroDesbordamiento, "Texto demasiado largo: " + que + " de " + std::to_string(n) +
                                                     " caracteres; el archivo admite " +
                                                     std::to_string(LongitudMaximaTexto) + " (clDG)");
}

void cldGElto::CompruebaTextos() const {
    // A text of no more bytes than the limit has no more characters either:
    // only longer ones are trimmed and counted.
    auto comprueba = [](const std::string& t, const char* que) {
        if (t.size() > LongitudMaximaTexto) CompruebaLongitudTexto(defGeneral::QuitaBlancos(t), que);
    };
    comprueba(SuperCodigo, "supercódigo");
    comprueba(AtrTextual, "atributo textual");
    comprueba(AtrImagen, "atributo de imagen");
    comprueba(Imagen, "nombre de imagen");
    // rotulo_ is already trimmed by its setter, so it is counted as stored. The public texts are
    // trimmed first because the file keeps them without blanks.
    if (rotulo_.size() > LongitudMaximaTexto) CompruebaLongitudTexto(rotulo_, "rótulo");
}

void cldGElto::Rotulo(const std::string& valor) {
    // The text is trimmed and checked before it is stored, so a refused label leaves the previous
    // one in place.
    std::string t = defGeneral::QuitaBlancos(valor);
    CompruebaLongitudTexto(t, "rótulo");
    rotulo_ = std::move(t);
}

void cldGElto::Ancho(std::int32_t valor) { ancho_ = Limita<std::int16_t>(valor, 1, 9999); }

void cldGElto::Alto(std::int32_t valor) { alto_ = Limita<std::int16_t>(valor, 1, 9999); }

// ---------------------------------------------------------------------------
// Cadastral attributes

void cldGElto::Parcela(std::int32_t valor) {
    switch (centroide_) {
    // The upper bound depends on the centroid kind. With centroid 1130, a value of 500 is stored
    // as 329, and a negative value is stored as 0.
    case 1130: case 1140: parcela_ = Limita<std::int32_t>(valor, 0, 329); break;
    case 1230: case 1240: parcela_ = Limita<std::int32_t>(valor, 0, 999); break;
    case 1330: case 1340: parcela_ = Limita<std::int32_t>(valor, 0, 99999); break;
    default: LanzaError(51663, "Centroide no válido (Par)(clDG)");
    }
}

void cldGElto::Manzana(std::int32_t valor) {
    if (centroide_ != 1130 && centroide_ != 1140 && centroide_ != 1150)
        LanzaError(51663, "Centroide no válido (Mzn)(clDG)");
    manzana_ = Limita<std::int32_t>(valor, 0, 99999);
}

void cldGElto::Cuadricula(std::int32_t valor) {
    if (centroide_ != 1230 && centroide_ != 1240) LanzaError(51663, "Centroide no válido (Cua)(clDG)");
    cuadricula_ = Limita<std::int16_t>(valor, 0, 99);
}

void cldGElto::Plano(const std::string& valor) {
    switch (centroide_) {
    case 1130: case 1140: case 1150: case 1230: case 1240: break;
    default: LanzaError(51663, "Centroide no válido (Pln)(clDG)");
    }
    // Pads on the left with seven blanks and keeps the characters from length minus seven on, so
    // "ab" becomes five blanks followed by "AB".
    const std::string t = "       " + defGeneral::QuitaBlancos(valor);
    plano_ = defGeneral::Mayusculas(SubcadenaCaracteres(t, LongitudCaracteres(t) - 7));
}

std::string cldGElto::CaractIni() const {
    // Left-pads with zeros and keeps the last two characters, so "7" reads as "07".
    const std::string t = "000" + caractIni_;
    return SubcadenaCaracteres(t, LongitudCaracteres(t) - 2);
}

void cldGElto::CaractIni(const std::string& valor) {
    if (centroide_ != 1230 && centroide_ != 1240) LanzaError(51663, "Centroide no válido (CrI)(clDG)");
    caractIni_ = defGeneral::QuitaBlancos(valor);
}

static bool EsRustico(std::int16_t c) { return c == 1330 || c == 1340 || c == 1350; }

void cldGElto::Poligono(std::int32_t valor) {
    if (!EsRustico(centroide_)) LanzaError(51663, "Centroide no válido (Pol)(clDG)");
    poligono_ = Limita<std::int16_t>(valor, 0, 999);
}

void cldGElto::ZonaCon(std::int32_t valor) {
    if (!EsRustico(centroide_)) LanzaError(51663, "Centroide no válido (Pol)(clDG)");
    zonaCon_ = Limita<std::int16_t>(valor, 0, 99);
}

void cldGElto::EntMenor(std::int32_t valor) {
    if (!EsRustico(centroide_)) LanzaError(51663, "Centroide no válido (Pol)(clDG)");
    entMenor_ = Limita<std::int16_t>(valor, 0, 999);
}

static bool LlevaPortal(std::int16_t c) { return c == 1140 || c == 1240 || c == 1540; }

std::string cldGElto::Duplicado() const {
    // Returns a single blank when nothing was stored, otherwise only the first character.
    return duplicado_.empty() ? std::string(" ") : SubcadenaCaracteres(duplicado_, 0, 1);
}

void cldGElto::Duplicado(const std::string& valor) {
    if (!LlevaPortal(centroide_)) LanzaError(51663, "Centroide no válido (Dup)(clDG)");
    duplicado_ = defGeneral::QuitaBlancos(valor);
}

void cldGElto::Policia(std::int32_t valor) {
    if (!LlevaPortal(centroide_)) LanzaError(51663, "Centroide no válido (Plc)(clDG)");
    policia_ = Limita<std::int16_t>(valor, 0, 9999);
}

void cldGElto::Via(std::int32_t valor) {
    if (!LlevaPortal(centroide_)) LanzaError(51663, "Centroide no válido (Vía)(clDG)");
    via_ = Limita<std::int32_t>(valor, 0, 99999);
}

void cldGElto::Paraje(std::int32_t valor) {
    if (centroide_ != 1540) LanzaError(51663, "Centroide no válido (Paraje)(clDG)");
    paraje_ = Limita<std::int32_t>(valor, 0, 99999);
}

std::string cldGElto::RefCroquis() const {
    if (centroide_ != 1415) LanzaError(51663, "Centroide no válido (Croquis)(clDG)");
    const std::string r = Rotulo();
    const auto p = r.find('.');
    // Keeps the label up to its first dot, so "ABC.1" gives "ABC" and a label without a dot is
    // returned whole.
    return p == std::string::npos ? r : r.substr(0, p);
}

std::string cldGElto::RefCat() const {
    // The reference is composed from the separate fields for the listed centroid kinds and read as
    // stored only for the last group. Any other type or kind gives an empty string.
    if (tipo_ != 303) return "";
    using defGeneral::FormatoNumeroFijo;
    switch (centroide_) {
    case 1130: case 1140: case 1150:
        return FormatoNumeroFijo(manzana_, 5, 0) + defGeneral::CodigoDosCaracteres(parcela_) + plano_;
    case 1230: case 1240:
        return CaractIni() + FormatoNumeroFijo(cuadricula_, 2, 0) + FormatoNumeroFijo(parcela_, 3, 0) + plano_;
    case 1330: case 1340: case 1350:
        return FormatoNumeroFijo(entMenor_, 3, 0) + FormatoNumeroFijo(zonaCon_, 2, 0) +
               FormatoNumeroFijo(poligono_, 3, 0) + FormatoNumeroFijo(parcela_, 5, 0);
    case 1531: case 1536: case 1540: case 1550:
        // A stored reference that is not exactly 14 characters reads as empty.
        return LongitudCaracteres(refCat_) == 14 ? refCat_ : std::string();
    default:
        return "";
    }
}

std::string cldGElto::CompruebaRefCat() const {
    // Returns "Error" or an empty string rather than a flag. RefCat checks for emptiness, and
    // ValidaRefCat returning 0 marks a reference that failed validation.
    if (tipo_ != 303 || !EsMUC(centroide_) || !EsEstiloModo(estilo_)) return "Error";
    std::int32_t tipos = 0;
    if (defDat::ValidaRefCat(refCat_, tipos) == 0) return "Error";
    return "";
}

void cldGElto::RefCat(const std::string& valor) {
    if (!EsMUC(centroide_)) LanzaError(51663, "Centroide no válido (RefCat)(clDG)");
    const std::string t = defGeneral::QuitaBlancos(valor);
    // The length is counted after trimming, in characters.
    if (LongitudCaracteres(t) != 14) LanzaError(51671, "Referencia catastral no válida: <>14 (clDG)");
    refCat_ = defGeneral::Mayusculas(t);
    // A rejected reference is not kept: refCat_ is emptied before the throw, and the message
    // carries the rejected text.
    if (!CompruebaRefCat().empty()) {
        const std::string ref = refCat_;
        refCat_.clear();
        LanzaError(51671, "Referencia catastral no válida: " + ref + " Error (clDG)");
    }
    std::int32_t tipos = 0;
    defDat::ValidaRefCat(refCat_, tipos);
    // Bit 0 of the result from ValidaRefCat allows the urban split and bit 1 allows the rustic
    // split.
    const bool urbana = (tipos & 1) != 0;
    const bool rustica = (tipos & 2) != 0;

    auto limpiaRustica = [&] {
        poligono_ = 0;
        parcela_ = 0;
        delegacion_ = 0;
        municipio_ = 0;
        sector_.clear();
    };
    auto limpiaUrbana = [&] {
        manzana_ = 0;
        parcela_ = 0;
        plano_.clear();
    };
    auto divideUrbana = [&] {
        std::string codParcela;
        return defDat::DivideRefUrbana(refCat_, codParcela, plano_, parcela_, manzana_);
    };
    auto divideRustica = [&] {
        return defDat::DivideRefRustica(refCat_, sector_, delegacion_, municipio_, poligono_, parcela_);
    };
    // Both groups of fields are cleared first, so nothing from an earlier reference survives.
    // parcela_ belongs to both groups.
    limpiaRustica();
    limpiaUrbana();
    switch (estilo_) {
    // Style 33 tries the rustic split first. If that fails, a successful urban split turns the
    // style into 22, and with neither split the style becomes 44 and both groups stay cleared.
    case 33:
        if (rustica && divideRustica()) return;
        limpiaRustica();
        if (urbana && divideUrbana()) {
            estilo_ = 22;
        } else {
            limpiaUrbana();
            estilo_ = 44;
        }
        return;
    // Style 22 is the mirror case: urban first, then rustic, which turns the style into 33, and
    // otherwise style 44.
    case 22:
        if (urbana && divideUrbana()) return;
        limpiaUrbana();
        if (rustica && divideRustica()) {
            estilo_ = 33;
        } else {
            limpiaRustica();
            estilo_ = 44;
        }
        return;
    // Any other style keeps the reference but leaves every derived field cleared.
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// Surface data

void cldGElto::SpEstado(std::int16_t valor) {
    // Ignored on non-centroid types. Any value other than 1, 2 or 4 is stored as 0.
    if (!EsCentroide(tipo_)) return;
    spEstado_ = (valor == 1 || valor == 2 || valor == 4) ? valor : 0;
}

double cldGElto::Superficie() const {
    // A centroid reports its stored area only when its state is 2 or 4, and 0 otherwise. Every
    // other type measures its point list.
    if (EsCentroide(tipo_)) return (spEstado_ == 2 || spEstado_ == 4) ? superficie_ : 0.0;
    double area, longitud;
    bool cerrada;
    SuperficieLongitud(area, longitud, cerrada);
    return area;
}

void cldGElto::Superficie(double valor) {
    if (EsCentroide(tipo_)) superficie_ = valor;
}

double cldGElto::SpGeom() const {
    if (EsCentroide(tipo_)) return (spEstado_ == 2 || spEstado_ == 4) ? spGeom_ : 0.0;
    // A non-centroid reports the same measured area as Superficie.
    return Superficie();
}

void cldGElto::SpGeom(double valor) {
    if (EsCentroide(tipo_)) spGeom_ = valor;
}

double cldGElto::Perimetro() const {
    if (EsCentroide(tipo_)) return (spEstado_ == 2 || spEstado_ == 4) ? perimetro_ : 0.0;
    double area, longitud;
    bool cerrada;
    SuperficieLongitud(area, longitud, cerrada);
    return longitud;
}

void cldGElto::Perimetro(double valor) {
    if (EsCentroide(tipo_)) perimetro_ = valor;
}

void cldGElto::SuperficieLongitud(double& area, double& longitud, bool& cerrada) const {
    area = 0;
    longitud = 0;
    cerrada = false;
    const std::int32_t n = NPuntos();
    // With fewer than two points, area, length and the closed flag stay 0, 0 and false.
    if (n < 2) return;
    // The measure closes an open list in a spare entry after the last point.
    std::vector<PuntoXY> lista(static_cast<std::size_t>(n) + 1);
    for (std::int32_t i = 0; i < n; ++i) lista[i] = PuntoXY{puntos_[i].X, puntos_[i].Y};
    // The closed flag comes from AreaLongitudPuntos rather than from comparing the first and last
    // points here.
    cerrada = math_.AreaLongitudPuntos(area, longitud, n, lista);
}

// ---------------------------------------------------------------------------
// Dimensions

void cldGElto::AcotDesp(std::int32_t valor) {
    if (tipo_ != 311) LanzaError(51655, "Tipo no válido (Acot) (cldG)");
    // Clamps to -100..100 and then places the label at once, so the endpoints must be set before
    // this call.
    acotDesp_ = Limita<std::int16_t>(valor, -100, 100);
    ColocaRotuloAcotacion();
}

void cldGElto::ColocaRotuloAcotacion() {
    const clMath& m = math_;
    Z0 = 0;
    Angulo = 0;
    double a = 0;
    double d = m.DistanciaAzimut(a, AcotX1, AcotY1, AcotX2, AcotY2);
    // Coincident endpoints put the label on the first point with angle 0 and no offset.
    if (d == 0) {
        X0 = AcotX1;
        Y0 = AcotY1;
        return;
    }
    const double piMedios = m.PiMedios();
    // For an azimuth in (π/2, 3π/2] the endpoints are swapped and the signed distance negated.
    // Swapping reverses the direction, so the recomputed azimuth lies half a turn away and outside
    // that range.
    if (a > piMedios && a <= 3 * piMedios) {
        std::swap(AcotX1, AcotX2);
        std::swap(AcotY1, AcotY2);
        AcotDist = -AcotDist;
        d = m.DistanciaAzimut(a, AcotX1, AcotY1, AcotX2, AcotY2);
    }
    // The label runs linearly from the first endpoint (-100) through the midpoint (0) to the
    // second endpoint (100). With d = 10 and a displacement of 50, t = 7.5.
    const double t = (acotDesp_ + 100.0) * d / 200.0;
    const double px = AcotX1 + t * std::cos(a);
    const double py = AcotY1 + t * std::sin(a);
    a = m.NormalizaAngulo(a);
    Angulo = static_cast<float>(a);
    // The perpendicular offset grows with the label height and the scale. With alto 40 and Escala
    // 1000, h = 40 × 0.25 × 1000 / 10000 = 1.
    const double h = alto_ * 0.25 * Escala / 10000.0;
    X0 = px - h * std::sin(a);
    Y0 = py + h * std::cos(a);
}

// ---------------------------------------------------------------------------
// Lists

std::int32_t cldGElto::NELinCoincidentes() const {
    std::int32_t n = 0;
    // Counts entries with a positive entity number. Because the list is sorted largest first,
    // these come before any zero entries.
    for (std::int32_t i = 0; i <= ultCoin_; ++i)
        if (coincidencias_[i].Elin > 0) ++n;
    return n;
}

bool cldGElto::EsTipoLinea() const { return tipo_ == 201 || tipo_ == 202 || tipo_ == 203 || tipo_ == 401; }

void cldGElto::Borra() {
    SuperCodigo.clear();
    DescCodigo.clear();
    Escala = 1.0;
    Nivel = 0;
    TipolAtr.clear();
    AtrTextual.clear();
    AtrImagen.clear();
    Imagen.clear();
    Angulo = 0;
    X0 = Y0 = Z0 = 0;
    AcotDist = AcotX1 = AcotY1 = AcotX2 = AcotY2 = 0;
    Abstracta = false;
    SpCroquis = 0;
    Puerta.clear();
    Escalera.clear();

    tipo_ = 0;
    // -1 is the "no centroid" value that Centroide's once-only check expects.
    centroide_ = -1;
    estilo_ = 0;
    codigo_.clear();
    id_ = 0;
    elin_ = 0;
    hayElin_ = false;
    rotulo_.clear();
    alto_ = 1;
    ancho_ = 1;
    xMin_ = yMin_ = zMin_ = xMax_ = yMax_ = zMax_ = 0;
    spEstado_ = 0;
    superficie_ = spGeom_ = perimetro_ = 0;
    parcela_ = 0;
    manzana_ = 0;
    cuadricula_ = 0;
    plano_.clear();
    // Matches the member's initial value, so CaractIni reads "00" after a reset.
    caractIni_ = "00";
    poligono_ = zonaCon_ = entMenor_ = 0;
    delegacion_ = municipio_ = 0;
    sector_.clear();
    duplicado_.clear();
    policia_ = 0;
    via_ = 0;
    paraje_ = 0;
    refCat_.clear();
    acotDesp_ = 0;

    // Only the counters and cursors are reset. Storage and capacities keep their size for reuse.
    ultPunto_ = -1;
    cursorPunto_ = 0;
    ultCoin_ = -1;
    cursorCoin_ = 0;
    ultLindero_ = -1;
    cursorLindero_ = 0;
}

static void LanzaSiDesborda(std::int32_t indice) {
    // Stops the upper index from overflowing when AmpliaPuntos or AmpliaLinderos adds one.
    if (indice == std::numeric_limits<std::int32_t>::max()) LanzaDesbordamiento();
}

void cldGElto::AmpliaPuntos() {
    LanzaSiDesborda(ultPunto_);
    ++ultPunto_;
    // Grows by 64 while always keeping four spare entries. When the 61st point arrives, capacity
    // goes from 60 to 124 and storage to 128.
    if (ultPunto_ >= capPuntos_) {
        capPuntos_ += 64;
        puntos_.resize(static_cast<std::size_t>(capPuntos_) + 4);
    }
}

void cldGElto::AmpliaCoincidencias() {
    // Indices 0..2 only: a fourth coincidence throws and leaves the three already stored
    // unchanged.
    if (ultCoin_ + 1 >= 3) LanzaError(51657, "Número de coincidencias excesivo (clDG)");
    ++ultCoin_;
}

void cldGElto::AmpliaLinderos() {
    LanzaSiDesborda(ultLindero_);
    ++ultLindero_;
    if (ultLindero_ >= capLinderos_) {
        capLinderos_ += 16;
        linderos_.resize(static_cast<std::size_t>(capLinderos_) + 2);
    }
}

void cldGElto::AñadePunto(double X, double Y, double Z) {
    // The point is counted before its height is checked. If the check throws, the entry stays
    // counted with X, Y and height 0, and the extents are not updated.
    AmpliaPuntos();
    Punto& p = puntos_[ultPunto_];
    p.X = X;
    p.Y = Y;
    p.Z = 0;
    // A height beyond the single-precision range cannot be kept.
    if (std::isfinite(Z) && std::fabs(Z) > std::numeric_limits<float>::max()) LanzaDesbordamiento();
    p.Z = static_cast<float>(Z);
    // The first point sets all extents, and on line types it also becomes the anchor X0, Y0. Later
    // points only widen the extents.
    if (ultPunto_ == 0) {
        xMin_ = xMax_ = X;
        yMin_ = yMax_ = Y;
        zMin_ = zMax_ = Z;
        if (EsTipoLinea()) {
            X0 = X;
            Y0 = Y;
        }
    } else {
        if (X < xMin_) xMin_ = X;
        if (Y < yMin_) yMin_ = Y;
        if (Z < zMin_) zMin_ = Z;
        if (X > xMax_) xMax_ = X;
        if (Y > yMax_) yMax_ = Y;
        if (Z > zMax_) zMax_ = Z;
    }
    // On line types Z0 always follows the highest point added so far.
    if (EsTipoLinea()) Z0 = zMax_;
}

bool cldGElto::PrimerPunto() {
    cursorPunto_ = 0;
    return ultPunto_ >= 0;
}

bool cldGElto::LeePunto(double& X, double& Y, double& Z) {
    // Returns false once past the last point, and on every call after that until PrimerPunto
    // resets the cursor.
    if (cursorPunto_ < 0 || cursorPunto_ > ultPunto_) return false;
    const Punto& p = puntos_[cursorPunto_++];
    X = p.X;
    Y = p.Y;
    // A type 202 element reads Z0 for every point instead of each point's own stored height.
    Z = tipo_ == 202 ? Z0 : static_cast<double>(p.Z);
    return true;
}

void cldGElto::CierraLinea() {
    // Needs at least three points. Only X and Y are compared, and the appended point copies the
    // first point in full, including its height.
    if (ultPunto_ < 2) return;
    const Punto primero = puntos_[0];
    if (puntos_[ultPunto_].X == primero.X && puntos_[ultPunto_].Y == primero.Y) return;
    AmpliaPuntos();
    puntos_[ultPunto_] = primero;
}

void cldGElto::BorraPuntos() {
    ultPunto_ = -1;
    cursorPunto_ = 0;
    xMin_ = yMin_ = zMin_ = xMax_ = yMax_ = zMax_ = 0;
    // Also clears the anchor, so a line's X0, Y0 and Z0 are set again by the next AñadePunto.
    X0 = Y0 = Z0 = 0;
}

void cldGElto::AñadeCoincidencia(std::int32_t Elin, const std::string& Codigo) {
    const std::string nombre = defGeneral::QuitaBlancos(Codigo);
    // The code is checked before the list grows, so a refused entry uses no slot. Entity numbers
    // below 1 are stored as 0.
    if (nombre.empty()) LanzaError(51660, "Entidad lineal coincidente sin código (clDG)");
    AmpliaCoincidencias();
    coincidencias_[ultCoin_] = Coincidencia{Elin < 1 ? 0 : Elin, nombre};
    // Largest entity number first; equal numbers keep their order.
    for (std::int32_t pasada = 0; pasada < ultCoin_; ++pasada)
        for (std::int32_t j = 0; j < ultCoin_; ++j)
            if (coincidencias_[j].Elin < coincidencias_[j + 1].Elin)
                std::swap(coincidencias_[j], coincidencias_[j + 1]);
}

bool cldGElto::PrimeraCoincidencia() {
    cursorCoin_ = 0;
    return ultCoin_ >= 0;
}

bool cldGElto::LeeCoincidencia(std::int32_t& Elin, std::string& Codigo) {
    if (cursorCoin_ < 0 || cursorCoin_ > ultCoin_) return false;
    const Coincidencia& c = coincidencias_[cursorCoin_++];
    Elin = c.Elin;
    Codigo = defGeneral::QuitaBlancos(c.Codigo);
    return true;
}

void cldGElto::BorraCoincidencias() {
    ultCoin_ = -1;
    cursorCoin_ = 0;
}

void cldGElto::AñadeLindero(std::int32_t IdL) {
    // Accepts positive identifiers and the separator -1. A value already present, including -1, is
    // silently ignored.
    if (IdL < 1 && IdL != -1) LanzaError(51666, "Lindero no válido (clDG)");
    for (std::int32_t i = 0; i <= ultLindero_; ++i)
        if (linderos_[i] == IdL) return;
    AmpliaLinderos();
    linderos_[ultLindero_] = IdL;
}

bool cldGElto::PrimerLindero() {
    cursorLindero_ = 0;
    return ultLindero_ >= 0;
}

bool cldGElto::LeeLindero(std::int32_t& IdL) {
    if (cursorLindero_ < 0 || cursorLindero_ > ultLindero_) return false;
    IdL = linderos_[cursorLindero_++];
    return true;
}

void cldGElto::BorraLinderos() {
    ultLindero_ = -1;
    cursorLindero_ = 0;
}

// ---------------------------------------------------------------------------
// Copy and change of code

void cldGElto::CopiaDesde(const cldGElto& o) {
    if (&o == this) return;
    // Everything is cleared first, so fields the source does not carry stay at their empty values.
    Borra();
    Intenta([&] { Tipo(o.Tipo()); });
    const std::int16_t t = tipo_;
    std::int16_t s = 0;
    if (EsCentroide(t)) {
        Intenta([&] { Centroide(o.Centroide()); });
        // s is read from the source, so the cadastral switches below follow the source's kind.
        // Each setter there still throws, and is skipped, if this element's centroid write was
        // refused.
        s = o.Centroide();
    }
    if (t == 303 && EsMUC(s)) {
        // Estilo must come before RefCat, because RefCat validates against the style and may
        // change it.
        Intenta([&] { Estilo(o.Estilo()); });
        Intenta([&] { RefCat(o.RefCat()); });
    }
    if (t == 203) Intenta([&] { HayElin(o.HayElin()); });
    Intenta([&] { Codigo(o.Codigo()); });
    DescCodigo = o.DescCodigo;
    Escala = o.Escala;
    Nivel = o.Nivel;
    SuperCodigo = o.SuperCodigo;
    TipolAtr = o.TipolAtr;
    AtrTextual = o.AtrTextual;
    AtrImagen = o.AtrImagen;
    Intenta([&] { Id(o.Id()); });
    Intenta([&] { Elin(o.Elin()); });
    // Ancho and Alto clamp rather than throw, so they need no Intenta.
    Ancho(o.Ancho());
    Alto(o.Alto());
    Angulo = o.Angulo;
    X0 = o.X0;
    Y0 = o.Y0;
    // For line types these anchor values are overwritten when copiaPuntos adds points, because
    // AñadePunto sets X0, Y0 and Z0 from the points.
    Z0 = o.Z0;

    // The source's points as its LeePunto gives them (a contour line reads
    // every point at its own height).
    auto copiaPuntos = [&] {
        for (std::int32_t i = 0; i <= o.ultPunto_; ++i) {
            const Punto& p = o.puntos_[i];
            const double z = o.tipo_ == 202 ? o.Z0 : static_cast<double>(p.Z);
            Intenta([&] { AñadePunto(p.X, p.Y, z); });
        }
    };
    switch (t) {
    case 102:
    case 303:
        if (t == 303) Intenta([&] { Rotulo(o.Rotulo()); });
        // The state is copied before the points, because a centroid copies points, boundaries and
        // surface data only when its state ends up 2 or 4.
        SpEstado(o.SpEstado());
        if (spEstado_ == 2 || spEstado_ == 4) {
            copiaPuntos();
            for (std::int32_t i = 0; i <= o.ultLindero_; ++i)
                Intenta([&] { AñadeLindero(o.linderos_[i]); });
            Superficie(o.Superficie());
            SpGeom(o.SpGeom());
            Perimetro(o.Perimetro());
        }
        break;
    case 111:
        Imagen = o.Imagen;
        break;
    case 201:
    case 202:
    case 203:
    case 401:
        copiaPuntos();
        for (std::int32_t i = 0; i <= o.ultCoin_; ++i)
            Intenta([&] { AñadeCoincidencia(o.coincidencias_[i].Elin, o.coincidencias_[i].Codigo); });
        break;
    case 301:
        Intenta([&] { Rotulo(o.Rotulo()); });
        break;
    case 311:
        AcotDist = o.AcotDist;
        AcotX1 = o.AcotX1;
        AcotX2 = o.AcotX2;
        AcotY1 = o.AcotY1;
        AcotY2 = o.AcotY2;
        Intenta([&] { Rotulo(o.Rotulo()); });
        Intenta([&] { AcotDesp(o.AcotDesp()); });
        break;
    default:
        break;
    }
    Abstracta = o.Abstracta;

    switch (s) {
    case 1130: case 1140:
        Intenta([&] { Plano(o.Plano()); });
        Intenta([&] { Manzana(o.Manzana()); });
        Intenta([&] { Parcela(o.Parcela()); });
        break;
    case 1150:
        Intenta([&] { Plano(o.Plano()); });
        Intenta([&] { Manzana(o.Manzana()); });
        break;
    case 1230: case 1240:
        Intenta([&] { Plano(o.Plano()); });
        Intenta([&] { CaractIni(o.CaractIni()); });
        Intenta([&] { Cuadricula(o.Cuadricula()); });
        Intenta([&] { Parcela(o.Parcela()); });
        break;
    case 1330: case 1340: case 1350:
        Intenta([&] { Poligono(o.Poligono()); });
        Intenta([&] { ZonaCon(o.ZonaCon()); });
        Intenta([&] { EntMenor(o.EntMenor()); });
        // Kind 1350 has no parcel, because Parcela refuses it.
        if (s != 1350) Intenta([&] { Parcela(o.Parcela()); });
        break;
    default:
        break;
    }
    switch (s) {
    case 1140: case 1240: case 1540:
        Intenta([&] { Duplicado(o.Duplicado()); });
        Intenta([&] { Policia(o.Policia()); });
        Intenta([&] { Via(o.Via()); });
        if (s == 1540) Intenta([&] { Paraje(o.Paraje()); });
        break;
    case 1415:
        SpCroquis = o.SpCroquis;
        Puerta = o.Puerta;
        Escalera = o.Escalera;
        break;
    default:
        break;
    }
}

bool cldGElto::CambiarCodigo(const std::string& NCodigo, std::int16_t NTipo, std::int16_t NCentroide,
                             const std::string& NDescCodigo, bool NHayElin) {
    // Every check below returns false before any field changes, so a refused change leaves the
    // element untouched.
    const std::string nombre = defGeneral::QuitaBlancos(NCodigo);
    const std::size_t n = LongitudCaracteres(nombre);
    if (n < 1 || n > 16) return false;
    if (!defGraf::EsTipoCodigo(NTipo)) return false;
    if (EsCentroide(NTipo) && !defGraf::EsEstiloCentroide(NCentroide)) return false;
    // The type may change only between 201 and 203. Otherwise it must stay the same.
    const bool lineas = (NTipo == 201 || NTipo == 203) && (tipo_ == 201 || tipo_ == 203);
    if (NTipo != tipo_ && !lineas) return false;
    // When either the old or the new type carries a centroid, the centroid kind must stay the
    // same. Between other types it is replaced freely.
    if ((EsCentroide(NTipo) || EsCentroide(tipo_)) && NCentroide != centroide_) return false;

    codigo_ = nombre;
    tipo_ = NTipo;
    centroide_ = NCentroide;
    DescCodigo = NDescCodigo;
    // Becoming type 201 drops the height and the linear-entity link. Becoming type 203 takes the
    // new flag and drops the entity number when the flag is false.
    if (NTipo == 201) {
        Z0 = 0;
        elin_ = 0;
        hayElin_ = false;
    } else if (NTipo == 203) {
        hayElin_ = NHayElin;
        if (!NHayElin) elin_ = 0;
    }
    return true;
}
