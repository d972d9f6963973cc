/*
 * Runs the Archivo "Croquis Catastrales" command for an open graphic file. The command first makes
 * sure the file has a municipality sketch folder associated with it, using ElegirMunicipio to
 * choose one. It then loops on the parcel and floor chooser and dispatches the chosen action. The
 * association is read from s.Dat with LeeAsociacionCroquis, and every change to it is saved
 * through GuardaAsociacion. Printing and copying share AbreParcelaYPlanta, which checks the
 * folders, opens the parcel and finds the floor. CopiaEnPrincipal and BarraPrincipal route the
 * copy's and the listing's callbacks to the main window.
 */
#include "mainwin/ordenes/ComandosCroquis.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "mainwin/Arranque.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"
#include "platform/Imagen.h"
#include "sketch/CarpetaCroquis.h"
#include "sketch/CopiaPlantaGeneral.h"
#include "sketch/HojaCroquis.h"
#include "sketch/VentanasCroquis.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

using defGeneral::FormatoNumeroFijo;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

namespace {

// Index of the toolbar that holds the "CC" button, as passed to MarcaBoton by BotonCC.
constexpr int tbToolBar = 0;
constexpr const char* CRLF = "\r\n";
// Menu entry name, used both for registration and as a re-entry guard: the click handler disables
// this entry while it runs and enables it again on every exit.
constexpr const char* Entrada = "mnuArchivoCroquisCatastrales";
constexpr const char* TituloCarpeta = "Carpeta de Croquis Catastrales";
// The undefined coordinate: the zoom keeps its factor.
constexpr double SinFactor = -999999999999.5;

// Read again on each call rather than cached, because the association can be set or removed
// between calls within one run of the command loop.
bool Asociado(const SesionPrincipal& s) {
    bool hay = false;
    Paso([&] { hay = s.HayArchivo() && s.Dat->HayCarpetaCroquis(); });
    return hay;
}

// Needs both a sketch window on the frame and sketch data in the session; either one alone counts
// as not visible.
bool CroquisVisible(const SesionPrincipal& s, const MarcoPrincipal& m) {
    return m.HayVentanaCroquis() && s.DatCroquis;
}

void BotonCC(MarcoPrincipal& m, bool pulsado) { m.MarcaBoton(tbToolBar, "CC", pulsado); }

// After a change of the association: the file's information shown, the
// file marked and saved with its lock set again.
void GuardaAsociacion(SesionPrincipal& s, MarcoPrincipal& m) {
    // The file is marked modified before GuardarArchivoGrafico, so the save sees a changed file;
    // the two EsperaArchivos pauses come before and after that save.
    Y();
    Paso([&] { m.MostrarInfoGeneral(); });
    Y();
    EsperaArchivos(PausaArchivos::TrasBloqueo);
    Paso([&] {
        s.Dat->MarcaModificado();
        m.GuardarArchivoGrafico(true);
    });
    EsperaArchivos(PausaArchivos::TrasCopia);
}

// Removing the association goes through the same display-and-save sequence as setting one, so the
// file on disk matches the cleared association.
void QuitaAsociacion(SesionPrincipal& s, MarcoPrincipal& m) {
    Paso([&] { QuitaAsociacionCroquis(*s.Dat); });
    GuardaAsociacion(s, m);
}

void Aviso(const std::string& texto, const std::string& titulo) {
    avisos().Mensaje(texto, vbExclamation, titulo);
}

// The folder of the file's association checked; "" with the folders, or
// the check's message already shown.
bool CompruebaCarpetas(const SesionPrincipal& s, const std::string& titulo, AsociacionCroquis& a, CarpetasCroquis& c) {
    std::string mensaje;
    Paso([&] {
        a = LeeAsociacionCroquis(*s.Dat);
        mensaje = CompruebaCarpetasCroquis(s.Rutas.PathDatCrq, a, c);
    });
    // An empty message with an empty sketch folder path still counts as a failure, reported with
    // the municipality name.
    if (mensaje.empty() && c.Croquis.empty()) mensaje = "No se encontró el municipio " + a.NombreMunicipio;
    if (mensaje.empty()) return true;
    Aviso(mensaje, titulo);
    return false;
}

// The folder and parcel checks and the floor of a print or a copy: the
// parcel open read-only with the floor current, or false after the message.
bool AbreParcelaYPlanta(const SesionPrincipal& s, const std::string& titulo, const std::string& Parcela,
                        const std::string& Planta, AsociacionCroquis& a, CarpetasCroquis& c, clParcela& p) {
    // On success a, c and p are filled in for the caller, which goes on to use the folders and the
    // open parcel.
    if (!CompruebaCarpetas(s, titulo, a, c)) return false;
    std::string archivo;
    std::int16_t estado = 0;
    Paso([&] { estado = AbreParcelaCroquis(c.Croquis + "/", Parcela, a.Normas, s.TextoFamilia, s.Gm.get(), p, archivo); });
    // Only states 1 and 2 are accepted, and only if the parcel reports itself initialised; any
    // other state shows a message naming the parcel and the file that was tried.
    if ((estado != 1 && estado != 2) || !p.Inicializado()) {
        Aviso(ParcelaNoValidaCroquis(Parcela, archivo), titulo);
        return false;
    }
    bool hay = false;
    // The floor is looked up only after the parcel opened, so the message below always refers to
    // an open parcel.
    Paso([&] { hay = p.BuscaPlanta(Planta); });
    if (!hay) {
        Aviso("No se encontró la Planta " + Planta + " en Parcela " + Parcela + " en Municipio " + a.NombreMunicipio,
              titulo);
        return false;
    }
    return true;
}

// The copy's messages and zooms on the main window.
class CopiaEnPrincipal : public OyenteCopiaGN {
public:
    // Holds references to the session and frame, so an instance must not outlive them;
    // CopiarPlantaGeneral keeps it on the stack for the single copy call.
    CopiaEnPrincipal(SesionPrincipal& s, MarcoPrincipal& m, std::string titulo)
        : s_(s), m_(m), titulo_(std::move(titulo)) {}
    void Aviso(const std::string& texto) override { ::Aviso(texto, titulo_); }
    // Zooms to the centre of the contour at a factor derived from the reference scale, then
    // restores the session factor. Example: xMin 100 and xMax 300 give a centre x of 100 + 200 ×
    // 0.5 = 200. Passing SinFactor keeps the zoom factor just set.
    void ZoomContorno(double xMin, double yMin, double xMax, double yMax) override {
        // Without a graphics window the zoom request is dropped silently.
        if (!m_.Grafica()) return;
        Paso([&] {
            MotorZorvi& g = *m_.Grafica();
            g.CalculaZoomCentro(FactorZoomContorno(s_.Dat->EscalaRef()));
            Y(), Y();
            g.ReDibujaXY(xMin + (xMax - xMin) * 0.5, yMin + (yMax - yMin) * 0.5, SinFactor);
            Y(), Y();
            g.CalculaZoomCentro(s_.FactorEscala);
            Y(), Y();
        });
    }
    void ZoomLimites() override {
        if (m_.Grafica()) Paso([&] { m_.Grafica()->ZoomLimites(); });
    }

private:
    SesionPrincipal& s_;
    MarcoPrincipal& m_;
    std::string titulo_;
};

// The listing's progress on the main window's bar, the window events let
// run at each step.
class BarraPrincipal : public OyenteCalculo {
public:
    // Keeps a reference to the frame; it lives on the stack in ListadoParcelasPlantas for the
    // duration of the listing.
    explicit BarraPrincipal(MarcoPrincipal& m) : m_(m) {}
    void BarInicio(const std::string& texto, double minimo, double maximo) override {
        m_.PBarInicio(texto, minimo, maximo);
    }
    void BarValor(double valor) override {
        m_.PBarValor(valor);
        // Y() runs after every progress value, so it is called once per step of the listing.
        Y();
    }
    void BarFinal() override { m_.PBarFinal(); }

private:
    MarcoPrincipal& m_;
};

// The parcel and floor chooser; false when none could be shown.
struct Eleccion {
    // Starts out true, so the early return when the chooser cannot be created reads to the caller
    // as a cancel.
    bool Cancelado = true;
    std::int16_t Accion = 0, Tipo = 0;
    bool BorrarInterior = false;
    std::string Parcela, Planta;
};
Eleccion EligeParcela(SesionPrincipal& s, MarcoPrincipal& m, const AsociacionCroquis& a, const std::string& parcela,
                      const std::string& planta, bool hayCroquis) {
    Eleccion e;
    // If the window cannot be created there is a beep and a default (cancelled) choice is
    // returned.
    std::unique_ptr<EleccionParcelaCroquis> d = Ventanas::Crea(Ventanas::frmCU1ParcelaPlanta);
    if (!d) {
        avisos().Pitido();
        return e;
    }
    Paso([&] {
        d->valCopyRight(s.TextoFamilia);
        d->valPathDatCroquis(s.Rutas.PathDatCrq);
        d->PonContexto(parcela, planta, a.CodDel, a.CodMun, a.IdInt, a.Normas, a.NombreDelegacion,
                       a.NombreMunicipio, s.ModoVisualizacion, hayCroquis);
        // The visible-parcel list is passed in only when it is non-empty, and it is read back only
        // when the dialog reports a new list.
        if (!s.ParcelasVisibles.empty()) d->PonParcelasVisibles(s.ParcelasVisibles);
        d->Muestra(m.Propietario());
        Y(), Y();
        bool listaNueva = false;
        d->LeeEleccion(e.Cancelado, e.Accion, e.Tipo, e.BorrarInterior, e.Parcela, e.Planta, listaNueva);
        if (listaNueva) d->LeeParcelasVisibles(s.ParcelasVisibles);
    });
    // The dialog is destroyed before the caller acts on the choice.
    d.reset();
    Y(), Y();
    return e;
}

// Removes the association after the question; false on No.
void QuitarMunicipio(SesionPrincipal& s, MarcoPrincipal& m) {
    // Any answer other than Yes leaves the association and the sketch untouched.
    if (avisos().Mensaje("¿ Realmente desea quitar la Carpeta de Croquis Catastrales asociada ?" + std::string(CRLF),
                         vbYesNo, "Carpeta de Croquis Catastrales asociada") != vbYes)
        return;
    // The sketch is closed and the visible list cleared before the association is removed, so
    // nothing refers to the old folder.
    Paso([&] { m.CerrarCroquis(); });
    s.ParcelasVisibles.clear();
    QuitaAsociacion(s, m);
}

}  // namespace

// The chooser starts from the file's current association, or, when there is none, from the stored
// settings, using the defaults given in the calls below.
void ElegirMunicipio(SesionPrincipal& s, MarcoPrincipal& m) {
    std::int16_t codDel = 0, codMun = 0, normas = 0;
    std::string idInt;
    if (Asociado(s)) {
        const AsociacionCroquis a = LeeAsociacionCroquis(*s.Dat);
        codDel = a.CodDel, codMun = a.CodMun, idInt = a.IdInt, normas = a.Normas;
    } else {
        Ajustes& aj = ajustes();
        auto numero = [&](const char* clave, const char* defecto) {
            return static_cast<std::int16_t>(
                defGeneral::ValNum(aj.Lee(AplicacionAjustes, SeccionPrograma, clave, defecto)));
        };
        codDel = numero("Delegacion", "28");
        codMun = numero("Municipio", "900");
        idInt = aj.Lee(AplicacionAjustes, SeccionPrograma, "IdInt", "A");
        normas = numero("Normas", "15");
    }
    std::unique_ptr<EleccionMunicipioCroquis> d = Ventanas::Crea(Ventanas::frmCU1ElegirMun);
    if (!d) {
        avisos().Pitido();
        return;
    }
    bool cancelado = true, quitar = false;
    Paso([&] {
        d->valCopyRight(s.TextoFamilia);
        d->valCopyVond(s.TextoCopyVond);
        d->valPathDatCroquis(s.Rutas.PathDatCrq);
        d->PonMunicipio(codDel, codMun, idInt, normas);
        d->Muestra(m.Propietario());
        Y(), Y();
        d->LeeMunicipio(cancelado, quitar, codDel, codMun, idInt, normas);
    });
    d.reset();
    Y(), Y();
    // A cancel returns before anything is closed, so the sketch shown stays in place.
    if (cancelado) return;
    // Any choice, the same municipality too, closes the sketch shown.
    s.ParcelasVisibles.clear();
    Paso([&] { m.CerrarCroquis(); });
    if (quitar) {
        QuitaAsociacion(s, m);
        return;
    }
    // Only normas 15 is accepted; any other value, like a failed file check, removes the
    // association rather than keeping the old one.
    if (normas != 15) {
        Aviso("Normas incorrectas.", TituloCarpeta);
        QuitaAsociacion(s, m);
        return;
    }
    DatMUN mun;
    // The check fills mun, and from here on the values in mun are used instead of the dialog's
    // values.
    const std::string error = CompruebaArchivoMunicipio(s.Rutas.PathDatCrq, codDel, codMun, idInt, normas, mun);
    if (!error.empty()) {
        Aviso(error, TituloCarpeta);
        QuitaAsociacion(s, m);
        return;
    }
    Paso([&] {
        Ajustes& aj = ajustes();
        // The checked values become the next starting point for a file with no association; IdInt
        // is stored with blanks removed.
        aj.Guarda(AplicacionAjustes, SeccionPrograma, "Delegacion", std::to_string(mun.CodDel));
        aj.Guarda(AplicacionAjustes, SeccionPrograma, "Municipio", std::to_string(mun.CodMun));
        aj.Guarda(AplicacionAjustes, SeccionPrograma, "IdInt", QuitaBlancos(mun.IdInt));
        aj.Guarda(AplicacionAjustes, SeccionPrograma, "Normas", std::to_string(mun.Normas));
    });
    Paso([&] { FijaAsociacionCroquis(*s.Dat, mun); });
    GuardaAsociacion(s, m);
}

void mnuArchivoCroquisCatastrales_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    const std::string titulo = m.Titulo();
    // The button is first brought into line with whether a sketch is visible, even if the command
    // then stops.
    BotonCC(m, CroquisVisible(s, m));
    bool hayArchivo = false;
    // Any exception while checking for a graphics window and an open file is treated as "no file".
    try {
        hayArchivo = m.Grafica() && s.HayArchivo();
    } catch (...) {
        hayArchivo = false;
    }
    if (!hayArchivo) {
        avisos().Mensaje("Se debe de estar en situación 'Archivo Gráfico (.slv) abierto' para poder operar con "
                         "Croquis Catastrales.\nSi desea importar una carpeta en formato FXCC/FXCU1/FXCR lo puede "
                         "hacer desde el menú Archivo\\Importar.",
                         vbInformation, titulo);
        return;
    }
    // In read-only mode the command is allowed only when an association already exists, because
    // creating one would change the file.
    if (!Asociado(s) && s.ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, titulo);
        return;
    }
    // A second click while the command is running finds the entry disabled and returns at once.
    if (!m.EntradaActiva(Entrada)) return;
    m.ActivaEntrada(Entrada, false);

    // Drawing is suspended for the whole command; the previous flag is saved so restaura can put
    // it back.
    const bool noDibujar = m.Grafica()->valNoDibujar();
    m.Grafica()->valNoDibujar(true);
    for (int i = 0; i < 3; ++i) Paso([&] { m.mnuInfoAnular_Click(); });
    const std::string estado = m.EBarMensajeActual();
    m.EBarMensaje("Croquis Catastrales");
    Y(), Y();
    // What every end puts back: the status text and the window's drawing.
    const auto restaura = [&] {
        m.EBarMensaje(estado);
        Y(), Y();
        if (m.Grafica()) m.Grafica()->valNoDibujar(noDibujar);
    };
    const auto redibuja = [&] {
        if (m.Grafica()) Paso([&] { m.Grafica()->ReDibuja(); });
    };

    // The loop repeats only when action 1 leaves a municipality associated; every other action
    // ends it.
    for (;;) {
        if (!Asociado(s)) {
            ElegirMunicipio(s, m);
            if (!Asociado(s)) {
                s.ParcelasVisibles.clear();
                restaura();
                redibuja();
                m.ActivaEntrada(Entrada, true);
                return;
            }
        }
        const AsociacionCroquis a = LeeAsociacionCroquis(*s.Dat);
        // The preselected parcel comes from the graphics window's last cadastral reference, or
        // else from the trimmed previous RefCat. Both give way to the parcel and floor of a
        // visible sketch.
        std::string parcela = m.Grafica() ? m.Grafica()->valUltimaRefCat() : std::string();
        if (parcela.empty() && !QuitaBlancos(s.ValAnt.RefCat).empty()) parcela = QuitaBlancos(s.ValAnt.RefCat);
        std::string planta = "GN";
        bool hayCroquis = false;
        if (!s.RefCatCroquis.empty() && !s.PlantaCroquis.empty() && CroquisVisible(s, m)) {
            parcela = s.RefCatCroquis;
            planta = s.PlantaCroquis;
            hayCroquis = true;
        }
        const Eleccion e = EligeParcela(s, m, a, parcela, planta, hayCroquis);
        if (e.Cancelado) {
            restaura();
            redibuja();
            m.ActivaEntrada(Entrada, true);
            return;
        }
        bool otraVez = false;
        // The action numbers come from the parcel chooser. Cases 4 and 5 first refresh the visible
        // sketch to the chosen parcel and floor.
        switch (e.Accion) {
            case 1:
                ElegirMunicipio(s, m);
                otraVez = Asociado(s);
                break;
            case 2:
                QuitarMunicipio(s, m);
                break;
            case 3:
                Paso([&] { m.VisualizarCroquis(e.Parcela, e.Planta); });
                break;
            case 4:
                if (CroquisVisible(s, m)) Paso([&] { m.VisualizarCroquis(e.Parcela, e.Planta); });
                Paso([&] { ImprimirCroquis(s, m, e.Parcela, e.Planta); });
                break;
            case 5: {
                if (CroquisVisible(s, m)) Paso([&] { m.VisualizarCroquis(e.Parcela, e.Planta); });
                Paso([&] {
                    // Visualisation mode is set to 0 and the filter buttons are updated before the
                    // copy writes into the file.
                    s.Dat->FijaModoVisualizacion(0);
                    m.ActualizarBotonesFiltro();
                });
                // The Reloj stays alive until the end of the case block, covering the copy or the
                // listing.
                Reloj reloj(m);
                Paso([&] { CopiarPlantaGeneral(s, m, e.Parcela, e.Planta, e.Tipo, e.BorrarInterior); });
                break;
            }
            case 6: {
                Reloj reloj(m);
                Paso([&] { ListadoParcelasPlantas(s, m); });
                break;
            }
            case 7:
                Paso([&] {
                    m.CerrarCroquis();
                    m.TextLimpiar();
                    m.Mosaico(true);
                });
                break;
            default:
                break;
        }
        if (!otraVez) break;
    }
    restaura();
    // A pending parcel to locate takes the place of the final redraw, and it is cleared so that it
    // is located only once.
    if (!QuitaBlancos(s.RefCatLocalizar).empty()) {
        const std::string ref = s.RefCatLocalizar;
        Paso([&] { m.LocalizarParcela(ref); });
        s.RefCatLocalizar.clear();
    } else {
        redibuja();
    }
    m.ActivaEntrada(Entrada, true);
}

void ImprimirCroquis(SesionPrincipal& s, MarcoPrincipal& m, const std::string& Parcela,
                     const std::string& Planta) {
    const std::string titulo = "Imprimiendo croquis:  " + Parcela + "  " + Planta;
    // The status text is set before the file check, so it shows even when the function returns
    // early.
    m.EBarMensaje(titulo);
    if (!s.HayArchivo()) return;
    AsociacionCroquis a;
    CarpetasCroquis c;
    clParcela p;
    if (!AbreParcelaYPlanta(s, titulo, Parcela, Planta, a, c, p)) return;
    const PtrImagen logo = cargadorImagenes().Carga(ArchivoLogotipoCroquis());
    // Every photograph of the parcel, whatever the folder's file says; the
    // file itself is not changed.
    DatMUN mun = c.Registro;
    mun.OpcionFotos = 14;
    std::string texto;
    Paso([&] {
        texto = p.ImprimirCroquis(true, sistema().FechaHoraActual(), c.Fotos + "/", mun, *s.clP, logo.get());
    });
    // The returned text is shown as a warning only when it contains "ERR".
    if (texto.find("ERR") != std::string::npos) Aviso(texto, titulo);
}

void CopiarPlantaGeneral(SesionPrincipal& s, MarcoPrincipal& m, const std::string& Parcela, const std::string& Planta, std::int16_t Tipo,
                         bool BorrarInterior) {
    const std::string titulo = "Copiando Planta GN:  " + Parcela + "  " + Planta;
    m.EBarMensaje(titulo);
    // Only the General floor "GN" can be copied; this is checked before any folder or parcel is
    // opened.
    if (Planta != "GN") {
        Aviso("No es la Planta General: " + Planta, titulo);
        return;
    }
    if (!s.HayArchivo()) return;
    AsociacionCroquis a;
    CarpetasCroquis c;
    clParcela p;
    if (!AbreParcelaYPlanta(s, titulo, Parcela, Planta, a, c, p)) return;
    CopiaEnPrincipal o(s, m, titulo);
    CopiaPlantaGeneral(p, *s.Dat, Tipo, BorrarInterior, o);
}

void ListadoParcelasPlantas(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) return;
    AsociacionCroquis a;
    Paso([&] { a = LeeAsociacionCroquis(*s.Dat); });
    // Key built from the two codes in fixed widths 2 and 3 plus the upper-cased IdInt, separated
    // by dots; it is used in both the title and the text.
    const std::string clave =
        FormatoNumeroFijo(a.CodDel, 2, 0) + "." + FormatoNumeroFijo(a.CodMun, 3, 0) + "." + Mayusculas(a.IdInt);
    const std::string titulo = "Listado de Parcelas y Plantas de " + clave;
    m.EBarMensaje(titulo);
    CarpetasCroquis c;
    if (!CompruebaCarpetas(s, titulo, a, c)) return;
    std::vector<std::string> nombres;
    std::int32_t n = 0;
    Paso([&] { n = defCroquis::ListaParcelas(c.Croquis + "/", nombres); });
    // A count of zero or below ends the listing with a message and leaves the text window
    // unchanged.
    if (n <= 0) {
        Aviso("NO HAY PARCELAS. " + a.NombreMunicipio, titulo);
        return;
    }
    m.TextVisible(true);
    Y(), Y();
    m.TextFont("", 0, false);
    m.TextNuevo("");
    m.TextAñadir(" LISTADO DE PARCELAS Y PLANTAS." + std::string(CRLF));
    m.TextAñadir(" " + clave);
    m.TextAñadir(" " + a.NombreMunicipio + CRLF);
    BarraPrincipal barra(m);
    ListadoCroquis l;
    // The list is cut to the count returned before it is moved into the listing, so only n names
    // are listed.
    nombres.resize(static_cast<std::size_t>(n));
    Paso([&] { l = ListadoParcelasCroquis(c, std::move(nombres), a.Normas, s.TextoFamilia, s.Gm.get(), &barra); });
    m.TextAñadir(l.Texto);
}

void RegistraComandosCroquis(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    // Registered under mnuArchivo at place 75 with the "CC" button key; the click is wrapped in
    // Callado.
    t.Registra({.Nombre = Entrada,
                .Padre = "mnuArchivo",
                .Lugar = 75,
                .Texto = "C&roquis Catastrales...",
                .Claves = {"CC"},
                .Accion = Callado([&s, &m] { mnuArchivoCroquisCatastrales_Click(s, m); })});
}
