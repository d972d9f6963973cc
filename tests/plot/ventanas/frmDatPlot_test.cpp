// The plot dialog driven as the operator does: its load with and without a
// document, keys and closing, the limits pages, the boxes' checks, its
// commands, and a real plot to PDF measured on the rendered page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/base/defGeneral.h"
#include "core/plumas/clPlot.h"
#include "plot/ventanas/frmDatPlot.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/PlotEnPdf.h"
#include "tests/support/SistemaVentanas.h"
#include "tests/plot/ventanas/dialogo_trazado.h"

using namespace dialogo_trazado;

TEST(frmDatPlot, CargaConDocumento) {
    Cuadrado c;
    Entorno e;
    frmDatPlot d;
    d.valCopyRight("SelvatroPlus");
    d.valDatActual(&*c.d);
    d.valclP(&e.plot);
    Muestra(d);
    d.grab().save(QString::fromStdString(std::string(QUIMBREL_BIN) + "/../frmDatPlot.png"));
    EXPECT_EQ(d.windowTitle(), "Imprimir");
    EXPECT_EQ(T(d.lblCopyRight), "Selvatro");
    EXPECT_EQ(d.Pagina(), 0);
    EXPECT_TRUE(d.picGeneral->isVisible());
    EXPECT_FALSE(d.picRectangulo->isVisible());
    EXPECT_TRUE(d.optArgActual->isChecked());
    EXPECT_FALSE(d.cmdArgExaminar->isEnabled());
    EXPECT_EQ(d.DatTrazar(), &*c.d);
    EXPECT_TRUE(d.cmdAceptar->isEnabled());
    EXPECT_EQ(d.cmdAceptar->text(), "Im&primir");
    EXPECT_FALSE(d.cmdAvanzado->isVisible());
    EXPECT_FALSE(d.optSalVistaP->isVisible());
    EXPECT_EQ(d.optSalPrinter->text(), "Impresora predeterminada Grabadora");
    EXPECT_EQ(T(d.txtRecEscala), "500.0000");
    EXPECT_EQ(T(d.txtRecAncho), "20.0000");
    EXPECT_EQ(T(d.lblEscalaRef), "500");
    EXPECT_TRUE(d.optRectangulo->isChecked());
    EXPECT_TRUE(d.optSelActivos->isChecked());
    EXPECT_EQ(c.d->ModoVisualizacion(), 8192);
    EXPECT_FALSE(d.cmdSeleccion->isEnabled());
    EXPECT_TRUE(d.optColorP->isChecked());
    EXPECT_TRUE(d.optHorizontal->isChecked());
    EXPECT_TRUE(d.imgHorizontal->isVisible());
    EXPECT_FALSE(d.imgVertical->isVisible());
    EXPECT_EQ(d.imgVertical->pixmap().size(), QSize(24, 40));
    EXPECT_EQ(d.imgHorizontal->pixmap().size(), QSize(40, 24));
    EXPECT_EQ(T(d.lblXOrigen), trazado::EtiquetaMaximo(e.plot.XMax()));
    EXPECT_EQ(T(d.txtXOrigen), "25,00");
    EXPECT_EQ(T(d.txtTitulo), c.d.ruta.substr(0, 64));
    // The standard sheet: only the title text and the crosses' width,
    // colour and distance can be changed.
    EXPECT_TRUE(d.chkMinutaStd->isChecked());
    EXPECT_FALSE(d.chkEje->isEnabled());
    EXPECT_FALSE(d.txtTamEsc->isEnabled());
    EXPECT_TRUE(d.txtTitulo->isEnabled());
    EXPECT_TRUE(d.txtGrosorEje->isEnabled());
    EXPECT_TRUE(d.chkColorEje->isEnabled());
    EXPECT_EQ(d.PathDatGraf().back(), '/');
    EXPECT_EQ(d.PathDatImag().substr(d.PathDatImag().size() - 8), "DatImag/");
    // A selection option sets the document's display mode.
    d.optSel[1]->click();
    EXPECT_EQ(c.d->ModoVisualizacion(), 512);
    EXPECT_TRUE(d.cmdSeleccion->isEnabled());
    d.optSelTodos->click();
    EXPECT_EQ(c.d->ModoVisualizacion(), 0);
    EXPECT_FALSE(d.cmdSeleccion->isEnabled());
    // Unticking the standard sheet gives each group its own box's state.
    d.chkMinutaStd->click();
    EXPECT_TRUE(d.chkEje->isEnabled());
    EXPECT_FALSE(d.txtGrosorEje->isEnabled());
    EXPECT_NE(d.txtGrosorEje->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    d.chkEje->click();
    EXPECT_TRUE(d.txtGrosorEje->isEnabled());
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmDatPlot, SinDocumentoEligeArchivoOCierraSinPreguntar) {
    Cuadrado c;
    Entorno e;
    {
        frmDatPlot d;
        d.valclP(&e.plot);
        e.guion->EsperaAbrir("");
        EXPECT_EQ(d.exec(), QDialog::Rejected);
        EXPECT_FALSE(d.optArgActual->isEnabled());
        EXPECT_TRUE(d.optArgOtro->isChecked());
        EXPECT_TRUE(e.guion->Agotado());
    }
    // A file chosen on disk is opened read-only and becomes the document.
    c.d->GuardaSiModificado(false, false);
    const std::string copia = c.d.CopiaArchivo("otro.slv");
    frmDatPlot d;
    d.valclP(&e.plot);
    e.guion->EsperaAbrir(copia);
    d.Form_Load();
    ASSERT_TRUE(d.DatTrazar());
    EXPECT_NE(d.DatTrazar(), &*c.d);
    EXPECT_TRUE(d.DatTrazar()->SoloConsulta());
    EXPECT_EQ(d.DatTrazar()->NombreArchivo(), copia);
    EXPECT_TRUE(d.cmdAceptar->isEnabled());
    EXPECT_EQ(T(d.lblArchivo), defGeneral::AbreviaTexto(copia, 34));
    d.show();
    QApplication::processEvents();
    // Limits never accepted: the error, and no sheet.
    e.guion->EsperaMensaje("Error GRAF-520: No hay datos de trazado (clDat)");
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.UltimoTrazado(), trazado::FinTrazado::SinLimites);
    EXPECT_EQ(e.imp.documentosEnviados, 0);
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    ASSERT_EQ(d.Pagina(), 0);
    // Read-only: the run asks only whether to print.
    e.guion->EsperaMensaje("Imprimir " + copia, vbCancel);
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.UltimoTrazado(), trazado::FinTrazado::Cancelado);
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmDatPlot, TeclasYCierre) {
    Abierto a;
    auto& [c, e, d] = a;
    // Enter moves on (the box is checked and rewritten); Escape is dropped.
    Escribe(d.txtXOrigen, "30");
    EXPECT_EQ(T(d.txtXOrigen), "30.00");
    EXPECT_EQ(QApplication::focusWidget(), d.txtYOrigen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // A limits page cannot be closed.
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 1);
    EXPECT_FALSE(d.cmdCancelar->isVisible());
    EXPECT_EQ(d.cmdAceptar->text(), "&Aceptar");
    d.close();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(e.guion->pitidos, 1);
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 0);
    // The general page asks.
    e.guion->EsperaMensaje("¿ Realmente desea cerrar Imprimir ?", vbNo);
    QTest::mouseClick(d.cmdCancelar, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(e.guion->botonesMostrados.back(), vbYesNo + vbQuestion);
    e.guion->EsperaMensaje("¿ Realmente desea cerrar Imprimir ?", vbYes);
    QTest::mouseClick(d.cmdCancelar, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmDatPlot, PaginasDeLimites) {
    Abierto a;
    auto& [c, e, d] = a;
    // The rectangle: accepted, bit 4 set, back to the general page.
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    ASSERT_EQ(d.Pagina(), 1);
    Escribe(d.txtRecEscala, "1000");
    EXPECT_EQ(T(d.txtRecEscala), "1000.0000");
    EXPECT_EQ(T(d.txtCoefText), "0.50");
    EXPECT_EQ(T(d.lblEscalaDib), "1000");
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 0);
    EXPECT_EQ(d.Parametros().Banderas, BloqueParametrosGraf::HojaRectangulo);
    EXPECT_EQ(d.Parametros().RecEscala, 1000);
    // The trapezoid: corners out of order keep the page.
    d.optTrapezoide->click();
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    ASSERT_EQ(d.Pagina(), 2);
    const char* diamante[] = {"150", "100", "100", "150", "150", "200", "200", "150"};
    for (int i = 0; i < 8; ++i) Escribe(d.txtTra[i], diamante[i]);
    e.guion->EsperaMensaje(trazado::MensajeEsquinas());
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 2);
    EXPECT_EQ(e.guion->botonesMostrados.back(), vbOKOnly + vbExclamation);
    const char* bueno[] = {"100", "300", "100", "400", "200", "400", "200", "300"};
    for (int i = 0; i < 8; ++i) Escribe(d.txtTra[i], bueno[i]);
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d.Pagina(), 0);
    EXPECT_EQ(d.Parametros().Banderas, BloqueParametrosGraf::HojaRectangulo | BloqueParametrosGraf::HojaTrapezoide);
    EXPECT_EQ(d.Parametros().EsTrapezoide, -1);
    EXPECT_TRUE(e.guion->Agotado());
}

// The square at 1:500 on a 25 m sheet, 20 mm from the paper's corner, with
// no standard sheet around it.
void SoloElCuadrado(frmDatPlot& d) {
    d.chkMinutaStd->click();
    QTest::mouseClick(d.cmdLimites, Qt::LeftButton);
    Escribe(d.txtRecEscala, "500");
    Escribe(d.txtRecXOrigen, "990");
    Escribe(d.txtRecYOrigen, "1990");
    Escribe(d.txtRecAncho, "25");
    Escribe(d.txtRecAlto, "25");
    QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
    ASSERT_EQ(d.Pagina(), 0);
    Escribe(d.txtXOrigen, "20");
    Escribe(d.txtYOrigen, "20");
}

TEST(frmDatPlot, ImprimeAEscalaEnPdf) {
    PlotEnPdf pdf(297, 420, 5);  // landscape: 420 by 297
    GuionAvisos guion;
    SistemaPruebaVentanas sistema;
    Sistema* anterior = &::sistema();
    sistema.carpetaConfiguracion = pdf.dir.Ruta();
    sistema.carpetaPrograma = QUIMBREL_BIN;
    Cuadrado c;
    InstalaSistema(&sistema);
    {
        frmDatPlot d;
        d.valDatActual(&*c.d);
        d.valclP(&pdf.plot);
        Muestra(d);
        SoloElCuadrado(d);
        if (HasFatalFailure()) return InstalaSistema(anterior);
        guion->EsperaMensaje("¿Desea guardar los valores del trazado?", vbYes);
        QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
        EXPECT_EQ(d.UltimoTrazado(), trazado::FinTrazado::Impreso);
        EXPECT_EQ(d.windowTitle(), "Imprimir");
        EXPECT_TRUE(d.cmdCancelar->isEnabled());
        EXPECT_TRUE(guion->Agotado());
    }
    InstalaSistema(anterior);
    // Stored in the document on Yes, the caption point zeroed.
    BloqueParametrosGraf b;
    c.d->BloqueParametros(b);
    EXPECT_EQ(b.Banderas, BloqueParametrosGraf::HojaRectangulo);
    EXPECT_EQ(b.RecEscala, 500);
    EXPECT_EQ(b.XPie, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf.Ruta()));
    EXPECT_EQ(pdf::Paginas(pdf.Ruta()), 1);
    EXPECT_NE(pdf::Texto(pdf.Ruta()).find("Selvatro"), std::string::npos) << pdf::Texto(pdf.Ruta());
    // The square's two vertical sides, measured along its middle row.
    pdf::Pagina p(pdf.Ruta(), 1, 600);
    ASSERT_TRUE(p.Valida());
    const QImage& img = p.Imagen();
    int mejorFila = -1, izquierda = -1, derecha = -1;
    for (int fila = 0; fila < img.height() && mejorFila < 0; fila += 40) {
        std::vector<int> oscuros;
        for (int x = 0; x < img.width(); ++x) {
            const QColor k = img.pixelColor(x, fila);
            if (k.red() < 100 && k.green() < 100 && k.blue() < 100) oscuros.push_back(x);
        }
        // A row through the square crosses exactly its two sides.
        if (oscuros.size() >= 2 && oscuros.back() - oscuros.front() > 1000 && oscuros.size() < 200) {
            mejorFila = fila;
            izquierda = oscuros.front();
            derecha = oscuros.back();
        }
    }
    ASSERT_GE(mejorFila, 0);
    // Both sides are lines of the same width: left edge to left edge.
    int finIzquierda = izquierda;
    while (finIzquierda + 1 < img.width() && img.pixelColor(finIzquierda + 1, mejorFila).red() < 100) ++finIzquierda;
    int inicioDerecha = derecha;
    while (inicioDerecha > 0 && img.pixelColor(inicioDerecha - 1, mejorFila).red() < 100) --inicioDerecha;
    const double mm = ((inicioDerecha + derecha) / 2.0 - (izquierda + finIzquierda) / 2.0) * 25.4 / 600;
    EXPECT_NEAR(mm, 200, 0.3);
}

// With a PDF printer, the output line names the file the print is written
// to: after an earlier print of the session, and with a numbered file left
// by another session, the next free name; after each print, the one after.
TEST(frmDatPlot, LaSalidaNombraElArchivoQueSeEscribe) {
    PlotEnPdf pdf(297, 420, 5);
    pdf.imp.Mueve(1, 1);
    pdf.imp.Linea(5, 5);
    ASSERT_TRUE(pdf.imp.FinDocumento());
    ASSERT_TRUE(std::filesystem::exists(pdf.Ruta()));
    std::ofstream(pdf.dir / "plano-2.pdf") << "de otra sesión";
    GuionAvisos guion;
    Cuadrado c;
    struct Instalado {
        SistemaPruebaVentanas sistema;
        Sistema* anterior = &::sistema();
        explicit Instalado(const std::string& carpeta) {
            sistema.carpetaConfiguracion = carpeta;
            sistema.carpetaPrograma = QUIMBREL_BIN;
            InstalaSistema(&sistema);
        }
        ~Instalado() { InstalaSistema(anterior); }
    } instalado(pdf.dir.Ruta());
    {
        frmDatPlot d;
        d.valDatActual(&*c.d);
        d.valclP(&pdf.plot);
        Muestra(d);
        const std::string prefijo = "Impresora predeterminada ";
        EXPECT_EQ(d.optSalPrinter->text().toStdString(), prefijo + pdf.dir / "plano-3.pdf");
        SoloElCuadrado(d);
        for (const char* siguiente : {"plano-4.pdf", "plano-5.pdf"}) {
            if (HasFatalFailure()) break;
            const std::string anunciado = d.optSalPrinter->text().toStdString().substr(prefijo.size());
            guion->EsperaMensaje("¿Desea guardar los valores del trazado?", vbNo);
            QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
            ASSERT_EQ(d.UltimoTrazado(), trazado::FinTrazado::Impreso);
            EXPECT_EQ(pdf.imp.Escritos().back(), anunciado);
            EXPECT_EQ(pdf::Paginas(anunciado), 1);
            EXPECT_EQ(d.optSalPrinter->text().toStdString(), prefijo + pdf.dir / siguiente);
        }
        EXPECT_TRUE(guion->Agotado());
    }
    EXPECT_EQ(std::ifstream(pdf.dir / "plano-2.pdf").get(), 'd');
}
