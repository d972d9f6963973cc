#pragma once
// What the sketch window tests share: the settings double for a test's
// lifetime and the rows of a list.
#include <QComboBox>
#include <string>
#include <vector>

#include "platform/Ajustes.h"

namespace croquis_prueba {

struct AjustesDePrueba {
    AjustesDePrueba() { InstalaAjustes(&a); }
    ~AjustesDePrueba() { InstalaAjustes(nullptr); }
    AjustesMemoria a;
};

inline std::vector<std::string> Filas(QComboBox* c) {
    std::vector<std::string> v;
    for (int i = 0; i < c->count(); ++i) v.push_back(c->itemText(i).toStdString());
    return v;
}

}  // namespace croquis_prueba
