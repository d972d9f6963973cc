// The surface reports with the program's regional seam on Qt, in the C
// locale and in Spanish (Spain): grouped numbers, percent and date-and-time
// texts change with the locale, the rest of the text does not.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/qt/SistemaQt.h"
#include "tests/support/DocumentoPrueba.h"

using A = AccesoDocumento;

namespace {

// Qt's regional formats with the waits and the clock of the tests.
class SistemaQtPrueba : public SistemaQt {
public:
    double FechaHoraActual() const override { return 46368.5 + 3723.0 / 86400; }  // 12/12/2026 13:02:03
    void Espera(double) override {}
};

class ConLocale {
public:
    explicit ConLocale(const QLocale& l) : anterior_(&sistema()) {
        QLocale::setDefault(l);
        InstalaSistema(&s_);
    }
    ~ConLocale() {
        InstalaSistema(anterior_);
        QLocale::setDefault(QLocale::c());
    }

private:
    SistemaQtPrueba s_;
    Sistema* anterior_;
};

struct Caso {
    QLocale locale;
    const char* superficie;
    const char* porcentaje;
    const char* punto;
    const char* fecha;
    const char* dia;  // the date of a midnight stamp
};

TEST(SuperficiesRegional, NumerosPorcentajesYFechasDelLocale) {
    const Caso casos[] = {
        {QLocale::c(), " Superficie total calculada:  1234.57 mt2\r\n", " Porcentaje de cálculo:  50.00%\r\n",
         " c  X =   -1234567.50\r\n     Y = 2.00\r\n", "Fecha del cálculo: 12 Dec 2026 13:02:03\r\n", "12 Dec 2026"},
        {QLocale(QLocale::Spanish, QLocale::Spain), " Superficie total calculada:  1.234,57 mt2\r\n",
         " Porcentaje de cálculo:  50,00%\r\n", " c  X =   -1.234.567,50\r\n     Y = 2,00\r\n",
         "Fecha del cálculo: 12/12/2026 13:02:03\r\n", "12/12/2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), " Superficie total calculada:  1,234.57 mt2\r\n",
         " Porcentaje de cálculo:  50.00%\r\n", " c  X =   -1,234,567.50\r\n     Y = 2.00\r\n",
         "Fecha del cálculo: 12/12/2026 1:02:03 PM\r\n", "12/12/2026"},
    };
    for (const auto& caso : casos) {
        ConLocale l(caso.locale);
        DocumentoPrueba s{DocumentoPrueba::DeSuperficies{}};
        s.PonNivel(2, 1, 0, 0, 1234.567);
        s.PonNivel(3, 1, 0, 0, 0);
        s.PonNivel(-2, 1, -1234567.5, 2);
        s.PonNivel(-4, 1, 0, 0);
        s.doc.FechaSuperficies();
        const std::string t = s.doc.InformeSuperficies();
        const std::string nombre = caso.locale.name().toStdString();
        for (const char* parte : {caso.superficie, caso.porcentaje, caso.punto, caso.fecha})
            EXPECT_NE(t.find(parte), std::string::npos) << nombre << ": " << parte << "\n" << t;
        // The short form writes the same regional texts.
        const std::string r = s.doc.ResumenSuperficies();
        EXPECT_NE(r.find(std::string("ERR: Porcentaje de cálculo:  ") + (caso.porcentaje + 26)), std::string::npos)
            << nombre << "\n" << r;
        // A stamp at midnight writes the date alone.
        AccesoDocumento::Cabecera(s.doc).FechaSuperficies = 46368;
        const std::string soloFecha = s.doc.InformeSuperficies();
        EXPECT_NE(soloFecha.find(std::string("Fecha del cálculo: ") + caso.dia + "\r\n"), std::string::npos) << soloFecha;
    }
}

}  // namespace
