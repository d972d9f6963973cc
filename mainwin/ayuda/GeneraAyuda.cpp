// Turns a help document kept as Markdown into the RTF file installed beside
// the program: genera_ayuda entrada.md salida.rtf
#include <cstdio>
#include <string>

#include "core/base/DocumentoRtf.h"
#include "platform/Archivos.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: genera_ayuda entrada.md salida.rtf\n");
        return 2;
    }
    std::string md;
    if (!LeeArchivoTexto(argv[1], md, MaxDocumentoRtf)) {
        std::fprintf(stderr, "no se puede leer %s\n", argv[1]);
        return 1;
    }
    if (!EscribeArchivoSeguro(argv[2], DocumentoRtf(ParrafosMarkdown(md)))) {
        std::fprintf(stderr, "no se puede escribir %s\n", argv[2]);
        return 1;
    }
    return 0;
}
