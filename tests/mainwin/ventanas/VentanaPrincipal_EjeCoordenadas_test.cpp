// The coordinate axis of the Dibujo menu through the real window: its
// entry, the axis drawn and saved, its gate and cancel, and the limits,
// scale and code it refuses.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/defGeneral_codigos.h"
#include "graphic/ventanas/frmVondMinuta.h"
#include "mainwin/EjeCoordenadas.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace {

const std::string Titulo = "Generar Eje de Coordenadas";

// The limits dialog answered as a user does: a rectangle typed in, or the
// four corners of a trapezoid, then Aceptar; or Cancelar.
struct Limites {
    bool cancelar = false;
    bool trapezoide = false;
    std::vector<const char*> valores;  // XMin YMin XMax YMax, or NO NE SE SO as x y pairs
};

void ResponderLimites(const Limites& l, bool* visto = nullptr) {
    AlAbrirse([l, visto](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        auto* m = dynamic_cast<frmVondMinuta*>(d);
        if (visto) *visto = m != nullptr;
        if (!m) return d->reject();
        if (l.cancelar) return m->cmdCancelar->click();
        if (l.trapezoide) m->optTrapezoide->setChecked(true);
        std::vector<QLineEdit*> cajas =
            l.trapezoide ? std::vector<QLineEdit*>{m->txtXNO, m->txtYNO, m->txtXNE, m->txtYNE, m->txtXSE, m->txtYSE,
                                                   m->txtXSO, m->txtYSO}
                         : std::vector<QLineEdit*>{m->txtXMin, m->txtYMin, m->txtXMax, m->txtYMax};
        for (std::size_t i = 0; i < cajas.size() && i < l.valores.size(); ++i)
            cajas[i]->setText(QString::fromUtf8(l.valores[i]));
        m->cmdOk->click();
    });
}

// A started main window in draw mode over a file with reference scale 1000
// and current code "281".
std::unique_ptr<frmVondMain> EnDibujo(EntornoPrincipal& e) {
    auto w = ArrancaConArchivo(e);
    AccesoDocumento::Cabecera(*w->Sesion().Dat).EscalaRef[0] = 1000;
    w->Sesion().CodigoActual = "281";
    EntraEnDibujo(*w);
    w->CargarCodigoActual();
    w->SituarCodigoActual(true, true);
    return w;
}

struct Cuenta {
    int lineas = 0, rotulos = 0, otros = 0;
};
Cuenta Elementos(clDat& d) {
    Cuenta c;
    for (bool hay = d.PrimerElto(); hay; hay = d.SiguienteElto()) {
        const std::string codigo = defGeneral::QuitaBlancos(d.LeeElto().Codigo());
        if (codigo == "CarMinutaLineas") ++c.lineas;
        else if (codigo == "CarMinutaTextos") ++c.rotulos;
        else ++c.otros;
    }
    return c;
}

bool EnLista(QComboBox* c, const char* texto) { return c->findText(QString::fromUtf8(texto)) >= 0; }

void Generar(frmVondMain& w) { w.Entrada("mnuDibujoGenerarMinuta")->trigger(); }

}  // namespace

TEST(EjeCoordenadasPrincipal, EntradaDelMenuDibujo) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    QAction* a = w->Entrada("mnuDibujoGenerarMinuta");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8("&Generar Eje de Coordenadas..."));
    // After "Duplicar elemento gráfico del A.G.Ref." and a separator ...
    const QList<QAction*> dibujo = w->Controles().Menus["mnuDibujo"]->actions();
    const int i = dibujo.indexOf(a);
    ASSERT_GE(i, 2);
    EXPECT_TRUE(dibujo[i - 1]->isSeparator());
    EXPECT_EQ(dibujo[i - 2], w->Entrada("mnuDibujoAGRefDuplicar"));
    // ... and before the sub-menu of the drawing options.
    ASSERT_LT(i + 1, dibujo.size());
    EXPECT_EQ(dibujo[i + 1], w->Entrada("mnuDibujoOpciones"));
}

// The worked example through the menu: both codes added and listed, the
// 23 lines and 18 labels under them, one undo step for the whole axis, the
// current code as before, the panoramic view; saved and opened again, the
// file keeps codes, elements and accents.
TEST(EjeCoordenadasPrincipal, GeneraElEjeYSeGuarda) {
    EntornoPrincipal e;
    auto w = EnDibujo(e);
    w->Sesion().Dat->IniciaDeshacer();
    const std::string estado = w->EBarMensajeActual();
    ResponderLimites({false, false, {"1000", "2000", "1350", "2260"}});
    Generar(*w);
    EXPECT_EQ(w->EBarMensajeActual(), estado);
    EXPECT_EQ(e.avisos->pitidos, 0);
    EXPECT_TRUE(e.avisos->mostrados.empty());
    Cuenta c = Elementos(*w->Sesion().Dat);
    EXPECT_EQ(c.lineas, 23);
    EXPECT_EQ(c.rotulos, 18);
    EXPECT_EQ(w->Sesion().CodigoActual, "281");
    EXPECT_EQ(w->Controles().cboCodigo->currentText(), "281");
    EXPECT_TRUE(EnLista(w->Controles().cboCodigo, "CarMinutaLineas"));
    EXPECT_TRUE(EnLista(w->Controles().cboCodigo, "CarMinutaTextos"));
    EXPECT_FALSE(w->Sesion().ModoVisualizacion);
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar());

    // One undo step takes the whole axis.
    double x = 0, y = 0;
    ASSERT_TRUE(w->Sesion().Dat->Deshacer(x, y));
    c = Elementos(*w->Sesion().Dat);
    EXPECT_EQ(c.lineas + c.rotulos, 0);
    ASSERT_TRUE(w->Sesion().Dat->Rehacer(x, y));

    // A second run reuses the codes and adds a second axis.
    const std::int32_t codigos = w->Sesion().Dat->NumeroCodigos();
    ResponderLimites({false, true, {"1000", "2300", "1300", "2300", "1400", "2040", "1000", "2000"}});
    Generar(*w);
    EXPECT_EQ(w->Sesion().Dat->NumeroCodigos(), codigos);
    c = Elementos(*w->Sesion().Dat);
    EXPECT_EQ(c.lineas, 23 + 22);
    EXPECT_EQ(c.rotulos, 18 + 17);

    const std::string ruta = w->Sesion().Dat->NombreArchivo();
    ASSERT_TRUE(w->CerrarArchivoGrafico());
    w->AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(w->Sesion().Dat && w->Sesion().Dat->Inicializado());
    c = Elementos(*w->Sesion().Dat);
    EXPECT_EQ(c.lineas, 45);
    EXPECT_EQ(c.rotulos, 35);
    ASSERT_TRUE(w->Sesion().Dat->BuscaCodigo("CarMinutaLineas"));
    EXPECT_EQ(defGeneral::QuitaBlancos(w->Sesion().Dat->DatosCodigo().Descripcion), "Líneas del Eje de Coordenadas");
    EXPECT_EQ(w->Sesion().Dat->TipoCodigo(), 201);
    ASSERT_TRUE(w->Sesion().Dat->BuscaCodigo("CarMinutaTextos"));
    EXPECT_EQ(defGeneral::QuitaBlancos(w->Sesion().Dat->DatosCodigo().Descripcion), "Textos del Eje de Coordenadas");
    EXPECT_EQ(defGeneral::QuitaBlancos(w->Sesion().Dat->DatosCodigo().Nombre2), "Coordenadas");
    EXPECT_EQ(w->Sesion().Dat->TipoCodigo(), 301);
}

// Refusals: no file or view mode beep without the dialog; a cancelled
// dialog beeps and adds nothing.
TEST(EjeCoordenadasPrincipal, PuertaYCancelacion) {
    EntornoPrincipal e;
    {
        auto w = e.Arranca();
        Generar(*w);
        EXPECT_EQ(e.avisos->pitidos, 1);
    }
    {
        auto w = ArrancaConArchivo(e, "vista.slv");
        ASSERT_TRUE(w->Sesion().ModoVisualizacion);
        Generar(*w);
        EXPECT_EQ(e.avisos->pitidos, 2);
        EXPECT_EQ(Elementos(*w->Sesion().Dat).lineas, 0);
    }
    auto w = EnDibujo(e);
    const int pitidos = e.avisos->pitidos;
    const std::int32_t codigos = w->Sesion().Dat->NumeroCodigos();
    bool visto = false;
    ResponderLimites({true, false, {}}, &visto);
    Generar(*w);
    EXPECT_EQ(w->EBarMensajeActual(), "Modo Dibujo/Edición.");  // the default text
    EXPECT_TRUE(visto);
    EXPECT_EQ(e.avisos->pitidos, pitidos + 1);
    EXPECT_EQ(w->Sesion().Dat->NumeroCodigos(), codigos);
    EXPECT_EQ(Elementos(*w->Sesion().Dat).lineas + Elementos(*w->Sesion().Dat).rotulos, 0);
    EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar());
    EXPECT_TRUE(e.avisos->mostrados.empty());
}

// Limits or a scale that cannot make an axis: one message, and the
// document is left as it was (no code, no element, no undo step).
TEST(EjeCoordenadasPrincipal, LimitesOEscalaNoValidos) {
    struct Caso {
        const char* que;
        double escala;
        Limites limites;
    } casos[] = {
        {"escala 0", 0, {false, false, {"1000", "2000", "1350", "2260"}}},
        {"escala negativa", -500, {false, false, {"1000", "2000", "1350", "2260"}}},
        {"tamaño cero", 1000, {false, false, {"1000", "2000", "1000", "2000"}}},
        {"invertido", 1000, {false, false, {"1350", "2260", "1000", "2000"}}},
        {"1e308", 1000, {false, false, {"0", "0", "1e308", "1e308"}}},
        {"demasiadas cruces", 1000, {false, false, {"0", "0", "40000", "40000"}}},
        {"trapezoide cruzado", 1000, {false, true, {"1300", "2300", "1000", "2300", "1000", "2000", "1400", "2040"}}},
    };
    for (const Caso& c : casos) {
        EntornoPrincipal e;
        auto w = EnDibujo(e);
        // A file stored with that scale.
        AccesoDocumento::Cabecera(*w->Sesion().Dat).EscalaRef[0] = c.escala;
        w->Sesion().Dat->IniciaDeshacer();
        const std::int32_t codigos = w->Sesion().Dat->NumeroCodigos();
        ResponderLimites(c.limites);
        e.avisos->EsperaMensaje("Límites o escala no válidos para el Eje de Coordenadas.");
        Generar(*w);
        ASSERT_EQ(e.avisos->mostrados.size(), 1u) << c.que;
        EXPECT_EQ(e.avisos->mostrados[0], Titulo + "|Límites o escala no válidos para el Eje de Coordenadas.") << c.que;
        EXPECT_EQ(e.avisos->botonesMostrados[0], vbExclamation) << c.que;
        EXPECT_EQ(w->Sesion().Dat->NumeroCodigos(), codigos) << c.que;
        EXPECT_EQ(w->Sesion().Dat->NumeroElementos(), 0) << c.que;
        double x = 0, y = 0;
        EXPECT_FALSE(w->Sesion().Dat->Deshacer(x, y)) << c.que;
        EXPECT_EQ(w->Sesion().CodigoActual, "281") << c.que;
        EXPECT_FALSE(w->Hijas().fGraf->Motor().valNoDibujar()) << c.que;
    }
}

// A reserved name held by a code of another type: the command stops with
// the message before any element, and the current code stays.
TEST(EjeCoordenadasPrincipal, CodigoReservadoConOtroTipo) {
    EntornoPrincipal e;
    auto w = EnDibujo(e);
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("CarMinutaTextos", 201, 0, EnPantalla));
    w->Sesion().CodigoActual = "281";
    w->SituarCodigoActual(true, true);
    ResponderLimites({false, false, {"1000", "2000", "1350", "2260"}});
    e.avisos->EsperaMensaje("No se pudo añadir el código CarMinutaTextos  (Textos del Eje de Coordenadas).");
    Generar(*w);
    ASSERT_EQ(e.avisos->mostrados.size(), 1u);
    EXPECT_EQ(e.avisos->mostrados[0], Titulo + "|No se pudo añadir el código CarMinutaTextos  (Textos del Eje de Coordenadas).");
    EXPECT_EQ(e.avisos->botonesMostrados[0], vbExclamation);
    EXPECT_EQ(w->Sesion().Dat->NumeroElementos(), 0);
    EXPECT_EQ(w->Sesion().CodigoActual, "281");
    EXPECT_EQ(w->Controles().cboCodigo->currentText(), "281");
    EXPECT_TRUE(EnLista(w->Controles().cboCodigo, "CarMinutaLineas"));
}
