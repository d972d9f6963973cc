#pragma once
// The pointer pictures of the operations and zoom modes that the graphic and
// image windows show over their pictures, by name ("Encuadre", "CruzGruesa",
// "ZoomArr", "PunteroC", "Selec", "PunteroO", "PunteroB", "PunteroP"): a fine
// cross of 32 x 32 pixels, hot spot in its middle, with a small sign of the mode.
#include <QCursor>
#include <string>

QCursor CursorDe(const std::string& nombre);

// The mouse's buttons as the pictures' handlers take them (1 left, 2 right,
// 4 middle) and the keys held (1 Shift, 2 Ctrl, 4 Alt).
inline int BotonesDe(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
inline int MayusculasDe(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
