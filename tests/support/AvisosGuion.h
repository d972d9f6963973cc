#pragma once
// Scripted prompt double: each expected prompt is queued with its answer; a
// prompt that was not expected, or that does not match, fails the test. The
// file dialogs are no kinder than the real ones: an answer that the real
// dialog would not give back in its mode (a missing file where an existing
// one is asked, a folder where a file is asked) fails the test too. A
// relative name is taken in the dialog's initial folder, and the default
// extension is added, as the real dialog does.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Avisos.h"

class AvisosGuion : public Avisos {
public:
    // Next prompt must be a message box whose text contains 'contiene'.
    AvisosGuion& EsperaMensaje(const std::string& contiene, int respuesta = vbOK);
    // Next prompt must be an input box whose text contains 'contiene'; it
    // answers 'respuesta', or cancels when aceptar is false.
    AvisosGuion& EsperaEntrada(const std::string& contiene, const std::string& respuesta, bool aceptar = true);
    AvisosGuion& EsperaAbrir(const std::string& ruta, bool soloLectura = false);
    AvisosGuion& EsperaGuardar(const std::string& ruta);
    AvisosGuion& EsperaColor(std::int32_t color, bool aceptar = true);
    // Runs `accion` right after the prompt queued last has answered, before
    // its caller goes on: a file that vanishes once chosen, for instance.
    AvisosGuion& Despues(std::function<void()> accion);

    int Mensaje(const std::string& texto, int botones, const std::string& titulo) override;
    bool Entrada(const std::string& texto, const std::string& titulo, const std::string& defecto,
                 std::string& respuesta) override;
    void Pitido() override { ++pitidos; }
    std::string AbrirArchivo(DialogoArchivo& d) override;
    std::string GuardarArchivo(DialogoArchivo& d) override;
    bool EligeColor(std::int32_t inicial, std::int32_t& elegido) override;

    // True when every queued prompt was asked.
    bool Agotado() const { return cola_.empty(); }

    int pitidos = 0;
    // Every prompt shown, in order: texts and titles as "título|texto".
    std::vector<std::string> mostrados;
    std::vector<int> botonesMostrados;
    // The last save dialog asked for, and the last open dialog.
    DialogoArchivo ultimoDialogo;
    DialogoArchivo ultimoAbrir;

private:
    enum class Tipo { Mensaje, Entrada, Abrir, Guardar, Color };
    struct Paso {
        Tipo tipo;
        std::string texto;
        std::string respuesta;
        int numero = 0;
        bool aceptar = true;
        std::function<void()> despues;
    };
    bool Toma(Tipo tipo, const std::string& texto, Paso& paso);
    std::string Archivo(Tipo tipo, DialogoArchivo& d);
    std::deque<Paso> cola_;
};

// Installs a fresh AvisosGuion for the test's lifetime and checks at the end
// that every expected prompt was asked.
class GuionAvisos {
public:
    GuionAvisos();
    ~GuionAvisos();
    AvisosGuion* operator->() { return &avisos_; }
    AvisosGuion& operator*() { return avisos_; }

private:
    AvisosGuion avisos_;
    Avisos* previo_;
};
