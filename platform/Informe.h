#pragma once
// A report box: the rich-text box of the report windows. Lines of plain text
// go in; the text, its font and the selected part come out, to be printed or
// saved as RTF or plain text by the report writers (core/base/Informes.h).
// Line ends are CR LF in and out.
#include <string>

struct FuenteInforme {
    std::string nombre = "Arial";
    int puntos = 9;
    bool negrita = true;
};

class Informe {
public:
    virtual ~Informe() = default;
    // The whole text.
    virtual std::string Texto() const = 0;
    // Replaces the whole text; the caret goes after its last character.
    virtual void FijaTexto(const std::string& texto) = 0;
    // Appends the text and a line end; the caret goes to the end, so the box
    // scrolls there. Costs what the appended text costs, not the whole text.
    virtual void AñadeLinea(const std::string& texto) = 0;
    // Appends the text as it is, its own line ends included; the caret goes
    // to the end. Costs what the appended text costs.
    virtual void Añade(const std::string& texto) = 0;
    virtual void Limpia() = 0;
    // The selected part ("" when nothing is selected).
    virtual std::string TextoSeleccionado() const = 0;
    // Caret to the start of the text (scrolls to the top).
    virtual void IrAlInicio() = 0;
    // Font of the whole text.
    virtual void FijaFuente(const FuenteInforme& fuente) = 0;
    virtual FuenteInforme Fuente() const = 0;
};

// A report kept in memory: the engine's report builders and the tests' double.
class InformeMemoria : public Informe {
public:
    std::string Texto() const override { return texto_; }
    void FijaTexto(const std::string& texto) override { texto_ = texto; }
    void AñadeLinea(const std::string& texto) override { texto_ += texto + "\r\n"; }
    void Añade(const std::string& texto) override { texto_ += texto; }
    void Limpia() override { texto_.clear(); }
    std::string TextoSeleccionado() const override { return seleccion; }
    void IrAlInicio() override {}
    void FijaFuente(const FuenteInforme& fuente) override { fuente_ = fuente; }
    FuenteInforme Fuente() const override { return fuente_; }

    std::string seleccion;

private:
    std::string texto_;
    FuenteInforme fuente_;
};
