#pragma once
// For the writers that delete the file at a name they write (an older file
// before the new one, or a file they made and found empty): the real file
// system, save that right after the writer's n-th question about the file at
// that name (its status, its size, whether it may be written, whether it is
// in use) another program takes the file's in-use lock. A writer that asks
// and then deletes deletes a file that program holds; one that deletes only
// while it holds the lock itself finds the lock taken, or held it already.
// Nothing is counted once the writer has deleted the file at the name, so
// the other program never takes a new file the writer puts there afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "platform/Archivos.h"
#include "tests/support/BloqueoAjeno.h"

// A file's device, inode, size and a hash of its bytes, read past the file
// layer: the same file, untouched, gives the same text; a missing one "".
inline std::string HuellaArchivo(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) return "";
    std::ifstream f(ruta, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(f), {});
    return "device " + std::to_string(st.st_dev) + ", inode " + std::to_string(st.st_ino) + ", " +
           std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
}

// What one run of a writer with the other program after its n-th question
// found.
struct CorridaColega {
    bool preguntado = false;  // the writer asked that many before the file went
    bool sostenido = false;   // the other program holds the file
    std::string tomado;       // HuellaArchivo of the file when it was taken
};

class ColegaTrasPregunta : public Archivos {
public:
    ColegaTrasPregunta(std::string ruta, int pregunta)
        : ruta_(std::move(ruta)), pregunta_(pregunta), anterior_(&archivos()) {
        InstalaArchivos(this);
    }
    ~ColegaTrasPregunta() override { InstalaArchivos(anterior_); }

    EstadoEntrada Estado(const std::string& ruta, bool sigueEnlaces = true) const override {
        return Cuenta(ruta, Archivos::Estado(ruta, sigueEnlaces));
    }
    std::uint64_t Tamaño(const std::string& ruta) const override { return Cuenta(ruta, Archivos::Tamaño(ruta)); }
    bool Escribible(const std::string& ruta) const override { return Cuenta(ruta, Archivos::Escribible(ruta)); }
    bool EnUso(const std::string& ruta) const override { return Cuenta(ruta, Archivos::EnUso(ruta)); }
    bool BorraArchivo(const std::string& ruta) override {
        const bool borrado = Archivos::BorraArchivo(ruta);
        if (borrado && ruta == ruta_) borrado_ = true;
        return borrado;
    }

    // What the run has found so far.
    CorridaColega Corrida() const { return {colega_ != nullptr, colega_ && colega_->Tomado(), tomado_}; }

private:
    template <class Respuesta>
    Respuesta Cuenta(const std::string& ruta, Respuesta r) const {
        if (ruta != ruta_ || borrado_ || ++preguntas_ != pregunta_) return r;
        colega_ = std::make_unique<BloqueoAjeno>(ruta_);
        if (colega_->Tomado()) tomado_ = HuellaArchivo(ruta_);
        return r;
    }

    std::string ruta_;
    int pregunta_;
    Archivos* anterior_;
    mutable int preguntas_ = 0;
    mutable std::unique_ptr<BloqueoAjeno> colega_;
    mutable std::string tomado_;
    bool borrado_ = false;
};

// Runs `escribe` with ColegaTrasPregunta(ruta, pregunta) installed.
template <class Escribe>
CorridaColega CorreConColega(const std::string& ruta, int pregunta, Escribe&& escribe) {
    const ColegaTrasPregunta colega(ruta, pregunta);
    escribe();
    return colega.Corrida();
}

// Runs a writer's case once with the other program after the writer's first
// question about the file, once after its second, and so on:
// `paso(pregunta, hallado)` makes a fresh file, runs the writer through
// CorreConColega into `hallado` and checks what the writer did. Ends after
// the run in which the writer asked no more before the file went; fails
// when the writer keeps asking, or when the other program never got the
// file.
template <class Paso>
void TrasCadaPregunta(Paso&& paso, int maximo = 20) {
    int sostenidos = 0;
    for (int pregunta = 1; pregunta <= maximo; ++pregunta) {
        SCOPED_TRACE("after question " + std::to_string(pregunta));
        CorridaColega hallado;
        paso(pregunta, hallado);
        if (!hallado.preguntado || ::testing::Test::HasFatalFailure()) {
            EXPECT_GT(sostenidos, 0) << "the other program never got the file";
            return;
        }
        if (hallado.sostenido) ++sostenidos;
    }
    ADD_FAILURE() << "the writer asked more than " << maximo << " questions about the file";
}
