#include "core/base/RegistroVentanas.h"

#include <gtest/gtest.h>

namespace {
struct Ventana {
    virtual ~Ventana() = default;
    int n = 0;
};
struct Otra {};
using FabricaVentana = std::function<std::unique_ptr<Ventana>()>;
}  // namespace

TEST(RegistroVentanas, PorNombreYTipo) {
    EXPECT_FALSE(RegistroVentanas::Crea<Ventana>("prueba.V"));
    int hechas = 0;
    RegistroVentanas::Registra<FabricaVentana>("prueba.V", [&hechas] {
        auto v = std::make_unique<Ventana>();
        v->n = ++hechas;
        return v;
    });
    // A new window each time; another name or another type finds nothing.
    EXPECT_EQ(RegistroVentanas::Crea<Ventana>("prueba.V")->n, 1);
    EXPECT_EQ(RegistroVentanas::Crea<Ventana>("prueba.V")->n, 2);
    EXPECT_FALSE(RegistroVentanas::Crea<Ventana>("prueba.W"));
    EXPECT_FALSE(RegistroVentanas::Crea<Otra>("prueba.V"));
    // An empty maker removes the entry.
    RegistroVentanas::Registra<FabricaVentana>("prueba.V", nullptr);
    EXPECT_FALSE(RegistroVentanas::Crea<Ventana>("prueba.V"));
    EXPECT_EQ(hechas, 2);
}
