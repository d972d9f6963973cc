// The centroid file's records and the inheritance pairing.
#include "exchange/csp/CentroidesCSP.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "platform/Archivos.h"
#include "raster/ListaOrtos.h"

namespace {

// A text in the file's code page, padded with blanks and cut at `ancho`.
std::string Campo(const std::string& texto, std::size_t ancho) {
    // Utf8AAnsi runs before resize so the width counts code-page bytes. The resize both pads and
    // cuts, so "ABC" at width 5 gives "ABC  " and a 20-byte text at width 16 loses its last 4
    // bytes.
    std::string t = Utf8AAnsi(texto);
    t.resize(ancho, ' ');
    return t;
}

namespace C = columnas_csp;

// Width and decimals are narrowed to 16 bits for FormatoNumero. Every column width in this layout
// is far below that range.
std::string Numero(double v, std::size_t ancho, int decimales) {
    return defGeneral::FormatoNumero(v, static_cast<std::int16_t>(ancho), static_cast<std::int16_t>(decimales));
}

// The style letter of the MUC kinds.
std::string LetraEstilo(const cldGElto& e) {
    // Any style other than the two listed is written as "L", so an unexpected style is not
    // rejected here.
    switch (e.Estilo()) {
    case 22: return "U";
    case 33: return "R";
    default: return "L";
    }
}

// The street takes 5 columns and the house number 4. The duplicate text is appended as it comes,
// without padding.
std::string Portal(const cldGElto& e) {
    return Numero(e.Via(), C::AnchoVia, 0) + Numero(e.Policia(), C::AnchoPolicia, 0) + e.Duplicado();
}

// Record kinds with no case here (12, 13 and 23) get an empty text. RegistroCSP then pads that
// text to a blank attributes field.
std::string Atributos(const cldGElto& e, int clase) {
    switch (clase) {
    case 5: case 21: case 31: return e.Rotulo();
    // The abstract flag becomes a one-character mark, "1" or "0", in the attributes' first column,
    // ahead of the label.
    case 11: return std::string(e.Abstracta ? "1" : "0") + e.Rotulo();
    case 22: case 32: return Portal(e);
    case 50: return LetraEstilo(e) + e.Rotulo();
    case 51: {
        std::string r = e.Rotulo();
        // Only a leading underscore is turned into a period. An empty label is left alone, so
        // indexing r[0] is guarded.
        if (!r.empty() && r[0] == '_') r[0] = '.';
        return LetraEstilo(e) + r;
    }
    case 52: return LetraEstilo(e) + Portal(e) + Numero(e.Paraje(), C::AnchoParaje, 0);
    case 53: return LetraEstilo(e);
    default: return {};
    }
}

// Kind 5 returns blanks without reading RefCat. Kinds 50 and above throw 51671 when the reference
// is empty. Kinds 11 to 13 put the zone's character in front of the reference, so a reference
// longer than 13 bytes loses its tail when the caller cuts the field to 14.
std::string Referencia(const cldGElto& e, int clase) {
    if (clase == 5) return std::string(C::Referencia.Ancho(), ' ');
    const std::string ref = e.RefCat();
    if (clase >= 50 && ref.empty()) LanzaError(51671, "Referencia catastral vacía (clDG)");
    if (clase >= 11 && clase <= 13) return defGeneral::CaracterCodigo(e.ZonaCon()) + ref;
    return ref;  // padded to its columns by the caller
}

// Each orthophoto's corners go in the order NO, NE, SE, SO, with NO repeated to close the ring.
// Only five of the array's six slots are filled, and the test is told to read 5. The first
// orthophoto that holds the point and has a non-empty name wins; if none qualifies, the result is
// an empty text.
std::string Ortofoto(double x, double y, const std::vector<RegOrtofoto>& ortos, clMath& geometria) {
    for (const RegOrtofoto& o : ortos) {
        const std::array<PuntoXY, 6> q{{{o.XNO, o.YNO}, {o.XNE, o.YNE}, {o.XSE, o.YSE}, {o.XSO, o.YSO}, {o.XNO, o.YNO}}};
        if (!geometria.PuntoDentroPoligono(x, y, 5, std::span<const PuntoXY>(q))) continue;
        const std::string nombre = o.Nombre();
        if (!nombre.empty()) return nombre;
    }
    return {};
}

}  // namespace

// A centroid kind with no case here returns 0. ExportableCSP uses that 0 to leave the element out
// of the file.
int ClaseRegistroCSP(std::int16_t centroide) {
    switch (centroide) {
    case 0: return 5;
    case 1330: return 11;
    case 1340: return 12;
    case 1350: return 13;
    case 1130: return 21;
    case 1140: return 22;
    case 1150: return 23;
    case 1230: return 31;
    case 1240: return 32;
    case 1536: return 50;
    case 1531: return 51;
    case 1540: return 52;
    case 1550: return 53;
    default: return 0;
    }
}

bool ExportableCSP(const cldGElto& e) { return e.Tipo() == 303 && ClaseRegistroCSP(e.Centroide()) != 0; }

// The path is shortened to largo - 2 and then padded or cut to exactly that width, so the header
// is largo bytes long. For example, largo 126 puts the path in columns 3 to 126, which is the
// Origen field.
std::string CabeceraCSP(const std::string& rutaOrigen, std::size_t largo) {
    const auto n = static_cast<std::int32_t>(largo - C::Clase.Ancho());
    return "00" + Campo(defGeneral::AbreviaTexto(rutaOrigen, n), largo - C::Clase.Ancho());
}

// Fields are appended in column order. X and Y are multiplied by 100 and written with no decimals,
// so 1234.5 becomes 123450. The surface is written only for SpEstado 2 or 4; otherwise its 16
// columns are blanks.
std::string RegistroCSP(const cldGElto& e, const std::vector<RegOrtofoto>& ortos, clMath& geometria) {
    const int clase = ClaseRegistroCSP(e.Centroide());
    std::string r = defGeneral::FormatoNumeroFijo(clase, static_cast<std::int16_t>(C::Clase.Ancho()), 0) +
                    Campo(Referencia(e, clase), C::Referencia.Ancho());
    r += Campo(defGeneral::QuitaBlancos(e.Codigo()), C::Codigo.Ancho());
    r += Numero(e.Nivel, C::Nivel.Ancho(), 0) + Numero(e.X0 * 100, C::X.Ancho(), 0) +
         Numero(e.Y0 * 100, C::Y.Ancho(), 0);
    r += (e.SpEstado() == 2 || e.SpEstado() == 4) ? Numero(e.Superficie(), C::Superficie.Ancho(), 2)
                                                  : std::string(C::Superficie.Ancho(), ' ');
    const std::string atributos = Atributos(e, clase);
    // When the list is empty, the search is skipped. A name longer than the field's 10 columns is
    // cut.
    r += Campo(ortos.empty() ? std::string() : Ortofoto(e.X0, e.Y0, ortos, geometria), C::Ortofoto.Ancho());
    r += Campo(atributos, C::Atributos.Ancho());
    return r;
}

// The text is trimmed and converted first. Every byte below 32 then becomes a blank, which covers
// CR and LF and keeps the record on one line. The cast to unsigned char keeps code-page bytes of
// 128 and above out of the test. The result is padded or cut to 128 bytes.
std::string TextoAtributoCSP(const std::string& texto) {
    std::string t = Utf8AAnsi(defGeneral::QuitaBlancos(texto));
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    t.resize(LargoAtributoCSP, ' ');
    return t;
}

// Each scale band has its own divisor. For example, scale 500 gives 0.625, scale 1000 gives about
// 0.75, and scale 20 gives 0.025, which is raised to 0.05. A negative, NaN or infinite scale also
// ends at 0.05, so the grid step in EmparejaHerencia is always positive.
double ResolucionHerencia(double escala) {
    double r;
    if (escala < 700) r = escala / 800;
    else if (escala < 2900) r = escala / 1333.33;
    else if (escala < 10500) r = escala / 2666.66;
    else r = escala / 5000;
    return (r < 0.05 || !std::isfinite(r)) ? 0.05 : r;
}

// A ValNum error becomes -1, and so does NaN, because every comparison with it fails. The lower
// bound is always excluded. For example, with bounds 0 and 9999 and no conMaximo, "40" gives 40,
// while "0" and "9999" give -1. nearbyint rounds with the current rounding mode.
std::int32_t NivelRespuesta(const std::string& texto, double minimo, double maximo, bool conMaximo) {
    double v = 0;
    try {
        v = defGeneral::ValNum(texto);
    } catch (const ErrorSistema&) {
        return -1;
    }
    if (!(v > minimo && (v < maximo || (conMaximo && v == maximo)))) return -1;
    return static_cast<std::int32_t>(std::nearbyint(v));
}

// An entry's points must all be added before the next entry's, because the recinto is read as the
// N points that start at Primero. The box only grows, so it keeps whatever the caller put in it
// first.
void ListasHerencia::AñadePunto(CentroideHerencia& c, double x, double y) {
    Puntos.push_back({x, y});
    ++c.N;
    c.Caja.XMin = std::min(c.Caja.XMin, x);
    c.Caja.YMin = std::min(c.Caja.YMin, y);
    c.Caja.XMax = std::max(c.Caja.XMax, x);
    c.Caja.YMax = std::max(c.Caja.YMax, y);
}

namespace {

// Points on an edge of the box count as inside.
bool EnCaja(const CajaIndice& c, double x, double y) {
    return x >= c.XMin && x <= c.XMax && y >= c.YMin && y <= c.YMax;
}

// A recinto as the point test reads it, with room to be closed.
std::vector<PuntoXY> Recinto(const ListasHerencia& l, const CentroideHerencia& c) {
    // Primero + N must stay within the shared list. The six extra slots are value-initialized by
    // the vector constructor.
    std::vector<PuntoXY> v(static_cast<std::size_t>(c.N) + 6);
    std::copy_n(l.Puntos.begin() + c.Primero, c.N, v.begin());
    return v;
}

}  // namespace

void EmparejaHerencia(const ListasHerencia& l, bool todoRecinto, double resolucion, clMath& geometria,
                      const std::function<void(std::size_t, std::size_t)>& par,
                      const std::function<void(std::size_t)>& avance) {
    // The lower entries by their point (or their whole box when recintos
    // meet recintos); each upper entry asks for the ones its box meets and
    // tests them in list order, so the pairs come out as the plain double
    // loop gives them.
    double ancho = 0;
    // The index cell size is the mean of the upper boxes' widths and heights, skipping boxes with
    // a non-finite width. For example, boxes of 10×20 and 30×40 give (30 + 70) / 4 = 25. An empty
    // list or a non-positive mean gives a cell of 1.0.
    for (const CentroideHerencia& u : l.Superiores)
        if (std::isfinite(u.Caja.XMax - u.Caja.XMin)) ancho += (u.Caja.XMax - u.Caja.XMin) + (u.Caja.YMax - u.Caja.YMin);
    ancho = l.Superiores.empty() ? 1.0 : ancho / (2.0 * static_cast<double>(l.Superiores.size()));
    IndiceCajas indice(ancho > 0 ? ancho : 1.0);
    // Each lower entry is stored under its list position, so a candidate id is its index in
    // Inferiores. Only the whole-recinto mode with at least 2 points inserts the real box; every
    // other entry is inserted as its point.
    for (std::size_t i = 0; i < l.Inferiores.size(); ++i) {
        const CentroideHerencia& c = l.Inferiores[i];
        indice.Inserta(static_cast<std::int32_t>(i), todoRecinto && c.N > 1 ? c.Caja : CajaIndice{c.X, c.Y, c.X, c.Y});
    }
    std::vector<std::int32_t> candidatos;
    PoligonoPreparado pu, pl;
    std::vector<PuntoXY> recintoL;
    for (std::size_t iu = 0; iu < l.Superiores.size(); ++iu) {
        if (avance) avance(iu);
        const CentroideHerencia& u = l.Superiores[iu];
        // An upper entry with fewer than 2 points has no outline to test, so it pairs with
        // nothing. avance has still been called for it.
        if (u.N < 2) continue;
        candidatos.clear();
        indice.Consulta(u.Caja, candidatos);
        if (candidatos.empty()) continue;
        // Sorting puts the candidates back in lower-list order, whatever order the index returned
        // them in.
        std::sort(candidatos.begin(), candidatos.end());
        const std::vector<PuntoXY> recintoU = Recinto(l, u);
        // The upper polygon is prepared once and reused for all of its candidates.
        geometria.PreparaPoligono(u.N, recintoU, pu);
        for (const std::int32_t il : candidatos) {
            const CentroideHerencia& c = l.Inferiores[static_cast<std::size_t>(il)];
            bool emparejado = EnCaja(u.Caja, c.X, c.Y) && geometria.PuntoDentroPoligonoPreparado(c.X, c.Y, pu);
            // This grid fallback runs only when the point test failed and the two boxes overlap.
            // The grid steps from the lower box's minimum corner by resolucion. A grid point
            // counts only if it is inside both polygons and more than 0.05 from the lower outline,
            // so points lying on a shared edge never pair. The break leaves the y loop, and the
            // !emparejado condition stops the x loop.
            if (!emparejado && todoRecinto && c.N > 1 && c.Caja.XMin <= u.Caja.XMax && c.Caja.YMin <= u.Caja.YMax &&
                c.Caja.XMax >= u.Caja.XMin && c.Caja.YMax >= u.Caja.YMin) {
                recintoL = Recinto(l, c);
                geometria.PreparaPoligono(c.N, recintoL, pl);
                for (double x = c.Caja.XMin; x <= c.Caja.XMax && !emparejado; x += resolucion)
                    for (double y = c.Caja.YMin; y <= c.Caja.YMax; y += resolucion) {
                        if (EnCaja(u.Caja, x, y) && geometria.PuntoDentroPoligonoPreparado(x, y, pu) &&
                            geometria.PuntoDentroPoligonoPreparado(x, y, pl) &&
                            geometria.DistanciaPuntoPolilinea(x, y, c.N, recintoL) > 0.05) {
                            emparejado = true;
                            break;
                        }
                    }
            }
            // Each candidate is tested once, so a pair is reported at most once.
            if (emparejado) par(iu, static_cast<std::size_t>(il));
        }
    }
}

// A lower record shorter than 126 is padded, but a longer one is kept whole and pushes the upper
// record to the right. The total is then padded or cut to 254, so 126 + 126 = 252 gets two blanks.
std::string RegistroHerenciaCSP(const std::string& inferior, const std::string& superior) {
    std::string r = inferior;
    if (r.size() < LargoRegistroCSP) r.resize(LargoRegistroCSP, ' ');
    r += superior;
    r.resize(LargoRegistroLargoCSP, ' ');
    return r;
}

// Only the first line of the bytes read counts. It ends at the first CR or LF, or at the end of
// the data. The && checks the length first, so t[0] and t[1] are read only when at least 126 bytes
// are there.
bool IdentificaCSP(const std::string& ruta) {
    std::vector<std::uint8_t> d;
    if (!archivos().Lee(ruta, d, 4096)) return false;
    const std::string_view t(reinterpret_cast<const char*>(d.data()), d.size());
    const std::size_t fin = t.find_first_of("\r\n");
    const std::size_t largo = fin == std::string_view::npos ? t.size() : fin;
    const auto cifra = [](char c) { return c >= '0' && c <= '9'; };
    return largo >= LargoRegistroCSP && cifra(t[0]) && cifra(t[1]);
}
