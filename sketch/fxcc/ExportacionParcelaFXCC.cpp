// A parcel written as a folder of an exchange folder, and its floor listing.
#include "sketch/fxcc/ExportacionParcelaFXCC.h"

#include <algorithm>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/EsperaArchivos.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/EscritorDXFFXCC.h"

namespace {

using defGeneral::FormatoNumeroFijo;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

constexpr const char* Fin = "\r\n";

std::string N(double v, std::int16_t ancho) { return FormatoNumeroFijo(v, ancho, 0); }

// A text trimmed, padded with blanks and cut to `ancho` characters, control
// characters as blanks.
std::string T(const std::string& texto, std::size_t ancho) {
    // Cutting and padding count characters, not bytes. Bytes of multi-byte UTF-8 characters are
    // 128 or more, so the control-character test leaves them intact. For example, T(" AB ", 4)
    // gives "AB  ".
    std::string t = SubcadenaCaracteres(QuitaBlancos(texto), 0, ancho);
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return t + std::string(ancho - LongitudCaracteres(t), ' ');
}
std::string TU(const std::string& texto, std::size_t ancho) { return T(Mayusculas(texto), ancho); }

bool Rustica(const DatGenPAR& g) { return g.Normas == 240; }

// A street record as the exports write it: one whose code is 0 or less has
// no number nor texts.
DatVia Via(const DatVia& v) {
    if (v.Via > 0) return v;
    return DatVia{};
}

// The label of a centroid as the exchange writes it: a leading "_" as ".".
std::string RotuloFXCC(std::string r) {
    if (!r.empty() && r[0] == '_') r[0] = '.';
    return r;
}

// The names of one parcel's folder and files.
struct NombresParcela {
    std::string N14;        // the reference, or the rústica name
    std::string Carpeta;    // the parcel's folder, ending in "/"
    std::string Base;       // the DXF's and the ".ASC"'s name
    std::vector<std::string> Niveles;  // the folders to make, in order
    std::string Linea10, Linea11;
    bool Rustica = false;
};

// The names, or "" and the log line for a reference that cannot name a
// folder.
std::string Nombres(const DatGenPAR& g, std::string destino, std::int16_t modo, NombresParcela& n) {
    // A rústica name is the delegation in 2 figures, the municipality in 3, the sector, the
    // polygon in 3 and the parcel in 5. The check that follows refuses it unless it comes to 14
    // letters or figures.
    const std::string ref = QuitaBlancos(g.RefCatastral);
    n.Rustica = Rustica(g);
    if (!destino.empty() && destino.back() != '/') destino += '/';
    if (n.Rustica) {
        std::string sector;
        std::int16_t agregado = 0, zona = 0, poligono = 0;
        std::int32_t parcela = 0;
        if (!fxcc::ReferenciaValida(ref) || !defCroquis::SeparaRefRustica(ref, sector, agregado, zona, poligono, parcela))
            return std::string("ERR: Ref. Catastral Rústica incorrecta") + Fin;
        n.N14 = N(g.CodDel, 2) + N(g.CodMun, 3) + sector + N(poligono, 3) + N(parcela, 5);
    } else {
        if (!fxcc::ReferenciaValida(ref)) return std::string("ERR: Ref. Catastral Urbana incorrecta") + Fin;
        n.N14 = ref;
    }
    // A rústica name made of numbers out of their widths cannot name a folder.
    if (!fxcc::ReferenciaValida(n.N14))
        return std::string(n.Rustica ? "ERR: Ref. Catastral Rústica incorrecta" : "ERR: Ref. Catastral Urbana incorrecta") +
               Fin;
    const std::string& r = n.N14;
    // The folder levels match what LeeFXCU1 reads back. In one-level mode there is one folder with
    // the full name. Urbana "AAAAAAABBBBBBB" becomes destino/BBBBBBB/AAAAAAA, and a rústica name
    // becomes its first nine characters, then its last five.
    if (modo == Carpeta1) {
        n.Niveles = {destino + r};
    } else if (n.Rustica) {
        n.Niveles = {destino + r.substr(0, 9), destino + r.substr(0, 9) + "/" + r.substr(9)};
    } else {
        n.Niveles = {destino + r.substr(7), destino + r.substr(7) + "/" + r.substr(0, 7)};
    }
    n.Carpeta = n.Niveles.back() + "/";
    // In mode Carpeta0 the files take the short base the import tries first: the urbana first
    // seven characters, or the rústica last eight. The other modes use the full name.
    if (modo == Carpeta0)
        n.Base = n.Rustica ? r.substr(6) : r.substr(0, 7);
    else
        n.Base = r;
    if (n.Rustica && modo != Carpeta1) {
        n.Linea10 = r.substr(9);
        n.Linea11 = r.substr(0, 9);
    } else {
        n.Linea10 = r.substr(0, 7);
        n.Linea11 = r.substr(7);
    }
    return "";
}

// Copies a photograph whole; the log line when it is missing, too long or
// cannot be written.
bool CopiaFoto(const std::string& origen, const std::string& destino, const std::string& faltaTexto,
               std::string& log) {
    // Size is checked before existence, and the read is capped at MaxArchivoFoto. Each failure
    // adds one log line and returns false, and the caller goes on to the next photograph.
    if (const std::string larga = defCroquis::FotoDemasiadoGrande(origen); !larga.empty()) {
        log += larga + Fin;
        return false;
    }
    std::vector<std::uint8_t> datos;
    if (origen.empty() || !archivos().Estado(origen).EsArchivo() ||
        !LeeArchivoCompleto(origen, datos, defCroquis::MaxArchivoFoto)) {
        log += faltaTexto + Fin;
        return false;
    }
    if (destino.empty() || !EscribeArchivoSeguro(destino, datos)) {
        log += "ERR: No se pudo escribir " + destino + Fin;
        return false;
    }
    return true;
}

// The name a photograph takes in the parcel's folder: its own, or `nuevo`;
// its extension after a ".".
std::string NombreFoto(const std::string& guardada, std::int16_t modo, const std::string& nuevo) {
    std::string carpeta, nombre, extension;
    defGeneral::DivideRuta(guardada, carpeta, nombre, extension);
    // Any non-zero mode replaces the stored name with `nuevo` but keeps the stored extension. An
    // empty name yields "", which names no file in the folder.
    if (modo != 0) nombre = nuevo;
    if (nombre.empty()) return "";
    return extension.empty() ? nombre : nombre + "." + extension;
}

std::string FechaASC(double dias) {
    int anio = 0, mes = 0, dia = 0;
    FechaDesdeDias(dias, anio, mes, dia);
    // Written as dd/mm/yy with the year taken modulo 100.
    return N(dia, 2) + "/" + N(mes, 2) + "/" + N(anio % 100, 2);
}

std::string ParteNombre(std::int16_t modo, int k) {
    if (modo == 2) return "_" + std::to_string(k);
    return "_FOTO_" + std::to_string(k);
}

// The photographs of the parcel and of its floors; the number copied.
int Fotos(const clParcela& p, const OpcionesExportacionFXCC& o, const NombresParcela& n, std::string& log) {
    const DatGenPAR& g = p.RegistroGeneral();
    int copiadas = 0;
    for (int k = 0; k < 3; ++k) {
        const std::string guardada = QuitaBlancos(g.Fotos[static_cast<std::size_t>(k)]);
        if (guardada.empty()) continue;
        const std::string nombre = NombreFoto(guardada, o.NombreFotos, k == 0 ? n.N14 : n.N14 + ParteNombre(o.NombreFotos, k));
        const std::string falta = "ERR: No se encontró la foto " + std::to_string(k + 1) + ": " + o.RaizFotos + guardada;
        if (CopiaFoto(RutaEnCarpeta(o.RaizFotos, guardada), RutaEnCarpeta(n.Carpeta, nombre), falta, log)) ++copiadas;
    }
    if (g.Normas != 15 && g.Normas != 240) return copiadas;
    for (std::int32_t i = 0; i <= p.UltimaPlanta(); ++i) {
        const DatPLT& f = p.RegistroPlanta(i);
        const std::string codigo = QuitaBlancos(f.Codigo);
        if (!defCroquis::EsCodigoPlanta(codigo) || codigo == "SU" || codigo == "GN") continue;
        if (QuitaBlancos(f.FotoA).empty()) continue;
        const std::string guardada = QuitaBlancos(f.FotoA) + QuitaBlancos(f.FotoB);
        const std::string nombre = NombreFoto(guardada, o.NombreFotos, n.N14 + codigo);
        const std::string falta = "ERR: No se encontró la foto de planta: " + o.RaizFotos + guardada;
        if (CopiaFoto(RutaEnCarpeta(o.RaizFotos, guardada), RutaEnCarpeta(n.Carpeta, nombre), falta, log)) ++copiadas;
    }
    return copiadas;
}

// The floors the exchange carries (not SU), in slot order.
std::vector<std::int32_t> PlantasExportadas(const clParcela& p) {
    // The General floor "GN" is included here. Callers that need only the significant floors skip
    // it themselves.
    std::vector<std::int32_t> v;
    for (std::int32_t i = 0; i <= p.UltimaPlanta(); ++i) {
        const std::string codigo = QuitaBlancos(p.RegistroPlanta(i).Codigo);
        if (defCroquis::EsCodigoPlanta(codigo) && codigo != "SU") v.push_back(i);
    }
    return v;
}

void Linea(std::string& t, const std::string& linea) { t += linea + Fin; }

// The ".ASC" text (UTF-8) of the parcel.
std::string TextoASC(const clParcela& p, const OpcionesExportacionFXCC& o, const NombresParcela& n,
                     std::int32_t significativas) {
    const DatGenPAR& g = p.RegistroGeneral();
    const std::int16_t modo = o.ModoCarpeta;
    std::string t;
    // The line order is fixed by the exchange format. Carpeta0 adds the gerencia figure and names
    // the gerencia, while the other modes name the delegation.
    Linea(t, modo == Carpeta0 ? N(g.CodDel, 2) + N(o.Municipio.Gerencia, 1) : N(g.CodDel, 2));
    Linea(t, fxcc::TextoLinea(modo == Carpeta0 ? o.Municipio.NombreGerencia : o.Municipio.NombreDelegacion));
    Linea(t, N(g.CodMun, 3));
    Linea(t, fxcc::TextoLinea(o.Municipio.NombreMunicipio));
    const DatVia propia = Via(g.Vias[0]);
    // Street 99999 carries a name only: its code is written as "00000", the type is blank and the
    // number is "0000".
    const bool soloNombre = propia.Via == 99999;
    Linea(t, fxcc::CodigoViaASC(propia.Via));
    Linea(t, soloNombre ? "  " : T(fxcc::TextoLinea(propia.TipoVia), 2));
    Linea(t, SubcadenaCaracteres(fxcc::TextoLinea(propia.NombreVia), 0, 25));
    Linea(t, soloNombre ? "0000" : N(propia.Policia, 4));
    Linea(t, soloNombre ? " " : T(fxcc::TextoLinea(propia.Duplicado), 1));
    Linea(t, n.Linea10);
    Linea(t, n.Linea11);
    const char* marcas[] = {"DR", "IZ", "FD"};
    for (std::size_t k = 1; k < 4; ++k) {
        const DatVia v = Via(g.Vias[k]);
        Linea(t, marcas[k - 1]);
        Linea(t, fxcc::CodigoViaASC(v.Via));
        Linea(t, fxcc::LineaLindero(v.Via, v.TipoVia, v.NombreVia, v.Policia, v.Duplicado));
    }
    Linea(t, N(g.EscalaCaptura, 4));
    Linea(t, FechaASC(o.UsarFecha ? o.Fecha : g.FechaExpediente));
    for (const double s : {g.SpfParcela, g.SpfSobre, g.SpfBajo, g.SpfConstruida}) Linea(t, N(s, 7));
    // The count comes from the DXF step, so it matches the floor ordinals used in the layer names.
    Linea(t, N(significativas, 2));
    for (const std::int32_t i : PlantasExportadas(p)) {
        const DatPLT& f = p.RegistroPlanta(i);
        if (QuitaBlancos(f.Codigo) == "GN") continue;
        Linea(t, N(f.NumSimboliza, 2));
        Linea(t, fxcc::TextoLinea(f.Nombre));
        std::string usos;
        std::int32_t u = 0;
        // From the table, at most 48 uses are read, and only letter identifiers A to Z count.
        // Otherwise each croquis centroid gives a label and surface pair.
        if (o.UsosDeTabla) {
            const std::int32_t total = std::clamp<std::int32_t>(f.NumUsos, 0, 48);
            for (std::int32_t k = 0; k < total; ++k) {
                const std::int16_t c = f.IdUso[static_cast<std::size_t>(k)];
                if (c < 'A' || c > 'Z') continue;
                ++u;
                Linea(usos, std::string(1, static_cast<char>(c)));
                Linea(usos, N(f.SpfUso[static_cast<std::size_t>(k)], 7));
            }
        } else {
            std::vector<DatCENT> lista;
            u = p.CentroidesPlantaCroquis(i, lista);
            for (std::int32_t k = 0; k < u; ++k) {
                const DatCENT& c = lista[static_cast<std::size_t>(k)];
                Linea(usos, fxcc::TextoLinea(RotuloFXCC(QuitaBlancos(c.Rotulo))));
                Linea(usos, N(c.Superficie, 7));
            }
        }
        // The count must come before its pairs, which is why the pairs are built in a separate
        // string first.
        Linea(t, N(u, 2));
        t += usos;
    }
    // The expediente block is written only when the reference is not blank.
    if (!QuitaBlancos(g.RefExpediente).empty()) {
        Linea(t, "EXPEDIENTE");
        Linea(t, N(g.AñoExpediente, 4));
        Linea(t, fxcc::TextoLinea(g.RefExpediente));
        Linea(t, N(g.EntColaboradora, 3));
    }
    return t;
}

// Runs one step, turning its raised error into a log line.
template <class F>
void Paso(std::string& log, F&& f) {
    // Only ErrorSistema is turned into a log line; any other exception passes through.
    try {
        f();
    } catch (const ErrorSistema& e) {
        log += LineaErrorInforme(e) + Fin;
    }
}

void EscribeTexto(const std::string& ruta, const std::string& utf8, std::string& log) {
    if (!EscribeArchivoSeguro(ruta, Utf8AAnsi(utf8))) log += "ERR: No se pudo escribir " + ruta + Fin;
}

}  // namespace

namespace fxcc {

std::string TextoLinea(const std::string& texto) {
    std::string t = Mayusculas(QuitaBlancos(texto));
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return t;
}

std::string CodigoViaASC(std::int32_t via) { return via == 99999 ? "00000" : N(via, 5); }

// When a street is present, the line is always 32 characters: type 2, name 25, number 4, duplicate
// 1. An empty line means the slot has no street.
std::string LineaLindero(std::int32_t via, const std::string& tipo, const std::string& nombre,
                         std::int32_t policia, const std::string& duplicado) {
    if (via <= 0) return "";
    if (via == 99999) return "  " + T(TextoLinea(nombre), 25) + "0000 ";
    return T(TextoLinea(tipo), 2) + T(TextoLinea(nombre), 25) + N(policia, 4) + T(TextoLinea(duplicado), 1);
}

bool ReferenciaValida(const std::string& referencia) {
    // The length counts bytes, so a name with multi-byte characters fails the test.
    return referencia.size() == 14 && defGeneral::EsAlfanumerico(referencia);
}

}  // namespace fxcc

std::string ExportarFXCC(clParcela& parcela, const OpcionesExportacionFXCC& opciones) {
    const DatGenPAR& g = parcela.RegistroGeneral();
    if (parcela.NumPlantas() < 1) return std::string("ERR: No hay plantas") + Fin;
    OpcionesExportacionFXCC o = opciones;
    // Any mode other than Carpeta1 or Carpeta2 is treated as Carpeta0.
    if (o.ModoCarpeta != Carpeta1 && o.ModoCarpeta != Carpeta2) o.ModoCarpeta = Carpeta0;
    NombresParcela n;
    std::string log = Nombres(g, o.Destino, o.ModoCarpeta, n);
    if (!log.empty()) return log;

    // The outer folder is created before the inner one, because Niveles lists them in that order.
    for (const std::string& c : n.Niveles)
        if (!archivos().Estado(c).EsCarpeta()) archivos().CreaCarpeta(c);
    EsperaArchivos(PausaArchivos::TrasCopia);
    // Only the parcel's own folder is checked; it cannot exist unless the outer one does.
    if (!archivos().Estado(n.Carpeta).EsCarpeta())
        return log + "ERR: No se pudo crear la carpeta " + n.Carpeta + Fin;

    int fotos = 0;
    Paso(log, [&] { fotos = Fotos(parcela, o, n, log); });
    // The warning is also given when the photo step raised before copying any photograph.
    if (fotos == 0) log += std::string("ATN: No se encontraron fotos.") + Fin;

    std::int32_t significativas = 0;
    // General floors do not advance the ordinal, so the other floors are numbered 1, 2, … in slot
    // order. That number names their layers and becomes the count in the ASC file.
    Paso(log, [&] {
        EscritorDXFFXCC escritor(parcela.Situacion());
        escritor.Abre();
        for (const std::int32_t i : PlantasExportadas(parcela)) {
            if (QuitaBlancos(parcela.RegistroPlanta(i).Codigo) != "GN") ++significativas;
            log += parcela.ExportaPlantaDXF(i, static_cast<std::int16_t>(significativas), o.LineasLCLT, escritor);
        }
        const std::string ruta = n.Carpeta + n.Base + ".DXF";
        if (!EscribeArchivoSeguro(ruta, escritor.Cierra())) log += "ERR: No se pudo escribir " + ruta + Fin;
    });
    // The ASC is written after the DXF because it needs the floor count that step leaves.
    Paso(log, [&] { EscribeTexto(n.Carpeta + n.Base + ".ASC", TextoASC(parcela, o, n, significativas), log); });
    return log;
}

std::string ListadoFXCC(const clParcela& p, std::string& salida) {
    const DatGenPAR& g = p.RegistroGeneral();
    const std::string ref = QuitaBlancos(g.RefCatastral);
    if (p.NumPlantas() < 1) return "ERR: No hay plantas. Parcela: " + g.RefCatastral + Fin;
    if (LongitudCaracteres(ref) != 14) return "ERR: Ref. Cat. incorrecta: " + g.RefCatastral + Fin;
    std::string log;
    std::string t;
    // Every record is its type, the trimmed reference, the fixed-width fields and CR LF.
    auto registro = [&](const std::string& tipo, const std::string& resto) { t += tipo + ref + resto + Fin; };
    auto calle = [&](const DatVia& v) {
        if (v.Via == 99999) return N(v.Via, 10) + "0000" + std::string(7, ' ') + TU(v.NombreVia, 37);
        return N(v.Via, 10) + N(v.Policia, 4) + TU(v.Duplicado, 1) + TU(v.TipoVia, 6) + TU(v.NombreVia, 37);
    };
    // Slots 4 and 5 of the extent are written as whole hundredths.
    const double x = g.ExtensionParcela[4], y = g.ExtensionParcela[5];
    const std::string numPlantas = N(p.NumPlantas(), 2);
    Paso(log, [&] {
        // A rústica parcel gets only record "12". An urbana parcel gets "22", "26" and then "27"
        // to "29" for each boundary slot that has a street.
        if (Rustica(g)) {
            registro("12", numPlantas + (g.Opcion ? "M" : " ") + N(x * 100, 9) + N(y * 100, 10) + N(g.SpfParcela, 14) +
                               "  " + T(g.Texto10, 10) + T(g.Texto30, 30));
            return;
        }
        registro("22", calle(Via(g.Vias[0])) + N(g.AñoExpediente, 4) + TU(g.RefExpediente, 13) +
                           N(g.EntColaboradora, 3));
        registro("26", numPlantas + (g.Opcion ? "M    " : "     ") + "00000000" + N(x * 100, 9) + N(y * 100, 10) +
                           N(g.SpfParcela, 11) + N(g.SpfCubierta, 11) + N(g.SpfSobre, 11) + N(g.SpfBajo, 11));
        const char* tipos[] = {"27", "28", "29"};
        for (std::size_t k = 1; k < 4; ++k) {
            const DatVia v = Via(g.Vias[k]);
            if (v.Via > 0) registro(tipos[k - 1], calle(v) + std::string(20, ' '));
        }
    });
    for (std::int32_t i = 0; i <= p.UltimaPlanta(); ++i) {
        // Each floor runs in its own step, so an error on one floor is logged and the next floor
        // is still listed.
        Paso(log, [&] {
            const DatPLT& f = p.RegistroPlanta(i);
            const std::string codigo = QuitaBlancos(f.Codigo);
            if (!defCroquis::EsCodigoPlanta(codigo)) return;
            registro("42", T(codigo, 2) + N(f.NumCentroides, 4) + N(f.NumSimboliza, 2) + N(f.SpfPlanta, 14) +
                               T(f.Nombre, 56));
            if (f.NumCentroides <= 0) return;
            auto posicion = [&](const DatCENT& c) { return N(c.X * 100, 9) + N(c.Y * 100, 10) + N(c.Superficie, 14); };
            auto cabeza = [&](const DatCENT& c) { return T(codigo, 2) + T(c.Puerta, 3) + T(c.Escalera, 2); };
            // General-floor centroids are a range of the loaded centroids, cut off at the last
            // one. Labels longer than one character get the "_" to "." change.
            if (codigo == "GN") {
                const std::int32_t desde = f.PrimerCentroide;
                if (desde < 0 || desde > p.UltimoCentroide()) return;
                const std::int32_t hasta = std::min(desde + f.NumCentroides - 1, p.UltimoCentroide());
                for (std::int32_t k = desde; k <= hasta; ++k) {
                    const DatCENT& c = p.CentroideCargado(k);
                    std::string r = QuitaBlancos(c.RefCroquis);
                    if (LongitudCaracteres(r) > 1) r = RotuloFXCC(r);
                    registro("41", cabeza(c) + T(r, 38) + posicion(c));
                }
                return;
            }
            std::vector<DatCENT> lista;
            const std::int32_t n = p.CentroidesPlantaCroquis(i, lista);
            for (std::int32_t k = 0; k < n; ++k) {
                const DatCENT& c = lista[static_cast<std::size_t>(k)];
                registro("41", cabeza(c) + T(c.RefCroquis, 30) + T(c.Texto1, 4) + T(c.Texto2, 4) + posicion(c));
            }
        });
    }
    // The text is appended to `salida`, not replacing it, so several parcels can be listed into
    // one output.
    salida += Utf8AAnsi(t);
    return log;
}
