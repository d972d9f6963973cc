// Fuzz target of the DXF runs: any bytes read by the information run and by
// the import into a fresh document with a line, a label, a symbol and an
// enclosure code end with a report (or its error message), never a crash;
// what was imported is exported and that file read back without an error.
// The files live in the in-memory file system.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/documento/RegistrosGraf.h"
#include "core/documento/clDat.h"
#include "exchange/dxf/EscritorDXF.h"
#include "exchange/dxf/LectorDXF.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
RegCodigo Codigo(const char* nombre, std::int16_t tipo) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Valor = 25;
    c.Banderas = 0x1000;
    return c;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    archivos.Archivo("/d/x.dxf", std::string(reinterpret_cast<const char*>(datos), n));

    const ResultadoDXF info = InformacionDXF({"/d/x.dxf", "", nullptr, nullptr});
    if (info.Informe.empty() || (info.Error && info.MensajeError.empty())) std::abort();

    clDat doc;
    AccesoDocumento::AbreVacio(doc, 1000);
    for (const auto& [nombre, tipo] : {std::pair{"L", 201}, {"T", 301}, {"S", 101}, {"R", 401}, {"Z", 302}})
        doc.AñadeCodigo(Codigo(nombre, static_cast<std::int16_t>(tipo)));
    const ResultadoDXF r = ImportacionDXF({"/d/x.dxf", "", nullptr, nullptr}, doc);
    if (r.Informe.empty() || r.Guardados < 0) std::abort();
    if (!r.Error && r.Guardados != doc.NumeroElementos()) std::abort();

    archivos.Archivo("/d/BLOCOL.DXF", SeccionBloquesDXF());
    OpcionesExportacionDXF o;
    o.Archivo = "/d/y.dxf";
    o.Bloques = "/d/BLOCOL.DXF";
    const ResultadoExportacionDXF x = EscribirDXF(doc, o);
    if (x.Error) return 0;  // extents no text can hold: reported, nothing written
    clDat vuelta;
    AccesoDocumento::AbreVacio(vuelta, 1000);
    for (const auto& [nombre, tipo] : {std::pair{"L", 201}, {"T", 301}, {"S", 101}, {"R", 401}, {"Z", 302}})
        vuelta.AñadeCodigo(Codigo(nombre, static_cast<std::int16_t>(tipo)));
    if (ImportacionDXF({"/d/y.dxf", "", nullptr, nullptr}, vuelta).Error) std::abort();
    return 0;
}
