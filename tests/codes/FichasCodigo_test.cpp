/*
 * Checks the functions that read one editor page's typed values into a RegCodigo. Each field is
 * parsed, range-checked and stored; a refused field keeps the record's previous value and raises
 * one message, and the result is true when any field was refused. GuionAvisos scripts those
 * messages in the order the fields are checked, supplies each answer (vbYes, vbNo), and records
 * what was shown and every beep. Agotado confirms that the whole script was used. Linea fills
 * every field of a line record, Reservado included, so a test can see which fields a function
 * overwrites or clears.
 */
#include "codes/FichasCodigo.h"

#include <gtest/gtest.h>

#include "codes/CamposCodigo.h"
#include "tests/support/AvisosGuion.h"

using namespace fichas;
using defCodigos::OpcionesEditor;

namespace {

const char* const Titulo = "Quimbrel-Códigos";
// All three editor options are off here: the main editor, where every code type and the level are
// offered. The option set {false, false, true} used further down hides the level.
const OpcionesEditor Completo{false, false, false};

// Each field holds a distinct non-zero value, so a cleared Estilo, a blanked Nombre2 or a zeroed
// Reservado shows up after RecogeLinea.
RegCodigo Linea(std::int16_t tipo = 201) {
    RegCodigo r;
    r.Tipo = tipo;
    r.Nombre = "VIA";
    r.Nombre2 = "VIA";
    r.Valor = 80;
    r.Simbolo = 20;
    r.Grosor = 3;
    r.Nivel = 5;
    r.Estilo = 7;
    r.Reservado.fill(9);
    return r;
}

}  // namespace

TEST(FichasCodigo, LineaGuardaLoValidoYAvisaDeCadaError) {
    GuionAvisos g;
    // Three values are out of range: Grosor "1e9" exceeds 99, Trazo "-5" is below 0 and Nivel
    // "10000" exceeds 9999. So three messages come, in field order, while Espacio "12,5" is read
    // as 12 and passes.
    g->EsperaMensaje("Grosor de línea no válido.\n(Valores válidos 0 a 99).")
        .EsperaMensaje("Longitud del trazo/Separación entre símbolos de \nla línea no válido. (Valores válidos 0 a 999).")
        .EsperaMensaje("Nivel topológico no válido.\n(Valores válidos 0 a 9999).");
    RegCodigo r = Linea();
    ValoresLinea v;
    v.TipoLinea = 36;
    v.Grosor = "1e9";
    v.Trazo = "-5";
    v.Espacio = "12,5";
    v.Nivel = "10000";
    v.Continuo = true;
    // The result is true because of the refused fields, yet the accepted ones (type 36, the
    // spacing, the continuous mode) are still written.
    EXPECT_TRUE(RecogeLinea(v, r, Completo, Titulo));
    EXPECT_EQ(r.TipoLinea, 36);
    EXPECT_EQ(campos::GrosorLinea(r), 3) << "an invalid value keeps the previous one";
    EXPECT_EQ(campos::TrazoEnLinea(r), 80);
    EXPECT_EQ(campos::EspacioEnLinea(r), 12);
    EXPECT_EQ(campos::ModoContinuo(r), 1);
    EXPECT_EQ(r.Nivel, 5);
    EXPECT_EQ(r.Estilo, 0);
    EXPECT_EQ(r.Nombre2, std::string(16, ' '));
    EXPECT_EQ(r.Reservado, (std::array<std::uint8_t, 6>{}));
    // Each shown text is the title, then a '|', then the message body.
    for (const auto& m : g->mostrados) EXPECT_EQ(m.substr(0, m.find('|')), Titulo);
}

TEST(FichasCodigo, LineaRedondeaALaParYGuardaElBitDeEntidadLineal) {
    GuionAvisos g;
    // Exact halves round to the even neighbour. Empty or non-numeric text reads as 0, which lies
    // inside 0..99 and so is accepted without error.
    const struct {
        const char* grosor;
        std::int16_t esperado;
    } casos[] = {{"2.5", 2}, {"3.5", 4}, {"", 0}, {"abc", 0}};
    for (const auto& c : casos) {
        RegCodigo r = Linea(203);
        r.Banderas = 0x1000;
        // TipoLinea -1 goes with the last flag false, and the record's existing 0x1000 must
        // survive next to the bit that is added.
        ValoresLinea v{-1, c.grosor, "0", "999", "0", false, false};
        EXPECT_FALSE(RecogeLinea(v, r, Completo, Titulo)) << c.grosor;
        EXPECT_EQ(campos::GrosorLinea(r), c.esperado) << c.grosor;
        EXPECT_EQ(r.TipoLinea, -1) << "a user-symbol line";
        EXPECT_EQ(r.Banderas, 0x1004) << "linear entity unticked sets the bit";
    }
    // Without the level in the editor any stored level survives.
    RegCodigo r = Linea(201);
    ValoresLinea v{0, "1", "1", "1", "12000", false, false};
    // With the level hidden, "12000" is stored without its 0..9999 check, so no error is reported.
    EXPECT_FALSE(RecogeLinea(v, r, {false, false, true}, Titulo));
    EXPECT_EQ(r.Nivel, 12000);
    // A line style without a name is refused.
    g->EsperaMensaje("Tipo de línea no válido.").EsperaMensaje("Nivel topológico no válido.");
    v.TipoLinea = -4;
    // Under Completo the same "12000" is checked again, so the refused type -4 and the level give
    // two messages.
    EXPECT_TRUE(RecogeLinea(v, r, Completo, Titulo));
}

TEST(FichasCodigo, SimboloDeUsuarioEImagen) {
    GuionAvisos g;
    RegCodigo r;
    r.Tipo = 102;
    // TipoSimbolo -1 with user symbol 7 is stored as -7. A type 102 also gets Estilo 1000 and the
    // level "4".
    ValoresSimbolo v{-1, 7, "2", "30", "4"};
    EXPECT_FALSE(RecogeSimbolo(v, r, Completo, Titulo));
    EXPECT_EQ(campos::TipoSimbolo(r), -7);
    EXPECT_EQ(r.Estilo, 1000);
    EXPECT_EQ(r.Nivel, 4);
    v.SimboloUsuario.reset();
    EXPECT_FALSE(RecogeSimbolo(v, r, Completo, Titulo));
    EXPECT_EQ(campos::TipoSimbolo(r), -1) << "no user symbol listed";

    g->EsperaMensaje("Grosor de línea del símbolo no válido.\n(Valores válidos 1 a 99).")
        .EsperaMensaje("Ancho inicial (por defecto) del símbolo\nno válido. (Valores válidos 1 a 9999).");
    r.Tipo = 101;
    // "abc" reads as 0, below the symbol width minimum of 1, so the 2 stored by the previous call
    // stays. The width "0" fails 1..9999 too, but the type 3 is still written.
    ValoresSimbolo malo{3, {}, "abc", "0", "0"};
    EXPECT_TRUE(RecogeSimbolo(malo, r, Completo, Titulo));
    EXPECT_EQ(campos::TipoSimbolo(r), 3);
    EXPECT_EQ(campos::GrosorSimbolo(r), 2);

    g->EsperaMensaje("Ancho inicial (por defecto) de la imagen\nno válido.");
    r.Tipo = 111;
    // An image (111) is not checked for a line width: the empty text passes and GrosorSimbolo
    // becomes 0. Its initial width "10000" exceeds 9999 and draws the image-specific message.
    ValoresSimbolo imagen{{}, {}, "", "10000", "0"};
    EXPECT_TRUE(RecogeSimbolo(imagen, r, Completo, Titulo));
    EXPECT_EQ(campos::TipoSimbolo(r), 0);
    EXPECT_EQ(campos::GrosorSimbolo(r), 0);
    EXPECT_TRUE(g->Agotado());
}

TEST(FichasCodigo, TramaSiempreComprobaElGrosor) {
    GuionAvisos g;
    RegCodigo r;
    r.Tipo = 401;
    r.Nivel = 3;
    r.Simbolo = 4;
    r.Valor = 5;
    r.Grosor = 6;
    g->EsperaMensaje("Grosor de línea en trama no válido.\n(Valores válidos 1 a 99).");
    // The border is off, yet the empty width is still checked against 1..99 and refused, keeping
    // 6. Nivel, Simbolo and Valor are zeroed even on this failed call.
    EXPECT_TRUE(RecogeTrama({0, "", false}, r, Titulo));
    EXPECT_EQ(campos::GrosorLinea(r), 6);
    EXPECT_EQ(r.Nivel, 0);
    EXPECT_EQ(r.Simbolo, 0);
    EXPECT_EQ(r.Valor, 0);
    // A valid width with the border ticked stores both the width and the border.
    EXPECT_FALSE(RecogeTrama({0, "7", true}, r, Titulo));
    EXPECT_EQ(campos::GrosorLinea(r), 7);
    EXPECT_EQ(campos::Borde(r), 1);
}

TEST(FichasCodigo, GeneralRehaceLasBanderas) {
    GuionAvisos g;
    RegCodigo r;
    r.Tipo = 203;
    // After the call, 0x0080 and 0x4000 are gone, so Banderas is rebuilt from the page rather than
    // edited. For this 203 the 0x0004 bit survives.
    r.Banderas = 0x0004 | 0x0002 | 0x0080 | 0x4000;
    r.Descripcion = "anterior";
    ValoresGeneral v;
    v.Tipo = 203;
    v.Descripcion = "  Río  ";
    v.ColorPantalla = 0x112233;
    v.ActivoPantalla = true;
    v.Seleccion[2] = true;
    v.Resaltada = true;
    v.Tenue = true;
    EXPECT_FALSE(RecogeGeneral(v, r, Completo, Titulo));
    EXPECT_EQ(r.Banderas, 0x0004 | 0x1000 | 0x0400 | 0x0002);
    // The description is trimmed, then padded by TextoFijo to 32 characters.
    EXPECT_EQ(r.Descripcion, defCodigos::TextoFijo("Río", 32));
    EXPECT_EQ(r.ColorP, 0x112233);

    v.Tipo = 201;
    v.Resaltada = false;
    EXPECT_FALSE(RecogeGeneral(v, r, Completo, Titulo));
    EXPECT_EQ(r.Banderas, 0x1000 | 0x0400 | 0x0001) << "only a 3D line keeps the linear entity bit";

    g->EsperaMensaje("Tipo de código no válido.").EsperaMensaje("Descripción de código no válida.");
    v.Tipo = 102;
    v.Descripcion = "   ";
    // This option set refuses type 102, and a blank description is refused as well, so the stored
    // "Río" stays.
    EXPECT_TRUE(RecogeGeneral(v, r, {true, false, false}, Titulo));
    EXPECT_EQ(r.Descripcion, defCodigos::TextoFijo("Río", 32));
}

TEST(FichasCodigo, TextoConservaLaFuenteNoInstaladaYElGrosorDeAcotacion) {
    GuionAvisos g;
    RegCodigo r;
    r.Tipo = 311;
    r.Estilo = 0x0005;
    ValoresTexto v;
    v.Fuente = -1;
    v.Estilo = 0;
    v.Justificacion = 2;
    v.Decimales = 3;
    v.Alto = "21";
    v.GrosorAcotacion = "0";
    v.LineasAcotacion = true;
    v.SimboloMenor = true;
    g->EsperaMensaje("Grosor de línea de la acotación no válido.\n(Valores válidos 1 a 99).");
    // Fuente -1 keeps the record's current font, passed in as 57. The invalid width "0" is refused
    // and reported through GrosorRepuesto.
    const ResultadoTexto res = RecogeTexto(v, r, Completo, 57, false, Titulo);
    EXPECT_TRUE(res.Error);
    EXPECT_TRUE(res.GrosorRepuesto);
    EXPECT_EQ(campos::FuenteTexto(r), 57);
    EXPECT_EQ(campos::OpcionesAcotacion(r), 0x3005) << "previous width, the ticked bits added";
    EXPECT_EQ(campos::Decimales(r), 3);

    v.GrosorAcotacion = "1";
    EXPECT_FALSE(RecogeTexto(v, r, Completo, 57, false, Titulo).Error);
    // With width 1, the 5 held in the low bits becomes 1 while the two option bits stay. A 311
    // also blanks Nombre2.
    EXPECT_EQ(campos::OpcionesAcotacion(r), 0x3001);
    EXPECT_EQ(r.Nombre2, std::string(16, ' '));

    g->EsperaMensaje("Fuente no válida.")
        .EsperaMensaje("Estilo de fuente no válido.")
        .EsperaMensaje("Justificación no válida.")
        .EsperaMensaje("Formato de cotas no válido.")
        .EsperaMensaje("Alto inicial (por defecto) del rótulo\nno válido. (Valores válidos 1 a 9999).");
    // A default ValoresTexto with style 9 and height "0" fails five checks, in the scripted order.
    // Estilo ends at 0 after the refusal.
    r.Tipo = 302;
    ValoresTexto malo;
    malo.Estilo = 9;
    malo.Alto = "0";
    EXPECT_TRUE(RecogeTexto(malo, r, Completo, 0, false, Titulo).Error);
    EXPECT_EQ(r.Estilo, 0);
    EXPECT_TRUE(g->Agotado());
}

TEST(FichasCodigo, CentroideRotuloYPreguntaMUC) {
    GuionAvisos g;
    RegCodigo r;
    r.Tipo = 303;
    r.Nombre2 = "P";
    ValoresTexto v;
    v.Fuente = 0;
    v.Estilo = 0;
    v.Justificacion = 0;
    v.Alto = "20";
    v.Nivel = "3";
    // The label is trimmed and padded to 16 characters. Style 1340 is classic, so a new code (the
    // true argument) gets the MUC question.
    v.Rotulo = " 12 ";
    v.Centroide = 1340;
    // A new code: the question; No keeps the classic style.
    g->EsperaMensaje("¿ Desea cambiarlo por un centroide equivalente de tipo MUC ?", vbNo);
    ResultadoTexto res = RecogeTexto(v, r, Completo, 0, true, Titulo);
    EXPECT_FALSE(res.Error);
    EXPECT_EQ(r.Estilo, 1340);
    EXPECT_FALSE(res.CentroideMUC);
    EXPECT_EQ(r.Nombre2, defCodigos::TextoFijo("12", 16));
    EXPECT_EQ(r.Nivel, 3);
    g->EsperaMensaje("Parcela Rúst.Clás.", vbYes);
    // Yes replaces 1340 by its equivalent 1540 and reports that value in CentroideMUC.
    res = RecogeTexto(v, r, Completo, 0, true, Titulo);
    EXPECT_EQ(r.Estilo, 1540);
    EXPECT_EQ(res.CentroideMUC, std::optional<std::int16_t>(1540));
    // Not a new code: no question.
    EXPECT_FALSE(RecogeTexto(v, r, Completo, 0, false, Titulo).Error);
    EXPECT_EQ(r.Estilo, 1340);
    // A failed height skips the style, so no question is asked.
    g->EsperaMensaje("Alto inicial").EsperaMensaje("Rótulo inicial (por defecto) no válido.");
    // Estilo is set to 0 first, so the later check shows the style was not written.
    r.Estilo = 0;
    v.Alto = "99999";
    v.Rotulo = "";
    EXPECT_TRUE(RecogeTexto(v, r, Completo, 0, true, Titulo).Error);
    EXPECT_EQ(r.Estilo, 0);
    EXPECT_EQ(r.Nombre2, defCodigos::TextoFijo("12", 16)) << "an empty label keeps the previous one";
    EXPECT_TRUE(g->Agotado());
}

TEST(FichasCodigo, ElCentroideDeUnCodigoUsadoNoCambia) {
    GuionAvisos g;
    RegCodigo r;
    r.Tipo = 303;
    r.Nombre = "PARC";
    r.Estilo = 1540;
    // The expected message shows this call treats PARC as used. The choice 1531 is refused, and
    // 1540 is returned and kept.
    const std::vector<std::int16_t> ofrecidos = {0, 1531, 1536, 1540, 1550, 1130, 1140};
    g->EsperaMensaje("El Código PARC ya se utilizó en la digitalización. No es posible\n"
                     "cambiar el Tipo de Centroide original: Parcela MUC");
    EXPECT_EQ(EligeCentroide(1531, r, 303, 1540, ofrecidos, Completo, false, Titulo),
              std::optional<std::int16_t>(1540));
    EXPECT_EQ(r.Estilo, 1540);
    // Not used: a new code asked about a classic style; Yes gives its MUC equivalent.
    g->EsperaMensaje("Subparcela Urb.Clás.", vbYes);
    EXPECT_EQ(EligeCentroide(1130, r, 0, 0x7FFF, ofrecidos, Completo, true, Titulo),
              std::optional<std::int16_t>(1531));
    EXPECT_EQ(r.Estilo, 1531);
    // An invalid choice beeps and goes back to the record's style.
    EXPECT_EQ(EligeCentroide(77, r, 0, 0x7FFF, ofrecidos, Completo, true, Titulo), std::optional<std::int16_t>(1531));
    EXPECT_EQ(g->pitidos, 1);
    // A code not yet used whose style is not offered takes the choice.
    r.Estilo = 1540;
    // With the cadastre hidden, 1540 is not in the offered list {0}. The choice 0 is therefore
    // written, and an empty optional is returned.
    EXPECT_FALSE(EligeCentroide(0, r, 0, 0x7FFF, {0}, {false, true, false}, false, Titulo));
    EXPECT_EQ(r.Estilo, 0);
    EXPECT_TRUE(g->Agotado());
}
