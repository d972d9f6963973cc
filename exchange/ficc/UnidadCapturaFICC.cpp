/*
 * Reads the elements of one capture unit, named by UnidadElegida, from the four section files of a
 * FICC set into the document. LeerUnidadCaptura runs LeeSeccion for tramos, points, texts and
 * surfaces, in that order. Each call opens the file, checks its header letters, lets VaAUnidad
 * jump to the unit and hands a Seccion cursor to that section's reader. The cursor notes every
 * unit mark it reads in a per-section index, so a later unit of the same files starts without a
 * rescan. Each record fills the reused elto_ after BuscaCodigo makes its DGC code the document's
 * current one, which the later type, name and size queries read.
 */
#include "exchange/ficc/UnidadCapturaFICC.h"

#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defDat.h"
#include "exchange/ficc/EscritorFICC.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "sketch/defCroquis.h"

namespace {

// Names, header letter and file extensions of one section. corta is used by default; urbana or
// rustica is used, by variant, when ExtensionesZorvi is set.
struct DatosSeccion {
    const char* nombre;      // "tramos"
    const char* titulo;      // "Tramos"
    char letra;              // 'T'
    const char* corta;       // "t"
    const char* urbana;      // "htr"
    const char* rustica;     // "qtr"
};

// LeeSeccion indexes this table by the Clase value, so each row must sit at that class's value.
const DatosSeccion secciones[4] = {
    {"tramos", "Tramos", 'T', "t", "htr", "qtr"},
    {"puntos", "Puntos", 'P', "p", "hpt", "qpt"},
    {"textos", "Textos", 'X', "x", "htx", "qtx"},
    {"superficies", "Superficies", 'S', "s", "hsp", "qsp"},
};

std::int32_t RedondeaPar(double v) {
    const double r = std::nearbyint(v);
    if (!(std::fabs(r) < 2147483647.0)) return 0;
    return static_cast<std::int32_t>(r);
}

// A size times a factor, as a single-precision product rounded half to even.
std::int32_t Escala(std::int32_t tamaño, float factor) {
    // For example, 25 × 0.8f is 20, and 18 × 0.8f is 14.4, which gives 14.
    return RedondeaPar(static_cast<float>(static_cast<float>(tamaño) * factor));
}

std::string N(std::int64_t n) { return std::to_string(n); }

}  // namespace

// Converts a FICC angle in degrees to radians of 90 − a. A negative angle is first brought into
// 0..359, and one above 360 is folded into 1..360; then 90 − a is wrapped into 0..359. For
// example, 0 gives 90°, about 1.5708; −30 becomes 330 and gives 120°; 450 folds to 90 and gives 0.
float AnguloDesdeFICC(std::int32_t angulo) {
    std::int64_t a = angulo;
    if (a < 0) {
        a %= 360;
        if (a < 0) a += 360;
    }
    if (a > 360) a = (a - 1) % 360 + 1;
    std::int64_t b = 90 - a;
    if (b < 0) b += 360;
    const float t = static_cast<float>(static_cast<double>(static_cast<float>(b)) * (4.0 * std::atan(1.0)));
    return static_cast<float>(static_cast<double>(t) / 180.0);
}

void ResolverArco(std::int16_t, double&, double&, double&, double&, double&, double&, bool& resuelto) {
    resuelto = false;
}

// One section file being read: its records, the progress counters and
// whether the reading is inside the unit.
struct LectorUnidadCaptura::Seccion {
    LectorUnidadCaptura& l;
    const DatosSeccion& d;
    // The index of the section's file, set by VaAUnidad. It is null while the header is read, so
    // the header never enters the index.
    IndiceSeccion* ix = nullptr;
    std::int32_t leidos = 0, paso = 2;
    std::int32_t cede = 0;  // MUC: the window's events run every `cede` records
    // True from a unit mark naming UnidadElegida until the next unit mark.
    bool dentro = false;
    bool ok = false;  // the last read gave a record (false: end mark)

    // Each Lee overwrites this record, so a caller that needs a record after reading on must copy
    // it.
    std::string& r() { return l.archivo_->Registro; }
    char c0() { return r().empty() ? ' ' : r()[0]; }
    bool Lee() {
        // inicio is the byte offset of the record about to be read. A record starting at or before
        // the explored end lies within, or right at the edge of, what the index covers.
        const std::uint64_t inicio = l.archivo_->Siguiente();
        ok = l.archivo_->LeerRegistro();
        if (ix && inicio <= ix->explorado) {
            // Reading goes on from what is known: the file's index grows.
            if (ok && c0() == '/')
                ix->unidades.try_emplace(l.NombreUnidad(r()), IndiceSeccion::Lugar{inicio, l.archivo_->NumeroRegistro() - 1});
            // Reaching the end of the file from the explored part means every unit mark of the
            // file is now indexed.
            if (!ok) ix->completo = true;
            l.Explorado(*ix);
        }
        ++leidos;
        if (leidos % paso == 0 && l.Oyente) l.Oyente->BarValor(leidos);
        if (cede > 0 && leidos % cede == 0) sistema().ProcesaEventos();
        return ok;
    }
    // The next record of the unit that is no unit record; false at the end
    // of the section.
    bool SiguienteDeUnidad() {
        // Records outside the unit are skipped. A unit mark either ends the section or changes
        // whether the reading is inside the unit.
        while (Lee()) {
            if (c0() == '/') {
                if (Unidad()) return false;
            } else if (dentro) {
                return true;
            }
        }
        return false;
    }
    // At a unit record: true when the section ends here.
    bool Unidad() {
        // Inside the unit and without HayRepetidas, the next mark ends the section. With
        // HayRepetidas the reading runs to the end of the file, so with marks /A, /B, /A both
        // blocks of A are read.
        if (dentro && !l.HayRepetidas) return true;
        dentro = l.NombreUnidad(r()) == l.UnidadElegida;
        return false;
    }
};

LectorUnidadCaptura::LectorUnidadCaptura(VarianteFICC v, clDat& dat, CodigosDGC& codigos)
    : v_(v), dat_(dat), codigos_(codigos) {}

LectorUnidadCaptura::~LectorUnidadCaptura() = default;

void LectorUnidadCaptura::Log(const std::string& linea) {
    if (Informe) Informe->EscribirInforme(linea);
}

void LectorUnidadCaptura::Reporta(const std::string& linea) {
    if (Oyente) Oyente->Mensaje(linea);
}

void LectorUnidadCaptura::LogYReporta(const std::string& linea) {
    Log(linea);
    Reporta(linea);
}

bool LectorUnidadCaptura::Continuar(const std::string& texto) {
    return avisos().Mensaje(texto + "\n¿Desea continuar?", vbYesNo + vbExclamation, Titulo) == vbYes;
}

// The last column of a unit mark's key: urban 11; classic rural 9; MUC
// rural 10 for a unit of 9 characters, else 9.
std::size_t LectorUnidadCaptura::FinClave() const {
    if (!EsRustica(v_)) return 11;
    if (EsMUC(v_) && UnidadElegida.size() == 9) return 10;
    return 9;
}

// Columns 2 to FinClave of a unit mark (2 to 11 for an urban set), which are compared with
// UnidadElegida.
std::string LectorUnidadCaptura::NombreUnidad(const std::string& r) const { return TextoColumnas(r, 2, FinClave()); }

// The group code of the unit's elements, chosen by variant. Urban sets use the unit name, MUC
// rural sets the number PoligonoUnidad reads, and classic rural sets the integer of the name's
// last three characters (a name ending in "012" gives "12").
std::string LectorUnidadCaptura::SuperCodigo() const {
    if (!EsRustica(v_)) return UnidadElegida;
    if (EsMUC(v_)) return N(PoligonoUnidad());
    const std::size_t n = UnidadElegida.size();
    return N(EnteroColumnas(UnidadElegida.substr(n < 3 ? 0 : n - 3), 1, 3));
}

// The polygon of a rural unit: characters 6-8 of its key, or 7-9 of a MUC
// key of 9 characters (the sector's letter before them).
std::int32_t LectorUnidadCaptura::PoligonoUnidad() const {
    if (EsMUC(v_) && UnidadElegida.size() == 9) return EnteroColumnas(UnidadElegida, 7, 9);
    return EnteroColumnas(UnidadElegida, 6, 8);
}

std::string LectorUnidadCaptura::Prefijo(std::int32_t dgc) const {
    return "ERROR: Código DGC " + N(dgc) + " (transformado a " + dat_.NombreCodigo() + ")";
}

// The size is the current code's value when TamañoDeCodigo is set, else columns 42–44. It is
// clamped to 5..32767, so 3 gives 5.
std::int16_t LectorUnidadCaptura::Tamaño(const std::string& r) {
    std::int32_t t = TamañoDeCodigo ? dat_.ValorCodigo() : EnteroColumnas(r, 42, 44);
    if (t < 5) t = 5;
    if (t > 32767) t = 32767;
    return static_cast<std::int16_t>(t);
}

// The DGC code of the six columns from `columna`, made the document's
// current code through the look-up; false (logged) when it has none.
bool LectorUnidadCaptura::BuscaCodigo(const std::string& r, std::size_t columna, std::int32_t& dgc) {
    dgc = EnteroColumnas(r, columna, columna + 5);
    std::string mensaje;
    if (codigos_.BuscarCodigoDGC(dgc, mensaje, r)) return true;
    Log("ERROR: " + mensaje);
    return false;
}

// The element to the document (and to the unit's own document); a refusal
// is logged and the reading goes on.
void LectorUnidadCaptura::Añade(std::int32_t& contador) {
    // An id below 0 and an ErrorSistema thrown by the document both count as a refusal; only an
    // accepted element raises contador. A failed copy into DatUnidad is ignored and does not undo
    // the count.
    std::int32_t id = -1;
    try {
        id = dat_.AñadeElto(elto_);
    } catch (const ErrorSistema&) {
        id = -1;
    }
    if (id < 0) {
        Log("No se puede añadir eltos.");
        return;
    }
    ++contador;
    if (NuevoArchivoPorUnidad && DatUnidad) {
        try {
            DatUnidad->AñadeElto(elto_);
        } catch (const ErrorSistema&) {
        }
    }
}

void LectorUnidadCaptura::LeerUnidadCaptura(bool& cancelar) {
    cancelar = false;
    // The counters restart for each unit, so the totals logged per section belong to this unit.
    TramosLeidos = TramosConCoincidencias = PuntosLeidos = TextosLeidos = SuperficiesLeidas = 0;
    std::string unidad = "Unidad de Captura: " + UnidadElegida;
    if (EsRustica(v_)) unidad += "  (Polígono: " + N(PoligonoUnidad()) + ")";
    const std::string flechas(60, '>');
    Log(flechas);
    Log("** " + unidad);
    Reporta(flechas + "\n" + unidad);
    codigos_.AtributosUsados = 0;
    try {
        for (Clase c : {Tramos, Puntos, Textos, Superficies})
            if (!LeeSeccion(c, cancelar)) return;
    } catch (const ErrorSistema& e) {
        // On a system error, the progress bar is closed and the section file released before the
        // error is rethrown with the window text as its message.
        if (Oyente) Oyente->BarFinal();
        archivo_.reset();
        const std::string texto = TextoErrorVentana(e);
        LogYReporta(texto);
        throw ErrorSistema(e.Numero(), texto);
    }
    LogYReporta("** Leídos " + N(codigos_.AtributosUsados) + " Atributos.");
}

// The frame of a section: its file, header and progress, its count lines.
// False when the user chose to stop.
bool LectorUnidadCaptura::LeeSeccion(Clase clase, bool& cancelar) {
    const DatosSeccion& d = secciones[clase];
    Reporta(std::string("Leyendo ") + d.titulo + " ...");
    // The files of a set that came from outside are found whatever the case
    // of their names.
    const std::string ruta = defGeneral::ResuelveSinMayusculas(
        ArchivoBase + "." + (ExtensionesZorvi ? (EsRustica(v_) ? d.rustica : d.urbana) : d.corta));
    Seccion s{*this, d};
    const EstadoEntrada e = archivos().Estado(ruta);
    // A missing file is logged. If the user goes on, the section's count lines are still written,
    // with zero counts.
    if (!e.EsArchivo()) {
        const std::string t = std::string("ERROR: NO se encontró el archivo de ") + d.nombre + ": " + ruta;
        LogYReporta(t);
        if (!Continuar(t)) {
            cancelar = true;
            return false;
        }
    } else {
        const std::uint64_t tamaño = archivos().Tamaño(ruta);
        const std::int32_t longitud = LongitudRegistro(TipoSeparador);
        // n estimates the record count from the file size. If LongitudRegistro gives 80, a file of
        // 3,000,000 bytes gives n 37500, paso 1250 and, for MUC tramos, cede 3750. MUC tramos keep
        // cede within 2..20000; MUC surfaces have no upper bound.
        const double n = longitud > 0 ? std::nearbyint(static_cast<double>(tamaño) / longitud) : 0;
        s.paso = std::max<std::int32_t>(2, RedondeaPar(n / 30));
        if (EsMUC(v_) && clase == Tramos) s.cede = std::clamp<std::int32_t>(RedondeaPar(n / 10), 2, 20000);
        if (EsMUC(v_) && clase == Superficies) s.cede = std::max<std::int32_t>(2, RedondeaPar(n / 10));
        // If n, after rounding, is below 2, the file is not opened and only the count lines are
        // written.
        if (n >= 2) {
            archivo_ = OpenArchivo(ruta, TipoSeparador);
            // The header is read before VaAUnidad sets the index, so it counts in leidos but is
            // never indexed.
            s.Lee();
            const char letra2 = LetraFamiliaFICC(v_);
            std::string error;
            // Column 1 must be the section's letter and column 2 the variant's family letter. A
            // wrong header closes the file; if the user goes on, the section is skipped and its
            // count lines are written.
            if (s.r()[0] != d.letra)
                error = std::string("Carácter 1 de cabecera de archivo de ") + d.nombre + " no es '" + d.letra + "'";
            else if (s.r().size() < 2 || s.r()[1] != letra2)
                error = std::string("Carácter 2 de cabecera de archivo de ") + d.nombre + " no es '" + letra2 + "'";
            if (!error.empty()) {
                archivo_.reset();
                LogYReporta("ERROR: " + error);
                if (!Continuar(error)) {
                    cancelar = true;
                    return false;
                }
            } else {
                VaAUnidad(s, clase, ruta, tamaño);
                if (Oyente) Oyente->BarInicio("", 0, n);
                switch (clase) {
                case Tramos: SeccionTramos(s); break;
                case Puntos: SeccionPuntos(s); break;
                case Textos: SeccionTextos(s); break;
                case Superficies: SeccionSuperficies(s); break;
                }
                if (Oyente) {
                    Oyente->BarValor(-999999999999.5);
                    Oyente->BarFinal();
                }
                // archivo_ is released after each section; Lee and Explorado need it open.
                archivo_.reset();
            }
        }
    }
    switch (clase) {
    case Tramos:
        LogYReporta("** Leídos " + N(TramosLeidos) + " Tramos.");
        LogYReporta("** " + N(TramosConCoincidencias) + " tramos con coincidencias de código.");
        break;
    case Puntos: LogYReporta("** Leídos " + N(PuntosLeidos) + " Puntos."); break;
    case Textos: LogYReporta("** Leídos " + N(TextosLeidos) + " Textos."); break;
    case Superficies: LogYReporta("** Leídas " + N(SuperficiesLeidas) + " Superficies."); break;
    }
    return true;
}

// The index knows the file up to where it has just been read.
void LectorUnidadCaptura::Explorado(IndiceSeccion& ix) const {
    // The explored end only moves forward, so going back to a known unit and reading it again
    // never shrinks the index's reach.
    if (archivo_->Siguiente() <= ix.explorado) return;
    ix.explorado = archivo_->Siguiente();
    ix.registrosExplorados = archivo_->NumeroRegistro();
}

// Goes, past the header just read, to where the unit begins in the file when
// an earlier unit's reading found it; else to the first record not read yet;
// to the end when the whole file was read and the unit is not in it.
void LectorUnidadCaptura::VaAUnidad(Seccion& s, int clase, const std::string& ruta, std::uint64_t tamaño) {
    // indices_ keeps one index per section for the reader's life. A change of path, separator,
    // size or key width drops the index. Names taken with another FinClave, such as 9 against 10
    // columns for MUC rural units of different lengths, would not match.
    IndiceSeccion& ix = indices_[clase];
    if (ix.ruta != ruta || ix.tipo != TipoSeparador || ix.tamaño != tamaño || ix.finClave != FinClave()) {
        ix = IndiceSeccion{};
        ix.ruta = ruta;
        ix.tipo = TipoSeparador;
        ix.tamaño = tamaño;
        ix.finClave = FinClave();
    }
    // For a fresh index this marks the header as explored, so unit searches start just after it.
    Explorado(ix);
    s.ix = &ix;
    const auto u = ix.unidades.find(UnidadElegida);
    if (u != ix.unidades.end())
        archivo_->Posiciona(u->second.posicion, u->second.registrosAntes);
    else if (ix.completo)
        archivo_->Posiciona(tamaño, ix.registrosExplorados);
    else
        archivo_->Posiciona(ix.explorado, ix.registrosExplorados);
    const std::int32_t longitud = LongitudRegistro(TipoSeparador);
    // leidos is estimated from the byte position, so the progress bar continues from where the
    // jump landed.
    if (longitud > 0) s.leidos = static_cast<std::int32_t>(archivo_->Siguiente() / static_cast<std::uint64_t>(longitud));
}

// ---- Tramos -----------------------------------------------------------------

void LectorUnidadCaptura::SeccionTramos(Seccion& s) {
    s.Lee();
    while (s.ok) {
        if (s.c0() == '/') {
            if (s.Unidad()) return;
            s.Lee();
        } else if (!s.dentro || s.c0() != '*') {
            s.Lee();
        } else if (!Tramo(s)) {
            return;
        }
    }
}

// One tramo from its header (the current record) to the record that ends
// it, which is left current. False when the section ends with it.
bool LectorUnidadCaptura::Tramo(Seccion& s) {
    const std::string cab = s.r();
    std::int32_t dgc = 0;
    const bool hallado = BuscaCodigo(cab, 2, dgc);
    const std::int32_t numero = EnteroColumnas(cab, 8, 13);
    // Columns 20–21 hold the geometric primitive. 4 is loaded as 0, and only 0 to 2 are accepted.
    std::int32_t primitiva = EnteroColumnas(cab, 20, 21);
    if (primitiva == 4) primitiva = 0;
    std::string mensaje;
    std::string error;
    if (!hallado) {
        // logged by the look-up
    } else if (const std::int16_t t = dat_.TipoCodigo(); t != 201 && t != 202 && t != 203) {
        error = Prefijo(dgc) + " no es una entidad lineal.";
    } else if (primitiva < 0 || primitiva > 2) {
        error = Prefijo(dgc) + ", Tramo " + N(numero) + ". Tramo con primitiva geométrica " + N(primitiva) +
                " no cargado.";
    }
    if (!hallado || !error.empty()) {
        if (!error.empty()) Log(error);
        // A refused tramo is skipped: first the '*' records right after its header, then its point
        // records up to the next '*' or '/', which is left current.
        s.Lee();
        while (s.ok && s.c0() == '*') s.Lee();
        while (s.ok && s.c0() != '*' && s.c0() != '/') s.Lee();
        return true;
    }
    const std::string prefijo = Prefijo(dgc) + ", Tramo " + N(numero);
    const std::int16_t tipo = dat_.TipoCodigo();
    elto_.Borra();
    elto_.Codigo(dat_.NombreCodigo());
    elto_.SuperCodigo = SuperCodigo();
    elto_.Tipo(tipo);
    // Columns 71–80 hold the linear entity number; anything below 1 becomes 0.
    std::int32_t elin = EnteroColumnas(cab, 71, 80);
    if (elin < 1) elin = 0;
    if (tipo == 203) {
        // A type-203 code with flag 4 in BanderasCodigo carries no number, and any number found is
        // logged. Otherwise a missing number is logged, unless OcultarElinNula is set.
        if (dat_.BanderasCodigo() & 4) {
            elto_.HayElin(false);
            if (elin > 0)
                Log(prefijo + ". Se encontró la entidad lineal n. " + N(elin) + " en un código que no está " +
                    "marcado como entidad lineal.");
            elin = 0;
        } else {
            elto_.HayElin(true);
            if (elin < 1 && !OcultarElinNula) Log(prefijo + ". No se encontró el n. de entidad lineal.");
        }
        elto_.Elin(elin);
    } else if (elin > 0) {
        Log(prefijo + ". Se encontró la entidad lineal n. " + N(elin) + " en un código que no es " +
            "para entidades lineales.");
    }
    const std::int32_t declarados = EnteroColumnas(cab, 14, 17);
    std::string atr = TextoColumnas(cab, 48, 63), tipoAtr;
    // A '#' in columns 48–63 looks up the attribute by code and tramo number. A failed look-up
    // leaves the tramo without an attribute, and type 202 never takes one.
    if (!atr.empty() && atr[0] == '#' && !codigos_.BuscarAtributo(dgc, numero, tipoAtr, atr)) {
        Log(prefijo + ". No se encontró el atributo.");
        atr.clear();
        tipoAtr.clear();
    }
    if (tipo != 202) {
        elto_.TipolAtr = tipoAtr;
        elto_.AtrTextual = atr;
    }
    s.Lee();
    // Each '*' record after the header names a coincident code for the element. A bad one is
    // logged, and the tramo still loads.
    while (s.ok && s.c0() == '*') {
        if (!codigos_.AñadirCodigoCoincidente(s.r(), elto_, mensaje))
            Log("ERROR: " + mensaje + " Tramo " + N(numero) + ".");
        s.Lee();
    }
    if (!s.ok || s.c0() == '/') return true;
    std::int64_t total = 0;
    bool hayPrimeros = false;
    double x[2]{}, y[2]{};
    PuntosRegistro ultimo;
    std::string dañado;  // the first point record that cannot be trusted
    while (true) {
        if (dañado.empty()) {
            // Only the first damaged record is kept. Reading still goes on to the tramo's end, so
            // the next header is current on return.
            const std::string fallo = FalloPuntosTramo(s.r(), archivo_->Largo());
            if (!fallo.empty())
                dañado = prefijo + ", Unidad de Captura " + UnidadElegida + ". Registro " +
                         std::to_string(archivo_->NumeroRegistro()) + " del archivo de tramos dañado: " + fallo +
                         ". Tramo no cargado.";
        }
        const PuntosRegistro p = LeerCoordenadas(s.r());
        for (int k = 0; k < p.Cuenta; ++k) {
            // The first two points of the tramo, for the test of a null line.
            if (total + k < 2) {
                x[total + k] = p.X[k];
                y[total + k] = p.Y[k];
            }
            // Points are added only for primitive 0; the other primitives keep just the last
            // record, in ultimo.
            if (primitiva == 0) elto_.AñadePunto(p.X[k], p.Y[k], p.Z[k]);
        }
        hayPrimeros = hayPrimeros || p.Cuenta > 0;
        total += p.Cuenta;
        ultimo = p;
        s.Lee();
        if (!s.ok || s.c0() == '*' || s.c0() == '/') break;
    }
    if (!dañado.empty()) {
        Log(dañado);
        return true;
    }
    // Non-zero primitives added no points, so they are settled here, before the count check. None
    // of them is loaded.
    if (primitiva != 0) {
        if (total == 3) {
            bool resuelto = false;
            ResolverArco(static_cast<std::int16_t>(primitiva), ultimo.X[0], ultimo.Y[0], ultimo.X[1], ultimo.Y[1],
                         ultimo.X[2], ultimo.Y[2], resuelto);
            Log(prefijo + ". Tramo con primitiva geométrica " + N(primitiva) + " no tiene solución.");
        } else {
            Log(prefijo + ". Tramo con primitiva geométrica " + N(primitiva) + " no tiene 3 puntos.");
        }
        return true;
    }
    // The number of points read must match both the element's count and the header's count in
    // columns 14–17. For example, 4 read against 5 declared logs "(4-5)".
    if (total != elto_.NPuntos() || total != declarados) {
        Log(prefijo + ". No coincide el número de puntos con el " + "de cabecera. (" + N(total) + "-" +
            N(declarados) + ").");
        return true;
    }
    if (total < 2) {
        Log(prefijo + ". No tiene puntos.");
        return true;
    }
    if (total == 2 && x[0] == x[1] && y[0] == y[1]) return true;
    // This is counted before Añade, so the total includes tramos the document then refuses.
    if (elto_.NCoincidencias() > 0) ++TramosConCoincidencias;
    Añade(TramosLeidos);
    return true;
}

// ---- Points and texts ---------------------------------------------------------

void LectorUnidadCaptura::SeccionPuntos(Seccion& s) {
    for (std::int32_t dgc = 0; s.SiguienteDeUnidad();) {
        const std::string r = s.r();
        // A record whose code has no look-up is logged by BuscaCodigo and skipped. Types other
        // than 101 and 302 are logged and skipped too.
        if (!BuscaCodigo(r, 1, dgc)) continue;
        const std::int16_t tipo = dat_.TipoCodigo();
        if (tipo != 101 && tipo != 302) {
            Log(Prefijo(dgc) + " no es una entidad puntual.");
            continue;
        }
        elto_.Borra();
        elto_.Codigo(dat_.NombreCodigo());
        elto_.SuperCodigo = SuperCodigo();
        elto_.Tipo(tipo);
        // Coordinates are in hundredths: 12345678 in columns 15–22 gives 123456.78.
        elto_.X0 = NumeroColumnas(r, 15, 22) * 0.01;
        elto_.Y0 = NumeroColumnas(r, 23, 31) * 0.01;
        elto_.Z0 = NumeroColumnas(r, 32, 38) * 0.01;
        const std::int16_t tamaño = Tamaño(r);
        // Type 302 takes a height and a width of 0.8889 of it, so 18 gives 16. Type 101 takes only
        // a width.
        if (tipo == 302) {
            elto_.Alto(tamaño);
            elto_.Ancho(Escala(tamaño, 0.8889f));
        } else {
            elto_.Ancho(tamaño);
        }
        elto_.Angulo = AnguloDesdeFICC(EnteroColumnas(r, 45, 48));
        std::string atr = TextoColumnas(r, 65, 80), tipoAtr;
        // A '#' attribute is looked up by code and by the position in columns 7–12. Only type 101
        // keeps the result.
        if (!atr.empty() && atr[0] == '#') {
            const std::int32_t posicion = EnteroColumnas(r, 7, 12);
            if (!codigos_.BuscarAtributo(dgc, posicion, tipoAtr, atr)) {
                Log(Prefijo(dgc) + ", Posición " + N(posicion) + ". No se encontró el atributo.");
                atr.clear();
                tipoAtr.clear();
            }
        }
        if (tipo == 101) {
            elto_.TipolAtr = tipoAtr;
            elto_.AtrTextual = atr;
        }
        Añade(PuntosLeidos);
    }
}

void LectorUnidadCaptura::SeccionTextos(Seccion& s) {
    for (std::int32_t dgc = 0; s.SiguienteDeUnidad();) {
        const std::string r = s.r();
        if (!BuscaCodigo(r, 1, dgc)) continue;
        // Only type 301 is a text. Z is always 0, and the width is 0.8 of the height.
        if (dat_.TipoCodigo() != 301) {
            Log(Prefijo(dgc) + " no es una entidad textual.");
            continue;
        }
        elto_.Borra();
        elto_.Codigo(dat_.NombreCodigo());
        elto_.SuperCodigo = SuperCodigo();
        elto_.Tipo(301);
        elto_.X0 = NumeroColumnas(r, 15, 22) * 0.01;
        elto_.Y0 = NumeroColumnas(r, 23, 31) * 0.01;
        elto_.Z0 = 0;
        const std::int16_t tamaño = Tamaño(r);
        elto_.Alto(tamaño);
        elto_.Ancho(Escala(tamaño, 0.8f));
        elto_.Angulo = AnguloDesdeFICC(EnteroColumnas(r, 45, 48));
        const std::string texto = TextoColumnas(r, 49, 80);
        // A blank text in columns 49–80 is logged, and the record is not loaded.
        if (texto.empty()) {
            Log(Prefijo(dgc) + ", Posición " + N(EnteroColumnas(r, 7, 12)) + ". No se encontró el texto.");
            continue;
        }
        elto_.Rotulo(texto);
        Añade(TextosLeidos);
    }
}

// ---- Surfaces ---------------------------------------------------------------

void LectorUnidadCaptura::SeccionSuperficies(Seccion& s) {
    while (s.SiguienteDeUnidad()) {
        // Every record of the unit must start with '*'; any other is logged with its position and
        // skipped. MUC sets read each centroid from its single record, while classic sets go
        // through Superficie.
        if (s.c0() != '*') {
            Log("ERROR: Carácter inicial no es '*', Pos.: " + N(EnteroColumnas(s.r(), 8, 13)));
            continue;
        }
        if (EsMUC(v_))
            SuperficieMUC(s.r());
        else
            Superficie(s);
    }
}

namespace {

// Loaded as the reference when none can be validated. In urban centroids it also selects style 44.
const std::string RefCeros = "00000000000000";

std::string Crudo(const std::string& r, std::size_t a, std::size_t b) { return std::string(Columnas(r, a, b)); }

// A text as a reference: its upper-cased trimmed form when that is a valid
// reference of 14 characters.
bool RefValida(const std::string& texto, std::string& referencia) {
    // Only a text that is 14 characters long after trimming and upper-casing is tried. On failure,
    // referencia is left unchanged.
    const std::string u = defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto));
    std::int32_t tipos = 0;
    if (u.size() != 14 || defDat::ValidaRefCat(u, tipos) == 0) return false;
    referencia = u;
    return true;
}

// "_" in place of a leading "_" or ".".
std::string Subrayado(const std::string& rotulo) {
    const std::string t = defGeneral::QuitaBlancos(rotulo);
    // The label is trimmed only when its first character is replaced, so " .12" gives "_12" and "
    // A" stays " A".
    if (!t.empty() && (t[0] == '_' || t[0] == '.')) return "_" + t.substr(1);
    return rotulo;
}

std::string Cifras(std::int64_t n, std::int16_t ancho) {
    return defGeneral::FormatoNumeroFijo(static_cast<double>(n), ancho, 0);
}

bool EsClase(std::int16_t clase, std::initializer_list<std::int16_t> clases) {
    for (std::int16_t c : clases)
        if (c == clase) return true;
    return false;
}

}  // namespace

// Code, type, kind, position, size and angle of a centroid record, from the
// current code. False (logged) when the code is not of a surface type.
bool LectorUnidadCaptura::PreparaCentroide(const std::string& r, std::int32_t dgc) {
    const std::int16_t tipo = dat_.TipoCodigo();
    if (tipo != 102 && tipo != 303) {
        Log(Prefijo(dgc) + " no es una entidad superficial.");
        return false;
    }
    elto_.Borra();
    elto_.Codigo(dat_.NombreCodigo());
    elto_.SuperCodigo = SuperCodigo();
    elto_.Tipo(tipo);
    if (tipo == 303) elto_.Centroide(dat_.EstiloCodigo());
    elto_.X0 = NumeroColumnas(r, 16, 23) * 0.01;
    elto_.Y0 = NumeroColumnas(r, 24, 32) * 0.01;
    elto_.Z0 = 0;
    std::int32_t tamaño = std::max<std::int32_t>(5, dat_.ValorCodigo());
    if (tipo == 303) {
        elto_.Alto(tamaño);
        elto_.Ancho(Escala(tamaño, 0.8f));
    } else {
        elto_.Ancho(tamaño);
    }
    // The angle is read only when AnguloCentroides is set: columns 76–79 in rural sets, columns
    // 51–54 in urban sets. Otherwise it is 0.
    elto_.Angulo = AnguloCentroides ? AnguloDesdeFICC(EsRustica(v_) ? EnteroColumnas(r, 76, 79) : EnteroColumnas(r, 51, 54))
                                    : 0.0f;
    return true;
}

// The MUC centroid that stands for a classic one whose values it cannot
// carry; true (and logged) when the document has it, of the expected kind.
bool LectorUnidadCaptura::TomaEquivalenteMUC(std::int16_t clase, const std::string& r, std::int32_t dgc,
                                             std::int32_t pos, const std::string& valores) {
    const std::string anterior = dat_.NombreCodigo();
    std::string nombre;
    std::int16_t esperada = 0;
    // 1130 and 1230 become CI when the code in columns 2–7 ends in "01", and CV otherwise. 1140
    // and 1240 become CP, and any other kind becomes CN. Each name comes with the centroid kind
    // its MUC code must carry.
    if (clase == 1130 || clase == 1230) {
        const std::string c = TextoColumnas(r, 2, 7);
        const bool ci = c.size() >= 2 && c.compare(c.size() - 2, 2, "01") == 0;
        nombre = ci ? "CI" : "CV";
        esperada = ci ? 1531 : 1536;
    } else if (clase == 1140 || clase == 1240) {
        nombre = "CP";
        esperada = 1540;
    } else {
        nombre = "CN";
        esperada = 1550;
    }
    // The following tests read the document's current code. The MUC code is taken only if it is
    // then a type-303 code of the expected kind; otherwise the earlier code is made current again.
    if (codigos_.CodigoAdmitido(nombre) && dat_.TipoCodigo() == 303 && dat_.EstiloCodigo() == esperada) {
        Log("ERROR: Código DGC " + N(dgc) + " (transformado a " + anterior + "), posición " + N(pos) + ". " +
            valores + " no válido. Se carga con centroide equivalente MUC," + " código " + dat_.NombreCodigo());
        return true;
    }
    dat_.BuscaCodigo(anterior);
    return false;
}

void LectorUnidadCaptura::Superficie(Seccion& s) {
    const std::string r = s.r();
    const std::int32_t pos = EnteroColumnas(r, 8, 13);
    std::int32_t dgc = 0;
    if (!BuscaCodigo(r, 2, dgc)) return;
    std::int16_t clase = 0;
    bool equivalente = false;
    // The centroid is prepared again after an equivalent MUC code is taken, so the element gets
    // that code's name, kind and size. MUC kinds never ask for another equivalent, so the loop
    // ends.
    do {
        equivalente = false;
        if (!PreparaCentroide(r, dgc)) return;
        clase = elto_.Tipo() == 303 ? elto_.Centroide() : dat_.EstiloCodigo();
        const bool sigue = EsRustica(v_) ? CentroideRustico(r, dgc, pos, clase, equivalente)
                                         : CentroideUrbano(r, dgc, pos, clase, equivalente);
        if (!sigue) return;
    } while (equivalente);
    if (elto_.Tipo() == 303) Añade(SuperficiesLeidas);
}

// The label of F: the trimmed label columns, or its attribute.
static std::string EtiquetaCentroide(const std::string& r, bool rustica, CodigosDGC& codigos, std::int32_t dgc,
                                     std::int32_t pos, bool& noEncontrado) {
    // The label is in columns 33–39 in rural sets and 33–43 in urban sets. A '#' label is looked
    // up by code and position, and noEncontrado tells the caller to log a failure.
    std::string t = TextoColumnas(r, 33, rustica ? 39 : 43), tipo;
    noEncontrado = false;
    if (!t.empty() && t[0] == '#' && !codigos.BuscarAtributo(dgc, pos, tipo, t)) {
        noEncontrado = true;
        t.clear();
    }
    return t;
}

bool LectorUnidadCaptura::CentroideUrbano(const std::string& r, std::int32_t dgc, std::int32_t pos,
                                          std::int16_t& clase, bool& equivalente) {
    using defGeneral::QuitaBlancos;
    const bool clasica = EsClase(clase, {1130, 1140, 1150});
    std::string textoRef = Crudo(r, 56, 69), ref;
    bool valida = RefValida(textoRef, ref);
    // Columns 56–69 hold the reference; within it, 56–60 are the block and 61–62 the parcel.
    const std::string bloqueCrudo = Crudo(r, 56, 60), parcelaCruda = Crudo(r, 61, 62);
    const std::string parcelaT = QuitaBlancos(parcelaCruda);
    bool parcelaValida = true;
    // A parcel is valid when it is "00", or two characters with a non-zero two-character value.
    if (parcelaT != "00")
        parcelaValida = parcelaT.size() == 2 && defGeneral::ValorDosCaracteres(parcelaCruda) != 0;
    // A classic centroid with a valid reference but a bad parcel or block is loaded through its
    // MUC equivalent, and Superficie then prepares it again.
    if (valida && clasica &&
        (!parcelaValida || QuitaBlancos(bloqueCrudo).empty() || !defGeneral::EsNumerico(bloqueCrudo))) {
        if (TomaEquivalenteMUC(clase, r, dgc, pos,
                               "Valor de Parcela " + parcelaCruda + " y/o valor de Manzana " + bloqueCrudo)) {
            equivalente = true;
            return true;
        }
    }
    std::string bloque = bloqueCrudo;
    // A blank block becomes 00000, and so does a non-numeric one, which is logged for classic
    // kinds. A blank parcel becomes "00".
    if (QuitaBlancos(bloque).empty()) {
        bloque = "00000";
    } else if (!defGeneral::EsNumerico(bloque)) {
        if (clasica)
            Log(Prefijo(dgc) + ", posición " + N(pos) + ". Valor de Manzana " + bloque +
                " no válido. Se carga con valor 00000");
        bloque = "00000";
    }
    const std::int32_t manzana = EnteroColumnas(bloque, 1, 5);
    const std::string parcelaTexto = parcelaT.empty() ? std::string("00") : parcelaCruda;
    const std::int32_t parcela = defGeneral::ValorDosCaracteres(parcelaTexto);
    std::string plano = TextoColumnas(r, 63, 69);
    const std::string inicio = Prefijo(dgc) + ", Posición " + N(pos) + ". La Referencia Catastral ";
    if (clasica || EsClase(clase, {1531, 1536, 1540, 1550})) {
        // For code 145510, a blank column 63, a plan text of six characters and seven characters
        // in columns 64–70 mean the plan is shifted one column right. The plan is then taken from
        // 64–70, and the reference is rebuilt from its first seven characters and revalidated.
        if (Columnas(r, 63, 63) == " " && plano.size() == 6 && dgc == 145510) {
            const std::string corrido = TextoColumnas(r, 64, 70);
            if (corrido.size() == 7) {
                Log(inicio + textoRef + " tiene el código de PLANO (" + corrido + ") corrido una posición a la " +
                    "derecha. " + "Se carga con " + corrido);
                plano = corrido;
                textoRef = textoRef.substr(0, 7) + corrido;
                valida = RefValida(textoRef, ref);
            }
        }
        // A plan under 5 characters is replaced by the unit name left-padded with blanks to 7, so
        // "1234" gives "   1234". A plan of 5 or 6 characters is kept. For classic kinds, either
        // case is logged.
        if (plano.size() < 7) {
            std::string nuevo = plano;
            if (plano.size() < 5) {
                const std::string relleno = "       " + UnidadElegida;
                nuevo = relleno.substr(relleno.size() - 7);
            }
            if (clasica)
                Log(inicio + Crudo(r, 56, 69) + " tiene un código de PLANO (" + plano + ") con menos de 7 caracteres. " +
                    "Se carga con " + nuevo);
            plano = nuevo;
        }
    }
    const bool muc = EsClase(clase, {1531, 1536, 1540, 1550});
    // An invalid MUC reference is zero-padded to 14 characters: on the left when the raw text
    // starts with a blank, else on the right. So " 12345" becomes nine zeros then 12345. If it is
    // still invalid, RefCeros is loaded.
    if (muc && !valida) {
        const std::string t = QuitaBlancos(textoRef);
        std::string relleno = t;
        if (relleno.size() < 14) {
            const std::string ceros(14 - relleno.size(), '0');
            relleno = (textoRef.empty() || textoRef[0] != ' ' || t.empty()) ? relleno + ceros : ceros + relleno;
        }
        if (!RefValida(relleno, ref)) ref = RefCeros;
        Log(inicio + textoRef + " NO es correcta." + " Se carga con " + ref);
    }
    bool sinAtributo = false;
    std::string etiqueta = EtiquetaCentroide(r, false, codigos_, dgc, pos, sinAtributo);
    if (sinAtributo) Log(Prefijo(dgc) + ", Posición " + N(pos) + ". No se encontró el atributo.");
    if (etiqueta.empty()) etiqueta = QuitaBlancos(dat_.NombreCodigo2());
    if (etiqueta.empty()) etiqueta = "?";
    // Via comes from columns 71–75, then policía from 76–79, then the duplicate mark from 80. Each
    // is read only when the one before is positive.
    const auto viaPolicia = [&] {
        const std::int32_t via = EnteroColumnas(r, 71, 75);
        if (via < 1) return;
        elto_.Via(via);
        const std::int32_t policia = EnteroColumnas(r, 76, 79);
        if (policia < 1) return;
        elto_.Policia(policia);
        elto_.Duplicado(TextoColumnas(r, 80, 80));
    };
    // Style 22 marks a centroid that has a reference, and 44 one loaded with RefCeros.
    const std::int16_t estilo = ref != RefCeros ? 22 : 44;
    switch (clase) {
    case 0: elto_.Rotulo(etiqueta); break;
    case 1130:
    case 1140:
        // 1130 is labelled with its label, with '_' replacing a leading '.', and 1140 with the
        // two-character parcel code. Only 1140 gets via and policía.
        elto_.Rotulo(clase == 1130 ? Subrayado(etiqueta) : defGeneral::CodigoDosCaracteres(parcela));
        elto_.Parcela(parcela);
        elto_.Manzana(manzana);
        elto_.Plano(plano);
        if (clase == 1140) viaPolicia();
        break;
    case 1150:
        elto_.Rotulo(Cifras(manzana, 5));
        elto_.Manzana(manzana);
        elto_.Plano(plano);
        break;
    case 1531:
    case 1536:
        elto_.Estilo(estilo);
        elto_.RefCat(ref);
        elto_.Rotulo(clase == 1531 ? Subrayado(etiqueta) : etiqueta);
        break;
    case 1540:
        elto_.Estilo(estilo);
        elto_.RefCat(ref);
        elto_.Rotulo(estilo == 22 ? defGeneral::CodigoDosCaracteres(elto_.Parcela()) : ref);
        viaPolicia();
        elto_.Paraje(0);
        break;
    case 1550:
        elto_.Estilo(estilo);
        elto_.RefCat(ref);
        elto_.Rotulo(estilo == 22 ? Cifras(elto_.Manzana(), 5) : ref);
        break;
    // Any other kind returns false, so Superficie loads nothing.
    default: return false;
    }
    return true;
}

bool LectorUnidadCaptura::CentroideRustico(const std::string& r, std::int32_t dgc, std::int32_t pos,
                                           std::int16_t& clase, bool& equivalente) {
    using defGeneral::QuitaBlancos;
    // Columns 40–42 hold the lesser entity, 43–44 the zone and 48–52 the parcel; a parcel below 1
    // becomes 0.
    const std::int32_t zona = EnteroColumnas(r, 43, 44), entidad = EnteroColumnas(r, 40, 42);
    std::int32_t parcela = EnteroColumnas(r, 48, 52);
    if (parcela < 1) parcela = 0;
    // A blank or zero-like text becomes the given zero string; for example, " 0" in columns 59–60
    // gives "00". Anything else stays as read, untrimmed.
    const auto defecto = [](std::string t, std::initializer_list<const char*> vacios, const char* valor) {
        const std::string q = QuitaBlancos(t);
        for (const char* v : vacios)
            if (q == v) return std::string(valor);
        return t;
    };
    const std::string primeros = defecto(Crudo(r, 57, 58), {"", "0"}, "00");
    const std::string cuadricula = defecto(Crudo(r, 59, 60), {"", "0"}, "00");
    const std::string parcelaDis = defecto(Crudo(r, 61, 63), {"", "0", "00"}, "000");
    const std::string plano = Crudo(r, 64, 70);
    const std::int32_t poligono = PoligonoUnidad();
    const std::string prefijo = Prefijo(dgc) + ", Posición " + N(pos) + ".";
    // Classic rural kinds whose record polygon (columns 45–47) differs from the unit's are logged.
    // The unit's polygon is loaded either way.
    if (EsClase(clase, {1330, 1340, 1350}) && EnteroColumnas(r, 45, 47) != poligono)
        Log(prefijo + " El centroide no tiene el mismo " + "nº. de polígono que la unidad de " +
            "captura. (Se carga con este último).");
    std::string ref = RefCeros, textoRef;
    std::int16_t estilo = 44;
    bool valida = false;
    const std::string_view cc = Columnas(r, 2, 3);
    // Code columns 2–3 choose the reference. "14" reads it from columns 57–70, with style 55. "12"
    // builds it from DelegacionCabecera, MunicipioCabecera, the zone character, the unit's polygon
    // and the parcel, with style 33. In any other case, or when the result is invalid, RefCeros is
    // used with style 44.
    if (cc == "14") {
        textoRef = Crudo(r, 57, 70);
        if (RefValida(textoRef, ref)) valida = true, estilo = 55;
    } else if (cc == "12") {
        textoRef = Cifras(DelegacionCabecera, 2) + Cifras(MunicipioCabecera, 3) +
                   defGeneral::CaracterCodigo(static_cast<std::int16_t>(zona)) + Cifras(poligono, 3) +
                   Cifras(parcela, 5);
        if (RefValida(textoRef, ref)) valida = true, estilo = 33;
    }
    if (!valida) ref = RefCeros, estilo = 44;
    // A 1230 or 1240 centroid with a valid read reference but a blank or non-numeric grid or
    // parcel goes through its MUC equivalent.
    if (valida && cc == "14" && (clase == 1230 || clase == 1240) &&
        (QuitaBlancos(parcelaDis).empty() || QuitaBlancos(cuadricula).empty() ||
         !defGeneral::EsNumerico(parcelaDis) || !defGeneral::EsNumerico(cuadricula))) {
        if (TomaEquivalenteMUC(clase, r, dgc, pos,
                               "Valor de Parcela " + parcelaDis + " y/o valor de Cuadrícula " + cuadricula)) {
            equivalente = true;
            return true;
        }
    }
    const bool muc = EsClase(clase, {1531, 1536, 1540, 1550});
    if (muc && !valida)
        Log(prefijo + " La Referencia Catastral " + textoRef + " NO es correcta." + " Se carga con " + RefCeros);
    std::string subparcela = "?";
    // The subparcel of 1330, 1531 and 1536 comes from columns 53–56. A plain text is normalized
    // with code columns 2–7. A '#' is looked up by this code, then by code 145501; a failed
    // look-up is logged and the '#' text is kept. A blank result gives "?".
    if (EsClase(clase, {1330, 1531, 1536})) {
        std::string t = TextoColumnas(r, 53, 56), tipo;
        if (t.empty() || t[0] != '#') {
            codigos_.NormalizarSubparcela(t, Crudo(r, 2, 7));
        } else if (std::string a; codigos_.BuscarAtributo(dgc, pos, tipo, a) ||
                                  codigos_.BuscarAtributo(145501, pos, tipo, a)) {
            t = a;
        } else {
            Log(prefijo + " No se encontró el atributo de subparcela.");
        }
        subparcela = QuitaBlancos(t).empty() ? std::string("?") : t;
    }
    bool sinAtributo = false;
    const std::string etiqueta = EtiquetaCentroide(r, true, codigos_, dgc, pos, sinAtributo);
    if (sinAtributo) Log(prefijo + " No se encontró el atributo.");
    const auto viaPolicia = [&] {
        const std::int32_t via = EnteroColumnas(r, 71, 75);
        if (via < 1) return;
        elto_.Via(via);
        // With AnguloCentroides set, columns 76–79 hold the angle, so no policía is read.
        const std::int32_t policia = AnguloCentroides ? 0 : EnteroColumnas(r, 76, 79);
        if (policia <= 0) return;
        elto_.Policia(policia);
        elto_.Duplicado(TextoColumnas(r, 80, 80));
    };
    // disperso fills the dispersed fields: plan, parcel, grid and first characters. rustico fills
    // polygon, zone and entity, plus the parcel when asked.
    const auto disperso = [&] {
        elto_.Plano(plano);
        elto_.Parcela(EnteroColumnas(parcelaDis, 1, 3));
        elto_.Cuadricula(EnteroColumnas(cuadricula, 1, 2));
        elto_.CaractIni(primeros);
    };
    const auto rustico = [&](bool conParcela) {
        if (conParcela) elto_.Parcela(parcela);
        elto_.Poligono(poligono);
        elto_.ZonaCon(zona);
        elto_.EntMenor(entidad);
    };
    switch (clase) {
    case 0: {
        std::string t = etiqueta.empty() ? QuitaBlancos(dat_.NombreCodigo2()) : etiqueta;
        elto_.Rotulo(t.empty() ? "?" : t);
        break;
    }
    case 1230:
        elto_.Rotulo(etiqueta.empty() ? std::string("?") : Subrayado(etiqueta));
        disperso();
        break;
    case 1240:
        disperso();
        elto_.Rotulo(elto_.CaractIni() + Cifras(elto_.Cuadricula(), 2) + Cifras(elto_.Parcela(), 3));
        viaPolicia();
        break;
    case 1330:
        // A 1330 with a label is abstract; one without a label uses its subparcel as the label.
        if (!etiqueta.empty()) {
            elto_.Rotulo(etiqueta);
            elto_.Abstracta = true;
        } else {
            elto_.Rotulo(subparcela);
        }
        rustico(true);
        break;
    case 1340:
        elto_.Rotulo(N(parcela));
        rustico(true);
        break;
    case 1350:
        elto_.Rotulo("P." + N(poligono));
        rustico(false);
        break;
    case 1531:
    case 1536: {
        std::string t = etiqueta;
        // 1531 and 1536 keep style 33 only for a built reference. A read reference (55) is loaded
        // as 44, with "?" instead of the subparcel for a missing label.
        if (estilo == 33) {
            elto_.Estilo(33);
            if (t.empty()) t = subparcela;
        } else {
            elto_.Estilo(44);
            if (t.empty()) t = "?";
        }
        elto_.RefCat(ref);
        elto_.Rotulo(clase == 1531 ? Subrayado(t) : t);
        break;
    }
    case 1540:
        elto_.Estilo(estilo);
        elto_.RefCat(ref);
        // 1540 is labelled with the parcel number (33), the reference's first seven characters
        // (55) or the whole reference. 1550 keeps 33 or becomes 44.
        elto_.Rotulo(estilo == 33 ? N(parcela) : estilo == 55 ? ref.substr(0, 7) : ref);
        viaPolicia();
        elto_.Paraje(0);
        break;
    case 1550:
        elto_.Estilo(estilo == 33 ? 33 : 44);
        elto_.RefCat(ref);
        elto_.Rotulo(estilo == 33 ? "P." + N(poligono) : ref);
        break;
    default: return false;
    }
    return true;
}

// ---- MUC surfaces -------------------------------------------------------------

namespace {

std::size_t Caracteres(const std::string& t) {
    std::size_t n = 0;
    // Counts UTF-8 characters by skipping continuation bytes, so "Ñ", which is two bytes, counts
    // as 1.
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

// The MUC style of a centroid of the kinds 1531, 1536, 1540 and 1550 from the
// kind of its reference: an urban form 22 (a rural parcel 55, other rural
// centroids 44), the rural form 33, any other 44.
std::int16_t LectorUnidadCaptura::EstiloMUC(std::int16_t clase, std::int32_t tipoRef) const {
    if (tipoRef == 2) return 33;
    if (tipoRef == 1 || tipoRef == 4) {
        if (!EsRustica(v_)) return 22;
        return clase == 1540 ? 55 : 44;
    }
    return 44;
}

void LectorUnidadCaptura::SuperficieMUC(const std::string& r) {
    using defGeneral::QuitaBlancos;
    const std::int32_t pos = EnteroColumnas(r, 8, 13);
    std::int32_t dgc = 0;
    if (!BuscaCodigo(r, 2, dgc)) return;
    // MUC surfaces load only type-303 codes, each from its single record, with a size of at least
    // 5, a width of 0.8 of it and angle 0.
    if (dat_.TipoCodigo() != 303) {
        Log(Prefijo(dgc) + " no es una entidad superficial.");
        return;
    }
    const std::int16_t clase = dat_.EstiloCodigo();
    elto_.Borra();
    elto_.Codigo(dat_.NombreCodigo());
    elto_.SuperCodigo = SuperCodigo();
    elto_.Tipo(303);
    elto_.Centroide(clase);
    elto_.X0 = NumeroColumnas(r, 16, 23) * 0.01;
    elto_.Y0 = NumeroColumnas(r, 24, 32) * 0.01;
    elto_.Z0 = 0;
    const std::int32_t tamaño = std::max<std::int32_t>(5, dat_.ValorCodigo());
    elto_.Alto(tamaño);
    elto_.Ancho(Escala(tamaño, 0.8f));
    elto_.Angulo = 0;
    const std::string inicio = Prefijo(dgc) + ", Posición " + N(pos) + ".";
    const std::string aviso = "ATN: " + inicio.substr(7);  // "ATN: Código DGC …"

    // The reference: rural references of 9 to 13 characters (no parcel, a
    // short one) are completed with zeros; 14 figures are no rural reference.
    std::string ref = TextoColumnas(r, 57, 70);
    // Completion counts characters, so a 10-character reference gets 4 zeros.
    if (EsRustica(v_) && Caracteres(ref) >= 9 && Caracteres(ref) <= 13) ref += std::string(14 - Caracteres(ref), '0');
    std::int32_t tipos = 0;
    std::int32_t tipoRef = defDat::ValidaRefCat(ref, tipos);
    // A kind-2 reference whose sixth character is a digit is taken as kind 8, which EstiloMUC
    // styles 44.
    if (tipoRef == 2 && ref.size() >= 6 && defGeneral::EsNumerico(ref.substr(5, 1))) tipoRef = 8;
    const bool muc = EsClase(clase, {1531, 1536, 1540, 1550});
    // An invalid reference on a MUC kind is logged and loaded as RefCeros, kind 8.
    if (muc && tipoRef == 0) {
        Log(inicio + " La Referencia Catastral " + ref + " NO es correcta." + " Se carga con " + RefCeros);
        ref = RefCeros;
        tipoRef = 8;
    }

    // The label, or its attribute.
    std::string etiqueta = TextoColumnas(r, 33, 56);
    // A '#' in column 33 looks up the attribute by code and position. A failed look-up is logged,
    // and the '#' label is kept.
    if (Columnas(r, 33, 33) == "#") {
        std::string tipo, texto;
        if (codigos_.BuscarAtributo(dgc, pos, tipo, texto))
            etiqueta = QuitaBlancos(texto);
        else
            Log(inicio + " No se encontró el atributo (long>24).");
    }
    // An empty label of kind 0, 1531 or 1536 is filled. Kind 0 first tries the code's second name,
    // and any still empty gets "?". A notice is logged either way.
    if (EsClase(clase, {0, 1531, 1536}) && etiqueta.empty()) {
        if (clase == 0) etiqueta = QuitaBlancos(dat_.NombreCodigo2());
        if (etiqueta.empty()) etiqueta = "?";
        Log(aviso + " El rótulo o la ref. de subparcela " + "está vacío. (Se carga con '" + etiqueta + "').");
    }
    // A 1536 label must pass EsCodigoCorto, after normalization in rural sets. A 1531 label must
    // not pass it; a leading '_' or '.' becomes '_', and any other label must pass
    // AnalizaReferencia. Failed checks are only logged.
    if (clase == 1536) {
        if (EsRustica(v_)) codigos_.NormalizarSubparcela(etiqueta, Crudo(r, 2, 7));
        std::string t = QuitaBlancos(etiqueta);
        if (!defGeneral::EsCodigoCorto(t))
            Log(aviso + " La ref. de subparcela " + etiqueta + " no es válida para cultivo.");
    } else if (clase == 1531) {
        const std::string t = QuitaBlancos(etiqueta);
        std::string corto = t, analizada = t;
        defCroquis::AnalisisReferencia analisis;
        if (defGeneral::EsCodigoCorto(corto))
            Log(aviso + " La ref. de subparcela " + etiqueta + " es de cultivo, no es válida para construcción.");
        else if (!t.empty() && (t[0] == '_' || t[0] == '.'))
            etiqueta = "_" + t.substr(1);
        else if (!defCroquis::AnalizaReferencia(analizada, analisis))
            Log(aviso + " La ref. de subparcela " + etiqueta + " no es válida para construcción.");
    }

    switch (clase) {
    case 1531:
    case 1536:
        elto_.Estilo(EstiloMUC(clase, tipoRef));
        elto_.RefCat(ref);
        elto_.Rotulo(etiqueta);
        break;
    case 1540: {
        elto_.Estilo(EstiloMUC(clase, tipoRef));
        elto_.RefCat(ref);
        const std::int16_t estilo = elto_.Estilo();
        elto_.Rotulo(estilo == 22   ? defGeneral::CodigoDosCaracteres(elto_.Parcela())
                     : estilo == 33 ? N(elto_.Parcela())
                     : estilo == 55 ? ref.substr(0, 7)
                                    : ref);
        // Via, policía and the duplicate mark follow the classic centroids: each is read only
        // after a positive one before it.
        if (const std::int32_t via = EnteroColumnas(r, 71, 75); via > 0) {
            elto_.Via(via);
            if (const std::int32_t policia = EnteroColumnas(r, 76, 79); policia > 0) {
                elto_.Policia(policia);
                elto_.Duplicado(TextoColumnas(r, 80, 80));
            }
        }
        elto_.Paraje(0);
        break;
    }
    case 1550: {
        elto_.Estilo(EstiloMUC(clase, tipoRef));
        elto_.RefCat(ref);
        const std::int16_t estilo = elto_.Estilo();
        elto_.Rotulo(estilo == 22   ? Cifras(elto_.Manzana(), 5)
                     : estilo == 33 ? "P." + N(elto_.Poligono())
                                    : ref);
        break;
    }
    default:
        // The general centroid (and any kind the MUC sets do not use): its
        // label, and a reference it carries as its textual attribute.
        elto_.Rotulo(etiqueta);
        if (!ref.empty() && ref != RefCeros) elto_.AtrTextual = "RefCat: " + ref;
        break;
    }
    // Unlike the classic path, every kind that reaches this point is added, including kinds the
    // switch does not list.
    Añade(SuperficiesLeidas);
}
