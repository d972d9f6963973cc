/*
 * Part of the exchange-folder import: the live report and report file, the progress bar, and the
 * streets taken from parcel boundaries and written as a linear-entity file. A line goes to the
 * live text only (AñadirInforme), to the file only (EscribirInforme) or to both (Informa).
 * AbreInforme has to run before anything can reach the file. Streets pass from AnalizaViaFXCC,
 * which splits a boundary text into a DatVia, through AñadeViaFXCC into Vias. GuardarELN then
 * writes that list and records the file's path for ArchivoELN.
 */
#include "sketch/fxcc/ImportacionFXCC.h"

#include <cctype>
#include <cmath>

#include "core/base/ArchivosUsuario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "streets/ArchivoELN.h"

namespace {

// The live report text keeps its last 10 000 characters once it holds more than 24 999.
constexpr TopeTexto TopeInforme{24999, 10000};

std::string Recorta(const std::string& t) { return defGeneral::QuitaBlancos(t); }

}  // namespace

// These are capacities only, and the lists still grow past them.
ImportacionFXCC::ImportacionFXCC() {
    Parcelas.reserve(257);
    Plantas.reserve(1025);
    Vias.reserve(256);
}

// Built once, on the first call; AnalizaViaFXCC compares a boundary text's first two characters,
// in upper case, with these entries.
const std::vector<std::string>& ImportacionFXCC::TiposVia() {
    static const std::vector<std::string> tipos = {
        "AL", "AG", "AR", "AV", "AY", "AU", "BJ", "BO", "BR", "CA", "CG", "CH", "CI", "CJ", "CL", "CM", "CN",
        "CO", "CP", "CR", "CS", "CT", "CU", "DP", "DS", "DE", "ED", "EM", "EN", "ER", "ES", "EX", "FC", "FN",
        "GL", "GR", "GV", "HT", "JR", "LD", "LG", "MC", "ML", "MN", "MS", "MT", "MZ", "PB", "PD", "PJ", "PL",
        "PQ", "PM", "PR", "PS", "PT", "PZ", "QT", "RB", "RC", "RD", "RM", "RP", "RR", "RU", "SA", "SD", "SU",
        "SN", "SL", "TN", "TO", "TR", "UR", "VR", "AP", "MA", "PC", "RT", "RV", "B.", "P ", "PU"};
    return tipos;
}

// ---- Report and progress ----

bool ImportacionFXCC::AbreInforme() {
    // A failed open leaves the path empty, so RutaInforme() never names a file that was not made.
    rutaInforme_ = defGeneral::ArchivoTemporal();
    informe_.AbreArchivo(rutaInforme_);
    if (!informe_.HayArchivo()) rutaInforme_.clear();
    return informe_.HayArchivo();
}

void ImportacionFXCC::CierraInforme() { informe_.CierraArchivo(); }

void ImportacionFXCC::AñadirInforme(const std::string& linea) { texto_ = TextoConLinea(texto_, linea, TopeInforme); }

void ImportacionFXCC::EscribirInforme(const std::string& linea) { informe_.EscribeSoloArchivo(linea); }

// Replaces the whole live text, without the size cap that AñadirInforme applies.
void ImportacionFXCC::IniciarInforme(const std::string& linea) { texto_ = linea + "\r\n"; }

void ImportacionFXCC::Informa(const std::string& linea) {
    AñadirInforme(linea);
    informe_.EscribirLinea(linea);
}

void ImportacionFXCC::PBarInicio(const std::string& titulo, double a, double b) {
    // An active bar is closed first, so the listener sees BarFinal before the next BarInicio.
    if (barra_.Activa()) PBarFinal();
    barra_.Inicio(a, b);
    // The title, framed by blank lines, goes to the live text only and not to the report file.
    if (!titulo.empty()) {
        AñadirInforme("");
        AñadirInforme(titulo);
        AñadirInforme("");
    }
    // The listener always gets the range 0..1000, and barra_ maps the caller's a..b onto it.
    if (oyente_) oyente_->BarInicio(titulo, 0, 1000);
    sistema().ProcesaEventos();
}

void ImportacionFXCC::PBarValor(double v) {
    if (!barra_.Activa()) return;
    const int p = barra_.Valor(v);
    if (p >= 0 && oyente_) oyente_->BarValor(p);
    // Events are handled only when the bar reaches full, not on every step.
    if (v == BarraCalculo::Llena) sistema().ProcesaEventos();
}

void ImportacionFXCC::PBarFinal() {
    barra_.Final();
    if (oyente_) oyente_->BarFinal();
    sistema().ProcesaEventos();
}

// ---- Streets ----

void ImportacionFXCC::AnalizaViaFXCC(std::int32_t codigo, std::string& texto, DatVia& via) const {
    // The result is reset first, so a code out of range leaves an empty street and the text
    // unchanged.
    via = DatVia{};
    if (codigo < 0 || codigo > 99999) return;
    via.Via = codigo;
    // Example: code 123 with text "cl Mayor 12 B". "CL" is listed, so TipoVia is "CL". The rest,
    // trimmed and in upper case, is "MAYOR 12 B". Its last figures "12" give Policia 12, the "B"
    // after them gives Duplicado, and the name is "MAYOR". A type is only looked for when the text
    // is longer than two characters.
    if (texto.size() > 2) {
        std::string dos = texto.substr(0, 2);
        for (char& c : dos) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& t : TiposVia())
            if (t == dos) {
                via.TipoVia = dos;
                texto.erase(0, 2);
                break;
            }
    }
    texto = defGeneral::Mayusculas(Recorta(texto));
    // A text holding nothing but a street type loses the type as well.
    if (texto.empty()) {
        via.TipoVia.clear();
        return;
    }
    // The last run of figures: P its last figure, S the character before its first (0 from the start).
    std::size_t P = texto.size();
    while (P > 0 && !std::isdigit(static_cast<unsigned char>(texto[P - 1]))) --P;
    if (P > 0) {
        std::size_t S = P - 1;
        while (S > 0 && std::isdigit(static_cast<unsigned char>(texto[S - 1]))) --S;
        const std::string cifras = texto.substr(S, P - S);
        // More than nine figures are treated as out of range without being converted. A number
        // above 9999 leaves Policia and Duplicado unset, but the figures and what follows them are
        // still cut from the name.
        const double n = cifras.size() <= 9 ? std::nearbyint(std::stod(cifras)) : 1e10;
        if (n >= 0 && n <= 9999) {
            via.Policia = static_cast<std::int16_t>(n);
            const std::string resto = Recorta(texto.substr(P));
            // Only the first character after the number becomes the duplicado.
            if (!resto.empty()) via.Duplicado = SubcadenaCaracteres(resto, 0, 1);
        }
        texto = texto.substr(0, S);
    }
    std::string nombre = texto;
    defGeneral::OemAAnsi(nombre);
    via.NombreVia = Recorta(nombre);
    // A name with code 0 becomes code 99999, which keeps only the name: type, number and duplicado
    // are cleared.
    if (!via.NombreVia.empty() && via.Via == 0) via.Via = 99999;
    if (via.Via == 99999) {
        via.TipoVia.clear();
        via.Policia = 0;
        via.Duplicado.clear();
    }
}

void ImportacionFXCC::AñadeViaFXCC(const DatVia& via) {
    // Code 0, and 99999 (which AnalizaViaFXCC gives a named street that has no code), are never
    // listed.
    if (via.Via < 1 || via.Via >= 99999) return;
    for (DatVia& v : Vias)
        if (v.Via == via.Via) {
            // The first entry for a code stays unless its name is blank, in which case a later
            // street replaces it whole.
            if (Recorta(v.NombreVia).empty()) v = via;
            return;
        }
    Vias.push_back(via);
}

void ImportacionFXCC::GuardarELN() {
    // Cleared first, so ArchivoELN() is empty whenever this call wrote no file.
    archivoELN_.clear();
    Informa("Número de vías: " + std::to_string(Vias.size()));
    if (Vias.empty()) return;
    for (const DatVia& v : Vias) {
        std::string tipo = v.TipoVia;
        // The type is padded to five characters so the names line up in the report.
        tipo.resize(5, ' ');
        Informa(defGeneral::FormatoNumeroFijo(v.Via, 5, 0) + " " + tipo + " " + Recorta(v.NombreVia));
    }
    const std::string carpeta = defGeneral::QuitaBarraFinal(PathDatGen);
    if (!defGeneral::ExisteCarpeta(carpeta)) AseguraCarpeta(carpeta);
    const std::string base = PathDatGen + "FX" + defGeneral::FormatoNumeroFijo(CodDel, 2, 0) +
                             defGeneral::FormatoNumeroFijo(CodMun, 3, 0);
    std::string ruta = base + ".eln";
    // An existing file is never overwritten: base.eln is tried, then base_2.eln, base_3.eln and so
    // on until a name is free.
    for (int i = 2; archivos().Estado(ruta, false).Existe(); ++i) ruta = base + "_" + std::to_string(i) + ".eln";
    Informa("\r\nArchivo destino de Entidades Lineales: " + ruta);
    TablaElin tabla;
    tabla.IniciaLista();
    for (const DatVia& v : Vias) {
        tabla.AñadeRegistro(RegElin{v.Via, 0, "377", Recorta(v.TipoVia), Recorta(v.NombreVia), std::string(10, ' ')});
    }
    // Written whole or not at all: a failure leaves no file behind.
    bool escrito = false;
    try {
        escrito = EscribeELN(ruta, tabla);
    } catch (const ErrorSistema& e) {
        Informa("ERR: " + std::to_string(e.Numero()) + "  " + e.Descripcion() + " (GuardarELN)");
        return;
    }
    if (!escrito) {
        Informa("ERR: No se pudo escribir " + ruta);
        return;
    }
    archivoELN_ = ruta;
}
