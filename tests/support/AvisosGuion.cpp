/*
 * Keeps a queue of expected prompts that the Espera methods fill and each prompt method pops
 * through Toma, which checks the kind and text before the prompt answers from the step. A mismatch
 * records a test failure and returns a cancelling answer, so the test goes on. File dialogs also
 * check the chosen name against what the real dialog would return. GuionAvisos installs the double
 * for one test and restores the previous one.
 */
#include "tests/support/AvisosGuion.h"

#include <gtest/gtest.h>

#include "platform/Archivos.h"

AvisosGuion& AvisosGuion::EsperaMensaje(const std::string& contiene, int respuesta) {
    cola_.push_back({Tipo::Mensaje, contiene, {}, respuesta, true, {}});
    return *this;
}
AvisosGuion& AvisosGuion::EsperaEntrada(const std::string& contiene, const std::string& respuesta, bool aceptar) {
    cola_.push_back({Tipo::Entrada, contiene, respuesta, 0, aceptar, {}});
    return *this;
}
AvisosGuion& AvisosGuion::EsperaAbrir(const std::string& ruta, bool soloLectura) {
    // numero carries the read-only box, 1 ticked and 0 not; Archivo copies it into d.soloLectura
    // only for open dialogs.
    cola_.push_back({Tipo::Abrir, {}, ruta, soloLectura ? 1 : 0, true, {}});
    return *this;
}
AvisosGuion& AvisosGuion::EsperaGuardar(const std::string& ruta) {
    cola_.push_back({Tipo::Guardar, {}, ruta, 0, true, {}});
    return *this;
}
AvisosGuion& AvisosGuion::EsperaColor(std::int32_t color, bool aceptar) {
    cola_.push_back({Tipo::Color, {}, {}, color, aceptar, {}});
    return *this;
}

AvisosGuion& AvisosGuion::Despues(std::function<void()> accion) {
    // Attaches to the step queued last, so it must follow the Espera call it belongs to; calling
    // it twice keeps only the second action.
    if (cola_.empty())
        ADD_FAILURE() << "Despues sin aviso esperado";
    else
        cola_.back().despues = std::move(accion);
    return *this;
}

namespace {
// Runs a step's action when the prompt returns, after its answer is made.
struct AlVolver {
    const std::function<void()>& accion;
    ~AlVolver() {
        if (accion) accion();
    }
};
}  // namespace

static const char* NombreTipo(int t) {
    // Indexed by the Tipo value, so this order must match the enum's order.
    static const char* n[] = {"mensaje", "entrada", "abrir", "guardar", "color"};
    return n[t];
}

bool AvisosGuion::Toma(Tipo tipo, const std::string& texto, Paso& paso) {
    if (cola_.empty()) {
        ADD_FAILURE() << "Aviso inesperado (" << NombreTipo(static_cast<int>(tipo)) << "): " << texto;
        return false;
    }
    // The step is popped before it is checked, so a mismatch still uses it up and its Despues
    // action still runs.
    paso = cola_.front();
    cola_.pop_front();
    if (paso.tipo != tipo) {
        ADD_FAILURE() << "Se esperaba un aviso de tipo " << NombreTipo(static_cast<int>(paso.tipo))
                      << " y llegó " << NombreTipo(static_cast<int>(tipo)) << ": " << texto;
        return false;
    }
    // Plain substring test: the empty text that file and colour steps queue matches any prompt.
    if (texto.find(paso.texto) == std::string::npos) {
        ADD_FAILURE() << "El aviso «" << texto << "» no contiene «" << paso.texto << "»";
        return false;
    }
    return true;
}

int AvisosGuion::Mensaje(const std::string& texto, int botones, const std::string& titulo) {
    mostrados.push_back(titulo + "|" + texto);
    botonesMostrados.push_back(botones);
    Paso p;
    // p is declared first, so alVolver is destroyed before it and runs p.despues once the return
    // value is made, after a mismatch too.
    AlVolver alVolver{p.despues};
    // On a failed match an OK-only box (low three bits equal vbOKOnly) answers OK; any other set
    // of buttons answers Cancel.
    if (!Toma(Tipo::Mensaje, texto, p)) return (botones & 7) == vbOKOnly ? vbOK : vbCancel;
    return p.numero;
}

bool AvisosGuion::Entrada(const std::string& texto, const std::string& titulo, const std::string&,
                          std::string& respuesta) {
    mostrados.push_back(titulo + "|" + texto);
    Paso p;
    AlVolver alVolver{p.despues};
    // A failed match and a cancelled step both clear respuesta and report cancel; the default text
    // is never used.
    if (!Toma(Tipo::Entrada, texto, p) || !p.aceptar) {
        respuesta.clear();
        return false;
    }
    respuesta = p.respuesta;
    return true;
}

namespace {
// What the real dialog does with a typed name: a file name without a point
// gets the default extension unless the text as typed names a folder (Qt
// looks at it before it takes a relative name in the folder it shows), and
// a relative name is taken in that folder.
std::string NombreDelDialogo(const DialogoArchivo& d, const std::string& tecleado) {
    if (tecleado.empty()) return tecleado;
    std::string ruta = tecleado;
    // The folder test uses the name as typed, before the initial folder is put in front of it.
    if (d.modo != ModoArchivo::Carpeta && !archivos().Estado(tecleado).EsCarpeta())
        ruta = CompletaExtension(ruta, d.extensionDefecto);
    if (ruta.front() != '/') {
        const std::string carpeta = d.carpetaInicial.empty() ? archivos().CarpetaActual() : d.carpetaInicial;
        // Example: initial folder "/datos" and name "sub" give "/datos/sub"; a folder that already
        // ends in "/" gets no second one.
        ruta = carpeta + (carpeta.empty() || carpeta.back() == '/' ? "" : "/") + ruta;
    }
    return ruta;
}

// Why the real dialog would not give this name back ("" when it would).
std::string Rechazo(const DialogoArchivo& d, bool guardar, const std::string& ruta) {
    const EstadoEntrada e = archivos().Estado(ruta);
    // A save dialog takes any name that is not a folder, whatever mode d asks for.
    const ModoArchivo modo = guardar ? ModoArchivo::Nombre : d.modo;
    switch (modo) {
        case ModoArchivo::Existente:
            if (!e.Existe()) return "no existe y el diálogo solo admite un archivo existente";
            if (e.EsCarpeta()) return "es una carpeta: el diálogo entra en ella";
            return {};
        case ModoArchivo::Nombre:
            return e.EsCarpeta() ? "es una carpeta: el diálogo entra en ella" : "";
        case ModoArchivo::Carpeta:
            return e.EsCarpeta() ? "" : "no es una carpeta existente";
    }
    return {};
}
}  // namespace

std::string AvisosGuion::Archivo(Tipo tipo, DialogoArchivo& d) {
    const bool guardar = tipo == Tipo::Guardar;
    mostrados.push_back(d.titulo + (guardar ? "|<guardar>" : "|<abrir>"));
    (guardar ? ultimoDialogo : ultimoAbrir) = d;
    Paso p;
    AlVolver alVolver{p.despues};
    if (!Toma(tipo, "", p)) return {};
    const std::string ruta = NombreDelDialogo(d, p.respuesta);
    if (ruta.empty()) return {};
    if (const std::string porque = Rechazo(d, guardar, ruta); !porque.empty()) {
        ADD_FAILURE() << "El diálogo «" << d.titulo << "» no devuelve «" << ruta << "»: " << porque;
        return {};
    }
    if (!guardar) d.soloLectura = p.numero != 0;
    return ruta;
}

std::string AvisosGuion::AbrirArchivo(DialogoArchivo& d) { return Archivo(Tipo::Abrir, d); }

std::string AvisosGuion::GuardarArchivo(DialogoArchivo& d) { return Archivo(Tipo::Guardar, d); }

// The initial colour is ignored; a cancelled or mismatched step leaves elegido unchanged.
bool AvisosGuion::EligeColor(std::int32_t, std::int32_t& elegido) {
    mostrados.push_back("|<color>");
    Paso p;
    AlVolver alVolver{p.despues};
    if (!Toma(Tipo::Color, "", p) || !p.aceptar) return false;
    elegido = p.numero;
    return true;
}

GuionAvisos::GuionAvisos() : previo_(&avisos()) { InstalaAvisos(&avisos_); }

GuionAvisos::~GuionAvisos() {
    EXPECT_TRUE(avisos_.Agotado()) << "Quedaron avisos esperados sin mostrar";
    // When the saved pointer is this object's own double, null is installed, so nothing is left
    // pointing at a member being destroyed.
    InstalaAvisos(previo_ == &avisos_ ? nullptr : previo_);
}
