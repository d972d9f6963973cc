// Fuzz target of the municipality table and of the ".mun" that the end of a
// sketch exchange import rewrites: any bytes as "TabMuni2" and as the
// municipality file give names or none and a report line, never a crash; a
// file that is not the municipality's is never changed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "sketch/fxcc/ImportacionFXCC.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
struct Programa : Sistema {
    std::string CarpetaPrograma() const override { return "/programa"; }
};
struct Callado : Avisos {
    int Mensaje(const std::string&, int, const std::string&) override { return vbOK; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return {}; }
    std::string GuardarArchivo(DialogoArchivo&) override { return {}; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    Programa sistema;
    Callado avisos;
    InstalaArchivos(&archivos);
    InstalaSistema(&sistema);
    InstalaAvisos(&avisos);
    const std::string bytes(reinterpret_cast<const char*>(datos), n);
    archivos.Archivo("/programa/TabMuni2", bytes);
    const std::string mun = "/DatCrq/28079AU1/28079AU1.mun";
    archivos.Archivo(mun, bytes);
    ImportacionFXCC imp;
    imp.CodDel = 28;
    imp.CodMun = 79;
    imp.Normas = 15;
    imp.Id = "A";
    imp.PathDatCroquis = "/DatCrq/";
    imp.LeeTabMuni();
    if (imp.NombreMunicipio.size() > 4 * 30) std::abort();
    imp.GuardarNombreMunicipio();
    const std::string despues = archivos.Contenido(mun);
    // Rewritten only as a whole record of its own municipality.
    if (despues != bytes && despues.size() != 4096) std::abort();
    InstalaAvisos(nullptr);
    InstalaSistema(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
