/*
 * Tests DespachoAtributos, which picks an attribute dialog from an element's type, centroid kind
 * and style, then runs it through an AnfitrionDespacho host. It also copies the resulting state to
 * the graphic window, keeps the last values entered (ValoresAnteriores) and drives the MUC style
 * buttons. AnfitrionGrabado stands in for the main window: it records each request and runs a
 * scripted edit inside the dialog. Mundo wires the dispatcher to that host, the last values, a
 * local state and two style numbers, and the tests read those members after each call to see what
 * the dispatcher changed. GuionAvisos scripts and records the message boxes shown.
 */
#include "attributes/DespachoAtributos.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/cldGElto.h"
#include "tests/support/AvisosGuion.h"

namespace {

// A main window that records what the dispatcher asks of it; its dialog
// runs a script on the element and the state.
struct AnfitrionGrabado : AnfitrionDespacho {
    // When false, LeeEstadoGraf leaves its argument untouched and returns false.
    bool hayGrafica = true;
    // The graphic window's state: read by LeeEstadoGraf, replaced by EscribeEstadoGraf.
    EstadoVentana grafica;
    int escrituras = 0;
    // Status-bar texts in order, with the default text recorded as "<defecto>".
    std::vector<std::string> barra;
    int modos = 0;
    bool modoVisual = false;
    bool botonesActivos = false;
    std::string pulsado;
    std::vector<DialogoAtr> dialogos;
    // What the dialog reports; a change is reported only when the dialog was also accepted.
    bool acepta = true, cambia = true;
    // Script run inside the dialog on the element and state; it may throw, which the
    // failing-dialog test uses.
    std::function<void(cldGElto&, EstadoVentana&)> edita;

    bool LeeEstadoGraf(EstadoVentana& e) override {
        if (hayGrafica) e = grafica;
        return hayGrafica;
    }
    void EscribeEstadoGraf(const EstadoVentana& e) override {
        grafica = e;
        ++escrituras;
    }
    void EBarMensaje(const std::string& t) override { barra.push_back(t); }
    void EBarMensajeDefecto() override { barra.push_back("<defecto>"); }
    void Rinde() override {}
    void ActualizarModos() override { ++modos; }
    bool ModoVisual() const override { return modoVisual; }
    void BotonesEstilo(bool activos, const std::string& p) override {
        botonesActivos = activos;
        pulsado = p;
    }
    // The dialog kind is recorded before the script runs, so it is counted even when the script
    // throws.
    void MuestraDialogo(DialogoAtr d, cldGElto& elto, EstadoVentana& estado, bool, bool& aceptado,
                        bool& cambiado) override {
        dialogos.push_back(d);
        if (edita) edita(elto, estado);
        aceptado = acepta;
        cambiado = acepta && cambia;
    }
    // Message boxes are recorded as title, "|", then text, as the checks on mostrados show.
    std::string TituloAplicacion() const override { return "Quimbrel"; }
    std::string TituloVentana() const override { return "Quimbrel"; }
};

// d must stay declared after the members it is built from, since it is constructed from them in
// declaration order.
struct Mundo {
    AnfitrionGrabado a;
    ValoresAnteriores valAnt = ValoresAnterioresDefecto(44);
    EstadoVentana estado;
    std::int16_t estiloMUC = 44, estiloMUCLibre = 44;
    DespachoAtributos d{a, valAnt, estado, estiloMUC, estiloMUCLibre};

    // The current code of the graphic window is a centroid of that kind.
    void CodigoActual(std::int16_t tipo, std::int16_t clase = 0) {
        a.grafica.TipoActual = tipo;
        a.grafica.CentroideActual = clase;
        estado = a.grafica;
    }
};

// The kind is set only for type 303, and the style only when nonzero.
void Prepara(cldGElto& e, std::int16_t tipo, std::int16_t clase = 0, std::int16_t estilo = 0) {
    e.Codigo("C");
    e.Tipo(tipo);
    if (tipo == 303) e.Centroide(clase);
    if (estilo) e.Estilo(estilo);
}

}  // namespace

TEST(DespachoAtributos, DialogoPorTipoClaseYEstilo) {
    struct Caso {
        std::int16_t tipo, clase, estilo;
        bool nuevo;
        DialogoAtr dialogo;
        const char* estado;
    };
    // Each case maps type, kind, style and the new flag to a dialog and status text. Types 201,
    // 203 and 101 get no dialog when new. Kind 1540 goes to UrbMUC with style 22, but to LibreMUC
    // with style 0. Kind 1415 is NoIncluido, and 401 has no dialog.
    const Caso casos[] = {
        {201, 0, 0, true, DialogoAtr::Ninguno, ""},
        {201, 0, 0, false, DialogoAtr::Lin, "Atributos de Líneas."},
        {202, 0, 0, true, DialogoAtr::Lin, "Atributos de Líneas."},
        {203, 0, 0, true, DialogoAtr::Ninguno, ""},
        {101, 0, 0, true, DialogoAtr::Ninguno, ""},
        {102, 0, 0, false, DialogoAtr::TextSimb, "Atributos de Símbolos."},
        {301, 0, 0, true, DialogoAtr::TextSimb, "Atributos de Rótulos."},
        {302, 0, 0, true, DialogoAtr::TextSimb, "Atributos de Cotas."},
        {111, 0, 0, true, DialogoAtr::Imag, "Atributos de Imágenes."},
        {311, 0, 0, false, DialogoAtr::Acot, "Atributos de Acotaciones."},
        {303, 0, 0, true, DialogoAtr::TextSimb, "Atributos de Centroide General Rotulando."},
        {303, 1150, 0, true, DialogoAtr::Urb, "Atributos de Centroides de Urbana."},
        {303, 1240, 0, true, DialogoAtr::Dis, "Atributos de Centroides de Diseminado."},
        {303, 1350, 0, true, DialogoAtr::Rus, "Atributos de Centroides de Rústica."},
        {303, 1540, 22, true, DialogoAtr::UrbMUC, "Atributos de Centroides MUC-Urbana."},
        {303, 1531, 33, false, DialogoAtr::RusMUC, "Atributos de Centroides MUC-Rústica."},
        {303, 1550, 66, false, DialogoAtr::LibreMUC, "Atributos de Centroides MUC-Libre."},
        {303, 1540, 0, false, DialogoAtr::LibreMUC, "Atributos de Centroides MUC-Libre."},
        {303, 1415, 0, false, DialogoAtr::NoIncluido, ""},
        {401, 0, 0, false, DialogoAtr::Ninguno, ""},
    };
    for (const Caso& c : casos) {
        cldGElto elto;
        Prepara(elto, c.tipo, c.clase, c.estilo);
        const EleccionDialogo e = EligeDialogoAtributos(elto, c.nuevo);
        EXPECT_EQ(e.dialogo, c.dialogo) << c.tipo << " " << c.clase << " " << c.estilo;
        EXPECT_EQ(e.estado, c.estado) << c.tipo << " " << c.clase;
    }
    cldGElto elin;
    Prepara(elin, 203);
    elin.HayElin(true);
    // A new 203 gets the line dialog once HayElin is set.
    EXPECT_EQ(EligeDialogoAtributos(elin, true).dialogo, DialogoAtr::Lin);
}

TEST(DespachoAtributos, UltimosValoresDeLosCentroidesClasicos) {
    ValoresAnteriores v = ValoresAnterioresDefecto(44);
    v.RefCatRustica = "28079A00100001";
    cldGElto parcela;
    Prepara(parcela, 303, 1340);
    parcela.Poligono(7);
    parcela.Parcela(123);
    // A rural parcel keeps the first six characters of the last rural reference and appends the
    // polygon in three digits and the parcel in five: "28079A" + "007" + "00123". A polygon
    // centroid fills the parcel with zeros.
    ASSERT_TRUE(TomaValoresClasicos(v, parcela));
    EXPECT_EQ(v.RefCat, "28079A00700123");
    EXPECT_EQ(v.RefCatRustica, "28079A00700123");
    EXPECT_EQ(v.Poligono, 7);
    EXPECT_EQ(v.Parcela, 123);

    cldGElto poligono;
    Prepara(poligono, 303, 1350);
    poligono.Poligono(12);
    ASSERT_TRUE(TomaValoresClasicos(v, poligono));
    EXPECT_EQ(v.RefCat, "28079A01200000");

    // A disseminated reference sets the urban one only when it starts with
    // seven figures.
    struct Caso {
        const char* caractIni;
        bool urbana;
    };
    for (const Caso& c : {Caso{"00", true}, Caso{"0A", false}}) {
        ValoresAnteriores d = ValoresAnterioresDefecto(44);
        cldGElto dis;
    Prepara(dis, 303, 1240);
        dis.CaractIni(c.caractIni);
        dis.Cuadricula(7);
        dis.Parcela(5);
        dis.Plano("00VK47B");
        ASSERT_TRUE(TomaValoresClasicos(d, dis));
        EXPECT_EQ(d.Parcela, 5);
        // With CaractIni "00" the urban reference equals the element's reference; with "0A" it
        // does not.
        EXPECT_EQ(d.RefCatUrbana == dis.RefCat(), c.urbana) << c.caractIni << " " << dis.RefCat();
    }
    cldGElto muc;
    Prepara(muc, 303, 1540, 44);
    // A MUC centroid takes no classic values and returns false.
    EXPECT_FALSE(TomaValoresClasicos(v, muc));
}

TEST(DespachoAtributos, LlamadaNuevaSinDialogoYConDialogo) {
    GuionAvisos avisos;
    Mundo m;
    m.a.grafica.Cota = 12.5;
    m.a.grafica.AnguloTexto = 1.0F;
    struct Caso {
        std::int16_t tipo;
        bool dialogo;
        double cota;
    };
    // Type 201 shows no dialog and cancels without writing the state. The others show one dialog
    // and write the state once. Type 302 keeps z 12.5 from the graphic window, while 301 ends with
    // z 0.
    for (const Caso& c : {Caso{201, false, 12.5}, Caso{202, true, 12.5}, Caso{302, true, 12.5}, Caso{301, true, 0}}) {
        m.a.dialogos.clear();
        m.a.barra.clear();
        m.a.escrituras = 0;
        const int modos = m.a.modos;
        cldGElto e;
    Prepara(e, c.tipo);
        bool cancelar = false;
        m.d.AbrirAtributos(e, true, false, cancelar, false, false);
        EXPECT_EQ(m.a.dialogos.size(), c.dialogo ? 1U : 0U) << c.tipo;
        EXPECT_EQ(cancelar, !c.dialogo) << c.tipo;
        EXPECT_EQ(m.a.escrituras, c.dialogo ? 1 : 0) << c.tipo;
        if (c.dialogo) {
            EXPECT_DOUBLE_EQ(m.a.grafica.Cota, c.cota) << c.tipo;
        }
        ASSERT_FALSE(m.a.barra.empty());
        // Every call ends with the default status text and exactly one ActualizarModos.
        EXPECT_EQ(m.a.barra.back(), "<defecto>");
        EXPECT_EQ(m.a.modos, modos + 1);
        // m is shared across cases, so z is restored for the next one.
        m.a.grafica.Cota = 12.5;
    }
}

TEST(DespachoAtributos, CancelarSegunAceptadoCambiadoYForzar) {
    GuionAvisos avisos;
    struct Caso {
        bool acepta, cambia, forzar, cancelar, escrito;
    };
    // Each case is accept, change, force, expected cancel and expected write. Accepted and
    // changed: no cancel, written. Accepted but unchanged: cancelled unless forced, written either
    // way. Not accepted: cancelled and not written, even when forced.
    const Caso casos[] = {
        {true, true, false, false, true},
        {true, false, false, true, true},
        {true, false, true, false, true},
        {false, false, true, true, false},
    };
    for (const Caso& c : casos) {
        Mundo m;
        m.a.acepta = c.acepta;
        m.a.cambia = c.cambia;
        // The script marks the state with 77 so the test can see whether it reached the graphic
        // window and Mundo's estado.
        m.a.edita = [](cldGElto&, EstadoVentana& e) { e.AltoTexto = 77; };
        cldGElto e;
    Prepara(e, 301);
        bool cancelar = false;
        m.d.AbrirAtributos(e, false, true, cancelar, c.forzar, false);
        EXPECT_EQ(cancelar, c.cancelar);
        EXPECT_EQ(m.a.grafica.AltoTexto == 77, c.escrito);
        EXPECT_EQ(m.estado.AltoTexto == 77, c.escrito);
    }
}

TEST(DespachoAtributos, CentroideNoIncluidoAvisaYNoAbreDialogo) {
    GuionAvisos avisos;
    Mundo m;
    avisos->EsperaMensaje(
        "Tipo de centroide no incluido en esta versión de\r\nla aplicación. (Referencia en Croquis).\r\n"
        "No se puede cambiar las propiedades.");
    cldGElto e;
    Prepara(e, 303, 1415);
    bool cancelar = false;
    m.d.AbrirAtributos(e, false, true, cancelar, true, false);
    EXPECT_TRUE(cancelar);
    EXPECT_TRUE(m.a.dialogos.empty());
    // The message box is titled with the application title.
    EXPECT_EQ(avisos->mostrados.at(0).substr(0, 9), "Quimbrel|");
}

TEST(DespachoAtributos, CentroideNuevoPrellenadoYUltimosValores) {
    GuionAvisos avisos;
    Mundo m;
    m.valAnt.Parcela = 9;
    m.valAnt.Poligono = 3;
    m.valAnt.ZonaCon = 2;
    m.valAnt.EntMenor = 1;
    m.valAnt.RefCatRustica = "28079A00300009";
    cldGElto e;
    Prepara(e, 303, 1340);
    // The new element arrives filled from the last values. After acceptance the last reference is
    // rebuilt from the polygon 7 and parcel 123 set in the dialog.
    m.a.edita = [](cldGElto& elto, EstadoVentana&) {
        EXPECT_EQ(elto.Parcela(), 9);
        EXPECT_EQ(elto.Poligono(), 3);
        EXPECT_EQ(elto.ZonaCon(), 2);
        elto.Poligono(7);
        elto.Parcela(123);
    };
    bool cancelar = true;
    m.d.AbrirAtributos(e, true, false, cancelar, false, false);
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(m.valAnt.RefCat, "28079A00700123");

    // An edit call (Nuevo with Edicion) fills nothing and takes nothing.
    cldGElto editado;
    Prepara(editado, 303, 1340);
    // An edit call leaves the parcel at 0 and does not copy 55 into the last values.
    m.a.edita = [](cldGElto& elto, EstadoVentana&) { EXPECT_EQ(elto.Parcela(), 0); elto.Parcela(55); };
    m.d.AbrirAtributos(editado, true, true, cancelar, false, false);
    EXPECT_EQ(m.valAnt.Parcela, 123);
}

TEST(DespachoAtributos, CentroideMUCNuevoTomaElEstiloYLaReferencia) {
    GuionAvisos avisos;
    Mundo m;
    m.CodigoActual(303, 1540);
    m.estiloMUC = 22;
    m.valAnt.RefCat = "0342201VK4704C";
    cldGElto e;
    Prepara(e, 303, 1540);
    // A new MUC element takes the current MUC style and the last reference. Its block, 3422, is
    // the number in the reference's first five characters.
    m.a.edita = [](cldGElto& elto, EstadoVentana&) {
        EXPECT_EQ(elto.Estilo(), 22);
        EXPECT_EQ(elto.RefCat(), "0342201VK4704C");
        EXPECT_EQ(elto.Manzana(), 3422);
    };
    bool cancelar = true;
    m.d.AbrirAtributos(e, true, false, cancelar, false, false);
    ASSERT_EQ(m.a.dialogos.size(), 1U);
    EXPECT_EQ(m.a.dialogos[0], DialogoAtr::UrbMUC);
    EXPECT_EQ(m.valAnt.RefCatUrbana, "0342201VK4704C");
    EXPECT_EQ(m.valAnt.Manzana, 3422);
    EXPECT_TRUE(m.a.botonesActivos);
    // The urban MUC button is pressed after an urban style.
    EXPECT_EQ(m.a.pulsado, "D2UR");

    // A free-style parcel accepted in 66 makes 66 the free style and the
    // current one.
    cldGElto libre;
    Prepara(libre, 303, 1540, 66);
    libre.RefCat("0123456AB7890C");
    m.a.edita = nullptr;
    // The last argument is true here; accepting free style 66 makes it both the free style and the
    // current one.
    m.d.AbrirAtributos(libre, false, false, cancelar, false, true);
    EXPECT_EQ(m.estiloMUCLibre, 66);
    EXPECT_EQ(m.estiloMUC, 66);
    EXPECT_EQ(m.a.pulsado, "D2LB");
}

TEST(DespachoAtributos, CambiarEstiloMUC) {
    GuionAvisos avisos;
    Mundo m;
    m.CodigoActual(303, 1536);

    // A free style becomes current only through the last free one.
    m.d.CambiarEstiloMUC(55);
    // Free style 55 does not replace current style 44; the free button is shown pressed.
    EXPECT_EQ(m.estiloMUC, 44);
    EXPECT_EQ(m.a.pulsado, "D2LB");

    // To urban with a rural last reference: the last urban one replaces it.
    m.valAnt.RefCat = "28079A00700123";
    m.valAnt.RefCatUrbana = "0342201VK4704C";
    // Moving to an urban style while the last reference is rural puts the last urban reference in
    // its place.
    m.d.CambiarEstiloMUC(22);
    EXPECT_EQ(m.estiloMUC, 22);
    EXPECT_EQ(m.valAnt.RefCat, "0342201VK4704C");
    EXPECT_EQ(m.a.pulsado, "D2UR");

    // A reference of 13 characters is replaced too, with no error shown.
    m.valAnt.RefCat = "28079A0070012";
    // A 13-character reference is likewise replaced by the last rural one when moving to style 33.
    m.d.CambiarEstiloMUC(33);
    EXPECT_EQ(m.estiloMUC, 33);
    EXPECT_EQ(m.valAnt.RefCat, m.valAnt.RefCatRustica);

    avisos->EsperaMensaje("Error: Se intenta asignar un Estilo no MUC.");
    // Style 99 is refused with a titled error and leaves style 33 current.
    m.d.CambiarEstiloMUC(99);
    EXPECT_EQ(m.estiloMUC, 33);
    EXPECT_EQ(avisos->mostrados.back(), "Cambio de Estilo Centroides MUC|Error: Se intenta asignar un Estilo no MUC.");

    // Without a MUC current code (or in view mode) the buttons stay off.
    m.CodigoActual(201);
    m.d.CambiarEstiloMUC(22);
    EXPECT_FALSE(m.a.botonesActivos);
    EXPECT_EQ(m.a.pulsado, "");
}

TEST(DespachoAtributos, EstiloElegidoRecuerdaElLibre) {
    GuionAvisos avisos;
    Mundo m;
    m.CodigoActual(303, 1540);
    // The chosen 66 is recorded as the free style and made current.
    EXPECT_TRUE(m.d.AplicaEstiloElegido(66));
    EXPECT_EQ(m.estiloMUCLibre, 66);
    EXPECT_EQ(m.estiloMUC, 66);
    // The free-style button after that applies 66 again.
    m.d.AplicaEstiloElegido(22);
    // After applying 22, applying the remembered free style brings back 66.
    EXPECT_TRUE(m.d.AplicaEstiloElegido(m.estiloMUCLibre));
    EXPECT_EQ(m.estiloMUC, 66);
    m.CodigoActual(201);
    // With a non-MUC current code the choice is refused.
    EXPECT_FALSE(m.d.AplicaEstiloElegido(33));
}

TEST(DespachoAtributos, DialogoQueFallaYElementosDeCualquierTipo) {
    // A dialog that fails drops the operation; the system's error was its
    // own to answer, anything else is shown once as unexpected.
    struct Caso {
        const char* nombre;
        std::function<void()> falla;
        const char* mensaje;
    };
    // A system error raised with LanzaError shows no further message here. Any other exception is
    // reported once as unexpected, with bad_alloc worded as insufficient memory.
    const Caso casos[] = {
        {"error del sistema", [] { LanzaError(51663, "Centroide no válido"); }, nullptr},
        {"runtime_error", [] { throw std::runtime_error("fallo del diálogo"); },
         "Error inesperado: fallo del diálogo"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "Error inesperado: memoria insuficiente"},
    };
    for (const Caso& c : casos) {
        GuionAvisos avisos;
        if (c.mensaje) avisos->EsperaMensaje(c.mensaje);
        Mundo m;
        // The script marks the state before throwing, so the test can check that the mark never
        // reaches the graphic window.
        m.a.edita = [&c](cldGElto&, EstadoVentana& e) {
            e.AltoTexto = 99;
            c.falla();
        };
        cldGElto e;
        Prepara(e, 301);
        bool cancelar = false;
        EXPECT_NO_THROW(m.d.AbrirAtributos(e, false, true, cancelar, true, false)) << c.nombre;
        EXPECT_TRUE(cancelar) << c.nombre;
        EXPECT_NE(m.a.grafica.AltoTexto, 99) << c.nombre;
        EXPECT_EQ(m.a.barra.back(), "<defecto>") << c.nombre;
        EXPECT_EQ(avisos->mostrados.size(), c.mensaje ? 1u : 0u) << c.nombre;
    }
    GuionAvisos avisos;
    Mundo m;

    // Every type and kind: no throw, the status text back; only 1415-like
    // kinds speak.
    m.a.edita = nullptr;
    // The dialog is never accepted, so every call must cancel.
    m.a.acepta = false;
    const std::int16_t tipos[] = {101, 102, 111, 201, 202, 203, 301, 302, 303, 311, 401};
    // Kind 1415 is left out, so no call should show a message.
    const std::int16_t clases[] = {0, 1130, 1140, 1150, 1230, 1240, 1330, 1340, 1350, 1531, 1536, 1540, 1550};
    for (const std::int16_t t : tipos)
        for (const std::int16_t c : clases) {
            // Only type 303 pairs with nonzero kinds; other types run once with kind 0.
            if (t != 303 && c != 0) continue;
            for (const bool nuevo : {true, false}) {
                cldGElto x;
                x.Codigo("X");
                x.Tipo(t);
                if (t == 303) x.Centroide(c);
                bool cancela = false;
                // Each element is opened both as new and as an edit (edit is !nuevo), always
                // forced.
                EXPECT_NO_THROW(m.d.AbrirAtributos(x, nuevo, !nuevo, cancela, true, false)) << t << " " << c;
                EXPECT_TRUE(cancela) << t << " " << c;
            }
        }
    EXPECT_TRUE(avisos->mostrados.empty());
}
