/*
 * Returns the two folders from macros compiled into this file alone.
 */
#include "tests/support/RutasPrueba.h"

namespace quimbrel_pruebas {
const char* CarpetaDatosPrueba() { return QUIMBREL_RUTA_DATOS_PRUEBA; }
const char* CarpetaBinarios() { return QUIMBREL_RUTA_BIN; }
}  // namespace quimbrel_pruebas
