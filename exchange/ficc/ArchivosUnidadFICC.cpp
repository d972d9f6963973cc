/*
 * Prepares the output of an FICC import that writes one graphic file per capture unit.
 * PreparaDestinoUnidadesFICC picks a free ".lag" list name and makes a fresh run folder.
 * ArchivosUnidadFICC then gives each trimmed unit identifier one ".slv" path in that folder,
 * remembering it in rutas_ and tomados_, and EscribirLista asks Ruta again, so the list names the
 * same files the units were written to. DocumentoUnidadFICC holds one unit's document from Crea
 * until Guarda, which saves it and lets it go.
 */
#include "exchange/ficc/ArchivosUnidadFICC.h"

#include "core/base/ErrorSistema.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/CarpetasDatos.h"
#include "core/documento/ImportaCodigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "exchange/ficc/EscritorFICC.h"
#include "core/base/defGeneral_codigos.h"
#include "lists/ListaArchivos.h"
#include "platform/Archivos.h"

namespace {
// The line goes to the report and to the listener, each one skipped when it is null.
void Linea(InformeFICC* informe, OyenteCalculo* oyente, const std::string& linea) {
    if (informe) informe->EscribirInforme(linea);
    if (oyente) oyente->Mensaje(linea);
}

// "ERR: GRAF-n: text (donde)" or "ERR: n: text (donde)", as the window says
// an error.
std::string LineaError(const ErrorSistema& e, const std::string& donde) {
    // Everything up to the first space of the window's text is dropped, so "Error GRAF-5: text"
    // gives "ERR: GRAF-5: text (donde)"; with no space, find gives npos, npos + 1 wraps to 0 and
    // the whole text is kept.
    const std::string t = TextoErrorVentana(e);
    return "ERR: " + t.substr(t.find(' ') + 1) + " (" + donde + ")";
}

// Makes the folder of a file and the missing folders above it.
void CreaCarpetaDe(const std::string& ruta) {
    // Climbs from the file's path, cutting at each last "/", and collects folders until one
    // exists; p > 0 stops before the root slash. For "/d/a/b/x.lag" with only "/d" present, it
    // collects "/d/a/b" and "/d/a", then makes them in reverse, outermost first.
    std::vector<std::string> faltan;
    std::string c = ruta;
    for (std::size_t p; (p = c.find_last_of('/')) != std::string::npos && p > 0;) {
        c.resize(p);
        if (archivos().Estado(c).Existe()) break;
        faltan.push_back(c);
    }
    for (auto i = faltan.rbegin(); i != faltan.rend(); ++i) archivos().CreaCarpeta(*i);
}

// An empty folder stays empty rather than becoming "/".
std::string ConBarra(const std::string& carpeta) {
    return carpeta.empty() || carpeta.back() == '/' ? carpeta : carpeta + "/";
}
}  // namespace

std::string NombreLibreFICC(const std::string& carpeta, const std::string& base, const std::string& ext) {
    if (carpeta.empty()) return "";
    const std::string c = ConBarra(carpeta);
    // k = 1 is the bare name and later tries add "_k", so at most 9999 names are tried before
    // giving up.
    for (int k = 1; k <= 9999; ++k) {
        const std::string ruta = c + base + (k == 1 ? "" : "_" + std::to_string(k)) + ext;
        if (!archivos().Estado(ruta, false).Existe()) return ruta;
    }
    return "";
}

DestinoUnidadesFICC PreparaDestinoUnidadesFICC(const std::string& datGraf, const std::string& familia,
                                               const std::string& clave) {
    DestinoUnidadesFICC d;
    // The list name is chosen before the folder checks, so it is returned even when the folder
    // step fails.
    d.Lista = NombreLibreFICC(CarpetaCalculo(familia, "DatGen"), clave, ".lag");
    if (datGraf.empty() || !archivos().Estado(datGraf).EsCarpeta()) {
        d.Errores.push_back("ERR: La carpeta de archivos gráficos no existe: " + datGraf);
        return d;
    }
    // With ext "" the folder itself takes the free name, e.g. "016080U" or "016080U_2".
    const std::string carpeta = NombreLibreFICC(datGraf, clave, "");
    // A single CreaCarpeta is enough here: datGraf was just checked to be a folder, so only the
    // last level is new.
    if (carpeta.empty() || !archivos().CreaCarpeta(carpeta)) {
        d.Errores.push_back("ERR: No se pudo crear la carpeta destino: " +
                            (carpeta.empty() ? ConBarra(datGraf) + clave : carpeta));
        return d;
    }
    d.Carpeta = carpeta;
    return d;
}

std::string NombreSeguroUnidad(const std::string& unidad) {
    std::string n;
    for (const char c : unidad) {
        const bool bueno = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        n += bueno ? c : '_';
    }
    return n.empty() ? "_" : n;
}

ArchivosUnidadFICC::ArchivosUnidadFICC(VarianteFICC v, std::string carpeta, std::string clave)
    : v_(v), carpeta_(std::move(carpeta)), clave_(std::move(clave)) {}

std::string ArchivosUnidadFICC::Ruta(const std::string& unidad) {
    const std::string id = defGeneral::QuitaBlancos(unidad);
    const auto hecho = rutas_.find(id);
    if (hecho != rutas_.end()) return hecho->second;
    // Two different identifiers can share a safe name ("A/1" and "A_1" both give "A_1"); tomados_
    // makes the second one "…A_1_2.slv".
    const std::string base = clave_ + NombreSeguroUnidad(id);
    std::string nombre = base + ".slv";
    for (int k = 2; tomados_.count(nombre); ++k) nombre = base + "_" + std::to_string(k) + ".slv";
    tomados_.insert(nombre);
    // The name stays taken and the result is cached whatever RutaEnCarpeta returns, so a repeated
    // identifier never gets a second file.
    const std::string ruta = RutaEnCarpeta(carpeta_, nombre);
    rutas_[id] = ruta;
    return ruta;
}

std::vector<std::string> ArchivosUnidadFICC::EscribirLista(const std::string& ruta,
                                                            const std::vector<std::string>& unidades) {
    std::vector<std::string> errores;
    const auto n = static_cast<std::int32_t>(unidades.size());
    ListaArchivos lista;
    lista.TipoLista = EsRustica(v_) ? ListaRustica : ListaUrbana;
    // One record more than the units: the last one stays the default, zero entry that closes the
    // list, while UltimoRegistro and Capacidad hold the last unit's index (3 units: 4 records,
    // both set to 2).
    lista.Registros.assign(unidades.size() + 1, RegListaArchivos{});
    lista.UltimoRegistro = n - 1;
    lista.Capacidad = n - 1;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string id = defGeneral::QuitaBlancos(unidades[i]);
        RegListaArchivos& r = lista.Registros[i];
        // A unit's entry has its texts filled with blanks, even when empty.
        r.FijaPlano("");
        r.FijaArchivo("");
        if (EsRustica(v_) && EsMUC(v_)) {
            // From nine characters on, the sector in the sixth and the
            // polygon in the next three; a shorter key has no sector.
            const bool sector = id.size() >= 9;
            r.Poligono = sector ? EnteroColumnas(id, 7, 9) : EnteroColumnas(id, 6, 8);
            r.ZonaConcentracion = sector ? defGeneral::ValorCaracterCodigo(id.substr(5, 1)) : 0;
        } else if (EsRustica(v_)) {
            r.EntidadMenor = EnteroColumnas(id, 1, 3);
            r.ZonaConcentracion = EnteroColumnas(id, 4, 5);
            r.Poligono = EnteroColumnas(id, 6, 8);
        } else if (!r.FijaPlano(id)) {
            errores.push_back("ERR: La Unidad de Captura " + id + " no cabe en la lista de archivos.");
        }
        // Every variant asks Ruta, so each entry names the same file the unit was written to.
        const std::string archivo = Ruta(id);
        if (archivo.empty())
            errores.push_back("ERR: La Unidad de Captura " + id + " no tiene un archivo en la carpeta " + carpeta_ + ".");
        else if (!r.FijaArchivo(archivo))
            errores.push_back("ERR: El archivo " + archivo + " de la Unidad de Captura " + id +
                              " es demasiado largo para la lista de archivos (128 caracteres).");
    }
    try {
        // The DatGen folder of the data root may not be there yet.
        CreaCarpetaDe(ruta);
        lista.Guarda(ruta);
    } catch (const ErrorSistema& e) {
        errores.push_back("ERR: No se pudo escribir la lista de archivos " + ruta + ": " + e.Descripcion());
    }
    return errores;
}

DocumentoUnidadFICC::DocumentoUnidadFICC() : geo_(std::make_unique<clMath>()) {}

DocumentoUnidadFICC::~DocumentoUnidadFICC() = default;

bool DocumentoUnidadFICC::Crea(const std::string& ruta, clDat& destino, const Datos& datos, InformeFICC* informe,
                               OyenteCalculo* oyente) {
    // The previous document is dropped first, so after a failed Crea Documento() returns null.
    dat_.reset();
    if (ruta.empty() || archivos().Estado(ruta, false).Existe()) {
        Linea(informe, oyente, "ERR: No se crea el archivo de la Unidad de Captura: " +
                                   (ruta.empty() ? std::string("sin nombre válido") : ruta + " ya existe") + ".");
        return false;
    }
    try {
        auto dat = std::make_unique<clDat>();
        dat->FijaOcultaUrbana(false);
        dat->FijaOcultaRustica(false);
        DatINI d = DatosNuevoArchivo(ruta, datos.Firma, false, destino.EstiloInicial());
        d.CarpetaImagenes = datos.CarpetaImagenes;
        // A header scale that is not positive falls back to 1000 for the new file.
        d.EscalaRefArchivo = datos.Escala > 0 ? datos.Escala : 1000;
        if (EsRustica(datos.Variante)) {
            d.LimiteXMax[0] = 302500;
            d.LimiteYMax[0] = 4001875;
            d.DatoCreacionDoble = 50;
        } else {
            d.DatoCreacionDoble = 20;
        }
        dat->Inicio(d, geo_.get(), "");
        if (dat->SoloConsulta() || !dat->Inicializado()) {
            Linea(informe, oyente, "ERR: Error inesperado: No se puede cargar " + ruta);
            return false;
        }
        // The positive header scale is applied again after Inicio, on the loaded document.
        if (datos.Escala > 0) dat->FijaEscalaRef(datos.Escala);
        // A silent listener stands in when none was given, because ImportaCodigos needs one.
        OyenteCalculo mudo;
        if (destino.NumeroCodigos() > 0) ImportaCodigos(*dat, destino, oyente ? *oyente : mudo, "");
        // The document is kept only after loading and the code copy both succeeded.
        dat_ = std::move(dat);
        return true;
    } catch (const ErrorSistema& e) {
        Linea(informe, oyente, LineaError(e, "ArchivoSLVNuevo"));
        return false;
    }
}

void DocumentoUnidadFICC::Guarda(InformeFICC* informe, OyenteCalculo* oyente) {
    // Without a document from Crea nothing is saved or reported.
    if (!dat_) return;
    try {
        Linea(informe, oyente, "** Archivo para la Unidad de Captura: " + dat_->NombreArchivo());
        dat_->MarcaModificado();
        dat_->GuardaSiModificado(false, false);
    } catch (const ErrorSistema& e) {
        Linea(informe, oyente, LineaError(e, "GuardarArchivoUnidad"));
    }
    // The document is released even after a failed save, so the next unit starts with none.
    dat_.reset();
}
