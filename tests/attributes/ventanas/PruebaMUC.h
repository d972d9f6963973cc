#pragma once
// A MUC centroid dialog on an element of one of the MUC codes of a test
// document, with the desktop's Tab.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/documento/cldGElto.h"
#include "tests/attributes/ElementoDeCodigo.h"
#include "tests/attributes/ventanas/PruebaDialogos.h"
#include "tests/support/DocumentoPrueba.h"

template <class D>
struct Prueba {
    DocumentoPrueba doc;
    TabDeEscritorio tab;
    cldGElto e;
    D d;
    EstadoVentana estado;

    Prueba(const char* codigo, std::int16_t estilo) {
        doc.Codigo("SC", 303, EnPantalla, 1531)
            .Codigo("CV", 303, EnPantalla, 1536)
            .Codigo("PM", 303, EnPantalla, 1540)
            .Codigo("MM", 303, EnPantalla, 1550)
            .Codigo("LIN", 201);
        ElementoDeCodigo(*doc, e, codigo);
        if (estilo) e.Estilo(estilo);
        estado.AltoTexto = 10;
    }
    bool Abre(bool modificar = false) {
        d.Iniciar("Selvatro Quimbrel", &e, &*doc, estado, modificar ? -1 : 0, doc.carpeta.Ruta() + "/");
        return d.Abre();
    }
    QLineEdit* Caja(const char* n) { return Control<QLineEdit>(d, n); }
    void Acepta() { QTest::mouseClick(Control<QPushButton>(d, "cmdAceptar"), Qt::LeftButton); }
    void Sale(const char* n, const QString& texto) {
        Teclea(d, n, texto);
        QTest::keyClick(Caja(n), Qt::Key_Tab);
    }
    // The dialog's result: accepted, and the changed flag.
    bool Resultado(bool& cambiado) {
        EstadoVentana salida;
        bool aceptado = false;
        d.Resultado(salida, aceptado, cambiado);
        return aceptado;
    }
};
