#pragma once
// What the linear-entity window tests share: an entry, a list file written
// beforehand and the window shown with its list opened.
#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "streets/ArchivoELN.h"
#include "streets/ventanas/frmElin.h"

inline RegElin Entrada(std::int32_t n, const char* siglas, const char* via, const char* codigo) {
    RegElin r;
    r.Numero = n;
    r.Siglas = siglas;
    r.NombreVia = via;
    r.CodigoEje = codigo;
    return r;
}

inline void GuardaLista(const std::string& ruta, const std::vector<RegElin>& regs) {
    TablaElin t;
    for (const RegElin& r : regs) t.AñadeRegistro(r);
    ASSERT_TRUE(EscribeELN(ruta, t));
}

// Shows the window and gives the list its first focus: Inicio runs.
inline void Abre(frmElin& v) {
    v.show();
    v.activateWindow();
    QApplication::setActiveWindow(&v);
    v.ListView->setFocus();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
