/*
 * Resolves the data folders under a data root from stored settings: Primaria keeps folders under
 * the root, Vecina places others beside DatGraf. Both share a list of folders that could not be
 * made and a raizFallida flag that stops further attempts under a root that failed. The file also
 * keeps the three recent-file entries and the main window placement with a visibility check, and
 * takes a .slv file from the command line. Folder paths handed back end in '/'.
 */
#include "mainwin/Arranque.h"

#include <cmath>

#include "core/base/ArchivosUsuario.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"

namespace {

std::string SinBarra(const std::string& r) { return defGeneral::QuitaBarraFinal(r); }

// An existing root passes; a root that cannot be made is added to fallos.
bool CreaRaiz(const std::string& raiz, std::vector<std::string>& fallos) {
    if (defGeneral::ExisteCarpeta(raiz)) return true;
    if (AseguraCarpeta(raiz)) return true;
    fallos.push_back(raiz);
    return false;
}

void Crea(const std::string& carpeta, std::vector<std::string>& fallos) {
    if (!AseguraCarpeta(carpeta)) fallos.push_back(carpeta);
}

// A stored path naming an existing folder is kept; otherwise the folder is root/clave, e.g.
// "/home/u/Selvatro/DatGraf", and its key is written even when making it failed.
std::string Primaria(const std::string& clave, const std::string& raiz, Ajustes& a,
                     std::vector<std::string>& fallos, bool& raizFallida) {
    std::string f = a.Lee(AplicacionAjustes, SeccionInstal, clave);
    if (defGeneral::ExisteCarpeta(f)) return f;
    // raizFallida is shared by the calls, so a failed root is tried and listed only once.
    if (!raizFallida && !CreaRaiz(raiz, fallos)) raizFallida = true;
    f = SinBarra(raiz) + "/" + clave;
    // Under a root that could not be made nothing else is tried: one line of
    // the message says it all.
    if (!raizFallida) Crea(f, fallos);
    a.Guarda(AplicacionAjustes, SeccionInstal, clave, f);
    return f;
}

// The default is a sibling of the DatGraf folder: "/r/DatGraf" gives "/r/DatCrq"; with no parent
// folder it falls back to the root.
std::string Vecina(const std::string& clave, const std::string& datGraf, const std::string& raiz, Ajustes& a,
                   std::vector<std::string>& fallos, bool& raizFallida) {
    std::string carpeta, nombre, ext;
    std::string p;
    if (defGeneral::DivideRuta(SinBarra(datGraf), carpeta, nombre, ext) && !carpeta.empty()) {
        p = carpeta + "/" + clave;
    } else {
        p = SinBarra(raiz) + "/" + clave;
        if (!raizFallida && !CreaRaiz(raiz, fallos)) raizFallida = true;
    }
    const std::string f = a.Lee(AplicacionAjustes, SeccionInstal, clave, p);
    if (defGeneral::ExisteCarpeta(f)) return f;
    // p is made unless it lies under a root that failed; a sibling elsewhere is still tried.
    if (!(raizFallida && p.rfind(SinBarra(raiz) + "/", 0) == 0)) Crea(p, fallos);
    a.Guarda(AplicacionAjustes, SeccionInstal, clave, p);
    return p;
}

// A non-number or a magnitude above 1e8 leaves valor unchanged and gives false; others are
// rounded, e.g. "12.6" gives 13.
bool LeeEntero(const std::string& texto, int& valor) {
    std::string t = texto;
    if (!defGeneral::EsNumero(t)) return false;
    const double v = defGeneral::ValNum(t);
    if (!std::isfinite(v) || std::fabs(v) > 1e8) return false;
    valor = static_cast<int>(std::lround(v));
    return true;
}

}  // namespace

std::string RaizDatos(const std::string& captionFamilia) {
    return defGeneral::CarpetaEnUnidadSistema(captionFamilia);
}

RutasDatos PreparaCarpetasDatos(const std::string& raiz, Ajustes& a, std::vector<std::string>& fallos) {
    RutasDatos r;
    bool raizFallida = false;
    // DatGraf must come first, since Vecina builds DatCrq and DatSimb beside it.
    r.PathDatGraf = Primaria("DatGraf", raiz, a, fallos, raizFallida);
    r.PathDatImag = Primaria("DatImag", raiz, a, fallos, raizFallida);
    r.PathDatAlfa = Primaria("DatAlfa", raiz, a, fallos, raizFallida);
    r.PathDatFmt = Primaria("DatFmt", raiz, a, fallos, raizFallida);
    r.PathDatGen = Primaria("DatGen", raiz, a, fallos, raizFallida);
    r.PathDatCrq = Vecina("DatCrq", r.PathDatGraf, raiz, a, fallos, raizFallida);
    r.PathDatSimb = Vecina("DatSimb", r.PathDatGraf, raiz, a, fallos, raizFallida);
    // Each path ends in exactly one '/': "a" and "a/" both give "a/".
    for (std::string* p : {&r.PathDatGraf, &r.PathDatImag, &r.PathDatAlfa, &r.PathDatFmt, &r.PathDatGen,
                           &r.PathDatSimb, &r.PathDatCrq})
        *p = SinBarra(*p) + "/";
    return r;
}

RutasDatos ReleeCarpetasDatos(const std::string& raiz, Ajustes& a, std::vector<std::string>& fallos) {
    RutasDatos r;
    bool raizFallida = false;
    const std::pair<const char*, std::string*> claves[] = {
        {"DatGraf", &r.PathDatGraf}, {"DatImag", &r.PathDatImag}, {"DatAlfa", &r.PathDatAlfa},
        {"DatFmt", &r.PathDatFmt},   {"DatGen", &r.PathDatGen},   {"DatSimb", &r.PathDatSimb},
        {"DatCrq", &r.PathDatCrq}};
    // All seven go through Primaria, so DatSimb and DatCrq land under the root here.
    for (const auto& [clave, campo] : claves) *campo = SinBarra(Primaria(clave, raiz, a, fallos, raizFallida)) + "/";
    return r;
}

bool CreaCarpetasDatos(const std::string& raiz, Ajustes& a, std::vector<std::string>& fallos) {
    const std::string r = SinBarra(raiz);
    // Without a usable root nothing is made or written.
    if (r.empty() || !AseguraCarpeta(r)) return false;
    // Nine keys, DatInc and DatExp included, are written even for folders that failed.
    for (const char* clave : {"DatGraf", "DatAlfa", "DatGen", "DatFmt", "DatImag", "DatCrq", "DatSimb", "DatInc", "DatExp"}) {
        const std::string f = r + "/" + clave;
        if (!AseguraCarpeta(f)) fallos.push_back(f);
        a.Guarda(AplicacionAjustes, SeccionInstal, clave, f);
    }
    return true;
}

std::string MensajeCarpetasFallidas(const std::vector<std::string>& fallos) {
    // An empty list gives "", so there is nothing to show.
    if (fallos.empty()) return "";
    std::string t = "No se pudieron crear estas carpetas de datos:\r\n";
    for (const std::string& f : fallos) t += "    " + f + "\r\n";
    t += "\r\nCompruebe que la carpeta raíz de datos existe y admite escritura, o elija otra en\r\n"
         "Ver / Opciones / Carpeta Raíz de Datos.";
    return t;
}

std::array<std::string, 3> CompactaRecientes(std::array<std::string, 3> e) {
    // Two passes pull slot 2 into an empty slot 1, then three shifts fill slot 0: {"", "", "c"}
    // becomes {"", "c", ""}, then {"c", "", ""}.
    for (int i = 0; i < 2; ++i)
        if (e[1].empty()) e[1] = e[2], e[2].clear();
    for (int i = 0; i < 3; ++i)
        if (e[0].empty()) e[0] = e[1], e[1] = e[2], e[2].clear();
    return e;
}

std::array<std::string, 3> LeeRecientes(const Ajustes& a) {
    std::array<std::string, 3> e;
    // Entries are trimmed, so blank ones are compacted away.
    for (int i = 0; i < 3; ++i)
        e[i] = defGeneral::QuitaBlancos(a.Lee(AplicacionAjustes, SeccionPrograma, "MRU" + std::to_string(i + 1)));
    return CompactaRecientes(e);
}

void GuardaRecientes(Ajustes& a, const std::array<std::string, 3>& e) {
    for (int i = 0; i < 3; ++i) a.Guarda(AplicacionAjustes, SeccionPrograma, "MRU" + std::to_string(i + 1), e[i]);
}

Colocacion LeeColocacion(const Ajustes& a, const Colocacion& pantalla) {
    const Colocacion diseño;
    // c starts at the design values, so an entry that does not parse keeps its design value.
    Colocacion c;
    LeeEntero(a.Lee(AplicacionAjustes, SeccionPrograma, "MainLeft", "500"), c.Izquierda);
    LeeEntero(a.Lee(AplicacionAjustes, SeccionPrograma, "MainTop", "500"), c.Arriba);
    LeeEntero(a.Lee(AplicacionAjustes, SeccionPrograma, "MainWidth", "11000"), c.Ancho);
    LeeEntero(a.Lee(AplicacionAjustes, SeccionPrograma, "MainHeight", "8000"), c.Alto);
    // At least 100 pixels of the window must lie on the screen, and it must
    // have a usable size; otherwise it comes back at its design size.
    const int margen = 1500;
    // Example: left -12000, width 11000 gives -12000 + 11000 - 1500 = -2500, left of a screen
    // starting at 0, so not visible. The top may sit up to 300 twips above the screen.
    const bool visible = c.Ancho >= margen && c.Alto >= margen &&
                         c.Izquierda + c.Ancho - margen >= pantalla.Izquierda &&
                         c.Izquierda + margen <= pantalla.Izquierda + pantalla.Ancho &&
                         c.Arriba >= pantalla.Arriba - margen / 5 &&
                         c.Arriba + margen <= pantalla.Arriba + pantalla.Alto;
    if (!visible) {
        c = diseño;
        // The design size is clamped to the screen; on a screen 9000 wide, width 9000 and left 0 +
        // min(500, 0) = 0.
        c.Ancho = std::min(c.Ancho, pantalla.Ancho);
        c.Alto = std::min(c.Alto, pantalla.Alto);
        c.Izquierda = pantalla.Izquierda + std::min(diseño.Izquierda, std::max(0, pantalla.Ancho - c.Ancho));
        c.Arriba = pantalla.Arriba + std::min(diseño.Arriba, std::max(0, pantalla.Alto - c.Alto));
    }
    return c;
}

void GuardaColocacion(Ajustes& a, const Colocacion& c) {
    a.Guarda(AplicacionAjustes, SeccionPrograma, "MainLeft", std::to_string(c.Izquierda));
    a.Guarda(AplicacionAjustes, SeccionPrograma, "MainTop", std::to_string(c.Arriba));
    a.Guarda(AplicacionAjustes, SeccionPrograma, "MainWidth", std::to_string(c.Ancho));
    a.Guarda(AplicacionAjustes, SeccionPrograma, "MainHeight", std::to_string(c.Alto));
}

std::string ArchivoLineaComandos() {
    const std::string ruta = defGeneral::ArgumentoLinea();
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) return "";
    std::string carpeta, nombre, ext;
    if (!defGeneral::DivideRutaUltimoPunto(ruta, carpeta, nombre, ext)) return "";
    // The extension is compared exactly, so "plano.SLV" is refused.
    return ext == "slv" ? ruta : "";
}
