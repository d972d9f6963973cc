// The DXF export window driven as a user does: its values at load, Enter,
// the name and coefficient checks, the questions, the run with its report,
// a failed write, printing and closing.
#include "exchange/ventanas/frmFDXF.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/documento/cldGElto.h"
#include "exchange/dxf/EscritorDXF.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/SistemaVentanas.h"

namespace {

// Message entries are recorded as "Titulo|text", which lets the error test match on this prefix.
const std::string Titulo = "Quimbrel - Exportar archivo .DXF";
const std::string Coeficiente = "El Coeficiente de Símbolos debe tener un valor entre 0.1 y 10.0";

// Binary mode keeps the "\r\n" pairs as written, so the block checks can match them byte for byte.
std::string LeeTodo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// sistemaPrevio is captured during member initialization, before the constructor body installs s,
// and the destructor puts it back. fmt is built from doc.carpeta, which works because doc is
// declared, and so constructed, first.
struct Entorno {
    DocumentoPrueba doc;
    SistemaPruebaVentanas s;
    Sistema* sistemaPrevio = &::sistema();
    GuionAvisos avisos;
    std::string fmt;
    int finales = 0;
    Entorno() : fmt(doc.carpeta / "fmt/") {
        s.carpetaPrograma = doc.carpeta.Ruta();
        InstalaSistema(&s);
        std::filesystem::create_directories(fmt);
        // The block file goes in the program folder, because carpetaPrograma is set to the
        // document's folder.
        std::ofstream(doc.carpeta / "BLOCOL.DXF", std::ios::binary) << SeccionBloquesDXF();
        doc.Codigo("S", 101);
        // Symbol -123 on code U is what the user-symbol cases expect as block "123", or "zsm00123"
        // padded to five digits.
        RegCodigo c = CodigoPrueba("U", 101);
        c.Simbolo = -123;
        doc.Codigo(c);
        cldGElto e;
        e.Tipo(101);
        e.Codigo("U");
        e.X0 = 1;
        e.Y0 = 2;
        e.Ancho(10);
        doc->AñadeElto(e);
    }
    ~Entorno() { InstalaSistema(sistemaPrevio); }
    // Values are set before show(). Activating the window and processing events lets focus and
    // simulated keys reach its widgets.
    void Prepara(frmFDXF& w) {
        w.valCopyRight("Selvatro - Quimbrel");
        w.valPathDatFmt(fmt);
        w.valDat(&*doc);
        w.Final = [this] { ++finales; };
        w.valIcon(QIcon());
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }
    // The run's questions up to the table: its message and the table's file dialog cancelled.
    void SinTabla() {
        avisos->EsperaMensaje("A continuación puede elegir una tabla", vbOK);
        avisos->EsperaGuardar("");
    }
};

// Selecting all first makes the typed text replace the box's content instead of adding to it.
void Escribe(QLineEdit* caja, const char* texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

TEST(frmFDXF, ValoresAlCargarYEnterComoTab) {
    Entorno e;
    frmFDXF w;
    e.Prepara(w);
    EXPECT_EQ(w.windowTitle().toStdString(), Titulo);
    EXPECT_EQ(w.txtArchivo->text().toStdString(), "prueba");
    EXPECT_EQ(w.lblArchivo->text().toStdString(), defGeneral::AbreviaTexto(e.fmt + "prueba.DXF", 32));
    EXPECT_EQ(w.txtCoefSimb->text().toStdString(), "1.0");
    EXPECT_FALSE(w.chkSbUs->isChecked());
    EXPECT_FALSE(w.chkMsDos->isVisible());
    // Only the part before " - " is shown.
    EXPECT_EQ(w.lblCopyRight->text().toStdString(), "Selvatro");
    EXPECT_EQ(w.RichTextBox1->toPlainText().toStdString(), "Archivo gráfico: " + e.doc->NombreArchivo() + "\n\n");
    EXPECT_EQ(w.cmdExportar->text().toStdString(), "&Exportar");
    EXPECT_EQ(w.cmdCancelar->text().toStdString(), "&Cancelar");
    // Enter moves on as Tab would and types nothing.
    w.txtArchivo->setFocus();
    // Return is sent to whatever has focus and moves focus on, as the following lines check.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtCoefSimb);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.chkSbUs);
    EXPECT_EQ(w.txtArchivo->text().toStdString(), "prueba");
    EXPECT_EQ(w.txtCoefSimb->text().toStdString(), "1.0");
}

TEST(frmFDXF, CoeficienteAlSalirDeLaCaja) {
    struct Caso {
        const char* tecleado;
        const char* mostrado;
        bool aceptado;
    } casos[] = {{"0,5", "0.5", true},   {"0.14", "0.1", true},    {"9.96", "10.0", true},
                 {"10.04", "10.0", false}, {"0.09", "0.1", false}, {"abc", "0.0", false}};
    for (const auto& c : casos) {
        Entorno e;
        frmFDXF w;
        e.Prepara(w);
        if (!c.aceptado) e.avisos->EsperaMensaje(Coeficiente);
        Escribe(w.txtCoefSimb, c.tecleado);
        QTest::keyClick(w.txtCoefSimb, Qt::Key_Tab);
        EXPECT_EQ(w.txtCoefSimb->text().toStdString(), c.mostrado) << c.tecleado;
        EXPECT_EQ(QApplication::focusWidget() == w.txtCoefSimb, !c.aceptado) << c.tecleado;
        EXPECT_TRUE(e.avisos->Agotado()) << c.tecleado;
    }
}

TEST(frmFDXF, NombresDeArchivo) {
    struct Caso {
        const char* tecleado;
        const char* mensaje;  // "" exports
        const char* archivo;
    } casos[] = {
        {"   ", "Hace falta dar un nombre para el archivo de salida.", ""},
        {"  plano.dxf ", "", "plano.dxf.DXF"},
        {"../fuera", "Nombre de archivo no válido", ""},
    };
    for (const auto& c : casos) {
        Entorno e;
        frmFDXF w;
        e.Prepara(w);
        w.txtArchivo->setText(c.tecleado);
        if (*c.mensaje) {
            e.avisos->EsperaMensaje(c.mensaje);
        } else {
            e.SinTabla();
        }
        QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
        EXPECT_TRUE(e.avisos->Agotado()) << c.tecleado;
        if (*c.archivo) {
            EXPECT_EQ(w.ArchivoDXF(), e.fmt + c.archivo);
            EXPECT_TRUE(std::filesystem::exists(e.fmt + c.archivo));
        } else {
            // A refused name leaves the window ready to export again.
            EXPECT_EQ(w.cmdExportar->text().toStdString(), "&Exportar") << c.tecleado;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(DocumentoPrueba().carpeta / "fuera.DXF"));
}

TEST(frmFDXF, SobreescribirYSimbolosDeUsuario) {
    struct Caso {
        const char* que;
        bool marcado;
        // continuar answers the user-symbols warning, formato answers the format question and
        // sobreescribir answers the overwrite question; 0 marks a question never reached.
        int continuar, formato, sobreescribir;
        const char* bloque;  // "" nothing written
    } casos[] = {
        {"no sobreescribe", false, 0, 0, vbNo, ""},
        {"sin símbolos de usuario", false, 0, 0, vbYes, "  2\r\n1\r\n"},
        {"no continúa", true, vbNo, 0, 0, ""},
        {"zsm", true, vbYes, vbYes, vbYes, "  2\r\nzsm00123\r\n"},
        {"números", true, vbYes, vbNo, vbYes, "  2\r\n123\r\n"},
    };
    for (const auto& c : casos) {
        Entorno e;
        const std::string ruta = e.fmt + "prueba.DXF";
        // An existing output file forces the overwrite question, and its "antiguo" content shows
        // whether anything was written.
        std::ofstream(ruta, std::ios::binary) << "antiguo";
        frmFDXF w;
        e.Prepara(w);
        w.chkSbUs->setChecked(c.marcado);
        // With the box checked and No to the warning, the run stops before the overwrite question
        // and the old content stays.
        if (c.marcado) e.avisos->EsperaMensaje("Ha marcado la opción de enviar", c.continuar);
        if (!c.marcado || c.continuar == vbYes)
            e.avisos->EsperaMensaje("El archivo de salida " + ruta + " ya existe.\n¿Desea sobreescribirlo?",
                                    c.sobreescribir);
        if (c.sobreescribir == vbYes) {
            if (c.marcado) e.avisos->EsperaMensaje("¿Que formato desea", c.formato);
            e.SinTabla();
        }
        QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
        EXPECT_TRUE(e.avisos->Agotado()) << c.que;
        const std::string bytes = LeeTodo(ruta);
        if (*c.bloque)
            EXPECT_NE(bytes.find(std::string("INSERT\r\n  8\r\nU\r\n") + c.bloque), std::string::npos) << c.que;
        else
            EXPECT_EQ(bytes, "antiguo") << c.que;
    }
}

TEST(frmFDXF, ExportacionInformeImpresionYCierre) {
    Entorno e;
    ImpresoraGrabadora impresora;
    frmFDXF w;
    w.valImpresora(&impresora);
    w.valArchivoBloques(e.doc.carpeta / "BLOCOL.DXF");
    e.Prepara(w);
    e.SinTabla();
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    const std::string informe = w.RichTextBox1->toPlainText().toStdString();
    // rfind(..., 0) == 0 is a prefix test: the report must start with this header.
    EXPECT_EQ(informe.rfind("\nEXPORTAR ARCHIVO .DXF\n\nArchivo de salida: " + e.fmt + "prueba.DXF\n\n"
                            "No hay Tabla de Transf. Códigos.\n\n" + std::string(55, '>') + "\n",
                            0),
              0u)
        << informe;
    EXPECT_NE(informe.find("** Elementos gráficos transformados: 1\n"), std::string::npos);
    EXPECT_NE(informe.find("\nFinal.\n"), std::string::npos);
    EXPECT_EQ(w.cmdExportar->text().toStdString(), "Im&primir");
    EXPECT_EQ(w.cmdCancelar->text().toStdString(), "&Salir");
    EXPECT_FALSE(w.FrameArchivo->isEnabled());
    EXPECT_TRUE(w.cmdExportar->isEnabled());
    EXPECT_FALSE(w.prgPBar->isVisible());
    // Cancel at the printer prompt sends nothing; OK sends exactly one document.
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_EQ(impresora.documentosEnviados, 0);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_EQ(impresora.documentosEnviados, 1);
    const std::string archivo = w.ArchivoInforme();
    ASSERT_TRUE(std::filesystem::exists(archivo));
    // Closing deletes the report file and calls Final once.
    QTest::mouseClick(w.cmdCancelar, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(archivo));
    EXPECT_EQ(e.finales, 1);
}

TEST(frmFDXF, SalidaQueNoSePuedeCrear) {
    Entorno e;
    // A folder where the file should be: the run fails and the folder stays.
    std::filesystem::create_directories(e.fmt + "prueba.DXF");
    frmFDXF w;
    e.Prepara(w);
    e.SinTabla();
    e.avisos->EsperaMensaje("Error 75: ");
    QTest::mouseClick(w.cmdExportar, Qt::LeftButton);
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbCritical);
    EXPECT_EQ(e.avisos->mostrados.back().rfind(Titulo + "|Error 75: ", 0), 0u);
    EXPECT_NE(w.RichTextBox1->toPlainText().toStdString().find("\nERR: Error 75: "), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(e.fmt + "prueba.DXF"));
    EXPECT_EQ(w.cmdExportar->text().toStdString(), "Im&primir");
}

TEST(frmFDXF, RegistradaComoVentanaDeIntercambio) {
    Entorno e;
    RegistraVentanaExportacionDXF(nullptr);
    // The window is created through the registry and driven through its generic interface, so
    // AlFinal is set instead of Final.
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmFDXF, nullptr);
    ASSERT_TRUE(v);
    int finales = 0;
    v->AlFinal = [&] { ++finales; };
    v->valCopyRight("Selvatro - Quimbrel");
    v->valPathDatFmt(e.fmt);
    v->valDat(&*e.doc);
    v->valIcon(QIcon());
    v->MuestraNoModal();
    auto* w = static_cast<frmFDXF*>(v->Ventana());
    EXPECT_EQ(w->lblArchivo->text().toStdString(), defGeneral::AbreviaTexto(e.fmt + "prueba.DXF", 32));
    e.SinTabla();
    QTest::mouseClick(w->cmdExportar, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(e.fmt + "prueba.DXF"));
    QTest::mouseClick(w->cmdCancelar, Qt::LeftButton);
    EXPECT_EQ(finales, 1);
    // Removing the registration keeps it from reaching later tests.
    Ventanas::Quita(Ventanas::frmFDXF);
}

}  // namespace
