// The Ventana menu: the arrangement of the child windows; the maximise button.
#include "mainwin/ordenes/ComandosVentana.h"

#include "mainwin/ordenes/Ordenes.h"

namespace {

// Arranges the child windows (MarcoPrincipal::Arrange) when a file is shown,
// the graphic window keeping the focus.
void Organiza(SesionPrincipal& s, MarcoPrincipal& m, std::int16_t tipo) {
    if (!m.Grafica() || !s.Dat) return;
    Y();
    m.Arrange(tipo);
    m.FocoGrafica();
}

}  // namespace

void RegistraComandosVentana(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    t.Registra({.Nombre = "mnuWindow", .Lugar = 100, .Texto = "Ve&ntana", .Clase = K::Menu});
    t.Registra({.Nombre = "mnuWindowCascade", .Padre = "mnuWindow", .Lugar = 10, .Texto = "Casca&da", .Accion = [&s, &m] {
                    Organiza(s, m, 0);
                }});
    t.Registra({.Nombre = "mnuWindowTileHorizontal",
                .Padre = "mnuWindow",
                .Lugar = 20,
                .Texto = "Mosaico &horizontal",
                .Accion = [&s, &m] { Organiza(s, m, 1); }});
    t.Registra({.Nombre = "mnuWindowTileVertical",
                .Padre = "mnuWindow",
                .Lugar = 30,
                .Texto = "Mosaico &vertical",
                .Claves = {"MosaicV"},
                .Accion = [&s, &m] { Organiza(s, m, 2); }});
    t.RegistraBoton("Maximiz", [&m] {
        if (!m.Grafica()) return;
        Y();
        m.Arrange(4);
    });
}
