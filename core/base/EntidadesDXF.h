#pragma once
// The entities of an ASCII DXF file over its groups (GruposDXF.h): one
// reader of an entity's groups and one writer of each entity kind, shared
// by the DXF import and export and by the sketch exchange's floor-plan DXF.
//
// The reader gives the groups as written (angles in degrees, the text height
// as a number) and says whether the entity has the groups it needs; what a
// layer, a height or an angle means is the caller's. The writers append one
// whole entity to a text, so that a caller adds it to its file only once it
// is complete.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/GruposDXF.h"

// The kinds of entity the readers know; the numbers are those of the
// reports' entity lists (1 POINT … 9 LWPOLYLINE).
enum class TipoEntidadDXF : std::int32_t {
    Ninguna = 0,
    Punto = 1,
    Linea = 2,
    Texto = 3,
    Polilinea = 4,
    Vertice = 5,
    FinSecuencia = 6,
    Insercion = 7,
    Arco = 8,
    PolilineaLW = 9,
};

// The kind of an entity name ("POINT" … "LWPOLYLINE", exact); Ninguna for
// any other.
TipoEntidadDXF TipoEntidadDeNombre(std::string_view nombre);
// "POINT" … "LWPOLYLINE"; "??" for Ninguna or any number beyond them.
std::string NombreEntidadDXF(TipoEntidadDXF tipo);

// The groups of one entity as written. Layer (8) and text (1) are trimmed of
// blanks; a group that is absent leaves its field at 0.
struct GruposEntidadDXF {
    std::string Capa, Texto;
    double X = 0, Y = 0, Z = 0;     // 10, 20, 30 (38 for points, vertices, arcs and texts)
    double X2 = 0, Y2 = 0, Z2 = 0;  // 11, 21, 31 of a LINE
    double Radio = 0;               // 40 of an ARC
    double Alto = 0;                // 40 of a TEXT
    bool HayAlto = false;
    double Grados = 0, GradosFin = 0;  // 50 and 51, in degrees
};

// What a dialect does with a negative group code inside an entity.
enum class NegativoDXF {
    // Any one ends the entity and is taken (the import and information runs).
    TerminaEntidad,
    // Only -1 ends it, and stays the next group, so that the caller meets the
    // end of the file; any other is skipped (the floor plans of the sketch
    // exchange).
    MenosUnoEsFin,
};

class LectorEntidadesDXF {
public:
    explicit LectorEntidadesDXF(LectorGruposDXF& grupos, NegativoDXF negativo = NegativoDXF::TerminaEntidad);

    // The next group: the one that ended the last entity when there is one,
    // else a new one (LectorGruposDXF::LeerGrupo).
    std::int32_t SiguienteGrupo(std::string& texto, double& numero);

    // Reads the groups of an entity of kind `tipo` (its group 0 already
    // read) up to the group 0 of the next one, which stays the next group.
    // True when it has what its kind needs: a layer and 10/20 (POINT,
    // INSERT), and 11/21 (LINE), and a text (TEXT), and 40/50/51 (ARC); a
    // layer (POLYLINE); 10/20 (VERTEX, which has no layer of its own).
    // FinSecuencia, PolilineaLW and Ninguna read with LeeGrupos.
    bool Lee(TipoEntidadDXF tipo, GruposEntidadDXF& e);

    // The groups up to the next group 0 (kept as the next group) or the end:
    // f(code, text, number) for each but the blank ones (999) and the
    // negative codes the dialect skips.
    template <class F>
    void LeeGrupos(F&& f) {
        std::string texto;
        double numero = 0;
        for (;;) {
            const std::int32_t codigo = grupos_.LeerGrupo(texto, numero);
            if (codigo < 0) {
                if (negativo_ == NegativoDXF::TerminaEntidad) return;
                if (codigo != -1) continue;
            }
            if (codigo <= 0) {
                Aplaza(codigo, texto, numero);
                return;
            }
            if (codigo == 999) continue;
            f(codigo, texto, numero);
        }
    }

private:
    void Aplaza(std::int32_t codigo, const std::string& texto, double numero);

    LectorGruposDXF& grupos_;
    NegativoDXF negativo_;
    bool hayPendiente_ = false;
    std::int32_t codigoPendiente_ = 0;
    std::string textoPendiente_;
    double numeroPendiente_ = 0;
};

// ---- Entity writers ---------------------------------------------------------
// Each appends one whole entity, its group 0 and its layer (given in the
// file's bytes) first.

// How a writer puts a point: where its z goes and with how many decimals.
struct FormatoPuntoDXF {
    CotaDXF Cota = CotaDXF::SiNoCero;
    std::int16_t Decimales = 3;
};

namespace EscrituraDXF {

void Punto(std::string& s, std::string_view capa, double x, double y, double z, FormatoPuntoDXF f = {});
void Linea(std::string& s, std::string_view capa, double x1, double y1, double z1, double x2, double y2, double z2,
           FormatoPuntoDXF f = {});
void Circulo(std::string& s, std::string_view capa, double x, double y, double z, double radio);
// Angles in degrees, with 3 decimals.
void Arco(std::string& s, std::string_view capa, double x, double y, double z, double radio, double grados,
          double gradosFin);

// An INSERT of block `bloque` at (x, y, z), with the same scale (4 decimals)
// on its three axes, and its turn in degrees (2 decimals) when above 0.
void Insercion(std::string& s, std::string_view capa, std::string_view bloque, double x, double y, double z,
               double escala, double grados);

// A TEXT: its first point, its height (2 decimals), its text (in the file's
// bytes), its turn in degrees (2 decimals) when above 0, its horizontal
// alignment (72), the alignment point (11/21/31) and its vertical
// alignment (73).
struct TextoDXF {
    double X = 0, Y = 0, Z = 0;
    double Alto = 0;
    std::string_view Texto;
    double Grados = 0;
    std::int32_t Horizontal = 0;
    double XAlineacion = 0, YAlineacion = 0, ZAlineacion = 0;
    std::int32_t Vertical = 1;
};
void Texto(std::string& s, std::string_view capa, const TextoDXF& t, FormatoPuntoDXF f = {});

// A POLYLINE with its VERTEX entities and its SEQEND, all on the layer.
// `siguiente(x, y, z)` gives each vertex in turn and false after the last.
// A 3D one says so (70: 8 on the polyline, 32 on each vertex).
template <class Siguiente>
void Polilinea(std::string& s, std::string_view capa, bool tresD, FormatoPuntoDXF f, Siguiente&& siguiente) {
    EscribeEntidadDXF(s, "POLYLINE", capa);
    EscribeGrupoDXF(s, 66, "     1");
    if (tresD) EscribeGrupoDXF(s, 70, "     8");
    double x = 0, y = 0, z = 0;
    while (siguiente(x, y, z)) {
        EscribeEntidadDXF(s, "VERTEX", capa);
        if (tresD) EscribeGrupoDXF(s, 70, "    32");
        EscribeXYDXF(s, x, y, z, f.Cota, f.Decimales);
    }
    EscribeEntidadDXF(s, "SEQEND", capa);
}

}  // namespace EscrituraDXF
