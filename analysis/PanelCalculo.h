#pragma once
// What a calculation run (topology, areas, inheritance) drives in its dialog:
// the step bar (one stage of the run), the total bar (the whole run, counted
// in stages) and the report text. The dialogs implement it; a run written as
// engine code reaches its dialog only through it, and tests record it.
// Every member does nothing by default.
#include <string>

class PanelCalculo {
public:
    virtual ~PanelCalculo() = default;

    // The step bar over the range between a and b, with its caption.
    virtual void PBarInicio(const std::string& /*texto*/, double /*a*/, double /*b*/) {}
    // Moves the step bar; the undefined value -999999999999.5 fills it.
    virtual void PBarValor(double /*valor*/) {}
    virtual void PBarFinal() {}
    // The total bar; its caption is not shown.
    virtual void TBarInicio(const std::string& /*texto*/, double /*a*/, double /*b*/) {}
    virtual void TBarValor(double /*valor*/) {}
    virtual void TBarFinal() {}
    // Stages started so far (each PBarInicio adds one); a run sets it to 0
    // before it starts the total bar.
    virtual void FijaTBarPaso(double /*pasos*/) {}
    // The report text: one line replacing it, one line added, emptied.
    virtual void TextNuevo(const std::string& /*linea*/) {}
    virtual void TextAñadir(const std::string& /*linea*/) {}
    virtual void TextLimpiar() {}
    // The dialog's caption (the area run names the level it calculates).
    virtual void FijaTitulo(const std::string& /*titulo*/) {}
};
