/*
 * Turns a report's UTF-8 text into an RTF document, a code page 1252 file with CR LF line ends, or
 * printed pages, and reads a run's report file back for its box. All three outputs split the text
 * with Parrafos, so they agree on where a paragraph ends. The RTF path writes each character with
 * EscribeCaracterRtf; the text path converts paragraph by paragraph; printing wraps each paragraph
 * to the printable width. ImprimeInforme changes the printer's orientation and font for the job
 * and puts the orientation back when the job ends.
 */
#include "core/base/Informes.h"

#include <cmath>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "platform/Archivos.h"

namespace {

// Paragraphs of a text whose lines end in CR LF, LF or CR; a final line end
// does not open one more paragraph.
std::vector<std::u32string> Parrafos(const std::string& texto) {
    // An empty text still yields one empty paragraph, because the pop below needs more than one.
    std::vector<std::u32string> r(1);
    const std::u32string t = DecodificaUtf8(texto);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        if (c == U'\r' || c == U'\n') {
            // A CR directly followed by LF is one line end, not two.
            if (c == U'\r' && i + 1 < t.size() && t[i + 1] == U'\n') ++i;
            r.emplace_back();
        } else {
            r.back() += c;
        }
    }
    // Example: "a\r\nb\n" gives "a", "b" and a last empty one, which is dropped; "\n" alone gives
    // one empty paragraph.
    if (r.size() > 1 && r.back().empty()) r.pop_back();
    return r;
}

void EscribeCaracterRtf(std::string& s, char32_t c) {
    static const char* hex = "0123456789abcdef";
    // Backslash and braces are RTF syntax, so they go escaped.
    if (c == U'\\' || c == U'{' || c == U'}') {
        s += '\\';
        s += static_cast<char>(c);
    } else if (c == U'\t') {
        s += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
        s += static_cast<char>(c);
    } else if (const int a = CodigoAnsi(c); a >= 0x80 && c >= 0xA0) {
        s += "\\'";
        s += hex[a >> 4];
        s += hex[a & 15];
    } else if (c < 0x20) {
        // CR and LF never get here, since Parrafos has already split on them; other controls
        // become blanks.
        s += ' ';
    } else if (c <= 0xFFFF) {
        // \uN takes a signed 16-bit number; "?" is what readers without
        // Unicode show.
        s += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(c))) + "?";
    } else {
        const char32_t v = c - 0x10000;
        for (const char32_t u : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)})
            s += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(u))) + "?";
    }
}

std::string TextoAnsiCrLf(const std::string& texto) {
    std::string r;
    const auto p = Parrafos(texto);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i) r += "\r\n";
        r += Utf8AAnsi(CodificaUtf8(p[i]));
    }
    // Parrafos drops a final line end, so it is put back here. Example: "a\nb\n" becomes
    // "a\r\nb\r\n", and an empty text stays empty.
    if (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) r += "\r\n";
    return r;
}

}  // namespace

std::string TextoArchivoImpreso(const std::string& ruta) { return "Impreso en el archivo " + ruta; }

bool TextoArchivoInforme(const std::string& ruta, std::string& texto) {
    texto.clear();
    if (ruta.empty()) return false;
    // Looked at before the read and again after a failed one (the file may
    // grow in between).
    const auto largo = [&] { return archivos().Tamaño(ruta) > MaxArchivoInforme; };
    std::string ansi;
    // A file that is too long is never read; a failed read of a short file returns false below.
    if (!largo() && LeeArchivoTexto(ruta, ansi, MaxArchivoInforme)) {
        texto = AnsiAUtf8(ansi);
        return true;
    }
    if (!largo()) return false;
    // MaxArchivoInforme >> 20 gives the limit in MB, 64 here.
    texto = "El informe ocupa más de " + std::to_string(MaxArchivoInforme >> 20) +
            " MB y no se muestra aquí; está completo en el archivo " + ruta;
    return true;
}

std::string TextoRtf(const std::string& texto, const FuenteInforme& fuente) {
    std::string s = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    for (const char32_t c : DecodificaUtf8(fuente.nombre.empty() ? std::string("Arial") : fuente.nombre))
        if (c != U';' && c != U'{' && c != U'}' && c != U'\\') EscribeCaracterRtf(s, c);
    // \fs takes half-points: 9 points give \fs18, and a size of 0 or less is taken as 1 point,
    // \fs2.
    s += ";}}\r\n\\pard\\plain\\f0\\fs" + std::to_string(std::max(1, fuente.puntos) * 2);
    if (fuente.negrita) s += "\\b";
    s += ' ';
    const auto p = Parrafos(texto);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i) s += "\\par\r\n";
        for (const char32_t c : p[i]) EscribeCaracterRtf(s, c);
    }
    // The last paragraph also gets its \par, and the group closes the document.
    s += "\\par\r\n}\r\n";
    return s;
}

bool GuardaInforme(const Informe& informe, const std::string& ruta, bool rtf) {
    const std::string t = informe.Texto();
    return EscribeArchivoSeguro(ruta, rtf ? TextoRtf(t, informe.Fuente()) : TextoAnsiCrLf(t));
}

bool GuardaInformeSegunExtension(const Informe& informe, const std::string& ruta) {
    bool rtf = false;
    if (ruta.size() >= 4) {
        std::string ext = ruta.substr(ruta.size() - 4);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Example: "INFORME.RTF" ends in ".rtf" once lowered and is saved as RTF; a path shorter
        // than 4 characters is saved as text.
        rtf = ext == ".rtf";
    }
    return GuardaInforme(informe, ruta, rtf);
}

bool ImprimeInforme(const Informe& informe, Impresora& impresora) {
    const int orientacion = impresora.Orientacion();
    // The previous orientation was kept above and is put back after FinDocumento, whatever that
    // returns.
    impresora.FijaOrientacion(1);
    const FuenteInforme f = informe.Fuente();
    FuenteImpresora fi;
    fi.nombre = f.nombre.empty() ? "Arial" : f.nombre;
    fi.puntos = f.puntos > 0 ? f.puntos : 9;
    fi.negrita = f.negrita;
    impresora.FijaFuente(fi);
    impresora.FijaColor(0);

    const double margen = 15.0;
    const double ancho = std::max(10.0, impresora.AnchoArea() - 2 * margen);
    const double alto = std::max(1e-3, impresora.AltoArea());
    const double paso = std::max(0.5, impresora.AltoTexto());
    const std::string seleccion = informe.TextoSeleccionado();
    // y starts at the top margin and goes down by one text height per line.
    double y = alto - margen;
    bool pagina = false;
    for (const std::u32string& parrafo : Parrafos(seleccion.empty() ? informe.Texto() : seleccion)) {
        // Cut a paragraph into pieces that fit the width, at a blank when one
        // is near enough, otherwise where the width ends.
        std::u32string resto = parrafo;
        do {
            std::size_t n = resto.size();
            // Example: "abc defgh" too wide at n 9 finds the blank at 3, below n/2 = 4, so n
            // becomes 8, then 7; at 7 the blank qualifies and the line is "abc". n > 1 keeps at
            // least one character per line, so the loop always advances.
            while (n > 1 && impresora.AnchoTexto(CodificaUtf8(resto.substr(0, n))) > ancho) {
                const std::size_t blanco = resto.rfind(U' ', n - 1);
                n = (blanco != std::u32string::npos && blanco > 0 && blanco >= n / 2) ? blanco : n - 1;
            }
            // The pagina flag keeps the first line from opening an empty page.
            if (pagina && y - paso < margen) {
                impresora.NuevaPagina();
                y = alto - margen;
            }
            impresora.Escribe(CodificaUtf8(resto.substr(0, n)), margen, y, 0);
            pagina = true;
            y -= paso;
            resto.erase(0, n);
            while (!resto.empty() && resto.front() == U' ') resto.erase(0, 1);
        } while (!resto.empty());
    }
    const bool ok = impresora.FinDocumento();
    impresora.FijaOrientacion(orientacion);
    return ok;
}
