// The pointer switch between the mouse and the tablet, the configuration
// command and the tablet adjustment, with the tablet's port on a
// pseudo-terminal and the reference-point windows scripted.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <functional>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/base/RegistroVentanas.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "mainwin/ventanas/frmVondMesAj.h"
#include "mainwin/ventanas/frmVondRaster.h"
#include "tests/mainwin/MesaGuion.h"
#include "tests/mainwin/TomaPuntosMesaPrueba.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondText.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/PuertoSerieTerminal.h"

namespace {

constexpr int Toolbar5 = 4, BotonMouse = 23;

// A main window with a file open, the configuration program present and COM1
// on a pseudo-terminal.
struct Mesa {
    EntornoPrincipal e;
    PseudoTerminal pt;
    std::unique_ptr<frmVondMain> w;
    explicit Mesa(bool conPrograma = true) {
        e.ajustes.Guarda("Selvatro", "Instal", "PuertoCOM1", pt.Dispositivo());
        // The program is there at start-up (its entries are shown); it may
        // be gone by the time of the command.
        std::ofstream(e.dir / "programa/prVondt") << "x";
        w = ArrancaConArchivo(e);
        SinGeorreferencia();
        if (!conPrograma) std::filesystem::remove(e.dir / "programa/prVondt");
    }
    // The sample file is of a locked georeference kind: made plain (kind 0),
    // saved and opened again.
    void SinGeorreferencia() {
        const std::string ruta = w->Sesion().Dat->NombreArchivo();
        w->CerrarArchivoGrafico();
        {
            clDat dat;
            clMath gm;
            DatINI d;
            std::int16_t estado = 0;
            dat.LeeCabeceraArchivo(ruta, dat.TextoTitulo(), d, estado);
            d.ModoAjuste = 0;
            d.ArchivoGrafico = ruta;
            d.Firma = dat.TextoTitulo();
            dat.Inicio(d, &gm, "");
            dat.GuardaSiModificado(false, false);
            dat.DesbloqueaArchivo();
        }
        w->AbrirArchivoGrafico(ruta, false);
        ASSERT_EQ(w->Sesion().Dat->BloqueoGeorreferencia(), 0);
    }
    bool Raton() { return w->Boton(Toolbar5, BotonMouse)->isChecked(); }
    // A tablet adjustment of 3 points stored in the document.
    void AjusteGuardado() {
        DatINI d;
        w->Sesion().Dat->DatosCabecera(d);
        d.NumPuntosMesa = 3;
        const double inst[3][2] = {{0, 0}, {100, 0}, {0, 100}};
        for (int i = 0; i < 3; ++i) {
            d.PuntosInstX[i][1] = static_cast<float>(inst[i][0]), d.PuntosInstY[i][1] = static_cast<float>(inst[i][1]);
            d.PuntosX[i][1] = 1000 + inst[i][0], d.PuntosY[i][1] = 2000 + inst[i][1];
        }
        w->Sesion().Dat->FijaParametrosGeo(2, d);
        w->Sesion().Dat->FijaGeorreferencia(2, d);
    }
    std::string Texto() { return w->Hijas().frmTexto ? w->Hijas().frmTexto->Texto() : ""; }
};

TEST(frmVondMainMesa, CambioAMesaConAjusteGuardadoYVueltaAlRaton) {
    Mesa m;
    m.AjusteGuardado();
    m.e.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
    m.w->Ejecuta("mnuVerOpcionesPuntero");
    EXPECT_TRUE(m.w->Sesion().MSCommA->Abierto());
    EXPECT_EQ(m.w->Sesion().MSCommA->Etiqueta, "2");
    EXPECT_FALSE(m.Raton());
    EXPECT_NE(m.Texto().find("CALCULO DEL AJUSTE DE TRANSFORMACION DE COORD. EN MESA:"), std::string::npos);
    EXPECT_NE(m.Texto().find("Límites de los puntos de ajuste:"), std::string::npos);
    // The report is read in the text window brought forward and maximised.
    ASSERT_TRUE(m.w->Hijas().frmTexto && m.w->Hijas().frmTexto->parentWidget());
    EXPECT_TRUE(m.w->Hijas().frmTexto->parentWidget()->isMaximized());
    // The tablet's records reach the graphic window's port.
    ASSERT_TRUE(m.pt.Escribe("01234,05678,AR3\r"));
    std::string leido;
    for (int i = 0; i < 200 && leido.empty(); ++i) leido = m.w->Sesion().MSCommA->Lee();
    EXPECT_EQ(leido, "01234,05678,AR3\r");

    m.w->Ejecuta("mnuVerOpcionesPuntero");
    EXPECT_FALSE(m.w->Sesion().MSCommA->Abierto());
    EXPECT_EQ(m.w->Sesion().MSCommA->Etiqueta, "-1");
    EXPECT_TRUE(m.Raton());
}

TEST(frmVondMainMesa, RechazosDelCambio) {
    {
        // No configuration program: a beep, the mouse pressed.
        Mesa m(false);
        m.w->Boton(Toolbar5, BotonMouse)->setChecked(false);
        m.w->Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_EQ(m.e.avisos->pitidos, 1);
        EXPECT_TRUE(m.Raton());
        EXPECT_FALSE(m.w->Sesion().MSCommA->Abierto());
    }
    {
        // A port that cannot be opened: the error, the mouse kept.
        Mesa m;
        m.e.ajustes.Guarda("Selvatro", "Instal", "PuertoCOM1", m.e.dir / "no-existe");
        m.e.avisos->EsperaMensaje("Error ");
        m.w->Ejecuta("mnuVerOpcionesPuntero");
        EXPECT_FALSE(m.w->Sesion().MSCommA->Abierto());
        EXPECT_EQ(m.w->Sesion().MSCommA->Etiqueta, "-1");
        EXPECT_TRUE(m.Raton());
    }
}

TEST(frmVondMainMesa, ConfiguracionConLaMesaAbiertaSoloAvisa) {
    Mesa m;
    m.AjusteGuardado();
    m.e.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
    m.w->Ejecuta("mnuVerOpcionesPuntero");
    ASSERT_TRUE(m.w->Sesion().MSCommA->Abierto());
    m.e.avisos->EsperaMensaje("Actualmente está abierta la entrada de mesa digitalizadora.");
    m.w->Ejecuta("mnuVerOpcionesMesa");
    EXPECT_FALSE(m.Raton());
}

// Scripted reference-point window and tablet-point dialog.
struct VentanaRefGuion : VentanaPuntosRef {
    QWidget ventana;
    DatINI d;
    static inline int mostradas = 0;
    static inline std::function<void(QWidget*)> alMostrar;
    QWidget* Ventana() override { return &ventana; }
    void valCopyRight(const std::string&) override {}
    void valPermanecer(bool) override {}
    void PonerAjuste(const DatINI& r) override {
        d = r;
        ++mostradas;
        QWidget* w = &ventana;
        QTimer::singleShot(0, w, [w] {
            if (alMostrar) alMostrar(w);
            else w->close();
        });
    }
    void LeerAjuste(DatINI& r) override {
        r = d;
        r.NumPuntosMesa = 3;
        for (int i = 0; i < 3; ++i) r.PuntosX[i][1] = 1000 + 10 * i, r.PuntosY[i][1] = 2000 + (i == 2 ? 10 : 0);
    }
};

struct Registradas {
    Registradas() {
        VentanaRefGuion::mostradas = 0;
        VentanaRefGuion::alMostrar = nullptr;
        MesaGuion::veces = 0;
        MesaGuion::completa = true;
        Ventanas::Registra(Ventanas::frmVondRaster, [] { return std::make_unique<VentanaRefGuion>(); });
        Ventanas::Registra(Ventanas::frmVondMesAj, [] { return std::make_unique<MesaGuion>(); });
    }
    ~Registradas() {
        Ventanas::Quita(Ventanas::frmVondRaster);
        Ventanas::Quita(Ventanas::frmVondMesAj);
    }
};

TEST(frmVondMainMesa, AjusteNuevoSeTomaSeInformaYSePregunta) {
    Registradas r;
    Mesa m;
    m.e.avisos->EsperaMensaje("¿ Desea repetir el ajuste ?", vbNo);
    m.e.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
    m.w->Ejecuta("mnuVerOpcionesPuntero");
    EXPECT_EQ(VentanaRefGuion::mostradas, 1);
    EXPECT_EQ(MesaGuion::veces, 1);
    DatINI d;
    m.w->Sesion().Dat->DatosCabecera(d);
    EXPECT_TRUE(d.Banderas & 2);
    EXPECT_EQ(d.NumPuntosMesa, 3);
    EXPECT_DOUBLE_EQ(d.PuntosX[1][1], 1010);
    EXPECT_FLOAT_EQ(d.PuntosInstX[1][1], 10);
    EXPECT_TRUE(m.w->Sesion().MSCommA->Abierto());
    EXPECT_FALSE(m.Raton());
}

TEST(frmVondMainMesa, TomaAbandonadaCierraElPuerto) {
    Registradas r;
    MesaGuion::completa = false;
    Mesa m;
    m.w->Ejecuta("mnuVerOpcionesPuntero");
    EXPECT_EQ(MesaGuion::veces, 1);
    EXPECT_FALSE(m.w->Sesion().MSCommA->Abierto());
    EXPECT_EQ(m.w->Sesion().MSCommA->Etiqueta, "-1");
    EXPECT_TRUE(m.Raton());
}

TEST(frmVondMainMesa, CerrarElArchivoDuranteLaEsperaLaTermina) {
    Registradas r;
    Mesa m;
    frmVondMain* w = m.w.get();
    VentanaRefGuion::alMostrar = [w](QWidget*) { w->CerrarArchivoGrafico(); };
    m.w->Ejecuta("mnuVerOpcionesPuntero");
    EXPECT_EQ(VentanaRefGuion::mostradas, 1);
    EXPECT_EQ(MesaGuion::veces, 0);
    EXPECT_FALSE(m.w->Sesion().Dat && m.w->Sesion().Dat->Inicializado());
    EXPECT_FALSE(m.w->Sesion().MSCommA->Abierto());
    EXPECT_TRUE(m.Raton());
}

}  // namespace

namespace {

TEST(frmVondMainMesa, AjusteDeCoordenadasSegunElPuntero) {
    {
        // Mouse input: the graphic window's manual georeferencing, the mouse pressed.
        Mesa m;
        m.w->Boton(Toolbar5, BotonMouse)->setChecked(false);
        m.w->Entrada("mnuVerAjuste")->trigger();
        EXPECT_TRUE(m.Raton());
        EXPECT_FALSE(m.w->Sesion().MSCommA->Abierto());
    }
    {
        // Tablet input: the stored adjustment reported and the repeat asked.
        Mesa m;
        m.AjusteGuardado();
        m.e.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
        m.w->Ejecuta("mnuVerOpcionesPuntero");
        ASSERT_TRUE(m.w->Sesion().MSCommA->Abierto());
        m.w->TextLimpiar();
        m.e.avisos->EsperaMensaje("¿ Desea repetir el ajuste ?", vbNo);
        m.e.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
        m.w->Entrada("mnuVerAjuste")->trigger();
        EXPECT_NE(m.Texto().find("CALCULO DEL AJUSTE DE TRANSFORMACION DE COORD. EN MESA:"), std::string::npos);
        EXPECT_TRUE(m.w->Sesion().MSCommA->Abierto());
        EXPECT_FALSE(m.Raton());
        EXPECT_TRUE(m.w->Entrada("mnuVerAjuste")->isEnabled());
    }
    {
        // No file: a beep.
        EntornoPrincipal e;
        auto w = e.Arranca();
        w->Ejecuta("mnuVerAjuste");
        EXPECT_EQ(e.avisos->pitidos, 1);
    }
}

}  // namespace

namespace {

// The real windows, registered for the test.
struct Reales {
    Reales() { RegistraVentanasAjuste(); }
    ~Reales() {
        Ventanas::Quita(Ventanas::frmVondRaster);
        Ventanas::Quita(Ventanas::frmVondMesAj);
    }
};

// Runs `f` on the first visible window of type T once it shows.
template <class T>
void Cuando(std::function<void(T*)> f, int veces = 300) {
    QTimer::singleShot(10, [f, veces] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<T*>(w); v && v->isVisible()) return f(v);
        if (veces > 0) Cuando<T>(f, veces - 1);
        else ADD_FAILURE() << "la ventana no se abrió";
    });
}

// Three reference points typed and the window finished.
void TeclearPuntos(frmVondRaster* v, std::string* indicacion) {
    *indicacion = v->lblOrient->text().toStdString();
    const char* textos[6] = {"1000", "2000", "1100", "2000", "1000", "2100"};
    for (int k = 0; k < 6; ++k) v->txt[k]->setText(textos[k]);
    v->txtEscala->setText("500");
    QTest::mouseClick(v->cmdFinal, Qt::LeftButton);
}

TEST(frmVondMainMesa, AjusteNuevoConLasVentanasReales) {
    Reales reales;
    Mesa m;
    std::string indicacion;
    Cuando<frmVondRaster>([&](frmVondRaster* v) { TeclearPuntos(v, &indicacion); });
    bool tomados = false;
    Cuando<frmVondMesAj>([&](frmVondMesAj* v) {
        const int xs[3] = {100, 200, 100}, ys[3] = {100, 100, 200};
        for (int i = 0; i < 3 && v->isVisible(); ++i) {
            m.pt.Escribe(mesa_prueba::Registro(2, xs[i], ys[i], 0) + "\r");
            EXPECT_TRUE(QTest::qWaitFor([&] { return !v->isVisible() || v->Run().PuntoActual() == i + 2; }, 3000))
                << "punto " << i << " no tomado";
            m.pt.Escribe(mesa_prueba::Registro(2, xs[i], ys[i], 1) + "\r");
        }
        tomados = true;
    });
    m.e.avisos->EsperaMensaje("¿ Desea repetir el ajuste ?", vbNo);
    m.e.avisos->EsperaMensaje("¿ Desea señal acústica", vbNo);
    m.w->Ejecuta("mnuVerOpcionesPuntero");
    EXPECT_TRUE(tomados);
    EXPECT_NE(indicacion.find("para el ajuste de la mesa digitalizadora."), std::string::npos);
    DatINI d;
    m.w->Sesion().Dat->DatosCabecera(d);
    EXPECT_TRUE(d.Banderas & 2);
    EXPECT_EQ(d.NumPuntosMesa, 3);
    EXPECT_DOUBLE_EQ(d.PuntosX[1][1], 1100);
    EXPECT_FLOAT_EQ(d.PuntosInstX[1][1], 200);
    EXPECT_NEAR(d.CoefAjuste[1][0], 1, 1e-5);
    EXPECT_NEAR(d.TraslacionX[1] + d.CoefAjuste[1][0] * (0 - d.OrigenAjusteX[1]), 900, 1e-3);
    EXPECT_DOUBLE_EQ(d.EscalaAjusteMesa, 500);
    EXPECT_NE(m.Texto().find("Límites de los puntos de ajuste:"), std::string::npos);
    EXPECT_TRUE(m.w->Sesion().MSCommA->Abierto());
    EXPECT_FALSE(m.Raton());
    EXPECT_TRUE(m.e.avisos->Agotado());
}

TEST(frmVondMainMesa, AjusteAbandonadoEnLaMesa) {
    Reales reales;
    Mesa m;
    std::string indicacion;
    Cuando<frmVondRaster>([&](frmVondRaster* v) { TeclearPuntos(v, &indicacion); });
    Cuando<frmVondMesAj>([&](frmVondMesAj* v) {
        m.e.avisos->EsperaMensaje("No ha terminado de tomar los puntos.", vbYes);
        QTest::mouseClick(v->cmdCancelar, Qt::LeftButton);
    });
    m.w->Ejecuta("mnuVerOpcionesPuntero");
    DatINI d;
    m.w->Sesion().Dat->DatosCabecera(d);
    EXPECT_FALSE(d.Banderas & 2);
    EXPECT_FALSE(m.w->Sesion().MSCommA->Abierto());
    EXPECT_TRUE(m.Raton());
}

// The graphic window asks for the background image's reference points.
TEST(frmVondMainMesa, ColocacionManualDeLaImagen) {
    Reales reales;
    Mesa m;
    std::string indicacion;
    Cuando<frmVondRaster>([&](frmVondRaster* v) { TeclearPuntos(v, &indicacion); });
    m.w->Oyente().PtsReferencia(1);
    EXPECT_NE(indicacion.find("para el ajuste de la imagen de Fondo en pantalla."), std::string::npos);
    DatINI d;
    m.w->Sesion().Dat->DatosCabecera(d);
    EXPECT_EQ(d.NumPuntosImagen, 3);
    EXPECT_DOUBLE_EQ(d.PuntosY[2][0], 2100);
    EXPECT_DOUBLE_EQ(d.EscalaAjusteImagen, 500);
    EXPECT_EQ(d.NumPuntosMesa, 0);
    EXPECT_TRUE(m.e.avisos->Agotado());
}

// Runs the steps one after another on the reference-point window, each once
// the window's events have run after the one before; the window gone before
// a step fails it.
void Pasos(std::vector<std::function<void(frmVondRaster*)>> pasos, std::size_t i = 0) {
    if (i == pasos.size()) return;
    QTimer::singleShot(0, [pasos, i] {
        frmVondRaster* v = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmVondRaster*>(w); r && r->isVisible()) v = r;
        if (!v) {
            ADD_FAILURE() << "la ventana de puntos ya no está antes del paso " << i + 1;
            return;
        }
        pasos[i](v);
        Pasos(pasos, i + 1);
    });
}

// Types into a box as the operator does: the box takes the focus and the
// keys go to it.
void Teclea(frmVondRaster* v, QLineEdit* caja, const char* texto) {
    QApplication::setActiveWindow(v);
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), texto);
}

// A closing request whose check fails leaves the window open with its rows,
// and the placement waits: whether it comes from Finalizar or the close box.
TEST(frmVondMainMesa, ColocacionManualNoSigueSinPasarLaComprobacion) {
    Reales reales;
    Mesa m;
    auto filas = [](frmVondRaster* v) {
        std::vector<std::string> t;
        for (QLineEdit* c : v->txt) t.push_back(c->text().toStdString());
        return t;
    };
    auto cajaCierre = [](frmVondRaster* v) { v->windowHandle()->close(); };
    auto finalizar = [](frmVondRaster* v) { QTest::mouseClick(v->cmdFinal, Qt::LeftButton); };
    // Leaving a box closes the rows up and writes them with four decimals.
    const std::vector<std::string> soloUno = {"1000.0000", "2000.0000", "", "", "", "", "", "", "", "", "", "", "", ""};
    Pasos({
        // Only the first point.
        [&](frmVondRaster* v) {
            for (QLineEdit* c : v->txt) c->clear();
            Teclea(v, v->txt[0], "1000");
            Teclea(v, v->txt[1], "2000");
            Teclea(v, v->txtEscala, "500");
            m.e.avisos->EsperaMensaje("Son necesarios como mínimo 3 puntos.");
            finalizar(v);
        },
        [&](frmVondRaster* v) {
            EXPECT_EQ(filas(v), soloUno);
            m.e.avisos->EsperaMensaje("Son necesarios como mínimo 3 puntos.");
            cajaCierre(v);
        },
        // Three points and a scale below 0.5.
        [&](frmVondRaster* v) {
            Teclea(v, v->txt[2], "1100");
            Teclea(v, v->txt[3], "2000");
            Teclea(v, v->txt[4], "1000");
            Teclea(v, v->txt[5], "2000");
            Teclea(v, v->txtEscala, "0.4");
            m.e.avisos->EsperaMensaje("Valor de la Escala incorrecto.");
            finalizar(v);
        },
        [&](frmVondRaster* v) {
            EXPECT_EQ(QApplication::focusWidget(), v->txtEscala);
            EXPECT_EQ(v->txtEscala->text().toStdString(), "0.400");
            m.e.avisos->EsperaMensaje("Valor de la Escala incorrecto.");
            cajaCierre(v);
        },
        // Points 1 and 3 equal.
        [&](frmVondRaster* v) {
            Teclea(v, v->txtEscala, "500");
            m.e.avisos->EsperaMensaje("Los puntos 1 y 3 están repetidos.");
            finalizar(v);
        },
        [&](frmVondRaster* v) {
            m.e.avisos->EsperaMensaje("Los puntos 1 y 3 están repetidos.");
            cajaCierre(v);
        },
        // Mended, and closed by its close box.
        [&](frmVondRaster* v) {
            EXPECT_EQ(v->txt[4]->text(), "1000.0000");
            Teclea(v, v->txt[5], "2100");
            cajaCierre(v);
        },
    });
    m.w->Oyente().PtsReferencia(1);
    // A step still pending here finds the window gone.
    QApplication::processEvents();
    EXPECT_TRUE(m.e.avisos->Agotado());
    DatINI d;
    m.w->Sesion().Dat->DatosCabecera(d);
    EXPECT_EQ(d.NumPuntosImagen, 3);
    EXPECT_DOUBLE_EQ(d.PuntosX[1][0], 1100);
    EXPECT_DOUBLE_EQ(d.PuntosY[2][0], 2100);
    EXPECT_DOUBLE_EQ(d.EscalaAjusteImagen, 500);
}

}  // namespace
