#include "mainwin/ventanas/ComandosPrincipales.h"

#include "mainwin/ventanas/ComandosAGRef.h"
#include "mainwin/ventanas/ComandosArchivo.h"
#include "mainwin/ventanas/ComandosAtributos.h"
#include "mainwin/ventanas/ComandosAyuda.h"
#include "mainwin/ventanas/ComandosCSP.h"
#include "mainwin/ventanas/ComandosCaratula.h"
#include "mainwin/ventanas/ComandosCodigos.h"
#include "mainwin/ventanas/ComandosCorte.h"
#include "mainwin/ventanas/ComandosCroquis.h"
#include "mainwin/ventanas/ComandosDibujo.h"
#include "mainwin/ventanas/ComandosEdicion.h"
#include "mainwin/ventanas/ComandosEje.h"
#include "mainwin/ventanas/ComandosGML.h"
#include "mainwin/ventanas/ComandosHerramientas.h"
#include "mainwin/ventanas/ComandosFondo.h"
#include "mainwin/ventanas/ComandosFXCC.h"
#include "mainwin/ventanas/ComandosIDRef.h"
#include "mainwin/ventanas/ComandosPuntosRef.h"
#include "mainwin/ventanas/ComandosInformacion.h"
#include "mainwin/ventanas/ComandosIntercambio.h"
#include "mainwin/ventanas/ComandosMesa.h"
#include "mainwin/ventanas/ComandosModificar.h"
#include "mainwin/ventanas/ComandosNormalizacion.h"
#include "mainwin/ventanas/ComandosProximo.h"
#include "mainwin/ventanas/ComandosVentana.h"
#include "mainwin/ventanas/ComandosVer.h"
#include "platform/Avisos.h"

void RegistraComandosPrincipales(TablaComandos& t, frmVondMain& m) {
    RegistraComandosArchivo(t, m);
    RegistraComandosGML(t, m);
    RegistraComandosCSP(t, m);
    RegistraComandosFXCC(t, m);
    RegistraComandosIntercambio(t, m);
    RegistraComandosCorte(t, m);
    RegistraComandosCroquis(t, m);
    RegistraComandosEdicion(t, m);
    RegistraComandosVer(t, m);
    RegistraComandosMesa(t, m);
    RegistraComandosInformacion(t, m);
    RegistraComandosCodigos(t, m);
    RegistraComandosProximo(t, m);
    RegistraComandosDibujo(t, m);
    RegistraComandosAtributos(t, m);
    RegistraComandosEje(t, m);
    RegistraComandosModificar(t, m);
    RegistraComandosHerramientas(t, m);
    RegistraComandosNormalizacion(t, m);
    RegistraComandosIDRef(t, m);
    RegistraComandosPuntosRef(t, m);
    RegistraComandosFondo(t, m);
    RegistraComandosAGRef(t, m);
    RegistraComandosCaratula(t, m);
    RegistraComandosVentana(t, m);
    RegistraComandosAyuda(t, m);
}

void OrdenGrafica(frmVondMain& m, int cancela, void (*llamada)(MotorZorvi&)) {
    if (cancela == 2 || (cancela == 1 && !m.Dat->HaySeleccion())) {
        m.mnuInfoAnular_Click();
        m.mnuInfoAnular_Click();
    }
    if (m.fGraf) Paso([&] { llamada(m.fGraf->Motor()); });
}

void RefrescaEstado(frmVondMain& m) {
    if (m.fGraf) m.Estado = m.fGraf->Motor().valEstado();
}

void DevuelveEstado(frmVondMain& m) {
    if (m.fGraf) m.fGraf->Motor().valEstado(m.Estado);
}

void Marca(frmVondMain& m, const char* entrada, int barra, const char* clave, bool marcada) {
    if (entrada) m.Entrada(entrada)->setChecked(marcada);
    if (clave) m.Boton(barra, clave)->setChecked(marcada);
}


void PreguntaNumerica(frmVondMain& m, OpcionNumerica o) {
    Paso([&] { RefrescaEstado(m); });
    const double actual = LeeOpcion(m.Estado, o);
    const PreguntaOpcion p = PreguntaDe(o, actual);
    std::string texto;
    std::optional<std::string> respuesta;
    if (avisos().Entrada(p.Texto, p.Titulo, p.Defecto, texto)) respuesta = texto;
    const RespuestaOpcion r = RespondeOpcion(o, actual, respuesta);
    if (r.Resultado == Desenlace::Pitido) {
        avisos().Pitido();
        return;
    }
    if (r.Resultado == Desenlace::SinCambio) return;
    if (!r.Confirmacion.empty()) avisos().Mensaje(r.Confirmacion, vbOKOnly, p.Titulo);
    if (!r.Advertencia.empty()) avisos().Mensaje(r.Advertencia, vbExclamation, p.Titulo);
    EscribeOpcion(m.Estado, o, r.Valor);
    Paso([&] { DevuelveEstado(m); });
}

