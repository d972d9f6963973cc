/*
 * Builds the printed list of graphic files. OrdenListado copies slots 0 to UltimoRegistro sorted
 * by an uppercase Windows-1252 key. ListadoArchivos then feeds each used slot as one entry to a
 * Listado, which repeats the header on every page and appends the closing count.
 */
#include "lists/ListadoArchivos.h"

#include <algorithm>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"

namespace {

const std::string Margen(7, ' ');

// A text exactly n characters wide: cut, or padded with blanks on the left
// (derecha) or on the right.
std::string Ancho(const std::string& t, std::size_t n, bool derecha) {
    // Width is counted in characters. Ancho("abc", 5, true) gives "  abc", and Ancho("abcdef", 4,
    // false) gives "abcd".
    const std::size_t largo = LongitudCaracteres(t);
    if (largo >= n) return SubcadenaCaracteres(t, 0, n);
    const std::string relleno(n - largo, ' ');
    return derecha ? relleno + t : t + relleno;
}

}  // namespace

std::vector<RegListaArchivos> OrdenListado(const ListaArchivos& lista) {
    // Same bound as the list window's loops: 10 as UltimoRegistro with 5 records stops at index 4.
    const std::int32_t ultimo =
        std::min<std::int32_t>(lista.UltimoRegistro, static_cast<std::int32_t>(lista.Registros.size()) - 1);
    std::vector<std::string> claves;
    claves.reserve(static_cast<std::size_t>(ultimo + 1));
    // The name's key: its trimmed search key in a plain list, in capitals.
    for (std::int32_t i = 0; i <= ultimo; ++i) claves.push_back(Utf8AAnsi(ClaveBusqueda(lista.Registros[i], ListaSimple)));
    std::vector<RegListaArchivos> copia;
    copia.reserve(claves.size());
    for (std::size_t i : OrdenClaves(claves)) copia.push_back(lista.Registros[i]);
    return copia;
}

std::vector<LineaListado> ListadoArchivos(const ListaArchivos& lista, const std::string& copyRight,
                                          const std::string& ruta, const std::string& fecha) {
    const std::string familia = SubcadenaCaracteres(copyRight, 0, 8);
    // The margin (7) plus "Archivo" (7) plus 49 blanks lines up with the 56-wide name column. "
    // Plano" is 14 wide, matching the right-aligned sheet column. "Polígono  ZC  EM" is 16 wide,
    // matching the 8+4+4 number columns.
    std::string columnas = Margen + "Archivo" + std::string(49, ' ');
    if (lista.TipoLista == ListaUrbana) columnas += "         Plano";
    if (lista.TipoLista == ListaRustica) columnas += "Polígono  ZC  EM";
    // Called with the page number each time Listado starts a page.
    Listado listado(LineasPaginaListaArchivos, [&](int pagina) {
        return std::vector<LineaListado>{
            {false, true,
             Margen + "  " + familia + "  (Listas de Archivos Gráficos selvatro (.slv))    " + fecha + "  Página " +
                 std::to_string(pagina)},
            {false, true, Margen + std::string(12, ' ') + ruta},
            {false, true, ""},
            {false, true, columnas},
            {false, true, ""},
        };
    });
    for (const RegListaArchivos& r : OrdenListado(lista)) {
        // Empty slots are neither printed nor counted in the closing total.
        if (r.Vacio()) continue;
        std::string linea = Margen + Ancho(defGeneral::AbreviaTexto(r.NombreArchivo(), 56), 56, false);
        if (lista.TipoLista == ListaUrbana) linea += Ancho(r.TextoPlano(), 14, true);
        if (lista.TipoLista == ListaRustica)
            linea += defGeneral::FormatoNumero(r.Poligono, 8, 0) + defGeneral::FormatoNumero(r.ZonaConcentracion, 4, 0) +
                     defGeneral::FormatoNumero(r.EntidadMenor, 4, 0);
        listado.Entrada({{false, false, linea}});
    }
    // The total is the number of entries handed to Listado, so it equals the used slots printed.
    listado.Cierre({{false, false, ""}, {false, true, Margen + "    Número de Archivos: " + std::to_string(listado.Entradas())}});
    return listado.Lineas();
}
