// Dibujo > Generar Eje de Coordenadas: the frame dialog, then the axis
// drawn into the open document under its two reserved codes.
#include "core/documento/cldGElto.h"
#include "graphic/ventanas/frmVondMinuta.h"
#include "mainwin/EjeCoordenadas.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

void frmVondMain::mnuDibujoGenerarMinuta_Click() {
    namespace eje = defEjeCoordenadas;
    if (!Puerta(G1 | G2)) return;
    // From here every step runs whatever the one before did.
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { EBarMensaje(eje::TituloEje); });
    if (fGraf) {
        Paso([&] { fGraf->Motor().valNoDibujar(true); });
        Paso([&] { GuardarPuntosRef(); });
    }
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();

    RegOrtofoto marco;
    bool aceptado = false;
    Paso([&] {
        frmVondMinuta d(this);
        d.valCopyRight(TextoFamilia);
        d.valDat(Dat.get());
        d.setWindowIcon(windowIcon());
        d.exec();
        d.LeerDatos(marco, aceptado);
    });
    if (fGraf) Paso([&] { fGraf->Motor().valNoDibujar(false); });
    if (!aceptado) {
        avisos().Pitido();
        Paso([&] { EBarMensajeDefecto(); });
        return;
    }
    Paso([&] { EBarMensajeDefecto(); });
    // The document may have gone while the dialog was open.
    if (!HayArchivo()) return;

    const std::string recordado = CodigoActual;
    auto mensaje = [&](const std::string& texto) {
        Paso([&] { avisos().Mensaje(texto, vbExclamation, eje::TituloEje); });
    };
    auto restaura = [&](bool recargar) {
        CodigoActual = recordado;
        if (recargar) Paso([&] { CargarCodigoActual(); });
        Paso([&] { SituarCodigoActual(true, true); });
    };

    // Limits or a scale that cannot make an axis are refused before the
    // document changes at all.
    eje::EjeCoordenadas e;
    bool valido = false;
    Paso([&] { valido = eje::CalculaEje(marco, Dat->EscalaRef(), e); });
    if (!valido) {
        mensaje(eje::MensajeLimitesNoValidos);
        return;
    }

    for (const RegCodigo& r : {eje::RegistroCodigoLineas(), eje::RegistroCodigoTextos()}) {
        if (eje::AseguraCodigo(*Dat, r)) continue;
        mensaje(eje::MensajeNoAñadido(r));
        restaura(true);
        return;
    }
    restaura(true);

    cldGElto elto;
    bool lineas = false, rotulos = false;
    Paso([&] { lineas = eje::AñadeLineas(*Dat, elto, e); });
    if (!lineas) {
        mensaje(eje::MensajeNoSituado(eje::CodigoLineas));
        restaura(false);
        return;
    }
    Paso([&] { rotulos = eje::AñadeRotulos(*Dat, elto, e); });
    if (!rotulos) {
        mensaje(eje::MensajeNoSituado(eje::CodigoTextos));
        restaura(false);
        return;
    }
    restaura(false);
    if (fGraf) Paso([&] { fGraf->Motor().Panoramica(); });
}
