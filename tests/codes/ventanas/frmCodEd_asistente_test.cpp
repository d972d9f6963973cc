// The code editor's definition wizard and its pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "codes/CamposCodigo.h"
#include "codes/defCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "platform/FuentesImpresora.h"
#include "tests/codes/ventanas/EditorPrueba.h"

namespace {

// Adds a new code through the editor and leaves it on the General page.
void Añade(EditorPrueba& e, const std::string& nombre) {
    // The scripted input prompt answers with the name, as if it were typed.
    e.guion->EsperaEntrada("el nuevo código.", nombre);
    e.Pulsa("cmdAñadir");
    ASSERT_EQ(e.Pagina(), 1);
}

// Gives the long type name as it is listed in cboTipo, so a type can be picked by its text.
QString Largo(std::int16_t tipo) { return QString::fromStdString(defGraf::NombreTipoCodigoLargo(tipo)); }

// A printer font source that offers only two families, installed and loaded around the font test.
class FuentesArial : public FuentesImpresora {
public:
    std::vector<std::string> Familias() const override { return {"Arial", "Times New Roman"}; }
};

}  // namespace

TEST(frmCodEdAsistente, NuevaLineaHastaElArchivoYVuelta) {
    EditorPrueba e;
    e.Abre();
    Añade(e, "Cañón");
    // While a code is being added, the display frame and the General page's Anterior and Finalizar
    // buttons are off.
    EXPECT_FALSE(e.C<QGroupBox>("fraVisualizacion")->isVisible());
    EXPECT_FALSE(e.C<QPushButton>("cmdGenAnterior")->isEnabled());
    EXPECT_FALSE(e.C<QPushButton>("cmdGenFinalizar")->isEnabled());
    e.Escribe("txtGenDesc", "  Vía pecuaria Ñ ");
    e.Pulsa("cmdGenSiguiente");
    EXPECT_EQ(e.Pagina(), 2);
    // Only this type's page (2, lines) is shown, and the list and General tabs are disabled while
    // the code is defined.
    EXPECT_TRUE(e.C<QTabWidget>("SSTab")->isTabVisible(2));
    EXPECT_FALSE(e.C<QTabWidget>("SSTab")->isTabVisible(3));
    EXPECT_FALSE(e.C<QTabWidget>("SSTab")->isTabEnabled(0));
    EXPECT_FALSE(e.C<QTabWidget>("SSTab")->isTabEnabled(1));
    // The description typed on General is trimmed and carried onto the line page.
    EXPECT_EQ(e.C<QLineEdit>("txtLinDesc")->text(), "Vía pecuaria Ñ");
    EXPECT_EQ(e.C<QComboBox>("cboLinea")->currentText(), "(Continua)");
    EXPECT_EQ(e.C<QLineEdit>("txtLinTrazo")->text(), "80");
    e.Escribe("txtLinGrosor", "2.5");
    e.Escribe("txtLinTrazo", "3.5");
    e.Escribe("txtLinEspacio", "12,5");
    e.Escribe("txtLinNivel", "17");
    // The style is picked by its text and stored as 37.
    e.Elige("cboLinea", "Ferrocarril");
    e.Pulsa("cmdLinFinalizar");
    EXPECT_EQ(e.Pagina(), 0);
    EXPECT_FALSE(e.f->Añadiendo());
    // Finalizar returns to the list and enables Aceptar. Only Aceptar reports the new code through
    // NuevoCodigo.
    EXPECT_TRUE(e.C<QPushButton>("cmdAceptar")->isEnabled());
    EXPECT_TRUE(e.Filas().contains("Cañón"));
    e.Pulsa("cmdAceptar");
    EXPECT_EQ(e.ev.nuevos, std::vector<std::string>{"Cañón"});

    // Saving and reopening proves the values reached the file. "2.5" was rounded to 2, "3.5" to 4,
    // "12,5" was read as 12, and the flags are the default 0x3F00.
    e.doc.GuardaYReabre();
    // The code is looked up under the upper-case spelling, yet the stored name keeps its case and
    // accents.
    const RegCodigo r = e.doc.Datos("CAÑÓN");
    EXPECT_EQ(defGeneral::QuitaBlancos(r.Nombre), "Cañón");
    EXPECT_EQ(defGeneral::QuitaBlancos(r.Descripcion), "Vía pecuaria Ñ");
    EXPECT_EQ(r.Tipo, 201);
    EXPECT_EQ(r.TipoLinea, 37);
    EXPECT_EQ(campos::GrosorLinea(r), 2);
    EXPECT_EQ(campos::TrazoEnLinea(r), 4);
    EXPECT_EQ(campos::EspacioEnLinea(r), 12);
    EXPECT_EQ(r.Nivel, 17);
    EXPECT_EQ(r.Banderas, 0x3F00);
}

TEST(frmCodEdAsistente, UnValorMaloMantieneLaPaginaYNoEscribeNada) {
    EditorPrueba e;
    e.doc.Codigo("SB", 101);
    e.Abre();
    const RegCodigo antes = e.doc.Datos("SB");
    // Modificar opens General without adding a code, and a symbol code's next page is 3.
    e.Pulsa("cmdModificar");
    ASSERT_EQ(e.Pagina(), 1);
    EXPECT_FALSE(e.f->Añadiendo());
    e.Pulsa("cmdGenSiguiente");
    ASSERT_EQ(e.Pagina(), 3);
    EXPECT_EQ(e.C<QGroupBox>("fraSimbolo")->title(), "Símbolo");
    // The boxes are as long as their ranges: "abc" can only be typed as "ab".
    const struct {
        const char* grosor;
        const char* ancho;
        const char* mensaje;
        const char* grosorMostrado;
        const char* anchoMostrado;
    } casos[] = {
        {"3", "1e9", "Ancho inicial (por defecto) del símbolo\nno válido. (Valores válidos 1 a 9999).", "3", "20"},
        {"-5", "30", "Grosor de línea del símbolo no válido.\n(Valores válidos 1 a 99).", "3", "30"},
        {"ab", "30", "Grosor de línea del símbolo no válido.", "3", "30"},
        {"2", "0", "Ancho inicial (por defecto) del símbolo", "2", "30"},
    };
    // The working record keeps each accepted value between tries while the document stays
    // untouched. After the first case the width 3 shows again; after the second, the width 30.
    for (const auto& c : casos) {
        e.Escribe("txtSbGrosor", c.grosor);
        e.Escribe("txtSbAncho", c.ancho);
        e.guion->EsperaMensaje(c.mensaje);
        e.Pulsa("cmdSbFinalizar");
        EXPECT_EQ(e.Pagina(), 3) << c.grosor;
        // The page is filled again: a wrong box shows its previous value, a
        // right one the value it was given.
        EXPECT_EQ(e.C<QLineEdit>("txtSbGrosor")->text(), c.grosorMostrado) << c.grosor;
        EXPECT_EQ(e.C<QLineEdit>("txtSbAncho")->text(), c.anchoMostrado) << c.ancho;
        EXPECT_EQ(e.doc->DatosCodigo(), antes) << "nothing reaches the document";
    }
    // Messages carry the editor's title before the '|'.
    EXPECT_TRUE(e.guion->mostrados.back().starts_with("Quimbrel-Códigos|"));
    // A close request during the definition only beeps.
    const int pitidos = e.guion->pitidos;
    e.f->close();
    EXPECT_EQ(e.guion->pitidos, pitidos + 1);
    // The QPointer is still set, so the close was refused.
    EXPECT_TRUE(e.f);
    EXPECT_TRUE(e.ev.nuevos.empty());
}

TEST(frmCodEdAsistente, CambioDeTipoDeUnCodigoNuevoSeGuardaEnElActo) {
    EditorPrueba e;
    e.Abre();
    Añade(e, "REC");
    e.Pulsa("cmdGenSiguiente");
    EXPECT_EQ(e.Pagina(), 2);
    // Anterior on the line page returns to General.
    e.Pulsa("cmdLinAnterior");
    EXPECT_EQ(e.Pagina(), 1);
    // For a new code, a type change is written to the document at once.
    e.Elige("cboTipo", Largo(401));
    const RegCodigo r = e.doc.Datos("REC");
    EXPECT_EQ(r.Tipo, 401) << "stored at once with the enclosure defaults";
    EXPECT_EQ(campos::GrosorLinea(r), 1);
    EXPECT_EQ(campos::Borde(r), 0);
    e.Pulsa("cmdGenSiguiente");
    EXPECT_EQ(e.Pagina(), 5);
    EXPECT_EQ(e.C<QComboBox>("cboTrama")->currentText(), "(Mancha de color)");
    // The width box stays disabled until the border is ticked.
    EXPECT_FALSE(e.C<QLineEdit>("txtRecGrosor")->isEnabled());
    e.C<QCheckBox>("chkRecBorde")->click();
    EXPECT_TRUE(e.C<QLineEdit>("txtRecGrosor")->isEnabled());
    e.Escribe("txtRecGrosor", "4");
    e.Pulsa("cmdRecFinalizar");
    EXPECT_EQ(e.Pagina(), 0);
    EXPECT_EQ(campos::Borde(e.doc.Datos("REC")), 1);
    EXPECT_EQ(campos::GrosorLinea(e.doc.Datos("REC")), 4);
}

// A new enclosure code, as a user makes it: Añadir, the type "Recinto
// sombreado", Siguiente, then Finalizar with the page's defaults (the border
// off, its width box disabled and holding the valid 1), or with the border
// ticked and a width typed into the box. A width that the user clears while
// the border is on is refused; the box goes back to a valid one when the
// border is taken off again.
TEST(frmCodEdAsistente, RecintoNuevoConLosValoresDelAsistenteOConBorde) {
    // Each case adds one enclosure code through the same open editor.
    struct Caso {
        const char* nombre;
        bool borde;
        const char* tecleado;
        std::int16_t grosor;
    } casos[] = {{"SOMBRA", false, "", 1}, {"BORDE1", true, "1", 1}, {"BORDE12", true, "12", 12}};
    EditorPrueba e;
    e.Abre();
    for (const Caso& c : casos) {
        Añade(e, c.nombre);
        e.Elige("cboTipo", Largo(401));
        e.Pulsa("cmdGenSiguiente");
        ASSERT_EQ(e.Pagina(), 5) << c.nombre;
        auto* grosor = e.C<QLineEdit>("txtRecGrosor");
        EXPECT_FALSE(grosor->isEnabled());
        EXPECT_EQ(grosor->text(), "1") << "a disabled box holds a valid width";
        if (c.borde) {
            // Keys go where the focus is, as on a desktop.
            e.C<QCheckBox>("chkRecBorde")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            ASSERT_TRUE(grosor->isEnabled());
            grosor->setFocus();
            grosor->selectAll();
            // The typed characters replace the selected default.
            QTest::keyClicks(QApplication::focusWidget(), c.tecleado);
            EXPECT_EQ(grosor->text(), c.tecleado);
        }
        e.Pulsa("cmdRecFinalizar");
        ASSERT_EQ(e.Pagina(), 0) << c.nombre;
        const RegCodigo r = e.doc.Datos(c.nombre);
        EXPECT_EQ(r.Tipo, 401) << c.nombre;
        // TipoTrama 0 is the pattern shown as (Mancha de color).
        EXPECT_EQ(campos::TipoTrama(r), 0) << c.nombre;
        EXPECT_EQ(campos::Borde(r), c.borde ? 1 : 0) << c.nombre;
        EXPECT_EQ(campos::GrosorLinea(r), c.grosor) << c.nombre;
    }

    // A cleared width with the border on is refused and the page stays.
    Añade(e, "VACIO");
    e.Elige("cboTipo", Largo(401));
    e.Pulsa("cmdGenSiguiente");
    e.C<QCheckBox>("chkRecBorde")->click();
    // Cleared text reads as 0, which is below the width minimum of 1.
    e.Escribe("txtRecGrosor", "");
    e.guion->EsperaMensaje("Grosor de línea en trama no válido.");
    e.Pulsa("cmdRecFinalizar");
    EXPECT_EQ(e.Pagina(), 5);
    // Taking the border off again leaves a valid width behind.
    e.C<QCheckBox>("chkRecBorde")->click();
    EXPECT_EQ(e.C<QLineEdit>("txtRecGrosor")->text(), "1");
    e.Pulsa("cmdRecFinalizar");
    EXPECT_EQ(e.Pagina(), 0);
    EXPECT_EQ(campos::Borde(e.doc.Datos("VACIO")), 0);
    EXPECT_EQ(campos::GrosorLinea(e.doc.Datos("VACIO")), 1);
    EXPECT_TRUE(e.guion->Agotado());
}

TEST(frmCodEdAsistente, UnCodigoExistenteSoloCambiaElTipo) {
    EditorPrueba e;
    RegCodigo c = e.doc.Codigo("LIN", 201);
    e.Abre();
    e.Pulsa("cmdModificar");
    // A code that has not been used may change its type, and the line page keeps the old values.
    e.Elige("cboTipo", Largo(202));
    e.Pulsa("cmdGenSiguiente");
    ASSERT_EQ(e.Pagina(), 2);
    EXPECT_EQ(e.C<QLineEdit>("txtLinTrazo")->text(), QString::number(c.Valor)) << "old values kept";
    EXPECT_FALSE(e.C<QGroupBox>("fraLinNivel")->isVisible()) << "contour lines have no level";
    e.Pulsa("cmdLinFinalizar");
    EXPECT_EQ(e.doc.Datos("LIN").Tipo, 202);
    // A contour line stores level 0.
    EXPECT_EQ(e.doc.Datos("LIN").Nivel, 0);
}

TEST(frmCodEdAsistente, UnCodigoUsadoConservaSuTipo) {
    EditorPrueba e;
    e.doc.Codigo("USADO", 201);
    // Usa marks the code as used in the digitising, which locks its type.
    e.doc.Usa("USADO", 201);
    e.Abre();
    const char* aviso = "El Código USADO ya se utilizó en la digitalización. Sólo es posible\nmodificarlo bajo el Tipo "
                        "original: Línea 2D";
    // The same warning is expected twice before the type goes back.
    e.guion->EsperaMensaje(aviso).EsperaMensaje(aviso);
    e.Pulsa("cmdModificar");
    e.Elige("cboTipo", Largo(301));
    // The pick of 301 is undone in both the list and the working record.
    EXPECT_EQ(e.C<QComboBox>("cboTipo")->currentText(), Largo(201));
    EXPECT_EQ(e.f->RegTrabajo().Tipo, 201);
}

TEST(frmCodEdAsistente, RecuperarYEscape) {
    EditorPrueba e;
    e.doc.Codigo("A", 201, 0x3F00, 0, "Primera");
    e.Abre();
    e.Pulsa("cmdModificar");
    e.Escribe("txtGenDesc", "Cambiada");
    e.Pulsa("cmdGenSiguiente");
    // Cancel keeps the working record as last read from the pages.
    e.guion->EsperaMensaje("Se dispone a recuperar los valores\nanteriores del código A", vbCancel);
    // Recuperar on the line page asks first. Cancel still goes back to General.
    e.Pulsa("cmdLinRecuperar");
    EXPECT_EQ(e.Pagina(), 1);
    EXPECT_EQ(e.C<QLineEdit>("txtGenDesc")->text(), "Cambiada");
    // Esc on a definition page asks the same; OK restores the stored values.
    e.guion->EsperaMensaje("Se dispone a recuperar los valores", vbOK);
    QTest::keyClick(e.C<QLineEdit>("txtGenDesc"), Qt::Key_Escape);
    EXPECT_EQ(e.C<QLineEdit>("txtGenDesc")->text(), "Primera");
    // Enter moves to the next control.
    e.C<QLineEdit>("txtGenDesc")->setFocus();
    QTest::keyClick(e.C<QLineEdit>("txtGenDesc"), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), e.C<QLineEdit>("txtGenDesc"));
    // Abandoning a modification returns to the list without committing.
    e.guion->EsperaMensaje("Se dispone a abandonar:\nmodificar el código A", vbOK);
    e.Pulsa("cmdGenCancelar");
    EXPECT_EQ(e.Pagina(), 0);
    EXPECT_EQ(defGeneral::QuitaBlancos(e.doc.Datos("A").Descripcion), "Primera");
}

TEST(frmCodEdAsistente, CerrarAñadiendoBorraElCodigoACedias) {
    EditorPrueba e;
    e.Abre();
    Añade(e, "TEMP");
    // Closing from the outside (the main window's close-all) asks.
    e.C<QPushButton>("cmdAceptar")->setEnabled(true);
    e.guion->EsperaMensaje("Actualmente está añadiendo el código TEMP\n¿Realmente desea salir de Quimbrel-Códigos?",
                           vbCancel);
    e.f->close();
    // Cancel keeps the form open.
    EXPECT_TRUE(e.f);
    e.guion->EsperaMensaje("Actualmente está añadiendo el código TEMP", vbOK);
    e.f->close();
    // OK abandons the addition. TEMP is removed from the document, Final is reported once, and
    // NuevoCodigo gets an empty name.
    EXPECT_FALSE(e.doc->BuscaCodigoNombre("TEMP"));
    EXPECT_EQ(e.ev.finales, 1);
    EXPECT_EQ(e.ev.nuevos, std::vector<std::string>{""});
}

TEST(frmCodEdAsistente, ElDocumentoRehusaElRegistroAlConfirmar) {
    EditorPrueba e;
    e.doc.Codigo("A", 201);
    e.doc.Codigo("B", 201);
    e.Abre(false, false, false, "A");
    e.Pulsa("cmdModificar");
    e.Pulsa("cmdGenSiguiente");
    // The code disappears from the document meanwhile.
    ASSERT_TRUE(e.doc->BuscaCodigo("A"));
    e.doc->BorraCodigo(false);
    e.guion->EsperaMensaje("Error GRAF-508: Cambio de nombre de código no permitido (clDat) (CambiarFicha)");
    // Finalizar meets the document's refusal. Its error text is shown and the editor goes back to
    // the list, which now holds only B.
    e.Pulsa("cmdLinFinalizar");
    EXPECT_EQ(e.Pagina(), 0);
    EXPECT_EQ(e.Filas(), QStringList{"B"});
}

TEST(frmCodEdAsistente, ListasOrdenadasEnEspañol) {
    EditorPrueba e;
    e.doc.Codigo("T", 301);
    e.Abre();
    e.Pulsa("cmdModificar");
    const QStringList tipos = e.Entradas("cboTipo");
    // The main options list eleven types in Spanish order: the accented "Acotación" comes first,
    // and "Curva" precedes "Imagen", which precedes "Línea".
    EXPECT_EQ(tipos.size(), 11);
    EXPECT_EQ(tipos.front(), "Acotación");
    EXPECT_LT(tipos.indexOf("Curva de nivel"), tipos.indexOf("Imagen puntual"));
    EXPECT_LT(tipos.indexOf("Imagen puntual"), tipos.indexOf("Línea de 2 dimensiones"));
    e.Pulsa("cmdGenSiguiente");
    ASSERT_EQ(e.Pagina(), 4);
    EXPECT_EQ(e.Entradas("cboEstilo").front(), "(Cursiva)");
    EXPECT_EQ(e.Entradas("cboJustif").front(), "Centrado");
    EXPECT_EQ(e.Entradas("cboFont").first(2), (QStringList{"(Básica sistema Selvatro)", "(Fuente no instalada)"}));
    // A 301 text code shows the label box but neither the decimals list nor the centroid frame.
    EXPECT_FALSE(e.C<QComboBox>("cboDecimales")->isVisible());
    EXPECT_TRUE(e.C<QLineEdit>("txtRotulo")->isVisible());
    EXPECT_FALSE(e.C<QGroupBox>("fraCent")->isVisible());
}

TEST(frmCodEdAsistente, FuenteNoInstaladaConservaSuNumero) {
    FuentesArial fuentes;
    InstalaFuentesImpresora(&fuentes);
    // The font list is reloaded from the stub, so the editor offers Arial and Times New Roman.
    defGraf::CargaListaFuentes(true);
    EditorPrueba e;
    RegCodigo c = e.doc.Codigo("ROT", 301);
    campos::FuenteTexto(c) = 30;  // Courier New, not offered by the printer
    e.doc->FijaDatosCodigo(c);
    e.doc.Codigo("ARIAL", 301);
    e.Abre(false, false, false, "ROT");
    e.Pulsa("cmdModificar");
    e.Pulsa("cmdGenSiguiente");
    // Font 30 is not among the printer's families, so the list shows the not-installed entry, and
    // Finalizar keeps the number 30.
    EXPECT_EQ(e.C<QComboBox>("cboFont")->currentText(), "(Fuente no instalada)");
    EXPECT_TRUE(e.Entradas("cboFont").contains("Arial"));
    e.Pulsa("cmdTexFinalizar");
    EXPECT_EQ(campos::FuenteTexto(e.doc.Datos("ROT")), 30);
    // A font that is available: choosing "(Fuente no instalada)" beeps and goes back.
    c = e.doc.Datos("ARIAL");
    campos::FuenteTexto(c) = 8;
    e.doc->FijaDatosCodigo(c);
    // Choosing ARIAL in cboActual makes it the code that Modificar edits.
    e.Elige("cboActual", "ARIAL");
    e.Pulsa("cmdModificar");
    e.Pulsa("cmdGenSiguiente");
    EXPECT_EQ(e.C<QComboBox>("cboFont")->currentText(), "Arial");
    const int pitidos = e.guion->pitidos;
    // The not-installed entry cannot be chosen for an available font: there is one beep and the
    // list shows Arial again.
    e.Elige("cboFont", "(Fuente no instalada)");
    EXPECT_EQ(e.guion->pitidos, pitidos + 1);
    EXPECT_EQ(e.C<QComboBox>("cboFont")->currentText(), "Arial");
    e.Pulsa("cmdTexFinalizar");
    // The global font state is put back, so later tests see the default list.
    InstalaFuentesImpresora(nullptr);
    defGraf::CargaListaFuentes(true);
}

TEST(frmCodEdAsistente, CentroideNuevoClasicoPreguntaPorMUC) {
    EditorPrueba e;
    e.Abre();
    Añade(e, "PARC");
    e.Elige("cboTipo", Largo(303));
    e.Pulsa("cmdGenSiguiente");
    ASSERT_EQ(e.Pagina(), 4);
    // A 303 shows the centroid and level frames and all 13 centroid styles.
    EXPECT_TRUE(e.C<QGroupBox>("fraCent")->isVisible());
    EXPECT_TRUE(e.C<QGroupBox>("fraTexNivel")->isVisible());
    EXPECT_EQ(e.Entradas("cboCent").size(), 13);
    e.guion->EsperaMensaje("El tipo de centroide Parcela Rúst.Clás.\nse usa en FICC clásico.", vbNo);
    // Choosing a classic style asks at once, and No keeps 1340 in the working record.
    e.Elige("cboCent", "Parcela Rúst.Clás.");
    EXPECT_EQ(e.f->RegTrabajo().Estilo, 1340);
    e.guion->EsperaMensaje("Parcela Rúst.Clás.", vbYes);
    // Finalizar asks again, and Yes stores the MUC equivalent 1540.
    e.Pulsa("cmdTexFinalizar");
    EXPECT_EQ(e.doc.Datos("PARC").Estilo, 1540);
    EXPECT_EQ(e.doc.Datos("PARC").Tipo, 303);
}

TEST(frmCodEdAsistente, AcotacionConLineasYSimbolo) {
    EditorPrueba e;
    e.Abre();
    Añade(e, "COTA");
    e.Elige("cboTipo", Largo(311));
    e.Pulsa("cmdGenSiguiente");
    ASSERT_EQ(e.Pagina(), 4);
    // A dimension code hides the label box and shows the decimals list under "Form. Acota.:". It
    // starts with lines and symbol ticked.
    EXPECT_FALSE(e.C<QLineEdit>("txtRotulo")->isVisible());
    EXPECT_TRUE(e.C<QComboBox>("cboDecimales")->isVisible());
    EXPECT_EQ(e.C<QLabel>("lblDecimales")->text(), "Form. Acota.:");
    EXPECT_TRUE(e.C<QCheckBox>("chkAcotLin")->isChecked());
    EXPECT_TRUE(e.C<QCheckBox>("chkAcotSb")->isChecked());
    e.Escribe("txtAcotGrosor", "0");
    e.guion->EsperaMensaje("Grosor de línea de la acotación no válido.\n(Valores válidos 1 a 99).");
    e.Pulsa("cmdTexFinalizar");
    EXPECT_EQ(e.Pagina(), 4);
    // The refused 0 is replaced in the box by the previous width of 1.
    EXPECT_EQ(e.C<QLineEdit>("txtAcotGrosor")->text(), "1");
    e.C<QCheckBox>("chkAcotLin")->click();
    // Without lines, the symbol box is disabled.
    EXPECT_FALSE(e.C<QCheckBox>("chkAcotSb")->isEnabled());
    e.Pulsa("cmdTexFinalizar");
    // The stored value is 0x1001: the lines bit 0x2000 is gone, while the 0x1000 bit and the width
    // 1 are kept.
    EXPECT_EQ(campos::OpcionesAcotacion(e.doc.Datos("COTA")), 0x1001);
}

TEST(frmCodEdAsistente, ColorElegidoOCancelado) {
    EditorPrueba e;
    e.doc.Codigo("A", 201);
    e.Abre();
    e.Pulsa("cmdModificar");
    // The script answers the colour dialog with 0x00FF8040, and the label shows it as six hex
    // digits.
    e.guion->EsperaColor(0x00FF8040);
    e.Pulsa("cmdColorV");
    EXPECT_EQ(e.C<QLabel>("lblColorV")->text(), "FF8040");
    // false makes the dialog end cancelled, so lblColorP keeps 00FF00.
    e.guion->EsperaColor(0x123456, false);
    e.Pulsa("cmdColorP");
    EXPECT_EQ(e.C<QLabel>("lblColorP")->text(), "00FF00");
    e.Pulsa("cmdGenSiguiente");
    e.Pulsa("cmdLinFinalizar");
    // The cmdColorV choice is stored as ColorP, and the unchanged lblColorP value as ColorI.
    EXPECT_EQ(e.doc.Datos("A").ColorP, 0x00FF8040);
    EXPECT_EQ(e.doc.Datos("A").ColorI, 0x00FF00);
}
