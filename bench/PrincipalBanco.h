#pragma once
// The main of the benchmarks that draw with Qt: an offscreen application and
// a system whose program folder is the build's bin/ (it holds FONTTXi) and
// whose waits return at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/Sistema.h"

class SistemaBanco : public Sistema {
public:
    std::string CarpetaPrograma() const override { return carpeta; }
    void Espera(double) override {}
    std::string carpeta;
};

inline int EjecutaBancos(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    SistemaBanco s;
    s.carpeta = QCoreApplication::applicationDirPath().toStdString() + "/../bin";
    InstalaSistema(&s);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    InstalaSistema(nullptr);
    return 0;
}
