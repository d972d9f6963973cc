/*
 * Imports the polygon layers of a shapefile (parcels, blocks and the construction and cultivation
 * subparcels) as drawing elements. LeeCapaPoligonos is the shared path: it checks the layer's
 * limit and centroid codes, runs an optional first step, adds each record's rings as limit lines,
 * then places a centroid at COORX/COORY for each current record. Each layer passes a callback that
 * gives the centroid its reference, style, label and text before it is added. Every element is
 * built in the one shared imp.Elemento, which is cleared before each use. References come from the
 * record's fields through Referencia and are weighed against REFCAT in AsientaReferencia. The
 * cultivation layer first loads two extra tables, indexed by key, that add text to its centroids.
 */
#include "exchange/shp/CapasPoligonosSHP.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "exchange/shp/CapasSHP.h"
#include "exchange/shp/ImportacionSHP.h"
#include "exchange/shp/LectorDBF.h"
#include "exchange/shp/LectorSHP.h"
#include "platform/Sistema.h"
#include "sketch/defCroquis.h"

namespace {

const std::string CRLF = "\r\n";
// Padding so that Primeros(hoja + SieteBlancos, 7) always gives seven characters, whatever the
// length of hoja.
const std::string SieteBlancos(7, ' ');

std::string Fijo(double v, int ancho) { return defGeneral::FormatoNumeroFijo(v, static_cast<std::int16_t>(ancho), 0); }

// Any byte of 0x80 or more sends Primeros and Ultimos to the character helpers instead of plain
// byte substr.
bool EsAscii(const std::string& t) {
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The first or the last n characters; the whole text when it is shorter.
std::string Primeros(const std::string& t, std::size_t n) {
    return EsAscii(t) ? t.substr(0, n) : SubcadenaCaracteres(t, 0, n);
}
// Ultimos("0000" + "12", 4) gives "0012", which is how the block and urban pieces are zero-filled
// on the left.
std::string Ultimos(const std::string& t, std::size_t n) {
    const std::size_t l = EsAscii(t) ? t.size() : LongitudCaracteres(t);
    if (l <= n) return t;
    return l == t.size() ? t.substr(l - n) : SubcadenaCaracteres(t, l - n);
}

// The reference of the rules of a parcel record with the parcel's own piece
// for each form: rural (5 figures), "D" (3) and urban (2).
std::string Referencia(const std::string& tipo, double delegacion, double municipio, const std::string& hoja,
                       const std::string& masa, const std::function<std::string()>& rustica,
                       const std::function<std::string()>& formaD, const std::function<std::string()>& urbana) {
    // Widths asked for: rural 2+3+1+3+5, "D" 4+3+7 and urban 5+2+7, each adding up to 14. Any
    // other type gives an empty reference. Only the chosen form's callback is called.
    std::string d;
    if (tipo == "R" || tipo == "X") {
        // The sheet piece is the last character of "A" + hoja, so an empty sheet gives "A".
        d = Fijo(delegacion, 2) + Fijo(municipio, 3) + Ultimos("A" + hoja, 1) + Fijo(NumeroCampoSHP(masa), 3) +
            rustica();
    } else if (tipo == "D") {
        d = Ultimos("0000" + masa, 4) + formaD() + Primeros(hoja + SieteBlancos, 7);
    } else if (tipo == "U") {
        // A numeric masa is formatted to five places; any other masa is zero-filled on the left to
        // its last five characters.
        d = (defGeneral::EsNumerico(masa) ? Fijo(NumeroCampoSHP(masa), 5) : Ultimos("00000" + masa, 5)) + urbana() +
            Primeros(hoja + SieteBlancos, 7);
    }
    return defGeneral::QuitaBlancos(d);
}

// A step of the centroid that the element or a called routine may refuse:
// the refusal leaves the element as it was and the next step follows.
template <class Paso>
void Intenta(const Paso& paso) {
    // Only ErrorSistema is swallowed; any other exception goes on to the caller, such as the
    // per-record catch of LeeCapaPoligonos.
    try {
        paso();
    } catch (const ErrorSistema&) {
    }
}

// The types the limit code is accepted with; any other type stops the layer or skips the record.
bool EsLinea(std::int16_t tipo) { return tipo == 201 || tipo == 203; }

// The fixed codes of a polygon layer and the texts that name them.
struct CodigosCapa {
    const char* procedimiento;
    const char* linea;
    const char* lineaFalta;  // code check, before reading
    const char* lineaNoEs;
    const char* centroide;
    std::int16_t estilo;
    const char* centroideFalta;
    const char* centroideNoEs;
    const char* noSeCargan;
    const char* lineaFaltaRegistro;  // at a record
    const char* centroideFaltaRegistro;
    const char* centroideNoEsRegistro;  // after "ERROR: Código " + name
    const char* centroides;             // tail of the centroid pass's summary
};

// Construction and cultivation share the limit code LI but differ in centroid code and style.
const CodigosCapa CodigosParcelas{
    "LeerCapaParcelas",
    "LP",
    "No se encontró el código 'LP' de Límite de Parcela en la lista de códigos.",
    "El código 'LP' de Límite de Parcela no es de líneas.",
    "CP",
    1540,
    "No se encontró el código 'CP' de Centroide de Parcela MUC en la lista de códigos.",
    "El código 'CP' de Centroide de Parcela no es Centroide de Parcela MUC.",
    "ERROR: No se cargan las Parcelas.",
    "ERROR: No se encontró el código LP de Límite de Parcela.",
    "ERROR: No se encontró el código CP de Centroide de Parcela MUC.",
    " no es Centroide de Parcela MUC.",
    " centroides de parcela.",
};

const CodigosCapa CodigosConstruccion{
    "LeerCapaSubparcelasConstruccion",
    "LI",
    "No se encontró el código 'LI' de Límite de Subparcela en la lista de códigos.",
    "El código 'LI' de Límite de Subparcela no es de líneas.",
    "CI",
    1531,
    "No se encontró el código 'CI' Centroide Subparcela Construcción MUC en lista de códigos.",
    "El código 'CI' no es Centroide Subparcela Construcción MUC.",
    "ERROR: No se cargan las Subparcelas de Contrucción.",
    "ERROR: No se encontró el código LI de Límite de Subparcela.",
    "ERROR: No se encontró el código CI de Centroide de Subparcela Construcción MUC.",
    " no es Centroide de Subparcela Construcción MUC.",
    " centroides de subparcela construcción.",
};

const CodigosCapa CodigosCultivo{
    "LeerCapaSubparcelasCultivo",
    "LI",
    "No se encontró el código 'LI' de Límite de Subparcela en la lista de códigos.",
    "El código 'LI' de Límite de Subparcela no es de líneas.",
    "CV",
    1536,
    "No se encontró el código 'CV' Centroide Subparcela Cultivo MUC en lista de códigos.",
    "El código 'CV' no es Centroide Subparcela Cultivo MUC.",
    "ERROR: No se cargan las Subparcelas de Cultivo.",
    "ERROR: No se encontró el código LI de Límite de Subparcela.",
    "ERROR: No se encontró el código CV de Centroide de Subparcela Cultivo MUC.",
    " no es Centroide de Subparcela Cultivo MUC.",
    " centroides de subparcela cultivo.",
};

const CodigosCapa CodigosManzanas{
    "LeerCapaManzanas",
    "LN",
    "No se encontró el código 'LN' Límite Manzana/Polígono en lista de códigos.",
    "El código 'LN' Límite Manzana/Polígono no es de líneas.",
    "CN",
    1550,
    "No se encontró el código 'CN' Centroide Manzana/Polígono MUC en lista de códigos.",
    "El código 'CN' Centroide de Manzana/Polígono no es Centroide de Manzana/Polígono MUC.",
    "ERROR: No se cargan Manzanas/Polígonos.",
    "ERROR: No se encontró el código LN de Límite de manzana/polígono.",
    "ERROR: No se encontró el código CN de Centroide de Manzana/Polígono MUC.",
    " no es Centroide de Manzana/Polígono MUC.",
    " centroides de manzana/polígono.",
};

// The centroid's own part, from its reference to its last attribute; false
// when the record gets no centroid.
using PasoCentroide = std::function<bool(MarcoCapaSHP&, std::int32_t r)>;

// Reads a polygon layer: the fixed codes checked, `antes` run, the rings as
// limit lines, the current records as centroids. False when the centroid
// pass did not run.
bool LeeCapaPoligonos(ImportacionSHP& imp, const std::string& capa, const CodigosCapa& k,
                      const std::function<void()>& antes, const PasoCentroide& centroide) {
    MarcoCapaSHP m(imp, capa, k.procedimiento);
    m.Poligonos = true;
    // Nothing is read or reported here when Presentes fails.
    if (!m.Presentes()) return false;
    clDat& dat = imp.Dat();
    cldGElto& e = imp.Elemento;
    const char* fallo = nullptr;
    // The limit code is checked before the centroid code; the first failure is reported together
    // with the layer's "not loaded" line, and the layer is skipped.
    if (!dat.BuscaCodigo(k.linea))
        fallo = k.lineaFalta;
    else if (!EsLinea(dat.TipoCodigo()))
        fallo = k.lineaNoEs;
    else if (!dat.BuscaCodigo(k.centroide))
        fallo = k.centroideFalta;
    else if (dat.TipoCodigo() != 303 || dat.EstiloCodigo() != k.estilo)
        fallo = k.centroideNoEs;
    if (fallo) {
        m.InformeYEstado(m.PrefijoError() + fallo + CRLF + k.noSeCargan);
        return false;
    }
    // Runs only once both codes are valid, before the records are opened.
    if (antes) antes();
    std::int32_t n = 0;
    if (!m.Abre(n)) return false;

    RegistroSHP forma;
    // Record numbers start at 1. A record that is not current, or whose shape cannot be read, is
    // skipped without a notice.
    for (std::int32_t r = 1; r <= n; ++r) {
        try {
            if (!m.Actual(r) || !m.LeeForma(r, forma)) continue;
            // BuscaCodigo makes the code current for TipoCodigo and NombreCodigo, so the lookup is
            // done again for each record.
            if (!dat.BuscaCodigo(k.linea)) {
                m.Informe(k.lineaFaltaRegistro);
                continue;
            }
            const std::int16_t tipo = dat.TipoCodigo();
            if (!EsLinea(tipo)) {
                m.Informe("ERROR: Código " + dat.NombreCodigo() + " no es una entidad lineal.");
                continue;
            }
            e.Borra();
            e.Codigo(dat.NombreCodigo());
            e.Tipo(tipo);
            m.AñadeAnillos(forma, r);
        } catch (const std::exception& x) {
            // A failing record is reported and the loop goes on to the next one.
            imp.InformaFallo(x, k.procedimiento);
        }
    }
    // The shapes are done after the rings pass. The attribute table stays in use for the centroids
    // and is closed at the end.
    imp.Shp().CloseSHPCat();
    m.Resumen(std::to_string(m.Elementos) + " tramos.");

    // Counts the current records again, this time for the centroid pass.
    m.Registros = 0;
    for (std::int32_t r = 1; r <= n; ++r) {
        try {
            if (!m.Actual(r)) continue;
            ++m.Registros;
            if (!dat.BuscaCodigo(k.centroide)) {
                m.Informe(k.centroideFaltaRegistro);
                continue;
            }
            if (dat.TipoCodigo() != 303 || dat.EstiloCodigo() != k.estilo) {
                m.Informe("ERROR: Código " + dat.NombreCodigo() + k.centroideNoEsRegistro);
                continue;
            }
            double x = 0, y = 0;
            imp.Transforma(m.Numero("COORX"), m.Numero("COORY"), x, y);
            // A point that Transforma leaves as infinity or NaN is reported, and the record gets
            // no centroid.
            if (!std::isfinite(x) || !std::isfinite(y)) {
                m.CoordenadasNoValidas(r);
                continue;
            }
            e.Borra();
            e.Codigo(dat.NombreCodigo());
            e.Tipo(303);
            e.Centroide(k.estilo);
            // The code's value sets the height, with 5 as its least. A value of 12 gives width
            // 9.6, rounded to 10; a value of 3 gives height 5 and width 4.
            const std::int32_t alto = std::max<std::int32_t>(dat.ValorCodigo(), 5);
            e.Alto(alto);
            e.Ancho(static_cast<std::int32_t>(std::nearbyint(alto * 0.8)));
            e.Angulo = 0;
            e.X0 = x;
            e.Y0 = y;
            e.Z0 = 0;
            // A false result from the layer's step skips the record; a centroid is counted only
            // when Añade succeeds.
            if (!centroide(m, r)) continue;
            if (m.Añade()) ++m.Centroides;
        } catch (const std::exception& x) {
            imp.InformaFallo(x, k.procedimiento);
        }
    }
    imp.Dbf().CloseDBFCat();
    m.Resumen(std::to_string(m.Centroides) + k.centroides);
    // True even when no centroid was added; false only when a check or an open stopped the layer.
    return true;
}

std::string TextoMayusculas(const MarcoCapaSHP& m, const char* campo) {
    return defGeneral::Mayusculas(defGeneral::QuitaBlancos(m.Texto(campo)));
}

// The reference of a record of parcels or subparcels: derived, compared with
// REFCAT and settled; false when it has no 14 characters (no centroid).
bool AsientaReferencia(MarcoCapaSHP& m, std::int32_t r, std::string& R, std::int32_t& clase) {
    // A refused derivation leaves D empty.
    std::string D;
    Intenta([&] {
        D = ReferenciaParcelaSHP(TextoMayusculas(m, "TIPO"), m.Numero("DELEGACIO"), m.Numero("MUNICIPIO"),
                                 TextoMayusculas(m, "HOJA"), TextoMayusculas(m, "MASA"),
                                 TextoMayusculas(m, "PARCELA"));
    });
    const std::string C = TextoMayusculas(m, "REFCAT");
    const std::string registro = "Registro " + std::to_string(r) + " REFCAT";
    // A REFCAT of exactly 14 characters wins over the derived reference, with a notice when the
    // two differ. Otherwise the derived one is used.
    if (LongitudCaracteres(C) == 14) {
        R = C;
        if (C != D) m.Informe("ATN: " + registro + ": " + C + " <> Calculada: " + D);
    } else {
        R = D;
    }
    if (LongitudCaracteres(R) != 14) {
        m.Informe("ERROR: " + registro + " incorrecta " + R);
        return false;
    }
    clase = ClaseReferenciaSHP(R);
    // An invalid REFCAT falls back to the derived reference, which is then classed in its turn.
    if (clase == 0 && R != D) {
        R = D;
        clase = ClaseReferenciaSHP(R);
    }
    // When neither reference is valid, the record still gets a centroid with ReferenciaRelleno and
    // class 8.
    if (clase == 0) {
        m.Informe("ERROR: " + registro + " incorrecta " + R + ". Se carga con " + ReferenciaRelleno);
        R = ReferenciaRelleno;
        clase = 8;
    }
    return true;
}

// The style of a kind of reference; `urbanaEnRustico` for kinds 1 and 4 on a
// rural map.
std::int16_t EstiloClase(std::int32_t clase, bool rustico, std::int16_t urbanaEnRustico) {
    // Classes 1 and 4 give 22, or the caller's style on a rural map (55 for parcels, 44 for the
    // others). Class 2 gives 33, and every other class, 8 included, gives 44.
    if (clase == 1 || clase == 4) return rustico ? urbanaEnRustico : 22;
    if (clase == 2) return 33;
    return 44;
}

// Style, then reference (the element may change the style for it).
void PonEstiloYReferencia(cldGElto& e, std::int16_t estilo, const std::string& R) {
    // Two separate attempts, so a refused style still lets the reference be set.
    Intenta([&] { e.Estilo(estilo); });
    Intenta([&] { e.RefCat(R); });
}

// "Area: " and the area without decimals, when it is greater than 0.
std::string TextoArea(const MarcoCapaSHP& m) {
    const double a = m.Numero("AREA");
    // The negated test also leaves out a NaN area.
    if (!(a > 0)) return "";
    std::string t;
    Intenta([&] { t = "Area: " + defGeneral::FormatoNumero(a, 1, 0); });
    return t;
}

// A whole number of a field; 0 when it is beyond 32 bits.
std::int32_t EnteroOCero(const MarcoCapaSHP& m, const char* campo) {
    // A value that Entero refuses leaves 0, which the callers treat as absent.
    std::int32_t v = 0;
    Intenta([&] { v = m.Entero(campo); });
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// References

std::string ReferenciaParcelaSHP(const std::string& tipo, double delegacion, double municipio,
                                 const std::string& hoja, const std::string& masa, const std::string& parcela) {
    // The parcel's piece takes five places for rural, three for "D", and for urban the first two
    // characters of parcela + "00": "7" gives "70".
    return Referencia(
        tipo, delegacion, municipio, hoja, masa, [&] { return Fijo(NumeroCampoSHP(parcela), 5); },
        [&] { return Fijo(NumeroCampoSHP(parcela), 3); }, [&] { return Primeros(parcela + "00", 2); });
}

std::string ReferenciaManzanaSHP(const std::string& tipo, double delegacion, double municipio,
                                 const std::string& hoja, const std::string& masa) {
    // A block has no parcel, so each form's piece is all zeros of its width.
    return Referencia(
        tipo, delegacion, municipio, hoja, masa, [] { return std::string("00000"); },
        [] { return std::string("000"); }, [] { return std::string("00"); });
}

std::int32_t ClaseReferenciaSHP(const std::string& referencia) {
    std::int32_t tipos = 0;
    const std::int32_t clase = defDat::ValidaRefCat(referencia, tipos);
    // Class 2 with a digit as the sixth character is reported as 8. Only the class is used; tipos
    // is not read.
    if (clase == 2 && referencia.size() > 5 && referencia[5] >= '0' && referencia[5] <= '9') return 8;
    return clase;
}

// ---------------------------------------------------------------------------
// Parcels and blocks

void LeerCapaParcelas(ImportacionSHP& imp, const std::string& capa) {
    cldGElto& e = imp.Elemento;
    LeeCapaPoligonos(imp, capa, CodigosParcelas, nullptr, [&](MarcoCapaSHP& m, std::int32_t r) {
        std::string R;
        std::int32_t clase = 0;
        if (!AsientaReferencia(m, r, R, clase)) return false;
        PonEstiloYReferencia(e, EstiloClase(clase, imp.MapaRustico, 55), R);
        Intenta([&] {
            // The label follows the style read back from the element, which may differ from the
            // one asked for. Style 55 shows the first seven characters of the reference.
            switch (e.Estilo()) {
            case 22: e.Rotulo(defGeneral::CodigoDosCaracteres(e.Parcela())); break;
            case 33: e.Rotulo(std::to_string(e.Parcela())); break;
            case 55: e.Rotulo(Primeros(R, 7)); break;
            default: e.Rotulo(R); break;
            }
        });
        const std::int32_t via = EnteroOCero(m, "VIA");
        // The house number is read only with a street, and the duplicate only with a house number.
        if (via > 0) {
            Intenta([&] { e.Via(via); });
            const std::int32_t numero = EnteroOCero(m, "NUMERO");
            if (numero > 0) {
                // The element's house number is 16 bits wide: a larger one
                // is not taken and the number stays 0.
                if (numero <= 32767) Intenta([&] { e.Policia(numero); });
                Intenta([&] { e.Duplicado(defGeneral::QuitaBlancos(m.Texto("NUMERODUP"))); });
            }
        }
        Intenta([&] { e.Paraje(0); });
        const std::string area = TextoArea(m);
        if (!area.empty()) e.AtrTextual = area;
        return true;
    });
}

void LeerCapaManzanas(ImportacionSHP& imp, const std::string& capa) {
    cldGElto& e = imp.Elemento;
    LeeCapaPoligonos(imp, capa, CodigosManzanas, nullptr, [&](MarcoCapaSHP& m, std::int32_t r) {
        const std::string M = TextoMayusculas(m, "MASA");
        std::string R;
        Intenta([&] {
            R = ReferenciaManzanaSHP(TextoMayusculas(m, "TIPO"), m.Numero("DELEGACIO"), m.Numero("MUNICIPIO"),
                                     TextoMayusculas(m, "HOJA"), M);
        });
        // Every block gets its centroid: a reference that cannot be loaded
        // is replaced by the block's own number followed by nine "0".
        const std::string F = Ultimos("00000" + M, 5) + "000000000";
        const std::string registro = "Registro " + std::to_string(r) + " REFCAT incorrecta ";
        // A refused derivation leaves R empty, so it too takes the fallback.
        if (LongitudCaracteres(R) != 14) {
            m.Informe("ATN: " + registro + R);
            R = F;
        }
        std::int32_t clase = ClaseReferenciaSHP(R);
        if (clase == 0) {
            m.Informe("ERROR: " + registro + R + ". Se carga con " + F);
            R = F;
            clase = 1;
        }
        PonEstiloYReferencia(e, EstiloClase(clase, imp.MapaRustico, 44), R);
        Intenta([&] {
            switch (e.Estilo()) {
            // Style 22 labels with the block number to five places and style 33 with "P." and the
            // polygon number.
            case 22: e.Rotulo(Fijo(e.Manzana(), 5)); break;
            case 33: e.Rotulo("P." + std::to_string(e.Poligono())); break;
            default: e.Rotulo(R); break;
            }
        });
        const std::string area = TextoArea(m);
        if (!area.empty()) e.AtrTextual = area;
        return true;
    });
}

// ---------------------------------------------------------------------------
// Subparcels

namespace {

// The notices of a subparcel code: "ATN: Registro r REFCAT: R. La ref. de
// subparcela " and its tail.
std::string CabezaSubparcela(std::int32_t r, const std::string& R) {
    return "ATN: Registro " + std::to_string(r) + " REFCAT: " + R + ". La ref. de subparcela ";
}

// The subparcel code of a field, trimmed: "?" with its notice when empty,
// "0" for its zero forms.
std::string CodigoSubparcela(MarcoCapaSHP& m, const char* campo, std::int32_t r, const std::string& R) {
    // Codes are trimmed, so "?" stands in for an empty field. "00", "000" and "0000" become "0",
    // and a plain "0" stays as it is.
    std::string c = defGeneral::QuitaBlancos(m.Texto(campo));
    if (c.empty()) {
        c = "?";
        m.Informe(CabezaSubparcela(r, R) + "está vacía. (Se carga con '" + c + "').");
    } else if (c == "00" || c == "000" || c == "0000") {
        c = "0";
    }
    return c;
}

// Whether a construction code is one the sketches read, every part known.
bool ConstruccionValida(const std::string& codigo) {
    try {
        // The sketch tables are loaded on first use, when their list of construction types is
        // still empty.
        if (defCroquis::Tablas().TiposConstruccion.empty()) defCroquis::CargaTablasCroquis();
        std::string copia = codigo;
        defCroquis::AnalisisReferencia a;
        if (!defCroquis::AnalizaReferencia(copia, a)) return false;
        // A code that AnalizaReferencia accepts is still invalid if any of its heights is unknown.
        // Any exception also counts as invalid.
        return std::find(a.Alturas.begin(), a.Alturas.end(), defCroquis::AlturaDesconocida) == a.Alturas.end();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void LeerCapaSubparcelasConstruccion(ImportacionSHP& imp, const std::string& capa) {
    cldGElto& e = imp.Elemento;
    LeeCapaPoligonos(imp, capa, CodigosConstruccion, nullptr, [&](MarcoCapaSHP& m, std::int32_t r) {
        std::string R;
        std::int32_t clase = 0;
        if (!AsientaReferencia(m, r, R, clase)) return false;
        // c is never empty, since an empty field became "?", so c[0] can be read.
        std::string c = CodigoSubparcela(m, "CONSTRU", r, R);
        std::string copia = c;
        // Each failed check only adds a notice, and the code is still loaded. A code starting with
        // '_' or '.' gets a leading '_' and is not checked further: ".ABC" becomes "_ABC".
        if (defGeneral::EsCodigoCorto(copia))
            m.Informe(CabezaSubparcela(r, R) + c + " es de cultivo, no es válida para construcción.");
        else if (c[0] == '_' || c[0] == '.')
            c = "_" + c.substr(1);
        else if (c != "?" && !ConstruccionValida(c))
            m.Informe(CabezaSubparcela(r, R) + c + " no es válida para construcción.");
        PonEstiloYReferencia(e, EstiloClase(clase, imp.MapaRustico, 44), R);
        Intenta([&] { e.Rotulo(c); });
        const std::string area = TextoArea(m);
        if (!area.empty()) e.AtrTextual = area;
        return true;
    });
}

namespace {

// A 16-bit field of a row: the whole number, 0 when it does not fit.
std::int16_t Entero16(const LectorDBF& dbf, std::int32_t r, const char* campo) {
    std::int32_t longitud = 0;
    std::int16_t tipo = 0;
    std::int32_t v = 0;
    // A refused conversion leaves 0, and so does a value outside 16 bits.
    Intenta([&] { v = EnteroCampoSHP(dbf.CampoDBF(r, campo, longitud, tipo)); });
    return v >= -32768 && v <= 32767 ? static_cast<std::int16_t>(v) : 0;
}

// Upper case is asked for the fields that are later compared, such as REFCAT, VUE_PIES and
// REGADIO.
std::string TextoTabla(const LectorDBF& dbf, std::int32_t r, const char* campo, bool mayusculas = false) {
    std::int32_t longitud = 0;
    std::int16_t tipo = 0;
    const std::string t = defGeneral::QuitaBlancos(dbf.CampoDBF(r, campo, longitud, tipo));
    return mayusculas ? defGeneral::Mayusculas(t) : t;
}

// One extra table read whole, when it is fit: its name, the catalogue's
// file, at least `minimo` fields, `minimo` of them of the required names,
// one record at least. `fila` takes each record; the number of records, or
// 0 when the table is left out.
std::int32_t CargaTabla(ImportacionSHP& imp, const std::string& nombre, std::int32_t minimo,
                        std::initializer_list<const char*> requeridos,
                        const std::function<void(const LectorDBF&, std::int32_t)>& fila) {
    const std::string n = defGeneral::QuitaBlancos(nombre);
    // A blank table name leaves the table out without a notice.
    if (n.empty()) return 0;
    const std::string ruta = defGeneral::ResuelveSinMayusculas(imp.CarpetaCatalogo() + "/" + n + ".dbf");
    // A non-empty result from AbrirCapaDBF leaves the table out.
    if (!ImportacionSHP::AbrirCapaDBF(ruta).empty()) return 0;
    LectorDBF dbf;
    std::string informe;
    if (!dbf.OpenDBFCat(ruta, informe)) return 0;
    std::int32_t numero = 0;
    std::vector<DescriptorCampoDBF> campos;
    dbf.CamposDBF(numero, campos);
    std::int32_t hallados = 0;
    // Each field whose trimmed name is among the required ones counts. The callers ask for as many
    // matches as names (5 of 5, 3 of 3), so each required name must be present.
    for (const DescriptorCampoDBF& c : campos)
        for (const char* q : requeridos)
            if (defGeneral::QuitaBlancos(c.Nombre) == q) ++hallados;
    std::int32_t longitud = 0;
    const std::int32_t registros = dbf.NumRegistrosDBF(longitud);
    if (numero < minimo || hallados < minimo || registros <= 0) return 0;
    // Every row is handed to fila, numbered from 1.
    for (std::int32_t r = 1; r <= registros; ++r) fila(dbf, r);
    return registros;
}

// Each part is followed by the unit separator 0x1f, so {"AB", "C"} and {"A", "BC"} give different
// keys.
std::string Clave(std::initializer_list<std::string> partes) {
    std::string k;
    for (const std::string& p : partes) k += p + '\x1f';
    return k;
}

struct DatSubparcela {
    std::int16_t Delegacion = 0, Municipio = 0, IP = 0;
    std::string TipoSubp, CC, Subparcela, RefCat;
};

struct DatCultivo {
    std::int16_t Delegacion = 0;
    std::string CC, Denomina, VuePies, Regadio;
};

// The rows of the two tables with their indices by the keys a centroid
// looks for (the first row of a key in table order).
struct TablasCultivo {
    std::vector<DatSubparcela> Subparcelas;
    std::vector<DatCultivo> Cultivos;
    // emplace keeps the first row of a key, so later rows with the same key are stored but never
    // found.
    std::unordered_map<std::string, std::size_t> PorSubparcela, PorCultivo;
    // Conectadas counts centroids matched to a subparcel row; ConCultivo counts those also matched
    // to a cultivation row.
    std::int32_t Conectadas = 0, ConCultivo = 0;

    // Delegation and municipality enter the key as decimal text, so the table's 16-bit values and
    // the centroid's 32-bit fields must agree in value.
    static std::string ClaveSubparcela(const std::string& refCat, const std::string& subparcela, std::int32_t d,
                                       std::int32_t m) {
        return Clave({refCat, subparcela, std::to_string(d), std::to_string(m)});
    }
    static std::string ClaveCultivo(const std::string& cc, std::int32_t d) { return Clave({cc, std::to_string(d)}); }

    void Carga(ImportacionSHP& imp, const std::string& tablaSubparcelas, const std::string& tablaCultivos) {
        const std::int32_t n = CargaTabla(
            imp, tablaSubparcelas, 5, {"DELEGACIO", "MUNICIPIO", "REFCAT", "SUBPARCELA", "CC"},
            [&](const LectorDBF& dbf, std::int32_t r) {
                DatSubparcela s;
                s.Delegacion = Entero16(dbf, r, "DELEGACIO");
                s.Municipio = Entero16(dbf, r, "MUNICIPIO");
                s.IP = Entero16(dbf, r, "IP");
                s.TipoSubp = TextoTabla(dbf, r, "TIPOSUBP");
                s.CC = TextoTabla(dbf, r, "CC");
                s.Subparcela = TextoTabla(dbf, r, "SUBPARCELA");
                s.RefCat = TextoTabla(dbf, r, "REFCAT", true);
                PorSubparcela.emplace(ClaveSubparcela(s.RefCat, s.Subparcela, s.Delegacion, s.Municipio),
                                      Subparcelas.size());
                Subparcelas.push_back(std::move(s));
            });
        // Without subparcel rows, the cultivation table is not read, since a cultivation row is
        // reached only through a subparcel row.
        if (n == 0) {
            Subparcelas.clear();
            PorSubparcela.clear();
            return;
        }
        CargaTabla(imp, tablaCultivos, 3, {"DELEGACIO", "CC", "DENOMINA"}, [&](const LectorDBF& dbf, std::int32_t r) {
            DatCultivo c;
            c.Delegacion = Entero16(dbf, r, "DELEGACIO");
            c.CC = TextoTabla(dbf, r, "CC");
            c.Denomina = TextoTabla(dbf, r, "DENOMINA");
            c.VuePies = TextoTabla(dbf, r, "VUE_PIES", true);
            c.Regadio = TextoTabla(dbf, r, "REGADIO", true);
            PorCultivo.emplace(ClaveCultivo(c.CC, c.Delegacion), Cultivos.size());
            Cultivos.push_back(std::move(c));
        });
    }

    // The text the tables add to a centroid's (", TP: …"), counting links.
    std::string Texto(const std::string& R, const std::string& S, std::int32_t d, std::int32_t m) {
        if (Subparcelas.empty()) return "";
        const auto i = PorSubparcela.find(ClaveSubparcela(R, S, d, m));
        if (i == PorSubparcela.end()) return "";
        const DatSubparcela& s = Subparcelas[i->second];
        std::string a = ", TP: " + s.TipoSubp + ", IP: " + std::to_string(s.IP) + ", CC: " + s.CC;
        ++Conectadas;
        if (Cultivos.empty()) return a;
        // The cultivation row is found by the subparcel's CC and the centroid's delegation. A full
        // match gives ", TP: X, IP: 3, CC: AB" followed by the name, ", Reg" and ", Vue".
        const auto j = PorCultivo.find(ClaveCultivo(s.CC, d));
        if (j == PorCultivo.end()) return a;
        const DatCultivo& c = Cultivos[j->second];
        a += " " + c.Denomina;
        if (c.Regadio == "S") a += ", Reg";
        if (c.VuePies == "S") a += ", Vue";
        ++ConCultivo;
        return a;
    }
};

}  // namespace

void LeerCapaSubparcelasCultivo(ImportacionSHP& imp, const std::string& capa, const std::string& tablaSubparcelas,
                                const std::string& tablaCultivos) {
    cldGElto& e = imp.Elemento;
    TablasCultivo t;
    // The tables are loaded in the step that runs after the code checks, so a layer with bad codes
    // opens no tables.
    const bool leida = LeeCapaPoligonos(
        imp, capa, CodigosCultivo, [&] { t.Carga(imp, tablaSubparcelas, tablaCultivos); },
        [&](MarcoCapaSHP& m, std::int32_t r) {
            std::string R;
            std::int32_t clase = 0;
            if (!AsientaReferencia(m, r, R, clase)) return false;
            const std::string s = CodigoSubparcela(m, "SUBPARCE", r, R);
            std::string copia = s;
            // A code that is not a short code only adds a notice; it is still loaded and used to
            // look up the tables.
            if (!defGeneral::EsCodigoCorto(copia))
                m.Informe(CabezaSubparcela(r, R) + s + " no es válida para cultivo.");
            PonEstiloYReferencia(e, EstiloClase(clase, imp.MapaRustico, 44), R);
            Intenta([&] { e.Rotulo(s); });
            // The area comes first; without an area, the text starts with ", TP:".
            const std::string a =
                TextoArea(m) + t.Texto(R, s, EnteroOCero(m, "DELEGACIO"), EnteroOCero(m, "MUNICIPIO"));
            if (!a.empty()) e.AtrTextual = a;
            return true;
        });
    // The table counts are written only when the centroid pass ran, and only for tables that gave
    // rows.
    if (!leida) return;
    auto linea = [&](const std::string& texto) {
        imp.EscribeInforme(texto);
        imp.AñadeLineaEstado(texto);
    };
    if (!t.Subparcelas.empty())
        linea("** " + tablaSubparcelas + ": " + std::to_string(t.Subparcelas.size()) + " registros - " +
                         std::to_string(t.Conectadas) + " conectados.");
    if (!t.Cultivos.empty())
        linea("** " + tablaCultivos + ": " + std::to_string(t.Cultivos.size()) + " registros - " +
                         std::to_string(t.ConCultivo) + " conectados.");
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}
