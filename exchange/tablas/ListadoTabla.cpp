// The printed listing of a code table.
#include "exchange/tablas/ListadoTabla.h"

#include <algorithm>

#include "core/base/PaginaCodigos.h"

std::vector<LineaListado> ListadoTabla(const TablaTBF& tabla, bool porExterno, const std::string& copyRight,
                                       const std::string& archivo, const std::string& fecha) {
    std::vector<LineaListado> l;
    // An empty table gives no lines at all, with no header and no closing count.
    if (tabla.EstaVacia()) return l;
    // The copy that is sorted; the table keeps its order.
    std::vector<RegTabla> copia(tabla.Slots().begin(), tabla.Slots().begin() + tabla.UltimoIndice() + 1);
    const auto clave = [porExterno](const RegTabla& r) {
        return porExterno ? r.ExternoCompleto() : r.InternoCompleto();
    };
    // Byte order: string_view compares as unsigned char.
    std::stable_sort(copia.begin(), copia.end(),
                     [&](const RegTabla& a, const RegTabla& b) { return clave(a) < clave(b); });
    const std::string familia = SubcadenaCaracteres(copyRight, 0, 8);
    // The lambda builds the five bold header lines for a page number, with the page count at the
    // end of the first line.
    Listado listado(LineasPaginaTabla, [&](int pagina) {
        std::vector<LineaListado> cabecera;
        for (const std::string& t : {std::string(18, ' ') + familia + "   (Tabla de Transformación de Códigos)    " +
                                         fecha + "    Página " + std::to_string(pagina),
                                     std::string(29, ' ') + archivo, std::string(),
                                     std::string(15, ' ') + familia + std::string(12, ' ') + "Externo", std::string()})
            cabecera.push_back({false, true, t});
        return cabecera;
    });
    for (const RegTabla& r : copia) {
        // Slots that are not valid, such as cleared ones, are sorted with the rest but never
        // entered, so they are neither printed nor counted by listado.Entradas() in the closing
        // line.
        if (!r.Valido()) continue;
        listado.Entrada({{false, false,
                          std::string(15, ' ') + AnsiAUtf8(r.InternoCompleto()) + std::string(4, ' ') +
                              AnsiAUtf8(r.ExternoCompleto())}});
    }
    listado.Cierre({{false, false, ""},
                    {false, true, std::string(15, ' ') + "    Número de registros: " + std::to_string(listado.Entradas())}});
    return listado.Lineas();
}
