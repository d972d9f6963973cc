// Fuzz target of the capture-unit reading of classic FICC sets: the first
// byte picks urban or rural, the separator kind and the answer to the
// questions; the rest, cut at its zero bytes, is the tramo, point, text,
// surface and attribute files of a set on the in-memory file system. Every
// unit the scan finds (a few at most) is read into a document holding a code
// of every kind the reader loads. A read ends with its counts or with an
// ErrorSistema, never a crash; the document holds exactly the elements
// counted, each line with two points or more and three coincidences at most.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/RegistrosGraf.h"
#include "core/documento/clDat.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/ficc/UnidadCapturaFICC.h"
#include "platform/Avisos.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/support/ArchivosMemoria.h"

namespace {

struct AvisosFijos : Avisos {
    int respuesta = vbYes;
    int Mensaje(const std::string&, int, const std::string&) override { return respuesta; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return ""; }
    std::string GuardarArchivo(DialogoArchivo&) override { return ""; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};

RegCodigo Codigo(const char* nombre, std::int16_t tipo, std::int16_t estilo = 0, std::int16_t banderas = 0x1000) {
    RegCodigo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Estilo = estilo;
    c.Valor = 9;
    c.Banderas = banderas;
    return c;
}

const RegCodigo Codigos[] = {
    Codigo("100101", 101), Codigo("100102", 302), Codigo("003001", 301), Codigo("005201", 201),
    Codigo("005202", 202), Codigo("005203", 203), Codigo("005204", 203, 0, 0x1004), Codigo("145520", 303),
    Codigo("125301", 303, 1130), Codigo("125201", 303, 1140), Codigo("125401", 303, 1150),
    Codigo("122301", 303, 1230), Codigo("122201", 303, 1240), Codigo("123301", 303, 1330),
    Codigo("123201", 303, 1340), Codigo("123401", 303, 1350), Codigo("135301", 303, 1531),
    Codigo("135302", 303, 1536), Codigo("145510", 303, 1540), Codigo("135401", 303, 1550),
    Codigo("CI", 303, 1531), Codigo("CV", 303, 1536), Codigo("CP", 303, 1540), Codigo("CN", 303, 1550),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    const VarianteFICC v = datos[0] & 1 ? VarianteFICC::ClasicoRustica : VarianteFICC::ClasicoUrbana;
    const std::int16_t separador = static_cast<std::int16_t>(((datos[0] >> 1) & 3) + 1);
    AvisosFijos avisos;
    avisos.respuesta = datos[0] & 8 ? vbNo : vbYes;
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    InstalaAvisos(&avisos);

    // The five files, cut at the zero bytes.
    const std::string todo(reinterpret_cast<const char*>(datos) + 1, n - 1);
    const char* extensiones[5] = {"t", "p", "x", "s", "a"};
    std::size_t inicio = 0;
    for (int k = 0; k < 5; ++k) {
        const std::size_t fin = k < 4 ? std::min(todo.find('\0', inicio), todo.size()) : todo.size();
        archivos.Archivo(std::string("/set/SET.") + extensiones[k], todo.substr(inicio, fin - inicio));
        inicio = std::min(fin + 1, todo.size());
    }

    clDat doc;
    AccesoDocumento::AbreVacio(doc, 1000);
    for (const RegCodigo& c : Codigos) doc.AñadeCodigo(c);
    CodigosDGC dgc(v, doc);

    std::vector<std::string> unidades = {EsRustica(v) ? "00101012" : "UC1"};
    bool repetidas = true, angulo = false;
    try {
        const UnidadesTramos u = LectorFICC(v).ExplorarUnidades("/set/SET.t");
        if (u.Cabecera.TipoSeparador != 0) {
            unidades.clear();
            for (std::size_t i = 0; i < u.Unidades.size() && i < 4; ++i)
                unidades.push_back(defGeneral::QuitaBlancos(u.Unidades[i]));
            repetidas = u.HayRepetidas();
            angulo = u.Cabecera.AnguloCentroides;
        }
        std::unique_ptr<ArchivoFICC> a = OpenArchivo("/set/SET.a", separador);
        for (int k = 0; a->LeerRegistro() && k < 1000; ++k) dgc.AñadeAtributo(AtributoFICC::DeRegistro(a->Registro));
    } catch (const ErrorSistema&) {
    }

    std::int64_t contados = 0;
    for (const std::string& unidad : unidades) {
        LectorUnidadCaptura l(v, doc, dgc);
        l.ArchivoBase = "/set/SET";
        l.TipoSeparador = separador;
        l.HayRepetidas = repetidas;
        l.AnguloCentroides = angulo;
        l.DelegacionCabecera = 9;
        l.MunicipioCabecera = 123;
        l.UnidadElegida = unidad;
        l.TamañoDeCodigo = (datos[0] & 16) != 0;
        l.OcultarElinNula = (datos[0] & 32) != 0;
        bool cancelar = false;
        try {
            l.LeerUnidadCaptura(cancelar);
        } catch (const ErrorSistema&) {
        }
        // The tramos with coincidences count before the document takes them,
        // so only their sign is checked.
        for (std::int32_t c : {l.TramosLeidos, l.TramosConCoincidencias, l.PuntosLeidos, l.TextosLeidos,
                               l.SuperficiesLeidas})
            if (c < 0) std::abort();
        contados += l.TramosLeidos + l.PuntosLeidos + l.TextosLeidos + l.SuperficiesLeidas;
    }
    if (contados != doc.NumeroElementos()) std::abort();
    for (bool hay = doc.PrimerElto(); hay; hay = doc.SiguienteElto()) {
        cldGElto& e = doc.LeeElto();
        if (e.Tipo() / 100 == 2 && e.NPuntos() < 2) std::abort();
        if (e.NCoincidencias() > 3) std::abort();
    }
    InstalaAvisos(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
