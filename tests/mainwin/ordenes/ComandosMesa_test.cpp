// The tablet's commands on a session: the mouse/tablet switch refused
// without a file, without the configuration program or over a locked
// georeference; switching to the tablet with a stored adjustment (the report
// in the text window brought to the front, the port handed to the graphic
// window, the continuous proximity switched off) or with a new one taken
// through the reference-point window and the tablet-point dialog; the
// configuration program started by its path; the coordinate adjustment.
#include "mainwin/ordenes/ComandosMesa.h"

#include <fstream>

#include "core/base/RegistroVentanas.h"
#include "mainwin/DialogosAjuste.h"
#include "platform/Ajustes.h"
#include "tests/mainwin/MesaGuion.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"

namespace {

// A port that opens on any device (or on none when told), as the tablet's.
struct PuertoDoble : PuertoSerieLinea {
    bool abre = true, abierto = false;
    bool Abre(const std::string&, int, char, int, int) override {
        if (!abre) NumeroError = 8002, DescripcionError = "puerto ocupado";
        return abierto = abre;
    }
    void Cierra() override { abierto = false; }
    bool Abierto() const override { return abierto; }
    std::string Lee() override { return {}; }
};

// A session with a graphic window, the tablet's port, the settings and the
// configuration program.
struct Tableta {
    SesionPrueba p;
    AjustesMemoria ajustes;
    Ajustes* previos = &::ajustes();
    PuertoDoble* puerto;
    explicit Tableta(bool conPrograma = true) {
        InstalaAjustes(&ajustes);
        auto d = std::make_unique<PuertoDoble>();
        puerto = d.get();
        p.s.MSCommA = std::move(d);
        p.s.Gm = std::make_unique<clMath>();
        if (conPrograma) {
            p.s.PathPruebaMesa = p.doc.carpeta.Ruta() + "/prVondt";
            std::ofstream(p.s.PathPruebaMesa) << "x";
        }
        RegistraComandosMesa(p.t, p.s, p.marco);
        p.ConGrafica();
    }
    ~Tableta() { InstalaAjustes(previos); }
    bool Raton() const { return p.marco.BotonMarcado(4, "Mouse"); }
    // A tablet adjustment of 3 points stored in the document.
    void AjusteGuardado() {
        DatINI d;
        p.s.Dat->DatosCabecera(d);
        d.NumPuntosMesa = 3;
        const double inst[3][2] = {{0, 0}, {100, 0}, {0, 100}};
        for (int i = 0; i < 3; ++i) {
            d.PuntosInstX[i][1] = static_cast<float>(inst[i][0]), d.PuntosInstY[i][1] = static_cast<float>(inst[i][1]);
            d.PuntosX[i][1] = 1000 + inst[i][0], d.PuntosY[i][1] = 2000 + inst[i][1];
        }
        p.s.Dat->FijaParametrosGeo(2, d);
        p.s.Dat->FijaGeorreferencia(2, d);
    }
};

struct MesaRegistrada {
    MesaRegistrada() {
        MesaGuion::veces = 0;
        MesaGuion::completa = true;
        Ventanas::Registra(Ventanas::frmVondMesAj, [] { return std::make_unique<MesaGuion>(); });
    }
    ~MesaRegistrada() { Ventanas::Quita(Ventanas::frmVondMesAj); }
};

// The reference points the window gives back.
bool PuntosTomados(DatINI& r) {
    r.NumPuntosMesa = 3;
    for (int i = 0; i < 3; ++i) r.PuntosX[i][1] = 1000 + 10 * i, r.PuntosY[i][1] = 2000 + (i == 2 ? 10 : 0);
    return true;
}

}  // namespace

TEST(ComandosMesa, CambioRechazado) {
    {
        // No file: a beep.
        SesionPrueba sin(false);
        RegistraComandosMesa(sin.t, sin.s, sin.marco);
        sin.s.PathPruebaMesa = "/";
        sin.t.Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_EQ(sin.Pitidos(), 1);
        EXPECT_TRUE(sin.marco.BotonMarcado(4, "Mouse"));
    }
    {
        // No configuration program: a beep, the mouse pressed, the port closed.
        Tableta m(false);
        m.p.t.EjecutaClave("Mouse");
        EXPECT_EQ(m.p.Pitidos(), 1);
        EXPECT_TRUE(m.Raton());
        EXPECT_FALSE(m.puerto->Abierto());
    }
    {
        // The entry off while an adjustment runs: a beep and nothing else.
        Tableta m;
        m.p.marco.activas["mnuVerOpcionesPuntero"] = false;
        m.p.t.Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_EQ(m.p.Pitidos(), 1);
        EXPECT_FALSE(m.p.marco.Llamo("Boton:4:Mouse:1"));
    }
    {
        // A locked georeference (a background image): the message, the mouse kept.
        Tableta m;
        AccesoDocumento::Cabecera(m.p.doc.doc).TipoGeorreferencia = 1;
        ASSERT_NE(m.p.s.Dat->BloqueoGeorreferencia(), 0);
        m.p.avisos->EsperaMensaje("No es posible el cambio a mesa digitalizadora cuando hay imagen");
        m.p.t.Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_TRUE(m.Raton());
        EXPECT_FALSE(m.puerto->Abierto());
        EXPECT_TRUE(m.p.avisos->Agotado());
    }
    {
        // A port that cannot be opened: the error, the mouse, the tag "-1".
        Tableta m;
        m.puerto->abre = false;
        m.p.avisos->EsperaMensaje("Error 8002: puerto ocupado");
        m.p.t.Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_FALSE(m.puerto->Abierto());
        EXPECT_EQ(m.p.s.TabletaEtiqueta, "-1");
        EXPECT_TRUE(m.Raton());
        EXPECT_TRUE(m.p.avisos->Agotado());
    }
}

TEST(ComandosMesa, CambioAMesaConAjusteGuardadoYVueltaAlRaton) {
    Tableta m;
    m.AjusteGuardado();
    EstadoVentana e = m.p.grafica->motor.valEstado();
    e.ProximoContinuo = true;
    m.p.grafica->motor.valEstado(e);
    m.p.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
    m.p.t.Ejecuta("mnuVerOpcionesPuntero");
    EXPECT_TRUE(m.puerto->Abierto());
    EXPECT_EQ(m.p.s.TabletaEtiqueta, "2");
    EXPECT_FALSE(m.Raton());
    EXPECT_NE(m.p.marco.texto.find("CALCULO DEL AJUSTE DE TRANSFORMACION DE COORD. EN MESA:"), std::string::npos);
    EXPECT_NE(m.p.marco.texto.find("Límites de los puntos de ajuste:"), std::string::npos);
    EXPECT_TRUE(m.p.marco.Llamo("TextFont:Courier New:9:0"));
    EXPECT_TRUE(m.p.marco.Llamo("MaximizaTexto"));
    EXPECT_FALSE(m.p.marco.Llamo("EsperaPuntosReferencia"));
    // The continuous proximity goes off with the tablet.
    EXPECT_FALSE(m.p.grafica->motor.valEstado().ProximoContinuo);
    EXPECT_TRUE(m.p.marco.Llamo("Marca:mnuProximoContinuo:0"));
    EXPECT_TRUE(m.p.marco.Llamo("Boton:4:ProxBloq:0"));
    EXPECT_TRUE(m.p.marco.EntradaActiva("mnuVerOpcionesPuntero"));
    EXPECT_TRUE(m.p.avisos->Agotado());

    m.p.t.Ejecuta("mnuVerOpcionesPuntero");
    EXPECT_FALSE(m.puerto->Abierto());
    EXPECT_EQ(m.p.s.MSCommA->Etiqueta, "-1");
    EXPECT_EQ(m.p.s.TabletaEtiqueta, "-1");
    EXPECT_TRUE(m.Raton());
}

TEST(ComandosMesa, AjusteNuevoTomadoOAbandonado) {
    {
        MesaRegistrada r;
        Tableta m;
        m.p.marco.puntosReferencia = PuntosTomados;
        m.p.avisos->EsperaMensaje("¿ Desea repetir el ajuste ?", vbNo);
        m.p.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
        m.p.t.Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_TRUE(m.p.marco.Llamo("EsperaPuntosReferencia"));
        EXPECT_FALSE(m.p.s.EsperaRaster);
        EXPECT_EQ(MesaGuion::veces, 1);
        DatINI d;
        m.p.s.Dat->DatosCabecera(d);
        EXPECT_TRUE(d.Banderas & 2);
        EXPECT_EQ(d.NumPuntosMesa, 3);
        EXPECT_DOUBLE_EQ(d.PuntosX[1][1], 1010);
        EXPECT_FLOAT_EQ(d.PuntosInstX[1][1], 10);
        EXPECT_TRUE(m.puerto->Abierto());
        EXPECT_FALSE(m.Raton());
        EXPECT_TRUE(m.p.marco.Llamo("FocoGrafica"));
        EXPECT_TRUE(m.p.avisos->Agotado());
    }
    {
        // The tablet-point dialog abandoned: the port closed, the mouse back.
        MesaRegistrada r;
        MesaGuion::completa = false;
        Tableta m;
        m.p.marco.puntosReferencia = PuntosTomados;
        m.p.t.Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_EQ(MesaGuion::veces, 1);
        DatINI d;
        m.p.s.Dat->DatosCabecera(d);
        EXPECT_FALSE(d.Banderas & 2);
        EXPECT_FALSE(m.puerto->Abierto());
        EXPECT_EQ(m.p.s.TabletaEtiqueta, "-1");
        EXPECT_TRUE(m.Raton());
    }
    {
        // The reference-point wait cut (no window registered): a beep, no dialog.
        MesaRegistrada r;
        Tableta m;
        m.p.t.Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_EQ(MesaGuion::veces, 0);
        EXPECT_EQ(m.p.Pitidos(), 1);
        EXPECT_FALSE(m.puerto->Abierto());
        EXPECT_TRUE(m.Raton());
    }
}

TEST(ComandosMesa, ConfiguracionDeLaMesa) {
    {
        // The program started by its path; the mouse pressed.
        Tableta m;
        m.p.t.Ejecuta("mnuVerOpcionesMesa");
        EXPECT_EQ(m.p.sistemaGrafica.value()->lanzados, std::vector<std::string>{m.p.s.PathPruebaMesa});
        EXPECT_TRUE(m.Raton());
        EXPECT_TRUE(m.p.avisos->Agotado());
        // It cannot be started: the message.
        m.p.sistemaGrafica.value()->lanza = false;
        m.p.avisos->EsperaMensaje("No se pudo realizar la función de configurar\r\nla mesa digitalizadora.");
        m.p.t.Ejecuta("mnuVerOpcionesMesa");
        EXPECT_TRUE(m.p.avisos->Agotado());
    }
    {
        // With the tablet's port open: only the message.
        Tableta m;
        m.AjusteGuardado();
        m.p.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
        m.p.t.Ejecuta("mnuVerOpcionesPuntero");
        ASSERT_TRUE(m.puerto->Abierto());
        m.p.avisos->EsperaMensaje("Actualmente está abierta la entrada de mesa digitalizadora.");
        m.p.t.Ejecuta("mnuVerOpcionesMesa");
        EXPECT_TRUE(m.p.sistemaGrafica.value()->lanzados.empty());
        EXPECT_FALSE(m.Raton());
        EXPECT_TRUE(m.p.avisos->Agotado());
    }
    {
        // No program: a beep.
        Tableta m(false);
        m.p.t.Ejecuta("mnuVerOpcionesMesa");
        EXPECT_EQ(m.p.Pitidos(), 1);
        EXPECT_TRUE(m.Raton());
    }
}

TEST(ComandosMesa, AjusteDeCoordenadasSegunElPuntero) {
    {
        // Mouse input: the graphic window's manual georeferencing, the mouse pressed.
        Tableta m;
        m.p.t.Ejecuta("mnuVerAjuste");
        EXPECT_TRUE(m.Raton());
        EXPECT_EQ(m.p.marco.llamadas.back(), "Boton:4:Mouse:1");
        // The graphic window's own answer: it adjusts only over a background image.
        EXPECT_EQ(m.p.Pitidos(), 1);
    }
    {
        // Tablet input: the stored adjustment reported, the repeat asked.
        Tableta m;
        m.AjusteGuardado();
        m.p.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
        m.p.t.Ejecuta("mnuVerOpcionesPuntero");
        ASSERT_TRUE(m.puerto->Abierto());
        m.p.marco.texto.clear();
        m.p.avisos->EsperaMensaje("¿ Desea repetir el ajuste ?", vbNo);
        m.p.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
        m.p.t.Ejecuta("mnuVerAjuste");
        EXPECT_NE(m.p.marco.texto.find("CALCULO DEL AJUSTE DE TRANSFORMACION DE COORD. EN MESA:"), std::string::npos);
        EXPECT_TRUE(m.puerto->Abierto());
        EXPECT_FALSE(m.Raton());
        EXPECT_TRUE(m.p.marco.EntradaActiva("mnuVerAjuste"));
        EXPECT_TRUE(m.p.avisos->Agotado());
    }
    {
        // No file, or the entry off: a beep.
        SesionPrueba sin(false);
        RegistraComandosMesa(sin.t, sin.s, sin.marco);
        sin.t.Ejecuta("mnuVerAjuste");
        EXPECT_EQ(sin.Pitidos(), 1);
        Tableta m;
        m.p.marco.activas["mnuVerAjuste"] = false;
        m.p.t.Ejecuta("mnuVerAjuste");
        EXPECT_EQ(m.p.Pitidos(), 1);
        EXPECT_FALSE(m.Raton());
    }
}
