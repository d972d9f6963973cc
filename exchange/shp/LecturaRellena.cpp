/*
 * Pre-open checks, a zero-padded positioned read, the report line for a caught failure and
 * rounding to even, for the shapefile and dBase readers. LeeRellena reads only the bytes the file
 * holds and zeros the rest, so a short header reads as one with zero fields instead of failing.
 * LineaFallo classifies the exception being handled by rethrowing it, so it must be called inside
 * a catch handler.
 */
#include "exchange/shp/LecturaRellena.h"

#include <cstring>
#include <new>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"

namespace lectura_shp {

bool CompruebaArchivo(const std::string& ruta, const char* noEsArchivo, std::string& informe) {
    const std::string limpia = defGeneral::QuitaBlancos(ruta);
    if (!defGeneral::ExisteArchivo(limpia)) {
        informe = "Error: No existe " + ruta;
        return false;
    }
    if (!archivos().Estado(limpia).EsArchivo()) {
        informe = noEsArchivo;
        return false;
    }
    return true;
}

void LanzaErrorLectura() { throw ErrorSistema(57, "Error de lectura del archivo"); }

void LeeRellena(LecturaArchivo& archivo, std::uint64_t posicion, void* destino, std::size_t n) {
    std::size_t hay = 0;
    // The read covers only the overlap of the request with the file: a 100-byte header at offset 0
    // of a 60-byte file reads 60 bytes and zeros the last 40; an offset at or past the end reads
    // nothing and gives all zeros.
    if (posicion < archivo.Tamaño()) hay = static_cast<std::size_t>(std::min<std::uint64_t>(n, archivo.Tamaño() - posicion));
    if (hay > 0 && !(archivo.Posiciona(posicion) && archivo.Lee(destino, hay))) LanzaErrorLectura();
    std::memset(static_cast<std::uint8_t*>(destino) + hay, 0, n - hay);
}

std::string LineaFallo(const char* procedimiento) {
    std::int32_t numero = 0;
    std::string descripcion;
    try {
        // Rethrows the active exception to sort it by type; with no active exception the language
        // calls std::terminate.
        throw;
    } catch (const ErrorSistema& e) {
        numero = e.Numero();
        descripcion = e.Descripcion();
    } catch (const std::bad_alloc&) {
        numero = 7;
        descripcion = "Memoria insuficiente";
    } catch (const std::exception& e) {
        numero = 5;
        descripcion = e.what();
    }
    return "\r\nError " + std::to_string(numero) + ": " + descripcion + " (" + procedimiento + ").\r\n";
}

std::int64_t DivideAlPar(std::int64_t a, std::int64_t divisor) {
    std::int64_t q = a / divisor, r = a % divisor;
    // C++ division truncates toward zero: a = -3, divisor 2 gives q -1, r -1, turned here into q
    // -2, r 1, so the remainder is never negative.
    if (r < 0) {
        r += divisor;
        --q;
    }
    // q ≤ a / divisor < q + 1 with the remainder r ≥ 0: halves go to the even one.
    if (2 * r > divisor || (2 * r == divisor && q % 2 != 0)) ++q;
    return q;
}

}  // namespace lectura_shp
