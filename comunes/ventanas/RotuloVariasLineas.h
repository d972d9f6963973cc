#pragma once
// Option buttons and check boxes whose box is several lines high and whose
// caption is longer than one line of it: the caption is drawn wrapped at its
// blanks onto the lines the box holds, where Qt would draw one line cut at
// the box's right edge. `text()` stays the caption as given, so its mnemonic
// and every reader of the caption see it unchanged; the focus rectangle goes
// round the wrapped lines and a click anywhere on them works the control.
// Placed by their geometry they keep Qt's size hint; in a layout they may be
// narrower than their caption on one line (down to its longest word beside
// the indicator) and then ask for the height of the wrapped lines, so that a
// long caption makes its window taller rather than wider than the screen.
#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <utility>

namespace RotuloVariasLineas {

// The caption with a line break at each blank where the next word would not
// fit `ancho` pixels; a word wider than that is broken after a "/" where it
// has one (a file's path), else it stays whole on a line of its own. Widths
// are those of the caption as shown ("&x" shows "x").
QString Envuelve(const QString& texto, const QFontMetrics& medidas, int ancho);

}  // namespace RotuloVariasLineas

template <class Boton, QStyle::ControlElement Control, QStyle::ContentsType Tamaño, QStyle::SubElement Contenido,
          QStyle::SubElement Pulsacion>
class BotonVariasLineas : public Boton {
public:
    template <class... Argumentos>
    explicit BotonVariasLineas(Argumentos&&... a) : Boton(std::forward<Argumentos>(a)...) {
        // Qt's option buttons neither shrink below their caption on one line
        // nor grow taller than it.
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred, this->sizePolicy().controlType());
        p.setHeightForWidth(true);
        this->setSizePolicy(p);
    }

    // The indicator beside the caption's longest word, one line high.
    QSize minimumSizeHint() const override {
        const QStyleOptionButton o = OpcionesQt();
        int palabra = 0;
        for (const QString& p : RotuloVariasLineas::Envuelve(o.text, o.fontMetrics, 0).split(u'\n'))
            palabra = std::max(palabra, Texto(o, p).width());
        return QSize(Margen(o) + palabra, this->sizeHint().height());
    }
    bool hasHeightForWidth() const override { return true; }
    // The height of the caption wrapped to what `ancho` leaves beside the indicator.
    int heightForWidth(int ancho) const override {
        const QStyleOptionButton o = OpcionesQt();
        const QString envuelto = RotuloVariasLineas::Envuelve(o.text, o.fontMetrics, ancho - Margen(o));
        return this->style()->sizeFromContents(Tamaño, &o, Texto(o, envuelto), this).height();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        p.drawControl(Control, Opciones());
    }
    bool hitButton(const QPoint& punto) const override {
        const QStyleOptionButton o = Opciones();
        return this->style()->subElementRect(Pulsacion, &o, this).contains(punto);
    }

private:
    QStyleOptionButton OpcionesQt() const {
        QStyleOptionButton o;
        this->initStyleOption(&o);
        return o;
    }
    // The size of a caption as the control's size hint measures it.
    QSize Texto(const QStyleOptionButton& o, const QString& texto) const {
        return this->style()->itemTextRect(o.fontMetrics, QRect(), Qt::TextShowMnemonic, false, texto).size();
    }
    // What the control adds to its caption's width: the indicator, the gap.
    int Margen(const QStyleOptionButton& o) const {
        return this->style()->sizeFromContents(Tamaño, &o, QSize(0, o.fontMetrics.height()), this).width();
    }
    // The style's options with the caption wrapped to the width the style
    // leaves it beside the indicator.
    QStyleOptionButton Opciones() const {
        QStyleOptionButton o = OpcionesQt();
        const int ancho = this->style()->subElementRect(Contenido, &o, this).width();
        o.text = RotuloVariasLineas::Envuelve(o.text, o.fontMetrics, ancho);
        return o;
    }
};

using OpcionVariasLineas = BotonVariasLineas<QRadioButton, QStyle::CE_RadioButton, QStyle::CT_RadioButton,
                                             QStyle::SE_RadioButtonContents, QStyle::SE_RadioButtonClickRect>;
using CasillaVariasLineas = BotonVariasLineas<QCheckBox, QStyle::CE_CheckBox, QStyle::CT_CheckBox,
                                              QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxClickRect>;
