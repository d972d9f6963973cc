// The launchers of the Archivo menu's exchange windows on a session: the
// gates they pass through the frame, what they do to the session, and the
// windows they ask the frame to make, fill, show and start. (The windows
// themselves and their Final are in VentanaPrincipal_Intercambio_test.)
#include "mainwin/ordenes/ComandosIntercambio.h"

#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

const char* const DXF = "mnuArchivoImportarDXF";
const char* const Reunion = "mnuArchivoImportarReunion";
const char* const UrbanaClasica = "mnuArchivoImportarUrbanaDGC";

struct Intercambio : SesionPrueba {
    explicit Intercambio(bool conArchivo = true) : SesionPrueba(conArchivo) {
        RegistraComandosIntercambio(t, s, marco);
        if (conArchivo) doc.Codigo("LI", 201);
    }
    const std::vector<std::string>& Ventanas() { return marco.intercambios.llamadas; }
};

}  // namespace

TEST(ComandosIntercambio, ImportacionDXFSobreElDocumento) {
    Intercambio p;
    p.s.Dat->FijaModoVisualizacion(2);
    p.t.Ejecuta(DXF);
    const std::string e = DXF;
    EXPECT_EQ(p.Ventanas(), (std::vector<std::string>{"Crea:" + e, "Entrega:" + e + ":0:01", "Entrega:" + e + ":1:01",
                                                       "Icono:" + e, "Muestra:" + e, "Inicio:" + e}));
    // Through the frame's gates (read-only, then a document), the common
    // cancel twice, every element shown, view mode and its status text.
    EXPECT_EQ(p.marco.llamadas,
              (std::vector<std::string>{"Puerta:64", "Puerta:2", "Anular", "Anular", "ActualizarBotonesFiltro",
                                        "PonerModoVisualizacion:1", "EBarMensaje:Importar DXF"}));
    EXPECT_EQ(p.s.Dat->ModoVisualizacion(), 0);
    // Its entry stays off while its window is open.
    EXPECT_FALSE(p.marco.EntradaActiva(DXF));
    EXPECT_EQ(p.Pitidos(), 0);
}

TEST(ComandosIntercambio, RechazosSinVentana) {
    struct Caso {
        const char* entrada;
        bool conArchivo, soloConsulta, activa, registrada;
        const char* mensaje;  // "" none
        int pitidos;
    };
    const Caso casos[] = {
        // Read-only: the frame's gate answers for the entries titled with its caption ...
        {DXF, true, true, true, true, "Quimbrel|Modo Sólo Consulta: Función no disponible.", 0},
        // ... and the entry's own title for the others.
        {UrbanaClasica, true, true, true, true,
         "Importar Parcelario de Urbana (FICC-DGC-Clásico)|Modo Sólo Consulta: Función no disponible.", 0},
        {DXF, false, false, true, true, "", 1},    // no document: a beep
        {DXF, true, false, false, true, "", 0},    // its window open: nothing
        {DXF, true, false, true, false, "", 1},    // no such window in the program: a beep
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + (c.conArchivo ? " archivo" : "") + (c.soloConsulta ? " consulta" : "") +
                     (c.activa ? "" : " inactiva") + (c.registrada ? "" : " sin ventana"));
        Intercambio p(c.conArchivo);
        p.s.ModoSoloConsulta = c.soloConsulta;
        p.marco.ActivaEntrada(c.entrada, c.activa);
        p.marco.intercambios.registradas = c.registrada;
        if (*c.mensaje) p.avisos->EsperaMensaje("Modo Sólo Consulta");
        p.t.Ejecuta(c.entrada);
        EXPECT_TRUE(p.avisos->Agotado());
        if (*c.mensaje) {
            EXPECT_EQ(p.avisos->mostrados, std::vector<std::string>{c.mensaje});
        }
        EXPECT_EQ(p.Pitidos(), c.pitidos);
        EXPECT_TRUE(p.Ventanas().empty());
        EXPECT_FALSE(p.marco.Llamo("Anular"));
        // The entry is left as it was.
        EXPECT_EQ(p.marco.EntradaActiva(c.entrada), c.activa);
    }
}

TEST(ComandosIntercambio, ReunionGuardaLosPuntosDeReferenciaDeLaGrafica) {
    for (const bool conGrafica : {false, true}) {
        SCOPED_TRACE(conGrafica ? "con gráfica" : "sin gráfica");
        Intercambio p;
        if (conGrafica) p.ConGrafica();
        p.t.Ejecuta(Reunion);
        EXPECT_EQ(p.marco.Llamo("GuardarPuntosRef"), conGrafica);
        EXPECT_EQ(p.Ventanas().front(), std::string("Crea:") + Reunion);
        EXPECT_EQ(p.Ventanas().back(), std::string("Inicio:") + Reunion);
    }
}

TEST(ComandosIntercambio, VentanaQueNoSeHaceDevuelveLaEntrada) {
    // The program has the window but it could not be made: a beep, the
    // default status text, its entry on again, nothing more asked of it.
    struct SinHacer : IntercambiosGrabados {
        bool Crea(const ArchivoIntercambio::Lanzador& l) override {
            IntercambiosGrabados::Crea(l);
            return false;
        }
    };
    Intercambio p;
    SinHacer v;
    struct Marco : MarcoGrabador {
        using MarcoGrabador::MarcoGrabador;
        ArchivoIntercambio::VentanasIntercambio* v = nullptr;
        ArchivoIntercambio::VentanasIntercambio& Intercambios() override { return *v; }
    };
    Marco m(p.s);
    m.v = &v;
    TablaComandos t;
    RegistraComandosIntercambio(t, p.s, m);
    t.Ejecuta(DXF);
    EXPECT_EQ(v.llamadas, std::vector<std::string>{std::string("Crea:") + DXF});
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_EQ(m.llamadas.back(), "EBarMensajeDefecto");
    EXPECT_TRUE(m.EntradaActiva(DXF));
}
