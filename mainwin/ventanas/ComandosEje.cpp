// The coordinate axis command of the Dibujo menu.
#include "mainwin/ventanas/ComandosEje.h"

#include "core/documento/cldGElto.h"
#include "graphic/ventanas/frmVondMinuta.h"
#include "mainwin/EjeCoordenadas.h"
#include "platform/Avisos.h"
#include "mainwin/ventanas/ComandosPrincipales.h"

namespace {

void mnuDibujoGenerarMinuta_Click(frmVondMain& m);

// The steps run in this order: gate, info cancel twice, status message, drawing paused and
// reference points saved, then the frame dialog. After that the axis is calculated, both codes are
// ensured, lines are added, and then labels are added. Each exit after the dialog restores the
// status bar, and each exit after the code is remembered restores the current code.
void mnuDibujoGenerarMinuta_Click(frmVondMain& m) {
    namespace eje = defEjeCoordenadas;
    if (!m.Puerta(m.G1 | m.G2)) return;
    // From here every step runs whatever the one before did.
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.EBarMensaje(eje::TituloEje); });
    if (m.fGraf) {
        // Drawing is paused only for the dialog. It is switched back on after the dialog, whether
        // or not the dialog was accepted.
        Paso([&] { m.fGraf->Motor().valNoDibujar(true); });
        Paso([&] { m.GuardarPuntosRef(); });
    }
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();

    RegOrtofoto marco;
    bool aceptado = false;
    Paso([&] {
        frmVondMinuta d(&m);
        d.valCopyRight(m.TextoFamilia);
        d.valDat(m.Dat.get());
        d.setWindowIcon(m.windowIcon());
        d.exec();
        d.LeerDatos(marco, aceptado);
    });
    if (m.fGraf) Paso([&] { m.fGraf->Motor().valNoDibujar(false); });
    // aceptado starts false, so it stays false if the dialog step never reaches LeerDatos.
    if (!aceptado) {
        avisos().Pitido();
        Paso([&] { m.EBarMensajeDefecto(); });
        return;
    }
    Paso([&] { m.EBarMensajeDefecto(); });
    // The document may have gone while the dialog was open.
    if (!m.HayArchivo()) return;

    // The current code is remembered here so that every exit from this point, success or failure,
    // puts it back through restaura.
    const std::string recordado = m.CodigoActual;
    auto mensaje = [&](const std::string& texto) {
        Paso([&] { avisos().Mensaje(texto, vbExclamation, eje::TituloEje); });
    };
    // restaura(true) reloads the code before placing it and is used after the code table step.
    // restaura(false) only places it again and is used once elements have been added.
    auto restaura = [&](bool recargar) {
        m.CodigoActual = recordado;
        if (recargar) Paso([&] { m.CargarCodigoActual(); });
        Paso([&] { m.SituarCodigoActual(true, true); });
    };

    // Limits or a scale that cannot make an axis are refused before the
    // document changes at all.
    eje::EjeCoordenadas e;
    bool valido = false;
    Paso([&] { valido = eje::CalculaEje(marco, m.Dat->EscalaRef(), e); });
    if (!valido) {
        mensaje(eje::MensajeLimitesNoValidos);
        return;
    }

    // The lines code is checked before the texts code. The first one that cannot be ensured stops
    // the command with a message, so the second is not tried.
    for (const RegCodigo& r : {eje::RegistroCodigoLineas(), eje::RegistroCodigoTextos()}) {
        if (eje::AseguraCodigo(*m.Dat, r)) continue;
        mensaje(eje::MensajeNoAñadido(r));
        restaura(true);
        return;
    }
    restaura(true);

    cldGElto elto;
    bool lineas = false, rotulos = false;
    // Labels are attempted only after the lines succeed.
    Paso([&] { lineas = eje::AñadeLineas(*m.Dat, elto, e); });
    if (!lineas) {
        mensaje(eje::MensajeNoSituado(eje::CodigoLineas));
        restaura(false);
        return;
    }
    Paso([&] { rotulos = eje::AñadeRotulos(*m.Dat, elto, e); });
    if (!rotulos) {
        mensaje(eje::MensajeNoSituado(eje::CodigoTextos));
        restaura(false);
        return;
    }
    restaura(false);
    // The panoramic view runs only when both lines and labels were added.
    if (m.fGraf) Paso([&] { m.fGraf->Motor().Panoramica(); });
}

}  // namespace

void RegistraComandosEje(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuDibujoBarMinuta", .Padre = "mnuDibujo", .Lugar = 260, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoGenerarMinuta",
                .Padre = "mnuDibujo",
                .Lugar = 270,
                .Texto = "&Generar Eje de Coordenadas...",
                .Accion = Callado([&m] { mnuDibujoGenerarMinuta_Click(m); })});
}
