/*
 * Gives avisos() its object: the one passed to InstalaAvisos, or else a built-in one whose prompts
 * all throw std::logic_error naming the prompt (and its text or title), while its beep does
 * nothing. It also completes chosen file names with a default extension.
 */
#include "platform/Avisos.h"

#include <stdexcept>

namespace {
class AvisosAusentes : public Avisos {
public:
    int Mensaje(const std::string& texto, int, const std::string&) override { Falla("Mensaje: " + texto); }
    bool Entrada(const std::string& texto, const std::string&, const std::string&, std::string&) override {
        Falla("Entrada: " + texto);
    }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo& d) override { Falla("AbrirArchivo: " + d.titulo); }
    std::string GuardarArchivo(DialogoArchivo& d) override { Falla("GuardarArchivo: " + d.titulo); }
    bool EligeColor(std::int32_t, std::int32_t&) override { Falla("EligeColor"); }

private:
    // Being [[noreturn]] lets the overrides above end without returning a value.
    [[noreturn]] static void Falla(const std::string& que) {
        throw std::logic_error("Aviso sin interfaz instalada: " + que);
    }
};
AvisosAusentes g_ausentes;
Avisos* g_instalado = nullptr;
}  // namespace

std::string CompletaExtension(const std::string& ruta, const std::string& extension) {
    const auto barra = ruta.find_last_of('/');
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    // Only the last path entry counts: "a.b/informe" with "slv" gives "a.b/informe.slv", while
    // "x.txt" or "carpeta/" stay as they are.
    if (extension.empty() || nombre.empty() || nombre.find('.') != std::string::npos) return ruta;
    return ruta + "." + extension;
}

// Passing nullptr to InstalaAvisos brings back the throwing default.
Avisos& avisos() { return g_instalado ? *g_instalado : g_ausentes; }
void InstalaAvisos(Avisos* a) { g_instalado = a; }
