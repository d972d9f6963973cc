/*
 * Exercises the Qt settings store, message boxes and file filters, and the scripted notices used
 * by other tests. A setting written by one AjustesQt is read back by a second instance over the
 * same folder, and the value lands in an INI file named after the first key level. A message box
 * is answered by a timer, so Mensaje returns the matching vb code. GuionAvisos replays its
 * expected prompts in order and counts beeps.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <filesystem>
#include <QMessageBox>
#include <QTimer>

#include "platform/qt/AjustesQt.h"
#include "platform/qt/AvisosQt.h"
#include "platform/qt/SistemaQt.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

TEST(AjustesQt, GuardaEnIniDentroDeLaCarpeta) {
    CarpetaPrueba dir;
    AjustesQt a(dir.Ruta());
    a.Guarda("Selvatro", "Instal", "DatGraf", "/datos/DatGraf");
    a.Guarda("Selvatro", "Quimbrel", "Reciente1", "ñandú.slv");
    AjustesQt b(dir.Ruta());
    EXPECT_EQ(b.Lee("Selvatro", "Instal", "DatGraf"), "/datos/DatGraf");
    EXPECT_EQ(b.Lee("Selvatro", "Quimbrel", "Reciente1"), "ñandú.slv");
    EXPECT_EQ(b.Lee("Selvatro", "Instal", "Falta", "def"), "def");
    EXPECT_TRUE(std::filesystem::exists(dir / "Selvatro.ini"));
    // An empty key name is passed here; afterwards the first instance reads the default for
    // DatGraf, so a deletion made through one instance is seen by the other.
    b.Borra("Selvatro", "Instal", "");
    EXPECT_EQ(a.Lee("Selvatro", "Instal", "DatGraf", "-"), "-");
}

TEST(AvisosQt, FiltroDeArchivos) {
    // Each "name|pattern" pair becomes "name (pattern)", with pairs joined by ";;" and semicolons
    // inside a pattern turned into spaces.
    EXPECT_EQ(AvisosQt::FiltroQt("Gráficos|*.slv|Todos|*.*"), "Gráficos (*.slv);;Todos (*.*)");
    EXPECT_EQ(AvisosQt::FiltroQt("Imágenes|*.bmp;*.jpg"), "Imágenes (*.bmp *.jpg)");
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

TEST(AvisosGuion, RespondeEnOrdenYCuentaPitidos) {
    GuionAvisos g;
    // Expectations are used up in order: the first Mensaje matches "Guardar" and gets vbYes, and
    // the next Entrada matches "Escala" and returns "500".
    g->EsperaMensaje("Guardar", vbYes).EsperaEntrada("Escala", "500");
    EXPECT_EQ(avisos().Mensaje("¿Guardar cambios?", vbYesNo, "T"), vbYes);
    std::string r;
    EXPECT_TRUE(avisos().Entrada("Escala:", "T", "1000", r));
    EXPECT_EQ(r, "500");
    avisos().Pitido();
    EXPECT_EQ(g->pitidos, 1);
}

TEST(SistemaQt, FormatosRegionales) {
    SistemaQt s;
    struct Caso {
        const char* locale;
        const char* separador;
        const char* numero;
        const char* fecha;
    } casos[] = {{"C", ".", "12345.50", "12 Dec 2026"}, {"es_ES", ",", "12.345,50", "12/12/26"}};
    for (const auto& c : casos) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(s.SeparadorDecimalRegional(), c.separador) << c.locale;
        EXPECT_EQ(s.NumeroRegional(12345.5, 2), c.numero) << c.locale;
        EXPECT_EQ(s.FechaRegional(46368), c.fecha) << c.locale;
    }
    QLocale::setDefault(QLocale::system());
}
