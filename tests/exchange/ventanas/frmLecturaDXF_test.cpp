// The DXF import and information windows driven as a user does: the file
// choice and its messages, the size text, the run with its question, report
// and error box, printing and closing.
#include "exchange/ventanas/frmLecturaDXF.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "exchange/dxf/LectorDXF.h"
#include "platform/Ajustes.h"
#include "platform/qt/SistemaQt.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ColocacionVentana.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/SistemaVentanas.h"

namespace {

// Regional numbers as the program shows them (Qt's locale).
struct SistemaRegional : SistemaPruebaVentanas {
    // Numbers are formatted through SistemaQt and so follow QLocale's default, which
    // TamañoConSeparadorDeMilesRegional switches.
    std::string NumeroRegional(double v, int d) const override { return SistemaQt().NumeroRegional(v, d); }
};

struct Entorno {
    DocumentoPrueba doc;
    SistemaRegional s;
    Sistema* sistemaPrevio = &::sistema();
    GuionAvisos avisos;
    AjustesMemoria ajustes;
    // Both previous globals are read before the constructor installs the test ones. The destructor
    // restores them in the reverse order.
    Ajustes* previos = &::ajustes();
    int finales = 0;
    Entorno() {
        s.carpetaPrograma = doc.carpeta.Ruta();
        InstalaSistema(&s);
        InstalaAjustes(&ajustes);
    }
    ~Entorno() {
        InstalaAjustes(previos);
        InstalaSistema(sistemaPrevio);
    }
    // Writes the content in binary under the document's folder, creating any missing subfolders,
    // and returns the path.
    std::string Archivo(const std::string& nombre, const std::string& contenido) {
        const std::string ruta = doc.carpeta / nombre;
        std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
        std::ofstream(ruta, std::ios::binary) << contenido;
        return ruta;
    }
    // Copies a dxf fixture into the document's folder. std::filesystem::copy_file without options
    // fails with an exception if a file of that name is already there.
    std::string Copia(const std::string& fixture) {
        const std::string ruta = doc.carpeta / fixture;
        std::filesystem::copy_file(DatosPrueba("dxf/" + fixture), ruta);
        return ruta;
    }
    template <class W>
    void Prepara(W& w) {
        w.valCopyRight("Selvatro - Quimbrel");
        w.Final = [this] { ++finales; };
        w.valIcon(QIcon());
    }
};

const std::string TituloRec = "Quimbrel - Importar archivo .DXF";
const std::string TituloLee = "Quimbrel - Información de archivo .DXF";

std::string Informe(const frmLecturaDXF& w) { return w.RichTextBox1->toPlainText().toStdString(); }

// Every case leaves Inicio without a usable file: a cancelled dialog, a 1-byte or empty file, a
// JPEG header, a file removed after its choice, or a dwg extension, the last three answered with
// Cancel. The window must then be hidden, unloaded and have called Final exactly once.
TEST(frmLecturaDXF, SinArchivoLaVentanaSeCierraAlEmpezar) {
    struct Caso {
        const char* que;
        std::function<void(Entorno&)> guion;
    } casos[] = {
        {"cancela el diálogo", [](Entorno& e) { e.avisos->EsperaAbrir(""); }},
        {"archivo de 1 byte",
         [](Entorno& e) { e.avisos->EsperaAbrir(e.Archivo("uno.dxf", "0")); }},
        {"archivo vacío", [](Entorno& e) { e.avisos->EsperaAbrir(e.Archivo("cero.dxf", "")); }},
        {"un JPEG llamado .dxf y Cancelar",
         [](Entorno& e) {
             const std::string r = e.Archivo("foto.dxf", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
             e.avisos->EsperaAbrir(r);
             e.avisos->EsperaMensaje("El archivo " + r + " no es un archivo DXF.", vbCancel);
         }},
        {"borrado tras elegirlo y Cancelar",
         [](Entorno& e) {
             const std::string r = e.Archivo("va.dxf", "0\nEOF\n");
             // Despues removes the file once the dialog has returned it, so the existence check
             // that follows finds it gone.
             e.avisos->EsperaAbrir(r).Despues([r] { std::filesystem::remove(r); });
             e.avisos->EsperaMensaje("El archivo " + r + " no existe.", vbCancel);
         }},
        {"extensión dwg y Cancelar",
         [](Entorno& e) {
             e.avisos->EsperaAbrir(e.Archivo("plano.dwg", "0\nEOF\n"));
             e.avisos->EsperaMensaje("Extensión del nombre de archivo no válida.", vbCancel);
         }},
    };
    for (const auto& c : casos) {
        Entorno e;
        c.guion(e);
        frmLeeDXF w;
        e.Prepara(w);
        w.Inicio();
        EXPECT_FALSE(w.isVisible()) << c.que;
        EXPECT_EQ(e.finales, 1) << c.que;
        EXPECT_TRUE(w.Descargada()) << c.que;
        EXPECT_TRUE(e.avisos->Agotado()) << c.que;
    }
}

// The DatFmt setting gives the dialog its starting folder. A dwg answered with Retry reopens the
// dialog, and an upper-case .DXF in a dotted folder is accepted. "  0\r\nEOF\r\n" is 2+1+2+3+2 =
// 10 bytes.
TEST(frmLecturaDXF, DialogoMensajesYReintento) {
    Entorno e;
    e.ajustes.Guarda("Selvatro", "Instal", "DatFmt", e.doc.carpeta / "fmt/");
    std::filesystem::create_directories(e.doc.carpeta / "fmt");
    const std::string dwg = e.Archivo("plano.dwg", "0\nEOF\n");
    const std::string bueno = e.Archivo("carpeta.con.punto/PLANO.DXF", "  0\r\nEOF\r\n");
    e.avisos->EsperaAbrir(dwg);
    e.avisos->EsperaMensaje("Extensión del nombre de archivo no válida.", vbRetry);
    e.avisos->EsperaAbrir(bueno);
    frmRecDXF w;
    e.Prepara(w);
    w.Inicio();
    EXPECT_EQ(e.avisos->ultimoAbrir.titulo, TituloRec);
    EXPECT_EQ(e.avisos->ultimoAbrir.filtro, "Archivos de intercambio vectorial DXF (*.dxf)|*.dxf");
    EXPECT_EQ(e.avisos->ultimoAbrir.carpetaInicial, e.doc.carpeta / "fmt");
    EXPECT_EQ(e.avisos->ultimoAbrir.extensionDefecto, "dxf");
    // Each shown box is recorded as "title|text".
    EXPECT_EQ(e.avisos->mostrados.at(1), TituloRec + "|Extensión del nombre de archivo no válida.");
    EXPECT_EQ(e.avisos->botonesMostrados.at(0), vbRetryCancel + vbExclamation);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Ruta(), bueno);
    EXPECT_TRUE(w.cmdImportar->isEnabled());
    EXPECT_TRUE(w.cmdOk->isEnabled());
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "&Importar");
    EXPECT_EQ(w.windowTitle().toStdString(), TituloRec);
    EXPECT_EQ(w.lblCopyRight->text().toStdString(), "Selvatro");
    EXPECT_EQ(w.Text1->toPlainText().toStdString(), "Archivo DXF: " + bueno + "\nTamaño: 10 bytes\n");
}

TEST(frmLecturaDXF, TamañoConSeparadorDeMilesRegional) {
    Entorno e;
    const std::string ruta = e.doc.carpeta / "grande.dxf";
    // An empty drawing made long.
    std::filesystem::resize_file(e.Archivo("grande.dxf", "0\nEOF\n"), 1234567);
    struct Caso {
        const char* locale;
        const char* tamaño;
    } casos[] = {{"es_ES", "Tamaño: 1.234.567 bytes"}, {"C", "Tamaño: 1234567 bytes"}};
    for (const auto& c : casos) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        e.avisos->EsperaAbrir(ruta);
        frmLeeDXF w;
        e.Prepara(w);
        w.Inicio();
        // Descripcion ends at the size with no line end, while Text1's text has one.
        EXPECT_EQ(w.Descripcion(), "Archivo DXF: " + ruta + "\n" + c.tamaño) << c.locale;
        EXPECT_EQ(w.Longitud(), 1234567u);
    }
    // The default locale is restored so later tests format numbers as usual.
    QLocale::setDefault(QLocale::system());
}

// A path, short or long, is shown within its box with the file's whole name
// in sight, the whole path in the box's tip.
TEST(frmLecturaDXF, LaRutaCabeEnSuCajaConElNombreALaVista) {
    // The label's text must fit its width and end in "/name", and the tooltip holds the full path.
    // Both a short and a long nested path are tried.
    for (const char* relativa : {"r12.dxf", "carpeta de trabajo con nombre largo/subcarpeta/plano_r12.dxf"}) {
        SCOPED_TRACE(relativa);
        Entorno e;
        const std::string a = e.Archivo(relativa, "  0\r\nEOF\r\n");
        const std::string nombre = a.substr(a.rfind('/') + 1);
        e.avisos->EsperaAbrir(a);
        frmLeeDXF w;
        e.Prepara(w);
        w.Inicio();
        const QString t = w.lblArchivo->text();
        EXPECT_LE(w.lblArchivo->fontMetrics().horizontalAdvance(t), w.lblArchivo->width()) << t.toStdString();
        EXPECT_TRUE(t.endsWith(QString::fromStdString("/" + nombre))) << t.toStdString();
        EXPECT_EQ(w.lblArchivo->toolTip().toStdString(), a);
    }
}

// A cancelled change keeps the path, the label and the description. A 1-byte file then clears Ruta
// and Longitud but is still described, and the window stays open, unlike at Inicio.
TEST(frmLecturaDXF, CambiarCanceladoConservaElArchivoYUnByteLoQuita) {
    Entorno e;
    const std::string a = e.Archivo("a.dxf", "  0\r\nEOF\r\n");
    const std::string uno = e.Archivo("uno.dxf", "x");
    e.avisos->EsperaAbrir(a);
    frmLeeDXF w;
    e.Prepara(w);
    w.Inicio();
    const QString etiqueta = w.lblArchivo->text();
    e.avisos->EsperaAbrir("");
    QTest::mouseClick(w.cmdArchivo, Qt::LeftButton);
    EXPECT_EQ(w.Ruta(), a);
    EXPECT_EQ(w.lblArchivo->text(), etiqueta);
    EXPECT_EQ(w.Text1->toPlainText().toStdString(), "Archivo DXF: " + a + "\nTamaño: 10 bytes\n");
    // A file of one byte counts as none, its description stays shown.
    e.avisos->EsperaAbrir(uno);
    QTest::mouseClick(w.cmdArchivo, Qt::LeftButton);
    EXPECT_EQ(w.Ruta(), "");
    EXPECT_EQ(w.Longitud(), 0u);
    EXPECT_EQ(w.Text1->toPlainText().toStdString(), "Archivo DXF: " + uno + "\nTamaño: 1 bytes\n");
    EXPECT_TRUE(w.isVisible());
}

// In the information window the action is "&Analizar". Answering No to the table question reads
// without a table, and the question's default button is the second one.
TEST(frmLecturaDXF, InformacionSinTablaYSuInforme) {
    Entorno e;
    const std::string ruta = e.Copia("r12.dxf");
    e.avisos->EsperaAbrir(ruta);
    frmLeeDXF w;
    e.Prepara(w);
    w.Inicio();
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "&Analizar");
    e.avisos->EsperaMensaje("¿ Desea utilizar TABLA de TRANSFORMACIÓN de CÓDIGOS ?", vbNo);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_NE(e.avisos->mostrados.back().find("se realizará la lectura sin tabla"), std::string::npos);
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbYesNo + vbQuestion + vbDefaultButton2);
    const std::string informe = Informe(w);
    EXPECT_EQ(informe.rfind("INFORMACION DE ARCHIVO .DXF\n\nArchivo DXF: " + ruta, 0), 0u) << informe;
    EXPECT_NE(informe.find("No hay Tabla de Transf. Códigos."), std::string::npos);
    EXPECT_NE(informe.find("Número de puntos: "), std::string::npos);
    EXPECT_NE(informe.find("Capa: Señal  Código: Señal  Tipo/s:  LINE  "), std::string::npos);
    // After the run only the report is shown. The file frame, the message box and the progress bar
    // are hidden, and the buttons read Imprimir and Cerrar.
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_FALSE(w.Text1->isVisible());
    EXPECT_TRUE(w.RichTextBox1->isVisible());
    EXPECT_FALSE(w.prgPBar->isVisible());
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "Im&primir");
    EXPECT_EQ(w.cmdOk->text().toStdString(), "&Cerrar");
    EXPECT_TRUE(w.cmdOk->isEnabled());
    // The report file goes with the window.
    const std::string archivo = w.ArchivoInforme();
    ASSERT_TRUE(std::filesystem::exists(archivo));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(archivo));
    EXPECT_EQ(e.finales, 1);
}

// Codes are registered for each layer of the fixture. Yes to the question followed by a cancelled
// table dialog imports by layer name, and nine elements are expected in the document.
TEST(frmLecturaDXF, ImportacionGuardaEnElDocumento) {
    Entorno e;
    e.doc.Codigo("MUROS", 201).Codigo("SIMB", 101).Codigo("ROTULOS", 301).Codigo("COTAS", 302);
    e.doc.Codigo("RECINTO", 401).Codigo("Señal", 201);
    e.avisos->EsperaAbrir(e.Copia("r12.dxf"));
    frmRecDXF w;
    w.valDat(&*e.doc);
    e.Prepara(w);
    w.Inicio();
    // Yes, then the table's file dialog cancelled: read by layer names.
    e.avisos->EsperaMensaje("se realizará la importación sin tabla", vbYes);
    e.avisos->EsperaGuardar("");
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    // In the import window the question's default button is the first one, where the information
    // window uses the second.
    EXPECT_EQ(e.avisos->botonesMostrados.front(), vbYesNo + vbQuestion + vbDefaultButton1);
    EXPECT_EQ(e.doc->NumeroElementos(), 9);
    const std::string informe = Informe(w);
    EXPECT_NE(informe.find("IMPORTAR ARCHIVO .DXF"), std::string::npos);
    EXPECT_NE(informe.find("No hay Tabla de Transf. Códigos."), std::string::npos);
    EXPECT_NE(informe.find("Número de elementos guardados: 9"), std::string::npos) << informe;
}

// A file holding only a SECTION header is chosen and then deleted before the run. The run answers
// No to the table question and OK to the "(LeeDXF)" box.
TEST(frmLecturaDXF, ErrorDeLaLecturaEnCajaEInforme) {
    Entorno e;
    const std::string ruta = e.Archivo("b.dxf", "  0\r\nSECTION\r\n");
    e.avisos->EsperaAbrir(ruta);
    frmLeeDXF w;
    e.Prepara(w);
    w.Inicio();
    // The file goes before the run.
    std::filesystem::remove(ruta);
    e.avisos->EsperaMensaje("TRANSFORMACIÓN", vbNo);
    e.avisos->EsperaMensaje("(LeeDXF)", vbOK);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    const std::string caja = e.avisos->mostrados.back();
    // The error box starts "Error 53: " and is critical. The same text, once the title and "|" are
    // removed, appears in the report.
    EXPECT_EQ(caja.rfind(TituloLee + "|Error 53: ", 0), 0u) << caja;
    EXPECT_EQ(e.avisos->botonesMostrados.back(), vbCritical);
    EXPECT_NE(Informe(w).find(caja.substr(TituloLee.size() + 1)), std::string::npos);
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "Im&primir");
    EXPECT_TRUE(w.cmdOk->isEnabled());
}

// A close before a file is chosen, and a close while the run's question is open, each only beep
// and leave the window. After the run a close hides it and calls Final once.
TEST(frmLecturaDXF, CierreRechazadoMientrasCargaOLee) {
    Entorno e;
    const std::string ruta = e.Copia("r12.dxf");
    frmLeeDXF w;
    e.Prepara(w);
    // Loaded, the file not chosen yet: a beep and the window stays.
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(e.avisos->pitidos, 1);
    e.avisos->EsperaAbrir(ruta);
    w.Inicio();
    // During the run (while its question is answered) the same.
    e.avisos->EsperaMensaje("TRANSFORMACIÓN", vbNo).Despues([&] { w.close(); });
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_EQ(e.avisos->pitidos, 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(e.finales, 0);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(e.finales, 1);
}

// Cancel at "Prepare la impresora." sends nothing and leaves the report as it was. OK then sends
// one document, and its text includes the Señal layer line.
TEST(frmLecturaDXF, ImprimirInforme) {
    Entorno e;
    ImpresoraGrabadora impresora;
    e.avisos->EsperaAbrir(e.Copia("r12.dxf"));
    frmLeeDXF w;
    w.valImpresora(&impresora);
    e.Prepara(w);
    w.Inicio();
    e.avisos->EsperaMensaje("TRANSFORMACIÓN", vbNo);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    const std::string informe = Informe(w);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_EQ(impresora.documentosEnviados, 0);
    EXPECT_EQ(Informe(w), informe);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    QTest::mouseClick(w.cmdImportar, Qt::LeftButton);
    EXPECT_EQ(impresora.documentosEnviados, 1);
    bool capa = false;
    for (const OpImpresora& op : impresora.ops) capa = capa || op.texto.find("Capa: Señal") != std::string::npos;
    EXPECT_TRUE(capa);
    EXPECT_EQ(w.cmdImportar->text().toStdString(), "Im&primir");
}

// PBarValor with no bar running has no effect. Equal bounds of 0 and 0 give a maximum of 0.001.
TEST(frmLecturaDXF, BarraYCajaDeMensajes) {
    Entorno e;
    frmLeeDXF w;
    e.Prepara(w);
    // Equal bounds are widened; nothing drawn while no bar runs.
    w.PBarValor(500);
    EXPECT_FALSE(w.Barra().Activa());
    w.PBarInicio("", 0, 0);
    EXPECT_DOUBLE_EQ(w.Barra().Max(), 0.001);
    w.PBarInicio("Leyendo", 0, 1000);
    EXPECT_TRUE(w.prgPBar->isVisible());
    EXPECT_EQ(w.Text1->toPlainText().toStdString(), "\nLeyendo\n\n");
    struct Paso {
        double valor;
        int mostrado;
    } pasos[] = {{500, 500}, {515, 500}, {516, 516}, {999, 999}, {BarraCalculo::Llena, 1000}};
    for (const auto& p : pasos) {
        w.PBarValor(p.valor);
        EXPECT_EQ(w.prgPBar->value(), p.mostrado) << p.valor;
    }
    w.PBarFinal();
    EXPECT_FALSE(w.prgPBar->isVisible());
    // The box is cut to its last 10 000 characters once it holds 25 000
    // (a line end counts two): 250 lines of 100, then the last 100 of them.
    w.BorrarMensajes();
    // 98 characters plus a line end counted as two make 100 per line, so 250 lines fill exactly 25
    // 000.
    const std::string linea(98, 'a');
    for (int i = 0; i < 250; ++i) w.AñadirMensaje(linea);
    EXPECT_EQ(w.Text1->toPlainText().count('\n'), 250);
    w.AñadirMensaje("ñ");
    const QString caja = w.Text1->toPlainText();
    // After the cut, 100 of the lines of 'a' remain, followed by the "ñ" line, which makes 101
    // line ends.
    EXPECT_EQ(caja.count('\n'), 101);
    EXPECT_TRUE(caja.startsWith(QString::fromStdString(linea + "\n")));
    EXPECT_TRUE(caja.endsWith(QString::fromUtf8("\nñ\n")));
    // PonerMensaje replaces the whole box with its one line.
    w.PonerMensaje("uno");
    EXPECT_EQ(w.Text1->toPlainText().toStdString(), "uno\n");
}

TEST(frmLecturaDXF, RegistradasComoVentanasDeIntercambio) {
    Entorno e;
    RegistraVentanasDXF(nullptr);
    const std::string ruta = e.Copia("r12.dxf");
    // Each registered DXF window is created through the registry, shown non-modally and given the
    // fixture. Its cmdOk closes it and calls AlFinal once. The cast relies on both keys creating
    // an frmLecturaDXF.
    for (const auto* clave : {&Ventanas::frmRecDXF, &Ventanas::frmLeeDXF}) {
        std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(*clave, nullptr);
        ASSERT_TRUE(v);
        int finales = 0;
        std::vector<std::string> barra;
        v->AlFinal = [&] { ++finales; };
        v->EBarMensaje = [&](const std::string& t) { barra.push_back(t); };
        v->valCopyRight("Selvatro - Quimbrel");
        v->valDat(&*e.doc);
        v->valIcon(QIcon());
        v->MuestraNoModal();
        e.avisos->EsperaAbrir(ruta);
        v->Inicio();
        EXPECT_TRUE(v->Ventana()->isVisible());
        QTest::mouseClick(static_cast<frmLecturaDXF*>(v->Ventana())->cmdOk, Qt::LeftButton);
        EXPECT_EQ(finales, 1);
    }
    Ventanas::Quita(Ventanas::frmRecDXF);
    Ventanas::Quita(Ventanas::frmLeeDXF);
}

// Opened from the menu, the window shows over the main window wherever that
// stands, never past the screen's edge; once its file is chosen it has the
// focus again, though the file dialog handed it back to the main window, so
// that its keys (Alt+I) work at once.
TEST(frmLecturaDXF, SeAbreSobreLaPrincipalYRecobraElFoco) {
    Entorno e;
    RegistraVentanasDXF(nullptr);
    const std::string ruta = e.Copia("r12.dxf");
    // For every placement of the main window on screen, both DXF windows must open over it.
    // Despues activates the main window while the file dialog returns, and once Inicio ends, the
    // DXF window must hold the focus again.
    for (const QPoint& esquina : PrincipalEnPantalla::Esquinas()) {
        for (const auto* clave : {&Ventanas::frmRecDXF, &Ventanas::frmLeeDXF}) {
            PrincipalEnPantalla principal(esquina);
            std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(*clave, nullptr);
            ASSERT_TRUE(v);
            v->valCopyRight("Selvatro - Quimbrel");
            v->valDat(&*e.doc);
            v->valIcon(QIcon());
            v->MuestraNoModal();
            EXPECT_TRUE(AbiertaSobre(principal.ventana, *v->Ventana())) << clave->nombre;
            e.avisos->EsperaAbrir(ruta).Despues([&] { principal.Activa(); });
            v->Inicio();
            EXPECT_TRUE(ConElFoco(v->Ventana())) << clave->nombre;
        }
    }
    Ventanas::Quita(Ventanas::frmRecDXF);
    Ventanas::Quita(Ventanas::frmLeeDXF);
}

}  // namespace
