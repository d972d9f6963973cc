/*
 * Reads a delivery's map catalogue (MAPA.shp and MAPA.dbf in one folder) into a list of rows,
 * keeping only the rows whose FECHABAJA is "99999999", and then runs the import for all maps or
 * for the chosen one. For each map, ImportarMapa sets the scale and the coordinate coefficients
 * and calls the registered layer readers in a fixed order of twelve steps. When one file per map
 * is asked, each map gets a new graphic document made before its steps and saved after them, and a
 * list file naming those documents is written at the end. Log lines go to a bounded text and to
 * the local listener, and report lines go to a temporary file that ImportarMapas opens and closes.
 * LeerMapas must fill the list first; ImportarMapas works only on its first call.
 */
#include "exchange/shp/ImportacionSHP.h"

#include <cmath>
#include <exception>
#include <limits>

#include "core/base/ArchivoEnUso.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/calculo/PasoCalculo.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/CarpetasDatos.h"
#include "core/documento/ImportaCodigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/shp/CapasPoligonosSHP.h"
#include "exchange/shp/CapasSHP.h"
#include "exchange/shp/LectorDBF.h"
#include "exchange/shp/LectorSHP.h"
#include "exchange/tablas/ServicioTabla.h"
#include "lists/ListaArchivos.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

// The line break used in the log, in the report header and in the message texts.
const std::string CRLF = "\r\n";

std::string Fijo(double v, int ancho) { return defGeneral::FormatoNumeroFijo(v, static_cast<std::int16_t>(ancho), 0); }

// ValNum rounded to the nearest whole number, halves to the even one, within
// the range of T (beyond it the overflow error).
template <class T>
T EnteroValNum(const std::string& texto) {
    // nearbyint, in the default rounding mode, gives halves to the even number: "2.5" gives 2 and
    // "3.5" gives 4. The test is written negated so that a NaN, which fails both comparisons, also
    // raises the overflow error; for std::int16_t, "40000" raises it as well.
    const double v = std::nearbyint(defGeneral::ValNum(texto));
    if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) &&
          v <= static_cast<double>(std::numeric_limits<T>::max())))
        defGeneral::LanzaDesbordamiento();
    // The range check above keeps the cast from changing the value.
    return static_cast<T>(v);
}

// The field's length and type come back through the out arguments and are dropped; only the text
// is kept.
std::string Campo(const LectorDBF& dbf, std::int32_t r, const char* nombre) {
    std::int32_t longitud = 0;
    std::int16_t tipo = 0;
    return dbf.CampoDBF(r, nombre, longitud, tipo);
}

// Makes a folder and the folders above it that are missing.
void CreaCarpetas(const std::string& carpeta) {
    // Recursion stops at an empty path or at a folder that exists. For "/a/b/c" when only "/a"
    // exists, the call for "/a/b" creates it, and then "/a/b/c" is created. barra > 0 keeps "/a"
    // from recursing into an empty path.
    if (carpeta.empty() || defGeneral::ExisteDir(carpeta)) return;
    const std::size_t barra = carpeta.find_last_of('/');
    if (barra != std::string::npos && barra > 0) CreaCarpetas(carpeta.substr(0, barra));
    archivos().CreaCarpeta(carpeta);
}

}  // namespace

// ---------------------------------------------------------------------------
// Catalogue rows

std::string RegMapa::NombreBase() const {
    // The map number (width 6), "_", the delegation (width 2), the municipality (width 3), then R
    // or U. It names the map's .slv file, and GuardarListaLAG rebuilds the same names, so both
    // must keep this form.
    return Fijo(Mapa, 6) + "_" + Fijo(Delegacion, 2) + Fijo(Municipio, 3) + (Rustico() ? "R" : "U");
}

// Rustico() chooses both the word shown after the map number and the closing letter.
std::string TextoListaMapa(const RegMapa& m) {
    return Fijo(m.Mapa, 6) + (m.Rustico() ? " Rús. " : " Urb. ") + Fijo(m.Delegacion, 2) + Fijo(m.Municipio, 3) +
           (m.Rustico() ? "R" : "U") + " " + m.Descrip;
}

namespace {
// A reader of one layer called for each of the step's names.
LectorCapaSHP CadaCapa(void (*lector)(ImportacionSHP&, const std::string&)) {
    // Adapts a one-layer reader to the step form: the reader runs once for each name of the step,
    // in the listed order.
    return [lector](ImportacionSHP& imp, const std::vector<std::string>& capas) {
        for (const std::string& c : capas) lector(imp, c);
    };
}
}  // namespace

LectoresCapasSHP& LectoresRegistradosSHP() {
    // Built once, on the first call; every ImportacionSHP then starts with a copy of these readers
    // in Lectores.
    static LectoresCapasSHP lectores = [] {
        LectoresCapasSHP l;
        l.Lineas = CadaCapa(LeerCapaLineas);
        l.Puntos = CadaCapa(LeerCapaPuntos);
        l.Textos = CadaCapa(LeerCapaTextos);
        l.Parcelas = CadaCapa(LeerCapaParcelas);
        l.Manzanas = CadaCapa(LeerCapaManzanas);
        l.SubparcelasConstruccion = CadaCapa(LeerCapaSubparcelasConstruccion);
        l.SubparcelasCultivo = [](ImportacionSHP& imp, const std::vector<std::string>& capas) {
            // This reader needs the step's three layers at once; a step with any other count runs
            // nothing and writes no line.
            if (capas.size() == 3) LeerCapaSubparcelasCultivo(imp, capas[0], capas[1], capas[2]);
        };
        return l;
    }();
    return lectores;
}

// ---------------------------------------------------------------------------

ImportacionSHP::ImportacionSHP()
    : Lectores(LectoresRegistradosSHP()), shp_(std::make_unique<LectorSHP>()), dbf_(std::make_unique<LectorDBF>()) {}

ImportacionSHP::~ImportacionSHP() = default;

// ---- Log, report and bar ----

void ImportacionSHP::AñadeLineaEstado(const std::string& texto) {
    // Appends to the log text within the limits TextoConLinea is given; the local listener
    // receives only the new line.
    estado_ = TextoConLinea(estado_, texto, TopeTexto{24999, 10000});
    if (Local) Local->Mensaje(texto);
}

void ImportacionSHP::PonTextoEstado(const std::string& texto) {
    // Replaces the whole log with this text instead of appending.
    estado_ = texto + CRLF;
    if (Local) Local->Mensaje(texto);
}

void ImportacionSHP::LimpiaEstado() {
    estado_.clear();
    if (Local) Local->Mensaje("");
}

void ImportacionSHP::EscribeInforme(const std::string& texto) { informe_.EscribirLinea(texto); }

void ImportacionSHP::BarraInicio(const std::string& texto, double a, double b) {
    // An empty title adds no log line, as when ImportarMapa opens its bar.
    if (!texto.empty()) AñadeLineaEstado(CRLF + texto + CRLF);
    if (Local) Local->BarInicio(texto, a, b);
    sistema().ProcesaEventos();
}

void ImportacionSHP::BarraValor(double v) {
    if (Local) Local->BarValor(v);
}

void ImportacionSHP::BarraFinal() {
    if (Local) Local->BarFinal();
    sistema().ProcesaEventos();
}

// ---- Catalogue ----

std::string ImportacionSHP::ElegirArchivoMapa(bool& cancelado) {
    // False by default, so the error path below does not read as a cancel to the caller.
    cancelado = false;
    EleccionArchivo e;
    e.dialogo.titulo = Titulo + " - Seleccione 'MAPA.SHP'";
    e.dialogo.filtro = "Archivos SHP (*.shp)|*.shp";
    // The dialog opens in the folder stored under "Instal"/"DatFmt", with its final slash removed.
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(ajustes().Lee(AplicacionAjustes(), "Instal", "DatFmt", ""));
    e.dialogo.nombreInicial = "MAPA.SHP";
    e.dialogo.mostrarSoloLectura = false;
    e.dialogo.soloLectura = true;
    e.dialogo.extensionDefecto = "shp";
    e.titulo = Titulo;
    // The extension and the file's presence only: a file of another kind is
    // refused when its layer is opened.
    e.comprueba = [](std::string& ruta) {
        ruta = defGeneral::QuitaBlancos(ruta);
        // An empty path, or one ending in '/', names no file.
        if (ruta.empty() || ruta.back() == '/') return AvisoEleccion{"No ha especificado ningún archivo."};
        // The last three characters are compared in lower case, so "MAPA.SHP" passes; a path
        // shorter than three characters is compared whole.
        if (defGeneral::Minusculas(ruta.size() >= 3 ? ruta.substr(ruta.size() - 3) : ruta) != "shp")
            return AvisoEleccion{"Extensión del nombre de archivo no válida."};
        if (!defGeneral::ExisteArchivo(ruta)) return AvisoEleccion{"El archivo " + ruta + " no existe."};
        return AvisoEleccion{};
    };
    try {
        return EligeArchivoDialogo(e, cancelado);
    } catch (const ErrorSistema& error) {
        avisos().Mensaje("Error " + std::to_string(error.Numero()) + ", " + error.Descripcion() + " (Abrir archivo SHP)",
                         vbOKOnly, Titulo);
        // After the error message the caller gets an empty path, not a cancel, so LeerMapas goes
        // on with it and shows its own refusal.
        cancelado = false;
        return "";
    }
}

// Returns "" when the layer can be opened, and otherwise a multi-line error text. The checks run
// in order: the file exists, it is over 99 bytes, it ends in "shp", the .shx beside it exists in
// any letter case and is also over 99 bytes, and a trial open succeeds.
std::string ImportacionSHP::AbrirCapaSHP(const std::string& ruta) {
    if (!defGeneral::ExisteArchivo(ruta)) return "ERROR: Archivo SHP no existe:" + CRLF + ruta + CRLF;
    const std::uint64_t t = archivos().Tamaño(ruta);
    // A file of 99 bytes or fewer is refused; 100 bytes passes this check.
    if (t <= 99) return "ERROR: Archivo SHP no válido:" + CRLF + ruta + CRLF + "Tamaño: " + std::to_string(t) + CRLF;
    const std::string recortada = defGeneral::QuitaBlancos(ruta);
    if (recortada.size() < 3 || defGeneral::Minusculas(recortada.substr(recortada.size() - 3)) != "shp")
        return "ERROR: No es .shp" + CRLF + ruta + CRLF;
    // The last three characters of the path as given are replaced with "shx", and the real letter
    // case is then looked up.
    const std::string shx = defGeneral::ResuelveSinMayusculas(ruta.substr(0, ruta.size() - 3) + "shx");
    if (!defGeneral::ExisteArchivo(shx))
        return "ERROR: Archivo SHX no existe:" + CRLF + shx + CRLF + ruta + CRLF;
    const std::uint64_t ts = archivos().Tamaño(shx);
    if (ts <= 99) return "ERROR: Archivo SHX no válido:" + CRLF + shx + CRLF + "Tamaño: " + std::to_string(ts) + CRLF;
    LectorSHP lector;
    std::string informe;
    const bool abierto = lector.OpenSHPCat(ruta, informe);
    // Closed whether or not it opened, so the check leaves nothing open.
    lector.CloseSHPCat();
    if (!abierto) return "ERROR: Archivo SHP no válido:" + CRLF + ruta + CRLF + "ERROR: " + informe + CRLF;
    return "";
}

std::string ImportacionSHP::AbrirCapaDBF(const std::string& ruta) {
    if (!defGeneral::ExisteArchivo(ruta)) return "ERROR: Archivo DBF no existe:" + CRLF + ruta + CRLF;
    const std::uint64_t t = archivos().Tamaño(ruta);
    // A table of 64 bytes or fewer is refused before any open is tried.
    if (t <= 64) return "ERROR: Archivo DBF no válido:" + CRLF + ruta + CRLF + "Tamaño: " + std::to_string(t) + CRLF;
    LectorDBF lector;
    std::string informe;
    // The reader's own text follows "ERROR: ".
    if (!lector.OpenDBFCat(ruta, informe)) return "ERROR: " + informe;
    lector.CloseDBFCat();
    return "";
}

bool ImportacionSHP::LeerMapas() {
    // Cleared first, so a cancel leaves no folder or header from an earlier catalogue.
    carpetaCatalogo_.clear();
    textoCabecera_.clear();
    bool cancelado = false;
    const std::string ruta = ElegirArchivoMapa(cancelado);
    if (cancelado) return false;
    return LeerMapas(ruta);
}

bool ImportacionSHP::LeerMapas(const std::string& ruta) {
    carpetaCatalogo_.clear();
    textoCabecera_.clear();
    mapas_.clear();
    // Shows the text, forgets the folder and returns false, so each refusal below ends the read
    // the same way.
    auto falla = [&](const std::string& texto) {
        avisos().Mensaje(texto, vbExclamation, Titulo);
        carpetaCatalogo_.clear();
        return false;
    };
    // The chosen file is checked first; the catalogue read is always MAPA of its folder, so any
    // valid .shp in that folder can be picked.
    std::string error = AbrirCapaSHP(ruta);
    if (!error.empty()) return falla(error);
    std::string carpeta, nombre, extension;
    if (!defGeneral::DivideRutaUltimoPunto(ruta, carpeta, nombre, extension))
        return falla("ERROR: Archivo SHP no válido:" + CRLF + ruta + CRLF + "ERROR: Separar PATH." + CRLF);
    carpetaCatalogo_ = defGeneral::QuitaBarraFinal(carpeta);
    // The catalogue is always "MAPA" of that folder, whatever its letter case.
    const std::string shp = defGeneral::ResuelveSinMayusculas(carpetaCatalogo_ + "/MAPA.shp");
    const std::string dbf = defGeneral::ResuelveSinMayusculas(carpetaCatalogo_ + "/MAPA.dbf");
    error = AbrirCapaSHP(shp);
    if (error.empty()) error = AbrirCapaDBF(dbf);
    if (!error.empty()) return falla(error);
    LectorDBF tabla;
    std::string informe;
    if (!tabla.OpenDBFCat(dbf, informe)) return falla(informe);
    std::int32_t longitud = 0;
    // The table's record count; the rows are read 1-based below.
    const std::int32_t n = tabla.NumRegistrosDBF(longitud);
    textoCabecera_ = "Archivo SHP: " + carpetaCatalogo_ + "/MAPA.shp" + CRLF + "Archivo DBF: " + carpetaCatalogo_ +
                     "/MAPA.dbf" + CRLF + CRLF;
    try {
        for (std::int32_t r = 1; r <= n; ++r) {
            // Only the exact text "99999999" marks a current map; any other date, or the same
            // figures with blanks around them, skips the row.
            if (Campo(tabla, r, "FECHABAJA") != "99999999") continue;
            RegMapa m;
            // An ErrorSistema raised by any row, such as the overflow of a value out of range,
            // empties the whole list in the catch below.
            m.Delegacion = EnteroValNum<std::int16_t>(Campo(tabla, r, "DELEGACIO"));
            m.Municipio = EnteroValNum<std::int16_t>(Campo(tabla, r, "MUNICIPIO"));
            m.Estado = EnteroValNum<std::int16_t>(Campo(tabla, r, "ESTADO"));
            m.Mapa = EnteroValNum<std::int32_t>(Campo(tabla, r, "MAPA"));
            m.Proye = EnteroValNum<std::int32_t>(Campo(tabla, r, "PROYE"));
            m.FechaAlta = EnteroValNum<std::int32_t>(Campo(tabla, r, "FECHAALTA"));
            m.FechaBaja = EnteroValNum<std::int32_t>(Campo(tabla, r, "FECHABAJA"));
            m.TipoMalla = defGeneral::ValNum(Campo(tabla, r, "TIPOMALLA"));
            m.HAX = defGeneral::ValNum(Campo(tabla, r, "HAX"));
            m.HBX = defGeneral::ValNum(Campo(tabla, r, "HBX"));
            m.HCX = defGeneral::ValNum(Campo(tabla, r, "HCX"));
            m.HAY = defGeneral::ValNum(Campo(tabla, r, "HAY"));
            m.HBY = defGeneral::ValNum(Campo(tabla, r, "HBY"));
            m.HCY = defGeneral::ValNum(Campo(tabla, r, "HCY"));
            m.Tipo = defGeneral::Mayusculas(defGeneral::QuitaBlancos(Campo(tabla, r, "TIPO")));
            m.Descrip = defGeneral::QuitaBlancos(Campo(tabla, r, "DESCRIP"));
            // Built only after the fields it reads (map, delegation, municipality, type,
            // description) are set.
            m.TextoLista = TextoListaMapa(m);
            mapas_.push_back(std::move(m));
        }
    } catch (const ErrorSistema& e) {
        mapas_.clear();
        tabla.CloseDBFCat();
        return falla(TextoErrorVentana(e) + " (LeerMapas)");
    }
    tabla.CloseDBFCat();
    // The header of the catalogue replaces the log.
    PonTextoEstado(textoCabecera_);
    // Scale and base name hold until a map is prepared; the name is "MAPA_" followed by today's
    // year, month and day.
    EscalaMapa = 1000;
    int anio = 0, mes = 0, dia = 0;
    FechaDesdeDias(sistema().FechaHoraActual(), anio, mes, dia);
    NombreBase = "MAPA_" + Fijo(anio, 4) + Fijo(mes, 2) + Fijo(dia, 2);
    // No current row: the header and the log state it, a message is shown, and the folder is
    // forgotten.
    if (mapas_.empty()) {
        textoCabecera_ += CRLF + "ERROR: No se encontraron Mapas con Cartografía ACTUAL para cargar.";
        PonTextoEstado(textoCabecera_);
        avisos().Mensaje("ERROR: No se encontraron Mapas con Cartografía ACTUAL para cargar.", vbExclamation, Titulo);
        carpetaCatalogo_.clear();
        return false;
    }
    return true;
}

// ---- The run ----

bool ImportacionSHP::DocumentoVivo() const { return valDat != nullptr && valDat->Inicializado(); }

// An affine change when coefficients are applied. With HAX=1, HBX=0, HCX=100, HAY=0, HBY=1,
// HCY=-50, the point (5, 7) gives X=105 and Y=-43.
void ImportacionSHP::Transforma(double x, double y, double& X, double& Y) const {
    if (AplicarCoeficientes) {
        X = HAX * x + HBX * y + HCX;
        Y = HAY * x + HBY * y + HCY;
    } else {
        X = x;
        Y = y;
    }
}

// at() throws for an index outside the list. Rural maps take scale 5000 and urban maps 1000, and
// NombreBase becomes the map's own.
void ImportacionSHP::PreparaMapa(std::int32_t indice) {
    MapaActual = indice;
    const RegMapa& m = mapas_.at(static_cast<std::size_t>(indice));
    NombreBase = m.NombreBase();
    EscalaMapa = m.Rustico() ? 5000 : 1000;
}

bool ImportacionSHP::ImportarMapas() {
    // A second call, or an empty list, returns false and changes nothing.
    if (ejecutada_ || mapas_.empty()) return false;
    ejecutada_ = true;
    HayMapaUrbano = MapaUrbano = MapaRustico = false;
    // The code table.
    const std::string semilla = defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma()) + "/TabFICCImpMUCV2.tbf";
    // The table beside the program is offered as preset only when valPedirTabla is off and the
    // file exists; without PideTabla the run has no table.
    const std::string preset = !valPedirTabla && defGeneral::ExisteArchivo(semilla) ? semilla : std::string();
    FijaTabla(PideTabla ? PideTabla(semilla, preset) : nullptr);
    // Checked after the table is chosen, because the document may have gone meanwhile.
    if (!DocumentoVivo()) {
        // The document went while the table was chosen: the report says so.
        FijaTabla(nullptr);
        const std::string linea = "ERROR: No hay archivo gráfico abierto: se abandona la importación.";
        AñadeLineaEstado(linea);
        archivoInforme_ = defGeneral::ArchivoTemporal();
        informe_.AbreArchivo(archivoInforme_);
        EscribeInforme("IMPORTACION DE PARCELARIO .SHP y .DBF");
        EscribeInforme("");
        EscribeInforme(linea);
        EscribeInforme("Final.");
        informe_.CierraArchivo();
        return false;
    }
    // Bound to the open document; the table pointer follows FijaTabla.
    codigos_ = std::make_unique<CodigosDGC>(VarianteFICC::MUCUrbana, *valDat);
    codigos_->Tabla = tabla_.get();
    if (Principal) Principal->Mensaje(TituloImportacionSHP);
    // The report's header.
    if (HayTabla)
        textoCabecera_ += CRLF + "Tabla de Transf. Códigos:" + CRLF + ArchivoTabla + CRLF;
    else
        textoCabecera_ += CRLF + "No hay Tabla de Transf. Códigos." + CRLF;
    textoCabecera_ += CRLF + "Tamaño de rótulos y símbolos de código." + CRLF;
    if (Check5) textoCabecera_ += CRLF + "Se ocultan los errores de entidad lineal nula." + CRLF;
    if (Check4) textoCabecera_ += CRLF + "Se aplican los coeficientes de transformación de coordenadas." + CRLF;
    // Read by Transforma for every point of the run.
    AplicarCoeficientes = Check4;
    // The shared point buffer used by the readers: 1025 slots, with none in use.
    Puntos.assign(1025, PuntoXYZ{});
    NumPuntos = 0;
    // One file per map only when both options are set.
    ArchivoPorMapa = Check3 && Check1;
    if (ArchivoPorMapa) {
        textoCabecera_ += CRLF + "Se crea un archivo gráfico nuevo con cada unidad de captura." + CRLF;
        const std::string base = valPathDatGraf + NombreBase;
        CarpetaDestino = base;
        // The first free folder name among base, base_2, base_3 and so on.
        for (int k = 2; defGeneral::ExisteDir(CarpetaDestino); ++k) CarpetaDestino = base + "_" + std::to_string(k);
        textoCabecera_ += "Carpeta destino: " + CarpetaDestino + CRLF;
        if (!defGeneral::ExisteDir(CarpetaDestino)) archivos().CreaCarpeta(CarpetaDestino);
        // Without a stored folder the lists go to the data root's one, never
        // to the root of the file system.
        const std::string carpetaListas =
            defGeneral::QuitaBarraFinal(CarpetaCalculo(AplicacionAjustes(), "DatGen"));
        CreaCarpetas(carpetaListas);
        ArchivoLista = carpetaListas + "/" + NombreBase + ".lag";
        // Uses the same numbering as the folder until Existe with AtributoCarpeta finds no entry
        // of that name.
        for (int k = 2; defGeneral::Existe(ArchivoLista, defGeneral::AtributoCarpeta); ++k)
            ArchivoLista = carpetaListas + "/" + NombreBase + "_" + std::to_string(k) + ".lag";
        textoCabecera_ += "Lista de archivos .slv en " + ArchivoLista + CRLF;
    }
    PonTextoEstado(textoCabecera_);
    // The report file.
    archivoInforme_ = defGeneral::ArchivoTemporal();
    informe_.AbreArchivo(archivoInforme_);
    EscribeInforme("IMPORTACION DE PARCELARIO .SHP y .DBF");
    EscribeInforme("");
    EscribeInforme(textoCabecera_);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();

    bool vivo = true;
    // SeleccionTodas runs every map; any other value is the list index of one map, as text.
    if (Seleccion == SeleccionTodas) {
        // The bar runs from 0 to the last index and takes each map's index as its value.
        if (Principal) Principal->BarInicio(TituloImportacionSHP, 0, static_cast<double>(mapas_.size()) - 1);
        for (std::size_t i = 0; i < mapas_.size() && vivo; ++i) {
            if (Principal) Principal->BarValor(static_cast<double>(i));
            sistema().ProcesaEventos();
            sistema().ProcesaEventos();
            // Each map's index is written into Seleccion, so after the loop it holds the last
            // index reached.
            Seleccion = std::to_string(i);
            PreparaMapa(static_cast<std::int32_t>(i));
            // Liveness is checked before and after the per-map file is made, since the events
            // processed in between can close the document.
            if (!(vivo = DocumentoVivo())) break;
            if (ArchivoPorMapa) ArchivoSLVNuevo();
            sistema().ProcesaEventos();
            sistema().ProcesaEventos();
            if (!(vivo = DocumentoVivo())) break;
            ImportarMapa();
            if (ArchivoPorMapa) CierraArchivoSLVNuevo();
        }
        datMapa_.reset();
        if (ArchivoPorMapa) GuardarListaLAG();
        NumeroMapa = TodosLosMapasSHP;
        if (Principal) Principal->BarFinal();
    } else {
        if (Principal) {
            Principal->BarInicio(TituloImportacionSHP, 0, 9);
            Principal->BarValor(2);
        }
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        std::int32_t indice = 0;
        try {
            // Text that does not parse gives index 0, and so does an index outside the list: "abc"
            // gives 0, and "7" with 5 maps gives 0.
            indice = static_cast<std::int32_t>(std::stol(Seleccion));
        } catch (const std::exception&) {
            indice = 0;
        }
        if (indice < 0 || indice >= static_cast<std::int32_t>(mapas_.size())) indice = 0;
        PreparaMapa(indice);
        if ((vivo = DocumentoVivo())) ImportarMapa();
        // Set even when the document had gone and no layer was read.
        NumeroMapa = mapas_[static_cast<std::size_t>(indice)].Mapa;
        if (Principal) Principal->BarValor(9);
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        if (Principal) Principal->BarFinal();
    }
    if (!vivo) {
        EscribeInforme("ERROR: El archivo gráfico se cerró durante la importación.");
        AñadeLineaEstado("ERROR: El archivo gráfico se cerró durante la importación.");
    } else if (HayMapaUrbano) {
        valDat->FijaEscalaRef(1000);
    }
    EscribeInforme(std::string(60, '>'));
    EscribeInforme("Final.");
    informe_.CierraArchivo();
    // Code look-up and table are released here; a later TransformaCodigoDGC makes new codes with
    // no table.
    codigos_.reset();
    tabla_.reset();
    return vivo;
}

void ImportacionSHP::ImportarMapa() {
    const RegMapa& m = mapas_.at(static_cast<std::size_t>(MapaActual));
    NumeroMapa = m.Mapa;
    // Copied for Transforma, which the readers call for every point of this map.
    HAX = m.HAX, HBX = m.HBX, HCX = m.HCX, HAY = m.HAY, HBY = m.HBY, HCY = m.HCY;
    MapaUrbano = !m.Rustico();
    MapaRustico = m.Rustico();
    if (MapaUrbano) HayMapaUrbano = true;
    valDat->FijaEscalaRef(EscalaMapa);
    EscribeInforme(std::string(60, '>'));
    const std::string s = "Mapa: " + m.TextoLista + " - Escala: " + defGeneral::FormatoNumero(EscalaMapa, 1, 3);
    EscribeInforme("** " + s);
    AñadeLineaEstado(std::string(60, '>') + CRLF + s);
    // Twelve bar steps, one for each entry of pasos.
    BarraInicio("", 0, 12);
    struct Paso {
        LectorCapaSHP LectoresCapasSHP::*lector;
        std::vector<std::string> capas;
    };
    // Lines, construction and cultivation subparcels, parcels, blocks, points, texts, then error
    // lines. The fourth entry has no reader, but its bar step still moves.
    static const Paso pasos[12] = {
        {&LectoresCapasSHP::Lineas, {"ELEMLIN"}},
        {&LectoresCapasSHP::Lineas, {"EJES"}},
        {&LectoresCapasSHP::Lineas, {"LIMITES"}},
        {nullptr, {}},
        {&LectoresCapasSHP::SubparcelasConstruccion, {"CONSTRU"}},
        {&LectoresCapasSHP::SubparcelasCultivo, {"SUBPARCE", "RUSUBPARCELA", "RUCULTIVO"}},
        {&LectoresCapasSHP::Parcelas, {"PARCELA"}},
        {&LectoresCapasSHP::Manzanas, {"MASA"}},
        {&LectoresCapasSHP::Puntos, {"ELEMPUN"}},
        {&LectoresCapasSHP::Puntos, {"ALTIPUN"}},
        {&LectoresCapasSHP::Textos, {"ELEMTEX"}},
        {&LectoresCapasSHP::Lineas, {"ERRLIN"}},
    };
    for (int i = 0; i < 12; ++i) {
        const Paso& p = pasos[i];
        // A failing step is left, with its line, and the next one runs.
        if (p.lector && Lectores.*p.lector && DocumentoVivo()) {
            try {
                (Lectores.*p.lector)(*this, p.capas);
            } catch (const std::exception& e) {
                // The exception's line goes to the report and the log, and the loop continues.
                InformaFallo(e, "ImportarMapa");
            }
        }
        // Set after each step, so the bar reaches 12 whether or not the steps ran.
        BarraValor(i + 1);
    }
    BarraFinal();
    sistema().ProcesaEventos();
}

std::string ImportacionSHP::OfertaEntidadesCarvia() {
    // For the application value compared here no offer is made.
    if (valAplicacion == 0x1000001) return "";
    // Offered only when the delivery has its street table.
    const std::string ruta = defGeneral::ResuelveSinMayusculas(carpetaCatalogo_ + "/Carvia.dbf");
    if (!defGeneral::ExisteArchivo(ruta)) return "";
    if (avisos().Mensaje("¿ Desea importar ahora las entidades lineales del archivo CARVIA.DBF ?",
                         vbYesNo + vbQuestion, "Importar entidades lineales") != vbYes)
        return "";
    // Gone while the question was on the screen.
    if (!defGeneral::ExisteArchivo(ruta)) {
        avisos().Mensaje("No se encontró el archivo de entidades lineales CARVIA.DBF" + CRLF + ruta + CRLF +
                             "No es posible importar entidades lineales." + CRLF,
                         vbOKOnly, "Importar entidades lineales");
        return "";
    }
    return ruta;
}

// ---- DGC codes ----
// The look-up of the MUC FICC import: the same admission table (the free
// exchange types, and label centroids of the general or a MUC kind) and the
// same message, for urban and rural maps alike.

void ImportacionSHP::FijaTabla(std::unique_ptr<ServicioTabla> tabla) {
    // HayTabla and ArchivoTabla always follow the table held, and a live code look-up is pointed
    // at it.
    tabla_ = std::move(tabla);
    HayTabla = tabla_ != nullptr;
    ArchivoTabla = HayTabla ? tabla_->ArchivoTBF() : std::string();
    if (codigos_) codigos_->Tabla = tabla_.get();
}

std::string ImportacionSHP::TransformaCodigoDGC(std::int32_t codigo) {
    // Created on demand when called outside a run, before ImportarMapas or after it ends; it needs
    // valDat to point to a document.
    if (!codigos_) codigos_ = std::make_unique<CodigosDGC>(VarianteFICC::MUCUrbana, *valDat);
    codigos_->Tabla = tabla_.get();
    return codigos_->TransformarCodigoDGC(codigo);
}

bool ImportacionSHP::CodigoAdmitido(const std::string& codigo) {
    if (!codigos_) codigos_ = std::make_unique<CodigosDGC>(VarianteFICC::MUCUrbana, *valDat);
    return codigos_->CodigoAdmitido(codigo);
}

bool ImportacionSHP::BuscaCodigoDGC(std::int32_t codigo, std::string& mensaje) {
    if (!codigos_) codigos_ = std::make_unique<CodigosDGC>(VarianteFICC::MUCUrbana, *valDat);
    codigos_->Tabla = tabla_.get();
    return codigos_->BuscarCodigoDGC(codigo, mensaje);
}

// ---- The graphic file per map ----

std::string ImportacionSHP::LineaFallo(const std::exception& e, const std::string& procedimiento) {
    std::string texto;
    // "Error " (six characters) is cut from the ErrorSistema text; any other exception uses
    // TextoFallo. The result reads "ERR: text (procedure)".
    if (const auto* s = dynamic_cast<const ErrorSistema*>(&e))
        texto = TextoErrorVentana(*s).substr(6);  // without "Error "
    else
        texto = TextoFallo(e);
    return "ERR: " + texto + " (" + procedimiento + ")";
}

void ImportacionSHP::InformaFallo(const std::exception& e, const std::string& procedimiento) {
    const std::string linea = LineaFallo(e, procedimiento);
    EscribeInforme(linea);
    AñadeLineaEstado(linea);
}

namespace {
// A listener with no overrides, passed to ImportaCodigos so that no progress is shown.
class SinProgreso : public OyenteCalculo {};
}  // namespace

bool ImportacionSHP::ArchivoSLVNuevo() {
    // Any earlier map's document is dropped first, so a failure below leaves the map without a
    // file of its own.
    datMapa_.reset();
    const std::string ruta = CarpetaDestino + "/" + NombreBase + ".slv";
    try {
        // An older file of the map goes first; one in use or read-only stays
        // as it is, and the map has no file of its own.
        if (defGeneral::ExisteArchivo(ruta) && !BorraArchivoNoEnUso(ruta))
            throw ErrorSistema(75, TextoArchivoEnUso(ruta, " "));
        auto d = std::make_unique<clDat>();
        d->FijaOcultaUrbana(false);
        d->FijaOcultaRustica(false);
        d->FijaTextoTitulo(valCopyRight);
        DatINI ini = DatosNuevoArchivo(ruta, valCopyRight, false, valDat->EstiloInicial());
        ini.CarpetaImagenes = valPathDatImag;
        ini.EscalaRefArchivo = EscalaMapa;
        // One fiftieth of the first X span: limits 0 to 1000 give 20.
        ini.DatoCreacionDoble = (ini.LimiteXMax[0] - ini.LimiteXMin[0]) / 50;
        d->Inicio(ini, &Geometria, "");
        // datMapa_ stays empty, so the map's layers go only into the open document and
        // CierraArchivoSLVNuevo does nothing.
        if (d->SoloConsulta() || !d->Inicializado()) {
            const std::string linea = "ERROR: Error inesperado: No se puede cargar " + ruta;
            EscribeInforme(linea);
            AñadeLineaEstado(linea);
            return false;
        }
        d->FijaEscalaRef(EscalaMapa);
        // The open document's codes are copied only when it has any.
        if (valDat->NumeroCodigos() > 0) {
            SinProgreso nada;
            ImportaCodigos(*d, *valDat, nada, "");
        }
        // Kept only after every step above has succeeded.
        datMapa_ = std::move(d);
        return true;
    } catch (const std::exception& e) {
        InformaFallo(e, "ArchivoSLVNuevo");
        return false;
    }
}

void ImportacionSHP::CierraArchivoSLVNuevo() {
    // No file was made for this map, so there is nothing to save.
    if (!datMapa_) return;
    const std::string linea = "** Archivo para la Unidad de Captura: " + datMapa_->NombreArchivo();
    EscribeInforme(linea);
    AñadeLineaEstado(linea);
    try {
        // Marked as changed so that GuardaSiModificado writes it.
        datMapa_->MarcaModificado();
        datMapa_->GuardaSiModificado(false, false);
    } catch (const std::exception& e) {
        // A file that was not saved is said so, never passed over.
        InformaFallo(e, "CierraArchivoSLVNuevo");
    }
    // Dropped even after a failed save.
    datMapa_.reset();
}

void ImportacionSHP::GuardarListaLAG() {
    const auto n = static_cast<std::int32_t>(mapas_.size());
    ListaArchivos lista;
    // One row more than there are maps; the last used index is n-1, so 3 maps give 4 rows and last
    // index 2.
    lista.Registros.assign(static_cast<std::size_t>(n) + 1, RegListaArchivos{});
    lista.UltimoRegistro = n - 1;
    lista.Capacidad = n - 1;
    lista.TipoLista = ListaSimple;
    try {
        for (std::int32_t i = 0; i < n; ++i) {
            RegListaArchivos& r = lista.Registros[static_cast<std::size_t>(i)];
            r.FijaPlano("");
            // Every map of the catalogue gets a row, whether or not its file was made in this run,
            // with the name built as in ArchivoSLVNuevo.
            const std::string ruta = CarpetaDestino + "/" + mapas_[static_cast<std::size_t>(i)].NombreBase() + ".slv";
            // A name the row cannot hold stops the list, and nothing is saved; the catch writes
            // one line.
            if (!r.FijaArchivo(ruta))
                throw ErrorSistema(BaseError + 55951, "Nombre demasiado largo para la lista: " + ruta);
        }
        lista.Guarda(ArchivoLista);
    } catch (const std::exception& e) {
        InformaFallo(e, "GuardarListaLAG");
    }
}
