// The inheritance check: the centroid table, the six checks and the
// boundaries report and file.
#include "analysis/CalculoHerencia.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/SalidaTexto.h"
#include "platform/Sistema.h"

namespace {

// Passed to PBarValor and TBarValor just before each bar's final call in this file.
constexpr double Llena = -999999999999.5;
const std::string Fin = "\r\n";
const std::string Mayores(60, '>');
const std::string Ocho(8, ' ');

// Lets the platform process pending events veces times, so the panel keeps repainting between
// steps of the long passes below.
void Cede(int veces = 1) {
    for (int i = 0; i < veces; ++i) sistema().ProcesaEventos();
}

std::string Num(double v) { return defGeneral::FormatoNumero(v, 1, 2); }
std::string Ent(std::int64_t v) { return std::to_string(v); }

// The element's label and style. An unlabelled centroid reads as an empty
// label, and a centroid without a style set as the classic one, so that a
// line naming it is still composed whole.
std::string RotuloDe(const cldGElto& e) {
    try {
        return e.Rotulo();
    } catch (const ErrorSistema&) {
        return {};
    }
}
std::int16_t EstiloDe(const cldGElto& e) {
    try {
        return e.Estilo();
    } catch (const ErrorSistema&) {
        return 0;
    }
}
// Shared by the MUC lines of TextoContenido and LineaReferencia: label, RefCat, the style key from
// defDat::ClaveModoEstilo, and the centroid's X0 and Y0.
std::string DescripcionMuc(const cldGElto& e) {
    return RotuloDe(e) + " RefCat: " + e.RefCat() + " Estilo: " + defDat::ClaveModoEstilo(EstiloDe(e)) +
           " X: " + Num(e.X0) + " Y: " + Num(e.Y0);
}
// Only elements whose SpEstado is 2 or 4 are examined further; with any other state
// UnaComprobacion and UnaSeccion write a line, count one error and skip the element.
bool ConSuperficie(const cldGElto& e) { return e.SpEstado() == 2 || e.SpEstado() == 4; }

// The report: each line to the panel's text and to the report file.
class Salida {
public:
    Salida(PanelCalculo& panel, const std::string& ruta) : panel_(panel) { archivo_.Abre(ruta); }
    void Linea(const std::string& t) {
        panel_.TextAñadir(t);
        // Each line gets the CRLF ending and goes through Utf8AAnsi before it reaches the file,
        // while the panel gets the text unconverted and without the ending.
        archivo_.Escribe(Utf8AAnsi(t + Fin));
    }
    // Used for the header, which the panel already holds through TextNuevo, so it is not added to
    // the panel a second time.
    void SoloArchivo(const std::string& t) { archivo_.Escribe(Utf8AAnsi(t + Fin)); }
    // Vacia comes before Cierra so that buffered lines reach the file before it is closed.
    void Cierra() {
        archivo_.Vacia();
        archivo_.Cierra();
    }

private:
    PanelCalculo& panel_;
    SalidaTexto archivo_;
};

// Finds the listed centroid and copies it: false, with its line written and
// counted, when it is missing, not a centroid or of another kind.
bool SituaCentroide(clDat& origen, std::int32_t id, std::int16_t kind, cldGElto& e, Salida& s,
                    std::int64_t& errores) {
    std::string err;
    // Three outcomes give an error line: the Id cannot be reached, the element's Tipo is not 303,
    // or its Centroide differs from kind. The message names the first of these that applies.
    if (!origen.IrAElto(id)) {
        err = "ERR: No se pudo situar Id: ";
    } else {
        e.CopiaDesde(origen.LeeElto());
        if (e.Tipo() != 303) err = "ERR: Tipo inválido en Id: ";
        else if (e.Centroide() != kind) err = "ERR: Centroide inválido en Id: ";
    }
    if (err.empty()) return true;
    s.Linea(err + Ent(id));
    ++errores;
    return false;
}

// ---- The centroid table ---------------------------------------------------------

enum Clase { Pol = 0, ParRus, SprRus, Mzn, ParUrb, SprUrb, PolMuc, ParMuc, SprMuc, NClases };

// Maps a centroid code to its class index and gives -1 for any other code. Both 1531 and 1536 map
// to SprMuc, so the MUC subparcel total counts both codes.
int ClaseDe(std::int16_t centroide) {
    switch (centroide) {
    case 1350: return Pol;
    case 1340: return ParRus;
    case 1330: return SprRus;
    case 1150: return Mzn;
    case 1140: return ParUrb;
    case 1130: return SprUrb;
    case 1550: return PolMuc;
    case 1540: return ParMuc;
    case 1531: case 1536: return SprMuc;
    default: return -1;
    }
}

struct Tabla {
    // Per-class counts, refilled from zero by each reading pass in CalculoHerencia.
    std::array<std::int32_t, NClases> N{};
    // Only Pol, ParRus, Mzn, ParUrb, PolMuc and ParMuc get Ids; the three subparcel classes are
    // counted but never listed.
    std::array<std::vector<std::int32_t>, NClases> Ids;  // containers only
};

// ---- The six checks ---------------------------------------------------------------

struct Comprobacion {
    int Numero;  // 1 to 6
    std::string Titulo;
    int Contenedor;  // class of the containers
    std::int16_t KindContenedor;
    // Centroid codes read as contained by this check, matched against Centroide() in
    // Contenidos::Lee.
    std::vector<std::int16_t> Contenidos;
    // Interior starts the line for a contained centroid inside the enclosure that carries another
    // key, Fuera the line for one with the same key outside it, and Testeadas the count line at
    // the end.
    std::string Interior, Fuera, Testeadas;
};

// Built once, on the first call. The vector's order is the order in which the checks run and
// appear in the report. Contenedor selects the Ids that are tested, and KindContenedor must equal
// each container's Centroide.
const std::vector<Comprobacion>& Comprobaciones() {
    static const std::vector<Comprobacion> c = {
        {1, "Polígonos:", Pol, 1350, {1330, 1340}, "ERR: N. polígono interior diferente. POL: ",
         "ERR: Fuera del polígono. POL: ", "N. Parcelas/Subparcelas testeadas: "},
        {2, "Parcelas de rústica:", ParRus, 1340, {1330}, "ERR: N. polígono/parcela interior diferente. POL: ",
         "ERR: Fuera de la parcela. POL: ", "N. Subparcelas testeadas: "},
        {3, "Manzanas:", Mzn, 1150, {1130, 1140}, "ERR: N. Manzana interior diferente. MZN: ",
         "ERR: Fuera de la Manzana. MZN: ", "N. Parcelas/Subparcelas testeadas: "},
        {4, "Parcelas de urbana:", ParUrb, 1140, {1130}, "ERR: N. Manzana/Parcela interior diferente. MZN: ",
         "ERR: Fuera de la parcela. MZN: ", "N. Subparcelas testeadas: "},
        {5, "Polígonos/Manzanas MUC:", PolMuc, 1550, {1531, 1536, 1540}, "ERR: RefCat interior diferente. PAR/SPR: ",
         "ERR: Fuera del contorno. PAR/SPR: ", "N. Parcelas/Subparcelas testeadas: "},
        {6, "Parcelas MUC:", ParMuc, 1540, {1531, 1536}, "ERR: RefCat interior diferente. SPR: ",
         "ERR: Fuera de la parcela. SPR: ", "N. Subparcelas testeadas: "},
    };
    return c;
}

// The key a centroid carries for a check; false when the check passes it
// over (check 5: a style other than urban or rural MUC).
bool Clave(int numero, const cldGElto& e, std::string& clave) {
    // Rural checks key by polygon (1) or by polygon/parcel (2), urban checks by block (3) or by
    // block/parcel (4). For example, polygon 7 and parcel 12 give "7/12" in check 2.
    switch (numero) {
    case 1: clave = Ent(e.Poligono()); return true;
    case 2: clave = Ent(e.Poligono()) + "/" + Ent(e.Parcela()); return true;
    case 3: clave = Ent(e.Manzana()); return true;
    case 4: clave = Ent(e.Manzana()) + "/" + Ent(e.Parcela()); return true;
    case 5: {
        const std::int16_t estilo = EstiloDe(e);
        // Style 22 keys by the leading characters of RefCat and style 33 by a later slice, both
        // taken with SubcadenaCaracteres, so a container and a contained centroid of the same
        // style compare the same slice.
        if (estilo == 22) clave = SubcadenaCaracteres(e.RefCat(), 0, 5);
        else if (estilo == 33) clave = SubcadenaCaracteres(e.RefCat(), 6, 3);
        else return false;
        return true;
    }
    // Check 6 compares whole RefCat values.
    default: clave = e.RefCat(); return true;
    }
}

// What follows the error literal on a contained centroid's line.
std::string TextoContenido(int numero, const cldGElto& e) {
    // Checks 5 and 6 use the MUC description. Checks 1 and 2 number by polygon and 3 and 4 by
    // block, and the subparcel codes 1330 or 1130 add the label after SPR.
    if (numero >= 5) return DescripcionMuc(e);
    const bool rustica = numero <= 2;
    std::string t = Ent(rustica ? e.Poligono() : e.Manzana()) + " PAR: " + Ent(e.Parcela());
    if (e.Centroide() == (rustica ? 1330 : 1130)) t += " SPR: " + RotuloDe(e);
    return t + " X: " + Num(e.X0) + " Y: " + Num(e.Y0);
}

// Start of the line for a container that cannot be tested; the caller appends the reason.
std::string PrefijoContenedor(int numero, const cldGElto& e) {
    switch (numero) {
    case 1: return "ERR: Polígono " + Ent(e.Poligono());
    case 2: return "ERR: Polígono " + Ent(e.Poligono()) + " Parcela " + Ent(e.Parcela());
    case 3: return "ERR: Manzana " + Ent(e.Manzana());
    case 4: return "ERR: Manzana " + Ent(e.Manzana()) + " Parcela " + Ent(e.Parcela());
    case 5: return "ERR: Polígono/Manzana: " + RotuloDe(e) + " RefCat: " + e.RefCat();
    default: return "ERR: Parcela: " + RotuloDe(e) + " RefCat: " + e.RefCat();
    }
}

// Eight-space indented line written after each error, naming the container it was tested against
// with its X and Y.
std::string LineaReferencia(int numero, const cldGElto& e) {
    const std::string xy = "  X: " + Num(e.X0) + " Y: " + Num(e.Y0) + ")";
    switch (numero) {
    case 1: return Ocho + "(Polígono de referencia: " + Ent(e.Poligono()) + xy;
    case 2: return Ocho + "(Parcela de referencia: POL: " + Ent(e.Poligono()) + " PAR: " + Ent(e.Parcela()) + xy;
    case 3: return Ocho + "(Manzana de referencia: " + Ent(e.Manzana()) + xy;
    case 4: return Ocho + "(Parcela de referencia: MZN: " + Ent(e.Manzana()) + " PAR: " + Ent(e.Parcela()) + xy;
    case 5: return Ocho + "(Pol./Manz. de referencia: " + DescripcionMuc(e) + ")";
    default: return Ocho + "(Parcela de referencia: " + DescripcionMuc(e) + ")";
    }
}

// A contained centroid as a check reads it, once for all its containers.
struct Contenido {
    // Copied out of the element so that the document is read once per check rather than once per
    // container.
    double X, Y;
    std::string Clave;
    std::string Texto;
};

// The contained centroids of one check in document order, indexed by their
// X (for the containers' boxes) and by their key.
struct Contenidos {
    std::vector<Contenido> Lista;
    std::vector<std::int32_t> PorX;  // positions in Lista, by ascending X
    // Maps each key to positions in Lista. Positions are pushed in increasing order, so each
    // vector is already in document order.
    std::unordered_map<std::string, std::vector<std::int32_t>> PorClave;

    // One full pass over the document per check. An element is left out when its copy throws, when
    // it is not 303, when its code is not in c.Contenidos, or when Clave passes it over (check 5
    // with a style other than 22 or 33).
    void Lee(clDat& origen, const Comprobacion& c) {
        cldGElto e;
        for (bool hay = origen.PrimerElto(); hay; hay = origen.SiguienteElto()) {
            try {
                e.CopiaDesde(origen.LeeElto());
            } catch (const ErrorSistema&) {
                continue;
            }
            if (e.Tipo() != 303) continue;
            if (std::find(c.Contenidos.begin(), c.Contenidos.end(), e.Centroide()) == c.Contenidos.end()) continue;
            Contenido k{e.X0, e.Y0, {}, {}};
            if (!Clave(c.Numero, e, k.Clave)) continue;
            k.Texto = TextoContenido(c.Numero, e);
            const auto i = static_cast<std::int32_t>(Lista.size());
            PorClave[k.Clave].push_back(i);
            Lista.push_back(std::move(k));
        }
        // PorX starts as 0 to n-1 and is then sorted by X. Ties keep no set order, which
        // Candidatos does not need because it sorts its result again.
        PorX.resize(Lista.size());
        for (std::size_t i = 0; i < PorX.size(); ++i) PorX[i] = static_cast<std::int32_t>(i);
        std::sort(PorX.begin(), PorX.end(), [this](std::int32_t a, std::int32_t b) { return Lista[a].X < Lista[b].X; });
    }

    // Those in the box or carrying the key, in document order.
    std::vector<std::int32_t> Candidatos(double x1, double y1, double x2, double y2, const std::string& clave) const {
        std::vector<std::int32_t> r;
        // lower_bound gives the first position with X >= x1, and the scan stops at the first X
        // above x2, filtering by Y along the way.
        auto desde = std::lower_bound(PorX.begin(), PorX.end(), x1,
                                      [this](std::int32_t a, double x) { return Lista[a].X < x; });
        for (auto it = desde; it != PorX.end() && Lista[*it].X <= x2; ++it)
            if (Lista[*it].Y >= y1 && Lista[*it].Y <= y2) r.push_back(*it);
        // Key matches are added wherever they lie, because one outside the box must still be
        // reported as Fuera. Sorting and unique then drop positions found both ways, for example
        // [4,9] plus [2,4] gives [2,4,9].
        if (const auto k = PorClave.find(clave); k != PorClave.end()) r.insert(r.end(), k->second.begin(), k->second.end());
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return r;
    }
};

// Reads the contained centroids once, then for each container Id reads its outline and tests every
// candidate. Each error line adds one to errores, and so does each container that cannot be
// located, has no area or has no outline.
void UnaComprobacion(clDat& origen, clMath& geometria, PanelCalculo& panel, Salida& s, const Comprobacion& c,
                     const std::vector<std::int32_t>& ids) {
    std::string titulo = Fin + Mayores + Fin + c.Titulo + Fin;
    if (c.Numero == 5)
        titulo += Fin + "NOTA: Los centroides MUC de Estilo Libre no se comprueban para Polígonos/Manzanas MUC." + Fin;
    s.Linea(titulo);
    std::int64_t errores = 0, testeadas = 0;
    const auto n = static_cast<std::int32_t>(ids.size());
    // The progress caption drops Titulo's last character, the colon, so Titulo must not be empty.
    // The bar runs from 0 to n-1.
    panel.PBarInicio(c.Titulo.substr(0, c.Titulo.size() - 1), 0, n - 1);
    Contenidos contenidos;
    contenidos.Lee(origen, c);
    cldGElto cont;
    std::vector<PuntoXY> contorno;
    for (std::int32_t i = 0; i < n; ++i) {
        panel.PBarValor(i);
        Cede();
        const std::int32_t id = ids[static_cast<std::size_t>(i)];
        try {
            if (!SituaCentroide(origen, id, c.KindContenedor, cont, s, errores)) continue;
            const std::string posicion = Ocho + "X: " + Num(cont.X0) + " Y: " + Num(cont.Y0);
            if (!ConSuperficie(cont)) {
                s.Linea(PrefijoContenedor(c.Numero, cont) +
                        " sin cálculo de superficie. No se comprueban los centroides internos.");
                s.Linea(posicion);
                ++errores;
                continue;
            }
            contorno.clear();
            // Leaves six spare slots over NPuntos. The same vector is cleared and refilled for
            // each container.
            contorno.reserve(static_cast<std::size_t>(cont.NPuntos()) + 6);
            double x, y, z;
            if (cont.PrimerPunto())
                while (cont.LeePunto(x, y, z)) contorno.push_back({x, y});
            // Fewer than two points give no outline to test against, so the container is reported
            // and counted as an error.
            if (contorno.size() < 2) {
                s.Linea(PrefijoContenedor(c.Numero, cont) + " sin puntos del contorno.");
                s.Linea(posicion);
                ++errores;
                continue;
            }
            std::string clave;
            if (!Clave(c.Numero, cont, clave)) continue;  // a free-style MUC container
            const double x1 = cont.XMin(), y1 = cont.YMin(), x2 = cont.XMax(), y2 = cont.YMax();
            const std::string referencia = LineaReferencia(c.Numero, cont);
            // Adds the whole contained list for every tested container, not the number of
            // candidates. For example, 3 containers and 50 contained centroids give 150.
            testeadas += static_cast<std::int64_t>(contenidos.Lista.size());
            const auto np = static_cast<std::int32_t>(contorno.size());
            for (const std::int32_t k : contenidos.Candidatos(x1, y1, x2, y2, clave)) {
                const Contenido& e = contenidos.Lista[static_cast<std::size_t>(k)];
                // The box test runs first, so PuntoDentroPoligono is only called for points within
                // the extremes; key matches lying outside the box fail here without it.
                const bool dentro = e.X >= x1 && e.X <= x2 && e.Y >= y1 && e.Y <= y2 &&
                                    geometria.PuntoDentroPoligono(e.X, e.Y, np, contorno);
                const bool igual = e.Clave == clave;
                // The same answer to both questions means no error: inside with the same key, or
                // outside with another key. Inside with another key writes Interior, and outside
                // with the same key writes Fuera.
                if (dentro == igual) continue;
                s.Linea((dentro ? c.Interior : c.Fuera) + e.Texto);
                s.Linea(referencia);
                ++errores;
            }
        } catch (const ErrorSistema&) {
            // A step that fails is passed over; the check goes on.
        }
    }
    panel.PBarValor(Llena);
    panel.PBarFinal();
    // Summary of this check: the Testeadas total, then its error count.
    s.Linea(Fin + c.Testeadas + Ent(testeadas) + Fin + "Número de errores: " + Ent(errores));
}

// ---- Boundaries ---------------------------------------------------------------------

struct Seccion {
    int Clase;
    std::int16_t Kind;
    std::string Titulo, Barra;
};

// Prefix of a boundaries-file line: "R  " (two spaces) for classic rural parcels and "U " for
// classic urban ones. MUC parcels take "U " for style 22, "R " for style 33 and "L " for any other
// style.
std::string Letra(int clase, const cldGElto& e) {
    if (clase == ParRus) return "R  ";
    if (clase == ParUrb) return "U ";
    const std::int16_t estilo = EstiloDe(e);
    return estilo == 22 ? "U " : estilo == 33 ? "R " : "L ";
}

// Lists each parcel's neighbours in the report and appends one line per parcel to csl. A parcel
// without area counts an error. A parcel without linderos gets an ATN line that is not counted.
// Neither adds anything to csl.
void UnaSeccion(clDat& origen, PanelCalculo& panel, Salida& s, const Seccion& sec,
                const std::vector<std::int32_t>& ids, std::string& csl) {
    s.Linea(Fin + sec.Titulo + Fin);
    std::int64_t errores = 0;
    const auto n = static_cast<std::int32_t>(ids.size());
    panel.PBarInicio(sec.Barra, 0, n - 1);
    const bool muc = sec.Clase == ParMuc;
    cldGElto parcela, vecino;
    auto descripcion = [&](const cldGElto& e) {
        if (sec.Clase == ParRus) return "Polígono " + Ent(e.Poligono()) + " Parcela " + Ent(e.Parcela());
        if (sec.Clase == ParUrb) return "Manzana " + Ent(e.Manzana()) + " Parcela " + Ent(e.Parcela());
        return "Parcela: " + RotuloDe(e) + " RefCat: " + e.RefCat();
    };
    for (std::int32_t i = 0; i < n; ++i) {
        panel.PBarValor(i);
        Cede();
        const std::int32_t id = ids[static_cast<std::size_t>(i)];
        try {
            if (!SituaCentroide(origen, id, sec.Kind, parcela, s, errores)) continue;
            const std::string posicion = Ocho + "X: " + Num(parcela.X0) + " Y: " + Num(parcela.Y0);
            if (!ConSuperficie(parcela)) {
                s.Linea("ERR: " + descripcion(parcela) + " sin cálculo de superficie. No se dispone de linderos.");
                s.Linea(posicion);
                ++errores;
                continue;
            }
            std::vector<std::int32_t> linderos;
            linderos.reserve(static_cast<std::size_t>(parcela.NLinderos()) + 6);
            std::int32_t l;
            // PrimerLindero starts the list and LeeLindero yields Ids until it returns false. Each
            // Id is located again in the document below.
            if (parcela.PrimerLindero())
                while (parcela.LeeLindero(l)) linderos.push_back(l);
            if (linderos.empty()) {
                s.Linea("ATN: " + descripcion(parcela) + " no tiene linderos.");
                s.Linea(posicion);
                continue;
            }
            const std::string xy = " X: " + Num(parcela.X0) + " Y: " + Num(parcela.Y0);
            if (sec.Clase == ParRus)
                s.Linea("** Polígono: " + Ent(parcela.Poligono()) + " Parcela: " + Ent(parcela.Parcela()) + xy);
            else if (sec.Clase == ParUrb)
                s.Linea("** Manzana: " + Ent(parcela.Manzana()) + " Parcela: " + Ent(parcela.Parcela()) + xy);
            else
                s.Linea("** Parcela: " + RotuloDe(parcela) + " RefCat: " + parcela.RefCat() + " Estilo: " +
                        defDat::ClaveModoEstilo(EstiloDe(parcela)) + xy);
            const auto nl = static_cast<std::int32_t>(linderos.size());
            // The csl line starts with the letter prefix, the parcel's RefCat and the neighbour
            // count formatted by FormatoNumero.
            std::string lineaCsl = Letra(sec.Clase, parcela) + parcela.RefCat() + defGeneral::FormatoNumero(nl, 5, 0);
            std::string lineaLinderos = "     Linderos: " + Ent(nl) + ": ";
            const std::string separador = sec.Clase == ParRus ? " |  " : " | ";
            for (const std::int32_t e : linderos) {
                // A negative Id is not looked up; it is written as Ext in the report and as
                // Exterior in csl.
                if (e < 0) {
                    lineaLinderos += "  Ext";
                    lineaCsl += " |       Exterior";
                    continue;
                }
                // An unreachable neighbour is counted and shown by its Id in the report line, but
                // nothing is added to csl, so the csl list can be shorter than the count it
                // carries.
                if (!origen.IrAElto(e)) {
                    s.Linea("ERR: No se pudo situar Id: " + Ent(e) +
                            " (Centroide modificado después del cálculo de superficies).");
                    ++errores;
                    lineaLinderos += "  (Id:" + Ent(e) + ")";
                    continue;
                }
                vecino.CopiaDesde(origen.LeeElto());
                // A neighbour of the wrong type or kind is counted and left out of both lines.
                if (vecino.Tipo() != 303) {
                    s.Linea("ERR: Tipo inválido en Id: " + Ent(e));
                    ++errores;
                    continue;
                }
                if (vecino.Centroide() != sec.Kind) {
                    s.Linea("ERR: Centroide inválido en Id: " + Ent(e));
                    ++errores;
                    continue;
                }
                // MUC parcels show the neighbour's label and RefCat, classic parcels only its
                // parcel number.
                lineaLinderos += muc ? "  " + RotuloDe(vecino) + "[" + vecino.RefCat() + "]"
                                     : "  " + Ent(vecino.Parcela());
                lineaCsl += separador + vecino.RefCat();
            }
            s.Linea(lineaLinderos);
            // csl receives the line only after every neighbour is processed, so an exception part
            // way through drops this parcel's csl line.
            csl += lineaCsl + Fin;
        } catch (const ErrorSistema&) {
            // A step that fails is passed over; the section goes on.
        }
    }
    panel.PBarValor(Llena);
    panel.PBarFinal();
    s.Linea(Fin + "Número de errores: " + Ent(errores));
}

}  // namespace

// With the default rounding mode, n = 100 gives 2.5, rounded to 2, and n = 140 gives 3.5, rounded
// to 4. Any n below 60 yields 0 or 1 and is raised to 2.
std::int32_t PasoBarraHerencia(std::int32_t n) {
    return std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint(n / 40.0)));
}

// Order of work: delete the old report, open a temporary one, write the header, count and list
// centroids in two passes, run the checks, then the optional boundaries sections and file.
// Calculado becomes true only when the end is reached.
ResultadoHerencia CalculoHerencia(clDat& origen, clMath& geometria, PanelCalculo& panel,
                                  const OpcionesHerencia& opciones, const std::string& rutaAnterior,
                                  const std::string& titulo) {
    ResultadoHerencia r;
    // The step bar covers the reading stage here; it is restarted with the real step count once
    // the counts are known.
    panel.TBarInicio("", 1, 3);
    if (!rutaAnterior.empty() && archivos().Estado(rutaAnterior).EsArchivo()) archivos().BorraArchivo(rutaAnterior);
    r.RutaInforme = defGeneral::ArchivoTemporal();
    Salida s(panel, r.RutaInforme);
    // Boundaries run only when the box is ticked and a file is named.
    const bool linderos = opciones.Linderos && !opciones.ArchivoLinderos.empty();

    std::string cabecera = "CALCULO DE ERRORES DE HERENCIA" + Fin + Fin + "Archivo gráfico: " +
                           origen.NombreArchivo() + Fin + Fin +
                           "NOTA: Los centroides de un mismo nivel que están en el interior de" + Fin +
                           "recintos que, a su vez, están dentro de otros recintos, quedan" + Fin +
                           "marcados como erroneos sin serlo." + Fin + Fin;
    if (linderos) cabecera += "Archivo de linderos: " + opciones.ArchivoLinderos + Fin + Fin;
    // The warning appears only when the document is initialised, has areas, and reports them as
    // out of date.
    if (origen.Inicializado() && origen.HaySuperficies() && origen.SuperficiesDesfasadas())
        cabecera += "¡ Hubo modificaciones posteriores al cálculo de superficies que" + Fin +
                    "pueden invalidar el cálculo de errores de herencia y de linderos !" + Fin + Fin;
    panel.TextNuevo(cabecera);

    // Two passes: count, then list the containers in document order.
    Tabla t;
    const std::int32_t nElementos = origen.NumeroElementos();
    // Pass 0 counts per class and writes the totals. Pass 1 collects the container Ids, reserving
    // space from pass 0's counts.
    for (int pasada = 0; pasada < 2; ++pasada) {
        const std::int32_t paso = PasoBarraHerencia(nElementos);
        panel.PBarInicio("Leer centroides", 0, nElementos);
        // The reserve must come before t.N.fill(0), which wipes the counts it reads.
        if (pasada == 1)
            for (int k = 0; k < NClases; ++k)
                if (k != SprRus && k != SprUrb && k != SprMuc) t.Ids[k].reserve(static_cast<std::size_t>(t.N[k]) + 6);
        t.N.fill(0);
        std::int32_t cuenta = 0;
        cldGElto e;
        // An element whose copy throws is skipped but still advances the progress count.
        for (bool hay = origen.PrimerElto(); hay; hay = origen.SiguienteElto()) {
            try {
                e.CopiaDesde(origen.LeeElto());
                if (e.Tipo() == 303) {
                    const int k = ClaseDe(e.Centroide());
                    if (k >= 0) {
                        ++t.N[k];
                        if (pasada == 1 && k != SprRus && k != SprUrb && k != SprMuc) t.Ids[k].push_back(e.Id());
                    }
                }
            } catch (const ErrorSistema&) {
            }
            if (++cuenta % paso == 0) {
                panel.PBarValor(cuenta);
                Cede();
            }
        }
        panel.PBarValor(Llena);
        panel.PBarFinal();
        // Pass 1 ends here, so the header and the empty check are not repeated.
        if (pasada == 1) break;

        cabecera += "N. Polígonos/Manzanas MUC: " + Ent(t.N[PolMuc]) + Fin + "N. Parcelas MUC: " +
                    Ent(t.N[ParMuc]) + Fin + "N. Subparcelas MUC: " + Ent(t.N[SprMuc]) + Fin +
                    "N. Polígonos Clas.: " + Ent(t.N[Pol]) + Fin + "N. Parcelas Rústica Clas.: " +
                    Ent(t.N[ParRus]) + Fin + "N. Subparcelas Rústica Clas.: " + Ent(t.N[SprRus]) + Fin +
                    "N. Manzanas Clas.: " + Ent(t.N[Mzn]) + Fin + "N. Parcelas Urbana Clas.: " +
                    Ent(t.N[ParUrb]) + Fin + "N. Subparcelas Urbana Clas.: " + Ent(t.N[SprUrb]) + Fin;
        panel.TextNuevo(cabecera);
        s.SoloArchivo(cabecera);
        Cede(2);
        // Only container classes decide whether there is work; subparcels alone do not. With none,
        // a report line and a box say so, the file is closed and Calculado stays false.
        if (t.N[Pol] + t.N[ParRus] + t.N[Mzn] + t.N[ParUrb] + t.N[PolMuc] + t.N[ParMuc] == 0) {
            panel.TBarValor(Llena);
            panel.TBarFinal();
            const std::string err = "ERR: No se encontraron centroides para el cálculo de errores de herencia.";
            s.Linea(err);
            avisos().Mensaje(err, vbExclamation + vbOKOnly, titulo);
            s.Cierra();
            return r;
        }
    }
    panel.TBarValor(Llena);
    panel.TBarFinal();
    Cede(2);

    int pasos = 0;
    // One step per container class that has centroids, plus one per boundaries class when
    // boundaries are on. For example, Pol and ParRus with boundaries give 3, and the bar runs from
    // 1 to 4.
    for (int k : {Pol, ParRus, Mzn, ParUrb, PolMuc, ParMuc}) pasos += t.N[k] > 0;
    if (linderos)
        for (int k : {ParRus, ParUrb, ParMuc}) pasos += t.N[k] > 0;
    panel.TBarInicio("", 1, pasos + 1);

    for (const Comprobacion& c : Comprobaciones()) {
        // A check whose container class is empty is skipped entirely, title included.
        if (t.N[c.Contenedor] > 0) UnaComprobacion(origen, geometria, panel, s, c, t.Ids[c.Contenedor]);
        Cede(2);
    }

    if (linderos) {
        s.Linea(Fin + Mayores + Fin + "LINDEROS:" + Fin);
        s.Linea("Archivo de linderos: " + opciones.ArchivoLinderos + Fin);
        s.Linea("NOTA: Los linderos de parcelas que están totalmente en el interior" + Fin +
                "de los contornos de otras parcelas no aparecen en el informe." + Fin);
        Cede(2);
        std::string csl;
        // Each section pairs a class with the kind its parcels must have. All sections append to
        // the same csl, so the file holds rural, then urban, then MUC lines.
        const std::vector<Seccion> secciones = {
            {ParRus, 1340, "Linderos de parcelas de rústica:", "Parcelas de rústica"},
            {ParUrb, 1140, "Linderos de parcelas de urbana:", "Parcelas de urbana"},
            {ParMuc, 1540, "Linderos de parcelas MUC:", "Parcelas MUC"},
        };
        for (const Seccion& sec : secciones) {
            if (t.N[sec.Clase] > 0) UnaSeccion(origen, panel, s, sec, t.Ids[sec.Clase], csl);
            Cede(2);
        }
        // The file is replaced whole once written; an old one stays until then.
        r.LinderosEscritos = EscribeArchivoSeguro(opciones.ArchivoLinderos, Utf8AAnsi(csl));
        // The csl text goes through Utf8AAnsi like the report. A failed write adds a report line
        // and shows a box but does not stop the run.
        if (!r.LinderosEscritos) {
            const std::string err = "ERR: No se pudo escribir el archivo de linderos " + opciones.ArchivoLinderos;
            s.Linea(err);
            avisos().Mensaje(err, vbExclamation, titulo);
        }
    }

    s.Linea(Fin + Mayores);
    s.Linea("Final.");
    // The report is closed before the final bar updates, so the file is complete by the time
    // Calculado is returned as true.
    s.Cierra();
    panel.TBarValor(Llena);
    panel.TBarFinal();
    Cede(2);
    r.Calculado = true;
    return r;
}
