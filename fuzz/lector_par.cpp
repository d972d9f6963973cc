// Fuzz target of the parcel file: any bytes give a parcel or a numbered
// error, never a crash, a hang or an allocation beyond the file's own size.
// A parcel that opens lists, finds and reads its floors, is saved and must
// open again with the same general data and floors. The file
// lives in the in-memory file system, so nothing touches the disk.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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
            // Every floor listed is found and read; the count agrees.
            std::vector<std::string> codigos;
            const std::int32_t n = p.ListaPlantas(codigos);
            if (n != p.NumPlantas()) std::abort();
            for (std::int32_t i = 0; i < n; ++i) {
                if (!p.BuscaPlanta(codigos[static_cast<std::size_t>(i)])) std::abort();
                (void)p.LeePlanta();
                (void)p.TextoPlantaActual();
            }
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
            std::vector<std::string> codigos2;
            if (g2.RefCatastral != g.RefCatastral || g2.Normas != g.Normas || g2.Texto30 != g.Texto30 ||
                q.ListaPlantas(codigos2) != n || codigos2 != codigos)
                std::abort();
        }
    }
    InstalaSistema(nullptr);
    InstalaAvisos(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
