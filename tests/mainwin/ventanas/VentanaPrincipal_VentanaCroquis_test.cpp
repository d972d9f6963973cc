// The sketch window of the main window: a floor of the file's sketch folder
// shown in a real second graphic window, its title block drawn on the
// picture, the checks of its opening, the Ver entry and the closings.
#include <gtest/gtest.h>

#include <QAction>
#include <functional>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/plumas/clGraf.h"
#include "sketch/CaratulaCroquis.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/support/CatalogoElementos.h"
#include "tests/sketch/RaizCroquis.h"

using namespace croquis_prueba;

namespace {

const std::string Ref = "28079A00100200";

// A started main window with a file whose sketch folder is Madrid (28 079
// A), parcel Ref with floors GN and 01 (a rectangle of 80 x 60 at 1000, 2000),
// its sheet A4 fitted to the floor shown.
struct ConCroquis {
    // The fixture builds everything on disk first: the program folder with its copied file, the
    // sketch folder with Fotos, both floors and the fitted sheet. Only then does it start the
    // window, and afterwards it points that window's session at the sketch root and folder.
    ConCroquis() {
        e.s->carpetaPrograma = e.dir / "programa";
        for (const char* f : {"SemiCodCU1.slv"})
            std::filesystem::copy_file(std::string(QUIMBREL_BIN) + "/" + f, e.dir / (std::string("programa/") + f));
        carpeta = r.Municipio(28, 79, "A", 15, "MADRID");
        // Fotos is made here because the "sin Fotos" case removes it to make the opening fail, and
        // CarpetaFotosCroquis is expected to be this folder with a trailing slash.
        std::filesystem::create_directories(carpeta + "/Fotos");
        // GN and 01 share the same corners and differ only in their last two arguments. The titles
        // checked later read "Spf. Cubierta 200 m2" for GN and "(x3) Spf. Construida (120x3) 361
        // m2" for 01, since 120.4 times 3 is 361.2.
        r.PlantaDibujada(carpeta, Ref, "GN", 15, 1000, 2000, 1080, 2060, 1, 200);
        r.PlantaDibujada(carpeta, Ref, "01", 15, 1000, 2000, 1080, 2060, 3, 120.4);
        // The sheet is fitted before the window starts, so the parcel is already saved that way
        // when a sketch is opened.
        AjustaHoja();
        w = ArrancaConArchivo(e);
        // The sketch root and the municipality values here match those given to r.Municipio above,
        // which is how VisualizarCroquis finds the folder just built.
        w->Sesion().Rutas.PathDatCrq = r.raiz;
        w->Sesion().Dat->FijaCarpetaCroquis(28, 79, "A", 15, "MADRID", "MADRID");
    }
    // The parcel opened for writing, changed by `cambia` and saved.
    void CambiaParcela(const std::function<void(clParcela&)>& cambia) {
        // The parcel file is Croquis/Ref/Ref.par. The floors' graphic files lie beside it as Ref,
        // the floor code and .slv, as the "sin archivo" case relies on.
        const std::string c = carpeta + "/Croquis/" + Ref + "/";
        DescParcela d;
        d.Normas = 15, d.RefCatastral = Ref, d.Firma = Familia;
        d.ArchivoParcela = c + Ref + ".par", d.CarpetaParcela = c;
        clMath gm;
        clParcela p;
        p.Inicio(d, &gm, false);
        cambia(p);
        p.GuardarSiModificado(false, false);
    }
    // The parcel's sheet fitted to the floor shown.
    void AjustaHoja() {
        CambiaParcela([](clParcela& p) {
            DescParcela d;
            p.DatosGenerales(d);
            d.Reserva2 = 1;
            p.GuardaDatosGenerales(d);
        });
    }
    // The Ver entry for the sketch is disabled while no sketch window exists, and enabled and
    // checked while one is shown.
    QAction* Entrada() { return w->Entrada("mnuVerCroquisCatastral"); }
    // Gives an empty string when there is no text window, so the find checks still run without
    // one.
    std::string Texto() { return w->Hijas().frmTexto ? w->Hijas().frmTexto->Texto() : std::string(); }

    // Members are destroyed in reverse order, so the window w goes first, before the sketch root
    // and the environment it was started in.
    EntornoPrincipal e;
    RaizCroquis r;
    std::string carpeta;
    std::unique_ptr<frmVondMain> w;
};

}  // namespace

TEST(CroquisPrincipal, VisualizarAbreLaVentanaConSuEstado) {
    ConCroquis c;
    // The entry starts disabled, before any sketch is asked for.
    EXPECT_FALSE(c.Entrada()->isEnabled());
    c.w->VisualizarCroquis(Ref, "01");
    ASSERT_TRUE(c.w->Hijas().fCU1);
    ASSERT_TRUE(c.w->Sesion().DatCroquis && c.w->Sesion().ParcelaCroquis && c.w->Sesion().MathCroquis);
    EXPECT_EQ(c.w->Hijas().fCU1->windowTitle().toStdString(), "Quimbrel-CC " + Ref + ".01");
    EXPECT_EQ(c.w->Sesion().ClaveCroquis, "28.079.A.U." + Ref + ".01");
    EXPECT_EQ(c.w->Sesion().TituloPlantaCroquis, "PLANTA 01 PLANTA 01 (x3)  Spf. Construida (120x3) 361 m2");
    EXPECT_EQ(c.w->Sesion().CarpetaFotosCroquis, c.carpeta + "/Fotos/");
    EXPECT_EQ(c.w->Sesion().RefCatLocalizar, Ref);
    EXPECT_TRUE(c.Entrada()->isEnabled());
    EXPECT_TRUE(c.Entrada()->isChecked());
    EXPECT_TRUE(c.w->Hijas().fCU1->Motor().valModoVisualizar());
    EXPECT_TRUE(c.w->Hijas().fCU1->Motor().valPermanecer());
    const EstadoVentana est = c.w->Hijas().fCU1->Motor().valEstado();
    const double escala = c.w->Sesion().DatCroquis->EscalaRef();
    // Both tolerances follow the sketch's reference scale. With a scale of 200,
    // DistanciaInterseccion is 1 and DistanciaProximo is 200/400 times 1.5, which is 0.75, because
    // the scale is below 450; from 450 up the factor is 1.
    EXPECT_DOUBLE_EQ(est.SepProximidad, 10);
    EXPECT_DOUBLE_EQ(est.SepVisualizacion, 10);
    EXPECT_DOUBLE_EQ(est.DistanciaInterseccion, escala / 200);
    EXPECT_DOUBLE_EQ(est.DistanciaProximo, escala / 400 * (escala < 450 ? 1.5 : 1));
    EXPECT_TRUE(est.ProximoContinuo);
    EXPECT_TRUE(est.VisualizarProximo);
    EXPECT_FALSE(est.PuntosRefVisibles);
    EXPECT_FALSE(est.AGRefProximo);
    EXPECT_EQ(est.CodigoSprUnica, "633");
    const std::string texto = c.Texto();
    EXPECT_NE(texto.find("Visualizando croquis:  " + Ref + "  01"), std::string::npos) << texto;
    EXPECT_TRUE(c.e.avisos->Agotado());
}

TEST(CroquisPrincipal, LaMismaPlantaSoloSeTraeDelante) {
    ConCroquis c;
    c.w->VisualizarCroquis(Ref, "01");
    frmZorvi* v = c.w->Hijas().fCU1.data();
    ASSERT_TRUE(v);
    c.w->TextNuevo("otra cosa");
    // Padding and lower case still count as the same floor, so the window is only brought forward.
    // The text window is still emptied, and the heading shows the reference exactly as passed.
    c.w->VisualizarCroquis(" 28079a00100200 ", "01 ");
    EXPECT_EQ(c.w->Hijas().fCU1.data(), v);
    const std::string texto = c.Texto();
    EXPECT_EQ(texto.find("otra cosa"), std::string::npos);
    // The emptied window's first line is blank, then the heading.
    EXPECT_EQ(texto.find_first_not_of("\r\n"), texto.find("Visualizando croquis:   28079a00100200   01 \r\n"))
        << texto;
    // Another floor closes this one first.
    c.w->VisualizarCroquis(Ref, "GN");
    ASSERT_TRUE(c.w->Hijas().fCU1);
    EXPECT_EQ(c.w->Sesion().PlantaCroquis, "GN");
    EXPECT_EQ(c.w->Sesion().TituloPlantaCroquis, "PLANTA GN PLANTA GN  Spf. Cubierta 200 m2");
}

// Each case opens GN first, so a failure on the second floor must also close the window that was
// already open, and leave no document, parcel or maths object behind.
TEST(CroquisPrincipal, UnFalloAvisaYNoDejaNadaAbierto) {
    struct Caso {
        const char* nombre;
        std::function<void(ConCroquis&)> estropea;
        std::string planta;
        std::string aviso;
    } casos[] = {
        {"sin Fotos", [](ConCroquis& c) { std::filesystem::remove_all(c.carpeta + "/Fotos"); }, "01",
         "No se encontró la carpeta "},
        {"sin planta", [](ConCroquis&) {}, "02", "No se encontró la Planta 02 en Parcela " + Ref},
        {"sin archivo", [](ConCroquis& c) { std::filesystem::remove(c.carpeta + "/Croquis/" + Ref + "/" + Ref + "01.slv"); },
         "01", "No se encontró el archivo gráfico "},
    };
    // Each case gets a fresh fixture because the spoiling step changes files on disk.
    for (const Caso& k : casos) {
        ConCroquis c;
        c.w->VisualizarCroquis(Ref, "GN");
        ASSERT_TRUE(c.w->Hijas().fCU1);
        k.estropea(c);
        c.e.avisos->EsperaMensaje(k.aviso);
        c.w->VisualizarCroquis(Ref, k.planta);
        // Messages are recorded as title, then "|", then text; the warning's title is the sketch
        // heading for the floor that was asked for.
        EXPECT_EQ(c.e.avisos->mostrados.back().rfind("Visualizando croquis:  " + Ref + "  " + k.planta + "|", 0), 0u)
            << k.nombre;
        EXPECT_FALSE(c.w->Hijas().fCU1) << k.nombre;
        EXPECT_FALSE(c.w->Sesion().DatCroquis || c.w->Sesion().ParcelaCroquis || c.w->Sesion().MathCroquis) << k.nombre;
        EXPECT_FALSE(c.Entrada()->isEnabled()) << k.nombre;
    }
}

TEST(CroquisPrincipal, EntradaVerOcultaMuestraYCierra) {
    ConCroquis c;
    c.w->VisualizarCroquis(Ref, "01");
    frmZorvi* v = c.w->Hijas().fCU1.data();
    ASSERT_TRUE(v);
    const std::string pregunta = "¿ Desea cerrar completamente el croquis ?";
    // Answering No only hides the subwindow: the same object stays, and the entry stays enabled
    // but unchecked.
    c.e.avisos->EsperaMensaje(pregunta, vbNo);
    c.Entrada()->trigger();
    EXPECT_FALSE(c.Entrada()->isChecked());
    EXPECT_TRUE(c.Entrada()->isEnabled());
    EXPECT_FALSE(v->parentWidget()->isVisible());
    EXPECT_EQ(c.w->Hijas().fCU1.data(), v);
    // A second trigger while hidden shows the same window again and checks the entry.
    c.Entrada()->trigger();
    EXPECT_TRUE(c.Entrada()->isChecked());
    EXPECT_TRUE(v->parentWidget()->isVisible());
    EXPECT_EQ(c.w->Hijas().fCU1.data(), v);
    c.e.avisos->EsperaMensaje(pregunta, vbYes);
    c.Entrada()->trigger();
    EXPECT_FALSE(c.w->Hijas().fCU1);
    EXPECT_FALSE(c.w->Sesion().DatCroquis);
    EXPECT_EQ(c.w->Sesion().ClaveCroquis, "");
    EXPECT_FALSE(c.Entrada()->isEnabled());
    // The closing question is titled with the sketch window's own title.
    EXPECT_EQ(c.e.avisos->mostrados.back().rfind("Quimbrel-CC " + Ref + ".01|", 0), 0u);
}

TEST(CroquisPrincipal, LaVentanaQueSeCierraSolaLiberaYGuardaLosTextos) {
    ConCroquis c;
    c.w->VisualizarCroquis(Ref, "01");
    ASSERT_TRUE(c.w->Hijas().fCU1);
    // Permanecer is switched off before the subwindow is closed directly. processEvents then
    // delivers the close, so the main window can free the sketch objects.
    c.w->Hijas().fCU1->Motor().valPermanecer(false);
    c.w->Hijas().fCU1->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_FALSE(c.w->Hijas().fCU1);
    EXPECT_FALSE(c.w->Sesion().DatCroquis || c.w->Sesion().ParcelaCroquis || c.w->Sesion().MathCroquis);
    EXPECT_EQ(c.w->Sesion().ClaveCroquis, "28.079.A.U." + Ref + ".01") << "the texts stay";
    EXPECT_FALSE(c.Entrada()->isEnabled());
    // The same floor opens again: the window test fails.
    c.w->VisualizarCroquis(Ref, "01");
    EXPECT_TRUE(c.w->Hijas().fCU1);
}

TEST(CroquisPrincipal, CerrarTodoCierraElCroquis) {
    ConCroquis c;
    c.w->VisualizarCroquis(Ref, "01");
    ASSERT_TRUE(c.w->Hijas().fCU1);
    EXPECT_TRUE(c.w->CerrarTodo());
    EXPECT_FALSE(c.w->Hijas().fCU1);
    EXPECT_FALSE(c.w->Sesion().DatCroquis || c.w->Sesion().ParcelaCroquis || c.w->Sesion().MathCroquis);
}

TEST(CroquisPrincipal, CaratulaDibujadaEnLaImagenDeLaVentana) {
    ConCroquis c;
    // A white background makes the title block's lines black and the untouched inside white, which
    // the pixel checks below rely on.
    c.w->Sesion().Dat->FijaColorFondo(0xFFFFFF);
    c.w->VisualizarCroquis(Ref, "01");
    ASSERT_TRUE(c.w->Hijas().fCU1);
    frmZorvi& v = *c.w->Hijas().fCU1;
    EXPECT_EQ(v.Motor().valColorFondo(), 0xFFFFFF);
    // The redraw is flushed with processEvents before the picture is captured.
    v.Motor().ReDibuja();
    QApplication::processEvents();
    DescParcela d;
    c.w->Sesion().ParcelaCroquis->DatosGenerales(d);
    // P comes from the same layout the window draws. As the labels below use them, P[1] and P[2]
    // are the drawing frame's corners, P[3] and P[5] span the outer frame, and P[4] is on the
    // header line.
    const HojaCaratula h = CalculaHojaCaratula(d, *c.w->Sesion().DatCroquis, "01");
    const std::vector<PuntoXY>& P = h.P;
    // Zoomed out until the whole outer frame is in the picture.
    QImage img;
    // CoordPicBox turns the lambda's own copies of x and y into picture pixels, then tests them
    // against the captured image.
    auto enImagen = [&](double x, double y) {
        v.Motor().Graf.CoordPicBox(x, y);
        return img.rect().contains(QPoint(static_cast<int>(x), static_cast<int>(y)));
    };
    // The view is zoomed out at most six times, and the picture is recaptured each round before
    // both outer corners are tested.
    for (int i = 0; i < 6; ++i) {
        img = v.ImagenPicture().convertToFormat(QImage::Format_RGB32);
        if (enImagen(P[3].X, P[3].Y) && enImagen(P[5].X, P[5].Y)) break;
        v.Motor().EXDisminuirVista();
        QApplication::processEvents();
    }
    ASSERT_TRUE(enImagen(P[3].X, P[3].Y) && enImagen(P[5].X, P[5].Y));
    // Black (the complement of white) near a computed point of each frame line.
    auto negroCerca = [&](double x, double y) {
        v.Motor().Graf.CoordPicBox(x, y);
        const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p(px + dx, py + dy);
                if (img.rect().contains(p) && qGray(img.pixel(p)) < 64) return true;
            }
        return false;
    };
    struct Punto {
        const char* nombre;
        double x, y;
    } puntos[] = {
        {"drawing frame, bottom", (P[1].X + P[2].X) / 2, P[1].Y},
        {"drawing frame, left", P[1].X, (P[1].Y + P[2].Y) / 2},
        {"outer frame, top", (P[3].X + P[5].X) / 2, P[5].Y},
        {"header line", (P[3].X + P[4].X) / 2, P[4].Y},
    };
    for (const Punto& p : puntos) EXPECT_TRUE(negroCerca(p.x, p.y)) << p.nombre;
    // Inside the floor's outline, away from the frames and the texts: background.
    double x = (P[1].X + P[2].X) / 2, y = (P[1].Y + P[2].Y) / 2;
    v.Motor().Graf.CoordPicBox(x, y);
    // The alpha byte of the RGB32 pixel is masked off before comparing with white.
    EXPECT_EQ(img.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF, 0xFFFFFFu);
}

// The sketch window's events reach the main window's own progress, text
// window and tiling; its status texts do not.
TEST(CroquisPrincipal, EventosDeLaVentanaDelCroquis) {
    ConCroquis c;
    c.w->VisualizarCroquis(Ref, "01");
    ASSERT_TRUE(c.w->Hijas().fCU1);
    OyenteZorvi& o = c.w->Hijas().fCU1->Motor().Oyente();
    const std::string antes = c.w->Panel(1);
    // A status message from the sketch leaves the main window's panel 1 untouched, and the current
    // message comes back empty.
    o.EBarMensaje("desde el croquis");
    EXPECT_EQ(c.w->Panel(1), antes);
    std::string actual = "algo";
    o.EBarMensajeActual(actual);
    EXPECT_EQ(actual, "");
    o.TextNuevo("medida del croquis");
    EXPECT_NE(c.Texto().find("medida del croquis"), std::string::npos);
    bool cargado = false;
    o.TextEstaCargado(cargado);
    EXPECT_TRUE(cargado);
    o.TextLimpiar();
    EXPECT_EQ(c.Texto().find("medida del croquis"), std::string::npos);
    const std::string coordenadas = c.w->Panel(2);
    // Coordinates do reach the main window and change panel 2.
    o.EBarCoordenadas(1010.5, 2020.25, 0, 3);
    EXPECT_NE(c.w->Panel(2), coordenadas);
    // Its title block is drawn only while the sketch is shown.
    clGraf g;
    // After CerrarCroquis, asking for the title block shows no message, which the exhausted
    // expectations confirm.
    c.w->CerrarCroquis();
    o.DibujaCaratulaCU1(g);
    EXPECT_TRUE(c.e.avisos->Agotado());
}

// The background colour option colours the sketch window too; a measure
// asked for while it is active is taken there.
TEST(CroquisPrincipal, FondoYMedidasEnLaVentanaDelCroquis) {
    ConCroquis c;
    c.w->VisualizarCroquis(Ref, "01");
    ASSERT_TRUE(c.w->Hijas().fCU1);
    // The colour dialog is answered with green, and both the sketch document and its window take
    // the new colour.
    c.e.avisos->EsperaColor(0x00FF00);
    c.w->Ejecuta("mnuVerOpcionesColorFondo");
    EXPECT_EQ(c.w->Sesion().DatCroquis->ColorFondo(), 0x00FF00);
    EXPECT_EQ(c.w->Hijas().fCU1->Motor().valColorFondo(), 0x00FF00);
    ColaGrafica graf, croquis;
    graf.Escucha(c.w->Hijas().fGraf);
    croquis.Escucha(c.w->Hijas().fCU1);
    // The sketch subwindow is made active, so the distance command is queued on it and nothing is
    // queued on the main graphic window.
    c.w->Controles().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c.w->Hijas().fCU1->parentWidget()));
    c.w->Entrada("mnuInfoDistancia")->trigger();
    EXPECT_EQ(croquis.Texto(), Encolados(CodigoComando::Distancia));
    EXPECT_EQ(graf.Texto(), "");
}

// After the sketch command: the graphic window centred on the parcel with
// the file's factor, or a beep when the file has no such parcel.
TEST(CroquisPrincipal, LocalizarParcelaCentraOPita) {
    ConCroquis c;
    c.w->Sesion().Dat->AñadeCodigo(elementos_prueba::Cod("PMUC", 303, 1540));
    cldGElto e;
    elementos_prueba::Centroide(e, 1540, "PMUC", "15");
    e.Estilo(22);
    e.RefCat(Ref);
    e.X0 = 1040, e.Y0 = 2030;
    c.w->Sesion().Dat->AñadeElto(e);
    frmZorvi& g = *c.w->Hijas().fGraf;
    // Panoramica moves the view off the parcel first, so the centring check below means something.
    g.Motor().Panoramica();
    const int pitidos = c.e.avisos->pitidos;
    // An unknown reference beeps once, yet it is still recorded as the last reference asked for.
    c.w->LocalizarParcela("99999A99999999");
    EXPECT_EQ(c.e.avisos->pitidos, pitidos + 1);
    EXPECT_EQ(g.Motor().valUltimaRefCat(), "99999A99999999");
    // A known reference adds no beep and centres the view on the element's X0 and Y0, within one
    // unit.
    c.w->LocalizarParcela(Ref);
    EXPECT_EQ(c.e.avisos->pitidos, pitidos + 1);
    EXPECT_EQ(g.Motor().valUltimaRefCat(), Ref);
    EXPECT_DOUBLE_EQ(c.w->Sesion().FactorEscala, c.w->Sesion().Dat->FactorEscala());
    EXPECT_NEAR(g.Motor().LeerCentroX(), 1040, 1);
    EXPECT_NEAR(g.Motor().LeerCentroY(), 2030, 1);
}

// A parcel file of another reference: its own check's warning first, then
// the sketch's, and nothing open.
TEST(CroquisPrincipal, ParcelaDeOtraReferenciaAvisaDosVeces) {
    ConCroquis c;
    // The parcel file is made with a different reference recorded inside, so the parcel's own
    // check warns before the sketch does.
    c.r.Parcela(c.carpeta, "28079A00100300", {"01"}, 15, "28079A00100999");
    c.e.avisos->EsperaMensaje("Referencia catastral incorrecta en archivo ")
        .EsperaMensaje("Archivo de parcela 28079A00100300 no válido.");
    c.w->VisualizarCroquis("28079A00100300", "01");
    EXPECT_FALSE(c.w->Hijas().fCU1 || c.w->Sesion().DatCroquis || c.w->Sesion().ParcelaCroquis || c.w->Sesion().MathCroquis);
    EXPECT_EQ(c.e.avisos->mostrados.back().rfind("Visualizando croquis:  28079A00100300  01|", 0), 0u)
        << c.e.avisos->mostrados.back();
    EXPECT_TRUE(c.e.avisos->Agotado());
}

// A hidden sketch shown again by choosing its floor: the same window, the
// entry checked and the button "CC" pressed.
TEST(CroquisPrincipal, LaPlantaOcultaVuelveAVerse) {
    ConCroquis c;
    c.w->VisualizarCroquis(Ref, "01");
    frmZorvi* v = c.w->Hijas().fCU1.data();
    ASSERT_TRUE(v);
    // The "CC" button on toolbar 0 follows the Ver entry's checked state.
    QAction* cc = c.w->Boton(0, "CC");
    ASSERT_TRUE(cc);
    EXPECT_TRUE(cc->isChecked());
    c.e.avisos->EsperaMensaje("¿ Desea cerrar completamente el croquis ?", vbNo);
    c.Entrada()->trigger();
    EXPECT_FALSE(cc->isChecked());
    EXPECT_FALSE(v->parentWidget()->isVisible());
    c.w->VisualizarCroquis(Ref, "01");
    EXPECT_EQ(c.w->Hijas().fCU1.data(), v);
    EXPECT_TRUE(v->parentWidget()->isVisible());
    EXPECT_TRUE(c.Entrada()->isChecked());
    EXPECT_TRUE(cc->isChecked());
    EXPECT_TRUE(c.e.avisos->Agotado());
}

// A floor with nothing drawn opens like any other; its redraws keep the
// parcel's stored sheet.
TEST(CroquisPrincipal, PlantaVaciaSeMuestra) {
    ConCroquis c;
    c.CambiaParcela([](clParcela& p) {
        std::unique_ptr<clDat> doc;
        // CrearPlanta gives an empty string on success. The new floor is marked modified before
        // GuardaSiModificado, so it is written even though nothing is drawn.
        ASSERT_EQ(p.CrearPlanta("02", "VACIA", 1, doc), "");
        doc->MarcaModificado();
        doc->GuardaSiModificado(false, false);
    });
    c.w->VisualizarCroquis(Ref, "02");
    ASSERT_TRUE(c.w->Hijas().fCU1);
    c.w->Hijas().fCU1->Motor().ReDibuja();
    QApplication::processEvents();
    DescParcela d;
    c.w->Sesion().ParcelaCroquis->DatosGenerales(d);
    const HojaCaratula h = CalculaHojaCaratula(d, *c.w->Sesion().DatCroquis, "02");
    // The empty floor's title block keeps the scale stored in the parcel's data.
    EXPECT_DOUBLE_EQ(h.D.Escala, d.Escala);
    EXPECT_TRUE(c.e.avisos->Agotado());
}
