#pragma once
// The independent checker of ".eln" files (tests/tools/eln.py): every list a
// test writes goes through it.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

inline std::string EjecutaEln(const std::string& orden, const std::string& ruta) {
    const std::string guion = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/eln.py";
    const std::string linea = "/usr/bin/python3 '" + guion + "' " + orden + " '" + ruta + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(linea.c_str(), "r"), pclose);
    std::string salida;
    std::array<char, 4096> b{};
    while (p && fgets(b.data(), static_cast<int>(b.size()), p.get())) salida += b.data();
    return salida;
}

// Expects the checker to find nothing wrong in the file.
inline void CompruebaEln(const std::string& ruta) { EXPECT_EQ(EjecutaEln("check", ruta), "OK\n") << ruta; }
