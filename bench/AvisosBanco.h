#pragma once
// Prompts that answer at once (OK, nothing typed or chosen), for the
// benchmarks whose runs show a message.
#include <string>

#include "platform/Avisos.h"

struct AvisosBanco : Avisos {
    int Mensaje(const std::string&, int, const std::string&) override { return vbOK; }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override { ++pitidos; }
    std::string AbrirArchivo(DialogoArchivo&) override { return {}; }
    std::string GuardarArchivo(DialogoArchivo&) override { return {}; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
    int pitidos = 0;
};
