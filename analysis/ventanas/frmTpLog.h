#pragma once
// frmTpLog: the topology run of a graphic file's lines into a new destination
// file, on the calculation dialogs' frame: the destination, the code
// selection and the parameters of the run.
#include <functional>
#include <memory>
#include <string>

#include "analysis/ParametrosTopologia.h"
#include "analysis/ventanas/frmCalculo.h"

class QLineEdit;
class ComprobacionSalida;

class frmTpLog : public frmCalculo {
public:
    explicit frmTpLog(Impresora* impresora = nullptr, QWidget* padre = nullptr);
    ~frmTpLog() override;

    QGroupBox* fraArchivoD;
    QLabel* lblArchivoDest;
    QGroupBox* fraSeleccion;
    QRadioButton *optSelTodos, *optSelNivel, *optSel1, *optSel2, *optSel3, *optSel4;
    QPushButton* cmdSeleccion;
    QGroupBox* fraParametros;
    QLabel *lblProx, *lblVector;
    QLineEdit *txtProx, *txtVector;
    QRadioButton *optDec2, *optDec3;

    // The code-set editor, shown modally on the origin document; tests replace it.
    std::function<void(clDat& origen, const std::string& copyRight)> EditorSelecciones;

protected:
    void Calcular() override;
    bool OrigenAceptado() override;
    void OrigenCambia() override;
    void OcultaEntradas() override;

private:
    // Asks for the destination path; false when the user gave up.
    bool DialogoArchivoDestino(std::string& ruta);
    // Asks for the destination, makes the copy and opens it (AbrirDestino is the
    // frame's result flag).
    bool AbreDestino();
    void EligeSeleccion(SeleccionTopologia s);
    SeleccionTopologia Seleccion() const;
    void cmdSeleccion_Click();
    bool txtProx_Validate();
    bool txtVector_Validate();
    void Entradas(bool activas);

    std::unique_ptr<clDat> DatDestino;
    ComprobacionSalida* salida_ = nullptr;
};
