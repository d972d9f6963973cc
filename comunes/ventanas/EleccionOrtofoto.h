#pragma once
// A dialog's orthophoto button: the four corners of an orthophoto chosen in
// the orthophoto list (key frmOrtosSelector, choosing). No list registered,
// the list left without a choice or an orthophoto without a name: a beep
// and nothing.
#include <optional>
#include <string>

#include "raster/ListaOrtos.h"

class QWidget;

std::optional<RegOrtofoto> EligeOrtofoto(const std::string& copyRight, QWidget* padre);
