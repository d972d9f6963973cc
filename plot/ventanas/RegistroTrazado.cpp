#include "plot/ventanas/RegistroTrazado.h"

#include <QApplication>

#include "plot/DialogoTrazado.h"
#include "core/base/RegistroVentanas.h"
#include "core/plumas/clPlot.h"
#include "plot/ventanas/frmDatPlot.h"

namespace {

// The plot dialog as the print entry opens it: made new with its owner, given
// the document (or none), the paper pen and the owner's icon, shown modally.
class TrazadoDialogo : public DialogoTrazado {
public:
    explicit TrazadoDialogo(QWidget* dueño) : dueño_(dueño) {}
    void Muestra(clDat* documento, clPlot* plot) override {
        frmDatPlot d(dueño_);
        // The pen carries the family caption.
        d.valCopyRight(plot ? plot->Titulo() : std::string("Selvatro"));
        d.valDatActual(documento);
        d.valclP(plot);
        if (dueño_) d.setWindowIcon(dueño_->windowIcon());
        d.exec();
    }

private:
    QWidget* dueño_;
};

}  // namespace

std::unique_ptr<DialogoTrazado> CreaDialogoTrazado(QWidget* dueño) { return std::make_unique<TrazadoDialogo>(dueño); }

void RegistraVentanasTrazado() { Ventanas::Registra(Ventanas::frmDatPlot, CreaDialogoTrazado); }
