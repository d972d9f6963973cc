// Fuzz target of the graphic file reader: any bytes, opened read-only, must
// give a document or a numbered error, never a crash, a hang or a huge
// allocation. A file that opens must look like a graphic file to the
// identify function; it is then saved and must open again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/documento/LectorSLV.h"
#include "core/documento/clDat.h"
#include "platform/Sistema.h"

namespace {

// The waits of saving and locking return at once.
class SistemaSinEsperas : public Sistema {
public:
    void Espera(double) override {}
};

const std::string& Carpeta() {
    static const std::string carpeta = [] {
        std::string plantilla = (std::filesystem::temp_directory_path() / "quimbrel-fuzz-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) std::abort();
        return plantilla;
    }();
    return carpeta;
}

void Escribe(const std::string& ruta, const std::uint8_t* datos, std::size_t n) {
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(n));
}

DatINI Descriptor(const std::string& ruta) {
    DatINI d;
    d.ArchivoGrafico = ruta;
    d.Firma = "Selvatro";
    d.SoloConsulta = -1;
    d.ModoAjuste = 2;
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static SistemaSinEsperas sistemaFuzz;
    InstalaSistema(&sistemaFuzz);
    const std::string ruta = Carpeta() + "/f.slv";
    Escribe(ruta, datos, n);

    {
        clDat doc;
        DatINI d;
        std::int16_t estado = 0;
        doc.LeeCabeceraArchivo(ruta, "Selvatro", d, estado);
    }

    const bool parece = IdentificaSLV(ruta, "Selvatro");
    bool abierto = false;
    {
        clDat doc;
        DatINI d = Descriptor(ruta);
        try {
            doc.Inicio(d, nullptr, "");
            abierto = true;
            try {
                // Numbers out of range in the header give an overflow error here.
                doc.Info();
            } catch (const ErrorSistema&) {
            }
            doc.VuelcaCodigos();
            doc.FijaSoloConsulta(false);
            doc.MarcaModificado();
            doc.GuardaSiModificado(false, false);
        } catch (const ErrorSistema& e) {
            if (abierto) {
                std::fprintf(stderr, "error después de abrir: %s\n", e.Descripcion().c_str());
                std::abort();
            }
        }
    }
    if (abierto && !parece) {
        std::fprintf(stderr, "un archivo que se abre no parece un archivo gráfico\n");
        std::abort();
    }
    if (abierto) {
        // What was read and saved must read again.
        clDat doc;
        DatINI d = Descriptor(ruta);
        try {
            doc.Inicio(d, nullptr, "");
        } catch (const ErrorSistema& e) {
            std::fprintf(stderr, "el archivo guardado no se relee: %s\n", e.Descripcion().c_str());
            std::abort();
        }
    }
    return 0;
}
