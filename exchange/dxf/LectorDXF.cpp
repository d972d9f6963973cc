/*
 * Reads DXF entities and checks their layers against the document's codes. LectorDXF turns the
 * groups of an entity into an EntidadDXF, with angles in radians and text heights scaled either
 * for information mode or by the reference scale. LeerPolilineaLW gathers LWPOLYLINE vertices and
 * rejects incomplete or extruded ones with a report line. CapasDXF records the layers met, each
 * with the entity types seen on it, and the extents of in-range coordinates. TransformaCapa and
 * ValidaCapa map a layer to a code through the table and accept only existing codes of allowed
 * types. IdentificaDXF checks the first groups of a file, and EleccionArchivoDXF assembles the
 * open dialog around these checks.
 */
#include "exchange/dxf/LectorDXF.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

using namespace defGeneral;
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Archivos.h"

namespace {

// A whole number as the run time converts it: halves to even, overflow
// beyond the type an error 6.
std::int32_t Entero32(double v) {
    // Under the default rounding mode, 2.5 rounds to 2 and 3.5 to 4. The negated test also sends
    // NaN to the overflow error.
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) ::LanzaDesbordamiento();
    return static_cast<std::int32_t>(r);
}
}  // namespace

// The same rule for 16 bits: 32767.4 passes and 32767.6 overflows.
std::int16_t EnteroDXF16(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) ::LanzaDesbordamiento();
    return static_cast<std::int16_t>(r);
}

namespace {

// A value over the reference scale; a scale of 0 is a division by zero.
double PorEscala(double valor, double escala) {
    // A zero scale raises error 11 instead of yielding an infinite height.
    if (escala == 0) throw ErrorSistema(11, "División por cero");
    return valor / escala;
}

bool EsNumeroTexto(const std::string& s) {
    std::string t = s;
    return EsNumero(t);
}

}  // namespace

std::string NombreEntidad(std::int32_t tipo) { return NombreEntidadDXF(static_cast<TipoEntidadDXF>(tipo)); }

// ---- Entity readers --------------------------------------------------------------

LectorDXF::LectorDXF(LectorGruposDXF& grupos, std::vector<std::string>& informe, bool informacion,
                     double escalaRef)
    : entidades_(grupos), informe_(informe), informacion_(informacion), escalaRef_(escalaRef) {
    IniciaVertices();
}

std::int32_t LectorDXF::SiguienteGrupo(std::string& texto, double& numero) {
    return entidades_.SiguienteGrupo(texto, numero);
}

bool LectorDXF::Leer(TipoEntidadDXF tipo, EntidadDXF& e) {
    GruposEntidadDXF g;
    const bool ok = entidades_.Lee(tipo, g);
    // The entity is reset first, so nothing of an earlier one remains; its fields are filled even
    // when reading failed.
    e = EntidadDXF{};
    e.Capa = std::move(g.Capa);
    e.Texto = std::move(g.Texto);
    e.X = g.X, e.Y = g.Y, e.Z = g.Z;
    e.X2 = g.X2, e.Y2 = g.Y2, e.Z2 = g.Z2;
    e.Radio = g.Radio;
    e.Angulo = math_.NormalizaAngulo(math_.GradosARad(g.Grados));
    e.AnguloFin = math_.NormalizaAngulo(math_.GradosARad(g.GradosFin));
    // An arc whose end angle is below its start gets 2π added to the end: 350° to 10° then spans
    // 20° counter-clockwise.
    if (tipo == TipoEntidadDXF::Arco && ok && e.Angulo > e.AnguloFin) e.AnguloFin += math_.DosPi();
    // Only texts take a height.
    if (tipo != TipoEntidadDXF::Texto) return ok;
    if (informacion_) {
        e.Z = 0;
        e.Alto = 20;
        if (g.HayAlto) {
            // In information mode, Z is dropped and a height of 2.5 becomes 25. Values outside 2
            // to 9999, and a missing height, give 20.
            double h = g.Alto * 10000 / 1000;
            if (!(h >= 2 && h <= 9999)) h = 20;
            e.Alto = EnteroDXF16(h);
        }
    } else if (g.HayAlto) {
        // Otherwise the height is referred to the scale and divided by 0.75: 2.5 at scale 1000
        // gives 25, then 33. An out-of-range height gives -1, which stays -1.
        double h = PorEscala(g.Alto * 10000, escalaRef_);
        if (!(h >= 2 && h <= 9999)) h = -1;
        e.Alto = EnteroDXF16(EnteroDXF16(h) / 0.75);
    }
    return ok;
}

void LectorDXF::IniciaVertices() {
    vertices_.clear();
    // capacidad_ and limite_ only count alongside; the vector grows by itself.
    capacidad_ = 256;
    limite_ = 254;
}

void LectorDXF::AmpliaVertices() {
    const auto indice = static_cast<std::int64_t>(vertices_.size());
    // When the count reaches limite_, both counters grow by 256. The appended zero vertex is
    // overwritten by the caller.
    if (indice >= limite_) {
        limite_ += 256;
        capacidad_ += 256;
    }
    vertices_.push_back({0, 0});
}

bool LectorDXF::LeerPolilineaLW(EntidadDXF& e) {
    e = EntidadDXF{};
    vertices_.clear();
    bool capa = false, hay90 = false, extrusion = false, esperaX = false, esperaY = false;
    std::int32_t anunciados = 0;
    double x = 0, y = 0;
    // A vertex is stored once both of its coordinates are seen, whichever of groups 10 and 20 came
    // first; the flags then reset for the next pair.
    auto guarda = [&] {
        AmpliaVertices();
        vertices_.back() = {x, y};
        esperaX = esperaY = false;
    };
    entidades_.LeeGrupos([&](std::int32_t c, const std::string& t, double v) {
        switch (c) {
        case 8:
            e.Capa = QuitaBlancos(t);
            if (!e.Capa.empty()) capa = true;
            break;
        case 38: e.Elevacion = v; break;
        case 90: anunciados = Entero32(v), hay90 = true; break;
        case 10:
            x = v;
            if (esperaY) guarda();
            else esperaX = true;
            break;
        case 20:
            y = v;
            esperaY = true;
            if (esperaX) guarda();
            break;
        // Any extrusion group marks the polyline, which is then refused even if complete.
        case 210: case 220: case 230: extrusion = true; break;
        default: break;
        }
    });
    const auto leidos = static_cast<std::int64_t>(vertices_.size());
    // Acceptance needs a non-blank layer, a count group, more than one vertex and as many vertices
    // as announced. If 4 are announced and 3 are read, the report shows "4-3".
    const bool base = leidos == anunciados && capa && hay90 && anunciados > 1;
    if (base && !extrusion) return true;
    const std::string z = FormatoNumero(e.Elevacion, 1, 3);
    if (base)
        informe_.push_back("ERR: LWPOLYLINE No leída. (" + e.Capa + "  Coordenadas con Extrusion Direction 3D  Z=" + z +
                           ")");
    else
        informe_.push_back("ERR: LWPOLYLINE No leída. (" + e.Capa + "  " + std::to_string(anunciados) + "-" +
                           std::to_string(leidos) + "  Z=" + z + ")");
    return false;
}

// ---- Layers, codes and extents ---------------------------------------------------

void CapasDXF::IniciaListaCapas() {
    capas_.clear();
    capacidad_ = 128;
    limite_ = 126;
}

void CapasDXF::AnotaCapa(std::int32_t tipo, const std::string& capa, const std::string& codigo) {
    // Types outside 0 to 15 are recorded in slot 15.
    if (tipo < 0 || tipo > 15) tipo = 15;
    // A layer already known only gains the type; it keeps the code of its first mention.
    if (capas_.empty()) {
        IniciaListaCapas();
    } else {
        for (auto& c : capas_)
            if (c.Nombre == capa) {
                c.Tipos[static_cast<std::size_t>(tipo)] = true;
                return;
            }
    }
    const auto indice = static_cast<std::int64_t>(capas_.size());
    // The limit doubles, but by no more than 65535 at a time: 126, then 252, then 504.
    if (indice >= limite_) {
        limite_ += std::min<std::int64_t>(limite_, 65535);
        capacidad_ = static_cast<std::size_t>(limite_ + 2);
    }
    CapaDXF c;
    c.Nombre = capa;
    c.Codigo = codigo;
    c.Tipos[static_cast<std::size_t>(tipo)] = true;
    capas_.push_back(std::move(c));
}

std::vector<CapaDXF> CapasDXF::CapasOrdenadas() const {
    std::vector<CapaDXF> v = capas_;
    // Returns a copy sorted by name; the recorded order is left unchanged.
    std::stable_sort(v.begin(), v.end(), [](const CapaDXF& a, const CapaDXF& b) { return a.Nombre < b.Nombre; });
    return v;
}

void CapasDXF::CompruebaCoordenadas(const std::string& capa, double x, double y, double z,
                                    std::vector<std::string>& informe) {
    // Each coordinate must lie between -500000 and 10000000, and NaN fails. The first accepted
    // point sets all extents, and rejected points are reported but not counted.
    auto dentro = [](double v) { return v >= -500000.0 && v <= 10000000.0; };
    if (dentro(x) && dentro(y) && dentro(z)) {
        if (Puntos == 0) {
            XMin = XMax = x;
            YMin = YMax = y;
            ZMin = ZMax = z;
        } else {
            XMin = std::min(XMin, x), XMax = std::max(XMax, x);
            YMin = std::min(YMin, y), YMax = std::max(YMax, y);
            ZMin = std::min(ZMin, z), ZMax = std::max(ZMax, z);
        }
        ++Puntos;
        return;
    }
    informe.push_back("ERR: Capa: " + capa + ": Coord. Ex. en Punto: X = " + FormatoNumero(x, 1, 2) +
                      " Y = " + FormatoNumero(y, 1, 2) + " Z = " + FormatoNumero(z, 1, 2));
}

std::string TransformaCapa(const std::string& capa, ServicioTabla* tabla) {
    const std::string t = QuitaBlancos(capa);
    if (!tabla) return t;
    // When the table has no entry for a numeric layer from 1 to 999999, it is retried as six
    // digits: "42" becomes "000042".
    std::string r = tabla->TransfCodExt(t, 1);
    if (r.empty() && EsNumeroTexto(t)) {
        const double v = ValNum(t);
        if (v >= 1 && v <= 999999) r = tabla->TransfCodExt(FormatoNumeroFijo(v, 6, 0), 1);
    }
    return r;
}

namespace {
std::string NoEncontrada(const std::string& capa) {
    return "Capa: " + capa + ": No encontrada en tabla de transformación.";
}
}  // namespace

bool ValidaCapa(const std::string& capa, ServicioTabla* tabla, clDat& dat, std::string& codigo,
                std::string& mensaje) {
    mensaje.clear();
    // An empty result means the table has no code for the layer.
    codigo = QuitaBlancos(TransformaCapa(capa, tabla));
    if (codigo.empty()) {
        mensaje = NoEncontrada(capa);
        return false;
    }
    bool hallado = dat.BuscaCodigo(codigo);
    // A numeric code from 1 to 999 is retried as three digits, "7" as "007". The padded form is
    // returned even when that search fails.
    if (!hallado && EsNumeroTexto(codigo)) {
        const double v = ValNum(codigo);
        if (v >= 1 && v <= 999) {
            codigo = FormatoNumeroFijo(v, 3, 0);
            hallado = dat.BuscaCodigo(codigo);
        }
    }
    const std::string desde = "Código " + codigo + " (transformado desde capa " + capa + ")";
    if (!hallado) {
        mensaje = desde + " no existe en lista de códigos.";
        return false;
    }
    const std::int16_t tipo = dat.TipoCodigo();
    // Type 111 is refused, and types 102 and 303 are refused unless their style is 0 or 1000.
    bool valido = tipo != 111;
    if (tipo == 102 || tipo == 303) {
        const std::int16_t estilo = dat.EstiloCodigo();
        valido = estilo == 0 || estilo == 1000;
    }
    if (!valido) {
        mensaje = desde + " tiene un tipo de código o centroide no válido.";
        return false;
    }
    return true;
}

// In information mode, only the layer's transformation is needed; the code list is not consulted.
bool ValidaCapaInformacion(const std::string& capa, ServicioTabla* tabla, std::string& codigo,
                           std::string& mensaje) {
    mensaje.clear();
    codigo = QuitaBlancos(TransformaCapa(capa, tabla));
    if (codigo.empty()) {
        mensaje = NoEncontrada(capa);
        return false;
    }
    return true;
}

bool IdentificaDXF(const std::string& ruta) {
    std::vector<std::uint8_t> d;
    // Only the first 4096 bytes are examined; a file that ends before a complete pair is rejected.
    if (!archivos().Lee(ruta, d, 4096)) return false;
    std::string_view resto(reinterpret_cast<const char*>(d.data()), d.size());
    // A line without its end and its blanks; false when the piece read ends first.
    const auto linea = [&](std::string_view& l) {
        const std::size_t fin = resto.find('\n');
        if (fin == std::string_view::npos) return false;
        l = resto.substr(0, fin);
        resto.remove_prefix(fin + 1);
        while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        return true;
    };
    // Code lines must be up to four digits. Comment groups 999 are skipped, and the first other
    // group must be code 0, with any number of zeros, holding SECTION or EOF.
    for (std::string_view codigo, valor; linea(codigo) && linea(valor);) {
        if (codigo.empty() || codigo.size() > 4 ||
            !std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        if (codigo == "999") continue;
        return codigo.find_first_not_of('0') == std::string_view::npos && (valor == "SECTION" || valor == "EOF");
    }
    return false;
}

EleccionArchivo EleccionArchivoDXF(const std::string& titulo, const std::string& carpeta) {
    EleccionArchivo e;
    e.dialogo.titulo = titulo;
    e.dialogo.filtro = "Archivos de intercambio vectorial DXF (*.dxf)|*.dxf";
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
    e.dialogo.extensionDefecto = "dxf";
    e.dialogo.modo = ModoArchivo::Existente;
    e.titulo = titulo;
    // Checks a blank name, then the "dxf" extension, then existence, in that order.
    e.comprueba = [](std::string& nombre) {
        if (defGeneral::QuitaBlancos(nombre).empty()) return AvisoEleccion{"No ha especificado ningún archivo."};
        if (defGeneral::ExtensionArchivo(nombre) != "dxf")
            return AvisoEleccion{"Extensión del nombre de archivo no válida."};
        if (!defGeneral::Existe(nombre)) return AvisoEleccion{"El archivo " + nombre + " no existe."};
        return AvisoEleccion{};
    };
    e.identifica = [](const std::string& nombre) {
        // Files under 2 bytes are let through without looking at their content.
        return archivos().Tamaño(nombre) < 2 || IdentificaDXF(nombre);
    };
    e.otroTipo = [](const std::string& nombre) {
        return AvisoEleccion{"El archivo " + nombre + " no es un archivo DXF."};
    };
    return e;
}
