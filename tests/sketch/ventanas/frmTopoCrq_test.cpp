// The sketch-folder recalculation dialog driven as a user meets it: loaded
// with the municipality header and the parcel count, the run started when it
// first shows, its report the report file line by line, the close refused
// during the run, printing, Enter as Tab, the report file gone on closing,
// and its plug in the window registry.
#include "sketch/ventanas/frmTopoCrq.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "platform/qt/ImpresoraQt.h"
#include "sketch/ventanas/RegistroCroquis.h"
#include "tests/sketch/CarpetaRecalculo.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/SistemaVentanas.h"

namespace {

namespace fs = std::filesystem;
using croquis_prueba::Carpeta;
using croquis_prueba::LineasArchivo;
using parcela_prueba::Lineas;

std::string T(const QWidget* w) {
    if (auto* c = qobject_cast<const QAbstractButton*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QLabel*>(w)) return c->text().toStdString();
    if (auto* c = qobject_cast<const QTextEdit*>(w)) return c->toPlainText().toStdString();
    return {};
}

// The box's text as lines (the box shows LF line ends; its text ends with
// its last line's end).
std::vector<std::string> LineasCaja(const frmTopoCrq& w) {
    std::string t = T(w.RichTextBox1);
    std::string crlf;
    for (char c : t) c == '\n' ? crlf += "\r\n" : crlf += c;
    return Lineas(crlf);
}

// The window tests' system: Tab as Qt moves the focus, and the run's pauses
// for events really process them, as on a desktop.
struct SistemaEventos : SistemaPruebaVentanas {
    void ProcesaEventos() override { QApplication::processEvents(); }
};

struct Entorno : Carpeta {
    Entorno() {
        s.carpetaPrograma = QUIMBREL_BIN;
        s.entorno = {"TMP=" + tmp.Ruta()};
        InstalaSistema(&s);
    }
    ~Entorno() { InstalaSistema(previo); }
    void Prepara(frmTopoCrq& w, bool topologia = false) const {
        w.valCopyRight("Selvatro - Quimbrel");
        w.valPathParcelas(croquis);
        w.valDatosMunicipio(datos);
        w.valParActual(nullptr);
        w.valTopoCal(topologia);
    }
    // Loaded, shown, and its first activation handled (the run, when there
    // are parcels).
    void Abre(frmTopoCrq& w) {
        ASSERT_TRUE(w.Form_Load());
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }
    Sistema* previo = &::sistema();
    SistemaEventos s;
    ImpresoraGrabadora impresora;
};

}  // namespace

TEST(frmTopoCrq, CargaSinCorrer) {
    Entorno e;
    e.ParcelaDibujada("9872023VH5797S");
    e.r.Parcela(e.mun, "9872024VH5797S", {});
    frmTopoCrq w(&e.impresora);
    e.Prepara(w);
    w.valTitulo("Plantas Generales GN para aplicación Quimbrel-CU1");
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.windowTitle().toStdString(), "Quimbrel - Plantas Generales GN para aplicación Quimbrel-CU1");
    EXPECT_EQ(T(w.lblCopyRight), "Selvatro");
    EXPECT_EQ(T(w.cmdCalcular), "C&alcular");
    EXPECT_EQ(T(w.cmdCancelar), "&Cancelar");
    EXPECT_TRUE(w.cmdCalcular->isEnabled());
    EXPECT_TRUE(w.cmdCancelar->isEnabled());
    EXPECT_FALSE(w.prgPBar->isVisibleTo(&w));
    EXPECT_EQ(w.NumParcelas(), 2);
    RecalculoCroquis x;
    x.DatosMunicipio = e.datos;
    std::vector<std::string> esperadas = Lineas(x.CabeceraInforme());
    esperadas.insert(esperadas.end(), {"", "N. de Parcelas: 2", ""});
    EXPECT_EQ(LineasCaja(w), esperadas);
    EXPECT_EQ(esperadas[0], " Mun: 079  MADRID");
    // The client area of 10050 x 6450 twips and the design's places.
    EXPECT_EQ(w.size(), QSize(670, 430));
    EXPECT_EQ(w.RichTextBox1->geometry(), QRect(16, 16, 638, 347));
    EXPECT_EQ(w.cmdCalcular->geometry(), QRect(16, 376, 97, 25));
    EXPECT_EQ(w.cmdCancelar->geometry(), QRect(128, 376, 97, 25));
    EXPECT_EQ(w.prgPBar->geometry().topLeft(), QPoint(16, 407));
    EXPECT_EQ(w.prgPBar->width(), w.RichTextBox1->width());
    EXPECT_EQ(w.lblCopyRight->geometry().topLeft(), QPoint(610, 363));
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(frmTopoCrq, SinParcelas) {
    // A missing folder, and one whose only entry is a file where a parcel
    // folder should be.
    for (const bool falta : {true, false}) {
        Entorno e;
        std::ofstream(e.croquis + "9872023VH5797S") << "x";
        frmTopoCrq w(&e.impresora);
        e.Prepara(w);
        if (falta) w.valPathParcelas(e.mun + "/NoHay/");
        e.Abre(w);
        const std::vector<std::string> lineas = LineasCaja(w);
        ASSERT_EQ(lineas.size(), 10u);
        EXPECT_EQ(std::vector<std::string>(lineas.begin() + 3, lineas.end()),
                  (std::vector<std::string>{"", "", "NO HAY PARCELAS.", "", "", "NO HAY PARCELAS.", ""}));
        EXPECT_EQ(T(w.cmdCalcular), "Im&primir");
        EXPECT_EQ(T(w.cmdCancelar), "&Salir");
        EXPECT_TRUE(w.cmdCalcular->isEnabled());
        EXPECT_TRUE(w.cmdCancelar->isEnabled());
        EXPECT_EQ(w.ArchivoInforme(), "");
        w.cmdCancelar->click();
        EXPECT_FALSE(w.isVisible());
    }
}

TEST(frmTopoCrq, MunicipioNoValido) {
    Entorno e;
    e.ParcelaDibujada("9872023VH5797S");
    for (const auto& [del, mun] : {std::pair<int, int>{-1, 79}, {28, -5}}) {
        frmTopoCrq w(&e.impresora);
        e.Prepara(w);
        DatMUN d = e.datos;
        d.CodDel = static_cast<std::int16_t>(del), d.CodMun = static_cast<std::int16_t>(mun);
        w.valDatosMunicipio(d);
        const int antes = e.avisos->pitidos;
        w.Muestra(nullptr);  // returns at once: nothing shown
        EXPECT_EQ(e.avisos->pitidos, antes + 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.ArchivoInforme(), "");
    }
}

TEST(frmTopoCrq, CorridaConSuInforme) {
    // Two parcels (one drawn, one without floors), another whose file holds
    // another reference, one whose ".par" is read-only: the report is the
    // report file, line by line.
    Entorno e;
    e.ParcelaDibujada("9872023VH5797S");
    e.r.Parcela(e.mun, "9872024VH5797S", {});
    e.r.Parcela(e.mun, "1111111AA1111A", {}, 15, "2222222BB2222B");
    e.ParcelaDibujada("5555555DD5555D");
    fs::permissions(e.Par("5555555DD5555D"), fs::perms::owner_write, fs::perm_options::remove);
    const auto soloLectura = parcela_prueba::Bytes(e.Par("5555555DD5555D"));
    const auto antes = parcela_prueba::Bytes(e.Par("9872023VH5797S"));
    frmTopoCrq w(&e.impresora);
    e.Prepara(w);
    ASSERT_TRUE(w.Form_Load());
    // The prompts come in the listing's order of the folders.
    std::vector<std::string> nombres;
    defCroquis::ListaParcelas(e.croquis, nombres);
    nombres.resize(4);
    for (const std::string& n : nombres) {
        if (n == "1111111AA1111A") e.avisos->EsperaMensaje("Referencia catastral incorrecta en archivo ");
        if (n == "5555555DD5555D") e.avisos->EsperaMensaje("Los cambios NO serán guardados.");
    }
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(e.avisos->Agotado());
    ASSERT_FALSE(w.ArchivoInforme().empty());
    const std::vector<std::string> archivo = LineasArchivo(w.ArchivoInforme());
    const std::vector<std::string> caja = LineasCaja(w);
    EXPECT_EQ(caja.size(), archivo.size());
    for (std::size_t i = 0; i < std::min(caja.size(), archivo.size()); ++i)
        EXPECT_EQ(caja[i], archivo[i]) << "line " << i;
    EXPECT_EQ(archivo[1], "Importar formato FXCC/FXCU1/FXCR");
    const std::string texto = T(w.RichTextBox1);
    EXPECT_NE(texto.find("** Parcela 9872024VH5797S\n\nERR: No hay plantas\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("ERR: Archivo de parcela 1111111AA1111A no válido.\n     Archivo: " + e.Par("1111111AA1111A")),
              std::string::npos)
        << texto;
    EXPECT_EQ(texto.find("Calculando..."), std::string::npos);
    EXPECT_NE(parcela_prueba::Bytes(e.Par("9872023VH5797S")), antes) << "saved";
    EXPECT_EQ(parcela_prueba::Bytes(e.Par("5555555DD5555D")), soloLectura) << "read-only: not saved";
    EXPECT_EQ(T(w.cmdCalcular), "Im&primir");
    EXPECT_EQ(T(w.cmdCancelar), "&Salir");
    EXPECT_TRUE(w.cmdCalcular->isEnabled());
    EXPECT_TRUE(w.cmdCancelar->isEnabled());
    EXPECT_FALSE(w.prgPBar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.RichTextBox1);
    // Closing deletes the report file.
    const std::string informe = w.ArchivoInforme();
    EXPECT_TRUE(fs::exists(informe));
    w.cmdCancelar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(fs::exists(informe));
}

TEST(frmTopoCrq, CierreDuranteLaCorridaSoloPita) {
    Entorno e;
    e.ParcelaDibujada("9872023VH5797S");
    e.r.Parcela(e.mun, "9872024VH5797S", {});
    frmTopoCrq w(&e.impresora);
    e.Prepara(w);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    // The close box pressed while the run goes on: the run processes its
    // events between parcels and the close is refused there.
    int visibleAlCerrar = 0;
    QTimer::singleShot(0, &w, [&] {
        EXPECT_FALSE(w.cmdCancelar->isEnabled()) << "the run is on";
        w.close();
        visibleAlCerrar += w.isVisible();
        QTest::keyClick(&w, Qt::Key_Escape);
        visibleAlCerrar += w.isVisible();
    });
    QApplication::processEvents();
    EXPECT_EQ(visibleAlCerrar, 2);
    EXPECT_EQ(e.avisos->pitidos, 2) << "one beep for the close box, one for Escape";
    EXPECT_EQ(T(w.cmdCancelar), "&Salir");
    EXPECT_TRUE(w.isVisible());
    w.close();
    EXPECT_FALSE(w.isVisible());
}

TEST(frmTopoCrq, Imprimir) {
    Entorno e;
    e.ParcelaDibujada("9872023VH5797S");
    ImpresoraQt pdf(e.tmp / "informe.pdf");
    frmTopoCrq w(&pdf);
    e.Prepara(w);
    e.Abre(w);
    ASSERT_EQ(T(w.cmdCalcular), "Im&primir");
    const std::string antes = T(w.RichTextBox1);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbCancel);
    w.cmdCalcular->click();
    EXPECT_FALSE(fs::exists(e.tmp / "informe.pdf"));
    EXPECT_EQ(T(w.RichTextBox1), antes);
    EXPECT_EQ(T(w.cmdCalcular), "Im&primir");
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    w.cmdCalcular->click();
    ASSERT_TRUE(fs::exists(e.tmp / "informe.pdf"));
    const std::string impreso = pdf::Texto(e.tmp / "informe.pdf");
    EXPECT_NE(impreso.find("** Parcela 9872023VH5797S"), std::string::npos) << impreso;
    EXPECT_NE(impreso.find("Final."), std::string::npos) << impreso;
    // A selection (the title's line) prints alone.
    QTextCursor c = w.RichTextBox1->textCursor();
    c.setPosition(0);
    c.movePosition(QTextCursor::Down);
    c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    w.RichTextBox1->setTextCursor(c);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK);
    w.cmdCalcular->click();
    ASSERT_EQ(pdf.Escritos().size(), 2u);
    const std::string seleccion = pdf::Texto(pdf.Escritos()[1]);
    EXPECT_NE(seleccion.find("Importar formato FXCC/FXCU1/FXCR"), std::string::npos) << seleccion;
    EXPECT_EQ(seleccion.find("Final."), std::string::npos) << seleccion;
    EXPECT_EQ(T(w.RichTextBox1), antes);
    EXPECT_TRUE(e.avisos->Agotado());
    // Without a printer the dialog says so.
    frmTopoCrq sin(nullptr);
    e.Prepara(sin);
    e.Abre(sin);
    e.avisos->EsperaMensaje("Prepare la impresora.", vbOK).EsperaMensaje("No hay ninguna impresora disponible.");
    sin.cmdCalcular->click();
    EXPECT_TRUE(e.avisos->Agotado());
}

TEST(frmTopoCrq, EnterComoTab) {
    Entorno e;
    e.ParcelaDibujada("9872023VH5797S");
    frmTopoCrq w(&e.impresora);
    e.Prepara(w);
    e.Abre(w);
    ASSERT_EQ(QApplication::focusWidget(), w.RichTextBox1);
    // In the report box Enter stays there; on a button it moves on and
    // never presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.RichTextBox1);
    w.cmdCalcular->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdCancelar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(e.avisos->Agotado()) << "nothing printed";
}

TEST(frmTopoCrq, MuestraModalYRegistrada) {
    Entorno e;
    e.ParcelaDibujada("9872023VH5797S");
    RegistraVentanasCroquis(&e.impresora);
    std::unique_ptr<DialogoRecalculoCroquis> d = Ventanas::Crea(Ventanas::frmTopoCrq);
    ASSERT_TRUE(d);
    auto* w = dynamic_cast<frmTopoCrq*>(d.get());
    ASSERT_NE(w, nullptr);
    d->valCopyRight("Selvatro - Quimbrel");
    d->valPathParcelas(e.croquis);
    d->valDatosMunicipio(e.datos);
    d->valParActual(nullptr);
    d->valTopoCal(true);
    d->valTitulo("Plantas Generales GN para aplicación Quimbrel-CU1");
    QPixmap icono(16, 16);
    icono.fill(Qt::red);
    d->valIcon(QIcon(icono));
    std::string informe, archivo;
    bool modal = false;
    // Once the run is over the user reads the report and leaves.
    std::function<void()> espera = [&] {
        if (w->cmdCancelar->text() != "&Salir") {
            QTimer::singleShot(10, w, espera);
            return;
        }
        modal = w->isModal();
        informe = T(w->RichTextBox1);
        archivo = w->ArchivoInforme();
        w->grab().save(QString::fromStdString((fs::temp_directory_path() / "frmTopoCrq.png").string()));
        w->cmdCancelar->click();
    };
    QTimer::singleShot(0, w, espera);
    d->Muestra(nullptr);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_NE(informe.find("Plantas Generales GN para aplicación Quimbrel-CU1"), std::string::npos) << informe;
    EXPECT_NE(informe.find("** Parcela 9872023VH5797S"), std::string::npos);
    EXPECT_FALSE(archivo.empty());
    EXPECT_FALSE(fs::exists(archivo));
    Ventanas::Quita(Ventanas::frmTopoCrq);
    Ventanas::Quita(Ventanas::frmCU1ElegirMun);
    Ventanas::Quita(Ventanas::frmCU1ParcelaPlanta);
}
