// Opening, creating and saving a graphic document, the read-only mode, and
// the probe of a file's header without loading the document.

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/LectorSLV.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/base/defGeneral_codigos.h"
#include "core/base/defGeneral.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"


namespace {

// The image folder with exactly one trailing path separator ("" stays "").
std::string CarpetaConSeparador(const std::string& carpeta) {
    const std::string c = defGeneral::QuitaBlancos(carpeta);
    if (c.empty()) return c;
    return defGeneral::QuitaBarraFinal(c) + '/';
}

}  // namespace

void clDat::Inicio(DatINI& d, clMath* geometria, const std::string& textoVersion) {
    // A document that is already open keeps its file and its lock: only the
    // call is refused.
    if (inicializado_) {
        ErrorSistema e(BaseError + 51501, "Reinicio");
        e.AñadeProcedimiento("clDat.Inicio");
        throw e;
    }
    bool creado = false;
    try {
        geometria_ = geometria;
        nombreArchivo_ = d.ArchivoGrafico;
        const bool pedidoSoloConsulta = d.SoloConsulta != 0;
        soloConsulta_ = pedidoSoloConsulta;
        valorInterno_ = d.ValorInterno;
        const std::int16_t tipoGeo = d.ModoAjuste;
        const std::int32_t bitRanura1 = d.Banderas & IndGeorrefRanura1;
        const std::string imagenFondo = defGeneral::QuitaBlancos(d.ArchivoImagenFondo);
        textoTitulo_ = d.Firma;
        carpetaImagenes_ = CarpetaConSeparador(d.CarpetaImagenes);

        modificado_ = false;
        haySeleccion_ = false;
        hayMarcas_ = false;
        edicionCodigos_ = false;
        guardando_ = false;
        hayTransformacion_ = false;
        IdPrimerSeleccionado = -1;
        NumSeleccionados = 0;

        if (!archivos().Estado(nombreArchivo_).Existe()) {
            CabeceraGraf c;
            c.Version = 3;
            c.SubVersion = 1;
            c.ValorInternoCreacion = d.ValorInterno;
            c.ValorInterno = d.ValorInterno;
            c.FechaCreacion = sistema().FechaHoraActual();
            c.FechaModificacion = c.FechaCreacion;
            for (std::size_t i = 2; i < 16; ++i) c.Reservado1728[i] = ' ';
            c.FechaSuperficies = DiasDesdeFecha(2099, 1, 1);
            c.NumArchivoRef = NingunoLargo;
            c.FactorEscala = 1.0;
            c.TipoCarpetaCroquis = NingunoCorto;
            c.ClaseGrafico = d.ClaseGrafico;
            c.DatoCreacion6 = d.DatoCreacion6;
            c.DatoCreacion8 = d.DatoCreacion8;
            c.TipoGeorreferencia = d.ModoAjuste;
            c.ParametroGeorreferencia = d.GeoAutomatica;
            c.ColorFondo = d.ColorFondo;
            c.DatoCreacionDoble = d.DatoCreacionDoble;
            c.Firma = SubcadenaCaracteres(d.Firma, 0, 32);
            c.ImagenFondo = imagenFondo;
            c.RutaCreacion = d.RutaCreacion;
            c.EscalaRef = {d.EscalaRefArchivo, d.EscalaAjusteImagen, d.EscalaAjusteMesa};
            c.AnguloGiro[0] = d.AnguloGiro[0];
            c.LimitesTrazado[0][0] = d.LimiteXMin[0];
            c.LimitesTrazado[1][0] = d.LimiteYMin[0];
            c.LimitesTrazado[2][0] = d.LimiteXMax[0];
            c.LimitesTrazado[3][0] = d.LimiteYMax[0];
            c.NumPuntosAjuste = {d.NumPuntosImagen, d.NumPuntosMesa};
            c.PuntoAjusteX = d.PuntosX;
            c.PuntoAjusteY = d.PuntosY;
            if (d.EstiloDatos == 0) d.EstiloDatos = 11;
            c.EstiloInicial = d.EstiloDatos;
            Cabecera = c;
            ContadorId = 0;
            VaciaTablasArchivo();

            modificado_ = true;
            inicializado_ = true;
            try {
                // The new file keeps the lock its creation took, so that
                // nobody takes it before it is read; it never replaces a
                // file that another program put at the name since.
                const CreacionArchivo creacion(bloqueo_);
                GuardaSiModificado(false, true);
                creado = true;
            } catch (ErrorSistema& e) {
                inicializado_ = false;
                // Another program made the file meanwhile (or holds it):
                // theirs stays, and it is opened as any existing file.
                if (e.Numero() != 58 && e.Numero() != 70) throw;
                modificado_ = false;
            } catch (...) {
                inicializado_ = false;
                throw;
            }
            inicializado_ = false;
        }

        if (!LeerArchivo()) LanzaError(51502, "No se pudo Inicializar");
        inicializado_ = true;
        ContadorId = Cabecera.UltimoId;

        // Read-only mode by version.
        const std::string titulo = clDatInterno::TituloAplicacion;
        auto mensajeVersion = [&](const char* cual) {
            avisos().Mensaje(nombreArchivo_ + cual + "\nesta aplicación (" + titulo +
                                 ").\nLa aplicación continua en modo SOLO CONSULTA.\n"
                                 "Algunos atributos no serán visualizados.\nLos cambios NO serán guardados.\n\n" +
                                 textoVersion + "\n",
                             vbOKOnly + vbInformation, titulo);
        };
        const std::int16_t version = Cabecera.Version;
        if (!avisoRecuperacion_.empty()) avisos().Mensaje(avisoRecuperacion_, vbOKOnly + vbInformation, titulo);
        if (version == 3) {
            if (soloConsulta_ && !pedidoSoloConsulta) AvisaSoloLectura();
        } else if (version < 2) {
            if (!pedidoSoloConsulta) mensajeVersion(" tiene una versión anterior a");
            soloConsulta_ = true;
        } else if (version > 3) {
            if (!pedidoSoloConsulta) mensajeVersion(" tiene una versión posterior a");
            soloConsulta_ = true;
        }

        d.SoloConsulta = soloConsulta_ ? -1 : 0;
        // The read took the lock of a writable opening; a version this
        // program does not write lets it go.
        if (soloConsulta_)
            DesbloqueaArchivo();
        else
            BloqueaArchivo();

        if (tipoGeo != Cabecera.TipoGeorreferencia) {
            Cabecera.TipoGeorreferencia = tipoGeo;
            modificado_ = true;
        }
        if (tipoGeo == 0 || tipoGeo == 1) {
            if (defGeneral::QuitaBlancos(Cabecera.ImagenFondo) != imagenFondo) {
                Cabecera.ImagenFondo = imagenFondo;
                Cabecera.ColorFondo = d.ColorFondo;
                if (tipoGeo == 1) FijaParametrosGeo(1, d);
                else Cabecera.AnguloGiro[0] = d.AnguloGiro[0];
                modificado_ = true;
            }
            if (bitRanura1 != (Cabecera.Indicadores & IndGeorrefRanura1)) {
                Cabecera.Indicadores = (Cabecera.Indicadores & ~IndGeorrefRanura1) | bitRanura1;
                if (tipoGeo == 1) {
                    Cabecera.ColorFondo = d.ColorFondo;
                    FijaParametrosGeo(1, d);
                }
                modificado_ = true;
            }
        }

        const bool hayDesplazamiento = (Cabecera.Indicadores & IndDesplazamientoImagenRef) != 0;
        d.DespIDRefX = hayDesplazamiento ? Numeros.Datos[0] : CoordenadaIndefinida;
        d.DespIDRefY = hayDesplazamiento ? Numeros.Datos[1] : CoordenadaIndefinida;
        d.NombreMunicipio = TextosRotulos.Datos[0];
        d.NombreDelegacion = TextosRotulos.Datos[1];

        PosicionaAlAbrir();
        RecuentaTablas();
        // The read took the count and extent as it went, when it could.
        if (!extensionVigente_) RecalculaExtension();
        VaciaDeshacer();
        objetoAsociado_.reset();
    } catch (ErrorSistema& e) {
        TerminaInicioFallido(e.Numero(), creado);
        e.AñadeProcedimiento("clDat.Inicio");
        throw;
    } catch (...) {
        TerminaInicioFallido(0, creado);
        throw;
    }
}

void clDat::TerminaInicioFallido(std::int32_t numero, bool creado) {
    // A disk-full error takes away a file this call created, never one that
    // was there before or that another program made meanwhile (the safe
    // write never leaves a partial file of its own); it goes while this
    // document still holds it.
    if (numero == 61 && creado && bloqueo_.SostenidoEn(nombreArchivo_)) archivos().BorraArchivo(nombreArchivo_);
    DesbloqueaArchivo();
    const std::string titulo = textoTitulo_;
    IniciaDatos();
    textoTitulo_ = titulo;
    VaciaDeshacer();
}

void clDat::GuardaSiModificado(bool rebloquear, bool forzarBloqueo) {
    if (guardando_ || !modificado_ || soloConsulta_) return;
    const bool teniaBloqueo = bloqueo_.Sostenido();
    guardando_ = true;
    try {
        GuardarArchivo();
    } catch (...) {
        // Whatever stopped the save (the writer's own errors are handled
        // there; anything else, such as memory running out, is not), the
        // document stays unsaved and a later save may run.
        if (inicializado_) modificado_ = true;
        guardando_ = false;
        throw;
    }
    // The lock the write kept is kept, or let go, as the caller asks.
    if ((teniaBloqueo && rebloquear) || forzarBloqueo)
        BloqueaArchivo();
    else
        DesbloqueaArchivo();
    guardando_ = false;
}

void clDat::LeeCabeceraArchivo(const std::string& ruta, const std::string& titulo, DatINI& d, std::int16_t& estado) {
    if (inicializado_) {
        if (defGeneral::QuitaBlancos(ruta) == defGeneral::QuitaBlancos(nombreArchivo_)) {
            CopiaCabecera(d);
            estado = -3;
        } else {
            estado = -2;
        }
        return;
    }
    const EstadoEntrada tipo = archivos().Estado(ruta);
    if (!tipo.Existe()) {
        estado = 0;
        return;
    }
    if (!tipo.EsArchivo()) {
        estado = -1;
        return;
    }
    try {
        if (!LeeCabeceraSLV(ruta, titulo, Cabecera)) {
            estado = -1;
            return;
        }
        CopiaCabecera(d);
        d.ArchivoGrafico = ruta;
        const bool soloLectura = SoloLecturaOEnUso(ruta);
        d.SoloConsulta = soloLectura ? -1 : 0;
        estado = soloLectura ? 1 : 2;
    } catch (const ErrorSistema&) {
        estado = -1;
    }
}
