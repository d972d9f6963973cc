// The parcel reader: the parcels of a cadastral-parcel file up to the wanted
// one, its outline and the zoning it links to, and the references read.
#include <cmath>
#include <stdexcept>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "exchange/gml/LineasGML.h"
#include "exchange/gml/TextoGML.h"
#include "exchange/gml/defGMLParcela.h"
#include "platform/Sistema.h"

namespace defGMLParcela {

namespace {

// A value that fails the feature being read.
struct FalloDato : FalloLecturaGML {
    // Being a FalloLecturaGML, it is caught by the catch blocks of LeeCadastralParcel and
    // LeeCadastralZoning. Those readers then return false, and LeeGMLParcela turns that into code
    // 3.
    FalloDato() : FalloLecturaGML("Dato no válido") {}
};

// floor drops the fractional part of the current date-time. FechaVersion uses it, and the clean-up
// functions set it as the default version date.
double Hoy() { return std::floor(sistema().FechaHoraActual()); }

// A whole number of a 16-bit field, rounded half to even; the text must be a
// number.
std::int16_t EnteroCorto(std::string_view texto) {
    std::string t(texto);
    if (!defGeneral::EsNumero(t)) throw FalloDato();
    // nearbyint follows the current rounding mode, which by default rounds halves to even: "2.5"
    // gives 2 and "3.5" gives 4.
    const double v = std::nearbyint(defGeneral::ValNum(t));
    // Written as a negated range so that a NaN also fails. "32767.6" rounds to 32768 and fails the
    // feature.
    if (!(v >= -32768 && v <= 32767)) throw FalloDato();
    return static_cast<std::int16_t>(v);
}

std::int16_t Suma1(std::int16_t v) {
    // Guards the increment so a counter at the 16-bit maximum fails the feature instead of
    // wrapping.
    if (v == 32767) throw FalloDato();
    return static_cast<std::int16_t>(v + 1);
}

// True only for a non-empty run of ASCII digits. An empty piece of a date or an offset is rejected
// here.
bool Cifras(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Has no sign or digit checks of its own. Every caller checks the text with Cifras first and
// passes at most four characters, so the sum stays small.
int Entero(std::string_view t) {
    int v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
}

// A date written as xs:date (year-month-day, an optional time zone).
double FechaXsd(std::string_view texto) {
    std::string_view t = Recorta(texto);
    // A trailing "Z" is dropped. An offset "+hh:mm" or "-hh:mm" in the last six characters is only
    // checked (hours up to 14, minutes up to 59) and dropped, so it never shifts the date. A plain
    // "2020-03-01" is not taken for an offset: t[4] is '-' but t[7] is '-' rather than ':'.
    if (t.size() >= 1 && t.back() == 'Z') t.remove_suffix(1);
    else if (t.size() > 6 && (t[t.size() - 6] == '+' || t[t.size() - 6] == '-') && t[t.size() - 3] == ':') {
        const std::string_view h = t.substr(t.size() - 5, 2), m = t.substr(t.size() - 2);
        if (!Cifras(h) || !Cifras(m) || Entero(h) > 14 || Entero(m) > 59) throw FalloDato();
        t.remove_suffix(6);
    }
    const std::size_t g1 = t.find('-');
    if (g1 == std::string_view::npos || t.size() - g1 != 6 || t[g1 + 3] != '-') throw FalloDato();
    const std::string_view a = t.substr(0, g1), m = t.substr(g1 + 1, 2), d = t.substr(g1 + 4, 2);
    if (a.size() != 4 || !Cifras(a) || !Cifras(m) || !Cifras(d)) throw FalloDato();
    const int anio = Entero(a), mes = Entero(m), dia = Entero(d);
    // February allows 29 here; the leap-year rule below then refuses 29 February in other years.
    static constexpr int dias[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (anio < 1 || mes < 1 || mes > 12 || dia < 1 || dia > dias[mes - 1]) throw FalloDato();
    // Gregorian rule: 2000 is a leap year, 1900 is not, and 2024 is.
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    if (mes == 2 && dia == 29 && !bisiesto) throw FalloDato();
    // The checked year, month and day are turned into the value that DiasDesdeFecha gives for
    // them.
    return DiasDesdeFecha(anio, mes, dia);
}

// A number written as xs:decimal.
double DecimalXsd(std::string_view texto) {
    const std::string_view t = Recorta(texto);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Digits are counted before and after the point together, so "12.", ".5" and "-3" pass. "",
    // ".", "+" and "1e3" fail, the last because the loop stops at 'e' before the end.
    std::size_t cifras = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++cifras;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++cifras;
    }
    if (cifras == 0 || i != t.size()) throw FalloDato();
    // Only text with the decimal shape checked above reaches ValNum.
    return defGeneral::ValNum(std::string(t));
}

// A reference as the record keeps it: 14 characters, cut or padded with blanks.
std::string Ref14(const std::string& texto) {
    // Cuts and pads by the count LongitudCaracteres gives, not by bytes. "1234567AB" has 9
    // characters, so five blanks are appended.
    std::string r = SubcadenaCaracteres(texto, 0, 14);
    const std::size_t n = LongitudCaracteres(r);
    if (n < 14) r.append(14 - n, ' ');
    return r;
}

// Delegation (characters 1-2), municipality (3-5) and zone letter (6) of a
// zoning's code.
void DatosZona(std::string_view u, std::int16_t& delegacion, std::int16_t& municipio, std::string& letra) {
    // Pieces past the end of a short code are empty views rather than out-of-range substr calls.
    // An empty municipality still goes through EnteroCorto's number check. "28079A" gives
    // delegation 28, municipality 79 and letter "A".
    delegacion = EnteroCorto(u.substr(0, 2));
    municipio = EnteroCorto(u.size() > 2 ? u.substr(2, 3) : std::string_view{});
    letra = TextoAnsi(u.size() > 5 ? u.substr(5, 1) : std::string_view{});
}

// An identifier of a geometry's start tag, without srsName and quotes.
std::string IdentificadorLimpio(const std::string& linea, std::string_view etiqueta) {
    // The text after the tag may still carry the srsName attribute. It is searched for
    // case-insensitively in a lower-case copy, and the original is cut at that position before
    // quotes are removed and the rest is trimmed.
    std::string id = TextoTrasEtiqueta(linea, etiqueta);
    std::string minus;
    AMinusculas(id, minus);
    const std::size_t s = minus.find("srsname");
    if (s != std::string::npos) id.resize(s);
    QuitaTodos(id, "\"");
    RecortaEn(id);
    return TextoAnsi(id);
}

// The end tag is lower case because TextoCoordenadas is given the lower-case copy of the line.
constexpr std::string_view FinPosList[] = {"</poslist>"};

// The lines of an open file, each prepared.
struct Lector : LineaGML {
    // Holds a reference to the open file, which must outlive the Lector. LeeGMLParcela keeps the
    // opened file alive for the whole scan.
    explicit Lector(LineasGML& archivo) : f(archivo) {}
    LineasGML& f;
    // False at the end of the file. Otherwise texto holds the next line and Prepara fills the
    // derived forms (such as minus) that Hay and the readers use.
    bool Lee() {
        if (!f.Siguiente(texto)) return false;
        Prepara();
        return true;
    }
    // The content of the element on the line, the second half of ValorEtiqueta's pair.
    std::string Valor() const { return ValorEtiqueta(texto).second; }
};

// The fields of a geometry, the parcel's or the zoning's.
struct CamposGeometria {
    // The members are references, so one PasoGeometria writes straight into either the parcel's or
    // the zoning's fields of DatGMLParcela.
    std::string& IdMultiSuperficie;
    std::string& IdSuperficie;
    std::int16_t& NumExteriores;
    std::int16_t& NumInteriores;
    std::int32_t& NumPuntos;
    std::int32_t& UltimoPunto;
    // Null for the zoning, so only the parcel records the srsName of its multisurface.
    std::string* SrsName;  // the parcel's only
};

// The state of the rings of one feature.
struct EstadoAnillos {
    // Ultimo and Cota start at 0 here and are set to -1 at each "<multisurface"; the ring reader
    // advances them from there.
    AnillosGML a;
    // The surface number handed to LeeListaCoordenadas, either taken from a surface id's ".n"
    // ending or counted up.
    std::int32_t superficie = 0;
    // Set by "<exterior" or "<interior"; it tells the next posList which kind of ring it carries.
    bool exterior = false;
    std::string copia;  // the coordinate text when an end tag stands inside it
    EstadoAnillos() {
        a.Ultimo = 0;
        a.Cota = 0;
    }
};

// The geometry steps; true when the line was one of them.
bool PasoGeometria(const Lector& l, CamposGeometria c, EstadoAnillos& e, std::vector<PuntoGML>& puntos) {
    // The srsName of the multisurface is taken only while the parcel's SrsName is still empty, so
    // an envelope read earlier keeps its value.
    if (l.Hay("<multisurface gml:id=")) {
        c.IdMultiSuperficie = IdentificadorLimpio(l.texto, "<multisurface gml:id=");
        if (c.SrsName && c.SrsName->empty()) {
            const std::size_t p = l.minus.find("srsname=");
            if (p != std::string::npos) {
                // Skips the 8 characters of "srsname=" and an opening quote; the value ends at the
                // next quote or at the end of the line.
                std::size_t ini = p + 8;
                if (ini < l.texto.size() && l.texto[ini] == '"') ++ini;
                const std::size_t fin = l.texto.find('"', ini);
                *c.SrsName = TextoAnsi(l.texto.substr(ini, fin == std::string::npos ? std::string::npos : fin - ini));
            }
        }
        // Each multisurface restarts the point index and the surface count, so only the last
        // multisurface's points are kept when it closes.
        e.a.Ultimo = -1;
        e.a.Cota = -1;
        e.superficie = 0;
    } else if (l.Hay("<surface gml:id=")) {
        const std::string id = IdentificadorLimpio(l.texto, "<surface gml:id=");
        // An id whose second-to-last character is '.' carries its own surface number. "X.1" gives
        // IdSuperficie "X" and surface 1. Any other id reuses the running count plus one.
        if (id.size() >= 2 && id[id.size() - 2] == '.') {
            c.IdSuperficie = id.substr(0, id.size() - 2);
            const double v = std::nearbyint(defGeneral::ValNum(id.substr(id.rfind('.') + 1)));
            e.superficie = static_cast<std::int32_t>(v);
        } else {
            c.IdSuperficie = id;
            e.superficie = Suma1(static_cast<std::int16_t>(e.superficie));
        }
    } else if (l.Hay("<exterior")) {
        // Suma1 fails the feature if a ring count would pass 32767.
        c.NumExteriores = Suma1(c.NumExteriores);
        e.exterior = true;
    } else if (l.Hay("<interior")) {
        c.NumInteriores = Suma1(c.NumInteriores);
        e.exterior = false;
    } else if (l.Hay("<poslist")) {
        // The prepared line is trimmed; its lower-case copy holds the coordinates.
        const std::size_t cierre = l.texto.find('>');
        // A posList start tag that does not close on its line is taken as handled but read no
        // further.
        if (cierre == std::string::npos) return true;
        // Attributes come from the original line and coordinates from the lower-case copy after
        // '>'. e.copia carries coordinate text across calls, as TextoCoordenadas needs it.
        LeeListaCoordenadas(std::string_view(l.texto).substr(0, cierre),
                            TextoCoordenadas(std::string_view(l.minus).substr(cierre + 1), FinPosList, e.copia), 21,
                            e.exterior, e.superficie, e.a);
    } else if (l.Hay("</multisurface>")) {
        // Ultimo is the last index given to a point, so an Ultimo of 99 means 100 points and an
        // Ultimo of -1 means none.
        c.NumPuntos = e.a.Ultimo + 1;
        c.UltimoPunto = e.a.Ultimo;
        puntos = e.a.Puntos();
    } else {
        // Callers ignore the result; other lines of the geometry section fall through.
        return false;
    }
    return true;
}

// The section flags of a feature.
struct Secciones {
    // Each flag is set by a start tag and cleared by its end tag. The feature readers use them to
    // decide which handlers see the lines in between.
    bool boundedBy = false, geometria = false, inspireId = false, puntoRef = false;
    // "<geometry>" … "</inspireid>": true when the line was one of them.
    bool GeometriaEInspire(const Lector& l) {
        // A toggling line returns true so the reader skips it; other lines return false and go on.
        if (l.Hay("<geometry>")) geometria = true;
        else if (l.Hay("</geometry>")) geometria = false;
        else if (l.Hay("<inspireid")) inspireId = true;
        else if (l.Hay("</inspireid>")) inspireId = false;
        else return false;
        return true;
    }
    bool PuntoRef(const Lector& l) {
        if (l.Hay("<referencepoint>")) puntoRef = true;
        else if (l.Hay("</referencepoint>")) puntoRef = false;
        else return false;
        return true;
    }
    bool BoundedBy(const Lector& l) {
        if (l.Hay("<boundedby>")) boundedBy = true;
        else if (l.Hay("</boundedby>")) boundedBy = false;
        else return false;
        return true;
    }
};

// The date of "beginLifespanVersion": today when it has no time part.
double FechaVersion(const std::string& valor) {
    // Only a value with a 'T' is parsed, using its date part. "2019-05-20T10:00:00" gives 20 May
    // 2019, while a bare "2019-05-20" gives today.
    const std::size_t t = valor.find('T');
    return t == std::string::npos ? Hoy() : FechaXsd(std::string_view(valor).substr(0, t));
}

// "validFrom": the date that replaces the version's, when one is given.
void FechaValidez(const std::string& valor, double& fecha) {
    // Unlike FechaVersion, a bare date is parsed here too. An empty date part leaves the version's
    // date in place.
    std::string v = valor;
    const std::size_t t = v.find('T');
    if (t != std::string::npos) v.resize(t);
    if (!v.empty()) fecha = FechaXsd(v);
}

// Runs only while inside boundedBy. Each corner line fills its own pair, and lines that match none
// of the three tags change nothing.
void Envolvente(const Lector& l, std::string& srs, double& x1, double& y1, double& x2, double& y2) {
    if (l.Hay("<envelope srsname=")) {
        srs = TextoAnsi(TextoTrasEtiqueta(l.texto, "<envelope srsname="));
    } else if (l.Hay("<lowercorner>")) {
        ParCoordenadas(l.texto, x1, y1);
    } else if (l.Hay("<uppercorner>")) {
        ParCoordenadas(l.texto, x2, y2);
    }
}

// Returns true at the feature's end tag, and false at end of file or on a read failure. Lines
// handled by a specific tag end with continue, so only the remaining lines reach the section
// handlers at the bottom.
bool LeeCadastralParcel(Lector& l, DatGMLParcela& d, std::vector<PuntoGML>& puntos) {
    try {
        Secciones s;
        EstadoAnillos e;
        while (l.Lee()) {
            if (l.texto.empty()) continue;
            if (l.Hay("</cadastralparcel>")) return true;
            if (s.BoundedBy(l)) continue;
            if (l.Hay("<areavalue uom=")) {
                // Only the exact form uom="m2" is stripped. Any other unit leaves tag text in the
                // value, and DecimalXsd then fails the feature.
                std::string resto = l.minus;
                QuitaTodos(resto, "<areavalue uom=\"m2\">");
                QuitaTodos(resto, "</areavalue>");
                d.Superficie = DecimalXsd(resto);
                continue;
            }
            if (l.Hay("<beginlifespanversion>")) {
                d.FechaVersion = FechaVersion(l.Valor());
                continue;
            }
            if (l.Hay("<endlifespanversion")) continue;
            if (s.GeometriaEInspire(l) || s.PuntoRef(l)) continue;
            // validFrom overrides the version date only when it comes after beginLifespanVersion
            // in the file; a later beginLifespanVersion would overwrite it again.
            if (l.Hay("<validfrom")) {
                FechaValidez(l.Valor(), d.FechaVersion);
                continue;
            }
            if (l.Hay("<validto xsi:nil=")) continue;
            if (l.Hay("<zoning xlink:href=")) {
                // Tag text, quotes and '#' are removed from the link. "#ES.SDGC.CZ.28079A" becomes
                // "ES.SDGC.CZ.28079A", whose last six characters give delegation 28, municipality
                // 79 and letter "A".
                std::string enlace = l.texto;
                QuitaTodos(enlace, "<zoning xlink:href=");
                QuitaTodos(enlace, "></zoning>");
                QuitaTodos(enlace, "\"");
                QuitaTodos(enlace, "#");
                const std::string_view seis(enlace);
                DatosZona(seis.size() > 6 ? seis.substr(seis.size() - 6) : seis, d.Delegacion, d.Municipio, d.LetraZona);
                // Kept so that LeeGMLParcela can match a later "<cadastralzoning" id against it.
                d.ZonaEnlace = TextoAnsi(enlace);
                continue;
            }
            if (l.Hay("<nationalcadastralreference>")) {
                const std::string v = l.Valor();
                // An empty national reference keeps the one taken from the gml:id.
                if (!v.empty()) d.Referencia = Ref14(v);
                continue;
            }
            if (l.Hay("<label>")) {
                d.Etiqueta = l.Valor();
                continue;
            }
            // These handlers see only lines that no tag above has consumed.
            if (s.boundedBy) Envolvente(l, d.SrsName, d.EnvXMin, d.EnvYMin, d.EnvXMax, d.EnvYMax);
            if (s.geometria)
                PasoGeometria(l,
                              {d.IdMultiSuperficie, d.IdSuperficie, d.NumExteriores, d.NumInteriores, d.NumPuntos,
                               d.UltimoPunto, &d.SrsName},
                              e, puntos);
            if (s.inspireId) {
                if (l.Hay("<localid>")) {
                    // Unlike the national reference, an empty localId also overwrites the
                    // reference, with 14 blanks.
                    d.Referencia = Ref14(l.Valor());
                } else if (l.Hay("<namespace>")) {
                    d.Namespace = l.Valor();
                    std::string minus;
                    AMinusculas(d.Namespace, minus);
                    // A namespace with "es.sdgc.cp" gives 0 and one with "es.local" gives -1. Any
                    // other namespace must itself be a 16-bit number, or the feature fails.
                    const std::string numero = Contiene(minus, "es.sdgc.cp") ? "0"
                                               : Contiene(minus, "es.local") ? "-1"
                                                                              : d.Namespace;
                    d.EsLocal = d.EsLocalNS = EnteroCorto(numero);
                }
            }
            if (s.puntoRef) {
                if (l.Hay("<point gml:id=")) d.IdPuntoRef = IdentificadorLimpio(l.texto, "<point gml:id=");
                else if (l.Hay("<pos>")) ParCoordenadas(l.texto, d.RefPuntoX, d.RefPuntoY);
            }
        }
    } catch (const FalloLecturaGML&) {
        // bad input: the feature is incomplete
    }
    // Reached at end of file without the end tag, or after a read failure.
    return false;
}

// Mirrors LeeCadastralParcel for the zoning, writing the Zona fields. Its localId also fills the
// parcel's delegation, municipality and zone letter.
bool LeeCadastralZoning(Lector& l, DatGMLParcela& d, std::vector<PuntoGML>& puntos) {
    try {
        Secciones s;
        EstadoAnillos e;
        while (l.Lee()) {
            if (l.texto.empty()) continue;
            if (l.Hay("</cadastralzoning>")) return true;
            if (s.BoundedBy(l)) continue;
            if (l.Hay("<beginlifespanversion>")) {
                d.ZonaFechaVersion = FechaVersion(l.Valor());
                continue;
            }
            if (l.Hay("<endlifespanversion")) continue;
            if (l.Hay("<estimatedaccuracy uom=")) {
                std::string resto = l.minus;
                QuitaTodos(resto, "<estimatedaccuracy uom=\"m\">");
                QuitaTodos(resto, "</estimatedaccuracy>");
                // Unlike the parcel's area, this value is passed to ValNum without a format check.
                d.PrecisionEstimada = defGeneral::ValNum(resto);
                continue;
            }
            if (s.GeometriaEInspire(l)) continue;
            if (l.Hay("<levelname>")) continue;
            if (s.PuntoRef(l)) continue;
            if (l.Hay("<validfrom")) {
                FechaValidez(l.Valor(), d.ZonaFechaVersion);
                continue;
            }
            if (l.Hay("<validto xsi:nil=")) continue;
            if (l.Hay("<nationalcadastalzoningreference>")) {
                const std::string v = l.Valor();
                if (!v.empty()) d.ZonaReferencia = v;
                continue;
            }
            if (l.Hay("<label>")) {
                d.ZonaEtiqueta = l.Valor();
                continue;
            }
            if (l.Hay("<level codespace=")) {
                // The level is the element's content, whichever code space
                // the delivery names (the older URN or the registry's URI).
                std::string nivel = l.texto;
                // The level is whatever follows the first '>', without its end tag. A line with no
                // '>' gives an empty level.
                const std::size_t fin = nivel.find('>');
                nivel = fin == std::string::npos ? std::string() : nivel.substr(fin + 1);
                QuitaTodos(nivel, "</level>");
                d.ZonaNivel = TextoAnsi(nivel);
                continue;
            }
            if (l.Hay("<localisedcharacterstring locale=")) {
                // The tag text is removed with exact case and locale "esp", so any other spelling
                // stays in the stored name.
                std::string nombre = l.texto;
                QuitaTodos(nombre, "<LocalisedCharacterString locale=\"esp\">");
                QuitaTodos(nombre, "</LocalisedCharacterString>");
                d.ZonaNombreNivel = TextoAnsi(nombre);
                continue;
            }
            if (l.Hay("<originalmapscaledenominator>")) {
                const double v = std::nearbyint(NumeroVal(l.Valor()));
                // A denominator that rounds outside -32768 to 32767, such as 50000, fails the
                // zoning.
                if (!(v >= -32768 && v <= 32767)) throw FalloDato();
                d.EscalaOriginal = static_cast<std::int16_t>(v);
                continue;
            }
            if (s.boundedBy) {
                // The zoning's envelope writes through a copy, and a different srsName replaces
                // the parcel's.
                std::string srs = d.SrsName;
                Envolvente(l, srs, d.ZonaEnvXMin, d.ZonaEnvYMin, d.ZonaEnvXMax, d.ZonaEnvYMax);
                if (srs != d.SrsName) d.SrsName = srs;
            }
            if (s.geometria)
                PasoGeometria(l,
                              {d.ZonaIdMultiSuperficie, d.ZonaIdSuperficie, d.ZonaNumExteriores,
                               d.ZonaNumInteriores, d.ZonaNumPuntos, d.ZonaUltimoPunto, nullptr},
                              e, puntos);
            if (s.inspireId) {
                if (l.Hay("<localid>")) {
                    // The zoning's localId replaces the delegation, municipality and letter that
                    // the parcel's zoning link gave.
                    const std::string v = ValorEtiqueta(l.texto).second;
                    d.ZonaReferencia = v;
                    DatosZona(v, d.Delegacion, d.Municipio, d.LetraZona);
                } else if (l.Hay("<namespace>")) {
                    d.ZonaNamespace = l.Valor();
                }
            }
            if (s.puntoRef) {
                if (l.Hay("<point gml:id=")) d.ZonaIdPuntoRef = IdentificadorLimpio(l.texto, "<point gml:id=");
                else if (l.Hay("<pos>")) ParCoordenadas(l.texto, d.ZonaRefPuntoX, d.ZonaRefPuntoY);
            }
        }
    } catch (const FalloLecturaGML&) {
        // bad input: the feature is incomplete
    }
    return false;
}

}  // namespace

namespace {

// Whether an "xmlns" attribute of the (lower-case) line names the INSPIRE
// cadastral parcels schema of that version, whatever its host.
bool EspacioNombresCP(std::string_view minus, std::string_view version) {
    const std::string ruta = "/schemas/cp/" + std::string(version);
    for (std::size_t p = minus.find("xmlns"); p != std::string_view::npos; p = minus.find("xmlns", p + 5)) {
        const std::size_t igual = minus.find('=', p);
        if (igual == std::string_view::npos) break;
        const std::size_t abre = igual + 1;
        // An unquoted value is skipped and the search goes on past this "xmlns".
        if (abre >= minus.size() || (minus[abre] != '"' && minus[abre] != '\'')) continue;
        const std::size_t cierra = minus.find(minus[abre], abre + 1);
        // An unclosed quote ends the scan with no match.
        if (cierra == std::string_view::npos) break;
        const std::string_view valor = minus.substr(abre + 1, cierra - abre - 1);
        if ((valor.starts_with("http://") || valor.starts_with("https://")) && valor.ends_with(ruta)) return true;
    }
    return false;
}

// Runs before each parcel that is read. Zone fields other than ZonaLeida are not touched, so only
// LimpiaZona clears them.
void LimpiaParcela(DatGMLParcela& d, double hoy, bool version40) {
    d.Delegacion = d.Municipio = d.EsLocal = d.EsLocalNS = d.ZonaLeida = 0;
    d.LetraZona.clear();
    d.Referencia = std::string(14, ' ');
    d.SrsName.clear();
    d.Superficie = 0;
    d.NumExteriores = d.NumInteriores = 0;
    d.NumPuntos = d.UltimoPunto = 0;
    d.EnvXMin = d.EnvYMin = d.EnvXMax = d.EnvYMax = d.RefPuntoX = d.RefPuntoY = 0;
    d.FechaVersion = hoy;
    for (std::string* t : {&d.Etiqueta, &d.Namespace, &d.GmlId, &d.IdMultiSuperficie, &d.IdSuperficie,
                           &d.IdPuntoRef, &d.ZonaEnlace})
        t->clear();
    // -1 when the collection's namespace named version 4.0, 0 otherwise.
    d.Esquema40 = version40 ? -1 : 0;
}

// Runs at every zoning met, whether or not its id matches the link, so a later zoning clears what
// an earlier one filled.
void LimpiaZona(DatGMLParcela& d, double hoy) {
    d.EscalaOriginal = d.ZonaNumExteriores = d.ZonaNumInteriores = 0;
    d.ZonaNumPuntos = d.ZonaUltimoPunto = 0;
    d.PrecisionEstimada = 0;
    d.ZonaEnvXMin = d.ZonaEnvYMin = d.ZonaEnvXMax = d.ZonaEnvYMax = d.ZonaRefPuntoX = d.ZonaRefPuntoY = 0;
    d.ZonaFechaVersion = hoy;
    for (std::string* t : {&d.ZonaReferencia, &d.ZonaEtiqueta, &d.ZonaNombreNivel, &d.ZonaNamespace,
                           &d.ZonaIdMultiSuperficie, &d.ZonaIdSuperficie, &d.ZonaNivel, &d.ZonaIdPuntoRef})
        t->clear();
}

}  // namespace

// Returns 3 when the file is missing or cannot be opened, a feature fails or a read fails outside
// a feature. It returns 1 without an XML declaration, 2 without the schema name, 4 when no parcel
// matched, and 0 otherwise. Codes 1 and 2 replace a 3 set inside the loop.
std::int16_t LeeGMLParcela(const std::string& ruta, DatGMLParcela& dat, std::vector<PuntoGML>& puntosParcela,
                           std::vector<PuntoGML>& puntosZona, const std::string& filtro,
                           std::int32_t& numReferencias, std::vector<std::string>& referencias) {
    const double hoy = Hoy();
    // The output is reset before any check, so every early return leaves blank references and
    // today's dates.
    dat = DatGMLParcela{};
    dat.Referencia = std::string(14, ' ');
    dat.FechaVersion = dat.ZonaFechaVersion = hoy;
    if (!defGeneral::ExisteArchivo(ruta)) return 3;
    const auto archivo = LineasGML::Abre(ruta);
    if (!archivo) return 3;

    std::int16_t estado = 0;
    bool declaracion = false, esquema = false, enColeccion = false, enMiembro = false, encontrada = false;
    bool version40 = false;
    std::int32_t parcelas = 0;
    const std::string buscada = Ref14(filtro);
    // A filter that is empty or all blanks selects the first parcel of the file.
    const bool filtroBlanco = buscada == std::string(14, ' ');
    Lector l(*archivo);
    try {
        while (l.Lee()) {
            if (l.Hay("?xml version=")) declaracion = true;
            // Each collection restarts the list of references with 128 empty slots. The schema
            // version is re-read, and a namespace naming neither version keeps the last one found.
            if (l.Hay("<featurecollection")) {
                enColeccion = true;
                numReferencias = 0;
                referencias.assign(128, std::string());
                if (EspacioNombresCP(l.minus, "3.0")) version40 = false;
                else if (EspacioNombresCP(l.minus, "4.0")) version40 = true;
            }
            if (l.Hay("cadastralparcels.xsd")) esquema = true;
            if (l.Hay("</featurecollection>")) enColeccion = false;
            // Lines outside a collection, or outside a member of it, only count for the
            // declaration and schema checks.
            if (!enColeccion) continue;
            if (l.Hay("<member>") || l.Hay("<featuremember>")) enMiembro = true;
            else if (l.Hay("</member>") || l.Hay("</featuremember>")) enMiembro = false;
            if (!enMiembro) continue;
            if (l.Hay("<cadastralparcel gml:id=")) {
                // Counted even after the match, but then not read; the list of references stops at
                // the matching parcel.
                ++parcelas;
                if (encontrada) continue;
                LimpiaParcela(dat, hoy, version40);
                const std::string id = TextoTrasEtiqueta(l.texto, "<cadastralparcel gml:id=");
                dat.GmlId = TextoAnsi(id);
                std::string ref = id;
                // The first prefix found is removed. "ES.LOCAL.CP." is tried before "ES.LOCAL." so
                // the longer form goes whole. "ES.SDGC.CP.28079A00100001" leaves "28079A00100001"
                // with EsLocal 0.
                for (const auto& [prefijo, local] : {std::pair<std::string_view, std::int16_t>{"ES.SDGC.CP.", 0},
                                                     {"ES.LOCAL.CP.", -1},
                                                     {"ES.LOCAL.", -1}}) {
                    if (Contiene(ref, prefijo)) {
                        dat.EsLocal = local;
                        QuitaTodos(ref, prefijo);
                        break;
                    }
                }
                dat.Referencia = Ref14(TextoAnsi(ref));
                if (!LeeCadastralParcel(l, dat, puntosParcela)) {
                    estado = 3;
                    break;
                }
                // Grows 128 beyond the next index whenever that index would reach the last slot.
                // At 127 references and 128 slots, the list grows to 256.
                if (static_cast<std::size_t>(numReferencias) + 1 >= referencias.size())
                    referencias.resize(static_cast<std::size_t>(numReferencias) + 129);
                referencias[static_cast<std::size_t>(numReferencias)] = dat.Referencia;
                ++numReferencias;
                // A match is the exact 14-character reference, or the first parcel when the filter
                // is blank.
                const bool esta = buscada == dat.Referencia || (filtroBlanco && parcelas == 1);
                if (!esta) continue;
                encontrada = true;
                // A parcel without a zoning link ends the scan; otherwise the reading continues
                // until its zoning is found.
                if (dat.ZonaEnlace.empty()) break;
            } else if (l.Hay("<cadastralzoning gml:id")) {
                LimpiaZona(dat, hoy);
                // Only the zoning whose id equals the link of the last parcel read is read; others
                // are skipped line by line.
                if (TextoAnsi(TextoTrasEtiqueta(l.texto, "<cadastralzoning gml:id=")) != dat.ZonaEnlace) continue;
                if (!LeeCadastralZoning(l, dat, puntosZona)) {
                    dat.ZonaLeida = 0;
                    estado = 3;
                    break;
                }
                dat.ZonaLeida = -1;
                // A zoning matched before the wanted parcel is known does not stop the scan.
                if (encontrada) break;
            }
        }
    } catch (const FalloLecturaGML&) {
        // A failure outside the feature readers skips the declaration and schema checks.
        return 3;
    }
    if (!declaracion) estado = 1;
    else if (!esquema) estado = 2;
    // A missing declaration or schema, or a failed read, takes the place of 4.
    if (!encontrada && estado == 0) estado = 4;
    return estado;
}

}  // namespace defGMLParcela
