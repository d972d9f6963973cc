// The surfaces of a parcel: the sketch centroids of every floor loaded from
// the floors' graphic files, and the floor and global surfaces computed from
// them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

using defGeneral::FormatoNumero;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

constexpr const char* Fin = "\r\n";
// The start of inverted extents; any real coordinate widens them.
constexpr double Lejos = 1E+30;
constexpr std::int16_t NormasUrbana = 15;
constexpr std::int16_t NivelCentroideParcela = 35;
constexpr std::int16_t NivelLocal = 25;
// The number of use slots a floor gets before AñadeUso reports too many.
constexpr std::int16_t MaximoUsos = 48;
constexpr std::int16_t UsoDescubierto = 5001;
constexpr std::int16_t UsoSinIdentificar = 5003;

// An empty text also counts as blank.
bool EnBlanco(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

std::string Dec2(double v) { return FormatoNumero(v, 1, 2); }
std::string Mt2(double v) { return Dec2(v) + " mt2"; }

// Extents that nothing widened yet, with their centre at 0.
void ExtensionVacia(ExtensionSeis& e) { e = {Lejos, Lejos, -Lejos, -Lejos, 0, 0}; }

// A floor whose load failed keeps inverted extents, so it widens nothing.
void Amplia(ExtensionSeis& e, const DatPLT& p) {
    e[0] = std::min(e[0], p.XMin);
    e[1] = std::min(e[1], p.YMin);
    e[2] = std::max(e[2], p.XMax);
    e[3] = std::max(e[3], p.YMax);
}

// Slots 4 and 5 hold the midpoints: X from 10 to 30 gives 20. Extents that no floor widened still
// centre at 0, since 1e30 plus half of -2e30 is 0.
void Centra(ExtensionSeis& e) {
    e[4] = e[0] + (e[2] - e[0]) * 0.5;
    e[5] = e[1] + (e[3] - e[1]) * 0.5;
}

// A number as FormatoNumeroFijo writes it without decimals, at least n
// figures; the common case of a plain non-negative value written directly.
std::string CifrasFijas(double v, std::size_t n) {
    // Negative, huge or NaN values go to FormatoNumeroFijo; the rest add 0.49987654321 and take
    // the floor. With n 4, 12.6 gives 0013 and 12.5 gives 0012.
    if (!(v >= 0 && v < 1e15)) return defGeneral::FormatoNumeroFijo(v, static_cast<std::int16_t>(n), 0);
    std::string t = std::to_string(static_cast<std::int64_t>(std::floor(v + 0.49987654321)));
    if (t.size() < n) t.insert(0, n - t.size(), '0');
    return t;
}

// One piece of a centroid's sort key, in code-page bytes n wide: a number
// rounded and zero-filled, a text blank-filled, an empty value "0" and blanks.
void PiezaClave(std::string& clave, std::string_view valor, std::size_t n) {
    // n must be at least 1. A blank value with n 4 gives "0" followed by three blanks.
    const auto a = valor.find_first_not_of(' ');
    if (a == std::string_view::npos) {
        clave += '0';
        clave.append(n - 1, ' ');
        return;
    }
    const std::string_view t = valor.substr(a, valor.find_last_not_of(' ') - a + 1);
    // Leading zeros are dropped but one figure always stays. With n 4, "007" gives 0007 and "0"
    // gives 0000, while 12345 is kept whole at five bytes.
    if (t.size() <= 15 && t.find_first_not_of("0123456789") == std::string_view::npos) {
        // Plain figures: the number itself, zero-filled.
        const std::string_view cifras = t.substr(std::min(t.find_first_not_of('0'), t.size() - 1));
        if (cifras.size() < n) clave.append(n - cifras.size(), '0');
        clave += cifras;
        return;
    }
    std::string numero(t);
    // A signed or decimal number that EsNumero accepts is parsed and written through CifrasFijas,
    // so 3.7 gives 0004 with n 4. A value of -2 goes on to FormatoNumeroFijo instead.
    if (t.find_first_not_of("0123456789+-.,eE") == std::string_view::npos && defGeneral::EsNumero(numero)) {
        // EsNumero leaves the text with "." and perhaps a leading "+".
        double v = 0;
        const char* desde = numero.data() + (numero[0] == '+' ? 1 : 0);
        const auto r = std::from_chars(desde, numero.data() + numero.size(), v);
        if (r.ec == std::errc() && std::isfinite(v) && std::fabs(v) < 1e15) {
            clave += CifrasFijas(v, n);
            return;
        }
    }
    // Any other text becomes code-page bytes, blank-filled and cut to n, so "A" with n 4 gives A
    // and three blanks.
    std::string b = Utf8AAnsi(t);
    if (b.size() < n) b.append(n - b.size(), ' ');
    clave.append(b, 0, n);
}

// The pieces come in this order: Texto2 and Texto1 four wide, Escalera three, the trimmed
// reference exactly eight, and the door four. Keys compare byte by byte, so earlier pieces decide
// first.
std::string ClaveCentroide(const DatCENT& c) {
    std::string clave;
    clave.reserve(24);
    PiezaClave(clave, c.Texto2, 4);
    PiezaClave(clave, c.Texto1, 4);
    PiezaClave(clave, c.Escalera, 3);
    const std::string ref = Utf8AAnsi(QuitaBlancos(c.RefCroquis)) + std::string(8, ' ');
    clave.append(ref, 0, 8);
    PiezaClave(clave, c.Puerta, 4);
    return clave;
}

// The growth step of the centroid list's mark.
constexpr std::int32_t PasoCentroides = 256;

// One more slot at the end of a list: past its growth mark the mark grows by
// a step and the list keeps a free slot beyond the last one.
template <typename T>
void AmpliaLista(std::vector<T>& lista, std::int32_t& ultimo, std::int32_t& limite, std::int32_t paso) {
    // Example: ultimo 255 and limite 256 with step 256. ultimo becomes 256 and reaches the mark,
    // limite becomes 512, and the list is made at least 514 long. After each call ultimo is a
    // valid index.
    ++ultimo;
    if (ultimo >= limite) limite += paso;
    const auto tamaño = static_cast<std::size_t>(std::max(limite, ultimo) + 2);
    if (lista.size() >= tamaño) return;
    // The memory grows geometrically under the marks' steps.
    if (lista.capacity() < tamaño) lista.reserve(std::max(tamaño, lista.capacity() * 2));
    lista.resize(tamaño);
}

}  // namespace

void clParcela::AmpliaCentroides() { AmpliaLista(centroides_, ultimoCentroide_, limiteCentroides_, PasoCentroides); }

void clParcela::AmpliaAlturas() { AmpliaLista(alturasCentroides_, ultimaAltura_, limiteAlturas_, 1024); }

// No computation gives ERR, a computation older than later changes gives ATN, and otherwise the
// result is empty.
std::string clParcela::LineaCalculoPlanta(const clDat& doc) {
    if (!doc.HaySuperficies()) return std::string("ERR: ¡ No hay cálculo de superficies !") + Fin;
    if (doc.SuperficiesDesfasadas())
        return std::string("ATN: ¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !") + Fin;
    return "";
}

// The list is reset, then every floor with a floor code is loaded in slot order, so each floor's
// centroids sit in one run. The parcel extents take every loaded floor. The floors' extents are
// widened only under rustic norms, and skip GN and SU.
std::string clParcela::CargaCentroides() {
    CompruebaInicio();
    std::string log = "Carga de centroides en Parcela: " + RefCatastral() + Fin;
    IniciaCentroides();
    if (NumPlantas() < 1) return log + "ERR: No hay plantas" + Fin;
    ExtensionVacia(general_.ExtensionParcela);
    ExtensionVacia(general_.ExtensionPlantas);
    // The list is sized once, for every element the floors' headers announce
    // and one growth step: grown floor by floor it would be moved to new
    // memory again and again.
    std::size_t cabida = centroides_.size() + PasoCentroides;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        const DatPLT& p = plantas_[static_cast<std::size_t>(i)];
        if (defCroquis::EsCodigoPlanta(QuitaBlancos(p.Codigo))) cabida += ElementosPlanta(p);
    }
    centroides_.reserve(cabida);
    std::int32_t plantas = 0;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        const std::string codigo = QuitaBlancos(plantas_[static_cast<std::size_t>(i)].Codigo);
        if (!defCroquis::EsCodigoPlanta(codigo)) continue;
        log += CargaCentroidesPlanta(i);
        const DatPLT& p = plantas_[static_cast<std::size_t>(i)];
        Amplia(general_.ExtensionParcela, p);
        if (general_.Normas == NormasRustica && codigo != "GN" && codigo != "SU") Amplia(general_.ExtensionPlantas, p);
        ++plantas;
    }
    Centra(general_.ExtensionParcela);
    Centra(general_.ExtensionPlantas);
    // Runs after the extents are centred, since the sheet is sized from the general data copied at
    // this point.
    AjustaHojaCroquis();
    modificado_ = true;
    return log + Fin + "Número de Plantas: " + std::to_string(plantas) + "." + Fin;
}

// The scale is only ever raised; a scale at or above the one the sheet needs leaves every field as
// it was. Lines per sheet are (AltoPapel - 73) / 4, at least 5, so a paper height of 297 gives 56.
// An ErrorSistema is swallowed, and fields set before it stay.
void clParcela::AjustaHojaCroquis() {
    try {
        DescParcela d;
        CopiaDatosGenerales(d);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const double s = defCroquis::MedidasHojaCroquis(d, x1, y1, x2, y2);
        if (general_.Escala >= s) return;
        general_.Escala = s;
        // The text factor is 2500 under rustic norms and 200 otherwise, divided by the new scale.
        general_.FactorTexto = defCroquis::FactorTextoCroquis((general_.Normas == NormasRustica ? 2500.0 : 200.0) / s);
        const double lineas = std::max((static_cast<double>(general_.AltoPapel) - 27 - 46) / 4, 5.0);
        general_.LineasHoja = static_cast<std::int16_t>(std::min(std::nearbyint(lineas), 32767.0));
    } catch (const ErrorSistema&) {
    }
}

// The floor's counts are reset and its run begins at the next free slot before the file opens, so
// a floor that fails to open has no centroids.
std::string clParcela::CargaCentroidesPlanta(std::int32_t slot) {
    DatPLT& p = plantas_[static_cast<std::size_t>(slot)];
    const std::string codigo = QuitaBlancos(p.Codigo);
    std::string log = "-------------------- Planta " + codigo + Fin;
    p.SpfCP = 0;
    p.XMin = p.YMin = Lejos;
    p.XMax = p.YMax = -Lejos;
    p.NumCentroides = 0;
    p.PrimerCentroide = ultimoCentroide_ + 1;
    std::int32_t cargados = 0;
    double sumaCP = 0;

    std::unique_ptr<clDat> doc;
    const std::string r = AbreArchivoPlanta(p.ArchivoSLV, false, doc);
    if (!r.empty()) return log + r + Fin;
    try {
        // With no computation at all, units without a surface are skipped without a line each,
        // since the floor-wide line already tells why.
        const bool sinCalculo = !doc->HaySuperficies();
        log += LineaCalculoPlanta(*doc);
        const std::int16_t normas = general_.Normas;
        // Room for every element of the file, so that the list is not moved
        // while it grows.
        const auto cabida = static_cast<std::size_t>(ultimoCentroide_ + 2) +
                            static_cast<std::size_t>(std::max(doc->NumeroElementos(), 0));
        if (centroides_.capacity() < cabida) centroides_.reserve(std::max(cabida, centroides_.capacity() * 2));
        // Per-floor caches keyed by the untrimmed text: GN labels map to their analysis, other
        // references to their use id.
        std::unordered_map<std::string, std::pair<bool, defCroquis::AnalisisReferencia>> subparcelas;
        std::unordered_map<std::string, std::pair<bool, std::int16_t>> usos;
        for (bool hay = doc->PrimerElto(); hay; hay = doc->SiguienteElto()) {
            // The document's work element is only read: no copy of its points.
            const cldGElto& e = doc->LeeElto();
            // Only type 303 with style 1415 is read; other elements are passed over silently.
            if (e.Tipo() != 303 || e.Centroide() != 1415) continue;
            // The label names the centroid in the log lines; it is made only
            // for a line.
            std::string ref = e.RefCroquis();
            // The stair counts only when there is a door, and the two texts are split only then.
            const bool conPuerta = !EnBlanco(e.Puerta);
            const bool conEscalera = conPuerta && !EnBlanco(e.Escalera);
            std::string texto1, texto2;
            if (conEscalera) defCroquis::SeparaTextoCentroide(e.AtrTextual, texto1, texto2);
            auto etiqueta = [&] {
                std::string t = "Centroide: " + ref;
                if (conPuerta) t += "." + e.Puerta;
                if (conEscalera) t += "." + e.Escalera;
                if (conEscalera && !EnBlanco(texto1)) {
                    t += "." + texto1;
                    if (!EnBlanco(texto2)) t += "." + texto2;
                }
                return t;
            };
            auto xy = [&e] { return " X=" + Dec2(e.X0) + " Y=" + Dec2(e.Y0) + Fin; };
            if (e.SpEstado() != 2 && e.SpEstado() != 4) {
                if (!sinCalculo) log += "ERR: " + etiqueta() + ": no tiene calculada la superficie." + xy();
                continue;
            }
            // Level 35 centroids are never loaded; on GN their surfaces add up into the floor's
            // SpfCP.
            if (e.Nivel == NivelCentroideParcela) {
                if (codigo == "GN") sumaCP += e.SpCroquis;
                continue;
            }
            if (e.Nivel != NivelLocal) {
                log += "ERR: " + etiqueta() + ": Nivel catastral inesperado: " + std::to_string(e.Nivel) + "." + xy();
                continue;
            }
            bool valido = true;
            const char* mensaje = nullptr;
            defCroquis::AnalisisReferencia analisis;
            std::int16_t idUso = UsoSinIdentificar;
            // The checks depend on norms and floor. Under Urbana norms, GN labels are analysed for
            // storeys and heights, SU labels are checked for signs, and other floors look the
            // reference up as a use. Rustic labels are checked for signs. Under any other norms
            // every centroid is valid.
            if (normas == NormasUrbana && codigo == "GN") {
                // The same reference reads the same: each is analysed once a floor.
                auto [i, nueva] = subparcelas.try_emplace(e.Rotulo());
                if (nueva) {
                    std::string r = QuitaBlancos(i->first);
                    i->second.first = defCroquis::AnalizaReferencia(r, i->second.second);
                }
                valido = i->second.first;
                analisis = i->second.second;
                mensaje = ": Subparcela inválida.";
            } else if (normas == NormasUrbana && codigo == "SU") {
                std::string ref = Mayusculas(QuitaBlancos(e.Rotulo()));
                valido = defCroquis::ValidaSignosReferencia(ref) >= 1;
                mensaje = ": Calificación inválida.";
            } else if (normas == NormasUrbana) {
                auto [i, nuevo] = usos.try_emplace(ref);
                if (nuevo) {
                    std::string r = Mayusculas(QuitaBlancos(ref));
                    bool oficial = false;
                    i->second.first = defCroquis::BuscaCodigoUso(r, i->second.second, oficial);
                }
                valido = i->second.first;
                idUso = i->second.second;
                mensaje = ": Referencia de Local inválida.";
            } else if (normas == NormasRustica) {
                // On GN a rustic label keeps its case; on other floors it is upper-cased first.
                std::string ref = codigo == "GN" ? QuitaBlancos(e.Rotulo()) : Mayusculas(QuitaBlancos(e.Rotulo()));
                valido = defCroquis::ValidaSignosReferencia(ref) >= 1;
                mensaje = codigo == "GN" ? ": Subparcela inválida." : ": Referencia inválida.";
            }
            if (!valido) log += "ERR: " + etiqueta() + mensaje + xy();
            // A zero or NaN surface on a valid centroid is warned about but still loaded; on an
            // invalid one, only the ERR line is written.
            if (!(e.SpCroquis > 0)) {
                if (!valido) continue;
                log += "ATN: " + etiqueta() + ": Superficie nula." + xy();
            }
            if (!valido) continue;

            AmpliaCentroides();
            // The slot is reset before filling so that nothing of an earlier centroid remains.
            DatCENT& c = centroides_[static_cast<std::size_t>(ultimoCentroide_)];
            c = DatCENT{};
            c.Planta = codigo;
            c.NumAlturas = 0;
            c.PrimeraAltura = -1;
            // IdUso ends as 0 on Urbana GN, as the looked-up use on other Urbana floors except SU,
            // and as 5003 everywhere else.
            c.IdUso = UsoSinIdentificar;
            c.Rotulo = e.Rotulo();
            c.RefCroquis = std::move(ref);
            c.Puerta = e.Puerta;
            c.Escalera = e.Escalera;
            c.Texto1 = std::move(texto1);
            c.Texto2 = std::move(texto2);
            c.Superficie = e.SpCroquis;
            c.X = e.X0;
            c.Y = e.Y0;
            if (normas == NormasUrbana && codigo == "GN") {
                c.IdUso = 0;
                // Counts are clamped to the 16-bit range of the fields.
                c.SobreRasante = static_cast<std::int16_t>(std::clamp(analisis.SobreRasante, -32768, 32767));
                c.BajoRasante = static_cast<std::int16_t>(std::clamp(analisis.BajoRasante, -32768, 32767));
                c.NumAlturas = static_cast<std::int16_t>(std::min<std::size_t>(analisis.Alturas.size(), 32767));
                // The heights go to the shared list in one run; the centroid keeps their first
                // index and count.
                c.PrimeraAltura = ultimaAltura_ + 1;
                for (std::size_t k = 0; k < static_cast<std::size_t>(c.NumAlturas); ++k) {
                    AmpliaAlturas();
                    alturasCentroides_[static_cast<std::size_t>(ultimaAltura_)] = analisis.Alturas[k];
                }
            } else if (normas == NormasUrbana && codigo != "SU") {
                c.IdUso = idUso;
            }
            ++cargados;
        }
        // The header is read before the file is released. The floor's extents come from the
        // header, not from the centroids.
        DatINI cabecera;
        doc->DatosCabecera(cabecera);
        doc.reset();
        p.XMin = cabecera.XMin;
        p.YMin = cabecera.YMin;
        p.XMax = cabecera.XMax;
        p.YMax = cabecera.YMax;
        p.SpfCP = sumaCP;
        p.NumCentroides = static_cast<std::int16_t>(std::min(cargados, 32767));
        // A floor with no centroids gets no run.
        if (p.NumCentroides < 1) p.PrimerCentroide = -1;
    } catch (const ErrorSistema& e) {
        // The floor ends: what it loaded stays in the list, no floor points at it.
        doc.reset();
        p.SpfCP = 0;
        p.XMin = p.YMin = Lejos;
        p.XMax = p.YMax = -Lejos;
        p.NumCentroides = 0;
        return log + LineaErrorInforme(e) + Fin;
    }
    // Sorting runs only after a successful load.
    OrdenaCentroidesPlanta(p);
    return log + "Cargados " + std::to_string(cargados) + " centroides." + Fin;
}

void clParcela::OrdenaCentroidesPlanta(const DatPLT& p) {
    const std::int32_t primero = p.PrimerCentroide;
    if (p.NumCentroides <= 1 || primero < 0 || primero > ultimoCentroide_) return;
    // The run is cut at the last slot in use.
    const std::int32_t ultimo = std::min(primero + p.NumCentroides - 1, ultimoCentroide_);
    // A stable sort by the key: the order the passes of exchanges give.
    const auto n = static_cast<std::size_t>(ultimo - primero + 1);
    std::vector<std::string> claves(n);
    for (std::size_t k = 0; k < n; ++k) claves[k] = ClaveCentroide(centroides_[static_cast<std::size_t>(primero) + k]);
    // An already sorted run is left untouched.
    if (std::is_sorted(claves.begin(), claves.end())) return;
    std::vector<std::size_t> orden(n);
    for (std::size_t k = 0; k < n; ++k) orden[k] = k;
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return claves[a] < claves[b]; });
    // The slots take their new order where they are, cycle by cycle: slot k
    // receives the centroid that was in slot orden[k].
    const auto base = centroides_.begin() + primero;
    // Example with orden 2, 0, 1. Slot 0 is saved and takes slot 2, slot 2 takes slot 1, and slot
    // 1 takes the saved one, so the new slots hold the old 2, 0 and 1.
    for (std::size_t i = 0; i < n; ++i) {
        if (orden[i] == i) continue;
        DatCENT primeroDelCiclo = std::move(base[static_cast<std::ptrdiff_t>(i)]);
        std::size_t j = i;
        while (orden[j] != i) {
            const std::size_t siguiente = orden[j];
            base[static_cast<std::ptrdiff_t>(j)] = std::move(base[static_cast<std::ptrdiff_t>(siguiente)]);
            // Each slot placed is marked so that the outer loop skips it.
            orden[j] = j;
            j = siguiente;
        }
        base[static_cast<std::ptrdiff_t>(j)] = std::move(primeroDelCiclo);
        orden[j] = j;
    }
}

// ---- Global surfaces ----------------------------------------------------------

std::string clParcela::AñadeUso(std::int32_t slot, std::int16_t id, double superficie) {
    // A use already on the floor adds the surface to its slot, and a new use takes the next slot.
    // Past 48 uses, a new use's surface is dropped and the line "ERR: Demasiados usos" is
    // returned.
    DatPLT& p = plantas_[static_cast<std::size_t>(slot)];
    if (p.NumUsos < 1) {
        p.IdUso[0] = id;
        p.SpfUso[0] = superficie;
        p.NumUsos = 1;
        return "";
    }
    // min keeps a stored count above 48 from reading past the slots.
    const std::int16_t n = std::min<std::int16_t>(p.NumUsos, MaximoUsos);
    for (std::int16_t k = 0; k < n; ++k)
        if (p.IdUso[static_cast<std::size_t>(k)] == id) {
            p.SpfUso[static_cast<std::size_t>(k)] += superficie;
            return "";
        }
    if (n >= MaximoUsos) return "ERR: Demasiados usos";
    p.IdUso[static_cast<std::size_t>(n)] = id;
    p.SpfUso[static_cast<std::size_t>(n)] = superficie;
    p.NumUsos = static_cast<std::int16_t>(n + 1);
    return "";
}

// Floor totals and uses are cleared first, so a floor with no centroids ends with all its surfaces
// at 0.
std::string clParcela::SuperficiesPlanta(std::int32_t slot) {
    DatPLT& p = plantas_[static_cast<std::size_t>(slot)];
    const std::string codigo = QuitaBlancos(p.Codigo);
    std::string log = "-------------------- Planta " + codigo + Fin;
    DatGenPAR& g = general_;
    try {
        p.SpfPlanta = p.SpfSubparcelas = p.SpfCubierta = p.SpfDescubierta = p.SpfSobre = p.SpfBajo = 0;
        p.NumUsos = 0;
        p.IdUso.fill(-32766);
        p.SpfUso.fill(0);
        const std::int32_t primero = p.PrimerCentroide;
        const std::int32_t n = p.NumCentroides;
        // Run bounds out of range are treated as no centroids, and the floor's run is dropped.
        if (n < 1 || primero < 0 || primero > ultimoCentroide_) {
            p.NumCentroides = 0;
            p.PrimerCentroide = -1;
            return log + "ERR: No hay centroides" + Fin;
        }
        const std::int32_t ultimo = std::min(primero + n - 1, ultimoCentroide_);
        const bool gn = codigo == "GN";
        for (std::int32_t i = primero; i <= ultimo; ++i) {
            const DatCENT& c = centroides_[static_cast<std::size_t>(i)];
            const double s = c.Superficie;
            p.SpfSubparcelas += s;
            // On GN, a centroid with storeys above or below counts as covered. Above and below
            // surfaces are weighted by storeys, so 100 m² with SobreRasante 3 adds 300. Each of
            // its heights adds the full 100 to that use.
            if (gn) {
                if (c.SobreRasante > 0 || c.BajoRasante > 0) p.SpfCubierta += s;
                else p.SpfDescubierta += s;
                if (c.SobreRasante > 0) p.SpfSobre += c.SobreRasante * s;
                if (c.BajoRasante > 0) p.SpfBajo += c.BajoRasante * s;
                if (c.NumAlturas > 0 && c.PrimeraAltura >= 0 && c.PrimeraAltura <= ultimaAltura_) {
                    const std::int32_t fin = std::min(c.PrimeraAltura + c.NumAlturas - 1, ultimaAltura_);
                    for (std::int32_t k = c.PrimeraAltura; k <= fin; ++k) {
                        const std::string r = AñadeUso(slot, alturasCentroides_[static_cast<std::size_t>(k)], s);
                        if (!r.empty()) log += r + Fin;
                    }
                }
            } else {
                // On other floors use 5001 counts as uncovered and any other use as covered.
                if (c.IdUso == UsoDescubierto) p.SpfDescubierta += s;
                else p.SpfCubierta += s;
                const std::string r = AñadeUso(slot, c.IdUso, s);
                if (!r.empty()) log += r + Fin;
            }
        }
        p.SpfPlanta = p.SpfSubparcelas;
        // A positive CP surface on GN replaces the sum of its subparcels.
        const bool conCP = gn && p.SpfCP > 0;
        if (conCP) p.SpfPlanta = p.SpfCP;
        if (gn) {
            g.SpfPlantaGN = p.SpfPlanta;
            g.SpfSobreGN = p.SpfSobre;
            g.SpfBajoGN = p.SpfBajo;
            g.SpfCubiertaGN = p.SpfCubierta;
            g.SpfDescubiertaGN = p.SpfDescubierta;
            if (conCP) g.Banderas |= BanderaSpfDeCP;
        } else if (p.Nivel == 0) {
            p.NumUsos = 0;
            p.NumSimboliza = 1;
            p.SpfSobre = p.SpfBajo = p.SpfCubierta = p.SpfDescubierta = 0;
        } else {
            // Floor 00 supplies the ground figures used when GN gives no parcel surface.
            if (codigo == "00") {
                g.SpfPlanta00 = p.SpfPlanta;
                g.SpfCubierta = p.SpfCubierta;
                g.SpfDescubierta = p.SpfDescubierta;
            }
            // Covered surface times NumSimboliza adds to the global totals, so 80 m² on a level 1
            // floor with NumSimboliza 3 adds 240 above ground. Other levels add to neither.
            const double v = p.NumSimboliza * p.SpfCubierta;
            if (p.Nivel == 1) g.SpfSobre += v;
            else if (p.Nivel == -1) g.SpfBajo += v;
        }
    } catch (const ErrorSistema& e) {
        log += LineaErrorInforme(e) + Fin;
    }
    return log;
}

std::string clParcela::CalculaSuperficiesGlobales() {
    CompruebaInicio();
    DatGenPAR& g = general_;
    std::string log = "Superficies globales en Parcela: " + RefCatastral() + Fin;
    if (NumPlantas() < 1) return log + "ERR: No hay plantas" + Fin;
    // Centroids must already have been loaded by CargaCentroides.
    if (ultimoCentroide_ < 0) return log + "ERR: No hay centroides" + Fin;
    // Totals, flags and date are reset before the floors run, so SuperficiesPlanta accumulates
    // from 0 and sets the GN fields and the CP flag afresh.
    g.SpfParcela = g.SpfSobre = g.SpfBajo = g.SpfConstruida = g.SpfCubierta = g.SpfDescubierta = 0;
    g.SpfPlantaGN = g.SpfSobreGN = g.SpfBajoGN = g.SpfCubiertaGN = g.SpfPlanta00 = g.SpfDescubiertaGN = 0;
    g.Banderas &= ~(BanderaSpfDeCP | BanderaSobreBajoDeGN | BanderaSuperficiesGlobales | BanderaSuperficiesDesfasadas);
    g.FechaSuperficies = FechaSinSuperficies;
    modificado_ = true;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i)
        if (defCroquis::EsCodigoPlanta(QuitaBlancos(plantas_[static_cast<std::size_t>(i)].Codigo)))
            log += SuperficiesPlanta(i);
    log += Fin;

    // The parcel surface comes from the first source that exists: CP on GN, the sum of GN
    // subparcels, the locals of floor 00, or none. In the CP case SpfPlantaGN already holds the CP
    // value.
    if (g.Banderas & BanderaSpfDeCP) {
        g.SpfParcela = g.SpfPlantaGN;
        g.SpfCubierta = g.SpfCubiertaGN;
        g.SpfDescubierta = g.SpfDescubiertaGN;
        log += std::string("Spf. Parcela desde centroide de Parcela (CP) en Planta General(GN)") + Fin;
    } else if (g.SpfPlantaGN > 0) {
        g.SpfParcela = g.SpfPlantaGN;
        g.SpfCubierta = g.SpfCubiertaGN;
        g.SpfDescubierta = g.SpfDescubiertaGN;
        log += std::string("No hay centroide de Parcela (CP) en Planta General(GN)") + Fin +
               "Spf. Parcela desde suma de Subparcelas en Planta General(GN)" + Fin;
    } else if (g.SpfPlanta00 > 0) {
        // When the surface comes from floor 00, the covered and uncovered surfaces stay as that
        // floor set them.
        g.SpfParcela = g.SpfPlanta00;
        log += std::string("Spf. Parcela desde suma de Locales en Planta Baja(00)") + Fin;
    } else {
        g.SpfParcela = g.SpfCubierta = g.SpfDescubierta = 0;
        log += std::string("Spf. Parcela, Cubierta y Descubierta no calculadas: No hay Plantas General(GN) y Baja(00)") +
               Fin;
    }
    const bool rustica = g.Normas == NormasRustica;
    if (rustica) {
        g.SpfSobre = g.SpfBajo = g.SpfConstruida = 0;
    } else {
        // Surfaces summed from the significant floors take precedence. GN's weighted sums are used
        // only when neither is positive, and the flag records that choice.
        if (g.SpfSobre > 0 || g.SpfBajo > 0) {
            log += std::string("Spf. Sobre y Bajo rasante desde Plantas Significativas") + Fin;
        } else if (g.SpfPlantaGN > 0) {
            g.SpfSobre = g.SpfSobreGN;
            g.SpfBajo = g.SpfBajoGN;
            g.Banderas |= BanderaSobreBajoDeGN;
            log += std::string("Spf. Sobre y Bajo rasante desde Planta General(GN)") + Fin;
        } else {
            g.SpfSobre = g.SpfBajo = 0;
            log += std::string("Spf. Sobre y Bajo rasante no calculadas: No hay Plantas General(GN) y Baja(00)") + Fin;
        }
        g.SpfConstruida = g.SpfBajo + g.SpfSobre;
    }

    std::string resumen = "Spf. Parcela:  " + Mt2(g.SpfParcela) + Fin;
    // A reference surface of 0.1 or more is shown with its difference, so 512.3 against 500 gives
    // 12.30. A value from 0 up to 0.1 is shown as not computed, and a negative one is left out.
    if (spfParcelaAGRef_ >= 0.1)
        resumen += "Spf. Parcela en A.G.Ref.: " + Mt2(spfParcelaAGRef_) + " (Dif.: " +
                   Dec2(spfParcelaAGRef_ - g.SpfParcela) + ")" + Fin;
    else if (spfParcelaAGRef_ >= 0)
        resumen += std::string("Spf. Parcela en A.G.Ref.: No calculada") + Fin;
    resumen += "Spf. Cubierta:  " + Mt2(g.SpfCubierta) + Fin;
    resumen += "Spf. Descubierta:  " + Mt2(g.SpfDescubierta) + Fin;
    if (!rustica) {
        resumen += "Spf. Sobre rasante:  " + Mt2(g.SpfSobre) + Fin;
        resumen += "Spf. Bajo rasante:  " + Mt2(g.SpfBajo) + Fin;
        resumen += "Spf. Construida:  " + Mt2(g.SpfConstruida) + Fin;
    }
    log += Fin + resumen;

    // Stamped only at the end: the date goes to both the surface and file dates, and the flags
    // mark the surfaces as current.
    g.Opcion = 1;
    g.FechaSuperficies = sistema().FechaHoraActual();
    g.FechaExpediente = g.FechaSuperficies;
    g.Banderas |= BanderaSuperficiesGlobales;
    g.Banderas &= ~BanderaSuperficiesDesfasadas;
    modificado_ = true;
    return log;
}
