// The two texts in which an element describes itself: the long one that the
// graphic window shows on request and the one-line summary of the status line
// and the editing reports.
//
// Every line of the long text and every item of the short one is built by a
// step of its own: when a read inside a step fails (a label that is empty, a
// code never written, a style set never given), that step adds nothing and
// the text goes on, so neither text ever fails.
#include <cmath>
#include <type_traits>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "core/base/TextoCentroide.h"

namespace {

const std::string NL = "\r\n";

// Plain decimal text with a minus sign when negative, e.g. -5 gives "-5"; used for counts, codes
// and integer fields.
std::string N(long long v) { return std::to_string(v); }

// Width and decimals are narrowed to 16 bits before FormatoNumero; callers pass 13 with 3 decimals
// for coordinates and 1 with 2 to 4 decimals for angles, areas and lengths.
std::string F(double v, int ancho, int decimales) {
    return defGeneral::FormatoNumero(v, static_cast<std::int16_t>(ancho), static_cast<std::int16_t>(decimales));
}

// Appends what f builds; a failed read inside f drops only this piece.
template <class Fn>
void Paso(std::string& t, Fn&& f) {
    // f() runs fully before anything is appended, so a throw leaves t exactly as it was; only
    // ErrorSistema is absorbed and any other exception leaves the method.
    try {
        t += f();
    } catch (const ErrorSistema&) {
    }
}

bool EsCentroide(std::int16_t tipo) { return tipo == 102 || tipo == 303; }

// True for an empty text as well as for one made only of spaces, since find_first_not_of then
// finds nothing.
bool Vacio(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// Angulo is taken as radians: atan(1) is pi/4, so the factor is 180/pi; an Angulo of pi/2 gives
// 90.
double cldGElto::GradosAngulo() const { return static_cast<double>(Angulo) * 45.0 / std::atan(1.0); }

// The sketch reference's additions: door, staircase and the two parts of the
// textual attribute, each after a ".", stopping at the first empty one.
std::string cldGElto::AñadidosReferenciaCroquis() const {
    std::string r;
    // With Puerta "A" and Escalera blank the result is ".A"; the attribute parts are then never
    // read, even when they hold text.
    if (Vacio(Puerta)) return r;
    r += "." + Puerta;
    if (Vacio(Escalera)) return r;
    r += "." + Escalera;
    std::string p1, p2;
    // AtrTextual is read again here, which is why the textual attribute line is left out for the
    // sketch centroid kind.
    defCroquis::SeparaTextoCentroide(AtrTextual, p1, p2);
    if (Vacio(p1)) return r;
    r += "." + p1;
    if (Vacio(p2)) return r;
    r += "." + p2;
    return r;
}

// Each bound is its own step, so a failed XMin drops only the "X Min" line; shared by the line
// types and by the centroid surface block.
void cldGElto::LineasCaja(std::string& t) const {
    Paso(t, [&] { return "X Min: " + F(XMin(), 13, 3) + NL; });
    Paso(t, [&] { return "Y Min: " + F(YMin(), 13, 3) + NL; });
    Paso(t, [&] { return "X Max: " + F(XMax(), 13, 3) + NL; });
    Paso(t, [&] { return "Y Max: " + F(YMax(), 13, 3) + NL; });
}

std::string cldGElto::Info() const {
    std::string t;
    const std::int16_t tipo = tipo_;
    const bool centroide = EsCentroide(tipo);

    // Header.
    Paso(t, [&] { return "Código: " + Codigo(); });
    if (!DescCodigo.empty()) t += "  (" + DescCodigo + ")";
    t += NL;
    // For the two type codes EsCentroide accepts, the name comes from the centroid kind in
    // centroide_; for the rest it comes from the type code.
    if (centroide)
        Paso(t, [&] { return "Tipo de código: Centroide " + defDat::NombreEstilo(centroide_) + NL + NL; });
    else
        Paso(t, [&] { return "Tipo de código: " + defGraf::NombreTipoCodigoLargo(tipo) + NL + NL; });
    if (!SuperCodigo.empty()) t += "Supercódigo: " + SuperCodigo + NL + NL;

    // By code type.
    auto xyz = [&](bool conZ) {
        Paso(t, [&] { return "X: " + F(X0, 13, 3) + NL; });
        Paso(t, [&] { return "Y: " + F(Y0, 13, 3) + NL; });
        if (conZ) Paso(t, [&] { return "Z: " + F(Z0, 13, 3) + NL; });
    };
    // A type code not listed adds nothing in this block; the centroid, level and attribute blocks
    // still run.
    switch (tipo) {
    case 101:
    case 102:
        t += "Ancho: " + N(Ancho()) + NL;
        Paso(t, [&] { return "Angulo: " + F(GradosAngulo(), 1, 2) + NL; });
        t += NL;
        xyz(true);
        break;
    case 111:
        if (!Imagen.empty()) t += "Imagen: " + Imagen + NL;
        t += "Ancho: " + N(Ancho()) + NL;
        t += NL;
        xyz(true);
        break;
    case 201:
    case 202:
    case 203:
    case 401: {
        t += "Número de puntos: " + N(NPuntos()) + NL;
        // SuperficieLongitud fills all three values, and the closed flag picks which of the three
        // wordings below is used.
        double area = 0, longitud = 0;
        bool cerrada = false;
        SuperficieLongitud(area, longitud, cerrada);
        // A closed figure gives area and perimeter; an open one with three or more points gives
        // the area it would have if closed plus its length; a line with two points gives only its
        // length.
        if (cerrada) {
            Paso(t, [&] { return "Superficie: " + F(area, 1, 4) + "  (Recinto cerrado)" + NL; });
            Paso(t, [&] { return "Perímetro: " + F(longitud, 1, 3) + NL; });
        } else if (NPuntos() >= 3) {
            Paso(t, [&] { return "Superficie: " + F(area, 1, 4) + "  (Cierre forzado)" + NL; });
            Paso(t, [&] { return "Longitud: " + F(longitud, 1, 3) + NL; });
        } else {
            Paso(t, [&] { return "Longitud: " + F(longitud, 1, 3) + NL; });
        }
        // Type 202 carries a single height in Z0; type 203 reports the range of its points'
        // heights.
        if (tipo == 202) {
            t += NL;
            Paso(t, [&] { return "Cota (Z): " + F(Z0, 13, 3) + NL; });
        } else if (tipo == 203) {
            t += NL;
            Paso(t, [&] { return "Z Min: " + F(ZMin(), 13, 3) + NL; });
            Paso(t, [&] { return "Z Max: " + F(ZMax(), 13, 3) + NL; });
        }
        t += NL;
        LineasCaja(t);
        break;
    }
    case 301:
    case 302:
    case 303:
    case 311:
        // Type 302 shows no label line; its height comes as "Cota (Z)" below instead.
        if (tipo != 302) Paso(t, [&] { return "Rótulo: " + Rotulo() + NL + NL; });
        t += "Alto: " + N(Alto()) + NL;
        Paso(t, [&] { return "Angulo: " + F(GradosAngulo(), 1, 2) + NL; });
        t += NL;
        xyz(false);
        // For 311 the four dimension end coordinates and the label offset follow the label's own
        // position.
        if (tipo == 311) {
            t += NL + "Acotación: " + NL;
            Paso(t, [&] { return "X1: " + F(AcotX1, 13, 3) + NL; });
            Paso(t, [&] { return "Y1: " + F(AcotY1, 13, 3) + NL; });
            Paso(t, [&] { return "X2: " + F(AcotX2, 13, 3) + NL; });
            Paso(t, [&] { return "Y2: " + F(AcotY2, 13, 3) + NL; });
            t += "Posición del rótulo: " + N(AcotDesp()) + NL;
        } else if (tipo == 302) {
            t += NL;
            Paso(t, [&] { return "Cota (Z): " + F(Z0, 13, 3) + NL; });
        } else {
            // Types 301 and 303 get their Z straight after X and Y, with no blank line between
            // them.
            Paso(t, [&] { return "Z: " + F(Z0, 13, 3) + NL; });
        }
        break;
    default:
        break;
    }

    // Cadastral lines of a centroid.
    if (centroide) {
        t += NL;
        LineasCentroide(t);
        // Only states 2 and 4 print the surface block, and state 4 also reports the geometric
        // surface before the discount; any other state prints only a blank line.
        const std::int16_t estado = SpEstado();
        t += NL;
        if (estado == 2 || estado == 4) {
            Paso(t, [&] { return "Superficie: " + F(Superficie(), 1, 4) + NL; });
            if (estado == 4) {
                t += "Hay descuento por recintos internos." + NL;
                Paso(t, [&] { return "Superficie geométrica: " + F(SpGeom(), 1, 4) + NL; });
            }
            Paso(t, [&] { return "Perímetro: " + F(Perimetro(), 1, 3) + NL; });
            LineasCaja(t);
        }
    }

    // Level.
    if (Nivel > 0) t += NL + "Nivel Catastral: " + N(Nivel) + NL;
    t += NL;

    // Linear entity and coincidences of a line.
    if (tipo == 201 || tipo == 203) {
        // An entity number of zero or below is still shown, marked "(Falta)".
        if (HayElin()) t += "Entidad Lineal: " + N(Elin()) + (Elin() <= 0 ? " (Falta)." : "") + NL + NL;
        if (NCoincidencias() >= 1) {
            t += "Número de coincidencias: " + N(NCoincidencias()) + NL;
            // The loop runs up to ultCoin_ inclusive, so ultCoin_ is the last index used, while
            // the count line above comes from NCoincidencias.
            for (std::int32_t i = 0; i <= ultCoin_; ++i) {
                const auto& c = coincidencias_[i];
                t += "Código coinc.: " + c.Codigo;
                // A coincidence with an entity below 1 shows only its code.
                if (c.Elin >= 1) t += "  Ent. lineal: " + N(c.Elin);
                t += NL;
            }
            t += NL;
        }
    }

    // Attributes.
    if (!AtrImagen.empty()) t += "Atr. Imagen: " + AtrImagen + NL + NL;
    // The sketch centroid kind already shows its textual attribute inside the reference additions,
    // so it is not printed twice.
    if (!AtrTextual.empty() && !(centroide && centroide_ == 1415)) t += "Atr. Textual: " + AtrTextual + NL + NL;
    return t;
}

// The lines of the long text that the centroid kind gives.
void cldGElto::LineasCentroide(std::string& t) const {
    // Picked at compile time: values that convert to text are appended as they are, numbers
    // through N; each line is its own step, so a failed read drops only that line.
    auto linea = [&](const char* etiqueta, auto valor) {
        Paso(t, [&] {
            if constexpr (std::is_convertible_v<decltype(valor()), std::string>)
                return std::string(etiqueta) + valor() + NL;
            else
                return std::string(etiqueta) + N(valor()) + NL;
        });
    };
    // Unlike parcela, this adds the two-character code when the parcel is 100 or more, e.g. 150
    // gives "Parcela: 150  (" plus that code plus ")".
    auto P = [&] {
        Paso(t, [&] {
            std::string s = "Parcela: " + N(Parcela());
            if (Parcela() >= 100) s += "  (" + defGeneral::CodigoDosCaracteres(Parcela()) + ")";
            return s + NL;
        });
    };
    auto parcela = [&] { linea("Parcela: ", [&] { return Parcela(); }); };
    auto manzana = [&] { linea("Manzana: ", [&] { return Manzana(); }); };
    auto plano = [&] { linea("Plano: ", [&] { return Plano(); }); };
    auto via = [&] { linea("Vía: ", [&] { return Via(); }); };
    auto policia = [&] { linea("Policía: ", [&] { return Policia(); }); };
    auto duplicado = [&] { linea("Duplicado: ", [&] { return Duplicado(); }); };
    auto cuadricula = [&] { linea("Cuadrícula: ", [&] { return Cuadricula(); }); };
    auto caractIni = [&] { linea("Caracteres iniciales: ", [&] { return CaractIni(); }); };
    auto poligono = [&] { linea("Polígono: ", [&] { return Poligono(); }); };
    auto zonaCon = [&] { linea("Zona de Concentración: ", [&] { return ZonaCon(); }); };
    auto entMenor = [&] { linea("Entidad Menor (Muni.agregado): ", [&] { return EntMenor(); }); };
    auto sector = [&] { linea("Sector: ", [&] { return Sector(); }); };
    auto municipio = [&] { linea("Municipio: ", [&] { return Municipio(); }); };
    auto delegacion = [&] { linea("Delegación: ", [&] { return Delegacion(); }); };
    auto paraje = [&] { linea("Paraje: ", [&] { return Paraje(); }); };
    auto R = [&] { Paso(t, [&] { return "(Referencia Catastral: " + RefCat() + ")" + NL; }); };
    auto subparcela = [&](const char* etiqueta) { Paso(t, [&] { return etiqueta + Rotulo() + NL; }); };
    // The reference and the style name share one line and the line break comes with the name; as
    // two steps, one can fail while the other still shows.
    auto M = [&] {
        Paso(t, [&] { return "Ref.Cat.: " + RefCat() + " - "; });
        Paso(t, [&] { return defDat::NombreModoEstilo(Estilo()) + NL; });
    };

    // Kinds not listed add no lines; the kind also chooses the order of the lines.
    switch (centroide_) {
    case 0: subparcela("Centroide: "); break;
    case 1000: t += "Centroide tipo símbolo" + NL; break;
    case 1130: subparcela("SubParcela: "); P(); manzana(); plano(); R(); break;
    case 1140: P(); manzana(); plano(); via(); policia(); duplicado(); R(); break;
    case 1150: manzana(); plano(); R(); break;
    case 1230: subparcela("SubParcela: "); parcela(); cuadricula(); caractIni(); plano(); R(); break;
    case 1240: parcela(); cuadricula(); caractIni(); plano(); via(); policia(); duplicado(); R(); break;
    case 1330:
        subparcela("SubParcela: ");
        if (Abstracta) t += "(SubParcela Abstracta)" + NL;
        parcela(); poligono(); zonaCon(); entMenor(); R();
        break;
    case 1340: parcela(); poligono(); zonaCon(); entMenor(); R(); break;
    case 1350: poligono(); zonaCon(); entMenor(); R(); break;
    case 1415:
        Paso(t, [&] { return "Referencia: " + RefCroquis(); });
        // The additions and the line break sit outside any step, so they appear even when
        // RefCroquis fails.
        t += AñadidosReferenciaCroquis() + NL;
        Paso(t, [&] { return "Spf. en croquis: " + F(SpCroquis, 1, 2) + NL; });
        break;
    case 1531:
    case 1536:
        // The lines follow the stored style set, the name comes from Estilo:
        // a set never written selects the lines of the free sets.
        subparcela(centroide_ == 1531 ? "SubParcela Cons.: " : "SubParcela Cult.: ");
        M();
        // Style set 22 gives parcel with code, block and plan; 33 gives parcel, polygon, sector,
        // municipality and delegation; any other value gives none of these.
        if (estilo_ == 22) { P(); manzana(); plano(); }
        else if (estilo_ == 33) { parcela(); poligono(); sector(); municipio(); delegacion(); }
        break;
    case 1540:
        M();
        if (estilo_ == 22) { P(); manzana(); plano(); }
        else if (estilo_ == 33) { parcela(); poligono(); sector(); municipio(); delegacion(); }
        // These four lines follow whichever style set is stored, including none.
        via(); policia(); duplicado(); paraje();
        break;
    case 1550:
        M();
        if (estilo_ == 22) { manzana(); plano(); }
        else if (estilo_ == 33) { poligono(); sector(); municipio(); delegacion(); }
        break;
    default:
        break;
    }
}

std::string cldGElto::InfoCorta() const {
    std::string t;
    const std::int16_t tipo = tipo_;

    // The type prefix opens the summary; a 111 without an image adds nothing and the line types
    // add a single space.
    switch (tipo) {
    case 101:
    case 102: t += "SIMBOLO  "; break;
    case 111:
        if (!Imagen.empty()) t += "IMAGEN: " + Imagen + "  ";
        break;
    case 201:
    case 203: t += " "; break;
    case 202:
    case 302: Paso(t, [&] { return "COTA: " + F(Z0, 1, 3) + "  "; }); break;
    case 401: t += "RECINTO  "; break;
    case 301:
    case 303: Paso(t, [&] { return "ROTULO: " + Rotulo() + "  "; }); break;
    case 311: t += "ACOTACION  "; break;
    default: break;
    }

    // Centroid items come after the prefix and before the line data and the code.
    if (EsCentroide(tipo)) ElementosCentroide(t);

    if (tipo == 201 || tipo == 203) {
        // An entity of zero or below is marked " (F) " instead of a plain space.
        if (HayElin()) t += "ELIN: " + N(Elin()) + (Elin() > 0 ? " " : " (F) ");
        // The count is shown for every 201 or 203, including zero.
        t += "NCOIN: " + N(NCoincidencias()) + " ";
        if (NCoincidencias() >= 1) {
            for (std::int32_t i = 0; i <= ultCoin_; ++i) {
                const auto& c = coincidencias_[i];
                // The first coincidence opens "(" and the rest are separated by "-": two
                // coincidences A and B, the second with entity 3, give "( Cd: A - Cd: B El: 3 ) ".
                t += (i == 0 ? "(" : "-");
                t += " Cd: " + c.Codigo + " ";
                if (c.Elin >= 1) t += "El: " + N(c.Elin) + " ";
            }
            t += ") ";
        }
    }

    // Reads the stored codigo_ directly, outside any step, so the code always appears in the
    // summary.
    t += "// COD: " + codigo_ + " ";
    if (!DescCodigo.empty()) t += "(" + DescCodigo + ") ";
    if (!SuperCodigo.empty()) t += "SC: " + SuperCodigo + " ";
    // Same rule as the long text: the sketch centroid kind leaves out the textual attribute.
    if (!AtrTextual.empty() && !(EsCentroide(tipo) && centroide_ == 1415)) t += "// ATR.TX: " + AtrTextual + " ";
    return t;
}

// The items of the short text that the centroid kind gives.
void cldGElto::ElementosCentroide(std::string& t) const {
    // The short counterpart of linea: each item ends in a space instead of a line break and fails
    // on its own.
    auto item = [&](const char* etiqueta, auto valor) {
        Paso(t, [&] {
            if constexpr (std::is_convertible_v<decltype(valor()), std::string>)
                return std::string(etiqueta) + valor() + " ";
            else
                return std::string(etiqueta) + N(valor()) + " ";
        });
    };
    auto SPR = [&] { item("SPR: ", [&] { return Rotulo(); }); };
    auto PR = [&] { item("PR: ", [&] { return Parcela(); }); };
    auto PRc = [&] {
        Paso(t, [&] {
            std::string s = "PR: " + N(Parcela());
            if (Parcela() >= 100) return s + " (" + defGeneral::CodigoDosCaracteres(Parcela()) + ") ";
            return s + " ";
        });
    };
    auto MZ = [&] { item("MZ: ", [&] { return Manzana(); }); };
    auto PLN = [&] { item("PLN: ", [&] { return Plano(); }); };
    auto VIA = [&] { item("VIA: ", [&] { return Via(); }); };
    auto PLC = [&] { item("PLC: ", [&] { return Policia(); }); };
    auto DUP = [&] { item("DUP: ", [&] { return Duplicado(); }); };
    auto CUAD = [&] { item("CUAD: ", [&] { return Cuadricula(); }); };
    auto CI = [&] { item("CI: ", [&] { return CaractIni(); }); };
    auto POL = [&] { item("POL: ", [&] { return Poligono(); }); };
    auto ZC = [&] { item("ZC: ", [&] { return ZonaCon(); }); };
    auto EM = [&] { item("EM: ", [&] { return EntMenor(); }); };
    auto SEC = [&] { item("SEC: ", [&] { return Sector(); }); };
    auto PRJ = [&] { item("PRJ: ", [&] { return Paraje(); }); };
    // The short text follows the reference with the style key from ClaveModoEstilo, where the long
    // text uses the style name.
    auto RefCatK = [&] {
        item("RefCat: ", [&] { return RefCat(); });
        Paso(t, [&] { return defDat::ClaveModoEstilo(Estilo()) + " "; });
    };

    // Kinds 0 and 1000, which have lines in the long text, add no items here.
    switch (centroide_) {
    case 1130: SPR(); PRc(); MZ(); PLN(); break;
    case 1140: PRc(); MZ(); PLN(); VIA(); PLC(); DUP(); break;
    case 1150: MZ(); PLN(); break;
    case 1230: SPR(); PR(); CUAD(); CI(); PLN(); break;
    case 1240: PR(); CUAD(); CI(); PLN(); VIA(); PLC(); DUP(); break;
    case 1330:
        SPR();
        if (Abstracta) t += "(#Abs.) ";
        PR(); POL(); ZC(); EM();
        break;
    case 1340: PR(); POL(); ZC(); EM(); break;
    case 1350: POL(); ZC(); EM(); break;
    case 1415:
        Paso(t, [&] { return "RF: " + RefCroquis(); });
        t += AñadidosReferenciaCroquis();
        // The sketch reference, its additions and the surface follow each other with no separating
        // space before "SP:" except the one in its label.
        Paso(t, [&] { return " SP: " + F(SpCroquis, 1, 2) + " "; });
        break;
    case 1531:
    case 1536:
        item(centroide_ == 1531 ? "CONS: " : "CULT: ", [&] { return Rotulo(); });
        RefCatK();
        if (estilo_ == 22) { PRc(); MZ(); PLN(); }
        else if (estilo_ == 33) { PR(); POL(); SEC(); }
        break;
    case 1540:
        RefCatK();
        if (estilo_ == 22) { PRc(); MZ(); PLN(); }
        else if (estilo_ == 33) { PR(); POL(); SEC(); }
        VIA(); PLC(); DUP(); PRJ();
        break;
    case 1550:
        RefCatK();
        if (estilo_ == 22) { MZ(); PLN(); }
        else if (estilo_ == 33) { POL(); SEC(); }
        break;
    default:
        break;
    }
}
