/*
 * Opens a FICC file whose records are either fixed-length or line-ended, reads its header record
 * to set the file kind, scope and format, and builds the summary block shown above every record.
 * ComprobarArchivo must run first: it sets TipoRegistroVR and LongRegistroVR, which every read
 * through Lee depends on, and FormatoVR and AmbitoVR, which decide the layouts in Unidad and
 * Campos. Buscar reads forward and keeps where it stopped in PosicionVR, NumeroEncontradoVR and
 * CadenaEncontradaVR, so the next search continues from there. Campos and Seleccion then turn the
 * record that was found into the box's text and the range of it to select.
 */
#include "reports/VisorFICC.h"

#include <cmath>
#include <cstdio>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "codes/defCodigos.h"
#include "exchange/ficc/LetrasFICC.h"
#include "core/base/defGeneral.h"
#include "reports/RutinasInforme.h"

namespace {

// Line end of the report text; PosicionCaja counts each one as a single character.
const std::string CRLF = "\r\n";
// Rule line drawn above and below the header summary in Bloque.
const std::string Mayores(51, '>');

// Columns a to b (one-based, inclusive) of a record, verbatim; what lies
// past its end is not there.
std::string Col(const std::string& r, std::size_t a, std::size_t b) { return SubcadenaCaracteres(r, a - 1, b - a + 1); }

// Strips blanks only, not tabs; text made only of blanks, or empty text, gives "".
std::string Recorta(const std::string& t) {
    const std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// A range that is a number as a whole, blanks around it allowed.
bool EsNumero(const std::string& t) {
    // A copy is passed, so the caller's text stays untouched whatever EsNumero does with its
    // argument.
    std::string copia = t;
    return defGeneral::EsNumero(copia);
}

// A number in plain decimal form.
std::string Decimal(double v) {
    // Whole values below 1e15 in magnitude print with no decimals ("%.0f": 12.0 gives "12"); any
    // other value prints with up to 15 significant digits (2.5 gives "2.5"). Either way the result
    // fits easily in the 64 bytes.
    char b[64];
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        std::snprintf(b, sizeof b, "%.0f", v);
    else
        std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

// Scale code from header columns 3-4, padded to 16 characters so that "Huso" starts at the same
// place; an unknown code gives "" and "Huso" follows directly.
std::string TextoEscala(const std::string& codigo) {
    if (codigo == "P5") return "Escala: 500     ";
    if (codigo == "O5" || codigo == "D5") return "Escala: 5000    ";
    if (codigo == "P1" || codigo == "O1") return "Escala: 1000    ";
    if (codigo == "P2" || codigo == "O2" || codigo == "D2") return "Escala: 2000    ";
    return {};
}

// Unknown kind letters give "", so the header's last line ends after the zone.
std::string TextoTipo(const std::string& tipo) {
    if (tipo == "P") return "Archivo: PUNTOS";
    if (tipo == "T") return "Archivo: TRAMOS";
    if (tipo == "S") return "Archivo: SUPERFICIES";
    if (tipo == "A") return "Archivo: ATRIBUTOS";
    if (tipo == "X") return "Archivo: TEXTOS";
    return {};
}

// Characters of the text before byte `pos`, each CR LF counting as one, as
// the report box counts them.
std::int64_t PosicionCaja(const std::string& t, std::size_t pos) {
    // Worked example: for "ab\r\ncd" and pos 4, the text holds 4 characters and one CR LF starts
    // before byte 4, so the result is 3.
    std::int64_t n = static_cast<std::int64_t>(LongitudCaracteres(std::string_view(t).substr(0, pos)));
    for (std::size_t p = t.find(CRLF); p != std::string::npos && p < pos; p = t.find(CRLF, p + 2)) --n;
    return n;
}

}  // namespace

// nearbyint rounds in the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. The range test comes before the cast because an
// out-of-range double cast to int32 is undefined, and a NaN fails the test and is rejected too.
std::int32_t EnteroRedondeado(double valor) {
    const double r = std::nearbyint(valor);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) LanzaDesbordamiento();
    return static_cast<std::int32_t>(r);
}

// Drops the buffered bytes as well, so no data from the previous file stays around for the next
// one.
void VisorFICC::Cierra() {
    Archivo.Cierra();
    Archivo.Bytes.clear();
}

std::int32_t VisorFICC::Lee(std::string& registro) {
    // A return above 0 means a record was read; every loop in this file stops at any other return.
    return LeeRegistro(TipoRegistroVR, LongRegistroVR, LongitudFICC, Archivo, registro);
}

// True for line-ended records. For those, Buscar does not seek to PosicionVR: it rereads from byte
// 0 and counts records again.
bool VisorFICC::AlPrincipio() const {
    return TipoRegistroVR == RegistrosCRLF || TipoRegistroVR == RegistrosCR || TipoRegistroVR == RegistrosLF;
}

// Every bit of search state is reset before the path is even checked, so a blank, refused or
// failed file leaves nothing from the previous one. UnidadCapturaVR is the only exception and
// carries over.
ComprobacionFICC VisorFICC::ComprobarArchivo(const std::string& ruta) {
    ComprobacionFICC r;
    TipoArchivoVR.clear();
    AmbitoVR.clear();
    CadenaBuscadaVR.clear();
    CadenaEncontradaVR.clear();
    FormatoVR = "1";
    Cierra();
    TipoRegistroVR = 0;
    LongRegistroVR = 0;
    PosicionVR = 0;
    NumeroBuscadoVR = NumeroEncontradoVR = 0;
    if (Recorta(ruta).empty()) return r;
    try {
        // The analysis also sets the record type. A length of 0 falls back to the standard 80.
        LongRegistroVR = AnalizaRegistros(ruta, TipoRegistroVR);
        if (LongRegistroVR == 0) LongRegistroVR = LongitudFICC;
        AbreArchivoRegistros(ruta, TipoRegistroVR, LongRegistroVR, LongitudFICC, Archivo);
        std::string cab;
        // An empty file, or one that begins with a control character: nothing.
        if (Lee(cab) == 0) return r;
        TipoArchivoVR = Col(cab, 1, 1);
        AmbitoVR = Col(cab, 2, 2);
        // The header letters as the set's reader knows them; a column that is
        // no single byte is no letter of them (a blank column 2 is a sketch).
        const auto letra = [](const std::string& c, char vacia) { return c.empty() ? vacia : c.size() == 1 ? c[0] : '\0'; };
        // An empty scope column maps to ' ', the sketch letter. A column that is not one byte maps
        // to '\0', which is no known letter, so the file is refused.
        const FamiliaFICC familia = FamiliaDeLetraFICC(letra(AmbitoVR, ' '));
        if (!EsLetraArchivoFICC(letra(TipoArchivoVR, '\0')) || familia == FamiliaFICC::Desconocida) {
            r.mensaje = "Archivo seleccionado no contiene formato oficial.";
            r.formatoNoOficial = true;
            return r;
        }
        std::string titulo;
        // The title and the scope follow from the header's family. Only the MUC family sets format
        // "2" and rewrites AmbitoVR to "U" or "R"; a sketch gets scope " ", which Unidad reads as
        // blank.
        if (familia == FamiliaFICC::ClasicaUrbana) {
            titulo = "FICC-DGC-CLASICO URBANA";
        } else if (familia == FamiliaFICC::ClasicaRustica) {
            titulo = "FICC-DGC-CLASICO RUSTICA";
        } else if (familia == FamiliaFICC::MUC) {
            // Only the letter that names a scope names it here; any other
            // letter ('D' among them) is shown as rural without its word.
            titulo = "FICC-DGC-MUC";
            FormatoVR = "2";
            const char c3 = letra(Col(cab, 3, 3), '\0');
            VarianteFICC v = VarianteFICC::MUCRustica;
            const bool conocida = VarianteMUCDeLetra(c3, v);
            if (conocida && c3 == LetraAmbitoMUC(v)) titulo += EsRustica(v) ? " RUSTICA" : " URBANA";
            AmbitoVR = conocida && !EsRustica(v) ? "U" : "R";
        } else {
            titulo = "CROQUIS";
            AmbitoVR = " ";
        }
        // Header columns become the summary: 6-8 and 9-11 for the codes, 21-46 as a name, 48-54
        // for the company, and 56-61 as three two-digit date parts joined by "/". Columns 75-80
        // are parsed as a number and printed in plain decimal, so "000123" shows as "123".
        CabeceraVR = titulo + "   Ger.: " + Col(cab, 6, 8) + "   " + "Mun.: " + Col(cab, 9, 11) + "  " +
                     Col(cab, 21, 46) + CRLF;
        CabeceraVR += "Empresa: " + Col(cab, 48, 54) + "   " + "Fecha: " + Col(cab, 56, 57) + "/" + Col(cab, 58, 59) +
                      "/" + Col(cab, 60, 61) + "    " + "Nº Elementos: " + Decimal(defCodigos::ValTexto(Col(cab, 75, 80))) +
                      CRLF;
        CabeceraVR += TextoEscala(Col(cab, 3, 4)) + "Huso : " + Col(cab, 63, 64) + "    " + TextoTipo(TipoArchivoVR);
        // The block goes to the report followed by one extra line end.
        r.informe = Bloque() + CRLF;
        r.aceptado = true;
    } catch (const ErrorSistema& e) {
        // On any error the file is closed, so nothing is left half-open and a later Buscar reads
        // nothing.
        Cierra();
        r.mensaje = TextoErrorInforme(e.Numero(), e.Descripcion() + " (Comprobar Archivo)");
    }
    return r;
}

std::string VisorFICC::Bloque() const { return Mayores + CRLF + CabeceraVR + CRLF + Mayores + CRLF; }

// With nothing found, the next search of either kind starts at byte 0: number searches because
// NumeroEncontradoVR is 0, text searches because CadenaEncontradaVR is empty.
void VisorFICC::ReiniciaBusqueda() {
    PosicionVR = 0;
    NumeroBuscadoVR = NumeroEncontradoVR = 0;
    CadenaBuscadaVR.clear();
    CadenaEncontradaVR.clear();
}

// The capture-unit heading of a "/" record depends on FormatoVR and AmbitoVR: urban plans in both
// formats, format 1 rural, format 1 blank scope (sketch), and format 2 rural. In any other case
// the previous heading is kept.
std::string VisorFICC::Unidad(const std::string& r) const {
    const int formato = static_cast<int>(defCodigos::ValTexto(FormatoVR));
    if (AmbitoVR == "U" && (formato == 1 || formato == 2)) return "Plano:" + Col(r, 2, 11);
    if (formato == 1 && AmbitoVR == "R")
        return "Municipio Agregado:" + Col(r, 2, 4) + " Zona Concentrada:" + Col(r, 5, 6) + " Polígono:" + Col(r, 7, 9);
    if (formato == 1 && Recorta(AmbitoVR).empty())
        return "Manzana:" + Col(r, 2, 6) + " Parcela:" + Col(r, 7, 8) + " Plta.Inferior:" + Col(r, 9, 10) +
               " Plta.Superior:" + Col(r, 11, 12);
    if (formato == 2 && AmbitoVR == "R")
        return "Delegación:" + Col(r, 2, 3) + " Municipio:" + Col(r, 4, 6) + " Polígono:" + Col(r, 7, 9);
    return UnidadCapturaVR;
}

// Element numbers are in columns 7-12 for points and texts and in columns 8-13 for surfaces and
// segments. Other kinds give 0, and since Buscar never searches for 0, an element search there
// never matches.
std::int32_t VisorFICC::NumeroElemento(const std::string& r) const {
    if (TipoArchivoVR == "P" || TipoArchivoVR == "X") return EnteroRedondeado(defCodigos::ValTexto(Col(r, 7, 12)));
    if (TipoArchivoVR == "S" || TipoArchivoVR == "T") return EnteroRedondeado(defCodigos::ValTexto(Col(r, 8, 13)));
    return 0;
}

// A box that does not parse to a number, or that parses to 0, returns with only `vacia` set and
// reads nothing.
BusquedaFICC VisorFICC::Buscar(TipoBusquedaFICC tipo, const std::string& caja) {
    BusquedaFICC b;
    const bool numero = tipo == TipoBusquedaFICC::Registro || tipo == TipoBusquedaFICC::Elemento;
    std::int32_t n = 0, c = 0;
    if (numero) {
        n = EnteroRedondeado(defCodigos::ValTexto(caja));
        NumeroBuscadoVR = n;
        if (n == 0) {
            b.vacia = true;
            return b;
        }
        const std::int32_t e = NumeroEncontradoVR;
        // Where a number search starts. Example with the last found record at 3: asking for 5
        // resumes at PosicionVR with a count of 3 and reads records 4 and 5. Asking for 3 again
        // steps back one record length with a count of 2, so record 3 is read again. Asking for 1,
        // or any search in a line-ended file, recounts from byte 0.
        if (e == 0 || n < e || AlPrincipio()) {
            c = 0;
            Archivo.Posiciona(0);
        } else if (n == e) {
            c = e - 1;
            Archivo.Posiciona(PosicionVR >= static_cast<std::uint64_t>(LongRegistroVR) ? PosicionVR - LongRegistroVR : 0);
        } else {
            c = e;
            Archivo.Posiciona(PosicionVR);
        }
    } else if (tipo == TipoBusquedaFICC::Cadena) {
        CadenaBuscadaVR = Recorta(caja);
        if (CadenaBuscadaVR.empty()) {
            b.vacia = true;
            return b;
        }
        // After a text was found, clearing it and reading on from the current file position finds
        // its next occurrence. Otherwise the search starts at byte 0.
        if (!CadenaEncontradaVR.empty())
            CadenaEncontradaVR.clear();
        else
            Archivo.Posiciona(0);
    }
    std::string r;
    bool hallado = false;
    // A kind of Ninguna never matches, so it reads on to the end of the file and only the
    // capture-unit heading changes.
    while (!hallado && Lee(r) > 0) {
        // Every "/" record updates the heading. Record searches count "/" records like any other
        // record, but element searches keep their last number across them.
        const bool unidad = r.starts_with("/");
        if (unidad) UnidadCapturaVR = Unidad(r);
        switch (tipo) {
            case TipoBusquedaFICC::Registro:
                ++c;
                hallado = c == n;
                break;
            case TipoBusquedaFICC::Elemento:
                if (!unidad) c = NumeroElemento(r);
                hallado = c == n;
                break;
            case TipoBusquedaFICC::Cadena: hallado = r.find(CadenaBuscadaVR) != std::string::npos; break;
            case TipoBusquedaFICC::Ninguna: break;
        }
    }
    if (hallado) {
        if (numero)
            NumeroEncontradoVR = n;
        else
            CadenaEncontradaVR = CadenaBuscadaVR;
        // The position just after the found record, which is where the next search resumes.
        PosicionVR = Archivo.Posicion();
        b.encontrado = true;
        b.unidad = UnidadCapturaVR;
        b.registro = r;
        // For a segment record of a "T" file, the "/" and "*" records that follow are appended to
        // the shown record until its points begin. The first point read becomes `inicio` and the
        // last one read becomes `final`. The first "/" or "*" after the points ends the loop.
        if (TipoArchivoVR == "T" && r.starts_with("*")) {
            // The segment's following unit and segment records, up to its
            // points: its first and last point.
            bool punto = false;
            for (std::string s; Lee(s) > 0;) {
                if (s.starts_with("/") || s.starts_with("*")) {
                    if (punto) break;
                    b.registro += CRLF + s;
                } else {
                    if (!punto) b.inicio = s;
                    punto = true;
                    b.final = s;
                }
            }
            // Puts the file back just after the segment record, so the next search does not skip
            // what was read ahead.
            Archivo.Posiciona(AlPrincipio() ? 0 : PosicionVR);
        }
        return b;
    }
    // A failed number search forgets the last found number, so the next search recounts from byte
    // 0.
    if (numero && c != n) {
        NumeroEncontradoVR = 0;
        b.noEncontrado = true;
    } else if (tipo == TipoBusquedaFICC::Cadena && CadenaBuscadaVR != CadenaEncontradaVR) {
        CadenaEncontradaVR.clear();
        b.noEncontrado = true;
    }
    b.unidad = UnidadCapturaVR;
    return b;
}

// A "/" record shows only its unit and record lines, and a record whose first column equals the
// file kind letter shows as the header. For a segment of a "T" file, the first and last points
// appear only when both were found. Every other kind lists its fields by fixed columns.
std::string VisorFICC::Campos(const std::string& unidad, const std::string& registro, const std::string& inicio,
                              const std::string& final) const {
    const std::string r = registro;
    const std::string c1 = Col(r, 1, 1);
    const std::string cabeza = "Unidad de captura: " + unidad + CRLF + "Registro: " + registro + CRLF;
    if (c1 == "/") return cabeza + CRLF;
    if (c1 == TipoArchivoVR) return "Cabecera: " + registro + CRLF + CRLF;
    if (TipoArchivoVR == "T") {
        std::string t = cabeza + CRLF;
        if (!inicio.empty() && !final.empty())
            t += "Inicio Tramo: " + inicio + CRLF + "Final Tramo: " + final + CRLF;
        else
            t += "Tramo: " + registro + CRLF;
        return t;
    }
    std::string t = cabeza + ">>>>>CAMPOS<<<<<" + CRLF;
    if (TipoArchivoVR == "P") {
        t += "Código: " + Col(r, 1, 6) + "     " + "Huso: " + Col(r, 13, 14) + CRLF;
        t += "Coordenada X: " + Col(r, 15, 22) + "  " + "Coordenada Y: " + Col(r, 23, 31) + "  " + "Coordenada Z: " +
             Col(r, 32, 38) + CRLF;
        t += "Altura símbolo: " + Col(r, 42, 44) + CRLF;
        t += "Orientación símbolo: " + Col(r, 45, 48) + CRLF;
        t += "Atributo símbolo: " + Col(r, 65, 80) + CRLF;
    } else if (TipoArchivoVR == "X") {
        t += "Código: " + Col(r, 1, 6) + "   " + "Huso: " + Col(r, 13, 14) + "   " + "Coordenada X: " + Col(r, 15, 22) +
             "   " + "Coordenada Y: " + Col(r, 23, 31) + CRLF;
        t += "Tipo Letra: " + Col(r, 40, 41) + CRLF;
        t += "Altura Letra: " + Col(r, 42, 44) + CRLF;
        t += "Orientación Letra: " + Col(r, 45, 48) + CRLF;
        t += "Texto: " + Col(r, 49, 80) + CRLF;
    } else if (TipoArchivoVR == "A") {
        t += "Código: " + Col(r, 1, 6) + CRLF;
        t += "Tipología: " + Col(r, 18, 23) + CRLF;
        t += "Atributo: " + Col(r, 25, 80) + CRLF;
    } else if (TipoArchivoVR == "S") {
        // Surface records hold their code one column further right than points and texts.
        t += "Código: " + Col(r, 2, 7) + "   " + "Huso: " + Col(r, 14, 15) + "   " + "Coordenada X: " + Col(r, 16, 23) +
             "   " + "Coordenada Y: " + Col(r, 24, 32) + CRLF;
        const int formato = static_cast<int>(defCodigos::ValTexto(FormatoVR));
        const std::string via = "Código Vía:" + Col(r, 71, 75) + " Nº Policía: " + Col(r, 76, 80) + CRLF;
        const std::string plano = "Cuadrícula: " + Col(r, 59, 60) + " Parcela: " + Col(r, 61, 63) + " Código Plano:" +
                                  Col(r, 64, 70) + CRLF;
        // In format 1 rural files, the cadastral layout is used only when columns 45-52 hold a
        // number and columns 57-70 are blank; otherwise the plan layout is shown.
        if (formato == 1 && AmbitoVR == "R") {
            t += "Atributo reducido: " + Col(r, 33, 39) + CRLF;
            if (EsNumero(Col(r, 45, 52)) && Recorta(Col(r, 57, 70)).empty())
                t += "Mun.Agregado: " + Col(r, 40, 42) + " Zona Con.: " + Col(r, 43, 44) + " Polígono: " +
                     Col(r, 45, 47) + " Parcela: " + Col(r, 48, 52) + " Subparcela: " + Col(r, 53, 56) + CRLF;
            else
                t += plano;
            t += via;
        } else if (formato == 1) {
            t += "Atributo reducido: " + Col(r, 33, 43) + CRLF;
            t += "Manzana: " + Col(r, 56, 60) + " Parcela: " + Col(r, 61, 62) + " Código Plano:" + Col(r, 63, 69) + CRLF;
            t += via;
        } else if (formato == 2 && AmbitoVR == "R") {
            t += "Atributo reducido: " + Col(r, 33, 56) + CRLF;
            t += "Referencia Catastral: " + Col(r, 57, 70) + CRLF;
            // In format 2 rural files, "00" in both columns 57-58 and columns 64-65 selects the
            // plan layout instead of the reference's parts.
            if (Col(r, 57, 58) == "00" && Col(r, 64, 65) == "00")
                t += plano;
            else
                t += "Delegación: " + Col(r, 57, 58) + " Municipio: " + Col(r, 59, 61) + " Sector:" + Col(r, 62, 62) +
                     " Polígono: " + Col(r, 63, 65) + " Parcela: " + Col(r, 66, 70) + CRLF;
            t += "Código Vía: " + Col(r, 71, 75) + " Nº Policía: " + Col(r, 76, 80) + CRLF;
        } else if (formato == 2) {
            t += "Atributo reducido: " + Col(r, 33, 56) + CRLF;
            t += "Manzana: " + Col(r, 57, 61) + " Parcela: " + Col(r, 62, 63) + " Código Plano:" + Col(r, 64, 70) + CRLF;
            t += via;
        }
    }
    return t;
}

// Only the first "Registro: " in the box's text anchors the selection; text without it, such as a
// header display, selects nothing.
SeleccionFICC VisorFICC::Seleccion(const std::string& texto, TipoBusquedaFICC tipo) const {
    SeleccionFICC s;
    const std::size_t p = texto.find("Registro: ");
    if (p == std::string::npos) return s;
    std::string buscado;
    std::size_t desde = 0, hasta = std::string::npos;
    if (tipo == TipoBusquedaFICC::Cadena) {
        buscado = CadenaBuscadaVR;
        // A text search takes the first occurrence anywhere after the label.
        desde = p + 9;
    } else if (tipo == TipoBusquedaFICC::Elemento) {
        // From the record's start, within its line.
        buscado = std::to_string(NumeroBuscadoVR);
        // Example: with NumeroBuscadoVR 42, the first "42" on the "Registro:" line is selected. If
        // the only "42" lies past that line's end, nothing is selected.
        desde = p + 10;
        hasta = texto.find(CRLF, desde);
    } else {
        return s;
    }
    if (buscado.empty()) return s;
    const std::size_t q = texto.find(buscado, desde);
    if (q == std::string::npos || (hasta != std::string::npos && q + buscado.size() > hasta)) return s;
    // Both the start and the length are converted from bytes to the box's character counts.
    s.inicio = PosicionCaja(texto, q);
    s.largo = static_cast<std::int64_t>(LongitudCaracteres(buscado));
    return s;
}
