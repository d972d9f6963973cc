/*
 * Keeps a list of reference images in memory and in a binary file. Each record holds a rectangular
 * extent and an image name of 128 characters, stored as fixed-length records after a header
 * written by the shared list-record routines. Only records 0 to UltimoRegistro are looked at; a
 * record with a blank name is free, and EnUso guards every index. Refresca rereads each record's
 * extent from the ".geo" beside its image, CargaCarpeta adds or updates records from the ".geo"
 * files of a folder, and ImagenParaVista refreshes the list before choosing an image for a point.
 * Changes set Modificada, which Lee and a successful Guarda clear.
 */
#include "raster/ListaIDRef.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "raster/ListaOrtos.h"
#include "raster/ListaRegistros.h"

namespace {

// Error code of the ErrorSistema thrown when the list file cannot be opened or saved.
constexpr std::int32_t ErrorAcceso = 75;
constexpr std::int32_t RegistrosIniciales = 64;
constexpr std::size_t LongitudNombre = 128;

// A free record has a zero extent and an empty name: EnUso treats it as unused and Guarda writes
// its name as zero bytes.
RegImagenRef Libre() { return RegImagenRef{0, 0, 0, 0, ""}; }

[[noreturn]] void NoEsLista(const std::string& ruta) {
    LanzaError(ErrorNoEsListaIDRef, ruta + " No es Lista de Imágenes Digitales de Referencia");
}

double Doble(const std::uint8_t* p) {
    double v;
    // The 8 bytes are copied in the machine's byte order; memcpy avoids an unaligned read from the
    // byte buffer.
    std::memcpy(&v, p, 8);
    return v;
}

// The name field: 128 zero bytes are a record never used (an empty name);
// other zero bytes read as blanks.
std::string LeeNombre(const std::uint8_t* p) {
    if (std::all_of(p, p + LongitudNombre, [](std::uint8_t b) { return b == 0; })) return {};
    std::string bytes(reinterpret_cast<const char*>(p), LongitudNombre);
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    // Example: "foto.jpg" followed by 120 zero bytes reads as "foto.jpg" and 120 blanks, which
    // Nombre trims. The bytes then go through AnsiAUtf8.
    return AnsiAUtf8(bytes);
}

// Trimmed, then put in capitals: every name comparison in this file uses this form.
std::string Mayusculas(std::string_view t) { return defGeneral::Mayusculas(defGeneral::QuitaBlancos(t)); }

std::string Une(const std::string& carpeta, const std::string& nombre) {
    return defGeneral::QuitaBarraFinal(carpeta) + "/" + nombre;
}

const std::string Margen(4, ' ');

}  // namespace

std::string RegImagenRef::Nombre() const { return defGeneral::QuitaBlancos(Imagen); }

void RegImagenRef::FijaNombre(const std::string& nombre) {
    // The name is cut to 128 characters, not bytes, and padded with blanks to 128 characters, so
    // "a/b.jpg" gets 121 blanks.
    std::string n = SubcadenaCaracteres(nombre, 0, LongitudNombre);
    n.append(LongitudNombre - LongitudCaracteres(n), ' ');
    Imagen = std::move(n);
}

bool IdentificaLIR(const std::string& ruta) { return IdentificaListaRegistros(ruta, FirmaListaIDRef); }

void ListaImagenesRef::IniciaLista() {
    UltimoRegistro = -1;
    // The list starts with 64 free records and a limit of 62, two below the count; an
    // UltimoRegistro of -1 means no record is in use yet.
    LimiteLista = RegistrosIniciales - 2;
    Lista.assign(RegistrosIniciales, Libre());
}

void ListaImagenesRef::NuevoRegistro() { CreceListaRegistros(Lista, UltimoRegistro, LimiteLista, Libre()); }

bool ListaImagenesRef::EnUso(std::int32_t i) const {
    // An index outside 0..UltimoRegistro, or past the end of Lista, is not in use, so callers may
    // pass -1 or a stale index.
    return i >= 0 && i <= UltimoRegistro && static_cast<std::size_t>(i) < Lista.size() &&
           !Lista[static_cast<std::size_t>(i)].Nombre().empty();
}

std::int32_t ListaImagenesRef::SiguienteRegistro(std::int32_t a) const {
    if (UltimoRegistro < 0) return -1;
    // The search runs after `a` first and then wraps to the start. With records 2 and 5 in use, a
    // = 2 gives 5 and a = 5 gives 2; a lone record in use is returned for itself.
    if (a < UltimoRegistro)
        for (std::int32_t i = std::max(a + 1, 0); i <= UltimoRegistro; ++i)
            if (EnUso(i)) return i;
    for (std::int32_t i = 0; i <= UltimoRegistro; ++i)
        if (EnUso(i)) return i;
    return -1;
}

std::int32_t ListaImagenesRef::NumeroImagenes() const {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= UltimoRegistro; ++i) n += EnUso(i) ? 1 : 0;
    return n;
}

std::int32_t ListaImagenesRef::IndiceNombre(const std::string& nombre) const {
    const std::string buscado = Mayusculas(nombre);
    if (buscado.empty()) return -1;
    for (std::int32_t i = 0; i <= UltimoRegistro; ++i)
        if (EnUso(i) && Mayusculas(Lista[static_cast<std::size_t>(i)].Imagen) == buscado) return i;
    return -1;
}

std::string ClaveBusquedaIDRef(const RegImagenRef& r) {
    // The name and the four corners are joined by "____" in capitals, so a search text can match
    // part of a name or of a corner's text.
    return defGeneral::Mayusculas(r.Nombre() + "____" + TextoEsquina(r.XMin) + "____" + TextoEsquina(r.YMin) +
                                  "____" + TextoEsquina(r.XMax) + "____" + TextoEsquina(r.YMax));
}

std::int32_t ListaImagenesRef::Busca(std::string_view texto, std::int32_t despues) const {
    const std::string buscado = Mayusculas(texto);
    if (buscado.empty()) return -1;
    // The search starts after `despues`; -1 or any lower value starts at record 0, and passing the
    // last result continues the search.
    for (std::int32_t i = std::max(despues + 1, 0); i <= UltimoRegistro; ++i)
        if (EnUso(i) && ClaveBusquedaIDRef(Lista[static_cast<std::size_t>(i)]).find(buscado) != std::string::npos)
            return i;
    return -1;
}

void ListaImagenesRef::Lee(const std::string& ruta) {
    const auto lectura = archivos().AbreLectura(ruta);
    if (!lectura) throw ErrorSistema(ErrorAcceso, "Error de acceso a la ruta o el archivo: " + ruta);
    std::int32_t ultimo = 0, limite = 0;
    std::uint64_t registros = 0;
    // The header gives the last record in use, the limit, and the number of records that follow,
    // each LongitudRegImagenRef bytes long.
    if (!LeeCabeceraListaRegistros(*lectura, FirmaListaIDRef, LongitudRegImagenRef, ultimo, limite, registros))
        NoEsLista(ruta);
    std::vector<std::uint8_t> bytes(registros * LongitudRegImagenRef);
    // All records are read as one block; a file that is too short is not a list.
    if (!lectura->Lee(bytes.data(), bytes.size())) NoEsLista(ruta);
    std::vector<RegImagenRef> lista(registros);
    // A record holds XMin, YMin, XMax and YMax as 8-byte doubles at offsets 0, 8, 16 and 24, then
    // the name at offset 32.
    for (std::size_t i = 0; i < registros; ++i) {
        const std::uint8_t* p = bytes.data() + i * LongitudRegImagenRef;
        lista[i].XMin = Doble(p);
        lista[i].YMin = Doble(p + 8);
        lista[i].XMax = Doble(p + 16);
        lista[i].YMax = Doble(p + 24);
        lista[i].Imagen = LeeNombre(p + 32);
    }
    // The object is replaced only here, after everything was read, so a failure above leaves the
    // previous list as it was.
    Lista = std::move(lista);
    UltimoRegistro = ultimo;
    LimiteLista = limite;
    Modificada = false;
}

void ListaImagenesRef::Guarda(const std::string& ruta) {
    EscritorBinario e;
    // Every record of Lista is written, including free ones and those past UltimoRegistro, so the
    // file keeps the list's full capacity.
    EscribeCabeceraListaRegistros(e, FirmaListaIDRef, UltimoRegistro, LimiteLista, Lista.size(), LongitudRegImagenRef);
    for (const RegImagenRef& r : Lista) {
        for (double v : {r.XMin, r.YMin, r.XMax, r.YMax}) e.F64(v);
        // An empty name is written back as zero bytes, which LeeNombre reads as a free record
        // again.
        if (r.Imagen.empty())
            e.Ceros(LongitudNombre);
        else
            e.Bytes(EscribeCampoFijo(r.Imagen, LongitudNombre));
    }
    // A failed write throws before Modificada is cleared, so the list still reads as changed.
    if (!EscribeArchivoSeguro(ruta, e.Datos()))
        throw ErrorSistema(ErrorAcceso,
                           "Error de acceso a la ruta o el archivo: " + ruta + " (frmListIDRef.GuardarLIR)");
    Modificada = false;
}

std::vector<std::string> ListaImagenesRef::Refresca(const std::string& carpetaImagenes,
                                                    std::vector<bool>* validos) {
    std::vector<std::string> informe;
    // One flag per record of Lista; a flag is true only when that record's ".geo" was read in this
    // call.
    if (validos) validos->assign(Lista.size(), false);
    RutasEnCarpeta rutas(defGeneral::QuitaBarraFinal(carpetaImagenes));
    for (std::int32_t i = 0; i <= UltimoRegistro; ++i) {
        if (!EnUso(i)) continue;
        RegImagenRef& r = Lista[static_cast<std::size_t>(i)];
        EstadoEntrada estado;
        // The name is resolved inside the image folder. A name that is not found, or is not a
        // plain file, is reported with the path that was tried.
        const std::string imagen = rutas.Ruta(r.Nombre(), &estado);
        if (imagen.empty() || !estado.EsArchivo()) {
            informe.push_back("No se encontró " + (imagen.empty() ? Une(carpetaImagenes, r.Nombre()) : imagen));
            continue;
        }
        bool geoEsArchivo = false;
        const std::string geo = defGeneral::NombreArchivoGeo(imagen, geoEsArchivo);
        if (geo.empty() || !geoEsArchivo) {
            informe.push_back("No se encontró " + (geo.empty() ? imagen : geo));
            continue;
        }
        double x1, y1, x2, y2;
        if (!defGeneral::LeeArchivoCoordenadas(geo, x1, y1, x2, y2)) {
            informe.push_back("Error en " + geo);
            continue;
        }
        // A record counts as valid once its ".geo" is read, whether or not its extent changes.
        if (validos) (*validos)[static_cast<std::size_t>(i)] = true;
        // Compared bit for bit, as stored.
        bool cambio = false;
        const std::pair<double*, double> campos[] = {{&r.XMin, x1}, {&r.YMin, y1}, {&r.XMax, x2}, {&r.YMax, y2}};
        // A value that differs only in the sign of zero counts as a change, while a NaN equal bit
        // for bit to the stored one does not.
        for (auto [campo, valor] : campos) {
            if (std::memcmp(campo, &valor, sizeof valor) == 0) continue;
            *campo = valor;
            cambio = true;
        }
        // Modificada is set only when some value changed, and each changed record adds one report
        // line.
        if (cambio) {
            Modificada = true;
            informe.push_back("Hay cambios en " + geo);
        }
    }
    return informe;
}

std::vector<std::string> ListaImagenesRef::CargaCarpeta(const std::string& carpetaImagenes,
                                                        const std::string& carpeta, bool& hayGeo) {
    std::vector<std::string> informe, nombres;
    std::vector<bool> esCarpeta;
    // Only the folder's ".geo" files drive the load; hayGeo tells the caller whether any was
    // listed.
    const std::int32_t n = defGeneral::ListaArchivosCarpeta(Une(carpeta, "*.geo"), nombres, esCarpeta);
    hayGeo = n > 0;
    // The records by their name in capitals, the first of each name.
    std::unordered_map<std::string, std::int32_t> indice;
    // Walking down from the last record, a lower index overwrites a higher one with the same name,
    // so the map keeps the lowest index.
    for (std::int32_t i = UltimoRegistro; i >= 0; --i)
        if (EnUso(i)) indice[Mayusculas(Lista[static_cast<std::size_t>(i)].Imagen)] = i;
    // The folder's name in the image folder, found once: an image that is
    // a plain file of the folder lies where the folder does.
    const std::string imagenes = defGeneral::QuitaBarraFinal(carpetaImagenes);
    const std::string relativaCarpeta = NombreEnCarpeta(imagenes, carpeta);
    // The folder's entries with their kinds, read once: a name listed as a
    // plain file needs no look of its own (an entry gone since is found out
    // when it is read).
    std::vector<Archivos::EntradaCarpeta> entradas;
    if (!archivos().ListaConTipos(carpeta, entradas)) entradas.clear();
    // lower_bound needs `entradas` sorted by name. An empty listing, as after a failed read, makes
    // every look fall back to the file system.
    auto listadoComoArchivo = [&](const std::string& nombreEntrada) {
        const auto it = std::lower_bound(entradas.begin(), entradas.end(), nombreEntrada,
                                         [](const Archivos::EntradaCarpeta& e, const std::string& n) { return e.nombre < n; });
        return it != entradas.end() && it->nombre == nombreEntrada && it->tipo == TipoEntrada::Archivo;
    };
    for (std::int32_t k = 0; k < n; ++k) {
        const std::string& nombre = nombres[static_cast<std::size_t>(k)];
        // Folders are skipped, and so are names of 4 characters or fewer, which have nothing
        // before ".geo". The last 4 bytes are taken as the extension.
        if (esCarpeta[static_cast<std::size_t>(k)] || LongitudCaracteres(nombre) <= 4) continue;
        const std::string raiz = nombre.substr(0, nombre.size() - 4);
        const std::string base = Une(carpeta, raiz);
        std::string imagen;
        // A plain file of the folder (the usual case) is known from the
        // listing or one look at its own entry; a link or another case of
        // the name is looked at again.
        bool archivoPropio = false;
        // ".jpg" is tried before ".bmp" and the first image found wins. Each extension is looked
        // for in the listing, then by its own entry, then by the name in another case; only the
        // first two mark the image as the folder's own file.
        for (const char* ext : {".jpg", ".bmp"}) {
            if (listadoComoArchivo(raiz + ext)) {
                imagen = base + ext;
                archivoPropio = true;
                break;
            }
            const EstadoEntrada propio = archivos().Estado(base + ext, false);
            if (propio.EsArchivo()) {
                imagen = base + ext;
                archivoPropio = true;
                break;
            }
            const std::string r = propio.Existe() ? base + ext : defGeneral::ResuelveSinMayusculas(base + ext);
            if (archivos().Estado(r).EsArchivo()) {
                imagen = r;
                break;
            }
        }
        if (imagen.empty()) {
            informe.push_back("No se encontró imagen de " + base + ".geo");
            continue;
        }
        // The image's ".geo" (its name up to the first ".") as the listing
        // shows it, or looked for.
        bool geoEsArchivo = false;
        std::string geo;
        // Example: a raiz of "foto.v2" gives "foto.geo".
        const std::string raizGeo = raiz.substr(0, raiz.find('.')) + ".geo";
        // The listing is trusted only for the folder's own file with a plain name; every other
        // case asks NombreArchivoGeo.
        if (archivoPropio && !raiz.empty() && raiz[0] != '.' && imagen.front() != ' ' && listadoComoArchivo(raizGeo)) {
            // The ".geo" path is the image's folder, up to and including its last "/", plus the
            // name from the listing.
            geo = imagen.substr(0, imagen.rfind('/') + 1) + raizGeo;
            geoEsArchivo = true;
        } else {
            geo = defGeneral::NombreArchivoGeo(imagen, geoEsArchivo);
        }
        double x1, y1, x2, y2;
        if (geo.empty() || !geoEsArchivo) {
            informe.push_back("No se encontró " + (geo.empty() ? base + ".geo" : geo));
            continue;
        }
        if (!defGeneral::LeeArchivoCoordenadas(geo, x1, y1, x2, y2)) {
            informe.push_back("Error en " + geo);
            continue;
        }
        const std::string archivo = imagen.substr(imagen.rfind('/') + 1);
        // An image that is the folder's own file is named by the folder's relative name plus the
        // file name. Otherwise its whole path is made relative to the image folder, and an empty
        // result is reported as a path error.
        const std::string relativo = !relativaCarpeta.empty() && (archivoPropio || archivos().Estado(imagen, false).EsArchivo())
                                         ? relativaCarpeta + "/" + archivo
                                         : NombreEnCarpeta(imagenes, imagen);
        if (relativo.empty()) {
            informe.push_back("Error de Path en " + imagen);
            continue;
        }
        const std::string clave = Mayusculas(relativo);
        std::int32_t i;
        // A name already in the map, from before this call or from earlier in it, is reloaded in
        // place. A new name takes a new record and joins the map, so a second ".geo" giving the
        // same name updates that record.
        if (const auto it = indice.find(clave); it != indice.end()) {
            i = it->second;
            informe.push_back("Se recarga la imagen existente " + relativo);
        } else {
            NuevoRegistro();
            i = UltimoRegistro;
            indice.emplace(clave, i);
        }
        RegImagenRef& r = Lista[static_cast<std::size_t>(i)];
        // The name and extent are rewritten, and Modificada set, even when nothing differs.
        r.FijaNombre(relativo);
        r.XMin = x1, r.YMin = y1, r.XMax = x2, r.YMax = y2;
        Modificada = true;
    }
    return informe;
}

std::string TextoInforme(const std::vector<std::string>& lineas, std::size_t maximo) {
    std::string t;
    // Example: 5 lines with maximo 3 give the first 3 lines and "(y 2 líneas más)"; a maximo of 0
    // gives only that note.
    for (std::size_t i = 0; i < lineas.size() && i < maximo; ++i) t += lineas[i] + "\n";
    if (lineas.size() > maximo)
        t += "(y " + std::to_string(lineas.size() - maximo) + " líneas más)\n";
    return t;
}

std::vector<LineaListado> ListadoImagenesRef(const ListaImagenesRef& l, const std::string& copyRight,
                                             const std::string& carpetaImagenes, const std::string& ruta,
                                             const std::string& fecha) {
    // The records 0 to UltimoRegistro sorted by name in Windows-1252
    // capitals, equal names (deleted ones among them) in list order.
    std::vector<std::string> claves;
    // A key is made for every index up to UltimoRegistro, free ones included, so the positions
    // OrdenClaves returns are indices into Lista.
    for (std::int32_t i = 0; i <= l.UltimoRegistro && static_cast<std::size_t>(i) < l.Lista.size(); ++i)
        claves.push_back(Utf8AAnsi(defGeneral::Mayusculas(l.Lista[static_cast<std::size_t>(i)].Nombre())));
    const std::string familia = SubcadenaCaracteres(copyRight, 0, 8);
    // The callback builds the six heading lines of each page from its page number.
    Listado listado(LineasPaginaIDRef, [&](int pagina) {
        return std::vector<LineaListado>{
            {false, true,
             Margen + "  " + familia + "  (Listas de Imágenes Digitales de Referencia)    " + fecha + "  Página " +
                 std::to_string(pagina)},
            {false, true, Margen + "  Carpeta: " + defGeneral::QuitaBarraFinal(carpetaImagenes)},
            {false, true, Margen + "  Lista:   " + ruta},
            {false, true, ""},
            {false, true, Margen + "Imagen" + std::string(34, ' ') + "       XMin        YMin       XMax        YMax"},
            {false, true, ""},
        };
    });
    for (std::size_t i : OrdenClaves(claves)) {
        const RegImagenRef& r = l.Lista[i];
        // Free records sorted in with the others are dropped here, so they are neither listed nor
        // counted.
        if (r.Nombre().empty()) continue;
        std::string nombre = defGeneral::AbreviaTexto(r.Nombre(), 40);
        // The name, shortened to 40 characters, is padded to 40 so the corner columns of widths
        // 11, 12, 11 and 12 line up under the heading.
        nombre.append(40 - std::min<std::size_t>(40, LongitudCaracteres(nombre)), ' ');
        listado.Entrada({{false, false,
                          Margen + nombre + TextoEsquina(r.XMin, 11) + TextoEsquina(r.YMin, 12) +
                              TextoEsquina(r.XMax, 11) + TextoEsquina(r.YMax, 12)}});
    }
    listado.Cierre(
        {{false, false, ""}, {false, true, Margen + "    Número de Imágenes: " + std::to_string(listado.Entradas())}});
    return listado.Lineas();
}

std::int32_t ImagenParaVista(ListaImagenesRef& l, const std::string& carpetaImagenes, double x, double y) {
    std::vector<bool> validos;
    // Refreshing first rereads every ".geo", which may change extents and set Modificada. Only
    // records whose ".geo" was read take part in the choice.
    l.Refresca(carpetaImagenes, &validos);
    std::int32_t dentro = -1, cualquiera = -1;
    double dDentro = 1e30, dCualquiera = 1e30;
    for (std::int32_t i = 0; i <= l.UltimoRegistro; ++i) {
        if (!l.EnUso(i) || !validos[static_cast<std::size_t>(i)]) continue;
        const RegImagenRef& r = l.Lista[static_cast<std::size_t>(i)];
        const double d = std::hypot((r.XMin + r.XMax) / 2 - x, (r.YMin + r.YMax) / 2 - y);
        if (d < dCualquiera) dCualquiera = d, cualquiera = i;
        // A record that contains the point wins over any that does not, and within each group the
        // nearest centre wins. Example: for point (10, 10), A spanning 0..100 contains it with its
        // centre at about 56.6, while B spanning 20..30 does not contain it (about 21.2), so A is
        // returned.
        if (r.XMin <= x && x <= r.XMax && r.YMin <= y && y <= r.YMax && d < dDentro) dDentro = d, dentro = i;
    }
    // -1 when no record qualified.
    return dentro >= 0 ? dentro : cualquiera;
}

std::string AvisoGeoIDRef(const std::string& rutaImagen, double& x1, double& y1, double& x2, double& y2) {
    // An empty result means the ".geo" was found and read into x1, y1, x2 and y2; otherwise the
    // text says which step failed.
    std::string geo = defGeneral::NombreArchivoGeo(rutaImagen);
    if (geo.empty() || !archivos().Estado(geo).EsArchivo())
        return "No se encontró el archivo con datos para georreferenciación automática:\n" +
               (geo.empty() ? rutaImagen : geo) +
               "\nEs imprescindible el archivo .geo para activar la I.D.Ref.\n"
               "(Se puede generar creando un archivo gráfico nuevo con\n"
               "imagen de Fondo en pantalla y georreferenciación manual).";
    if (!defGeneral::LeeArchivoCoordenadas(geo, x1, y1, x2, y2))
        return "Se detectó un archivo con datos para georreferenciación\nautomática: " + geo +
               "\nEste archivo no se pudo leer correctamente.\n"
               "Es imprescindible el archivo .geo para activar la I.D.Ref.";
    return {};
}
