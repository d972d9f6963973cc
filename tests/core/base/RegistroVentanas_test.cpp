/*
 * Tests a global registry of window factories. Each entry is keyed by a ClaveVentana, which joins
 * a name to a family type and the factory's argument types. Concepts check at compile time which
 * factories Registra accepts and which argument lists Crea accepts. Runtime tests cover an empty
 * Crea when nothing is registered, replacement that hands back the previous factory, removal by
 * nullptr or Quita, and one name kept separately in two families. Each test removes what it
 * registers, because the registry outlives the test.
 */
#include "core/base/RegistroVentanas.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The virtual destructor lets a test dynamic_cast a created window to Derivada.
struct Ventana {
    virtual ~Ventana() = default;
    int n = 0;
    std::string titulo;
};
struct Derivada : Ventana {};
struct Otra {
    virtual ~Otra() = default;
};

constexpr Ventanas::ClaveVentana<Ventana> claveV{"prueba.V"};
constexpr Ventanas::ClaveVentana<Ventana> claveW{"prueba.W"};
// The same name in another family.
constexpr Ventanas::ClaveVentana<Otra> claveOtra{"prueba.V"};
// This key's factory takes a const std::string& and an int.
constexpr Ventanas::ClaveVentana<Ventana, const std::string&, int> claveArgs{"prueba.Args"};

// Whether `Registra(clave, fabrica)` and `Crea(clave, args...)` compile.
template <class C, class F>
concept Registrable = requires(C c, F f) { Ventanas::Registra(c, std::move(f)); };
template <class C, class... A>
concept Creable = requires(C c, A... a) { Ventanas::Crea(c, a...); };

auto buena = [] { return std::make_unique<Ventana>(); };
auto derivada = [] { return std::make_unique<Derivada>(); };
auto otraFamilia = [] { return std::make_unique<Otra>(); };
auto conArgumento = [](int) { return std::make_unique<Ventana>(); };
// Returns a raw pointer, which Registra rejects (see the checks below).
auto cruda = [] { return new Ventana; };

static_assert(Registrable<decltype(claveV), decltype(buena)>);
static_assert(Registrable<decltype(claveV), decltype(derivada)>);
// A null factory is accepted; registering it removes the entry.
static_assert(Registrable<decltype(claveV), std::nullptr_t>);
static_assert(!Registrable<decltype(claveV), decltype(otraFamilia)>);
// A factory that takes an argument does not match a key that declares none.
static_assert(!Registrable<decltype(claveV), decltype(conArgumento)>);
static_assert(!Registrable<decltype(claveV), decltype(cruda)>);
// Nor does a factory without arguments match a key that declares two.
static_assert(!Registrable<decltype(claveArgs), decltype(buena)>);
static_assert(Creable<decltype(claveV)>);
static_assert(Creable<decltype(claveArgs), std::string, int>);
// Crea must receive exactly the key's arguments, in their declared order.
static_assert(!Creable<decltype(claveV), int>);
static_assert(!Creable<decltype(claveArgs), std::string>);
static_assert(!Creable<decltype(claveArgs), int, std::string>);
// Crea returns a unique_ptr to the key's family type.
static_assert(std::is_same_v<decltype(Ventanas::Crea(claveOtra)), std::unique_ptr<Otra>>);
}  // namespace

TEST(RegistroVentanas, PorNombreYTipo) {
    // With nothing registered, Crea gives an empty pointer.
    EXPECT_FALSE(Ventanas::Crea(claveV));
    EXPECT_FALSE(Ventanas::Registrada(claveV));
    // Counts the factory's calls; it stays at 2 because lookups under other keys never call it.
    int hechas = 0;
    Ventanas::Registra(claveV, [&hechas] {
        auto v = std::make_unique<Ventana>();
        v->n = ++hechas;
        return v;
    });
    EXPECT_TRUE(Ventanas::Registrada(claveV));
    // A new window each time; another name or another family finds nothing.
    EXPECT_EQ(Ventanas::Crea(claveV)->n, 1);
    EXPECT_EQ(Ventanas::Crea(claveV)->n, 2);
    EXPECT_FALSE(Ventanas::Crea(claveW));
    EXPECT_FALSE(Ventanas::Registrada(claveOtra));
    EXPECT_FALSE(Ventanas::Crea(claveOtra));
    // An empty maker removes the entry.
    Ventanas::Registra(claveV, nullptr);
    EXPECT_FALSE(Ventanas::Crea(claveV));
    EXPECT_FALSE(Ventanas::Registrada(claveV));
    EXPECT_EQ(hechas, 2);
}

TEST(RegistroVentanas, ReemplazaYDevuelveLaAnterior) {
    auto primera = Ventanas::Registra(claveV, [] {
        auto v = std::make_unique<Ventana>();
        v->n = 1;
        return v;
    });
    // The first registration under a key returns an empty factory.
    EXPECT_FALSE(primera);  // nothing was registered
    auto segunda = Ventanas::Registra(claveV, [] { return std::make_unique<Derivada>(); });
    ASSERT_TRUE(segunda);
    // The returned factory is the previous one and can still be called.
    EXPECT_EQ(segunda()->n, 1);
    // The replacement makes the windows from now on.
    EXPECT_TRUE(dynamic_cast<Derivada*>(Ventanas::Crea(claveV).get()));
    // Putting the former one back, as a test does when it ends.
    Ventanas::Registra(claveV, std::move(segunda));
    EXPECT_EQ(Ventanas::Crea(claveV)->n, 1);
    // Quita removes the entry, just as registering nullptr does.
    Ventanas::Quita(claveV);
    EXPECT_FALSE(Ventanas::Crea(claveV));
}

TEST(RegistroVentanas, UnNombreEnDosFamilias) {
    // The orthophoto list is a tool window and a picker under one name.
    Ventanas::Registra(claveV, [] { return std::make_unique<Ventana>(); });
    Ventanas::Registra(claveOtra, [] { return std::make_unique<Otra>(); });
    EXPECT_TRUE(Ventanas::Crea(claveV));
    EXPECT_TRUE(Ventanas::Crea(claveOtra));
    // Removing one family's entry leaves the same name in the other family untouched.
    Ventanas::Quita(claveOtra);
    EXPECT_TRUE(Ventanas::Crea(claveV));
    EXPECT_FALSE(Ventanas::Crea(claveOtra));
    Ventanas::Quita(claveV);
}

TEST(RegistroVentanas, ArgumentosDelFabricante) {
    Ventanas::Registra(claveArgs, [](const std::string& titulo, int n) {
        auto v = std::make_unique<Ventana>();
        v->titulo = titulo;
        v->n = n;
        return v;
    });
    // The string literal converts to the key's const std::string& argument.
    auto v = Ventanas::Crea(claveArgs, "Cálculo", 7);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->titulo, "Cálculo");
    EXPECT_EQ(v->n, 7);
    Ventanas::Quita(claveArgs);
    // Once removed, Crea returns empty whatever arguments it receives.
    EXPECT_FALSE(Ventanas::Crea(claveArgs, "Cálculo", 7));
}
