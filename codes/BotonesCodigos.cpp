// The code buttons record and its file.
#include "codes/BotonesCodigos.h"

#include "codes/defCodigos.h"
#include "core/base/ArchivosUsuario.h"
#include "core/base/Binario.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

namespace {

// Indexed by button minus 6, so entry 0 is button 6's fixed code and entry 9 is button 15's;
// CodigoFijo relies on there being exactly ten.
const char* const Fijos[] = {"377", "821", "824", "820", "742", "242", "365", "341", "363", "004"};

}  // namespace

// Each of the 75 entries starts as 16 blanks, the form that PresentaBloque compares against when
// it decides that button 1 or 2 is empty.
BotonesCodigos::BotonesCodigos() { Codigos.fill(std::string(16, ' ')); }

// The write order is the file layout: bank word, three reserved words, check value, second
// reserved word, then the 75 names at 16 characters each in Codigos' order, button by button with
// its five banks inside.
std::vector<std::uint8_t> BytesBotones(const BotonesCodigos& b) {
    EscritorBinario e;
    e.I16(b.Bloque);
    for (std::int16_t r : b.Reserva) e.I16(r);
    e.U32(b.Comprobacion);
    e.I32(b.Reserva2);
    for (const std::string& c : b.Codigos) e.Texto(c, 16);
    return e.Datos();
}

bool BotonesDeBytes(const std::vector<std::uint8_t>& bytes, BotonesCodigos& b) {
    // Only a buffer of exactly Tamaño bytes is decoded, so a short or long file never half-fills
    // the record, and b is left untouched on refusal.
    if (bytes.size() != BotonesCodigos::Tamaño) return false;
    LectorBinario l(bytes);
    b.Bloque = l.I16();
    for (std::int16_t& r : b.Reserva) r = l.I16();
    b.Comprobacion = static_cast<std::uint32_t>(l.I32());
    b.Reserva2 = l.I32();
    // Each name goes back through TextoFijo at 16, so every entry keeps the padded width the rest
    // of the code compares against.
    for (std::string& c : b.Codigos) c = defCodigos::TextoFijo(l.Texto(16), 16);
    return true;
}

BotonesCodigos BotonesVacios() {
    BotonesCodigos b;
    b.Comprobacion = ComprobacionBotones;
    return b;
}

// Button 6 gives Fijos[0] and button 15 gives Fijos[9]; button 5 or 16 gives "".
std::string CodigoFijo(int boton) { return boton >= 6 && boton <= 15 ? Fijos[boton - 6] : ""; }

std::string CodigoBoton(const std::string& codigo) { return defCodigos::TextoFijo(codigo, 16); }

void PresentaBloque(BotonesCodigos& b) {
    // A bank outside 0..4 would make Codigo index another button's entries or run past the array,
    // so it is reset first.
    if (b.Bloque < 0 || b.Bloque > 4) b.Bloque = 0;
    // Only bank 0 is presented; banks 1 to 4 keep whatever they hold.
    if (b.Bloque != 0) return;
    for (int boton = 6; boton <= 15; ++boton) b.Codigo(boton, 0) = CodigoBoton(CodigoFijo(boton));
    // The fixed codes above overwrite buttons 6..15 every time, but buttons 1 and 2 get their
    // defaults only when blank, so a user's own code there survives.
    if (defCodigos::TextoFijo(b.Codigo(1, 0), 16) == std::string(16, ' ')) b.Codigo(1, 0) = CodigoBoton("281");
    if (defCodigos::TextoFijo(b.Codigo(2, 0), 16) == std::string(16, ' ')) b.Codigo(2, 0) = CodigoBoton("280");
}

BotonesCodigos BotonesPorDefecto() {
    BotonesCodigos b = BotonesVacios();
    PresentaBloque(b);
    return b;
}

bool GuardarBotonesCodigos(const std::string& ruta, BotonesCodigos& b) {
    // These fields are forced before encoding, so a saved file always passes CargaBotonesUsuario's
    // check; the caller's b changes too.
    b.Comprobacion = ComprobacionBotones;
    b.Reserva.fill(0);
    b.Reserva2 = 0;
    const std::vector<std::uint8_t> bytes = BytesBotones(b);
    return !ruta.empty() && archivos().EscribeSeguro(ruta, bytes.data(), bytes.size());
}

// ---- The per-user file and the toolbar keys ----

namespace {
// Position plus one is the button number: index 0 is button 1, index 14 is button 15.
const char* const ClavesProgramables[15] = {"D2c1", "D2c2", "D2c3", "D2c4", "D2c5", "D2_E", "D2_V", "D2_N",
                                            "D2_X", "D2_Z", "D2_U", "D2_C", "D2_R", "D2_T", "D2_M"};
const char* const ClavesMUC[7] = {"LN", "LP", "LI", "CN", "CP", "CI", "CV"};
const char* const NombreArchivo = "CODBotones";
}  // namespace

int NumeroBotonCodigo(const std::string& clave) {
    for (int i = 0; i < 15; ++i)
        if (clave == ClavesProgramables[i]) return i + 1;
    return 0;
}

std::string CodigoDeBoton(BotonesCodigos& b, const std::string& clave) {
    // These keys are tested first and returned as they are, so they never reach the bank lookup.
    for (const char* k : ClavesMUC)
        if (clave == k) return clave;
    const int n = NumeroBotonCodigo(clave);
    if (n == 0) return "";
    // The bank is repaired in the record itself, which is why b is not const.
    if (b.Bloque < 0 || b.Bloque > 4) b.Bloque = 0;
    return defGeneral::QuitaBlancos(b.Codigo(n, b.Bloque));
}

BotonesCodigos CargaBotonesUsuario(int& estado) {
    const std::string ruta = RutaLecturaUsuario(NombreArchivo);
    // A missing file gets the defaults, written at once; estado is 1 if the write succeeded, 3 if
    // not, and the defaults are returned either way.
    if (!archivos().Estado(ruta).Existe()) {
        BotonesCodigos b = BotonesPorDefecto();
        std::string escrita;
        estado = GuardaBotonesUsuario(b, escrita) ? 1 : 3;
        return b;
    }
    // Never more than the record: a longer file is foreign too.
    std::vector<std::uint8_t> bytes;
    BotonesCodigos b;
    // Reading up to one byte beyond the record lets a longer file show as a wrong size that
    // BotonesDeBytes refuses.
    if (archivos().Lee(ruta, bytes, BotonesCodigos::Tamaño + 1) && BotonesDeBytes(bytes, b) &&
        b.Comprobacion == ComprobacionBotones) {
        estado = 0;
        return b;
    }
    estado = 2;
    return BotonesVacios();
}

bool GuardaBotonesUsuario(BotonesCodigos& b, std::string& ruta) {
    if (b.Bloque < 0 || b.Bloque > 4) b.Bloque = 0;
    ruta = RutaEscrituraUsuario(NombreArchivo);
    // With no writable per-user path nothing is written; a path in the configuration folder is
    // only reported back.
    if (ruta.empty()) {
        ruta = defGeneral::QuitaBarraFinal(sistema().CarpetaConfiguracion()) + "/" + NombreArchivo;
        return false;
    }
    return GuardarBotonesCodigos(ruta, b);
}
