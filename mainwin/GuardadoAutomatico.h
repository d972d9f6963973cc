#pragma once
// When the main window saves the open document by itself: a tick every 30
// seconds in the draw/edit mode; a save falls on every 19th tick, put off
// while a selection, marks or another save are under way.
#include <cstdint>

struct SituacionGuardado {
    bool ModoVisualizacion = true;
    bool SoloConsulta = false;
    bool Documento = false;  // a document object exists and is open on a file
    bool Seleccion = false;
    bool Marcas = false;
    bool Guardando = false;
    bool Modificado = false;
};

class GuardadoAutomatico {
public:
    // One tick: true when the document is to be saved now.
    bool Tic(const SituacionGuardado& s);
    std::int32_t Contador() const { return contador_; }

private:
    std::int32_t contador_ = 0;  // kept across ticks and files, never above 10000
};
