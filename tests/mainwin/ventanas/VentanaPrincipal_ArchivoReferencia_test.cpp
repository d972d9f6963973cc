// The reference graphic file driven through the main window: the Ver entry
// and its button with a recording dialog answering each action, real
// graphic files set read-only under the open one, stored in its header and
// brought back when it opens, copied into it by the merge engine, the
// duplicate command and the snapping switch.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <algorithm>
#include <deque>
#include <filesystem>

#include "lists/DialogoAGRef.h"
#include "platform/Archivos.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "mainwin/ordenes/ComandosAGRef.h"
#include "mainwin/ordenes/ComandosIDRef.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "tests/mainwin/ventanas/ArchivoConLineas.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

enum { tbToolbar4 = 3 };
const std::int32_t Ninguno = static_cast<std::int32_t>(0x80000001u);

struct Entradas {
    std::int32_t contexto = 0;
    std::string archivo;
    bool modoVista = false, visible = false, proximidad = false, cambioEscala = false, desplazado = false,
         colorFijo = false;
    std::int32_t color = 0;
    bool duplicacion = false;
};
struct Respuesta {
    bool cancelado = false;
    std::int16_t accion = 0;
    bool visible = true, proximidad = true, cambioEscala = false, colorFijo = false;
    std::int32_t color = 0;
    bool duplicacion = true;
};

struct DialogoGrabado : DialogoAGRef {
    std::vector<Entradas>* vistas;
    Respuesta r;
    void valCopyRight(const std::string&) override {}
    void PonerDatos(std::int32_t contexto, const std::string& archivo, bool modoVista, bool visible, bool proximidad,
                    bool cambioEscala, bool desplazado, bool colorFijo, std::int32_t color,
                    bool duplicacion) override {
        vistas->push_back(
            {contexto, archivo, modoVista, visible, proximidad, cambioEscala, desplazado, colorFijo, color, duplicacion});
    }
    void Muestra() override {}
    void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, bool& proximidad, bool& cambioEscala,
                   bool& colorFijo, std::int32_t& color, bool& duplicacion) const override {
        cancelado = r.cancelado, accion = r.accion, visible = r.visible, proximidad = r.proximidad;
        cambioEscala = r.cambioEscala, colorFijo = r.colorFijo, color = r.color, duplicacion = r.duplicacion;
    }
};

// The main window with the program's own file open (a line of "281"), a
// reference file beside it (two walls) and the recording dialog.
struct EntornoAGRef {
    EntornoPrincipal e;
    std::vector<Entradas> vistas;
    std::deque<Respuesta> respuestas;
    VentanaRegistrada<DialogoAGRef, QWidget*> dialogo{Ventanas::frmAGRef, [this](QWidget*) {
        auto d = std::make_unique<DialogoGrabado>();
        d->vistas = &vistas;
        if (!respuestas.empty()) {
            d->r = respuestas.front();
            respuestas.pop_front();
        } else {
            d->r.cancelado = true;
        }
        return d;
    }};
    VentanaRegistrada<CapasReferencia, frmVondMain*> capas{Ventanas::CapasRef, {}};
    std::string referencia;
    std::unique_ptr<frmVondMain> w;

    EntornoAGRef() {
        RegistraCapasReferencia();
        referencia = ArchivoConLineas(e.dir / "referencia.slv", 1000,
                                      {{"MURO", 201, {{300100, 4000100}, {300200, 4000100}}},
                                       {"MURO", 201, {{300200, 4000100}, {300200, 4000300}}}});
        w = ArrancaConLinea(e, {300000, 4000000}, {300500, 4000500});
    }
    // The dialog answered with r (a file chosen in the open dialog when the
    // action browses).
    void Dialogo(Respuesta r, const std::string& elegido = "") {
        respuestas.push_back(r);
        if (r.accion == 2 && !r.cancelado) e.avisos->EsperaAbrir(elegido);
        w->Entrada("mnuVerAGRef")->trigger();
        EXPECT_TRUE(e.avisos->Agotado());
    }
    EstadoVentana Estado() { return w->Hijas().fGraf->Motor().valEstado(); }
    DatINI Cabecera() {
        DatINI d;
        w->Sesion().Dat->DatosCabecera(d);
        return d;
    }
    bool Fijado() {
        const EstadoVentana s = Estado();
        return w->Sesion().DatRef && w->Sesion().DatRef->Inicializado() && s.AGRefActivo && s.AGRefDat == w->Sesion().DatRef;
    }
};

Respuesta Accion(std::int16_t a) {
    Respuesta r;
    r.accion = a;
    return r;
}

}  // namespace

TEST(AGRefPrincipal, ElDialogoFijaCambiaYQuitaLaReferencia) {
    EntornoAGRef a;
    frmVondMain& w = *a.w;
    // Without a file set the dialog gets the defaults and its options are
    // dropped: the file chosen starts visible with the record's values.
    Respuesta r = Accion(2);
    r.visible = false, r.proximidad = false, r.cambioEscala = true, r.colorFijo = true, r.color = 255;
    a.Dialogo(r, a.referencia);
    ASSERT_EQ(a.vistas.size(), 1u);
    const Entradas& v0 = a.vistas[0];
    EXPECT_EQ(v0.contexto, 0x1000002);
    EXPECT_EQ(v0.archivo, "");
    EXPECT_TRUE(v0.modoVista);
    EXPECT_TRUE(v0.visible && v0.proximidad && v0.duplicacion);
    EXPECT_FALSE(v0.cambioEscala || v0.desplazado || v0.colorFijo);
    EXPECT_EQ(v0.color, -1);
    ASSERT_TRUE(a.Fijado());
    EstadoVentana s = a.Estado();
    EXPECT_TRUE(s.AGRefVisible && s.AGRefProximo && s.AGRefDuplicarDirecto);
    EXPECT_FALSE(s.AGRefCambioEscala);
    EXPECT_EQ(s.AGRefColor, 0);
    // Read-only, no undo list, its file neither locked nor changed.
    EXPECT_TRUE(w.Sesion().DatRef->SoloConsulta());
    EXPECT_FALSE(w.Sesion().DatRef->DeshacerActivo());
    EXPECT_FALSE(archivos().EnUso(a.referencia));
    EXPECT_FALSE(sistema().EsSoloLectura(a.referencia));
    EXPECT_EQ(w.Sesion().DatRef->NumeroElementos(), 2);
    // The open file keeps it in its header, and the menus follow.
    EXPECT_EQ(a.Cabecera().ArchivoAGRef, a.referencia);
    EXPECT_EQ(a.Cabecera().NumeroAGRef, 0);
    EXPECT_TRUE(w.Boton(tbToolbar4, "AGRef")->isChecked());
    EXPECT_TRUE(w.Entrada("mnuProximoReferencia")->isEnabled());
    EXPECT_TRUE(w.Entrada("mnuProximoReferencia")->isChecked());
    EXPECT_TRUE(w.Entrada("mnuDibujoAGRefDuplicar")->isEnabled());

    // Accepted with options: hidden (so no snapping), black fixed colour.
    r = Accion(0);
    r.visible = false, r.proximidad = true, r.cambioEscala = true, r.colorFijo = true, r.color = 0,
    r.duplicacion = false;
    a.Dialogo(r);
    ASSERT_EQ(a.vistas.size(), 2u);
    EXPECT_EQ(a.vistas[1].archivo, a.referencia);
    EXPECT_TRUE(a.vistas[1].visible && a.vistas[1].proximidad && !a.vistas[1].colorFijo);
    s = a.Estado();
    EXPECT_FALSE(s.AGRefVisible || s.AGRefProximo || s.AGRefDuplicarDirecto);
    EXPECT_TRUE(s.AGRefCambioEscala);
    EXPECT_EQ(s.AGRefColor, 65793);
    EXPECT_EQ(a.Cabecera().NumeroAGRef, 65793);
    EXPECT_FALSE(w.Entrada("mnuProximoReferencia")->isChecked());
    a.Dialogo(Respuesta{.colorFijo = false});
    EXPECT_EQ(a.Estado().AGRefColor, 0);
    EXPECT_TRUE(a.vistas[2].colorFijo && a.vistas[2].color == 65793);

    // The same file again: the same document. A name in other letters is
    // another file here.
    const std::shared_ptr<clDat> antes = w.Sesion().DatRef;
    bool ok = false;
    AbrirAGRef(w.Sesion(), w, a.referencia, SinColorAGRef, ok);
    EXPECT_TRUE(ok);
    a.Dialogo(Accion(2), a.referencia);
    EXPECT_EQ(w.Sesion().DatRef, antes);
    const std::string otra = a.e.dir / "REFERENCIA.slv";
    fs::copy_file(a.referencia, otra);
    AbrirAGRef(w.Sesion(), w, otra, SinColorAGRef, ok);
    EXPECT_TRUE(ok && a.Fijado());
    EXPECT_NE(w.Sesion().DatRef, antes);
    EXPECT_EQ(w.Sesion().DatRef->NombreArchivo(), otra);
    a.Dialogo(Accion(2), a.referencia);
    EXPECT_EQ(w.Sesion().DatRef->NombreArchivo(), a.referencia);

    // Removed: the header says none, the menus follow.
    a.Dialogo(Accion(1));
    EXPECT_FALSE(w.Sesion().DatRef);
    EXPECT_FALSE(a.Estado().AGRefActivo);
    EXPECT_FALSE(a.Estado().AGRefDat);
    EXPECT_EQ(a.Cabecera().ArchivoAGRef, "");
    EXPECT_EQ(a.Cabecera().NumeroAGRef, Ninguno);
    EXPECT_FALSE(w.Boton(tbToolbar4, "AGRef")->isChecked());
    EXPECT_FALSE(w.Entrada("mnuProximoReferencia")->isEnabled());
    EXPECT_FALSE(w.Entrada("mnuDibujoAGRefDuplicar")->isEnabled());

    // The default file: none stored beeps; a stored one is set.
    a.Dialogo(Accion(3));
    EXPECT_EQ(a.e.avisos->pitidos, 1);
    EXPECT_FALSE(w.Sesion().DatRef);
    a.e.ajustes.Guarda("Selvatro", "Quimbrel", "AGRef", a.referencia);
    a.Dialogo(Accion(3));
    EXPECT_TRUE(a.Fijado());

    // Cancelled, and the browse cancelled: nothing changes.
    a.Dialogo(Respuesta{.cancelado = true});
    a.Dialogo(Accion(2), "");
    EXPECT_TRUE(a.Fijado());
    EXPECT_EQ(a.e.avisos->pitidos, 1);
}

// The dialog's fitting and duplicating actions go to the graphic window.
TEST(AGRefPrincipal, AccionesDeLaVentanaGrafica) {
    using enum CodigoComando;
    EntornoAGRef a;
    a.Dialogo(Accion(2), a.referencia);
    a.w->Sesion().ModoVisualizacion = false;
    a.w->Hijas().fGraf->Motor().valModoVisualizar(false);
    ColaGrafica cola;
    cola.Escucha(a.w->Hijas().fGraf);
    for (std::int16_t accion : {11, 12, 13}) a.Dialogo(Accion(accion));
    std::vector<int> transf;
    for (int c : cola.codigos)
        if (c <= -1012 && c >= -1014) transf.push_back(c);
    EXPECT_EQ(transf, (std::vector<int>{NumeroComando(TransfQuitar), NumeroComando(TransfRef),
                                        NumeroComando(TransfDuplicar)}));
    EXPECT_TRUE(a.Fijado());
}

// Files that cannot be a reference: no reference stays, whatever was set.
TEST(AGRefPrincipal, ArchivosQueNoSonReferencia) {
    EntornoAGRef a;
    frmVondMain& w = *a.w;
    const std::string texto = a.e.dir / "texto.slv";
    std::ofstream(texto) << "no es un archivo grafico\n";
    const std::string vacio = a.e.dir / "vacio.slv";
    std::ofstream{vacio};
    fs::create_directories(a.e.dir / "carpeta.slv");
    struct Caso {
        std::string ruta;
        const char* mensaje;  // "" when none
    };
    const Caso casos[] = {
        {a.e.dir / "no_existe.slv", ""},
        {a.e.dir / "carpeta.slv", ""},
        {texto, "Archivo gráfico no válido o está bloqueado por otro usuario.\n"},
        {vacio, "Archivo gráfico no válido o está bloqueado por otro usuario.\n"},
    };
    for (const Caso& c : casos) {
        bool ok = true;
        AbrirAGRef(w.Sesion(), w, a.referencia, SinColorAGRef, ok);
        ASSERT_TRUE(ok && a.Fijado());
        if (*c.mensaje) a.e.avisos->EsperaMensaje(c.mensaje + c.ruta);
        AbrirAGRef(w.Sesion(), w, c.ruta, SinColorAGRef, ok);
        EXPECT_FALSE(ok) << c.ruta;
        EXPECT_TRUE(a.e.avisos->Agotado()) << c.ruta;
        // A missing path leaves the file set; a refused file has dropped it.
        EXPECT_EQ(a.Fijado(), !*c.mensaje) << c.ruta;
    }
}

// The open file is no reference of itself, under its own path or through a
// link: refused with a message before anything changes, the reference set
// before kept in the state and in the header. A reference that became the
// open file (saved under its name) is not copied into itself: the copy is
// refused, nothing is added and the reference stays.
TEST(AGRefPrincipal, ElArchivoAbiertoNoEsSuPropiaReferencia) {
    EntornoAGRef a;
    frmVondMain& w = *a.w;
    a.Dialogo(Accion(2), a.referencia);
    ASSERT_TRUE(a.Fijado());
    const std::shared_ptr<clDat> antes = w.Sesion().DatRef;
    const std::string propio = w.Sesion().Dat->NombreArchivo();
    const std::string enlace = a.e.dir / "enlace.slv";
    fs::create_symlink(propio, enlace);
    const std::string refusal = "El archivo gráfico abierto no puede ser su propio A.G.Ref.:\n";
    for (const std::string& ruta : {propio, enlace}) {
        a.respuestas.push_back(Accion(2));
        a.e.avisos->EsperaAbrir(ruta).EsperaMensaje(refusal + ruta);
        w.Entrada("mnuVerAGRef")->trigger();
        EXPECT_TRUE(a.e.avisos->Agotado()) << ruta;
        EXPECT_TRUE(w.Sesion().DatRef == antes) << ruta;
        EXPECT_TRUE(a.Fijado()) << ruta;
        EXPECT_EQ(a.Cabecera().ArchivoAGRef, a.referencia) << ruta;
        bool ok = true;
        a.e.avisos->EsperaMensaje(refusal + ruta);
        AbrirAGRef(w.Sesion(), w, ruta, 0x0000FF, ok);
        EXPECT_FALSE(ok) << ruta;
        EXPECT_TRUE(a.e.avisos->Agotado()) << ruta;
        EXPECT_EQ(a.Estado().AGRefColor, 0) << ruta;
        EXPECT_TRUE(w.Sesion().DatRef == antes) << ruta;
    }

    w.Sesion().ModoVisualizacion = false;
    w.Hijas().fGraf->Motor().valModoVisualizar(false);
    std::int16_t estado = -1;
    const std::shared_ptr<clDat> mismo = AbrirCapaReferencia(w.Sesion(), w, propio, estado);
    ASSERT_TRUE(mismo && mismo->Inicializado());
    w.Sesion().DatRef = mismo;
    EstadoVentana s = a.Estado();
    s.AGRefDat = mismo;
    w.Hijas().fGraf->Motor().valEstado(s);
    const std::int32_t elementos = w.Sesion().Dat->NumeroElementos();
    a.e.avisos->EsperaMensaje("No se pudo copiar el A.G.Ref.\n" + refusal + propio);
    a.Dialogo(Accion(14));
    EXPECT_EQ(w.Sesion().Dat->NumeroElementos(), elementos);
    EXPECT_TRUE(w.Sesion().DatRef == mismo);
    EXPECT_TRUE(a.Fijado());
}

// The open file stores its reference file and brings it back, with its
// colour; one gone since is warned about.
TEST(AbrirArchivo, ElArchivoGraficoDeReferenciaSeReabre) {
    EntornoAGRef a;
    frmVondMain& w = *a.w;
    Respuesta r = Accion(2);
    a.Dialogo(r, a.referencia);
    r = Accion(0);
    r.colorFijo = true, r.color = 0x00FF00;
    a.Dialogo(r);
    const std::string ruta = w.Sesion().Dat->NombreArchivo();
    ASSERT_TRUE(w.GuardarArchivoGrafico(false));
    ASSERT_TRUE(w.CerrarArchivoGrafico());
    EXPECT_FALSE(w.Sesion().DatRef);
    w.AbrirArchivoGrafico(ruta, false);
    ASSERT_TRUE(a.Fijado());
    EXPECT_EQ(w.Sesion().DatRef->NombreArchivo(), a.referencia);
    EXPECT_EQ(a.Estado().AGRefColor, 0x00FF00);
    EXPECT_TRUE(w.Boton(tbToolbar4, "AGRef")->isChecked());
    EXPECT_TRUE(a.e.avisos->Agotado());

    ASSERT_TRUE(w.CerrarArchivoGrafico());
    fs::rename(a.referencia, a.referencia + ".bak");
    a.e.avisos->EsperaMensaje("No se encontró el A.G.Ref. " + a.referencia);
    w.AbrirArchivoGrafico(ruta, false);
    EXPECT_TRUE(a.e.avisos->Agotado());
    EXPECT_FALSE(w.Sesion().DatRef);
    EXPECT_FALSE(a.Estado().AGRefActivo);
}

// Copying merges the reference file into the open one with the codes it
// lacks and removes it as reference; a failed merge keeps it.
TEST(AGRefPrincipal, CopiarElArchivoDeReferencia) {
    EntornoAGRef a;
    frmVondMain& w = *a.w;
    a.Dialogo(Accion(2), a.referencia);
    const std::string bytes = BytesDe(a.referencia);
    const std::int32_t antes = w.Sesion().Dat->NumeroElementos();
    // In view mode: a beep only.
    a.Dialogo(Accion(14));
    EXPECT_EQ(a.e.avisos->pitidos, 1);
    EXPECT_EQ(w.Sesion().Dat->NumeroElementos(), antes);
    w.Sesion().ModoVisualizacion = false;
    w.Hijas().fGraf->Motor().valModoVisualizar(false);
    const std::int16_t modo = w.Sesion().Dat->ModoVisualizacion();
    // Answered No: nothing.
    a.e.avisos->EsperaMensaje("¿ Está seguro de querer copiar el A.G.Ref. al\narchivo gráfico actual", vbNo);
    a.Dialogo(Accion(14));
    EXPECT_EQ(w.Sesion().Dat->NumeroElementos(), antes);
    EXPECT_TRUE(a.Fijado());
    // Its file gone: the merge fails and the reference stays.
    fs::rename(a.referencia, a.referencia + ".bak");
    a.e.avisos->EsperaMensaje("¿ Está seguro", vbYes).EsperaMensaje("No se pudo copiar el A.G.Ref.");
    a.Dialogo(Accion(14));
    EXPECT_TRUE(a.Fijado());
    EXPECT_EQ(a.Cabecera().ArchivoAGRef, a.referencia);
    EXPECT_EQ(w.Sesion().Dat->ModoVisualizacion(), modo);
    fs::rename(a.referencia + ".bak", a.referencia);
    // Copied.
    a.e.avisos->EsperaMensaje("¿ Está seguro", vbYes);
    a.Dialogo(Accion(14));
    EXPECT_EQ(w.Sesion().Dat->NumeroElementos(), antes + 2);
    EXPECT_EQ(LineasDeCodigo(*w.Sesion().Dat, "MURO"),
              (std::vector<std::string>{"300100.000,4000100.000 300200.000,4000100.000",
                                        "300200.000,4000100.000 300200.000,4000300.000"}));
    EXPECT_TRUE(w.Controles().cboCodigo->findText("MURO") >= 0);
    EXPECT_EQ(w.Sesion().Dat->ModoVisualizacion(), modo);
    EXPECT_FALSE(w.Sesion().DatRef);
    EXPECT_FALSE(a.Estado().AGRefActivo);
    EXPECT_EQ(a.Cabecera().ArchivoAGRef, "");
    EXPECT_EQ(BytesDe(a.referencia), bytes);
}

// Duplicating: with no file it offers to set one; with one it goes to the
// graphic window; a reference whose document was lost is dropped.
TEST(AGRefPrincipal, DuplicarYProximidad) {
    using enum CodigoComando;
    EntornoAGRef a;
    frmVondMain& w = *a.w;
    // View mode: the duplicate beeps.
    w.Boton(tbToolbar4, "DuplicarRef")->trigger();
    EXPECT_EQ(a.e.avisos->pitidos, 1);
    w.Sesion().ModoVisualizacion = false;
    w.Hijas().fGraf->Motor().valModoVisualizar(false);
    ColaGrafica cola;
    cola.Escucha(w.Hijas().fGraf);
    const char* pregunta = "No hay Archivo Gráfico de Referencia.\n¿Desea seleccionar uno?";
    a.e.avisos->EsperaMensaje(pregunta, vbNo);
    w.Boton(tbToolbar4, "DuplicarRef")->trigger();
    EXPECT_TRUE(a.vistas.empty());
    // Yes opens the dialog, which sets the file.
    a.e.avisos->EsperaMensaje(pregunta, vbYes);
    a.respuestas.push_back(Accion(2));
    a.e.avisos->EsperaAbrir(a.referencia);
    w.Boton(tbToolbar4, "DuplicarRef")->trigger();
    EXPECT_TRUE(a.e.avisos->Agotado());
    EXPECT_EQ(a.vistas.size(), 1u);
    ASSERT_TRUE(a.Fijado());
    cola.Limpia();
    w.Entrada("mnuDibujoAGRefDuplicar")->trigger();
    ASSERT_FALSE(cola.codigos.empty());
    EXPECT_EQ(cola.codigos.back(), NumeroComando(TransfDuplicar));

    // Snapping to it, switched both ways.
    QAction* prox = w.Entrada("mnuProximoReferencia");
    ASSERT_TRUE(prox->isChecked());
    prox->trigger();
    EXPECT_FALSE(prox->isChecked());
    EXPECT_FALSE(a.Estado().AGRefProximo);
    prox->trigger();
    EXPECT_TRUE(a.Estado().AGRefProximo);

    // The document lost between two commands: dropped with a beep.
    const int pitidos = a.e.avisos->pitidos;
    w.Sesion().DatRef = std::make_shared<clDat>();
    EstadoVentana s = a.Estado();
    s.AGRefDat = w.Sesion().DatRef;
    w.Hijas().fGraf->Motor().valEstado(s);
    cola.Limpia();
    w.Boton(tbToolbar4, "DuplicarRef")->trigger();
    EXPECT_EQ(a.e.avisos->pitidos, pitidos + 1);
    EXPECT_FALSE(w.Sesion().DatRef);
    EXPECT_FALSE(a.Estado().AGRefActivo);
    EXPECT_FALSE(w.Boton(tbToolbar4, "AGRef")->isChecked());
    EXPECT_EQ(std::count(cola.codigos.begin(), cola.codigos.end(), NumeroComando(TransfDuplicar)), 0);
    // Then no file: snapping beeps (its entry is disabled: the command itself).
    mnuProximoReferencia_Click(w.Sesion(), w);
    EXPECT_EQ(a.e.avisos->pitidos, pitidos + 2);
    // And the stored reference goes at the dialog's end.
    a.Dialogo(Accion(0));
    EXPECT_EQ(a.Cabecera().ArchivoAGRef, "");
}

// Without a graphic file every command only beeps.
TEST(AGRefPrincipal, SinArchivoSoloPitan) {
    EntornoPrincipal e;
    VentanaRegistrada<DialogoAGRef, QWidget*> dialogo{Ventanas::frmAGRef, {}};
    auto w = e.Arranca();
    w->Boton(tbToolbar4, "AGRef")->setChecked(true);
    w->Entrada("mnuVerAGRef")->trigger();
    EXPECT_FALSE(w->Boton(tbToolbar4, "AGRef")->isChecked());
    w->Entrada("mnuProximoReferencia")->setChecked(true);
    mnuProximoReferencia_Click(w->Sesion(), *w);
    EXPECT_FALSE(w->Entrada("mnuProximoReferencia")->isChecked());
    w->Boton(tbToolbar4, "DuplicarRef")->trigger();
    EXPECT_EQ(e.avisos->pitidos, 3);
}
