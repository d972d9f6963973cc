/*
 * Reads the line, point and text layers of a shapefile delivery and turns their records into
 * elements of the open drawing. The frame MarcoCapaSHP drives each layer: it finds the .shp and
 * .dbf files whatever their case, opens both readers, and walks the records by number. It keeps
 * only records of the current map with FECHABAJA "99999999", resolves their TTGGSS code through
 * BuscaCodigoDGC, and hands each one to the layer's step before writing a summary. All steps share
 * one element, imp_.Elemento, and the point buffer imp_.Puntos/NumPuntos, both reused for every
 * element. Field reads depend on Actual having set the record number first.
 */
#include "exchange/shp/CapasSHP.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "exchange/shp/ImportacionSHP.h"
#include "exchange/shp/LectorDBF.h"
#include "exchange/shp/LectorSHP.h"
#include "platform/Sistema.h"

namespace {
// Separates the frame's error heading from the reader's own report text in Abre.
const std::string CRLF = "\r\n";
}  // namespace

// ---------------------------------------------------------------------------
// Field readings

double NumeroCampoSHP(std::string_view texto) {
    // Parses blanks or tabs, an optional sign, digits and an optional fraction, then stops at the
    // first other character; there is no exponent, and an empty or non-numeric text gives 0. For
    // example, " -12.5x" gives -12.5.
    std::size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    double v = 0;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) v = v * 10 + (texto[i] - '0');
    if (i < texto.size() && texto[i] == '.') {
        double escala = 0.1;
        // Each fraction digit is weighted by the next power of ten, so ".25" gives 0.2 + 0.05.
        for (++i; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i, escala /= 10) v += (texto[i] - '0') * escala;
    }
    return negativo ? -v : v;
}

std::int32_t EnteroCampoSHP(std::string_view texto) {
    // Under the default rounding mode, halves go to the even neighbour: "2.5" gives 2 and "3.5"
    // gives 4. The negated range test below also rejects NaN, and any value outside int32,
    // infinity included, throws through LanzaDesbordamiento.
    const double v = std::nearbyint(NumeroCampoSHP(texto));
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
        defGeneral::LanzaDesbordamiento();
    return static_cast<std::int32_t>(v);
}

// ---------------------------------------------------------------------------
// The frame

MarcoCapaSHP::MarcoCapaSHP(ImportacionSHP& imp, std::string capa, std::string procedimiento)
    : imp_(imp), capa_(std::move(capa)), procedimiento_(std::move(procedimiento)) {
    // The delivery's names may be in capitals: found whatever their case.
    shp_ = defGeneral::ResuelveSinMayusculas(imp_.CarpetaCatalogo() + "/" + capa_ + ".shp");
    dbf_ = defGeneral::ResuelveSinMayusculas(imp_.CarpetaCatalogo() + "/" + capa_ + ".dbf");
    // The prefix that starts every error line of this layer.
    prefijoError_ = "ERROR: " + capa_ + ": ";
}

void MarcoCapaSHP::Informe(const std::string& linea) { imp_.EscribeInforme(linea); }

// Goes to the status lines as well as the report, unlike Informe.
void MarcoCapaSHP::InformeYEstado(const std::string& linea) {
    imp_.EscribeInforme(linea);
    imp_.AñadeLineaEstado(linea);
}

// Leaves its parenthesis open for callers to close, as in "ERROR: Código DGC 123 (transformado a
// X". It names the current code of Dat, so it is meaningful only after BuscaCodigoDGC has selected
// it.
std::string MarcoCapaSHP::Cabeza(std::int32_t t) const {
    return "ERROR: Código DGC " + std::to_string(t) + " (transformado a " + imp_.Dat().NombreCodigo();
}

// Field indexes are cached by name on first use; a pointer match is tried before strcmp. The value
// read is that of record r_, so Actual must have run for this record. Abre clears the cache
// because the indexes belong to the opened DBF.
std::string MarcoCapaSHP::Texto(const char* campo) const {
    for (const auto& [nombre, indice] : indices_)
        if (nombre == campo || std::strcmp(nombre, campo) == 0) return imp_.Dbf().CampoDBF(r_, indice);
    const std::int32_t indice = imp_.Dbf().IndiceCampoDBF(campo);
    indices_.emplace_back(campo, indice);
    return imp_.Dbf().CampoDBF(r_, indice);
}

std::int32_t MarcoCapaSHP::Entero(const char* campo) const { return EnteroCampoSHP(Texto(campo)); }

double MarcoCapaSHP::Numero(const char* campo) const { return NumeroCampoSHP(Texto(campo)); }

// An exception or a negative id both count as a failed add. The copy to the map's Dat is made only
// when ArchivoPorMapa is set and DatMapa exists, and its result does not affect the return.
bool MarcoCapaSHP::Añade() {
    std::int32_t id = -1;
    try {
        id = imp_.Dat().AñadeElto(imp_.Elemento);
    } catch (const std::exception&) {
        id = -1;
    }
    if (id < 0) {
        Informe("ERROR: No se puede añadir eltos.");
        return false;
    }
    if (imp_.ArchivoPorMapa && imp_.DatMapa()) {
        try {
            imp_.DatMapa()->AñadeElto(imp_.Elemento);
        } catch (const std::exception&) {
            // The map's own copy is not checked.
        }
    }
    return true;
}

bool MarcoCapaSHP::Presentes() {
    const std::string aviso = "ATN: " + capa_ + ": vacío / no existe / no válido: ";
    // A non-empty text from AbrirCapaSHP means the file could not be used. Silenciosa mutes only
    // this SHP notice; the DBF notice is always written.
    if (!ImportacionSHP::AbrirCapaSHP(shp_).empty()) {
        if (!Silenciosa) InformeYEstado(aviso + shp_);
        return false;
    }
    if (!ImportacionSHP::AbrirCapaDBF(dbf_).empty()) {
        InformeYEstado(aviso + dbf_);
        return false;
    }
    return true;
}

// Sets n to the SHP record count. Records are read by the same number in both files, so the DBF
// must have at least n rows; on every failure path, whatever was opened is closed again.
bool MarcoCapaSHP::Abre(std::int32_t& n) {
    indices_.clear();
    LectorSHP& shp = imp_.Shp();
    LectorDBF& dbf = imp_.Dbf();
    std::string informe;
    if (!shp.OpenSHPCat(shp_, informe)) {
        Informe(prefijoError_ + shp_ + CRLF + informe);
        return false;
    }
    if (!dbf.OpenDBFCat(dbf_, informe)) {
        shp.CloseSHPCat();
        Informe(prefijoError_ + dbf_ + CRLF + informe);
        return false;
    }
    n = shp.NumRegistrosSHP();
    std::int32_t longitud = 0;
    const std::int32_t nD = dbf.NumRegistrosDBF(longitud);
    if (nD < n) {
        InformeYEstado(prefijoError_ + "Número de registros DBF (" + std::to_string(nD) + "): " + dbf_);
        shp.CloseSHPCat();
        dbf.CloseDBFCat();
        return false;
    }
    return true;
}

bool MarcoCapaSHP::Actual(std::int32_t r) {
    r_ = r;
    // Sets r_ before any field read. Because of the short-circuit, FECHABAJA is read only when
    // MAPA matches.
    return Entero("MAPA") == imp_.NumeroMapa && Texto("FECHABAJA") == "99999999";
}

bool MarcoCapaSHP::LeeForma(std::int32_t r, RegistroSHP& forma) {
    std::int32_t tipo = 0;
    const bool leido = imp_.Shp().LeerRegistroSHP(r, forma, tipo);
    // Counts every shape read attempted, failed reads included, but only for records that passed
    // Actual.
    ++Registros;
    if (!leido) {
        Informe(prefijoError_ + "Registro " + std::to_string(r) + " de " + shp_);
        sistema().ProcesaEventos();
    }
    return leido;
}

void MarcoCapaSHP::Resumen(const std::string& cola) {
    InformeYEstado("** " + capa_ + ": " + std::to_string(Registros) + " registros - " + cola);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}

void MarcoCapaSHP::CoordenadasNoValidas(std::int32_t r) {
    Informe(prefijoError_ + "Coordenadas no válidas en registro " + std::to_string(r) + " de " + shp_);
}

// Records are numbered from 1 to nS. The step receives a pointer to the single shared RegistroSHP,
// which is valid only during that call. cuentas is asked for the summary tail after both files are
// closed.
void MarcoCapaSHP::Lee(const std::function<void(const RegistroCapaSHP&)>& paso,
                       const std::function<std::string()>& cuentas) {
    std::int32_t nS = 0;
    if (!Presentes() || !Abre(nS)) return;
    RegistroSHP forma;
    for (std::int32_t r = 1; r <= nS; ++r) {
        // A component that fails leaves this record out, with its line; the
        // reader goes on with the next one.
        try {
            // Actual is checked first, so records of other maps or with a removal date are never
            // read and never counted in Registros.
            if (!Actual(r) || !LeeForma(r, forma)) continue;
            const std::int32_t t = Entero("TTGGSS");
            std::string mensaje;
            if (!imp_.BuscaCodigoDGC(t, mensaje)) {
                Informe("ERROR: " + mensaje);
                continue;
            }
            paso(RegistroCapaSHP{r, t, &forma});
        } catch (const std::exception& e) {
            // Reports the failure under the procedure's name; the loop then carries on with the
            // next record.
            imp_.InformaFallo(e, procedimiento_);
        }
    }
    imp_.Shp().CloseSHPCat();
    imp_.Dbf().CloseDBFCat();
    Resumen(cuentas());
}

namespace {

// Rejects NaN or infinite results of Transforma.
bool Finitos(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// Exact comparison of the untransformed coordinates.
bool MismoPunto(const PuntoSHP& a, const PuntoSHP& b) { return a.X == b.X && a.Y == b.Y; }

}  // namespace

// Each part becomes its own element. Only the points and coincidences of imp_.Elemento are
// cleared, so the code, type and attributes set by the step carry over to every ring.
void MarcoCapaSHP::AñadeAnillos(const RegistroSHP& f, std::int32_t r) {
    cldGElto& e = imp_.Elemento;
    // A bad part start is reported and that ring left; the others still load.
    for (const ParteSHP& parte : PartesSHP(f)) {
        const std::int32_t p = parte.Parte;
        const std::int64_t primero = parte.Primero, n = parte.N;
        // The range is inclusive: Primero 10 with N 5 covers points 10 to 14.
        const std::int64_t ultimo = primero + n - 1;
        if (!parte.Valida) {
            Informe(prefijoError_ + "Puntero a puntos: " + std::to_string(primero) + " (" + std::to_string(n) +
                    ") Part: " + std::to_string(p) + " en registro " + std::to_string(r) + " de " + shp_);
            sistema().ProcesaEventos();
            continue;
        }
        e.BorraPuntos();
        e.BorraCoincidencias();
        imp_.NumPuntos = 0;
        // The buffer is reallocated to n + 6 slots when n is at least its size minus one; for
        // example, size 0 and n 4 give 10 slots. Discarding the old contents does no harm because
        // NumPuntos was just reset.
        if (n >= static_cast<std::int64_t>(imp_.Puntos.size()) - 1)
            imp_.Puntos.assign(static_cast<std::size_t>(n) + 6, PuntoXYZ{});
        bool validos = true;
        for (std::int64_t k = primero; k <= ultimo; ++k) {
            PuntoXYZ& q = imp_.Puntos[static_cast<std::size_t>(imp_.NumPuntos++)];
            const PuntoSHP& o = f.Puntos[static_cast<std::size_t>(k)];
            imp_.Transforma(o.X, o.Y, q.X, q.Y);
            q.Z = 0;
            // All points are still transformed after a bad one; once validos is false it stays
            // false.
            validos = validos && Finitos(q.X, q.Y);
        }
        if (!validos) {
            Informe(prefijoError_ + "Coordenadas no válidas: Part: " + std::to_string(p) + " en registro " +
                    std::to_string(r) + " de " + shp_);
            continue;
        }
        // Whether the ring is closed is judged on the source points, before cleaning.
        const bool cerrado = n >= 2 && MismoPunto(f.Puntos[static_cast<std::size_t>(primero)],
                                                  f.Puntos[static_cast<std::size_t>(ultimo)]);
        // The cleaning keeps a closed ring closed on its first point; a
        // polygon's ring left with fewer than 4 points encloses nothing.
        if (!DepuraLinea(imp_) || (Poligonos && cerrado && imp_.NumPuntos < 4)) continue;
        for (std::int32_t k = 0; k < imp_.NumPuntos; ++k) {
            const PuntoXYZ& q = imp_.Puntos[static_cast<std::size_t>(k)];
            e.AñadePunto(q.X, q.Y, q.Z);
        }
        // Elementos counts rings added, not records.
        if (Añade()) ++Elementos;
    }
}

// ---------------------------------------------------------------------------
// Lines

bool DepuraLinea(ImportacionSHP& imp) {
    // Cleans imp.Puntos in place and updates NumPuntos; a line left with fewer than 2 points is
    // refused.
    return imp.Geometria.DepuraPolilinea(0.022, imp.NumPuntos, imp.Puntos, 2) && imp.NumPuntos >= 2;
}

void LeerCapaLineas(ImportacionSHP& imp, const std::string& capa) {
    MarcoCapaSHP m(imp, capa, "LeerCapaLineas");
    // The ERRLIN layer is read without a notice when its SHP is missing.
    m.Silenciosa = capa == "ERRLIN";
    clDat& dat = imp.Dat();
    cldGElto& e = imp.Elemento;
    m.Lee(
        [&](const RegistroCapaSHP& reg) {
            const std::int16_t tipo = dat.TipoCodigo();
            const std::string nombre = dat.NombreCodigo();
            const std::string cabeza = m.Cabeza(reg.t);
            // Only the linear types 201, 202 and 203 are taken.
            if (tipo != 201 && tipo != 202 && tipo != 203) {
                m.Informe(cabeza + ") no es una entidad lineal.");
                return;
            }
            e.Borra();
            e.Codigo(nombre);
            e.Tipo(tipo);
            std::int32_t v = m.Entero("VIA");
            // A VIA below 1, negatives included, counts as no linear entity.
            if (v < 1) v = 0;
            const std::string registro = cabeza + "), Registro " + std::to_string(reg.r);
            if (tipo == 203) {
                // With bit 4 of the code's flags clear, the code is marked as a linear entity:
                // HayElin is set, and a missing number is reported unless Check5 is set. With the
                // bit set, any number found is reported and dropped.
                if ((dat.BanderasCodigo() & 4) == 0) {
                    e.HayElin(true);
                    if (v == 0 && !imp.Check5) m.Informe(registro + ". No se encontró el n. de entidad lineal.");
                } else {
                    e.HayElin(false);
                    if (v > 0) {
                        m.Informe(registro + ". Se encontró la entidad lineal n. " + std::to_string(v) +
                                  " en un código que no está marcado como entidad lineal.");
                        v = 0;
                    }
                }
                e.Elin(v);
            } else if (v > 0) {
                m.Informe(registro + ". Se encontró la entidad lineal n. " + std::to_string(v) +
                          " en un código que no es para entidades lineales.");
            }
            m.AñadeAnillos(*reg.forma, reg.r);
        },
        [&] { return std::to_string(m.Elementos) + " tramos."; });
}

// ---------------------------------------------------------------------------
// Points and texts

namespace {

// The size value of the current code: below 5 it counts as 5.
std::int32_t Tamaño(clDat& dat) { return std::max<std::int32_t>(dat.ValorCodigo(), 5); }

// Rounds to nearest: with h 5, 5 × 0.8 gives 4; with h 7, 7 × 0.8 = 5.6 gives 6.
std::int32_t Redondo(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// The type check of the point and text readers: the current code's type is
// one of `tipo` (301 or 101/302), or a label centroid of the general kind;
// otherwise the refusal `entidad` ("puntual", "textual") goes to the report.
// A code taken starts the element: cleared, coded, typed.
bool EmpiezaElemento(MarcoCapaSHP& m, cldGElto& e, clDat& dat, std::int32_t t, std::int16_t tipo1,
                     std::int16_t tipo2, const char* entidad) {
    const std::int16_t tipo = dat.TipoCodigo();
    // Only a 303 code with style 0 counts as a centroid here.
    const bool centroide = tipo == 303 && dat.EstiloCodigo() == 0;
    if (tipo != tipo1 && tipo != tipo2 && !centroide) {
        m.Informe(m.Cabeza(t) + ") no es una entidad " + entidad + ".");
        return false;
    }
    e.Borra();
    e.Codigo(dat.NombreCodigo());
    e.Tipo(tipo);
    if (centroide) e.Centroide(0);
    return true;
}

// The add step counting a centroid or another element by the type read back.
void AñadeContando(MarcoCapaSHP& m, cldGElto& e) {
    // A failed add is counted nowhere.
    if (!m.Añade()) return;
    if (e.Tipo() == 303)
        ++m.Centroides;
    else
        ++m.Elementos;
}

}  // namespace

// Takes types 101 and 302, plus centroids, and places each at the first point of its shape.
void LeerCapaPuntos(ImportacionSHP& imp, const std::string& capa) {
    MarcoCapaSHP m(imp, capa, "LeerCapaPuntos");
    clDat& dat = imp.Dat();
    cldGElto& e = imp.Elemento;
    m.Lee(
        [&](const RegistroCapaSHP& reg) {
            if (!EmpiezaElemento(m, e, dat, reg.t, 101, 302, "puntual")) return;
            const std::int16_t tipo = e.Tipo();
            const RegistroSHP& f = *reg.forma;
            if (f.Puntos.empty()) {
                m.Informe(m.PrefijoError() + "Registro " + std::to_string(reg.r) + " de " + m.Shp());
                return;
            }
            double x = 0, y = 0;
            imp.Transforma(f.Puntos[0].X, f.Puntos[0].Y, x, y);
            if (!Finitos(x, y)) return m.CoordenadasNoValidas(reg.r);
            const std::int32_t h = Tamaño(dat);
            const std::string a = defGeneral::QuitaBlancos(m.Texto("ATRIBUTO"));
            // A centroid takes its label from the code's second name, with height h, width 0.8h
            // and Z 0; for example, h 5 gives width 4.
            if (tipo == 303) {
                if (!a.empty()) e.AtrTextual = a;
                e.Rotulo(dat.NombreCodigo2());
                e.Alto(h);
                e.Ancho(Redondo(h * 0.8));
                e.Z0 = 0;
            } else {
                // COTA is read only for non-centroids and becomes Z0.
                const double z = m.Numero("COTA");
                // ATRIBUTO is stored only for type 101 here; a centroid keeps it in the branch
                // above.
                if (!a.empty() && tipo == 101) e.AtrTextual = a;
                if (tipo == 302) {
                    e.Alto(h);
                    // For 302, h 9 gives a width of 8.
                    e.Ancho(Redondo(h * 0.8889));
                } else {
                    // Type 101 sets only the width, to the size value.
                    e.Ancho(h);
                }
                e.Z0 = z;
            }
            e.Angulo = 0;
            e.X0 = x;
            e.Y0 = y;
            AñadeContando(m, e);
        },
        [&] {
            // The ALTIPUN summary counts its elements as heights and leaves centroids out.
            if (m.Capa() == "ALTIPUN") return std::to_string(m.Elementos) + " cotas.";
            if (m.Centroides == 0) return std::to_string(m.Elementos) + " puntos.";
            return std::to_string(m.Elementos) + " puntos - " + std::to_string(m.Centroides) + " centroides.";
        });
}

void LeerCapaTextos(ImportacionSHP& imp, const std::string& capa) {
    MarcoCapaSHP m(imp, capa, "LeerCapaTextos");
    clDat& dat = imp.Dat();
    cldGElto& e = imp.Elemento;
    m.Lee(
        [&](const RegistroCapaSHP& reg) {
            if (!EmpiezaElemento(m, e, dat, reg.t, 301, 301, "textual")) return;
            const std::string cabeza = m.Cabeza(reg.t);
            // An empty ROTULO falls back to the code's second name for a centroid; for a text it
            // is reported and the record is dropped.
            std::string s = defGeneral::QuitaBlancos(m.Texto("ROTULO"));
            if (e.Tipo() == 303) {
                if (s.empty()) s = dat.NombreCodigo2();
            } else if (s.empty()) {
                m.Informe(cabeza + "), Registro " + std::to_string(reg.r) + ". No se encontró el texto.");
                return;
            }
            e.Rotulo(s);
            const std::int32_t h = Tamaño(dat);
            e.Alto(h);
            e.Ancho(Redondo(h * 0.8));
            const RegistroSHP& f = *reg.forma;
            // The shape must be exactly one part of two points: the first is the anchor and the
            // second gives the direction. A record refused here leaves the element half built, but
            // the next record clears it in EmpiezaElemento.
            if (f.NumPartes != 1 || f.NumPuntos != 2 || f.Puntos.size() != 2) {
                m.Informe(cabeza + "), Registro " + std::to_string(reg.r) + ". NumParts= " +
                          std::to_string(f.NumPartes) + ". NumPoints= " + std::to_string(f.NumPuntos));
                return;
            }
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            imp.Transforma(f.Puntos[0].X, f.Puntos[0].Y, x0, y0);
            imp.Transforma(f.Puntos[1].X, f.Puntos[1].Y, x1, y1);
            if (!Finitos(x0, y0) || !Finitos(x1, y1)) return m.CoordenadasNoValidas(reg.r);
            e.Z0 = 0;
            e.X0 = x0;
            e.Y0 = y0;
            double angulo = 0;
            // The angle is the azimuth from the first point to the second, narrowed to float for
            // storage.
            imp.Geometria.DistanciaAzimut(angulo, x0, y0, x1, y1);
            e.Angulo = static_cast<float>(angulo);
            AñadeContando(m, e);
        },
        [&] {
            if (m.Centroides == 0) return std::to_string(m.Elementos) + " textos.";
            return std::to_string(m.Elementos) + " textos - " + std::to_string(m.Centroides) + " centroides.";
        });
}
