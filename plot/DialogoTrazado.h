#pragma once
// The family of the plot dialog: made new for every plot with the main
// window as its owner and shown modally, it does the whole plot (sheet,
// scale, origin, codes, printing) before it closes; the caller reads nothing
// back. The plot folder registers it in the window registry (key
// frmDatPlot); with none registered printing skips the dialog.
class clDat;
class clPlot;

class DialogoTrazado {
public:
    virtual ~DialogoTrazado() = default;
    // Plots `documento` (null when no file is open) with the paper pen `plot`.
    virtual void Muestra(clDat* documento, clPlot* plot) = 0;
};
