// Walks over the elements, jumps by Id, selection, display-mode visibility and
// the flash of an element.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/DocumentoPrueba.h"

using Ids = std::vector<std::int32_t>;

namespace {

// Codes with the display bits of several modes, elements of each, and lines
// whose own code is never shown but whose coincident code may be.
struct DocModos {
    DocumentoPrueba doc;
    DocModos() {
        doc.Codigo("A", 101, EnPantalla | Sel1);
        doc.Codigo("B", 101, EnImpresora);
        doc.Codigo("C", 101, Bloqueado | EnPantalla);
        doc.Codigo("OCULTO", 201, 0);
        doc.Codigo("EJE", 201, Sel2);
        doc.Codigo("EJE3", 203, EnImpresora);
        doc.Simbolo("A");                                          // 1
        doc.Simbolo("B");                                          // 2
        doc.Simbolo("C");                                          // 3
        doc.Linea("OCULTO", 201, {{0, 0}, {1, 1}}, {"EJE"});       // 4: shown through EJE
        doc.Linea("OCULTO", 201, {{0, 0}, {1, 1}}, {"A", "EJE3"}); // 5: through A or EJE3
        doc.Linea("OCULTO", 201, {{0, 0}, {1, 1}});                // 6: never through a coincidence
    }
};

}  // namespace

TEST(clDatRecorridos, VisiblesSegunModoDeVisualizacion) {
    DocModos m;
    struct Caso {
        std::int16_t modo;
        Ids visibles;
    } casos[] = {
        {4096, {1, 3, 5}},
        {256, {1, 5}},
        {512, {4}},
        {8192, {2, 5}},
        {16384, {3}},          // the blocked codes
        {1024, {}},
        {2048, {}},
        {300, {1, 2, 3, 4, 5, 6}},  // not a mode: every live element
        {0, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : casos) {
        m.doc->FijaModoVisualizacion(c.modo);
        EXPECT_EQ(m.doc.Visibles(), c.visibles) << "modo " << c.modo;
    }
}

TEST(clDatRecorridos, RecorridoSaltaRegistrosMuertosYNoSePasaDelFinal) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.AltaFallida("A");   // dead record at index 0
    doc.Simbolo("A");       // 1
    doc.AltaFallida("A");
    doc.Simbolo("A");       // 2
    doc.Simbolo("A");       // 3
    ASSERT_TRUE(doc->IrAElto(2));
    EXPECT_EQ(doc->BorraElto(), 2);
    doc.AltaFallida("A");   // dead record at the end
    EXPECT_EQ(doc.Visibles(), (Ids{1, 3}));

    // After the last visible element the walk keeps answering False and
    // leaves the current element where it was.
    ASSERT_TRUE(doc->IrAElto(3));
    EXPECT_FALSE(doc->SiguienteElto());
    EXPECT_EQ(doc.IdActual(), 3);
    ASSERT_TRUE(doc->IrAElto(1));
    EXPECT_FALSE(doc->SiguienteElto());
    EXPECT_EQ(doc.IdActual(), 1);

    // A document whose elements are all dead or hidden: nothing moves.
    doc->FijaModoVisualizacion(1024);
    EXPECT_FALSE(doc->PrimerElto());
    EXPECT_EQ(doc.IdActual(), 1);
}

TEST(clDatRecorridos, IrAEltoPorId) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.Codigo("H", 101, 0);  // a code never shown: jumps by Id still find its elements
    for (int i = 0; i < 6; ++i) doc.Simbolo("A");  // Ids 1..6 at indexes 0..5
    for (int i = 0; i < 594; ++i) doc.AltaFallida("A");
    EXPECT_EQ(doc.Simbolo("H"), 7);  // Id 7 at index 600
    EXPECT_EQ(doc.Simbolo("A"), 8);

    struct Caso {
        std::int32_t desde, id;
        bool encontrado;
        std::int32_t actual;
    } casos[] = {
        {1, 7, true, 7},    // far from where Id 7 would usually be
        {7, 7, true, 7},    // already current
        {8, 6, true, 6},    // found on the first scan
        {8, 1, true, 1},
        {8, 8, true, 8},
        {8, 0, false, 8},   // no element has Id 0
        {3, 9, false, 3},   // never given
        {3, 2147483647, false, 3},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(doc->IrAElto(c.desde));
        EXPECT_EQ(doc->IrAElto(c.id), c.encontrado) << c.id;
        EXPECT_EQ(doc.IdActual(), c.actual) << c.id;
    }

    // A deleted element is not found by its Id.
    ASSERT_TRUE(doc->IrAElto(6));
    doc->BorraElto();
    EXPECT_FALSE(doc->IrAElto(6));
}

TEST(clDatRecorridos, IrAEltoNegativoSinMarcas) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.Simbolo("A");
    ASSERT_TRUE(doc->IrAElto(1));
    EXPECT_FALSE(doc->IrAElto(-1));
    EXPECT_FALSE(doc->IrAElto(-2147483647 - 1));
    EXPECT_EQ(doc.IdActual(), 1);
}

TEST(clDatRecorridos, SeleccionarCuentaUnaVez) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.Simbolo("A");
    doc.Simbolo("A");
    ASSERT_TRUE(doc->IrAElto(2));
    doc->SeleccionaElto();
    doc->SeleccionaElto();
    EXPECT_TRUE(doc->HaySeleccion());
    EXPECT_EQ(doc->NumeroSeleccionados(), 1);
    EXPECT_EQ(doc->PrimerSeleccionado(), 2);
    ASSERT_TRUE(doc->IrAElto(1));
    doc->SeleccionaElto();
    EXPECT_EQ(doc->NumeroSeleccionados(), 2);
    EXPECT_EQ(doc->PrimerSeleccionado(), 1);
    EXPECT_EQ(doc.Seleccionados(), (Ids{1, 2}));
    ASSERT_TRUE(doc->IrAElto(2));
    EXPECT_TRUE(doc->IrAPrimerSeleccionado());
    EXPECT_EQ(doc.IdActual(), 1);
}

TEST(clDatRecorridos, DeseleccionarPasaAlSiguienteSeleccionado) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    for (int i = 0; i < 4; ++i) doc.Simbolo("A");
    for (std::int32_t id : {1, 2, 4}) {
        ASSERT_TRUE(doc->IrAElto(id));
        doc->SeleccionaElto();
    }
    ASSERT_TRUE(doc->IrAElto(2));
    doc->DeseleccionaElto();
    EXPECT_EQ(doc.IdActual(), 4);
    EXPECT_EQ(doc->NumeroSeleccionados(), 2);
    EXPECT_EQ(doc->PrimerSeleccionado(), 4);
    EXPECT_EQ(doc.Seleccionados(), (Ids{1, 4}));

    // The last one of the selection: the walk wraps to the first.
    ASSERT_TRUE(doc->IrAElto(4));
    doc->DeseleccionaElto();
    EXPECT_EQ(doc.IdActual(), 1);
    EXPECT_EQ(doc->NumeroSeleccionados(), 1);

    // Nothing left selected: the selection is off.
    doc->DeseleccionaElto();
    EXPECT_FALSE(doc->HaySeleccion());
    EXPECT_EQ(doc->NumeroSeleccionados(), 0);
    EXPECT_EQ(doc->PrimerSeleccionado(), -2147483647);

    // An element that was not selected does not lower the count.
    ASSERT_TRUE(doc->IrAElto(3));
    doc->SeleccionaElto();
    ASSERT_TRUE(doc->IrAElto(1));
    doc->DeseleccionaElto();
    EXPECT_EQ(doc->NumeroSeleccionados(), 1);
    EXPECT_EQ(doc.Seleccionados(), (Ids{3}));
}

TEST(clDatRecorridos, SeleccionSobreElementoNoValido) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.AltaFallida("A");  // the current element is now a dead record
    for (auto f : {&clDat::SeleccionaElto, &clDat::DeseleccionaElto}) {
        const auto [lanzado, n, texto] = ErrorDe([&] { ((*doc).*f)(); });
        EXPECT_EQ(n, 51515);
        EXPECT_EQ(texto, "Elemento Gráfico no válido-A");
    }
    EXPECT_FALSE(doc->HaySeleccion());
}

TEST(clDatRecorridos, InvierteSeleccionVisible) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.Codigo("H", 101, Sel1);  // not shown in the default mode
    doc.Simbolo("A");            // 1
    doc.Simbolo("A");            // 2
    doc.Simbolo("H");            // 3
    doc.Simbolo("A");            // 4

    // No selection: nothing changes.
    doc->InvierteSeleccionVisible();
    EXPECT_FALSE(doc->HaySeleccion());
    EXPECT_TRUE(doc.Seleccionados().empty());

    for (std::int32_t id : {1, 3}) {
        ASSERT_TRUE(doc->IrAElto(id));
        doc->SeleccionaElto();
    }
    ASSERT_TRUE(doc->IrAElto(1));
    doc->InvierteSeleccionVisible();
    EXPECT_EQ(doc.IdActual(), 2);  // the first one selected by the inversion
    EXPECT_EQ(doc->NumeroSeleccionados(), 2);
    EXPECT_EQ(doc->PrimerSeleccionado(), 2);
    EXPECT_EQ(doc.Seleccionados(), (Ids{2, 4}));
    doc->FijaModoVisualizacion(0);
    EXPECT_EQ(doc.Seleccionados(), (Ids{2, 3, 4}));  // the hidden one kept its bit

    // Everything visible selected: inverting leaves no selection.
    doc->FijaModoVisualizacion(4096);
    ASSERT_TRUE(doc->IrAElto(1));
    doc->SeleccionaElto();
    doc->InvierteSeleccionVisible();
    EXPECT_FALSE(doc->HaySeleccion());
    EXPECT_EQ(doc->NumeroSeleccionados(), 0);
}

TEST(clDatRecorridos, CodigoVisibleEltoPorSuCodigoOSusCoincidencias) {
    DocModos m;
    m.doc->FijaModoVisualizacion(512);
    struct Caso {
        const char* codigo;
        std::int16_t tipo;
        const char* coincidente;
        bool visible;
    } casos[] = {
        {"EJE", 201, nullptr, true},
        {"A", 101, nullptr, false},
        {"OCULTO", 201, "EJE", true},
        {"OCULTO", 201, "A", false},
        {"NO EXISTE", 201, "EJE", true},
        {"NO EXISTE", 201, nullptr, false},
    };
    for (const auto& c : casos) {
        cldGElto e;
        e.Codigo(c.codigo);
        e.Tipo(c.tipo);
        if (c.coincidente) e.AñadeCoincidencia(1, c.coincidente);
        ASSERT_TRUE(m.doc->BuscaCodigo("B"));
        EXPECT_EQ(m.doc->CodigoVisibleElto(e), c.visible) << c.codigo;
        EXPECT_EQ(m.doc.NombreCodigoActual(), "B") << "the current code is restored";
    }
}

TEST(clDatRecorridos, SinArchivoAbiertoNoInicializado) {
    clDat dat;
    cldGElto e;
    double x = 0, y = 0;
    const std::vector<std::function<void()>> llamadas = {
        [&] { dat.PrimerElto(); },      [&] { dat.SiguienteElto(); },     [&] { dat.IrAElto(1); },
        [&] { dat.SeleccionaElto(); },  [&] { dat.InvierteSeleccionVisible(); },
        [&] { dat.PrimerMarcado(); },   [&] { dat.SiguienteMarcado(); },  [&] { dat.AñadeElto(e); },
        [&] { dat.BorraElto(); },       [&] { dat.IniciaDeshacer(); },    [&] { dat.PuntoDeshacer(); },
        [&] { dat.Deshacer(x, y); },    [&] { dat.Rehacer(x, y); },
    };
    for (const auto& f : llamadas) {
        const auto [lanzado, n, texto] = ErrorDe(f);
        EXPECT_EQ(n, 51500);
        EXPECT_EQ(texto, "No Inicializado (clDat)");
    }
}

TEST(clDatRecorridos, DocumentoConMarcasIdCeroYRegistrosMuertos) {
    DocumentoPrueba doc(DocumentoPrueba::Fixture{"recorridos/marcados.slv"});
    EXPECT_EQ(doc.Visibles(), (Ids{0, 2, 7}));
    doc->FijaModoVisualizacion(0);
    EXPECT_EQ(doc.Visibles(), (Ids{0, 2, 4, 7}));

    // -k: the k-th marked element with a live code, visible or not.
    struct Caso {
        std::int32_t clave;
        bool encontrado;
        std::int32_t id;
    } casos[] = {
        {-1, true, 0}, {-2, true, 4}, {-3, true, 7}, {-4, false, 7},
        {0, true, 0},   // an element may have Id 0
        {5, false, 0},  // only a dead record has it
        {6, false, 0},  // its used-code index is out of range
        {8, false, 0},
        {2, true, 2},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(doc->IrAElto(c.clave), c.encontrado) << c.clave;
        EXPECT_EQ(doc.IdActual(), c.id) << c.clave;
    }

    // Selecting and inverting never touch the dead or broken records.
    doc->FijaModoVisualizacion(4096);
    ASSERT_TRUE(doc->IrAElto(0));
    doc->SeleccionaElto();
    doc->InvierteSeleccionVisible();
    EXPECT_EQ(doc.Seleccionados(), (Ids{2, 7}));
    EXPECT_EQ(doc->NumeroSeleccionados(), 2);
}
