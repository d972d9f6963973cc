/*
 * Loads, checks and writes back the attribute dialog of line elements of types 201 to 203, with
 * the boxes held in CajasLin. CargaLin fills the boxes from the element and the window state, and
 * keeps copies of the starting values. CompruebaLin checks the boxes, asks or warns through the
 * Interlocutor and stores capture defaults in EstadoVentana. EscribeLin compares the boxes with
 * those starting copies so that it writes only what changed, and reports whether anything did.
 * CompruebaLin runs before EscribeLin and may set coincident numbers to "0", which EscribeLin then
 * treats as a change.
 */
#include "attributes/AtrLin.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using defGeneral::QuitaBlancos;

namespace {

// Upper bound for the entity number box and the three coincident number boxes. It is a double so
// that it compares directly with what Numero returns.
constexpr double MaxElin = 999999999;
const std::string RangoElin = "no válido. (Valores válidos 0 a 999999999).";

// Box 0 is the main entity box. Boxes 1 to 3 add " coincidente N", so box 2 gives "Número de
// Entidad Lineal coincidente 2", a line break, then the range text.
std::string MensajeElin(int caja) {
    const std::string cual = caja == 0 ? "" : " coincidente " + std::to_string(caja);
    return "Número de Entidad Lineal" + cual + CRLF + RangoElin;
}

// Both ends are inclusive. A NaN fails both comparisons, so it counts as out of range.
bool EnRango(double v, double min, double max) { return v >= min && v <= max; }

}  // namespace

bool SirveLin(const cldGElto& elto) { return elto.Tipo() >= 201 && elto.Tipo() <= 203; }

CajasLin CargaLin(cldGElto& elto, const EstadoVentana& estado, bool modificar) {
    CajasLin c;
    const std::int16_t tipo = elto.Tipo();
    // The z box shows the element's own Z0 when modifying and the window's current z when
    // capturing. If formatting fails, the box and CotaInicial both stay empty.
    const auto z = [&] {
        Intenta([&] { c.txtCota = TextoTresDecimales(modificar ? elto.Z0 : estado.Cota); });
        c.CotaInicial = c.txtCota;
    };
    // Type 201 gets no z and no entity number. Type 202 gets z only, with no coincidences and no
    // attributes. Type 203 gets z, plus an entity number only when the element has one.
    if (tipo == 201) {
        c.CotaActiva = false;
        c.ElinActiva = false;
    } else if (tipo == 202) {
        c.ElinActiva = false;
        c.CoincActiva = false;
        c.Atributos = false;
        z();
    } else {
        z();
        if (elto.HayElin())
            c.txtElin = std::to_string(elto.Elin());
        else
            c.ElinActiva = false;
        // A 3D line being modified keeps z read-only, and EscribeLin never writes Z0 for type 203.
        if (modificar) c.CotaActiva = false;
    }
    c.Continuo = estado.ModoContinuo;
    Intenta([&] { c.txtVector = TextoTresDecimales(estado.VectorMinimo); });
    Intenta([&] { c.txtAngulo = TextoGrados(estado.AnguloMinimo); });
    if (modificar) c.ModoActivo = false;
    if (tipo != 202) {
        if (elto.PrimeraCoincidencia()) {
            c.chkCoinc = true;
            std::int32_t n = 0;
            std::string cod;
            // Reads at most three coincidences and stops early when LeeCoincidencia returns false.
            // Any further ones stay on the element unless a box change makes EscribeLin clear and
            // rewrite them all.
            for (std::size_t i = 0; i < 3 && elto.LeeCoincidencia(n, cod); ++i) {
                c.txtCd[i] = cod;
                c.txtEln[i] = std::to_string(n);
            }
        }
        // Starting copies that EscribeLin compares against to decide whether to rewrite the
        // coincidences.
        c.CoincInicial = c.chkCoinc;
        c.CdInicial = c.txtCd;
        c.ElnInicial = c.txtEln;
        c.Imagen = QuitaBlancos(elto.AtrImagen);
        c.TextoMostrado = TextoAtributoMostrado(elto);
        c.txtTexto = c.TextoMostrado;
    }
    c.Foco = tipo == 202 ? "txtCota" : tipo == 203 ? "txtElin" : "chkCoinc";
    return c;
}

bool CompruebaLin(CajasLin& c, cldGElto& elto, EstadoVentana& estado, bool modificar, clDat* dat,
                  Interlocutor& dialogo) {
    // bien collects every failure, and the checks keep running after a failure, so each message is
    // still shown.
    bool bien = true;
    const auto falla = [&](const std::string& texto, const std::string& caja) {
        dialogo.Avisa(texto, caja);
        bien = false;
    };
    // When the user refuses a confirmation, acceptance fails with no warning message. A
    // confirmation that is accepted leaves bien as it was.
    const auto confirma = [&](const std::string& hallazgo, const std::string& caja) {
        if (!dialogo.Pregunta(Confirmacion(hallazgo), caja)) bien = false;
        return true;
    };
    const std::int16_t tipo = elto.Tipo();
    // The continuous-mode flag is stored before any check, so it is kept even when acceptance
    // fails.
    estado.ModoContinuo = c.Continuo;
    if (!modificar && c.Continuo) {
        // The vector and the angle are checked only when capturing in continuous mode. A zero
        // value needs confirmation, and a value outside 0 to 999 gives a warning.
        const double v = Numero(c.txtVector);
        if (!EnRango(v, 0, 999))
            falla(std::string("Vector mínimo en modo continuo") + CRLF + "no válido. (Valores válidos 0 a 999).",
                  "txtVector");
        else if (v != 0 || dialogo.Pregunta(Confirmacion("Vector mínimo NULO en modo continuo"), "txtVector"))
            estado.VectorMinimo = v;
        else
            bien = false;
        // The angle is typed in degrees, 0 to 30, and stored in the window state in radians.
        const double a = Numero(c.txtAngulo);
        if (!EnRango(a, 0, 30))
            falla(std::string("Angulo mínimo en modo continuo") + CRLF + "no válido. (Valores válidos 0 a 30).",
                  "txtAngulo");
        else if (a != 0 || dialogo.Pregunta(Confirmacion("Angulo mínimo NULO en modo continuo"), "txtAngulo"))
            estado.AnguloMinimo = GradosARadianes(a);
        else
            bien = false;
    }
    if (tipo == 202 || tipo == 203) {
        const double z = Numero(c.txtCota);
        // Only a contour line asks for confirmation of z 0. When capturing, a valid z becomes the
        // window's default z.
        if (!CotaValida(z)) {
            falla(MensajeCota, "txtCota");
        } else {
            if (tipo == 202 && z == 0) confirma("Cota (z) NULA.", "txtCota");
            if (!modificar) estado.Cota = z;
        }
    }
    if (tipo == 203 && elto.HayElin()) {
        const double n = Numero(c.txtElin);
        if (!EnRango(n, 0, MaxElin))
            falla(MensajeElin(0), "txtElin");
        else if (n == 0)
            confirma("Número de Entidad Lineal NULO.", "txtElin");
    }
    if (tipo != 202 && c.chkCoinc) {
        for (int i = 0; i < 3; ++i)
            if (!EnRango(Numero(c.txtEln[i]), 0, MaxElin)) falla(MensajeElin(i + 1), "txtEln" + std::to_string(i + 1));
        // Finding a code makes it current: the current one is put back after.
        std::string actual;
        // Finding a code makes it current in the document, so the current name is saved here and
        // looked up again at the end.
        if (dat) Intenta([&] { actual = dat->NombreCodigo(); });
        for (int i = 0; i < 3; ++i) {
            const std::string codigo = QuitaBlancos(c.txtCd[i]);
            // Empty code boxes are skipped, and with no document no code is looked up at all.
            if (codigo.empty() || !dat) continue;
            const std::string n = std::to_string(i + 1);
            bool hallado = false;
            // If the lookup itself fails, that box is skipped with no message.
            if (!Intenta([&] { hallado = dat->BuscaCodigo(codigo); })) continue;
            if (!hallado) {
                falla("Código coincidente " + n + " (" + codigo + ") no existe en" + CRLF + "lista de códigos.",
                      "txtCd" + n);
                continue;
            }
            std::int16_t tipoCodigo = 0, banderas = 0;
            Intenta([&] {
                tipoCodigo = dat->TipoCodigo();
                banderas = dat->BanderasCodigo();
            });
            // A code of type 203 without bit 4 set needs a coincident entity number from 1 to
            // 999999999. For every other code the number is forced to "0", so it is written as 0.
            if (tipoCodigo == 203 && !(banderas & 4)) {
                if (!EnRango(Numero(c.txtEln[i]), 1, MaxElin))
                    falla(std::string("N. Entidad Lineal coincidente que acompaña al") + CRLF + "código " + n + " (" +
                              codigo + ") no válido. (Valores válidos 1 a 999999999).",
                          "txtEln" + n);
            } else {
                c.txtEln[i] = "0";
            }
        }
        if (dat && !actual.empty()) Intenta([&] { dat->BuscaCodigo(actual); });
    }
    return bien;
}

bool EscribeLin(const CajasLin& c, cldGElto& elto, bool modificar) {
    bool cambiado = false;
    const std::int16_t tipo = elto.Tipo();
    // Z0 is written only for a contour line being modified whose z text differs from the loaded
    // text. The comparison is on text, so rewriting the same value in another format still counts
    // as a change.
    if (tipo == 202 && modificar && c.txtCota != c.CotaInicial) {
        elto.Z0 = Numero(c.txtCota);
        cambiado = true;
    }
    if (tipo == 203 && elto.HayElin()) {
        const std::int32_t n = EnteroPar(Numero(c.txtElin));
        if (n != elto.Elin())
            Intenta([&] {
                elto.Elin(n);
                cambiado = true;
            });
    }
    // Contour lines carry no image, text or coincidences, so writing stops here for them.
    if (tipo == 202) return cambiado;
    if (EscribeAtributoImagen(elto, c.Imagen)) cambiado = true;
    if (EscribeAtributoTextual(elto, c.txtTexto, c.TextoMostrado)) cambiado = true;
    // A change in the check box or in any of the six code or number boxes rewrites all
    // coincidences: every one is deleted, then each non-empty code is added again with its number.
    bool hayCambio = c.chkCoinc != c.CoincInicial;
    for (std::size_t i = 0; i < 3; ++i)
        if (c.txtCd[i] != c.CdInicial[i] || c.txtEln[i] != c.ElnInicial[i]) hayCambio = true;
    if (hayCambio) {
        elto.BorraCoincidencias();
        cambiado = true;
        if (c.chkCoinc)
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string codigo = QuitaBlancos(c.txtCd[i]);
                if (!codigo.empty()) Intenta([&] { elto.AñadeCoincidencia(EnteroPar(Numero(c.txtEln[i])), codigo); });
            }
    }
    return cambiado;
}

void NumeroElegidoLin(CajasLin& c, int caja, std::int64_t numero, Interlocutor& dialogo) {
    // The picker gives a number of 0 or less when nothing was chosen.
    if (numero <= 0) return;
    const std::string nombre = caja == 0 ? "txtElin" : "txtEln" + std::to_string(caja);
    if (numero > MaxElin) {
        dialogo.Avisa(MensajeElin(caja), nombre);
        return;
    }
    (caja == 0 ? c.txtElin : c.txtEln[static_cast<std::size_t>(caja - 1)]) = std::to_string(numero);
}
