// Adding and deleting elements: the order of the checks, the identifiers, a
// store that fails half way, and where the cursor goes after a deletion.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/DocumentoPrueba.h"

using Ids = std::vector<std::int32_t>;

// Each element fails at a different check, so the expected numbers show the order of the checks:
// code editing before the code lookup, and the coincident codes after the element's own code is
// found. After a failure, the current code has moved only in the two point-count cases, where it
// is the element's own code. "lin " with a trailing space still finds LIN.
TEST(clDatAltas, ComprobacionesEnOrden) {
    DocumentoPrueba doc;
    doc.Codigo("SIM", 101);
    doc.Codigo("LIN", 201);
    doc.Codigo("REC", 401);
    doc.Codigo("CEN", 303, EnPantalla, 1130);
    doc.Codigo("RARO", 303, EnPantalla, 1234);  // not a centroid kind

    struct Caso {
        const char* nombre;
        std::function<void(cldGElto&)> prepara;
        bool edicionCodigos;
        std::int32_t numero;
        std::string texto;
        const char* codigoActual;  // the current code afterwards
    } casos[] = {
        {"edicion de codigos", [](cldGElto& e) { e.Codigo("NADA"); }, true, 51519,
         "No permitido durante edición de códigos (clDat)", "SIM"},
        {"coincidente que no existe aunque el propio exista",
         [](cldGElto& e) {
             e.Codigo("LIN");
             e.Tipo(201);
             e.AñadeCoincidencia(9, "LIN");
             e.AñadeCoincidencia(1, "FALTA");
         },
         false, 51511, "El código coincidente FALTA no existe (clDat)", "SIM"},
        {"codigo que no existe", [](cldGElto& e) { e.Codigo("NADA"); }, false, 51511,
         "El código NADA no existe (clDat)", "SIM"},
        {"tipo distinto del codigo",
         [](cldGElto& e) {
             e.Codigo("SIM");
             e.Tipo(301);
         },
         false, 51507, "Tipo de código no válido (clDat) <>", "SIM"},
        {"linea de un punto",
         [](cldGElto& e) {
             e.Codigo("lin ");
             e.Tipo(201);
             e.AñadePunto(0, 0, 0);
         },
         false, 51517, "Línea sin suficientes puntos (clDat)", "LIN"},
        {"recinto de dos puntos",
         [](cldGElto& e) {
             e.Codigo("REC");
             e.Tipo(401);
             e.AñadePunto(0, 0, 0);
             e.AñadePunto(1, 0, 0);
         },
         false, 51517, "Recinto sin suficientes puntos (clDat)", "REC"},
        {"codigo con centroide no valido",
         [](cldGElto& e) {
             e.Codigo("RARO");
             e.Tipo(303);
             e.Centroide(1130);
         },
         false, 51507, "Tipo de código no válido (Centroide)(clDat)", "SIM"},
        {"centroide distinto del codigo",
         [](cldGElto& e) {
             e.Codigo("CEN");
             e.Tipo(303);
             e.Centroide(1140);
         },
         false, 51507, "Tipo de código no válido (Centroide)(clDat) <>", "SIM"},
    };
    for (const auto& c : casos) {
        // Each case starts with SIM as the current code, so the expected code afterwards shows
        // whether the addition moved it.
        ASSERT_TRUE(doc->BuscaCodigo("SIM"));
        doc->FijaEdicionCodigos(c.edicionCodigos);
        cldGElto e;
        c.prepara(e);
        // ErrorDe runs the call and gives back whether it threw, along with the error's number and
        // text.
        const auto [lanzado, n, texto] = ErrorDe([&] { doc->AñadeElto(e); });
        EXPECT_EQ(n, c.numero) << c.nombre;
        EXPECT_EQ(texto, c.texto) << c.nombre;
        EXPECT_EQ(doc.NombreCodigoActual(), c.codigoActual) << c.nombre;
        doc->FijaEdicionCodigos(false);
    }
    doc->FijaModoVisualizacion(0);
    // None of the refused elements was stored, even with display mode 0.
    EXPECT_TRUE(doc.Visibles().empty()) << "a refused element leaves nothing behind";
}

TEST(clDatAltas, PuntosSuficientesYNombreDeCodigoSinMayusculas) {
    DocumentoPrueba doc;
    doc.Codigo("Linde", 201);
    doc.Codigo("REC", 401);
    // The name is matched ignoring case and the surrounding spaces, and the stored element takes
    // the code's own spelling, "Linde".
    const std::int32_t linea = doc.Linea(" LINDE ", 201, {{0, 0}, {5, 5}});
    const std::int32_t recinto = doc.Linea("rec", 401, {{0, 0}, {5, 0}, {5, 5}});
    EXPECT_EQ(doc.Visibles(), (Ids{linea, recinto}));
    ASSERT_TRUE(doc->IrAElto(linea));
    EXPECT_EQ(doc.CodigoDelActual(), "Linde");
    // Entero4 comes out as 2 for this two-point line.
    EXPECT_EQ(doc.Actual().Entero4, 2);
}

TEST(clDatAltas, IdentificadoresConsecutivosQueNoSeReutilizan) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    cldGElto e;
    e.Codigo("A");
    e.Tipo(101);
    // Identifiers start at 1, and AñadeElto both returns the new identifier and writes it back
    // into e.
    EXPECT_EQ(doc->AñadeElto(e), 1);
    EXPECT_EQ(e.Id(), 1);
    EXPECT_EQ(doc.IdActual(), 1);
    EXPECT_EQ(doc.Simbolo("A"), 2);
    ASSERT_TRUE(doc->IrAElto(2));
    // Deleting element 2 does not free its identifier: the next element gets 3.
    EXPECT_EQ(doc->BorraElto(), 2);
    EXPECT_EQ(doc.Simbolo("A"), 3);
    doc.AltaFallida("A");
    EXPECT_EQ(doc.Simbolo("A"), 4) << "a failed store gives out no Id";
    doc.GuardaYReabre();
    EXPECT_EQ(doc.Simbolo("A"), 5) << "the counter is kept in the file";
    // The gap left by the deleted 2 stays in the list of visible elements.
    EXPECT_EQ(doc.Visibles(), (Ids{1, 3, 4, 5}));
}

TEST(clDatAltas, FalloAlGuardarDejaRegistroMuerto) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.Simbolo("A");
    doc.GuardaYReabre();
    ASSERT_FALSE(doc->Modificado());
    cldGElto e;
    e.Codigo("A");
    e.Tipo(101);
    e.Z0 = 1e300;  // does not fit the record's 32-bit height
    const auto [lanzado, n, texto] = ErrorDe([&] { doc->AñadeElto(e); });
    EXPECT_NE(n, 0);
    // The failure's own text comes first, then the place where it happened and a fixed line saying
    // the element could not be added.
    const std::string cola = " (clDat.AñadeElto)\r\nNO SE PUDO AÑADIR EL NUEVO ELEMENTO GRAFICO";
    ASSERT_GE(texto.size(), cola.size());
    EXPECT_EQ(texto.substr(texto.size() - cola.size()), cola);
    EXPECT_GT(texto.size(), cola.size()) << "the failure's own text comes first";
    // The failed store still marks the document as modified, yet no new element ever appears: not
    // in display mode 0 and not after a reopen.
    EXPECT_TRUE(doc->Modificado());
    EXPECT_EQ(doc.Visibles(), (Ids{1}));
    doc->FijaModoVisualizacion(0);
    EXPECT_EQ(doc.Visibles(), (Ids{1}));
    doc.GuardaYReabre();
    EXPECT_EQ(doc.Visibles(), (Ids{1}));
}

// A code that is both hidden and blocked is refused as not selected (51523), so visibility is
// checked before the lock. Among coincident codes, a line that has both a hidden and a blocked one
// is refused as blocked.
TEST(clDatAltas, BorrarCompruebaVisibilidadAntesQueBloqueo) {
    DocumentoPrueba doc;
    doc.Codigo("VIS", 101);
    doc.Codigo("OCU", 101, Sel1);
    doc.Codigo("BLQ", 101, Bloqueado | EnPantalla);
    doc.Codigo("BLQOCU", 101, Bloqueado);
    doc.Codigo("L", 201, 0);
    doc.Codigo("L3", 203, 0);
    doc.Codigo("EJEB", 201, Bloqueado | EnPantalla);
    doc.Codigo("EJEOCU", 201, Sel1);
    const std::int32_t blq = doc.Simbolo("BLQ");
    const std::int32_t blqOcu = doc.Simbolo("BLQOCU");
    const std::int32_t ocu = doc.Simbolo("OCU");
    const std::int32_t lineaOculta = doc.Linea("L", 201, {{0, 0}, {1, 1}}, {"EJEOCU"});
    const std::int32_t lineaBloq = doc.Linea("L3", 203, {{0, 0}, {1, 1}}, {"EJEOCU", "EJEB"});
    struct Caso {
        std::int32_t id;
        std::int32_t numero;
        std::string texto;
    } casos[] = {
        {blq, 51524, "Intento de borrar un elemento gráfico con código bloqueado"},
        {blqOcu, 51523, "Intento de borrar un elemento gráfico con código no seleccionado"},
        {ocu, 51523, "Intento de borrar un elemento gráfico con código no seleccionado"},
        {lineaOculta, 51523, "Intento de borrar un elemento gráfico con código no seleccionado (COINC)"},
        {lineaBloq, 51524, "Intento de borrar un elemento gráfico con código coincidente bloqueado"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(doc->IrAElto(c.id));
        const auto [lanzado, n, texto] = ErrorDe([&] { doc->BorraElto(); });
        EXPECT_EQ(n, c.numero) << c.id;
        EXPECT_EQ(texto, c.texto) << c.id;
        // A refused deletion leaves the cursor on the element it tried to delete.
        EXPECT_EQ(doc.IdActual(), c.id) << "nothing changes";
    }
    // A blocked code refuses in every display mode.
    doc->FijaModoVisualizacion(0);
    ASSERT_TRUE(doc->IrAElto(blqOcu));
    // With display mode 0 the hidden check passes, and the same element is refused as blocked.
    EXPECT_EQ(ErrorDe([&] { doc->BorraElto(); }).numero, 51524);
    EXPECT_EQ(doc.Visibles(), (Ids{blq, blqOcu, ocu, lineaOculta, lineaBloq}));

    // No valid current element.
    doc.AltaFallida("VIS");
    const auto [lanzado, n, texto] = ErrorDe([&] { doc->BorraElto(); });
    EXPECT_EQ(n, 51516);
    EXPECT_EQ(texto, "No se puede borrar el Elemento Gráfico");
}

TEST(clDatAltas, BorrarPasaAlSiguienteVisible) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.Codigo("H", 101, Sel1);
    // The Simbolo calls give elements 1 to 4, and element 2 is hidden because of its code.
    for (const char* c : {"A", "H", "A", "A"}) doc.Simbolo(c);  // 1..4, 2 hidden
    struct Caso {
        std::int32_t borrar, actual;
    } casos[] = {
        {1, 3},  // the hidden one is passed over
        {4, 3},  // the last: back to the first visible one
        {3, 3},  // no other visible element: the cursor stays
    };
    // The cases run in order on the same document, so each deletion starts from what the previous
    // ones left.
    for (const auto& c : casos) {
        ASSERT_TRUE(doc->IrAElto(c.borrar));
        EXPECT_EQ(doc->BorraElto(), c.borrar);
        EXPECT_EQ(doc.IdActual(), c.actual) << c.borrar;
    }
    EXPECT_TRUE(doc.Visibles().empty());
    EXPECT_TRUE(doc->Modificado());
}

// A textual attribute longer than the file holds is refused before anything
// is stored (no dead record, nothing changed); the longest one the file
// holds comes back whole after a save.
TEST(clDatAltas, TextoMasLargoQueElArchivoSeRechaza) {
    DocumentoPrueba doc;
    doc.Codigo("A", 101);
    doc.Simbolo("A");
    doc.GuardaYReabre();
    cldGElto e;
    e.Codigo("A");
    e.Tipo(101);
    e.AtrTextual = std::string(40000, 'x');
    const auto [lanzado, n, texto] = ErrorDe([&] { doc->AñadeElto(e); });
    EXPECT_TRUE(lanzado);
    // The number reported is taken relative to BaseError, so adding BaseError back gives
    // NumeroDesbordamiento.
    EXPECT_EQ(n + BaseError, NumeroDesbordamiento);
    EXPECT_NE(texto.find("Texto demasiado largo: atributo textual de 40000 caracteres"), std::string::npos) << texto;
    EXPECT_FALSE(doc->Modificado());
    doc->FijaModoVisualizacion(0);
    // Only the element that existed before the refused addition is there.
    EXPECT_EQ(doc.Visibles(), (Ids{1}));

    cldGElto lleno;
    lleno.Codigo("A");
    lleno.Tipo(101);
    // 32767 characters, the longest text the file holds, is stored and comes back whole after a
    // save.
    lleno.AtrTextual = std::string(32767, 'y');
    const std::int32_t id = doc->AñadeElto(lleno);
    doc.GuardaYReabre();
    ASSERT_TRUE(doc->IrAElto(id));
    EXPECT_EQ(doc->LeeElto().AtrTextual.size(), 32767u);
}

// The check alone refuses what the addition refuses, with the same error, and
// stores nothing; a good element passes and gives the index of its code.
TEST(clDatAltas, ComprobacionSinAñadir) {
    DocumentoPrueba doc;
    doc.Codigo("SIM", 101);
    doc.Codigo("LIN", 201);
    doc.Codigo("CEN", 303, EnPantalla, 1130);
    // Undo recording starts here, so the Deshacer call at the end can show that neither the checks
    // nor the refused additions recorded anything.
    doc->IniciaDeshacer();
    const std::function<void(cldGElto&)> casos[] = {
        [](cldGElto& e) { e.Codigo("NADA"); },
        [](cldGElto& e) { e.Codigo("LIN"), e.Tipo(201), e.AñadePunto(0, 0, 0); },
        [](cldGElto& e) { e.Codigo("CEN"), e.Tipo(303), e.Centroide(1140); },
        [](cldGElto& e) { e.Codigo("SIM"), e.Tipo(101), e.AtrTextual = std::string(LongitudMaximaTexto + 1, 'a'); },
    };
    for (const auto& prepara : casos) {
        cldGElto a, b;
        prepara(a);
        // Two identical elements are built so the check and the addition each work on a fresh
        // copy.
        prepara(b);
        const auto comprobado = ErrorDe([&] { doc->CompruebaElto(a); });
        const auto añadido = ErrorDe([&] { doc->AñadeElto(b); });
        EXPECT_TRUE(comprobado.lanzado);
        EXPECT_EQ(comprobado.numero, añadido.numero);
    }
    cldGElto e;
    e.Codigo("lin");
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(1, 1, 0);
    ASSERT_TRUE(doc->BuscaCodigo("SIM"));
    const std::int32_t sim = doc->IndiceCodigoActual();
    ASSERT_TRUE(doc->BuscaCodigo("LIN"));
    // The check returns the index of the element's code, which matches LIN's index as found by
    // BuscaCodigo. The next line confirms that this index differs from SIM's, so the match is not
    // a coincidence.
    EXPECT_EQ(doc->CompruebaElto(e), doc->IndiceCodigoActual());
    EXPECT_NE(sim, doc->IndiceCodigoActual());
    doc->FijaModoVisualizacion(0);
    EXPECT_TRUE(doc.Visibles().empty());
    double x = 0, y = 0;
    EXPECT_FALSE(doc->Deshacer(x, y)) << "nothing was recorded for undo";
}
