#include "analysis/MarcoCalculo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/base/defGeneral.h"
#include "platform/Ajustes.h"

std::string CompruebaRutaGrafica(const std::string& ruta) {
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta))
        return ruta + "  NO Existe.\r\nDebe seleccionar un Archivo Gráfico existente.";
    const auto punto = ruta.rfind('.');
    std::string ext = punto == std::string::npos ? std::string() : ruta.substr(punto + 1);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (punto != std::string::npos && punto > 0 && (ruta[punto - 1] == '/' || ruta[punto - 1] == '\\'))
        return "Nombre de archivo no válido";
    if (ext != "slv") return "Extensión del nombre de archivo no válida";
    return {};
}

std::string CarpetaCalculo(const std::string& familia, const std::string& clave) {
    const std::string defecto = defGeneral::CarpetaEnUnidadSistema(familia) + "/" + clave;
    std::string c = ajustes().Lee(familia, "Instal", clave, defecto);
    if (!defGeneral::ExisteCarpeta(c)) c = defecto;
    return c + "/";
}

void BarraCalculo::Inicio(double a, double b) {
    min_ = std::min(a, b);
    max_ = std::max(a, b);
    if (max_ == min_) max_ = min_ + 0.001;
    ultimo_ = 0;
    activa_ = true;
}

int BarraCalculo::Valor(double v) {
    if (!activa_) return -1;
    if (v == Llena) return ultimo_ = 1000;
    double r = (v - min_) * 1000 / (max_ - min_);
    r = std::clamp(r, 0.0, 1000.0);
    const int d = static_cast<int>(std::nearbyint(r));
    if (std::abs(d - ultimo_) <= umbral_ && d >= 1 && d <= 998) return -1;
    return ultimo_ = d;
}

std::string TextoConLinea(const std::string& texto, const std::string& linea) {
    // Characters are counted on UTF-8 lead bytes.
    auto inicio = [](unsigned char c) { return (c & 0xC0) != 0x80; };
    std::size_t n = 0;
    for (unsigned char c : texto) n += inicio(c);
    if (n <= 24999) return texto + linea + "\r\n";
    std::size_t quitar = n - 20000, i = 0;
    for (; i < texto.size(); ++i)
        if (inicio(static_cast<unsigned char>(texto[i])) && quitar-- == 0) break;
    return texto.substr(i) + linea + "\r\n";
}
