/*
 * Tests the text, symbol, label and spot-height attribute engine, which is driven in a fixed
 * order: load, edit, check, write. SirveTextSimb says whether an element is handled. CargaTextSimb
 * fills a CajasTextSimb from the element and an EstadoVentana. CompruebaTextSimb checks the box
 * texts, records the flagged boxes and messages in a DialogoGrabado, and stores accepted sizes,
 * angle and z in the state. EscribeTextSimb copies the boxes back to the element and returns
 * whether anything changed. Tests overwrite box texts between the calls to act as the user.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "attributes/AtrTextSimb.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"
#include "tests/attributes/DialogoGrabado.h"

namespace {

// Only types 303 and 102 receive the centroide argument; for any other type it is ignored, so the
// tables may pass 0 there.
void Prepara(cldGElto& e, std::int16_t tipo, std::int16_t centroide = 0) {
    e.Codigo("COD");
    e.Tipo(tipo);
    if (tipo == 303 || tipo == 102) e.Centroide(centroide);
    e.DescCodigo = "Código";
}

}  // namespace

TEST(AtrTextSimb, TiposServidos) {
    struct Caso {
        std::int16_t tipo, centroide;
        bool sirve;
        const char* foco;
    };
    // Each case gives type, centroid, whether the element is handled and the box expected to get
    // focus. For example, 303 with centroid 0 is handled with focus on txtRotulo, but 303 with
    // 1330 is not handled, nor are 201 and 311.
    const std::vector<Caso> casos = {{101, 0, true, "txtCota"},   {102, 1000, true, "txtTexto"},
                                     {301, 0, true, "txtRotulo"}, {302, 0, true, "txtCota"},
                                     {303, 0, true, "txtRotulo"}, {303, 1330, false, ""},
                                     {201, 0, false, ""},         {311, 0, false, ""}};
    for (const auto& c : casos) {
        cldGElto e;
        Prepara(e, c.tipo, c.centroide);
        EXPECT_EQ(SirveTextSimb(e), c.sirve) << c.tipo << "/" << c.centroide;
        // CargaTextSimb is only called for handled elements, so the focus is checked only for
        // them.
        if (!c.sirve) continue;
        EstadoVentana estado;
        EXPECT_EQ(CargaTextSimb(e, estado, false).Foco, c.foco) << c.tipo;
    }
}

TEST(AtrTextSimb, LaCapturaGuardaTamañosAnguloYCotaEnElEstado) {
    struct Caso {
        std::int16_t tipo;
        const char* alto;
        std::int16_t altoTexto, anchoTexto;
    };
    // The state starts with AltoTexto 5 and AnchoTexto 4.
    const std::vector<Caso> casos = {
        {301, "10", 10, 8}, {302, "9", 9, 8}, {101, "25", 5, 25}, {303, "2.5", 2, 2}, {301, "1.5", 2, 1}};
    // Expected results against a start of 5/4: 301 with "10" gives 10/8; 302 with "9" gives 9/8;
    // 101 with "25" leaves the height at 5 and sets the width to 25; "2.5" gives 2/2; "1.5" gives
    // 2/1.
    for (const auto& c : casos) {
        cldGElto e;
        Prepara(e, c.tipo);
        e.Rotulo("R");
        EstadoVentana estado;
        estado.AltoTexto = 5;
        estado.AnchoTexto = 4;
        estado.Cota = 1;
        CajasTextSimb cajas = CargaTextSimb(e, estado, false);
        cajas.txtAlto = c.alto;
        cajas.txtAngulo = "90";
        // The z box accepts -10000000, while the error table below rejects 10000000.5 for type
        // 302.
        cajas.txtCota = "-10000000";
        DialogoGrabado d;
        EXPECT_TRUE(CompruebaTextSimb(cajas, c.tipo, estado, false, d)) << c.tipo;
        EXPECT_EQ(estado.AltoTexto, c.altoTexto) << c.tipo << " " << c.alto;
        EXPECT_EQ(estado.AnchoTexto, c.anchoTexto) << c.tipo << " " << c.alto;
        // "90" is stored as the float of pi/2, since atan(1)*2 is pi/2.
        EXPECT_EQ(estado.AnguloTexto, static_cast<float>(std::atan(1.0) * 2));
        EXPECT_EQ(estado.Cota, -10000000.0);
    }
}

TEST(AtrTextSimb, VariosErroresDanSusMensajesEnOrden) {
    struct Caso {
        std::int16_t tipo, modo;
        const char *alto, *rotulo, *cota, *angulo;
        std::vector<std::string> cajas;
        std::string primero;
    };
    // Each case lists the flagged boxes in order and the first message. For example, "0,5" fails
    // the height and "1e20" fails the z. Type 101 names its box "Ancho Símbolo". A label of blanks
    // counts as empty. With modes 1 and 3 even "abcdef999" passes the angle, while mode 0 rejects
    // "500". Type 302 is not checked for an empty label.
    const std::vector<Caso> casos = {
        {301,
         0,
         "0,5",
         "R",
         "1e20",
         "0",
         {"txtAlto", "txtCota"},
         "Alto Carácter: Valor no válido.\r\n(Valores válidos 1 a 9999)."},
        {101, 0, "", "", "0", "0", {"txtAlto"}, "Ancho Símbolo: Valor no válido.\r\n(Valores válidos 1 a 9999)."},
        {301,
         0,
         "10",
         "   ",
         "0",
         "360.001",
         {"txtRotulo", "txtAngulo"},
         "El Rótulo está vacío. Debe tener algún carácter."},
        {301, 1, "10", "R", "0", "abcdef999", {}, ""},
        {301, 3, "10", "R", "0", "500", {}, ""},
        {301, 0, "10", "R", "0", "500", {"txtAngulo"}, "Valor del Angulo no válido.\r\n(Valores válidos -360 a +360)."},
        {302, 0, "9999", "", "10000000.5", "0", {"txtCota"}, "Valor de Cota (z) no válido"},
    };
    for (const auto& c : casos) {
        cldGElto e;
        Prepara(e, c.tipo);
        EstadoVentana estado;
        estado.ModoPunto = c.modo;
        CajasTextSimb cajas = CargaTextSimb(e, estado, false);
        cajas.txtAlto = c.alto;
        cajas.txtRotulo = c.rotulo;
        cajas.txtCota = c.cota;
        cajas.txtAngulo = c.angulo;
        DialogoGrabado d;
        // The check succeeds exactly when no box was flagged.
        EXPECT_EQ(CompruebaTextSimb(cajas, c.tipo, estado, false, d), c.cajas.empty()) << c.tipo << c.alto;
        EXPECT_EQ(d.Cajas(), c.cajas) << c.tipo << " " << c.alto;
        if (!c.cajas.empty()) {
            // front() is the first message shown, so the order of the checks is part of what is
            // tested.
            EXPECT_EQ(d.avisos.front().texto, c.primero);
        }
    }
}

TEST(AtrTextSimb, CotaNulaDeUnPuntoAcotadoSePregunta) {
    // The loop runs once per answer: a zero z on type 302 asks a question, and the scripted answer
    // becomes the result of the check.
    for (bool si : {false, true}) {
        cldGElto e;
        Prepara(e, 302);
        EstadoVentana estado;
        estado.Cota = 5;
        CajasTextSimb cajas = CargaTextSimb(e, estado, false);
        cajas.txtAlto = "9";
        cajas.txtCota = "0";
        DialogoGrabado d;
        d.respuestas = {si};
        EXPECT_EQ(CompruebaTextSimb(cajas, 302, estado, false, d), si);
        ASSERT_EQ(d.avisos.size(), 1u);
        EXPECT_TRUE(d.avisos[0].pregunta);
        EXPECT_EQ(d.avisos[0].texto, "Cota (z) NULA.\r\n¿Correcto?");
        EXPECT_EQ(estado.Cota, 0);  // stored also after a No
    }
    // A label with z 0 is not asked about.
    cldGElto e;
    Prepara(e, 301);
    e.Rotulo("R");
    EstadoVentana estado;
    CajasTextSimb cajas = CargaTextSimb(e, estado, false);
    cajas.txtAlto = "9";
    DialogoGrabado d;
    EXPECT_TRUE(CompruebaTextSimb(cajas, 301, estado, false, d));
    EXPECT_TRUE(d.avisos.empty());
}

// Loading for an edit shows z 12.34567 as "12.346". Returning that same text leaves Z0 untouched.
// "12.35" writes 12.35. "12.3460" is the same number to three places but different text, so it
// writes 12.346 and reports a change.
TEST(AtrTextSimb, AlModificarLaCotaSoloSeEscribeSiCambióSuTexto) {
    struct Caso {
        const char* cota;
        double z;
        bool cambiado;
    };
    const std::vector<Caso> casos = {{"12.346", 12.34567, false}, {"12.35", 12.35, true}, {"12.3460", 12.346, true}};
    for (const auto& c : casos) {
        cldGElto e;
        Prepara(e, 301);
        e.Rotulo("R");
        e.Alto(12);
        e.Ancho(3);
        e.Z0 = 12.34567;
        EstadoVentana estado;
        // The true argument loads the element's own values for editing instead of the state's.
        CajasTextSimb cajas = CargaTextSimb(e, estado, true);
        EXPECT_EQ(cajas.txtCota, "12.346");
        cajas.txtCota = c.cota;
        DialogoGrabado d;
        ASSERT_TRUE(CompruebaTextSimb(cajas, 301, estado, true, d));
        // The return value depends only on whether the z text changed; the width is rewritten from
        // 12 to 10 in every case without counting as a change.
        EXPECT_EQ(EscribeTextSimb(cajas, e, true), c.cambiado) << c.cota;
        EXPECT_EQ(e.Z0, c.z);
        EXPECT_EQ(e.Alto(), 12);
        EXPECT_EQ(e.Ancho(), 10);  // rewritten from the height, without a change
    }
}

TEST(AtrTextSimb, EscrituraDelRotuloYDeLosAtributos) {
    // A symbol's height is never touched; a spot height gets no label or attributes.
    cldGElto s;
    Prepara(s, 101);
    s.Alto(33);
    s.Ancho(20);
    EstadoVentana estado;
    CajasTextSimb cs = CargaTextSimb(s, estado, true);
    // For a symbol the height box shows the width (20), not the height (33), and writing "21"
    // changes only Ancho.
    EXPECT_EQ(cs.txtAlto, "20");
    cs.txtAlto = "21";
    EXPECT_TRUE(EscribeTextSimb(cs, s, true));
    EXPECT_EQ(s.Ancho(), 21);
    EXPECT_EQ(s.Alto(), 33);

    cldGElto p;
    Prepara(p, 302);
    p.AtrTextual = "t";
    p.AtrImagen = "i.jpg";
    CajasTextSimb cp = CargaTextSimb(p, estado, false);
    // A spot height has Atributos false, so changed text and image boxes are not written and the
    // write reports no change.
    EXPECT_FALSE(cp.Atributos);
    cp.txtTexto = "otro";
    cp.Imagen = "";
    EXPECT_FALSE(EscribeTextSimb(cp, p, false));
    EXPECT_EQ(p.AtrTextual, "t");
    EXPECT_EQ(p.AtrImagen, "i.jpg");

    // A label without one yet, or with blanks at its ends, is written trimmed.
    cldGElto r;
    Prepara(r, 303);
    CajasTextSimb cr = CargaTextSimb(r, estado, false);
    EXPECT_EQ(cr.txtRotulo, "");
    cr.txtRotulo = " Peñón de Ñúñez ";
    EXPECT_TRUE(EscribeTextSimb(cr, r, false));
    EXPECT_EQ(r.Rotulo(), "Peñón de Ñúñez");
    // Reloading gives the trimmed label, so writing it back finds nothing changed.
    cr = CargaTextSimb(r, estado, false);
    EXPECT_FALSE(EscribeTextSimb(cr, r, false));
}

// When editing, the mode and angle boxes do not reach the state or the element: ModoPunto stays 1
// despite Opcion 0, AnguloTexto stays 1.0, and Angulo stays 0 with no change reported.
TEST(AtrTextSimb, AlModificarElModoYElAnguloNoCambian) {
    cldGElto e;
    Prepara(e, 301);
    e.Rotulo("R");
    EstadoVentana estado;
    estado.ModoPunto = 1;
    estado.AnguloTexto = 1.0f;
    CajasTextSimb c = CargaTextSimb(e, estado, true);
    c.Opcion = 0;
    c.txtAngulo = "45";
    DialogoGrabado d;
    ASSERT_TRUE(CompruebaTextSimb(c, 301, estado, true, d));
    EXPECT_EQ(estado.ModoPunto, 1);
    EXPECT_EQ(estado.AnguloTexto, 1.0f);
    EXPECT_FALSE(EscribeTextSimb(c, e, true));
    EXPECT_EQ(e.Angulo, 0.0f);
}
