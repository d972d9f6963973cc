// The reference graphic file on a session: without a file every command
// beeps; the dialog's file chosen becomes the read-only reference, stored in
// the open file's header, and goes again; the open file itself and a missing
// file are refused; snapping to it switched; its copy into the open file
// and the duplication of its elements.
#include "mainwin/ordenes/ComandosAGRef.h"

#include <deque>

#include "lists/DialogoAGRef.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

// The entries of other menus whose handlers the module sets.
void EntradasAjenas(TablaComandos& t) {
    t.Registra({.Nombre = "mnuProximoReferencia", .Padre = "mnuProximo", .Lugar = 60, .Texto = "Proximidad"});
    t.Registra({.Nombre = "mnuDibujoAGRefDuplicar", .Padre = "mnuDibujo", .Lugar = 250, .Texto = "Duplicar"});
}

struct Respuesta {
    bool cancelado = false;
    std::int16_t accion = 0;
};

struct DialogoGrabado : DialogoAGRef {
    std::vector<std::string>* archivos;
    Respuesta r;
    void valCopyRight(const std::string&) override {}
    void PonerDatos(std::int32_t, const std::string& archivo, bool, bool, bool, bool, bool, bool, std::int32_t,
                    bool) override {
        archivos->push_back(archivo);
    }
    void Muestra() override {}
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, bool& proximidad, bool& cambioEscala,
                   bool& colorFijo, std::int32_t& color, bool& duplicacion) const override {
        cancelado = r.cancelado, accion = r.accion, visible = true, proximidad = true, cambioEscala = false;
        colorFijo = false, color = 0, duplicacion = true;
    }
};

// A session with its graphic window, a reference file of the program's own
// kind with one wall
// and the recording dialog.
struct Referencia {
    // The reference document first: each test document puts its system in
    // place over the one before and gives it back when it goes, so the
    // session, whose graphic window adds one more, must go first.
    DocumentoPrueba otro{DocumentoPrueba::DelPrograma{"referencia.slv"}};
    SesionPrueba p;
    std::string ruta;
    std::vector<std::string> archivos;  // the reference file each dialog showed
    std::deque<Respuesta> respuestas;
    VentanaRegistrada<DialogoAGRef, QWidget*> dialogo{Ventanas::frmAGRef, [this](QWidget*) {
        auto d = std::make_unique<DialogoGrabado>();
        d->archivos = &archivos;
        if (!respuestas.empty()) d->r = respuestas.front(), respuestas.pop_front();
        else d->r.cancelado = true;
        return d;
    }};
    Referencia() {
        otro.Codigo("MURO", 201, EnPantalla | Sel2);
        otro.Linea("MURO", 201, {{100, 100}, {200, 100}});
        otro->GuardaSiModificado(false, false);
        ruta = otro.CopiaArchivo("ref.slv");
        p.doc.Codigo("281", 201, EnPantalla | Sel2);
        p.doc.Linea("281", 201, {{0, 0}, {500, 500}});
        p.s.Gm = std::make_unique<clMath>();
        EntradasAjenas(p.t);
        RegistraComandosAGRef(p.t, p.s, p.marco);
        p.ConGrafica();
        p.Dibujo();
    }
    void Dialogo(std::int16_t accion) {
        respuestas.push_back({false, accion});
        p.t.Ejecuta("mnuVerAGRef");
    }
    EstadoVentana Estado() { return p.grafica->motor.valEstado(); }
    bool Fijado() {
        return p.s.DatRef && p.s.DatRef->Inicializado() && Estado().AGRefActivo && Estado().AGRefDat == p.s.DatRef;
    }
    std::string Cabecera() {
        DatINI d;
        p.s.Dat->DatosCabecera(d);
        return d.ArchivoAGRef;
    }
};

}  // namespace

TEST(ComandosAGRef, SinArchivoSoloPitan) {
    SesionPrueba p(false);
    EntradasAjenas(p.t);
    RegistraComandosAGRef(p.t, p.s, p.marco);
    p.t.Ejecuta("mnuVerAGRef");
    EXPECT_TRUE(p.marco.Llamo("Boton:3:AGRef:0"));
    p.t.Ejecuta("mnuProximoReferencia");
    EXPECT_TRUE(p.marco.Llamo("Marca:mnuProximoReferencia:0"));
    p.t.EjecutaClave("DuplicarRef");
    EXPECT_EQ(p.Pitidos(), 3);
}

TEST(ComandosAGRef, ElDialogoFijaYQuitaLaReferencia) {
    Referencia a;
    a.p.marco.archivoElegido = a.ruta;
    a.Dialogo(2);
    EXPECT_TRUE(a.p.marco.Llamo("DialogoAbrirArchivo"));
    ASSERT_TRUE(a.Fijado());
    EXPECT_TRUE(a.p.s.DatRef->SoloConsulta());
    EXPECT_EQ(a.Cabecera(), a.ruta);
    EXPECT_EQ(a.archivos, std::vector<std::string>{""});
    EXPECT_EQ(a.p.marco.llamadas.back(), "ActualizarModos");
    // Snapping to it switched on and off again.
    const bool proximo = a.Estado().AGRefProximo;
    a.p.t.Ejecuta("mnuProximoReferencia");
    EXPECT_EQ(a.p.marco.llamadas.back(), std::string("Marca:mnuProximoReferencia:") + (proximo ? "0" : "1"));
    EXPECT_EQ(a.Estado().AGRefProximo, !proximo);
    a.p.t.Ejecuta("mnuProximoReferencia");
    EXPECT_EQ(a.Estado().AGRefProximo, proximo);
    // The same file again: the same document.
    const std::shared_ptr<clDat> antes = a.p.s.DatRef;
    bool ok = false;
    AbrirAGRef(a.p.s, a.p.marco, a.ruta, SinColorAGRef, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(a.p.s.DatRef, antes);
    // The dialog shows it; removed, the header forgets it.
    a.Dialogo(1);
    EXPECT_EQ(a.archivos.back(), a.ruta);
    EXPECT_FALSE(a.p.s.DatRef);
    EXPECT_FALSE(a.Estado().AGRefActivo);
    EXPECT_EQ(a.Cabecera(), "");
    EXPECT_EQ(a.p.Pitidos(), 0);
    EXPECT_TRUE(a.p.avisos->Agotado());
}

TEST(ComandosAGRef, ArchivoPropioOAusenteRechazado) {
    Referencia a;
    bool ok = true;
    a.p.avisos->EsperaMensaje("El archivo gráfico abierto no puede ser su propio A.G.Ref.:\n" + a.p.doc.ruta);
    AbrirAGRef(a.p.s, a.p.marco, a.p.doc.ruta, SinColorAGRef, ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(a.p.s.DatRef);
    ok = true;
    AbrirAGRef(a.p.s, a.p.marco, a.ruta + ".no", SinColorAGRef, ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(a.p.s.DatRef);
    EXPECT_TRUE(a.p.avisos->Agotado());
}

TEST(ComandosAGRef, CopiaYDuplicado) {
    Referencia a;
    // No reference: the offer to set one, declined.
    a.p.avisos->EsperaMensaje("No hay Archivo Gráfico de Referencia.\n¿Desea seleccionar uno?", vbNo);
    a.p.t.EjecutaClave("DuplicarRef");
    EXPECT_TRUE(a.archivos.empty());
    bool ok = false;
    AbrirAGRef(a.p.s, a.p.marco, a.ruta, SinColorAGRef, ok);
    ASSERT_TRUE(ok);
    // Duplicating an element starts the graphic window's command.
    a.p.t.Ejecuta("mnuDibujoAGRefDuplicar");
    EXPECT_EQ(a.p.grafica->Texto(), Encolados(CodigoComando::TransfDuplicar));
    // The copy: asked, then the wall is in the open file and the reference gone.
    const std::int32_t antes = a.p.s.Dat->NumeroElementos();
    a.p.avisos->EsperaMensaje("¿ Está seguro de querer copiar el A.G.Ref. al", vbYes);
    a.Dialogo(14);
    EXPECT_TRUE(a.p.marco.Llamo("GuardarPuntosRef"));
    EXPECT_TRUE(a.p.marco.Llamo("EBarMensaje:Copiar A.G.Ref. y quitar..."));
    EXPECT_EQ(a.p.s.Dat->NumeroElementos(), antes + 1);
    EXPECT_FALSE(a.p.s.DatRef);
    EXPECT_FALSE(a.Estado().AGRefActivo);
    EXPECT_TRUE(a.p.avisos->Agotado());
    // In view mode the copy only beeps.
    AbrirAGRef(a.p.s, a.p.marco, a.ruta, SinColorAGRef, ok);
    a.p.s.ModoVisualizacion = true;
    const int pitidos = a.p.Pitidos();
    CopiarAGRef(a.p.s, a.p.marco);
    EXPECT_EQ(a.p.Pitidos(), pitidos + 1);
    EXPECT_TRUE(a.p.s.DatRef);
}
