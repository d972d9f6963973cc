/*
 * Reads FICC sets. It provides fixed-width column readers that tolerate short records and the
 * sets' trailing-sign numbers, and a buffered record reader for the four separator kinds. It also
 * covers the tramo file's header analysis and unit scan, plus the table of DGC codes and
 * attributes with code transformation through a code table. The variant table drives every
 * difference between classic and MUC, urban and rural sets. AnalizarCabecera settles the separator
 * kind that OpenArchivo and ArchivoFICC then use, and ExplorarUnidades reads with it to list
 * capture units. CodigosDGC is filled with attributes first and queried later, while units are
 * read.
 */
#include "exchange/ficc/LectorFICC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Archivos.h"

namespace {

const char* const CRLF = "\r\n";

// ---------------------------------------------------------------------------
// The four variants

struct Variante {
    VarianteFICC v;
    bool muc;
    bool rustica;
    const char* texto3;     // MUC: the refusal of header column 3 (LetrasFICC)
    const char* ambito;     // "Urbana" / "Rústica"
    const char* ambitoMin;  // word of the DGC message
    const char* extLarga;   // tramo file's three-letter extension
    char letraClave;        // last character of ClaveMunicipio
    std::size_t finClave;   // last column of the unit key
};

const Variante Variantes[] = {
    {VarianteFICC::ClasicoUrbana, false, false, "", "Urbana", "urbana", "htr", 'U', 11},
    {VarianteFICC::ClasicoRustica, false, true, "", "Rústica", "rústica", "qtr", 'R', 9},
    {VarianteFICC::MUCUrbana, true, false, "Carácter 3 de cabecera no es 'P'", "Urbana", "urbana", "htr", 'U', 11},
    {VarianteFICC::MUCRustica, true, true, "Carácter 3 de cabecera no es 'O' ni 'D'", "Rústica", "rústica", "qtr",
     'R', 10},
};

// A variant not found in the table falls back to the first row, the classic urban one.
const Variante& Var(VarianteFICC v) {
    for (const Variante& x : Variantes)
        if (x.v == v) return x;
    return Variantes[0];
}

// The header analysis counts CR and LF bytes in at most this many leading bytes.
const std::uint64_t BloqueAnalisis = 1000001;
// The size of ArchivoFICC's read buffer: 65,536 bytes.
const std::size_t Pieza = 1 << 16;

std::string Numero(std::int64_t n) { return std::to_string(n); }

// A double in general number format (no padding, no grouping).
std::string NumeroGeneral(double v) {
    // A whole value under 1e15 prints with no point (500.0 gives "500"). Any other value prints
    // with up to 15 significant figures.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<std::int64_t>(v));
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

// Rounds halves to even: 2.5 gives 2 and 3.5 gives 4. A non-finite value, or one outside the int32
// range, gives 0.
std::int32_t EnteroPar(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);  // the default rounding: halves to even
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(r);
}

}  // namespace


// ---------------------------------------------------------------------------
// Columns

std::string_view Columnas(std::string_view registro, std::size_t a, std::size_t b) {
    // The answer is empty when a is below 1, b is below a, or a lies past the end. Otherwise b is
    // clipped to the record: on a 10-character record, columns 8-12 give characters 8-10. The view
    // points into registro, so that text must outlive it.
    if (a < 1 || b < a || a > registro.size()) return {};
    return registro.substr(a - 1, std::min(b, registro.size()) - (a - 1));
}

std::string TextoColumnas(std::string_view registro, std::size_t a, std::size_t b) {
    return defGeneral::QuitaBlancos(AnsiAUtf8(Columnas(registro, a, b)));
}

// Parses only the longest leading number and ignores the text after it: "12.5xy" gives 12.5. Text
// with no figure gives 0.
double NumeroColumnas(std::string_view registro, std::size_t a, std::size_t b) {
    const std::string_view t = Columnas(registro, a, b);
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    // The longest plain number at i: sign, figures, point, figures, exponent.
    std::string n;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        n += t[i++];
    } else {
        // The sets' writers put a negative number's sign after its fill
        // zeros ("000-350"): that is -350, not the 0 in front of it.
        std::size_t j = i;
        while (j < t.size() && t[j] == '0') ++j;
        // Tracing "000-350": j stops at 3 on '-', and t[4] is '3', so n becomes "-" and i becomes
        // 4, which reads 350 and gives -350. "00-" has no figure after the sign, so it reads as 0.
        if (j > i && j + 1 < t.size() && t[j] == '-' && t[j + 1] >= '0' && t[j + 1] <= '9') {
            n = "-";
            i = j + 1;
        }
    }
    bool cifras = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') n += t[i++], cifras = true;
    if (i < t.size() && t[i] == '.') {
        n += t[i++];
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') n += t[i++], cifras = true;
    }
    if (!cifras) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        std::string e = "e";
        if (j < t.size() && (t[j] == '-' || t[j] == '+')) e += t[j++];
        bool ce = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') e += t[j++], ce = true;
        // The exponent is kept only when it has figures, so "1e" reads as 1 and "2E+3" as 2000.
        if (ce) n += e;
    }
    const double v = std::strtod(n.c_str(), nullptr);
    // A value that overflows, such as "1e999", becomes 0.
    return std::isfinite(v) ? v : 0;
}

std::int32_t EnteroColumnas(std::string_view registro, std::size_t a, std::size_t b) {
    return EnteroPar(NumeroColumnas(registro, a, b));
}

// After the last record, Registro holds this mark of 80 characters. It starts with '/', just as a
// unit's record does, so only LeerRegistro's false return tells the end.
const std::string& MarcaFinFICC() {
    static const std::string m = "/" + std::string(79, ' ');
    return m;
}

// ---------------------------------------------------------------------------
// Records

std::int32_t LongitudRegistro(std::int16_t tipo) {
    // Kind 1 has no separator, kind 2 ends in CR LF, and kinds 3 and 4 end in one byte. These
    // match the kinds AnalizarCabecera picks from its CR and LF counts.
    switch (tipo) {
        case 1: return 80;
        case 2: return 82;
        case 3:
        case 4: return 81;
        default: return 0;
    }
}

ArchivoFICC::ArchivoFICC(std::unique_ptr<LecturaArchivo> lectura, std::int16_t tipo)
    : lectura_(std::move(lectura)), tipo_(tipo), buf_(Pieza) {}

ArchivoFICC::~ArchivoFICC() = default;

// Refills the buffer only when it is used up. It gives false at the end of the file and throws
// when a read fails.
bool ArchivoFICC::MasDatos() {
    if (pos_ < fin_) return true;
    const std::uint64_t n = std::min<std::uint64_t>(buf_.size(), lectura_->Restante());
    if (n == 0) return false;
    if (!lectura_->Lee(buf_.data(), static_cast<std::size_t>(n)))
        LanzaError(57200, "Error al leer el archivo (LeerRegistro)");
    pos_ = 0;
    fin_ = static_cast<std::size_t>(n);
    return true;
}

bool ArchivoFICC::LeerRegistro() {
    Registro.clear();
    largo_ = 80;
    // Once the reader has ended, every later call returns false with the end mark and reads
    // nothing.
    if (terminado_ || !MasDatos()) {
        terminado_ = true;
        Registro = MarcaFinFICC();
        return false;
    }
    if (tipo_ == 2) {
        // A line up to CR LF or a lone CR; only its first MaxLinea bytes kept.
        bool acabada = false;
        while (MasDatos()) {
            const std::uint8_t* inicio = buf_.data() + pos_;
            const std::size_t resto = fin_ - pos_;
            const void* cr = std::memchr(inicio, '\r', resto);
            const std::size_t n = cr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(cr) - inicio) : resto;
            // Bytes past MaxLinea are skipped but still consumed, so the next line starts in the
            // right place.
            const std::size_t cabe = std::min(n, MaxLinea - std::min(MaxLinea, Registro.size()));
            Registro.append(reinterpret_cast<const char*>(inicio), cabe);
            pos_ += n;
            if (cr) {
                ++pos_;
                // The LF after a CR may be in the next piece, so MasDatos refills before the test.
                // A CR with no LF after it also ends the line.
                if (MasDatos() && buf_[pos_] == '\n') ++pos_;
                acabada = true;
                break;
            }
        }
        // A last line with no CR records how many bytes were really read, up to 80.
        if (!acabada) largo_ = std::min<std::size_t>(Registro.size(), 80);
    } else {
        // For kinds 3 and 4, the 81st byte (the separator) is consumed but never stored.
        const std::size_t largo = tipo_ == 1 ? 80 : 81;
        std::size_t hechos = 0;
        while (hechos < largo && MasDatos()) {
            const std::size_t n = std::min(fin_ - pos_, largo - hechos);
            if (hechos < 80)
                Registro.append(reinterpret_cast<const char*>(buf_.data() + pos_), std::min(n, 80 - hechos));
            pos_ += n;
            hechos += n;
        }
        // largo_ holds the bytes actually read, up to 80, so a short final record shows its true
        // length even after padding.
        largo_ = std::min<std::size_t>(hechos, 80);
    }
    if (Registro.empty()) Registro = " ";
    // A record that starts with a byte of 13 or below ends the reading for good.
    if (static_cast<unsigned char>(Registro[0]) <= 13) {
        terminado_ = true;
        Registro = MarcaFinFICC();
        largo_ = 80;
        return false;
    }
    // Padding to 80 lets every column up to 80 be read; largo_ still tells how much was written.
    if (Registro.size() < 80) Registro.resize(80, ' ');
    ++numero_;
    return true;
}

// The file offset of the next unread byte: the reader's position minus the bytes still in the
// buffer.
std::uint64_t ArchivoFICC::Siguiente() const { return lectura_->Posicion() - (fin_ - pos_); }

// Drops the buffer and clears the end, and sets the record counter to registrosAntes so that
// numbering continues from that point.
bool ArchivoFICC::Posiciona(std::uint64_t posicion, std::uint64_t registrosAntes) {
    if (!lectura_->Posiciona(posicion)) return false;
    pos_ = fin_ = 0;
    terminado_ = false;
    numero_ = registrosAntes;
    return true;
}

std::unique_ptr<ArchivoFICC> OpenArchivo(const std::string& ruta, std::int16_t tipo) {
    // An unknown kind is refused before any open. A failed open is told apart by whether the path
    // exists.
    if (LongitudRegistro(tipo) == 0) throw ErrorSistema(5, "Llamada a procedimiento o argumento no válidos (OpenArchivo)");
    std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(ruta);
    if (!l) {
        if (!archivos().Estado(ruta).Existe()) throw ErrorSistema(53, "No se ha encontrado el archivo (OpenArchivo)");
        throw ErrorSistema(75, "Error de acceso a la ruta o el archivo (OpenArchivo)");
    }
    return std::make_unique<ArchivoFICC>(std::move(l), tipo);
}

// Reads three points per record. Each X, Y and Z comes from fixed columns in hundredths:
// "00012345" gives 123.45, and a value under 0.2 in size becomes 0.
PuntosRegistro LeerPuntosTramo(std::string_view r) {
    static const std::size_t col[3][3][2] = {
        {{3, 10}, {11, 19}, {20, 26}}, {{29, 36}, {37, 45}, {46, 52}}, {{55, 62}, {63, 71}, {72, 78}}};
    PuntosRegistro p;
    double* ejes[3] = {p.X, p.Y, p.Z};
    for (int k = 0; k < 3; ++k)
        for (int e = 0; e < 3; ++e) {
            const double v = NumeroColumnas(r, col[k][e][0], col[k][e][1]) * 0.01;
            ejes[e][k] = std::fabs(v) < 0.2 ? 0 : v;
        }
    while (p.Cuenta < 3 && !(p.X[p.Cuenta] == 0 && p.Y[p.Cuenta] == 0)) ++p.Cuenta;
    return p;
}

namespace {

// A number as the sets' writers put one in a column: blanks (or tabs) around it, a
// sign in front or after the fill zeros ("000-350"), figures with at most one
// decimal point.
bool TextoNumero(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    // Stricter than NumeroColumnas: it accepts no exponent and no trailing text. " 000-350 " and
    // "12.5" pass, while "1e5", "1.2.3" and "" fail.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    const std::size_t ceros = t.find_first_not_of('0', i);
    if (ceros != std::string_view::npos && ceros > i && t[ceros] == '-') i = ceros + 1;
    bool cifras = false, punto = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') cifras = true;
        else if (t[i] == '.' && !punto) punto = true;
        else return false;
    }
    return cifras;
}

}  // namespace

// Returns the first reason why a record's three points cannot be read, or "" when there is none.
// Columns come only from the largo bytes that were written, so padding counts as blank.
std::string FalloPuntosTramo(std::string_view r, std::size_t largo) {
    static const std::size_t col[3][3][2] = {
        {{3, 10}, {11, 19}, {20, 26}}, {{29, 36}, {37, 45}, {46, 52}}, {{55, 62}, {63, 71}, {72, 78}}};
    largo = std::min(largo, r.size());
    const std::string_view escrito = r.substr(0, largo);
    const auto vacio = [](std::string_view t) { return t.find_first_not_of(" \t") == std::string_view::npos; };
    for (const auto& punto : col) {
        std::string_view t[3];
        for (int e = 0; e < 3; ++e) {
            t[e] = Columnas(escrito, punto[e][0], punto[e][1]);
            if (!vacio(t[e]) && !TextoNumero(t[e]))
                return "columnas " + Numero(static_cast<std::int64_t>(punto[e][0])) + "-" +
                       Numero(static_cast<std::int64_t>(punto[e][1])) + " con \"" +
                       TextoColumnas(escrito, punto[e][0], punto[e][1]) + "\", que no es un número";
        }
        // A point begun whose X or Y, or a height begun, the end cuts.
        const bool empezado = !vacio(t[0]) || !vacio(t[1]) || !vacio(t[2]);
        // With largo 40, the second point's X in columns 29-36 has started it, but its Y ends at
        // 45. The result is "el archivo acaba en su columna 40".
        if ((empezado && largo < punto[1][1]) || (largo < punto[2][1] && !vacio(t[2])))
            return "el archivo acaba en su columna " + Numero(static_cast<std::int64_t>(largo));
    }
    return "";
}

// ---------------------------------------------------------------------------
// The tramo file

bool IdentificaTramosFICC(const std::string& ruta, VarianteFICC& variante) {
    std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(ruta);
    char c[3];
    // The file needs at least 160 bytes and a 'T' first. The second letter picks the family, and
    // MUC sets then pick their variant by the third letter.
    if (!l || l->Tamaño() < 160 || !l->Lee(c, 3) || c[0] != 'T') return false;
    switch (FamiliaDeLetraFICC(c[1])) {
        case FamiliaFICC::ClasicaUrbana: variante = VarianteFICC::ClasicoUrbana; return true;
        case FamiliaFICC::ClasicaRustica: variante = VarianteFICC::ClasicoRustica; return true;
        case FamiliaFICC::MUC: return VarianteMUCDeLetra(c[2], variante);
        default: return false;
    }
}

std::string LectorFICC::FiltroTramos() const {
    const Variante& v = Var(v_);
    const std::string e = v.extLarga;
    // A file-dialog filter of the form "description|patterns" that offers both the long extension
    // and ".t".
    if (v.muc) return std::string("Archivos de Tramos ") + v.ambito + " FICC-DGC-MUC (*." + e + ";*.t)|*." + e + ";*.t";
    return std::string("Archivos Tramos ") + v.ambito + " FICC-Clásico (*." + e + ";*.t)|*." + e + ";*.t";
}

std::string LectorFICC::ExtensionTramos() const { return Var(v_).extLarga; }

std::string TextoAmbitoFICC(VarianteFICC v) { return Var(v).ambito; }

// A refusal is a CabeceraTramos holding only its text, and ExplorarUnidades tests for one through
// TipoSeparador 0. rechazo clears c, so no field set earlier survives.
CabeceraTramos LectorFICC::AnalizarCabecera(const std::string& ruta, OyenteCalculo* oyente,
                                            const DudasAceptadas& aceptadas) const {
    const Variante& v = Var(v_);
    CabeceraTramos c;
    auto rechazo = [&](const std::string& texto) {
        c = CabeceraTramos{};
        c.Texto = texto;
        return c;
    };
    // A doubt to ask: refused as a No would refuse it, with the question.
    auto duda = [&](DudaCabecera d, const std::string& pregunta, const std::string& texto) {
        rechazo(texto);
        c.Duda = d;
        c.Pregunta = pregunta;
        return c;
    };
    const EstadoEntrada e = archivos().Estado(ruta);
    if (!e.Existe()) return rechazo("NO EXISTE.");
    std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(ruta);
    if (!l) return rechazo("ERROR 75 - Error de acceso a la ruta o el archivo");
    const std::uint64_t largo = l->Tamaño();
    if (largo < 160) return rechazo("DEMASIADO PEQUEÑO.");
    if (v.muc) {
        std::string carpeta, nombre, ext;
        if (!defGeneral::DivideRuta(ruta, carpeta, nombre, ext)) return rechazo("NO VALIDO.");
        const std::string n = defGeneral::Mayusculas(nombre);
        // For MUC sets, the file name must end in the key letter; otherwise the user is asked,
        // unless that doubt was already accepted.
        if ((n.empty() || n.back() != v.letraClave) && !aceptadas.Nombre)
            return duda(DudaCabecera::Nombre,
                        "El nombre del archivo (" + nombre + ") no acaba en '" + v.letraClave + "'." + CRLF +
                            "Puede que no sea FICC-DGC-MUC de " + v.ambito + "." + CRLF + CRLF + "¿Desea continuar?",
                        v.rustica ? "NO RUSTICA." : "NO URBANA.");
    }
    // A file smaller than the block is read whole. The open file is released before the header is
    // parsed.
    const std::uint64_t n = std::min(largo, BloqueAnalisis);
    std::vector<std::uint8_t> bloque(static_cast<std::size_t>(n));
    if (oyente) oyente->BarInicio(std::string("Analizando ...") + CRLF + ruta, 0, static_cast<double>(n));
    auto fin = [&] {
        if (oyente) oyente->BarFinal();
    };
    if (!l->Lee(bloque.data(), bloque.size())) {
        fin();
        return rechazo("ERROR 57 - Error de entrada/salida en el dispositivo");
    }
    l.reset();
    // The header is the first 80 bytes, which exist because the file has at least 160.
    const std::string_view cab(reinterpret_cast<const char*>(bloque.data()), 80);
    if (cab[0] != 'T') {
        fin();
        return rechazo("Carácter 1 de cabecera no es 'T'");
    }
    if (cab[1] != LetraFamiliaFICC(v_)) {
        fin();
        return rechazo(std::string("Carácter 2 de cabecera no es '") + LetraFamiliaFICC(v_) + "'");
    }
    std::string formato;
    if (v.muc) {
        formato = std::string(" ") + v.ambito;
        if (!LetraAmbitoAdmitida(v_, cab[2])) {
            if (!aceptadas.Letra3) {
                fin();
                return duda(DudaCabecera::Letra3,
                            std::string(v.texto3) + "." + CRLF + "Puede que no sea FICC-DGC-MUC de " + v.ambito + "." +
                                CRLF + CRLF + "¿Desea continuar?",
                            v.texto3);
            }
            // A third letter that the user accepted drops the scope word from the format line.
            formato.clear();
        }
    }
    if (v.rustica && !v.muc) {
        // Classic rural sets also keep the delegation from columns 6-7 and the municipality from
        // columns 9-11, clamped to int16.
        c.DelegacionCabecera = static_cast<std::int16_t>(std::clamp(EnteroColumnas(cab, 6, 7), -32768, 32767));
        c.MunicipioCabecera = static_cast<std::int16_t>(std::clamp(EnteroColumnas(cab, 9, 11), -32768, 32767));
    }
    // The two numbers name the set's folder and list: each must be written
    // with three figures, or the key would not be the seven characters they
    // are cut from ("8E8" in three columns is a number of nine figures).
    const std::int32_t provincia = EnteroColumnas(cab, 6, 8), municipio3 = EnteroColumnas(cab, 9, 11);
    if (provincia < 0 || provincia > 999 || municipio3 < 0 || municipio3 > 999) {
        fin();
        return rechazo("Municipio de cabecera (columnas 6 a 11) no válido");
    }
    // For example, province 28 and municipality 79 give "028079" followed by the variant's key
    // letter.
    c.ClaveMunicipio = defGeneral::FormatoNumeroFijo(provincia, 3, 0) +
                       defGeneral::FormatoNumeroFijo(municipio3, 3, 0) + v.letraClave;
    c.Escala = NumeroColumnas(cab, 69, 73);
    const std::string nombre = TextoColumnas(cab, 21, 46), empresa = TextoColumnas(cab, 48, 54);
    const std::string municipio = c.ClaveMunicipio.substr(0, c.ClaveMunicipio.size() - 1);
    std::string& t = c.Texto;
    t = "Archivo: " + ruta + CRLF;
    if (v.muc) t += "Formato FICC-DGC-MUC" + formato + CRLF;
    t += "Municipio: " + municipio + " " + nombre + CRLF;
    t += "Empresa: " + empresa + CRLF;
    if (v.muc) {
        t += "Fecha Origen: " + TextoColumnas(cab, 14, 19) + CRLF;
        t += "Fecha Edición: " + TextoColumnas(cab, 56, 61) + CRLF;
        t += "SIREF (Cód. EPSG): " + TextoColumnas(cab, 63, 67) + CRLF;
    } else {
        // The centroids are marked as angle-bearing when the name and company fields both read
        // "ANGULOC".
        c.AnguloCentroides = nombre == "ANGULOC" && empresa == "ANGULOC";
        t += "Fecha: " + TextoColumnas(cab, 56, 61) + CRLF;
    }
    t += "Escala: " + NumeroGeneral(c.Escala) + CRLF + CRLF;

    // The bar's step over the block's bytes is (n-1)/40 rounded, with 2 as the least.
    const std::size_t paso = std::max<std::size_t>(2, static_cast<std::size_t>(std::llround((n - 1) / 40.0)));
    std::uint64_t cr = 0, lf = 0;
    for (std::size_t i = 0; i < bloque.size(); ++i) {
        cr += bloque[i] == 13;
        lf += bloque[i] == 10;
        if (oyente && i % paso == 0) oyente->BarValor(static_cast<double>(i));
    }
    const std::string noLf = "No hay Saltos de Línea.", noCr = "No hay Retornos de Carro.";
    const std::string siLf = "Tiene Saltos de Línea.", siCr = "Tiene Retornos de Carro.";
    // No CR and no LF give kind 1, LF only gives 3, CR only gives 4, and both give 2. One stray
    // byte in the block is enough to change the kind.
    if (cr == 0 && lf == 0) {
        t += noLf + CRLF + noCr + CRLF;
        c.TipoSeparador = 1;
    } else if (cr == 0) {
        t += noCr + CRLF + siLf + CRLF;
        c.TipoSeparador = 3;
    } else if (lf == 0) {
        t += noLf + CRLF + siCr + CRLF;
        c.TipoSeparador = 4;
    } else {
        t += siCr + CRLF + siLf + CRLF;
        c.TipoSeparador = 2;
    }
    fin();
    return c;
}

// A unit's key is columns 2 to finClave. For MUC rural sets it is the nine columns 2-10, unless
// column 7 is a figure or either end of those nine is blank; then it is the eight columns 2-9.
std::string_view LectorFICC::ClaveUnidad(std::string_view r) const {
    const Variante& v = Var(v_);
    if (v.muc && v.rustica) {
        const std::string_view nueve = Columnas(r, 2, 10);
        const bool cifra7 = r.size() >= 7 && r[6] >= '0' && r[6] <= '9';
        if (!cifra7 && nueve.size() == 9 && nueve.front() != ' ' && nueve.back() != ' ') return nueve;
        return Columnas(r, 2, 9);
    }
    return Columnas(r, 2, v.finClave);
}

UnidadesTramos LectorFICC::ExplorarUnidades(const std::string& ruta, OyenteCalculo* oyente,
                                            const DudasAceptadas& aceptadas) const {
    UnidadesTramos u;
    u.Cabecera = AnalizarCabecera(ruta, oyente, aceptadas);
    // A refused header returns with no units and no scan.
    if (u.Cabecera.TipoSeparador == 0) return u;
    u.TextoCabecera = u.Cabecera.Texto;
    const std::uint64_t largo = archivos().Tamaño(ruta);
    // The expected record count is used only to scale the bar.
    const double esperados = std::nearbyint(static_cast<double>(largo) / LongitudRegistro(u.Cabecera.TipoSeparador));
    const std::int64_t paso = std::max<std::int64_t>(2, std::llround(esperados / 40));
    // The guard ends the bar even when OpenArchivo or a read throws.
    struct Fin {
        OyenteCalculo* o;
        ~Fin() {
            if (o) o->BarFinal();
        }
    };
    if (oyente) oyente->BarInicio("Buscando unidades de captura ...", 0, esperados);
    Fin fin{oyente};
    std::unique_ptr<ArchivoFICC> f = OpenArchivo(ruta, u.Cabecera.TipoSeparador);
    std::unordered_map<std::string, std::size_t> vistas;
    std::int64_t n = 0;
    while (f->LeerRegistro()) {
        ++n;
        if (oyente && n % paso == 0) oyente->BarValor(static_cast<double>(n));
        // Only a record that starts with '/' opens a capture unit.
        if (f->Registro[0] != '/') continue;
        const std::string clave(ClaveUnidad(f->Registro));
        // Units keep the order in which they first appear in the file, and each later sight of the
        // same raw key counts as a repeat.
        if (vistas.emplace(clave, u.Unidades.size()).second)
            u.Unidades.push_back(AnsiAUtf8(clave));
        else
            ++u.Repetidas;
    }
    u.NumRegistrosLeidos = static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
    u.TextoCabecera += CRLF + Numero(n) + " registros leídos." + CRLF;
    u.TextoCabecera += Numero(static_cast<std::int64_t>(u.Unidades.size())) +
                       " unidades de captura diferentes encontradas." + CRLF;
    if (u.Repetidas > 0)
        u.TextoCabecera += "Se encontraron " + Numero(u.Repetidas) + " unidades de captura repetidas." + CRLF;
    return u;
}

// ---------------------------------------------------------------------------
// DGC codes and attributes

AtributoFICC AtributoFICC::DeRegistro(std::string_view r) {
    AtributoFICC a;
    // The code comes from columns 1-6, the number from 7-16, the type from 18-23 and the text from
    // 25-80.
    a.CodigoDGC = EnteroColumnas(r, 1, 6);
    a.Numero = EnteroColumnas(r, 7, 16);
    a.TipoAtr = TextoColumnas(r, 18, 23);
    a.TextoAtr = TextoColumnas(r, 25, 80);
    return a;
}

std::string TextoCodigoDGC(std::int32_t codigo) {
    // Zero-pads to six figures and keeps the last six: 1150 gives "001150" and 1234567 gives
    // "234567".
    const std::string s = "000000" + std::to_string(codigo);
    return s.substr(s.size() - 6);
}

namespace {
// Puts the code in the high 32 bits and the number in the low 32, so each pair has its own key.
std::uint64_t ClaveAtributo(std::int32_t codigo, std::int32_t numero) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(codigo)) << 32) |
           static_cast<std::uint32_t>(numero);
}
}  // namespace

// MUC variants are always treated as MUC-only, whatever soloMUC says.
CodigosDGC::CodigosDGC(VarianteFICC v, clDat& dat, bool soloMUC) : v_(v), dat_(dat), soloMUC_(soloMUC || EsMUC(v)) {}

void CodigosDGC::AñadeAtributo(const AtributoFICC& a) {
    // For a repeated code and number, the record is stored but the index keeps the first one,
    // which is what BuscarAtributo answers.
    indice_.emplace(ClaveAtributo(a.CodigoDGC, a.Numero), atributos_.size());
    atributos_.push_back(a);
}

void CodigosDGC::BorraAtributos() {
    atributos_.clear();
    indice_.clear();
}

bool CodigosDGC::BuscarAtributo(std::int32_t codigo, std::int32_t numero, std::string& tipo, std::string& texto) {
    const auto i = indice_.find(ClaveAtributo(codigo, numero));
    if (i == indice_.end()) return false;
    tipo = atributos_[i->second].TipoAtr;
    texto = atributos_[i->second].TextoAtr;
    // Counts every successful look-up, repeats included.
    ++AtributosUsados;
    return true;
}

bool CodigosDGC::CodigoAdmitido(const std::string& codigo) {
    // TipoCodigo and EstiloCodigo take no code argument; they are read after the search succeeds.
    if (!dat_.BuscaCodigo(codigo)) return false;
    const std::int16_t muc = soloMUC_ ? 1 : 0;
    return EsRustica(v_) ? defDat::EstiloPermitidoRustica(dat_.TipoCodigo(), dat_.EstiloCodigo(), muc)
                         : defDat::EstiloPermitidoUrbana(dat_.TipoCodigo(), dat_.EstiloCodigo(), muc);
}

void CodigosDGC::NormalizarSubparcela(std::string& subparcela, const std::string& codigo) const {
    const std::string t = defGeneral::QuitaBlancos(subparcela);
    // A blank subparcel, or one of up to four zeros, becomes "0".
    if (t.empty() || t == "0" || t == "00" || t == "000" || t == "0000") {
        subparcela = "0";
        return;
    }
    // Outside MUC, only the four listed codes are normalised. A '#' subparcel, or normalising
    // turned off, keeps the trimmed text.
    if (!NormalizarSubparcelas || t[0] == '#' ||
        (!EsMUC(v_) && codigo != "125501" && codigo != "145510" && codigo != "135501" && codigo != "125502")) {
        subparcela = t;
        return;
    }
    std::string s = defGeneral::Minusculas(t);
    // A lower-cased short code is kept as it is; otherwise the original text goes through
    // NormalizaSubparcela.
    if (!defGeneral::EsCodigoCorto(s)) s = defGeneral::NormalizaSubparcela(t);
    subparcela = defGeneral::QuitaBlancos(s);
}

// Compares the code with the number in manual slot k; a slot that does not parse never matches.
bool CodigosDGC::EsCodigoManual(std::int32_t codigo, int k) const {
    double valor = 0;
    try {
        valor = defGeneral::ValNum(CodigosManuales[k]);
    } catch (const ErrorSistema&) {
        return false;
    }
    return static_cast<double>(codigo) == valor;
}

std::string CodigosDGC::CodigoManual(std::int32_t codigo, std::string_view r) const {
    const std::string etiqueta = TextoColumnas(r, 33, 39);
    // The label in columns 33-39 counts when it starts with '#' or is longer than one character.
    // In that case a "0" subparcel becomes "#".
    const bool real = (!etiqueta.empty() && etiqueta[0] == '#') || LongitudCaracteres(etiqueta) > 1;
    std::int32_t parcela = EnteroColumnas(r, 48, 52);
    if (parcela < 1) parcela = 0;
    std::string sub = TextoColumnas(r, 53, 56);
    NormalizarSubparcela(sub, std::string(Columnas(r, 2, 7)));
    if (sub == "0" && real) sub = "#";
    const bool desc = parcela >= 9000 && parcela <= 9999;
    // Slots 0-2 hold the codes to replace, and slots 3-9 hold what replaces them. A parcel of 9500
    // that matches slot 1 gives slot 7, and slot 2 with subparcel "0" gives slot 9.
    for (int k = 0; k < 3; ++k) {
        if (!EsCodigoManual(codigo, k)) continue;
        switch (k) {
            case 0: return CodigosManuales[desc ? 4 : 3];
            case 1: return CodigosManuales[desc ? 7 : sub == "0" ? 6 : 5];
            default: return CodigosManuales[sub == "0" ? 9 : 8];
        }
    }
    return {};
}

std::string CodigosDGC::TransformarCodigoDGC(std::int32_t codigo, std::string_view registro) {
    // Manual centroids apply only to classic rural sets with CentroidesManuales set, and they
    // bypass both the table and the admission check.
    if (EsRustica(v_) && !EsMUC(v_) && CentroidesManuales)
        for (int k = 0; k < 3; ++k)
            if (EsCodigoManual(codigo, k)) return CodigoManual(codigo, registro);
    const std::string s = TextoCodigoDGC(codigo);
    // With no table, the six-figure code is used as it is if the document admits it.
    if (!Tabla) return CodigoAdmitido(s) ? s : std::string();
    // Tries the table's transformations in order 1, 2, …; the first admitted one wins, and an
    // empty answer ends the search.
    for (std::int32_t orden = 1; orden > 0; ++orden) {
        const std::string t = Tabla->TransfCodExt(s, orden);
        if (t.empty()) return {};
        if (CodigoAdmitido(t)) return t;
    }
    return {};
}

bool CodigosDGC::BuscarCodigoDGC(std::int32_t codigo, std::string& mensaje, std::string_view registro) {
    const std::string t = defGeneral::QuitaBlancos(TransformarCodigoDGC(codigo, registro));
    const std::string dgc = std::to_string(codigo);
    if (t.empty()) {
        mensaje = "Código DGC " + dgc + " no encontrado en " + "tabla de transformación o su transformada no existe en lista ";
        if (EsMUC(v_))
            mensaje += "de códigos o no es MUC.";
        else
            mensaje += std::string("de códigos o no es de ") + Var(v_).ambitoMin + (soloMUC_ ? " o no es MUC." : ".");
        return false;
    }
    // The trimmed transformation must also be found by BuscaCodigo.
    if (!dat_.BuscaCodigo(t)) {
        mensaje = "Código DGC " + dgc + " (transformado a " + t + ") no existe en lista de códigos.";
        return false;
    }
    mensaje.clear();
    return true;
}

bool CodigosDGC::AñadirCodigoCoincidente(std::string_view r, cldGElto& elemento, std::string& mensaje) {
    // An element takes at most three coincident codes.
    if (elemento.NCoincidencias() >= 3) {
        mensaje = "Demasiadas coincidencias de código";
        return false;
    }
    const std::int32_t d = EnteroColumnas(r, 2, 7);
    const std::string t = defGeneral::QuitaBlancos(TransformarCodigoDGC(d, r));
    const std::string dgc = std::to_string(d);
    if (t.empty()) {
        mensaje = "Código DGC coincidente " + dgc + " no encontrado en tabla de transformación o su transformada" +
                  (EsMUC(v_) ? " no existe en lista de códigos o no es MUC." : " no existe en lista de códigos.");
        return false;
    }
    // Classic sets also check the transformed code by name; MUC sets skip this check.
    if (!EsMUC(v_) && !dat_.BuscaCodigoNombre(t)) {
        mensaje = "Código DGC coincidente " + dgc + " (transformado a " + t + ") no existe en lista de códigos.";
        return false;
    }
    const std::int32_t numero = EnteroColumnas(r, 71, 80);
    // The number comes from columns 71-80 and is kept as its magnitude. The int32 minimum, which
    // has no positive counterpart, becomes 0.
    elemento.AñadeCoincidencia(numero == std::numeric_limits<std::int32_t>::min() ? 0 : std::abs(numero), t);
    mensaje.clear();
    return true;
}
