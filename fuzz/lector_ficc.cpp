// Fuzz target of the FICC reader and its identify function: the first byte
// picks the variant (classic or MUC, urban or rural), the rest is a tramo
// file on the in-memory file system. The header analysis and the unit scan either refuse it with a
// reason or list units no more numerous than its records; every separator
// kind then reads it to its end in records of 80 columns (a line at most
// MaxLinea bytes), each taken apart as points and as an attribute. The same
// bytes, cut at their zero bytes, are also the
// tramo, point, text, surface and attribute files of a set that the whole
// import run reads, every unit into the document and into a graphic file of
// its own with their list, every question answered by the double: the run
// ends, and the document holds no line of fewer than two points.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/documento/RegistrosGraf.h"
#include "core/documento/clDat.h"
#include "exchange/ficc/ImportacionFICC.h"
#include "exchange/ficc/LectorFICC.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/support/ArchivosMemoria.h"

namespace {
// Every question is answered Yes, and every doubt of a MUC header is let
// pass, so the MUC headers go on to their analysis.
struct AvisosSi : Avisos {
    int Mensaje(const std::string&, int, const std::string&) override { return vbYes; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return ""; }
    std::string GuardarArchivo(DialogoArchivo&) override { return ""; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};

const DudasAceptadas TodasLasDudas{.Nombre = true, .Letra3 = true};

RegCodigo Codigo(const char* nombre, std::int16_t tipo, std::int16_t estilo = 0) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Estilo = estilo;
    c.Valor = 9;
    c.Banderas = 0x1000;
    return c;
}

// The whole import of the set cut from `todo`.
void ImportaConjunto(VarianteFICC v, const std::string& todo, ArchivosMemoria& archivos) {
    const char* extensiones[5] = {"t", "p", "x", "s", "a"};
    std::size_t inicio = 0;
    archivos.Carpeta("/imp");
    archivos.Carpeta("/graf");
    for (int k = 0; k < 5; ++k) {
        const std::size_t fin = k < 4 ? std::min(todo.find('\0', inicio), todo.size()) : todo.size();
        archivos.Archivo(std::string("/imp/SET.") + extensiones[k], todo.substr(inicio, fin - inicio));
        inicio = std::min(fin + 1, todo.size());
    }
    const UnidadesTramos u = LectorFICC(v).ExplorarUnidades("/imp/SET.t", nullptr, TodasLasDudas);
    if (u.Cabecera.TipoSeparador == 0 || u.Unidades.size() > 8) return;
    clDat doc;
    AccesoDocumento::AbreVacio(doc, 1000);
    for (const RegCodigo& c : {Codigo("005201", 201), Codigo("005203", 203), Codigo("100101", 101),
                               Codigo("100102", 302), Codigo("003001", 301), Codigo("145520", 303),
                               Codigo("145510", 303, 1540), Codigo("125201", 303, 1140), Codigo("135301", 303, 1531),
                               Codigo("135501", 303, 1536), Codigo("135401", 303, 1550)})
        doc.AñadeCodigo(c);
    ImportacionFICC imp(v);
    imp.valDat = &doc;
    imp.valCopyRight = "Selvatro";
    imp.valPathDatGraf = "/graf/";
    if (!imp.FijaTramos("/imp/SET.t", u)) std::abort();
    imp.UnidadElegida = TodasLasUnidades;
    imp.Check3 = true;
    imp.ImportarFICC();
    for (bool hay = doc.PrimerElto(); hay; hay = doc.SiguienteElto())
        if (doc.LeeElto().Tipo() / 100 == 2 && doc.LeeElto().NPuntos() < 2) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    const VarianteFICC v = static_cast<VarianteFICC>(datos[0] % 4);
    const std::string ruta = EsRustica(v) ? "/set/tramosR.qtr" : "/set/tramosU.htr";
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    AvisosSi avisos;
    InstalaAvisos(&avisos);
    archivos.Archivo(ruta, std::string(reinterpret_cast<const char*>(datos) + 1, n - 1));

    VarianteFICC identificada;
    const bool identificado = IdentificaTramosFICC(ruta, identificada);
    const UnidadesTramos u = LectorFICC(v).ExplorarUnidades(ruta, nullptr, TodasLasDudas);
    if (identificado && identificada == v && n - 1 >= 160 && u.Cabecera.Texto.empty()) std::abort();
    const std::int16_t tipo = u.Cabecera.TipoSeparador;
    if (tipo < 0 || tipo > 4) std::abort();
    if (tipo == 0 && (u.Cabecera.Texto.empty() || !u.Unidades.empty())) std::abort();
    if (u.Unidades.size() > static_cast<std::size_t>(u.NumRegistrosLeidos)) std::abort();
    if (tipo != 0 && u.Cabecera.ClaveMunicipio.size() != 7) std::abort();

    for (std::int16_t t = 1; t <= 4; ++t) {
        std::unique_ptr<ArchivoFICC> f = OpenArchivo(ruta, t);
        std::size_t registros = 0;
        while (f->LeerRegistro()) {
            if (f->Registro.size() < 80 || f->Registro.size() > ArchivoFICC::MaxLinea) std::abort();
            if (++registros > n) std::abort();
            const PuntosRegistro p = LeerPuntosTramo(f->Registro);
            if (p.Cuenta < 0 || p.Cuenta > 3) std::abort();
            if (f->NumeroRegistro() != registros || f->Largo() > 80) std::abort();
            FalloPuntosTramo(f->Registro, f->Largo());
            AtributoFICC::DeRegistro(f->Registro);
        }
        if (f->Registro != MarcaFinFICC()) std::abort();
    }
    {
        AjustesMemoria ajustes;
        InstalaAjustes(&ajustes);
        ImportaConjunto(v, std::string(reinterpret_cast<const char*>(datos) + 1, n - 1), archivos);
        InstalaAjustes(nullptr);
    }
    InstalaAvisos(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
