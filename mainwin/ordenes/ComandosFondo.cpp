// Ver > "Ima&gen de Fondo en pantalla..." and the "Plano" button: the background
// image dialog, its display options and actions.
#include "mainwin/ordenes/ComandosFondo.h"

#include "raster/DialogosImagenRef.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "platform/EsperaArchivos.h"

namespace {

enum { tbToolbar5 = 4 };
constexpr std::int32_t ModoNormal = 0xCC0020;
constexpr std::int32_t ContextoFondo = 0x1000002;
// Presses or releases the "Plano" button of the toolbar at index 4. The handler calls it on its
// early exit and again after the actions, so the button follows whether the open file has a
// background.
void BotonPlano(MarcoPrincipal& m, bool pulsado) { m.MarcaBoton(tbToolbar5, "Plano", pulsado); }

void CambiarImagenFondo(SesionPrincipal& s, MarcoPrincipal& m);

// Shows the background dialog with the current values, then applies only the values that changed
// and runs the action chosen. Without an open file or a graphic engine, the button is released
// with a beep. In read-only mode, only a message is shown.
void mnuVerIDFondo_Click(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo() || !m.Grafica()) {
        BotonPlano(m, false);
        avisos().Pitido();
        return;
    }
    if (s.ModoSoloConsulta) {
        avisos().Mensaje(TextoSoloConsultaOrden, vbInformation, m.Titulo());
        return;
    }
    m.mnuInfoAnular_Click();
    m.mnuInfoAnular_Click();
    MotorZorvi& g = *m.Grafica();
    // Only a lock value of exactly 1 counts as a background. Then the dialog gets the image path
    // and the engine's visibility and mode; otherwise it gets an empty path, visible and
    // ModoNormal.
    const bool hayFondo = s.Dat->BloqueoGeorreferencia() == 1;
    const std::string imagen = hayFondo ? s.Rutas.PathDatImag + s.Dat->ImagenFondo() : std::string();
    const bool visible = hayFondo ? g.valDibujarFondo() : true;
    const std::int32_t modo = hayFondo ? g.valModoVisFondo() : ModoNormal;
    BotonPlano(m, hayFondo);
    std::int32_t colorFondo = s.Dat->ColorFondo();
    // s.Estado is refreshed before its rubber-band colour is read. When that colour changes, it is
    // written back through DevuelveEstado.
    RefrescaEstado(s, m);
    std::int32_t colorBandas = s.Estado.ColorElastica;
    double factor = s.FactorEscala;
    bool factorCambiado = false;
    m.EBarMensaje("Imagen de Fondo - Georreferenciación manual");
    Y();
    Y();
    g.valNoDibujar(true);
    // cancelado starts true, so a dialog that cannot be created ends like a cancel: a beep,
    // drawing back on, a redraw and nothing applied.
    bool cancelado = true, nuevoVisible = visible;
    std::int16_t accion = 0;
    std::int32_t nuevoModo = modo, nuevoFondo = colorFondo, nuevasBandas = colorBandas;
    double nuevoFactor = factor;
    if (std::unique_ptr<DialogoIDFondo> d = Ventanas::Crea(Ventanas::frmIDFondo, m.Propietario())) {
        Paso([&] {
            d->valCopyRight(s.TextoFamilia);
            d->PonerDatos(ContextoFondo, imagen, visible, modo, colorFondo, colorBandas, factor);
            d->Muestra();
            Y();
            Y();
            d->LeerDatos(cancelado, accion, nuevoVisible, nuevoModo, nuevoFondo, nuevasBandas, nuevoFactor);
        });
    } else {
        avisos().Pitido();
    }
    m.EBarMensajeDefecto();
    Y();
    Y();
    // If the frame has no graphic engine after the dialog, nothing is applied.
    if (!m.Grafica()) return;
    if (cancelado) {
        g.valNoDibujar(false);
        g.ReDibuja();
        return;
    }
    // Each value is applied only when it changed.
    if (nuevoModo != modo) g.valModoVisFondo(nuevoModo);
    if (nuevoVisible != visible) g.valDibujarFondo(nuevoVisible);
    if (nuevoFondo != colorFondo) {
        s.Dat->FijaColorFondo(nuevoFondo);
        // The engine gets the colour as read back from the data, not the dialog's value.
        g.valColorFondo(s.Dat->ColorFondo());
    }
    if (nuevasBandas != colorBandas) {
        s.Estado.ColorElastica = nuevasBandas;
        DevuelveEstado(s, m);
    }
    // A factor outside 0.1 to 10, or NaN (which fails both comparisons), becomes 12.0. For
    // example, a dialog value of 0.05 is stored as 12.0 and counts as a change unless the session
    // already holds 12.0.
    if (!(nuevoFactor >= 0.1 && nuevoFactor <= 10)) nuevoFactor = 12.0;
    if (nuevoFactor != s.FactorEscala) {
        s.FactorEscala = nuevoFactor;
        s.Dat->FijaFactorEscala(nuevoFactor);
        factorCambiado = true;
    }
    g.valNoDibujar(false);
    // Action 1 explains how removal works and then takes the same path as action 2, because
    // removal is a change whose new file name is cancelled. Action 41 runs mnuVerAjuste, and any
    // other value does nothing.
    switch (accion) {
        case 1:
            avisos().Mensaje("Para quitar la imagen de Fondo debe contestar SI a la pregunta de si desea cambiarla y,\n"
                             "a continuación, CANCELAR cuando le pida el nombre de archivo de una nueva imagen.",
                             vbInformation, "Imagen de Fondo en pantalla");
            CambiarImagenFondo(s, m);
            break;
        case 2:
            CambiarImagenFondo(s, m);
            break;
        case 41:
            t.Ejecuta("mnuVerAjuste");  // the manual georeference
            break;
        default:
            break;
    }
    // Checked again because the action may have closed and reopened the file.
    BotonPlano(m, s.HayArchivo() && s.Dat->BloqueoGeorreferencia() == 1);
    m.EBarMensajeDefecto();
    Y();
    Y();
    if (!m.Grafica()) return;
    m.Grafica()->ReDibuja();
    // The "ZCentro" key runs only when the scale factor changed, and only after the redraw.
    if (factorCambiado) t.EjecutaClave("ZCentro");
}

// Saves the file unconditionally and asks the user. On yes, it closes the file and reopens it from
// the same path, where the image can be chosen. A refused close stops before the reopening.
void CambiarImagenFondo(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    const std::string titulo = m.Titulo();
    if (s.ModoSoloConsulta) {
        avisos().Mensaje(TextoSoloConsultaOrden, vbInformation, titulo);
        return;
    }
    m.mnuInfoAnular_Click();
    m.mnuInfoAnular_Click();
    {
        Reloj reloj(m);
        m.EBarMensaje("Guardando...");
        // The Save entry is off during the save and is then put back as it was.
        const bool activa = m.EntradaActiva("mnuArchivoGuardar");
        m.ActivaEntrada("mnuArchivoGuardar", false);
        Y();
        Y();
        // The save always writes: the file is reopened from it.
        Paso([&] {
            s.Dat->MarcaModificado();
            m.GuardarArchivoGrafico(true);
        });
        EsperaArchivos(PausaArchivos::TrasGuardar);
        m.EBarMensajeDefecto();
        m.ActivaEntrada("mnuArchivoGuardar", activa);
    }
    Y();
    Y();
    if (avisos().Mensaje("Para cambiar la imagen de Fondo en pantalla el\nsistema tiene que cerrar el archivo gráfico "
                         "actual\npara, a continuación, volver a abrirlo, momento en\nel que le permitirá realizar "
                         "el cambio.\n\n¿Desea cambiar la imagen de Fondo en pantalla?",
                         vbQuestion + vbYesNo, titulo) != vbYes)
        return;
    // The path, with blanks removed, is taken before the close, while s.Dat still names the open
    // file.
    const std::string ruta = defGeneral::QuitaBlancos(s.Dat->NombreArchivo());
    if (!m.CerrarArchivoGrafico()) return;
    EsperaArchivos(PausaArchivos::TrasGuardar);
    m.AbrirArchivoGrafico(ruta, true);
}

}  // namespace

// The key "Plano" makes the toolbar button run the same handler as the menu entry.
void RegistraComandosFondo(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    t.Registra({.Nombre = "mnuVerIDFondo",
                .Padre = "mnuVer",
                .Lugar = 169,
                .Texto = "Ima&gen de Fondo en pantalla...",
                .Claves = {"Plano"},
                .Accion = Callado([&t, &s, &m] { mnuVerIDFondo_Click(t, s, m); })});
}
