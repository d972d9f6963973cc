/*
 * Shared pieces of the centroid dialogs. These cover label formats, text normalisation, integer
 * range checks with their messages, the street and portal boxes, and the unique-subparcel code
 * lookup. They also load, check and write the common boxes: z, character height, angle, placement
 * and the image and text attributes. Loading reads the element when editing and the window state
 * when capturing. Checks store passed values in the state only when capturing, and each write
 * returns whether the element changed.
 */
#include "attributes/Centroides.h"

#include <algorithm>
#include <cmath>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using defGeneral::QuitaBlancos;

namespace Centroides {

// Either a fixed two-figure number or the parcel's two-character code, depending on numerico.
std::string RotuloParcelaUrbana(std::int32_t parcela, bool numerico) {
    if (numerico) return defGeneral::FormatoNumeroFijo(parcela, 2, 0);
    return defGeneral::CodigoDosCaracteres(parcela);
}

std::string RotuloManzana(std::int32_t manzana) { return defGeneral::FormatoNumeroFijo(manzana, 5, 0); }

// Two normalised initial characters, then the grid and the parcel number. Each is rounded and
// capped at 99 or 999, and a value below 1 or not a number becomes 0. For example, a grid of 150
// is capped at 99 and a parcel of 0 gives 0.
std::string ComponerRotulo(const std::string& caractIni, double cuadricula, double parcela) {
    const auto limita = [](double v, double max) {
        const double r = RedondeaPar(v);
        if (!(r >= 1)) return 0.0;  // below 1, and a value that is not a number
        return std::min(r, max);
    };
    return NormalizaCaractIni(caractIni) + defGeneral::FormatoNumeroFijo(limita(cuadricula, 99), 2, 0) +
           defGeneral::FormatoNumeroFijo(limita(parcela, 999), 3, 0);
}

// Pads with "000" and keeps the last two characters in capitals. "a" becomes "000a" and then "0A",
// a blank gives "00", and "xyz" gives "YZ".
std::string NormalizaCaractIni(const std::string& texto) {
    const std::string t = "000" + QuitaBlancos(texto);
    return defGeneral::Mayusculas(SubcadenaCaracteres(t, LongitudCaracteres(t) - 2));
}

std::string NormalizaPlano(const std::string& texto) {
    const std::string t = QuitaBlancos(texto);
    const std::size_t n = LongitudCaracteres(t);
    return defGeneral::Mayusculas(n > 7 ? SubcadenaCaracteres(t, n - 7) : t);
}

// Keeps only the first non-blank character, uppercased.
std::string NormalizaDuplicado(const std::string& texto) {
    return defGeneral::Mayusculas(SubcadenaCaracteres(QuitaBlancos(texto), 0, 1));
}

// A blank text counts as zero here.
bool EsRotuloCero(const std::string& texto) {
    const std::string t = QuitaBlancos(texto);
    return t.empty() || t == "0" || t == "00" || t == "000" || t == "0000";
}

std::string MensajeRango(const std::string& hallazgo, std::int64_t min, std::int64_t max) {
    return hallazgo + CRLF + "(Valores válidos " + std::to_string(min) + " a " + std::to_string(max) + ").";
}

// The message shows the bounds as integers, while the check itself compares doubles.
bool Rango(const std::string& texto, std::int64_t min, std::int64_t max, const std::string& hallazgo,
           const std::string& caja, Interlocutor& dialogo) {
    return CompruebaRango(texto, static_cast<double>(min), static_cast<double>(max), MensajeRango(hallazgo, min, max),
                          caja, dialogo);
}

void CargaPortal(Portal& p, const cldGElto& elto) {
    p.txtVia = std::to_string(elto.Via());
    p.txtPolicia = std::to_string(elto.Policia());
    Intenta([&] { p.txtDuplicado = NormalizaDuplicado(elto.Duplicado()); });
    p.DuplicadoInicial = p.txtDuplicado;
}

// Both ranges are checked before combining, so a bad street and a bad police number each get their
// message.
bool CompruebaPortal(const Portal& p, Interlocutor& dialogo) {
    const bool via = Rango(p.txtVia, 0, 99999, "Código de Vía no válido.", "txtVia", dialogo);
    const bool policia = Rango(p.txtPolicia, 0, 9999, "Número de Policía no válido.", "txtPolicia", dialogo);
    return via && policia;
}

bool EscribePortal(const Portal& p, cldGElto& elto) {
    bool cambiado = false;
    const std::int32_t via = EnteroPar(Numero(p.txtVia));
    if (via != elto.Via())
        Intenta([&] {
            elto.Via(via);
            cambiado = true;
        });
    const std::int32_t policia = EnteroPar(Numero(p.txtPolicia));
    if (policia != elto.Policia())
        Intenta([&] {
            elto.Policia(policia);
            cambiado = true;
        });
    // Unlike the street and police number above, cambiado is set outside the Intenta call here.
    if (p.txtDuplicado != p.DuplicadoInicial) {
        Intenta([&] { elto.Duplicado(NormalizaDuplicado(p.txtDuplicado)); });
        cambiado = true;
    }
    return cambiado;
}

// An empty code is refused. Without a document the code is accepted unchecked. A found code is
// accepted only when its type is 303 and its style equals clase.
bool CompruebaCodigoUnico(clDat* dat, const std::string& codigo, std::int16_t clase, const MensajesCodigoUnico& m,
                          Interlocutor& dialogo) {
    if (codigo.empty()) {
        dialogo.Avisa(m.vacio, "txtCodSprUnica");
        return false;
    }
    if (!dat) return true;
    // Finding a code makes it current: the current one is put back after.
    std::string actual;
    Intenta([&] { actual = dat->NombreCodigo(); });
    bool hallado = false;
    Intenta([&] { hallado = dat->BuscaCodigo(codigo); });
    std::int16_t tipo = 0, estilo = 0;
    if (hallado)
        Intenta([&] {
            tipo = dat->TipoCodigo();
            estilo = dat->EstiloCodigo();
        });
    // The previous current code is restored only if one was named.
    if (!actual.empty()) Intenta([&] { dat->BuscaCodigo(actual); });
    if (!hallado) {
        dialogo.Avisa(m.noExiste, "txtCodSprUnica");
        return false;
    }
    if (tipo != 303 || estilo != clase) {
        dialogo.Avisa(m.noEs, "txtCodSprUnica");
        return false;
    }
    return true;
}

// Counts characters after blanks are removed.
std::size_t LargoPlano(const std::string& texto) { return LongitudCaracteres(QuitaBlancos(texto)); }

// z is shown with three decimals, from the element when editing or the state when capturing.
// CotaInicial keeps that text so EscribeComunes writes z only if it changed.
void CargaComunes(Comunes& c, const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    Intenta([&] { c.txtCota = TextoTresDecimales(modificar ? elto.Z0 : estado.Cota); });
    c.CotaInicial = c.txtCota;
    c.txtAlto = std::to_string(modificar ? elto.Alto() : estado.AltoTexto);
    c.Opcion = OpcionSituacion(estado.ModoPunto);
    Intenta([&] { c.txtAngulo = TextoGrados(estado.AnguloTexto); });
    ActualizaModoSituacion(estado, c.Opcion, modificar);
    c.Imagen = QuitaBlancos(elto.AtrImagen);
    c.TextoMostrado = TextoAtributoMostrado(elto);
    c.txtTexto = c.TextoMostrado;
}

// When capturing, a valid height stores its rounded value and a width derived with the text
// factor. A valid z is stored as typed.
bool CompruebaComunes(Comunes& c, EstadoVentana& estado, bool modificar, Interlocutor& dialogo,
                      const std::string& mensajeCota) {
    bool bien = true;
    const double alto = Numero(c.txtAlto);
    if (!TamañoValido(alto)) {
        dialogo.Avisa(MensajeTamaño("Alto Carácter:"), "txtAlto");
        bien = false;
    } else if (!modificar) {
        estado.AltoTexto = static_cast<std::int16_t>(EnteroPar(alto));
        estado.AnchoTexto = static_cast<std::int16_t>(AnchoDesdeAlto(alto, FactorAnchoTexto));
    }
    if (!CompruebaAnguloSituacion(c.txtAngulo, c.Opcion, estado, modificar, dialogo)) bien = false;
    const double z = Numero(c.txtCota);
    if (!CotaValida(z)) {
        dialogo.Avisa(mensajeCota, "txtCota");
        bien = false;
    } else if (!modificar) {
        estado.Cota = z;
    }
    return bien;
}

// Height, width and z are written only when editing. The image and textual attributes are written
// in both modes.
bool EscribeComunes(const Comunes& c, cldGElto& elto, bool modificar) {
    bool cambiado = false;
    if (modificar) {
        if (EscribeAltoYAncho(elto, c.txtAlto, FactorAnchoTexto)) cambiado = true;
        if (c.txtCota != c.CotaInicial) {
            elto.Z0 = Numero(c.txtCota);
            cambiado = true;
        }
    }
    if (EscribeAtributoImagen(elto, c.Imagen)) cambiado = true;
    if (EscribeAtributoTextual(elto, c.txtTexto, c.TextoMostrado)) cambiado = true;
    return cambiado;
}

// Writes only when the current label cannot be read or differs from the box as typed. The written
// text has blanks stripped. It returns true whenever a write is attempted.
bool EscribeRotulo(cldGElto& elto, const std::string& caja) {
    std::string actual;
    const bool tiene = Intenta([&] { actual = elto.Rotulo(); });
    if (tiene && actual == caja) return false;
    Intenta([&] { elto.Rotulo(QuitaBlancos(caja)); });
    return true;
}

// r stays empty if the read through Intenta does not complete.
std::string RotuloDe(const cldGElto& elto) {
    std::string r;
    Intenta([&] { r = elto.Rotulo(); });
    return r;
}

}  // namespace Centroides
