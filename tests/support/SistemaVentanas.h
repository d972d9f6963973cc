#pragma once
// System double of the window tests: the test double of Pruebas.h whose
// PulsaTab moves the focus as Qt does, so that Enter and Insert behave in a
// dialog under test as on a desktop.
#include "platform/qt/SistemaQt.h"
#include "tests/support/Pruebas.h"

class SistemaPruebaVentanas : public SistemaPrueba {
public:
    void PulsaTab() override { SistemaQt().PulsaTab(); }
};

// Puts back, for its lifetime, the system double whose PulsaTab moves the
// focus (a document builder installs a plain one).
class TabDeEscritorio {
public:
    TabDeEscritorio() : previo_(&sistema()) { InstalaSistema(&sistema_); }
    ~TabDeEscritorio() { InstalaSistema(previo_); }

private:
    Sistema* previo_;
    SistemaPruebaVentanas sistema_;
};
