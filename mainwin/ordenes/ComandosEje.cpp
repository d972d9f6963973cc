// The coordinate axis command of the Dibujo menu.
#include "mainwin/ordenes/ComandosEje.h"

#include "core/documento/cldGElto.h"
#include "core/base/RegistroVentanas.h"
#include "graphic/DialogosOpciones.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/EjeCoordenadas.h"
#include "platform/Avisos.h"
#include "mainwin/ordenes/Ordenes.h"

namespace {

void mnuDibujoGenerarMinuta_Click(SesionPrincipal& s, MarcoPrincipal& m);

// Gated on G1 or G2. While the dialog is open, drawing is suspended and the reference points are
// saved. The limits read from the dialog are turned into an axis, the line and text codes are
// ensured, and then the lines and their labels are added. The current code is restored at every
// end after the document changes.
void mnuDibujoGenerarMinuta_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    namespace eje = defEjeCoordenadas;
    if (!m.Puerta(m.G1 | m.G2)) return;
    // From here every step runs whatever the one before did.
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.EBarMensaje(eje::TituloEje); });
    if (m.Grafica()) {
        Paso([&] { m.Grafica()->valNoDibujar(true); });
        Paso([&] { m.GuardarPuntosRef(); });
    }
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();

    RegOrtofoto marco;
    bool aceptado = false;
    Paso([&] {
        std::unique_ptr<DialogoMinuta> d = Ventanas::Crea(Ventanas::frmVondMinuta, m.Propietario());
        if (!d) return;
        d->valCopyRight(s.TextoFamilia);
        d->valDat(s.Dat.get());
        d->Muestra();
        d->LeerDatos(marco, aceptado);
    });
    // Drawing comes back before the accepted check, so a refused dialog also leaves the graphic
    // drawing again.
    if (m.Grafica()) Paso([&] { m.Grafica()->valNoDibujar(false); });
    if (!aceptado) {
        avisos().Pitido();
        Paso([&] { m.EBarMensajeDefecto(); });
        return;
    }
    Paso([&] { m.EBarMensajeDefecto(); });
    // The document may have gone while the dialog was open.
    if (!s.HayArchivo()) return;

    // The code that was current before the document changes; restaura puts it back. With recargar
    // it also reloads the code, which is used once the code table may have grown.
    const std::string recordado = s.CodigoActual;
    auto mensaje = [&](const std::string& texto) {
        Paso([&] { avisos().Mensaje(texto, vbExclamation, eje::TituloEje); });
    };
    auto restaura = [&](bool recargar) {
        s.CodigoActual = recordado;
        if (recargar) Paso([&] { m.CargarCodigoActual(); });
        Paso([&] { m.SituarCodigoActual(true, true); });
    };

    // Limits or a scale that cannot make an axis are refused before the
    // document changes at all.
    eje::EjeCoordenadas e;
    bool valido = false;
    Paso([&] { valido = eje::CalculaEje(marco, s.Dat->EscalaRef(), e); });
    if (!valido) {
        mensaje(eje::MensajeLimitesNoValidos);
        return;
    }

    // The line code comes first and the text code second. The first one that cannot be ensured
    // stops the command after a message.
    for (const RegCodigo& r : {eje::RegistroCodigoLineas(), eje::RegistroCodigoTextos()}) {
        if (eje::AseguraCodigo(*s.Dat, r)) continue;
        mensaje(eje::MensajeNoAñadido(r));
        restaura(true);
        return;
    }
    restaura(true);

    cldGElto elto;
    bool lineas = false, rotulos = false;
    // Lines are added before labels. If either step fails, whatever was already added stays, and
    // only the current code is put back.
    Paso([&] { lineas = eje::AñadeLineas(*s.Dat, elto, e); });
    if (!lineas) {
        mensaje(eje::MensajeNoSituado(eje::CodigoLineas));
        restaura(false);
        return;
    }
    Paso([&] { rotulos = eje::AñadeRotulos(*s.Dat, elto, e); });
    if (!rotulos) {
        mensaje(eje::MensajeNoSituado(eje::CodigoTextos));
        restaura(false);
        return;
    }
    restaura(false);
    // The view is panned only after both additions succeed.
    if (m.Grafica()) Paso([&] { m.Grafica()->Panoramica(); });
}

}  // namespace

void RegistraComandosEje(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuDibujoBarMinuta", .Padre = "mnuDibujo", .Lugar = 260, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoGenerarMinuta",
                .Padre = "mnuDibujo",
                .Lugar = 270,
                .Texto = "&Generar Eje de Coordenadas...",
                .Accion = Callado([&s, &m] { mnuDibujoGenerarMinuta_Click(s, m); })});
}
