// The wait for files: none by default (window events still run around it),
// the original pauses when the setting asks for them.
#include <gtest/gtest.h>

#include "platform/Ajustes.h"
#include "platform/EsperaArchivos.h"
#include "tests/support/Pruebas.h"

namespace {

// Adds a count of window event runs to the test system, which already records each wait and the
// seconds asked.
class SistemaEventos : public SistemaPrueba {
public:
    void ProcesaEventos() override { ++eventos; }
    int eventos = 0;
};

struct Entorno {
    SistemaEventos s;
    AjustesMemoria aj;
    // Installs the doubles for one case only; the destructor removes them in reverse order, so
    // each case starts with no setting stored.
    Entorno() {
        InstalaSistema(&s);
        InstalaAjustes(&aj);
    }
    ~Entorno() {
        InstalaAjustes(nullptr);
        InstalaSistema(nullptr);
    }
};

// All five pauses, so a case checks every one and their summed seconds.
const PausaArchivos todas[] = {PausaArchivos::TrasBloqueo, PausaArchivos::TrasDesbloqueo,
                               PausaArchivos::TrasGuardar, PausaArchivos::TrasCopia,
                               PausaArchivos::TrasGuardarBotones};

}  // namespace

TEST(EsperaArchivos, SegundosOriginales) {
    EXPECT_EQ(SegundosPausaArchivos(PausaArchivos::TrasBloqueo), 0.2);
    EXPECT_EQ(SegundosPausaArchivos(PausaArchivos::TrasDesbloqueo), 0.4);
    EXPECT_EQ(SegundosPausaArchivos(PausaArchivos::TrasGuardar), 1.0);
    EXPECT_EQ(SegundosPausaArchivos(PausaArchivos::TrasCopia), 0.3);
    EXPECT_EQ(SegundosPausaArchivos(PausaArchivos::TrasGuardarBotones), 0.2);
}

TEST(EsperaArchivos, SegunElAjuste) {
    struct Caso {
        const char* valor;  // nullptr: no setting
        bool espera;
    } casos[] = {{nullptr, false}, {"0", false}, {"", false}, {"no", false},
                 {"1", true},      {" 1", true}, {"250", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(sin ajuste)");
        Entorno e;
        if (c.valor) e.aj.Guarda("Selvatro", "Instal", "EsperaArchivos", c.valor);
        EXPECT_EQ(PausasArchivosActivas(), c.espera);
        double total = 0;
        for (PausaArchivos p : todas) {
            EsperaArchivos(p);
            total += SegundosPausaArchivos(p);
        }
        // With waits on, the total is 0.2 + 0.4 + 1.0 + 0.3 + 0.2 = 2.1 seconds over five waits.
        EXPECT_NEAR(e.s.esperado, c.espera ? total : 0.0, 1e-12);
        EXPECT_EQ(e.s.esperas, c.espera ? 5 : 0);
        // Window events run twice before and twice after every pause.
        EXPECT_EQ(e.s.eventos, 20);
    }
}
