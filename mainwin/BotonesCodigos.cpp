/*
 * Maps code toolbar keys to codes and loads or saves the user's code-button record. Key lookups go
 * through fixed key tables; loading reads the per-user file, writing the defaults when it is
 * missing, and reports the outcome in estado.
 */
#include "mainwin/BotonesCodigos.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/base/ArchivosUsuario.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

namespace {
// A key's button number is its index here plus 1, so D2_E is 6.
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
    for (const char* k : ClavesMUC)
        if (clave == k) return clave;
    const int n = NumeroBotonCodigo(clave);
    if (n == 0) return "";
    // The bank is corrected in the caller's record, not just for this lookup.
    if (b.Bloque < 0 || b.Bloque > 4) b.Bloque = 0;
    return defGeneral::QuitaBlancos(b.Codigo(n, b.Bloque));
}

BotonesCodigos CargaBotonesUsuario(int& estado) {
    const std::string ruta = RutaLecturaUsuario(NombreArchivo);
    if (!archivos().Estado(ruta).Existe()) {
        BotonesCodigos b = BotonesPorDefecto();
        std::string escrita;
        estado = GuardaBotonesUsuario(b, escrita) ? 1 : 3;
        return b;
    }
    std::vector<std::uint8_t> datos;
    BotonesCodigos b;
    // An unreadable file, one that does not decode, or one with another check value gives blank
    // buttons and estado 2.
    if (LeeArchivoCompleto(ruta, datos) && BotonesDeBytes(datos, b) && b.Comprobacion == ComprobacionBotones) {
        estado = 0;
        return b;
    }
    estado = 2;
    return BotonesVacios();
}

bool GuardaBotonesUsuario(BotonesCodigos& b, std::string& ruta) {
    if (b.Bloque < 0 || b.Bloque > 4) b.Bloque = 0;
    ruta = RutaEscrituraUsuario(NombreArchivo);
    if (ruta.empty()) {
        // With no writable path, this path in the configuration folder is still returned for the
        // caller's message.
        ruta = defGeneral::QuitaBarraFinal(sistema().CarpetaConfiguracion()) + "/" + NombreArchivo;
        return false;
    }
    return GuardarBotonesCodigos(ruta, b);
}
