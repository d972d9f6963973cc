#include "mainwin/ventanas/ComandosPrincipales.h"

#include "mainwin/ventanas/ComandosArchivo.h"
#include "mainwin/ventanas/ComandosAtributos.h"
#include "mainwin/ventanas/ComandosAyuda.h"
#include "mainwin/ventanas/ComandosCodigos.h"
#include "mainwin/ventanas/ComandosDibujo.h"
#include "mainwin/ventanas/ComandosEdicion.h"
#include "mainwin/ventanas/ComandosEje.h"
#include "mainwin/ventanas/ComandosHerramientas.h"
#include "mainwin/ventanas/ComandosInformacion.h"
#include "mainwin/ventanas/ComandosMesa.h"
#include "mainwin/ventanas/ComandosModificar.h"
#include "mainwin/ventanas/ComandosProximo.h"
#include "mainwin/ventanas/ComandosVentana.h"
#include "mainwin/ventanas/ComandosVer.h"

void RegistraComandosPrincipales(TablaComandos& t, frmVondMain& m) {
    RegistraComandosArchivo(t, m);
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
