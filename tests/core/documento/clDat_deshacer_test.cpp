// Undo and redo of additions and deletions, step by step, checked on the
// document's elements, also after the document is saved and opened again.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/DocumentoPrueba.h"

using Ids = std::vector<std::int32_t>;

namespace {

struct DocDeshacer {
    DocumentoPrueba doc;
    double x = -7, y = -7;
    DocDeshacer() {
        doc.Codigo("A", 101);
        doc->IniciaDeshacer();
    }
    // Adds a symbol at (id, 10·id) as one step; returns its Id.
    std::int32_t Alta(double x0, double y0) {
        doc->PuntoDeshacer();
        return doc.Simbolo("A", x0, y0);
    }
    void Baja(std::int32_t id) {
        doc->PuntoDeshacer();
        ASSERT_TRUE(doc->IrAElto(id));
        doc->BorraElto();
    }
    bool Deshacer() { return doc->Deshacer(x, y); }
    bool Rehacer() { return doc->Rehacer(x, y); }
};

}  // namespace

TEST(clDatDeshacer, SinNadaQueDeshacer) {
    DocDeshacer d;
    EXPECT_FALSE(d.Deshacer());
    EXPECT_FALSE(d.Rehacer());
    EXPECT_EQ(d.x, -7);
    EXPECT_EQ(d.y, -7);
}

TEST(clDatDeshacer, AltasPasoAPaso) {
    DocDeshacer d;
    const auto a = d.Alta(1, 2);
    const auto b = d.Alta(3, 4);
    ASSERT_TRUE(d.Deshacer());
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
    ASSERT_TRUE(d.Deshacer());
    EXPECT_EQ(d.x, 1);
    EXPECT_TRUE(d.doc.Visibles().empty());
    EXPECT_FALSE(d.Deshacer());
    ASSERT_TRUE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
    ASSERT_TRUE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, b}));
    EXPECT_FALSE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, b}));
}

TEST(clDatDeshacer, BajaDeshechaVuelveConSuCodigo) {
    DocDeshacer d;
    d.doc.Codigo("B", 101);
    const auto a = d.Alta(0, 0);
    const auto b = d.doc.Simbolo("B", 5, 6);
    d.Baja(b);
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
    ASSERT_TRUE(d.Deshacer());
    EXPECT_EQ(d.x, 5);
    ASSERT_TRUE(d.doc->IrAElto(b));
    EXPECT_EQ(d.doc.CodigoDelActual(), "B");
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, b}));
    ASSERT_TRUE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
}

TEST(clDatDeshacer, PasoConVariosCambios) {
    // A change of an element as the graphic window does it: the old one
    // deleted and its new form added, in one step.
    DocDeshacer d;
    const auto a = d.Alta(0, 0);
    const auto c = d.Alta(1, 1);
    d.doc->PuntoDeshacer();
    ASSERT_TRUE(d.doc->IrAElto(a));
    d.doc->BorraElto();
    const auto a2 = d.doc.Simbolo("A", 9, 8);
    EXPECT_EQ(d.doc.Visibles(), (Ids{c, a2}));
    ASSERT_TRUE(d.Deshacer());
    EXPECT_EQ(d.x, 9) << "the origin of the last record applied";
    EXPECT_EQ(d.y, 8);
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, c}));
    ASSERT_TRUE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{c, a2}));
}

TEST(clDatDeshacer, NuevoPasoDescartaLoDeshecho) {
    DocDeshacer d;
    const auto a = d.Alta(0, 0);
    const auto b = d.Alta(0, 0);
    ASSERT_TRUE(d.Deshacer());
    d.Baja(a);
    EXPECT_TRUE(d.doc.Visibles().empty());
    EXPECT_FALSE(d.Rehacer()) << "the undone addition of B can no longer be redone";
    EXPECT_TRUE(d.doc.Visibles().empty());
    ASSERT_TRUE(d.Deshacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
    ASSERT_TRUE(d.Deshacer());
    EXPECT_TRUE(d.doc.Visibles().empty());
    EXPECT_FALSE(d.Deshacer());
    ASSERT_FALSE(d.doc->IrAElto(b));
}

TEST(clDatDeshacer, CambioSinNuevoPasoTrasDeshacerNoSeRehaceEncima) {
    // An addition made after an undo without opening a step must not be
    // undone by a later redo of the undone step.
    DocDeshacer d;
    const auto a = d.Alta(0, 0);
    ASSERT_TRUE(d.Deshacer());
    const auto b = d.doc.Simbolo("A");
    EXPECT_FALSE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{b}));
    ASSERT_TRUE(d.Deshacer());
    EXPECT_TRUE(d.doc.Visibles().empty());
    EXPECT_FALSE(d.doc->IrAElto(a));
}

TEST(clDatDeshacer, CambiosAntesDelPrimerPuntoSonElPasoCero) {
    DocDeshacer d;
    const auto a = d.doc.Simbolo("A");
    const auto b = d.doc.Simbolo("A");
    const auto c = d.Alta(0, 0);
    ASSERT_TRUE(d.Deshacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, b}));
    ASSERT_TRUE(d.Deshacer());
    EXPECT_TRUE(d.doc.Visibles().empty());
    EXPECT_FALSE(d.Deshacer());
    ASSERT_TRUE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, b}));
    ASSERT_TRUE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, b, c}));
}

TEST(clDatDeshacer, DesactivadoNoRegistraNada) {
    DocDeshacer d;
    d.doc->FijaDeshacer(false);
    d.doc->PuntoDeshacer();
    const auto a = d.doc.Simbolo("A");
    EXPECT_FALSE(d.Deshacer());
    d.doc->FijaDeshacer(true);
    EXPECT_FALSE(d.Deshacer()) << "nothing was recorded meanwhile";
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
}

TEST(clDatDeshacer, PasosVaciosSeSaltan) {
    DocDeshacer d;
    const auto a = d.Alta(0, 0);
    for (int i = 0; i < 1000; ++i) d.doc->PuntoDeshacer();
    ASSERT_TRUE(d.Deshacer());
    EXPECT_TRUE(d.doc.Visibles().empty());
    for (int i = 0; i < 1000; ++i) d.doc->PuntoDeshacer();
    EXPECT_FALSE(d.Rehacer());
    EXPECT_FALSE(d.Deshacer());
    (void)a;
}

TEST(clDatDeshacer, ListaLargaDeshechaYRehechaEntera) {
    DocDeshacer d;
    Ids todos;
    for (int i = 0; i < 3000; ++i) todos.push_back(d.Alta(i, 0));  // the list grows past its first room
    int deshechos = 0;
    while (d.Deshacer()) ++deshechos;
    EXPECT_EQ(deshechos, 3000);
    EXPECT_TRUE(d.doc.Visibles().empty());
    int rehechos = 0;
    while (d.Rehacer()) ++rehechos;
    EXPECT_EQ(rehechos, 3000);
    EXPECT_EQ(d.doc.Visibles(), todos);
}

TEST(clDatDeshacer, ElDocumentoGuardadoTrasDeshacerYRehacer) {
    DocDeshacer d;
    d.doc.Codigo("L", 201);
    const auto a = d.Alta(1, 1);
    d.doc->PuntoDeshacer();
    const auto l = d.doc.Linea("L", 201, {{0, 0}, {4, 3}});
    const auto b = d.Alta(2, 2);
    d.Baja(a);
    ASSERT_TRUE(d.Deshacer());  // A back
    ASSERT_TRUE(d.Deshacer());  // B gone
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, l}));
    d.doc.GuardaYReabre();
    EXPECT_EQ(d.doc.Visibles(), (Ids{a, l}));
    ASSERT_TRUE(d.doc->IrAElto(l));
    EXPECT_EQ(d.doc.Actual().Entero4, 2);
    EXPECT_FALSE(d.doc->IrAElto(b));
    EXPECT_FALSE(d.Deshacer()) << "the reopened document starts a new list";
    d.doc->IniciaDeshacer();
    EXPECT_FALSE(d.Deshacer());
    EXPECT_EQ(d.doc.Simbolo("A"), b + 1);
}

// An undone deletion whose used-code entry is gone does not bring the element
// back under an index that names nothing; the rest of the step still works
// and the document saves and opens again.
TEST(clDatDeshacer, BajaDeshechaSinSuCodigoUsadoNoVuelve) {
    DocDeshacer d;
    d.doc.Codigo("B", 101);
    d.doc->PuntoDeshacer();
    const auto a = d.doc.Simbolo("A", 1, 1);
    const auto b = d.doc.Simbolo("B", 2, 2);
    d.Baja(b);
    d.Baja(a);
    EXPECT_TRUE(d.doc.Visibles().empty());
    // The used-code table loses its last entry (that of B).
    auto& usados = AccesoDocumento::CodigosUsados(*d.doc);
    ASSERT_EQ(usados.Ultimo, 1);
    usados.Ultimo = 0;
    ASSERT_TRUE(d.Deshacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
    // The deletion of b has nothing to bring back: the step before it goes.
    ASSERT_TRUE(d.Deshacer());
    EXPECT_TRUE(d.doc.Visibles().empty());
    ASSERT_TRUE(d.Rehacer());
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
    d.doc.GuardaYReabre();
    EXPECT_EQ(d.doc.Visibles(), (Ids{a}));
}
