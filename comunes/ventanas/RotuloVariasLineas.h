#pragma once
// Option buttons and check boxes whose box is several lines high and whose
// caption is longer than one line of it: the caption is drawn wrapped at its
// blanks onto the lines the box holds, where Qt would draw one line cut at
// the box's right edge. `text()` stays the caption as given, so its mnemonic
// and every reader of the caption see it unchanged; the focus rectangle goes
// round the wrapped lines and a click anywhere on them works the control.
// Meant for controls placed by their geometry: the size hint is Qt's own.
#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace RotuloVariasLineas {

// The caption with a line break at each blank where the next word would not
// fit `ancho` pixels; a word wider than that stays whole on a line of its
// own. Widths are those of the caption as shown ("&x" shows "x").
QString Envuelve(const QString& texto, const QFontMetrics& medidas, int ancho);

}  // namespace RotuloVariasLineas

template <class Boton, QStyle::ControlElement Control, QStyle::SubElement Contenido, QStyle::SubElement Pulsacion>
class BotonVariasLineas : public Boton {
public:
    using Boton::Boton;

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
    // The style's options with the caption wrapped to the width the style
    // leaves it beside the indicator.
    QStyleOptionButton Opciones() const {
        QStyleOptionButton o;
        this->initStyleOption(&o);
        const int ancho = this->style()->subElementRect(Contenido, &o, this).width();
        o.text = RotuloVariasLineas::Envuelve(o.text, o.fontMetrics, ancho);
        return o;
    }
};

using OpcionVariasLineas = BotonVariasLineas<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents,
                                             QStyle::SE_RadioButtonClickRect>;
using CasillaVariasLineas =
    BotonVariasLineas<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxClickRect>;
