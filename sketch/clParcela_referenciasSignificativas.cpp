// What the significant floors give back: their partition lines and units
// copied into one document, and the references of a document's unit
// centroids rebuilt from the units of every significant floor that cover
// them.
#include <algorithm>
#include <memory>
#include <span>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

using defGeneral::QuitaBlancos;

constexpr const char* Fin = "\r\n";
constexpr const char* Urbana = "Urbana FXCC (Circular 9.05/2002 Rev.11/2019)";
constexpr const char* NoAñadido = "ERR: No se pudo añadir elemento gráfico";
// The style a unit must carry to be read from a floor, and the style the target's CI code must
// have before units are written to it.
constexpr std::int16_t CentroideCroquis = 1415;

// Types 201 and 203 both count as lines, both for the floor elements copied and for the target's
// LI code.
bool EsLinea(std::int16_t tipo) { return tipo == 201 || tipo == 203; }

// A unit with a computed surface of the units' level: its use class
// (0 when its reference is not a use code).
std::int16_t ClaseUnidad(const cldGElto& e) {
    // Each test returns 0 at the first failure, so 0 always means "not a unit". A nonzero value is
    // the id that BuscaCodigoUso found for the unit's reference.
    if (e.Tipo() != 303 || e.Centroide() != CentroideCroquis) return 0;
    if (QuitaBlancos(defGeneral::Mayusculas(e.Codigo())) != "CI") return 0;
    // The surface test is written negated, so a NaN surface fails it just like a zero or negative
    // one.
    if ((e.SpEstado() != 4 && e.SpEstado() != 2) || e.Nivel != 25 || !(e.SpCroquis > 0)) return 0;
    std::string uso = QuitaBlancos(defGeneral::Mayusculas(e.RefCroquis()));
    std::int16_t id = 0;
    bool oficial = false;
    // The oficial flag is read and then ignored. A reference that is not a use code gives 0, and
    // every caller skips that element.
    if (!defCroquis::BuscaCodigoUso(uso, id, oficial)) return 0;
    return id;
}

// A unit centroid of the target's "CI" code, 28 by 22, at (x, y).
void Unidad(cldGElto& e, const RegCodigo& ci, double x, double y, const std::string& rotulo) {
    // Callers reuse one buffer for several elements, so it is cleared before each unit is built.
    e.Borra();
    e.Codigo(QuitaBlancos(ci.Nombre));
    e.Tipo(ci.Tipo);
    e.Centroide(ci.Estilo);
    e.X0 = x;
    e.Y0 = y;
    e.Z0 = 0;
    // The size is fixed here, whereas the units made when the significant floors are created take
    // their height from the code's value.
    e.Alto(28);
    e.Ancho(22);
    e.Angulo = 0;
    e.Rotulo(rotulo);
}

// The target's codes "LI" (a line) and "CI" (a sketch centroid); "" when
// both suit, else the report line.
std::string CodigosDestino(clDat& d, RegCodigo& li, RegCodigo& ci) {
    // DatosCodigo takes no argument and is read right after each search, so LI must be copied out
    // before CI is looked up.
    if (!d.BuscaCodigo("LI")) return "ERR: No se encontró el código de líneas LI";
    li = d.DatosCodigo();
    if (!EsLinea(li.Tipo)) return "ERR: El código LI no es de líneas.";
    if (!d.BuscaCodigo("CI")) return "ERR: No se encontró el código de centroides CI";
    ci = d.DatosCodigo();
    if (ci.Tipo != 303 || ci.Estilo != CentroideCroquis) return "ERR: El código CI no es de centroides.";
    return "";
}

// Any floor code except GN and SU. AbrePlantaSignificativa also rejects GN and SU on its own.
bool Significativa(const std::string& codigo) {
    const std::string c = QuitaBlancos(codigo);
    return defCroquis::EsCodigoPlanta(c) && c != "GN" && c != "SU";
}

// A negative result from AñadeElto means the document refused the element. The report gets one
// line and the caller goes on with the next element.
void Añade(clDat& d, cldGElto& e, std::string& R) {
    if (d.AñadeElto(e) < 0) R += std::string(NoAñadido) + Fin;
}

}  // namespace

// The norms are checked per floor as well, so this helper refuses on its own even outside the
// checked loops. An empty result means dat holds the opened floor.
std::string clParcela::AbrePlantaSignificativa(const DatPLT& p, std::unique_ptr<clDat>& dat) const {
    const std::string codigo = QuitaBlancos(p.Codigo);
    if (codigo == "SU" || codigo == "GN" || general_.Normas != 15)
        return "ERR: No es una Planta Significativa con normas " + std::string(Urbana) + Fin;
    const std::string r = AbreArchivoPlanta(p.ArchivoSLV, false, dat);
    return r.empty() ? r : r + Fin;
}

// Floors are taken in slot order and each floor's report is appended in turn. A floor that fails
// does not stop the next one.
std::string clParcela::CopiarPlantasSignificativas(clDat& documento) {
    CompruebaInicio();
    if (NumPlantas() < 1) return "ERR: No hay plantas" + std::string(Fin);
    if (general_.Normas != 15) return "ERR: Normas no son " + std::string(Urbana) + Fin;
    std::string R;
    bool alguna = false;
    // The loop stops at ultimaPlanta_ or at the end of plantas_, whichever comes first.
    for (std::int32_t i = 0; i <= ultimaPlanta_ && static_cast<std::size_t>(i) < plantas_.size(); ++i) {
        if (!Significativa(plantas_[static_cast<std::size_t>(i)].Codigo)) continue;
        alguna = true;
        R += CopiarPlantaSignificativa(i, documento);
    }
    // No slot passed Significativa, so nothing was copied.
    if (!alguna) R += "ERR: No hay Plantas Significativas" + std::string(Fin);
    return R;
}

std::string clParcela::CopiarPlantaSignificativa(std::int32_t planta, clDat& documento) {
    std::string R;
    try {
        const DatPLT& p = SlotPlanta(planta);
        std::unique_ptr<clDat> dat;
        const std::string r = AbrePlantaSignificativa(p, dat);
        if (!r.empty()) return r;
        // The target's codes are checked for every floor, after that floor has opened. A target
        // without them gives one line per significant floor.
        RegCodigo li, ci;
        const std::string c = CodigosDestino(documento, li, ci);
        if (!c.empty()) return c + Fin;
        const std::string nombreLI = QuitaBlancos(li.Nombre);
        cldGElto e, salida;
        for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
            e.Borra();
            // The element is copied out of the floor's work element before its code is changed.
            e.CopiaDesde(dat->LeeElto());
            if (EsLinea(e.Tipo())) {
                // Only lines of code LP are carried over. They are recoded to the target's LI,
                // taking its type, style and trimmed description.
                if (QuitaBlancos(defGeneral::Mayusculas(e.Codigo())) != "LP") continue;
                if (!e.CambiarCodigo(nombreLI, li.Tipo, li.Estilo, QuitaBlancos(li.Descripcion), e.HayElin())) {
                    R += "ERR: No se pudo cambiar al código " + nombreLI + Fin;
                    continue;
                }
                Añade(documento, e, R);
                continue;
            }
            const std::int16_t clase = ClaseUnidad(e);
            if (clase == 0) continue;
            // Units of class 5001 or 5002 also bring their contour as an LI line, with each point
            // flattened to z 0. Other classes bring only the centroid.
            if (clase == 5001 || clase == 5002) {
                salida.Borra();
                salida.Codigo(nombreLI);
                salida.Tipo(li.Tipo);
                double x = 0, y = 0, z = 0;
                if (e.PrimerPunto())
                    while (e.LeePunto(x, y, z)) salida.AñadePunto(x, y, 0);
                Añade(documento, salida, R);
            }
            // The line buffer is reused for the centroid, which Unidad clears first. The label
            // follows the class: 5001 gives P, 5002 gives TZA, and any other use gives V.
            Unidad(salida, ci, e.X0, e.Y0, clase == 5001 ? "P" : clase == 5002 ? "TZA" : "V");
            Añade(documento, salida, R);
        }
    } catch (const ErrorSistema& err) {
        // Any ErrorSistema ends this floor, whether it comes from the slot, the opening or an
        // element. The lines gathered before it stay in front of the error line.
        R += LineaErrorInforme(err) + Fin;
    }
    return R;
}

// Three stages run in order. First the document's CI centroids are listed. Then, for each one, the
// code counts the significant floors whose units cover it. Finally each centroid is replaced by
// one labelled from its counts; only this last stage changes the document.
std::string clParcela::ReferenciasPlantasSignificativas(clDat& documento) {
    CompruebaInicio();
    if (NumPlantas() < 1) return "ERR: No hay plantas" + std::string(Fin);
    if (general_.Normas != 15) return "ERR: Normas no son " + std::string(Urbana) + Fin;
    std::string R;
    std::vector<ReferenciaCI> lista;
    try {
        if (documento.PrimerElto()) {
            // std::max keeps a negative element count from turning into a huge size; the five
            // extra slots are spare room.
            lista.reserve(static_cast<std::size_t>(std::max(0, documento.NumeroElementos())) + 5);
            cldGElto e;
            // PrimerElto has already placed the document on its first element, so the loop starts
            // with hay set to true.
            for (bool hay = true; hay; hay = documento.SiguienteElto()) {
                e.Borra();
                e.CopiaDesde(documento.LeeElto());
                if (e.Tipo() != 303 || e.Centroide() != CentroideCroquis) continue;
                if (QuitaBlancos(defGeneral::Mayusculas(e.Codigo())) != "CI") continue;
                ReferenciaCI r;
                // The id identifies the old centroid so the last stage can delete it.
                r.Id = documento.IdElto();
                r.X = e.X0;
                r.Y = e.Y0;
                lista.push_back(r);
                // A failing label read has its own handler, so the entry stays in the list with
                // its position and id already set.
                try {
                    lista.back().RotuloAnterior = e.Rotulo();
                } catch (const ErrorSistema& err) {
                    R += LineaErrorInforme(err) + Fin;
                }
            }
        }
    } catch (const ErrorSistema& err) {
        R += LineaErrorInforme(err) + Fin;
    }
    // Errors from the scan are returned together with this line.
    if (lista.empty()) return R + "ERR: No hay centroides 'CI'" + Fin;
    bool alguna = false;
    for (std::int32_t i = 0; i <= ultimaPlanta_ && static_cast<std::size_t>(i) < plantas_.size(); ++i) {
        if (!Significativa(plantas_[static_cast<std::size_t>(i)].Codigo)) continue;
        alguna = true;
        R += SumaPlantaSignificativa(i, lista);
    }
    // Nothing in the document has been touched when this returns.
    if (!alguna) return R + "ERR: No hay Plantas Significativas" + Fin;
    // An entry that no unit covered keeps every count at 0 and gets the label "?".
    for (ReferenciaCI& r : lista) r.RotuloNuevo = RotuloReferencia(r);

    RegCodigo ci;
    try {
        // The CI code is checked only after the sums but before any write, so a missing or wrong
        // code leaves the document unchanged.
        if (!documento.BuscaCodigo("CI")) return R + "ERR: No se encontró el código de centroides CI" + Fin;
        ci = documento.DatosCodigo();
    } catch (const ErrorSistema& err) {
        return R + LineaErrorInforme(err) + Fin;
    }
    if (ci.Tipo != 303 || ci.Estilo != CentroideCroquis) return R + "ERR: El código CI no es de centroides." + Fin;
    // Each new centroid is stored first; its old one goes only then, so a
    // centroid the document refuses keeps its old label.
    cldGElto e;
    for (const ReferenciaCI& r : lista) {
        try {
            Unidad(e, ci, r.X, r.Y, r.RotuloNuevo);
            if (documento.AñadeElto(e) < 0) {
                R += std::string(NoAñadido) + Fin;
                continue;
            }
            // The old centroid is deleted only when its id can still be reached; otherwise the new
            // and old centroids both stay.
            if (documento.IrAElto(r.Id)) documento.BorraElto();
        } catch (const ErrorSistema& err) {
            R += LineaErrorInforme(err) + Fin;
        }
    }
    return R;
}

// The pieces come in a fixed order joined by "+": below ground with a leading "-", then above
// ground, then the TZA count, then P. For example, PlantasTZA 1 and PlantasP 1 with no storeys
// give TZA+P. Two or more TZA floors put the numeral before TZA.
std::string clParcela::RotuloReferencia(const ReferenciaCI& r) {
    std::string t;
    if (r.PlantasBajo > 0) t = "-" + defCroquis::NumeroRomano(r.PlantasBajo);
    if (r.PlantasSobre >= 1) t += (t.empty() ? "" : "+") + defCroquis::NumeroRomano(r.PlantasSobre);
    if (r.PlantasTZA == 1) t += (t.empty() ? "" : "+") + std::string("TZA");
    else if (r.PlantasTZA >= 2) t += (t.empty() ? "" : "+") + defCroquis::NumeroRomano(r.PlantasTZA) + "TZA";
    if (r.PlantasP >= 1) t += t.empty() ? "P" : "+P";
    return t.empty() ? "?" : t;
}

// Each unit of the floor that passes ClaseUnidad is tested against every listed centroid. A
// centroid inside it adds the floor's NumSimboliza to one counter, so counts from several floors
// and units add up.
std::string clParcela::SumaPlantaSignificativa(std::int32_t planta, std::vector<ReferenciaCI>& lista) {
    std::string R;
    try {
        const DatPLT& p = SlotPlanta(planta);
        std::unique_ptr<clDat> dat;
        const std::string r = AbrePlantaSignificativa(p, dat);
        if (!r.empty()) return r;
        clMath propio;
        // The parcel's own geometry object is used when it is set; otherwise a local one serves
        // for this floor.
        clMath& gm = geometria_ ? *geometria_ : propio;
        cldGElto e;
        std::vector<PuntoXY> puntos;
        for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
            e.Borra();
            e.CopiaDesde(dat->LeeElto());
            const std::int16_t clase = ClaseUnidad(e);
            // A contour needs at least three points to enclose anything.
            if (clase == 0 || e.NPuntos() < 3) continue;
            puntos.clear();
            double x = 0, y = 0, z = 0;
            // The box starts inverted so that the first point sets both ends.
            double xMin = 1e300, yMin = 1e300, xMax = -1e300, yMax = -1e300;
            if (e.PrimerPunto())
                while (e.LeePunto(x, y, z)) {
                    puntos.push_back({x, y});
                    xMin = std::min(xMin, x), yMin = std::min(yMin, y);
                    xMax = std::max(xMax, x), yMax = std::max(yMax, y);
                }
            const auto n = static_cast<std::int32_t>(puntos.size());
            for (ReferenciaCI& c : lista) {
                // The box first: a point outside it is outside the contour.
                if (c.X < xMin || c.X > xMax || c.Y < yMin || c.Y > yMax) continue;
                if (!gm.PuntoDentroPoligono(c.X, c.Y, n, std::span<const PuntoXY>(puntos))) continue;
                // Class 5001 counts as P and 5002 as TZA whatever the floor's level. Any other use
                // counts below ground only on level -1, so level 0 counts above. For example, a V
                // unit on a floor with NumSimboliza 3 at level 1 adds 3 to PlantasSobre.
                if (clase == 5001) c.PlantasP += p.NumSimboliza;
                else if (clase == 5002) c.PlantasTZA += p.NumSimboliza;
                else if (p.Nivel == -1) c.PlantasBajo += p.NumSimboliza;
                else c.PlantasSobre += p.NumSimboliza;
            }
        }
    } catch (const ErrorSistema& err) {
        R += LineaErrorInforme(err) + Fin;
    }
    return R;
}
