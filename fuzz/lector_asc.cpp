// Fuzz target of the expediente reader: any bytes as a parcel's ".ASC" give
// report lines and either a read parcel or one left out, never a crash or a
// hang; the floors appended belong to the parcel and no line longer than a
// piece is ever held. The folder lives in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sketch/fxcc/ImportacionFXCC.h"
#include "tests/support/ArchivosMemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    const std::string ref = "1234567AB1234C";
    archivos.Archivo("/FXCC/28079/" + ref + "/" + ref + ".ASC", std::string(reinterpret_cast<const char*>(datos), n));
    archivos.Archivo("/FXCC/28079/" + ref + "/A.JPG", "x");
    for (const std::int16_t normas : {15, 240}) {
        ImportacionFXCC imp;
        imp.Normas = normas;
        imp.CodDel = 28;
        imp.CodMun = 79;
        ParcelaFXCC p;
        p.Carpeta = "/FXCC/28079/" + ref;
        p.RefCatastral = ref;
        imp.Parcelas.push_back(p);
        imp.LeeArchivoASC(0);
        const ParcelaFXCC& r = imp.Parcelas[0];
        if (r.NumPlantas < 0 || r.NumPlantas > 99) std::abort();
        if (r.NumPlantas > 0 && static_cast<std::size_t>(r.PrimeraPlanta + r.NumPlantas) > imp.Plantas.size()) std::abort();
        if (imp.Plantas.size() > 99) std::abort();
        if (archivos.mayorLectura > 4096) std::abort();
    }
    InstalaArchivos(nullptr);
    return 0;
}
