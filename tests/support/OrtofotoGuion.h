#pragma once
// The orthophoto picker of the dialogs' orthophoto buttons, answering the
// orthophoto the test sets and whether one was chosen.
#include <string>

#include "raster/Selectores.h"
#include "raster/ListaOrtos.h"

struct OrtoGuion : SelectorOrtofoto {
    static inline RegOrtofoto orto;
    static inline bool elige = true;
    bool Elige(RegOrtofoto& o, const std::string&, QWidget*) override {
        o = orto;
        return elige;
    }
};
