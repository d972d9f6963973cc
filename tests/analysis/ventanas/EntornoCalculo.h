#pragma once
// What the calculation dialogs' tests share: scripted prompts, settings in
// memory whose data folder (the settings key given) is a test folder, and the
// dialog opened as the main window shows it (properties in, then open()).
#include <memory>
#include <string>
#include <utility>

#include "core/documento/clDat.h"
#include "platform/Ajustes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

struct EntornoCalculo {
    GuionAvisos avisos;
    AjustesMemoria ajustes;
    CarpetaPrueba datos;
    explicit EntornoCalculo(const std::string& claveCarpeta) {
        InstalaAjustes(&ajustes);
        ajustes.Guarda("Selvatro", "Instal", claveCarpeta, datos.Ruta());
    }
    ~EntornoCalculo() { InstalaAjustes(nullptr); }
    EntornoCalculo(const EntornoCalculo&) = delete;
    EntornoCalculo& operator=(const EntornoCalculo&) = delete;

    template <class Dialogo, class... Argumentos>
    std::unique_ptr<Dialogo> AbreDialogo(clDat* actual, Argumentos&&... argumentos) {
        auto f = std::make_unique<Dialogo>(std::forward<Argumentos>(argumentos)...);
        f->valCopyRight("Selvatro - Quimbrel");
        if (actual) f->valDatActual(actual);
        f->open();
        return f;
    }
};
