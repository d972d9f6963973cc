/*
 * Gathers the registration of every menu module of the main window into one call. Each module's
 * Registra function adds its menus, entries and buttons to the same command table, and its actions
 * are bound to the same session and frame.
 */
#include "mainwin/ordenes/ComandosPrincipales.h"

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
#include "mainwin/ordenes/ComandosFXCC.h"
#include "mainwin/ordenes/ComandosFondo.h"
#include "mainwin/ordenes/ComandosGML.h"
#include "mainwin/ordenes/ComandosHerramientas.h"
#include "mainwin/ordenes/ComandosIDRef.h"
#include "mainwin/ordenes/ComandosInformacion.h"
#include "mainwin/ordenes/ComandosIntercambio.h"
#include "mainwin/ordenes/ComandosMesa.h"
#include "mainwin/ordenes/ComandosModificar.h"
#include "mainwin/ordenes/ComandosNormalizacion.h"
#include "mainwin/ordenes/ComandosProximo.h"
#include "mainwin/ordenes/ComandosPuntosRef.h"
#include "mainwin/ordenes/ComandosVentana.h"
#include "mainwin/ordenes/ComandosVer.h"

// The modules are registered in a fixed order. Ver is registered before Puntos de Referencia,
// which places its entry under the "mnuVer" menu that Ver creates. Próximo's close-line entry does
// not depend on this order, because it runs "mnuModificarCerrar" by name only when clicked. Each
// menu carries its own Lugar, which sets its position.
void RegistraComandosPrincipales(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    RegistraComandosArchivo(t, s, m);
    RegistraComandosGML(t, s, m);
    RegistraComandosCSP(t, s, m);
    RegistraComandosFXCC(t, s, m);
    RegistraComandosIntercambio(t, s, m);
    RegistraComandosCorte(t, s, m);
    RegistraComandosCroquis(t, s, m);
    RegistraComandosEdicion(t, s, m);
    RegistraComandosVer(t, s, m);
    RegistraComandosMesa(t, s, m);
    RegistraComandosInformacion(t, s, m);
    RegistraComandosCodigos(t, s, m);
    RegistraComandosProximo(t, s, m);
    RegistraComandosDibujo(t, s, m);
    RegistraComandosAtributos(t, s, m);
    RegistraComandosEje(t, s, m);
    RegistraComandosModificar(t, s, m);
    RegistraComandosHerramientas(t, s, m);
    RegistraComandosNormalizacion(t, s, m);
    RegistraComandosIDRef(t, s, m);
    RegistraComandosPuntosRef(t, s, m);
    RegistraComandosFondo(t, s, m);
    RegistraComandosAGRef(t, s, m);
    RegistraComandosCaratula(t, s, m);
    RegistraComandosVentana(t, s, m);
    RegistraComandosAyuda(t, s, m);
}
