/*
 * Registers every command module in the main window's command table. The file also adapts helpers
 * that take the whole window to their session-and-frame forms. Each module receives the window's
 * session and the window itself. Each helper forwards to the overload that takes the session, or
 * to the frame's overload, so callers can keep passing frmVondMain.
 */
#include "mainwin/ventanas/ComandosPrincipales.h"

#include "mainwin/ordenes/ComandosAGRef.h"
#include "mainwin/ordenes/ComandosArchivo.h"
#include "mainwin/ordenes/ComandosAtributos.h"
#include "mainwin/ordenes/ComandosAyuda.h"
#include "mainwin/ordenes/ComandosCSP.h"
#include "mainwin/ordenes/ComandosCaratula.h"
#include "mainwin/ordenes/ComandosCodigos.h"
#include "mainwin/ordenes/ComandosCorte.h"
#include "mainwin/ordenes/ComandosCroquis.h"
#include "mainwin/ordenes/ComandosDibujo.h"
#include "mainwin/ordenes/ComandosEdicion.h"
#include "mainwin/ordenes/ComandosEje.h"
#include "mainwin/ordenes/ComandosGML.h"
#include "mainwin/ordenes/ComandosHerramientas.h"
#include "mainwin/ordenes/ComandosFondo.h"
#include "mainwin/ordenes/ComandosFXCC.h"
#include "mainwin/ordenes/ComandosIDRef.h"
#include "mainwin/ordenes/ComandosPuntosRef.h"
#include "mainwin/ordenes/ComandosInformacion.h"
#include "mainwin/ordenes/ComandosIntercambio.h"
#include "mainwin/ordenes/ComandosMesa.h"
#include "mainwin/ordenes/ComandosModificar.h"
#include "mainwin/ordenes/ComandosNormalizacion.h"
#include "mainwin/ordenes/ComandosProximo.h"
#include "mainwin/ordenes/ComandosVentana.h"
#include "mainwin/ordenes/ComandosVer.h"
#include "platform/Avisos.h"

// The call order here is the order in which each module's entries reach the table.
void RegistraComandosPrincipales(TablaComandos& t, frmVondMain& m) {
    RegistraComandosArchivo(t, m.Sesion(), m);
    RegistraComandosGML(t, m.Sesion(), m);
    RegistraComandosCSP(t, m.Sesion(), m);
    RegistraComandosFXCC(t, m.Sesion(), m);
    RegistraComandosIntercambio(t, m.Sesion(), m);
    RegistraComandosCorte(t, m.Sesion(), m);
    RegistraComandosCroquis(t, m.Sesion(), m);
    RegistraComandosEdicion(t, m.Sesion(), m);
    RegistraComandosVer(t, m.Sesion(), m);
    RegistraComandosMesa(t, m.Sesion(), m);
    RegistraComandosInformacion(t, m.Sesion(), m);
    RegistraComandosCodigos(t, m.Sesion(), m);
    RegistraComandosProximo(t, m.Sesion(), m);
    RegistraComandosDibujo(t, m.Sesion(), m);
    RegistraComandosAtributos(t, m.Sesion(), m);
    RegistraComandosEje(t, m.Sesion(), m);
    RegistraComandosModificar(t, m.Sesion(), m);
    RegistraComandosHerramientas(t, m.Sesion(), m);
    RegistraComandosNormalizacion(t, m.Sesion(), m);
    RegistraComandosIDRef(t, m.Sesion(), m);
    RegistraComandosPuntosRef(t, m.Sesion(), m);
    RegistraComandosFondo(t, m.Sesion(), m);
    RegistraComandosAGRef(t, m.Sesion(), m);
    RegistraComandosCaratula(t, m.Sesion(), m);
    RegistraComandosVentana(t, m.Sesion(), m);
    RegistraComandosAyuda(t, m.Sesion(), m);
}

void OrdenGrafica(frmVondMain& m, int cancela, void (*llamada)(MotorZorvi&)) {
    // Forwards to the session overload with the same cancel mode and call.
    OrdenGrafica(m.Sesion(), m, cancela, llamada);
}

// Both state helpers forward with the window's session; the direction of copying is decided there.
void RefrescaEstado(frmVondMain& m) { RefrescaEstado(m.Sesion(), m); }

void DevuelveEstado(frmVondMain& m) { DevuelveEstado(m.Sesion(), m); }

void Marca(frmVondMain& m, const char* entrada, int barra, const char* clave, bool marcada) {
    // The cast to MarcoPrincipal selects the frame's overload. Without it, this function would
    // match its own signature and call itself.
    Marca(static_cast<MarcoPrincipal&>(m), entrada, barra, clave, marcada);
}

// The option is passed through unchanged; the session overload asks for it and stores the answer.
void PreguntaNumerica(frmVondMain& m, OpcionNumerica o) { PreguntaNumerica(m.Sesion(), m, o); }
