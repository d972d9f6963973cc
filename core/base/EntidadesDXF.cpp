/*
 * Maps DXF entity names to kinds, reads one entity's groups into GruposEntidadDXF, and appends
 * whole entities as group text. The reader pulls groups from a LectorGruposDXF. A group 0, or a
 * negative code that ends the entity, is held back by Aplaza so that the next SiguienteGrupo
 * returns it before reading on. Lee fills fields by group code according to the kind and reports
 * whether the groups that kind needs came.
 */
#include "core/base/EntidadesDXF.h"

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

using defGeneral::FormatoNumero;
using defGeneral::QuitaBlancos;

namespace {
// Indexed by the enum's number; entry 0 stands for Ninguna.
constexpr const char* Nombres[] = {"??",     "POINT",  "LINE",   "TEXT", "POLYLINE",
                                   "VERTEX", "SEQEND", "INSERT", "ARC",  "LWPOLYLINE"};
constexpr std::int32_t UltimoTipo = static_cast<std::int32_t>(TipoEntidadDXF::PolilineaLW);
}  // namespace

TipoEntidadDXF TipoEntidadDeNombre(std::string_view nombre) {
    // The comparison is exact, so "line" gives Ninguna.
    for (std::int32_t t = 1; t <= UltimoTipo; ++t)
        if (nombre == Nombres[t]) return static_cast<TipoEntidadDXF>(t);
    return TipoEntidadDXF::Ninguna;
}

std::string NombreEntidadDXF(TipoEntidadDXF tipo) {
    const auto t = static_cast<std::int32_t>(tipo);
    return t >= 1 && t <= UltimoTipo ? Nombres[t] : "??";
}

// ---- Reader -----------------------------------------------------------------

LectorEntidadesDXF::LectorEntidadesDXF(LectorGruposDXF& grupos, NegativoDXF negativo)
    : grupos_(grupos), negativo_(negativo) {}

void LectorEntidadesDXF::Aplaza(std::int32_t codigo, const std::string& texto, double numero) {
    // Only one group is held; a second Aplaza before SiguienteGrupo replaces the first.
    hayPendiente_ = true;
    codigoPendiente_ = codigo;
    textoPendiente_ = texto;
    numeroPendiente_ = numero;
}

std::int32_t LectorEntidadesDXF::SiguienteGrupo(std::string& texto, double& numero) {
    if (hayPendiente_) {
        hayPendiente_ = false;
        texto = textoPendiente_;
        numero = numeroPendiente_;
        return codigoPendiente_;
    }
    // LeeGrupos reads grupos_ directly, so a held group must be taken with SiguienteGrupo before
    // the next Lee.
    return grupos_.LeerGrupo(texto, numero);
}

bool LectorEntidadesDXF::Lee(TipoEntidadDXF tipo, GruposEntidadDXF& e) {
    using T = TipoEntidadDXF;
    e = GruposEntidadDXF{};
    // Flags record which groups came, since 0 is a valid coordinate.
    bool x = false, y = false, x2 = false, y2 = false, radio = false, inicio = false, fin = false;
    // Which groups the kind has beyond its first point.
    const bool conCapa = tipo != T::Vertice;
    // For a POLYLINE only the layer is read; its other groups are ignored.
    const bool soloCapa = tipo == T::Polilinea;
    const bool esLinea = tipo == T::Linea, esTexto = tipo == T::Texto, esArco = tipo == T::Arco;
    LeeGrupos([&](std::int32_t c, const std::string& t, double v) {
        // A VERTEX ignores group 8.
        if (c == 8) {
            if (conCapa) e.Capa = QuitaBlancos(t);
            return;
        }
        if (soloCapa) return;
        switch (c) {
        case 1:
            if (esTexto) e.Texto = QuitaBlancos(t);
            break;
        case 10: e.X = v, x = true; break;
        case 20: e.Y = v, y = true; break;
        case 30: e.Z = v; break;
        // For every kind but LINE, elevation 38 also fills Z; whichever of 30 and 38 comes last
        // wins.
        case 38:
            if (!esLinea) e.Z = v;
            break;
        case 11:
            if (esLinea) e.X2 = v, x2 = true;
            else if (esTexto) e.X = v, x = true;
            break;
        case 21:
            if (esLinea) e.Y2 = v, y2 = true;
            else if (esTexto) e.Y = v, y = true;
            break;
        case 31:
            if (esLinea) e.Z2 = v;
            else if (esTexto) e.Z = v;
            break;
        case 40:
            if (esArco) e.Radio = v, radio = true;
            else if (esTexto) e.Alto = v, e.HayAlto = true;
            break;
        case 50:
            // Group 50 is kept for every kind but VERTEX and LINE; only ARC requires it.
            if (tipo != T::Vertice && !esLinea) e.Grados = v, inicio = true;
            break;
        case 51:
            if (esArco) e.GradosFin = v, fin = true;
            break;
        default: break;
        }
    });
    // A layer of blanks trims to empty and counts as missing.
    const bool capa = !e.Capa.empty();
    switch (tipo) {
    case T::Linea: return capa && x && y && x2 && y2;
    case T::Texto: return capa && !e.Texto.empty() && x && y;
    case T::Polilinea: return capa;
    case T::Vertice: return x && y;
    case T::Arco: return capa && x && y && radio && inicio && fin;
    // POINT, INSERT and any other kind need a layer and 10/20.
    default: return capa && x && y;
    }
}

// ---- Writers ----------------------------------------------------------------

namespace EscrituraDXF {

void Punto(std::string& s, std::string_view capa, double x, double y, double z, FormatoPuntoDXF f) {
    EscribeEntidadDXF(s, "POINT", capa);
    // Cota and Decimales decide how z is written and how many decimals are used.
    EscribeXYDXF(s, x, y, z, f.Cota, f.Decimales);
}

void Linea(std::string& s, std::string_view capa, double x1, double y1, double z1, double x2, double y2, double z2,
           FormatoPuntoDXF f) {
    EscribeEntidadDXF(s, "LINE", capa);
    EscribeXYDXF(s, x1, y1, z1, f.Cota, f.Decimales);
    // Base code 11 writes the end point as 11/21/31.
    EscribeXYDXF(s, x2, y2, z2, f.Cota, f.Decimales, 11);
}

void Circulo(std::string& s, std::string_view capa, double x, double y, double z, double radio) {
    EscribeEntidadDXF(s, "CIRCLE", capa);
    EscribeXYDXF(s, x, y, z);
    // The radius is written with 3 decimals.
    EscribeGrupoDXF(s, 40, FormatoNumero(radio, 1, 3));
}

void Arco(std::string& s, std::string_view capa, double x, double y, double z, double radio, double grados,
          double gradosFin) {
    EscribeEntidadDXF(s, "ARC", capa);
    EscribeXYDXF(s, x, y, z);
    EscribeGrupoDXF(s, 40, FormatoNumero(radio, 1, 3));
    EscribeGrupoDXF(s, 50, FormatoNumero(grados, 1, 3));
    EscribeGrupoDXF(s, 51, FormatoNumero(gradosFin, 1, 3));
}

void Insercion(std::string& s, std::string_view capa, std::string_view bloque, double x, double y, double z,
               double escala, double grados) {
    EscribeEntidadDXF(s, "INSERT", capa);
    EscribeGrupoDXF(s, 2, bloque);
    EscribeXYDXF(s, x, y, z);
    // The same scale goes on all three axes (41, 42, 43).
    for (std::int32_t g : {41, 42, 43}) EscribeGrupoDXF(s, g, FormatoNumero(escala, 1, 4));
    // A turn of 0 or less is not written.
    if (grados > 0) EscribeGrupoDXF(s, 50, FormatoNumero(grados, 1, 2));
}

void Texto(std::string& s, std::string_view capa, const TextoDXF& t, FormatoPuntoDXF f) {
    EscribeEntidadDXF(s, "TEXT", capa);
    EscribeXYDXF(s, t.X, t.Y, t.Z, f.Cota, f.Decimales);
    EscribeGrupoDXF(s, 40, FormatoNumero(t.Alto, 1, 2));
    EscribeGrupoDXF(s, 1, t.Texto);
    if (t.Grados > 0) EscribeGrupoDXF(s, 50, FormatoNumero(t.Grados, 1, 2));
    // Alignment 72 comes before the alignment point (11) and 73 after it; both are written with no
    // decimals.
    EscribeGrupoDXF(s, 72, FormatoNumero(t.Horizontal, 6, 0));
    // The alignment point is always written, even when it equals the first point.
    EscribeXYDXF(s, t.XAlineacion, t.YAlineacion, t.ZAlineacion, f.Cota, f.Decimales, 11);
    EscribeGrupoDXF(s, 73, FormatoNumero(t.Vertical, 6, 0));
}

}  // namespace EscrituraDXF
