/*
 * Checks GuardadoAutomatico, whose Tic is called once per tick with a SituacionGuardado and
 * returns true when an automatic save falls. Ticks count only in draw mode with an open, writable
 * document, and a save falls on every 19th counted tick. A selection, marks or a save in progress
 * put the save off to the first free tick. An unmodified document has its count restarted without
 * a save.
 */
#include <gtest/gtest.h>

#include "mainwin/GuardadoAutomatico.h"

namespace {
// A state in draw mode with a document open; modificado says whether the document has unsaved
// changes.
SituacionGuardado Dibujando(bool modificado = true) {
    SituacionGuardado s;
    s.ModoVisualizacion = false;
    s.Documento = true;
    s.Modificado = modificado;
    return s;
}
// The ticks (from 1) on which a save fell.
std::vector<int> Guardados(GuardadoAutomatico& g, int tics, const SituacionGuardado& s) {
    std::vector<int> r;
    for (int i = 1; i <= tics; ++i)
        if (g.Tic(s)) r.push_back(i);
    return r;
}
}  // namespace

TEST(GuardadoAutomatico, CadaDecimonovenoTic) {
    GuardadoAutomatico g;
    EXPECT_EQ(Guardados(g, 60, Dibujando()), (std::vector<int>{19, 38, 57}));
}

TEST(GuardadoAutomatico, NuncaEnVisualizacionNiSoloConsultaNiSinDocumento) {
    struct Caso {
        const char* nombre;
        SituacionGuardado s;
    } casos[] = {{"visualizacion", Dibujando()}, {"solo consulta", Dibujando()}, {"sin documento", Dibujando()}};
    casos[0].s.ModoVisualizacion = true;
    casos[1].s.SoloConsulta = true;
    casos[2].s.Documento = false;
    for (const auto& c : casos) {
        GuardadoAutomatico g;
        EXPECT_TRUE(Guardados(g, 100, c.s).empty()) << c.nombre;
        EXPECT_EQ(g.Contador(), 0) << c.nombre;
    }
    // Leaving the draw/edit mode keeps the count: re-entering does not restart it.
    GuardadoAutomatico g;
    Guardados(g, 10, Dibujando());
    SituacionGuardado vis = Dibujando();
    vis.ModoVisualizacion = true;
    Guardados(g, 50, vis);
    // Ten counted ticks, then fifty in view mode that add nothing, then the ninth tick brings the
    // count to 19.
    EXPECT_EQ(Guardados(g, 9, Dibujando()), (std::vector<int>{9}));
}

TEST(GuardadoAutomatico, AplazadoPorSeleccionMarcasOGuardado) {
    for (int cual = 0; cual < 3; ++cual) {
        GuardadoAutomatico g;
        SituacionGuardado ocupado = Dibujando();
        (cual == 0 ? ocupado.Seleccion : cual == 1 ? ocupado.Marcas : ocupado.Guardando) = true;
        EXPECT_TRUE(Guardados(g, 25, ocupado).empty()) << cual;
        // After 25 busy ticks the count is already past 19, so the first free tick saves at once.
        EXPECT_TRUE(g.Tic(Dibujando())) << cual;  // the first tick after it is gone
    }
}

TEST(GuardadoAutomatico, SinCambiosNoEscribePeroReiniciaLaCuenta) {
    GuardadoAutomatico g;
    EXPECT_TRUE(Guardados(g, 19, Dibujando(false)).empty());
    // After the 19th unmodified tick the counter reads 1, yet the next save still falls 19 ticks
    // later.
    EXPECT_EQ(g.Contador(), 1);
    EXPECT_EQ(Guardados(g, 19, Dibujando()), (std::vector<int>{19}));
}
