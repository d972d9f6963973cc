#pragma once
// Where a button draws its caption, read from its pixels as a user sees them:
// what differs between the button as it is and the same button with no
// caption. Measure a button without the focus, whose frame would differ too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdlib>

struct TintaRotulo {
    QRect caja;       // the pixels the caption inks, in the button's coordinates
    int pixeles = 0;  // how many
};

inline TintaRotulo MideTintaRotulo(QAbstractButton& b) {
    const QString texto = b.text();
    const QImage con = b.grab().toImage();
    b.setText({});
    const QImage sin = b.grab().toImage();
    b.setText(texto);
    TintaRotulo t;
    for (int y = 0; y < con.height(); ++y)
        for (int x = 0; x < con.width(); ++x)
            if (con.pixel(x, y) != sin.pixel(x, y)) {
                t.caja |= QRect(x, y, 1, 1);
                ++t.pixeles;
            }
    return t;
}

// The pixels the button's caption inks drawn whole on one line, in its font
// and colours: what a caption shown in full inks, however it is laid out.
inline int TintaEnUnaLinea(const QAbstractButton& b) {
    const QFontMetrics m(b.font());
    QImage i(m.horizontalAdvance(b.text()) + 20, m.height() + 10, QImage::Format_ARGB32);
    const QRgb fondo = b.palette().color(QPalette::Window).rgba();
    i.fill(fondo);
    {
        QPainter p(&i);
        p.setFont(b.font());
        p.setPen(b.palette().color(QPalette::WindowText));
        p.drawText(i.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, b.text());
    }
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) n += i.pixel(x, y) != fondo;
    return n;
}

// Whether the button shows its whole caption: the ink keeps off its edges,
// where a caption too long for it is cut, and amounts to what the caption
// inks on one line (within 3%, as anti-aliasing varies with the position).
inline ::testing::AssertionResult RotuloEntero(QAbstractButton& b) {
    const TintaRotulo t = MideTintaRotulo(b);
    const int entera = TintaEnUnaLinea(b);
    const QRect dentro = b.rect().adjusted(0, 1, -1, -1);
    if (!dentro.contains(t.caja))
        return ::testing::AssertionFailure() << "ink at " << t.caja.left() << "," << t.caja.top() << " to "
                                             << t.caja.right() << "," << t.caja.bottom() << " reaches the edge of a "
                                             << b.width() << "x" << b.height() << " button";
    if (std::abs(t.pixeles - entera) > entera / 33)
        return ::testing::AssertionFailure() << t.pixeles << " pixels of ink where the whole caption inks " << entera;
    return ::testing::AssertionSuccess();
}
