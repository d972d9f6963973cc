#include "streets/ventanas/RegistroElin.h"

#include <QPointer>

#include "raster/Selectores.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "streets/ventanas/frmElin.h"

namespace {

// The editor as a tool window of the main window and the importers: made
// with its owner, shown modeless, Final raised when it closes. The window
// goes with the adapter, unless its owner took it first.
class EditorElin : public VentanaHerramienta {
public:
    EditorElin(QWidget* dueño, Impresora* impresora) : v_(new frmElin(frmElin::Modo::Editor, dueño, impresora)) {
        v_->Final = [this] {
            if (AlFinal) AlFinal();
        };
    }
    ~EditorElin() override {
        if (v_) {
            v_->Final = nullptr;
            v_->hide();
            v_->deleteLater();
        }
    }
    QWidget* Ventana() override { return v_.data(); }
    void valCopyRight(const std::string& t) override { if (v_) v_->valCopyRight(t); }
    void valSoloConsulta(bool s) override { if (v_) v_->valSoloConsulta(s); }
    void valDat(clDat* d) override { if (v_) v_->valDat(d); }
    void valArchivoATR(const std::string& r) override { if (v_) v_->valArchivoATR(r); }
    void valArchivoDBF(const std::string& r) override { if (v_) v_->valArchivoDBF(r); }
    void valMapaDBF(std::int32_t m) override { if (v_) v_->valMapaDBF(m); }
    void valArchivoTAB(const std::string& r) override { if (v_) v_->valArchivoTAB(r); }
    std::string valArchivoELN() const override { return v_ ? v_->valArchivoELN() : std::string(); }

private:
    QPointer<frmElin> v_;
};

// The picker as the attribute dialogs use it: one modal use, the entity
// chosen and the list file read after it closed.
class SelectorElinVentana : public SelectorElin {
public:
    explicit SelectorElinVentana(Impresora* impresora) : impresora_(impresora) {}
    std::int32_t Elige(const std::string& copyRight, std::string& archivoELN, bool soloConsulta, clDat* dat,
                       QWidget* padre) override {
        frmElin v(frmElin::Modo::Selector, padre, impresora_);
        v.valCopyRight(copyRight);
        v.valArchivoELN(archivoELN);
        v.valSoloConsulta(soloConsulta);
        v.valDat(dat);
        MuestraSelector(&v, padre);
        archivoELN = v.valArchivoELN();
        RegElin r;
        return v.ElinSeleccionada(r) ? r.Numero : 0;
    }

private:
    Impresora* impresora_;
};

}  // namespace

void RegistraVentanasElin(Impresora* impresora) {
    Ventanas::Registra(Ventanas::frmElin,
                       [impresora](QWidget* dueño) { return std::make_unique<EditorElin>(dueño, impresora); });
    Ventanas::Registra(Ventanas::frmElinAtr, [impresora] { return std::make_unique<SelectorElinVentana>(impresora); });
}
