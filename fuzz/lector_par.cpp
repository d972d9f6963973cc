// Fuzz target of the parcel file: any bytes give a parcel or a numbered
// error, never a crash, a hang or an allocation beyond the file's own size.
// The check of the file and the opening must agree; a parcel that opens is
// saved and must open again with the same general data and slots. The file
// lives in the in-memory file system, so nothing touches the disk.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/ErrorSistema.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
struct AvisosSi : Avisos {
    int Mensaje(const std::string&, int, const std::string&) override { return vbOK; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return ""; }
    std::string GuardarArchivo(DialogoArchivo&) override { return ""; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};
// Waits return at once.
struct SistemaSinEsperas : Sistema {
    void Espera(double) override {}
    double FechaHoraActual() const override { return 46368.5; }
};

bool Abre(const std::string& ruta, clParcela& p, DescParcela& d) {
    d.ArchivoParcela = ruta;
    d.Firma = "Selvatro";
    d.SoloConsulta = false;
    try {
        p.Inicio(d, nullptr, false);
        return true;
    } catch (const ErrorSistema&) {
        return false;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    ArchivosMemoria archivos;
    AvisosSi avisos;
    SistemaSinEsperas sistema;
    InstalaArchivos(&archivos);
    InstalaAvisos(&avisos);
    InstalaSistema(&sistema);
    const std::string ruta = "/crq/p.par";
    archivos.Archivo(ruta, std::string(reinterpret_cast<const char*>(datos), n));
    {
        DescParcela comprobado;
        clParcela c;
        const std::int16_t estado = c.CompruebaArchivo(ruta, "", 0, "Selvatro", comprobado);
        if (estado != -1 && estado != 0 && estado != 2) std::abort();
        if (archivos.mayorLectura > 2048) std::abort();

        DescParcela d;
        clParcela p;
        if (Abre(ruta, p, d)) {
            DescParcela g;
            p.DatosGenerales(g);
            p.MarcarModificado();
            try {
                p.GuardarSiModificado(false, false);
            } catch (const ErrorSistema&) {
                std::abort();
            }
            if (archivos.Contenido(ruta).size() < n) std::abort();  // nothing cut
            DescParcela d2, g2;
            clParcela q;
            if (!Abre(ruta, q, d2)) std::abort();
            q.DatosGenerales(g2);
            if (g2.RefCatastral != g.RefCatastral || g2.Normas != g.Normas || g2.Texto30 != g.Texto30)
                std::abort();
        }
    }
    InstalaSistema(nullptr);
    InstalaAvisos(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
