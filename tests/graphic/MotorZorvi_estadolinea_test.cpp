// Status messages, coordinates with the distance from the base point, and
// the window's status label; then the typed command line.
#include <cmath>

#include "platform/Ajustes.h"
#include "tests/graphic/zorvi_prueba.h"

using namespace zorvi_prueba;

TEST(ZorviEstado, MensajesYCoordenadas) {
    Ventana w;
    w.v.PonMensaje("  Punto: Situación.  ");
    EXPECT_EQ(w.oyente.ultimoMensaje, "Punto: Situación.");
    w.v.valModoVisualizar(false);
    // Outside phase 2 there is no distance.
    w.v.MostrarCoordenadas(13, 14, 2);
    EXPECT_EQ(w.oyente.coordenadas[3], CoordenadaIndefinida);
    EXPECT_EQ(w.v.PuntoBaseX, CoordenadaIndefinida);
    // First point of a line with a band from (10, 10): the distance to (13, 14) is 5.
    w.v.PonerOperacion(2, 5);
    w.v.PonerGoma(1);
    w.v.XBaseGoma = 10, w.v.YBaseGoma = 10;
    w.v.MostrarCoordenadas(13, 14, 2);
    EXPECT_DOUBLE_EQ(w.oyente.coordenadas[3], 5);
    EXPECT_DOUBLE_EQ(w.oyente.coordenadas[2], 2);
    // Points taken: the last one is the base.
    w.v.IncPuntos();
    w.v.Puntos[0] = {13, 10, 0};
    w.v.MostrarCoordenadas(13, 14, 2);
    EXPECT_DOUBLE_EQ(w.oyente.coordenadas[3], 4);
    // A zoom gesture: no distance.
    w.v.PonerModoZoom(3);
    w.v.MostrarCoordenadas(13, 14, 2);
    EXPECT_EQ(w.oyente.coordenadas[3], CoordenadaIndefinida);
    // A 2D line as work element shows no Z; a 3D line does.
    w.v.EltoDibujo.Tipo(201);
    w.v.MostrarCoordenadas(1, 1, 2);
    EXPECT_EQ(w.oyente.coordenadas[2], CoordenadaIndefinida);
    w.v.EltoDibujo.Borra();
    w.v.EltoDibujo.Tipo(203);
    w.v.MostrarCoordenadas(1, 1, 2);
    EXPECT_EQ(w.oyente.coordenadas[2], 2);
}

TEST(ZorviEstado, Etiqueta) {
    Ventana w;
    EXPECT_EQ(w.controles.etiqueta, " Visualización.");
    w.doc.Linea({{0, 0}, {1, 1}});
    w.doc.Linea({{2, 2}, {3, 3}});
    w.doc.Linea({{4, 4}, {5, 5}});
    w.v.valModoVisualizar(false);
    EXPECT_EQ(w.controles.etiqueta.rfind(" DIB.  ", 0), 0u);
    w.doc.dat.PrimerElto();
    w.doc.dat.SeleccionaElto();
    w.v.XEdicion = 100.5, w.v.YEdicion = 2, w.v.ZEdicion = 0;
    w.v.ActualizaEstado();
    EXPECT_EQ(w.controles.etiqueta.find(" elementos en edición."), std::string::npos);  // one element
    w.doc.dat.SiguienteElto();
    w.doc.dat.SeleccionaElto();
    w.doc.dat.SiguienteElto();
    w.doc.dat.SeleccionaElto();
    w.v.ActualizaEstado();
    const std::string& t = w.controles.etiqueta;
    EXPECT_EQ(t.rfind(" ED.  ", 0), 0u) << t;
    EXPECT_NE(t.find(" // 3 elementos en edición. //  X=100.500  Y=2.000  Z=0.000"), std::string::npos) << t;
    w.v.valModoVisualizar(true);
    EXPECT_EQ(w.controles.etiqueta.rfind(" VS.  ", 0), 0u);
}

namespace {
struct Linea : Ventana {
    AjustesMemoria memoria;
    Linea() {
        InstalaAjustes(&memoria);
        v.ReDibuja();
        v.valModoVisualizar(false);
    }
    ~Linea() { InstalaAjustes(nullptr); }
    // Opens the line of a letter, types the text and commits it.
    void Escribe(const std::string& letra, const std::string& texto) {
        v.AbrirLineaComandos(letra);
        controles.textoLinea = texto;
        v.txtPant_Validate();
    }
    std::string Ajuste(const std::string& clave) { return memoria.Lee("Selvatro", "Quimbrel", clave); }
};
}  // namespace

TEST(ZorviLinea, AnguloCotaYCodigo) {
    struct Caso {
        std::string letra, texto;
        bool aceptado;
        double valor;  // the angle in degrees or the Z
    };
    const Caso casos[] = {
        {"A", "725", true, 5},   {"A", "-725", true, 355}, {"A", "12,5", true, 12.5}, {"A", "m", false, 0},
        {"A", "1e999", false, 0}, {"A", "nan", false, 0},  {"A", "", false, 0},        {"Z", "12.5", true, 12.5},
        {"Z", "12,5", true, 12.5}, {"Z", "m-3", true, -3}, {"Z", "x", false, 0},
    };
    for (const auto& c : casos) {
        Linea w;
        w.Escribe(c.letra, c.texto);
        EXPECT_EQ(w.Pitidos(), c.aceptado ? 0 : 1) << c.letra << c.texto;
        EXPECT_FALSE(w.v.LineaActiva);
        if (!c.aceptado) continue;
        const EstadoVentana e = w.v.valEstado();
        if (c.letra == "A") {
            EXPECT_NEAR(e.AnguloTexto, c.valor * std::acos(-1.0) / 180, 1e-6) << c.texto;
            EXPECT_FLOAT_EQ(e.AnguloCalculado, e.AnguloTexto);
        } else {
            EXPECT_DOUBLE_EQ(e.Cota, c.valor) << c.texto;
        }
    }
    {  // A 10 000-character line is refused.
        Linea w;
        w.Escribe("A", std::string(10000, '7'));
        EXPECT_EQ(w.Pitidos(), 1);
    }
    {  // The memory prefix writes the setting; an empty line reuses it.
        Linea w;
        w.Escribe("A", "m30");
        EXPECT_EQ(w.Ajuste("CmAngulo"), "30.00");
        w.v.AbrirLineaComandos("A");
        EXPECT_EQ(w.controles.textoLinea, "30.00");
        w.controles.textoLinea = "";
        w.v.txtPant_Validate();
        EXPECT_EQ(w.Pitidos(), 0);
    }
    {  // A code by name; M remembers it; in selection mode it is refused.
        Linea w;
        w.Escribe("M", "SIM");
        EXPECT_TRUE(w.oyente.Tiene("CambiarDbCodigo:SIM"));
        EXPECT_EQ(w.v.CodigoMemoria, "SIM");
        w.Escribe("C", "NOHAY");
        EXPECT_EQ(w.Pitidos(), 1);
        w.doc.Linea({{0, 0}, {1, 1}});
        w.doc.dat.PrimerElto();
        w.doc.dat.SeleccionaElto();
        w.Escribe("C", "LIN");
        EXPECT_EQ(w.Pitidos(), 2);
        // In the view mode A, C, M and Z are refused at once.
        w.v.valModoVisualizar(true);
        w.v.AbrirLineaComandos("Z");
        EXPECT_FALSE(w.v.LineaActiva);
        EXPECT_EQ(w.Pitidos(), 3);
    }
}

TEST(ZorviLinea, PuntosDistanciasYReferencias) {
    Linea w;
    // D, P and R need points being taken.
    w.v.AbrirLineaComandos("D");
    EXPECT_FALSE(w.v.LineaActiva);
    EXPECT_EQ(w.Pitidos(), 1);

    w.v.PonerOperacion(2, 2);
    w.Escribe("P", "100,200");
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:100:200");
    w.Escribe("R", "1,1");  // no base point: there are no points yet and no band
    EXPECT_EQ(w.Pitidos(), 2);
    w.Escribe("R", "m1,2,3");  // remembered even when refused
    EXPECT_DOUBLE_EQ(w.v.IncrementoMemoriaZ, 3);
    EXPECT_EQ(w.Pitidos(), 3);

    w.v.IncPuntos();
    w.v.Puntos[0] = {0, 0, 0};
    w.v.IncPuntos();
    w.v.Puntos[1] = {10, 0, 0};
    w.v.MostrarCoordenadas(10, 10, 0);  // the base is the last point
    w.Escribe("D", "5,90");             // 5 units, 90 degrees left of the last segment
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:10:5");
    w.Escribe("D", "m4,");  // a single distance towards the pointer
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:10:4");
    EXPECT_EQ(w.Ajuste("CmDistancia"), "4.000");
    w.v.MostrarCoordenadas(10, 10, 0);
    w.Escribe("R", "1,1");
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:11:1");
    // Reference points: F1..F12, an empty slot or another number beeps.
    EstadoVentana e = w.v.valEstado();
    for (auto& p : e.PuntosRef) p = {CoordenadaIndefinida, 0, 0};
    e.PuntosRef[1] = {7, 8, 9};
    w.v.valEstado(e);
    const int antes = w.Pitidos();
    w.Escribe("P", "F2");
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:7:8");
    for (const char* t : {"F13", "F0", "F1", "f", "m"}) w.Escribe("P", t);
    EXPECT_EQ(w.Pitidos(), antes + 5);
    // Zoom centre: the view is centred, no point is taken.
    w.v.PonerOperacion(0, 0);
    w.v.PonerModoZoom(5);
    w.Escribe("P", "50,25");
    EXPECT_EQ(w.v.ModoZoom, 0);
    EXPECT_NEAR(w.v.LeerCentroX(), 50, w.v.PasoScrollX);
    EXPECT_EQ(w.ejecutores.Ultima(), "PuntoDistancia:7:8");
}
