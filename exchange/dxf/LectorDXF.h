#pragma once
// DXF import and information: the entity readers over the shared entity
// reader (core/base/EntidadesDXF.h), the vertex table of lightweight polylines, the layer-to-code mapping with the
// list of layers and the extents, and the two runs (ImportacionDXF stores
// elements in the document, InformacionDXF only reports). Plain C++.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/EleccionArchivo.h"
#include "core/base/EntidadesDXF.h"
#include "core/base/GruposDXF.h"
#include "core/geometria/clMath.h"

class clDat;
class OyenteCalculo;
class ServicioTabla;

// The fields an entity reader delivers.
struct EntidadDXF {
    std::string Capa;
    std::string Texto;
    double X = 0, Y = 0, Z = 0;
    double X2 = 0, Y2 = 0, Z2 = 0;
    double Radio = 0, Angulo = 0, AnguloFin = 0;
    double Elevacion = 0;
    std::int16_t Alto = -1;
};

// One layer met by a run: its code ("??" when refused) and the entity kinds
// found on it (1 POINT … 9 LWPOLYLINE, 15 for any other).
struct CapaDXF {
    std::string Nombre;
    std::string Codigo;
    std::array<bool, 16> Tipos{};
};

// Whether a file looks like an ASCII DXF file, from its first groups alone:
// after any comments (group 999), a group 0 "SECTION" (or "EOF", an empty
// drawing) whose code line holds only figures and blanks.
bool IdentificaDXF(const std::string& ruta);

// The picker of the DXF file to read, titled `titulo` (the window's caption,
// also its messages' title), from `carpeta`: a file of another kind is told
// before anything is read; one of under 2 bytes is taken and then counted as
// none.
EleccionArchivo EleccionArchivoDXF(const std::string& titulo, const std::string& carpeta);

// A number as a 16-bit whole number, halves to even; error 6 beyond it.
std::int16_t EnteroDXF16(double v);

// The name of an entity kind, "??" for any kind but 1 to 9.
std::string NombreEntidad(std::int32_t tipo);

class LectorDXF {
public:
    // `escalaRef` serves the TEXT height of the import; `informacion` reads
    // heights as the information run does (scale 1000, 20 by default) and
    // texts without z.
    LectorDXF(LectorGruposDXF& grupos, std::vector<std::string>& informe, bool informacion, double escalaRef);

    // The next group: the pending one when there is one, else a new one.
    std::int32_t SiguienteGrupo(std::string& texto, double& numero);

    bool LeerPunto(EntidadDXF& e) { return Leer(TipoEntidadDXF::Punto, e); }
    bool LeerInsercion(EntidadDXF& e) { return Leer(TipoEntidadDXF::Insercion, e); }
    bool LeerLinea(EntidadDXF& e) { return Leer(TipoEntidadDXF::Linea, e); }
    bool LeerTexto(EntidadDXF& e) { return Leer(TipoEntidadDXF::Texto, e); }
    bool LeerArco(EntidadDXF& e) { return Leer(TipoEntidadDXF::Arco, e); }
    bool LeerPolilinea(EntidadDXF& e) { return Leer(TipoEntidadDXF::Polilinea, e); }
    bool LeerVertice(EntidadDXF& e) { return Leer(TipoEntidadDXF::Vertice, e); }
    bool LeerPolilineaLW(EntidadDXF& e);
    // An entity of the shared reader's kinds (all but PolilineaLW), its
    // angles in radians within one turn (an arc's end after its start) and
    // its text height in the document's units.
    bool Leer(TipoEntidadDXF tipo, EntidadDXF& e);

    // The vertex table of the last lightweight polyline.
    void IniciaVertices();
    const std::vector<std::array<double, 2>>& Vertices() const { return vertices_; }
    std::size_t CapacidadVertices() const { return capacidad_; }

private:
    void AmpliaVertices();

    LectorEntidadesDXF entidades_;
    std::vector<std::string>& informe_;
    bool informacion_;
    double escalaRef_;
    clMath math_;
    std::vector<std::array<double, 2>> vertices_;
    std::size_t capacidad_ = 0;
    std::int64_t limite_ = 254;
};

// The list of layers of a run and the extents of its admitted points.
class CapasDXF {
public:
    void IniciaListaCapas();
    void AnotaCapa(std::int32_t tipo, const std::string& capa, const std::string& codigo);
    const std::vector<CapaDXF>& Capas() const { return capas_; }
    std::size_t Capacidad() const { return capacidad_; }
    // The layers sorted by the bytes of their names.
    std::vector<CapaDXF> CapasOrdenadas() const;

    // Admits a point inside -500000 … 10000000 on each axis (count and
    // extents) or writes its "ERR: Capa: …: Coord. Ex. en Punto:" line.
    void CompruebaCoordenadas(const std::string& capa, double x, double y, double z,
                              std::vector<std::string>& informe);
    std::int32_t Puntos = 0;
    double XMin = 0, YMin = 0, ZMin = 0, XMax = 0, YMax = 0, ZMax = 0;

private:
    std::vector<CapaDXF> capas_;
    std::size_t capacidad_ = 0;
    std::int64_t limite_ = -1;
};

// The code of a layer: the layer trimmed without a table; with one, its
// first system code, or that of the layer zero-filled to 6 figures when it
// is a number from 1 to 999999.
std::string TransformaCapa(const std::string& capa, ServicioTabla* tabla);

// The import's layer test over the document (its code made current when
// accepted). `mensaje` is the refusal without "ERR: ".
bool ValidaCapa(const std::string& capa, ServicioTabla* tabla, clDat& dat, std::string& codigo,
                std::string& mensaje);
// The information run's test: any code at all.
bool ValidaCapaInformacion(const std::string& capa, ServicioTabla* tabla, std::string& codigo,
                           std::string& mensaje);

// What a run is given and what it gives back.
struct EntradaDXF {
    std::string Ruta;
    std::string Descripcion;      // "Archivo DXF: …" and "Tamaño: … bytes", each ending a line
    ServicioTabla* Tabla = nullptr;  // the chosen code table, or none
    OyenteCalculo* Oyente = nullptr;  // progress bar and message box (Mensaje)
};
struct ResultadoDXF {
    std::vector<std::string> Informe;  // the report's lines
    std::int32_t Guardados = 0;        // elements stored (import)
    bool Error = false;
    std::string MensajeError;          // "Error …: … (LeeDXF)" for the error box
};

// The file's description with its table part: "Tabla de Transf. Códigos:"
// and the table's file, or "No hay Tabla de Transf. Códigos.", each ending a line.
std::string DescripcionConTabla(const std::string& descripcion, ServicioTabla* tabla);

// The import into the document: elements of its codes, no save.
ResultadoDXF ImportacionDXF(const EntradaDXF& entrada, clDat& dat);
// The information run: nothing stored.
ResultadoDXF InformacionDXF(const EntradaDXF& entrada);
