#include "core/base/defGeneral_codigos.h"

#include <cmath>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "platform/Archivos.h"

namespace defGeneral {

namespace {

constexpr std::string_view LetrasCodigo = "ABCDEFGHJKLMNPQRSTUVXYZ";     // no I, O, W
constexpr std::u32string_view LetrasSubparcela = U"abcdefghijklmnpqrstuvwz";  // no o, x, y
constexpr std::string_view FilasMGRS = "ABCDEFGHJKLMNPQRSTUV";           // no I, O

bool EsCifra(char32_t c) { return c >= U'0' && c <= U'9'; }

bool SoloCifras(std::u32string_view t) {
    if (t.empty()) return false;
    for (char32_t c : t)
        if (!EsCifra(c)) return false;
    return true;
}

bool EsCero(std::u32string_view t) { return t == U"0" || t == U"00" || t == U"000" || t == U"0000"; }

char32_t CambiaCaso(char32_t c, bool aMayusculas) {
    if (aMayusculas) {
        if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    } else {
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    }
    return c;
}

std::u32string CambiaCaso(std::u32string t, bool aMayusculas) {
    for (char32_t& c : t) c = CambiaCaso(c, aMayusculas);
    return t;
}

// R right-aligned in 4 characters: blanks in front, or its last 4 characters.
std::string Alinea4(const std::u32string& r) {
    if (r.size() >= 4) return CodificaUtf8(std::u32string_view(r).substr(r.size() - 4));
    return std::string(4 - r.size(), ' ') + CodificaUtf8(r);
}

std::u32string QuitaCerosIzquierda(std::u32string_view cifras) {
    const auto p = cifras.find_first_not_of(U'0');
    return p == std::u32string_view::npos ? std::u32string() : std::u32string(cifras.substr(p));
}

// Reads a number written with "." as decimal point: a part that holds a ","
// is not one. A value too large for a 64-bit float is not one either.
bool LeeNumeroPunto(const std::string& parte, double& valor) {
    if (parte.find(',') != std::string::npos) return false;
    std::string copia = parte;
    if (!EsNumero(copia)) return false;
    try {
        valor = ValNum(copia);
    } catch (const ErrorSistema&) {
        return false;
    }
    return true;
}

// One line "x,y" of a georeference: the values on both sides of the first
// comma, read with ValNum (so a second comma reads as a decimal point).
bool LeeLineaCoordenadas(const std::string& linea, double& x, double& y) {
    const auto c = linea.find(',');
    if (c == std::string::npos || c == 0 || c + 1 >= linea.size()) return false;
    try {
        x = ValNum(linea.substr(0, c));
        y = ValNum(linea.substr(c + 1));
    } catch (const ErrorSistema&) {
        return false;
    }
    return true;
}

// Bytes that two lines of coordinates can need, with room to spare: a
// georeference file is read no further than this.
constexpr std::uint64_t MaxDosLineas = 4096;

// The first two lines of a text file, each ended by CR, LF or CR LF (the
// second may end with the file). False when the file has fewer lines, is not
// a regular file, or holds no two lines in its first MaxDosLineas bytes.
bool LeeDosLineas(const std::string& ruta, std::string (&lineas)[2]) {
    std::vector<std::uint8_t> datos;
    if (!archivos().Lee(ruta, datos, MaxDosLineas + 1)) return false;
    const bool cortado = datos.size() > MaxDosLineas;
    if (cortado) datos.resize(MaxDosLineas);
    int n = 0;
    bool cr = false, pendiente = false;
    for (std::size_t i = 0; i < datos.size() && n < 2; ++i) {
        const char c = static_cast<char>(datos[i]);
        if (c == '\n' && cr) {
            cr = false;
            continue;
        }
        cr = c == '\r';
        if (c == '\r' || c == '\n') {
            ++n;
            pendiente = false;
        } else {
            lineas[n] += c;
            pendiente = true;
        }
    }
    if (n < 2 && pendiente && !cortado) ++n;
    return n == 2;
}

// Last figure of a whole non-negative number held in a double.
char UltimaCifra(double v) { return static_cast<char>('0' + static_cast<std::int64_t>(v) % 10); }
std::string DosUltimasCifras(double v) {
    const auto n = static_cast<std::int64_t>(v) % 100;
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// Letters of the MGRS 100-kilometre square of a zone, for the squares the
// cadastre of these zones uses; empty when there is none.
std::string CuadradoCienKm(std::int16_t huso, double e, double n) {
    struct Huso {
        std::int16_t huso;
        int eMin, eMax, nMin, nMax;
        std::string_view columnas;
    };
    constexpr Huso Husos[] = {
        {27, 7, 7, 30, 31, "STUVWXYZ"},
        {28, 2, 6, 30, 32, "ABCDEFGH"},
        {29, 4, 7, 39, 48, "JKLMNPQR"},
        {30, 2, 7, 39, 48, "STUVWXYZ"},
        {31, 2, 6, 39, 48, "ABCDEFGH"},
    };
    for (const auto& h : Husos) {
        if (h.huso != huso) continue;
        if (!(e >= h.eMin && e <= h.eMax && n >= h.nMin && n <= h.nMax)) return "";
        const int ie = static_cast<int>(e), in = static_cast<int>(n);
        const int fila = (in + (huso % 2 == 0 ? 5 : 0)) % 20;
        return {h.columnas[ie - 1], FilasMGRS[fila]};
    }
    return "";
}

// Index of the band a coordinate falls in inside a cell, each band taken only
// when the coordinate lies strictly below its upper limit.
int Banda(double v, double origen, double paso, int bandas) {
    for (int i = 1; i < bandas; ++i)
        if (v < origen + paso * i) return i - 1;
    return bandas - 1;
}

// Letter of one of the 2-by-4 eighths of a square ("A" south-west, "H"
// north-east).
char LetraOctavo(double x, double y, double lado) {
    const double bx = std::floor(x / lado) * lado, by = std::floor(y / lado) * lado;
    const int c = Banda(x, bx, lado / 2, 2);
    const int r = Banda(y, by, lado / 4, 4);
    return "ABCDEFGH"[2 * r + c];
}

}  // namespace

// ---- Text helpers ----

std::string QuitaBlancos(std::string_view texto) {
    const auto a = texto.find_first_not_of(' ');
    if (a == std::string_view::npos) return "";
    return std::string(texto.substr(a, texto.find_last_not_of(' ') - a + 1));
}

namespace {
// Plain ASCII changes case byte by byte, with the same result and without
// decoding; any other text goes through its characters.
std::string CambiaCasoTexto(std::string_view texto, bool aMayusculas) {
    std::string r(texto);
    for (char& c : r) {
        if (static_cast<unsigned char>(c) >= 0x80) return CodificaUtf8(CambiaCaso(DecodificaUtf8(texto), aMayusculas));
        c = static_cast<char>(CambiaCaso(static_cast<char32_t>(c), aMayusculas));
    }
    return r;
}
}  // namespace

std::string Mayusculas(std::string_view texto) { return CambiaCasoTexto(texto, true); }
std::string Minusculas(std::string_view texto) { return CambiaCasoTexto(texto, false); }

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
    return CambiaCaso(DecodificaUtf8(a), true) == CambiaCaso(DecodificaUtf8(b), true);
}

// ---- Two-character and one-character codes ----

std::string CodigoDosCaracteres(std::int32_t numero) {
    if (numero < 0) numero = 0;
    if (numero >= 330) return "Z+";
    if (numero < 100) return {static_cast<char>('0' + numero / 10), static_cast<char>('0' + numero % 10)};
    return {LetrasCodigo[numero / 10 - 10], static_cast<char>('0' + numero % 10)};
}

std::int32_t ValorDosCaracteres(const std::string& codigo) {
    const std::u32string t = DecodificaUtf8(Mayusculas(QuitaBlancos(codigo)));
    if (t.empty() || t.size() > 2) return 0;
    if (t.size() == 1) return EsCifra(t[0]) ? static_cast<std::int32_t>(t[0] - U'0') : 0;
    if (EsCifra(t[0])) return EsCifra(t[1]) ? static_cast<std::int32_t>((t[0] - U'0') * 10 + (t[1] - U'0')) : 0;
    if (t[0] >= 0x80 || !EsCifra(t[1])) return 0;
    const auto p = LetrasCodigo.find(static_cast<char>(t[0]));
    if (p == std::string_view::npos) return 0;
    return (static_cast<std::int32_t>(p) + 1 + 9) * 10 + static_cast<std::int32_t>(t[1] - U'0');
}

std::string CaracterCodigo(std::int16_t indice) {
    if (indice >= 0 && indice <= 25) return std::string(1, static_cast<char>('A' + indice));
    if (indice >= 30 && indice <= 39) return std::string(1, static_cast<char>('0' + indice - 30));
    return "A";
}

std::int16_t ValorCaracterCodigo(const std::string& texto) {
    const std::string t = Mayusculas(QuitaBlancos(texto));
    if (t.empty()) return 99;
    const char c = t[0];
    if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(c - 'A');
    if (c >= '0' && c <= '9') return static_cast<std::int16_t>(c - '0' + 30);
    return 99;
}

// ---- Sub-parcel codes ----

bool EsCodigoCorto(std::string& codigo) {
    const std::u32string t = DecodificaUtf8(QuitaBlancos(codigo));
    if (EsCero(t)) {
        codigo = "   0";
        return true;
    }
    if (t.empty() || t.size() > 3) return false;
    for (char32_t c : t)
        if (LetrasSubparcela.find(c) == std::u32string_view::npos) return false;
    codigo = Alinea4(t);
    return true;
}

std::string NormalizaSubparcela(const std::string& codigo) {
    std::u32string t = CambiaCaso(DecodificaUtf8(QuitaBlancos(codigo)), false);
    if (t.empty() || EsCero(t)) return "   0";
    if (SoloCifras(t)) {
        t = QuitaCerosIzquierda(t);
        if (t.empty()) t.push_back(U'0');
    }
    for (char32_t c : t)
        if (std::u32string_view(U"oxy?ñçüáéíóúàèìòù").find(c) != std::u32string_view::npos) return Alinea4(t);

    std::u32string a;
    for (char32_t c : t)
        if (EsCifra(c) || (c >= U'a' && c <= U'z')) a += c;
    if (a.empty() || EsCero(a)) return "   0";

    auto letra = [](long k) { return LetrasSubparcela[static_cast<std::size_t>(k - 1)]; };
    if (SoloCifras(a)) {
        // Bijective base-23 numbering on the sub-parcel letters, up to "zzz".
        const std::u32string sin = QuitaCerosIzquierda(a);
        if (sin.empty()) return "   0";
        if (sin.size() > 5) return Alinea4(a);
        long n = 0;
        for (char32_t c : sin) n = n * 10 + static_cast<long>(c - U'0');
        if (n <= 23) return Alinea4(std::u32string(1, letra(n)));
        if (n <= 552) {
            const long v = (n - 1) / 23;
            return Alinea4({letra(v), letra(n - 23 * v)});
        }
        if (n <= 12719) {
            const long v = (n - 24) / 529;
            const long w = n - 529 * v;
            const long u = (w - 1) / 23;
            return Alinea4({letra(v), letra(u), letra(w - 23 * u)});
        }
        return Alinea4(a);
    }

    // Letters with a figure suffix: "a2" is the second sub-parcel under "a".
    std::u32string letras;
    int cifras = 0;
    long d = 0;
    for (char32_t c : a) {
        if (!EsCifra(c)) {
            letras += c;
        } else if (c != U'0') {
            ++cifras;
            d = static_cast<long>(c - U'0');
        }
    }
    if (cifras > 1) return Alinea4(a);
    if (cifras == 0 || d == 1) return Alinea4(letras);
    return Alinea4(std::u32string(1, letra(d - 1)) + letras);
}

// ---- Coordinate pairs ----

bool LeeParXY(const std::string& texto, double& x, double& y, double& z) {
    const std::string t = QuitaBlancos(texto);
    if (LongitudCaracteres(t) < 2) return false;
    const auto c = t.find(',');
    if (c == std::string::npos || c == 0 || c + 1 >= t.size()) return false;
    if (!LeeNumeroPunto(t.substr(0, c), x)) return false;
    std::string resto = t.substr(c + 1);
    const auto c2 = resto.find(',');
    if (c2 == 0) return false;
    if (c2 != std::string::npos && c2 + 1 < resto.size()) {
        if (!LeeNumeroPunto(resto.substr(0, c2), y)) return false;
        double v;
        if (LeeNumeroPunto(resto.substr(c2 + 1), v)) z = v;
        return true;
    }
    if (c2 != std::string::npos) resto.pop_back();
    return LeeNumeroPunto(resto, y);
}

bool LeeArchivoCoordenadas(const std::string& ruta, double& x1, double& y1, double& x2, double& y2) {
    // Any failure of the reading (a folder, a device error) gives false.
    std::string lineas[2];
    try {
        if (!LeeDosLineas(ruta, lineas)) return false;
    } catch (const std::exception&) {
        return false;
    }
    if (!LeeLineaCoordenadas(lineas[0], x1, y1)) return false;
    if (!LeeLineaCoordenadas(lineas[1], x2, y2)) return false;
    if (x1 == x2 || y1 == y2) return false;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return true;
}

namespace {

// The ".geo" name and, when it exists, its own state (links not followed).
std::string BuscaArchivoGeo(const std::string& rutaImagen, const std::string& extension, EstadoEntrada& estado) {
    estado = {};
    const std::string ruta = QuitaBlancos(rutaImagen);
    std::string carpeta, nombre, ext;
    if (!DivideRutaUltimoPunto(ruta, carpeta, nombre, ext)) return "";
    const std::size_t barra = ruta.rfind('/');
    const std::string delante = barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
    std::string base = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    base = base.substr(0, base.find('.'));
    if (base.empty()) return "";
    // The name as written first (one look), then any case of it.
    const std::string exacta = delante + base + ".geo";
    if (estado = archivos().Estado(exacta, false); estado.Existe()) return exacta;
    const std::string existente = ResuelveSinMayusculas(exacta);
    if (existente != exacta) {
        if (estado = archivos().Estado(existente, false); estado.Existe()) return existente;
    }
    return delante + base + extension;
}

}  // namespace

std::string NombreArchivoGeo(const std::string& rutaImagen, const std::string& extension) {
    EstadoEntrada estado;
    return BuscaArchivoGeo(rutaImagen, extension, estado);
}

std::string NombreArchivoGeo(const std::string& rutaImagen, bool& esArchivo) {
    EstadoEntrada estado;
    std::string geo = BuscaArchivoGeo(rutaImagen, ".geo", estado);
    esArchivo = estado.EsArchivo() || (estado.tipo == TipoEntrada::Enlace && archivos().Estado(geo).EsArchivo());
    return geo;
}

// ---- UTM lettering ----

bool CuadriculaUTM(double x, double y, std::string& manzana, std::string& hoja, std::int32_t escala,
                   std::int16_t huso, bool diseminado) {
    manzana = "0";
    hoja.clear();
    if (!(std::floor(x) >= 100000) || !(std::floor(y) >= 1000000)) return false;
    const std::string sq = CuadradoCienKm(huso, std::floor(x / 100000), std::floor(y / 100000));
    if (sq.empty()) return false;

    if (diseminado) {
        hoja = "00" + sq + UltimaCifra(std::floor(x / 10000)) + UltimaCifra(std::floor(y / 10000)) +
               LetraOctavo(x, y, 10000);
        const double cx = std::floor(x / 5000) * 5000, cy = std::floor(y / 2500) * 2500;
        const int c = Banda(x, cx, 1000, 5);
        const int r = Banda(y, cy, 500, 5);
        const int celda = (4 - r) * 5 + c + 1;
        manzana = {static_cast<char>('0' + celda / 10), static_cast<char>('0' + celda % 10)};
        return true;
    }

    std::string letra;
    if (escala == 1000)
        letra = y > std::floor(y / 1000) * 1000 + 500 ? "N" : "S";
    else if (escala == 500)
        letra = std::string(1, LetraOctavo(x, y, 1000));
    hoja = sq + UltimaCifra(std::floor(x / 10000)) + UltimaCifra(std::floor(y / 10000)) +
           UltimaCifra(std::floor(x / 1000)) + UltimaCifra(std::floor(y / 1000)) + letra;

    // Cells of the 100-metre square, numbered in a spiral from the south-west
    // corner that ends in the centre.
    static constexpr char Espiral[3][3] = {{'1', '8', '7'}, {'2', '9', '6'}, {'3', '4', '5'}};
    const double hx = std::floor(x / 100) * 100, hy = std::floor(y / 100) * 100;
    const int c = x < hx + 33.3 ? 0 : x < hx + 66.6 ? 1 : 2;
    const int r = y < hy + 33.3 ? 0 : y < hy + 66.6 ? 1 : 2;
    manzana = DosUltimasCifras(std::floor(x / 100)) + DosUltimasCifras(std::floor(y / 100)) + Espiral[r][c];
    return true;
}

std::string BandaLatitudUTM(double y) {
    static constexpr char Bandas[] = "OPQRSTUVWXYZ";
    for (int k = 11; k >= 1; --k)
        if (y > k * 80000000.0 / 90) return std::string(1, Bandas[k]);
    return "O";
}

// ---- Names of line styles, point symbols and fill patterns ----

std::string NombreTipoLinea(std::int16_t numero) {
    switch (numero) {
        case -1: return "Lin.Sb.Usuario";
        case 0: return "Continua";
        case 1: return "Trazos";
        case 2: return "Punto y Raya";
        case 3: return "Contorno Arbol";
        case 4: return "Arcos";
        case 11: return "Puntos";
        case 12: return "Senda";
        case 13: return "Dirección";
        case 21: return "Nación";
        case 22: return "Autonomía";
        case 23: return "Provincia";
        case 24: return "Municipio";
        case 25: return "Barrio";
        case 31: return "Cuadrados";
        case 32: return "Rectángulos";
        case 33: return "Círculos";
        case 34: return "Triángulos";
        case 35: return "SemiFlecha";
        case 36: return "Flecha";
        case 37: return "Ferrocarril";
        case 38: return "Ferrocarril Doble";
        case 39: return "Seto";
        case 40: return "Ribazo";
        case 41: return "Alambrada";
        case 42: return "Valla";
        case 43: return "Tapia";
        case 44: return "Murete";
        case 45: return "Valla+Alambrada";
        case 46: return "Tapia+Alambrada";
        case 47: return "Murete+Alambrada";
        case 48: return "Escarpado";
        default: return "?";
    }
}

std::string NombreSimbolo(std::int16_t numero) {
    static constexpr const char* Nombres[] = {
        "Punto",       "Cuadrado",   "Círculo",     "Aspa",       "Cruz",     "Triángulo",
        "Vértice",     "Pozo",       "Torre",       "Rectángulo", "Rombo",    "Farola1",
        "Arbol",       "Flecha",     "FlechaCorta", "FlechaAco1", "FlechaAco2", "Acota1",
        "FlechaDoble", "Norte",      "SeñalNivelación", "Fuente", "Farola2",  "Garaje",
    };
    if (numero == -1) return "Usuario";
    if (numero >= 0 && numero < static_cast<std::int16_t>(std::size(Nombres))) return Nombres[numero];
    return "?";
}

std::string NombreTrama(std::int16_t numero) {
    switch (numero) {
        case 0: return "Mancha de color";
        case 2: return "Líneas horizontales";
        case 3: return "Líneas verticales";
        case 4: return "Líneas inclinadas 45º";
        case 5: return "Líneas inclinadas 135º";
        case 6: return "Cuadrados";
        case 7: return "Rombos";
        default: return "?";
    }
}

}  // namespace defGeneral
