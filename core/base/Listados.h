#pragma once
// Printed listings: plain text in "Courier New" 10 on the printer, composed
// first as lines. A listing is made of entries (one or more lines each) under
// a header repeated on every page: the header goes out only before an entry,
// a page ends once the entries' lines on it reach the page's count, and a
// closing block (the count of entries) follows the last entry when there was
// one, alone at the top of a new page when the last page just filled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Impresora;

struct LineaListado {
    // A new page starts before this line.
    bool nuevaPagina = false;
    bool negrita = false;
    std::string texto;
};

class Listado {
public:
    // `cabecera` gives the header's lines for a page number (from 1).
    Listado(int lineasPagina, std::function<std::vector<LineaListado>(int pagina)> cabecera);
    // Adds an entry's lines, with the header first when it is pending.
    void Entrada(const std::vector<LineaListado>& lineas);
    // Adds the closing lines when at least one entry was added.
    void Cierre(const std::vector<LineaListado>& lineas);
    int Entradas() const { return entradas_; }
    const std::vector<LineaListado>& Lineas() const { return lineas_; }

private:
    void Pon(LineaListado l);
    int lineasPagina_;
    std::function<std::vector<LineaListado>(int)> cabecera_;
    std::vector<LineaListado> lineas_;
    int pagina_ = 1;
    int enPagina_ = 0;
    int entradas_ = 0;
    bool cabeceraPendiente_ = true;
    bool saltoPendiente_ = false;
};

// The order in which a listing prints its entries: the indices of the keys
// (Windows-1252 bytes) sorted by byte value, equal keys in their own order
// (the order of an exchange sort of neighbouring entries, in n log n).
std::vector<std::size_t> OrdenClaves(const std::vector<std::string>& claves);

namespace imprime {

// The printer's font of the listings.
void FuenteLista(Impresora& imp, bool negrita = false);

// Sets the listings' font and asks "Prepare la impresora." with the font's
// name and size as the printer gives them back (OK and Cancel, titled
// `titulo`): true on OK.
bool PreparaImpresora(Impresora& imp, const std::string& titulo);

// Prints the lines from the top of each page, one text height apart (a page
// too short for them breaks where it ends), and ends the document. A printer that is not ready (nothing is drawn then) or
// a job that cannot be sent throws ErrorSistema 482.
void ImprimeListado(Impresora& imp, const std::vector<LineaListado>& lineas);

}  // namespace imprime
