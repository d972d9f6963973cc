// The one loop of the file pickers: what each answer to a check's message
// does, the identify function asked only once the checks took the name, a
// cancelled dialog, the read-only tick and the dialog each picker asks for.
#include "core/base/EleccionArchivo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace {

struct Prueba {
    CarpetaPrueba carpeta;
    std::string bueno = carpeta / "bueno.x";
    std::string malo = carpeta / "malo.x";
    std::vector<std::string> identificados;
    Prueba() {
        std::ofstream(bueno) << "si";
        std::ofstream(malo) << "no";
    }
    // Refuses "malo" as a question when asked to, else with Retry.
    EleccionArchivo Eleccion(int botones) {
        EleccionArchivo e;
        e.dialogo.titulo = "Elegir";
        e.titulo = "Ventana";
        e.comprueba = [this, botones](std::string& r) {
            return r == malo ? AvisoEleccion{"malo", botones} : AvisoEleccion{};
        };
        return e;
    }
};

}  // namespace

// The answer to a check's message: Yes takes the name, Retry and No show the
// dialog again, anything else gives up.
TEST(EleccionArchivo, CadaRespuestaAlAviso) {
    struct Caso {
        int botones, respuesta;
        bool otraVez;   // the dialog is shown again
        bool tomado;    // "malo" is taken
    } casos[] = {
        {vbRetryCancel + vbExclamation, vbRetry, true, false},
        {vbRetryCancel + vbExclamation, vbCancel, false, false},
        {vbYesNoCancel + vbExclamation, vbYes, false, true},
        {vbYesNoCancel + vbExclamation, vbNo, true, false},
        {vbYesNoCancel + vbExclamation, vbCancel, false, false},
        {vbOKOnly, vbOK, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        Prueba p;
        GuionAvisos avisos;
        avisos->EsperaAbrir(p.malo).EsperaMensaje("malo", c.respuesta);
        if (c.otraVez) avisos->EsperaAbrir(p.bueno);
        bool cancelado = true;
        const std::string r = EligeArchivoDialogo(p.Eleccion(c.botones), cancelado);
        EXPECT_EQ(r, c.tomado ? p.malo : c.otraVez ? p.bueno : "");
        EXPECT_EQ(cancelado, !c.tomado && !c.otraVez);
        ASSERT_GE(avisos->mostrados.size(), 2u);
        EXPECT_EQ(avisos->mostrados[1], "Ventana|malo");
        ASSERT_FALSE(avisos->botonesMostrados.empty());
        EXPECT_EQ(avisos->botonesMostrados[0], c.botones);
        EXPECT_TRUE(avisos->Agotado());
    }
}

// The identify function is asked only of a name the checks took, and its
// message (with its own buttons and title) comes instead of the name.
TEST(EleccionArchivo, IdentificaDespuesDeLasComprobaciones) {
    Prueba p;
    EleccionArchivo e = p.Eleccion(vbRetryCancel);
    e.identifica = [&p](const std::string& r) {
        p.identificados.push_back(r);
        return r != p.bueno;
    };
    e.otroTipo = [](const std::string& r) { return AvisoEleccion{"otro tipo " + r, vbOKOnly, std::string("Programa")}; };
    GuionAvisos avisos;
    avisos->EsperaAbrir(p.malo).EsperaMensaje("malo", vbRetry).EsperaAbrir(p.bueno).EsperaMensaje("otro tipo", vbOK);
    bool cancelado = false;
    EXPECT_EQ(EligeArchivoDialogo(e, cancelado), "");
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(p.identificados, std::vector<std::string>{p.bueno});
    ASSERT_FALSE(avisos->mostrados.empty());
    EXPECT_EQ(avisos->mostrados.back(), "Programa|otro tipo " + p.bueno);
}

// A cancelled dialog ends the choice, or goes to the checks where the picker
// answers it; the read-only tick, once on, stays on; a file to be written is
// asked in the save dialog.
TEST(EleccionArchivo, CanceladoSoloLecturaYGuardar) {
    Prueba p;
    {
        EleccionArchivo e = p.Eleccion(vbRetryCancel);
        e.compruebaCancelado = true;
        e.comprueba = [](std::string& r) { return r.empty() ? AvisoEleccion{"ninguno"} : AvisoEleccion{}; };
        GuionAvisos avisos;
        avisos->EsperaAbrir("").EsperaMensaje("ninguno", vbRetry).EsperaAbrir(p.bueno);
        bool cancelado = true;
        EXPECT_EQ(EligeArchivoDialogo(e, cancelado), p.bueno);
        EXPECT_FALSE(cancelado);
    }
    {
        GuionAvisos avisos;
        avisos->EsperaAbrir(p.malo, true).EsperaMensaje("malo", vbRetry).EsperaAbrir(p.bueno, false);
        bool cancelado = true, soloLectura = false;
        EXPECT_EQ(EligeArchivoDialogo(p.Eleccion(vbRetryCancel), cancelado, &soloLectura), p.bueno);
        EXPECT_TRUE(soloLectura);
    }
    {
        EleccionArchivo e = p.Eleccion(vbRetryCancel);
        e.guardar = true;
        GuionAvisos avisos;
        avisos->EsperaGuardar(p.carpeta / "nuevo.x");
        bool cancelado = true;
        EXPECT_EQ(EligeArchivoDialogo(e, cancelado), p.carpeta / "nuevo.x");
        ASSERT_FALSE(avisos->mostrados.empty());
        EXPECT_EQ(avisos->mostrados.front(), "Elegir|<guardar>");
    }
}
