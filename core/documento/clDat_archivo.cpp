// The document's side of reading and writing its graphic file (".slv"): the
// checks and state around the reader and writer (LectorSLV, EscritorSLV),
// which see only the header and tables the document lends them.
#include <optional>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/EscritorSLV.h"
#include "core/documento/LectorSLV.h"
#include "core/documento/RecorridoExtension.h"
#include "core/documento/TablasSLV.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "platform/Archivos.h"
#include "platform/EsperaArchivos.h"
#include "platform/Sistema.h"

TablasSLV clDat::TablasArchivo() {
    return {Cabecera,        Directorio,         Codigos,           CodigosUsados,    Elementos,
            Puntos2D,        Puntos3D,           Numeros,           TextosRotulos,    TextosNombres,
            TextosAtributos, TextosSuperCodigos, NivelesSuperficie, ListaSuperficies, ErroresSuperficie};
}

bool clDat::LeerArchivo() {
    if (inicializado_) return false;
    InvalidaIndices();
    return ConProcedimiento("clDat.LeerArchivo", [&] {
        const std::string& archivo = nombreArchivo_;
        const EstadoEntrada estado = archivos().Estado(archivo);
        if (!estado.Existe()) LanzaError(51503, archivo + " No Existe");
        if (!estado.EsArchivo()) LanzaError(51504, archivo + " No es " + SubcadenaCaracteres(textoTitulo_, 0, 8));
        // A writable opening takes the file's lock before it reads a byte:
        // a file another document, program or user holds, or one this user
        // may not save where it is, is read-only here.
        // Holding the lock, a save of the file that was cut short is put
        // right first (the opening says so).
        avisoRecuperacion_.clear();
        if (!soloConsulta_) {
            if (bloqueo_.Abre(archivo) != BloqueoUso::Apertura::Escribible) soloConsulta_ = true;
            avisoRecuperacion_ = bloqueo_.AvisoRecuperacion();
        }

        VaciaTablasArchivo();
        // The count and extent are taken from the element records as they
        // arrive, each run while it is still in the cache, instead of in a
        // second walk of the whole table.
        struct Recuento final : OyenteElementos {
            clDat& d;
            std::optional<RecorridoExtension> recorrido;
            explicit Recuento(clDat& doc) : d(doc) {}
            void Empieza(std::size_t enUso, std::int32_t ultimoRotulo) override {
                recorrido.emplace(d.Cabecera, d.TiposEnlazados(), enUso, ultimoRotulo);
            }
            void Tramo(const RegElemento* r, std::size_t desde, std::size_t n) override {
                recorrido->Recorre(r, desde, n);
            }
        } recuento(*this);
        LectorSLV(archivo, textoTitulo_).Lee(TablasArchivo(), &recuento);
        modificado_ = false;
        InvalidaIndices();
        if (recuento.recorrido) {
            recuento.recorrido->Guarda(Cabecera, recuento_, Elementos.Ultimo);
            recuento_.cabecera = BitsExtension();
            extensionVigente_ = true;
        }
        return true;
    });
}

void clDat::GuardarArchivo() {
    try {
        if (!inicializado_) LanzaError(51500, "No Inicializado");
        if (!modificado_ || soloConsulta_) return;
        modificado_ = false;
        // The lock stays held through the write: the safe write carries it to
        // the new file before that file takes the name, so no other program
        // finds the file free while it is being saved.

        QuitaSeleccion();
        QuitaMarcas();
        QuitaMarcasTemporales();

        // Recount the codes, the used codes that point to a code and the extent.
        RecuentaTablas();
        RecalculaExtension();

        Cabecera.ValorInterno = valorInterno_;
        Cabecera.FechaModificacion = sistema().FechaHoraActual();
        Cabecera.UltimoId = ContadorId;

        // The new file takes the document's lock before it takes the name
        // (a file of another name, too: the old one is then free).
        if (!EscritorSLV(nombreArchivo_, &bloqueo_).Escribe(TablasArchivo()))
            throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + nombreArchivo_);

        EsperaArchivos(PausaArchivos::TrasGuardar);
    } catch (ErrorSistema& err) {
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        // The lock stays: the document still holds unsaved work, and the
        // next save goes under it.
        if (inicializado_) modificado_ = true;
        guardando_ = false;
        err.AñadeProcedimiento("clDat.GuardarArchivo");
        throw;
    }
}
