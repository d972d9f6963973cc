/*
 * Runs the View-menu command for the on-screen background image. It checks that a graphic file and
 * a graphics window exist and that read-only mode is off. It then fills the background dialog from
 * the document and the drawing engine, and writes back only the values the user changed. Changing
 * the image itself goes through CambiarImagenFondo, which saves the document, asks for
 * confirmation, then closes and reopens the same file so the change can be made on reopening. The
 * Plano toolbar button is set checked whenever the document's georeference lock equals 1 at the
 * points where it is recomputed.
 */
#include "mainwin/ventanas/ComandosFondo.h"

#include <QAction>

#include "comunes/DialogosImagenRef.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"

namespace {

// Index of the toolbar that holds the Plano button, used by BotonPlano.
enum { tbToolbar5 = 4 };
constexpr std::int32_t ModoNormal = 0xCC0020;
constexpr std::int32_t ContextoFondo = 0x1000002;
const char* const SoloConsulta = "Modo Sólo Consulta: Función no disponible.";

// Sets the Plano button's check state so it mirrors whether a background image is set.
void BotonPlano(frmVondMain& m, bool pulsado) { m.Boton(tbToolbar5, "Plano")->setChecked(pulsado); }

}  // namespace

void mnuVerIDFondo_Click(frmVondMain& m) {
    // Without a file or a graphics window the button is cleared and a beep is given; read-only
    // mode below only shows a message.
    if (!m.HayArchivo() || !m.fGraf) {
        BotonPlano(m, false);
        avisos().Pitido();
        return;
    }
    if (m.ModoSoloConsulta) {
        avisos().Mensaje(SoloConsulta, vbInformation, m.windowTitle().toStdString());
        return;
    }
    m.mnuInfoAnular_Click();
    m.mnuInfoAnular_Click();
    MotorZorvi& g = m.fGraf->Motor();
    // A lock of 1 is treated here as "a background image is set". Otherwise the dialog gets an
    // empty image path, visibility true and the normal mode, and the comparisons after the dialog
    // run against those same defaults.
    const bool hayFondo = m.Dat->BloqueoGeorreferencia() == 1;
    const std::string imagen = hayFondo ? m.Rutas.PathDatImag + m.Dat->ImagenFondo() : std::string();
    const bool visible = hayFondo ? g.valDibujarFondo() : true;
    const std::int32_t modo = hayFondo ? g.valModoVisFondo() : ModoNormal;
    BotonPlano(m, hayFondo);
    std::int32_t colorFondo = m.Dat->ColorFondo();
    RefrescaEstado(m);
    std::int32_t colorBandas = m.Estado.ColorElastica;
    double factor = m.FactorEscala;
    bool factorCambiado = false;
    m.EBarMensaje("Imagen de Fondo - Georreferenciación manual");
    Y();
    Y();
    // Drawing is suspended while the dialog is open and switched back on in each later path that
    // still has a graphics window.
    g.valNoDibujar(true);
    // The defaults describe a cancelled dialog with nothing changed, so a dialog that cannot be
    // created (beep) ends in the cancel branch below.
    bool cancelado = true, nuevoVisible = visible;
    std::int16_t accion = 0;
    std::int32_t nuevoModo = modo, nuevoFondo = colorFondo, nuevasBandas = colorBandas;
    double nuevoFactor = factor;
    if (std::unique_ptr<DialogoIDFondo> d = Ventanas::Crea(Ventanas::frmIDFondo, &m)) {
        Paso([&] {
            d->valCopyRight(m.TextoFamilia);
            d->PonerDatos(ContextoFondo, imagen, visible, modo, colorFondo, colorBandas, factor);
            d->Muestra();
            Y();
            Y();
            // LeerDatos returns the outcome through its reference arguments; accion selects the
            // follow-up handled by the switch below.
            d->LeerDatos(cancelado, accion, nuevoVisible, nuevoModo, nuevoFondo, nuevasBandas, nuevoFactor);
        });
    } else {
        avisos().Pitido();
    }
    m.EBarMensajeDefecto();
    Y();
    Y();
    // The graphics window can disappear while the dialog runs, so it is checked again before the
    // engine reference g is used.
    if (!m.fGraf) return;
    if (cancelado) {
        g.valNoDibujar(false);
        g.ReDibuja();
        return;
    }
    // Each value is applied only when it changed.
    if (nuevoModo != modo) g.valModoVisFondo(nuevoModo);
    if (nuevoVisible != visible) g.valDibujarFondo(nuevoVisible);
    // The colour is stored in the document first, and the engine is then given the document's
    // value back, so the display shows what the document holds.
    if (nuevoFondo != colorFondo) {
        m.Dat->FijaColorFondo(nuevoFondo);
        g.valColorFondo(m.Dat->ColorFondo());
    }
    // The rubber-band colour lives in the window state, so it is written back with DevuelveEstado
    // only when it changed.
    if (nuevasBandas != colorBandas) {
        m.Estado.ColorElastica = nuevasBandas;
        DevuelveEstado(m);
    }
    if (!(nuevoFactor >= 0.1 && nuevoFactor <= 10)) nuevoFactor = 12.0;
    // A changed scale factor is stored both on the window and in the document, and sets
    // factorCambiado so ZCentro runs after the final redraw.
    if (nuevoFactor != m.FactorEscala) {
        m.FactorEscala = nuevoFactor;
        m.Dat->FijaFactorEscala(nuevoFactor);
        factorCambiado = true;
    }
    g.valNoDibujar(false);
    // Action 1 first explains how to remove the image, then takes the same change path as action
    // 2.
    switch (accion) {
        case 1:
            avisos().Mensaje("Para quitar la imagen de Fondo debe contestar SI a la pregunta de si desea cambiarla y,\n"
                             "a continuación, CANCELAR cuando le pida el nombre de archivo de una nueva imagen.",
                             vbInformation, "Imagen de Fondo en pantalla");
            CambiarImagenFondo(m);
            break;
        case 2:
            CambiarImagenFondo(m);
            break;
        case 41:
            m.Ejecuta("mnuVerAjuste");  // the manual georeference
            break;
        default:
            break;
    }
    // The button is recomputed because changing the image may have closed and reopened the file.
    BotonPlano(m, m.HayArchivo() && m.Dat->BloqueoGeorreferencia() == 1);
    m.EBarMensajeDefecto();
    Y();
    Y();
    if (!m.fGraf) return;
    m.fGraf->Motor().ReDibuja();
    if (factorCambiado) m.Comandos.EjecutaClave("ZCentro");
}

// Saves the document unconditionally. If the user then agrees, it closes the graphic file and
// reopens it from the same path, and the image is changed during reopening.
void CambiarImagenFondo(frmVondMain& m) {
    if (!m.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    const std::string titulo = m.windowTitle().toStdString();
    if (m.ModoSoloConsulta) {
        avisos().Mensaje(SoloConsulta, vbInformation, titulo);
        return;
    }
    m.mnuInfoAnular_Click();
    m.mnuInfoAnular_Click();
    {
        RelojArena reloj;
        m.EBarMensaje("Guardando...");
        // The save menu entry is disabled while this save runs, and its previous enabled state is
        // put back afterwards.
        QAction* guardar = m.Entrada("mnuArchivoGuardar");
        const bool activa = guardar->isEnabled();
        guardar->setEnabled(false);
        Y();
        Y();
        // The save always writes: the file is reopened from it.
        Paso([&] {
            m.Dat->MarcaModificado();
            m.GuardarArchivoGrafico(true);
        });
        // Waits the post-save pause before anything else touches the file.
        EsperaArchivos(PausaArchivos::TrasGuardar);
        m.EBarMensajeDefecto();
        guardar->setEnabled(activa);
    }
    Y();
    Y();
    if (avisos().Mensaje("Para cambiar la imagen de Fondo en pantalla el\nsistema tiene que cerrar el archivo gráfico "
                         "actual\npara, a continuación, volver a abrirlo, momento en\nel que le permitirá realizar "
                         "el cambio.\n\n¿Desea cambiar la imagen de Fondo en pantalla?",
                         vbQuestion + vbYesNo, titulo) != vbYes)
        return;
    // The path is read while the document is still open.
    const std::string ruta = defGeneral::QuitaBlancos(m.Dat->NombreArchivo());
    // A refused or failed close leaves the file open and skips the reopen.
    if (!m.CerrarArchivoGrafico()) return;
    EsperaArchivos(PausaArchivos::TrasGuardar);
    m.AbrirArchivoGrafico(ruta, true);
}

// Registers the command under mnuVer at place 169 with the Plano key; its action is wrapped by
// Callado.
void RegistraComandosFondo(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = "mnuVerIDFondo",
                .Padre = "mnuVer",
                .Lugar = 169,
                .Texto = "Ima&gen de Fondo en pantalla...",
                .Claves = {"Plano"},
                .Accion = Callado([&m] { mnuVerIDFondo_Click(m); })});
}
