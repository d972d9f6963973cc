// Option buttons and check boxes whose caption wraps in a box of several
// lines: the wrapping of the caption, the whole caption drawn inside the box,
// a click on any of its lines, the focus frame and the mnemonic.
#include "comunes/ventanas/RotuloVariasLineas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "tests/support/TintaRotulo.h"

namespace {

QFont Letra() {
    QFont f("Liberation Sans");
    f.setPointSizeF(7.5);
    return f;
}

// The two kinds of control.
struct Clase {
    const char* nombre;
    std::function<QAbstractButton*(const QString&, QWidget*)> crea;
};
const std::vector<Clase> clases = {
    {"opción", [](const QString& t, QWidget* p) { return new OpcionVariasLineas(t, p); }},
    {"casilla", [](const QString& t, QWidget* p) { return new CasillaVariasLineas(t, p); }},
};

// A window holding the control, placed by geometry as the program's dialogs
// place it, and a button below it that holds the focus.
struct Ventana {
    QWidget w;
    QAbstractButton* b;
    QAbstractButton* otro;
    Ventana(const Clase& c, const QString& texto, QSize caja) {
        w.setFont(Letra());
        w.resize(caja.width() + 40, caja.height() + 60);
        b = c.crea(texto, &w);
        b->setGeometry(QRect(QPoint(10, 10), caja));
        otro = new QPushButton("Otro", &w);
        otro->setGeometry(10, caja.height() + 20, caja.width(), 20);
        w.show();
        QApplication::setActiveWindow(&w);
        otro->setFocus();
        QApplication::processEvents();
    }
};

const QString largo = QStringLiteral("No enviar parcelas de diseminado de cents. clásicos.");

}  // namespace

TEST(RotuloVariasLineas, Envuelve) {
    const QFontMetrics m(Letra());
    const int ancho = m.horizontalAdvance("Uno dos tres");
    struct Caso {
        const char* texto;
        const char* envuelto;
    };
    const std::vector<Caso> casos = {
        {"Uno dos tres", "Uno dos tres"},                        // fits: unchanged
        {"Uno dos tres cuatro cinco", "Uno dos tres\ncuatro cinco"},
        {"Uno dos tres cuatro cinco seis siete", "Uno dos tres\ncuatro cinco\nseis siete"},
        {"&Uno dos tres", "&Uno dos tres"},                      // the mnemonic's "&" takes no room
        {"Uno && dos tres", "Uno && dos\ntres"},                 // "&&" shows one "&"
        {"Unodostrescuatro cinco", "Unodostrescuatro\ncinco"},   // a long word stays whole
        // a long path breaks after a "/", as late as it fits
        {"Ir a /uno/dos/treinta/cuatro.pdf", "Ir a\n/uno/dos/\ntreinta/\ncuatro.pdf"},
        {"/unodostrescuatro/cinco", "/unodostrescuatro/\ncinco"},  // never after the first "/"
        {"x /cincoseisssiete", "x\n/cincoseisssiete"},
        {"/cincoseisssiete/", "/cincoseisssiete/"},  // nothing after the last "/"
        {"Uno\nUno dos tres cuatro", "Uno\nUno dos tres\ncuatro"},
        {" Uno dos", " Uno dos"},                                // leading blank kept
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RotuloVariasLineas::Envuelve(QString::fromUtf8(c.texto), m, ancho).toStdString(), c.envuelto)
            << c.texto;
}

TEST(RotuloVariasLineas, RotuloEnteroDentroDeSuCaja) {
    // 209 x 28 pixels: two lines of the letter, too narrow for one.
    for (const Clase& c : clases) {
        SCOPED_TRACE(c.nombre);
        Ventana v(c, largo, {209, 28});
        EXPECT_EQ(v.b->text(), largo);
        EXPECT_TRUE(RotuloEntero(*v.b));
        EXPECT_GT(MideTintaRotulo(*v.b).caja.height(), QFontMetrics(Letra()).lineSpacing() * 3 / 2) << "on one line";
    }
}

// In a layout the control may be as narrow as its longest word beside the
// indicator; at any width it gets the height of the lines it wraps to and
// shows its whole caption. A path breaks after its "/".
TEST(RotuloVariasLineas, EnUnaDisposicionSeEstrechaYCrece) {
    const QString ruta = QStringLiteral("Impresora predeterminada /home/tecnico/Documentos/Impresiones/quimbrel.pdf");
    for (const Clase& c : clases) {
        for (const QString& texto : {largo, ruta}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + texto.toStdString());
            QWidget w;
            w.setFont(Letra());
            auto* l = new QVBoxLayout(&w);
            QAbstractButton* b = c.crea(texto, &w);
            l->addWidget(b);
            l->addStretch();
            const int unaLinea = b->sizeHint().height();
            ASSERT_LT(b->minimumSizeHint().width(), b->sizeHint().width() / 2);
            EXPECT_EQ(b->minimumSizeHint().height(), unaLinea);
            for (const int ancho : {b->sizeHint().width(), b->sizeHint().width() * 2 / 3, b->minimumSizeHint().width()}) {
                SCOPED_TRACE(ancho);
                const QMargins mg = l->contentsMargins();
                w.resize(ancho + mg.left() + mg.right(), l->totalHeightForWidth(ancho + mg.left() + mg.right()) + 20);
                w.show();
                QApplication::processEvents();
                EXPECT_EQ(b->width(), ancho);
                EXPECT_EQ(b->height() > unaLinea, ancho < b->sizeHint().width());
                EXPECT_TRUE(RotuloEntero(*b));
                w.hide();
            }
        }
    }
}

TEST(RotuloVariasLineas, PulsarEnCualquierLineaDelRotulo) {
    // The control starts off; a click on a point of the caption's ink works it:
    // the first line's top edge and middle, the second line's middle and
    // bottom edge (the second line is the shorter one).
    using Punto = std::function<QPoint(const QRect&)>;
    const std::vector<std::pair<const char*, Punto>> puntos = {
        {"arriba", [](const QRect& r) { return QPoint(r.left() + 2, r.top()); }},
        {"primera", [](const QRect& r) { return QPoint(r.right() - 2, r.top() + r.height() / 4); }},
        {"segunda", [](const QRect& r) { return QPoint(r.left() + 2, r.top() + r.height() * 3 / 4); }},
        {"abajo", [](const QRect& r) { return QPoint(r.center().x(), r.bottom()); }},
    };
    for (const Clase& c : clases) {
        for (const auto& [nombre, punto] : puntos) {
            SCOPED_TRACE(std::string(c.nombre) + " " + nombre);
            Ventana v(c, largo, {209, 28});
            QTest::mouseClick(v.b, Qt::LeftButton, {}, punto(MideTintaRotulo(*v.b).caja));
            EXPECT_TRUE(v.b->isChecked());
        }
    }
}

TEST(RotuloVariasLineas, MarcoDelFocoYTeclaDeAcceso) {
    const QString texto = QStringLiteral("&Ocultar la cartografía de fondo del archivo.");
    for (const Clase& c : clases) {
        SCOPED_TRACE(c.nombre);
        Ventana v(c, texto, {150, 40});
        EXPECT_EQ(v.b->text(), texto);
        const TintaRotulo t = MideTintaRotulo(*v.b);
        // Reached with Tab, the focus frame goes round every line of the caption.
        const QImage sinFoco = v.b->grab().toImage();
        QTest::keyClick(v.otro, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), v.b);
        const QImage conFoco = v.b->grab().toImage();
        QRect marco;
        for (int y = 0; y < conFoco.height(); ++y)
            for (int x = t.caja.left(); x < conFoco.width(); ++x)
                if (conFoco.pixel(x, y) != sinFoco.pixel(x, y)) marco |= QRect(x, y, 1, 1);
        EXPECT_TRUE(marco.contains(t.caja));
        // Alt+O, as the underlined letter says, from another control: the
        // button takes the focus and answers as a click shown for a moment.
        v.otro->setFocus();
        QTest::keyClick(v.otro, Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.b->isChecked(); }));
        EXPECT_EQ(QApplication::focusWidget(), v.b);
    }
}
