// The printed code list.
#include "codes/ImprimeCodigos.h"

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Impresora.h"
#include "platform/Sistema.h"

namespace imprime {

namespace {

const std::string Margen(8, ' ');
const std::string Raya(78, '_');
constexpr std::int32_t LimitePagina = 63;

// The run time's printer error.
constexpr std::int32_t ErrorImpresora = 482;

std::string Ajusta(const std::string& t, std::size_t n) {
    const std::size_t largo = LongitudCaracteres(t);
    if (largo >= n) return SubcadenaCaracteres(t, 0, n);
    return t + std::string(n - largo, ' ');
}

// Writes the page's lines from its top, one cell height apart.
class Pagina {
public:
    explicit Pagina(Impresora& imp) : imp_(imp) {}
    void Escribe(const std::string& texto) {
        imp_.Escribe(texto, 0, imp_.AltoArea() - fila_ * imp_.AltoTexto(), 0);
        ++fila_;
    }
    void Nueva() {
        imp_.NuevaPagina();
        fila_ = 0;
    }

private:
    Impresora& imp_;
    int fila_ = 0;
};

}  // namespace

void FuenteLista(Impresora& imp, bool negrita) {
    FuenteImpresora f;
    f.nombre = "Courier New";
    f.puntos = 10;
    f.negrita = negrita;
    imp.FijaFuente(f);
}

std::vector<std::string> LineasCodigo(const RegCodigo& r) {
    std::vector<std::string> l;
    l.push_back(Ajusta(r.Nombre, 16) + "  " + Ajusta(defGraf::NombreTipoCodigo(r.Tipo), 16) + "  " +
                defGeneral::QuitaBlancos(r.Descripcion));
    std::string s = "    Sel: ";
    const std::int16_t sel[4] = {0x0100, 0x0200, 0x0400, 0x0800};
    for (int i = 0; i < 4; ++i) s += (r.Banderas & sel[i]) ? " " + std::to_string(i + 1) + " " : " - ";
    s += std::string("  Blq: ") + ((r.Banderas & 0x4000) ? "Blq" : " - ");
    s += "   ClP: " + ((r.Banderas & 0x1000) ? defCodigos::ColorHex(r.ColorP) : std::string("  --  "));
    s += "  ClI: " + ((r.Banderas & 0x2000) ? defCodigos::ColorHex(r.ColorI) : std::string("  --  "));
    if (r.Tipo == 201 || r.Tipo == 203 || r.Tipo == 102 || r.Tipo == 303) s += "   Nivel: " + std::to_string(r.Nivel);
    l.push_back(SubcadenaCaracteres(s, 0, 78));
    const std::string d = defCodigos::DescripcionCodigo(r);
    l.push_back(SubcadenaCaracteres(d, 0, 78));
    if (LongitudCaracteres(d) > 78) l.push_back(SubcadenaCaracteres(d, 78, 78));
    l.push_back(Raya);
    return l;
}

std::int32_t ImprimeLista(Impresora& imp, clDat& dat, const std::vector<std::string>& nombres,
                          const defCodigos::OpcionesEditor& o, const std::string& copyRight, RegCodigo& trabajo) {
    if (!imp.Preparada()) throw ErrorSistema(ErrorImpresora, "La impresora no está preparada.");
    Pagina pagina(imp);
    std::int32_t numPagina = 1, contadas = 0, impresos = 0;
    bool nuevaPagina = true;
    for (const std::string& nombre : nombres) {
        if (!dat.BuscaCodigo(nombre)) continue;
        if (!defCodigos::TipoPermitido(dat.TipoCodigo(), o)) continue;
        trabajo = dat.DatosCodigo();
        ++impresos;
        if (nuevaPagina) {
            FuenteLista(imp, true);
            pagina.Escribe(Margen + std::string(5, ' ') + SubcadenaCaracteres(copyRight, 0, 8) + std::string(5, ' ') +
                           "(Lista de Códigos)" + std::string(17, ' ') +
                           sistema().FechaRegional(sistema().FechaHoraActual()) + "     Página " +
                           std::to_string(numPagina));
            pagina.Escribe(Margen + std::string(18, ' ') + dat.NombreArchivo());
            FuenteLista(imp, false);
            pagina.Escribe("");
            pagina.Escribe(Margen + Raya);
            nuevaPagina = false;
        }
        const std::vector<std::string> lineas = LineasCodigo(trabajo);
        FuenteLista(imp, true);
        pagina.Escribe(Margen + lineas[0]);
        FuenteLista(imp, false);
        for (std::size_t i = 1; i < lineas.size(); ++i) pagina.Escribe(Margen + lineas[i]);
        contadas += static_cast<std::int32_t>(lineas.size());
        if (contadas >= LimitePagina) {
            pagina.Nueva();
            ++numPagina;
            contadas = 0;
            nuevaPagina = true;
        }
    }
    if (impresos > 0) pagina.Escribe(Margen + "    Número de códigos: " + std::to_string(impresos));
    if (!imp.FinDocumento()) throw ErrorSistema(ErrorImpresora, "No se pudo enviar la lista a la impresora.");
    return impresos;
}

}  // namespace imprime
