// The tablet's characters cut into records.
#include "core/base/RegistrosMesa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using L = RegistrosMesa::Lectura;

// What comes out after each piece: records, then "<incompleto>" or "<desbordado>".
std::vector<std::string> Corta(const std::vector<std::string>& piezas) {
    // A single RegistrosMesa lives across every piece, so a record split between two Añade calls
    // is joined. After each piece, Siguiente is called until it stops giving records, and that
    // last answer becomes a marker, so every piece ends with exactly one marker.
    RegistrosMesa b;
    std::vector<std::string> salida;
    for (const std::string& p : piezas) {
        b.Añade(p);
        std::string r;
        for (;;) {
            const L l = b.Siguiente(r);
            if (l == L::Registro) {
                salida.push_back(r);
                continue;
            }
            salida.push_back(l == L::Incompleto ? "<incompleto>" : "<desbordado>");
            break;
        }
    }
    return salida;
}

TEST(RegistrosMesa, CortesYDesbordes) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> piezas, salida;
    };
    // The table shows that the pending buffer keeps at most 256 characters without a carriage
    // return. 256 wait for their end, while 257 or 300 are dropped and reported as overflow, after
    // which cutting starts fresh.
    const std::string largo(300, 'x'), justo(256, 'y');
    const Caso casos[] = {
        {"dos en una lectura", {"a\rb\r"}, {"a", "b", "<incompleto>"}},
        {"el salto de línea abre el siguiente", {"a\r\nb\r"}, {"a", "\nb", "<incompleto>"}},
        {"un registro en dos lecturas", {"01234,05", "678,AR1\r"}, {"<incompleto>", "01234,05678,AR1", "<incompleto>"}},
        {"registro vacío", {"\r\r"}, {"", "", "<incompleto>"}},
        {"300 sin fin, luego uno entero", {largo, "z\r"}, {"<desbordado>", "z", "<incompleto>"}},
        {"256 sin fin se guardan", {justo, "\r"}, {"<incompleto>", justo, "<incompleto>"}},
        {"257 sin fin se tiran", {justo + "y"}, {"<desbordado>"}},
        {"300 tras un registro", {"a\r" + largo}, {"a", "<desbordado>"}},
        {"NUL dentro", {std::string("a\0b\r", 4)}, {std::string("a\0b", 3), "<incompleto>"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Corta(c.piezas), c.salida) << c.nombre;
}

TEST(RegistrosMesa, RafagaGrandeYVaciado) {
    RegistrosMesa b;
    std::string rafaga;
    // 200000 records of 16 bytes each, 3.2 MB in one Añade, must all be cut without any overflow.
    for (int i = 0; i < 200000; ++i) rafaga += "01234,05678,AR1\r";
    b.Añade(rafaga);
    b.Añade("medio");
    std::string r;
    int n = 0;
    while (b.Siguiente(r) == L::Registro) ++n;
    EXPECT_EQ(n, 200000);
    // The trailing bytes with no carriage return stay pending rather than forming a record; Vacia
    // then drops them.
    EXPECT_EQ(b.Pendiente(), "medio");
    b.Vacia();
    EXPECT_TRUE(b.Pendiente().empty());
    EXPECT_EQ(b.Siguiente(r), L::Incompleto);
}

}  // namespace
