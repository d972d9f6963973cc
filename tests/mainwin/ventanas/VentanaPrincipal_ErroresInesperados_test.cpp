// Errors nobody expected in the main window's handlers: shown once, logged,
// and the window goes on.
#include <gtest/gtest.h>

#include <QAction>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/ErrorInesperado.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/RegistroErrores.h"

namespace {

[[noreturn]] void Lanza(const std::string& que) {
    if (que == "bad_alloc") throw std::bad_alloc();
    throw std::runtime_error(que);
}

}  // namespace

// Each way a user runs a handler: its menu entry, its toolbar button, and a
// step inside a real handler (the graphic window failing as it takes the
// command).
TEST(ErroresPrincipal, InesperadoSeMuestraUnaVezYLaVentanaSigue) {
    struct Caso {
        const char* via;
        const char* error;
        const char* mensaje;
    } casos[] = {
        {"entrada", "roto", "Error inesperado: roto"},
        {"entrada", "bad_alloc", "Error inesperado: memoria insuficiente"},
        {"boton", "roto", "Error inesperado: roto"},
        {"boton", "bad_alloc", "Error inesperado: memoria insuficiente"},
        {"paso", "roto", "Error inesperado: roto"},
        {"paso", "bad_alloc", "Error inesperado: memoria insuficiente"},
    };
    for (const Caso& c : casos) {
        const std::string n = std::string(c.via) + " " + c.error;
        EntornoPrincipal e;
        auto w = ArrancaConArchivo(e);
        RegistroCapturado registro;
        const std::string error = c.error;
        const std::string via = c.via;
        QAction* orden = nullptr;
        if (via == "entrada") {
            w->Comandos.Accion("mnuInfoGeneral") = [error] { Lanza(error); };
            orden = w->Entrada("mnuInfoGeneral");
        } else if (via == "boton") {
            w->Comandos.AccionClave("Angulo") = [error] { Lanza(error); };
            orden = w->Boton(2, "Angulo");
        } else {
            // Dibujo > Calcular ángulo hands the graphic window its command
            // as one step of the handler.
            w->Hijas().fGraf->Motor().FijaEjecutores(nullptr);
            w->Hijas().fGraf->Motor().AlEncolar = [error](const ComandoGraf& g) {
                if (g.Codigo == NumeroComando(CodigoComando::CalcularAngulo)) Lanza(error);
            };
            orden = w->Entrada("mnuDibujoCalcularAngulo");
        }
        ASSERT_NE(orden, nullptr) << n;
        // Twice: the second failure is shown again, nothing stays stuck.
        e.avisos->EsperaMensaje(c.mensaje).EsperaMensaje(c.mensaje);
        EXPECT_NO_THROW(orden->trigger()) << n;
        EXPECT_NO_THROW(orden->trigger()) << n;
        EXPECT_TRUE(e.avisos->Agotado()) << n;
        EXPECT_EQ(e.avisos->botonesMostrados.size(), 2u) << n;
        if (!e.avisos->botonesMostrados.empty()) {
            EXPECT_EQ(e.avisos->botonesMostrados[0], vbCritical) << n;
        }
        EXPECT_EQ(registro.lineas.size(), 2u) << n;
        if (!registro.lineas.empty()) {
            EXPECT_NE(registro.lineas[0].find(c.mensaje), std::string::npos) << n;
        }
        // The window is still usable: its commands answer and the file closes.
        EXPECT_TRUE(w->isEnabled()) << n;
        EXPECT_FALSE(w->Sesion().Cerrando) << n;
        EXPECT_TRUE(w->CerrarArchivoGrafico()) << n;
        EXPECT_FALSE(w->Sesion().HayArchivo()) << n;
    }
}

// The system's numbered error of a menu handler keeps its own message.
TEST(ErroresPrincipal, ErrorDelSistemaConSuNumero) {
    EntornoPrincipal e;
    auto w = ArrancaConArchivo(e);
    RegistroCapturado registro;
    w->Comandos.Accion("mnuInfoGeneral") = [] { LanzaError(51001, "Archivo no válido"); };
    e.avisos->EsperaMensaje("Error GRAF-1: Archivo no válido");
    w->Entrada("mnuInfoGeneral")->trigger();
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_TRUE(registro.lineas.empty());
    w->CerrarArchivoGrafico();
}
