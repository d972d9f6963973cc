#include "tests/support/AvisosGuion.h"

#include <gtest/gtest.h>

AvisosGuion& AvisosGuion::EsperaMensaje(const std::string& contiene, int respuesta) {
    cola_.push_back({Tipo::Mensaje, contiene, {}, respuesta});
    return *this;
}
AvisosGuion& AvisosGuion::EsperaEntrada(const std::string& contiene, const std::string& respuesta, bool aceptar) {
    cola_.push_back({Tipo::Entrada, contiene, respuesta, 0, aceptar});
    return *this;
}
AvisosGuion& AvisosGuion::EsperaAbrir(const std::string& ruta, bool soloLectura) {
    cola_.push_back({Tipo::Abrir, {}, ruta, soloLectura ? 1 : 0});
    return *this;
}
AvisosGuion& AvisosGuion::EsperaGuardar(const std::string& ruta) {
    cola_.push_back({Tipo::Guardar, {}, ruta});
    return *this;
}
AvisosGuion& AvisosGuion::EsperaColor(std::int32_t color, bool aceptar) {
    cola_.push_back({Tipo::Color, {}, {}, color, aceptar});
    return *this;
}

static const char* NombreTipo(int t) {
    static const char* n[] = {"mensaje", "entrada", "abrir", "guardar", "color"};
    return n[t];
}

bool AvisosGuion::Toma(Tipo tipo, const std::string& texto, Paso& paso) {
    if (cola_.empty()) {
        ADD_FAILURE() << "Aviso inesperado (" << NombreTipo(static_cast<int>(tipo)) << "): " << texto;
        return false;
    }
    paso = cola_.front();
    cola_.pop_front();
    if (paso.tipo != tipo) {
        ADD_FAILURE() << "Se esperaba un aviso de tipo " << NombreTipo(static_cast<int>(paso.tipo))
                      << " y llegó " << NombreTipo(static_cast<int>(tipo)) << ": " << texto;
        return false;
    }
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
    if (!Toma(Tipo::Mensaje, texto, p)) return (botones & 7) == vbOKOnly ? vbOK : vbCancel;
    return p.numero;
}

bool AvisosGuion::Entrada(const std::string& texto, const std::string& titulo, const std::string&,
                          std::string& respuesta) {
    mostrados.push_back(titulo + "|" + texto);
    Paso p;
    if (!Toma(Tipo::Entrada, texto, p) || !p.aceptar) {
        respuesta.clear();
        return false;
    }
    respuesta = p.respuesta;
    return true;
}

std::string AvisosGuion::AbrirArchivo(DialogoArchivo& d) {
    mostrados.push_back(d.titulo + "|<abrir>");
    ultimoAbrir = d;
    Paso p;
    if (!Toma(Tipo::Abrir, "", p)) return {};
    d.soloLectura = p.numero != 0;
    return CompletaExtension(p.respuesta, d.extensionDefecto);
}

std::string AvisosGuion::GuardarArchivo(DialogoArchivo& d) {
    mostrados.push_back(d.titulo + "|<guardar>");
    Paso p;
    if (!Toma(Tipo::Guardar, "", p)) return {};
    ultimoDialogo = d;
    return CompletaExtension(p.respuesta, d.extensionDefecto);
}

bool AvisosGuion::EligeColor(std::int32_t, std::int32_t& elegido) {
    mostrados.push_back("|<color>");
    Paso p;
    if (!Toma(Tipo::Color, "", p) || !p.aceptar) return false;
    elegido = p.numero;
    return true;
}

GuionAvisos::GuionAvisos() : previo_(&avisos()) { InstalaAvisos(&avisos_); }

GuionAvisos::~GuionAvisos() {
    EXPECT_TRUE(avisos_.Agotado()) << "Quedaron avisos esperados sin mostrar";
    InstalaAvisos(previo_ == &avisos_ ? nullptr : previo_);
}
