/*
 * Reads one floor of a parcel from its floor-plan DXF into the graphic file that
 * ImportacionFXCC::AbrirPlanta opens in DocPlanta. Lee walks the ENTITIES section and takes each
 * layer name through CapaDePlanta and CodigoDeCapa to a code of the floor document. Maneja then
 * turns lines, polylines with their vertices, and texts into elements, building each in the shared
 * elto_. Centroid labels, surface texts and dimension lines and texts are only collected while
 * reading. Acabados then pairs them by distance through Rejilla and MasCercano and adds the
 * results. CompruebaCoordenadas keeps the point count and bounding box that the report line shows.
 */
#include "sketch/fxcc/LectorPlantaDXF.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/base/ErrorSistema.h"
#include "core/base/GruposDXF.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"
#include "sketch/fxcc/ImportacionFXCC.h"

using defGeneral::FormatoNumero;
using defGeneral::QuitaBlancos;

namespace {

using Entidad = TipoEntidadDXF;

// A point outside this range on any axis is reported and left out of the point count and bounds.
constexpr double MinimoCoordenada = -500000.0;
constexpr double MaximoCoordenada = 10000000.0;

bool EsCodigoLinea(const std::string& c) { return c == "LP" || c == "LI" || c == "LS" || c == "LT" || c == "LC"; }
// A line code only becomes an element when its code type is 201 or 203.
bool EsTipoLinea(std::int16_t t) { return t == 201 || t == 203; }

std::string F2(double v) { return FormatoNumero(v, 1, 2); }
std::string F3(double v) { return FormatoNumero(v, 1, 3); }

// A text width from its height: 0.8 of it, halves to the even number.
std::int32_t AnchoDeAlto(std::int32_t alto) { return static_cast<std::int32_t>(std::nearbyint(alto * 0.8)); }

// The points kept for the pairings of the finishing steps, bucketed in
// square cells as wide as the pairing's tolerance: whatever lies nearer than
// the tolerance is in the point's cell or in one of the eight around it.
class Rejilla {
public:
    explicit Rejilla(double paso) : paso_(paso) {}
    void Pon(std::size_t i, double x, double y) { celdas_[Clave(Celda(x), Celda(y))].push_back(i); }
    // Every index near (x, y), in no particular order.
    template <class F>
    void Cercanos(double x, double y, F&& f) const {
        // A point nearer than paso differs by less than paso on each axis, so its cell index
        // differs by at most one. The 3×3 scan therefore misses none, though it also yields
        // farther points that the caller must filter.
        const std::int64_t cx = Celda(x), cy = Celda(y);
        for (std::int64_t i = cx - 1; i <= cx + 1; ++i)
            for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
                const auto it = celdas_.find(Clave(i, j));
                if (it != celdas_.end())
                    for (const std::size_t k : it->second) f(k);
            }
    }

private:
    // Far cells are clamped together: they stay correct, only slower.
    static constexpr std::int64_t Limite = std::int64_t{1} << 30;
    // Example with paso 0.5: x = 1.2 falls in cell floor(2.4) = 2, and y = -0.1 in cell -1.
    std::int64_t Celda(double v) const {
        const double c = std::floor(v / paso_);
        // The negated test also sends NaN to the lowest cell instead of converting it.
        if (!(c > -static_cast<double>(Limite))) return -Limite;
        if (c > static_cast<double>(Limite)) return Limite;
        return static_cast<std::int64_t>(c);
    }
    // Both indices are shifted into 1..2^31+1, which fits in 32 bits, so each cell has its own
    // key.
    static std::uint64_t Clave(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x + Limite + 1) << 32) | static_cast<std::uint64_t>(y + Limite + 1);
    }
    double paso_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> celdas_;
};

// The nearest of the candidates that `vale` lets through, the first in list
// order among equals; npos when none lies nearer than the tolerance.
template <class Vale, class Dist>
std::size_t MasCercano(const Rejilla& rejilla, double x, double y, double tolerancia, Vale&& vale, Dist&& dist) {
    std::size_t mejor = std::string::npos;
    double dMejor = 0;
    rejilla.Cercanos(x, y, [&](std::size_t k) {
        if (!vale(k)) return;
        const double d = dist(k);
        // The index tie-break makes the result independent of the unordered order in which Rejilla
        // visits candidates.
        if (mejor == std::string::npos || d < dMejor || (d == dMejor && k < mejor)) mejor = k, dMejor = d;
    });
    // The distance has to be strictly below the tolerance; a candidate at exactly the tolerance is
    // refused.
    if (mejor != std::string::npos && !(dMejor < tolerancia)) return std::string::npos;
    return mejor;
}

}  // namespace

std::string CapaDePlanta(const std::string& capa, const std::string& tipoPlanta, std::int16_t numPlanta,
                         std::string& mensaje) {
    // There are three outcomes. A code. Empty with a message, for a malformed layer. Or empty
    // without a message, for a layer of the other floor type or of another PS number, which is
    // skipped silently.
    mensaje.clear();
    const std::string c = defGeneral::Mayusculas(QuitaBlancos(capa));
    const auto noValida = [&](const std::string& donde = "") {
        mensaje = "Capa: " + capa + ": No válida" + donde;
        return std::string();
    };
    // An empty or one-character layer gives a short prefix and so the invalid message.
    const std::string planta = c.substr(0, 2);
    if (planta != "PG" && planta != "PS") return noValida();
    if (planta != tipoPlanta) return "";
    const std::size_t guion = c.find('-');
    const bool general = planta == "PG";
    // General layers read "PG-part". Significant ones read "PS", one or two figures equal to
    // numPlanta, a dash and the part. Example: "ps2-lf" gives "FS" for floor 2, and empty without
    // a message for floor 3.
    if (general) {
        if (guion != 2) return noValida();
    } else {
        if (guion != 3 && guion != 4) return noValida();
        std::string numero = c.substr(2, guion - 2);
        if (!defGeneral::EsNumero(numero)) return noValida();
        if (std::nearbyint(defGeneral::ValNum(numero)) != numPlanta) return "";
    }
    const std::string parte = c.substr(guion + 1);
    if (EsCodigoLinea(parte) || parte == "TL" || parte == "TN" || parte == "AL" || parte == "TP") return parte;
    if (parte == "LF") return "FS";
    if (parte == "AS") return "CS";
    if (parte == "TO") return "TX";
    if (parte == "CO") return "AF";
    // The same part means a label centroid only on its own floor type: AA on the General floor, AU
    // on a significant one. The other way round is reported, with the floor named.
    if (parte == "AA") return general ? std::string("CI") : noValida(" en Planta PS" + std::to_string(numPlanta));
    if (parte == "AU") return general ? noValida(" en Planta General") : std::string("CI");
    return noValida();
}

std::array<std::string, 5> PartesRotulo(const std::string& rotulo) {
    std::array<std::string, 5> p;
    std::string resto = rotulo;
    // A leading dot would leave the first part empty; as '_', the label keeps a first part.
    if (!resto.empty() && resto[0] == '.') resto[0] = '_';
    // Example: "X.a.b" gives X, A, B and two empty parts. Later parts are trimmed and put in upper
    // case, while the first stays as written. An empty part ends the split, so "X..b" gives only
    // X.
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (k > 0 && (resto.empty() || resto[0] == '.')) break;
        const std::size_t punto = resto.find('.');
        p[k] = resto.substr(0, punto);
        resto = punto == std::string::npos ? std::string() : defGeneral::Mayusculas(QuitaBlancos(resto.substr(punto + 1)));
    }
    return p;
}

LectorPlantaDXF::LectorPlantaDXF(ImportacionFXCC& importacion) : imp_(importacion) {}
LectorPlantaDXF::~LectorPlantaDXF() = default;

void LectorPlantaDXF::Informa(const std::string& linea) { imp_.Informa(linea); }

bool LectorPlantaDXF::LeeArchivoDXF(const std::string& codigo, const std::string& nombre, std::int16_t simboliza) {
    // Lists and counters are reset so nothing from an earlier call carries over.
    centroides_.clear();
    acotaciones_.clear();
    NumPuntosDXF = 0;
    if (!imp_.AbrirPlanta(codigo, nombre, simboliza) || !imp_.DocPlanta) {
        Informa("ERR: No se pudo crear la planta " + codigo + " " + nombre);
        return false;
    }
    // Unless a layer bears this very name, the first entity's layer is always looked up.
    ultimaCapa_ = "[(--)]";
    capaAceptada_ = false;
    codigoCapa_.clear();
    capaPolilinea_.clear();
    polilineaAbierta_ = polilineaRechazada_ = false;
    XMinDXF = YMinDXF = XMaxDXF = YMaxDXF = 0;
    clDat& doc = *imp_.DocPlanta;
    try {
        auto archivo = archivos().AbreLectura(ArchivoDXF);
        // A missing file raises the same error type as a read failure and ends in the catch below.
        if (!archivo) throw ErrorSistema(53, "No se ha encontrado el archivo: " + ArchivoDXF);
        grupos_ = std::make_unique<LectorGruposDXF>(std::move(archivo));
        grupos_->SoloDOS();
        entidades_ = std::make_unique<LectorEntidadesDXF>(*grupos_, NegativoDXF::MenosUnoEsFin);
        Lee();
        // The DXF readers are destroyed before the finishing steps, which use only the collected
        // lists.
        entidades_.reset();
        grupos_.reset();
        Acabados();
        const bool general = imp_.TipoPlantaDXF == "PG";
        if (NumPuntosDXF > 0) {
            Informa("    Pts.: " + std::to_string(NumPuntosDXF) + " XMin=" + F2(XMinDXF) + " XMax=" + F2(XMaxDXF) +
                    " YMin=" + F2(YMinDXF) + " YMax=" + F2(YMaxDXF));
        } else if (general) {
            // An empty General floor is undone. The floor leaves the parcel, the document is
            // released, and only then is its file deleted; false tells the caller.
            Informa("ATN: No se encontraron elementos gráficos en la Planta General");
            if (imp_.ParcelaActual && imp_.ParcelaActual->BuscaPlanta(codigo)) imp_.ParcelaActual->QuitarPlantaActual();
            const std::string ruta = doc.NombreArchivo();
            imp_.DocPlanta.reset();
            if (!ruta.empty() && defGeneral::Existe(ruta)) archivos().BorraArchivo(ruta);
            return false;
        } else {
            // An empty significant floor is reported, but its file is still saved below.
            Informa("ERR: No se encontraron elementos gráficos en la Planta PS" + std::to_string(NumPlantaDXF));
        }
        // Marking the document modified first makes the save happen even when no element was
        // added.
        doc.MarcaModificado();
        doc.GuardaSiModificado(false, false);
        imp_.DocPlanta.reset();
        return NumPuntosDXF > 0;
    } catch (const ErrorSistema& e) {
        // The readers are destroyed before the partial floor is saved below.
        entidades_.reset();
        grupos_.reset();
        Informa(LineaErrorInforme(e) + " (LeeArchivoDXF)");
    }
    // What was added so far stays; further errors are not reported.
    if (imp_.DocPlanta) {
        try {
            imp_.DocPlanta->MarcaModificado();
            imp_.DocPlanta->GuardaSiModificado(false, false);
        } catch (const ErrorSistema&) {
        }
        imp_.DocPlanta.reset();
    }
    return false;
}

void LectorPlantaDXF::Lee() {
    clDat& doc = *imp_.DocPlanta;
    bool enSeccion = false;
    std::string texto;
    double numero = 0;
    for (;;) {
        const std::int32_t codigo = entidades_->SiguienteGrupo(texto, numero);
        // The walk ends either on the reader's -1 or on an EOF entity.
        if (codigo == -1 || (codigo == 0 && texto == "EOF")) break;
        if (codigo == 2 && texto == "ENTITIES") {
            enSeccion = true;
            continue;
        }
        if (!enSeccion || codigo != 0) continue;
        if (texto == "ENDSEC") {
            enSeccion = false;
            continue;
        }
        const std::string nombre = texto;
        // The floor plans know no lightweight polylines.
        const TipoEntidadDXF tipo = TipoEntidadDeNombre(nombre);
        if (tipo == Entidad::Ninguna || tipo == Entidad::PolilineaLW) {
            Informa("ERR: " + QuitaBlancos(nombre) + ": Entidad no reconocida.");
            continue;
        }
        // An end of sequence closes the polyline before any layer check, whatever its layer.
        if (tipo == Entidad::FinSecuencia) {
            FinPolilinea();
            continue;
        }
        GruposEntidadDXF e;
        const bool completa = entidades_->Lee(tipo, e);
        // A vertex carries its polyline's layer rather than its own. An incomplete polyline leaves
        // that layer empty, so its vertices are then skipped at the empty-layer check.
        if (tipo == Entidad::Vertice) e.Capa = capaPolilinea_;
        if (tipo == Entidad::Polilinea) capaPolilinea_ = completa ? e.Capa : std::string();
        if (!completa) {
            Informa("ERR: " + QuitaBlancos(nombre) + ": Faltan grupos. Capa: " + e.Capa);
            continue;
        }
        if (e.Capa.empty()) continue;
        // The layer is looked up only when it changes, and never for a vertex, so a vertex cannot
        // switch the current code away from its polyline's.
        if (e.Capa != ultimaCapa_ && tipo != Entidad::Vertice) {
            ultimaCapa_ = e.Capa;
            std::string mensaje;
            capaAceptada_ = CodigoDeCapa(e.Capa, codigoCapa_, mensaje);
            if (!capaAceptada_) {
                if (!QuitaBlancos(mensaje).empty()) Informa("ERR: " + mensaje);
                capaPolilinea_.clear();
                continue;
            }
        }
        if (!capaAceptada_) continue;
        // Type and size come from the document's current code and feed Maneja's type checks and
        // the element sizes.
        tipoCodigo_ = doc.TipoCodigo();
        tamaño_ = tipoCodigo_ != 0 ? doc.DatosCodigo().Valor : 0;
        if (tipo == Entidad::Punto || tipo == Entidad::Insercion || tipo == Entidad::Arco) {
            // These entities also close any open polyline, so vertices that follow them count as
            // stray.
            polilineaAbierta_ = polilineaRechazada_ = false;
            Informa("ERR: Capa: " + e.Capa + ": Entidad no esperada: " + NombreEntidadDXF(tipo));
            continue;
        }
        Maneja(tipo, e, codigoCapa_);
    }
}

bool LectorPlantaDXF::CodigoDeCapa(const std::string& capa, std::string& codigo, std::string& mensaje) {
    // CapaDePlanta's message passes through. AL and TP layers are valid but dropped with no
    // message.
    codigo = QuitaBlancos(CapaDePlanta(capa, imp_.TipoPlantaDXF, NumPlantaDXF, mensaje));
    if (codigo.empty()) return false;
    if (codigo == "AL" || codigo == "TP") {
        mensaje.clear();
        return false;
    }
    // CS passes even when the code list lacks it, since its texts only carry surfaces for
    // Centroides and never become elements of their own.
    if ((imp_.DocPlanta && imp_.DocPlanta->BuscaCodigo(codigo)) || codigo == "CS") return true;
    mensaje = "Código " + codigo + " (transformado desde capa " + capa + ") no existe en lista de códigos.";
    return false;
}

void LectorPlantaDXF::CompruebaCoordenadas(const std::string& capa, double x, double y, double z) {
    const auto dentro = [](double v) { return v >= MinimoCoordenada && v <= MaximoCoordenada; };
    if (!(dentro(x) && dentro(y) && dentro(z))) {
        // The caller still adds an out-of-range point to its element; only the count and bounds
        // leave it out.
        Informa("ERR: Capa: " + capa + ": Coord. Ex. en Punto:" + " X = " + F2(x) + " Y = " + F2(y) + " Z = " + F2(z));
        return;
    }
    // The first counted point sets all four bounds, so the zero preset never enters the box.
    if (NumPuntosDXF == 0) {
        XMinDXF = XMaxDXF = x;
        YMinDXF = YMaxDXF = y;
    } else {
        XMinDXF = std::min(XMinDXF, x), XMaxDXF = std::max(XMaxDXF, x);
        YMinDXF = std::min(YMinDXF, y), YMaxDXF = std::max(YMaxDXF, y);
    }
    ++NumPuntosDXF;
}

void LectorPlantaDXF::Incompatible(const std::string& codigo, const std::string& capa, TipoEntidadDXF tipo) {
    Informa("ERR: Código " + codigo + " (transformado desde capa " + capa + "). Tipo " + defGraf::NombreTipoCodigo(tipoCodigo_) +
            ". Es incompatible con entidad " + NombreEntidadDXF(tipo) + ".");
}

void LectorPlantaDXF::Maneja(TipoEntidadDXF tipo, const GruposEntidadDXF& e, const std::string& codigo) {
    clDat& doc = *imp_.DocPlanta;
    const auto noEsperada = [&] {
        Informa("ERR: Capa no esperada: " + e.Capa + ", con entidad: " + NombreEntidadDXF(tipo));
    };
    const auto nuevo = [&] {
        elto_.Borra();
        elto_.Codigo(doc.NombreCodigo());
        elto_.Tipo(tipoCodigo_);
    };
    // Vertices extend elto_ only while a polyline is open. Outside one, only the first stray
    // vertex of a run is reported, until an accepted vertex or another entity clears the flag.
    if (tipo == Entidad::Vertice) {
        if (polilineaAbierta_) {
            CompruebaCoordenadas(e.Capa, e.X, e.Y, e.Z);
            elto_.AñadePunto(e.X, e.Y, e.Z);
            polilineaRechazada_ = false;
        } else if (!polilineaRechazada_) {
            polilineaRechazada_ = true;
            Informa("ERR: Capa: " + capaPolilinea_ + ": Vértice fuera de polilínea.");
        }
        return;
    }
    if (tipo == Entidad::Polilinea) {
        // A polyline opens only for a line code of a line type. Otherwise the rejected flag is
        // set, so its vertices are not reported one by one.
        polilineaAbierta_ = EsCodigoLinea(codigo) && EsTipoLinea(tipoCodigo_);
        polilineaRechazada_ = !polilineaAbierta_;
        if (polilineaAbierta_)
            nuevo();
        else if (EsCodigoLinea(codigo))
            Incompatible(codigo, e.Capa, tipo);
        else
            noEsperada();
        return;
    }
    // Any other entity closes an open polyline without adding it, and the points gathered so far
    // are lost.
    polilineaAbierta_ = polilineaRechazada_ = false;
    if (tipo == Entidad::Linea) {
        if (EsCodigoLinea(codigo)) {
            if (!EsTipoLinea(tipoCodigo_)) return Incompatible(codigo, e.Capa, tipo);
            CompruebaCoordenadas(e.Capa, e.X, e.Y, e.Z);
            CompruebaCoordenadas(e.Capa, e.X2, e.Y2, e.Z2);
            nuevo();
            elto_.AñadePunto(e.X, e.Y, e.Z);
            elto_.AñadePunto(e.X2, e.Y2, e.Z2);
            return AñadeElemento();
        }
        if (codigo == "FS") {
            // An LF layer gives a single-point FS element of type 101. It takes the line's start,
            // a width equal to the code size, and an angle of the line's azimuth plus a right
            // angle.
            if (tipoCodigo_ != 101) return Incompatible(codigo, e.Capa, tipo);
            CompruebaCoordenadas(e.Capa, e.X, e.Y, e.Z);
            nuevo();
            elto_.X0 = e.X, elto_.Y0 = e.Y, elto_.Z0 = e.Z;
            elto_.Ancho(tamaño_);
            const clMath& m = imp_.Geometria;
            elto_.Angulo = static_cast<float>(m.Azimut(e.X2 - e.X, e.Y2 - e.Y) + m.PiMedios());
            return AñadeElemento();
        }
        if (codigo == "AF") {
            // Dimension lines wait for Acotaciones; EsTexto false marks them as lines.
            acotaciones_.push_back({false, e.X, e.Y, e.X2, e.Y2, "", e.Capa});
            return;
        }
        return noEsperada();
    }
    // TEXT
    if (codigo == "CI" || codigo == "CS") {
        // CI texts are labels and CS texts are surfaces, and both wait for Centroides to pair
        // them.
        RegCentroideDXF r{codigo == "CI", e.X, e.Y, 0, e.Texto, e.Capa};
        if (!r.EsEtiqueta) {
            std::string numero = e.Texto;
            // A non-numeric surface is reported and keeps 0, but it is still collected and can be
            // paired.
            if (defGeneral::EsNumero(numero))
                r.Superficie = defGeneral::ValNum(numero);
            else
                Informa("ERR: Superficie nula en capa: " + e.Capa + " Valor: " + e.Texto + " X = " + F2(e.X) +
                        " Y = " + F2(e.Y));
        }
        centroides_.push_back(std::move(r));
        return;
    }
    if (codigo == "AF") {
        // A dimension text keeps its insertion point as both ends until Acotaciones gives it its
        // line's ends.
        acotaciones_.push_back({true, e.X, e.Y, e.X, e.Y, e.Texto, e.Capa});
        return;
    }
    if (codigo == "TL" || codigo == "TN" || codigo == "TX") {
        if (tipoCodigo_ != 301) return Incompatible(codigo, e.Capa, tipo);
        CompruebaCoordenadas(e.Capa, e.X, e.Y, 0);
        nuevo();
        elto_.X0 = e.X, elto_.Y0 = e.Y, elto_.Z0 = 0;
        elto_.Alto(tamaño_);
        // Example: a code size of 25 gives height 25 and width 20; 13 gives width 10.
        elto_.Ancho(AnchoDeAlto(elto_.Alto()));
        const clMath& m = imp_.Geometria;
        elto_.Angulo = static_cast<float>(m.NormalizaAngulo(m.GradosARad(e.Grados)));
        elto_.Rotulo(e.Texto);
        return AñadeElemento();
    }
    noEsperada();
}

void LectorPlantaDXF::FinPolilinea() {
    const std::int16_t t = elto_.Tipo();
    const std::int32_t n = elto_.NPuntos();
    // A polyline is valid with at least two points for types 201 to 203, or three for 401. An open
    // polyline that falls short is reported and dropped.
    const bool valida = polilineaAbierta_ && ((t >= 201 && t <= 203 && n >= 2) || (t == 401 && n >= 3));
    if (polilineaAbierta_ && !valida)
        Informa("ERR: Código " + elto_.Codigo() + ". Tipo " + defGraf::NombreTipoCodigo(t) + ". No tiene suficientes puntos.");
    polilineaAbierta_ = polilineaRechazada_ = false;
    if (valida) AñadeElemento();
}

void LectorPlantaDXF::AñadeElemento() {
    if (imp_.DocPlanta->AñadeElto(elto_) < 0) Informa("ERR: No se puede añadir elementos gráficos.");
}

void LectorPlantaDXF::Acabados() {
    double x = 0, y = 0;
    // Centroids run first because the parcel centre is placed off the first label they place.
    // Dimensions depend on neither.
    const bool hayCentroide = !centroides_.empty() && Centroides(x, y);
    // Only the General floor gets the CP centroid, and only when some label was placed.
    if (imp_.TipoPlantaDXF == "PG" && hayCentroide) CentroParcela(x, y);
    if (!acotaciones_.empty()) Acotaciones();
}

bool LectorPlantaDXF::Centroides(double& xAncla, double& yAncla) {
    clDat& doc = *imp_.DocPlanta;
    if (!doc.BuscaCodigo("CI")) {
        Informa("ERR: Código CI no existe en lista de códigos.");
        return false;
    }
    if (doc.TipoCodigo() != 303) {
        Informa("ERR: Código CI no es del tipo centroide.");
        return false;
    }
    const std::int32_t alto = doc.DatosCodigo().Valor;
    const std::string nombre = doc.NombreCodigo();
    const std::int16_t estilo = doc.EstiloCodigo();
    const clMath& m = imp_.Geometria;
    // The grid holds only surface texts, in cells as wide as the 0.5 pairing tolerance.
    Rejilla rejilla(0.5);
    for (std::size_t k = 0; k < centroides_.size(); ++k)
        if (!centroides_[k].EsEtiqueta) rejilla.Pon(k, centroides_[k].X, centroides_[k].Y);
    bool hecho = false;
    for (RegCentroideDXF& r : centroides_) {
        if (!r.EsEtiqueta) continue;
        // Each label takes the nearest surface within 0.5 that no earlier label took; clearing the
        // taken entry's Texto marks it as used.
        const std::size_t k = MasCercano(
            rejilla, r.X, r.Y, 0.5, [&](std::size_t i) { return !centroides_[i].Texto.empty(); },
            [&](std::size_t i) { return m.Distancia(r.X, r.Y, centroides_[i].X, centroides_[i].Y); });
        if (k == std::string::npos) {
            Informa("ERR: Centroide " + r.Texto + ": No se encontró el valor de superficie");
            continue;
        }
        r.Superficie = centroides_[k].Superficie;
        centroides_[k].Texto.clear();
        CompruebaCoordenadas(r.Capa, r.X, r.Y, 0);
        std::array<std::string, 5> p = PartesRotulo(r.Texto);
        std::string mensaje;
        // The return value goes unused: the label is placed either way, with p[0] as
        // ValidaReferencia left it.
        imp_.ValidaReferencia(p[0], mensaje);
        if (!mensaje.empty()) Informa(mensaje + " X = " + F2(r.X) + " Y = " + F2(r.Y));
        // Parts 1 to 4 are cut to 3, 2, 4 and 4 characters, and the label text keeps parts only up
        // to the first empty one. Example: parts R, ABCDE, 1 and an empty part give "R.ABC.1".
        const std::size_t limites[5] = {std::string::npos, 3, 2, 4, 4};
        std::string rotulo = p[0];
        bool sigue = true;
        for (std::size_t i = 1; i < p.size(); ++i) {
            p[i] = QuitaBlancos(SubcadenaCaracteres(p[i], 0, limites[i]));
            sigue = sigue && !p[i].empty();
            if (sigue) rotulo += "." + p[i];
        }
        r.Texto = rotulo;
        elto_.Borra();
        elto_.Codigo(nombre);
        elto_.Tipo(303);
        elto_.Centroide(estilo);
        elto_.X0 = r.X, elto_.Y0 = r.Y, elto_.Z0 = 0;
        elto_.Alto(alto);
        elto_.Ancho(AnchoDeAlto(elto_.Alto()));
        elto_.Angulo = 0;
        elto_.SpCroquis = r.Superficie;
        elto_.Rotulo(rotulo);
        elto_.Puerta = p[1];
        elto_.Escalera = p[2];
        // Parts 3 and 4 go together into the textual attribute, as "p3.p4" or as p3 alone.
        if (!p[3].empty()) elto_.AtrTextual = p[3] + (p[4].empty() ? "" : "." + p[4]);
        if (!(elto_.SpCroquis > 0))
            Informa("ERR: Centroide " + rotulo + " tiene superficie nula. X=" + F3(r.X) + ", Y=" + F3(r.Y));
        // The first placed label becomes the anchor for CentroParcela.
        if (!hecho) xAncla = r.X, yAncla = r.Y, hecho = true;
        AñadeElemento();
    }
    return hecho;
}

void LectorPlantaDXF::CentroParcela(double x, double y) {
    clDat& doc = *imp_.DocPlanta;
    if (!doc.BuscaCodigo("CP")) return Informa("ERR: Código CP no existe en lista de códigos.");
    if (doc.TipoCodigo() != 303) return Informa("ERR: Código CP no es del tipo centroide.");
    // The CP centroid sits off the anchor by a thousandth of the reference scale: a scale of 500
    // adds 0.5 to both X and Y.
    const double desplazamiento = doc.EscalaRef() / 1000;
    elto_.Borra();
    elto_.Codigo(doc.NombreCodigo());
    elto_.Tipo(303);
    elto_.Centroide(doc.EstiloCodigo());
    elto_.X0 = x + desplazamiento, elto_.Y0 = y + desplazamiento, elto_.Z0 = 0;
    elto_.Alto(doc.DatosCodigo().Valor);
    elto_.Ancho(AnchoDeAlto(elto_.Alto()));
    elto_.Angulo = 0;
    elto_.SpCroquis = 0;
    elto_.Rotulo("GN");
    AñadeElemento();
}

void LectorPlantaDXF::Acotaciones() {
    clDat& doc = *imp_.DocPlanta;
    if (!doc.BuscaCodigo("AF")) return Informa("ERR: Código AF no existe en lista de códigos.");
    if (doc.TipoCodigo() != 311) return Informa("ERR: Código AF no es del tipo acotación.");
    const std::int32_t alto = doc.DatosCodigo().Valor;
    const std::string nombre = doc.NombreCodigo();
    // Rústica plans pair within 15 units and others within 1.5; the grid cells take the same
    // width.
    const double tolerancia = imp_.Normas == NormasRustica ? 15.0 : 1.5;
    const clMath& m = imp_.Geometria;
    const auto medioX = [&](const RegAcotacionDXF& a) { return (a.X1 + a.X2) / 2; };
    const auto medioY = [&](const RegAcotacionDXF& a) { return (a.Y1 + a.Y2) / 2; };
    Rejilla rejilla(tolerancia);
    for (std::size_t k = 0; k < acotaciones_.size(); ++k)
        if (!acotaciones_[k].EsTexto) rejilla.Pon(k, medioX(acotaciones_[k]), medioY(acotaciones_[k]));
    for (RegAcotacionDXF& t : acotaciones_) {
        if (!t.EsTexto) continue;
        // Distance runs from a text's insertion point to each free line's midpoint. A line stays
        // free while its Texto is empty, and taking it sets "*".
        const std::size_t k = MasCercano(
            rejilla, t.X1, t.Y1, tolerancia, [&](std::size_t i) { return acotaciones_[i].Texto.empty(); },
            [&](std::size_t i) { return m.Distancia(t.X1, t.Y1, medioX(acotaciones_[i]), medioY(acotaciones_[i])); });
        if (k == std::string::npos) {
            Informa("ERR: Acotación " + t.Texto + ": No se encontró la línea de referencia");
            continue;
        }
        RegAcotacionDXF& l = acotaciones_[k];
        // The text takes the line's ends, so the element spans the line and shows the text's
        // value.
        t.X1 = l.X1, t.Y1 = l.Y1, t.X2 = l.X2, t.Y2 = l.Y2;
        l.Texto = "*";
        CompruebaCoordenadas(t.Capa, t.X1, t.Y1, 0);
        CompruebaCoordenadas(t.Capa, t.X2, t.Y2, 0);
        elto_.Borra();
        elto_.Codigo(nombre);
        elto_.Tipo(311);
        elto_.Alto(alto);
        elto_.Ancho(AnchoDeAlto(elto_.Alto()));
        elto_.Rotulo(t.Texto);
        elto_.Escala = doc.EscalaRef();
        elto_.AcotX1 = t.X1, elto_.AcotY1 = t.Y1, elto_.AcotX2 = t.X2, elto_.AcotY2 = t.Y2;
        elto_.AcotDist = 0;
        elto_.AcotDesp(0);
        AñadeElemento();
    }
    // Lines that no text took still have an empty Texto and are reported one by one.
    for (const RegAcotacionDXF& l : acotaciones_)
        if (!l.EsTexto && l.Texto.empty())
            Informa("ERR: Línea de acotación sin rótulo: " + F2(l.X1) + "," + F2(l.Y1) + "  " + F2(l.X2) + "," + F2(l.Y2));
}
