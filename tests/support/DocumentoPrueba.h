#pragma once
// DocumentoPrueba: the one builder of graphic documents for tests.
//
//     DocumentoPrueba d;                                     // new file "prueba.slv", open
//     DocumentoPrueba d(DocumentoPrueba::Fixture{"recorridos/marcados.slv"});  // a copy, open
//     DocumentoPrueba d(DocumentoPrueba::Nuevo{"s.slv"});     // new file of that name, open
//     DocumentoPrueba d(DocumentoPrueba::DeSuperficies{});    // "s.slv" with the surface codes
//     DocumentoPrueba d(DocumentoPrueba::DelPrograma{"o.slv"});  // new file as the program makes them
//     DocumentoPrueba d(DocumentoPrueba::EnMemoria{10000});   // open and empty, no file
//     d.Codigo("LINDE", 201).Codigo("PARCELA", 303, EnPantalla, 1140);
//     const std::int32_t id = d.Linea("LINDE", 201, {{0, 0}, {10, 0}});
//     d->PrimerElto();   d.doc.Info();   d.GuardaYReabre();
//
// Files live in a temporary folder removed with the builder; a file-backed
// document runs under the system double (SistemaDePrueba, except DeSuperficies,
// whose tests install their own) and has reference scale 1000, so a character width of 10 is one ground unit per character.
// Elements are added in three ways, each named by how it stores:
//   - Simbolo, Linea, Linea3, Texto, Cota, Acotacion, Punto, Alta: through
//     AñadeElto, as the program does (they return the new Id);
//   - Almacena, AlmacenaSimbolo, AlmacenaLinea, AlmacenaTexto, AlmacenaCota,
//     AlmacenaRecinto: through the element conversion alone, as the drawing
//     tests of an in-memory document need (they return the record's index);
//   - CodigoEnTabla, ElementoEnTabla, CentroideEnTabla, LineaEnTabla,
//     PonNivel: records written straight into the tables, for states only a
//     file or a calculation gives (they return the Id, or the record).
// The document's own tables are reached through AccesoDocumento.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/RegistrosGraf.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/support/Pruebas.h"

// Display bits of a code's flags.
inline constexpr std::int16_t Sel1 = 0x100, Sel2 = 0x200, EnPantalla = 0x1000, EnImpresora = 0x2000,
                              Bloqueado = 0x4000;

// A code record with a name, a type and a centroid kind.
inline RegCodigo CodigoPrueba(const std::string& nombre, std::int16_t tipo, std::int16_t estilo = 0,
                              std::int16_t banderas = 0x1000) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Estilo = estilo;
    c.Banderas = banderas;
    c.Descripcion = "Código " + nombre;
    c.Nivel = 7;
    return c;
}

// A code of a type with its screen and printer colours, shown on both.
inline RegCodigo CodigoColor(const std::string& nombre, std::int16_t tipo, std::int32_t color,
                             std::int16_t banderas = 0x3000) {
    RegCodigo c = CodigoPrueba(nombre, tipo, 0, banderas);
    c.ColorP = color;
    c.ColorI = color;
    return c;
}

// The error a call throws, numbered from the error base (0 when none).
struct ErrorPrueba {
    bool lanzado = false;
    std::int32_t numero = 0;
    std::string texto;
};

inline ErrorPrueba ErrorDe(const std::function<void()>& f) {
    ErrorPrueba r;
    try {
        f();
    } catch (const ErrorSistema& e) {
        r.lanzado = true;
        r.numero = e.Numero() - BaseError;
        r.texto = e.Descripcion();
    }
    return r;
}

// Files and descriptors of the document tests.
namespace prueba_documento {

inline std::vector<std::uint8_t> Bytes(const std::string& ruta) {
    std::vector<std::uint8_t> b;
    LeeArchivoCompleto(ruta, b, Archivos::SinLimite);
    return b;
}

// Copies a fixture of tests/data/documento into the folder and returns its path.
inline std::string Copia(const CarpetaPrueba& carpeta, const std::string& nombre) {
    const std::string destino = carpeta / nombre;
    std::filesystem::copy_file(DatosPrueba("documento/" + nombre), destino,
                               std::filesystem::copy_options::overwrite_existing);
    return destino;
}

// Descriptor that opens an existing file writable, with the program's caption.
inline DatINI Apertura(const std::string& ruta, bool soloConsulta = false, std::int16_t tipoGeo = 0) {
    DatINI d;
    d.ArchivoGrafico = ruta;
    d.Firma = "Selvatro";
    d.CarpetaImagenes = "/datos/imagenes/";
    d.SoloConsulta = soloConsulta ? -1 : 0;
    d.ModoAjuste = tipoGeo;
    d.ValorInterno = 9;
    return d;
}

// Descriptor of the new file that the fixture "nuevo.slv" holds.
inline DatINI Nuevo(const std::string& ruta) {
    DatINI d;
    d.ArchivoGrafico = ruta;
    d.Firma = "Selvatro";
    d.ValorInterno = 7;
    d.ClaseGrafico = 2;
    d.DatoCreacion6 = 3;
    d.ModoAjuste = 2;
    d.ColorFondo = 0x102030;
    d.DatoCreacionDoble = 40;
    d.EscalaRefArchivo = 1000;
    d.AnguloGiro[0] = 0.25;
    d.LimiteXMin[0] = 300000;
    d.LimiteYMin[0] = 4000000;
    d.LimiteXMax[0] = 301000;
    d.LimiteYMax[0] = 4000500;
    d.RutaCreacion = "C:/ruta";
    d.EstiloDatos = 0;
    return d;
}

// Runs f, which must throw ErrorSistema base + numero; returns its description.
template <class F>
std::string ErrorDe(std::int32_t numero, F&& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + numero) << e.Descripcion();
        return e.Descripcion();
    }
    ADD_FAILURE() << "no se lanzó el error " << numero;
    return {};
}

// The file's permission bits make it read-only.
inline bool SoloLectura(const std::string& ruta) { return sistema().EsSoloLectura(ruta); }
// Someone (a document of this process too) holds the file's in-use lock.
inline bool EnUso(const std::string& ruta) { return archivos().EnUso(ruta); }

}  // namespace prueba_documento

class DocumentoPrueba {
public:
    // A committed fixture (path under tests/data), copied as "prueba.slv".
    struct Fixture {
        std::string ruta;
    };
    // A new file of that name.
    struct Nuevo {
        std::string nombre;
    };
    // A new file of that name holding the surface tests' codes (CodigosSuperficie).
    struct DeSuperficies {
        std::string nombre = "s.slv";
    };
    // A new file of that name with the markers of the program's own new
    // files (DatosNuevoArchivo), as the merge accepts a source.
    struct DelPrograma {
        std::string nombre;
    };
    // No file: the state of a freshly created one, with that reference scale.
    struct EnMemoria {
        double escala = 10000;
    };

    DocumentoPrueba() : DocumentoPrueba(Nuevo{"prueba.slv"}) {}
    explicit DocumentoPrueba(const Nuevo& n) : ruta(carpeta / n.nombre) {
        sistema_.emplace();
        Abre();
    }
    explicit DocumentoPrueba(const DelPrograma& n) : ruta(carpeta / n.nombre) {
        sistema_.emplace();
        DatINI d = DatosNuevoArchivo(ruta, "Selvatro", false, 0);
        d.EscalaRefArchivo = 1000;
        doc.Inicio(d, &geo_, "");
    }
    explicit DocumentoPrueba(const Fixture& f) : ruta(carpeta / "prueba.slv") {
        sistema_.emplace();
        std::filesystem::copy_file(DatosPrueba(f.ruta), ruta);
        Abre();
    }
    // The surface tests set the clock themselves: no system double here.
    explicit DocumentoPrueba(const DeSuperficies& s) : ruta(carpeta / s.nombre) {
        Abre();
        CodigosSuperficie();
    }
    explicit DocumentoPrueba(const EnMemoria& m) { AccesoDocumento::AbreVacio(doc, m.escala); }
    DocumentoPrueba(const DocumentoPrueba&) = delete;
    DocumentoPrueba& operator=(const DocumentoPrueba&) = delete;

    clDat& operator*() { return doc; }
    clDat* operator->() { return &doc; }

    // Saves, releases the document and opens its file again in the same
    // object (references to `doc` stay valid).
    void GuardaYReabre() {
        doc.GuardaSiModificado(false, false);
        std::destroy_at(dat_.get());
        std::construct_at(dat_.get());
        Abre();
    }
    // A writable copy of the saved file (the document keeps its own locked).
    std::string CopiaArchivo(const std::string& nombre = "copia.slv") {
        const std::string copia = carpeta / nombre;
        std::filesystem::copy_file(ruta, copia, std::filesystem::copy_options::overwrite_existing);
        sistema().FijaSoloLectura(copia, false);
        return copia;
    }

    // ---- Codes ---------------------------------------------------------------
    // Through AñadeCodigo (the code becomes current).
    DocumentoPrueba& Codigo(const std::string& nombre, std::int16_t tipo, std::int16_t banderas = EnPantalla,
                            std::int16_t estilo = 0) {
        doc.AñadeCodigo(CodigoPrueba(nombre, tipo, estilo, banderas));
        return *this;
    }
    DocumentoPrueba& Codigo(const RegCodigo& registro) {
        doc.AñadeCodigo(registro);
        return *this;
    }
    // A code and its used-code entry written into the tables; the used-code index.
    std::int16_t CodigoEnTabla(std::int16_t tipo, const std::string& nombre, std::int16_t estilo = 0) {
        auto& c = AccesoDocumento::Codigos(doc);
        const std::int32_t ic = c.TomaEntrada();
        c.Datos[static_cast<std::size_t>(ic)] = RegCodigo{};
        c.Datos[static_cast<std::size_t>(ic)].Tipo = tipo;
        c.Datos[static_cast<std::size_t>(ic)].Estilo = estilo;
        c.Datos[static_cast<std::size_t>(ic)].Nombre = nombre;
        auto& u = AccesoDocumento::CodigosUsados(doc);
        const std::int32_t iu = u.TomaEntrada();
        u.Datos[static_cast<std::size_t>(iu)] = RegCodigoUsado{tipo, ic, nombre};
        return static_cast<std::int16_t>(iu);
    }
    // The codes of the surface tests, as used codes 0 line 201 "LINEA",
    // 1 centroid 303 "CENTRO" (kind 0), 2 point 101 "PUNTO", 3 line 203
    // "LINEA3D", 4 centroid 102 "CENTRO2".
    DocumentoPrueba& CodigosSuperficie() {
        CodigoEnTabla(201, "LINEA");
        CodigoEnTabla(303, "CENTRO");
        CodigoEnTabla(101, "PUNTO");
        CodigoEnTabla(203, "LINEA3D");
        CodigoEnTabla(102, "CENTRO2");
        return *this;
    }

    // ---- Elements through AñadeElto (the new Id) -----------------------------
    std::int32_t Alta(cldGElto& e) { return doc.AñadeElto(e); }
    // A symbol of that code at (x, y).
    std::int32_t Simbolo(const std::string& codigo, double x = 0, double y = 0) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(101);
        e.X0 = x;
        e.Y0 = y;
        return Alta(e);
    }
    // A line of that code and type through the points, with its coincidences.
    std::int32_t Linea(const std::string& codigo, std::int16_t tipo,
                       std::initializer_list<std::array<double, 2>> puntos,
                       std::initializer_list<std::string> coincidentes = {}) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(tipo);
        for (const auto& p : puntos) e.AñadePunto(p[0], p[1], 0);
        std::int32_t n = 1;
        for (const auto& c : coincidentes) e.AñadeCoincidencia(n++, c);
        return Alta(e);
    }
    // A line of any polyline type through points with their own Z.
    std::int32_t Linea3(const std::string& codigo, std::int16_t tipo,
                        std::initializer_list<std::array<double, 3>> puntos, double z0 = 0) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(tipo);
        e.Z0 = z0;
        for (const auto& p : puntos) e.AñadePunto(p[0], p[1], p[2]);
        return Alta(e);
    }
    // A label (301), centroid label (303 of that kind) or other text at
    // (x, y) along the angle, each character `ancho` hundredths of the scale.
    std::int32_t Texto(const std::string& codigo, std::int16_t tipo, double x, double y, const std::string& rotulo,
                       std::int16_t ancho = 10, float angulo = 0, std::int16_t estilo = -1) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(tipo);
        if (estilo >= 0) e.Centroide(estilo);
        e.X0 = x;
        e.Y0 = y;
        e.Rotulo(rotulo);
        e.Ancho(ancho);
        e.Angulo = angulo;
        return Alta(e);
    }
    // A spot height (302) at (x, y) with its elevation.
    std::int32_t Cota(const std::string& codigo, double x, double y, double z, std::int16_t ancho = 10) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(302);
        e.X0 = x;
        e.Y0 = y;
        e.Z0 = z;
        e.Ancho(ancho);
        return Alta(e);
    }
    // A dimension (311) with its label at (x, y) and its measured ends.
    std::int32_t Acotacion(const std::string& codigo, double x, double y, const std::string& rotulo, double x1,
                           double y1, double x2, double y2) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(311);
        e.X0 = x;
        e.Y0 = y;
        e.Rotulo(rotulo);
        e.Ancho(10);
        e.AcotX1 = x1;
        e.AcotY1 = y1;
        e.AcotX2 = x2;
        e.AcotY2 = y2;
        return Alta(e);
    }
    // A point element (101 symbol, 102 centroid of that kind) at (x, y, z).
    std::int32_t Punto(const std::string& codigo, std::int16_t tipo, double x, double y, double z = 0,
                       std::int16_t estilo = -1) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(tipo);
        if (estilo >= 0) e.Centroide(estilo);
        e.X0 = x;
        e.Y0 = y;
        e.Z0 = z;
        return Alta(e);
    }
    // A symbol whose store fails (its height does not fit the record): leaves
    // a dead record behind.
    void AltaFallida(const std::string& codigo) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(101);
        e.Z0 = 1e300;
        EXPECT_THROW(doc.AñadeElto(e), ErrorSistema);
    }

    // ---- Elements through the conversion alone (the record's index) ----------
    std::int32_t Almacena(cldGElto& e) { return AccesoDocumento::Almacena(doc, e); }
    std::int32_t AlmacenaSimbolo(const std::string& codigo, double x, double y, std::int32_t ancho,
                                 float angulo = 0) {
        cldGElto e;
        e.Tipo(101);
        e.Codigo(codigo);
        e.X0 = x;
        e.Y0 = y;
        e.Ancho(ancho);
        e.Angulo = angulo;
        return Almacena(e);
    }
    std::int32_t AlmacenaLinea(const std::string& codigo, const std::vector<PuntoXY>& puntos,
                               std::int16_t tipo = 201) {
        cldGElto e;
        e.Tipo(tipo);
        e.Codigo(codigo);
        for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, 0);
        return Almacena(e);
    }
    // A text of height `alto` (its width seven tenths of that).
    std::int32_t AlmacenaTexto(const std::string& codigo, const std::string& rotulo, double x, double y,
                               std::int32_t alto, float angulo = 0, std::int16_t tipo = 301) {
        cldGElto e;
        e.Tipo(tipo);
        e.Codigo(codigo);
        e.Rotulo(rotulo);
        e.X0 = x;
        e.Y0 = y;
        e.Alto(alto);
        e.Ancho(alto * 7 / 10);
        e.Angulo = angulo;
        return Almacena(e);
    }
    std::int32_t AlmacenaCota(const std::string& codigo, double x, double y, double z, std::int32_t alto) {
        cldGElto e;
        e.Tipo(302);
        e.Codigo(codigo);
        e.X0 = x;
        e.Y0 = y;
        e.Z0 = z;
        e.Alto(alto);
        e.Ancho(alto);
        return Almacena(e);
    }
    std::int32_t AlmacenaRecinto(const std::string& codigo, const std::vector<PuntoXY>& puntos) {
        return AlmacenaLinea(codigo, puntos, 401);
    }

    // ---- Records written into the tables (Id = index + 1) --------------------
    std::int32_t ElementoEnTabla(std::int16_t codigoUsado, double x0, double y0) {
        auto& e = AccesoDocumento::Elementos(doc);
        const std::int32_t i = e.TomaEntrada();
        RegElemento r;
        r.CodigoUsado = codigoUsado;
        r.Id = i + 1;
        r.IndSuperficie = NingunoLargo;
        r.X0 = x0;
        r.Y0 = y0;
        e.Datos[static_cast<std::size_t>(i)] = r;
        return r.Id;
    }
    // A centroid of used code cu at (x, y).
    std::int32_t CentroideEnTabla(double x, double y, std::int16_t cu = 1) { return ElementoEnTabla(cu, x, y); }
    // A 2D line (or 3D with cu = 3, Z 7) through the points.
    std::int32_t LineaEnTabla(const std::vector<PuntoXY>& p, std::int16_t cu = 0) {
        double x0 = p[0].X, y0 = p[0].Y, x1 = x0, y1 = y0;
        for (const auto& q : p) {
            x0 = std::min(x0, q.X), y0 = std::min(y0, q.Y);
            x1 = std::max(x1, q.X), y1 = std::max(y1, q.Y);
        }
        const std::int32_t id = ElementoEnTabla(cu, x0, y0);
        RegElemento& r = RegistroId(id);
        r.Entero4 = static_cast<std::int16_t>(p.size());
        r.Simple1 = static_cast<float>(x1 - x0);
        r.Simple2 = static_cast<float>(y1 - y0);
        if (cu == 3) {
            auto& t = AccesoDocumento::Puntos3D(doc);
            for (std::size_t k = 0; k < p.size(); ++k) {
                const std::int32_t j = t.TomaEntrada();
                if (k == 0) r.Indice = j;
                t.Datos[static_cast<std::size_t>(j)] =
                    RegPunto3D{static_cast<float>(p[k].X - x0), static_cast<float>(p[k].Y - y0), 7.0f};
            }
        } else {
            auto& t = AccesoDocumento::Puntos2D(doc);
            for (std::size_t k = 0; k < p.size(); ++k) {
                const std::int32_t j = t.TomaEntrada();
                if (k == 0) r.Indice = j;
                t.Datos[static_cast<std::size_t>(j)] =
                    RegPunto2D{static_cast<float>(p[k].X - x0), static_cast<float>(p[k].Y - y0)};
            }
        }
        return id;
    }
    // The record of an element written by ElementoEnTabla (Id = index + 1).
    RegElemento& RegistroId(std::int32_t id) {
        return AccesoDocumento::Elementos(doc).Datos[static_cast<std::size_t>(id - 1)];
    }
    // The record of the element with that Id, wherever it lies.
    RegElemento& Reg(std::int32_t id) {
        return AccesoDocumento::Elementos(doc).Datos[static_cast<std::size_t>(doc.IndiceEltoId(id))];
    }

    // ---- The stored surface calculation -------------------------------------
    std::int32_t& Indicadores() { return AccesoDocumento::Cabecera(doc).Indicadores; }
    TablaDoc<RegNivelSuperficie>& Niveles() { return AccesoDocumento::Niveles(doc); }
    TablaDoc<std::int32_t>& Lista() { return AccesoDocumento::ListaSuperficies(doc); }
    TablaDoc<RegErrorSuperficie>& Incidencias() { return AccesoDocumento::Errores(doc); }
    const RegNivelSuperficie& UltimoNivel() { return Niveles().Datos[static_cast<std::size_t>(Niveles().Ultimo)]; }
    // Stores a result record through GuardaNivelSuperficies.
    void GuardaNivel(std::int16_t estado, std::int16_t nivel, std::int32_t idCentroide, double x, double y,
                     double neta, std::vector<std::int32_t> arcos = {}, std::vector<std::int32_t> internos = {}) {
        doc.GuardaNivelSuperficies(estado, nivel, static_cast<std::int16_t>(arcos.size()),
                                   static_cast<std::int16_t>(internos.size()), idCentroide, x, y, neta, neta, 4.0,
                                   x - 1, y - 1, x + 1, y + 1, arcos, internos);
    }
    // Appends a result record straight into the table (no checks).
    RegNivelSuperficie& PonNivel(std::int16_t estado, std::int16_t nivel, double x, double y, double neta = 0) {
        const std::int32_t i = Niveles().TomaEntrada();
        RegNivelSuperficie& r = Niveles().Datos[static_cast<std::size_t>(i)];
        r = RegNivelSuperficie{};
        r.Estado = estado;
        r.Nivel = nivel;
        r.X = x;
        r.Y = y;
        r.Superficie = neta;
        r.SpGeom = neta;
        r.IndCentroide = NingunoLargo;
        r.PrimeraLinea = NingunoLargo;
        r.PrimerLindero = NingunoLargo;
        return r;
    }
    void PonIncidencia(std::int16_t tipo, std::int16_t nivel, double x, double y) {
        doc.GuardaIncidencia(tipo, nivel, x, y);
    }

    // ---- Reading back ----------------------------------------------------------
    // The current element's record, the name its used code gives it, and the
    // name of the current code.
    const RegElemento& Actual() {
        return AccesoDocumento::Elementos(doc).Datos[static_cast<std::size_t>(AccesoDocumento::EltoActual(doc))];
    }
    std::int32_t IdActual() { return Actual().Id; }
    std::string CodigoDelActual() {
        return defGeneral::QuitaBlancos(
            AccesoDocumento::CodigosUsados(doc).Datos[static_cast<std::size_t>(Actual().CodigoUsado)].Nombre);
    }
    std::string NombreCodigoActual() {
        const std::int32_t c = AccesoDocumento::CodigoActual(doc);
        return c < 0 ? "" : defGeneral::QuitaBlancos(AccesoDocumento::Codigos(doc).Datos[static_cast<std::size_t>(c)].Nombre);
    }
    // Ids of the visible walk, in order.
    std::vector<std::int32_t> Visibles() {
        std::vector<std::int32_t> ids;
        for (bool hay = doc.PrimerElto(); hay; hay = doc.SiguienteElto()) ids.push_back(IdActual());
        return ids;
    }
    // Ids of the walk over the selected visible elements.
    std::vector<std::int32_t> Seleccionados() {
        std::vector<std::int32_t> ids;
        for (bool hay = doc.PrimerMarcado(); hay; hay = doc.SiguienteMarcado()) ids.push_back(IdActual());
        return ids;
    }
    // Ids of the records carrying the state bit, whatever their visibility.
    std::vector<std::int32_t> ConBit(std::int16_t bit) {
        std::vector<std::int32_t> ids;
        const auto& t = AccesoDocumento::Elementos(doc);
        for (std::int32_t i = 0; i <= t.Ultimo; ++i)
            if (t.Datos[static_cast<std::size_t>(i)].Estado & bit) ids.push_back(t.Datos[static_cast<std::size_t>(i)].Id);
        return ids;
    }

private:
    // Opens (creating when missing) the document's file.
    void Abre() {
        DatINI d;
        d.ArchivoGrafico = ruta;
        d.Firma = doc.TextoTitulo();
        d.EscalaRefArchivo = 1000;
        doc.Inicio(d, &geo_, "");
    }

    std::optional<SistemaDePrueba> sistema_;

public:
    CarpetaPrueba carpeta;
    std::string ruta;  // "" for a document in memory

private:
    clMath geo_;
    std::unique_ptr<clDat> dat_ = std::make_unique<clDat>();

public:
    clDat& doc = *dat_;
};
