/*
 * Exercises the LibreMUC attribute routines for centroids built with the Centroide helper and a
 * state from Estado(). A reference is held as two seven-character halves, txtRefI and txtRefD,
 * joined by ComponerRefCatLibre. Entering and leaving a half (EntraMitadLibre, SaleMitadLibre)
 * normalises it and refreshes the composite reference and the rótulo. The style options choose
 * whether the rótulo shows the left half, the right half or the whole reference.
 * CompruebaLibreMUC, QueEscribeLibre and RotulaAlCancelarLibreMUC cover accepting, deciding what
 * to write, and labelling on cancel.
 */
#include "attributes/AtrLibreMUC.h"

#include <gtest/gtest.h>

#include "tests/attributes/CentroidePrueba.h"

TEST(AtrLibreMUC, ComposicionYRotuloPorEstilo) {
    struct Caso {
        const char *izquierda, *derecha, *compuesta;
    };
    // The left half keeps its first seven characters and is padded with spaces on the right; the
    // right half keeps its last seven and is padded on the left. "012" and "AB7" give "012", eight
    // spaces, then "AB7". Two empty halves give fourteen spaces.
    const Caso casos[] = {
        {"0123456", "AB7890C", "0123456AB7890C"},
        {"012", "AB7", "012        AB7"},
        {"0123456789", "XYAB7890C", "0123456AB7890C"},
        {"", "", "              "},
    };
    for (const Caso& c : casos) EXPECT_EQ(ComponerRefCatLibre(c.izquierda, c.derecha), c.compuesta) << c.izquierda;

    struct Rotulo {
        std::int16_t clase, estilo;
        const char* rotulo;
    };
    // For class 1540 the rótulo follows the chosen option: 55 shows the left half, 66 the right
    // half, and 44 the whole reference. Class 1550 with 44 also takes the whole reference, while
    // class 1536 keeps its own "b".
    const Rotulo rotulos[] = {
        {1540, 55, "0123456"}, {1540, 66, "AB7890C"}, {1540, 44, "0123456AB7890C"}, {1550, 44, "0123456AB7890C"},
        {1536, 55, "b"},
    };
    for (const Rotulo& r : rotulos) {
        CajasLibreMUC c;
        c.Clase = r.clase;
        c.txtRefI = "0123456";
        c.txtRefD = "AB7890C";
        c.txtRotulo = "b";
        c.opt7I = r.estilo == 55;
        c.opt7D = r.estilo == 66;
        c.opt14 = r.estilo == 44;
        TomarEstiloOpciones(c);
        EXPECT_EQ(c.EstiloLibre, r.estilo);
        EXPECT_EQ(c.txtRotulo, r.rotulo) << r.clase << " " << r.estilo;
    }
}

TEST(AtrLibreMUC, CargaPorClaseYEstilo) {
    struct Caso {
        std::int16_t clase, estilo;
        bool sirve;
        std::int16_t estiloLibre;
        bool opciones;
        const char* rotulo;
    };
    // A class-1540 element with style 22 cannot be loaded. Class 1550 with style 66 loads as style
    // 44 with the options disabled. Class 1531 also loads as 44 but keeps its rótulo "x". In every
    // loaded case, the lower-case reference loads as upper-case halves.
    const Caso casos[] = {
        {1540, 55, true, 55, true, "0123456"},
        {1540, 66, true, 66, true, "AB7890C"},
        {1540, 22, false, 0, false, ""},
        {1550, 66, true, 44, false, "0123456AB7890C"},
        {1531, 66, true, 44, false, "x"},
    };
    for (const Caso& c : casos) {
        cldGElto e;
        Centroide(e, c.clase, c.estilo == 22 ? 44 : c.estilo);
        e.RefCat("0123456ab7890c");
        if (c.estilo == 22) e.Estilo(22);
        e.Rotulo("x");
        EstadoVentana estado = Estado();
        CajasLibreMUC cajas;
        ASSERT_EQ(CargaLibreMUC(cajas, e, estado, false), c.sirve) << c.clase << " " << c.estilo;
        if (!c.sirve) continue;
        EXPECT_EQ(cajas.txtRefI, "0123456");
        EXPECT_EQ(cajas.txtRefD, "AB7890C");
        EXPECT_EQ(cajas.txtRefCat, "0123456AB7890C");
        EXPECT_EQ(cajas.EstiloLibre, c.estiloLibre);
        EXPECT_EQ(cajas.OpcionesActivas, c.opciones) << c.clase;
        EXPECT_EQ(cajas.txtRotulo, c.rotulo) << c.clase;
    }
    // A class-1130 centroid is rejected by CargaLibreMUC.
    cldGElto clasico;
    Centroide(clasico, 1130);
    EstadoVentana estado = Estado();
    CajasLibreMUC cajas;
    EXPECT_FALSE(CargaLibreMUC(cajas, clasico, estado, false));
}

TEST(AtrLibreMUC, MitadesAlSalir) {
    struct Caso {
        const char* texto;
        bool bien;
        const char* mostrado;
        const char* mensaje;
    };
    // A rejected half is left exactly as typed. Invalid characters get their own message even at
    // the right length: "98720-3" has seven characters. A valid half is trimmed and uppercased,
    // and with style 55 it also becomes the rótulo.
    const Caso casos[] = {
        {"98720-3", false, "98720-3", "Ref. Cat. Izda. '98720-3' tiene caracteres no válidos.\r\nRepita."},
        {"98720", false, "98720", "Ref. Cat. Izda. '98720' no tiene 7 caracteres.\r\nNo válida."},
        {" ab7890c ", true, "AB7890C", ""},
        {"", false, "", "Ref. Cat. Izda. '' no tiene 7 caracteres.\r\nNo válida."},
    };
    for (const Caso& c : casos) {
        CajasLibreMUC cajas;
        cajas.Clase = 1540;
        cajas.EstiloLibre = 55;
        cajas.txtRefI = c.texto;
        cajas.txtRefD = "1234567";
        DialogoGrabado d;
        EXPECT_EQ(SaleMitadLibre(cajas, true, false, d), c.bien) << c.texto;
        EXPECT_EQ(cajas.txtRefI, c.mostrado);
        EXPECT_EQ(d.Ultimo(), c.mensaje);
        if (c.bien) {
            EXPECT_EQ(cajas.txtRotulo, "AB7890C");
            EXPECT_EQ(cajas.txtRefCat, "AB7890C1234567");
        } else {
            // On failure the first message points back at txtRefI, so focus returns to the left
            // half.
            EXPECT_EQ(d.avisos.at(0).caja, "txtRefI");
        }
    }
    // Uppercasing applies to the right half too, even with no class or style set in the boxes.
    CajasLibreMUC dcha;
    dcha.txtRefD = "ab7890c";
    DialogoGrabado d;
    EXPECT_TRUE(SaleMitadLibre(dcha, false, false, d));
    EXPECT_EQ(dcha.txtRefD, "AB7890C");
}

// For class 1536 during capture, EntraMitadLibre records the left half. If that half has changed
// on leaving, a "b" rótulo resets to "a". An unchanged half, a "00" rótulo, or edit mode leaves
// the rótulo as it was.
TEST(AtrLibreMUC, SubparcelaDeCultivoVuelveALaA) {
    struct Caso {
        const char *rotulo, *mitad;
        bool modificar;
        const char* queda;
    };
    const Caso casos[] = {
        {"b", "7654321", false, "a"},
        {"b", "0123456", false, "b"},
        {"00", "7654321", false, "00"},
        {"b", "7654321", true, "b"},
    };
    for (const Caso& c : casos) {
        CajasLibreMUC cajas;
        cajas.Clase = 1536;
        cajas.txtRefI = "0123456";
        cajas.txtRotulo = c.rotulo;
        EntraMitadLibre(cajas, true);
        cajas.txtRefI = c.mitad;
        DialogoGrabado d;
        ASSERT_TRUE(SaleMitadLibre(cajas, true, c.modificar, d));
        EXPECT_EQ(cajas.txtRotulo, c.queda) << c.rotulo << " " << c.mitad;
    }
}

TEST(AtrLibreMUC, AceptacionConMitadesVacias) {
    cldGElto e;
    Centroide(e, 1540, 44);
    EstadoVentana estado = Estado();
    CajasLibreMUC c;
    ASSERT_TRUE(CargaLibreMUC(c, e, estado, false));
    DialogoGrabado d;
    EXPECT_FALSE(CompruebaLibreMUC(c, estado, false, d));
    // Empty halves produce three messages in order: left, right and composite. The last message
    // still points at txtRefI.
    EXPECT_EQ(Textos(d), (std::vector<std::string>{"Ref. Cat. Izda. '' no es válida.\r\nRepita.",
                                                   "Ref. Cat. Dcha. '' no es válida.\r\nRepita.",
                                                   "La Referencia Catastral '' no es válida.\r\nRepita."}));
    EXPECT_EQ(d.avisos.back().caja, "txtRefI");
}

TEST(AtrLibreMUC, IncrementoSoloParaElCultivoAlCapturar) {
    struct Caso {
        std::int16_t clase;
        bool modificar, casilla, previo, queda;
    };
    // IncrementoAuto is stored only when capturing class 1536. Class 1531 stores false despite the
    // ticked box, and editing keeps the prior true even though the box is unticked.
    const Caso casos[] = {
        {1531, false, true, true, false},
        {1536, false, true, false, true},
        {1536, true, false, true, true},
    };
    for (const Caso& c : casos) {
        cldGElto e;
        Centroide(e, c.clase, 44);
        e.RefCat("0123456AB7890C");
        e.Rotulo("a");
        EstadoVentana estado = Estado();
        estado.IncrementoAuto = c.previo;
        CajasLibreMUC cajas;
        ASSERT_TRUE(CargaLibreMUC(cajas, e, estado, c.modificar));
        cajas.chkIncremento = c.casilla;
        DialogoGrabado d;
        d.respuestas = {true, true, true};
        CompruebaLibreMUC(cajas, estado, c.modificar, d);
        EXPECT_EQ(estado.IncrementoAuto, c.queda) << c.clase << " " << c.modificar;
    }
}

TEST(AtrLibreMUC, QueSeEscribeYRotuloAlCancelar) {
    cldGElto e;
    Centroide(e, 1540, 66);
    e.RefCat("0123456AB7890C");
    CajasLibreMUC c;
    c.txtRefCat = "0123456AB7890C";
    c.EstiloLibre = 66;
    EXPECT_TRUE(QueEscribeLibre(c, e, false).referencia);  // a capture always writes it
    // Editing with the same reference and style writes neither. Changing the style to 44 flags
    // both the style and the reference.
    EXPECT_FALSE(QueEscribeLibre(c, e, true).referencia);
    EXPECT_FALSE(QueEscribeLibre(c, e, true).estilo);
    c.EstiloLibre = 44;
    EXPECT_TRUE(QueEscribeLibre(c, e, true).estilo);
    EXPECT_TRUE(QueEscribeLibre(c, e, true).referencia);

    struct Caso {
        std::int16_t clase, estilo;
        const char* rotulo;
    };
    // On cancel the rótulo is rebuilt from the element's reference by class and style: 1540/66
    // gives the right half, 1540/55 the left half, and 1550/44 the whole. Class 1531 keeps "x".
    for (const Caso& k : {Caso{1540, 66, "AB7890C"}, Caso{1540, 55, "0123456"}, Caso{1550, 44, "0123456AB7890C"},
                          Caso{1531, 55, "x"}}) {
        cldGElto r;
        Centroide(r, k.clase, k.estilo);
        r.RefCat("0123456AB7890C");
        r.Rotulo("x");
        RotulaAlCancelarLibreMUC(r);
        EXPECT_EQ(r.Rotulo(), k.rotulo) << k.clase << " " << k.estilo;
    }
}
