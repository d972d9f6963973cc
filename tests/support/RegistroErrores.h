#pragma once
// The error log's lines written while it lives (the unexpected errors a test
// provokes), instead of the program's error output.
#include <functional>
#include <string>
#include <vector>

#include "core/base/ErrorInesperado.h"

struct RegistroCapturado {
    std::vector<std::string> lineas;
    std::function<void(const std::string&)> previo;
    RegistroCapturado() {
        previo = FijaRegistroErrores([this](const std::string& l) { lineas.push_back(l); });
    }
    ~RegistroCapturado() { FijaRegistroErrores(previo); }
    RegistroCapturado(const RegistroCapturado&) = delete;
    RegistroCapturado& operator=(const RegistroCapturado&) = delete;
};
