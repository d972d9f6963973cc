// Writes "BLOCOL.DXF", the blocks that the DXF export copies into every file
// it writes: the built-in symbols 0 to 12 drawn by their own figures. The
// file is kept in data/; a test checks it equals what this program writes.
// Usage: genera_bloques <file>   (the target bloques_dxf writes data/BLOCOL.DXF)
#include <cstdio>
#include <string>

#include "exchange/dxf/EscritorDXF.h"
#include "platform/Archivos.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera_bloques <archivo>\n");
        return 2;
    }
    if (!EscribeArchivoSeguro(argv[1], SeccionBloquesDXF())) {
        std::fprintf(stderr, "no se pudo escribir %s\n", argv[1]);
        return 1;
    }
    return 0;
}
