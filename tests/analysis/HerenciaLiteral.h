/*
 * Builds, as plain text, the report lines that the inheritance check must produce, so that a test
 * can compare them with the engine's report. Comprobaciones runs all six checks from one table in
 * a single loop. For each check it collects the container centroids and writes a title block. It
 * then reads each container's enclosure and key, compares every candidate centroid in the document
 * against it, and appends mismatch lines followed by a summary of the counts. The small helpers
 * format numbers and read a label or a style, turning ErrorSistema into an empty string or zero so
 * that an element without them still yields a line.
 */
#pragma once
// The six inheritance checks told literally: every container walks every
// element of the document, loading and copying each one. The check lines of
// the engine's report must be these, in this order, with the same counts.
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "core/vocabulario/defDat.h"

namespace literal_herencia {

// Every X and Y in the report goes through this one formatter, so coordinates in titles,
// references and error lines all share the same format.
inline std::string N(double v) { return defGeneral::FormatoNumero(v, 1, 2); }
inline std::string E(long long v) { return std::to_string(v); }
// Reading the label of an element that has none throws ErrorSistema; the empty string returned
// instead lets the line be written anyway.
inline std::string Rot(const cldGElto& e) {
    try { return e.Rotulo(); } catch (const ErrorSistema&) { return ""; }
}
// An element without a style reads as 0, which clave treats like any style other than 22 or 33: no
// key.
inline int Est(const cldGElto& e) {
    try { return e.Estilo(); } catch (const ErrorSistema&) { return 0; }
}
// Gives the description used by checks 5 and 6 in both their reference lines and their error
// lines; the style is written as the text from defDat::ClaveModoEstilo, not as its number.
inline std::string Muc(const cldGElto& e) {
    return Rot(e) + " RefCat: " + e.RefCat() + " Estilo: " + defDat::ClaveModoEstilo(static_cast<std::int16_t>(Est(e))) +
           " X: " + N(e.X0) + " Y: " + N(e.Y0);
}

// The lines of the six checks (title blocks and summaries included).
inline std::string Comprobaciones(clDat& d) {
    const std::string F = "\r\n", M(60, '>'), O(8, ' ');
    // Each check row holds its number n, which selects the branches below, its title, the centroid
    // kind kc of its containers, the kinds kk tested inside them, the prefixes for an inside error
    // and an outside error, and the summary text.
    struct C { int n; const char* t; int kc; std::vector<int> kk; const char *in, *out, *tes; };
    const std::vector<C> cs = {
        {1, "Polígonos:", 1350, {1330, 1340}, "ERR: N. polígono interior diferente. POL: ", "ERR: Fuera del polígono. POL: ", "N. Parcelas/Subparcelas testeadas: "},
        {2, "Parcelas de rústica:", 1340, {1330}, "ERR: N. polígono/parcela interior diferente. POL: ", "ERR: Fuera de la parcela. POL: ", "N. Subparcelas testeadas: "},
        {3, "Manzanas:", 1150, {1130, 1140}, "ERR: N. Manzana interior diferente. MZN: ", "ERR: Fuera de la Manzana. MZN: ", "N. Parcelas/Subparcelas testeadas: "},
        {4, "Parcelas de urbana:", 1140, {1130}, "ERR: N. Manzana/Parcela interior diferente. MZN: ", "ERR: Fuera de la parcela. MZN: ", "N. Subparcelas testeadas: "},
        {5, "Polígonos/Manzanas MUC:", 1550, {1531, 1536, 1540}, "ERR: RefCat interior diferente. PAR/SPR: ", "ERR: Fuera del contorno. PAR/SPR: ", "N. Parcelas/Subparcelas testeadas: "},
        {6, "Parcelas MUC:", 1540, {1531, 1536}, "ERR: RefCat interior diferente. SPR: ", "ERR: Fuera de la parcela. SPR: ", "N. Subparcelas testeadas: "},
    };
    // Gives the key that must match between a container and an element it contains. Check 5 keys
    // by style: style 22 takes SubcadenaCaracteres(RefCat, 0, 5) and style 33 takes
    // SubcadenaCaracteres(RefCat, 6, 3). Any other style returns false, and the element is then
    // neither tested nor counted.
    auto clave = [](int n, const cldGElto& e, std::string& k) {
        if (n == 1) k = E(e.Poligono());
        else if (n == 2) k = E(e.Poligono()) + "/" + E(e.Parcela());
        else if (n == 3) k = E(e.Manzana());
        else if (n == 4) k = E(e.Manzana()) + "/" + E(e.Parcela());
        else if (n == 6) k = e.RefCat();
        else if (Est(e) == 22) k = SubcadenaCaracteres(e.RefCat(), 0, 5);
        else if (Est(e) == 33) k = SubcadenaCaracteres(e.RefCat(), 6, 3);
        else return false;
        return true;
    };
    std::string r;
    clMath g;
    for (const C& c : cs) {
        // The container ids are gathered first, in document order, because the inner walk below
        // moves the document cursor; IrAElto then brings back each container in turn.
        std::vector<std::int32_t> ids;
        for (bool h = d.PrimerElto(); h; h = d.SiguienteElto())
            if (d.LeeElto().Tipo() == 303 && d.LeeElto().Centroide() == c.kc) ids.push_back(d.LeeElto().Id());
        // A check with no container of its kind leaves nothing in the report: no title and no
        // summary.
        if (ids.empty()) continue;
        // The title block, one write ended by CR LF; check 5 adds its note to it.
        r += F + M + F + c.t + F;
        if (c.n == 5) r += F + "NOTA: Los centroides MUC de Estilo Libre no se comprueban para Polígonos/Manzanas MUC." + F;
        r += F;
        // testeadas counts container–element pairs. For example, 2 parcels with 3 subparcels in
        // the document give 6 in check 2, because each subparcel is tested against both parcels.
        long long errores = 0, testeadas = 0;
        for (const std::int32_t id : ids) {
            cldGElto k;
            d.IrAElto(id);
            // The container is copied, so it stays readable while the inner walk moves the cursor.
            k.CopiaDesde(d.LeeElto());
            const std::string pos = O + "X: " + N(k.X0) + " Y: " + N(k.Y0);
            const std::string pre = c.n == 1 ? "ERR: Polígono " + E(k.Poligono())
                                  : c.n == 2 ? "ERR: Polígono " + E(k.Poligono()) + " Parcela " + E(k.Parcela())
                                  : c.n == 3 ? "ERR: Manzana " + E(k.Manzana())
                                  : c.n == 4 ? "ERR: Manzana " + E(k.Manzana()) + " Parcela " + E(k.Parcela())
                                  : c.n == 5 ? "ERR: Polígono/Manzana: " + Rot(k) + " RefCat: " + k.RefCat()
                                             : "ERR: Parcela: " + Rot(k) + " RefCat: " + k.RefCat();
            // Only surface states 2 and 4 go on to the geometric test; any other state counts as
            // one error, and the container's points are never read.
            if (k.SpEstado() != 2 && k.SpEstado() != 4) {
                r += pre + " sin cálculo de superficie. No se comprueban los centroides internos." + F + pos + F;
                ++errores;
                continue;
            }
            std::vector<PuntoXY> pts;
            double x, y, z;
            if (k.PrimerPunto())
                while (k.LeePunto(x, y, z)) pts.push_back({x, y});
            // An enclosure needs at least two points; with fewer, the container is reported and
            // counted as an error instead.
            if (pts.size() < 2) {
                r += pre + " sin puntos del contorno." + F + pos + F;
                ++errores;
                continue;
            }
            std::string kc;
            // A container with no key (check 5 with a style other than 22 or 33) is skipped
            // silently, adding to neither count.
            if (!clave(c.n, k, kc)) continue;
            // The closing parenthesis here ends the reference lines of checks 1 to 4; checks 5 and
            // 6 close theirs after Muc.
            const std::string xy = "  X: " + N(k.X0) + " Y: " + N(k.Y0) + ")";
            const std::string ref = c.n == 1 ? O + "(Polígono de referencia: " + E(k.Poligono()) + xy
                                  : c.n == 2 ? O + "(Parcela de referencia: POL: " + E(k.Poligono()) + " PAR: " + E(k.Parcela()) + xy
                                  : c.n == 3 ? O + "(Manzana de referencia: " + E(k.Manzana()) + xy
                                  : c.n == 4 ? O + "(Parcela de referencia: MZN: " + E(k.Manzana()) + " PAR: " + E(k.Parcela()) + xy
                                  : c.n == 5 ? O + "(Pol./Manz. de referencia: " + Muc(k) + ")"
                                             : O + "(Parcela de referencia: " + Muc(k) + ")";
            for (bool h = d.PrimerElto(); h; h = d.SiguienteElto()) {
                cldGElto e;
                e.CopiaDesde(d.LeeElto());
                // Only elements of type 303 whose kind is in kk are tested, so a container of kind
                // kc is never compared with itself.
                if (e.Tipo() != 303 || std::find(c.kk.begin(), c.kk.end(), e.Centroide()) == c.kk.end()) continue;
                std::string ke;
                if (!clave(c.n, e, ke)) continue;
                ++testeadas;
                // The bounding-box test runs first and short-circuits, so PuntoDentroPoligono only
                // runs for points inside the box.
                const bool dentro = e.X0 >= k.XMin() && e.X0 <= k.XMax() && e.Y0 >= k.YMin() && e.Y0 <= k.YMax() &&
                                    g.PuntoDentroPoligono(e.X0, e.Y0, static_cast<std::int32_t>(pts.size()), pts);
                // An error is written only when position and key disagree: inside with a different
                // key uses c.in, and outside with the same key uses c.out.
                if (dentro == (ke == kc)) continue;
                std::string t;
                if (c.n >= 5) {
                    t = Muc(e);
                } else {
                    const bool rus = c.n <= 2;
                    t = E(rus ? e.Poligono() : e.Manzana()) + " PAR: " + E(e.Parcela());
                    // Kind 1330 in the rural checks and kind 1130 in the urban checks also get
                    // their label added as SPR.
                    if (e.Centroide() == (rus ? 1330 : 1130)) t += " SPR: " + Rot(e);
                    t += " X: " + N(e.X0) + " Y: " + N(e.Y0);
                }
                r += (dentro ? c.in : c.out) + t + F + ref + F;
                ++errores;
            }
        }
        // The summary is written even when no element was tested or no error was found; both
        // counts are then 0.
        r += F + c.tes + E(testeadas) + F + "Número de errores: " + E(errores) + F;
    }
    return r;
}

}  // namespace literal_herencia
