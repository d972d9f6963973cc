// Adding and deleting elements. An element is stored only under an existing
// code of its type, with enough points and, for centroids, with the code's
// centroid kind; it is deleted only when its code is visible and not blocked.
// Neither operation frees a record: deletions and additions that fail half
// way leave dead records, which is what lets the undo list bring them back.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"

namespace {
constexpr std::int16_t CodigoBloqueado = 0x4000;
bool EsLineaConCoincidencias(std::int16_t tipo) { return tipo == 201 || tipo == 203; }
}  // namespace

std::int32_t clDat::CompruebaElto(cldGElto& elto) {
    CompruebaInicializado();
    if (edicionCodigos_) LanzaError(51519, "No permitido durante edición de códigos (clDat)");

    // Every coincident code must exist.
    if (elto.PrimeraCoincidencia()) {
        std::int32_t elin = 0;
        std::string nombre;
        while (elto.LeeCoincidencia(elin, nombre))
            if (BuscaIndiceCodigo(nombre) < 0) LanzaError(51511, "El código coincidente " + nombre + " no existe (clDat)");
    }

    const std::string codigo = elto.Codigo();
    const std::int32_t indice = BuscaIndiceCodigo(codigo);
    if (indice < 0) LanzaError(51511, "El código " + codigo + " no existe (clDat)");
    const RegCodigo& cod = Codigos.Datos[indice];
    if (!defGraf::EsTipoCodigo(cod.Tipo)) LanzaError(51507, "Tipo de código no válido (clDat)");
    const std::int16_t tipo = elto.Tipo();
    if (tipo != cod.Tipo) LanzaError(51507, "Tipo de código no válido (clDat) <>");
    // From here on the element's own code is the current code, as the
    // callers have always found it after a refusal of the points or texts.
    const std::int32_t codigoAnterior = CodigoActual;
    CodigoActual = indice;
    if ((tipo == 201 || tipo == 202 || tipo == 203) && elto.NPuntos() < 2)
        LanzaError(51517, "Línea sin suficientes puntos (clDat)");
    if (tipo == 401 && elto.NPuntos() < 3) LanzaError(51517, "Recinto sin suficientes puntos (clDat)");
    if (tipo == 102 || tipo == 303) {
        const bool valido = defGraf::EsEstiloCentroide(cod.Estilo);
        if (!valido || elto.Centroide() != cod.Estilo) {
            CodigoActual = codigoAnterior;
            LanzaError(51507, valido ? "Tipo de código no válido (Centroide)(clDat) <>"
                                     : "Tipo de código no válido (Centroide)(clDat)");
        }
    }

    // Texts the file cannot hold are refused before anything is stored.
    elto.CompruebaTextos();
    return indice;
}

std::int32_t clDat::AñadeElto(cldGElto& elto) {
    CompruebaElto(elto);

    // Storing: from here on a failure leaves a dead record.
    const std::int32_t indice = Elementos.TomaEntrada();
    EltoActual = indice;
    eltoTrabajo_->CopiaDesde(elto);
    auto marcaMuerto = [&] {
        Elementos.Datos[indice].CodigoUsado = NingunoCorto;
        extensionVigente_ = false;
        InvalidaIndices();
        modificado_ = true;
    };
    const std::string aviso = " (clDat.AñadeElto)\r\nNO SE PUDO AÑADIR EL NUEVO ELEMENTO GRAFICO";
    try {
        GuardaElto();
        if (ContadorId == INT32_MAX) throw std::overflow_error("Desbordamiento");
        const std::int32_t id = ++ContadorId;
        RegElemento& r = Elementos.Datos[indice];
        r.Id = id;
        IndexaElto(indice);
        modificado_ = true;
        MarcaSuperficiesDesfasadas();
        if (deshacerActivo_) GuardaDeshacer(1, r.CodigoUsado, id);
        elto.Id(id);
        eltoTrabajo_->Id(id);
        return id;
    } catch (const ErrorSistema& e) {
        marcaMuerto();
        throw ErrorSistema(e.Numero(), e.Descripcion() + aviso);
    } catch (const std::overflow_error& e) {
        marcaMuerto();
        throw ErrorSistema(6, e.what() + aviso);
    }
}

std::int32_t clDat::BorraElto() {
    CompruebaInicializado();
    const std::int32_t indice = EltoActual;
    const std::int32_t c = Elementos.EnUso(indice) ? CodigoDeUsado(Elementos.Datos[indice].CodigoUsado) : -1;
    if (c < 0) LanzaError(51516, "No se puede borrar el Elemento Gráfico");
    const bool linea = EsLineaConCoincidencias(Codigos.Datos[c].Tipo);

    if (!CodigoVisibleIndice(c) && !(linea && PruebaCoincidentes(indice, false))) {
        if (linea) LanzaError(51523, "Intento de borrar un elemento gráfico con código no seleccionado (COINC)");
        LanzaError(51523, "Intento de borrar un elemento gráfico con código no seleccionado");
    }
    if (Codigos.Datos[c].Banderas & CodigoBloqueado)
        LanzaError(51524, "Intento de borrar un elemento gráfico con código bloqueado");
    if (linea && PruebaCoincidentes(indice, true))
        LanzaError(51524, "Intento de borrar un elemento gráfico con código coincidente bloqueado");

    RegElemento& r = Elementos.Datos[indice];
    const std::int32_t id = r.Id;
    if (deshacerActivo_) GuardaDeshacer(2, r.CodigoUsado, id);
    r.CodigoUsado = NingunoCorto;
    extensionVigente_ = false;
    modificado_ = true;
    MarcaSuperficiesDesfasadas();

    // Move on to the next visible element, or the first one.
    PosRecorrido = indice;
    if (!SiguienteElto()) PrimerElto();
    return id;
}
