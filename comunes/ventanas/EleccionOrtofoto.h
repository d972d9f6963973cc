#pragma once
// A dialog's orthophoto button: the four corners of an orthophoto chosen in
// the orthophoto list (key frmOrtosSelector, choosing). No list registered,
// the list left without a choice or an orthophoto without a name: a beep
// and nothing.
#include <array>
#include <optional>
#include <string>

#include "raster/ListaOrtos.h"

class QLineEdit;
class QWidget;

std::optional<RegOrtofoto> EligeOrtofoto(const std::string& copyRight, QWidget* padre);
// EligeOrtofoto, and its corners into the eight boxes (NO, NE, SE, SO: X
// then Y of each) with three decimals; false, the boxes untouched, after a
// beep.
bool EligeOrtofoto(const std::string& copyRight, QWidget* padre, const std::array<QLineEdit*, 8>& esquinas);
