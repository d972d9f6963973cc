// The texts of a parcel made from its records and its loaded centroids: the
// surface relation of a floor, the summaries and the surface report, the
// situation, the floor reports and the listing lines; the centroids of a
// floor as the CU-1 sheet prints them; the change of the parcel's reference.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/geometria/clMath.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

using defGeneral::FormatoNumero;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

// Line ending appended to every line of text built here, so each report comes out as
// CRLF-separated lines.
constexpr const char* Fin = "\r\n";
// Value of Normas that turns on the urban parts: the situation lines, the street line of the
// listing and the street code in TextoSituacion.
constexpr std::int16_t NormasUrbana = 15;

// Entero and Dec2 differ only in the last argument of FormatoNumero, 0 against 2; they give the
// whole and the two-decimal figures of the reports.
std::string Entero(double v) { return FormatoNumero(v, 1, 0); }
std::string Dec2(double v) { return FormatoNumero(v, 1, 2); }
std::string Mt2(double v) { return Dec2(v) + " mt2"; }

// In the working copies of CentroidesPlantaCroquis, PrimeraAltura is set to 1 for every centroid
// and to -1 once its surface has been moved into another, so this test tells the live centroids
// from the absorbed ones.
bool Activo(const DatCENT& c) { return c.PrimeraAltura == 1; }

// Equal after trimming and upper-casing.
bool Igual(const std::string& a, const std::string& b) {
    return Mayusculas(QuitaBlancos(a)) == Mayusculas(QuitaBlancos(b));
}

// Both merge passes of CentroidesPlantaCroquis need all four texts to match, ignoring blanks and
// case.
bool MismosTextos(const DatCENT& a, const DatCENT& b) {
    return Igual(a.Texto1, b.Texto1) && Igual(a.Texto2, b.Texto2) && Igual(a.Puerta, b.Puerta) &&
           Igual(a.Escalera, b.Escalera);
}

}  // namespace

// ---- Per-floor surface relation -------------------------------------------------

std::string clParcela::RelacionSuperficiesPlanta(std::int32_t slot) const {
    // If slot is out of range, at() throws out_of_range and the empty text is returned; an
    // ErrorSistema thrown partway returns the lines built so far.
    std::string t;
    try {
        const DatPLT& p = plantas_.at(static_cast<std::size_t>(slot));
        const std::string codigo = QuitaBlancos(p.Codigo);
        t = "Relación de Superficies en Planta " + codigo + ": " + QuitaBlancos(p.Nombre) + Fin;
        const auto spfPlanta = [&] {
            return "Spf. Planta:  " + (p.SpfPlanta > 0 ? Mt2(p.SpfPlanta) : std::string("No hay.")) + Fin;
        };
        // Only the first 48 uses are read, whatever NumUsos says.
        const std::int16_t usos = std::min<std::int16_t>(p.NumUsos, 48);
        // The GN floor reports parcel-level sums per level instead of the floor's own surface and
        // uses.
        if (codigo == "GN") {
            t += "Spf. centroide de Parcela (CP):  " + (p.SpfCP > 0 ? Mt2(p.SpfCP) : std::string("No hay.")) + Fin;
            t += "Spf. suma de Subparcelas:  " + Mt2(p.SpfSubparcelas) + Fin;
            // Rustic parcels stop after the two surface lines.
            if (general_.Normas == NormasRustica) return t;
            if (usos < 1) return t + "No hay Id. de Subparcelas" + Fin;
            std::array<double, 110> sobre{}, bajo{};
            std::int32_t maxSobre = 0, maxBajo = 0;
            double otros100 = 0, otros50 = 0, otrosBajo = 0, descubierto = 0;
            for (std::int16_t u = 0; u < usos; ++u) {
                const std::int16_t id = p.IdUso[static_cast<std::size_t>(u)];
                const double s = p.SpfUso[static_cast<std::size_t>(u)];
                // A positive id n adds its surface to every level from 0 to n-1. With id 3 and 100
                // mt2, levels 0, 1 and 2 each gain 100, and maxSobre reaches 3, so lines for
                // Planta Baja 00, Piso 01 and Piso 02 are printed.
                if (id >= 1 && id <= 99) {
                    for (std::int32_t i = 0; i < id; ++i) sobre[static_cast<std::size_t>(i)] += s;
                    maxSobre = std::max<std::int32_t>(maxSobre, id);
                } else if (id >= -99 && id <= -1) {
                    // A negative id -n adds its surface to basements 1 to n. With id -2, both
                    // Sotano -1 and Sotano -2 gain it.
                    for (std::int32_t i = 0; i < -id; ++i) bajo[static_cast<std::size_t>(i)] += s;
                    maxBajo = std::max<std::int32_t>(maxBajo, -id);
                } else {
                    // Any other id is sorted by the class DescripcionAltura returns. 5001 is
                    // counted as uncovered, 5002 as above grade at 50 %, and 5005 as below grade.
                    // Every other class counts as above grade at 100 %.
                    bool oficial = false;
                    std::int16_t clase = 0;
                    std::string etiqueta;
                    defCroquis::DescripcionAltura(id, oficial, clase, etiqueta);
                    (clase == 5001 ? descubierto : clase == 5002 ? otros50 : clase == 5005 ? otrosBajo : otros100) += s;
                }
            }
            // Basements are printed first, from -1 down to -maxBajo. A level between them with no
            // surface still gets a line showing 0.
            for (std::int32_t i = 0; i < maxBajo; ++i)
                t += "Planta Sotano " + std::to_string(-(i + 1)) + ":  " + Mt2(bajo[static_cast<std::size_t>(i)]) + Fin;
            // Index 0 is the ground floor. The other indexes are printed as fixed two-digit floor
            // numbers.
            for (std::int32_t i = 0; i < maxSobre; ++i)
                t += (i == 0 ? std::string("Planta Baja 00") : "Planta Piso " + defGeneral::FormatoNumeroFijo(i, 2, 0)) +
                     ":  " + Mt2(sobre[static_cast<std::size_t>(i)]) + Fin;
            // The four extra totals appear only when positive.
            if (otros100 > 0) t += "Otros sobre rasante 100%:  " + Mt2(otros100) + Fin;
            if (otros50 > 0) t += "Otros sobre rasante 50%:  " + Mt2(otros50) + Fin;
            if (otrosBajo > 0) t += "Otros bajo rasante 100%:  " + Mt2(otrosBajo) + Fin;
            if (descubierto > 0) t += "Descubierto:  " + Mt2(descubierto) + Fin;
            return t;
        }
        t += spfPlanta();
        // An SU floor shows only its own surface.
        if (codigo == "SU") return t;
        if (general_.Normas != NormasRustica) t += "Num. Plantas que simboliza:  " + std::to_string(p.NumSimboliza) + Fin;
        // Shown only when the floor stands for two or more. For example, 3 floors of 120.5 mt2
        // give 361.5 mt2.
        if (p.NumSimboliza >= 2 && p.SpfPlanta > 0) t += "Spf. Total:  " + Mt2(p.NumSimboliza * p.SpfPlanta) + Fin;
        if (usos < 1) return t + "No hay usos." + Fin;
        // One line per use, named by its use class.
        for (std::int16_t u = 0; u < usos; ++u)
            t += defCroquis::NombreClaseUso(p.IdUso[static_cast<std::size_t>(u)]) + ":  " +
                 Mt2(p.SpfUso[static_cast<std::size_t>(u)]) + Fin;
    } catch (const ErrorSistema&) {
    } catch (const std::out_of_range&) {
    }
    return t;
}

// ---- Parcel summaries ------------------------------------------------------------

std::string clParcela::LineaSuperficiesGlobales(const char* separador) const {
    const DatGenPAR& g = general_;
    // An empty result means there is no global calculation. ResumenParcela and TextoSituacion test
    // for empty and print their own notice instead.
    if (!(g.Banderas & BanderaSuperficiesGlobales)) return "";
    // The separator goes in front: empty for ResumenParcela, two spaces for TextoSituacion.
    std::string t = std::string(separador) + "Spf. Parcela: " + Entero(g.SpfParcela) + " m2";
    if (g.Normas != NormasRustica)
        t += "  Spf. Sobre: " + Entero(g.SpfSobre) + " m2" + "  Spf. Bajo: " + Entero(g.SpfBajo) + " m2";
    return t;
}

std::int32_t clParcela::NumFotos() const {
    std::int32_t n = 0;
    // Only photo entries that are not blank are counted.
    for (const std::string& f : general_.Fotos)
        if (!QuitaBlancos(f).empty()) ++n;
    return n;
}

std::string clParcela::ResumenParcela() const {
    CompruebaInicio();
    const DatGenPAR& g = general_;
    std::string t = "Referencia Catastral:  " + QuitaBlancos(g.RefCatastral) + Fin;
    // The situation line is written only for urban parcels. A street code below 1 counts as no
    // situation.
    if (g.Normas == NormasUrbana) {
        if (g.Vias[0].Via < 1) t += std::string("No hay datos de Situación.") + Fin;
        else t += "Situación:  " + defCroquis::TextoVia(g.Vias[0]) + Fin;
    }
    const std::string spf = LineaSuperficiesGlobales("");
    t += (spf.empty() ? std::string("No hay cálculo de spfs. globales.") : spf) + Fin;
    std::string lista;
    std::int32_t n = 0;
    // Slots 0 to ultimaPlanta_ inclusive are scanned. Slots with a blank code are skipped, so n
    // counts the floors that are actually defined.
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        const std::string c = QuitaBlancos(plantas_[static_cast<std::size_t>(i)].Codigo);
        if (c.empty()) continue;
        lista += c + "  ";
        ++n;
    }
    // Three wordings: no floors, singular and plural.
    if (n == 0) t += std::string("No hay plantas.") + Fin;
    else if (n == 1) t += "Hay 1 planta:  " + lista + Fin;
    else t += "Hay " + std::to_string(n) + " plantas:  " + lista + Fin;
    const std::int32_t fotos = NumFotos();
    if (fotos == 0) t += std::string("No hay fotos.") + Fin;
    else if (fotos == 1) t += std::string("Hay 1 foto.") + Fin;
    else t += "Hay " + std::to_string(fotos) + " fotos." + Fin;
    return t + "Archivo de Parcela: " + QuitaBlancos(archivoParcela_) + Fin;
}

std::string clParcela::InformeSuperficies() const {
    CompruebaInicio();
    const DatGenPAR& g = general_;
    std::string t = std::string(Fin) + "Relación de Superficies por Planta en Parcela " + RefCatastral() + Fin + Fin;
    try {
        if (NumPlantas() < 1) return t + "No hay plantas" + Fin;
        // Without the global-surfaces flag, the source and date lines are replaced by a single
        // notice. The stored figures below are still printed.
        const bool calculo = g.Banderas & BanderaSuperficiesGlobales;
        if (calculo) {
            t += "Hay cálculo de Superficies Globales con fecha: " + sistema().FechaHoraRegional(g.FechaSuperficies) + Fin;
            // The stale flag only adds a warning. The figures are printed as they stand.
            if (g.Banderas & BanderaSuperficiesDesfasadas)
                t += std::string("** ¡ Hubo modificaciones posteriores que pueden invalidar el cálculo ! **") + Fin;
            t += Fin;
            // Only one source is named for the parcel surface. The CP flag comes first, then a
            // positive GN sum, then a positive ground-floor sum. If none of these holds, no source
            // line is written.
            if (g.Banderas & BanderaSpfDeCP)
                t += std::string("Spf. Parcela desde centroide de Parcela (CP) en Planta General(GN)") + Fin;
            else if (g.SpfPlantaGN > 0)
                t += std::string("No hay centroide de Parcela (CP) en Planta General(GN)") + Fin +
                     "Spf. Parcela desde suma de Subparcelas en Planta General(GN)" + Fin;
            else if (g.SpfPlanta00 > 0)
                t += std::string("Spf. Parcela desde suma de Locales en Planta Baja(00)") + Fin;
        } else {
            t += std::string("No hay cálculo de Superficies Globales") + Fin + Fin;
        }
        t += "Spf. Parcela:  " + Mt2(g.SpfParcela) + Fin;
        t += "Spf. Cubierta:  " + Mt2(g.SpfCubierta) + Fin;
        t += "Spf. Descubierta:  " + Mt2(g.SpfDescubierta) + Fin;
        const std::string agref = "Spf. Parcela en Archivo Gráfico de Referencia: ";
        // The reference-file area is shown with its difference from the parcel surface when it is
        // 0.1 or more. For example, 512.30 against 500 prints "(Dif.: 12.30)". Values from 0 to
        // below 0.1 print "No calculada", and a negative value omits the line altogether.
        if (spfParcelaAGRef_ >= 0.1)
            t += Fin + agref + Mt2(spfParcelaAGRef_) + " (Dif.: " + Dec2(spfParcelaAGRef_ - g.SpfParcela) + ")" + Fin;
        else if (spfParcelaAGRef_ >= 0)
            t += Fin + agref + "No calculada" + Fin;
        t += Fin;
        // Above-grade, below-grade and built surfaces are left out for rustic parcels.
        if (g.Normas != NormasRustica) {
            if (g.Banderas & BanderaSobreBajoDeGN)
                t += std::string("Spf. Sobre y Bajo rasante desde Planta General(GN)") + Fin;
            else if (g.SpfSobre > 0 || g.SpfBajo > 0)
                t += std::string("Spf. Sobre y Bajo rasante desde Plantas Significativas") + Fin;
            t += "Spf. Sobre rasante:  " + Mt2(g.SpfSobre) + Fin;
            t += "Spf. Bajo rasante:  " + Mt2(g.SpfBajo) + Fin;
            t += "Spf. Construida:  " + Mt2(g.SpfConstruida) + Fin;
        }
        // Each floor with a valid code adds its own surface relation, preceded by a blank line. An
        // ErrorSistema ends the report but keeps what was already written.
        for (std::int32_t i = 0; i <= ultimaPlanta_; ++i)
            if (defCroquis::EsCodigoPlanta(QuitaBlancos(plantas_[static_cast<std::size_t>(i)].Codigo)))
                t += Fin + RelacionSuperficiesPlanta(i);
    } catch (const ErrorSistema&) {
    }
    return t;
}

std::string clParcela::Situacion() const {
    CompruebaInicio();
    const DatVia& v = general_.Vias[0];
    // Urban parcels only. Every other case gives an empty text.
    if (general_.Normas != NormasUrbana) return "";
    // For street code 99999 only the stored street name is returned.
    if (v.Via == 99999) return QuitaBlancos(v.NombreVia);
    if (v.Via < 1) return "";
    // The duplicate mark follows the street number with no space.
    return QuitaBlancos(v.TipoVia) + " " + QuitaBlancos(v.NombreVia) + " " + Entero(v.Policia) +
           QuitaBlancos(v.Duplicado);
}

std::string clParcela::TextoSituacion() const {
    CompruebaInicio();
    const DatVia& v = general_.Vias[0];
    // "--" stands for a parcel without a usable situation.
    std::string t = "--";
    if (general_.Normas == NormasUrbana && v.Via == 99999) t = QuitaBlancos(v.NombreVia);
    else if (general_.Normas == NormasUrbana && v.Via >= 1)
        t = defGeneral::FormatoNumeroFijo(v.Via, 5, 0) + " " + Situacion();
    const std::string spf = LineaSuperficiesGlobales("  ");
    return t + (spf.empty() ? std::string("  No hay cálculo de spfs. globales.") : spf);
}

// True only when exactly one floor is defined, that floor is GN, and the built surface is zero.
// With n equal to 1, gn holds the test for that single code.
bool clParcela::SoloPlantaGN() const {
    CompruebaInicio();
    std::int32_t n = 0;
    bool gn = false;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        const std::string c = QuitaBlancos(plantas_[static_cast<std::size_t>(i)].Codigo);
        if (c.empty()) continue;
        ++n;
        gn = c == "GN";
    }
    return n == 1 && gn && general_.SpfConstruida == 0;
}

// ---- Sheet centroids and the change of reference --------------------------------

std::int32_t clParcela::CentroidesPlantaCroquis(std::int32_t slot, std::vector<DatCENT>& lista) const {
    try {
        // The list is reset to 128 blank entries. Callers must use the returned count, not the
        // list size.
        lista.assign(128, DatCENT{});
        if (slot < 0 || slot > ultimaPlanta_ || static_cast<std::size_t>(slot) >= plantas_.size())
            throw std::out_of_range("planta");
        const DatPLT& p = plantas_[static_cast<std::size_t>(slot)];
        const std::int32_t n = p.NumCentroides, primero = p.PrimerCentroide;
        std::vector<DatCENT> copia;
        // The floor's range is clipped at ultimoCentroide_. For example, first 10, count 5 and
        // last centroid 12 copy only centroids 10 to 12. The merges work on this copy, so
        // centroides_ is never changed.
        if (n > 0 && primero >= 0 && primero <= ultimoCentroide_) {
            const std::int32_t ultimo = std::min(primero + n - 1, ultimoCentroide_);
            copia.assign(centroides_.begin() + primero, centroides_.begin() + ultimo + 1);
        }
        // A floor with no centroids gives two blank entries and a count of 0.
        if (copia.empty()) {
            lista.assign(2, DatCENT{});
            return 0;
        }
        std::vector<std::int16_t> clase(copia.size());
        for (std::size_t j = 0; j < copia.size(); ++j) {
            // Every copy starts active, and the class of each is computed once for both passes.
            copia[j].PrimeraAltura = 1;
            clase[j] = defCroquis::ClaseSuperficieUso(copia[j].IdUso);
        }
        if (copia.size() >= 2) {
            // Identical covered locals: the first of each group carries the sum.
            for (std::size_t j = 0; j < copia.size(); ++j) {
                // Only centroids of class 5002 or 5003 take part, with NumAlturas 0 and a
                // reference that is not blank. A centroid that has been absorbed is inactive and
                // can no longer absorb others. For example, three identical locals of 20, 30 and
                // 10 leave the first with 60 and the other two inactive.
                DatCENT& a = copia[j];
                if ((clase[j] != 5002 && clase[j] != 5003) || a.NumAlturas != 0 || !Activo(a) ||
                    QuitaBlancos(a.RefCroquis).empty())
                    continue;
                for (std::size_t k = 0; k < copia.size(); ++k) {
                    DatCENT& b = copia[k];
                    if (k == j || !Activo(b) || clase[k] != clase[j] || b.NumAlturas != 0 || !MismosTextos(a, b) ||
                        !Igual(a.RefCroquis, b.RefCroquis))
                        continue;
                    a.Superficie = b.Superficie + a.Superficie;
                    b.PrimeraAltura = -1;
                }
            }
            // Locals counted at 50 % go to the nearest matching local at 100 %.
            for (std::size_t j = 0; j < copia.size(); ++j) {
                DatCENT& a = copia[j];
                // The "YSP" comparison uses the reference as stored, without trimming. A 50 %
                // local also needs a door text to be moved.
                if (clase[j] != 5002 || a.NumAlturas != 0 || a.RefCroquis == "YSP" || !Activo(a) ||
                    QuitaBlancos(a.Puerta).empty())
                    continue;
                double mejor = 1E+30;
                std::size_t destino = copia.size();
                for (std::size_t k = 0; k < copia.size(); ++k) {
                    const DatCENT& b = copia[k];
                    if (k == j || !Activo(b) || clase[k] != 5003 || b.NumAlturas != 0 || !MismosTextos(a, b)) continue;
                    // The distance comes from geometria_ when it is set, and otherwise is the
                    // plain Euclidean distance. Because the test below is strictly less-than, the
                    // first candidate at equal distance wins.
                    const double d = geometria_ ? geometria_->Distancia(a.X, a.Y, b.X, b.Y) : std::hypot(a.X - b.X, a.Y - b.Y);
                    if (d < mejor) {
                        mejor = d;
                        destino = k;
                    }
                }
                // A 50 % local with no matching 100 % local keeps its own surface and stays in the
                // list.
                if (destino == copia.size()) continue;
                copia[destino].Superficie = a.Superficie + copia[destino].Superficie;
                a.PrimeraAltura = -1;
            }
        }
        std::int32_t cuenta = 0;
        for (std::size_t j = 0; j < copia.size(); ++j) {
            // Class 5001 and absorbed centroids are left out. The list grows in steps of 128 when
            // it is full.
            if (clase[j] == 5001 || !Activo(copia[j])) continue;
            if (static_cast<std::size_t>(cuenta) >= lista.size()) lista.resize(lista.size() + 128);
            lista[static_cast<std::size_t>(cuenta++)] = copia[j];
        }
        return cuenta;
    } catch (...) {
        // Whatever failed, the floor gives no centroid.
        lista.assign(2, DatCENT{});
        return 0;
    }
}

void clParcela::CambiaReferencia(const std::string& referencia) {
    CompruebaInicio();
    // The reference is trimmed and upper-cased and must be 14 characters long, or the call throws
    // and nothing is changed.
    const std::string r = Mayusculas(QuitaBlancos(referencia));
    if (LongitudCaracteres(r) != 14) LanzaError(ErrNoPermitido, "No Permitido (clParcela)");
    general_.RefCatastral = r;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        DatPLT& p = plantas_[static_cast<std::size_t>(i)];
        const std::string c = QuitaBlancos(p.Codigo);
        // Each defined floor's file name is rebuilt as the reference plus the floor code plus
        // ".slv". For example, floor code 00 gives the reference followed by "00.slv".
        if (!c.empty()) p.ArchivoSLV = r + c + ".slv";
    }
    // The change is marked as pending on the parcel.
    modificado_ = true;
}

// ---- Floor reports -----------------------------------------------------------------

std::string clParcela::LineaPlantaActual(bool completo) const {
    const DatPLT* p = nullptr;
    if (plantaActual_ >= 0 && plantaActual_ <= ultimaPlanta_) p = &plantas_[static_cast<std::size_t>(plantaActual_)];
    std::int16_t nivel = 0;
    // With no current floor, or a code that AnalizaCodigoPlanta cannot parse, the result is
    // "Planta: ?". InformePlanta tests for that prefix.
    if (!p || defCroquis::AnalizaCodigoPlanta(QuitaBlancos(p->Codigo), nivel).empty())
        return std::string("Planta: ?") + Fin;
    const std::string c = QuitaBlancos(p->Codigo);
    const std::int16_t n = p->NumSimboliza;
    std::string t = "Planta:  " + c + "  " + QuitaBlancos(p->Nombre);
    if (n > 1) t += "  (x" + std::to_string(n) + ")";
    t += Fin;
    // The full form closes with an extra blank line.
    const std::string cierre = completo ? std::string(Fin) + Fin : std::string(Fin);
    // GN shows its covered surface, and SU shows no surface at all.
    if (c == "GN") return t + "Spf. Cubierta  " + Entero(p->SpfCubierta) + "  m2" + cierre;
    if (c == "SU") return completo ? t + Fin : t;
    // For example, a covered surface of 80 standing for 3 floors prints "Spf. Construida (80x3)
    // 240  m2".
    if (n > 1)
        return t + "Spf. Construida (" + Entero(p->SpfCubierta) + "x" + std::to_string(n) + ")  " +
               Entero(n * p->SpfCubierta) + "  m2" + cierre;
    return t + "Spf. Construida  " + Entero(p->SpfCubierta) + "  m2" + cierre;
}

std::string clParcela::InformePlanta() const {
    CompruebaInicio();
    const std::string cabecera =
        "Referencia Catastral:  " + QuitaBlancos(general_.RefCatastral) + Fin + TextoSituacion() + Fin + Fin;
    const std::string planta = LineaPlantaActual(true);
    // When the floor is unknown, only the header and the "?" line are returned.
    if (planta.rfind("Planta: ?", 0) == 0) return cabecera + planta;
    std::string t = cabecera + planta;
    std::vector<DatCENT> lista;
    // Only the first n entries are real centroids. The rest of the list is blank padding.
    const std::int32_t n = CentroidesPlantaCroquis(plantaActual_, lista);
    for (std::int32_t i = 0; i < n; ++i) {
        const DatCENT& c = lista[static_cast<std::size_t>(i)];
        std::string rotulo = QuitaBlancos(c.Rotulo);
        // A leading underscore in a label is shown as a dot.
        if (!rotulo.empty() && rotulo[0] == '_') rotulo[0] = '.';
        t += "  " + rotulo + "  " + Entero(c.Superficie) + "  m2" + Fin;
    }
    return t + Fin;
}

std::string clParcela::InformePlantaCorto() const {
    CompruebaInicio();
    // The same floor line without the trailing blank line or the centroid list.
    return LineaPlantaActual(false);
}

// ---- Listing lines -----------------------------------------------------------------

std::string clParcela::LineaListado() const { return LineaListadoParcela(true); }

// The short form leaves out the street and file-number parts.
std::string clParcela::LineaListadoCorta() const { return LineaListadoParcela(false); }

std::string clParcela::LineaListadoParcela(bool completa) const {
    CompruebaInicio();
    const DatGenPAR& g = general_;
    const std::int32_t plantas = NumPlantas();
    // A parcel with no floors, or with a reference not 14 characters long, gets a one-line notice
    // instead of the listing.
    if (plantas < 1) return "No hay plantas. Parcela: " + RefCatastral() + Fin;
    if (LongitudCaracteres(QuitaBlancos(g.RefCatastral)) != 14) return "Ref. Cat. incorrecta: " + RefCatastral() + Fin;
    // " M" marks a parcel for which OpcionParcela is true. Otherwise two spaces keep the columns
    // aligned.
    std::string t = OpcionParcela() ? " M" : "  ";
    // Each piece is appended only if building it throws no ErrorSistema. A failing piece is simply
    // dropped and the rest of the line goes on.
    auto paso = [&t](auto&& f) {
        try {
            t += f();
        } catch (const ErrorSistema&) {
        }
    };
    paso([&] { return FormatoNumero(NumFotos(), 3, 0) + " Fotos."; });
    if (completa) {
        if (g.Normas == NormasUrbana)
            paso([&] {
                return g.Vias[0].Via > 0 ? " Vía: " + defCroquis::TextoVia(g.Vias[0]) : std::string(" No hay datos de vía");
            });
        paso([&] {
            return ". Exp.: " + QuitaBlancos(g.RefExpediente) + " Año: " + std::to_string(g.AñoExpediente) +
                   " E.C.: " + std::to_string(g.EntColaboradora);
        });
    }
    paso([&] { return FormatoNumero(plantas, 4, 0) + " Plantas:"; });
    bool listada = false;
    for (std::int32_t i = 0; i <= ultimaPlanta_; ++i) {
        const DatPLT& p = plantas_[static_cast<std::size_t>(i)];
        const std::string c = QuitaBlancos(p.Codigo);
        if (!defCroquis::EsCodigoPlanta(c)) continue;
        // A comma separates each listed floor code from the one before it. A floor standing for
        // two or more carries its multiplier.
        if (listada) t += ",";
        t += "  " + c;
        if (p.NumSimboliza >= 2) t += " (x" + std::to_string(p.NumSimboliza) + ")";
        listada = true;
    }
    return t + Fin;
}
