/*
 * Composes a listing as a vector of lines and sends those lines to a printer. Listado adds a
 * page's header before the first entry of each page and turns a pending page break into a flag on
 * the next line it stores. OrdenClaves gives the order in which the entries are to be passed in.
 * The imprime functions then set the fixed font, ask the user to prepare the printer, and print
 * the stored lines.
 */
#include "core/base/Listados.h"

#include "core/base/ErrorSistema.h"
#include <algorithm>
#include <cstdio>

#include "platform/Avisos.h"
#include "platform/Impresora.h"

namespace {

// The run time's printer error.
constexpr std::int32_t ErrorImpresora = 482;

}  // namespace

std::vector<std::size_t> OrdenClaves(const std::vector<std::string>& claves) {
    std::vector<std::size_t> orden(claves.size());
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    // A stable sort keeps equal keys in their given order. Example: {"b", "a", "b"} gives {1, 0,
    // 2}.
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(claves[a].begin(), claves[a].end(), claves[b].begin(), claves[b].end(),
                                            [](char x, char y) {
                                                // Bytes are compared unsigned, so bytes from 0x80 up
                                                // sort after every ASCII byte.
                                                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                            });
    });
    return orden;
}

Listado::Listado(int lineasPagina, std::function<std::vector<LineaListado>(int pagina)> cabecera)
    : lineasPagina_(lineasPagina), cabecera_(std::move(cabecera)) {}

void Listado::Pon(LineaListado l) {
    // A pending break goes on whatever line comes next, a header line or a closing line alike.
    l.nuevaPagina = l.nuevaPagina || saltoPendiente_;
    saltoPendiente_ = false;
    lineas_.push_back(std::move(l));
}

void Listado::Entrada(const std::vector<LineaListado>& lineas) {
    ++entradas_;
    if (cabeceraPendiente_) {
        for (const LineaListado& l : cabecera_(pagina_)) Pon(l);
        cabeceraPendiente_ = false;
    }
    for (const LineaListado& l : lineas) Pon(l);
    // Only the entry's lines count toward the page, not the header's, and an entry is never split.
    // Example: with 3 lines a page and entries of 2 lines, the second entry reaches 4 and ends
    // page 1.
    enPagina_ += static_cast<int>(lineas.size());
    if (enPagina_ >= lineasPagina_) {
        enPagina_ = 0;
        ++pagina_;
        // The header and the break wait for a next entry, so a listing that ends on a full page
        // gets no header without entries below it.
        cabeceraPendiente_ = true;
        saltoPendiente_ = true;
    }
}

void Listado::Cierre(const std::vector<LineaListado>& lineas) {
    // With no entries nothing is added, not even the header.
    if (entradas_ == 0) return;
    // After a page that just filled, the pending break puts the closing lines at the top of a new
    // page with no header.
    for (const LineaListado& l : lineas) Pon(l);
}

namespace imprime {

void FuenteLista(Impresora& imp, bool negrita) {
    FuenteImpresora f;
    f.nombre = "Courier New";
    f.puntos = 10;
    f.negrita = negrita;
    imp.FijaFuente(f);
}

bool PreparaImpresora(Impresora& imp, const std::string& titulo) {
    FuenteLista(imp);
    const FuenteImpresora& f = imp.Fuente();
    char tamaño[32];
    // The size shown is the one read back from the printer, which may differ from the 10 asked
    // for.
    std::snprintf(tamaño, sizeof tamaño, "%g", f.puntos);
    return avisos().Mensaje("Prepare la impresora.\nFuente: " + f.nombre + "\nTamaño: " + tamaño + "\n", vbOKCancel,
                            titulo) == vbOK;
}

void ImprimeListado(Impresora& imp, const std::vector<LineaListado>& lineas) {
    // The check comes before any drawing, so a printer that is not ready receives nothing.
    if (!imp.Preparada()) throw ErrorSistema(ErrorImpresora, "La impresora no está preparada.");
    double y = imp.AltoArea();
    for (const LineaListado& l : lineas) {
        // The font is set again for each line because boldness can change from line to line.
        FuenteLista(imp, l.negrita);
        // A page too short for the listing's lines breaks where it ends.
        if (l.nuevaPagina || y - imp.AltoTexto() < 0) {
            imp.NuevaPagina();
            y = imp.AltoArea();
        }
        imp.Escribe(l.texto, 0, y, 0);
        y -= imp.AltoTexto();
    }
    // A job that cannot be sent also throws 482, so the caller handles both failures in the same
    // way.
    if (!imp.FinDocumento()) throw ErrorSistema(ErrorImpresora, "No se pudo enviar la lista a la impresora.");
}

}  // namespace imprime
