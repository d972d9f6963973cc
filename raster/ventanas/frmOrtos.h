#pragma once
// The orthophoto reference window "frmOrtos" (modal): chooses or creates an
// ".ort" list when the list first takes the focus, shows its orthophotos with
// their corners, searches them by name, adds, changes and deletes them,
// prints the list, writes it back when the window closes, and leaves the
// orthophoto on display for its caller.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comunes/ventanas/VentanaLista.h"
#include "raster/ListaORT.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Impresora;

class frmOrtos : public QWidget {
public:
    explicit frmOrtos(QWidget* padre = nullptr, Impresora* impresora = nullptr);
    ~frmOrtos() override;

    // Inputs, set before the window is shown.
    void valCopyRight(const std::string& texto);
    void valSoloConsulta(bool v) { Lista.SoloConsulta = v; }

    // Results, read after the window has closed.
    std::string valArchivoORT() const { return Lista.ArchivoORT; }
    // The orthophoto on display when the window closed; true when it has a name.
    bool LeerOrtoSeleccionada(RegOrtofoto& orto) const;
    // The orthophotos in use in file order; their number (the array holds
    // two more, empty).
    std::int32_t LeerListaOrtos(std::vector<RegOrtofoto>& ortos) const;

    // Raised when the window closes.
    std::function<void()> Final;

    // The window's state, for its tests.
    ListaORT Lista;
    RegOrtofoto OrtoActual;
    bool EnEdicion() const { return edicion_.editando; }
    std::int32_t IndiceOrtoActual() const;

    // Chooses and loads the list (run once, at the list's first focus);
    // false when no list was loaded (the window then closes).
    bool Inicio();

    QTreeWidget* ListView;
    QLineEdit* txtOrto;
    // The corners in record order: XNO, YNO, XNE, YNE, XSE, YSE, XSO, YSO.
    std::array<QLineEdit*, 8> txtEsquinas;
    QLineEdit* txtBuscar;
    QGroupBox *Frame1, *Frame2, *Frame3;
    QPushButton *cmdAñadir, *cmdModificar, *cmdBorrar, *cmdBuscar, *cmdImprimir, *cmdOk;
    QLabel *lblNumero, *lblArchivo, *lblCopyRight;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void MuestraListaOrtos(std::int32_t i);
    void MuestraOrto(std::int32_t i);
    void CopiaFila(QTreeWidgetItem* fila);
    void Añadir();
    void Modificar();
    void Aceptar();
    void Borrar();
    void BuscarOrtofoto();
    void ImprimirOrtofotos();
    void MuestraArchivo(const std::string& ruta);
    std::vector<QLineEdit*> Entradas() const;

    Impresora* impresora_;
    std::string copyRight_;
    std::int32_t IndiceEdicion = -1;
    bool añadiendo_ = false;
    MarcosLista marcos_;
    EdicionLista edicion_;
    OrdenColumnas orden_;
    std::unique_ptr<BusquedaLista> busqueda_;
};
