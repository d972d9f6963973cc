// Fuzz target of the attribute report over a centroid file: any bytes are
// loaded and checked as a ".csp" file, the construction code asked for
// answered, every message box taken. The report ends, its lines are text and
// nothing is read or written outside the lists. The file lives in the
// in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Avisos.h"
#include "reports/InformeAtributos.h"
#include "tests/support/ArchivosMemoria.h"

namespace {

class AvisosFuzz : public Avisos {
public:
    int Mensaje(const std::string&, int, const std::string&) override { return vbOK; }
    bool Entrada(const std::string&, const std::string&, const std::string& defecto, std::string& r) override {
        r = defecto;
        return true;
    }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return {}; }
    std::string GuardarArchivo(DialogoArchivo&) override { return {}; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};

class SalidaFuzz : public SalidaInformeIA {
public:
    std::size_t caracteres = 0;
    void AgregaTexto(const std::string& t, bool) override { caracteres += t.size(); }
    void AvanzaBarra(double, double, double) override {}
    void OcultaBarra() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    AvisosFuzz avisos;
    InstalaAvisos(&avisos);
    archivos.Archivo("/r/centroides.csp", std::string(reinterpret_cast<const char*>(datos), n));
    SalidaFuzz salida;
    InformeAtributosIA informe;
    informe.FijaSalida(salida);
    // Twice, as a window runs it again over lists it kept.
    informe.InformeAtributos("/r/centroides.csp");
    informe.InformeAtributos("/r/centroides.csp");
    if (salida.caracteres == 0) std::abort();
    InstalaAvisos(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
