// Fuzz target of the floor-plan DXF of a sketch exchange parcel: any bytes
// as the parcel's DXF, read as the General floor and as floor PS1 into new
// floors, give report lines and never a crash or a hang; a pass always
// releases its floor and never holds more than a piece of a line. The
// municipality folder lives in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"
#include "sketch/fxcc/LectorPlantaDXF.h"
#include <fstream>
#include <iterator>

#include "platform/Sistema.h"
#include "sketch/SemillaCroquis.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
// The program's folder is "/bin" of the in-memory tree, where the seed code
// list of new floors lies.
struct SistemaFuzz : Sistema {
    std::string CarpetaPrograma() const override { return "/bin"; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static const std::string semilla = [] {
        defCroquis::CargaTablasCroquis();
        std::ifstream f(std::string(QUIMBREL_BIN) + "/" + NombreSemillaCroquis, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }();
    if (semilla.empty()) std::abort();
    static SistemaFuzz sistema;
    InstalaSistema(&sistema);
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo(std::string("/bin/") + NombreSemillaCroquis, semilla);
    archivos.Archivo("/FXCC/P.DXF", std::string(reinterpret_cast<const char*>(datos), n));
    {
        ImportacionFXCC imp;
        imp.Normas = 15;
        imp.CodDel = 28;
        imp.CodMun = 79;
        imp.Id = "A";
        imp.RutaCroquis = "/DatCrq/28079AU1/Croquis/";
        imp.RutaFotos = "/DatCrq/28079AU1/Fotos/";
        archivos.Carpeta("/DatCrq/28079AU1/Croquis");
        archivos.Carpeta("/DatCrq/28079AU1/Fotos");
        ParcelaFXCC p;
        p.RefCatastral = "1234567VK4713S";
        p.Carpeta = "/FXCC";
        imp.Parcelas.push_back(p);
        if (!imp.CrearParcela(0)) std::abort();
        LectorPlantaDXF lector(imp);
        lector.ArchivoDXF = "/FXCC/P.DXF";
        for (int planta : {0, 1}) {
            imp.TipoPlantaDXF = planta == 0 ? "PG" : "PS";
            lector.NumPlantaDXF = static_cast<std::int16_t>(planta);
            lector.LeeArchivoDXF(planta == 0 ? "GN" : "01", "Planta", 1);
            if (imp.DocPlanta) std::abort();
            if (lector.NumPuntosDXF < 0) std::abort();
        }
    }
    InstalaArchivos(nullptr);
    InstalaSistema(nullptr);
    return 0;
}
