// The Ayuda and Ventana menus through the real window: the documents in the
// viewer, the about window and support, the sub-parcel references, the
// tiles, and the data root dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/base/DocumentoRtf.h"
#include "core/base/defGeneral.h"
#include "mainwin/ventanas/frmInfoPath.h"
#include "mainwin/ventanas/frmVerContenido.h"
#include "mainwin/ventanas/frmVondAcerca.h"
#include "platform/Archivos.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "raster/ventanas/frmDatImag.h"
#include "tests/support/VentanaRegistrada.h"
#include "sketch/defCroquis.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"

namespace fs = std::filesystem;


TEST(AyudaPrincipal, DocumentosEnElVisor) {
    EntornoPrincipal e;
    EscribeArchivoSeguro(e.dir / "programa/ManualQuimbrel_30.rtf",
                         DocumentoRtf({{"Manual de prueba", 1, false}, {"Menú Archivo: abre planos.", 0, false},
                                       {"Un elemento", 0, true}}));
    auto w = e.Arranca();
    w->Ejecuta("mnuAyudaHistorico");  // missing: a beep, nothing opens
    EXPECT_EQ(e.avisos->pitidos, 1);
    std::string visto, titulo, etiqueta;
    AlAbrirse([&](QWidget* m) {
        auto* v = dynamic_cast<frmVerContenido*>(m);
        ASSERT_TRUE(v);
        visto = v->RTextBox->toPlainText().toStdString();
        titulo = v->windowTitle().toStdString();
        etiqueta = v->lblCopyRight->text().toStdString();
        v->txtBusqueda->setText(QStringLiteral("archivo"));
        v->BuscarSiguiente();
        EXPECT_EQ(v->RTextBox->textCursor().selectedText().toStdString(), "Archivo");
        v->txtBusqueda->setText(QStringLiteral("no aparece"));
        e.avisos->EsperaMensaje("No se encontró el texto: no aparece");
        v->BuscarSiguiente();
        EXPECT_EQ(e.avisos->botonesMostrados.back(), vbExclamation);
        EXPECT_EQ(v->cmdSalir->text(), "&Cerrar");
        v->cmdSalir->click();
    });
    w->Ejecuta("mnuAyudaTemas");
    EXPECT_EQ(titulo, "Contenido de Quimbrel");
    EXPECT_EQ(etiqueta, "Selvatro");
    EXPECT_NE(visto.find("Manual de prueba"), std::string::npos);
    EXPECT_NE(visto.find("Menú Archivo: abre planos."), std::string::npos);
    EXPECT_NE(visto.find("Un elemento"), std::string::npos);
    // The text that is nowhere is told, not beeped.
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_TRUE(e.avisos->Agotado());
}

// A help document too long to be one beeps as a missing one; no window opens.
TEST(AyudaPrincipal, DocumentoDemasiadoLargoPita) {
    EntornoPrincipal e;
    const std::string ruta = e.dir / "programa/ManualQuimbrel_30.rtf";
    EscribeArchivoSeguro(ruta, DocumentoRtf({{"Manual", 1, false}}));
    fs::resize_file(ruta, MaxDocumentoRtf + 1);
    auto w = e.Arranca();
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            abierta = true;
            m->close();
        }
    });
    w->Ejecuta("mnuAyudaTemas");
    QApplication::processEvents();
    EXPECT_FALSE(abierta);
    EXPECT_EQ(e.avisos->pitidos, 1);
}

TEST(AyudaPrincipal, AcercaDeYSoporte) {
    EntornoPrincipal e;
    std::ofstream(e.dir / "programa/quimbrel") << "ejecutable";
    auto w = e.Arranca();
    w->Sesion().ModoSoloConsulta = true;
    std::string version, titulo, descripcion;
    bool soporte = false;
    AlAbrirse([&](QWidget* m) {
        auto* a = dynamic_cast<frmVondAcerca*>(m);
        ASSERT_TRUE(a);
        version = a->lblVersion->text().toStdString();
        titulo = a->windowTitle().toStdString();
        descripcion = a->lblDescripcion->text().toStdString();
        AlAbrirse([&](QWidget* s) {
            soporte = dynamic_cast<frmSoporte*>(s) != nullptr;
            s->close();
        });
        a->cmdSoporte->click();  // closes the about window when the support window closes
    });
    w->Ejecuta("mnuAyudaAcerca");
    EXPECT_TRUE(soporte);
    EXPECT_EQ(titulo, "Acerca de Quimbrel");
    EXPECT_EQ(version.rfind("Versión 1.0.0  (", 0), 0u) << version;
    EXPECT_NE(version.find(")\n(Sólo Consulta)"), std::string::npos) << version;
    EXPECT_EQ(descripcion, "Digitalización y mantenimiento cartográfico del sistema Selvatro.");
    // Without the executable file: no date.
    frmVondAcerca a;
    a.valFileEXE(e.dir / "no_existe");
    a.valSoloConsulta(false);
    a.Carga();
    EXPECT_EQ(a.lblVersion->text().toStdString(), "Versión 1.0.0");
}

TEST(VentanasPrincipal, MosaicosSoloConVentanaGrafica) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    w->resize(1000, 800);
    w->TextNuevo("texto");
    QMdiSubWindow* texto = w->Hijas().frmTexto->parentWidget()->inherits("QMdiSubWindow")
                               ? static_cast<QMdiSubWindow*>(w->Hijas().frmTexto->parentWidget())
                               : nullptr;
    ASSERT_TRUE(texto);
    texto->setGeometry(5, 5, 100, 100);
    w->Ejecuta("mnuWindowTileHorizontal");  // no graphic window: nothing happens
    EXPECT_EQ(texto->geometry(), QRect(5, 5, 100, 100));
    auto* grafica = new frmZorvi;
    QMdiSubWindow* g = w->Controles().mdiArea->addSubWindow(grafica);
    g->show();
    w->Hijas().fGraf = grafica;
    const QRect area = w->Controles().mdiArea->viewport()->rect();
    w->Ejecuta("mnuWindowTileHorizontal");
    EXPECT_EQ(texto->geometry().width(), area.width());
    EXPECT_EQ(g->geometry().width(), area.width());
    EXPECT_EQ(texto->geometry().height() + g->geometry().height(), area.height());
    w->PulsaBoton(0, "MosaicV");
    EXPECT_EQ(texto->geometry().height(), area.height());
    EXPECT_EQ(texto->geometry().width() + g->geometry().width(), area.width());
    w->Ejecuta("mnuWindowCascade");
    EXPECT_NE(texto->geometry().topLeft(), g->geometry().topLeft());
}

TEST(CarpetaRaiz, CancelarReparaYAceptarCreaLasNueve) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    // Cancel: no setting changes, but a missing folder is made again.
    fs::remove_all(e.Raiz() + "/DatFmt");
    AlAbrirse([&](QWidget* m) {
        auto* d = dynamic_cast<frmInfoPath*>(m);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblActual->text().toStdString(), e.Raiz());
        d->cmdCancelar->click();
    });
    w->Ejecuta("mnuVerOpcionesCarpeta");
    EXPECT_TRUE(fs::is_directory(e.Raiz() + "/DatFmt"));
    EXPECT_EQ(e.Ajuste("Instal", "DatInc"), "<ninguno>");

    // A new root inside a chosen folder: "¿Desea crearla nueva?", then "¿Está seguro?".
    fs::create_directories(e.dir / "nueva");
    const std::string raiz = e.dir / "nueva/Selvatro";
    e.avisos->EsperaMensaje("La carpeta " + raiz + " no existe.", vbYes)
        .EsperaMensaje("Nueva carpeta " + raiz + "\r\n¿Está seguro?", vbNo)
        .EsperaMensaje("Nueva carpeta " + raiz, vbYes)
        .EsperaMensaje("Ok, nueva carpeta: " + raiz);
    AlAbrirse([&](QWidget* m) {
        auto* d = dynamic_cast<frmInfoPath*>(m);
        ASSERT_TRUE(d);
        d->FijaCarpeta(e.dir / "nueva");
        EXPECT_EQ(d->cmdNuevaSelvatro->text().toStdString(), raiz);
        d->cmdNuevaSelvatro_Click();  // No to "¿Está seguro?": the dialog stays, nothing saved
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(e.Ajuste("Instal", "DatExp"), "<ninguno>");
        EXPECT_TRUE(fs::is_directory(raiz));  // the new empty folder stays
        d->cmdAceptar_Click();
    });
    w->Ejecuta("mnuVerOpcionesCarpeta");
    for (const char* k : {"DatGraf", "DatAlfa", "DatGen", "DatFmt", "DatImag", "DatCrq", "DatSimb", "DatInc", "DatExp"}) {
        EXPECT_EQ(e.Ajuste("Instal", k), raiz + "/" + k) << k;
        EXPECT_TRUE(fs::is_directory(raiz + "/" + k)) << k;
    }
    EXPECT_EQ(w->Sesion().Rutas.PathDatGraf, raiz + "/DatGraf/");
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(CarpetaRaiz, RaizQueEsArchivoYArchivoAbierto) {
    EntornoPrincipal e;
    auto w = e.Arranca();
    std::ofstream(e.dir / "soy_archivo") << "x";
    e.avisos->EsperaMensaje("Nueva carpeta", vbYes).EsperaMensaje("no existe ni se puede crear");
    AlAbrirse([&](QWidget* m) {
        auto* d = dynamic_cast<frmInfoPath*>(m);
        ASSERT_TRUE(d);
        d->setWindowTitle(QString::fromStdString(e.dir / "soy_archivo"));
        d->cmdAceptar_Click();
        EXPECT_TRUE(d->isVisible());
        d->cmdCancelar->click();
    });
    w->Ejecuta("mnuVerOpcionesCarpeta");
    EXPECT_EQ(e.Ajuste("Instal", "DatInc"), "<ninguno>");
    EXPECT_TRUE(fs::is_regular_file(e.dir / "soy_archivo"));
    EXPECT_TRUE(e.avisos->Agotado());
    // With a graphic file open both folder commands only beep.
    w = ArrancaConArchivo(e);
    const int p = e.avisos->pitidos;
    w->Ejecuta("mnuVerOpcionesCarpeta");
    w->Ejecuta("mnuVerOpcionesDatImag");
    EXPECT_EQ(e.avisos->pitidos, p + 2);
    w->CerrarArchivoGrafico();
}

// The image folder: the dialog opens on the family caption; a new folder
// accepted becomes the image folder; after a cancel a missing folder is
// made again inside the data root (never at the top of its volume), and one
// that cannot be made is not saved.
TEST(CarpetaRaiz, CarpetaDeImagenes) {
    EntornoPrincipal e;
    VentanaRegistrada<VentanaHerramienta, QWidget*> previa(Ventanas::frmDatImag, {});
    RegistraVentanasImagenes();
    auto w = e.Arranca();
    fs::create_directories(e.dir / "otra.sitio");
    const std::string nueva = e.dir / "otra.sitio/DatImag";
    e.avisos->EsperaMensaje("Nueva carpeta de imágenes", vbYes).EsperaMensaje("Ok, nueva carpeta de imágenes");
    AlAbrirse([&](QWidget* m) {
        auto* d = dynamic_cast<frmDatImag*>(m);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblCopyRight->text(), "Selvatro");
        EXPECT_EQ(d->lblActual->text().toStdString(), defGeneral::AbreviaTexto(e.Raiz() + "/DatImag", 52));
        d->FijaCarpeta(e.dir / "otra.sitio");
        d->cmdAceptar_Click();
    });
    w->Ejecuta("mnuVerOpcionesDatImag");
    EXPECT_EQ(w->Sesion().Rutas.PathDatImag, nueva + "/");
    EXPECT_EQ(e.Ajuste("Instal", "DatImag"), nueva);

    // Cancel with the folder gone: made again inside the data root.
    fs::remove_all(nueva);
    AlAbrirse([](QWidget* m) { dynamic_cast<frmDatImag*>(m)->cmdCancelar->click(); });
    w->Ejecuta("mnuVerOpcionesDatImag");
    EXPECT_EQ(e.Ajuste("Instal", "DatImag"), e.Raiz() + "/DatImag");
    EXPECT_EQ(w->Sesion().Rutas.PathDatImag, e.Raiz() + "/DatImag/");
    EXPECT_TRUE(fs::is_directory(e.Raiz() + "/DatImag"));

    // A setting naming a missing folder, and none can be made in the data
    // root: nothing saved, the image folder in use kept.
    fs::remove_all(e.Raiz() + "/DatImag");
    std::ofstream(e.Raiz() + "/DatImag") << "x";
    e.ajustes.Guarda("Selvatro", "Instal", "DatImag", e.dir / "falta/DatImag");
    e.avisos->EsperaMensaje("No se pudo crear la carpeta de imágenes " + e.Raiz() + "/DatImag");
    AlAbrirse([](QWidget* m) { dynamic_cast<frmDatImag*>(m)->cmdCancelar->click(); });
    w->Ejecuta("mnuVerOpcionesDatImag");
    EXPECT_EQ(w->Sesion().Rutas.PathDatImag, e.Raiz() + "/DatImag/");
    EXPECT_EQ(e.Ajuste("Instal", "DatImag"), e.dir / "falta/DatImag");
    EXPECT_TRUE(fs::is_regular_file(e.Raiz() + "/DatImag"));
    EXPECT_TRUE(e.avisos->Agotado());
    EXPECT_EQ(e.avisos->pitidos, 0);
}

// The sketch references: the general floor's listing under the family's
// caption, in a fixed-pitch font, the caret at the start; with or without a
// file, and over another report.
TEST(AyudaPrincipal, ReferenciasDeSubparcela) {
    EntornoPrincipal e;
    const auto comprueba = [&](frmVondMain& w) {
        w.Entrada("mnuAyudaReferencias")->trigger();
        // The tables the main window loaded at its start.
        const std::string listado = defCroquis::ListadoCodificacionCentroides(15, "", "GN");
        EXPECT_NE(listado.find("DARSENA"), std::string::npos);
        ASSERT_TRUE(w.Hijas().frmTexto);
        EXPECT_EQ(w.Hijas().frmTexto->Texto(), w.Sesion().TextoFamilia + "\r\n\r\n" + listado + "\r\n");
        EXPECT_TRUE(w.Hijas().frmTexto->parentWidget()->isVisible());
        EXPECT_TRUE(w.Entrada("mnuVerTexto")->isChecked());
        const QFont f = w.Hijas().frmTexto->txtDis->font();
        EXPECT_EQ(f.family().toStdString(), "Liberation Mono");
        EXPECT_EQ(f.pointSize(), 9);
        EXPECT_FALSE(f.bold());
        EXPECT_EQ(w.Hijas().frmTexto->txtDis->textCursor().position(), 0);
        EXPECT_EQ(e.avisos->pitidos, 0);
    };
    {
        auto w = e.Arranca();
        ASSERT_TRUE(w->Entrada("mnuAyudaReferencias")->isEnabled());
        comprueba(*w);
    }
    auto w = ArrancaConArchivo(e);
    w->TextFont("Arial", 12, true);
    w->TextNuevo("Un informe anterior");
    comprueba(*w);
    EXPECT_EQ(w->Hijas().frmTexto->Texto().find("Un informe anterior"), std::string::npos);
}
