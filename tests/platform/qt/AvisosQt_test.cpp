// The Qt prompts: file filters and the answer of a message box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest-spi.h>

#include "platform/qt/AvisosQt.h"
#include "tests/support/AvisosGuion.h"

TEST(AvisosQt, FiltroDeArchivos) {
    struct Caso {
        const char* filtro;
        const char* qt;
    } casos[] = {
        {"Gráficos|*.slv|Todos|*.*", "Gráficos (*.slv);;Todos (*.*)"},
        {"Imágenes|*.bmp;*.jpg", "Imágenes (*.bmp *.jpg)"},
        // A description that shows its patterns does not show them twice.
        {"Entidades Lineales (*.eln)|*.eln", "Entidades Lineales (*.eln)"},
        {"Todos los formatos (*.bmp;*.jpg)|*.bmp;*.jpg|Formato JPEG (*.jpg)|*.jpg",
         "Todos los formatos (*.bmp *.jpg);;Formato JPEG (*.jpg)"},
        // Other words in brackets stay, and the patterns follow them.
        {"Tramos (urbana)|*.htr", "Tramos (urbana) (*.htr)"},
        {"Listas (*.lir)|*.lag", "Listas (*.lir) (*.lag)"},
    };
    for (const auto& c : casos) EXPECT_EQ(AvisosQt::FiltroQt(c.filtro), c.qt) << c.filtro;
}

TEST(AvisosQt, MensajeDevuelveLaRespuestaVb) {
    AvisosQt a;
    // Answers the box with "No" as soon as it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caja = qobject_cast<QMessageBox*>(w)) caja->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(a.Mensaje("¿Guardar?", vbYesNo + vbQuestion, "Quimbrel"), vbNo);
}

namespace {
// The captions of the buttons of the prompt that is open, sorted.
std::vector<std::string> Botones(QWidget* w) {
    std::vector<std::string> r;
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible()) r.push_back(b->text().toStdString());
    std::sort(r.begin(), r.end());
    return r;
}
}  // namespace

// The buttons speak Spanish whatever Qt translations are installed, and
// still give the answer of the button pressed.
TEST(AvisosQt, BotonesEnCastellano) {
    struct Caso {
        int botones;
        std::vector<std::string> textos;
        QMessageBox::StandardButton pulsa;
        int respuesta;
    } casos[] = {
        {vbOKOnly, {"Aceptar"}, QMessageBox::Ok, vbOK},
        {vbOKCancel, {"Aceptar", "Cancelar"}, QMessageBox::Cancel, vbCancel},
        {vbYesNo, {"&No", "&Sí"}, QMessageBox::Yes, vbYes},
        {vbYesNoCancel, {"&No", "&Sí", "Cancelar"}, QMessageBox::No, vbNo},
        {vbRetryCancel, {"&Reintentar", "Cancelar"}, QMessageBox::Retry, vbRetry},
        {vbAbortRetryIgnore, {"&Anular", "&Omitir", "&Reintentar"}, QMessageBox::Ignore, vbIgnore},
    };
    AvisosQt a;
    for (const Caso& c : casos) {
        std::vector<std::string> vistos;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            vistos = Botones(caja);
            caja->button(c.pulsa)->click();
        });
        EXPECT_EQ(a.Mensaje("Texto", c.botones + vbQuestion, "Quimbrel"), c.respuesta) << c.botones;
        EXPECT_EQ(vistos, c.textos) << c.botones;
    }
    // The input box: its default answer, accepted or cancelled.
    for (const bool aceptar : {true, false}) {
        std::vector<std::string> vistos;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!caja) return;
            vistos = Botones(caja);
            caja->setTextValue(caja->textValue() + "5");
            aceptar ? caja->accept() : caja->reject();
        });
        std::string r = "?";
        EXPECT_EQ(a.Entrada("¿ Huso (27-31) ?", "Cálculo", "30", r), aceptar);
        EXPECT_EQ(r, aceptar ? "305" : "");
        EXPECT_EQ(vistos, (std::vector<std::string>{"Aceptar", "Cancelar"}));
    }
}

// The file dialogs label their boxes and buttons in Spanish too.
TEST(AvisosQt, DialogosDeArchivoEnCastellano) {
    AvisosQt a;
    for (const bool guardar : {false, true}) {
        std::vector<std::string> etiquetas;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            for (auto e : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
                           QFileDialog::Reject})
                etiquetas.push_back(dlg->labelText(e).toStdString());
            dlg->reject();
        });
        DialogoArchivo d;
        d.titulo = "Archivo";
        d.filtro = "Gráficos|*.slv";
        EXPECT_EQ(guardar ? a.GuardarArchivo(d) : a.AbrirArchivo(d), "");
        EXPECT_EQ(etiquetas, (std::vector<std::string>{"Buscar en:", "&Nombre:", "Tipo:", guardar ? "&Guardar" : "&Abrir",
                                                         "Cancelar"}))
            << guardar;
    }
}

// A save dialog asks to replace an existing file unless its caller opens or
// creates the file and asks its own questions.
TEST(AvisosQt, ElDialogoDeGuardarPreguntaPorReemplazarSoloSiSeLePide) {
    AvisosQt a;
    for (const bool confirma : {true, false}) {
        bool pregunta = !confirma;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            pregunta = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
            dlg->reject();
        });
        DialogoArchivo d;
        d.titulo = "Lista";
        d.filtro = "Entidades Lineales (*.eln)|*.eln";
        d.confirmaReemplazo = confirma;
        EXPECT_EQ(a.GuardarArchivo(d), "");
        EXPECT_EQ(pregunta, confirma);
    }
}

namespace {
namespace fs = std::filesystem;

// Types a name into the real file dialog, as a user does (into the box that
// has the focus), and presses Enter. The path the dialog gives back, or ""
// when it refuses the name: it shows a message, keeps its button off or
// enters a folder, and stays open until it is cancelled.
std::string TecleaEnDialogo(DialogoArchivo d, bool guardar, const std::string& tecleado) {
    AvisosQt a;
    bool rechazado = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        // As a window manager does, the dialog that opens is the active window.
        QApplication::setActiveWindow(dlg);
        QWidget* foco = QApplication::focusWidget();
        if (!qobject_cast<QLineEdit*>(foco)) {
            ADD_FAILURE() << "el nombre no tiene el foco";
            dlg->reject();
            return;
        }
        QTest::keyClicks(foco, QString::fromStdString(tecleado));
        // A refusal may be a message box over the dialog.
        QTimer::singleShot(0, [&] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                rechazado = true;
                caja->reject();
            }
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (dlg->isVisible()) {
            rechazado = true;
            dlg->reject();
        }
    });
    const std::string r = guardar ? a.GuardarArchivo(d) : a.AbrirArchivo(d);
    return rechazado ? "" : r;
}

// The same name given to the scripted double: its answer, or "" when it
// fails the test because the real dialog would not give the name back.
std::string RespondeElDoble(DialogoArchivo d, bool guardar, const std::string& tecleado) {
    testing::TestPartResultArray fallos;
    std::string r;
    {
        testing::ScopedFakeTestPartResultReporter captura(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
        GuionAvisos g;
        guardar ? g->EsperaGuardar(tecleado) : g->EsperaAbrir(tecleado);
        r = guardar ? avisos().GuardarArchivo(d) : avisos().AbrirArchivo(d);
    }
    bool rechazado = false;
    for (int i = 0; i < fallos.size(); ++i) {
        const std::string m = fallos.GetTestPartResult(i).message();
        if (m.find("no devuelve") != std::string::npos)
            rechazado = true;
        else
            ADD_FAILURE() << m;
    }
    return rechazado ? "" : r;
}
}  // namespace

// Each mode of the file dialog takes what its callers ask, and the scripted
// double of the tests takes exactly what the real dialog takes.
TEST(AvisosQt, CadaModoDelDialogoYSuDobleTomanLoMismo) {
    const fs::path dir = fs::path(testing::TempDir()) / "modos_dialogo";
    fs::remove_all(dir);
    fs::create_directories(dir / "carpeta");
    std::ofstream(dir / "hoja.slv") << "x";
    const std::string d = dir.string();
    enum Dialogo { Abrir, Guardar };
    struct Caso {
        Dialogo dialogo;
        ModoArchivo modo;
        std::string tecleado;
        std::string devuelto;  // "" when the dialog refuses the name
    } casos[] = {
        {Abrir, ModoArchivo::Existente, "hoja.slv", d + "/hoja.slv"},
        {Abrir, ModoArchivo::Existente, "hoja", d + "/hoja.slv"},  // the default extension
        {Abrir, ModoArchivo::Existente, "nueva.slv", ""},
        {Abrir, ModoArchivo::Existente, d + "/carpeta", ""},  // it enters the folder
        {Abrir, ModoArchivo::Nombre, "nueva", d + "/nueva.slv"},
        {Abrir, ModoArchivo::Nombre, "hoja.slv", d + "/hoja.slv"},
        // A folder that is missing is the caller's to refuse, with its message.
        {Abrir, ModoArchivo::Nombre, d + "/falta/nueva.slv", d + "/falta/nueva.slv"},
        {Abrir, ModoArchivo::Nombre, d + "/carpeta", ""},
        {Guardar, ModoArchivo::Existente, "nueva", d + "/nueva.slv"},
        {Guardar, ModoArchivo::Existente, "hoja.slv", d + "/hoja.slv"},
        {Guardar, ModoArchivo::Existente, d + "/carpeta", ""},
        {Abrir, ModoArchivo::Carpeta, "carpeta", d + "/carpeta"},
        {Abrir, ModoArchivo::Carpeta, "hoja.slv", ""},
        {Abrir, ModoArchivo::Carpeta, "falta", ""},
    };
    for (const Caso& c : casos) {
        DialogoArchivo dlg;
        dlg.titulo = "Modo";
        dlg.filtro = "Archivos Gráficos (*.slv)|*.slv";
        dlg.carpetaInicial = d;
        dlg.extensionDefecto = "slv";
        dlg.modo = c.modo;
        dlg.confirmaReemplazo = false;
        const bool guardar = c.dialogo == Guardar;
        const std::string real = TecleaEnDialogo(dlg, guardar, c.tecleado);
        EXPECT_EQ(real, c.devuelto) << c.tecleado << " modo " << static_cast<int>(c.modo) << " guardar " << guardar;
        EXPECT_EQ(RespondeElDoble(dlg, guardar, c.tecleado), real)
            << c.tecleado << " modo " << static_cast<int>(c.modo) << " guardar " << guardar;
    }
    fs::remove_all(dir);
}

// A prompt opened while no window is active (right after another prompt
// closed, before the window manager activates a window again) belongs to the
// window the closed one belonged to while that window is shown, never to the
// main window behind it, which would come over the tool window the user is in.
TEST(AvisosQt, SinVentanaActivaElAvisoEsDeLaVentanaDelAvisoAnterior) {
    QWidget principal, herramienta;
    principal.show();
    herramienta.show();
    AvisosQt a(&principal);
    std::vector<QWidget*> padres;
    auto responde = [&] {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) {
                    padres.push_back(caja->parentWidget());
                    caja->button(QMessageBox::Ok)->click();
                }
        });
    };
    QApplication::setActiveWindow(&herramienta);
    responde();
    a.Mensaje("uno", vbOKOnly, "Quimbrel");
    QApplication::setActiveWindow(nullptr);
    responde();
    a.Mensaje("dos", vbOKOnly, "Quimbrel");
    // Once that window is gone, the main window.
    herramienta.hide();
    QApplication::setActiveWindow(nullptr);
    responde();
    a.Mensaje("tres", vbOKOnly, "Quimbrel");
    EXPECT_EQ(padres, (std::vector<QWidget*>{&herramienta, &herramienta, &principal}));
}
