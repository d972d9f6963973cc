// The life of a parcel object: construction and destruction, opening and
// creating the parcel file, reading and saving it, the in-use lock and the
// stand-alone check of a file.
#include "sketch/clParcela.h"

#include <algorithm>

#include "core/base/Binario.h"
#include "core/base/ArchivoEnUso.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"
#include "platform/Sistema.h"

namespace {

// Title of the parcel's message boxes (the application's title).
constexpr const char* TituloAplicacion = "Quimbrel";
// The family caption: the signature of a new object.
constexpr const char* TituloFamilia = "Selvatro";

// The first 8 characters of a text as a field of 8 blanks-padded characters.
std::string Ocho(const std::string& texto) {
    std::string s = SubcadenaCaracteres(texto, 0, 8);
    return s + std::string(8 - LongitudCaracteres(s), ' ');
}

[[noreturn]] void ErrorAcceso(const std::string& ruta) {
    throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + ruta);
}

}  // namespace

clParcela::clParcela() { Reinicia(); }

clParcela::~clParcela() {
    try {
        DesbloqueaArchivo();
        Reinicia();
    } catch (...) {
    }
    geometria_ = nullptr;
}

void clParcela::Reinicia() {
    general_ = DatGenPAR{};
    plantas_.assign(2, DatPLT{});
    ultimaPlanta_ = -1;
    limitePlantas_ = 0;
    plantaActual_ = -1;
    centroides_.assign(2, DatCENT{});
    ultimoCentroide_ = -1;
    limiteCentroides_ = 0;
    alturasCentroides_.assign(2, 0);
    ultimaAltura_ = -1;
    limiteAlturas_ = 0;
    firma_ = TituloFamilia;
    geometria_ = nullptr;
    bloqueo_.Suelta();
    soloConsulta_ = true;
    archivoParcela_.clear();
    carpetaParcela_.clear();
    inicializado_ = false;
    guardando_ = false;
    spfParcelaAGRef_ = -1;
    modificado_ = false;
}

void clParcela::CompruebaInicio() const {
    if (!inicializado_) LanzaError(ErrNoInicializado, "No Inicializado (clParcela)");
}

bool clParcela::Guardando() const {
    CompruebaInicio();
    return guardando_;
}
bool clParcela::SoloConsulta() const {
    CompruebaInicio();
    return soloConsulta_;
}
bool clParcela::Modificado() const {
    CompruebaInicio();
    return modificado_;
}
const std::string& clParcela::ArchivoParcela() const {
    CompruebaInicio();
    return archivoParcela_;
}
const std::string& clParcela::CarpetaParcela() const {
    CompruebaInicio();
    return carpetaParcela_;
}

std::string clParcela::TamanosRegistros() {
    return "DatGenPAR= 2048\r\nDatPLT= 672\r\nDatCENT= 64\r\n\r\n";
}

void clParcela::Inicio(DescParcela& d, clMath* geometria, bool cargarCentroides) {
    // A parcel that is already open keeps its file, its data and its lock:
    // only the call is refused.
    bool refusado = inicializado_;
    bool creado = false;
    try {
        if (refusado) LanzaError(ErrReinicio, "Reinicio");
        geometria_ = geometria;
        archivoParcela_ = d.ArchivoParcela;
        carpetaParcela_ = d.CarpetaParcela;
        firma_ = d.Firma;
        const bool pedidoSoloConsulta = d.SoloConsulta;
        soloConsulta_ = pedidoSoloConsulta;
        modificado_ = false;
        guardando_ = false;

        if (!defGeneral::Existe(archivoParcela_, 0)) {
            GeneralNuevo(d);
            IniciaPlantas();
            modificado_ = true;
            guardando_ = false;
            inicializado_ = true;
            try {
                // The new file keeps the lock its creation took, so that
                // nobody takes it before it is read; it never replaces a
                // file that another program put at the name since.
                const CreacionArchivo creacion(bloqueo_);
                GuardarSiModificado(false, true);
                creado = archivos().Estado(archivoParcela_).EsArchivo();
            } catch (ErrorSistema& e) {
                inicializado_ = false;
                // Another program made the file meanwhile (or holds it):
                // theirs stays, and it is opened as any existing file.
                if (e.Numero() != 58 && e.Numero() != 70) throw;
                Reinicia();
                geometria_ = geometria;
                archivoParcela_ = d.ArchivoParcela;
                carpetaParcela_ = d.CarpetaParcela;
                firma_ = d.Firma;
                soloConsulta_ = pedidoSoloConsulta;
            } catch (...) {
                inicializado_ = false;
                throw;
            }
            inicializado_ = false;
        }

        if (!LeerArchivo()) LanzaError(ErrNoInicializar, "No se pudo Inicializar");
        inicializado_ = true;

        const std::string titulo = TituloAplicacion;
        auto mensajeVersion = [&](const char* cual) {
            avisos().Mensaje(archivoParcela_ + cual + "\nesta aplicación (" + titulo +
                                 ").\nLa aplicación continua en modo SOLO CONSULTA.\n"
                                 "Algunos atributos no serán visualizados.\nLos cambios NO serán guardados.",
                             vbOKOnly + vbInformation, titulo);
        };
        if (!avisoRecuperacion_.empty()) avisos().Mensaje(avisoRecuperacion_, vbOKOnly + vbInformation, titulo);
        if (general_.Version == 1) {
            if (soloConsulta_ && !pedidoSoloConsulta) AvisaSoloLectura();
        } else {
            mensajeVersion(general_.Version < 1 ? " tiene una versión anterior a" : " tiene una versión posterior a");
            soloConsulta_ = true;
        }

        d.SoloConsulta = soloConsulta_;
        // The read took the lock of a writable opening; a version this
        // program does not write lets it go.
        if (soloConsulta_)
            DesbloqueaArchivo();
        else
            BloqueaArchivo();
        if (cargarCentroides) {
            CargaCentroides();
            modificado_ = false;
        }
    } catch (ErrorSistema& e) {
        e.AñadeProcedimiento("clParcela.Inicio");
        avisos().Mensaje("Error " + std::to_string(e.Numero()) + ": " + e.Descripcion(), vbOKOnly + vbCritical,
                         TituloAplicacion);
        if (!refusado) TerminaInicioFallido(e.Numero(), creado);
        throw;
    } catch (...) {
        if (!refusado) TerminaInicioFallido(0, creado);
        throw;
    }
}

void clParcela::TerminaInicioFallido(std::int32_t numero, bool creado) {
    try {
        // A disk that filled up takes away the file this call created, never
        // one that was there before or another program made; it goes while
        // this object still holds it.
        if (numero == 61 && creado && bloqueo_.SostenidoEn(archivoParcela_)) archivos().BorraArchivo(archivoParcela_);
        DesbloqueaArchivo();
    } catch (...) {
    }
    Reinicia();
}

bool clParcela::LeerArchivo() {
    if (inicializado_) return false;
    return ConProcedimiento("clParcela.LeerArchivo", [&] {
        const std::string& ruta = archivoParcela_;
        const std::string noEs = ruta + " No es de parcelas " + SubcadenaCaracteres(firma_, 0, 8);
        const EstadoEntrada estado = archivos().Estado(ruta);
        if (!estado.Existe()) LanzaError(ErrNoExiste, ruta + " No Existe");
        if (!estado.EsArchivo()) LanzaError(ErrNoEsParcela, noEs);
        // A writable opening takes the file's lock before it reads a byte:
        // a file another object, program or user holds, or one this user
        // may not save where it is, is read-only here.
        // Holding the lock, a save of the file that was cut short is put
        // right first (the opening says so).
        avisoRecuperacion_.clear();
        if (!soloConsulta_) {
            if (bloqueo_.Abre(ruta) != BloqueoUso::Apertura::Escribible) soloConsulta_ = true;
            avisoRecuperacion_ = bloqueo_.AvisoRecuperacion();
        }
        IniciaPlantas();

        const std::unique_ptr<LecturaArchivo> f = archivos().AbreLectura(ruta);
        if (!f) ErrorAcceso(ruta);
        std::vector<std::uint8_t> bytes(TamDatGenPAR);
        if (!f->Lee(bytes.data(), bytes.size())) LanzaError(ErrNoEsParcela, noEs);
        DatGenPAR g;
        LectorBinario lg(bytes);
        LeeDatGenPAR(lg, g);
        if (Ocho(g.Firma) != Ocho(firma_) || g.Control != ControlParcela) LanzaError(ErrNoEsParcela, noEs);
        // The counts must fit the file before any slot is made.
        const std::int64_t max = g.MaxPlanta;
        if (g.UltimaPlanta < -1 || g.UltimaPlanta > max ||
            f->Tamaño() < TamDatGenPAR + TamDatPLT * static_cast<std::uint64_t>(max + 1))
            LanzaError(ErrNoEsParcela, noEs);

        general_ = std::move(g);
        if (general_.UltimaPlanta >= 0) {
            const std::size_t slots = static_cast<std::size_t>(max) + 1;
            bytes.resize(slots * TamDatPLT);
            if (!f->Lee(bytes.data(), bytes.size())) ErrorAcceso(ruta);
            std::vector<DatPLT> plantas(slots);
            LectorBinario lp(bytes);
            for (DatPLT& p : plantas) LeeDatPLT(lp, p);
            plantas_ = std::move(plantas);
            ultimaPlanta_ = general_.UltimaPlanta;
            limitePlantas_ = general_.LimitePlantas;
            OrdenaPlantas();
            IniciaCentroides();
        }
        modificado_ = false;
        return true;
    });
}

void clParcela::GuardarSiModificado(bool rebloquear, bool bloquear) {
    if (guardando_ || !modificado_ || soloConsulta_) return;
    const bool teniaBloqueo = bloqueo_.Sostenido();
    guardando_ = true;
    try {
        GuardarArchivo();
    } catch (...) {
        // Whatever stopped the save, the data stay unsaved for a later one.
        modificado_ = true;
        guardando_ = false;
        throw;
    }
    // The lock the write kept is kept, or let go, as the caller asks.
    if ((teniaBloqueo && rebloquear) || bloquear)
        BloqueaArchivo();
    else
        DesbloqueaArchivo();
    guardando_ = false;
}

void clParcela::GuardarArchivo() {
    if (!inicializado_) LanzaError(ErrNoInicializado, "No Inicializado");
    if (!modificado_ || soloConsulta_) return;
    try {
        modificado_ = false;
        // The lock stays held through the write: the safe write carries it
        // to the new file before that file takes the name, so no other
        // program finds the file free while it is being saved.
        general_.Version = 1;
        general_.FechaGuardado = sistema().FechaHoraActual();
        general_.Guardado = 1;
        general_.UltimaPlanta = ultimaPlanta_;
        general_.LimitePlantas = limitePlantas_;
        general_.MaxPlanta = static_cast<std::int32_t>(plantas_.size()) - 1;
        if (!EscribeArchivo()) ErrorAcceso(archivoParcela_);
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
    } catch (ErrorSistema& e) {
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        // The lock stays: the parcel still holds unsaved work, and the next
        // save goes under it.
        modificado_ = true;
        guardando_ = false;
        e.AñadeProcedimiento("clParcela.GuardarArchivo");
        throw;
    } catch (...) {
        modificado_ = true;
        guardando_ = false;
        throw;
    }
}

bool clParcela::EscribeArchivo() {
    EscritorBinario e;
    EscribeDatGenPAR(e, general_);
    for (const DatPLT& p : plantas_) EscribeDatPLT(e, p);
    const std::vector<std::uint8_t>& nuevos = e.Datos();

    // Whatever an earlier, longer file held after the slots stays in place,
    // as a write over the old file would leave it.
    std::unique_ptr<LecturaArchivo> viejo;
    if (archivos().Estado(archivoParcela_).EsArchivo()) viejo = archivos().AbreLectura(archivoParcela_);
    std::unique_ptr<EscrituraArchivo> w = archivos().AbreEscritura(archivoParcela_);
    if (!w) return false;
    auto falla = [&] {
        LanzaFalloGuardado(*w, archivoParcela_);
        return false;
    };
    // The new file takes the parcel's lock before it takes the name (a file
    // of another name, too: the old one is then free).
    bloqueo_.Lleva(*w);
    if (!w->Escribe(nuevos.data(), nuevos.size())) return falla();
    if (viejo && viejo->Tamaño() > nuevos.size()) {
        if (!viejo->Posiciona(nuevos.size())) return false;
        std::vector<std::uint8_t> trozo;
        while (viejo->Restante() > 0) {
            trozo.resize(static_cast<std::size_t>(std::min<std::uint64_t>(viejo->Restante(), 1 << 20)));
            if (!viejo->Lee(trozo.data(), trozo.size())) return false;
            if (!w->Escribe(trozo.data(), trozo.size())) return falla();
        }
    }
    viejo.reset();
    if (!w->Confirma()) return falla();
    bloqueo_.Llevado(archivoParcela_);
    return true;
}

void clParcela::BloqueaArchivo() {
    // Never silent: a parcel that may write and finds its file held by
    // another works read-only from here on.
    if (soloConsulta_ || bloqueo_.Toma(archivoParcela_)) return;
    soloConsulta_ = true;
    AvisaSoloLectura();
}

void clParcela::AvisaSoloLectura() const {
    avisos().Mensaje(TextoArchivoEnUso(archivoParcela_) +
                         "\nLa aplicación continua en modo SOLO CONSULTA.\nLos cambios NO serán guardados.",
                     vbOKOnly + vbInformation, TituloAplicacion);
}

void clParcela::DesbloqueaArchivo() {
    // The lock this object holds is always let go, also when the object was
    // put in the read-only mode afterwards: a lock kept would make every
    // later opening of the file read-only while this program runs.
    bloqueo_.Suelta();
}

std::int16_t clParcela::CompruebaArchivo(const std::string& ruta, const std::string& referencia,
                                         std::int16_t normas, const std::string& titulo, DescParcela& d) {
    if (inicializado_) {
        if (defGeneral::QuitaBlancos(ruta) != defGeneral::QuitaBlancos(archivoParcela_)) return -2;
        CopiaDatosGenerales(d);
        return -3;
    }
    const EstadoEntrada estado = archivos().Estado(ruta);
    if (estado.Existe() && !estado.EsArchivo()) return -1;
    if (!defGeneral::ExisteArchivo(ruta)) return 0;
    try {
        std::vector<std::uint8_t> bytes;
        if (!archivos().Lee(ruta, bytes, TamDatGenPAR) || bytes.size() < TamDatGenPAR) return -1;
        LectorBinario l(bytes);
        LeeDatGenPAR(l, general_);
        if (Ocho(general_.Firma) != Ocho(titulo) || general_.Control != ControlParcela) return -1;
        std::string enArchivo = general_.RefCatastral;
        enArchivo += std::string(14 - std::min<std::size_t>(14, LongitudCaracteres(enArchivo)), ' ');
        if (defGeneral::Mayusculas(defGeneral::QuitaBlancos(enArchivo)) !=
            defGeneral::Mayusculas(defGeneral::QuitaBlancos(referencia))) {
            avisos().Mensaje("Referencia catastral incorrecta en archivo " + ruta + "\nEsperada: " + referencia +
                                 ". En archivo: " + enArchivo + ".",
                             vbOKOnly + vbExclamation, TituloAplicacion);
            return -1;
        }
        if (general_.Normas != normas) {
            avisos().Mensaje("Normas inesperadas en archivo " + ruta, vbOKOnly + vbExclamation, TituloAplicacion);
            return -1;
        }
        const bool soloLectura = SoloLecturaOEnUso(ruta);
        CopiaDatosGenerales(d);
        d.ArchivoParcela = ruta;
        d.SoloConsulta = soloLectura;
        return soloLectura ? 1 : 2;
    } catch (ErrorSistema&) {
        return -1;
    } catch (ErrorLectura&) {
        return -1;
    }
}

const DatGenPAR& clParcela::RegistroGeneral() const {
    CompruebaInicio();
    return general_;
}

const DatCENT& clParcela::CentroideCargado(std::int32_t i) const {
    CompruebaInicio();
    if (i < 0 || i > ultimoCentroide_ || static_cast<std::size_t>(i) >= centroides_.size())
        LanzaError(ErrPlantaNoValida, "Planta no válida");
    return centroides_[static_cast<std::size_t>(i)];
}
