#pragma once
// The dialog side of the acceptance checks, recorded: every message and
// question in order with the box it names, questions answered from a list.
#include <deque>
#include <string>
#include <vector>

#include "attributes/defAtributos.h"

struct DialogoGrabado : defAtributos::Interlocutor {
    struct Aviso {
        std::string texto;
        std::string caja;
        bool pregunta;
    };
    std::vector<Aviso> avisos;
    std::deque<bool> respuestas;  // Yes = true; an unexpected question answers Yes

    void Avisa(const std::string& texto, const std::string& caja) override { avisos.push_back({texto, caja, false}); }
    bool Pregunta(const std::string& texto, const std::string& caja) override {
        avisos.push_back({texto, caja, true});
        if (respuestas.empty()) return true;
        const bool r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    void Nota(const std::string& texto, bool informacion) override {
        avisos.push_back({texto, informacion ? "(información)" : "(aviso)", false});
    }
    // The boxes named, in order.
    std::vector<std::string> Cajas() const {
        std::vector<std::string> r;
        for (const auto& a : avisos) r.push_back(a.caja);
        return r;
    }
    std::string Ultimo() const { return avisos.empty() ? "" : avisos.back().texto; }
};
