/*
 * Ties the orthophoto window to its ".ort" file and checks what the user types. Dialogo feeds one
 * dialog description to both AbrirORT and GuardaAlCerrar. Carga runs once ArchivoORT is chosen and
 * may write a new empty file through GuardarORT before reading it back. GuardarORT is the single
 * gate for writes, so read-only mode and a forgotten path both stop every save. CompruebaOrto is
 * meant to precede OrtoTecleada, since only the check catches the ErrorSistema that ValNum can
 * raise; ListadoOrtos turns the list into page lines through Listado.
 */
#include "raster/ListaORT.h"

#include <algorithm>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

// Raised by Carga only in read-only mode: first for an empty list, then for a missing file.
constexpr std::int32_t ErrorListaVacia = 4952;
constexpr std::int32_t ErrorSinArchivo = 4953;
// Indexed by record order, not by checking order, so the message names the same field whose index
// is returned for the focus.
const char* const NombresEsquinas[8] = {"XNO", "YNO", "XNE", "YNE", "XSE", "YSE", "XSO", "YSO"};
// The order in which the corners are checked.
constexpr int OrdenComprobacion[8] = {0, 1, 2, 3, 6, 7, 4, 5};
// Seven blanks that start every printed line.
const std::string Margen(7, ' ');

}  // namespace

DialogoLista ListaORT::Dialogo() const {
    return {Titulo, CopyRight, "Referencias de Ortofotos (*.ort)|*.ort", "ort", SoloConsulta};
}

std::string ListaORT::AbrirORT(bool& cancelado, bool reescribir) {
    return EligeArchivoLista(Dialogo(), cancelado, reescribir);
}

// Only one branch is taken: an existing file in read-only mode is just announced, an existing file
// with the read-only attribute switches to read-only mode, and a missing file is created.
void ListaORT::Carga() {
    try {
        const bool existe = defGeneral::Existe(ArchivoORT);
        if (existe && SoloConsulta) {
            avisos().Mensaje("Modo SOLO CONSULTA: Los cambios NO serán guardados.", vbInformation, Titulo);
        } else if (existe && sistema().EsSoloLectura(ArchivoORT)) {
            SoloConsulta = true;
            avisos().Mensaje("El archivo " + ArchivoORT +
                                 " tiene atributo de sólo lectura.\nSe continua en modo SOLO CONSULTA.\nLos cambios "
                                 "NO serán guardados.",
                             vbInformation, Titulo);
        } else if (!existe) {
            // A missing file cannot be created while nothing may be written.
            if (SoloConsulta)
                throw ErrorSistema(ErrorSinArchivo, "SoloConsulta y no se pudo encontrar el archivo especificado");
            Lista.NuevaListaOrtos();
            // Marked modified because GuardarORT writes nothing otherwise; SoloConsulta is false
            // here, so the empty list reaches the disk at once.
            Lista.Modificado = true;
            GuardarORT();
        }
        Lista.NuevaListaOrtos();
        // Every branch ends by reading the file, so the list in memory is what the file holds, a
        // newly created one included.
        Lista.Lee(ArchivoORT);
        // An empty list in read-only mode is refused, as nothing could ever be added to it.
        if (Lista.UltimoOrto < 0 && SoloConsulta)
            throw ErrorSistema(ErrorListaVacia, "SoloConsulta y el archivo especificado está vacío");
    } catch (ErrorSistema& e) {
        // Clearing the path makes later GuardarORT calls return at once, so a failed load is never
        // written over the file.
        Lista = ListaOrtos{};
        ArchivoORT.clear();
        e.AñadeProcedimiento("frmOrtos.Inicio");
        throw;
    }
}

void ListaORT::GuardarORT() {
    if (ArchivoORT.empty() || !Lista.Modificado || SoloConsulta) return;
    Lista.Guarda(ArchivoORT);
}

bool ListaORT::GuardaAlCerrar(const std::function<void(const std::string&)>& alCambiar) {
    // The shared close routine saves through GuardarORT, so the same three conditions hold when
    // the window closes.
    return GuardaListaAlCerrar(Dialogo(), ArchivoORT, Lista.Modificado, [this] { GuardarORT(); }, alCambiar);
}

FalloOrto CompruebaOrto(const ListaOrtos& l, const std::string& nombre, const std::array<std::string, 8>& esquinas,
                        std::int32_t excluido) {
    // Only the first failure is returned. Example: with XSE and YSO both wrong, YSO is reported
    // (field 7), because 6 and 7 are checked before 4 and 5.
    const std::string n = defGeneral::QuitaBlancos(nombre);
    if (n.empty()) return {"Debe dar valor al campo: Ortofoto.", -1};
    for (int k : OrdenComprobacion) {
        std::string t = esquinas[static_cast<std::size_t>(k)];
        bool numero = defGeneral::EsNumero(t);
        // Text that EsNumero accepts can still make ValNum raise ErrorSistema; that text also
        // counts as not numeric.
        if (numero) {
            try {
                defGeneral::ValNum(t);
            } catch (const ErrorSistema&) {
                numero = false;
            }
        }
        if (!numero) return {std::string("El campo ") + NombresEsquinas[k] + " no es numérico. Repita.", k};
    }
    // The duplicate check comes last and letter case counts; `excluido` is the slot being edited,
    // so keeping its own name is not a duplicate.
    if (l.IndiceNombre(n, excluido) >= 0)
        return {"La ortofoto " + n + " ya existe.\nDebe cambiar la referencia.", -1};
    return {};
}

// Expects text that passed CompruebaOrto: errors from ValNum are not caught here.
RegOrtofoto OrtoTecleada(const std::string& nombre, const std::array<std::string, 8>& esquinas) {
    RegOrtofoto r;
    std::array<double, 8> v{};
    for (std::size_t k = 0; k < 8; ++k) v[k] = defGeneral::ValNum(esquinas[k]);
    r.FijaEsquinas(v);
    r.Ortofoto = defGeneral::QuitaBlancos(nombre);
    return r;
}

std::vector<LineaListado> ListadoOrtos(const ListaOrtos& l, const std::string& copyRight, const std::string& ruta,
                                       const std::string& fecha) {
    // The slots 0 to UltimoOrto sorted by name in Windows-1252 capitals,
    // equal names (deleted ones among them) in list order.
    std::vector<std::string> claves;
    // One key per slot up to UltimoOrto, deleted ones too, so a key's position is its slot's
    // index; the size bound leaves out any slot beyond the stored records.
    for (std::int32_t i = 0; i <= l.UltimoOrto && static_cast<std::size_t>(i) < l.Registros.size(); ++i)
        claves.push_back(Utf8AAnsi(defGeneral::Mayusculas(l.Registros[static_cast<std::size_t>(i)].Nombre())));
    const std::string familia = SubcadenaCaracteres(copyRight, 0, 8);
    // The callback builds the five heading lines of page `pagina`: title with date and page
    // number, path, blank, column heads, blank.
    Listado listado(LineasPaginaOrtos, [&](int pagina) {
        return std::vector<LineaListado>{
            {false, true,
             Margen + "   " + familia + "   (Referencias de Ortofotos)    " + fecha + "    Página " +
                 std::to_string(pagina)},
            {false, true, Margen + std::string(14, ' ') + ruta},
            {false, true, ""},
            {false, true, Margen + "Ortofoto        " + "        NO    " + "        NE    " + "        SE    " + "        SO"},
            {false, true, ""},
        };
    });
    for (std::size_t i : OrdenClaves(claves)) {
        const RegOrtofoto& r = l.Registros[i];
        // Deleted slots take part in the sort but print nothing.
        if (r.Nombre().empty()) continue;
        std::string nombre = SubcadenaCaracteres(r.Ortofoto, 0, 16);
        // Padded by character count rather than bytes, so a name with accented letters still fills
        // exactly 16 columns.
        nombre.append(16 - LongitudCaracteres(nombre), ' ');
        // Two lines per orthophoto, X values then Y values, passed as one entry so that Entradas
        // counts orthophotos.
        listado.Entrada({{false, false,
                          Margen + nombre + TextoEsquina(r.XNO, 14) + TextoEsquina(r.XNE, 14) + TextoEsquina(r.XSE, 14) +
                              TextoEsquina(r.XSO, 14)},
                         {false, false,
                          Margen + std::string(16, ' ') + TextoEsquina(r.YNO, 14) + TextoEsquina(r.YNE, 14) +
                              TextoEsquina(r.YSE, 14) + TextoEsquina(r.YSO, 14)}});
    }
    listado.Cierre({{false, false, ""}, {false, true, Margen + "    Número de ortofotos: " + std::to_string(listado.Entradas())}});
    return listado.Lineas();
}
