/*
 * Implements the write rules of the shared pen model. Most setters check AdmiteEscritura and
 * return when given the value already stored. They then validate or clamp the value against the
 * LimitesPluma passed at construction, store it, and call the matching hook so the screen or paper
 * pen can update its output. Style numbers go through Entero16 and the shared name lists.
 * PonMarcasSinValor stores marks that the defaults differ from, so a following
 * AplicaValoresIniciales stores every default through the setters and fires their hooks.
 */
#include "core/plumas/PlumaModelo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"

// Name stored with FuenteTrazos whenever a font lookup fails.
const char* const NombreFuenteTrazos = "(Básica sistema Selvatro)";

// Screen widths run from 1 to 250 pixels; sizes are not limited, so tamañoMin and tamañoMax stay 0
// and are never read.
LimitesPluma LimitesPantalla() {
    LimitesPluma l{};
    l.grosorLineaMin = 1;
    l.grosorLineaMax = 250;
    l.grosorSimboloMin = 1;
    l.grosorSimboloMax = 250;
    l.grosorTextoMin = 1;
    l.grosorTextoMax = 250;
    l.limitaTamaños = false;
    l.tamañoMin = 0;
    l.tamañoMax = 0;
    return l;
}

// Paper widths run from 0.025 mm (0.1 mm for text strokes) to 10 mm, and sizes are clamped to
// 0.025–500 mm.
LimitesPluma LimitesPapel() {
    LimitesPluma l{};
    l.grosorLineaMin = 0.025;
    l.grosorLineaMax = 10;
    l.grosorSimboloMin = 0.025;
    l.grosorSimboloMax = 10;
    l.grosorTextoMin = 0.1;
    l.grosorTextoMax = 10;
    l.limitaTamaños = true;
    l.tamañoMin = 0.025;
    l.tamañoMax = 500;
    return l;
}

namespace {

// Dash and gap lengths, in millimetres.
constexpr double TrazoMin = 0.025;
// Dash and gap inputs are clamped to this range before LongitudDispositivo converts them.
constexpr double TrazoMax = 100;

// A style number goes through a 16-bit integer before it is looked up: one
// that does not fit is the run-time overflow error.
std::int32_t Entero16(std::int64_t v) {
    // For example, 40000 throws, while -5 passes unchanged.
    if (v < -32768 || v > 32767) throw ErrorSistema(6, "Desbordamiento");
    return static_cast<std::int32_t>(v);
}

// A style number written to a pen field: brought into 16 bits first, then
// kept out when it is the field's own value or not one the list names. True
// when written.
bool FijaNumeroEstilo(std::int32_t& campo, std::int64_t valor, bool (*valido)(std::int32_t)) {
    const std::int32_t n = Entero16(valor);
    // Skipping an unchanged number keeps callers from restarting the dash pattern for nothing.
    if (n == campo || !valido(n)) return false;
    campo = n;
    return true;
}

// Strips leading and trailing whitespace; an all-blank string gives an empty string.
std::string Recorta(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Compares byte by byte through tolower, so differing lengths are unequal at once.
bool IgualSinMayusculas(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool EsCarpeta(const std::string& ruta) { return archivos().Estado(ruta).EsCarpeta(); }

}  // namespace

// mat_ is declared before piCuartos_, so it is built before Pi() is called here.
PlumaModelo::PlumaModelo(const LimitesPluma& limites)
    : limites_(limites), piCuartos_(mat_.Pi() / 4) {
    VaciaFuenteTrazos();
}

// A style number is valid when its name in the shared lists is not "?".
// Callers have already brought the number into the 16-bit range.
bool PlumaModelo::EsTipoLineaValido(std::int32_t n) {
    return defGeneral::NombreTipoLinea(static_cast<std::int16_t>(n)) != "?";
}
bool PlumaModelo::EsTipoSimboloValido(std::int32_t n) {
    // Unlike the other checks, this one tests the range itself, because FijaTipoSimbolo does not
    // go through Entero16; -32768 is rejected.
    return n >= -32767 && n <= 32767 && defGeneral::NombreSimbolo(static_cast<std::int16_t>(n)) != "?";
}
bool PlumaModelo::EsTipoTramaValido(std::int32_t n) {
    return defGeneral::NombreTrama(static_cast<std::int16_t>(n)) != "?";
}
bool PlumaModelo::EsEstiloFuenteValido(std::int32_t n) {
    return defGraf::NombreEstiloTexto(static_cast<std::int16_t>(n)) != "?";
}
bool PlumaModelo::EsJustificacionValida(std::int32_t n) {
    return defGraf::NombreJustificacion(static_cast<std::int16_t>(n)) != "?";
}

double PlumaModelo::LimitaTamaño(double v) const {
    if (!limites_.limitaTamaños) return v;
    // Paper example: 0.01 becomes 0.025 and 600 becomes 500.
    return std::clamp(v, limites_.tamañoMin, limites_.tamañoMax);
}

void PlumaModelo::FijaColor(std::int32_t valor) {
    if (!AdmiteEscritura() || valor == color_) return;
    color_ = valor;
    AlCambiarColor();
}

void PlumaModelo::FijaGrosorLinea(double valor) {
    if (!AdmiteEscritura() || valor == grosorLinea_) return;
    // Paper example: 0.02 mm is stored as 0 and 12 mm as 10. The equality test above compares the
    // input, so writing 12 again while 10 is stored runs the hook again.
    if (valor < limites_.grosorLineaMin) valor = 0;
    else if (valor > limites_.grosorLineaMax) valor = limites_.grosorLineaMax;
    grosorLinea_ = valor;
    AlCambiarGrosorLinea();
}

void PlumaModelo::FijaTipoLinea(std::int64_t valor) {
    if (AdmiteEscritura() && FijaNumeroEstilo(tipoLinea_, valor, EsTipoLineaValido)) {
        // The continuous flag is brought in step with the new type before the pattern restarts.
        continuo_ = EsTipoContinuo(tipoLinea_);
        IniciaPatron();
    }
}

void PlumaModelo::FijaTrazoEnLinea(double valor) {
    if (!AdmiteEscritura() || valor == trazoEnLinea_) return;
    // Example: 0.01 mm is stored as 0.025 and then converted to device units.
    trazoEnLinea_ = std::clamp(valor, TrazoMin, TrazoMax);
    trazoDispositivo_ = LongitudDispositivo(trazoEnLinea_);
    IniciaPatron();
}

void PlumaModelo::FijaEspacioEnLinea(double valor) {
    if (!AdmiteEscritura() || valor == espacioEnLinea_) return;
    espacioEnLinea_ = std::clamp(valor, TrazoMin, TrazoMax);
    espacioDispositivo_ = LongitudDispositivo(espacioEnLinea_);
    IniciaPatron();
}

void PlumaModelo::FijaTipoSimbolo(std::int64_t valor) {
    if (!AdmiteEscritura() || valor == tipoSimbolo_) return;
    // An out-of-range number is ignored here rather than raising the overflow error.
    if (valor < -32767 || valor > 32767) return;
    const auto n = static_cast<std::int32_t>(valor);
    if (!EsTipoSimboloValido(n)) return;
    tipoSimbolo_ = n;
}

void PlumaModelo::FijaTipoUsSimbolo(std::int32_t valor) {
    if (!AdmiteEscritura() || valor == tipoUsSimbolo_ || valor < 1) return;
    // The number is held in 16 bits.
    if (valor > 32767) throw ErrorSistema(6, "Desbordamiento");
    // On success CargarSimbolos stores the number in tipoUsSimbolo_; on failure it empties the
    // store.
    CargarSimbolos(valor);
}

void PlumaModelo::FijaGrosorSimbolo(double valor) {
    if (!AdmiteEscritura() || valor == grosorSimbolo_) return;
    grosorSimbolo_ = std::clamp(valor, limites_.grosorSimboloMin, limites_.grosorSimboloMax);
}

void PlumaModelo::FijaTamañoSimbolo(double valor) {
    if (!AdmiteEscritura() || valor == tamañoSimbolo_) return;
    tamañoSimbolo_ = LimitaTamaño(valor);
    AlCambiarTamañoSimbolo();
}

void PlumaModelo::FijaAnguloSimbolo(double radianes) {
    if (!AdmiteEscritura()) return;
    if (!std::isfinite(radianes)) return;
    // Non-finite angles are dropped above; the rest are normalised into [0, 2π).
    anguloSimbolo_ = mat_.NormalizaAngulo(radianes);
}

void PlumaModelo::FijaFuenteUsSimbolo(const std::string& carpeta) {
    std::string c = Recorta(carpeta);
    if (!c.empty() && (c.back() == '/' || c.back() == '\\')) c.pop_back();
    if (!EsCarpeta(c)) return;
    fuenteUsSimbolo_ = c + "/";
    VaciaSimbolos();
}

void PlumaModelo::FijaTipoTrama(std::int64_t valor) {
    // The result of FijaNumeroEstilo is not needed because no hook follows a fill-type change.
    if (AdmiteEscritura()) FijaNumeroEstilo(tipoTrama_, valor, EsTipoTramaValido);
}

void PlumaModelo::FijaColorTrama(std::int32_t valor) {
    if (!AdmiteEscritura()) return;
    // There is no equality test and no hook; the value is stored as given.
    colorTrama_ = valor;
}

bool PlumaModelo::BuscaFuente(std::string& nombre, std::int16_t& numero) const {
    return defGraf::BuscaFuente(nombre, numero);
}

void PlumaModelo::FijaFuenteTexto(const std::string& nombre) {
    if (!AdmiteEscritura() || IgualSinMayusculas(nombre, fuenteTexto_)) return;
    std::string n = nombre;
    // Starts from the current number; a non-empty name makes BuscaFuente search by name, and an
    // empty one by this number.
    std::int16_t numero = fuenteNumero_;
    // A font that is not installed falls back to the stroke font.
    if (BuscaFuente(n, numero)) GuardaFuente(n, numero);
    else GuardaFuente(NombreFuenteTrazos, FuenteTrazos);
}

void PlumaModelo::FijaFuenteNumero(std::int32_t numero) {
    if (!AdmiteEscritura() || numero == fuenteNumero_) return;
    // Only the 16-bit range raises the error; an unknown number in range falls back to the stroke
    // font.
    if (numero < -32768 || numero > 32767) throw ErrorSistema(6, "Desbordamiento");
    // The empty name makes BuscaFuente search by number and return the name it finds.
    std::string n;
    auto num = static_cast<std::int16_t>(numero);
    if (BuscaFuente(n, num)) GuardaFuente(n, num);
    else GuardaFuente(NombreFuenteTrazos, FuenteTrazos);
}

void PlumaModelo::FijaEstiloFuente(std::int64_t valor) {
    if (AdmiteEscritura()) FijaNumeroEstilo(estiloFuente_, valor, EsEstiloFuenteValido);
}

void PlumaModelo::FijaJustificacion(std::int64_t valor) {
    if (AdmiteEscritura()) FijaNumeroEstilo(justificacion_, valor, EsJustificacionValida);
}

void PlumaModelo::FijaAnchoTexto(double valor) {
    if (!AdmiteEscritura() || valor == anchoTexto_) return;
    anchoTexto_ = LimitaTamaño(valor);
    AlCambiarAnchoTexto();
}

void PlumaModelo::FijaAltoTexto(double valor) {
    if (!AdmiteEscritura() || valor == altoTexto_) return;
    altoTexto_ = LimitaTamaño(valor);
    AlCambiarAltoTexto();
}

void PlumaModelo::FijaAnguloTexto(double radianes) {
    if (!AdmiteEscritura()) return;
    if (!std::isfinite(radianes)) return;
    double a = mat_.NormalizaAngulo(radianes);
    // 8·π/4 is a full turn. Angles within 0.005 rad of 0 or 2π are snapped to 0, so 6.28 is stored
    // as 0.
    if (a < 0.005 || std::fabs(8 * piCuartos_ - a) < 0.005) a = 0;
    anguloTexto_ = a;
}

void PlumaModelo::FijaGrosorTexto(double valor) {
    if (!AdmiteEscritura() || valor == grosorTexto_) return;
    grosorTexto_ = std::clamp(valor, limites_.grosorTextoMin, limites_.grosorTextoMax);
}

void PlumaModelo::PonMarcasSinValor() {
    grosorLinea_ = -1.0;
    tipoLinea_ = -1;
    continuo_ = EsTipoContinuo(tipoLinea_);
    trazoEnLinea_ = -1.0;
    espacioEnLinea_ = -1.0;
    // Colour, fill colour, angles and font are not reset here.
    tipoSimbolo_ = SinTipoSimbolo;
    grosorSimbolo_ = -1.0;
    tamañoSimbolo_ = -1.0;
    tipoTrama_ = -1;
    estiloFuente_ = -1;
    justificacion_ = -1;
    anchoTexto_ = -1.0;
    altoTexto_ = -1.0;
    grosorTexto_ = -1.0;
}

void PlumaModelo::AplicaValoresIniciales() {
    // Each setter compares against the unset marks, so every default is stored and its hook or
    // IniciaPatron runs.
    FijaTipoLinea(0);
    FijaTrazoEnLinea(8.0);
    FijaEspacioEnLinea(2.0);
    FijaTipoSimbolo(1);
    // A minimum of 1 identifies the screen ranges (1 pixel); the paper pen gets 0.1 mm.
    FijaGrosorSimbolo(limites_.grosorSimboloMin == 1 ? 1.0 : 0.1);
    FijaTamañoSimbolo(4.0);
    FijaAnguloSimbolo(0);
    FijaTipoTrama(0);
    FijaColorTrama(0xD0D0D0);
    FijaEstiloFuente(0);
    FijaJustificacion(0);
    FijaAnchoTexto(1.8);
    FijaAltoTexto(2.0);
    FijaAnguloTexto(0);
    FijaGrosorTexto(limites_.grosorTextoMin == 1 ? 1.0 : 0.1);
}

int PlumaModelo::EstiloRellenoTrama(int modo) const {
    // Any nonzero mode is transparent; fill types other than 2–7 fill solid.
    if (modo != 0) return erTransparente;
    switch (TipoTrama()) {
        case 2: return erHorizontal;
        case 3: return erVertical;
        case 4: return erDiagonalDescendente;
        case 5: return erDiagonalAscendente;
        case 6: return erCruz;
        case 7: return erCruzDiagonal;
        default: return erSolido;
    }
}

// ---- User symbols ----

void PlumaModelo::VaciaSimbolos() {
    tipoUsSimbolo_ = -1;
    ultimoPuntoSimbolo_ = 0;
    // The two default records keep PuntosSimbolo non-empty when no symbol is loaded.
    puntosSimbolo_.assign(2, PuntoSimbolo{});
}

void PlumaModelo::CargarSimbolos(std::int32_t n) {
    if (n > 0 && n <= 32767) {
        std::int32_t ultimo = 0;
        std::vector<PuntoSimbolo> puntos;
        // The file is read into locals, so the store is replaced only when the read succeeds;
        // otherwise it falls through to VaciaSimbolos.
        if (LeeArchivoSimbolo(RutaSimboloUsuario(fuenteUsSimbolo_, n), ultimo, puntos)) {
            ultimoPuntoSimbolo_ = ultimo;
            puntosSimbolo_ = std::move(puntos);
            tipoUsSimbolo_ = static_cast<std::int16_t>(n);
            return;
        }
    }
    VaciaSimbolos();
}
