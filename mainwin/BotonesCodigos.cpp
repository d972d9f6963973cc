#include "mainwin/BotonesCodigos.h"

#include "core/base/Binario.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/ArchivosUsuario.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

namespace {
const char* const ClavesProgramables[15] = {"D2c1", "D2c2", "D2c3", "D2c4", "D2c5", "D2_E", "D2_V", "D2_N",
                                            "D2_X", "D2_Z", "D2_U", "D2_C", "D2_R", "D2_T", "D2_M"};
const char* const ClavesMUC[7] = {"LN", "LP", "LI", "CN", "CP", "CI", "CV"};
const char* const NombreArchivo = "CODBotones";
}  // namespace

BotonesCodigos BotonesEnBlanco() { return BotonesCodigos{}; }

BotonesCodigos BotonesDefecto() {
    BotonesCodigos b;
    const char* const defecto[15] = {"281", "280", "", "", "", "377", "821", "824",
                                     "820", "742", "242", "365", "341", "363", "004"};
    for (int k = 1; k <= 15; ++k) b.Codigo(k, 0) = defecto[k - 1];
    return b;
}

std::vector<std::uint8_t> EscribeBotones(const BotonesCodigos& b) {
    EscritorBinario e;
    e.I16(b.Banco);
    for (int i = 0; i < 3; ++i) e.I16(0);
    e.U32(ControlBotones);
    e.I32(0);
    for (const std::string& c : b.Codigos) e.Texto(c, 16);
    return e.Datos();
}

bool LeeBotones(const std::vector<std::uint8_t>& datos, BotonesCodigos& b) {
    b = BotonesEnBlanco();
    if (datos.size() != TamañoBotones) return false;
    LectorBinario l(datos);
    BotonesCodigos r;
    r.Banco = l.I16();
    for (auto& v : r.Reservado) v = l.I16();
    r.Control = l.U32();
    r.ReservadoLargo = l.I32();
    if (r.Control != ControlBotones) return false;
    for (std::string& c : r.Codigos) c = l.Texto(16);
    b = r;
    return true;
}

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
    if (b.Banco < 0 || b.Banco > 4) b.Banco = 0;
    return defGeneral::QuitaBlancos(b.Codigo(n, b.Banco));
}

BotonesCodigos LeerBotonesCodigos(int& estado) {
    const std::string ruta = RutaLecturaUsuario(NombreArchivo);
    std::vector<std::uint8_t> datos;
    if (!archivos().Estado(ruta).Existe()) {
        BotonesCodigos b = BotonesDefecto();
        std::string escrita;
        estado = GuardarBotonesCodigos(b, escrita) ? 1 : 3;
        return b;
    }
    BotonesCodigos b;
    estado = LeeArchivoCompleto(ruta, datos) && LeeBotones(datos, b) ? 0 : 2;
    return b;
}

bool GuardarBotonesCodigos(BotonesCodigos& b, std::string& ruta) {
    b.Control = ControlBotones;
    b.Reservado = {};
    b.ReservadoLargo = 0;
    if (b.Banco < 0 || b.Banco > 4) b.Banco = 0;
    ruta = RutaEscrituraUsuario(NombreArchivo);
    if (ruta.empty()) {
        ruta = defGeneral::QuitaBarraFinal(sistema().CarpetaConfiguracion()) + "/" + NombreArchivo;
        return false;
    }
    return EscribeArchivoSeguro(ruta, EscribeBotones(b));
}
