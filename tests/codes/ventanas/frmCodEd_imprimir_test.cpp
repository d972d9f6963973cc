// The code editor's printing and code-set buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "codes/ventanas/frmCodSel.h"
#include "platform/qt/ImpresoraQt.h"
#include "tests/codes/ventanas/EditorPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/PaginaPdf.h"

// Drives the code editor's print and select buttons through the EditorPrueba harness, installing
// either a recording printer or a Qt printer that writes a PDF so the output can be inspected.
// Each test seeds the document with codes, opens the editor, installs the printer with
// valImpresora, queues the expected dialogs and answers on the guion, then presses a button. It
// then checks beeps, the recorded printer operations, status messages and the list. Answers must
// be queued before the press that shows their dialog, because dialogs are answered from the script
// rather than by a user.
TEST(frmCodEdImprimir, ListaVaciaSoloPita) {
    EditorPrueba e;
    ImpresoraGrabadora imp;
    e.Abre();
    e.f->valImpresora(&imp);
    e.Pulsa("cmdImprimir");
    EXPECT_EQ(e.guion->pitidos, 1);
    EXPECT_TRUE(imp.ops.empty());
}

TEST(frmCodEdImprimir, CancelarNoImprimeNada) {
    EditorPrueba e;
    ImpresoraGrabadora imp;
    e.doc.Codigo("A", 201);
    e.Abre();
    e.f->valImpresora(&imp);
    // The prompt names the font and size; answering Cancel must leave the printer untouched, so no
    // operation and no sent document is recorded.
    e.guion->EsperaMensaje("Prepare la impresora.\nFuente: Courier New\nTamaño: 10\n", vbCancel);
    e.Pulsa("cmdImprimir");
    EXPECT_TRUE(imp.ops.empty());
    EXPECT_EQ(imp.documentosEnviados, 0);
}

TEST(frmCodEdImprimir, ListaEnPdf) {
    EditorPrueba e;
    CarpetaPrueba carpeta;
    ImpresoraQt imp(carpeta / "lista.pdf");
    e.doc.Codigo("VIA", 201, 0x3F00, 0, "Eje de vía");
    e.doc.Codigo("POZO", 101, 0x1000, 0, "Pozo de registro");
    e.doc.Codigo("CALLE", 301);
    e.Abre(false, false, false, "POZO");
    e.f->valImpresora(&imp);
    e.guion->EsperaMensaje("Prepare la impresora.", vbOK);
    e.Pulsa("cmdImprimir");
    // Imprimiendo... is the second-to-last status message, so one more message is posted after it.
    EXPECT_EQ(e.ev.mensajes[e.ev.mensajes.size() - 2], "Imprimiendo...");
    EXPECT_EQ(e.f->valCodigo(), "POZO") << "the current code comes back";
    ASSERT_EQ(pdf::Paginas(carpeta / "lista.pdf"), 1);
    const std::string texto = pdf::Texto(carpeta / "lista.pdf");
    for (const char* t : {"(Lista de Códigos)", "Página 1", "CALLE", "Pozo de registro", "Eje de vía",
                          "Número de códigos: 3", "(Sb):Punto"})
        EXPECT_NE(texto.find(t), std::string::npos) << t;
    // The codes follow the chooser's alphabetical order.
    EXPECT_LT(texto.find("CALLE"), texto.find("POZO"));
    EXPECT_LT(texto.find("POZO"), texto.find("VIA"));
    EXPECT_NE(pdf::Fuentes(carpeta / "lista.pdf").find("Mono"), std::string::npos) << "Courier New, by its alias";
}

TEST(frmCodEdImprimir, ErrorDeImpresoraSeMuestraYSeAnula) {
    EditorPrueba e;
    ImpresoraGrabadora imp;
    // An unprepared printer makes the job fail; the scripted error text is shown and the job must
    // be cancelled exactly once.
    imp.preparada = false;
    e.doc.Codigo("A", 201);
    e.Abre();
    e.f->valImpresora(&imp);
    e.guion->EsperaMensaje("Prepare la impresora.", vbOK)
        .EsperaMensaje("Error 482: La impresora no está preparada. (ImprimirLista)");
    e.Pulsa("cmdImprimir");
    EXPECT_EQ(imp.anulados, 1);
    EXPECT_EQ(e.f->valCodigo(), "A");
}

TEST(frmCodEdImprimir, SeleccionarAbreLosConjuntosYRehaceLaLista) {
    EditorPrueba e;
    e.doc.Codigo("A", 201, 0x0100);
    e.Abre();
    bool abierto = false;
    // The dialog is modal: accept it as soon as it shows.
    QTimer vigia;
    // A zero-interval timer lets this callback run inside the modal dialog's own event loop, the
    // point where the dialog can be reached before the press returns; the timer is stopped before
    // accepting so later ticks do nothing.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* d = dynamic_cast<frmCodSel*>(QApplication::activeModalWidget())) {
            abierto = true;
            vigia.stop();
            d->accept();
        }
    });
    vigia.start(0);
    e.Pulsa("cmdSelec");
    EXPECT_TRUE(abierto);
    EXPECT_EQ(e.doc->ModoVisualizacion(), 0x0100);
    EXPECT_EQ(e.Filas(), QStringList{"A"});
}
