/*
 * Writes the open document as one DXF text file. EscribirDXF runs a single Escritura, whose
 * Ejecuta sends the header, tables, blocks and entities sections in that order, then ENDSEC and
 * EOF, and only then confirms the file. Any ErrorSistema or bad_alloc on the way abandons the
 * write and fills MensajeError instead. Entidades walks the elements, maps each element's code to
 * a layer and builds its entity in a string. The string is sent only when no reason for failure
 * came back; otherwise a report line is added. SeccionBloquesDXF draws the built-in symbols 0 to
 * 12 with PlumaBloques and stands in when the blocks file cannot be read.
 */
#include "exchange/dxf/EscritorDXF.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <new>

#include "core/base/EntidadesDXF.h"
#include "core/base/ErrorSistema.h"
#include "core/base/GruposDXF.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/calculo/BarraCalculo.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "core/plumas/PlumaModelo.h"
#include "core/vocabulario/defGraf.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"

using defGeneral::FormatoNumero;
using defGeneral::FormatoNumeroFijo;

namespace {

// The blocks file is copied whole: a larger one is no blocks file.
constexpr std::uint64_t MaximoBloques = 64ull << 20;

// Closes each report section, both here and in InformeInicioDXF.
const std::string Separador(55, '>');

// One run of the export. Entidades sets elto_, capaActual_ and datosCod_ for each element before
// the Escribir* methods read them. r_ is moved out on return, so Ejecuta is meant to run once.
class Escritura {
public:
    Escritura(clDat& dat, const OpcionesExportacionDXF& o) : dat_(dat), o_(o) {}
    ResultadoExportacionDXF Ejecuta();

private:
    // A text of the document in the file's bytes.
    std::string Bytes(const std::string& texto) const {
        // UTF-8 becomes the Windows code page, and with ConvertirMsDos the DOS one, matching the
        // $DWGCODEPAGE that Cabecera declares.
        std::string b = Utf8AAnsi(texto);
        if (o_.ConvertirMsDos) defGeneral::AnsiAOem(b);
        return b;
    }
    // With conElemento, the current element's description follows the line; LineaElementoDXF gives
    // "" for non-code types, and then nothing is added.
    void Informe(const std::string& linea, bool conElemento) {
        r_.Informe.push_back(linea);
        if (!conElemento) return;
        const std::string l = LineaElementoDXF(elto_);
        if (!l.empty()) r_.Informe.push_back(l);
    }
    void Envia(const std::string& bytes);
    std::string Cabecera();
    std::string Tablas();
    std::string Bloques();
    void Entidades();
    // Writes the element into `s`: "" or why nothing was written.
    std::string EscribirElemento(std::string& s);
    void EscribirInsercion(std::string& s);
    void EscribirPolilinea(std::string& s);
    void EscribirTexto(std::string& s);
    // Degrees of the element's angle, 0 below half a degree.
    double Grados() const;

    clDat& dat_;
    const OpcionesExportacionDXF& o_;
    // Collects the report and counts; Ejecuta returns it on both success and failure.
    ResultadoExportacionDXF r_;
    std::unique_ptr<EscrituraArchivo> archivo_;
    cldGElto elto_;
    // Fetched per element through BuscaCodigo; its Simbolo is the block number for insertions and
    // the justification for texts.
    RegCodigo datosCod_;
    // The current element's layer, already converted to the file's bytes.
    std::string capaActual_;
    clMath geo_;
};

void Escritura::Envia(const std::string& bytes) {
    // A failed write throws, so Ejecuta's handler abandons the whole file rather than leaving a
    // truncated one.
    if (!archivo_->Escribe(bytes.data(), bytes.size()))
        throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + o_.Archivo);
}

std::string Escritura::Cabecera() {
    double xmin = dat_.XMin(), ymin = dat_.YMin(), xmax = dat_.XMax(), ymax = dat_.YMax();
    // The span check also guards $VIEWSIZE: with ymin = -1e308 and ymax = 1e308 the difference
    // overflows to infinity, and all four extents become 0.
    if (!std::isfinite(xmin) || !std::isfinite(ymin) || !std::isfinite(xmax) || !std::isfinite(ymax) ||
        !std::isfinite((ymax - ymin) * 1.5)) {
        // An element out of any range spoilt the extents: the file gets none.
        Informe("ERR: Extensión del archivo gráfico no válida.", false);
        xmin = ymin = xmax = ymax = 0;
    }
    std::string s;
    EscribeGrupoDXF(s, 0, "SECTION");
    EscribeGrupoDXF(s, 2, "HEADER");
    // Texts are in the Windows code page (or DOS when asked), and readers are told so.
    EscribeGrupoDXF(s, 9, "$DWGCODEPAGE");
    EscribeGrupoDXF(s, 3, o_.ConvertirMsDos ? "DOS850" : "ANSI_1252");
    // The view centre is half the span plus the minimum: xmin 100 and xmax 300 give 200.
    const std::pair<const char*, std::array<double, 2>> puntos[] = {
        {"$EXTMIN", {xmin, ymin}},
        {"$EXTMAX", {xmax, ymax}},
        {"$LIMMIN", {xmin, ymin}},
        {"$LIMMAX", {xmax, ymax}},
        {"$VIEWCTR", {(xmax - xmin) / 2 + xmin, (ymax - ymin) / 2 + ymin}},
    };
    for (const auto& [nombre, p] : puntos) {
        EscribeGrupoDXF(s, 9, nombre);
        EscribeXYDXF(s, p[0], p[1], 0, CotaDXF::Nunca);
    }
    EscribeGrupoDXF(s, 9, "$VIEWSIZE");
    // The view height is 1.5 times the y span, so a span of 1000 gives 1500.
    EscribeGrupoDXF(s, 40, FormatoNumero((ymax - ymin) * 1.5, 1, 3));
    EscribeGrupoDXF(s, 0, "ENDSEC");
    return s;
}

std::string Escritura::Tablas() {
    std::string s;
    EscribeGrupoDXF(s, 0, "SECTION");
    EscribeGrupoDXF(s, 2, "TABLES");
    // A single linetype, CONTINUOUS, which every layer below refers to.
    EscribeGrupoDXF(s, 0, "TABLE");
    EscribeGrupoDXF(s, 2, "LTYPE");
    EscribeGrupoDXF(s, 70, "     1");
    EscribeGrupoDXF(s, 0, "LTYPE");
    EscribeGrupoDXF(s, 2, "CONTINUOUS");
    EscribeGrupoDXF(s, 70, "    64");
    EscribeGrupoDXF(s, 3, "Solid line");
    EscribeGrupoDXF(s, 72, "    65");
    EscribeGrupoDXF(s, 73, "     0");
    EscribeGrupoDXF(s, 40, "0.0");
    EscribeGrupoDXF(s, 0, "ENDTAB");

    // One entry per layer name, in the codes' order: codes that the table
    // sends to one layer share it, with the colour of the first of them.
    std::vector<std::pair<std::string, std::int32_t>> capas;
    std::map<std::string, bool> vistas;
    // Codes of non-code types are skipped, and so are codes the table gives no layer. Duplicates
    // are found on the byte form, so two codes that only differ before conversion still share one
    // entry.
    for (bool hay = dat_.PrimerCodigo(); hay; hay = dat_.SiguienteCodigo()) {
        const std::string nombre = dat_.NombreCodigo();
        std::int32_t indice = 0;
        std::int16_t estilo = 0;
        if (!defGraf::EsTipoCodigo(dat_.IndiceCodigo(nombre, indice, estilo))) continue;
        const std::string capa = CapaCodigo(nombre, o_.Tabla);
        if (capa.empty()) continue;
        const std::string bytes = Bytes(capa);
        if (!vistas.emplace(bytes, true).second) continue;
        capas.emplace_back(bytes, ColorDXF(dat_.DatosCodigo().ColorP));
    }
    EscribeGrupoDXF(s, 0, "TABLE");
    EscribeGrupoDXF(s, 2, "LAYER");
    // The count includes layer "0", written first: three code layers give 4.
    EscribeGrupoDXF(s, 70, FormatoNumero(static_cast<double>(capas.size() + 1), 6, 0));
    EscribeGrupoDXF(s, 0, "LAYER");
    // Layer "0" is always present; the built-in blocks draw on it.
    EscribeGrupoDXF(s, 2, "0");
    EscribeGrupoDXF(s, 70, "     0");
    EscribeGrupoDXF(s, 62, "     7");
    EscribeGrupoDXF(s, 6, "CONTINUOUS");
    for (const auto& [capa, color] : capas) {
        EscribeGrupoDXF(s, 0, "LAYER");
        EscribeGrupoDXF(s, 2, capa);
        EscribeGrupoDXF(s, 70, "    64");
        EscribeGrupoDXF(s, 62, FormatoNumero(color, 6, 0));
        EscribeGrupoDXF(s, 6, "CONTINUOUS");
    }
    EscribeGrupoDXF(s, 0, "ENDTAB");
    EscribeGrupoDXF(s, 0, "ENDSEC");
    return s;
}

std::string Escritura::Bloques() {
    std::vector<std::uint8_t> datos;
    // Reading one byte past the limit lets a blocks file larger than MaximoBloques be told apart
    // by its size and rejected.
    if (!o_.Bloques.empty() && archivos().Estado(o_.Bloques).EsArchivo() &&
        archivos().Lee(o_.Bloques, datos, MaximoBloques + 1) && datos.size() <= MaximoBloques) {
        std::string s(datos.begin(), datos.end());
        // A file without a final newline gets CRLF, so the ENTITIES section starts on its own
        // line.
        if (!s.empty() && s.back() != '\n') s += "\r\n";
        return s;
    }
    // Reached also when no blocks path was given; the built-in blocks are written instead.
    avisos().Mensaje("No se encontró " + o_.Bloques, vbOKOnly, "Quimbrel");
    return SeccionBloquesDXF();
}

double Escritura::Grados() const {
    const double a = geo_.RadAGrados(geo_.NormalizaAngulo(elto_.Angulo));
    // Angles under half a degree are written as 0: 0.3° becomes 0.
    return a < 0.5 ? 0 : a;
}

void Escritura::EscribirInsercion(std::string& s) {
    std::int32_t sim = datosCod_.Simbolo;
    // Symbols 13, 14 and 19 map to 5, 20 to 3, 21 to 2 and 22 to 11, so that they land on the
    // built-in blocks 0 to 12.
    switch (sim) {
    case 13:
    case 14:
    case 19: sim = 5; break;
    case 20: sim = 3; break;
    case 21: sim = 2; break;
    case 22: sim = 11; break;
    default: break;
    }
    std::string bloque = "1";
    // Negative symbols are user symbols: -123 names block "zsm00123" or "123" by FormatoSimbolos.
    // Any other symbol, including user symbols that are not sent, uses block "1".
    if (sim < 0 && o_.EnviarSimbolosUsuario)
        bloque = o_.FormatoSimbolos == 0 ? "zsm" + FormatoNumeroFijo(-sim, 5, 0) : FormatoNumero(-sim, 1, 0);
    else if (sim >= 0 && sim <= 12)
        bloque = std::to_string(sim);
    // Four decimals and never 0, so that a small symbol keeps a size.
    const double c =
        std::max(elto_.Ancho() * dat_.EscalaRef() / 10000 * 0.25 * o_.CoefSimbolos, 0.0001);
    EscrituraDXF::Insercion(s, capaActual_, bloque, elto_.X0, elto_.Y0, elto_.Z0, c, Grados());
}

void Escritura::EscribirPolilinea(std::string& s) {
    // Nothing is written here. Because no reason is returned, the caller still sends the empty
    // string and counts the element.
    if (elto_.NPuntos() < 2) {
        Informe("ERR: Tramo sin puntos.", true);
        return;
    }
    // Types 201 and 401 are written as 2D polylines without Z; the others carry Z on every vertex.
    const bool tresD = elto_.Tipo() != 201 && elto_.Tipo() != 401;
    const bool hay = elto_.PrimerPunto();
    // The callback yields vertices until LeePunto fails; `hay` stops it at once when the element
    // has no first point.
    EscrituraDXF::Polilinea(s, capaActual_, tresD, {tresD ? CotaDXF::Siempre : CotaDXF::Nunca, 3},
                            [&](double& x, double& y, double& z) { return hay && elto_.LeePunto(x, y, z); });
}

void Escritura::EscribirTexto(std::string& s) {
    const std::string t = elto_.Rotulo();
    const double k = static_cast<double>(LongitudCaracteres(t));
    const double a = Grados();
    const double r = geo_.GradosARad(a);
    // The 0.75 factor is the reverse of LectorDXF::Leer, which divides the height by 0.75 when
    // reading.
    const double h = elto_.Alto() * dat_.EscalaRef() / 10000 * 0.75;
    const double w = elto_.Ancho() * dat_.EscalaRef() / 10000 * 0.75;
    const std::int16_t j = datosCod_.Simbolo;
    std::int32_t alineacion = 0;
    double d = 0;
    // Justification 2 centres the text and 3 or 4 right-aligns it. The insertion point is moved
    // back along the angle by half or all of the estimated length: 10 characters of width 0.5,
    // centred at angle 0, give X0 − 2.5.
    if (j == 2) {
        alineacion = 1;
        d = k * w / 2;
    } else if (j == 3 || j == 4) {
        alineacion = 2;
        d = k * w;
    }
    // The length estimate uses the characters of the text as held, before conversion to bytes.
    const std::string bytes = Bytes(t);
    EscrituraDXF::Texto(s, capaActual_,
                        {.X = elto_.X0 - std::cos(r) * d,
                         .Y = elto_.Y0 - std::sin(r) * d,
                         .Z = elto_.Z0,
                         .Alto = h,
                         .Texto = bytes,
                         .Grados = a,
                         .Horizontal = alineacion,
                         .XAlineacion = elto_.X0,
                         .YAlineacion = elto_.Y0,
                         .ZAlineacion = elto_.Z0,
                         .Vertical = 1});
}

std::string Escritura::EscribirElemento(std::string& s) {
    switch (elto_.Tipo()) {
    case 101:
    case 102: EscribirInsercion(s); break;
    case 201:
    case 401:
    case 202:
    case 203: EscribirPolilinea(s); break;
    case 301:
    case 303: EscribirTexto(s); break;
    case 302:
        // A spot height's label is replaced by its Z, formatted by the code's mode, and a POINT
        // marks the spot.
        elto_.Rotulo(defGeneral::TextoCota(elto_.Z0, datosCod_.Modo));
        EscribirTexto(s);
        EscrituraDXF::Punto(s, capaActual_, elto_.X0, elto_.Y0, elto_.Z0);
        break;
    // An unknown type writes nothing; the caller reports this reason with the element.
    default: return "Tipo de elemento no válido: " + defGraf::NombreTipoCodigo(elto_.Tipo());
    }
    return {};
}

void Escritura::Entidades() {
    std::string s;
    EscribeGrupoDXF(s, 0, "SECTION");
    EscribeGrupoDXF(s, 2, "ENTITIES");
    // The section opening is sent on its own; after it, each entity is sent separately.
    Envia(s);
    elto_.Borra();
    Informe("** Archivo gráfico: " + dat_.NombreArchivo(), false);
    OyenteCalculo* oyente = o_.Oyente;
    const std::int32_t total = dat_.NumeroElementos();
    if (oyente) oyente->BarInicio("", 0, total);
    // The bar moves about 40 times, and at least every 2 elements: 1000 elements give a step of
    // 25.
    const auto paso = std::max<std::int64_t>(2, static_cast<std::int64_t>(std::nearbyint(total / 40.0)));
    std::int64_t pasados = 0;
    for (bool hay = dat_.PrimerElto(); hay; hay = dat_.SiguienteElto()) {
        elto_.CopiaDesde(dat_.LeeElto());
        const std::string codigo = elto_.Codigo();
        // An empty layer means the table has no external code for this code.
        capaActual_ = Bytes(CapaCodigo(codigo, o_.Tabla));
        if (capaActual_.empty()) {
            Informe("ERR: No se encontró transformada para el código " + codigo, true);
        } else {
            std::string r;
            s.clear();
            try {
                // BuscaCodigo positions the code list so that DatosCodigo returns this code's
                // data.
                dat_.BuscaCodigo(codigo);
                datosCod_ = dat_.DatosCodigo();
                r = EscribirElemento(s);
            } catch (const ErrorSistema& e) {
                // Nothing of a failed entity reaches the file.
                r = e.Descripcion();
            }
            // Only an entity built without error is sent, and only then is it counted.
            if (r.empty()) {
                Envia(s);
                ++r_.Transformados;
            } else {
                // The report names the layer before conversion to bytes.
                Informe("ERR: Código " + codigo + ": Capa " + CapaCodigo(codigo, o_.Tabla) + ": " + r, true);
            }
        }
        if (++pasados % paso == 0 && oyente) oyente->BarValor(static_cast<double>(pasados));
    }
    if (oyente) {
        // The bar is filled at the end whatever the last step reached.
        oyente->BarValor(BarraCalculo::Llena);
        oyente->BarFinal();
    }
}

ResultadoExportacionDXF Escritura::Ejecuta() {
    // The mode is set to 0 for the run and restored on both exits.
    const std::int16_t modo = dat_.ModoVisualizacion();
    dat_.FijaModoVisualizacion(0);
    try {
        // Until Confirma, an existing file at the path stays as it was.
        archivo_ = archivos().AbreEscritura(o_.Archivo);
        if (!archivo_) throw ErrorSistema(75, "No se puede crear el archivo " + o_.Archivo);
        Envia(Cabecera());
        Envia(Tablas());
        Envia(Bloques());
        Entidades();
        dat_.FijaModoVisualizacion(modo);
        elto_.Borra();
        Informe("** Elementos gráficos transformados: " + std::to_string(r_.Transformados), false);
        Informe(Separador, false);
        std::string s;
        EscribeGrupoDXF(s, 0, "ENDSEC");
        EscribeGrupoDXF(s, 0, "EOF");
        Envia(s);
        if (!archivo_->Confirma())
            throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + o_.Archivo);
        // Success returns here; the handlers below fall through to the failure path.
        return std::move(r_);
    } catch (const ErrorSistema& e) {
        r_.MensajeError = TextoErrorVentana(e);
    } catch (const std::bad_alloc&) {
        // An out-of-memory error gets its own error-box text, like error 7.
        r_.MensajeError = TextoErrorVentana(7, "Memoria insuficiente");
    }
    // The file stays as it was: the write is abandoned.
    archivo_.reset();
    // The mode is restored also when the error came after the restore on the success path.
    dat_.FijaModoVisualizacion(modo);
    r_.Error = true;
    elto_.Borra();
    Informe("ERR: " + r_.MensajeError, false);
    return std::move(r_);
}

// ---- The program's own blocks --------------------------------------------------

// A pen that writes what the symbols' figures draw as DXF entities on layer 0.
class PlumaBloques : public PlumaModelo {
public:
    // A pen whose drawing primitives become DXF entities in `s` on layer "0". Simbolo empties `s`
    // first, so each call returns only that symbol's entities.
    PlumaBloques() : PlumaModelo(LimitesPantalla()) {}
    // The entities of the built-in symbol n, half its size 1 about (0, 0).
    std::string Simbolo(std::int32_t n) {
        s.clear();
        FijaTipoSimbolo(n);
        DibujaFiguraSimbolo(0, 0, 1);
        return s;
    }
    std::string s;

protected:
    // A move only keeps the position, so the next stroke starts its LINE from there.
    void MoverDirecto(double x, double y) override {
        x_ = x;
        y_ = y;
    }
    void TrazarDirecto(double x, double y) override {
        EscrituraDXF::Linea(s, "0", x_, y_, 0, x, y, 0);
        MoverDirecto(x, y);
    }
    void Circulo(double x, double y, double r) override { EscrituraDXF::Circulo(s, "0", x, y, 0, r); }
    // The arc's angles are turned into normalised degrees; its last four arguments are not used.
    void Arco(double cx, double cy, double r, double a0, double a1, double, double, double, double) override {
        EscrituraDXF::Arco(s, "0", cx, cy, 0, r, geo_.RadAGrados(geo_.NormalizaAngulo(a0)),
                           geo_.RadAGrados(geo_.NormalizaAngulo(a1)));
    }
    void SimboloPunto(double cx, double cy) override { Punto(cx, cy); }
    void PuntoCentral(double cx, double cy) override { Punto(cx, cy); }

private:
    void Punto(double x, double y) { EscrituraDXF::Punto(s, "0", x, y, 0); }
    double x_ = 0, y_ = 0;
    clMath geo_;
};

}  // namespace

// The table line names the TBF file, or says that no table was used.
std::vector<std::string> InformeInicioDXF(const std::string& archivo, ServicioTabla* tabla) {
    return {"",
            "EXPORTAR ARCHIVO .DXF",
            "",
            "Archivo de salida: " + archivo,
            "",
            tabla ? "Tabla de Transf. Códigos: " + tabla->ArchivoTBF() : "No hay Tabla de Transf. Códigos.",
            "",
            Separador};
}

std::string CapaCodigo(const std::string& codigo, ServicioTabla* tabla) {
    const std::string t = defGeneral::QuitaBlancos(codigo);
    // Without a table, the trimmed code is the layer; with one, the layer is the table's answer,
    // which may be "".
    return tabla ? tabla->TransfCodInfo(t) : t;
}

std::int32_t ColorDXF(std::int32_t color) {
    // The colour is 0x00BBGGRR, with red in the low byte. Each channel is graded 0 below 85, 1
    // below 225, and 2 otherwise.
    const auto c = static_cast<std::uint32_t>(color) & 0xFFFFFFu;
    auto nivel = [](std::uint32_t v) { return v < 85 ? 0 : (v < 225 ? 1 : 2); };
    const int r = nivel(c & 0xFF), g = nivel((c >> 8) & 0xFF), b = nivel((c >> 16) & 0xFF);
    // By red, then green, then blue: low, middle, high.
    static constexpr std::int32_t Tabla[3][3][3] = {
        {{8, 5, 5}, {3, 4, 4}, {3, 4, 4}},
        {{1, 6, 6}, {54, 9, 5}, {3, 3, 4}},
        {{1, 6, 6}, {1, 1, 6}, {2, 2, 7}},
    };
    // Pure red 0x0000FF gives [2][0][0] = 1, and white gives [2][2][2] = 7.
    return Tabla[r][g][b];
}

std::string LineaElementoDXF(const cldGElto& e) {
    // Only elements of code types are described; for the others, Informe adds no line.
    if (!defGraf::EsTipoCodigo(e.Tipo())) return {};
    // A value no text can hold shows as "?", so that the line that reports it is written.
    auto numero = [](double v) { return std::isfinite(v) ? FormatoNumero(v, 1, 3) : std::string("?"); };
    return "   Cd: " + e.Codigo() + "  Tp: " + defGraf::NombreTipoCodigo(e.Tipo()) + "  X: " + numero(e.X0) +
           "  Y: " + numero(e.Y0);
}

ResultadoExportacionDXF EscribirDXF(clDat& dat, const OpcionesExportacionDXF& opciones) {
    // A fresh Escritura for each call, so no state carries between exports.
    return Escritura(dat, opciones).Ejecuta();
}

std::string SeccionBloquesDXF() {
    std::string s;
    EscribeGrupoDXF(s, 0, "SECTION");
    EscribeGrupoDXF(s, 2, "BLOCKS");
    // Each block has base point (0, 0, 0), lies on layer "0" and gets a fresh pen.
    for (std::int32_t n = 0; n <= 12; ++n) {
        const std::string nombre = std::to_string(n);
        EscribeEntidadDXF(s, "BLOCK", "0");
        EscribeGrupoDXF(s, 2, nombre);
        EscribeGrupoDXF(s, 70, "     0");
        EscribeXYDXF(s, 0, 0, 0, CotaDXF::Siempre);
        EscribeGrupoDXF(s, 3, nombre);
        PlumaBloques pluma;
        s += pluma.Simbolo(n);
        EscribeEntidadDXF(s, "ENDBLK", "0");
    }
    EscribeGrupoDXF(s, 0, "ENDSEC");
    return s;
}
