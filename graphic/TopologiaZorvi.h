#pragma once
// The line topology tools of the graphic window: intersecting the lines in
// edition (with or without linking them first), unifying and linking
// coincident lines, and the interpolation of curves between two lines. They
// extend the editing tools, so one object installed with FijaEjecutores
// serves all of them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/OyenteCalculo.h"
#include "core/documento/cldGElto.h"
#include "graphic/EdicionZorvi.h"

class TopologiaZorvi : public EdicionZorvi {
public:
    explicit TopologiaZorvi(MotorZorvi& ventana);
    ~TopologiaZorvi() override;

    // The number of curves of the last interpolation (4 at every start).
    std::int32_t NumCurvasInterpol = 4;

    void EXEdIntersectar() override;
    // Directo: no question, unify and link.
    void EXEdUnificar(bool Directo) override;
    // The intersection without the link step (called by the normalisations).
    void EXEdIntersecSinEnlaces() override;
    void EXInterpolCurvas() override { EXInterpolCurvas(false, 0, 0); }
    void EXInterpolCurvas(bool EsPunto, double X, double Y) override;

    // One line engine as these tools use it: lines in, a calculation out.
    class MotorLineas {
    public:
        virtual ~MotorLineas() = default;
        virtual bool AnadirElemento(cldGElto& Elto) = 0;
        virtual bool Calcular() = 0;
    };

protected:
    // The engines, created and initialised; their report lines and results
    // go to the listener. Tests replace them.
    virtual std::unique_ptr<MotorLineas> CreaTopologia(OyenteCalculo& oyente, double Proximidad,
                                                       double VectorMinimo, std::int16_t Decimales,
                                                       std::int32_t NumEltos);
    virtual std::unique_ptr<MotorLineas> CreaUnion(OyenteCalculo& oyente, std::int16_t Decimales,
                                                   std::int32_t NumEltos, bool SoloEnlazar);

private:
    enum class Trabajo { Intersectar, Unificar, SinEnlaces };
    // Forwards an engine's progress and report lines to the window's events
    // and takes its new elements: into the document, or (the union before an
    // intersection) into the topology engine. A refusal of the document is
    // reported and remembered.
    struct Reenvio : OyenteCalculo {
        TopologiaZorvi* t = nullptr;
        bool union_ = false;
        void BarInicio(const std::string& Texto, double Minimo, double Maximo) override;
        void BarValor(double Valor) override;
        void BarFinal() override;
        void Mensaje(const std::string& Texto) override;
        void NuevoElemento(const cldGElto& Elemento) override;
        // The element handed on, kept from one call to the next (making a
        // new one for each of thousands of arcs costs more than the copy).
        cldGElto copia;
    };

    void TrabajaLineas(Trabajo trabajo, bool Directo);
    void Puntero(bool ocupado);
    void InterpolaCurvas(double X, double Y);

    MotorZorvi& w;
    Reenvio oyenteTp_, oyenteTu_;
    std::unique_ptr<MotorLineas> clTp, clTu;
    bool rechazo_ = false;
    std::int32_t cambios_ = 0;  // elements added and deleted by the run
};
