// Writes the seed code tables beside the program: each ".tba" text table
// given is imported into a new table and written as the ".tbf" of the same
// name in the folder, through the program's own importer and writer.
// Usage: genera_tablas <folder> <table.tba>...
#include <cstdio>
#include <string>

#include "core/base/ErrorSistema.h"
#include "exchange/tablas/TablaTBF.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: genera_tablas <carpeta> <tabla.tba>...\n");
        return 2;
    }
    const std::string carpeta = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string nombre = argv[i];
        nombre = nombre.substr(nombre.find_last_of('/') + 1);
        nombre = nombre.substr(0, nombre.rfind('.')) + ".tbf";
        try {
            TablaTBF t;
            t.Vacia();
            if (ImportaTBA(argv[i], t) == 0) {
                std::fprintf(stderr, "%s: sin registros\n", argv[i]);
                return 1;
            }
            EscribeTBF(carpeta + "/" + nombre, t);
        } catch (const ErrorSistema& e) {
            std::fprintf(stderr, "%s: %s\n", argv[i], e.Descripcion().c_str());
            return 1;
        }
    }
    return 0;
}
