/*
 * Support routines for the attribute report. Error numbers in the report's own range become "ALFA"
 * numbers. Report text is collected in a buffer that flushes to its box when it grows too large or
 * when asked. A progress value is mapped onto a 0–1000 bar that moves only in steps of more than
 * 25. Save and open dialogs are configured with their validation callbacks. Subparcel codes are
 * turned into letter codes and advanced to the next letter.
 */
#include "reports/RutinasInforme.h"

#include <algorithm>
#include <cmath>

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "exchange/csp/CentroidesCSP.h"
#include "platform/Avisos.h"
#include "platform/Informe.h"

std::string TextoErrorInforme(std::int32_t numero, const std::string& descripcion) {
    // Computed in 64 bits so the offset cannot overflow. BaseError + 57012 reads "Error ALFA-12:
    // …", and anything outside the 2000 numbers keeps its plain number.
    const std::int64_t propio = static_cast<std::int64_t>(numero) - (static_cast<std::int64_t>(BaseError) + 57000);
    if (propio >= 0 && propio <= 1999) return "Error ALFA-" + std::to_string(propio) + ": " + descripcion;
    return "Error " + std::to_string(numero) + ": " + descripcion;
}

// ---- Report buffers ---------------------------------------------------------

void BufferInforme::Agrega(const std::string& texto, bool vaciar) {
    texto_ += texto;
    // The limit counts characters, not bytes. Text is flushed when it passes the limit or when
    // vaciar is set, and the buffer is emptied even when there is no box to receive it.
    caracteres_ += LongitudCaracteres(texto);
    if (caracteres_ <= MaximoBufferInforme && !vaciar) return;
    if (caja_ && !texto_.empty()) caja_->Añade(texto_);
    Limpia();
}

void BufferInforme::Limpia() {
    texto_.clear();
    caracteres_ = 0;
}

// ---- Progress bar -----------------------------------------------------------

PasoBarra AvanzaBarra(RangoBarra& rango, double valor, double minimo, double maximo) {
    PasoBarra paso;
    // The first call fixes the range: 0 and 0 give 0 to 2000, otherwise the maximum is raised by
    // 0.001.
    if (!rango.visible) {
        rango.visible = true;
        paso.mostrar = true;
        if (minimo == 0 && maximo == 0) {
            rango.inferior = 0;
            rango.superior = 2000;
        } else {
            rango.inferior = minimo;
            rango.superior = maximo + 0.001;
        }
        rango.ultimo = std::isfinite(minimo) && std::fabs(minimo) < 2e9 ? static_cast<std::int32_t>(std::nearbyint(minimo)) : 0;
    }
    double v = valor;
    if (!(v >= rango.inferior)) v = rango.inferior;
    if (v > rango.superior) v = rango.superior;
    const double ancho = rango.superior - rango.inferior;
    // The position is in thousandths of the range. The bar moves only when the position is more
    // than 25 past the last one shown. With 0 to 2000, value 100 gives 50 and is shown, then 120
    // gives 60, which is not above 75, so it is skipped.
    const double p = ancho != 0 ? std::nearbyint((v - rango.inferior) * 1000 / ancho) : 0;
    if (!std::isfinite(p) || std::fabs(p) > 2e9 || p <= rango.ultimo + 25.0) return paso;
    std::int32_t ultimo = static_cast<std::int32_t>(p);
    if (ultimo < 25) ultimo = 25;
    // Positions above 975 jump straight to the full bar.
    if (ultimo > 975) ultimo = 1000;
    rango.ultimo = ultimo;
    paso.valor = ultimo;
    return paso;
}

// ---- Save dialog ------------------------------------------------------------

void GuardarComo(bool fichaBA, const std::string& carpetaInformes, const std::string& extensionBA,
                 std::string& ruta, std::int16_t& formato, bool& cancelado) {
    // Stays cancelled unless a name is finally accepted.
    cancelado = true;
    EleccionArchivo e;
    e.dialogo.titulo = fichaBA ? " Guardar Archivo Bloqueado como:" : " Guardar Informe de errores como:";
    e.dialogo.filtro = fichaBA ? "Todos los archivos |*.*" : "Formato RTF (*.rtf)|*.rtf|Solo texto (*.txt)|*.txt";
    e.dialogo.extensionDefecto = fichaBA ? extensionBA : "txt";
    e.dialogo.carpetaInicial = carpetaInformes;
    e.dialogo.modo = ModoArchivo::Nombre;
    e.dialogo.confirmaReemplazo = true;
    e.guardar = true;
    e.titulo = TituloPrograma;
    e.comprueba = [fichaBA](std::string& elegida) {
        // With no '/', find_last_of gives npos and adding 1 wraps to 0, so the whole path is the
        // name.
        const std::string nombre = elegida.substr(elegida.find_last_of('/') + 1);
        const std::string ext = defGeneral::ExtensionArchivo(elegida);
        std::string queja;
        if (defGeneral::QuitaBlancos(nombre).empty())
            queja = "No se ha especificado ningún archivo";
        else if (!ext.empty() && nombre.rfind('.') == 0)
            queja = "Nombre de archivo no válido";
        else if (ext != "rtf" && ext != "txt" && (ext.empty() || !fichaBA))
            queja = "Extensión del nombre de archivo no válida";
        return AvisoEleccion{queja, vbRetryCancel + vbCritical};
    };
    std::string elegida;
    bool abandonado = false;
    try {
        elegida = EligeArchivoDialogo(e, abandonado);
    } catch (const ErrorSistema& error) {
        avisos().Mensaje("Error " + std::to_string(error.Numero()) + ":  " + error.Descripcion() + " (Guardar como)",
                         vbCritical, TituloPrograma);
        return;
    }
    if (abandonado) return;
    const std::string ext = defGeneral::ExtensionArchivo(elegida);
    // For a blocked file with another extension, formato keeps the value it came with.
    if (ext == "txt") formato = FormatoTexto;
    if (ext == "rtf") formato = FormatoRtf;
    ruta = elegida;
    cancelado = false;
}

EleccionArchivo EleccionArchivoInforme(const std::string& titulo, const std::string& filtro,
                                       const std::string& carpetaInformes) {
    EleccionArchivo e;
    e.dialogo.titulo = titulo;
    e.dialogo.filtro = filtro;
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpetaInformes);
    e.dialogo.extensionDefecto = "t";
    e.dialogo.modo = ModoArchivo::Existente;
    e.titulo = TituloPrograma;
    // A name of blanks is no name.
    e.comprueba = [](std::string& elegida) {
        return defGeneral::QuitaBlancos(elegida).empty()
                   ? AvisoEleccion{"No se ha especificado ningún archivo", vbRetryCancel + vbCritical}
                   : AvisoEleccion{};
    };
    return e;
}

EleccionArchivo EleccionArchivoCualquiera(const std::string& titulo, const std::string& filtro,
                                          const std::string& carpetaInformes, const std::function<void()>& alCancelar) {
    EleccionArchivo e;
    e.dialogo.titulo = titulo;
    e.dialogo.filtro = filtro;
    e.dialogo.carpetaInicial = carpetaInformes;
    e.dialogo.extensionDefecto = "t";
    e.dialogo.modo = ModoArchivo::Existente;
    e.titulo = TituloPrograma;
    // A cancelled dialog is answered too; the tab speaks for the file.
    e.compruebaCancelado = true;
    e.comprueba = [alCancelar](std::string& elegido) {
        if (!elegido.empty()) return AvisoEleccion{};
        if (alCancelar) alCancelar();
        return AvisoEleccion{"No se ha especificado ningún archivo", vbRetryCancel + vbCritical};
    };
    return e;
}

EleccionArchivo EleccionArchivoCentroides(const std::string& carpetaInformes) {
    EleccionArchivo e =
        EleccionArchivoInforme("Archivos de Centroides de Superficies (.csp)",
                               "Archivos de Centroides de Superficies (.csp)|*.csp", carpetaInformes);
    // IdentificaCSP decides whether the chosen file is a centroid file, and otroTipo supplies the
    // warning for a file that is not.
    e.identifica = IdentificaCSP;
    e.otroTipo = [](const std::string& elegida) {
        return AvisoEleccion{"El archivo " + elegida + " no es un archivo de centroides de superficies (.csp).",
                             vbExclamation};
    };
    return e;
}

// ---- Subparcel letters ------------------------------------------------------

namespace {

std::string Minusculas(std::string t) {
    // Only 'A' to 'Z' are lowered; any other byte is left as it is.
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

std::string SinBlancosExtremos(const std::string& t) {
    const std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Letter n of the alphabet (1 to 23); nothing outside it.
std::string Letra(long long n) {
    if (n < 1 || n > 23) return {};
    // Indexes LetrasSubparcela from 0, so 1 is its first letter.
    return std::string(1, LetrasSubparcela[static_cast<std::size_t>(n - 1)]);
}

std::string ADerecha(const std::string& t) {
    const std::size_t n = LongitudCaracteres(t);
    return n >= 4 ? t : std::string(4 - n, ' ') + t;
}

bool SoloCifras(const std::string& t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string CodificaLetras(const std::string& codigo) {
    // Lowercases, trims and drops hyphens before any leading zeros are removed.
    const std::string entrada = SinBlancosExtremos(Minusculas(codigo));
    std::string resto;
    for (char c : entrada)
        if (c != '-') resto += c;
    // Leading zeros go, with the blanks between them ("0 -0" is empty).
    resto.erase(0, std::min(resto.size(), resto.find_first_not_of("0 ")));
    resto = SinBlancosExtremos(resto);
    if (resto.empty()) return "   0";
    std::string r;
    if (SoloCifras(resto)) {
        // n in base 23 with two letters; past 552 the first one is missing,
        // so only the remainder counts for long numbers.
        if (resto.size() <= 9) {
            // Up to 23 gives one letter. Above that, the quotient and remainder give two letters:
            // 24 gives the first letter twice, 46 gives the first then the 23rd, 552 gives the
            // 23rd twice, and 553 gives only the first letter, because quotient 24 has no letter.
            const long long n = std::stoll(resto);
            if (n <= 23) {
                r = Letra(n);
            } else {
                const long long q = (n - 1) / 23;
                r = Letra(q) + Letra(n - 23 * q);
            }
        } else {
            long long m = 0;
            // Longer numbers keep only their remainder by 23, computed digit by digit, with 0
            // taken as 23.
            for (char c : resto) m = (m * 10 + (c - '0')) % 23;
            r = Letra(m == 0 ? 23 : m);
        }
    } else {
        // Mixed codes keep every non-digit in order and remember the last digit. A last digit of 2
        // or more puts letter d - 1 in front, so "2b" becomes the first letter followed by "b".
        int d = 0;
        for (char c : resto) {
            if (c >= '0' && c <= '9')
                d = c - '0';
            else
                r += c;
        }
        if (d - 1 > 0) r = Letra(d - 1) + r;
        if (r.empty()) r = entrada;
    }
    return ADerecha(r);
}

std::string SiguienteLetra(const std::string& codigo) {
    const std::string c = CodificaLetras(codigo);
    // A code holding anything outside the letter table is returned as it stands.
    for (char x : c)
        if (x != ' ' && LetrasSubparcela.find(x) == std::string_view::npos) return c;
    std::string w = c;
    // Advances from the right like a counter: 'z' becomes 'a' and carries to the left, and a blank
    // takes the carry as 'a'. So "   z" becomes "  aa", while a 'z' in the first place stays 'z'.
    for (std::size_t i = w.size(); i-- > 0;) {
        if (w[i] == ' ') {
            w[i] = 'a';
            break;
        }
        if (w[i] == 'z') {
            // The first place never carries.
            if (i == 0) break;
            w[i] = 'a';
            continue;
        }
        w[i] = LetrasSubparcela[LetrasSubparcela.find(w[i]) + 1];
        break;
    }
    std::string sin;
    for (char x : w)
        if (x != ' ') sin += x;
    return ADerecha(sin);
}

bool CodigoVacio(const std::string& codigo) {
    // True when only hyphens, zeros and blanks remain, and also for an empty code.
    return Minusculas(codigo).find_first_not_of("-0 ") == std::string::npos;
}
