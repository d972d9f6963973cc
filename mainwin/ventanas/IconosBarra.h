// The pictures of the main window's toolbar buttons, drawn in code on a
// 22 × 22 square, one per button key.
#pragma once

#include <QIcon>
#include <string>

// The picture of a button key; a null icon for a key without a drawing.
QIcon IconoBoton(const std::string& clave);
