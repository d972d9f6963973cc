/*
 * Checks CompruebaNormasRotulo, which judges a label for a type 303 element against the official
 * norms and returns a VeredictoNormas holding the verdict, the label to write back, and the
 * Cancelar and Selecciona flags. Each case runs the check with a fresh DialogoGrabado whose queued
 * answers reply to its questions. The test then compares the recorded question texts in order and
 * the beep count read through GuionAvisos. The fifth argument lets the check ask and rewrite; when
 * it is false the check must stay silent and return the label exactly as given.
 */
#include <gtest/gtest.h>

#include "attributes/NormasRotulo.h"
#include "tests/attributes/DialogoGrabado.h"
#include "tests/support/AvisosGuion.h"

namespace {
const std::string Cultivo = "Subparcela Cultivo";
const std::string Construccion = "Subparcela Construcción";
// Tail of the out-of-norms question; the full text is the box name, a space, the quoted label and
// this tail, e.g. "Subparcela Cultivo 'A' está fuera de las…".
const std::string Fuera =
    "' está fuera de las\r\nnormas oficiales. Su utilización puede no ser admitida.\r\n¿ Desea cambiarla ?";
}  // namespace

TEST(NormasRotulo, Cultivo) {
    struct Caso {
        const char* rotulo;
        const char* normas;
        const char* escrito;
    };
    // Of these, only "0000" is rewritten, coming back as "0"; every "No" label comes back as typed
    // because the single queued answer is No.
    const std::vector<Caso> casos = {{"a", "Si", "a"},       {"ab", "Si", "ab"}, {"zzz", "Si", "zzz"},
                                     {"0000", "Si", "0"},    {"A", "No", "A"},   {"o", "No", "o"},
                                     {"abcd", "No", "abcd"}, {"a1", "No", "a1"}, {"", "No", ""}};
    for (const auto& k : casos) {
        GuionAvisos avisos;
        DialogoGrabado d;
        // A single No answers the out-of-norms question, so the label is kept and the call does
        // not cancel.
        d.respuestas = {false};
        const VeredictoNormas v = CompruebaNormasRotulo(303, 1536, Cultivo, k.rotulo, true, d);
        EXPECT_EQ(v.Normas, k.normas) << k.rotulo;
        EXPECT_EQ(v.Rotulo, k.escrito) << k.rotulo;
        EXPECT_FALSE(v.Cancelar);
        const bool fuera = std::string(k.normas) == "No";
        // A beep is expected exactly when the verdict is "No", together with one recorded question
        // built from Fuera.
        EXPECT_EQ(avisos->pitidos, fuera ? 1 : 0) << k.rotulo;
        if (fuera) {
            ASSERT_EQ(d.avisos.size(), 1u);
            EXPECT_EQ(d.avisos[0].texto, Cultivo + " '" + k.rotulo + Fuera);
        }
        // Silent: never changes the label, never asks.
        DialogoGrabado s;
        // Same input with asking disabled: the verdict must match the asking call, but even "0000"
        // comes back unchanged and nothing is recorded.
        const VeredictoNormas w = CompruebaNormasRotulo(303, 1536, Cultivo, k.rotulo, false, s);
        EXPECT_EQ(w.Normas, k.normas);
        EXPECT_EQ(w.Rotulo, k.rotulo);
        EXPECT_TRUE(s.avisos.empty());
    }
    GuionAvisos avisos;
    DialogoGrabado d;
    // Answering Yes to "A"'s question means the operator wants to change it, so the verdict
    // cancels and sets Selecciona.
    d.respuestas = {true};
    const VeredictoNormas v = CompruebaNormasRotulo(303, 1536, Cultivo, "A", true, d);
    EXPECT_TRUE(v.Cancelar);
    EXPECT_TRUE(v.Selecciona);
}

TEST(NormasRotulo, Construccion) {
    struct Caso {
        const char* rotulo;
        std::vector<bool> respuestas;
        const char* normas;
        const char* escrito;
        bool cancelar;
        std::vector<std::string> textos;
        int pitidos;
    };
    const std::string punto =
        Construccion +
        " '.5' comienza por el punto decimal.\r\nSi es para parcelas superpuestas o maclas se debe "
        "usar el guión bajo '_' en Quimbrel.\r\n¿ Desea cambiar el punto por el guión bajo ?";
    // Tracing ".5": Yes to the decimal-point question turns it into "_5", and No to the component
    // question then keeps "_5" without cancelling; a lone No keeps ".5", which is reported invalid
    // and cancels. "+II" is accepted as "II" and "ii+tza" is uppercased.
    const std::vector<Caso> casos = {
        {"ii+tza", {}, "Si", "II+TZA", false, {}, 0},
        {"b",
         {false},
         "No",
         "b",
         false,
         {Construccion + " 'b' es un cultivo y el centroide es para\r\nconstrucción. Su utilización puede no ser "
                         "admitida.\r\n¿ Desea cambiarla ?"},
         1},
        {".5",
         {true, false},
         "No",
         "_5",
         false,
         {punto, Construccion + " '_5', el componente:\r\n'Otros Sobre Rasante' está fuera de las normas "
                                "oficiales.\r\nSu utilización puede no ser admitida.\r\n¿ Desea cambiarlo ?"},
         1},
        {".5", {false}, "No", ".5", true, {punto, Construccion + " '.5' no válida. Repita."}, 1},
        {"++", {}, "No", "++", true, {Construccion + " '++' no válida. Repita."}, 0},
        {".", {}, "No", ".", true, {Construccion + " '.' no válida. Repita."}, 0},
        {"GON",
         {true},
         "No",
         "GON",
         true,
         {Construccion + " 'GON', el componente:\r\n'GON GONDOLA' está fuera de las normas oficiales.\r\nSu "
                         "utilización puede no ser admitida.\r\n¿ Desea cambiarlo ?"},
         0},
        {"ÑII", {false}, "No", "ÑII", false, {Construccion + " 'ÑII', el componente:\r\n'Otros Sobre Rasante'"}, 0},
        {"+II", {}, "Si", "II", false, {}, 0},
        {"II+", {}, "No", "II+", true, {Construccion + " 'II+' no válida. Repita."}, 0},
        {"\t", {}, "No", "\t", true, {Construccion + " '\t' no válida. Repita."}, 0},
    };
    for (const auto& k : casos) {
        GuionAvisos avisos;
        DialogoGrabado d;
        // Answers are consumed in order; once they run out, DialogoGrabado answers Yes.
        d.respuestas.assign(k.respuestas.begin(), k.respuestas.end());
        const VeredictoNormas v = CompruebaNormasRotulo(303, 1531, Construccion, k.rotulo, true, d);
        EXPECT_EQ(v.Normas, k.normas) << k.rotulo;
        EXPECT_EQ(v.Rotulo, k.escrito) << k.rotulo;
        EXPECT_EQ(v.Cancelar, k.cancelar) << k.rotulo;
        // The number of messages must match exactly, but each text is compared only as a prefix,
        // so the "ÑII" case lists just the opening of a longer question.
        ASSERT_EQ(d.avisos.size(), k.textos.size()) << k.rotulo;
        for (std::size_t i = 0; i < k.textos.size(); ++i)
            EXPECT_EQ(d.avisos[i].texto.substr(0, k.textos[i].size()), k.textos[i]) << k.rotulo;
        EXPECT_EQ(avisos->pitidos, k.pitidos) << k.rotulo;
    }
}

TEST(NormasRotulo, OtroCentroideSoloAvisa) {
    DialogoGrabado d;
    // A centroid number outside the subparcel cases gives an empty verdict and no cancel, and only
    // leaves a notice ending in CRLF.
    const VeredictoNormas v = CompruebaNormasRotulo(303, 1540, "Rótulo", "12", true, d);
    EXPECT_EQ(v.Normas, "");
    EXPECT_FALSE(v.Cancelar);
    EXPECT_EQ(d.Ultimo(), "¿¿ No es centroide de subparcela ??\r\n");
}
