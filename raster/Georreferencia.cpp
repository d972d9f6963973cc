/*
 * Reads, checks and writes the georeference of images: a ".GEO" with the outer edges of the
 * extent, world files with the pixel size and the centre of the upper-left pixel, and ER Mapper
 * headers. Text files go through LeeLineas, which reads a bounded amount and splits it into lines,
 * and then through Valor, which turns a line into a finite number or nothing. MundoDeGeo and
 * GeoDeMundo convert between the two forms for a given pixel count. ConvertirERSaGEO runs
 * LeeCabeceraERS, CompruebaCabeceraERS, TextoRotacionERS and TextoArchivoGeo in that order, writes
 * the ".GEO" with EscribeArchivoSeguro and returns a text report.
 */
#include "raster/Georreferencia.h"

#include <cmath>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"

using defGeneral::FormatoNumero;
using defGeneral::Minusculas;
using defGeneral::QuitaBlancos;

namespace {

// Six numbers of a world file need far fewer bytes: nothing past these is read.
constexpr std::uint64_t MaxMundo = 4096;
// A header describes its raster in a few kilobytes; lines past this are not read.
constexpr std::uint64_t MaxCabecera = 1024 * 1024;
// What the identification of a header reads of it.
constexpr std::uint64_t MaxFirmaCabecera = 4096;

// The lines of the first `maximo` bytes of a file, each ended by CR, LF or
// CR LF. The last line counts when the file ends after it, not when the read
// stopped inside it. False when the file cannot be read.
bool LeeLineas(const std::string& ruta, std::uint64_t maximo, std::vector<std::string>& lineas) {
    lineas.clear();
    std::vector<std::uint8_t> datos;
    try {
        // Asking for one byte past the cap tells a file of exactly `maximo` bytes, which is read
        // whole, from a longer one, which is cut. An exception from the read counts as a failure,
        // like a refused read.
        if (!archivos().Lee(ruta, datos, maximo + 1)) return false;
    } catch (const std::exception&) {
        return false;
    }
    const bool cortado = datos.size() > maximo;
    // Cut back to the cap so the extra byte never reaches a line; `cortado` then drops the partial
    // line at the end.
    if (cortado) datos.resize(maximo);
    std::string actual;
    bool pendiente = false;
    for (std::size_t i = 0; i < datos.size(); ++i) {
        const char c = static_cast<char>(datos[i]);
        if (c == '\r' || c == '\n') {
            lineas.push_back(std::move(actual));
            actual.clear();
            pendiente = false;
            // CR followed by LF is one line end, not two: "a\r\nb" gives two lines, while "a\r\rb"
            // gives three, the middle one empty.
            if (c == '\r' && i + 1 < datos.size() && datos[i + 1] == '\n') ++i;
        } else {
            actual += c;
            pendiente = true;
        }
    }
    // A text without a final line end keeps its last line. An empty file, or one that ends in a
    // line end, adds no line here.
    if (pendiente && !cortado) lineas.push_back(std::move(actual));
    return true;
}

// ValNum without its overflow error: nothing for a number too large.
std::optional<double> Valor(const std::string& texto) {
    try {
        // ValNum throws ErrorSistema on overflow. An infinite or NaN result is refused as well, so
        // callers only ever see finite values.
        const double v = defGeneral::ValNum(texto);
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    } catch (const ErrorSistema&) {
        return std::nullopt;
    }
}

// Blanks and tabs taken off both ends (headers are indented with tabs).
std::string SinEspacios(const std::string& t) {
    const std::size_t i = t.find_first_not_of(" \t");
    if (i == std::string::npos) return "";
    // Example: " \tx y\t" gives "x y"; inner blanks stay.
    return t.substr(i, t.find_last_not_of(" \t") - i + 1);
}

bool Contiene(const std::string& lineaMinusculas, const char* clave) {
    // The caller lowers the line once; only the key is lowered here, on every call.
    return lineaMinusculas.find(Minusculas(clave)) != std::string::npos;
}

}  // namespace

bool NombresDeImagen(const std::string& rutaImagen, NombresGeorreferencia& n) {
    n = {};
    std::string carpeta, nombre, extension;
    const std::string ruta = QuitaBlancos(rutaImagen);
    // Both refusals return with every name empty, because `n` was cleared above.
    if (!defGeneral::DivideRutaUltimoPunto(ruta, carpeta, nombre, extension) || nombre.empty()) return false;
    const std::string geo = defGeneral::NombreArchivoGeo(ruta, ".GEO");
    if (geo.empty()) return false;
    // The image's path without the extension after its last ".".
    const std::string base = extension.empty() ? ruta : ruta.substr(0, ruta.size() - extension.size() - 1);
    n.GEO = geo;
    n.TFW = defGeneral::ResuelveSinMayusculas(base + ".TFW");
    n.JGW = defGeneral::ResuelveSinMayusculas(base + ".JGW");
    n.SDW = defGeneral::ResuelveSinMayusculas(base + ".SDW");
    return true;
}

std::string TextoArchivoGeo(const ExtensionGeo& e) {
    return FormatoNumero(e.XMin, 1, 5) + "," + FormatoNumero(e.YMin, 1, 5) + "\r\n" + FormatoNumero(e.XMax, 1, 5) +
           "," + FormatoNumero(e.YMax, 1, 5) + "\r\n";
}

bool LeeArchivoMundo(const std::string& ruta, ArchivoMundo& m) {
    m = {};
    std::vector<std::string> lineas;
    // Six lines must lie within the first 4096 bytes; lines after the sixth are ignored.
    if (!LeeLineas(ruta, MaxMundo, lineas) || lineas.size() < 6) return false;
    // Pointers in file order let one loop fill the six fields. The first unreadable line fails the
    // whole file and leaves `m` partly filled.
    double* campos[6] = {&m.TamañoX, &m.Giro1, &m.Giro2, &m.TamañoY, &m.CentroX, &m.CentroY};
    for (int i = 0; i < 6; ++i) {
        const std::optional<double> v = Valor(lineas[static_cast<std::size_t>(i)]);
        if (!v) return false;
        *campos[i] = *v;
    }
    return true;
}

std::string TextoArchivoTFW(const ArchivoMundo& m) {
    std::string t;
    // The rotation terms are written as 0 whatever Giro1 and Giro2 hold, so a rotated world comes
    // out unrotated.
    for (double v : {m.TamañoX, 0.0, 0.0, m.TamañoY, m.CentroX, m.CentroY}) t += FormatoNumero(v, 1, 14) + "\r\n";
    return t;
}

ValidezMundo CompruebaMundo(const ArchivoMundo& m) {
    // The tests are written as negations so that a NaN size also gives Invalida; a size of exactly
    // 0 is refused too.
    if (!(m.TamañoX > 0) || !(m.TamañoY < 0)) return ValidezMundo::Invalida;
    // Rotation is judged only once the sizes pass, so a world with bad sizes and a rotation
    // reports Invalida.
    if (m.Giro1 != 0 || m.Giro2 != 0) return ValidezMundo::Rotacion;
    return ValidezMundo::Valida;
}

ArchivoMundo MundoDeGeo(const ExtensionGeo& e, std::int32_t ancho, std::int32_t alto) {
    ArchivoMundo m;
    // Example: XMin 0 and XMax 100 over 50 pixels give a size of 2 and a centre X of 1. YMin 0 and
    // YMax 60 over 30 rows give TamañoY -2 and a centre Y of 59.
    m.TamañoX = (e.XMax - e.XMin) / ancho;
    const double tamañoY = (e.YMax - e.YMin) / alto;
    m.TamañoY = -tamañoY;
    m.CentroX = e.XMin + m.TamañoX / 2;
    m.CentroY = e.YMax - tamañoY / 2;
    return m;
}

ExtensionGeo GeoDeMundo(const ArchivoMundo& m, std::int32_t ancho, std::int32_t alto) {
    ExtensionGeo e;
    const double tamañoY = -m.TamañoY;
    // This is the inverse of MundoDeGeo. Sizes 2 and -2, centre (1, 59) and 50 × 30 pixels give
    // back XMin 0, YMax 60, XMax 100 and YMin 0.
    e.XMin = m.CentroX - m.TamañoX / 2;
    e.YMax = m.CentroY + tamañoY / 2;
    e.XMax = e.XMin + m.TamañoX * ancho;
    e.YMin = e.YMax - tamañoY * alto;
    return e;
}

// ---- ER Mapper headers ----

std::optional<double> ValorERS(const std::string& linea) {
    const std::size_t igual = linea.find('=');
    // A line without "=" counts as 0, not as missing, so a key line that was found gives no value
    // only when its number is unreadable.
    if (igual == std::string::npos) return 0.0;
    return Valor(SinEspacios(linea.substr(igual + 1)));
}

bool IdentificaERS(const std::string& ruta) {
    std::vector<std::string> lineas;
    if (!LeeLineas(ruta, MaxFirmaCabecera, lineas)) return false;
    for (const std::string& l : lineas)
        if (!SinEspacios(l).empty()) return Contiene(Minusculas(l), "DatasetHeader Begin");
    return false;
}

CabeceraERS LeeCabeceraERS(const std::string& ruta) {
    CabeceraERS c;
    std::vector<std::string> lineas;
    if (!LeeLineas(ruta, MaxCabecera, lineas)) return c;
    // Each flag marks being inside its block, and a value is taken only inside its block. A later
    // line with the same key replaces an earlier one.
    bool cabecera = false, espacio = false, raster = false, celda = false, registro = false;
    std::optional<std::string> xdim, ydim, filas, columnas, este, norte;
    for (const std::string& original : lineas) {
        const std::string l = Minusculas(original);
        if (Contiene(l, "DatasetHeader Begin")) cabecera = true;
        // The end of the header stops the scan before that line is checked for any other key.
        if (Contiene(l, "DatasetHeader End")) break;
        if (!cabecera) continue;
        if (Contiene(l, "CoordinateSpace Begin")) espacio = true;
        if (Contiene(l, "CoordinateSpace End")) espacio = false;
        // The rotation is read before the RasterInfo gate below, so it needs only CoordinateSpace.
        // The original line is kept, trimmed, for the warning.
        if (espacio && Contiene(l, "Rotation")) c.Rotacion = SinEspacios(original);
        if (Contiene(l, "RasterInfo Begin")) raster = true;
        if (Contiene(l, "RasterInfo End")) raster = false;
        // From here on every key needs RasterInfo, so CellInfo and RegistrationCoord blocks
        // outside it are never seen.
        if (!raster) continue;
        if (Contiene(l, "NrOfLines")) filas = original;
        if (Contiene(l, "NrOfCellsPerLine")) columnas = original;
        if (Contiene(l, "CellInfo Begin")) celda = true;
        if (Contiene(l, "CellInfo End")) celda = false;
        if (celda && Contiene(l, "Xdimension")) xdim = original;
        if (celda && Contiene(l, "Ydimension")) ydim = original;
        if (Contiene(l, "RegistrationCoord Begin")) registro = true;
        if (Contiene(l, "RegistrationCoord End")) registro = false;
        if (!registro) continue;
        if (Contiene(l, "Eastings")) este = original;
        if (Contiene(l, "Northings")) norte = original;
    }
    // A key that was not found stays without a value; a found line is read through ValorERS.
    auto valor = [](const std::optional<std::string>& linea) {
        return linea ? ValorERS(*linea) : std::nullopt;
    };
    c.Xdimension = valor(xdim);
    c.Ydimension = valor(ydim);
    c.NrOfLines = valor(filas);
    c.NrOfCellsPerLine = valor(columnas);
    c.Eastings = valor(este);
    c.Northings = valor(norte);
    return c;
}

std::string CompruebaCabeceraERS(const CabeceraERS& c, ExtensionGeo& e) {
    e = {};
    // Cell sizes must be above 0 and both cell counts at least 2. The checks run in this order and
    // the first one that fails gives the message.
    if (!c.Xdimension || !(*c.Xdimension > 0)) return "No se encontró el valor Xdimension. (Resolución X).";
    if (!c.Ydimension || !(*c.Ydimension > 0)) return "No se encontró el valor Ydimension. (Resolución Y).";
    if (!c.NrOfLines || !(*c.NrOfLines > 1)) return "No se encontró el valor NrOfLines. (Pixeles Y).";
    if (!c.NrOfCellsPerLine || !(*c.NrOfCellsPerLine > 1)) return "No se encontró el valor NrOfCellsPerLine. (Pixeles X).";
    if (!c.Eastings) return "No se encontró el valor Eastings. (XMin).";
    if (!c.Northings) return "No se encontró el valor Northings. (YMax).";
    e.XMin = *c.Eastings;
    e.YMax = *c.Northings;
    // Example: Eastings 500000 and Northings 4000000, with 400 cells of 25 per line and 200 lines
    // of 25, give XMax 510000 and YMin 3995000.
    e.XMax = *c.Eastings + *c.Xdimension * *c.NrOfCellsPerLine;
    e.YMin = *c.Northings - *c.Ydimension * *c.NrOfLines;
    // The file's text needs every value times 10^5 as a finite number.
    for (double v : {e.XMin, e.YMin, e.XMax, e.YMax})
        if (!std::isfinite(v * 1e5)) return "Valores fuera de rango.";
    return "";
}

std::string TextoRechazoERS(const std::string& ruta, const std::string& fallo) {
    return "Archivo con datos para georreferenciación automática:\n" + ruta + "\n" + fallo +
           "\nImposible el cambio a .GEO\n";
}

std::string TextoRotacionERS(const std::string& ruta, const CabeceraERS& c) {
    // A missing rotation line, or one ending in "0:0:0.0", counts as no rotation.
    if (!c.Rotacion || c.Rotacion->ends_with("0:0:0.0")) return "";
    return "Archivo con datos para georreferenciación automática:\n" + ruta +
           "\nEste archivo contiene parámetros de rotación:\n" + *c.Rotacion +
           "\nSe genera el archivo .GEO, pero probablemente no será válido.\n";
}

std::string ConvertirERSaGEO(const std::string& ruta, std::string& nombreGeo) {
    nombreGeo.clear();
    if (!defGeneral::ExisteArchivo(ruta)) return "No se pudo abrir " + ruta + "\n";
    const CabeceraERS c = LeeCabeceraERS(ruta);
    ExtensionGeo e;
    const std::string fallo = CompruebaCabeceraERS(c, e);
    // A failed check returns before any name or file is made, so `nombreGeo` stays empty.
    if (!fallo.empty()) return TextoRechazoERS(ruta, fallo);
    nombreGeo = defGeneral::NombreArchivoGeo(ruta, ".GEO");
    if (nombreGeo.empty()) return TextoRechazoERS(ruta, "Nombre de archivo no válido");
    // The rotation warning is only text: the ".GEO" is written anyway, and the warning is put
    // before both the success and the failure report.
    const std::string rotacion = TextoRotacionERS(ruta, c);
    // `nombreGeo` keeps the derived path even when the write fails.
    if (!EscribeArchivoSeguro(nombreGeo, TextoArchivoGeo(e))) return rotacion + "No se pudo crear: " + nombreGeo + "\n";
    return rotacion + "Ok.\n";
}
