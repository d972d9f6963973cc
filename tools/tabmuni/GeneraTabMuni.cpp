// Writes the municipality table "TabMuni2" from its text form
// (data/TabMuni2.csv) through the program's own record writer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Archivos.h"
#include "sketch/fxcc/TablaMunicipios.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: genera_tabmuni TabMuni2.csv DESTINO\n");
        return 2;
    }
    // A full table's text is well under a kilobyte a municipality.
    constexpr std::uint64_t MaxTexto = MaxRegTabMuni * 1024;
    std::string texto;
    if (!LeeArchivoTexto(argv[1], texto, MaxTexto)) {
        std::fprintf(stderr, "no se pudo leer %s\n", argv[1]);
        return 1;
    }
    std::vector<RegTabMuni> registros;
    std::string error;
    if (!LeeTextoTabMuni(texto, registros, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (registros.size() > MaxRegTabMuni) {
        std::fprintf(stderr, "%s: más de %zu municipios\n", argv[1], MaxRegTabMuni);
        return 1;
    }
    if (!EscribeArchivoSeguro(argv[2], BytesTabMuni(registros))) {
        std::fprintf(stderr, "no se pudo escribir %s\n", argv[2]);
        return 1;
    }
    return 0;
}
