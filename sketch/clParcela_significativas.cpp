// The significant floors made from the General floor: one floor per storey
// above and below ground, each with the parcel contours and one unit
// centroid, with its outline, for every body of the General floor that
// reaches that storey.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Avisos.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

using defGeneral::QuitaBlancos;

constexpr const char* Fin = "\r\n";
constexpr const char* Titulo = "Crear Plantas Significativas desde Planta GN";
// The style checked on the document's CI code and given to each new unit.
constexpr std::int16_t CentroideCroquis = 1415;

// What a body's parts say of it, by the surface class of each part.
struct ClaseCuerpo {
    bool Has5001 = false;
    std::int16_t Id5001 = 0;
    bool Has5002 = false;
    std::string Especial;
    bool Has5005 = false;
    bool Has5003 = false;
    std::int16_t Id5003 = 0;
};

// One pass over the body's parts. The flags tell which classes appear, and Id5001, Id5003 and
// Especial hold the last part seen of their class.
ClaseCuerpo Clasifica(const ListaCentroidesGN& l, const CentroideGN& c) {
    ClaseCuerpo r;
    for (std::int32_t k = 0; k < c.NumPartes; ++k) {
        const std::size_t i = static_cast<std::size_t>(c.PrimeraParte + k);
        // A part range that runs past the shared list stops at its end.
        if (i >= l.Partes.size()) break;
        const std::int16_t id = l.Partes[i];
        bool oficial = false;
        std::int16_t clase = 0;
        // Any class other than 5001, 5002 and 5005 counts as 5003. This includes the 0 the
        // variable starts with, if NombreAltura does not set it.
        const std::string nombre = defCroquis::NombreAltura(id, oficial, clase);
        switch (clase) {
        case 5001:
            r.Has5001 = true;
            r.Id5001 = id;
            break;
        case 5002:
            r.Has5002 = true;
            r.Especial = nombre;
            break;
        case 5005:
            r.Has5005 = true;
            break;
        default:
            r.Has5003 = true;
            r.Id5003 = id;
            break;
        }
    }
    // Only four special names survive; any other name of a 5002 part falls back to TZA.
    if (r.Has5002 && r.Especial != "TZA" && r.Especial != "SOP" && r.Especial != "POR" && r.Especial != "YSP")
        r.Especial = "TZA";
    return r;
}

// The use code of a ground-floor body by its last built part.
std::string UsoPlantaBaja(std::int16_t id) {
    // Ids not listed give V. COMUN and ACCES are the two uses that UnidadSobre leaves unnumbered.
    switch (id) {
    case 1007: case 1018: case 1020: case 1022: case 1025: case 1039: case 1040: case 1041: case 1045:
        return "COMUN";
    case 1009: case 1057:
        return "AAL";
    case 1013:
        return "KPS";
    case 1014: case 1024: case 1026: case 1055:
        return "KDP";
    case 1015: case 1052:
        return "ZBE";
    case 1016:
        return "ZSL";
    case 1019:
        return "ZDL";
    case 1021:
        return "IEL";
    case 1042: case 1043: case 1044:
        return "ACCES";
    case 1051:
        return "YJD";
    case 1054: case 1056:
        return "Y";
    case 1058:
        return "ZME";
    default:
        return "V";
    }
}

// The unit a body gets on a storey: its label ("" none) and whether it is
// numbered. Storey i above ground (1 the ground floor) or below ground.
struct Unidad {
    std::string Rotulo;
    bool Numerada = false;
};

// Storey i applies when the body has at least i storeys above ground, and storey 1 also applies to
// a body with none. Example: a body with 3 storeys and both 5002 and 5003 parts gets its ground
// use on storey 1, V on storey 2 and its special name on storey 3.
Unidad UnidadSobre(const CentroideGN& c, const ClaseCuerpo& k, std::int32_t i) {
    if (!(c.PlantasSobre >= i || (i == 1 && c.PlantasSobre == 0))) return {};
    // The ground floor is decided in this order. A body of only 5002 parts gets its special name.
    // A body with no storeys whose last 5001 part is 1008 or 1023 gets PTO, unnumbered. A body
    // with built parts and storeys gets its ground use. Any other body gets no unit.
    if (i == 1) {
        if (k.Has5002 && !k.Has5003) return {k.Especial, true};
        if (c.PlantasSobre == 0 && (k.Id5001 == 1008 || k.Id5001 == 1023)) return {"PTO", false};
        if (k.Has5003 && c.PlantasSobre >= 1) {
            const std::string uso = UsoPlantaBaja(k.Id5003);
            return {uso, uso != "COMUN" && uso != "ACCES"};
        }
        return {};
    }
    // Above the ground floor, a 5002-only body repeats its special name on every storey. A mixed
    // body shows it only on its top storey, and the rest get V.
    if (k.Has5002 && !k.Has5003) return {k.Especial, true};
    if (k.Has5002 && k.Has5003 && c.PlantasSobre == i) return {k.Especial, true};
    return {"V", true};
}

Unidad UnidadBajo(const CentroideGN& c, const ClaseCuerpo& k, std::int32_t i) {
    // Only bodies with a 5005 part get a unit below ground: one AAP on each of their basements.
    if (c.PlantasBajo < i || !k.Has5005) return {};
    return {"AAP", true};
}

// A line of the code (a valid line code of the document) through the
// entry's points; false when the code does not suit.
bool AñadeLinea(clDat& dat, cldGElto& e, const std::string& codigo, const ListaCentroidesGN& l,
                const CentroideGN& c) {
    // The code must exist and be a valid type 201 or 203, and its name is taken from the document.
    // The points come from the shared list, cut at its end, each at z 0. Returns true only when
    // the document accepts the line.
    if (!dat.BuscaCodigo(codigo)) return false;
    const std::int16_t tipo = dat.TipoCodigo();
    if (!defGraf::EsTipoCodigo(tipo) || (tipo != 201 && tipo != 203)) return false;
    e.Borra();
    e.Codigo(dat.NombreCodigo());
    e.Tipo(tipo);
    for (std::int32_t k = 0; k < c.NumPuntos; ++k) {
        const std::size_t i = static_cast<std::size_t>(c.PrimerPunto + k);
        if (i >= l.Puntos.size()) break;
        e.AñadePunto(l.Puntos[i].X, l.Puntos[i].Y, 0);
    }
    return dat.AñadeElto(e) >= 0;
}

// A unit centroid of the code "CI"; false when the code does not suit or
// the document refuses the unit.
bool AñadeUnidad(clDat& dat, cldGElto& e, const CentroideGN& c, const std::string& rotulo,
                 const std::string& puerta) {
    if (!dat.BuscaCodigo("CI")) return false;
    const std::int16_t tipo = dat.TipoCodigo();
    if (!defGraf::EsTipoCodigo(tipo) || tipo != 303 || dat.EstiloCodigo() != CentroideCroquis) return false;
    e.Borra();
    e.Codigo(dat.NombreCodigo());
    e.Tipo(tipo);
    e.Centroide(CentroideCroquis);
    e.X0 = c.X;
    e.Y0 = c.Y;
    e.Z0 = 0;
    // Height is the code's value and width is 0.8 of it, rounded, so a value of 25 gives a width
    // of 20. The surface starts at 0, and the door holds the number text, which is empty for
    // unnumbered units.
    const std::int16_t alto = dat.ValorCodigo();
    e.Alto(alto);
    e.Ancho(static_cast<std::int32_t>(std::nearbyint(alto * 0.8)));
    e.Angulo = 0;
    e.SpCroquis = 0;
    e.Rotulo(rotulo);
    e.Puerta = puerta;
    return dat.AñadeElto(e) >= 0;
}

}  // namespace

// The first GN floor is the source. Its bodies go into centroidesGN_, which is freed on every
// return once it has been loaded.
std::string clParcela::CrearPlantasSignificativas() {
    CompruebaInicio();
    std::string R;
    if (NumPlantas() < 1) return "ERR: No hay plantas" + std::string(Fin);
    std::int32_t gn = -1;
    for (std::int32_t i = 0; i <= ultimaPlanta_ && static_cast<std::size_t>(i) < plantas_.size(); ++i) {
        const std::string codigo = QuitaBlancos(plantas_[static_cast<std::size_t>(i)].Codigo);
        if (defCroquis::EsCodigoPlanta(codigo) && codigo == "GN") {
            gn = i;
            break;
        }
    }
    if (gn < 0) return "ERR: No hay Planta General GN" + std::string(Fin);
    if (general_.Normas != 15)
        return "ERR: Normas no son Urbana FXCC (Circular 9.05/2002 Rev.11/2019)" + std::string(Fin);

    centroidesGN_.Vacia();
    std::int16_t sobre = 0, bajo = 0;
    R += CargaCentroidesGN(gn, sobre, bajo);
    // Any ERR text in the loading report stops the run before a question is asked.
    if (R.find("ERR") != std::string::npos) {
        centroidesGN_.Libera();
        return R;
    }
    std::int32_t N = sobre, M = bajo;
    const std::string primera = "Plantas sobre rasante: " + std::to_string(N) + Fin + "Plantas bajo rasante: " +
                                std::to_string(M) + Fin + Fin + "Se crearán " + std::to_string(N + M) +
                                " plantas significativas." + Fin;
    if (avisos().Mensaje(primera + Fin + "¿ Desea crearlas ?" + Fin, vbYesNo + vbQuestion + vbDefaultButton1,
                         Titulo) != vbYes) {
        centroidesGN_.Libera();
        return "Cancelar";
    }
    // Five or more floors need a second answer, with No as the default button.
    if (N + M >= 5 &&
        avisos().Mensaje(primera + Fin + "¿ Seguro que desea crear " + std::to_string(N + M) + " plantas ?" + Fin,
                         vbYesNo + vbExclamation + vbDefaultButton2, Titulo) != vbYes) {
        centroidesGN_.Libera();
        return "Cancelar";
    }
    // The limits apply after the questions: at most 100 storeys above and 9 below are made.
    N = std::min(N, 100);
    M = std::min(M, 9);

    const ListaCentroidesGN& l = centroidesGN_;
    std::vector<ClaseCuerpo> clases;
    clases.reserve(l.Centroides.size());
    // clases is filled in the order of Centroides, so index k of one matches index k of the other.
    for (const CentroideGN& c : l.Centroides) clases.push_back(Clasifica(l, c));
    cldGElto e;
    for (std::int32_t paso = 0; paso < N + M; ++paso) {
        const bool arriba = paso < N;
        // The first N steps make storeys above, coded i-1 in two figures; the rest make storeys
        // below, coded "-" and i. With N 2 and M 1: 00 BAJA 00, 01 PISO 01, then -1 SOTANO -1.
        const std::int32_t i = arriba ? paso + 1 : paso - N + 1;
        const std::string codigo = arriba ? defGeneral::FormatoNumeroFijo(i - 1, 2, 0)
                                          : "-" + defGeneral::FormatoNumeroFijo(i, 1, 0);
        const std::string nombre = arriba ? (i == 1 ? "BAJA 00" : "PISO " + codigo) : "SOTANO " + codigo;
        std::unique_ptr<clDat> dat;
        try {
            const std::string r = CrearPlanta(codigo, nombre, 1, dat);
            // A floor that cannot be created is reported with ATN and skipped; the other floors
            // are still made.
            if (!r.empty() || !dat) {
                R += r + Fin + "ATN: No se pudo crear la planta " + codigo + " " + nombre + Fin;
                continue;
            }
            R += "** Planta " + nombre + " <<<<<<<<<<<<" + Fin;
            // Entries with NumPartes -1 are contour lines, written as LT on every floor before the
            // units.
            for (const CentroideGN& c : l.Centroides)
                if (c.NumPartes == -1) AñadeLinea(*dat, e, "LT", l, c);
            // Door numbers restart at 1 on each floor and advance only for numbered units, so the
            // first numbered V becomes V.01 with door 01.
            std::int16_t puerta = 1;
            for (std::size_t k = 0; k < l.Centroides.size(); ++k) {
                const CentroideGN& c = l.Centroides[k];
                if (c.NumPartes == -1) continue;
                const Unidad u = arriba ? UnidadSobre(c, clases[k], i) : UnidadBajo(c, clases[k], i);
                if (u.Rotulo.empty()) continue;
                std::string texto;
                std::string rotulo = u.Rotulo;
                if (u.Numerada) {
                    texto = defGeneral::FormatoNumeroFijo(puerta, 2, 0);
                    rotulo += "." + texto;
                    ++puerta;
                }
                // The LI outline goes in only when its unit was accepted.
                if (AñadeUnidad(*dat, e, c, rotulo, texto)) AñadeLinea(*dat, e, "LI", l, c);
            }
            // Marked as modified so that the save is not skipped.
            dat->MarcaModificado();
            dat->GuardaSiModificado(false, false);
        } catch (const ErrorSistema& err) {
            R += LineaErrorInforme(err) + Fin;
        }
    }
    centroidesGN_.Libera();
    return R;
}
