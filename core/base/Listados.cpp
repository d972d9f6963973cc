#include "core/base/Listados.h"

#include "core/base/ErrorSistema.h"
#include "platform/Impresora.h"

namespace {

// The run time's printer error.
constexpr std::int32_t ErrorImpresora = 482;

}  // namespace

Listado::Listado(int lineasPagina, std::function<std::vector<LineaListado>(int pagina)> cabecera)
    : lineasPagina_(lineasPagina), cabecera_(std::move(cabecera)) {}

void Listado::Pon(LineaListado l) {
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
    enPagina_ += static_cast<int>(lineas.size());
    if (enPagina_ >= lineasPagina_) {
        enPagina_ = 0;
        ++pagina_;
        cabeceraPendiente_ = true;
        saltoPendiente_ = true;
    }
}

void Listado::Cierre(const std::vector<LineaListado>& lineas) {
    if (entradas_ == 0) return;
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

void ImprimeListado(Impresora& imp, const std::vector<LineaListado>& lineas) {
    if (!imp.Preparada()) throw ErrorSistema(ErrorImpresora, "La impresora no está preparada.");
    int fila = 0;
    for (const LineaListado& l : lineas) {
        if (l.nuevaPagina) {
            imp.NuevaPagina();
            fila = 0;
        }
        FuenteLista(imp, l.negrita);
        imp.Escribe(l.texto, 0, imp.AltoArea() - fila * imp.AltoTexto(), 0);
        ++fila;
    }
    if (!imp.FinDocumento()) throw ErrorSistema(ErrorImpresora, "No se pudo enviar la lista a la impresora.");
}

}  // namespace imprime
