// Conversion between a stored element (its record, its run of points and its
// texts) and the element object: loading the current element into the work
// element, and storing the work element into the current record.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_indices.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"

namespace {

// Runs f; any failure leaves with its number and " (procedimiento)" added.
// A table that cannot grow any more counts as the run time's overflow.
template <class F>
void ConSufijo(const char* procedimiento, F&& f) {
    try {
        // ConProcedimiento is called with f itself, so the callable is neither copied nor moved
        // here.
        ConProcedimiento(procedimiento, f);
    } catch (const std::overflow_error&) {
        // The run time's overflow number replaces the table's own overflow_error, and the
        // procedure name is still added.
        ErrorSistema e(NumeroDesbordamiento, "Desbordamiento");
        e.AñadeProcedimiento(procedimiento);
        throw e;
    }
}

// The letter names the check that failed, as in the accessors of the current code.
[[noreturn]] void EltoNoValido(const char* letra) {
    LanzaError(51515, std::string("Elemento Gráfico no válido-") + letra);
}

// Any index out of use, NingunoLargo included, reads as an empty text.
std::string TextoEn(const TablaDoc<std::string>& t, std::int64_t i) { return t.EnUso(i) ? t.Datos[i] : std::string(); }

// A single-precision value of the record; a value beyond that range cannot
// be stored.
float Simple(double v) {
    // Infinities and NaN pass through unchanged; only a finite value beyond the float range
    // throws. Example: 1e39 throws, while 1e38 is stored.
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) LanzaDesbordamiento();
    return static_cast<float>(v);
}

// A 16-bit field of the record.
std::int16_t Corto(std::int64_t v) {
    if (v < -32768 || v > 32767) LanzaDesbordamiento();
    return static_cast<std::int16_t>(v);
}

// Whole number of a single-precision field, rounded to the nearest (halves
// to even), as a 16-bit value.
std::int16_t EnteroDe(float v) {
    // NaN fails both comparisons and throws. Halves round to even: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(static_cast<double>(v));
    if (!(r >= -32768 && r <= 32767)) LanzaDesbordamiento();
    return static_cast<std::int16_t>(r);
}

// The one-character text of an ANSI code held in a 16-bit field.
std::string CaracterDe(std::int32_t codigo) {
    // Codes outside 0 to 255 reject the whole element with letter "L".
    if (codigo < 0 || codigo > 255) EltoNoValido("L");
    return CodificaUtf8(CaracterAnsi(static_cast<std::uint8_t>(codigo)));
}

// ANSI code of the first character of a text (32 for an empty text).
std::int16_t CodigoDe(const std::string& texto) {
    if (texto.empty()) return 32;
    const int c = CodigoAnsi(DecodificaUtf8(SubcadenaCaracteres(texto, 0, 1)).front());
    // A character with no ANSI code is stored as '_'.
    return static_cast<std::int16_t>(c < 0 ? '_' : c);
}

// The label of an element, empty when it has none.
std::string RotuloDe(const cldGElto& e) {
    // A failing Rotulo is read as no label, so storing a labelless element still works.
    try {
        return e.Rotulo();
    } catch (const ErrorSistema&) {
        return "";
    }
}

// A dimension end stored as its offset from the insertion point in
// thousandths, limited to the 32-bit range and rounded halves to even.
std::int32_t Milesimas(double origen, double extremo) {
    // Stored as insertion point minus end, so loading rebuilds the end as X0 minus Largo / 1000.
    // Example: origin 100.0 and end 99.5 give 500. NaN throws, and values beyond the 32-bit range
    // are clamped.
    double v = (origen - extremo) * 1000.0;
    if (std::isnan(v)) LanzaDesbordamiento();
    v = std::clamp(v, -2147483647.0, 2147483647.0);
    return static_cast<std::int32_t>(std::nearbyint(v));
}

}  // namespace

// ---------------------------------------------------------------------------
// Loading

void clDat::CompruebaEltoActual(const char* letra) const {
    // Checks only that the element and its used-code entry exist with a code type; the link to the
    // code table is checked by LeeElto and CargaElto.
    if (!Elementos.EnUso(EltoActual)) EltoNoValido(letra);
    const RegElemento& r = Elementos.Datos[EltoActual];
    if (!CodigosUsados.EnUso(r.CodigoUsado) || !defGraf::EsTipoCodigo(CodigosUsados.Datos[r.CodigoUsado].Tipo))
        EltoNoValido(letra);
}

// Returns the work element itself; the next load clears and refills the same object.
cldGElto& clDat::LeeElto() {
    CompruebaInicializado();
    CompruebaEltoActual("L");
    const RegCodigoUsado& u = CodigosUsados.Datos[Elementos.Datos[EltoActual].CodigoUsado];
    if (!Codigos.EnUso(u.IndCodigo)) EltoNoValido("cd");
    if (Codigos.Datos[u.IndCodigo].Tipo != u.Tipo) EltoNoValido("tp");
    CargaElto();
    return *eltoTrabajo_;
}

std::int32_t clDat::IdElto() const {
    CompruebaInicializado();
    CompruebaEltoActual("I");
    return Elementos.Datos[EltoActual].Id;
}

// 'centroide' stays -1 unless the code has type 303 or 102; an element whose used entry has no
// code gives type 0.
std::int16_t clDat::TipoElto(std::int16_t& centroide) const {
    CompruebaInicializado();
    CompruebaEltoActual("I");
    centroide = -1;
    const std::int32_t c = CodigoDeUsado(Elementos.Datos[EltoActual].CodigoUsado);
    if (c < 0) return 0;
    const RegCodigo& r = Codigos.Datos[c];
    if (r.Tipo == 303 || r.Tipo == 102) centroide = r.Estilo;
    return r.Tipo;
}

void clDat::CargaElto() {
    cldGElto& E = *eltoTrabajo_;
    ConSufijo("clDat dGs->dGElto", [&] {
        // Clearing comes first, so a load that fails partway leaves only the fields set before the
        // failure.
        E.Borra();
        CompruebaEltoActual("L");
        const RegElemento R = Elementos.Datos[EltoActual];
        const RegCodigoUsado& U = CodigosUsados.Datos[R.CodigoUsado];
        if (!Codigos.EnUso(U.IndCodigo)) EltoNoValido("cd");
        const RegCodigo& C = Codigos.Datos[U.IndCodigo];
        if (C.Tipo != U.Tipo) EltoNoValido("tp");

        E.Codigo(U.Nombre);
        E.DescCodigo = defGeneral::QuitaBlancos(C.Descripcion);
        // Every element loads the document's first reference scale.
        E.Escala = Cabecera.EscalaRef[0];
        E.Nivel = C.Nivel;
        E.Id(R.Id);
        E.Tipo(U.Tipo);
        const std::int16_t t = U.Tipo;
        E.SuperCodigo = TextoEn(TextosSuperCodigos, R.TxtSuperCodigo);
        E.AtrImagen = TextoEn(TextosAtributos, R.TxtAtrImagen);
        E.AtrTextual = TextoEn(TextosAtributos, R.TxtAtrTextual);

        std::int16_t s = 0;
        if (t == 102 || t == 303) {
            E.Centroide(C.Estilo);
            s = C.Estilo;
            // MUC centroids keep their style in Entero3 and their reference text in Largo1.
            if (t == 303 && defDat::EsEstiloMUC(s)) {
                E.Estilo(R.Entero3);
                // A MUC centroid stored without a reference loads without one,
                // so that it stays readable and editable.
                const std::string ref = TextoEn(TextosNombres, R.Largo1);
                if (!defGeneral::QuitaBlancos(ref).empty()) E.RefCat(ref);
            }
        }
        // Same bit test as EsEntidadLineal: bit 4 clear means the line carries Elin.
        if (t == 203) E.HayElin((C.Banderas & 4) == 0);
        if (t == 301 || t == 303 || t == 311) {
            // Label indices below 32 read as no label; GuardaTextoRotulo lifts Ultimo to at least
            // 31 before taking an entry.
            E.Rotulo(R.Indice >= 32 ? TextoEn(TextosRotulos, R.Indice) : std::string());
            // Style 1330 shows the label "0000" as "0".
            if (t == 303 && s == 1330 && RotuloDe(E) == "0000") E.Rotulo("0");
        }

        double X = R.X0, Y = R.Y0;
        TransformaPunto(X, Y);
        // Under a transformation, the stored angle is turned by transAngulo_.
        const float angulo = hayTransformacion_ ? static_cast<float>(R.Simple2 - transAngulo_) : R.Simple2;
        switch (t) {
        case 101:
        case 102:
            E.X0 = X;
            E.Y0 = Y;
            E.Z0 = R.Simple3;
            E.Ancho(EnteroDe(R.Simple1));
            E.Angulo = angulo;
            break;
        case 111:
            E.X0 = X;
            E.Y0 = Y;
            E.Z0 = R.Simple3;
            E.Ancho(EnteroDe(R.Simple1));
            E.Imagen = TextoEn(TextosNombres, R.Indice);
            break;
        case 201:
        case 202:
        case 203:
        case 401:
            // Lines keep their points as offsets from X0, Y0, which GuardaPuntos sets to the
            // bounding-box minimum; type 401 leaves Z0 unset.
            if (!CargaPuntosElemento(R, t, E, false)) EltoNoValido("P");
            if (t != 401) E.Z0 = R.Simple3;
            break;
        case 301:
        case 302:
        case 303:
            E.X0 = X;
            E.Y0 = Y;
            E.Z0 = R.Simple3;
            E.Ancho(R.Entero4);
            E.Alto(EnteroDe(R.Simple1));
            E.Angulo = angulo;
            if (t == 303) CargaAtributosCatastrales(R, s, E);
            break;
        case 311: {
            E.X0 = X;
            E.Y0 = Y;
            E.Ancho(R.Entero4);
            E.Alto(EnteroDe(R.Simple1));
            E.Angulo = angulo;
            // The dimension distance is scaled by the same transformation as the points.
            E.AcotDist = hayTransformacion_ ? R.Simple3 * transFactor_ : R.Simple3;
            // The ends are rebuilt from the untransformed X0 and Y0, then transformed. Example: X0
            // 100 and Largo1 500 give 99.5.
            E.AcotX1 = R.X0 - R.Largo1 / 1000.0;
            E.AcotY1 = R.Y0 - R.Largo2 / 1000.0;
            TransformaPunto(E.AcotX1, E.AcotY1);
            E.AcotX2 = R.X0 - R.Largo3 / 1000.0;
            E.AcotY2 = R.Y0 - R.Largo4 / 1000.0;
            TransformaPunto(E.AcotX2, E.AcotY2);
            E.AcotDesp(R.Entero3);
            break;
        }
        default:
            break;
        }

        // Elin negative loads as 0. Up to three coincidences come from the pairs Entero1 to 3 with
        // Largo2 to 4; a slot whose used entry is unused, or not linked to a code of its own type,
        // is skipped.
        if (t == 201 || t == 203) {
            E.Elin(R.Largo1 < 0 ? 0 : R.Largo1);
            const std::pair<std::int16_t, std::int32_t> ranuras[] = {
                {R.Entero1, R.Largo2}, {R.Entero2, R.Largo3}, {R.Entero3, R.Largo4}};
            for (auto [u, elin] : ranuras) {
                if (!CodigosUsados.EnUso(u)) continue;
                const RegCodigoUsado& cu = CodigosUsados.Datos[u];
                if (!Codigos.EnUso(cu.IndCodigo) || !defGraf::EsTipoCodigo(cu.Tipo) ||
                    cu.Tipo != Codigos.Datos[cu.IndCodigo].Tipo)
                    continue;
                E.AñadeCoincidencia(elin < 0 ? 0 : elin, cu.Nombre);
            }
        }
        if (t == 102 || t == 303) CargaSuperficie(R, E);
    });
}

// Reads R.Entero4 points starting at R.Indice, from the 3D table for type 203 and from the 2D
// table otherwise; 'alReves' reads them last to first. A count of zero or less loads nothing and
// succeeds. Only the first index and the last entry are checked before reading.
bool clDat::CargaPuntosElemento(const RegElemento& R, std::int16_t t, cldGElto& E, bool alReves) {
    const std::int64_t n = R.Entero4;
    if (n <= 0) return true;
    const std::int64_t primero = R.Indice;
    const std::int64_t ultimo = primero + n - 1;
    const bool tresD = t == 203;
    if (primero < 0 || (tresD ? !Puntos3D.EnUso(ultimo) : !Puntos2D.EnUso(ultimo))) return false;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t i = alReves ? ultimo - k : primero + k;
        double x, y, z;
        if (tresD) {
            const RegPunto3D& p = Puntos3D.Datos[i];
            x = R.X0 + static_cast<double>(p.DX);
            y = R.Y0 + static_cast<double>(p.DY);
            z = p.Z;
        } else {
            const RegPunto2D& p = Puntos2D.Datos[i];
            x = R.X0 + static_cast<double>(p.DX);
            y = R.Y0 + static_cast<double>(p.DY);
            // 2D points take the record's Z for type 202 and 0 for every other type.
            z = t == 202 ? R.Simple3 : 0.0;
        }
        TransformaPunto(x, y);
        E.AñadePunto(x, y, z);
    }
    return true;
}

void clDat::CargaAtributosCatastrales(const RegElemento& R, std::int16_t s, cldGElto& E) {
    switch (s) {
    case 1130: case 1140: case 1150: case 1230: case 1240:
        E.Plano(TextoEn(TextosNombres, R.Largo1));
        break;
    default:
        break;
    }
    // Entero3 is read as unsigned 16 bits: the high byte gives the first character and the low
    // byte the second, each cut to 7 bits. Example: 0x4142 gives "AB".
    auto caractIni = [&] {
        const std::int32_t v = static_cast<std::uint16_t>(R.Entero3);
        E.CaractIni(CaracterDe((v >> 8) & 127) + CaracterDe(v & 127));
    };
    switch (s) {
    case 1130:
        E.Manzana(R.Largo2);
        E.Parcela(R.Largo3);
        break;
    case 1140:
        E.Manzana(R.Largo2);
        E.Parcela(R.Largo3);
        E.Via(R.Largo4);
        E.Policia(R.Entero1);
        E.Duplicado(CaracterDe(R.Entero2));
        break;
    case 1150:
        E.Manzana(R.Largo2);
        break;
    case 1230:
        E.Cuadricula(Corto(R.Largo2));
        E.Parcela(R.Largo3);
        caractIni();
        break;
    case 1240:
        E.Cuadricula(Corto(R.Largo2));
        E.Parcela(R.Largo3);
        E.Via(R.Largo4);
        E.Policia(R.Entero1);
        E.Duplicado(CaracterDe(R.Entero2));
        caractIni();
        break;
    case 1330:
    case 1340:
    case 1350:
        E.EntMenor(R.Entero1);
        E.ZonaCon(R.Entero2);
        E.Poligono(Corto(R.Largo2));
        if (s != 1350) E.Parcela(R.Largo3);
        if (s == 1330) E.Abstracta = (R.Entero3 & 3) != 0;
        break;
    case 1415: {
        // Door and staircase characters must be codes from 0 to 255; blanks from padding are
        // trimmed away again.
        E.Puerta = defGeneral::QuitaBlancos(CaracterDe(R.Entero1) + CaracterDe(R.Entero2) + CaracterDe(R.Entero3));
        E.Escalera = defGeneral::QuitaBlancos(CaracterDe(R.Largo2) + CaracterDe(R.Largo3));
        // Largo4 holds the high nine digits and Largo1 the low nine of the sketch surface in
        // thousandths; they are joined in that order and divided by 1000.
        const std::string cifras =
            defGeneral::FormatoNumeroFijo(R.Largo4, 9, 0) + defGeneral::FormatoNumeroFijo(R.Largo1, 9, 0);
        E.SpCroquis = defGeneral::ValNum(cifras) / 1000.0;
        break;
    }
    case 1540:
        E.Via(R.Largo4);
        E.Policia(R.Entero1);
        E.Duplicado(CaracterDe(R.Entero2));
        E.Paraje(R.Largo3);
        break;
    default:
        break;
    }
}

// SpEstado is 0 when the document has no surfaces, 1 when the level is missing or its state is not
// 2 or 3, 2 for state 2 and 4 for state 3; only states 2 and 3 go on to load boundaries and
// values.
void clDat::CargaSuperficie(const RegElemento& R, cldGElto& E) {
    if ((Cabecera.Indicadores & IndHaySuperficies) == 0) {
        E.SpEstado(0);
        return;
    }
    if (!NivelesSuperficie.EnUso(R.IndSuperficie)) {
        E.SpEstado(1);
        return;
    }
    const RegNivelSuperficie& N = NivelesSuperficie.Datos[R.IndSuperficie];
    if (N.Estado != 2 && N.Estado != 3) {
        E.SpEstado(1);
        return;
    }
    E.SpEstado(N.Estado == 2 ? 2 : 4);

    // A run of the surface value list that lies inside the list.
    auto dentro = [&](std::int64_t n, std::int64_t f) {
        return n >= 1 && f >= 0 && ListaSuperficies.EnUso(f + n - 1);
    };
    const std::int64_t n = N.NumLineas, f = N.PrimeraLinea;
    if (dentro(n, f)) {
        for (std::int64_t j = 0; j < n; ++j) {
            // A negative entry names an element to be read in reverse; only lines of type 201 or
            // 203 add points, appended in list order.
            std::int64_t v = ListaSuperficies.Datos[f + j];
            const bool alReves = v < 0;
            if (alReves) v = -v;
            if (!Elementos.EnUso(v)) continue;
            const RegElemento& L = Elementos.Datos[v];
            if (!CodigosUsados.EnUso(L.CodigoUsado)) continue;
            const std::int16_t tl = CodigosUsados.Datos[L.CodigoUsado].Tipo;
            if (tl != 201 && tl != 203) continue;
            CargaPuntosElemento(L, tl, E, alReves);
        }
    }
    const std::int64_t m = N.NumLinderos, g = N.PrimerLindero;
    if (dentro(m, g)) {
        bool separador = false;
        for (std::int64_t j = 0; j < m; ++j) {
            const std::int32_t w = ListaSuperficies.Datos[g + j];
            // The -1 marker is added once, at the first negative entry; entries naming unused
            // elements are dropped.
            if (w < 0) {
                if (!separador) E.AñadeLindero(-1);
                separador = true;
            } else if (Elementos.EnUso(w)) {
                E.AñadeLindero(Elementos.Datos[w].Id);
            }
        }
    }
    E.Superficie(N.Superficie);
    E.SpGeom(N.SpGeom);
    E.Perimetro(N.Perimetro);
}

// ---------------------------------------------------------------------------
// Storing

void clDat::GuardaElto() {
    cldGElto& E = *eltoTrabajo_;
    ConSufijo("clDat dGElto->dGs", [&] {
        // The record is addressed by its index throughout: nothing below
        // grows the element table.
        const std::int32_t i = EltoActual;
        if (!Elementos.EnUso(i)) EltoNoValido("L");
        E.CompruebaTextos();
        auto R = [&]() -> RegElemento& { return Elementos.Datos[i]; };

        // The record is filed under the walk's current code, not under the code name held by E.
        R().CodigoUsado = BuscaCodigoUsado();
        const RegCodigoUsado& U = CodigosUsados.Datos[R().CodigoUsado];
        const std::int16_t t = U.Tipo;
        // A used entry with no linked code gives style 0, which matches none of the cadastral
        // cases.
        const std::int16_t s = Codigos.EnUso(U.IndCodigo) ? Codigos.Datos[U.IndCodigo].Estilo : 0;

        R().TxtSuperCodigo = GuardaTextoSuperCodigo(E.SuperCodigo);
        // Every store resets state, surface link and Id, whatever the record held before.
        R().Estado = 0;
        R().IndSuperficie = NingunoLargo;
        R().Id = NingunoLargo;

        // Clears the trailing fields; cadastral attributes and coincidences are written after it,
        // so it cannot wipe them.
        auto colaComun = [&] {
            R().Entero1 = R().Entero2 = R().Entero3 = NingunoCorto;
            R().Largo1 = R().Largo2 = R().Largo3 = R().Largo4 = 0;
        };
        auto atributos = [&] {
            R().TxtAtrTextual = GuardaTextoAtributo(E.AtrTextual);
            R().TxtAtrImagen = GuardaTextoAtributo(E.AtrImagen);
        };
        auto sinAtributos = [&] { R().TxtAtrTextual = R().TxtAtrImagen = NingunoLargo; };
        // X0, Y0 become the bounding-box minimum and Simple1, Simple2 its width and height.
        // Example: points (10,20) and (13,24) give X0 10, Y0 20, sizes 3 and 4, and offsets (0,0)
        // and (3,4). The point count must fit in 16 bits.
        auto linea = [&](bool tresD) {
            R().X0 = E.XMin();
            R().Y0 = E.YMin();
            R().Entero4 = Corto(E.NPuntos());
            R().Indice = tresD ? GuardaPuntos3D(R().X0, R().Y0, R().Entero4)
                               : GuardaPuntos2D(R().X0, R().Y0, R().Entero4);
            R().Simple1 = Simple(E.XMax() - R().X0);
            R().Simple2 = Simple(E.YMax() - R().Y0);
        };
        // A point-like element also widens the document extent with its own Z.
        auto puntual = [&] {
            R().X0 = E.X0;
            R().Y0 = E.Y0;
            R().Simple3 = Simple(E.Z0);
            AmpliaExtension(E.X0, E.Y0, E.Z0);
        };

        switch (t) {
        case 101:
        case 102:
        case 111:
            // Only type 111 stores a text, its image name; 101 and 102 store none.
            R().Indice = t == 111 ? GuardaTextoNombre(E.Imagen) : NingunoLargo;
            puntual();
            R().Simple1 = Simple(E.Ancho());
            R().Simple2 = t == 111 ? 0.0f : E.Angulo;
            atributos();
            colaComun();
            R().Entero4 = 0;
            break;
        case 201:
        case 202:
        case 401:
            // A type 401 line is closed before its points are counted and stored.
            if (t == 401) E.CierraLinea();
            linea(false);
            // Simple3 is 0 for 201, the element's Z for 202 and its surface for 401.
            R().Simple3 = t == 201 ? 0.0f : Simple(t == 202 ? E.Z0 : E.Superficie());
            if (t == 202) {
                AmpliaExtension(E.XMin(), E.YMin(), E.Z0);
                AmpliaExtension(E.XMax(), E.YMax(), E.Z0);
            } else {
                // Lines without their own Z widen the extent at the document's ZMin.
                AmpliaExtension(E.XMin(), E.YMin(), Cabecera.ZMin);
                AmpliaExtension(E.XMax(), E.YMax(), Cabecera.ZMin);
            }
            if (t == 201) atributos();
            else sinAtributos();
            colaComun();
            break;
        case 203:
            linea(true);
            R().Simple3 = Simple(E.ZMax());
            AmpliaExtension(E.XMin(), E.YMin(), E.ZMin());
            AmpliaExtension(E.XMax(), E.YMax(), E.ZMax());
            atributos();
            colaComun();
            break;
        case 301:
        case 302:
        case 303:
            // Type 302 stores no label.
            R().Indice = t == 302 ? NingunoLargo : GuardaTextoRotulo(RotuloDe(E));
            puntual();
            R().Entero4 = E.Ancho();
            R().Simple1 = E.Alto();
            R().Simple2 = E.Angulo;
            if (t == 302) sinAtributos();
            else atributos();
            colaComun();
            if (t == 303) GuardaAtributosCatastrales(R(), s, E);
            break;
        case 311:
            R().Indice = GuardaTextoRotulo(RotuloDe(E));
            R().X0 = E.X0;
            R().Y0 = E.Y0;
            R().Entero4 = E.Ancho();
            R().Simple1 = E.Alto();
            R().Simple2 = E.Angulo;
            AmpliaExtension(E.AcotX1, E.AcotY1, Cabecera.ZMin);
            AmpliaExtension(E.AcotX2, E.AcotY2, Cabecera.ZMin);
            R().Simple3 = Simple(E.AcotDist);
            R().Entero3 = E.AcotDesp();
            // Offsets are taken from the untransformed ends; see Milesimas for the sign and the
            // example.
            R().Largo1 = Milesimas(E.X0, E.AcotX1);
            R().Largo2 = Milesimas(E.Y0, E.AcotY1);
            R().Largo3 = Milesimas(E.X0, E.AcotX2);
            R().Largo4 = Milesimas(E.Y0, E.AcotY2);
            sinAtributos();
            R().Entero1 = R().Entero2 = NingunoCorto;
            break;
        default:
            break;
        }

        if (t == 201 || t == 203) {
            // Type 201 keeps the 0 that colaComun left in Largo1, so it loads back as Elin 0.
            if (t == 203) R().Largo1 = E.Elin();
            std::int16_t RegElemento::* const cortos[] = {&RegElemento::Entero1, &RegElemento::Entero2,
                                                          &RegElemento::Entero3};
            std::int32_t RegElemento::* const largos[] = {&RegElemento::Largo2, &RegElemento::Largo3,
                                                          &RegElemento::Largo4};
            std::int32_t elin;
            std::string nombre;
            int k = 0;
            // At most three coincidences are stored and any further ones are ignored; each name
            // must be an existing code and gets a used entry of its own.
            for (bool hay = E.PrimeraCoincidencia(); hay && k < 3; ++k) {
                if (!E.LeeCoincidencia(elin, nombre)) break;
                R().*cortos[k] = BuscaCodigoCoincidente(nombre);
                R().*largos[k] = elin;
            }
        }
    });
}

void clDat::GuardaAtributosCatastrales(RegElemento& R, std::int16_t s, cldGElto& E) {
    // Each case writes the same fields that CargaAtributosCatastrales reads for that style.
    auto plano = [&] { R.Largo1 = GuardaTextoNombre(E.Plano()); };
    auto portal = [&] {
        R.Entero1 = E.Policia();
        R.Entero2 = CodigoDe(E.Duplicado());
    };
    // Packs the ANSI codes of the first and last characters, each cut to 7 bits, high byte first.
    // Example: "AB" gives 65 * 256 + 66 = 16706, and an empty text gives 32 * 256 + 32 = 8224.
    auto caractIni = [&] {
        const std::string ci = E.CaractIni();
        const std::int32_t n = static_cast<std::int32_t>(LongitudCaracteres(ci));
        const std::int32_t alto = CodigoDe(ci) & 127;
        const std::int32_t bajo = CodigoDe(SubcadenaCaracteres(ci, n > 0 ? n - 1 : 0)) & 127;
        R.Entero3 = static_cast<std::int16_t>(alto * 256 + bajo);
    };
    switch (s) {
    case 1130:
    case 1140:
        plano();
        R.Largo2 = E.Manzana();
        R.Largo3 = E.Parcela();
        if (s == 1140) {
            portal();
            R.Largo4 = E.Via();
        }
        break;
    case 1150:
        plano();
        R.Largo2 = E.Manzana();
        break;
    case 1230:
    case 1240:
        caractIni();
        plano();
        R.Largo2 = E.Cuadricula();
        R.Largo3 = E.Parcela();
        if (s == 1240) {
            portal();
            R.Largo4 = E.Via();
        }
        break;
    case 1330:
    case 1340:
    case 1350:
        R.Entero1 = E.EntMenor();
        R.Entero2 = E.ZonaCon();
        // Loading reads any of the two low bits as abstract, so 3 and 0 are the only values
        // written.
        if (s == 1330) R.Entero3 = E.Abstracta ? 3 : 0;
        R.Largo2 = E.Poligono();
        if (s != 1350) R.Largo3 = E.Parcela();
        break;
    case 1415: {
        // Padding guarantees three door characters and two staircase characters, blanks where the
        // text is shorter.
        const std::string puerta = defGeneral::QuitaBlancos(E.Puerta) + "   ";
        const std::string escalera = defGeneral::QuitaBlancos(E.Escalera) + "  ";
        R.Entero1 = CodigoDe(SubcadenaCaracteres(puerta, 0, 1));
        R.Entero2 = CodigoDe(SubcadenaCaracteres(puerta, 1, 1));
        R.Entero3 = CodigoDe(SubcadenaCaracteres(puerta, 2, 1));
        R.Largo2 = CodigoDe(SubcadenaCaracteres(escalera, 0, 1));
        R.Largo3 = CodigoDe(SubcadenaCaracteres(escalera, 1, 1));
        // The 18-character figure of thousandths is split: the last nine characters go to Largo1
        // and the first nine to Largo4.
        const std::string cifras = defGeneral::FormatoNumeroFijo(E.SpCroquis * 1000.0, 18, 0);
        const std::size_t n = cifras.size();
        R.Largo1 = static_cast<std::int32_t>(std::nearbyint(defGeneral::ValNum(cifras.substr(n - 9))));
        R.Largo4 = static_cast<std::int32_t>(std::nearbyint(defGeneral::ValNum(cifras.substr(0, 9))));
        break;
    }
    case 1531:
    case 1536:
    case 1540:
    case 1550:
        if (s == 1540) portal();
        R.Entero3 = E.Estilo();
        R.Largo1 = GuardaTextoNombre(E.RefCat());
        if (s == 1540) {
            R.Largo3 = E.Paraje();
            R.Largo4 = E.Via();
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Used codes, points and texts of a store

std::int16_t clDat::BuscaCodigoUsado() {
    // The index must fit the 16-bit CodigoUsado field, so table growth stops at 32767.
    if (CodigosUsados.Ultimo >= 32767) LanzaError(51513, "Demasiados códigos usados.");
    if (!CodigoValido(CodigoActual)) LanzaError(51511, "El código no existe.");
    const RegCodigo& C = Codigos.Datos[CodigoActual];
    if (CodigosUsados.Ultimo < 0) {
        CodigosUsados.Vacia();
    } else {
        std::int32_t i = -1;
        std::int16_t estilo = 0;
        const std::int16_t tipo = IndiceCodigoUsado(C.Nombre, i, estilo);
        // An existing entry is reused: it is relinked if it lost its code, and rejected with 51512
        // if its type differs from the current code's.
        if (tipo != 0) {
            if (CodigosUsados.Datos[i].IndCodigo < 0) RehaceCodigosUsados();
            if (tipo != C.Tipo) LanzaError(51512, "No coinciden los Tipos del Código " + defGeneral::QuitaBlancos(C.Nombre));
            return static_cast<std::int16_t>(i);
        }
    }
    // Otherwise a new entry links the current code's name, type and index.
    const std::int32_t i = CodigosUsados.TomaEntrada();
    RegCodigoUsado& u = CodigosUsados.Datos[i];
    u.Tipo = C.Tipo;
    u.IndCodigo = CodigoActual;
    u.Nombre = C.Nombre;
    return static_cast<std::int16_t>(i);
}

// Makes the named code current only for the lookup; the previous current code comes back both on
// success and on a throw.
std::int16_t clDat::BuscaCodigoCoincidente(const std::string& nombre) {
    const std::int32_t actual = CodigoActual;
    const std::int32_t i = BuscaIndiceCodigo(nombre);
    if (i < 0) LanzaError(51511, "El código coincidente " + nombre + " no existe (clDat)");
    CodigoActual = i;
    try {
        const std::int16_t r = BuscaCodigoUsado();
        CodigoActual = actual;
        return r;
    } catch (...) {
        CodigoActual = actual;
        throw;
    }
}

std::int32_t clDat::GuardaPuntos2D(double X0, double Y0, std::int16_t n) {
    return GuardaPuntos(X0, Y0, n, false);
}

std::int32_t clDat::GuardaPuntos3D(double X0, double Y0, std::int16_t n) {
    return GuardaPuntos(X0, Y0, n, true);
}

// Takes one table entry per point read from E and stores it as float offsets from X0, Y0; it
// returns the first index, from which CargaPuntosElemento reads the run back. A count that differs
// from 'n' throws 51518 after the entries are taken; no points at all return 0.
std::int32_t clDat::GuardaPuntos(double X0, double Y0, std::int16_t n, bool tresD) {
    cldGElto& E = *eltoTrabajo_;
    std::int32_t primero = 0;
    std::int32_t cuenta = 0;
    double x, y, z;
    E.PrimerPunto();
    while (E.LeePunto(x, y, z)) {
        const std::int32_t i = tresD ? Puntos3D.TomaEntrada() : Puntos2D.TomaEntrada();
        if (cuenta == 0) primero = i;
        if (tresD) Puntos3D.Datos[i] = RegPunto3D{Simple(x - X0), Simple(y - Y0), Simple(z)};
        else Puntos2D.Datos[i] = RegPunto2D{Simple(x - X0), Simple(y - Y0)};
        // The check comes before counting the point, so the 32768th point read throws.
        if (cuenta == 32767) LanzaDesbordamiento();
        ++cuenta;
    }
    if (cuenta != n)
        LanzaError(51518, tresD ? "No coincide el número de puntos 3D" : "No coincide el número de puntos 2D");
    return primero;
}

// Stores a trimmed text once: a later text equal to it, letter case aside, gets the same index,
// and an empty text gives NingunoLargo. TextosNombres uses the names index, and any other table
// the super-codes index.
std::int32_t clDat::GuardaTextoCompartido(TablaDoc<std::string>& tabla, const std::string& texto) {
    const std::string t = defGeneral::QuitaBlancos(texto);
    if (t.empty()) return NingunoLargo;
    if (tabla.Ultimo < 0) tabla.Vacia();
    std::string buscado = defGeneral::Mayusculas(t);
    // The index answers what a walk from entry 0 would: the first entry equal
    // to the text, letter case aside. Entries added since it was last brought
    // up to date are indexed first; a table that shrank is indexed anew.
    IndiceTextos& indice = &tabla == &TextosNombres ? Indices().nombres : Indices().superCodigos;
    if (indice.hasta > tabla.Ultimo) indice = {};
    for (std::int32_t i = indice.hasta + 1; i <= tabla.Ultimo && tabla.Valido(i); ++i)
        indice.Añade(defGeneral::Mayusculas(tabla.Datos[i]), i);
    if (const std::int32_t e = indice.Busca(buscado); e >= 0) return e;
    const std::int32_t i = tabla.TomaEntrada();
    tabla.Datos[i] = t;
    // The new entry joins the index only when the index already reached the entry before it;
    // otherwise the next call indexes it.
    if (indice.hasta == i - 1) indice.Añade(std::move(buscado), i);
    return i;
}

std::int32_t clDat::GuardaTextoSuperCodigo(const std::string& texto) {
    return GuardaTextoCompartido(TextosSuperCodigos, texto);
}

std::int32_t clDat::GuardaTextoNombre(const std::string& texto) { return GuardaTextoCompartido(TextosNombres, texto); }

// Attribute texts are never shared: each store takes a new entry, even for a repeated text.
std::int32_t clDat::GuardaTextoAtributo(const std::string& texto) {
    const std::string t = defGeneral::QuitaBlancos(texto);
    if (t.empty()) return NingunoLargo;
    if (TextosAtributos.Ultimo < 0) TextosAtributos.Vacia();
    const std::int32_t i = TextosAtributos.TomaEntrada();
    TextosAtributos.Datos[i] = t;
    return i;
}

std::int32_t clDat::GuardaTextoRotulo(const std::string& texto) {
    const std::string t = defGeneral::QuitaBlancos(texto);
    if (t.empty()) return NingunoLargo;
    // Label entries start after index 31, which loading reads as no label.
    if (TextosRotulos.Ultimo < 31) TextosRotulos.Ultimo = 31;
    const std::int32_t i = TextosRotulos.TomaEntrada();
    TextosRotulos.Datos[i] = t;
    return i;
}
