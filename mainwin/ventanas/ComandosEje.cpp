// The coordinate axis command of the Dibujo menu.
#include "mainwin/ventanas/ComandosEje.h"

#include "mainwin/ventanas/ComandosPrincipales.h"

void RegistraComandosEje(TablaComandos& t, frmVondMain& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuDibujoBarMinuta", .Padre = "mnuDibujo", .Lugar = 260, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuDibujoGenerarMinuta",
                .Padre = "mnuDibujo",
                .Lugar = 270,
                .Texto = "&Generar Eje de Coordenadas...",
                .Accion = Callado([&m] { m.mnuDibujoGenerarMinuta_Click(); })});
}
