// The symbol generation window driven as a user does: its values at load,
// the checks on leaving each field, the overwrite question, the run and its
// report, printing, and closing with the display mode given back.
#include "reports/ventanas/frmVondGenSb.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "platform/qt/ImpresoraQt.h"
#include "reports/ventanas/RegistroInformes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/SistemaVentanas.h"

namespace fs = std::filesystem;

namespace {

const std::string Titulo = "Quimbrel - Generar Símbolo";
const std::string Numero = "El Número del Símbolo debe tener un valor entre 1 y 32767";
const std::string Nombre = "Debe dar un Nombre al Símbolo (1 a 16 caracteres)";

struct Entorno {
    DocumentoPrueba doc{DocumentoPrueba::DelPrograma{"casa.slv"}};
    SistemaPruebaVentanas s;
    Sistema* sistemaPrevio = &::sistema();
    GuionAvisos avisos;
    std::string simbolos;
    int finales = 0;
    std::vector<std::string> barra;
    Entorno() : simbolos(doc.carpeta / "simbolos/") {
        InstalaSistema(&s);
        fs::create_directories(simbolos);
        doc.Codigo("280", 201).Codigo("L3", 203).Codigo("CN", 202).Codigo("541", 101).Codigo("568", 101);
        doc.Codigo("AB", 101).Codigo("T", 102);
        doc.Simbolo("541", 100, 200);
        doc.Simbolo("568", 100, 210);
        doc.Linea("280", 201, {{100, 205}, {95, 200}});
        doc->FijaModoVisualizacion(1024);
    }
    ~Entorno() { InstalaSistema(sistemaPrevio); }
    void Abre(frmVondGenSb& w) {
        w.valCopyRight("SelvatroPlus");
        w.valDat(&*doc);
        w.valPathDatSimb(simbolos);
        w.Final = [this] { ++finales; };
        w.EBarMensaje = [this](const std::string& t) { barra.push_back(t); };
        w.valIcon(QIcon());
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }
};

// The field given the text, then left with Tab as the user does.
void Escribe(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->setText(texto);
    QTest::keyClick(caja, Qt::Key_Tab);
    QApplication::processEvents();
}

}  // namespace

TEST(frmVondGenSb, Carga) {
    Entorno e;
    frmVondGenSb w;
    e.Abre(w);
    EXPECT_EQ(w.windowTitle().toStdString(), Titulo);
    EXPECT_EQ(w.lblCopyRight->text().toStdString(), "Selvatro");
    const std::pair<QLineEdit*, const char*> campos[] = {
        {w.txtSimbolo, "1"}, {w.txtNombre, "1"}, {w.txtLineas, "280"}, {w.txtSituacion, "541"}, {w.txtTamaño, "568"}};
    for (const auto& [c, t] : campos) EXPECT_EQ(c->text().toStdString(), t);
    EXPECT_EQ(w.txtSimbolo->maxLength(), 5);
    EXPECT_EQ(w.txtNombre->maxLength(), 16);
    EXPECT_EQ(w.txtTamaño->maxLength(), 16);
    const std::string texto = w.RichTextBox1->toPlainText().toStdString();
    EXPECT_EQ(texto.rfind("Archivo gráfico: " + e.doc.ruta + "\n", 0), 0u) << texto;
    EXPECT_NE(texto.find("Carpeta de símbolos: " + e.simbolos.substr(0, e.simbolos.size() - 1) + "\n"), std::string::npos)
        << texto;
    EXPECT_FALSE(w.prgPBar->isVisible());
    EXPECT_EQ(e.doc->ModoVisualizacion(), 0);
    ASSERT_FALSE(e.barra.empty());
    EXPECT_EQ(e.barra.front(), "Generar Símbolo");
    EXPECT_EQ(QApplication::focusWidget(), w.txtSimbolo);
    // Closing gives the display mode back, deletes nothing it did not make, raises Final.
    w.close();
    EXPECT_EQ(e.doc->ModoVisualizacion(), 1024);
    EXPECT_EQ(e.finales, 1);
}

TEST(frmVondGenSb, NumeroYNombreAlSalir) {
    struct Caso {
        const char* campo;
        QString texto;
        QString queda;
        const std::string* mensaje;
    };
    const Caso casos[] = {{"txtSimbolo", "abc", "0", &Numero},   {"txtSimbolo", " 12 ", "12", nullptr},
                          {"txtSimbolo", "2,5", "2", nullptr},   {"txtSimbolo", "3.5", "4", nullptr},
                          {"txtSimbolo", "32767", "32767", nullptr}, {"txtSimbolo", "32768", "32768", &Numero},
                          {"txtSimbolo", "0", "0", &Numero},     {"txtSimbolo", "1e999", "0", &Numero},
                          {"txtNombre", "   ", "", &Nombre},     {"txtNombre", "  casa  ", "casa", nullptr}};
    for (const Caso& c : casos) {
        Entorno e;
        frmVondGenSb w;
        e.Abre(w);
        auto* caja = w.findChild<QLineEdit*>(c.campo);
        if (c.mensaje) e.avisos->EsperaMensaje(*c.mensaje, vbOK);
        Escribe(caja, c.texto);
        EXPECT_TRUE(e.avisos->Agotado()) << c.campo << " " << c.texto.toStdString();
        EXPECT_EQ(caja->text(), c.queda) << c.texto.toStdString();
        // A refused value keeps the focus, whole text selected.
        EXPECT_EQ(QApplication::focusWidget() == caja, c.mensaje != nullptr) << c.texto.toStdString();
        if (c.mensaje) { EXPECT_EQ(caja->selectedText(), caja->text()) << c.texto.toStdString(); }
    }
}

TEST(frmVondGenSb, CodigosAlSalir) {
    struct Caso {
        const char* campo;
        QString texto;
        std::string mensaje;  // "" accepted
    };
    const Caso casos[] = {
        {"txtLineas", "l3", ""},
        {"txtLineas", " 280 ", ""},
        {"txtLineas", "NADA", "No se encontró el Código NADA"},
        {"txtLineas", "CN", "El Código CN no es correcto para Líneas de Símbolo"},
        {"txtSituacion", "ab", ""},
        {"txtSituacion", "T",
         "El Código T no es correcto para el pt. de Situación\nDebe de ser del tipo Símbolo puntual"},
        {"txtTamaño", "280",
         "El Código 280 no es correcto para el pt. de Tamaño/Dirección\nDebe de ser del tipo Símbolo puntual"},
        {"txtTamaño", "541", ""},
    };
    for (const Caso& c : casos) {
        Entorno e;
        frmVondGenSb w;
        e.Abre(w);
        auto* caja = w.findChild<QLineEdit*>(c.campo);
        if (!c.mensaje.empty()) e.avisos->EsperaMensaje(c.mensaje, vbOK);
        Escribe(caja, c.texto);
        ASSERT_TRUE(e.avisos->Agotado()) << c.campo << " " << c.texto.toStdString();
        EXPECT_EQ(caja->text(), c.texto.trimmed());
        // Codes warn and let the focus go.
        EXPECT_NE(QApplication::focusWidget(), caja) << c.texto.toStdString();
        if (!c.mensaje.empty()) {
            EXPECT_EQ(e.avisos->mostrados.back(), Titulo + "|" + c.mensaje);
        }
    }
    // Enter in the name field moves the focus to the line code field.
    Entorno e;
    frmVondGenSb w;
    e.Abre(w);
    w.txtNombre->setFocus();
    QTest::keyClick(w.txtNombre, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtLineas);
    EXPECT_EQ(w.txtNombre->text(), "1");
}

// Generating: the checks again in order, the file, the report in the box,
// the states after the run, printing, and the report file gone on close.
TEST(frmVondGenSb, GenerarImprimirYSalir) {
    Entorno e;
    CarpetaPrueba c;
    ImpresoraQt impresora(c / "simbolo.pdf");
    frmVondGenSb w;
    w.valImpresora(&impresora);
    e.Abre(w);
    w.txtSimbolo->setText("7");
    w.txtNombre->setText("Casa");
    w.txtSituacion->setText("T");
    e.avisos->EsperaMensaje("El Código T no es correcto para el pt. de Situación", vbOK);
    w.cmdExportar->click();
    EXPECT_EQ(QApplication::focusWidget(), w.txtSituacion);
    EXPECT_FALSE(fs::exists(e.simbolos + "zsm00007.zsm"));
    w.txtSituacion->setText("541");
    w.cmdExportar->click();
    const std::string ruta = e.simbolos + "zsm00007.zsm";
    ASSERT_TRUE(fs::exists(ruta));
    EXPECT_EQ(fs::file_size(ruta), 4096u);
    // The program's own reader takes it: a pen lift and the line's two points.
    std::int32_t ultimo = 0;
    std::vector<PuntoSimbolo> puntos;
    ASSERT_TRUE(LeeArchivoSimbolo(ruta, ultimo, puntos));
    EXPECT_EQ(ultimo, 2);
    std::string nombre;
    ASSERT_TRUE(LeeNombreSimbolo(ruta, nombre));
    EXPECT_EQ(nombre, "Casa            ");
    EXPECT_EQ(w.ArchivoSimbolo(), ruta);
    const std::string informe = w.RichTextBox1->toPlainText().toStdString();
    const std::vector<std::string> orden = {"GENERAR SIMBOLO",
                                            "Número del Símbolo: 7",
                                            "Nombre del Símbolo: Casa",
                                            "Carpeta de Símbolos: " + e.simbolos.substr(0, e.simbolos.size() - 1),
                                            "Archivo del Símbolo: " + ruta,
                                            std::string(55, '>'),
                                            "** Archivo gráfico: " + e.doc.ruta,
                                            "** Elementos gráficos transformados: 1",
                                            "** Puntos transformados: 2",
                                            "Final."};
    std::size_t desde = 0;
    for (const std::string& l : orden) {
        const std::size_t k = informe.find(l, desde);
        EXPECT_NE(k, std::string::npos) << l << "\n" << informe;
        if (k != std::string::npos) desde = k + l.size();
    }
    EXPECT_FALSE(w.FrameArchivo->isEnabled());
    EXPECT_EQ(w.cmdExportar->text().toStdString(), "Im&primir");
    EXPECT_EQ(w.cmdCancelar->text().toStdString(), "&Salir");
    EXPECT_TRUE(w.cmdExportar->isEnabled());
    EXPECT_FALSE(w.prgPBar->isVisible());
    EXPECT_EQ(e.doc->NumeroElementos(), 3);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    w.cmdExportar->click();
    EXPECT_FALSE(fs::exists(c / "simbolo.pdf"));
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    w.cmdExportar->click();
    ASSERT_TRUE(fs::exists(c / "simbolo.pdf"));
    EXPECT_NE(pdf::Texto(c / "simbolo.pdf").find("GENERAR SIMBOLO"), std::string::npos);
    const std::string archivo = w.ArchivoInforme();
    ASSERT_TRUE(fs::exists(archivo));
    w.cmdCancelar->click();
    EXPECT_FALSE(fs::exists(archivo));
    EXPECT_EQ(e.finales, 1);
    EXPECT_EQ(e.doc->ModoVisualizacion(), 1024);
}

// An existing symbol: No leaves it and goes back to the number; Sí keeps it
// until the new one is whole, so a run that stops leaves it as it was.
TEST(frmVondGenSb, SimboloExistente) {
    const std::string pregunta = "El símbolo 7 ya existe.\n¿Desea sobreescribirlo?";
    {
        Entorno e;
        std::ofstream(e.simbolos + "zsm00007.zsm") << "viejo";
        frmVondGenSb w;
        e.Abre(w);
        w.txtSimbolo->setText("7");
        e.avisos->EsperaMensaje(pregunta, vbNo);
        w.cmdExportar->click();
        EXPECT_EQ(fs::file_size(e.simbolos + "zsm00007.zsm"), 5u);
        EXPECT_EQ(QApplication::focusWidget(), w.txtSimbolo);
        EXPECT_EQ(w.txtSimbolo->selectedText(), "7");
        EXPECT_EQ(w.cmdExportar->text().toStdString(), "&Generar sb.");
        EXPECT_TRUE(w.FrameArchivo->isEnabled());
    }
    {
        Entorno e;
        std::ofstream(e.simbolos + "zsm00007.zsm") << "viejo";
        frmVondGenSb w;
        e.Abre(w);
        w.txtSimbolo->setText("7");
        w.txtTamaño->setText("541");  // both points the same: the run stops
        e.avisos->EsperaMensaje(pregunta, vbYes);
        w.cmdExportar->click();
        EXPECT_EQ(fs::file_size(e.simbolos + "zsm00007.zsm"), 5u);
        EXPECT_NE(w.RichTextBox1->toPlainText().indexOf("demasiado próximos"), -1);
        EXPECT_EQ(w.cmdExportar->text().toStdString(), "Im&primir");
    }
    {
        Entorno e;
        std::ofstream(e.simbolos + "zsm00007.zsm") << "viejo";
        frmVondGenSb w;
        e.Abre(w);
        w.txtSimbolo->setText("7");
        e.avisos->EsperaMensaje(pregunta, vbYes);
        w.cmdExportar->click();
        EXPECT_EQ(fs::file_size(e.simbolos + "zsm00007.zsm"), 4096u);
    }
}

// A symbol folder that is a regular file: the report says the file was not
// written.
TEST(frmVondGenSb, CarpetaQueNoSePuedeEscribir) {
    Entorno e;
    const std::string carpeta = e.doc.carpeta / "noescribible";
    std::ofstream(carpeta) << "x";
    frmVondGenSb w;
    w.valPathDatSimb(carpeta + "/");
    e.Abre(w);
    w.valPathDatSimb(carpeta + "/");
    w.cmdExportar->click();
    EXPECT_NE(w.RichTextBox1->toPlainText().indexOf(QString::fromStdString("ERR: No se pudo escribir " + carpeta +
                                                                          "/zsm00001.zsm")),
              -1)
        << w.RichTextBox1->toPlainText().toStdString();
}

// While the run walks the document the window refuses to close (a beep),
// and user input waits for the end of the run; its opener hears it busy.
TEST(frmVondGenSb, CierreRehusadoDuranteLaEjecucion) {
    Entorno e;
    for (int i = 0; i < 200; ++i) e.doc.Linea("280", 201, {{100, 205}, {95, 200}});
    RegistraVentanasInformes(nullptr);
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmVondGenSb, nullptr);
    ASSERT_TRUE(v);
    v->valCopyRight("Selvatro");
    v->valDat(&*e.doc);
    v->valPathDatSimb(e.simbolos);
    v->AlFinal = [&] { ++e.finales; };
    v->valIcon(QIcon());
    v->Ventana()->show();
    auto* w = static_cast<frmVondGenSb*>(v->Ventana());
    bool ocupada = false, cerrada = true;
    // A timer is no user input: it runs while the bar repaints.
    QTimer::singleShot(0, [&] {
        ocupada = v->Ocupada();
        cerrada = v->Ventana()->close();
    });
    w->cmdExportar->click();
    EXPECT_TRUE(ocupada);
    EXPECT_FALSE(cerrada);
    EXPECT_EQ(e.avisos->pitidos, 1);
    EXPECT_EQ(e.finales, 0);
    EXPECT_FALSE(v->Ocupada());
    EXPECT_TRUE(v->Ventana()->close());
    EXPECT_EQ(e.finales, 1);
    Ventanas::Quita(Ventanas::frmVondGenSb);
    Ventanas::Quita(Ventanas::frmInfoAtrs);
}

// A prompt over the window (the warning of a code field) is no change of
// window: the focus stays where the prompt found it and the status text stays.
TEST(frmVondGenSb, AvisoNoCambiaElFoco) {
    Entorno e;
    frmVondGenSb w;
    e.Abre(w);
    w.txtSituacion->setFocus();
    QApplication::processEvents();
    const std::size_t mensajes = e.barra.size();
    QMessageBox caja(QMessageBox::Warning, "t", "No se encontró el Código abc", QMessageBox::Ok, &w);
    QTimer::singleShot(0, &caja, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &caja);
        caja.accept();
    });
    caja.exec();
    // The window is active again, as the window manager makes it.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtSituacion);
    EXPECT_EQ(e.barra.size(), mensajes);
}
