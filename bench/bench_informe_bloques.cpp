// A 20 MB report of 80-column lines handed to a report box in the blocks
// of the report buffer (appended, each costing what it adds) against the
// same text set in the box at once. The blocks should cost about what the
// single set costs, and leave the same text.
#include <benchmark/benchmark.h>

#include <QTextEdit>
#include <cstdlib>
#include <string>

#include "bench/PrincipalBanco.h"
#include "platform/qt/InformeQt.h"
#include "reports/RutinasInforme.h"

namespace {

constexpr std::size_t Tamaño = 20u << 20;

const std::string& Linea() {
    static const std::string l = std::string(78, 'x') + "\r\n";
    return l;
}

void EnBloques(benchmark::State& st) {
    std::string texto;
    for (auto _ : st) {
        QTextEdit caja;
        caja.setLineWrapMode(QTextEdit::NoWrap);
        InformeQt informe(&caja);
        BufferInforme b(&informe);
        for (std::size_t n = 0; n < Tamaño; n += Linea().size()) b.Agrega(Linea(), false);
        b.Agrega("", true);
        texto = informe.Texto();
    }
    st.counters["MB"] = static_cast<double>(texto.size()) / (1 << 20);
}

void DeUnaVez(benchmark::State& st) {
    std::string todo;
    for (std::size_t n = 0; n < Tamaño; n += Linea().size()) todo += Linea();
    std::string texto;
    for (auto _ : st) {
        QTextEdit caja;
        caja.setLineWrapMode(QTextEdit::NoWrap);
        InformeQt informe(&caja);
        informe.FijaTexto(todo);
        texto = informe.Texto();
    }
    if (texto != todo) st.SkipWithError("el texto no es el mismo");
    st.counters["MB"] = static_cast<double>(texto.size()) / (1 << 20);
}

// The blocks leave the text the single set leaves.
void MismoTexto(benchmark::State& st) {
    std::string todo;
    for (std::size_t n = 0; n < (1u << 20); n += Linea().size()) todo += Linea();
    for (auto _ : st) {
        QTextEdit a, b;
        InformeQt ia(&a), ib(&b);
        BufferInforme buf(&ia);
        for (std::size_t n = 0; n < todo.size(); n += Linea().size()) buf.Agrega(Linea(), false);
        buf.Agrega("", true);
        ib.FijaTexto(todo);
        if (ia.Texto() != ib.Texto()) st.SkipWithError("los bloques no dejan el mismo texto");
    }
}

}  // namespace

BENCHMARK(EnBloques)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DeUnaVez)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MismoTexto)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return EjecutaBancos(argc, argv); }
