/*
 * Writes an FICC set: five files of 80-column records (points P, tramos T, centroids S, attributes
 * A, labels X) whose layout depends on the classic or MUC format and the urban or rural scope.
 * AbrirArchivosFICC opens them and reserves the header record; ExportarElemento builds each
 * element's records with Registro, queuing them in pendientes_ and warnings in avisos_, and Vuelca
 * writes both only after the element was built without error. Capture-unit calls close the
 * previous unit's reserved record and reserve the next. CerrarArchivosFICC closes the last unit,
 * writes each header with its count and confirms the files; reg_ is each file's next record index,
 * num_ its next element number.
 */
#include "exchange/ficc/EscritorFICC.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/geometria/clMath.h"
#include "platform/Archivos.h"
#include "sketch/defCroquis.h"

using defGeneral::FormatoNumeroFijo;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

namespace {

// A value that does not fit its columns, a file full of elements: the
// element is reported and not written.
constexpr std::int32_t ErrorValorFICC = 57103;

// Errors of this number are reported per element by ExportarElemento, and the run goes on.
[[noreturn]] void LanzaValor(const std::string& texto) { throw ErrorSistema(BaseError + ErrorValorFICC, texto); }

// A value out of range is replaced, not clamped: Limita(0, 1, 31, 1) gives 1 and Limita(45, 1, 31,
// 1) also gives 1, while Recorta(1200, 1, 999) gives 999.
std::int32_t Limita(std::int32_t v, std::int32_t minimo, std::int32_t maximo, std::int32_t fuera) {
    return v < minimo || v > maximo ? fuera : v;
}

std::int32_t Recorta(std::int32_t v, std::int32_t minimo, std::int32_t maximo) {
    return std::clamp(v, minimo, maximo);
}

std::string Blancos(std::size_t n) { return std::string(n, ' '); }

// Only one to four zeros count; "00000" or a text with blanks does not.
bool EsCero(const std::string& t) { return t == "0" || t == "00" || t == "000" || t == "0000"; }

// Right-aligned in 4 columns by characters.
std::string Derecha4(const std::string& t) {
    // Counts characters, not bytes; "12" gives "  12", and a text of four or more is left as it
    // is.
    const std::size_t n = LongitudCaracteres(t);
    return n >= 4 ? t : Blancos(4 - n) + t;
}

// The C0 controls, DEL and the C1 range 0x80-0x9F.
bool EsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The text shown in a report line: its first 40 characters.
std::string Muestra(const std::string& t) {
    // Longer than 40 characters: the first 40 followed by "...".
    return LongitudCaracteres(t) > 40 ? SubcadenaCaracteres(t, 0, 40) + "..." : t;
}

}  // namespace

// Bytes below 0x20 are dropped, not replaced; bytes of 0x80 and up are kept, so multibyte UTF-8
// characters survive.
std::string LimpiarTexto(const std::string& texto) {
    const std::string t = QuitaBlancos(texto);
    std::string r;
    r.reserve(t.size());
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x20) r += c;
    return r;
}

// ---------------------------------------------------------------------------
// The four variants

struct EscritorFICC::Variante {
    FormatoFICC formato;
    AmbitoFICC ambito;
    const char* letra;
    std::array<const char*, NumArchivos> largas;
    // Scale tags of the header: up to three scales, then any other.
    std::array<std::pair<std::int32_t, const char*>, 3> etiquetas;
    const char* otraEscala;
    const char* textoHuso;  // classic: after the zone
    // The centroid types ExportarElemento accepts for type 303; any other type is refused.
    std::vector<std::int16_t> centroides;
    std::size_t anchoRotuloS;
    // The year written when the header's year is outside 1900-9999.
    std::int32_t añoDefecto;
};

namespace {

const std::array<const char*, 5> CortasFICC{"p", "t", "s", "a", "x"};

const EscritorFICC::Variante Variantes[] = {
    {FormatoFICC::Clasico, AmbitoFICC::Urbana, "U", {"hpt", "htr", "hsp", "hat", "htx"},
     {{{500, "UP5 "}, {1000, "UP1 "}, {2000, "UP2 "}}}, "U   ", " HO ",
     {0, 1130, 1140, 1150, 1531, 1536, 1540, 1550}, 11, 2003},
    {FormatoFICC::Clasico, AmbitoFICC::Rustica, "R", {"qpt", "qtr", "qsp", "qat", "qtx"},
     {{{1000, "RO1 "}, {2000, "RO2 "}, {-1, ""}}}, "RO5 ", " OR ",
     {0, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540}, 7, 2003},
    {FormatoFICC::MUC, AmbitoFICC::Urbana, "U", {"hpt", "htr", "hsp", "hat", "htx"},
     {{{500, "CP5 "}, {1000, "CP1 "}, {2000, "CP2 "}}}, "C   ", "",
     {0, 1130, 1140, 1150, 1531, 1536, 1540, 1550}, 24, 2007},
    {FormatoFICC::MUC, AmbitoFICC::Rustica, "R", {"qpt", "qtr", "qsp", "qat", "qtx"},
     {{{1000, "CO1 "}, {2000, "CO2 "}, {-1, ""}}}, "CO5 ", "",
     {0, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540, 1550}, 24, 2007},
};

// A pair that matches no row gets the first row, classic urban.
const EscritorFICC::Variante& BuscaVariante(FormatoFICC f, AmbitoFICC a) {
    for (const auto& v : Variantes)
        if (v.formato == f && v.ambito == a) return v;
    return Variantes[0];
}

// Indexed by Archivo, so its order must follow P, T, S, A, X; it gives each header's first
// character and the file letter in messages.
const char* const LetrasArchivo = "PTSAX";

}  // namespace

// ---------------------------------------------------------------------------
// One record, built field by field at fixed columns.

class EscritorFICC::Registro {
public:
    // Appends fields left to right, so the order of calls is the column order; the methods return
    // the record for chaining.
    explicit Registro(EscritorFICC& e) : e_(e) {}
    // Characters written as they are (ASCII).
    Registro& L(const std::string& literal) {
        s_ += literal;
        return *this;
    }
    Registro& B(std::size_t n) { return L(Blancos(n)); }
    // N(w): rounded with the system's rule, zero-filled; a value wider than
    // its columns stops the element.
    Registro& N(double v, std::size_t ancho) {
        // The 1-based columns the field would take: at 12 characters written, a width of 2 gives
        // "columnas 13-14".
        const std::size_t a = s_.size() + 1, b = s_.size() + ancho;
        const std::string columnas = " no cabe en las columnas " + std::to_string(a) + "-" + std::to_string(b) + ".";
        // NaN and infinities are refused before formatting and stop the element.
        if (!std::isfinite(v)) LanzaValor("El valor " + std::string(std::isnan(v) ? "NaN" : v > 0 ? "+inf" : "-inf") + columnas);
        std::string t;
        try {
            t = FormatoNumeroFijo(v, static_cast<std::int16_t>(ancho), 0);
        } catch (const ErrorSistema&) {
            // A value the formatter refuses is reported by its power of ten: 1.5e12 gives "El
            // valor +1e12".
            LanzaValor("El valor " + std::string(v > 0 ? "+" : "-") + "1e" + std::to_string(static_cast<int>(std::log10(std::fabs(v)))) + columnas);
        }
        // A formatted value wider than its columns, such as a negative number that needs a sign,
        // stops the element.
        if (t.size() > ancho) LanzaValor("El valor " + (t.size() > 24 ? t.substr(0, 24) + "..." : t) + columnas);
        s_ += t;
        return *this;
    }
    // A coordinate in metres, written in centimetres.
    Registro& Cm(double metros, std::size_t ancho) { return N(metros * 100.0, ancho); }
    // T(w): a text in its code page, cut or padded.
    Registro& T(const std::string& texto, std::size_t ancho, bool msdos, bool avisaCorte = false) {
        // TextoCampo may add warnings to avisos_, which Vuelca reports with the records.
        return L(e_.TextoCampo(texto, ancho, msdos, avisaCorte));
    }
    // Pads to 80 columns and also cuts anything past 80; the unit and header builders rely on this
    // and then take only the start.
    std::string Fin() const {
        std::string r = s_;
        r.resize(80, ' ');
        return r;
    }

private:
    EscritorFICC& e_;
    std::string s_;
};

// ---------------------------------------------------------------------------
// Files

EscritorFICC::EscritorFICC(const OpcionesFICC& opciones, const ServiciosFICC& servicios)
    : op_(opciones), sv_(servicios), var_(BuscaVariante(opciones.Formato, opciones.Ambito)) {}

EscritorFICC::~EscritorFICC() = default;

std::string EscritorFICC::NombreArchivo(const OpcionesFICC& opciones, Archivo f) {
    const Variante& v = BuscaVariante(opciones.Formato, opciones.Ambito);
    return opciones.RutaSalida + v.letra + "." + (opciones.ExtensionesLargas ? v.largas[f] : CortasFICC[f]);
}

// The 80 columns plus the separator bytes.
std::int32_t EscritorFICC::LongRegistro() const {
    switch (op_.Separador) {
    case SeparadorFICC::LF: return 81;
    case SeparadorFICC::CRLF: return 82;
    default: return 80;
    }
}

void EscritorFICC::AbrirArchivosFICC() {
    // Handles of an earlier run are released before the new files are opened.
    for (auto& a : archivos_) a.reset();
    for (int f = P; f <= X; ++f) {
        const std::string ruta = NombreArchivo(op_, static_cast<Archivo>(f));
        archivos_[f] = archivos().AbreEscritura(ruta);
        if (!archivos_[f]) {
            // One file that cannot be opened releases every handle opened so far and stops the
            // run.
            for (auto& a : archivos_) a.reset();
            throw ErrorSistema(BaseError + ErrorCrearFICC, "No se pudo crear el archivo " + ruta + ".");
        }
    }
    abierto_ = true;
    // Cleared before the first writes, because EscribirRegistro does nothing once fallido_ is set.
    fallido_ = false;
    for (int f = P; f <= X; ++f) {
        // Record 0 is the header written at close; records 1 of P, T, S and X are written blank
        // and later overwritten in place, since elements start at index 1.
        EscribirRegistro(static_cast<Archivo>(f), 0, "");
        if (f != A) EscribirRegistro(static_cast<Archivo>(f), 1, "");
    }
    // Records after the header start at index 1 and element numbers at 1.
    reg_.fill(1);
    num_.fill(1);
    regUnidad_.fill(1);
    baseUnidad_.fill(0);
    prefijoUnidad_.clear();
    unidadAbierta_ = false;
    poligonoUnidad_ = -1;
    pendientes_.clear();
    avisos_.clear();
}

void EscritorFICC::EscribirRegistro(Archivo f, std::int32_t indice, const std::string& texto) {
    // Negative indices and a run already failed are ignored, so no later write follows a failure.
    if (indice < 0 || fallido_ || !archivos_[f]) return;
    std::string r = texto;
    r.resize(80, ' ');
    if (op_.Separador == SeparadorFICC::CRLF) r += '\r';
    if (op_.Separador != SeparadorFICC::Ninguno) r += '\n';
    EscrituraArchivo& e = *archivos_[f];
    // Offset = index × full record length: with CRLF (82 bytes) index 3 starts at byte 246.
    const std::uint64_t pos = static_cast<std::uint64_t>(indice) * r.size();
    bool ok = true;
    // A record past the end: the records between are blank.
    std::string blanco = Blancos(80) + r.substr(80);
    while (ok && e.Escritos() < pos) ok = e.Escribe(blanco.data(), blanco.size());
    // Appended at the end, otherwise written over the existing record, as for the header and the
    // units' reserved records.
    if (ok) ok = pos == e.Escritos() ? e.Escribe(r.data(), r.size()) : e.EscribeEn(pos, r.data(), r.size());
    if (!ok) Falla(f);
}

// Marks the run failed before throwing, so later writes do nothing and the close reports the set
// as not written.
void EscritorFICC::Falla(Archivo f) {
    fallido_ = true;
    const std::string ruta = NombreArchivo(op_, f);
    throw ErrorSistema(BaseError + ErrorEscribirFICC, "No se pudo escribir el archivo " + ruta + ".");
}

void EscritorFICC::CompletaUnidad() {
    if (!unidadAbierta_) return;
    for (const Archivo f : {P, T, S, X}) {
        Registro r(*this);
        // Prefix, blanks to column 74, then the unit's element count in columns 75-80: a unit
        // opened at num_ 5 (base 4) and closed at num_ 12 gives 12 − 4 − 1 = 7, the numbers 5 to
        // 11.
        r.L(prefijoUnidad_).B(74 - prefijoUnidad_.size()).N(num_[f] - baseUnidad_[f] - 1, 6);
        EscribirRegistro(f, regUnidad_[f], r.Fin());
    }
    unidadAbierta_ = false;
}

// Reserves a blank record at the current index of P, T, S and X and remembers it and the last
// number used, for CompletaUnidad; A has no unit records.
void EscritorFICC::AbreUnidad(std::string prefijo) {
    prefijoUnidad_ = std::move(prefijo);
    unidadAbierta_ = true;
    for (const Archivo f : {P, T, S, X}) {
        regUnidad_[f] = reg_[f];
        baseUnidad_[f] = num_[f] - 1;
        EscribirRegistro(f, reg_[f], "");
        ++reg_[f];
    }
}

void EscritorFICC::EscribirUnidadCaptura(const std::string& clave) {
    if (var_.ambito != AmbitoFICC::Urbana) LanzaError(ErrorValorFICC, "Clave de unidad de captura urbana en una exportación de rústica.");
    std::string prefijo;
    // 1 + 11 + 4 = 16 characters; an empty key only closes the current unit.
    if (!clave.empty()) prefijo = "/" + TextoCampo(clave, 11, false, false) + "0000";
    // The old unit is completed before the new one is opened, since AbreUnidad replaces the
    // reserved indices and bases it reads.
    CompletaUnidad();
    if (!clave.empty()) AbreUnidad(prefijo);
    // Writes the warnings TextoCampo may have queued for the key.
    Vuelca();
}

void EscritorFICC::EscribirUnidadCaptura(std::int16_t poligono, std::int16_t zona, std::int16_t entidad) {
    if (var_.ambito != AmbitoFICC::Rustica || var_.formato != FormatoFICC::Clasico)
        LanzaError(ErrorValorFICC, "Clave de unidad de captura de rústica clásica en otra exportación.");
    std::string prefijo;
    if (poligono >= 0) {
        Registro r(*this);
        // 1 + 3 + 2 + 3 + 7 = 16 characters: entity 1, zone 2, polygon 15 gives "/00102015
        // 0000".
        r.L("/").N(entidad, 3).N(zona, 2).N(poligono, 3).L("   0000");
        prefijo = r.Fin().substr(0, 16);
    }
    CompletaUnidad();
    // Kept for the rural centroid records; a negative polygon closes the unit without opening
    // another.
    poligonoUnidad_ = poligono;
    if (poligono >= 0) AbreUnidad(prefijo);
    Vuelca();
}

void EscritorFICC::EscribirUnidadCaptura(std::int16_t poligono, std::int32_t sector) {
    if (var_.ambito != AmbitoFICC::Rustica || var_.formato != FormatoFICC::MUC)
        LanzaError(ErrorValorFICC, "Clave de unidad de captura de rústica MUC en otra exportación.");
    std::string prefijo;
    if (poligono >= 0) {
        const CabeceraFICC& c = op_.Cabecera;
        Registro r(*this);
        // 1 + 2 + 3 + 1 + 3 + 6 = 16 characters; a sector outside 0-39 is written as the code
        // character of 0.
        r.L("/").N(Limita(c.Delegacion, 1, 99, 0), 2).N(Limita(c.Municipio, 1, 999, 0), 3);
        r.L(defGeneral::CaracterCodigo(static_cast<std::int16_t>(Limita(sector, 0, 39, 0))));
        r.N(poligono, 3).L("  0000");
        prefijo = r.Fin().substr(0, 16);
    }
    CompletaUnidad();
    poligonoUnidad_ = poligono;
    if (poligono >= 0) AbreUnidad(prefijo);
    Vuelca();
}

// The 73 characters after the file letter; the tag is that of the header's scale when the variant
// lists it, else otraEscala.
std::string EscritorFICC::Cabecera() {
    const CabeceraFICC& c = op_.Cabecera;
    const std::int32_t escala = Limita(c.Escala, 1, 99999, 0);
    std::string etiqueta = var_.otraEscala;
    for (const auto& [e, t] : var_.etiquetas)
        if (e == c.Escala) etiqueta = t;
    Registro fecha(*this);
    // An invalid day or month becomes 1, and only the year's last two figures are kept: 7 March
    // 2024 gives "070324".
    fecha.N(Limita(c.Dia, 1, 31, 1), 2).N(Limita(c.Mes, 1, 12, 1), 2);
    fecha.L(FormatoNumeroFijo(Limita(c.Año, 1900, 9999, var_.añoDefecto), 4, 0).substr(2));
    const std::string ddmmaa = fecha.Fin().substr(0, 6);

    Registro r(*this);
    r.L(etiqueta);
    if (var_.formato == FormatoFICC::Clasico)
        r.N(Limita(c.Gerencia, 1, 999, 0), 3).N(Limita(c.Municipio, 1, 999, 0), 3).L("    0101 ");
    else
        r.N(Limita(c.Delegacion, 1, 99, 0), 2).N(Limita(c.Gerencia, 0, 9, 0), 1).N(Limita(c.Municipio, 1, 999, 0), 3)
            .L("  " + ddmmaa + " ");
    // With the angle option the two name fields carry "ANGULOC" markers instead of the
    // municipality and firm.
    if (op_.Angulo)
        r.L("ANGULOC").B(20).L("ANGULOC ");
    else
        r.T(Mayusculas(QuitaBlancos(c.NombreMunicipio)), 26, false).L(" ").T(Mayusculas(QuitaBlancos(c.Empresa)), 7, false).L(" ");
    r.L(ddmmaa + " ");
    if (var_.formato == FormatoFICC::Clasico)
        r.N(Limita(c.Huso, 1, 99, 0), 2).L(var_.textoHuso);
    else
        r.N(Limita(EPSG(), 1, 99999, 0), 5).L(" ");
    r.N(escala, 5).L(" ");
    // Cut to 73 so that letter + body + six-column count make 80.
    return r.Fin().substr(0, 73);
}

void EscritorFICC::CerrarArchivosFICC() {
    if (!abierto_) return;
    try {
        // The header is written only when no write failed; a failure before or during it raises
        // the error below.
        if (!fallido_) {
            CompletaUnidad();
            const std::string cuerpo = Cabecera();
            Vuelca();
            for (int f = P; f <= X; ++f) {
                Registro r(*this);
                // The count is the last element number used in that file.
                r.L(std::string(1, LetrasArchivo[f])).L(cuerpo).N(num_[f] - 1, 6);
                EscribirRegistro(static_cast<Archivo>(f), 0, r.Fin());
            }
        }
        if (fallido_)
            throw ErrorSistema(BaseError + ErrorEscribirFICC,
                               "No se pudo escribir el conjunto FICC " + op_.RutaSalida + var_.letra +
                                   "; los archivos anteriores se conservan.");
        for (int f = P; f <= X; ++f)
            if (!archivos_[f]->Confirma()) Falla(static_cast<Archivo>(f));
    } catch (...) {
        for (auto& a : archivos_) a.reset();
        abierto_ = false;
        throw;
    }
    for (auto& a : archivos_) a.reset();
    abierto_ = false;
}

// ---------------------------------------------------------------------------
// Shared helpers of the element writers

void EscritorFICC::Informe(const std::string& linea) {
    // Without a report box the line is dropped.
    if (sv_.Informe) sv_.Informe->EscribirInforme(linea);
}

std::int32_t EscritorFICC::Zona() const {
    if (var_.formato == FormatoFICC::Clasico) return Limita(op_.Cabecera.Huso, 1, 99, 0);
    const std::string t = QuitaBlancos(op_.Cabecera.EPSG);
    const std::size_t n = LongitudCaracteres(t);
    // MUC takes the last two characters of the EPSG text: "25830" gives 30; a value outside 1-99
    // gives 0.
    return Limita(LeeEntero(n > 2 ? SubcadenaCaracteres(t, n - 2) : t), 1, 99, 0);
}

std::int32_t EscritorFICC::EPSG() const { return LeeEntero(QuitaBlancos(op_.Cabecera.EPSG)); }

// An unreadable text gives 0; the value is rounded, and one outside int32 or NaN also gives 0.
std::int32_t EscritorFICC::LeeEntero(const std::string& texto) {
    double v = 0;
    try {
        v = defGeneral::ValNum(texto);
    } catch (const ErrorSistema&) {
        return 0;
    }
    v = std::nearbyint(v);
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())) return 0;
    return static_cast<std::int32_t>(v);
}

// Only checks; the number is used up when Vuelca writes a counted record, and 999999 is the most
// six columns hold.
std::int32_t EscritorFICC::NumeroSiguiente(Archivo f) const {
    if (num_[f] > 999999)
        LanzaValor("El archivo " + std::string(1, LetrasArchivo[f]) + " ya tiene 999999 registros; no caben más.");
    return num_[f];
}

std::string EscritorFICC::TextoCampo(const std::string& texto, std::size_t ancho, bool msdos, bool avisaCorte) {
    // Works on code points: controls become blanks, characters the code page lacks are flagged,
    // and the cut is measured in code points before the converted bytes are padded or cut to the
    // width.
    std::u32string u = DecodificaUtf8(texto);
    bool control = false, fuera = false;
    for (char32_t& c : u) {
        if (EsControl(c)) {
            c = U' ';
            control = true;
        } else if ((msdos ? CodigoOem(c) : CodigoAnsi(c)) < 0) {
            fuera = true;
        }
    }
    if (control) avisos_.push_back("ERR: Caracteres de control cambiados por blancos en el texto \"" + Muestra(CodificaUtf8(u)) + "\".");
    if (fuera)
        avisos_.push_back("ERR: Caracteres que la página de códigos no tiene cambiados por \"_\" en el texto \"" +
                          Muestra(texto) + "\".");
    if (avisaCorte && u.size() > ancho)
        avisos_.push_back("ERR: Texto de " + std::to_string(u.size()) + " caracteres cortado a " + std::to_string(ancho) +
                          ": \"" + Muestra(texto) + "\".");
    const std::string utf8 = CodificaUtf8(u);
    std::string b = msdos ? Utf8AOem(utf8) : Utf8AAnsi(utf8);
    b.resize(ancho, ' ');
    return b;
}

// cuenta: whether the record takes an element number in its file.
void EscritorFICC::Añade(Archivo f, std::string registro, bool cuenta) {
    pendientes_.push_back({f, std::move(registro), cuenta});
}

void EscritorFICC::Vuelca() {
    // Both queues are emptied by swap before writing, so a write failure leaves nothing pending;
    // warnings are reported before the records.
    std::vector<Pendiente> p;
    p.swap(pendientes_);
    std::vector<std::string> a;
    a.swap(avisos_);
    for (const std::string& linea : a) Informe(linea);
    for (const Pendiente& r : p) {
        EscribirRegistro(r.f, reg_[r.f], r.registro);
        ++reg_[r.f];
        if (r.cuenta) ++num_[r.f];
    }
}

// Code 6, number 10, blank, acronym 6, blank, text 56: 80 columns. The number is the caller's, not
// a count of A; only the space left in A is checked.
void EscritorFICC::PreparaAtributo(std::int32_t codigo, std::int32_t numero, const std::string& texto,
                                   const std::string& siglas) {
    NumeroSiguiente(A);
    Registro r(*this);
    r.N(codigo, 6).N(numero, 10).L(" ").T(Mayusculas(QuitaBlancos(siglas)), 6, op_.MsDos, true).L(" ");
    r.T(QuitaBlancos(texto), 56, op_.MsDos, true);
    Añade(A, r.Fin(), true);
}

void EscritorFICC::EscribirAtributo(std::int32_t codigo, std::int32_t numero, const std::string& texto,
                                    const std::string& siglas) {
    // Leftovers of an element that failed are dropped so they are not written with this attribute.
    pendientes_.clear();
    avisos_.clear();
    PreparaAtributo(codigo, numero, texto, siglas);
    Vuelca();
}

std::string EscritorFICC::TextoOAtributo(const std::string& texto, std::size_t ancho, std::int32_t numero,
                                         std::int32_t codigo) {
    // A text longer than the field goes whole to an attribute record with the element's code and
    // number, and the field gets "#" and blanks: 20 characters in a 16-column field give "#" + 15
    // blanks.
    if (LongitudCaracteres(texto) > ancho) {
        PreparaAtributo(codigo, numero, texto, "");
        return "#" + Blancos(ancho - 1);
    }
    return TextoCampo(texto, ancho, op_.MsDos, false);
}

// An element whose label cannot be read gives "".
std::string EscritorFICC::RotuloElemento() const {
    try {
        return elto_.Rotulo();
    } catch (const ErrorSistema&) {
        return "";
    }
}

// The angle in radians becomes whole degrees and then 90 − degrees, wrapped to 0-359: π/2 gives 0
// and π gives 270; a non-finite angle is an overflow error.
std::int32_t EscritorFICC::AnguloFICC(double angulo) {
    static const clMath math;
    if (!std::isfinite(angulo)) defGeneral::LanzaDesbordamiento();
    const double a = math.NormalizaAngulo(angulo);
    double grados = std::nearbyint(a * 360.0 / math.DosPi());
    while (grados > 360) grados -= 360;
    while (grados < 0) grados += 360;
    std::int32_t r = 90 - static_cast<std::int32_t>(grados);
    while (r < 0) r += 360;
    return r;
}

// ---------------------------------------------------------------------------
// Element records

bool EscritorFICC::ExportarElemento(std::string& mensaje) {
    // Both queues are cleared first so nothing from an element that failed reaches this one.
    mensaje.clear();
    pendientes_.clear();
    avisos_.clear();
    try {
        if (CodigoFICC < 1 || CodigoFICC > 999999)
            LanzaValor("El código FICC " + std::to_string(CodigoFICC) + " no es válido.");
        switch (elto_.Tipo()) {
        case 101:
            EscribirPunto();
            return true;
        case 201: case 202: case 203:
            return EscribirTramo();
        case 301:
            EscribirRotulo();
            return true;
        case 302:
            // Type 302 is written as a point whose text is its Z and whose width is its height;
            // the element itself is changed.
            elto_.AtrTextual = defGeneral::FormatoNumero(elto_.Z0, 1, 2);
            elto_.Ancho(elto_.Alto());
            EscribirPunto();
            return true;
        case 303: {
            const auto& k = var_.centroides;
            if (std::find(k.begin(), k.end(), elto_.Centroide()) == k.end()) {
                mensaje = "Tipo de centroide no válido";
                return false;
            }
            mensaje = EscribirCentroide();
            return true;
        }
        default:
            mensaje = "Tipo de elemento no válido";
            return false;
        }
    } catch (const ErrorSistema& e) {
        pendientes_.clear();
        avisos_.clear();
        // A failed write ends the run; a value error is reported as it is, any other error in the
        // window's form, and the element is skipped.
        if (e.Numero() == BaseError + ErrorEscribirFICC) throw;
        if (e.Numero() == BaseError + ErrorValorFICC) {
            Informe("ERR: " + e.Descripcion());
        } else {
            // "Error GRAF-n: text" as the report says it.
            const std::string t = TextoErrorVentana(e);
            Informe("ERR: " + t.substr(t.find(' ') + 1));
        }
        return false;
    }
}

void EscritorFICC::EscribirPunto() {
    const std::int32_t num = NumeroSiguiente(P);
    // The text is cut to 56 first, so TextoOAtributo sends at most 56 characters to the attribute
    // record.
    std::string texto = LimpiarTexto(Mayusculas(QuitaBlancos(elto_.AtrTextual)));
    if (LongitudCaracteres(texto) > 56) {
        avisos_.push_back("ERR: Texto de " + std::to_string(LongitudCaracteres(texto)) + " caracteres cortado a 56: \"" +
                          Muestra(texto) + "\".");
        texto = SubcadenaCaracteres(texto, 0, 56);
    }
    Registro r(*this);
    // Code 6, number 6, zone 2, X 8, Y 9, Z 7 in cm, " 00", width 3, angle 4, 16 blanks, text 16:
    // 80 columns; the width is held to 1-999.
    r.N(CodigoFICC, 6).N(num, 6).N(Zona(), 2).Cm(elto_.X0, 8).Cm(elto_.Y0, 9).Cm(elto_.Z0, 7).L(" 00");
    r.N(Recorta(elto_.Ancho(), 1, 999), 3).N(AnguloFICC(elto_.Angulo), 4).B(16);
    r.L(TextoOAtributo(texto, 16, num, CodigoFICC));
    Añade(P, r.Fin(), true);
    Vuelca();
}

void EscritorFICC::EscribirRotulo() {
    const std::int32_t num = NumeroSiguiente(X);
    Registro r(*this);
    // Code 6, number 6, zone 2, X 8, Y 9, 8 blanks, "00", height 3, angle 4, label 32: 80 columns.
    r.N(CodigoFICC, 6).N(num, 6).N(Zona(), 2).Cm(elto_.X0, 8).Cm(elto_.Y0, 9).B(8).L("00");
    r.N(Recorta(elto_.Alto(), 1, 999), 3).N(AnguloFICC(elto_.Angulo), 4);
    r.T(RotuloElemento(), 32, op_.MsDos, true);
    Añade(X, r.Fin(), true);
    Vuelca();
}

bool EscritorFICC::EscribirTramo() {
    const std::int32_t tipo = elto_.Tipo();
    const std::int32_t total = elto_.NPuntos();
    // A line dropped without writing still counts as exported.
    if (total < 2) return true;
    // Extra points are still read and counted in leidos but not kept.
    const std::int32_t n = std::min(total, MaxPuntosTramo);
    const std::int32_t num = NumeroSiguiente(T);

    // The points in centimetres, as the coordinate records carry them.
    struct Pt {
        double x, y, z;
    };
    std::vector<Pt> pts;
    pts.reserve(static_cast<std::size_t>(n));
    double x = 0, y = 0, z = 0;
    std::int32_t leidos = 0;
    if (elto_.PrimerPunto()) {
        while (elto_.LeePunto(x, y, z)) {
            ++leidos;
            if (static_cast<std::int32_t>(pts.size()) >= n) continue;
            // Z: the element's Z0 for 202, each point's own for 203, 0 for 201.
            const double zz = tipo == 202 ? elto_.Z0 : tipo == 203 ? z : 0.0;
            pts.push_back({x * 100.0, y * 100.0, zz * 100.0});
        }
    }
    // A two-point tramo missing a point, or whose ends match in whole centimetres (100.004 m and
    // 100.001 m both give 10000), is reported and not written.
    if (n == 2) {
        auto cm = [](double v) { return defGeneral::ValNum(defGeneral::FormatoNumero(v, 1, 0)); };
        if (leidos != n) {
            Informe("ERR: No coincide el número de puntos del tramo: " + std::to_string(n));
            return true;
        }
        if (cm(pts[0].x) == cm(pts[1].x) && cm(pts[0].y) == cm(pts[1].y)) {
            Informe("ATN: Tramo de dos puntos iguales filtrado.");
            return true;
        }
    }

    // Text of the tramo record.
    std::string texto;
    if (tipo == 202) {
        texto = defGeneral::FormatoNumero(elto_.Z0, 1, 2);
    } else {
        texto = LimpiarTexto(Mayusculas(QuitaBlancos(elto_.AtrTextual)));
        if (LongitudCaracteres(texto) > 56) {
            avisos_.push_back("ERR: Texto de " + std::to_string(LongitudCaracteres(texto)) +
                              " caracteres cortado a 56: \"" + Muestra(texto) + "\".");
            texto = SubcadenaCaracteres(texto, 0, 56);
        }
    }
    Registro r(*this);
    // "*", code 6, number 6, points 4, 11 fixed, 19 blanks, text 16, blank, then code 6 and entity
    // 10: 80 columns.
    r.L("*").N(CodigoFICC, 6).N(num, 6).N(n, 4).L(" 00 0000000").B(19);
    r.L(TextoOAtributo(texto, 16, num, CodigoFICC)).L(" ");
    std::int32_t e = 0;
    // Only 3D lines carry an entity; one below 1 becomes 0, reported unless MUC hides null
    // entities.
    if (tipo == 203 && elto_.HayElin()) {
        e = elto_.Elin();
        if (e < 1) {
            e = 0;
            if (var_.formato == FormatoFICC::Clasico || !op_.OcultarElinNula)
                avisos_.push_back("ERR: Número de entidad lineal nulo.");
        }
    }
    if (e > 0) {
        r.N(CodigoFICC, 6).N(e, 10);
    } else {
        r.L("000000").L("0000000000");
    }
    Añade(T, r.Fin(), true);
    // Entities are marked only after Vuelca wrote the records, so an element that fails marks
    // none.
    std::vector<std::int32_t> marcas;
    if (e > 0) marcas.push_back(e);

    // Coincidences of 2D and 3D lines.
    if (tipo != 202 && elto_.PrimeraCoincidencia()) {
        std::int32_t ei = 0;
        std::string cod;
        bool alguna = false;
        while (elto_.LeeCoincidencia(ei, cod)) {
            alguna = true;
            double f = 0;
            // Each coincident code is translated by the code service; the result must be a FICC
            // code 1-999999 and the service's code type 201-203, or the code is reported and
            // skipped.
            const std::string t = sv_.Codigos ? QuitaBlancos(sv_.Codigos->TransfCodigo(cod)) : QuitaBlancos(cod);
            try {
                f = std::nearbyint(defGeneral::ValNum(t));
            } catch (const ErrorSistema&) {
                f = 0;
            }
            if (!(f >= 1 && f <= 999999)) {
                avisos_.push_back("ERR: El código coincidente " + cod + " se transforma a un código FICC no válido: " +
                                  (std::fabs(f) < 1e15 ? defGeneral::FormatoNumero(f, 1, 0) : t));
                continue;
            }
            if (sv_.Codigos) {
                const std::int16_t tc = sv_.Codigos->TipoCodigo();
                if (tc != 201 && tc != 202 && tc != 203) {
                    avisos_.push_back("ERR: El código coincidente " + cod + " no es válido.");
                    continue;
                }
            }
            // Without a code service no coincident code counts as a linear entity.
            const bool esElin = sv_.Codigos ? sv_.Codigos->EsLinea3DPlana() : false;
            if (esElin) {
                if (ei < 1) {
                    ei = 0;
                    if (var_.formato == FormatoFICC::Clasico || !op_.OcultarElinNula)
                        avisos_.push_back("ERR: Número de entidad lineal nulo para el código coincidente " + cod);
                } else {
                    marcas.push_back(ei);
                }
            } else if (ei > 0) {
                avisos_.push_back("ATN: Entidad lineal " + std::to_string(ei) + " acompaña a código coincidente " + cod +
                                  " que no es entidad lineal.");
                ei = 0;
            }
            Registro c(*this);
            // "*", code 6, 57 blanks, code 6 and entity 10: 80 columns; these records take no
            // element number.
            c.L("*").N(f, 6).B(57);
            if (ei >= 1)
                c.N(f, 6).N(ei, 10);
            else
                c.L("000000").L("0000000000");
            Añade(T, c.Fin(), false);
        }
        // After any coincident code the element's own code is translated again, leaving the
        // service on it.
        if (alguna && sv_.Codigos) sv_.Codigos->TransfCodigo(elto_.Codigo());
    }

    // Coordinate records, three points each.
    if (leidos != total)
        avisos_.push_back("ERR: No coincide el número de puntos del tramo: " + std::to_string(n));
    // Missing points are padded with zeros, and a point at 0,0,0 is written as 26 blanks.
    pts.resize(static_cast<std::size_t>(n), Pt{0, 0, 0});
    const std::int32_t huso = Zona();
    // Three 26-column points per record (zone 2, X 8, Y 9, Z 7): seven points take three records,
    // the last with two blank slots.
    for (std::size_t i = 0; i < pts.size(); i += 3) {
        Registro c(*this);
        for (std::size_t k = i; k < i + 3; ++k) {
            if (k >= pts.size() || (pts[k].x == 0 && pts[k].y == 0 && pts[k].z == 0))
                c.B(26);
            else
                c.N(huso, 2).N(pts[k].x, 8).N(pts[k].y, 9).N(pts[k].z, 7);
        }
        Añade(T, c.Fin(), false);
    }
    Vuelca();
    if (sv_.Entidades)
        for (const std::int32_t m : marcas) sv_.Entidades->MarcarEntidadLineal(m);
    // A tramo cut to MaxPuntosTramo is written but reported, and the element counts as failed.
    if (total > MaxPuntosTramo) {
        Informe("ERR: El tramo de código " + elto_.Codigo() + " tiene " + std::to_string(total) +
                " puntos; solo se exportan los primeros " + std::to_string(MaxPuntosTramo) + ".");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Centroid records

std::string EscritorFICC::EscribirCentroide() {
    const std::int32_t num = NumeroSiguiente(S);
    Registro r(*this);
    // "*", code 6, number 6, zone 2, X 8, Y 9: 32 columns; the variant's writer adds the other 48.
    r.L("*").N(CodigoFICC, 6).N(num, 6).N(Zona(), 2).Cm(elto_.X0, 8).Cm(elto_.Y0, 9);
    std::string aviso;
    if (var_.formato == FormatoFICC::Clasico)
        CentroideClasico(r, num);
    else
        aviso = CentroideMUC(r, num);
    Añade(S, r.Fin(), true);
    Vuelca();
    return aviso;
}

bool EscritorFICC::EsEstilo33() const {
    try {
        return elto_.Estilo() == 33;
    } catch (const ErrorSistema&) {
        // A style that cannot be read counts as not 33.
        return false;  // a centroid with no style
    }
}

void EscritorFICC::MarcaVia() {
    if (elto_.Via() > 0 && sv_.Entidades) sv_.Entidades->MarcarEntidadLineal(elto_.Via());
}

void EscritorFICC::CentroideClasico(Registro& r, std::int32_t num) {
    const std::int16_t k = elto_.Centroide();
    // Rule U1: a leading "_" of the trimmed label becomes ".".
    auto u1 = [this]() {
        const std::string t = QuitaBlancos(RotuloElemento());
        return !t.empty() && t[0] == '_' ? "." + t.substr(1) : RotuloElemento();
    };
    // The angle goes in the record only with the angle option, else 0.
    auto angulo = [this]() { return op_.Angulo ? AnguloFICC(elto_.Angulo) : 0; };

    if (var_.ambito == AmbitoFICC::Urbana) {
        std::string rotulo;
        bool u2 = false;
        switch (k) {
        case 0: rotulo = Mayusculas(RotuloElemento()); break;
        case 1130:
            // The service lookups run before the record reads the element's sheet, reference or
            // street.
            if (op_.CargaPlanoCSU && sv_.CSU) sv_.CSU->BuscarPlanoCSU(elto_);
            rotulo = u1();
            u2 = true;
            break;
        case 1140:
            if (op_.CargaPlanoCSU && sv_.CSU) sv_.CSU->BuscarPlanoCSU(elto_);
            if (op_.CargaViaCSU && sv_.CSU) sv_.CSU->BuscarViaCSU(elto_);
            break;
        case 1150:
            if (op_.CargaPlanoCSU && sv_.CSU) sv_.CSU->BuscarPlanoCSU(elto_);
            break;
        case 1531: rotulo = u1(); u2 = true; break;
        case 1536: rotulo = RotuloElemento(); u2 = true; break;
        case 1540:
            if (op_.CargaViaCSU && sv_.CSU) sv_.CSU->BuscarRefCatCSU(elto_);
            break;
        default: break;
        }
        if (u2) {
            // Rule U2: with 145510 short codes take their 4-column form;
            // with any other code other labels go upper case.
            std::string corto = rotulo;
            const bool esCorto = defGeneral::EsCodigoCorto(corto);
            if (CodigoFICC == 145510) {
                if (esCorto) rotulo = corto;
            } else if (!esCorto) {
                rotulo = Mayusculas(rotulo);
            }
        }
        // Label 11, "0000000", angle 4, blank; then 25 columns: zeros for type 0, else reference
        // 14, blank and street 5, number 4, duplicate 1 or "000000000 ".
        r.L(TextoOAtributo(rotulo, 11, num, CodigoFICC)).L("0000000").N(angulo(), 4).L(" ");
        if (k == 0) {
            r.L("00000000000000 000000000 ");
        } else {
            r.T(elto_.RefCat(), 14, false).L(" ");
            if (k == 1140 || k == 1540)
                r.N(elto_.Via(), 5).N(elto_.Policia(), 4).T(elto_.Duplicado(), 1, false);
            else
                r.L("000000000 ");
        }
        if (k == 1140 || k == 1540) MarcaVia();
        return;
    }

    // Rural.
    std::string rotulo, s = "    ";
    std::int32_t p = 0;
    bool mantieneCaso = false, aAtributos = false;
    const std::string r0 = RotuloElemento();
    switch (k) {
    case 0: rotulo = r0; break;
    case 1230: {
        std::string corto = r0;
        if (defGeneral::EsCodigoCorto(corto)) {
            rotulo = corto;
            mantieneCaso = true;
        } else {
            rotulo = u1();
        }
        break;
    }
    case 1240: break;
    case 1330: {
        p = elto_.Parcela();
        const std::string t = QuitaBlancos(r0);
        const bool largo = LongitudCaracteres(r0) > 4;
        // Forms of zero become "   0", others the untrimmed label right-aligned to 4.
        const std::string corto = EsCero(t) ? std::string("   0") : Derecha4(r0);
        // Not abstract: a label over four characters goes whole to an attribute record and the
        // field shows "#   ". Abstract: a short label is both field and label; a long one stays
        // the label and the field gets a letter.
        if (!elto_.Abstracta) {
            if (largo) {
                s = "#   ";
                aAtributos = true;
            } else {
                s = corto;
            }
        } else if (!largo) {
            s = corto;
            rotulo = QuitaBlancos(s);
        } else {
            rotulo = r0;
            // The first small letter a-z other than o, x, y; else the first
            // letter whose small form is one; else "a".
            char letra = 0;
            // "Pxoyb" gives "   b"; "PXOYB" has no small letters, so the second pass gives "   p";
            // "XOY" gives "   a".
            for (const char c : r0)
                if (c >= 'a' && c <= 'z' && c != 'o' && c != 'x' && c != 'y') {
                    letra = c;
                    break;
                }
            if (!letra)
                for (const char c : r0) {
                    const char m = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
                    if (m >= 'a' && m <= 'z' && m != 'o' && m != 'x' && m != 'y') {
                        letra = m;
                        break;
                    }
                }
            s = std::string("   ") + (letra ? letra : 'a');
        }
        break;
    }
    case 1340: p = elto_.Parcela(); s = "   0"; break;
    case 1350: s = "   0"; break;
    case 1531: rotulo = u1(); break;
    case 1536: {
        mantieneCaso = true;
        std::string corto = r0;
        rotulo = defGeneral::EsCodigoCorto(corto) ? corto : r0;
        break;
    }
    default: break;
    }
    if (aAtributos) {
        // The long label goes to an attribute record with code 145501, and the 7-column label
        // field stays blank.
        PreparaAtributo(145501, num, r0, "");
        r.B(7);
    } else {
        // Labels go upper case except short codes of 1230 and labels of 1536.
        if (!mantieneCaso) rotulo = Mayusculas(rotulo);
        r.L(TextoOAtributo(rotulo, 7, num, CodigoFICC));
    }
    const std::int32_t ang = angulo();
    switch (k) {
    case 1330: case 1340: case 1350:
        // Entity 3, zone 2, the current unit's polygon 3, parcel 5, sub-parcel 4, 14 blanks,
        // "00000", angle 4, blank: 48 columns after the label.
        r.N(elto_.EntMenor(), 3).N(elto_.ZonaCon(), 2).N(poligonoUnidad_, 3).N(p, 5).T(s, 4, false);
        r.B(14).L("00000").N(ang, 4).L(" ");
        break;
    case 1531: case 1536: case 1540:
        r.L("0000000000000").B(4).T(elto_.RefCat(), 14, false).N(elto_.Via(), 5);
        // With the angle option the angle takes the place of the police number.
        r.N(op_.Angulo ? ang : elto_.Policia(), 4).T(elto_.Duplicado(), 1, false);
        break;
    case 1230: case 1240:
        r.L("0000000000000").B(4).T(elto_.CaractIni(), 2, false).N(elto_.Cuadricula(), 2).N(elto_.Parcela(), 3);
        r.T(QuitaBlancos(elto_.Plano()), 7, false).N(elto_.Via(), 5);
        r.N(op_.Angulo ? ang : elto_.Policia(), 4).T(elto_.Duplicado(), 1, false);
        break;
    default:
        r.L("0000000000000").B(4).B(14).L("00000").N(ang, 4).L(" ");
        break;
    }
    // Only 1240 and 1540 mark their street as a linear entity here.
    if (k == 1240 || k == 1540) MarcaVia();
}

// The label takes 24 columns and a 24-column tail follows; the returned text is a warning only,
// the record is written anyway.
std::string EscritorFICC::CentroideMUC(Registro& r, std::int32_t num) {
    const std::int16_t k = elto_.Centroide();
    const bool urbana = var_.ambito == AmbitoFICC::Urbana;
    const std::string r0 = RotuloElemento();
    std::string rotulo, aviso;
    // The zero forms as "   0"; with `corto`, a crop code right-aligned.
    auto forma = [&](bool corto) {
        const std::string t = QuitaBlancos(r0);
        if (EsCero(t)) return std::string("   0");
        std::string c = r0;
        if (corto && defGeneral::EsCodigoCorto(c)) return c;
        return r0;
    };
    bool via = false;
    switch (k) {
    case 0: rotulo = r0; break;
    case 1130: case 1230:
        if (urbana && op_.CargaPlanoCSU && sv_.CSU) sv_.CSU->BuscarPlanoCSU(elto_);
        rotulo = forma(true);
        break;
    case 1140:
        if (op_.CargaPlanoCSU && sv_.CSU) sv_.CSU->BuscarPlanoCSU(elto_);
        if (op_.CargaViaCSU && sv_.CSU) sv_.CSU->BuscarViaCSU(elto_);
        via = true;
        break;
    case 1150:
        if (op_.CargaPlanoCSU && sv_.CSU) sv_.CSU->BuscarPlanoCSU(elto_);
        break;
    case 1240:
        if (op_.CargaViaCSU && sv_.CSU) sv_.CSU->BuscarRefCatCSU(elto_);
        via = true;
        break;
    case 1330: rotulo = forma(!elto_.Abstracta); break;
    case 1531: {
        const std::string t = QuitaBlancos(r0);
        // A leading "." or "_" becomes "." before the trimmed rest; any other label is checked as
        // a building reference and warned about when it is a crop code or fails the check.
        if (!t.empty() && (t[0] == '.' || t[0] == '_')) {
            rotulo = "." + t.substr(1);
        } else {
            rotulo = r0;
            std::string c = r0;
            std::string ref = t;
            defCroquis::AnalisisReferencia analisis;
            if (defGeneral::EsCodigoCorto(c))
                aviso = "La ref. de subparcela " + r0 + " es de cultivo, no es válida para construcción.";
            else if (!defCroquis::AnalizaReferencia(ref, analisis))
                aviso = "La ref. de subparcela " + r0 + " no es válida para construcción.";
        }
        break;
    }
    case 1536: {
        rotulo = forma(false);
        // Labels under four characters are right-aligned to 4; one that is not a short code gets a
        // warning.
        if (LongitudCaracteres(rotulo) < 4) rotulo = Derecha4(rotulo);
        std::string c = QuitaBlancos(rotulo);
        if (!defGeneral::EsCodigoCorto(c)) aviso = "La ref. de subparcela " + r0 + " no es válida para cultivo.";
        break;
    }
    case 1540:
        // In rural sets a style-33 centroid skips the reference lookup.
        if (op_.CargaViaCSU && sv_.CSU && (urbana || !EsEstilo33())) sv_.CSU->BuscarRefCatCSU(elto_);
        via = true;
        break;
    default: break;
    }
    r.L(TextoOAtributo(rotulo, 24, num, CodigoFICC));
    const CabeceraFICC& c = op_.Cabecera;
    switch (k) {
    case 0: r.B(24); break;
    case 1140: case 1240: case 1540:
        r.T(elto_.RefCat(), 14, false).N(elto_.Via(), 5).N(elto_.Policia(), 4).T(elto_.Duplicado(), 1, false);
        break;
    case 1330: case 1340: case 1350:
        r.N(Limita(c.Delegacion, 1, 99, 0), 2).N(Limita(c.Municipio, 1, 999, 0), 3);
        // Delegation 2, municipality 3, the element's zone as a code character, polygon 3, parcel
        // 5 (0 for 1350), then "000000000 " for 1340 or 10 blanks.
        r.L(defGeneral::CaracterCodigo(elto_.ZonaCon())).N(elto_.Poligono(), 3).N(k == 1350 ? 0 : elto_.Parcela(), 5);
        r.L(k == 1340 ? "000000000 " : Blancos(10));
        break;
    default: r.T(elto_.RefCat(), 14, false).B(10); break;
    }
    if (via) MarcaVia();
    return aviso;
}
