// Fuzz target of the FICC reader and its identify function: the first byte
// picks the variant (classic or MUC, urban or rural), the rest is a tramo
// file on the in-memory file system. The header analysis and the unit scan either refuse it with a
// reason or list units no more numerous than its records; every separator
// kind then reads it to its end in records of 80 columns (a line at most
// MaxLinea bytes), each taken apart as points and as an attribute.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/ficc/LectorFICC.h"
#include "platform/Avisos.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
// Every question is answered Yes, so the MUC headers go on to their analysis.
struct AvisosSi : Avisos {
    int Mensaje(const std::string&, int, const std::string&) override { return vbYes; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return ""; }
    std::string GuardarArchivo(DialogoArchivo&) override { return ""; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    const VarianteFICC v = static_cast<VarianteFICC>(datos[0] % 4);
    const std::string ruta = EsRustica(v) ? "/set/tramosR.qtr" : "/set/tramosU.htr";
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    AvisosSi avisos;
    InstalaAvisos(&avisos);
    archivos.Archivo(ruta, std::string(reinterpret_cast<const char*>(datos) + 1, n - 1));

    VarianteFICC identificada;
    const bool identificado = IdentificaTramosFICC(ruta, identificada);
    const UnidadesTramos u = LectorFICC(v).ExplorarUnidades(ruta);
    if (identificado && identificada == v && n - 1 >= 160 && u.Cabecera.Texto.empty()) std::abort();
    const std::int16_t tipo = u.Cabecera.TipoSeparador;
    if (tipo < 0 || tipo > 4) std::abort();
    if (tipo == 0 && (u.Cabecera.Texto.empty() || !u.Unidades.empty())) std::abort();
    if (u.Unidades.size() > static_cast<std::size_t>(u.NumRegistrosLeidos)) std::abort();
    if (tipo != 0 && u.Cabecera.ClaveMunicipio.size() != 7) std::abort();

    for (std::int16_t t = 1; t <= 4; ++t) {
        std::unique_ptr<ArchivoFICC> f = OpenArchivo(ruta, t);
        std::size_t registros = 0;
        while (f->LeerRegistro()) {
            if (f->Registro.size() < 80 || f->Registro.size() > ArchivoFICC::MaxLinea) std::abort();
            if (++registros > n) std::abort();
            const PuntosRegistro p = LeerPuntosTramo(f->Registro);
            if (p.Cuenta < 0 || p.Cuenta > 3) std::abort();
            AtributoFICC::DeRegistro(f->Registro);
        }
        if (f->Registro != MarcaFinFICC()) std::abort();
    }
    InstalaAvisos(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
