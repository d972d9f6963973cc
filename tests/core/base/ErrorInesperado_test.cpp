/*
 * Tests PasoProtegido, which runs a step and reports whatever escapes it. Each case installs a
 * scripted message box (GuionAvisos) and a captured log (RegistroCapturado), runs one step, and
 * checks the returned flag, the box shown and the log lines. A numbered error thrown with
 * LanzaError is neither shown nor logged. Other exceptions are shown once with the critical icon
 * under the given title and logged with the same text. Further tests cover nested steps, an error
 * raised while a box is already open, and the case where no message handler is installed.
 */
#include "core/base/ErrorInesperado.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/AvisosGuion.h"
#include "tests/support/RegistroErrores.h"

TEST(ErrorInesperado, PasoProtegidoSegunElError) {
    struct Caso {
        const char* nombre;
        std::function<void()> paso;
        bool bien;
        const char* mensaje;  // nullptr: nothing shown, nothing logged
    };
    const Caso casos[] = {
        {"sin error", [] {}, true, nullptr},
        {"error del sistema", [] { LanzaError(51001, "Archivo no válido"); }, false, nullptr},
        {"runtime_error", [] { throw std::runtime_error("índice fuera de la tabla"); }, false,
         "Error inesperado: índice fuera de la tabla"},
        {"logic_error", [] { throw std::out_of_range("vector"); }, false, "Error inesperado: vector"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, false, "Error inesperado: memoria insuficiente"},
        {"otro tipo", [] { throw 5; }, false, "Error inesperado: excepción desconocida"},
    };
    for (const Caso& c : casos) {
        GuionAvisos avisos;
        RegistroCapturado registro;
        if (c.mensaje) avisos->EsperaMensaje(c.mensaje);
        // Starts opposite to the expected result, so the check below fails if the assignment never
        // happens.
        bool bien = !c.bien;
        // The second argument becomes the box's title, recorded before the "|" in mostrados.
        EXPECT_NO_THROW(bien = PasoProtegido(c.paso, "Quimbrel")) << c.nombre;
        EXPECT_EQ(bien, c.bien) << c.nombre;
        if (c.mensaje) {
            ASSERT_EQ(avisos->mostrados.size(), 1u) << c.nombre;
            EXPECT_EQ(avisos->mostrados[0], std::string("Quimbrel|") + c.mensaje) << c.nombre;
            EXPECT_EQ(avisos->botonesMostrados[0], vbCritical) << c.nombre;
            ASSERT_EQ(registro.lineas.size(), 1u) << c.nombre;
            // The log line only has to contain the message, since it may carry a prefix (see the
            // last test, where it starts with "quimbrel: ").
            EXPECT_NE(registro.lineas[0].find(c.mensaje), std::string::npos) << c.nombre;
        } else {
            EXPECT_TRUE(avisos->mostrados.empty()) << c.nombre;
            EXPECT_TRUE(registro.lineas.empty()) << c.nombre;
        }
    }
}

// An error caught by an inner step does not reach the outer one, so the outer step returns true
// and runs to its end.
TEST(ErrorInesperado, UnaVezAunqueSePaseDeUnPasoAOtro) {
    GuionAvisos avisos;
    RegistroCapturado registro;
    avisos->EsperaMensaje("Error inesperado: roto");
    // The inner step answers it; the outer one goes on as if nothing happened.
    bool exterior = false, siguio = false;
    // Called here without a title, unlike the first test.
    exterior = PasoProtegido([&] {
        PasoProtegido([] { throw std::runtime_error("roto"); });
        siguio = true;
    });
    EXPECT_TRUE(exterior);
    EXPECT_TRUE(siguio);
    EXPECT_EQ(avisos->mostrados.size(), 1u);
    EXPECT_EQ(registro.lineas.size(), 1u);
}

TEST(ErrorInesperado, MientrasSeMuestraUnoLosDemasSoloSeRegistran) {
    // A message box runs the window's events: a timer that fails again while
    // it is open logs its error but stacks no second box.
    struct AvisosReentrantes : AvisosGuion {
        int Mensaje(const std::string& t, int b, const std::string& ti) override {
            const int r = AvisosGuion::Mensaje(t, b, ti);
            // Fails again while the first box is still counted as open, the way a timer event
            // would.
            PasoProtegido([] { throw std::runtime_error("otra vez"); });
            return r;
        }
    } a;
    // The handler is global, so the current one is saved in order to put it back.
    Avisos* previo = &avisos();
    InstalaAvisos(&a);
    RegistroCapturado registro;
    a.EsperaMensaje("Error inesperado: primero");
    PasoProtegido([] { throw std::runtime_error("primero"); });
    // Restored before the assertions, so an ASSERT that returns early cannot leave the local
    // handler installed after it is destroyed.
    InstalaAvisos(previo);
    EXPECT_EQ(a.mostrados.size(), 1u);
    // Two lines: the first error and the reentrant one, which was only logged.
    ASSERT_EQ(registro.lineas.size(), 2u);
    EXPECT_NE(registro.lineas[1].find("otra vez"), std::string::npos);
    EXPECT_TRUE(a.Agotado());
}

TEST(ErrorInesperado, SinAvisosInstaladosQuedaLaLinea) {
    RegistroCapturado registro;
    Avisos* previo = &avisos();
    InstalaAvisos(nullptr);
    EXPECT_NO_THROW(PasoProtegido([] { throw std::logic_error("sin ventana"); }));
    InstalaAvisos(previo);
    ASSERT_EQ(registro.lineas.size(), 1u);
    // With no handler, the log line is the whole report, with the "quimbrel: " prefix.
    EXPECT_EQ(registro.lineas[0], "quimbrel: Error inesperado: sin ventana");
}
